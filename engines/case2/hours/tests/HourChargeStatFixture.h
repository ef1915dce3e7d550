// SPDX-License-Identifier: GPL-3.0-or-later
// The hour-charge statistics on a seeded firm database through a real host: the case billed by the
// hour and its items, the host with its listeners, a stand-in hourly-fee list module made by its class
// name and a recording library answering "rpt.runmodal", and the helper that runs the statistics.
#pragma once

#include "FakeHourChargeListModule.h"

#include "clsCaseHourChargeHelper.h"

#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"
#include "TestLibs/mgmt/TestHourChargeLib.h"

#include "HostRegistries.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"

#include "ComponentFactory.h"
#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "IPdaeDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "SeededFirmDatabase.h"

#include "MessageRecorder.h"
#include "UrlRecorder.h"

#include "PelkConvert.h"
#include "XmlDocument.h"
#include "Case2RowXml.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <memory>


namespace hourstattest {

// Given to both seededFirm in the constructor and seedFirmDatabase in SetUp, so that the two work
// from one value.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
// The role of all three seeded users: they differ in their part in the cases, not in their role.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kModule = QStringLiteral("PelkRptService.CaseHourChargeList");

// The tail is the last group of the identifier and has to be twelve characters long, as in
// 0000000000E1.
inline QString guid(const char *tail)
{
    return QStringLiteral("{CA5E8900-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// In charge of both cases, their creator, and the user SetUp signs on. The last digit of these
// three identifiers matters: As() takes the user's number from it, and SeedRows numbers the users
// in the same order.
const QString kLead = guid("0000000000E1");
const QString kAssist = guid("0000000000E2");
// Gets a user and an employee row but no link to either case and no items.
const QString kStranger = guid("0000000000E3");
const QString kHourCase = guid("0000000000A1");
const QString kGeneralCase = guid("0000000000A2");
// The hour-charge case's items: two open in the first ten days of March, one later, one settled
// before, one still running.
const QString kMarch2 = guid("000000000101");
// Starts at 14:00 on the last day of the default settlement, so it shows that the to date counts
// as a whole day and not up to midnight at its start.
const QString kMarch10 = guid("000000000102");
const QString kMarch20 = guid("000000000103");
const QString kSettledBefore = guid("000000000104");
// Has a start but no end. It lies inside the settled period and is still left out of the count
// that a settlement gives.
const QString kRunning = guid("000000000105");
const QString kGeneral3 = guid("000000000201");
// The firm's own contact (the workstation's "CustomerGUID") and the hour-charge case's client.
const QString kFirm = guid("0000000000C1");
const QString kClient = guid("0000000000C2");
const QString kListChanged = QStringLiteral("统计列出的小时计费项目已被其他用户修改或删除，本次统计没有保存；请重新统计。");
const QString kGeneral4 = guid("000000000202");

using case2test::rowXml;
using case2test::colOf;

// The "col" values of every data row of a data XML, "a|b|..." per row for the named columns.
inline QStringList rowsOf(const QString &dataXml, const QStringList &columns)
{
    pelk::xml::Document doc;
    // Unreadable XML gives one marked row, so that it cannot pass for a result without rows.
    if (!doc.loadXml(dataXml))
        return {QStringLiteral("<unreadable>")};
    QStringList rows;
    // Leaves out the row with index 0. A row without an index attribute is left out too, because
    // the XPath comparison is false for a missing attribute.
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row[@index!='0']"))) {
        QStringList values;
        for (const QString &column : columns) {
            const pelk::xml::Node col = row.selectSingleNode(QStringLiteral("col[@name=") + pelk::xml::xpathLiteral(column) + u']');
            values << (col.isNull() ? QStringLiteral("<none>") : col.attribute(QStringLiteral("value")));
        }
        rows << values.join(u'|');
    }
    return rows;
}

// One signal of a listener as the tests compare it. For "list" notices param stays empty and the
// signal's last number is dropped.
struct Notice
{
    QString kind;
    qint32 id;
    QString dataId;
    QString param;
};

class HourChargeStatOnFirmDatabase : public HostOnTestDatabase
{
protected:
    HourChargeStatOnFirmDatabase() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // The order matters: the rows are seeded before the host exists, the listeners are created
    // before the document one is fetched, the engine is opened before libraries start, and a user
    // is signed on last, when the host and the listeners are ready.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        ASSERT_NO_FATAL_FAILURE(SeedRows());
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        host->Registries().CreateDataChangeListeners();
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
        option.SetOption(QStringLiteral("CustomerGUID"), kFirm, QStringLiteral("@database"), QStringLiteral("general"));
        const QString sysData = dir.path() + QStringLiteral("/sysdata");
        option.SetOption(QStringLiteral("sysdatafolder"), sysData, QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_TRUE(QDir().mkpath(sysData));
        // QFile::copy does not overwrite and returns false when the source is missing, so a
        // missing template stops the set-up here and not later in the export.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_REPORT_DATA_DIR "/blk_casehourcharge.rdb"),
                                sysData + QStringLiteral("/blk_casehourcharge.rdb")));
        tempFolder = phost::mduPELK::GetTempFolder();
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // The call answers with an error text; an empty one means that the engine is open.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*host->GetPDAEngine(), database().connectionString()), QString());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // As the start-up does: the engine reads files into the database from the temp folder only.
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path(),
                                                              HostFixture::LibXml(QStringLiteral("HostTestLibs.TestHourChargeLib"))));
        lib = dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(QStringLiteral("HostTestLibs.TestHourChargeLib")));
        ASSERT_NE(lib, nullptr);
        // New for each test and shared with each module the factory makes, so the test can set it
        // before a run and still read it when the module is gone.
        script = std::make_shared<HourChargeListScript>();
        // The registry is reached through the class and not through the helper, so the entry
        // outlasts this fixture's helper; TearDown has to replace it.
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, [s = script] { return new FakeHourChargeListModule(s); });
        auto *docListener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEDOC));
        ASSERT_NE(docListener, nullptr);
        // Two sources feed one list: the fixture's own hour listener, which the helper is given,
        // and the host's document listener. The order in notices is therefore the order of the
        // signals across both.
        for (DataChangeListener *listener : {&hourListener, docListener}) {
            QObject::connect(listener, &DataChangeListener::DataAdded, [this](qint32 id, const QString &d, const QString &p) {
                notices.push_back({QStringLiteral("added"), id, d, p});
            });
            QObject::connect(listener, &DataChangeListener::DataListChanged, [this](qint32 id, QString &d, qint32) {
                notices.push_back({QStringLiteral("list"), id, d, {}});
            });
        }
        As(kLead);
    }

    // Also runs when SetUp stopped at a failed assertion, so it cannot count on a host being
    // there.
    void TearDown() override
    {
        // An empty creator takes the place of the factory, which holds this test's script.
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, {});
        // The helper was given bare pointers to the host and to hourListener, so it goes before
        // the host is taken down.
        helper.reset();
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        // A bare pointer to a library object; cleared once the libraries are removed.
        lib = nullptr;
        HostOnTestDatabase::TearDown();
    }

    // Runs on the test's own connection, not through the host's engine, so within a run it acts
    // like another workstation. The values fill $1, $2 and so on by position.
    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // Reads the first row without looking whether there is one, so the query has to return a row,
    // as COUNT(*) does even on an empty table.
    qint64 Count(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sql, values});
        return rs->field(0).value().toLongLong();
    }

    // Tells a missing row, <no row>, from a stored NULL or empty text, which come back empty.
    QString Text(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<no row>") : rs->field(0).value().toString();
    }

    // Negative minutes make an item that is still running: no end time and status 1. Otherwise the
    // end is the start plus the minutes, with status 2: 45 minutes from 14:00 end at 14:45.
    void Item(const QString &sGuid, const QString &sCase, const QString &sEmp, const QDateTime &dtStart, qint32 nMinutes,
              double dRate, qint32 nCalcFlag = 0, const QString &sDesc = QStringLiteral("阅卷"))
    {
        Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time, item_status, calc_flag) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                {sGuid, sCase, sEmp, dRate, sDesc, dtStart,
                 nMinutes < 0 ? QVariant() : QVariant(dtStart.addSecs(nMinutes * 60)), nMinutes < 0 ? 1 : 2, nCalcFlag});
    }

    void SeedRows()
    {
        // Ties the rows of one person together: the first employee gets S1, user u1 and a user
        // identifier ending in F1. As() builds the same names again, so the two have to change
        // together.
        qint32 n = 0;
        for (const QString &emp : {kLead, kAssist, kStranger}) {
            ++n;
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("S%1").arg(n), QStringLiteral("律师%1").arg(n)});
            Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) "
                                   "VALUES ($1, $2, $3, $4, $5, 1)"),
                    {QStringLiteral("{CA5E8900-0000-0000-0000-0000000000F%1}").arg(n), QStringLiteral("u%1").arg(n),
                     QStringLiteral("律师%1").arg(n), emp, kAdminRole});
        }
        // The charge type tells the cases apart: 2 for the one billed by the hour, 1 for the
        // other. The lead is both in charge and creator, hence $5 twice.
        for (const auto &[caseGuid, id, type] : {std::tuple{kHourCase, "2026-计时-0001", 2}, std::tuple{kGeneralCase, "2026-民-0002", 1}})
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_type, start_date, "
                                   "charge_emp_guid, create_emp_guid) VALUES ($1, $2, '合同纠纷', 30, $3, $4, $5, $5)"),
                    {caseGuid, QString::fromUtf8(id), type, QDate(2026, 1, 5), kLead});
        // The assistant is linked to both cases; $2 is used in both rows. The stranger gets no
        // such row.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2), ($3, $2, 2)"),
                {kHourCase, kAssist, kGeneralCase});
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name) VALUES "
                               "($1, 'C1', 1, 1, '衡卷律师事务所'), ($2, 'C2', 1, 1, '华东机械有限公司')"),
                {kFirm, kClient});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '华东机械有限公司', 4)"),
                {kHourCase, kClient});
        SeedItems();
    }

    // With a settlement up to 10 March, only the first two items are to be settled: the third is
    // later, the fourth already has its flag and the fifth has no end. The last two belong to the
    // other case and one of them is settled, so a query that forgets the case shows.
    void SeedItems()
    {
        Item(kMarch2, kHourCase, kLead, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 120, 300, 0, QStringLiteral("会见当事人"));
        Item(kMarch10, kHourCase, kAssist, QDateTime(QDate(2026, 3, 10), QTime(14, 0)), 45, 200, 0, QStringLiteral("起草答辩状"));
        Item(kMarch20, kHourCase, kLead, QDateTime(QDate(2026, 3, 20), QTime(10, 0)), 30, 300);
        Item(kSettledBefore, kHourCase, kLead, QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 60, 300, 1);
        Item(kRunning, kHourCase, kLead, QDateTime(QDate(2026, 3, 6), QTime(10, 0)), -1, 300);
        Item(kGeneral3, kGeneralCase, kLead, QDateTime(QDate(2026, 3, 3), QTime(10, 0)), 60, 100);
        Item(kGeneral4, kGeneralCase, kLead, QDateTime(QDate(2026, 3, 4), QTime(10, 0)), 90, 100, 1);
    }

    // Signs on another seeded employee and makes a new helper, so nothing kept in the former
    // helper reaches the next run. It needs the host, and can be called again in the middle of a
    // test.
    void As(const QString &emp)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        // The identifier ends in a brace, so the digit is the last character but one: E1} gives 1.
        const QString n = emp.right(2).left(1);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(QStringLiteral("{CA5E8900-0000-0000-0000-0000000000F%1}").arg(n == u"1" ? 1 : n == u"2" ? 2 : 3),
                                                       QStringLiteral("u") + n, emp)))
            << user->GetLastError().toStdString();
        helper = std::make_unique<clsCaseHourChargeHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(&hourListener);
    }

    // The data row the dialog sends for the hour-charge case, settling up to 10 March.
    static QString Settlement(std::initializer_list<std::pair<const char *, QString>> changes = {})
    {
        PcuGeneralItems row;
        // The row names the stranger as employee while SetUp signs on the lead, so a test can tell
        // which of the two a run goes by. The from date is the zero date, as for a case never
        // counted, and the titles therefore show the to date alone.
        row.Parse(rowXml({{"case_guid", kHourCase}, {"case_id", QStringLiteral("2026-计时-0001")}, {"emp_guid", kStranger},
                          {"stat_date", QStringLiteral("2026-03-11")}, {"from_date", QStringLiteral("1899-12-30")},
                          {"to_date", QStringLiteral("2026-03-10")}, {"add_fee", QStringLiteral("1")},
                          {"add_doc", QStringLiteral("1")}, {"save_doc", QStringLiteral("0")},
                          {"fee_title", QStringLiteral("2026-03-10 按小时法律服务收费")},
                          {"doc_title", QStringLiteral("小时收费明细（2026-03-10）")}, {"open_doc", QStringLiteral("0")},
                          {"save_folder", {}}}));
        // A change replaces the column of that name, or adds it if the row has none.
        for (const auto &[name, value] : changes)
            row.SetItemValueByNameAdd(QString::fromLatin1(name), value);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // Returns the error text, empty on success; the action's own return value is not looked at.
    // The result XML is handed out only if asked for.
    QString Run(const QString &sDataXml, bool bListOnly, QString *sResultXml = nullptr)
    {
        QString result;
        QString err;
        helper->HourChargeStatAction(sDataXml, bListOnly, result, err);
        if (sResultXml)
            *sResultXml = result;
        return err;
    }

    // Asks the host for its engine at each call and returns a reference without a check, so the
    // host has to exist.
    IPdaeDataAccess &Engine()
    {
        QObject *object = nullptr;
        host->QueryObject(HOID_PDAENGINE, object);
        return *qobject_cast<IPdaeDataAccess *>(object);
    }

    QString Status(const QString &sCase, const QDate &from, const QDate &to, qint32 calcFlag)
    {
        QString info;
        QString err;
        helper->CheckHourChargeStatusAction(sCase, from, to, calcFlag, info, err);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(err, QString());
        return QStringLiteral("%1|%2|%3").arg(colOf(info, "last_to_date"), colOf(info, "status"), colOf(info, "status_desc"));
    }

    // Names without their path, and files only; the pattern takes wildcards.
    QStringList TempFiles(const QString &pattern) const
    {
        return QDir(tempFolder).entryList({pattern}, QDir::Files);
    }

    // Packs four counts into the digits of one number, which holds while the lower three stay
    // below ten. The seeded rows alone give 1, the item settled before; the default settlement
    // gives 1113: one statistics row, one fee, one document and three settled items. The first
    // three counts cover all cases, the last only the hour-charge case.
    qint64 Written()
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge_stat")) * 1000 +
               Count(QStringLiteral("SELECT COUNT(*) FROM d_case_trans")) * 100 +
               Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")) * 10 +
               Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE calc_flag = 1 AND case_guid = $1"), {kHourCase});
    }

public:
    pelk::db::Connection conn;
    QObject *lib = nullptr;
    QString tempFolder;
    std::shared_ptr<HourChargeListScript> script;
    // Held by value and passed to the helper by address, so it has to live as long as the helper
    // does.
    DataChangeListener hourListener;
    std::vector<Notice> notices;
    std::unique_ptr<clsCaseHourChargeHelper> helper;
};

} // namespace hourstattest
