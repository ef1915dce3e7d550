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

// A library answering a fixed list of commands. It writes down each command it runs in the dynamic
// properties "commands" (the XML) and "names", and the setting "result.<name>" makes the command fail
// ("fail", with the text of "error.<name>") or be cancelled ("cancel") before the library's own answer.
class TestRecordingCmdLib : public TestCmdLibBase
{
    Q_OBJECT

public:
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) final;

protected:
    TestRecordingCmdLib(const QString &sGuid, const QString &sClassName, QStringList commands, QObject *parent);

    // The library's own answer to a recorded command the settings let through.
    virtual ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) = 0;
    // The value of one option of a command; empty when the XML holds none.
    static QString CommandOption(const QString &sCmdXml, const QString &sOption);

private:
    QStringList m_commands;
};
