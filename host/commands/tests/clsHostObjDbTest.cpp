// SPDX-License-Identifier: GPL-3.0-or-later
// The host object against a seeded firm database on both backends, through the real engine, the
// database service and the firm's function definitions: the right check of "pco.AccValidateFun" and
// the server time.
#include "HostDbTestSupport.h"
#include "HostTestSupport.h"

#include "HostCommandRunner.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PcuGeneralItems.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "FirmDbScriptSet.h"
#include "PelkConvert.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using pelk::db::test::Backend;
using pelk::db::test::DatabaseTest;

namespace {

// The host's engine, every call it is asked counted by function name.
class CountingDataAccess : public IPdsDataAccess
{
public:
    // Wraps an engine that it does not own. It must be taken out of the host again before it goes
    // out of scope.
    explicit CountingDataAccess(IPdsDataAccess *engine) : m_engine(engine) {}

    // The function name is inside the XML here, so the call is noted under a fixed word. It still
    // makes a list of expected names fail if a command takes this way.
    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override
    {
        calls << QStringLiteral("(call)");
        return m_engine->RunFunction(sXmlParam, sXmlResult);
    }
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override
    {
        calls << QStringLiteral("(transaction)");
        return m_engine->RunTransaction(sXmlTrans, sXmlResult);
    }
    // Noted before it is passed on, so a call that fails in the database is counted as well.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        calls << sFuncName;
        return m_engine->SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                              const QString &sDataXml) override
    {
        calls << sFuncName;
        return m_engine->SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        calls << sFuncName;
        return m_engine->SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
    }
    // Passed on without a note, as are the connection calls below, so the list holds nothing but
    // requests for data or changes to it.
    bool IsFunctionDefined(const QString &sFunctionName) const override
    {
        return m_engine->IsFunctionDefined(sFunctionName);
    }
    bool IsConnectionOK() const override { return m_engine->IsConnectionOK(); }
    void DisConnect() override { m_engine->DisConnect(); }
    void RaiseLastError() const override { m_engine->RaiseLastError(); }

    // In the order of the calls. Tests empty it before a command and compare the whole list after
    // it, so an extra call or another order fails too.
    QStringList calls;

private:
    IPdsDataAccess *m_engine;
};

// Used both for building the seeded database and for seeding it, and again for the log-on in the
// last test, so the three have to agree.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");

class HostOnFirmDatabase : public DatabaseTest
{
protected:
    HostOnFirmDatabase() : DatabaseTest(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        {
            // The block ends this connection before the host opens its own.
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            // Seeding goes before the insert below, which needs the function table.
            pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
            // The test library's command has its right, as every engine's command does.
            conn.execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES "
                                        "('测试命令', '9901', NULL), ('新建测试项', '99010001', 'test.new')"));
        }
        host = std::make_unique<clsHostObj>();
        host->SetHostOptionObject(&option);
        // Makes the objects that the following lines fetch from the host, such as the user.
        ASSERT_TRUE(host->prvInitializeGloballyUsedObjects()) << host->GetLastError().toStdString();
        // A fatal failure inside a helper leaves just that helper. The wrapper makes it end this
        // set-up too, so that nothing goes on without a connection.
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        QObject *object = nullptr;
        host->QueryObject(HOID_USER, object);
        user = qobject_cast<PdsUser *>(object);
        user->SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{5A7E0000-0000-0000-0000-000000000001}"),
                          QStringLiteral("ws-1"));
        ASSERT_TRUE(host->GetCHLMgr()->Parse(QStringLiteral("<libs>") +
                                             HostFixture::LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                                                                 {QStringLiteral("commands=test.new")}) +
                                             QStringLiteral("</libs>")));
        ASSERT_TRUE(host->GetCHLMgr()->InitializeLibs());
    }

    void TearDown() override
    {
        // The host goes first, while the database its engine is connected to still exists.
        host.reset();
        DatabaseTest::TearDown();
    }

    // Declared before the host, which is given its address, so it is destroyed after it.
    PcuOption option;
    std::unique_ptr<clsHostObj> host;
    // Belongs to the host and is valid only until the host is reset.
    PdsUser *user = nullptr;
};

// Gives an empty string when there is no such user.
QString adminGuidOf(pelk::db::Connection &conn)
{
    auto rs = conn.execute(QStringLiteral("SELECT _guid_ FROM s_user WHERE user_id = 'admin'"));
    return rs->atEnd() ? QString() : rs->field(0).value().toString();
}

} // namespace

