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
#include <QtCore/QVariant>

#include <memory>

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
