// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocTLLog.h"

#include "ThisUtilsUi.h"

#include "CaseRecordState.h"

#include "IPelkHost.h"

#include "PcuGeneralItem.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace {

// Marks an item as an opinion. TakeOwn picks items out of a row by this extra value and CollectOwn
// gives it to the ones it appends, so both must use the same text.
const QString kProp = QStringLiteral("prop");

// Rebuilds the time from its hour and minute alone, so seconds and milliseconds become zero while
// the date stays: 10:30:17 becomes 10:30:00.
QDateTime withoutSeconds(const QDateTime &dtValue)
{
    QDateTime value = dtValue;
    value.setTime(QTime(value.time().hour(), value.time().minute()));
    return value;
}

} // namespace

// The index ties an entry to txtProperty[i], so the order here is the order of the fields on the
// window. The name is the item's key in stored rows; with another name the field would no longer
// find the opinion of an existing record. The label serves as caption, as Tag and as type text of
// an appended item.
const frmCaseDocTLLog::Opinion frmCaseDocTLLog::kOpinions[4] = {
    {"sszt", "关于诉讼主体"},
    {"sscx", "关于诉讼程序"},
    {"ssrd", "关于事实认定"},
    {"syfl", "关于适用法律"},
};

frmCaseDocTLLog::frmCaseDocTLLog(QWidget *parent)
    : frmCaseDocRecordBase(QStringLiteral("会议讨论记录"), QStringLiteral("tllog"),
                           QStringLiteral("PelkRptService.CaseTLLog"), parent)
{
    setObjectName(QStringLiteral("frmCaseDocTLLog"));
    // Both times begin equal while CheckOwn wants the start before the end, so a new record is
    // refused until one of them is changed.
    m_fromTime = CaseRecordState::StartTime();
    m_toTime = m_fromTime;

    dtpFromTime = MakeTimePicker("dtpFromTime");
    dtpToTime = MakeTimePicker("dtpToTime");
    AddPair(ThisUtils::NamedLabel(this, "lblFromTime", QStringLiteral("开始时间：")), dtpFromTime,
            ThisUtils::NamedLabel(this, "lblToTime", QStringLiteral("结束时间：")), dtpToTime);
    icChargeEmp = MakeEmployeeCombo("icChargeEmp");
    AddRow(ThisUtils::NamedLabel(this, "lblEmp", QStringLiteral("主 持 人：")), icChargeEmp);
    txtExtraPerson = MakeEdit("txtExtraPerson");
    AddEnterField(txtExtraPerson);
    AddRow(ThisUtils::NamedLabel(this, "lblExtraPerson", QStringLiteral("参加人员：")), txtExtraPerson);
    txtSubject = MakeEdit("txtSubject");
    AddEnterField(txtSubject);
    AddRow(ThisUtils::NamedLabel(this, "lblSubject", QStringLiteral("讨论主题：")), txtSubject);
    QList<QWidget *> order{dtpFromTime, dtpToTime, icChargeEmp, txtExtraPerson, txtSubject};
    for (int i = 0; i < 4; ++i) {
        const QByteArray index = QByteArray::number(i);
        // The joined QByteArray is a temporary that lives until the end of the statement, which
        // keeps constData() valid during the call. The names run from "txtProperty(0)" to
        // "txtProperty(3)".
        txtProperty[i] = MakeMultiLineEdit(QByteArray("txtProperty(" + index + ")").constData());
        // The label keeps the item's type text: its caption without the colon.
        QLabel *label = ThisUtils::NamedLabel(this, QByteArray("lblProperty(" + index + ")").constData(),
                                  QString::fromUtf8(kOpinions[i].label) + QStringLiteral("："));
        label->setProperty("Tag", QString::fromUtf8(kOpinions[i].label));
        AddRow(label, txtProperty[i]);
        order.append(txtProperty[i]);
    }
    txtDesc = MakeMultiLineEdit("txtDesc");
    AddRow(ThisUtils::NamedLabel(this, "lblDesc", QStringLiteral("集体意见：")), txtDesc);
    txtRemark = MakeEdit("txtRemark");
    AddEnterField(txtRemark);
    AddRow(ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("备　　注：")), txtRemark);
    order += {txtDesc, txtRemark};
    // Comes last: it places the buttons below the rows added so far and fixes the window's size.
    FinishLayout(order);
}

