// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestEngineLib.h"

#include "IPelkComponentLibrary.h"

// The root object of the frame's test library.
class CmdLibTestLibLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "CmdLibTestLib.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    // The match regards letter case and takes the bare class name, without the deliverable before
    // the point. The new object has no parent, so the caller has to delete it.
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"TestEngineLib")
            return new TestEngineLib;
        return nullptr;
    }

    // Has to name the same classes that CreateObject answers.
    QStringList ClassNames() const override { return {QStringLiteral("TestEngineLib")}; }
};

#include "CmdLibTestLibLibrary.moc"
