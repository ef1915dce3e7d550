// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsUser.h"

#include "EngineRows.h"
#include "FakeDataAccess.h"
#include "ScriptedUserDialogs.h"

#include "IPdsUserDialogs.h"
#include "PdsCommonOperation.h"
#include "PdsLogonAttempts.h"

#include "PdaeColumnDataItems.h"
#include "PdaeFunctionResult.h"
#include "PelkConvert.h"
#include "PelkPassword.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pdsusertest {

namespace {

using Row = FakeDataAccess::Row;

const QString UserGUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString SessionGUID = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
const QString ContactGUID = QStringLiteral("{CCCCCCCC-0000-0000-0000-000000000001}");

// Each value is text, as the engine hands rows over, so a getter check also covers the conversion.
// The "007" must stay text to keep its leading zeros, and the empty leave_date stands for no date.
Row userRow()
{
    return {{"_guid_", UserGUID},
            {"user_id", "zhang"},
            {"user_name", "张三"},
            {"user_role", "3"},
            {"user_role_desc", "律师"},
            {"emp_guid", "{E1}"},
            {"build_in_flag", "0"},
            {"obsolete_flag", "0"},
            {"emp_id", "007"},
            {"emp_initials", "ZS"},
            {"emp_type", "1"},
            {"emp_type_desc", "执业律师"},
            {"job_title", "合伙人"},
            {"enter_date", "2010-03-01"},
            {"leave_date", ""},
            {"contact_guid", ContactGUID},
            {"dept_guid", "{D1}"},
            {"dept_name", "诉讼部"}};
}

Row sessionRow()
{
    return {{"_guid_", SessionGUID},
            {"id", "42"},
            {"logon_time", "2024-05-01 08:00:00"},
            {"logoff_time", ""},
            {"extra_info", "x"}};
}

// Takes the row by value, so the caller's row stays as it was. A name that matches no column
// changes nothing and reports nothing, so a misspelt name would leave a test running on the
// unaltered row.
Row with(Row row, const QString &name, const QString &value)
{
    for (auto &col : row) {
        if (col.first == name)
            col.second = value;
    }
    return row;
}

// The log-on data as the engine's transaction answers it.
QString logOnData(const Row &user, const Row &session)
{
    PdaeFunctionResult result;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function
    // returning void. The names "user" and "session" tell the two row sets apart in the saved XML.
    EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("user"), *textRecords({user})));
    EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("session"), *textRecords({session})));
    QString xml;
    EXPECT_TRUE(result.Save(xml)) << result.GetLastError().toStdString();
    return xml;
}

