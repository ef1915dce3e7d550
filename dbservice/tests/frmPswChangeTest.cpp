// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPswChange.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the change-password window by filling its boxes, pressing OK and playing the owner behind
// its two signals. The window compares the two new passwords, asks CheckOldPsw about the old
// password and the login name together, and emits UpdatePsw only when all of that holds. Both
// signals bring their answers back through reference parameters during the emit. A test that skips
// owner() leaves them unheard, which is a case of its own.
class frmPswChangeTest : public ::testing::Test
{
protected:
    // The window is already showing when a test body starts, with "zhang" as the current login
    // name. If it cannot be made active, the fatal failure in SetUp keeps the test body from
    // running.
    void SetUp() override
    {
        window = std::make_unique<frmPswChange>();
        window->SetUserID(QStringLiteral("zhang"));
        ASSERT_TRUE(ShowActive(window.get()));
    }

    template<typename T>
    T *control(const char *name) const { return FindControl<T>(window.get(), name); }

    // An owner that knows the old password "old" and the taken name "li".
    void owner(const QString &updateError = {})
    {
        // One emit answers two questions. The owner compares exactly and trims nothing, so any
        // trimming that shows in a test was done by the window.
        QObject::connect(window.get(), &frmPswChange::CheckOldPsw, window.get(),
                         [this](const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed) {
                             checked.append({sOldPsw, sNewUserid});
                             bAccord = sOldPsw == u"old";
                             bUsed = sNewUserid == u"li";
                         });
        // An empty updateError means the change was stored; any other text is the reason the
        // window has to show.
        QObject::connect(window.get(), &frmPswChange::UpdatePsw, window.get(),
                         [this, updateError](const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg) {
                             updated.append({sNewPsw, sNewUserid});
                             sErrMsg = updateError;
                         });
    }

    // Sets all four boxes, so nothing from an earlier case is left over, and does not move the
    // focus itself.
    void fill(const QString &oldPsw, const QString &newPsw, const QString &newPsw2, const QString &userID)
    {
        control<QLineEdit>("txtOldPsw")->setText(oldPsw);
        control<QLineEdit>("txtNewPsw")->setText(newPsw);
        control<QLineEdit>("txtNewPsw2")->setText(newPsw2);
        control<QLineEdit>("txtUserID")->setText(userID);
    }

    MessageRecorder messages;
    std::unique_ptr<frmPswChange> window;
    // Old password and login name of each check, as the window sent them.
    QList<std::pair<QString, QString>> checked;
    // New password and login name of each change that got past the checks.
    QList<std::pair<QString, QString>> updated;
};