frmCaseDocTLLog::~frmCaseDocTLLog() = default;

// Sets the held value, not the combo; ShowOwn selects it later. It stays in force until a row
// brings its own chairing lawyer.
void frmCaseDocTLLog::OnHost(IPelkHost &cHost)
{
    m_chargeEmpGuid = cHost.GetCurrentEmpGUID();
}

QList<QComboBox *> frmCaseDocTLLog::EmployeeCombos() const
{
    return {icChargeEmp};
}

// The texts are replaced before the times are read. If TakeTime throws, the opinions of the
// previous row are still held, since their reset comes after it.
void frmCaseDocTLLog::TakeOwn(const PcuGeneralItems &cRow)
{
    // Tests for the item and not for its value: a row without it leaves the preset employee, while
    // a row that has it empty clears the choice.
    if (cRow.GetItemByName(QStringLiteral("charge_emp_guid")))
        m_chargeEmpGuid = cRow.GetItemValueByName(QStringLiteral("charge_emp_guid"));
    m_extraPerson = cRow.GetItemValueByName(QStringLiteral("extra_person"));
    m_subject = cRow.GetItemValueByName(QStringLiteral("subject"));
    m_desc = cRow.GetItemValueByName(QStringLiteral("desc"));
    m_remark = cRow.GetItemValueByName(QStringLiteral("remark"));
    m_fromTime = CaseRecordState::TakeTime(cRow, QStringLiteral("from_time"));
    m_toTime = CaseRecordState::TakeTime(cRow, QStringLiteral("to_time"));
    // Without the reset a second SetData would add its opinions to those of the first.
    m_opinions.Reset();
    for (const PcuGeneralItemPtr &item : cRow) {
        // An exact, case-sensitive match. The name plays no part, so opinions beyond the four
        // fields are taken along too.
        if (item->ExtraValue() == kProp)
            m_opinions.Add(item->Name(), item->Value(), item->TypeString(), item->ExtraValue());
    }
}

void frmCaseDocTLLog::ShowOwn()
{
    dtpFromTime->setDateTime(m_fromTime);
    dtpToTime->setDateTime(m_toTime);
    SelectId(icChargeEmp, m_chargeEmpGuid);
    txtExtraPerson->setText(m_extraPerson);
    txtSubject->setText(m_subject);
    ShowMultiLine(txtDesc, m_desc);
    txtRemark->setText(m_remark);
    for (int i = 0; i < 4; ++i) {
        // A field whose item the record lacks keeps the text it had.
        if (const PcuGeneralItemPtr item = m_opinions.GetItemByName(QLatin1String(kOpinions[i].name)))
            ShowMultiLine(txtProperty[i], item->Value());
    }
}

// The shortened times go back into the pickers and are read from there, so control and held value
// agree and IsOwnDataChanged sees no difference right after collecting.
void frmCaseDocTLLog::CollectOwn()
{
    // Stored times have zero seconds, whatever the pickers held.
    dtpFromTime->setDateTime(withoutSeconds(dtpFromTime->dateTime()));
    dtpToTime->setDateTime(withoutSeconds(dtpToTime->dateTime()));
    m_fromTime = dtpFromTime->dateTime();
    m_toTime = dtpToTime->dateTime();
    m_chargeEmpGuid = SelectedId(icChargeEmp);
    // The one place where the name is set; TakeOwn leaves a stored name aside. A row built before
    // the first collection therefore carries an empty charge_emp_name.
    m_chargeEmpName = SelectedName(icChargeEmp);
    m_extraPerson = Trimmed(txtExtraPerson);
    m_subject = Trimmed(txtSubject);
    m_desc = Trimmed(txtDesc);
    m_remark = Trimmed(txtRemark);
    // Blank fields are written as well, so after this step an item exists for all four names, if
    // need be with an empty value.
    for (int i = 0; i < 4; ++i)
        m_opinions.SetItemValueByNameAdd(QLatin1String(kOpinions[i].name), Trimmed(txtProperty[i]),
                                         QString::fromUtf8(kOpinions[i].label), kProp);
}

