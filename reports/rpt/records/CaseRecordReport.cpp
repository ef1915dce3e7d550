// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRecordReport.h"

#include "IPelkHost.h"
#include "PcuDataset.h"
#include "RecordTime.h"
#include "ThisUtils.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QFileInfo>

namespace {

// QString counts UTF-16 code units, so a piece is at most 250 units; a character outside the basic
// plane takes two of them.
constexpr qsizetype kPieceWidth = 250;
const QString kNoRecord = QStringLiteral("指定的讨论记录不存在。");

// Save reports failure through its result; turning that into an exception keeps an incomplete row
// from being passed on as report data.
QString saved(const PcuGeneralItems &items)
{
    QString xml;
    if (!items.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法写入报表数据。"));
    return xml;
}

// Two empty texts compare as equal here, so a caller that gives emptiness its own meaning has to
// test for it first, as both callers do.
bool sameGUID(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The order of cutItems is kept: ReadRecordDocument appends the pieces to the row in that order.
CaseRecordReport::CaseRecordReport(const RptModuleIdentity &identity, CutItems cutItems)
    : RptModuleBase(identity)
    , m_cutItems(std::move(cutItems))
{
}

QString CaseRecordReport::DocumentCase(const QString &sDocGUID)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sDocGUID);
    PcuGeneralItems doc;
    if (!doc.Parse(GetData(QStringLiteral("case.getcasedocitem"), params, true)))
        return {};
    return doc.GetItemValueByName(QStringLiteral("case_guid"));
}

// Parameters that do not parse count as none given, which ends in the document right with an empty
// case.
void CaseRecordReport::GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID)
{
    PcuGeneralItems params;
    if (!params.Parse(sParamXml))
        params.Reset();
    // The key is set before the lookup, so it is filled on every path, including the early return
    // and a failed lookup.
    sRightKey = QStringLiteral("case.doc.view");
    const QString caseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
    const QString docGUID = params.GetItemValueByName(QStringLiteral("doc_guid"));
    sCaseGUID = caseGUID;
    // With no document named there is nothing to look up, and the case the caller gave stands as
    // it is.
    if (docGUID.isEmpty())
        return;
    // The record prints under the right of its own case, never of a case the caller names: a record
    // that cannot be found, or of another case, names no case and is refused.
    QString docCase;
    try {
        docCase = DocumentCase(docGUID);
    } catch (...) {
        docCase.clear();
    }
    // For example, no caller case and a document of case A gives A; caller A and document A gives
    // A as the document spells it; caller A and document B, or a lookup that failed, gives an
    // empty case.
    sCaseGUID = (caseGUID.isEmpty() || sameGUID(caseGUID, docCase)) ? docCase : QString();
}

// LoadRecordData does all the reading and refusing before the dataset is built, so a refused
// record leaves the data file untouched. The finished row is then saved as the table "D_DATA" of
// sDataFile.
QString CaseRecordReport::PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile)
{
    const QString row = LoadRecordData(cParams.GetItemValueByName(QStringLiteral("case_guid")),
                                       cParams.GetItemValueByName(QStringLiteral("doc_guid")));
    PcuDataset data;
    data.AddData(QStringLiteral("data"), QString());
    if (!data.AddDataRow(QStringLiteral("data"), row))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("data"), sDataFile, QStringLiteral("D_DATA")))
        data.RaiseLastError();
    // Empty initial data: the report object needs nothing beyond the row in the file.
    return {};
}

