// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRecordState.h"

#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"

#include "PcuGeneralItem.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <utility>

namespace {

// Holds the part of a record that all record dialogs share and moves it between row XML, members
// and the owner. ReadOptions and TakeCommon fill the members from rows; AppendHead and AppendTail
// write them back around the dialog's own items, and SaveRow turns the result into XML.
// RetrieveCaseData replaces the case by asking the owner. Times go through one process-wide clock
// and one text form, so that fields, checks and files agree.
const QString kGuid = QStringLiteral("_guid_");
const QString kCaseGuid = QStringLiteral("case_guid");
const QString kCaseId = QStringLiteral("case_id");
const QString kDocId = QStringLiteral("doc_id");
const QString kFileType = QStringLiteral("doc_file_type");
const QString kFileExt = QStringLiteral("doc_file_extname");
// Said when a dialog runs without an owner: nobody can look a case up or store the record.
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();

// Returned by reference so that SetClock can replace it. There is one for the whole process: a
// clock set once holds for all records until it is replaced, and an empty one means the system
// clock.
std::function<QDateTime()> &recordClock()
{
    static std::function<QDateTime()> cClock;
    return cClock;
}

} // namespace

// fileExt copies the member, not the parameter, which has been moved from by then. This relies on
// defaultExt being declared before fileExt in the class.
CaseRecordState::CaseRecordState(QString sDefaultExt) : defaultExt(std::move(sDefaultExt)), fileExt(defaultExt)
{
}

void CaseRecordState::ReadOptions(const QString &sOptionXml)
{
    PcuGeneralItems options;
    ParseRow(sOptionXml, options);
    // A missing item counts as "1" and allows case input; "0" and "abc" both come out as 0 and
    // forbid it, while another number such as "2" allows it.
    caseInput = pce2::ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("case_input"), QStringLiteral("1")), 0) != 0;
    fileType = pce2::ThisUtils::StrToLong(options.GetItemValueByName(kFileType), 0);
    fileExt = options.GetItemValueByName(kFileExt, defaultExt);
}

void CaseRecordState::ParseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    // Parse leaves the list empty when the text does not load: a broken row is an empty one.
    if (!cRow.Parse(sRowXml))
        cRow.Reset();
}

// The case and file items replace held values only if the row has them, so a case chosen
// beforehand survives a row that doesn't mention it; an item present but empty does overwrite. The
// GUID and document number are always taken, so a row without them empties both and EnsureGuid can
// then assign a new GUID.
void CaseRecordState::TakeCommon(const PcuGeneralItems &cRow)
{
    if (cRow.GetItemByName(kCaseGuid))
        caseGuid = cRow.GetItemValueByName(kCaseGuid);
    if (cRow.GetItemByName(kCaseId))
        caseId = cRow.GetItemValueByName(kCaseId);
    if (cRow.GetItemByName(kFileType))
        fileType = pce2::ThisUtils::StrToLong(cRow.GetItemValueByName(kFileType), 0);
    if (cRow.GetItemByName(kFileExt))
        fileExt = cRow.GetItemValueByName(kFileExt);
    guid = cRow.GetItemValueByName(kGuid);
    docId = cRow.GetItemValueByName(kDocId);
}

void CaseRecordState::AppendHead(PcuGeneralItems &cRow) const
{
    cRow.Add(kGuid, guid);
    cRow.Add(kCaseGuid, caseGuid);
    cRow.Add(kCaseId, caseId, QStringLiteral("卷宗编号"));
}

void CaseRecordState::AppendTail(PcuGeneralItems &cRow) const
{
    cRow.Add(kFileType, QString::number(fileType));
    cRow.Add(kFileExt, fileExt);
}

bool CaseRecordState::SaveRow(const PcuGeneralItems &cRow, QString &sRowXml, QString &sError)
{
    sError.clear();
    if (cRow.Save(sRowXml, QStringLiteral("row"), QStringLiteral("col"), &sError))
        return true;
    // Makes sure that a false result comes with a text to show, even when the list gives no
    // reason.
    if (sError.isEmpty())
        sError = QStringLiteral("保存数据出错：数据无法写出，请检查所填内容后再试。");
    return false;
}

