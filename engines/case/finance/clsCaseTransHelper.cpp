// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseTransHelper.h"

#include "CaseEntryStore.h"
#include "CaseThisUtils.h"
#include "CaseTransRules.h"
#include "frmCaseTransNewFee.h"
#include "frmCaseTransNewPayment.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"
#include "XmlUtils.h"

#include "PelkError.h"

using namespace CaseEntryStore;

namespace {

// Opens the fee or payment dialog for one case and serves it while it is open. The public add and
// edit calls end in ShowDialog; the dialog then calls back through the event methods, which run a
// guarded database procedure, announce a stored change and hand back an error text. SetHostObj
// must come first, because the engine and lookup manager come from the host. Three members carry
// state between the calls: m_editCase and m_editRowXml describe the entry being edited, and
// m_dialogCase the case loaded last. A row is written only after RequireRowOfCase has accepted it.
const QString kGuid = QStringLiteral("guid");
const QString kCaseGuidParam = QStringLiteral("caseguid");
const QString kTransRight = QStringLiteral("case.trans.edit");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kClientNotFound = QStringLiteral("卷宗客户联系人数据没有找到。");
const QString kItemNotFound = QStringLiteral("读取财务往来项目数据出错。");
const QString kNotThisCase = QStringLiteral("该收费记录不属于这个卷宗。");
const QString kDeletedMeanwhile = QStringLiteral("该收费记录已被其他用户删除。");
const QString kFeeNotThisCase = QStringLiteral("该交费对应的费用项目不属于这个卷宗。");
// The schema's refusal to delete the fee a settlement of billable hours made.
const QString kSettlementFee =
    QStringLiteral("该收费记录由小时计费统计生成，其中的小时计费已经结算，不能删除；如有错误，请修改该收费记录。");

} // namespace

clsCaseTransHelper::clsCaseTransHelper()
{
    m_err.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"));
}

clsCaseTransHelper::~clsCaseTransHelper() = default;

QString clsCaseTransHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsCaseTransHelper::RaiseLastError()
{
    m_err.Raise();
}

void clsCaseTransHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QueryEngine(m_host, m_engine);
    QObject *object = nullptr;
    // The lookup manager is optional: without it only IsPaymentTransType changes its answer, to
    // false.
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void clsCaseTransHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

namespace {

// A stored entry as its dialog would write it back: the same columns, amounts and dates spelled the
// dialog's way, whatever form the database gives them in.
QString inDialogForm(const QString &sStoredXml)
{
    PcuGeneralItems stored;
    if (!stored.Parse(sStoredXml))
        throw OwnError(QStringLiteral("读取收支记录出错。"));
    // The stored type chooses between the fee and the payment rules, and an unreadable type counts
    // as -1. Parsing and building with the same rules gives a row that can be compared text by
    // text with the one the dialog sends.
    const bool payment = CaseTransRules::IsPaymentType(ThisUtils::StrToLong(Col(stored, "trans_type"), -1));
    CaseTransRules::Record record;
    QString formXml;
    QString error;
    if (!CaseTransRules::ParseRow(sStoredXml, payment, record, error)
        || !(payment ? CaseTransRules::BuildPaymentRow(record, formXml, error)
                     : CaseTransRules::BuildFeeRow(record, formXml, error)))
        throw OwnError(error.isEmpty() ? QStringLiteral("读取收支记录出错。") : error);
    return formXml;
}

} // namespace

// ---- database procedures ----

bool clsCaseTransHelper::GetTransItem(const QString &sCaseGuid, const QString &sGuid, QString &sDataXml)
{
    // Cleared before the guard, so that a failed read cannot leave an earlier row in the caller's
    // string. The read is bound to both the entry and the case: an entry of another case is no
    // error but gives true with an empty sDataXml, and callers must test for that.
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGuid);
        params.Add(kCaseGuidParam, sCaseGuid);
        ReadRows(m_engine, QStringLiteral("case.gettransitem"), params, sDataXml, true);
        return true;
    });
}

