// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard driver on a seeded firm database, both backends, with a scripted wizard playing
// the user's buttons: what is stored by each way out of the wizard, the recent list and the opening
// of a finished case through a recording library, the approval flag, and drafts reopened.
#include "CaseCmdTestSupport.h"

#include "clsCaseHelper.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

namespace {

using Wizard = ScriptedNewCaseWizard;

// Most tests that need a stored case insert it themselves under this guid; in the test of the
// events' answers it stands for a numbered case in state 20, not a draft.
const QString kDraft = QStringLiteral("{CA5E0C0D-0000-0000-0000-0000000000D1}");
// No test inserts a case under this guid, so loading it has to fail.
const QString kNoCase = QStringLiteral("{CA5E0C0D-0000-0000-0000-0000000000D9}");

// A test scripts the user's buttons with UseWizard, calls the helper, and then compares what the
// run left behind: the wizard's own log, the change notifications in events, the commands read
// through Sent(), and the rows in the database. Checking them together shows, for instance, that a
// refused save neither reached the table nor was announced. Every test runs once per backend.
class NewCaseWizardOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function; the macro makes this
        // one return too, before host is used.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        helper.SetHostObj(host.get());
        // The notifications the helper raises here are what the tests find in events, as text such
        // as "added 2000 " followed by the guid.
        helper.SetDataChangeListener(listener);
    }

    // The stored case's state and number ("" none); nullopt when there is no such case.
    std::optional<std::pair<QString, QString>> Stored(const QString &sGuid)
    {
        // The state query also decides whether the case exists. A missing number is folded into an
        // empty string afterwards, so "no number" and "no case" stay two different answers.
        const auto status = Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {sGuid});
        if (!status)
            return std::nullopt;
        return std::make_pair(*status, Value(QStringLiteral("SELECT case_id FROM d_case WHERE _guid_ = $1"), {sGuid})
                                           .value_or(QString()));
    }

    // Reads one column of the case in a returned dataset. A missing column and a dataset without a
    // case row both give an empty string, while XML that cannot be parsed gives a marker text, so
    // that it cannot pass for an empty value in a comparison.
    static QString CaseColumn(const QString &sDatasetXml, const QString &sColumn)
    {
        pelk::xml::Document doc;
        if (!doc.loadXml(sDatasetXml))
            return QStringLiteral("<unreadable>");
        for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//data[@guid='case']/row"))) {
            // A loaded dataset starts each block with the row of column types.
            if (row.attribute(QStringLiteral("index")) == u"0")
                continue;
            for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                if (col.attribute(QStringLiteral("name")) == sColumn)
                    return col.attribute(QStringLiteral("value"));
            }
            // Only the first real row counts: once it lacks the column, later rows are not
            // searched.
            return {};
        }
        return {};
    }

    // Puts the option in exactly one state: rows of that name are removed whatever their group,
    // then at most one is inserted. nullopt leaves no row at all, which is a different case from a
    // stored "0".
    void Approval(const std::optional<QString> &sOption)
    {
        Execute(QStringLiteral("DELETE FROM s_sys_config WHERE option_name = 'new.approval'"));
        if (sOption)
            Execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) "
                                   "VALUES ('', 'new.approval', $1)"),
                    {*sOption});
    }

    clsCaseHelper helper;
};

