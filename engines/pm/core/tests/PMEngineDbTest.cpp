// SPDX-License-Identifier: GPL-3.0-or-later
// The personal-management engine on a seeded firm database, both backends: started from a test
// installation, then its appointment commands through the host's RunCmd (right check, library
// manager, library) with scripted entry dialogs: the kinds, the stores with their alerts in one
// transaction, partial rows, deletes, the employee's own appointments only, the case look-up, and
// the rights of the seeded keys.
#include "PMEngineDbFixture.h"

#include "PMLib.h"

#include "HostInstallationTest.h"

#include "HostMduPelk.h"
#include "HostStartup.h"

#include "DbConnection.h"

#include <QtCore/QSet>

namespace {

// The tests compare this text whole. An unknown GUID, a missing one, a colleague's appointment and
// one deleted meanwhile are all expected to give it, so a caller cannot tell from the answer
// whether a foreign appointment exists. The last test also uses it in reverse: an error that
// differs from it shows that the refusal did not come from the appointment look-up.
const QString kNotFound = QStringLiteral("指定的预约项目没有找到。");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");

// The same twelve ids, in the same order, as the list PMEngineTest.cpp expects from
// GetLookupDataList. Here each one must also yield data from a real database, so a list added to
// the library belongs in both places.
const QStringList kPMLists{
    QStringLiteral("s_s_alert_type"),     QStringLiteral("s_s_alert_offset"),   QStringLiteral("s_s_ta_priority"),
    QStringLiteral("s_s_ta_status"),      QStringLiteral("s_s_app_appearance"), QStringLiteral("s_s_app_label_type"),
    QStringLiteral("s_s_msgr_status"),    QStringLiteral("d_dept"),             QStringLiteral("d_emp"),
    QStringLiteral("s_l_case_hour_charge_list"), QStringLiteral("s_s_info_type"), QStringLiteral("s_s_importance"),
};

// The result of Parse is not looked at, and the callers count on a column that is absent reading
// as an empty string. A null and an empty QString compare equal, so a test built on this cannot
// tell a missing column from an empty one.
QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// ---- the engine as an installation starts it -------------------------------------------------

class PMEngineStartup : public HostInstallationTest
{
};

TEST_P(PMEngineStartup, LibraryListedInTheInstallationStartsWithItsLookupLists)
{
    // Loading comes before initializing, and both are ASSERTs because everything below asks the
    // library manager for an object that exists only after them. On failure the host's last error
    // is printed, which names the step that broke.
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine4.PMLib"));
    ASSERT_NE(lib, nullptr);
    // The command is written in mixed case on purpose: the manager must find the library whatever
    // the case, and must return the very object found by its name above, not a second instance.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='PM.UpdateAlertData'/>")), lib);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='pm.newapp'/>"), info)) << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"新建预约\"/></group>"));

    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    for (const QString &id : kPMLists) {
        SCOPED_TRACE(id.toStdString());
        QString data;
        ASSERT_TRUE(lookup->GetLookupDataXml(id, data)) << lookup->GetLastError().toStdString();
        EXPECT_TRUE(data.startsWith(QStringLiteral("<data"))) << data.toStdString();
    }
    // The seeded codes arrive: the alert kinds with the alert window's texts.
    QString alertTypes;
    ASSERT_TRUE(lookup->GetLookupDataXml(QStringLiteral("s_s_alert_type"), alertTypes));
    EXPECT_TRUE(alertTypes.contains(QStringLiteral("alert_title"))) << alertTypes.toStdString();
}

// The right check refuses a key no function right names: each command has its own, below the
// everyday group the ordinary users hold.
TEST_P(PMEngineStartup, EveryCommandHasASeededRightOfEverydayWork)
{
    // The test reads the seeded rights over its own connection and never starts the host, so it
    // compares the seed data with the command table and nothing else.
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    QSet<QString> seeded;
    for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE path_str LIKE '00070100%' "
                                               "AND func_uid IS NOT NULL"));
         !rs->atEnd(); rs->moveNext())
        seeded.insert(rs->field(0).value().toString());
    // A PMLib made on the spot, with no host behind it, is enough here because its command table
    // is filled from construction on.
    PMLib pm;
    QSet<QString> commands;
    for (const PcuCommandTable::Row &row : pm.CommandTable())
        commands.insert(row.name);
    // Comparing whole sets checks both directions: a command added without a seeded right fails,
    // and so does a seeded right whose command is gone. The comparison is case-sensitive, so
    // func_uid has to be spelled exactly as the table's row name. Duplicate rows would collapse in
    // the set and go unnoticed.
    EXPECT_EQ(seeded, commands);
}

