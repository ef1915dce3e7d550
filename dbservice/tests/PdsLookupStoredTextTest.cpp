// SPDX-License-Identifier: GPL-3.0-or-later
// A settings row holding characters XML cannot carry, on a seeded firm database on both backends:
// the settings list, its sorted form and the cache the next start finds all load, each giving the
// value as XML can carry it.
#include "PdsLookupDataMgr.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "PdaeDbAccessEngine.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"
#include "XmlTextCases.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using pelk::db::test::DatabaseTest;
using pelk::xml::test::XmlWarningRecorder;

namespace {

const QString kList = QStringLiteral("s_sys_config");
const QString kKeyColumn = QStringLiteral("option_name");
const QString kValueColumn = QStringLiteral("option_value");

class PdsLookupStoredTextTest : public DatabaseTest
{
protected:
    PdsLookupStoredTextTest() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        {
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        }
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString()), QString());
    }

    // Stores the firm's name setting and answers it as the database gives it back.
    QString storeFirmName(const QString &value)
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{
            QStringLiteral("UPDATE s_sys_config SET option_value = $1 WHERE option_name = 'Customer'"), {value}});
        auto rs = conn.execute(QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Customer'"));
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    PdaeDbAccessEngine engine;
};

} // namespace

TEST_P(PdsLookupStoredTextTest, SettingsListAndItsCacheLoadWhateverASettingHolds)
{
    XmlWarningRecorder warnings;
    for (const auto &c : pelk::xml::test::xmlTextCases()) {
        SCOPED_TRACE(c.name);
        const QString stored = storeFirmName(c.text);
        // A lone surrogate never reaches either database: text travels to both as UTF-8, where "?"
        // stands in its place.
        const QString expected = stored == c.text ? c.readBack : pelk::xml::cleanText(stored);
        warnings.take();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + u'/';
        const QString infoFile = folder + QStringLiteral("main.lkf");
        {
            PdsLookupDataMgr mgr;
            mgr.SetDBAccessEngine(&engine);
            mgr.SetLookupDataFolder(folder);
            ASSERT_TRUE(mgr.LoadCachedData(infoFile)) << mgr.GetLastError().toStdString();
            ASSERT_TRUE(mgr.AddLookupData(kList)) << mgr.GetLastError().toStdString();
            const PcuGeneralItemsPtr row = mgr.QueryLookupDataRowData(kList, kKeyColumn, QStringLiteral("Customer"));
            ASSERT_NE(row, nullptr) << mgr.GetLastError().toStdString();
            EXPECT_EQ(row->GetItemValueByName(kValueColumn), expected);
            // Sorting transforms the list: the value survives that too.
            QString sorted;
            ASSERT_TRUE(mgr.GetLookupDataXml(kList, sorted, kValueColumn, false)) << mgr.GetLastError().toStdString();
            const PcuGeneralItemsPtr again = mgr.QueryDataRow(sorted, kKeyColumn, QStringLiteral("Customer"));
            ASSERT_NE(again, nullptr) << mgr.GetLastError().toStdString();
            EXPECT_EQ(again->GetItemValueByName(kValueColumn), expected);
        }

        // The next start reads the cache alone: the info file, then the list's file.
        PdsLookupDataMgr next;
        next.SetLookupDataFolder(folder);
        ASSERT_TRUE(next.LoadCachedData(infoFile)) << next.GetLastError().toStdString();
        QString file;
        ASSERT_TRUE(next.GetLookupDataFile(kList, file)) << next.GetLastError().toStdString();
        pelk::xml::Document doc;
        EXPECT_TRUE(doc.load(file)) << doc.parseError().toStdString();
        const PcuGeneralItemsPtr cached = next.QueryLookupDataRowData(kList, kKeyColumn, QStringLiteral("Customer"));
        ASSERT_NE(cached, nullptr) << next.GetLastError().toStdString();
        EXPECT_EQ(cached->GetItemValueByName(kValueColumn), expected);

        // The replacement is logged, the value never.
        const QStringList logged = warnings.take();
        EXPECT_EQ(logged.isEmpty(), pelk::xml::isXmlText(stored)) << logged.join(u'|').toStdString();
        for (const QString &warning : logged)
            EXPECT_FALSE(pelk::xml::test::holdsPrivateWords(warning)) << warning.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PdsLookupStoredTextTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
