// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

class HostCommandRunner;
class HostOptions;
class HostRegistries;
struct HostState;

// The host's shutdown once the main window has agreed to close: the task monitor off, the command
// processes closed, the user's history saved and the user logged off, the main window no longer a skin
// client, the connection closed, and last the shared objects released. Every step runs whatever the
// steps before it did; nothing is reported.
class HostShutdown
{
public:
    struct Step
    {
        QString name;
        std::function<void()> run;
    };

    HostShutdown(HostState &cState, HostRegistries &cRegistries, HostOptions &cOptions, HostCommandRunner &cRunner);

    // The steps in their order.
    std::vector<Step> Steps();
    // Runs every step; fnStep (when given) is told each step's name before it runs.
    void Run(const std::function<void(const QString &)> &fnStep = {});
    // Lets go of the shared objects, deletes the registered temp files inside the temp folder.
    void ReleaseGloballyUsedObjects();

private:
    HostState &m_state;
    HostRegistries &m_registries;
    HostOptions &m_options;
    HostCommandRunner &m_runner;
};
