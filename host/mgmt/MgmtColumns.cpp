// SPDX-License-Identifier: GPL-3.0-or-later
#include "MgmtColumns.h"

#include "XmlDocument.h"

namespace phost::mgmt {

// Turns a table of ListColumn entries into the XML text that defines a list's columns, one "col"
// element per entry in table order, with each boolean written as "1" or "0". An empty span still
// gives a document with a bare "def" root.
QString ColumnDefinitionXml(std::span<const ListColumn> cColumns)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ListColumn &column : cColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        // The texts are read up to their terminating zero, since no length is passed; a table
        // entry must therefore point at zero-terminated UTF-16, as a u"" literal does.
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(column.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(column.caption));
        col.setAttribute(QStringLiteral("capalign"), QStringLiteral("c"));
        col.setAttribute(QStringLiteral("align"), QString(QChar(column.align)));
        col.setAttribute(QStringLiteral("width"), QString::number(column.width));
        col.setAttribute(QStringLiteral("visible"), flag(column.visible));
        col.setAttribute(QStringLiteral("selectable"), flag(column.selectable));
        col.setAttribute(QStringLiteral("removable"), flag(column.removable));
        col.setAttribute(QStringLiteral("resizable"), flag(column.resizable));
        col.setAttribute(QStringLiteral("editable"), flag(column.editable));
        col.setAttribute(QStringLiteral("sortable"), flag(column.sortable));
    }
    return doc.xml();
}

} // namespace phost::mgmt
