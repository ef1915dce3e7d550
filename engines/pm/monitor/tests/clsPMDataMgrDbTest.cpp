// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor's data manager on a seeded firm database, both backends: the change status follows
// every write of the employee's tasks, appointments and alerts and an alert falling due, and a
// category reloaded before a failing one stays flagged until its data was handed over.
#include "PMEngineDbFixture.h"

#include "clsPMDataMgr.h"

#include "PucDataReader.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include <QtCore/QFile>
#include <functional>

namespace {

class PMDataOnFirmDatabase : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        mgr.SetHostObj(host.get());
    }

    // A check that must succeed, its flags as "info task alert msg msgr" ones and zeros; the data is
    // then handed over, as the monitor does.
    QString Check()
    {
        EXPECT_TRUE(mgr.CheckPMData()) << mgr.GetLastError().toStdString();
        const QString flags = QStringLiteral("%1%2%3%4%5")
                                  .arg(int(mgr.InfoDataUpdated()))
                                  .arg(int(mgr.TaskAppDataUpdated()))
                                  .arg(int(mgr.AlertDataUpdated()))
                                  .arg(int(mgr.MsgDataUpdated()))
                                  .arg(int(mgr.MsgrDataUpdated()));
        mgr.DataHandedOver();
        return flags;
    }

    void StoreAppointment(const QString &sGuid, const QString &sSubject)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_subject, app_from_time, emp_guid, create_emp_guid, "
                               "app_status) VALUES ($1, $2, '2031-05-06 09:00:00', $3, $3, 0)"),
                {sGuid, sSubject, kAdminEmp});
    }

    // The definition of the alert reader as the installation has it.
    static QString AlertReaderDef()
    {
        QFile file(QStringLiteral(PELK_SOURCE_DIR "/database/funclib/pm.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const qsizetype start = text.indexOf(QStringLiteral("<functiondef name=\"pm.getpmdata_alert\">"));
        const qsizetype end = text.indexOf(QStringLiteral("</functiondef>"), start);
        EXPECT_GE(start, 0);
        return text.mid(start, end + 14 - start);
    }

    clsPMDataMgr mgr;
};

} // namespace

TEST_P(PMDataOnFirmDatabase, ReloadsWhatChangedAndOnlyThat)
{
    const QString kept = Guid('A', 1);
    const QString added = Guid('A', 2);
    const QString task = Guid('T', 1);
    StoreAppointment(kept, QStringLiteral("会见客户"));
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid, create_emp_guid, task_status) "
                           "VALUES ($1, '起草答辩状', '2031-06-01 08:00:00', $2, $2, 0)"),
            {task, kAdminEmp});
    EXPECT_EQ(Check(), QStringLiteral("01000"));
    EXPECT_TRUE(mgr.TaskAppData().contains(kept));
    EXPECT_TRUE(mgr.TaskAppData().contains(QStringLiteral("create_emp_guid")));
    // Equal status: nothing flagged, nothing reloaded.
    EXPECT_EQ(Check(), QStringLiteral("00000"));

    // An appointment added and another deleted leave the row count as it was.
    StoreAppointment(added, QStringLiteral("开庭"));
    Execute(QStringLiteral("DELETE FROM d_pm_appointment WHERE _guid_ = $1"), {kept});
    EXPECT_EQ(Check(), QStringLiteral("01000"));
    EXPECT_TRUE(mgr.TaskAppData().contains(added));
    EXPECT_FALSE(mgr.TaskAppData().contains(kept));

    Execute(QStringLiteral("UPDATE d_pm_task SET task_subject = '提交证据' WHERE _guid_ = $1"), {task});
    EXPECT_EQ(Check(), QStringLiteral("01000"));
    EXPECT_TRUE(mgr.TaskAppData().contains(QStringLiteral("提交证据")));
    // Another employee's writes are not this employee's change.
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, emp_guid, create_emp_guid) VALUES ($1, 'x', $2, $2)"),
            {Guid('T', 2), kOtherEmp});
    EXPECT_EQ(Check(), QStringLiteral("00000"));

    // An alert still to come is not in the set; once its time has passed it is, though nothing was
    // written meanwhile (the write's own count taken back stands in for the clock moving on).
    const QString alert = Guid('L', 1);
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, ref_guid, alert_time, event_desc, alert_status) "
                           "VALUES ($1, $2, 2, $3, '2099-01-01 08:00:00', '起草答辩状', 0)"),
            {alert, kAdminEmp, task});
    EXPECT_EQ(Check(), QStringLiteral("00100"));
    EXPECT_FALSE(mgr.AlertData().contains(alert));
    Execute(QStringLiteral("UPDATE d_pm_alert SET alert_time = '2020-01-01 08:00:00' WHERE _guid_ = $1"), {alert});
    Execute(QStringLiteral("UPDATE s_pm_change_count SET change_count = change_count - 1 WHERE emp_guid = $1 "
                           "AND category = 'alert'"),
            {kAdminEmp});
    EXPECT_EQ(Check(), QStringLiteral("00100"));
    EXPECT_TRUE(mgr.AlertData().contains(alert));
    EXPECT_TRUE(mgr.AlertData().contains(QStringLiteral("alert_type_icon")));
    // Dismissed, it leaves the set.
    Execute(QStringLiteral("UPDATE d_pm_alert SET alert_status = 2 WHERE _guid_ = $1"), {alert});
    EXPECT_EQ(Check(), QStringLiteral("00100"));
    EXPECT_FALSE(mgr.AlertData().contains(alert));
    EXPECT_EQ(mgr.MsgDCCount(), 0);
    EXPECT_EQ(mgr.MsgrDCCount(), 0);
    EXPECT_TRUE(mgr.UpdateLoginSignature(2));
}

