// SPDX-License-Identifier: GPL-3.0-or-later
// The case actions helper's writers, queries and stores: every write is one transaction of named
// database functions, so an action or a setting is stored whole or not at all.
#include "clsCaseUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "PdsCaseViewRight.h"
#include "PdsCommonOperation.h"
#include "PdsLookupDataMgr.h"
#include "PdsRightAnswer.h"
#include "PdsUser.h"

#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkGuid.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Parameter and column names shared by the calls below. Some database functions take the case as
// "guid" (case.updatecaseactionitem), others as "caseguid" (case.setcasestatus), and "case_guid"
// is the column inside a row. The three are not interchangeable, so check which one a function
// expects before reusing a constant.
const QString kGuid = QStringLiteral("guid");
const QString kCaseGuidParam = QStringLiteral("caseguid");
const QString kData = QStringLiteral("data");
const QString kCaseGuid = QStringLiteral("case_guid");
// Set on a refused confirmation's row: the login id whose password failed.
const QString kRefusedUid = QStringLiteral("refused_uid");
// Element names that both rowXml overloads give to a saved row and its columns, so every row
// handed to a transaction here has the same shape.
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");
// Passed by prvGetCaseProgList in the place where prvUpdateCaseProgItem passes the guid of one
// progress entry.
const QString kAllEntries = QStringLiteral("AAAAAAAA-BBBB-AAAA-BBBB-AAAAAAAAAAAA");
// Answered both for a case that does not exist and for one the user may not view. Giving either
// situation a text of its own would tell the user which of the two it is.
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kNoCaseRight = QStringLiteral("抱歉，您没有该卷宗的相应权限。");
// As many refused confirmations within one log-on as the log-on dialog allows attempts.
constexpr qint32 kMaxRestoreRefusals = 5;
// The text spells out the number 5, so it has to be changed together with kMaxRestoreRefusals.
const QString kRestoreLimitText =
    QStringLiteral("恢复卷宗的用户确认已经被拒绝5次，达到限值，请退出重新进入。");

// Only builds the error and does not throw it. A call without "throw" in front of it has no
// effect.
pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// The engine tells its failures as text only; they travel on as the procedure's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &cEngine)
{
    // A text for which StaleDataMessage has an answer goes to the user as that answer. An empty
    // answer means the failure is of another kind, and the engine's own text is used below.
    const QString stale = ThisUtils::StaleDataMessage(cEngine.GetLastError());
    if (!stale.isEmpty())
        throw internalError(stale);
    // The fallback keeps the recorded error from having an empty description, which callers would
    // otherwise have to show or replace.
    const QString text = cEngine.GetLastError();
    throw internalError(text.isEmpty() ? QStringLiteral("数据访问引擎出错，但没有给出原因。")
                                       : text);
}

// Runs the transaction; a failure raises the engine's text, or a text of its own when it gave none.
void runTransaction(PdaeTransactionBuilder &cTrans, IPdaeDataAccess &cEngine)
{
    // The transaction's answer is read into a local and dropped. Callers learn from this function
    // just that everything was stored, or they get an exception.
    QString resultXml;
    if (!cTrans.TryRun(cEngine, resultXml))
        raiseEngineError(cEngine);
}

using Cols = std::vector<std::pair<QString, QString>>;

// Builds a row from name and value pairs in the order given. When the row cannot be written as XML
// the reason is thrown, so no incomplete row reaches a transaction.
QString rowXml(const Cols &cCols)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cCols)
        row.Add(name, value);
    QString xml;
    QString reason;
    if (!row.Save(xml, kRow, kCol, &reason))
        throw internalError(reason);
    return xml;
}

// The same for a row that was parsed and perhaps edited: all its columns go out, so columns that
// must not be stored have to be removed before the call.
QString rowXml(const PcuGeneralItems &cRow)
{
    QString xml;
    QString reason;
    if (!cRow.Save(xml, kRow, kCol, &reason))
        throw internalError(reason);
    return xml;
}

// For rows that must be readable. Where an unreadable answer has a meaning of its own, as in
// prvCheckRestoreUsers and for the rate in prvCompleteHourRates, Parse is called directly instead.
void parseRow(PcuGeneralItems &cRow, const QString &sRowXml)
{
    if (!cRow.Parse(sRowXml))
        throw internalError(QStringLiteral("Invalid data row content."));
}

// The columns of cRow named in cColumns that it carries, in that order.
Cols pickColumns(const PcuGeneralItems &cRow, const QStringList &cColumns)
{
    // Presence decides, not content. With cColumns {charge_type, case_value} and a row that
    // carries just an empty case_value, the result is {(case_value, "")}: the empty value will be
    // stored, and charge_type is left as the database has it. An empty result means that the row
    // has none of the columns, which callers treat as invalid input.
    Cols picked;
    for (const QString &column : cColumns) {
        if (cRow.GetItemByName(column))
            picked.emplace_back(column, cRow.GetItemValueByName(column));
    }
    return picked;
}

// A date-time text as its date alone ("yyyy-MM-dd"); a text that is no date goes on unchanged.
QString dateOnly(const QString &sText)
{
    // For example, a text read as 6 May 2024, 14:30 becomes "2024-05-06".
    const std::optional<QDateTime> value = pelk::conv::toDateTime(sText);
    return value ? pelk::conv::dateText(value->date()) : sText;
}

} // namespace

