// SPDX-License-Identifier: GPL-3.0-or-later
// The hour-charge statistics on a seeded firm database, both backends, through a real host: the three
// database functions (the status row, the list, the settlement in one transaction and what the schema
// refuses), and the run of the helper with a stand-in hourly-fee list module made by its class name
// and a recording library answering "rpt.runmodal": its steps, its failures and what it announces.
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
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
constexpr QFileDevice::Permissions kAnyoneElse = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kModule = QStringLiteral("PelkRptService.CaseHourChargeList");

QString guid(const char *tail)
{
    return QStringLiteral("{CA5E8900-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

const QString kLead = guid("0000000000E1");
const QString kAssist = guid("0000000000E2");
const QString kStranger = guid("0000000000E3");
const QString kHourCase = guid("0000000000A1");
const QString kGeneralCase = guid("0000000000A2");
// The hour-charge case's items: two open in the first ten days of March, one later, one settled
// before, one still running.
const QString kMarch2 = guid("000000000101");
const QString kMarch10 = guid("000000000102");
const QString kMarch20 = guid("000000000103");
const QString kSettledBefore = guid("000000000104");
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
QStringList rowsOf(const QString &dataXml, const QStringList &columns)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(dataXml))
        return {QStringLiteral("<unreadable>")};
    QStringList rows;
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
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_REPORT_DATA_DIR "/blk_casehourcharge.rdb"),
                                sysData + QStringLiteral("/blk_casehourcharge.rdb")));
        tempFolder = phost::mduPELK::GetTempFolder();
        ASSERT_TRUE(QDir().mkpath(tempFolder));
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
        script = std::make_shared<HourChargeListScript>();
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, [s = script] { return new FakeHourChargeListModule(s); });
        auto *docListener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEDOC));
        ASSERT_NE(docListener, nullptr);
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

    void TearDown() override
    {
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, {});
        helper.reset();
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        lib = nullptr;
        HostOnTestDatabase::TearDown();
    }

    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    qint64 Count(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sql, values});
        return rs->field(0).value().toLongLong();
    }

    QString Text(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<no row>") : rs->field(0).value().toString();
    }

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
        for (const auto &[caseGuid, id, type] : {std::tuple{kHourCase, "2026-计时-0001", 2}, std::tuple{kGeneralCase, "2026-民-0002", 1}})
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_type, start_date, "
                                   "charge_emp_guid, create_emp_guid) VALUES ($1, $2, '合同纠纷', 30, $3, $4, $5, $5)"),
                    {caseGuid, QString::fromUtf8(id), type, QDate(2026, 1, 5), kLead});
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

    void As(const QString &emp)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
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
        row.Parse(rowXml({{"case_guid", kHourCase}, {"case_id", QStringLiteral("2026-计时-0001")}, {"emp_guid", kStranger},
                          {"stat_date", QStringLiteral("2026-03-11")}, {"from_date", QStringLiteral("1899-12-30")},
                          {"to_date", QStringLiteral("2026-03-10")}, {"add_fee", QStringLiteral("1")},
                          {"add_doc", QStringLiteral("1")}, {"save_doc", QStringLiteral("0")},
                          {"fee_title", QStringLiteral("2026-03-10 按小时法律服务收费")},
                          {"doc_title", QStringLiteral("小时收费明细（2026-03-10）")}, {"open_doc", QStringLiteral("0")},
                          {"save_folder", {}}}));
        for (const auto &[name, value] : changes)
            row.SetItemValueByNameAdd(QString::fromLatin1(name), value);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    QString Run(const QString &sDataXml, bool bListOnly, QString *sResultXml = nullptr)
    {
        QString result;
        QString err;
        helper->HourChargeStatAction(sDataXml, bListOnly, result, err);
        if (sResultXml)
            *sResultXml = result;
        return err;
    }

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
        EXPECT_EQ(err, QString());
        return QStringLiteral("%1|%2|%3").arg(colOf(info, "last_to_date"), colOf(info, "status"), colOf(info, "status_desc"));
    }

    QStringList TempFiles(const QString &pattern) const
    {
        return QDir(tempFolder).entryList({pattern}, QDir::Files);
    }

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
    DataChangeListener hourListener;
    std::vector<Notice> notices;
    std::unique_ptr<clsCaseHourChargeHelper> helper;
};

} // namespace

