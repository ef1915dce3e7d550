// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QVariant>

#include <span>

namespace pelk::db {

// The rows of one result set as a backend keeps them after fetching them all, read by MemoryRecordset:
// each value as Field::value() gives it, and for readers of many rows (the result writer) the cell as
// it is stored, without a QVariant.
class PELK_DB_EXPORT StoredRows
{
public:
    // What a stored cell holds, named by the type value() gives for it: Integer qint64, Boolean bool,
    // Double double, Text QString, Bytes QByteArray, Date a stored date text that value() reads as a
    // QDateTime (or leaves as text when it is none), Variant a value kept as it came.
    enum class Kind : quint8 { Null, Integer, Boolean, Double, Text, Date, Bytes, Variant };

    // bytes (UTF-8 for Text and Date) and variant point into the rows and stay valid while the rows
    // are neither changed nor released.
    struct Cell
    {
        Kind kind = Kind::Null;
        qint64 integer = 0; // Integer; Boolean as 0 or 1
        double real = 0;    // Double
        QByteArrayView bytes;
        const QVariant *variant = nullptr;
    };

    virtual ~StoredRows();

    virtual qint32 columnCount() const = 0;
    virtual qsizetype rowCount() const = 0;
    // Of a row that was not released; a row or column out of range is the caller's fault.
    virtual QVariant value(qsizetype row, qint32 column) const = 0;
    // The cell as it is stored; false for a cell of a kind that only value() gives.
    virtual bool cell(qsizetype row, qint32 column, Cell &out) const = 0;
    // The first out.size() cells of a row, left to right, as cell() gives each; false when one of them
    // is of a kind that only value() gives (out then holds nothing of use).
    virtual bool cells(qsizetype row, std::span<Cell> out) const;
    // A forward-only reader has passed every row before row: what holds only those may go.
    virtual void releaseBefore(qsizetype row);
    // For reading a long value in pieces where cell() cannot give its bytes as they are (a server's
    // encoded form): the size in bytes of the value value() gives, and up to size of those bytes from
    // offset decoded into out (how many), without making the whole value. -1 where only value()
    // answers.
    virtual qint64 pieceSize(qsizetype row, qint32 column) const;
    virtual qint64 readPiece(qsizetype row, qint32 column, qint64 offset, char *out, qint64 size) const;

    // The value of a cell, as value() gives it.
    static QVariant cellValue(const Cell &cell);
};

} // namespace pelk::db
