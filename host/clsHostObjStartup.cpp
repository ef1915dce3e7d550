// SPDX-License-Identifier: GPL-3.0-or-later
// The host object's start-up (without and with windows) and its shutdown, over its services.
#include "clsHostObj.h"

#include "HostMduPelk.h"
#include "HostShutdown.h"
#include "HostStartup.h"
#include "HostState.h"
#include "IHostMainForm.h"
#include "HostStartupProbe.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsCmdHandlerLibOptBridge.h"
#include "IHostWindowFactory.h"

#include "PelkGuard.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace {

namespace mdu = phost::mduPELK;

constexpr qint32 kStatusPauseMs = 20;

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
        if (!m_startup->ApplyUISettings())
            return false;
        HostStartupProbe::Step(QStringLiteral("splash closed, logon window"));
        splash.reset();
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
