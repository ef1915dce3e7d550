// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLCaseHelper.h"

#include "HostErrors.h"
#include "HostThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeTransactionCall.h"

#include "PdsCaseViewRight.h"
#include "PdsDatabaseFault.h"
#include "PdsRightAnswer.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkMessage.h"

#include "XmlDocument.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>

#include <optional>

namespace {

// The state the case engine gives a case until it is numbered.
constexpr qint32 kDraftState = 10;

// The name the case's GUID travels under in nearly all the calls below. The splitter spells the
// same word itself, but there it is the XML attribute that tags a data entry.
const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
// The fields of the general tab, the columns "case.updatecaseitemversion" writes.
const QStringList kGeneralTabColumns = {
    QStringLiteral("case_legal_aid_flag"), QStringLiteral("case_abroad_type"), QStringLiteral("case_phase"),
    QStringLiteral("case_role"),           QStringLiteral("case_role_opposing_name"), QStringLiteral("case_name"),
    QStringLiteral("case_desc"),           QStringLiteral("case_solution"),   QStringLiteral("dealership_values")};

// The case list takes its switches as text, so a bool must become "1" or "0" before it is added.
QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The entry of "case.getcasedata_generalsfb" split in two: the columns named "sfbrow_..." move to a
// block "sfb" of their own names, which has no record where the case has no such row.
void splitSfbBlock(pelk::xml::Node root, const QString &sGeneralTag)
{
    // Seven characters, cut off below when a column moves: "sfbrow__guid_" becomes "_guid_".
    static const QString prefix = QStringLiteral("sfbrow_");
    static const QString name = QStringLiteral("name");
    pelk::xml::Node entry;
    // Finds the entry by its tag, the identifier the call was given. Without a match entry stays
    // null and the method throws, which the caller's guard turns into a failed read.
    for (const pelk::xml::Node &node : root.childNodes()) {
        if (node.nodeName() == u"data" && node.attribute(QStringLiteral("guid")) == sGeneralTag) {
            entry = node;
            break;
        }
    }
    if (entry.isNull())
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("读取的卷宗数据缺少基本信息。"));
    // The deep copy has to be taken before anything is removed: the two loops then strip opposite
    // halves, the prefixed columns from the original and the rest from the copy. Cloning later
    // would lose the prefixed columns for good.
    pelk::xml::Node sfb = root.appendChild(entry.cloneNode(true));
    // The copy still carries the general tag at this point; without a new one two entries would
    // answer to the same name.
    sfb.setAttribute(QStringLiteral("guid"), QStringLiteral("sfb"));
    for (pelk::xml::Node row : entry.childNodes()) {
        for (const pelk::xml::Node &col : row.childNodes()) {
            if (col.attribute(name).startsWith(prefix))
                row.removeChild(col);
        }
    }
    // The copy has as many rows as the original. A row stays as a record when its index is "0" or
    // when its "sfbrow__guid_" column has a value; otherwise it is dropped below, while the "sfb"
    // entry itself remains, possibly empty.
    for (pelk::xml::Node row : sfb.childNodes()) {
        bool record = row.attribute(QStringLiteral("index")) == u"0";
        for (pelk::xml::Node col : row.childNodes()) {
            const QString column = col.attribute(name);
            if (!column.startsWith(prefix)) {
                row.removeChild(col);
                continue;
            }
            // The column text was read before this renaming, so the test on the next line still
            // compares with the prefixed name.
            col.setAttribute(name, column.mid(prefix.size()));
            if (column == u"sfbrow__guid_" && !col.attribute(QStringLiteral("value")).isEmpty())
                record = true;
        }
        // Decided only after all columns of the row were seen, because the GUID column may stand
        // anywhere among them.
        if (!record)
            sfb.removeChild(row);
    }
}

} // namespace

clsCHLCaseHelper::clsCHLCaseHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLCaseHelper"))
{
}

clsCHLCaseHelper::~clsCHLCaseHelper() = default;

