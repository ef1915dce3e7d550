// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbStatement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace pelk::db {

// The statement of a write: a single-table "SELECT <columns or *> FROM <table> [WHERE <condition>]
// [ORDER BY ...]". Its table, columns and condition say where a row goes or which rows change; the
// layer carries the write out as INSERT, UPDATE or DELETE (Connection). Joins, grouping, DISTINCT,
// set operations, LIMIT/OFFSET, aliases, expressions as columns and further statements are refused;
// ORDER BY is ignored. Identifiers stay as the statement wrote them (bare or double-quoted, the table
// optionally schema-qualified), so each backend folds them as it always does.
class PELK_DB_EXPORT SelectShape
{
public:
    // Throws pelk::Error (-1) naming what is wrong, for a statement of any other shape or a $k marker
    // without a value.
    static SelectShape parse(const Statement &statement);

    const QString &table() const { return m_table; }
    const QStringList &columns() const { return m_columns; } // empty for "*"
    bool allColumns() const { return m_columns.isEmpty(); }

    bool hasCondition() const { return !m_condition.isEmpty(); }
    // The condition with its markers renumbered $1..$m in order of first use; values()[k - 1] binds $k.
    const QString &condition() const { return m_condition; }
    const QVariantList &values() const { return m_values; }
    // The condition with its markers moved to start at firstMarker (for a statement whose own values
    // come first).
    QString conditionText(qint32 firstMarker) const;

    // "SELECT <columns> FROM <table> WHERE 1=0": the columns with their types, no rows.
    Statement describeStatement() const;
    // "SELECT COUNT(*) FROM <table> [WHERE <condition>]".
    Statement countStatement() const;

private:
    QString m_table;
    QStringList m_columns;
    QString m_condition;
    QVariantList m_values;
};

} // namespace pelk::db
