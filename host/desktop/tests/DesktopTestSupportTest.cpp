// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's world on both backends: the seeded rows as the database functions read them and the
// task division splits them, and the recording library answering through the host as a test tells it.
#include "DesktopTestSupport.h"

#include "HostTaskDivision.h"
#include "HostTestSupport.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

// The "_guid_" of every row of a data text (a data block or a dataset's first one), in order.
QStringList keysOf(const QString &sDataXml)
{
    PcuDataset set;
    EXPECT_TRUE(set.AddData(QStringLiteral("D"), sDataXml)) << set.GetLastError().toStdString();
    QStringList keys;
    for (qint32 i = 1; i <= set.GetDataRowCount(QStringLiteral("D")); ++i)
        keys.append(set.GetDataRowColItems(QStringLiteral("D"), i)->GetItemValueByName(QStringLiteral("_guid_")));
    return keys;
}

class DesktopWorld : public DesktopDbTest
{
};

// A recording library that claims "pm.initpm" and fails it.
class DesktopWorldInitFails : public DesktopDbTest
{
protected:
    QStringList DesktopLibOptions() const override { return {QStringLiteral("initpm=fail")}; }
};

} // namespace

TEST_P(DesktopWorld, SeededRowsReadAndDivideAsTheDesktopShowsThem)
{
    const QString top = EngineRows(QStringLiteral("pm.gettoptaskitemsbyemp"), {QStringLiteral("empguid=") + kEmp});
    EXPECT_EQ(keysOf(top), (QStringList{kTaskOverdue, kAppOverdue, kTaskDoneToday, kTaskToday, kAppToday, kTaskNextWeek,
                                        kTaskNoStart}));
    phost::TaskDivision division;
    QString error;
    ASSERT_TRUE(phost::DivideTopTasks(top, Today(), division, &error)) << error.toStdString();
    EXPECT_EQ(keysOf(division.sTodayXml), (QStringList{kTaskToday, kAppToday}));
    EXPECT_EQ(keysOf(division.sRecentXml), (QStringList{kTaskOverdue, kAppOverdue, kTaskNextWeek, kTaskNoStart}));
    EXPECT_EQ(keysOf(division.sCompletedXml), QStringList{kTaskDoneToday});

    EXPECT_EQ(keysOf(EngineRows(QStringLiteral("pm.getoverduetaskitemsbyemp"), {QStringLiteral("empguid=") + kEmp})),
              (QStringList{kTaskOverdue, kAppOverdue}));
    EXPECT_EQ(keysOf(EngineRows(QStringLiteral("case.getcaselist_toclose"), {QStringLiteral("empguid=") + kEmp})),
              (QStringList{kCaseLed, kCaseCreated}));
    EXPECT_EQ(keysOf(EngineRows(QStringLiteral("case.getcaseitembyguid"), {QStringLiteral("guid=") + kCaseClosed})),
              QStringList{kCaseClosed});
    EXPECT_EQ(keysOf(AlertAnswerXml()), (QStringList{kAlertTask, kAlertApp}));
}

TEST_P(DesktopWorld, RecordingLibraryAnswersAsToldAndWritesDownEveryCommand)
{
    QVariant result;
    // The seeded alerts are the monitor's answer from the start.
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.getpmdata"), {QStringLiteral("dataname=alert")}),
                             &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(keysOf(result.toString()), (QStringList{kAlertTask, kAlertApp}));

    Answer(QStringLiteral("pm.deltask"), QStringLiteral("fail"), {}, QStringLiteral("任务已被删除。"));
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.deltask"), {QStringLiteral("guid=") + kTaskToday})));
    EXPECT_TRUE(host->GetLastError().contains(QStringLiteral("任务已被删除。"))) << host->GetLastError().toStdString();

    Answer(QStringLiteral("pm.newtask"), QStringLiteral("cancel"));
    result = QStringLiteral("stale");
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("PM.NewTask")), &result));
    EXPECT_EQ(result.toString(), QString());

    // A value with an apostrophe travels as it was given.
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("con.view"), {QStringLiteral("guid={O'NEIL}")})));
    EXPECT_EQ(SentNames(), (QStringList{QStringLiteral("pm.getpmdata"), QStringLiteral("pm.deltask"),
                                        QStringLiteral("pm.newtask"), QStringLiteral("con.view")}));
    EXPECT_EQ(SentOption(1, QStringLiteral("guid")), kTaskToday);
    EXPECT_EQ(SentOption(3, QStringLiteral("guid")), QStringLiteral("{O'NEIL}"));

    // Without being told, the library leaves "pm.initpm" alone, and nobody else takes it.
    ClearSent();
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.initpm"))));
    EXPECT_EQ(SentCommands(), QStringList());
}

TEST_P(DesktopWorldInitFails, ClaimedInitFailsWithItsError)
{
    EXPECT_FALSE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.initpm"))));
    EXPECT_TRUE(host->GetLastError().contains(QStringLiteral("pm.initpm failed."))) << host->GetLastError().toStdString();
    EXPECT_EQ(SentNames(), QStringList{QStringLiteral("pm.initpm")});
}

INSTANTIATE_TEST_SUITE_P(Backends, DesktopWorld, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, DesktopWorldInitFails, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
