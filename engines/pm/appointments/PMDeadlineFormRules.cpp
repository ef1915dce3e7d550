// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMDeadlineFormRules.h"

#include "PMAppointmentFormRules.h"
#include "PMThisUtils.h"

#include "PMAppointmentRecord.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

using Field = PMDeadlineKind::Field;

const QString kCourtLawyer = QStringLiteral("请选择该出庭律师。");

// The table is built once, on first use, and is const afterwards, so the pointers that Of hands
// out and the rules objects keep stay valid. Its order matters too: Types lists it as is, and the
// constructor falls back to the first entry.
const QList<PMDeadlineKind> &kinds()
{
    static const QList<PMDeadlineKind> all = [] {
        QList<PMDeadlineKind> list;
        PMDeadlineKind k;
        k.type = PPAT_APP_TYPE_KTRQ;
        k.formName = "frmPMAppointmentKTRQ";
        k.caption = QStringLiteral("开庭日期");
        k.fields = {{Field::When, QStringLiteral("开庭时间：")},
                    {Field::Text, QStringLiteral("开庭地点：")},
                    {Field::Desc, QStringLiteral("情况说明：")},
                    {Field::Emp, QStringLiteral("出庭律师：")}};
        k.textIsPlace = true;
        k.hasTime = true;
        k.fourHourEnd = true;
        k.empMessage = kCourtLawyer;
        k.twips = QSize(6990, 4230);
        list << k;

        // The same k is filled for each entry, so it must be emptied first. Without this the
        // contract expiry would inherit textIsPlace, hasTime and fourHourEnd from the court
        // hearing above.
        k = {};
        k.type = PPAT_APP_TYPE_HTDQ;
        k.formName = "frmPMAppointmentHTDQ";
        k.caption = QStringLiteral("合同到期日");
        k.fields = {{Field::When, QStringLiteral("合同期限：")},
                    {Field::Text, QStringLiteral("合同名称：")},
                    {Field::Desc, QStringLiteral("情况说明：")},
                    {Field::Emp, QStringLiteral("通知律师：")}};
        // The same lawyer message as the court hearing's, whatever the label says.
        k.empMessage = kCourtLawyer;
        k.twips = QSize(6990, 4215);
        list << k;

        k = {};
        k.type = PPAT_APP_TYPE_ZCCS;
        k.formName = "frmPMAppointmentZCCS";
        k.caption = QStringLiteral("再次呈送日期");
        // The only kind with a CustomerEmp field and the only one without Desc: Reset, Parse and
        // Build handle customer_guid for it alone, and its app_desc is written empty.
        k.fields = {{Field::When, QStringLiteral("呈送时间：")},
                    {Field::Emp, QStringLiteral("指派秘书：")},
                    {Field::CustomerEmp, QStringLiteral("呈送律师：")},
                    {Field::Text, QStringLiteral("备　　注：")}};
        k.hasTime = true;
        k.empMessage = kCourtLawyer;
        k.twips = QSize(6990, 3840);
        list << k;

        k = {};
        k.type = PPAT_APP_TYPE_CCBQ;
        k.formName = "frmPMAppointmentCCBQ";
        k.caption = QStringLiteral("财产保全到期日");
        k.fields = {{Field::When, QStringLiteral("查封扣押到期日：")},
                    {Field::Text, QStringLiteral("财产保全内容：")},
                    {Field::Desc, QStringLiteral("情况说明：")},
                    {Field::Emp, QStringLiteral("通知律师：")}};
        k.empMessage = kCourtLawyer;
        k.twips = QSize(6990, 4335);
        list << k;

        k = {};
        k.type = PPAT_APP_TYPE_QTRQ;
        k.formName = "frmPMAppointmentQTRQ";
        k.caption = QStringLiteral("其他限期日期");
        // The Subject field marks this kind elsewhere: Parse and Build use its presence to decide
        // whether the subject and the whole-day flag belong to the entry or are fixed by the kind.
        k.fields = {{Field::Subject, QStringLiteral("限期事件：")},
                    {Field::When, QStringLiteral("限定日期：")},
                    {Field::Text, QStringLiteral("发生地点：")},
                    {Field::Desc, QStringLiteral("情况说明：")},
                    {Field::Emp, QStringLiteral("处理律师：")}};
        k.textIsPlace = true;
        k.hasTime = true;
        k.optionalTime = true;
        k.fourHourEnd = true;
        k.empMessage = QStringLiteral("请选择该限期事件的处理律师。");
        k.twips = QSize(6990, 4680);
        list << k;
        return list;
    }();
    return all;
}

// A stored start or end: a text that reads as a date, else none (the zero date is none too).
QDateTime storedTime(const QString &sText)
{
    const std::optional<QDateTime> when = pelk::conv::toDateTime(sText.trimmed());
    // Unset, unreadable and zero dates all become a null QDateTime, the one form of "no time" that
    // TimeText turns back into empty text.
    if (!when || !when->isValid() || *when == pelk::conv::zeroDateTime())
        return {};
    return *when;
}

} // namespace