namespace {

// "case.setcasestatus": refused by the database unless the case may move to that state from its own.
void addStatusCall(PdaeTransactionBuilder &cTrans, const QString &sCaseGuid, qint32 nStatus)
{
    // As one call of a larger transaction, a refused change of state also keeps the log entry and
    // the case columns of the same action from being stored.
    cTrans.Begin(QStringLiteral("setcasestatus"), QStringLiteral("case.setcasestatus"));
    cTrans.AddParam(kCaseGuidParam, sCaseGuid);
    cTrans.AddParam(QStringLiteral("status"), pelk::conv::numberText(qint64(nStatus)));
    cTrans.End();
}

// Adds the entry that documents an action on the case. Close, close request, filing, restore and
// approval each put it first in their transaction, so an action and its entry are stored together
// or not at all.
void addActionLogCall(PdaeTransactionBuilder &cTrans, const Cols &cEntry)
{
    cTrans.Begin(QStringLiteral("actionlog"), QStringLiteral("case.addactionlogitem"));
    cTrans.AddRow(rowXml(cEntry));
    cTrans.End();
}

// Writes the given columns to the case itself, next to the log entry that documents them. The
// status is not among them: it goes through addStatusCall, where the database checks the move.
void addCaseDataCall(PdaeTransactionBuilder &cTrans, const QString &sCaseGuid, const Cols &cCaseData)
{
    cTrans.Begin(QStringLiteral("casedata"), QStringLiteral("case.updatecaseactionitem"));
    cTrans.AddParam(kGuid, sCaseGuid);
    cTrans.AddRow(rowXml(cCaseData));
    cTrans.End();
}

// Serves twice: as the set name sent to the stamp functions and as the first part of the key in
// m_readStamps, as in "commission|{CASE GUID}". kChargeSet is used the same way. Reading and
// saving must use the same name, or the save finds no stamp.
const QString kCommissionSet = QStringLiteral("commission");
// The case's columns the charge-method dialog stores.
const QStringList kChargeColumns = {QStringLiteral("charge_type"),      QStringLiteral("charge_base_pay"),
                                    QStringLiteral("charge_percentage"), QStringLiteral("charge_terms_pay"),
                                    QStringLiteral("charge_terms"),      QStringLiteral("charge_agreement"),
                                    QStringLiteral("case_value")};
const QString kChargeSet = QStringLiteral("charge");

// Takes the set for the transaction: fails it unless the set's stamp still is the one read.
void addClaimCall(PdaeTransactionBuilder &cTrans, const QString &sSetName, const QString &sCaseGuid,
                  const QString &sReadStamp, const QString &sNewStamp)
{
    // Must stand before the writes to the set, because those change the stamp and the one read
    // would no longer match. Example: two users read stamp A. The first saves and leaves stamp B;
    // the second still claims with A, so his whole transaction fails instead of replacing the
    // first user's values.
    cTrans.Begin(QStringLiteral("claim.") + sSetName, QStringLiteral("case.claimsetstamp"));
    cTrans.AddParam(QStringLiteral("setname"), sSetName);
    cTrans.AddParam(QStringLiteral("ownerguid"), sCaseGuid);
    cTrans.AddParam(QStringLiteral("readstamp"), sReadStamp);
    cTrans.AddParam(QStringLiteral("newstamp"), sNewStamp);
    cTrans.End();
}

// The set's writes gave it stamps of their own; the store ends with the one it keeps.
void addStampCall(PdaeTransactionBuilder &cTrans, const QString &sSetName, const QString &sCaseGuid,
                  const QString &sNewStamp)
{
    // Goes after the set's writes. The caller keeps the same new stamp in m_readStamps, so a
    // second save from the dialog that is still open claims with a stamp that matches.
    cTrans.Begin(QStringLiteral("stamp.") + sSetName, QStringLiteral("case.setsetstamp"));
    cTrans.AddParam(QStringLiteral("setname"), sSetName);
    cTrans.AddParam(QStringLiteral("ownerguid"), sCaseGuid);
    cTrans.AddParam(QStringLiteral("newstamp"), sNewStamp);
    cTrans.End();
}

// A lawyer's hour rate: by the employee, or by the contact for a row without one. Rows without
// either name nobody and are not kept.
QString hourRateKey(const PcuGeneralItems &cRow)
{
    // Trimmed and upper-cased, so one guid in two spellings gives one key. An emp_guid of " ab12 "
    // gives "E|AB12"; a row with just the contact_guid "c9" gives "C|C9". The prefix keeps an
    // employee and a contact apart even if their guids were equal. The employee wins when a row
    // has both.
    const QString emp = cRow.GetItemValueByName(QStringLiteral("emp_guid")).trimmed().toUpper();
    if (!emp.isEmpty())
        return QStringLiteral("E|") + emp;
    const QString contact = cRow.GetItemValueByName(QStringLiteral("contact_guid")).trimmed().toUpper();
    return contact.isEmpty() ? QString() : QStringLiteral("C|") + contact;
}

// The rows of a rates list by lawyer, in list order; a lawyer listed twice counts as his first row.
std::vector<std::pair<QString, PcuGeneralItemsPtr>> hourRatesByKey(const QString &sRatesXml)
{
    // A vector and not a hash, because the order of the list is also the order in which the calls
    // are later added to the transaction.
    std::vector<std::pair<QString, PcuGeneralItemsPtr>> rows;
    // A blank text is an empty list and no error. It also stands for a case whose rates this
    // helper has not read, since m_readHourRates.value then gives an empty string.
    if (sRatesXml.trimmed().isEmpty())
        return rows;
    PcuDataset rates;
    if (!rates.AddData(QStringLiteral("D"), sRatesXml))
        rates.RaiseLastError();
    const qint32 count = rates.GetDataRowCount(QStringLiteral("D"));
    // A negative count reports a failure of the dataset. Without this test it would look like an
    // empty list, and the comparison would take every lawyer as removed.
    if (count < 0)
        rates.RaiseLastError();
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rates.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            rates.RaiseLastError();
        const QString key = hourRateKey(*row);
        const bool listed = std::any_of(rows.begin(), rows.end(), [&key](const auto &r) { return r.first == key; });
        // Rows without a key are dropped silently. They are then absent from both sides of the
        // comparison and cause neither a deletion nor an addition.
        if (!key.isEmpty() && !listed)
            rows.emplace_back(key, row);
    }
    return rows;
}

// The pointer is borrowed from cRows and is valid only while that list lives. Null means that the
// lawyer is not in the list, which the caller reads as added or removed depending on the list it
// searched.
const PcuGeneralItems *findRate(const std::vector<std::pair<QString, PcuGeneralItemsPtr>> &cRows, const QString &sKey)
{
    for (const auto &[key, row] : cRows) {
        if (key == sKey)
            return row.get();
    }
    return nullptr;
}

// Brings a rate to one text form by way of its number, so that "300" and "300.00" do not count as
// a change. An empty or unreadable rate counts as 0.
QString rateText(const PcuGeneralItems &cRow)
{
    return pelk::conv::numberText(ThisUtils::StrToDouble(cRow.GetItemValueByName(QStringLiteral("hour_rate")), 0));
}

// Identifies a lawyer's row for the delete, update and check functions. Both guids are sent, even
// when one is empty, so a row known just by its contact can be found too.
void addLawyerParams(PdaeTransactionBuilder &cTrans, const QString &sCaseGuid, const PcuGeneralItems &cRow)
{
    cTrans.AddParam(kCaseGuidParam, sCaseGuid);
    cTrans.AddParam(QStringLiteral("empguid"), cRow.GetItemValueByName(QStringLiteral("emp_guid")).trimmed());
    cTrans.AddParam(QStringLiteral("contactguid"), cRow.GetItemValueByName(QStringLiteral("contact_guid")).trimmed());
}

// The hour rates as the user changed them against the stored rates read (sReadXml): lawyers
// removed, rates changed (only from the rate and remark read) and lawyers added (each must then be
// the case's only row of that lawyer). Rates another user set for other lawyers stay as he left them.
void addHourRateChanges(PdaeTransactionBuilder &cTrans, const QString &sCaseGuid, const QString &sReadXml,
                        const QString &sRatesXml)
{
    // Compares the list as read with the list as saved, by lawyer. Example: read were A at 300 and
    // B at 200, saved are A at 350 and C at 100. The transaction gets the lock, the deletion of B,
    // an update of A from 300 to 350, and the addition of C followed by its check.
    const auto read = hourRatesByKey(sReadXml);
    const auto rates = hourRatesByKey(sRatesXml);
    // Numbers the calls so that each has its own name: "rate1", "rate2" and so on. An added lawyer
    // takes two numbers, one for the addition and one for the check.
    qint32 n = 0;
    const auto begin = [&cTrans, &n](const QString &sFunction) {
        cTrans.Begin(QStringLiteral("rate") + QString::number(++n), sFunction);
    };
    // Rate and remark alone decide. The names and role texts that prvCompleteHourRates fills in
    // for display differ from the stored row and must not count as a change by the user.
    const auto unchanged = [](const PcuGeneralItems &cOld, const PcuGeneralItems &cNew) {
        return rateText(cOld) == rateText(cNew)
            && cOld.GetItemValueByName(QStringLiteral("remark")) == cNew.GetItemValueByName(QStringLiteral("remark"));
    };
    // The first pass only finds out whether there is anything to do. Without a change not even the
    // lock is added, so the transaction can stay empty and prvUpdateChargeTypeData can leave it
    // unrun.
    bool changes = false;
    for (const auto &[key, row] : read)
        changes = changes || !findRate(rates, key);
    for (const auto &[key, row] : rates) {
        const PcuGeneralItems *old = findRate(read, key);
        changes = changes || !old || !unchanged(*old, *row);
    }
    if (!changes)
        return;
    // Two stores of one case's rates run one after the other, so the second sees the first's rows.
    cTrans.Begin(QStringLiteral("rates"), QStringLiteral("case.lockcasehourrates"));
    cTrans.AddParam(kGuid, sCaseGuid);
    cTrans.End();
    // Removals go before updates and additions, so the check after an addition sees the list
    // without the rows the user took out.
    for (const auto &[key, row] : read) {
        if (findRate(rates, key))
            continue;
        begin(QStringLiteral("case.deletecasehourrateitem"));
        addLawyerParams(cTrans, sCaseGuid, *row);
        cTrans.End();
    }
    for (const auto &[key, row] : rates) {
        const PcuGeneralItems *old = findRate(read, key);
        const QString remark = row->GetItemValueByName(QStringLiteral("remark"));
        // A lawyer in both lists is updated or skipped, never added again. Skipping unchanged rows
        // is what leaves another user's new rate for that lawyer in place.
        if (old) {
            if (unchanged(*old, *row))
                continue;
            const QString oldRemark = old->GetItemValueByName(QStringLiteral("remark"));
            begin(QStringLiteral("case.updatecasehourrateitem"));
            addLawyerParams(cTrans, sCaseGuid, *row);
            // The old rate and remark are the condition of the update. If another user has changed
            // the row since it was read, they no longer fit and the change must not go through.
            cTrans.AddParam(QStringLiteral("oldrate"), rateText(*old));
            cTrans.AddParam(QStringLiteral("oldremark"), oldRemark);
            cTrans.AddParam(QStringLiteral("rate"), rateText(*row));
            cTrans.AddParam(QStringLiteral("remark"), remark);
            cTrans.End();
            continue;
        }
        // From here on the row is a new lawyer. The edits affect the row parsed from sRatesXml,
        // not the caller's text. The case guid is set in any case, so the row belongs to the case
        // being saved whatever the dialog put there.
        row->SetItemValueByNameAdd(kCaseGuid, sCaseGuid);
        // The dialog's list carries the role as contact_type and the name as emp_name only; the
        // wizard's columns are kept filled for its readers.
        if (row->GetItemValueByName(QStringLiteral("case_contact_type")).isEmpty())
            row->SetItemValueByNameAdd(QStringLiteral("case_contact_type"),
                                       row->GetItemValueByName(QStringLiteral("contact_type")));
        if (row->GetItemValueByName(QStringLiteral("display_name")).isEmpty())
            row->SetItemValueByNameAdd(QStringLiteral("display_name"), row->GetItemValueByName(QStringLiteral("emp_name")));
        // The name of the role is added by prvCompleteHourRates for the dialog to show; the row to
        // store carries the role's type.
        row->RemoveItemByName(QStringLiteral("case_contact_type_desc"));
        begin(QStringLiteral("case.addcasehourrateitem"));
        cTrans.AddParam(kGuid, sCaseGuid);
        cTrans.AddRow(rowXml(*row));
        cTrans.End();
        // Runs after the addition and therefore counts the new row as well. If another user has
        // added the same lawyer in the meantime, the check fails and takes the whole transaction
        // with it.
        begin(QStringLiteral("case.checkcasehourrateitem"));
        addLawyerParams(cTrans, sCaseGuid, *row);
        cTrans.End();
    }
}

