// SPDX-License-Identifier: GPL-3.0-or-later
// The case right is found by index: the plans of the right check and of the case window's reads on a
// seeded firm with its statistics gathered, as each backend explains them (EXPLAIN of the byte code on
// SQLite, EXPLAIN on PostgreSQL), never read the cases, their people or the sharing entries whole.
#include "FirmDbCaseRuleTestSupport.h"

#include "PdaeFunctionCall.h"
#include "clsPdaeFunctionDefLibrary.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

class FirmDbCaseRulePlanTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        for (const QString &file : funclibFiles()) {
            QString report;
            ASSERT_TRUE(m_library.LoadFunctionDefs(file, report)) << m_library.GetLastError().toStdString();
        }
    }

    // The statement a definition runs with these values, as the engine compiles it.
    pelk::db::Statement compiled(const QString &function, const Params &params)
    {
        PdaeFunctionCall call;
        call.SetFunctionName(function);
        for (const auto &[name, value] : params)
            call.AddParam(name, value);
        EXPECT_TRUE(m_library.CompileFunction(call)) << m_library.GetLastError().toStdString();
        return call.GetStatement(QStringLiteral("sql")).Statement;
    }

    // The tables that grow with the firm's work and that a read of one case must never read whole,
    // as the backend's plan of the statement names them; the plan itself, for the failure message.
    QStringList wholeTableReads(const pelk::db::Statement &statement, QString &planText)
    {
        static const QStringList kGrowing{QStringLiteral("d_case"), QStringLiteral("d_case_contact"),
                                          QStringLiteral("d_access_res")};
        QStringList reads;
        if (isSqlite()) {
            // The byte code, not the plan's text, which names tables by the aliases of the views: a
            // cursor opened on a table (or one of its indexes) and rewound reads it from the first row,
            // where a look-up seeks. Automatic indexes are built by such a read too.
            QHash<qint64, QString> tableOfRoot;
            auto schema = m_conn->execute(pelk::db::Statement{
                QStringLiteral("SELECT rootpage, tbl_name FROM sqlite_schema WHERE rootpage > 0"), {}});
            for (; !schema->atEnd(); schema->moveNext())
                tableOfRoot.insert(schema->field(0).value().toLongLong(), schema->field(1).value().toString());
            QHash<qint64, QString> tableOfCursor;
            auto rs = m_conn->execute(pelk::db::Statement{QStringLiteral("EXPLAIN ") + statement.text, statement.values});
            for (; !rs->atEnd(); rs->moveNext()) {
                const QString opcode = rs->field(1).value().toString();
                const qint64 p1 = rs->field(2).value().toLongLong();
                planText += opcode + u' ' + QString::number(p1) + u' ' + rs->field(3).value().toString() + u'\n';
                if (opcode == u"OpenRead")
                    tableOfCursor.insert(p1, tableOfRoot.value(rs->field(3).value().toLongLong()));
                else if ((opcode == u"Rewind" || opcode == u"Last") && kGrowing.contains(tableOfCursor.value(p1)))
                    reads.append(tableOfCursor.value(p1));
            }
        } else {
            auto rs = m_conn->execute(pelk::db::Statement{QStringLiteral("EXPLAIN ") + statement.text, statement.values});
            for (; !rs->atEnd(); rs->moveNext()) {
                const QString line = rs->field(0).value().toString();
                planText += line + u'\n';
                static const QRegularExpression seqScan(QStringLiteral("Seq Scan on ([a-z_]+)"));
                const auto m = seqScan.match(line);
                if (m.hasMatch() && kGrowing.contains(m.captured(1)))
                    reads.append(m.captured(1));
            }
        }
        return reads;
    }

    clsPdaeFunctionDefLibrary m_library;
};

} // namespace

TEST_P(FirmDbCaseRulePlanTest, RightCheckAndCaseReadsFindTheCaseByIndex)
{
    CaseRuleFirm firm(*m_conn, 31);
    firm.build(/*cases*/ 1500, /*employees*/ 40, /*shares*/ 3000);
    m_conn->execute(QStringLiteral("ANALYZE"));
    const QString caseGuid = firm.caseGuids().at(700);
    const QString empGuid = firm.employeeGuids().at(3);
    const QString userGuid = firm.userGuids().at(3);
    struct Read
    {
        const char *function;
        Params params;
    };
    const Read reads[] = {
        {"pco.AccValidateRes",
         {{"userguid", userGuid}, {"resguid", caseGuid}, {"uid", "case.doc.view"}, {"ResType", "1"}}},
        {"case.getempcaseaccessright", {{"caseguid", caseGuid}, {"empguid", empGuid}}},
        {"case.candelete", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_general", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_translist", {{"guid", caseGuid}, {"empguid", empGuid}, {"index", "2"}}},
        {"case.getcasedata_transbytime", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_transrecvable", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_transpayable", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_transsides", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_doclist", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.gethourchargeitems",
         {{"caseguid", caseGuid}, {"empguid", empGuid}, {"startdate", "2020-01-01"}, {"enddate", "2030-01-01"},
          {"calcflag", "-1"}}},
    };
    for (const Read &read : reads) {
        SCOPED_TRACE(read.function);
        const pelk::db::Statement statement = compiled(QString::fromLatin1(read.function), read.params);
        ASSERT_FALSE(statement.text.isEmpty());
        QString planText;
        const QStringList reads = wholeTableReads(statement, planText);
        ASSERT_FALSE(planText.isEmpty());
        EXPECT_EQ(reads, QStringList()) << planText.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseRulePlanTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
