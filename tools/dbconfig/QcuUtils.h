// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuEnums.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// The set-up program's GUID and hexadecimal helpers: those of PcuUtils under the program's names.
class QcuUtils
{
public:
    // Format 0: the upper-case GUID text in braces; 1: its 32 digits alone; "" on failure.
    QString QcuGenerateGUID(qint32 nFormat = PCU_GUID_FORMAT_GENERAL) const;
    QVariant QcuNumberToHexStr(const QVariant &nValue, const QVariant &nDigits = 0) const;
};
