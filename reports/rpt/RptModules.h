// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QStringList>

class QObject;

// A new module of the library's class name (exact spelling, as the component layer passes it); the
// caller owns it. nullptr for a name the library does not make.
QObject *CreateRptModule(const QString &sClassName);
// The class names CreateRptModule makes (the modules without widgets).
QStringList RptModuleClassNames();
