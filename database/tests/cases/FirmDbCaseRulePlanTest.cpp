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

#include <vector>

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
    // as the backend's plan of the statement names them (and those the caller adds); the plan itself,
    // for the failure message.
    QStringList wholeTableReads(const pelk::db::Statement &statement, QString &planText,
                                const QStringList &cAlsoGrowing = {})
    {
        const QStringList kGrowing = QStringList{QStringLiteral("d_case"), QStringLiteral("d_case_contact"),
                                                 QStringLiteral("d_access_res")}
            + cAlsoGrowing;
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

    struct Read
    {
        const char *function;
        Params params;
    };

    // Each read compiled with its values and explained: none reads a growing table whole.
    void expectReadsByIndex(const std::vector<Read> &cReads, const QStringList &cAlsoGrowing = {})
    {
        for (const Read &read : cReads) {
            SCOPED_TRACE(read.function);
            const pelk::db::Statement statement = compiled(QString::fromLatin1(read.function), read.params);
            ASSERT_FALSE(statement.text.isEmpty());
            QString planText;
            const QStringList whole = wholeTableReads(statement, planText, cAlsoGrowing);
            ASSERT_FALSE(planText.isEmpty());
            EXPECT_EQ(whole, QStringList()) << planText.toStdString();
        }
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
    ASSERT_NO_FATAL_FAILURE(expectReadsByIndex({
        {"pco.AccValidateRes",
         {{"userguid", userGuid}, {"resguid", caseGuid}, {"uid", "case.doc.view"}, {"ResType", "1"}}},
        {"case.getempcaseaccessright", {{"caseguid", caseGuid}, {"empguid", empGuid}}},
        {"case.candelete", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_general", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_generalsfb", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_translist", {{"guid", caseGuid}, {"empguid", empGuid}, {"index", "2"}}},
        {"case.getcasedata_transbytime", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_transrecvable", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_transpayable", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_transsides", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.getcasedata_doclist", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.gethourchargeitems",
         {{"caseguid", caseGuid}, {"empguid", empGuid}, {"startdate", "2020-01-01"}, {"enddate", "2030-01-01"},
          {"calcflag", "-1"}}},
    }));
}

// The stopwatch pane's items of a day: the employee's items reached by the range of their start
// times on the employee's index, not every item of the employee filtered by a function of its time.
TEST_P(FirmDbCaseRulePlanTest, StopwatchPaneReadsTheDaysRangeOnTheIndex)
{
    CaseRuleFirm firm(*m_conn, 41);
    firm.build(/*cases*/ 200, /*employees*/ 10, /*shares*/ 0);
    const QString empGuid = firm.employeeGuids().at(2);
    // Two years of items, ten a day, for each of three employees.
    execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 21899) "
                           "INSERT INTO d_case_hour_charge (case_guid, emp_guid, start_time, end_time) "
                           "SELECT $1, CASE i % 3 WHEN 0 THEN $2 WHEN 1 THEN $3 ELSE $4 END, "
                           "pelk_addminutes('2024-01-01 08:00:00', (i / 30) * 1440 + (i % 30) * 20), "
                           "pelk_addminutes('2024-01-01 08:15:00', (i / 30) * 1440 + (i % 30) * 20) FROM n"),
            {firm.caseGuids().at(5), empGuid, firm.employeeGuids().at(3), firm.employeeGuids().at(4)});
    m_conn->execute(QStringLiteral("ANALYZE"));
    const pelk::db::Statement statement = compiled(
        QStringLiteral("case.gethourchargeitems"),
        {{"caseguid", ""}, {"empguid", empGuid}, {"startdate", "2025-03-04"}, {"enddate", "2025-03-04"}, {"calcflag", "-1"}});
    ASSERT_FALSE(statement.text.isEmpty());
    QString planText;
    auto rs = m_conn->execute(pelk::db::Statement{
        (isSqlite() ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + statement.text, statement.values});
    for (; !rs->atEnd(); rs->moveNext())
        planText += rs->field(rs->fieldCount() - 1).value().toString() + u'\n';
    // The range bounds the index search itself.
    const QRegularExpression range(isSqlite() ? QStringLiteral("ix_d_case_hour_charge_emp \\(emp_guid=\\? AND start_time>\\? AND start_time<\\?\\)")
                                                     : QStringLiteral("Index Cond: .*emp_guid.*start_time.* >= .*start_time.* < "));
    EXPECT_TRUE(range.match(planText).hasMatch()) << planText.toStdString();
    // And it answers the day's items.
    EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM (") + statement.text
                                                      + QStringLiteral(") AS items"),
                                                statement.values}),
              QStringLiteral("10"));
}

