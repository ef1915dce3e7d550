// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryRecordset.h"

#include "PackedRows.h"

#include "PelkError.h"

#include <algorithm>

namespace pelk::db {

namespace {

// Walks through result sets held in memory, whose rows are either lists of values or a StoredRows
// object. m_set and m_row choose the current row, and the fields look their values up there
// through the record set instead of being filled on every move. Two counters, m_moves and
// m_changes, tell a field when its read position or its view of the bytes is out of date, so code
// that moves or adds rows has to raise them. Rows are added to the last result set only, so one
// set must be filled before the next is appended.
QByteArray bytesOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

// Called wherever the current row is needed but atEnd() holds, before m_row is used as an index.
[[noreturn]] void throwNoCurrentRow()
{
    throw Error(ErrorNumber::InvalidCall, QStringLiteral("BOF 或 EOF 为真，或者当前记录已被删除。"));
}

} // namespace

// A field refers to the record set that owns it by plain pointer, so it must not be used after
// that record set is gone.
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
    qint64 actualSize() const override { return source().size; }
    QVariant value() const override { return m_owner->current(m_index); }

    QByteArray getChunk(qint64 size) override
    {
        // A move since the last piece means another row, so reading starts at its first byte.
        // Added rows do not reset the offset: source() finds the bytes again and reading goes on
        // where it was.
        if (m_chunkMove != m_owner->m_moves) {
            m_chunkMove = m_owner->m_moves;
            m_offset = 0;
        }
        const Source &from = source();
        // What is left, but at most size: 10 bytes read by 4 give 4, 4, 2 and then 0. size must
        // not be negative, as std::clamp needs ordered bounds.
        const qint64 count = std::clamp<qint64>(from.size - m_offset, 0, size);
        if (count == 0)
            return {};
        QByteArray piece;
        if (from.pieces) {
            piece.resize(count);
            // A short read throws, so a piece is never padded with bytes that were not read.
            if (m_owner->readPiece(m_index, m_offset, piece.data(), count) != count)
                throw Error(ErrorNumber::Internal, QStringLiteral("读取存储的值失败：") + m_column.name);
        } else {
            // The piece is a copy, so it outlives a move or the release of the stored rows.
            piece = from.bytes.sliced(m_offset, count).toByteArray();
        }
        m_offset += count;
        return piece;
    }

private:
    // Where the current row's value is read from in pieces: its bytes as the rows keep them, the rows'
    // own piece reader, or else the value's bytes made once. Never the whole value again for every
    // piece: a stored file of many megabytes is read in thousands of them.
    struct Source
    {
        // No real count of moves reaches this value, so the first call of source() always looks
        // the value up.
        quint64 moves = ~quint64(0);
        quint64 changes = 0;
        QByteArrayView bytes;
        bool pieces = false;
        qint64 size = 0;
        // Owns the bytes that the view above points to when the rows cannot supply them directly.
        QByteArray held;
    };

    // Finds the bytes once per row and keeps the result until the record set moves or gets rows.
    // m_source is mutable because actualSize() is const and needs it too.
    const Source &source() const
    {
        if (m_source.moves == m_owner->m_moves && m_source.changes == m_owner->m_changes)
            return m_source;
        m_source = Source();
        m_source.moves = m_owner->m_moves;
        m_source.changes = m_owner->m_changes;
        StoredRows::Cell cell;
        // Only these kinds are taken as stored; a Null cell has an empty view and so size 0.
        // Numbers, booleans and dates go on to the branches below, where value() decides their
        // text.
        if (m_owner->storedCell(m_index, cell)
            && (cell.kind == StoredRows::Kind::Bytes || cell.kind == StoredRows::Kind::Text
                || cell.kind == StoredRows::Kind::Null)) {
            m_source.bytes = cell.bytes;
        } else if (const qint64 size = m_owner->pieceSize(m_index); size >= 0) {
            // The value stays with the rows and getChunk() fetches each piece by readPiece(); only
            // the size is kept here.
            m_source.pieces = true;
            m_source.size = size;
            return m_source;
        } else {
            m_source.held = bytesOf(value());
            // The view must be taken after held has its final content, since it points into it.
            m_source.bytes = m_source.held;
        }
        m_source.size = m_source.bytes.size();
        return m_source;
    }

    const MemoryRecordset *m_owner;
    qint32 m_index;
    Column m_column;
    quint64 m_chunkMove = ~quint64(0);
    qsizetype m_offset = 0;
    mutable Source m_source;
};

// Both constructors append a result set, so m_sets is never empty and currentSet() and
// m_sets.back() need no check.
MemoryRecordset::MemoryRecordset(QList<Column> columns, QList<QVariantList> rows)
{
    appendResultSet(std::move(columns), std::move(rows));
}

MemoryRecordset::MemoryRecordset(QList<Column> columns, std::unique_ptr<StoredRows> rows)
{
    appendResultSet(std::move(columns), std::move(rows));
}

MemoryRecordset::~MemoryRecordset() = default;

void MemoryRecordset::appendRow(const QVariantList &row)
{
    // Rows added may move the stored bytes that a field reads its value in pieces from.
    ++m_changes;
    ResultSet &set = m_sets.back();
    if (!set.stored) {
        set.rows.append(row);
        return;
    }
    auto *packed = dynamic_cast<PackedRows *>(set.stored.get());
    // Only rows given as values and PackedRows can grow; any other stored form refuses.
    if (!packed)
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("此记录集不能添加记录。"));
    // Exactly one cell per column is added, as PackedRows finds row ends by counting cells.
    // value(c) gives a null QVariant behind the end of a short list, and surplus values are
    // dropped.
    for (qint32 c = 0; c < packed->columnCount(); ++c)
        packed->addVariant(row.value(c));
}