// The logged-on user of the host, whose passwords and session the restore confirmation checks.
PdsUser &loggedOnUser(IPelkHost *cHostObj)
{
    // Throws when there is no host, when the host has no user object, or when that object is no
    // PdsUser. The reference belongs to the host and is not to be kept beyond the operation.
    QObject *object = nullptr;
    PdsUser *user = nullptr;
    if (cHostObj && cHostObj->QueryObject(HOID_USER, object))
        user = qobject_cast<PdsUser *>(object);
    if (!user)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *user;
}

} // namespace

IPdaeDataAccess &clsCaseUtils::Engine() const
{
    // The QPointer becomes null when the engine object is destroyed, so a late call ends in an
    // error instead of using a dead object. As this throws, callers need a guard around them, also
    // for the first use of Engine() in a method.
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDAEngine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

QString clsCaseUtils::CurrentEmpGUID() const
{
    // The employee is recorded as the creator or editor of what is stored. Questions about rights
    // go by the user guid from CurrentUserGUID, so the two must not be exchanged.
    return m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString();
}

QString clsCaseUtils::CurrentUserGUID() const
{
    // The result of QueryData is not looked at: without a host, or when the host leaves the text
    // untouched, the guid is empty and goes into the rights question like that.
    QString userGuid;
    if (m_cHostObj)
        m_cHostObj->QueryData(QStringLiteral("@userguid"), userGuid);
    return userGuid;
}

void clsCaseUtils::prvRequireCaseEdit(const QString &sCaseGuid) const
{
    // Asks at the time of the save and not when the dialog opened, so a right withdrawn in between
    // already counts. The check throws; it has to come before the first write is run.
    const PdsRightAnswer answer =
        PdsCaseViewRight::AskCaseRight(&Engine(), CurrentUserGUID(), sCaseGuid, QStringLiteral("case.general.edit"));
    if (answer.Granted())
        return;
    // The reason given with the answer is preferred because it can say more than the general text,
    // which steps in when the reason is empty.
    throw internalError(answer.Reason().isEmpty() ? kNoCaseRight : answer.Reason());
}

void clsCaseUtils::prvRequireOfferedCase(const QString &sFuncName, const QString &sCaseGuid) const
{
    // Runs the picker's own rule for a single case, so an action accepts exactly what its list
    // would offer. The employee is part of the question, since the offer can differ from one to
    // the next.
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseguid"), sCaseGuid);
    params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
    QString rowXml;
    if (!Engine().SimpleGetDataItem(sFuncName, &params, rowXml, true))
        raiseEngineError(Engine());
    // Both conditions are needed: a blank case guid is refused even if the query should answer a
    // row for it.
    if (!sCaseGuid.trimmed().isEmpty() && !rowXml.trimmed().isEmpty())
        return;
    // Whoever may not look at the case learns nothing of it, not even that it exists.
    const bool viewer = !sCaseGuid.trimmed().isEmpty()
        && PdsCaseViewRight::HasViewRight(&Engine(), CurrentUserGUID(), sCaseGuid);
    throw internalError(viewer ? kNoCaseRight : kCaseNotFound);
}

// ---- close, filing and restore ----

// A close and a close request store alike: the action's entry, the case's closing columns, its status
// and the close message or the approver's task, in one transaction.
struct clsCaseUtils::CloseStore
{
    // Stored as action_type and also used by prvGetActionTypeName to find the action's name for
    // action_sub_name.
    qint32 nActionType;
    // Takes the place of an empty "result" column, so the log entry does not go out with an empty
    // result.
    QString sDefaultResult;
    // The dialog column that holds the remark. It differs between the two uses: "return" for a
    // close, "remark" for a request.
    const char *remarkColumn;
    QString sDefaultRemark;
    // The request logs the day of the close only.
    bool bDateOnly;
    // All listed columns are written, whether the dialog's row carries them or not. This differs
    // from pickColumns, which leaves out what is missing, so list just columns that the dialog
    // fills.
    std::vector<const char *> cCaseColumns;
    // The state the case is to move to: 40 for a direct close and 35 for a request. The database
    // refuses the move if the case's present state does not allow it.
    qint32 nStatus;
    // The request names the approver of the row; a close sends its message.
    bool bApprover;
};

// Collects the calls first and runs them at the end, so an error while reading the row or checking
// the right leaves the database untouched. It has no guard of its own: prvCloseCase and
// prvRequestCloseApproval call it inside theirs, and they turn an exception into a recorded error.
void clsCaseUtils::prvStoreClose(const QString &sDataXml, const CloseStore &cStore)
{
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    const auto col = [&row](const char *name) { return row.GetItemValueByName(QString::fromLatin1(name)); };
    const QString caseGuid = col("case_guid");
    // The guid checked here is the one from the row that the calls below write to. Taking it from
    // anywhere else would let the check and the writes concern different cases.
    prvRequireCaseEdit(caseGuid);
    const QString result = col("result");
    const QString remark = col(cStore.remarkColumn);

    PdaeTransactionBuilder trans;
    addActionLogCall(trans, {{QStringLiteral("_guid_"), col("_guid_")},
                             {kCaseGuid, caseGuid},
                             {QStringLiteral("create_emp_guid"), CurrentEmpGUID()},
                             {QStringLiteral("action_type"), pelk::conv::numberText(qint64(cStore.nActionType))},
                             {QStringLiteral("action_sub_name"), prvGetActionTypeName(cStore.nActionType)},
                             {QStringLiteral("action_result"), result.isEmpty() ? cStore.sDefaultResult : result},
                             {QStringLiteral("action_remark"), remark.isEmpty() ? cStore.sDefaultRemark : remark},
                             {QStringLiteral("action_sub_type"), QStringLiteral("0")},
                             {QStringLiteral("action_date"),
                              cStore.bDateOnly ? dateOnly(col("close_date")) : col("close_date")},
                             {QStringLiteral("action_result_code"), QStringLiteral("0")},
                             {QStringLiteral("action_emp_guid"), col("close_emp_guid")}});
    Cols caseData;
    for (const char *name : cStore.cCaseColumns)
        caseData.emplace_back(QString::fromLatin1(name), col(name));
    addCaseDataCall(trans, caseGuid, caseData);
    addStatusCall(trans, caseGuid, cStore.nStatus);
    // Without bApprover the approver is passed as empty even if the row names one, and that makes
    // prvSetCloseCaseTask choose the close message.
    prvSetCloseCaseTask(trans, caseGuid, cStore.bApprover ? col("need_approval_emp_guid") : QString(), 0);
    runTransaction(trans, Engine());
}

// The first parameter is ignored; the case comes from case_guid in the row.
bool clsCaseUtils::prvCloseCase(const QString &, const QString &sDataXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        // The values fill CloseStore by position, so a field added to or moved in the struct must
        // be followed here and in prvRequestCloseApproval. This use logs action type 3 with the
        // full close date, stores the date and the closing details on the case and ends in status
        // 40 without an approver.
        prvStoreClose(sDataXml, {3, QStringLiteral("同意审批"), "return", QStringLiteral("[未填写]"), false,
                                 {"close_date", "close_emp_guid", "case_developer_guid", "case_developer_name",
                                  "case_close_type", "case_trial_type", "avoid_lost", "return_owe", "case_experience",
                                  "case_summary"},
                                 40, false});
        return true;
    });
}

