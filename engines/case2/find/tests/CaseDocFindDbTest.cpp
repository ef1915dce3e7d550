// SPDX-License-Identifier: GPL-3.0-or-later
// The case document finder and find-condition dialog offscreen over a host on a seeded firm database,
// both backends: the default condition without history, the history written before the search, the
// rows the user may view with their pictures, the chosen rows in the list's order, the hidden choose
// button, the condition alone and with its rows, and the windows' texts.
#include "CaseFindRules.h"
#include "frmCaseDocFind.h"
#include "frmCaseDocGetFindCond.h"

#include "HostDataDbFixture.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "PelkInterfaceEnums.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucFindDoc.h"
#include "PucListView.h"
#include "PucRecord.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "XmlDocument.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Runs the document finder and its find-condition dialog against a seeded database and checks what
// they show, store and hand back. SetUp gives kLead one case with kDoc1 and kDoc2, and kStranger
// another with kHidden, then logs on as kLead, so kHidden must not turn up in a list. Windows run
// modally: WhenShown queues the steps, ShowModal blocks while they type and click, and the results
// are read once it returns. The last two tests leave the windows out and hold the list's column
// definition and the parameter order against the search function.
const QString kCase = QStringLiteral("{CDF00000-0000-0000-0000-000000000001}");
const QString kOtherCase = QStringLiteral("{CDF00000-0000-0000-0000-000000000002}");
const QString kLead = QStringLiteral("{CDF00000-0000-0000-0000-0000000000E1}");
const QString kStranger = QStringLiteral("{CDF00000-0000-0000-0000-0000000000E2}");
const QString kDoc1 = QStringLiteral("{CDF00000-0000-0000-0000-000000000D01}");
const QString kDoc2 = QStringLiteral("{CDF00000-0000-0000-0000-000000000D02}");
const QString kHidden = QStringLiteral("{CDF00000-0000-0000-0000-000000000D03}");

// Collects the "_guid_" values of the data rows in document order. Text that cannot be loaded
// gives an empty list, just as an answer without rows does.
QStringList guidsOf(const QString &xml)
{
    QStringList guids;
    pelk::xml::Document doc;
    if (!doc.loadXml(xml))
        return guids;
    // Row 0 describes the columns, so its "_guid_" is no document. The not(...) form also keeps
    // rows that carry no index at all, which @index!='0' would drop.
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
            if (col.attribute(QStringLiteral("name")) == u"_guid_")
                guids.append(col.attribute(QStringLiteral("value")));
        }
    }
    return guids;
}

// Builds a condition or option text: one "row" element with a "col" for each pair, in the order
// given. A pair such as showokbutton and 0 becomes a row with that single item.
QString condition(std::initializer_list<std::pair<const char *, QString>> items)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : items)
        row.Add(QString::fromLatin1(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

class CaseDocFindOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // An ASSERT inside a called function leaves just that function. The wrapper makes SetUp
        // stop too, so that nothing below works on a database that did not come up.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'F1', '律师甲', 3), "
                               "($2, 'F2', '律师乙', 3)"),
                {kLead, kStranger});
        // $3 and $4 each stand twice, so kLead is both in charge of kCase and its creator, and
        // kStranger has the same two roles in kOtherCase.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, create_emp_guid) "
                               "VALUES ($1, '2026-0400', '买卖合同纠纷', 30, $3, $3), ($2, '2026-0401', '他人卷宗', 30, $4, $4)"),
                {kCase, kOtherCase, kLead, kStranger});
        // kDoc1 carries protect_flag 1 and approval_flag 2, kDoc2 has 0 for both; the picture
        // check below counts on these numbers. kHidden has the title and type of kDoc1 but hangs
        // on the other employee's case.
        Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, doc_file_type, protect_flag, "
                               "approval_flag, create_emp_guid) VALUES ($1, $4, '起诉状', 1, 1, 1, 2, $5), "
                               "($2, $4, '答辩状', 2, 1, 0, 0, $5), ($3, $6, '起诉状', 1, 1, 0, 0, $7)"),
                {kDoc1, kDoc2, kHidden, kCase, kLead, kOtherCase, kStranger});
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        // The lists' files stay in the test's folder.
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // The lists are loaded before a window exists, because the finder and the dialog take them
        // from the host's lookup manager when they load.
        for (const char *list : {"s_s_doc_type", "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")));
        // From here on kLead is the current employee: the one the default condition names as
        // author and for whom the searches run.
        ASSERT_NO_FATAL_FAILURE(LogOn(QStringLiteral("{CDF00000-0000-0000-0000-0000000000F1}"), QStringLiteral("lead"), kLead));
    }

    // Runs the steps once the window shows modally, then leaves it by "关闭" when they did not.
    static void WhenShown(QDialog &dialog, std::function<void()> steps)
    {
        // The zero timer fires once an event loop runs, here the one inside ShowModal, so it has
        // to be set before that call. The steps are captured by copy because WhenShown has
        // returned by then; the dialog as context drops the call if the dialog is gone first.
        QTimer::singleShot(0, &dialog, [&dialog, steps] {
            steps();
            // A failed ASSERT in the steps returns from the steps alone and leaves the window
            // open. Without this click ShowModal would not return and the test run would hang.
            if (dialog.isVisible())
                dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
    }

    static void Find(PucFindDoc *panel, const QString &text)
    {
        // Goes through the child widgets by name, as a user would type and click. The search runs
        // within the click, so callers can check the list on the next line.
        panel->findChild<QLineEdit *>(QStringLiteral("txtFindContent"))->setText(text);
        panel->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
    }
};

} // namespace