// Gives each test a fresh PdsUser wired to a fake engine whose answers form a small database of
// one user. The handlers that capture this read storedHash, currentLoginID and userAnswer when
// called, so a test can change these members after SetUp and the next call sees the change.
// Registering a function name again replaces its earlier answer.
class PdsUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        user.SetDBAccessEngine(engine.get());
        user.SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{STATION}"), QStringLiteral("ws-7"));
        user.SetDialogs(&dialogs);
        // A real hash of the password, so that LogOn and the password check run the true
        // verification and not a comparison of texts.
        storedHash = pelk::crypto::hashPassword(QStringLiteral("secret"));
        // An unknown login name gets no row at all, which is a different path from a known name
        // with a wrong password.
        engine->on(QStringLiteral("pco.getuserpwd"), [this](const FakeDataAccess::Call &call) {
            if (call.value(QStringLiteral("UserID")) != currentLoginID)
                return FakeDataAccess::Answer::None();
            return FakeDataAccess::Answer::OneRow({{"user_guid", UserGUID}, {"password", storedHash}});
        });
        engine->on(QStringLiteral("pco.logon"), FakeDataAccess::Answer::OneRow({{"result_code", "0"},
                                                                              {"session_guid", SessionGUID},
                                                                              {"result_str", ""},
                                                                              {"user_guid", UserGUID}}));
        engine->on(QStringLiteral("pco.getuserinfobyguid"), [this](const FakeDataAccess::Call &) {
            return FakeDataAccess::Answer::OneRow(userAnswer);
        });
        engine->on(QStringLiteral("pco.getsessioninfobyguid"), FakeDataAccess::Answer::OneRow(sessionRow()));
        engine->on(QStringLiteral("pco.getcontactbyguid"),
                   FakeDataAccess::Answer::OneRow({{"_guid_", ContactGUID}, {"logo_file_x", ""}, {"mobile", "139"}}));
        engine->on(QStringLiteral("pco.logoff"), FakeDataAccess::Answer::None());
        // Only the login name "li" counts as taken by somebody else; every other name is answered
        // as free.
        engine->on(QStringLiteral("user.isidusedexcept"), [this](const FakeDataAccess::Call &call) {
            return FakeDataAccess::Answer::OneRow(
                {{"used_flag", call.value(QStringLiteral("id")) == u"li" ? QStringLiteral("1") : QStringLiteral("0")}});
        });
        // As the database does: writes only over the hash the change was verified against.
        engine->on(QStringLiteral("user.updatepsw"), [this](const FakeDataAccess::Call &call) {
            if (call.value(QStringLiteral("oldpsw")) != storedHash)
                return FakeDataAccess::Answer::None();
            // Hash and login name change together, so a later pco.getuserpwd finds the new
            // password under the new name and nothing under the old one.
            storedHash = call.value(QStringLiteral("psw"));
            currentLoginID = call.value(QStringLiteral("userid"));
            return FakeDataAccess::Answer::OneRow({{"user_guid", UserGUID}});
        });
        engine->on(QStringLiteral("pco.logonrefused"), FakeDataAccess::Answer::None());
    }

    // Brings the user to the logged-on state and then forgets the recorded calls, so that a test
    // counts only what it causes itself. A failed ASSERT here leaves this helper only; the calling
    // test runs on with the failure noted.
    void logOn()
    {
        ASSERT_EQ(user.LogOn(QStringLiteral("zhang"), QStringLiteral("secret")), 0) << user.GetLastError().toStdString();
        engine->recorded.clear();
    }

    // The user is handed plain pointers to the engine and the dialogs. Both are declared before
    // it, so they are destroyed after it; keep that order.
    std::shared_ptr<FakeDataAccess> engine = std::make_shared<FakeDataAccess>();
    ScriptedUserDialogs dialogs;
    PdsUser user;
    QString storedHash;
    QString currentLoginID = QStringLiteral("zhang");
    Row userAnswer = userRow();
};

// Before a log-on the numbers are -1, and both flags are true: a user who was never read counts as
// obsolete and as built in. Dates hold the zero date, not an invalid QDateTime.
TEST_F(PdsUserTest, NewObjectHoldsTheValuesBeforeALogOn)
{
    PdsUser fresh;
    EXPECT_EQ(fresh.UserRole(), -1);
    EXPECT_EQ(fresh.SessionID(), -1);
    EXPECT_EQ(fresh.EmpType(), -1);
    EXPECT_TRUE(fresh.IsObsolete());
    EXPECT_TRUE(fresh.IsBuildIn());
    for (const QString &text : {fresh.UserGUID(), fresh.UserID(), fresh.UserName(), fresh.UserRoleDesc(),
                                fresh.SessionGUID(), fresh.SessionExtraInfo(), fresh.EmpGUID(), fresh.EmpID(),
                                fresh.EmpInitials(), fresh.EmpTypeDesc(), fresh.JobTitle(), fresh.ContactGUID(),
                                fresh.DeptGUID(), fresh.DeptName()})
        EXPECT_EQ(text, "");
    for (const QDateTime &time : {fresh.LogonTime(), fresh.LogoffTime(), fresh.EnterDate(), fresh.LeaveDate()})
        EXPECT_EQ(time, pelk::conv::zeroDateTime());
    EXPECT_EQ(fresh.GetLastError(), "");
}