void MemoryRecordset::appendResultSet(QList<Column> columns, QList<QVariantList> rows)
{
    addResultSet(std::move(columns), std::move(rows), nullptr);
}

void MemoryRecordset::appendResultSet(QList<Column> columns, std::unique_ptr<StoredRows> rows)
{
    addResultSet(std::move(columns), {}, std::move(rows));
}

void MemoryRecordset::addResultSet(QList<Column> columns, QList<QVariantList> rows, std::unique_ptr<StoredRows> stored)
{
    ResultSet set;
    set.rows = std::move(rows);
    set.stored = std::move(stored);
    set.columns = std::move(columns);
    // Growing m_sets moves the earlier result sets, but a moved vector keeps its elements in
    // place, so fields already handed out stay valid.
    m_sets.push_back(std::move(set));
}

std::vector<MemoryRecordset::MemoryField> &MemoryRecordset::fieldsOf(ResultSet &set)
{
    // Made when a field is first asked for, all at once so that none moves later: most reads of
    // stored rows take their cells without a field, and a set of many columns is made for every read.
    if (set.fields.empty() && !set.columns.isEmpty()) {
        set.fields.reserve(std::size_t(set.columns.size()));
        for (qint32 i = 0; i < set.columns.size(); ++i)
            set.fields.emplace_back(this, i, set.columns.at(i)); // at(): the list stays shared, not copied
    }
    return set.fields;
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
    return !m_closed && !currentSet().columns.isEmpty();
}

// A closed set counts as at its end, which keeps the readers below from touching rows it does not
// have.
bool MemoryRecordset::atEnd() const
{
    return !isOpen() || m_row >= rowCount();
}

void MemoryRecordset::moveNext()
{
    if (atEnd())
        throwNoCurrentRow();
    ++m_row;
    ++m_moves;
    // Stepping past the last row passes rowCount(), which lets the stored rows free everything.
    // Re-readable sets must keep their rows for moveFirst().
    if (m_forwardOnly && m_sets[m_set].stored)
        m_sets[m_set].stored->releaseBefore(m_row);
}

void MemoryRecordset::moveFirst()
{
    // On the first row nothing has been released yet, so moveFirst() is still allowed there.
    if (m_forwardOnly && m_row > 0)
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("记录集不支持向后读取。"));
    m_row = 0;
    ++m_moves;
}

qint32 MemoryRecordset::fieldCount() const
{
    return isOpen() ? qint32(currentSet().columns.size()) : 0;
}

Field &MemoryRecordset::field(qint32 index)
{
    // fieldCount() is 0 for a closed set, so every index throws.
    if (index < 0 || index >= fieldCount())
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("在集合中找不到该项目。"));
    return fieldsOf(m_sets[m_set])[std::size_t(index)];
}

Field *MemoryRecordset::field(const QString &name)
{
    if (!isOpen())
        return nullptr;
    for (MemoryField &f : fieldsOf(m_sets[m_set])) {
        // With duplicate names the first column wins.
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

bool MemoryRecordset::nextRecordset()
{
    // With two sets the first call moves on to the second and the next one closes the record set
    // for good. m_set stays on the last set, so currentSet() remains valid. A further set without
    // columns still gives true; isOpen() tells it apart.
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

qsizetype MemoryRecordset::rowCount() const
{
    const ResultSet &set = currentSet();
    return set.stored ? set.stored->rowCount() : set.rows.size();
}

QVariant MemoryRecordset::current(qint32 column) const
{
    if (atEnd())
        throwNoCurrentRow();
    const ResultSet &set = currentSet();
    if (set.stored)
        return column < set.stored->columnCount() ? set.stored->value(m_row, column) : QVariant();
    const QVariantList &row = set.rows[m_row];
    // A row shorter than the column list reads as NULL in the missing columns.
    return column < row.size() ? row[column] : QVariant();
}

bool MemoryRecordset::storedCell(qint32 column, StoredRows::Cell &out) const
{
    if (atEnd())
        throwNoCurrentRow();
    const ResultSet &set = currentSet();
    // The column is checked here because the stored rows index their cells without a check of
    // their own.
    return set.stored && column >= 0 && column < set.stored->columnCount() && set.stored->cell(m_row, column, out);
}

qint64 MemoryRecordset::pieceSize(qint32 column) const
{
    if (atEnd())
        throwNoCurrentRow();
    const ResultSet &set = currentSet();
    // -1 means that the value has no piece reader, which sends source() to value() instead.
    return set.stored && column < set.stored->columnCount() ? set.stored->pieceSize(m_row, column) : -1;
}

qint64 MemoryRecordset::readPiece(qint32 column, qint64 offset, char *out, qint64 size) const
{
    if (atEnd())
        throwNoCurrentRow();
    const ResultSet &set = currentSet();
    return set.stored && column < set.stored->columnCount() ? set.stored->readPiece(m_row, column, offset, out, size)
                                                            : -1;
}

bool MemoryRecordset::storedCells(std::span<StoredRows::Cell> out) const
{
    if (atEnd())
        throwNoCurrentRow();
    const ResultSet &set = currentSet();
    return set.stored && qsizetype(out.size()) <= set.stored->columnCount() && set.stored->cells(m_row, out);
}

const QList<MemoryRecordset::Column> &MemoryRecordset::columns() const
{
    return currentSet().columns;
}

qsizetype MemoryRecordset::rowsAhead() const
{
    // The current row counts too: on row 2 (0-based) of 5 this gives 3.
    return atEnd() ? 0 : rowCount() - m_row;
}

} // namespace pelk::db
