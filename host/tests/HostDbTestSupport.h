// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class clsHostObj;

// Loads the installed function definitions into the engine of a host whose shared objects exist and
// connects it to the database; fails the test (fatally) when either does not work.
void ConnectHostEngine(clsHostObj &cHost, const QString &sConnectionString);