TEST_P(HourChargeStatOnFirmDatabase, StatusRowTellsWhetherTheRangeMayBeCounted)
{
    const QDate start(2026, 1, 5);
    const QDate today = QDate::currentDate();
    struct Row
    {
        const char *name;
        QString emp;
        QString caseGuid;
        qint32 calcFlag;
        QString answer;
    };
    const QString noRight = QStringLiteral("您没有对该卷宗进行小时计费统计的权限。");
    const QString notHourly = QStringLiteral("该卷宗不是小时计费卷宗，不能进行小时计费统计。");
    const Row before[] = {
        {"never counted", kLead, kHourCase, 0, QStringLiteral("|0|")},
        {"another kind of case cannot be settled", kLead, kGeneralCase, 0, QStringLiteral("|2|") + notHourly},
        {"but can be listed", kLead, kGeneralCase, -1, QStringLiteral("|0|")},
        {"an assistant may not settle", kAssist, kHourCase, 0, QStringLiteral("|3|") + noRight},
        {"but may list", kAssist, kHourCase, -1, QStringLiteral("|0|")},
        {"a stranger sees no case", kStranger, kHourCase, -1, QStringLiteral("|1|指定的卷宗没有找到。")},
    };
    for (const Row &r : before) {
        SCOPED_TRACE(r.name);
        As(r.emp);
        EXPECT_EQ(Status(r.caseGuid, start, today, r.calcFlag), r.answer);
    }
    As(kLead);
    ASSERT_EQ(Run(Settlement({{"add_doc", QStringLiteral("0")}, {"add_fee", QStringLiteral("0")}}), false), QString());
    EXPECT_EQ(Status(kHourCase, start, today, 0), QStringLiteral("2026-03-10|0|"));
    EXPECT_EQ(Status(kHourCase, start, QDate(2026, 3, 10), 0), QStringLiteral("2026-03-10|0|"));
    EXPECT_EQ(Status(kHourCase, start, QDate(2026, 3, 9), 0),
              QStringLiteral("2026-03-10|4|统计截至日期不能早于上次统计截止日期。"));
    As(kStranger);
    EXPECT_EQ(Status(kHourCase, start, today, -1), QStringLiteral("|1|指定的卷宗没有找到。"));
}

