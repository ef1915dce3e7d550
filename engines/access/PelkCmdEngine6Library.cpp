// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessLib.h"
#include "RoleLib.h"

#include "IPelkComponentLibrary.h"

// The root object of the access engine: creates its command libraries by class name.
class PelkCmdEngine6Library final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkCmdEngine6.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"RoleLib")
            return new RoleLib;
        if (className == u"AccessLib")
            return new AccessLib;
        return nullptr;
    }

    QStringList ClassNames() const override { return {QStringLiteral("RoleLib"), QStringLiteral("AccessLib")}; }
};

#include "PelkCmdEngine6Library.moc"
