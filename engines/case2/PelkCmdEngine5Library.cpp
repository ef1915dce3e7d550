// SPDX-License-Identifier: GPL-3.0-or-later
#include "Case2DataClasses.h"
#include "CaseLib2.h"
#include "ToolsLib.h"

#include "IPelkComponentLibrary.h"

// The root object of the second case engine: creates its command libraries (the second case library
// and the tools library) by class name.
class PelkCmdEngine5Library final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkCmdEngine5.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    PelkCmdEngine5Library() { RegisterCase2DataClasses(); }

    QObject *CreateObject(const QString &className) override
    {
        if (className == u"CaseLib2")
            return new CaseLib2;
        if (className == u"ToolsLib")
            return new ToolsLib;
        return nullptr;
    }

    QStringList ClassNames() const override { return {QStringLiteral("CaseLib2"), QStringLiteral("ToolsLib")}; }
};

#include "PelkCmdEngine5Library.moc"
