// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkHost.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "ComponentFactory.h"
#include "PelkKeyedList.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class DataChangeListener;
class IHostMainForm;
class IPdsDataAccess;
class IHostSkinList;
class PcuOption;
class PdaeDbAccessEngine;
class PdsLookupDataMgr;
class PdsUser;
class SkinChangeListener;
class clsCmdHandlerLibMgr;

// The host object: the one object through which every module reaches the host program. It owns the
// objects the whole process shares (engine, lookup-data manager, current user, command-library
// manager, listeners) and keeps the registries of skin clients, document-edit handlers, objects,
// history data and temp files. Runs on the user-interface thread only.
class clsHostObj : public QObject, public IPelkHost
{
    Q_OBJECT
    Q_INTERFACES(IPelkHost)

public:
    explicit clsHostObj(QObject *parent = nullptr);
    ~clsHostObj() override;

    // IPelkHost
    void RaiseLastError() override;
    QString GetLastError() override;
    ENUM_HOST_MODE GetCurrentMode() override;
    IPelkSkin *GetCurrentSkin() override;
    QString GetCurrentUserID() override;
    QString GetCurrentEmpGUID() override;
    // The last server time read plus the time passed since; read once when there is none yet. The
    // zero date while no reading ever succeeded.
    QDateTime GetServerTime() override;
    QString GenerateTempFilename(const QString &sExtName = QStringLiteral("tmp"), bool bRegister = true) override;
    QWidget *GetHostForm() override;
    bool RegisterSkinClient(QObject *cObj) override;
    bool UnRegisterSkinClient(QObject *cObj) override;
    bool RegisterDocEditHandler(QObject *cObj) override;
    bool UnRegisterDocEditHandler(QObject *cObj) override;
    QObject *GetDocEditHandler(const QString &sGUID) override;
    bool RegisterObject(const QString &sGUID, QObject *cObj) override;
    bool UnRegisterObject(const QString &sGUID) override;
    QObject *GetRegisteredObject(const QString &sGUID) override;
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override;
    QString GetRegisteredHistoryData(const QString &sKey) override;
    bool RunCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr, QWidget *ParentForm = nullptr) override;
    bool IsRunningCmd(const QString &sCmdXml, bool bBringToFront = false) override;
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override;
    // Ids 0 and 8 need the main window: before it exists they answer false with error 91 recorded.
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override;
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override;
    bool UpdateData(const QString &sDataSpecifier, const QString &sValue) override;
    qint32 RegisterTempFile(const QString &sFileName, const QString &sKey = {}) override;
    QString GetRegisteredTempFile(const QString &sKey) override;

    // The program-wide option object, owned by the program's entry.
    void SetHostOptionObject(PcuOption *cOption);
    // Creates the shared objects (engine, lookup-data manager, current user, library manager, firm
    // contact items, skin-change listener) and wires them together; false with the error recorded.
    bool prvInitializeGloballyUsedObjects();

    clsCmdHandlerLibMgr *GetCHLMgr() const;
    SkinChangeListener *GetSkinChangeListener() const;
    PdaeDbAccessEngine *GetPDAEngine() const;
    PdsLookupDataMgr *GetLookupDataMgr() const;
    // Creates the command libraries by class name: the built-in "@ui" and "@mdionly" and the plugins
    // of the installation's plugin folder.
    pelk::ComponentFactory &GetComponentFactory();

    // Asks every command process whether it may run in eMode, then moves them; false when the mode is
    // the current one, a process refuses it or a move fails (error recorded).
    bool SetHostMode(qint32 eMode);
    qint32 GetHostMode() const;

    // Reads the server time through the common database operations: true when the engine is
    // connected afterwards. A failed read disconnects the engine only when its connection is broken.
    bool CheckDatabaseConnection(QDateTime &dtServerTime);

    // The main window, the skin list and the loaded skin, once the window start-up has made them;
    // the host only refers to them.
    void SetHostMainForm(IHostMainForm *cMainForm);
    IHostMainForm *GetHostMainForm() const;
    void SetSkinList(IHostSkinList *cSkinList);
    void SetCurrentSkin(IPelkSkin *cSkin);

    // The recently opened cases of the logged-on user (at most six, the newest first); true when the
    // list was written back into the options.
    bool UI_AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName);
    bool UI_RemoveRecentOpenCase(const QString &sCaseGUID);
    // Hands the main window the command-item values.
    void UI_UpdateCommandItems();
    // Applies the installed skin of that id (case-blind); "Invalid Skin ID specified." when none has it.
    bool UI_SetSkin(const QString &sSkinID);
    // Opens a web address (http, https, mailto) or an existing document that is no program or script
    // with the desktop; anything else is refused with a message. True when the desktop took it.
    bool Tools_ExternExc(const QString &sFile);