// Each TEST_P of the fixture runs once per backend, so any SQL written in these tests has to be
// valid on both.
INSTANTIATE_TEST_SUITE_P(Backends, PMEngineStartup, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

// ---- the commands through the host ---------------------------------------------------------------

class PMCommandsThroughTheHost : public PMOnFirmDatabase
{
};

TEST_P(PMCommandsThroughTheHost, TheLibraryAnswersItsTableAndRefusesWhatNothingServesYet)
{
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    PMLib table;
    for (const PcuCommandTable::Row &row : table.CommandTable())
        EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='") + row.name + QStringLiteral("'/>")), lib)
            << row.name.toStdString();
    // The fixed number keeps the loop above honest, since over an empty or shortened table it
    // would pass without checking much. It has to be changed together with the command table and
    // with the name list in PMEngineTest.cpp.
    EXPECT_EQ(table.CommandTable().Count(), 21);
    // Two kinds of refusal are kept apart here. "pm.newinfo" is not in the table, so no library is
    // found for it at all. "pm.checkpmstatus" below is in the table and reaches the library, which
    // then declines it.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='pm.newinfo'/>")), nullptr);
    EXPECT_FALSE(Run(QStringLiteral("<cmd name='pm.newinfo'/>")));

    for (const char *name : {"pm.checkpmstatus"}) {
        SCOPED_TRACE(name);
        const QString cmd = QStringLiteral("<cmd name='") + QLatin1String(name) + QStringLiteral("'/>");
        EXPECT_FALSE(Run(cmd));
        // The host's error ends with the command XML as it was sent, with plain quotes and angle
        // brackets. The library's own error row holds the same text escaped, as PMEngineTest.cpp
        // checks, so it has been unescaped by the time it is read here.
        EXPECT_EQ(host->GetLastError(), QStringLiteral("系统不支持该命令：") + cmd);
    }

    // Mixed case is the same command.
    steps.push_back([](ScriptedAppointmentWindow &) {});
    // It starts as "x" so that the last check means something: a dialog closed without saving must
    // overwrite the caller's answer with an empty string, not just leave it alone.
    QString result = QStringLiteral("x");
    EXPECT_TRUE(Run(QStringLiteral("<cmd name='PM.NewApp'/>"), &result)) << host->GetLastError().toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, 1);
    EXPECT_EQ(result.toStdString(), "");
}

