// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededFirmDatabase.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "PelkError.h"
#include "TestDatabase.h"

#include "PdaeDbAccessEngine.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLockFile>
#include <QtCore/QMutex>

namespace pelk::firmdb::test {

namespace {

void seedByScripts(pelk::db::Connection &conn, const FirmSeedSettings &settings)
{
    FirmDatabase firm(conn);
    firm.upgrade(FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("schema"))));
    firm.seed(FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("seed"))), settings);
}

// The same scripts and the same settings seed the same firm (but for the password's salt): a copy of
// one seeded firm serves every test of the run that asks for those settings.
QString seedKey(const FirmSeedSettings &settings)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QString schema = FirmDbScriptSet::defaultFolder(QStringLiteral("schema"));
    const QString seed = FirmDbScriptSet::defaultFolder(QStringLiteral("seed"));
    for (const QString &folder :
         {schema, QString(schema + QStringLiteral("/views")), QString(schema + QStringLiteral("/functions")), seed}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return {};
            hash.addData(name.toUtf8());
            hash.addData(file.readAll());
        }
    }
    for (const QString &value : {settings.FirmName, settings.AdminLoginId, settings.AdminPassword}) {
        hash.addData(value.toUtf8());
        hash.addData(QByteArrayView("\n", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(32));
}

QString sqliteConnectionString(const QString &path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + pelk::db::ConnectionString::quoteValue(path);
}

// The seeded file of the key in the run's folder, made by the first test that asks; others wait on its lock.
QString seededSqliteFile(const QString &folder, const QString &key, const FirmSeedSettings &settings)
{
    const QString file = QDir(folder).filePath(key + QStringLiteral(".sqlite"));
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.lock())
        return {};
    if (QFileInfo::exists(file))
        return file;
    const QString part = file + QStringLiteral(".part");
    QFile::remove(part);
    pelk::db::Connection::createSqliteDatabase(part);
    {
        pelk::db::Connection made;
        made.open(sqliteConnectionString(part));
        seedByScripts(made, settings);
        // Readers of a write-ahead-logged file race its last closer's checkpoint; a plain journal
        // lets every copy take a shared lock only.
        made.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    return QFile::rename(part, file) ? file : QString();
}

QString firstValue(pelk::db::Connection &conn, const QString &sql)
{
    const std::unique_ptr<pelk::db::Recordset> rs = conn.execute(sql);
    return rs->atEnd() ? QString() : rs->field(0).value().toString();
}

// The seeded template database of the key on the test server, made by the first test that asks under an
// advisory lock of the server's; its name.
QString seededTemplate(pelk::db::Connection &admin, const QString &key, const FirmSeedSettings &settings)
{
    const QString name = QStringLiteral("pelk_seed_") + key;
    // The lock's number is the key's first 60 bits: only tests of one run share the server.
    const QString lockId = QString::number(key.left(15).toLongLong(nullptr, 16));
    admin.execute(QStringLiteral("SELECT pg_advisory_lock(") + lockId + u')');
    try {
        if (firstValue(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '") + name + u'\'')
            == u"0") {
            const QString part = name + QStringLiteral("_part");
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + part);
            admin.execute(QStringLiteral("CREATE DATABASE ") + part);
            {
                pelk::db::Connection made;
                made.open(pelk::db::test::TestDatabase::serverConnectionString(part));
                seedByScripts(made, settings);
            }
            admin.execute(QStringLiteral("ALTER DATABASE ") + part + QStringLiteral(" RENAME TO ") + name);
        }
    } catch (...) {
        admin.execute(QStringLiteral("SELECT pg_advisory_unlock(") + lockId + u')');
        throw;
    }
    admin.execute(QStringLiteral("SELECT pg_advisory_unlock(") + lockId + u')');
    return name;
}

// The connection's database made anew as a copy of the seeded template; false, with the connection
// open on its empty database again, where another connection holds that database or it is not one of
// the test server's own.
bool copySeededTemplate(pelk::db::Connection &conn, const QString &key, const FirmSeedSettings &settings)
{
    const QString database = firstValue(conn, QStringLiteral("SELECT current_database()"));
    const QString own = pelk::db::test::TestDatabase::serverConnectionString(database);
    pelk::db::Connection admin;
    admin.open(pelk::db::test::TestDatabase::serverConnectionString());
    if (firstValue(conn, QStringLiteral("SELECT current_user")) != firstValue(admin, QStringLiteral("SELECT current_user"))
        || !database.startsWith(QStringLiteral("pelk_test_")))
        return false;
    const QString source = seededTemplate(admin, key, settings);
    conn.close();
    try {
        admin.execute(QStringLiteral("DROP DATABASE ") + database);
    } catch (const Error &) {
        conn.open(own);
        return false;
    }
    admin.execute(QStringLiteral("CREATE DATABASE ") + database + QStringLiteral(" TEMPLATE ") + source);
    conn.open(own);
    return true;
}

