// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAseSFB_T3.h"
#include "RptModules.h"

#include "IPelkComponentLibrary.h"

// The root object of the case-record report modules: creates them by class name.
class PelkRptServiceLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkRptService.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    QObject *CreateObject(const QString &className) override
    {
        if (QObject *module = CreateRptModule(className))
            return module;
        return CreateRptUiModule(className);
    }
    QStringList ClassNames() const override { return RptModuleClassNames() + RptUiModuleClassNames(); }
};

#include "PelkRptServiceLibrary.moc"
