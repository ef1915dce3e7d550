// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule that divides the employee's top tasks among today, recent and completed, for the
// desktop's lists and the side bar's counters alike.
#include "HostTaskDivision.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

using phost::TaskGroup;

namespace {

// Fixed, so that no result depends on the clock. The table's start times sit around it: 2024-05-09
// 23:59 is the last minute before this day and 2024-05-11 00:00 the first one after it.
const QDate kToday(2024, 5, 10);

// Turns the group into a word, so that a mismatch prints "today" against "recent" and not two
// numbers. There is no default label, which lets a compiler that checks enum switches point at a
// group added later.
const char *groupName(TaskGroup group)
{
    switch (group) {
    case TaskGroup::Today:
        return "today";
    case TaskGroup::Recent:
        return "recent";
    case TaskGroup::Completed:
        return "completed";
    case TaskGroup::None:
        break;
    }
    return "none";
}

// The name is used twice: as the trace label and, in the divided answer, as the row's subject. Two
// cases with one name could not be told apart when the subjects are compared.
struct Case
{
    const char *name;
    const char *status;
    const char *from;
    TaskGroup group;
};

// A case that falls today has to stay first, because the second test expects the first row of
// today's group to be {T1} with the start 2024-05-10 09:00.
const Case kCases[] = {
    {"open, starting today", "0", "2024-05-10 09:00", TaskGroup::Today},
    {"in process, starting today at midnight", "1", "2024-05-10 00:00:00", TaskGroup::Today},
    {"in process, a date without time", "1", "2024-05-10", TaskGroup::Today},
    {"status with blanks", " 1 ", "2024-05-10 23:59", TaskGroup::Today},
    {"open, started yesterday", "1", "2024-05-09 23:59", TaskGroup::Recent},
    {"open, starting tomorrow", "0", "2024-05-11 00:00", TaskGroup::Recent},
    {"open without a start date", "0", "", TaskGroup::Recent},
    {"open, start unreadable", "1", "下周一", TaskGroup::Recent},
    {"open, a time alone", "0", "09:00", TaskGroup::Recent},
    {"done today", "2", "2024-05-10 09:00", TaskGroup::Completed},
    {"done long ago", "2", "2020-01-01 09:00", TaskGroup::Completed},
    {"done without a start date", "2", "", TaskGroup::Completed},
    {"cancelled today", "-100", "2024-05-10 09:00", TaskGroup::None},
    {"cancelled without a start date", "-100", "", TaskGroup::None},
    {"status x", "x", "2024-05-10 09:00", TaskGroup::None},
    {"status empty", "", "2024-05-10 09:00", TaskGroup::None},
    {"status of no known number", "3", "2024-05-10 09:00", TaskGroup::None},
};

// A top-task answer as the engine writes it: a header row (index 0), then one row per case.
QString answerOf(const QList<const Case *> &cases)
{
    PcuDataset set;
    set.AddData(QStringLiteral("D"));
    // The header's columns hold their own names as values. Were it taken for a task, it would turn
    // up as an extra row in a group.
    set.AddDataRow(QStringLiteral("D"), QStringLiteral("<row index='0'><col name='_guid_' value='_guid_'/>"
                                                      "<col name='status' value='status'/></row>"));
    qint32 n = 0;
    for (const Case *c : cases) {
        PcuGeneralItems row;
        // Numbered from 1 in table order, so the GUID shows which case a divided row came from.
        row.Add(QStringLiteral("_guid_"), QStringLiteral("{T%1}").arg(++n));
        row.Add(QStringLiteral("status"), QString::fromUtf8(c->status));
        row.Add(QStringLiteral("from_time_str"), QString::fromUtf8(c->from));
        row.Add(QStringLiteral("subject"), QString::fromUtf8(c->name));
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        set.AddDataRow(QStringLiteral("D"), xml);
    }
    QString data;
    set.GetData(QStringLiteral("D"), data);
    return data;
}

// The subjects of a group's rows, in order.
QStringList subjectsOf(const QString &sGroupXml)
{
    PcuDataset set;
    EXPECT_TRUE(set.Parse(sGroupXml)) << set.GetLastError().toStdString();
    QStringList subjects;
    QString id;
    // A group without a data block yields a text that no expected list contains. An empty group
    // therefore still has to be a well-formed answer, not an empty string.
    if (!set.GetDataID(1, id))
        return {QStringLiteral("<no data block>")};
    EXPECT_EQ(id, QStringLiteral("D"));
    // Index 0 is the header, so the rows run from 1 up to and including the count.
    for (qint32 i = 1; i <= set.GetDataRowCount(id); ++i)
        subjects.append(set.GetDataRowColItems(id, i)->GetItemValueByName(QStringLiteral("subject")));
    return subjects;
}

} // namespace

