// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLInfoHelper.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkConvert.h"
#include "PelkGuard.h"

#include <QtCore/QDate>

namespace {

// Dates travel as ISO text whatever the user's regional settings; the function compares whole days.
// A null date and the zero date stand for "no date": dtDefault is sent.
QString DateParam(const QDate &dtDate, const QDate &dtDefault)
{
    // isValid alone would let the zero date through as a real day, so it is compared separately.
    const bool none = !dtDate.isValid() || dtDate == pelk::conv::zeroDate();
    return (none ? dtDefault : dtDate).toString(Qt::ISODate);
}

} // namespace

clsCHLInfoHelper::clsCHLInfoHelper()
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName(), QStringLiteral("clsCHLInfoHelper"));
}

clsCHLInfoHelper::~clsCHLInfoHelper() = default;

QString clsCHLInfoHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsCHLInfoHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsCHLInfoHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    // The engine is kept as a plain object and cast at each use. When the host serves none,
    // m_dataAccess keeps what it held before.
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_dataAccess = object;
}

bool clsCHLInfoHelper::GetInfoDataList(QString &sDataXml, const QDate &dtFrom, const QDate &dtTo, qint32 nInfoType)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("infotype"), QString::number(nInfoType));
        // An open range runs from 1 October 1949 to the current day, which is worked out anew in
        // each call.
        params.Add(QStringLiteral("fromdate"), DateParam(dtFrom, QDate(1949, 10, 1)));
        params.Add(QStringLiteral("todate"), DateParam(dtTo, QDate::currentDate()));
        auto *data = qobject_cast<IPdaeDataAccess *>(m_dataAccess.data());
        // The cast gives null when no engine is kept or the object lacks the interface; the throw
        // turns that into a recorded error and the answer false.
        if (!data)
            throw phost::objectNotSet();
        if (!data->SimpleGetDataItem(QStringLiteral("pm.getinfolist"), &params, sDataXml)) {
            // The engine writes into the caller's string directly, so a failed call must not leave
            // part of a list there.
            sDataXml.clear();
            throw phost::internalError(data->GetLastError());
        }
        return true;
    });
}