// The employee and user GUIDs are read here and nowhere else. Later operations send the stored
// values, so a change of user reaches them only through another call of this method.
void clsCHLCaseHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, true);
    // Cleared ahead of the null test, so that detaching the host does not leave the previous
    // user's identity behind.
    m_empGUID.clear();
    m_userGUID.clear();
    if (!cIHostObj)
        return;
    m_empGUID = cIHostObj->GetCurrentEmpGUID();
    cIHostObj->QueryData(QStringLiteral("@userguid"), m_userGUID);
}

void clsCHLCaseHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

// The result tells whether the question could be asked, bDraft what the answer is. With no row, an
// unreadable row or a state that is no number, the method still answers true and bDraft stays
// false.
bool clsCHLCaseHelper::IsCaseStillDraft(const QString &sCaseGUID, bool &bDraft)
{
    bDraft = false;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        QString rowXml;
        // The last argument asks for the first row only, which is why the answer is parsed below
        // as a single row and not as a list.
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaseinfobyguid"), &params, rowXml, true))
            throw phost::internalError(engine.GetLastError());
        if (!rowXml.trimmed().isEmpty()) {
            PcuGeneralItems row;
            if (row.Parse(rowXml)) {
                // toInt reports through numeric whether the text was a number. " 10 " is trimmed,
                // read as 10 and makes a draft; "20" is a number but no draft; an empty text fails
                // the conversion and is no draft either.
                bool numeric = false;
                const qint32 state = row.GetItemValueByName(QStringLiteral("case_status")).trimmed().toInt(&numeric);
                bDraft = numeric && state == kDraftState;
            }
        }
        return true;
    });
}

// The case travels as "guid" and the document as "docguid"; swapping the two would address the
// wrong record.
bool clsCHLCaseHelper::SetCaseAgreementDoc(const QString &sCaseGUID, const QString &sDocGUID)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        params.Add(QStringLiteral("docguid"), sDocGUID);
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.setcaseagreementdoc"), &params))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
}

// Two answers to keep apart: the result is false only when the check itself failed, while a
// refusal is a successful call with bCanBeDeleted false. The employee is the caller's choice here,
// not the one stored by SetHostObj.
bool clsCHLCaseHelper::CaseCanBeDeleted(const QString &sCaseGUID, const QString &sEmpGUID, bool &bCanBeDeleted,
                                        QString *sReason)
{
    // Outputs are reset before the guard, so a check that throws leaves "not deletable" and no
    // reason from an earlier call.
    bCanBeDeleted = false;
    if (sReason)
        sReason->clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        params.Add(kEmpGuid, sEmpGUID);
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.candelete"), &params, rowXml, true))
            throw phost::internalError(engine.GetLastError());
        const PdsRightAnswer answer = PdsRightAnswer::Read(rowXml);
        bCanBeDeleted = answer.Granted();
        // The text is passed on for a refusal only; a granted deletion leaves the reason empty
        // even if the answer carried one.
        if (!bCanBeDeleted && sReason)
            *sReason = answer.Reason();
        return true;
    });
}

// One statement serves all combinations: the three switches, the type, the state, the dates and
// the category all travel as text parameters, and the choice of cases is left to the database.
bool clsCHLCaseHelper::GetCaseDataList(QString &sDataXml, bool bMyCase, bool bInvolveCase, bool bOtherCase,
                                       qint32 nCaseType, qint32 nCaseStatus, const QDate &dtFrom, const QDate &dtTo,
                                       const QString &sCategoryGUID)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kEmpGuid, m_empGUID);
        params.Add(QStringLiteral("userguid"), m_userGUID);
        params.Add(QStringLiteral("casetype"), QString::number(nCaseType));
        params.Add(QStringLiteral("casestatus"), QString::number(nCaseStatus));
        // A null dtFrom sends "1901-12-31", while 1 May 2024 sends "2024-05-01". The database
        // therefore always gets two dates and needs no case for a missing one.
        params.Add(QStringLiteral("fromdate"), DateParam(dtFrom, QDate(1901, 12, 31)));
        // The default is worked out at each call. On 10 June 2024 a null dtTo sends "2024-06-11".
        params.Add(QStringLiteral("todate"), DateParam(dtTo, QDate::currentDate().addDays(1)));
        params.Add(QStringLiteral("mycase"), flag(bMyCase));
        params.Add(QStringLiteral("involvecase"), flag(bInvolveCase));
        params.Add(QStringLiteral("othercase"), flag(bOtherCase));
        params.Add(QStringLiteral("casecategory"), sCategoryGUID);
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaselist"), &params, sDataXml))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
}

