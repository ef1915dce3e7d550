// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmLogon.h"

#include "MessageRecorder.h"
#include "PelkMessage.h"
#include "WindowTestSupport.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the log-on window through its real widgets and its IsToLogon signal, with the test
// playing the owner that decides whether a log-on is accepted. The signal's reference parameters
// carry the verdict back during the emit, so a test connects its answer before it presses OK. What
// the owner was asked gathers in asked and status, what the window told the user gathers in
// messages, and a test compares both after the click. Controls are found by object name, and tests
// that look at the focus call show() first, because only an active window has a focus widget.
class frmLogonTest : public ::testing::Test
{
protected:
    // The window is built but not shown, so a test can still call SetData or SetMaxRetryTimes
    // before it appears.
    void SetUp() override { window = std::make_unique<frmLogon>(); }

    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on with its next line.
    void show() { ASSERT_TRUE(ShowActive(window.get())); }

    template<typename T>
    T *control(const char *name) const { return FindControl<T>(window.get(), name); }

    // The owner answers every attempt with this result and message.
    void answerWith(qint32 result, const QString &message = {})
    {
        // Sender and receiver live in one thread, so the lambda runs inside the emit and its
        // values are there when the emit returns. result and message are captured by value because
        // the lambda outlives this call. A second answerWith() in one test would add a connection,
        // not replace the first; both would run and the later one's values would stand.
        QObject::connect(window.get(), &frmLogon::IsToLogon, window.get(),
                         [this, result, message](const QString &sUID, const QString &sPWD, qint32 nStatus,
                                                 const QString &sExtraInfo, qint32 &nLogOnResult, QString &sErrMsg) {
                             asked.append({sUID, sPWD});
                             status = nStatus;
                             // No test using this owner gives SetData an extra text, so an empty
                             // one is expected with every attempt.
                             EXPECT_EQ(sExtraInfo, "");
                             nLogOnResult = result;
                             sErrMsg = message;
                         });
    }

    // Types as a user would, key by key. Selecting the old text makes the first key replace it;
    // with an empty text no key is sent and the old content stays.
    void type(const char *boxName, const QString &text)
    {
        auto *box = control<QLineEdit>(boxName);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Declared before window, so the recorder is still there while the window is destroyed.
    MessageRecorder messages;
    std::unique_ptr<frmLogon> window;
    // Login ID and password of every attempt that reached the owner, oldest first.
    QList<std::pair<QString, QString>> asked;
    // Starts at a value no test hands to the window, so a status that never arrived cannot pass
    // for a delivered one.
    qint32 status = -99;
};

TEST_F(frmLogonTest, ShowsItsControlsWithTheirTexts)
{
    show();
    EXPECT_EQ(window->objectName(), "frmLogon");
    EXPECT_EQ(window->windowTitle(), "鹭汀衡卷登录");
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->size(), QSize(636, 333));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(control<QLabel>("Label1")->text(), "请在下面输入您的用户名和密码，以登录使用本系统。");
    EXPECT_EQ(control<QLabel>("lblUID")->text(), "用户名(&U)：");
    EXPECT_EQ(control<QLabel>("lblPWD")->text(), "密　码(&P)：");
    EXPECT_EQ(control<QLabel>("lblMsgrStatus")->text(), "在线状态(&S)：");
    // The & in a label's text works only through its buddy: Alt+U moves the focus to whatever box
    // is set here.
    EXPECT_EQ(control<QLabel>("lblUID")->buddy(), control<QLineEdit>("txtUID"));
    EXPECT_EQ(control<QLabel>("lblPWD")->buddy(), control<QLineEdit>("txtPWD"));
    EXPECT_EQ(control<QPushButton>("cmdOK")->text(), "确定");
    EXPECT_EQ(control<QPushButton>("cmdCancel")->text(), "取消");
    EXPECT_EQ(control<QLineEdit>("txtUID")->maxLength(), 32);
    EXPECT_EQ(control<QLineEdit>("txtPWD")->maxLength(), 32);
    EXPECT_EQ(control<QLineEdit>("txtPWD")->echoMode(), QLineEdit::Password);
    // The hint is asked for with the box itself, so a style set on this one widget counts, not
    // just the application's.
    EXPECT_EQ(control<QLineEdit>("txtPWD")->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                               control<QLineEdit>("txtPWD")),
              '*');
    // Nothing fills the status list and it stays hidden.
    window->EnableMsgrStatus(true);
    // isVisible() is also false while a parent is hidden. The window is shown by now, so false
    // here means the control itself is hidden, even after EnableMsgrStatus(true).
    EXPECT_FALSE(control<QLabel>("lblMsgrStatus")->isVisible());
    EXPECT_FALSE(control<QComboBox>("icMsgrStatus")->isVisible());
    EXPECT_EQ(control<QComboBox>("icMsgrStatus")->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtUID"));
}

