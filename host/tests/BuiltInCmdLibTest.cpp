// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"

#include "PelkVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// A command and the key that the window library must derive from it.
struct KeyCase
{
    QString cmd;
    QString key;
};

} // namespace

// The installed command configuration file has a section for each built-in library.
TEST(BuiltInLibraryIdentity, InstalledConfigurationEnablesTheConfiguredCommands)
{
    // Options come before Initialize, which needs the folder and file name to find the
    // configuration. PELK_SOURCE_DIR is joined to the path as a string literal at compile time, so
    // the test reads the configuration in the source tree.
    const auto configure = [](clsBuiltInCmdHandlerLib &lib) {
        lib.SetOption(QStringLiteral("@folder_config"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config/"));
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("hostcmd.cfg"));
        return lib.Initialize();
    };
    CHL_UILib ui;
    ASSERT_TRUE(configure(ui)) << ui.GetLastError().toStdString();
    EXPECT_TRUE(ui.CanHandleCmd(HostFixture::Cmd(QStringLiteral("ui.exit"))));
    CHL_MDIOnlyLib mdi;
    ASSERT_TRUE(configure(mdi)) << mdi.GetLastError().toStdString();
    EXPECT_TRUE(mdi.CanHandleCmd(HostFixture::Cmd(QStringLiteral("con.mgmt"))));
}

TEST(BuiltInLibraryIdentity, ModuleInformationAndLookupLists)
{
    CHL_UILib ui;
    QString info;
    ASSERT_TRUE(ui.GetModuleInfo(info));
    // Compared as one whole string, so the order of the info entries and the quoting are fixed as
    // well as the values.
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{146B9B20-4417-4dda-BC07-FBFE022A10D7}'/>"
                                   "<info name='name' value='鹭汀衡卷管理系统'/><info name='title' value='鹭汀衡卷管理系统'/>"
                                   "<info name='object' value='CHL_UILib'/><info name='desc' value='鹭汀衡卷管理系统'/>"
                                   "</moduleinfo>"));
    EXPECT_EQ(ui.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    // The patch number is padded with zeros to four digits, so version 1, 2 and 7 reads 1.2.0007.
    EXPECT_EQ(ui.ModuleVersion(), QStringLiteral("%1.%2.%3").arg(PELK_VERSION_MAJOR).arg(PELK_VERSION_MINOR)
                                      .arg(PELK_VERSION_PATCH, 4, 10, QChar(u'0')));
    QString list;
    ASSERT_TRUE(ui.GetLookupDataList(list));
    EXPECT_EQ(list, QStringLiteral("<list/>"));
    CHL_MDIOnlyLib mdi;
    ASSERT_TRUE(mdi.GetLookupDataList(list));
    // The same string still held the empty list of the other library. The checks on its start and
    // end show that it was replaced, not appended to.
    EXPECT_EQ(list.count(QStringLiteral("<item name=")), 20);
    EXPECT_TRUE(list.startsWith(QStringLiteral("<list><item name='s_s_contact_idcard_type'/>")));
    EXPECT_TRUE(list.endsWith(QStringLiteral("<item name='s_s_sms_category'/></list>")));
}

