// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMAppointmentFormRules.h"

#include "PMThisUtils.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Expired in the sense of the checks: a day before today, or, with a time, 00:00 today itself.
bool expired(const QDateTime &when, bool allDay, const QDate &today)
{
    // An unset time never counts as expired, so it raises no question in Check.
    if (!when.isValid())
        return false;
    if (when.date() < today)
        return true;
    // With today 6 May, a timed entry at 5 May 23:00 or 6 May 00:00 is expired; one at 6 May 08:00
    // is not, even at noon.
    return !allDay && when == QDateTime(today, QTime(0, 0));
}

} // namespace

// Case input is switched off only by a value that converts to zero; a missing item reads as "1".
void PMAppointmentFormRules::ReadOptions(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    m_caseInput = EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("case_input"), QStringLiteral("1")), 1) != 0;
}

// Level 0 also resets the owner to the current employee and clears the links; any other level
// leaves both as they were.
void PMAppointmentFormRules::Reset(qint32 nLevel)
{
    PMAppointmentRecord &r = record;
    ClearTexts(r);
    r.nAppType = PPAT_APP_TYPE_GENERAL;
    const QDateTime now = Now();
    // The default start is the next full hour: 14:20 gives 15:00 to 16:00, and 23:10 gives 00:00
    // to 01:00 of the following day, because addSecs carries the date.
    r.dFromTime = QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600);
    r.dToTime = r.dFromTime.addSecs(3600);
    r.nStatus = r.nPriority = r.nLabel = r.nAppearance = 0;
    r.bAllDay = r.bPrivate = r.bMeeting = false;
    r.sCreateEmpGUID = m_currentEmp;
    if (nLevel != 0)
        return;
    r.sEmpGUID = m_currentEmp;
    ClearLinks(r);
}

// Reads into a local record first, so a row that fails to parse leaves the held one untouched. A
// failed case look-up is reported through sCaseError alone and the result is still true.
bool PMAppointmentFormRules::Parse(const QString &sDataXml, IPMEntryEvents *cEvents, QString &sErrMsg,
                                   QString &sCaseError)
{
    sCaseError.clear();
    PcuGeneralItems row;
    PMAppointmentRecord read;
    if (!row.Parse(sDataXml, false, {}, &sErrMsg) || !read.Read(sDataXml, &sErrMsg))
        return false;
    // What the row does not carry of these keeps the values of the reset.
    const PMAppointmentRecord &was = record;
    if (!Has(row, "app_from_time"))
        read.dFromTime = was.dFromTime;
    if (!Has(row, "app_to_time"))
        read.dToTime = was.dToTime;
    if (!Has(row, "app_status"))
        read.nStatus = was.nStatus;
    if (!Has(row, "app_appearance"))
        read.nAppearance = was.nAppearance;
    if (!Has(row, "app_label"))
        read.nLabel = was.nLabel;
    if (!Has(row, "app_priority"))
        read.nPriority = was.nPriority;
    if (!Has(row, "emp_guid"))
        read.sEmpGUID = was.sEmpGUID;
    if (!Has(row, "create_emp_guid"))
        read.sCreateEmpGUID = was.sCreateEmpGUID;
    // "was" refers to this same record, so every fallback above must be taken before this
    // assignment.
    record = read;
    sErrMsg.clear();
    // Copies: the look-up empties the held case before it asks.
    const QString guid = record.sCaseGUID;
    const QString id = caseId;
    // The GUID takes precedence; the case id is looked up only when the record has no GUID.
    if (!guid.isEmpty())
        RetrieveCase(cEvents, guid, true, sCaseError);
    else if (!id.isEmpty())
        RetrieveCase(cEvents, id, false, sCaseError);
    return true;
}

bool PMAppointmentFormRules::Build(QString &sDataXml, QString &sErrMsg) const
{
    sDataXml.clear();
    return record.Save(sDataXml, &sErrMsg);
}

// Seconds are dropped, so 09:30:45 becomes 09:30:00. An invalid date gives an invalid result,
// which Check refuses as an end time.
QDateTime PMAppointmentFormRules::ComposeTime(const QDate &dDate, const QTime &tTime, bool bAllDay)
{
    if (!dDate.isValid())
        return {};
    const QTime time = bAllDay || !tTime.isValid() ? QTime(0, 0) : QTime(tTime.hour(), tTime.minute());
    return QDateTime(dDate, time);
}

