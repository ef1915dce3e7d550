// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FirmDbTestSupport.h"
#include "SeededFirmDatabase.h"

#include "DatabaseTest.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// The fixture of the tests that run the definition files' functions through the engine on a seeded
// database, and the answer rows read back as maps of column name to value text.
namespace firmdbtest {

using Row = std::map<QString, QString>;
using Params = std::vector<std::pair<QString, QString>>;

// One entry of a transaction: its id, the function, its simple parameters and its data row.
struct TransactionEntry
{
    QString id;
    QString function;
    Params params;
    Params data;
};

inline QString rowXml(const Params &cols)
{
    QString xml = QStringLiteral("<row>");
    for (const auto &[name, value] : cols)
        xml += QStringLiteral("<col name=\"%1\" value=\"%2\"/>").arg(name, value.toHtmlEscaped());
    return xml + QStringLiteral("</row>");
}

// Runs the entries as one transaction through the engine; false with the call's or the engine's error.
inline bool runTransaction(PdaeDbAccessEngine &engine, const std::vector<TransactionEntry> &entries,
                           QString *result = nullptr, QString *error = nullptr)
{
    PdaeTransactionCall trans;
    PdaeFunctionCall call;
    for (const TransactionEntry &e : entries) {
        call.Reset();
        call.SetFunctionGUID(e.id);
        call.SetFunctionName(e.function);
        for (const auto &[name, value] : e.params)
            call.AddParam(name, value);
        if (!e.data.empty())
            call.AddDataParamXml(rowXml(e.data));
        if (!trans.AddFunction(call)) {
            if (error)
                *error = trans.GetLastError();
            return false;
        }
    }
    QString transXml;
    if (!trans.Save(transXml)) {
        if (error)
            *error = trans.GetLastError();
        return false;
    }
    QString out;
    if (!engine.RunTransaction(transXml, out)) {
        if (error)
            *error = engine.GetLastError();
        return false;
    }
    if (result)
        *result = out;
    return true;
}

inline QStringList funclibFiles()
{
    const QDir dir(sourceFolder(QStringLiteral("funclib")));
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

// The statement of a definition in one of the definition files ("con.xml"), every placeholder
// replaced by its value as written; empty when the file or the definition is missing.
inline QString definitionStatement(const QString &file, const QString &function, const QMap<QString, QString> &values)
{
    QFile source(QDir(sourceFolder(QStringLiteral("funclib"))).filePath(file));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    pelk::xml::Document doc;
    if (!doc.loadXml(QString::fromUtf8(source.readAll())))
        return {};
    const pelk::xml::Node sql = doc.selectSingleNode(QStringLiteral("//functiondef[@name=") + pelk::xml::xpathLiteral(function)
                                                     + QStringLiteral("]/function/param[@name='sql']"));
    QString text = sql.isNull() ? QString() : sql.text();
    for (auto it = values.begin(); it != values.end(); ++it)
        text.replace(u'%' + it.key() + u'%', it.value());
    return text;
}

inline std::unique_ptr<PcuGeneralItems> items(const Params &params)
{
    auto list = std::make_unique<PcuGeneralItems>();
    for (const auto &[name, value] : params)
        list->Add(name, value);
    return list;
}

// The "col" elements of a row XML (or of the rows of a data entry) by name.
inline std::vector<Row> rowsOfXml(const QString &xml)
{
    std::vector<Row> rows;
    if (xml.isEmpty())
        return rows;
    pelk::xml::Document doc;
    if (!doc.loadXml(xml))
        return {{{QStringLiteral("<unreadable>"), xml}}};
    const pelk::xml::Node root = doc.documentElement();
    QList<pelk::xml::Node> rowNodes;
    if (root.nodeName() == u"row")
        rowNodes.append(root);
    else
        rowNodes = root.selectNodes(QStringLiteral("row[@index!='0']"));
    for (const pelk::xml::Node &r : rowNodes) {
        Row row;
        for (const pelk::xml::Node &col : r.selectNodes(QStringLiteral("col")))
            row[col.attribute(QStringLiteral("name"))] = col.attribute(QStringLiteral("value"));
        rows.push_back(row);
    }
    return rows;
}

// The column names of a row, in name order.
inline QStringList columnsOf(const Row &row)
{
    QStringList names;
    for (const auto &entry : row)
        names.append(entry.first);
    return names;
}

// One column of every row; "<none>" for a row without it.
inline QStringList column(const std::vector<Row> &rows, const QString &name)
{
    QStringList values;
    for (const Row &row : rows)
        values.append(row.count(name) ? row.at(name) : QStringLiteral("<none>"));
    return values;
}

// A fresh database of the backend with the schema and seed loaded, a connection for raw statements and
// an engine with every definition file loaded.
class FirmDbFuncTest : public pelk::db::test::DatabaseTest
{
protected:
    FirmDbFuncTest() : pelk::db::test::DatabaseTest(pelk::firmdb::test::seededFirm(seedSettings())) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_conn = open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(*m_conn, seedSettings());
        ASSERT_NO_FATAL_FAILURE(connectEngine(m_engine));
    }

    // An engine on the test database with every definition file loaded, as a client's.
    void connectEngine(PdaeDbAccessEngine &engine)
    {
        ASSERT_NE(engine.SetDatabaseConnectionString(database().connectionString()), nullptr)
            << engine.GetLastError().toStdString();
        for (const QString &file : funclibFiles()) {
            QString report;
            ASSERT_TRUE(engine.LoadFunctionDefs(file, report))
                << engine.GetLastError().toStdString() << "\n" << report.toStdString();
        }
    }

    void execute(const QString &sql, const QVariantList &values)
    {
        m_conn->execute(pelk::db::Statement{sql, values});
    }

    // The rows a reader answers; a refused call fails the test.
    std::vector<Row> rows(const QString &function, const PcuGeneralItems *params, bool firstRowOnly = false)
    {
        QString xml;
        EXPECT_TRUE(m_engine.SimpleGetDataItem(function, params, xml, firstRowOnly))
            << function.toStdString() << ": " << m_engine.GetLastError().toStdString();
        return rowsOfXml(xml);
    }

    std::vector<Row> rows(const QString &function, const Params &params, bool firstRowOnly = false)
    {
        return rows(function, items(params).get(), firstRowOnly);
    }

    std::unique_ptr<pelk::db::Connection> m_conn;
    PdaeDbAccessEngine m_engine;
};

} // namespace firmdbtest
