// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "frmSplash.h"
#include "frmVersionInfo.h"
#include "mdiMain.h"
#include "HostMduPelk.h"

#include "PelkConvert.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

namespace {

// The commands of "@ui" that only run when the command configuration names them.
const char *const kConfiguredCommands[] = {
    "ui.exit",      "ui.togglenavigation", "ui.toggletbr",    "ui.togglesbr",  "ui.togglepane", "ui.toggletsk",
    "ui.togglermd", "ui.togglecmd",        "ui.togglefcp",    "ui.toggleinf",  "ui.togglemsg",  "ui.toggleiconsize",
    "ui.setskin",   "ui.tilevert",         "ui.tilehorz",     "ui.cascade",
};

// The host with "@ui" and one plugin library, a user logged on and a main window that writes down
// what it is asked.
class HostUICommands : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        QString groups;
        for (const char *name : kConfiguredCommands)
            groups += QStringLiteral("<group id='%1'><option name='caption' value='x'/></group>").arg(QLatin1String(name));
        QFile file(config.path() + QStringLiteral("/ui.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("<config><section id='uilib'>") + groups + QStringLiteral("</section></config>"))
                       .toUtf8());
        file.close();
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"),
                          QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib")) + QStringLiteral("</libs>"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        host->SetHostMainForm(&mainForm);
    }

