// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QString>

class IPelkHost;
class QDate;

// The data of the host's notice window: the notices of one type published in a date range. No user
// interface; a failure answers False with the error recorded for GetLastError and RaiseLastError.
class clsCHLInfoHelper : public clsCHLDataHelper
{
public:
    clsCHLInfoHelper();
    ~clsCHLInfoHelper();
    clsCHLInfoHelper(const clsCHLInfoHelper &) = delete;
    clsCHLInfoHelper &operator=(const clsCHLInfoHelper &) = delete;

    // Keeps the host object (owned by the host) and takes the data access engine from it.
    void SetHostObj(IPelkHost *cIHostObj);

    // sDataXml: the notices of type nInfoType (0: every type) published from dtFrom to dtTo, whole
    // days; a null date stands for 1949-10-01 (from) and today (to). Empty when there is none.
    bool GetInfoDataList(QString &sDataXml, const QDate &dtFrom, const QDate &dtTo, qint32 nInfoType);
};