bool clsCaseTransHelper::GetTransFeeItems(const QString &sCaseGuid, qint32 eType, QString &sDataXml,
                                          const QString &sExcludePaymentGUID)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        // Here "guid" is the case's GUID, whereas case.gettransitem takes the entry's GUID under
        // that name and the case under "caseguid".
        params.Add(kGuid, sCaseGuid);
        params.Add(QStringLiteral("transtype"), QString::number(eType));
        params.Add(QStringLiteral("excludeguid"), sExcludePaymentGUID);
        ReadRows(m_engine, QStringLiteral("case.gettransfeeitems"), params, sDataXml, false);
        return true;
    });
}

bool clsCaseTransHelper::GetCaseContactByType(const QString &sCaseGuid, qint32 eContactType, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        // As with the fee list, "guid" names the case and not the contact.
        params.Add(kGuid, sCaseGuid);
        params.Add(QStringLiteral("type"), QString::number(eContactType));
        ReadRows(m_engine, QStringLiteral("case.getcasecontactbytype"), params, sDataXml, true);
        return true;
    });
}

bool clsCaseTransHelper::GetContactItem(const QString &sGuid, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        // The contact is read as the current employee may see it.
        QString empGuid;
        // Without a host the employee GUID goes out empty; the read itself still runs.
        if (m_host)
            m_host->QueryData(QStringLiteral("@empguid"), empGuid);
        PcuGeneralItems params;
        params.Add(kGuid, sGuid);
        params.Add(QStringLiteral("empguid"), empGuid);
        ReadRows(m_engine, QStringLiteral("case.getcontactitem"), params, sDataXml, true);
        return true;
    });
}

bool clsCaseTransHelper::AddTransItem(const QString &sGuid, const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems row;
        ParseRow(sDataXml, row);
        // The check must precede the write: it throws for a case that is not allowed or a fee that
        // does not fit, and the guard turns that into false with the error recorded.
        RequireRowOfCase(row, false, sGuid);
        IPdaeDataAccess &engine = EngineOf(m_engine);
        // The row carries the entry's identity; the event's GUID is not sent.
        if (!engine.SimpleAddDataItem(QStringLiteral("case.addtransitem"), nullptr, sDataXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        return true;
    });
}

bool clsCaseTransHelper::UpdateTransItem(const QString &sGuid, const QString &sDataXml)
{
    // Saving runs in a fixed order: check the row against the stored entry, find the row the
    // dialog was filled from, reduce the save to the changed columns, write them at the version
    // read, then read the entry back for the next OK.
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems row;
        ParseRow(sDataXml, row);
        RequireRowOfCase(row, true, sGuid);
        // The comparison starts from the row the dialog opened with, not from the one
        // RequireRowOfCase has just fetched. A fresh row would bring a fresh version, and another
        // user's save in between would go unnoticed.
        QString readXml = m_editRowXml;
        PcuGeneralItems read;
        // The remembered row counts only if it parses and belongs to this very entry. Otherwise
        // the entry as stored now takes its place, and an entry that has vanished is reported as
        // changed.
        if (readXml.isEmpty() || !read.Parse(readXml) || !SameGuid(Col(read, "_guid_"), sGuid)) {
            PcuGeneralItems params;
            params.Add(kGuid, sGuid);
            params.Add(kCaseGuidParam, m_editCase);
            ReadRows(m_engine, QStringLiteral("case.gettransitem"), params, readXml, true);
            if (readXml.isEmpty() || !read.Parse(readXml))
                throw OwnError(pce2::ThisUtils::TransChangedText());
        }
        // The dialog writes back every field it shows: only those the user changed go out, and the
        // version read makes a change of another user since then refuse the whole save. The row read
        // is compared in the dialog's own forms (amounts, dates), so that an unchanged field is not
        // taken for a change because the database spells it otherwise.
        PcuGeneralItems readShown;
        if (!readShown.Parse(inDialogForm(readXml)))
            throw OwnError(QStringLiteral("读取收支记录出错。"));
        // Only these columns can reach the update. Others that the row carries, such as case_guid
        // or _guid_, are used for the checks and never written.
        static const QStringList kWritten = {
            QStringLiteral("_pguid_"),   QStringLiteral("emp_guid"),     QStringLiteral("trans_type"),
            QStringLiteral("trans_date"), QStringLiteral("trans_desc"),  QStringLiteral("payee_guid"),
            QStringLiteral("payee"),     QStringLiteral("payto_guid"),   QStringLiteral("payto"),
            QStringLiteral("recvable_amt"), QStringLiteral("recv_amt"),  QStringLiteral("payable_amt"),
            QStringLiteral("pay_amt"),   QStringLiteral("invoice_no"),   QStringLiteral("remark")};
        PcuGeneralItems changed;
        for (const QString &name : kWritten) {
            // A column missing from the dialog's row is left alone, while one present but empty
            // clears the stored value. For example, with trans_desc "A" and recv_amt "100.00"
            // read, a row holding "A" and "120.00" sends recv_amt alone.
            const auto item = row.GetItemByName(name);
            if (item && item->Value() != readShown.GetItemValueByName(name))
                changed.Add(name, item->Value());
        }
        PcuGeneralItems params;
        params.Add(kGuid, sGuid);
        params.Add(kCaseGuidParam, m_editCase);
        // An OK without a change stores nothing; the dialog's answer is then the entry as stored.
        if (changed.Count() == 0) {
            ReadRows(m_engine, QStringLiteral("case.gettransitem"), params, m_editRowXml, true);
            return true;
        }
        // The version is taken from the row as read, so that it belongs to the same state the
        // columns were compared with. An entry read at version 7 and saved by someone else since
        // no longer matches 7, and the whole change is refused.
        RunVersionedChange(m_engine, QStringLiteral("trans"), QStringLiteral("case.updatetransitemversion"),
                           {{kGuid, sGuid}, {kCaseGuidParam, m_editCase},
                            {QStringLiteral("rowversion"), Col(read, "row_version")}},
                           ChangeRowXml(changed), pce2::ThisUtils::TransChangedText());
        // A second OK of the same dialog compares against what it stored. The change is committed:
        // a read that fails now leaves that OK to read the entry anew, and the save stands.
        try {
            ReadRows(m_engine, QStringLiteral("case.gettransitem"), params, m_editRowXml, true);
        } catch (...) {
            // An empty row has two effects: the next UpdateTransItem reads the entry anew, and
            // ShowDialog answers with the dialog's own row instead of the stored one.
            m_editRowXml.clear();
        }
        return true;
    });
}