// Works like GetCaseDataList with the same date defaults, but filters by approval state and
// identifies the caller by the employee alone; the user GUID is not sent.
bool clsCHLCaseHelper::GetCaseDataList_Approval(QString &sDataXml, qint32 nApprStatus, const QDate &dtFrom,
                                                const QDate &dtTo)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kEmpGuid, m_empGUID);
        params.Add(QStringLiteral("apprstatus"), QString::number(nApprStatus));
        params.Add(QStringLiteral("fromdate"), DateParam(dtFrom, QDate(1901, 12, 31)));
        params.Add(QStringLiteral("todate"), DateParam(dtTo, QDate::currentDate().addDays(1)));
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaselist_approval"), &params, sDataXml))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
}

// Reads a file and not the database, so it needs no engine and works before a host is set.
bool clsCHLCaseHelper::GetCaseDataList_FindResult(const QString &sFindResultFile, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        // A file that cannot be looked at counts as missing.
        if (sFindResultFile.isEmpty() || !QFileInfo(sFindResultFile).isFile())
            return true;
        PcuDataset dataset;
        // From here on the file exists, so trouble is an error and no longer an empty answer: both
        // a file that cannot be parsed and one without a "result" block raise the dataset's own
        // error into the guard.
        if (!dataset.ParseFile(sFindResultFile, QStringLiteral("//data")))
            dataset.RaiseLastError();
        if (!dataset.GetData(QStringLiteral("result"), sDataXml))
            dataset.RaiseLastError();
        return true;
    });
}

// When AskCaseRight throws, the guard records the error and answers -1, and sResultStr stays empty
// as cleared here. Callers must test for -1 apart from the refusal codes, as only then does the
// recorded error explain the outcome.
qint32 clsCHLCaseHelper::GetCaseShareItem(const QString &sCaseGUID, const QString &sResFunUID, QString &sResultStr)
{
    sResultStr.clear();
    return pelk::guard(m_err, qint32(-1), [&] {
        // EngineIfSet may give null, unlike the reference the other operations take from Engine,
        // so a missing engine is left to AskCaseRight to deal with.
        const PdsRightAnswer answer = PdsCaseViewRight::AskCaseRight(EngineIfSet(), m_userGUID, sCaseGUID, sResFunUID);
        sResultStr = answer.Reason();
        return answer.Code();
    });
}

// Each question goes through GetCaseShareItem, which starts by clearing the recorded error. A
// failure worth keeping must therefore be copied into a local before the next right is asked, and
// put back at the end.
bool clsCHLCaseHelper::HasCaseViewRight(const QString &sCaseGUID)
{
    // A right asked while the connection is gone (the server away) is no right refused: when none is
    // granted, that failure stays recorded for the caller to tell. Any other failed call refuses its
    // right alone.
    std::optional<pelk::Error> failure;
    const bool granted = PdsCaseViewRight::AnyViewRight([&](const QString &right) {
        QString reason;
        const qint32 code = GetCaseShareItem(sCaseGUID, right, reason);
        IPdaeDataAccess *engine = EngineIfSet();
        // Only the engine's own report of a lost connection, or of the schema changed under it,
        // counts: a call it refused for another reason (an unknown definition) refuses the right, as
        // before.
        if (code == -1 && !failure && prvDatabaseAway(engine)) {
            // Raising the recorded error and catching it at once is how a copy of it is obtained.
            // The test for an empty failure above keeps the first such error, not the last.
            try {
                RaiseLastError();
            } catch (const pelk::Error &e) {
                failure = e;
            }
        }
        return code;
    });
    // Wipes whatever the last question left behind, then restores the kept failure if nothing was
    // granted. Example: the codes -1 (connection lost) and then 0 give true with no error; -1
    // (connection lost) and then only refusals give false with that error.
    m_err.Clear();
    if (!granted && failure)
        m_err.SetError(&*failure);
    return granted;
}

