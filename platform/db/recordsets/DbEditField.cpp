// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbEditField.h"

#include "PelkConvert.h"
#include "PelkError.h"

namespace pelk::db {

// Holds the new content of one column until a write takes it, either whole in m_value or as bytes
// gathered in m_chunks, with m_chunked telling which of the two counts. setValue and appendChunk
// each drop what the other left, and both discard the copy that getChunk hands out in pieces.
// setSum builds on setValue: m_value then holds what replaces NULL and m_addend what is added
// otherwise. m_change starts as None and tells the writer which of these cases applies.
EditField::EditField(QString name, FieldType type, bool isLong, qint64 definedSize)
    : m_name(std::move(name)), m_type(type), m_isLong(isLong), m_definedSize(definedSize)
{
}

QVariant EditField::value() const
{
    if (!m_chunked)
        return m_value;
    switch (m_type) {
    case FieldType::LongVarChar:
    case FieldType::LongVarWChar:
    case FieldType::VarChar:
    case FieldType::VarWChar:
    case FieldType::Char:
    case FieldType::WChar:
        // The pieces are decoded together, so a UTF-8 character split between two of them still
        // comes out whole.
        return QString::fromUtf8(m_chunks);
    default:
        return m_chunks;
    }
}

qint64 EditField::actualSize() const
{
    return readBytes().size();
}

QByteArray EditField::readBytes() const
{
    // Pieces appended are the value's bytes already (text as UTF-8).
    if (m_chunked)
        return m_chunks;
    // NULL has no bytes, so actualSize() gives 0 and getChunk() an empty piece.
    if (m_value.isNull())
        return {};
    // Binary values keep their bytes; all others go through their text, so the number 42 counts as
    // 2 bytes.
    return m_value.typeId() == QMetaType::QByteArray ? m_value.toByteArray() : m_value.toString().toUtf8();
}

QByteArray EditField::getChunk(qint64 size)
{
    // The bytes are taken once, not again for every piece.
    if (!m_readTaken) {
        m_readBytes = readBytes();
        m_readTaken = true;
    }
    // mid() gives a shorter piece at the end and an empty one behind it: 10 bytes read by 4 come
    // as 4, 4, 2 and then nothing.
    const QByteArray piece = m_readBytes.mid(m_readOffset, size);
    m_readOffset += piece.size();
    return piece;
}

void EditField::setValue(const QVariant &value)
{
    m_change = Change::Value;
    m_chunked = false;
    m_chunks.clear();
    m_readOffset = 0;
    m_readBytes.clear();
    m_readTaken = false;
    m_value = value;
    // Only texts need the date reading below; the value is already stored as given.
    if (value.typeId() != QMetaType::QString)
        return;
    if (m_type == FieldType::DBTimeStamp || m_type == FieldType::DBDate || m_type == FieldType::DBTime
        || m_type == FieldType::Date) {
        // A text that cannot be read as a date stays in m_value unchanged. A DBDate column keeps
        // the day only, the other types the full date-time.
        if (const auto date = conv::toDateTime(value.toString()))
            m_value = m_type == FieldType::DBDate ? QVariant(date->date()) : QVariant(*date);
    }
}

void EditField::appendChunk(const QByteArray &chunk)
{
    // Only the first piece after a setValue, or on an untouched field, replaces the value; later
    // ones go behind it.
    if (!m_chunked) {
        m_chunked = true;
        m_chunks.clear();
        m_value = QVariant();
        m_readOffset = 0;
    }
    // The read copy lacks the new piece, so getChunk has to take it again.
    m_readBytes.clear();
    m_readTaken = false;
    m_change = Change::Value;
    m_chunks += chunk;
}

bool EditField::isNumeric() const
{
    switch (m_type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::TinyInt:
    case FieldType::UnsignedTinyInt:
    case FieldType::UnsignedSmallInt:
    case FieldType::UnsignedInt:
    case FieldType::UnsignedBigInt:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Decimal:
    case FieldType::Numeric:
    case FieldType::VarNumeric:
        return true;
    default:
        return false;
    }
}

bool EditField::isText() const
{
    switch (m_type) {
    case FieldType::BSTR:
    case FieldType::Char:
    case FieldType::WChar:
    case FieldType::VarChar:
    case FieldType::VarWChar:
    case FieldType::LongVarChar:
    case FieldType::LongVarWChar:
        return true;
    default:
        return false;
    }
}

void EditField::setSum(const QVariant &valueIfNull, const QVariant &addend)
{
    // The amount is worked out before the field is touched, so a refused addend leaves the earlier
    // value and change in place.
    QVariant amount = addend;
    if (isNumeric()) {
        if (addend.typeId() == QMetaType::QString && addend.toString().isEmpty()) {
            amount = qint64(0); // an empty text adds nothing
        } else if (addend.typeId() == QMetaType::QString) {
            const auto number = conv::toNumber(addend.toString());
            if (!number)
                throw Error(ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配 - 不是数字：") + m_name
                                                           + QStringLiteral(": ") + addend.toString());
            amount = *number;
        }
    } else if (isText()) {
        amount = addend.toString();
    } else {
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("类型不符：只有数字列和文本列才能追加内容：") + m_name);
    }
    // setValue marks the field as Change::Value, so Sum must be set after it. With valueIfNull 1
    // and addend 1, a stored NULL becomes 1 and a stored 4 becomes 5.
    setValue(valueIfNull);
    m_change = Change::Sum;
    m_addend = amount;
}

} // namespace pelk::db
