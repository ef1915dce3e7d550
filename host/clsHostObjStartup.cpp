// SPDX-License-Identifier: GPL-3.0-or-later
// The host object's start-up (without and with windows) and its shutdown, over its services.
#include "clsHostObj.h"

#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostShutdown.h"
#include "HostStartup.h"
#include "HostState.h"
#include "IHostMainForm.h"
#include "HostStartupProbe.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsCmdHandlerLibOptBridge.h"
#include "IHostWindowFactory.h"

#include "PcuErrObject.h"
#include "PdsUser.h"

#include "PelkGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace {

namespace mdu = phost::mduPELK;

constexpr qint32 kStatusPauseMs = 20;

// Runs its work once after the first window painted from its making on, behind everything already
// waiting: the logon window stands whole on the screen before the work begins, and the work is done
// while the user types.
class AfterFirstPaint final : public QObject
{
public:
    explicit AfterFirstPaint(std::function<void()> fnWork)
        : m_work(std::move(fnWork))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AfterFirstPaint() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Low priority: what the paint itself queued (the rest of the window's paint, the start-up
            // probe's report) goes first.
            QCoreApplication::postEvent(this, new QEvent(workEvent()), Qt::LowEventPriority);
        }
        return false;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != workEvent())
            return QObject::event(event);
        if (m_work)
            std::exchange(m_work, nullptr)();
        return true;
    }

private:
    static QEvent::Type workEvent()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    std::function<void()> m_work;
};

// Closes the logon window standing now, as its Cancel button would.
void closeLogonWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isVisible() && dialog->objectName() == u"frmLogon")
            dialog->reject();
    }
}

} // namespace

bool clsHostObj::Initialize()
{
    return pelk::guard(m_state->err, false, [&] {
        HostStartupProbe::Step(QStringLiteral("host objects, options, station"));
        // Whether the block was opened, created or neither does not matter to the start-up.
        mdu::CreateAppFileMapping();
        m_mappingHeld = true;
        QGuiApplication::setApplicationDisplayName(mdu::GetProductName());
        return prvInitializeGloballyUsedObjects() && m_startup->PrepareStation();
    });
}

bool clsHostObj::InitializeUI()
{
    return pelk::guard(m_state->err, false, [&] {
        HostStartupProbe::Step(QStringLiteral("main window"));
        IHostWindowFactory &windows = prvWindows();
        // The main window is loaded first, hidden, so that every later failure can close it and so
        // run the one shutdown.
        IHostMainForm *form = windows.CreateMainForm();
        m_frmMain = form->HostWindow();
        m_state->mainForm = form;
        form->SetMainFormToUnloadHandler([this] { m_cHostMainForm_MainFormToUnload(); });

        // A splash that cannot be shown leaves the start-up to run without one.
        std::unique_ptr<IHostSplash> splash;
        HostStartupProbe::Step(QStringLiteral("splash"));
        try {
            splash = windows.ShowSplash(GetHostForm(),
                                        m_startup->SplashInfo(QStringLiteral("Initializing ...") + mdu::GetComputerName(), true));
        } catch (...) {
        }
        const auto status = [&splash](const QString &line) {
            HostStartupProbe::Step(line);
            if (splash)
                splash->SetStatusInfo(line, kStatusPauseMs);
        };
        // The steps the log-on does not need run once the logon window stands; the steps' list
        // lives until the log-on, since its steps share what they hold.
        std::vector<HostStartup::Step> steps = m_startup->UiSteps();
        std::vector<HostStartup::Step> before, checks, later;
        for (HostStartup::Step &step : steps)
            (!step.afterLogonWindow ? before : step.runsWhenCancelled ? checks : later).push_back(step);
        if (!HostStartup::RunSteps(before, status))
            return false;
        status(QStringLiteral("配置系统界面，应用皮肤..."));
        HostStartupProbe::Step(QStringLiteral("splash closed, logon window"));
        splash.reset();
        // The database, the command libraries, the skins and the main window's bars, panes and skin
        // are made once the logon window stands, while the user types: nobody sees the hidden main
        // window before the log-on. A failure there still ends the start-up with its message: the
        // logon window closes, and a press of OK that comes first waits for the work and logs nobody
        // on when it failed.
        PcuErrObject failure;
        const auto runLater = [&](const std::vector<HostStartup::Step> &cSteps) {
            if (HostStartup::RunSteps(cSteps, [](const QString &line) { HostStartupProbe::Step(line); }))
                return true;
            failure = m_state->err;
            return false;
        };
        // The command libraries' plugins load on a thread of their own while the definitions, the
        // database and the settings are readied. Not before the logon window stands: a library loaded
        // beside the windows' making slowed it more than the loading took.
        const auto beginAhead = [this] {
            m_startup->BeginLoadingFunctionDefs();
            if (m_state->option) {
                clsCmdHandlerLibOptBridge bridge;
                m_startup->BeginLoadingPlugins(m_componentFactory.PluginFilesOf(
                    clsCmdHandlerLibMgr::ObjectNames(bridge.GetListXml(m_state->option))));
            }
        };
        std::optional<bool> configured;
        const auto configure = [&]() -> bool {
            if (!configured) {
                beginAhead();
                configured = runLater(checks) && runLater(later) && prvConfigureUI(form, failure);
            }
            if (!*configured)
                closeLogonWindow();
            return *configured;
        };
        const AfterFirstPaint painted([&configure] { configure(); });
        PdsUser *user = m_state->user.get();
        if (user)
            user->SetBeforeLogOn(configure);
        const auto gateOff = qScopeGuard([user] {
            if (user)
                user->SetBeforeLogOn({});
        });
        const qint32 logOn = UI_LogOn(GetHostForm());
        // Dialogs that log on without a press of OK still find the window built.
        if (!configured && logOn == 0 && user && !user->UserID().isEmpty())
            configure();
        // A log-on cancelled before the work ran still learns whether the program could run: a
        // database at fault ends the start with its message, as it did before the logon window.
        if (!configured && logOn == 0 && !runLater(checks)) {
            m_state->err = failure;
            return false;
        }
        // A start that ends at the logon window leaves nothing loading behind it.
        if (!configured)
            m_startup->WaitForAheadWork();
        if (configured && !*configured) {
            m_state->err = failure;
            return false;
        }
        return logOn == 0;
    });
}

bool clsHostObj::prvConfigureUI(IHostMainForm *cForm, PcuErrObject &cFailure)
{
    if (!cForm->InitializeUI(this)) {
        // The main window keeps its reason to itself: the user sees the closing message alone.
        cFailure.Clear();
        return false;
    }
    HostStartupProbe::Step(QStringLiteral("skin and bars applied"));
    if (!m_startup->ApplyUISettings()) {
        cFailure = m_state->err;
        return false;
    }
    return true;
}

void clsHostObj::m_cHostMainForm_MainFormToUnload()
{
    m_shutdown->Run();
    // The main window deletes itself once closed.
    m_frmMain = nullptr;
    if (m_mappingHeld) {
        mdu::CloseAppFileMapping();
        m_mappingHeld = false;
    }
    Q_EMIT Finished();
}
