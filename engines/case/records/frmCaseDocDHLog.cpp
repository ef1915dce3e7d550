// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocDHLog.h"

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

// Builds the phone record form and supplies the steps that are particular to it, on top of the
// shared record dialog. Data passes through the members: TakeOwn reads them from a row, ShowOwn
// puts them into the widgets, CollectOwn reads the widgets back and AppendOwn writes the row.
// CheckOwn and IsOwnDataChanged look at the widgets instead, so they judge what is on screen, and
// the change test means something only until CollectOwn has overwritten the members.
frmCaseDocDHLog::frmCaseDocDHLog(QWidget *parent)
    : frmCaseDocRecordBase(QStringLiteral("电话记录"), QStringLiteral("dhlog"), QStringLiteral("PelkRptService.CaseDHLog"),
                           parent)
{
    setObjectName(QStringLiteral("frmCaseDocDHLog"));
    // Gives the member a valid time from the start, for a form that is shown without a row having
    // been read.
    m_callTime = CaseRecordState::StartTime();

    dtpCallTime = MakeTimePicker("dtpCallTime");
    icReceiverEmp = MakeEmployeeCombo("icReceiverEmp");
    AddPair(ThisUtils::NamedLabel(this, "lblCallTime", QStringLiteral("来电时间：")), dtpCallTime,
            ThisUtils::NamedLabel(this, "lblReceiverEmp", QStringLiteral("接听人员：")), icReceiverEmp);
    pcsCaller = MakeContactSelector("pcsCaller");
    AddRow(ThisUtils::NamedLabel(this, "lblCaller", QStringLiteral("来电人员：")), pcsCaller);
    icCalleeEmp = MakeEmployeeCombo("icCalleeEmp");
    txtCallbackTelNo = MakeEdit("txtCallbackTelNo");
    AddEnterField(txtCallbackTelNo);
    AddPair(ThisUtils::NamedLabel(this, "lblCalleeEmp", QStringLiteral("致电对象：")), icCalleeEmp,
            ThisUtils::NamedLabel(this, "lblCallbackTelNo", QStringLiteral("回电号码：")), txtCallbackTelNo);
    txtSubject = MakeEdit("txtSubject");
    AddEnterField(txtSubject);
    AddRow(ThisUtils::NamedLabel(this, "lblSubject", QStringLiteral("电话主题：")), txtSubject);
    txtDesc = MakeMultiLineEdit("txtDesc");
    // The height is worked out once from the font in use at this point: with a line spacing of 16
    // pixels it is 16 * 8 + 14 = 142 pixels.
    txtDesc->setFixedHeight(txtDesc->fontMetrics().lineSpacing() * 8 + 14);
    AddRow(ThisUtils::NamedLabel(this, "lblDesc", QStringLiteral("电话摘要：")), txtDesc);
    txtRemark = MakeEdit("txtRemark");
    AddEnterField(txtRemark);
    AddRow(ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("备　　注：")), txtRemark);
    // The list follows the form from top to bottom and left to right; a new field belongs at the
    // place where it appears.
    FinishLayout({dtpCallTime, icReceiverEmp, pcsCaller, icCalleeEmp, txtCallbackTelNo, txtSubject, txtDesc, txtRemark});
}

frmCaseDocDHLog::~frmCaseDocDHLog() = default;

// Presets the current employee both as the person called and as the one who took the call. This
// has to come before TakeOwn, or the presets would overwrite the people read from the row.
void frmCaseDocDHLog::OnHost(IPelkHost &cHost)
{
    // Asked twice, as each preset stands for itself.
    m_calleeGuid = cHost.GetCurrentEmpGUID();
    m_receiverGuid = cHost.GetCurrentEmpGUID();
}

QList<QComboBox *> frmCaseDocDHLog::EmployeeCombos() const
{
    return {icCalleeEmp, icReceiverEmp};
}

void frmCaseDocDHLog::LoadOwnLists()
{
    SetUpPersonSelector(pcsCaller);
}

void frmCaseDocDHLog::TakeOwn(const PcuGeneralItems &cRow)
{
    // The call time comes first: a row whose time is no date leaves the people and the texts alone.
    m_callTime = CaseRecordState::TakeTime(cRow, QStringLiteral("call_time"));
    // The two employees are replaced only when the row names them, which keeps the presets from
    // OnHost for a new record. The fields below are taken regardless, so a missing item empties
    // them. Names are not read at all: CollectOwn gets them from the selections.
    if (cRow.GetItemByName(QStringLiteral("callee_emp_guid")))
        m_calleeGuid = cRow.GetItemValueByName(QStringLiteral("callee_emp_guid"));
    if (cRow.GetItemByName(QStringLiteral("receiver_emp_guid")))
        m_receiverGuid = cRow.GetItemValueByName(QStringLiteral("receiver_emp_guid"));
    m_callerGuid = cRow.GetItemValueByName(QStringLiteral("caller_guid"));
    m_callbackTelNo = cRow.GetItemValueByName(QStringLiteral("callback_telno"));
    m_subject = cRow.GetItemValueByName(QStringLiteral("subject"));
    m_desc = cRow.GetItemValueByName(QStringLiteral("desc"));
    m_remark = cRow.GetItemValueByName(QStringLiteral("remark"));
}

