// SPDX-License-Identifier: GPL-3.0-or-later
// The case-document finder's search, restated so that the case rule is asked case by case, answers
// every row as it did before: on a randomised firm (the case rule's firm, with documents of every
// type, file type, protection and author, numbers, titles and remarks drawn from short pieces), each
// field with every kind of pattern and filter, for employees, an unknown viewer and none, on both
// backends; the engine's own runs of the search find the same documents.
// The statement before lives in fixtures/case_doc_find_before.xml under another name.
#include "FirmDbCaseRuleTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <random>

using namespace firmdbtest;

namespace {

class FirmDbCaseDocFindEquivalenceTest : public FirmDbFindEquivalenceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFindEquivalenceTest::SetUp());
        ASSERT_TRUE(m_before.loadXml(readText(sourceFolder(QStringLiteral("tests/fixtures/case_doc_find_before.xml")))));
        ASSERT_TRUE(m_now.loadXml(readText(sourceFolder(QStringLiteral("funclib/case.xml")))));
    }

    // The statement before, planned without nested loops on PostgreSQL so that it answers within the
    // time-out: that changes how it runs, not what it answers.
    QStringList tableBefore(const QString &sql) override
    {
        const bool pg = GetParam() == pelk::db::test::Backend::Postgres;
        if (pg)
            m_conn->execute(pelk::db::Statement{QStringLiteral("SELECT set_config('enable_nestloop', 'off', false)"), {}});
        const QStringList lines = table(sql);
        if (pg)
            m_conn->execute(pelk::db::Statement{QStringLiteral("SELECT set_config('enable_nestloop', 'on', false)"), {}});
        return lines;
    }

    // Up to four documents a case; numbers, titles and remarks drawn from short pieces so that patterns
    // match some and not others, a number now and then missing (numbers are unique when present).
    void addDocuments(const CaseRuleFirm &firm)
    {
        std::mt19937 rng(2417);
        const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QStringList pieces = {QStringLiteral("王"), QStringLiteral("起诉"), QStringLiteral("A1"),
                                    QStringLiteral("b_2"), QStringLiteral("9%"), QStringLiteral("x")};
        const auto some = [&]() -> QVariant {
            if (pick(5) == 0)
                return {};
            return QString(pieces.at(pick(int(pieces.size()))) + pieces.at(pick(int(pieces.size()))));
        };
        const auto author = [&]() -> QVariant {
            if (pick(6) == 0)
                return {};
            return firm.employeeGuids().at(pick(int(firm.employeeGuids().size())));
        };
        int number = 0;
        m_conn->beginTransaction();
        for (const QString &caseGuid : firm.caseGuids()) {
            const int docs = pick(5);
            for (int k = 0; k < docs; ++k, ++number)
                execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_type, "
                                       "doc_file_type, protect_flag, create_emp_guid, remark) "
                                       "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                        {firm.guid('D', number), caseGuid,
                         pick(8) == 0 ? QVariant() : QVariant(QString::number(number) + u'-' + some().toString()), some(),
                         pick(3), 1 + pick(2), pick(3), author(), some()});
        }
        m_conn->commit();
    }

};

} // namespace

TEST_P(FirmDbCaseDocFindEquivalenceTest, EveryFieldPatternAndFilterAnswersAsBefore)
{
    CaseRuleFirm firm(*m_conn, 47);
    firm.build(/*cases*/ 100, /*employees*/ 12, /*shares*/ 450);
    ASSERT_NO_FATAL_FAILURE(addDocuments(firm));

    const QStringList fields = {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("remark"),
                                QStringLiteral("other")};
    // Every document, a wildcard inside, a literal pattern character, a leading piece, nothing found.
    const QStringList patterns = {QString(), QStringLiteral("*a?*"), QStringLiteral("*9%*"),
                                  QStringLiteral("王*"), QStringLiteral("无此内容")};
    struct Choice
    {
        const char *name;
        QString caseGuid, type, fileType, protect, emp;
    };
    const std::vector<Choice> choices = {
        {"none", QString(), QStringLiteral("-1"), QString(), QStringLiteral("-1"), QString()},
        {"type and file type", QString(), QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("-1")},
        {"protected", QString(), QString(), QStringLiteral("-1"), QStringLiteral("1"), QString()},
        {"shared by an author", QString(), QStringLiteral("-1"), QString(), QStringLiteral("0"), firm.employeeGuids().at(2)},
        {"one case", firm.caseGuids().at(5), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QString()},
    };
    std::vector<Filter> finderFilters;
    for (const Choice &c : choices)
        finderFilters.push_back({c.name,
                                 {{QStringLiteral("caseguid"), c.caseGuid},
                                  {QStringLiteral("type"), c.type},
                                  {QStringLiteral("filetype"), c.fileType},
                                  {QStringLiteral("protect"), c.protect},
                                  {QStringLiteral("emp"), c.emp}}});
    QStringList viewers;
    for (qsizetype i = 0; i < firm.employeeGuids().size(); i += 4)
        viewers.append(firm.employeeGuids().at(i));
    viewers << firm.guid('9', 777777) << QString();

    qsizetype found = 0;
    ASSERT_NO_FATAL_FAILURE(
        compareFinds(QStringLiteral("case.doc.finditemlist"), fields, patterns, finderFilters, viewers, found));
    EXPECT_GT(found, 300);
    // Every employee, those without a user among them, asking for every document.
    ASSERT_NO_FATAL_FAILURE(compareFinds(QStringLiteral("case.doc.finditemlist"), fields, {QString()},
                                         {finderFilters.front()}, firm.employeeGuids(), found));
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseDocFindEquivalenceTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
