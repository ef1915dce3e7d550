// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMSmsWindows.h"
#include "PMSmsSendRules.h"

#include "frmItemDialogFrame.h"

class PucBlockTextInput;
class PucMobileNoInput;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

// "发送短信": one text to up to 50 mobile numbers with an optional signature and planned time, to
// queue (mode 0, with "继续发送" for the next message), change (1) or look at (2). It only shows and
// forwards: the message, its checks and its row live in PMSmsSendRules, and every store goes to the
// outbox class through IPMSmsEvents, so a refused send keeps the dialog open with the input. The
// signature choice is kept as the host's history data "SmsSend", written only after a confirmed send.
class frmSmsSend : public frmItemDialogFrame, public IPMSmsWindow
{
    Q_OBJECT

public:
    explicit frmSmsSend(QWidget *parent = nullptr);
    ~frmSmsSend() override;

    // IPMSmsWindow
    void SetEvents(IPMSmsEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void Load() override;
    void SetMode(qint32 nMode) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override;
    void Unload() override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    const PMSmsSendRules &Rules() const { return m_rules; }

    QLabel *lblRecipient = nullptr;
    PucMobileNoInput *pucNoInput = nullptr;
    QLabel *lblContent = nullptr;
    PucBlockTextInput *pbtContent = nullptr;
    QWidget *picOption = nullptr;
    QCheckBox *chkSign = nullptr;
    QLineEdit *txtSign = nullptr;
    QCheckBox *chkTime = nullptr;
    QDateEdit *dtpDate = nullptr;
    QTimeEdit *dtpTime = nullptr;
    QWidget *picButtons = nullptr;
    using frmItemDialogFrame::cmdAddNew;
    using frmItemDialogFrame::cmdCancel;
    // The frame's confirming button, as "发送".
    QPushButton *cmdSend = nullptr;

protected:
    bool PrepareRow(QString &sDataXml) override;
    void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) override;
    void AfterAddNew() override;
    void ShowError(const QString &sMsg) const override;
    bool event(QEvent *event) override;

private:
    void prvInitializeControls();
    void prvApplyMode();
    void prvSetInputLocked(bool bLocked);
    void prvShowData();
    void prvSignRule();
    void prvTimeRule();
    void prvFocusFirst();
    PMSmsSendRules::Input prvInput() const;

    PMSmsSendRules m_rules;
    IPMSmsEvents *m_events = nullptr;
    bool m_bFirstActivate = false;
};
