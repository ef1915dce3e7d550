// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbRecordset.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

namespace pelk::db {

// A re-readable record set held in memory: rows given by the caller, one result set. Serves readers that
// are tested without a database and results built by the system itself.
class MemoryRecordset final : public Recordset
{
public:
    struct Column
    {
        QString name;
        FieldType type = FieldType::VarWChar;
        bool isLong = false;
        qint64 definedSize = -1;
    };

    explicit MemoryRecordset(QList<Column> columns, QList<QVariantList> rows = {});
    ~MemoryRecordset() override;

    void appendRow(const QVariantList &row);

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
    QVariant current(qint32 column) const;

    QList<QVariantList> m_rows;
    std::vector<std::unique_ptr<MemoryField>> m_fields;
    qsizetype m_row = 0;
    quint64 m_moves = 0; // every move starts chunked reading over
    bool m_closed = false;
};

} // namespace pelk::db
