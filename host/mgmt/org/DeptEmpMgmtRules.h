// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <optional>
#include <utility>

// The rules of the department and employee window that need no widgets: the two pseudo nodes and
// the department nodes' texts, the enabled states of the tree menu and the employee buttons, which
// nodes may be renamed, the commands sent, the questions asked and what a data change does.
namespace phost::DeptEmpMgmtRules {

// The root (every employee) and the node of the employees without a department.
inline const QString kRootID = QStringLiteral("@01");
inline const QString kNoDeptID = QStringLiteral("@02");
// What the employee list reads for the root.
inline const QString kAllEmployees = QStringLiteral("ALL");

// A department's node text: its number in brackets, a blank and its name.
QString DeptNodeText(const QString &sDeptID, const QString &sDeptName);
// Any identifier but the two pseudo nodes' (and the empty one) names a department; only those
// nodes have a name to edit.
bool IsDeptNode(const QString &sNodeID);
// The department id the employee list reads for a node: "ALL" for the root, empty for the node
// without department, else the department's GUID.
QString ListDeptID(const QString &sNodeID);

// The enabled states the node-click step gives.
struct NodeMenuState
{
    bool bGroupOpt = true;
    bool bLoadData = true;
    bool bRefreshButton = true;
    bool bNewDept = false;
    bool bEditDept = false;
    bool bDelDept = false;
    bool bViewDept = false;
    bool bRenDept = false;

    bool operator==(const NodeMenuState &) const = default;
};
// sNodeID: the selected node's identifier, none without a selected node.
NodeMenuState NodeClickState(const std::optional<QString> &sNodeID);

// The enabled states of the employee buttons for the shown department id and the focused row.
struct ListButtonState
{
    bool bNew = false;
    bool bEdit = false;
    bool bDelete = false;
    bool bView = false;

    bool operator==(const ListButtonState &) const = default;
};
ListButtonState ListSelectionState(const QString &sShownDeptID, const QString &sFocusedKey);

// A command to send: its name and at most one option.
struct Command
{
    QString sName;
    std::optional<std::pair<QString, QString>> cOption;

    bool operator==(const Command &) const = default;
};
enum class DeptAction { New, Edit, Delete, View };
// The department command for the selected node (none for New).
Command DeptCommand(DeptAction eAction, const QString &sNodeID);
enum class EmpAction { New, Edit, Delete, View };
// The employee command: New names the shown department id, the others the focused row.
Command EmpCommand(EmpAction eAction, const QString &sShownDeptID, const QString &sEmpGUID);

// The questions before deleting a department (by its node text) and an employee (by name).
QString DeleteDeptQuestion(const QString &sNodeText);
QString DeleteEmpQuestion(const QString &sEmpName);
// What ends a rename before it reaches the data class: an empty text when the name may be stored.
QString RenameRefusal(const QString &sNewText);

// What a data-change event does to the window.
enum class ChangeAction { None, RebuildTree, ShowDeptEmp, DeleteRow };
// eType: DataChangeTypeEnum 0 added, 1 updated, 2 deleted.
ChangeAction ActionForChange(qint32 eType, qint32 nDCID);
// The lookup list a change makes stale; empty for a change the window does not follow.
QString LookupListForChange(qint32 nDCID);

// The employee list's column definition, keyed by _guid_.
QString EmpColumnDefinition();

} // namespace phost::DeptEmpMgmtRules
