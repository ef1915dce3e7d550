// SPDX-License-Identifier: GPL-3.0-or-later
// The case commands of the case command library on a seeded firm database, both backends: each
// through HandleCmd with a host whose recording library stands for the recent list and the case
// window, the dialogs driven as a user would and the scripted wizard standing for the new-case
// wizard; then through the host's RunCmd with the engine loaded from its plugin.
#include "CaseCmdTestSupport.h"

#include "CaseLib.h"

#include "IPelkCmdHandlerLib.h"
#include "PelkInterfaceEnums.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace {

using Wizard = ScriptedNewCaseWizard;

// The letter and the number, padded to eleven digits, fill the last group of twelve: Guid('A', 1)
// gives "{CA5E0C0D-0000-0000-0000-A00000000001}".
QString Guid(char kind, int n)
{
    return QStringLiteral("{CA5E0C0D-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The administrator leads the write case, is named on the read case and on the colleague's draft,
// and has nothing to do with the lawyer's case.
const QString kWriteCase = Guid('A', 1);
// Both employees entered for this case are the lawyer; the administrator's read right comes from
// the contact row SetUp adds.
const QString kReadCase = Guid('A', 2);
const QString kLawyerCase = Guid('A', 3);
// Drafts use the letter B, so a GUID in a failure message shows at once whether a case or a draft
// is meant.
const QString kOwnDraft = Guid('B', 1);
const QString kColleagueDraft = Guid('B', 2);
// Written out by hand because Guid cannot produce an apostrophe. It takes the place of one digit,
// so the length is that of the other GUIDs, and it breaks any SQL or XML that pastes the value
// between single quotes.
const QString kQuoteDraft = QStringLiteral("{CA5E'C0D-0000-0000-0000-B00000000003}");

// The tests compare this text and the next in full, so a change of wording in the command library
// has to be repeated here.
const QString kNoOpenRight = QStringLiteral("你没有打开该卷宗的权限。");
const QString kNoDeleteRight = QStringLiteral("抱歉，您没有删除该卷宗的权限。");

// Steps run once the command's dialog shows modally.
void WhenShown(std::function<void(QDialog *)> steps)
{
    // Must be called before the command is run: the command blocks in the modal dialog, and it is
    // that dialog's event loop that delivers the queued call. If no dialog opens, the steps run in
    // some later event loop and fail on the null check.
    QMetaObject::invokeMethod(
        qApp,
        [steps] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A fatal failure inside the lambda leaves the lambda alone; the test goes on.
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
        },
        Qt::QueuedConnection);
}

// The returned function keeps the two pointers and not the text, so callers have to pass string
// literals or other text that lives until the dialog has been shown.
std::function<void(QDialog *)> Click(const char *sButton, const char *sExpectedDialog)
{
    return [sButton, sExpectedDialog](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(sExpectedDialog));
        dialog->findChild<QPushButton *>(QString::fromLatin1(sButton))->click();
        // A button that does not close the dialog would leave the test waiting in the modal loop
        // forever. Rejecting ends the wait, and the command's answer then shows the cancel where
        // another result was expected.
        if (dialog->isVisible())
            dialog->reject();
    };
}

// The items of a row XML by name.
std::map<QString, QString> RowItems(const QString &sRowXml)
{
    // A map makes the comparison independent of column order and quoting. If a name occurs twice
    // the last value wins.
    std::map<QString, QString> items;
    PcuGeneralItems row;
    // Text that does not parse gives an empty map instead of a failure.
    if (row.Parse(sRowXml)) {
        // Items are numbered from 1 up to and including Count().
        for (qint32 i = 1; i <= row.Count(); ++i)
            items[row.Item(i)->Name()] = row.Item(i)->Value();
    }
    return items;
}

