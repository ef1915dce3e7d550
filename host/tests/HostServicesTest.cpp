// SPDX-License-Identifier: GPL-3.0-or-later
// The host's services driven without real windows: the window factory records what the host asks of
// it, and the main window is the test's.
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "IHostLibraryLookup.h"
#include "IHostTempFiles.h"
#include "IHostWindowFactory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QWidget>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace hostservicestest {

namespace {

const QString kUser = QStringLiteral("{USER-1}");

// Records the windows the host asks for; its splash writes down every status line and its closing.
class RecordingWindowFactory : public IHostWindowFactory
{
public:
    class Splash : public IHostSplash
    {
    public:
        explicit Splash(QStringList &log)
            : m_log(log)
        {
        }
        ~Splash() override { m_log.append(QStringLiteral("splash closed")); }
        void SetStatusInfo(const QString &sStatus, qint32) override { m_log.append(QStringLiteral("status ") + sStatus); }

    private:
        QStringList &m_log;
    };

    IHostMainForm *CreateMainForm() override
    {
        log.append(QStringLiteral("main window"));
        return &mainForm;
    }
    std::unique_ptr<IHostSplash> ShowSplash(QWidget *, const QString &) override
    {
        log.append(QStringLiteral("splash"));
        return std::make_unique<Splash>(log);
    }
    void ShowAbout(QWidget *, const QString &, const QString &sComponentList) override
    {
        log.append(QStringLiteral("about ") + sComponentList);
    }

    FakeMainForm mainForm;
    QStringList log;
};

class HostServices : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        UseLibraries(QStringLiteral("<libs>") +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                            {QStringLiteral("commands=test.run,test.second,ui.logoff"), QStringLiteral("modname=first")}) +
                     LibXml(QStringLiteral("HostTestLibs.TestPmLib"), {QStringLiteral("monitor=1")}) +
                     QStringLiteral("</libs>"));
        lib = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
        pm = LibObject(QStringLiteral("HostTestLibs.TestPmLib"));
    }

    qint32 Handled() const { return lib->property("handleCount").toInt(); }

    QObject *lib = nullptr;
    QObject *pm = nullptr;
};

} // namespace

TEST_F(HostServices, StartupStepsRunInOrderAfterTheirStatusLines)
{
    const QStringList expected{
        QStringLiteral("载入PDAE数据库存取函数库层..."), QStringLiteral("连接到系统数据库..."),
        QStringLiteral("载入常用查询数据缓存..."),       QStringLiteral("下载系统设置信息..."),
        QStringLiteral("验证版本信息..."),               QStringLiteral("初始化第三方控件..."),
        QStringLiteral("载入系统命令处理引擎..."),       QStringLiteral("初始化命令处理引擎库..."),
        QStringLiteral("载入系统界面皮肤..."),
    };
    QStringList statuses, afterLogonWindow, whenCancelled;
    for (const HostStartup::Step &step : host->Startup().UiSteps()) {
        statuses.append(step.status);
        if (step.afterLogonWindow)
            afterLogonWindow.append(step.status);
        if (step.runsWhenCancelled)
            whenCancelled.append(step.status);
    }
    EXPECT_EQ(statuses, expected);
    // The logon window shows nothing of them: all wait for it; what tells whether the program can
    // run at all runs even when the log-on is cancelled first.
    EXPECT_EQ(afterLogonWindow, expected);
    EXPECT_EQ(whenCancelled, expected.mid(0, 6));

    // Each status line is told before its step runs; the first step that fails ends the sequence.
    QStringList log;
    const auto step = [&log](const QString &name, bool ok) {
        return HostStartup::Step{name, [&log, name, ok] {
                                     log.append(QStringLiteral("run ") + name);
                                     return ok;
                                 }};
    };
    const auto status = [&log](const QString &line) { log.append(QStringLiteral("status ") + line); };
    EXPECT_TRUE(HostStartup::RunSteps({step(QStringLiteral("a"), true), step(QStringLiteral("b"), true)}, status));
    EXPECT_EQ(log, (QStringList{QStringLiteral("status a"), QStringLiteral("run a"), QStringLiteral("status b"),
                                QStringLiteral("run b")}));
    log.clear();
    EXPECT_FALSE(HostStartup::RunSteps(
        {step(QStringLiteral("a"), true), step(QStringLiteral("b"), false), step(QStringLiteral("c"), true)}, status));
    EXPECT_EQ(log, (QStringList{QStringLiteral("status a"), QStringLiteral("run a"), QStringLiteral("status b"),
                                QStringLiteral("run b")}));
}