// One finder goes through three searches in a single modal run: a wide one with two documents, one
// that finds nothing, and a narrow one from which kDoc2 is chosen.
TEST_P(CaseDocFindOnFirmDatabase, FinderSearchesChoosesInOrderAndKeepsTheHistory)
{
    MessageRecorder messages;
    // The start has to be without history, or the finder would restore a kept condition and the
    // check of the default author would test something else.
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("CaseDocFind")), QString());
    // The file picture follows the file type's icon type as the database holds it.
    Execute(QStringLiteral("UPDATE s_s_doc_file_type SET icon_type = 4 WHERE _type_ = 1"));
    frmCaseDocFind finder;
    // The host goes in before Load, which reads the history and the lists through it.
    finder.SetHostObj(host.get());
    finder.Load();
    // Without history: the user as author.
    EXPECT_EQ(finder.pfdFind->ChargeEmpCombo()->currentData(Qt::UserRole + 101).toString(), u'K' + kLead);
    // Nothing in this block runs yet; it starts inside ShowModal further down. Capturing by
    // reference is fine because finder and host outlive that call.
    WhenShown(finder, [&] {
        Find(finder.pfdFind, QStringLiteral("2026-04*"));
        // The history is written before the search runs.
        EXPECT_TRUE(host->GetRegisteredHistoryData(QStringLiteral("CaseDocFind")).contains(QStringLiteral("2026-04*")));
        // The pattern 2026-04* fits the numbers of both cases, 2026-0400 and 2026-0401, yet just
        // the two documents of kCase may be listed.
        EXPECT_EQ(finder.pdlList->DataCount(), 2);
        EXPECT_EQ(finder.pdlList->GetReportRecordByKeyValue(kHidden), nullptr);
        // The three picture columns: file icon type, protection and approval state over their bases.
        const struct
        {
            // Each expected picture is a base plus the state of the row. kDoc1 has icon type 4,
            // protection 1 and approval 2, giving 0x10000 + 4, 0x25000 + 1 and 0x20000 + 2; kDoc2
            // shares the file type but has both flags at 0 and so shows the bare bases.
            const QString &doc;
            qint32 file, protect, approval;
        } pictures[] = {{kDoc1, 0x10000 + 4, 0x25000 + 1, 0x20000 + 2}, {kDoc2, 0x10000 + 4, 0x25000, 0x20000}};
        for (const auto &p : pictures) {
            PucRecord *record = finder.pdlList->GetReportRecordByKeyValue(p.doc);
            ASSERT_NE(record, nullptr);
            const auto icon = [&](const char *column) {
                // The column is looked up by its name, so the check survives a change in the order
                // of the columns.
                return record->Icon(finder.pdlList->GetReportControlColItemIndex(QLatin1String(column)));
            };
            EXPECT_EQ(icon("doc_file_icon"), p.file) << p.doc.toStdString();
            EXPECT_EQ(icon("protect_icon"), p.protect) << p.doc.toStdString();
            EXPECT_EQ(icon("approval_icon"), p.approval) << p.doc.toStdString();
        }
        ExpectShownWhole(&finder, QStringLiteral("casedoc-find"), {"cmdCancel"});
        // A search without a hit has to clear the two rows of the search before it.
        Find(finder.pfdFind, QStringLiteral("nothing-like-this*"));
        EXPECT_EQ(finder.pdlList->DataCount(), 0);
        Find(finder.pfdFind, QStringLiteral("2026-0400*"));
        // kDoc2 is one of two rows listed, so the result shows that the selected row comes back
        // and not the whole list.
        ASSERT_TRUE(finder.pdlList->SelectDataItem(kDoc2));
        finder.cmdOK->click();
        // The click has closed the window as a choice, so WhenShown finds it hidden and does not
        // cancel it.
        EXPECT_FALSE(finder.isVisible());
    });
    finder.ShowModal(nullptr);
    ASSERT_TRUE(finder.InputOK());
    QString chosen;
    // The chosen rows are read after the window has closed; they have to outlast the modal run.
    ASSERT_TRUE(finder.GetSelectedDataList(chosen));
    EXPECT_EQ(guidsOf(chosen), QStringList{kDoc2});
    // No message may have appeared on the whole way, the search without a hit included.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// With the choose button switched off the finder is for looking alone, so a double click, the
