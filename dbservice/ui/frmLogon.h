// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdsLogonAttempts.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The logon window: a borderless picture with a login id and a password box. Each OK asks the owner
// through IsToLogon to try them (PdsLogonAttempts holds the rules); the window closes after an
// accepted attempt, on Cancel, and when the failed attempts reach the limit. It never calls the
// database itself. An attempt nobody answers is refused.
class frmLogon : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogon(QWidget *parent = nullptr);
    ~frmLogon() override;

    // Starts reading the window's pictures on a worker thread, so that the next window made takes
    // them read; without a thread, or for any later window, the window reads them itself.
    static void ReadPicturesAhead();

    // True only after an attempt the owner accepted.
    bool InputOK() const;
    // Stored only: the status label and list stay hidden either way.
    void EnableMsgrStatus(bool bEnabled = false);
    void SetMaxRetryTimes(qint32 nTimes = 0);
    // Stores the login id, password and status and fills the boxes; sExtraInfo is not kept.
    void SetData(const QString &sUID, const QString &sPWD = {}, qint32 nStatus = 0, const QString &sExtraInfo = {});
    // The stored login id, and the password and status when asked; sExtraInfo is never written.
    void GetData(QString &sUID, QString *sPWD = nullptr, qint32 *nStatus = nullptr, QString *sExtraInfo = nullptr) const;

Q_SIGNALS:
    // One attempt: the owner sets nLogOnResult (0 accepts) and sErrMsg (the message to show).
    void IsToLogon(const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo,
                   qint32 &nLogOnResult, QString &sErrMsg);

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void FillBoxes();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtUID_KeyPress(qint32 &KeyAscii);
    void txtPWD_KeyPress(qint32 &KeyAscii);

    QPixmap m_background;
    PdsLogonAttempts m_attempts;
    QString m_uid;
    QString m_pwd;
    qint32 m_status = 2;
    bool m_showMsgrStatus = true;
    // A preset login id puts the focus in the password box when the window opens.
    bool m_startInPassword = false;

    QLabel *Label1 = nullptr;
    QLabel *lblUID = nullptr;
    QLineEdit *txtUID = nullptr;
    QLabel *lblPWD = nullptr;
    QLineEdit *txtPWD = nullptr;
    QLabel *lblMsgrStatus = nullptr;
    QComboBox *icMsgrStatus = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
