// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocRecordBase.h"

#include <QtCore/QDateTime>

// "电话记录": the record of one telephone call about a case: when it came in, the caller (a person among
// the contacts), the employee who took it, the lawyer asked for, the call-back number, the subject, a
// summary and a remark. Stored by the owner as a "dhlog" record file and printed through
// "PelkRptService.CaseDHLog". The names travel as chosen at saving; the call time keeps its seconds.
class frmCaseDocDHLog final : public frmCaseDocRecordBase
{
    Q_OBJECT

public:
    explicit frmCaseDocDHLog(QWidget *parent = nullptr);
    ~frmCaseDocDHLog() override;

protected:
    void OnHost(IPelkHost &cHost) override;
    QList<QComboBox *> EmployeeCombos() const override;
    void LoadOwnLists() override;
    void TakeOwn(const PcuGeneralItems &cRow) override;
    void ShowOwn() override;
    void CollectOwn() override;
    void AppendOwn(PcuGeneralItems &cRow) const override;
    void SetOwnReadOnly(bool bReadOnly) override;
    Failure CheckOwn() const override;
    bool IsOwnDataChanged() const override;
    void ApplySkinOwn(IPelkSkin *cSkin) override;
    bool EmptyCaseIDOnFailedLookup() const override { return true; }

private:
    QDateTime m_callTime;
    QString m_callerGuid;
    QString m_callerName;
    QString m_receiverGuid;
    QString m_receiverName;
    QString m_calleeGuid;
    QString m_calleeName;
    QString m_callbackTelNo;
    QString m_subject;
    QString m_desc;
    QString m_remark;

    QDateTimeEdit *dtpCallTime = nullptr;
    QComboBox *icReceiverEmp = nullptr;
    PucContactSelector *pcsCaller = nullptr;
    QComboBox *icCalleeEmp = nullptr;
    QLineEdit *txtCallbackTelNo = nullptr;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
};
