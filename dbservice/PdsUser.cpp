// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsUser.h"

#include "IPdsUserDialogs.h"
#include "PdsCommonOperation.h"
#include "PdsDatabaseFault.h"
#include "PdsThisUtils.h"
#include "PdsRightAnswer.h"
#include "PdaeTransactionCall.h"
#include "XmlDocument.h"

#include "IPdsDataAccess.h"
#include "PdaeColumnDataItems.h"
#include "PdaeFunctionResult.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkGuid.h"
#include "PelkPassword.h"

#include <utility>

namespace {

// Being noreturn, it lets callers carry on as if the tested condition held: Engine() dereferences
// its pointer right after the test.
[[noreturn]] void fail(const QString &description, qint32 number = pelk::ErrorNumber::Internal)
{
    throw pelk::Error(number, description, pds::ProductName());
}

[[noreturn]] void failMissingObject()
{
    fail(QStringLiteral("对象变量或 With 块变量未设置"), pelk::ErrorNumber::ObjectNotSet);
}

[[noreturn]] void failTypeMismatch()
{
    fail(QStringLiteral("类型不匹配"), pelk::ErrorNumber::TypeMismatch);
}

// Makes the engine raise the failure it answered; one that recorded none still fails.
[[noreturn]] void raiseEngineError(IPdsDataAccess &engine)
{
    engine.RaiseLastError();
    fail(QStringLiteral("数据访问引擎出错，但没有给出原因。"));
}

// Column conversions of the log-on data.
qint32 integerValue(const QString &text)
{
    // Converts in two steps so that two errors can be told apart. Text that is no number is a type
    // mismatch, while 3000000000 is a number but exceeds the qint32 range and is reported as an
    // overflow.
    const std::optional<double> number = pelk::conv::toNumber(text);
    if (!number)
        failTypeMismatch();
    const std::optional<qint32> value = pelk::conv::toInt32(*number);
    if (!value)
        fail(QStringLiteral("溢出"), pelk::ErrorNumber::Overflow);
    return *value;
}

// More lenient than integerValue: unreadable text falls back to 0 and so counts as false instead
// of failing the log-on.
bool flagValue(const QString &text)
{
    return pds::ThisUtils::StrToLong(text, 0) != 0;
}

QDateTime dateValue(const QString &text)
{
    // An empty column is a valid "no date" and gets the same value Reset uses, so an employee row
    // with an empty leave_date still parses. Text that is present but is no date fails.
    if (text.isEmpty())
        return pelk::conv::zeroDateTime();
    const std::optional<QDateTime> value = pelk::conv::toDateTime(text);
    if (!value)
        failTypeMismatch();
    return *value;
}

} // namespace

PdsUser::PdsUser(QObject *parent)
    : QObject(parent)
{
    m_err.SetDefaultErrorInfo(pds::ProductName(), QStringLiteral("PdsUser"));
    // Gives a new object the same field values as one that has logged off.
    Reset();
}

PdsUser::~PdsUser()
{
    Reset();
}

void PdsUser::RaiseLastError() const
{
    m_err.Raise();
}

QString PdsUser::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// Puts the fields into the logged-off state. The empty m_userGUID and m_sessionGUID are what the
// other methods test to see that no one is logged on, and the obsolete flag reads true in that
// state. The engine, host information, dialogs, before-log-on work and connection string are kept,
// so the same object can log on again.
void PdsUser::Reset()
{
    m_userGUID.clear();
    m_userID.clear();
    m_userName.clear();
    m_userRole = -1;
    m_userRoleDesc.clear();
    m_isObsolete = true;
    m_isBuildIn = true;
    m_sessionID = -1;
    m_sessionGUID.clear();
    m_logonTime = pelk::conv::zeroDateTime();
    m_logoffTime = pelk::conv::zeroDateTime();
    m_sessionExtraInfo.clear();
    m_empGUID.clear();
    m_empID.clear();
    m_empInitials.clear();
    m_empType = -1;
    m_empTypeDesc.clear();
    m_jobTitle.clear();
    m_enterDate = pelk::conv::zeroDateTime();
    m_leaveDate = pelk::conv::zeroDateTime();
    m_contactGUID.clear();
    m_deptGUID.clear();
    m_deptName.clear();
    m_contactInfo.Reset();
    // A verification belongs to the user it was made for and must not carry over to the next one.
    m_pswVerifiedHash.clear();
}