// Adds the cases, the drafts and the engine to the shared database fixture. The engine is called
// directly here, so a forwarded command comes back to the test as an answer and is not run.
class CaseCommandsOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // Stops here if the base could not set up; the inserts below need its database.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        // In the tests below the rows added with 20 are treated as cases and those added with 10
        // as drafts, which open in the wizard.
        AddCase(kWriteCase, QStringLiteral("2026-0001"), QStringLiteral("买卖合同纠纷"), 20, kLawyer, kAdminEmp);
        AddCase(kReadCase, QStringLiteral("2026-0002"), QStringLiteral("借款纠纷"), 20, kLawyer, kLawyer);
        AddCase(kLawyerCase, QStringLiteral("2026-0003"), QStringLiteral("劳动争议"), 20, kLawyer, kLawyer);
        AddCase(kOwnDraft, {}, QStringLiteral("自己的草稿"), 10, kAdminEmp, kAdminEmp);
        AddCase(kColleagueDraft, {}, QStringLiteral("同事的草稿"), 10, kLawyer, kLawyer);
        AddCase(kQuoteDraft, {}, QStringLiteral("引号草稿"), 10, kAdminEmp, kAdminEmp);
        // These contact rows are what lifts the administrator from no right to a read right on the
        // two entries. The lawyer's case gets none, which keeps it closed to the administrator.
        for (const QString &named : {kReadCase, kColleagueDraft})
            Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                                   "VALUES ($1, $2, '管理员', 2)"),
                    {named, kAdminEmp});
        // The engine gets a plain pointer to the fixture's host, which TearDown has to take back.
        lib.SetHostObject(host.get());
    }

    void TearDown() override
    {
        // Detached before the base class clears up, so that the engine does not hold on to a host
        // that is going away.
        lib.SetHostObject(nullptr);
        CaseCmdsOnFirmDatabase::TearDown();
    }

    struct Answer
    {
        ENUM_CMD_RESULT result;
        // The text exactly as the engine left it, for errors too.
        QString xml;
        // The error row's number and message; empty for an answer other than -1.
        QString errNo;
        QString errMsg;
    };

    // Runs one command with owner as the parent window and, for an error, takes the row apart so
    // that tests can compare number and message directly.
    Answer Run(const QString &sCmdXml)
    {
        // Filled beforehand so that an engine which forgets to write or clear the result is
        // noticed: the tests that expect no result compare with an empty string and would find
        // "stale".
        QString resultXml = QStringLiteral("stale");
        const ENUM_CMD_RESULT result = lib.HandleCmd(sCmdXml, resultXml, nullptr, &owner);
        Answer answer{result, resultXml, {}, {}};
        if (result == RCR_RESULT_ERROR) {
            const auto row = RowItems(resultXml);
            // A question mark stands for a missing column, so a row without a number or message
            // cannot pass for one with an empty value.
            answer.errNo = row.count(QStringLiteral("errno")) ? row.at(QStringLiteral("errno")) : QStringLiteral("?");
            answer.errMsg = row.count(QStringLiteral("errmsg")) ? row.at(QStringLiteral("errmsg")) : QStringLiteral("?");
        }
        return answer;
    }

    CaseLib lib;
    // Passed to every command as parent, so a test can check that a window was really opened on
    // top of it.
    QWidget owner;
};

