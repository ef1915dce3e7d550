// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The rules of the system-data window that need no widgets: its tree of collections, the
// data-change id each collection follows, the list before any collection is opened, the button
// states, the delete prompt and which module counts as a data collection.
namespace phost::SysDataMgmtRules {

// The tree's root key and text.
inline const QString kRootKey = QStringLiteral("@");
inline const QString kRootText = QStringLiteral("系统数据");

// One collection node under the root: its key, text, the creatable class name of its collection
// (the node's tag) and the data-change id it refreshes on.
struct CollectionNode
{
    QString sKey;
    QString sText;
    QString sClassName;
    qint32 nDCID = 0;

    bool operator==(const CollectionNode &) const = default;
};
// The nodes in the order the tree shows them.
const QList<CollectionNode> &CollectionNodes();
// The data-change id a node's collection follows: the node's own, 6000 for any other key.
qint32 DataChangeIDForKey(const QString &sKey);

// The list before a collection is opened: two columns keyed by _guid_, and the hint it shows.
QString EmptyListColumnDefinition();
QString EmptyListText();

// The item buttons for the node opened (empty: none) and the focused row (empty key: none).
struct ButtonState
{
    bool bNew = false;
    bool bEdit = false;
    bool bDelete = false;
    bool bView = false;

    bool operator==(const ButtonState &) const = default;
};
ButtonState ListSelectionState(const QString &sCurKey, const QString &sFocusedKey);

// The question before a delete, with the blanks that widen its box, and its title.
QString DeleteQuestion();
QString DeleteTitle();
// The failure of an opening, naming the collection's class.
QString OpenFailedMessage(const QString &sClassName);
// An item action without a focused row.
QString NoRowMessage();

// A module is a data collection when its type has bit 1.
bool IsDataCollectionType(qint32 nModuleType);
// Whether a change under nDCID concerns the open collection (none open: nOpenDCID 0).
bool ChangeConcernsOpenList(qint32 nDCID, qint32 nOpenDCID);

} // namespace phost::SysDataMgmtRules
