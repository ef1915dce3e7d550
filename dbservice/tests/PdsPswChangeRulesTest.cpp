// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsPswChangeRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pdspswchangerulestest {

namespace {

using Pair = std::pair<QString, QString>;

// An owner that knows the old password "old" and the taken login name "li", stores with the given
// error text, and remembers what it was asked.
struct Owner
{
    // Handed back as the error text by every store. Empty lets the store count as done; any other
    // text is expected to come out as the message of Confirm.
    QString updateError;
    // Pairs of old password and login name, one for each check, so the size also tells how often
    // the owner was asked.
    QList<Pair> checked;
    QList<Pair> updated;

    // The handler keeps a pointer to this Owner, so the Owner has to outlive it. The two answers
    // are set independently: "bad" with "li" gives a wrong password and a taken name at once,
    // which lets a case show which of the two Confirm reports first.
    IPdsUserDialogs::CheckOldPswHandler check()
    {
        return [this](const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed) {
            checked.append({sOldPsw, sNewUserid});
            bAccord = sOldPsw == u"old";
            bUsed = sNewUserid == u"li";
        };
    }

    // The request is recorded before the error text is set, so a store that fails still shows up
    // in updated.
    IPdsUserDialogs::UpdatePswHandler update()
    {
        return [this](const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg) {
            updated.append({sNewPsw, sNewUserid});
            sErrMsg = updateError;
        };
    }
};

const char *const mismatch = "两次输入的密码不匹配，请重新输入。";
const char *const wrongOld = "原密码不正确，请重新输入。";
const char *const taken = "登录名已经被其他人使用，请重新输入。";
// The two blanks at the end belong to the expected text. The test body also compares a case's
// message with this constant to tell whether the case expects success.
const char *const stored = "更改密码及登录名成功！  ";

struct ConfirmCase
{
    const char *name;
    const char *oldPsw, *newPsw, *newPsw2, *userID;
    const char *updateError;
    const char *message;
    // Where the user is to type again; FocusNone is expected both after a store and when the
    // owner's store fails.
    PdsPswChangeRules::FocusTarget focus;
    // What the owner was asked: the login name checked (nullptr: no check), the change to store.
    const char *checkedUserID;
    // Holds new password and login name as the owner must receive them, or nothing when the store
    // must not be asked for. A value here does not mean success: the last case expects the request
    // and then its failure.
    std::optional<Pair> update;
};

// GoogleTest finds this by the argument's namespace and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ConfirmCase &c, std::ostream *os)
{
    *os << c.name;
}

class PswChangeConfirm : public ::testing::TestWithParam<ConfirmCase>
{
};

TEST_P(PswChangeConfirm, ChecksInOrderAndStoresOnlyAfterAll)
{
    const ConfirmCase &c = GetParam();
    PdsPswChangeRules rules;
    Owner owner{QString::fromUtf8(c.updateError), {}, {}};
    const PdsPswChangeRules::Outcome out =
        rules.Confirm(QString::fromUtf8(c.oldPsw), QString::fromUtf8(c.newPsw), QString::fromUtf8(c.newPsw2),
                      QString::fromUtf8(c.userID), owner.check(), owner.update());
    // Success is derived from the message instead of being a field of its own, so a case whose
    // message is the success text also demands bStored and InputOK(), and any other message
    // demands that both are false.
    const bool isStored = QString::fromUtf8(c.message) == QString::fromUtf8(stored);
    EXPECT_EQ(out.bStored, isStored);
    EXPECT_EQ(rules.InputOK(), isStored);
    EXPECT_EQ(out.sMessage, QString::fromUtf8(c.message));
    EXPECT_EQ(out.eFocus, c.focus);
    if (c.checkedUserID) {
        // Has to stop the test on failure, since the next line reads element 0.
        ASSERT_EQ(owner.checked.size(), 1);
        EXPECT_EQ(owner.checked[0], (Pair{QString::fromUtf8(c.oldPsw), QString::fromUtf8(c.checkedUserID)}));
    } else {
        EXPECT_TRUE(owner.checked.isEmpty());
    }
    // Compares the whole list, so a second store, or one asked for after a failed check, fails the
    // case.
    EXPECT_EQ(owner.updated, c.update ? QList<Pair>{*c.update} : QList<Pair>{});
}

// The order of checks is shown by cases with two faults. "bad" with "a" and "b" must report the
// mismatch and leave checked empty; "bad" with "a" twice and "li" must report the old password,
// though the name is taken too. Only the login name is trimmed: " li " reaches the owner as "li"
// and is refused, while " a" and "a" do not match. The tests are numbered by position, as no name
// generator is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, PswChangeConfirm,
    ::testing::Values(
        ConfirmCase{"MismatchAsksTheOwnerNothing", "old", "a", "A", "zhang", "", mismatch,
                    PdsPswChangeRules::FocusNewPsw2, nullptr, std::nullopt},
        ConfirmCase{"BlanksCountInTheMatch", "old", " a", "a", "zhang", "", mismatch, PdsPswChangeRules::FocusNewPsw2,
                    nullptr, std::nullopt},
        ConfirmCase{"MismatchComesBeforeAWrongOldPassword", "bad", "a", "b", "li", "", mismatch,
                    PdsPswChangeRules::FocusNewPsw2, nullptr, std::nullopt},
        ConfirmCase{"WrongOldPassword", "bad", "a", "a", "zhang", "", wrongOld, PdsPswChangeRules::FocusOldPsw, "zhang",
                    std::nullopt},
        ConfirmCase{"OldPasswordIsTakenAsTyped", " old", "a", "a", "zhang", "", wrongOld,
                    PdsPswChangeRules::FocusOldPsw, "zhang", std::nullopt},
        ConfirmCase{"WrongOldPasswordComesBeforeATakenName", "bad", "a", "a", "li", "", wrongOld,
                    PdsPswChangeRules::FocusOldPsw, "li", std::nullopt},
        ConfirmCase{"TakenNameIsCheckedTrimmed", "old", "a", "a", " li ", "", taken, PdsPswChangeRules::FocusUserID,
                    "li", std::nullopt},
        ConfirmCase{"StoredWithPasswordAsTypedAndNameTrimmed", "old", " new ", " new ", " zhangsan ", "", stored,
                    PdsPswChangeRules::FocusNone, "zhangsan", Pair{" new ", "zhangsan"}},
        ConfirmCase{"OwnersReasonWhenTheStoreFails", "old", "", "", "zhang", "新密码不能为空。", "新密码不能为空。",
                    PdsPswChangeRules::FocusNone, "zhang", Pair{"", "zhang"}}));

