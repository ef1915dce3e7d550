// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostShutdown.h"

#include "HostCommandRunner.h"
#include "HostMduPelk.h"
#include "HostOptions.h"
#include "HostRegistries.h"
#include "HostSessionWindows.h"
#include "HostState.h"
#include "IHostMainForm.h"
#include "PrintToPdf.h"
#include "clsCmdHandlerLibMgr.h"

#include "clsSkinInfoMgr.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include <QtWidgets/QWidget>

// Takes the host apart through a fixed list of named steps, each a closure over the shared state
// and the registries, options and command runner given here. Run goes through the list and
// swallows what a step throws, so one failure does not keep the later steps from their turn. The
// last step releases the shared objects the earlier ones still use. All four arguments are kept by
// reference and must outlive this object.
HostShutdown::HostShutdown(HostState &cState, HostRegistries &cRegistries, HostOptions &cOptions,
                           HostCommandRunner &cRunner)
    : m_state(cState)
    , m_registries(cRegistries)
    , m_options(cOptions)
    , m_runner(cRunner)
{
}

// The steps capture this object and look at the shared state only when they run, so the list must
// not outlive it.
std::vector<HostShutdown::Step> HostShutdown::Steps()
{
    return {
        {QStringLiteral("monitor off"), [this] { m_runner.EnablePM(false); }},
        {QStringLiteral("processes closed"),
         [this] {
             if (m_state.libraries)
                 m_state.libraries->CloseAllProcesses();
         }},
        {QStringLiteral("session windows closed"),
         [this] { phost::CloseSessionWindows(m_state.mainForm ? m_state.mainForm->HostWindow() : nullptr); }},
        {QStringLiteral("user logged off"),
         [this] {
             // An empty user id means nobody is logged on. The history is saved before the
             // log-off, and the user's options are released last.
             if (m_state.user && !m_state.user->UserID().isEmpty()) {
                 m_options.SaveHistory();
                 m_state.user->LogOff();
                 m_options.ReleaseUserOptions();
             }
         }},
        {QStringLiteral("main window no skin client"),
         [this] {
             if (m_state.mainForm)
                 m_registries.UnRegisterSkinClient(m_state.mainForm->HostWindow());
         }},
        {QStringLiteral("disconnected"),
         [this] {
             if (m_state.engine)
                 m_state.engine->DisConnect();
         }},
        {QStringLiteral("objects released"), [this] { ReleaseGloballyUsedObjects(); }},
    };
}

void HostShutdown::Run(const std::function<void(const QString &)> &fnStep)
{
    for (const Step &step : Steps()) {
        // Called outside the try: an exception from the callback would end the shutdown there.
        if (fnStep)
            fnStep(step.name);
        try {
            step.run();
        } catch (...) {
        }
    }
    m_state.err.Clear();
}

void HostShutdown::ReleaseGloballyUsedObjects()
{
    if (m_state.user)
        m_state.user->SetDBAccessEngine(nullptr);
    if (m_state.lookupDataMgr)
        m_state.lookupDataMgr->SetDBAccessEngine(nullptr);
    // Deleting files has a try of its own, so a failure there does not keep the objects below from
    // being released.
    try {
        m_registries.DeleteTempFiles();
        // What was never registered goes too (copies made for other programs, their lock files):
        // nothing of the user's cases stays on the disk after the program.
        phost::mduPELK::ClearTempFolder();
    } catch (...) {
    }
    try {
        m_registries.ClearDocEditHandlers();
        m_registries.ClearTempFiles();
        m_state.ReleaseSharedObjects();
        m_registries.ClearSkinClients();
        m_state.option = nullptr;
        pelk::report::setPrinterChoice({});
        m_state.mainForm = nullptr;
        m_state.skinList = nullptr;
        m_state.installedSkins.reset();
    } catch (...) {
    }
}