TEST_F(HostServices, FailingStartupStepClosesTheSplashWithItsReason)
{
    // The options name a function-definition file that is not there: the first step fails.
    option->SetOption(QStringLiteral("missing"), QStringLiteral("missing.xml"), QStringLiteral("main"),
                      QStringLiteral("functionlib"));
    RecordingWindowFactory windows;
    host->SetWindowFactory(&windows);
    EXPECT_FALSE(host->InitializeUI());
    EXPECT_TRUE(host->GetLastError().startsWith(QStringLiteral("数据库函数定义文件未能正确载入：")))
        << host->GetLastError().toStdString();
    // The step runs once the log-on is offered (here without a logon dialog, as if cancelled); the
    // main window is only told to close, never built.
    EXPECT_EQ(windows.log, (QStringList{QStringLiteral("main window"), QStringLiteral("splash"),
                                        QStringLiteral("status 配置系统界面，应用皮肤..."),
                                        QStringLiteral("splash closed")}));
    EXPECT_EQ(host->GetHostMainForm(), &windows.mainForm);
    EXPECT_EQ(windows.mainForm.calls,
              (QStringList{QStringLiteral("CloseAllChildForms"), QStringLiteral("DisableQueryUnload 1")}));
    host->SetHostMainForm(nullptr);
}

namespace {

// A window whose closing is refused, as one asking to save would.
class ClosingRefused : public QWidget
{
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

TEST_F(HostServices, ShutdownRunsEveryStepInOrder)
{
    LogOn(kUser, QStringLiteral("zhang"));
    ASSERT_TRUE(host->Commands().EnablePM(true));
    // The temp folder as the start-up made it, with a copy nobody registered and an office lock file.
    ASSERT_TRUE(phost::mduPELK::PrepareTempFolder());
    const QStringList leftovers{TempFolder() + QStringLiteral("copy.docx"), TempFolder() + QStringLiteral(".~lock.copy.docx#"),
                                host->GenerateTempFilename(QStringLiteral("pdf"))};
    for (const QString &path : leftovers) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // A library's window of its own, owned by no one, and one that will not close.
    QWidget left;
    left.setWindowTitle(QStringLiteral("提醒"));
    left.show();
    ClosingRefused stubborn;
    stubborn.show();
    QStringList steps;
    QVariant monitorBeforeRelease;
    host->Shutdown().Run([&](const QString &name) {
        steps.append(name);
        // The last step lets go of the libraries: what they did is read before it.
        if (name == u"objects released")
            monitorBeforeRelease = pm->property("monitorOn");
    });
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(stubborn.isVisible());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("monitor off"), QStringLiteral("processes closed"),
                                  QStringLiteral("session windows closed"), QStringLiteral("user logged off"), QStringLiteral("main window no skin client"),
                                  QStringLiteral("disconnected"), QStringLiteral("objects released")}));
    EXPECT_EQ(monitorBeforeRelease, QVariant(false));
    EXPECT_EQ(host->GetCurrentUserID(), QString());
    EXPECT_EQ(host->GetCHLMgr(), nullptr);
    EXPECT_EQ(host->GetPDAEngine(), nullptr);
    EXPECT_EQ(host->GetLastError(), QString());
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(HostServices, RefusedRightStopsTheCommandBeforeItsLibrary)
{
    LogOn(kUser, QStringLiteral("zhang"));
    data->rows.insert(QStringLiteral("pco.AccValidateFun"), RightRow(QStringLiteral("1"), QStringLiteral("没有权限")));
    QVariant result = QStringLiteral("stale");
    EXPECT_FALSE(host->Commands().Run(PcuCommand::Parse(Cmd(QStringLiteral("test.run"))), &result, nullptr));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("没有权限"));
    EXPECT_EQ(result.toString(), QString());
    EXPECT_EQ(Handled(), 0);
    EXPECT_EQ(data->calls.last(), QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=test.run"));
}

TEST_F(HostServices, ForwardedCommandIsCheckedAndRunAsItsOwnCommand)
{
    LogOn(kUser, QStringLiteral("zhang"));
    const QString next = Cmd(QStringLiteral("test.second"), {QStringLiteral("tag=second")});
    QVariant result;
    ASSERT_TRUE(host->Commands().Run(
        PcuCommand::Parse(Cmd(QStringLiteral("test.run"), {QStringLiteral("result=1"), QStringLiteral("forward=") + next})),
        &result, nullptr))
        << host->GetLastError().toStdString();
    EXPECT_EQ(Handled(), 2);
    EXPECT_EQ(data->calls, (QStringList{QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=test.run"),
                                        QStringLiteral("pco.AccValidateFun: UserGUID={USER-1}; uid=test.second")}));
}

TEST_F(HostServices, WindowsAskTheHostForLibrariesAndTempFilesThroughItsContracts)
{
    QObject *object = host.get();
    auto *libraries = qobject_cast<IHostLibraryLookup *>(object);
    auto *files = qobject_cast<IHostTempFiles *>(object);
    ASSERT_NE(libraries, nullptr);
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(libraries->HasCmdHandlerLib(Cmd(QStringLiteral("test.second"))));
    EXPECT_FALSE(libraries->HasCmdHandlerLib(Cmd(QStringLiteral("nobody.claims"))));

    const QString registered = host->GenerateTempFilename(QStringLiteral("txt"), true);
    const QString unregistered = host->GenerateTempFilename(QStringLiteral("txt"), false);
    ASSERT_FALSE(registered.isEmpty()) << host->GetLastError().toStdString();
    // The register compares existing files, as a window asks about a working file it holds.
    for (const QString &name : {registered, unregistered}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    EXPECT_TRUE(files->IsRegisteredTempFile(registered));
    EXPECT_FALSE(files->IsRegisteredTempFile(unregistered));
}

} // namespace hostservicestest
