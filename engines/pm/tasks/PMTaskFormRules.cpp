// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMTaskFormRules.h"

#include "PMThisUtils.h"

#include "PcuGeneralItems.h"

namespace EngineUtils = pce4::ThisUtils;

void PMTaskFormRules::ReadOptions(const QString &sOptionXml)
{
    PcuGeneralItems options;
    const bool parsed = options.Parse(sOptionXml);
    const PcuGeneralItemPtr item = parsed ? options.GetItemByName(QStringLiteral("case_input")) : PcuGeneralItemPtr();
    // Present but empty or no number is off, as 0 is.
    m_caseInput = !item || EngineUtils::StrToLong(item->Value(), 0) != 0;
}

void PMTaskFormRules::SetCurrentEmp(const QString &sEmpGUID)
{
    m_currentEmp = sEmpGUID;
}

void PMTaskFormRules::Reset(qint32 nLevel)
{
    PMTaskRecord &r = record;
    ClearTexts(r);
    r.nTaskType = 1;
    // The present minute (seconds dropped) plus an hour, the deadline an hour later.
    const QDateTime now = Now();
    r.dFromTime = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())).addSecs(3600);
    r.dToTime = r.dFromTime.addSecs(3600);
    r.nStatus = 0;
    r.nPriority = 0;
    if (m_currentEmp)
        r.sCreateEmpGUID = *m_currentEmp;
    if (nLevel != 0)
        return;
    if (m_currentEmp)
        r.sEmpGUID = *m_currentEmp;
    ClearLinks(r);
}

bool PMTaskFormRules::Parse(const QString &sDataXml, IPMEntryEvents *cEvents, QString &sErrMsg, QString &sCaseError)
{
    sCaseError.clear();
    PcuGeneralItems row;
    PMTaskRecord read;
    if (!row.Parse(sDataXml, false, {}, &sErrMsg) || !read.Read(sDataXml, &sErrMsg))
        return false;
    // What the row does not carry of these keeps the held values.
    const PMTaskRecord &was = record;
    if (!Has(row, "task_status"))
        read.nStatus = was.nStatus;
    if (!Has(row, "task_priority"))
        read.nPriority = was.nPriority;
    if (!Has(row, "emp_guid"))
        read.sEmpGUID = was.sEmpGUID;
    if (!Has(row, "create_emp_guid"))
        read.sCreateEmpGUID = was.sCreateEmpGUID;
    record = read;
    sErrMsg.clear();
    caseId.clear();
    caseRow.clear();
    // A copy: the look-up empties the held case before it asks.
    const QString guid = record.sCaseGUID;
    if (!guid.isEmpty())
        RetrieveCase(cEvents, guid, true, sCaseError);
    return true;
}

bool PMTaskFormRules::Build(QString &sDataXml, QString &sErrMsg) const
{
    sDataXml.clear();
    return record.Save(sDataXml, &sErrMsg);
}

QDateTime PMTaskFormRules::ComposeTime(const QDate &dDate, const QTime &tTime)
{
    if (!dDate.isValid())
        return {};
    const QTime time = tTime.isValid() ? QTime(tTime.hour(), tTime.minute()) : QTime(0, 0);
    return QDateTime(dDate, time);
}

std::optional<PMTaskFormRules::Failure>
PMTaskFormRules::Check(const Input &cInput, const std::function<bool(const QString &)> &sAsk) const
{
    if (cInput.subject.trimmed().isEmpty())
        return Failure{1, QStringLiteral("请输入该任务的主题。"), Focus::Subject};
    if (cInput.from.isValid() && cInput.to.isValid() && cInput.from > cInput.to)
        return Failure{2, QStringLiteral("任务开始时间超过了结束时间，请检查。"), Focus::ToDate};
    if (m_mode == 0) {
        const QDateTime now = Now();
        // 00:00 is a day without a time (its picker shows none): that day is past only once it is over,
        // so a task for today is not asked about.
        const auto past = [&now](const QDateTime &dt) {
            return dt.isValid() && (dt.time() == QTime(0, 0) ? dt.date() < now.date() : dt < now);
        };
        if (past(cInput.from) && !(sAsk && sAsk(QStringLiteral("你输入的任务开始时间已经过期，确定继续吗？"))))
            return Failure{3, {}, Focus::FromDate};
        if (past(cInput.to) && !(sAsk && sAsk(QStringLiteral("你输入的任务结束时间已经过期，确定继续吗？"))))
            return Failure{4, {}, Focus::ToDate};
    }
    if (!cInput.empChosen)
        return Failure{5, QStringLiteral("请选择该任务所属员工。"), Focus::Emp};
    if (cInput.alert && !cInput.alertOffsetChosen)
        return Failure{6, QStringLiteral("请选择提醒的提前时间。"), Focus::AlertOffset};
    // The numbers are checked once; a failed check stops the save (the input has said why).
    if (cInput.alertMobile && !(cInput.mobileNumbersOk && cInput.mobileNumbersOk()))
        return Failure{7, {}, Focus::Mobile};
    return std::nullopt;
}

void PMTaskFormRules::Complete()
{
    if (m_mode != 0)
        return;
    if (m_currentEmp)
        record.sCreateEmpGUID = *m_currentEmp;
    record.nTaskType = 1;
    if (record.sGuid.isEmpty())
        record.sGuid = EngineUtils::GenerateGUID();
}
