// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdsPswChangeRules.h"

#include <QtWidgets/QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The password change window: the old password, the new one twice and the login name. What OK checks
// and in which order is PdsPswChangeRules'; the window asks its owner through CheckOldPsw whether the
// old password is right and the login name free, and through UpdatePsw to store the change, and shows
// the outcome. It never calls the database itself.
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
    void EnterToTab(qint32 &KeyAscii);
    void cmdOK_Click();
    void cmdCancel_Click();

    PdsPswChangeRules m_rules;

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