TEST_P(HourChargeStatOnFirmDatabase, ListOnlyAnswersWhatARunWouldCountAsTheItemListDoes)
{
    struct Row
    {
        const char *name;
        QString caseGuid;
        QString from;
        QString to;
        QStringList items;
    };
    const Row rows[] = {
        {"open finished items up to the last day inclusive", kHourCase, QStringLiteral("1899-12-30"),
         QStringLiteral("2026-03-10"), {kMarch2, kMarch10}},
        // An item no settlement holds is billed by the next run, whatever day the last one ended.
        {"every open item up to a later last day, whatever the first", kHourCase, QStringLiteral("2026-03-03"),
         QStringLiteral("2026-03-31"), {kMarch2, kMarch10, kMarch20}},
        {"one day takes the open items before it too", kHourCase, QStringLiteral("2026-03-10"),
         QStringLiteral("2026-03-10"), {kMarch2, kMarch10}},
        {"another kind of case lists its range, settled items too", kGeneralCase, QStringLiteral("2026-03-04"),
         QStringLiteral("2026-03-04"), {kGeneral4}},
        {"another kind of case lists settled items too", kGeneralCase, QStringLiteral("2026-03-01"),
         QStringLiteral("2026-03-04"), {kGeneral3, kGeneral4}},
        {"a range before every item", kHourCase, QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"), {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), r.caseGuid);
        params.Add(QStringLiteral("empguid"), kLead);
        params.Add(QStringLiteral("fromdate"), r.from);
        params.Add(QStringLiteral("todate"), r.to);
        QString xml;
        ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.hourchargestat_listonly"), &params, &xml))
            << Engine().GetLastError().toStdString();
        EXPECT_EQ(rowsOf(xml, {QStringLiteral("_guid_")}), r.items);
    }
    // The columns are the item list's, which are the report's.
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseguid"), kHourCase);
    params.Add(QStringLiteral("empguid"), kLead);
    params.Add(QStringLiteral("fromdate"), QStringLiteral("2026-03-02"));
    params.Add(QStringLiteral("todate"), QStringLiteral("2026-03-02"));
    QString listed;
    ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.hourchargestat_listonly"), &params, &listed));
    params.Reset();
    params.Add(QStringLiteral("caseguid"), kHourCase);
    params.Add(QStringLiteral("empguid"), kLead);
    params.Add(QStringLiteral("startdate"), QStringLiteral("2026-03-02"));
    params.Add(QStringLiteral("enddate"), QStringLiteral("2026-03-02"));
    params.Add(QStringLiteral("calcflag"), QStringLiteral("0"));
    QString items;
    ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.gethourchargeitems"), &params, &items));
    const QStringList columns{QStringLiteral("_guid_"), QStringLiteral("case_id"), QStringLiteral("emp_name"),
                              QStringLiteral("charge_desc"), QStringLiteral("s_start_time"), QStringLiteral("s_end_time"),
                              QStringLiteral("charge_minutes"), QStringLiteral("s_hour_rate"), QStringLiteral("s_charge_fee"),
                              QStringLiteral("calc_flag")};
    EXPECT_EQ(rowsOf(listed, columns), rowsOf(items, columns));
    EXPECT_EQ(rowsOf(listed, {QStringLiteral("charge_minutes"), QStringLiteral("s_charge_fee")}).value(0),
              QStringLiteral("120|600"));
}

TEST_P(HourChargeStatOnFirmDatabase, SettlementStoresItemsFeeDocumentAndFileTogether)
{
    QString result;
    ASSERT_EQ(Run(Settlement(), false, &result), QString());

    // The report data file held exactly the items that were settled.
    EXPECT_EQ(script->rows, (QStringList{kMarch2 + QStringLiteral("|会见当事人|600"), kMarch10 + QStringLiteral("|起草答辩状|150")}));
    const QString stat = Text(QStringLiteral("SELECT _guid_ FROM d_case_hour_charge_stat WHERE case_guid = $1"), {kHourCase});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE stat_guid = $1 AND calc_flag = 1 AND item_status = 3"), {stat}), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ IN ($1, $2) AND calc_flag = 0"), {kMarch20, kRunning}), 2);
    EXPECT_EQ(Text(QStringLiteral("SELECT pelk_datetext(to_date) FROM d_case_hour_charge_stat")), QStringLiteral("2026-03-10"));
    // Never counted before: the period begins with the first item's day, not with the zero date.
    EXPECT_EQ(Text(QStringLiteral("SELECT pelk_datetext(from_date) FROM d_case_hour_charge_stat")), QStringLiteral("2026-03-02"));
    EXPECT_EQ(Text(QStringLiteral("SELECT emp_guid FROM d_case_hour_charge_stat")), kLead);

    // The fee entry: the sum of the listed fees, under the statistics row.
    EXPECT_EQ(Text(QStringLiteral("SELECT t.trans_desc FROM d_case_trans t JOIN d_case_hour_charge_stat s ON s.trans_guid = t._guid_")),
              QStringLiteral("2026-03-10 按小时法律服务收费"));
    EXPECT_DOUBLE_EQ(Text(QStringLiteral("SELECT recvable_amt FROM d_case_trans WHERE case_guid = $1 AND trans_type = 1"), {kHourCase}).toDouble(), 750.0);
    // Paid by the case's client to the firm, as a fee entered by hand.
    EXPECT_EQ(Text(QStringLiteral("SELECT payee_guid || '|' || payee || '|' || payto_guid || '|' || payto FROM d_case_trans "
                                  "WHERE case_guid = $1"), {kHourCase}),
              kClient + QStringLiteral("|华东机械有限公司|") + kFirm + QStringLiteral("|衡卷律师事务所"));

    // The document with the PDF as its file, named by the statistics row and the answered rows.
    const QString doc = Text(QStringLiteral("SELECT doc_guid FROM d_case_hour_charge_stat"));
    EXPECT_EQ(rowsOf(result, {QStringLiteral("_guid_"), QStringLiteral("doc_guid")}),
              (QStringList{kMarch2 + u'|' + doc, kMarch10 + u'|' + doc}));
    EXPECT_EQ(Text(QStringLiteral("SELECT doc_title || '|' || file_name || '|' || create_emp_guid FROM d_case_doc WHERE _guid_ = $1"), {doc}),
              QStringLiteral("小时收费明细（2026-03-10）|小时收费明细（2026-03-10）.pdf|") + kLead);
    // Its kind is one the documents tab names.
    EXPECT_EQ(Text(QStringLiteral("SELECT t._name_ FROM d_case_doc d JOIN s_s_doc_type t ON t._type_ = d.doc_type "
                                  "WHERE d._guid_ = $1"), {doc}),
              QStringLiteral("一般文书"));
    auto file = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT f.file_content FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid WHERE d._guid_ = $1"), {doc}});
    ASSERT_FALSE(file->atEnd());
    EXPECT_EQ(file->field(0).value().toByteArray(), script->pdfBytes);
    EXPECT_EQ(Text(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {doc}).isEmpty(), false);

    // A second run over the same range settles nothing; the settlement itself refuses too.
    const qint64 written = Written();
    EXPECT_EQ(Run(Settlement(), false), QStringLiteral("指定时间范围内没有小时数据可以统计。"));
    PcuGeneralItems params;
    for (const auto &[name, value] : {std::pair{"caseguid", kHourCase}, {"empguid", kLead}, {"fromdate", QStringLiteral("1899-12-30")},
                                      {"todate", QStringLiteral("2026-03-10")}, {"transtitle", QStringLiteral("再次")},
                                      {"docguid", QString()}, {"statguid", guid("0000000005A2")}, {"items", QStringLiteral(";")},
                                      {"itemcount", QStringLiteral("0")}, {"firmguid", kFirm}})
        params.Add(QString::fromLatin1(name), value);
    EXPECT_FALSE(Engine().SimpleExecuteSQL(QStringLiteral("case.hourchargestat"), &params));
    EXPECT_NE(Engine().GetLastError().indexOf(QStringLiteral("指定时间范围内没有小时数据可以统计。")), -1)
        << Engine().GetLastError().toStdString();
    EXPECT_EQ(Written(), written);
}