TEST_P(HostOnFirmDatabase, RightCheckOfTheLoggedOnUser)
{
    // The seeded administrator, as the log-on reads the user from the database.
    QString adminGUID;
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        auto rs = conn.execute(QStringLiteral("SELECT _guid_ FROM s_user WHERE user_id = 'admin'"));
        ASSERT_FALSE(rs->atEnd());
        adminGUID = rs->field(0).value().toString();
    }
    // The log-on data is handed over directly, so no password is checked here. The rights still
    // come from the database when the command runs.
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(adminGUID, QStringLiteral("admin"))));
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("test.new")))) << host->GetLastError().toStdString();

    // A user who has been disabled meanwhile is refused with the database's reason, once the rights
    // held since the log-on are checked against their change times again.
    host->Commands().SetRightsRecheckInterval(0);
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        // Has no condition and so disables every user, among them the one logged on.
        conn.execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1"));
    }
    // The host still has the user logged on, and with an interval of 0 this command checks again
    // and finds him disabled. The message is another one than that for a missing right.
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("test.new"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("当前用户无效或已被停用。"));
}

TEST_P(HostOnFirmDatabase, RightsReadAtLogOnAskNothingPerCommandAndFollowTheirChangeTime)
{
    // A user of the plain role given the test command's right of his own.
    const QString clerk = QStringLiteral("{0000000A-0000-0000-0000-000000000031}");
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid) "
                       "SELECT $1, 'clerk', 'clerk', role_guid FROM s_user WHERE user_id = 'admin'"),
        {clerk}});
    // The role copied from the administrator is taken away again, so that the row inserted next is
    // the clerk's one source of the right. Deleting that row later then really withdraws it.
    conn.execute(QStringLiteral("UPDATE s_user SET role_guid = NULL WHERE user_id = 'clerk'"));
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user_func_xref (user_guid, func_guid) "
                       "SELECT $1, _guid_ FROM s_sys_func WHERE func_uid = 'test.new'"),
        {clerk}});
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    ASSERT_NE(engine, nullptr);
    CountingDataAccess counting(engine);
    // Put in after the set-up, whose calls are therefore not in the list.
    host->SetDataAccess(&counting);
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(clerk, QStringLiteral("clerk"))));

    // One command and what goes before it. The steps share the database and the rights held by the
    // host, so each builds on the one before and their order cannot be changed.
    struct Step
    {
        const char *name;
        const char *change;     // what the administrator changes before the command; null: nothing
        // 0 has the next command compare the change time at once; the normal interval lets the
        // rights held so far stand.
        qint64 recheckMs;       // how long held rights stand
        bool granted;
        QStringList calls;      // what the command asked of the database
    };
    // The two patterns a check can take: asking for the change time alone when it has not moved,
    // or asking for it and then reading the rights when it has.
    const QStringList check{QStringLiteral("pco.getfuncrightstamp")};
    const QStringList read{QStringLiteral("pco.getfuncrightstamp"), QStringLiteral("pco.getuserfuncrights")};
    // The withdrawn right shows the delay: the command is still granted with no call while the
    // interval runs. With interval 0 the moved change time leads to a new read and a refusal. The
    // step after that asks for the change time alone, so a refusal is held just as a grant is.
    const Step steps[] = {
        {"the first command reads the rights", nullptr, HostCommandRunner::kRightsRecheckMilliseconds, true, read},
        {"later commands ask nothing", nullptr, HostCommandRunner::kRightsRecheckMilliseconds, true, {}},
        {"again", nullptr, HostCommandRunner::kRightsRecheckMilliseconds, true, {}},
        {"the right withdrawn, the rights not checked yet",
         "DELETE FROM s_user_func_xref WHERE user_guid = '{0000000A-0000-0000-0000-000000000031}'",
         HostCommandRunner::kRightsRecheckMilliseconds, true, {}},
        {"checked: the change time moved, the rights are read again", nullptr, 0, false, read},
        {"checked again: nothing moved", nullptr, 0, false, check},
        {"the right given back", "INSERT INTO s_user_func_xref (user_guid, func_guid) SELECT "
                                 "'{0000000A-0000-0000-0000-000000000031}', _guid_ FROM s_sys_func WHERE func_uid = 'test.new'",
         0, true, read},
        {"a change elsewhere leaves them standing", "UPDATE d_emp SET emp_name = emp_name", 0, true, check},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.change)
            conn.execute(QString::fromLatin1(step.change));
        host->Commands().SetRightsRecheckInterval(step.recheckMs);
        // Emptied after the change and right before the command, so the list holds what this one
        // command asked.
        counting.calls.clear();
        EXPECT_EQ(host->RunCmd(HostFixture::Cmd(QStringLiteral("test.new"))), step.granted)
            << host->GetLastError().toStdString();
        if (!step.granted) {
            EXPECT_EQ(host->GetLastError(), QStringLiteral("您没有使用该功能的权限。"));
        }
        EXPECT_EQ(counting.calls, step.calls);
    }
    // Another log-on reads its own rights.
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(adminGuidOf(conn), QStringLiteral("admin"))));
    // The normal interval is back, so the full read below is due to the new user and not to an
    // interval that ran out.
    host->Commands().SetRightsRecheckInterval(HostCommandRunner::kRightsRecheckMilliseconds);
    counting.calls.clear();
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("test.new")))) << host->GetLastError().toStdString();
    EXPECT_EQ(counting.calls, read);
    // The counting object is a local of this test and the host outlives it, so the engine has to
    // be put back before the end.
    host->SetDataAccess(engine);
}

