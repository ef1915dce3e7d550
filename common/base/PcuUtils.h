// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuEnums.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// GUID texts (the identifiers of all records) and zero-padded hexadecimal numbers. Stateless.
class PELK_COMMON_UTILITY_EXPORT PcuUtils
{
public:
    // A new random GUID in the given PcuGuidFormatEnum format; empty text for any other format.
    QString PcuGenerateGUID(qint32 nFormat = PCU_GUID_FORMAT_GENERAL) const;
    // nValue in upper-case hexadecimal in the width of its own integer type (negative values in two's
    // complement), with "0" in front up to nDigits characters, never cut. Throws pelk::Error 13 when
    // nValue is no number.
    QVariant PcuNumberToHexStr(const QVariant &nValue, const QVariant &nDigits = 0) const;
};
