// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkFirmDbExport.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace pelk::firmdb {

struct FirmSeedSettings;

// What an administrator does with a whole firm database, by connection string: make one, bring one
// up to the installed schema scripts, tell where one stands. pelkdb and the set-up program both call
// these. Failures throw pelk::Error with a text for the administrator.
namespace FirmDbAdmin {

struct Status
{
    // Versions recorded in the database, ascending; empty without the firm schema.
    QList<qint32> applied;
    // The last version of the installed scripts.
    qint32 lastScript = 0;
    // Names of the installed scripts the database has not run yet.
    QStringList pending;
    bool seeded = false;

    qint32 version() const { return applied.isEmpty() ? 0 : applied.constLast(); }
    bool hasFirmSchema() const { return !applied.isEmpty(); }
    // Ran a script that these scripts do not know: a newer program made it.
    bool isNewer() const { return version() > lastScript; }
};

// Creates the schema and the seed in a database without a firm schema, with the starter set of the
// seed folder's "starter" sub-folder unless the settings leave it out; a SQLite file that does not
// exist is made, and removed again when the creation fails. The names of the scripts run.
PELK_FIRM_DB_EXPORT QStringList create(const QString &connectionString, const FirmSeedSettings &settings,
                                       const QString &schemaFolder, const QString &seedFolder);
// A warning for the administrator when a SQLite firm file lies in a folder that other accounts may
// write (they could replace or move the file); empty when none, and for a server's database.
PELK_FIRM_DB_EXPORT QString folderWarning(const QString &connectionString);
// Runs the pending scripts of a firm database; refuses one without the firm schema. The names of
// the scripts run; notes, when given, gets what they told (how many rows an upgrade step moved).
PELK_FIRM_DB_EXPORT QStringList upgrade(const QString &connectionString, const QString &schemaFolder,
                                        QStringList *notes = nullptr);
// Only reads; a database without the version table reads as without the firm schema.
PELK_FIRM_DB_EXPORT Status status(const QString &connectionString, const QString &schemaFolder);

} // namespace FirmDbAdmin

} // namespace pelk::firmdb
