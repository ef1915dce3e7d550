// SPDX-License-Identifier: GPL-3.0-or-later
// The second case engine as the host starts it from an installation: listed in the main
// configuration, created by class name through the library manager, its lookup lists loaded from a
// seeded firm database on both backends, its configuration file required, and its commands run only
// for users whose role holds their seeded rights.
#include "CaseLib2.h"

#include "HostDbTestSupport.h"
#include "HostInstallationTest.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Takes the host through its two start-up steps for libraries, loading those listed in the
// installation and then initialising them, and checks what the case and tools libraries offer
// afterwards. Loading works without a usable configuration file; it is the initialising that reads
// it and fails. The tests on rights add users and roles to the seeded database, log them on by
// giving the host's user object new log-on data, and run commands through the host, so that its
// right check comes before the library. Expected lists and command names are partly read from a
// separate CaseLib2 object that is not started.
const QString kCaseLib2 = QStringLiteral("PelkCmdEngine5.CaseLib2");

class Case2EngineStartup : public HostInstallationTest
{
protected:
    // The folder comes with its closing slash, so the file name is simply appended.
    QString ConfigFile() const { return phost::mduPELK::GetConfigFolder() + QStringLiteral("caselib2.cfg"); }

    // Asks a library object of its own for the lists it wants, so the loop in the start-up test
    // follows the library and needs no second list of names.
    QStringList LookupIds()
    {
        CaseLib2 lib;
        QString list;
        lib.GetLookupDataList(list);
        pelk::xml::Document doc;
        EXPECT_TRUE(doc.loadXml(list));
        QStringList ids;
        for (const pelk::xml::Node &item : doc.selectNodes(QStringLiteral("/list/item")))
            ids.append(item.attribute(QStringLiteral("name")));
        return ids;
    }

    // Opens a connection for this one statement and gives it up on return, so no connection of the
    // test stays open beside the host's. Values are bound to $1, $2 and so on in the order of the
    // list.
    void Execute(const QString &sSql, const QVariantList &cValues = {})
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{sSql, cValues});
    }

    // Changes the host's one user object in place, so a later call replaces the user before it and
    // needs no log-off. It holds fatal assertions, so wrap calls in ASSERT_NO_FATAL_FAILURE;
    // otherwise the test goes on with the former user.
    void LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(sUserGUID, sUserID, sEmpGUID))) << user->GetLastError().toStdString();
    }
};

} // namespace

TEST_P(Case2EngineStartup, LibraryListedInTheInstallationStartsWithItsLookupLists)
{
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();

    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    // After the host's two libraries and the engines listed before it, the material library last.
    ASSERT_GE(libs->LibCount(), 10);
    // Positions count from 1, so this is the tenth library. An engine put in before it in the
    // installation's list moves it and makes this test fail.
    IPelkModule *module = libs->GetModuleObject(10);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->ModuleObject(), kCaseLib2);
    EXPECT_EQ(module->ModuleGUID(), QStringLiteral("{69487694-6869-4ed4-AAC2-DFE32504405A}"));
    EXPECT_EQ(module->ModuleName(), QStringLiteral("鹭汀衡卷引擎5"));
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(kCaseLib2);
    ASSERT_NE(lib, nullptr);
    // Written with capitals here, while a later test runs the same command in small letters:
    // finding the library by command must not depend on case.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='Case.DocDownload'/>")), lib);
    QString info;
    // Asks for the command's description; the command itself does not run.
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='case.newhourcharge'/>"), info))
        << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"新建小时计费\"/></group>"));

    // Every list loaded at start-up, with its cache file, its data and a change time of its table.
    const QStringList ids = LookupIds();
    // Also keeps the loop below honest: with an empty list it would run no check at all and the
    // test would pass.
    ASSERT_EQ(ids.size(), 25);
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    ASSERT_NE(lookup, nullptr);
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        QString file;
        ASSERT_TRUE(lookup->GetLookupDataFile(id, file)) << lookup->GetLastError().toStdString();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        QString data;
        ASSERT_TRUE(lookup->GetLookupDataXml(id, data)) << lookup->GetLastError().toStdString();
        EXPECT_TRUE(data.startsWith(QStringLiteral("<data"))) << data.left(200).toStdString();
        // The id of a lookup list is also the name of its table, so it finds the table's row here.
        // One row is enough; the time in it is not compared.
        auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT update_time FROM s_table_update_info WHERE table_name = $1"), {id}});
        EXPECT_FALSE(rs->atEnd());
    }
}