bool clsCaseTransHelper::DeleteTransItem(const QString &sCaseGuid, const QString &sGuid)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGuid);
        params.Add(kCaseGuidParam, sCaseGuid);
        // Deleting nothing is no success: the entry must exist in that case.
        QString rowXml;
        ReadRows(m_engine, QStringLiteral("case.gettransitem"), params, rowXml, true);
        if (rowXml.isEmpty())
            throw OwnError(kItemNotFound);
        IPdaeDataAccess &engine = EngineOf(m_engine);
        if (!engine.SimpleDeleteDataItem(QStringLiteral("case.deletetransitem"), &params)) {
            // The sentence is searched for as a whole, so kSettlementFee has to stay identical to
            // the wording of the schema. If the two drift apart, the delete is still refused but
            // the user sees the engine's full message.
            const QString error = engine.GetLastError();
            // The refusal carries the engine's wording around it: the user gets the sentence.
            if (error.contains(kSettlementFee))
                throw OwnError(kSettlementFee);
            throw pelk::Error(pelk::ErrorNumber::Internal, error);
        }
        return true;
    });
}

bool clsCaseTransHelper::RetrieveCaseData(QString &sCaseGuid, QString &sCaseID, QString &sDataXml,
                                          QString &sCustomerDataXml)
{
    sDataXml.clear();
    sCustomerDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        QString caseXml;
        // A GUID takes precedence over the case number: when both are given, the number is not
        // used for the lookup and is replaced by the stored one at the end.
        if (!sCaseGuid.isEmpty()) {
            params.Add(kGuid, sCaseGuid);
            ReadRows(m_engine, QStringLiteral("case.getcaseitem"), params, caseXml, true);
        } else {
            params.Add(QStringLiteral("caseid"), sCaseID);
            ReadRows(m_engine, QStringLiteral("case.getcaseinfobyid"), params, caseXml, true);
        }
        if (caseXml.isEmpty())
            throw OwnError(kCaseNotFound);
        PcuGeneralItems caseRow;
        caseRow.Parse(caseXml);
        // From here on the GUID of the row found is used, so a lookup by number and one by GUID
        // pass the same checks.
        const QString caseGuid = Col(caseRow, "_guid_");
        // A case the user may not see gets the same text as one that does not exist. This check
        // stands before the one on the right, so that the refusal does not reveal that the case
        // exists.
        CaseEntryStore::CaseRights::RequireVisible(m_host, m_engine, caseGuid, kCaseNotFound);
        // A case typed into the dialog is taken only with the right to book on it.
        m_rights.Require(m_host, caseGuid, kTransRight);
        QString clientXml;
        // GetCaseContactByType has a guard of its own and leaves its error in m_err. Raising it
        // again carries it to the outer guard, which then answers false.
        if (!GetCaseContactByType(caseGuid, PCCT_CONTACT_PARTY_A, clientXml))
            m_err.Raise();
        if (clientXml.isEmpty())
            throw OwnError(kClientNotFound);
        // The results are assigned only after every check has passed. On failure the caller keeps
        // its GUID and number, gets two empty XML strings, and m_dialogCase still names the case
        // loaded before.
        sCaseGuid = caseGuid;
        sCaseID = Col(caseRow, "case_id");
        sDataXml = caseXml;
        sCustomerDataXml = clientXml;
        m_dialogCase = caseGuid;
        return true;
    });
}

