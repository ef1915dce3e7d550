// SPDX-License-Identifier: GPL-3.0-or-later
// The alert items on a seeded firm database, both backends: the related alert worked out from the
// stored task or appointment for each way of naming it, and the alert writes of "pm.updatealertdata"
// confined to the state and time of the employee's own alerts.
#include "PMEngineDbFixture.h"

#include "clsPMAlertHelper.h"

#include "IPdaeDataAccess.h"

namespace {

// Adds direct inserts of tasks and appointments that carry a lead time, and the reading of an
// alert's key, to the logged-on firm database. Rows stored here bypass the engine, so no alert
// exists for them until a test asks the helper for one.
class PMAlertsOnFirmDatabase : public PMOnFirmDatabase
{
protected:
    // nLead is the lead time in minutes before the fixed start, 2031-06-01 08:00:00. The employee
    // is bound once as $2 and becomes both owner and creator.
    void StoreTask(const QString &sGuid, const QString &sEmp, qint32 nLead)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid, create_emp_guid, "
                               "alert_offset_minute) VALUES ($1, '起草答辩状', '2031-06-01 08:00:00', $2, $2, $3)"),
                {sGuid, sEmp, nLead});
    }
    // Unlike the fixture's StoreAppointment, which always stores -1 as the lead, this takes it
    // from the caller. With the start fixed at 09:00:00, a lead of 10 gives an alert at 08:50:00
    // and one of 60 an alert at 08:00:00.
    void StoreAppointmentWithLead(const QString &sGuid, const QString &sEmp, qint32 nLead)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, emp_guid, create_emp_guid, "
                               "alert_offset_minute) VALUES ($1, '开庭', '2031-05-06 09:00:00', $2, $2, $3)"),
                {sGuid, sEmp, nLead});
    }
    // The helper gives a new alert its own key, so a test that must name the alert in a command
    // reads the key back through the item. Empty when the item has no alert.
    QString AlertGuid(const QString &sRef)
    {
        return Value(QStringLiteral("SELECT _guid_ FROM d_pm_alert WHERE ref_guid = $1"), {sRef});
    }
};

// sColumns goes in as raw XML without escaping, so callers pass complete col elements. Row({})
// gives a row without columns.
QString Row(const QString &sColumns)
{
    return QStringLiteral("<row>") + sColumns + QStringLiteral("</row>");
}

} // namespace

