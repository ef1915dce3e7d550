// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLDataHelper.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuOption.h"

#include <QtCore/QDate>

// Gives the derived data classes a common error source, the lookup of employee and root group, and
// the text of date parameters. ReadEmpAndRoot throws instead of answering a status, so a derived
// method calls it inside its own pelk::guard.
clsCHLDataHelper::clsCHLDataHelper(const QString &sClassName)
    : clsHostDataHelper(phost::mduPELK::GetProductName(), sClassName)
{
}

clsCHLDataHelper::~clsCHLDataHelper() = default;

void clsCHLDataHelper::ReadEmpAndRoot(const QString &sRootOption, QString &sEmpGUID, QString &sRootGUID) const
{
    if (!m_host)
        throw phost::objectNotSet();
    if (!m_host->QueryData(QStringLiteral("@empguid"), sEmpGUID)) {
        m_host->RaiseLastError();
        // Keeps execution from going on without an employee GUID should RaiseLastError return.
        throw phost::internalError(m_host->GetLastError());
    }
    QObject *object = nullptr;
    auto *option = m_host->QueryObject(HOID_OPTION, object) ? qobject_cast<PcuOption *>(object) : nullptr;
    // option is null both when the host refuses the object and when the object is not a PcuOption.
    if (!option) {
        m_host->RaiseLastError();
        throw phost::objectNotSet();
    }
    sRootGUID = option->GetOption(sRootOption, QStringLiteral("@database"), {}, {});
}

QString clsCHLDataHelper::DateParam(const QDate &dtValue, const QDate &dtDefault)
{
    return (dtValue.isValid() ? dtValue : dtDefault).toString(Qt::ISODate);
}