// Closing the wizard is a normal outcome, not an error: the call succeeds and the empty dataset
// tells the caller that nothing was stored.
TEST_P(NewCaseWizardOnFirmDatabase, AWizardClosedBeforeAnySaveLeavesNothing)
{
    // The open-on-finish box is ticked on purpose, to show that it has no effect when the wizard
    // is merely closed.
    UseWizard({Wizard::Set(QStringLiteral("case_name"), QStringLiteral("没存")), Wizard::OpenOnFinishChecked(true),
               Wizard::Close()});
    QWidget parent;
    // A non-empty start value proves that the call clears its output even when there is nothing to
    // return.
    QString datasetXml = QStringLiteral("kept");
    ASSERT_TRUE(helper.NewCaseWizard(datasetXml, {}, &parent)) << helper.GetLastError().toStdString();
    EXPECT_EQ(datasetXml, QString());
    EXPECT_EQ(wizard.shown, 1);
    EXPECT_EQ(wizard.parentWhileShown, &parent);
    EXPECT_TRUE(wizard.modal);
    EXPECT_EQ(wizard.host, host.get());
    EXPECT_EQ(wizard.sysForce, 0);
    EXPECT_EQ(wizard.setData, QString());
    EXPECT_TRUE(wizard.events.isEmpty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(events.isEmpty());
    // Searched by name because there is no guid to look for: the scripted wizard creates one only
    // when it stores.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE case_name = '没存'")), QStringLiteral("0"));
}

TEST_P(NewCaseWizardOnFirmDatabase, WhatTheWizardStoredGoesOnTheRecentListAndAFinishedCaseOpens)
{
    struct Case
    {
        const char *name;
        std::vector<Wizard::Step> steps;
        QString status;
        // A number is expected only after a finish; a plain save leaves the case without one.
        bool numbered;
        bool opened;
        QStringList wizardEvents;
        QStringList changes; // "added"/"updated" in order
    };
    // In the last row, Save adds the case in state 10, Finish updates it to 30 and then asks for
    // the number. That makes three wizard events but only two notifications, since generating the
    // number is not announced as a change of its own.
    const std::vector<Case> cases{
        {"saved then closed", {Wizard::OpenOnFinishChecked(true), Wizard::Save(), Wizard::Close()}, "10", false, false,
         {"DataToAddAction"}, {"added"}},
        {"finished, open asked", {Wizard::OpenOnFinishChecked(true), Wizard::Finish()}, "30", true, true,
         {"DataToAddAction", "GeneratCaseIDAction"}, {"added"}},
        {"finished, no open asked", {Wizard::Finish()}, "30", true, false,
         {"DataToAddAction", "GeneratCaseIDAction"}, {"added"}},
        {"saved, then finished", {Wizard::Save(), Wizard::OpenOnFinishChecked(true), Wizard::Finish()}, "30", true,
         true, {"DataToAddAction", "DataToUpdateAction", "GeneratCaseIDAction"}, {"added", "updated"}},
    };
    qint32 n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one database, so each gets its own name: 合同纠纷1 for the first, 合同纠纷4 for
        // the last.
        const QString name = QStringLiteral("合同纠纷%1").arg(++n);
        // The name has to be set before the round's own steps, or the first save would store the
        // wizard's default name.
        std::vector<Wizard::Step> steps{Wizard::Set(QStringLiteral("case_name"), name)};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        UseWizard(steps);
        // The notifications pile up across rounds unless they are cleared here.
        events.clear();
        QString datasetXml;
        ASSERT_TRUE(helper.NewCaseWizard(datasetXml)) << helper.GetLastError().toStdString();
        EXPECT_EQ(helper.GetLastError(), QString());
        EXPECT_EQ(wizard.events, c.wizardEvents);
        EXPECT_TRUE(wizard.messages.isEmpty()) << wizard.messages.join(u'|').toStdString();

        // The wizard makes up the guid itself, so the returned dataset is the only place to learn
        // it; the database checks below depend on it.
        const QString guid = CaseColumn(datasetXml, QStringLiteral("_guid_"));
        ASSERT_FALSE(guid.isEmpty()) << datasetXml.toStdString();
        const auto stored = Stored(guid);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->first, c.status);
        EXPECT_EQ(CaseColumn(datasetXml, QStringLiteral("case_status")), c.status);
        EXPECT_EQ(stored->second.isEmpty(), !c.numbered);
        // The dataset must carry the number the database holds, including the empty one of a case
        // that was only saved.
        EXPECT_EQ(CaseColumn(datasetXml, QStringLiteral("case_id")), stored->second);
        if (c.numbered) {
            // The number starts with the two-digit year and the category MS that the scripted
            // wizard gives a new case, for example 26MS in 2026.
            EXPECT_TRUE(stored->second.startsWith(QDate::currentDate().toString(QStringLiteral("yy")) +
                                                  QStringLiteral("MS")))
                << stored->second.toStdString();
        }

        // The vector comparison also fixes the order: the case goes on the recent list first and
        // is opened second.
        std::vector<SentCommand> expected{{QStringLiteral("ui.addrecentopencase"), {{"guid", guid}, {"name", name}}}};
        if (c.opened)
            expected.push_back({QStringLiteral("case.openbyguid"), {{"guid", guid}}});
        EXPECT_EQ(Sent(), expected);
        QStringList changes;
        for (const QString &change : c.changes)
            changes << change + QStringLiteral(" 2000 ") + guid;
        EXPECT_EQ(events, changes);
    }
}

