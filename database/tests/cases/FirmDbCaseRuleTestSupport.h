// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FirmDbFuncTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QFile>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <random>
#include <utility>
#include <vector>

// A firm made at random for the case right's tests: departments, roles, employees (most with a user),
// users without an employee, cases whose owners may be missing, people named on cases in every role,
// and sharing entries for users, roles and all users at every level of the rights tree, granting and
// denying, many stored right by right. The same seed makes the same firm; GUIDs carry the seed, so
// several firms can live in one database.
namespace firmdbtest {

class CaseRuleFirm
{
public:
    CaseRuleFirm(pelk::db::Connection &conn, unsigned seed) : m_conn(conn), m_seed(seed), m_random(seed) {}

    void build(int cases, int employees, int shares)
    {
        m_conn.beginTransaction();
        addPeople(employees);
        addCases(cases);
        addShares(shares);
        m_conn.commit();
    }

    QString guid(char kind, int n) const
    {
        return QStringLiteral("{%1%2000-0000-0000-0000-%3}")
            .arg(QLatin1Char(kind))
            .arg(m_seed % 10000, 4, 10, QLatin1Char('0'))
            .arg(n, 12, 10, QLatin1Char('0'))
            .mid(0, 38);
    }

    const QStringList &caseGuids() const { return m_cases; }
    const QStringList &employeeGuids() const { return m_emps; }
    const QStringList &userGuids() const { return m_users; }

private:
    static inline const QString kAll = QStringLiteral("{00000000-0000-0000-0000-000000000002}");

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return pick(100) < percent; }

    void run(const QString &sql, const QVariantList &values) { m_conn.execute(pelk::db::Statement{sql, values}); }

    static QVariant orNull(const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); }

    // An employee of the firm, now and then one that no table knows, or none.
    QString someEmployee(int missingPercent, int nonePercent)
    {
        if (chance(nonePercent))
            return {};
        if (chance(missingPercent))
            return guid('9', 900000 + pick(1000));
        return m_emps.at(pick(int(m_emps.size())));
    }

    void addPeople(int employees)
    {
        for (int d = 0; d < 3; ++d) {
            m_depts.append(guid('D', d));
            run(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name) VALUES ($1, $2, $3)"),
                {m_depts.last(), QStringLiteral("T%1-%2").arg(m_seed).arg(d),
                 QStringLiteral("部门%1-%2").arg(m_seed).arg(d)});
        }
        for (int r = 0; r < 4; ++r) {
            m_roles.append(guid('B', r));
            run(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, $2)"),
                {m_roles.last(), QStringLiteral("角色%1-%2").arg(m_seed).arg(r)});
        }
        int userNo = 0;
        const auto addUser = [&](const QString &empGuid) {
            m_users.append(guid('F', userNo));
            const QString role = chance(15) ? QString() : m_roles.at(pick(int(m_roles.size())));
            run(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, $2, $3, $4, $5)"),
                {m_users.last(), QStringLiteral("u%1-%2").arg(m_seed).arg(userNo),
                 QStringLiteral("用户%1").arg(userNo), orNull(empGuid), orNull(role)});
            ++userNo;
        };
        for (int e = 0; e < employees; ++e) {
            m_emps.append(guid('E', e));
            run(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, dept_guid) "
                               "VALUES ($1, $2, $3, 3, $4)"),
                {m_emps.last(), QStringLiteral("E%1-%2").arg(m_seed).arg(e), QStringLiteral("员工%1").arg(e),
                 m_depts.at(pick(int(m_depts.size())))});
            if (!chance(20))
                addUser(m_emps.last());
        }
        // Users that no employee stands behind, and one whose employee is gone.
        for (int i = 0; i < 4; ++i)
            addUser(QString());
        addUser(guid('9', 999999));
    }

    void addCases(int cases)
    {
        for (int c = 0; c < cases; ++c) {
            m_cases.append(guid('A', c));
            run(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, $2, '合同纠纷', 30, $3, $4)"),
                {m_cases.last(), QStringLiteral("%1-%2").arg(m_seed).arg(c, 5, 10, QLatin1Char('0')),
                 orNull(someEmployee(5, 5)), orNull(someEmployee(5, 10))});
            const int named = pick(5);
            for (int n = 0; n < named; ++n) {
                const int type = 1 + pick(5); // 1 to 3 give the view rights, 4 and 5 none
                run(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) "
                                   "VALUES ($1, $2, $3)"),
                    {m_cases.last(), orNull(someEmployee(5, 5)), type});
            }
        }
    }

    void addShares(int shares)
    {
        QList<std::pair<QString, QString>> nodes; // _guid_, path_str of the case tree, groups included
        {
            auto rs = m_conn.execute(pelk::db::Statement{
                QStringLiteral("SELECT _guid_, path_str, _type_ FROM s_sys_res_func ORDER BY path_str"), {}});
            for (; !rs->atEnd(); rs->moveNext())
                if (rs->field(2).value().toInt() == 1 || chance(10)) // now and then a contact node
                    nodes.append({rs->field(0).value().toString(), rs->field(1).value().toString()});
        }
        int n = 0;
        const auto addShare = [&](const QString &caseGuid, const QString &user, const QString &role,
                                  const QString &node, int accessType, int resType) {
            run(QStringLiteral("INSERT INTO d_access_res (_guid_, res_guid, res_type, user_guid, role_guid, "
                               "res_func_guid, access_type) VALUES ($1, $2, $3, $4, $5, $6, $7)"),
                {guid('S', n++), caseGuid, resType, orNull(user), orNull(role), node, accessType});
        };
        while (n < shares) {
            const QString caseGuid = chance(3) ? guid('9', 800000 + pick(100)) : m_cases.at(pick(int(m_cases.size())));
            QString user, role;
            switch (pick(6)) {
            case 0: case 1: user = m_users.at(pick(int(m_users.size()))); break;
            case 2: role = m_roles.at(pick(int(m_roles.size()))); break;
            case 3: user = kAll; break;
            case 4: role = kAll; break;
            default:
                user = m_users.at(pick(int(m_users.size())));
                role = m_roles.at(pick(int(m_roles.size())));
            }
            const int accessType = chance(25) ? 0 : 1;
            const int resType = chance(5) ? 2 : 1;
            if (chance(30)) {
                // Right by right: every key of one branch of the tree, as the sharing dialog stores it.
                const auto &top = nodes.at(pick(int(nodes.size())));
                for (const auto &node : nodes)
                    if (node.second.startsWith(top.second))
                        addShare(caseGuid, user, role, node.first, accessType, resType);
            } else {
                addShare(caseGuid, user, role, nodes.at(pick(int(nodes.size()))).first, accessType, resType);
            }
        }
    }

    pelk::db::Connection &m_conn;
    unsigned m_seed;
    std::mt19937 m_random;
    QStringList m_depts, m_roles, m_emps, m_users, m_cases;
};

