// SPDX-License-Identifier: GPL-3.0-or-later
// The alert item window on a seeded firm database, both backends: opened by "pm.getpmalertitem" and
// from the alerts pane, its entries per alert, the e-mail action reaching the mail handler with the
// address, dismissal and re-alert stored and read back by the monitor's next check, another
// employee's alert refused, and its texts offscreen.
#include "PMEngineDbFixture.h"

#include "MessageRecorder.h"
#include "UrlRecorder.h"

#include "clsPMDataMgr.h"
#include "frmPMAlertItem.h"
#include "frmPaneAlert.h"

#include "PucDataList.h"

#include "PelkConvert.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <optional>

namespace {

namespace Rules = PMAlertItemRules;

class AlertItemOnFirmDatabase : public PMOnFirmDatabase
{
protected:
    static inline const QString kCase = Guid('C', 1);
    static inline const QString kContact = Guid('K', 1);
    static inline const QString kApp = Guid('A', 1);

    QString ExtraLibsXml() override
    {
        QFile file(dir.path() + QStringLiteral("/cmd.cfg"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='mdionlylib'/></config>");
        file.close();
        return HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=cmd.cfg")});
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, charge_emp_guid) "
                               "VALUES ($1, '2031-1', '买卖合同纠纷', 30, $2, $2)"),
                {kCase, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, charge_emp_guid, "
                               "tel_m, email) VALUES ($1, 'K1', '张三', $2, $2, '13800000000', 'zhangsan@example.cn')"),
                {kContact, kAdminEmp});
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmPMAlertItem *>(w))
                delete w;
        }
        PMOnFirmDatabase::TearDown();
    }

    void StoreAlert(const QString &sGuid, const QString &sEmp, qint32 nType, const QString &sTime, const QString &sDesc,
                    bool bLinked)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, ref_guid, case_guid, contact_guid, "
                               "alert_time, event_time, event_desc, alert_desc, alert_status) "
                               "VALUES ($1, $2, $3, $4, $5, $6, $7, $7, $8, '带上证据原件', 0)"),
                {sGuid, sEmp, nType, kApp, bLinked ? QVariant(kCase) : QVariant(), bLinked ? QVariant(kContact) : QVariant(),
                 sTime, sDesc});
    }

    // The alert row as the desktop's list sends it: its columns as the command's options.
    QString OpenCmd(const QString &sGuid, qint32 nType, const QString &sDesc, bool bLinked)
    {
        return Cmd(QStringLiteral("pm.getpmalertitem"),
                   {{QStringLiteral("_guid_"), sGuid}, {QStringLiteral("alert_type"), QString::number(nType)},
                    {QStringLiteral("event_desc"), sDesc}, {QStringLiteral("ref_guid"), kApp},
                    {QStringLiteral("case_guid"), bLinked ? kCase : QString()},
                    {QStringLiteral("contact_guid"), bLinked ? kContact : QString()}});
    }

    static QList<frmPMAlertItem *> Windows()
    {
        QList<frmPMAlertItem *> out;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *item = qobject_cast<frmPMAlertItem *>(w); item && item->isVisible())
                out << item;
        }
        return out;
    }

    QString Status(const QString &sGuid)
    {
        return Value(QStringLiteral("SELECT alert_status || ' ' || pelk_datetimetext(alert_time) FROM d_pm_alert WHERE _guid_ = $1"),
                     {sGuid});
    }

    // The alert list the monitor's next check reads.
    QString Due()
    {
        clsPMDataMgr mgr;
        mgr.SetHostObj(host.get());
        EXPECT_TRUE(mgr.CheckPMData()) << mgr.GetLastError().toStdString();
        return mgr.AlertData();
    }

    static QString Text(QWidget *w)
    {
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            return button->text();
        return {};
    }

    // The visible entries of the groups 2 and 3 as "id text|tooltip".
    static QStringList Entries(frmPMAlertItem &w)
    {
        QStringList out;
        for (const qint32 id : {201, 202, 203, 204, 301, 302, 304}) {
            QWidget *item = w.Item(id);
            if (item->isVisibleTo(&w))
                out << QString::number(id) + u' ' + Text(item) + u'|' + item->toolTip();
        }
        return out;
    }
};

} // namespace