// A finish that fails must not undo the save before it. The rule for numbers is emptied between
// the two, so the first save still runs under a working configuration.
TEST_P(NewCaseWizardOnFirmDatabase, AFailingNumberLeavesTheCaseADraftAndTheWizardOpen)
{
    // A step is any callable that takes the wizard, so a test can change the database in the
    // middle of the script.
    UseWizard({Wizard::Set(QStringLiteral("case_name"), QStringLiteral("编号失败")), Wizard::Save(),
               [this](Wizard &) {
                   Execute(QStringLiteral("UPDATE s_sys_config SET option_value = '' WHERE group_name = 'caseid' AND "
                                          "option_name = 'ruleexp'"));
               },
               Wizard::OpenOnFinishChecked(true), Wizard::Finish()});
    QString datasetXml;
    ASSERT_TRUE(helper.NewCaseWizard(datasetXml)) << helper.GetLastError().toStdString();
    // The script has no Close step. The log notes that the window was still open after the last
    // step, before the scripted wizard closes it itself.
    EXPECT_TRUE(wizard.openAfterSteps);
    ASSERT_EQ(wizard.messages.size(), 1);
    EXPECT_FALSE(wizard.messages[0].isEmpty());
    // GeneratCaseIDAction is missing because the finish already stopped at the update to state 30.
    // That update was refused as a whole, which is why the case is still in state 10 and only the
    // "added" notification follows.
    EXPECT_EQ(wizard.events, (QStringList{"DataToAddAction", "DataToUpdateAction"}));

    // The earlier save counts: the draft comes back and goes on the recent list, unopened.
    const QString guid = CaseColumn(datasetXml, QStringLiteral("_guid_"));
    EXPECT_EQ(Stored(guid), std::make_optional(std::make_pair(QStringLiteral("10"), QString())));
    EXPECT_EQ(CaseColumn(datasetXml, QStringLiteral("case_status")), QStringLiteral("10"));
    EXPECT_EQ(Sent(), (std::vector<SentCommand>{
                          {QStringLiteral("ui.addrecentopencase"), {{"guid", guid}, {"name", "编号失败"}}}}));
    EXPECT_EQ(events, QStringList{QStringLiteral("added 2000 ") + guid});
}

TEST_P(NewCaseWizardOnFirmDatabase, TheWizardsEventsAnswerAsTheDatabaseDoes)
{
    // This case holds the number 2026-0007 that the script tries to take.
    AddCase(kDraft, QStringLiteral("2026-0007"), QStringLiteral("旧案"), 20, kAdminEmp, kAdminEmp);
    // The contact is inserted without a phone or address, the gap the finish is expected to
    // complain about.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, create_emp_guid, charge_emp_guid, "
                           "share_level) VALUES ('{CA5E0C0D-0000-0000-0000-0000000000C1}', '甲方', $1, $1, 1)"),
            {kAdminEmp});
    // Removed first, so the row inserted next is the only one under this option name.
    Execute(QStringLiteral("DELETE FROM s_sys_config WHERE option_name = 'contact.info'"));
    Execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) "
                           "VALUES ('contact', 'contact.info', '1')"));
    // Save stops at the taken number. The number is then emptied, so Finish no longer asks about
    // it and reaches the contact check, which stops it as well. Neither button gets as far as
    // storing, so the final Close leaves nothing behind.
    UseWizard({Wizard::Set(QStringLiteral("case_id"), QStringLiteral("2026-0007")), Wizard::Save(),
               Wizard::Set(QStringLiteral("case_id"), QString()),
               Wizard::AddContact({{"contact_guid", "{CA5E0C0D-0000-0000-0000-0000000000C1}"},
                                   {"display_name", "甲方"},
                                   {"case_contact_type", "4"},
                                   {"case_contact_side", "1"}}),
               Wizard::CheckConflict(), Wizard::Finish(), Wizard::Close()});
    QString datasetXml;
    ASSERT_TRUE(helper.NewCaseWizard(datasetXml)) << helper.GetLastError().toStdString();
    // A taken number stops the save; a side-A contact without phone and address stops the finish.
    EXPECT_EQ(wizard.events, (QStringList{"CheckCaseIDAction", "CheckConflictAction", "CheckConInfoAction"}));
    EXPECT_EQ(wizard.messages, (QStringList{QStringLiteral("当前卷宗编号已被占用，请重新输入。"),
                                            QStringLiteral("联系人 甲方 的电话或地址信息不完整。")}));
    // One empty entry means the conflict check answered without an error and had nothing to
    // report; after an error the list would have no entry.
    EXPECT_EQ(wizard.conflicts, QStringList{QString()});
    EXPECT_EQ(datasetXml, QString());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(events.isEmpty());
}

