// SPDX-License-Identifier: GPL-3.0-or-later
// The service against a seeded firm database on both backends, through the real engine and the
// firm's function definitions: log-on and log-off, the password change, the lookup cache, and the
// logon dialog of the program.
#include "PdsCommonOperation.h"
#include "PdsDialogs.h"
#include "PdsLookupDataMgr.h"
#include "PdsSysSettings.h"
#include "PdsUser.h"

#include "MessageRecorder.h"
#include "PelkMessage.h"
#include "ScriptedUserDialogs.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "FirmDbScriptSet.h"
#include "IPdsDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PelkConvert.h"
#include "PelkPassword.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using pelk::db::test::Backend;
using pelk::db::test::DatabaseTest;

namespace {

// Seeding and log-on share this one text, so the hash stored by the seed verifies against what the
// tests type. Its capitals count: the refusal test sends the same words in lower case and expects
// code 2.
const QString AdminPassword = QStringLiteral("Erster Zugang 2024");
// Compared as a whole text, both with the user object's last error and with the message the log-on
// dialog shows, so a change of wording has to be made here as well.
const QString LogOnRefused = QStringLiteral("输入的用户名或密码错误。");

// The definition files of the firm database; PELK_TEST_FUNCLIB names another folder to try changes.
QString funclibFolder()
{
    // An unset variable and one set to nothing both read as empty, so either way the default
    // folder is taken.
    const QString other = qEnvironmentVariable("PELK_TEST_FUNCLIB");
    return other.isEmpty() ? pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")) : other;
}

// Gives each test a seeded database, an engine loaded with the definition files, and one user at
// station ws-1 bound to that engine. Tests then swap single definitions, write to the tables
// behind the user's back, or add a second user on the same engine.
class PdsDbEndToEndTest : public DatabaseTest
{
protected:
    PdsDbEndToEndTest() : DatabaseTest(pelk::firmdb::test::seededFirm(AdminPassword)) {}

    // A failed ASSERT in here keeps the test body from running, so the tests may take the engine
    // and the user as ready.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        {
            // This connection lives only in its block: the seed is done and the connection gone
            // before the engine opens its own.
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, AdminPassword);
        }
        const QDir funclib(funclibFolder());
        // Sorted by name, so the files load in the same order on any machine and not in the order
        // the file system happens to give.
        const QStringList files = funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        // With an empty list the loop below would load nothing and the tests would fail later on
        // undefined functions; stopping here names the folder that was searched.
        ASSERT_FALSE(files.isEmpty()) << funclib.path().toStdString();
        for (const QString &file : files) {
            QString report;
            ASSERT_TRUE(engine.LoadFunctionDefs(funclib.filePath(file), report)) << report.toStdString();
        }
        // A null result means the connection could not be set up; the engine's last error then
        // says why.
        ASSERT_NE(engine.SetDatabaseConnectionString(database().connectionString()), nullptr)
            << engine.GetLastError().toStdString();
        user.SetDBAccessEngine(&engine);
        // This station GUID and name are what the log-on writes into s_logon_session, where the
        // tests read them back. The second user further down carries a GUID ending in 2, and that
        // makes it another station.
        user.SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{5A7E0000-0000-0000-0000-000000000001}"),
                         QStringLiteral("ws-1"), temp.path());
    }

    // Replaces definitions for one test.
    void define(const QString &definitions)
    {
        // The text is wrapped in the root element here, so callers pass bare functiondef elements.
        // A failing ASSERT leaves this helper only; the calling test goes on with the failure
        // recorded.
        QString report;
        ASSERT_TRUE(engine.LoadFunctionDefsXml(QStringLiteral("<functionlib>") + definitions
                                                   + QStringLiteral("</functionlib>"),
                                               report))
            << report.toStdString();
        // A true result is not taken as enough: the report is searched too, so that a rejected
        // definition cannot leave the firm's own one in force unnoticed.
        ASSERT_FALSE(report.contains(QStringLiteral("Failed."))) << report.toStdString();
    }

    // First field of the first row as text, read over the engine's own connection. It also serves
    // for a write that ends in RETURNING, as the password race test does.
    QString scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = engine.GetDatabaseConnection()->execute(pelk::db::Statement{sql, values});
        // No row and a null get texts of their own, so neither can pass for an empty string or for
        // a count of "0".
        if (rs->atEnd())
            return QStringLiteral("<no row>");
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }

    QString openSessions()
    {
        // A session is open when its log-on was granted (code 0) and no log-off time is set. A
        // refused attempt with code 2 and an ended session both drop out, though their rows stay
        // in the table.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE result_code = 0 AND logoff_time IS NULL"));
    }

    QTemporaryDir temp;
    // Declared before the user, who keeps a pointer to it: members are destroyed in reverse order,
    // so the engine outlives the user.
    PdaeDbAccessEngine engine;
    PdsUser user;
};

