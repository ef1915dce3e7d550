// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"

#include "PelkVersion.h"

#include "PrintToPdf.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <vector>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace builtincmdlibtest {

namespace {

struct KeyCase
{
    QString cmd;
    QString key;
};

} // namespace

// The installed command configuration file has a section for each built-in library.
TEST(BuiltInLibraryIdentity, InstalledConfigurationEnablesTheConfiguredCommands)
{
    const auto configure = [](clsBuiltInCmdHandlerLib &lib) {
        lib.SetOption(QStringLiteral("@folder_config"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config/"));
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("hostcmd.cfg"));
        return lib.Initialize();
    };
    CHL_UILib ui;
    ASSERT_TRUE(configure(ui)) << ui.GetLastError().toStdString();
    EXPECT_TRUE(ui.CanHandleCmd(HostFixture::Cmd(QStringLiteral("ui.exit"))));
    // The printer set-up of the 系统 menu.
    EXPECT_TRUE(ui.CanHandleCmd(HostFixture::Cmd(QStringLiteral("ui.printersetup"))));
    CHL_MDIOnlyLib mdi;
    ASSERT_TRUE(configure(mdi)) << mdi.GetLastError().toStdString();
    EXPECT_TRUE(mdi.CanHandleCmd(HostFixture::Cmd(QStringLiteral("con.mgmt"))));
}

TEST(BuiltInLibraryIdentity, ModuleInformationAndLookupLists)
{
    CHL_UILib ui;
    QString info;
    ASSERT_TRUE(ui.GetModuleInfo(info));
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{146B9B20-4417-4dda-BC07-FBFE022A10D7}'/>"
                                   "<info name='name' value='鹭汀衡卷管理系统'/><info name='title' value='鹭汀衡卷管理系统'/>"
                                   "<info name='object' value='CHL_UILib'/><info name='desc' value='鹭汀衡卷管理系统'/>"
                                   "</moduleinfo>"));
    EXPECT_EQ(ui.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    EXPECT_EQ(ui.ModuleVersion(), QStringLiteral("%1.%2.%3").arg(PELK_VERSION_MAJOR).arg(PELK_VERSION_MINOR)
                                      .arg(PELK_VERSION_PATCH, 4, 10, QChar(u'0')));
    QString list;
    ASSERT_TRUE(ui.GetLookupDataList(list));
    EXPECT_EQ(list, QStringLiteral("<list/>"));
    CHL_MDIOnlyLib mdi;
    ASSERT_TRUE(mdi.GetLookupDataList(list));
    EXPECT_EQ(list.count(QStringLiteral("<item name=")), 20);
    EXPECT_TRUE(list.startsWith(QStringLiteral("<list><item name='s_s_contact_idcard_type'/>")));
    EXPECT_TRUE(list.endsWith(QStringLiteral("<item name='s_s_sms_category'/></list>")));
}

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
    CHL_MDIOnlyLib mdi;
    for (const KeyCase &row : cases) {
        SCOPED_TRACE(row.cmd.toStdString());
        QString key;
        EXPECT_TRUE(mdi.GenerateCmdString(row.cmd, key));
        EXPECT_EQ(key, row.key);
    }
    QString key;
    EXPECT_FALSE(mdi.GenerateCmdString(QStringLiteral("not a command"), key));
    EXPECT_EQ(mdi.GetLastError(), QStringLiteral("Invalid command - not a command"));
    CHL_UILib ui;
    const QString cmd = HostFixture::Cmd(QStringLiteral("ui.exit"));
    EXPECT_TRUE(ui.GenerateCmdString(cmd, key));
    EXPECT_EQ(key, cmd);
}

TEST(BuiltInLibraryIdentity, WindowCommandsWithoutTheirWindowsAreRefused)
{
    CHL_MDIOnlyLib mdi;
    QString result;
    const QString cmd = HostFixture::Cmd(QStringLiteral("case.mgmt"));
    EXPECT_EQ(mdi.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(mdi.GetLastError(), QStringLiteral("系统不支持该命令：") + cmd);
}

namespace {

class UILibraryCommands : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        QFile file(config.path() + QStringLiteral("/ui.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='uilib'><group id='ui.setskin'><option name='caption' value='皮肤'/></group>"
                   "<group id='ui.printersetup'><option name='caption' value='打印设置'/></group></section></config>");
        file.close();
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                     QStringLiteral("</libs>"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    }

    QTemporaryDir config;
};

} // namespace

TEST_F(UILibraryCommands, RecentCaseCommandsReachTheHost)
{
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.addrecentopencase"),
                                 {QStringLiteral("guid={C1}"), QStringLiteral("name=一号")})))
        << host->GetLastError().toStdString();
    EXPECT_EQ(option->GetOption(QStringLiteral("case1"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("{C1}"));
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("UI.RemoveRecentOpenCase"), {QStringLiteral("guid={c1}")})));
    EXPECT_EQ(option->GetOption(QStringLiteral("count"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("0"));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.updatecmditems"))));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.casereader"))));
}

