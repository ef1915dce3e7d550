// SPDX-License-Identifier: GPL-3.0-or-later
// The billable-hour window opened by "hourcharge.mgmt" on a seeded firm database of both backends,
// with the installed definitions and lookup lists, and a recording library (TestLibs/TestHourChargeLib.h)
// in place of the item commands and the modal report viewer: the case tree, the items of a case by
// filter, the rights on cases and items, the change events, the printed list's data file and options,
// the skin and the layout.
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"
#include "TestLibs/mgmt/TestHourChargeLib.h"

#include "HostMduPelk.h"
#include "HostMgmtWindows.h"
#include "HostReportWindows.h"
#include "HostRegistries.h"
#include "HourChargeMgmtRules.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"
#include "HostImageList.h"
#include "frmCHLCaseHourChargeMgmt.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "SkinChangeListener.h"

#include "PucDataList.h"
#include "PucDateInput.h"
#include "PucListView.h"
#include "PucRecord.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include "ReportDocument.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace rules = phost::HourChargeMgmtRules;
using pelk::MessageAnswer;

const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kNoItems = QStringLiteral("指定卷宗时间范围内没有找到小时收费记录，请重新选择。");
const QString kSelectCase = QStringLiteral("请先从左边列表选择一个卷宗。");

// Completes a GUID with its last group, so the tail has to be twelve hexadecimal digits. The
// shared prefix sets the tests' own rows apart from the firm's seeded ones.
QString guid(const char *tail)
{
    return QStringLiteral("{CA5E7300-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// kEmp is a lawyer's row in d_emp and kUser the log-on row in s_user that points to it. Cases and
// items refer to the lawyer, the log-on data names both, so the two must not be swapped.
const QString kEmp = guid("0000000000E1");
const QString kOtherEmp = guid("0000000000E2");
const QString kUser = guid("0000000000F1");
// Led by the user: in progress, and a new one. An empty case number keeps a case out of the tree.
const QString kLed = guid("0000000000A1");
const QString kLedNew = guid("0000000000A2");
const QString kLedNoNumber = guid("0000000000A3");
// Led by the colleague: the user assists in one and has nothing to do with the other.
const QString kAssisted = guid("0000000000A4");
const QString kForeign = guid("0000000000A5");

// Items of kLed: the user's of today at 15:00 (running), of this morning (settled and tallied), of last
// month; the colleague's of today (new, then stopped). On kAssisted: the colleague's, visible to the user.
const QString kToday = guid("000000000101");
const QString kSettled = guid("000000000102");
const QString kLastMonth = guid("000000000103");
const QString kColleague = guid("000000000104");
const QString kStopped = guid("000000000105");
const QString kAssistedItem = guid("000000000106");
// Made by "case.newhourcharge" in the tests that add one.
const QString kAdded = guid("000000000107");
// Namespace constants of one source file are initialised in the order they are written, so this
// list has to stand below the keys it copies. Its order is the one Listed() reports in, and a new
// key has to be added here before Listed() can see it.
const QStringList kAllItems{kToday, kSettled, kLastMonth, kColleague, kStopped, kAssistedItem, kAdded};

// Tree nodes and the lawyer box hold generated keys under KeyRole, not the plain GUIDs, so an
// expected id goes through the same conversion before it is compared. The group ids "@01" and
// "@02" are converted in the same way.
QString caseKey(const QString &sID)
{
    return PcuDataCtrlHelper::GenerateKeyFromIDString(sID);
}

// Gives each test a seeded database, a running host with a logged-on user and the window's
// commands, once for each backend. The tests drive the window through its named controls, change
// rows through conn without the window knowing, and read from lib which commands were sent.
class HourChargeWindow : public HostOnTestDatabase
{
protected:
    HourChargeWindow() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // Starts from DatabaseTest::SetUp and creates the host itself, because the order matters: the
    // rows are stored before the host exists, the folders are set before the files in them are
    // used, the engine is open before the lookup list is read, and the windows are registered
    // last. A fatal assertion leaves just the function it stands in, hence the wrappers around
    // each helper.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        ASSERT_NO_FATAL_FAILURE(SeedRows());

        ASSERT_NO_FATAL_FAILURE(CreateHost());
        // Listener() and the change events of the items depend on these listeners being there, so
        // they are created before the window can open.
        host->Registries().CreateDataChangeListeners();
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        // The blank report data file as the build made it, in a system data folder of the test's own.
        sysData = dir.path() + QStringLiteral("/sysdata");
        option.SetOption(QStringLiteral("sysdatafolder"), sysData, QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_TRUE(QDir().mkpath(sysData));
        // The tests get a copy, because one of them deletes this file and then puts an empty one
        // in its place.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_REPORT_DATA_DIR "/blk_casehourcharge.rdb"), BlankFile()));
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_NE(engine, nullptr);
        // The call returns its error as text, so an empty string is success and a failure prints
        // its cause in the test's output.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*engine, database().connectionString()), QString());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // The command libraries bring the employee list; until one is loaded here, the cache holds it.
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"))) << lookup->GetLastError().toStdString();
        host->QueryObject(HOID_USER, object);
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        // The lawyer in the log-on data becomes the window's preselected lawyer, and the case and
        // item rights the tests expect are those of this user.
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)))
            << user->GetLastError().toStdString();

        // Without the recording library an empty string is passed, so just the built-in libraries
        // start and "rpt.runmodal" is answered by one of them.
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(),
            withTestLib ? HostFixture::LibXml(QStringLiteral("HostTestLibs.TestHourChargeLib")) : QString()));
        if (withTestLib) {
            // The module is reached as a QObject because the tests steer and read it through
            // dynamic properties, such as "newguid" or "result.<command>". The fixture does not
            // own it.
            lib = dynamic_cast<QObject *>(
                host->GetCHLMgr()->GetModuleObject(QStringLiteral("HostTestLibs.TestHourChargeLib")));
            ASSERT_NE(lib, nullptr);
        }
        phost::RegisterMgmtWindows();
        phost::RegisterReportWindows();
    }

    // The windows go first, while the host and the database they were opened on still exist. The
    // pointer to the library is cleared before the base class takes the host down, since this
    // fixture does not keep the library alive.
    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLCaseHourChargeMgmt"));
        lib = nullptr;
        HostOnTestDatabase::TearDown();
    }

    // The recording library in front of the built-in ones, which answers "rpt.runmodal" itself.
    bool withTestLib = true;

    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // The lead is bound twice, as the lawyer in charge and as the creator of the case. Status 20
    // is the one the window's filter calls "新建"; the running cases are stored with 30.
    void AddCase(const QString &sGUID, const QString &sID, qint64 nStatus, const QString &sLead)
    {
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_status, "
                               "charge_emp_guid, create_emp_guid, approval_date) "
                               "VALUES ($1, $2, '计时案件', 1, $3, $4, $4, $5)"),
                {sGUID, sID, nStatus, sLead, QDateTime(QDate(2025, 6, 1), QTime(10, 0))});
    }

    // Each item lasts 90 minutes at 600 an hour, so its fee is 600 * 1.5 = 900. The printing tests
    // count on both numbers. nCalcFlag 1 marks an item as tallied, which takes it out of the
    // user's reach for changes.
    void AddItem(const QString &sGUID, const QString &sCase, const QString &sEmp, const QString &sDesc,
                 const QDateTime &dtStart, qint64 nStatus, qint64 nCalcFlag)
    {
        Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time, item_status, calc_flag, remark) "
                               "VALUES ($1, $2, $3, 600, $4, $5, $6, $7, $8, '备注')"),
                {sGUID, sCase, sEmp, sDesc, dtStart, dtStart.addSecs(90 * 60), nStatus, nCalcFlag});
    }

    // The rows are chosen so that each filter and each right has one item that passes and one that
    // does not. The lists expected in the tests follow from these rows, so a changed status, flag
    // or start time here shifts several of them.
    void SeedRows()
    {
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) "
                               "VALUES ($1, 'zhangming', '张明', $2, $3, 1)"),
                {kUser, kEmp, kAdminRole});
        // The right keys of the commands the recording library answers and of the report, unless the
        // firm's seed has them.
        qint32 n = 0;
        QStringList keys = TestHourChargeLib::HourChargeCommands();
        // The report is run under the key of the report itself, so kReportID goes into the list in
        // place of the command that opens the viewer.
        keys.removeAll(QStringLiteral("rpt.runmodal"));
        keys << rules::kReportID << QStringLiteral("hourcharge.mgmt");
        for (const QString &key : keys) {
            // Keys are compared in lower case on both sides, because the firm's seed may spell
            // them differently, and a key that is already there is not inserted twice.
            auto seeded = conn.execute(
                pelk::db::Statement{QStringLiteral("SELECT 1 FROM s_sys_func WHERE lower(func_uid) = lower($1)"), {key}});
            // The counter is padded to four digits behind a fixed start, so the inserted rows get
            // the paths 99040001, 99040002 and so on. It moves on just when a row is inserted.
            if (seeded->atEnd())
                Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $1)"),
                        {key, QStringLiteral("9904%1").arg(++n, 4, 10, QLatin1Char('0'))});
        }
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES "
                               "($1, 'E1', '张明', 3), ($2, 'E2', '李华', 3)"),
                {kEmp, kOtherEmp});
        AddCase(kLed, QStringLiteral("2025-民-0001"), 30, kEmp);
        AddCase(kLedNew, QStringLiteral("2025-民-0002"), 20, kEmp);
        AddCase(kLedNoNumber, QString(), 30, kEmp);
        AddCase(kAssisted, QStringLiteral("2025-民-0004"), 30, kOtherEmp);
        AddCase(kForeign, QStringLiteral("2025-民-0005"), 30, kOtherEmp);
        // This contact row is what makes the user an assistant in the colleague's case. Without it
        // the case leaves the tree, as kForeign shows, which differs from kAssisted in nothing but
        // its number and this row.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '张明', 2)"),
                {kAssisted, kEmp});
        const QDate today = QDate::currentDate();
        // The start times of the day's items on kLed are all different: 8:00, 9:00, 11:00 and
        // 15:00. The printed list is sorted by start time, so its expected order rests on them.
        AddItem(kToday, kLed, kEmp, QStringLiteral("开庭"), QDateTime(today, QTime(15, 0)), 1, 0);
        AddItem(kSettled, kLed, kEmp, QStringLiteral("阅卷"), QDateTime(today, QTime(8, 0)), 3, 1);
        // The day before the first of this month: on 15 March 2026 that is 28 February, and in
        // January it is 31 December of the year before. The item therefore lies outside the
        // default range whatever the day of the run.
        AddItem(kLastMonth, kLed, kEmp, QStringLiteral("会见"),
                QDateTime(QDate(today.year(), today.month(), 1).addDays(-1), QTime(9, 0)), 2, 0);
        AddItem(kColleague, kLed, kOtherEmp, QStringLiteral("调查"), QDateTime(today, QTime(9, 0)), 0, 0);
        AddItem(kStopped, kLed, kOtherEmp, QStringLiteral("谈判"), QDateTime(today, QTime(11, 0)), 2, 0);
        AddItem(kAssistedItem, kAssisted, kOtherEmp, QStringLiteral("起草"), QDateTime(today, QTime(10, 0)), 0, 0);
    }

    QString BlankFile() const { return sysData + QStringLiteral("/blk_casehourcharge.rdb"); }

    // Runs the command and then looks for the window by object name among the visible top-level
    // ones. The count must be 1, so a second command that built another window would fail here.
    // These checks do not stop the test, and the result may be null, so callers assert on it
    // before use.
    frmCHLCaseHourChargeMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("hourcharge.mgmt"))))
            << host->GetLastError().toStdString();
        frmCHLCaseHourChargeMgmt *found = nullptr;
        qint32 count = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmCHLCaseHourChargeMgmt" && window->isVisible()) {
                found = qobject_cast<frmCHLCaseHourChargeMgmt *>(window);
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        EXPECT_NE(found, nullptr);
        return found;
    }

    // Walks the whole tree, so cases inside a group are found as well as the groups. It gives null
    // when the key is not there. A rebuild of the tree replaces the nodes, so look a node up again
    // after a refresh instead of keeping the pointer.
    static QTreeWidgetItem *Node(frmCHLCaseHourChargeMgmt *w, const QString &sID)
    {
        for (QTreeWidgetItemIterator it(FindControl<QTreeWidget>(w, "tvGroup")); *it; ++it) {
            if ((*it)->data(0, PcuDataCtrlHelper::KeyRole).toString() == caseKey(sID))
                return *it;
        }
        return nullptr;
    }

    // Turns the children's keys back into ids in the order shown. A null node gives an empty list,
    // the same result as a group without cases.
    static QStringList ChildIDs(QTreeWidgetItem *node)
    {
        QStringList ids;
        for (int i = 0; node && i < node->childCount(); ++i)
            ids.append(PcuDataCtrlHelper::GetIDStringFromKey(node->child(i)->data(0, PcuDataCtrlHelper::KeyRole).toString()));
        return ids;
    }

    // Setting the current item raises the tree's own signals, which is how the window learns of
    // the choice. Choosing the node that is already current raises none. Callers wrap the call,
    // since the assertion leaves this helper alone and not the test.
    static void Select(frmCHLCaseHourChargeMgmt *w, const QString &sID)
    {
        QTreeWidgetItem *node = Node(w, sID);
        ASSERT_NE(node, nullptr) << sID.toStdString();
        FindControl<QTreeWidget>(w, "tvGroup")->setCurrentItem(node);
    }

    // Emits the tree's signal directly instead of sending mouse events, so it works without a
    // visible cursor or the node's position. The node is made current first, as a real double
    // click would do.
    static void DoubleClick(frmCHLCaseHourChargeMgmt *w, const QString &sID)
    {
        ASSERT_NO_FATAL_FAILURE(Select(w, sID));
        auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
        Q_EMIT tree->itemDoubleClicked(tree->currentItem(), 0);
    }

    // QPushButton::click() does nothing on a disabled button. Tests that want to reach a handler
    // behind a disabled button therefore enable it themselves first.
    static void Click(frmCHLCaseHourChargeMgmt *w, const char *sButton)
    {
        FindControl<QPushButton>(w, sButton)->click();
    }

    static bool Enabled(frmCHLCaseHourChargeMgmt *w, const char *sButton)
    {
        return FindControl<QPushButton>(w, sButton)->isEnabled();
    }

    static PucDataList *List(frmCHLCaseHourChargeMgmt *w) { return FindControl<PucDataList>(w, "pdlList"); }

    // The seeded items the list holds, in the order of kAllItems.
    static QStringList Listed(frmCHLCaseHourChargeMgmt *w)
    {
        QStringList listed;
        for (const QString &key : kAllItems) {
            if (List(w)->GetReportRecordByKeyValue(key))
                listed.append(key);
        }
        return listed;
    }

    // No focused row gives an empty string, so a comparison with a real key fails instead of
    // reading an old value.
    static QString Focused(frmCHLCaseHourChargeMgmt *w)
    {
        QString key;
        return List(w)->GetFocusedDataItemKey(key) ? key : QString();
    }

    static void Focus(frmCHLCaseHourChargeMgmt *w, const QString &sKey)
    {
        ASSERT_TRUE(List(w)->SelectDataItem(sKey)) << sKey.toStdString();
    }

    // The text must match an entry in full. The choice alone loads no items: the filter boxes are
    // read when the list is loaded, so a test presses "刷新" afterwards.
    static void ChooseText(frmCHLCaseHourChargeMgmt *w, const char *sCombo, const QString &sText)
    {
        auto *box = FindControl<QComboBox>(w, sCombo);
        const int index = box->findText(sText);
        ASSERT_GE(index, 0) << sText.toStdString();
        box->setCurrentIndex(index);
    }

    static QStringList Texts(QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }

    // Loads kLed for every lawyer.
    static void LoadLedForAll(frmCHLCaseHourChargeMgmt *w)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseText(w, "icEmp", QStringLiteral("（所有办案人员）")));
        ASSERT_NO_FATAL_FAILURE(Select(w, kLed));
        Click(w, "cmdRefresh");
    }

    // The library records the name of each command and its full text, so the last entry of both
    // lists belongs to the same command. Both need lib, which is null in a fixture that starts
    // without the recording library.
    QStringList SentNames() const { return lib->property("names").toStringList(); }
    QStringList SentCommands() const { return lib->property("commands").toStringList(); }

    // Keeps the options as an ordered list of pairs, so the comparison covers their order and any
    // extra entry, not just their values. The items are counted from 1. Text that does not parse
    // gives an empty list.
    static QList<QPair<QString, QString>> OptionsOf(const QString &sCmdXml)
    {
        QList<QPair<QString, QString>> options;
        PcuGeneralItems command;
        if (!command.Parse(sCmdXml))
            return options;
        for (qint32 i = 1; i <= command.Count(); ++i)
            options.append({command.Item(i)->Name(), command.Item(i)->Value()});
        return options;
    }

    static QString Option(const QString &sCmdXml, const QString &sName)
    {
        PcuGeneralItems command;
        return command.Parse(sCmdXml) ? command.GetItemValueByName(sName) : QString();
    }

    // The report data files left in the temp folder.
    static QStringList ReportFiles()
    {
        return QDir(phost::mduPELK::GetTempFolder()).entryList({QStringLiteral("rpt~*")}, QDir::Files);
    }

    DataChangeListener *Listener() const
    {
        return qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE));
    }

    // Swaps the named function for one that selects a column that does not exist, so the function
    // is still found and the call fails in the database. The old definition is taken out first.
    // Nothing has to be put back, since each test creates its own host and engine.
    void BreakFunction(const QString &sName)
    {
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_TRUE(engine->RemoveFunctionDef(sName)) << engine->GetLastError().toStdString();
        QString report;
        ASSERT_TRUE(engine->LoadFunctionDefsXml(
            QStringLiteral("<functionlib><functiondef name='%1'><function name='public.getdata'>"
                           "<param name='sql'>SELECT no_such_column FROM d_case</param></function></functiondef>"
                           "</functionlib>")
                .arg(sName),
            report))
            << report.toStdString();
    }

    QString sysData;
    // A connection of the test's own beside the one of the host's engine. Rows changed here reach
    // the window when it reads again, which lets a test tell a fresh read from kept data.
    pelk::db::Connection conn;
    QObject *lib = nullptr;
};

} // namespace

