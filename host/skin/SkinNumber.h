// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class QColor;

namespace phost {

// A number of a skin file (colours, mask colours): the leading number of the text, decimal or
// hexadecimal after "&H" (any letter case), rounded to a 32-bit integer; 0 for an empty or
// non-numeric text and for a decimal number outside the 32-bit range. Hexadecimal numbers keep
// their low 32 bits, so "&HFFFFFFFF" is -1.
qint32 SkinNumber(const QString &sText);

// The colour of a skin colour number, which is written in the 0xBBGGRR form (red in the low byte);
// the top byte is ignored.
QColor SkinColor(qint32 nValue);

} // namespace phost