// Works from the GUIDs alone; the names in the members play no part in what gets selected.
void frmCaseDocDHLog::ShowOwn()
{
    dtpCallTime->setDateTime(m_callTime);
    pcsCaller->SetContactData(m_callerGuid);
    SelectId(icReceiverEmp, m_receiverGuid);
    SelectId(icCalleeEmp, m_calleeGuid);
    txtCallbackTelNo->setText(m_callbackTelNo);
    txtSubject->setText(m_subject);
    ShowMultiLine(txtDesc, m_desc);
    txtRemark->setText(m_remark);
}

// Takes GUID and name from the same selection, so that the pair written to the row belongs
// together; the caller's name comes back through the pointer argument. Afterwards the members
// equal the screen, and IsOwnDataChanged compares with these new values.
void frmCaseDocDHLog::CollectOwn()
{
    m_calleeGuid = SelectedId(icCalleeEmp);
    m_calleeName = SelectedName(icCalleeEmp);
    m_receiverGuid = SelectedId(icReceiverEmp);
    m_receiverName = SelectedName(icReceiverEmp);
    m_callerGuid = SelectedContact(pcsCaller, &m_callerName);
    m_callbackTelNo = Trimmed(txtCallbackTelNo);
    m_callTime = dtpCallTime->dateTime();
    m_subject = Trimmed(txtSubject);
    m_desc = Trimmed(txtDesc);
    m_remark = Trimmed(txtRemark);
}

// The third argument is the label that the record file stores as the item's "type" and that
// messages about a bad time quote. The GUIDs go without one. CaseRecordLogFile composes the
// document title from "call_time", "caller_name" and "callee_emp_name" and the remark from
// "subject", so these names have to match on both sides.
void frmCaseDocDHLog::AppendOwn(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("callee_emp_guid"), m_calleeGuid);
    cRow.Add(QStringLiteral("callee_emp_name"), m_calleeName, QStringLiteral("致电对象"));
    cRow.Add(QStringLiteral("caller_guid"), m_callerGuid);
    cRow.Add(QStringLiteral("caller_name"), m_callerName, QStringLiteral("来电人员"));
    cRow.Add(QStringLiteral("receiver_emp_guid"), m_receiverGuid);
    cRow.Add(QStringLiteral("receiver_emp_name"), m_receiverName, QStringLiteral("接听人员"));
    cRow.Add(QStringLiteral("callback_telno"), m_callbackTelNo, QStringLiteral("回电号码"));
    cRow.Add(QStringLiteral("call_time"), CaseRecordState::TimeText(m_callTime), QStringLiteral("来电时间"));
    cRow.Add(QStringLiteral("subject"), m_subject, QStringLiteral("电话主题"));
    cRow.Add(QStringLiteral("desc"), m_desc, QStringLiteral("电话摘要"));
    cRow.Add(QStringLiteral("remark"), m_remark, QStringLiteral("备注"));
}

void frmCaseDocDHLog::SetOwnReadOnly(bool bReadOnly)
{
    pcsCaller->SetLocked(bReadOnly);
    icCalleeEmp->setEnabled(!bReadOnly);
    icReceiverEmp->setEnabled(!bReadOnly);
    dtpCallTime->setEnabled(!bReadOnly);
    // The list type is spelled out because the line edits and the multi-line box are different
    // pointer types, from which a bare braced list could not deduce a common one.
    for (QWidget *edit : std::initializer_list<QWidget *>{txtCallbackTelNo, txtSubject, txtDesc, txtRemark})
        LockText(edit, bReadOnly);
}

// Stops at the first problem and returns its message with the widget concerned; an empty Failure
// means that the form may be accepted. Callback number, summary and remark are optional and are
// not checked.
frmCaseDocRecordBase::Failure frmCaseDocDHLog::CheckOwn() const
{
    if (SelectedContact(pcsCaller).isEmpty())
        return {QStringLiteral("请输入来电人员（查找或者新建联系人）。"), pcsCaller};
    // An index of -1 means that no list entry is selected.
    if (icReceiverEmp->currentIndex() < 0)
        return {QStringLiteral("请从列表中选择来电接听人员。"), icReceiverEmp};
    if (icCalleeEmp->currentIndex() < 0)
        return {QStringLiteral("请从列表中选择对方要找的律师。"), icCalleeEmp};
    if (Trimmed(txtSubject).isEmpty())
        return {QStringLiteral("请输入电话主题。"), txtSubject};
    // A time equal to the present is refused too. An untouched field still passes: it was cut to
    // 09:30:15.000, and by the time the check runs the clock shows, say, 09:30:21.300.
    if (dtpCallTime->dateTime() >= CaseRecordState::Now())
        return {QStringLiteral("请输入正确的来电时间（不应该为将来时间）。"), dtpCallTime};
    return {};
}

bool frmCaseDocDHLog::IsOwnDataChanged() const
{
    // GUIDs are compared without regard to letter case, so "{AB12}" held and "{ab12}" selected is
    // no change. The names need no comparison, as they follow from the selected GUIDs.
    return SelectedId(icReceiverEmp).compare(m_receiverGuid, Qt::CaseInsensitive) != 0 ||
           SelectedContact(pcsCaller).compare(m_callerGuid, Qt::CaseInsensitive) != 0 ||
           Differs(txtCallbackTelNo, m_callbackTelNo) || dtpCallTime->dateTime() != m_callTime ||
           SelectedId(icCalleeEmp).compare(m_calleeGuid, Qt::CaseInsensitive) != 0 || Differs(txtSubject, m_subject) ||
           Differs(txtDesc, m_desc) || Differs(txtRemark, m_remark);
}

void frmCaseDocDHLog::ApplySkinOwn(IPelkSkin *cSkin)
{
    pcsCaller->ApplySkin(cSkin);
}