TEST_F(PdsUserTest, ParseFillsEveryFieldAndTellsListeners)
{
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    ASSERT_TRUE(user.Parse(logOnData(userRow(), sessionRow()))) << user.GetLastError().toStdString();
    // One signal for the whole parse, not one for each row or field.
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(user.UserGUID(), UserGUID);
    EXPECT_EQ(user.UserID(), "zhang");
    EXPECT_EQ(user.UserName(), "张三");
    EXPECT_EQ(user.UserRole(), 3);
    EXPECT_EQ(user.UserRoleDesc(), "律师");
    EXPECT_FALSE(user.IsObsolete());
    EXPECT_FALSE(user.IsBuildIn());
    EXPECT_EQ(user.SessionID(), 42);
    EXPECT_EQ(user.SessionGUID(), SessionGUID);
    EXPECT_EQ(user.LogonTime(), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    // The empty logoff_time is accepted and becomes the zero date; it is no conversion error.
    EXPECT_EQ(user.LogoffTime(), pelk::conv::zeroDateTime());
    EXPECT_EQ(user.SessionExtraInfo(), "x");
    EXPECT_EQ(user.EmpGUID(), "{E1}");
    EXPECT_EQ(user.EmpID(), "007");
    EXPECT_EQ(user.EmpInitials(), "ZS");
    EXPECT_EQ(user.EmpType(), 1);
    EXPECT_EQ(user.EmpTypeDesc(), "执业律师");
    EXPECT_EQ(user.JobTitle(), "合伙人");
    // A date without a time of day is read as midnight.
    EXPECT_EQ(user.EnterDate(), QDateTime(QDate(2010, 3, 1), QTime(0, 0)));
    EXPECT_EQ(user.LeaveDate(), pelk::conv::zeroDateTime());
    EXPECT_EQ(user.ContactGUID(), ContactGUID);
    EXPECT_EQ(user.DeptGUID(), "{D1}");
    EXPECT_EQ(user.DeptName(), "诉讼部");
}

// A flag is true for any number but zero, so "2" and "-1" count as set. Empty or non-numeric text
// gives false and Parse still succeeds, unlike user_role, where an empty text makes Parse fail.
TEST_F(PdsUserTest, FlagsAreNumbersOtherThanZero)
{
    const std::pair<const char *, bool> cases[] = {{"1", true}, {"2", true}, {"-1", true},
                                                   {"0", false}, {"", false}, {"x", false}};
    for (const auto &[text, flag] : cases) {
        ASSERT_TRUE(user.Parse(logOnData(with(userRow(), "build_in_flag", QString::fromLatin1(text)), sessionRow())));
        EXPECT_EQ(user.IsBuildIn(), flag) << text;
    }
}

// Parse writes the fields as it goes and does not roll back. With an empty user_role the GUID and
// name are already new, the role still has its -1, the session row is not reached and no signal is
// sent. Callers that need all or nothing must reset the user themselves, as LogOn does.
TEST_F(PdsUserTest, ParseStopsAtTheFirstBadColumnKeepingWhatCameBefore)
{
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    EXPECT_FALSE(user.Parse(logOnData(with(userRow(), "user_role", ""), sessionRow())));
    EXPECT_EQ(user.GetLastError(), "类型不匹配(ERR#: 13)");
    EXPECT_EQ(user.UserGUID(), UserGUID);
    EXPECT_EQ(user.UserName(), "张三");
    EXPECT_EQ(user.UserRole(), -1);
    EXPECT_EQ(user.SessionGUID(), "");
    EXPECT_EQ(updated.count(), 0);

    // Three more ways to fail: XML that is cut off, a session time that is no date, and a user
    // entry without any row. None of them may signal, so the spy still counts zero at the end.
    EXPECT_FALSE(user.Parse(QStringLiteral("<result")));
    EXPECT_FALSE(user.Parse(logOnData(userRow(), with(sessionRow(), "logon_time", "soon"))));
    EXPECT_FALSE(user.Parse(QStringLiteral("<result><data guid=\"user\" type=\"data\"/></result>")));
    EXPECT_EQ(updated.count(), 0);
}

TEST_F(PdsUserTest, LogOnFillsTheUserAndTheContact)
{
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    ASSERT_EQ(user.LogOn(QStringLiteral("zhang"), QStringLiteral("secret")), 0) << user.GetLastError().toStdString();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(user.SessionGUID(), SessionGUID);
    QString mobile;
    // The column came as "mobile", so finding it as "MOBILE" shows that the lookup ignores case.
    EXPECT_TRUE(user.GetContactInfo(QStringLiteral("MOBILE"), mobile));
    EXPECT_EQ(mobile, "139");
    // The old text shows that a failed lookup empties the output instead of leaving it alone.
    QString none = QStringLiteral("old");
    EXPECT_FALSE(user.GetContactInfo(QStringLiteral("fax"), none));
    EXPECT_EQ(none, "");
    EXPECT_EQ(engine->callsOf(QStringLiteral("pco.getcontactbyguid"))[0].value(QStringLiteral("guid")), ContactGUID);
    // The password is checked here against the hash that was fetched, so its plain text must not
    // appear in the parameters of any engine call.
    EXPECT_FALSE(engine->anyParamContains(QStringLiteral("secret")));
}

// A wrong password and an unknown login name give the same code 2 and the same message, so the
// answer does not tell which of the two was wrong. The user keeps its empty state and listeners
// hear nothing.
TEST_F(PdsUserTest, RefusedLogOnChangesNothing)
{
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    EXPECT_EQ(user.LogOn(QStringLiteral("zhang"), QStringLiteral("wrong")), 2);
    EXPECT_EQ(user.GetLastError(), "输入的用户名或密码错误。");
    EXPECT_EQ(user.LogOn(QStringLiteral("nobody"), QStringLiteral("secret")), 2);
    EXPECT_EQ(user.GetLastError(), "输入的用户名或密码错误。");
    EXPECT_EQ(user.UserGUID(), "");
    EXPECT_EQ(updated.count(), 0);
}

// In both cases pco.logon has already opened a session when the later reading fails. LogOn must
// then close that session in the database and clear the fields already filled, or a session would
// stay open that no user object knows of.
TEST_F(PdsUserTest, HalfLoggedOnUserIsLoggedOffAndReset)
{
    const std::pair<const char *, std::function<void()>> breakages[] = {
        {"bad user row", [this] { userAnswer = with(userRow(), "emp_type", "abc"); }},
        {"contact unreadable",
         [this] { engine->on(QStringLiteral("pco.getcontactbyguid"), FakeDataAccess::Answer::Fail("gone")); }},
    };
    for (const auto &[name, breakIt] : breakages) {
        // Undo the breakage of the previous case first, so that each case fails for its own reason
        // only; breakIt has to come after these two lines.
        userAnswer = userRow();
        engine->on(QStringLiteral("pco.getcontactbyguid"), FakeDataAccess::Answer::OneRow({{"mobile", "139"}}));
        breakIt();
        QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
        EXPECT_EQ(user.LogOn(QStringLiteral("zhang"), QStringLiteral("secret")), -1) << name;
        EXPECT_NE(user.GetLastError(), "") << name;
        EXPECT_EQ(user.SessionGUID(), "") << name;
        // Parse alone would have kept the GUID it read before the bad emp_type, so an empty one
        // shows that LogOn did the reset.
        EXPECT_EQ(user.UserGUID(), "") << name;
        EXPECT_EQ(user.UserRole(), -1) << name;
        const auto logoff = engine->callsOf(QStringLiteral("pco.logoff"));
        ASSERT_EQ(logoff.size(), 1) << name;
        EXPECT_EQ(logoff[0].value(QStringLiteral("sessionguid")), SessionGUID);
        // The last word to listeners is the reset user.
        EXPECT_GE(updated.count(), 1) << name;
        // Keeps the count of one log-off true for the next case as well.
        engine->recorded.clear();
    }
}

// Covers three states in turn: no session, where LogOff fails without asking for a reset; an
// engine failure; and success.
TEST_F(PdsUserTest, LogOffEndsTheSessionAndResets)
{
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    EXPECT_FALSE(user.LogOff());
    EXPECT_EQ(user.GetLastError(), "No session has been created.");
    EXPECT_EQ(updated.count(), 0);

    logOn();
    engine->on(QStringLiteral("pco.logoff"), FakeDataAccess::Answer::Fail(QStringLiteral("offline")));
    EXPECT_FALSE(user.LogOff());
    // When the engine fails, the session GUID is kept, so the same LogOff can be tried again, as
    // happens below.
    EXPECT_EQ(user.SessionGUID(), SessionGUID);

    engine->on(QStringLiteral("pco.logoff"), FakeDataAccess::Answer::None());
    updated.clear();
    ASSERT_TRUE(user.LogOff());
    EXPECT_EQ(engine->callsOf(QStringLiteral("pco.logoff")).last().value(QStringLiteral("sessionguid")), SessionGUID);
    EXPECT_EQ(user.SessionGUID(), "");
    EXPECT_EQ(user.UserID(), "");
    EXPECT_EQ(user.EmpType(), -1);
    EXPECT_EQ(updated.count(), 1);
    QString mobile;
    // The contact data read at log-on goes with the reset too.
    EXPECT_FALSE(user.GetContactInfo(QStringLiteral("mobile"), mobile));
}

// The first attempt fails and shows one message, the second logs on, so two are counted. The
// status 3 passes through to the dialog unchanged, while the limit of 5 is set by LogOnUI itself.
TEST_F(PdsUserTest, LogOnUIAcceptsWithinFiveAttempts)
{
    dialogs.logon = {ScriptedUserDialogs::Attempt{"zhang", "x"}, ScriptedUserDialogs::Attempt{"zhang", "secret"}};
    EXPECT_TRUE(user.LogOnUI(QStringLiteral("zhang"), 3));
    EXPECT_EQ(dialogs.preset.sUID, "zhang");
    EXPECT_EQ(dialogs.preset.nStatus, 3);
    EXPECT_EQ(dialogs.preset.nMaxRetryTimes, 5);
    EXPECT_EQ(dialogs.tried, 2);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("输入的用户名或密码错误。")});
    EXPECT_EQ(user.SessionGUID(), SessionGUID);
}

