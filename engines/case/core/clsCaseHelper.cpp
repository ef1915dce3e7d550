// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseHelper.h"

#include "CaseSysOptions.h"
#include "ICaseDialog.h"
#include "ICaseTransFeeEntry.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"

#include "PdsCaseViewRight.h"
#include "PdsLookupDataMgr.h"
#include "PdsRightAnswer.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "XmlUtils.h"
#include "mduPelk.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtWidgets/QDialog>

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kData = QStringLiteral("data");
const QString kCaseGuid = QStringLiteral("case_guid");
// These four names serve as entry ids in LoadCaseData and as the blocks SaveCaseDataset looks up,
// so a dataset that was loaded can be saved again as it stands. A changed value must change on
// both sides, and in whatever builds a dataset for this class.
const QString kCaseBlock = QStringLiteral("case");
const QString kSfbBlock = QStringLiteral("sfb");
const QString kContactBlock = QStringLiteral("contact");
const QString kHourRateBlock = QStringLiteral("hourrate");
const QString kInvalidCaseData = QStringLiteral("无效卷宗数据。");

// Only builds the error; nothing is raised until the caller throws it.
pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// Stands for a collaborator that is not there: the host, the engine, the lookup manager or a
// dialog window. Like internalError it is built here and thrown by the caller.
pelk::Error objectNotSet()
{
    return pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

// The engine tells its failures as text only; they travel on as the member's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    // The text is read at the moment of the throw, so call this directly after the engine call
    // that failed.
    throw internalError(engine.GetLastError());
}

// Ignores case and outer blanks, so " ab-1 " equals "AB-1", but "{AB-1}" does not. Two empty
// values are equal too, which is why SaveCaseDataset tests for an empty GUID first.
bool sameGuid(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The dataset's row nIndex of block sBlock; a missing row raises the dataset's error.
QString datasetRow(PcuDataset &dataset, const QString &sBlock, qint32 nIndex)
{
    // Rows count from 1; the single-row blocks are read with index 1.
    QString rowXml;
    if (!dataset.GetDataRow(sBlock, nIndex, rowXml))
        dataset.RaiseLastError();
    return rowXml;
}

// The number of rows of a block; none when the block is missing.
qint32 datasetRowCount(PcuDataset &dataset, const QString &sBlock)
{
    // An absent block is a normal answer and is kept apart from a failing count: absent gives 0, a
    // negative count raises the dataset's error.
    if (!dataset.ExistData(sBlock))
        return 0;
    const qint32 count = dataset.GetDataRowCount(sBlock);
    if (count < 0)
        dataset.RaiseLastError();
    return count;
}

// One transaction built entry by entry through one reused call object, then run by the engine.
class CaseTransaction : public PdaeTransactionBuilder
{
public:
    // The row as the data parameter "data"; with sColumn, that column holds sValue whatever the row
    // carried.
    void AddRow(const QString &sRowXml, const QString &sColumn = {}, const QString &sValue = {})
    {
        // The returned block number is what the column replacement below works on, so it must be
        // the block of this very row.
        const qint32 block = PdaeTransactionBuilder::AddRow(sRowXml, kData);
        if (sColumn.isEmpty())
            return;
        // The column is removed before it is added, so it cannot occur twice: a row that came with
        // case_guid "A" and is added with "B" leaves with "B" alone.
        Call().GetDataParam(block)->RemoveItemByName(sColumn);
        if (Call().AddSubParam(block, sColumn, sValue) < 0)
            Call().RaiseLastError();
    }

    // Leaves a column out of the block added last.
    void DropColumn(const QString &sColumn)
    {
        // Blocks are numbered from 1, so the count is also the index of the last one. Call this
        // after AddRow and before the entry's End.
        Call().GetDataParam(Call().DataParamCount())->RemoveItemByName(sColumn);
    }
};

} // namespace

clsCaseHelper::clsCaseHelper()
{
    m_cErrO.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsCase"));
}

clsCaseHelper::~clsCaseHelper() = default;

