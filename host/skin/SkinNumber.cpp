// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinNumber.h"

#include "PelkConvert.h"
#include "PelkGuid.h"

#include <QtGui/QColor>

namespace phost {

qint32 SkinNumber(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive))
        return qint32(pelk::leadingHexValue(QStringView(text).mid(2)));
    // Halves go to the even neighbour, as every other number of the system does.
    return pelk::conv::toInt32(pelk::conv::val(text)).value_or(0);
}

QColor SkinColor(qint32 nValue)
{
    const quint32 bgr = quint32(nValue);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace phost