// The kind of a new appointment is the option's; an edit's the stored one's, whatever it says.
TEST_P(PMCommandsThroughTheHost, TheKindPicksTheDialog)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<QString, QString>> options;
        qint32 kind; // 0: refused, no dialog
    };
    // A missing app_type and an empty one are different cases: with no option the general kind 1
    // opens, while an empty value is refused like "x" or 0. The accepted values are 1 to 5 and
    // 100, and the neighbours 6 and 99 are tried to show that nothing between them slips through.
    const std::vector<Case> cases = {
        {"missing", {}, 1},
        {"general", {{"app_type", "1"}}, 1},
        {"hearing", {{"app_type", "2"}, {"case_guid", "{C1}"}}, 2},
        {"contract", {{"app_type", "3"}}, 3},
        {"resubmission", {{"app_type", "4"}}, 4},
        {"preservation", {{"app_type", "5"}}, 5},
        {"other", {{"app_type", "100"}}, 100},
        {"zero", {{"app_type", "0"}}, 0},
        {"six", {{"app_type", "6"}}, 0},
        {"ninety-nine", {{"app_type", "99"}}, 0},
        {"empty", {{"app_type", ""}}, 0},
        {"not a number", {{"app_type", "x"}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The record of shown dialogs is shared by all cases of the loop, so it is emptied first;
        // otherwise the size checks below would count the dialogs of earlier cases.
        shown.clear();
        QString result;
        // Cancelled: nothing entered, nothing answered.
        const bool done = Run(Cmd(QStringLiteral("pm.newapp"), c.options), &result);
        EXPECT_EQ(done, c.kind != 0);
        EXPECT_EQ(result, QString());
        if (c.kind == 0) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(host->GetLastError(), QStringLiteral("不支持该类型的预约定义。"));
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, c.kind);
        EXPECT_EQ(shown[0].mode, 0);
        EXPECT_TRUE(shown[0].unloaded);
        // The options are the dialog's options (general) or case (deadlines), and its initial data.
        if (c.kind == 1) {
            // The order of the calls is part of the contract. The general dialog receives its
            // options before Load, the deadline dialogs receive their case GUID after it, and in
            // both the mode and the data are set before ShowModal. Moving a call in the library
            // fails here even if the dialog would end up with the same values.
            EXPECT_EQ(shown[0].calls, QStringList({"SetHostObj", "SetOption", "Load", "SetMode", "SetData", "ShowModal"}));
            EXPECT_EQ(shown[0].option, shown[0].data);
        } else {
            EXPECT_EQ(shown[0].calls, QStringList({"SetHostObj", "Load", "SetCaseGUID", "SetMode", "SetData", "ShowModal"}));
            EXPECT_EQ(shown[0].caseGuid, c.kind == 2 ? QStringLiteral("{C1}") : QString());
        }
        EXPECT_EQ(ColOf(shown[0].data, QStringLiteral("app_type")), c.options.empty() ? QString() : c.options[0].second);
    }

    const QString other = Guid('A', 100);
    StoreAppointment(other, kAdminEmp, 100);
    shown.clear();
    QString result;
    // The command claims app_type 1 while the stored row is of kind 100. The dialog that opens
    // must be the one for 100, because opening a row in the wrong form would edit it as something
    // it is not.
    EXPECT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", other}, {"app_type", "1"}}), &result));
    EXPECT_EQ(result, QString());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, 100);
    EXPECT_EQ(shown[0].mode, 1);
    EXPECT_EQ(ColOf(shown[0].data, QStringLiteral("app_subject")), QStringLiteral("开庭"));
    EXPECT_EQ(ColOf(shown[0].data, QStringLiteral("app_from_time")), QStringLiteral("2031-05-06 09:00:00"));
    // Neither the direct store by the fixture nor an edit closed without saving may announce
    // anything.
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(PMCommandsThroughTheHost, AddStoresTheAppointmentWithItsAlertAndAnnouncesIt)
{
    const QString guid = Guid('A', 1);
    const QString row = AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 10:00:00"), 30);
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, row));
    EXPECT_EQ(Value(QStringLiteral("SELECT app_subject || '/' || alert_offset_minute || '/' || "
                                   "pelk_datetimetext(app_from_time) FROM d_pm_appointment WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("会见客户/30/2031-03-04 10:00:00"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {guid}), 1);
    // The alert time is derived, not given: a start of 10:00:00 less an offset of 30 minutes is
    // 09:30:00. The second figure of the string is alert_status, 0 for an alert that is still
    // waiting; a later test sets it to 1 and 2 by hand.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 2031-03-04 09:30:00 ") + kAdminEmp);
    EXPECT_EQ(Value(QStringLiteral("SELECT event_desc || '/' || alert_desc FROM d_pm_alert WHERE ref_guid = $1"), {guid}),
              QStringLiteral("会见客户/带上合同"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("5003 added ") + guid});
    // The notice carries the row as stored, its defaults and row version included.
    ASSERT_EQ(noticeRows.size(), 1);
    PcuGeneralItems given;
    ASSERT_TRUE(given.Parse(row));
    // The notice is compared column by column with the row that was sent, so it may hold more
    // columns than the row but may not lose or alter one. The two checks after the loop cover
    // columns filled in on storing.
    for (const PcuGeneralItemPtr &col : given)
        EXPECT_EQ(ColOf(noticeRows[0], col->Name()), col->Value()) << col->Name().toStdString();
    EXPECT_EQ(ColOf(noticeRows[0], QStringLiteral("app_priority")), QStringLiteral("0"));
    EXPECT_EQ(ColOf(noticeRows[0], QStringLiteral("row_version")), QStringLiteral("1"));
}

// The alert's write failing (a fixture definition) takes the appointment with it: nothing stored,
// nothing announced, and the same GUID saves once the alert can be written.
TEST_P(PMCommandsThroughTheHost, AFailedAlertLeavesNothingAndTheSameGuidSavesAgain)
{
    // The installed definition is read from the source tree because the test needs it again: the
    // second save must run the real function, not a copy that could drift from it.
    QFile file(QStringLiteral(PELK_SOURCE_DIR "/database/funclib/pm.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("<functiondef name=\"pm.updaterelatedalertitem\">"));
    const qsizetype to = text.indexOf(QStringLiteral("</functiondef>"), from);
    // The search is for the exact opening tag, double quotes included. If the tag in the XML file
    // is respelled, indexOf gives -1 and the test stops here instead of restoring a wrong piece of
    // text later.
    ASSERT_GT(from, 0);
    // The 14 is the length of the closing tag "</functiondef>", so the cut runs from the opening
    // tag through the end of the closing one.
    const QString installed = text.mid(from, to + 14 - from);
    // The substitute takes the same parameters but inserts into a table that does not exist, so
    // the failure comes from the database in the middle of the save. The invented table name is
    // also what the error text is searched for, which proves that this failure, and no other, was
    // reported.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("pm.updaterelatedalertitem"),
        QStringLiteral("<functiondef name='pm.updaterelatedalertitem'><paramdef><param name='ref_guid' type='text'/>"
                       "<param name='alert_type' type='integer'/><param name='empguid' type='text'/></paramdef>"
                       "<function name='public.executesql'><param name='sql'>INSERT INTO d_pm_alert_missing (a, b, c) "
                       "VALUES ('%ref_guid%', %alert_type%, '%empguid%')</param></function></functiondef>")));

    const QString guid = Guid('A', 2);
    const QString row = AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 10:00:00"), 15);
    // It starts at -1 so that the final check for 0 also fails when the step never ran. The step
    // stores the sum of two row counts, which is 0 only if both the appointment and its alert are
    // absent.
    qint32 rowsAfterFailure = -1;
    steps.push_back([&](ScriptedAppointmentWindow &w) {
        const QString error = w.Save(guid, row);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QStringLiteral("d_pm_alert_missing"))) << error.toStdString();
        rowsAfterFailure = Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {guid}) +
                           Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {guid});
        EXPECT_TRUE(notices.isEmpty());
        // The user confirms again once the alert can be written.
        ReplaceFunction(QStringLiteral("pm.updaterelatedalertitem"), installed);
        // Saving the same GUID again in the same open dialog works only if the failed attempt left
        // no row behind. With an offset of 15 the alert is then due at 09:45:00, and the single
        // notice expected at the end belongs to this second save.
        EXPECT_EQ(w.Save(guid, row), QString());
    });
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newapp")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(rowsAfterFailure, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), 1);
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 2031-03-04 09:45:00 ") + kAdminEmp);
    EXPECT_EQ(notices, QStringList{QStringLiteral("5003 added ") + guid});
}