TEST_P(HourChargeWindow, OpensOnTheOwnAndAssistedCasesWithAnEmptyList)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("卷宗小时计费管理"));
    auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("主办卷宗"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("协办卷宗"));
    // The case without a number is left out; the colleague's case the user has no part in too.
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@01"))), (QStringList{kLed, kLedNew}));
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@02"))), QStringList{kAssisted});
    EXPECT_EQ(Node(w, kLed)->text(0), QStringLiteral("2025-民-0001"));
    EXPECT_TRUE(Node(w, QStringLiteral("@01"))->isExpanded());
    EXPECT_TRUE(Node(w, QStringLiteral("@02"))->isExpanded());

    // The state after opening: the first group selected, no case loaded, nothing to act on.
    EXPECT_EQ(tree->currentItem(), Node(w, QStringLiteral("@01")));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("主办卷宗"));
    EXPECT_EQ(List(w)->DataCount(), 0);
    EXPECT_TRUE(w->LoadedFilter().sCaseGUID.isEmpty());
    // "新建" is off too, because the selected node is a group and no case is chosen to add an item
    // to.
    for (const char *name : {"cmdStat", "cmdPrint", "cmdNew", "cmdEdit", "cmdDelete"})
        EXPECT_FALSE(Enabled(w, name)) << name;

    // The filters: statuses whose case_id_flag is not 0, every lawyer then each, item statuses, the month.
    EXPECT_EQ(Texts(FindControl<QComboBox>(w, "icCaseStatus")),
              (QStringList{QStringLiteral("（所有卷宗）"), QStringLiteral("新建"), QStringLiteral("办理中"),
                           QStringLiteral("已结案"), QStringLiteral("已归档"), QStringLiteral("已恢复")}));
    EXPECT_EQ(FindControl<QComboBox>(w, "icCaseStatus")->currentIndex(), 0);
    auto *emp = FindControl<QComboBox>(w, "icEmp");
    // At least three: the entry for every lawyer and the two inserted ones. The exact number is
    // left open because the firm's seed may bring lawyers of its own.
    ASSERT_GE(emp->count(), 3);
    EXPECT_EQ(emp->itemText(0), QStringLiteral("（所有办案人员）"));
    // The box opens on the logged-on lawyer, not on its first entry, so the first load shows the
    // user's own items.
    EXPECT_EQ(emp->currentData(PcuDataCtrlHelper::KeyRole).toString(), caseKey(kEmp));
    EXPECT_EQ(Texts(FindControl<QComboBox>(w, "icStatus")),
              (QStringList{QStringLiteral("（未指定）"), QStringLiteral("未统计项目"), QStringLiteral("已统计项目")}));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(FindControl<PucDateInput>(w, "dtpFrom")->Date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(FindControl<PucDateInput>(w, "dtpTo")->Date(), today);

    // A case status narrows the tree at its next build.
    ASSERT_NO_FATAL_FAILURE(ChooseText(w, "icCaseStatus", QStringLiteral("新建")));
    Click(w, "cmdRefreshGroup");
    // Of the user's two numbered cases just kLedNew has status 20. kAssisted has 30, so its group
    // stays in the tree without children.
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@01"))), QStringList{kLedNew});
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@02"))), QStringList());

    // A second command brings the window back without building anything again.
    AddCase(guid("0000000000A6"), QStringLiteral("2025-民-0006"), 20, kEmp);
    EXPECT_EQ(Open(), w);
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@01"))), QStringList{kLedNew});
}

