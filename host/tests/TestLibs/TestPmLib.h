// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The personal-management switch "pm.enablepm" as its library answers it: option "enable" (default
// "1"), a number other than 0 switches the monitor's checks on, 0 off; refused with "Host Monitor
// closed already." when the monitor is not running (module option "monitor" not "1"). The state is
// the dynamic property "monitorOn", its initialisations "initCount".
class TestPmLib : public TestCmdLibBase
{
    Q_OBJECT

public:
    explicit TestPmLib(QObject *parent = nullptr);
    ~TestPmLib() override;

    // The module information holds the GUID only.
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;

    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) override;
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;

private:
    bool m_monitorRunning = false;
};
