// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"
#include "IPelkModule.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <span>

// The frame of the command libraries built into the host program: identity, module options, the
// command table with its start flags, initialisation from the command configuration file, command
// recognition, command information, validation and the result protocol of HandleCmd with its error
// row. A library adds its identity, table, process key and dispatcher.
class clsBuiltInCmdHandlerLib : public QObject, public IPelkModule, public IPelkDbModule, public IPelkCmdHandlerLib
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkDbModule IPelkCmdHandlerLib)

public:
    ~clsBuiltInCmdHandlerLib() override;

    // Shared by the three contracts.
    void RaiseLastError() override;
    QString GetLastError() override;

    // IPelkModule
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    QString ModuleTitle() const override;
    QString ModuleDesc() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override;
    QString ModuleVersion() const override;
    // Keeps the trimmed value; a name already kept (case-blind) has its value replaced.
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    void SetHostObject(IPelkHost *cHObj) override;

    // IPelkDbModule
    bool SetLookupDataMgr(QObject *cLDataMgr) override;
    bool SetDataAccessEngine(QObject *cDAEObj) override;

    // IPelkCmdHandlerLib
    // Loads the library's section of the command configuration file ("@folder_config" followed by
    // "cfgfile") and enables the commands it configures.
    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;

    // One row of a command table: the command in lower case and its start flag ("1" enabled from the
    // start, "0" only when the command configuration file configures it).
    struct CommandRow
    {
        const char16_t *name;
        const char16_t *flag;
    };

protected:
    // sSection: the library's section of the command configuration file; cCommands: its command
    // table in order.
    clsBuiltInCmdHandlerLib(const QString &sSection, std::span<const CommandRow> cCommands);

    // The library's dispatcher, called by HandleCmd for a validated command.
    virtual ENUM_CMD_RESULT prvHandleCmd(const QString &sCmdXml, QString &sResultXml,
                                         IPelkCmdProcess *cHandleProcess, QWidget *ParentForm) = 0;

    // The value of the root attribute "name" (matched case-blind); false for a blank text, one that is
    // not XML, a root without that attribute, or a name that is no name (pelk::name; empty passes).
    static bool prvGetCmdName(const QString &sCmdXml, QString &sCmdName);
    // The module option of that name (case-blind), or sDefault.
    QString prvGetOption(const QString &sName, const QString &sDefault = {}) const;
    // The command's configuration group as items XML, or the whole section for the empty name; throws
    // on failure.
    QString prvGetCmdInfo(const QString &sCmdName);
    // "Command not supported - " and the command XML, recorded.
    void prvRecordUnsupported(const QString &sCmdXml);

    IPelkHost *m_cHost = nullptr;
    QPointer<QObject> m_cDAE;
    QPointer<QObject> m_cLookupDataMgr;
    PcuOption m_cCmdCfg;
    PcuGeneralItems m_cOptions;
    PcuGeneralItems m_cCmdTable;
    PcuErrObject m_cErr;

private:
    QString m_section;
};
