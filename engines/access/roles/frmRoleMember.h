// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class IPelkSkin;
class IRoleMemberEvents;
class PcuDataset;
class PucDataList;
class QPushButton;

// The role members dialog: the users without a role on the left ("role.getuserlist_nullrole"), the
// role's users on the right ("role.getuserlist_byrole"), moved between the two lists with ">", ">>",
// "<" and "<<". OK hands the owner the member list as read and the whole new one (SetRoleMember); a
// refusal shows the owner's text and keeps the dialog open. It reads through the host's engine and
// never writes.
//
// When the role's users cannot be read, OK stays disabled: there is no list read to store the
// user's moves against.
//
// Calling order: SetEvents, SetHostObj, Load, SetMode, SetData, exec; when InputOK, GetData; Unload.
class frmRoleMember : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmRoleMember(QWidget *parent = nullptr);
    ~frmRoleMember() override;

    void SetEvents(IRoleMemberEvents *cEvents) { m_events = cEvents; }
    // Keeps the host and takes its data access engine (none when the host gives none).
    void SetHostObj(IPelkHost *cHostObj);
    // Registers the skin client, clears InputOK and gives both lists their columns.
    void Load();
    void Unload();

    // 0 and 1 edit the members, 2 only shows them; any other value disables the buttons.
    void SetMode(qint32 nMode);
    // Loads both lists for the role and adds "--[name]" to the caption. True; load errors are shown.
    bool SetData(const QString &sRoleGUID, const QString &sRoleName);
    bool InputOK() const { return m_inputOK; }
    // The member list as saved by OK (dataset XML).
    bool GetData(QString &sDataXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

private:
    void prvMoveOne(bool bToRight);
    void prvMoveAll(bool bToRight);
    // Moves the row of the key from one list to the other and keeps the member set in step.
    void prvMove(const QString &sKey, bool bToRight);
    void prvUpdateButtons();
    void prvOK();

    IRoleMemberEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    bool m_registered = false;
    qint32 m_mode = 0;
    QString m_roleGUID;
    QString m_roleName;
    QString m_memberListXml;
    // The members as read: the owner stores only the users moved in and out against them.
    QString m_readMemberListXml;
    // The role's users were read: only then does the member set stand for the role.
    bool m_membersLoaded = false;
    bool m_inputOK = false;
    std::unique_ptr<PcuDataset> m_members;

    PucDataList *pdlForSel = nullptr;
    PucDataList *pdlSelected = nullptr;
    QPushButton *cmdSelectOne = nullptr;
    QPushButton *cmdSelectAll = nullptr;
    QPushButton *cmdRemoveOne = nullptr;
    QPushButton *cmdRemoveAll = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