TEST(PdsPswChangeRulesTest, AnOwnerThatDoesNotAnswerAcceptsNoOldPassword)
{
    // Leaves both flags as Confirm set them before the call, so the flag for the old password has
    // to start out as false. The loop also passes a default-constructed handler, which Confirm
    // must not need in order to refuse.
    const IPdsUserDialogs::CheckOldPswHandler silent = [](const QString &, bool &, const QString &, bool &) {};
    for (const IPdsUserDialogs::CheckOldPswHandler &check : {IPdsUserDialogs::CheckOldPswHandler(), silent}) {
        PdsPswChangeRules rules;
        bool asked = false;
        const PdsPswChangeRules::Outcome out =
            rules.Confirm(QStringLiteral("old"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("zhang"),
                          check, [&asked](const QString &, const QString &, QString &) { asked = true; });
        EXPECT_FALSE(out.bStored);
        EXPECT_EQ(out.sMessage, QString::fromUtf8(wrongOld));
        EXPECT_EQ(out.eFocus, PdsPswChangeRules::FocusOldPsw);
        // The new passwords match here, so the missing answer is the only thing that keeps the
        // store from being asked for.
        EXPECT_FALSE(asked);
        EXPECT_FALSE(rules.InputOK());
    }
}

} // namespace

} // namespace pdspswchangerulestest