TEST_P(HourChargeWindow, ADoubleClickLoadsTheMonthOfTheCurrentLawyerAndTheFiltersNarrowIt)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    MessageRecorder messages;
    // A group does nothing.
    ASSERT_NO_FATAL_FAILURE(DoubleClick(w, QStringLiteral("@01")));
    EXPECT_EQ(List(w)->DataCount(), 0);
    ASSERT_NO_FATAL_FAILURE(DoubleClick(w, kLed));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->LoadedFilter().sCaseGUID, kLed);
    EXPECT_EQ(w->LoadedFilter().sCaseID, QStringLiteral("2025-民-0001"));
    EXPECT_EQ(w->LoadedFilter().dtFrom, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->LoadedFilter().dtTo, today);
    EXPECT_EQ(w->LoadedFilter().sEmpGUID, kEmp);
    // -1 stands for no chosen item status, the same value rules::ItemStatusFilter gives for text
    // that is no number.
    EXPECT_EQ(w->LoadedFilter().nItemStatus, -1);
    // The user's items of this month, the one started today at 15:00 among them.
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled}));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("主办卷宗\\2025-民-0001"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->toolTip(), QStringLiteral("主办卷宗\\2025-民-0001"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    struct Row
    {
        const char *name;
        QString emp;    // the text of the lawyer's item
        QString status; // the text of the item status
        bool from;      // the from picker holds its date
        QStringList items;
    };
    // Each row sets the lawyer, the status and the first day anew, so no row depends on the one
    // before it. The last one takes the first day away, and with it last month's item comes in.
    const Row rows[] = {
        {"every lawyer", QStringLiteral("（所有办案人员）"), QStringLiteral("（未指定）"), true,
         {kToday, kSettled, kColleague, kStopped}},
        {"the colleague", QStringLiteral("E2\r 李华"), QStringLiteral("（未指定）"), true, {kColleague, kStopped}},
        {"not yet tallied", QStringLiteral("（所有办案人员）"), QStringLiteral("未统计项目"), true,
         {kToday, kColleague, kStopped}},
        {"tallied", QStringLiteral("（所有办案人员）"), QStringLiteral("已统计项目"), true, {kSettled}},
        {"no first day", QStringLiteral("（所有办案人员）"), QStringLiteral("（未指定）"), false,
         {kToday, kSettled, kLastMonth, kColleague, kStopped}},
    };
    auto *emp = FindControl<QComboBox>(w, "icEmp");
    for (const Row &row : rows) {
        int index = emp->findText(row.emp);
        // When the full text is not found, the part after the last blank, the lawyer's name, is
        // searched for anywhere in the entries. The check then does not hang on how number and
        // name are joined.
        if (index < 0)
            index = emp->findText(row.emp.section(u' ', -1), Qt::MatchContains);
        ASSERT_GE(index, 0) << row.name;
        emp->setCurrentIndex(index);
        ASSERT_NO_FATAL_FAILURE(ChooseText(w, "icStatus", row.status));
        FindControl<PucDateInput>(w, "dtpFrom")->SetHasDate(row.from);
        Click(w, "cmdRefresh");
        EXPECT_EQ(Listed(w), row.items) << row.name;
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // "刷新" with a group selected says so and empties the list.
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("@02")));
    Click(w, "cmdRefresh");
    EXPECT_EQ(messages.texts(), QStringList{kSelectCase});
    EXPECT_EQ(List(w)->DataCount(), 0);
    // The filter of the last load is dropped together with the rows, so a later print or tally
    // cannot refer to a case that is no longer on show.
    EXPECT_TRUE(w->LoadedFilter().sCaseGUID.isEmpty());
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("协办卷宗"));
}

