// SPDX-License-Identifier: GPL-3.0-or-later
#include "IPdsSysSettingsDialog.h"
#include "PdsSysConfigHelper.h"
#include "PdsSysSettings.h"

#include "PcuGeneralItems.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Seven options that the tests below load as their starting state; only windowsauth varies. The
// password carries outer blanks, a semicolon and an equals sign, so each test that reads it back
// as p;w=d also shows that the blanks go and the separators stay.
QString settingsXml(const QString &windowsAuth = QStringLiteral("0"))
{
    return QStringLiteral("<group><option name='svr' value='db1,5432'/><option name='dbn' value='firm'/>"
                          "<option name='uid' value='pelk'/><option name='pwd' value=' p;w=d '/>"
                          "<option name='windowsauth' value='%1'/><option name='syspath' value='/opt/pelk'/>"
                          "<option name='stationid' value='12'/></group>")
        .arg(windowsAuth);
}

// Stands for what a user typed into the database boxes. Leaving out pwd means an empty password
// box, which keeps a password already held.
PdsSysSettings::DbEntries entries(const QString &server, const QString &database, const QString &uid,
                                  const QString &pwd = {}, bool windowsAuth = false)
{
    // The braces fill DbEntries by position. Four neighbouring values are strings, so a changed
    // field order would still compile and quietly mix them up.
    return {server, database, uid, pwd, windowsAuth};
}

TEST(PdsSysSettingsTest, SettingsXmlRoundTrips)
{
    PdsSysSettings settings;
    QString why;
    ASSERT_TRUE(settings.SetData(settingsXml(), &why));
    // Server and port stay one string, comma included.
    EXPECT_EQ(settings.ServerName(), "db1,5432");
    EXPECT_EQ(settings.DatabaseName(), "firm");
    EXPECT_EQ(settings.LoginName(), "pelk");
    EXPECT_TRUE(settings.HasPassword());
    EXPECT_FALSE(settings.WindowsAuth());
    EXPECT_EQ(settings.SysPath(), "/opt/pelk");
    EXPECT_EQ(settings.StationID(), 12);
    QString xml;
    ASSERT_TRUE(settings.GetData(xml));
    // The whole text is compared, so option order and quoting count too. The input used single
    // quotes and a padded password, so this is XML written anew from the settings, not the input
    // handed back.
    EXPECT_EQ(xml, "<group><option name=\"svr\" value=\"db1,5432\"/><option name=\"dbn\" value=\"firm\"/>"
                   "<option name=\"uid\" value=\"pelk\"/><option name=\"pwd\" value=\"p;w=d\"/>"
                   "<option name=\"windowsauth\" value=\"0\"/><option name=\"syspath\" value=\"/opt/pelk\"/>"
                   "<option name=\"stationid\" value=\"12\"/></group>");
}

TEST(PdsSysSettingsTest, WindowsAuthenticationIsAnyNumberOtherThanZero)
{
    // Text that is no number counts as zero and so as off: abc and the empty text give false,
    // while -1 gives true.
    const std::pair<const char *, bool> cases[] = {{"1", true}, {"2", true}, {"-1", true},
                                                   {"0", false}, {"abc", false}, {"", false}};
    for (const auto &[text, on] : cases) {
        PdsSysSettings settings;
        ASSERT_TRUE(settings.SetData(settingsXml(QString::fromLatin1(text))));
        EXPECT_EQ(settings.WindowsAuth(), on) << text;
    }
}

TEST(PdsSysSettingsTest, BlankOrBrokenXml)
{
    PdsSysSettings settings;
    // Blank text is accepted as having no settings, unlike the malformed XML further down.
    EXPECT_TRUE(settings.SetData(QStringLiteral("   ")));
    QString xml;
    ASSERT_TRUE(settings.GetData(xml));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(xml));
    // All seven options are written even when nothing was loaded, with 0 for the number and the
    // flag.
    EXPECT_EQ(items.Count(), 7);
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("stationid")), "0");
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("windowsauth")), "0");

    // Loads good values first, so that the failed load after it has something it could damage.
    ASSERT_TRUE(settings.SetData(settingsXml()));
    QString why;
    EXPECT_FALSE(settings.SetData(QStringLiteral("<group"), &why));
    EXPECT_EQ(why, "Failed to load items Xml.");
    // A failed load leaves the earlier values in place.
    EXPECT_EQ(settings.DatabaseName(), "firm");
}