// A row of some fields: the alert follows the stored appointment, not the row.
TEST_P(PMCommandsThroughTheHost, PartialRowsKeepTheAlertInStepWithTheStoredAppointment)
{
    const QString guid = Guid('A', 3);
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 10:00:00"), 30)));
    // The user dismissed the alert.
    Execute(QStringLiteral("UPDATE d_pm_alert SET alert_status = 2 WHERE ref_guid = $1"), {guid});
    notices.clear();
    noticeRows.clear();

    // The GUID travels as an option of the command and the row holds only the columns under test,
    // so whatever else the alert needs, such as the offset or the start time, has to come from the
    // stored appointment.
    const auto update = [&](const QString &sColumns) {
        return Run(Cmd(QStringLiteral("pm.updateappdata"),
                       {{"guid", guid}, {"data", QStringLiteral("<row>") + sColumns + QStringLiteral("</row>")}}));
    };
    ASSERT_TRUE(update(QStringLiteral("<col name='app_status' value='1'/>"))) << host->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT app_status FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), QStringLiteral("1"));
    // The status column does not affect when the alert is due, so the dismissed alert keeps its
    // status 2 and its time of 09:30:00. Resetting it on every update would bring back alerts the
    // user has already closed.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 2 2031-03-04 09:30:00 ") + kAdminEmp);
    // The notice carries the stored row read back.
    EXPECT_EQ(notices, QStringList{QStringLiteral("5003 updated ") + guid});
    EXPECT_EQ(ColOf(noticeRows.value(0), QStringLiteral("app_subject")), QStringLiteral("会见客户"));
    EXPECT_EQ(ColOf(noticeRows.value(0), QStringLiteral("app_status")), QStringLiteral("1"));

    // Moved in the calendar (times only): the alert moves and waits again.
    ASSERT_TRUE(update(QStringLiteral("<col name='app_from_time' value='2031-03-05 14:00:00'/>"
                                      "<col name='app_to_time' value='2031-03-05 15:00:00'/>")))
        << host->GetLastError().toStdString();
    // The row sent has no offset, so the stored 30 minutes apply: 14:00:00 becomes 13:30:00.
    // Because the due time changed, the status goes from dismissed (2) back to waiting (0).
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 2031-03-05 13:30:00 ") + kAdminEmp);

    // Postponed by the user, then a change that does not move it: it stays postponed. A list's own
    // columns in the row are not written.
    Execute(QStringLiteral("UPDATE d_pm_alert SET alert_status = 1, alert_time = '2031-03-05 13:40:00' WHERE ref_guid = $1"),
            {guid});
    ASSERT_TRUE(update(QStringLiteral("<col name='app_subject' value='会见当事人'/><col name='editable' value='1'/>"
                                      "<col name='create_emp_guid' value='") + kOtherEmp + QStringLiteral("'/>")))
        << host->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT create_emp_guid FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), kAdminEmp);
    // The postponed time of 13:40:00 survives although the offset alone would give 13:30:00. The
    // alert's event text is still refreshed with the new subject, so keeping the time and status
    // does not mean skipping the alert's update.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 1 2031-03-05 13:40:00 ") + kAdminEmp);
    EXPECT_EQ(Value(QStringLiteral("SELECT event_desc FROM d_pm_alert WHERE ref_guid = $1"), {guid}),
              QStringLiteral("会见当事人"));

    // No alert any more.
    ASSERT_TRUE(update(QStringLiteral("<col name='alert_offset_minute' value='-1'/>")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {guid}), 0);
    // And one again.
    ASSERT_TRUE(update(QStringLiteral("<col name='alert_offset_minute' value='0'/>")));
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 2031-03-05 14:00:00 ") + kAdminEmp);
    // Each of the five update commands announces once, including the two that only change the
    // alert offset. The direct SQL statements in between announce nothing.
    EXPECT_EQ(notices.size(), 5);
}

