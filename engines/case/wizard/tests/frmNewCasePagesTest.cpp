// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's page buttons offscreen through a recording host, without a database: the
// agency authorities picked through the host's command, and the buttons and selectors that hand over
// to the contacts, conflict check and intake sheet.
#include "frmNewCase.h"

#include "INewCaseWizard.h"
#include "NewCaseDataset.h"

#include "InputTestHost.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Used only as text: the tests look for it in the host's command, in the owner's call and in the
// print step.
const QString kCase = QStringLiteral("{0E3CA5E0-0000-0000-0000-K00000000001}");

// The wizard with the steps it hands over to recorded.
class RecordingWizard : public frmNewCase
{
public:
    // The answers the overrides below give back to the page buttons. A test that doesn't set them
    // gets these defaults, so TheIntakeSheetPrintsWithTheCaseNumber relies on every save
    // succeeding.
    qint32 conflictAnswer = 0;
    bool extraAnswer = false;
    bool saveAnswer = true;
    // Steps are appended in call order, so comparing the whole list checks order, arguments and
    // the absence of further steps. Nothing here empties it; the tests that check it clear it
    // before each action. A bool is written as 0 or 1, as in "save:0".
    QStringList steps;
    // The number box and the record's number as the sheet is printed.
    QString boxAtPrint;
    QString numberAtPrint;

protected:
    // Records the request without calling the base class, so the tests see that a refresh was
    // asked for and with which flag, not the resulting name.
    void UpdateCaseName(bool bForce) override { steps << QStringLiteral("name:%1").arg(bForce); }
    void RebuildHourRates() override { steps << QStringLiteral("rates"); }
    qint32 RunConflictCheck(bool bQueryMode) override
    {
        steps << QStringLiteral("conflict:%1").arg(bQueryMode);
        return conflictAnswer;
    }
    bool EditExtraContacts() override
    {
        steps << QStringLiteral("extra");
        return extraAnswer;
    }
    bool SaveCase(bool bShowSuccess) override
    {
        steps << QStringLiteral("save:%1").arg(bShowSuccess);
        return saveAnswer;
    }
    // Takes the box text and CaseID() at the moment of the call rather than after the click. A
    // number filled in only after printing would therefore show up as a wrong value here.
    bool PrintCaseInfoForm(const QString &sCaseGUID) override
    {
        steps << QStringLiteral("print:") + sCaseGUID;
        boxAtPrint = findChild<QLineEdit *>(QStringLiteral("txtCaseID"))->text();
        numberAtPrint = CaseID();
        return true;
    }
};

// The owner numbers the case as told: an empty error gives the number.
class NumberingOwner : public INewCaseWizardEvents
{
public:
    QString number = QStringLiteral("2026-民-0012");
    QString error;
    QStringList calls;

    // The empty bodies leave the output arguments as the wizard passed them.
    void CheckCaseIDAction(const QString &, const QString &, bool &, QString &) override {}
    void CheckConInfoAction(const QString &, QString &, QString &) override {}
    void DataToAddAction(const QString &, const QString &, QString &) override {}
    void DataToUpdateAction(const QString &, const QString &, QString &) override {}
    void SimpleCaseDataToUpdateAction(const QString &, const QString &, QString &) override {}
    void CheckConflictAction(const QString &, const QString &, QString &, QString &) override {}
    // On an error sCaseID is left untouched and only sErrMsg is filled. On success sErrMsg is set
    // to the empty string along with the number.
    void GeneratCaseIDAction(const QString &sCaseGuid, QString &sCaseID, QString &sErrMsg) override
    {
        calls << QStringLiteral("number:") + sCaseGuid;
        sErrMsg = error;
        if (error.isEmpty())
            sCaseID = number;
    }
};

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. The table
// rows inside one test share the same wizard, and each loop has to reset what it checks.
class NewCasePageButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.SetHostObj(&host, 0);
        w.SetEvents(&owner);
        // The GUID is written straight into the record, which gives the buttons a case to work on
        // without loading one.
        w.Record().Data().guid = kCase;
    }

    // click() runs the connected slots before it returns, so results can be checked on the next
    // line.
    void Click(const char *name) { FindControl<QPushButton>(&w, name)->click(); }

    // The wizard holds pointers to host and owner. Members are destroyed in reverse order, so w
    // must stay declared after both for them to outlive it.
    InputTestHost host;
    NumberingOwner owner;
    RecordingWizard w;
};

} // namespace