qint32 clsCaseTransHelper::GetTransType(const QString &sCaseGuid, const QString &sTransGUID)
{
    QString rowXml;
    if (!GetTransItem(sCaseGuid, sTransGUID, rowXml))
        return -1;
    PcuGeneralItems row;
    row.Parse(rowXml);
    // An entry that is not in the case gives an empty row and so ends at -1, like a failed read.
    return ThisUtils::StrToLong(Col(row, "trans_type"), -1);
}

bool clsCaseTransHelper::IsPaymentTransType(qint32 eTransType)
{
    if (!m_lookup)
        return false;
    // The lookup list decides here which dialog EditItem opens. The checks on rows use
    // CaseTransRules::IsPaymentType instead and need no lookup manager.
    PcuGeneralItemsPtr row = m_lookup->QueryLookupDataRowData(QStringLiteral("s_s_trans_type"), QStringLiteral("_type_"),
                                                              QString::number(eTransType));
    if (!row)
        return false;
    return ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("payment_flag")), 0) != 0;
}

// ---- the rules of a case ----

void clsCaseTransHelper::RequireRowOfCase(const PcuGeneralItems &cRow, bool bUpdate, const QString &sGuid)
{
    // The case is the one the row itself names. It must be among those RetrieveCaseData has
    // accepted, and for a change it must also be the case EditItemOf was opened on.
    const QString caseGuid = Col(cRow, "case_guid");
    if (!m_rights.IsAllowed(caseGuid) || (bUpdate && !SameGuid(caseGuid, m_editCase)))
        throw OwnError(kNotThisCase);
    if (bUpdate) {
        QString stored;
        // The entry is read again, so that type and fee are compared with the database and not
        // with anything the dialog kept.
        if (!GetTransItem(m_editCase, sGuid, stored))
            m_err.Raise();
        // The entry the dialog opened on is gone from its case: another user deleted it meanwhile.
        if (stored.isEmpty() && SameGuid(Col(cRow, "_guid_"), sGuid))
            throw OwnError(kDeletedMeanwhile);
        PcuGeneralItems storedRow;
        storedRow.Parse(stored);
        // A change keeps the entry's identity, type and fee: only its values move.
        if (stored.isEmpty() || !SameGuid(Col(cRow, "_guid_"), sGuid) ||
            Col(cRow, "trans_type").trimmed() != Col(storedRow, "trans_type").trimmed() ||
            !SameGuid(Col(cRow, "_pguid_"), Col(storedRow, "_pguid_")))
            throw OwnError(kNotThisCase);
        return;
    }
    // A new row has no stored counterpart, so only its type and its fee are checked: a payment
    // must point to a fee, and a fee must point to nothing.
    const qint32 type = ThisUtils::StrToLong(Col(cRow, "trans_type"), -1);
    const QString feeGuid = Col(cRow, "_pguid_");
    if (CaseTransRules::IsPaymentType(type)) {
        QString feeXml;
        // The fee is looked up in the payment's own case, so a fee of another case comes back
        // empty and is refused. An entry of this case that is itself a payment fails on its type.
        if (!GetTransItem(caseGuid, feeGuid, feeXml))
            m_err.Raise();
        PcuGeneralItems fee;
        fee.Parse(feeXml);
        if (feeXml.isEmpty() || !CaseTransRules::IsFeeType(ThisUtils::StrToLong(Col(fee, "trans_type"), -1)))
            throw OwnError(kFeeNotThisCase);
    } else if (!feeGuid.isEmpty()) {
        throw OwnError(kFeeNotThisCase);
    }
}

