// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostMainForm.h"
#include "IHostSkinList.h"
#include "clsHostObj.h"

#include "HostCommandRunner.h"
#include "HostOptions.h"
#include "HostRegistries.h"
#include "HostShutdown.h"
#include "HostSkins.h"
#include "HostStartup.h"
#include "HostStation.h"

#include "PcuCommand.h"

#include "IPelkChildForm.h"
#include "IPelkDocEditHandler.h"
#include "IPelkSkin.h"
#include "IPelkSkinClient.h"

#include "FakeDataAccess.h"

#include "PcuOption.h"

#include "MessageRecorder.h"
#include "UrlRecorder.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The main window as the host sees it, writing down what it is asked.
class FakeMainForm : public IHostMainForm
{
public:
    FakeMainForm();
    ~FakeMainForm() override;

    QWidget *HostWindow() override;
    QObject *CommonDialog() override;
    QObject *SkinFrameObject() override;
    void GetImageManager(HostImageList *&imgSmall, HostImageList *&imgLarge, bool &bAlphaIcon) override;
    bool InitializeUI(clsHostObj *cHostObj) override;
    void DisableQueryUnload(bool bDisable) override;
    void SetMainFormToUnloadHandler(std::function<void()> handler) override;
    bool CloseAllChildForms() override;
    void UpdateLogonUserInfo(PdsUser *cUser) override;
    bool GetUIStatus(QString &sStatusXml, bool bPaneInfo, bool bWindowPos) override;
    bool SetUIStatus(const QString &sStatusXml, bool bWindowPos) override;
    bool GetTopbarCfg(QString &sCfgXml) override;
    bool SetTopbarCfg(const QString &sCfg, bool bIsFile) override;
    bool GetShortcutCfg(QString &sCfgXml) override;
    bool SetShortcutCfg(const QString &sCfg, bool bIsFile) override;
    bool AddItemToTopbar(const QString &sItemData) override;
    bool CustomTopbar() override;
    bool ToggleSBR() override;
    bool ToggleNavigation() override;
    bool ToggleDockingPane(const QString &sPaneName) override;
    void Arrange(qint32 nArrangement) override;
    bool UpdateUI_Normalize(PcuGeneralItems *cItems) override;

    std::unique_ptr<QWidget> window;
    QObject commonDialog;
    QObject skinFrame;
    // What ToggleNavigation answers: false as a window that cannot open its map.
    bool navigationOpens = true;
    QString statusXml = QStringLiteral("<ui><option name='mainbar' value='visible'/></ui>");
    QString topbarXml = QStringLiteral("<topbar/>");
    QString shortcutXml = QStringLiteral("<shortcuts/>");
    // Shortcut lists (texts or file names) that SetShortcutCfg refuses, as a list that does not load.
    QStringList refusedShortcuts;
    QStringList calls;
    QStringList commandItems;
    // The docking panes the window has; toggling any other fails.
    QStringList panes;
    qint32 userInfoUpdates = 0;
};

// Saves the window's picture as <name>.png in the folder PELK_GRAB_DIR names, when it is set, so that
// a person can look at the window; does nothing otherwise.
void GrabForReview(QWidget *widget, const QString &name);

// A skin with an id, options and small icons given by the test; it notes the mask each small icon was
// last asked with.
class FakeSkin : public QObject, public IPelkSkin
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkin)

public:
    explicit FakeSkin(QString id);

    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    QString SkinID() const override { return m_id; }
    QString SkinName() const override { return m_id; }
    QString SkinDesc() const override { return {}; }
    QString SkinVersion() const override { return QStringLiteral("1.0"); }
    QString SkinDataFolder() const override { return {}; }
    QString GetDataFileFullName(const QString &) const override { return {}; }
    QString SkinInfo(const QString &) const override { return {}; }
    qint32 SmallIconMaskColor() const override { return 0; }
    qint32 LargeIconMaskColor() const override { return 0; }
    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID = {}) override
    {
        masks[sIconID] = sMaskID;
        return icons.value(sIconID);
    }
    QIcon GetLargeIcon(const QString &, const QString & = {}) override { return {}; }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    // "section/group/name" keys; a key that is not there answers false.
    bool GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                   QString &sOptValue) override;
    void SetSkinChangeListener(SkinChangeListener *) override {}

    QHash<QString, QString> options;
    QHash<QString, QIcon> icons;
    QHash<QString, QString> masks;

private:
    QString m_id;
};

