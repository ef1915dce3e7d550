// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactLib.h"

#include "IPelkComponentLibrary.h"

// The root object of the contacts engine: creates its command library by class name.
class PelkCmdEngineLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkCmdEngine.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"ContactLib")
            return new ContactLib;
        return nullptr;
    }

    QStringList ClassNames() const override { return {QStringLiteral("ContactLib")}; }
};

#include "PelkCmdEngineLibrary.moc"
