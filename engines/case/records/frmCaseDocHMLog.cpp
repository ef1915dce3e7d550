// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocHMLog.h"

#include "ThisUtilsUi.h"

#include "CaseRecordState.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "PucContactSelector.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

frmCaseDocHMLog::frmCaseDocHMLog(QWidget *parent)
    : frmCaseDocRecordBase(QStringLiteral("会面记录"), QStringLiteral("hmlog"), QStringLiteral("PelkRptService.CaseHMLog"),
                           parent)
{
    setObjectName(QStringLiteral("frmCaseDocHMLog"));
    m_fromTime = CaseRecordState::StartTime();
    m_toTime = m_fromTime;

    dtpFromTime = MakeTimePicker("dtpFromTime");
    dtpToTime = MakeTimePicker("dtpToTime");
    AddPair(ThisUtils::NamedLabel(this, "lblFromTime", QStringLiteral("开始时间：")), dtpFromTime,
            ThisUtils::NamedLabel(this, "lblToTime", QStringLiteral("结束时间：")), dtpToTime);
    pcsCustomer = MakeContactSelector("pcsCustomer");
    AddRow(ThisUtils::NamedLabel(this, "lblCustomer", QStringLiteral("来访人员：")), pcsCustomer);
    icEmp = MakeEmployeeCombo("icEmp");
    AddRow(ThisUtils::NamedLabel(this, "lblEmp", QStringLiteral("接待律师：")), icEmp);
    txtExtraPerson = MakeEdit("txtExtraPerson");
    AddEnterField(txtExtraPerson);
    AddRow(ThisUtils::NamedLabel(this, "lblExtraPerson", QStringLiteral("其他人员：")), txtExtraPerson);
    txtSubject = MakeEdit("txtSubject");
    AddEnterField(txtSubject);
    AddRow(ThisUtils::NamedLabel(this, "lblSubject", QStringLiteral("会面主题：")), txtSubject);
    txtDesc = MakeMultiLineEdit("txtDesc");
    txtDesc->setFixedHeight(txtDesc->fontMetrics().lineSpacing() * 8 + 14);
    AddRow(ThisUtils::NamedLabel(this, "lblDesc", QStringLiteral("会面摘要：")), txtDesc);
    txtRemark = MakeEdit("txtRemark");
    AddEnterField(txtRemark);
    AddRow(ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("备　　注：")), txtRemark);
    FinishLayout({dtpFromTime, dtpToTime, pcsCustomer, icEmp, txtExtraPerson, txtSubject, txtDesc, txtRemark});
}

frmCaseDocHMLog::~frmCaseDocHMLog() = default;

void frmCaseDocHMLog::OnHost(IPelkHost &cHost)
{
    m_empGuid = cHost.GetCurrentEmpGUID();
}

QList<QComboBox *> frmCaseDocHMLog::EmployeeCombos() const
{
    return {icEmp};
}

void frmCaseDocHMLog::LoadOwnLists()
{
    SetUpPersonSelector(pcsCustomer);
}

void frmCaseDocHMLog::TakeOwn(const PcuGeneralItems &cRow)
{
    if (cRow.GetItemByName(QStringLiteral("emp_guid")))
        m_empGuid = cRow.GetItemValueByName(QStringLiteral("emp_guid"));
    m_customerGuid = cRow.GetItemValueByName(QStringLiteral("customer_guid"));
    m_extraPerson = cRow.GetItemValueByName(QStringLiteral("extra_person"));
    m_subject = cRow.GetItemValueByName(QStringLiteral("subject"));
    m_desc = cRow.GetItemValueByName(QStringLiteral("desc"));
    m_remark = cRow.GetItemValueByName(QStringLiteral("remark"));
    m_fromTime = CaseRecordState::TakeTime(cRow, QStringLiteral("from_time"));
    m_toTime = CaseRecordState::TakeTime(cRow, QStringLiteral("to_time"));
}

