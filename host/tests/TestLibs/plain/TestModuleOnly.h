// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestModule.h"

// A module that is no command library. It reports the name given by its module option "modname".
class TestModuleOnly : public TestModule
{
    Q_OBJECT

public:
    explicit TestModuleOnly(QObject *parent = nullptr);
};