// A null engine is accepted here and shows up later: Engine() throws for it, while OnReConnected
// returns quietly.
void PdsUser::SetDBAccessEngine(IPdsDataAccess *cPDAE)
{
    m_engine = cPDAE;
}

// The module and station values are handed to the operation object made for each log-on, log-off
// or rollback, so a change takes effect with the next of these. The temporary folder is passed
// when LogOn fetches the contact data.
void PdsUser::SetHostInfo(const QString &sModuleName, const QString &sStationID, const QString &sStationName,
                          const QString &sTempFolder)
{
    m_moduleName = sModuleName;
    m_stationID = sStationID;
    m_stationName = sStationName;
    m_tempFolder = sTempFolder;
}

void PdsUser::SetDialogs(IPdsUserDialogs *cDialogs)
{
    m_dialogs = cDialogs;
}

// The work is used up by the first log-on attempt from the dialog, whatever it returns; to run it
// again it must be set again. A direct call of LogOn does not run it.
void PdsUser::SetBeforeLogOn(std::function<bool()> fnWork)
{
    m_beforeLogOn = std::move(fnWork);
}

// Used to explain a failed log-on in m_wndLogon_IsToLogon; an empty string turns that lookup off.
void PdsUser::SetDatabaseConnectionString(const QString &sConnStr)
{
    m_connection = sConnStr;
}

// Throws instead of returning null, so code running inside a guard or try block can use the result
// without a test of its own.
IPdsDataAccess &PdsUser::Engine() const
{
    if (!m_engine)
        failMissingObject();
    return *m_engine;
}

QString PdsUser::UserGUID() const { return m_userGUID; }
QString PdsUser::UserID() const { return m_userID; }
QString PdsUser::UserName() const { return m_userName; }
qint32 PdsUser::UserRole() const { return m_userRole; }
QString PdsUser::UserRoleDesc() const { return m_userRoleDesc; }
bool PdsUser::IsObsolete() const { return m_isObsolete; }
bool PdsUser::IsBuildIn() const { return m_isBuildIn; }
qint32 PdsUser::SessionID() const { return m_sessionID; }
QString PdsUser::SessionGUID() const { return m_sessionGUID; }
QDateTime PdsUser::LogonTime() const { return m_logonTime; }
QDateTime PdsUser::LogoffTime() const { return m_logoffTime; }
QString PdsUser::SessionExtraInfo() const { return m_sessionExtraInfo; }
QString PdsUser::EmpGUID() const { return m_empGUID; }
QString PdsUser::EmpID() const { return m_empID; }
QString PdsUser::EmpInitials() const { return m_empInitials; }
qint32 PdsUser::EmpType() const { return m_empType; }
QString PdsUser::EmpTypeDesc() const { return m_empTypeDesc; }
QString PdsUser::JobTitle() const { return m_jobTitle; }
QDateTime PdsUser::EnterDate() const { return m_enterDate; }
QDateTime PdsUser::LeaveDate() const { return m_leaveDate; }
QString PdsUser::ContactGUID() const { return m_contactGUID; }
QString PdsUser::DeptGUID() const { return m_deptGUID; }
QString PdsUser::DeptName() const { return m_deptName; }

// The result tells a missing item from an empty one: both leave sValue empty, but an item that
// exists with no text gives true.
bool PdsUser::GetContactInfo(const QString &sInfoID, QString &sValue) const
{
    const PcuGeneralItemPtr item = m_contactInfo.GetItemByName(sInfoID);
    sValue = item ? item->Value() : QString();
    return item != nullptr;
}

// Fills the user, employee and session fields from the log-on reply and signals once all three are
// read. Fields are assigned along the way, so a failure midway leaves those already read in place
// and emits nothing. LogOn clears them through prvRollBackLogOn; another caller has to deal with
// them itself.
bool PdsUser::Parse(const QString &sLogOnDataXml)
{
    m_err.Clear();
    try {
        PdaeFunctionResult result;
        if (!result.Parse(sLogOnDataXml))
            result.RaiseLastError();
        // The three helpers record their own errors in m_err, so a plain return is enough here;
        // the catch serves what is thrown in this method itself.
        if (!prvParseUserInfo(result.GetResultDataItem(QStringLiteral("user"), 1).get()))
            return false;
        // The user row also carries the employee columns, so the same row is read a second time.
        if (!prvParseEmployeeInfo(result.GetResultDataItem(QStringLiteral("user"), 1).get()))
            return false;
        if (!prvParseSessionInfo(result.GetResultDataItem(QStringLiteral("session"), 1).get()))
            return false;
    } catch (...) {
        m_err.SetError();
        return false;
    }
    Q_EMIT UserInfoUpdated();
    return true;
}