// The installed skins as the host sees them; ApplySkin writes down the id applied.
class FakeSkinList : public IHostSkinList
{
public:
    qint32 SkinCount() const override { return qint32(ids.size()); }
    QString SkinID(qint32 nIndex) const override { return ids.value(nIndex - 1); }
    QString SkinName(qint32 nIndex) const override { return QStringLiteral("name of ") + SkinID(nIndex); }
    QString SkinDesc(qint32 nIndex) const override { return QStringLiteral("desc of ") + SkinID(nIndex); }
    bool ApplySkin(qint32 nIndex) override;
    QString GetLastError() override { return QStringLiteral("Invalid Skin file. Support v1.0 only."); }

    QStringList ids;
    QStringList applied;
    bool failApply = false;
};

// A skin client counting the skins it is given.
class CountingSkinClient : public QObject, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    void SetSkin(IPelkSkin *cINewSkin) override;

    qint32 count = 0;
    QString lastSkin;
    // Every client writes its name here when painted, so that the order shows.
    QStringList *order = nullptr;
};

// A child window for the generic containers, counting how often it is asked to unload and for its
// information; `veto` cancels the unload.
class FakeChildForm : public QWidget, public IPelkChildForm
{
    Q_OBJECT
    Q_INTERFACES(IPelkChildForm)

public:
    bool QueryUnload(bool &Cancel) override
    {
        ++asked;
        Cancel = veto;
        return true;
    }
    bool GetInfo(QString &cInfoXml) override
    {
        ++infoAsked;
        cInfoXml = QStringLiteral("<group/>");
        return true;
    }
    void SetContainerHWnd(QWidget *) override {}

    bool veto = false;
    qint32 asked = 0;
    qint32 infoAsked = 0;
};

// A document-edit handler with a given GUID.
class FakeDocEditHandler : public QObject, public IPelkDocEditHandler
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditHandler)

public:
    explicit FakeDocEditHandler(QString guid)
        : m_guid(std::move(guid))
    {
    }

    QString GUID() const override { return m_guid; }
    bool ExtraSaveRequired() const override { return false; }
    QString GetLastError() override { return {}; }
    void RaiseLastError() override {}
    void SetHostObj(IPelkHost *) override {}
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override { return PCL_DOC_EDIT_DOCTYPE_ENUM(0); }
    void SetOption(const QString &) override {}
    QString GetOption() override { return {}; }
    void SetDocument(QObject *) override {}
    bool SaveDocument(const QString &, bool) override { return true; }
    void PostEditAction(const QString &) override {}

private:
    QString m_guid;
};

// A host in a private world: the registry file, the user's data and cache folders in a temporary
// folder, the shared objects made, and the engine scripted. Command libraries come from the list XML
// given to UseLibraries.
class HostFixture : public ::testing::Test
{
public:
    // A "lib" element of a library list: object, file and module options "name=value".
    static QString LibXml(const QString &sObject, const QStringList &cModuleOptions = {});
    // Starts the host's two built-in libraries with empty sections (a "cmd.cfg" in sFolder), after the
    // libraries sLeadingLibsXml lists ("lib" elements, asked first for a command).
    static void StartBuiltInLibs(clsHostObj &host, const QString &sFolder, const QString &sLeadingLibsXml = {});
    // A command XML with options "name=value" (values escaped).
    static QString Cmd(const QString &sName, const QStringList &cOptions = {});
    // An answer row of the right check (sCode null: no "result_code" column).
    static QString RightRow(const QString &sCode, const QString &sReason);
    // The log-on data of a user as the log-on reads it from the database; the user's contact only
    // when one is given.
    static QString LogOnData(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID = {},
                             const QString &sContactGUID = {});

protected:
    void SetUp() override;
    void TearDown() override;

    // Logs the user on as the log-on data would (no database involved).
    void LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID = {},
               const QString &sContactGUID = {});
    // Forgets the user as a log-off does.
    void LogOff();
    // Parses the library list into the host's manager and initialises the libraries.
    void UseLibraries(const QString &sListXml);
    // The temp folder of the host's options.
    QString TempFolder() const;
    // The library object created for an object name, as a QObject.
    QObject *LibObject(const QString &sObjectName);

    QTemporaryDir dir;
    QByteArray oldRegistry;
    QByteArray oldData;
    QByteArray oldCache;
    std::unique_ptr<PcuOption> option;
    std::unique_ptr<clsHostObj> host;
    std::shared_ptr<FakeDataAccess> data;
    std::unique_ptr<MessageRecorder> messages;
};
