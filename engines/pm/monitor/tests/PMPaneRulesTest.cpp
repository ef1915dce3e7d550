// SPDX-License-Identifier: GPL-3.0-or-later
// The panes' shared rules: the merge that keeps each row's flags by its GUID, the pop-up step over
// two log-ons, the requests of both panes, the task list's commands and the alert window's browsing.
#include "PMPaneRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

using namespace PMPaneRules;

// The brace form carries a hex letter, E, so kEmp.toLower() is a different string. The T3 row of
// the log-on test needs that: with digits alone it would prove nothing about letter case.
const QString kEmp = QStringLiteral("{E0000000-0000-0000-0000-00000000000E}");
const QString kOther = QStringLiteral("{F0000000-0000-0000-0000-00000000000F}");

// Puts the GUID column first and sExtra after it as ready markup, which is why callers build
// sExtra with Col. The two-argument arg() fills both places in one pass, so a percent sign with a
// digit inside a value is not taken for a place to fill.
QString Row(const QString &sGuid, const QString &sExtra = {})
{
    return QStringLiteral("<row><col name='_guid_' value='%1'/>%2</row>").arg(sGuid, sExtra);
}

// The value goes into single quotes without escaping, so it must hold no apostrophe, ampersand or
// less-than sign, or the row would no longer be well-formed XML.
QString Col(const QString &sName, const QString &sValue)
{
    return QStringLiteral("<col name='%1' value='%2'/>").arg(sName, sValue);
}

QString Data(const QStringList &cRows)
{
    return QStringLiteral("<data guid='x'>") + cRows.join(QString()) + QStringLiteral("</data>");
}

// Every row's GUID with its two flags, "guid:read/popup", in row order.
QString Flags(const QString &sDataXml)
{
    PcuDataset set;
    set.AddData(QStringLiteral("D"), sDataXml);
    QStringList out;
    // Data set rows are numbered from 1, so the loop runs up to and including the count; starting
    // at 0 would ask for a row that does not exist and miss the last one.
    for (qint32 i = 1; i <= set.GetDataRowCount(QStringLiteral("D")); ++i) {
        const PcuGeneralItemsPtr row = set.GetDataRowColItems(QStringLiteral("D"), i);
        out << row->GetItemValueByName(QStringLiteral("_guid_")) + u':'
                + row->GetItemValueByName(QStringLiteral("read_flag")) + u'/'
                + row->GetItemValueByName(QStringLiteral("popup_flag"));
    }
    return out.join(u' ');
}

QString Item(const QString &sXml, const QString &sName)
{
    PcuGeneralItems items;
    items.Parse(sXml);
    // The fallback text tells an item that is absent from one that is present but empty. The
    // pop-up tests below rely on the difference: an unknown alert type must give an empty title,
    // while a left-out action must give the fallback.
    return items.GetItemValueByName(sName, QStringLiteral("<none>"));
}

} // namespace