bool PdsUser::prvParseUserInfo(const PdaeColumnDataItems *cDataItem)
{
    return pelk::guard(m_err, false, [&] {
        if (!cDataItem)
            failMissingObject();
        const PdaeColumnDataItems &row = *cDataItem;
        m_userGUID = row.GetItemValueByName(QStringLiteral("_guid_"));
        m_userID = row.GetItemValueByName(QStringLiteral("user_id"));
        m_userName = row.GetItemValueByName(QStringLiteral("user_name"));
        // An unreadable role fails the whole parse, whereas the two flags below fall back to
        // false.
        m_userRole = integerValue(row.GetItemValueByName(QStringLiteral("user_role")));
        m_userRoleDesc = row.GetItemValueByName(QStringLiteral("user_role_desc"));
        m_empGUID = row.GetItemValueByName(QStringLiteral("emp_guid"));
        m_isBuildIn = flagValue(row.GetItemValueByName(QStringLiteral("build_in_flag")));
        m_isObsolete = flagValue(row.GetItemValueByName(QStringLiteral("obsolete_flag")));
        return true;
    });
}

bool PdsUser::prvParseEmployeeInfo(const PdaeColumnDataItems *cDataItem)
{
    return pelk::guard(m_err, false, [&] {
        if (!cDataItem)
            failMissingObject();
        const PdaeColumnDataItems &row = *cDataItem;
        m_empGUID = row.GetItemValueByName(QStringLiteral("emp_guid"));
        m_empID = row.GetItemValueByName(QStringLiteral("emp_id"));
        m_empInitials = row.GetItemValueByName(QStringLiteral("emp_initials"));
        m_empType = integerValue(row.GetItemValueByName(QStringLiteral("emp_type")));
        m_empTypeDesc = row.GetItemValueByName(QStringLiteral("emp_type_desc"));
        m_jobTitle = row.GetItemValueByName(QStringLiteral("job_title"));
        m_enterDate = dateValue(row.GetItemValueByName(QStringLiteral("enter_date")));
        m_leaveDate = dateValue(row.GetItemValueByName(QStringLiteral("leave_date")));
        m_contactGUID = row.GetItemValueByName(QStringLiteral("contact_guid"));
        m_deptGUID = row.GetItemValueByName(QStringLiteral("dept_guid"));
        m_deptName = row.GetItemValueByName(QStringLiteral("dept_name"));
        return true;
    });
}

bool PdsUser::prvParseSessionInfo(const PdaeColumnDataItems *cDataItem)
{
    return pelk::guard(m_err, false, [&] {
        if (!cDataItem)
            failMissingObject();
        const PdaeColumnDataItems &row = *cDataItem;
        m_sessionGUID = row.GetItemValueByName(QStringLiteral("_guid_"));
        // The session ID must be a number in the qint32 range; otherwise the reply is refused
        // although the server has already opened the session.
        m_sessionID = integerValue(row.GetItemValueByName(QStringLiteral("id")));
        m_logonTime = dateValue(row.GetItemValueByName(QStringLiteral("logon_time")));
        m_logoffTime = dateValue(row.GetItemValueByName(QStringLiteral("logoff_time")));
        m_sessionExtraInfo = row.GetItemValueByName(QStringLiteral("extra_info"));
        return true;
    });
}

bool PdsUser::prvParseContactInfo(const QString &sContactDataXml)
{
    return pelk::guard(m_err, false, [&] {
        // Cleared first so that items of an earlier user cannot remain beside the new ones.
        m_contactInfo.Reset();
        QString why;
        if (!m_contactInfo.Parse(sContactDataXml, false, {}, &why))
            fail(why);
        return true;
    });
}

// Tells the database that the current session goes on after a reconnect. Without a session or an
// engine there is nothing to report, and that is no error.
void PdsUser::OnReConnected()
{
    if (m_sessionGUID.isEmpty() || !m_engine)
        return;
    PcuGeneralItems params;
    params.Add(QStringLiteral("sessionguid"), m_sessionGUID);
    // Not the user's action: a failure here must not become the error the user reads next.
    m_engine->SimpleExecuteSQL(QStringLiteral("pco.sessionreconnected"), &params, nullptr, false);
}

