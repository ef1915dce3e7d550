// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"
#include "IPelkModule.h"

#include "IPcuCommandTableLib.h"
#include "PcuCommandTable.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class DataChangeListener;
class PcuCommand;

// The frame every command library derives from, the host's built-in ones and the engines alike:
// identity, module options, the command table with its start flags, initialisation from the command
// configuration file, command recognition, command information, validation and the result protocol of
// HandleCmd with its error row. A library adds its identity (the constructor's product name and module
// type, ModuleGUID and ModuleObject), its command table with a handler per command, its lookup list
// and its process key (GenerateCommandKey). The text members read the command once and go on as the
// command-table members do.
//
// An engine library is made with an EngineIdentity instead: its deliverable, class, product name and
// data-change id give ModuleObject ("PelkCmdEngine6.RoleLib"), the error prefix and the listener that
// SetHostObject asks of the host; its process key is the command XML itself.
class clsBuiltInCmdHandlerLib : public QObject,
                                public IPelkModule,
                                public IPelkDbModule,
                                public IPelkCmdHandlerLib,
                                public IPcuCommandTableLib
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkDbModule IPelkCmdHandlerLib IPcuCommandTableLib)

public:
    ~clsBuiltInCmdHandlerLib() override;

    // Shared by the three contracts.
    void RaiseLastError() override;
    QString GetLastError() override;

    // IPelkModule
    bool GetModuleInfo(QString &sXmlInfo) override;
    // Name, title and description: the product name given at construction.
    QString ModuleName() const override;
    QString ModuleTitle() const override;
    QString ModuleDesc() const override;
    // An engine library: its deliverable, a point and its class name; empty for the others, which
    // give their own.
    QString ModuleObject() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override;
    QString ModuleVersion() const override;
    // Keeps the trimmed value; a name already kept (case-blind) has its value replaced.
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    // An engine library also keeps the host's listener of its data-change id, and drops it without a host.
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
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;

    // The options of a find command split for its find window: the items whose extra value is exactly
    // "data" are the search condition, every other item an option; each list as a row without root
    // attributes (root "row", one "col" per item), and the empty text for an empty list.
    static void SplitFindOptions(const PcuGeneralItems &cCmdOptions, QString &sOptionXml, QString &sConditionXml);

    // IPcuCommandTableLib
    const PcuCommandTable &CommandTable() const override;
    bool CanHandleCommand(const PcuCommand &cCommand) override;
    ENUM_CMD_RESULT HandleCommand(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                  QWidget *ParentForm) override;
    // The command XML unchanged, so that every command XML is its own process key.
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override;

protected:
    // Who an engine library is, from its deliverable's build constants.
    struct EngineIdentity
    {
        // The plugin's file name without extension ("PelkCmdEngine6").
        QString deliverable;
        // The creatable class name, also the prefix of its error descriptions ("RoleLib").
        QString className;
        // The deliverable's product name: module name, title, description and error source.
        QString productName;
        // The id whose listener SetHostObject asks of the host; -1 for none.
        int dataChangeId = -1;
    };

    // The command's options as handlers read them: the cmd element's attributes as root tags and one
    // item per named option (name, value, type and extra trimmed), in the order of the command XML.
    static void CommandParameters(const PcuCommand &cCommand, PcuGeneralItems &cParams);

    // ---- the handler shape the engine libraries share ----
    // An error of the handler itself: number -1 with the message as description.
    [[noreturn]] static void RaiseCmdError(const QString &sMsg);
    // 0 when a dialog handed back its data in sResultXml, 2 when the user closed it without confirming.
    static ENUM_CMD_RESULT DialogResult(const QString &sResultXml);
    // The command's options as row text (root "row" with the root attributes, one "col" per option).
    static QString OptionRowXml(const PcuGeneralItems &cCmdOptions);
    // After a member of a data class: a false answer raises the object's recorded error
    // (RaiseLastError), or sFailure when it recorded none, so that no command fails with an empty
    // error row and no failure passes for a cancel.
    template <class T>
    static void CheckMember(bool bOk, T &cObj, const QString &sFailure)
    {
        if (bOk)
            return;
        cObj.RaiseLastError();
        RaiseCmdError(sFailure);
    }
    // ---- end of the handler shape ----

    // sSection: the library's section of the command configuration file. sProductName: the source of
    // the library's errors and its module name, title and description. nModuleType: the built-in
    // libraries answer PELK_MODULETYPE_EXTTYPE1, an engine library PELK_MODULETYPE_CMDHANDLERLIB. The
    // library fills m_cmdTable in its constructor.
    clsBuiltInCmdHandlerLib(const QString &sSection, const QString &sProductName,
                            PelkModuleTypeEnum nModuleType = PELK_MODULETYPE_EXTTYPE1);
    // An engine library: module type PELK_MODULETYPE_EXTTYPE1, no icons.
    clsBuiltInCmdHandlerLib(const QString &sSection, const EngineIdentity &cIdentity);

    // What the host handed over; nullptr until then. The host owns them.
    IPelkHost *HostObject() const { return m_host; }
    QObject *DataAccessEngine() const { return m_dataAccess.data(); }
    QObject *LookupDataMgr() const { return m_lookupDataMgr.data(); }
    // The host's listener of the engine's data-change id, handed to the data classes; nullptr without
    // a host, without an id or when the host gives none.
    DataChangeListener *DataListener() const;
    // The module option of that name (case-blind, "@folder_temp" and the like), or sDefault.
    QString ModuleOption(const QString &sName, const QString &sDefault = {}) const;

    // Filled by the library's constructor: its commands, in order.
    PcuCommandTable m_cmdTable;
    PcuErrObject m_err;

private:
    // Runs a validated command through its row's handler; a row without one is refused as
    // unsupported. A handler that throws records its error and fails the command.
    ENUM_CMD_RESULT prvHandleCommand(const PcuCommand &cCommand, QString &sResultXml,
                                     IPelkCmdProcess *cHandleProcess, QWidget *ParentForm);
    // True when the command is one the library accepts; the command manager's refusal recorded when not.
    bool prvValidateCommand(const PcuCommand &cCommand);
    // The command's configuration group as items XML, or the whole section for the empty name; throws
    // on failure.
    QString prvGetCmdInfo(const QString &sCmdName);
    // "系统不支持该命令：" and the command XML, recorded.
    void prvRecordUnsupported(const QString &sCmdXml);

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_dataAccess;
    QPointer<QObject> m_lookupDataMgr;
    PcuOption m_cmdCfg;
    PcuGeneralItems m_options;
    QString m_section;
    QString m_productName;
    PelkModuleTypeEnum m_moduleType;
    EngineIdentity m_identity;
    QPointer<QObject> m_dataListener;
};
