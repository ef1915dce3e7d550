// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLSmsHelper.h"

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
    return dtDate == pelk::conv::zeroDate() ? QDate() : dtDate;
}

} // namespace

clsCHLSmsHelper::clsCHLSmsHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLSmsHelper"))
{
}

clsCHLSmsHelper::~clsCHLSmsHelper() = default;

void clsCHLSmsHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
}

bool clsCHLSmsHelper::GetInfoDataList(QString &sDataXml, const QString &sEmpGUID, const QDate &dtFrom,
                                      const QDate &dtTo, qint32 nStatus)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        // ISO dates whatever the regional settings: the function takes the whole last day.
        PcuGeneralItems params;
        params.Add(QStringLiteral("empGUID"), sEmpGUID);
        params.Add(QStringLiteral("SmsStatus"), QString::number(nStatus));
        params.Add(QStringLiteral("fromdate"), DateParam(NoZeroDate(dtFrom), QDate(1949, 10, 1)));
        params.Add(QStringLiteral("todate"), DateParam(NoZeroDate(dtTo), QDate::currentDate()));
        IPdaeDataAccess &data = Engine();
        if (!data.SimpleGetDataItem(QStringLiteral("pm.getsmslist"), &params, sDataXml)) {
            sDataXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}
