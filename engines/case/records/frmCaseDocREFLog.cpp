// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocREFLog.h"

#include "CaseThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

frmCaseDocREFLog::frmCaseDocREFLog(QWidget *parent)
    : frmCaseDocRecordBase(QStringLiteral("卷宗外部文档资料记录"), QStringLiteral("reflog"), QString(), parent)
{
    setObjectName(QStringLiteral("frmCaseDocREFLog"));
    icEmp = MakeEmployeeCombo("icEmp");
    icDocType = MakeCombo("icDocType");
    AddPair(ThisUtils::NamedLabel(this, "lblEmp", QStringLiteral("保管律师：")), icEmp, ThisUtils::NamedLabel(this, "lblDocType", QStringLiteral("资料类别：")),
            icDocType);
    txtSubject = MakeEdit("txtSubject");
    AddEnterField(txtSubject);
    AddRow(ThisUtils::NamedLabel(this, "lblSubject", QStringLiteral("资料说明：")), txtSubject);
    txtDesc = MakeMultiLineEdit("txtDesc");
    txtDesc->setFixedHeight(txtDesc->fontMetrics().lineSpacing() * 8 + 14);
    AddRow(ThisUtils::NamedLabel(this, "lblDesc", QStringLiteral("详细情况：")), txtDesc);
    txtPlace = MakeEdit("txtPlace");
    AddEnterField(txtPlace);
    AddRow(ThisUtils::NamedLabel(this, "lblPlace", QStringLiteral("存放地点：")), txtPlace);
    txtRemark = MakeEdit("txtRemark");
    AddEnterField(txtRemark);
    AddRow(ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("备　　注：")), txtRemark);
    FinishLayout({icEmp, icDocType, txtSubject, txtDesc, txtPlace, txtRemark});
}

frmCaseDocREFLog::~frmCaseDocREFLog() = default;

void frmCaseDocREFLog::OnHost(IPelkHost &cHost)
{
    m_empGuid = cHost.GetCurrentEmpGUID();
}

QList<QComboBox *> frmCaseDocREFLog::EmployeeCombos() const
{
    return {icEmp};
}

void frmCaseDocREFLog::LoadOwnLists()
{
    // A category list that cannot be read leaves the combo empty and the category as it is.
    if (LoadList(QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"), true))
        Binder().ImageCombo_LoadData(icDocType, QStringLiteral("_type_"), QStringLiteral("_name_"), QString(),
                                     QStringLiteral("protect_flag"));
}

void frmCaseDocREFLog::TakeOwn(const PcuGeneralItems &cRow)
{
    if (cRow.GetItemByName(QStringLiteral("emp_guid")))
        m_empGuid = cRow.GetItemValueByName(QStringLiteral("emp_guid"));
    if (cRow.GetItemByName(QStringLiteral("doc_type")))
        m_docType = pce2::ThisUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("doc_type")), 0);
    m_subject = cRow.GetItemValueByName(QStringLiteral("subject"));
    m_desc = cRow.GetItemValueByName(QStringLiteral("desc"));
    m_place = cRow.GetItemValueByName(QStringLiteral("place"));
    m_remark = cRow.GetItemValueByName(QStringLiteral("remark"));
}

void frmCaseDocREFLog::ShowOwn()
{
    SelectId(icEmp, m_empGuid);
    SelectId(icDocType, QString::number(m_docType));
    txtSubject->setText(m_subject);
    ShowMultiLine(txtDesc, m_desc);
    txtRemark->setText(m_remark);
    txtPlace->setText(m_place);
}

void frmCaseDocREFLog::CollectOwn()
{
    m_empGuid = SelectedId(icEmp);
    m_empName = SelectedName(icEmp);
    // No category chosen keeps the one held.
    if (const QString type = SelectedId(icDocType); !type.isEmpty())
        m_docType = pce2::ThisUtils::StrToLong(type, m_docType);
    m_subject = Trimmed(txtSubject);
    m_desc = Trimmed(txtDesc);
    m_place = Trimmed(txtPlace);
    m_remark = Trimmed(txtRemark);
}

void frmCaseDocREFLog::AppendOwn(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("emp_guid"), m_empGuid);
    cRow.Add(QStringLiteral("emp_name"), m_empName, QStringLiteral("保管律师"));
    cRow.Add(QStringLiteral("doc_type"), QString::number(m_docType), QStringLiteral("资料类别"));
    cRow.Add(QStringLiteral("subject"), m_subject, QStringLiteral("资料说明"));
    cRow.Add(QStringLiteral("desc"), m_desc, QStringLiteral("详细情况"));
    cRow.Add(QStringLiteral("place"), m_place, QStringLiteral("存放地点"));
    cRow.Add(QStringLiteral("remark"), m_remark, QStringLiteral("备注"));
}

void frmCaseDocREFLog::SetOwnReadOnly(bool bReadOnly)
{
    icEmp->setEnabled(!bReadOnly);
    icDocType->setEnabled(!bReadOnly);
    for (QWidget *edit : std::initializer_list<QWidget *>{txtSubject, txtDesc, txtPlace, txtRemark})
        LockText(edit, bReadOnly);
}

frmCaseDocRecordBase::Failure frmCaseDocREFLog::CheckOwn() const
{
    if (icEmp->currentIndex() < 0)
        return {QStringLiteral("请从指定保管律师。"), icEmp};
    if (Trimmed(txtSubject).isEmpty())
        return {QStringLiteral("请输入资料说明。"), txtSubject};
    if (Trimmed(txtPlace).isEmpty())
        return {QStringLiteral("请输入资料存放地点。"), txtPlace};
    return {};
}
