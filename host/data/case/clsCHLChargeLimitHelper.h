// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QString>

class IPelkHost;

// The charge-limit list of one charge type ("chargelimit.getitems_format"). No user interface; a
// failure answers False with the error recorded for GetLastError and RaiseLastError.
class clsCHLChargeLimitHelper : public clsCHLDataHelper
{
public:
    clsCHLChargeLimitHelper();
    ~clsCHLChargeLimitHelper();

    // Keeps the host object (owned by the host) and, when it serves one, its data access engine.
    void SetHostObj(IPelkHost *cIHostObj);

    // sDataXml: the data XML of the bands of sChargeType, empty on failure.
    bool GetChargeLimitList(QString &sDataXml, const QString &sChargeType);
};
