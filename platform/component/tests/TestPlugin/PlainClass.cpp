// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainClass.h"

// Supplies the constructor and destructor, adding nothing to the QObject base.
PlainClass::PlainClass(QObject *parent)
    : QObject(parent)
{
}

PlainClass::~PlainClass() = default;