// The databases of the test server that seededFirm made as copies of a seeded firm and no
// seedFirmDatabase has found yet: their names, with the key of the firm's settings.
QMutex madeSeededLock;
QHash<QString, QString> madeSeeded;

// The key the database was made with by seededFirm, taken out of the list; empty for any other.
QString takeMadeSeeded(const QString &database)
{
    const QMutexLocker locker(&madeSeededLock);
    return madeSeeded.take(database);
}

FirmSeedSettings passwordSettings(const QString &sAdminPassword)
{
    FirmSeedSettings settings;
    settings.FirmName = QStringLiteral("鹭汀测试律师事务所");
    settings.AdminPassword = sAdminPassword;
    return settings;
}

} // namespace

void seedFirmDatabase(pelk::db::Connection &conn, const QString &sAdminPassword)
{
    seedFirmDatabase(conn, passwordSettings(sAdminPassword));
}

void seedFirmDatabase(pelk::db::Connection &conn, const FirmSeedSettings &settings)
{
    // scripts/test names a folder for the run; without it every firm is seeded by its scripts.
    const QString folder = qEnvironmentVariable("PELK_TEST_SEED_CACHE");
    const QString made = folder.isEmpty() || conn.isSqlite()
                             ? QString()
                             : takeMadeSeeded(firstValue(conn, QStringLiteral("SELECT current_database()")));
    const QString key = folder.isEmpty() ? QString() : seedKey(settings);
    if (!made.isEmpty() && made == key)
        return;
    if (key.isEmpty() || conn.transactionDepth() != 0) {
        seedByScripts(conn, settings);
        return;
    }
    // A copy replaces the whole database: only an empty one is seeded so, or one made as a copy of
    // a firm of other settings.
    const QString objects = !made.isEmpty()
                                ? QStringLiteral("0")
                                : firstValue(conn, conn.isSqlite()
                                                       ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                                                       : QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN "
                                                                        "pg_namespace n ON n.oid = c.relnamespace "
                                                                        "WHERE n.nspname = 'public'"));
    if (objects != u"0") {
        seedByScripts(conn, settings);
        return;
    }
    if (conn.isSqlite()) {
        const QString file = seededSqliteFile(folder, key, settings);
        if (file.isEmpty()) {
            seedByScripts(conn, settings);
            return;
        }
        conn.restoreSqliteDatabaseFrom(file);
        conn.shareWithOtherPrograms();
        return;
    }
    if (!copySeededTemplate(conn, key, settings))
        seedByScripts(conn, settings);
}

pelk::db::test::TestDatabaseMaker seededFirm(const FirmSeedSettings &settings)
{
    return [settings](pelk::db::test::Backend backend) {
        using pelk::db::test::TestDatabase;
        const QString key = backend == pelk::db::test::Backend::Sqlite
                                    || qEnvironmentVariableIsEmpty("PELK_TEST_SEED_CACHE")
                                ? QString()
                                : seedKey(settings);
        // An SQLite file takes the seeded firm's pages in milliseconds: it is seeded where the
        // fixture seeds it.
        if (key.isEmpty())
            return std::make_unique<TestDatabase>(backend);
        pelk::db::Connection admin;
        admin.open(TestDatabase::serverConnectionString());
        std::unique_ptr<TestDatabase> database
            = TestDatabase::copyOfServerTemplate(seededTemplate(admin, key, settings));
        const QMutexLocker locker(&madeSeededLock);
        madeSeeded.insert(database->name(), key);
        return database;
    };
}

pelk::db::test::TestDatabaseMaker seededFirm(const QString &sAdminPassword)
{
    return seededFirm(passwordSettings(sAdminPassword));
}

QString loadInstalledFunctions(PdaeDbAccessEngine &engine)
{
    const QDir funclib(FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")));
    for (const QString &file : funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QString report;
        if (!engine.LoadFunctionDefs(funclib.filePath(file), report))
            return file + QStringLiteral(": ") + report + engine.GetLastError();
    }
    return {};
}

QString openInstalledEngine(PdaeDbAccessEngine &engine, const QString &sConnectionString)
{
    const QString failure = loadInstalledFunctions(engine);
    if (!failure.isEmpty())
        return failure;
    if (!engine.SetDatabaseConnectionString(sConnectionString))
        return engine.GetLastError();
    return {};
}

bool copyScriptsBefore(const FirmDbScriptSet &set, qint32 version, const QString &folder)
{
    QDir().mkpath(folder);
    for (const FirmDbScript &script : set.scripts()) {
        if (script.Version >= version)
            continue;
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (!file.isEmpty() && !QFile::copy(file, folder + u'/' + QFileInfo(file).fileName()))
                return false;
        }
    }
    return true;
}

} // namespace pelk::firmdb::test
