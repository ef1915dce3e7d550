// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsCommonOperation.h"

#include "PdsRightAnswer.h"
#include "PdsThisUtils.h"
#include "PdsXmlUtils.h"

#include "IPdsDataAccess.h"
#include "PcuGeneralItems.h"
#include "PdaeColumnDataItems.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionCall.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"
#include "PelkPassword.h"
#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <cstdio>

namespace {

using Params = QList<std::pair<QString, QString>>;

// Runs the shared database operations as named engine functions and turns every kind of failure
// into a recorded error. Simple operations pass a PcuGeneralItems list straight to the engine and
// parse the row that comes back; others build a call document through runOneCall or a transaction.
// Helpers throw through fail or raiseEngineError, and the public operations catch this, store it
// in m_err and return their failure value. The engine must be set before an operation runs, and
// the host information before a log-on, because both the log-on and the record of a refusal send
// it along. The log-on is the only operation here that has to undo work on the server when a later
// step fails.
[[noreturn]] void fail(const QString &description, qint32 number = pelk::ErrorNumber::Internal)
{
    throw pelk::Error(number, description, pds::ProductName());
}

// A hash that no typed password matches. An unknown login id is checked against it, so that the
// answer takes as long as for a known one and its time does not tell which login ids exist.
const QString &unmatchableHash()
{
    // Made once, on first use, from a random password that is not kept; later calls reuse the same
    // hash.
    static const QString hash = pelk::crypto::hashPassword(pelk::crypto::randomPassword(32));
    return hash;
}

// The logo's file name: the GUID in its braced upper-case form, a point and the extension. Empty
// when the GUID is no GUID or the extension is more than a short run of letters and digits, so that
// no text of the database can lead the file elsewhere.
QString logoFileName(const QString &sLogoGUID, const QString &sExt)
{
    // Anchored at the very end: "$" would also let a final line break through.
    static const QRegularExpression guidForm(QRegularExpression::anchoredPattern(
        QStringLiteral("\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?")));
    // The braces must come as a pair or not at all: the pattern alone would accept "{" without
    // "}", so the startsWith and endsWith results are compared as well.
    const QString guid = sLogoGUID.trimmed();
    if (!guidForm.match(guid).hasMatch() || guid.startsWith(u'{') != guid.endsWith(u'}')
        || !(sExt.isEmpty() || pelk::name::isPlainExtension(sExt)))
        return {};
    // Going through QUuid gives one spelling for each GUID, so "ab12..." and "{AB12...}" lead to
    // the same file. An empty extension is allowed and leaves the name ending in the point.
    return QUuid::fromString(guid).toString(QUuid::WithBraces).toUpper() + u'.' + sExt;
}

} // namespace

PdsCommonOperation::PdsCommonOperation()
{
    // Sets the default source names of the error holder.
    m_err.SetDefaultErrorInfo(pds::ProductName(), QStringLiteral("PdsCommonOperation"));
}

PdsCommonOperation::~PdsCommonOperation() = default;

QString PdsCommonOperation::LogOnRefusedMessage()
{
    return QStringLiteral("输入的用户名或密码错误。");
}

void PdsCommonOperation::RaiseLastError() const
{
    // Turns the recorded error back into an exception; OptUserLogOn relies on this to pass on a
    // failure of OptRetrieveUserInfo.
    m_err.Raise();
}

QString PdsCommonOperation::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PdsCommonOperation::SetDBAccessEngine(IPdsDataAccess *cPDAE)
{
    m_engine = cPDAE;
}

void PdsCommonOperation::SetHostInfo(const QString &sModuleName, const QString &sStationID, const QString &sStationName)
{
    // Used only as parameters of "pco.logon" and "pco.logonrefused"; until they are set, empty
    // texts are sent.
    m_moduleName = sModuleName;
    m_stationID = sStationID;
    m_stationName = sStationName;
}

IPdsDataAccess &PdsCommonOperation::Engine() const
{
    // Operations call this inside their try block or guard, so a missing engine ends up as a
    // recorded error like any other failure.
    if (!m_engine)
        fail(QStringLiteral("对象变量或 With 块变量未设置"), pelk::ErrorNumber::ObjectNotSet);
    return *m_engine;
}

