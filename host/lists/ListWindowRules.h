// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <vector>

// The result-list windows' rules without widgets: the five kinds as configurations of one window
// (caption, list, columns, find command, buttons, menus, icons), the options they read, when a data
// file may be deleted and what a find answer shows.
namespace phost::ListWindowRules {

enum class Kind { Doc, Tpl, Contact, Case, Mat };

enum class ListType { Data, Contact, Case };

// A menu entry: the caption "-" is a separator; sCommand empty for an entry the window acts on itself.
struct MenuEntry
{
    QString sKey;
    QString sCaption;
    QString sCommand;
};

// One of the window's own buttons, right to left from "关闭". A menu button is a push button that drops
// the hidden menu button sMenuName down; its entries act, not the push button itself.
struct ActionButton
{
    QString sName;
    QString sCaption;
    QString sIconID;
    // Sent with "guid" = the focused key; empty for a menu button.
    QString sCommand;
    // Shown without a focused row; empty: the button ends silently.
    QString sNoRowText;
    // The button acts only while shown and enabled (contact and case lists); the others act whatever
    // their state, as a key or menu may press them.
    bool bOnlyWhenEnabled = false;
    QString sMenuName;
    std::vector<MenuEntry> cMenu;
};

// A column of an icon: the cell shows the icon base + the value column's number.
struct IconColumn
{
    QString sIconField;
    QString sValueField;
    qint32 nBase = 0;
};

// A skin icon added under a fixed id, only when the skin has it.
struct FixedIcon
{
    qint32 nID = 0;
    QString sIconID;
};

struct KindConfig
{
    Kind eKind = Kind::Doc;
    QString sClassName;
    QString sCaption;
    ListType eList = ListType::Data;
    // The column definition of a data list (root "def"); empty for the contact and case lists.
    QString sColumns;
    // The column shown through "s_s_doc_type"; empty for none.
    QString sTypeColumn;
    QString sEmptyText;
    // Empty: no find ("查找" hidden).
    QString sFindCommand;
    std::vector<ActionButton> cButtons;
    // The button a double click on a row presses; empty: a double click does nothing.
    QString sDblClickButton;
    // The document file-type icons (65536 + "icon_type" of "s_s_doc_file_type").
    bool bFileTypeIcons = false;
    std::vector<FixedIcon> cFixedIcons;
    // The material kinds' strip (skin option "matmgmticon"), cut into these ids.
    QList<qint32> cStripIconIDs;
    std::vector<IconColumn> cIconColumns;
    bool bRowContextMenu = false;
};

inline constexpr qint32 kFileTypeIconBase = 65536;
inline constexpr qint32 kApprovalIconBase = 131072;
inline constexpr qint32 kProtectIconBase = 151552;

const KindConfig &Config(Kind eKind);
const std::vector<Kind> &Kinds();

// What the options XML (root "option", items "item") sets: "title" and "deletefile" when present
// (a text that is no number counts as 0). A text that does not parse sets nothing.
struct Options
{
    std::optional<QString> sTitle;
    std::optional<bool> bDeleteFile;
};
Options ReadOptions(const QString &sOptionsXml);

// The file-type icons of the lookup list "s_s_doc_file_type" (data XML, rows in the order given): for
// each row 65536 + its "icon_type" (a text that is no number counts as 0) and the skin icon "file." +
// its "icon_code"; an id already given keeps its first icon.
struct FileTypeIcon
{
    qint32 nID = 0;
    QString sIconID;
};
std::vector<FileTypeIcon> FileTypeIcons(const QString &sFileTypeXml);

// Whether a window may delete its data file: the flag set, a file named and the file one of the host's
// temp folder (MdiCommandRules::IsDeletableDataFile), so that no later command can make a window delete
// a file of the user's.
bool MayDeleteDataFile(bool bDeleteFile, const QString &sFile);

// The rows a find answer shows: the data block "result" of the answered dataset, the answer as it came
// when the dataset has no such block, empty when it is no dataset.
QString FindResultData(const QString &sAnswer);

} // namespace phost::ListWindowRules
