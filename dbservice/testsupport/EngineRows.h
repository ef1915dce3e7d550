// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryRecordset.h"
#include "PcuGeneralItems.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <utility>

// Rows of name/value texts as a record set of text columns named after the first row's, for the
// engine's own writer (PdaeFunctionResult) to give the XML its answers and list files carry.
inline std::unique_ptr<pelk::db::MemoryRecordset> textRecords(const QList<QList<std::pair<QString, QString>>> &rows)
{
    QList<pelk::db::MemoryRecordset::Column> columns;
    if (!rows.isEmpty()) {
        for (const auto &col : rows.first())
            columns.append({col.first});
    }
    auto records = std::make_unique<pelk::db::MemoryRecordset>(columns);
    for (const auto &row : rows) {
        QVariantList values;
        for (const auto &col : row)
            values.append(col.second);
        records->appendRow(values);
    }
    return records;
}

// A rights check's answer as the engine's single-row call writes it; a null code leaves the
// "result_code" column out.
inline QString rightAnswerRow(const QString &sCode, const QString &sReason)
{
    PcuGeneralItems row;
    row.SetRootTag(QStringLiteral("index"), QStringLiteral("1"));
    if (!sCode.isNull())
        row.Add(QStringLiteral("result_code"), sCode);
    row.Add(QStringLiteral("result_str"), sReason);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}
