// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestModule.h"

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"

// What the test command libraries share beyond the module: one error for all three contracts, no
// lookup lists needed, and what the host hands over written down in the dynamic properties
// "lookupAsked", "lookupSet" and "engineSet".
class TestCmdLibBase : public TestModule, public IPelkDbModule, public IPelkCmdHandlerLib
{
    Q_OBJECT
    Q_INTERFACES(IPelkDbModule IPelkCmdHandlerLib)

public:
    void RaiseLastError() override;
    QString GetLastError() override;

    bool GetLookupDataList(QString &sLookDataList) override;
    bool SetLookupDataMgr(QObject *cLDataMgr) override;
    bool SetDataAccessEngine(QObject *cDAEObj) override;

protected:
    using TestModule::TestModule;
};