TEST_F(NewCasePageButtons, AgencyAuthoritiesPickedTwiceAndRefused)
{
    auto *authority = FindControl<PucBlockTextInput>(&w, "pbtCaseDealership");
    // One answer is used up per click: two authorities, then an empty one that still counts as
    // success. The fourth click finds the list empty and gets the refusal.
    QStringList answers{QStringLiteral("代为起诉"), QStringLiteral("代为和解"), QString()};
    host.commands = [&](const QString &, QString &sResult, QString &sError) {
        if (answers.isEmpty()) {
            sError = QStringLiteral("无权选择代理权限。");
            return false;
        }
        sResult = answers.takeFirst();
        return true;
    };
    // A single recorder covers all four clicks, so the final comparison also proves that the first
    // three showed no message.
    MessageRecorder messages;
    const struct
    {
        const char *what;
        QString text;
    } picks[] = {
        {"the first pick", QStringLiteral("代为起诉")},
        // The text box keeps a line break as one character.
        {"the second on a new line", QStringLiteral("代为起诉\n代为和解")},
        {"an empty answer changes nothing", QStringLiteral("代为起诉\n代为和解")},
        {"a refusal changes nothing", QStringLiteral("代为起诉\n代为和解")},
    };
    for (const auto &p : picks) {
        SCOPED_TRACE(p.what);
        Click("cmdDealershipSel");
        QString text;
        authority->GetText(text, 0, false);
        EXPECT_EQ(text, p.text);
    }
    // An ASSERT rather than an EXPECT, because first() below must not be called on an empty list.
    ASSERT_EQ(host.ranCommands.size(), 4);
    EXPECT_TRUE(host.ranCommands.first().contains(QStringLiteral("mgmt.selectdealership")));
    EXPECT_TRUE(host.ranCommands.first().contains(kCase));
    EXPECT_EQ(host.parents.first(), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("无权选择代理权限。")});
}

