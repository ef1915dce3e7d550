// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks tab's rules: the column set, the add menu from the built-in appointment types, the data
// type to command table with its right key, and the button states by row.
#include "CaseTabsRulesTestSupport.h"
#include "CaseTaskRules.h"

#include "PucColumn.h"

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace casetasksrulestest {

using Action = CaseTaskRules::Action;

namespace {

// The rules work on text alone, so these keys need no stored case or task behind them.
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString kTask = QStringLiteral("{7A5C0000-0000-0000-0000-000000000001}");

} // namespace

// Eight of the columns are visible: three pictures without a caption and five texts. The detail
// and remark columns, checked by index, are not among them. The indexes count from 0, so moving a
// column in the definition breaks these checks.
TEST(CaseTasksRules, EighteenColumnsThreeOfThemIcons)
{
    const QList<PucColumn> columns = PucColumn::ReadDefinition(CaseTaskRules::ColumnDefinition());
    ASSERT_EQ(columns.size(), 18);
    QStringList shown;
    for (const PucColumn &column : columns) {
        if (column.visible)
            shown << column.field + u':' + column.caption;
    }
    EXPECT_EQ(shown, (QStringList{"status_icon:", "alert_icon:", "priority_icon:", "from_time_str:开始时间",
                                  "to_time_str:截止时间", "subject:任务主题", "place:地\u3000点",
                                  "emp_name:所属员工"}));
    EXPECT_EQ(columns[14].field, QStringLiteral("detail"));
    EXPECT_TRUE(columns[14].selectable);
    EXPECT_EQ(columns[16].caption, QStringLiteral("备\u3000注"));
}

TEST(CaseTasksRules, TheAddMenuOffersBuiltInTypesInTypeOrder)
{
    // The rows come unsorted, and types 1, 2 and 100 tell number order from text order, which
    // would put 100 before 2. A builtin_flag of 2 counts as built in; 0 and an empty flag do not.
    const QString types = DataXml({
        {"_type_=100", "_name_=其他限期日期", "_code_=QT", "builtin_flag=1"},
        {"_type_=2", "_name_=开庭日期", "_code_=KT", "builtin_flag=1"},
        {"_type_=7", "_name_=自定义", "_code_=ZD", "builtin_flag=0"},
        {"_type_=8", "_name_=未标明", "_code_=WB", "builtin_flag="},
        {"_type_=1", "_name_=预约定义", "_code_=", "builtin_flag=2"},
    });
    QStringList menu;
    for (const auto &entry : CaseTaskRules::AddMenu(types))
        menu << entry.key + u'|' + entry.caption + u'|' + entry.extra;
    EXPECT_EQ(menu, (QStringList{"NEWTASK|添加卷宗相关任务|", "NEWAPP|添加卷宗相关预约|", "|-|", "K1|预约定义|",
                                 "K2|开庭日期|KT", "K100|其他限期日期|QT"}));
    // Without any lookup data the two fixed entries and the separator remain.
    EXPECT_EQ(CaseTaskRules::AddMenu(QString()).size(), 3u);
}

TEST(CaseTasksRules, AddEntriesSendNewTaskOrAppointment)
{
    const QString guid = QStringLiteral("case_guid=") + kCase;
    // These options open every add command in this order; those of an appointment type follow
    // after them.
    const QStringList common{guid, "case_input=0", "case_related_flag=1"};
    EXPECT_EQ(CommandText(CaseTaskRules::AddCommand(QStringLiteral("NEWTASK"), {}, kCase)),
              QStringList{"pm.newtask"} + common);
    EXPECT_EQ(CommandText(CaseTaskRules::AddCommand(QStringLiteral("NEWAPP"), {}, kCase)),
              QStringList{"pm.newapp"} + common);
    // The type number is taken from the key, K2 giving app_type=2, and the code from the entry's
    // extra text.
    EXPECT_EQ(CommandText(CaseTaskRules::AddCommand(QStringLiteral("K2"), QStringLiteral("KT"), kCase)),
              (QStringList{"pm.newapp"} + common + QStringList{"app_type=2", "app_type_code=KT"}));
    // Keys are matched with their case, so an unknown one yields no command at all.
    EXPECT_EQ(CommandText(CaseTaskRules::AddCommand(QStringLiteral("newtask"), {}, kCase)), QStringList());
    EXPECT_EQ(CaseTaskRules::kChangeRight, QStringLiteral("case.task.add"));
}

// Ties two rules together: for an editable row, a button is enabled exactly when its action has a
// command. A new data type has to be added to both, or a button would be enabled that sends
// nothing.
TEST(CaseTasksRules, DataTypeToCommandAndButtons)
{
    struct Row
    {
        const char *name;
        QString dataType;
        QString editable;
        QStringList edit, del, view; // command names; empty: none
    };
    // Every row is editable, so a missing command can only come from the data type. Values on both
    // sides of the known range, 0 and 4, and a text that is no number all yield none.
    const Row rows[] = {
        {"task", "1", "1", {"pm.edittask"}, {"pm.deltask"}, {"pm.viewtask"}},
        {"appointment", "2", "1", {"pm.editapp"}, {"pm.delapp"}, {"pm.viewapp"}},
        {"special alert: no library answers it", "3", "1", {}, {}, {}},
        {"data type 0", "0", "1", {}, {}, {}},
        {"data type 4", "4", "1", {}, {}, {}},
        {"not a number", "x", "1", {}, {}, {}},
    };
    const QString guid = QStringLiteral("case_guid=") + kCase;
    const QString key = QStringLiteral("guid=") + kTask;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString xml = RowXml({"_guid_=" + kTask, "data_type=" + row.dataType, "editable=" + row.editable});
        const auto edit = CaseTaskRules::ActionCommand(Action::Edit, kCase, kTask, xml);
        const auto del = CaseTaskRules::ActionCommand(Action::Delete, kCase, kTask, xml);
        const auto view = CaseTaskRules::ActionCommand(Action::View, kCase, kTask, xml);
        // An action without a command must give an empty list, without the options, which is also
        // what CommandText makes of an empty optional.
        const auto expected = [&](const QStringList &cName, const QStringList &cOptions) {
            return cName.isEmpty() ? QStringList() : cName + cOptions;
        };
        EXPECT_EQ(CommandText(edit), expected(row.edit, {guid, QStringLiteral("case_input=0"), key}));
        EXPECT_EQ(CommandText(del), expected(row.del, {guid, key}));
        EXPECT_EQ(CommandText(view), expected(row.view, {guid, key}));
        const auto buttons = CaseTaskRules::ButtonStates(false, true, kTask, xml);
        // Adding needs no focused row, so it stays enabled for every data type.
        EXPECT_TRUE(buttons.add);
        EXPECT_EQ(buttons.edit, !row.edit.isEmpty());
        EXPECT_EQ(buttons.del, !row.del.isEmpty());
        EXPECT_EQ(buttons.view, !row.view.isEmpty());
    }
}

