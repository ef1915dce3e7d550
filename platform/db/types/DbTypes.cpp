// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbTypes.h"

#include "PelkConvert.h"
#include "PelkError.h"

namespace pelk::db::detail {

// Holds the conversions between stored forms and Qt values, with the size and date tests that go
// with field types. On the way in, the UTF-8 dateValue() tries the bytes directly and hands
// whatever is not plainly a date to the QString one, which ends with the unchanged text if no
// reader accepts it. On the way out, boundText() picks the text form by the value's Qt type. The
// functions share no state and can be called in any order.
qint64 fixedSize(FieldType type)
{
    switch (type) {
    case FieldType::TinyInt:
    case FieldType::UnsignedTinyInt:
        return 1;
    case FieldType::SmallInt:
    case FieldType::UnsignedSmallInt:
    case FieldType::Boolean:
        return 2;
    case FieldType::Integer:
    case FieldType::UnsignedInt:
    case FieldType::Single:
        return 4;
    case FieldType::BigInt:
    case FieldType::UnsignedBigInt:
    case FieldType::Double:
    case FieldType::Currency:
        return 8;
    case FieldType::DBDate:
    case FieldType::DBTime:
        return 6;
    case FieldType::DBTimeStamp:
    case FieldType::GUID:
        return 16;
    case FieldType::Numeric:
    case FieldType::Decimal:
        return 19;
    default:
        return -1;
    }
}

bool isDateType(FieldType type)
{
    return type == FieldType::DBTimeStamp || type == FieldType::DBDate || type == FieldType::DBTime
        || type == FieldType::Date;
}

QVariant dateValue(const QString &text)
{
    conv::DateTimeFields fields;
    // NoDate settles the matter and returns the text; only Other goes on to the second reader
    // below.
    switch (conv::readStoredDate(text, fields)) {
    case conv::StoredDate::Date:
        return fields.toDateTime();
    case conv::StoredDate::NoDate:
        return text;
    case conv::StoredDate::Other:
        break;
    }
    // Server forms may carry up to six fractional digits; the date reader takes milliseconds.
    QString t = text;
    const qsizetype dot = t.lastIndexOf(u'.');
    // The dot must follow the last colon of a time, so the dots of a date such as "31.12.2020" are
    // left alone.
    if (dot > 0 && t.indexOf(u':') >= 0 && dot > t.lastIndexOf(u':')) {
        qsizetype end = dot + 1;
        while (end < t.size() && t[end].isDigit())
            ++end;
        // Digits are cut, not rounded, and short fractions are filled up: "10:15:30.123456+08"
        // becomes "10:15:30.123+08", and ".5" becomes ".500". What follows the digits is kept.
        QString fraction = t.mid(dot + 1, end - dot - 1).left(3);
        while (fraction.size() < 3)
            fraction += u'0';
        t = t.left(dot + 1) + fraction + t.mid(end);
    }
    if (const auto value = conv::toDateTime(t))
        return *value;
    return text;
}

QVariant dateValue(QByteArrayView utf8)
{
    conv::DateTimeFields fields;
    // Spares the conversion to QString for texts recognised at once; the other two outcomes are
    // worked out again by the overload.
    if (conv::readStoredDate(utf8, fields) == conv::StoredDate::Date)
        return fields.toDateTime();
    return dateValue(QString::fromUtf8(utf8));
}

QString boundText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString text = conv::dateTimeText(dt);
        // Padding keeps the value: 7 ms is written ".007", where ".7" would mean 700 ms.
        if (dt.time().msec() != 0)
            text += u'.' + QString::number(dt.time().msec()).rightJustified(3, u'0');
        return text;
    }
    case QMetaType::QDate:
        return conv::dateText(value.toDate());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits bring every finite double back exactly, at the price of
        // texts like "0.10000000000000001" for 0.1.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Strings and integers come here, and so does an invalid QVariant, which gives an empty text.
    default: {
        QString text = value.toString();
        if (text.contains(QChar(u'\0')))
            throw Error(ErrorNumber::Internal, QStringLiteral("文本中含有不能保存的控制字符。"));
        return text;
    }
    }
}

} // namespace pelk::db::detail
