// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbRecordset.h"

namespace pelk::db {

// One column of a row being written (EditRow): the column's name and type as the table describes them,
// and what the write does with it. An untouched column is left out of the INSERT or UPDATE, so it
// keeps its default or its current value.
class PELK_DB_EXPORT EditField final : public Field
{
public:
    enum class Change {
        None,  // not written
        Value, // set to value()
        Sum,   // NULL stays replaced by value(); any other value gets addend() added (text: appended)
    };

    EditField(QString name, FieldType type, bool isLong, qint64 definedSize);

    QString name() const override { return m_name; }
    FieldType type() const override { return m_type; }
    bool isLong() const override { return m_isLong; }
    qint64 definedSize() const override { return m_definedSize; }
    qint64 actualSize() const override;
    QVariant value() const override;
    QByteArray getChunk(qint64 size) override;

    // A text for a date column is read as a date (legacy forms included) so that both backends store
    // the same invariant form; every other value is stored as given and converted by the backend.
    void setValue(const QVariant &value) override;
    void appendChunk(const QByteArray &chunk) override;

    // Adds to the current value: addend (a number, or a numeric text, the empty text counting as 0; text
    // columns take any text) is added to a non-NULL value, valueIfNull replaces NULL. Throws pelk::Error (type mismatch) for a
    // column that is neither numeric nor text, or a non-numeric addend for a numeric column.
    void setSum(const QVariant &valueIfNull, const QVariant &addend);

    Change change() const { return m_change; }
    const QVariant &addend() const { return m_addend; }
    bool isNumeric() const;
    bool isText() const;

private:
    QByteArray readBytes() const;

    QString m_name;
    FieldType m_type;
    bool m_isLong;
    qint64 m_definedSize;
    Change m_change = Change::None;
    QVariant m_value;
    QVariant m_addend;
    QByteArray m_chunks; // pieces appended so far
    bool m_chunked = false;
    qsizetype m_readOffset = 0;
    QByteArray m_readBytes; // what getChunk reads from, once taken
    bool m_readTaken = false;
};

} // namespace pelk::db