// Undoes a log-on that failed after the server had opened a session: ends the session, clears the
// fields and signals the change. The GUID comes as a parameter because the failure may have
// happened before prvParseSessionInfo filled m_sessionGUID. The caller must hold the original
// failure itself and record it afterwards.
void PdsUser::prvRollBackLogOn(const QString &sSessionGUID)
{
    if (!sSessionGUID.isEmpty()) {
        PdsCommonOperation op;
        op.SetDBAccessEngine(m_engine);
        op.SetHostInfo(m_moduleName, m_stationID, m_stationName);
        // Its own failure would hide the one being answered; the session is then the server's to end.
        op.OptUserLogOff(sSessionGUID);
    }
    Reset();
    Q_EMIT UserInfoUpdated();
}

// Checks a name and password without logging on: the fields of the current user stay untouched.
// The result is the operation's code, 0 for success, and for any other code the error is kept in
// m_err as well.
qint32 PdsUser::CheckUserPassword(const QString &sUID, const QString &sPWD, QString *sUserGUID)
{
    m_err.Clear();
    PdsCommonOperation op;
    op.SetDBAccessEngine(m_engine);
    const qint32 code = op.OptCheckUserPassword(sUID, sPWD, sUserGUID);
    if (code != 0) {
        try {
            // Raising the error and catching it at once moves it from the local operation into
            // m_err, so it outlives op while the caller still gets the code.
            op.RaiseLastError();
        } catch (...) {
            const pelk::Error failure = pelk::Error::current();
            m_err.SetError(&failure);
        }
    }
    return code;
}

// Saves a user through a transaction prepared by the caller. The order matters: first the
// logged-on user's right, then the names of the functions in the transaction, then the password
// call added here, and last the run. A failure in any of the steps before the run means nothing
// has been written.
bool PdsUser::SaveUserTrans(const QString &sXmlTrans, const QString &sUserGUID, bool bNew, const QString &sPassword)
{
    return pelk::guard(m_err, [&] {
        // The right is looked up by m_userGUID, so without a logged-on user there is no one to ask
        // it for.
        if (m_userGUID.isEmpty())
            fail(QStringLiteral("当前用户未登录。"));
        if (sUserGUID.isEmpty())
            fail(QStringLiteral("No user specified."));
        // A new user needs a password; for an existing one an empty password means that it stays
        // unchanged.
        if (bNew && sPassword.isEmpty())
            fail(QStringLiteral("新密码不能为空。"));
        // The right of the one logged on here, asked of the database, not of the caller.
        PcuGeneralItems right;
        right.Add(QStringLiteral("UserGUID"), m_userGUID);
        right.Add(QStringLiteral("uid"), bNew ? QStringLiteral("mgmt.newuser") : QStringLiteral("mgmt.edituser"));
        QString answerXml;
        if (!Engine().SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &right, answerXml, true))
            raiseEngineError(Engine());
        const PdsRightAnswer answer = PdsRightAnswer::Read(answerXml);
        // The database's own reason is preferred; the general text stands in when it gave none.
        if (!answer.Granted())
            fail(answer.Reason().isEmpty() ? QStringLiteral("您没有使用该功能的权限。") : answer.Reason());

        // This engine runs private definitions too: the caller's transaction may name only the
        // user's own writes.
        PdaeTransactionCall trans;
        if (!trans.Parse(sXmlTrans))
            trans.RaiseLastError();
        // One name outside this list refuses the whole transaction. Case does not matter, so
        // "User.AddItem" passes. user.setpsw is left out on purpose of the check: a password
        // change has to come through sPassword.
        static const QStringList allowed = {QStringLiteral("user.additem"), QStringLiteral("user.updateitem"),
                                            QStringLiteral("user.updateitemversion"),
                                            QStringLiteral("user.delfuncxrefitems"),
                                            QStringLiteral("user.delfuncxrefitem"),
                                            QStringLiteral("user.addfuncxrefitem")};
        // Functions are numbered from 1, so the last index is FunctionCount() itself.
        for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
            if (!allowed.contains(trans.FunctionName(i), Qt::CaseInsensitive))
                fail(QStringLiteral("保存用户时不允许调用该功能 - ") + trans.FunctionName(i));
        }
        // This has to follow the name check, which would refuse user.setpsw. The password is
        // hashed before it enters the transaction.
        if (!sPassword.isEmpty()) {
            PdaeFunctionCall call;
            // This tag marks the call's part of the result, and the lookup after the run searches
            // for the same text; the two must stay equal.
            call.SetFunctionGUID(QStringLiteral("psw"));
            call.SetFunctionName(QStringLiteral("user.setpsw"));
            call.AddParam(QStringLiteral("userguid"), sUserGUID);
            call.AddParam(QStringLiteral("psw"), pelk::crypto::hashPassword(sPassword));
            if (!trans.AddFunction(call))
                trans.RaiseLastError();
        }
        QString xml;
        if (!trans.Save(xml))
            trans.RaiseLastError();
        QString result;
        if (!Engine().RunTransaction(xml, result))
            raiseEngineError(Engine());
        // A password for a user the transaction did not write reached no row: the save is not whole.
        if (!sPassword.isEmpty()) {
            // Success needs a data element tagged psw with at least one row whose index is not 0.
            // A result that holds row 0 alone, or that cannot be loaded, counts as a password not
            // saved.
            pelk::xml::Document doc;
            if (!doc.loadXml(result) ||
                doc.selectSingleNode(QStringLiteral("//data[@guid='psw']/row[not(@index='0')]")).isNull())
                fail(QStringLiteral("用户的密码没有保存。"));
        }
    });
}