TEST_P(HourChargeStatOnFirmDatabase, WithoutTheBillingRightNothingIsSettled)
{
    // The assistant is named on the case (he sees it); in the second row the case is shared with him
    // for billing, but not for adding documents.
    struct Row
    {
        const char *name;
        const char *shared;
        QString data;
        QString message;
    };
    const Row rows[] = {
        {"no billing right", nullptr, Settlement(), QStringLiteral("您没有对该卷宗进行小时计费统计的权限。")},
        {"billing, but no right to store the list as a document", "case.trans.edit", Settlement(),
         QStringLiteral("您没有在该卷宗中添加文档的权限。")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Execute(QStringLiteral("DELETE FROM d_access_res"));
        if (r.shared)
            Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                                   "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = $3"),
                    {kHourCase, QStringLiteral("{CA5E8900-0000-0000-0000-0000000000F2}"), QString::fromLatin1(r.shared)});
        As(kAssist);
        *script = HourChargeListScript{};
        // The refusal is the sentence alone, told before any list is made.
        EXPECT_EQ(Run(r.data, false), r.message);
        EXPECT_EQ(script->made, 0);
        EXPECT_EQ(Written(), 1); // the item settled before the run
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), 0);
        EXPECT_EQ(TempFiles(QStringLiteral("*.rdb")), QStringList());
        EXPECT_EQ(TempFiles(QStringLiteral("*.pdf")), QStringList());
        EXPECT_TRUE(notices.empty());
    }
    // Without the document the shared biller settles.
    EXPECT_EQ(Run(Settlement({{"add_doc", QStringLiteral("0")}}), false), QString());
    EXPECT_EQ(Written(), 1000 + 100 + 3);
}

TEST_P(HourChargeStatOnFirmDatabase, AFailureInsideTheSettlementWritesNothing)
{
    // The settlement as stored, but its fee entry breaks the schema after the items were marked.
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    ASSERT_TRUE(engine->RemoveFunctionDef(QStringLiteral("case.hourchargestat")));
    QString report;
    ASSERT_TRUE(engine->LoadFunctionDefsXml(QStringLiteral(
        "<functionlib><functiondef name='case.hourchargestat'><paramdef>"
        "<param name='caseguid' type='text' value=''/><param name='empguid' type='text' value=''/>"
        "<param name='fromdate' type='datetime' value=''/><param name='todate' type='datetime' value=''/>"
        "<param name='docguid' type='text' value=''/><param name='statguid' type='text' value=''/></paramdef>"
        "<function name='public.executesql'><param name='sql'>"
        "INSERT INTO d_case_hour_charge_stat (_guid_, case_guid, emp_guid, from_date, to_date, doc_guid) VALUES "
        "('%statguid%', '%caseguid%', '%empguid%', pelk_date(%fromdate%), pelk_date(%todate%), '%docguid%');"
        "UPDATE d_case_hour_charge SET calc_flag = 1, stat_guid = '%statguid%' WHERE case_guid = '%caseguid%' AND calc_flag = 0;"
        "INSERT INTO d_case_trans (_guid_, case_guid, trans_type) VALUES ('%statguid%', '%caseguid%', NULL)"
        "</param></function></functiondef></functionlib>"),
                                            report))
        << report.toStdString();
    const QString err = Run(Settlement(), false);
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(Written(), 1); // the item settled before the run
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE stat_guid IS NOT NULL")), 0);
    EXPECT_EQ(TempFiles(QStringLiteral("*.rdb")), QStringList());
    EXPECT_TRUE(notices.empty());
}

