// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbAdmin.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <optional>

namespace pelk::firmdb::FirmDbAdmin {

namespace {

// A schema script may rewrite large tables: it has an hour (0 would be the connection's short default).
constexpr qint32 schemaCommandTimeout = 3600;

bool isSqliteString(const QString &connectionString, QString *file)
{
    const auto pairs = pelk::db::ConnectionString::parse(connectionString);
    *file = pelk::db::ConnectionString::value(pairs, QStringLiteral("Data Source"));
    return pelk::db::ConnectionString::providerOf(pairs) == pelk::db::ConnectionString::Provider::Sqlite;
}

} // namespace

QStringList create(const QString &connectionString, const FirmSeedSettings &settings, const QString &schemaFolder,
                   const QString &seedFolder)
{
    const auto schema = FirmDbScriptSet::load(schemaFolder);
    const auto seed = FirmDbScriptSet::load(seedFolder);
    std::optional<FirmDbScriptSet> starter;
    if (settings.StarterSet)
        starter = FirmDbScriptSet::load(QDir(seedFolder).filePath(QStringLiteral("starter")));

    QString file;
    const bool newFile = isSqliteString(connectionString, &file) && !file.isEmpty() && !QFileInfo::exists(file);
    if (newFile) {
        // A first firm's file goes where the installation keeps its data, a folder nothing made yet;
        // a folder that cannot be made leaves the create's own error to tell why.
        QDir().mkpath(QFileInfo(file).absolutePath());
        pelk::db::Connection::createSqliteDatabase(file);
    }
    try {
        pelk::db::Connection conn;
        conn.setCommandTimeout(schemaCommandTimeout);
        conn.open(connectionString);
        FirmDatabase db(conn);
        // The schema and the seed in one transaction: a creation that fails leaves no half-made firm
        // database behind (a server's database stays empty).
        QStringList ran;
        conn.beginTransaction();
        try {
            if (!db.appliedVersions().isEmpty())
                throw pelk::Error(pelk::ErrorNumber::Internal,
                                  QStringLiteral("本所数据库已经创建，请用 \"pelkdb upgrade\" 升级。"));
            ran = db.upgrade(schema);
            db.seed(seed, settings, starter ? &*starter : nullptr);
            conn.commit();
        } catch (...) {
            try {
                conn.rollback();
            } catch (...) {
            }
            throw;
        }
        // The seed could not switch the file's mode inside the transaction.
        conn.shareWithOtherPrograms();
        return ran;
    } catch (...) {
        // A file made here and left half-built would pass for a firm database at the next start.
        if (newFile)
            QFile::remove(file);
        throw;
    }
}

QString folderWarning(const QString &connectionString)
{
    QString file;
    if (!isSqliteString(connectionString, &file) || file.isEmpty())
        return {};
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo(folder).permissions().testFlag(QFileDevice::WriteOther))
        return {};
    return QStringLiteral("警告：其他用户也可以写入本所数据库所在的文件夹“%1”，请把数据库放在只有您能写入的文件夹中。")
        .arg(QDir::toNativeSeparators(folder));
}

QStringList upgrade(const QString &connectionString, const QString &schemaFolder, QStringList *notes)
{
    const auto schema = FirmDbScriptSet::load(schemaFolder);
    pelk::db::Connection conn;
    conn.setCommandTimeout(schemaCommandTimeout);
    conn.open(connectionString);
    FirmDatabase db(conn);
    if (db.appliedVersions().isEmpty())
        throw pelk::Error(pelk::ErrorNumber::Internal,
                          QStringLiteral("该数据库还不是本所数据库，请先用 \"pelkdb create\" 创建。"));
    return db.upgrade(schema, notes);
}

Status status(const QString &connectionString, const QString &schemaFolder)
{
    const auto schema = FirmDbScriptSet::load(schemaFolder);
    pelk::db::Connection conn;
    conn.open(connectionString);
    FirmDatabase db(conn);
    Status result;
    result.lastScript = schema.lastVersion();
    // Read without creating the version table: judging a database must not change it.
    if (db.recordedVersion() == 0) {
        for (const FirmDbScript &script : schema.scripts())
            result.pending.append(script.Name);
        return result;
    }
    result.applied = db.appliedVersions();
    for (const FirmDbScript &script : db.pendingScripts(schema))
        result.pending.append(script.Name);
    result.seeded = db.isSeeded();
    return result;
}

} // namespace pelk::firmdb::FirmDbAdmin
