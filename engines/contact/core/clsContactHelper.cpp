// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsContactHelper.h"

#include "ContactThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "ContactRecord.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PcuProgressUpdater.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "PdsRightAnswer.h"

#include "IContactWindows.h"
#include "PcuEnums.h"
#include "XmlDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <initializer_list>

namespace EngineUtils = pce::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kData = QStringLiteral("data");
const QString kCrLf = QStringLiteral("\r\n");
// These four are the ids of calls inside a transaction, not names of stored definitions. Failures
// and answers are found again by them, so the text given to Begin and the text compared later must
// come from the same constant.
const QString kContactCall = QStringLiteral("contact");
const QString kNumberCall = QStringLiteral("contactid");
const QString kLinkmanCall = QStringLiteral("linkman");
// Begins with the text of kLinkmanCall on purpose of the test in raiseCardStep: a failed removal
// of the links and a failed "linkman3" both get the message of the link step.
const QString kUnlinkCall = QStringLiteral("linkmanlist");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A failed step of a write: number -1, so that the message is the step's text and the cause alone.
[[noreturn]] void raiseStep(const QString &sStep, const QString &sCause)
{
    throw internalError(sStep + kCrLf + sCause);
}

// A row the caller cannot do without: its parse error is the error.
void parseRow(const QString &sRowXml, PcuGeneralItems &row)
{
    QString why;
    if (!row.Parse(sRowXml, false, {}, &why))
        throw internalError(why);
}

