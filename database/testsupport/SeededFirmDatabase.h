// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PdaeDbAccessEngine;

namespace pelk::db {
class Connection;
}

namespace pelk::firmdb {
class FirmDbScriptSet;
struct FirmSeedSettings;
}

namespace pelk::firmdb::test {

// Creates the firm database's tables on the open connection from the schema scripts and seeds its
// master data for the firm "鹭汀测试律师事务所", whose administrator "admin" has the password given.
// The scripts are the ones the program would find (installed, else the source folder).
void seedFirmDatabase(pelk::db::Connection &conn, const QString &sAdminPassword);
// The same with the settings given. Where scripts/test names a folder for the run's seeded firms
// (PELK_TEST_SEED_CACHE), an empty database becomes a copy of the firm seeded first with the same
// scripts and settings (SQLite: the file's pages; PostgreSQL: a template database of the server),
// its connection opened anew on PostgreSQL; else, or in a database not empty, the scripts run.
void seedFirmDatabase(pelk::db::Connection &conn, const FirmSeedSettings &settings);

// Loads every installed function-definition file into the engine, in name order; the empty text, or
// the load's report.
QString loadInstalledFunctions(PdaeDbAccessEngine &engine);
// The engine with the installed definitions, connected to the database; the empty text, or what
// went wrong.
QString openInstalledEngine(PdaeDbAccessEngine &engine, const QString &sConnectionString);

// Copies the scripts of the set numbered below the version into the folder (made when missing), as
// an older program shipped them; false when a file could not be copied.
[[nodiscard]] bool copyScriptsBefore(const FirmDbScriptSet &set, qint32 version, const QString &folder);

} // namespace pelk::firmdb::test