namespace {

// Makes the engine raise the failure it answered; one that recorded none still fails.
[[noreturn]] void raiseEngineError(IPdsDataAccess &engine)
{
    // The fail below is reached only if this returns, which keeps the [[noreturn]] promise in
    // either case.
    engine.RaiseLastError();
    fail(QStringLiteral("数据访问引擎出错，但没有给出原因。"));
}

// Runs one call; its result document and the call's GUID, under which its entries stand.
struct CallResult
{
    QString guid;
    std::unique_ptr<PdaeFunctionResult> result = std::make_unique<PdaeFunctionResult>();
};

// Wraps one function in a call document, runs it and parses the answer. It throws when saving,
// running or parsing fails. With bCheckErrorEntry it also throws when the call ran but its own
// entry is an error; without it, the caller has to look for the effect of the call itself.
CallResult runOneCall(IPdsDataAccess &engine, const QString &sFuncName, const Params &params, bool bCheckErrorEntry)
{
    PdaeFunctionCall call;
    call.SetFunctionName(sFuncName);
    for (const auto &[name, value] : params)
        call.AddParam(name, value);
    QString callXml;
    if (!call.Save(callXml))
        call.RaiseLastError();
    CallResult out;
    // Taken from the call before it goes out of scope, since the entries of the result document
    // are looked up by it.
    out.guid = call.FunctionGUID();
    QString resultXml;
    if (!engine.RunFunction(callXml, resultXml))
        raiseEngineError(engine);
    if (!out.result->Parse(resultXml))
        out.result->RaiseLastError();
    if (bCheckErrorEntry && out.result->GetResultType(out.guid) == DBAE_OUTPUT_ERROR)
        out.result->RaiseResultError(out.guid);
    return out;
}

} // namespace

bool PdsCommonOperation::OptRetrieveUserInfo(const QString &sSessionGUID, const QString &sUserGUID, QString &sXmlResult)
{
    sXmlResult.clear();
    return pelk::guard(m_err, false, [&] {
        PdaeTransactionCall trans;
        PdaeFunctionCall call;
        // The ids "user" and "session" are set as the function GUIDs, so a reader of the result
        // finds the two entries under fixed names instead of generated ones.
        const std::pair<QString, std::pair<QString, QString>> calls[] = {
            {QStringLiteral("user"), {QStringLiteral("pco.getuserinfobyguid"), sUserGUID}},
            {QStringLiteral("session"), {QStringLiteral("pco.getsessioninfobyguid"), sSessionGUID}},
        };
        for (const auto &[id, target] : calls) {
            // One call object serves both entries, so it is reset before each is filled.
            call.Reset();
            call.SetFunctionGUID(id);
            call.SetFunctionName(target.first);
            call.AddParam(QStringLiteral("guid"), target.second);
            if (!trans.AddFunction(call))
                trans.RaiseLastError();
        }
        QString transXml;
        if (!trans.Save(transXml))
            trans.RaiseLastError();
        // The result is handed on unparsed; true means that the transaction ran.
        if (!Engine().RunTransaction(transXml, sXmlResult))
            raiseEngineError(Engine());
        return true;
    });
}

