// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

// The two dialogs of the current user, as PdsUser shows them: the logon dialog and the password
// change dialog. The service itself has no windows; the program installs its implementation
// (PdsDialogs of the service's window library), tests a scripted one. Both dialogs are modal and
// report to their owner only through the handlers, which answer on the same thread before the call
// returns; the dialogs never reach the database themselves.
class PELK_DB_SERVICE_EXPORT IPdsUserDialogs
{
public:
    // One attempt of the logon dialog: the typed login id (trimmed) and password (as typed), the
    // status and the extra information; the owner answers nLogOnResult (0 accepts; 1 unknown login id,
    // 2 wrong password, 3 logged on at another station, anything else a failure told by sErrMsg alone)
    // and sErrMsg (the message to show; empty: the dialog's own text for 1 to 3).
    using IsToLogonHandler = std::function<void(const QString &sUID, const QString &sPWD, qint32 nStatus,
                                                const QString &sExtraInfo, qint32 &nLogOnResult, QString &sErrMsg)>;
    // The password change asks whether sOldPsw is the current password (bAccord) and whether another
    // user has the login name sNewUserid (bUsed).
    using CheckOldPswHandler =
        std::function<void(const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed)>;
    // The password change asks to store the new password and login name; sErrMsg stays empty on success.
    using UpdatePswHandler = std::function<void(const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg)>;

    // What the logon dialog starts with.
    struct LogonPreset
    {
        QString sUID;
        qint32 nStatus = 2;
        QString sExtraInfo;
        bool bShowMsgrStatus = true;
        // Failed attempts after which the dialog closes itself; 0 or less: no limit.
        qint32 nMaxRetryTimes = 0;
    };

    virtual ~IPdsUserDialogs() = default;

    // Shows the logon dialog modally, owned by ParentForm (nullptr: no owner), with an empty password
    // box; true when it closed after an attempt that IsToLogon accepted.
    virtual bool RunLogon(QWidget *ParentForm, const LogonPreset &cPreset, const IsToLogonHandler &IsToLogon) = 0;
    // Shows the password change dialog modally with the login name sUserID; true when a change was
    // stored, false when the user cancelled.
    virtual bool RunPswChange(QWidget *ParentForm, const QString &sUserID, const CheckOldPswHandler &CheckOldPsw,
                              const UpdatePswHandler &UpdatePsw) = 0;
};
