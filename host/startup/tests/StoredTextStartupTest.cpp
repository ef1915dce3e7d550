// SPDX-License-Identifier: GPL-3.0-or-later
// The firm's name holding characters XML cannot carry, in its contact and in its settings row, on a
// seeded firm database on both backends: the start-up steps that read the settings and the firm's
// contact still load, and so do the engine's result of the contact and the splash window's
// information.
#include "HostDbTestSupport.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"

#include "PdaeColumnDataItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "FirmDbScriptSet.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"
#include "XmlTextCases.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using pelk::db::test::DatabaseTest;
using pelk::xml::test::XmlWarningRecorder;

namespace {

const QString kFirmContact = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");

class HostStoredText : public DatabaseTest
{
protected:
    HostStoredText() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        // The lookup cache and the temp folder go into the test's own folder.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME"})
            m_oldEnvironment.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", (database().folder() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (database().folder() + QStringLiteral("/cache")).toLocal8Bit());
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
    }

    void TearDown() override
    {
        phost::mduPELK::SetOptionObject(nullptr);
        for (const auto &[name, value] : m_oldEnvironment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        DatabaseTest::TearDown();
    }

    // Gives the firm's contact and its name setting the value; answers the contact's name as the
    // database gives it back.
    QString storeFirmName(const QString &value)
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{QStringLiteral("UPDATE d_contact SET display_name = $1 WHERE _guid_ = $2"),
                                         {value, kFirmContact}});
        conn.execute(pelk::db::Statement{
            QStringLiteral("UPDATE s_sys_config SET option_value = $1 WHERE option_name = 'Customer'"), {value}});
        auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {kFirmContact}});
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    // A host connected to the database through its engine, with an empty lookup cache.
    void startHost(clsHostObj &host, PcuOption &option)
    {
        host.SetHostOptionObject(&option);
        ASSERT_TRUE(host.prvInitializeGloballyUsedObjects()) << host.GetLastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(host, database().connectionString()));
        ASSERT_TRUE(QDir(phost::mduPELK::GetLookupDataFolder()).removeRecursively());
    }

private:
    QList<std::pair<const char *, QByteArray>> m_oldEnvironment;
};

} // namespace

TEST_P(HostStoredText, StartUpReadsTheFirmWhateverItsNameHolds)
{
    XmlWarningRecorder warnings;
    for (const auto &c : pelk::xml::test::xmlTextCases()) {
        SCOPED_TRACE(c.name);
        const QString stored = storeFirmName(c.text);
        // A lone surrogate never reaches either database: text travels to both as UTF-8, where "?"
        // stands in its place.
        const QString expected = stored == c.text ? c.readBack : pelk::xml::cleanText(stored);
        warnings.take();

        PcuOption option;
        clsHostObj host;
        ASSERT_NO_FATAL_FAILURE(startHost(host, option));
        ASSERT_TRUE(host.Startup().LoadLookupData()) << host.GetLastError().toStdString();
        // Downloads the settings and reads the firm's contact.
        ASSERT_TRUE(host.Startup().DownloadSysSettings()) << host.GetLastError().toStdString();
        EXPECT_EQ(option.GetOption(QStringLiteral("Customer"), QStringLiteral("@database"), QStringLiteral("general")),
                  expected);
        EXPECT_EQ(option.GetOption(QStringLiteral("customer"), QStringLiteral("main_log"), QStringLiteral("history")),
                  expected);
        QString customerData;
        ASSERT_TRUE(host.QueryData(QStringLiteral("@customerdata"), customerData));
        PcuGeneralItems customer;
        QString why;
        ASSERT_TRUE(customer.Parse(customerData, false, {}, &why)) << why.toStdString();
        EXPECT_EQ(customer.GetItemValueByName(QStringLiteral("display_name")), expected);

        // The splash window's information names the firm. It is built by hand, and the parser reads
        // tabs and line ends of a hand-built attribute as spaces.
        pelk::xml::Document splash;
        ASSERT_TRUE(splash.loadXml(host.Startup().SplashInfo(QStringLiteral("status"), true)))
            << splash.parseError().toStdString();
        EXPECT_EQ(splash.selectSingleNode(QStringLiteral("/info/option[@name='customer']/@value")).text(),
                  QString(expected).replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '));

        // The engine's result of the contact, as any module reads it.
        PdaeFunctionCall call;
        call.SetFunctionName(QStringLiteral("pco.getcontactbyguid"));
        call.SetFunctionGUID(QStringLiteral("contact"));
        call.AddParam(QStringLiteral("guid"), kFirmContact);
        QString callXml;
        ASSERT_TRUE(call.Save(callXml));
        QString resultXml;
        PdaeDbAccessEngine *engine = host.GetPDAEngine();
        ASSERT_TRUE(engine->RunFunction(callXml, resultXml)) << engine->GetLastError().toStdString();
        PdaeFunctionResult result;
        ASSERT_TRUE(result.Parse(resultXml)) << result.GetLastError().toStdString();
        const std::unique_ptr<PdaeColumnDataItems> row = result.GetResultDataItem(QStringLiteral("contact"), 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetItemValueByName(QStringLiteral("display_name")), expected);

        // The replacement is logged, the name never.
        const QStringList logged = warnings.take();
        EXPECT_EQ(logged.isEmpty(), pelk::xml::isXmlText(stored)) << logged.join(u'|').toStdString();
        for (const QString &warning : logged)
            EXPECT_FALSE(pelk::xml::test::holdsPrivateWords(warning)) << warning.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, HostStoredText, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
