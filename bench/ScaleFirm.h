// SPDX-License-Identifier: GPL-3.0-or-later
// A firm at scale: a seeded firm database filled, by direct inserts in one transaction, with the
// people, contacts, cases and their rows of a firm of twenty lawyers that has worked for years. The
// same seed makes the same firm on both backends, so that the figures of a run can be compared.
#pragma once

#include "BenchFixture.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace pelk::db::test {
class TestDatabase;
}

namespace pelk::bench {

// The rows of a firm at scale factor 1.0; a factor multiplies every count but the people.
struct ScaleFirmSize
{
    double scale = 1.0;
    int employees = 20;
    qint64 contacts = 100000;
    qint64 cases = 50000;
    qint64 trans = 200000;      // fees and payments, half each
    qint64 documents = 100000;
    qint64 hours = 200000;      // billable-hour items
    qint64 caseShares = 20000;  // sharing rows on cases, one per right
    quint32 seed = 20261219;

    // The counts of the factor given (at least a few rows of each), the people as given.
    static ScaleFirmSize at(double scale, int employees = 20);
};

// What the cases measure on: the people made and a few rows of known shape. GUIDs are upper case,
// as the program writes them.
struct ScaleFirm
{
    ScaleFirmSize size;
    QStringList employeeGuids; // in the order made; each has a user of the same index
    QStringList userGuids;
    QStringList roleGuids;     // the roles made (every user is in one)
    QStringList deptGuids;
    // The first employee: owns contacts and cases, is shared others', has private groups.
    QString viewerEmpGuid;
    QString viewerUserGuid;
    // A contact of another employee, shared to all and by sharing entries right by right.
    QString cardContactGuid;
    // A name part that exactly 50 contacts carry (persons of every employee, shared to all, without
    // sharing entries), and nothing else.
    QString searchName;
    qint64 searchRows = 50;
    // A case with four parties (client, opposing party, opposing lawyer, third party) besides its
    // lawyers.
    QString partiesCaseGuid;
    QStringList partiesContactGuids;
    // A case with 50 documents and 200 fees and payments.
    QString bigCaseGuid;
    // What was inserted, by table.
    qint64 contactRows = 0, caseRows = 0, caseContactRows = 0, transRows = 0, documentRows = 0, hourRows = 0,
           caseShareRows = 0, contactShareRows = 0, groupRows = 0, groupMemberRows = 0, linkmanRows = 0;
};

// Fills the seeded firm database (reached through the bare APIs: the SQLite file, or the libpq
// keyword string) with a firm of the size given, then analyses it. Throws pelk::Error with the
// reason when a row cannot be stored.
ScaleFirm fillScaleFirm(Backend backend, const QString &sqliteFile, const QByteArray &conninfo,
                        const ScaleFirmSize &size);

// A fresh firm database made for one run (an SQLite file in a temporary folder, or a database with a
// random name on the server PELK_TEST_PG names, dropped at the end), created from the schema
// scripts, seeded, and filled with a firm of the size given.
class ScaleFirmDatabase
{
public:
    ScaleFirmDatabase(Backend backend, const ScaleFirmSize &size);
    ~ScaleFirmDatabase();
    ScaleFirmDatabase(const ScaleFirmDatabase &) = delete;
    ScaleFirmDatabase &operator=(const ScaleFirmDatabase &) = delete;

    Backend backend() const { return m_backend; }
    QString connectionString() const { return m_connectionString; }
    QString sqliteFile() const { return m_sqliteFile; }
    QByteArray conninfo() const { return m_conninfo; }
    // The file (SQLite) or the database's name on the server (PostgreSQL).
    QString databaseName() const;
    const ScaleFirm &firm() const { return m_firm; }
    // Seconds the filling took.
    double fillSeconds() const { return m_fillSeconds; }

private:
    Backend m_backend;
    std::unique_ptr<db::test::TestDatabase> m_database;
    QString m_connectionString;
    QString m_sqliteFile;
    QByteArray m_conninfo;
    ScaleFirm m_firm;
    double m_fillSeconds = 0;
};

} // namespace pelk::bench
