// SPDX-License-Identifier: GPL-3.0-or-later
// The billable-hour window's new, edit and delete buttons through the host, the second case library
// and the real helper and item dialog, on a seeded firm database of both backends: on a case the user
// leads and on one he assists in, the window's list following each change notice.
#include "FakeHourChargeListModule.h"
#include "clsCaseHourChargeHelper.h"
#include "frmCaseHourChargeItem.h"
#include "frmCaseHourChargeStat.h"

#include "CaseClassFactory.h"
#include "CaseLib2.h"

#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"

#include "HostMgmtWindows.h"
#include "HostRegistries.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"
#include "frmCHLCaseHourChargeMgmt.h"

#include "PcuDataCtrlHelper.h"
#include "PcuOption.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "PucDataList.h"

#include "ComponentFactory.h"
#include "PelkConvert.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "SeededFirmDatabase.h"

#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The same value goes to the template database in the constructor and to the seeding in SetUp;
// both take it from here so that they agree.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

// The tail is the last group of the GUID, so it must be twelve hex digits: guid("0000000000E1")
// gives {CA5E8300-0000-0000-0000-0000000000E1}. Tests compare these strings with what the database
// returns, and that comparison minds upper and lower case.
QString guid(const char *tail)
{
    return QStringLiteral("{CA5E8300-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// The employee of the user, not his account: hour items, rates and the lead of a case refer to
// this GUID, while kUser is used for the s_user row and the log-on data.
const QString kEmp = guid("0000000000E1");
const QString kColleague = guid("0000000000E2");
const QString kUser = guid("0000000000F1");
const QString kLed = guid("0000000000A1");
const QString kAssisted = guid("0000000000A4");
const QString kColleagueOnLed = guid("000000000101");
const QString kColleagueOnAssisted = guid("000000000102");

// What the test does in the item dialog while it is shown; the dialog is then left by OK or, when OK
// did not close it, by Cancel, so that nothing waits.
struct DialogVisit
{
    // Runs after the dialog is shown and before OK is clicked. What a test wants to know of the
    // controls must be read here, as the dialog has been left when Press returns. May be empty.
    std::function<void(frmCaseHourChargeItem &)> act;
    // Stays false when no item dialog was the active modal window, so a test that checks it cannot
    // pass on a visit that did not take place.
    bool seen = false;
    // Taken between OK and Cancel: false means that OK left the dialog open, for example because
    // the save was refused.
    bool closedByOk = false;
};

class HourChargeEndToEnd : public HostOnTestDatabase
{
protected:
    HourChargeEndToEnd() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // The order matters: rows are stored before the host and its lookup data come up, the dialog
    // factories and built-in modules are in place before the library starts, and the windows are
    // registered last. A fatal assertion in a helper ends only that helper, hence
    // ASSERT_NO_FATAL_FAILURE around each one that may fail, which stops SetUp too.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        ASSERT_NO_FATAL_FAILURE(SeedRows());
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        host->Registries().CreateDataChangeListeners();
        // The library is started below with the bare name "caselib2.cfg", so the folder set here
        // has to hold the copy made next. QFile::copy does not overwrite, so the copy also fails
        // if the file is already there.
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib2.cfg"),
                                dir.path() + QStringLiteral("/caselib2.cfg")));
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*engine, database().connectionString()), QString());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        // dir.path() ends without a separator, so one is added for the folder.
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"))) << lookup->GetLastError().toStdString();
        host->QueryObject(HOID_USER, object);
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        // The user object is filled from log-on data made by the test instead of from a log-on. It
        // ties kUser to kEmp, and kEmp is what makes him lead of one case and assistant on the
        // other.
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)))
            << user->GetLastError().toStdString();

        // The factories are static to their class and outlive the fixture. SetFactory hands back
        // the one it replaces, which is kept so that TearDown can put it back for later tests.
        previousHelper = CaseClassFactory<ICaseHourChargeHelper>::SetFactory(
            [] { return std::make_unique<clsCaseHourChargeHelper>(); });
        previousDialog = CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory(
            [] { return std::make_unique<frmCaseHourChargeItem>(); });
        previousStatDialog = CaseClassFactory<ICaseHourChargeStatDialog>::SetFactory(
            [] { return std::make_unique<frmCaseHourChargeStat>(); });
        // The statistics: the blank report data file, the temp folder the engine reads files from, and
        // the hourly-fee list module standing in for the report service's.
        const QString sysData = dir.path() + QStringLiteral("/sysdata");
        option.SetOption(QStringLiteral("sysdatafolder"), sysData, QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_TRUE(QDir().mkpath(sysData));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_REPORT_DATA_DIR "/blk_casehourcharge.rdb"),
                                sysData + QStringLiteral("/blk_casehourcharge.rdb")));
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        engine->SetTempFolder(phost::mduPELK::GetTempFolder());
        // One script is shared by the fixture and the modules the factory makes, as the lambda
        // holds its own shared pointer. A test can therefore set a hook before a run and read the
        // listed rows after it, whichever module object did the work.
        report = std::make_shared<HourChargeListScript>();
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(QStringLiteral("PelkRptService.CaseHourChargeList"),
                                                                [s = report] { return new FakeHourChargeListModule(s); });
        // Registered before the start below, whose XML names the library "CaseLib2" and so needs a
        // factory under exactly that name.
        host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("CaseLib2"), [] { return new CaseLib2; });
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(QStringLiteral("CaseLib2"), {QStringLiteral("cfgfile=caselib2.cfg")})));
        phost::RegisterMgmtWindows();
    }

    // Takes things down against the order of SetUp: windows go before the libraries and the host
    // they work with, and the host goes last with the base class. GoogleTest calls TearDown even
    // after a fatal failure in SetUp, so the host may not exist yet.
    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLCaseHourChargeMgmt"));
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        CaseClassFactory<ICaseHourChargeHelper>::SetFactory(previousHelper);
        CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory(previousDialog);
        CaseClassFactory<ICaseHourChargeStatDialog>::SetFactory(previousStatDialog);
        // An empty factory under the same name takes the place of the one holding this test's
        // script, as the registry is static and lives on after the fixture.
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(QStringLiteral("PelkRptService.CaseHourChargeList"), {});
        HostOnTestDatabase::TearDown();
    }

    // Writes through the test's own connection and past the host's commands. The window hears
    // nothing of it, so a test that wants such a change listed has to refresh. Values are bound by
    // position, the first to $1.
    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // Lays out two cases that differ in the user's part in them: he leads kLed and assists on
    // kAssisted, which his colleague leads. Each case starts with one item of the colleague.
    void SeedRows()
    {
        // The link from account to employee: emp_guid here has to match the employee given in the
        // log-on data.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) "
                               "VALUES ($1, 'zhangming', '张明', $2, $3, 1)"),
                {kUser, kEmp, kAdminRole});
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES "
                               "($1, 'E1', '张明', 3), ($2, 'E2', '李华', 3)"),
                {kEmp, kColleague});
        // $3 is used twice, so the lead of a case is also its creator. For kLed that is the user,
        // for kAssisted the colleague.
        for (const auto &[caseGuid, id, lead] : {std::tuple{kLed, "2025-民-0001", kEmp},
                                                 std::tuple{kAssisted, "2025-民-0004", kColleague}})
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_status, "
                                   "charge_emp_guid, create_emp_guid, approval_date) "
                                   "VALUES ($1, $2, '计时案件', 1, 30, $3, $3, $4)"),
                    {caseGuid, QString::fromUtf8(id), lead, QDateTime(QDate(2025, 6, 1), QTime(10, 0))});
        // The user's only tie to the second case; he is neither its lead nor its creator.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '张明', 2)"),
                {kAssisted, kEmp});
        // The user's rate on his own case, and his dated rate elsewhere.
        Execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, hour_rate) VALUES ($1, $2, 600)"),
                {kLed, kEmp});
        // With no row for kAssisted in d_case_hour_rate, this rate applies there. The two rates
        // differ on purpose: a dialog showing 600.00 took the case's rate, one showing 300.00 the
        // dated one.
        Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, $2, 300)"),
                {kEmp, QDate(2020, 1, 1)});
        // Today from 00:30 to 01:00. At the rate of 500 the half hour costs 250.00, the fee the
        // statistics test expects, and as the item lies on one day the billed period begins and
        // ends today.
        const QDateTime start(QDate::currentDate(), QTime(0, 30));
        for (const auto &[item, caseGuid] : {std::pair{kColleagueOnLed, kLed}, std::pair{kColleagueOnAssisted, kAssisted}})
            Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                                   "start_time, end_time) VALUES ($1, $2, $3, 500, '调查', $4, $5)"),
                    {item, caseGuid, kColleague, start, start.addSecs(1800)});
    }

    // Runs the command that shows the window and then looks for it among the top-level windows by
    // object name, skipping hidden ones. It returns a value, so it can only use EXPECT; callers
    // must check for null before they go on.
    frmCHLCaseHourChargeMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("hourcharge.mgmt")))) << host->GetLastError().toStdString();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmCHLCaseHourChargeMgmt" && window->isVisible())
                return qobject_cast<frmCHLCaseHourChargeMgmt *>(window);
        }
        return nullptr;
    }

    // Loads the items of the case for every lawyer.
    static void LoadCase(frmCHLCaseHourChargeMgmt *w, const QString &sCase)
    {
        auto *emp = FindControl<QComboBox>(w, "icEmp");
        // findText gives -1 for a missing entry, and setting that index would clear the box
        // without an error, hence the check first.
        const int all = emp->findText(QStringLiteral("（所有办案人员）"));
        ASSERT_GE(all, 0);
        emp->setCurrentIndex(all);
        auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
        QTreeWidgetItem *node = nullptr;
        // The case may sit at any depth, so the whole tree is walked. Nodes carry a generated key
        // and not the plain GUID, so the GUID is turned into the same form before comparing.
        // Without a break, the last matching node is taken if a case shows up more than once.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, PcuDataCtrlHelper::KeyRole).toString() == PcuDataCtrlHelper::GenerateKeyFromIDString(sCase))
                node = *it;
        }
        ASSERT_NE(node, nullptr);
        tree->setCurrentItem(node);
        // Selecting the node does not fill the list; the refresh does, with the filters as they
        // stand. A test that wants another status filter must set it before it calls LoadCase.
        FindControl<QPushButton>(w, "cmdRefresh")->click();
    }

    // Presses the button; the item dialog it opens is handled by the visit.
    static void Press(frmCHLCaseHourChargeMgmt *w, const char *sButton, DialogVisit *visit)
    {
        // The button's click does not return while a modal dialog is open, so the visit is queued
        // first. The zero timer fires once the dialog's own event loop runs, inside the click
        // below. The visit is held by pointer and must live until then. Pass null for a button
        // that opens no item dialog, such as cmdDelete.
        if (visit) {
            QTimer::singleShot(0, [visit] {
                // Gives null when another kind of modal window is in front; the visit then ends
                // with seen still false.
                auto *dialog = qobject_cast<frmCaseHourChargeItem *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                visit->seen = true;
                if (visit->act)
                    visit->act(*dialog);
                dialog->cmdOK->click();
                // Read before Cancel is clicked, since Cancel hides the dialog as well and the two
                // ways out could not be told apart.
                visit->closedByOk = !dialog->isVisible();
                if (dialog->isVisible())
                    dialog->cmdCancel->click();
            });
        }
        FindControl<QPushButton>(w, sButton)->click();
    }

    static PucDataList *List(frmCHLCaseHourChargeMgmt *w) { return FindControl<PucDataList>(w, "pdlList"); }
    // Looks at the records the window holds now and does not reload. Right after a change, true
    // thus means that the window followed by itself. An item hidden by the current filter counts
    // as not listed.
    static bool Listed(frmCHLCaseHourChargeMgmt *w, const QString &key)
    {
        return List(w)->GetReportRecordByKeyValue(key) != nullptr;
    }
    // Edit and delete work on the selected item, so this comes before Press for those buttons. The
    // assertion ends only this function, so calls are wrapped in ASSERT_NO_FATAL_FAILURE.
    static void Focus(frmCHLCaseHourChargeMgmt *w, const QString &key) { ASSERT_TRUE(List(w)->SelectDataItem(key)); }

    // The stored item described so: its GUID, employee, rate and times.
    QStringList Stored(const QString &sDesc)
    {
        const auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT _guid_, emp_guid, hour_rate, pelk_datetimetext(start_time), "
                           "pelk_datetimetext(end_time) FROM d_case_hour_charge WHERE charge_desc = $1"),
            {sDesc}});
        QStringList values;
        if (rs->atEnd())
            return values;
        // The bound is the number of selected columns. Tests check for size 5 before they use an
        // index, because a missing item gives a list of size 0.
        for (int i = 0; i < 5; ++i)
            values.append(rs->field(i).value().toString());
        return values;
    }

    // Switches both ends to manual entry before setting their pickers. The item runs today from
    // 01:00 to 02:30, ninety minutes, and the lead's test compares the stored texts with these two
    // times.
    static void TypeItem(frmCaseHourChargeItem &dialog, const QString &sDesc)
    {
        dialog.icChargeDesc->setEditText(sDesc);
        const QDate today = QDate::currentDate();
        dialog.optStartManual->click();
        dialog.dtpStart->setDateTime(QDateTime(today, QTime(1, 0)));
        dialog.optEndManual->click();
        dialog.dtpEnd->setDateTime(QDateTime(today, QTime(2, 30)));
    }

    // "case.sumhourcharge" for the case through the real statistics dialog: choose sets its period,
    // then OK (the confirmation answered by the messages' recorder); the report viewer shown at the
    // end is closed. True when the dialog closed after a run.
    bool SumHours(const QString &sCase, const std::function<void(frmCaseHourChargeStat &)> &choose)
    {
        bool closed = false;
        // Capturing by reference works because RunCmd below does not return before the dialog is
        // left, so the locals are still there when the lambda runs.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmCaseHourChargeStat *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->chkSaveDoc->setChecked(false);
            choose(*dialog);
            // Owned by the dialog, so it goes with it at the latest.
            auto *viewerCloser = new QTimer(dialog);
            QObject::connect(viewerCloser, &QTimer::timeout, [viewerCloser] {
                QWidget *modal = QApplication::activeModalWidget();
                // Only the viewer is closed, told by its object name. While OK is working the
                // dialog itself may still be the active modal window, and it must be left alone.
                if (modal && modal->objectName() == u"frmRptViewer") {
                    viewerCloser->stop();
                    modal->close();
                }
            });
            viewerCloser->start(10);
            dialog->cmdOK->click();
            // Needed when no viewer came up, as the timer would otherwise go on ticking while the
            // dialog is open.
            viewerCloser->stop();
            // As in Press, the result is taken before Cancel can hide the dialog.
            closed = !dialog->isVisible();
            if (dialog->isVisible())
                dialog->cmdCancel->click();
        });
        QVariant answer;
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.sumhourcharge"), {QStringLiteral("case_guid=") + sCase}),
                                 &answer))
            << host->GetLastError().toStdString();
        return closed;
    }

    // The test's own connection, apart from the one the host's engine uses; it seeds, checks, and
    // plays the colleague who saves from elsewhere.
    pelk::db::Connection conn;
    CaseClassFactory<ICaseHourChargeHelper>::Factory previousHelper;
    CaseClassFactory<ICaseHourChargeItemDialog>::Factory previousDialog;
    CaseClassFactory<ICaseHourChargeStatDialog>::Factory previousStatDialog;
    // Made anew in each SetUp, so rows and hooks of one test do not reach the next.
    std::shared_ptr<HourChargeListScript> report;
};

} // namespace

