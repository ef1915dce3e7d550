// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkGuid.h"

#include <QtCore/QUuid>

namespace pelk {

// Makes GUID text and reads hexadecimal text back. newGuidText writes a random id as 32 digits, or
// with hyphens and braces in the 38-character form that isBracedGuidText accepts. leadingHexValue
// is independent of both and reads as many leading digits as it finds.
QString newGuidText(bool braces)
{
    const QUuid id = QUuid::createUuid();
    // Groups as the standard structure holds them: 32-bit, 16-bit, 16-bit, then eight bytes.
    QString groups[5] = {hexText(quint32(id.data1), 8), hexText(quint16(id.data2), 4),
                         hexText(quint16(id.data3), 4), {}, {}};
    for (int i = 0; i < 2; ++i)
        groups[3] += hexText(quint8(id.data4[i]), 2);
    for (int i = 2; i < 8; ++i)
        groups[4] += hexText(quint8(id.data4[i]), 2);
    if (!braces)
        return groups[0] + groups[1] + groups[2] + groups[3] + groups[4];
    return u'{' + groups[0] + u'-' + groups[1] + u'-' + groups[2] + u'-' + groups[3] + u'-' + groups[4] + u'}';
}

bool isBracedGuidText(QStringView text)
{
    // The size is tested first, because front() and back() need a non-empty view. 38 is 32 digits,
    // 4 hyphens and 2 braces.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const char16_t u = text[i].unicode();
        // Hyphens follow groups of 8, 4, 4 and 4 digits after the brace: 1 + 8 = 9, then 14, 19
        // and 24.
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
        // "1Fz" gives 1, then 1 * 16 + 15 = 31, and stops at "z". Beyond eight digits the highest
        // ones are shifted out.
        value = (value << 4) | digit;
    }
    return value;
}

} // namespace pelk
