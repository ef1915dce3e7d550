// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseActionRules.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

namespace CaseActionRules {

namespace {

// Decides which case states allow closing, filing and restoring, checks the close input, and turns
// the close record into row XML and back. The functions keep no state and show nothing: a refusal
// comes back as text, and empty text means allowed. ReadCloseCaseRow reads its columns through
// this lookup and DateOfText, and BuildCloseRow writes them through AmountText and DateText.
// BuildCloseRow does not run CheckClose, so the caller must do that first.
QString col(const PcuGeneralItems &cRow, const char *sName)
{
    return cRow.GetItemValueByName(QString::fromLatin1(sName));
}

} // namespace

QString StatusRefusal(const QString &sCaseID, const QString &sStatusName, const QString &sTail)
{
    return QStringLiteral("卷宗[") + sCaseID + QStringLiteral("]目前处于“") + sStatusName + QStringLiteral("”状态。") +
           sTail;
}

CloseVerdict CloseStatus(qint32 nStatus, bool bReadOnly, const QString &sCaseID, const QString &sStatusName)
{
    // State and mode decide together: 30 is refused for viewing because there is no result yet,
    // and 50 is refused for editing because a filed case may only be viewed. Refusals come back
    // locked as well, so a caller that looks only at the lock still does not open the case for
    // editing.
    switch (nStatus) {
    case kStatusInProcess:
        if (bReadOnly)
            return {QStringLiteral("卷宗尚未结案，不可以查看结案结果。"), true};
        return {{}, false};
    case kStatusClosed:
    case kStatusRestored:
        // A close can still be corrected in these two states, so only the caller's mode sets the
        // lock.
        return {{}, bReadOnly};
    case kStatusFiled:
        if (!bReadOnly)
            return {QStringLiteral("卷宗已经归档，只能查看结案结果，不可以再进行修改操作。"), true};
        return {{}, true};
    default:
        return {StatusRefusal(sCaseID, sStatusName,
                              QStringLiteral("该状态下的卷宗不可以进行结案或结案修改，请检查你的输入。")),
                true};
    }
}

QString FileStatusError(qint32 nStatus, const QString &sCaseID, const QString &sStatusName)
{
    if (nStatus == kStatusClosed || nStatus == kStatusRestored)
        return {};
    return StatusRefusal(sCaseID, sStatusName, QStringLiteral("只有已结案或恢复中的卷宗才可以归档，请检查你的输入。"));
}

QString RestoreStatusError(qint32 nStatus, const QString &sCaseID, const QString &sStatusName)
{
    if (nStatus == kStatusFiled)
        return {};
    return StatusRefusal(sCaseID, sStatusName, QStringLiteral("只有归档卷宗才可以进行恢复操作，请检查你的输入。"));
}

QDate DateOfText(const QString &sText)
{
    const std::optional<QDateTime> value = pelk::conv::toDateTime(sText.trimmed());
    // A time alone stands on the zero date: no date of the case.
    if (!value || value->date() == pelk::conv::zeroDate())
        return {};
    // Any time of day is dropped here, so two texts of the same day compare equal.
    return value->date();
}

QString DateText(const QDate &dtValue)
{
    // The check keeps an unset date an empty column.
    return dtValue.isValid() ? pelk::conv::dateText(dtValue) : QString();
}

QString AmountText(double dValue)
{
    // QString::number ignores the user's locale, so the decimal sign is a point everywhere: 1234.5
    // becomes "1234.50".
    return QString::number(dValue, 'f', 2);
}

Check CheckClose(const CloseRecord &cRecord, const QString &sCloseTypeKey, const QString &sTrialKey,
                 const QString &sCloseEmpKey)
{
    // The first failure ends the checks, so the user sees one message at a time. Both keys of the
    // case are required, not just one.
    if (cRecord.caseGuid.isEmpty() || cRecord.caseId.isEmpty())
        return {QStringLiteral("请指定待结案的卷宗编号。"), QStringLiteral("icCaseID")};
    if (sCloseTypeKey.isEmpty())
        return {QStringLiteral("请选择结案方式。"), QStringLiteral("icCloseType")};
    // Only a litigation case has a trial result to choose; for other types an empty key passes.
    if (cRecord.caseType == kCaseTypeLitigation && sTrialKey.isEmpty())
        return {QStringLiteral("请选择该卷宗的审理结果。"), QStringLiteral("icResultType")};
    if (sCloseEmpKey.isEmpty())
        return {QStringLiteral("请选择卷宗的结案人。"), QStringLiteral("icCloseEmp")};
    // GUID text may differ in letter case, hence the comparison without it. The chosen key is not
    // empty by now, so a case without a lawyer in charge fails here too.
    if (sCloseEmpKey.compare(cRecord.chargeEmpGuid, Qt::CaseInsensitive) != 0)
        return {QStringLiteral("只有卷宗的负责律师才可以结案。"), QStringLiteral("icCloseEmp")};
    return {};
}

bool ReadCloseCaseRow(const QString &sRowXml, CloseRecord &cRecord, qint32 &nStatus, QString &sErrMsg)
{
    PcuGeneralItems row;
    QString parseError;
    // Parsing comes before the first assignment, so an unreadable row leaves both the record and
    // the status as they were.
    if (!row.Parse(sRowXml, false, {}, &parseError)) {
        sErrMsg = parseError.isEmpty() ? QStringLiteral("Invalid data row content.") : parseError;
        return false;
    }
    // A status of 0 matches none of the known states, so CloseStatus refuses such a case.
    nStatus = pelk::conv::strToLong(col(row, "case_status"), 0);
    cRecord.caseType = pelk::conv::strToLong(col(row, "case_type"), 0);
    cRecord.chargeEmpGuid = col(row, "charge_emp_guid");
    cRecord.developerGuid = col(row, "case_developer_guid");
    cRecord.developerName = col(row, "case_developer_name");
    cRecord.closeType = pelk::conv::strToLong(col(row, "case_close_type"), 0);
    cRecord.trialType = pelk::conv::strToLong(col(row, "case_trial_type"), 0);
    cRecord.avoidLost = pelk::conv::strToDouble(col(row, "avoid_lost"), 0);
    cRecord.returnOwe = pelk::conv::strToDouble(col(row, "return_owe"), 0);
    cRecord.closeEmpGuid = col(row, "close_emp_guid");
    // A case without a stored closer gets the lawyer in charge, the one person CheckClose accepts.
    if (cRecord.closeEmpGuid.isEmpty())
        cRecord.closeEmpGuid = cRecord.chargeEmpGuid;
    const QDate closeDate = DateOfText(col(row, "close_date"));
    // An empty or unreadable date must not wipe the date the caller preset in the record.
    if (closeDate.isValid())
        cRecord.closeDate = closeDate;
    cRecord.summary = col(row, "case_summary");
    cRecord.experience = col(row, "case_experience");
    return true;
}

bool BuildCloseRow(const CloseRecord &cRecord, QString &sDataXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), cRecord.guid);
    row.Add(QStringLiteral("case_guid"), cRecord.caseGuid);
    row.Add(QStringLiteral("case_id"), cRecord.caseId);
    row.Add(QStringLiteral("case_developer_guid"), cRecord.developerGuid);
    row.Add(QStringLiteral("case_developer_name"), cRecord.developerName);
    row.Add(QStringLiteral("case_close_type"), QString::number(cRecord.closeType));
    // A trial type left over from an earlier choice is not stored for other case types: type 2
    // with trial type 3 writes 0.
    row.Add(QStringLiteral("case_trial_type"),
            QString::number(cRecord.caseType == kCaseTypeLitigation ? cRecord.trialType : 0));
    row.Add(QStringLiteral("avoid_lost"), AmountText(cRecord.avoidLost));
    row.Add(QStringLiteral("return_owe"), AmountText(cRecord.returnOwe));
    row.Add(QStringLiteral("case_summary"), cRecord.summary);
    row.Add(QStringLiteral("case_experience"), cRecord.experience);
    row.Add(QStringLiteral("close_emp_guid"), cRecord.closeEmpGuid);
    row.Add(QStringLiteral("close_date"), DateText(cRecord.closeDate));
    QString saveError;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &saveError)) {
        sErrMsg = saveError;
        return false;
    }
    return true;
}

} // namespace CaseActionRules