TEST(PdsSysSettingsTest, DatabaseChecks)
{
    struct Case
    {
        const char *name;
        PdsSysSettings::DbEntries entries;
        const char *message; // nullptr: passes
        PdsSysSettings::FocusTarget focus;
    };
    // A name of blanks alone counts as missing, and each refusal names the box to focus. With
    // Windows authentication the login may be empty, and that row passes without a server too.
    const Case cases[] = {
        {"NoDatabase", entries("s", "  ", "u"), "You must specify a database name here.", PdsSysSettings::FocusDatabase},
        {"NoLogin", entries("s", "d", " "), "You must specify a user ID to access the database here.",
         PdsSysSettings::FocusUID},
        {"WindowsNeedsNoLogin", entries("", "d", "", {}, true), nullptr, PdsSysSettings::FocusNone},
        {"Complete", entries(" s ", " d ", " u "), nullptr, PdsSysSettings::FocusNone},
    };
    for (const Case &c : cases) {
        // New settings for each row, so the database name checked below can only come from this
        // row's entries.
        PdsSysSettings settings;
        const PdsSysSettings::Check check = settings.ValidateDbSettings(c.entries);
        EXPECT_EQ(check.bPassed, c.message == nullptr) << c.name;
        EXPECT_EQ(check.sMessage, c.message ? QString::fromLatin1(c.message) : QString()) << c.name;
        EXPECT_EQ(check.eFocus, c.focus) << c.name;
        if (check.bPassed) {
            // Passing also stores the entries, trimmed: " d " is held as "d".
            EXPECT_EQ(settings.DatabaseName(), "d") << c.name;
        }
    }
}

TEST(PdsSysSettingsTest, SystemPathAndWorkstationChecks)
{
    QTemporaryDir dir;
    const QString stationMessage =
        QStringLiteral("Please specify an ID for this workstation. It must be unique in the whole system scope.");
    struct Case
    {
        QString path;
        QString station;
        QString message;
        PdsSysSettings::FocusTarget focus;
    };
    // The station is judged as a number: 000 is zero and refused like an empty box, whereas -5
    // passes and " 999 " is read without its blanks. The path must name an existing folder, which
    // the temporary one does and its child "none" does not.
    const Case cases[] = {
        {QStringLiteral(" "), QStringLiteral("1"),
         QStringLiteral("Please specify the system path. System Path contains all latest system files for downloading."),
         PdsSysSettings::FocusSysPath},
        {dir.path() + QStringLiteral("/none"), QStringLiteral("1"),
         QStringLiteral("You've specified an invalid system path. Please check."), PdsSysSettings::FocusSysPath},
        {dir.path(), QStringLiteral(""), stationMessage, PdsSysSettings::FocusStationID},
        {dir.path(), QStringLiteral("000"), stationMessage, PdsSysSettings::FocusStationID},
        {dir.path(), QStringLiteral("-5"), QString(), PdsSysSettings::FocusNone},
        {dir.path(), QStringLiteral(" 999 "), QString(), PdsSysSettings::FocusNone},
    };
    for (const Case &c : cases) {
        PdsSysSettings settings;
        // The database entries are valid in every row, so only the path and the station decide the
        // result.
        const PdsSysSettings::Check check = settings.ValidateInput(entries("s", "d", "u"), c.path, c.station);
        EXPECT_EQ(check.sMessage, c.message) << c.station.toStdString();
        EXPECT_EQ(check.eFocus, c.focus);
        if (check.bPassed) {
            EXPECT_EQ(settings.SysPath(), dir.path());
            // The expected ID is worked out from the typed text, so " 999 " must be stored as 999
            // and -5 as -5.
            EXPECT_EQ(settings.StationID(), c.station.trimmed().toInt());
        }
    }
}

