// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestDatabase.h"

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
// The scripts are the ones the program would find (installed, else the source folder). The firm is
// made without the starter set, as "pelkdb create --empty" makes one: each test stores the case
// reasons, hour-charge items, agency authorities and templates it needs.
void seedFirmDatabase(pelk::db::Connection &conn, const QString &sAdminPassword);
// The same with the settings given. Where scripts/test names a folder for the run's seeded firms
// (PELK_TEST_SEED_CACHE), an empty database becomes a copy of the firm seeded first with the same
// scripts and settings (SQLite: the file's pages; PostgreSQL: a template database of the server),
// its connection opened anew on PostgreSQL; else, or in a database not empty, the scripts run. A
// database that seededFirm made with these settings is that copy already and is left as it is.
void seedFirmDatabase(pelk::db::Connection &conn, const FirmSeedSettings &settings);

// The maker of a fixture's database (DatabaseTest's constructor) for a fixture whose every test
// seeds the firm first thing with these settings. On PostgreSQL, with the run's folder of seeded
// firms, the database is made as a copy of the seeded firm's template at once, so that no empty
// database is made and dropped; the fixture's seedFirmDatabase then finds it seeded. Else the
// database is empty, as DatabaseTest makes it, and seedFirmDatabase seeds it.
pelk::db::test::TestDatabaseMaker seededFirm(const FirmSeedSettings &settings);
// The same with the settings of seedFirmDatabase(conn, sAdminPassword).
pelk::db::test::TestDatabaseMaker seededFirm(const QString &sAdminPassword);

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
