// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLCaseHourChargeHelper.h"

#include "HostErrors.h"

#include "IPelkHost.h"
#include "PelkDomainEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkGuard.h"

#include <QtCore/QDate>

namespace {

const QString kEmpGuid = QStringLiteral("empguid");

// The lower bound sent when a caller gives no start date. It is the same day the case lists of
// clsCHLCaseHelper use, so both treat a missing date alike.
const QDate kNoFromDate(1901, 12, 31);

} // namespace

clsCHLCaseHourChargeHelper::clsCHLCaseHourChargeHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLHourChargeHelper"))
{
}

clsCHLCaseHourChargeHelper::~clsCHLCaseHourChargeHelper() = default;

// Only the engine is taken from the host. No employee is remembered, which is why the methods
// below have the caller pass one.
void clsCHLCaseHourChargeHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, true);
}

// Runs the same statement twice, first for the employee's own cases and then for those the
// employee is involved in. If the second run fails, the first list stays filled although the
// result is false, so callers must go by the result and not by the lists.
bool clsCHLCaseHourChargeHelper::GetCaseList(const QString &sEmpGUID, qint32 nCaseStatus, const QDate &dtFrom,
                                             const QDate &dtTo, QString &sChargeCaseList,
                                             QString &sInvolvedCaseList)
{
    sChargeCaseList.clear();
    sInvolvedCaseList.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kEmpGuid, sEmpGUID);
        params.Add(QStringLiteral("casetype"), QStringLiteral("0"));
        params.Add(QStringLiteral("casestatus"), QString::number(nCaseStatus));
        params.Add(QStringLiteral("fromdate"), DateParam(dtFrom, kNoFromDate));
        params.Add(QStringLiteral("todate"), DateParam(dtTo, QDate::currentDate().addDays(1)));
        params.Add(QStringLiteral("mycase"), QStringLiteral("1"));
        params.Add(QStringLiteral("involvecase"), QStringLiteral("0"));
        params.Add(QStringLiteral("othercase"), QStringLiteral("0"));
        params.Add(QStringLiteral("casecategory"), QString());
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaselist"), &params, sChargeCaseList)) {
            // The engine may have written to the list before it failed, so it is emptied again
            // before the error leaves through the guard.
            sChargeCaseList.clear();
            throw phost::internalError(engine.GetLastError());
        }
        // Only the two switches are turned over; everything else in params is reused, so both
        // lists cover the same state and dates. Both must be set, or the second list would contain
        // the own cases again.
        params.SetItemValueByName(QStringLiteral("mycase"), QStringLiteral("0"));
        params.SetItemValueByName(QStringLiteral("involvecase"), QStringLiteral("1"));
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaselist"), &params, sInvolvedCaseList)) {
            sInvolvedCaseList.clear();
            throw phost::internalError(engine.GetLastError());
        }
        return true;
    });
}

// The statement has its own parameter names: "caseguid", "startdate" and "enddate" in place of the
// "guid", "fromdate" and "todate" used for cases.
bool clsCHLCaseHourChargeHelper::GetHourChargeList(const QString &sCaseGUID, const QString &sEmpGUID,
                                                   const QDate &dtFrom, const QDate &dtTo, qint32 nCalcFlag,
                                                   QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), sCaseGUID);
        params.Add(kEmpGuid, sEmpGUID);
        params.Add(QStringLiteral("startdate"), DateParam(dtFrom, kNoFromDate));
        // A missing end date means today, one day less than in GetCaseList: on 10 June 2024 this
        // sends "2024-06-10", where the case list sends "2024-06-11".
        params.Add(QStringLiteral("enddate"), DateParam(dtTo, QDate::currentDate()));
        params.Add(QStringLiteral("calcflag"), QString::number(nCalcFlag));
        if (!engine.SimpleGetDataItem(QStringLiteral("case.gethourchargeitems"), &params, sDataXml)) {
            sDataXml.clear();
            throw phost::internalError(engine.GetLastError());
        }
        return true;
    });
}

// The key travels as "guid" because it names the hour charge item; the right on a whole case is
// asked with "caseguid" through the same helper.
bool clsCHLCaseHourChargeHelper::GetHourChargeItemAccessRight(const QString &sItemGUID, const QString &sEmpGUID,
                                                              PCL_ACCESS_RIGHT_ENUM &eStatus)
{
    return prvGetAccessRight(QStringLiteral("case.gethourchargeitemaccessright"), QStringLiteral("guid"), sItemGUID,
                             sEmpGUID, eStatus);
}

bool clsCHLCaseHourChargeHelper::GetCaseAccessRight(const QString &sCaseGUID, const QString &sEmpGUID,
                                                    PCL_ACCESS_RIGHT_ENUM &eStatus)
{
    return prvGetAccessRight(QStringLiteral("case.getempcaseaccessright"), QStringLiteral("caseguid"), sCaseGUID,
                             sEmpGUID, eStatus);
}

// Three outcomes to tell apart: false with PCAR_ACCESS_UNKNOWN when the query failed, true with
// PCAR_ACCESS_NONE when it gave no usable number, and true with the right itself otherwise.
bool clsCHLCaseHourChargeHelper::prvGetAccessRight(const QString &sFuncName, const QString &sKeyName,
                                                   const QString &sKey, const QString &sEmpGUID,
                                                   PCL_ACCESS_RIGHT_ENUM &eStatus)
{
    // A right that could not be read grants nothing when tested as bits.
    eStatus = PCAR_ACCESS_UNKNOWN;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(sKeyName, sKey);
        params.Add(kEmpGuid, sEmpGUID);
        QString rowXml;
        if (!engine.SimpleGetDataItem(sFuncName, &params, rowXml, true))
            throw phost::internalError(engine.GetLastError());
        // An empty or unreadable answer leaves the list empty: no right.
        PcuGeneralItems row;
        row.Parse(rowXml);
        bool numeric = false;
        const qint32 right = row.GetItemValueByName(QStringLiteral("access_right")).trimmed().toInt(&numeric);
        // The number is cast as it stands, without a check against the enum's values: "3" becomes
        // the value 3. An empty text fails toInt, and numeric keeps its substitute 0 from being
        // taken for an answer from the database.
        eStatus = numeric ? static_cast<PCL_ACCESS_RIGHT_ENUM>(right) : PCAR_ACCESS_NONE;
        return true;
    });
}

bool clsCHLCaseHourChargeHelper::CanBeDeleted(const QString &, const QString &, bool &bCanDelete, QString *)
{
    m_err.Clear();
    bCanDelete = false;
    return true;
}
