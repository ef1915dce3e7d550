// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class IPdsDataAccess;
class IPdsUserDialogs;
class PdaeColumnDataItems;
class QWidget;

// The user logged on at this workstation: logs on (through the logon dialog or directly) and off,
// holds the account, employee and session data of the log-on and the user's contact record, and runs
// the password change. The user counts as logged on while SessionGUID is not empty.
//
// The object keeps no password: the log-on and the password change verify typed passwords against
// the stored Argon2id hash (PdsCommonOperation), and a new password goes to the database only as a
// new hash, after the old password was verified. A log-on that fails after the server opened its
// session logs that session off again and leaves the object reset.
//
// The dialogs are the program's (SetDialogs); without them LogOnUI and ChangePsw fail. Every
// operation that can fail and is not a dialog's handler clears the error holder, traps every error
// into it and reports failure through its result.
class PELK_DB_SERVICE_EXPORT PdsUser : public QObject
{
    Q_OBJECT

public:
    explicit PdsUser(QObject *parent = nullptr);
    ~PdsUser() override;

    void RaiseLastError() const;
    QString GetLastError() const;
    // Every field to its value before a log-on; the contact information emptied.
    void Reset();
    // Refers to the data access (the host's PdaeDbAccessEngine, or a test's fake; nullptr: none). Not
    // owned: whoever gives it keeps it alive as long as this object uses it.
    void SetDBAccessEngine(IPdsDataAccess *cPDAE);
    // sTempFolder receives the contact's logo picture at log-on.
    void SetHostInfo(const QString &sModuleName, const QString &sStationID, const QString &sStationName,
                     const QString &sTempFolder = {});
    // The dialogs to show (not owned; nullptr: none).
    void SetDialogs(IPdsUserDialogs *cDialogs);
    // Work the program must have done before a press of the logon dialog's OK logs anyone on (the
    // start-up's own, done while the dialog stands); it runs at most once, at the next press. When it
    // answers false that press logs nobody on and shows nothing: the work has told its failure and
    // closes the dialog itself. Empty: none.
    void SetBeforeLogOn(std::function<bool()> fnWork);
    // The firm database's connection string, kept only to tell the user what is wrong with an
    // embedded database's file when a log-on fails on it (PdsDatabaseFault).
    void SetDatabaseConnectionString(const QString &sConnStr);

    QString UserGUID() const;
    QString UserID() const;
    QString UserName() const;
    qint32 UserRole() const;
    QString UserRoleDesc() const;
    bool IsObsolete() const;
    bool IsBuildIn() const;
    qint32 SessionID() const;
    QString SessionGUID() const;
    QDateTime LogonTime() const;
    QDateTime LogoffTime() const;
    QString SessionExtraInfo() const;
    QString EmpGUID() const;
    QString EmpID() const;
    QString EmpInitials() const;
    qint32 EmpType() const;
    QString EmpTypeDesc() const;
    QString JobTitle() const;
    QDateTime EnterDate() const;
    QDateTime LeaveDate() const;
    QString ContactGUID() const;
    QString DeptGUID() const;
    QString DeptName() const;