// other way to choose, must do nothing either.
TEST_P(CaseDocFindOnFirmDatabase, FinderWithoutTheChooseButtonEndsCancelled)
{
    frmCaseDocFind finder;
    finder.SetHostObj(host.get());
    finder.Load();
    finder.SetOption(condition({{"showokbutton", QStringLiteral("0")}}));
    // The condition is set from outside, after Load has filled in the default one, and replaces
    // it.
    EXPECT_TRUE(finder.SetConditionData(condition({{"data", QStringLiteral("2026-0400*")}, {"field", QStringLiteral("id")}})));
    WhenShown(finder, [&] {
        EXPECT_FALSE(finder.cmdOK->isVisible());
        // Clicks the button directly instead of using Find, which would type over the text that
        // SetConditionData has just put in.
        finder.pfdFind->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
        ASSERT_EQ(finder.pdlList->DataCount(), 2);
        // Emits the list's signal itself, so no mouse position or row geometry is involved.
        Q_EMIT finder.pdlList->RowDblClick(kDoc1, QString(), QStringLiteral("doc_id"));
        EXPECT_TRUE(finder.isVisible());
    });
    finder.ShowModal(nullptr);
    // The steps leave the window open, WhenShown closes it by its cancel button, and a cancelled
    // window reports no input.
    EXPECT_FALSE(finder.InputOK());
}

TEST_P(CaseDocFindOnFirmDatabase, FindConditionAloneOrWithItsRows)
{
    // Each mode gets a dialog of its own, while the host and its stored history are shared by both
    // rounds.
    for (const bool conditionOnly : {true, false}) {
        SCOPED_TRACE(conditionOnly ? "condition only" : "with the search");
        frmCaseDocGetFindCond dialog;
        dialog.SetHostObj(host.get());
        dialog.Load();
        dialog.SetGetConditionOnly(conditionOnly);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查找卷宗文档"));
        WhenShown(dialog, [&] {
            if (conditionOnly)
                ExpectShownWhole(&dialog, QStringLiteral("casedoc-findcond"), {});
            // In this dialog the find button is also the way out: the click takes the condition,
            // searches if asked to, and closes the window with InputOK set.
            Find(dialog.pfdFind, QStringLiteral("2026-0400*"));
        });
        dialog.ShowModal(nullptr);
        ASSERT_TRUE(dialog.InputOK());
        QString cond;
        ASSERT_TRUE(dialog.GetConditionData(cond));
        EXPECT_TRUE(cond.contains(QStringLiteral("2026-0400*")));
        EXPECT_TRUE(host->GetRegisteredHistoryData(QStringLiteral("CaseDocGetFindCond")).contains(QStringLiteral("2026-0400*")));
        QString found;
        ASSERT_TRUE(dialog.GetFoundDataList(found));
        QStringList guids = guidsOf(found);
        // Sorted because the order in which the database answers is not what this test checks.
        guids.sort();
        EXPECT_EQ(guids, conditionOnly ? QStringList{} : (QStringList{kDoc1, kDoc2}));
        QString compound;
        EXPECT_TRUE(dialog.GetCompoundData(compound));
        // The compound data names the condition in both modes, with rows or without.
        EXPECT_TRUE(compound.contains(QStringLiteral("condition")));
    }
}

