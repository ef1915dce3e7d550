// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdio>
#include <utility>
#include <vector>

// Tells the start-up benchmark when the program has come up: once the logon window has painted for
// the first time, it writes "pelk-first-paint pauses-ms=<N>" (N the whole milliseconds the splash has
// paused for its status lines so far, which the benchmark takes off the start time), flushes, and
// cancels the logon, which ends the program with code 0 and shows nothing more. The program makes
// one only when PELK_STARTUP_PROBE is "1"; otherwise none exists and nothing on the start's path
// changes but the adding up of the pauses. After the line it writes one line a step the start-up
// marked, "pelk-startup-step <at> ms <took> ms  <step>" (milliseconds from the probe's making, and
// to the next step), and "... logon window painted", so that a slow start shows where its time went.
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
    // Marks the start of a step of the start-up; nothing when no probe exists.
    static void Step(const QString &sName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Report(QObject *cLogon);

    std::FILE *m_out;
    bool m_reported = false;
    QElapsedTimer m_clock;
    std::vector<std::pair<qint64, QString>> m_steps;
};
