// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QString>

#include <functional>

class PcuErrObject;
class QTreeWidgetItem;

// A group tree read from the database into a tree widget, as the management windows and the template
// chooser show it. A group's path string is its parent's followed by 8 characters; its node's key is
// "K" followed by the path string.
namespace PucGroupTree {

inline constexpr qsizetype kPathSegment = 8;

// One group row of the tree's data XML.
struct GroupRow
{
    QString sGUID;
    QString sPathStr;
    QString sName;
    bool bSystem = false;
    // The material groups' kind (their "material_type"); 0 for groups without one.
    qint32 nMaterialType = 0;
};

// The window's own node handling: how a node is found by key and added, and what it keeps of a
// group besides key and text (its tag, flags).
struct NodeCalls
{
    std::function<QTreeWidgetItem *(const QString &sKey)> cFind;
    std::function<QTreeWidgetItem *(QTreeWidgetItem *cParent, const QString &sKey, const QString &sText)> cAdd;
    // Gives a node its key; the root node takes the root group's.
    std::function<void(QTreeWidgetItem *cNode, const QString &sKey)> cSetKey;
    // Called for every placed node after its key and text, bRoot for the root group's.
    std::function<void(QTreeWidgetItem *cNode, const GroupRow &cRow, bool bRoot)> cTake;
};

// What a row that cannot be placed (its parent missing, its key taken) does: end the filling there,
// or be left out while the rows after it are placed.
enum class BadRow { Stop, Skip };

PELK_USER_CTRL_EXPORT QString GroupKey(const QString &sPathStr);
// The key of the group's parent; empty for a top group.
PELK_USER_CTRL_EXPORT QString ParentKey(const QString &sPathStr);

// Fills the groups of sGroupRowsXml (a data XML: the root group first, every group after its parent)
// into the tree: the first row takes over the node keyed sRootKey, and sRootKey becomes its key;
// every other row becomes a child of its parent's node, its name as the text. Empty text fills
// nothing. False with the first error recorded in cErr (cleared first); nodes placed stay. With
// sTreeGUID, only the rows whose "tree_guid" is it (case aside) are the tree's: one answer holding two
// trees fills each.
PELK_USER_CTRL_EXPORT bool AddGroupNodes(const QString &sGroupRowsXml, QString &sRootKey, const NodeCalls &cCalls,
                                         BadRow eBadRow, PcuErrObject &cErr, const QString &sTreeGUID = {});

} // namespace PucGroupTree
