// SPDX-License-Identifier: GPL-3.0-or-later
// The data collections on a seeded firm database, both backends, created through the host's
// component factory from the built plugin with the installed command libraries loaded: each list
// read through the installed definitions, the checks against stored rows, the host's refusal of a
// right; and the system-data window opened by "sysdata.mgmt" end to end.
#include "clsDataCollection.h"

#include "HostInstallationTest.h"
#include "HostTestSupport.h"
#include "ModalDriver.h"

#include "HostMgmtWindows.h"
#include "clsHostObj.h"
#include "frmCHLSysDataMgmt.h"

#include "ComponentFactory.h"
#include "DataChangeListener.h"
#include "IPelkDataCollection.h"
#include "IPelkModule.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PcuOption.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// SetUp inserts none of the first four keys. kAdminUser, kPlainRole and kSS must already be rows
// of the seeded database, since the tests list them or hang their own rows on them.
const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString kPlainRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kSS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
// From here on the keys belong to rows that SetUp inserts itself, so the tests may count and
// delete them.
const QString kEmp = QStringLiteral("{E0000000-0000-0000-0000-0000000000E1}");
const QString kUser = QStringLiteral("{B0000000-0000-0000-0000-0000000000B1}");
const QString kSub = QStringLiteral("{C0000000-0000-0000-0000-0000000000D1}");
const QString kSubSub = QStringLiteral("{C0000000-0000-0000-0000-0000000000D2}");
const QString kHour1 = QStringLiteral("{C0000000-0000-0000-0000-0000000000F1}");
const QString kHour2 = QStringLiteral("{C0000000-0000-0000-0000-0000000000F2}");
const QString kDeal = QStringLiteral("{C0000000-0000-0000-0000-0000000000E1}");

// The record tree by key: "key[child child]".
QString Tree(const PucDataList &list)
{
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    const qint32 key = list.GetReportControlColItemIndex(QStringLiteral("_guid_"));
    // A std::function and not auto, because the lambda calls itself through the captured name;
    // that reference holds since the calls end before this function returns.
    std::function<QString(const PucRecord *)> text = [&](const PucRecord *record) {
        QString out = record->Value(key);
        if (record->ChildCount() > 0) {
            QStringList children;
            for (qint32 i = 0; i < record->ChildCount(); ++i)
                children << text(record->Child(i));
            // A leaf has no brackets, so nesting shows in the text: the seeded department with the
            // two inserted below it reads "kSS[kSub[kSubSub]]", with the keys in place of the
            // names.
            out += u'[' + children.join(u' ') + u']';
        }
        return out;
    };
    QStringList top;
    for (qint32 i = 0; i < model->TopCount(); ++i)
        top << text(model->Top(i));
    return top.join(u' ');
}

// The number of records at any depth.
qint32 RecordCount(const PucDataList &list)
{
    qint32 count = 0;
    // Counts nested records too: the department list has three rows at the top and two below the
    // first, which makes 5.
    list.DataListControl()->RecordModel()->ForEachRecord([&count](PucRecord &) { ++count; });
    return count;
}

// The items of a text split at sSep, sorted: for rows whose order is the backend's collation's.
QString Sorted(const QString &sText, QChar cSep)
{
    // "b a" and "a b" both become "a b". Duplicates are kept, so a row read twice still makes the
    // comparison fail.
    QStringList parts = sText.split(cSep);
    parts.sort();
    return parts.join(cSep);
}

// The values of the fields of every record, depth first: "a|b;a|b".
QString Cells(const PucDataList &list, const QStringList &cFields)
{
    QStringList rows;
    list.DataListControl()->RecordModel()->ForEachRecord([&](PucRecord &record) {
        QStringList cells;
        for (const QString &field : cFields) {
            const qint32 item = list.GetReportControlColItemIndex(field);
            // The check box is asked for per record, not per column. A row without one falls
            // through to its value, which is why a sub-department reads "民事组|||", a name and three
            // empty cells, while a top department shows "[x]" or "[ ]".
            cells << (record.HasCheckbox(item) ? (record.Checked(item) ? QStringLiteral("[x]") : QStringLiteral("[ ]"))
                                               : record.Value(item));
        }
        rows << cells.join(u'|');
    });
    return rows.join(u';');
}

