// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDatabase.h"

#include "FirmDbScriptSet.h"
#include "FirmDbScriptText.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "PelkError.h"
#include "PelkPassword.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace pelk::firmdb {

namespace {

const QString source = QStringLiteral("PelkFirmDb");

// The server's codes of a deadlock, a serialization failure and a statement cancelled at its time-out.
const QString kPgDeadlock = QStringLiteral("40P01");
const QString kPgSerialization = QStringLiteral("40001");
const QString kPgCanceled = QStringLiteral("57014");
const QString kPgLockNotAvailable = QStringLiteral("55P03");

// A server's upgrade that gave way to the stations is tried again after a pause a little longer each
// time, this many times in all.
constexpr qint32 kLockAttempts = 12;
constexpr qint32 kLockPause = 150;
// A wait for the locks this long (milliseconds) or a second attempt is told to the administrator.
constexpr qint64 kToldLockWait = 1000;

// An upgrade that gave way to the stations: undone, to be tried again.
struct GiveWay
{
    Error failure;
};

// The runner's own bookkeeping, in the SQL both backends share; it exists before the first script.
const QString versionTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS s_schema_version ("
    " version INTEGER NOT NULL PRIMARY KEY,"
    " script_name VARCHAR(200) NOT NULL,"
    " applied_time TIMESTAMP NOT NULL)");

[[noreturn]] void fail(const QString &text)
{
    throw Error(ErrorNumber::Internal, text, source);
}

// Runs body in a transaction of its own; on failure undoes it and throws the failure under the name
// (as it is without one).
template<typename Body>
void inTransaction(pelk::db::Connection &conn, const QString &name, Body body)
{
    conn.beginTransaction();
    try {
        body();
        conn.commit();
    } catch (const Error &e) {
        try {
            conn.rollback();
        } catch (...) {
        }
        throw Error(e.number(), name.isEmpty() ? e.description() : name + QStringLiteral(": ") + e.description(),
                    e.source());
    }
}

bool hasNoteTable(pelk::db::Connection &conn)
{
    const QString sql = conn.isSqlite()
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name = 's_schema_note'")
        : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                         "AND table_name = 's_schema_note'");
    auto rs = conn.execute(sql);
    return !rs->atEnd() && rs->field(0).value().toLongLong() > 0;
}

} // namespace

FirmDatabase::FirmDatabase(pelk::db::Connection &connection) : m_conn(connection) {}

QList<qint32> FirmDatabase::appliedVersions()
{
    m_conn.execute(versionTable);
    QList<qint32> versions;
    auto rs = m_conn.execute(QStringLiteral("SELECT version FROM s_schema_version ORDER BY version"));
    for (; !rs->atEnd(); rs->moveNext())
        versions.append(qint32(rs->field(0).value().toLongLong()));
    return versions;
}

qint32 FirmDatabase::recordedVersion()
{
    std::unique_ptr<pelk::db::Recordset> rs;
    try {
        rs = m_conn.execute(QStringLiteral("SELECT MAX(version) FROM s_schema_version"));
    } catch (const Error &) {
        // A database that no script has run on has no version table.
        return 0;
    }
    return rs->atEnd() ? 0 : qint32(rs->field(0).value().toLongLong());
}

QList<FirmDbScript> FirmDatabase::pendingScripts(const FirmDbScriptSet &schema)
{
    const QList<qint32> applied = appliedVersions();
    QList<FirmDbScript> pending;
    for (const FirmDbScript &script : schema.scripts()) {
        if (!applied.contains(script.Version))
            pending.append(script);
    }
    return pending;
}

