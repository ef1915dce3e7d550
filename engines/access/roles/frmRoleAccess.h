// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class IPelkSkin;
class IRoleAccessEvents;
class PcuDataset;
class PucDataList;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeView;
class QWidget;
class RightsTreeModel;

// The role rights dialog: the role's function rights as a tree of "s_sys_func" ("功能权限"), and on a
// hidden page ("资源权限") the default resource rights the role grants its child roles, which pass
// through the dialog. OK hands the owner both rights texts as read and as they now stand (SetAccess);
// a refusal shows the owner's text and keeps the dialog open. It reads the lookup lists through the
// host and never writes.
//
// The owner stores what changed between the two, so OK stays disabled when the tree or the role's
// rights did not load whole, and a child role whose checks were not changed here hands back its rows
// as they came.
//
// Calling order: SetEvents, SetHostObj, Load, SetMode, SetData, exec; when InputOK, GetData; Unload.
class frmRoleAccess : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmRoleAccess(QWidget *parent = nullptr);
    ~frmRoleAccess() override;

    void SetEvents(IRoleAccessEvents *cEvents) { m_events = cEvents; }
    // Keeps the host and takes its lookup-data manager (none when the host gives none).
    void SetHostObj(IPelkHost *cHostObj);
    // Registers the skin client, clears InputOK and builds the function tree and the resource-rights
    // list from the lookup lists; a load error is shown (titled "错误").
    void Load();
    void Unload();

    // 0 and 1 edit the rights ("设置角色权限"), 2 only shows them ("查看角色权限"); any other value keeps
    // the caption and disables editing.
    void SetMode(qint32 eMode);
    // Shows the role's rights and adds "--[name]" to the caption. Always true; load errors are shown.
    bool SetData(const QString &sRoleGUID, const QString &sRoleName, const QString &sFuncRefXml,
                 const QString &sResRefXml);
    bool InputOK() const { return m_inputOK; }
    // The two rights texts: as collected by the last OK, else as given to SetData.
    bool GetData(QString &sFuncRefXml, QString &sResRefXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

private:
    void InitLists();
    void LoadFuncTree();
    void LoadResFuncList();
    bool LoadFuncRefXml(const QString &sFuncRefXml);
    void ApplyMode();
    void prvOK();

    // The child-role page.
    bool LoadResRefXml(const QString &sResRefXml);
    void OnChildRoleSelectionChanged();
    void ShowChildRoleRights(const QString &sChildRoleGUID);
    void SaveChildRoleRights(const QString &sChildRoleGUID);
    void RemoveChildRoleRows(const QString &sChildRoleGUID);
    void AddChildRoles(const QString &sResultXml);
    void prvAddRole();
    void prvDelRole();
    // The kept rows as the dialog hands them on.
    QString KeptRowsXml() const;

    IRoleAccessEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_lookup;
    bool m_registered = false;
    qint32 m_mode = 0;
    QString m_roleGUID;
    QString m_roleName;
    QString m_funcRefXml;
    QString m_resRefXml;
    // The rights as read: the owner stores only what changed against them.
    QString m_readFuncRefXml;
    QString m_readResRefXml;
    bool m_inputOK = false;
    // The tree or the role's rights did not load whole: what OK would store is not the role's.
    bool m_loadFailed = false;

    std::unique_ptr<RightsTreeModel> m_funcModel;
    std::unique_ptr<RightsTreeModel> m_resModel;
    std::unique_ptr<PcuDataset> m_keptRows;
    QString m_shownChildRole;
    // The shown child role's checks were changed here: only then are its rows rebuilt.
    bool m_shownChanged = false;

    QTabWidget *tabRole = nullptr;
    QWidget *tcpFun = nullptr;
    QWidget *tcpRes = nullptr;
    QTreeView *tvFunc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblCaption = nullptr;
    QGroupBox *grpChildRole = nullptr;
    PucDataList *pdlChildRoleList = nullptr;
    QPushButton *cmdAddRole = nullptr;
    QPushButton *cmdDelRole = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QTreeView *pdlList = nullptr;
};
