// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsLogonAttempts.h"

#include <gtest/gtest.h>

namespace {

// An owner that answers every attempt alike and remembers what it was asked.
struct Owner
{
    explicit Owner(qint32 answer = 0, const QString &answerMessage = {})
        : result(answer)
        , message(answerMessage)
    {
    }

    qint32 result;
    QString message;
    int asked = 0;
    QString uid;
    QString pwd;

    IPdsUserDialogs::IsToLogonHandler handler()
    {
        // The handler holds a pointer to this Owner, so the Owner must outlive it. Answers are
        // read at call time: changing result afterwards also changes what handlers already handed
        // out will reply.
        return [this](const QString &sUID, const QString &sPWD, qint32, const QString &sExtraInfo, qint32 &nLogOnResult,
                      QString &sErrMsg) {
            ++asked;
            uid = sUID;
            pwd = sPWD;
            EXPECT_EQ(sExtraInfo, "");
            nLogOnResult = result;
            sErrMsg = message;
        };
    }
};

// One answer of the owner and the reaction expected from PdsLogonAttempts. An empty ownerMessage
// means that the owner gave no text of its own.
struct AnswerCase
{
    const char *name;
    qint32 result;
    const char *ownerMessage;
    const char *shown; // nullptr: nothing
    PdsLogonAttempts::FocusTarget focus;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

class LogonAnswer : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(LogonAnswer, MessageAndFocusFollowTheOwnersAnswer)
{
    const AnswerCase &c = GetParam();
    PdsLogonAttempts attempts;
    Owner owner(c.result, QString::fromUtf8(c.ownerMessage));
    const PdsLogonAttempts::Outcome out =
        attempts.Confirm(QStringLiteral("  zhang "), QStringLiteral(" pw "), 2, owner.handler());
    EXPECT_EQ(owner.uid, "zhang");
    EXPECT_EQ(owner.pwd, " pw ");
    EXPECT_EQ(out.bAccepted, c.result == 0);
    EXPECT_EQ(out.bClose, c.result == 0);
    EXPECT_EQ(attempts.InputOK(), c.result == 0);
    EXPECT_EQ(out.Messages, c.shown ? QStringList{QString::fromUtf8(c.shown)} : QStringList{});
    EXPECT_EQ(out.eFocus, c.focus);
    // A refusal of whatever kind counts as one failed attempt; an accepted logon leaves the count
    // at 0.
    EXPECT_EQ(attempts.FailedAttempts(), c.result == 0 ? 0 : 1);
}

// Results 1, 2 and 3 have a built-in text that is used when the owner gives none; for 2 the
// owner's text is shown to win. Other codes show just the owner's text, so -1 without one is
// refused silently. The focus goes to the password for 2 and to the user id for the other
// refusals.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogonAnswer,
    ::testing::Values(
        AnswerCase{"Accepted", 0, "", nullptr, PdsLogonAttempts::FocusNone},
        AnswerCase{"UnknownOwnText", 1, "", "您输入的用户名不存在。", PdsLogonAttempts::FocusUserID},
        AnswerCase{"WrongPasswordOwnText", 2, "", "你输入的密码不对。", PdsLogonAttempts::FocusPassword},
        AnswerCase{"WrongPasswordOwnersText", 2, "输入的用户名或密码错误。", "输入的用户名或密码错误。",
                   PdsLogonAttempts::FocusPassword},
        AnswerCase{"Elsewhere", 3, "", "该用户在其他机器上已登录，请退出该机器。", PdsLogonAttempts::FocusUserID},
        AnswerCase{"OtherWithText", 9, "停用", "停用", PdsLogonAttempts::FocusUserID},
        AnswerCase{"OtherWithoutText", -1, "", nullptr, PdsLogonAttempts::FocusUserID}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST(PdsLogonAttemptsTest, BlankLoginIdAsksForOneWithoutAnAttempt)
{
    PdsLogonAttempts attempts;
    // With a limit of 1, a blank id counted as a failure would close the dialog at once. The open
    // dialog and the count of 0 show that it was not counted, and asked stays 0 because the owner
    // is not consulted.
    attempts.SetMaxRetryTimes(1);
    Owner owner;
    const PdsLogonAttempts::Outcome out = attempts.Confirm(QStringLiteral("   "), QStringLiteral("pw"), 2, owner.handler());
    EXPECT_EQ(owner.asked, 0);
    EXPECT_EQ(out.Messages, QStringList{QStringLiteral("请输入用户名。 ")});
    EXPECT_EQ(out.eFocus, PdsLogonAttempts::FocusUserID);
    EXPECT_FALSE(out.bClose);
    EXPECT_EQ(attempts.FailedAttempts(), 0);
}

TEST(PdsLogonAttemptsTest, UnansweredAttemptIsRefused)
{
    PdsLogonAttempts attempts;
    const PdsLogonAttempts::Outcome noHandler =
        attempts.Confirm(QStringLiteral("zhang"), QStringLiteral("pw"), 2, IPdsUserDialogs::IsToLogonHandler());
    EXPECT_FALSE(noHandler.bAccepted);
    EXPECT_FALSE(attempts.InputOK());
    // This handler returns without touching nLogOnResult. Since 0 means accepted, the value handed
    // in must be something else, or silence would let the user in.
    const PdsLogonAttempts::Outcome silent = attempts.Confirm(
        QStringLiteral("zhang"), QStringLiteral("pw"), 2,
        [](const QString &, const QString &, qint32, const QString &, qint32 &, QString &) {});
    EXPECT_FALSE(silent.bAccepted);
    EXPECT_FALSE(attempts.InputOK());
    // Both the missing handler and the silent one count as failed attempts.
    EXPECT_EQ(attempts.FailedAttempts(), 2);
}

TEST(PdsLogonAttemptsTest, FifthFailureShowsItsMessageThenTheLimitAndCloses)
{
    PdsLogonAttempts attempts;
    // The limit is reached by the fifth failure itself: attempts 1 to 4 leave the dialog open, and
    // attempt 5 closes it without waiting for a sixth.
    attempts.SetMaxRetryTimes(5);
    Owner owner(2, QStringLiteral("输入的用户名或密码错误。"));
    for (int i = 1; i <= 4; ++i) {
        const PdsLogonAttempts::Outcome out = attempts.Confirm(QStringLiteral("zhang"), QStringLiteral("x"), 2, owner.handler());
        EXPECT_FALSE(out.bClose) << i;
    }
    const PdsLogonAttempts::Outcome fifth = attempts.Confirm(QStringLiteral("zhang"), QStringLiteral("x"), 2, owner.handler());
    EXPECT_TRUE(fifth.bClose);
    EXPECT_FALSE(fifth.bAccepted);
    EXPECT_FALSE(attempts.InputOK());
    // The order matters: the owner's reason for the refusal comes first, the limit message with
    // the configured number 5 second.
    EXPECT_EQ(fifth.Messages, (QStringList{QStringLiteral("输入的用户名或密码错误。"),
                                           QStringLiteral("你的登录次数已经超过限值（最多登录5次），请退出重新进入。")}));
}

TEST(PdsLogonAttemptsTest, WithoutLimitTheUserMayTryOnAndStillGetIn)
{
    PdsLogonAttempts attempts;
    Owner owner(2);
    // SetMaxRetryTimes is not called here, so this covers the default. Twenty refusals in a row
    // must not ask for closing.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(attempts.Confirm(QStringLiteral("zhang"), QStringLiteral("x"), 2, owner.handler()).bClose);
    // The handler reads result when it is called, so the same owner now accepts. The earlier
    // failures must not stand in the way.
    owner.result = 0;
    EXPECT_TRUE(attempts.Confirm(QStringLiteral("zhang"), QStringLiteral("y"), 2, owner.handler()).bAccepted);
    EXPECT_TRUE(attempts.InputOK());
}

} // namespace