// Logs on at the server, fills the fields from its reply and then fetches the contact data. It
// returns 0 on success, the server's code when the server refuses, and -1 for a failure on this
// side. Once a session is open, a failure at a later step undoes the log-on as a whole.
qint32 PdsUser::LogOn(const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo)
{
    m_err.Clear();
    // Stays -1 unless the server refuses with a code of its own. A reply that cannot be parsed
    // after a successful log-on therefore returns -1 and not the server's 0.
    qint32 result = -1;
    QString session;
    try {
        PdsCommonOperation op;
        op.SetDBAccessEngine(m_engine);
        op.SetHostInfo(m_moduleName, m_stationID, m_stationName);
        QString logOnData;
        const qint32 code = op.OptUserLogOn(sUID, sPWD, nStatus, sExtraInfo, logOnData, &session);
        if (code != 0) {
            // Must be set before the next line, because raising the error jumps to the catch,
            // which returns this value.
            result = code;
            op.RaiseLastError();
            return code;
        }
        // From here on the server holds an open session: any failure ends it again.
        if (!Parse(logOnData))
            RaiseLastError();
        // The user's GUID names the user's folder on this workstation: no other form is accepted.
        if (!pelk::isBracedGuidText(m_userGUID))
            fail(QStringLiteral("返回结果无效：pco.logon - 用户 GUID 不是带花括号的 GUID。"));
        // A user without contact data is fully logged on at this point.
        if (m_contactGUID.isEmpty())
            return 0;
        QString contact;
        // Contact data that cannot be fetched or parsed ends the log-on too. Parse has already
        // emitted UserInfoUpdated by then, so listeners get a second signal from the rollback,
        // with the fields cleared.
        if (!op.OptGetContactInfo(m_contactGUID, contact, &m_tempFolder))
            op.RaiseLastError();
        if (!prvParseContactInfo(contact))
            RaiseLastError();
        return 0;
    } catch (...) {
        // Taken before the rollback and recorded after it, so that nothing the rollback does or
        // sets off can replace the failure the caller is to read.
        const pelk::Error failure = pelk::Error::current();
        // Without a session GUID there is nothing to end at the server, and the fields are left as
        // they are.
        if (!session.isEmpty())
            prvRollBackLogOn(session);
        m_err.SetError(&failure);
        return result;
    }
}

// The fields are cleared after the server has accepted the log-off. If it fails, the session GUID
// is still held and the call can be repeated.
bool PdsUser::LogOff()
{
    m_err.Clear();
    try {
        if (m_sessionGUID.isEmpty())
            fail(QStringLiteral("No session has been created."));
        PdsCommonOperation op;
        op.SetDBAccessEngine(m_engine);
        op.SetHostInfo(m_moduleName, m_stationID, m_stationName);
        if (!op.OptUserLogOff(m_sessionGUID))
            op.RaiseLastError();
    } catch (...) {
        m_err.SetError();
        return false;
    }
    Reset();
    Q_EMIT UserInfoUpdated();
    return true;
}