TEST_P(Case2EngineStartup, UnreadableConfigurationStopsTheStartUp)
{
    ASSERT_TRUE(QFile::remove(ConfigFile()));
    // An empty entry stands for a missing file, not for an empty one: the first pass writes
    // nothing after the removal above. The second writes XML whose elements are left open.
    for (const QByteArray &content : {QByteArray(), QByteArray("<config><section id='caselib2'>")}) {
        SCOPED_TRACE(content.toStdString());
        if (!content.isEmpty()) {
            QFile file(ConfigFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        // A reader of the test's own meets the same file first. Its message is the one expected of
        // the host, so the test is not tied to the wording and still shows that the cause reaches
        // the user unchanged.
        PcuOption reader;
        ASSERT_FALSE(reader.LoadOption(ConfigFile(), QStringLiteral("caselib2")));
        // Loading creates the libraries and succeeds in both passes; only the initialising below
        // needs the file.
        ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
        EXPECT_FALSE(host->Startup().InitializeCmdHandlerLibs());
        EXPECT_EQ(host->GetLastError(), reader.GetLastError());
    }
}

// Every command's key is seeded under "卷宗", which the ordinary users' role holds; a role without it
// is refused before the library is asked.
TEST_P(Case2EngineStartup, CommandsRunOnlyForRolesHoldingTheirSeededRights)
{
    // The set compares names exactly, so a key seeded in another spelling than the command table's
    // counts as missing.
    QSet<QString> seeded;
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE path_str LIKE '0004%' "
                                                   "AND func_uid IS NOT NULL"));
             !rs->atEnd(); rs->moveNext())
            seeded.insert(rs->field(0).value().toString());
    }
    // Reads the commands from an object that was never started; its table is filled all the same.
    CaseLib2 table;
    for (const PcuCommandTable::Row &row : table.CommandTable())
        EXPECT_TRUE(seeded.contains(row.name)) << row.name.toStdString();

    const QString clerkEmp = QStringLiteral("{CA5E2000-0000-0000-0000-0000000001E2}");
    const QString clerk = QStringLiteral("{CA5E2000-0000-0000-0000-0000000001F2}");
    const QString guestEmp = QStringLiteral("{CA5E2000-0000-0000-0000-0000000001E3}");
    const QString guest = QStringLiteral("{CA5E2000-0000-0000-0000-0000000001F3}");
    const QString emptyRole = QStringLiteral("{CA5E2000-0000-0000-0000-0000000001A0}");
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '李助理', 4), "
                           "($2, 'E3', '访客', 4)"),
            {clerkEmp, guestEmp});
    // The role is given no rights, so whoever holds it is refused commands that need a key.
    Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '访客')"), {emptyRole});
    // $3 to $5 are the employees and the guest's role, so the values stand in the order user,
    // user, employee, employee, role.
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) VALUES "
                           "($1, 'li', '李助理', $3, '{73206130-480E-4E13-8761-0FF98547B382}'), "
                           "($2, 'guest', '访客', $4, $5)"),
            {clerk, guest, clerkEmp, guestEmp, emptyRole});
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();

    struct Case
    {
        const char *name;
        QString user;
        QString cmd;
        // What RunCmd has to return. A cancelled dialog counts as done, with an empty result and
        // no error.
        bool done;
        QString error;
    };
    // The message tells how far a command came. The guest gets the host's refusal. The clerk's
    // case.chargetype passes the right check and is turned down by the library, which quotes the
    // command; the download and the deletion come as far as looking for their record and do not
    // find it.
    const QList<Case> cases{
        {"no key for the role", guest, QStringLiteral("<cmd name='case.sfbcategory'/>"), false,
         QStringLiteral("您没有使用该功能的权限。")},
        {"no key, nothing shown", guest, QStringLiteral("<cmd name='case.docopen'/>"), false,
         QStringLiteral("您没有使用该功能的权限。")},
        {"ordinary user reaches the library", clerk, QStringLiteral("<cmd name='case.sfbcategory'/>"), true, {}},
        {"the library refuses what it cannot run", clerk, QStringLiteral("<cmd name='case.chargetype'/>"), false,
         QStringLiteral("系统不支持该命令：<cmd name='case.chargetype'/>")},
        {"a document the user may not read", clerk,
         QStringLiteral("<cmd name='case.docdownload'><option name='guid' value='{CA5E2000-0000-0000-0000-000000000998}'/></cmd>"),
         false, QStringLiteral("指定的卷宗文档没有找到。")},
        {"the billable-hour helper is the engine's own", clerk,
         QStringLiteral("<cmd name='case.delhourcharge'><option name='guid' value='{CA5E2000-0000-0000-0000-000000000999}'/></cmd>"),
         false, QStringLiteral("指定的小时计费项目没有找到。")},
        {"its statistics dialog is the engine's own, cancelled here", clerk, QStringLiteral("<cmd name='case.sumhourcharge'/>"),
         true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool isClerk = c.user == clerk;
        ASSERT_NO_FATAL_FAILURE(
            LogOn(c.user, isClerk ? QStringLiteral("li") : QStringLiteral("guest"), isClerk ? clerkEmp : guestEmp));
        // Filled beforehand, so that a successful command has to clear it. An untouched variable
        // would look the same as an empty answer.
        QVariant result(QStringLiteral("stale"));
        QString dialogTitle;
        if (c.cmd.contains(u"case.sumhourcharge")) {
            // Queued before RunCmd, which blocks while the dialog is open; the timer fires in the
            // dialog's loop and cancels it. If no dialog opens, the title stays empty and the
            // check on it fails.
            QTimer::singleShot(0, [&dialogTitle] {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                dialogTitle = modal->windowTitle();
                if (auto *cancel = modal->findChild<QPushButton *>(QStringLiteral("cmdCancel")))
                    cancel->click();
            });
        }
        EXPECT_EQ(host->RunCmd(c.cmd, &result, nullptr), c.done);
        if (c.cmd.contains(u"case.sumhourcharge")) {
            EXPECT_EQ(dialogTitle, QStringLiteral("小时收费统计"));
        }
        // Also checked after success, where the text must be empty: a refusal from the entry
        // before may not remain.
        EXPECT_EQ(host->GetLastError(), c.error);
        if (c.done) {
            EXPECT_EQ(result.toString(), QString());
        }
    }
}