TEST_F(frmLogonTest, PaintsItsPictureUnderTheControls)
{
    // The picture is two pixels larger each way than the window. Equal colours at equal
    // coordinates are what drawing it unscaled from the top left corner gives, with the last two
    // columns and rows cut off.
    const QImage picture(QStringLiteral(":/dbservice/logon.ppm"));
    ASSERT_EQ(picture.size(), QSize(638, 335));
    show();
    const QImage shown = window->grab().toImage();
    // grab() returns device pixels, so this also requires a scale factor of 1: at 2 the image
    // would be 1272 by 666 and the points below would hit other places.
    ASSERT_EQ(shown.size(), QSize(636, 333));
    // Corners and the middle of the top edge lie outside every control.
    for (const QPoint at : {QPoint(2, 2), QPoint(630, 2), QPoint(318, 3), QPoint(2, 328), QPoint(630, 328)})
        EXPECT_EQ(shown.pixelColor(at), picture.pixelColor(at)) << at.x() << "," << at.y();
}

// Pictures read ahead on a worker thread serve the next window; the one after reads its own. Each
// shows the same picture and icon as a window that read them itself.
TEST_F(frmLogonTest, PicturesReadAheadShowAsPicturesReadInPlace)
{
    const QImage picture(QStringLiteral(":/dbservice/logon.ppm"));
    // The reference icon comes from the fixture's window, built before ReadPicturesAhead() is
    // called. Icons cannot be compared directly, so both are rendered at 32 by 32 and compared as
    // images.
    const QImage ownIcon = window->windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_FALSE(ownIcon.isNull());
    frmLogon::ReadPicturesAhead();
    // The order matters: the first pass takes the pictures read ahead, the second finds them used
    // up. Nothing here waits for the worker thread before the first window is built.
    for (const char *which : {"read ahead", "read again"}) {
        SCOPED_TRACE(which);
        frmLogon other;
        const QImage shown = other.grab().toImage();
        ASSERT_EQ(shown.size(), QSize(636, 333));
        for (const QPoint at : {QPoint(2, 2), QPoint(630, 2), QPoint(318, 3), QPoint(2, 328), QPoint(630, 328)})
            EXPECT_EQ(shown.pixelColor(at), picture.pixelColor(at)) << at.x() << "," << at.y();
        EXPECT_EQ(other.windowIcon().pixmap(32, 32).toImage(), ownIcon);
    }
}