// Runs every option value against every answer of the rights check, to show when the right matters
// at all.
TEST_P(NewCaseWizardOnFirmDatabase, TheApprovalFlagFollowsTheOptionAndTheRight)
{
    // The replacement looks its answer up in t_answer, where k is the right asked for. It yields a
    // row only when the user asked about is kAdminUser, so a check made for somebody else would
    // look like "no row".
    ReplaceFunction(QStringLiteral("pco.AccValidateFun"),
                    QStringLiteral("<functiondef name=\"pco.AccValidateFun\"><paramdef><param name=\"UserGUID\" "
                                   "type=\"text\" value=\"x\"/><param name=\"uid\" type=\"text\" value=\"x\"/>"
                                   "</paramdef><function name=\"public.getdata\"><param name=\"sql\">SELECT a AS "
                                   "result_code, '' AS result_str FROM t_answer WHERE k = '%uid%' AND '%UserGUID%' = '") +
                        kAdminUser + QStringLiteral("'</param></function></functiondef>"));
    // The answers live in a table of the test's own: changing a row changes the answer, and
    // dropping the table makes the query fail.
    Execute(QStringLiteral("CREATE TABLE t_answer (k VARCHAR(80) NOT NULL, a VARCHAR(20))"));
    struct Code
    {
        const char *name;
        std::optional<QString> code; // nullopt: no row
        bool fails;
    };
    const std::vector<Code> codes{
        {"granted", QStringLiteral("0"), false}, {"refused", QStringLiteral("1"), false},
        {"not a number", QStringLiteral("x"), false}, {"no row", std::nullopt, false},
        {"failing query", std::nullopt, true}};
    struct Option
    {
        std::optional<QString> value;
        // sysForce per code above; -1: no wizard shown.
        std::vector<qint32> sysForce;
    };
    // Without the option, or with "0", the flag is 0 even when the rights query would fail. With
    // "2" it is 1 even for a user who has the right. Only "1" lets the right decide: code 0 gives
    // 0, any other answer or none gives 1, and a failing query ends the call before a wizard is
    // shown.
    const std::vector<Option> options{
        {std::nullopt, {0, 0, 0, 0, 0}},
        {QStringLiteral("0"), {0, 0, 0, 0, 0}},
        {QStringLiteral("1"), {0, 1, 1, 1, -1}},
        {QStringLiteral("2"), {1, 1, 1, 1, 1}},
    };
    for (const Option &option : options) {
        Approval(option.value);
        for (size_t i = 0; i < codes.size(); ++i) {
            const Code &code = codes[i];
            SCOPED_TRACE(option.value.value_or(QStringLiteral("no option")).toStdString() + " / " + code.name);
            Execute(QStringLiteral("DELETE FROM t_answer"));
            // Without a code the table stays empty, which is the "no row" case.
            if (code.code)
                Execute(QStringLiteral("INSERT INTO t_answer (k, a) VALUES ('sys.unforcedapp', $1)"), {*code.code});
            // Has to come after the DELETE above, which needs the table; it is created again at
            // the end of the round for the next option.
            if (code.fails)
                Execute(QStringLiteral("DROP TABLE t_answer"));
            UseWizard({Wizard::Close()});
            QString datasetXml;
            const bool shown = option.sysForce[i] >= 0;
            EXPECT_EQ(helper.NewCaseWizard(datasetXml), shown);
            EXPECT_EQ(wizard.shown, shown ? 1 : 0);
            // Where no wizard is shown the log has to hold -1, the value of a SetHostObj that
            // never ran.
            EXPECT_EQ(wizard.sysForce, option.sysForce[i]);
            // The same helper serves all rounds, so this also checks that an old error is cleared:
            // option "1" ends with the failing query, and the next round, option "2" with
            // "granted", expects no error.
            EXPECT_EQ(helper.GetLastError().isEmpty(), shown) << helper.GetLastError().toStdString();
            if (code.fails)
                Execute(QStringLiteral("CREATE TABLE t_answer (k VARCHAR(80) NOT NULL, a VARCHAR(20))"));
        }
    }
}

