// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PcuCommand;
class PdsRightAnswer;
class QVariant;
class QWidget;
struct HostState;

// Command execution: every command, and every command a library forwards, passes the current user's
// right check and then goes to the library manager as the value read where it entered the host.
class HostCommandRunner
{
public:
    explicit HostCommandRunner(HostState &cState);

    // Runs the command and the commands it forwards; true for success and a user's cancel. sResultXml
    // (when given) receives the last result, empty on failure. Failures are recorded.
    bool Run(const PcuCommand &cCommand, QVariant *sResultXml, QWidget *ParentForm);
    // True when a process runs under the command's key; false also on failure (recorded).
    bool IsRunning(const PcuCommand &cCommand, bool bBringToFront);
    // Switches the task monitor on or off through its command.
    bool EnablePM(bool bEnable);
    // Refuses (throws) a command the current user may not run: without a logged-on user only the
    // log-off, the exit and the monitor's switching off run; otherwise the database's right check of
    // the command's key must answer a present 0.
    void CheckRight(const PcuCommand &cCommand);
    // The database's answer whether the user may run the command: its right key
    // (PcuCommand::RightKey) asked of "pco.AccValidateFun". Throws when the command has no key or the
    // call fails. The one way to ask: CheckRight and the side bar's filter both come here.
    PdsRightAnswer AskRight(const QString &sUserGUID, const PcuCommand &cCommand);

private:
    HostState &m_state;
};
