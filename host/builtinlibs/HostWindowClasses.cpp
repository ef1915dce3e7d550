// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostWindowClasses.h"

#include <QtCore/QHash>

namespace phost::HostWindowClasses {

namespace {

// Keeps the creators in a function-local table that is built on first use, so registering during
// static initialisation works whatever the order of the source files; there is no lock.
QHash<QString, Creator> &creators()
{
    static QHash<QString, Creator> table;
    return table;
}

} // namespace

bool Register(const QString &sClassName, Creator cCreator)
{
    if (sClassName.isEmpty() || !cCreator || creators().contains(sClassName))
        return false;
    creators().insert(sClassName, std::move(cCreator));
    return true;
}

bool Unregister(const QString &sClassName)
{
    return creators().remove(sClassName) > 0;
}

bool IsRegistered(const QString &sClassName)
{
    return creators().contains(sClassName);
}

QWidget *Create(const QString &sClassName)
{
    // Looks the name up once and runs the creator found, so each call makes another window.
    const auto found = creators().constFind(sClassName);
    return found == creators().constEnd() ? nullptr : (*found)();
}

} // namespace phost::HostWindowClasses