    void TearDown() override
    {
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    QTemporaryDir config;
    FakeMainForm mainForm;
};

struct CallCase
{
    QString cmd;
    QStringList calls;
};

struct RefusalCase
{
    const char *name;
    QString cmd;
    QString error;
};

// Runs act on the first shown top-level window of type T, from whichever event loop runs then (a
// modal window's own). A window that has not shown within a minute (a loaded machine) fails the test;
// should it show later still, it is closed unseen, so that its modal loop cannot hang the program.
template <typename T>
void WhenShown(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    auto failed = std::make_shared<bool>(false);
    // A dialog is driven only from inside its own event loop: under load the timer can already fire
    // while the dialog is being shown, before its loop runs, and a dialog closed then would leave
    // the loop that starts next running for ever.
    const int level = QThread::currentThread()->loopLevel();
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, failed, level, act = std::move(act)] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<T *>(widget);
            if (window && window->isVisible() && QThread::currentThread()->loopLevel() > level) {
                timer->stop();
                timer->deleteLater();
                if (*failed)
                    window->close();
                else
                    act(window);
                return;
            }
        }
        if (!*failed && clock->elapsed() > 60000) {
            *failed = true;
            ADD_FAILURE() << "no window shown of class " << T::staticMetaObject.className();
        }
        if (clock->elapsed() > 300000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Clicks the button that should close the modal window; one that does not is closed anyway, so the
// test goes on.
void ClickToClose(QDialog *window, const char *button)
{
    auto *control = window->findChild<QPushButton *>(QString::fromLatin1(button));
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
    if (window->isVisible()) {
        ADD_FAILURE() << button << " left " << window->metaObject()->className() << " open";
        window->done(QDialog::Rejected);
    }
}

bool TextFits(QLabel *label)
{
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

} // namespace

TEST_F(HostUICommands, CommandsReachTheMainWindow)
{
    const CallCase cases[] = {
        {Cmd(QStringLiteral("ui.togglepane"), {QStringLiteral("name=nav")}), {QStringLiteral("ToggleDockingPane nav")}},
        {Cmd(QStringLiteral("ui.toggletsk")), {QStringLiteral("ToggleDockingPane tsk")}},
        {Cmd(QStringLiteral("ui.togglermd")), {QStringLiteral("ToggleDockingPane rmd")}},
        {Cmd(QStringLiteral("ui.togglecmd")), {QStringLiteral("ToggleDockingPane cmd")}},
        {Cmd(QStringLiteral("ui.togglefcp")), {QStringLiteral("ToggleDockingPane fcp")}},
        {Cmd(QStringLiteral("ui.toggleinf")), {QStringLiteral("ToggleDockingPane inf")}},
        {Cmd(QStringLiteral("UI.ToggleMSG")), {QStringLiteral("ToggleDockingPane msg")}},
        {Cmd(QStringLiteral("ui.togglesbr")), {QStringLiteral("ToggleSBR")}},
        {Cmd(QStringLiteral("ui.togglenavigation")), {QStringLiteral("ToggleNavigation")}},
        {Cmd(QStringLiteral("ui.cascade")), {QStringLiteral("Arrange 0")}},
        {Cmd(QStringLiteral("ui.tilehorz")), {QStringLiteral("Arrange 1")}},
        {Cmd(QStringLiteral("ui.tilevert")), {QStringLiteral("Arrange 2")}},
        // Bars the window does not have: done, and nothing to do.
        {Cmd(QStringLiteral("ui.toggletbr"), {QStringLiteral("name=standard")}), {}},
        {Cmd(QStringLiteral("ui.toggleiconsize")), {}},
    };
    mainForm.panes = QStringList{QStringLiteral("nav"), QStringLiteral("tsk"), QStringLiteral("rmd"),
                                 QStringLiteral("cmd"), QStringLiteral("fcp"), QStringLiteral("inf"),
                                 QStringLiteral("msg")};
    for (const CallCase &row : cases) {
        SCOPED_TRACE(row.cmd.toStdString());
        mainForm.calls.clear();
        EXPECT_TRUE(host->RunCmd(row.cmd)) << host->GetLastError().toStdString();
        EXPECT_EQ(mainForm.calls, row.calls);
    }
}

TEST_F(HostUICommands, RefusedCommandsFailWithTheHostsReason)
{
    FakeSkinList skins;
    skins.ids = QStringList{QStringLiteral("blue")};
    host->SetSkinList(&skins);
    const RefusalCase cases[] = {
        {"pane the window lacks", Cmd(QStringLiteral("ui.toggletsk")), QStringLiteral("主窗口中没有名为“tsk”的窗格。")},
        {"pane without a name", Cmd(QStringLiteral("ui.togglepane")), QStringLiteral("主窗口中没有名为“”的窗格。")},
        {"unknown skin", Cmd(QStringLiteral("ui.setskin"), {QStringLiteral("guid=green")}),
         QStringLiteral("Invalid Skin ID specified.")},
    };
    for (const RefusalCase &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(host->RunCmd(row.cmd));
        EXPECT_EQ(host->GetLastError(), row.error);
    }
    EXPECT_TRUE(skins.applied.isEmpty());
    // A map the window cannot open is a failed command, not a done one.
    mainForm.navigationOpens = false;
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("ui.togglenavigation"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("无法打开导航图。"));
    host->SetSkinList(nullptr);
}

namespace {

// The main window without its side bar and report pane, whose files this host has not got: the
// window's only message is then the closing question.
class WindowWithoutSideBar : public mdiMain
{
protected:
    QWidget *CreatePanel(qint32 nPaneId) override
    {
        return nPaneId == PaneSideBar || nPaneId == PaneRptMgr ? nullptr : mdiMain::CreatePanel(nPaneId);
    }
};

} // namespace

TEST_F(HostUICommands, ExitClosesTheMainWindowThroughItsQuestion)
{
    WindowWithoutSideBar window;
    host->SetHostMainForm(&window);
    ASSERT_TRUE(window.InitializeUI(host.get()));
    int unloads = 0;
    window.SetMainFormToUnloadHandler([&unloads] { ++unloads; });
    // Even after the host switched the question off, the user is asked.
    window.DisableQueryUnload(true);
    window.show();

    messages->answer = pelk::MessageAnswer::No;
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.exit")))) << host->GetLastError().toStdString();
    // The command returns before the window closes: closing releases the library it runs in.
    EXPECT_TRUE(messages->shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("确实要退出系统吗？"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(unloads, 0);

    messages->answer = pelk::MessageAnswer::Yes;
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.exit"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(unloads, 1);
    host->SetHostMainForm(&mainForm);
}

TEST_F(HostUICommands, CalculatorStartsFromItsFolderAndNeverFromAPath)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString folder = programs.path() + u'/';
    const QString calc = folder + QStringLiteral("pelkcalc");
    QFile script(calc);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho started > started\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    option->SetOption(QStringLiteral("crroot"), programs.path(), QStringLiteral("@registry"), QStringLiteral("general"));

    // Started in its own folder, as the marker it writes there shows.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.calc")))) << host->GetLastError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(folder + QStringLiteral("started")).size() > 0; }));

    for (const QString &name : {QStringLiteral("../pelkcalc"), QStringLiteral("/bin/sh"), QStringLiteral("sub/pelkcalc"),
                                QStringLiteral("sub\\pelkcalc"), QStringLiteral(".."), QStringLiteral(" "),
                                QStringLiteral(".exe")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(host->Tools_Execute(name));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("无效的程序名：") + name);
    }

    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("tools.calc"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("找不到程序：") + calc);

    // Without "crroot" the program's own folder; a name that is not there starts nothing.
    option->SetOption(QStringLiteral("crroot"), {}, QStringLiteral("@registry"), QStringLiteral("general"));
    EXPECT_FALSE(host->Tools_Execute(QStringLiteral("no-such-program.exe")));
    EXPECT_EQ(host->GetLastError(),
              QStringLiteral("找不到程序：") + QCoreApplication::applicationDirPath() + QStringLiteral("/no-such-program"));
}

TEST_F(HostUICommands, ProgramFolderComesFromTheInstallationKeyOnly)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString folder = programs.path() + u'/';
    const QString name = QStringLiteral("pelk-probe-program");
    QFile script(folder + name);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho started > started\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    // A row of the firm's settings lands in "@database" under its group; the user's options in
    // "user": neither chooses the folder.
    for (const char *section : {"@database", "user", "user_log", "general"}) {
        option->SetOption(QStringLiteral("crroot"), programs.path(), QString::fromLatin1(section), QStringLiteral("general"));
        option->SetOption(QStringLiteral("crroot"), programs.path(), QString::fromLatin1(section), QStringLiteral("system"));
    }
    EXPECT_FALSE(host->Tools_Execute(name));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("找不到程序：") + QCoreApplication::applicationDirPath() + u'/' + name);

    option->SetOption(QStringLiteral("crroot"), programs.path(), QStringLiteral("@registry"), QStringLiteral("general"));
    ASSERT_TRUE(host->Tools_Execute(name)) << host->GetLastError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(folder + QStringLiteral("started")).size() > 0; }));
}