// ---- opening the dialogs ----

template <class Dialog>
bool clsCaseTransHelper::ShowDialog(Dialog *&cMember, const QString &sCaseGuid, const QString &sCaseID,
                                    qint32 eTransType, const QString &sItemXml, bool bEdit, QString &sResultXml,
                                    QWidget *ParentForm)
{
    // The first function sets up the dialog; the second turns the row it delivers into the
    // caller's result. Adding does not reset m_editRowXml, so the test of bEdit is what keeps an
    // earlier edit's row out of the answer to an add.
    return ShowEntryDialog(
        m_err, cMember, static_cast<ICaseTransDialogEvents *>(this), m_host, bEdit, sCaseGuid, sCaseID, sItemXml,
        sResultXml, ParentForm, [&](Dialog &dialog) { dialog.SetTransType(eTransType); },
        [&](const QString &rowXml) {
            // An edit answers with the entry as stored: with another user's values where this OK
            // stored nothing.
            return bEdit && !m_editRowXml.isEmpty() ? inDialogForm(m_editRowXml) : rowXml;
        });
}

bool clsCaseTransHelper::AddItem(bool bPayment, const QString &sCaseGuid, const QString &sCaseID, qint32 eTransType,
                                 QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    // With no edited case set, an update arriving from a dialog opened for adding cannot match the
    // case of an earlier edit.
    m_editCase.clear();
    if (bPayment)
        return ShowDialog(wndDataItemPayment, sCaseGuid, sCaseID, eTransType, {}, false, sResultXml, ParentForm);
    return ShowDialog(wndDataItemFee, sCaseGuid, sCaseID, eTransType, {}, false, sResultXml, ParentForm);
}

bool clsCaseTransHelper::AddItemFee(const QString &sCaseGuid, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                                    QString &sResultXml, QWidget *ParentForm)
{
    return AddItem(false, sCaseGuid, sCaseID, eTransType, sResultXml, ParentForm);
}

bool clsCaseTransHelper::AddItemPayment(const QString &sCaseGuid, const QString &sCaseID,
                                        PCL_TRANS_TYPE_ENUM eTransType, QString &sResultXml, QWidget *ParentForm)
{
    return AddItem(true, sCaseGuid, sCaseID, eTransType, sResultXml, ParentForm);
}

bool clsCaseTransHelper::EditItemOf(bool bPayment, const QString &sCaseGuid, const QString &sTransGUID,
                                    QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString itemXml;
    if (!GetTransItem(sCaseGuid, sTransGUID, itemXml))
        return false;
    // An entry that is not in the case opens nothing.
    if (itemXml.isEmpty()) {
        // GetTransItem has succeeded here and recorded no error, so the message has to be set by
        // hand for GetLastError.
        m_err.SetError2(-1, kItemNotFound);
        return false;
    }
    // Both members must be set before the dialog opens, because its OK runs UpdateTransItem while
    // ShowDialog has not yet returned.
    m_editCase = sCaseGuid;
    m_editRowXml = itemXml;
    // The case number is empty and the type -1, since the entry's own row brings its type along.
    if (bPayment)
        return ShowDialog(wndDataItemPayment, sCaseGuid, {}, -1, itemXml, true, sResultXml, ParentForm);
    return ShowDialog(wndDataItemFee, sCaseGuid, {}, -1, itemXml, true, sResultXml, ParentForm);
}

bool clsCaseTransHelper::EditItemFee(const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml,
                                     QWidget *ParentForm)
{
    return EditItemOf(false, sCaseGuid, sTransGUID, sResultXml, ParentForm);
}

bool clsCaseTransHelper::EditItemPayment(const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml,
                                         QWidget *ParentForm)
{
    return EditItemOf(true, sCaseGuid, sTransGUID, sResultXml, ParentForm);
}

