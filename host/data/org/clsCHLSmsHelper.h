// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QString>

class IPelkHost;
class QDate;

// The data of the host's SMS log window: an employee's messages of one send status created in a
// date range. No user interface; a failure answers False with the error recorded for GetLastError
// and RaiseLastError.
class clsCHLSmsHelper : public clsCHLDataHelper
{
public:
    clsCHLSmsHelper();
    ~clsCHLSmsHelper();
    clsCHLSmsHelper(const clsCHLSmsHelper &) = delete;
    clsCHLSmsHelper &operator=(const clsCHLSmsHelper &) = delete;

    // Keeps the host object (owned by the host) and takes the data access engine from it.
    void SetHostObj(IPelkHost *cIHostObj);

    // sDataXml: the messages of sEmpGUID with status nStatus (0: every status) created from dtFrom to
    // dtTo, whole days; a null or zero date stands for 1949-10-01 (from) and today (to). Empty when
    // there is none.
    bool GetInfoDataList(QString &sDataXml, const QString &sEmpGUID, const QDate &dtFrom, const QDate &dtTo,
                         qint32 nStatus);
};