// True only when the right is granted. A refusal shows its reason only if bShowMsg is set, whereas
// an exception is shown whatever bShowMsg says, and is recorded as well.
bool clsCaseHelper::GetCaseShareItem(const QString &sCaseGuid, const QString &sResFunUID, bool bShowMsg,
                                     QString *sResultStr)
{
    // The error of an earlier member stays for its caller: this check only adds its own.
    try {
        const PdsRightAnswer answer = PdsCaseViewRight::AskCaseRight(
            qobject_cast<IPdaeDataAccess *>(m_cDAEngine.data()), m_sUserGUID, sCaseGuid, sResFunUID);
        // Written before the decision is looked at, so the caller gets the reason text for a grant
        // as well as for a refusal.
        if (sResultStr)
            *sResultStr = answer.Reason();
        if (answer.Granted())
            return true;
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(answer.Reason(), QStringLiteral("抱歉"));
        return false;
    } catch (...) {
        // Captured once inside the handler, so that the error shown and the error recorded are the
        // same one.
        const pelk::Error error = pelk::Error::current();
        ThisUtils::ShowErrorMsg(error.description());
        m_cErrO.SetError(&error);
        return false;
    }
}

QString clsCaseHelper::GetLastError() const
{
    return m_cErrO.GetErrorMsg();
}

void clsCaseHelper::RaiseLastError() const
{
    m_cErrO.Raise();
}

void clsCaseHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    if (!cIHostObj)
        return;
    // The engine is kept as a plain QObject and cast to its interface at each use; the lookup
    // manager is cast once, here.
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAEngine = object;
    // Reset so that the engine's pointer cannot be taken for the answer to the second query.
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
    // The two ids have different uses: the user GUID is what the right checks ask about, the
    // employee GUID goes to the stored functions as "empguid".
    cIHostObj->QueryData(QStringLiteral("@userguid"), m_sUserGUID);
    cIHostObj->QueryData(QStringLiteral("@empguid"), m_sEmpGUID);
}

void clsCaseHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

bool clsCaseHelper::RemoveRecentOpenCase(const QString &sCaseGuid)
{
    return pelk::guard(m_cErrO, false, [&] {
        if (!m_cHostObj)
            throw objectNotSet();
        PcuGeneralItems options;
        options.Add(kGuid, sCaseGuid);
        // When the command fails, the host's own error is raised, so the caller finds the host's
        // text in this object's last error.
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("ui.removerecentopencase"), &options)))
            m_cHostObj->RaiseLastError();
        return true;
    });
}

bool clsCaseHelper::AddRecentOpenCase(const QString &sCaseGuid, const QString &sCaseName)
{
    return pelk::guard(m_cErrO, false, [&] {
        if (!m_cHostObj)
            throw objectNotSet();
        PcuGeneralItems options;
        options.Add(kGuid, sCaseGuid);
        options.Add(QStringLiteral("name"), sCaseName);
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("ui.addrecentopencase"), &options)))
            m_cHostObj->RaiseLastError();
        return true;
    });
}

bool clsCaseHelper::DeleteCase(const QString &sCaseGuid, const QString &sEmpGUID, QString *sResultXml)
{
    m_cErrO.Clear();
    // After a failed deletion neither the result nor the listener is touched; *sResultXml keeps
    // what it held.
    if (!DeleteCaseData(sCaseGuid, sEmpGUID))
        return false;
    // The single quotes are the row's given form; every character that could end the value is escaped.
    if (sResultXml)
        *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sCaseGuid) +
                      QStringLiteral("'/></row></data>");
    // The case is gone whatever a window does with the news: a receiver's failure is only recorded.
    try {
        // The notification needs a writable string; whatever the listener puts into it is dropped
        // here.
        QString param;
        NotifyCaseDataChange(PELK_DCT_DATADELETED, sCaseGuid, param);
    } catch (...) {
        m_cErrO.SetError();
    }
    // True speaks of the deletion only. An error may still be recorded beside it when a listener
    // threw, so judge by the result and not by GetLastError.
    return true;
}

bool clsCaseHelper::NewTransFee(const QString &sCaseGuid, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                                QString &sResultXml, QWidget *ParentForm)
{
    // Cleared ahead of the guarded part, so any failure below leaves an empty result.
    sResultXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        // The fee is stored by the class that owns fees, not by a dialog whose add event nobody answers.
        std::unique_ptr<ICaseTransFeeEntry> entry = CaseTransFeeEntry::Create();
        // Null means that no fee entry class can be created; the user then gets a readable message
        // instead of a call through a null pointer.
        if (!entry)
            throw internalError(QStringLiteral("卷宗收费录入功能尚未安装。"));
        entry->SetHostObj(m_cHostObj);
        entry->SetDataChangeListener(m_cDCListener.data());
        QString resultXml;
        // The entry object dies with this block, so its error text is moved into an error of this
        // object while it still exists.
        if (!entry->AddItemFee(sCaseGuid, sCaseID, eTransType, resultXml, ParentForm))
            throw internalError(entry->GetLastError());
        sResultXml = resultXml;
        return true;
    });
}

