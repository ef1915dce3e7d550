// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMHelper.h"

#include "PMThisUtils.h"

#include "PelkGuard.h"

#include <memory>

namespace EngineUtils = pce4::ThisUtils;

clsPMHelper::clsPMHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsPMHelper"));
}

QString clsPMHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsPMHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsPMHelper::SetHostObj(IPelkHost *cIHostObj)
{
    // Just kept here and passed to each monitor created later, so it has to be set before
    // LoadPMHostMonitor.
    m_host = cIHostObj;
}

frmPMHost *clsPMHelper::LoadPMHostMonitor(QWidget *, frmPMHost::Parts cParts)
{
    return pelk::guard(m_err, static_cast<frmPMHost *>(nullptr), [&] {
        // Unloaded again by the pointer on any error.
        auto monitor = std::make_unique<frmPMHost>(std::move(cParts));
        monitor->SetHostObj(m_host);
        monitor->Load();
        // A failed load shows in InitializeOK; raising the monitor's own error carries it through
        // the guard into m_err.
        if (!monitor->InitializeOK())
            monitor->RaiseLastError();
        // Ownership passes to the caller only here, after the last step that can throw.
        return monitor.release();
    });
}