// The list shows its times to the minute and its amounts grouped, whatever the locale; the stored
// values stay as read.
TEST_P(HourChargeWindow, TheListShowsTimesAndAmountsInTheOneShownForm)
{
    // This key is not in kAllItems, so the row is looked up by its key and not through Listed().
    const QString item = guid("000000000199");
    // The eleven seconds are there to be cut: 07:05:11 is shown as 07:05, and the end 120 minutes
    // later as 09:05. The fee is 1800 * 120 / 60 = 3600, shown with a separator and two decimals.
    const QDateTime start(QDate::currentDate(), QTime(7, 5, 11));
    Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                           "start_time, end_time, item_status, calc_flag) VALUES ($1, $2, $3, 1800, '出庭', $4, $5, 2, 0)"),
            {item, kLed, kEmp, start, start.addSecs(120 * 60)});
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(DoubleClick(w, kLed));
    PucRecord *record = List(w)->GetReportRecordByKeyValue(item);
    ASSERT_NE(record, nullptr);
    const QString day = start.date().toString(QStringLiteral("yyyy-MM-dd"));
    const struct
    {
        const char *field;
        QString shown;
    } rows[] = {
        {"s_start_time", day + QStringLiteral(" 07:05")}, {"s_end_time", day + QStringLiteral(" 09:05")},
        {"s_hour_rate", QStringLiteral("1,800.00")},      {"s_charge_fee", QStringLiteral("3,600.00")},
        {"charge_minutes", QStringLiteral("120")},
    };
    for (const auto &row : rows) {
        // The column is found by its field name, so the check survives a new order of columns. A
        // negative index means that the list has no such column.
        const qint32 at = List(w)->GetReportControlColItemIndex(QLatin1String(row.field));
        ASSERT_GE(at, 0) << row.field;
        // ShownText gives the text as displayed, which is where the form of times and amounts is
        // applied.
        EXPECT_EQ(List(w)->DataListControl()->ShownText(record, at), row.shown) << row.field;
    }
}

TEST_P(HourChargeWindow, TheTreesRefreshKeepsTheSelectionAndItsFailureKeepsTheGroups)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, kLed));
    MessageRecorder messages;
    Click(w, "cmdRefreshGroup");
    auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
    // The node is looked up after the click, because the refresh builds the tree anew and a
    // pointer taken before it would no longer be valid.
    EXPECT_EQ(tree->currentItem(), Node(w, kLed));
    // The refresh loads the selected case as well.
    EXPECT_EQ(w->LoadedFilter().sCaseGUID, kLed);
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled}));
    EXPECT_TRUE(Enabled(w, "cmdNew"));

    // Broken after a good load, so the list and its filter hold something that the failed refresh
    // could lose.
    ASSERT_NO_FATAL_FAILURE(BreakFunction(QStringLiteral("case.getcaselist")));
    Click(w, "cmdRefreshGroup");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    // The groups do not come from the failing query, so both stay, but without cases. One message
    // is shown, not one for each group.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(ChildIDs(tree->topLevelItem(0)), QStringList());
    // Neither the selection nor the list was read again.
    EXPECT_EQ(w->LoadedFilter().sCaseGUID, kLed);
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled}));
}

TEST_P(HourChargeWindow, AFailingCaseListFailsTheOpening)
{
    // Broken before the window is opened for the first time: the first build of the tree is then
    // what fails, and the command has to report it to its caller instead of leaving a window with
    // an empty tree.
    ASSERT_NO_FATAL_FAILURE(BreakFunction(QStringLiteral("case.getcaselist")));
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("hourcharge.mgmt"))));
    EXPECT_FALSE(host->GetLastError().isEmpty());
    // A window that was created and then hidden would be accepted here; what counts is that the
    // user sees none.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == u"frmCHLCaseHourChargeMgmt" && window->isVisible());
}