TEST_P(HourChargeEndToEnd, NewEditAndDeleteOnACaseTheUserLeads)
{
    // Answers message boxes with Yes, so that the confirmation of a delete does not wait for a
    // user. It also keeps their texts, which the assertions print on failure.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadCase(w, kLed));
    EXPECT_TRUE(Listed(w, kColleagueOnLed));

    DialogVisit add;
    // Starts at the opposite of what is expected, so the check below fails if the visit never ran.
    bool empSelectable = false;
    QString shownRate;
    add.act = [&](frmCaseHourChargeItem &dialog) {
        empSelectable = dialog.icEmp->isEnabled();
        shownRate = dialog.txtHourRate->text();
        TypeItem(dialog, QStringLiteral("主办新项目"));
    };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdNew", &add));
    ASSERT_TRUE(add.seen);
    EXPECT_TRUE(add.closedByOk) << messages.texts().join(u'|').toStdString();
    // The lead may book for the case's lawyers; the rate is his on the case.
    EXPECT_TRUE(empSelectable);
    EXPECT_EQ(shownRate, QStringLiteral("600.00"));
    const QStringList added = Stored(QStringLiteral("主办新项目"));
    ASSERT_EQ(added.size(), 5);
    EXPECT_EQ(added[1], kEmp);
    // Compared as a number, so it does not matter with how many decimals a backend writes the
    // rate: "600" and "600.00" both pass.
    EXPECT_EQ(pelk::conv::leadingValue(added[2]), 600.0);
    EXPECT_EQ(added[3], QDateTime(QDate::currentDate(), QTime(1, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(added[4], QDateTime(QDate::currentDate(), QTime(2, 30)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_TRUE(Listed(w, added[0]));

    // His own new item starts "立即开始" at the server's time and ends "用户确定": no end yet.
    DialogVisit now;
    bool startsNow = false;
    bool endsLater = false;
    // Touches only the description, so that the dialog's own defaults for start and end are what
    // gets saved.
    now.act = [&](frmCaseHourChargeItem &dialog) {
        startsNow = dialog.optStartNow->isChecked() && dialog.optStartNow->isEnabled();
        endsLater = dialog.optEndUser->isChecked();
        dialog.icChargeDesc->setEditText(QStringLiteral("即时项目"));
    };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdNew", &now));
    EXPECT_TRUE(now.closedByOk) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(startsNow);
    EXPECT_TRUE(endsLater);
    const QStringList running = Stored(QStringLiteral("即时项目"));
    ASSERT_EQ(running.size(), 5);
    // The start is the server's time and cannot be foretold, so the test only asks that it reads
    // as a date and time.
    EXPECT_TRUE(pelk::conv::toDateTime(running[3]).has_value()) << running[3].toStdString();
    EXPECT_EQ(running[4], QString());
    // The window shows it at once, without its refresh button.
    EXPECT_TRUE(Listed(w, running[0]));

    // The lead changes his colleague's item: the write bit of "case.trans.edit".
    ASSERT_NO_FATAL_FAILURE(Focus(w, kColleagueOnLed));
    DialogVisit edit;
    edit.act = [](frmCaseHourChargeItem &dialog) { dialog.icChargeDesc->setEditText(QStringLiteral("调查取证")); };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdEdit", &edit));
    ASSERT_TRUE(edit.seen);
    EXPECT_TRUE(edit.closedByOk) << messages.texts().join(u'|').toStdString();
    // Found under the new description with the old GUID: the row was changed in place and not
    // replaced. value(0) yields an empty string when nothing was stored, so the comparison fails
    // without an index error.
    EXPECT_EQ(Stored(QStringLiteral("调查取证")).value(0), kColleagueOnLed);
    EXPECT_TRUE(Listed(w, kColleagueOnLed));

    // The selection was last set to the colleague's item, and the delete must hit the new one. The
    // checks after it make sure that the colleague's item survives.
    ASSERT_NO_FATAL_FAILURE(Focus(w, added[0]));
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdDelete", nullptr));
    EXPECT_TRUE(Stored(QStringLiteral("主办新项目")).isEmpty());
    EXPECT_FALSE(Listed(w, added[0]));
    EXPECT_TRUE(Listed(w, kColleagueOnLed));
}

TEST_P(HourChargeEndToEnd, NewEditAndDeleteOnACaseTheUserAssistsIn)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadCase(w, kAssisted));
    EXPECT_TRUE(Listed(w, kColleagueOnAssisted));
    // The colleague's item is his to change.
    ASSERT_NO_FATAL_FAILURE(Focus(w, kColleagueOnAssisted));
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdEdit")->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdDelete")->isEnabled());

    // The window offers no new item on a case the user only assists in; a sender that asks for another
    // lawyer and any rate there gets neither, and the item is his at his own rate.
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdNew")->isEnabled());
    DialogVisit add;
    // Both flags again begin with the wrong answer: selectable and not locked is what the dialog
    // must not show here.
    bool empSelectable = true;
    bool rateLocked = false;
    QString shownRate;
    add.act = [&](frmCaseHourChargeItem &dialog) {
        empSelectable = dialog.icEmp->isEnabled();
        rateLocked = dialog.txtHourRate->isReadOnly();
        shownRate = dialog.txtHourRate->text();
        TypeItem(dialog, QStringLiteral("协办新项目"));
    };
    // Press cannot be used because the window's button is disabled, so the same steps are queued
    // by hand before the command that opens the dialog.
    QTimer::singleShot(0, [&add] {
        auto *dialog = qobject_cast<frmCaseHourChargeItem *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        add.seen = true;
        add.act(*dialog);
        dialog->cmdOK->click();
        add.closedByOk = !dialog->isVisible();
        if (dialog->isVisible())
            dialog->cmdCancel->click();
    });
    QVariant answer;
    // The arguments ask for the colleague as lawyer, a free choice of lawyer and an editable rate.
    // The checks below expect none of it to be granted: the choice is locked, the rate is
    // read-only at 300.00, and the stored employee is the user.
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.newhourcharge"),
                                              {QStringLiteral("case_guid=") + kAssisted, QStringLiteral("emp_guid=") + kColleague,
                                               QStringLiteral("case_input=0"), QStringLiteral("emp_select=1"),
                                               QStringLiteral("hour_rate_input=1")}),
                             &answer, w))
        << host->GetLastError().toStdString();
    ASSERT_TRUE(add.seen);
    EXPECT_TRUE(add.closedByOk) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(empSelectable);
    EXPECT_TRUE(rateLocked);
    // No rate of his on this case: his dated rate.
    EXPECT_EQ(shownRate, QStringLiteral("300.00"));
    const QStringList added = Stored(QStringLiteral("协办新项目"));
    ASSERT_EQ(added.size(), 5);
    EXPECT_EQ(added[1], kEmp);
    EXPECT_EQ(pelk::conv::leadingValue(added[2]), 300.0);
    // The item came from a command and not from the window's button, and the list still has it
    // without a refresh.
    EXPECT_TRUE(Listed(w, added[0]));

    // His own item he edits and deletes.
    ASSERT_NO_FATAL_FAILURE(Focus(w, added[0]));
    DialogVisit edit;
    // The description stays as it is, because Stored looks the item up by it again after the
    // delete.
    edit.act = [](frmCaseHourChargeItem &dialog) { dialog.txtRemark->setText(QStringLiteral("已核对")); };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdEdit", &edit));
    EXPECT_TRUE(edit.closedByOk) << messages.texts().join(u'|').toStdString();
    // Stored does not return the remark, so it is read here by the item's GUID.
    const auto remark = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT remark FROM d_case_hour_charge WHERE _guid_ = $1"), {added[0]}});
    ASSERT_FALSE(remark->atEnd());
    EXPECT_EQ(remark->field(0).value().toString(), QStringLiteral("已核对"));

    ASSERT_NO_FATAL_FAILURE(Focus(w, added[0]));
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdDelete", nullptr));
    EXPECT_TRUE(Stored(QStringLiteral("协办新项目")).isEmpty());
    EXPECT_FALSE(Listed(w, added[0]));
    EXPECT_TRUE(Listed(w, kColleagueOnAssisted));
}

