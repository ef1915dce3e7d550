// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the department and employee window and of the role window: node texts and ids, the
// tree menu and the buttons by node and row, the rename's refusal, the commands, the questions, the
// two column definitions as the list reads them, and what each data-change event does.
#include "DeptEmpMgmtRules.h"
#include "RoleMgmtRules.h"

#include "PelkInterfaceEnums.h"

#include "PucColumn.h"

#include <gtest/gtest.h>

namespace dept = phost::DeptEmpMgmtRules;
namespace role = phost::RoleMgmtRules;

namespace {

// The two ids differ only in their last digits, so a command that carries the wrong one of them
// fails its comparison.
const QString kDept = QStringLiteral("{DE990000-0000-0000-0000-0000000000D1}");
const QString kEmp = QStringLiteral("{DE990000-0000-0000-0000-0000000000E1}");

// The rows of the tests fill this by position, so the order of the members, above all of the five
// flags, must not change without them.
struct ExpectedColumn
{
    const char *field;
    const char *caption;
    Qt::Alignment align;
    qint32 width;
    bool visible, selectable, removable, resizable, sortable;
};

// Parses the definition with PucColumn::ReadDefinition and compares the columns by position, so a
// changed order fails as well as a changed value.
void ExpectColumns(const QString &sDefinition, std::initializer_list<ExpectedColumn> cExpected)
{
    const QList<PucColumn> columns = PucColumn::ReadDefinition(sDefinition);
    // ASSERT_EQ leaves this function on a different count, so the loop below cannot index past the
    // columns read. It does not end the calling test.
    ASSERT_EQ(columns.size(), qsizetype(cExpected.size()));
    qsizetype i = 0;
    for (const ExpectedColumn &e : cExpected) {
        const PucColumn &c = columns[i++];
        // Adds the field name to each failure message of this round, which would otherwise not
        // tell the column.
        SCOPED_TRACE(e.field);
        EXPECT_EQ(c.field, QString::fromLatin1(e.field));
        // Captions hold Chinese text and are read as UTF-8; the field names are plain ASCII, for
        // which Latin-1 is enough.
        EXPECT_EQ(c.caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(c.cellAlignment, e.align);
        // Centred headers and, below, cells that cannot be edited hold for each column of both
        // definitions, so the table has no members for them.
        EXPECT_EQ(c.headerAlignment, Qt::AlignHCenter);
        EXPECT_EQ(c.width, e.width);
        EXPECT_EQ(c.visible, e.visible);
        EXPECT_EQ(c.selectable, e.selectable);
        EXPECT_EQ(c.removable, e.removable);
        EXPECT_EQ(c.resizable, e.resizable);
        EXPECT_EQ(c.sortable, e.sortable);
        EXPECT_FALSE(c.editable);
    }
}

} // namespace

TEST(DeptEmpMgmtRules, NodesTextsAndTheIdsTheirListsRead)
{
    EXPECT_EQ(dept::DeptNodeText(QStringLiteral("001"), QStringLiteral("律师部")), QStringLiteral("[001] 律师部"));
    // A department without a number keeps its empty brackets.
    EXPECT_EQ(dept::DeptNodeText(QString(), QStringLiteral("行政部")), QStringLiteral("[] 行政部"));
    struct Row
    {
        const char *name;
        QString node;
        bool dept;
        QString listID;
    };
    // The root lists everybody under "ALL" and a department lists its own id. The node without
    // department and no node at all both give an empty id, and neither counts as a department.
    const Row rows[] = {
        {"the root", dept::kRootID, false, QStringLiteral("ALL")},
        {"the node without department", dept::kNoDeptID, false, QString()},
        {"a department", kDept, true, kDept},
        {"no node", QString(), false, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dept::IsDeptNode(row.node), row.dept);
        EXPECT_EQ(dept::ListDeptID(row.node), row.listID);
    }
}

// New is offered on any node, also on the root; edit, delete, view and rename need a department.
// Without a node, new is off as well, while the first three flags stay on.
TEST(DeptEmpMgmtRules, NodeClickEnablesTheDepartmentCommandsOnDepartmentsOnly)
{
    struct Row
    {
        const char *name;
        // The optional keeps "no node" apart from every id, including an empty one.
        std::optional<QString> node;
        dept::NodeMenuState expected; // group, load, refresh button, new, edit, delete, view, rename
    };
    const Row rows[] = {
        {"the root", dept::kRootID, {true, true, true, true, false, false, false, false}},
        {"the node without department", dept::kNoDeptID, {true, true, true, true, false, false, false, false}},
        {"a department", kDept, {true, true, true, true, true, true, true, true}},
        {"no node", std::nullopt, {true, true, true, false, false, false, false, false}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(dept::NodeClickState(row.node), row.expected) << row.name;
}

// The two inputs act separately: new depends on the shown list alone, edit, delete and view on the
// focused row alone.
TEST(DeptEmpMgmtRules, EmployeeButtonsFollowTheShownListAndTheFocusedRow)
{
    struct Row
    {
        const char *name;
        QString shown;
        QString focused;
        dept::ListButtonState expected; // new, edit, delete, view
    };
    // In the third row the list of employees without department has an empty id, so new is off
    // while the focused row can still be edited. The fourth has neither id, so all four are off.
    const Row rows[] = {
        {"every employee, none focused", QStringLiteral("ALL"), {}, {true, false, false, false}},
        {"a department, a row focused", kDept, kEmp, {true, true, true, true}},
        {"the employees without department", {}, kEmp, {false, true, true, true}},
        {"nothing read yet", {}, {}, {false, false, false, false}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(dept::ListSelectionState(row.shown, row.focused), row.expected) << row.name;
}

TEST(DeptEmpMgmtRules, CommandsQuestionsAndTheRenameRefusal)
{
    using dept::Command;
    // Builds the argument pair that most of the commands below carry: the name "guid" with the id
    // as its value.
    const auto guid = [](const QString &v) { return std::pair{QStringLiteral("guid"), v}; };
    // A new department takes no argument, although the node's id is passed in. The parentheses
    // around each Command keep the commas in its braces from splitting the macro's arguments.
    EXPECT_EQ(dept::DeptCommand(dept::DeptAction::New, kDept), (Command{QStringLiteral("mgmt.newdept"), std::nullopt}));
    EXPECT_EQ(dept::DeptCommand(dept::DeptAction::Edit, kDept), (Command{QStringLiteral("mgmt.editdept"), guid(kDept)}));
    EXPECT_EQ(dept::DeptCommand(dept::DeptAction::Delete, kDept), (Command{QStringLiteral("mgmt.deldept"), guid(kDept)}));
    EXPECT_EQ(dept::DeptCommand(dept::DeptAction::View, kDept), (Command{QStringLiteral("mgmt.viewdept"), guid(kDept)}));
    // A new employee gets the id of the shown list under "deptguid", even "ALL", and the focused
    // employee is ignored.
    EXPECT_EQ(dept::EmpCommand(dept::EmpAction::New, QStringLiteral("ALL"), kEmp),
              (Command{QStringLiteral("mgmt.newemp"), std::pair{QStringLiteral("deptguid"), QStringLiteral("ALL")}}));
    // Edit, delete and view go the other way: they carry the employee's id, and the list's id
    // plays no part.
    EXPECT_EQ(dept::EmpCommand(dept::EmpAction::Edit, kDept, kEmp), (Command{QStringLiteral("mgmt.editemp"), guid(kEmp)}));
    EXPECT_EQ(dept::EmpCommand(dept::EmpAction::Delete, kDept, kEmp), (Command{QStringLiteral("mgmt.delemp"), guid(kEmp)}));
    EXPECT_EQ(dept::EmpCommand(dept::EmpAction::View, kDept, kEmp), (Command{QStringLiteral("mgmt.viewemp"), guid(kEmp)}));

    // The department question quotes the node text with its number, in the form DeptNodeText
    // gives; the employee question quotes the bare name and ends with a line break.
    EXPECT_EQ(dept::DeleteDeptQuestion(QStringLiteral("[001] 律师部")), QStringLiteral("你确定删除部门“[001] 律师部”吗？"));
    EXPECT_EQ(dept::DeleteEmpQuestion(QStringLiteral("张明")), QStringLiteral("你确定要删除下面员工“张明”吗？\r\n"));

    struct Row
    {
        const char *name;
        QString text;
        QString refusal;
    };
    // An empty refusal means the name is accepted. Blanks around a name do not matter, but a text
    // of nothing but blanks counts as empty, and the ideographic space U+3000 is a blank like the
    // space and the tab.
    const Row rows[] = {
        {"a name", QStringLiteral("律师部"), {}},
        {"a name with blanks around it", QStringLiteral(" 律师部 "), {}},
        {"empty", QString(), QStringLiteral("部门名称不可以为空。")},
        {"blanks, ideographic ones too", QStringLiteral(" \u3000\t"), QStringLiteral("部门名称不可以为空。")},
    };
    for (const Row &row : rows)
        EXPECT_EQ(dept::RenameRefusal(row.text), row.refusal) << row.name;
}

// The action depends on the kind of change and the id together, the stale lookup list on the id
// alone.
TEST(DeptEmpMgmtRules, EachChangeAndTheLookupListItMakesStale)
{
    using dept::ChangeAction;
    struct Row
    {
        const char *name;
        qint32 type;
        qint32 id;
        ChangeAction action;
        QString lookup;
    };
    // A deleted employee costs one row, whereas a deleted department rebuilds the tree like any
    // other department change. The last row shows the two answers apart: a list change asks for no
    // action, yet "d_dept" is still stale.
    const Row rows[] = {
        {"department added", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTDEPT, ChangeAction::RebuildTree, QStringLiteral("d_dept")},
        {"department updated", PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTDEPT, ChangeAction::RebuildTree, QStringLiteral("d_dept")},
        {"department deleted", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTDEPT, ChangeAction::RebuildTree, QStringLiteral("d_dept")},
        {"employee added", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTEMP, ChangeAction::ShowDeptEmp, QStringLiteral("nl.emplist")},
        {"employee updated", PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTEMP, ChangeAction::ShowDeptEmp, QStringLiteral("nl.emplist")},
        {"employee deleted", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTEMP, ChangeAction::DeleteRow, QStringLiteral("nl.emplist")},
        {"a user", PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTUSER, ChangeAction::None, QString()},
        {"a list change", PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_MGMTDEPT, ChangeAction::None, QStringLiteral("d_dept")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dept::ActionForChange(row.type, row.id), row.action);
        EXPECT_EQ(dept::LookupListForChange(row.id), row.lookup);
    }
}

TEST(DeptEmpMgmtRules, TheEmployeeColumnsReadAsTheListReadsThem)
{
    const Qt::Alignment l = Qt::AlignLeft;
    const Qt::Alignment c = Qt::AlignHCenter;
    // The four leading columns are hidden and have every flag off. dept_name is hidden too, but
    // selectable and 100 wide. Number and name cannot be removed, and the two long text columns
    // cannot be sorted.
    ExpectColumns(dept::EmpColumnDefinition(), {{"_guid_", "", l, 4, false, false, false, false, false},
                                                {"dept_guid", "", l, 4, false, false, false, false, false},
                                                {"contact_guid", "", l, 4, false, false, false, false, false},
                                                {"icon_emp_type", "", l, 4, false, false, false, false, false},
                                                {"emp_type_name", "类\u3000型", c, 80, true, true, true, true, true},
                                                {"emp_id", "员工编号", l, 90, true, true, false, true, true},
                                                {"emp_name", "姓\u3000名", l, 100, true, true, false, true, true},
                                                {"job_title", "职\u3000务", c, 90, true, true, true, true, true},
                                                {"enter_date", "入所日期", c, 90, true, true, true, true, true},
                                                {"dept_name", "部门", l, 100, false, true, true, true, true},
                                                {"good_at", "业务专长", l, 180, true, true, true, true, false},
                                                {"remark", "备\u3000注", l, 180, true, true, true, true, false}});
}

// Covers the role window's rules in one test: its columns, the built-in tick, the enabling of the
// rights button and the reaction to changes.
TEST(RoleMgmtRules, ColumnsBoxesButtonsAndChanges)
{
    const Qt::Alignment l = Qt::AlignLeft;
    const Qt::Alignment c = Qt::AlignHCenter;
    // No role column is removable. The creation time is visible but not selectable, and the flag
    // column is the only visible one with its cells aligned left.
    ExpectColumns(role::RoleColumnDefinition(), {{"_guid_", "", l, 4, false, false, false, false, false},
                                                 {"s_create_time", "创建时间", c, 120, true, false, false, true, true},
                                                 {"_name_", "名称", c, 200, true, true, false, true, true},
                                                 {"_desc_", "描述", c, 300, true, true, false, true, true},
                                                 {"build_in_flag", "系统内置", l, 60, true, true, false, true, true}});
    struct Flag
    {
        const char *value;
        bool ticked;
    };
    // The flag is read as a number: "1" and "2" tick the box, while "0", an empty value and a text
    // that is no number leave it clear.
    for (const Flag &f : {Flag{"1", true}, Flag{"2", true}, Flag{"0", false}, Flag{"", false}, Flag{"ja", false}})
        EXPECT_EQ(role::IsBuiltIn(QString::fromLatin1(f.value)), f.ticked) << f.value;
    // Only the presence of a key counts here, so a department's id serves as well as a role's.
    EXPECT_TRUE(role::AccessEnabled(kDept));
    EXPECT_FALSE(role::AccessEnabled(QString()));

    using role::ChangeAction;
    // Role changes arrive under the user id, for which the department window's rules above ask no
    // action. Additions and updates reload the list; a deletion removes just the row.
    EXPECT_EQ(role::ActionForChange(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTUSER), ChangeAction::Reload);
    EXPECT_EQ(role::ActionForChange(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTUSER), ChangeAction::Reload);
    EXPECT_EQ(role::ActionForChange(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTUSER), ChangeAction::DeleteRow);
    // The same kind of change under the department id leaves the role list alone.
    EXPECT_EQ(role::ActionForChange(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTDEPT), ChangeAction::None);
}