// If AskOpenRights throws, the assignment never happens and the hash stays empty. An empty hash
// with an error means the database was away; an empty hash without one means the call gave no
// answers for another reason.
QHash<QString, PdsRightAnswer> clsCHLCaseHelper::GetCaseOpenRights(const QString &sCaseGUID)
{
    QHash<QString, PdsRightAnswer> answers;
    const bool asked = pelk::guard(m_err, false, [&] {
        answers = PdsCaseViewRight::AskOpenRights(EngineIfSet(), m_userGUID, sCaseGUID);
        return true;
    });
    if (!asked)
        prvKeepOnlyLostConnection();
    return answers;
}

// Tries the single call first and has three ways out: answers arrived and decide, the database was
// away and the result is false with the error kept, or the call was of no use and the rights are
// asked singly.
bool clsCHLCaseHelper::HasCaseViewRight(const QString &sCaseGUID, QHash<QString, PdsRightAnswer> &cOpenRights)
{
    cOpenRights = GetCaseOpenRights(sCaseGUID);
    if (cOpenRights.isEmpty()) {
        // Relies on GetCaseOpenRights having cleared any other error. Without that, an ordinary
        // failed call would end here and the one-by-one questions would never be tried.
        if (!GetLastError().isEmpty())
            return false;
        // Resolves to the overload with one parameter, so this is no recursion. cOpenRights is
        // left empty, and a caller must not read that as a refusal.
        return HasCaseViewRight(sCaseGUID);
    }
    // Judged from the answers already in hand, with no further database call. The lookup is by
    // exact text, so the keys in the hash and the view rights must be spelled alike.
    return PdsCaseViewRight::AnyViewRight([&](const QString &right) { return cOpenRights.value(right).Code(); });
}

// Judges the error recorded at this moment, so it has to be called before m_err is cleared or
// another operation runs.
bool clsCHLCaseHelper::prvDatabaseAway(IPdaeDataAccess *cEngine) const
{
    const QString error = GetLastError();
    // A lost connection needs both signs: the engine says it is down and the recorded text says so
    // too, since either alone could belong to another failure. The schema test reads the text only
    // and so also works without an engine.
    return (cEngine && !cEngine->IsConnectionOK() && error.contains(pelk::lostConnectionText()))
           || PdsDatabaseFault::TellsSchemaChange(error);
}

void clsCHLCaseHelper::prvKeepOnlyLostConnection()
{
    // Only the engine's own report of a lost connection, or of the schema changed under it, counts:
    // a call it refused for another reason (an unknown definition) refuses the rights.
    if (prvDatabaseAway(EngineIfSet()))
        return;
    m_err.Clear();
}

// Builds one function call per pair, the first part being the identifier its block is found under
// and the second the statement's name, and runs them all in one transaction.
bool clsCHLCaseHelper::prvRunCaseTransaction(const QString &sCaseGUID,
                                             const std::vector<std::pair<QString, QString>> &cCalls, bool bAddIndex,
                                             QString &sDatasetXml)
{
    sDatasetXml.clear();
    const bool done = pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PdaeTransactionCall trans;
        PdaeFunctionCall call;
        qint32 index = 0;
        for (const auto &[id, function] : cCalls) {
            // The same call object is used for each pair. Without the reset the parameters of the
            // previous round would still be in it.
            call.Reset();
            call.SetFunctionGUID(id);
            call.AddParam(kGuid, sCaseGUID);
            call.AddParam(kEmpGuid, m_empGUID);
            // Numbers the calls from 1, as the counter is raised before use: two calls carry "1"
            // and "2".
            if (bAddIndex)
                call.AddParam(QStringLiteral("index"), QString::number(++index));
            call.SetFunctionName(function);
            if (!trans.AddFunction(call))
                trans.RaiseLastError();
        }
        QString transXml;
        if (!trans.Save(transXml))
            trans.RaiseLastError();
        if (!engine.RunTransaction(transXml, sDatasetXml))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
    // A failed run may already have written to the output; clearing it keeps a caller from reading
    // half an answer.
    if (!done)
        sDatasetXml.clear();
    return done;
}

