// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "IPdsUserDialogs.h"

#include <QtCore/QString>

// The rules of the password change dialog without its widgets: what one press of OK checks, in which
// order, which message follows and where the focus goes, and when the change is stored. Passwords
// count exactly as typed, blanks included; the login name is trimmed. A check is a refusal until the
// owner explicitly answers otherwise: an owner that does not answer accepts no old password.
class PELK_DB_SERVICE_EXPORT PdsPswChangeRules
{
public:
    enum FocusTarget { FocusNone, FocusOldPsw, FocusNewPsw2, FocusUserID };

    // What the dialog does after OK.
    struct Outcome
    {
        // The change was stored: confirm with sMessage and close the window.
        bool bStored = false;
        // Stored: the confirmation; otherwise the error to show (never empty).
        QString sMessage;
        // The box to select and focus when the window stays open.
        FocusTarget eFocus = FocusNone;
    };

    PdsPswChangeRules();

    // True once a press of OK stored the change.
    bool InputOK() const;

    // One press of OK: the new password typed twice alike, then the owner's CheckOldPsw (old password
    // right, login name free), then its UpdatePsw, whose error text (empty: stored) decides.
    Outcome Confirm(const QString &sOldPsw, const QString &sNewPsw, const QString &sNewPsw2,
                    const QString &sTypedUserID, const IPdsUserDialogs::CheckOldPswHandler &CheckOldPsw,
                    const IPdsUserDialogs::UpdatePswHandler &UpdatePsw);

private:
    bool m_inputOK = false;
};