// A row as DataRowXml; its write error is the error.
QString savedRow(const PcuGeneralItems &cItems)
{
    QString xml;
    QString why;
    if (!cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// The calls of one transaction, built one by one through one call object and run by the engine.
class StoreTransaction : public PdaeTransactionBuilder
{
public:
    // True with the calls' answers in cResult. On failure sFailedCall names the call that failed, or
    // is empty when the transaction failed as a whole (at its commit, for example).
    bool Run(IPdaeDataAccess &engine, PdaeFunctionResult &cResult, QString &sFailedCall)
    {
        // Emptied first, so a repeated run does not report the failed call of the run before.
        sFailedCall.clear();
        QString resultXml;
        const bool ran = TryRun(engine, resultXml);
        // Parsed after a failure as well, because the error of the single call is found in these
        // answers.
        cResult.Parse(resultXml);
        if (ran)
            return true;
        // Call numbers start at 1. The first call with an error output is taken as the one that
        // failed; if no call carries one, the name stays empty and the callers treat the failure
        // as that of the whole transaction.
        for (qint32 i = 1; i <= Count(); ++i) {
            if (cResult.GetResultType(Transaction().FunctionGUID(i)) == DBAE_OUTPUT_ERROR) {
                sFailedCall = Transaction().FunctionGUID(i);
                break;
            }
        }
        return false;
    }
};

// Runs in one transaction the calls fAppend adds for each row of the list (dataset "D"); a list that
// adds none runs nothing.
template <class AppendCalls>
void runListCalls(IPdaeDataAccess &engine, const QString &sListXml, AppendCalls fAppend,
                  PdaeFunctionResult *cAnswers = nullptr)
{
    // Each row is handed to fAppend with its number, counted from 1, which the callers build into
    // the call ids to keep them apart within the transaction. A row that cannot be read throws
    // before anything is run.
    PcuDataset list;
    if (!list.AddData(QStringLiteral("D"), sListXml))
        list.RaiseLastError();
    StoreTransaction trans;
    const qint32 rows = list.GetDataRowCount(QStringLiteral("D"));
    for (qint32 n = 1; n <= rows; ++n) {
        const PcuGeneralItemsPtr row = list.GetDataRowColItems(QStringLiteral("D"), n);
        if (!row)
            list.RaiseLastError();
        fAppend(trans, n, *row);
    }
    if (trans.Count() == 0)
        return;
    PdaeFunctionResult result;
    QString failed;
    // The answers go to cAnswers when the caller wants to look at them, otherwise to a local
    // result that is dropped. A failure throws the engine's text without naming the row.
    if (!trans.Run(engine, cAnswers ? *cAnswers : result, failed))
        throw internalError(engine.GetLastError());
}

// The first answer row of a call as DataRowXml; empty when it answered none.
QString resultRow(PdaeFunctionResult &cResult, const QString &sCallID)
{
    // A call without an answer row is no error here; the empty text lets callers tell "nothing was
    // answered" from a row. prvSaveContactGroups relies on this to notice a group that was
    // refused.
    const auto row = cResult.GetResultDataItem(sCallID, 1);
    QString rowXml;
    QString why;
    if (row && !row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return rowXml;
}

// The call that gives the contact its number, for the employee.
void appendNumberCall(PdaeTransactionBuilder &trans, const QString &sGUID, const QString &sEmpGUID)
{
    // The call object belongs to the transaction builder, so its parameters are added between
    // Begin and End and the reference is not kept beyond that.
    PdaeFunctionCall &call = trans.Begin(kNumberCall, QStringLiteral("con.generatecontactid"));
    call.AddParam(kGuid, sGUID);
    call.AddParam(kEmpGuid, sEmpGUID);
    trans.End();
}

// A failed write of a card: the step that failed names the message; a failure at the commit counts
// as the row's.
[[noreturn]] void raiseCardStep(const QString &sFailedCall, const QString &sRowStep, const QString &sLinkStep,
                                const QString &sCause)
{
    // Starts from the row's message, which therefore also covers an empty sFailedCall. The number
    // call is compared as a whole, the link calls by their prefix because each ends in a row
    // number.
    QString step = sRowStep;
    if (sFailedCall == kNumberCall)
        step = QStringLiteral("生成联系人编号时出现如下错误：");
    else if (sFailedCall.startsWith(kLinkmanCall))
        step = sLinkStep;
    raiseStep(step, sCause);
}

// The row with the contact columns only (the first of a name), in its order: answers of the readers
// carry list columns besides, which no write declares.
QString contactColumns(const QString &sRowXml)
{
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    const QStringList &known = ContactRecord::ColumnNames();
    PcuGeneralItems kept;
    QSet<QString> taken;
    for (qint32 i = 1; i <= row.Count(); ++i) {
        const auto item = row.Item(i);
        // ColumnNames holds lower-case names and contains compares letter case, so the name has to
        // be lowered before the test. "Email" passes as "email" and is written under that
        // spelling.
        const QString name = item->Name().trimmed().toLower();
        if (!known.contains(name) || taken.contains(name))
            continue;
        taken.insert(name);
        kept.Add(name, item->Value());
    }
    return savedRow(kept);
}

// Appends a "linkman" call n for each person of the list linked to the firm for the employee. Only
// rows naming a person count (the header row never reaches here), each person once; n is the
// person's row number. A list that does not read links nobody.
void appendLinks(StoreTransaction &trans, const QString &sFirmGUID, const QString &sLinkManInfoXml,
                 const QString &sEmpGUID)
{
    PcuDataset list;
    list.AddData(QStringLiteral("D"), sLinkManInfoXml);
    const qint32 rows = list.GetDataRowCount(QStringLiteral("D"));
    QSet<QString> linked;
    for (qint32 i = 1; i <= rows; ++i) {
        const PcuGeneralItemsPtr row = list.GetDataRowColItems(QStringLiteral("D"), i);
        // A row that cannot be read yields an empty person and is skipped like a row without a
        // GUID.
        const QString person = row ? row->GetItemValueByName(QStringLiteral("_guid_")).trimmed() : QString();
        if (person.isEmpty() || linked.contains(person.toUpper()))
            continue;
        // Upper-cased for the comparison alone: the same GUID in another letter case links no
        // second time, while the call receives the spelling of the first row.
        linked.insert(person.toUpper());
        PcuGeneralItems link;
        link.Add(QStringLiteral("company_guid"), sFirmGUID);
        link.Add(QStringLiteral("contact_guid"), person);
        link.Add(QStringLiteral("emp_guid"), sEmpGUID);
        // If rows 2 and 5 name persons, the calls are "linkman2" and "linkman5": unique within the
        // transaction, and recognisable by their prefix when one fails.
        trans.Begin(kLinkmanCall + QString::number(i), QStringLiteral("con.addlinkmanitem"));
        trans.AddRow(savedRow(link));
        trans.End();
    }
}

// GUIDs as the database compares them: letter case does not tell two apart.
bool sameGuidText(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Gives the data engine or throws. The QPointer turns null when the object is destroyed, so one
// test covers an engine that was not set, one that is gone and one that lacks the interface.
// Callers use it inside a guard or a try block, which turns the exception into their failure
// result.
IPdaeDataAccess &engineOf(const QPointer<QObject> &engine)
{
    auto *access = qobject_cast<IPdaeDataAccess *>(engine.data());
    if (!access)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *access;
}

// The columns a closed share group blanks, and what they read then.
struct MaskedColumn
{
    // The value in blank is what a closed column reads afterwards: "0" for the number columns
    // gender and idcard_type, empty text for the others, so that a reader still finds a number
    // where it expects one.
    const char16_t *name;
    const char16_t *blank;
};

constexpr MaskedColumn kContactInfo[] = {
    {u"tel_o", u""}, {u"tel_m", u""},      {u"tel_f", u""},      {u"tel_h", u""},   {u"email", u""},   {u"website", u""},
    {u"a_country", u""}, {u"a_province", u""}, {u"a_city", u""}, {u"a_street", u""}, {u"address", u""}, {u"zipcode", u""},
};
constexpr MaskedColumn kPersonalInfo[] = {
    {u"gender", u"0"},       {u"spouse_name", u""},  {u"idcard_type", u"0"}, {u"idcard_no", u""},
    {u"company_guid", u""}, {u"company_name", u""}, {u"job_title", u""},
};
constexpr MaskedColumn kRemark[] = {{u"remark", u""}};

// The array's length is part of the parameter type, so the three tables of different length go
// through one function without passing a count.
template <std::size_t N>
void blank(PcuGeneralItems &row, const MaskedColumn (&columns)[N])
{
    // Only the columns the row has: masking adds none.
    for (const MaskedColumn &column : columns) {
        const QString name = QString::fromUtf16(column.name);
        // Asks for the item first, so a row that came without the column stays without it.
        if (row.GetItemByName(name))
            row.SetItemValueByName(name, QString::fromUtf16(column.blank));
    }
}

} // namespace

clsContactHelper::clsContactHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsContactHelper"));
}

clsContactHelper::~clsContactHelper() = default;

QString clsContactHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// Throws the recorded error again. The members below do the same with m_err.Raise() when a nested
// member returned false, so that the outer guard fails with the inner member's text.
void clsContactHelper::RaiseLastError() const
{
    m_err.Raise();
}

// Takes from the host what the helper works with: the data engine, the lookup manager and the
// user's GUID. It has to run before the members that reach the database, which otherwise fail in
// engineOf. A null host is stored as such, while engine, lookup manager and GUID keep their
// earlier values.
void clsContactHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    // Reset so that the second query starts without the engine left in the variable.
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookupDataMgr = object;
    cIHostObj->QueryData(QStringLiteral("@userguid"), m_sUserGUID);
}

// Changes are reported to this listener from now on; with null they are dropped silently by
// prvNotify.
void clsContactHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

// Asks the database whether the user holds one right on the contact. False has two meanings: a
// refusal, which leaves m_err alone and puts the reason in sResultStr, or a question that could
// not be asked, which records the error and leaves sResultStr empty.
bool clsContactHelper::GetContactShareItem(const QString &sContactGUID, const QString &sResFunUID, bool bShowMsg,
                                           QString *sResultStr)
{
    if (sResultStr)
        sResultStr->clear();
    PdsRightAnswer answer;
    try {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        // Rights are asked for the user (m_sUserGUID from the host), not for the employee that the
        // contact calls pass as "empguid".
        params.Add(QStringLiteral("userguid"), m_sUserGUID);
        params.Add(QStringLiteral("resguid"), sContactGUID);
        params.Add(QStringLiteral("uid"), sResFunUID);
        params.Add(QStringLiteral("restype"), QStringLiteral("2"));
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        answer = PdsRightAnswer::Read(rowXml);
    } catch (...) {
        // Recorded for the caller, who decides what to show: an earlier member's error is replaced.
        m_err.SetError();
        return false;
    }
    if (sResultStr)
        *sResultStr = answer.Reason();
    if (answer.Granted())
        return true;
    // Reached by a refusal alone: an error has returned above without a message box, even when
    // bShowMsg is set.
    if (bShowMsg)
        EngineUtils::ShowErrorMsg(answer.Reason(), QStringLiteral("抱歉"));
    return false;
}

// Fetches the right keys on the contact in one call instead of one question per key as
// GetContactShareItem does. Whether a key is in the list is left to the caller.
bool clsContactHelper::GetContactShareItems(const QString &sContactGUID, QStringList &sResFunUIDs)
{
    sResFunUIDs.clear();
    try {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("userguid"), m_sUserGUID);
        params.Add(QStringLiteral("resguid"), sContactGUID);
        QString listXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactrights"), &params, listXml, false))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        PcuDataset list;
        if (!list.AddData(QStringLiteral("D"), listXml))
            list.RaiseLastError();
        const qint32 rows = list.GetDataRowCount(QStringLiteral("D"));
        // A negative count is a failure of the dataset; 0 is a valid answer, a contact on which
        // the user has no right.
        if (rows < 0)
            list.RaiseLastError();
        // Gathered apart and handed over at the end, so a row that fails halfway leaves the caller
        // an empty list and not a partial one.
        QStringList keys;
        for (qint32 n = 1; n <= rows; ++n) {
            const PcuGeneralItemsPtr row = list.GetDataRowColItems(QStringLiteral("D"), n);
            if (!row)
                list.RaiseLastError();
            keys.append(row->GetItemValueByName(QStringLiteral("res_uid")));
        }
        sResFunUIDs = keys;
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// Asks the keys in turn and stops at the first one granted, so the order sets how many questions
// reach the database. A key that could not be asked counts as refused and the next one is tried.
// Because m_err is cleared first, an error found after false tells a failed question from a plain
// refusal.
bool clsContactHelper::prvAnyRight(const QString &sContactGUID, std::initializer_list<const char16_t *> cKeys)
{
    m_err.Clear();
    for (const char16_t *key : cKeys) {
        if (GetContactShareItem(sContactGUID, QString::fromUtf16(key), false))
            return true;
    }
    return false;
}

// One right is enough to open the card for editing, that of adding linked persons included. Which
// columns may then be stored is decided again, section by section, in prvUpdateContact.
bool clsContactHelper::GetContactEditAccess(const QString &sContactGUID)
{
    return prvAnyRight(sContactGUID, {u"con.info.edit", u"con.con.edit", u"con.rem.edit", u"con.linkman.add"});
}

bool clsContactHelper::GetContactOpenAccess(const QString &sContactGUID)
{
    return prvAnyRight(sContactGUID, {u"con.info.view", u"con.con.view", u"con.rem.view", u"con.linkman.view"});
}

// Gives the level the database holds for this employee and contact. All failures end in
// PCAR_ACCESS_NONE with m_err left clear, so the result cannot tell an unreachable database from a
// contact without access.
qint32 clsContactHelper::GetEmpContactAccessRight(const QString &sContactGUID, const QString &sEmpGUID)
{
    m_err.Clear();
    try {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        params.Add(QStringLiteral("contactguid"), sContactGUID);
        QString rowXml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("con.getempcontactaccessright"), &params, &rowXml, true))
            return qint32(PCAR_ACCESS_NONE);
        PcuGeneralItems row;
        if (!row.Parse(rowXml))
            return qint32(PCAR_ACCESS_NONE);
        // A missing or non-numeric level falls back to no access as well.
        return EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("access_right")), PCAR_ACCESS_NONE);
    } catch (...) {
        // No level is no error: the caller treats the contact as closed.
        return qint32(PCAR_ACCESS_NONE);
    }
}