bool clsCaseTransHelper::EditItem(const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml,
                                  QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    // A failed read is not reported at this point. Type -1 leads to the fee path, where EditItemOf
    // clears the error, reads the entry again and reports the failure itself.
    const qint32 type = GetTransType(sCaseGuid, sTransGUID);
    if (IsPaymentTransType(type))
        return EditItemPayment(sCaseGuid, sTransGUID, sResultXml, ParentForm);
    return EditItemFee(sCaseGuid, sTransGUID, sResultXml, ParentForm);
}

bool clsCaseTransHelper::DeleteItem(const QString &sCaseGuid, const QString &sTransGUID, QString *sResultXml)
{
    m_err.Clear();
    if (sResultXml)
        sResultXml->clear();
    // When the delete fails the result stays empty and nobody is notified.
    if (!DeleteTransItem(sCaseGuid, sTransGUID))
        return false;
    // The answer is a row holding just the GUID. It stands in a quoted attribute and is therefore
    // escaped.
    if (sResultXml)
        *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sTransGUID) +
                      QStringLiteral("'/></row></data>");
    // The case window compares the parameter with its own case GUID.
    NotifyDataChange(PELK_DCT_DATADELETED, sTransGUID, sCaseGuid);
    return true;
}

void clsCaseTransHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    // What sParam holds depends on the event: the entry's row XML after an add or update, but the
    // case GUID after a delete.
    Notify(m_listener, eType, PELK_DATACHANGE_ID_CASETRANS, sDataID, sParam);
}

// ---- the dialogs' events ----

void clsCaseTransHelper::Answer(bool bOk, QString &sErrMsg, const QString &sDefault) const
{
    // The qualification is needed: inside the class the plain name finds this member and hides the
    // function of the namespace.
    CaseEntryStore::Answer(m_err, bOk, sErrMsg, sDefault);
}

void clsCaseTransHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    const bool ok = AddTransItem(sGUID, sDataXml);
    // Listeners are told only once the row is stored, and before the dialog gets its answer.
    if (ok)
        NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
    Answer(ok, sErrMsg, QStringLiteral("添加财务往来项目出错。"));
}

void clsCaseTransHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    const bool ok = UpdateTransItem(sGUID, sDataXml);
    // An OK that changed nothing also succeeds, so it is announced as an update too.
    if (ok)
        NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    Answer(ok, sErrMsg, QStringLiteral("更新卷宗数据出错。"));
}

void clsCaseTransHelper::RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml,
                                                QString &sCustomerDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // The read runs as an argument, so its outcome is already in m_err when Answer looks there for
    // the text.
    Answer(RetrieveCaseData(sCaseGUID, sCaseID, sDataXml, sCustomerDataXml), sErrMsg,
           QStringLiteral("读取卷宗数据出错。"));
}

void clsCaseTransHelper::RetrieveContactDataAction(const QString &sContactGUID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    Answer(GetContactItem(sContactGUID, sDataXml), sErrMsg, QStringLiteral("读取联系人数据出错。"));
}

void clsCaseTransHelper::RetrieveTransFeeItemsAction(const QString &sCaseGUID, qint32 eTransType,
                                                     const QString &sExcludeGUID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    bool ok = true;
    // GetTransFeeItems does not check rights itself, so a case that was not accepted has to be
    // stopped here. The error is recorded by hand because no guard has run and Answer takes its
    // text from m_err.
    if (!m_rights.IsAllowed(sCaseGUID)) {
        sDataXml.clear();
        m_err.SetError2(-1, kNotThisCase);
        ok = false;
    } else {
        ok = GetTransFeeItems(sCaseGUID, eTransType, sDataXml, sExcludeGUID);
    }
    Answer(ok, sErrMsg, QStringLiteral("读取费用项目数据出错。"));
}

// The dialog sends only the fee's GUID; the case comes from m_dialogCase, which RetrieveCaseData
// sets. A dialog must therefore have loaded its case before it asks for a fee.
void clsCaseTransHelper::RetrieveFeeItemDataAction(const QString &sGUID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // Only a fee of the case the dialog holds.
    Answer(GetTransItem(m_dialogCase, sGUID, sDataXml), sErrMsg, QStringLiteral("读取财务往来项目数据出错。"));
}
