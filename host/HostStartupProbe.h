// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

#include <cstdio>

// Tells the start-up benchmark when the program has come up: once the logon window has painted for
// the first time, it writes "pelk-first-paint pauses-ms=<N>" (N the whole milliseconds the splash has
// paused for its status lines so far, which the benchmark takes off the start time), flushes, and
// cancels the logon, which ends the program with code 0 and shows nothing more. The program makes
// one only when PELK_STARTUP_PROBE is "1"; otherwise none exists and nothing on the start's path
// changes but the adding up of the pauses.
class HostStartupProbe final : public QObject
{
public:
    // Watches every window of the application from now on; writes to out, which stays the caller's.
    explicit HostStartupProbe(std::FILE *out);
    ~HostStartupProbe() override;

    // Whether the environment asks for the probe.
    static bool Requested();
    // Adds a pause the splash made; the total counts from the moment a probe was made.
    static void AddPause(qint64 nNanoseconds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Report(QObject *cLogon);

    std::FILE *m_out;
    bool m_reported = false;
};
