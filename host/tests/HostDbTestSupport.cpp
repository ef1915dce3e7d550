// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDbTestSupport.h"

#include "clsHostObj.h"

#include "PdaeDbAccessEngine.h"

#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

// Checks that the host has an engine and hands it to openInstalledEngine, whose returned text is
// empty on success and otherwise becomes the failure message.
void ConnectHostEngine(clsHostObj &cHost, const QString &sConnectionString)
{
    PdaeDbAccessEngine *engine = cHost.GetPDAEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*engine, sConnectionString), QString());
}