TEST_F(frmLogonTest, PresetLoginIdPutsTheFocusInThePasswordBox)
{
    window->SetData(QStringLiteral("zhang"), QString(), 2, QStringLiteral("extra"));
    show();
    EXPECT_EQ(control<QLineEdit>("txtUID")->text(), "zhang");
    EXPECT_EQ(control<QLineEdit>("txtPWD")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtPWD"));
    // Each out value starts with something the window does not hold, to tell written from
    // untouched: pwd goes from "x" to empty and status from -1 to 2, while extra stays "kept"
    // although SetData was given "extra".
    QString uid;
    QString pwd = QStringLiteral("x");
    qint32 status = -1;
    QString extra = QStringLiteral("kept");
    window->GetData(uid, &pwd, &status, &extra);
    EXPECT_EQ(uid, "zhang");
    EXPECT_EQ(pwd, "");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(extra, "kept");
}

TEST_F(frmLogonTest, AcceptedAttemptClosesWithInputOK)
{
    answerWith(0);
    window->SetData(QString(), QString(), 4);
    show();
    type("txtUID", QStringLiteral("  zhang "));
    // Enter in the login box only moves on to the password; Enter in the password box makes the
    // attempt.
    QTest::keyClick(control<QLineEdit>("txtUID"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtPWD"));
    QTest::keyClicks(control<QLineEdit>("txtPWD"), QStringLiteral(" s e "));
    QTest::keyClick(control<QLineEdit>("txtPWD"), Qt::Key_Return);
    ASSERT_EQ(asked.size(), 1);
    // The login ID loses its outer blanks, the password keeps them: "  zhang " is asked as
    // "zhang", " s e " as typed.
    EXPECT_EQ(asked[0].first, "zhang");
    EXPECT_EQ(asked[0].second, " s e ");
    EXPECT_EQ(status, 4);
    EXPECT_TRUE(window->InputOK());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    QString uid;
    QString pwd;
    window->GetData(uid, &pwd);
    EXPECT_EQ(uid, "zhang");
    EXPECT_EQ(pwd, " s e ");
}

TEST_F(frmLogonTest, NobodyAnsweringMeansNobodyGetsIn)
{
    // No slot is connected, so the result keeps the value the window gave it before the emit. That
    // value must not be 0, or an unheard signal would let the user in.
    show();
    type("txtUID", QStringLiteral("zhang"));
    control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(window->InputOK());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtUID"));
}

TEST_F(frmLogonTest, BlankLoginIdAsksForOne)
{
    // This owner would accept anyone, so only the window's own check for a blank login ID can keep
    // it open.
    answerWith(0);
    show();
    type("txtUID", QStringLiteral("   "));
    control<QPushButton>("cmdOK")->click();
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text, "请输入用户名。 ");
    EXPECT_EQ(messages.shown[0].title, "");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmLogonTest, WrongPasswordShowsTheOwnersMessageAndSelectsThePassword)
{
    answerWith(2, QStringLiteral("输入的用户名或密码错误。"));
    show();
    type("txtUID", QStringLiteral("zhang"));
    type("txtPWD", QStringLiteral("nope"));
    control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("输入的用户名或密码错误。")});
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtPWD"));
    EXPECT_EQ(control<QLineEdit>("txtPWD")->text(), "nope");
    // The refused password stays in the box but selected, so the next key typed replaces it.
    EXPECT_EQ(control<QLineEdit>("txtPWD")->selectedText(), "nope");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmLogonTest, FifthFailureClosesTheWindowRefused)
{
    // Result 2 without a message makes the window use its own text for a wrong password.
    answerWith(2);
    window->SetMaxRetryTimes(5);
    show();
    type("txtUID", QStringLiteral("zhang"));
    for (int i = 1; i <= 5; ++i)
        control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(asked.size(), 5);
    // Five refusals and one closing message: index 4 is the fifth refusal, index 5 the note that
    // the limit is reached.
    ASSERT_EQ(messages.shown.size(), 6u);
    EXPECT_EQ(messages.shown[4].text, "你输入的密码不对。");
    EXPECT_EQ(messages.shown[5].text, "你的登录次数已经超过限值（最多登录5次），请退出重新进入。");
    EXPECT_FALSE(window->InputOK());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// A log-on the server could not answer is no failed attempt: the window offers to try it again, and
// Cancel goes back to the window however often it happens.
TEST_F(frmLogonTest, AnOutageOffersToTryAgainAndCancelKeepsTheWindow)
{
    // The owner's message wraps the lost-connection text in a prefix and an error number. The
    // question expected below holds the bare text, so the window must not pass the message on as
    // it stands.
    const QString outage = QStringLiteral("PdaeDbAccessEngine:PdaeDbAccessEngine:") + pelk::lostConnectionText()
        + QStringLiteral("(ERR#: -1)");
    // Results still to be given, taken from the front; once the list is empty every attempt is an
    // outage (-1).
    QList<qint32> answers;
    // Captures the locals by reference, so the list can be refilled later without connecting
    // again; the lambda must not run after this test body ends.
    QObject::connect(window.get(), &frmLogon::IsToLogon, window.get(),
                     [&](const QString &sUID, const QString &sPWD, qint32, const QString &, qint32 &nLogOnResult,
                         QString &sErrMsg) {
                         asked.append({sUID, sPWD});
                         nLogOnResult = answers.isEmpty() ? -1 : answers.takeFirst();
                         sErrMsg = nLogOnResult == 0 ? QString() : outage;
                     });
    window->SetMaxRetryTimes(5);
    show();
    type("txtUID", QStringLiteral("zhang"));
    type("txtPWD", QStringLiteral("geheim"));
    const QString question = pelk::lostConnectionText() + QStringLiteral("\r\n\r\n按“确定”重新登录，按“取消”回到登录窗口。");
    messages.answer = pelk::MessageAnswer::Cancel;
    // Six outages are one more than the limit of five. If they counted as failures, the window
    // would close at the fifth.
    for (int i = 1; i <= 6; ++i)
        control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(asked.size(), 6);
    ASSERT_EQ(messages.shown.size(), 6u);
    for (const pelk::MessageRequest &shown : messages.shown) {
        EXPECT_EQ(shown.text, question);
        EXPECT_EQ(shown.buttons, pelk::MessageButtons::OkCancel);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtPWD"));

    // OK tries the same log-on again: the second try gets in.
    messages.shown.clear();
    messages.answer = pelk::MessageAnswer::Ok;
    // One click makes two attempts: -1 brings the question, the recorded OK asks again and gets 0.
    // That takes asked from 6 to 8 with a single message.
    answers = {-1, 0};
    control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{question});
    ASSERT_EQ(asked.size(), 8);
    EXPECT_EQ(asked.last(), (std::pair<QString, QString>{QStringLiteral("zhang"), QStringLiteral("geheim")}));
    EXPECT_TRUE(window->InputOK());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(frmLogonTest, CancelAndEscapeCloseWithoutInput)
{
    answerWith(0);
    show();
    QTest::keyClick(control<QLineEdit>("txtUID"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->InputOK());
    // The same window object can be shown again after Escape closed it, which lets Cancel be tried
    // on it too.
    show();
    control<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->InputOK());
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(frmLogonTest, AccessKeysMoveToTheBoxes)
{
    show();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    // Polled with a timeout, so the test does not depend on the focus having moved by the time
    // keyClick returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control<QLineEdit>("txtPWD"); }));
    QTest::keyClick(window.get(), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control<QLineEdit>("txtUID"); }));
}

} // namespace