TEST_P(PMCommandsThroughTheHost, DeleteTakesTheAlertAndAnswersTheEscapedGuid)
{
    // The GUID contains an apostrophe and an ampersand, which would break the answer's XML if put
    // in unescaped. The answer must carry them as entities, while the database parameter and the
    // notice use the plain text.
    const QString guid = QStringLiteral("{0A550000-0000-'&00-0000-A00000000004}");
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 10:00:00"), 5)));
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {guid}), 1);
    notices.clear();
    noticeRows.clear();
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.delapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{0A550000-0000-&apos;&amp;00-0000-A00000000004}'/>"
                                     "</row></data>"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {guid}), 0);
    EXPECT_EQ(notices, QStringList{QStringLiteral("5003 deleted ") + guid});
    // A delete notice has an entry with an empty row, not no entry, so the lists of notices and of
    // rows stay in step.
    EXPECT_EQ(noticeRows, QStringList{QString()});

    // Gone: a second delete finds nothing.
    EXPECT_FALSE(Run(Cmd(QStringLiteral("pm.delapp"), {{"guid", guid}})));
    EXPECT_EQ(host->GetLastError(), kNotFound);
    EXPECT_EQ(notices.size(), 1);
}

// Edit and delete touch only the employee's own or created appointments; another's private one
// cannot even be read. Each refusal comes before any dialog and changes nothing.
TEST_P(PMCommandsThroughTheHost, AnotherEmployeesAppointmentReadsAsNotFound)
{
    const QString unknown = Guid('A', 9);
    const QString colleagues = Guid('A', 10);
    const QString colleaguesPrivate = Guid('A', 11);
    StoreAppointment(colleagues, kOtherEmp, 1);
    // The last argument makes the appointment private. That is the only difference between the two
    // rows, and it decides the two view cases below: the open one may be viewed by a colleague,
    // the private one reads as not found.
    StoreAppointment(colleaguesPrivate, kOtherEmp, 1, true);
    struct Case
    {
        const char *name;
        QString cmd;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"edit unknown", Cmd(QStringLiteral("pm.editapp"), {{"guid", unknown}}), true},
        {"view unknown", Cmd(QStringLiteral("pm.viewapp"), {{"guid", unknown}}), true},
        {"edit without guid", Cmd(QStringLiteral("pm.editapp")), true},
        {"edit another's", Cmd(QStringLiteral("pm.editapp"), {{"guid", colleagues}}), true},
        {"delete another's", Cmd(QStringLiteral("pm.delapp"), {{"guid", colleagues}}), true},
        {"update another's",
         Cmd(QStringLiteral("pm.updateappdata"), {{"guid", colleagues}, {"data", "<row><col name='app_status' value='2'/></row>"}}),
         true},
        {"view another's private", Cmd(QStringLiteral("pm.viewapp"), {{"guid", colleaguesPrivate}}), true},
        {"view another's", Cmd(QStringLiteral("pm.viewapp"), {{"guid", colleagues}}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const bool done = Run(c.cmd);
        EXPECT_EQ(done, !c.refused);
        if (c.refused) {
            EXPECT_EQ(host->GetLastError(), kNotFound);
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            // The dialog modes seen in these tests are 0 for a new appointment, 1 for an edit and
            // 2 for a view. A colleague's open appointment must arrive in mode 2, since editing it
            // is refused.
            EXPECT_EQ(shown[0].mode, 2);
        }
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) || '/' || MIN(app_status) FROM d_pm_appointment WHERE emp_guid = $1"),
                    {kOtherEmp}),
              QStringLiteral("2/0"));
    EXPECT_TRUE(notices.isEmpty());

    // The library writes the helper's error into its error row.
    QString row;
    // The call goes straight to the library, past the host, because the host would reduce the
    // answer to its last error. Only here can the error row itself be seen, with errno -1 for a
    // refusal made by the engine.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.editapp"), {{"guid", colleagues}}), row, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(row, QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + kNotFound +
                       QStringLiteral("'/></row>"));
}

