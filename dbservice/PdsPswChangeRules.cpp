// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsPswChangeRules.h"

// Carries one press of OK through the password change and returns what the dialog should do next.
// The checks run in turn and the first refusal ends the press with its message and focus. Looking
// up and storing are left to the two callbacks; the object itself keeps a single flag across
// presses.
PdsPswChangeRules::PdsPswChangeRules() = default;

bool PdsPswChangeRules::InputOK() const
{
    return m_inputOK;
}

PdsPswChangeRules::Outcome PdsPswChangeRules::Confirm(const QString &sOldPsw, const QString &sNewPsw,
                                                      const QString &sNewPsw2, const QString &sTypedUserID,
                                                      const IPdsUserDialogs::CheckOldPswHandler &CheckOldPsw,
                                                      const IPdsUserDialogs::UpdatePswHandler &UpdatePsw)
{
    Outcome out;
    // The cheap check first: a mismatch needs no word from the owner.
    if (sNewPsw != sNewPsw2) {
        out.sMessage = QStringLiteral("两次输入的密码不匹配，请重新输入。");
        out.eFocus = FocusNewPsw2;
        return out;
    }
    // Both callbacks get this trimmed name, so the name that was checked is the one that is
    // stored.
    const QString userID = sTypedUserID.trimmed();
    bool accord = false;
    bool used = false;
    if (CheckOldPsw)
        CheckOldPsw(sOldPsw, accord, userID, used);
    if (!accord) {
        out.sMessage = QStringLiteral("原密码不正确，请重新输入。");
        out.eFocus = FocusOldPsw;
        return out;
    }
    if (used) {
        out.sMessage = QStringLiteral("登录名已经被其他人使用，请重新输入。");
        out.eFocus = FocusUserID;
        return out;
    }

    QString error;
    if (UpdatePsw)
        UpdatePsw(sNewPsw, userID, error);
    if (!error.isEmpty()) {
        // The owner's reason as it gave it; the boxes stay as they are.
        out.sMessage = error;
        return out;
    }
    // Nothing here resets the flag: after one stored change, a later refused press still leaves
    // InputOK() true.
    m_inputOK = true;
    out.bStored = true;
    out.sMessage = QStringLiteral("更改密码及登录名成功！  ");
    return out;
}
