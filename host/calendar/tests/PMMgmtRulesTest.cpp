// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window's rules without widgets: view names, questions, new-item options, row commands
// by type, the in-place write-back row and the panes' layout.
#include "PMMgmtRules.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <gtest/gtest.h>

namespace rules = phost::PMMgmtRules;

// Pins the texts that depend on a number. View types 0 to 3 have a name, and 4, the first one past
// the end, gives an empty string instead of an error.
TEST(PMMgmtRules, ViewNamesAndQuestions)
{
    EXPECT_EQ(rules::ViewName(0), QStringLiteral("天"));
    EXPECT_EQ(rules::ViewName(1), QStringLiteral("工"));
    EXPECT_EQ(rules::ViewName(2), QStringLiteral("周"));
    EXPECT_EQ(rules::ViewName(3), QStringLiteral("月"));
    EXPECT_EQ(rules::ViewName(4), QString());
    EXPECT_EQ(rules::TaskViewName(1), QStringLiteral("组"));
    EXPECT_EQ(rules::TaskViewName(2), QStringLiteral("时"));
    // Both questions are compared character for character, so the quote marks around the subject
    // and the trailing blanks of the next question count as part of the text.
    EXPECT_EQ(rules::DeleteAppQuestion(QStringLiteral("开庭")), QStringLiteral("确定删除预约“开庭“吗？"));
    EXPECT_EQ(rules::DeleteTaskQuestion(), QStringLiteral("确定要删除该项任务吗？          "));
}

TEST(PMMgmtRules, NewItemOptionsFromTheSelectionOrToday)
{
    // Today is handed to the rules as an argument, so the expected dates hold on whatever day the
    // test runs.
    const QDate today(2026, 12, 19);
    using O = rules::Options;
    // Without a selection both ends are today as a bare date, with neither a time nor an all-day
    // flag.
    EXPECT_EQ(rules::NewAppOptions(std::nullopt, today),
              (O{{QStringLiteral("app_from_time"), QStringLiteral("2026-12-19")},
                 {QStringLiteral("app_to_time"), QStringLiteral("2026-12-19")}}));
    const QDate day(2026, 12, 16);
    // A timed selection keeps its clock times, written with seconds: 09:00 goes out as 09:00:00.
    EXPECT_EQ(rules::NewAppOptions(rules::TimeSelection{false, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(10, 30))}, today),
              (O{{QStringLiteral("app_from_time"), QStringLiteral("2026-12-16 09:00:00")},
                 {QStringLiteral("app_to_time"), QStringLiteral("2026-12-16 10:30:00")}}));
    // An all-day selection ends at the midnight after its last day, and that end goes out
    // unchanged: the single day 16 December becomes 2026-12-16 to 2026-12-17. The flag tells it
    // apart from the bare dates used when nothing is selected.
    EXPECT_EQ(rules::NewAppOptions(rules::TimeSelection{true, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))}, today),
              (O{{QStringLiteral("app_from_time"), QStringLiteral("2026-12-16")},
                 {QStringLiteral("app_to_time"), QStringLiteral("2026-12-17")},
                 {QStringLiteral("all_day_flag"), QStringLiteral("1")}}));
    // With no picked days the task starts today, and its end is still sent, as this fixed early
    // date with a time, not left out.
    EXPECT_EQ(rules::NewTaskOptions({}, today),
              (O{{QStringLiteral("task_from_time"), QStringLiteral("2026-12-19")},
                 {QStringLiteral("task_to_time"), QStringLiteral("1899-12-30 00:00:00")}}));
    // Of two picked blocks the first alone counts. Its last day goes out as it is, 16 to 18
    // December, without the extra day of the all-day appointment.
    EXPECT_EQ(rules::NewTaskOptions({{day, day.addDays(2)}, {today, today}}, today),
              (O{{QStringLiteral("task_from_time"), QStringLiteral("2026-12-16")},
                 {QStringLiteral("task_to_time"), QStringLiteral("2026-12-18")}}));
}

TEST(PMMgmtRules, RowCommandsByTypeAndTheInvalidType)
{
    struct Row
    {
        rules::RowAction action;
        qint32 type;
        const char *command;
    };
    // Type 1 is a task and type 2 an appointment, and the same action must reach a different
    // command for each.
    const Row rows[] = {
        {rules::RowAction::Edit, 1, "pm.edittask"}, {rules::RowAction::Edit, 2, "pm.editapp"},
        {rules::RowAction::Delete, 1, "pm.deltask"}, {rules::RowAction::Delete, 2, "pm.delapp"},
        {rules::RowAction::View, 1, "pm.viewtask"}, {rules::RowAction::View, 2, "pm.viewapp"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::RowCommand(row.action, row.type), QString::fromLatin1(row.command));
    // Values on both sides of the valid pair, 0 and 3, and a negative one must throw. ADD_FAILURE
    // catches the case where the call simply returns, which would otherwise pass unnoticed.
    for (const qint32 type : {0, 3, -1}) {
        try {
            rules::RowCommand(rules::RowAction::View, type);
            ADD_FAILURE() << "no error for type " << type;
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.description(), QStringLiteral("无效的任务类型。"));
        }
    }
}

