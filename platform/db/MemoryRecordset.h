// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbRecordset.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

namespace pelk::db {

// A record set held in memory: one or more result sets, each open (with columns, possibly without rows)
// or closed (a statement that returns no rows). Serves readers that are tested without a database,
// results built by the system itself, and the database backends, which fetch every result of a batch
// before they answer. Re-readable unless made forward-only.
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

    // The first result set; no columns make it a closed one.
    explicit MemoryRecordset(QList<Column> columns, QList<QVariantList> rows = {});
    ~MemoryRecordset() override;

    // Adds a row to the last result set.
    void appendRow(const QVariantList &row);
    // Adds a further result set of the same batch; no columns make it a closed one.
    void appendResultSet(QList<Column> columns, QList<QVariantList> rows = {});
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

private:
    class MemoryField;
    struct ResultSet
    {
        QList<QVariantList> rows;
        std::vector<std::unique_ptr<MemoryField>> fields;
    };
    QVariant current(qint32 column) const;
    const ResultSet &currentSet() const;

    std::vector<ResultSet> m_sets;
    std::size_t m_set = 0;
    qsizetype m_row = 0;
    quint64 m_moves = 0; // every move starts chunked reading over
    bool m_closed = false;
    bool m_forwardOnly = false;
};

} // namespace pelk::db