TEST_F(NewCasePageButtons, ConflictExtraContactsAndIntakeSheet)
{
    // A conflict answer of 0 brings the all-clear message, while 2 adds none from the page. The
    // hourly rates are rebuilt only when the extra contacts dialog returns true. For the intake
    // sheet, No ends before the save, and Yes with a failed save stops at "save:0" without
    // printing.
    const struct
    {
        const char *button;
        qint32 conflict;
        bool extra;
        pelk::MessageAnswer answer;
        bool save;
        QStringList steps;
        QStringList messages;
    } cases[] = {
        {"cmdChkConflict", 0, false, pelk::MessageAnswer::Ok, true, {"conflict:0"}, {"所输入的联系人不存在潜在冲突。"}},
        {"cmdChkConflict", 2, false, pelk::MessageAnswer::Ok, true, {"conflict:0"}, {}},
        {"cmdExtraContact", 0, true, pelk::MessageAnswer::Ok, true, {"extra", "rates"}, {}},
        {"cmdExtraContact", 0, false, pelk::MessageAnswer::Ok, true, {"extra"}, {}},
        {"cmdCaseInfo", 0, false, pelk::MessageAnswer::No, true, {}, {"卷宗须保存之后才可以打印收案信息表，现在保存卷宗？"}},
        {"cmdCaseInfo", 0, false, pelk::MessageAnswer::Yes, true, {"save:0", "print:" + kCase},
         {"卷宗须保存之后才可以打印收案信息表，现在保存卷宗？"}},
        {"cmdCaseInfo", 0, false, pelk::MessageAnswer::Yes, false, {"save:0"},
         {"卷宗须保存之后才可以打印收案信息表，现在保存卷宗？"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.steps.join(u',').toStdString());
        w.steps.clear();
        w.conflictAnswer = c.conflict;
        w.extraAnswer = c.extra;
        w.saveAnswer = c.save;
        // Created before the click, because the question comes up during it, and inside the loop,
        // so that each row has its own answer and message list.
        MessageRecorder messages(c.answer);
        Click(c.button);
        EXPECT_EQ(w.steps, c.steps);
        EXPECT_EQ(messages.texts(), c.messages);
    }
}

// The sheet goes out with the case's number: the saved draft takes it before the sheet prints and the
// box shows it, unless the user typed a number of his own; without a number nothing prints.
TEST_F(NewCasePageButtons, TheIntakeSheetPrintsWithTheCaseNumber)
{
    auto *box = FindControl<QLineEdit>(&w, "txtCaseID");
    const QString question = QStringLiteral("卷宗须保存之后才可以打印收案信息表，现在保存卷宗？");
    const struct
    {
        const char *what;
        QString typed;
        QString answered;
        QString error;
        QStringList steps;
        QStringList messages;
        QString shown;
    } cases[] = {
        {"numbered now", QString(), QStringLiteral("2026-民-0012"), QString(), {"save:0", "print:" + kCase}, {question},
         QStringLiteral("2026-民-0012")},
        {"the number the user typed, kept by the store", QStringLiteral("2026-自-9"), QStringLiteral("2026-自-9"), QString(),
         {"save:0", "print:" + kCase}, {question}, QStringLiteral("2026-自-9")},
        {"no number", QString(), QString(), QStringLiteral("卷宗编号规则未设置。"), {"save:0"},
         {question, QStringLiteral("卷宗编号规则未设置。")}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w.steps.clear();
        // The marker tells "never printed" apart from "printed with an empty number".
        w.boxAtPrint = w.numberAtPrint = QStringLiteral("<not printed>");
        owner.calls.clear();
        owner.number = c.answered;
        owner.error = c.error;
        // Set in every row, since the box still holds the previous row's number; the last row
        // needs it empty to show that a refusal fills nothing in.
        box->setText(c.typed);
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        Click("cmdCaseInfo");
        // The owner is asked exactly once in every row, even when the user has typed a number and
        // when the answer is an error.
        EXPECT_EQ(owner.calls, QStringList{QStringLiteral("number:") + kCase});
        EXPECT_EQ(w.steps, c.steps);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(box->text(), c.shown);
        // With an error the steps end at "save:0", so the marker must still be in place.
        if (c.error.isEmpty()) {
            EXPECT_EQ(w.boxAtPrint, c.shown);
            EXPECT_EQ(w.numberAtPrint, c.answered);
        } else {
            EXPECT_EQ(w.boxAtPrint, QStringLiteral("<not printed>"));
        }
    }
}

TEST_F(NewCasePageButtons, PartiesLeavingTheirSelectorRefreshTheCaseName)
{
    // Rows 0 to 4 hold the types 4, 41, 44, 101 and 102.
    const bool refreshes[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        w.steps.clear();
        // The temporary byte array lives until the end of the full expression, so the name pointer
        // stays valid during the lookup.
        auto *selector = FindControl<PucContactSelector>(&w, QStringLiteral("pcsContact%1").arg(i).toLatin1().constData());
        QFocusEvent out(QEvent::FocusOut);
        // The event goes to the focus proxy, the widget that takes the focus on the selector's
        // behalf. Sending it directly avoids depending on real window focus offscreen. sendEvent
        // delivers at once and doesn't take ownership, so an event on the stack is fine.
        QApplication::sendEvent(selector->focusProxy(), &out);
        EXPECT_EQ(w.steps, refreshes[i] ? QStringList{QStringLiteral("name:1")} : QStringList{});
    }
}