// The desktop's way in: the alert row as options; the window reads the extra data, case and contact,
// browses nowhere, mails the contact at its address, and a re-alert stores status 1 at the server's
// time plus the delay, so the next check no longer lists the alert.
TEST_P(AlertItemOnFirmDatabase, OpenedByItsCommandMailsTheContactAndComesBackLater)
{
    const QString alert = Guid('L', 1);
    StoreAlert(alert, kAdminEmp, 3, QStringLiteral("2020-01-01 08:00:00"), QStringLiteral("开庭：买卖合同纠纷"), true);
    ASSERT_TRUE(Due().contains(alert));
    MessageRecorder messages;
    ASSERT_TRUE(Run(OpenCmd(alert, 3, QStringLiteral("开庭：买卖合同纠纷"), true))) << host->GetLastError().toStdString();
    QList<frmPMAlertItem *> windows = Windows();
    ASSERT_EQ(windows.size(), 1);
    frmPMAlertItem &w = *windows.front();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("预约提醒"));
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_EQ(Text(w.Item(101)), QStringLiteral("开庭：买卖合同纠纷"));
    EXPECT_EQ(Text(w.Item(102)), QStringLiteral("带上证据原件"));
    EXPECT_EQ(Entries(w), (QStringList{QStringLiteral("201 查看预约|"), QStringLiteral("202 打开相关卷宗 - 2031-1|买卖合同纠纷"),
                                       QStringLiteral("203 查看客户信息 - 张三|张三"), QStringLiteral("204 更多操作...|")}));
    EXPECT_FALSE(w.Group(3)->isVisibleTo(&w));
    auto *previous = w.findChild<QPushButton *>(QStringLiteral("cmdPrevious"));
    auto *next = w.findChild<QPushButton *>(QStringLiteral("cmdNext"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    auto *delays = w.findChild<QComboBox *>(QStringLiteral("icOffset"));
    ASSERT_NE(delays, nullptr);
    // Zero and "no alert" are no delay; five minutes is the first choice.
    EXPECT_EQ(delays->currentText(), QStringLiteral("5 分钟"));
    EXPECT_EQ(delays->findText(QStringLiteral("准时")), -1);
    EXPECT_EQ(delays->findText(QStringLiteral("不提醒")), -1);

    w.ClickItem(204);
    EXPECT_TRUE(w.Group(3)->isVisibleTo(&w));
    EXPECT_EQ(Entries(w), (QStringList{QStringLiteral("201 查看预约|"), QStringLiteral("202 打开相关卷宗 - 2031-1|买卖合同纠纷"),
                                       QStringLiteral("203 查看客户信息 - 张三|张三"),
                                       QStringLiteral("301 发送电子邮件|zhangsan@example.cn"),
                                       QStringLiteral("302 发送短信|13800000000"), QStringLiteral("304 启动书信撰写器|")}));
    {
        UrlRecorder mail({QStringLiteral("mailto")});
        QTest::mouseClick(w.Item(301), Qt::LeftButton);
        ASSERT_EQ(mail.opened.size(), 1);
        EXPECT_EQ(mail.opened[0].path(QUrl::FullyDecoded), QStringLiteral("zhangsan@example.cn"));
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();

    // The texts whole within their controls, the window looked at.
    w.show();
    const QImage shot = w.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(QStringLiteral("frmPMAlertItem.png")));
    for (QAbstractButton *button : w.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&w) || button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
    }
    EXPECT_EQ(w.findChild<QGroupBox *>(QStringLiteral("tspAlertGroup4"))->title(), QStringLiteral("设定再次提醒时间："));
    EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("cmdDelete"))->toolTip(), QStringLiteral("删除该提醒"));
    EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("cmdAlert"))->toolTip(), QStringLiteral("到设定的时间再次提醒"));
    EXPECT_EQ(previous->toolTip(), QStringLiteral("上一个提醒"));
    EXPECT_EQ(next->toolTip(), QStringLiteral("下一个提醒"));

    // Re-alert at the database's clock: nobody answers the browsing, so the window closes.
    const QDateTime before = pelk::conv::toDateTime(Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())"))).value();
    QPointer<frmPMAlertItem> watched(&w);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdAlert")), Qt::LeftButton);
    const QDateTime after = pelk::conv::toDateTime(Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())"))).value();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(Windows().isEmpty());
    const QString stored = Status(alert);
    ASSERT_TRUE(stored.startsWith(QStringLiteral("1 "))) << stored.toStdString();
    const QDateTime again = pelk::conv::toDateTime(stored.mid(2)).value();
    // The host's clock runs on from a reading in whole seconds, so it may lag the database's by up to
    // a second.
    EXPECT_GE(again, before.addSecs(5 * 60 - 2));
    EXPECT_LE(again, after.addSecs(5 * 60));
    EXPECT_FALSE(Due().contains(alert));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// The label and the stored time both from the server's time; from the workstation's clock when the
