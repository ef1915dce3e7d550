// SPDX-License-Identifier: GPL-3.0-or-later
// The case rights and "case.opencasebyguid" against a seeded firm database on both backends, through
// the real engine. The resource-right check comes with a later change of the firm's definitions; here
// a fixture definition answers it from a table the tests fill (host/tests/funclib/caserights.xml).
#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"
#include "TestHostWindow.h"

#include "HostMduPelk.h"
#include "clsCHLCaseHelper.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdaeDbAccessEngine.h"
#include "PdsCaseViewRight.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// Handed to seededFirm and seedFirmDatabase alike, as both have to describe the same firm.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
// The refusal shown to the user: he has no right to open the case and should turn to its lead
// lawyer. The tests compare it letter by letter, so a new wording in the command needs the same
// change here.
const QString kRefused = QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。");

class CaseRightsOnFirmDatabase : public HostOnTestDatabase
{
protected:
    CaseRightsOnFirmDatabase() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        {
            // The block ends this connection before the host is created; later inserts open a
            // connection of their own.
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
            // One row is one answer, found by user, resource, right and resource type. result_code
            // may be NULL to stand for an answer without a code, and boom decides whether the call
            // fails.
            conn.execute(QStringLiteral(
                "CREATE TABLE t_case_right_fixture (user_guid VARCHAR(40) NOT NULL, res_guid VARCHAR(40) NOT NULL, "
                "uid VARCHAR(60) NOT NULL, res_type INTEGER NOT NULL, result_code VARCHAR(10), "
                "result_str VARCHAR(100), boom BIGINT NOT NULL)"));
            // Seeding creates the admin, so his key is read back here; the log-on and each
            // inserted answer need it.
            auto rs = conn.execute(QStringLiteral("SELECT _guid_ FROM s_user WHERE user_id = 'admin'"));
            ASSERT_FALSE(rs->atEnd());
            admin = rs->field(0).value().toString();
        }
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        // Both folders are set to the test's own before the built-in libraries start.
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        QString report;
        ASSERT_TRUE(host->GetPDAEngine()->LoadFunctionDefs(
            QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/caserights.xml"), report))
            << report.toStdString();
        // The open's one call for all its rights follows the firm's rules, not the table: without it the
        // open asks right by right, through the definition above.
        ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("case.getcaseopenrights")));
        QObject *object = nullptr;
        // The window library's lookup lists are downloaded at initialisation: into the test's folder.
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        qobject_cast<PdsLookupDataMgr *>(object)->SetLookupDataFolder(dir.path() + u'/');
        host->QueryObject(HOID_USER, object);
        // The user has to be logged on before the libraries start and before any command runs,
        // since the right check asks for his key.
        ASSERT_TRUE(qobject_cast<PdsUser *>(object)->Parse(HostFixture::LogOnData(admin, QStringLiteral("admin"))));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path()));
        // Takes the place of the real case window: the command creates a recording window under
        // this class name, so tests can read the order of the calls made on it.
        windows = std::make_unique<TestWindowClasses>(QStringList{QStringLiteral("frmCHLCaseItem")});
    }

    // The window classes go first, while the host is still there; the base class then takes down
    // the rest.
    void TearDown() override
    {
        windows.reset();
        HostOnTestDatabase::TearDown();
    }

    // The answer of the right check for the admin on the case: code (null: none), reason; a failing
    // row makes the call fail.
    void Answer(const QString &sRight, const QString &sCode, bool bFails = false, const QString &sCase = kCase,
                qint32 nResType = 1, const QString &sReason = {})
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        // Resource type 1 is what the open command asks for a case, so another number makes a row
        // that must not count. A null sCode is stored as NULL and not as empty text. The failing
        // value is the smallest 64-bit integer, written as a subtraction because its digits
        // without the sign are already beyond the 64-bit range.
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO t_case_right_fixture (user_guid, res_guid, uid, res_type, result_code, "
                           "result_str, boom) VALUES ($1, $2, $3, $4, $5, $6, ") +
                (bFails ? QStringLiteral("-9223372036854775807 - 1") : QStringLiteral("0")) + u')',
            {admin, sCase, sRight, nResType, sCode.isNull() ? QVariant() : QVariant(sCode), sReason}});
    }

    // Every view right of the case answered with the code.
    void AnswerAll(const QString &sCode, const QString &sCase = kCase, bool bFails = false)
    {
        // The rights are taken from the class that defines them, so a right added there is
        // answered here too.
        for (const QString &right : PdsCaseViewRight::ViewRights())
            Answer(right, sCode, bFails, sCase);
    }

    // Gives the command's error text, or an empty string if the case was opened. The window is
    // asked to be editable unless the caller passes other options.
    QString OpenCase(const QString &sCase, const QStringList &cMore = {QStringLiteral("readonly=0")})
    {
        QStringList options{QStringLiteral("guid=") + sCase};
        options += cMore;
        if (host->RunCmd(HostFixture::Cmd(QStringLiteral("case.opencasebyguid"), options)))
            return {};
        return host->GetLastError();
    }

    // The recent cases are kept as numbered options, case1 and name1 for the first entry, next to
    // a count.
    QString RecentCase(const QString &sName)
    {
        return option.GetOption(sName, QStringLiteral("user_log"), QStringLiteral("case"));
    }

    MessageRecorder messages;
    // Held by pointer so that a test can take the window class away midway, as the last one does.
    std::unique_ptr<TestWindowClasses> windows;
    QString admin;
};

} // namespace

