// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup cache at the log-on, on a seeded firm database on both backends: a list changed at
// another workstation (a second connection) since the start is offered from the next log-on on, and
// an unchanged list is not fetched again.
#include "HostDbTestSupport.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"

#include "IPdsUserDialogs.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbStatement.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace logonlookuprefreshdbtest {

using pelk::db::test::DatabaseTest;

namespace {

const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");

// The log-on dialog as the administrator fills it in.
class AdminLogOn : public IPdsUserDialogs
{
public:
    bool RunLogon(QWidget *, const LogonPreset &, const IsToLogonHandler &IsToLogon) override
    {
        qint32 result = -1;
        QString message;
        IsToLogon(QStringLiteral("admin"), kAdminPassword, 2, QString(), result, message);
        return result == 0;
    }
    bool RunPswChange(QWidget *, const QString &, const CheckOldPswHandler &, const UpdatePswHandler &) override
    {
        return false;
    }
};

class LogOnLookupRefresh : public DatabaseTest
{
protected:
    LogOnLookupRefresh() : DatabaseTest(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The lookup cache and the user's files go into the test's own folder.
        for (const char *name : {"PELK_REGISTRY", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            m_oldEnvironment.append({name, qgetenv(name)});
        qputenv("PELK_REGISTRY", (database().folder() + QStringLiteral("/registry.conf")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (database().folder() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (database().folder() + QStringLiteral("/cache")).toLocal8Bit());
        other.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(other, kAdminPassword);

        host = std::make_unique<clsHostObj>();
        host->SetHostOptionObject(&option);
        ASSERT_TRUE(host->prvInitializeGloballyUsedObjects()) << host->GetLastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        ASSERT_TRUE(QDir(phost::mduPELK::GetLookupDataFolder()).removeRecursively());
        host->SetHostMainForm(&mainForm);
        QObject *object = nullptr;
        host->QueryObject(HOID_USER, object);
        user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        user->SetHostInfo(QStringLiteral("pelk"), QStringLiteral("{5A7E0000-0000-0000-0000-000000000002}"),
                          QStringLiteral("ws-2"));
        user->SetDialogs(&dialogs);
        // The start: the cache and the host's own lists.
        ASSERT_TRUE(host->Startup().LoadLookupData()) << host->GetLastError().toStdString();
    }

    void TearDown() override
    {
        if (user && !user->UserID().isEmpty())
            user->LogOff();
        if (host)
            host->SetHostMainForm(nullptr);
        host.reset();
        phost::mduPELK::SetOptionObject(nullptr);
        for (const auto &[name, value] : m_oldEnvironment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        DatabaseTest::TearDown();
    }

    // The names of the cached list, as every window reads it (from the cache, never the database).
    QStringList CachedNames(const QString &sList)
    {
        QString xml;
        EXPECT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(sList, xml)) << host->GetLookupDataMgr()->GetLastError().toStdString();
        QStringList names;
        const PcuGeneralItemsPtr row = host->GetLookupDataMgr()->QueryDataRow(xml, QStringLiteral("emp_id"), QStringLiteral("wangxin"));
        if (row)
            names.append(row->GetItemValueByName(QStringLiteral("emp_name")));
        return names;
    }

    QDateTime RefreshedAt(const QString &sList)
    {
        QDateTime at;
        host->GetLookupDataMgr()->GetLookupDataRefreshInfo(sList, at);
        return at;
    }

    QList<std::pair<const char *, QByteArray>> m_oldEnvironment;
    pelk::db::Connection other;
    PcuOption option;
    FakeMainForm mainForm;
    AdminLogOn dialogs;
    std::unique_ptr<clsHostObj> host;
    PdsUser *user = nullptr;
};

} // namespace

TEST_P(LogOnLookupRefresh, ALawyerAddedAtAnotherWorkstationIsOfferedFromTheNextLogOn)
{
    ASSERT_EQ(host->UI_LogOn(nullptr), 0) << host->GetLastError().toStdString();
    ASSERT_FALSE(user->UserID().isEmpty());
    EXPECT_TRUE(CachedNames(QStringLiteral("nl.lawerlist")).isEmpty());
    const QDateTime unchanged = RefreshedAt(QStringLiteral("nl.lawerlist"));
    const QDateTime settings = RefreshedAt(QStringLiteral("s_sys_config"));
    ASSERT_TRUE(unchanged.isValid());

    // Nothing changed: the next log-on fetches no list again.
    ASSERT_EQ(host->UI_LogOn(nullptr), 0) << host->GetLastError().toStdString();
    EXPECT_EQ(RefreshedAt(QStringLiteral("nl.lawerlist")), unchanged);
    EXPECT_EQ(RefreshedAt(QStringLiteral("s_sys_config")), settings);

    // Another workstation adds a lawyer: this one does not see it before it logs on again.
    other.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type) "
                       "SELECT $1, contact_guid, 'wangxin', $2, 2 FROM d_emp "
                       "WHERE _guid_ = (SELECT emp_guid FROM s_user WHERE user_id = 'admin')"),
        {QStringLiteral("{6F1D2C3B-4A59-4867-8A9B-ACBDCEDF0901}"), QStringLiteral("王新")}});
    EXPECT_TRUE(CachedNames(QStringLiteral("nl.lawerlist")).isEmpty());
    ASSERT_EQ(host->UI_LogOn(nullptr), 0) << host->GetLastError().toStdString();
    EXPECT_EQ(CachedNames(QStringLiteral("nl.lawerlist")), QStringList{QStringLiteral("王新")});
    EXPECT_EQ(CachedNames(QStringLiteral("nl.emplist")), QStringList{QStringLiteral("王新")});
    EXPECT_GT(RefreshedAt(QStringLiteral("nl.lawerlist")), unchanged);
    // A list whose table did not change stays as it was fetched.
    EXPECT_EQ(RefreshedAt(QStringLiteral("s_sys_config")), settings);
}

INSTANTIATE_TEST_SUITE_P(Backends, LogOnLookupRefresh, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace logonlookuprefreshdbtest
