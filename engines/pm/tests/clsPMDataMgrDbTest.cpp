// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor's data manager on a seeded firm database, both backends: the change status follows
// every write of the employee's tasks, appointments and alerts and an alert falling due, and a
// category reloaded before a failing one stays flagged until its data was handed over.
#include "PMEngineDbFixture.h"

#include "clsPMDataMgr.h"

#include <QtCore/QFile>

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

INSTANTIATE_TEST_SUITE_P(Backends, PMDataOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