// Three outcomes are kept apart: 0 grants, 1 refuses, and -1 means that the answer could not be
// used.
TEST_P(CaseRightsOnFirmDatabase, ShareItemGrantsOnlyOnAPresentNumericZero)
{
    struct Row
    {
        const char *name;
        QString right;
        qint32 code;
        QString reason;
        bool error;
    };
    Answer(QStringLiteral("r.granted"), QStringLiteral("0"));
    Answer(QStringLiteral("r.refused"), QStringLiteral("1"), false, kCase, 1, QStringLiteral("只有主办律师可以查看。"));
    Answer(QStringLiteral("r.text"), QStringLiteral("x"));
    Answer(QStringLiteral("r.null"), QString());
    Answer(QStringLiteral("r.failed"), QStringLiteral("0"), true);
    // Stored for resource type 2. The helper asks for type 1, finds no such row and gets 1, the
    // same as for a right that was never entered.
    Answer(QStringLiteral("r.contact"), QStringLiteral("0"), false, kCase, 2);
    const Row rows[] = {
        {"granted", QStringLiteral("r.granted"), 0, {}, false},
        {"refused with its reason", QStringLiteral("r.refused"), 1, QStringLiteral("只有主办律师可以查看。"), false},
        {"no row", QStringLiteral("r.none"), 1, {}, false},
        {"a grant on another kind of resource", QStringLiteral("r.contact"), 1, {}, false},
        {"a code that is no number", QStringLiteral("r.text"), -1, {}, false},
        {"no code", QStringLiteral("r.null"), -1, {}, false},
        {"a failed call", QStringLiteral("r.failed"), -1, {}, true},
    };
    clsCHLCaseHelper helper;
    helper.SetHostObj(host.get());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString reason = QStringLiteral("left over");
        EXPECT_EQ(helper.GetCaseShareItem(kCase, row.right, reason), row.code);
        EXPECT_EQ(reason, row.reason);
        // The failed call alone records an error. A code that is missing or no number also gives
        // -1, but leaves the error empty.
        EXPECT_EQ(helper.GetLastError().isEmpty(), !row.error) << helper.GetLastError().toStdString();
    }
}

// One granted view right is enough to open the case, wherever it stands in the list of rights.
TEST_P(CaseRightsOnFirmDatabase, CaseOpensOnAnyViewRightAndJoinsTheRecentCases)
{
    // Only the last of the six rights is held.
    for (const QString &right : PdsCaseViewRight::ViewRights())
        Answer(right, right == u"case.ref.view" ? QStringLiteral("0") : QStringLiteral("1"));
    ASSERT_EQ(OpenCase(kCase), QString());
    ASSERT_EQ(windows->made.size(), 1u);
    TestHostWindow *window = windows->made[0];
    // Read-only before the case loads.
    EXPECT_EQ(window->calls, (QStringList{QStringLiteral("SetHostObj"), QStringLiteral("Load"),
                                          QStringLiteral("SetReadOnlyMode 0"), QStringLiteral("SetCaseGUID ") + kCase,
                                          QStringLiteral("SetProcessObject")}));
    // The name the window loaded.
    EXPECT_EQ(RecentCase(QStringLiteral("case1")), kCase);
    // The command was given no name, so the entry must have taken it from the window after
    // loading.
    EXPECT_EQ(RecentCase(QStringLiteral("name1")), TestWindowScript().caseName);

    // The same case in other letters finds the open window: no rights asked, nothing reopened.
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(QStringLiteral("DELETE FROM t_case_right_fixture"));
    }
    // With the table empty a new check would refuse, so success proves that the open window was
    // found first. The key must be compared without regard to case, as {CA5E...} arrives here as
    // {ca5e...}. The window is refreshed once instead of being made again.
    ASSERT_EQ(OpenCase(kCase.toLower()), QString());
    EXPECT_EQ(windows->made.size(), 1u);
    EXPECT_EQ(window->refreshCount, 1);
}

// A failing check counts as a right not held, and the remaining rights are still asked: the first
// case opens through case.con.view. In the second case the stored code is 0 throughout but each
// call fails, so nothing is granted.
TEST_P(CaseRightsOnFirmDatabase, AFailedCallRefusesOnlyItsRight)
{
    const QString second = QStringLiteral("{CA5E0000-0000-0000-0000-000000000002}");
    Answer(QStringLiteral("case.general.view"), QStringLiteral("0"), true);
    Answer(QStringLiteral("case.con.view"), QStringLiteral("0"));
    EXPECT_EQ(OpenCase(kCase), QString());
    AnswerAll(QStringLiteral("0"), second, true);
    EXPECT_EQ(OpenCase(second), kRefused);
    EXPECT_EQ(windows->made.size(), 1u);
}

