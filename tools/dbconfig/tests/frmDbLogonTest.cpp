// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDbLogon.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using vantprep::DbSettings;

namespace {

// Drives the connection dialog through its public controls and checks what a user meets there:
// captions, typing limits, focus, enabled rows, message boxes and the results handed back. Each
// test takes its DbSettings from one of the two builders and passes them through load(), and most
// then show the dialog before clicking or typing. A MessageRecorder is built ahead of the dialog
// where a click could raise a box, so that the box is captured instead of waiting for a user.
// Focus and key checks depend on ShowActive() having succeeded, since Qt gives keyboard focus to
// widgets of the active window.
DbSettings serverSettings(bool windowsAuth)
{
    DbSettings settings;
    settings.dbt = QStringLiteral("sql");
    settings.svr = QStringLiteral("127.0.0.1,1");
    settings.dbn = QStringLiteral("律所");
    settings.uid = QStringLiteral("pelk");
    settings.pwd = QStringLiteral("stored secret");
    settings.windowsAuth = windowsAuth;
    return settings;
}

// Sets neither server nor login, so what the dialog greys out for these settings follows from the
// "jet" backend.
DbSettings embeddedSettings()
{
    DbSettings settings;
    settings.dbt = QStringLiteral("jet");
    settings.dbn = QStringLiteral("firm.db");
    return settings;
}

// Fills the controls first and then allows input. Allowing is not the same as enabling: with
// embeddedSettings() the server box stays disabled although EnableServerInput(true) was called.
void load(frmDbLogon &dialog, const DbSettings &settings)
{
    dialog.SetData(settings);
    dialog.EnableServerInput(true);
    dialog.EnableDatabaseInput(true);
}

TEST(frmDbLogon, ControlsCarryTheirNamesCaptionsAndLimits)
{
    frmDbLogon dialog;
    EXPECT_EQ(dialog.objectName(), u"frmDbLogon");
    EXPECT_EQ(dialog.windowTitle(), u"数据库连接设置");
    EXPECT_TRUE(dialog.isWindow());
    // Each flag is tested as a bit of its own, so other window hints may change without failing
    // here.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    const struct
    {
        const char *name;
        const char *caption;
    } buttons[] = {
        {"cmdTest", "连接测试"}, {"cmdSaveSet", "保存设置"}, {"cmdCancel", "取　消"}, {"cmdAttach", "附加数据库(&A)"},
    };
    for (const auto &b : buttons) {
        auto *button = FindControl<QPushButton>(&dialog, b.name);
        // Stops the test on a missing button, because the next lines use the pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        // Qt lets Enter in a dialog's text box press a default or auto-default button, so both
        // properties have to be off for each button.
        EXPECT_FALSE(button->isDefault()) << b.name;
        EXPECT_FALSE(button->autoDefault()) << b.name;
    }
    const struct
    {
        const char *name;
        const char *caption;
    } labels[] = {
        {"lblServer", "服务器(&S)："}, {"lblDatabase", "数据库名称(&D)："}, {"lblUID", "用户名(&U)："}, {"lblPWD", "密　码(&P)："},
    };
    for (const auto &l : labels) {
        EXPECT_EQ(FindControl<QLabel>(&dialog, l.name)->text(), QString::fromUtf8(l.caption)) << l.name;
    }
    EXPECT_EQ(FindControl<QGroupBox>(&dialog, "Frame2")->title(), u"PostgreSQL 服务器");
    EXPECT_TRUE(dialog.Frame2->font().bold());
    EXPECT_EQ(dialog.optWindowsAuth->text(), u"使用桌面用户的身份登录，无需用户名和密码(&W)");
    EXPECT_EQ(dialog.optSQLServerAuth->text(), u"使用 PostgreSQL 用户名和密码登录(&Q)");
    EXPECT_EQ(dialog.txtPWD->echoMode(), QLineEdit::Password);
    // Without an input method the keys go straight into the password box, with no composition step
    // in between.
    EXPECT_FALSE(dialog.txtPWD->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_NE(FindControl<QWidget>(&dialog, "Picture1"), nullptr);
    EXPECT_NE(FindControl<QWidget>(&dialog, "Line1"), nullptr);
    EXPECT_NE(FindControl<QWidget>(&dialog, "Line2"), nullptr);

    // The detach mode reuses the same button: the control is still cmdAttach, and its caption
    // becomes the backup one.
    frmDbLogon detach(frmDbLogon::OpenAction::Detach);
    EXPECT_EQ(detach.cmdAttach->text(), u"备份数据库(&B)");

    // Typing stops at the given lengths; the program may still write a longer text.
    load(dialog, serverSettings(false));
    ASSERT_TRUE(ShowActive(&dialog));
    const struct
    {
        QLineEdit *box;
        int limit;
    } limits[] = {{dialog.txtServer, 128}, {dialog.txtDatabase, 256}, {dialog.txtUID, 64}, {dialog.txtPWD, 64}};
    // load() has filled the boxes, so each is cleared before typing. Five keys too many are sent:
    // txtServer gets 133 and must hold 128.
    for (const auto &l : limits) {
        l.box->clear();
        l.box->setFocus();
        QTest::keyClicks(l.box, QString(l.limit + 5, u'x'));
        EXPECT_EQ(l.box->text().size(), l.limit) << l.box->objectName().toStdString();
    }
}

TEST(frmDbLogon, FocusStartsOnTheTestButtonAndFollowsTheTabOrder)
{
    // Loaded with a user name login on purpose: with the desktop user's login txtUID and txtPWD
    // are disabled, and Tab passes over disabled widgets.
    frmDbLogon dialog;
    load(dialog, serverSettings(false));
    ASSERT_TRUE(ShowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdTest);
    // The two option buttons are one stop, as every group of option buttons; the arrow keys choose.
    const QWidget *expected[] = {dialog.cmdSaveSet, dialog.cmdCancel, dialog.cmdAttach, dialog.txtServer,
                                 dialog.txtDatabase, dialog.optWindowsAuth, dialog.txtUID, dialog.txtPWD, dialog.cmdTest};
    for (const QWidget *next : expected) {
        // The key goes to whichever widget has the focus now, so the walk follows the real order.
        // The last expected stop is cmdTest again, which closes the circle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << next->objectName().toStdString() << " got "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
}

TEST(frmDbLogon, DatabaseNameIsAskedBeforeTheLoginAndTakesTheFocus)
{
    MessageRecorder messages;
    frmDbLogon dialog;
    load(dialog, serverSettings(false));
    ASSERT_TRUE(ShowActive(&dialog));
    // Blanks alone count as no name. The user name is emptied too, so the single message shows
    // that the database name is checked first.
    dialog.txtDatabase->setText(QStringLiteral("   "));
    dialog.txtUID->clear();
    dialog.cmdTest->click();
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("请先输入数据库名称。")});
    EXPECT_EQ(messages.shown.front().title, u"鹭汀衡卷数据库设置工具");
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtDatabase);
    dialog.txtDatabase->setText(QStringLiteral("firm"));
    // With the name filled in, the save button reaches the second check and asks for the user
    // name; both buttons share these checks.
    dialog.cmdSaveSet->click();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().at(1), u"请先输入用户名。");
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtUID);
    // A refused save leaves the dialog open and unaccepted.
    EXPECT_FALSE(dialog.SaveSet());
    EXPECT_TRUE(dialog.isVisible());
}

