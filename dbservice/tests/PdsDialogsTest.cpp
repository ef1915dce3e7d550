// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsDialogs.h"

#include "MessageRecorder.h"

#include "PdsSysSettings.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs steps against the modal window once it is shown, one after the other.
void whenShown(const char *windowName, std::function<void(QDialog *)> steps)
{
    // Has to be called before the blocking Run call: the zero timer fires once an event loop runs,
    // which is the loop that keeps the dialog open. Name and steps are captured by value because
    // whenShown returns before the timer fires.
    QTimer::singleShot(0, [windowName, steps] {
        QDialog *dialog = nullptr;
        // The predicate is polled while events are processed, so the dialog can still be opening.
        // Each poll looks up the modal widget again, and the last one found is what the steps
        // receive.
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->objectName() == QString::fromLatin1(windowName) && dialog->isVisible();
        });
        // On a timeout the assertion leaves this lambda alone, not the test that called whenShown.
        // It keeps the steps from running on a null or foreign dialog.
        ASSERT_TRUE(shown) << windowName;
        steps(dialog);
    });
}

template<typename T>
T *find(QDialog *dialog, const char *name)
{
    // The search by object name goes through nested children too and gives null when nothing
    // matches. The steps use the result directly, so the names they pass must match the dialog's
    // widgets.
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

TEST(PdsDialogsTest, LogonDialogAsksTheOwnerAndClosesOnAcceptance)
{
    MessageRecorder messages;
    PdsDialogs dialogs;
    IPdsUserDialogs::LogonPreset preset;
    preset.sUID = QStringLiteral("zhang");
    preset.nMaxRetryTimes = 5;
    int attempts = 0;
    whenShown("frmLogon", [](QDialog *dialog) {
        auto *pwd = find<QLineEdit>(dialog, "txtPWD");
        EXPECT_EQ(find<QLineEdit>(dialog, "txtUID")->text(), "zhang");
        EXPECT_EQ(pwd->text(), "");
        pwd->setText(QStringLiteral("wrong"));
        // The first click is answered with 2 and must leave the dialog open, as the same password
        // box is then used for a second try. That click is answered with 0 and ends the dialog.
        find<QPushButton>(dialog, "cmdOK")->click();
        pwd->setText(QStringLiteral("secret"));
        find<QPushButton>(dialog, "cmdOK")->click();
    });
    const bool accepted = dialogs.RunLogon(nullptr, preset,
                                           [&](const QString &sUID, const QString &sPWD, qint32, const QString &,
                                               qint32 &nLogOnResult, QString &sErrMsg) {
                                               ++attempts;
                                               nLogOnResult = sUID == u"zhang" && sPWD == u"secret" ? 0 : 2;
                                               if (nLogOnResult != 0)
                                                   sErrMsg = QStringLiteral("输入的用户名或密码错误。");
                                           });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(attempts, 2);
    // One message for two attempts: the refusal is shown, the acceptance is silent. The assertion
    // stops the test before an empty list is indexed.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "输入的用户名或密码错误。");
}

TEST(PdsDialogsTest, LogonDialogWithoutAnOwnerLetsNobodyIn)
{
    MessageRecorder messages;
    PdsDialogs dialogs;
    IPdsUserDialogs::LogonPreset preset;
    // With a limit of 1 the single click already uses up the attempts. The dialog then closes by
    // itself, so no step cancels it, and the limit message is the one message shown.
    preset.nMaxRetryTimes = 1;
    whenShown("frmLogon", [](QDialog *dialog) {
        find<QLineEdit>(dialog, "txtUID")->setText(QStringLiteral("anyone"));
        find<QPushButton>(dialog, "cmdOK")->click();
    });
    EXPECT_FALSE(dialogs.RunLogon(nullptr, preset, IPdsUserDialogs::IsToLogonHandler()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "你的登录次数已经超过限值（最多登录1次），请退出重新进入。");
}

TEST(PdsDialogsTest, PasswordDialogReportsWhetherTheChangeWasStored)
{
    MessageRecorder messages;
    PdsDialogs dialogs;
    whenShown("frmPswChange", [](QDialog *dialog) {
        EXPECT_EQ(find<QLineEdit>(dialog, "txtUserID")->text(), "zhang");
        find<QLineEdit>(dialog, "txtOldPsw")->setText(QStringLiteral("old"));
        find<QLineEdit>(dialog, "txtNewPsw")->setText(QStringLiteral("new"));
        find<QLineEdit>(dialog, "txtNewPsw2")->setText(QStringLiteral("new"));
        find<QPushButton>(dialog, "cmdOK")->click();
    });
    QString stored;
    EXPECT_TRUE(dialogs.RunPswChange(
        nullptr, QStringLiteral("zhang"),
        [](const QString &sOldPsw, bool &bAccord, const QString &, bool &bUsed) {
            // The old password is confirmed through bAccord and the new one declared unused
            // through bUsed. The second handler leaves its error text untouched, which counts as
            // stored, so the call returns true.
            bAccord = sOldPsw == u"old";
            bUsed = false;
        },
        [&](const QString &sNewPsw, const QString &, QString &) { stored = sNewPsw; }));
    EXPECT_EQ(stored, "new");

    // The second run is cancelled before anything is entered, so empty handlers are enough and the
    // result is false.
    whenShown("frmPswChange", [](QDialog *dialog) { find<QPushButton>(dialog, "cmdCancel")->click(); });
    EXPECT_FALSE(dialogs.RunPswChange(nullptr, QStringLiteral("zhang"), {}, {}));
}

TEST(PdsDialogsTest, SettingsDialogCancelLeavesTheSettings)
{
    MessageRecorder messages;
    PdsDialogs dialogs;
    PdsSysSettings settings;
    ASSERT_TRUE(settings.SetData(QStringLiteral("<group><option name='dbn' value='firm'/></group>")));
    whenShown("frmSysSettings", [](QDialog *dialog) {
        EXPECT_EQ(find<QLineEdit>(dialog, "txtDatabase")->text(), "firm");
        // The edit is made before Cancel so that a dialog writing its boxes back would turn "firm"
        // into "other".
        find<QLineEdit>(dialog, "txtDatabase")->setText(QStringLiteral("other"));
        find<QPushButton>(dialog, "cmdCancel")->click();
    });
    EXPECT_FALSE(dialogs.RunSysSettings(nullptr, settings));
    EXPECT_EQ(settings.DatabaseName(), "firm");
}

} // namespace