// Shows the log-on dialog and returns its answer. Each attempt comes back through the handler to
// m_wndLogon_IsToLogon. The handler captures this object, so the dialog must not call it once the
// object is gone.
bool PdsUser::LogOnUI(const QString &sLastUID, qint32 nLastStatus, QWidget *ParentForm, bool bShowMsgrStatus,
                      const QString &sExtraInfoTitle, bool bAllowBlankExtraInfo, qint32 nExtraInfoMaxLength,
                      const QString &sNumericExtraInfoFormat, const QString &sExtraInfoDefValue)
{
    m_err.Clear();
    try {
        if (!m_dialogs)
            fail(QStringLiteral("没有安装登录对话框。"));
        IPdsUserDialogs::LogonPreset preset;
        preset.sUID = sLastUID;
        preset.nStatus = nLastStatus;
        preset.sExtraInfo = sExtraInfoDefValue;
        preset.bShowMsgrStatus = bShowMsgrStatus;
        preset.nMaxRetryTimes = 5;
        return m_dialogs->RunLogon(ParentForm, preset,
                                   [this](const QString &sUID, const QString &sPWD, qint32 nStatus,
                                          const QString &sExtraInfo, qint32 &nLogOnResult, QString &sErrMsg) {
                                       m_wndLogon_IsToLogon(sUID, sPWD, nStatus, sExtraInfo, nLogOnResult, sErrMsg);
                                   });
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

void PdsUser::m_wndLogon_IsToLogon(const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo,
                                   qint32 &nLogOnResult, QString &sErrMsg)
{
    sErrMsg.clear();
    // The member is emptied before the work runs, so a second attempt in the same dialog goes
    // straight to LogOn even if the work returned false. In that case the dialog gets -1 with an
    // empty message.
    if (m_beforeLogOn && !std::exchange(m_beforeLogOn, nullptr)()) {
        nLogOnResult = -1;
        return;
    }
    nLogOnResult = LogOn(sUID, sPWD, nStatus, sExtraInfo);
    if (nLogOnResult == 0)
        return;
    sErrMsg = GetLastError();
    // The refusals the server answers (unknown user, wrong password, logged on elsewhere) are the
    // user's to mend; any other failure may be the embedded database's file, which is then named.
    if (nLogOnResult < 0 && !m_connection.isEmpty()) {
        const QString fault = PdsDatabaseFault::Message(m_connection, sErrMsg);
        // An empty answer means no fault was found, and the log-on's own message stays.
        if (!fault.isEmpty())
            sErrMsg = fault;
    }
}

// Runs the password dialog with two handlers that work as a pair: the first leaves the verified
// hash in m_pswVerifiedHash, the second needs it to store the change. The hash is cleared before
// the dialog, after it and on an exception, so no verification outlasts one run. True means that
// the dialog ran, not that a password was changed.
bool PdsUser::ChangePsw(QWidget *ParentForm)
{
    m_err.Clear();
    try {
        if (!m_dialogs)
            fail(QStringLiteral("没有安装修改密码对话框。"));
        m_pswVerifiedHash.clear();
        m_dialogs->RunPswChange(
            ParentForm, m_userID,
            [this](const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed) {
                m_wndChPsw_CheckOldPsw(sOldPsw, bAccord, sNewUserid, bUsed);
            },
            [this](const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg) {
                m_wndChPsw_UpdatePsw(sNewPsw, sNewUserid, sErrMsg);
            });
        m_pswVerifiedHash.clear();
        return true;
    } catch (...) {
        m_pswVerifiedHash.clear();
        m_err.SetError();
        return false;
    }
}

// Compares a typed password with the hash stored for the logged-on user. False covers a wrong
// password as well as a check that could not be made; the second also records an error in m_err.
// When sVerifiedHash is given, it ends up empty unless the password matched.
bool PdsUser::prvVerifyStoredPassword(const QString &sPassword, QString *sVerifiedHash)
{
    if (sVerifiedHash)
        sVerifiedHash->clear();
    return pelk::guard(m_err, false, [&] {
        if (m_userGUID.isEmpty())
            return false;
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserID"), m_userID);
        QString row;
        if (!Engine().SimpleExecuteSQL(QStringLiteral("pco.getuserpwd"), &params, &row, true))
            raiseEngineError(Engine());
        params.Parse(row);
        // The login id must still be this user's: another user's hash never verifies this user.
        if (params.GetItemValueByName(QStringLiteral("user_guid")).compare(m_userGUID, Qt::CaseInsensitive) != 0)
            return false;
        const QString hash = params.GetItemValueByName(QStringLiteral("password"));
        if (!pelk::crypto::verifyPassword(hash, sPassword))
            return false;
        // Hands out the stored text itself, not a new hash of the password, because the update
        // later compares it with what the database holds.
        if (sVerifiedHash)
            *sVerifiedHash = hash;
        return true;
    });
}

// The return value says whether the check could be made, and bUsed holds its answer, so callers
// must look at both. With sExcludeGUID that user is left out of the search, which lets someone
// change a password and keep the login name.
bool PdsUser::prvIsUserIDUsed(const QString &sUserID, bool &bUsed, const QString &sExcludeGUID)
{
    bUsed = false;
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("id"), sUserID);
        QString function = QStringLiteral("user.isidused");
        if (!sExcludeGUID.isEmpty()) {
            params.Add(QStringLiteral("excludeguid"), sExcludeGUID);
            function = QStringLiteral("user.isidusedexcept");
        }
        QString row;
        if (!Engine().SimpleGetDataItem(function, &params, row, true))
            raiseEngineError(Engine());
        // An empty reply leaves bUsed false: the name counts as free.
        if (!row.isEmpty()) {
            params.Parse(row);
            bUsed = pds::ThisUtils::StrToLong(params.GetItemValueByName(QStringLiteral("used_flag")), 0) > 0;
        }
        return true;
    });
}