TEST_P(HourChargeWindow, TheCaseRightGivesNewAndTheItemRightEditAndDelete)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    MessageRecorder messages;
    // A node click: the lead may add items, the assistant (view rights only) may not.
    struct NodeRow
    {
        QString node;
        bool canNew;
    } const nodes[] = {{kLed, true}, {QStringLiteral("@01"), false}, {kAssisted, false}, {kLedNew, true}};
    // The nodes are ordered so that the button has to go on, off, stay off and go on again. A
    // state carried over from the node before would show.
    for (const NodeRow &row : nodes) {
        ASSERT_NO_FATAL_FAILURE(Select(w, row.node));
        EXPECT_EQ(Enabled(w, "cmdNew"), row.canNew) << row.node.toStdString();
    }
    // A click loads nothing.
    EXPECT_EQ(List(w)->DataCount(), 0);

    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    // Printing needs rows only, not a focused one.
    EXPECT_TRUE(Enabled(w, "cmdPrint"));
    struct ItemRow
    {
        const char *name;
        QString item;
        bool canChange;
    } const items[] = {
        {"the user's own, not tallied", kToday, true},
        {"the user's own, tallied", kSettled, false},
        {"the colleague's on the user's case", kColleague, true},
    };
    for (const ItemRow &row : items) {
        ASSERT_NO_FATAL_FAILURE(Focus(w, row.item));
        EXPECT_EQ(Enabled(w, "cmdEdit"), row.canChange) << row.name;
        EXPECT_EQ(Enabled(w, "cmdDelete"), row.canChange) << row.name;
        EXPECT_TRUE(Enabled(w, "cmdStat")) << row.name;
    }
    // On the assisted case the colleague's item may be seen, not changed.
    ASSERT_NO_FATAL_FAILURE(Select(w, kAssisted));
    // The box still stands on every lawyer from LoadLedForAll. With the lawyer it opened on, the
    // colleague's item would not be listed.
    Click(w, "cmdRefresh");
    ASSERT_EQ(Listed(w), QStringList{kAssistedItem});
    ASSERT_NO_FATAL_FAILURE(Focus(w, kAssistedItem));
    EXPECT_FALSE(Enabled(w, "cmdEdit"));
    EXPECT_TRUE(Enabled(w, "cmdStat"));
    // A case without items: nothing to print.
    ASSERT_NO_FATAL_FAILURE(Select(w, kLedNew));
    Click(w, "cmdRefresh");
    EXPECT_EQ(List(w)->DataCount(), 0);
    EXPECT_FALSE(Enabled(w, "cmdPrint"));
    EXPECT_FALSE(Enabled(w, "cmdStat"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // Failing right calls: silence and no buttons for an item, the error for a case.
    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    // Broken after the list is loaded and before the focus moves, so the failure comes from the
    // right of kColleague, which allowed changes a moment ago. The tally goes off as well, though
    // a row without the write right keeps it. This is how a failed call differs from a right that
    // is refused.
    ASSERT_NO_FATAL_FAILURE(BreakFunction(QStringLiteral("case.gethourchargeitemaccessright")));
    ASSERT_NO_FATAL_FAILURE(Focus(w, kColleague));
    EXPECT_FALSE(Enabled(w, "cmdEdit"));
    EXPECT_FALSE(Enabled(w, "cmdDelete"));
    EXPECT_FALSE(Enabled(w, "cmdStat"));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_NO_FATAL_FAILURE(BreakFunction(QStringLiteral("case.getempcaseaccessright")));
    ASSERT_NO_FATAL_FAILURE(Select(w, kLedNew));
    // Exactly one message also shows that the failed item right added none. "新建" was allowed on
    // this same case above, so its being off now comes from the failure.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(Enabled(w, "cmdNew"));
}

TEST_P(HourChargeWindow, TheItemCommandsAndTheirEventsKeepTheFocusedRow)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    // The focus is put on a row that the user may edit and delete, since a click on a disabled
    // button would send nothing.
    ASSERT_NO_FATAL_FAILURE(Focus(w, kColleague));
    // Yes is the answer to the question before a deletion, which comes further down.
    MessageRecorder messages(MessageAnswer::Yes);

    // New: the case selected in the tree, the lead may choose the lawyer; the event reloads the list.
    AddItem(kAdded, kLed, kEmp, QStringLiteral("新项目"), QDateTime(QDate::currentDate(), QTime(7, 0)), 0, 0);
    lib->setProperty("newguid", kAdded);
    Click(w, "cmdNew");
    ASSERT_EQ(SentNames().last(), QStringLiteral("case.newhourcharge"));
    EXPECT_EQ(OptionsOf(SentCommands().last()),
              (QList<QPair<QString, QString>>{{QStringLiteral("emp_guid"), kEmp},
                                              {QStringLiteral("case_guid"), kLed},
                                              {QStringLiteral("case_input"), QStringLiteral("0")},
                                              {QStringLiteral("emp_select"), QStringLiteral("1")},
                                              {QStringLiteral("hour_rate_input"), QStringLiteral("0")}}));
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled, kColleague, kStopped, kAdded}));
    EXPECT_EQ(Focused(w), kColleague);

    // Edit: the event reloads, the focused row stays focused.
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET charge_desc = '现场调查' WHERE _guid_ = $1"), {kColleague});
    Click(w, "cmdEdit");
    ASSERT_EQ(SentNames().last(), QStringLiteral("case.edithourcharge"));
    EXPECT_EQ(Option(SentCommands().last(), QStringLiteral("guid")), kColleague);
    EXPECT_EQ(Focused(w), kColleague);
    QString row;
    ASSERT_TRUE(List(w)->GetDataItem(kColleague, row));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(row));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("charge_desc")), QStringLiteral("现场调查"));

    // Delete: asked first (No keeps it); the event takes that row out without reading the list again.
    {
        // This recorder answers in place of the outer one until the block ends, so the refused
        // question is not counted in messages.
        MessageRecorder no(MessageAnswer::No);
        Click(w, "cmdDelete");
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("你确定要删除该计费项目吗？\r\n\r\n"));
        EXPECT_EQ(no.shown[0].title, QStringLiteral("删除"));
        EXPECT_EQ(no.shown[0].buttons, pelk::MessageButtons::YesNo);
        // Button 2 is "No", so pressing Enter without reading keeps the item.
        EXPECT_EQ(no.shown[0].defaultButton, 2);
        // The last command is still the edit, which proves that the refused question sent nothing.
        EXPECT_EQ(SentNames().last(), QStringLiteral("case.edithourcharge"));
    }
    // As the library deletes the item; kAdded goes too, behind the list's back.
    Execute(QStringLiteral("DELETE FROM d_case_hour_charge WHERE _guid_ IN ($1, $2)"), {kAdded, kColleague});
    Click(w, "cmdDelete");
    ASSERT_EQ(SentNames().last(), QStringLiteral("case.delhourcharge"));
    EXPECT_EQ(Option(SentCommands().last(), QStringLiteral("guid")), kColleague);
    // kAdded is already gone from the database but still listed. A reload would have dropped it,
    // so its presence shows that the event took out the one row it named.
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled, kStopped, kAdded}));
    // Another id of the listeners' groups is not the window's.
    qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE))
        ->DataChangeNotify(2, PELK_DATACHANGE_ID_CASE, kToday);
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled, kStopped, kAdded}));
    // The event of a deletion, sent by hand with the window's own id: kAdded now leaves the list,
    // again by its key.
    Listener()->DataChangeNotify(0, PELK_DATACHANGE_ID_CASEHOURCHARGE, kAdded);
    EXPECT_EQ(Listed(w), (QStringList{kToday, kSettled, kStopped}));

    // The tally names the loaded case; a refused tally says why, a cancelled one nothing.
    ASSERT_NO_FATAL_FAILURE(Focus(w, kToday));
    Click(w, "cmdStat");
    ASSERT_EQ(SentNames().last(), QStringLiteral("case.sumhourcharge"));
    // The tally is for the whole case, so the focused item's key is not sent, although a row must
    // be focused for the button to be on.
    EXPECT_EQ(OptionsOf(SentCommands().last()),
              (QList<QPair<QString, QString>>{{QStringLiteral("case_guid"), kLed}}));
    // The one message is the question about the deletion answered with Yes. The tally that
    // succeeded added none.
    EXPECT_TRUE(messages.shown.size() == 1u) << messages.texts().join(u'|').toStdString();
    // The library takes its answer from "result." and the command's name, and its error text from
    // "error." and the same name. The answer stays set until it is changed.
    lib->setProperty("result.case.sumhourcharge", QStringLiteral("fail"));
    lib->setProperty("error.case.sumhourcharge", QStringLiteral("统计失败。"));
    Click(w, "cmdStat");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("统计失败。"));
    lib->setProperty("result.case.sumhourcharge", QStringLiteral("cancel"));
    // The count is taken just before the click, since the "cancel" answer must add nothing to the
    // messages already recorded.
    const size_t shown = messages.shown.size();
    Click(w, "cmdStat");
    EXPECT_EQ(messages.shown.size(), shown);

    // A refused edit shows the library's error; without a focused row each button says what is missing.
    lib->setProperty("result.case.edithourcharge", QStringLiteral("fail"));
    lib->setProperty("error.case.edithourcharge", QStringLiteral("修改失败。"));
    ASSERT_NO_FATAL_FAILURE(Focus(w, kToday));
    Click(w, "cmdEdit");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("修改失败。"));
    // kLedNew has no items, so after the refresh there is no row that could be focused.
    ASSERT_NO_FATAL_FAILURE(Select(w, kLedNew));
    Click(w, "cmdRefresh");
    ASSERT_EQ(List(w)->DataCount(), 0);
    messages.shown.clear();
    for (const char *name : {"cmdEdit", "cmdDelete"}) {
        // With no row the buttons are off and a click would do nothing. They are turned on by
        // force to show that the handlers check for a focused row themselves.
        FindControl<QPushButton>(w, name)->setEnabled(true);
        Click(w, name);
    }
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("请先从列表中选择要修改的项目。"),
                                             QStringLiteral("请先从列表中选择将要删除的项目。")}));
    // New for the assisted case, were it allowed, would not let the user choose the lawyer.
    ASSERT_NO_FATAL_FAILURE(Select(w, kAssisted));
    FindControl<QPushButton>(w, "cmdNew")->setEnabled(true);
    Click(w, "cmdNew");
    // The case right keeps this button off in normal use. The 0 comes from the group the case
    // stands in: under "@02" the user assists and does not lead.
    EXPECT_EQ(Option(SentCommands().last(), QStringLiteral("emp_select")), QStringLiteral("0"));
}

