// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PucContactList;
class QPushButton;

// "联系人列表": a list of contacts (such as those whose names resemble the one being entered) shown in
// the contact list control; "详细" opens the focused contact's card read-only through the host's
// "con.view", which checks the user's right first. The window changes no data.
//
// Calling order: SetHostObj, Load, the caption, SetData, exec, GetData, Unload.
class frmContactListViewer : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmContactListViewer(QWidget *parent = nullptr);
    ~frmContactListViewer() override;

    void SetHostObj(IPelkHost *cIHostObj) { m_host = cIHostObj; }
    // Registers as skin client, sets the list up and fills it; once.
    void Load();
    // Removes the skin-client registration; also done when the window goes.
    void Unload();
    // Keeps the rows (as the list's LoadData takes them) and shows them; a list that does not load
    // shows the list's error. True.
    bool SetData(const QString &sListXml);
    // The rows after OK, the empty text otherwise. True.
    bool GetData(QString &sListXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

    PucContactList *pclList;
    QPushButton *cmdViewContact;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void FillList();
    void UpdateViewButton();
    void ViewContact();

    IPelkHost *m_host = nullptr;
    bool m_loaded = false;
    QString m_sList;
    QString m_sResult;
};
