// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseListColumns.h"

#include "XmlDocument.h"
#include "XmlNode.h"

#include <cstring>

// Turns a table of columns into the text of a "def" element, one "col" child per entry in span
// order. The flags string must hold at least six characters, since the loop reads six without
// checking the length.
QString CaseListColumnDefinition(std::span<const CaseListColumn> cColumns)
{
    // The order must match the letter positions in the flags: "x-x---" gives visible and removable
    // 1, the other four 0.
    static const char *const flagNames[] = {"visible", "selectable", "removable", "resizable", "editable", "sortable"};
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const CaseListColumn &column : cColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(column.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(column.caption));
        col.setAttribute(QStringLiteral("capalign"), QStringLiteral("c"));
        col.setAttribute(QStringLiteral("align"), QString(QLatin1Char(column.align)));
        col.setAttribute(QStringLiteral("width"), QString::number(column.width));
        for (int i = 0; i < 6; ++i)
            col.setAttribute(QString::fromLatin1(flagNames[i]),
                             column.flags[i] == 'x' ? QStringLiteral("1") : QStringLiteral("0"));
        // Unlike the six flags above, treecolumn is left out when not set, never written as 0.
        if (std::strlen(column.flags) > 6 && column.flags[6] == 'x')
            col.setAttribute(QStringLiteral("treecolumn"), QStringLiteral("1"));
        if (column.form)
            col.setAttribute(QStringLiteral("form"), QString::fromLatin1(column.form));
    }
    return doc.documentElement().xml();
}
