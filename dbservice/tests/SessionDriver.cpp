// SPDX-License-Identifier: GPL-3.0-or-later
// One workstation's program as the multi-process tests run it: it logs on and stays, or works on the
// firm database in a loop through the installed function definitions, and writes what happened on
// standard output, one line each, for the test to read. It ends when its standard input closes (or
// reads "quit"), or when it is killed.
//   logon  <connection> <station GUID> <password>   log on as admin, print "code <n> <session>", wait;
//                                                  "logoff" logs off and ends
//   rights <connection> <user GUID> <case GUID>     ask the user's view right on the case again and
//                                                  again: "<start ms> <end ms> ok|refused|error <text>"
//   write  <connection> <seconds>                   open and close sessions and read them back for so
//                                                  long: "error <text>" per failure, then
//                                                  "done <actions> <failures>"
#include "PdsCaseViewRight.h"
#include "PdsCommonOperation.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"
#include "PelkError.h"
#include "PelkGuid.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace {

std::atomic<bool> g_stop{false};

void say(const QString &line)
{
    const QByteArray text = line.simplified().toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

// Ends the loops once the test closes standard input or asks to quit; other lines go to onLine.
void watchInput(const std::function<void(const std::string &)> &onLine = {})
{
    std::thread([onLine] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line == "quit")
                break;
            if (onLine)
                onLine(line);
        }
        g_stop = true;
    }).detach();
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

int logOn(PdaeDbAccessEngine &engine, const QString &station, const QString &password)
{
    PdsCommonOperation op;
    op.SetDBAccessEngine(&engine);
    op.SetHostInfo(QStringLiteral("pelk"), station, QStringLiteral("driver"));
    QString userXml;
    QString session;
    const qint32 code = op.OptUserLogOn(QStringLiteral("admin"), password, 2, {}, userXml, &session);
    say(QStringLiteral("code %1 %2 %3").arg(code).arg(session.isEmpty() ? QStringLiteral("-") : session,
                                                         op.GetLastError()));
    std::atomic<bool> logOff{false};
    watchInput([&logOff](const std::string &line) {
        if (line == "logoff") {
            logOff = true;
            g_stop = true;
        }
    });
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (logOff && !session.isEmpty()) {
        const bool done = op.OptUserLogOff(session);
        say(done ? QStringLiteral("logged off") : QStringLiteral("error ") + op.GetLastError());
    }
    return 0;
}

int askRights(PdaeDbAccessEngine &engine, const QString &user, const QString &caseGuid)
{
    // As the host has it, modules reach the engine through their own view of it.
    PdaeModuleDataAccess data(&engine);
    watchInput();
    while (!g_stop) {
        const qint64 start = nowMs();
        QString result;
        try {
            result = PdsCaseViewRight::HasViewRight(&data, user, caseGuid) ? QStringLiteral("ok")
                                                                           : QStringLiteral("refused");
        } catch (const pelk::Error &e) {
            result = QStringLiteral("error ") + e.description();
        }
        say(QStringLiteral("%1 %2 ").arg(start).arg(nowMs()) + result);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool run(PdaeDbAccessEngine &engine, const QString &function, const PcuGeneralItems &params, QString *row = nullptr)
{
    if (engine.SimpleExecuteSQL(function, &params, row, row != nullptr))
        return true;
    say(QStringLiteral("error ") + function + u' ' + engine.GetLastError());
    return false;
}

int writeSessions(PdaeDbAccessEngine &engine, qint32 seconds)
{
    watchInput();
    const QString station = pelk::newGuidText(true);
    const qint64 end = nowMs() + qint64(seconds) * 1000;
    qint64 actions = 0;
    qint64 failures = 0;
    while (!g_stop && nowMs() < end) {
        const QString session = pelk::newGuidText(true);
        PcuGeneralItems logon;
        logon.Add(QStringLiteral("sessionguid"), session);
        logon.Add(QStringLiteral("uid"), QStringLiteral("admin"));
        logon.Add(QStringLiteral("status"), QStringLiteral("2"));
        logon.Add(QStringLiteral("extrainfo"), {});
        logon.Add(QStringLiteral("module"), QStringLiteral("pelk"));
        logon.Add(QStringLiteral("stationguid"), station);
        logon.Add(QStringLiteral("stationname"), QStringLiteral("driver"));
        PcuGeneralItems one;
        one.Add(QStringLiteral("sessionguid"), session);
        PcuGeneralItems byGuid;
        byGuid.Add(QStringLiteral("guid"), session);
        QString row;
        for (const bool ok : {run(engine, QStringLiteral("pco.logon"), logon, &row),
                              run(engine, QStringLiteral("pco.getsessioninfobyguid"), byGuid, &row),
                              run(engine, QStringLiteral("pco.logoff"), one, &row)}) {
            ++actions;
            failures += ok ? 0 : 1;
        }
        // A workstation's user pauses between actions; without a pause the five loops would only
        // measure how long the busiest of them may starve the others on a loaded machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    say(QStringLiteral("done %1 %2").arg(actions).arg(failures));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s logon|rights|write <connection> ...\n", argv[0]);
        return 2;
    }
    PdaeDbAccessEngine engine;
    const QString problem = pelk::firmdb::test::openInstalledEngine(engine, args[2]);
    if (!problem.isEmpty()) {
        say(QStringLiteral("error ") + problem);
        return 1;
    }
    // The program's own setting (host start-up).
    engine.SetReConnectInterval(30);
    const QString mode = args[1];
    if (mode == u"logon" && args.size() == 5)
        return logOn(engine, args[3], args[4]);
    if (mode == u"rights" && args.size() == 5)
        return askRights(engine, args[3], args[4]);
    if (mode == u"write" && args.size() == 4)
        return writeSessions(engine, args[3].toInt());
    std::fprintf(stderr, "unknown mode or arguments\n");
    return 2;
}
