// SPDX-License-Identifier: GPL-3.0-or-later
// A record's items and their styles through every way of setting them, against a plain list of texts.
#include "PucRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace pucrecordtest {

namespace {

// One change made to the record and to the plain list the same way.
struct Step
{
    const char *what;
    std::function<void(PucRecord &, QList<QString> &)> apply;
};

// The step leaves the plain list alone for a negative index but still calls the record, so the
// comparison afterwards expects the record to have ignored it. The lambda keeps only the pointer
// to the text, so the text must outlive the step, as string literals do.
Step setValue(qint32 nItem, const char *value)
{
    return {"SetValue", [nItem, value](PucRecord &record, QList<QString> &plain) {
                record.SetValue(nItem, QString::fromUtf8(value));
                if (nItem < 0)
                    return;
                // An index past the end grows the list with empty strings up to it: item 5 set on
                // 2 items gives 6, with 1 to 4 empty unless set before.
                if (nItem >= plain.size())
                    plain.resize(nItem + 1);
                plain[nItem] = QString::fromUtf8(value);
            }};
}

// The texts are captured by value because the step runs only later, in the test body. The plain
// list is rebuilt first and then handed over, so its new size is also the count expected of the
// record, whether larger or smaller than before.
Step setValues(std::vector<const char *> values)
{
    return {"SetValues", [values](PucRecord &record, QList<QString> &plain) {
                plain.clear();
                for (const char *value : values)
                    plain.append(QString::fromUtf8(value));
                record.SetValues(plain);
            }};
}

Step removeAll()
{
    return {"RemoveAllItems", [](PucRecord &record, QList<QString> &plain) {
                record.RemoveAllItems();
                plain.clear();
            }};
}

// itemCount is the starting size of both the record and the plain list; the steps then run in
// order on that one pair, each building on the state the last one left.
struct RecordCase
{
    const char *name;
    qint32 itemCount;
    std::vector<Step> steps;
};

class RecordItems : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordItems, HoldTheTextsTheyWereGiven)
{
    const RecordCase &c = GetParam();
    PucRecord record(c.itemCount);
    QList<QString> plain(c.itemCount);
    for (const Step &step : c.steps) {
        step.apply(record, plain);
        // A wrong count ends the case here, since comparing item by item would then mean little.
        ASSERT_EQ(record.ItemCount(), plain.size()) << c.name << " after " << step.what;
        // Every item is compared after every step, not just the one set, so a longer or shorter
        // text that disturbs its neighbours is noticed at the step that did it.
        for (qint32 k = 0; k < plain.size(); ++k) {
            EXPECT_EQ(record.Value(k), plain.at(k)) << c.name << " item " << k << " after " << step.what;
            EXPECT_EQ(record.ValueView(k), plain.at(k)) << c.name << " item " << k << " after " << step.what;
        }
        // The indexes just outside both ends must read empty; for a record without items these are
        // -1 and 0.
        EXPECT_TRUE(record.Value(-1).isEmpty());
        EXPECT_TRUE(record.Value(qint32(plain.size())).isEmpty());
        EXPECT_TRUE(record.ValueView(-1).isEmpty());
        EXPECT_TRUE(record.ValueView(qint32(plain.size())).isEmpty());
    }
}

// The case names hold spaces, which gtest does not accept in a test name, so tests are named by
// position (case0, case1) and the readable name appears in the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordItems,
    ::testing::Values(
        RecordCase{"empty record", 0, {setValue(-1, "x")}},
        RecordCase{"values set in order", 3, {setValue(0, "甲"), setValue(1, "乙乙"), setValue(2, "{A-B}")}},
        RecordCase{"values set backwards", 3, {setValue(2, "三"), setValue(1, "二"), setValue(0, "一")}},
        RecordCase{"a middle value longer, shorter and empty",
                   4,
                   {setValues({"a", "bb", "ccc", "dddd"}), setValue(1, "一二三四五"), setValue(1, "z"),
                    setValue(1, ""), setValue(3, "")}},
        RecordCase{"a value past the end adds empty items", 2, {setValue(0, "a"), setValue(5, "f"), setValue(3, "d")}},
        RecordCase{"one item", 1, {setValue(0, "only"), setValue(0, ""), setValue(0, "again")}},
        RecordCase{"all values at once, then fewer, then none",
                   29,
                   {setValues({"", "x", "", "", "一", "", "{00000000-0000-0000-0000-00000000000A}"}),
                    setValue(6, "y"), setValues({"p", "q"}), setValues({})}},
        RecordCase{"all empty", 3, {setValues({"", "", ""}), setValue(1, "m")}},
        RecordCase{"cleared and filled again", 3, {setValues({"a", "b", "c"}), removeAll(), setValue(1, "again")}}),
    [](const ::testing::TestParamInfo<RecordCase> &info) { return "case" + std::to_string(info.index); });

TEST(RecordStyles, AStyledItemLeavesTheOthersPlainAndAClearTakesEveryStyle)
{
    PucRecord record(29);
    // Item 8 takes several styles and items 2, 4 and 5 one kind each, so a style that lands on the
    // wrong item or displaces another kind shows in the loop below.
    record.SetIcon(8, 3);
    record.SetSortValue(8, 3);
    record.SetTextColor(2, QColor(Qt::red));
    record.SetBackColor(8, QColor(Qt::blue));
    record.SetGroupCaption(4, QStringLiteral("组"), 2);
    record.SetCheckbox(5, true);
    // The text is set after the group caption on the same item; the loop then expects priority 2
    // still there.
    record.SetValue(4, QStringLiteral("值"));
    for (qint32 k = 0; k < 29; ++k) {
        EXPECT_EQ(record.Icon(k), k == 8 ? 3 : -1) << k;
        EXPECT_EQ(record.SortValue(k).has_value(), k == 8) << k;
        EXPECT_EQ(record.TextColor(k).isValid(), k == 2) << k;
        EXPECT_EQ(record.BackColor(k).isValid(), k == 8) << k;
        EXPECT_EQ(record.HasCheckbox(k), k == 5) << k;
        EXPECT_EQ(record.GroupPriority(k), k == 4 ? 2 : 0) << k;
    }
    EXPECT_EQ(record.SortValue(8), 3.0);
    EXPECT_EQ(record.TextColor(2), QColor(Qt::red));
    EXPECT_EQ(record.BackColor(8), QColor(Qt::blue));
    EXPECT_TRUE(record.Checked(5));
    EXPECT_EQ(record.GroupCaption(4), QStringLiteral("组"));
    // Without a caption of its own an item groups by its text.
    EXPECT_EQ(record.GroupCaption(3), QString());
    // Changing one style of an item must leave its others: the icon goes from 3 to 4 while the
    // sort value stays 3.
    record.SetIcon(8, 4);
    EXPECT_EQ(record.Icon(8), 4);
    EXPECT_EQ(record.SortValue(8), 3.0);

    // The old indexes now lie past the end and must answer as unstyled items do: icon -1, no sort
    // value, no valid colour, no checkbox.
    record.RemoveAllItems();
    EXPECT_EQ(record.ItemCount(), 0);
    EXPECT_EQ(record.Icon(8), -1);
    EXPECT_FALSE(record.SortValue(8).has_value());
    EXPECT_FALSE(record.TextColor(2).isValid());
    EXPECT_FALSE(record.HasCheckbox(5));
}

} // namespace

} // namespace pucrecordtest