bool PMDeadlineKind::Has(Field eField) const
{
    for (const Labelled &f : fields) {
        if (f.field == eField)
            return true;
    }
    return false;
}

QString PMDeadlineKind::Label(Field eField) const
{
    for (const Labelled &f : fields) {
        if (f.field == eField)
            return f.label;
    }
    return {};
}

const PMDeadlineKind *PMDeadlineKind::Of(qint32 nAppType)
{
    for (const PMDeadlineKind &kind : kinds()) {
        if (kind.type == nAppType)
            return &kind;
    }
    return nullptr;
}

const QList<qint32> &PMDeadlineKind::Types()
{
    static const QList<qint32> types = [] {
        QList<qint32> list;
        for (const PMDeadlineKind &kind : kinds())
            list << kind.type;
        return list;
    }();
    return types;
}

PMDeadlineFormRules::PMDeadlineFormRules(qint32 nAppType) : m_kind(PMDeadlineKind::Of(nAppType))
{
    // Only the factory makes these, for the five kinds.
    Q_ASSERT(m_kind);
    // Q_ASSERT vanishes in release builds, and Kind() and the methods dereference m_kind without a
    // check, so an unknown type gets the first kind instead of a null pointer.
    if (!m_kind)
        m_kind = &kinds().front();
}

void PMDeadlineFormRules::SetCurrentEmp(const QString &sEmpGUID, const QString &sContactGUID)
{
    m_currentEmp = sEmpGUID;
    m_currentContact = sContactGUID;
}

void PMDeadlineFormRules::Reset()
{
    guid.clear();
    desc.clear();
    text.clear();
    subject.clear();
    caseGuid.clear();
    alertOffsetMinute = -1;
    alertMobile.clear();
    // This is the general appointment form's clock, so one set through its SetClock drives the
    // deadline forms as well. It is read once so that date and hour come from the same moment.
    const QDateTime now = PMAppointmentFormRules::Now();
    // The next full hour: at 10:00 that is 11:00, at 23:40 the next day's 00:00.
    from = m_kind->hasTime ? QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600)
                           : QDateTime(now.date(), QTime(0, 0));
    // Even the four-hour kinds start with the end equal to the start; the end is worked out when
    // Read takes in the controls.
    to = from;
    empGuid = m_currentEmp;
    createEmpGuid = m_currentEmp;
    if (m_kind->Has(Field::CustomerEmp))
        customerGuid = m_currentContact;
}

bool PMDeadlineFormRules::Parse(const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    PcuGeneralItems row;
    // The text is parsed into a local row first, so a failure returns before any held value is
    // touched.
    if (!row.Parse(sDataXml, false, {}, &sErrMsg))
        return false;
    const auto value = [&row](const char *name) { return row.GetItemValueByName(QLatin1String(name)); };
    const auto has = [&row](const char *name) { return bool(row.GetItemByName(QLatin1String(name))); };
    guid = value("_guid_");
    // A column the kind has no field for is not read, and the member keeps what it held.
    if (m_kind->Has(Field::Desc))
        desc = value("app_desc");
    text = value(m_kind->textIsPlace ? "app_place" : "remark");
    if (m_kind->Has(Field::Subject)) {
        subject = value("app_subject");
        allDay = pelk::conv::strToLong(value("all_day_flag"), 0) != 0;
    }
    // A missing column and an empty one differ here: without app_from_time the held start stays,
    // while an empty value sets it to null. The end below works the same way.
    if (has("app_from_time"))
        from = storedTime(value("app_from_time"));
    if (has("app_to_time"))
        to = storedTime(value("app_to_time"));
    empGuid = value("emp_guid");
    createEmpGuid = value("create_emp_guid");
    if (m_kind->Has(Field::CustomerEmp))
        customerGuid = value("customer_guid");
    if (has("case_guid"))
        caseGuid = value("case_guid");
    alertOffsetMinute = has("alert_offset_minute") ? pelk::conv::strToLong(value("alert_offset_minute"), -1) : -1;
    alertMobile = value("alert_mobile");
    return true;
}

