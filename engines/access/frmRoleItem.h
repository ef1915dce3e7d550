// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class IRoleItemEvents;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The role item dialog: one role's name, description and creation date, to create a role (mode 0,
// with "继续添加" for the next one), change it (1) or look at it (2). It never touches the database: on
// OK it raises DataToAddAction or DataToUpdateAction with the role's row and closes only when the owner
// accepted; a refusal shows the owner's text and keeps the dialog open with what was typed.
//
// Calling order: SetEvents, SetHostObj, Load, optionally SetCaption, SetMode, SetData, exec; when
// InputOK, GetData; Unload.
class frmRoleItem : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmRoleItem(QWidget *parent = nullptr);
    ~frmRoleItem() override;

    // The owner answering the two events; not owned.
    void SetEvents(IRoleItemEvents *cEvents) { m_events = cEvents; }
    void SetHostObj(IPelkHost *cHostObj) { m_host = cHostObj; }
    // Registers the dialog as the host's skin client, clears InputOK and applies a custom caption.
    void Load();
    // Unregisters the skin client (errors ignored); also done when the dialog goes.
    void Unload();

    // A custom caption, which replaces the mode's caption whenever a mode is applied; empty for none.
    void SetCaption(const QString &sCaption);
    // 0 new, 1 edit, 2 view; any other value leaves the caption and disables OK.
    void SetMode(qint32 nMode);
    qint32 Mode() const { return m_mode; }
    // General-items XML of "_guid_", "_name_", "_desc_" and "_create_time_" (any root and item tag,
    // names in any case); an empty text clears the fields. A text that does not parse shows the
    // parser's message and answers false, the fields unchanged.
    bool SetData(const QString &sDataXml);
    // The row "<row>" of "_guid_", "_name_" and "_desc_" (never the creation time).
    bool GetData(QString &sDataXml);
    bool InputOK() const { return m_inputOK; }

    void SetSkin(IPelkSkin *cINewSkin) override;

private:
    void prvApplyMode();
    void prvFieldsToControls();
    void prvControlsToFields();
    // Sub-steps shared by OK and "继续添加": false when nothing is to be sent (no name) or the row
    // cannot be made; sDataXml the row to send.
    bool prvPrepareRow(QString &sDataXml);
    void prvOK();
    void prvAddNew();

    IRoleItemEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    bool m_registered = false;
    qint32 m_mode = 0;
    QString m_caption;
    QString m_guid;
    QString m_name;
    QString m_desc;
    QDateTime m_createTime;
    bool m_inputOK = false;

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QDateEdit *dtpDate = nullptr;
    QPushButton *cmdAddNew = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