    // The value of the first contact item named sInfoID (any letter case); false and empty without one.
    bool GetContactInfo(const QString &sInfoID, QString &sValue) const;
    // Reads row 1 of the blocks "user" and "session" of a log-on result; raises UserInfoUpdated.
    bool Parse(const QString &sLogOnDataXml);
    // 0: logged on; another code of PdsCommonOperation::OptUserLogOn unchanged; -1: any other failure.
    qint32 LogOn(const QString &sUID, const QString &sPWD, qint32 nStatus = 2, const QString &sExtraInfo = {});
    bool LogOff();
    // Whether sPWD is the password of login id sUID (another user's too), as the log-on verifies it,
    // without logging anyone on: PdsCommonOperation::OptCheckUserPassword's codes, its error recorded
    // here. For actions that two users confirm with their passwords.
    qint32 CheckUserPassword(const QString &sUID, const QString &sPWD, QString *sUserGUID = nullptr);
    // Runs a user's save transaction (sXmlTrans: calls of "user.additem", "user.updateitem",
    // "user.updateitemversion", "user.delfuncxrefitems", "user.delfuncxrefitem" and
    // "user.addfuncxrefitem" only) for the logged-on user when
    // "pco.AccValidateFun" grants him "mgmt.newuser" (bNew) or "mgmt.edituser". A non-empty
    // sPassword (kept exactly as typed, in memory only) is stored as its Argon2id hash for the user
    // sUserGUID in the same transaction; empty keeps the stored one (a new user needs one). All or
    // nothing; false with the error recorded.
    bool SaveUserTrans(const QString &sXmlTrans, const QString &sUserGUID, bool bNew, const QString &sPassword);
    // The logon dialog: at most five failed attempts; true after a successful log-on. sExtraInfoTitle,
    // bAllowBlankExtraInfo, nExtraInfoMaxLength and sNumericExtraInfoFormat have no effect.
    bool LogOnUI(const QString &sLastUID = {}, qint32 nLastStatus = 2, QWidget *ParentForm = nullptr,
                 bool bShowMsgrStatus = true, const QString &sExtraInfoTitle = {}, bool bAllowBlankExtraInfo = false,
                 qint32 nExtraInfoMaxLength = 32, const QString &sNumericExtraInfoFormat = {},
                 const QString &sExtraInfoDefValue = {});
    bool prvParseEmployeeInfo(const PdaeColumnDataItems *cDataItem);
    // The password change dialog; true also when the user cancelled it.
    bool ChangePsw(QWidget *ParentForm = nullptr);
    // The engine opened its connection anew (after an outage): the open session records the new
    // server connection ("pco.sessionreconnected"), so that it keeps counting as open at other
    // stations. Nothing without a session; a failure is left for the next reconnection.
    void OnReConnected();

    // The dialogs' events, answered while the dialog is open.
    void m_wndLogon_IsToLogon(const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo,
                              qint32 &nLogOnResult, QString &sErrMsg);
    // bAccord: sOldPsw verifies against the user's stored hash; bUsed: the login name is another
    // user's, or that could not be checked.
    void m_wndChPsw_CheckOldPsw(const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed);
    // Stores the new password's hash and the login name, only right after CheckOldPsw verified the old
    // password and found the name free, and only while the stored hash is still the one verified;
    // an empty login name or password is refused.
    void m_wndChPsw_UpdatePsw(const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg);

Q_SIGNALS:
    void UserInfoUpdated();

private:
    bool prvParseUserInfo(const PdaeColumnDataItems *cDataItem);
    bool prvParseSessionInfo(const PdaeColumnDataItems *cDataItem);
    bool prvParseContactInfo(const QString &sContactDataXml);
    bool prvIsUserIDUsed(const QString &sUserID, bool &bUsed, const QString &sExcludeGUID);
    // Whether sPassword verifies against the hash stored for this user; sVerifiedHash (when given)
    // receives that hash when it does.
    bool prvVerifyStoredPassword(const QString &sPassword, QString *sVerifiedHash = nullptr);
    // Logs the half-opened session off and resets the object, keeping the failure being answered.
    void prvRollBackLogOn(const QString &sSessionGUID);
    IPdsDataAccess &Engine() const;

    QString m_userGUID;
    QString m_userID;
    QString m_userName;
    qint32 m_userRole = -1;
    QString m_userRoleDesc;
    bool m_isObsolete = true;
    bool m_isBuildIn = true;
    qint32 m_sessionID = -1;
    QString m_sessionGUID;
    QDateTime m_logonTime;
    QDateTime m_logoffTime;
    QString m_sessionExtraInfo;
    QString m_empGUID;
    QString m_empID;
    QString m_empInitials;
    qint32 m_empType = -1;
    QString m_empTypeDesc;
    QString m_jobTitle;
    QDateTime m_enterDate;
    QDateTime m_leaveDate;
    QString m_contactGUID;
    QString m_deptGUID;
    QString m_deptName;

    PcuGeneralItems m_contactInfo;
    QString m_moduleName;
    QString m_stationID;
    QString m_stationName;
    QString m_tempFolder;
    IPdsDataAccess *m_engine = nullptr;
    IPdsUserDialogs *m_dialogs = nullptr;
    std::function<bool()> m_beforeLogOn;
    QString m_connection;
    // The stored hash that a CheckOldPsw verified the old password against, kept when it also found
    // the login name free; the next UpdatePsw consumes it and writes only over that same hash.
    QString m_pswVerifiedHash;
    PcuErrObject m_err;
};
