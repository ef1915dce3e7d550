// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class QHBoxLayout;
class QPushButton;

// The frame of the item dialogs: one item to add (mode 0, with "继续添加" for the next one), change
// (1) or look at (any other mode). It gives the buttons "继续添加", "确定" and "取消" with their skin
// icons, the host's skin-client registration and what the buttons do. The dialog never touches the
// database: "确定" hands the row to the owner as an item to add (mode 0) or to update (mode 1) and
// closes only when the owner accepted; "继续添加" hands it over to add and makes the dialog ready for
// the next item. A refusal shows the owner's text and keeps the dialog open with the input.
class frmItemDialogFrame : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmItemDialogFrame() override;

    // The host the skin comes from; not owned.
    virtual void SetHostObj(IPelkHost *cIHostObj) { m_host = cIHostObj; }
    // Removes the skin-client registration (errors ignored); also done when the dialog goes.
    void Unload();

    qint32 Mode() const { return m_mode; }
    // True only when the dialog was closed by a successful "确定".
    bool InputOK() const { return m_bInputOK; }

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    // sAddNewIcon: the skin icon of "继续添加".
    frmItemDialogFrame(QWidget *parent, const char *sAddNewIcon);

    // Registers the dialog as the host's skin client (once) and clears InputOK: the start of Load.
    void LoadFrame();
    // The row of "继续添加", "确定" and "取消", right-aligned, for the dialog's layout.
    QHBoxLayout *ButtonRow();

    // The row to hand over, after the dialog's checks; false when nothing is to be sent (the dialog
    // has said why). Throws to report a failure.
    virtual bool PrepareRow(QString &sDataXml) = 0;
    // The row to the owner as an item to add (bAdd) or to update; a text in sErrMsg refuses it.
    virtual void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) = 0;
    // "继续添加" was accepted: the dialog ready for the next item.
    virtual void AfterAddNew() = 0;
    // An error box of the dialog's engine.
    virtual void ShowError(const QString &sMsg) const = 0;

    IPelkHost *HostObj() const { return m_host; }

    qint32 m_mode = 0;
    QPushButton *cmdAddNew = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void prvOK();
    void prvAddNew();
    void prvCancel();

    IPelkHost *m_host = nullptr;
    bool m_registered = false;
    bool m_bInputOK = false;
    const char *m_addNewIcon;
};