// Runs any of the case dialogs: cCreate makes the window, the rest is common to all. True means
// the dialog was shown and closed, whether confirmed or cancelled. sResultXml is written only on
// confirmation and is not cleared here, so a caller that reads "empty" as "cancelled" must clear
// it first.
bool clsCaseHelper::ShowCaseDialog(const std::function<std::unique_ptr<ICaseDialog>()> &cCreate,
                                   const QString &sInitDataXml, QString &sResultXml, QWidget *ParentForm)
{
    // The window lives only while this member runs; leaving the scope unloads it, also on failure.
    std::unique_ptr<ICaseDialog> window;
    const bool done = pelk::guard(m_cErrO, false, [&] {
        // Created inside the guarded part, so an exception from the window's construction is
        // recorded like any other.
        window = cCreate();
        if (!window || !window->Dialog())
            throw objectNotSet();
        // The host goes in before the data, so it is already set when SetData fills the window.
        window->SetHostObj(m_cHostObj);
        QDialog *dialog = window->Dialog();
        window->SetData(sInitDataXml);
        // The flags are passed along because QWidget::setParent with the parent alone resets them,
        // and the dialog would become a child embedded in ParentForm instead of a window of its
        // own.
        if (ParentForm)
            dialog->setParent(ParentForm, dialog->windowFlags() | Qt::Dialog);
        ThisUtils::PositionForm(dialog, ParentForm);
        // Modality takes effect when a window is shown, so it has to be set before exec.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        // The window's own InputOK decides, not the value exec returns; the data must be fetched
        // before the window is destroyed below.
        if (window->InputOK()) {
            QString dataXml;
            window->GetData(dataXml);
            sResultXml = dataXml;
        }
        return true;
    });
    window.reset();
    return done;
}

bool clsCaseHelper::SaveNewCaseData(const QString &sCaseGuid, const QString &sCaseDatasetXml)
{
    return SaveCaseDataset(sCaseGuid, sCaseDatasetXml, true);
}

bool clsCaseHelper::UpdateCaseData(const QString &sCaseGuid, const QString &sCaseDatasetXml)
{
    return SaveCaseDataset(sCaseGuid, sCaseDatasetXml, false);
}