TEST_F(PdsUserTest, WorkBeforeLogOnRunsOnceAtThePressOfOkAndItsFailureLogsNobodyOn)
{
    // Hides the fixture's Row alias inside this test.
    struct Row
    {
        const char *name;
        bool workDone;
        bool firstPressLogsOn;
    };
    for (const Row &row : {Row{"the work done", true, true}, Row{"the work failed", false, false}}) {
        SCOPED_TRACE(row.name);
        // The dialogs object lives through both cases and RunLogon only adds to these two, so they
        // are cleared by hand.
        dialogs.tried = 0;
        dialogs.shown.clear();
        dialogs.logon = {ScriptedUserDialogs::Attempt{"zhang", "secret"}, ScriptedUserDialogs::Attempt{"zhang", "secret"}};
        int runs = 0;
        // Starts as true, so the false expected below can only come from the callback having run
        // and found no session.
        bool loggedOnBefore = true;
        // Holds references to locals of this iteration, so LogOnUI must not be called with this
        // callback once the iteration is over.
        user.SetBeforeLogOn([&] {
            ++runs;
            loggedOnBefore = !user.SessionGUID().isEmpty();
            return row.workDone;
        });
        EXPECT_TRUE(user.LogOnUI());
        // One run in both cases. When the work fails, the first press is used up, and the second
        // press logs on without running the work again.
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(loggedOnBefore);
        // A refusal shows nothing: the work has told its failure; the next press logs on.
        EXPECT_EQ(dialogs.tried, row.firstPressLogsOn ? 1 : 2);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(u'|').toStdString();
        EXPECT_EQ(user.SessionGUID(), SessionGUID);
        // The next case must begin without a session, or loggedOnBefore would be true there.
        user.LogOff();
    }
}

