// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The password change window: the old password, the new one twice and the login name. It checks that
// the new password was typed twice alike, asks its owner through CheckOldPsw whether the old password
// is right and the login name free, and through UpdatePsw to store the change; it never calls the
// database itself. Passwords are taken exactly as typed; an unanswered check refuses.
class frmPswChange : public QDialog
{
    Q_OBJECT

public:
    explicit frmPswChange(QWidget *parent = nullptr);
    ~frmPswChange() override;

    // True once OK has stored the change.
    bool InputOK() const;
    // The login name to start with.
    void SetUserID(const QString &value);

Q_SIGNALS:
    void CheckOldPsw(const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed);
    void UpdatePsw(const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg);

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    bool ValidateInput(bool bShowMsg);
    void SaveInput();
    void EnterToTab(qint32 &KeyAscii);
    void cmdOK_Click();
    void cmdCancel_Click();

    bool m_inputOK = false;
    QString m_newPsw;
    QString m_userID;

    QGroupBox *Frame1 = nullptr;
    QLabel *lblUID = nullptr;
    QLineEdit *txtOldPsw = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtNewPsw = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtNewPsw2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtUserID = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
