// SPDX-License-Identifier: GPL-3.0-or-later
// The case finder's search, restated so that the rule and a party's match are asked case by case,
// answers every row as it did before: on a randomised firm (the case rule's firm, with parties that
// are contacts or only names, telephone numbers, e-mail and web addresses, case types, legal
// departments and legal aid), each field with every kind of pattern and filter, for employees, an
// unknown viewer and none, on both backends; the engine's own runs of the search find the same cases.
// The statement before lives in fixtures/case_find_before.xml under another name.
#include "FirmDbCaseRuleTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <random>

using namespace firmdbtest;

namespace {

class FirmDbCaseFindEquivalenceTest : public FirmDbFindEquivalenceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFindEquivalenceTest::SetUp());
        ASSERT_TRUE(m_before.loadXml(readText(sourceFolder(QStringLiteral("tests/fixtures/case_find_before.xml")))));
        ASSERT_TRUE(m_now.loadXml(readText(sourceFolder(QStringLiteral("funclib/case.xml")))));
    }

    // What the search finds: contents of cases and parties drawn from short pieces, so that patterns
    // match some and not others; a third of the parties are names only, without a contact (a contact
    // appears once on a case).
    void addContents(const CaseRuleFirm &firm)
    {
        std::mt19937 rng(1380);
        const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QStringList pieces = {QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("合同"),
                                    QStringLiteral("A1"), QStringLiteral("b_2"), QStringLiteral("9%")};
        const auto some = [&]() -> QVariant {
            if (pick(5) == 0)
                return {};
            return QString(pieces.at(pick(int(pieces.size()))) + pieces.at(pick(int(pieces.size()))));
        };
        const QStringList categories = {firm.guid('G', 1), firm.guid('G', 2)};
        constexpr int contacts = 60;
        m_conn->beginTransaction();
        for (int k = 0; k < contacts; ++k)
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, tel_o, tel_f, tel_h, tel_m, "
                                   "email, website) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                    {firm.guid('K', k), pick(5) == 0 ? QVariant() : QVariant(QString::number(k) + some().toString()), QVariant(QStringLiteral("客户%1").arg(k) + some().toString()), some(), some(), some(), some(),
                     some(), some()});
        int next = 0;
        int number = 0;
        for (const QString &caseGuid : firm.caseGuids()) {
            execute(QStringLiteral("UPDATE d_case SET case_id = $2, case_name = $3, case_reason_note = $4, case_desc = $5, "
                                   "case_type = $6, case_category_guid = $7, case_legal_aid_flag = $8 WHERE _guid_ = $1"),
                    {caseGuid, pick(8) == 0 ? QVariant() : QVariant(QString::number(number) + u'-' + some().toString()), some(),
                     some(), some(), 1 + pick(3), pick(4) == 0 ? QVariant() : QVariant(categories.at(pick(2))), pick(2)});
            ++number;
            const int parties = pick(4);
            for (int p = 0; p < parties; ++p) {
                static const int types[] = {4, 5, 44, 45, 46, 1};
                execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, "
                                       "case_contact_type) VALUES ($1, $2, $3, $4)"),
                        {caseGuid, pick(3) == 0 ? QVariant() : QVariant(firm.guid('K', next++ % contacts)), some(),
                         types[pick(6)]});
            }
        }
        m_conn->commit();
    }

    // The statement before, which PostgreSQL plans as a loop over the rule's whole answer for every
    // candidate when a filter looks selective (past the time-out even here): planned without such
    // loops, which changes how it runs, not what it answers.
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
};

} // namespace

TEST_P(FirmDbCaseFindEquivalenceTest, EveryFieldPatternAndFilterAnswersAsBefore)
{
    CaseRuleFirm firm(*m_conn, 31);
    firm.build(/*cases*/ 160, /*employees*/ 14, /*shares*/ 700);
    ASSERT_NO_FATAL_FAILURE(addContents(firm));

    const QStringList fields = {QStringLiteral("id"),      QStringLiteral("name"),   QStringLiteral("dsrid"),
                                QStringLiteral("dsrname"), QStringLiteral("dsrtel"), QStringLiteral("dsremail"),
                                QStringLiteral("other")};
    // Every case, a wildcard inside, a literal pattern character, a leading piece, nothing found.
    const QStringList patterns = {QString(), QStringLiteral("*a?*"), QStringLiteral("*9%*"),
                                  QStringLiteral("王*"), QStringLiteral("无此内容")};
    struct Choice
    {
        const char *name;
        QString type, category, legalAid, emp;
    };
    const std::vector<Choice> choices = {
        {"none", QStringLiteral("-1"), QString(), QStringLiteral("-1"), QString()},
        {"type", QStringLiteral("2"), QStringLiteral("-1"), QString(), QStringLiteral("-1")},
        {"category and aid", QString(), firm.guid('G', 1), QStringLiteral("1"), QString()},
        {"lead", QStringLiteral("-1"), QString(), QStringLiteral("0"), firm.employeeGuids().at(1)},
    };
    std::vector<Filter> finderFilters;
    for (const Choice &c : choices)
        finderFilters.push_back({c.name,
                                 {{QStringLiteral("type"), c.type},
                                  {QStringLiteral("category"), c.category},
                                  {QStringLiteral("legalaid"), c.legalAid},
                                  {QStringLiteral("emp"), c.emp}}});
    QStringList viewers;
    for (qsizetype i = 0; i < firm.employeeGuids().size(); i += 4)
        viewers.append(firm.employeeGuids().at(i));
    viewers << firm.guid('9', 777777) << QString();

    qsizetype found = 0;
    ASSERT_NO_FATAL_FAILURE(
        compareFinds(QStringLiteral("case.finditemlist"), fields, patterns, finderFilters, viewers, found));
    EXPECT_GT(found, 1000);
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseFindEquivalenceTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
