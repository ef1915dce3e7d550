// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <optional>

// The material management window's rules without widgets: the group tags with their material kind,
// the list's column sets, the New menu's commands and the texts of its questions and answers.
namespace phost::MatMgmtRules {

// The material kinds; the general column set stands for every other kind.
inline constexpr qint32 kGeneral = -1;
inline constexpr qint32 kBook = 1;
inline constexpr qint32 kEDocument = 2;
inline constexpr qint32 kWebLink = 4;

// The GUID, a carriage return, the system flag "1" or "0", a carriage return, the kind.
QString GroupTag(const QString &sGUID, bool bSystem, qint32 nMaterialType);
// The GUID as the template tags read it (before the first carriage return).
QString TagGroupGUID(const QString &sTag);
// Whether the text between the first and the second carriage return is a non-zero number.
bool TagSystemFlag(const QString &sTag);
// The number after the second carriage return; 0 without one.
qint32 TagMaterialType(const QString &sTag);

// The column set a kind shows: 1, 2 and 4 their own, anything else the general one (-1).
qint32 ColumnSetFor(qint32 nMaterialType);
// The column definition of a set (root "def", one "col" per column).
QString ColumnDefinition(qint32 nColumnSet);

// The command of a New menu key ("book", "ebook", "link", in any case); none for another key.
std::optional<QString> NewCommand(const QString &sKey);

// "您确定要删除此资料吗？", two line breaks and the material's name.
QString DeleteQuestion(const QString &sRowXml);
// "“name”成功添加到卷宗作为该卷宗的参考资料。"
QString AddedToCaseText(const QString &sRowXml);
// The row's "mat_name".
QString RowName(const QString &sRowXml);

} // namespace phost::MatMgmtRules
