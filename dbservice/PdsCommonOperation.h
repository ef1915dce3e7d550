// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "PcuErrObject.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>

class IPdsDataAccess;

// The database operations that the service and the host share: logging a user on and off, the user
// and session records of a new session, a contact record with its logo, the server time and the
// connection check, a table's last change time, downloading a lookup list into a file and stamping a
// record's creation time. Every operation runs named "pco." functions through the engine; none builds
// SQL. The object keeps nothing between operations but the engine, the host information and its error
// holder: callers make one for each use.
//
// Every operation from OptRetrieveUserInfo on clears the error holder, traps every error into it and
// answers its failure value (false, the zero date-time, -1); GetLastError and RaiseLastError read it.
//
// Passwords are never compared in the open: the log-on reads the Argon2id hash stored for the typed
// login id and verifies the typed password against it here; neither the password nor the hash is
// passed on to any other function, and the log-on answers one message for an unknown login id and a
// wrong password.
class PELK_DB_SERVICE_EXPORT PdsCommonOperation
{
public:
    PdsCommonOperation();
    ~PdsCommonOperation();
    PdsCommonOperation(const PdsCommonOperation &) = delete;
    PdsCommonOperation &operator=(const PdsCommonOperation &) = delete;

    // The message shown for an unknown login id and for a wrong password alike.
    static QString LogOnRefusedMessage();

    void RaiseLastError() const;
    QString GetLastError() const;
    // Refers to the data access (the host's PdaeDbAccessEngine, or a test's fake; nullptr: none). Not
    // owned: whoever gives it keeps it alive as long as this object uses it.
    void SetDBAccessEngine(IPdsDataAccess *cPDAE);
    void SetHostInfo(const QString &sModuleName, const QString &sStationID, const QString &sStationName);

    // The user ("user") and session ("session") records of a session, as one result XML.
    bool OptRetrieveUserInfo(const QString &sSessionGUID, const QString &sUserGUID, QString &sXmlResult);
    // The contact record as row XML. With a logo folder, a contact's logo picture is fetched into that
    // folder as "<logo GUID>.<extension>" and named in the column "logo_file"; a logo whose GUID or
    // extension is not of that form is not fetched.
    bool OptGetContactInfo(const QString &sGUID, QString &sContactDataXml, const QString *sLogoFileFolder = nullptr);
    // sXmlResult (when given) receives row 1 of "pco.logoff", or the empty text.
    bool OptUserLogOff(const QString &sSessionGUID, QString *sXmlResult = nullptr);
    // 0: the session is open and sXmlResult holds the user and session records; 2: unknown login id or
    // wrong password (LogOnRefusedMessage recorded; the attempt is stored through "pco.logonrefused"
    // with the typed login id and this station, as "pco.logon" stores the refusals it makes); another code of "pco.logon": refused by the server
    // with its text; -1: a failure, recorded. Only a present numeric "result_code" 0 grants the log-on.
    // When anything fails after "pco.logon" opened a session, that session is logged off again before
    // the failure is answered. sSessionGUID (when given) receives the open session's GUID on 0.
    qint32 OptUserLogOn(const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo,
                        QString &sXmlResult, QString *sSessionGUID = nullptr);
    // Whether sPWD is the password of login id sUID, verified against its stored hash like the log-on
    // (nothing is logged on, nothing recorded in the database): 0 verified (sUserGUID, when given,
    // receives the user's GUID); 2 unknown login id or wrong password alike (LogOnRefusedMessage
    // recorded); -1 a failure, recorded. A disabled user still verifies: who may act is the caller's rule.
    qint32 OptCheckUserPassword(const QString &sUID, const QString &sPWD, QString *sUserGUID = nullptr);
    QDateTime OptGetServerTime();
    // Closes the engine's connection when no server time can be read; the engine's IsConnectionOK.
    // Errors of the engine's access reach the caller.
    bool OptUpdateDatabaseConnection(QDateTime *dtServerTime = nullptr);
    // The last change time of a table ("update_time"; the zero date-time when there is none).
    // sUpdateTimeText (when given) receives that time at its full precision as a fixed-width text
    // ("yyyy-MM-dd HH:mm:ss.fffffffff"), empty when there is none: texts of two times compare as the
    // times do.
    bool OptGetTableUpdateInfo(const QString &sTableName, QDateTime &dtLastUpdateTime,
                               QString *sUpdateTimeText = nullptr);
    // The last change times of every table the server keeps one for, in one call: each table's name as
    // stored (lower case) to that time as the fixed-width text of OptGetTableUpdateInfo. A table
    // without a valid time is left out; on failure there are none.
    bool OptGetAllTableUpdateInfo(QHash<QString, QString> &updateTimeTexts);
    // Has the engine write lookup list sDataID into the file sDataFilename.
    bool OptGetLookupData(const QString &sDataID, const QString &sDataFilename);
    bool OptUpdateCreateTime(const QString &sTable, const QString &sGUID);

    // A date-time text of the engine at its full precision as the fixed-width text described at
    // OptGetTableUpdateInfo; empty when the text is no date-time.
    static QString FullPrecisionTimeText(const QString &sDateTime);

private:
    IPdsDataAccess &Engine() const;
    // Logs a session off again after a failed log-on; the failure being answered stays recorded.
    void RollBackSession(const QString &sSessionGUID);
    // Stores a log-on refused here; a record that cannot be written changes nothing of the refusal.
    void RecordRefusedLogOn(const QString &sUID);

    IPdsDataAccess *m_engine = nullptr;
    PcuErrObject m_err;
    QString m_moduleName;
    QString m_stationID;
    QString m_stationName;
};