// Every column the finder's list defines, the three pictures excepted, is one the search answers.
TEST_P(CaseDocFindOnFirmDatabase, TheListsColumnsAreAnsweredByTheSearch)
{
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    ASSERT_NE(engine, nullptr);
    // The condition has an empty text and no further filter, and kLead is the employee searching.
    // What counts is the column row of the answer, not which documents it lists.
    CaseFindRules::Params params;
    ASSERT_TRUE(CaseFindRules::BuildDocParams(condition({{"data", QString()}, {"field", QStringLiteral("id")}}), kLead,
                                              params, nullptr));
    PcuGeneralItems items;
    // The items are added in the order BuildDocParams gives them, the same order the last test
    // pins down.
    for (const auto &[name, value] : params)
        items.Add(name, value);
    QString xml;
    ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.doc.finditemlist"), &items, xml, false))
        << engine->GetLastError().toStdString();
    pelk::xml::Document answer;
    ASSERT_TRUE(answer.loadXml(xml));
    QStringList answered;
    // Row 0 of an answer names each column the function delivers.
    for (const pelk::xml::Node &col : answer.selectNodes(QStringLiteral("//row[@index='0']/col")))
        answered.append(col.attribute(QStringLiteral("name")));
    pelk::xml::Document def;
    ASSERT_TRUE(def.loadXml(frmCaseDocFind::ColumnDefinition()));
    QStringList defined;
    for (const pelk::xml::Node &col : def.selectNodes(QStringLiteral("/def/col")))
        defined.append(col.attribute(QStringLiteral("field")));
    // removeAll returns how many entries it took out, so the 1 proves that the picture column is
    // defined exactly once and at the same time removes it from the comparison.
    for (const char *picture : {"doc_file_icon", "protect_icon", "approval_icon"})
        EXPECT_EQ(defined.removeAll(QLatin1String(picture)), 1) << picture;
    // 21 columns less the 3 pictures. The fixed number also keeps the loop below from passing on
    // an empty list.
    ASSERT_EQ(defined.size(), 18);
    // Checked in one direction: the search may answer columns the list does not define, but not
    // the other way round.
    for (const QString &field : defined)
        EXPECT_TRUE(answered.contains(field)) << field.toStdString();
}

// The condition's items stand in a different order from the parameters expected, so the order must
// come from BuildDocParams. Items the condition lacks, here type and filetype, still yield an
// entry with an empty value.
TEST(CaseDocFindRules, ParametersInTheFunctionsOrder)
{
    CaseFindRules::Params params;
    ASSERT_TRUE(CaseFindRules::BuildDocParams(
        condition({{"emp", QStringLiteral("{E}")}, {"data", QStringLiteral("A*")}, {"protect", QStringLiteral("1")},
                   {"case", QStringLiteral("{C}")}, {"field", QStringLiteral("name")}}),
        QStringLiteral("{ME}"), params, nullptr));
    // Two employees take part: empguid is the one searching, from the second argument, and emp is
    // the one the condition filters by.
    const CaseFindRules::Params expected{{QStringLiteral("empguid"), QStringLiteral("{ME}")},
                                         {QStringLiteral("findstr"), QStringLiteral("A*")},
                                         {QStringLiteral("caseguid"), QStringLiteral("{C}")},
                                         {QStringLiteral("field"), QStringLiteral("name")},
                                         {QStringLiteral("type"), QString()},
                                         {QStringLiteral("filetype"), QString()},
                                         {QStringLiteral("protect"), QStringLiteral("1")},
                                         {QStringLiteral("emp"), QStringLiteral("{E}")}};
    EXPECT_EQ(params, expected);
    QString error;
    // A condition cut off in the middle is refused with a text for the user.
    EXPECT_FALSE(CaseFindRules::BuildDocParams(QStringLiteral("<row"), QString(), params, &error));
    EXPECT_FALSE(error.isEmpty());
    // The list's definition holds the function's columns and the three picture columns.
    const QString def = frmCaseDocFind::ColumnDefinition();
    for (const char *field : {"doc_file_icon", "protect_icon", "approval_icon", "case_id", "approval_remark", "remark"})
        EXPECT_TRUE(def.contains(QStringLiteral("field='%1'").arg(QLatin1String(field)))) << field;
    pelk::xml::Document doc;
    EXPECT_TRUE(doc.loadXml(def));
    EXPECT_EQ(doc.selectNodes(QStringLiteral("/def/col")).size(), 21);
}

// Runs every TEST_P above once per backend; the name function puts the backend into the test's
// name. The plain TEST runs once.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocFindOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