// server's is the zero date.
TEST_P(AlertItemOnFirmDatabase, ReAlertLabelAndStoredTimeShareOneBase)
{
    const QDateTime workstation(QDate(2031, 7, 1), QTime(10, 0, 0));
    struct Row {
        const char *name;
        QDateTime server;
        QString label;
        QString stored;
    };
    const std::vector<Row> rows = {
        {"server time", QDateTime(QDate(2031, 5, 6), QTime(23, 58, 0)), QStringLiteral("2031-05-07 00:03"),
         QStringLiteral("1 2031-05-07 00:03:00")},
        {"zero server time", pelk::conv::zeroDateTime(), QStringLiteral("2031-07-01 10:05"), QStringLiteral("1 2031-07-01 10:05:00")},
    };
    MessageRecorder messages;
    int n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString alert = Guid('L', ++n);
        StoreAlert(alert, kAdminEmp, 1, QStringLiteral("2020-01-01 08:00:00"), QStringLiteral("续签合同"), false);
        auto *w = new frmPMAlertItem;
        w->SetClock([&] { return workstation; });
        w->SetServerClock([&] { return row.server; });
        w->SetHostObj(host.get());
        w->Load();
        PcuGeneralItems items;
        items.Add(QStringLiteral("_guid_"), alert);
        items.Add(QStringLiteral("alert_type"), QStringLiteral("1"));
        QString xml;
        items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        ASSERT_TRUE(w->SetData(xml));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("提醒"));
        // Nothing to act on: the action group stays hidden.
        EXPECT_FALSE(w->Group(2)->isVisibleTo(w));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblAlertTime"))->text(), row.label);
        w->show();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAlert")), Qt::LeftButton);
        EXPECT_EQ(Status(alert), row.stored);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// From the pane: a pop-up click opens the alert in the pane's one window, which browses the pane's
// list; each delete stores status 2 and moves to the next, then the previous, then closes.
TEST_P(AlertItemOnFirmDatabase, PaneWindowBrowsesDeletesAndMovesOn)
{
    const QString first = Guid('L', 1);
    const QString second = Guid('L', 2);
    const QString third = Guid('L', 3);
    StoreAlert(first, kAdminEmp, 1, QStringLiteral("2020-01-01 08:00:00"), QStringLiteral("第一"), false);
    StoreAlert(second, kAdminEmp, 3, QStringLiteral("2020-01-01 09:00:00"), QStringLiteral("第二"), true);
    StoreAlert(third, kAdminEmp, 5, QStringLiteral("2020-01-01 10:00:00"), QStringLiteral("第三"), false);
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmPaneAlert pane;
    pane.SetHostObj(host.get());
    ASSERT_TRUE(pane.LoadData(Due(), false)) << pane.LastError().toStdString();
    EXPECT_FALSE(pane.PopupItemClickCallback(6, 300, Guid('L', 9), QString()));
    EXPECT_EQ(pane.AlertItemWindow(), nullptr);
    ASSERT_TRUE(pane.PopupItemClickCallback(6, 300, second, QString()));
    QPointer<frmPMAlertItem> w = pane.AlertItemWindow();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Data().alertGuid, second);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("预约提醒"));
    auto *previous = w->findChild<QPushButton *>(QStringLiteral("cmdPrevious"));
    auto *next = w->findChild<QPushButton *>(QStringLiteral("cmdNext"));
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    // Browsing follows the list and the list follows the window.
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(w->Data().alertGuid, first);
    EXPECT_FALSE(previous->isEnabled());
    QString focused;
    pane.List()->GetFocusedDataItemKey(focused);
    EXPECT_EQ(focused, first);
    // The case and contact of the first alert are none: only its own text shows.
    EXPECT_EQ(Entries(*w), QStringList());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(w->Data().alertGuid, second);

    // "打开" of the menu shows the focused alert in the same window.
    ASSERT_TRUE(pane.List()->SelectDataItem(third));
    QAction *open = pane.Menu()->findChild<QAction *>(QStringLiteral("mAOpen"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    open->trigger();
    EXPECT_EQ(pane.AlertItemWindow(), w.data());
    EXPECT_EQ(w->Data().alertGuid, third);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("生日提醒"));
    QTest::mouseClick(previous, Qt::LeftButton);

    // Delete on the second: stored, the window moves to the next.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdDelete")), Qt::LeftButton);
    EXPECT_TRUE(Status(second).startsWith(QStringLiteral("2 ")));
    EXPECT_EQ(w->Data().alertGuid, third);
    ASSERT_TRUE(pane.LoadData(Due(), false));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    // The pane's own delete goes through the window: at the end of the list it moves back.
    ASSERT_TRUE(pane.List()->SelectDataItem(third));
    pane.Menu()->findChild<QAction *>(QStringLiteral("mADelete"))->trigger();
    EXPECT_TRUE(Status(third).startsWith(QStringLiteral("2 ")));
    EXPECT_EQ(w->Data().alertGuid, first);
    // An alert not on display goes without moving the window.
    ASSERT_TRUE(pane.LoadData(Due(), false));
    EXPECT_TRUE(w->DeleteAlert(second));
    EXPECT_EQ(w->Data().alertGuid, first);
    // The last one: nothing to move to, the window closes and the pane forgets it.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdDelete")), Qt::LeftButton);
    EXPECT_TRUE(Status(first).startsWith(QStringLiteral("2 ")));
    EXPECT_EQ(pane.AlertItemWindow(), nullptr);
    EXPECT_TRUE(Due().indexOf(QStringLiteral("L0000000000")) < 0);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("确定删除该提醒吗？") + QString(20, u' ') + u'\n'}));
}

