// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocRecordBase.h"

// "卷宗外部文档资料记录": the record of an item of external documents or materials kept for a case outside
// the system: what it is, its category ("s_s_doc_type"), a description, where it is kept, the lawyer
// in charge and a remark. Stored by the owner as a "reflog" record file; it has no Print.
class frmCaseDocREFLog final : public frmCaseDocRecordBase
{
    Q_OBJECT

public:
    explicit frmCaseDocREFLog(QWidget *parent = nullptr);
    ~frmCaseDocREFLog() override;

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
    // Without Print nothing asks for the change test.
    bool IsOwnDataChanged() const override { return false; }
    bool EmptyCaseIDOnFailedLookup() const override { return false; }

private:
    QString m_empGuid;
    QString m_empName;
    qint32 m_docType = 1;
    QString m_subject;
    QString m_desc;
    QString m_place;
    QString m_remark;

    QComboBox *icEmp = nullptr;
    QComboBox *icDocType = nullptr;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtPlace = nullptr;
    QLineEdit *txtRemark = nullptr;
};