// Shared by the three membership questions. The return value says whether the question could be
// asked, bFlag holds the answer; a caller has to look at the return value first, since bFlag is
// false after a failure too.
bool clsContactHelper::prvCheckMembership(const QString &sFunction, const QString &sColumn,
                                          const QString &sContactGUID, bool &bFlag)
{
    bFlag = false;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sContactGUID);
        QString rowXml;
        if (!engine.SimpleGetDataItem(sFunction, &params, rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        PcuGeneralItems row;
        // An answer without a row, or with the column empty, means the contact is not a member and
        // is no error.
        if (!rowXml.trimmed().isEmpty() && row.Parse(rowXml))
            bFlag = !row.GetItemValueByName(sColumn).isEmpty();
        return true;
    });
}

bool clsContactHelper::IsEmpContact(const QString &sContactGUID, bool &bEmp)
{
    return prvCheckMembership(QStringLiteral("con.chkcontactisempcontact"), QStringLiteral("emp_guid"), sContactGUID,
                              bEmp);
}

// Reads the same answer column as IsCaseContact; the two differ in the stored definition they ask.
bool clsContactHelper::IsCustomerContact(const QString &sContactGUID, bool &bCustomer)
{
    return prvCheckMembership(QStringLiteral("con.chkcontactiscustomer"), QStringLiteral("case_guid"), sContactGUID,
                              bCustomer);
}

bool clsContactHelper::IsCaseContact(const QString &sContactGUID, bool &bCaseContact)
{
    return prvCheckMembership(QStringLiteral("con.chkcontactiscasecontact"), QStringLiteral("case_guid"), sContactGUID,
                              bCaseContact);
}

// Cuts a contact row down to what its share settings open to the current employee, changing both
// texts in place. The creator and the employee in charge get everything; for others the share
// level decides whether the contact opens at all, and the content bits decide which groups of
// columns are blanked.
bool clsContactHelper::prvMaskContactData(QString &sDataXml, QString &sLinkManXml)
{
    return pelk::guard(m_err, false, [&] {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        // Lowered here and on both row values below, so GUIDs that differ in letter case match.
        const QString emp = m_host->GetCurrentEmpGUID().toLower();
        PcuGeneralItems row;
        // These starting values share nothing, so a row that does not parse is judged as not
        // shared and without an owner.
        qint32 level = PCSL_SHARE_TO_NONE;
        qint32 content = PCSC_SHARE_NONE;
        QString charge;
        QString creator;
        if (row.Parse(sDataXml)) {
            level = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("share_level")), 0);
            content = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("share_content")), 0);
            charge = row.GetItemValueByName(QStringLiteral("charge_emp_guid")).toLower();
            creator = row.GetItemValueByName(QStringLiteral("create_emp_guid")).toLower();
        }
        // An empty employee would equal a missing creator or employee in charge: it owns nothing.
        if (!emp.isEmpty() && (charge == emp || creator == emp))
            return true;
        if (level < PCSL_SHARE_TO_ALL) {
            // Both texts are emptied before the error, so a caller that overlooks the false result
            // has no contact data in hand.
            sDataXml.clear();
            sLinkManXml.clear();
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("You don't have right to access the contact data."));
        }
        // The content value is a set of bits, each tested alone. If the remark bit is the one bit
        // set, contact and personal columns are blanked and the remark stays. The linked persons
        // go with the contact information.
        if (!(content & PCSC_SHARE_CONTACTINFO)) {
            blank(row, kContactInfo);
            sLinkManXml.clear();
        }
        if (!(content & PCSC_SHARE_PERSONALINFO))
            blank(row, kPersonalInfo);
        if (!(content & PCSC_SHARE_REMARK))
            blank(row, kRemark);
        QString saved;
        QString message;
        if (!row.Save(saved, QStringLiteral("row"), QStringLiteral("col"), &message))
            throw pelk::Error(pelk::ErrorNumber::Internal, message);
        sDataXml = saved;
        return true;
    });
}

// Empty without a host. Most callers pass the empty text on to the database; those that work on
// links test for it first.
QString clsContactHelper::prvCurrentEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

// Returns the number of contacts found, 0 for none and -1 for a failure recorded in m_err; the
// list itself is left in sDataXml. The guard supplies the -1 whenever something inside throws.
qint32 clsContactHelper::SearchContactByName(const QString &sName, const QString &sFirstName,
                                             const QString &sLastName, const QString &sInitials,
                                             const QString &sEmpGUID, const QString &sExcludeContactGUID,
                                             bool bIncCompany, bool bIncPerson, QString &sDataXml)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("name"), sName);
        params.Add(QStringLiteral("firstname"), sFirstName);
        params.Add(QStringLiteral("lastname"), sLastName);
        params.Add(QStringLiteral("initials"), sInitials);
        params.Add(kEmpGuid, sEmpGUID);
        params.Add(QStringLiteral("excludeguid"), sExcludeContactGUID);
        params.Add(QStringLiteral("inccompany"), bIncCompany ? QStringLiteral("1") : QStringLiteral("0"));
        params.Add(QStringLiteral("incperson"), bIncPerson ? QStringLiteral("1") : QStringLiteral("0"));
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactlistbyname"), &params, sDataXml, false))
            throw internalError(engine.GetLastError());
        PcuDataset found;
        if (!found.AddData(QStringLiteral("D"), sDataXml))
            found.RaiseLastError();
        // Counted from the answered list. A negative count is turned into an error so that it is
        // not returned as a result.
        const qint32 count = found.GetDataRowCount(QStringLiteral("D"));
        if (count < 0)
            found.RaiseLastError();
        return count;
    });
}

// True means the question was answered, not that the contact exists: a missing contact gives true
// with empty text. prvGetContactData and prvUpdateContact test the text for that reason.
bool clsContactHelper::prvGetContactRow(const QString &sGUID, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, sDataXml, true))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Stores a single row without number or links, as the import needs it. The row first passes
// contactColumns, so additional columns in an imported text do not reach the call.
bool clsContactHelper::prvAddContactRow(const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        if (!engine.SimpleAddDataItem(QStringLiteral("con.addcontactitem"), nullptr, contactColumns(sDataXml)))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Writes the row just as it is given, without filtering columns and without comparing versions. A
// card's save goes through prvUpdateContact instead, which does both.
bool clsContactHelper::prvUpdateContactRow(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        if (!engine.SimpleUpdateDataItem(QStringLiteral("con.updatecontactitem"), &params, sDataXml))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Has the database give the contact a number for the current employee. The answered row goes to
// sDataXml; it is parsed here only when the caller also wants the number by itself.
bool clsContactHelper::prvGenerateContactID(const QString &sGUID, QString &sDataXml, QString *sContactID)
{
    sDataXml.clear();
    if (sContactID)
        sContactID->clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        if (!engine.SimpleGetDataItem(QStringLiteral("con.generatecontactid"), &params, sDataXml, true))
            throw internalError(engine.GetLastError());
        if (sContactID) {
            PcuGeneralItems row;
            parseRow(sDataXml, row);
            *sContactID = row.GetItemValueByName(QStringLiteral("contact_id"));
        }
        return true;
    });
}