// Add needs the view right and a window that is not read-only. Edit and delete need in addition a
// focused, editable row. View needs only the right and the row, so it survives read-only mode.
TEST(CaseTasksRules, ButtonsFollowEditableModeAndRight)
{
    struct Row
    {
        const char *name;
        bool readOnly;
        bool viewRight;
        QString key;
        QString editable;
        bool add, edit, del, view;
    };
    // The first row passes an empty key together with the XML of an editable row: the key decides
    // whether a row is focused. An editable value that is empty or no number counts like 0.
    const Row rows[] = {
        {"no focus", false, true, {}, "1", true, false, false, false},
        {"editable", false, true, kTask, "1", true, true, true, true},
        {"editable 0", false, true, kTask, "0", true, false, false, true},
        {"editable empty", false, true, kTask, "", true, false, false, true},
        {"editable not numeric", false, true, kTask, "ja", true, false, false, true},
        {"read-only", true, true, kTask, "1", false, false, false, true},
        {"no view right", false, false, kTask, "1", false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buttons = CaseTaskRules::ButtonStates(row.readOnly, row.viewRight, row.key,
                                                         RowXml({"_guid_=" + kTask, "data_type=1", "editable=" + row.editable}));
        EXPECT_EQ(buttons.add, row.add);
        EXPECT_EQ(buttons.edit, row.edit);
        EXPECT_EQ(buttons.del, row.del);
        EXPECT_EQ(buttons.view, row.view);
    }
    // The question ends in twenty spaces, which belong to the expected text; the window test
    // compares the shown message with the same string.
    EXPECT_EQ(CaseTaskRules::DeleteQuestion(), QStringLiteral("你确定要删除该任务吗？") + QString(20, u' '));
}

} // namespace casetasksrulestest
