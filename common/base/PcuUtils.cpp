// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuUtils.h"

#include "PcuThisUtils.h"

#include "PelkError.h"
#include "PelkGuid.h"

#include <limits>

QString PcuUtils::PcuGenerateGUID(qint32 nFormat) const
{
    return pcu::ThisUtils::GenerateGUID(nFormat);
}

QVariant PcuUtils::PcuNumberToHexStr(const QVariant &nValue, const QVariant &nDigits) const
{
    const int digits = nDigits.toInt();
    // The width is the one of the type the variant holds.
    switch (nValue.typeId()) {
    case QMetaType::Char:
        return pelk::hexText(nValue.value<char>(), digits);
    case QMetaType::SChar:
        return pelk::hexText(nValue.value<signed char>(), digits);
    case QMetaType::UChar:
        return pelk::hexText(nValue.value<uchar>(), digits);
    case QMetaType::Short:
        return pelk::hexText(nValue.value<short>(), digits);
    case QMetaType::UShort:
        return pelk::hexText(nValue.value<ushort>(), digits);
    case QMetaType::Char16:
        return pelk::hexText(quint16(nValue.value<char16_t>()), digits);
    case QMetaType::Int:
        return pelk::hexText(nValue.value<int>(), digits);
    case QMetaType::UInt:
        return pelk::hexText(nValue.value<uint>(), digits);
    case QMetaType::Char32:
        return pelk::hexText(quint32(nValue.value<char32_t>()), digits);
    case QMetaType::Long:
        return pelk::hexText(nValue.value<long>(), digits);
    case QMetaType::ULong:
        return pelk::hexText(nValue.value<ulong>(), digits);
    case QMetaType::LongLong:
        return pelk::hexText(nValue.value<qlonglong>(), digits);
    case QMetaType::ULongLong:
        return pelk::hexText(nValue.value<qulonglong>(), digits);
    default:
        break;
    }
    // Anything else that holds a whole number (a double, a numeric text) is written as the 32-bit
    // value it fits into, else as 64-bit.
    bool ok = false;
    const qint64 value = nValue.toLongLong(&ok);
    if (!ok)
        throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return pelk::hexText(qint32(value), digits);
    return pelk::hexText(value, digits);
}