TEST_P(HourChargeEndToEnd, TheSumButtonSettlesThePeriodAndTheListFollows)
{
    // The led case is billed by the hour.
    Execute(QStringLiteral("UPDATE d_case SET charge_type = 2, start_date = $1 WHERE _guid_ = $2"),
            {QDate(2025, 6, 1), kLed});
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // Set before LoadCase, whose refresh applies it. The list then holds only items not yet
    // tallied, which is what lets the item drop out of it after the run.
    auto *status = FindControl<QComboBox>(w, "icStatus");
    status->setCurrentIndex(status->findText(QStringLiteral("未统计项目")));
    ASSERT_NO_FATAL_FAILURE(LoadCase(w, kLed));
    ASSERT_TRUE(Listed(w, kColleagueOnLed));

    bool seen = false;
    bool closed = false;
    bool viewerShown = false;
    // Does the same as SumHours, but the dialog is opened by the window's own button and the test
    // also records whether the viewer appeared.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmCaseHourChargeStat *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        // isVisibleTo asks whether the panel itself is hidden inside the dialog, whatever the
        // state of the dialog's own window. It is expected because the case was set to billing by
        // the hour above.
        EXPECT_TRUE(dialog->picHourCharge->isVisibleTo(dialog));
        EXPECT_EQ(dialog->txtLastStatDate->text(), QStringLiteral("（从未统计）"));
        // Left unticked, and the run still has to store the PDF with the case, as the query
        // further down checks.
        dialog->chkSaveDoc->setChecked(false);
        // The report viewer shows the list modally at the end of the run: it is closed once it shows.
        auto *viewerCloser = new QTimer(dialog);
        QObject::connect(viewerCloser, &QTimer::timeout, [viewerCloser, &viewerShown] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == u"frmRptViewer") {
                viewerShown = true;
                viewerCloser->stop();
                modal->close();
            }
        });
        viewerCloser->start(10);
        dialog->cmdOK->click();
        viewerCloser->stop();
        closed = !dialog->isVisible();
        if (dialog->isVisible())
            dialog->cmdCancel->click();
    });
    // Returns only after the dialog is left, so the three flags are final on the next line.
    FindControl<QPushButton>(w, "cmdStat")->click();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(closed) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(viewerShown) << messages.texts().join(u'\n').toStdString();

    // Settled as listed: the item, its fee and the document with the PDF.
    EXPECT_EQ(report->rows.size(), 1);
    // Follows the links a run has to leave: item to statistics, from there to the transaction with
    // the fee and to the document, and from that to its file. These are inner joins, so one
    // missing link gives no row at all and the test stops at the check for it.
    const auto rs = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT h.calc_flag, t.recvable_amt, d.doc_title, f.file_content FROM d_case_hour_charge h "
                       "JOIN d_case_hour_charge_stat s ON s._guid_ = h.stat_guid "
                       "JOIN d_case_trans t ON t._guid_ = s.trans_guid "
                       "JOIN d_case_doc d ON d._guid_ = s.doc_guid "
                       "JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid WHERE h._guid_ = $1"),
        {kColleagueOnLed}});
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toInt(), 1);
    // Thirty minutes at 500 an hour: 0.5 × 500 = 250.
    EXPECT_DOUBLE_EQ(rs->field(1).value().toDouble(), 250.0);
    // Dated as every date of the program is shown; the file name keeps the title's form.
    // Never counted: the period the run stores and prints begins with the item billed, today.
    const QString shownToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // 0xFF5E is the fullwidth tilde, given by its code because it is easily mistaken for the plain
    // "~". Both ends are today, though the case started on 2025-06-01.
    const QString period = shownToday + QChar(0xFF5E) + shownToday;
    EXPECT_EQ(rs->field(2).value().toString(), QStringLiteral("小时收费明细（") + period + QStringLiteral("）"));
    EXPECT_EQ(rs->field(3).value().toByteArray(), report->pdfBytes);
    // Needs no condition, since this test makes just one run. The document type is joined with
    // LEFT JOIN, so a missing type name fails its own check below and does not make the whole row
    // vanish.
    const auto doc = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT d.file_name, t._name_, r.trans_desc FROM d_case_hour_charge_stat s "
                       "JOIN d_case_doc d ON d._guid_ = s.doc_guid LEFT JOIN s_s_doc_type t ON t._type_ = d.doc_type "
                       "JOIN d_case_trans r ON r._guid_ = s.trans_guid"),
        {}});
    ASSERT_FALSE(doc->atEnd());
    EXPECT_EQ(doc->field(0).value().toString(), QStringLiteral("小时收费明细（") + period + QStringLiteral("）.pdf"));
    // The documents tab names the list's kind.
    EXPECT_EQ(doc->field(1).value().toString(), QStringLiteral("一般文书"));
    EXPECT_EQ(doc->field(2).value().toString(), period + QStringLiteral(" 按小时法律服务收费"));

    // The window reloaded on the notice: the item is no longer open, and it is among the tallied ones.
    EXPECT_FALSE(Listed(w, kColleagueOnLed));
    // Changing the filter is followed by a refresh, which loads the list under the new status.
    status->setCurrentIndex(status->findText(QStringLiteral("已统计项目")));
    FindControl<QPushButton>(w, "cmdRefresh")->click();
    EXPECT_TRUE(Listed(w, kColleagueOnLed));
}

