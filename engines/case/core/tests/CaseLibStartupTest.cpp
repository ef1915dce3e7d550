// SPDX-License-Identifier: GPL-3.0-or-later
// The case engine as the host starts it from an installation: listed in the main configuration,
// created by class name through the library manager, its lookup lists loaded from a seeded firm
// database on both backends, and its configuration file required.
#include "CaseLib.h"

#include "HostDbTestSupport.h"
#include "HostInstallationTest.h"

#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

const QStringList kCaseLists{
    QStringLiteral("s_s_case_type"),         QStringLiteral("s_s_case_charge_type"),
    QStringLiteral("s_s_case_contact_type"), QStringLiteral("s_s_case_contact_side"),
    QStringLiteral("s_l_case_phase"),        QStringLiteral("s_l_case_role_type"),
    QStringLiteral("s_l_case_reason_cat"),   QStringLiteral("s_l_case_reason"),
    QStringLiteral("s_l_case_close_type"),   QStringLiteral("s_l_case_result_type"),
    QStringLiteral("s_l_case_category"),     QStringLiteral("s_s_case_la_from_type"),
    QStringLiteral("s_s_case_la_handler_type"), QStringLiteral("s_s_case_action_type"),
    QStringLiteral("s_l_case_biztype_fs"),   QStringLiteral("s_l_case_biztype_zc"),
    QStringLiteral("s_s_case_la_type"),      QStringLiteral("s_s_case_la_category"),
    QStringLiteral("s_s_case_sfb_category"), QStringLiteral("s_s_case_abroad_type"),
    QStringLiteral("s_s_case_take_type"),    QStringLiteral("s_s_doc_type"),
    QStringLiteral("s_s_doc_category"),      QStringLiteral("s_s_doc_file_type"),
    QStringLiteral("s_s_trans_type"),        QStringLiteral("s_l_case_trans_list"),
    QStringLiteral("d_emp"),                 QStringLiteral("s_s_contact_gender"),
    QStringLiteral("s_s_nationality"),       QStringLiteral("s_s_nation"),
};

const QString kCaseLib = QStringLiteral("PelkCmdEngine2.CaseLib");

class CaseLibWithListener : public CaseLib
{
public:
    using CaseLib::CaseListener;
};

class CaseEngineStartup : public HostInstallationTest
{
protected:
    QString CaseLibConfig() const { return phost::mduPELK::GetConfigFolder() + QStringLiteral("caselib.cfg"); }
};

} // namespace

TEST_P(CaseEngineStartup, LibraryListedInTheInstallationStartsWithItsLookupLists)
{
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();

    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    // The installation lists the host's two libraries, then the case, contact, role, master-data, access
    // and template engines, the material library, the second case engine, the personal-management
    // engine and the tools library.
    ASSERT_EQ(libs->LibCount(), 12);
    IPelkModule *module = libs->GetModuleObject(3);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->ModuleObject(), kCaseLib);
    EXPECT_EQ(module->ModuleGUID(), QStringLiteral("{55F53F5B-0ED9-4074-87D3-42A30EA0DC54}"));
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='Case.Prog.View'/>")),
              libs->GetCmdHandlerLibObject(kCaseLib));
    // The installed file configures every command.
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(kCaseLib);
    ASSERT_NE(lib, nullptr);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='case.new'/>"), info)) << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"新建案件\"/></group>"));

    // Loaded at start-up: each list has its cache file and its data.
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    ASSERT_NE(lookup, nullptr);
    for (const QString &id : kCaseLists) {
        SCOPED_TRACE(id.toStdString());
        QString file;
        ASSERT_TRUE(lookup->GetLookupDataFile(id, file)) << lookup->GetLastError().toStdString();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        QString data;
        ASSERT_TRUE(lookup->GetLookupDataXml(id, data)) << lookup->GetLastError().toStdString();
        EXPECT_TRUE(data.startsWith(QStringLiteral("<data"))) << data.toStdString();
    }
    // Every list is kept fresh by a change time of its table.
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    for (const QString &id : kCaseLists) {
        auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT update_time FROM s_table_update_info WHERE table_name = $1"), {id}});
        EXPECT_FALSE(rs->atEnd()) << id.toStdString();
    }
}

TEST_P(CaseEngineStartup, ListensToTheCaseGroupOfItsHost)
{
    CaseLibWithListener lib;
    EXPECT_EQ(lib.CaseListener(), nullptr);
    lib.SetHostObject(host.get());
    ASSERT_NE(lib.CaseListener(), nullptr);
    EXPECT_EQ(static_cast<QObject *>(lib.CaseListener()), host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE));
    lib.SetHostObject(nullptr);
    EXPECT_EQ(lib.CaseListener(), nullptr);
}

// The right check refuses a key no function right names: each command of the engine has its own.
TEST_P(CaseEngineStartup, EveryCommandHasASeededRight)
{
    QSet<QString> seeded;
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE func_uid IS NOT NULL"));
         !rs->atEnd(); rs->moveNext())
        seeded.insert(rs->field(0).value().toString());
    CaseLib lib;
    for (const PcuCommandTable::Row &row : lib.CommandTable())
        EXPECT_TRUE(seeded.contains(row.name)) << row.name.toStdString();
}

TEST_P(CaseEngineStartup, UnreadableConfigurationStopsTheStartUp)
{
    ASSERT_TRUE(QFile::remove(CaseLibConfig()));
    for (const QByteArray &content : {QByteArray(), QByteArray("案件命令")}) {
        SCOPED_TRACE(content.toStdString());
        if (!content.isEmpty()) {
            QFile file(CaseLibConfig());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        PcuOption reader;
        ASSERT_FALSE(reader.LoadOption(CaseLibConfig(), QStringLiteral("caselib")));
        ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
        EXPECT_FALSE(host->Startup().InitializeCmdHandlerLibs());
        EXPECT_EQ(host->GetLastError(), reader.GetLastError());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseEngineStartup, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