// The connection test names why it failed in the user's words, the client's text only as the detail.
TEST(frmDbLogon, AFailedConnectionTestNamesItsCause)
{
    MessageRecorder messages;
    frmDbLogon dialog;
    // Nothing listens on port 1.
    load(dialog, serverSettings(false));
    ASSERT_TRUE(ShowActive(&dialog));
    dialog.cmdTest->click();
    ASSERT_EQ(messages.texts().size(), 1);
    const QString text = messages.texts().constFirst();
    // The fixed opening and the closing bracket are compared, not the detail between them, because
    // the client library words that part itself.
    EXPECT_TRUE(text.startsWith(QStringLiteral("连接测试发生错误：\r\n\r\n服务器没有响应。"
                                               "请检查服务器名称和端口，以及 PostgreSQL 是否在运行。（详细信息：")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(u'）')) << text.toStdString();
}

TEST(frmDbLogon, LoginRowsFollowTheOptionButtonsAndTheBackend)
{
    frmDbLogon dialog;
    load(dialog, serverSettings(true));
    ASSERT_TRUE(ShowActive(&dialog));
    // Reads the four states afresh at each call, label before box and user name before password,
    // so that one comparison covers both rows.
    const auto loginEnabled = [&dialog] {
        return std::array<bool, 4>{dialog.lblUID->isEnabled(), dialog.txtUID->isEnabled(), dialog.lblPWD->isEnabled(),
                                   dialog.txtPWD->isEnabled()};
    };
    EXPECT_TRUE(dialog.optWindowsAuth->isChecked());
    EXPECT_EQ(loginEnabled(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_TRUE(dialog.txtServer->isEnabled());
    QTest::mouseClick(dialog.optSQLServerAuth, Qt::LeftButton);
    EXPECT_EQ(loginEnabled(), (std::array<bool, 4>{true, true, true, true}));
    QTest::mouseClick(dialog.optWindowsAuth, Qt::LeftButton);
    EXPECT_EQ(loginEnabled(), (std::array<bool, 4>{false, false, false, false}));

    // The embedded settings go into the dialog that has just shown a server, so a server row left
    // enabled by the first load would be noticed.
    load(dialog, embeddedSettings());
    EXPECT_FALSE(dialog.txtServer->isEnabled());
    EXPECT_FALSE(dialog.lblServer->isEnabled());
    EXPECT_FALSE(dialog.optWindowsAuth->isEnabled());
    EXPECT_FALSE(dialog.optSQLServerAuth->isEnabled());
    EXPECT_EQ(loginEnabled(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_TRUE(dialog.txtDatabase->isEnabled());
    EXPECT_EQ(dialog.txtDatabase->text(), u"firm.db");
}

TEST(frmDbLogon, StoredPasswordIsNeverShownAndAnEmptyBoxKeepsIt)
{
    // The save tries the connection first, and nothing answers at this address. The prepared Yes
    // lets it go on past the question that follows.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    frmDbLogon dialog;
    load(dialog, serverSettings(false));
    EXPECT_EQ(dialog.txtPWD->text(), u"");
    dialog.cmdSaveSet->click();
    EXPECT_TRUE(dialog.SaveSet());
    // The box was empty throughout, yet GetData() returns the stored password: an untouched box
    // means "keep it", not "clear it".
    EXPECT_EQ(dialog.GetData().pwd, u"stored secret");

    frmDbLogon typed;
    load(typed, serverSettings(false));
    // The blanks at both ends must survive, since they can be part of a password.
    typed.txtPWD->setText(QStringLiteral(" new one "));
    typed.cmdSaveSet->click();
    EXPECT_EQ(typed.GetData().pwd, u" new one ");
}

TEST(frmDbLogon, EscAndTheCloseBoxCancel)
{
    MessageRecorder messages;
    // Each way of cancelling gets a fresh dialog, while the recorder outside the loop covers both:
    // neither may raise a box.
    for (const bool esc : {true, false}) {
        frmDbLogon dialog;
        load(dialog, serverSettings(false));
        ASSERT_TRUE(ShowActive(&dialog));
        if (esc)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible()) << esc;
        EXPECT_FALSE(dialog.SaveSet()) << esc;
        EXPECT_FALSE(dialog.InputOK()) << esc;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(frmDbLogon, ShowsEveryCaptionWholeAtItsSizeAndWithALargerFace)
{
    // The larger face is the harder case, as a layout with fixed sizes would cut captions at 14
    // points that fit at 9. The label passed on becomes "frmDbLogon-9pt" or "frmDbLogon-14pt".
    for (const int points : {9, 14}) {
        frmDbLogon dialog;
        QFont face(QStringLiteral("WenQuanYi Zen Hei"));
        face.setPointSize(points);
        dialog.setFont(face);
        load(dialog, serverSettings(false));
        ASSERT_TRUE(ShowActive(&dialog));
        ExpectShownWhole(&dialog, QStringLiteral("frmDbLogon-%1pt").arg(points),
                         {"cmdTest", "cmdSaveSet", "cmdCancel", "cmdAttach", "txtServer", "txtDatabase", "txtUID", "txtPWD"});
    }
    // The detach caption and the embedded backend change the dialog's look, so that combination is
    // checked as well.
    frmDbLogon embedded(frmDbLogon::OpenAction::Detach);
    load(embedded, embeddedSettings());
    ASSERT_TRUE(ShowActive(&embedded));
    ExpectShownWhole(&embedded, QStringLiteral("frmDbLogon-embedded"), {"cmdAttach", "txtDatabase"});
}

} // namespace