bool PMDeadlineFormRules::Build(QString &sDataXml, QString &sErrMsg) const
{
    sDataXml.clear();
    sErrMsg.clear();
    // Only mode 0 writes the fixed columns such as app_type, app_status and app_priority; every
    // other mode leaves them out of the row.
    const bool isNew = m_mode == 0;
    const bool other = m_kind->Has(Field::Subject);
    const QString zero = QStringLiteral("0");
    PcuGeneralItems row;
    const auto add = [&row](const char *name, const QString &value) { row.Add(QLatin1String(name), value); };
    add("_guid_", guid);
    if (isNew) {
        add("app_type", QString::number(m_kind->type));
        if (!other)
            add("app_subject", m_kind->caption);
        add("app_status", zero);
        add("app_appearance", QStringLiteral("1"));
        add("app_priority", QStringLiteral("10"));
    }
    // The date-only kinds are whole-day; the other deadline says so itself, in both modes.
    if (other)
        add("all_day_flag", pelk::conv::flagText(allDay));
    else if (isNew)
        add("all_day_flag", pelk::conv::flagText(!m_kind->hasTime));
    if (isNew) {
        add("meeting_flag", zero);
        add("private_flag", zero);
        add("contact_log_flag", zero);
    }
    // Written in both modes because the user types it; the other kinds send their caption as
    // app_subject, and only for a new entry.
    if (other)
        add("app_subject", subject);
    add("app_desc", m_kind->Has(Field::Desc) ? desc : QString());
    add(m_kind->textIsPlace ? "app_place" : "remark", text);
    add("app_from_time", TimeText(from));
    // For kinds without the four-hour end the start is written twice, and whatever end was held or
    // parsed does not reach the row.
    add("app_to_time", TimeText(m_kind->fourHourEnd ? to : from));
    add("emp_guid", empGuid);
    add("create_emp_guid", createEmpGuid);
    if (m_kind->Has(Field::CustomerEmp))
        add("customer_guid", customerGuid);
    add("case_related_flag", QStringLiteral("1"));
    add("case_guid", caseGuid);
    add("alert_offset_minute", QString::number(alertOffsetMinute));
    add("alert_mobile", alertMobile);
    return row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &sErrMsg);
}

std::optional<PMDeadlineFormRules::Failure> PMDeadlineFormRules::Check(const CheckInput &cInput) const
{
    if (m_kind->Has(Field::Subject) && cInput.subject.trimmed().isEmpty())
        return Failure{QStringLiteral("请输入该限期事件的主题。"), Focus::Subject};
    // A disabled list (edit, view) is not the user's to choose: its employee stays as stored.
    if (cInput.empEnabled && !cInput.empChosen)
        return Failure{m_kind->empMessage, Focus::Emp};
    if (cInput.alert && !cInput.alertOffsetChosen)
        return Failure{QStringLiteral("请选择提醒的提前时间。"), Focus::AlertOffset};
    // Comes last so that the number input shows its own message only once the other checks have
    // passed. A missing function counts as a failure, and the empty message leaves the telling to
    // the input.
    if (cInput.alertMobile && !(cInput.mobileNumbersOk && cInput.mobileNumbersOk()))
        return Failure{{}, Focus::None};
    return std::nullopt;
}

void PMDeadlineFormRules::Read(const Entry &cEntry)
{
    if (m_kind->Has(Field::Subject))
        subject = cEntry.subject.trimmed();
    if (m_kind->Has(Field::Desc))
        desc = cEntry.desc.trimmed();
    text = cEntry.text.trimmed();
    // False for the date-only kinds, whatever the time box holds, and for the other deadline when
    // its time is null. The start then falls on 00:00 of the chosen date.
    const bool timed = m_kind->hasTime && !(m_kind->optionalTime && !cEntry.time.isValid());
    if (m_kind->optionalTime)
        allDay = !timed;
    if (!cEntry.date.isValid())
        from = {};
    else
        from = QDateTime(cEntry.date, timed ? QTime(cEntry.time.hour(), cEntry.time.minute()) : QTime(0, 0));
    // A hearing at 14:30 ends at 18:30, and one at 22:00 ends at 02:00 the next day. An other
    // deadline without a time ends where it starts, at 00:00, and without a date both stay null.
    to = m_kind->fourHourEnd && timed && from.isValid() ? from.addSecs(4 * 3600) : from;
    if (cEntry.emp)
        empGuid = *cEntry.emp;
    if (cEntry.customer)
        customerGuid = *cEntry.customer;
    // An alert that is on but has no chosen offset keeps the held lead time; switching the alert
    // off stores -1, the value for none.
    alertOffsetMinute = cEntry.alert ? cEntry.alertOffset.value_or(alertOffsetMinute) : -1;
    alertMobile = cEntry.alertMobile ? cEntry.numbers : QString();
    // Beyond this point only a new entry is changed, so an edit keeps the creator and GUID that
    // came with its row.
    if (m_mode != 0)
        return;
    createEmpGuid = m_currentEmp;
    // Generated only while empty, so reading the controls again after a failed save reuses the
    // same GUID.
    if (guid.isEmpty())
        guid = EngineUtils::GenerateGUID();
}

bool PMDeadlineFormRules::ShowsTime() const
{
    // Relies on allDay, which Parse takes from the row and Read sets from the time box, and not on
    // the clock time, so a deadline set for exactly 00:00 still shows its time.
    return m_kind->hasTime && !(m_kind->optionalTime && allDay);
}

QString PMDeadlineFormRules::TimeText(const QDateTime &dTime)
{
    if (!dTime.isValid())
        return {};
    // Midnight is written as a bare date even for a timed entry: a new hearing reset at 23:40
    // starts at 00:00 the next day and is stored without a time. Whether an entry is whole-day is
    // told by all_day_flag, not by this text.
    if (dTime.time() == QTime(0, 0))
        return pelk::conv::dateText(dTime.date());
    return pelk::conv::dateTimeText(dTime);
}
