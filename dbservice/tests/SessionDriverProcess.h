// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <algorithm>

// A workstation program of the multi-process tests (SessionDriver.cpp), started in a mode of its own;
// its output read line by line.
class SessionDriverProcess
{
public:
    // outputFile: where its output goes instead of being read here (many programs at once).
    explicit SessionDriverProcess(const QStringList &args, const QString &outputFile = {})
    {
        m_process.setProgram(QStringLiteral(PELK_SESSION_DRIVER));
        m_process.setArguments(args);
        if (!outputFile.isEmpty())
            m_process.setStandardOutputFile(outputFile);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~SessionDriverProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    SessionDriverProcess(const SessionDriverProcess &) = delete;
    SessionDriverProcess &operator=(const SessionDriverProcess &) = delete;

    // The next line of output, or empty when none came within the wait.
    QString nextLine(int ms = 60000)
    {
        const QDeadlineTimer deadline(ms);
        while (!m_process.canReadLine() && !deadline.hasExpired()) {
            const int step = int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000));
            if (!m_process.waitForReadyRead(step) && m_process.state() == QProcess::NotRunning)
                break;
        }
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }

    void send(const char *line)
    {
        m_process.write(line);
        m_process.write("\n");
        m_process.waitForBytesWritten(10000);
    }

    // Closes its input (the loops end), then every line it still writes until it ends.
    QStringList finish(int ms = 60000)
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(ms);
        QStringList lines;
        while (m_process.canReadLine())
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
        const QString rest = QString::fromUtf8(m_process.readAll()).trimmed();
        if (!rest.isEmpty())
            lines << rest;
        return lines;
    }

    // kill -9: the program ends without a word to the database.
    void killHard()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};