TEST(HostTaskDivision, EachRowBelongsToOneGroupByItsStatusAndStartDay)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(groupName(phost::TaskGroupOf(QString::fromUtf8(c.status), QString::fromUtf8(c.from), kToday)),
                     groupName(c.group));
    }
}

TEST(HostTaskDivision, DividedAnswerKeepsTheRowsInOrderAndLeavesOutTheRest)
{
    QList<const Case *> cases;
    // One list per group, indexed by the enum's value, so the four groups must keep the values 0
    // to 3.
    QStringList expected[4];
    for (const Case &c : kCases) {
        cases.append(&c);
        // With this table the lists get 4 rows for today, 5 for recent, 3 for completed and 5 for
        // none. The last list is filled but not compared, as the division has no place for it.
        expected[qint32(c.group)].append(QString::fromUtf8(c.name));
    }
    phost::TaskDivision division;
    // Preset, so that the check below proves that a success empties the error text.
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(phost::DivideTopTasks(answerOf(cases), kToday, division, &error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(subjectsOf(division.sTodayXml), expected[qint32(TaskGroup::Today)]);
    EXPECT_EQ(subjectsOf(division.sRecentXml), expected[qint32(TaskGroup::Recent)]);
    EXPECT_EQ(subjectsOf(division.sCompletedXml), expected[qint32(TaskGroup::Completed)]);
    EXPECT_EQ(division.nToday, expected[qint32(TaskGroup::Today)].size());
    EXPECT_EQ(division.nRecent, expected[qint32(TaskGroup::Recent)].size());
    EXPECT_EQ(division.nCompleted, expected[qint32(TaskGroup::Completed)].size());
    // Every column travels with its row.
    PcuDataset today;
    ASSERT_TRUE(today.Parse(division.sTodayXml));
    const auto first = today.GetDataRowColItems(QStringLiteral("D"), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetItemValueByName(QStringLiteral("_guid_")), QStringLiteral("{T1}"));
    EXPECT_EQ(first->GetItemValueByName(QStringLiteral("from_time_str")), QStringLiteral("2024-05-10 09:00"));
}

TEST(HostTaskDivision, AnswerWithoutRowsGivesThreeEmptyGroupsAndAnUnreadableOneFails)
{
    struct Row
    {
        const char *name;
        QString answer;
        bool ok;
    };
    const Row rows[] = {
        {"empty text", QString(), true},
        {"header row only", answerOf({}), true},
        {"not XML", QStringLiteral("<data><row>"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        phost::TaskDivision division;
        // Preset, so that the zero sum at the end shows that old counts are reset, on a failure as
        // well.
        division.nToday = 7;
        QString error;
        EXPECT_EQ(phost::DivideTopTasks(row.answer, kToday, division, &error), row.ok);
        // The error text is filled exactly when the call fails.
        EXPECT_EQ(error.isEmpty(), row.ok) << error.toStdString();
        // A failure leaves three empty groups, never a half-divided answer.
        for (const QString *group : {&division.sTodayXml, &division.sRecentXml, &division.sCompletedXml})
            EXPECT_EQ(subjectsOf(*group), QStringList());
        EXPECT_EQ(division.nToday + division.nRecent + division.nCompleted, 0);
    }
}
