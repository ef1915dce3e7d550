// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"
#include "IPelkModule.h"

#include "PcuErrObject.h"

#include <QtCore/QObject>

// The personal-management switch "pm.enablepm" as its library answers it: option "enable" (default
// "1"), a number other than 0 switches the monitor's checks on, 0 off; refused with "Host Monitor
// closed already." when the monitor is not running (module option "monitor" not "1"). The state is
// the dynamic property "monitorOn", its initialisations "initCount".
class TestPmLib : public QObject, public IPelkModule, public IPelkDbModule, public IPelkCmdHandlerLib
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkDbModule IPelkCmdHandlerLib)

public:
    explicit TestPmLib(QObject *parent = nullptr);
    ~TestPmLib() override;

    void RaiseLastError() override;
    QString GetLastError() override;

    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    QString ModuleGUID() const override;
    QString ModuleTitle() const override;
    QString ModuleDesc() const override;
    QString ModuleObject() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override;
    QString ModuleVersion() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    void SetHostObject(IPelkHost *cHObj) override;

    bool GetLookupDataList(QString &sLookDataList) override;
    bool SetLookupDataMgr(QObject *cLDataMgr) override;
    bool SetDataAccessEngine(QObject *cDAEObj) override;

    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) override;
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;

private:
    bool m_monitorRunning = false;
    PcuErrObject m_err;
};
