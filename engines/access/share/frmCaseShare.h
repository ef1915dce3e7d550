// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class CaseShareRights;
class IPelkHost;
class IPelkSkin;
class PucDataList;
class QComboBox;
class QLabel;
class QPushButton;

// The sharing dialog of one case ("卷宗共享") or contact ("联系人共享"): all roles and users on the left
// ("role.getroleuserlist", filtered by type), the principals the resource is shared with on the right;
// ">>" and "<<" (or a double click) move entries, "确定" stores what changed in one transaction and
// "取消" writes nothing. A principal added is given the rights the sharer may pass on. The rights of the principals are kept by CaseShareRights,
// whose rights tree no view shows. A failed save keeps the dialog open; a refused one (another user
// changed the entries, the share right is gone, a right the sharer does not hold) says why.
//
// Calling order: SetHostObj, SetData, SetSharer, Load, exec, Unload.
class frmCaseShare : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseShare(QWidget *parent = nullptr);
    ~frmCaseShare() override;

    // Keeps the host and takes its data access engine and lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    // The resource's entries (the sharing entries' query answer) and the resource; exactly one of the
    // two GUIDs names it. A shared list that cannot be read whole is shown as an error; always true.
    bool SetData(const QString &DataXml, const QString &caseguid, const QString &contactguid);
    // The logged-on user, the stamp of the entries read before them and what he holds on the resource
    // (CaseShareRights::SetSharer); a text that cannot be read is shown as an error.
    void SetSharer(const QString &sUserGUID, const QString &sReadStamp, const QString &sRightsXml);
    // Registers the skin client, sets the caption, fills the lists and the rights tree, and shows the
    // first principal. Throws pelk::Error when the list of roles and users cannot be read or the tree
    // of the resource's rights is empty: the dialog is then not to be shown.
    void Load();
    void Unload();

    void SetSkin(IPelkSkin *cINewSkin) override;

    // The rights as the dialog holds them, for those who look on.
    const CaseShareRights &Rights() const { return *m_rights; }

private:
    void InitShareLists();
    // The shared list from the state; the row at nSelect (the first for -1, the last for -2) selected.
    void ResUserShow(qint32 nSelect = -1);
    void prvFillRepList();
    void LoadRoleUserList();
    // The selection step of the shared list.
    void ShowShareRights();
    QString FocusedPrincipal() const;
    // Stores what changed; false with the engine's error in sError.
    bool SaveShareRights(QString &sError);

    void icType_Click();
    void cmdSelectUser_Click();
    void cmdDeleteUser_Click();
    void cmdOK_Click();

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<QObject> m_lookup;
    bool m_registered = false;
    std::unique_ptr<CaseShareRights> m_rights;
    QString m_roleUserList;
    // While the dialog itself refills or selects in the shared list.
    bool m_filling = false;

    QLabel *Label1 = nullptr;
    QComboBox *icType = nullptr;
    PucDataList *pdlListCon = nullptr;
    QPushButton *cmdSelectUser = nullptr;
    QPushButton *cmdDeleteUser = nullptr;
    QLabel *labUser = nullptr;
    PucDataList *pdlList_User = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
