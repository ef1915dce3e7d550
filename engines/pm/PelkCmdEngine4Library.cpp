// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMLib.h"
#include "clsPMMsgrHelper.h"

#include "IPelkComponentLibrary.h"

// The root object of the personal-management engine: creates its command library and its messenger
// operations by class name.
class PelkCmdEngine4Library final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkCmdEngine4.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"PMLib")
            return new PMLib;
        if (className == u"clsPMMsgrHelper")
            return new clsPMMsgrHelper;
        return nullptr;
    }

    QStringList ClassNames() const override { return {QStringLiteral("PMLib"), QStringLiteral("clsPMMsgrHelper")}; }
};

#include "PelkCmdEngine4Library.moc"