TEST_P(CaseRightsOnFirmDatabase, DuringAnOutageTheCaseIsRefusedAsTheDatabaseGoneNotAsARightMissing)
{
    // All rights are granted in the table, so the refusal that follows can come from the lost
    // connection alone.
    AnswerAll(QStringLiteral("0"));
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    engine->SetReConnectInterval(-1);
    engine->DisConnect();
    const QString error = OpenCase(kCase);
    EXPECT_TRUE(error.contains(QStringLiteral("与数据库的连接已断开，正在重新连接；请稍后再试。"))) << error.toStdString();
    // The user must learn that the database is gone and that he should try again, not that he
    // should ask the lead lawyer for access.
    EXPECT_NE(error, kRefused);
    EXPECT_TRUE(windows->made.empty());
}

TEST_P(CaseRightsOnFirmDatabase, WithoutAGrantNoWindowIsMade)
{
    const QString other = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000FF}");
    AnswerAll(QStringLiteral("1"));
    // Granted on another case, and to the right key on another resource type: neither counts.
    AnswerAll(QStringLiteral("0"), other);
    Answer(QStringLiteral("case.general.view"), QStringLiteral("0"), false, kCase, 2);
    EXPECT_EQ(OpenCase(kCase), kRefused);
    EXPECT_TRUE(windows->made.empty());
    // Until the firm's own definition comes, the installed definitions cannot answer: refused.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("pco.AccValidateRes")));
    // This case has its grants in the table, so it is the missing definition that refuses it: a
    // check that cannot run must not open the case.
    EXPECT_EQ(OpenCase(other), kRefused);
    EXPECT_TRUE(windows->made.empty());
    // None of the refused attempts may enter the list of recent cases; not even its count has been
    // written.
    EXPECT_EQ(RecentCase(QStringLiteral("count")), QString());
}

// Editing needs a clear 0 or false. A missing option or an unknown value such as x falls back to
// read-only, the more careful choice.
TEST_P(CaseRightsOnFirmDatabase, ReadOnlyUnlessTheOptionSaysEditable)
{
    struct Row
    {
        const char *name;
        QStringList options;
        bool readOnly;
    };
    const Row rows[] = {
        {"1", {QStringLiteral("readonly=1")}, true},        {"0", {QStringLiteral("readonly=0")}, false},
        {"True", {QStringLiteral("readonly=True")}, true},  {"false", {QStringLiteral("readonly=false")}, false},
        {"missing", {}, true},                               {"x", {QStringLiteral("readonly=x")}, true},
    };
    qint32 n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new key for each row, ending in 101, 102 and so on. With one key the second row would
        // find the window of the first still open, and no new calls would be recorded.
        const QString caseGUID = QStringLiteral("{CA5E0000-0000-0000-0000-00000000010%1}").arg(++n);
        Answer(QStringLiteral("case.general.view"), QStringLiteral("0"), false, caseGUID);
        ASSERT_EQ(OpenCase(caseGUID, row.options), QString());
        const QStringList &calls = windows->made.back()->calls;
        const qsizetype mode = calls.indexOf(QStringLiteral("SetReadOnlyMode ") + (row.readOnly ? u'1' : u'0'));
        ASSERT_GE(mode, 0) << calls.join(u',').toStdString();
        // The mode has to be set before the case is loaded, otherwise the window would load it in
        // the wrong mode.
        EXPECT_LT(mode, calls.indexOf(QStringLiteral("SetCaseGUID ") + caseGUID));
    }
}

TEST_P(CaseRightsOnFirmDatabase, ACaseWindowThatCannotLoadTheCaseIsUnloaded)
{
    AnswerAll(QStringLiteral("0"));
    // Makes the window refuse the case key, that is, after the rights were granted and the window
    // was already created.
    windows->script.failCaseGUID = true;
    EXPECT_EQ(OpenCase(kCase), QStringLiteral("读取卷宗数据出错。"));
    ASSERT_EQ(windows->made.size(), 1u);
    // The entry still counts as made but has gone null: the window object itself is destroyed. No
    // process stays registered and the case does not join the recent ones.
    EXPECT_TRUE(windows->made[0].isNull());
    EXPECT_EQ(host->GetCHLMgr()->ProcessCount(), 0);
    EXPECT_EQ(RecentCase(QStringLiteral("case1")), QString());

    // Without the case window in the program the command says so, after the checks.
    windows.reset();
    // The rights are still granted, so the command gets past its checks and fails at creating the
    // window. The error repeats the command text in full, for which it is kept in a variable.
    const QString cmd = HostFixture::Cmd(QStringLiteral("case.opencasebyguid"), {QStringLiteral("guid=") + kCase});
    EXPECT_FALSE(host->RunCmd(cmd));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("系统不支持该命令：") + cmd);
}

// Both backends run the same tests, so the fixture's SQL has to stay within what both accept.
INSTANTIATE_TEST_SUITE_P(Backends, CaseRightsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