// Each check shares the status it read with the host's polled lists, which take their change check
// from it: the task counters, the items past their end (which time alone raises), the server's day and
// the change times of the tables the lists name.
TEST_P(PMDataOnFirmDatabase, EachCheckSharesItsStatusWithTheHostsPolledLists)
{
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    ASSERT_NE(lookup, nullptr);
    quint64 serial = 0;
    // A check, and the status it shared.
    const auto checked = [&] {
        Check();
        QString row;
        EXPECT_TRUE(lookup->TakeChangeStatus(kAdminEmp, serial, row));
        return row;
    };
    const auto value = [](const QString &row, const char *column) {
        PcuGeneralItems status;
        EXPECT_TRUE(status.Parse(row)) << row.toStdString();
        return status.GetItemValueByName(QLatin1String(column));
    };
    QString status = checked();
    const QString times = value(status, "table_times");
    for (const char *table : {"d_case=", ";d_contact=", ";d_emp=", ";s_s_case_status=", ";s_s_case_type="})
        EXPECT_TRUE(times.contains(QLatin1String(table))) << times.toStdString();
    EXPECT_EQ(value(status, "overdue_count"), QStringLiteral("0"));
    EXPECT_FALSE(value(status, "server_today").isEmpty());
    // Taken once: nothing new until the next check.
    QString row;
    EXPECT_FALSE(lookup->TakeChangeStatus(kAdminEmp, serial, row));
    // Another employee's status is not this one's.
    quint64 other = 0;
    EXPECT_FALSE(lookup->TakeChangeStatus(kOtherEmp, other, row));

    // An open task whose end passes: the count of overdue items moves though no counter does (its
    // counter put back stands in for the clock moving on).
    const QString task = Guid('T', 3);
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, task_to_time, emp_guid, "
                           "create_emp_guid, task_status) VALUES ($1, '递交材料', '2099-01-01 08:00:00', "
                           "'2099-01-01 09:00:00', $2, $2, 0)"),
            {task, kAdminEmp});
    const QString counter = value(checked(), "task_count");
    Execute(QStringLiteral("UPDATE d_pm_task SET task_to_time = '2020-01-01 09:00:00' WHERE _guid_ = $1"), {task});
    Execute(QStringLiteral("UPDATE s_pm_change_count SET change_count = $2 WHERE emp_guid = $1 AND category = 'task'"),
            {kAdminEmp, counter.toInt()});
    status = checked();
    EXPECT_EQ(value(status, "task_count"), counter);
    EXPECT_EQ(value(status, "overdue_count"), QStringLiteral("1"));

    // A contact written moves the contacts' change time.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, customer_flag) "
                           "VALUES ($1, 'K9', '华南贸易有限公司', 1)"),
            {Guid('K', 9)});
    EXPECT_NE(value(checked(), "table_times"), times);

    // The rights' change times, which the host's held function rights compare: a right given to a
    // role moves them, and only them.
    status = checked();
    const QString rights = value(status, "right_times");
    for (const char *table : {"s_role=2", ";s_role_func_ref=2", ";s_sys_func=2", ";s_user=2", ";s_user_func_xref=2"})
        EXPECT_TRUE(rights.contains(QLatin1String(table))) << rights.toStdString();
    Execute(QStringLiteral("INSERT INTO s_role_func_ref (role_guid, func_guid) VALUES ($1, $2)"),
            {QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}"), QStringLiteral("{00000000-0000-0000-0000-000000000001}")});
    const QString moved = checked();
    EXPECT_NE(value(moved, "right_times"), rights);
    EXPECT_EQ(value(moved, "table_times"), value(status, "table_times"));
}

