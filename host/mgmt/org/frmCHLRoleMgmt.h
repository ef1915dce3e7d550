// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class PucDataList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The roles window "角色权限管理", opened by "role.mgmt": the firm's roles read with "role.getlist",
// the built-in ones ticked, and for the focused role the role library's rights dialog
// ("role.editaccess") and members dialog ("role.editmember") sent through the host; the list's
// context menu makes, edits, copies and deletes roles ("role.new", "role.edit", "role.saveas",
// "role.delete"). It follows role changes through the data-change events of 6003. The window has no
// splitter: it places its controls itself.
class frmCHLRoleMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLRoleMgmt(QWidget *parent = nullptr);
    ~frmCHLRoleMgmt() override;

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    void PlaceControls(QSize cLayoutSize) override;
    void ReleaseWindowObjects() override;

private:
    void InitRoleList();
    void LoadRoleList();
    // The built-in flag of every record as a check box.
    void prvShowBuiltInBoxes();
    void prvApplyListSelectionRules();
    QString prvFocusedKey() const;
    void prvRunCmd(const QString &sName, const QString &sGUID);
    // Runs an action: an error ends it and shows its text in an error box.
    void prvAct(const std::function<void()> &cAction);

    void cmdRefresh_Click();
    void cmdAccess_Click();
    void cmdMember_Click();
    // The list's menu for the row right-clicked (none: below the rows).
    void pdlList_RowRClick(const QString &sKey);
    void mRoleNew_Click();
    void mRoleEdit_Click(const QString &sKey);
    void mRoleSaveAs_Click(const QString &sKey);
    void mRoleDelete_Click(const QString &sKey);
    void DataChange(qint32 eType, qint32 nDCID, const QString &sDataID) override;

    QPointer<QObject> m_cDAEObj;

    QLabel *Label1 = nullptr;
    QPushButton *cmdRefresh = nullptr;
    PucDataList *pdlList = nullptr;
    QWidget *picButtons = nullptr;
    QPushButton *cmdAccess = nullptr;
    QPushButton *cmdMember = nullptr;
    QMenu *mRole = nullptr;
    QAction *mRoleNew = nullptr;
    QAction *mRoleEdit = nullptr;
    QAction *mRoleSaveAs = nullptr;
    QAction *mRoleDelete = nullptr;
};