// The monitor's change status carries the rights' change times: while it polls, a command asks no
// statement for its right, and a change another user makes is seen at the first status after it.
TEST_P(HostOnFirmDatabase, RightsFollowTheChangeTimesOfTheMonitorsStatus)
{
    // A user of the plain role (which holds no right to the test command) given it as his own.
    const QString clerk = QStringLiteral("{0000000A-0000-0000-0000-000000000032}");
    // The status is read and shared per employee, so the clerk needs an employee GUID in his
    // log-on data that matches the one the poll uses.
    const QString clerkEmp = QStringLiteral("{0000000A-0000-0000-0000-0000000000E2}");
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid) "
                       "VALUES ($1, 'clerk', 'clerk', '{73206130-480E-4E13-8761-0FF98547B382}')"),
        {clerk}});
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user_func_xref (user_guid, func_guid) "
                       "SELECT $1, _guid_ FROM s_sys_func WHERE func_uid = 'test.new'"),
        {clerk}});
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    ASSERT_NE(engine, nullptr);
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    ASSERT_NE(lookup, nullptr);
    CountingDataAccess counting(engine);
    host->SetDataAccess(&counting);
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(clerk, QStringLiteral("clerk"), clerkEmp)));
    // With the normal interval in force, changes seen within the test come from the shared status
    // and not from a recheck of the command's own.
    host->Commands().SetRightsRecheckInterval(HostCommandRunner::kRightsRecheckMilliseconds);
    // What the monitor's poll does: the employee's status read and shared.
    const auto poll = [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), clerkEmp);
        QString row;
        ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("pm.getdatachangestatus"), &params, row, true))
            << engine->GetLastError().toStdString();
        // Without this the row would stay in the lambda and the next command would not learn of a
        // moved change time.
        lookup->ShareChangeStatus(clerkEmp, row);
    };

    // As in the test before, the steps build on each other. Here the poll takes the place of the
    // interval.
    struct Step
    {
        const char *name;
        const char *change; // what another user changes before the round; null: nothing
        // False leaves the last shared status in place, which must not cost the command a call.
        bool polled;        // whether the monitor polled in the round
        bool granted;
        QStringList calls;  // what the command asked of the database
    };
    // The change time is missing from this list, unlike in the test before: the status has brought
    // it already, so the rights are all that is read.
    const QStringList read{QStringLiteral("pco.getuserfuncrights")};
    // The right comes and goes by three ways: the user's own row, a row of his role, and the role
    // itself. Each has to move the change time, or the host would go on with the rights it holds.
    // The update of d_emp changes no right and causes no read.
    const Step steps[] = {
        {"a status before the first command: only the rights are read", nullptr, true, true, read},
        {"an unchanged status asks nothing", nullptr, true, true, {}},
        {"a round without a poll asks nothing either", nullptr, false, true, {}},
        {"his own right withdrawn: the next status shows it",
         "DELETE FROM s_user_func_xref WHERE user_guid = '{0000000A-0000-0000-0000-000000000032}'", true, false,
         read},
        {"unchanged again", nullptr, true, false, {}},
        {"the right given to his role", "INSERT INTO s_role_func_ref (role_guid, func_guid) SELECT "
                                        "'{73206130-480E-4E13-8761-0FF98547B382}', _guid_ FROM s_sys_func "
                                        "WHERE func_uid = 'test.new'",
         true, true, read},
        {"a change elsewhere leaves them standing", "UPDATE d_emp SET emp_name = emp_name", true, true, {}},
        {"his role taken away", "UPDATE s_user SET role_guid = NULL WHERE user_id = 'clerk'", true, false, read},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.change)
            conn.execute(QString::fromLatin1(step.change));
        // The order within a round is change, poll, command. A poll before the change would carry
        // the old times, and the command would be answered from the rights held.
        if (step.polled) {
            ASSERT_NO_FATAL_FAILURE(poll());
        }
        counting.calls.clear();
        EXPECT_EQ(host->RunCmd(HostFixture::Cmd(QStringLiteral("test.new"))), step.granted)
            << host->GetLastError().toStdString();
        EXPECT_EQ(counting.calls, step.calls);
    }
    // Puts the engine back before the local counting object is destroyed.
    host->SetDataAccess(engine);
}