TEST_P(PdsDbEndToEndTest, RightPasswordLogsOnAndLogOffEndsTheSession)
{
    // Attached before the log-on so that its signal is counted: one for the log-on, and a second
    // for the log-off at the end of the test.
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    // The id is typed in capitals while the table holds "admin". The log-on matches it regardless
    // of case, and UserID then gives the stored spelling, not the typed one.
    ASSERT_EQ(user.LogOn(QStringLiteral("ADMIN"), AdminPassword, 2, QStringLiteral("extra")), 0)
        << user.GetLastError().toStdString();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(user.UserGUID(), "{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
    EXPECT_EQ(user.UserID(), "admin");
    EXPECT_EQ(user.UserName(), "系统管理员");
    EXPECT_EQ(user.UserRole(), 1);
    EXPECT_TRUE(user.IsBuildIn());
    EXPECT_FALSE(user.IsObsolete());
    EXPECT_EQ(user.EmpGUID(), "{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
    EXPECT_EQ(user.EmpID(), "0000");
    EXPECT_EQ(user.EmpInitials(), "ADMIN");
    EXPECT_EQ(user.EmpType(), 1);
    EXPECT_EQ(user.JobTitle(), "系统管理员");
    EXPECT_EQ(user.EnterDate().date(), QDate::currentDate());
    EXPECT_EQ(user.ContactGUID(), "{C7E60BC1-4624-466E-B983-715ECA5C7EF8}");
    // The database is fresh for this test, so its first session row gets number 1. An earlier
    // log-on attempt in the same test would shift it.
    EXPECT_EQ(user.SessionID(), 1);
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(user.SessionGUID().size(), 38);
    EXPECT_EQ(user.SessionExtraInfo(), "extra");
    EXPECT_TRUE(user.LogonTime().isValid());
    QString name;
    EXPECT_TRUE(user.GetContactInfo(QStringLiteral("display_name"), name));
    EXPECT_EQ(name, "系统管理员");
    EXPECT_EQ(openSessions(), "1");
    // Read by the session's GUID, which shows both that the GUID held by the user object is the
    // stored one and that the station name reached the row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT station_name FROM s_logon_session WHERE _guid_ = $1"), {user.SessionGUID()}),
              "ws-1");

    ASSERT_TRUE(user.LogOff()) << user.GetLastError().toStdString();
    // The log-off empties the user's session and ends the row: the open count falls from 1 to 0.
    EXPECT_EQ(user.SessionGUID(), "");
    EXPECT_EQ(openSessions(), "0");
    EXPECT_EQ(updated.count(), 2);
}

TEST_P(PdsDbEndToEndTest, WrongPasswordAndUnknownLoginIdGetOneMessage)
{
    // The right letters in the wrong case: passwords are compared exactly, unlike login ids.
    EXPECT_EQ(user.LogOn(QStringLiteral("admin"), QStringLiteral("erster zugang 2024")), 2);
    EXPECT_EQ(user.GetLastError(), LogOnRefused);
    // Here the password is the right one and the id is unknown, yet code and text are the same as
    // above, so the answer does not tell which login ids exist.
    EXPECT_EQ(user.LogOn(QStringLiteral("nobody"), AdminPassword), 2);
    EXPECT_EQ(user.GetLastError(), LogOnRefused);
    EXPECT_EQ(user.SessionGUID(), "");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE result_code = 0")), "0");
    // Each refusal leaves its trace: the typed login id, the station, the time.
    auto rs = engine.GetDatabaseConnection()->execute(QStringLiteral(
        "SELECT user_id, result_code, station_guid, station_name, logon_time, logoff_time FROM s_logon_session ORDER BY id"));
    // The rows come ordered by id, so the list holds the attempts in the order they were made.
    // Each is joined to one text such as "admin|2|station GUID|ws-1", which lets a single
    // comparison cover four columns.
    QStringList attempts;
    for (; !rs->atEnd(); rs->moveNext()) {
        attempts.append(QStringList{rs->field(0).value().toString(), rs->field(1).value().toString(),
                                    rs->field(2).value().toString(), rs->field(3).value().toString()}
                            .join(u'|'));
        // A refusal is stored as already ended: log-on and log-off time are both filled, so the
        // row never looks like a session someone still holds.
        EXPECT_FALSE(rs->field(4).value().isNull());
        EXPECT_FALSE(rs->field(5).value().isNull());
    }
    EXPECT_EQ(attempts, (QStringList{QStringLiteral("admin|2|{5A7E0000-0000-0000-0000-000000000001}|ws-1"),
                                     QStringLiteral("nobody|2|{5A7E0000-0000-0000-0000-000000000001}|ws-1")}));
}

TEST_P(PdsDbEndToEndTest, UserLoggedOnElsewhereIsRefused)
{
    ASSERT_EQ(user.LogOn(QStringLiteral("admin"), AdminPassword), 0) << user.GetLastError().toStdString();
    // It shares the engine with the first user and differs in station GUID and name, so the
    // refusal must come from the session stored for the other station and not from a separate
    // connection.
    PdsUser elsewhere;
    elsewhere.SetDBAccessEngine(&engine);
    elsewhere.SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{5A7E0000-0000-0000-0000-000000000002}"),
                          QStringLiteral("ws-2"), temp.path());
    // The password is right, and the code is 3 instead of the 2 for wrong credentials, so a caller
    // can tell the two cases apart.
    EXPECT_EQ(elsewhere.LogOn(QStringLiteral("admin"), AdminPassword), 3) << elsewhere.GetLastError().toStdString();
    EXPECT_EQ(elsewhere.SessionGUID(), "");
    // The refused attempt neither ends nor doubles the first user's session.
    EXPECT_EQ(openSessions(), "1");
}

