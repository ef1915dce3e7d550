// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSysSettings.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "PdsUpDown.h"

#include "PcuGeneralItems.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises the dialog for the database connection, system path and workstation ID. Settings go in
// and out as XML: SetData fills the controls, GetData writes the text back, and the tests parse it
// with PcuGeneralItems to look at single values. OK first runs its checks on the boxes and then
// tries to connect; a failure at either stage gives a message and leaves the dialog open. Every OK
// pressed here ends in such a refusal, so no database server is needed.
class frmSysSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<frmSysSettings>();
        // The window is shown before any settings are set, so the tests call SetData on a visible
        // dialog. If this fails, the test body does not run.
        ASSERT_TRUE(ShowActive(window.get()));
    }

    template<typename T>
    T *control(const char *name) const { return FindControl<T>(window.get(), name); }

    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }

    MessageRecorder messages;
    std::unique_ptr<frmSysSettings> window;
};

TEST_F(frmSysSettingsTest, ShowsItsControlsWithTheirTexts)
{
    EXPECT_EQ(window->objectName(), "frmSysSettings");
    EXPECT_EQ(window->windowTitle(), "系统设定");
    auto *tabs = control<QTabWidget>("tabOption");
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "一般信息");
    EXPECT_EQ(control<QGroupBox>("Frame2")->title(), "数据库连接");
    EXPECT_TRUE(control<QGroupBox>("Frame2")->font().bold());
    const std::pair<const char *, const char *> labels[] = {
        {"lblServer", "服务器(&S)："}, {"lblDatabase", "数据库(&D)："}, {"lblUID", "用户名(&U)："},
        {"lblPWD", "密　码(&P)："},    {"Label2", "&System Path:"},    {"Label1", "&Workstation ID:"}};
    for (const auto &[name, text] : labels)
        EXPECT_EQ(control<QLabel>(name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_EQ(control<QRadioButton>("optWinAuth")->text(), "&Windows Integrated Authentication");
    EXPECT_EQ(control<QRadioButton>("optSQLAuth")->text(), "S&QL Server Authentication");
    EXPECT_EQ(control<QPushButton>("cmdTest")->text(), "连接测试(&T)");
    EXPECT_EQ(control<QPushButton>("cmdOK")->text(), "OK");
    EXPECT_TRUE(control<QPushButton>("cmdOK")->isDefault());
    EXPECT_EQ(control<QPushButton>("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(box("txtPWD")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("txtStationID")->property("Tag").toString(), "###");
    const std::pair<const char *, int> limits[] = {
        {"txtServer", 128}, {"txtDatabase", 256}, {"txtUID", 64}, {"txtPWD", 64}, {"txtSysPath", 256}, {"txtStationID", 3}};
    for (const auto &[name, limit] : limits)
        EXPECT_EQ(box(name)->maxLength(), limit) << name;
    // Looked up as a plain QWidget, since only its presence matters and not its type.
    EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("Line1")), nullptr);
    // This range binds the up and down buttons only. Typing into the box is limited by its three
    // characters, not by 0 to 255.
    EXPECT_EQ(control<PdsUpDown>("udStationID")->Min(), 0);
    EXPECT_EQ(control<PdsUpDown>("udStationID")->Max(), 255);
}

TEST_F(frmSysSettingsTest, EmptySettingsOpenBlankAndOKAsksForTheDatabase)
{
    // Text of nothing but blanks counts as no settings and is accepted, unlike broken XML, which
    // SetData refuses.
    ASSERT_TRUE(window->SetData(QStringLiteral("  ")));
    for (const char *name : {"txtServer", "txtDatabase", "txtUID", "txtPWD", "txtSysPath"})
        EXPECT_EQ(box(name)->text(), "") << name;
    // Unlike the other boxes, the workstation ID does not open blank but as "0".
    EXPECT_EQ(box("txtStationID")->text(), "0");
    EXPECT_TRUE(control<QRadioButton>("optSQLAuth")->isChecked());
    control<QPushButton>("cmdOK")->click();
    // The server box is blank as well, yet the one message is about the database name.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("You must specify a database name here.")});
    EXPECT_EQ(QApplication::focusWidget(), box("txtDatabase"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmSysSettingsTest, HeldPasswordIsNeverShownBack)
{
    ASSERT_TRUE(window->SetData(QStringLiteral(
        "<group><option name='svr' value='db1'/><option name='dbn' value='firm'/><option name='uid' value='pelk'/>"
        "<option name='pwd' value='secret'/><option name='windowsauth' value='2'/></group>")));
    EXPECT_EQ(box("txtServer")->text(), "db1");
    EXPECT_EQ(box("txtUID")->text(), "pelk");
    // The password is held but not displayed; the blank box does not mean that none is set.
    EXPECT_EQ(box("txtPWD")->text(), "");
    EXPECT_TRUE(control<QRadioButton>("optWinAuth")->isChecked());
    // Windows authentication: login and password are off, keeping their text.
    for (const char *name : {"lblUID", "txtUID", "lblPWD", "txtPWD"})
        EXPECT_FALSE(window->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled()) << name;
    // Switching the authentication back only enables the boxes again; the login read from the
    // settings is still in place.
    control<QRadioButton>("optSQLAuth")->click();
    EXPECT_TRUE(box("txtUID")->isEnabled());
    EXPECT_EQ(box("txtUID")->text(), "pelk");

    QString xml;
    // The password box was blank and untouched, so GetData must return the held password and not
    // the box's text. Otherwise opening the settings and saving them would wipe it.
    ASSERT_TRUE(window->GetData(xml));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(xml));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("pwd")), "secret");
}