TEST_P(PMCommandsThroughTheHost, EditSavesAndAnnouncesWhileTheDialogIsOpen)
{
    const QString guid = Guid('A', 5);
    ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 10:00:00"), 30)));
    notices.clear();
    const QString changed = AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 11:00:00"), 60, QStringLiteral("改期"));
    steps.push_back([&](ScriptedAppointmentWindow &w) {
        EXPECT_EQ(w.Save(guid, changed), QString());
        // The check runs inside the step, while the dialog is still open: the notice must go out
        // with the save and not wait until the window closes.
        EXPECT_EQ(notices, QStringList{QStringLiteral("5003 updated ") + guid});
    });
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    // After a save the command answers with the row that was saved, unlike the empty answer of a
    // cancelled dialog. The alert is worked out anew from that row: 11:00:00 less 60 minutes is
    // 10:00:00.
    EXPECT_EQ(result, changed);
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 2031-03-04 10:00:00 ") + kAdminEmp);
    EXPECT_EQ(Value(QStringLiteral("SELECT app_subject FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), QStringLiteral("改期"));
}

// Another user deletes the appointment while its dialog is open: the save, with a change and without
// one, says it is not found, and nothing is stored again, no alert either.
TEST_P(PMCommandsThroughTheHost, ASaveOfAnAppointmentDeletedMeanwhileSaysSoAndStoresNothing)
{
    const QString guid = Guid('A', 9);
    const QString row = AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 10:00:00"), 30);
    // Both rounds use the same GUID, which works only because the delete in the first round really
    // removes the row. The unchanged round matters on its own: a save that finds no differences
    // could otherwise report success without noticing that the row is gone.
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        ASSERT_NO_FATAL_FAILURE(AddThroughDialog(guid, row));
        QString refusal;
        steps.push_back([&](ScriptedAppointmentWindow &w) {
            // The delete runs as a nested command while the edit's dialog is open, and it sends
            // its own notice. Clearing the notices right after it lets the final check speak for
            // the refused save alone.
            EXPECT_TRUE(Run(Cmd(QStringLiteral("pm.delapp"), {{"guid", guid}}))) << host->GetLastError().toStdString();
            notices.clear();
            refusal = w.Save(guid, changed ? AppointmentRow(guid, kAdminEmp, QStringLiteral("2031-03-04 11:00:00"), 60,
                                                            QStringLiteral("改期"))
                                           : row);
        });
        QString answer;
        lib->HandleCmd(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), answer, nullptr);
        EXPECT_EQ(refusal, kNotFound);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {guid}), 0);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    }
}

