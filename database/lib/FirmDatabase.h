// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkFirmDbExport.h"
#include "FirmDbScript.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace pelk::db {
class Connection;
}

namespace pelk::firmdb {

class FirmDbScriptSet;
struct FirmSeedSettings;

// Creates and upgrades a firm database on an open connection: runs the numbered schema scripts that
// the database has not run yet, in order, each with its backend's part in one transaction, and
// records each in the version table "s_schema_version"; then lays the functions and the views of the
// scripts' sub-folders down anew; loads the seed of a new firm once. Failures throw pelk::Error naming
// the script (or the function or view); a failed script leaves the database as it was before it.
class PELK_FIRM_DB_EXPORT FirmDatabase
{
public:
    explicit FirmDatabase(pelk::db::Connection &connection);

    // The versions recorded in the version table, ascending; creates the (empty) table when missing.
    QList<qint32> appliedVersions();
    // The highest version recorded, 0 without the version table. Only reads, so that a database that
    // must not or cannot be written (read-only, in use by a failed start) can be judged.
    qint32 recordedVersion();
    // The scripts of the set not recorded yet, in order.
    QList<FirmDbScript> pendingScripts(const FirmDbScriptSet &schema);
    // Runs the pending scripts, without the views, and lays every function and view down again in one
    // transaction once the database stands at the scripts' last version; the names of the scripts run. notes,
    // when given, gets what the scripts run told (the rows they wrote into "s_schema_note"), in order.
    QStringList upgrade(const FirmDbScriptSet &schema, QStringList *notes = nullptr);

    // Whether the seed was loaded (the database has system settings).
    bool isSeeded();
    // Loads every seed script in one transaction, with the settings bound as $1 firm name, $2 login id
    // of the administrator, $3 the Argon2id hash of the administrator's password; then, in the same
    // transaction, the scripts of starter when given (the master data a firm starts its work with),
    // each with the data file of its own name beside it bound as $1 its bytes and $2 its size. Throws
    // when the database holds a seed already or a setting is empty.
    void seed(const FirmDbScriptSet &seed, const FirmSeedSettings &settings, const FirmDbScriptSet *starter = nullptr);

private:
    QString scriptText(const QString &file) const;
    void runStarter(const FirmDbScriptSet &starter);
    // Runs a seed script's shared and backend file with the values bound; a failure names the script.
    void runSeedScript(const FirmDbScript &script, const QVariantList &values, const QString &name);
    // Drops the views of the set that exist, readers first.
    void dropViews(const FirmDbScriptSet &schema);
    // Runs the file's shared part and its backend's; a failure names the folder and the file.
    void layDown(const FirmDbScript &file, const QString &folder);
    void createFunctions(const FirmDbScriptSet &schema);
    void createViews(const FirmDbScriptSet &schema);

    pelk::db::Connection &m_conn;
};

} // namespace pelk::firmdb