TEST(PdsSysSettingsTest, PasswordIsWriteOnlyAndTakenAsTyped)
{
    PdsSysSettings settings;
    ASSERT_TRUE(settings.SetData(settingsXml()));
    // An empty box keeps the held password.
    ASSERT_TRUE(settings.ValidateDbSettings(entries("s", "d", "u")).bPassed);
    PcuGeneralItems items;
    QString xml;
    // The password is read back through the XML, where it appears in plain text.
    ASSERT_TRUE(settings.GetData(xml));
    ASSERT_TRUE(items.Parse(xml));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("pwd")), "p;w=d");
    // A typed one replaces it, blanks and all.
    ASSERT_TRUE(settings.ValidateDbSettings(entries("s", "d", "u", QStringLiteral(" new "))).bPassed);
    ASSERT_TRUE(settings.GetData(xml));
    PcuGeneralItems again;
    ASSERT_TRUE(again.Parse(xml));
    EXPECT_EQ(again.GetItemByName(QStringLiteral("pwd"))->Value(), "new");
}

TEST(PdsSysSettingsTest, ConnectionTestFailsForAServerThatIsNotThere)
{
    // Port 1 on the local machine normally has no listener, so the attempt has to come back as
    // false rather than as an exception.
    EXPECT_FALSE(PdsSysSettings::TestConnection(QStringLiteral("127.0.0.1,1"), QStringLiteral("firm"),
                                                QStringLiteral("u"), QStringLiteral("p"), false));
    // A value cannot add a key to the string: the database name stays one value.
    EXPECT_FALSE(PdsSysSettings::TestConnection(QStringLiteral("127.0.0.1,1"),
                                                QStringLiteral("x;Data Source=127.0.0.1,5432"), QStringLiteral("u"),
                                                QStringLiteral("p"), false));
}

// Plays the user at the settings dialog: a test puts the user's actions into edit, and the helper
// gets its result as the dialog's answer.
class ScriptedSettingsDialog : public IPdsSysSettingsDialog
{
public:
    bool RunSysSettings(QWidget *, PdsSysSettings &cSettings) override
    {
        // Counted before edit runs, so cancelled dialogs count as well.
        ++shown;
        // Without an edit the dialog acts as cancelled. The check is needed because calling an
        // empty std::function throws.
        return edit ? edit(cSettings) : false;
    }

    int shown = 0;
    std::function<bool(PdsSysSettings &)> edit;
};

TEST(PdsSysConfigHelperTest, ConfirmedDialogHandsBackTheEditedSettings)
{
    PdsSysConfigHelper helper;
    ScriptedSettingsDialog dialog;
    helper.SetDialog(&dialog);
    // A real folder is needed, since ValidateInput refuses a system path that does not exist.
    QTemporaryDir dir;
    dialog.edit = [&](PdsSysSettings &s) {
        // Edits the settings the helper passed in and confirms only if they are valid. No password
        // is given, so the loaded one must survive into the result.
        return s.ValidateInput(entries(" db2 ", "firm2", "admin"), dir.path(), QStringLiteral("7")).bPassed;
    };
    QString xml = settingsXml();
    // The same string is input and output: it goes in with db1 and station 12 and comes back with
    // db2 and station 7.
    ASSERT_TRUE(helper.SystemSettingConfig(xml)) << helper.GetLastError().toStdString();
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(xml));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("svr")), "db2");
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("dbn")), "firm2");
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("pwd")), "p;w=d");
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("stationid")), "7");
}

TEST(PdsSysConfigHelperTest, CancelUnreadableXmlAndNoDialog)
{
    PdsSysConfigHelper helper;
    QString xml = settingsXml();
    EXPECT_FALSE(helper.SystemSettingConfig(xml));
    EXPECT_EQ(helper.GetLastError(), "没有安装系统设置对话框。");

    ScriptedSettingsDialog dialog;
    helper.SetDialog(&dialog);
    EXPECT_FALSE(helper.SystemSettingConfig(xml));
    // Cancelling returns false like a failure, but with an empty error text, which also replaces
    // the message left by the previous call. That is how a caller can tell the two apart.
    EXPECT_EQ(helper.GetLastError(), "");
    EXPECT_EQ(xml, settingsXml());

    QString broken = QStringLiteral("<group");
    EXPECT_FALSE(helper.SystemSettingConfig(broken));
    EXPECT_EQ(helper.GetLastError(), "Failed to load items Xml.");
    // Still 1 from the cancelled call: unreadable XML is refused before the dialog is shown.
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(broken, "<group");
}

} // namespace