// Filing is checked against the picker of cases to file and not against the edit right that a
// close needs. The file number is stored twice, as the result of the log entry and as a column of
// the case, and both come from the same row within one transaction.
bool clsCaseUtils::prvFileCase(const QString &, const QString &sDataXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        const auto col = [&row](const char *name) { return row.GetItemValueByName(QString::fromLatin1(name)); };
        const QString caseGuid = col("case_guid");
        prvRequireOfferedCase(QStringLiteral("case.getcaseitem_tofile"), caseGuid);
        PdaeTransactionBuilder trans;
        addActionLogCall(trans, {{QStringLiteral("_guid_"), col("_guid_")},
                                 {kCaseGuid, caseGuid},
                                 {QStringLiteral("create_emp_guid"), CurrentEmpGUID()},
                                 {QStringLiteral("action_type"), QStringLiteral("4")},
                                 {QStringLiteral("action_sub_type"), QStringLiteral("0")},
                                 {QStringLiteral("action_date"), col("file_date")},
                                 {QStringLiteral("action_result_code"), QStringLiteral("0")},
                                 {QStringLiteral("action_result"), col("file_no")},
                                 {QStringLiteral("action_emp_guid"), col("file_emp_guid")}});
        addCaseDataCall(trans, caseGuid,
                        {{QStringLiteral("file_date"), col("file_date")}, {QStringLiteral("file_no"), col("file_no")}});
        addStatusCall(trans, caseGuid, 50);
        runTransaction(trans, Engine());
        return true;
    });
}

// There are three outcomes. False means that the check could not be made and the error is
// recorded. True with a code other than 0 means that the confirmation was refused, with the reason
// in sResultText. True with 0 means confirmed. Callers must look at both values.
bool clsCaseUtils::prvCheckRestoreUsers(const QString &, QString &sDataXml, qint32 &nResultCode, QString &sResultText)
{
    nResultCode = 0;
    sResultText.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        const QString uid1 = row.GetItemValueByName(QStringLiteral("uid1"));
        const QString uid2 = row.GetItemValueByName(QStringLiteral("uid2"));

        // The passwords are verified here, as the log-on verifies them; the database learns the login
        // ids only. An unknown id and a wrong password answer the same message.
        PdsUser *user = &loggedOnUser(m_cHostObj);
        // Checks the two users in order and stops at the first failure. If both passwords are
        // wrong, just uid1 is reported and the second is not tried.
        for (const auto &[uid, pwd] : {std::pair{uid1, QStringLiteral("pwd1")}, std::pair{uid2, QStringLiteral("pwd2")}}) {
            const qint32 code = user->CheckUserPassword(uid, row.GetItemValueByName(pwd));
            if (code == 0)
                continue;
            // Code 2 is the refusal of an id or password. Another code is a failure of the check
            // itself; it is thrown, so it does not count towards the limit of refusals.
            if (code != 2)
                throw internalError(user->GetLastError());
            nResultCode = code;
            sResultText = PdsCommonOperation::LogOnRefusedMessage();
            // The refusal is recorded against the account whose password failed.
            row.Add(kRefusedUid, uid);
            // Hands the row back with the refused login id in it, which is how prvRestoreCase
            // learns the account to record.
            sDataXml = rowXml(row);
            return true;
        }

        // The second stage is reached only when both passwords were right. The database now judges
        // the two ids and names the employees behind them.
        PcuGeneralItems params;
        params.Add(QStringLiteral("uid1"), uid1);
        params.Add(QStringLiteral("uid2"), uid2);
        QString answerXml;
        if (!Engine().SimpleGetDataItem(QStringLiteral("case.checkuser_caserestore"), &params, answerXml, true))
            raiseEngineError(Engine());
        PcuGeneralItems answer;
        answer.Parse(answerXml);
        // Only a present numeric 0 lets the restore go on: no row or no code refuses it.
        bool numeric = false;
        // Examples: "0" confirms, "3" refuses with code 3, and an empty or non-numeric text
        // becomes code 1. toInt gives 0 for unreadable text, so without the flag a missing answer
        // would pass as a confirmation.
        const qint32 code = answer.GetItemValueByName(QStringLiteral("result_code")).trimmed().toInt(&numeric);
        nResultCode = numeric ? code : 1;
        sResultText = answer.GetItemValueByName(QStringLiteral("result_string"));
        if (nResultCode != 0)
            return true;
        // Repeated until nothing more is removed, so a password column that occurs twice in the
        // row does not stay behind in the text handed on.
        while (row.RemoveItemByName(QStringLiteral("pwd1")) > 0) {
        }
        while (row.RemoveItemByName(QStringLiteral("pwd2")) > 0) {
        }
        // The employees come from the database's answer, not from the dialog. prvRestoreCase logs
        // them as the two persons who confirmed the restore.
        row.Add(QStringLiteral("emp_guid1"), answer.GetItemValueByName(QStringLiteral("emp_guid1")));
        row.Add(QStringLiteral("emp_guid2"), answer.GetItemValueByName(QStringLiteral("emp_guid2")));
        sDataXml = rowXml(row);
        return true;
    });
}

// Used for figures that a decision hangs on. A missing or non-numeric count throws and is not
// taken as 0, because a count of 0 refusals would let prvRestoreCase go on.
qint32 clsCaseUtils::prvCountOf(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sColumn) const
{
    QString rowXml;
    if (!Engine().SimpleGetDataItem(sFuncName, cParams, rowXml, true))
        raiseEngineError(Engine());
    PcuGeneralItems row;
    parseRow(row, rowXml);
    bool numeric = false;
    const qint32 count = row.GetItemValueByName(sColumn).trimmed().toInt(&numeric);
    if (!numeric)
        throw internalError(QStringLiteral("返回结果无效：") + sFuncName + QStringLiteral(" - 没有数量。"));
    return count;
}

