// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbFieldType.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace pelk::db {

// One column of a record set, read at the record set's current row. Values by type: whole numbers
// qint64, fractional numbers double, text QString, date-times QDateTime, binary QByteArray; NULL is a
// null QVariant (distinct from an empty text).
class PELK_DB_EXPORT Field
{
public:
    virtual ~Field() = default;

    virtual QString name() const = 0;          // as the statement returned it
    virtual FieldType type() const = 0;
    virtual bool isLong() const = 0;           // the long-field flag: BLOB/BYTEA and long text
    virtual qint64 definedSize() const = 0;    // declared size, -1 when unbounded
    virtual qint64 actualSize() const = 0;     // bytes of the current value (UTF-8 for text), 0 for NULL
    virtual QVariant value() const = 0;
    // The next piece (at most size bytes) of the current value; empty once everything was read. Text
    // comes as UTF-8 bytes. Reading starts over at every row.
    virtual QByteArray getChunk(qint64 size) = 0;

    // Writing, for the fields of a row being written (EditRow); the fields of a record set are read-only
    // and throw. setValue takes the forms value() gives (a text is converted by the column's type when it
    // is stored); appendChunk replaces the value with its first piece and adds every further piece
    // behind it (text as UTF-8 bytes).
    virtual void setValue(const QVariant &value);
    virtual void appendChunk(const QByteArray &chunk);
};

// The rows of one statement, possibly followed by further result sets of the same batch. Failures of
// the backend throw pelk::Error with the backend's number and text.
class PELK_DB_EXPORT Recordset
{
public:
    virtual ~Recordset() = default;

    virtual bool isOpen() const = 0;           // the current result set has columns
    virtual bool atEnd() const = 0;            // past the last row (true for a closed set)
    virtual void moveNext() = 0;
    virtual void moveFirst() = 0;              // only for re-readable sets; throws otherwise
    virtual qint32 fieldCount() const = 0;
    virtual Field &field(qint32 index) = 0;    // 0-based; throws for a bad index
    virtual Field *field(const QString &name) = 0; // without regard to case; nullptr when none
    virtual bool nextRecordset() = 0;          // false when the batch has no further result set
};

} // namespace pelk::db