// The key decides which commands count as the same window. It is the lower-cased command name,
// with a dash and the identifying parameter for commands that open one window per object. Thus
// case.opencasebyguid with {ABC-Def} gives case.opencasebyguid-{abc-def}, and another GUID gives
// another key.
TEST(BuiltInLibraryIdentity, WindowLibraryKeysOneWindowPerObject)
{
    const KeyCase cases[] = {
        {HostFixture::Cmd(QStringLiteral("Case.Mgmt")), QStringLiteral("case.mgmt")},
        {HostFixture::Cmd(QStringLiteral("case.opencasebyguid"), {QStringLiteral("guid={ABC-Def}")}),
         QStringLiteral("case.opencasebyguid-{abc-def}")},
        {HostFixture::Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid={X}")}), QStringLiteral("doc.edit-{x}")},
        {HostFixture::Cmd(QStringLiteral("list.case"), {QStringLiteral("source=Find")}), QStringLiteral("list.case-find")},
        {HostFixture::Cmd(QStringLiteral("LIST.TPL"), {QStringLiteral("source=A")}), QStringLiteral("list.tpl-a")},
        {HostFixture::Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=PelkRpt.Cover")}),
         QStringLiteral("rpt.run-pelkrpt.cover")},
        {HostFixture::Cmd(QStringLiteral("rpt.runmodal")), QStringLiteral("rpt.runmodal-")},
        {HostFixture::Cmd(QStringLiteral("email.compose"), {QStringLiteral("guid=x")}), QStringLiteral("email.compose")},
    };
    // Not initialized: the key is derived from the command text alone, without a configuration.
    CHL_MDIOnlyLib mdi;
    for (const KeyCase &row : cases) {
        SCOPED_TRACE(row.cmd.toStdString());
        QString key;
        // Two rows mark the edges: rpt.runmodal without its parameter keeps the bare dash, and
        // email.compose ignores the guid it is given.
        EXPECT_TRUE(mdi.GenerateCmdString(row.cmd, key));
        EXPECT_EQ(key, row.key);
    }
    QString key;
    EXPECT_FALSE(mdi.GenerateCmdString(QStringLiteral("not a command"), key));
    EXPECT_EQ(mdi.GetLastError(), QStringLiteral("Invalid command - not a command"));
    CHL_UILib ui;
    const QString cmd = HostFixture::Cmd(QStringLiteral("ui.exit"));
    // The interface library has no windows to tell apart here and returns the command unchanged,
    // without lower-casing it.
    EXPECT_TRUE(ui.GenerateCmdString(cmd, key));
    EXPECT_EQ(key, cmd);
}

TEST(BuiltInLibraryIdentity, WindowCommandsWithoutTheirWindowsAreRefused)
{
    CHL_MDIOnlyLib mdi;
    QString result;
    const QString cmd = HostFixture::Cmd(QStringLiteral("case.mgmt"));
    // A null third argument and no Initialize: the refusal must come as an error result whose text
    // ends with the full command.
    EXPECT_EQ(mdi.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(mdi.GetLastError(), QStringLiteral("系统不支持该命令：") + cmd);
}

namespace {

// Runs interface commands through a real host, from RunCmd to the library, with a small
// configuration file written for the test.
class UILibraryCommands : public HostFixture
{
protected:
    // The order matters: the base fixture provides the host and options used here, and the file
    // and its folder must be in place before UseLibraries loads the library that reads them.
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        QFile file(config.path() + QStringLiteral("/ui.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two commands get a group here. The tests also run commands that have none, such as
        // ui.addrecentopencase and tools.externexc.
        file.write("<config><section id='uilib'><group id='ui.setskin'><option name='caption' value='皮肤'/></group>"
                   "<group id='ui.printersetup'><option name='caption' value='打印设置'/></group></section></config>");
        // Closing flushes the buffered text; a library loaded earlier could read an empty file.
        file.close();
        // The library is given the bare name ui.cfg, so the folder has to be known from this
        // option.
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                     QStringLiteral("</libs>"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    }

    // Removes the folder and ui.cfg when the fixture is destroyed.
    QTemporaryDir config;
};

} // namespace

// Follows a recent case from the command to the stored user options and back out again.
TEST_F(UILibraryCommands, RecentCaseCommandsReachTheHost)
{
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.addrecentopencase"),
                                 {QStringLiteral("guid={C1}"), QStringLiteral("name=一号")})))
        << host->GetLastError().toStdString();
    EXPECT_EQ(option->GetOption(QStringLiteral("case1"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("{C1}"));
    // Both the command name and the GUID are spelt in another case than before. The stored count
    // falls to the text 0, which shows that {c1} matched {C1}.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("UI.RemoveRecentOpenCase"), {QStringLiteral("guid={c1}")})));
    EXPECT_EQ(option->GetOption(QStringLiteral("count"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("0"));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.updatecmditems"))));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.casereader"))));
}

// An error raised while handling a command must come back through the host's GetLastError. Without
// a guid no skin can be found, so the command fails.
TEST_F(UILibraryCommands, SkinCommandFailsWithTheHostsError)
{
    FakeSkinList skins;
    skins.ids = QStringList{QStringLiteral("blue")};
    host->SetSkinList(&skins);
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("ui.setskin"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("Invalid Skin ID specified."));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.setskin"), {QStringLiteral("guid=BLUE")})));
    // BLUE was asked for but blue was applied: the id is matched without regard to case and passed
    // on in the list's own spelling.
    EXPECT_EQ(skins.applied, QStringList{QStringLiteral("blue")});
    // The list is a local, so the host lets go of it before it is destroyed.
    host->SetSkinList(nullptr);
}

// A refused open is reported to the user by a warning box, while RunCmd still returns true. A
// caller therefore cannot tell from the result that nothing was opened.
TEST_F(UILibraryCommands, ExternalOpenThatIsRefusedEndsTheCommandQuietly)
{
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.externexc"), {QStringLiteral("filename=/bin/sh")})));
    // Asserted, not just expected, because the next line indexes the first message.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].icon, pelk::MessageIcon::Warning);
}

// The command is configured in the fixture, so it reaches its handler; the failure is a deliberate
// answer that refers the user to the desktop's own printer settings.
TEST_F(UILibraryCommands, PrinterSetupIsLeftToTheDesktop)
{
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("本系统不提供打印机设置，请使用桌面环境的打印机设置。"));
}