// Works in three steps: conditions that need no password, the check of both users, and then either
// the record of a refusal or the restore itself. Each step traps its own errors, and a later step
// runs only if the one before it succeeded.
bool clsCaseUtils::prvRestoreCase(const QString &sGUID, const QString &sDataXml)
{
    // A working copy: prvCheckRestoreUsers adds the refused id or the employees to it and, on
    // success, takes the passwords out. The caller's text is not changed.
    QString checked = sDataXml;
    qint32 code = 0;
    QString text;
    PcuGeneralItems refusals;
    const bool ready = pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        prvRequireOfferedCase(QStringLiteral("case.getcaseitem_torestore"), row.GetItemValueByName(kCaseGuid));
        // Two users must confirm: a firm with fewer could never restore, and is told so before any
        // password is asked.
        const qint32 users = prvCountOf(QStringLiteral("case.countrestoreusers"), nullptr, QStringLiteral("user_count"));
        // With one valid user the second confirmation could never be given, so the restore ends
        // here with a message that names the number found.
        if (users < 2)
            throw internalError(QStringLiteral("恢复归档卷宗需要两个不同用户的用户名和密码确认，本所目前只有")
                                + pelk::conv::numberText(qint64(users))
                                + QStringLiteral("个有效用户，因此无法恢复。请系统管理员先添加用户。"));
        PdsUser *user = &loggedOnUser(m_cHostObj);
        // Identifies the log-on for counting refusals. The set lives outside the guard because the
        // last step uses it again, both to record a refusal and to count anew.
        refusals.Add(QStringLiteral("userguid"), CurrentUserGUID());
        refusals.Add(QStringLiteral("sessionguid"), user->SessionGUID());
        // Guessing the passwords is stopped as guessing at the log-on is: a few refusals, then none
        // is tried any more until the user logs on again.
        if (prvCountOf(QStringLiteral("case.countrestorerefused"), &refusals, QStringLiteral("refused_count"))
            >= kMaxRestoreRefusals)
            throw internalError(kRestoreLimitText);
        return true;
    });
    // When the conditions failed, the short-circuit keeps the passwords from being tried at all.
    // In both cases the error is already in m_cErrO.
    if (!ready || !prvCheckRestoreUsers(sGUID, checked, code, text))
        return false;
    return pelk::guard(m_cErrO, false, [&] {
        if (code != 0) {
            PcuGeneralItems typed;
            parseRow(typed, checked);
            // A wrong password leaves the refused id in the row. When the database refused the
            // pair, no single account is marked, and the refusal is recorded under uid1.
            const PcuGeneralItemPtr attacked = typed.GetItemByName(kRefusedUid);
            refusals.Add(QStringLiteral("uid"), attacked ? attacked->Value() : typed.GetItemValueByName(QStringLiteral("uid1")));
            // Recorded by a call of its own before the error is thrown, so the record stays
            // although nothing is restored. If it cannot be written, that failure is reported
            // instead of the refusal.
            if (!Engine().SimpleExecuteSQL(QStringLiteral("case.restorerefused"), &refusals, nullptr, false))
                raiseEngineError(Engine());
            // The count goes by user and session, as before the check. With the id left in, the
            // question would differ from the first one, which covers refusals for all typed
            // accounts together.
            refusals.RemoveItemByName(QStringLiteral("uid"));
            // Counted again with the new refusal included. If four were recorded before, this one
            // makes five and the message adds that the limit is reached; after the third or fourth
            // the user sees the plain refusal.
            if (prvCountOf(QStringLiteral("case.countrestorerefused"), &refusals, QStringLiteral("refused_count"))
                >= kMaxRestoreRefusals)
                throw internalError(text + QStringLiteral("\r\n") + kRestoreLimitText);
            throw internalError(text);
        }
        // Reached with code 0 only, so the row now holds emp_guid1 and emp_guid2 and no passwords.
        PcuGeneralItems row;
        parseRow(row, checked);
        const auto col = [&row](const char *name) { return row.GetItemValueByName(QString::fromLatin1(name)); };
        const QString caseGuid = col("case_guid");
        PdaeTransactionBuilder trans;
        addActionLogCall(trans, {{QStringLiteral("_guid_"), col("_guid_")},
                                 {kCaseGuid, caseGuid},
                                 {QStringLiteral("create_emp_guid"), CurrentEmpGUID()},
                                 {QStringLiteral("action_type"), QStringLiteral("5")},
                                 {QStringLiteral("action_sub_type"), QStringLiteral("0")},
                                 {QStringLiteral("action_result_code"), QStringLiteral("0")},
                                 {QStringLiteral("action_result"), col("uid1") + QStringLiteral("，") + col("uid2")},
                                 {QStringLiteral("action_emp_guid"), col("emp_guid1")},
                                 {QStringLiteral("action_emp_guid2"), col("emp_guid2")},
                                 {QStringLiteral("action_remark"), col("remark")}});
        // The restore changes the state and adds its entry. It writes no case columns, so this
        // transaction does not touch the file number and date set by prvFileCase.
        addStatusCall(trans, caseGuid, 60);
        runTransaction(trans, Engine());
        return true;
    });
}

// ---- close approval ----

void clsCaseUtils::prvSetCloseCaseTask(PdaeTransactionBuilder &cTrans, const QString &sCaseGuid,
                                       const QString &sApproverGuid, qint16 nApprStatus)
{
    // The approver alone decides between message and task. nApprStatus has a meaning for the task
    // only and is ignored for the message. The call just adds to the transaction, and nothing is
    // sent or assigned until the caller runs it.
    if (sApproverGuid.isEmpty()) {
        cTrans.Begin(QStringLiteral("closemsg"), QStringLiteral("case.addCloseCaseActionLog"));
        cTrans.AddParam(kCaseGuidParam, sCaseGuid);
    } else {
        cTrans.Begin(QStringLiteral("task"), QStringLiteral("case.setclosecasestask"));
        cTrans.AddParam(kCaseGuidParam, sCaseGuid);
        cTrans.AddParam(QStringLiteral("empguid"), sApproverGuid);
        cTrans.AddParam(QStringLiteral("apprstatus"), pelk::conv::numberText(qint64(nApprStatus)));
    }
    cTrans.End();
}

// Answers the error twice, as the return value and as a text for the dialog, so a caller that
// tests just sErrMsg also sees the failure.
bool clsCaseUtils::prvRequestCloseApproval(const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    const bool stored = pelk::guard(m_cErrO, false, [&] {
        // Filled by position like the close. close_date is left out of the case columns: the
        // requested day appears in the log entry only, without its time, and prvSaveCloseApproval
        // sets the case's date later. The approver is stored on the case and also receives the
        // task.
        prvStoreClose(sDataXml, {6, QStringLiteral("等待审批"), "remark", QStringLiteral("[申请审批]"), true,
                                 {"case_developer_guid", "case_developer_name", "case_close_type", "case_trial_type",
                                  "avoid_lost", "return_owe", "case_summary", "case_experience", "close_emp_guid",
                                  "need_approval_flag", "need_approval_emp_guid"},
                                 35, true});
        return true;
    });
    if (!stored) {
        // Read straight after the guard, before another operation can replace the recorded error.
        // The fallback matters because an empty sErrMsg would look like success.
        sErrMsg = m_cErrO.Description();
        if (sErrMsg.isEmpty())
            sErrMsg = QStringLiteral("Failed to add data.");
    }
    return stored;
}

// Stores the decision on a close request: the log entry of type 7, the date on the case and the
// new state, all in one transaction.
bool clsCaseUtils::prvSaveCloseApproval(const QString &, const QString &sDataXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        const auto col = [&row](const char *name) { return row.GetItemValueByName(QString::fromLatin1(name)); };
        // Accepts a number or the words true and false in any letter case. "1", "-1" and "True"
        // approve, "0" and "false" decline, and an empty or other text throws, so an unclear
        // answer never becomes a decision.
        const QString decision = col("appr_result_code").trimmed();
        bool approved = false;
        bool numeric = false;
        const double number = decision.toDouble(&numeric);
        if (numeric)
            approved = number != 0;
        else if (decision.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            approved = true;
        else if (decision.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0)
            throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
        const QString caseGuid = col("case_guid");
        PdaeTransactionBuilder trans;
        addActionLogCall(trans, {{QStringLiteral("_guid_"), col("_guid_")},
                                 {kCaseGuid, caseGuid},
                                 {QStringLiteral("create_emp_guid"), CurrentEmpGUID()},
                                 {QStringLiteral("action_type"), QStringLiteral("7")},
                                 {QStringLiteral("action_sub_type"), QStringLiteral("0")},
                                 {QStringLiteral("action_sub_name"), prvGetActionTypeName(7)},
                                 {QStringLiteral("action_date"), col("appr_date")},
                                 {QStringLiteral("action_result_code"), approved ? QStringLiteral("1") : QStringLiteral("0")},
                                 {QStringLiteral("action_result"), col("appr_result")},
                                 {QStringLiteral("action_remark"), col("appr_remark")},
                                 {QStringLiteral("action_emp_guid"), col("appr_emp_guid")},
                                 {QStringLiteral("action_emp_guid2"), col("up_appr_emp_guid")},
                                 {QStringLiteral("issue_emp_guid"), col("issue_emp_guid")}});
        addCaseDataCall(trans, caseGuid, {{QStringLiteral("close_date"), col("appr_date")}});
        // An approval ends in 40, the same state a direct close sets, while a declined request
        // moves the case to 30.
        addStatusCall(trans, caseGuid, approved ? 40 : 30);
        runTransaction(trans, Engine());
        return true;
    });
}

// Answers an empty name when the lookup manager is gone or does not know the type. The action is
// then still stored, with its number but without the name.
QString clsCaseUtils::prvGetActionTypeName(qint32 nType)
{
    if (!m_cLookupDataMgr)
        return {};
    const PcuGeneralItemsPtr row = m_cLookupDataMgr->QueryLookupDataRowData(
        QStringLiteral("S_S_CASE_ACTION_TYPE"), QStringLiteral("_type_"), pelk::conv::numberText(qint64(nType)));
    return row ? row->GetItemValueByName(QStringLiteral("_name_")) : QString();
}