TEST_P(HourChargeWindow, PrintingFillsTheReportDataFileAndSendsIsoDates)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    MessageRecorder messages;
    // Nothing loaded: nothing at all.
    FindControl<QPushButton>(w, "cmdPrint")->setEnabled(true);
    Click(w, "cmdPrint");
    EXPECT_TRUE(SentNames().isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    // Filter controls changed since the load do not count: the loaded filter is printed.
    ASSERT_NO_FATAL_FAILURE(ChooseText(w, "icStatus", QStringLiteral("已统计项目")));
    Click(w, "cmdPrint");
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(SentNames(), QStringList{QStringLiteral("rpt.runmodal")});
    const QDate today = QDate::currentDate();
    const QList<QPair<QString, QString>> options = OptionsOf(SentCommands().last());
    // Fatal, because the next line reads the fourth option by its index.
    ASSERT_EQ(options.size(), 9);
    // The file's name is different for each print, so it is taken from the command itself and its
    // form is checked separately below.
    const QString file = options[3].second;
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("rpt_id"), QStringLiteral("PelkRptService.CaseHourChargeList")},
        {QStringLiteral("query_data"), QStringLiteral("0")},
        {QStringLiteral("query_param"), QStringLiteral("0")},
        {QStringLiteral("rpt_data_file"), file},
        {QStringLiteral("from_date"), QDate(today.year(), today.month(), 1).toString(Qt::ISODate)},
        {QStringLiteral("to_date"), today.toString(Qt::ISODate)},
        {QStringLiteral("stat_date"), today.toString(Qt::ISODate)},
        {QStringLiteral("case_id"), QStringLiteral("2025-民-0001")},
        {QStringLiteral("case_guid"), kLed}};
    EXPECT_EQ(options, expected);
    const QFileInfo info(file);
    EXPECT_EQ(info.absolutePath(), QDir(phost::mduPELK::GetTempFolder()).absolutePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^rpt~[0-9A-F]{32}~\\.tmp$")).match(info.fileName()).hasMatch())
        << info.fileName().toStdString();
    // The library read the file while it handled the command and kept any error and the rows in
    // its properties. The file is gone by now, so they are the way to see what was in it.
    EXPECT_EQ(lib->property("report.error").toString(), QString());
    EXPECT_TRUE(ReportFiles().isEmpty());

    // The rows of "D_DATA" are the items of the list, column by column.
    const QStringList rows = lib->property("report.rows").toStringList();
    ASSERT_EQ(rows.size(), 4);
    // In the list's order: by start time.
    const QStringList printed{kSettled, kColleague, kStopped, kToday};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        PcuGeneralItems stored;
        ASSERT_TRUE(stored.Parse(rows[i]));
        QString listedXml;
        // Each stored row is matched by its key to the list's row, so the columns are compared for
        // the same item even if the list were sorted in another way.
        ASSERT_TRUE(List(w)->GetDataItem(stored.GetItemValueByName(QStringLiteral("_guid_")), listedXml));
        PcuGeneralItems listed;
        ASSERT_TRUE(listed.Parse(listedXml));
        EXPECT_EQ(stored.GetItemValueByName(QStringLiteral("_guid_")).toUpper(), printed[i].toUpper());
        // Letter case is ignored, because GUIDs among these columns may be spelled differently in
        // the file and in the list.
        for (const char *text : {"case_guid", "emp_guid", "case_id", "emp_name", "charge_desc", "s_start_time",
                                 "s_end_time", "remark"}) {
            const QString name = QString::fromLatin1(text);
            EXPECT_EQ(stored.GetItemValueByName(name).toUpper(), listed.GetItemValueByName(name).toUpper()) << text;
        }
        for (const char *number : {"calc_flag", "item_status", "charge_minutes", "s_hour_rate", "s_charge_fee"}) {
            const QString name = QString::fromLatin1(number);
            // Compared as numbers, so that 600 and 600.00 count as the same amount.
            EXPECT_DOUBLE_EQ(stored.GetItemValueByName(name).toDouble(), listed.GetItemValueByName(name).toDouble())
                << number;
        }
        for (const char *time : {"start_time", "end_time"}) {
            const QString name = QString::fromLatin1(time);
            // Brings both spellings of a time to one form: the blank becomes a T and what follows
            // the seconds is cut, so "2026-03-05 15:00:00.000" is read as 2026-03-05T15:00:00.
            const auto when = [](const QString &text) {
                return QDateTime::fromString(QString(text).replace(u' ', u'T').left(19), Qt::ISODate);
            };
            EXPECT_EQ(when(stored.GetItemValueByName(name)), when(listed.GetItemValueByName(name))) << time;
        }
    }
    // 90 minutes at 600 an hour.
    PcuGeneralItems last;
    ASSERT_TRUE(last.Parse(rows.last()));
    EXPECT_DOUBLE_EQ(last.GetItemValueByName(QStringLiteral("s_charge_fee")).toDouble(), 900.0);
}