// The host keys a command's process by its XML: an edit opened from a pop-up while another edit's
// dialog is open runs too.
TEST_P(PMCommandsThroughTheHost, TwoEditsOfDifferentAppointmentsBothOpen)
{
    const QString first = Guid('A', 6);
    const QString second = Guid('A', 7);
    StoreAppointment(first, kAdminEmp, 1);
    StoreAppointment(second, kAdminEmp, 2);
    bool secondRan = false;
    // The steps are used up in the order the dialogs open. The first step starts the second edit
    // from inside the first dialog, and that inner dialog takes the next step, so both must be
    // queued before the outer Run.
    steps.push_back([&](ScriptedAppointmentWindow &) {
        secondRan = Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", second}}));
        EXPECT_EQ(host->GetLastError().toStdString(), "");
    });
    steps.push_back([](ScriptedAppointmentWindow &) {});
    EXPECT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", first}}))) << host->GetLastError().toStdString();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, 1);
    // The two appointments are stored with different kinds, 1 and 2, so the kinds show that the
    // inner edit opened its own row and not the outer one again.
    EXPECT_EQ(shown[1].kind, 2);
    EXPECT_TRUE(shown[1].unloaded);
    EXPECT_TRUE(secondRan);
}

// The general form's case look-up: by GUID or number, only a case the user may look at.
TEST_P(PMCommandsThroughTheHost, CaseLookUpFindsOnlyCasesTheUserMayView)
{
    const QString own = Guid('C', 1);
    const QString foreign = Guid('C', 2);
    // The lead is written as both the creator and the employee in charge, so the colleague's case
    // has no link to the logged-on user through either column.
    const auto addCase = [&](const QString &sGuid, const QString &sId, const QString &sLead) {
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, $2, '买卖合同纠纷', 20, $3, $3)"),
                {sGuid, sId, sLead});
    };
    addCase(own, QStringLiteral("2031-0001"), kAdminEmp);
    addCase(foreign, QStringLiteral("2031-0002"), kOtherEmp);
    struct Case
    {
        const char *name;
        QString guid;
        QString id;
        QString error;
        QString foundGuid;
        QString foundId;
    };
    // GUID and number are both input and output of the look-up: whichever is given, the pair found
    // is written back. In "guid wins" the number 2031-0002 goes in with the GUID of the first case
    // and comes back as 2031-0001. A case without view right gives the same text as an unknown
    // one.
    const std::vector<Case> cases = {
        {"by guid", own, {}, {}, own, QStringLiteral("2031-0001")},
        {"guid wins", own, QStringLiteral("2031-0002"), {}, own, QStringLiteral("2031-0001")},
        {"by number", {}, QStringLiteral("2031-0001"), {}, own, QStringLiteral("2031-0001")},
        {"unknown guid", Guid('C', 3), {}, kCaseNotFound, {}, {}},
        {"unknown number", {}, QStringLiteral("2031-9999"), kCaseNotFound, {}, {}},
        {"no view right by guid", foreign, {}, kCaseNotFound, {}, {}},
        {"no view right by number", {}, QStringLiteral("2031-0002"), kCaseNotFound, {}, {}},
    };
    // The administrator holds every function right but no resource right on a colleague's case.
    steps.push_back([&](ScriptedAppointmentWindow &w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            QString guid = c.guid;
            QString id = c.id;
            QString data;
            QString error;
            // The look-up is an event of the open dialog, so the test runs pm.newapp merely to get
            // hold of the events object and closes the dialog without saving.
            w.events->RetrieveCaseDataAction(guid, id, data, error);
            EXPECT_EQ(error, c.error);
            if (c.error.isEmpty()) {
                EXPECT_EQ(guid, c.foundGuid);
                EXPECT_EQ(id, c.foundId);
                EXPECT_EQ(ColOf(data, QStringLiteral("case_name")), QStringLiteral("买卖合同纠纷"));
            } else {
                EXPECT_EQ(data, QString());
            }
        }
    });
    EXPECT_TRUE(Run(Cmd(QStringLiteral("pm.newapp"))));
    EXPECT_EQ(shown.size(), 1u);
}