TEST_P(PdsDbEndToEndTest, MalformedResultCodeRefusesAndEndsTheSession)
{
    define(QStringLiteral(
        "<functiondef name='pco.logon'><paramdef>"
        "<param name='sessionguid' type='text'/><param name='uid' type='text'/><param name='stationguid' type='text'/>"
        "</paramdef><function name='public.executesql'><param name='sql'>"
        "INSERT INTO s_logon_session (_guid_, user_guid, user_id, result_code, status, station_guid, logon_time) "
        "SELECT '%sessionguid%', u._guid_, '%uid%', 0, 2, "
        "'%stationguid%', pelk_now() FROM s_user u WHERE lower(u.user_id) = lower('%uid%') "
        "RETURNING 'granted' AS result_code, _guid_ AS session_guid, '' AS result_str, user_guid"
        "</param></function></functiondef>"));
    EXPECT_EQ(user.LogOn(QStringLiteral("admin"), AdminPassword), -1);
    EXPECT_EQ(user.GetLastError(), "返回结果无效：pco.logon - result_code 缺失或不是数字。");
    EXPECT_EQ(user.SessionGUID(), "");
    // One row in all and none open: the session was closed, not deleted, so the trace of the
    // attempt stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session")), "1");
    EXPECT_EQ(openSessions(), "0");
}