// The item comes from the arguments, or from the row's own columns when they name none; the alert
// from the item as stored.
TEST_P(PMAlertsOnFirmDatabase, TheRelatedAlertFollowsTheNamedItem)
{
    const QString app = Guid('A', 1);
    const QString appByRow = Guid('A', 2);
    const QString task = Guid('T', 1);
    const QString colleagues = Guid('A', 3);
    StoreAppointmentWithLead(app, kAdminEmp, 10);
    StoreAppointmentWithLead(appByRow, kAdminEmp, 60);
    // Belongs to another employee although the administrator is logged on. Its lead of 10 would
    // otherwise give an alert, so a missing one can only come from the ownership.
    StoreAppointmentWithLead(colleagues, kOtherEmp, 10);
    StoreTask(task, kAdminEmp, 0);
    struct Case
    {
        const char *name;
        QString row;
        QString ref;
        PPM_ALERT_TYPE_ENUM type;
        // The expected return value. It is true even where no alert is written, as for another's
        // appointment.
        bool done;
        // The item whose alert is read afterwards, which need not be the one in ref. Empty means
        // that the number of alerts must stay the same.
        QString alertRef;
        // The text AlertOf builds: type, state, time and employee. Empty means the item has no
        // alert.
        QString alert;
    };
    // The order matters because all cases share one database. "arguments win over the row" expects
    // the task to have no alert yet, so it must run before the case that writes the task's alert.
    const std::vector<Case> cases = {
        {"appointment", Row(QStringLiteral("<col name='app_subject' value='x'/>")), app, PPAT_ALERT_TYPE_APP, true, app,
         QStringLiteral("3 0 2031-05-06 08:50:00 ") + kAdminEmp},
        {"type and item from the row",
         Row(QStringLiteral("<col name='alert_type' value='3'/><col name='ref_guid' value='") + appByRow +
             QStringLiteral("'/>")),
         {}, PPAT_ALERT_TYPE_UNKNOWN, true, appByRow, QStringLiteral("3 0 2031-05-06 08:00:00 ") + kAdminEmp},
        {"arguments win over the row",
         Row(QStringLiteral("<col name='alert_type' value='2'/><col name='ref_guid' value='") + task + QStringLiteral("'/>")),
         app, PPAT_ALERT_TYPE_APP, true, task, QString()},
        {"task from text that is no row", QStringLiteral("kein xml"), task, PPAT_ALERT_TYPE_TASK, true, task,
         QStringLiteral("2 0 2031-06-01 08:00:00 ") + kAdminEmp},
        {"nothing named", Row({}), {}, PPAT_ALERT_TYPE_UNKNOWN, false, {}, {}},
        {"a kind without items here", Row({}), app, PPAT_ALERT_TYPE_INFO, true, {}, {}},
        {"another's appointment", Row({}), colleagues, PPAT_ALERT_TYPE_APP, true, colleagues, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPMAlertHelper helper;
        helper.SetHostObj(host.get());
        // Counted anew for each case, since earlier cases leave their alerts behind.
        const qint32 before = Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert"));
        EXPECT_EQ(helper.UpdateAlertItem(c.row, c.ref, c.type), c.done) << helper.GetLastError().toStdString();
        // The error text must be empty exactly when the call succeeds, so a failure without a
        // message is caught as well as a message after success.
        EXPECT_EQ(helper.GetLastError().isEmpty(), c.done);
        if (!c.alertRef.isEmpty()) {
            EXPECT_EQ(AlertOf(c.alertRef), c.alert);
        } else {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert")), before);
        }
    }
    // The task's own operation writes the same, once.
    clsPMAlertHelper helper;
    helper.SetHostObj(host.get());
    EXPECT_TRUE(helper.UpdateAlertItemForTask({}, task));
    // The task already got its alert in the table above. A count of 1 shows that writing again
    // keeps a single alert per item instead of adding a second.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1"), {task}), 1);

    // Without a host the call must return false and leave an error text, not crash.
    clsPMAlertHelper unhosted;
    EXPECT_FALSE(unhosted.UpdateAlertItemForAppointment({}, app));
    EXPECT_EQ(unhosted.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
}

// Only options typed exactly "data" are columns; only state and time of the employee's own alert
// are written.
TEST_P(PMAlertsOnFirmDatabase, AlertDataWritesOnlyStateAndTimeOfOwnAlerts)
{
    const QString app = Guid('A', 1);
    const QString colleagues = Guid('A', 2);
    StoreAppointmentWithLead(app, kAdminEmp, 10);
    StoreAppointmentWithLead(colleagues, kOtherEmp, 10);
    clsPMAlertHelper helper;
    helper.SetHostObj(host.get());
    ASSERT_TRUE(helper.UpdateAlertItemForAppointment({}, app)) << helper.GetLastError().toStdString();
    // Needed for the commands below, which name the alert by its own key and not by the
    // appointment's.
    const QString alert = AlertGuid(app);
    ASSERT_FALSE(alert.isEmpty());
    // The colleague's alert, as his own session would write it.
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, ref_guid, alert_time, alert_status) "
                           "VALUES ($1, $2, 3, $3, '2031-05-06 08:50:00', 0)"),
            {Guid('L', 2), kOtherEmp, colleagues});
    // The alert as the helper wrote it: type 3, state 0, ten minutes before 09:00. Each case that
    // must change nothing is compared with this text.
    const QString own = QStringLiteral("3 0 2031-05-06 08:50:00 ") + kAdminEmp;

    struct Case
    {
        const char *name;
        QString guid;
        QString options;
        // Empty means that the command must succeed, which it also does when no option counts as a
        // column and nothing is written.
        QString error;
        // The state of the employee's own alert after the command, even where the command names a
        // different one.
        QString after;
    };
    // The cases run in order on one alert, so those that leave it alone come before the two that
    // change it. "a foreign column" also sends a permitted state of 2, yet expects state 0: one
    // refused column stops the whole write. "dismissed" shows that the column name may be in
    // capitals, although the type may not.
    const std::vector<Case> cases = {
        {"typed Data is not data", alert, QStringLiteral("<option name='alert_status' value='2' type='Data'/>"), {}, own},
        {"untyped is not data", alert, QStringLiteral("<option name='alert_status' value='2'/>"), {}, own},
        {"a foreign column", alert,
         QStringLiteral("<option name='alert_status' value='2' type='data'/><option name='emp_guid' value='") + kOtherEmp +
             QStringLiteral("' type='data'/>"),
         QStringLiteral("提醒的“emp_guid”不能修改；只能修改提醒的状态和提醒时间。"), own},
        {"another's alert", Guid('L', 2), QStringLiteral("<option name='alert_status' value='2' type='data'/>"),
         QStringLiteral("指定的提醒项目没有找到。"), own},
        {"an unknown alert", Guid('L', 9), QStringLiteral("<option name='alert_status' value='2' type='data'/>"),
         QStringLiteral("指定的提醒项目没有找到。"), own},
        {"dismissed", alert, QStringLiteral("<option name='ALERT_STATUS' value='2' type='data'/>"), {},
         QStringLiteral("3 2 2031-05-06 08:50:00 ") + kAdminEmp},
        {"to come again", alert,
         QStringLiteral("<option name='alert_status' value='1' type='data'/>"
                        "<option name='alert_time' value='2031-05-06 08:55:00' type='data'/>"),
         {}, QStringLiteral("3 1 2031-05-06 08:55:00 ") + kAdminEmp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The guid option has no type, so it only picks the alert and is not taken as a column to
        // write.
        const QString cmd = QStringLiteral("<cmd name='pm.updatealertdata'><option name='guid' value='") + c.guid +
                            QStringLiteral("'/>") + c.options + QStringLiteral("</cmd>");
        EXPECT_EQ(Run(cmd), c.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(host->GetLastError(), c.error);
        }
        EXPECT_EQ(AlertOf(app), c.after);
    }
    // Checked once after all cases: the colleague's alert still has state 0, although one command
    // named it directly.
    EXPECT_EQ(AlertOf(colleagues), QStringLiteral("3 0 2031-05-06 08:50:00 ") + kOtherEmp);
    // None of these alert writes may send a notice to the group's listener.
    EXPECT_TRUE(notices.isEmpty());
}