// Only a hint to the engine: there is no result, and without an engine nothing happens and no
// error is recorded. The reads that follow must work just the same if this was never called.
void clsCHLCaseHelper::ReadCaseOpenAhead(const QString &sCaseGUID)
{
    IPdaeDataAccess *engine = EngineIfSet();
    if (!engine)
        return;
    // The same two parameters GetCaseData_General and GetCaseData_ContactList send. A change to
    // theirs has to be made here as well, or the reads started early are not the ones asked for
    // later.
    PcuGeneralItems params;
    params.Add(kGuid, sCaseGUID);
    params.Add(kEmpGuid, m_empGUID);
    // In the order the window reads them: the general data, then the contacts.
    engine->ReadAhead({QStringLiteral("case.getcasedata_generalsfb"), QStringLiteral("case.getcasedata_contactlist")},
                      &params);
}

bool clsCHLCaseHelper::GetCaseData_General(const QString &sCaseGUID, QString &sDatasetXml)
{
    // One statement answers both blocks: one snapshot without a transaction, one round trip. Its
    // row is split into the two blocks the window reads, as their own reads would give them.
    sDatasetXml.clear();
    // One tag used three times: as the call's identifier, to look up its result type and to find
    // its entry for the split. All three must agree.
    const QString general = QStringLiteral("general");
    const bool done = pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PdaeFunctionCall call;
        call.SetFunctionGUID(general);
        call.SetFunctionName(QStringLiteral("case.getcasedata_generalsfb"));
        call.AddParam(kGuid, sCaseGUID);
        call.AddParam(kEmpGuid, m_empGUID);
        QString callXml;
        if (!call.Save(callXml))
            call.RaiseLastError();
        QString resultXml;
        if (!engine.RunFunction(callXml, resultXml))
            throw phost::internalError(engine.GetLastError());
        PdaeFunctionResult result;
        if (!result.Parse(resultXml))
            result.RaiseLastError();
        // An answer can be well formed and still hold something other than data for this call;
        // splitting that would make no sense, so the engine's error is reported instead.
        if (result.GetResultType(general) != DBAE_OUTPUT_DATA)
            throw phost::internalError(engine.GetLastError());
        // Changes the result's own document in place, so it must come before Save, which writes
        // out both blocks.
        splitSfbBlock(result.ResultXMLDOMDoc().documentElement(), general);
        if (!result.Save(sDatasetXml))
            result.RaiseLastError();
        return true;
    });
    if (!done)
        sDatasetXml.clear();
    return done;
}

// A single call, yet sent through the transaction path, so the answer comes back as a dataset with
// the block "trans" and not as a bare data item.
bool clsCHLCaseHelper::GetCaseData_TransList(const QString &sCaseGUID, QString &sDatasetXml)
{
    // One statement reads each entry once for all four views; the tab works out each view's rows.
    return prvRunCaseTransaction(sCaseGUID, {{QStringLiteral("trans"), QStringLiteral("case.getcasedata_transviews")}},
                                 false, sDatasetXml);
}

// The common body of the list reads below, which differ only in the statement they name. sFuncName
// goes to the engine as given, so a misspelt name shows up only when the call is run.
bool clsCHLCaseHelper::prvGetCaseData(const QString &sCaseGUID, const QString &sFuncName, QString &sDataXml,
                                      bool bFirstRowOnly, bool bAddEmpGUID)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        // Left out altogether when not wanted, not sent empty, so a statement without this
        // parameter can be read through here too.
        if (bAddEmpGUID)
            params.Add(kEmpGuid, m_empGUID);
        if (!engine.SimpleGetDataItem(sFuncName, &params, sDataXml, bFirstRowOnly))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
}