TEST(PMPaneRules, MergeKeepsFlagsByGuidAndReplacesTheList)
{
    // The flags field is compared only when ok is true; for a refused delivery the output text
    // itself is checked instead.
    struct Case {
        const char *name;
        QString held;
        QString delivery;
        bool ok;
        QString flags;
    };
    // A is read and has popped up, B has only popped up. Different flag pairs show that each flag
    // is carried over by itself, and a delivery without B shows that held rows are not kept on
    // their own account.
    const QString held = Data({Row(QStringLiteral("A"), Col(QStringLiteral("read_flag"), QStringLiteral("1"))
                                                            + Col(QStringLiteral("popup_flag"), QStringLiteral("1"))),
                               Row(QStringLiteral("B"), Col(QStringLiteral("popup_flag"), QStringLiteral("1")))});
    const Case cases[] = {
        {"kept with its flags, new, vanished", held,
         Data({Row(QStringLiteral("A")), Row(QStringLiteral("C"))}), true, QStringLiteral("A:1/1 C:0/0")},
        {"flags the delivery brings are replaced", held,
         Data({Row(QStringLiteral("C"), Col(QStringLiteral("popup_flag"), QStringLiteral("1")))}), true,
         QStringLiteral("C:0/0")},
        {"a GUID's letter case is part of the key", held, Data({Row(QStringLiteral("a"))}), true,
         QStringLiteral("a:0/0")},
        {"nothing held yet", QString(), Data({Row(QStringLiteral("A"))}), true, QStringLiteral("A:0/0")},
        {"held list that does not load counts as empty", QStringLiteral("<data"), Data({Row(QStringLiteral("B"))}),
         true, QStringLiteral("B:0/0")},
        {"empty delivery empties", held, QString(), true, QString()},
        {"delivery without rows empties", held, QStringLiteral("<data/>"), true, QString()},
        {"delivery that is no XML", held, QStringLiteral("not xml"), false, QString()},
        {"XML without a data element", held, QStringLiteral("<error/>"), false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A marker rather than an empty string, since an empty result is a valid outcome of a
        // merge and could not be told from an output left alone.
        QString merged = QStringLiteral("untouched");
        QString err;
        EXPECT_EQ(MergeFlags(c.held, c.delivery, merged, err), c.ok);
        if (c.ok) {
            EXPECT_EQ(Flags(merged), c.flags);
            EXPECT_TRUE(err.isEmpty());
        } else {
            EXPECT_EQ(merged, QStringLiteral("untouched"));
            EXPECT_FALSE(err.isEmpty());
        }
    }
}

TEST(PMPaneRules, TaskRowsPopUpOnceOverLogOnsAndOnlyForOthers)
{
    // Own rows are told by the creator's GUID without regard to letter case, so T2 and T3 both
    // count as the employee's. T4 names no creator and counts as another's, so it pops up.
    const auto pops = [](const PcuGeneralItems &row) { return CreatedByOther(row, kEmp); };
    const auto build = [](const PcuGeneralItems &row) { return TaskPopup(row, QString()); };
    const QString creator = QStringLiteral("create_emp_guid");
    const QString delivery = Data({Row(QStringLiteral("T1"), Col(creator, kOther)),
                                   Row(QStringLiteral("T2"), Col(creator, kEmp)),
                                   Row(QStringLiteral("T3"), Col(creator, kEmp.toLower())),
                                   Row(QStringLiteral("T4"))});
    // First log-on: nothing kept.
    QString held;
    QString err;
    ASSERT_TRUE(MergeFlags(QString(), delivery, held, err));
    QList<Popup> popups;
    // The step sets the pop-up flag in the held text itself, so the same string is both input and
    // result. Of the four rows T1 and T4 pass the test and go from 0/0 to 0/1; T2 and T3 stay at
    // 0/0.
    ASSERT_TRUE(MarkPopups(held, pops, build, popups, err));
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(Item(popups.at(0).request, QStringLiteral("guid")), QStringLiteral("T1"));
    EXPECT_EQ(Item(popups.at(1).request, QStringLiteral("guid")), QStringLiteral("T4"));
    EXPECT_EQ(Flags(held), QStringLiteral("T1:0/1 T2:0/0 T3:0/0 T4:0/1"));

    // The kept list after a log-off and log-on: the same delivery raises nothing.
    const QString kept = held;
    // The merge takes the flags from the kept list, so T1 and T4 come out as 0/1 again and the
    // step passes over them. The list of pop-ups still holds two entries from the first call, so
    // finding it empty also shows that each call starts it afresh.
    ASSERT_TRUE(MergeFlags(kept, delivery, held, err));
    ASSERT_TRUE(MarkPopups(held, pops, build, popups, err));
    EXPECT_TRUE(popups.isEmpty());

    // A row that left the deliveries and comes back pops up again.
    ASSERT_TRUE(MergeFlags(held, Data({Row(QStringLiteral("T2"), Col(creator, kEmp))}), held, err));
    // The merge before this one held only T2, so the flags of T1 and T4 went with their rows. Here
    // both arrive as new rows at 0/0 and are due once more.
    ASSERT_TRUE(MergeFlags(held, delivery, held, err));
    ASSERT_TRUE(MarkPopups(held, pops, build, popups, err));
    ASSERT_EQ(popups.size(), 2);

    QString broken = QStringLiteral("<data");
    EXPECT_FALSE(MarkPopups(broken, pops, build, popups, err));
    EXPECT_EQ(broken, QStringLiteral("<data"));
}

TEST(PMPaneRules, TaskPopupTypeTitleAndWording)
{
    struct Case {
        const char *name;
        QString dataType;
        QString creatorName;
        qint32 type;
        QString desc;
    };
    // Only data type 1 gives the task kind; 2, a missing value and text that is no number all fall
    // to the appointment kind. The wording depends on the creator's name alone: with an empty name
    // the part naming the sender is left out.
    const Case cases[] = {
        {"task", QStringLiteral("1"), QStringLiteral("王五"), kPopupFromTask, QStringLiteral("您收到一个来自 王五 的新任务：立案")},
        {"appointment", QStringLiteral("2"), QString(), kPopupFromApp, QStringLiteral("您收到一个新任务：立案")},
        {"missing type", QString(), QString(), kPopupFromApp, QStringLiteral("您收到一个新任务：立案")},
        {"not a number", QStringLiteral("x"), QString(), kPopupFromApp, QStringLiteral("您收到一个新任务：立案")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), QStringLiteral("T1"));
        row.Add(QStringLiteral("subject"), QStringLiteral("立案"));
        // The item is left out rather than added empty, so this case covers a row that lacks the
        // column.
        if (!c.dataType.isEmpty())
            row.Add(QStringLiteral("data_type"), c.dataType);
        const Popup popup = TaskPopup(row, c.creatorName);
        EXPECT_EQ(popup.type, c.type);
        EXPECT_EQ(Item(popup.request, QStringLiteral("type")), QString::number(c.type));
        EXPECT_EQ(Item(popup.request, QStringLiteral("title")), QStringLiteral("新任务"));
        EXPECT_EQ(Item(popup.request, QStringLiteral("desc")), c.desc);
        EXPECT_EQ(Item(popup.request, QStringLiteral("desc_cmd")), QStringLiteral("%BACK%"));
        // The fallback shows that the request carries no action item at all.
        EXPECT_EQ(Item(popup.request, QStringLiteral("action")), QStringLiteral("<none>"));
    }
}