TEST_P(PdsDbEndToEndTest, FailedReadAfterTheLogOnRollsTheSessionBack)
{
    // The log-on itself is left as it is and succeeds; only the read of the session's details,
    // which follows it, meets a missing table. That puts the failure after the point where the
    // session is already stored.
    define(QStringLiteral("<functiondef name='pco.getsessioninfobyguid'><paramdef><param name='guid' type='text'/>"
                          "</paramdef><function name='public.getdata'><param name='sql'>"
                          "SELECT * FROM no_such_table WHERE x = '%guid%'</param></function></functiondef>"));
    QSignalSpy updated(&user, &PdsUser::UserInfoUpdated);
    EXPECT_EQ(user.LogOn(QStringLiteral("admin"), AdminPassword), -1);
    EXPECT_NE(user.GetLastError(), "");
    EXPECT_EQ(user.SessionGUID(), "");
    // The user object must not stay half filled: session and user GUID are both empty after the
    // failure.
    EXPECT_EQ(user.UserGUID(), "");
    // The row keeps its code 0 and the open count is 0, so the session got a log-off time. Rolling
    // back here means logging off, not removing the row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE result_code = 0")), "1");
    EXPECT_EQ(openSessions(), "0");
}

TEST_P(PdsDbEndToEndTest, PasswordChangeStoresANewHashAfterTheDatabaseCheck)
{
    ASSERT_EQ(user.LogOn(QStringLiteral("admin"), AdminPassword), 0) << user.GetLastError().toStdString();
    // Takes the place of the real dialog: it enters the texts set below and keeps what the user
    // object answers in bAccord, bUsed and errMsg.
    ScriptedUserDialogs dialogs;
    user.SetDialogs(&dialogs);
    const QString before = scalar(QStringLiteral("SELECT password_hash FROM s_user WHERE user_id = 'admin'"));

    // A wrong old password is refused by the check against the stored hash.
    dialogs.oldPsw = QStringLiteral("guess");
    dialogs.newPsw = QStringLiteral("neu");
    dialogs.newUserID = QStringLiteral("admin");
    // ChangePsw returns true even though the old password is refused. The outcome has to be read
    // from the dialog's flags, not from the return value.
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_FALSE(dialogs.bAccord);
    EXPECT_EQ(scalar(QStringLiteral("SELECT password_hash FROM s_user WHERE user_id = 'admin'")), before);

    // The right one: the new password is stored as a hash that verifies, and the login id changes.
    dialogs.oldPsw = AdminPassword;
    // The blanks at both ends are part of the password. The hash must verify with them, so
    // trimming anywhere on the way would fail this test.
    dialogs.newPsw = QStringLiteral(" Neues Passwort ");
    dialogs.newUserID = QStringLiteral("chef");
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_TRUE(dialogs.bAccord);
    EXPECT_FALSE(dialogs.bUsed);
    EXPECT_EQ(dialogs.errMsg, "") << user.GetLastError().toStdString();
    // Looked up by GUID because the login id has just changed: a search for "admin" would now give
    // "<no row>", which also differs from the old hash and would let the next check pass for
    // nothing.
    const QString after = scalar(QStringLiteral("SELECT password_hash FROM s_user WHERE _guid_ = $1"), {user.UserGUID()});
    EXPECT_NE(after, before);
    EXPECT_TRUE(pelk::crypto::verifyPassword(after, QStringLiteral(" Neues Passwort ")));
    EXPECT_EQ(user.UserID(), "chef");
    EXPECT_EQ(scalar(QStringLiteral("SELECT user_id FROM s_user WHERE _guid_ = $1"), {user.UserGUID()}), "chef");

    ASSERT_TRUE(user.LogOff());
    // Old password with the new id first, then the new password: the change is judged by what the
    // database accepts, not by what the user object remembers.
    EXPECT_EQ(user.LogOn(QStringLiteral("chef"), AdminPassword), 2);
    EXPECT_EQ(user.LogOn(QStringLiteral("chef"), QStringLiteral(" Neues Passwort ")), 0) << user.GetLastError().toStdString();
}

