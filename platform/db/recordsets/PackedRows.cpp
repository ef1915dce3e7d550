// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackedRows.h"

#include "PelkError.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace pelk::db {

namespace {

// The first block starts small and grows up to growLimit: a read of a few rows takes little. Every
// further block has blockSize, or more for a row that needs more.
constexpr qsizetype firstBlockSize = 1024;
constexpr qsizetype growLimit = 64 * 1024;
constexpr qsizetype blockSize = 1024 * 1024;

// Cells follow one another without padding, so a number can start at any address; memcpy reads it
// where a cast pointer would need alignment.
template <class T>
T load(const char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The full length of a cell with its kind byte, which is the step to the next cell. Text, Date and
// Bytes carry a 4-byte length first, so "abc" takes 1 + 4 + 3 = 8 bytes.
qsizetype cellSize(const char *p)
{
    switch (PackedRows::Kind(*p)) {
    case PackedRows::Kind::Null:
        return 1;
    case PackedRows::Kind::Boolean:
        return 2;
    case PackedRows::Kind::Integer:
    case PackedRows::Kind::Double:
        return 9;
    case PackedRows::Kind::Variant:
        return 1 + qsizetype(sizeof(quint32));
    case PackedRows::Kind::Text:
    case PackedRows::Kind::Date:
    case PackedRows::Kind::Bytes:
        break;
    }
    return 1 + qsizetype(sizeof(quint32)) + qsizetype(load<quint32>(p + 1));
}

} // namespace

// One piece of malloc memory with a single owner. It uses malloc rather than new so that grow()
// can use realloc.
struct PackedRows::Block
{
    Block() = default;
    // Swapping with the empty default leaves the source without memory, so its destructor frees
    // nothing.
    Block(Block &&other) noexcept { *this = std::move(other); }
    Block &operator=(Block &&other) noexcept
    {
        std::swap(data, other.data);
        std::swap(capacity, other.capacity);
        std::swap(used, other.used);
        return *this;
    }
    ~Block() { release(); }

    explicit Block(qsizetype size) : data(static_cast<char *>(std::malloc(std::size_t(size)))), capacity(size)
    {
        if (!data)
            throw std::bad_alloc();
    }

    void grow(qsizetype size)
    {
        char *grown = static_cast<char *>(std::realloc(data, std::size_t(size)));
        // A failed realloc leaves the old memory valid and still owned by data.
        if (!grown)
            throw std::bad_alloc();
        data = grown;
        capacity = size;
    }

    // Leaves an empty block in the list, so the block numbers in m_rows stay right.
    void release()
    {
        std::free(data);
        data = nullptr;
        capacity = used = 0;
    }

