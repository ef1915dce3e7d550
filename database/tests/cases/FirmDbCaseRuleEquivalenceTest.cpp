// SPDX-License-Identifier: GPL-3.0-or-later
// The case right as restated for a firm's scale answers exactly what the first rule answered: both
// views side by side on a randomised firm (employees with and without users, users without
// employees, roles, departments, cases with owners that are missing, named people of every kind,
// sharing entries at every level and right by right, for users, roles and all users, granting and
// denying), compared row for row on both backends.
#include "FirmDbCaseRuleTestSupport.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

TEST_P(FirmDbCaseRuleEquivalenceTest, CaseManagementListsAnswerWhatTheFirstRuleLetsEachEmployeeSee)
{
    ASSERT_NO_FATAL_FAILURE(loadOldRule());
    CaseRuleFirm firm(*m_conn, 11);
    firm.build(/*cases*/ 200, /*employees*/ 25, /*shares*/ 900);
    // The employee's own, named and other cases as the first rule decided them.
    const QString expected = QStringLiteral(
        "SELECT c._guid_ FROM d_case c WHERE "
        "(%1 AND c.charge_emp_guid = $1) "
        "OR (%2 AND COALESCE(c.charge_emp_guid, '') <> $1 "
        "  AND EXISTS (SELECT 1 FROM d_case_contact cc WHERE cc.case_guid = c._guid_ AND cc.emp_guid = $1)) "
        "OR (%3 AND COALESCE(c.charge_emp_guid, '') <> $1 "
        "  AND NOT EXISTS (SELECT 1 FROM d_case_contact cc WHERE cc.case_guid = c._guid_ AND cc.emp_guid = $1) "
        "  AND EXISTS (SELECT 1 FROM v_case_right_before r WHERE r.case_guid = c._guid_ AND r.emp_guid = $1 "
        "    AND r.view_flag = 1)) "
        "ORDER BY COALESCE(c.case_id, ''), c._guid_");
    const int flagSets[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    int listed = 0;
    const auto compareLists = [&] {
        for (const QString &emp : firm.employeeGuids()) {
            for (const auto &flags : flagSets) {
                SCOPED_TRACE(emp.toStdString() + " " + std::to_string(flags[0]) + std::to_string(flags[1]) +
                             std::to_string(flags[2]));
                QStringList before;
                auto rs = m_conn->execute(pelk::db::Statement{
                    expected.arg(flags[0] ? "1 = 1" : "1 = 0", flags[1] ? "1 = 1" : "1 = 0", flags[2] ? "1 = 1" : "1 = 0"),
                    {emp}});
                for (; !rs->atEnd(); rs->moveNext())
                    before.append(rs->field(0).value().toString());
                const auto now = rows(QStringLiteral("case.getcaselist"),
                                      {{QStringLiteral("empguid"), emp},
                                       {QStringLiteral("casetype"), QStringLiteral("0")},
                                       {QStringLiteral("casestatus"), QStringLiteral("0")},
                                       {QStringLiteral("fromdate"), QStringLiteral("1901-12-31")},
                                       {QStringLiteral("todate"), QStringLiteral("2999-12-31")},
                                       {QStringLiteral("mycase"), QString::number(flags[0])},
                                       {QStringLiteral("involvecase"), QString::number(flags[1])},
                                       {QStringLiteral("othercase"), QString::number(flags[2])},
                                       {QStringLiteral("casecategory"), QString()}});
                EXPECT_EQ(column(now, QStringLiteral("_guid_")), before);
                listed += int(before.size());
            }
        }
    };
    compareLists();
    EXPECT_GT(listed, 200);
    // As the rights tree changes: the only view key below the nodes that sharing entries grant
    // most, then the view keys elsewhere gone, so that other cases are seen by other keys.
    listed = 0;
    execute(QStringLiteral("INSERT INTO s_sys_res_func (_guid_, _name_, path_str, _type_, res_uid) "
                           "SELECT $1, '测试', g.path_str || 'ZZZZZZZZ', 1, 'case.zztest.view' FROM s_sys_res_func g "
                           "JOIN d_access_res s ON s.res_func_guid = g._guid_ AND s.res_type = 1 AND s.access_type <> 0 "
                           "WHERE g._type_ = 1 GROUP BY g._guid_, g.path_str ORDER BY COUNT(*) DESC, g.path_str LIMIT 1"),
            {firm.guid('Z', 2)});
    execute(QStringLiteral("DELETE FROM s_sys_res_func WHERE _type_ = 1 AND res_uid LIKE '%.view' AND _guid_ <> $1"),
            {firm.guid('Z', 2)});
    {
        SCOPED_TRACE("the rights tree changed");
        compareLists();
    }
    EXPECT_GT(listed, 0);
}

// The right check states the rule for one user and one case on its own: every user's answer on a
// sample of cases and every key, a key in upper case, a key no right names, a case that does not exist
// and a user who left, against what the rule's view grants.
TEST_P(FirmDbCaseRuleEquivalenceTest, RightCheckAnswersWhatTheRuleGrantsEachUser)
{
    CaseRuleFirm firm(*m_conn, 23);
    firm.build(/*cases*/ 90, /*employees*/ 18, /*shares*/ 700);
    const QString leaver = firm.userGuids().at(1);
    execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1 WHERE _guid_ = $1"), {leaver});

    QSet<QString> granted;
    auto rs = m_conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT DISTINCT user_guid, case_guid, res_uid FROM v_case_right WHERE user_guid IS NOT NULL"),
        {}});
    for (; !rs->atEnd(); rs->moveNext())
        granted.insert(text(rs->field(0).value()) + u' ' + text(rs->field(1).value()) + u' '
                       + text(rs->field(2).value()));
    QStringList keys;
    auto keyRows = m_conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT res_uid FROM s_sys_res_func WHERE _type_ = 1 AND res_uid IS NOT NULL ORDER BY res_uid"),
        {}});
    for (; !keyRows->atEnd(); keyRows->moveNext())
        keys.append(text(keyRows->field(0).value()));
    ASSERT_GT(keys.size(), 5);
    keys.append(keys.at(2).toUpper());
    keys.append(QStringLiteral("case.nosuchright"));
    QStringList cases;
    for (qsizetype i = 0; i < firm.caseGuids().size(); i += 6)
        cases.append(firm.caseGuids().at(i));
    cases.append(firm.guid('c', 99999));

    int yes = 0;
    int no = 0;
    for (const QString &user : firm.userGuids()) {
        for (const QString &caseGuid : cases) {
            for (const QString &key : keys) {
                const bool grants = user != leaver && granted.contains(user + u' ' + caseGuid + u' ' + key.toLower())
                                    && key.toLower().toUpper() == key.toUpper();
                QString reason;
                if (grants)
                    reason = QString();
                else if (user == leaver)
                    reason = QStringLiteral("当前用户无效或已被停用。");
                else if (!firm.caseGuids().contains(caseGuid))
                    reason = QStringLiteral("该卷宗不存在。");
                else
                    reason = QStringLiteral("您没有该卷宗的此项权限。");
                const auto answer = rows(QStringLiteral("pco.AccValidateRes"),
                                         {{QStringLiteral("userguid"), user},
                                          {QStringLiteral("resguid"), caseGuid},
                                          {QStringLiteral("uid"), key},
                                          {QStringLiteral("ResType"), QStringLiteral("1")}});
                ASSERT_EQ(answer.size(), 1u) << user.toStdString() << " " << caseGuid.toStdString();
                const std::string where = user.toStdString() + " " + caseGuid.toStdString() + " " + key.toStdString();
                EXPECT_EQ(answer[0].at(QStringLiteral("result_code")), grants ? QStringLiteral("0") : QStringLiteral("1"))
                    << where;
                EXPECT_EQ(answer[0].at(QStringLiteral("result_str")), reason) << where;
                (grants ? yes : no) += 1;
            }
        }
    }
    // Owners, named people and sharing all granted something, and refused much more.
    EXPECT_GT(yes, 300);
    EXPECT_GT(no, yes);
}