// Two kinds of failure lead to false: the engine could not run the call, or the database answered
// with a refusal, whose reason then becomes the error text.
bool clsContactHelper::prvDeleteContact(const QString &sGUID, const QString &sEmpGUID)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, sEmpGUID);
        QString rowXml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("con.delete"), &params, &rowXml, true))
            throw internalError(engine.GetLastError());
        // Deleted only on a present numeric 0: a missing or unreadable code is no success.
        const PdsRightAnswer answer = PdsRightAnswer::Read(rowXml);
        if (!answer.Granted())
            throw internalError(answer.Reason());
        return true;
    });
}

// Links between a company and its persons are kept per employee, so the list is asked for the one
// given. An empty list is a success.
bool clsContactHelper::prvGetLinkmanList(const QString &sGUID, const QString &sEmpGUID, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, sEmpGUID);
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getlinkmanlist"), &params, sDataXml, false))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Removes the given employee's whole list for the company in one call; prvDeleteLinkmanItem takes
// out a single person.
bool clsContactHelper::prvDeleteLinkmanList(const QString &sGUID, const QString &sEmpGUID)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, sEmpGUID);
        if (!engine.SimpleDeleteDataItem(QStringLiteral("con.deletelinkmanlist"), &params))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Here sGUID is the company and sContactGUID the linked person; swapping them names a link the
// other way round.
bool clsContactHelper::prvDeleteLinkmanItem(const QString &sGUID, const QString &sContactGUID)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("contactguid"), sContactGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        if (!engine.SimpleDeleteDataItem(QStringLiteral("con.deletelinkmanitem"), &params))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Stores a new card: the contact row, its number where one is due and, for a company, its linked
// persons. sDataXml is input and output: it comes back with the numbered row when a number was
// given.
bool clsContactHelper::prvAddContact(const QString &sGUID, QString &sDataXml, const QString &sLinkManInfoXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        // The names are bound by position, so they must follow the order in which CardKeys
        // declares its members.
        const auto [contactID, company, shareLevel, emp] = prvCardKeys(sDataXml);
        // Row, number and links stand or fall together: no contact stays without its number, no firm
        // with half its persons.
        StoreTransaction trans;
        trans.Begin(kContactCall, QStringLiteral("con.addcontactitem"));
        trans.AddRow(contactColumns(sDataXml));
        trans.End();
        // A number is given when the card has none and the contact is shared. With share_level 1
        // and an empty contact_id the call is added; with share_level 0, or an id typed by the
        // user, it is not.
        const bool numbered = contactID.isEmpty() && shareLevel > 0;
        if (numbered)
            appendNumberCall(trans, sGUID, emp);
        // A private person has no linked persons, so a list that comes with one is ignored.
        if (company && !sLinkManInfoXml.isEmpty())
            appendLinks(trans, sGUID, sLinkManInfoXml, emp);
        PdaeFunctionResult result;
        QString failed;
        if (!trans.Run(engine, result, failed))
            raiseCardStep(failed, QStringLiteral("添加联系人出现如下错误："),
                          QStringLiteral("添加具体联系人信息出现如下错误："), engine.GetLastError());
        if (numbered) {
            const QString numberedRow = resultRow(result, kNumberCall);
            // DataToAddAction reports this row as its result and to the listener, so both carry
            // the new number. When the call answers no row, the card's own row is kept.
            if (!numberedRow.isEmpty())
                sDataXml = numberedRow;
        }
        return true;
    });
}

// Saves an edited card against what others may have stored meanwhile. The user's rights are asked
// once; then each attempt reads the stored row with its version, picks the columns the user
// changed, refuses on a conflict and runs one transaction. If the version has moved by then, the
// attempt is repeated. At the end the stored row becomes the base for the next save.
bool clsContactHelper::prvUpdateContact(const QString &sGUID, QString &sDataXml, const QString &sLinkManInfoXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        const auto [contactID, company, shareLevel, emp] = prvCardKeys(sDataXml);

        // The card's row carries every column, those a reader sees blanked too: only the sections the
        // user may change are written, never creator, sharing or picture.
        PcuGeneralItems cardRow;
        parseRow(sDataXml, cardRow);
        QString why;
        struct Right
        {
            ContactRecord::Section section;
            const char16_t *key;
            bool granted;
        };
        // Pairs each section of the row with the right that opens it. A section that ColumnSection
        // returns but that has no entry here could not be written by anybody.
        Right rights[] = {{ContactRecord::Section::Info, u"con.info.edit", false},
                          {ContactRecord::Section::Contact, u"con.con.edit", false},
                          {ContactRecord::Section::Remark, u"con.rem.edit", false},
                          {ContactRecord::Section::ChargeEmp, u"con.chargeemp.edit", false}};
        for (Right &right : rights)
            right.granted = GetContactShareItem(sGUID, QString::fromUtf16(right.key), false);
        // A right that could not be asked counts as refused, as on the card.
        m_err.Clear();
        // A column passes when its section has a granted right. "tel_m", for instance, needs
        // con.con.edit, while "share_level" has no section and is left out whatever the user's
        // rights are.
        const auto writable = [&rights](const QString &sName) {
            const ContactRecord::Section section = ContactRecord::ColumnSection(sName);
            return section != ContactRecord::Section::None
                && std::any_of(std::begin(rights), std::end(rights),
                               [section](const Right &r) { return r.section == section && r.granted; });
        };
        const auto storedRow = [&](qint32 &nVersion) {
            // The version first: a change after it raises it, so the row read next is never newer
            // than the version the update names.
            PcuGeneralItems params;
            params.Add(kGuid, sGUID);
            params.Add(kEmpGuid, emp);
            QString versionXml;
            if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactrowversion"), &params, versionXml, true))
                throw internalError(engine.GetLastError());
            // No version: the contact is gone (deleted meanwhile), nothing to store into.
            if (versionXml.isEmpty())
                throw internalError(EngineUtils::ContactDeletedText());
            QString rowXml;
            if (!prvGetContactRow(sGUID, rowXml))
                m_err.Raise();
            // The version was there a moment before, so an empty row means that the contact
            // changed between the two reads.
            if (rowXml.trimmed().isEmpty())
                throw internalError(EngineUtils::ContactChangedText());
            PcuGeneralItems versionRow;
            parseRow(versionXml, versionRow);
            nVersion = EngineUtils::StrToLong(versionRow.GetItemValueByName(QStringLiteral("row_version")), 0);
            return rowXml;
        };
        // True when no row was read for this contact through the helper. The stored row then
        // serves as the base too: the card's differences from it are written, and no conflict can
        // show up because base and stored row are the same.
        const bool readHere = !sameGuidText(m_readGUID, sGUID) || m_readRowXml.isEmpty();

        // Another user's save between the compare and the update raises the version and the update
        // finds no row: the compare runs again on the row as it is then, a few times at most.
        constexpr int kAttempts = 4;
        PdaeFunctionResult result;
        bool numbered = false;
        // Has no end condition of its own: it is left by the break after a successful run or by an
        // exception.
        for (int attempt = 1;; ++attempt) {
            qint32 version = 0;
            // Read afresh on each attempt, since a refused update means that the version and
            // possibly the columns have moved.
            const QString storedXml = storedRow(version);
            PcuGeneralItems stored;
            parseRow(storedXml, stored);
            PcuGeneralItems read;
            parseRow(readHere ? storedXml : m_readRowXml, read);
            // Only what the user changed against the card's read goes out. A column another user
            // changed since then refuses the save: one of the two changes would be lost unseen.
            PcuGeneralItems changed;
            QSet<QString> taken;
            for (qint32 i = 1; i <= cardRow.Count(); ++i) {
                const auto item = cardRow.Item(i);
                const QString name = item->Name().trimmed().toLower();
                if (taken.contains(name) || !writable(name))
                    continue;
                taken.insert(name);
                // Three values meet here. Read "A", stored "A", card "B": the change goes out.
                // Read "A", stored "C", card "A": skipped, and the other user's "C" stays. Read
                // "A", stored "C", card "B": refused. Read "A", stored "B", card "B": both made
                // the same change, so it passes.
                const QString readValue = read.GetItemValueByName(name);
                // Compared as exact text, so a value that is merely written in another form counts
                // as a change.
                if (item->Value() == readValue)
                    continue;
                const QString storedValue = stored.GetItemValueByName(name);
                if (storedValue != readValue && storedValue != item->Value())
                    throw internalError(EngineUtils::ContactChangedText());
                changed.Add(name, item->Value());
            }
            // Row, number and the employee's links in one transaction: a failed relink keeps the links.
            // A card that changed no column writes no row.
            StoreTransaction trans;
            if (changed.Count() > 0) {
                const QString changedXml = savedRow(changed);
                PdaeFunctionCall &update = trans.Begin(kContactCall, QStringLiteral("con.updatecontactitemversion"));
                update.AddParam(kGuid, sGUID);
                // The definition updates the row only while it still has this version; otherwise
                // the call fails with RowChanged, which is handled below.
                update.AddParam(QStringLiteral("rowversion"), QString::number(version));
                trans.AddRow(changedXml);
                trans.End();
            }
            // The stored row is asked too: another user may have had the number given after this
            // card was opened, and a second call would number the contact again.
            numbered = contactID.isEmpty() && shareLevel > 0
                && stored.GetItemValueByName(QStringLiteral("contact_id")).isEmpty();
            if (numbered)
                appendNumberCall(trans, sGUID, emp);
            // The employee's links are replaced as a whole: all removed, then those of the list
            // added. An empty text leaves them alone, while a list without persons removes them
            // all.
            if (!emp.isEmpty() && !sLinkManInfoXml.isEmpty() && company) {
                PdaeFunctionCall &unlink = trans.Begin(kUnlinkCall, QStringLiteral("con.deletelinkmanlist"));
                unlink.AddParam(kGuid, sGUID);
                unlink.AddParam(kEmpGuid, emp);
                trans.End();
                appendLinks(trans, sGUID, sLinkManInfoXml, emp);
            }
            QString failed;
            // With no changed column, no number and no list there is nothing to run and the save
            // counts as done.
            if (trans.Count() == 0 || trans.Run(engine, result, failed))
                break;
            // Only a changed row is worth repeating, and the failed transaction has stored nothing
            // that a repeat would double. Attempts 1 to 3 go round again; the fourth gives up with
            // the text that asks the user to read the contact again.
            if (failed == kContactCall && result.GetResultErrorNumber(kContactCall) == pelk::ErrorNumber::RowChanged) {
                if (attempt < kAttempts)
                    continue;
                throw internalError(EngineUtils::ContactChangedText());
            }
            raiseCardStep(failed, QStringLiteral("更新联系人数据时出现如下错误："),
                          QStringLiteral("更新具体联系人信息出现如下错误："), engine.GetLastError());
        }
        // The card keeps its row (a reader's answer would be blanked); only the new number goes in.
        if (numbered) {
            PcuGeneralItems answered;
            // The save has already succeeded here, so an answer that does not parse is passed over
            // instead of being reported as a failure.
            if (answered.Parse(resultRow(result, kNumberCall))) {
                const QString number = answered.GetItemValueByName(QStringLiteral("contact_id"));
                if (!number.isEmpty()) {
                    // Adds the column when the card's row came without it. sDataXml is rewritten
                    // in this case alone; otherwise the caller gets its own row back.
                    cardRow.SetItemValueByNameAdd(QStringLiteral("contact_id"), number);
                    if (!cardRow.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                        throw internalError(why);
                }
            }
        }
        // What is stored now is what a next save of this card compares against.
        QString nowXml;
        if (prvGetContactRow(sGUID, nowXml) && !nowXml.trimmed().isEmpty()) {
            m_readGUID = sGUID;
            m_readRowXml = nowXml;
        }
        // The read above may have failed and recorded an error. The contact is stored all the
        // same, so the error must not remain for a caller to find after true.
        m_err.Clear();
        return true;
    });
}

