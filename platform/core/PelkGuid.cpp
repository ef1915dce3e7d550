// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkGuid.h"

#include <QtCore/QUuid>

namespace pelk {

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

} // namespace pelk
