// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMMsgrHelper.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

namespace EngineUtils = pce4::ThisUtils;

clsPMMsgrHelper::clsPMMsgrHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsPMMsgrHelper"));
}

clsPMMsgrHelper::~clsPMMsgrHelper()
{
    // Only lets go of the three objects; none of them is owned or deleted here.
    m_engine = nullptr;
    m_listener = nullptr;
    m_host = nullptr;
}

QString clsPMMsgrHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsPMMsgrHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsPMMsgrHelper::SetHostObj(IPelkHost *cIHostObj)
{
    // A plain pointer that does not notice the host's end, whereas the guarded engine pointer
    // turns null by itself.
    m_host = cIHostObj;
    QObject *object = nullptr;
    if (cIHostObj && cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
}

void clsPMMsgrHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    // Neither owned nor watched; nullptr takes the listener away.
    m_listener = cDCListener;
}

bool clsPMMsgrHelper::GetEmpStatus(const QString &, QString &)
{
    // The false is the whole answer: the error holder may still carry an older text.
    return false;
}

bool clsPMMsgrHelper::RetrieveMsg(const QString &, QString &)
{
    return false;
}

bool clsPMMsgrHelper::SendMsg(const QString &, const QString &)
{
    return false;
}
