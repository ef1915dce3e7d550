// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkGuid.h"

#include <QtCore/QUuid>

namespace pelk {

QString newGuidText(bool braces)
{
    // Every call and every new row takes one: written straight into the text. The bytes stand in the
    // order the text shows them (32-bit, 16-bit and 16-bit groups most significant first, then eight
    // bytes), upper-case digits as hexText writes them.
    static constexpr char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    QString out(braces ? 38 : 32, Qt::Uninitialized);
    QChar *p = out.data();
    if (braces)
        *p++ = u'{';
    for (int i = 0; i < 16; ++i) {
        if (braces && (i == 4 || i == 6 || i == 8 || i == 10))
            *p++ = u'-';
        const auto b = static_cast<unsigned char>(bytes[i]);
        *p++ = QLatin1Char(digits[b >> 4]);
        *p++ = QLatin1Char(digits[b & 15]);
    }
    if (braces)
        *p = u'}';
    return out;
}

bool isBracedGuidText(QStringView text)
{
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const char16_t u = text[i].unicode();
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (u != u'-')
                return false;
        } else if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))) {
            return false;
        }
    }
    return true;
}

quint32 leadingHexValue(QStringView text)
{
    quint32 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        quint32 digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            break;
        value = (value << 4) | digit;
    }
    return value;
}

} // namespace pelk
