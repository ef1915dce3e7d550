// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's conflict check and check of our side's contact data offscreen, with a
// recording owner and a recording host: the viewer's answers, a failing check, leaving the contacts
// page, and "con.edit" for an incomplete contact.
#include "frmNewCase.h"

#include "INewCaseWizard.h"
#include "NewCaseDataset.h"
#include "frmContactConflictViewer.h"

#include "InputTestHost.h"

#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kClient = QStringLiteral("{0E3CA5E0-0000-0000-0000-C00000000001}");
const QString kOpposing = QStringLiteral("{0E3CA5E0-0000-0000-0000-C00000000002}");
// The option's value is the sentence that the viewer puts up as a top-level node of its tree, so
// the same words stand in the expected viewer lists below.
const QString kFindings = QStringLiteral("<group><option name=\"{0E3CA5E0-0000-0000-0000-C00000000002}\" "
                                         "value=\"对方当事人乙公司曾经是本所客户\" type=\"1\"/></group>");

// Stands in for the wizard's owner. The two contact checks log what they are given and answer from
// the fields a test has set; the empty overrides leave their output parameters as they came.
class Owner : public INewCaseWizardEvents
{
public:
    void CheckCaseIDAction(const QString &, const QString &, bool &, QString &) override {}
    void CheckConInfoAction(const QString &sConListXml, QString &sResurtXml, QString &sErrMsg) override
    {
        conInfoLists << sConListXml;
        sResurtXml = conInfoRow;
        sErrMsg = conInfoError;
    }
    void DataToAddAction(const QString &, const QString &, QString &) override {}
    void DataToUpdateAction(const QString &, const QString &, QString &) override {}
    void SimpleCaseDataToUpdateAction(const QString &, const QString &, QString &) override {}
    // Both outputs are overwritten on every call, so a text left from an earlier table row would
    // be answered again. The tables therefore set findings and error together for each row.
    void CheckConflictAction(const QString &sCaseGuid, const QString &sContactList, QString &sCheckResult,
                             QString &sErrMsg) override
    {
        conflictCalls << sCaseGuid;
        conflictLists << sContactList;
        sCheckResult = conflicts;
        sErrMsg = conflictError;
    }
    void GeneratCaseIDAction(const QString &, QString &, QString &) override {}

    QString conflicts;
    QString conflictError;
    QString conInfoRow;
    QString conInfoError;
    // One entry per call, so the size also counts how often the check ran.
    QStringList conflictCalls;
    QStringList conflictLists;
    QStringList conInfoLists;
};

// The wizard with the viewer answered by a button of the test's choice.
class Wizard : public frmNewCase
{
public:
    using frmNewCase::CheckOurPartyContactInfo;
    using frmNewCase::ConflictCheckFailed;
    using frmNewCase::ConflictIgnored;
    using frmNewCase::ConflictNone;
    using frmNewCase::ConflictShown;
    using frmNewCase::RunConflictCheck;
    using frmNewCase::SetCaseContact;

    // Object name of the button to press. It must be one that the viewer has, since the lookup
    // result is used without a null test.
    const char *viewerButton = "cmdClose";
    QStringList viewerSeen;

protected:
    // The dialog is not shown here: its controls are read and a button is pressed in code, so a
    // test runs through without waiting for a user. Buttons are noted first and tree texts after
    // them, the order that the expected lists keep.
    void ShowConflictViewer(QDialog &wnd) override
    {
        for (const char *name : {"cmdIgnore", "cmdClose", "cmdCancel"}) {
            // isHidden asks whether the button itself was hidden. isVisible would be false for all
            // three as long as their window is not shown.
            if (!wnd.findChild<QPushButton *>(QLatin1String(name))->isHidden())
                viewerSeen << QLatin1String(name);
        }
        auto *tree = wnd.findChild<QTreeWidget *>(QStringLiteral("tvList"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            viewerSeen << tree->topLevelItem(i)->text(0);
        wnd.findChild<QPushButton *>(QLatin1String(viewerButton))->click();
    }
};

class NewCaseContactChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.SetHostObj(&host, 0);
        w.SetEvents(&owner);
        w.Record().Data().guid = QStringLiteral("{0E3CA5E0-0000-0000-0000-K00000000009}");
        tab = FindControl<QTabWidget>(&w, "tabNewCase");
        PcuGeneralItems client;
        client.Add(QStringLiteral("display_name"), QStringLiteral("甲公司"));
        // A failed assertion here keeps the test body from running, so the tests can count on the
        // wizard holding the client.
        ASSERT_TRUE(w.SetCaseContact(4, 1, kClient, client));
    }

