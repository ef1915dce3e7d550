// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostServerTimeProbe.h"

#include "PdaeDbAccessEngine.h"

#include "PdsCommonOperation.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "PelkConvert.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QThread>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcServerTime, "pelk.host.servertime", QtWarningMsg)

const QString kServerTimeFunction = QStringLiteral("pco.getservertime");

// Connecting may try each address of the server for the engine's connect limit, and the statement
// has its own; a probe still running after this long hangs in the network layer.
constexpr int kLeaveAfterMs = 10000;

// The host's connection string without an installation's own statement limit, which would hold over
// the probe's (it may even be none at all). An embedded database's file is opened with its header
// checked only: the probe's one statement reads no table, and parsing the firm's whole schema for it
// took a core for several milliseconds of every probe, the first one while the start still runs.
QString probeConnectionString(const QString &sConnStr)
{
    namespace cs = pelk::db::ConnectionString;
    QList<QPair<QString, QString>> pairs = cs::parse(sConnStr);
    pairs.removeIf([](const QPair<QString, QString> &pair) {
        return pair.first.compare(QLatin1String("Command Timeout"), Qt::CaseInsensitive) == 0
               || pair.first.compare(cs::kReadSchemaKey, Qt::CaseInsensitive) == 0;
    });
    if (cs::providerOf(pairs) == cs::Provider::Sqlite)
        pairs.append({QString(cs::kReadSchemaKey), QStringLiteral("0")});
    return cs::join(pairs);
}

} // namespace

HostServerTimeProbe::HostServerTimeProbe(QObject *parent)
    : QObject(parent)
{
}

HostServerTimeProbe::~HostServerTimeProbe()
{
    if (!m_worker)
        return;
    disconnect(m_worker, nullptr, this, nullptr);
    if (m_worker->wait(QDeadlineTimer(kLeaveAfterMs))) {
        delete m_worker;
        return;
    }
    // The worker holds nothing of this object; it deletes its thread object once it ends. Should it
    // have ended meanwhile, the second deleteLater is harmless.
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    if (m_worker->isFinished())
        m_worker->deleteLater();
}

bool HostServerTimeProbe::Start(const HostServerTimeProbeSettings &cSettings)
{
    if (m_worker)
        return false;
    // The worker gets copies and a shared answer only, so that it may outlive this object.
    auto answer = std::make_shared<QDateTime>(pelk::conv::zeroDateTime());
    m_worker = QThread::create([cSettings, answer] { *answer = ReadServerTime(cSettings); });
    m_worker->setObjectName(QStringLiteral("ServerTimeProbe"));
    m_answer = std::move(answer);
    connect(m_worker, &QThread::finished, this, &HostServerTimeProbe::prvWorkerFinished, Qt::QueuedConnection);
    ++m_started;
    m_worker->start();
    return true;
}

bool HostServerTimeProbe::IsRunning() const
{
    return m_worker != nullptr;
}

qint32 HostServerTimeProbe::StartedCount() const
{
    return m_started;
}

void HostServerTimeProbe::prvWorkerFinished()
{
    QThread *worker = std::exchange(m_worker, nullptr);
    if (!worker)
        return;
    worker->wait();
    delete worker;
    const QDateTime answer = m_answer ? *m_answer : pelk::conv::zeroDateTime();
    m_answer.reset();
    Q_EMIT Answered(answer);
}

QDateTime HostServerTimeProbe::ReadServerTime(const HostServerTimeProbeSettings &cSettings)
{
    const QDateTime zero = pelk::conv::zeroDateTime();
    try {
        if (cSettings.connectionString.isEmpty())
            return zero;
        // Never reconnects by itself: the engine lives for this one reading.
        PdaeDbAccessEngine engine;
        pelk::db::Connection *connection =
            engine.SetDatabaseConnectionString(probeConnectionString(cSettings.connectionString));
        if (!connection) {
            // The engine's text names the server and the fault, never the password.
            qCInfo(lcServerTime).noquote() << "the server time cannot be read:" << engine.GetLastError();
            return zero;
        }
        connection->setCommandTimeout(kCommandTimeoutSeconds);
        // Only the server time's definition is needed; the files after the one holding it are skipped.
        for (const QString &file : cSettings.definitionFiles) {
            QString report;
            engine.LoadFunctionDefs(file, report);
            if (engine.IsFunctionDefined(kServerTimeFunction))
                break;
        }
        PdsCommonOperation operation;
        operation.SetDBAccessEngine(&engine);
        const QDateTime time = operation.OptGetServerTime();
        if (!time.isValid() || time == zero) {
            qCInfo(lcServerTime).noquote() << "the server time cannot be read:" << operation.GetLastError();
            return zero;
        }
        return time;
    } catch (...) {
        return zero;
    }
}