void frmCaseDocHMLog::ShowOwn()
{
    dtpFromTime->setDateTime(m_fromTime);
    dtpToTime->setDateTime(m_toTime);
    pcsCustomer->SetContactData(m_customerGuid);
    SelectId(icEmp, m_empGuid);
    txtExtraPerson->setText(m_extraPerson);
    txtSubject->setText(m_subject);
    ShowMultiLine(txtDesc, m_desc);
    txtRemark->setText(m_remark);
}

void frmCaseDocHMLog::CollectOwn()
{
    m_empGuid = SelectedId(icEmp);
    m_empName = SelectedName(icEmp);
    m_customerGuid = SelectedContact(pcsCustomer, &m_customerName);
    m_extraPerson = Trimmed(txtExtraPerson);
    m_fromTime = dtpFromTime->dateTime();
    m_toTime = dtpToTime->dateTime();
    m_subject = Trimmed(txtSubject);
    m_desc = Trimmed(txtDesc);
    m_remark = Trimmed(txtRemark);
}

void frmCaseDocHMLog::AppendOwn(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("emp_guid"), m_empGuid);
    cRow.Add(QStringLiteral("emp_name"), m_empName, QStringLiteral("接待律师"));
    cRow.Add(QStringLiteral("customer_guid"), m_customerGuid);
    cRow.Add(QStringLiteral("customer_name"), m_customerName, QStringLiteral("来访人员"));
    cRow.Add(QStringLiteral("extra_person"), m_extraPerson, QStringLiteral("其他人员"));
    cRow.Add(QStringLiteral("from_time"), CaseRecordState::TimeText(m_fromTime), QStringLiteral("开始时间"));
    cRow.Add(QStringLiteral("to_time"), CaseRecordState::TimeText(m_toTime), QStringLiteral("结束时间"));
    cRow.Add(QStringLiteral("subject"), m_subject, QStringLiteral("会面主题"));
    cRow.Add(QStringLiteral("desc"), m_desc, QStringLiteral("会面摘要"));
    cRow.Add(QStringLiteral("remark"), m_remark, QStringLiteral("备注"));
}

void frmCaseDocHMLog::SetOwnReadOnly(bool bReadOnly)
{
    pcsCustomer->SetLocked(bReadOnly);
    icEmp->setEnabled(!bReadOnly);
    dtpFromTime->setEnabled(!bReadOnly);
    dtpToTime->setEnabled(!bReadOnly);
    for (QWidget *edit : std::initializer_list<QWidget *>{txtExtraPerson, txtSubject, txtDesc, txtRemark})
        LockText(edit, bReadOnly);
}

frmCaseDocRecordBase::Failure frmCaseDocHMLog::CheckOwn() const
{
    if (SelectedContact(pcsCustomer).isEmpty())
        return {QStringLiteral("请输入来访人员。"), pcsCustomer};
    if (icEmp->currentIndex() < 0)
        return {QStringLiteral("请从指定接待律师。"), icEmp};
    if (Trimmed(txtSubject).isEmpty())
        return {QStringLiteral("请输入会面主题。"), txtSubject};
    if (dtpFromTime->dateTime() >= dtpToTime->dateTime())
        return {QStringLiteral("会面的开始时间不应该比结束时间晚。"), dtpToTime};
    if (dtpToTime->dateTime() >= CaseRecordState::Now())
        return {QStringLiteral("请输入正确的会面开始结束时间（会面记录不可以发生在将来）。"), dtpToTime};
    return {};
}

bool frmCaseDocHMLog::IsOwnDataChanged() const
{
    return SelectedId(icEmp).compare(m_empGuid, Qt::CaseInsensitive) != 0 ||
           SelectedContact(pcsCustomer).compare(m_customerGuid, Qt::CaseInsensitive) != 0 ||
           Differs(txtExtraPerson, m_extraPerson) || dtpFromTime->dateTime() != m_fromTime ||
           dtpToTime->dateTime() != m_toTime || Differs(txtSubject, m_subject) || Differs(txtDesc, m_desc) ||
           Differs(txtRemark, m_remark);
}

void frmCaseDocHMLog::ApplySkinOwn(IPelkSkin *cSkin)
{
    pcsCustomer->ApplySkin(cSkin);
}