    // Members are destroyed in reverse order, so the wizard goes before the owner and the host
    // whose addresses it was given.
    InputTestHost host;
    Owner owner;
    Wizard w;
    QTabWidget *tab = nullptr;
};

} // namespace

TEST_F(NewCaseContactChecks, ConflictCheckAnswers)
{
    const struct
    {
        const char *what;
        QString conflicts;
        QString error;
        // Query mode offers cmdIgnore and cmdCancel, information mode only cmdClose. Cancelling in
        // query mode gives the same answer as merely seeing the findings, ConflictShown; only
        // cmdIgnore leads to ConflictIgnored.
        bool queryMode;
        const char *button;
        qint32 answer;
        QStringList viewer;
        QStringList messages;
    } cases[] = {
        {"no findings", QString(), QString(), false, "cmdClose", Wizard::ConflictNone, {}, {}},
        {"findings in information mode", kFindings, QString(), false, "cmdClose", Wizard::ConflictShown,
         {QStringLiteral("cmdClose"), QStringLiteral("对方当事人乙公司曾经是本所客户")}, {}},
        {"query mode, ignored", kFindings, QString(), true, "cmdIgnore", Wizard::ConflictIgnored,
         {QStringLiteral("cmdIgnore"), QStringLiteral("cmdCancel"), QStringLiteral("对方当事人乙公司曾经是本所客户")}, {}},
        {"query mode, cancelled", kFindings, QString(), true, "cmdCancel", Wizard::ConflictShown,
         {QStringLiteral("cmdIgnore"), QStringLiteral("cmdCancel"), QStringLiteral("对方当事人乙公司曾经是本所客户")}, {}},
        {"a failing check", QString(), QStringLiteral("冲突检查查询失败。"), true, "cmdIgnore", Wizard::ConflictCheckFailed, {},
         {QStringLiteral("冲突检查查询失败。")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        owner.conflicts = c.conflicts;
        owner.conflictError = c.error;
        w.viewerButton = c.button;
        // The viewer override only appends, so without this the second row with findings would
        // also hold the texts of the first.
        w.viewerSeen.clear();
        MessageRecorder messages;
        EXPECT_EQ(w.RunConflictCheck(c.queryMode), c.answer);
        EXPECT_EQ(w.viewerSeen, c.viewer);
        EXPECT_EQ(messages.texts(), c.messages);
    }
    // The case's GUID and the contacts (extras after the parties) reach the owner.
    EXPECT_EQ(owner.conflictCalls.last(), w.caseguid());
    EXPECT_TRUE(owner.conflictLists.last().contains(kClient));

    // The button reports "no conflict" only for a check that found none.
    owner.conflicts.clear();
    owner.conflictError = QStringLiteral("冲突检查查询失败。");
    {
        MessageRecorder messages;
        FindControl<QPushButton>(&w, "cmdChkConflict")->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("冲突检查查询失败。")});
    }
    // With neither findings nor an error RunConflictCheck itself stays silent, as the first table
    // row shows, so the sentence expected here belongs to the button's own handling.
    owner.conflictError.clear();
    {
        MessageRecorder messages;
        FindControl<QPushButton>(&w, "cmdChkConflict")->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("所输入的联系人不存在潜在冲突。")});
    }
}

