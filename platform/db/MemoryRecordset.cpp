// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryRecordset.h"

#include "PelkError.h"

namespace pelk::db {

namespace {

// Serves result sets held in memory through the Recordset interface. m_set and m_row are the
// cursor, and the fields hold no values but ask their record set for the cell under it, so a field
// follows the cursor from row to row. Each successful move raises m_moves, which tells a field to
// start its chunked reading over. Reading a value without a current row throws, so callers test
// atEnd() first.
QByteArray bytesOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

[[noreturn]] void throwNoCurrentRow()
{
    throw Error(ErrorNumber::InvalidCall, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

} // namespace

class MemoryRecordset::MemoryField final : public Field
{
public:
    MemoryField(const MemoryRecordset *owner, qint32 index, Column column)
        : m_owner(owner), m_index(index), m_column(std::move(column))
    {
    }

    QString name() const override { return m_column.name; }
    FieldType type() const override { return m_column.type; }
    bool isLong() const override { return m_column.isLong; }
    qint64 definedSize() const override { return m_column.definedSize; }
    // Text counts in UTF-8 bytes, matching what getChunk() hands out; null counts 0.
    qint64 actualSize() const override { return bytesOf(value()).size(); }
    QVariant value() const override { return m_owner->current(m_index); }

    QByteArray getChunk(qint64 size) override
    {
        if (m_chunkMove != m_owner->m_moves) {
            m_chunkMove = m_owner->m_moves;
            m_offset = 0;
        }
        const QByteArray all = bytesOf(value());
        // Ten bytes read by fours come as 4, 4, 2, then empty. A cut may fall inside a UTF-8
        // character, so join the pieces before decoding.
        const QByteArray piece = all.mid(m_offset, size);
        m_offset += piece.size();
        return piece;
    }

private:
    // Not owned: the field itself lives in this record set's m_sets.
    const MemoryRecordset *m_owner;
    qint32 m_index;
    Column m_column;
    quint64 m_chunkMove = ~quint64(0);
    qsizetype m_offset = 0;
};

MemoryRecordset::MemoryRecordset(QList<Column> columns, QList<QVariantList> rows)
{
    appendResultSet(std::move(columns), std::move(rows));
}

MemoryRecordset::~MemoryRecordset() = default;

void MemoryRecordset::appendRow(const QVariantList &row)
{
    // A last set is there because the constructor appends one.
    m_sets.back().rows.append(row);
}

void MemoryRecordset::appendResultSet(QList<Column> columns, QList<QVariantList> rows)
{
    ResultSet set;
    set.rows = std::move(rows);
    for (qint32 i = 0; i < columns.size(); ++i)
        set.fields.push_back(std::make_unique<MemoryField>(this, i, columns[i]));
    // Fields sit behind unique_ptr, so growth of m_sets leaves references to them valid.
    m_sets.push_back(std::move(set));
}

qint32 MemoryRecordset::resultSetCount() const
{
    return qint32(m_sets.size());
}

void MemoryRecordset::setForwardOnly(bool forwardOnly)
{
    m_forwardOnly = forwardOnly;
}

bool MemoryRecordset::isForwardOnly() const
{
    return m_forwardOnly;
}

bool MemoryRecordset::isOpen() const
{
    return !m_closed && !currentSet().fields.empty();
}

bool MemoryRecordset::atEnd() const
{
    // A closed set counts as at its end, which also keeps current() from indexing it.
    return !isOpen() || m_row >= currentSet().rows.size();
}

void MemoryRecordset::moveNext()
{
    if (atEnd())
        throwNoCurrentRow();
    ++m_row;
    ++m_moves;
}

void MemoryRecordset::moveFirst()
{
    // On the first row nothing is fetched again, so even a forward-only set allows the call.
    if (m_forwardOnly && m_row > 0)
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("Rowset does not support fetching backward."));
    m_row = 0;
    ++m_moves;
}

qint32 MemoryRecordset::fieldCount() const
{
    return isOpen() ? qint32(currentSet().fields.size()) : 0;
}

Field &MemoryRecordset::field(qint32 index)
{
    // fieldCount() is 0 on a closed set, so every index throws there, whereas lookup by name
    // returns null.
    if (index < 0 || index >= fieldCount())
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("Item cannot be found in the collection."));
    return *m_sets[m_set].fields[std::size_t(index)];
}

Field *MemoryRecordset::field(const QString &name)
{
    if (!isOpen())
        return nullptr;
    for (const auto &f : m_sets[m_set].fields) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

bool MemoryRecordset::nextRecordset()
{
    // Running past the last set closes the record set for good, with m_set still a valid index. A
    // set without columns in between does not stop the walk.
    if (m_closed || m_set + 1 >= m_sets.size()) {
        m_closed = true;
        return false;
    }
    ++m_set;
    m_row = 0;
    ++m_moves;
    return true;
}

const MemoryRecordset::ResultSet &MemoryRecordset::currentSet() const
{
    return m_sets[m_set];
}

QVariant MemoryRecordset::current(qint32 column) const
{
    if (atEnd())
        throwNoCurrentRow();
    const QVariantList &row = currentSet().rows[m_row];
    // A row shorter than the column list reads as null in its missing columns.
    return column < row.size() ? row[column] : QVariant();
}

} // namespace pelk::db
