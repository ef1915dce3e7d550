// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLInfoHelper.h"

#include "HostErrors.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkConvert.h"
#include "PelkGuard.h"

#include <QtCore/QDate>

namespace {

// The zero date stands for "no date" as the null date does; the function compares whole days.
QDate NoZeroDate(const QDate &dtDate)
{
    // Turned into a null date because that is what makes DateParam use its default; the zero date
    // would otherwise be taken as a real day.
    return dtDate == pelk::conv::zeroDate() ? QDate() : dtDate;
}

} // namespace

clsCHLInfoHelper::clsCHLInfoHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLInfoHelper"))
{
}

clsCHLInfoHelper::~clsCHLInfoHelper() = default;

void clsCHLInfoHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
}

bool clsCHLInfoHelper::GetInfoDataList(QString &sDataXml, const QDate &dtFrom, const QDate &dtTo, qint32 nInfoType)
{
    // Emptied before the guard, so a failure at any later step leaves no earlier notices in the
    // output.
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("infotype"), QString::number(nInfoType));
        // With no dates given, the range runs from 1949-10-01 to today; with only dtTo =
        // 2024-03-05, it runs from 1949-10-01 to that day.
        params.Add(QStringLiteral("fromdate"), DateParam(NoZeroDate(dtFrom), QDate(1949, 10, 1)));
        params.Add(QStringLiteral("todate"), DateParam(NoZeroDate(dtTo), QDate::currentDate()));
        IPdaeDataAccess &data = Engine();
        if (!data.SimpleGetDataItem(QStringLiteral("pm.getinfolist"), &params, sDataXml)) {
            // A failed read may have left text behind; the caller gets an empty list with the
            // error.
            sDataXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}