    char *data = nullptr;
    qsizetype capacity = 0;
    qsizetype used = 0;
};

PackedRows::PackedRows(qint32 columns) : m_columns(columns), m_firstKinds(std::size_t(columns), Kind::Null)
{
}

PackedRows::~PackedRows() = default;

qint32 PackedRows::columnCount() const
{
    return m_columns;
}

qsizetype PackedRows::rowCount() const
{
    // Only complete rows count: 7 cells in 3 columns are 2 rows, the third being unfinished.
    return m_columns > 0 ? m_cells / m_columns : 0;
}

// The kind of the column's first cell that is not NULL, or Null while there is none.
PackedRows::Kind PackedRows::firstKind(qint32 column) const
{
    return m_firstKinds.at(std::size_t(column));
}

// Reserves size bytes for the next cell, kind byte included, writes the kind and returns the place
// behind it. Cells must come row by row in column order, since the position is counted here and
// not passed in. The pointer is good only until the next call, which may move the block.
char *PackedRows::room(Kind kind, qsizetype size)
{
    const bool rowStarts = m_column == 0;
    m_last = {}; // a block may move
    if (m_blocks.empty())
        m_blocks.emplace_back(std::max(firstBlockSize, size));
    Block *block = &m_blocks.back();
    if (block->capacity - block->used < size) {
        const qsizetype needed = block->used + size;
        if (m_blocks.size() == 1 && needed <= growLimit) {
            // Doubling keeps the number of moves low: with 1000 of 1024 bytes used, a cell of 100
            // needs 1100 and the block grows to 2048.
            block->grow(std::min(growLimit, std::max(needed, 2 * block->capacity)));
        } else {
            // A row lies in one block: the cells the row has so far move with it.
            const qsizetype partial = rowStarts ? 0 : block->used - qsizetype(m_rows.back().offset);
            Block next(std::max(blockSize, partial + size));
            if (partial > 0) {
                std::memcpy(next.data, block->data + (block->used - partial), std::size_t(partial));
                block->used -= partial;
                next.used = partial;
                // The unfinished row now starts at offset 0 of the block about to be pushed, whose
                // number is the present block count.
                m_rows.back() = {quint32(m_blocks.size()), 0};
            }
            m_blocks.push_back(std::move(next));
            block = &m_blocks.back();
        }
    }
    // Recorded only after a block was chosen, so that the row's start names the block its first
    // cell really lies in.
    if (rowStarts)
        m_rows.push_back({quint32(m_blocks.size() - 1), quint32(block->used)});
    char *p = block->data + block->used;
    block->used += size;
    *p = char(kind);
    Kind &first = m_firstKinds[std::size_t(m_column)];
    if (first == Kind::Null)
        first = kind;
    ++m_cells;
    if (++m_column == m_columns)
        m_column = 0;
    return p + 1;
}

void PackedRows::addWithLength(Kind kind, QByteArrayView bytes)
{
    if (bytes.size() > qsizetype(std::numeric_limits<quint32>::max()) - 4096) {
        // Larger than any value either database hands out; kept whole all the same.
        const QByteArray copy = bytes.toByteArray();
        addVariant(cellValue(Cell{kind, 0, 0, QByteArrayView(copy), nullptr}));
        return;
    }
    // The length is stored even when it is 0, which keeps an empty text distinct from NULL.
    const quint32 length = quint32(bytes.size());
    char *p = room(kind, 1 + qsizetype(sizeof length) + bytes.size());
    std::memcpy(p, &length, sizeof length);
    // An empty view may have a null pointer, which memcpy must not be given.
    if (length > 0)
        std::memcpy(p + sizeof length, bytes.data(), length);
}

void PackedRows::addNull()
{
    room(Kind::Null, 1);
}

void PackedRows::addInteger(qint64 value)
{
    std::memcpy(room(Kind::Integer, 1 + sizeof value), &value, sizeof value);
}

void PackedRows::addBoolean(bool value)
{
    *room(Kind::Boolean, 2) = value ? 1 : 0;
}

void PackedRows::addDouble(double value)
{
    std::memcpy(room(Kind::Double, 1 + sizeof value), &value, sizeof value);
}

void PackedRows::addText(QByteArrayView utf8)
{
    addWithLength(Kind::Text, utf8);
}

void PackedRows::addDate(QByteArrayView utf8)
{
    addWithLength(Kind::Date, utf8);
}

void PackedRows::addBytes(QByteArrayView bytes)
{
    addWithLength(Kind::Bytes, bytes);
}

// The QVariant itself is kept in m_variants and the cell holds only its index, because a block is
// moved as raw bytes and a QVariant must not be.
void PackedRows::addVariant(const QVariant &value)
{
    const quint32 index = quint32(m_variants.size());
    m_variants.push_back(value);
    std::memcpy(room(Kind::Variant, 1 + sizeof index), &index, sizeof index);
}

// Cells have no fixed width, so a column is found by stepping over those before it. m_last
// remembers the last place, so reading columns 0, 1, 2 in order takes one step each, while going
// back to column 1 starts at the row's first cell. Row and column must be valid; they are not
// checked here.
bool PackedRows::cell(qsizetype row, qint32 column, Cell &out) const
{
    const RowStart start = m_rows[std::size_t(row)];
    // Tested before m_last is used, as its pointer may lead into a block that has been freed.
    if (start.block < m_released)
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("记录集不支持向后读取。"));
    const char *p;
    if (m_last.row == row && m_last.column <= column) {
        p = m_last.at;
        for (qint32 c = m_last.column; c < column; ++c)
            p += cellSize(p);
    } else {
        p = m_blocks[start.block].data + start.offset;
        for (qint32 c = 0; c < column; ++c)
            p += cellSize(p);
    }
    m_last = {row, column, p};
    readCell(p, out);
    return true;
}

bool PackedRows::cells(qsizetype row, std::span<Cell> out) const
{
    const RowStart start = m_rows[std::size_t(row)];
    if (start.block < m_released)
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("记录集不支持向后读取。"));
    // One walk along the row instead of one per cell.
    const char *p = m_blocks[start.block].data + start.offset;
    // No more cells are read than a row has, so the walk cannot run into the next row; a longer
    // span makes the result false.
    const std::size_t count = std::min(out.size(), std::size_t(m_columns));
    for (std::size_t c = 0; c < count; ++c)
        p = readCell(p, out[c]);
    return count == out.size();
}

// Decodes the cell at p and returns the start of the next one. The bytes and variant of the result
// point into the rows' own storage and are not copies.
const char *PackedRows::readCell(const char *p, Cell &out) const
{
    const char *const next = p + cellSize(p);
    out = Cell();
    out.kind = Kind(*p++);
    switch (out.kind) {
    case Kind::Null:
        break;
    case Kind::Integer:
        out.integer = load<qint64>(p);
        break;
    case Kind::Boolean:
        out.integer = *p;
        break;
    case Kind::Double:
        out.real = load<double>(p);
        break;
    case Kind::Text:
    case Kind::Date:
    case Kind::Bytes:
        // The view becomes invalid when its block is released or moved by adding cells.
        out.bytes = QByteArrayView(p + sizeof(quint32), qsizetype(load<quint32>(p)));
        break;
    case Kind::Variant:
        out.variant = &m_variants[load<quint32>(p)];
        break;
    }
    return next;
}

QVariant PackedRows::value(qsizetype row, qint32 column) const
{
    Cell c;
    cell(row, column, c);
    return cellValue(c);
}

// Frees whole blocks only: if row lies in block 2, blocks 0 and 1 go and earlier rows in block 2
// stay readable. A row at or past the count frees every block.
void PackedRows::releaseBefore(qsizetype row)
{
    // Rows lie whole in one block and in order: every block before the row's own holds earlier rows only.
    const std::size_t passed = row < rowCount() ? m_rows[std::size_t(row)].block : m_blocks.size();
    // m_released keeps its value between calls, so each block is released once and a smaller row
    // changes nothing.
    for (; m_released < passed; ++m_released)
        m_blocks[m_released].release();
}

} // namespace pelk::db
