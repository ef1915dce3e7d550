// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QString>

class IPelkHost;
class QDate;
enum PCL_ACCESS_RIGHT_ENUM : qint32;

// The data of the host's billable-hour window: an employee's cases, the billable-hour items of a case
// and the employee's access right on a case or an item. The caller names the employee in each call.
// No user interface; a failure answers False with the error recorded for GetLastError and
// RaiseLastError. Dates travel as "yyyy-MM-dd"; the functions compare whole days.
class clsCHLCaseHourChargeHelper : public clsCHLDataHelper
{
public:
    clsCHLCaseHourChargeHelper();
    ~clsCHLCaseHourChargeHelper();
    clsCHLCaseHourChargeHelper(const clsCHLCaseHourChargeHelper &) = delete;
    clsCHLCaseHourChargeHelper &operator=(const clsCHLCaseHourChargeHelper &) = delete;

    // Keeps the host object (owned by the host) and takes the data access engine from it.
    void SetHostObj(IPelkHost *cIHostObj);

    // The cases the employee leads (sChargeCaseList) and assists in (sInvolvedCaseList) with the case
    // status (0: any) taken in from dtFrom to dtTo; a null date stands for 1901-12-31 (from) and
    // tomorrow (to). A failure of the second list leaves the first one filled.
    bool GetCaseList(const QString &sEmpGUID, qint32 nCaseStatus, const QDate &dtFrom, const QDate &dtTo,
                     QString &sChargeCaseList, QString &sInvolvedCaseList);
    // The case's billable-hour items the employee may see, started from dtFrom to dtTo (null: 1901-12-31
    // and today); nCalcFlag -1 any item, 0 not tallied, 1 tallied.
    bool GetHourChargeList(const QString &sCaseGUID, const QString &sEmpGUID, const QDate &dtFrom,
                           const QDate &dtTo, qint32 nCalcFlag, QString &sDataXml);
    // eStatus: the employee's right on the item or the case; PCAR_ACCESS_UNKNOWN when the call fails,
    // PCAR_ACCESS_NONE for no row or a value that is not a whole number.
    bool GetHourChargeItemAccessRight(const QString &sItemGUID, const QString &sEmpGUID,
                                      PCL_ACCESS_RIGHT_ENUM &eStatus);
    bool GetCaseAccessRight(const QString &sCaseGUID, const QString &sEmpGUID, PCL_ACCESS_RIGHT_ENUM &eStatus);
    // Items are deleted by the command "case.delhourcharge": always True with bCanDelete False; asks
    // nothing and leaves sReason as it is.
    bool CanBeDeleted(const QString &sItemGUID, const QString &sEmpGUID, bool &bCanDelete,
                      QString *sReason = nullptr);

private:
    bool prvGetAccessRight(const QString &sFuncName, const QString &sKeyName, const QString &sKey,
                           const QString &sEmpGUID, PCL_ACCESS_RIGHT_ENUM &eStatus);
};
