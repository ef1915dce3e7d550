// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleListColumns.h"

#include "XmlDocument.h"

#include <utility>

// Builds the column definition as an XML document in memory and returns its text; an empty span
// gives a root without children.
QString RoleListColumnDefinition(std::span<const RoleListColumn> cColumns)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const RoleListColumn &column : cColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        // Pairs each attribute name with its member, in the attribute order of the definition. A
        // new member of RoleListColumn reaches the XML only through a row here.
        const std::pair<const char16_t *, const char16_t *> attributes[] = {
            {u"field", column.field},           {u"caption", column.caption},     {u"capalign", column.capalign},
            {u"align", column.align},           {u"width", column.width},         {u"visible", column.visible},
            {u"selectable", column.selectable}, {u"removable", column.removable}, {u"resizable", column.resizable},
            {u"editable", column.editable},     {u"sortable", column.sortable},
        };
        for (const auto &[name, value] : attributes)
            col.setAttribute(QString::fromUtf16(name), QString::fromUtf16(value));
    }
    return doc.xml();
}