TEST_P(PdsDbEndToEndTest, PasswordChangeFailsWhenTheStoredHashChangedInBetween)
{
    ASSERT_EQ(user.LogOn(QStringLiteral("admin"), AdminPassword), 0) << user.GetLastError().toStdString();
    // Both flags start opposite to the expected answer, so the check passes only if the call
    // really sets them.
    bool accord = false;
    bool used = true;
    // The two handlers of the dialog are called directly instead of through ChangePsw, because the
    // other workstation's write has to fall between the check and the update.
    user.m_wndChPsw_CheckOldPsw(AdminPassword, accord, QStringLiteral("chef"), used);
    ASSERT_TRUE(accord);
    ASSERT_FALSE(used);
    // Another workstation changes the password after the old one was verified here.
    const QString elsewhere = pelk::crypto::hashPassword(QStringLiteral("Anderswo gesetzt"));
    scalar(QStringLiteral("UPDATE s_user SET password_hash = $1 WHERE _guid_ = $2 RETURNING _guid_"),
           {elsewhere, user.UserGUID()});

    QString error;
    // The old password was verified against a hash that is no longer stored, so the update must
    // refuse although the check had succeeded a moment before.
    user.m_wndChPsw_UpdatePsw(QStringLiteral("Neues Passwort"), QStringLiteral("chef"), error);
    EXPECT_EQ(error, "原密码尚未验证。");
    EXPECT_EQ(user.GetLastError(), error);
    EXPECT_EQ(user.UserID(), "admin");
    // The other station's hash stays and so does the login id: new password and new id are stored
    // together or not at all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT password_hash FROM s_user WHERE _guid_ = $1"), {user.UserGUID()}), elsewhere);
    EXPECT_EQ(scalar(QStringLiteral("SELECT user_id FROM s_user WHERE _guid_ = $1"), {user.UserGUID()}), "admin");
}

TEST_P(PdsDbEndToEndTest, LoginIdOfAnotherUserIsRefused)
{
    engine.GetDatabaseConnection()->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, user_role, obsolete_flag, build_in_flag) "
                       "VALUES ('{D0000000-0000-0000-0000-000000000001}', 'li', '李四', 0, 0, 0)"),
        {}});
    ASSERT_EQ(user.LogOn(QStringLiteral("admin"), AdminPassword), 0) << user.GetLastError().toStdString();
    ScriptedUserDialogs dialogs;
    user.SetDialogs(&dialogs);
    dialogs.oldPsw = AdminPassword;
    dialogs.newPsw = QStringLiteral("neu");
    // Differs from the stored "li" in case alone and still counts as taken, in line with log-on,
    // where case does not matter either.
    dialogs.newUserID = QStringLiteral("LI");
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_TRUE(dialogs.bAccord);
    EXPECT_TRUE(dialogs.bUsed);
    EXPECT_EQ(user.UserID(), "admin");
    // The clash stops the whole change: the old password still verifies and the id is still
    // "admin".
    EXPECT_TRUE(pelk::crypto::verifyPassword(
        scalar(QStringLiteral("SELECT password_hash FROM s_user WHERE user_id = 'admin'")), AdminPassword));
    // Keeping one's own login id is no clash.
    dialogs.newUserID = QStringLiteral("Admin");
    // "Admin" matches the user's own row when case is ignored, and that row must not count as a
    // clash. The scripted old password still fits because the refused change stored nothing; bUsed
    // was true before and has to be set anew.
    EXPECT_TRUE(user.ChangePsw());
    EXPECT_FALSE(dialogs.bUsed);
}