// Like the other list reads that follow, asks for all rows (false) and sends the stored employee
// (true).
bool clsCHLCaseHelper::GetCaseData_ContactList(const QString &sCaseGUID, QString &sCaseDataXml)
{
    return prvGetCaseData(sCaseGUID, QStringLiteral("case.getcasedata_contactlist"), sCaseDataXml, false, true);
}

bool clsCHLCaseHelper::GetCaseData_TaskList(const QString &sCaseGUID, QString &sCaseDataXml)
{
    return prvGetCaseData(sCaseGUID, QStringLiteral("case.getcasedata_tasklist"), sCaseDataXml, false, true);
}

bool clsCHLCaseHelper::GetCaseData_DocList(const QString &sCaseGUID, QString &sCaseDataXml)
{
    return prvGetCaseData(sCaseGUID, QStringLiteral("case.getcasedata_doclist"), sCaseDataXml, false, true);
}

bool clsCHLCaseHelper::GetCaseData_MaterialList(const QString &sCaseGUID, QString &sCaseDataXml)
{
    return prvGetCaseData(sCaseGUID, QStringLiteral("case.getcasedata_materiallist"), sCaseDataXml, false, true);
}

bool clsCHLCaseHelper::GetCaseData_CommissionRateList(const QString &sCaseGUID, QString &sCaseDataXml)
{
    return prvGetCaseData(sCaseGUID, QStringLiteral("case.getcasedata_commissionrate"), sCaseDataXml, false, true);
}

bool clsCHLCaseHelper::GetCaseData_HourRateList(const QString &sCaseGUID, QString &sCaseDataXml)
{
    return prvGetCaseData(sCaseGUID, QStringLiteral("case.getcasedata_hourrate"), sCaseDataXml, false, true);
}