// Shared by adding and updating. Every check and every row read happens while the transaction is
// only being built; the engine receives it in one piece at the end, so an error thrown on the way
// leaves the stored case as it was. The entries run case, sfb, contacts, hour rates and, if
// needed, the number.
bool clsCaseHelper::SaveCaseDataset(const QString &sCaseGuid, const QString &sCaseDatasetXml, bool bNew)
{
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuDataset dataset;
        if (!dataset.Parse(sCaseDatasetXml))
            dataset.RaiseLastError();

        // The child rows go to sCaseGuid, so the case row must be that case's: a row naming another
        // case would store a case whose contacts belong elsewhere.
        const QString caseRowXml = datasetRow(dataset, kCaseBlock, 1);
        // The same row is read twice: as items for the checks here, and as XML for the
        // transaction.
        PcuGeneralItemsPtr caseItems = dataset.GetDataRowColItems(kCaseBlock, 1);
        if (!caseItems)
            dataset.RaiseLastError();
        // An empty GUID is accepted in both modes: a new case gets sCaseGuid filled in, an update
        // takes the case from its parameter.
        const QString rowGuid = caseItems->GetItemValueByName(QStringLiteral("_guid_")).trimmed();
        if (!rowGuid.isEmpty() && !sameGuid(rowGuid, sCaseGuid))
            throw internalError(kInvalidCaseData);
        // A finished case (state 30) without a number gets it in the same transaction, so it is never
        // stored finished and unnumbered.
        const bool bNumber =
            ThisUtils::StrToLong(caseItems->GetItemValueByName(QStringLiteral("case_status")), PCSA_STATUS_UNKNOWN) ==
                PCSA_STATUS_INPROCESS &&
            caseItems->GetItemValueByName(QStringLiteral("case_id")).trimmed().isEmpty();

        // The sfb row is required: without it the save stops here. Contacts and hour rates may be
        // missing.
        const QString sfbRowXml = datasetRow(dataset, kSfbBlock, 1);
        // A stored case is rewritten, state and number included, only by whoever may edit it.
        if (!bNew)
            RequireCaseEdit(engine, sCaseGuid);

        CaseTransaction trans;
        if (bNew) {
            trans.Begin(kCaseBlock, QStringLiteral("case.addcaseitem"));
            // A GUID that is present was already found equal to sCaseGuid, so the row can go as it
            // came; only a missing one is supplied.
            if (rowGuid.isEmpty())
                trans.AddRow(caseRowXml, QStringLiteral("_guid_"), sCaseGuid);
            else
                trans.AddRow(caseRowXml);
            trans.End();
            trans.Begin(kSfbBlock, QStringLiteral("case.addcasesfbitem"));
            // case_guid is forced to this case, whatever the row carried, so the statistics row
            // cannot attach itself to another case.
            trans.AddRow(sfbRowXml, kCaseGuid, sCaseGuid);
            trans.End();
        } else {
            trans.Begin(kCaseBlock, QStringLiteral("case.updatecaseitem")).AddParam(kGuid, sCaseGuid);
            trans.AddParam(QStringLiteral("empguid"), m_sEmpGUID);
            trans.AddRow(caseRowXml);
            // The parameter names the case; its key is never rewritten.
            trans.DropColumn(QStringLiteral("_guid_"));
            trans.End();
            // Here the GUID parameter selects the record, so the row is passed on without setting
            // its case_guid.
            trans.Begin(kSfbBlock, QStringLiteral("case.updatecasesfbitem")).AddParam(kGuid, sCaseGuid);
            trans.AddRow(sfbRowXml);
            trans.End();
        }

        // Contacts are replaced as a whole: all are deleted, then the dataset's rows are added.
        // The dataset must therefore carry the full list; with three stored contacts and two rows,
        // two remain. The deletion has to come before the additions or it would take the new rows
        // too.
        trans.Begin(QStringLiteral("clearcontact"), QStringLiteral("case.deletecasecontactitems"))
            .AddParam(kGuid, sCaseGuid);
        trans.End();
        const qint32 contacts = datasetRowCount(dataset, kContactBlock);
        for (qint32 i = 1; i <= contacts; ++i) {
            // The running number keeps the entry ids apart: two contacts give "contact1" and
            // "contact2".
            trans.Begin(kContactBlock + QString::number(i), QStringLiteral("case.addcasecontactitem"));
            trans.AddRow(datasetRow(dataset, kContactBlock, i), kCaseGuid, sCaseGuid);
            trans.End();
        }

        // Hour rates follow the same delete-then-add pattern. A dataset without an "hourrate"
        // block counts 0 rows, so the stored rates are removed and none are added.
        trans.Begin(QStringLiteral("clearhourrate"), QStringLiteral("case.deletecasehourrateitems"))
            .AddParam(kGuid, sCaseGuid);
        trans.End();
        const qint32 hourRates = datasetRowCount(dataset, kHourRateBlock);
        for (qint32 i = 1; i <= hourRates; ++i) {
            trans.Begin(kHourRateBlock + QString::number(i), QStringLiteral("case.addcasehourrateitem"));
            trans.AddRow(datasetRow(dataset, kHourRateBlock, i), kCaseGuid, sCaseGuid);
            trans.End();
        }

        // Comes last because it needs the case row that the first entry writes. A row with
        // case_status 30 and a blank case_id gets here; one that already has a number keeps it.
        if (bNumber) {
            trans.Begin(QStringLiteral("caseid"), QStringLiteral("case.generatecaseid")).AddParam(kGuid, sCaseGuid);
            trans.End();
        }
        // Until this call the engine has at most been asked for the edit right; all writing
        // happens now.
        trans.Run(engine);
        return true;
    });
}