TEST_P(HourChargeWindow, APrintWithoutItemsWarnsAndAFailedOneLeavesNoFile)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    MessageRecorder messages;
    // The items are read again: gone since the load, there is nothing to print.
    Execute(QStringLiteral("DELETE FROM d_case_hour_charge WHERE case_guid = $1"), {kAssisted});
    // An item never ends before it starts: its end moves with it.
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET start_time = $1, end_time = $3 WHERE case_guid = $2"),
            {QDateTime(QDate(2020, 1, 1), QTime(9, 0)), kLed, QDateTime(QDate(2020, 1, 1), QTime(10, 30))});
    Click(w, "cmdPrint");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kNoItems);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);
    EXPECT_TRUE(SentNames().isEmpty());
    EXPECT_TRUE(ReportFiles().isEmpty());
    // Brings the items back into the loaded range, so the prints below get past the check for
    // items and fail where each row wants them to.
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET start_time = $1, end_time = $3 WHERE case_guid = $2"),
            {QDateTime(QDate::currentDate(), QTime(9, 0)), kLed, QDateTime(QDate::currentDate(), QTime(10, 30))});

    struct Row
    {
        const char *name;
        std::function<void()> breakIt;
        bool sent;
    };
    // The order of these rows matters, since nothing is undone between them. The refused report
    // comes first because it needs the blank file, the second row deletes that file and the third
    // creates it again without content.
    const Row rows[] = {
        {"the report refused",
         [this] {
             lib->setProperty("result.rpt.runmodal", QStringLiteral("fail"));
             lib->setProperty("error.rpt.runmodal", QStringLiteral("此报表模块尚未安装 - PelkRptService.CaseHourChargeList。"));
         },
         true},
        {"no blank file", [this] { QFile::remove(BlankFile()); }, false},
        {"a blank file without the table",
         [this] {
             // An empty file is an empty database.
             QFile blank(BlankFile());
             ASSERT_TRUE(blank.open(QIODevice::WriteOnly));
         },
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The recorded names and messages are cleared before each print, so that sent and the
        // single message speak of this row alone.
        lib->setProperty("names", QStringList());
        messages.shown.clear();
        row.breakIt();
        Click(w, "cmdPrint");
        EXPECT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(!SentNames().isEmpty(), row.sent);
        // The report data file must be gone whether the failure came before the command was sent
        // or after it.
        EXPECT_TRUE(ReportFiles().isEmpty()) << ReportFiles().join(u',').toStdString();
    }
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
}

TEST_P(HourChargeWindow, TheSkinGivesTheStatusIconsAndRenewsTheTreePictures)
{
    clsSkinInfoMgr skins;
    ASSERT_TRUE(skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")));
    // Both lists are declared before the skin, which keeps pointers to them, so they are destroyed
    // after it.
    HostImageList small;
    HostImageList large;
    clsSkin skin;
    skin.SetImageManager(&small, &large, false);
    skins.SetLoadedSkin(&skin);
    ASSERT_TRUE(skins.ApplySkin(1)) << skins.GetLastError().toStdString();

    // Items in each of the four states.
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET item_status = 0 WHERE _guid_ = $1"), {kToday});
    // The user assists in nothing: the assisted group stays empty.
    Execute(QStringLiteral("DELETE FROM d_case_contact WHERE case_guid = $1"), {kAssisted});
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
    auto *listener = qobject_cast<SkinChangeListener *>(object);
    ASSERT_NE(listener, nullptr);
    IPelkSkin *current = &skin;
    // The window was opened before the notice, so the pictures checked below have to arrive
    // through the listener.
    listener->NotifySkinChange(current);

    // The status column shows icon 100 + the item's status, cut from the skin's strip.
    QString stripFile;
    ASSERT_TRUE(skin.GetOption(QStringLiteral("icon"), QStringLiteral("small"), QStringLiteral("tools.hc_status"),
                               stripFile));
    const QImage strip = QImage(skin.GetDataFileFullName(stripFile)).convertToFormat(QImage::Format_ARGB32);
    // Four pictures of 16 by 16 stand side by side, one for each status from 0 to 3. The picture
    // for status 3 starts at x = 48.
    ASSERT_EQ(strip.size(), QSize(64, 16));
    PucListView *grid = List(w)->DataListControl();
    const qint32 iconItem = List(w)->GetReportControlColItemIndex(QStringLiteral("status_icon"));
    struct IconRow
    {
        QString item;
        qint32 status;
    } const icons[] = {{kColleague, 0}, {kToday, 0}, {kStopped, 2}, {kSettled, 3}};
    for (const IconRow &row : icons) {
        PucRecord *record = List(w)->GetReportRecordByKeyValue(row.item);
        ASSERT_NE(record, nullptr);
        // The id is computed from the item's status, so status 2 gives 102 and status 3 gives 103.
        EXPECT_EQ(record->Icon(iconItem), 100 + row.status) << row.status;
        // Read from the grid's model, the place the view draws from. A record with the right id
        // but no picture behind it would pass the line before and fail here.
        const QIcon icon = grid->ViewIndex(record, iconItem).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull()) << row.status;
        const QImage shown = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        // One pixel in the middle is compared, after both images were brought to the same format,
        // since equal colours in different formats need not be stored alike.
        EXPECT_EQ(shown.pixelColor(8, 8), strip.copy(row.status * 16, 0, 16, 16).pixelColor(8, 8)) << row.status;
    }

    // Tree pictures by children: cases and the empty group are items, the led group a folder.
    EXPECT_EQ(w->TreeImageKeys(), (QStringList{QStringLiteral("img.folder"), QStringLiteral("img.folderopen"),
                                               QStringLiteral("img.folderitem")}));
    // A node with children is a closed folder, and an open one when it is selected. The other
    // group lost its only case above and takes the picture of a plain item, although it is a
    // group.
    EXPECT_EQ(frmMgmtFrame::NodeImageKey(Node(w, QStringLiteral("@01"))), QStringLiteral("img.folder"));
    EXPECT_EQ(frmMgmtFrame::NodeSelectedImageKey(Node(w, QStringLiteral("@01"))), QStringLiteral("img.folderopen"));
    EXPECT_EQ(frmMgmtFrame::NodeImageKey(Node(w, kLed)), QStringLiteral("img.folderitem"));
    EXPECT_EQ(frmMgmtFrame::NodeImageKey(Node(w, QStringLiteral("@02"))), QStringLiteral("img.folderitem"));
    for (const char *name : {"cmdRefresh", "cmdNew", "cmdEdit", "cmdDelete", "cmdPrint"})
        EXPECT_FALSE(FindControl<QPushButton>(w, name)->icon().isNull()) << name;
    // These two buttons have no picture even with a skin, so an icon here would mean that a
    // picture went to the wrong button.
    for (const char *name : {"cmdStat", "cmdRefreshGroup"})
        EXPECT_TRUE(FindControl<QPushButton>(w, name)->icon().isNull()) << name;

    // A skin whose options cannot be read keeps the status icons.
    FakeSkin unreadable(QStringLiteral("unreadable"));
    current = &unreadable;
    listener->NotifySkinChange(current);
    EXPECT_FALSE(grid->ViewIndex(List(w)->GetReportRecordByKeyValue(kSettled), iconItem)
                     .data(Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull());
}

TEST_P(HourChargeWindow, LaysOutAtLeast500By360AndShowsItsTextsUnclipped)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    // The layout area holds both panes at their minimums (at least the design's 100 and 360), side
    // by side, whatever the design width says.
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->minimumWidth(), 100);
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->minimumWidth(), 360);
    // The 2 is the border of one pixel on each side, as the splitter starts at (1, 1). Minimums of
    // 100 and 360 with a handle of 5 come to 467, so 500 holds; with a list of at least 420 the
    // sum is 527 and that counts.
    const int least = qMax(500, w->findChild<QWidget *>(QStringLiteral("picGroup"))->minimumWidth() +
                                    w->findChild<QWidget *>(QStringLiteral("picList"))->minimumWidth() +
                                    splitter->handleWidth() + 2);
    struct Size
    {
        QSize window;
        QRect splitter;
    } const sizes[] = {
        {QSize(300, 200), QRect(1, 1, least - 2, 358)},
        {QSize(500, 360), QRect(1, 1, least - 2, 358)},
        {QSize(960, 640), QRect(1, 1, 958, 638)},
    };
    const QString grabDir = qEnvironmentVariable("PELK_GRAB_DIR");
    for (const Size &size : sizes) {
        w->resize(size.window);
        // The resize is worked off here, so that the geometry read next is the new one.
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter->geometry(), size.splitter) << size.window.width();
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->width(), 100);
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 360);
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->height(), 200);
        // Pictures are saved just when the variable names a folder. Size and backend are part of
        // the file name, so no picture replaces another.
        if (!grabDir.isEmpty()) {
            w->grab().save(QDir(grabDir).filePath(QStringLiteral("frmCHLCaseHourChargeMgmt-%1x%2-%3.png")
                                                      .arg(size.window.width())
                                                      .arg(size.window.height())
                                                      .arg(QString::fromStdString(
                                                          pelk::db::test::backendParamName({GetParam(), 0})))));
        }
    }
    // The buttons at the bottom: "统计" and "打印" on the left, "新建", "修改", "删除" on the right.
    const auto x = [w](const char *name) { return FindControl<QPushButton>(w, name)->geometry().x(); };
    EXPECT_LT(x("cmdStat"), x("cmdPrint"));
    EXPECT_LT(x("cmdPrint"), x("cmdNew"));
    EXPECT_LT(x("cmdNew"), x("cmdEdit"));
    EXPECT_LT(x("cmdEdit"), x("cmdDelete"));
    // Measured with each button's own font, so the check holds for whatever font the machine uses
    // instead of for fixed pixel widths.
    for (QPushButton *button : w->findChildren<QPushButton *>())
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->objectName().toStdString();
    for (QLabel *label : w->findChildren<QLabel *>()) {
        // The path of the selected case may be longer than its label, so it is left out here. Its
        // full text is in the tool tip.
        if (label->objectName() != u"lblGroupPath") {
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->objectName().toStdString();
        }
    }
    // A minimized window must not be laid out anew, or the panes would come back with other sizes.
    const QRect before = splitter->geometry();
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->geometry(), before);
}

