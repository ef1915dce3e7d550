// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's tests: an engine connected to a fresh database of either backend holding a few case
// tables and the fixture definition file, the engine's own entry to its built-in functions, and
// readers of the result XML.
#pragma once

#include "PdaeDbAccessEngine.h"

#include "DatabaseTest.h"
#include "IPdaeDataExporter.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// The engine's built-ins and clock, for its own tests only.
class PdaeDbAccessEngineTestAccess
{
public:
    // Runs a call as the engine runs its own: a built-in name is allowed.
    static bool RunInternal(PdaeDbAccessEngine &engine, const QString &sXmlParam, QString &sXmlResult)
    {
        return engine.RunFunctionAs(sXmlParam, sXmlResult, PdaeDbAccessEngine::Caller::Engine);
    }
    static void SetClock(PdaeDbAccessEngine &engine, std::function<QDateTime()> now)
    {
        engine.m_now = std::move(now);
    }
};

namespace enginetest {

using namespace pelk::db::test;
using pelk::db::Statement;

struct Param
{
    const char *name;
    QString value;
};

struct Column
{
    const char *name;
    QString value;
    qint32 type = DBAE_COLUMN_DATA;
    const char *extra = "";
};

struct Block
{
    const char *name;
    std::vector<Column> columns;
};

// Call XML of one call (parameters in order, then data blocks).
inline QString callXml(const QString &name, const std::vector<Param> &params, const std::vector<Block> &blocks = {},
                       const QString &guid = QStringLiteral("G1"))
{
    PdaeFunctionCall call;
    call.SetFunctionName(name);
    call.SetFunctionGUID(guid);
    for (const Param &p : params)
        call.AddParam(QString::fromUtf8(p.name), p.value);
    for (const Block &b : blocks) {
        const qint32 block = call.AddDataParam(QString::fromUtf8(b.name));
        for (const Column &c : b.columns)
            call.AddSubParam(block, QString::fromUtf8(c.name), c.value, DbaeColumnTypeEnum(c.type),
                             QString::fromUtf8(c.extra));
    }
    QString xml;
    call.Save(xml);
    return xml;
}

// Transaction XML of the calls (each a call XML).
inline QString transactionXml(const QStringList &calls, const QString &guid = QStringLiteral("T1"),
                              const QString &name = QStringLiteral("save"))
{
    PdaeTransactionCall trans;
    trans.SetTransGUID(guid);
    trans.SetTransName(name);
    for (const QString &call : calls)
        trans.AddFunctionXml(call);
    QString xml;
    trans.Save(xml);
    return xml;
}

// The entries of a result as "guid:type", in order.
inline QStringList entriesOf(const QString &resultXml)
{
    QStringList out;
    pelk::xml::Document doc;
    if (!doc.loadXml(resultXml))
        return {QStringLiteral("<no result>")};
    for (const pelk::xml::Node &entry : doc.documentElement().selectNodes(QStringLiteral("data")))
        out << entry.attribute(QStringLiteral("guid")) + u':' + entry.attribute(QStringLiteral("type"));
    return out;
}

// The rows of the first entry of guid, each "index|name=value|name=value[type]...".
inline QStringList rowsOf(const QString &resultXml, const QString &guid)
{
    QStringList out;
    pelk::xml::Document doc;
    if (!doc.loadXml(resultXml))
        return {QStringLiteral("<no result>")};
    for (const pelk::xml::Node &entry : doc.documentElement().selectNodes(QStringLiteral("data"))) {
        if (entry.attribute(QStringLiteral("guid")) != guid)
            continue;
        for (const pelk::xml::Node &row : entry.selectNodes(QStringLiteral("row"))) {
            QString text = row.attribute(QStringLiteral("index"));
            for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                text += u'|' + col.attribute(QStringLiteral("name")) + u'=' + col.attribute(QStringLiteral("value"));
                if (col.hasAttribute(QStringLiteral("type")))
                    text += u'[' + col.attribute(QStringLiteral("type")) + u']';
            }
            out << text;
        }
        break;
    }
    return out;
}

// The error entry of guid as "number|description|source"; empty when there is none.
inline QString errorOf(const QString &resultXml, const QString &guid)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(resultXml))
        return QStringLiteral("<no result>");
    for (const pelk::xml::Node &entry : doc.documentElement().selectNodes(QStringLiteral("data"))) {
        if (entry.attribute(QStringLiteral("guid")) != guid || entry.attribute(QStringLiteral("type")) != u"error")
            continue;
        QStringList parts;
        for (const char *name : {"number", "description", "source"}) {
            const pelk::xml::Node col = entry.selectSingleNode(
                QStringLiteral("row/col[@name=") + pelk::xml::xpathLiteral(QString::fromUtf8(name)) + u']');
            parts << (col.isNull() ? QStringLiteral("<none>") : col.attribute(QStringLiteral("value")));
        }
        return parts.join(u'|');
    }
    return {};
}

// An error entry's "number|description|source" for an error the engine recorded.
inline QString engineError(const QString &text, qint32 number = -1, const QString &source = QStringLiteral("PelkDAE"))
{
    return QString::number(number) + QStringLiteral("|PdaeDbAccessEngine:") + text + u'|' + source;
}

// A file's bytes; "<missing>" when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// An exporter that records what the engine tells it and answers as told.
class RecordingExporter : public QObject, public IPdaeDataExporter
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataExporter)