TEST_P(HostOnFirmDatabase, ServerTimeComesFromTheDatabase)
{
    QDateTime time;
    EXPECT_TRUE(host->CheckDatabaseConnection(time));
    // The zero date stands for no time, so this shows that the call filled the variable.
    EXPECT_NE(time, pelk::conv::zeroDateTime());
    const QDateTime served = host->GetServerTime();
    // Both times come from the server and are compared with each other, not with the local clock,
    // which may differ. The 60 seconds leave room for a slow run.
    EXPECT_GE(served, time);
    EXPECT_LT(served, time.addSecs(60));
}

TEST_P(HostOnFirmDatabase, LogOnAcceptsOnlyUsersWithBracedGuids)
{
    struct Row
    {
        const char *name;
        QString guid;
        bool accepted;
    };
    // Braces alone are not enough, as "{..}" shows, and a proper GUID without them is refused too.
    // Letter case does not matter.
    const Row rows[] = {
        {"climbs out", QStringLiteral("../../../x"), false},
        {"dots in braces", QStringLiteral("{..}"), false},
        {"no braces", QStringLiteral("6F1D2C3B-4A59-4867-8A9B-ACBDCEDF0102"), false},
        {"lower case", QStringLiteral("{6f1d2c3b-4a59-4867-8a9b-acbdcedf0102}"), true},
    };
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    qint32 n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Numbers the rows so that they do not collide: the first gets guidtest1 and an employee
        // GUID ending in 0101, the second guidtest2 and 0102.
        const QString uid = QStringLiteral("guidtest%1").arg(++n);
        // The administrator's password and role under another login id and GUID, for an employee of its
        // own (one employee has one user).
        const QString empGuid = QStringLiteral("{6F1D2C3B-4A59-4867-8A9B-ACBDCEDF01%1}").arg(n, 2, 10, QLatin1Char('0'));
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type) "
                           "SELECT $1, contact_guid, $2, $2, emp_type FROM d_emp "
                           "WHERE _guid_ = (SELECT emp_guid FROM s_user WHERE user_id = 'admin')"),
            {empGuid, uid}});
        // The password hash is copied along with the role, so the administrator's password fits
        // every one of these users.
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, password_hash, emp_guid, role_guid, user_role) "
                           "SELECT $1, $2, $2, password_hash, $3, role_guid, user_role FROM s_user WHERE user_id = 'admin'"),
            {row.guid, uid, empGuid}});
        // The password is right in every row, so a refusal can come only from the GUID.
        const qint32 code = user->LogOn(uid, kAdminPassword);
        if (row.accepted) {
            EXPECT_EQ(code, 0) << user->GetLastError().toStdString();
            // The database keeps every user GUID upper case, however it was written.
            EXPECT_EQ(user->UserGUID(), row.guid.toUpper());
            // Ends the session of an accepted user, which the count below would otherwise find
            // open.
            EXPECT_TRUE(user->LogOff()) << user->GetLastError().toStdString();
        } else {
            EXPECT_EQ(code, -1);
            EXPECT_EQ(user->GetLastError(),
                      QStringLiteral("返回结果无效：pco.logon - 用户 GUID 不是带花括号的 GUID。"));
            // A refused log-on leaves no user behind in the object, so the next row starts without
            // one.
            EXPECT_EQ(user->UserGUID(), QString());
        }
        // No session of the user stays open.
        auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE user_guid = $1 AND result_code = 0 "
                           "AND logoff_time IS NULL"),
            {row.guid}});
        // A count gives one row even when nothing matches; the check guards the read after it.
        ASSERT_FALSE(rs->atEnd());
        EXPECT_EQ(rs->field(0).value().toInt(), 0);
    }
}

// Runs each test of the fixture once per backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, HostOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