TEST(PMMgmtRules, TheInPlaceRowHoldsOnlyTheChangedFieldUnderTheTypesName)
{
    struct Row
    {
        const char *name;
        qint32 type;
        QString item;
        QStringList names;
        const char *command;
    };
    const QString status = QStringLiteral("<row><col name='status' value='2'/></row>");
    // The output names carry the type's prefix, so status becomes task_status or app_status. The
    // last row gives subject before priority and expects priority first, and its column x, which
    // has no counterpart, must be dropped.
    const Row rows[] = {
        {"task status", 1, status, {QStringLiteral("task_status")}, "pm.updatetaskdata"},
        {"appointment status", 2, status, {QStringLiteral("app_status")}, "pm.updateappdata"},
        {"task subject and priority, in the fixed order", 1,
         QStringLiteral("<row><col name='subject' value='改'/><col name='priority' value='10'/><col name='x' value='1'/></row>"),
         {QStringLiteral("task_priority"), QStringLiteral("task_subject")}, "pm.updatetaskdata"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString command;
        const QString xml = rules::InPlaceDataRow(row.type, row.item, command);
        EXPECT_EQ(command, QString::fromLatin1(row.command));
        // The row is parsed back so that the names and their order are compared without depending
        // on how the XML is written. The assertion ends the test if the text cannot be parsed.
        PcuGeneralItems back;
        ASSERT_TRUE(back.Parse(xml));
        QStringList names;
        for (const PcuGeneralItemPtr &col : back)
            names.append(col->Name());
        EXPECT_EQ(names, row.names);
    }
    QString command;
    try {
        rules::InPlaceDataRow(3, status, command);
        ADD_FAILURE() << "no error";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.description(), QStringLiteral("数据类型错误。"));
    }
}

TEST(PMMgmtRules, PanesLayOutTheirControlsThreePixelsApart)
{
    const QSize button(77, 23);
    const QSize view(40, 23);
    const auto l = rules::LayoutPanes(QSize(346, 467), QSize(371, 467), button, view);
    // The height loses three gaps of 3 (above, between and below) and the button row: 467 - 9 - 23
    // = 435.
    EXPECT_EQ(l.calendar, QRect(3, 3, 340, 467 - 9 - 23));
    // QRect::bottom() is the last pixel inside, so + 4 means one step out and a gap of 3: bottom
    // 437 puts the buttons at 441.
    EXPECT_EQ(l.viewApp.topLeft(), QPoint(3, l.calendar.bottom() + 4));
    EXPECT_EQ(l.delApp.right(), l.calendar.right());
    EXPECT_EQ(l.editApp.right() + 1 + 3, l.delApp.left());
    EXPECT_EQ(l.addApp.right() + 1 + 3, l.editApp.left());
    EXPECT_EQ(l.picker, QRect(3, 3, 365, 180));
    EXPECT_EQ(l.taskList.top(), l.picker.bottom() + 4);
    // This pane stacks three things, so it has four gaps: 467 - 12 - 180 - 23 = 252. The list then
    // ends at 437 like the calendar, which puts both button rows level.
    EXPECT_EQ(l.taskList.height(), 467 - 12 - 180 - 23);
    EXPECT_EQ(l.viewTask.top(), l.viewApp.top());
    EXPECT_EQ(l.delTask.right(), l.taskList.right());
    // Everything stays inside its pane.
    for (const QRect &r : {l.calendar, l.viewApp, l.addApp, l.editApp, l.delApp})
        EXPECT_TRUE(QRect(0, 0, 346, 467).contains(r));
    for (const QRect &r : {l.picker, l.taskList, l.viewTask, l.addTask, l.editTask, l.delTask})
        EXPECT_TRUE(QRect(0, 0, 371, 467).contains(r));
    EXPECT_EQ(l.addTask.size(), button);

    // A narrow pane narrows the three buttons so that they keep clear of the view button.
    const auto narrow = rules::LayoutPanes(QSize(240, 300), QSize(180, 300), button, view, 36);
    // What is left after the margins, the view button and three gaps is shared out: 125 / 3 gives
    // 41, below the wanted 77 and above the minimum of 36.
    EXPECT_EQ(narrow.addTask.width(), (180 - 6 - 40 - 9) / 3);
    EXPECT_GT(narrow.addTask.left(), narrow.viewTask.right());
    EXPECT_GT(narrow.addApp.left(), narrow.viewApp.right());
    // At 100 pixels the share would be 45 / 3 = 15, so the minimum of 36 passed as the last
    // argument decides.
    EXPECT_EQ(rules::LayoutPanes(QSize(240, 300), QSize(100, 300), button, view, 36).addTask.width(), 36);
}