TEST_F(UILibraryCommands, SkinCommandFailsWithTheHostsError)
{
    FakeSkinList skins;
    skins.ids = QStringList{QStringLiteral("blue")};
    host->SetSkinList(&skins);
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("ui.setskin"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("Invalid Skin ID specified."));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.setskin"), {QStringLiteral("guid=BLUE")})));
    EXPECT_EQ(skins.applied, QStringList{QStringLiteral("blue")});
    host->SetSkinList(nullptr);
}

TEST_F(UILibraryCommands, ExternalOpenThatIsRefusedEndsTheCommandQuietly)
{
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.externexc"), {QStringLiteral("filename=/bin/sh")})));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].icon, pelk::MessageIcon::Warning);
}

namespace {

// Answers the modal dialogs as they come up, one step each, in order.
class DialogScript
{
public:
    explicit DialogScript(std::vector<std::function<void(QDialog *)>> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_last || m_next >= m_steps.size())
                return;
            m_last = dialog;
            m_steps[m_next++](dialog);
        });
        m_timer.start(10);
    }

    size_t done() const { return m_next; }

private:
    std::vector<std::function<void(QDialog *)>> m_steps;
    size_t m_next = 0;
    QPointer<QDialog> m_last;
    QTimer m_timer;
};

} // namespace

// The printer set-up: the desktop's printer dialog, then the page set-up of the printer chosen. An
// accepted choice is kept as the workstation's printer and is where the next set-up starts; one
// cancelled at either dialog changes nothing, and the command is done either way.
TEST_F(UILibraryCommands, PrinterSetupKeepsTheChosenPrinterAndPage)
{
    const auto kept = [this](const char *name) {
        return option->GetOption(QString::fromLatin1(name), QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    QStringList titles;
    {
        DialogScript script({[&](QDialog *dialog) {
                                 EXPECT_NE(qobject_cast<QPrintDialog *>(dialog), nullptr);
                                 titles << dialog->windowTitle();
                                 dialog->accept();
                             },
                             [&](QDialog *dialog) {
                                 EXPECT_NE(qobject_cast<QPageSetupDialog *>(dialog), nullptr);
                                 titles << dialog->windowTitle();
                                 auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
                                 ASSERT_NE(landscape, nullptr);
                                 landscape->click();
                                 dialog->accept();
                             }});
        ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        EXPECT_EQ(script.done(), 2u);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("打印设置"), QStringLiteral("页面设置")}));
    EXPECT_EQ(kept("orientation"), QStringLiteral("1"));
    EXPECT_FALSE(kept("paper").isEmpty());
    EXPECT_EQ(kept("margins").split(u',').size(), 4) << kept("margins").toStdString();

    // The next set-up starts from the kept choice; cancelled, it keeps it as it was.
    option->SetOption(QStringLiteral("paper"), QStringLiteral("A5"), QStringLiteral("main_log"), QStringLiteral("printer"));
    for (int cancelAt = 0; cancelAt < 2; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        std::vector<std::function<void(QDialog *)>> steps;
        const auto printerOf = [](QDialog *dialog) -> QPrinter * {
            if (auto *printers = qobject_cast<QPrintDialog *>(dialog))
                return printers->printer();
            if (auto *page = qobject_cast<QPageSetupDialog *>(dialog))
                return page->printer();
            return nullptr;
        };
        for (int i = 0; i <= cancelAt; ++i) {
            steps.push_back([=](QDialog *dialog) {
                QPrinter *printer = printerOf(dialog);
                ASSERT_NE(printer, nullptr);
                EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
                EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A5);
                if (i == cancelAt)
                    dialog->reject();
                else
                    dialog->accept();
            });
        }
        DialogScript script(steps);
        EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        EXPECT_EQ(script.done(), size_t(cancelAt + 1));
        EXPECT_EQ(kept("paper"), QStringLiteral("A5"));
        EXPECT_EQ(kept("orientation"), QStringLiteral("1"));
    }
    // The kept choice is where every report, chart and rich-text print starts.
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_TRUE(pelk::report::applyPrinterChoice(printer));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace builtincmdlibtest
