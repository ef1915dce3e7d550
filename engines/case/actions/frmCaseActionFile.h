// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseActionBase.h"

#include <QtCore/QDate>

class QDateEdit;

// "卷宗归档": files a closed or restored case with its filing number, filing employee and date.
class frmCaseActionFile : public frmCaseActionBase
{
    Q_OBJECT

public:
    explicit frmCaseActionFile(QWidget *parent = nullptr);

    bool GetData(QString &sDataXml) override;
    void prvReset();

protected:
    void OnHost() override;
    void LoadLists() override;
    QString AcceptCase(const QString &sRowXml, qint32 nStatus, const QString &sStatusName) override;
    void ShowCaseData() override;
    void ShowInputData() override;
    bool ValidateInput(bool bShowMsg) override;
    void ReadInput() override;
    QString Question() const override;

private:
    QString m_chargeEmp;
    QDate m_createDate;
    QDate m_startDate;
    QDate m_closeDate;
    QString m_fileNo;
    QString m_fileEmp;
    QDate m_fileDate;

    QLineEdit *txtCaseFileNo = nullptr;
    QComboBox *icFileEmp = nullptr;
    QDateEdit *dtpFileDate = nullptr;
    QLineEdit *txtCreateDate = nullptr;
    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtCloseDate = nullptr;
    QLabel *lblWarning = nullptr;
};