QStringList FirmDatabase::upgrade(const FirmDbScriptSet &schema, QStringList *notes)
{
    // A server's upgrade that lost a deadlock or did not get its locks in time is tried again whole:
    // only in a transaction of its own, since the caller's earlier work could not be done again.
    const bool again = !m_conn.isSqlite() && m_conn.transactionDepth() == 0;
    QElapsedTimer waited;
    waited.start();
    QHash<QString, QString> texts;
    for (qint32 attempt = 1;; ++attempt) {
        const qint64 before = waited.elapsed();
        try {
            QStringList told;
            const QStringList ran = upgradeOnce(schema, texts, notes ? &told : nullptr);
            const qint64 wait = before + m_lockWaitMsecs;
            if (notes) {
                notes->append(told);
                if (attempt > 1 || wait >= kToldLockWait)
                    notes->append(QStringLiteral("为取得所需的锁等待了 %1 秒，第 %2 次尝试时取得。")
                                      .arg(double(wait) / 1000.0, 0, 'f', 1)
                                      .arg(attempt));
            }
            return ran;
        } catch (const GiveWay &e) {
            if (again && attempt < kLockAttempts) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kLockPause * attempt));
                continue;
            }
            throw Error(e.failure.number(),
                        QStringLiteral("升级没有进行：其他工作站一直在使用数据库，试了 %1 次、共 %2 秒都没能取得所需的锁，"
                                       "数据库保持原样。请稍后再试。\n%3")
                            .arg(attempt)
                            .arg(double(waited.elapsed()) / 1000.0, 0, 'f', 1)
                            .arg(e.failure.description()),
                        upgradeFailureSource());
        }
    }
}

QStringList FirmDatabase::upgradeOnce(const FirmDbScriptSet &schema, QHash<QString, QString> &texts, QStringList *notes)
{
    // One transaction for the whole upgrade: a station sees the database before it or after it, never
    // without its views, and a step that fails undoes every step before it.
    QString step = QStringLiteral("读取结构版本");
    bool creating = false;
    bool locking = false;
    QStringList ran;
    m_lockWaitMsecs = 0;
    m_conn.beginTransaction();
    try {
        if (!m_conn.isSqlite()) {
            watchClient();
            m_conn.execute(pelk::db::Statement{QStringLiteral("SELECT pg_advisory_xact_lock($1)"), {upgradeLockKey}});
        }
        const QList<FirmDbScript> pending = pendingScripts(schema);
        const qint32 recorded = recordedVersion();
        creating = recorded == 0;
        // The scripts change the tables beneath the views: they run without them, and the views are
        // laid down whole on what the scripts leave (below, unless a newer program's scripts ran).
        const bool layDown = (!schema.views().isEmpty() || !schema.functions().isEmpty()) && recorded <= schema.lastVersion();
        const bool withoutViews = !pending.isEmpty() || layDown;
        if (!m_conn.isSqlite()) {
            step = QStringLiteral("取得数据库的锁");
            locking = true;
            lockEverything(withoutViews ? schema.views() : QList<FirmDbScript>());
            locking = false;
        } else if (withoutViews) {
            dropViews(schema, step);
        }
        // Every file read and judged before the first script runs: one that would end the transaction is
        // refused with nothing changed.
        if (texts.isEmpty())
            readTexts(schema, texts, step);
        bool noteTable = false;
        for (const FirmDbScript &script : pending) {
            step = QStringLiteral("结构脚本 ") + script.Name;
            const QString own = m_conn.isSqlite() ? script.SqliteFile : script.PgFile;
            // A number whose only file is the other backend's is recorded all the same, so both
            // backends count the same versions.
            for (const QString &file : {script.SharedFile, own}) {
                if (!file.isEmpty())
                    m_conn.execute(texts.value(file));
            }
            m_conn.execute(pelk::db::Statement{
                QStringLiteral("INSERT INTO s_schema_version (version, script_name, applied_time) VALUES ($1, $2, $3)"),
                {qint64(script.Version), script.Name, QDateTime::currentDateTime()}});
            checkDeferredKeys();
            ran.append(script.Name);
            // The note table is made by a script itself: asked for only once a script may have made it.
            if (notes && (noteTable || (noteTable = hasNoteTable(m_conn)))) {
                auto rs = m_conn.execute(pelk::db::Statement{
                    QStringLiteral("SELECT note_text FROM s_schema_note WHERE version = $1"), {qint64(script.Version)}});
                for (; !rs->atEnd(); rs->moveNext())
                    notes->append(rs->field(0).value().toString());
            }
        }
        // Every upgrade lays the functions and the views down again, so that a changed file needs no
        // numbered script; not on a database that a newer program's scripts have run on, whose functions
        // and views are that program's. The functions come first: a view may call one.
        step = QStringLiteral("读取结构版本");
        if ((!schema.views().isEmpty() || !schema.functions().isEmpty()) && recordedVersion() == schema.lastVersion()) {
            dropViews(schema, step);
            createFunctions(schema, texts, step);
            createViews(schema, texts, step);
        }
        step = QStringLiteral("提交");
        m_conn.commit();
    } catch (const Error &e) {
        // The server's code, before the rollback runs on the connection.
        const QString code = m_conn.lastErrorCode();
        // Undone before anything else runs on the connection; a commit that failed has ended it already.
        try {
            m_conn.rollback();
        } catch (...) {
        }
        // A deadlock ended the upgrade (a station met it first at a lock nobody listed), or its locks
        // were not all to be had in time: it gives way, and is tried again.
        if (!m_conn.isSqlite()
            && (code == kPgDeadlock || code == kPgSerialization
                || (locking && (code == kPgCanceled || code == kPgLockNotAvailable))))
            throw GiveWay{e};
        throw Error(e.number(),
                    (creating ? QStringLiteral("本所数据库没有创建：%1 失败，数据库保持原样。\n%2")
                              : QStringLiteral("升级没有进行：%1 失败，数据库保持原样。\n%2"))
                        .arg(step, e.description()),
                    upgradeFailureSource());
    } catch (...) {
        try {
            m_conn.rollback();
        } catch (...) {
        }
        throw;
    }
    return ran;
}

