// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestModule.h"

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"

// What the test command libraries share beyond the module: one error for all three contracts, no
// lookup lists needed, and what the host hands over written down in the dynamic properties
// "lookupAsked", "lookupSet" and "engineSet". Unless a library says otherwise it answers its class
// name as module name, keeps each module option as the dynamic property of its lower-case name,
// validates the commands it can handle and takes a command's XML as its process key.
class TestCmdLibBase : public TestModule, public IPelkDbModule, public IPelkCmdHandlerLib
{
    Q_OBJECT
    Q_INTERFACES(IPelkDbModule IPelkCmdHandlerLib)

public:
    void RaiseLastError() override;
    QString GetLastError() override;
    QString ModuleName() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;

    bool GetLookupDataList(QString &sLookDataList) override;
    bool SetLookupDataMgr(QObject *cLDataMgr) override;
    bool SetDataAccessEngine(QObject *cDAEObj) override;

    bool Initialize() override;
    bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) override;
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;

protected:
    using TestModule::TestModule;

    // The setting kept by SetOption (or set directly as a dynamic property of that lower-case name).
    QString Setting(const QString &sName) const;
    // The trimmed lower-case name of a command; empty when the XML holds none.
    static QString CommandName(const QString &sCmdXml);
};
