// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkFirmDbExport.h"
#include "FirmDbScript.h"

#include <QtCore/QHash>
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
// the database has not run yet, in order, each with its backend's part, and records each in the
// version table "s_schema_version"; then lays the functions and the views of the scripts' sub-folders
// down anew; all of it in one transaction. Loads the seed of a new firm once.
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
    // Runs the pending scripts, without the views, and lays every function and view down again once
    // the database stands at the scripts' last version, in one transaction (inside the caller's, when
    // one is open); the names of the scripts run. Every file of the set is read before the first
    // script runs, and one that holds a transaction statement fails the upgrade with nothing changed.
    // On PostgreSQL the upgrade first takes a lock on every table of the schema and drops the views
    // (all within one statement); when that is not done
    // within half the server's deadlock time-out, or a deadlock ends it, it is undone and, in a
    // transaction of its own, tried again a few times after a short pause. notes, when given, gets
    // what the scripts run told (the rows they wrote into "s_schema_note"), in order, and then how
    // long the upgrade waited for its locks when that was long or took more than one attempt. A step
    // that fails undoes the whole upgrade and throws pelk::Error of the source
    // upgradeFailureSource(), whose text names the step (the script, the function or the view), says
    // that the database stayed as it was, and then gives the engine's own words on a line of their
    // own; on a database without a recorded version it tells of a firm database not created.
    QStringList upgrade(const FirmDbScriptSet &schema, QStringList *notes = nullptr);
    static QString upgradeFailureSource();
    // The key of the advisory lock an upgrade on PostgreSQL holds for its whole transaction: a station
    // whose statement timed out asks for it to tell an upgrade under way from an ordinary wait.
    static constexpr qint64 upgradeLockKey = 0x70656c6b55504752; // "pelkUPGR"

    // Whether the seed was loaded (the database has system settings).
    bool isSeeded();
    // Loads every seed script in one transaction, with the settings bound as $1 firm name, $2 login id
    // of the administrator, $3 the Argon2id hash of the administrator's password; then, in the same
    // transaction, the scripts of starter when given (the master data a firm starts its work with),
    // each with the data file of its own name beside it bound as $1 its bytes and $2 its size. Throws
    // when the database holds a seed already or a setting is empty.
    void seed(const FirmDbScriptSet &seed, const FirmSeedSettings &settings, const FirmDbScriptSet *starter = nullptr);

private:
    // One attempt of upgrade(); throws the private GiveWay when it gave way to the stations.
    QStringList upgradeOnce(const FirmDbScriptSet &schema, QHash<QString, QString> &texts, QStringList *notes);
    // Has the server end the session soon after its client is gone.
    void watchClient();
    // Takes the upgrade's locks (PostgreSQL) and drops the views given, keeping how long that took.
    void lockEverything(const QList<FirmDbScript> &views);
    // Every file of the set by its path, each refused when it holds a transaction statement.
    void readTexts(const FirmDbScriptSet &schema, QHash<QString, QString> &texts, QString &step);
    QString scriptText(const QString &file) const;
    void runStarter(const FirmDbScriptSet &starter);
    // Runs a seed script's shared and backend file with the values bound; a failure names the script.
    void runSeedScript(const FirmDbScript &script, const QVariantList &values, const QString &name);
    // Checks the deferred keys of what ran so far (PostgreSQL) and defers them again.
    void checkDeferredKeys();
    // The three below keep in step the one they are at, for the text of a failure.
    // Drops the views of the set that exist, readers first.
    void dropViews(const FirmDbScriptSet &schema, QString &step);
    void createFunctions(const FirmDbScriptSet &schema, const QHash<QString, QString> &texts, QString &step);
    void createViews(const FirmDbScriptSet &schema, const QHash<QString, QString> &texts, QString &step);
    // Runs the file's shared part and its backend's.
    void layDown(const FirmDbScript &file, const QHash<QString, QString> &texts);

    pelk::db::Connection &m_conn;
    // How long the last attempt took to take its locks.
    qint64 m_lockWaitMsecs = 0;
};

} // namespace pelk::firmdb