bool PdsCommonOperation::OptGetContactInfo(const QString &sGUID, QString &sContactDataXml, const QString *sLogoFileFolder)
{
    sContactDataXml.clear();
    m_err.Clear();
    try {
        CallResult contact = runOneCall(Engine(), QStringLiteral("pco.getcontactbyguid"),
                                        {{QStringLiteral("guid"), sGUID}}, true);
        // Rows are counted from 1. A contact that does not exist gives no row and is answered as a
        // failure, not as empty XML.
        std::unique_ptr<PdaeColumnDataItems> row = contact.result->GetResultDataItem(contact.guid, 1);
        if (!row)
            fail(QStringLiteral("Specified Contact data can't be found."));

        const QString logoGUID = row->GetItemValueByName(QStringLiteral("logo_guid"));
        QString ext = row->GetItemValueByName(QStringLiteral("file_ext_name"));
        // The stored extension may carry its point: ".png" becomes "png", because logoFileName
        // adds the point itself.
        if (ext.startsWith(u'.'))
            ext = ext.mid(1).trimmed();
        const QString fileName = logoFileName(logoGUID, ext);
        // The logo is optional. Without a GUID, a folder or a usable file name the step is
        // skipped, and the contact is still answered, just without the column "logo_file".
        if (!logoGUID.isEmpty() && sLogoFileFolder && !sLogoFileFolder->isEmpty() && !fileName.isEmpty()) {
            const QString folder = pds::ThisUtils::NormalizeFolderPath(*sLogoFileFolder);
            const QString target = folder + fileName;
            // The picture is written under a name of its own and takes the logo's name only once it is
            // complete, so a reader never meets a half-written logo.
            const QString part = folder + pds::ThisUtils::GenerateGUID(Pcu_GUID_FORMAT_PUREDATA) + QStringLiteral(".part");
            // An error the logo call reports does not fail the contact: it just has no logo.
            runOneCall(Engine(), QStringLiteral("pco.getcontactlogofilebyguid"),
                       {{QStringLiteral("guid"), logoGUID}, {QStringLiteral("file"), part}}, false);
            // The logo call's error entry was not checked, so the file itself is the proof of
            // success. Both names lie in the same folder, so the rename never has to move data
            // between file systems. If there is no file or the rename fails, the partial file is
            // removed and no path is reported. An engine that fails to run the call at all has
            // already thrown and fails the whole contact.
            if (QFileInfo(part).isFile()
                && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0)
                row->Add(QStringLiteral("logo_file"), target);
            else
                QFile::remove(part);
        }

        QString why;
        if (!row->Save(sContactDataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            fail(why);
        return true;
    } catch (...) {
        // Save may have left text behind, so the output is emptied to keep a failure from looking
        // like a partial contact.
        sContactDataXml.clear();
        m_err.SetError();
        return false;
    }
}

bool PdsCommonOperation::OptUserLogOff(const QString &sSessionGUID, QString *sXmlResult)
{
    // Cleared before the work starts, so a failed log-off leaves the empty text and not an earlier
    // answer.
    if (sXmlResult)
        sXmlResult->clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("sessionguid"), sSessionGUID);
        QString row;
        if (!Engine().SimpleExecuteSQL(QStringLiteral("pco.logoff"), &params, &row, true))
            raiseEngineError(Engine());
        if (sXmlResult)
            *sXmlResult = row;
        return true;
    });
}

void PdsCommonOperation::RollBackSession(const QString &sSessionGUID)
{
    // Calls the engine directly instead of OptUserLogOff, which would write to m_err.
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("sessionguid"), sSessionGUID);
        Engine().SimpleExecuteSQL(QStringLiteral("pco.logoff"), &params, nullptr, true);
    } catch (...) {
        // The failure being answered is what the caller needs to know.
    }
}

void PdsCommonOperation::RecordRefusedLogOn(const QString &sUID)
{
    // Called in the middle of a log-on, so nothing may escape: an exception here would replace the
    // refusal, and the log-on would answer a different error.
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("uid"), sUID);
        params.Add(QStringLiteral("module"), m_moduleName);
        params.Add(QStringLiteral("stationguid"), m_stationID);
        params.Add(QStringLiteral("stationname"), m_stationName);
        Engine().SimpleExecuteSQL(QStringLiteral("pco.logonrefused"), &params, nullptr, false);
    } catch (...) {
        // The refusal is the answer whether or not its record could be written.
    }
}

