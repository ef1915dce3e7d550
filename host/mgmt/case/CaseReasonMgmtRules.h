// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <optional>

// The rules of the case-reason window that need no widgets: the three roots, the enabled states of
// the tree menu and of the item buttons, the two column definitions and when they change, the
// commands sent for the shown list, the delete prompts and what a data change does.
namespace phost::CaseReasonMgmtRules {

// The identifiers of the roots: the case reasons, the non-litigation and the arbitration business types.
inline const QString kReasonRoot = QStringLiteral("@01");
inline const QString kBizTypeFsRoot = QStringLiteral("@02");
inline const QString kBizTypeZcRoot = QStringLiteral("@03");

// A category's node text: the index, a blank and the name, trimmed.
QString CategoryNodeText(const QString &sIndexStr, const QString &sName);
// A flag read as a whole number (0 when it is none) that is not 0: a system category or row.
bool IsSystemFlag(const QString &sFlag);
// Any identifier but the three roots' (and the empty one) names a category.
bool IsCategory(const QString &sNodeID);

// The enabled states the node-click rules give.
struct NodeMenuState
{
    bool bGroupOpt = true;
    bool bLoadData = true;
    bool bNewCat = false;
    bool bEditCat = false;
    bool bDelCat = false;
    bool bViewCat = false;
    bool bRefreshButton = false;

    bool operator==(const NodeMenuState &) const = default;
};
// sNodeID: the selected node's identifier, none without a selected node; sNodeTag its tag.
NodeMenuState NodeClickState(const std::optional<QString> &sNodeID, const QString &sNodeTag,
                             const QString &sShownListID);

// The enabled states of the item buttons for the shown list and the focused row (empty key: none).
struct ListButtonState
{
    bool bNew = false;
    bool bEdit = false;
    bool bDelete = false;
    bool bView = false;

    bool operator==(const ListButtonState &) const = default;
};
ListButtonState ListSelectionState(const QString &sShownListID, const QString &sFocusedKey,
                                   const QString &sFocusedSystemFlag);

// Whether the list keeps its columns when sNewListID is read after sShownListID: the same list, or
// two case-reason lists; never while nothing has been read.
bool ColumnsStay(const QString &sShownListID, const QString &sNewListID);
// Whether the list shows business types ("@02", "@03") rather than case reasons.
bool IsBizTypeList(const QString &sListID);
// The column definitions: case reasons (a tree by _pguid_) and business types, both keyed by _guid_.
QString ReasonColumnDefinition();
QString BizTypeColumnDefinition();

// A command to send: its name and at most one option.
struct Command
{
    QString sName;
    std::optional<std::pair<QString, QString>> cOption;

    bool operator==(const Command &) const = default;
};
// The new-item command of the shown list; none while no list has been read.
std::optional<Command> NewItemCommand(const QString &sShownListID);
enum class ItemAction { Edit, View, Delete };
// The edit, view or delete command of the row sGUID of the shown list.
Command ItemCommand(ItemAction eAction, const QString &sShownListID, const QString &sGUID);
// "添加案由分类" on the node: the new category's parent, none for root 1.
Command NewCategoryCommand(const QString &sNodeID);

// The prompts before deleting a row (by its name) and a category (by its node text).
QString DeleteItemQuestion(const QString &sName);
QString DeleteCategoryQuestion(const QString &sNodeText);

// What a data-change event does to the window.
enum class ChangeAction { None, RebuildTree, ReadShownList, DeleteRow };
// eType: DataChangeTypeEnum 0 added, 1 updated, 2 deleted.
ChangeAction ActionForChange(qint32 eType, qint32 nDCID);

} // namespace phost::CaseReasonMgmtRules