// A search restated against its statement before: the definitions' texts read from their files and
// each run with its values written in, every row compared as text.
class FirmDbFindEquivalenceTest : public FirmDbFuncTest
{
protected:
    static QString readText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The statement a definition runs for the field, its values written in: each text runs once, so
    // PostgreSQL plans it for these values.
    static QString statement(const pelk::xml::Document &doc, const QString &function, const Params &params)
    {
        QString field;
        for (const auto &[name, value] : params)
            if (name == u"field")
                field = value;
        const QString def = QStringLiteral("//functiondef[@name=") + pelk::xml::xpathLiteral(function) + u']';
        pelk::xml::Node sql = doc.selectSingleNode(def + QStringLiteral("/function[@is=") + pelk::xml::xpathLiteral(field)
                                                   + QStringLiteral("]/param[@name='sql']"));
        if (sql.isNull())
            sql = doc.selectSingleNode(def + QStringLiteral("/function[not(@is)]/param[@name='sql']"));
        QString text = sql.isNull() ? QString() : sql.text();
        for (const auto &[name, value] : params)
            text.replace(u'%' + name + u'%', value);
        return text;
    }

    // Every row of a statement, each as its values joined by tabs.
    QStringList table(const QString &sql)
    {
        QStringList lines;
        for (auto rs = m_conn->execute(pelk::db::Statement{sql, {}}); !rs->atEnd(); rs->moveNext()) {
            QStringList values;
            for (qint32 i = 0; i < rs->fieldCount(); ++i)
                values << (rs->field(i).value().isNull() ? QStringLiteral("<null>") : text(rs->field(i).value()));
            lines << values.join(u'\t');
        }
        return lines;
    }

    // The rows of the statement before, as table reads them; a test may run it otherwise.
    virtual QStringList tableBefore(const QString &sql) { return table(sql); }

    // A filter of the finder: its name and the values it adds to the viewer, pattern and field.
    struct Filter
    {
        const char *name;
        Params params;
    };

    // Every field, pattern, filter and viewer through the definition sFunction of m_now and its
    // statement before (sFunction "_before" of m_before): the same rows in the same order, by the
    // statement texts and by the engine's run. Each content field (all but "other") finds something
    // somewhere, so that its comparison means something; found counts the rows of all the runs.
    void compareFinds(const QString &sFunction, const QStringList &fields, const QStringList &patterns,
                      const std::vector<Filter> &filters, const QStringList &viewers, qsizetype &found)
    {
        found = 0;
        for (const QString &field : fields) {
            qsizetype fieldFound = 0;
            for (const QString &pattern : patterns) {
                for (const Filter &filter : filters) {
                    for (const QString &viewer : viewers) {
                        SCOPED_TRACE(field.toStdString() + " '" + pattern.toStdString() + "' " + filter.name + " "
                                     + viewer.toStdString());
                        Params params = {{QStringLiteral("empguid"), viewer},
                                         {QStringLiteral("findstr"), pattern},
                                         {QStringLiteral("field"), field}};
                        params.insert(params.end(), filter.params.begin(), filter.params.end());
                        const QString beforeText = statement(m_before, sFunction + QStringLiteral("_before"), params);
                        const QString nowText = statement(m_now, sFunction, params);
                        ASSERT_FALSE(beforeText.isEmpty());
                        ASSERT_FALSE(nowText.isEmpty());
                        const QStringList before = tableBefore(beforeText);
                        ASSERT_EQ(table(nowText), before);
                        // The engine's run binds the values and, on PostgreSQL, soon takes a plan for
                        // any values: the same rows in the same order.
                        QStringList keys;
                        for (const QString &line : before)
                            keys << line.section(u'\t', 0, 0);
                        EXPECT_EQ(column(rows(sFunction, params), QStringLiteral("_guid_")), keys);
                        fieldFound += before.size();
                    }
                }
            }
            if (field != u"other") {
                EXPECT_GT(fieldFound, 0) << field.toStdString();
            }
            found += fieldFound;
        }
    }

    pelk::xml::Document m_before, m_now;
};

} // namespace firmdbtest