TEST_P(PMDataOnFirmDatabase, AFailingAlertLoadKeepsTheTasksFlaggedUntilHandedOver)
{
    StoreAppointment(Guid('A', 1), QStringLiteral("会见客户"));
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc) "
                           "VALUES ($1, $2, 1, '2020-01-01 08:00:00', '续费')"),
            {Guid('L', 1), kAdminEmp});
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("pm.getpmdata_alert"),
                                            QStringLiteral("<functiondef name='pm.getpmdata_alert'><function name='public.getdata'>"
                                                           "<param name='sql'>SELECT x FROM no_such_table</param>"
                                                           "</function></functiondef>")));
    EXPECT_FALSE(mgr.CheckPMData());
    EXPECT_FALSE(mgr.GetLastError().isEmpty());
    EXPECT_TRUE(mgr.TaskAppDataUpdated());
    EXPECT_TRUE(mgr.TaskAppData().contains(Guid('A', 1)));
    EXPECT_GT(mgr.AppointmentDCCount(), 0);
    EXPECT_FALSE(mgr.AlertDataUpdated());
    EXPECT_TRUE(mgr.AlertData().isEmpty());
    EXPECT_EQ(mgr.AlertDCCount(), 0);

    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("pm.getpmdata_alert"), AlertReaderDef()));
    ASSERT_TRUE(mgr.CheckPMData()) << mgr.GetLastError().toStdString();
    EXPECT_TRUE(mgr.TaskAppDataUpdated());
    EXPECT_TRUE(mgr.AlertDataUpdated());
    EXPECT_TRUE(mgr.AlertData().contains(Guid('L', 1)));
    mgr.DataHandedOver();
    EXPECT_EQ(Check(), QStringLiteral("00000"));
}

TEST_P(PMDataOnFirmDatabase, AfterClearingAnEmployeeWithoutDataLoadsNothing)
{
    StoreAppointment(Guid('A', 1), QStringLiteral("会见客户"));
    EXPECT_EQ(Check(), QStringLiteral("01000"));
    ASSERT_NO_FATAL_FAILURE(LogOn(kOtherUser, QStringLiteral("wang"), kOtherEmp));
    mgr.ClearPMData();
    EXPECT_TRUE(mgr.TaskAppDataUpdated());
    EXPECT_TRUE(mgr.TaskAppData().isEmpty());
    mgr.DataHandedOver();
    EXPECT_EQ(Check(), QStringLiteral("00000"));
    EXPECT_TRUE(mgr.TaskAppData().isEmpty());
    EXPECT_EQ(mgr.TaskDCCount() + mgr.AppointmentDCCount() + mgr.AlertDCCount() + mgr.InfoDCCount(), 0);
}

