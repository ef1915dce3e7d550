// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QThread;

// What a server-time probe connects with: the connection string of the host's engine (it may hold a
// password, so it is never logged) and the function-definition files the host loads, in order.
struct HostServerTimeProbeSettings
{
    QString connectionString;
    QStringList definitionFiles;
};

// Reads the database server's time away from the user-interface thread, so that a server that is
// down, or one that takes the connection and never answers, cannot freeze the window. Each probe
// runs on a worker thread with an engine and a connection of its own, made and closed there with
// short time-outs; the host's shared engine is never touched. The answer reaches the probe's own
// thread as a queued signal. One probe at a time.
class HostServerTimeProbe : public QObject
{
    Q_OBJECT

public:
    // Seconds the probe's statements may run; connecting has the engine's own short limit.
    static constexpr qint32 kCommandTimeoutSeconds = 4;

    explicit HostServerTimeProbe(QObject *parent = nullptr);
    // Waits for a probe still running as long as its time-outs allow; one that hangs beyond them is
    // left to end by itself, so closing the window never waits for good.
    ~HostServerTimeProbe() override;

    // Starts a probe; false, and nothing started, while the last one has not answered.
    bool Start(const HostServerTimeProbeSettings &cSettings);
    bool IsRunning() const;
    // How many probes were started, for the tests.
    qint32 StartedCount() const;

    // One reading on the calling thread, through an engine and a connection of its own: the server
    // time, or the zero date when the database does not answer. Never throws.
    static QDateTime ReadServerTime(const HostServerTimeProbeSettings &cSettings);

Q_SIGNALS:
    // The probe's answer: the server time, or the zero date when the database did not answer.
    void Answered(const QDateTime &dtServerTime);

private:
    void prvWorkerFinished();

    QThread *m_worker = nullptr;
    // Written by the worker, read here once it has finished.
    std::shared_ptr<QDateTime> m_answer;
    qint32 m_started = 0;
};