// Reads a contact for the card and remembers the row as it was read, which prvUpdateContact later
// compares the card against. Any reading through here, for viewing too, replaces that remembered
// row. The outputs count only after true: the row may already be set when the linked persons fail.
bool clsContactHelper::prvGetContactData(const QString &sGUID, QString &sDataXml, QString &sLinkManXml)
{
    sDataXml.clear();
    sLinkManXml.clear();
    return pelk::guard(m_err, false, [&] {
        QString rowXml;
        // Raised again inside the guard, so that the text recorded by the inner member is the one
        // this member fails with.
        if (!prvGetContactRow(sGUID, rowXml))
            m_err.Raise();
        // A contact the database does not give is no empty card: its save would update nothing.
        if (rowXml.trimmed().isEmpty())
            throw internalError(QStringLiteral("指定的联系人没有找到。"));
        PcuGeneralItems row;
        // Parsed for its error alone. prvGetContactKeys below would take an unreadable row for one
        // with empty keys, and the card would open on it.
        parseRow(rowXml, row);
        QString contactID;
        bool company = false;
        prvGetContactKeys(rowXml, nullptr, nullptr, &company, nullptr, contactID);
        sDataXml = rowXml;
        m_readGUID = sGUID;
        m_readRowXml = rowXml;
        const QString emp = prvCurrentEmpGUID();
        // Linked persons exist for companies and per employee; without either the list stays empty
        // and the call succeeds.
        if (emp.isEmpty() || !company)
            return true;
        QString linkmen;
        if (!prvGetLinkmanList(sGUID, emp, linkmen))
            m_err.Raise();
        sLinkManXml = linkmen;
        return true;
    });
}

// Adds links beside those already stored, unlike prvUpdateContact, which removes the employee's
// list first. A list that names nobody is a success without any call.
bool clsContactHelper::prvAddLinkmanItems(const QString &sGUID, const QString &sLinkManInfoXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        StoreTransaction trans;
        appendLinks(trans, sGUID, sLinkManInfoXml, prvCurrentEmpGUID());
        if (trans.Count() == 0)
            return true;
        PdaeFunctionResult result;
        QString failed;
        if (!trans.Run(engine, result, failed))
            throw internalError(engine.GetLastError());
        return true;
    });
}

// Pulls the deciding columns out of a row; outputs passed as null are skipped. An unreadable row
// returns false and still sets the outputs, to empty text, false and 0, so a caller that ignores
// the result gets defined values.
bool clsContactHelper::prvGetContactKeys(const QString &sDataXml, QString *sCreateEmpGUID, QString *sChargeEmpGUID,
                                         bool *bCompanyFlag, qint32 *nShareLevel, QString &sContactID)
{
    PcuGeneralItems row;
    const bool parsed = row.Parse(sDataXml);
    const auto value = [&](const char *name) {
        return parsed ? row.GetItemValueByName(QLatin1String(name)) : QString();
    };
    if (sCreateEmpGUID)
        *sCreateEmpGUID = value("create_emp_guid");
    if (sChargeEmpGUID)
        *sChargeEmpGUID = value("charge_emp_guid");
    if (bCompanyFlag)
        *bCompanyFlag = EngineUtils::StrToLong(value("company_flag"), 0) != 0;
    if (nShareLevel)
        *nShareLevel = EngineUtils::StrToLong(value("share_level"), 0);
    sContactID = value("contact_id");
    return parsed;
}

// Leaves the parse result unused, because the callers parse the same row again themselves and
// report its error there.
clsContactHelper::CardKeys clsContactHelper::prvCardKeys(const QString &sDataXml)
{
    CardKeys keys;
    prvGetContactKeys(sDataXml, nullptr, nullptr, &keys.company, &keys.shareLevel, keys.contactID);
    keys.emp = prvCurrentEmpGUID();
    return keys;
}