// A missing end is shown as one hour after the start; the record itself is not changed.
QDateTime PMAppointmentFormRules::ShownEnd() const
{
    return record.dToTime.isValid() ? record.dToTime : record.dFromTime.addSecs(3600);
}

// Stops at the first failure and returns its number, text and the field to focus; nullopt means
// the input passed. An empty text leaves the caller nothing to show, as after a question the user
// has declined.
std::optional<PMAppointmentFormRules::Failure>
PMAppointmentFormRules::Check(const Input &cInput, const std::function<bool(const QString &)> &sAsk) const
{
    if (cInput.subject.trimmed().isEmpty())
        return Failure{1, QStringLiteral("请输入该预约的主题。"), Focus::Subject};
    // A disabled owner combo (edit, view) is not the user's to choose: its owner stays as stored.
    if (cInput.empEnabled && !cInput.empChosen)
        return Failure{2, QStringLiteral("请选择该预约所属员工。"), Focus::Emp};
    const bool later = cInput.from.isValid() && cInput.to.isValid() && cInput.from > cInput.to;
    // Equal times fail only for timed entries: 10:00 to 10:00 is refused, while an all-day entry
    // starting and ending on the same date passes.
    const bool equal = !cInput.allDay && cInput.from == cInput.to;
    if (later || equal || !cInput.to.isValid())
        return Failure{3, QStringLiteral("预约开始时间超过了结束时间，请检查。"), Focus::ToDate};
    // Only a new entry is asked about past times, so an old one can be edited without questions.
    // Without an sAsk callback the answer counts as no.
    if (m_mode == 0) {
        const QDate today = Now().date();
        if (expired(cInput.from, cInput.allDay, today) && !(sAsk && sAsk(QStringLiteral("你输入的预约开始时间已经过期，确定继续吗？"))))
            return Failure{4, {}, Focus::FromDate};
        if (expired(cInput.to, cInput.allDay, today) && !(sAsk && sAsk(QStringLiteral("你输入的预约已经过期，确定继续吗？"))))
            return Failure{5, {}, Focus::ToDate};
    }
    if (cInput.alert && !cInput.alertOffsetChosen)
        return Failure{6, QStringLiteral("请选择提醒的提前时间。"), Focus::AlertOffset};
    // Comes last, so the numbers are checked only once everything else has passed; a missing
    // callback fails.
    if (cInput.alertMobile && !(cInput.mobileNumbersOk && cInput.mobileNumbersOk()))
        return Failure{7, {}, Focus::None};
    return std::nullopt;
}

void PMAppointmentFormRules::LoadLabels(const QString &sListXml)
{
    m_labels.clear();
    PcuDataset rows;
    const QString block = QStringLiteral("D");
    rows.AddData(block, sListXml);
    const qint32 count = rows.GetDataRowCount(block);
    // Dataset rows count from 1 while m_labels counts from 0, and a skipped row shifts the later
    // labels down.
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rows.GetDataRowColItems(block, i);
        if (!row)
            continue;
        m_labels.push_back({EngineUtils::StrToLong(row->GetItemValueByName(QStringLiteral("_type_")), 0),
                            EngineUtils::StrToLong(row->GetItemValueByName(QStringLiteral("_value_")), 0),
                            row->GetItemValueByName(QStringLiteral("_name_"))});
    }
}

// An unknown code falls back to index 0, so the result alone does not tell it from the first
// label.
qint32 PMAppointmentFormRules::LabelIndex(qint32 nCode) const
{
    for (qint32 i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i].code == nCode)
            return i;
    }
    return 0;
}

qint32 PMAppointmentFormRules::LabelCode(qint32 nIndex) const
{
    if (m_labels.isEmpty())
        return 0;
    // An index outside the list, such as -1 for no selection, yields the first label's code.
    if (nIndex < 0 || nIndex >= m_labels.size())
        nIndex = 0;
    return m_labels[nIndex].code;
}

// Fills in what a new entry needs and leaves edited ones alone. The GUID is generated only while
// empty, so a repeated call keeps the same one.
void PMAppointmentFormRules::Complete()
{
    if (m_mode != 0)
        return;
    record.sCreateEmpGUID = m_currentEmp;
    record.nAppType = PPAT_APP_TYPE_GENERAL;
    if (record.sGuid.isEmpty())
        record.sGuid = EngineUtils::GenerateGUID();
}