// One table covers every way of opening, choosing and creating. Each entry states the result, the
// text that goes with it, whether the wizard appears and how the dialog is worked.
TEST_P(CaseCommandsOnFirmDatabase, EachCaseCommandAnswersAsItsCaseAndRightSay)
{
    struct Case
    {
        const char *name;
        QString cmd;
        ENUM_CMD_RESULT result;
        // -1: the message; 1: the forwarded command as XML; 0 and 2: the result XML ("" none).
        QString answer;
        // The case the wizard showed; "new" a new case; "" none.
        QString wizardOn{};
        // Steps for the dialog, queued before the command runs. Left empty where no dialog is
        // expected; a dialog that opened all the same would wait with nobody to close it.
        std::function<void(QDialog *)> dialog{};
        bool wizardRegistered = true;
    };
    // The command the engine is expected to hand on. Its name, case.opencasebyguid, differs from
    // the incoming case.openbyguid.
    const auto forward = [](const QString &guid, const char *readOnly) {
        return HostFixture::Cmd(QStringLiteral("case.opencasebyguid"),
                        {QStringLiteral("guid=") + guid, QStringLiteral("readonly=") + QLatin1String(readOnly)});
    };
    // The options are given as "name=value" texts, so an option can be left out altogether as well
    // as be given an odd value.
    const auto openByGuid = [](const QStringList &options) { return HostFixture::Cmd(QStringLiteral("case.openbyguid"), options); };
    // A read right forces readonly to 1 even when 0 is asked. A write right follows the request: 1
    // stays 1, while a missing value or the non-number "ja" becomes 0. Naming a colleague in
    // emp_guid is refused even for the write case, which the administrator could open without it;
    // naming oneself in lower case is accepted. A draft goes to the wizard, and a read right is
    // not enough for that.
    const std::vector<Case> cases{
        // Opening by GUID: the logged-on employee's right decides.
        {"by GUID without one, naming a colleague", openByGuid({"emp_guid=" + kLawyer}), RCR_RESULT_ERROR,
         QStringLiteral("卷宗内部编码没有指定。")},
        {"by GUID, no right", openByGuid({"guid=" + kLawyerCase}), RCR_RESULT_ERROR, kNoOpenRight},
        {"by GUID, read right", openByGuid({"guid=" + kReadCase, "readonly=0"}), RCR_RESULT_FORWARD,
         forward(kReadCase, "1")},
        {"by GUID, read right, read-only asked", openByGuid({"guid=" + kReadCase, "readonly=1"}), RCR_RESULT_FORWARD,
         forward(kReadCase, "1")},
        {"by GUID, write right", openByGuid({"guid=" + kWriteCase}), RCR_RESULT_FORWARD, forward(kWriteCase, "0")},
        {"by GUID, write right, read-only asked", openByGuid({"guid=" + kWriteCase, "readonly=1"}), RCR_RESULT_FORWARD,
         forward(kWriteCase, "1")},
        {"by GUID, write right, read-only no number", openByGuid({"guid=" + kWriteCase, "readonly=ja"}),
         RCR_RESULT_FORWARD, forward(kWriteCase, "0")},
        {"by GUID naming oneself in lower case", openByGuid({"emp_guid=" + kAdminEmp.toLower(), "guid=" + kWriteCase}),
         RCR_RESULT_FORWARD, forward(kWriteCase, "0")},
        {"by GUID naming a colleague who holds the right", openByGuid({"emp_guid=" + kLawyer, "guid=" + kLawyerCase}),
         RCR_RESULT_ERROR, kNoOpenRight},
        {"by GUID naming a colleague on one's own case", openByGuid({"emp_guid=" + kLawyer, "guid=" + kWriteCase}),
         RCR_RESULT_ERROR, kNoOpenRight},
        {"by GUID, own draft", openByGuid({"guid=" + kOwnDraft}), RCR_RESULT_SUCCESS, {}, kOwnDraft},
        {"by GUID, draft with a read right only", openByGuid({"guid=" + kColleagueDraft}), RCR_RESULT_ERROR,
         kNoOpenRight},
        {"by GUID, own draft, no wizard", openByGuid({"guid=" + kOwnDraft}), RCR_RESULT_ERROR,
         QStringLiteral("系统不支持该命令：<cmd name=\"case.openbyguid\"><option name=\"guid\" value=\"") +
             kOwnDraft + QStringLiteral("\"/></cmd>"),
         {}, {}, false},
        // The open-case dialog.
        {"open, cancelled", HostFixture::Cmd(QStringLiteral("case.open"), {"guid=" + kWriteCase}), RCR_RESULT_USERCANCELED, {},
         {}, Click("cmdCancel", "frmCaseOpenItem")},
        {"open, a draft preset by a GUID with an apostrophe",
         HostFixture::Cmd(QStringLiteral("case.open"), {"guid=" + kQuoteDraft}), RCR_RESULT_SUCCESS, {}, kQuoteDraft,
         [](QDialog *dialog) {
             // Presetting a draft has to switch the dialog to its draft option. That works only if
             // the lookup finds the row in spite of the apostrophe.
             EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("optCaseDraft"))->isChecked());
             // Click returns a function, which is called at once on the dialog already at hand.
             Click("cmdOK", "frmCaseOpenItem")(dialog);
         }},
        {"open, a case", HostFixture::Cmd(QStringLiteral("case.open"), {"guid=" + kWriteCase}),
         RCR_RESULT_FORWARD, forward(kWriteCase, "0"), {}, Click("cmdOK", "frmCaseOpenItem")},
        // Choosing a case (and dates) for a report.
        {"choose, confirmed", HostFixture::Cmd(QStringLiteral("case.opencase"), {"case_guid=" + kWriteCase}),
         RCR_RESULT_SUCCESS,
         QStringLiteral("<row><col name=\"emp_guid\" value=\"") + kAdminEmp +
             QStringLiteral("\"/><col name=\"case_guid\" value=\"") + kWriteCase + QStringLiteral("\"/></row>"),
         {}, Click("cmdOK", "frmCaseOpen")},
        {"choose, cancelled", HostFixture::Cmd(QStringLiteral("case.opencase"), {"case_guid=" + kWriteCase}),
         RCR_RESULT_USERCANCELED, {}, {}, Click("cmdCancel", "frmCaseOpen")},
        {"choose with dates, confirmed",
         HostFixture::Cmd(QStringLiteral("case.opencasedate"),
                  {"case_guid=" + kReadCase, "from_date=2026-01-01", "to_date=2026-01-31", "future_ok=1"}),
         RCR_RESULT_SUCCESS,
         QStringLiteral("<row><col name=\"emp_guid\" value=\"") + kAdminEmp +
             QStringLiteral("\"/><col name=\"case_guid\" value=\"") + kReadCase +
             QStringLiteral("\"/><col name=\"from_date\" value=\"2026-01-01\"/><col name=\"to_date\" "
                            "value=\"2026-01-31\"/></row>"),
         {}, Click("cmdOK", "frmCaseOpenDate")},
        {"choose with dates, cancelled", HostFixture::Cmd(QStringLiteral("case.opencasedate"), {"case_guid=" + kReadCase}),
         RCR_RESULT_USERCANCELED, {}, {}, Click("cmdCancel", "frmCaseOpenDate")},
        // Drafts in the wizard.
        {"draft without GUID", HostFixture::Cmd(QStringLiteral("case.opendraft")), RCR_RESULT_ERROR,
         QStringLiteral("未指定要打开的卷宗草稿。")},
        {"draft that is a case", HostFixture::Cmd(QStringLiteral("case.opendraft"), {"guid=" + kWriteCase}), RCR_RESULT_ERROR,
         QStringLiteral("该卷宗已经生成，不再是草稿，不能用卷宗助手打开。")},
        {"a colleague's draft", HostFixture::Cmd(QStringLiteral("case.opendraft"), {"guid=" + kColleagueDraft}),
         RCR_RESULT_ERROR, kNoOpenRight},
        {"own draft", HostFixture::Cmd(QStringLiteral("case.opendraft"), {"guid=" + kOwnDraft}), RCR_RESULT_SUCCESS, {},
         kOwnDraft},
        {"own draft, no wizard", HostFixture::Cmd(QStringLiteral("case.opendraft"), {"guid=" + kOwnDraft}), RCR_RESULT_ERROR,
         QStringLiteral("系统不支持该命令：<cmd name=\"case.opendraft\"><option name=\"guid\" value=\"") +
             kOwnDraft + QStringLiteral("\"/></cmd>"),
         {}, {}, false},
        // A new case and the conflict query.
        {"new case", HostFixture::Cmd(QStringLiteral("case.new")), RCR_RESULT_SUCCESS, {}, QStringLiteral("new")},
        {"new case, no wizard", HostFixture::Cmd(QStringLiteral("case.new")), RCR_RESULT_ERROR,
         QStringLiteral("系统不支持该命令：<cmd name=\"case.new\"/>"), {}, {}, false},
        {"conflict query", HostFixture::Cmd(QStringLiteral("case.chkconflict")), RCR_RESULT_SUCCESS, {}, {},
         Click("cmdCancel", "frmContactConflictCheck")},
    };
    // Spans the whole table: none of these commands may put up a message box, since errors travel
    // back in the result row.
    MessageRecorder messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each entry, because an entry without a wizard removes the factory and the
        // next one may need it. The scripted wizard closes itself at once, so the command can
        // return.
        if (c.wizardRegistered)
            UseWizard({Wizard::Close()});
        else
            NewCaseWizardFactory::SetFactory({});
        // Clears what the previous entry left, so that the count and data checked below belong to
        // this command.
        wizard = {};
        // Has to come before Run, which does not return until the dialog is closed.
        if (c.dialog)
            WhenShown(c.dialog);
        const Answer answer = Run(c.cmd);
        EXPECT_EQ(answer.result, c.result);
        switch (c.result) {
        case RCR_RESULT_ERROR:
            EXPECT_EQ(answer.errNo, QStringLiteral("-1"));
            EXPECT_EQ(answer.errMsg, c.answer);
            // The message must reach both channels, the result row and the engine's last error.
            EXPECT_EQ(lib.GetLastError(), c.answer);
            break;
        case RCR_RESULT_FORWARD:
            // Both sides are read into commands first, so differences in XML formatting do not
            // matter.
            EXPECT_EQ(ReadCommand(answer.xml), ReadCommand(c.answer));
            break;
        // Success and cancel share these checks: either no result at all or the expected row, and
        // in both cases no error left over from an earlier entry.
        default:
            if (c.answer.isEmpty()) {
                EXPECT_EQ(answer.xml, QString());
            } else {
                // Compared column by column; the raw text is printed on failure because the map
                // hides how it was written.
                EXPECT_EQ(RowItems(answer.xml), RowItems(c.answer)) << answer.xml.toStdString();
            }
            EXPECT_EQ(lib.GetLastError(), QString());
        }
        // Also holds for the refused commands: a wizard that flashes up before the refusal would
        // be counted.
        EXPECT_EQ(wizard.shown, c.wizardOn.isEmpty() ? 0 : 1);
        // A new case starts with no data, whereas a draft must arrive with its GUID.
        if (c.wizardOn == u"new") {
            EXPECT_EQ(wizard.setData, QString());
        } else if (!c.wizardOn.isEmpty()) {
            // The GUID is accepted escaped or plain. The apostrophe in kQuoteDraft is why both
            // forms are tried.
            EXPECT_TRUE(wizard.setData.contains(XmlUtils::EscapeXml(c.wizardOn)) ||
                        wizard.setData.contains(c.wizardOn))
                << wizard.setData.toStdString();
            EXPECT_TRUE(wizard.setDataCreated);
            EXPECT_EQ(wizard.parentWhileShown, &owner);
        }
        // The returned list is dropped: what the host's library recorded is not checked in this
        // test.
        Sent();
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Replaces the access-right query to separate two failures: a query that finds nothing and one
// that the database rejects. Neither may be taken for a right.
TEST_P(CaseCommandsOnFirmDatabase, NoReadableRightSaysWhy)
{
    struct Case
    {
        const char *name;
        QString sql;
        // Whether the database's own error text is expected after the fixed sentence.
        bool withReason;
    };
    const std::vector<Case> cases{
        {"no row", QStringLiteral("SELECT 2 AS access_right FROM d_case WHERE 1 = 0"), false},
        {"a failing query", QStringLiteral("SELECT access_right FROM t_no_such_table"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StandIn(QStringLiteral("case.getempcaseaccessright"), {QStringLiteral("caseguid"), QStringLiteral("empguid")},
                c.sql);
        // The administrator holds the write right on this case, so a refusal here can come only
        // from the replaced query.
        const Answer answer = Run(HostFixture::Cmd(QStringLiteral("case.openbyguid"), {"guid=" + kWriteCase}));
        EXPECT_EQ(answer.result, RCR_RESULT_ERROR);
        EXPECT_EQ(answer.errNo, QStringLiteral("-1"));
        if (c.withReason) {
            // The database words its error differently on each backend, so just the fixed opening
            // and the name of the absent table are checked.
            EXPECT_TRUE(answer.errMsg.startsWith(QStringLiteral("无法取得卷宗的存取权限。"))) << answer.errMsg.toStdString();
            EXPECT_TRUE(answer.errMsg.contains(QStringLiteral("t_no_such_table"))) << answer.errMsg.toStdString();
        } else {
            // Compared in full: with no database error there is nothing to add after the sentence.
            EXPECT_EQ(answer.errMsg, QStringLiteral("无法取得卷宗的存取权限。"));
        }
    }
}

TEST_P(CaseCommandsOnFirmDatabase, ChoosingACaseWhoseRightCannotBeReadOffersNoOk)
{
    // The right query fails: the dialog says so, refuses OK and the command answers a cancel, no case.
    StandIn(QStringLiteral("case.getempcaseaccessright"), {QStringLiteral("caseguid"), QStringLiteral("empguid")},
            QStringLiteral("SELECT access_right FROM t_no_such_table"));
    const struct
    {
        const char *name;
        QString cmd;
        const char *dialog;
    } cases[] = {
        {"case", HostFixture::Cmd(QStringLiteral("case.opencase"), {"case_guid=" + kWriteCase}), "frmCaseOpen"},
        {"case and dates",
         HostFixture::Cmd(QStringLiteral("case.opencasedate"),
                          {"case_guid=" + kWriteCase, "from_date=2026-01-01", "to_date=2026-01-31"}),
         "frmCaseOpenDate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each dialog, so that a message from the first cannot satisfy the check
        // for the second.
        MessageRecorder messages;
        // Starts as true so that the test fails if the steps do not run at all; only a disabled
        // button seen in the dialog turns it to false.
        bool okOffered = true;
        // The references stay good because Run returns after the dialog has closed. The dialog
        // name is copied into the lambda.
        WhenShown([&, expected = c.dialog](QDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(expected));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            okOffered = ok->isEnabled();
            // Clicking a disabled button does nothing in Qt, so the dialog has to be open still;
            // if OK went through, the next check fails.
            ok->click();
            EXPECT_TRUE(dialog->isVisible());
            // Ends the modal loop, and with it the command, which then has to answer a cancel.
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        const Answer answer = Run(c.cmd);
        EXPECT_EQ(answer.result, RCR_RESULT_USERCANCELED);
        EXPECT_EQ(answer.xml, QString());
        EXPECT_FALSE(okOffered);
        // Looks for the sentence among the messages instead of comparing the whole list, since the
        // database's reason may or may not come with others.
        EXPECT_TRUE(messages.texts().contains(QStringLiteral("无法取得卷宗的存取权限。"))) << messages.texts().join(u'|').toStdString();
    }
}

// The employee named in the command must count for nothing: the two entries are built so that
// trusting empguid would turn both results round.
TEST_P(CaseCommandsOnFirmDatabase, DeletingTakesTheUsersRightAndTheLoggedOnEmployee)
{
    struct Case
    {
        const char *name;
        QString guid;
        ENUM_CMD_RESULT result;
        QString message;
    };
    // Every command names the lawyer, who holds "case.del" on the lawyer's case and not on the write case.
    const std::vector<Case> cases{
        {"without the right, naming one who holds it", kLawyerCase, RCR_RESULT_ERROR, kNoDeleteRight},
        {"with the right, naming one who lacks it", kWriteCase, RCR_RESULT_SUCCESS, {}},
    };
    // A filed case is deleted by nobody, and one who could delete it otherwise is told why.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kWriteCase});
    // Refused for its status alone: the administrator holds the right to delete this case, as the
    // loop below shows with the same one.
    const Answer filed = Run(HostFixture::Cmd(QStringLiteral("case.delete"), {"guid=" + kWriteCase}));
    EXPECT_EQ(filed.result, RCR_RESULT_ERROR);
    EXPECT_EQ(filed.errMsg, QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1"), {kWriteCase}), QStringLiteral("1"));
    // A refusal must not be announced, or open windows would drop a case that still exists.
    EXPECT_TRUE(events.isEmpty());
    // Takes the case out of the filed state, because the loop below has to be able to delete it.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kWriteCase});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The option is spelled empguid here, without the underscore the opening commands use.
        const Answer answer = Run(HostFixture::Cmd(QStringLiteral("case.delete"), {"guid=" + c.guid, "empguid=" + kLawyer}));
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.errMsg, c.message);
        const bool deleted = c.result == RCR_RESULT_SUCCESS;
        // Asked of the database itself, so an engine that reports success without deleting is
        // caught, as is one that deletes and reports an error.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1"), {c.guid}),
                  deleted ? QStringLiteral("0") : QStringLiteral("1"));
        if (deleted) {
            // Compared as raw text, so the single quotes and the order of the elements count here.
            EXPECT_EQ(answer.xml,
                      QStringLiteral("<data><row><col name='guid' value='") + c.guid + QStringLiteral("'/></row></data>"));
            // Exactly one event is allowed; a deletion announced twice fails as well.
            EXPECT_EQ(events, QStringList{QStringLiteral("deleted 2000 ") + c.guid});
        } else {
            EXPECT_TRUE(events.isEmpty());
        }
    }

    // The database's refusal is told in its own words.
    StandIn(QStringLiteral("case.delete"), {QStringLiteral("guid"), QStringLiteral("empguid")},
            QStringLiteral("SELECT '1' AS result_code, '卷宗已归档。' AS result_str"));
    // The last turn of the loop left its deletion event behind.
    events.clear();
    // The administrator's own draft, so the refusal has to come from the replaced statement and
    // not from a right that is lacking.
    const Answer answer = Run(HostFixture::Cmd(QStringLiteral("case.delete"), {"guid=" + kOwnDraft}));
    EXPECT_EQ(answer.result, RCR_RESULT_ERROR);
    // Taken word for word from result_str; a result_code of '1' is read as a refusal although the
    // statement itself ran without error.
    EXPECT_EQ(answer.errMsg, QStringLiteral("卷宗已归档。"));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1"), {kOwnDraft}), QStringLiteral("1"));
}

// The tests above run once for each backend given here, and the name function puts the backend
// into the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseCommandsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

// The engine as the host loads it, ahead of the recording library.
class CaseCommandsThroughTheHost : public CaseCmdsOnFirmDatabase
{
protected:
    // Placed ahead of the recorder, the engine gets case.openbyguid first, while the
    // case.opencasebyguid it forwards is left for the recorder to take.
    QString LeadingLibs() const override
    {
        return HostFixture::LibXml(QStringLiteral("PelkCmdEngine2.CaseLib"), {QStringLiteral("cfgfile=caselib.cfg")});
    }
};

TEST_P(CaseCommandsThroughTheHost, OpeningByGuidRunsTheCaseWindowCommandNext)
{
    // This fixture does not share the seeding of the one above, so the test adds the one case it
    // needs.
    AddCase(kWriteCase, QStringLiteral("2026-0001"), QStringLiteral("买卖合同纠纷"), 20, kLawyer, kAdminEmp);
    // Fetched from the host to reach the instance that will run the commands; its last error is
    // asked for below, separately from the host's.
    IPelkCmdHandlerLib *caseLib = host->GetCHLMgr()->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine2.CaseLib"));
    ASSERT_NE(caseLib, nullptr);

    // A failing command first: the next one starts clean.
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.openbyguid"), {QStringLiteral("readonly=1")})));
    // The engine's message has to come through as the host's last error, without a change of
    // wording.
    EXPECT_EQ(host->GetLastError(), QStringLiteral("卷宗内部编码没有指定。"));
    // A refused command must not have been passed on to the case window.
    EXPECT_TRUE(Sent().empty());

    // The write right would allow readonly 0, so the 1 expected below shows that the request
    // survives the way through the host.
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.openbyguid"), {"guid=" + kWriteCase, "readonly=1"})))
        << host->GetLastError().toStdString();
    // The error of the first command must be gone from the engine too, not just from the host.
    EXPECT_EQ(caseLib->GetLastError(), QString());
    // Exactly one command arrives, with the GUID and the flag and no other option.
    EXPECT_EQ(Sent(), (std::vector<SentCommand>{
                          {QStringLiteral("case.opencasebyguid"), {{"guid", kWriteCase}, {"readonly", "1"}}}}));
}

// Each fixture needs its own list of backends; the one above does not carry over to this suite.
INSTANTIATE_TEST_SUITE_P(Backends, CaseCommandsThroughTheHost, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