TEST_P(HourChargeStatOnFirmDatabase, RunExportsSettlesAnnouncesShowsAndOpensInThisOrder)
{
    UrlRecorder opened({QStringLiteral("file")});
    const QString folder = dir.path() + QStringLiteral("/明细");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(Run(Settlement({{"save_doc", QStringLiteral("1")}, {"save_folder", folder}, {"open_doc", QStringLiteral("1")},
                              {"stat_date", QStringLiteral("2026-03-11 16:20:00")}}),
                  false),
              QString());

    EXPECT_EQ(script->calls, (QStringList{QStringLiteral("SetHostObject"), QStringLiteral("ExportReport")}));
    EXPECT_EQ(script->format, 31);
    EXPECT_EQ(script->paramXml,
              rowXml({{"case_id", QStringLiteral("2026-计时-0001")}, {"from_date", QStringLiteral("2026-03-02")},
                      {"to_date", QStringLiteral("2026-03-10")}, {"stat_date", QStringLiteral("2026-03-11")}}));
    const QString pdf = QDir(tempFolder).filePath(QStringLiteral("小时收费明细（2026-03-10）.pdf"));
    EXPECT_EQ(script->exportedFile, pdf);
    EXPECT_TRUE(dynamic_cast<IHostTempFiles *>(host.get())->IsRegisteredTempFile(pdf));

    // The viewer got the prepared file, the four parameters and the case; it deleted the file.
    const QStringList names = lib->property("names").toStringList();
    EXPECT_EQ(host->GetLastError(), QString());
    ASSERT_EQ(names, QStringList{QStringLiteral("rpt.runmodal")});
    const QString command = lib->property("commands").toStringList().value(0);
    PcuGeneralItems options;
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(command));
    for (const auto &[name, value] : {std::pair{"rpt_id", kModule}, {"query_data", QStringLiteral("0")},
                                      {"query_param", QStringLiteral("0")}, {"rpt_data_file", script->dataFile},
                                      {"case_guid", kHourCase}, {"case_id", QStringLiteral("2026-计时-0001")},
                                      {"from_date", QStringLiteral("2026-03-02")}, {"to_date", QStringLiteral("2026-03-10")},
                                      {"stat_date", QStringLiteral("2026-03-11")}}) {
        SCOPED_TRACE(name);
        const pelk::xml::Node option = cmd.selectSingleNode(QStringLiteral("//*[@name=") + pelk::xml::xpathLiteral(QString::fromLatin1(name)) + u']');
        ASSERT_FALSE(option.isNull());
        EXPECT_EQ(option.attribute(QStringLiteral("value")), value);
    }
    EXPECT_FALSE(QFile::exists(script->dataFile));
    EXPECT_EQ(lib->property("report.rows").toStringList().size(), 2);

    // The copy in the folder is what was stored, and it is what was opened.
    const QString copy = QDir(folder).filePath(QStringLiteral("小时收费明细（2026-03-10）.pdf"));
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), script->pdfBytes);
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(opened.opened.value(0).toLocalFile(), QFileInfo(copy).canonicalFilePath());

    // The billable-hour lists and the case's documents hear of it.
    const QString doc = Text(QStringLiteral("SELECT doc_guid FROM d_case_hour_charge_stat"));
    const QString trans = Text(QStringLiteral("SELECT trans_guid FROM d_case_hour_charge_stat"));
    QStringList heard;
    for (const Notice &n : notices)
        heard << QStringLiteral("%1 %2 %3").arg(n.kind).arg(n.id).arg(n.dataId);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("list 2006 ") + kHourCase, QStringLiteral("added 2004 ") + doc,
                                  QStringLiteral("added 2003 ") + trans}));
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(colOf(notices[1].param, "case_guid"), kHourCase);
    EXPECT_EQ(colOf(notices[2].param, "case_guid"), kHourCase);
}

