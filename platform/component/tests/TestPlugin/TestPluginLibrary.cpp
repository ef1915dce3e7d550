// SPDX-License-Identifier: GPL-3.0-or-later
#include "IPelkComponentLibrary.h"
#include "PlainClass.h"
#include "SomeClass.h"

// The root object of the test plugin.
class TestPluginLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "TestPlugin.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    // Compares with case, so a caller that accepts other spellings must first map them to one from
    // ClassNames(). Each call makes a new object.
    QObject *CreateObject(const QString &className) override
    {
        if (className == QLatin1String("SomeClass"))
            return new SomeClass;
        if (className == QLatin1String("PlainClass"))
            return new PlainClass;
        return nullptr;
    }

    QStringList ClassNames() const override
    {
        // Must stay in step with the names tested in CreateObject; a class listed only here would
        // yield nullptr when requested.
        return {QStringLiteral("SomeClass"), QStringLiteral("PlainClass")};
    }
};

#include "TestPluginLibrary.moc"