TEST_P(PdsDbEndToEndTest, LookupListsAreCachedFromTheDatabase)
{
    PdsLookupDataMgr mgr;
    mgr.SetDBAccessEngine(&engine);
    mgr.SetLookupDataFolder(temp.path() + u'/');
    // The test has written no main.lkf yet; starting without an earlier cache counts as success.
    ASSERT_TRUE(mgr.LoadCachedData(temp.path() + QStringLiteral("/main.lkf")));
    // The value attribute names the table a list is drawn from. Without it the list's own name is
    // the table, as with s_s_emp_type.
    ASSERT_TRUE(mgr.AddLookupDataList(QStringLiteral("<list><item name='s_s_emp_type'/>"
                                                     "<item name='nl.emplist' value='d_emp'/></list>")))
        << mgr.GetLastError().toStdString();
    QDateTime time;
    EXPECT_TRUE(mgr.GetLookupDataRefreshInfo(QStringLiteral("nl.emplist"), time));
    // The zero time stands for no known time, so any other value shows that the table's update
    // time came along with the list.
    EXPECT_NE(time, pelk::conv::zeroDateTime());

    const PcuGeneralItemsPtr admin =
        mgr.QueryLookupDataRowData(QStringLiteral("nl.emplist"), QStringLiteral("emp_guid"),
                                   QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}"));
    ASSERT_NE(admin, nullptr) << mgr.GetLastError().toStdString();
    EXPECT_EQ(admin->GetItemValueByName(QStringLiteral("emp_initials")), "ADMIN");

    QString types;
    ASSERT_TRUE(mgr.GetLookupDataXml(QStringLiteral("s_s_emp_type"), types, QStringLiteral("_TYPE_"), false, true))
        << mgr.GetLastError().toStdString();
    EXPECT_TRUE(types.startsWith(QStringLiteral("<data"))) << types.toStdString();
}

// The engine with its calls written down by function name: each is one trip to the database.
class CountingAccess : public IPdsDataAccess
{
public:
    // Keeps a reference and owns nothing, so the engine must outlive this object.
    explicit CountingAccess(PdaeDbAccessEngine &engine)
        : m_engine(engine)
    {
    }

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override
    {
        // The function name is buried in the XML here, so it is parsed out for the record. A text
        // that cannot be parsed is still passed on, and the engine gives its own answer to it.
        PdaeFunctionCall call;
        names.append(call.Parse(sXmlParam) ? call.FunctionName() : QStringLiteral("<unreadable>"));
        return m_engine.RunFunction(sXmlParam, sXmlResult);
    }
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override
    {
        // A transaction counts as one entry, however many functions it holds.
        names.append(QStringLiteral("<transaction>"));
        return m_engine.RunTransaction(sXmlTrans, sXmlResult);
    }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        names.append(sFuncName);
        return m_engine.SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        names.append(sFuncName);
        return m_engine.SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        names.append(sFuncName);
        return m_engine.SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
    }
    // This and the three calls after it go straight through without a record; an expected list
    // must not contain them.
    bool IsFunctionDefined(const QString &sFunctionName) const override
    {
        return m_engine.IsFunctionDefined(sFunctionName);
    }
    bool IsConnectionOK() const override { return m_engine.IsConnectionOK(); }
    void DisConnect() override { m_engine.DisConnect(); }
    void RaiseLastError() const override { m_engine.RaiseLastError(); }

    // The calls since the last look.
    QStringList take() { return std::exchange(names, {}); }

    // Filled before each call is passed on, so a failing call is listed too. take() hands the list
    // over and leaves it empty, which limits each expectation to the calls since the one before.
    QStringList names;

private:
    PdaeDbAccessEngine &m_engine;
};