// A collection in everything but its module type, which is a dialog's.
class DialogTypeDC final : public clsDataCollection
{
public:
    // Inherits its meta-object from clsDataCollection, so the cast to IPelkDataCollection succeeds
    // and ModuleType is what tells it apart. The window test plants it in place of a real
    // collection.
    DialogTypeDC()
        : clsDataCollection({QStringLiteral("DialogTypeDC"), QStringLiteral("{00000000-0000-0000-0000-000000000002}"),
                             PELK_DATACHANGE_ID_MGMT, QStringLiteral("dialog"), QStringLiteral("hourchg.getitems"),
                             QStringLiteral("_guid_"), QString()})
    {
    }
    PelkModuleTypeEnum ModuleType() const override { return PELK_MODULETYPE_GENERALDIALOG; }

protected:
    QList<Column> Columns() const override { return {HiddenColumn(QStringLiteral("_guid_"))}; }
};

// Prepares a logged-on host with its command libraries and a handful of known rows for each test.
// Tests make a collection with Create, reach its interface through DC, and compare what Cells and
// Tree read from the list with rows written through the fixture's own connection. The window tests
// use OpenWindow and Open to go through the real controls instead.
class CollectionsOnInstalledHost : public HostInstallationTest
{
protected:
    void SetUp() override
    {
        // An ASSERT inside a called function leaves only that function, so the wrapper is needed
        // to stop SetUp when the base set-up or the log-on fails.
        ASSERT_NO_FATAL_FAILURE(HostInstallationTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // The folder is created before the lookup manager is pointed at it; the path handed over
        // ends in a slash, the one created does not.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
        ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
        // The listener is asked for under the general management id, yet notices with a list's own
        // id, such as 6011 for hour-charge items, arrive on it as well.
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT));
        ASSERT_NE(listener, nullptr);
        // Records additions only; edits and deletions leave no entry in notices. The context
        // object ends the connection when it is destroyed, so that the lambda is not called
        // through a dead fixture.
        QObject::connect(listener, &DataChangeListener::DataAdded, &context,
                         [this](qint32 id, const QString &key, const QString &) {
                             notices << QString::number(id) + QStringLiteral(" added ") + key;
                         });
        conn.open(database().connectionString());
        // Inserted before the account, whose emp_guid refers to it.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E01', '张明', 1)"), {kEmp});
        // The stored user_name is deliberately unlike the employee's name: the user list is
        // expected to show 张明, which proves that it takes the name from the employee and not from
        // this column.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, build_in_flag) "
                               "VALUES ($1, 'zhang', 'old name', $2, $3, 0)"),
                {kUser, kEmp, kPlainRole});
        // The parameters are not used in order: $1 is kSub, $2 kSubSub and $3 kSS. The first row
        // therefore hangs under the seeded department and the second under the first, giving a
        // tree three levels deep.
        Execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _pguid_, _uid_, _code_, _name_, _desc_, index_str, "
                               "case_type_flag, system_flag) VALUES ($1, $3, '0101', 'MS', '民事组', '', '01', 7, 0), "
                               "($2, $1, '010101', 'HT', '合同小组', '', '01', 7, 0)"),
                {kSub, kSubSub, kSS});
        Execute(QStringLiteral("INSERT INTO s_l_case_hour_charge_list (_guid_, _name_) VALUES ($1, '出庭'), ($2, '会见')"),
                {kHour1, kHour2});
        // The counter numbers the authority.
        Execute(QStringLiteral("INSERT INTO d_dealership (_guid_, _desc_) VALUES ($1, '代为承认、放弃、变更诉讼请求')"),
                {kDeal});
    }

    void TearDown() override
    {
        // These are the names whose creators the window test replaces. Registering an empty
        // creator here, and not at the end of that test, also covers a test that stopped at an
        // ASSERT; it comes before the base tear-down because it still needs the host.
        for (const char *name : {"PelkDCService.CaseCatDC", "PelkDCService.HourChgDC", "PelkDCService.DealershipDC"})
            host->GetComponentFactory().RegisterBuiltIn(QLatin1String(name), {});
        HostInstallationTest::TearDown();
    }

    // Fills the host's existing user object, so a second call switches the user of a running host;
    // collections made earlier keep working under the new user. It returns void because the ASSERT
    // macros require that.
    void LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(sUserGUID, sUserID, sEmpGUID))) << user->GetLastError().toStdString();
    }

    void Execute(const QString &sSql, const QVariantList &cValues = {})
    {
        // Runs on the fixture's own connection, beside the host's engine, and sends no notice. A
        // list shows rows written here only after it has read again.
        conn.execute(pelk::db::Statement{sSql, cValues});
    }

    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    // A collection made by the host's factory and given the host.
    std::unique_ptr<QObject> Create(const char *sClass)
    {
        std::unique_ptr<QObject> object(
            host->GetComponentFactory().Create(QStringLiteral("PelkDCService.") + QLatin1String(sClass)));
        // A function that returns a value cannot use ASSERT, so a failed creation is reported and
        // null is returned. The cast below copes with null, and so does DC.
        EXPECT_NE(object, nullptr) << sClass;
        if (auto *module = qobject_cast<IPelkModule *>(object.get()))
            module->SetHostObject(host.get());
        return object;
    }

    static IPelkDataCollection *DC(const std::unique_ptr<QObject> &cObject)
    {
        // The pointer is borrowed: it is good only as long as the unique_ptr it came from.
        return qobject_cast<IPelkDataCollection *>(cObject.get());
    }

    frmCHLSysDataMgmt *OpenWindow(const QStringList &cOptions = {})
    {
        phost::RegisterMgmtWindows();
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("sysdata.mgmt"), cOptions)))
            << host->GetLastError().toStdString();
        // The command reports success but does not hand out the window, so it is looked up by
        // object name among the visible top-level windows. The caller closes and deletes it.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmCHLSysDataMgmt" && window->isVisible())
                return qobject_cast<frmCHLSysDataMgmt *>(window);
        }
        return nullptr;
    }

    // Selects the node of the key and presses 打开.
    static void Open(frmCHLSysDataMgmt *w, const QString &sKey)
    {
        auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // A key that no node carries leaves the selection as it was, and the button then opens
            // the node selected before. Tests should therefore check CurrentKey after opening.
            if ((*it)->data(0, Qt::UserRole).toString() == sKey)
                tree->setCurrentItem(*it);
        }
        FindControl<QPushButton>(w, "cmdOpen")->click();
    }

    MessageRecorder messages;
    pelk::db::Connection conn;
    DataChangeListener *listener = nullptr;
    QObject context;
    QStringList notices;
};

} // namespace