TEST_P(HourChargeStatOnFirmDatabase, FailuresBeforeTheSettlementLeaveNothing)
{
    struct Row
    {
        const char *name;
        std::function<void(HourChargeStatOnFirmDatabase &)> arrange;
        QString data;
        QString message;
        qint32 made;
    };
    const Row rows[] = {
        {"the export fails", [](HourChargeStatOnFirmDatabase &t) { t.script->failExport = true; }, Settlement(),
         QStringLiteral("导出报表出错。"), 1},
        {"no items up to the last day", [](HourChargeStatOnFirmDatabase &) {},
         Settlement({{"to_date", QStringLiteral("2026-02-28")}}),
         QStringLiteral("指定时间范围内没有小时数据可以统计。"), 0},
        {"the module is not there",
         [](HourChargeStatOnFirmDatabase &) { clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, [] { return new QObject; }); },
         Settlement(), QStringLiteral("报表对象创建失败 - PelkRptService.CaseHourChargeList尚未发布(?)"), 0},
        {"a title that would hide the file", [](HourChargeStatOnFirmDatabase &) {},
         Settlement({{"doc_title", QStringLiteral(".明细")}}), QStringLiteral("文档标题不能用作文件名，请重新输入文档标题。"), 0},
        // The file layer's own words are English: the user reads what failed (last: the blank stays broken).
        {"a blank report data file that is no database",
         [blankPath = QString(dir.path() + QStringLiteral("/sysdata/blk_casehourcharge.rdb"))](HourChargeStatOnFirmDatabase &) {
             QFile blank(blankPath);
             blank.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             ASSERT_TRUE(blank.open(QIODevice::WriteOnly | QIODevice::Truncate));
             blank.write("not a report data file");
         },
         Settlement(), QStringLiteral("准备报表数据文件出错。"), 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        *script = HourChargeListScript{};
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, [s = script] { return new FakeHourChargeListModule(s); });
        r.arrange(*this);
        EXPECT_EQ(Run(r.data, false), r.message);
        EXPECT_EQ(script->made, r.made);
        EXPECT_EQ(Written(), 1);
        EXPECT_EQ(TempFiles(QStringLiteral("*.rdb")), QStringList());
        EXPECT_EQ(TempFiles(QStringLiteral("*.pdf")), QStringList());
        EXPECT_EQ(lib->property("names").toStringList(), QStringList());
        EXPECT_TRUE(notices.empty());
    }
}

