// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor as an installation starts it, both backends: the engine's plugin loaded by the host,
// the main window built with the hour-charge pane the monitor registers, then the log-on, the first
// check of the monitor's own timer, the side bar's alert counter, the desktop's alert list and the
// stopwatch pane's day, and the log-off keeping the panes' view status and stopping the stopwatch.
#include "HostInstallationTest.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"
#include "desktop/frmDesktopMgmt.h"
#include "mdiMain.h"
#include "panels/sidebar/frmSideBarInfo.h"

#include "PucDataList.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "DbStatement.h"

#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QApplication>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString kAlert = QStringLiteral("{0A550000-0000-0000-0000-L00000000001}");
const QString kCase = QStringLiteral("{0A550000-0000-0000-0000-C00000000001}");
const QString kItem = QStringLiteral("{0A550000-0000-0000-0000-H00000000001}");

class PMMonitorFromInstallation : public HostInstallationTest
{
protected:
    void LogOn()
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kAdminUser, QStringLiteral("admin"), kAdminEmp)))
            << user->GetLastError().toStdString();
    }

    bool Enable(const char *sValue)
    {
        return host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.enablepm"), {QStringLiteral("enable=") + QLatin1String(sValue)}));
    }
};

} // namespace

TEST_P(PMMonitorFromInstallation, DocksTheStopwatchAndFeedsTheAlertsToSideBarAndDesktop)
{
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_time, event_desc) "
                           "VALUES ($1, $2, 1, '2020-01-01 08:00:00', '2020-01-01 09:00:00', '续签合同')"),
            {kAlert, kAdminEmp}});
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, charge_emp_guid) "
                           "VALUES ($1, '2031-1', '买卖合同纠纷', 20, $2, $2)"),
            {kCase, kAdminEmp}});
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, start_time, "
                           "end_time) VALUES ($1, $2, $3, 600, '阅卷', '") + today + QStringLiteral(" 00:00:01', '") + today +
                QStringLiteral(" 00:00:01')"),
            {kItem, kCase, kAdminEmp}});
    }
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();

    // Built before the log-on, as the program builds it.
    mdiMain window;
    window.setGeometry(0, 0, 1200, 800);
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    window.DisableQueryUnload(true);
    QDockWidget *pane = window.FindPane(mdiMain::PaneHourCharge);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->widget(), nullptr);
    EXPECT_EQ(pane->widget()->objectName(), QStringLiteral("frmPaneHourCharge"));
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("小时计费"));
    window.show();
    EXPECT_TRUE(pane->isHidden());
    EXPECT_TRUE(window.ToggleDockingPane(QStringLiteral("hc")));
    EXPECT_TRUE(pane->isVisible());

    ASSERT_NO_FATAL_FAILURE(LogOn());
    ASSERT_TRUE(Enable("1")) << host->GetLastError().toStdString();
    frmSideBarInfo sideBar;
    sideBar.SetHostObj(host.get());
    // The monitor's first check comes with its first tick.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        sideBar.Timer_Timer();
        return sideBar.Count(frmSideBarInfo::RowRemind) == 1;
    }, 20000)) << sideBar.GetLastError().toStdString();
    EXPECT_TRUE(sideBar.ShownFailure().isEmpty()) << sideBar.ShownFailure().toStdString();
    // The log-on started the stopwatch pane on the day's items.
    auto *stopwatch = pane->widget()->findChild<PucDataList *>(QStringLiteral("pdlData"));
    ASSERT_NE(stopwatch, nullptr);
    EXPECT_EQ(stopwatch->DataCount(), 1);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblIdle"))->text(), phost::mduPELK::GetLegalNotice());
    // The pane the main window holds (floating over it, as the window places it) looked at, its
    // labels, menu entries and tooltips whole in their controls.
    const QImage shot = pane->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(QStringLiteral("frmPaneHourCharge-docked.png")));
    for (QToolButton *button : pane->widget()->findChildren<QToolButton *>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->toolTip().isEmpty());
        if (!button->text().isEmpty() && button->toolButtonStyle() != Qt::ToolButtonIconOnly) {
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        }
    }
    for (const char *name : {"lblStart", "lblEnd", "lblMinutes"}) {
        auto *label = pane->widget()->findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << name;
    }
    QStringList periods;
    auto *menu = pane->widget()->findChild<QMenu *>(QStringLiteral("mnuList"));
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions())
        periods << action->text();
    EXPECT_EQ(periods, (QStringList{QStringLiteral("当天未统计项目"), QStringLiteral("本周未统计项目"), QStringLiteral("本月未统计项目"),
                                    QStringLiteral("所有未统计项目"), QString(), QStringLiteral("自定义日期列表……")}));

    frmDesktopMgmt desk;
    desk.SetHostObj(host.get());
    ASSERT_TRUE(desk.Load()) << desk.GetLastError().toStdString();
    auto *alerts = desk.findChild<PucDataList *>(QStringLiteral("pdlDataAlert"));
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->DataCount(), 1);
    // "打开" on the desktop's alert: the engine's alert item window, which has nothing to browse to.
    QString row;
    ASSERT_TRUE(alerts->GetDataItem(kAlert, row));
    Q_EMIT alerts->RowDblClick(kAlert, row, QString());
    QWidget *item = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"frmPMAlertItem" && w->isVisible())
            item = w;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->windowTitle(), QStringLiteral("提醒"));
    EXPECT_FALSE(item->findChild<QPushButton *>(QStringLiteral("cmdNext"))->isEnabled());
    EXPECT_FALSE(item->findChild<QPushButton *>(QStringLiteral("cmdPrevious"))->isEnabled());
    auto *title = item->findChild<QLabel *>(QStringLiteral("tspAlertItem101"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("续签合同"));
    item->close();

    // The log-off switches the monitor off and keeps the panes' view status for the next log-on.
    QString folder;
    host->QueryData(QStringLiteral("@userfolder"), folder);
    ASSERT_FALSE(folder.isEmpty());
    const QString file = QDir(folder).filePath(QStringLiteral("panedata.his"));
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_TRUE(Enable("0")) << host->GetLastError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(stopwatch->DataCount(), 0);
    QVariant answer;
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.getpmdata"), {QStringLiteral("dataname=alert")}), &answer));
    EXPECT_TRUE(answer.toString().isEmpty());
}