// ---- queries ----

bool clsCaseUtils::prvGetCaseListByEmp(const QString &sFuncName, const QString &sEmpGUID, QString &sListXml)
{
    // Cleared before the query, so a failed call does not leave an older list for the dialog to
    // show. The name of the function chooses the list; the employee is its one parameter.
    sListXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        if (!Engine().SimpleGetDataItem(sFuncName, &params, sListXml, false))
            raiseEngineError(Engine());
        return true;
    });
}

// Both ids are input and output. On success they are replaced by the stored guid and case number,
// whatever spelling came in; on failure they stay as given and the data is empty.
bool clsCaseUtils::prvGetCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sCaseDataXml)
{
    sCaseDataXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems params;
        QString function;
        // The guid wins when both are given. A dialog that looks a case up by its typed number
        // must therefore pass an empty guid.
        if (!sCaseGuid.isEmpty()) {
            function = QStringLiteral("case.getcaseinfobyguid");
            params.Add(kGuid, sCaseGuid);
        } else {
            function = QStringLiteral("case.getcaseinfobyid");
            params.Add(QStringLiteral("caseid"), sCaseID);
        }
        QString rowXml;
        if (!Engine().SimpleGetDataItem(function, &params, rowXml, true))
            raiseEngineError(Engine());
        if (rowXml.isEmpty())
            throw internalError(kCaseNotFound);
        PcuGeneralItems row;
        parseRow(row, rowXml);
        const QString caseGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
        // A case the user may not look at reads as one that does not exist: neither its data nor its
        // state may show.
        if (!PdsCaseViewRight::HasViewRight(&Engine(), CurrentUserGUID(), caseGuid))
            throw internalError(kCaseNotFound);
        // The outputs are set only after the right to view is confirmed. Filling them earlier
        // would hand out the case data together with the refusal.
        sCaseDataXml = rowXml;
        sCaseGuid = caseGuid;
        sCaseID = row.GetItemValueByName(QStringLiteral("case_id"));
        return true;
    });
}

// Asks the same function that reads a single entry, "case.prog", with kAllEntries as the entry and
// without the limit to the first row.
bool clsCaseUtils::prvGetCaseProgList(const QString &sCaseGuid, QString &sListXml)
{
    return prvQueryCaseItem(QStringLiteral("case.prog"), sCaseGuid, sListXml, kAllEntries);
}

bool clsCaseUtils::prvQueryCaseItem(const QString &sFuncName, const QString &sCaseGuid, QString &sResultXml,
                                    const QString &sItemGuid, bool bFirstRowOnly)
{
    // The last argument decides the form of the answer: a list for the dialogs, or a single row
    // element that can be parsed as a row. An empty answer is a success here, and a caller that
    // needs an entry has to test for it.
    sResultXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems params;
        params.Add(kCaseGuidParam, sCaseGuid);
        params.Add(kGuid, sItemGuid);
        if (!Engine().SimpleGetDataItem(sFuncName, &params, sResultXml, bFirstRowOnly))
            raiseEngineError(Engine());
        return true;
    });
}

// Apart from the list it leaves the stamp that prvUpdateCommissionRateItems demands. Reading the
// case again replaces the stamp, so the next save is compared with the newest list read.
bool clsCaseUtils::prvGetCommissionRateItems(const QString &sCaseGuid, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        // The stamp before the set: a change between the two reads refuses the store, never passes it.
        m_readStamps.insert(kCommissionSet + u'|' + sCaseGuid.toUpper(), prvReadSetStamp(kCommissionSet, sCaseGuid));
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGuid);
        if (!Engine().SimpleGetDataItem(QStringLiteral("case.getcommissionrateitems"), &params, sDataXml, false))
            raiseEngineError(Engine());
        return true;
    });
}

bool clsCaseUtils::prvGetChargeTypeData(const QString &sCaseGuid, QString &sDataXml, QString &sExtraDataXml)
{
    sDataXml.clear();
    sExtraDataXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        // Read before the data and held in a local. If somebody saves between the reads, the older
        // stamp makes the later save fail, whereas a stamp read last would hide that change.
        const QString stamp = prvReadSetStamp(kChargeSet, sCaseGuid);
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGuid);
        if (!Engine().SimpleGetDataItem(QStringLiteral("case.getcaseinfobyguid"), &params, sDataXml, true))
            raiseEngineError(Engine());
        QString ratesXml;
        if (!Engine().SimpleGetDataItem(QStringLiteral("case.getcasehourrateitems"), &params, ratesXml, false))
            raiseEngineError(Engine());
        sExtraDataXml = prvCompleteHourRates(sCaseGuid, ratesXml);
        PcuGeneralItems caseRow;
        parseRow(caseRow, sDataXml);
        // The three notes for the save are made at the end, after every query has worked. A failed
        // read therefore leaves an earlier set of notes complete and does not mix old with new.
        m_readCharges.insert(sCaseGuid.toUpper(), pickColumns(caseRow, kChargeColumns));
        m_readStamps.insert(kChargeSet + u'|' + sCaseGuid.toUpper(), stamp);
        // The rates as stored are kept, not the completed list. A proposed lawyer is thus missing
        // from what was read and counts as added on saving: for a case without rates and with two
        // proposed employees, both become additions.
        m_readHourRates.insert(sCaseGuid.toUpper(), ratesXml);
        return true;
    });
}

// Works in two passes: the stored rows get the names the dialog shows, then contacts who are
// employees without a rate are appended. Nothing is written to the database; a proposal is stored
// only if the user saves it.
QString clsCaseUtils::prvCompleteHourRates(const QString &sCaseGuid, const QString &sRatesXml)
{
    const QString block = QStringLiteral("D");
    PcuDataset rates;
    if (!rates.AddData(block, sRatesXml))
        rates.RaiseLastError();
    // A missing lookup manager or an unknown type gives an empty name, so the list still opens and
    // only that text is blank.
    const auto typeDesc = [this](const QString &sType) {
        const PcuGeneralItemsPtr row =
            m_cLookupDataMgr ? m_cLookupDataMgr->QueryLookupDataRowData(QStringLiteral("s_s_case_contact_type"),
                                                                        QStringLiteral("_type_"), sType)
                             : nullptr;
        return row ? row->GetItemValueByName(QStringLiteral("_name_")) : QString();
    };
    // Rows stored by the wizard name the lawyer by display_name; the dialog lists emp_name.
    QStringList rated;
    const qint32 stored = rates.GetDataRowCount(block);
    for (qint32 i = 1; i <= stored; ++i) {
        const PcuGeneralItemsPtr row = rates.GetDataRowColItems(block, i);
        if (!row)
            rates.RaiseLastError();
        // Collects who already has a rate, in upper case so that the comparison with the contacts
        // does not depend on spelling.
        rated.append(row->GetItemValueByName(QStringLiteral("emp_guid")).toUpper());
        if (row->GetItemValueByName(QStringLiteral("emp_name")).isEmpty())
            row->SetItemValueByNameAdd(QStringLiteral("emp_name"), row->GetItemValueByName(QStringLiteral("display_name")));
        row->SetItemValueByNameAdd(QStringLiteral("case_contact_type_desc"),
                                   typeDesc(row->GetItemValueByName(QStringLiteral("case_contact_type"))));
        // Puts the edited row back at its place in the list. Row numbers start at 1.
        if (!rates.UpdateDataRow(block, i, rowXml(*row)))
            rates.RaiseLastError();
    }

    // A case stored under another method has no rates: every employee among its contacts is offered
    // with the rate in force, as the new-case wizard proposes it.
    PcuGeneralItems params;
    params.Add(kGuid, sCaseGuid);
    QString contactsXml;
    if (!Engine().SimpleGetDataItem(QStringLiteral("case.getcasecontactitems"), &params, contactsXml, false))
        raiseEngineError(Engine());
    PcuDataset contacts;
    if (!contacts.AddData(block, contactsXml))
        contacts.RaiseLastError();
    const qint32 count = contacts.GetDataRowCount(block);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr contact = contacts.GetDataRowColItems(block, i);
        if (!contact)
            contacts.RaiseLastError();
        const QString emp = contact->GetItemValueByName(QStringLiteral("emp_guid"));
        // Skips contacts who are not employees and employees who have a rate already, so a
        // proposal never doubles a stored row.
        if (emp.isEmpty() || rated.contains(emp.toUpper()))
            continue;
        // Noted at once, so an employee who is on the case in two roles gets one proposal, for the
        // first contact found.
        rated.append(emp.toUpper());
        PcuGeneralItems rateParams;
        rateParams.Add(kGuid, emp);
        QString rateXml;
        if (!Engine().SimpleGetDataItem(QStringLiteral("case.getemphourrate"), &rateParams, rateXml, true))
            raiseEngineError(Engine());
        PcuGeneralItems rate;
        // An employee without a readable rate is still listed, at 0, and the user can enter the
        // rate in the dialog.
        const double hourRate =
            rate.Parse(rateXml) ? ThisUtils::StrToDouble(rate.GetItemValueByName(QStringLiteral("hour_rate")), 0) : 0;
        const QString type = contact->GetItemValueByName(QStringLiteral("case_contact_type"));
        const QString name = contact->GetItemValueByName(QStringLiteral("display_name"));
        // Name and role are filled under both of their column names, since the dialog lists
        // emp_name and contact_type while the stored rows use display_name and case_contact_type.
        const Cols row = {{QStringLiteral("emp_guid"), emp},
                          {QStringLiteral("contact_guid"), contact->GetItemValueByName(QStringLiteral("contact_guid"))},
                          {QStringLiteral("display_name"), name},
                          {QStringLiteral("emp_name"), name},
                          {QStringLiteral("case_contact_type"), type},
                          {QStringLiteral("contact_type"), type},
                          {QStringLiteral("hour_rate"), pelk::conv::numberText(hourRate)},
                          {QStringLiteral("remark"), QString()},
                          {kCaseGuid, sCaseGuid},
                          {QStringLiteral("case_contact_type_desc"), typeDesc(type)}};
        if (!rates.AddDataRow(block, rowXml(row)))
            rates.RaiseLastError();
    }
    QString xml;
    if (!rates.GetData(block, xml))
        rates.RaiseLastError();
    return xml;
}

