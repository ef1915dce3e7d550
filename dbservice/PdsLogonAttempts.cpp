// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsLogonAttempts.h"

#include "PelkConvert.h"
#include "PelkMessage.h"

PdsLogonAttempts::PdsLogonAttempts() = default;

void PdsLogonAttempts::SetMaxRetryTimes(qint32 nTimes)
{
    m_maxRetryTimes = nTimes;
}

qint32 PdsLogonAttempts::MaxRetryTimes() const
{
    return m_maxRetryTimes;
}

qint32 PdsLogonAttempts::FailedAttempts() const
{
    return m_failedAttempts;
}

bool PdsLogonAttempts::InputOK() const
{
    return m_inputOK;
}

PdsLogonAttempts::Outcome PdsLogonAttempts::Confirm(const QString &sTypedUID, const QString &sTypedPWD, qint32 nStatus,
                                                    const IPdsUserDialogs::IsToLogonHandler &IsToLogon)
{
    Outcome out;
    const QString uid = sTypedUID.trimmed();
    if (uid.isEmpty()) {
        out.Messages << QStringLiteral("请输入用户名。 ");
        out.eFocus = FocusUserID;
        return out;
    }

    // Failure until the owner says otherwise: no handler, or one that leaves the answer alone,
    // accepts nobody.
    qint32 result = -1;
    QString message;
    if (IsToLogon)
        IsToLogon(uid, sTypedPWD, nStatus, QString(), result, message);

    if (result == 0) {
        m_inputOK = true;
        out.bAccepted = true;
        out.bClose = true;
        return out;
    }
    // No refusal of the user's: the server is away for a while, and the program waits for it with the
    // user rather than ending after a few tries.
    if (message.contains(pelk::lostConnectionText())) {
        out.RetryQuestion = pelk::lostConnectionText()
            + QStringLiteral("\r\n\r\n按“确定”重新登录，按“取消”回到登录窗口。");
        out.eFocus = FocusPassword;
        return out;
    }
    switch (result) {
    case 1:
        out.Messages << (message.isEmpty() ? QStringLiteral("您输入的用户名不存在。") : message);
        out.eFocus = FocusUserID;
        break;
    case 2:
        out.Messages << (message.isEmpty() ? QStringLiteral("你输入的密码不对。") : message);
        out.eFocus = FocusPassword;
        break;
    case 3:
        out.Messages << (message.isEmpty() ? QStringLiteral("该用户在其他机器上已登录，请退出该机器。") : message);
        out.eFocus = FocusUserID;
        break;
    default:
        if (!message.isEmpty())
            out.Messages << message;
        out.eFocus = FocusUserID;
        break;
    }

    ++m_failedAttempts;
    if (m_maxRetryTimes >= 1 && m_failedAttempts >= m_maxRetryTimes) {
        out.Messages << QStringLiteral("你的登录次数已经超过限值（最多登录") + pelk::conv::numberText(qint64(m_maxRetryTimes))
                + QStringLiteral("次），请退出重新进入。");
        m_inputOK = false;
        out.bClose = true;
        out.eFocus = FocusNone;
    }
    return out;
}
