// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbRecordset.h"
#include "StoredRows.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

namespace pelk::db {

// A record set held in memory: one or more result sets, each open (with columns, possibly without rows)
// or closed (a statement that returns no rows). Serves readers that are tested without a database,
// results built by the system itself, and the database backends, which fetch every result of a batch
// before they answer, in their own stored form (StoredRows). Re-readable unless made forward-only; a
// forward-only set lets the stored rows give back what it has passed.
class PELK_DB_EXPORT MemoryRecordset final : public Recordset
{
public:
    struct Column
    {
        QString name;
        FieldType type = FieldType::VarWChar;
        bool isLong = false;
        qint64 definedSize = -1;
    };

    // The first result set; no columns make it a closed one. Stored rows may be null: no rows.
    explicit MemoryRecordset(QList<Column> columns, QList<QVariantList> rows = {});
    MemoryRecordset(QList<Column> columns, std::unique_ptr<StoredRows> rows);
    ~MemoryRecordset() override;

    // Adds a row to the last result set (of rows given as values, or packed ones).
    void appendRow(const QVariantList &row);
    // Adds a further result set of the same batch; no columns make it a closed one.
    void appendResultSet(QList<Column> columns, QList<QVariantList> rows = {});
    void appendResultSet(QList<Column> columns, std::unique_ptr<StoredRows> rows);
    qint32 resultSetCount() const;

    // A forward-only set refuses moveFirst, as a forward-only cursor of a server would.
    void setForwardOnly(bool forwardOnly);
    bool isForwardOnly() const;

    bool isOpen() const override;
    bool atEnd() const override;
    void moveNext() override;
    void moveFirst() override;
    qint32 fieldCount() const override;
    Field &field(qint32 index) override;
    Field *field(const QString &name) override;
    bool nextRecordset() override;

    // For readers of many rows: a cell of the current row as it is stored, without a QVariant; false
    // where only value() answers (rows given as values, a kind the rows keep otherwise).
    bool storedCell(qint32 column, StoredRows::Cell &out) const;
    // The first out.size() cells of the current row so; false where storedCell would be false for one.
    bool storedCells(std::span<StoredRows::Cell> out) const;
    // The rows from the current one to the end of the current result set.
    qsizetype rowsAhead() const;
    // The columns of the current result set as they were given (shared with the giver's list).
    const QList<Column> &columns() const;

private:
    class MemoryField;
    struct ResultSet
    {
        QList<QVariantList> rows;
        std::unique_ptr<StoredRows> stored; // instead of rows
        QList<Column> columns;
        std::vector<MemoryField> fields; // one block, made by fieldsOf
    };
    std::vector<MemoryField> &fieldsOf(ResultSet &set);
    QVariant current(qint32 column) const;
    // The stored rows' piece reader for a cell of the current row (StoredRows::pieceSize, readPiece).
    qint64 pieceSize(qint32 column) const;
    qint64 readPiece(qint32 column, qint64 offset, char *out, qint64 size) const;
    const ResultSet &currentSet() const;
    qsizetype rowCount() const;
    void addResultSet(QList<Column> columns, QList<QVariantList> rows, std::unique_ptr<StoredRows> stored);

    std::vector<ResultSet> m_sets;
    std::size_t m_set = 0;
    qsizetype m_row = 0;
    quint64 m_moves = 0; // every move starts chunked reading over
    quint64 m_changes = 0; // rows added: what chunked reading holds is taken again
    bool m_closed = false;
    bool m_forwardOnly = false;
};

} // namespace pelk::db
