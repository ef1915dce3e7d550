// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The rules of the contact management window's group tree that need no widgets: the fixed nodes,
// which contacts a node lists, which group-menu entries a node offers and how a group row's path
// string names its parent.
namespace phost::ContactMgmtRules {

// The user's own node (until the root group takes it over), the colleagues and the search results.
inline const QString kMyContacts = QStringLiteral("@01");
inline const QString kShared = QStringLiteral("@02");
inline const QString kColleagues = QStringLiteral("@0205");
inline const QString kFindResult = QStringLiteral("@FF");
// Group nodes are keyed "K" + the group's path string.
inline const QString kGroupKeyPrefix = QStringLiteral("K");
// Each level of a path string; a path of 128 characters is the deepest (16 levels).
constexpr qint32 kPathStep = 8;
constexpr qint32 kMaxGroupKeyForNew = 128;

// A fixed node, in the order the tree adds them: its key, text and parent key (empty at the top).
struct FixedNode
{
    QString sKey;
    QString sText;
    QString sParentKey;
};
const QList<FixedNode> &FixedNodes();

// What a node's contacts are read with.
enum class ListKind { None, MyPrivate, Share, Employee, FindResult, Group };
struct ListRequest
{
    ListKind eKind = ListKind::None;
    // The shared lists' codes: company 1 organisations, 0 persons, -1 both; customer 2, 1, 0, -1.
    qint16 nCompany = 0;
    qint16 nCustomer = 0;

    bool operator==(const ListRequest &) const = default;
};
ListRequest RequestForKey(const QString &sKey, const QString &sPrivateRootKey);

// A key longer than the root key that begins with it.
bool IsPrivateGroupKey(const QString &sKey, const QString &sPrivateRootKey);

// The group menu's states for the selected node.
struct MenuState
{
    bool bLoad = false;
    bool bNewGroup = false;
    bool bDelGroup = false;
    bool bRenGroup = false;

    bool operator==(const MenuState &) const = default;
};
// bFindResultReady: the window has a search-result file and it exists.
MenuState MenuForKey(const QString &sKey, const QString &sPrivateRootKey, bool bFindResultReady);

// The path string of a group row's parent: the path less its last 8 characters; throws for a path
// shorter than 8 characters.
QString ParentPath(const QString &sPathStr);

} // namespace phost::ContactMgmtRules