// Two workstations on one firm database: the items the stopwatch pane of this one lists are settled
// at the other. The monitor's check tells the pane, which drops them and no longer offers to change
// or delete them.
TEST_P(PMMonitorFromInstallation, TheStopwatchPaneFollowsASettlementAtAnotherWorkstation)
{
    pelk::db::Connection other;
    other.open(database().connectionString());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    other.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_type, create_emp_guid, "
                       "charge_emp_guid) VALUES ($1, '2031-1', '买卖合同纠纷', 30, 2, $2, $2)"),
        {kCase, kAdminEmp}});
    other.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, start_time, "
                       "end_time) VALUES ($1, $2, $3, 600, '阅卷', '") + today + QStringLiteral(" 00:00:01', '") + today +
            QStringLiteral(" 00:30:01')"),
        {kItem, kCase, kAdminEmp}});
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    mdiMain window;
    window.setGeometry(0, 0, 1200, 800);
    ASSERT_TRUE(window.InitializeUI(host.get())) << window.GetLastError().toStdString();
    window.DisableQueryUnload(true);
    QDockWidget *pane = window.FindPane(mdiMain::PaneHourCharge);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->widget(), nullptr);
    ASSERT_NO_FATAL_FAILURE(LogOn());
    ASSERT_TRUE(Enable("1")) << host->GetLastError().toStdString();
    auto *list = pane->widget()->findChild<PucDataList *>(QStringLiteral("pdlData"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->DataCount(), 1);
    ASSERT_TRUE(list->SelectDataItem(kItem));
    auto *edit = pane->widget()->findChild<QToolButton *>(QStringLiteral("cmdEdit"));
    auto *del = pane->widget()->findChild<QToolButton *>(QStringLiteral("cmdDelete"));
    ASSERT_TRUE(edit && del);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    // The monitor's first check has seen the firm's billable hours as they stand.
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
    ASSERT_NE(lookup, nullptr);
    const auto checked = [lookup] { return lookup->ChangeStatusAge() >= 0; };
    ASSERT_TRUE(QTest::qWaitFor(checked, 20000));

    // The other workstation settles the item, as its statistics run stores it.
    const QString stat = QStringLiteral("{0A550000-0000-0000-0000-S00000000001}");
    other.execute(pelk::db::Statement{
        QStringLiteral("UPDATE d_case_hour_charge SET calc_flag = 1, item_status = 3, stat_guid = $1 WHERE _guid_ = $2"),
        {stat, kItem}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->DataCount() == 0; }, 20000));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    ASSERT_TRUE(Enable("0")) << host->GetLastError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, PMMonitorFromInstallation, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
