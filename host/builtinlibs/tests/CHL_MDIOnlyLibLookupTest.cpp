// SPDX-License-Identifier: GPL-3.0-or-later
// The host hands the window library's lookup lists to the lookup-data manager at start-up, which
// fails the start when one of them cannot load: on a seeded firm database every list it names loads.
#include "CHL_MDIOnlyLib.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pelk::db::test::DatabaseTest;

// Seeds a fresh database over a short-lived connection, opens the access engine on it, and feeds
// the library's list XML to a lookup-data manager that works in a temporary folder. The manager
// gets its engine, folder and cache file before the lists are added, and is then asked for each
// list by name. The test runs once for each database backend.
class MDIOnlyLibLookupLists : public DatabaseTest
{
protected:
    MDIOnlyLibLookupLists() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}
};

TEST_P(MDIOnlyLibLookupLists, EveryListTheLibraryNamesLoadsFromASeededDatabase)
{
    {
        // The inner block destroys the seeding connection before the engine opens the same
        // database.
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    }
    PdaeDbAccessEngine engine;
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString()), QString());

    QString listXml;
    ASSERT_TRUE(CHL_MDIOnlyLib().GetLookupDataList(listXml));
    PcuGeneralItems lists;
    ASSERT_TRUE(lists.Parse(listXml)) << listXml.toStdString();
    // Guards the loop below: with an empty or shortened list it would pass after checking too few
    // names.
    ASSERT_EQ(lists.Count(), 20);

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    PdsLookupDataMgr mgr;
    mgr.SetDBAccessEngine(&engine);
    mgr.SetLookupDataFolder(temp.path() + u'/');
    ASSERT_TRUE(mgr.LoadCachedData(temp.path() + QStringLiteral("/main.lkf"))) << mgr.GetLastError().toStdString();
    ASSERT_TRUE(mgr.AddLookupDataList(listXml)) << mgr.GetLastError().toStdString();
    for (const PcuGeneralItemPtr &item : lists) {
        // Puts the list's name into a failure message, since the assertions below are shared by
        // all the lists.
        SCOPED_TRACE(item->Name().toStdString());
        QString data;
        ASSERT_TRUE(mgr.GetLookupDataXml(item->Name(), data)) << mgr.GetLastError().toStdString();
        EXPECT_TRUE(data.startsWith(QStringLiteral("<data"))) << data.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, MDIOnlyLibLookupLists, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
