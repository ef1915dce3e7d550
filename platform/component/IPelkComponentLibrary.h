// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkComponentExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The root object every loadable deliverable exports (Q_PLUGIN_METADATA with this interface's id):
// its only job is to create the deliverable's classes by name. It must not throw.
class PELK_COMPONENT_EXPORT IPelkComponentLibrary
{
public:
    virtual ~IPelkComponentLibrary() = default;

    // A new parentless object of the class className, spelled as ClassNames() spells it; nullptr for
    // any other name. The caller owns the object.
    virtual QObject *CreateObject(const QString &className) = 0;
    // The names of the classes the deliverable creates.
    virtual QStringList ClassNames() const = 0;
};

Q_DECLARE_INTERFACE(IPelkComponentLibrary, "org.pelk.IPelkComponentLibrary/1.0")