TEST_P(HourChargeStatOnFirmDatabase, ListOnlySettlesNothingAndAsksBeforeReplacingACopy)
{
    // A umask that lets others read what the program does not keep to its user.
    const mode_t umask = ::umask(022);
    const auto restoreUmask = qScopeGuard([umask] { ::umask(umask); });
    const QString folder = dir.path() + QStringLiteral("/copies");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/清单.pdf");
    const QString data = Settlement({{"case_guid", kGeneralCase}, {"from_date", QStringLiteral("2026-03-01")},
                                     {"to_date", QStringLiteral("2026-03-04")}, {"save_doc", QStringLiteral("1")},
                                     {"save_folder", folder + u'/'}, {"doc_title", QStringLiteral(" 清单 ")}});
    struct Row
    {
        const char *name;
        pelk::MessageAnswer answer;
        QByteArray content;
        qint32 asked;
    };
    const Row rows[] = {
        {"a new file is copied without asking", pelk::MessageAnswer::No, script->pdfBytes, 0},
        {"an existing one stays when the user says no", pelk::MessageAnswer::No, QByteArrayLiteral("旧的"), 1},
        {"and is replaced when he says yes", pelk::MessageAnswer::Yes, script->pdfBytes, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(copy);
        if (r.asked) {
            QFile old(copy);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("旧的");
        }
        MessageRecorder messages(r.answer);
        QString result;
        ASSERT_EQ(Run(data, true, &result), QString());
        EXPECT_EQ(rowsOf(result, {QStringLiteral("_guid_")}), (QStringList{kGeneral3, kGeneral4}));
        EXPECT_EQ(qint32(messages.shown.size()), r.asked);
        if (r.asked) {
            EXPECT_NE(messages.texts().value(0).indexOf(copy), -1);
        }
        QFile copied(copy);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), r.content);
        // A copy holds the client's fees: the user's alone, whatever the umask or the file replaced.
        if (r.content == script->pdfBytes) {
            EXPECT_EQ(QFileInfo(copy).permissions() & kAnyoneElse, QFileDevice::Permissions());
            EXPECT_TRUE(QFileInfo(copy).permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    }
    // Listing writes nothing, whatever the row asked for.
    EXPECT_EQ(Written(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE case_guid = $1 AND calc_flag = 1"), {kGeneralCase}), 1);
    EXPECT_TRUE(notices.empty());
}

TEST_P(HourChargeStatOnFirmDatabase, TheInstalledHourlyFeeListMakesThePdfThatIsStored)
{
    // The report service's own module, from the plugin folder.
    clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, {});
    ASSERT_EQ(Run(Settlement(), false), QString());
    const QString pdf = QDir(tempFolder).filePath(QStringLiteral("小时收费明细（2026-03-10）.pdf"));
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    for (const QString &shown : {QStringLiteral("会见当事人"), QStringLiteral("起草答辩状"), QStringLiteral("2026-计时-0001"),
                                 QStringLiteral("2026-03-02")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // The period the case's document prints begins with the first item, never with the zero date.
    EXPECT_FALSE(text.contains(QStringLiteral("1899"))) << text.toStdString();
    QFile exported(pdf);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    auto file = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT f.file_content FROM d_case_hour_charge_stat s JOIN d_case_doc d ON d._guid_ = s.doc_guid "
                       "JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid"), {}});
    ASSERT_FALSE(file->atEnd());
    EXPECT_EQ(file->field(0).value().toByteArray(), exported.readAll());
    EXPECT_EQ(lib->property("names").toStringList(), QStringList{QStringLiteral("rpt.runmodal")});
}

TEST_P(HourChargeStatOnFirmDatabase, SettlementBillsTheListedItemsWhateverAnotherWorkstationWritesMeanwhile)
{
    // Another workstation on the same firm database, writing while this one exports the list.
    PdaeDbAccessEngine other;
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(other, database().connectionString()), QString());
    const QString added = guid("000000000106");
    auto params = [](std::initializer_list<std::pair<const char *, QString>> values) {
        auto items = std::make_shared<PcuGeneralItems>();
        for (const auto &[name, value] : values)
            items->Add(QString::fromLatin1(name), value);
        return items;
    };
    // The March 10th item's rate set to 260 by an employee, nothing else changed; the store's answer.
    const auto changeRate = [&](PdaeDbAccessEngine &e, const QString &sEmp, QString &answer) {
        const auto p = params({{"guid", kMarch10}, {"empguid", sEmp}, {"rowversion", QStringLiteral("1")},
                               {"setrate", QStringLiteral("1")}, {"hourrate", QStringLiteral("260")},
                               {"setdesc", QStringLiteral("0")}, {"chargedesc", {}},
                               {"setstart", QStringLiteral("0")}, {"hasstart", QStringLiteral("0")},
                               {"starttime", QStringLiteral("1899-12-30 00:00:00")},
                               {"setend", QStringLiteral("0")}, {"hasend", QStringLiteral("0")},
                               {"endtime", QStringLiteral("1899-12-30 00:00:00")},
                               {"setremark", QStringLiteral("0")}, {"remark", {}}});
        return e.SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitem"), p.get(), &answer, true);
    };
    struct Row
    {
        const char *name;
        std::function<bool(PdaeDbAccessEngine &)> write;
        QString error;
        QStringList billed;
        QStringList open;
    };
    const Row rows[] = {
        {"the assistant adds an item in the range: it stays open for the next run",
         [&](PdaeDbAccessEngine &e) {
             const auto p = params({{"guid", added}, {"caseguid", kHourCase}, {"empguid", kAssist}, {"lawyer", kAssist},
                                    {"hourrate", QStringLiteral("0")}, {"chargedesc", QStringLiteral("补充证据")},
                                    {"hasstart", QStringLiteral("1")}, {"starttime", QStringLiteral("2026-03-08 10:00:00")},
                                    {"hasend", QStringLiteral("1")}, {"endtime", QStringLiteral("2026-03-08 11:00:00")},
                                    {"remark", {}}});
             QString answer;
             return e.SimpleExecuteSQL(QStringLiteral("case.addhourchargeitem"), p.get(), &answer, true) &&
                    colOf(answer, "added") == u"1";
         },
         {}, {kMarch2, kMarch10}, {added, kMarch20, kRunning}},
        {"the stopwatch finishes the running item: not listed, not billed",
         [&](PdaeDbAccessEngine &e) {
             const auto p = params({{"guid", kRunning}, {"empguid", kLead}, {"timing", QStringLiteral("0")}});
             QString answer;
             return e.SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitemendtime"), p.get(), &answer, true) &&
                    !colOf(answer, "s_end_time").isEmpty();
         },
         {}, {kMarch2, kMarch10}, {kMarch20, kRunning}},
        // The rate is the billing right's: the store refuses the owner's change itself.
        {"the assistant's change of the rate of his listed item is refused: both are billed",
         [&](PdaeDbAccessEngine &e) {
             QString answer;
             return changeRate(e, kAssist, answer) && answer.isEmpty();
         },
         {}, {kMarch2, kMarch10}, {kMarch20, kRunning}},
        {"the lead changes the rate of a listed item: nothing is billed",
         [&](PdaeDbAccessEngine &e) {
             QString answer;
             return changeRate(e, kLead, answer) && colOf(answer, "_guid_") == kMarch10;
         },
         kListChanged, {}, {kMarch2, kMarch10, kMarch20, kRunning}},
        {"the assistant deletes a listed item: nothing is billed",
         [&](PdaeDbAccessEngine &e) {
             const auto p = params({{"guid", kMarch10}, {"empguid", kAssist}});
             return e.SimpleDeleteDataItem(QStringLiteral("case.deletehourchargeitem"), p.get());
         },
         kListChanged, {}, {kMarch2, kMarch20, kRunning}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        for (const char *table : {"d_case_hour_charge", "d_case_hour_charge_stat", "d_case_trans", "d_case_doc", "d_case_doc_file"})
            Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        ASSERT_NO_FATAL_FAILURE(SeedItems());
        notices.clear();
        *script = HourChargeListScript{};
        bool written = false;
        script->duringExport = [&] { written = r.write(other); };
        EXPECT_EQ(Run(Settlement(), false), r.error);
        EXPECT_TRUE(written) << other.GetLastError().toStdString();
        QStringList billed;
        for (const QString &item : {kMarch2, kMarch10})
            if (Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 1"), {item}) == 1)
                billed << item;
        EXPECT_EQ(billed, r.billed);
        QStringList open;
        for (const QString &item : {added, kMarch2, kMarch10, kMarch20, kRunning})
            if (Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 0 "
                                     "AND stat_guid IS NULL"), {item}) == 1)
                open << item;
        EXPECT_EQ(open, r.open);
        if (r.error.isEmpty()) {
            // What was billed is what the PDF listed and priced.
            EXPECT_EQ(script->rows, (QStringList{kMarch2 + QStringLiteral("|会见当事人|600"), kMarch10 + QStringLiteral("|起草答辩状|150")}));
            EXPECT_DOUBLE_EQ(Text(QStringLiteral("SELECT recvable_amt FROM d_case_trans WHERE case_guid = $1"), {kHourCase}).toDouble(), 750.0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), 1);
        } else {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge_stat")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_trans")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), 0);
            EXPECT_EQ(TempFiles(QStringLiteral("*.pdf")), QStringList());
            EXPECT_TRUE(notices.empty());
        }
    }
    // The refused run is run again over the same range and bills what is there now.
    *script = HourChargeListScript{};
    EXPECT_EQ(Run(Settlement(), false), QString());
    EXPECT_EQ(script->rows, QStringList{kMarch2 + QStringLiteral("|会见当事人|600")});
}

