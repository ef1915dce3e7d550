// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLDataHelper.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPelkHost.h"

#include "IPdaeDataAccess.h"

#include <QtCore/QDate>

clsCHLDataHelper::clsCHLDataHelper(const QString &sClassName)
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName(), sClassName);
}

clsCHLDataHelper::~clsCHLDataHelper() = default;

QString clsCHLDataHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsCHLDataHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsCHLDataHelper::TakeHostEngine(IPelkHost *cIHostObj, bool bForgetEngine)
{
    m_host = cIHostObj;
    if (bForgetEngine)
        m_engine = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
}

IPdaeDataAccess &clsCHLDataHelper::Engine() const
{
    IPdaeDataAccess *engine = EngineIfSet();
    if (!engine)
        throw phost::objectNotSet();
    return *engine;
}

IPdaeDataAccess *clsCHLDataHelper::EngineIfSet() const
{
    return qobject_cast<IPdaeDataAccess *>(m_engine.data());
}

QString clsCHLDataHelper::DateParam(const QDate &dtValue, const QDate &dtDefault)
{
    return (dtValue.isValid() ? dtValue : dtDefault).toString(Qt::ISODate);
}
