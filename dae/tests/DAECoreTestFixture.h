// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the database core's tests: a core connected to a fresh database of either backend
// holding one table with a column of every kind the core handles.
#pragma once

#include "clsPdaeDAECore.h"

#include "DatabaseTest.h"
#include "PdaeColumnDataItems.h"
#include "PdaeEnums.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

using pelk::db::Statement;
using namespace pelk::db::test;


// PostgreSQL has no types of these names, so the domains supply them and the one CREATE TABLE
// below runs on both backends. They must exist before the table is created.
inline const QString pgDomains = QStringLiteral(
    "CREATE DOMAIN longtext AS text; CREATE DOMAIN blob AS bytea; CREATE DOMAIN datetime AS timestamp;");

// A row that leaves out name gets 'unnamed' rather than NULL, which tells an omitted column from
// one written as NULL.
inline const QString fixture = QStringLiteral(
    "CREATE TABLE item (id INTEGER PRIMARY KEY, code VARCHAR(60) UNIQUE, name VARCHAR(100) DEFAULT 'unnamed', "
    "qty INTEGER, note VARCHAR(50), created DATETIME, photo BLOB, memo LONGTEXT)");

struct Item
{
    const char *name;
    QString value;
    qint32 type = DBAE_COLUMN_DATA;
};

inline std::unique_ptr<PdaeColumnDataItems> rowOf(std::initializer_list<Item> items)
{
    auto row = std::make_unique<PdaeColumnDataItems>();
    for (const Item &i : items)
        row->Add(QLatin1String(i.name), i.value, i.type);
    return row;
}

// The text is read as Latin-1, so other characters belong in values, reached through $1, $2 and so
// on.
inline Statement sql(const char *text, QVariantList values = {})
{
    return {QLatin1String(text), std::move(values)};
}

class DAECoreTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_NE(m_core.SetDatabaseConnectionString(database().connectionString()), nullptr) << m_core.GetLastError().toStdString();
        // The tests' files lie in the database's folder, which stands in for the host's temp folder.
        m_core.SetTempFolder(database().folder());
        if (!isSqlite()) {
            ASSERT_TRUE(m_core.ExecuteSQL(Statement{pgDomains, {}})) << m_core.GetLastError().toStdString();
        }
        ASSERT_TRUE(m_core.ExecuteSQL(Statement{fixture, {}})) << m_core.GetLastError().toStdString();
    }

    // The value of one column of the row with that id.
    QVariant valueOf(qint64 id, const char *column)
    {
        auto rs = m_core.GetDatabaseConnection()->execute(
            {QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM item WHERE id = $1"), {id}});
        // The marker text keeps a missing row apart from a row whose column is NULL.
        return rs->atEnd() ? QVariant(QStringLiteral("<no row>")) : rs->field(0).value();
    }

    qint64 rowCount()
    {
        return m_core.GetDatabaseConnection()->execute(QStringLiteral("SELECT COUNT(*) FROM item"))->field(0).value().toLongLong();
    }

    void insert(qint64 id, const QVariant &qty = {}, const QVariant &code = {})
    {
        // Goes to the connection directly, so the core's error object is not touched. The name
        // column is not listed and takes its default.
        m_core.GetDatabaseConnection()->execute({QStringLiteral("INSERT INTO item (id, qty, code) VALUES ($1, $2, $3)"),
                                                 {id, qty, code}});
    }

    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = QDir(database().folder()).filePath(name);
        QFile f(path);
        // ASSERT_TRUE needs a function returning void; here a failed open is reported and the path
        // still returned. The file is closed when f goes out of scope, before the caller uses the
        // path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    QString path(const QString &name) { return QDir(database().folder()).filePath(name); }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    clsPdaeDAECore m_core;
};