// Another employee's alert named by its GUID: no extra data (nor its case and contact), and the
// dismissal refused with the host's text, the window keeping the alert.
TEST_P(AlertItemOnFirmDatabase, AnotherEmployeesAlertShowsNothingOfHisAndIsNotWritten)
{
    const QString alert = Guid('L', 7);
    StoreAlert(alert, kOtherEmp, 3, QStringLiteral("2020-01-01 08:00:00"), QStringLiteral("王律师的开庭"), true);
    MessageRecorder messages;
    ASSERT_TRUE(Run(OpenCmd(alert, 3, QStringLiteral("王律师的开庭"), true))) << host->GetLastError().toStdString();
    QList<frmPMAlertItem *> windows = Windows();
    ASSERT_EQ(windows.size(), 1);
    frmPMAlertItem &w = *windows.front();
    EXPECT_TRUE(w.Data().alertDesc.isEmpty());
    EXPECT_TRUE(w.Data().caseGuid.isEmpty());
    EXPECT_TRUE(w.Data().contactGuid.isEmpty());
    EXPECT_EQ(Entries(w), (QStringList{QStringLiteral("201 查看预约|")}));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdDelete")), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("指定的提醒项目没有找到。")}));
    EXPECT_TRUE(Status(alert).startsWith(QStringLiteral("0 ")));
    EXPECT_EQ(Windows().size(), 1);
}

// A case named by the command alone, or by an own alert, shows only when the employee may view it: a
// colleague's private case reads as none, while his own and the contact stay.
TEST_P(AlertItemOnFirmDatabase, ACaseTheEmployeeMayNotViewIsNotShown)
{
    const QString privateCase = Guid('C', 2);
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, charge_emp_guid) "
                           "VALUES ($1, '2031-2', '王律师的私人案件', 30, $2, $2)"),
            {privateCase, kOtherEmp});
    const QString ownAlert = Guid('L', 8);
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, ref_guid, case_guid, contact_guid, "
                           "alert_time, event_time, event_desc, alert_desc, alert_status) "
                           "VALUES ($1, $2, 3, $3, $4, NULL, '2020-01-01 08:00:00', '2020-01-01 08:00:00', '开庭', '', 0)"),
            {ownAlert, kAdminEmp, kApp, privateCase});
    struct Row
    {
        const char *name;
        QString alert;
        QString caseGuid;
        QStringList entries;
    };
    const Row rows[] = {
        {"the command's own case", QString(), kCase,
         {QStringLiteral("201 查看预约|"), QStringLiteral("202 打开相关卷宗 - 2031-1|买卖合同纠纷"),
          QStringLiteral("203 查看客户信息 - 张三|张三"), QStringLiteral("204 更多操作...|")}},
        {"the command's colleague's case", QString(), privateCase,
         {QStringLiteral("201 查看预约|"), QStringLiteral("203 查看客户信息 - 张三|张三"),
          QStringLiteral("204 更多操作...|")}},
        {"an own alert on a colleague's case", ownAlert, kCase, {QStringLiteral("201 查看预约|")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MessageRecorder messages;
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.getpmalertitem"),
                            {{QStringLiteral("_guid_"), row.alert}, {QStringLiteral("alert_type"), QStringLiteral("3")},
                             {QStringLiteral("event_desc"), QStringLiteral("开庭")}, {QStringLiteral("ref_guid"), kApp},
                             {QStringLiteral("case_guid"), row.caseGuid}, {QStringLiteral("contact_guid"), kContact}})))
            << host->GetLastError().toStdString();
        QList<frmPMAlertItem *> windows = Windows();
        ASSERT_EQ(windows.size(), 1);
        frmPMAlertItem &w = *windows.front();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(Entries(w), row.entries);
        const bool shown = row.entries.join(u' ').contains(QStringLiteral("202 "));
        EXPECT_EQ(w.Data().caseGuid.isEmpty(), !shown);
        EXPECT_EQ(w.Data().caseData.isEmpty(), !shown);
        delete &w;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, AlertItemOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
