// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The template management window's rules without widgets: node tags and keys, the group menu's
// states for a node, the list buttons' states for a row and the delete question.
namespace phost::TplMgmtRules {

inline const QString kMyTemplates = QStringLiteral("@02");
inline const QString kSystem = QStringLiteral("@01");
inline const QString kShared = QStringLiteral("@FE");
inline const QString kFindResult = QStringLiteral("@FF");

// A group node's tag: the GUID, a carriage return and the system flag "1" or "0".
QString GroupTag(const QString &sGUID, bool bSystem);
// The GUID before the first carriage return; empty without one.
QString TagGroupGUID(const QString &sTag);
// Whether the text after the first carriage return is a non-zero number; false without one.
bool TagSystemFlag(const QString &sTag);

struct MenuState
{
    bool bLoad = false;
    bool bNewGroup = false;
    bool bDelGroup = false;
    bool bRenGroup = false;
};
// The group menu for the selected node (none: sKey empty and bNode false). bFindResultReady: the
// search-result file is named and on the disk.
MenuState MenuForNode(bool bNode, const QString &sKey, const QString &sTag, const QString &sMyRootKey,
                      bool bFindResultReady);
// The same for a node whose system flag was read from its tag already (the material window's tags
// carry the group's kind as well).
MenuState MenuForFlaggedNode(bool bNode, const QString &sKey, bool bSystem, const QString &sMyRootKey,
                      bool bFindResultReady);

struct ButtonState
{
    bool bNewImport = false;
    bool bEdit = false;
    bool bView = false;
    bool bDeleteExport = false;
};
// The list buttons for the focused row (sRowXml empty: none) of the list showing sShownGroupGUID.
// An own template is the employee's (GUIDs compared without regard to letter case), a system one
// has a non-zero system_flag.
ButtonState ButtonsForRow(const QString &sShownGroupGUID, bool bRowFocused, const QString &sRowXml,
                          const QString &sEmpGUID);

// "你确定要删除下面这个模板吗？", an empty line and "[number]　name" stripped of spaces at both ends.
QString DeleteTemplateQuestion(const QString &sRowXml);

} // namespace phost::TplMgmtRules
