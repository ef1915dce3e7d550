// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

// The rules of the contact management window that need no widgets: the fixed nodes, which contacts a
// node lists, which group-menu entries a node offers, how a group row's path string names its parent,
// which added contact belongs to the shown node, the buttons a focused contact enables, the contact-log
// events that concern the list and the reminder configuration's text form.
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

// ---- the contact list -------------------------------------------------------------------------------

// What the membership rule reads of a contact row; numbers that are missing or no number count as 0.
struct ContactFacts
{
    qint32 nShareLevel = 0;
    qint32 nCustomer = 0;
    bool bCompany = false;
    QString sCreateEmpGUID;
    QString sChargeEmpGUID;
};
// The facts of a contact row (general items "row" of "col"); nothing for a row that does not parse,
// with the parser's message in sErrMsg.
std::optional<ContactFacts> ReadContactFacts(const QString &sRowXml, QString &sErrMsg);
// Whether a contact added elsewhere belongs to the list of the node keyed sNodeKey: the user's own
// node takes the user's private contacts, the shared categories their kind, "同事" the employees
// (bIsEmployee), every other node none (it changes only when loaded again). GUIDs compare exactly.
bool IsContactInNode(const QString &sNodeKey, const QString &sPrivateRootKey, const ContactFacts &cContact,
                     const QString &sEmpGUID, bool bIsEmployee);

// The contact buttons for the focused row (sFocusedKey empty: none) under the shown node.
struct ContactButtons
{
    bool bEdit = false;
    bool bView = false;
    bool bDelete = false;
    bool bShare = false;

    bool operator==(const ContactButtons &) const = default;
};
ContactButtons ButtonsForSelection(const QString &sFocusedKey, const QString &sFocusedParentKey,
                                   const QString &sShownKey);
// The contact's cases and the user's logs with it are shown under the user's own node and groups.
bool ShowsContactPages(const QString &sShownKey, const QString &sPrivateRootKey);
// Contacts are dragged onto groups only from the user's own node and groups.
bool DragStartsFrom(const QString &sShownKey, const QString &sPrivateRootKey);

// The questions of "删除": removing from the shown group, deleting the contact for good.
inline const QString kRemoveQuestion = QStringLiteral("确定把该联系人从此组移除吗？");
inline const QString kRemoveTitle = QStringLiteral("移除提示");
inline const QString kDeleteQuestion =
    QStringLiteral("正在进行删除联系人操作。\n此操作将会把该联系人相关的所有记录都删除，包括分组信息，联络记录等！\n\n确定删除吗？");
inline const QString kDeleteTitle = QStringLiteral("删除警告");
inline const QString kLinkManNotDeleted = QStringLiteral("此处显示的单位具体联系人不可以删除。");
inline const QString kDeleteLogQuestion = QStringLiteral("你确定要删除该联络记录吗？");

// ---- contact logs -----------------------------------------------------------------------------------

// The log list's column definition ("def" of "col"; every attribute on every column).
QString LogColumnDefinition();

// An added or updated log belongs to the list when it is the user's log with the focused contact; a
// row that does not parse concerns nobody.
bool LogConcernsList(const QString &sLogRowXml, const QString &sEmpGUID, const QString &sFocusedContact);

// ---- reminder settings ------------------------------------------------------------------------------

enum class RemindKind { None, Birthday, Holiday, NoLink };
// The kind a row's reminder id names, compared without regard to case.
RemindKind KindOfRemID(const QString &sRemID);

// One reminder kind of the lookup list "s_s_contact_remind_type".
struct RemindType
{
    QString sRemID;
    QString sDesc;
    QString sDateDesc;
    qint32 nDefDays = 0;
    qint32 nMinDays = 0;
    qint32 nMaxDays = 0;
};
// The kinds of the lookup data XML in its order (the caller sorts it); throws when it does not read.
QList<RemindType> ReadRemindTypes(const QString &sLookupXml);
// The check box caption of the row at 1-based position nPos: "&" + position + ". " + description.
QString RemindCaption(qint32 nPos, const QString &sDesc);
// The day range a row's box holds: the list's bounds, never below 0 nor beyond three digits; an upper
// bound below the lower one is the lower one.
std::pair<qint32, qint32> RemindDayRange(const RemindType &cType);

// A contact's reminder configuration for one employee.
struct RemindCfg
{
    bool bBirthday = false;
    bool bHoliday = false;
    bool bNoContact = false;
    qint32 nBirthday = 0;
    qint32 nHoliday = 0;
    qint32 nNoContact = 0;

    bool operator==(const RemindCfg &) const = default;
    bool IsOn(RemindKind eKind) const;
    qint32 Days(RemindKind eKind) const;
    void Set(RemindKind eKind, bool bOn, qint32 nDays);
};
// A stored row: a flag is on when it is a number other than 0, a count its number; missing or no
// number 0. A text that does not parse turns every kind off.
RemindCfg ParseRemindCfg(const QString &sCfgXml);
// The row "row" of "col" (emp_guid and contact_guid only when given, the three flags, the three
// counts; counts of kinds that are off "0"); the empty text when no kind is on.
QString SaveRemindCfg(const RemindCfg &cCfg, const QString &sEmpGUID, const QString &sContactGUID);

} // namespace phost::ContactMgmtRules