// Runs in three stages: the right is checked, the sent row is reduced to the columns that may be
// written, and then compare and update are tried in a loop until the update meets the row version
// it was compared with.
bool clsCHLCaseHelper::SaveCaseData(const QString &sCaseGUID, const QString &sDataXml, const QString &sReadRowXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        // The store asks the right itself: the tab's locked inputs are no check.
        const PdsRightAnswer right =
            PdsCaseViewRight::AskCaseRight(&engine, m_userGUID, sCaseGUID, QStringLiteral("case.general.edit"));
        // A refusal leaves through the same path as an error, so the caller sees false with the
        // reason recorded. The general text stands in when the answer gave no reason.
        if (!right.Granted())
            throw phost::internalError(right.Reason().isEmpty() ? QStringLiteral("抱歉，您没有该卷宗的相应权限。")
                                                                : right.Reason());
        // Turns an unreadable row into an exception with the parser's explanation. Ignoring it
        // would compare against an empty row and mistake missing values for changes.
        const auto parse = [](const QString &sRowXml, PcuGeneralItems &row) {
            QString why;
            if (!row.Parse(sRowXml, false, {}, &why))
                throw phost::internalError(why);
        };
        // The tab's own fields only: a row naming the state, the number, the lead lawyer or another
        // tab's columns stores none of them.
        PcuGeneralItems sent;
        parse(sDataXml, sent);
        PcuGeneralItems changes;
        // Items count from 1, so the loop includes Count itself.
        for (qint32 i = 1; i <= sent.Count(); ++i) {
            const auto item = sent.Item(i);
            // Names are trimmed and compared without regard to case, and the first of two equal
            // ones wins. Given " Case_Name ", "case_name" and "case_status", only the first is
            // taken, as "case_name"; the second is a duplicate and the third is not a column of
            // this tab.
            if (kGeneralTabColumns.contains(item->Name().trimmed(), Qt::CaseInsensitive)
                && !changes.GetItemByName(item->Name().trimmed()))
                changes.Add(item->Name().trimmed().toLower(), item->Value());
        }
        // Nothing to write counts as saved. Without this stop an empty row would go to the update.
        if (changes.Count() == 0)
            return true;
        QString changesXml;
        QString why;
        // Done once before the loop, as the changes stay the same however often the compare is
        // repeated.
        if (!changes.Save(changesXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw phost::internalError(why);
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        params.Add(kEmpGuid, m_empGUID);
        PcuGeneralItems versionParams;
        versionParams.Add(kGuid, sCaseGUID);
        // Another user's save between the compare and the update raises the version and the update
        // finds no row: the compare runs again on the row as it is then, a few times at most.
        constexpr int kAttempts = 4;
        // No end condition here: the loop is left by the return after a successful update or by
        // one of the throws, and at the latest in the fourth round.
        for (int attempt = 1;; ++attempt) {
            // The version first: a change after it raises it, so the row read next is never newer
            // than the version the update names.
            QString versionXml;
            if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaserowversion"), &versionParams, versionXml, true))
                throw phost::internalError(engine.GetLastError());
            QString storedXml;
            // The row is read only if a version was found. An empty version skips the query,
            // leaves storedXml empty and is caught by the next test.
            if (!versionXml.isEmpty()
                && !engine.SimpleGetDataItem(QStringLiteral("case.getcasedata_general"), &params, storedXml, true))
                throw phost::internalError(engine.GetLastError());
            // No version or no row means there is nothing left to update, which the user is told
            // with the same text as for a conflicting change.
            if (versionXml.isEmpty() || storedXml.isEmpty())
                throw phost::internalError(phost::ThisUtils::CaseChangedText());
            PcuGeneralItems stored;
            parse(storedXml, stored);
            PcuGeneralItems read;
            // Without a row from the window the stored row stands for both sides, so the compare
            // below cannot refuse. This holds in each round anew, since storedXml is read again.
            parse(sReadRowXml.isEmpty() ? storedXml : sReadRowXml, read);
            // A field the user changed that another user changed since the read refuses the save:
            // one of the two changes would be lost unseen.
            for (qint32 i = 1; i <= changes.Count(); ++i) {
                const auto item = changes.Item(i);
                const QString storedValue = stored.GetItemValueByName(item->Name());
                // Example with the value read as "A": stored "A" and sent "C" passes; stored "B"
                // and sent "C" is refused; stored "B" and sent "B" passes, because both users
                // wrote the same.
                if (storedValue != read.GetItemValueByName(item->Name()) && storedValue != item->Value())
                    throw phost::internalError(phost::ThisUtils::CaseChangedText());
            }
            PdaeTransactionBuilder trans;
            trans.Begin(QStringLiteral("case"), QStringLiteral("case.updatecaseitemversion"));
            trans.AddParam(kGuid, sCaseGUID);
            PcuGeneralItems versionRow;
            parse(versionXml, versionRow);
            // Names the version read at the start of this round. A version kept from an earlier
            // round would make each further update miss the row.
            trans.AddParam(QStringLiteral("rowversion"), versionRow.GetItemValueByName(QStringLiteral("row_version")));
            trans.AddRow(changesXml);
            trans.End();
            QString resultXml;
            // A failed update is an expected outcome here, so it is tested and its result examined
            // before anything is thrown.
            if (trans.TryRun(engine, resultXml))
                return true;
            PdaeFunctionResult result;
            result.Parse(resultXml);
            // Only a changed row is worth another round. Any other error would most likely return,
            // so it ends the save with the engine's text.
            if (result.GetResultErrorNumber(QStringLiteral("case")) != pelk::ErrorNumber::RowChanged)
                throw phost::internalError(engine.GetLastError());
            // Rounds one to three fall through and start again with a fresh version and row, so
            // another user's change to the same field is caught by the next compare. The fourth
            // gives up with the text for a changed case.
            if (attempt == kAttempts)
                throw phost::internalError(phost::ThisUtils::CaseChangedText());
        }
    });
}