TEST_F(NewCaseContactChecks, LeavingTheContactsPage)
{
    const struct
    {
        const char *what;
        QString conflicts;
        QString error;
        const char *button;
        // The page after trying to go from 1 to 2: it is 2 when the move stands and 1 when the
        // wizard takes it back.
        int page;
    } cases[] = {
        {"no conflict", QString(), QString(), "cmdIgnore", 2},
        {"conflicts ignored", kFindings, QString(), "cmdIgnore", 2},
        {"conflicts not ignored", kFindings, QString(), "cmdCancel", 1},
        {"the check fails", QString(), QStringLiteral("冲突检查查询失败。"), "cmdIgnore", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A row that succeeds leaves the tabs on page 2, so each round first returns to page 1.
        // This is done before the calls are counted, so nothing it sets off enters the count.
        tab->setCurrentIndex(1);
        owner.conflicts = c.conflicts;
        owner.conflictError = c.error;
        w.viewerButton = c.button;
        const qsizetype asked = owner.conflictCalls.size();
        MessageRecorder messages;
        tab->setCurrentIndex(2);
        EXPECT_EQ(tab->currentIndex(), c.page);
        // One check for the change: bringing the page back runs none.
        EXPECT_EQ(owner.conflictCalls.size(), asked + 1);
        EXPECT_EQ(messages.texts(), c.error.isEmpty() ? QStringList{} : QStringList{c.error});
    }
}

TEST_F(NewCaseContactChecks, OurSideContactData)
{
    // The owner hands out this row even in the "complete" case, so it is the error text and not
    // the row that marks a contact as incomplete.
    const QString row = QStringLiteral("<row><col name=\"_guid_\" value=\"%1\"/></row>").arg(kClient);
    const struct
    {
        const char *what;
        bool rows;
        // In the first row this text must not come up: without stored contacts the wizard answers
        // true and shows nothing, although the owner has an error ready.
        QString error;
        pelk::MessageAnswer answer;
        bool refused;
        bool result;
        qsizetype commands;
    } cases[] = {
        {"no contact rows", false, QStringLiteral("不应询问"), pelk::MessageAnswer::Yes, false, true, 0},
        {"complete", true, QString(), pelk::MessageAnswer::Yes, false, true, 0},
        {"incomplete, No", true, QStringLiteral("当事人甲公司缺少电话。"), pelk::MessageAnswer::No, false, false, 0},
        {"incomplete, Yes", true, QStringLiteral("当事人甲公司缺少电话。"), pelk::MessageAnswer::Yes, false, false, 1},
        {"incomplete, Yes, refused", true, QStringLiteral("当事人甲公司缺少电话。"), pelk::MessageAnswer::Yes, true, false, 1},
    };
    // Taken before the loop, because the first row empties the record's contacts and the later
    // rows need them back.
    const QString stored = w.Record().Data().mainContacts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w.Record().Data().mainContacts = c.rows ? stored : QString();
        owner.conInfoError = c.error;
        owner.conInfoRow = row;
        host.ranCommands.clear();
        // The lambda refers to the current table row, so it is set anew in each round.
        host.commands = [&](const QString &, QString &, QString &sError) {
            if (c.refused)
                sError = QStringLiteral("Command not available yet");
            return !c.refused;
        };
        // Starts away from page 1, so that ending on it proves the jump. In later rounds this
        // leaves the contacts page, which the owner's empty conflict answer allows. The recorder
        // is created afterwards and sees only the messages of the check.
        tab->setCurrentIndex(6);
        MessageRecorder messages(c.answer);
        // An incomplete contact gives false whatever the user answers. Yes only adds the edit
        // command, and even when that command succeeds the result stays false.
        EXPECT_EQ(w.CheckOurPartyContactInfo(), c.result);
        ASSERT_EQ(host.ranCommands.size(), c.commands);
        if (c.commands > 0) {
            EXPECT_TRUE(host.ranCommands.first().contains(QStringLiteral("con.edit")));
            EXPECT_TRUE(host.ranCommands.first().contains(kClient));
        }
        if (!c.result) {
            EXPECT_EQ(tab->currentIndex(), 1);
            ASSERT_GE(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("联系人信息不完整"));
            EXPECT_EQ(messages.shown[0].text,
                      QStringLiteral("我方当事人电话、地址为必填项。\r\n") + c.error + QStringLiteral("是否修改？"));
            EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Information);
            EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
            // The first message is the question. A refused command adds its error text as the
            // second; otherwise nothing follows.
            EXPECT_EQ(messages.texts().mid(1), c.refused ? QStringList{QStringLiteral("Command not available yet")} : QStringList{});
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}