// Throws instead of answering false, so it belongs inside a guarded block, ahead of any write.
void clsCaseHelper::RequireCaseEdit(IPdaeDataAccess &cEngine, const QString &sCaseGuid) const
{
    // The right is asked for the logged-in user's GUID, not for the employee GUID that the update
    // records.
    const PdsRightAnswer answer =
        PdsCaseViewRight::AskCaseRight(&cEngine, m_sUserGUID, sCaseGuid, QStringLiteral("case.general.edit"));
    // A refusal without a reason still needs a text, or the caller would show an empty message.
    if (!answer.Granted())
        throw internalError(answer.Reason().isEmpty() ? QStringLiteral("抱歉，您没有该卷宗的相应权限。") : answer.Reason());
}

// Writes the case row alone through the same stored function as the full update; sfb, contacts and
// hour rates stay untouched. The edit right is checked first, since the row can change state and
// number as well.
bool clsCaseHelper::UpdateSimpleCaseData(const QString &sCaseGuid, const QString &sCaseRowXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        RequireCaseEdit(engine, sCaseGuid);
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGuid);
        params.Add(QStringLiteral("empguid"), m_sEmpGUID);
        if (!engine.SimpleUpdateDataItem(QStringLiteral("case.updatecaseitem"), &params, sCaseRowXml))
            raiseEngineError(engine);
        return true;
    });
}

bool clsCaseHelper::CreateCaseID(const QString &sCaseGuid, QString &sCaseID)
{
    sCaseID.clear();
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGuid);
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.generatecaseid"), &params, rowXml, true))
            raiseEngineError(engine);
        // The call can succeed and still return no row; that is taken as a case that does not
        // exist, and the GUID goes into the message.
        if (rowXml.trimmed().isEmpty())
            throw internalError(QStringLiteral("该卷宗不存在 - GUID=\"") + sCaseGuid + QStringLiteral("\""));
        PcuGeneralItems row;
        if (!row.Parse(rowXml))
            return false;
        sCaseID = row.GetItemValueByName(QStringLiteral("case_id"));
        return true;
    });
}

// Reads the four blocks in one run and returns the engine's result unchanged as a dataset that
// SaveCaseDataset understands.
bool clsCaseHelper::LoadCaseData(const QString &sCaseGuid, QString &sCaseDatasetXml)
{
    sCaseDatasetXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        CaseTransaction trans;
        // The entry ids become the block names, the ones the save reads.
        const std::pair<const QString &, QString> reads[] = {
            {kCaseBlock, QStringLiteral("case.getcaseitem")},
            {kSfbBlock, QStringLiteral("case.getcasesfbitem")},
            {kContactBlock, QStringLiteral("case.getcasecontactitems")},
            {kHourRateBlock, QStringLiteral("case.getcasehourrateitems")},
        };
        // The pairs hold references to the file's block name constants, which outlive the array; a
        // temporary string must not be put in their place.
        for (const auto &[entry, function] : reads) {
            trans.Begin(entry, function).AddParam(kGuid, sCaseGuid);
            trans.End();
        }
        const QString resultXml = trans.Run(engine);
        // Without its case row the wizard would edit an empty case as if it were this one.
        PcuDataset dataset;
        if (!dataset.Parse(resultXml))
            dataset.RaiseLastError();
        // A count of 0 covers both a missing block and a block without rows. Only the case row is
        // demanded; the other three blocks may be empty.
        if (datasetRowCount(dataset, kCaseBlock) < 1)
            throw internalError(kInvalidCaseData);
        // Handed over only after the check, so the output stays empty on failure.
        sCaseDatasetXml = resultXml;
        return true;
    });
}

// Deletion can fail in two ways: the engine call itself fails, or it succeeds and the returned row
// refuses through result_code. Both end as a recorded error and false, which keeps DeleteCase from
// announcing anything.
bool clsCaseHelper::DeleteCaseData(const QString &sCaseGuid, const QString &sEmpGUID)
{
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGuid);
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        QString rowXml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.delete"), &params, &rowXml, true))
            raiseEngineError(engine);
        // Only a present "0" is a deletion: a missing or non-numeric code must not be announced as one.
        PcuGeneralItems row;
        // An empty answer leaves the row without items, so it falls through to the throw below.
        if (!rowXml.trimmed().isEmpty())
            row.Parse(rowXml);
        // "0" and " 0 " pass; "1", an empty value and a missing column do not.
        if (row.GetItemByName(QStringLiteral("result_code")) &&
            row.GetItemValueByName(QStringLiteral("result_code")).trimmed() == QStringLiteral("0"))
            return true;
        // The refusal text comes from the stored function's own result_str.
        throw internalError(row.GetItemValueByName(QStringLiteral("result_str")));
    });
}