// ---- stores ----

bool clsCaseUtils::prvAddCaseProgItem(const QString &sDataXml)
{
    // Fills in the logged-on employee as the creator when the dialog named none; a creator already
    // in the row is kept. One insert is the whole operation, so no transaction is built.
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        if (row.GetItemValueByName(QStringLiteral("create_emp_guid")).isEmpty())
            row.SetItemValueByNameAdd(QStringLiteral("create_emp_guid"), CurrentEmpGUID());
        auto *engine = &Engine();
        if (!engine->SimpleAddDataItem(QStringLiteral("case.addprogitem"), nullptr, rowXml(row)))
            raiseEngineError(*engine);
        return true;
    });
}

// Leaves the comparison to PdaeVersionedSave and supplies the parts it needs: the row as opened, a
// function that reads the entry as it stands with its version, one that adds the write for the
// changed columns, and a rule for when two values are equal.
bool clsCaseUtils::prvUpdateCaseProgItem(const QString &sDataXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        const QString guid = row.GetItemValueByName(QStringLiteral("_guid_"));
        const QString caseGuid = row.GetItemValueByName(kCaseGuid);
        // The row remembered from opening the dialog serves as the base only if it is the entry
        // being saved. Otherwise an empty base is passed, because comparing with a different entry
        // would report false changes.
        const bool readHere = !m_readProgGuid.trimmed().isEmpty() &&
                              m_readProgGuid.trimmed().compare(guid.trimmed(), Qt::CaseInsensitive) == 0;
        // Key, case and creator are never rewritten; the change stamp is this save's own.
        static const QStringList kNotCompared = {
            QStringLiteral("_guid_"),      kCaseGuid, QStringLiteral("create_emp_guid"), QStringLiteral("create_emp_name"),
            QStringLiteral("create_time"), QStringLiteral("update_emp_guid"), QStringLiteral("update_time")};
        // An empty answer means that the entry no longer exists in this case; the reader below
        // turns that into a message.
        const auto readVersion = [&] {
            PcuGeneralItems params;
            params.Add(kGuid, guid);
            params.Add(kCaseGuidParam, caseGuid);
            QString answer;
            if (!Engine().SimpleGetDataItem(QStringLiteral("case.getprogrowversion"), &params, answer, true))
                raiseEngineError(Engine());
            return answer;
        };
        PdaeVersionedSave::Run(
            Engine(), sDataXml, readHere ? m_readProgRow : QString(), kNotCompared,
            [&](qint32 &version) {
                // The version is read before the entry. A change between the two reads leaves a
                // version that is too old, and the write is then refused instead of overwriting
                // the other user's change.
                const QString answer = readVersion();
                QString entry;
                // prvQueryCaseItem traps its own errors and answers false, so the recorded error
                // is raised again to leave the reader as an exception.
                if (!answer.isEmpty() && !prvQueryCaseItem(QStringLiteral("case.prog"), caseGuid, entry, guid, true))
                    m_cErrO.Raise();
                // Also tested after the second read, since the entry can be deleted between the
                // two.
                if (answer.isEmpty() || entry.isEmpty())
                    throw internalError(QStringLiteral("该卷宗进展已被其他用户删除。"));
                PcuGeneralItems versionRow;
                parseRow(versionRow, answer);
                version = pelk::conv::strToLong(versionRow.GetItemValueByName(QStringLiteral("row_version")), 0);
                return entry;
            },
            [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
                // The changed columns are copied because they arrive as const and the editor and
                // time still have to be added.
                PcuGeneralItems written;
                written.CopyFrom(&changed);
                written.SetItemValueByNameAdd(QStringLiteral("update_emp_guid"), CurrentEmpGUID());
                written.SetItemValueByNameAdd(QStringLiteral("update_time"),
                                              pelk::conv::dateTimeText(QDateTime::currentDateTime()));
                trans.Begin(QStringLiteral("prog"), QStringLiteral("case.updateprogitemversion"));
                trans.AddParam(kGuid, guid);
                trans.AddParam(kCaseGuidParam, caseGuid);
                // The version goes along as the condition of the write, so it applies to the state
                // that was compared and no later one.
                trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
                trans.AddRow(rowXml(written));
                trans.End();
            },
            QStringLiteral("prog"), QStringLiteral("该卷宗进展已被其他用户修改，请重新读取后再保存。"),
            [](const QString &column, const QString &a, const QString &b) {
                // The dialog writes the time in its own form; the database may spell it otherwise.
                if (column == u"prog_time") {
                    // Two texts that both read as date-times are equal when they mean the same
                    // moment. If either cannot be read, the plain text comparison below decides.
                    const auto left = pelk::conv::toDateTime(a);
                    const auto right = pelk::conv::toDateTime(b);
                    if (left && right)
                        return *left == *right;
                }
                return a == b;
            });
        return true;
    });
}

bool clsCaseUtils::prvStoreCaseSfbColumns(const QString &sCaseGuid, const QString &sDataXml, const QStringList &cColumns)
{
    return pelk::guard(m_cErrO, false, [&] {
        prvRequireCaseEdit(sCaseGuid);
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        // Each dialog writes its own columns only: a legal-aid save keeps the statistics category and
        // the reverse, whatever else the row carries.
        const Cols columns = pickColumns(row, cColumns);
        // A row with none of the dialog's columns is refused, since an update without columns
        // would report success and store nothing.
        if (columns.empty())
            throw internalError(QStringLiteral("Invalid data row content."));
        PdaeTransactionBuilder trans;
        // A case stored without a statistics row gets one first, so the update never stores nothing.
        trans.Begin(QStringLiteral("sfb"), QStringLiteral("case.ensurecasesfbitem"));
        trans.AddParam(kGuid, sCaseGuid);
        trans.End();
        // Relies on the call before it in the same transaction: the statistics row exists by now,
        // whether it was just created or was there already.
        trans.Begin(QStringLiteral("data"), QStringLiteral("case.updatecasesfbitem"));
        trans.AddParam(kGuid, sCaseGuid);
        trans.AddRow(rowXml(columns));
        trans.End();
        runTransaction(trans, Engine());
        return true;
    });
}

// The list of columns is what separates this dialog from the legal-aid one. Both write to the same
// statistics row, so a column named in both lists could be overwritten from either side.
bool clsCaseUtils::prvUpdateCaseSFBItem(const QString &sCaseGuid, const QString &sDataXml)
{
    return prvStoreCaseSfbColumns(sCaseGuid, sDataXml, {QStringLiteral("sfb_category_guid")});
}

