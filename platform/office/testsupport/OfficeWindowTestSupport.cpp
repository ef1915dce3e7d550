// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeWindowTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <functional>

namespace pelk::office::test {

// Gives window tests a display, a way to wait and a way to find processes. Start launches the
// server and waits twice through waitFor, first for the display number, then for a client that is
// served; the destructor ends the server. Since waitFor handles Qt events between checks, slots
// may run while a test waits.
bool waitFor(const std::function<bool()> &condition, int seconds)
{
    // Twenty rounds of 50 ms make one second, so 300 gives 6000 rounds; the time the condition
    // itself takes comes on top.
    for (int i = 0; i < seconds * 20; ++i) {
        if (condition())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return condition();
}

bool VirtualDisplay::Start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return false;
    // The server writes its display number to its output once it takes connections.
    m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1280x1024x24")});
    if (!m_server.waitForStarted())
        return false;
    QByteArray output;
    // The number may arrive in pieces, so the output is gathered until its line is complete; a
    // server that exits ends the wait early.
    waitFor([&] {
        output += m_server.readAllStandardOutput();
        return output.contains('\n') || m_server.state() == QProcess::NotRunning;
    }, 300);
    // Output that is still empty fails this conversion, which covers both the timeout and a server
    // that died.
    bool ok = false;
    const int number = output.trimmed().toInt(&ok);
    if (!ok)
        return false;
    name = QStringLiteral(":%1").arg(number);
    // A program started before the server answers its first client runs without a window
    // (LibreOffice falls back to its headless back end): wait until a client is served.
    return waitFor([&] {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), name);
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        // A dead server also ends the wait; the check behind it turns that case into false.
        return (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) ||
               m_server.state() == QProcess::NotRunning;
    }, 60) && m_server.state() != QProcess::NotRunning;
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(30000))
            m_server.kill();
        m_server.waitForFinished();
    }
}

QStringList processesNaming(const QString &text)
{
    QStringList found;
    const QByteArray needle = text.toUtf8();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number)
            continue;
        QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = status.readAll();
        // The program name stands in parentheses and may itself contain one, so the last is
        // sought: in "12 (a) b) Z 1" the state two characters on is Z.
        const qsizetype close = stat.lastIndexOf(')');
        if (close > 0 && stat.mid(close + 2, 1) == "Z")
            continue;
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // Arguments are separated by null bytes here, so a text spanning two arguments is not
        // found.
        if (command.open(QIODevice::ReadOnly) && command.readAll().contains(needle))
            found << pid;
    }
    return found;
}

} // namespace pelk::office::test
