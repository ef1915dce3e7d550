// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "IPdsUserDialogs.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The rules of the logon dialog without its widgets: what one press of OK does with the typed login
// id and password, which messages follow, where the focus goes, when the dialog closes. An attempt is
// a failure until the owner explicitly accepts it: an owner that does not answer accepts nobody.
class PELK_DB_SERVICE_EXPORT PdsLogonAttempts
{
public:
    enum FocusTarget { FocusNone, FocusUserID, FocusPassword };

    // What the dialog does after OK.
    struct Outcome
    {
        bool bAccepted = false;
        // Hide the window: accepted, or the limit of failed attempts reached.
        bool bClose = false;
        // Error boxes to show, in order (none empty).
        QStringList Messages;
        // The box to select and focus when the window stays open.
        FocusTarget eFocus = FocusNone;
        // Not empty when the server could not be reached: a question (OK, Cancel) that offers to try
        // the same log-on again; Cancel goes back to the window. Such an attempt is not counted.
        QString RetryQuestion;
    };

    PdsLogonAttempts();

    // 0 or less: no limit.
    void SetMaxRetryTimes(qint32 nTimes = 0);
    qint32 MaxRetryTimes() const;
    qint32 FailedAttempts() const;
    // True only after an attempt the owner accepted.
    bool InputOK() const;

    // One press of OK: a blank login id asks for one (not an attempt); otherwise the trimmed login id
    // and the password as typed go to IsToLogon, whose answer decides.
    Outcome Confirm(const QString &sTypedUID, const QString &sTypedPWD, qint32 nStatus,
                    const IPdsUserDialogs::IsToLogonHandler &IsToLogon);

private:
    bool m_inputOK = false;
    qint32 m_maxRetryTimes = 0;
    qint32 m_failedAttempts = 0;
};