// A column that the legal-aid dialog is to store has to be added to this list; otherwise it is
// dropped without an error.
bool clsCaseUtils::prvUpdateCaseLAItem(const QString &sCaseGuid, const QString &sDataXml)
{
    return prvStoreCaseSfbColumns(sCaseGuid, sDataXml,
                                  {QStringLiteral("la_aid_type"), QStringLiteral("la_category_guid"),
                                   QStringLiteral("la_death_flag"), QStringLiteral("la_handler_type"),
                                   QStringLiteral("la_from_type")});
}

// Replaces the whole list: claim, clear, one addition for each share, final stamp. All of it is
// one transaction, so a failure at any share brings the old list back.
bool clsCaseUtils::prvUpdateCommissionRateItems(const QString &sCaseGuid, const QString &sDataXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        prvRequireCaseEdit(sCaseGuid);
        // Throws when this helper has not read the shares of the case. A save without a read would
        // have nothing to compare and could delete shares the user never saw.
        const QString readStamp = prvStampRead(kCommissionSet, sCaseGuid);
        const QString newStamp = pelk::newGuidText(true);
        PdaeTransactionBuilder trans;
        // Shares that must sum to 100% cannot be merged with another user's: the set is written
        // anew, but only while it still is the set this dialog read.
        addClaimCall(trans, kCommissionSet, sCaseGuid, readStamp, newStamp);
        // Stands after the claim, so nothing is deleted unless the list is still the one read.
        trans.Begin(QStringLiteral("clear"), QStringLiteral("case.deletecommissionrateitems"));
        trans.AddParam(kGuid, sCaseGuid);
        trans.End();
        PcuDataset rates;
        if (!rates.AddData(QStringLiteral("D"), sDataXml))
            rates.RaiseLastError();
        const qint32 count = rates.GetDataRowCount(QStringLiteral("D"));
        if (count < 0)
            rates.RaiseLastError();
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = rates.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row)
                rates.RaiseLastError();
            // Shares of 0, and blank ones, which also count as 0, are not stored. From 60, 40 and
            // 0 two rows are written; the third person is left without a row, because the old rows
            // were cleared.
            if (ThisUtils::StrToDouble(row->GetItemValueByName(QStringLiteral("commission_rate")), 0) == 0)
                continue;
            row->SetItemValueByNameAdd(kCaseGuid, sCaseGuid);
            // The role's name is shown by the list, never stored.
            row->RemoveItemByName(QStringLiteral("contact_type_desc"));
            // The name uses the row's position in the list, so it stays unique even when rows
            // before it were skipped.
            trans.Begin(QStringLiteral("rate") + QString::number(i), QStringLiteral("case.addcommissionrateitem"));
            trans.AddParam(kGuid, sCaseGuid);
            trans.AddRow(rowXml(*row));
            trans.End();
        }
        addStampCall(trans, kCommissionSet, sCaseGuid, newStamp);
        runTransaction(trans, Engine());
        // Noted only after the transaction has succeeded. After a failure the old stamp stays, and
        // another attempt is still compared with the list the user really read.
        m_readStamps.insert(kCommissionSet + u'|' + sCaseGuid.toUpper(), newStamp);
        return true;
    });
}

// Saves two parts under different rules: the charge columns as one set protected by a stamp, the
// hour rates lawyer by lawyer. Both go into one transaction, so a refused rate also keeps the
// charge method from being stored.
bool clsCaseUtils::prvUpdateChargeTypeData(const QString &sCaseGuid, const QString &sDataXml,
                                           const QString &sExtraDataXml)
{
    return pelk::guard(m_cErrO, false, [&] {
        prvRequireCaseEdit(sCaseGuid);
        PcuGeneralItems caseRow;
        parseRow(caseRow, sDataXml);
        // The dialog's case row is the case as read: only the charge type and its terms are stored
        // from it, never the state, number or dates it also carries.
        const Cols charge = pickColumns(caseRow, kChargeColumns);
        // Without a single charge column the row cannot come from the charge dialog, and the save
        // stops before anything is compared.
        if (charge.empty())
            throw internalError(QStringLiteral("Invalid data row content."));
        const QString key = sCaseGuid.toUpper();
        // Demanded even when only rates have changed: it proves that this helper has read the
        // case, and without that m_readHourRates would be empty and every rate would count as new.
        const QString readStamp = prvStampRead(kChargeSet, sCaseGuid);
        const QString newStamp = pelk::newGuidText(true);
        PdaeTransactionBuilder trans;
        // The method, its amounts and terms are one choice, checked together against the charge
        // limit: stored, when the user changed them, only while they are as read. Rates alone
        // leave the method and its stamp alone, so two users may set different lawyers' rates.
        const bool chargeChanged = m_readCharges.value(key) != charge;
        // The comparison is by text and covers the whole list of columns. If charge_percentage
        // goes from 10 to 15, all charge columns the row carries are written again, not just that
        // one, under a claim that fails if another user has changed any of them.
        if (chargeChanged) {
            addClaimCall(trans, kChargeSet, sCaseGuid, readStamp, newStamp);
            trans.Begin(QStringLiteral("charge"), QStringLiteral("case.updatecaseitem"));
            trans.AddParam(kGuid, sCaseGuid);
            trans.AddParam(QStringLiteral("empguid"), CurrentEmpGUID());
            trans.AddRow(rowXml(charge));
            trans.End();
            addStampCall(trans, kChargeSet, sCaseGuid, newStamp);
        }
        addHourRateChanges(trans, sCaseGuid, m_readHourRates.value(key), sExtraDataXml);
        // When neither part has changed, no call was added and nothing is run. The save still
        // counts as a success.
        if (trans.Count() > 0)
            runTransaction(trans, Engine());
        // What is stored now is what a second save of the same dialog compares with.
        if (chargeChanged)
            m_readStamps.insert(kChargeSet + u'|' + key, newStamp);
        m_readCharges.insert(key, charge);
        // The saved list becomes the new base. Proposed lawyers are stored by now, so a second
        // save no longer adds them.
        m_readHourRates.insert(key, sExtraDataXml);
        return true;
    });
}

// Asks the database afresh each time. The methods that load a set keep the result, and the saves
// use that kept stamp through prvStampRead. Asking here during a save would always give the
// current stamp and defeat the comparison.
QString clsCaseUtils::prvReadSetStamp(const QString &sSetName, const QString &sCaseGuid) const
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("setname"), sSetName);
    params.Add(QStringLiteral("ownerguid"), sCaseGuid);
    QString rowXml;
    if (!Engine().SimpleGetDataItem(QStringLiteral("case.getsetstamp"), &params, rowXml, true))
        raiseEngineError(Engine());
    PcuGeneralItems row;
    parseRow(row, rowXml);
    return row.GetItemValueByName(QStringLiteral("stamp"));
}

// Looks up the stamp noted at the time of reading. The case guid is upper-cased exactly as on
// insertion; a key built in another way would not be found.
QString clsCaseUtils::prvStampRead(const QString &sSetName, const QString &sCaseGuid) const
{
    const auto found = m_readStamps.constFind(sSetName + u'|' + sCaseGuid.toUpper());
    // No entry differs from an empty stamp: an empty one was read and is passed on, a missing one
    // means the settings were never read and stops the save.
    if (found == m_readStamps.constEnd())
        throw internalError(QStringLiteral("案件设置未先读取就被保存。"));
    return *found;
}

// ---- notices ----

void clsCaseUtils::prvNotifyCaseChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    // Fills in the id for case data, so callers name just the kind of change and the case.
    prvNotifyDataChange(eType, PELK_DATACHANGE_ID_CASE, sDataID, sParam);
}

void clsCaseUtils::prvNotifyDataChange(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sParam)
{
    // The listener is held by a QPointer, so it may have been destroyed or never set. The notice
    // is then dropped, which leaves what was stored as it is.
    if (!m_cDCListener)
        return;
    // The listener takes the parameter by pointer. It gets a copy, so whatever it does with the
    // text does not reach the caller's string, and the pointer is valid for the length of the call
    // only.
    QString param = sParam;
    m_cDCListener->DataChangeNotify(eType, nDCID, sDataID, &param);
}