TEST_P(HourChargeEndToEnd, TheItemDialogStoresOnlyWhatItsUserChangedSinceAColleagueSaved)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadCase(w, kLed));
    // Looks the item up by GUID, as its description changes during the test, and joins rate and
    // description into one text such as "800|调查取证".
    auto stored = [&] {
        const auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT hour_rate, charge_desc FROM d_case_hour_charge WHERE _guid_ = $1"), {kColleagueOnLed}});
        return rs->atEnd() ? QString() : QStringLiteral("%1|%2").arg(rs->field(0).value().toDouble()).arg(rs->field(1).value().toString());
    };
    struct Row
    {
        const char *name;
        // Bound to $1 with the GUID of the colleague's item, so each statement must name exactly
        // that one parameter.
        QString colleagueSave; // what the colleague's workstation stores while the dialog is open
        QString typedDesc;
        // Whether OK is expected to close the dialog. It also decides if the message about another
        // user's change is expected: it must appear exactly when the dialog stays open.
        bool closed;
        QString stored;
    };
    // The order of the rows matters, as the second starts from what the first stored. First the
    // dialog loads rate 500, the colleague stores 800 and the user's save leaves 800, so the
    // dialog did not write its old rate back. In the second, 800 is therefore still the rate, and
    // the colleague's description stands.
    const Row rows[] = {
        {"the colleague raises the rate, the user changes the work done: both stay",
         QStringLiteral("UPDATE d_case_hour_charge SET hour_rate = 800 WHERE _guid_ = $1"), QStringLiteral("调查取证"), true,
         QStringLiteral("800|调查取证")},
        {"both change the work done: the user's save is refused and the dialog stays open",
         QStringLiteral("UPDATE d_case_hour_charge SET charge_desc = '现场勘验' WHERE _guid_ = $1"), QStringLiteral("询问证人"), false,
         QStringLiteral("800|现场勘验")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Drops the texts of the previous row, so that the check for the refusal message sees only
        // this save.
        messages.shown.clear();
        ASSERT_NO_FATAL_FAILURE(Focus(w, kColleagueOnLed));
        DialogVisit edit;
        // The colleague's save falls between the loading of the dialog and its OK, which is the
        // conflict under test. Done before Press, the dialog would simply load the new values.
        edit.act = [&](frmCaseHourChargeItem &dialog) {
            Execute(r.colleagueSave, {kColleagueOnLed});
            dialog.icChargeDesc->setEditText(r.typedDesc);
        };
        ASSERT_NO_FATAL_FAILURE(Press(w, "cmdEdit", &edit));
        ASSERT_TRUE(edit.seen);
        EXPECT_EQ(edit.closedByOk, r.closed) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(stored(), r.stored);
        EXPECT_EQ(messages.texts().contains(QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。")), !r.closed)
            << messages.texts().join(u'|').toStdString();
    }
}

// Three runs over one case billed by the hour, through the statistics dialog: a colleague adds an
// item dated inside the first run's period while it runs, and the stopwatch times an item from that
// period until after the second. Each item is billed by the first run that may take it, and in the
// end every entered minute is billed, once.
TEST_P(HourChargeEndToEnd, EveryEnteredHourIsBilledOnceOverThreeRuns)
{
    // Far enough back that the first two runs, up to day 4 and day 20, end well in the past, while
    // the third can reach up to now.
    const QDate day = QDate::currentDate().addDays(-60);
    Execute(QStringLiteral("UPDATE d_case SET charge_type = 2, start_date = $1 WHERE _guid_ = $2"), {day.addDays(-10), kLed});
    // Clears the item seeded by the fixture, so that the totals at the end cover just the five
    // items made here.
    Execute(QStringLiteral("DELETE FROM d_case_hour_charge WHERE case_guid = $1"), {kLed});
    // Starts the item at 09:00, nDay days after the base day. A negative nMinutes stores no end
    // time, as for an item whose stopwatch is still to run.
    auto item = [&](const QString &sGuid, const QString &sEmp, int nDay, int nMinutes) {
        const QDateTime start(day.addDays(nDay), QTime(9, 0));
        Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time) VALUES ($1, $2, $3, 300, '阅卷', $4, $5)"),
                {sGuid, kLed, sEmp, start, nMinutes < 0 ? QVariant() : QVariant(start.addSecs(nMinutes * 60))});
    };
    // The numbers also fix the expected order: billedBy sorts the items of one run by GUID, so 301
    // comes before 302, and 303 before 305.
    const QString first = guid("000000000301");
    const QString colleagues = guid("000000000302");
    const QString later = guid("000000000303");
    const QString timed = guid("000000000304");
    const QString addedMeanwhile = guid("000000000305");
    item(first, kEmp, 0, 120);
    item(colleagues, kColleague, 3, 45);
    item(later, kEmp, 10, 30);
    item(timed, kEmp, 1, -1);
    // The stopwatch's writes, as the user's pane makes them: on while it runs, off at its stop.
    PdaeDbAccessEngine stopwatch;
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(stopwatch, database().connectionString()), QString());
    // One write of the stopwatch for the timed item, with "timing" telling whether it goes on
    // running. The command has to succeed and also return a row; an empty one fails the test.
    auto tick = [&](bool bRunning) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), timed);
        params.Add(QStringLiteral("empguid"), kEmp);
        params.Add(QStringLiteral("timing"), bRunning ? QStringLiteral("1") : QStringLiteral("0"));
        QString row;
        EXPECT_TRUE(stopwatch.SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitemendtime"), &params, &row, true))
            << stopwatch.GetLastError().toStdString();
        EXPECT_FALSE(row.isEmpty());
    };
    // The billed items in the order of their runs, by the last day of each run and then by GUID.
    // Comparing the whole list after each run shows what was added and that nothing billed earlier
    // has moved or gone.
    auto billedBy = [&]() {
        QStringList runs;
        const auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT h._guid_ FROM d_case_hour_charge h JOIN d_case_hour_charge_stat s ON s._guid_ = h.stat_guid "
                           "WHERE h.case_guid = $1 AND h.calc_flag = 1 ORDER BY pelk_datetimetext(s.to_date), h._guid_"),
            {kLed}});
        for (; !rs->atEnd(); rs->moveNext())
            runs << rs->field(0).value().toString();
        return runs;
    };
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    auto byDate = [](const QDate &to) {
        // The date is captured by value because the returned function is used after byDate has
        // ended, when its parameter no longer exists.
        return [to](frmCaseHourChargeStat &dialog) {
            dialog.optNonStatByDate->click();
            dialog.dtpStatDate->setDate(to);
        };
    };

    // Run 1, up to day 4: the colleague's item added meanwhile (day 2) and the timed one wait.
    tick(true);
    report->duringExport = [&] { item(addedMeanwhile, kColleague, 2, 50); };
    ASSERT_TRUE(SumHours(kLed, byDate(day.addDays(4)))) << messages.texts().join(u'\n').toStdString();
    // Removed before the next run, which would otherwise insert the same GUID a second time.
    report->duringExport = {};
    EXPECT_EQ(billedBy(), (QStringList{first, colleagues}));

    // Run 2, up to day 20: the item added during run 1 is billed now, though it lies before this run's
    // first day; the stopwatch still runs.
    tick(true);
    ASSERT_TRUE(SumHours(kLed, byDate(day.addDays(20)))) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(billedBy(), (QStringList{first, colleagues, later, addedMeanwhile}));

    // Run 3, everything not yet billed: the item timed until now.
    tick(false);
    // Takes no date, so the period reaches the timed item, which started on day 1 and got its
    // final end only with the tick above.
    ASSERT_TRUE(SumHours(kLed, [](frmCaseHourChargeStat &dialog) { dialog.optNonStatAll->click(); }))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(billedBy(), (QStringList{first, colleagues, later, addedMeanwhile, timed}));

    // Billed hours and fees against entered ones.
    const auto totals = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT SUM(pelk_minutesbetween(start_time, end_time)), "
                       "SUM(CASE WHEN calc_flag = 1 THEN pelk_minutesbetween(start_time, end_time) ELSE 0 END), "
                       "SUM(round(hour_rate * pelk_minutesbetween(start_time, end_time) / 60.0, 2)), "
                       "(SELECT SUM(t.recvable_amt) FROM d_case_trans t JOIN d_case_hour_charge_stat s ON s.trans_guid = t._guid_ "
                       "WHERE s.case_guid = $1), COUNT(*) FROM d_case_hour_charge WHERE case_guid = $1"),
        {kLed}});
    ASSERT_FALSE(totals->atEnd());
    // Keeps the comparison below from passing on two empty sums.
    EXPECT_GT(totals->field(0).value().toLongLong(), 0);
    EXPECT_EQ(totals->field(1).value().toLongLong(), totals->field(0).value().toLongLong());
    // An item billed twice still has one flag, so the minutes alone would not show it; the booked
    // fees would come out higher than those worked out. Rounding is done for each item before
    // adding, since rounding the total could differ by a cent.
    EXPECT_DOUBLE_EQ(totals->field(3).value().toDouble(), totals->field(2).value().toDouble());
    EXPECT_EQ(totals->field(4).value().toLongLong(), 5);
    const auto runs = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge_stat WHERE case_guid = $1"), {kLed}});
    EXPECT_EQ(runs->field(0).value().toLongLong(), 3);
}