// Reads the four lists the window offers, first with rows, then one of them empty and with a
// failing function. The expected texts mix seeded rows with those from SetUp.
TEST_P(CollectionsOnInstalledHost, EachCollectionReadsItsListFromTheFirmDatabase)
{
    struct Case
    {
        const char *className;
        QStringList fields;
        QString tree;
        QString cells;
    };
    const Case cases[] = {
        {"UserDC",
         {QStringLiteral("user_id"), QStringLiteral("user_name"), QStringLiteral("role_name"), QStringLiteral("build_in_flag")},
         kAdminUser + u' ' + kUser,
         QStringLiteral("admin|系统管理员|系统管理员|[x];zhang|张明|普通用户|[ ]")},
        {"CaseCatDC",
         {QStringLiteral("_name_"), QStringLiteral("case_ss_flag"), QStringLiteral("case_fs_flag"), QStringLiteral("case_zc_flag")},
         kSS + u'[' + kSub + u'[' + kSubSub + QStringLiteral("]] {6A1C3E10-0001-4C2B-9E5D-0000000000A2} "
                                                            "{6A1C3E10-0001-4C2B-9E5D-0000000000A3}"),
         QStringLiteral("诉讼部|[x]|[ ]|[ ];民事组|||;合同小组|||;非诉讼业务部|[ ]|[x]|[ ];仲裁部|[ ]|[ ]|[x]")},
        {"HourChgDC", {QStringLiteral("_name_")}, Sorted(kHour1 + u' ' + kHour2, u' '), Sorted(QStringLiteral("会见;出庭"), u';')},
        {"DealershipDC", {QStringLiteral("id"), QStringLiteral("_desc_")}, kDeal, QStringLiteral("1|代为承认、放弃、变更诉讼请求")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<QObject> object = Create(c.className);
        IPelkDataCollection *collection = DC(object);
        ASSERT_NE(collection, nullptr);
        PucDataList list;
        // The columns must be set up before the first refresh, because rows are matched to them by
        // field name and Cells looks its fields up the same way. Each case starts with a fresh
        // list.
        ASSERT_TRUE(collection->InitializeDataList(&list));
        ASSERT_TRUE(collection->RefreshUI(&list)) << collection->GetLastError().toStdString();
        // Hour-charge items come by name, in the backend's collation.
        const bool byName = QByteArray(c.className) == "HourChgDC";
        // The expected text was sorted when the case was built, so the text read has to go through
        // Sorted too; the other lists are compared in the order they come.
        EXPECT_EQ(byName ? Sorted(Tree(list), u' ') : Tree(list), c.tree);
        EXPECT_EQ(byName ? Sorted(Cells(list, c.fields), u';') : Cells(list, c.fields), c.cells);
        // The wrong kind of list, after the read.
        QObject notAList;
        EXPECT_FALSE(collection->RefreshUI(&notAList));
        EXPECT_EQ(collection->GetLastError(), QStringLiteral("数据显示列表类型不对。"));
    }

    // An empty list, and a function that fails: its error, the rows kept.
    const std::unique_ptr<QObject> object = Create("HourChgDC");
    PucDataList list;
    ASSERT_TRUE(DC(object)->InitializeDataList(&list));
    Execute(QStringLiteral("DELETE FROM s_l_case_hour_charge_list"));
    // No rows is a success and clears the list. It is checked before the failing read, so that an
    // empty list cannot be mistaken for an error.
    ASSERT_TRUE(DC(object)->RefreshUI(&list)) << DC(object)->GetLastError().toStdString();
    EXPECT_EQ(RecordCount(list), 0);
    Execute(QStringLiteral("INSERT INTO s_l_case_hour_charge_list (_guid_, _name_) VALUES ($1, '出庭')"), {kHour1});
    ASSERT_TRUE(DC(object)->RefreshUI(&list));
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The definition is replaced under the same name, so the collection runs unchanged and the
    // failure comes from the database itself. The missing table's name must then turn up in the
    // collection's error text.
    ASSERT_TRUE(engine->RemoveFunctionDef(QStringLiteral("hourchg.getitems")));
    QString report;
    ASSERT_TRUE(engine->LoadFunctionDefsXml(
        QStringLiteral("<functionlib><functiondef name=\"hourchg.getitems\"><function name=\"public.getdata\">"
                       "<param name=\"sql\">SELECT _guid_, _name_ FROM no_such_table</param></function></functiondef>"
                       "</functionlib>"),
        report))
        << report.toStdString();
    EXPECT_FALSE(DC(object)->RefreshUI(&list));
    EXPECT_TRUE(DC(object)->GetLastError().contains(QStringLiteral("no_such_table"))) << DC(object)->GetLastError().toStdString();
    // The one row loaded before the failure is still there: the read throws before the list is
    // given anything to load.
    EXPECT_EQ(Tree(list), kHour1);
}

// Covers the collections that have no node in the system-data window. Reading works for each of
// them, while their commands come back refused, and the refusal has to carry the host's own text.
TEST_P(CollectionsOnInstalledHost, TheCollectionsNoWindowOpensReadTheirListsAndReportTheHostsRefusal)
{
    // Taken from the clock because the leave list is expected to hold this year's grant and not
    // the one of three years ago: run in 2026, the row of 2026 appears and that of 2023 does not.
    const int year = QDate::currentDate().year();
    Execute(QStringLiteral("INSERT INTO s_l_case_trans_list (_guid_, _desc_) VALUES ('{T1}', '代收诉讼费')"));
    // level_flag holds one bit per approval level, level n being 2 to the power n. 10 is 2 + 8, so
    // levels 1 and 3 are ticked; 4 is level 2 alone. The expected cells below follow from this.
    Execute(QStringLiteral("INSERT INTO s_l_case_approval_reason (_guid_, _uid_, _type_, _name_, level_flag) VALUES "
                           "('{R1}', '01', 1, '材料不全', 10), ('{R2}', '02', 2, '收费过低', 4)"));
    Execute(QStringLiteral("INSERT INTO d_holiday (_guid_, _name_, from_date, to_date, lunar_flag, remind_flag, system_flag) "
                           "VALUES ('{H1}', '春节', '2026-02-17', '2026-02-23', 1, 0, 1)"));
    Execute(QStringLiteral("INSERT INTO d_emp_vacation (_guid_, emp_guid, vac_type, vac_year, vac_days) VALUES "
                           "('{V1}', $1, 1, $2, 10), ('{V0}', $1, 1, $3, 5)"),
            {kEmp, year, year - 3});
    // The dates are fixed while vac_year follows the clock. The 3 stored in vac_days is the number
    // expected as used further down.
    Execute(QStringLiteral("INSERT INTO d_emp_vacation_log (_guid_, emp_guid, vac_type, vac_year, from_date, to_date, vac_days) "
                           "VALUES ('{L1}', $1, 1, $2, '2026-03-02 00:00:00', '2026-03-04 23:59:59', 3)"),
            {kEmp, year});
    // Payment types and income types lie in two tables, with _type_ values that do not overlap, so
    // a FinanceItems list read from the wrong table is noticed.
    Execute(QStringLiteral("INSERT INTO s_l_fina_pay_type (_type_, id, _name_, _desc_) VALUES (5, 1, '现金', ''), (6, 2, '转账', '')"));
    Execute(QStringLiteral("INSERT INTO s_l_fina_inbiz_type (_type_, id, _name_) VALUES (9, 1, '律师费')"));
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_OPTION, object));
    auto *options = qobject_cast<PcuOption *>(object);
    ASSERT_NE(options, nullptr);
    // Set before ApprReasonDC is created: the case below reads the columns level_1 to level_3,
    // which need a level count of 3.
    ASSERT_TRUE(options->SetOption(QStringLiteral("LevelCount"), QStringLiteral("3"), QStringLiteral("@database"),
                                   QStringLiteral("caseapproval")));

    struct Case
    {
        const char *className;
        QStringList fields;
        QString cells;
        QString specifier;
    };
    // FinanceItems appears twice because its specifier decides what is read: PAY gives the payment
    // types, INBIZ the income types. The second specifier also names a table, d_user, and the
    // expected rows show that this does not redirect the read.
    const Case cases[] = {
        {"TransDescDC", {QStringLiteral("_desc_")}, QStringLiteral("代收诉讼费"), {}},
        {"ApprReasonDC",
         {QStringLiteral("_type_"), QStringLiteral("_name_"), QStringLiteral("level_1"), QStringLiteral("level_2"),
          QStringLiteral("level_3")},
         QStringLiteral("1|材料不全|[x]|[ ]|[x];2|收费过低|[ ]|[x]|[ ]"),
         {}},
        {"HolidayDC",
         {QStringLiteral("_name_"), QStringLiteral("s_from_date"), QStringLiteral("s_to_date"), QStringLiteral("lunar_flag"),
          QStringLiteral("remind_flag")},
         QStringLiteral("春节|2026-02-17|2026-02-23|[x]|[ ]"),
         {}},
        {"EmpVacationDC", {QStringLiteral("emp_name"), QStringLiteral("vac_year")}, QStringLiteral("张明|") + QString::number(year), {}},
        {"FinanceItems", {QStringLiteral("_type_"), QStringLiteral("_name_")}, QStringLiteral("5|现金;6|转账"),
         QStringLiteral("<row><col name='key' value='PAY'/></row>")},
        {"FinanceItems", {QStringLiteral("_type_"), QStringLiteral("_name_")}, QStringLiteral("9|律师费"),
         QStringLiteral("<row><col name='key' value='INBIZ'/><col name='tablename' value='d_user'/></row>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<QObject> created = Create(c.className);
        IPelkDataCollection *collection = DC(created);
        ASSERT_NE(collection, nullptr);
        PucDataList list;
        ASSERT_TRUE(collection->InitializeDataList(&list)) << collection->GetLastError().toStdString();
        // The other collections get an empty specifier, which leaves them with their default rows.
        ASSERT_TRUE(collection->RefreshUI(&list, c.specifier)) << collection->GetLastError().toStdString();
        EXPECT_EQ(Cells(list, c.fields), c.cells);
    }

    // The day counts of the leave: granted, used in that year, left.
    {
        const std::unique_ptr<QObject> created = Create("EmpVacationDC");
        PucDataList list;
        ASSERT_TRUE(DC(created)->InitializeDataList(&list));
        ASSERT_TRUE(DC(created)->RefreshUI(&list));
        const PucRecord *record = list.GetReportRecordByKeyValue(QStringLiteral("{V1}"));
        ASSERT_NE(record, nullptr);
        // The columns are addressed by position, so a column added or moved before them in
        // EmpVacationDC shifts these numbers. The last value is derived: 10 granted less 3 used
        // leaves 7.
        EXPECT_DOUBLE_EQ(record->Value(7).toDouble(), 10.0);
        EXPECT_DOUBLE_EQ(record->Value(8).toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(record->Value(9).toDouble(), 7.0);
    }

    // The built-in holiday is kept; the commands no library answers come back as the host's refusal.
    const std::unique_ptr<QObject> holidays = Create("HolidayDC");
    // {H1} was stored with system_flag 1. The text expected is the collection's own, so the
    // refusal comes from its check and not from the host.
    EXPECT_FALSE(DC(holidays)->DeleteItem(QStringLiteral("{H1}")));
    EXPECT_EQ(DC(holidays)->GetLastError(), QStringLiteral("该项目系系统内建，不可以被删除。"));
    for (const char *className : {"TransDescDC", "ApprReasonDC", "HolidayDC", "EmpVacationDC"}) {
        SCOPED_TRACE(className);
        const std::unique_ptr<QObject> created = Create(className);
        // A driver without steps expects no dialog; its count, still 0 at the end, shows that the
        // refusal came before any dialog opened.
        ModalDriver none({});
        EXPECT_FALSE(DC(created)->AddItemUI());
        EXPECT_FALSE(DC(created)->GetLastError().isEmpty());
        // RunItemCommand passes on the host's last error, so both texts must be equal whatever the
        // host's wording is.
        EXPECT_EQ(DC(created)->GetLastError(), host->GetLastError());
        EXPECT_EQ(none.shown, 0);
    }
    const std::unique_ptr<QObject> finance = Create("FinanceItems");
    qobject_cast<IPelkModule *>(finance.get())
        ->SetOption(QStringLiteral("params"), QStringLiteral("<row><col name='key' value='PAY'/><col name='action' "
                                                             "value='edit'/></row>"));
    EXPECT_FALSE(DC(finance)->ViewItemUI(QStringLiteral("5")));
    EXPECT_EQ(DC(finance)->GetLastError(), host->GetLastError());
    // No right key names the command: the host refuses it before any library is asked.
    EXPECT_EQ(DC(finance)->GetLastError(), QStringLiteral("您没有使用该功能的权限。"));
    // An item number that is not stored: nothing sent.
    EXPECT_FALSE(DC(finance)->EditItemUI(QStringLiteral("77")));
    EXPECT_EQ(DC(finance)->GetLastError(), QStringLiteral("未获取（fina.actionitem）数据"));
}

// Takes the checks before an edit or a delete from refusal to success, then switches to a user
// without rights to show that the host refuses on its own account.
TEST_P(CollectionsOnInstalledHost, TheChecksReadTheStoredRowsAndARefusedRightAnswersTheHostsText)
{
    // Both collections are created while the administrator is logged on and used again after the
    // change of user. The later refusal thus shows that rights are tested with each command and
    // not when a collection is made.
    const std::unique_ptr<QObject> users = Create("UserDC");
    const std::unique_ptr<QObject> dealerships = Create("DealershipDC");
    struct Case
    {
        const char *name;
        IPelkDataCollection *collection;
        QString guid;
        QString error;
    };
    // A built-in account and an unknown one give different texts: the first row exists but may not
    // be changed, the second is not found at all.
    const Case cases[] = {
        {"the built-in administrator", DC(users), kAdminUser, QStringLiteral("该账号系系统内建账号，不能修改。")},
        {"an unknown user", DC(users), QStringLiteral("{B0000000-0000-0000-0000-00000000FFFF}"),
         QStringLiteral("该用户账户不存在，请核实。")},
        {"an unknown authority", DC(dealerships), QStringLiteral("{C0000000-0000-0000-0000-00000000FFFF}"),
         QStringLiteral("该用代理权限不存在，请核实。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver none({});
        EXPECT_FALSE(c.collection->EditItemUI(c.guid));
        EXPECT_EQ(c.collection->GetLastError(), c.error);
        EXPECT_EQ(none.shown, 0);
    }
    // Deleting has a refusal text of its own, unlike that for editing. The count afterwards
    // confirms in the database that the account is still there.
    EXPECT_FALSE(DC(users)->DeleteItem(kAdminUser));
    EXPECT_EQ(DC(users)->GetLastError(), QStringLiteral("该账号系系统内建账号，不可以被删除。"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE _guid_ = $1"), {kAdminUser}), QStringLiteral("1"));

    // An ordinary user and an existing authority reach the library's dialogs; a dialog the user
    // cancels counts as done.
    for (const auto &[collection, guid] : {std::pair{DC(users), kUser}, std::pair{DC(dealerships), kDeal}}) {
        // The driver must exist before the edit is started, because the call does not return until
        // the dialog is closed. A count of 1 proves that the check let the command through.
        ModalDriver driver({[](QDialog *d) { d->reject(); }});
        EXPECT_TRUE(collection->EditItemUI(guid)) << collection->GetLastError().toStdString();
        EXPECT_EQ(driver.shown, 1);
    }

    // Logged on as a user whose role holds none of the commands: the host's refusal.
    ASSERT_NO_FATAL_FAILURE(LogOn(kUser, QStringLiteral("zhang"), kEmp));
    ModalDriver none({});
    EXPECT_FALSE(DC(users)->AddItemUI());
    // Kept as a copy, since the next command records an error of its own and the two are compared.
    const QString refusal = DC(users)->GetLastError();
    EXPECT_EQ(refusal, host->GetLastError());
    EXPECT_EQ(refusal, QStringLiteral("您没有使用该功能的权限。"));
    // The authority exists, so the collection's check has no objection and the text received must
    // be the host's.
    EXPECT_FALSE(DC(dealerships)->DeleteItem(kDeal));
    EXPECT_EQ(DC(dealerships)->GetLastError(), refusal);
    EXPECT_EQ(none.shown, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_dealership")), QStringLiteral("1"));
}

// One window goes through its whole life here: nothing open, each list in turn, a new item, a
// declined deletion, notices from elsewhere and collections that cannot be opened. The steps build
// on each other, so row counts carry over from one to the next.
TEST_P(CollectionsOnInstalledHost, TheSystemDataWindowOpensEachListAndFollowsOnlyItsOwnChanges)
{
    frmCHLSysDataMgmt *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto *list = FindControl<PucDataList>(w, "pdlList");
    auto *path = FindControl<QLabel>(w, "lblGroupPath");
    // Without a key: the root, the list before an opening, no item button.
    EXPECT_EQ(FindControl<QTreeWidget>(w, "tvGroup")->currentItem()->text(0), QStringLiteral("系统数据"));
    EXPECT_EQ(list->DataListControl()->EmptyText(), QStringLiteral("\r\n双击左边列表中的项目进行数据管理"));
    // No collection is created until a node is opened; opening the window alone reads no list.
    EXPECT_EQ(w->DataCollection(), nullptr);
    for (const char *name : {"cmdNew", "cmdEdit", "cmdDelete", "cmdView"})
        EXPECT_FALSE(FindControl<QPushButton>(w, name)->isEnabled()) << name;
    EXPECT_EQ(path->text(), QStringLiteral("系统数据"));

    struct Step
    {
        const char *key;
        QString path;
        qint32 id;
        qint32 rows;
    };
    // The counts follow from the seed and SetUp: administrator and zhang make 2, three departments
    // with two below them 5, one authority 1, two hour-charge items 2. The hour-charge list comes
    // last because the steps after the loop work on it.
    const Step steps[] = {{"USER", QStringLiteral("系统数据\\用户管理"), 6003, 2},
                          {"CASECATE", QStringLiteral("系统数据\\法律部门管理"), 6004, 5},
                          {"DEALERSHIP", QStringLiteral("系统数据\\卷宗代理权限清单"), 6000, 1},
                          {"HOURCHGDESC", QStringLiteral("系统数据\\小时计费项目清单"), 6011, 2}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key);
        Open(w, QLatin1String(step.key));
        EXPECT_EQ(w->CurrentKey(), QLatin1String(step.key));
        EXPECT_EQ(w->OpenDataChangeID(), step.id);
        EXPECT_EQ(path->text(), step.path);
        EXPECT_EQ(RecordCount(*list), step.rows);
        EXPECT_TRUE(FindControl<QPushButton>(w, "cmdNew")->isEnabled());
        // The hint to choose a list is not painted over an opened one.
        EXPECT_EQ(list->DataListControl()->EmptyText(), QString());
    }

    // A new hour-charge item through 新建: the list reads again on its notice and selects it.
    {
        // Created before the click, which blocks while the dialog is open: the step fills in the
        // name and confirms from inside that click.
        ModalDriver driver({[](QDialog *d) {
            FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("阅卷"));
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        FindControl<QPushButton>(w, "cmdNew")->click();
        EXPECT_EQ(driver.shown, 1);
    }
    ASSERT_EQ(notices.size(), 1) << messages.texts().join(u'|').toStdString();
    ASSERT_TRUE(notices[0].startsWith(QStringLiteral("6011 added "))) << notices[0].toStdString();
    // The notice reads "6011 added key"; split at blanks, the key is the part with index 2. The
    // item's key is made while saving, so the test learns it only from here.
    const QString added = notices[0].section(u' ', 2);
    EXPECT_EQ(RecordCount(*list), 3);
    QString focused;
    ASSERT_TRUE(list->GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, added);

    // 删除 answered 否 deletes nothing.
    messages.answer = pelk::MessageAnswer::No;
    // The item just added is still selected, so the deletion has something to ask about.
    FindControl<QPushButton>(w, "cmdDelete")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定你要删除选中的项目吗？               "));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("删除确认"));
    EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
    // The second of the two buttons, No, is the default, so confirming without reading deletes
    // nothing.
    EXPECT_EQ(messages.shown[0].defaultButton, 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_l_case_hour_charge_list")), QStringLiteral("3"));
    // Both are reset because the recorder is shared by the rest of the test and later steps
    // compare the complete list of messages.
    messages.answer = pelk::MessageAnswer::Ok;
    messages.shown.clear();

    // Users shown: a change of legal departments reloads nothing, one of users reloads the list.
    Open(w, QStringLiteral("USER"));
    ASSERT_EQ(RecordCount(*list), 2);
    // Written past the command library, so no notice goes out by itself. The count can tell the
    // two notices below apart: had the one for departments caused a reload, this row would already
    // have made it 3.
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, build_in_flag) VALUES ('{B2}', 'li', '李华', 0)"));
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTCASECAT, kSub);
    EXPECT_EQ(RecordCount(*list), 2);
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTUSER, QStringLiteral("{B2}"));
    EXPECT_EQ(RecordCount(*list), 3);
    // After the reload the row named by the notice has the focus, as it had for the item added
    // through the window.
    ASSERT_TRUE(list->GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, QStringLiteral("{B2}"));

    // A collection that cannot be created, and an object that is none, keep the list shown.
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("PelkDCService.CaseCatDC"), [] { return nullptr; });
    // Together with the creators around it this covers three ways to fail: nothing created, an
    // object without the collection interface, and a collection whose module type is a dialog's.
    // All three must end in the same message.
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("PelkDCService.HourChgDC"), [] { return new QObject; });
    host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("PelkDCService.DealershipDC"), [] { return new DialogTypeDC; });
    // Remembered to show that the very same collection stays in place, and not a new one of the
    // same class.
    IPelkDataCollection *shown = w->DataCollection();
    for (const auto &[key, className] : {std::pair{"CASECATE", "PelkDCService.CaseCatDC"},
                                         std::pair{"HOURCHGDESC", "PelkDCService.HourChgDC"},
                                         std::pair{"DEALERSHIP", "PelkDCService.DealershipDC"}}) {
        SCOPED_TRACE(key);
        messages.shown.clear();
        Open(w, QLatin1String(key));
        ASSERT_EQ(messages.texts(), QStringList(QStringLiteral("创建管理子模块出错 - ") + QLatin1String(className)));
        EXPECT_EQ(w->DataCollection(), shown);
        // Open has already moved the tree's selection to the node that failed, yet key, id and
        // path must go on describing the list that is shown.
        EXPECT_EQ(w->CurrentKey(), QStringLiteral("USER"));
        EXPECT_EQ(w->OpenDataChangeID(), 6003);
        EXPECT_EQ(path->text(), QStringLiteral("系统数据\\用户管理"));
        EXPECT_EQ(RecordCount(*list), 3);
    }
    // The list shown still follows its own changes only.
    Execute(QStringLiteral("DELETE FROM s_user WHERE _guid_ = '{B2}'"));
    // Goes from 3 rows back to 2, which also proves that the failed openings left the window
    // listening for changes of users.
    listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTUSER, QStringLiteral("{B2}"));
    EXPECT_EQ(RecordCount(*list), 2);
    w->close();
    delete w;
}

// Opens a list straight from the command's option, then uses the window for layout checks at its
// smallest and at a larger size.
TEST_P(CollectionsOnInstalledHost, TheWindowOpenedWithAKeyShowsThatListAtOnceAndWhole)
{
    frmCHLSysDataMgmt *w = OpenWindow({QStringLiteral("key=CASECATE")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentKey(), QStringLiteral("CASECATE"));
    EXPECT_EQ(w->OpenDataChangeID(), 6004);
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("系统数据\\法律部门管理"));
    auto *list = FindControl<PucDataList>(w, "pdlList");
    EXPECT_EQ(RecordCount(*list), 5);
    list->SelectDataItem(kSS);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // At its least size and larger: no caption cut off, both panes at their minimums.
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    // The request for 1 by 1 is raised to the window's minimum, and the events have to be
    // processed before the splitter has its final geometry.
    w->resize(1, 1);
    QApplication::processEvents();
    const QSize least = splitter->geometry().size() + QSize(2, 2);
    // The panes need at least 100 and 360, and 2 were added above, which makes 462; the splitter's
    // handle may add to that, hence the "at least". The height has no such share and is compared
    // exactly.
    EXPECT_GE(least.width(), 462);
    EXPECT_EQ(least.height(), 240);
    for (const auto &[size, suffix] : {std::pair{least, "min"}, std::pair{QSize(900, 560), "wide"}}) {
        w->resize(size);
        QApplication::processEvents();
        // The suffix gives each size its own name, so that a failure can be traced to the size at
        // which it occurred.
        ExpectShownWhole(w, QStringLiteral("sysdata-") + QLatin1String(suffix));
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->width(), 100);
        // Every node's text has its room in the tree.
        auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect place = tree->visualItemRect(*it);
            // Left edge, 20 pixels and the text's width must fit into the viewport together: an
            // item starting at 40 with a text of 80 needs 140. Deeper nodes start further right,
            // so a short text may still be the one that fails.
            EXPECT_LE(place.left() + 20 + tree->fontMetrics().horizontalAdvance((*it)->text(0)), tree->viewport()->width())
                << (*it)->text(0).toStdString();
        }
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 360);
    }
    w->close();
    delete w;
}

// The TEST_P bodies run only through this instantiation, once for each backend; expected texts
// must therefore hold on both, which is why rows in collation order are sorted before they are
// compared.
INSTANTIATE_TEST_SUITE_P(Backends, CollectionsOnInstalledHost, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