// Works in three steps: the document is read and its case settled, the case number is fetched, and
// the identifying items are laid over the record's own. Without a document the row holds just
// these identifying items; without a case as well, the number stays empty and no case lookup is
// made.
QString CaseRecordReport::LoadRecordData(const QString &sCaseGUID, const QString &sDocGUID)
{
    QString caseGUID = sCaseGUID;
    QString rowXml;
    if (!sDocGUID.isEmpty()) {
        QString docCase;
        ReadRecordDocument(sDocGUID, docCase, rowXml);
        // A missing case is taken from the document, while a differing one is refused. The
        // comparison is made here too because this method is public and can be reached without
        // GetReportCaseRight.
        if (caseGUID.isEmpty())
            caseGUID = docCase;
        else if (!sameGUID(caseGUID, docCase))
            Refuse(kNoRecord);
    }
    QString caseID;
    if (!caseGUID.isEmpty())
        caseID = GetCaseID(caseGUID);
    PcuGeneralItems row;
    if (rowXml.isEmpty() || !row.Parse(rowXml))
        row.Reset();
    // Set after the parse so that the identifiers settled above replace items of the same name
    // that came out of the record file.
    row.SetItemValueByNameAdd(QStringLiteral("case_guid"), caseGUID);
    row.SetItemValueByNameAdd(QStringLiteral("doc_guid"), sDocGUID);
    row.Add(QStringLiteral("case_id"), caseID);
    return saved(row);
}

QString CaseRecordReport::TempFolder()
{
    QString folder;
    Host().QueryData(QStringLiteral("@tempfolder"), folder);
    return folder;
}

// The document entry gives the case and the document number, the download command gives a file
// name, and the file gives the record's items. Both outputs are cleared first, so sRowXml is empty
// whenever this throws; sDocCaseGUID may already be filled by then.
void CaseRecordReport::ReadRecordDocument(const QString &sDocGUID, QString &sDocCaseGUID, QString &sRowXml)
{
    sDocCaseGUID.clear();
    sRowXml.clear();
    QString file;
    // Only a file inside the temp folder is ever deleted: the download puts it there.
    const auto removeDownload = [&] {
        if (file.isEmpty())
            return;
        const QString folder = QFileInfo(TempFolder()).canonicalFilePath();
        const QFileInfo info(file);
        // canonicalFilePath resolves links and ".." and is empty for a path that does not exist.
        // Without the test for an empty folder, a missing temp folder and a missing parent would
        // compare as equal. The file must lie directly in the folder, not in a subfolder.
        if (!folder.isEmpty() && !info.isSymLink() && QFileInfo(info.absolutePath()).canonicalFilePath() == folder)
            ThisUtils::DeleteFile(file);
    };
    try {
        PcuGeneralItems items;
        items.Add(QStringLiteral("guid"), sDocGUID);
        const QString doc = GetData(QStringLiteral("case.getcasedocitem"), items, true);
        if (doc.isEmpty() || !items.Parse(doc))
            Refuse(kNoRecord);
        sDocCaseGUID = items.GetItemValueByName(QStringLiteral("case_guid"));
        const QString docID = items.GetItemValueByName(QStringLiteral("doc_id"));

        // The same item list is reused for the next command, so the document's items must go first
        // or they would be sent along as its parameters.
        items.Reset();
        items.Add(QStringLiteral("guid"), sDocGUID);
        items.Add(QStringLiteral("tempfile"), QStringLiteral("0"));
        QVariant answer{QString()};
        if (!Host().RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("case.docdownload"), &items), &answer, nullptr))
            RaiseHostError();
        if (!items.Parse(answer.toString()))
            items.Reset();
        // The name is stored in the outer variable before the file is parsed, so the handler below
        // can still delete a download that turns out to be unreadable.
        file = items.GetItemValueByName(QStringLiteral("file"));
        if (file.isEmpty() || !items.ParseFile(file))
            Refuse(QStringLiteral("读取讨论记录出错。"));
        // By now the items are in memory and the file is no longer needed. Clearing the name
        // afterwards makes a second removal from the handler do nothing if a later step throws.
        removeDownload();
        file.clear();

        items.SetItemValueByNameAdd(QStringLiteral("case_guid"), sDocCaseGUID);
        items.SetItemValueByNameAdd(QStringLiteral("doc_id"), docID);
        // Times older workstations wrote in their regional form print in the one form.
        for (const char *name : {"from_time", "to_time", "call_time"}) {
            // A text that RecordTime cannot read stays in the row as it was stored.
            const QString key = QString::fromLatin1(name);
            if (const auto time = RecordTime::Read(items.GetItemValueByName(key)))
                items.SetItemValueByName(key, pelk::conv::dateTimeText(*time));
        }
        for (const auto &[item, prefix] : m_cutItems) {
            // The whole text too: the layout prints it wrapped and growing.
            const bool held = items.GetItemByName(item) != nullptr;
            // The whole text has to be fetched before the split, which removes the item. For
            // "desc" with prefix "jtyj", a text of 300 units becomes "jtyj_1" (250), "jtyj_2" (50)
            // and "jtyj_all" (300). An item the record lacks gets neither pieces nor a whole.
            const QString whole = items.GetItemValueByName(item);
            SplitItemValue(items, item, prefix, true);
            if (held)
                items.Add(prefix + QStringLiteral("_all"), whole);
        }
        // The row carries these two values under a second name as well; both names are added even
        // when the source item is missing, then with an empty value.
        items.SetItemValueByNameAdd(QStringLiteral("holder"), items.GetItemValueByName(QStringLiteral("charge_emp_name")));
        items.SetItemValueByNameAdd(QStringLiteral("member"), items.GetItemValueByName(QStringLiteral("extra_person")));
        sRowXml = saved(items);
    } catch (...) {
        // A failure while deleting is swallowed here so that the caller receives the error that
        // stopped the reading, not one from the cleanup.
        try {
            removeDownload();
        } catch (...) {
        }
        sRowXml.clear();
        throw;
    }
}