void frmCaseDocTLLog::AppendOwn(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("charge_emp_guid"), m_chargeEmpGuid);
    cRow.Add(QStringLiteral("charge_emp_name"), m_chargeEmpName, QStringLiteral("主持人"));
    cRow.Add(QStringLiteral("extra_person"), m_extraPerson, QStringLiteral("参加人员"));
    cRow.Add(QStringLiteral("from_time"), CaseRecordState::TimeText(m_fromTime), QStringLiteral("开始时间"));
    cRow.Add(QStringLiteral("to_time"), CaseRecordState::TimeText(m_toTime), QStringLiteral("结束时间"));
    cRow.Add(QStringLiteral("subject"), m_subject, QStringLiteral("讨论主题"));
    cRow.Add(QStringLiteral("desc"), m_desc, QStringLiteral("集体意见"));
    cRow.Add(QStringLiteral("remark"), m_remark, QStringLiteral("备注"));
    for (const PcuGeneralItemPtr &item : m_opinions)
        cRow.Add(item->Name(), item->Value(), item->TypeString(), item->ExtraValue());
}

void frmCaseDocTLLog::SetOwnReadOnly(bool bReadOnly)
{
    dtpFromTime->setEnabled(!bReadOnly);
    dtpToTime->setEnabled(!bReadOnly);
    icChargeEmp->setEnabled(!bReadOnly);
    // The list type is spelled out because line edits and plain text edits have no common deduced
    // type. Texts are locked, not disabled like the pickers and the combo above.
    for (QWidget *edit : std::initializer_list<QWidget *>{txtExtraPerson, txtSubject, txtDesc, txtRemark, txtProperty[0],
                                                          txtProperty[1], txtProperty[2], txtProperty[3]})
        LockText(edit, bReadOnly);
}

// Reads the controls and not the held values, so it judges what is typed now. The first failure
// returns, which makes the order of the tests the order of the messages. Opinions and remark may
// stay blank.
frmCaseDocRecordBase::Failure frmCaseDocTLLog::CheckOwn() const
{
    if (icChargeEmp->currentIndex() < 0)
        return {QStringLiteral("请输入卷宗讨论的主持人。"), icChargeEmp};
    if (Trimmed(txtExtraPerson).isEmpty())
        return {QStringLiteral("请输入参加讨论的律师名单。"), txtExtraPerson};
    if (Trimmed(txtSubject).isEmpty())
        return {QStringLiteral("请输入讨论主题。"), txtSubject};
    if (Trimmed(txtDesc).isEmpty())
        return {QStringLiteral("请输入集体讨论意见。"), txtDesc};
    // A discussion ends after it starts and before the moment of the check.
    if (dtpFromTime->dateTime() >= dtpToTime->dateTime() || dtpToTime->dateTime() >= CaseRecordState::Now())
        return {QStringLiteral("请输入正确的讨论开始结束时间。"), dtpToTime};
    // An empty message and a null control stand for a passed check.
    return {};
}

// nIndex must lie in 0 to 3; it is used on kOpinions without a range test.
QString frmCaseDocTLLog::OpinionValue(int nIndex) const
{
    return m_opinions.GetItemValueByName(QLatin1String(kOpinions[nIndex].name));
}

bool frmCaseDocTLLog::IsOwnDataChanged() const
{
    // GUIDs that differ just in the case of their letters count as the same employee. The name is
    // not compared, as it follows from the choice.
    if (SelectedId(icChargeEmp).compare(m_chargeEmpGuid, Qt::CaseInsensitive) != 0)
        return true;
    if (Differs(txtExtraPerson, m_extraPerson) || Differs(txtSubject, m_subject) || Differs(txtDesc, m_desc) ||
        Differs(txtRemark, m_remark))
        return true;
    if (dtpFromTime->dateTime() != m_fromTime || dtpToTime->dateTime() != m_toTime)
        return true;
    for (int i = 0; i < 4; ++i) {
        if (Differs(txtProperty[i], OpinionValue(i)))
            return true;
    }
    return false;
}