void FirmDatabase::watchClient()
{
    // A killed pelkdb must not leave its session holding every lock to the end of a long statement:
    // the server looks for its client every second while a statement runs (from version 14 on).
    auto rs = m_conn.execute(QStringLiteral("SELECT current_setting('server_version_num')::integer"));
    if (!rs->atEnd() && rs->field(0).value().toLongLong() >= 140000)
        m_conn.execute(QStringLiteral("SELECT pg_catalog.set_config('client_connection_check_interval', '1000', true)"));
}

void FirmDatabase::lockEverything(const QList<FirmDbScript> &views)
{
    QElapsedTimer clock;
    clock.start();
    auto rs = m_conn.execute(QStringLiteral(
        "SELECT current_setting('statement_timeout'), "
        "(SELECT setting::integer FROM pg_catalog.pg_settings WHERE name = 'deadlock_timeout'), "
        "(SELECT string_agg(quote_ident(c.relname), ', ' ORDER BY c.relname) FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p'))"));
    const QString timeout = rs->field(0).value().toString();
    const qint64 deadlockWait = rs->field(1).value().toLongLong();
    const QString tables = rs->field(2).value().toString();
    // Every table of the firm's schema: its scripts may touch any, and the views' rebuild reaches most.
    // The views go in the same statement, dropped rather than locked: a view's lock takes the
    // relations it reads along, the server's own catalogues among them (v_live_backend reads
    // pg_stat_activity). Once this has run the upgrade waits for nothing a station holds. While it
    // runs a station may wait on a table the upgrade has and hold one it wants: the upgrade gives way
    // in half the time after which the station's wait would be judged a deadlock, so that it is the
    // upgrade, never the station, that meets the cycle.
    QString body;
    if (!tables.isEmpty())
        body += QStringLiteral("LOCK TABLE ") + tables + QStringLiteral(" IN ACCESS EXCLUSIVE MODE; ");
    // Readers first; the names come from the files, letters, digits and "_".
    for (auto it = views.crbegin(); it != views.crend(); ++it)
        body += QStringLiteral("DROP VIEW IF EXISTS ") + FirmDbScriptSet::viewName(*it) + QStringLiteral("; ");
    if (body.isEmpty())
        return;
    const qint64 wait = std::max<qint64>(deadlockWait / 2, 1);
    m_conn.execute(pelk::db::Statement{QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', $1, true)"),
                                       {QString::number(wait)}});
    // One statement, so that the time-out bounds the whole of it.
    m_conn.execute(QStringLiteral("DO $LOCKS$ BEGIN ") + body + QStringLiteral("END $LOCKS$"));
    m_conn.execute(pelk::db::Statement{QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', $1, true)"),
                                       {timeout}});
    m_lockWaitMsecs = clock.elapsed();
}