// Runs each test of the fixture once for each backend and puts the backend's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, HourChargeWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

// The print through the window library's own "rpt.runmodal" and the built report module: the
// report's function right first, then the hour list in the modal viewer.
class HourChargeWindowPrint : public HourChargeWindow
{
protected:
    void SetUp() override
    {
        // Must be set before the base class runs, since its SetUp reads the flag to choose the
        // libraries. lib stays null in this fixture, so SentNames and SentCommands cannot be used
        // here.
        withTestLib = false;
        HourChargeWindow::SetUp();
    }
};

TEST_P(HourChargeWindowPrint, ShowsTheHourListInTheModalViewerOnlyWithTheReportsRight)
{
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadLedForAll(w));
    const std::string backend = isSqlite() ? "sqlite" : "pg";
    // The backend is part of the name, so the exported files of the two runs do not overwrite each
    // other.
    const QString name = QStringLiteral("hourcharge-window-") + QString::fromStdString(backend);

    // Without the report's key nobody may run it.
    auto seeded = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT _name_, path_str FROM s_sys_func WHERE func_uid = $1"), {rules::kReportID.toLower()}});
    ASSERT_FALSE(seeded->atEnd()) << "the firm's seed holds the report's right";
    // Name and path are kept so that the same row can be put back after the part without the
    // right.
    const QString seededName = seeded->field(0).value().toString();
    const QString seededPath = seeded->field(1).value().toString();
    // Lets go of the open result before the next statement runs on the same connection.
    seeded.reset();
    Execute(QStringLiteral("DELETE FROM s_sys_func WHERE lower(func_uid) = $1"), {rules::kReportID.toLower()});
    {
        // In a block of its own, so that the message about the missing right is not counted by the
        // recorder used for the second print.
        MessageRecorder messages;
        Click(w, "cmdPrint");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("您没有使用该功能的权限。"));
        EXPECT_TRUE(ReportFiles().isEmpty());
    }
    Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $3)"),
            {seededName, seededPath, rules::kReportID.toLower()});

    // With it the modal viewer shows the list; a timer reads it and closes the viewer.
    bool seen = false;
    pelk::report::test::PdfReadBack back;
    QString title, dataFile;
    // The print does not return while the modal viewer is open, so the viewer has to be handled
    // from inside its event loop. The timer keeps firing there and looks for the dialog every 10
    // milliseconds.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(window);
            if (!dialog || window->objectName() != u"frmRptViewer" || !window->isVisible())
                continue;
            // Stopped before anything else, because the export below may take longer than one
            // interval and the viewer must be handled once.
            poll.stop();
            seen = true;
            title = dialog->windowTitle();
            auto *view = dialog->findChild<pelk::report::ReportView *>(QStringLiteral("crvReport"));
            if (view && view->report()) {
                // Path and content are copied now, while the report exists. After reject() the
                // viewer may be gone, and the checks run outside its loop.
                dataFile = view->report()->dataFile();
                back = pelk::report::test::exportAndRead(*view->report(), name);
            } else {
                back.error = QStringLiteral("no report shown");
            }
            // Closes the viewer and so lets the click on "打印" return to the test.
            dialog->reject();
            return;
        }
    });
    poll.start();
    MessageRecorder messages;
    Click(w, "cmdPrint");
    // Needed when no viewer appeared: the timer would otherwise go on and touch these variables
    // during later checks. The assertion on seen then reports that case.
    poll.stop();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("小时计费收费明细"));
    ASSERT_EQ(back.error, QString());
    const QString text = back.text();
    const QDate today = QDate::currentDate();
    // This month's four items of 90 minutes at 600 an hour, last month's left out.
    for (const QString &expected :
         {QStringLiteral("小时计费收费明细"), QStringLiteral("2025-民-0001"), QStringLiteral("开庭"), QStringLiteral("谈判"),
          QStringLiteral("调查"), QStringLiteral("阅卷"), QStringLiteral("3,600.00"), QStringLiteral("360"),
          QStringLiteral("合计"), QDate(today.year(), today.month(), 1).toString(Qt::ISODate), today.toString(Qt::ISODate)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Last month's item belongs to the same case, so its absence shows that the date range reached
    // the print and not just the heading.
    EXPECT_FALSE(text.contains(QStringLiteral("会见"))) << text.toStdString();
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(text), QString());
    EXPECT_FALSE(back.pngFiles.isEmpty());
    // 595.3 by 841.9 points is an A4 page in portrait, so a word outside these bounds would be cut
    // off on paper.
    for (const auto &word : pelk::report::test::readWords(
             QDir(pelk::report::test::outputFolder()).filePath(name + QStringLiteral(".pdf"))))
        EXPECT_TRUE(word.xMin >= 0 && word.yMin >= 0 && word.xMax <= 595.3 && word.yMax <= 841.9)
            << word.text.toStdString();
    // The viewer deleted the window's file when it closed.
    EXPECT_FALSE(dataFile.isEmpty());
    EXPECT_TRUE(ReportFiles().isEmpty()) << ReportFiles().join(u',').toStdString();
}

// The derived fixture forms a suite of its own, which needs its own instantiation. It runs the
// test written for it and does not repeat those of the base fixture.
INSTANTIATE_TEST_SUITE_P(Backends, HourChargeWindowPrint, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