public:
    explicit RecordingExporter(QString type, QString extension = QStringLiteral("xls"))
        : m_type(std::move(type)), m_extension(std::move(extension))
    {
    }

    QString GetLastError() override { return m_error; }
    void RaiseLastError() override
    {
        if (!m_error.isEmpty())
            throw pelk::Error(1004, m_error, QStringLiteral("RecordingExporter"));
    }
    QString ExportTypeString() const override { return m_type; }
    void SetDataCount(qint32 value) override { dataCount = value; }
    bool ClearTableBeforeExport() const override { return clearTable; }
    void SetClearTableBeforeExport(bool value) override { clearTable = value; }
    void GetExporterInfo(QString &sFileTypeString, QString &sFileExtensionName) override
    {
        sFileTypeString = m_type;
        sFileExtensionName = m_extension;
    }
    bool MatchExportType(const QString &sExportTypeString) override
    {
        return sExportTypeString.compare(m_type, Qt::CaseInsensitive) == 0;
    }
    void SetProgressUpdater(QObject *) override {}
    qint32 ExportData(pelk::db::Recordset *rsSrc, QString &sFilename, QString &sTableName,
                      const QString &sDataFolder) override
    {
        ++exports;
        tableName = sTableName;
        dataFolder = sDataFolder;
        records.clear();
        hadRecordset = rsSrc != nullptr;
        if (rsSrc) {
            for (; !rsSrc->atEnd(); rsSrc->moveNext()) {
                QStringList values;
                for (qint32 i = 0; i < rsSrc->fieldCount(); ++i)
                    values << rsSrc->field(i).value().toString();
                records << values.join(u',');
            }
        }
        if (duringExport)
            duringExport();
        if (!renameTo.isEmpty())
            sFilename = renameTo;
        m_error = failWith;
        return answer;
    }

    // What the engine told the exporter.
    qint32 dataCount = -2;
    bool clearTable = false;
    qint32 exports = 0;
    QString tableName;
    QString dataFolder;
    bool hadRecordset = false;
    QStringList records;
    // How the exporter answers.
    qint32 answer = 0;
    QString failWith;
    QString renameTo;
    std::function<void()> duringExport;

private:
    QString m_type;
    QString m_extension;
    QString m_error;
};

// A file of the tests folder (PELK_TEST_DATA under CTest, else beside this header).
inline QString fixtureFile(const QString &name)
{
    QString folder = qEnvironmentVariable("PELK_TEST_DATA");
    if (folder.isEmpty())
        folder = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();
    return QDir(folder).filePath(name);
}

inline const QString pgDomains = QStringLiteral(
    "CREATE DOMAIN longtext AS text; CREATE DOMAIN blob AS bytea;");

// Two parent cases with parties and fees, one of them named with an apostrophe and SQL in its guid.
inline const QString schema = QStringLiteral(
    "CREATE TABLE cases (id INTEGER PRIMARY KEY, caseguid VARCHAR(60), caseno INTEGER, title VARCHAR(100), "
    "hours INTEGER, memo LONGTEXT, photo BLOB);"
    "CREATE TABLE parties (id INTEGER PRIMARY KEY, caseguid VARCHAR(60), name VARCHAR(100));"
    "CREATE TABLE fees (id INTEGER PRIMARY KEY, caseno INTEGER, amount INTEGER);"
    "INSERT INTO cases (id, caseguid, caseno, title, hours, memo) VALUES "
    "(1, '{A}', 10, 'Lee', 5, 'first memo'), (2, 'O''Neil''); DELETE FROM parties; --', 20, 'O''Neil', NULL, NULL);"
    "INSERT INTO parties (id, caseguid, name) VALUES (1, '{A}', 'Wang'), (2, 'O''Neil''); DELETE FROM parties; --', "
    "'Neil'), (3, '{A}', 'Zhao');"
    "INSERT INTO fees (id, caseno, amount) VALUES (1, 10, 100), (2, 20, 200), (3, 20, 250);");

class EngineTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(m_engine.SetDatabaseConnectionString(database().connectionString()), nullptr)
            << m_engine.GetLastError().toStdString();
        // The tests' files lie in the database's folder, which stands in for the host's temp folder.
        m_engine.SetTempFolder(database().folder());
        if (!isSqlite())
            db().execute(pgDomains);
        db().execute(schema);
        QString report;
        ASSERT_TRUE(m_engine.LoadFunctionDefs(fixtureFile(QStringLiteral("funclib/engine.xml")), report))
            << m_engine.GetLastError().toStdString();
        ASSERT_TRUE(report.contains(QStringLiteral("(0 failed,"))) << report.toStdString();
    }

    pelk::db::Connection &db() { return *m_engine.GetDatabaseConnection(); }

    // The rows of a query as "v1,v2" texts, NULL as "null", read on the engine's connection.
    QStringList query(const QString &sql)
    {
        QStringList out;
        auto rs = db().execute(sql);
        for (; !rs->atEnd(); rs->moveNext()) {
            QStringList values;
            for (qint32 i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->field(i).value();
                values << (v.isNull() ? QStringLiteral("null") : v.toString());
            }
            out << values.join(u',');
        }
        return out;
    }

    // Runs a built-in through the engine's own entry; the result XML.
    QString runInternal(const QString &xml)
    {
        QString result;
        EXPECT_TRUE(PdaeDbAccessEngineTestAccess::RunInternal(m_engine, xml, result))
            << m_engine.GetLastError().toStdString();
        return result;
    }

    QString run(const QString &xml)
    {
        QString result;
        EXPECT_TRUE(m_engine.RunFunction(xml, result)) << m_engine.GetLastError().toStdString();
        return result;
    }

    PdaeDbAccessEngine m_engine;
};

} // namespace enginetest