void FirmDatabase::readTexts(const FirmDbScriptSet &schema, QHash<QString, QString> &texts, QString &step)
{
    const auto read = [&](const QString &kind, const FirmDbScript &file) {
        step = kind + file.Name;
        for (const QString &path : {file.SharedFile, file.SqliteFile, file.PgFile}) {
            if (path.isEmpty())
                continue;
            const QString text = scriptText(path);
            const QString statement = FirmDbScriptText::transactionStatement(text);
            if (!statement.isEmpty())
                fail(QStringLiteral("%1 中有事务语句“%2”。升级在一个事务中进行，脚本不能开始、结束或分割这个事务，"
                                    "请从脚本中去掉这个语句。")
                         .arg(QFileInfo(path).fileName(), statement));
            texts.insert(path, text);
        }
    };
    for (const FirmDbScript &script : schema.scripts())
        read(QStringLiteral("结构脚本 "), script);
    for (const FirmDbScript &function : schema.functions())
        read(QStringLiteral("函数脚本 "), function);
    for (const FirmDbScript &view : schema.views())
        read(QStringLiteral("视图脚本 "), view);
}

QString FirmDatabase::upgradeFailureSource()
{
    return QStringLiteral("PelkFirmDbUpgrade");
}

void FirmDatabase::checkDeferredKeys()
{
    // PostgreSQL refuses to alter a table with checks still pending: each script's deferred keys are
    // checked at its end, as when it had a transaction of its own, and are deferred again for the next.
    if (m_conn.isSqlite())
        return;
    m_conn.execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
    // By name: only names that no constraint checked at once shares.
    auto rs = m_conn.execute(QStringLiteral(
        "SELECT string_agg(quote_ident(conname), ', ') FROM (SELECT c.conname FROM pg_catalog.pg_constraint c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.connamespace WHERE n.nspname = current_schema() "
        "GROUP BY c.conname HAVING bool_and(c.condeferred)) d"));
    const QString deferred = rs->atEnd() ? QString() : rs->field(0).value().toString();
    if (!deferred.isEmpty())
        m_conn.execute(QStringLiteral("SET CONSTRAINTS ") + deferred + QStringLiteral(" DEFERRED"));
}

void FirmDatabase::dropViews(const FirmDbScriptSet &schema, QString &step)
{
    // The readers of a view before the view: the names come from the files, letters, digits and "_".
    const QList<FirmDbScript> &views = schema.views();
    for (auto it = views.crbegin(); it != views.crend(); ++it) {
        step = QStringLiteral("删除视图 ") + FirmDbScriptSet::viewName(*it);
        m_conn.execute(QStringLiteral("DROP VIEW IF EXISTS ") + FirmDbScriptSet::viewName(*it));
    }
}

void FirmDatabase::layDown(const FirmDbScript &file, const QHash<QString, QString> &texts)
{
    const QString own = m_conn.isSqlite() ? file.SqliteFile : file.PgFile;
    for (const QString &path : {file.SharedFile, own}) {
        if (!path.isEmpty())
            m_conn.execute(texts.value(path));
    }
}

void FirmDatabase::createFunctions(const FirmDbScriptSet &schema, const QHash<QString, QString> &texts, QString &step)
{
    for (const FirmDbScript &function : schema.functions()) {
        step = QStringLiteral("函数脚本 ") + function.Name;
        layDown(function, texts);
    }
}