TEST(PMPaneRules, AlertPopupTitlesByType)
{
    const struct {
        QString type;
        QString title;
    } cases[] = {
        {QStringLiteral("1"), QStringLiteral("提醒")},          {QStringLiteral("2"), QStringLiteral("任务起讫时间提醒")},
        {QStringLiteral("3"), QStringLiteral("预约提醒")},      {QStringLiteral("4"), QStringLiteral("所内公告提醒")},
        {QStringLiteral("5"), QStringLiteral("关键日期")},      {QStringLiteral("6"), QStringLiteral("生日提醒")},
        {QStringLiteral("7"), QStringLiteral("长期未联络提醒")}, {QStringLiteral("8"), QStringLiteral("节日提醒")},
        {QStringLiteral("9"), QStringLiteral("处理结果")},      {QStringLiteral("0"), QString()},
        {QString(), QString()},                                 {QStringLiteral("x"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), QStringLiteral("A1"));
        row.Add(QStringLiteral("event_desc"), QStringLiteral("开庭"));
        // An empty type here stands for a row without the column; like 0 and x it must give an
        // empty title.
        if (!c.type.isEmpty())
            row.Add(QStringLiteral("alert_type"), c.type);
        const Popup popup = AlertPopup(row);
        EXPECT_EQ(popup.type, kPopupFromAlert);
        // This 6 is the pop-up kind written into the request, the same for every alert, and has
        // nothing to do with alert type 6 in the table.
        EXPECT_EQ(Item(popup.request, QStringLiteral("type")), QStringLiteral("6"));
        EXPECT_EQ(Item(popup.request, QStringLiteral("guid")), QStringLiteral("A1"));
        EXPECT_EQ(Item(popup.request, QStringLiteral("title")), c.title);
        EXPECT_EQ(Item(popup.request, QStringLiteral("desc")), QStringLiteral("开庭"));
        // Alert type 9 alone goes without the description's command; the item is missing from its
        // request, not empty.
        EXPECT_EQ(Item(popup.request, QStringLiteral("desc_cmd")),
                  c.type == QStringLiteral("9") ? QStringLiteral("<none>") : QStringLiteral("%BACK%"));
    }
}

TEST(PMPaneRules, ItemCommandsAndInPlaceChanges)
{
    QString err;
    EXPECT_EQ(ItemCommand(ItemAction::Edit, kTypeTask, err), QStringLiteral("pm.edittask"));
    EXPECT_EQ(ItemCommand(ItemAction::View, kTypeApp, err), QStringLiteral("pm.viewapp"));
    EXPECT_EQ(ItemCommand(ItemAction::Delete, kTypeApp, err), QStringLiteral("pm.delapp"));
    // Checked before the loop, because the refused types write their message into the same string.
    EXPECT_TRUE(err.isEmpty());
    for (const qint32 type : {0, 3, -1}) {
        EXPECT_TRUE(ItemCommand(ItemAction::Edit, type, err).isEmpty());
        EXPECT_EQ(err, QStringLiteral("无效的任务类型。"));
    }

    QString cmd;
    QString data;
    // The column subject comes out as task_subject, and the count of 1 shows that the row's GUID
    // is not passed on among the changed values.
    ASSERT_TRUE(InPlaceChange(kTypeTask, Row(QStringLiteral("T1"), Col(QStringLiteral("subject"), QStringLiteral("新"))),
                              cmd, data, err));
    EXPECT_EQ(cmd, QStringLiteral("pm.updatetaskdata"));
    PcuGeneralItems items;
    items.Parse(data);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("task_subject")), QStringLiteral("新"));

    ASSERT_TRUE(InPlaceChange(kTypeApp, Row(QStringLiteral("P1"), Col(QStringLiteral("status"), QStringLiteral("2"))),
                              cmd, data, err));
    EXPECT_EQ(cmd, QStringLiteral("pm.updateappdata"));
    items.Parse(data);
    // The same items object was filled by the task's data before, so a count of 1 also needs Parse
    // to drop what it held.
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("app_status")), QStringLiteral("2"));

    EXPECT_FALSE(InPlaceChange(3, Row(QStringLiteral("X")), cmd, data, err));
    EXPECT_EQ(err, QStringLiteral("数据类型错误。"));
}

// An index of -1 means the alert is not in the list, and browsing either way then starts at 0.
// Otherwise the result is one step on or back with no clamping: back from 0 gives -1, and on from
// 4 gives 5 even if the list ends there. The function is not told the list's size, so the caller
// has to check the range before using the result.
TEST(PMPaneRules, BrowseIndexAtTheEndsAndForAnUnlistedAlert)
{
    EXPECT_EQ(BrowseIndex(-1, true), 0);
    EXPECT_EQ(BrowseIndex(-1, false), 0);
    EXPECT_EQ(BrowseIndex(0, false), -1);
    EXPECT_EQ(BrowseIndex(0, true), 1);
    EXPECT_EQ(BrowseIndex(4, true), 5);
    EXPECT_EQ(BrowseIndex(4, false), 3);
}
