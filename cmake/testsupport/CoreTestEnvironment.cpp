// SPDX-License-Identifier: GPL-3.0-or-later
// The QCoreApplication of a test program whose code asks for the program's own folder (plugins,
// installed files), which Qt knows only through an application object.
#include "TestApplication.h"

#include <QtCore/QCoreApplication>

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new TestApplication<QCoreApplication>);

} // namespace