// The keys are everyday work: an ordinary user runs the commands on his own appointments; a user
// whose role holds none of them is refused by the host before the library is asked.
TEST_P(PMCommandsThroughTheHost, TheSeededKeysGrantTheOrdinaryUsersRole)
{
    const QString mine = Guid('A', 20);
    // The appointment belongs to the colleague who logs on next, so the update that follows tests
    // the role's right and not the rule about other people's appointments.
    StoreAppointment(mine, kOtherEmp, 1);
    ASSERT_NO_FATAL_FAILURE(LogOn(kOtherUser, QStringLiteral("wang"), kOtherEmp));
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.updateappdata"), {{"guid", mine}, {"data", "<row><col name='app_status' value='2'/></row>"}})))
        << host->GetLastError().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT app_status FROM d_pm_appointment WHERE _guid_ = $1"), {mine}), QStringLiteral("2"));

    const QString noRole = Guid('B', 1);
    const QString clerk = Guid('F', 2);
    const QString clerkEmp = Guid('E', 2);
    // The new role gets a name and no rights at all, so a user who has only this role holds none
    // of the engine's keys.
    Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '访客')"), {noRole});
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E3', '访客', 4)"),
            {clerkEmp});
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                           "VALUES ($1, 'guest', '访客', $2, $3)"),
            {clerk, clerkEmp, noRole});
    // The guest is logged on with kOtherEmp, the owner of the appointment, and not with clerkEmp.
    // Ownership therefore gives no reason to refuse, and what stops the delete has to be the
    // missing right.
    ASSERT_NO_FATAL_FAILURE(LogOn(clerk, QStringLiteral("guest"), kOtherEmp));
    notices.clear();
    EXPECT_FALSE(Run(Cmd(QStringLiteral("pm.delapp"), {{"guid", mine}})));
    EXPECT_FALSE(host->GetLastError().isEmpty());
    // The exact wording belongs to the host, so the test only asks for an error other than the
    // library's not-found text, which would mean that the command had got past the right check.
    EXPECT_NE(host->GetLastError(), kNotFound);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment WHERE _guid_ = $1"), {mine}), 1);
    EXPECT_TRUE(notices.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, PMCommandsThroughTheHost, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