// Runs two definitions in one transaction, the given one and its companion with ".linkman"
// appended, so that contacts and linked persons come back together. The answers are saved as one
// text, in which they are told apart by the ids "contact" and "linkman".
bool clsContactHelper::prvGetListWithLinkman(const QString &sFunction, QString &sResultXml)
{
    sResultXml.clear();
    const bool done = pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        const QString emp = prvCurrentEmpGUID();
        StoreTransaction trans;
        trans.Begin(kContactCall, sFunction).AddParam(kEmpGuid, emp);
        trans.End();
        trans.Begin(kLinkmanCall, sFunction + QStringLiteral(".linkman")).AddParam(kEmpGuid, emp);
        trans.End();
        PdaeFunctionResult result;
        QString failed;
        if (!trans.Run(engine, result, failed))
            throw internalError(engine.GetLastError());
        if (!result.Save(sResultXml))
            result.RaiseLastError();
        return true;
    });
    // The save may have left a partial text behind; a failed call hands out none.
    if (!done)
        sResultXml.clear();
    return done;
}

void clsContactHelper::prvNotifyContactChange(qint32 eType, const QString &sDataID, QString &sParam)
{
    prvNotify(eType, PELK_DATACHANGE_ID_CONTACT, sDataID, sParam);
}

void clsContactHelper::prvNotifyContactLogChange(qint32 eType, const QString &sDataID, QString &sParam)
{
    prvNotify(eType, PELK_DATACHANGE_ID_CONTACTLOG, sDataID, sParam);
}

// The listener gets the addresses of sParam and flag and could write to both. The flag is not
// looked at afterwards, so a listener cannot stop the change, which has been stored by then.
void clsContactHelper::prvNotify(qint32 eType, qint32 nDCID, const QString &sDataID, QString &sParam)
{
    qint32 flag = 0;
    if (m_listener)
        m_listener->DataChangeNotify(eType, nDCID, sDataID, &sParam, &flag);
}

// Returns 0 when the group is not stored, 1 when it is stored below another parent, 2 when it is
// stored below the given parent, and -1 on failure. The import turns these into the group's
// action.
qint32 clsContactHelper::prvCheckContactGroup(const QString &sGUID, const QString &sParentGUID)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactgroupitem"), &params, rowXml, true))
            throw internalError(engine.GetLastError());
        if (rowXml.isEmpty())
            return qint32(0);
        PcuGeneralItems row;
        parseRow(rowXml, row);
        return row.GetItemValueByName(QStringLiteral("_pguid_")).toUpper() == sParentGUID.toUpper() ? qint32(2)
                                                                                                    : qint32(1);
    });
}

// Writes the groups marked "a" (add) or "u" (rename) in one transaction. Rows with another action,
// such as the "d" the import sets for a group already in place, add no call.
bool clsContactHelper::prvSaveContactGroups(const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        const QString emp = prvCurrentEmpGUID();
        // written and names grow together, so an index finds both the call id and the group name
        // for the message. With rows 1 and 3 to write the ids are "g1" and "g3".
        QStringList written;
        QStringList names;
        PdaeFunctionResult result;
        runListCalls(engine, sDataXml, [&](StoreTransaction &trans, qint32 n, const PcuGeneralItems &row) {
            const QString action = row.GetItemValueByName(QStringLiteral("action"));
            if (action == QLatin1String("a") || action == QLatin1String("u")) {
                written << QStringLiteral("g%1").arg(n);
                names << row.GetItemValueByName(QStringLiteral("_name_"));
            }
            // The group definitions take the group's columns as parameters and write only the
            // employee's own groups ("empguid").
            if (action == QLatin1String("a")) {
                PdaeFunctionCall &call =
                    trans.Begin(QStringLiteral("g%1").arg(n), QStringLiteral("con.addcontactgroupitem"));
                call.AddParam(kGuid, row.GetItemValueByName(QStringLiteral("_guid_")));
                call.AddParam(QStringLiteral("pguid"), row.GetItemValueByName(QStringLiteral("_pguid_")));
                call.AddParam(QStringLiteral("name"), row.GetItemValueByName(QStringLiteral("_name_")));
                call.AddParam(kEmpGuid, emp);
                trans.End();
            } else if (action == QLatin1String("u")) {
                // No parent is passed on an update, so a stored group gets the new name and stays
                // where it is.
                PdaeFunctionCall &call =
                    trans.Begin(QStringLiteral("g%1").arg(n), QStringLiteral("con.updatecontactgroupitem"));
                call.AddParam(kGuid, row.GetItemValueByName(QStringLiteral("_guid_")));
                call.AddParam(QStringLiteral("name"), row.GetItemValueByName(QStringLiteral("_name_")));
                call.AddParam(kEmpGuid, emp);
                trans.End();
            }
        }, &result);
        // A group the rule refused (not below the employee's own root, or nameless) answers no row: the
        // import stops here rather than file contacts into a group that was never written.
        for (qsizetype i = 0; i < written.size(); ++i) {
            if (resultRow(result, written.at(i)).isEmpty())
                throw internalError(QStringLiteral("联系人分组“%1”不在您的联系人分组之下，不能导入。").arg(names.at(i)));
        }
        return true;
    });
}

// Files contacts into groups for the current employee, all rows in one transaction. Rows whose
// "valid" is not "1" are left out without an error.
bool clsContactHelper::prvSaveContactGroupXrefs(const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        const QString emp = prvCurrentEmpGUID();
        runListCalls(engine, sDataXml, [&](StoreTransaction &trans, qint32 n, const PcuGeneralItems &row) {
            if (row.GetItemValueByName(QStringLiteral("valid")) != QLatin1String("1"))
                return;
            const QString contact = row.GetItemValueByName(QStringLiteral("contact_guid"));
            const QString group = row.GetItemValueByName(QStringLiteral("group_guid"));
            // Removed first, then added: a membership that exists is replaced, not doubled.
            for (const char *step : {"d", "a"}) {
                // Row 3 gives the calls "d3" and "a3": the letter keeps the two ids apart, the
                // number keeps the rows apart.
                PdaeFunctionCall &call = trans.Begin(QLatin1String(step) + QString::number(n),
                                                     *step == 'd' ? QStringLiteral("con.deletecontactgroupxrefitem")
                                                                  : QStringLiteral("con.addcontactgroupxrefitem"));
                call.AddParam(QStringLiteral("contactguid"), contact);
                call.AddParam(QStringLiteral("groupguid"), group);
                call.AddParam(kEmpGuid, emp);
                trans.End();
            }
        });
        return true;
    });
}