public Q_SLOTS:
    // The current skin has changed: every registered skin client is repainted, from the last to the
    // first; clients that no longer exist drop out.
    void m_cSkin_SkinChanged();
    // The current user's data changed: the main window shows the user.
    void m_cUser_UserInfoUpdated();

Q_SIGNALS:
    // Raised by SetHostMode; receivers connect directly and write their answer into the references.
    void QueryModeChangable(qint32 nNewMode, bool &bChangeable);
    void HostModeChanged(qint32 nNewMode, bool &bFailed, QString &sErrMsg);

protected:
    // Start-up and history steps, used by the host's own start-up and user-interface commands. Each
    // clears the error holder, records its failure and answers whether it succeeded.
    bool prvLoadOptions();
    bool prvSaveHistory();
    bool prvSaveUserHistory(const QString &sUserGUID);
    bool prvLoadUserHistory(const QString &sUserGUID);
    // Forgets everything of the user who logged on last: the sections "user" and "user_log" and the
    // history data.
    void prvReleaseUserOptions();
    void prvGetCommandItemValues(PcuGeneralItems &cItems);
    bool prvCheckVersion();
    // 1 when a is the higher version, -1 when b is, 0 when equal in their first three parts; throws
    // pelk::Error when either has fewer than three parts.
    static qint32 prvCompareVersion(const QString &sVerA, const QString &sVerB);
    void prvCreateDataChangeListeners();
    bool prvGetCmdAccessKey(const QString &sCmdXml, QString &sAccessKey);
    bool prvEnablePM(bool bEnable);
    // Deletes the registered temp files that lie inside the temp folder; the others stay.
    void prvDeleteTempFiles();
    // The engine as the host's own database calls use it (the right check and the server time);
    // given to the current user and the lookup-data manager too.
    void SetDataAccess(std::shared_ptr<IPdsDataAccess> cDataAccess);

private:
    // Refuses (throws) a command the current user may not run.
    void prvCheckCmdRight(const QString &sCmdXml);
    bool prvWriteRecentCases(PcuGeneralItems &cCases);
    PcuGeneralItemsPtr prvReadRecentCases();

    std::unique_ptr<PdaeDbAccessEngine> m_cPDAEngine;
    std::unique_ptr<PdsLookupDataMgr> m_cLookupDataMgr;
    std::unique_ptr<clsCmdHandlerLibMgr> m_cCHLMgr;
    IHostSkinList *m_cSkinInfoMgr = nullptr;
    std::unique_ptr<PcuGeneralItems> m_cCustomerItems;
    PcuGeneralItems m_cTempFiles;
    PcuGeneralItems m_cHistoryData;
    QList<QPointer<QObject>> m_colSkinClients;
    QList<QPointer<QObject>> m_colDocEditHandlers;
    pelk::KeyedList<QPointer<QObject>> m_colObjects;
    pelk::KeyedList<DataChangeListener> m_colDCListeners;
    qint32 m_eHostMode = HM_MDI_MODE;
    PcuOption *m_cHostOptionObj = nullptr;
    PcuErrObject m_cErrObj;
    QString m_sCustomerData;
    IHostMainForm *m_cHostMainForm = nullptr;
    std::unique_ptr<SkinChangeListener> m_cSkinChangeListener;
    IPelkSkin *m_cSkin = nullptr;
    std::unique_ptr<PdsUser> m_cUser;
    std::shared_ptr<IPdsDataAccess> m_cDataAccess;
    pelk::ComponentFactory m_cComponentFactory;
    QDateTime m_dtServerTime;
    QElapsedTimer m_serverTimeAge;
};
