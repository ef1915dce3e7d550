// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmItemDialogFrame.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class IRoleItemEvents;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// The role item dialog: one role's name, description and creation date, to create a role (mode 0,
// with "继续添加" for the next one), change it (1) or look at it (2). It never touches the database: on
// OK it raises DataToAddAction or DataToUpdateAction with the role's row and closes only when the owner
// accepted; a refusal shows the owner's text and keeps the dialog open with what was typed.
//
// Calling order: SetEvents, SetHostObj, Load, optionally SetCaption, SetMode, SetData, exec; when
// InputOK, GetData; Unload.
class frmRoleItem : public frmItemDialogFrame
{
    Q_OBJECT

public:
    explicit frmRoleItem(QWidget *parent = nullptr);
    ~frmRoleItem() override;

    // The owner answering the two events; not owned.
    void SetEvents(IRoleItemEvents *cEvents) { m_events = cEvents; }
    // Registers the dialog as the host's skin client, clears InputOK and applies a custom caption.
    void Load();

    // A custom caption, which replaces the mode's caption whenever a mode is applied; empty for none.
    void SetCaption(const QString &sCaption);
    // 0 new, 1 edit, 2 view; any other value leaves the caption and disables OK.
    void SetMode(qint32 nMode);
    // General-items XML of "_guid_", "_name_", "_desc_" and "_create_time_" (any root and item tag,
    // names in any case); an empty text clears the fields. A text that does not parse shows the
    // parser's message and answers false, the fields unchanged.
    bool SetData(const QString &sDataXml);
    // The row "<row>" of "_guid_", "_name_" and "_desc_" (never the creation time).
    bool GetData(QString &sDataXml);

private:
    void prvApplyMode();
    void prvFieldsToControls();
    void prvControlsToFields();
    // False when nothing is to be sent (no name) or the row cannot be made; sDataXml the row to send.
    bool PrepareRow(QString &sDataXml) override;
    void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) override;
    // The fields emptied, a new creation time, the focus to the name.
    void AfterAddNew() override;
    void ShowError(const QString &sMsg) const override;

    IRoleItemEvents *m_events = nullptr;
    QString m_caption;
    QString m_guid;
    QString m_name;
    QString m_desc;
    QDateTime m_createTime;

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QDateEdit *dtpDate = nullptr;
};