bool clsCaseHelper::ReadCaseGUIDAndName(const QString &sCaseDatasetXml, QString &sCaseGuid, QString &sCaseName)
{
    sCaseGuid.clear();
    sCaseName.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuDataset dataset;
        if (!dataset.Parse(sCaseDatasetXml))
            dataset.RaiseLastError();
        // Asking for the block first gives a dataset without a case the plain "invalid case data"
        // message.
        PcuGeneralItemsPtr caseItems =
            dataset.ExistData(kCaseBlock) ? dataset.GetDataRowColItems(kCaseBlock, 1) : nullptr;
        if (!caseItems)
            throw internalError(kInvalidCaseData);
        sCaseGuid = caseItems->GetItemValueByName(QStringLiteral("_guid_"));
        sCaseName = caseItems->GetItemValueByName(QStringLiteral("case_name"));
        return true;
    });
}

// True with an empty sCaseRowXml is a valid answer: the user may not view the case, or no row came
// back. Callers must test the row as well as the result; false is left for real failures.
bool clsCaseHelper::ReadCaseItem(const QString &sCaseGuid, QString &sCaseRowXml)
{
    sCaseRowXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        // A case the user may not view is not there for him: its number and name stay unread.
        if (!PdsCaseViewRight::HasViewRight(&engine, m_sUserGUID, sCaseGuid))
            return true;
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGuid);
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaseitem"), &params, sCaseRowXml, true))
            raiseEngineError(engine);
        return true;
    });
}

// Not guarded, unlike most members here: errors are thrown to the caller and not recorded in this
// object.
QString clsCaseHelper::GetCaseContactTypeName(qint32 eCaseContactType)
{
    if (!m_cLookupDataMgr)
        throw objectNotSet();
    // The type is matched as decimal text, so 3 looks for a row whose _type_ is "3".
    PcuGeneralItemsPtr row = m_cLookupDataMgr->QueryLookupDataRowData(
        QStringLiteral("s_s_case_contact_type"), QStringLiteral("_type_"), QString::number(eCaseContactType));
    if (!row) {
        // No such row is an answer; a list that cannot be read is an error.
        if (!m_cLookupDataMgr->GetLastError().isEmpty())
            m_cLookupDataMgr->RaiseLastError();
        return {};
    }
    return row->GetItemValueByName(QStringLiteral("_name_"));
}

// Does nothing without a listener. An exception from the listener passes through, so callers must
// handle it, as DeleteCase does. sParam goes by address, so the listener can write an answer into
// the caller's string; the flag is ignored.
void clsCaseHelper::NotifyCaseDataChange(qint32 eChangeType, const QString &sCaseGuid, QString &sParam)
{
    if (!m_cDCListener)
        return;
    qint32 flag = 0;
    m_cDCListener->DataChangeNotify(eChangeType, PELK_DATACHANGE_ID_CASE, sCaseGuid, &sParam, &flag);
}

// bUsed is false after a failure too, so look at the result before trusting it.
bool clsCaseHelper::IsCaseIDUsed(const QString &sCaseID, bool &bUsed, const QString &sExcludeGUID)
{
    bUsed = false;
    return pelk::guard(m_cErrO, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("id"), sCaseID);
        QString function = QStringLiteral("case.isidused");
        // When a stored case is checked, its own GUID goes in here; otherwise its unchanged number
        // would be reported as taken by itself.
        if (!sExcludeGUID.isEmpty()) {
            params.Add(QStringLiteral("excludeguid"), sExcludeGUID);
            function = QStringLiteral("case.isidusedexcept");
        }
        QString rowXml;
        if (!engine.SimpleGetDataItem(function, &params, rowXml, true))
            raiseEngineError(engine);
        if (!rowXml.trimmed().isEmpty()) {
            PcuGeneralItems row;
            // used_flag is treated as a count: 1 or 2 means taken, while 0 or an unreadable value
            // means free.
            if (row.Parse(rowXml))
                bUsed = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("used_flag")), 0) > 0;
        }
        return true;
    });
}

