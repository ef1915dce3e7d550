// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLChargeLimitHelper.h"

#include "HostErrors.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkGuard.h"

// Reads the list of one charge type through the engine that SetHostObj takes from the host, so
// SetHostObj has to run first.
clsCHLChargeLimitHelper::clsCHLChargeLimitHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLChargeLimitHelper"))
{
}

clsCHLChargeLimitHelper::~clsCHLChargeLimitHelper() = default;

void clsCHLChargeLimitHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
}

bool clsCHLChargeLimitHelper::GetChargeLimitList(QString &sDataXml, const QString &sChargeType)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("ChargeType"), sChargeType);
        QString data;
        if (!engine.SimpleGetDataItem(QStringLiteral("chargelimit.getitems_format"), &params, data))
            throw phost::internalError(engine.GetLastError());
        // The answer is collected in a local string and handed over only after success, so a call
        // that fails part way cannot leave a partial list in sDataXml.
        sDataXml = data;
        return true;
    });
}