TEST_F(frmPswChangeTest, ShowsItsControlsWithTheirTexts)
{
    EXPECT_EQ(window->objectName(), "frmPswChange");
    EXPECT_EQ(window->windowTitle(), "更改密码");
    EXPECT_EQ(control<QGroupBox>("Frame1")->title(), "更改密码");
    EXPECT_EQ(control<QLabel>("lblUID")->text(), "原 密 码：");
    EXPECT_EQ(control<QLabel>("Label1")->text(), "新 密 码：");
    EXPECT_EQ(control<QLabel>("Label2")->text(), "密码确认：");
    EXPECT_EQ(control<QLabel>("Label3")->text(), "登 录 名：");
    EXPECT_EQ(control<QPushButton>("cmdOK")->text(), "确定(&O)");
    EXPECT_EQ(control<QPushButton>("cmdCancel")->text(), "取消(&C)");
    for (const char *box : {"txtOldPsw", "txtNewPsw", "txtNewPsw2"})
        EXPECT_EQ(control<QLineEdit>(box)->echoMode(), QLineEdit::Password) << box;
    EXPECT_EQ(control<QLineEdit>("txtUserID")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(control<QLineEdit>("txtUserID")->text(), "zhang");
    EXPECT_EQ(control<QLineEdit>("txtOldPsw")->maxLength(), 16);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(frmPswChangeTest, EnterMovesFromBoxToBoxAndOnToOK)
{
    owner();
    control<QLineEdit>("txtOldPsw")->setFocus();
    for (const char *next : {"txtNewPsw", "txtNewPsw2", "txtUserID"}) {
        // The key goes to whichever widget has the focus, so each step starts where the last one
        // ended and a broken link shows up at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(next)) << next;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>("cmdOK"));
    // The last Enter only puts the focus on OK; it does not press it, so the owner has not been
    // asked anything.
    EXPECT_TRUE(checked.isEmpty());
}

TEST_F(frmPswChangeTest, ChecksStopAtTheFirstFailure)
{
    owner();
    struct Case
    {
        QString oldPsw, newPsw, newPsw2, userID;
        const char *message;
        const char *focus;
    };
    // The first two cases show that case and blanks count in passwords. The third has both a wrong
    // old password and a taken name, and only the old password is reported. The fourth is caught
    // only if the window trims " li " to "li" before asking.
    const Case cases[] = {
        {"old", "a", "A", "zhang", "两次输入的密码不匹配，请重新输入。", "txtNewPsw2"},
        {"old", " a", "a", "zhang", "两次输入的密码不匹配，请重新输入。", "txtNewPsw2"},
        {"bad", "a", "a", "li", "原密码不正确，请重新输入。", "txtOldPsw"},
        {"old", "a", "a", " li ", "登录名已经被其他人使用，请重新输入。", "txtUserID"},
    };
    for (const Case &c : cases) {
        // Cleared for every case, so a count of one below means this case stopped at a single
        // message.
        messages.shown.clear();
        fill(c.oldPsw, c.newPsw, c.newPsw2, c.userID);
        control<QPushButton>("cmdOK")->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(c.focus)) << c.message;
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->InputOK());
    }
    EXPECT_TRUE(updated.isEmpty());
    EXPECT_EQ(checked.last().second, "li");
}

TEST_F(frmPswChangeTest, StoredChangeIsConfirmedAndClosesTheWindow)
{
    owner();
    fill(QStringLiteral(" old"), QStringLiteral(" new "), QStringLiteral(" new "), QStringLiteral(" zhangsan "));
    control<QPushButton>("cmdOK")->click();
    // A password is what was typed, blanks included; the old one here does not match.
    EXPECT_TRUE(updated.isEmpty());
    messages.shown.clear();

    fill(QStringLiteral("old"), QStringLiteral(" new "), QStringLiteral(" new "), QStringLiteral(" zhangsan "));
    control<QPushButton>("cmdOK")->click();
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0].first, " new ");
    // Only the login name is trimmed: " zhangsan " is stored as "zhangsan", while " new " keeps
    // its blanks.
    EXPECT_EQ(updated[0].second, "zhangsan");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Information);
    EXPECT_EQ(messages.shown[0].text, "更改密码及登录名成功！  ");
    EXPECT_EQ(messages.shown[0].title, "提示");
    EXPECT_TRUE(window->InputOK());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(frmPswChangeTest, FailedStoreShowsTheOwnersReasonAndStaysOpen)
{
    // The window does not refuse an empty new password itself: two empty boxes match, the old
    // password is right, and the refusal comes from the owner's UpdatePsw answer.
    owner(QStringLiteral("新密码不能为空。"));
    fill(QStringLiteral("old"), QString(), QString(), QStringLiteral("zhang"));
    control<QPushButton>("cmdOK")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "新密码不能为空。");
    EXPECT_FALSE(window->InputOK());
    EXPECT_TRUE(window->isVisible());
    // The next OK checks the old password again.
    control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(checked.size(), 2);
}

TEST_F(frmPswChangeTest, UnansweredCheckRefusesAndCancelCloses)
{
    // Nobody is connected, so the window's own starting value for bAccord decides. It must be
    // false, or an unheard check would count as a correct old password.
    fill(QStringLiteral("old"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("zhang"));
    control<QPushButton>("cmdOK")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "原密码不正确，请重新输入。");
    QTest::keyClick(control<QLineEdit>("txtOldPsw"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->InputOK());
}

TEST_F(frmPswChangeTest, LongLoginNameIsNotCut)
{
    // These 27 characters exceed the 16 that txtOldPsw allows. The name box must not share that
    // limit: its text goes to UpdatePsw on OK, so a cut name would be stored as a new login name.
    const QString longName = QStringLiteral("a-login-name-of-twenty-four");
    window->SetUserID(longName);
    EXPECT_EQ(control<QLineEdit>("txtUserID")->text(), longName);
}

} // namespace
