// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseActionBase.h"

#include <QtCore/QDate>

class QPlainTextEdit;

// "卷宗恢复": restores a filed case under the confirmation of two users (names and passwords in the
// group "恢复", checked by the case actions helper) with a statement of the restore.
class frmCaseActionRestore : public frmCaseActionBase
{
    Q_OBJECT

public:
    explicit frmCaseActionRestore(QWidget *parent = nullptr);

    // The row carries the passwords for the helper's check only; they are emptied after every store.
    bool GetData(QString &sDataXml) override;
    void prvReset();

protected:
    QString AcceptCase(const QString &sRowXml, qint32 nStatus, const QString &sStatusName) override;
    void ShowCaseData() override;
    void ShowInputData() override;
    bool ValidateInput(bool bShowMsg) override;
    void ReadInput() override;
    QString Question() const override;
    void AfterRefusedStore() override;

private:
    QDate m_createDate;
    QDate m_startDate;
    QDate m_closeDate;
    QDate m_fileDate;
    QString m_fileNo;
    QString m_uid1, m_uid2, m_pwd1, m_pwd2, m_remark;

    QLineEdit *txtCreateDate = nullptr;
    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtCloseDate = nullptr;
    QLineEdit *txtFileDate = nullptr;
    QLineEdit *txtFileNo = nullptr;
    QPlainTextEdit *txtRemark = nullptr;
    QLineEdit *txtUID1 = nullptr;
    QLineEdit *txtUID2 = nullptr;
    QLineEdit *txtPWD1 = nullptr;
    QLineEdit *txtPWD2 = nullptr;
    QLabel *lblWarning = nullptr;
};