TEST_F(HostUICommands, AboutBoxIsTheSplashWithItsCloseButtonAndComponents)
{
    // An installation's skin folder holds the splash picture.
    const QString skin = phost::mduPELK::GetSkinFolder();
    ASSERT_TRUE(QDir().mkpath(skin));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/images/splash.bmp"), skin + QStringLiteral("splash.bmp")));
    const QFont oldFont = QApplication::font();
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);

    QStringList versionRows;
    bool aboutSeen = false;
    WhenShown<frmSplash>([&](frmSplash *about) {
        aboutSeen = true;
        EXPECT_EQ(about->parentWidget(), mainForm.HostWindow());
        EXPECT_TRUE(about->isModal());
        auto *version = about->findChild<QLabel *>(QStringLiteral("lblVersion"));
        auto *status = about->findChild<QLabel *>(QStringLiteral("lblStatus"));
        EXPECT_EQ(version->text(), QStringLiteral("V") + phost::mduPELK::GetProductVersion());
        EXPECT_EQ(status->text(), QStringLiteral("本程序是自由软件，依照 GNU 通用公共许可证第三版或更新版本发布。"));
        EXPECT_TRUE(TextFits(version));
        EXPECT_TRUE(TextFits(status));
        EXPECT_TRUE(about->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->isVisible());
        EXPECT_TRUE(about->findChild<QPushButton *>(QStringLiteral("cmdVersionInfo"))->isVisible());
        GrabForReview(about, QStringLiteral("about"));

        WhenShown<frmVersionInfo>([&](frmVersionInfo *list) {
            EXPECT_EQ(list->pos(), about->pos() + QPoint(30, 65));
            auto *rows = list->findChild<QTreeWidget *>(QStringLiteral("lvList"));
            for (int i = 0; i < rows->topLevelItemCount(); ++i)
                versionRows << rows->topLevelItem(i)->text(0) + u'|' + rows->topLevelItem(i)->text(1);
            GrabForReview(list, QStringLiteral("about-version"));
            ClickToClose(list, "cmdClose");
        });
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdVersionInfo")), Qt::LeftButton);
        ClickToClose(about, "cmdCancel");
    });
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("help.about")))) << host->GetLastError().toStdString();
    QApplication::setFont(oldFont);

    EXPECT_TRUE(aboutSeen);
    // The program with the product's version, then each plugin library with the version it reports.
    const QString plugin = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../lib/pelk/plugins/libHostTestLibs.so"));
    EXPECT_EQ(versionRows, (QStringList{QCoreApplication::applicationFilePath() + u'|' +
                                            phost::mduPELK::GetProductVersion(),
                                        plugin + QStringLiteral("|1.0.0000")}));
    // The box is gone once closed.
    QCoreApplication::processEvents();
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmSplash *>(widget), nullptr);
}