// The tools library is listed after the second case library, created from the same plugin, and its
// commands' keys are seeded under "工具" (0003), which the ordinary users' role holds.
TEST_P(Case2EngineStartup, ToolsLibraryStartsFromTheSamePluginWithItsSeededRights)
{
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    const QString toolsLib = QStringLiteral("PelkCmdEngine5.ToolsLib");
    // Positions start at 1, so 0 means not found. The check that casePos is above 0 is needed,
    // since a missing case library would otherwise let the comparison of the two positions pass.
    qint32 casePos = 0;
    qint32 toolsPos = 0;
    for (qint32 i = 1; i <= libs->LibCount(); ++i) {
        IPelkModule *module = libs->GetModuleObject(i);
        if (module && module->ModuleObject() == kCaseLib2)
            casePos = i;
        if (module && module->ModuleObject() == toolsLib) {
            toolsPos = i;
            EXPECT_EQ(module->ModuleGUID(), QStringLiteral("{8F3EDF6A-092D-47b1-8240-DA6CF866C096}"));
            EXPECT_EQ(module->ModuleName(), QStringLiteral("鹭汀衡卷引擎5"));
        }
    }
    EXPECT_GT(casePos, 0);
    // Compares the order alone, not fixed positions, so libraries may stand between the two.
    EXPECT_GT(toolsPos, casePos);
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(toolsLib);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='Tools.SearchByName'/>")), lib);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='tools.search'/>"), info)) << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"高级搜索\"/></group>"));

    QSet<QString> seeded;
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        // Prefix 0003 takes in the keys at any depth below it; rows without a key are left out.
        for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE path_str LIKE '0003%' "
                                                   "AND func_uid IS NOT NULL"));
             !rs->atEnd(); rs->moveNext())
            seeded.insert(rs->field(0).value().toString());
    }
    // These names are written out by hand, so a command added to the tools library has to be added
    // here as well to be covered.
    for (const char *name : {"tools.search", "tools.searchbyname", "tools.gc_deptdate", "tools.gc_casedate"})
        EXPECT_TRUE(seeded.contains(QString::fromLatin1(name))) << name;

    // An ordinary user reaches the library; the name search of an unknown kind is its own refusal.
    const QString clerkEmp = QStringLiteral("{CA5E2000-0000-0000-0000-0000000002E2}");
    const QString clerk = QStringLiteral("{CA5E2000-0000-0000-0000-0000000002F2}");
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '李助理', 4)"),
            {clerkEmp});
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) VALUES "
                           "($1, 'li', '李助理', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
            {clerk, clerkEmp});
    ASSERT_NO_FATAL_FAILURE(LogOn(clerk, QStringLiteral("li"), clerkEmp));
    QVariant result;
    // The kind x is unknown to the library. The message expected below is its own and not the
    // host's refusal, which proves that the clerk's role let the command through.
    EXPECT_FALSE(host->RunCmd(QStringLiteral("<cmd name='tools.searchbyname'><option name='typename' value='x'/></cmd>"),
                              &result, nullptr));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("不支持的搜索类型。"));
}

// Without this the TEST_P bodies would not run, as they have no parameters until a suite is
// instantiated.
INSTANTIATE_TEST_SUITE_P(Backends, Case2EngineStartup, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
