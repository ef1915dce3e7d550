// SPDX-License-Identifier: GPL-3.0-or-later
// The case right as restated for a firm's scale answers exactly what the first rule answered: both
// views side by side on a randomised firm (employees with and without users, users without
// employees, roles, departments, cases with owners that are missing, named people of every kind,
// sharing entries at every level and right by right, for users, roles and all users, granting and
// denying), compared row for row on both backends.
#include "FirmDbCaseRuleTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

class FirmDbCaseRuleEquivalenceTest : public FirmDbFuncTest
{
protected:
    // Every row a rule answers, once, in one order: NULL as "-".
    QStringList rowsOf(const QString &view)
    {
        auto rs = m_conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT DISTINCT case_guid, COALESCE(user_guid, '-'), COALESCE(emp_guid, '-'), res_uid, "
                           "view_flag FROM %1 ORDER BY 1, 2, 3, 4, 5")
                .arg(view),
            {}});
        QStringList rows;
        for (; !rs->atEnd(); rs->moveNext()) {
            QStringList cols;
            for (qint32 i = 0; i < rs->fieldCount(); ++i)
                cols.append(text(rs->field(i).value()));
            rows.append(cols.join(u' '));
        }
        return rows;
    }

    void loadOldRule()
    {
        QFile file(sourceFolder(QStringLiteral("tests/fixtures/case_right_before.sql")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        m_conn->execute(QString::fromUtf8(file.readAll()));
    }
};

} // namespace

TEST_P(FirmDbCaseRuleEquivalenceTest, RestatedRuleAnswersTheFirstRulesRowsOnARandomFirm)
{
    ASSERT_NO_FATAL_FAILURE(loadOldRule());
    // A second firm joins the first: its sharing entries meet the first firm's cases and people too.
    for (const unsigned seed : {7u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CaseRuleFirm firm(*m_conn, seed);
        firm.build(/*cases*/ 300, /*employees*/ 40, /*shares*/ 1600);
        const QStringList before = rowsOf(QStringLiteral("v_case_right_before"));
        const QStringList now = rowsOf(QStringLiteral("v_case_right"));
        // A firm that gave few rights would prove little: each way to a right must have answered.
        ASSERT_GT(before.size(), 5000);
        EXPECT_EQ(now.size(), before.size());
        QStringList missing, extra;
        const QSet<QString> beforeSet(before.begin(), before.end());
        const QSet<QString> nowSet(now.begin(), now.end());
        for (const QString &row : before)
            if (!nowSet.contains(row))
                missing.append(row);
        for (const QString &row : now)
            if (!beforeSet.contains(row))
                extra.append(row);
        EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 10).join(u'\n').toStdString();
        EXPECT_TRUE(extra.isEmpty()) << extra.mid(0, 10).join(u'\n').toStdString();
        // Users without employees, employees without users and denied sharing entries all took part.
        EXPECT_GT(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM v_case_right WHERE emp_guid IS NULL")).toInt(), 0);
        EXPECT_GT(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM v_case_right WHERE user_guid IS NULL")).toInt(), 0);
        EXPECT_GT(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM d_access_res WHERE access_type = 0")).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseRuleEquivalenceTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