// Seven wrong attempts are scripted but only five are played: the fifth failure closes the dialog,
// and the last message shown is the one about the limit.
TEST_F(PdsUserTest, LogOnUIRefusesAfterTheFifthFailure)
{
    for (int i = 0; i < 7; ++i)
        dialogs.logon.append(ScriptedUserDialogs::Attempt{"zhang", "wrong"});
    EXPECT_FALSE(user.LogOnUI());
    EXPECT_EQ(dialogs.tried, 5);
    EXPECT_EQ(dialogs.shown.last(), "你的登录次数已经超过限值（最多登录5次），请退出重新进入。");
    EXPECT_EQ(user.SessionGUID(), "");
}

TEST_F(PdsUserTest, LogOnUIIsFalseOnCancelAndWithoutDialogs)
{
    dialogs.logon = {std::nullopt};
    EXPECT_FALSE(user.LogOnUI());
    // A cancelled dialog is not an attempt, so nothing is counted.
    EXPECT_EQ(dialogs.tried, 0);

    PdsUser bare;
    EXPECT_FALSE(bare.LogOnUI());
    EXPECT_EQ(bare.GetLastError(), "没有安装登录对话框。");
    EXPECT_FALSE(bare.ChangePsw());
}

TEST_F(PdsUserTest, PasswordChangeVerifiesTheOldPasswordAgainstTheStoredHash)
{
    logOn();
    // Both start as true to tell written from untouched: accord must turn false, while used keeps
    // its value because the name check is skipped after a wrong password.
    bool accord = true;
    bool used = true;
    user.m_wndChPsw_CheckOldPsw(QStringLiteral("wrong"), accord, QStringLiteral("zhang"), used);
    EXPECT_FALSE(accord);
    EXPECT_TRUE(used); // left as the dialog passed it
    EXPECT_TRUE(engine->callsOf(QStringLiteral("user.isidusedexcept")).isEmpty());
    // A refused check lets no update through.
    QString error;
    user.m_wndChPsw_UpdatePsw(QStringLiteral("new"), QStringLiteral("zhang"), error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(engine->callsOf(QStringLiteral("user.updatepsw")).isEmpty());
}

TEST_F(PdsUserTest, PasswordChangeStoresANewHashOnly)
{
    logOn();
    dialogs.oldPsw = QStringLiteral("secret");
    // The blanks around the password belong to it. The checks below accept the hash with them and
    // refuse it without them, so nothing on the way may trim the password.
    dialogs.newPsw = QStringLiteral(" new pass ");
    dialogs.newUserID = QStringLiteral("zhangsan");
    // Copied before the change, because the fake replaces storedHash when the update succeeds.
    const QString verified = storedHash;
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_EQ(dialogs.presetUserID, "zhang");
    EXPECT_TRUE(dialogs.bAccord);
    EXPECT_FALSE(dialogs.bUsed);
    EXPECT_EQ(dialogs.errMsg, "");
    const auto update = engine->callsOf(QStringLiteral("user.updatepsw"));
    ASSERT_EQ(update.size(), 1);
    EXPECT_EQ(update[0].value(QStringLiteral("userguid")), UserGUID);
    EXPECT_EQ(update[0].value(QStringLiteral("userid")), "zhangsan");
    EXPECT_EQ(update[0].value(QStringLiteral("oldpsw")), verified);
    EXPECT_TRUE(pelk::crypto::isPasswordHash(update[0].value(QStringLiteral("psw"))));
    EXPECT_TRUE(pelk::crypto::verifyPassword(update[0].value(QStringLiteral("psw")), QStringLiteral(" new pass ")));
    EXPECT_FALSE(pelk::crypto::verifyPassword(update[0].value(QStringLiteral("psw")), QStringLiteral("new pass")));
    EXPECT_FALSE(engine->anyParamContains(QStringLiteral("new pass")));
    // The object takes over the new login name at once but sends no UserInfoUpdated, so listeners
    // are not told of this change.
    EXPECT_EQ(user.UserID(), "zhangsan");
    EXPECT_EQ(updated.count(), 0);

    // The old password is the new one now.
    bool accord = false;
    bool used = false;
    user.m_wndChPsw_CheckOldPsw(QStringLiteral(" new pass "), accord, QStringLiteral("zhangsan"), used);
    EXPECT_TRUE(accord);
}

// The update carries the hash that the check verified as oldpsw. Here the stored hash changes
// between check and update, so the engine finds no match, returns no row, and the other password
// survives.
TEST_F(PdsUserTest, PasswordChangedElsewhereAfterTheCheckIsNotOverwritten)
{
    logOn();
    bool accord = false;
    bool used = true;
    user.m_wndChPsw_CheckOldPsw(QStringLiteral("secret"), accord, QStringLiteral("zhangsan"), used);
    ASSERT_TRUE(accord);
    ASSERT_FALSE(used);
    const QString elsewhere = pelk::crypto::hashPassword(QStringLiteral("set elsewhere"));
    storedHash = elsewhere;
    QString error;
    user.m_wndChPsw_UpdatePsw(QStringLiteral("new"), QStringLiteral("zhangsan"), error);
    EXPECT_EQ(error, "原密码尚未验证。");
    EXPECT_EQ(user.GetLastError(), error);
    // This update did reach the engine and was turned down there. The count stays at one after the
    // second try below, which shows that the second is stopped before any engine call.
    EXPECT_EQ(engine->callsOf(QStringLiteral("user.updatepsw")).size(), 1);
    EXPECT_EQ(storedHash, elsewhere);
    EXPECT_EQ(user.UserID(), "zhang");
    // The failed change consumed the check: the next update needs a new one.
    user.m_wndChPsw_UpdatePsw(QStringLiteral("new"), QStringLiteral("zhangsan"), error);
    EXPECT_EQ(engine->callsOf(QStringLiteral("user.updatepsw")).size(), 1);
}

// The old password is right but the name is taken, so the dialog never asks for the update.
// ChangePsw still returns true: its result does not say that a password was changed.
TEST_F(PdsUserTest, LoginNameOfAnotherUserIsRefused)
{
    logOn();
    dialogs.oldPsw = QStringLiteral("secret");
    dialogs.newPsw = QStringLiteral("new");
    dialogs.newUserID = QStringLiteral("li");
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_TRUE(dialogs.bAccord);
    EXPECT_TRUE(dialogs.bUsed);
    const auto check = engine->callsOf(QStringLiteral("user.isidusedexcept"));
    ASSERT_EQ(check.size(), 1);
    // The user's own GUID is excluded, so keeping one's present login name does not count as a
    // clash.
    EXPECT_EQ(check[0].params, (FakeDataAccess::Params{{"id", "li"}, {"excludeguid", UserGUID}}));
    EXPECT_TRUE(engine->callsOf(QStringLiteral("user.updatepsw")).isEmpty());
}

// If the engine cannot say whether the name is free, it is treated as used. The following update
// is then refused without reaching the engine, although the old password was right.
TEST_F(PdsUserTest, FailedNameCheckRefuses)
{
    logOn();
    engine->on(QStringLiteral("user.isidusedexcept"), FakeDataAccess::Answer::Fail(QStringLiteral("offline")));
    bool accord = false;
    bool used = false;
    user.m_wndChPsw_CheckOldPsw(QStringLiteral("secret"), accord, QStringLiteral("zhang"), used);
    EXPECT_TRUE(accord);
    EXPECT_TRUE(used);
    QString error;
    user.m_wndChPsw_UpdatePsw(QStringLiteral("new"), QStringLiteral("zhang"), error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(engine->callsOf(QStringLiteral("user.updatepsw")).isEmpty());
}

TEST_F(PdsUserTest, EmptyNewPasswordOrLoginNameIsRefused)
{
    logOn();
    const std::tuple<QString, QString, const char *> cases[] = {
        {QString(), QStringLiteral("zhang"), "新密码不能为空。"},
        {QStringLiteral("new"), QStringLiteral("  "), "登录名不能为空。"},
    };
    for (const auto &[pwd, login, message] : cases) {
        bool accord = false;
        bool used = false;
        // A new check for each case, so that the refusal comes from the empty value and not from a
        // missing check. The login name of two blanks counts as empty.
        user.m_wndChPsw_CheckOldPsw(QStringLiteral("secret"), accord, login, used);
        ASSERT_TRUE(accord);
        QString error;
        user.m_wndChPsw_UpdatePsw(pwd, login, error);
        EXPECT_EQ(error, QString::fromUtf8(message));
        EXPECT_EQ(user.GetLastError(), QString::fromUtf8(message));
    }
    EXPECT_TRUE(engine->callsOf(QStringLiteral("user.updatepsw")).isEmpty());
    EXPECT_EQ(user.UserID(), "zhang");
}

// The engine's own error text reaches the dialog unchanged. The login name in the object may
// change only after the store has succeeded, or it would differ from the database.
TEST_F(PdsUserTest, FailedStoreKeepsTheLoginName)
{
    logOn();
    engine->on(QStringLiteral("user.updatepsw"), FakeDataAccess::Answer::Fail(QStringLiteral("locked")));
    dialogs.oldPsw = QStringLiteral("secret");
    dialogs.newPsw = QStringLiteral("new");
    dialogs.newUserID = QStringLiteral("zhangsan");
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_EQ(dialogs.errMsg, "locked");
    EXPECT_EQ(user.UserID(), "zhang");
}

// An empty contact_guid is a normal state: the log-on succeeds and no contact is asked for.
TEST_F(PdsUserTest, EmployeeRowWithoutContactFetchesNoContact)
{
    userAnswer = with(userRow(), "contact_guid", "");
    ASSERT_EQ(user.LogOn(QStringLiteral("zhang"), QStringLiteral("secret")), 0);
    EXPECT_TRUE(engine->callsOf(QStringLiteral("pco.getcontactbyguid")).isEmpty());
    // A null row is answered with false and error 91 instead of being read.
    EXPECT_FALSE(user.prvParseEmployeeInfo(nullptr));
    EXPECT_EQ(user.GetLastError(), "对象变量或 With 块变量未设置(ERR#: 91)");
}

} // namespace

} // namespace pdsusertest