qint32 PdsCommonOperation::OptUserLogOn(const QString &sUID, const QString &sPWD, qint32 nStatus,
                                        const QString &sExtraInfo, QString &sXmlResult, QString *sSessionGUID)
{
    sXmlResult.clear();
    if (sSessionGUID)
        sSessionGUID->clear();
    m_err.Clear();
    // Stays -1 until a refusal is certain; only a wrong id or password or the server's own code
    // changes it. Any exception thrown elsewhere is therefore answered as a plain failure.
    qint32 code = -1;
    // Empty as long as there is no session to undo; the catch block logs off whatever is named
    // here.
    QString openSession;
    try {
        // The GUID is proposed by this side, but the one in the server's answer is what gets used
        // from then on.
        const QString newSession = pds::ThisUtils::GenerateGUID(PCU_GUID_FORMAT_GENERAL);

        PcuGeneralItems params;
        params.Add(QStringLiteral("UserID"), sUID);
        QString row;
        if (!Engine().SimpleExecuteSQL(QStringLiteral("pco.getuserpwd"), &params, &row, true))
            raiseEngineError(Engine());
        params.Parse(row);
        const QString userGUID = params.GetItemValueByName(QStringLiteral("user_guid"));
        const bool known = !userGUID.isEmpty();
        // Runs for unknown ids too and before the test of known. Returning early for an unknown id
        // would make that answer measurably quicker than a wrong password's.
        const bool matches = pelk::crypto::verifyPassword(
            known ? params.GetItemValueByName(QStringLiteral("password")) : unmatchableHash(), sPWD);
        // The list still holds the user's row with the password hash. It is emptied here because
        // the same list becomes the parameters of "pco.logon".
        params.Reset();
        if (!known || !matches) {
            // Set before fail throws, since the catch block returns whatever code holds at that
            // moment.
            code = 2;
            RecordRefusedLogOn(sUID);
            fail(LogOnRefusedMessage());
        }

        // The server opens the session; it learns who logs on, never the password.
        params.Add(QStringLiteral("sessionguid"), newSession);
        params.Add(QStringLiteral("uid"), sUID);
        params.Add(QStringLiteral("status"), pelk::conv::numberText(qint64(nStatus)));
        params.Add(QStringLiteral("extrainfo"), sExtraInfo);
        params.Add(QStringLiteral("module"), m_moduleName);
        params.Add(QStringLiteral("stationguid"), m_stationID);
        params.Add(QStringLiteral("stationname"), m_stationName);
        if (!Engine().SimpleExecuteSQL(QStringLiteral("pco.logon"), &params, &row, true))
            raiseEngineError(Engine());
        params.Parse(row);
        // Noted before the result code is judged, so a session named in an otherwise unusable
        // answer is logged off as well.
        openSession = params.GetItemValueByName(QStringLiteral("session_guid"));
        const QString logonUserGUID = params.GetItemValueByName(QStringLiteral("user_guid"));

        // Only a present, numeric result code of 0 grants the log-on; anything else refuses it.
        const PdsRightAnswer answer = PdsRightAnswer::Read(row);
        // A missing code leaves the result at -1: for the caller this is a failure, not a refusal
        // with a reason.
        if (!answer.HasCode())
            fail(QStringLiteral("返回结果无效：pco.logon - result_code 缺失或不是数字。"));
        if (!answer.Granted()) {
            // A refused log-on opens no session.
            openSession.clear();
            // The server's code and text are passed on unchanged, so the caller can tell its
            // refusals apart.
            code = answer.Code();
            fail(answer.Reason());
        }

        // The session is already open at this point. If its records cannot be read, rethrowing the
        // recorded error leads to the catch block, which logs the session off and answers -1.
        if (!OptRetrieveUserInfo(openSession, logonUserGUID, sXmlResult))
            RaiseLastError();
        // Written only after the last step that can fail, so a GUID received here belongs to a
        // log-on that succeeded completely.
        if (sSessionGUID)
            *sSessionGUID = openSession;
        return 0;
    } catch (...) {
        // Captured before the rollback, which makes engine calls of its own, so that the first
        // error is the one recorded.
        const pelk::Error failure = pelk::Error::current();
        sXmlResult.clear();
        // A session that the server opened must not outlive a log-on that failed.
        if (!openSession.isEmpty())
            RollBackSession(openSession);
        m_err.SetError(&failure);
        return code;
    }
}

