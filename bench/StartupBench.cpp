// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the program to the first paint of its logon window against the start of a bare Qt
// program to the first paint of its one window, both on the offscreen platform. Each prints
// "pelk-first-paint pauses-ms=<N>" at that paint and ends; the time runs from starting the process to
// reading that line. The program's splash pauses on purpose between its status lines: N, the time of
// those pauses, is taken off its time.
#include "BenchCases.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace pelk::bench {

namespace {

// Long enough for a first start that builds the font cache; the program without the probe never
// prints its line and is ended here.
constexpr int kFirstLineTimeoutMs = 30000;

struct Start
{
    double seconds = 0; // to the line, less the pauses
    double pausesMs = 0;
    std::string failure;
};

Start start(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PELK_STARTUP_PROBE"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());

    Start result;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray out;
    while (!out.contains('\n') && clock.elapsed() < kFirstLineTimeoutMs) {
        if (!process.waitForReadyRead(int(kFirstLineTimeoutMs - clock.elapsed())) &&
            process.state() == QProcess::NotRunning) {
            out += process.readAllStandardOutput();
            break;
        }
        out += process.readAllStandardOutput();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;

    static const QRegularExpression probe(QStringLiteral("^pelk-first-paint pauses-ms=(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch line = probe.match(QString::fromUtf8(out));
    if (!line.hasMatch()) {
        process.kill();
        process.waitForFinished();
        result.failure = QFileInfo(program).fileName().toStdString() + " printed no probe line (exit code " +
            std::to_string(process.exitCode()) + ")";
        return result;
    }
    result.pausesMs = line.captured(1).toDouble();
    result.seconds = seconds - result.pausesMs / 1e3;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        result.failure = QFileInfo(program).fileName().toStdString() + " did not end after its probe line";
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.failure = QFileInfo(program).fileName().toStdString() + " ended with code " +
            std::to_string(process.exitCode()) + " after its probe line";
    }
    return result;
}

} // namespace

void runStartupCase(const Options &options, Table &table)
{
    const auto notRun = [&](const std::string &why) {
        table.add({"start-up", "sqlite", "-", "", "", 0, 3.0, why});
    };
    if (options.pelk.isEmpty() || !QFileInfo(options.pelk).isExecutable())
        return notRun("no installed program given (--pelk; scripts/bench installs one)");
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/pelk_bench_window");

    // The warm-up start of each also tells whether the program has its probe yet.
    for (const QString &program : {options.pelk, bare}) {
        const Start first = start(program);
        if (!first.failure.empty())
            return notRun(first.failure);
    }
    std::vector<std::pair<double, double>> pairs;
    std::vector<double> pauses;
    for (int i = 0; i < options.startupPairs; ++i) {
        const Start a = start(options.pelk);
        const Start b = start(bare);
        if (!a.failure.empty() || !b.failure.empty())
            return notRun(a.failure.empty() ? b.failure : a.failure);
        pairs.emplace_back(a.seconds, b.seconds);
        pauses.push_back(a.pausesMs);
    }
    const PairResult r = summarise(pairs);
    table.add({"start-up", "sqlite", "-", format("%.1f ms", r.system * 1e3) + format(" (+%.0f ms pauses)", median(pauses)),
               format("%.1f ms", r.baseline * 1e3), r.ratio, 3.0, ""});
}

} // namespace pelk::bench
