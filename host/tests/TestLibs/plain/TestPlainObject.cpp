// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPlainObject.h"

// Passes the parent on to QObject and adds nothing.
TestPlainObject::TestPlainObject(QObject *parent)
    : QObject(parent)
{
}

TestPlainObject::~TestPlainObject() = default;
