// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsHostDataHelper.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "IPdaeDataAccess.h"

// Keeps the host pointer and a guarded pointer to the engine object that the host hands out, and
// serves derived data classes from these two. TakeHostEngine fills them, so it has to run before
// Engine or CurrentEmpGUID can give anything useful. Engine throws where EngineIfSet answers null,
// which lets a caller choose between failing and going on.
clsHostDataHelper::clsHostDataHelper(const QString &sProductName, const QString &sClassName)
{
    m_err.SetDefaultErrorInfo(sProductName, sClassName);
}

clsHostDataHelper::~clsHostDataHelper() = default;

pelk::Error clsHostDataHelper::ObjectNotSet()
{
    return pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

void clsHostDataHelper::TakeHostEngine(IPelkHost *cIHostObj, bool bForgetEngine)
{
    m_host = cIHostObj;
    // Done before the null check, so a call without a host can still drop the old engine.
    if (bForgetEngine)
        m_engine = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
}

IPdaeDataAccess &clsHostDataHelper::Engine() const
{
    IPdaeDataAccess *engine = EngineIfSet();
    if (!engine)
        throw ObjectNotSet();
    return *engine;
}

IPdaeDataAccess *clsHostDataHelper::EngineIfSet() const
{
    return qobject_cast<IPdaeDataAccess *>(m_engine.data());
}

QString clsHostDataHelper::CurrentEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}