TEST_P(PdsDbEndToEndTest, LookupRefreshAsksOnceAndFetchesOnlyWhatChanged)
{
    // Six lists on three tables: nl.emplist, nl.lawerlist, nl.plalist and nl.nonplalist all draw
    // on d_emp, so one change there makes four of them stale.
    const QString lists = QStringLiteral("<list><item name='s_sys_config'/><item name='nl.emplist' value='d_emp'/>"
                                         "<item name='nl.lawerlist' value='d_emp'/><item name='nl.plalist' value='d_emp'/>"
                                         "<item name='nl.nonplalist' value='d_emp'/><item name='s_s_emp_type'/></list>");
    const QString question = QStringLiteral("pco.getalltableupdateinfo");
    // Only the lookup manager works through the counter. The test's own writes go to the engine
    // directly and leave no entry in the expected lists.
    CountingAccess counted(engine);
    PdsLookupDataMgr mgr;
    mgr.SetDBAccessEngine(&counted);
    mgr.SetLookupDataFolder(temp.path() + u'/');
    ASSERT_TRUE(mgr.LoadCachedData(temp.path() + QStringLiteral("/main.lkf")));
    ASSERT_TRUE(mgr.AddLookupDataList(lists)) << mgr.GetLastError().toStdString();
    // The first filling costs seven calls: one question for the update times, then one fetch for
    // each of the six lists in the order they were given.
    EXPECT_EQ(counted.take(), (QStringList{question, "s_sys_config", "nl.emplist", "nl.lawerlist", "nl.plalist",
                                           "nl.nonplalist", "s_s_emp_type"}));

    // Nothing changed: one call for all six lists, whichever operation asks.
    ASSERT_TRUE(mgr.RefreshAllLookupData()) << mgr.GetLastError().toStdString();
    EXPECT_EQ(counted.take(), QStringList{question});
    ASSERT_TRUE(mgr.AddLookupDataList(lists)) << mgr.GetLastError().toStdString();
    EXPECT_EQ(counted.take(), QStringList{question});

    // A new employee: the four lists on d_emp, nothing else.
    engine.GetDatabaseConnection()->execute(QStringLiteral("INSERT INTO d_emp (emp_name, emp_type) VALUES ('李四', 3)"));
    ASSERT_TRUE(mgr.RefreshLookupDataList(lists)) << mgr.GetLastError().toStdString();
    // Five calls: the question and the four lists on d_emp. s_sys_config and s_s_emp_type keep
    // their times and are not fetched.
    EXPECT_EQ(counted.take(), (QStringList{question, "nl.emplist", "nl.lawerlist", "nl.plalist", "nl.nonplalist"}));
    EXPECT_NE(mgr.QueryLookupDataRowData(QStringLiteral("nl.emplist"), QStringLiteral("emp_name"), QStringLiteral("李四")),
              nullptr)
        << mgr.GetLastError().toStdString();
    // The refresh must have kept the new time of d_emp; otherwise the four lists would be fetched
    // again here.
    ASSERT_TRUE(mgr.RefreshAllLookupData());
    EXPECT_EQ(counted.take(), QStringList{question});

    // A list whose file is gone is fetched alone.
    QString file;
    ASSERT_TRUE(mgr.GetLookupDataFile(QStringLiteral("s_s_emp_type"), file));
    // The table's time is unchanged, so only the missing file can cause the fetch expected below.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(mgr.RefreshAllLookupData()) << mgr.GetLastError().toStdString();
    EXPECT_EQ(counted.take(), (QStringList{question, "s_s_emp_type"}));

    // A source the server keeps no time for is fetched on every refresh.
    engine.GetDatabaseConnection()->execute(
        QStringLiteral("DELETE FROM s_table_update_info WHERE table_name = 's_sys_config'"));
    // Two rounds, because a single fetch could pass for a one-time change; the second shows that
    // the list does not settle into being up to date.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(mgr.RefreshAllLookupData()) << mgr.GetLastError().toStdString();
        EXPECT_EQ(counted.take(), (QStringList{question, "s_sys_config"}));
    }
}

TEST_P(PdsDbEndToEndTest, LogonDialogLogsOnThroughTheDatabase)
{
    MessageRecorder messages;
    PdsDialogs dialogs;
    user.SetDialogs(&dialogs);
    // LogOnUI does not return while its modal dialog is open, so the clicks are queued beforehand
    // and run from the dialog's own event loop. The wait checks the object name, so another modal
    // window is not taken for the log-on.
    QTimer::singleShot(0, [] {
        QDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->objectName() == u"frmLogon";
        });
        ASSERT_TRUE(shown);
        auto *pwd = dialog->findChild<QLineEdit *>(QStringLiteral("txtPWD"));
        pwd->setText(QStringLiteral("wrong"));
        // click() returns after its handler has run: the refusal is already recorded and the
        // dialog ready for the next password.
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        pwd->setText(AdminPassword);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // A dialog still open has refused the right password: end it so the test can report.
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_TRUE(user.LogOnUI(QStringLiteral("admin"))) << user.GetLastError().toStdString();
    EXPECT_EQ(user.UserID(), "admin");
    // One message for two clicks: the wrong password gives it, the right one gives none. The size
    // is asserted because the next line reads the first entry.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, LogOnRefused);
}

