// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestModuleOnly.h"

// Gives the base a fixed id and name, nothing more.
TestModuleOnly::TestModuleOnly(QObject *parent)
    : TestModule(QStringLiteral("{MODULE-ONLY}"), QStringLiteral("TestModuleOnly"), parent)
{
}
