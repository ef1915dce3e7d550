// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinNumber.h"

#include "PelkConvert.h"

#include <QtGui/QColor>

namespace phost {

qint32 SkinNumber(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        quint32 value = 0;
        for (const QChar c : QStringView(text).mid(2)) {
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
        return qint32(value);
    }
    // Halves go to the even neighbour, as every other number of the system does.
    return pelk::conv::toInt32(pelk::conv::val(text)).value_or(0);
}

QColor SkinColor(qint32 nValue)
{
    const quint32 bgr = quint32(nValue);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace phost
