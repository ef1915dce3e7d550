// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

class IPelkSkin;
class QWidget;

// The host object: the one object through which modules, command libraries, windows and controls
// reach the host program. The host implements it once per run; everyone else receives it and keeps
// the pointer while they live. Operations answering bool are true on success; on failure they keep
// the error for RaiseLastError/GetLastError. Everything runs on the user-interface thread.
class PELK_INTERFACE_EXPORT IPelkHost
{
public:
    virtual ~IPelkHost() = default;

    // Throws the host's last recorded error as pelk::Error (number, description and source as recorded).
    virtual void RaiseLastError() = 0;
    // The message text of the host's last recorded error.
    virtual QString GetLastError() = 0;
    // The mode the host runs in (it starts in HM_MDI_MODE and nothing changes it).
    virtual ENUM_HOST_MODE GetCurrentMode() = 0;
    // The loaded skin, nullptr before one is loaded; owned by the host, which reloads it in place, so
    // the pointer stays valid for the run.
    virtual IPelkSkin *GetCurrentSkin() = 0;
    // The logged-on user's logon name; empty before log-on.
    virtual QString GetCurrentUserID() = 0;
    // The GUID of the logged-on user's employee record (the acting employee); empty before log-on.
    virtual QString GetCurrentEmpGUID() = 0;
    // The database server's current time, read each time; the zero date when it cannot be read.
    virtual QDateTime GetServerTime() = 0;
    // A new file name in the temp folder (32 hex digits, then "." and the trimmed extension unless
    // that is empty); registered as a temp file under the 32 digits when bRegister. Creates no file.
    virtual QString GenerateTempFilename(const QString &sExtName = QStringLiteral("tmp"), bool bRegister = true) = 0;
    // The host's main window; owned by the host.
    virtual QWidget *GetHostForm() = 0;
    // Adds an IPelkSkinClient (once) and calls its SetSkin at once when a skin is loaded; false
    // without error for nullptr, false with an error for an object that is no skin client. The
    // caller keeps ownership.
    virtual bool RegisterSkinClient(QObject *cObj) = 0;
    // Removes a skin client when registered; true for any skin client, false for nullptr.
    virtual bool UnRegisterSkinClient(QObject *cObj) = 0;
    // Adds an IPelkDocEditHandler unless one with the same GUID (case-blind) is registered, in which
    // case the registered one stays; true for any handler, false for nullptr. The engine keeps ownership.
    virtual bool RegisterDocEditHandler(QObject *cObj) = 0;
    // Removes the first registered handler with cObj's GUID (case-blind); true for any handler.
    virtual bool UnRegisterDocEditHandler(QObject *cObj) = 0;
    // The registered handler whose GUID equals sGUID (case-blind), or nullptr; owned by its engine.
    virtual QObject *GetDocEditHandler(const QString &sGUID) = 0;
    // Keeps cObj under the key sGUID (case-blind); false when the key is in use. The caller keeps
    // ownership.
    virtual bool RegisterObject(const QString &sGUID, QObject *cObj) = 0;
    // Forgets the object kept under sGUID; false when the key is not there.
    virtual bool UnRegisterObject(const QString &sGUID) = 0;
    // The object kept under sGUID, nullptr (error recorded) when none; owned by whoever registered it.
    virtual QObject *GetRegisteredObject(const QString &sGUID) = 0;
    // Keeps sHistoryData under sKey, replacing an earlier text; false without error for an empty key.
    virtual bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) = 0;
    // The text kept under sKey (case-blind); empty when none.
    virtual QString GetRegisteredHistoryData(const QString &sKey) = 0;
    // Runs a command XML; sResultXml, when given, is emptied and then receives the handling library's
    // result text; ParentForm owns the command's dialogs (the main window when nullptr). True when
    // done or cancelled by the user, false when refused or failed.
    virtual bool RunCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr, QWidget *ParentForm = nullptr) = 0;
    // True when a library handles the command and answers its process key; brings a running process
    // of that key to the front when bBringToFront.
    virtual bool IsRunningCmd(const QString &sCmdXml, bool bBringToFront = false) = 0;
    // The DataChangeListener of the group eDCID belongs to, nullptr for an id outside every group
    // (see DataChangeListener::ListenerGroup); owned by the host for the whole run.
    virtual QObject *GetDataChangeListener(DataChangeIDEnum eDCID) = 0;
    // Sets cObj to nullptr, then to the shared object of eObjID (HOID_CMDLG to HOID_SKINFRAMEOBJ) and
    // answers true; an object that does not exist yet (HOID_PROGRESSBAR always) answers true with no
    // object; any other id answers false without error. The host owns every object it hands out.
    virtual bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) = 0;
    // Sets sResult to the value named by "@" and a case-blind name ("@empguid", "@tempfolder", ...),
    // empty for any other specifier; always true.
    virtual bool QueryData(const QString &sDataSpecifier, QString &sResult) = 0;
    // Reserved for writing a value by specifier; the host answers false.
    virtual bool UpdateData(const QString &sDataSpecifier, const QString &sValue) = 0;
    // Registers the trimmed file name as a temp file under sKey (the key is replaced when the name,
    // case-blind, is already there) and answers its 1-based position; the host deletes it at exit.
    virtual qint32 RegisterTempFile(const QString &sFileName, const QString &sKey = {}) = 0;
    // The first registered temp file whose key equals the trimmed sKey (case-blind); empty when none.
    virtual QString GetRegisteredTempFile(const QString &sKey) = 0;
};

Q_DECLARE_INTERFACE(IPelkHost, "org.pelk.IPelkHost/1.0")
