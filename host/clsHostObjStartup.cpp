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

#include "PelkGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <functional>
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
        // The definitions and the command libraries' plugins load while the windows are made and the
        // splash shows its first line.
        m_startup->BeginLoadingFunctionDefs();
        if (m_state->option) {
            clsCmdHandlerLibOptBridge bridge;
            m_startup->BeginLoadingPlugins(m_componentFactory.PluginFilesOf(
                clsCmdHandlerLibMgr::ObjectNames(bridge.GetListXml(m_state->option))));
        }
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
        if (!HostStartup::RunSteps(m_startup->UiSteps(), status))
            return false;
        status(QStringLiteral("配置系统界面，应用皮肤..."));
        if (!form->InitializeUI(this)) {
            // The main window keeps its reason to itself: the user sees the closing message alone.
            m_state->err.Clear();
            return false;
        }
        HostStartupProbe::Step(QStringLiteral("skin and bars applied"));
        // The panes take the skin once the logon window stands, while the user types: nobody sees them
        // before the log-on, whose end gives it to them at the latest. The main window takes it at
        // once, and with it the windows it owns, the logon window among them.
        m_registries->HoldSkinRepaints(m_frmMain);
        const auto release = qScopeGuard([this] { m_registries->ReleaseSkinRepaints(); });
        if (!m_startup->ApplyUISettings())
            return false;
        HostStartupProbe::Step(QStringLiteral("splash closed, logon window"));
        splash.reset();
        const AfterFirstPaint painted([this] { m_registries->ReleaseSkinRepaints(); });
        return UI_LogOn(GetHostForm()) == 0;
    });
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