// Imports groups, then contacts, then memberships, in this order because a membership names a
// group and a contact of the same text. The phases are not held in one transaction, and the
// contacts are stored one by one, so an error stops the import while what was written before it
// stays.
bool clsContactHelper::prvImportContacts(const QString &sImportXml, PcuProgressUpdater *cUpdater)
{
    return pelk::guard(m_err, false, [&] {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        const QString emp = m_host->GetCurrentEmpGUID();
        PcuDataset import;
        if (!import.Parse(sImportXml, QStringLiteral("//data")))
            import.RaiseLastError();
        const QString grp = QStringLiteral("grp");
        const QString con = QStringLiteral("con");
        const QString xref = QStringLiteral("xref");
        // A section missing from the text counts as empty, so a text may bring contacts without
        // groups; a negative count is an error.
        const auto rowCount = [&](const QString &sID) {
            if (!import.ExistData(sID))
                return qint32(0);
            const qint32 count = import.GetDataRowCount(sID);
            if (count < 0)
                import.RaiseLastError();
            return count;
        };
        const auto notify = [&](qint32 nTotal, qint32 nCurrent, const QString &sStatus) {
            // Nothing is written before the first notice, so a missing updater fails here.
            if (!cUpdater)
                throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
            cUpdater->ProgressChangeNotify(nTotal, nCurrent, sStatus);
        };
        const auto rowItems = [&](const QString &sID, qint32 nIndex) {
            const PcuGeneralItemsPtr row = import.GetDataRowColItems(sID, nIndex);
            if (!row)
                import.RaiseLastError();
            return row;
        };
        // Puts a changed row back into the dataset. Without this step dataOf would hand on the
        // rows as the text brought them, without the computed action and valid columns.
        const auto writeBack = [&](const QString &sID, qint32 nIndex, const PcuGeneralItems &row) {
            if (!import.UpdateDataRow(sID, nIndex, savedRow(row)))
                import.RaiseLastError();
        };
        const auto dataOf = [&](const QString &sID) {
            QString dataXml;
            if (import.ExistData(sID) && !import.GetData(sID, dataXml))
                import.RaiseLastError();
            return dataXml;
        };

        const qint32 groups = rowCount(grp);
        const qint32 contacts = rowCount(con);
        // The scale of the progress. With 2 groups, 5 contacts and 3 memberships the total is 10:
        // the notices run 0, 2, then 3 to 7 for the contacts, 7 again and finally 10.
        const qint32 total = groups + contacts + rowCount(xref);
        notify(total, 0, QStringLiteral("建立导入联系人分组..."));
        QSet<QString> groupGUIDs;
        for (qint32 i = 1; i <= groups; ++i) {
            const PcuGeneralItemsPtr row = rowItems(grp, i);
            const QString guid = row->GetItemValueByName(QStringLiteral("_guid_"));
            // Kept as written and compared letter by letter later, so a membership must spell the
            // GUID just as the group's own row does.
            groupGUIDs.insert(guid);
            const qint32 found = prvCheckContactGroup(guid, row->GetItemValueByName(QStringLiteral("_pguid_")));
            if (found < 0)
                m_err.Raise();
            // The computed action replaces one the text brought: a text must not move a stored group.
            const char *action = found == 0 ? "a" : found == 1 ? "u" : "d";
            row->SetItemValueByNameAdd(QStringLiteral("action"), QLatin1String(action));
            writeBack(grp, i, *row);
        }
        if (!prvSaveContactGroups(dataOf(grp)))
            m_err.Raise();
        notify(total, groups, QStringLiteral("建立导入联系人分组..."));

        QSet<QString> contactGUIDs;
        for (qint32 i = 1; i <= contacts; ++i) {
            notify(total, groups + i, QStringLiteral("导入联系人 %1/%2").arg(i).arg(contacts));
            const PcuGeneralItemsPtr row = rowItems(con, i);
            contactGUIDs.insert(row->GetItemValueByName(QStringLiteral("_guid_")));
            // Overwrites whatever the text says: an imported contact belongs to the employee who
            // imports it, as creator and as the one in charge.
            row->SetItemValueByNameAdd(QStringLiteral("create_emp_guid"), emp);
            row->SetItemValueByNameAdd(QStringLiteral("charge_emp_guid"), emp);
            writeBack(con, i, *row);
            // prvAddContactRow records its error in m_err, whose text is put behind the step's
            // message here.
            if (!prvAddContactRow(savedRow(*row)))
                raiseStep(QStringLiteral("导入联系人出现如下错误："), m_err.GetErrorMsg());
        }
        notify(total, groups + contacts, QStringLiteral("设置联系人分组信息..."));

        const qint32 memberships = rowCount(xref);
        for (qint32 i = 1; i <= memberships; ++i) {
            const PcuGeneralItemsPtr row = rowItems(xref, i);
            // A membership counts when both its contact and its group came with this text. One
            // that names a contact stored earlier gets "0" and is skipped.
            const bool valid = contactGUIDs.contains(row->GetItemValueByName(QStringLiteral("contact_guid")))
                && groupGUIDs.contains(row->GetItemValueByName(QStringLiteral("group_guid")));
            // Only the computed value counts: a text must not put any stored contact into any group.
            row->SetItemValueByNameAdd(QStringLiteral("valid"), valid ? QStringLiteral("1") : QStringLiteral("0"));
            writeBack(xref, i, *row);
        }
        if (!prvSaveContactGroupXrefs(dataOf(xref)))
            m_err.Raise();
        notify(total, total, QStringLiteral("%OLD%"));
        return true;
    });
}

// Reads the option from the host's option object. Without a host, or with an object that is no
// PcuOption, the result is empty and m_err is not touched.
QString clsContactHelper::prvGetGJFRootGUID()
{
    if (!m_host)
        return {};
    QObject *object = nullptr;
    auto *option = m_host->QueryObject(HOID_OPTION, object) ? qobject_cast<PcuOption *>(object) : nullptr;
    if (!option)
        return {};
    return option->GetOption(QStringLiteral("GJFRootGUID"), QStringLiteral("@database"), {},
                             QStringLiteral("{675AC20A-BD26-47C9-A7A3-3512145E0152}"));
}

// ---- the contact card and the person picker --------------------------------------------------------

namespace {

// Unloads the window it holds whatever way the operation ends.
template <class Window>
struct Unloading
{
    std::unique_ptr<Window> window;
    // Runs before the window member is destroyed, so Unload still meets a living window, also when
    // an exception leaves the operation early.
    ~Unloading()
    {
        if (window)
            window->Unload();
    }
};

} // namespace

// Appends a saved row to the result of the card now open. One card can save several contacts in a
// row, so the list grows with each save; the UI members empty it before they show a card. If the
// list cannot be written out, the one before is kept.
void clsContactHelper::prvAddResultRow(const QString &sRowXml)
{
    PcuDataset result;
    result.AddData(QStringLiteral("D"), m_sResultXml);
    result.AddDataRow(QStringLiteral("D"), sRowXml);
    QString written;
    if (result.GetData(QStringLiteral("D"), written))
        m_sResultXml = written;
}

// Shows an empty or prefilled card for a new contact. The saving happens inside ShowModal, when
// the card calls DataToAddAction on this object. True means the card was shown, not that something
// was saved: after a cancel sResultXml is empty.
bool clsContactHelper::AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    m_err.Clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems options;
        PcuGeneralItems data;
        // An item whose extra value is exactly "data" prefills the card; all others are options of
        // the window.
        for (const PcuGeneralItemPtr &item : cCmdOption)
            (item->ExtraValue() == kData ? data : options).AddItem(*item);
        const QString optionXml = options.Count() > 0 ? savedRow(options) : QString();
        const QString dataXml = data.Count() > 0 ? savedRow(data) : QString();
        m_sResultXml.clear();
        Unloading<IContactCardWindow> card{ContactWindowFactory::NewCard(ParentForm)};
        wndDataItem = card.window.get();
        // Must be set before the card is shown, since the card's save reaches the helper through
        // it.
        card.window->SetEvents(this);
        card.window->SetHostObj(m_host);
        if (!optionXml.isEmpty())
            card.window->SetOption(optionXml);
        card.window->Load();
        if (!dataXml.isEmpty())
            card.window->SetData(dataXml, QString());
        card.window->SetMode(PCU_DIOPMODE_NEW);
        card.window->ShowModal(ParentForm);
        wndDataItem = nullptr;
        if (sResultXml)
            *sResultXml = m_sResultXml;
        return true;
    });
}

// Reads the contact and opens the card on it; a contact that cannot be read opens no card. The row
// handed to the card is the one prvGetContactData remembered, so on saving the user's changes can
// be told from those of others.
bool clsContactHelper::EditItemUI(const QString &sItemGUID, const QString &sCaption, QWidget *ParentForm,
                                  QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    m_err.Clear();
    QString row;
    QString linkmen;
    if (!prvGetContactData(sItemGUID, row, linkmen))
        return false;
    return pelk::guard(m_err, false, [&] {
        m_sResultXml.clear();
        Unloading<IContactCardWindow> card{ContactWindowFactory::NewCard(ParentForm)};
        wndDataItem = card.window.get();
        card.window->SetEvents(this);
        card.window->SetHostObj(m_host);
        card.window->SetCaption(sCaption.isEmpty() ? QStringLiteral("修改联系人") : sCaption);
        // Turns the option "enabletypesel" off for an existing contact; AddItemUI passes the
        // caller's options instead.
        card.window->SetOption(QStringLiteral("<row><col name='enabletypesel' value='0'/></row>"));
        card.window->Load();
        card.window->SetMode(PCU_DIOPMODE_EDIT);
        card.window->SetData(row, linkmen);
        card.window->ShowModal(ParentForm);
        wndDataItem = nullptr;
        // Holds the rows DataToUpdateAction added while the card was open, and is empty when the
        // user closed it without saving.
        if (sResultXml)
            *sResultXml = m_sResultXml;
        return true;
    });
}

