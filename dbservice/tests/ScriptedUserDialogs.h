// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPdsUserDialogs.h"
#include "PdsLogonAttempts.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>

// Logon and password dialogs that play a script instead of a user.
class ScriptedUserDialogs : public IPdsUserDialogs
{
public:
    struct Attempt
    {
        QString uid;
        QString pwd;
    };

    // Feeds the scripted attempts through the real PdsLogonAttempts, so the retry limit and
    // messages are the program's own. Attempts left after the dialog closes are not played, and a
    // script that runs out ends like a closed dialog.
    bool RunLogon(QWidget *, const LogonPreset &cPreset, const IsToLogonHandler &IsToLogon) override
    {
        preset = cPreset;
        PdsLogonAttempts attempts;
        attempts.SetMaxRetryTimes(cPreset.nMaxRetryTimes);
        for (const std::optional<Attempt> &attempt : logon) {
            if (!attempt) // Cancel
                return attempts.InputOK();
            const PdsLogonAttempts::Outcome out = attempts.Confirm(attempt->uid, attempt->pwd, cPreset.nStatus, IsToLogon);
            shown += out.Messages;
            ++tried;
            if (out.bClose)
                return attempts.InputOK();
        }
        return attempts.InputOK();
    }

    // Checks first and updates only if the old password was right and the name is free, the order
    // in which the handlers must be called.
    bool RunPswChange(QWidget *, const QString &sUserID, const CheckOldPswHandler &CheckOldPsw,
                      const UpdatePswHandler &UpdatePsw) override
    {
        presetUserID = sUserID;
        bAccord = false;
        bUsed = false;
        CheckOldPsw(oldPsw, bAccord, newUserID, bUsed);
        if (!bAccord || bUsed)
            return false;
        UpdatePsw(newPsw, newUserID, errMsg);
        return errMsg.isEmpty();
    }

    QList<std::optional<Attempt>> logon;
    LogonPreset preset;
    // Both add up over several runs; a test that reuses the object clears them.
    QStringList shown;
    int tried = 0;

    QString oldPsw;
    QString newPsw;
    QString newUserID;
    QString presetUserID;
    bool bAccord = false;
    bool bUsed = false;
    QString errMsg;
};