// The database cannot be reached at the log-on: the dialog offers to try again and Cancel keeps it
// open, however often; once the database is back, the same dialog logs on.
TEST_P(PdsDbEndToEndTest, LogonDuringAnOutageOffersToTryAgainAndKeepsTheDialog)
{
    // Answers each message with Cancel, the choice that leads back to the log-on window.
    MessageRecorder messages(pelk::MessageAnswer::Cancel);
    PdsDialogs dialogs;
    user.SetDialogs(&dialogs);
    // With -1 the engine stays disconnected through the six clicks below. Setting 0 later lets the
    // very next click connect again.
    engine.SetReConnectInterval(-1);
    engine.DisConnect();
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        QDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->objectName() == u"frmLogon";
        });
        ASSERT_TRUE(shown);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtPWD"))->setText(AdminPassword);
        // More refusals than the log-on allows failed attempts.
        for (int i = 0; i < 6; ++i)
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // Read before the connection is allowed back, since the following click closes the dialog
        // on success.
        stayedOpen = dialog->isVisible();
        engine.SetReConnectInterval(0);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_TRUE(user.LogOnUI(QStringLiteral("admin"))) << user.GetLastError().toStdString();
    engine.SetReConnectInterval(30);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(user.UserID(), "admin");
    // Seven clicks on OK but six messages: the last one reaches the database and logs on silently.
    ASSERT_EQ(messages.shown.size(), 6u) << messages.texts().join(u'|').toStdString();
    for (const pelk::MessageRequest &shown : messages.shown) {
        EXPECT_EQ(shown.text, pelk::lostConnectionText() + QStringLiteral("\r\n\r\n按“确定”重新登录，按“取消”回到登录窗口。"));
        EXPECT_EQ(shown.buttons, pelk::MessageButtons::OkCancel);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsDbEndToEndTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

// The settings dialog's connection test reaches the server with structured values.
TEST(PdsSysSettingsServerTest, ConnectionTestReachesTheTestServer)
{
    PELK_REQUIRE_TEST_SERVER();
    const QString server = qEnvironmentVariable("PELK_TEST_PG");
    ASSERT_FALSE(server.isEmpty()) << "PELK_TEST_PG is not set: run beside the test server (scripts/with-test-pg)";
    // These defaults hold for parts the variable leaves out. For example "host=localhost port=5433
    // user=tester" gives the data source "localhost,5433", the login "tester" and the database
    // "postgres".
    QString host = QStringLiteral("127.0.0.1");
    QString port;
    QString login;
    QString dbname = QStringLiteral("postgres");
    for (const QString &part : server.split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so a value that contains one stays whole:
        // "a=b=c" gives the key "a" and the value "b=c".
        const QString value = part.section(u'=', 1);
        if (key == u"host")
            host = value;
        else if (key == u"port")
            port = value;
        else if (key == u"user")
            login = value;
        else if (key == u"dbname")
            dbname = value;
    }
    // Host and port are joined by a comma; without a port the comma is left out too.
    const QString dataSource = port.isEmpty() ? host : host + u',' + port;
    EXPECT_TRUE(PdsSysSettings::TestConnection(dataSource, dbname, login, QStringLiteral("any"), false));
    // Differs from the successful call in the database name alone, so the test connection must
    // really open the named database and not just reach the server.
    EXPECT_FALSE(PdsSysSettings::TestConnection(dataSource, QStringLiteral("no_such_database"), login,
                                                QStringLiteral("any"), false));
    // Values cannot bring keys of their own: each stays one (wrong) value.
    EXPECT_FALSE(PdsSysSettings::TestConnection(QStringLiteral("127.0.0.1,1;Data Source=") + dataSource, dbname, login,
                                                QStringLiteral("any"), false));
    // The same trial through the database name: a second Initial Catalog taken as a key would lead
    // to the existing database and return true.
    EXPECT_FALSE(PdsSysSettings::TestConnection(dataSource, QStringLiteral("no_such;Initial Catalog=") + dbname, login,
                                                QStringLiteral("any"), false));
}

} // namespace
