// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

#include "PcuGeneralItems.h"

// A command library whose behaviour the tests set. Module options: "commands" (the command names it
// claims, separated by ","), "modname", "guid", "initfail" ("1": Initialize fails), "keymode"
// ("name": the process key is the lower-case name, "-" and the lower-case option "key"; otherwise
// the command XML), "keyfail" ("1": no process key). Options of a command: "result" (what HandleCmd
// answers), "keep" ("1": keep the process, MDI mode allowed), "container" ("1": a TestContainerForm
// becomes the process's window), "forward" (the next command for result 1; "SELF" the command itself), "error" (the error text
// for result -1), "nested" (a command run through the host while this one is handled).
// What happened is kept in dynamic properties: "options", "hostSet", "engineSet", "lookupSet",
// "initCount", "handleCount", "lastCmd", "lastParent", "lastContainer", "nestedResult", "nestedError".
class TestCmdLib : public TestCmdLibBase
{
    Q_OBJECT

public:
    explicit TestCmdLib(QObject *parent = nullptr);
    ~TestCmdLib() override;

    // The module information also holds "object".
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    QString ModuleGUID() const override;
    QString ModuleTitle() const override;
    QString ModuleVersion() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    void SetHostObject(IPelkHost *cHObj) override;

    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;

private:
    QString Option(const QString &name) const;

    PcuGeneralItems m_options;
};