// Follows the first half of OptUserLogOn, up to the verified password. It never calls "pco.logon"
// or RecordRefusedLogOn, so there is no session to roll back and a wrong password leaves no record
// through this path.
qint32 PdsCommonOperation::OptCheckUserPassword(const QString &sUID, const QString &sPWD, QString *sUserGUID)
{
    if (sUserGUID)
        sUserGUID->clear();
    m_err.Clear();
    // As in the log-on, -1 stands for any failure and is replaced by 2 only when the id or
    // password does not match.
    qint32 code = -1;
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserID"), sUID);
        QString row;
        if (!Engine().SimpleExecuteSQL(QStringLiteral("pco.getuserpwd"), &params, &row, true))
            raiseEngineError(Engine());
        params.Parse(row);
        const QString userGUID = params.GetItemValueByName(QStringLiteral("user_guid"));
        const bool known = !userGUID.isEmpty();
        // An unknown id is verified against a hash nothing matches: its answer looks like a wrong password's.
        const bool matches = pelk::crypto::verifyPassword(
            known ? params.GetItemValueByName(QStringLiteral("password")) : unmatchableHash(), sPWD);
        params.Reset();
        if (!known || !matches) {
            code = 2;
            fail(LogOnRefusedMessage());
        }
        // Receives the GUID only after verification; on 2 or -1 it stays empty.
        if (sUserGUID)
            *sUserGUID = userGUID;
        return 0;
    } catch (...) {
        const pelk::Error failure = pelk::Error::current();
        m_err.SetError(&failure);
        return code;
    }
}

QDateTime PdsCommonOperation::OptGetServerTime()
{
    // The zero date-time is the failure value, and OptUpdateDatabaseConnection tests for exactly
    // this value.
    return pelk::guard(m_err, pelk::conv::zeroDateTime(), [&] {
        PcuGeneralItems params;
        QString row;
        if (!Engine().SimpleGetDataItem(QStringLiteral("pco.getservertime"), &params, row, true))
            raiseEngineError(Engine());
        params.Parse(row);
        const std::optional<QDateTime> time =
            pelk::conv::toDateTime(params.GetItemValueByName(QStringLiteral("servertime")));
        // An answer without a readable time counts as an error, so a successful result is always a
        // parsed time.
        if (!time)
            fail(QStringLiteral("类型不匹配"), pelk::ErrorNumber::TypeMismatch);
        return *time;
    });
}

bool PdsCommonOperation::OptUpdateDatabaseConnection(QDateTime *dtServerTime)
{
    // Reading the time doubles as the probe of the connection. Its failure does not throw but
    // comes back as the zero date-time, which is also what dtServerTime then receives.
    const QDateTime time = OptGetServerTime();
    if (dtServerTime)
        *dtServerTime = time;
    try {
        // Disconnecting first keeps a connection that no longer answers from being taken for a
        // good one by the check that follows.
        if (time == pelk::conv::zeroDateTime())
            Engine().DisConnect();
        return Engine().IsConnectionOK();
    } catch (...) {
        // Without an engine there is no connection; the reason stays recorded.
        m_err.SetError();
        return false;
    }
}

QString PdsCommonOperation::FullPrecisionTimeText(const QString &sDateTime)
{
    // Requires a colon and the seconds before the point, so only a fraction of a second at the end
    // of the text matches.
    static const QRegularExpression fraction(QStringLiteral(":\\d{1,2}\\.(\\d+)\\s*\\z"));
    const std::optional<QDateTime> time = pelk::conv::toDateTime(sDateTime);
    if (!time)
        return {};
    const QRegularExpressionMatch m = fraction.match(sDateTime);
    // The fraction is taken from the text and not from the QDateTime, which holds milliseconds
    // only. Digits after the ninth are cut, not rounded.
    const QString digits = m.hasMatch() ? m.captured(1).left(9) : QString();
    // Padding on the right keeps the value: ".5" becomes ".500000000", and a time without a
    // fraction gets ".000000000". With equal widths, comparing the texts orders them as the times.
    return pelk::conv::dateTimeText(*time) + u'.' + digits.leftJustified(9, u'0');
}

