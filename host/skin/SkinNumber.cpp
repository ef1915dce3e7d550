// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinNumber.h"

#include "PelkConvert.h"

#include <QtGui/QColor>

namespace phost {

// Turns skin file text into integers and such integers into colours.
qint32 SkinNumber(const QString &sText)
{
    return pelk::conv::leadingNumber(sText);
}

QColor SkinColor(qint32 nValue)
{
    const quint32 bgr = quint32(nValue);
    // 0x336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace phost