// "新建" of the window makes an item for the case selected in the tree: the list shows it at once,
// though the list had not been loaded for that case.
TEST_P(HourChargeEndToEnd, TheWindowShowsTheItemItsOwnNewMade)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
    // Only selects the case and leaves out the refresh that LoadCase does, because the list must
    // still be unloaded when the new item is made.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, PcuDataCtrlHelper::KeyRole).toString() == PcuDataCtrlHelper::GenerateKeyFromIDString(kLed))
            tree->setCurrentItem(*it);
    }
    ASSERT_TRUE(FindControl<QPushButton>(w, "cmdNew")->isEnabled());
    // Confirms the starting point: with items in the list already, the test would not show that
    // the new item brings about the loading.
    EXPECT_EQ(List(w)->DataCount(), 0);
    DialogVisit add;
    add.act = [](frmCaseHourChargeItem &dialog) { TypeItem(dialog, QStringLiteral("新建即见")); };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdNew", &add));
    ASSERT_TRUE(add.closedByOk) << messages.texts().join(u'|').toStdString();
    const QStringList added = Stored(QStringLiteral("新建即见"));
    ASSERT_EQ(added.size(), 5);
    EXPECT_TRUE(Listed(w, added[0]));
    // The list must be loaded for the selected case and not merely have the one record added, so
    // that what it shows and its filter agree.
    EXPECT_EQ(w->LoadedFilter().sCaseGUID, kLed);
}