bool PdsCommonOperation::OptGetTableUpdateInfo(const QString &sTableName, QDateTime &dtLastUpdateTime,
                                               QString *sUpdateTimeText)
{
    dtLastUpdateTime = pelk::conv::zeroDateTime();
    if (sUpdateTimeText)
        sUpdateTimeText->clear();
    m_err.Clear();
    try {
        PcuGeneralItems params;
        // Table names are looked up in lower case, so "Clients" and "clients" ask for the same
        // entry.
        params.Add(QStringLiteral("table"), sTableName.toLower());
        QString row;
        if (!Engine().SimpleGetDataItem(QStringLiteral("pco.gettableupdateinfo"), &params, row, true))
            raiseEngineError(Engine());
        params.Parse(row);
        const QString text = params.GetItemValueByName(QStringLiteral("update_time")).trimmed();
        // An absent or unreadable time is not an error: the operation still returns true, with the
        // zero date-time and an empty text. Callers must test the time and not only the return
        // value.
        if (const std::optional<QDateTime> time = pelk::conv::toDateTime(text)) {
            dtLastUpdateTime = *time;
            if (sUpdateTimeText)
                *sUpdateTimeText = FullPrecisionTimeText(text);
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdsCommonOperation::OptGetAllTableUpdateInfo(QHash<QString, QString> &updateTimeTexts)
{
    updateTimeTexts.clear();
    return pelk::guard(m_err, false, [&] {
        QString data;
        // No parameters and no first-row limit: the answer is a document with one row for each
        // table.
        if (!Engine().SimpleGetDataItem(QStringLiteral("pco.getalltableupdateinfo"), nullptr, data, false))
            raiseEngineError(Engine());
        // No data means that no table has a time, which is a success with an empty hash; data that
        // does not parse is a failure.
        if (data.isEmpty())
            return true;
        pelk::xml::Document doc;
        if (!doc.loadXml(data))
            fail(QStringLiteral("返回结果无效：pco.getalltableupdateinfo。"));
        // Collected in a local hash and moved out at the end, so an error on the way leaves the
        // caller's hash empty instead of half filled.
        QHash<QString, QString> times;
        for (const QHash<QString, QString> &row : pds::XmlUtils::ResultRows(doc)) {
            const QString table = row.value(QStringLiteral("table_name"));
            const QString time = FullPrecisionTimeText(row.value(QStringLiteral("update_time")).trimmed());
            // FullPrecisionTimeText answers an empty text for an invalid time, which drops the row
            // here.
            if (!table.isEmpty() && !time.isEmpty())
                times.insert(table, time);
        }
        updateTimeTexts = std::move(times);
        return true;
    });
}

bool PdsCommonOperation::OptGetLookupData(const QString &sDataID, const QString &sDataFilename)
{
    return pelk::guard(m_err, false, [&] {
        Params params;
        QString function = sDataID;
        // A list with a function of its own name is fetched by that function, which gets only
        // "file". Any other list goes through the general function, which also needs "dataid" to
        // know which list is meant.
        if (!Engine().IsFunctionDefined(sDataID)) {
            function = QStringLiteral("pco.getlookupdatatofile");
            params.append({QStringLiteral("dataid"), sDataID});
        }
        params.append({QStringLiteral("file"), sDataFilename});
        // The engine is told where to write, so the data does not pass through this method; an
        // error entry in the result fails the download.
        runOneCall(Engine(), function, params, true);
        return true;
    });
}

bool PdsCommonOperation::OptUpdateCreateTime(const QString &sTable, const QString &sGUID)
{
    return pelk::guard(m_err, false, [&] {
        // The error entry is checked, so a stamp that the function reports as failed is answered
        // with false.
        runOneCall(Engine(), QStringLiteral("pco.updatecreatetime"),
                   {{QStringLiteral("table"), sTable}, {QStringLiteral("guid"), sGUID.trimmed()}}, true);
        return true;
    });
}