void FirmDatabase::createViews(const FirmDbScriptSet &schema, const QHash<QString, QString> &texts, QString &step)
{
    for (const FirmDbScript &view : schema.views()) {
        step = QStringLiteral("视图脚本 ") + view.Name;
        layDown(view, texts);
        // SQLite checks a view's tables and columns only when it is read: read it once, so that a view
        // that cannot be read fails the upgrade on both backends.
        m_conn.execute(QStringLiteral("SELECT * FROM ") + FirmDbScriptSet::viewName(view) + QStringLiteral(" LIMIT 0"));
    }
}

bool FirmDatabase::isSeeded()
{
    auto rs = m_conn.execute(QStringLiteral("SELECT COUNT(*) FROM s_sys_config"));
    return !rs->atEnd() && rs->field(0).value().toLongLong() > 0;
}

void FirmDatabase::seed(const FirmDbScriptSet &seed, const FirmSeedSettings &settings, const FirmDbScriptSet *starter)
{
    if (settings.FirmName.trimmed().isEmpty())
        fail(QStringLiteral("律所名称不能为空。"));
    if (settings.AdminLoginId.trimmed().isEmpty())
        fail(QStringLiteral("管理员的登录名不能为空。"));
    if (settings.AdminPassword.isEmpty())
        fail(QStringLiteral("管理员的密码不能为空。"));
    if (isSeeded())
        fail(QStringLiteral("数据库中已经有律所的数据，初始数据只能载入一次。"));
    const QVariantList values{settings.FirmName.trimmed(), settings.AdminLoginId.trimmed(),
                              crypto::hashPassword(settings.AdminPassword)};
    inTransaction(m_conn, QStringLiteral("seed"), [&]() {
        for (const FirmDbScript &script : seed.scripts())
            runSeedScript(script, values, script.Name);
        if (starter)
            runStarter(*starter);
    });
    // A new embedded firm database is born in the mode that lets several programs read while one
    // writes (kept in the file), before the first workstation opens it.
    m_conn.shareWithOtherPrograms();
}

void FirmDatabase::runSeedScript(const FirmDbScript &script, const QVariantList &values, const QString &name)
{
    const QString own = m_conn.isSqlite() ? script.SqliteFile : script.PgFile;
    for (const QString &file : {script.SharedFile, own}) {
        if (file.isEmpty())
            continue;
        try {
            m_conn.execute(pelk::db::Statement{scriptText(file), values});
        } catch (const Error &e) {
            throw Error(e.number(), name + QStringLiteral(": ") + e.description(), e.source());
        }
    }
}

void FirmDatabase::runStarter(const FirmDbScriptSet &starter)
{
    const QDir folder(starter.folder());
    for (const FirmDbScript &script : starter.scripts()) {
        // The data file of the script's own name (a template's document): its bytes and its size.
        QVariantList values;
        QStringList data;
        for (const QString &name : folder.entryList({script.Name + QStringLiteral(".*")}, QDir::Files, QDir::Name)) {
            if (!name.endsWith(QStringLiteral(".sql")))
                data.append(name);
        }
        if (data.size() > 1)
            fail(QStringLiteral("初始数据脚本 %1 旁有多个数据文件：%2").arg(script.Name, data.join(QStringLiteral("、"))));
        if (!data.isEmpty()) {
            QFile f(folder.filePath(data.constFirst()));
            if (!f.open(QIODevice::ReadOnly))
                fail(QStringLiteral("无法读取初始数据文件：") + f.fileName() + QStringLiteral(" (") + f.errorString() + u')');
            const QByteArray bytes = f.readAll();
            values = {bytes, qint64(bytes.size())};
        }
        runSeedScript(script, values, QStringLiteral("starter/") + script.Name);
    }
}

QString FirmDatabase::scriptText(const QString &file) const
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("无法读取数据库脚本：") + file + QStringLiteral(" (") + f.errorString() + u')');
    return QString::fromUtf8(f.readAll());
}

} // namespace pelk::firmdb
