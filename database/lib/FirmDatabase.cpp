// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDatabase.h"

#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "PelkError.h"
#include "PelkPassword.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <memory>

namespace pelk::firmdb {

namespace {

const QString source = QStringLiteral("PelkFirmDb");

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
    // One transaction for the whole upgrade: a station sees the database before it or after it, never
    // without its views, and a step that fails undoes every step before it.
    QString step = QStringLiteral("读取结构版本");
    bool creating = false;
    QStringList ran;
    QStringList told;
    m_conn.beginTransaction();
    try {
        if (!m_conn.isSqlite())
            m_conn.execute(pelk::db::Statement{QStringLiteral("SELECT pg_advisory_xact_lock($1)"), {upgradeLockKey}});
        const QList<FirmDbScript> pending = pendingScripts(schema);
        creating = recordedVersion() == 0;
        bool noteTable = false;
        // The scripts change the tables beneath the views: they run without them, and the views are
        // laid down whole on what the scripts leave.
        if (!pending.isEmpty())
            dropViews(schema, step);
        for (const FirmDbScript &script : pending) {
            step = QStringLiteral("结构脚本 ") + script.Name;
            const QString own = m_conn.isSqlite() ? script.SqliteFile : script.PgFile;
            // A number whose only file is the other backend's is recorded all the same, so both
            // backends count the same versions.
            if (!script.SharedFile.isEmpty())
                m_conn.execute(scriptText(script.SharedFile));
            if (!own.isEmpty())
                m_conn.execute(scriptText(own));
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
                    told.append(rs->field(0).value().toString());
            }
        }
        // Every upgrade lays the functions and the views down again, so that a changed file needs no
        // numbered script; not on a database that a newer program's scripts have run on, whose functions
        // and views are that program's. The functions come first: a view may call one.
        step = QStringLiteral("读取结构版本");
        if ((!schema.views().isEmpty() || !schema.functions().isEmpty()) && recordedVersion() == schema.lastVersion()) {
            dropViews(schema, step);
            createFunctions(schema, step);
            createViews(schema, step);
        }
        step = QStringLiteral("提交");
        m_conn.commit();
    } catch (const Error &e) {
        // Undone before anything else runs on the connection; a commit that failed has ended it already.
        try {
            m_conn.rollback();
        } catch (...) {
        }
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
    if (notes)
        notes->append(told);
    return ran;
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

void FirmDatabase::layDown(const FirmDbScript &file)
{
    const QString own = m_conn.isSqlite() ? file.SqliteFile : file.PgFile;
    for (const QString &path : {file.SharedFile, own}) {
        if (!path.isEmpty())
            m_conn.execute(scriptText(path));
    }
}

void FirmDatabase::createFunctions(const FirmDbScriptSet &schema, QString &step)
{
    for (const FirmDbScript &function : schema.functions()) {
        step = QStringLiteral("函数脚本 ") + function.Name;
        layDown(function);
    }
}

void FirmDatabase::createViews(const FirmDbScriptSet &schema, QString &step)
{
    for (const FirmDbScript &view : schema.views()) {
        step = QStringLiteral("视图脚本 ") + view.Name;
        layDown(view);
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
