// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocRecordBase.h"

#include <QtCore/QDateTime>

// "会面记录": the record of a visit concerning a case: start and end, the visitor (a person among the
// contacts), the receiving lawyer, other persons, the subject, a summary and a remark. Stored by the
// owner as an "hmlog" record file and printed through "PelkRptService.CaseHMLog". Its times keep the
// seconds the pickers hold; the names of the visitor and the lawyer are those chosen at saving.
class frmCaseDocHMLog final : public frmCaseDocRecordBase
{
    Q_OBJECT

public:
    explicit frmCaseDocHMLog(QWidget *parent = nullptr);
    ~frmCaseDocHMLog() override;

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
    QDateTime m_fromTime;
    QDateTime m_toTime;
    QString m_empGuid;
    QString m_empName;
    QString m_customerGuid;
    QString m_customerName;
    QString m_extraPerson;
    QString m_subject;
    QString m_desc;
    QString m_remark;

    QDateTimeEdit *dtpFromTime = nullptr;
    QDateTimeEdit *dtpToTime = nullptr;
    PucContactSelector *pcsCustomer = nullptr;
    QComboBox *icEmp = nullptr;
    QLineEdit *txtExtraPerson = nullptr;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
};
