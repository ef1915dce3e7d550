// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuUtils.h"

#include "PcuUtils.h"

QString QcuUtils::QcuGenerateGUID(qint32 nFormat) const
{
    return PcuUtils().PcuGenerateGUID(nFormat);
}

QVariant QcuUtils::QcuNumberToHexStr(const QVariant &nValue, const QVariant &nDigits) const
{
    return PcuUtils().PcuNumberToHexStr(nValue, nDigits);
}