// The check finds the nodes that decide a key in a table kept beside the rights tree: as the tree
// changes (a key added below a shared node, moved below another, the node above it removed), it
// answers what the rule's view answers.
TEST_P(FirmDbCaseRuleEquivalenceTest, RightCheckFollowsTheRightsTreeAsItChanges)
{
    CaseRuleFirm firm(*m_conn, 29);
    firm.build(/*cases*/ 40, /*employees*/ 10, /*shares*/ 500);
    // The case nodes that sharing entries grant, most granted first.
    QList<std::pair<QString, QString>> nodes; // _guid_, path_str
    auto rs = m_conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT g._guid_, g.path_str FROM s_sys_res_func g "
                       "JOIN d_access_res s ON s.res_func_guid = g._guid_ AND s.res_type = 1 AND s.access_type <> 0 "
                       "WHERE g._type_ = 1 GROUP BY g._guid_, g.path_str ORDER BY COUNT(*) DESC, g.path_str"),
        {}});
    for (; !rs->atEnd(); rs->moveNext())
        nodes.append({text(rs->field(0).value()), text(rs->field(1).value())});
    ASSERT_GE(nodes.size(), 2);
    const auto first = nodes.front();
    const auto other = *std::find_if(nodes.begin() + 1, nodes.end(), [&](const auto &n) {
        return !n.second.startsWith(first.second) && !first.second.startsWith(n.second);
    });
    const QString key = QStringLiteral("case.zztest.view");
    const QString keyGuid = firm.guid('Z', 1);
    const QString below = first.second + QStringLiteral("ZZZZZZZZ");
    const QString belowOther = other.second + QStringLiteral("ZZZZZZZZ");
    struct Step
    {
        const char *name;
        QString sql;
        QVariantList values;
    };
    const std::vector<Step> steps = {
        {"a key added below a shared node",
         QStringLiteral("INSERT INTO s_sys_res_func (_guid_, _name_, path_str, _type_, res_uid) VALUES ($1, '测试', $2, 1, $3)"),
         {keyGuid, below, key}},
        {"the key moved below another node", QStringLiteral("UPDATE s_sys_res_func SET path_str = $1 WHERE _guid_ = $2"),
         {belowOther, keyGuid}},
        {"the node above it removed", QStringLiteral("DELETE FROM s_sys_res_func WHERE _guid_ = $1"), {other.first}},
    };
    QStringList cases;
    for (qsizetype i = 0; i < firm.caseGuids().size(); i += 2)
        cases.append(firm.caseGuids().at(i));
    std::vector<QSet<QString>> grantedAt;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        execute(step.sql, step.values);
        QSet<QString> granted;
        auto rights = m_conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT DISTINCT user_guid, case_guid FROM v_case_right WHERE user_guid IS NOT NULL AND res_uid = $1"),
            {key}});
        for (; !rights->atEnd(); rights->moveNext())
            granted.insert(text(rights->field(0).value()) + u' ' + text(rights->field(1).value()));
        int yes = 0;
        for (const QString &user : firm.userGuids()) {
            for (const QString &caseGuid : cases) {
                const auto answer = rows(QStringLiteral("pco.AccValidateRes"),
                                         {{QStringLiteral("userguid"), user},
                                          {QStringLiteral("resguid"), caseGuid},
                                          {QStringLiteral("uid"), key},
                                          {QStringLiteral("ResType"), QStringLiteral("1")}});
                ASSERT_EQ(answer.size(), 1u);
                const bool grants = granted.contains(user + u' ' + caseGuid);
                EXPECT_EQ(answer[0].at(QStringLiteral("result_code")), grants ? QStringLiteral("0") : QStringLiteral("1"))
                    << user.toStdString() << " " << caseGuid.toStdString();
                yes += grants ? 1 : 0;
            }
        }
        EXPECT_GT(yes, 0);
        grantedAt.push_back(granted);
    }
    // Each change of the tree let other users through.
    EXPECT_NE(grantedAt.at(1), grantedAt.at(0));
    EXPECT_NE(grantedAt.at(2), grantedAt.at(1));
}