// Opens the card to read only. No result is returned, as nothing can be saved.
bool clsContactHelper::ViewItemUI(const QString &sItemGUID, const QString &sCaption, QWidget *ParentForm)
{
    m_err.Clear();
    QString row;
    QString linkmen;
    if (!prvGetContactData(sItemGUID, row, linkmen))
        return false;
    return pelk::guard(m_err, false, [&] {
        Unloading<IContactCardWindow> card{ContactWindowFactory::NewCard(ParentForm)};
        wndDataItem = card.window.get();
        // A view card raises no save; it gets no owner of its events.
        card.window->SetHostObj(m_host);
        card.window->SetCaption(sCaption.isEmpty() ? QStringLiteral("联系人详细信息") : sCaption);
        card.window->Load();
        card.window->SetMode(PCU_DIOPMODE_VIEW);
        card.window->SetData(row, linkmen);
        card.window->ShowModal(ParentForm);
        wndDataItem = nullptr;
        return true;
    });
}

// Called by the card while ShowModal runs. Exceptions do not come through prvAddContact; its
// failure arrives as text in sErrMsg, and the card stays open on it.
void clsContactHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                                       QString &sErrMsg)
{
    sErrMsg.clear();
    // A copy, because prvAddContact may replace it with the row that carries the new number.
    QString row = sDataXml;
    if (!prvAddContact(sGUID, row, sLinkManInfoXml)) {
        sErrMsg = m_err.GetErrorMsg();
        // The card takes an empty text for success, so a failure without a message gets a general
        // one.
        if (sErrMsg.isEmpty())
            sErrMsg = QStringLiteral("添加联系人出错，联系人没有保存，请重试。");
        return;
    }
    // Result and notice come after the store has succeeded, and both use the row as it was
    // returned.
    prvAddResultRow(row);
    prvNotifyContactChange(PELK_DCT_DATAADDED, sGUID, row);
}

void clsContactHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml,
                                          const QString &sLinkManInfoXml, QString &sErrMsg)
{
    sErrMsg.clear();
    QString row = sDataXml;
    if (!prvUpdateContact(sGUID, row, sLinkManInfoXml)) {
        // A failure without a text must still keep the card open.
        sErrMsg = m_err.GetErrorMsg();
        if (sErrMsg.isEmpty())
            sErrMsg = QStringLiteral("更新联系人出错，修改没有保存，请重试。");
        return;
    }
    // Like the result, the notice carries the card's row, with a number given during this save
    // already in it.
    prvAddResultRow(row);
    prvNotifyContactChange(PELK_DCT_DATAUPDATED, sGUID, row);
}

// Reading through prvGetContactData also renews the remembered row, so the next save compares
// against what the card shows now. Without that the same conflict would be reported again.
bool clsContactHelper::ReloadAction(const QString &sGUID, QString &sDataXml, QString &sLinkManInfoXml)
{
    m_err.Clear();
    return prvGetContactData(sGUID, sDataXml, sLinkManInfoXml);
}

// Deletes the contact, then reports it. Whether the employee may delete is left to the database,
// whose refusal becomes the error. After false no listener was told and sResultXml is empty,
// unless the failure arose after the deletion itself.
bool clsContactHelper::DeleteItem(const QString &sItemGUID, const QString &sEmpGUID, QString *sResultXml)
{
    m_err.Clear();
    if (sResultXml)
        sResultXml->clear();
    if (!prvDeleteContact(sItemGUID, sEmpGUID))
        return false;
    return pelk::guard(m_err, false, [&] {
        if (sResultXml) {
            // Builds a data element with one row whose single column "guid" holds the deleted
            // contact, so the caller can tell which one is gone.
            pelk::xml::Document doc;
            pelk::xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
            pelk::xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
            pelk::xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), kGuid);
            col.setAttribute(QStringLiteral("value"), sItemGUID);
            *sResultXml = data.xml();
        }
        // The notice takes its text by reference, so an empty variable is needed even though a
        // deletion has no row to pass.
        QString none;
        prvNotifyContactChange(PELK_DCT_DATADELETED, sItemGUID, none);
        return true;
    });
}

// Lets the user pick persons for a company in the search window. Nothing is linked here: each
// chosen person is announced as an added contact, and the listener decides what to do with it. The
// first two parameters are not used, and sCompanyName is only read.
bool clsContactHelper::AddCompanyLinkmanUI_Select(const QString &, qint32 &, QString &sCompanyName, QWidget *ParentForm)
{
    m_err.Clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems condition;
        // Presets the search with one condition, the company name in the field "personal", limited
        // to persons; the option "enablecompany" set to 0 below goes with this.
        condition.Add(QStringLiteral("company"), QStringLiteral("person"));
        condition.Add(QStringLiteral("count"), QStringLiteral("1"));
        condition.Add(QStringLiteral("data1"), sCompanyName);
        condition.Add(QStringLiteral("field1"), QStringLiteral("personal"));
        QString chosen;
        {
            // The enclosing block ends the window's life before the persons are announced, so the
            // listener is not called while it is still open.
            Unloading<IContactFindWindow> find{ContactWindowFactory::NewFind(ParentForm)};
            find.window->SetHostObj(m_host);
            find.window->Load();
            find.window->SetOption(QStringLiteral("<row><col name='showokbutton' value='1'/>"
                                                  "<col name='enablecompany' value='0'/></row>"));
            find.window->SetConditionData(savedRow(condition));
            find.window->ShowModal(ParentForm);
            if (find.window->InputOK())
                find.window->GetSelectedContactList(chosen);
        }
        // Closing the window without a choice is no error.
        if (chosen.isEmpty())
            return true;
        PcuDataset persons;
        if (!persons.AddData(QStringLiteral("D"), chosen))
            persons.RaiseLastError();
        const qint32 rows = persons.GetDataRowCount(QStringLiteral("D"));
        for (qint32 i = 1; i <= rows; ++i) {
            QString rowXml;
            // A row that cannot be read, or that names no person below, is passed over and the
            // others are still announced.
            if (!persons.GetDataRow(QStringLiteral("D"), i, rowXml))
                continue;
            const PcuGeneralItemsPtr row = persons.GetDataRowColItems(QStringLiteral("D"), i);
            const QString person = row ? row->GetItemValueByName(QStringLiteral("_guid_")) : QString();
            if (!person.isEmpty())
                prvNotifyContactChange(PELK_DCT_DATAADDED, person, rowXml);
        }
        return true;
    });
}

// Removes one person from a company's list for the current employee. It runs the same definition
// as prvDeleteLinkmanItem, but starts with a cleared error and puts the step's message before the
// engine's text, ready to be shown to the user.
bool clsContactHelper::DeleteLinkmanXref(const QString &sCompanyGUID, const QString &sContactGUID)
{
    m_err.Clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sCompanyGUID);
        params.Add(QStringLiteral("contactguid"), sContactGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        if (!engine.SimpleDeleteDataItem(QStringLiteral("con.deletelinkmanitem"), &params))
            raiseStep(QStringLiteral("删除具体联系人信息时出现如下错误："), engine.GetLastError());
        return true;
    });
}
