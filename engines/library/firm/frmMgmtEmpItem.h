// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <QtCore/QDate>

#include <memory>

class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucContactSelector;
class PucDateInput;
class QComboBox;

// The employee dialog "员工": the contact person who is the employee (choosing one fills the empty ones
// of name, code and job title), name, employee type ("s_s_emp_type", a choice only), number,
// department ("d_dept", a choice only), code, job title ("s_l_job_title_list" or typed), nick name,
// joining date (may stay empty), speciality, commission rate as a percentage (kept as a fraction),
// hourly rate in yuan and remark. Number and code are required and unique; a name another employee
// has is taken after a question. "继续添加" clears the person (contact, name, number, code, nick name)
// and keeps department, title, date, speciality, rates and remark for the next employee. A new
// employee, the next one too, starts as type 2.
class frmMgmtEmpItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtEmpItem(QWidget *parent = nullptr);
    ~frmMgmtEmpItem() override;

    // Takes the lookup-data manager and loads both lists.
    void SetHostObj(IPelkHost *cIHostObj) override;

protected:
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;
    void ApplyModeExtra() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadLists();
    void pcsContact_SelectionChanged(const QString &sContactGUID);
    // Puts a contact's value into a box the user left empty or that still holds what the contact
    // chosen before had put there; a typed value stays.
    static void FillFromContact(QWidget *cBox, const QString &sValue, QString &sFilled);
    // The field in its Tag's format again; a negative or unreadable number becomes 0.
    void Reformat(QLineEdit *cBox);

    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    PdsLookupDataMgr *m_cLookupDataMgr = nullptr;
    QString m_sContactGUID;
    QString m_sName;
    QString m_sID;
    QString m_sInitials;
    QString m_sNickName;
    qint32 m_nEmpType = 2;
    QString m_sDeptGUID;
    QString m_sJobTitle;
    QDate m_dtEnterDate;
    QString m_sGoodAt;
    double m_dblCommissionRate = 0;
    double m_dblHourRate = 0;
    QString m_sRemark;
    bool m_bShowing = false;
    // What the last chosen contact put into name, code and job title.
    QString m_sFilledName;
    QString m_sFilledInitials;
    QString m_sFilledJobTitle;

    PucContactSelector *pcsContact = nullptr;
    QLineEdit *txtName = nullptr;
    QComboBox *icEmpType = nullptr;
    QLineEdit *txtID = nullptr;
    QComboBox *icDept = nullptr;
    QLineEdit *txtInitials = nullptr;
    QComboBox *icJobTitle = nullptr;
    QLineEdit *txtNickName = nullptr;
    PucDateInput *dtpEnterDate = nullptr;
    QLineEdit *txtGoodAt = nullptr;
    QLineEdit *txtCommissionRate = nullptr;
    QLineEdit *txtHourRate = nullptr;
    QPlainTextEdit *txtRemark = nullptr;
};