// The case window's other tabs on a firm with contacts: the contact tab's organisations come with the
// persons the employee linked to them, and those persons' columns go through the contact rule, which
// must reach each person by its key rather than work out every contact the employee may see.
TEST_P(FirmDbCaseRulePlanTest, CaseWindowTabsReachTheirContactsByIndex)
{
    CaseRuleFirm firm(*m_conn, 37);
    firm.build(/*cases*/ 600, /*employees*/ 30, /*shares*/ 1200);
    const QString caseGuid = firm.caseGuids().at(300);
    const QString empGuid = firm.employeeGuids().at(2);
    // Three thousand contacts, every third an organisation; the case names two organisations and a
    // person, and the employee links two persons to the first organisation.
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, create_emp_guid, "
                       "share_level, share_content) "
                       "SELECT '{C0A7E937-0000-0000-0000-' || CAST(100000000000 + i AS VARCHAR(20)) || '}', "
                       "'K' || CAST(100000 + i AS VARCHAR(20)), '联系人' || CAST(i AS VARCHAR(20)), "
                       "CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 5 = 0 THEN $1 ELSE NULL END, i % 2, "
                       "i % 8 FROM n"),
        {empGuid}});
    const auto contact = [](int i) { return QStringLiteral("{C0A7E937-0000-0000-0000-%1}").arg(100000000000LL + i); };
    for (const int i : {3, 6, 7})
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, 10)"),
                {caseGuid, contact(i)});
    for (const int i : {1, 2})
        execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                {contact(3), contact(i), empGuid});
    m_conn->execute(QStringLiteral("ANALYZE"));
    std::vector<Read> reads;
    for (const char *function : {"case.getcasedata_contactlist", "case.getcasedata_sfb", "case.getcasedata_tasklist",
                                 "case.getcasedata_materiallist"})
        reads.push_back({function, {{"guid", caseGuid}, {"empguid", empGuid}}});
    ASSERT_NO_FATAL_FAILURE(expectReadsByIndex(reads, {QStringLiteral("d_contact")}));
}

// The finance tab and the document search on a firm with entries and documents in every case: the
// tab reads its own case's entries and the few booked under its fees from other cases; the search
// reads the documents of the viewer's cases alone.
TEST_P(FirmDbCaseRulePlanTest, FinanceTabAndDocumentSearchReadTheirRowsByIndex)
{
    CaseRuleFirm firm(*m_conn, 41);
    firm.build(/*cases*/ 1500, /*employees*/ 40, /*shares*/ 3000);
    // Three fees a case, a payment under each first fee, and under each second fee a payment booked in
    // the next case; two documents a case.
    for (const char *sql : {
             "INSERT INTO d_case_trans (case_guid, trans_type, trans_date, recvable_amt) "
             "SELECT c._guid_, k.t, '2024-03-01 00:00:00', 100 FROM d_case c "
             "CROSS JOIN (SELECT 1 AS t UNION ALL SELECT 2 UNION ALL SELECT 3) k",
             "INSERT INTO d_case_trans (_pguid_, case_guid, trans_type, trans_date, recv_amt) "
             "SELECT f._guid_, f.case_guid, 5, '2024-03-02 00:00:00', 40 FROM d_case_trans f WHERE f.trans_type = 1",
             "INSERT INTO d_case_trans (_pguid_, case_guid, trans_type, trans_date, recv_amt) "
             "SELECT f._guid_, n._guid_, 6, '2024-03-03 00:00:00', 10 FROM d_case_trans f "
             "JOIN d_case n ON n._guid_ = (SELECT MIN(m._guid_) FROM d_case m WHERE m._guid_ > f.case_guid) "
             "WHERE f.trans_type = 2",
             "INSERT INTO d_case_doc (case_guid, doc_id, doc_title) "
             "SELECT c._guid_, c.case_id || '-' || CAST(k.n AS VARCHAR(4)), '代理词' FROM d_case c "
             "CROSS JOIN (SELECT 1 AS n UNION ALL SELECT 2) k"})
        m_conn->execute(QString::fromLatin1(sql));
    m_conn->execute(QStringLiteral("ANALYZE"));
    const QString caseGuid = firm.caseGuids().at(700);
    const QString empGuid = firm.employeeGuids().at(3);
    const QStringList alsoGrowing{QStringLiteral("d_case_trans"), QStringLiteral("s_case_trans_cross"),
                                  QStringLiteral("d_case_doc")};
    ASSERT_NO_FATAL_FAILURE(expectReadsByIndex({
        {"case.getcasedata_transviews", {{"guid", caseGuid}, {"empguid", empGuid}}},
        {"case.doc.finditemlist",
         {{"empguid", empGuid}, {"findstr", "*"}, {"caseguid", ""}, {"field", "name"}, {"type", ""},
          {"filetype", ""}, {"protect", "-1"}, {"emp", ""}}},
    }, alsoGrowing));
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseRulePlanTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