// Times typed into the item dialog's pickers, which show the minute: "08:00" is stored as 08:00:00,
// for a new item (the picker began at the present second) and for an item whose stored times have
// seconds; a stored time left alone keeps them.
TEST_P(HourChargeEndToEnd, TypedTimesAreStoredToTheMinute)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmCHLCaseHourChargeMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(LoadCase(w, kLed));
    const QDate today = QDate::currentDate();
    // As the user types: the hour, then the minute, each over its selected digits in the box
    // ("yyyy-MM-dd HH:mm"), then on to the next box.
    auto typeTime = [](QDateTimeEdit *dtp, const QString &sTime) {
        dtp->setFocus();
        auto *line = dtp->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        for (const auto &[at, digits] : {std::pair{11, sTime.left(2)}, std::pair{14, sTime.right(2)}}) {
            line->setSelection(at, 2);
            QTest::keyClicks(dtp, digits);
        }
        // Leaving the box ends the editing. The check after it makes sure that the picker took the
        // digits, so a later mismatch points to the storing and not to the typing.
        QTest::keyClick(dtp, Qt::Key_Tab);
        ASSERT_EQ(dtp->time().toString(QStringLiteral("HH:mm")), sTime);
    };
    DialogVisit add;
    // Ends at 23:59, late enough to follow the start of 08:00 on the same day.
    add.act = [&](frmCaseHourChargeItem &dialog) {
        dialog.icChargeDesc->setEditText(QStringLiteral("键入时间"));
        dialog.optStartManual->click();
        typeTime(dialog.dtpStart, QStringLiteral("08:00"));
        dialog.optEndManual->click();
        typeTime(dialog.dtpEnd, QStringLiteral("23:59"));
    };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdNew", &add));
    ASSERT_TRUE(add.closedByOk) << messages.texts().join(u'|').toStdString();
    QStringList stored = Stored(QStringLiteral("键入时间"));
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored[3], today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 08:00:00"));
    EXPECT_EQ(stored[4], today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:00"));

    // Gives the item seconds the pickers do not show, 27 at the start and 33 at the end. The write
    // goes past the host, so the window is refreshed before the item is opened.
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET start_time = $1, end_time = $2 WHERE _guid_ = $3"),
            {QDateTime(today, QTime(9, 15, 27)), QDateTime(today, QTime(10, 45, 33)), kColleagueOnLed});
    FindControl<QPushButton>(w, "cmdRefresh")->click();
    ASSERT_NO_FATAL_FAILURE(Focus(w, kColleagueOnLed));
    DialogVisit edit;
    // Only the start is typed. It must lose its seconds, while the end, which the user never
    // touched, must come back as 10:45:33 and not be cut to 10:45:00.
    edit.act = [&](frmCaseHourChargeItem &dialog) {
        dialog.icChargeDesc->setEditText(QStringLiteral("改开始时间"));
        typeTime(dialog.dtpStart, QStringLiteral("08:00"));
    };
    ASSERT_NO_FATAL_FAILURE(Press(w, "cmdEdit", &edit));
    ASSERT_TRUE(edit.closedByOk) << messages.texts().join(u'|').toStdString();
    stored = Stored(QStringLiteral("改开始时间"));
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored[3], today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 08:00:00"));
    EXPECT_EQ(stored[4], today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:45:33"));
}

// Runs every test of the fixture once for each database backend, with the backend in the test's
// name. SQL used in this fixture must therefore work on both.
INSTANTIATE_TEST_SUITE_P(Backends, HourChargeEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