// Stops at the first side-A contact found incomplete, leaving that contact in sContactXml and the
// reason in sMsg. False with an empty sMsg is what a switched-off check gives, so callers must
// read sMsg and not the result alone.
bool clsCaseHelper::CheckSideAContactInfo(const QString &sContactListXml, QString &sContactXml, QString &sMsg)
{
    sMsg.clear();
    try {
        QString optionsXml;
        // If the options cannot be read, the check simply goes on.
        if (GetSysOptions(optionsXml)) {
            PcuGeneralItems options;
            if (options.Parse(optionsXml)) {
                // Only a number that rounds to 0 switches the check off; anything else keeps it on.
                if (options.GetItemByName(QStringLiteral("contact.info")) &&
                    ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("contact.info")), 1) == 0)
                    return false;
            }
        }
        PcuDataset contacts;
        // The bare row list is wrapped as block "D" only so that the dataset's row functions can
        // walk it.
        if (!contacts.AddData(QStringLiteral("D"), sContactListXml))
            contacts.RaiseLastError();
        const qint32 count = contacts.GetDataRowCount(QStringLiteral("D"));
        if (count < 0)
            contacts.RaiseLastError();
        for (qint32 i = 1; i <= count; ++i) {
            PcuGeneralItemsPtr row = contacts.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row)
                contacts.RaiseLastError();
            bool numeric = false;
            // The side is read as a decimal and rounded before the comparison, so "1.0" counts as
            // 1. An empty or non-numeric side ends the whole check with a type error instead of
            // passing the contact over.
            const double side = row->GetItemValueByName(QStringLiteral("case_contact_side")).trimmed().toDouble(&numeric);
            if (!numeric)
                throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
            // Contacts of other sides are skipped before any database read.
            if (qRound(side) != PCCS_SIDE_A)
                continue;
            if (!CheckContactInfo(row->GetItemValueByName(QStringLiteral("contact_guid")), sContactXml, sMsg)) {
                // A failed read must not pass for a complete contact: its error is the message.
                if (sMsg.isEmpty())
                    sMsg = GetLastError();
                return false;
            }
        }
        // Also reached when the list is empty or holds no side-A contact.
        return true;
    } catch (...) {
        m_cErrO.SetError();
        sMsg = GetLastError();
        return false;
    }
}

// False has two meanings: with sMsg set the contact is incomplete, with sMsg empty the read failed
// and the error is recorded. CheckSideAContactInfo relies on this difference.
bool clsCaseHelper::CheckContactInfo(const QString &sContactGUID, QString &sContactXml, QString &sMsg)
{
    sMsg.clear();
    try {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sContactGUID);
        params.Add(QStringLiteral("empguid"), m_sEmpGUID);
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, sContactXml, true))
            raiseEngineError(engine);
        // If no contact comes back, the items stay empty and the contact is reported as
        // incomplete, with a blank name in the message.
        PcuGeneralItems contact;
        if (!sContactXml.trimmed().isEmpty())
            contact.Parse(sContactXml);
        // One of the three numbers is enough: tel_m alone together with an address passes, while
        // all three numbers without an address do not.
        const bool phone = !contact.GetItemValueByName(QStringLiteral("tel_o")).isEmpty() ||
                           !contact.GetItemValueByName(QStringLiteral("tel_h")).isEmpty() ||
                           !contact.GetItemValueByName(QStringLiteral("tel_m")).isEmpty();
        if (phone && !contact.GetItemValueByName(QStringLiteral("address")).isEmpty())
            return true;
        sMsg = QStringLiteral("联系人 ") + contact.GetItemValueByName(QStringLiteral("display_name")) +
               QStringLiteral(" 的电话或地址信息不完整。");
        return false;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool clsCaseHelper::GetSysOptions(QString &sOptionListXml)
{
    // Hands over this object's own error record, so a failure there is read through GetLastError
    // here.
    return CaseSysOptions::GetSysOptions(qobject_cast<IPdaeDataAccess *>(m_cDAEngine.data()), m_cErrO,
                                         sOptionListXml);
}

// Gives a reference that is never null: an engine that is not set, or does not implement the
// interface, throws instead. Call it inside a guarded block or a try, as the members above do.
IPdaeDataAccess &clsCaseHelper::Engine() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDAEngine.data());
    if (!engine)
        throw objectNotSet();
    return *engine;
}
