// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <optional>
#include <vector>

struct sqlite3;

namespace pelk::report::detail {

// What a column holds, from its declared type in the blank file (the writer converts to that type).
enum class ValueKind { Integer, Number, Date, Boolean, Text };

struct DataColumn
{
    QString name; // as the file spells it
    ValueKind kind = ValueKind::Text;
};

// Rows of one table, the read columns only, each column in its own type (a report of many rows holds
// them all while it is laid out). at() answers an invalid variant for null, qint64 for integers, double
// for numbers, bool for flags and QString for dates (in their stored form) and texts.
struct DataTable
{
    struct Values
    {
        std::vector<QString> texts;
        std::vector<double> numbers;
        std::vector<qint64> integers;
        std::vector<bool> nulls;
    };
    std::vector<DataColumn> columns;
    std::vector<Values> values; // one per column
    qsizetype rowCount = 0;

    QVariant at(qsizetype row, qsizetype column) const;
    // The position of the column (ASCII case ignored, as SQLite compares names), -1 when absent.
    qsizetype columnIndex(const QString &name) const;
};

// A report data file, opened read-only. Only a regular file is opened, never through a link, and the
// layer never writes or deletes it. Members throw pelk::Error.
class DataFile
{
public:
    explicit DataFile(const QString &path);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    // The table's columns as pragma_table_info gives them; nothing when the file has no such table.
    std::optional<std::vector<DataColumn>> columns(const QString &table);
    // The named columns of the table in the order the rows were written.
    DataTable read(const QString &table, const QStringList &columnNames);

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

} // namespace pelk::report::detail