// The conflict check's client test names the latest other client case the user may view, as the
// statement over the rule's view named it, for every user, contact and case under check.
TEST_P(FirmDbCaseRuleEquivalenceTest, ConflictCheckNamesTheCaseTheRuleLetsTheUserView)
{
    CaseRuleFirm firm(*m_conn, 13);
    firm.build(/*cases*/ 240, /*employees*/ 25, /*shares*/ 1200);
    const QStringList &cases = firm.caseGuids();
    for (int i = 0; i < cases.size(); ++i)
        execute(QStringLiteral("UPDATE d_case SET create_date = $1 WHERE _guid_ = $2"),
                {i % 9 == 0 ? QVariant() : QVariant(QDate(2020, 1, 1).addDays((i * 37) % 400).toString(Qt::ISODate)),
                 cases[i]});
    // Six clients, each named on every n-th case as the client or another client.
    QStringList contacts;
    for (int n = 0; n < 6; ++n) {
        contacts << firm.guid('K', n);
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, customer_flag) VALUES ($1, $2, 1)"),
                {contacts.last(), QStringLiteral("委托人%1").arg(n)});
        for (int i = n; i < cases.size(); i += 3 + n)
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, $3)"),
                    {cases[i], contacts.last(), 4 + i % 2});
    }
    const QString before = QStringLiteral(
        "SELECT c.display_name, c.customer_flag, "
        "  (SELECT cc.case_guid FROM d_case_contact cc JOIN d_case k ON k._guid_ = cc.case_guid "
        "    WHERE cc.contact_guid = c._guid_ AND cc.case_contact_type IN (4, 5) AND cc.case_guid <> upper($2) "
        "      AND EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = k._guid_ "
        "        AND r.user_guid = upper($3) AND r.view_flag = 1) "
        "    ORDER BY CASE WHEN k.create_date IS NULL THEN 1 ELSE 0 END, k.create_date DESC, k._guid_ DESC "
        "    LIMIT 1) AS case_guid, "
        "  CASE WHEN EXISTS (SELECT 1 FROM d_case_contact cc WHERE cc.contact_guid = c._guid_ "
        "    AND cc.case_contact_type IN (4, 5) AND cc.case_guid <> upper($2)) THEN 1 ELSE 0 END AS client_case_flag "
        "FROM d_contact c WHERE c._guid_ = upper($1)");
    QStringList users = firm.userGuids();
    users << QStringLiteral("{00000000-0000-0000-0000-00000000FFFF}");
    int named = 0;
    int unnamed = 0;
    for (const QString &user : std::as_const(users)) {
        for (int n = 0; n < contacts.size(); ++n) {
            // The case under check: one that names the client, or one that does not.
            const QString underCheck = cases[(n + users.indexOf(user)) % 2 == 0 ? n : n + 1];
            SCOPED_TRACE(QString(user + u' ' + contacts[n] + u' ' + underCheck).toStdString());
            auto rs = m_conn->execute(pelk::db::Statement{before, {contacts[n], underCheck, user}});
            ASSERT_FALSE(rs->atEnd());
            const QString expectedCase = text(rs->field(2).value());
            const auto now = rows(QStringLiteral("case.chkcontactcustomerinfo"),
                                  {{QStringLiteral("guid"), contacts[n]},
                                   {QStringLiteral("caseguid"), underCheck},
                                   {QStringLiteral("userguid"), user}});
            ASSERT_EQ(now.size(), 1u);
            EXPECT_EQ(now.front().at(QStringLiteral("case_guid")), expectedCase);
            EXPECT_EQ(now.front().at(QStringLiteral("client_case_flag")), text(rs->field(3).value()));
            EXPECT_EQ(now.front().at(QStringLiteral("display_name")), text(rs->field(0).value()));
            (expectedCase.isEmpty() ? unnamed : named)++;
        }
    }
    // Both answers took part: a case the user may view, and none (the unknown user's at least).
    EXPECT_GT(named, 20);
    EXPECT_GE(unnamed, 6);
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseRuleEquivalenceTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