TEST_F(frmSysSettingsTest, UnreadableSettingsAreRefused)
{
    QString why;
    // The tag is never closed, so the text cannot be parsed; the reason comes back through the
    // optional second argument.
    EXPECT_FALSE(window->SetData(QStringLiteral("<group"), &why));
    EXPECT_EQ(why, "Failed to load items Xml.");
}

TEST_F(frmSysSettingsTest, WorkstationIdChecksAndKeys)
{
    // A real directory for the system path, so that OK has no reason to stop there before it gets
    // to the workstation ID.
    QTemporaryDir dir;
    box("txtDatabase")->setText(QStringLiteral("firm"));
    box("txtUID")->setText(QStringLiteral("pelk"));
    box("txtSysPath")->setText(dir.path());
    box("txtStationID")->setText(QString());
    box("txtStationID")->setFocus();
    // Letters and points are dropped as they are typed: of "0a0.0" only the three zeros arrive.
    QTest::keyClicks(box("txtStationID"), QStringLiteral("0a0.0"));
    EXPECT_EQ(box("txtStationID")->text(), "000");
    control<QPushButton>("cmdOK")->click();
    // The box is not empty, but "000" is zero, and zero counts as no ID.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                "Please specify an ID for this workstation. It must be unique in the whole system scope.")});
    EXPECT_EQ(QApplication::focusWidget(), box("txtStationID"));

    box("txtStationID")->setText(QString());
    // The key filter lets a minus sign through, and "-12" just fills the three characters allowed.
    QTest::keyClicks(box("txtStationID"), QStringLiteral("-12"));
    EXPECT_EQ(box("txtStationID")->text(), "-12");
    QTest::keyClick(box("txtStationID"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>("cmdOK"));
}

TEST_F(frmSysSettingsTest, UpDownStaysWithinItsRange)
{
    auto *updown = control<PdsUpDown>("udStationID");
    // The buttons stop at the ends and do not wrap: 254 goes to 255 and stays, 1 goes to 0 and
    // stays. They count from the text in the box, since a value put there with setText is where
    // the next click starts.
    box("txtStationID")->setText(QStringLiteral("254"));
    updown->UpButton()->click();
    EXPECT_EQ(box("txtStationID")->text(), "255");
    updown->UpButton()->click();
    EXPECT_EQ(box("txtStationID")->text(), "255");
    box("txtStationID")->setText(QStringLiteral("1"));
    updown->DownButton()->click();
    EXPECT_EQ(box("txtStationID")->text(), "0");
    updown->DownButton()->click();
    EXPECT_EQ(box("txtStationID")->text(), "0");
}

TEST_F(frmSysSettingsTest, FailedConnectionKeepsTheDialogOpen)
{
    QTemporaryDir dir;
    // Port 1 on the local machine, where no database server is expected to listen, so the attempts
    // fail without needing a network.
    box("txtServer")->setText(QStringLiteral("127.0.0.1,1"));
    box("txtDatabase")->setText(QStringLiteral(" firm "));
    box("txtUID")->setText(QStringLiteral("pelk"));
    box("txtSysPath")->setText(dir.path());
    // With a database, login, existing path and nonzero ID filled in, the checks on the boxes pass
    // and the connection itself is what fails.
    box("txtStationID")->setText(QStringLiteral("7"));
    control<QPushButton>("cmdTest")->click();
    control<QPushButton>("cmdOK")->click();
    // The test button and OK each report their own failure, in texts that differ only by the word
    // "test".
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Connect to database test failed. Please check the database settings."),
                                         QStringLiteral("Connect to database failed. Please check the database settings.")}));
    EXPECT_FALSE(window->InputOK());
    EXPECT_TRUE(window->isVisible());
    // The checks that passed have taken the trimmed values.
    QString xml;
    ASSERT_TRUE(window->GetData(xml));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(xml));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("dbn")), "firm");
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("stationid")), "7");

    // Cancel still closes the dialog without InputOK, even though the trimmed values have already
    // been taken over.
    control<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->InputOK());
}

} // namespace