TEST_P(HourChargeStatOnFirmDatabase, ACopyThatFailsAfterTheSettlementSaysTheRunIsStored)
{
    // A folder holding a folder of the list's name: the copy cannot be made.
    const QString folder = dir.path() + QStringLiteral("/明细");
    const QString target = folder + QStringLiteral("/小时收费明细（2026-03-10）.pdf");
    ASSERT_TRUE(QDir().mkpath(target));
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    EXPECT_EQ(Run(Settlement({{"save_doc", QStringLiteral("1")}, {"save_folder", folder}}), false), QString());
    // Stored whole: items, fee and document; the viewer still shows the list.
    EXPECT_EQ(Written(), 1000 + 100 + 10 + 3);
    EXPECT_EQ(lib->property("names").toStringList(), QStringList{QStringLiteral("rpt.runmodal")});
    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
    EXPECT_NE(texts.value(1).indexOf(QStringLiteral("小时计费统计已经完成并保存到卷宗中")), -1) << texts.join(u'\n').toStdString();
    EXPECT_NE(texts.value(1).indexOf(target), -1);
    // A retry finds nothing open: the run was not to be repeated.
    EXPECT_EQ(Run(Settlement(), false), QStringLiteral("指定时间范围内没有小时数据可以统计。"));
}

INSTANTIATE_TEST_SUITE_P(Backends, HourChargeStatOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
