// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseGeneralRules.h"

#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QStringList>

#include <optional>
#include <vector>

// A command as "name" followed by its options "name=value", in order; empty for none.
inline QStringList CommandText(const std::optional<CaseGeneralRules::Command> &cCommand)
{
    QStringList text;
    if (!cCommand)
        return text;
    text << cCommand->name;
    for (const auto &[name, value] : cCommand->options)
        text << name + u'=' + value;
    return text;
}

// Data XML of rows of "name=value" columns: a "data" element with a header row and the rows.
inline QString DataXml(const std::vector<QStringList> &cRows)
{
    pelk::xml::Document doc;
    pelk::xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    qint32 index = 0;
    auto addRow = [&](const QStringList &cColumns) {
        pelk::xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        row.setAttribute(QStringLiteral("index"), QString::number(index++));
        for (const QString &entry : cColumns) {
            const qsizetype equals = entry.indexOf(u'=');
            pelk::xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), entry.left(equals));
            col.setAttribute(QStringLiteral("value"), entry.mid(equals + 1));
        }
    };
    addRow({});
    for (const QStringList &row : cRows)
        addRow(row);
    return doc.documentElement().xml();
}

// One data row's XML, as a list answers its focused row.
inline QString RowXml(const QStringList &cColumns)
{
    pelk::xml::Document doc;
    doc.loadXml(DataXml({cColumns}));
    return doc.documentElement().selectSingleNode(QStringLiteral("row[@index='1']")).xml();
}