void CaseRecordState::EnsureGuid()
{
    // An existing GUID stays, so saving an edited record again keeps its identity.
    if (guid.isEmpty())
        guid = pce2::ThisUtils::GenerateGUID();
}

QString CaseRecordState::TimeText(const QDateTime &dtValue)
{
    return pelk::conv::dateTimeText(dtValue);
}

QDateTime CaseRecordState::TakeTime(const PcuGeneralItems &cRow, const QString &sName)
{
    const PcuGeneralItemPtr item = cRow.GetItemByName(sName);
    // Only a missing item falls back to the current time. An item that is present goes through the
    // parser, and text it cannot read throws instead of being silently replaced by now.
    if (!item)
        return StartTime();
    const std::optional<QDateTime> value = pelk::conv::toDateTime(item->Value());
    if (!value)
        throw pelk::Error(pelk::ErrorNumber::TypeMismatch,
                          QStringLiteral("类型不符：") + sName + QStringLiteral(": ") + item->Value());
    return *value;
}

QDateTime CaseRecordState::Now()
{
    return recordClock() ? recordClock()() : QDateTime::currentDateTime();
}

QDateTime CaseRecordState::StartTime()
{
    QDateTime now = Now();
    // The pickers and the stored times work to the second.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void CaseRecordState::SetClock(std::function<QDateTime()> cClock)
{
    recordClock() = std::move(cClock);
}

bool CaseRecordState::IsNew() const
{
    return mode == 0;
}

bool CaseRecordState::IsReadOnly() const
{
    // Any value besides 0 and 1 counts as read-only, so an unknown mode such as 7 locks the record
    // rather than opening it.
    return mode != 0 && mode != 1;
}

bool CaseRecordState::RetrieveCaseData(ICaseDocDialogEvents *cEvents, const QString &sKeyIn, bool bByGuid,
                                       const QString &sEmpGUID, QString &sError)
{
    // A copy: the key is often the held case itself, which the first step empties.
    const QString sKey = sKeyIn;
    sError.clear();
    caseId.clear();
    caseGuid.clear();
    // An empty key returns false with no error text, which lets the caller tell "no case given"
    // from a failed look-up. The held case is already emptied by then.
    if (sKey.isEmpty())
        return false;
    if (!cEvents) {
        sError = kNoOwner;
        return false;
    }
    // One of the two starts as the key and the other empty; after the call both are taken as the
    // owner left them.
    QString foundGuid = bByGuid ? sKey : QString();
    QString foundId = bByGuid ? QString() : sKey;
    QString caseXml;
    QString error;
    cEvents->RetrieveCaseDataAction(foundGuid, foundId, caseXml, error);
    if (!error.isEmpty()) {
        sError = error;
        return false;
    }
    // The case is stored before the number is asked for, since that request needs its GUID. If the
    // second request fails, the new case stays while docId keeps its former value, so a false
    // result doesn't mean that HasCase is false.
    caseGuid = foundGuid;
    caseId = foundId;
    QString nextId;
    cEvents->GetNextCaseDocIDAction(caseGuid, sEmpGUID, nextId, error);
    if (!error.isEmpty()) {
        sError = error;
        return false;
    }
    docId = nextId;
    return true;
}

QString CaseRecordState::PrintCmdXml(const QString &sReportID) const
{
    PcuGeneralItems options;
    options.Add(kCaseGuid, caseGuid);
    // The report finds the record by its GUID, not by the document number in docId, so the record
    // needs its GUID before this is called.
    options.Add(QStringLiteral("doc_guid"), guid);
    options.Add(QStringLiteral("query_param"), QStringLiteral("0"));
    options.Add(QStringLiteral("rpt_id"), sReportID);
    return mduPelk::GenerateCmdXml(QStringLiteral("rpt.runmodal"), &options);
}
