// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbConnection.h"
#include "DbRecordset.h"
#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "PdaeFunctionResult.h"
#include "PelkConvert.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <memory>
#include <utility>

// Helpers the firm-database tests share: the source folders, a connection to a fresh test database
// with the schema (and seed) loaded, and values read back as their invariant text.
namespace firmdbtest {

inline QString sourceFolder(const QString &kind)
{
    return QDir::cleanPath(QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/") + kind);
}

inline pelk::firmdb::FirmDbScriptSet schemaScripts()
{
    return pelk::firmdb::FirmDbScriptSet::load(sourceFolder(QStringLiteral("schema")));
}

inline pelk::firmdb::FirmDbScriptSet seedScripts()
{
    return pelk::firmdb::FirmDbScriptSet::load(sourceFolder(QStringLiteral("seed")));
}

// The administrator's password the seeded test databases are created with.
inline QString adminPassword()
{
    return QStringLiteral("Erster-Zugang-2024");
}

inline pelk::firmdb::FirmSeedSettings seedSettings()
{
    pelk::firmdb::FirmSeedSettings s;
    s.FirmName = QStringLiteral("测试律师事务所");
    s.AdminLoginId = QStringLiteral("admin");
    s.AdminPassword = adminPassword();
    return s;
}

// A folder with copies of the source schema scripts up to a version, and any extra files.
inline QString copyScripts(const QTemporaryDir &dir, qint32 upTo)
{
    const pelk::firmdb::FirmDbScriptSet all = schemaScripts();
    for (const auto &script : all.scripts()) {
        if (script.Version > upTo)
            continue;
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (!file.isEmpty())
                QFile::copy(file, dir.filePath(QFileInfo(file).fileName()));
        }
    }
    return dir.path();
}

// The same with copies of the source views and functions in their folders.
inline QString copySchema(const QTemporaryDir &dir, qint32 upTo)
{
    copyScripts(dir, upTo);
    const pelk::firmdb::FirmDbScriptSet source = schemaScripts();
    for (const auto &[folder, files] : {std::pair{QStringLiteral("views"), source.views()},
                                         std::pair{QStringLiteral("functions"), source.functions()}}) {
        const QDir into(dir.filePath(folder));
        QDir().mkpath(into.path());
        for (const auto &script : files) {
            for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
                if (!file.isEmpty())
                    QFile::copy(file, into.filePath(QFileInfo(file).fileName()));
            }
        }
    }
    return dir.path();
}

inline std::unique_ptr<pelk::db::Connection> open(const QString &connectionString)
{
    auto conn = std::make_unique<pelk::db::Connection>();
    conn->open(connectionString);
    return conn;
}

// A value as the text the engine writes it in a row: dates invariant, NULL empty.
inline QString text(const QVariant &value)
{
    return PdaeFunctionResult::ValueText(value);
}

// The first column of the first row of a statement, as text; "<no row>" when there is none.
inline QString scalar(pelk::db::Connection &conn, const pelk::db::Statement &statement)
{
    auto rs = conn.execute(statement);
    return rs->atEnd() ? QStringLiteral("<no row>") : text(rs->field(0).value());
}

inline QString scalar(pelk::db::Connection &conn, const QString &sql)
{
    return scalar(conn, pelk::db::Statement{sql, {}});
}

} // namespace firmdbtest
