// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDataClasses.h"
#include "CaseLib.h"

#include "IPelkComponentLibrary.h"

// The root object of the case engine: creates its command library by class name.
class PelkCmdEngine2Library final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkCmdEngine2.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    PelkCmdEngine2Library() { RegisterCaseDataClasses(); }

    QObject *CreateObject(const QString &className) override
    {
        if (className == u"CaseLib")
            return new CaseLib;
        return nullptr;
    }

    QStringList ClassNames() const override { return {QStringLiteral("CaseLib")}; }
};

#include "PelkCmdEngine2Library.moc"