// The logged-on employee's GUID goes with the request. An empty answer and an unreadable one are
// both refused as a case that does not exist.
QString CaseRecordReport::GetCaseID(const QString &sCaseGUID)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("guid"), sCaseGUID);
    items.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
    const QString row = GetData(QStringLiteral("case.getcaseidbyguid"), items, true);
    if (row.isEmpty() || !items.Parse(row))
        Refuse(QStringLiteral("指定的卷宗不存在。"));
    return items.GetItemValueByName(QStringLiteral("case_id"));
}

void CaseRecordReport::SplitItemValue(PcuGeneralItems &cItems, const QString &sItemName, const QString &sPrefix,
                                      bool bRemove)
{
    const QString text = cItems.GetItemValueByName(sItemName);
    qsizetype from = 0;
    // Pieces are numbered from 1 and the last takes what is left: 600 units give pieces of 250,
    // 250 and 100. An empty text gives no piece at all.
    for (qint32 i = 1; from < text.size(); ++i) {
        qsizetype length = std::min(kPieceWidth, text.size() - from);
        // If unit 250 opens a surrogate pair, the piece ends at 249 and the pair starts the next
        // one. The last piece needs no such test because nothing follows it. A shortened piece
        // still has 249 units, so the loop always advances.
        if (from + length < text.size() && text.at(from + length - 1).isHighSurrogate())
            --length;
        cItems.Add(sPrefix + u'_' + QString::number(i), text.mid(from, length));
        from += length;
    }
    if (bRemove)
        cItems.RemoveItemByName(sItemName);
}

// The pieces of "desc" go out under the prefix "jtyj" here, unlike in the two classes below. The
// name must be one that FindRptModuleIdentity knows, as its result is dereferenced at once.
CaseTLLog::CaseTLLog()
    : CaseRecordReport(*FindRptModuleIdentity(QStringLiteral("CaseTLLog")),
                       {{QStringLiteral("sszt"), QStringLiteral("sszt")},
                        {QStringLiteral("ssrd"), QStringLiteral("ssrd")},
                        {QStringLiteral("sscx"), QStringLiteral("sscx")},
                        {QStringLiteral("syfl"), QStringLiteral("syfl")},
                        {QStringLiteral("desc"), QStringLiteral("jtyj")}})
{
}

CaseDHLog::CaseDHLog()
    : CaseRecordReport(*FindRptModuleIdentity(QStringLiteral("CaseDHLog")),
                       {{QStringLiteral("desc"), QStringLiteral("desc")}})
{
}

CaseHMLog::CaseHMLog()
    : CaseRecordReport(*FindRptModuleIdentity(QStringLiteral("CaseHMLog")),
                       {{QStringLiteral("desc"), QStringLiteral("desc")}})
{
}
