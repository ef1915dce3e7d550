// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredRows.h"

#include "DbTypes.h"

namespace pelk::db {

// Gives a row store working defaults: releasing drops nothing, piecewise reading answers -1, and
// cells() is built on the store's own cell(). cellValue() turns a stored cell into the QVariant
// that value() promises.
StoredRows::~StoredRows() = default;

void StoredRows::releaseBefore(qsizetype)
{
}

qint64 StoredRows::pieceSize(qsizetype, qint32) const
{
    return -1;
}

qint64 StoredRows::readPiece(qsizetype, qint32, qint64, char *, qint64) const
{
    return -1;
}

bool StoredRows::cells(qsizetype row, std::span<Cell> out) const
{
    for (std::size_t c = 0; c < out.size(); ++c) {
        // A false stops the loop with the earlier entries of out already overwritten.
        if (!cell(row, qint32(c), out[c]))
            return false;
    }
    return true;
}

QVariant StoredRows::cellValue(const Cell &cell)
{
    switch (cell.kind) {
    case Kind::Null:
        break;
    case Kind::Integer:
        return cell.integer;
    case Kind::Boolean:
        return cell.integer != 0;
    case Kind::Double:
        return cell.real;
    case Kind::Text:
        return QString::fromUtf8(cell.bytes);
    case Kind::Date:
        return detail::dateValue(cell.bytes);
    case Kind::Bytes:
        return cell.bytes.toByteArray();
    case Kind::Variant:
        // The pointer must be set for this kind; it is read without a test.
        return *cell.variant;
    }
    return {};
}

} // namespace pelk::db