// Today's finished tasks belong to the set of today only: at the day's turn the next check reads the
// set again, though no write moved its change status; an unchanged day reads nothing.
TEST_P(PMDataOnFirmDatabase, AtTheDaysTurnTheTaskSetIsReadAgain)
{
    QDate today = QDate::currentDate();
    mgr.SetToday([&today] { return today; });
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_from_time, emp_guid, create_emp_guid, task_status) "
                           "VALUES ($1, '今天办完', $2, $3, $3, 2)"),
            {Guid('T', 1), QDateTime(QDate::currentDate(), QTime(0, 0, 1)), kAdminEmp});
    EXPECT_EQ(Check(), QStringLiteral("01000"));
    EXPECT_EQ(Check(), QStringLiteral("00000"));
    today = today.addDays(1);
    EXPECT_EQ(Check(), QStringLiteral("01000"));
    EXPECT_EQ(Check(), QStringLiteral("00000"));
}

// The alert list: waiting and postponed alerts due by now, each marked whether it fell due since the
// employee's last log-on before this one; with a single log-on, since that one.
TEST_P(PMDataOnFirmDatabase, TheAlertListMarksForPopUpOnlyAlertsDueSinceTheLastLogOn)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto session = [this](int n, const QDateTime &at, int result) {
        Execute(QStringLiteral("INSERT INTO s_logon_session (_guid_, user_guid, user_id, result_code, logon_time) "
                               "VALUES ($1, $2, 'admin', $3, $4)"),
                {Guid('S', n), kAdminUser, result, at});
    };
    const auto alert = [this](int n, const QDateTime &at, int status) {
        Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc, alert_status) "
                               "VALUES ($1, $2, 1, $3, '提醒', $4)"),
                {Guid('L', n), kAdminEmp, at, status});
    };
    alert(1, now.addDays(-30), 0);
    alert(2, now.addDays(-3), 1);
    alert(3, now.addDays(-1), 0);
    alert(4, now.addSecs(-60), 1);
    alert(5, now.addDays(-1), 2);
    alert(6, now.addDays(1), 0);
    const auto marks = [this] {
        EXPECT_TRUE(mgr.CheckPMData()) << mgr.GetLastError().toStdString();
        mgr.DataHandedOver();
        QStringList out;
        PucDataReader reader({QStringLiteral("_guid_"), QStringLiteral("popup_due")});
        EXPECT_TRUE(reader.Read(mgr.AlertData(), [&out](QList<QString> &values) {
            out << values.at(0).chopped(1).right(2) + u'=' + values.at(1);
        }));
        return out;
    };
    const struct {
        const char *name;
        std::function<void()> sessions;
        QStringList expected;
    } rows[] = {
        {"no log-on recorded", [] {}, {QStringLiteral("01=1"), QStringLiteral("02=1"), QStringLiteral("03=1"), QStringLiteral("04=1")}},
        {"the first log-on", [&] { session(1, now.addSecs(-2 * 3600), 0); },
         {QStringLiteral("01=0"), QStringLiteral("02=0"), QStringLiteral("03=0"), QStringLiteral("04=1")}},
        {"a later log-on", [&] { session(2, now.addSecs(-600), 0); },
         {QStringLiteral("01=0"), QStringLiteral("02=0"), QStringLiteral("03=0"), QStringLiteral("04=1")}},
        {"refused attempts do not count", [&] { session(3, now.addSecs(-60), 2); },
         {QStringLiteral("01=0"), QStringLiteral("02=0"), QStringLiteral("03=0"), QStringLiteral("04=1")}},
        {"back after two days away", [&] {
             Execute(QStringLiteral("DELETE FROM s_logon_session WHERE _guid_ = $1"), {Guid('S', 1)});
             session(4, now.addDays(-2), 0);
         },
         {QStringLiteral("01=0"), QStringLiteral("02=0"), QStringLiteral("03=1"), QStringLiteral("04=1")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.sessions();
        // A new alert makes the next check read the list again.
        Execute(QStringLiteral("UPDATE d_pm_alert SET read_flag = 1 - read_flag WHERE _guid_ = $1"), {Guid('L', 6)});
        EXPECT_EQ(marks(), row.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PMDataOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
