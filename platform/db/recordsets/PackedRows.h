// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "StoredRows.h"

#include <vector>

namespace pelk::db {

// Rows packed cell after cell into a few large blocks instead of a QVariant per cell: fetching many
// rows costs one copy of their bytes, and a forward-only reader gives back the blocks it has passed.
// Cells are added row by row, left to right.
class PELK_DB_EXPORT PackedRows final : public StoredRows
{
public:
    explicit PackedRows(qint32 columns);
    ~PackedRows() override;
    PackedRows(const PackedRows &) = delete;
    PackedRows &operator=(const PackedRows &) = delete;

    void addNull();
    void addInteger(qint64 value);
    void addBoolean(bool value);
    void addDouble(double value);
    void addText(QByteArrayView utf8);
    void addDate(QByteArrayView utf8);
    void addBytes(QByteArrayView bytes);
    void addVariant(const QVariant &value);

    // The kind of the column's first cell that is not NULL; Null when there is none.
    Kind firstKind(qint32 column) const;

    qint32 columnCount() const override;
    // Complete rows, released ones included.
    qsizetype rowCount() const override;
    QVariant value(qsizetype row, qint32 column) const override;
    bool cell(qsizetype row, qint32 column, Cell &out) const override;
    bool cells(qsizetype row, std::span<Cell> out) const override;
    void releaseBefore(qsizetype row) override;

private:
    struct Block;
    struct RowStart
    {
        quint32 block;
        quint32 offset;
    };
    struct Place
    {
        qsizetype row = -1;
        qint32 column = 0;
        const char *at = nullptr;
    };
    char *room(Kind kind, qsizetype size);
    // Reads the cell at p; answers where the next one starts.
    const char *readCell(const char *p, Cell &out) const;
    void addWithLength(Kind kind, QByteArrayView bytes);

    qint32 m_columns;
    qsizetype m_cells = 0;
    // The column the next cell is added to: kept rather than worked out by a division at every cell.
    qint32 m_column = 0;
    std::vector<Block> m_blocks;
    std::size_t m_released = 0; // blocks given back, from the first
    std::vector<RowStart> m_rows;
    std::vector<QVariant> m_variants;
    std::vector<Kind> m_firstKinds;
    mutable Place m_last; // the cell read last: rows are read left to right
};

} // namespace pelk::db