// First half of a password change. A wrong old password returns before the name is looked up, so
// bUsed keeps the value the caller gave it.
void PdsUser::m_wndChPsw_CheckOldPsw(const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed)
{
    m_pswVerifiedHash.clear();
    QString hash;
    bAccord = prvVerifyStoredPassword(sOldPsw, &hash);
    if (!bAccord)
        return;
    // A check that could not be made refuses the name rather than letting it pass.
    if (!prvIsUserIDUsed(sNewUserid, bUsed, m_userGUID))
        bUsed = true;
    // Kept when both checks have passed; without it m_wndChPsw_UpdatePsw refuses to store
    // anything.
    if (!bUsed)
        m_pswVerifiedHash = hash;
}

// Second half of a password change: stores the new password and login name together. An empty
// sErrMsg on return means stored, which is how PdsPswChangeRules::Confirm reads it.
void PdsUser::m_wndChPsw_UpdatePsw(const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg)
{
    sErrMsg.clear();
    // The verification is taken and cleared before anything can fail, so one check allows one
    // attempt. After a failed update the old password has to be checked again.
    const QString verifiedHash = m_pswVerifiedHash;
    m_pswVerifiedHash.clear();
    try {
        if (verifiedHash.isEmpty())
            fail(QStringLiteral("原密码尚未验证。"));
        if (sNewUserid.trimmed().isEmpty())
            fail(QStringLiteral("登录名不能为空。"));
        if (sNewPsw.isEmpty())
            fail(QStringLiteral("新密码不能为空。"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("userguid"), m_userGUID);
        params.Add(QStringLiteral("psw"), pelk::crypto::hashPassword(sNewPsw));
        params.Add(QStringLiteral("userid"), sNewUserid);
        // The database writes only where the stored hash is still the one verified: a password changed
        // elsewhere since then leaves no row changed, and the old password counts as not verified.
        params.Add(QStringLiteral("oldpsw"), verifiedHash);
        QString row;
        if (!Engine().SimpleExecuteSQL(QStringLiteral("user.updatepsw"), &params, &row, true))
            raiseEngineError(Engine());
        if (row.isEmpty())
            fail(QStringLiteral("原密码尚未验证。"));
        // Follows the database's confirmation, so a failed update leaves the former login name in
        // place.
        m_userID = sNewUserid;
    } catch (...) {
        // The failure goes both to the dialog through sErrMsg and to m_err. It does not leave this
        // method as an exception, so ChangePsw can still return true after it.
        const pelk::Error failure = pelk::Error::current();
        sErrMsg = failure.description();
        m_err.SetError(&failure);
    }
}