// The case is loaded before a wizard is made, hence made stays 0. A guid that leads nowhere is
// taken off the recent list, so the user is not offered it again.
TEST_P(NewCaseWizardOnFirmDatabase, ADraftThatCannotBeLoadedLeavesTheRecentList)
{
    UseWizard({Wizard::Close()});
    QString datasetXml = QStringLiteral("kept");
    EXPECT_FALSE(helper.OpenCaseWizard(kNoCase, false, datasetXml));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("无效卷宗数据。"));
    EXPECT_EQ(datasetXml, QString());
    EXPECT_EQ(wizard.made, 0);
    EXPECT_EQ(Sent(), (std::vector<SentCommand>{{QStringLiteral("ui.removerecentopencase"), {{"guid", kNoCase}}}}));
}

// Both rounds work on the same stored draft, so their order matters: the first must leave the name
// 草稿甲 alone, and the second changes it.
TEST_P(NewCaseWizardOnFirmDatabase, AReopenedDraftGoesOnTheRecentListSavedOrNot)
{
    struct Case
    {
        const char *name;
        std::vector<Wizard::Step> steps;
        // Expected both in the database and on the recent list. After closing unsaved it is the
        // stored name, not the one typed into the wizard.
        QString listedName;
        bool data;
        QStringList changes;
    };
    const std::vector<Case> cases{
        {"closed unsaved", {Wizard::Set(QStringLiteral("case_name"), QStringLiteral("改了没存")), Wizard::Close()},
         QStringLiteral("草稿甲"), false, {}},
        {"saved under a new name", {Wizard::Set(QStringLiteral("case_name"), QStringLiteral("草稿乙")), Wizard::Save()},
         QStringLiteral("草稿乙"), true, {QStringLiteral("updated 2000 ") + kDraft}},
    };
    AddCase(kDraft, {}, QStringLiteral("草稿甲"), 10, kAdminEmp, kAdminEmp);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UseWizard(c.steps);
        events.clear();
        QString datasetXml;
        ASSERT_TRUE(helper.OpenCaseWizard(kDraft, true, datasetXml)) << helper.GetLastError().toStdString();
        // Told that the case exists, the scripted wizard saves with an update; otherwise it would
        // try to add the draft a second time.
        EXPECT_TRUE(wizard.setDataCreated);
        EXPECT_EQ(CaseColumn(wizard.setData, QStringLiteral("_guid_")), kDraft) << wizard.setData.toStdString();
        EXPECT_EQ(wizard.sysForce, 0);
        EXPECT_EQ(wizard.events, c.data ? QStringList{"DataToUpdateAction"} : QStringList());
        // A dataset comes back only after a save, although the draft goes on the recent list
        // either way.
        EXPECT_EQ(datasetXml.isEmpty(), !c.data);
        EXPECT_EQ(Value(QStringLiteral("SELECT case_name FROM d_case WHERE _guid_ = $1"), {kDraft}), c.listedName);
        EXPECT_EQ(Sent(), (std::vector<SentCommand>{
                              {QStringLiteral("ui.addrecentopencase"), {{"guid", kDraft}, {"name", c.listedName}}}}));
        EXPECT_EQ(events, c.changes);
    }

    // A wizard that does not take the draft is never shown: its saves would overwrite the draft.
    UseWizard({Wizard::Save()});
    // The scripted wizard's SetData then returns false before it reads anything, and the Save step
    // must never get its turn.
    wizard.refuseData = true;
    QString datasetXml;
    EXPECT_FALSE(helper.OpenCaseWizard(kDraft, false, datasetXml));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("无效卷宗数据。"));
    EXPECT_EQ(wizard.shown, 0);
}

// Opening comes after the case is stored, so its failure cannot fail the call: the result stays
// true with the dataset filled, and only GetLastError tells that the window did not open.
TEST_P(NewCaseWizardOnFirmDatabase, AFinishedCaseTheHostCannotOpenIsStillFinished)
{
    // These two properties make the recorder answer this one command with a failure and an error
    // text.
    recorder->setProperty("result.case.openbyguid", QStringLiteral("fail"));
    recorder->setProperty("error.case.openbyguid", QStringLiteral("窗口打不开。"));
    UseWizard({Wizard::OpenOnFinishChecked(true), Wizard::Finish()});
    QString datasetXml;
    EXPECT_TRUE(helper.NewCaseWizard(datasetXml));
    EXPECT_FALSE(datasetXml.isEmpty());
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("窗口打不开。"));
    const std::vector<SentCommand> sent = Sent();
    // Stops the test here when a command is missing, since the next line reads the second entry.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name, QStringLiteral("case.openbyguid"));
}

// Creates every test above once per backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, NewCaseWizardOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