// The alert window's extra data: the text, case and contact of the current employee's own alert, no
// row for another's, an unknown one or a GUID written as an attack on the statement.
TEST_P(PMAlertsOnFirmDatabase, AlertExtraDataOnlyForTheEmployeesOwnAlert)
{
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, case_guid, contact_guid, alert_time, "
                           "event_desc, alert_desc, alert_status) VALUES ($1, $2, 5, $3, $4, '2031-05-06 08:50:00', "
                           "'上诉期届满', '十五日内提交上诉状', 0)"),
            {Guid('L', 1), kAdminEmp, Guid('C', 1), Guid('K', 1)});
    // This alert has no text, case or contact. If it were returned by mistake, the joined result
    // would be "||", which still differs from the empty result expected for no row.
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, alert_status) "
                         "VALUES ($1, $2, 1, '2031-05-06 08:50:00', 0)"),
            {Guid('L', 2), kOtherEmp});
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    ASSERT_NE(engine, nullptr);
    struct Case
    {
        const char *name;
        QString alert;
        QString emp;
        QString expected;
    };
    // The key and the employee must both match, in capitals or small letters. The key with a quote
    // must be compared as a plain value; read as part of the condition it would match and return a
    // row.
    const std::vector<Case> cases = {
        {"own alert", Guid('L', 1), kAdminEmp,
         QStringLiteral("十五日内提交上诉状|") + Guid('C', 1) + u'|' + Guid('K', 1)},
        {"own alert in small letters", Guid('L', 1).toLower(), kAdminEmp.toLower(),
         QStringLiteral("十五日内提交上诉状|") + Guid('C', 1) + u'|' + Guid('K', 1)},
        {"another's alert", Guid('L', 2), kAdminEmp, QString()},
        {"without an employee", Guid('L', 1), QString(), QString()},
        {"unknown alert", Guid('L', 9), kAdminEmp, QString()},
        {"quote in the GUID", Guid('L', 1) + QStringLiteral("' OR '1'='1"), kAdminEmp, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems params;
        params.Add(QStringLiteral("alertguid"), c.alert);
        params.Add(QStringLiteral("empguid"), c.emp);
        QString row;
        // Finding no alert is not an error: the call must succeed in every case, and only the
        // returned row tells whether one was found.
        ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("pm.getpmdata_alertitemextra"), &params, row, true))
            << engine->GetLastError().toStdString();
        PcuGeneralItems items;
        items.Parse(row);
        // A result without columns becomes an empty string, while a found row always contains the
        // two separators, so the two cannot be confused.
        const QString got = items.Count() == 0 ? QString()
                                               : items.GetItemValueByName(QStringLiteral("alert_desc")) + u'|'
                + items.GetItemValueByName(QStringLiteral("case_guid")) + u'|'
                + items.GetItemValueByName(QStringLiteral("contact_guid"));
        EXPECT_EQ(got, c.expected);
    }
}

// Runs each test above once per backend, with SetUp preparing the data again every time.
INSTANTIATE_TEST_SUITE_P(Backends, PMAlertsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
