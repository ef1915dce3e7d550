// SPDX-License-Identifier: GPL-3.0-or-later
// The installed side bar file against the rights of a seeded firm database on both backends, through
// the host's own right check: every key the file uses is seeded, the administration group is the
// administrators', and the old finance statistics hide their item.
#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "frmPanelSideBar.h"

#include "PucSectionPanel.h"

#include "PdsUser.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

namespace {

const QString kPlainRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kClerk = QStringLiteral("{0000000A-0000-0000-0000-00000000C1E8}");

class SideBarOnFirmDatabase : public HostOnTestDatabase
{
protected:
    SideBarOnFirmDatabase()
        : HostOnTestDatabase(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        {
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
            auto rs = conn.execute(QStringLiteral("SELECT _guid_ FROM s_user WHERE user_id = 'admin'"));
            ASSERT_FALSE(rs->atEnd());
            admin = rs->field(0).value().toString();
            conn.execute(pelk::db::Statement{
                QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid, obsolete_flag) "
                               "VALUES ($1, 'clerk', 'clerk', $2, 0)"),
                {kClerk, kPlainRole}});
        }
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
    }
    void LogOn(const QString &sUserGUID, const QString &sUserID)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        ASSERT_TRUE(qobject_cast<PdsUser *>(object)->Parse(HostFixture::LogOnData(sUserGUID, sUserID)));
    }

    // The captions of the groups shown, each followed by the captions of its items shown.
    static QStringList Shown(const frmPanelSideBar &bar)
    {
        QStringList shown;
        const PucSectionPanel *panel = bar.TaskPanel();
        for (qint32 i = 1; i <= panel->SectionCount(); ++i) {
            const PucPanelSection *section = panel->Section(i);
            if (!section->Visible())
                continue;
            shown.append(section->Caption());
            for (qint32 j = 1; j <= section->ItemCount(); ++j) {
                if (section->Item(j)->Visible())
                    shown.append(QStringLiteral("  ") + section->Item(j)->Caption());
            }
        }
        return shown;
    }

    QString admin;
};

} // namespace

TEST_P(SideBarOnFirmDatabase, InstalledFileShowsWhatEachRoleMayRun)
{
    frmPanelSideBar bar;
    bar.SetHostObj(host.get());
    ASSERT_TRUE(bar.LoadDataFile(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/sidebar.xml")))
        << bar.GetLastError().toStdString();

    const QStringList everything{
        QStringLiteral("日常工作"), QStringLiteral("  我的桌面"), QStringLiteral("  卷宗管理"), QStringLiteral("  联系人管理"),
        QStringLiteral("  日程管理"), QStringLiteral("  卷宗小时计费管理"),
        QStringLiteral("  冲突查询"), QStringLiteral("模板与资料"), QStringLiteral("  模板管理"), QStringLiteral("  法律资料管理"),
        QStringLiteral("  新建模板"), QStringLiteral("  选择模板"),
        QStringLiteral("统计与工具"), QStringLiteral("  收费统计"), QStringLiteral("  收费计算器"), QStringLiteral("  手机短信发送管理"),
        QStringLiteral("系统管理"), QStringLiteral("  角色权限管理"), QStringLiteral("  人事管理"), QStringLiteral("  系统数据管理"),
        QStringLiteral("  案由管理")};
    // The administrators hold every seeded key, so an item missing here has a key nobody seeded.
    LogOn(admin, QStringLiteral("admin"));
    bar.SetUIStatus({});
    EXPECT_EQ(Shown(bar), everything);

    // The ordinary users lack the administration: its group goes with its items.
    LogOn(kClerk, QStringLiteral("clerk"));
    bar.SetUIStatus({});
    EXPECT_EQ(Shown(bar), everything.mid(0, 16));

    // The firm's old finance statistics hide the new one for everybody.
    option.SetOption(QStringLiteral("useold"), QStringLiteral("1"), QStringLiteral("@database"), QStringLiteral("finance"));
    LogOn(admin, QStringLiteral("admin"));
    bar.SetUIStatus({});
    QStringList withoutStatistics = everything;
    withoutStatistics.removeAll(QStringLiteral("  收费统计"));
    EXPECT_EQ(Shown(bar), withoutStatistics);
}

INSTANTIATE_TEST_SUITE_P(Backends, SideBarOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
