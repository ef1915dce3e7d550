// SPDX-License-Identifier: GPL-3.0-or-later
// The contact card's reads and the name search as the backends plan them on a small firm with its
// statistics taken: the card reaches its contact by index and the search reads the contacts once;
// on SQLite, which plans alike at every size, both reach the sharing entries and users by index; on
// PostgreSQL the search may take the names' trigram indexes. The statements are the definition files'
// own, with the placeholders given plain values (or bound, as the data access binds them).
#include "FirmDbFuncTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace firmdbtest;

namespace {

const QString kEmp = QStringLiteral("{C0A7E900-0000-0000-0000-0000000000E1}");
const QString kContact = QStringLiteral("{C0A7E900-0000-0000-0000-100000000007}");

// The statement of a definition in con.xml, every placeholder replaced by its value.
QString statementOf(const QString &function, const QMap<QString, QString> &values)
{
    return definitionStatement(QStringLiteral("con.xml"), function, values);
}

// The name search's values for a name pattern: persons and organisations of any kind, no other condition.
QMap<QString, QString> nameSearchValues(const QString &findname)
{
    QMap<QString, QString> values{{QStringLiteral("empguid"), kEmp},
                                  {QStringLiteral("findname"), findname},
                                  {QStringLiteral("inccompany"), QStringLiteral("1")},
                                  {QStringLiteral("incperson"), QStringLiteral("1")},
                                  {QStringLiteral("contacttype"), QStringLiteral("-1")},
                                  {QStringLiteral("customer"), QStringLiteral("-1")}};
    for (const char *empty : {"findid", "findtel", "findaddress", "findemail", "findpersonal", "findremark", "emp"})
        values.insert(QString::fromLatin1(empty), QString());
    return values;
}

// The plan's lines: SQLite's details, PostgreSQL's text.
QStringList planOf(pelk::db::Connection &conn, const QString &sql, bool sqlite)
{
    QStringList lines;
    auto rs = conn.execute(pelk::db::Statement{(sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN "))
                                                   + sql,
                                               {}});
    for (; !rs->atEnd(); rs->moveNext())
        lines << rs->field(rs->fieldCount() - 1).value().toString().trimmed();
    return lines;
}

// Full reads of a table in a plan; SQLite names a table by its alias, so every alias the
// statement and the views give it counts.
int fullScans(const QStringList &plan, const QString &table, const QStringList &aliases, bool sqlite)
{
    int scans = 0;
    for (const QString &line : plan) {
        if (sqlite) {
            for (const QString &name : aliases + QStringList{table}) {
                const QRegularExpression scan(QStringLiteral("^SCAN %1( |$)").arg(name));
                if (scan.match(line).hasMatch() && !line.contains(QStringLiteral("INDEX")))
                    ++scans;
            }
        } else if (line.contains(QStringLiteral("Seq Scan on ") + table + u' ')
                   || line.endsWith(QStringLiteral("Seq Scan on ") + table)) {
            ++scans;
        }
    }
    return scans;
}

// PostgreSQL's full reads of a table under one alias ("k", or "n" with its copies "n_1"...).
int pgScans(const QStringList &plan, const QString &table, const QString &alias)
{
    const QRegularExpression scan(QStringLiteral("Seq Scan on %1 %2(_\\d+)?( |$)").arg(table, alias));
    int scans = 0;
    for (const QString &line : plan)
        scans += scan.match(line).hasMatch() ? 1 : 0;
    return scans;
}

class FirmDbContactPlanTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'P1', '律师', 3)"),
                {kEmp});
        // Two thousand contacts, a tenth of them shared by entries: enough that a full read costs more
        // than an index on both backends.
        m_conn->execute(pelk::db::Statement{
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, share_level, "
                           "share_content) "
                           "SELECT '{C0A7E900-0000-0000-0000-' || CAST(100000000000 + i AS VARCHAR(20)) || '}', "
                           "'P' || CAST(100000 + i AS VARCHAR(20)), '联系人' || CAST(i AS VARCHAR(20)), "
                           "CASE WHEN i % 3 = 0 THEN $1 ELSE NULL END, i % 2, i % 8 FROM n"),
            {kEmp}});
        m_conn->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO d_access_res (_guid_, res_guid, res_type, user_guid, res_func_guid, access_type) "
            "SELECT '{C0A7E900-0000-0000-0001-' || CAST(100000000000 + i AS VARCHAR(20)) || '}', "
            "'{C0A7E900-0000-0000-0000-' || CAST(100000000000 + 10 * i - 3 AS VARCHAR(20)) || '}', 2, "
            "'{00000000-0000-0000-0000-000000000002}', "
            "(SELECT f._guid_ FROM s_sys_res_func f WHERE f._type_ = 2 AND f.res_uid = 'con.con.view'), i % 2 FROM n"));
        m_conn->execute(QStringLiteral("ANALYZE"));
    }

    QStringList aliases()
    {
        // The aliases d_contact carries in the definitions and the schema's views.
        QString text = statementOf(QStringLiteral("con.getcontactitem"), {}) + statementOf(QStringLiteral("con.findcontactlistbyname"), {});
        const QDir views(QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/schema/views"));
        for (const QString &file : views.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(views.filePath(file));
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll());
        }
        QStringList names;
        const QRegularExpression alias(QStringLiteral("\\bd_contact (?:AS )?([a-z]\\w*)"));
        for (auto it = alias.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (name != u"WHERE" && name != u"ON" && !names.contains(name))
                names << name;
        }
        return names;
    }
};

} // namespace

TEST_P(FirmDbContactPlanTest, CardReadsFindTheirRowsByIndex)
{
    const QMap<QString, QString> values{{QStringLiteral("guid"), kContact}, {QStringLiteral("empguid"), kEmp},
                                        {QStringLiteral("contactguid"), kContact}};
    const QStringList names = aliases();
    for (const char *function : {"con.getcontactitem", "con.getempcontactaccessright"}) {
        SCOPED_TRACE(function);
        const QString sql = statementOf(QString::fromLatin1(function), values);
        ASSERT_FALSE(sql.isEmpty());
        ASSERT_FALSE(sql.contains(u'%')) << sql.toStdString();
        const QStringList plan = planOf(*m_conn, sql, isSqlite());
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_EQ(fullScans(plan, QStringLiteral("d_contact"), names, isSqlite()), 0) << plan.join(u'\n').toStdString();
        // PostgreSQL reads a table of a few pages whole, whatever its indexes: the entries' plan is
        // SQLite's to show.
        if (isSqlite()) {
            EXPECT_EQ(fullScans(plan, QStringLiteral("d_access_res"), {QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("s")},
                                true),
                      0)
                << plan.join(u'\n').toStdString();
        }
    }
}

// The card's key names one row of what it shows, which both backends read by the key rather than
// comparing every key of the table.
TEST_P(FirmDbContactPlanTest, CardReadsWhatItsKeyShowsByTheKey)
{
    const QString sql = statementOf(QStringLiteral("con.getcontactitem"),
                                    {{QStringLiteral("guid"), kContact}, {QStringLiteral("empguid"), kEmp}});
    const QStringList plan = planOf(*m_conn, sql, isSqlite());
    ASSERT_FALSE(plan.isEmpty());
    const QString byKey = isSqlite() ? QStringLiteral("SEARCH vs USING INTEGER PRIMARY KEY")
                                     : QStringLiteral("using s_contact_card_sight_pkey on s_contact_card_sight vs");
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const QString &line) { return line.contains(byKey); }))
        << plan.join(u'\n').toStdString();
    EXPECT_EQ(fullScans(plan, QStringLiteral("s_contact_card_sight"), {QStringLiteral("vs")}, isSqlite()), 0)
        << plan.join(u'\n').toStdString();
}

TEST_P(FirmDbContactPlanTest, NameSearchReadsTheContactsOnceAndTheEntriesByIndex)
{
    const QMap<QString, QString> values = nameSearchValues(QStringLiteral("联系人1*"));
    const QString sql = statementOf(QStringLiteral("con.findcontactlistbyname"), values);
    ASSERT_FALSE(sql.contains(u'%')) << sql.toStdString();
    const QStringList plan = planOf(*m_conn, sql, isSqlite());
    // The candidates come from the names' indexes and each reaches its contact by index. PostgreSQL
    // may read the names of a table of a few pages from the table, once for each match, but the rule
    // reaches the candidates' rows by index.
    if (isSqlite()) {
        EXPECT_EQ(fullScans(plan, QStringLiteral("d_contact"), aliases() << QStringLiteral("n"), true), 0)
            << plan.join(u'\n').toStdString();
    } else {
        EXPECT_LE(fullScans(plan, QStringLiteral("d_contact"), {}, false), 2) << plan.join(u'\n').toStdString();
        EXPECT_EQ(pgScans(plan, QStringLiteral("d_contact"), QStringLiteral("k")), 0) << plan.join(u'\n').toStdString();
    }
    if (isSqlite()) {
        EXPECT_EQ(fullScans(plan, QStringLiteral("d_access_res"), {QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("s")},
                            true),
                  0)
            << plan.join(u'\n').toStdString();
        EXPECT_EQ(fullScans(plan, QStringLiteral("s_user"), {QStringLiteral("u")}, true), 0) << plan.join(u'\n').toStdString();
    }
}

// PostgreSQL finds a part of a name of three characters or more through the names' trigram indexes,
// the pattern bound as the data access binds it (a marker planned with its value), not by reading the
// contacts; the upgrade made the indexes. The search finds what it found before.
TEST_P(FirmDbContactPlanTest, NameSearchFindsAPartOfANameByTheTrigramIndexesOnPostgres)
{
    QMap<QString, QString> values = nameSearchValues(QStringLiteral("\x01"));
    QString sql = statementOf(QStringLiteral("con.findcontactlistbyname"), values);
    ASSERT_TRUE(sql.contains(QStringLiteral("'\x01'")));
    if (isSqlite()) {
        // SQLite has no such index: the name's own index serves the match, as before.
        sql.replace(QStringLiteral("'\x01'"), QStringLiteral("'*明华律师*'"));
        EXPECT_EQ(fullScans(planOf(*m_conn, sql, true), QStringLiteral("d_contact"), aliases() << QStringLiteral("n"), true), 0);
        return;
    }
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE tablename = 'd_contact' "
                                             "AND indexname IN ('ix_d_contact_name_trgm', 'ix_d_contact_initials_trgm')")),
              QStringLiteral("2"));
    // Two of the employee's own contacts, one found by its name and one by its short name.
    execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, initials_name, create_emp_guid) VALUES "
                           "('{C0A7E900-0000-0000-0002-000000000001}', 'Q1', '欧阳明华律师事务所', 'OYMH', $1), "
                           "('{C0A7E900-0000-0000-0002-000000000002}', 'Q2', '华南贸易', 'HNMYLSSWS', $1)"),
            {kEmp});
    sql.replace(QStringLiteral("'\x01'"), QStringLiteral("$1"));
    m_conn->execute(QStringLiteral("PREPARE name_search(text) AS ") + sql);
    // A test's few thousand contacts are read whole more cheaply than through a trigram index: with full
    // reads priced out the plan shows whether the statement lets the indexes serve its matches at all.
    m_conn->execute(QStringLiteral("SET enable_seqscan = off"));
    const QStringList plan = planOf(*m_conn, QStringLiteral("EXECUTE name_search('*明华律师*')"), false);
    m_conn->execute(QStringLiteral("RESET enable_seqscan"));
    const QString text = plan.join(u'\n');
    EXPECT_EQ(pgScans(plan, QStringLiteral("d_contact"), QStringLiteral("n")), 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bitmap Index Scan on ix_d_contact_name_trgm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bitmap Index Scan on ix_d_contact_initials_trgm"))) << text.toStdString();
    // A plan made for any value (a kept statement's, after a few runs) reads the names whole: a part of
    // fewer than three characters gives the trigram indexes nothing to look up, and they would be read whole.
    m_conn->execute(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    const QString generic = planOf(*m_conn, QStringLiteral("EXECUTE name_search('*明华*')"), false).join(u'\n');
    m_conn->execute(QStringLiteral("RESET plan_cache_mode"));
    EXPECT_FALSE(generic.contains(QStringLiteral("_trgm"))) << generic.toStdString();
    for (const auto &[pattern, contact] : {std::pair{"'*明华律师*'", "Q1"}, std::pair{"'*mylss*'", "Q2"}}) {
        SCOPED_TRACE(pattern);
        QStringList found;
        for (auto rs = m_conn->execute(QStringLiteral("EXECUTE name_search(%1)").arg(QString::fromUtf8(pattern))); !rs->atEnd();
             rs->moveNext())
            found << rs->field(QStringLiteral("contact_id"))->value().toString();
        EXPECT_EQ(found, QStringList{QString::fromLatin1(contact)});
    }
    m_conn->execute(QStringLiteral("DEALLOCATE name_search"));
}

// The management lists read the viewer's contacts in the list's order, and the persons linked to a
// listed organisation each by index, not the viewer's whole list again.
TEST_P(FirmDbContactPlanTest, ListsReachTheirContactsAndLinkedPersonsByIndex)
{
    const QMap<QString, QString> values{{QStringLiteral("empguid"), kEmp}, {QStringLiteral("inccompany"), QStringLiteral("1")},
                                        {QStringLiteral("incperson"), QStringLiteral("1")},
                                        {QStringLiteral("groupguid"), kEmp}};
    for (const char *function : {"con.getcontactlist_sharednotcustomer", "con.getcontactlist_myprivate",
                                 "con.getcontactlist_myprivate_first", "con.getcontactlist_mycustomer",
                                 "con.getcontactlist_group"}) {
        SCOPED_TRACE(function);
        const QString sql = statementOf(QString::fromLatin1(function), values);
        ASSERT_FALSE(sql.isEmpty());
        ASSERT_FALSE(sql.contains(u'%')) << sql.toStdString();
        const QStringList plan = planOf(*m_conn, sql, isSqlite());
        ASSERT_FALSE(plan.isEmpty());
        if (isSqlite())
            EXPECT_EQ(fullScans(plan, QStringLiteral("d_contact"), aliases(), true), 0) << plan.join(u'\n').toStdString();
        else
            EXPECT_LE(fullScans(plan, QStringLiteral("d_contact"), aliases(), false), 2) << plan.join(u'\n').toStdString();
    }
    // The own list finds the persons linked to the employee's organisations from his own links, not
    // by probing the links of each of his contacts. PostgreSQL reads the few pages of a test's links
    // whole: the plan is SQLite's to show.
    if (isSqlite()) {
        const QString own = statementOf(QStringLiteral("con.getcontactlist_myprivate"), values);
        const QStringList plan = planOf(*m_conn, own, true);
        EXPECT_TRUE(plan.join(u'\n').contains(QStringLiteral("SEARCH l USING INDEX ix_d_contact_linkman_emp")))
            << plan.join(u'\n').toStdString();
        // Its first rows read each owner's contacts in the index's order, stopping at the rows shown.
        const QString first = statementOf(QStringLiteral("con.getcontactlist_myprivate_first"), values);
        const QString firstPlan = planOf(*m_conn, first, true).join(u'\n');
        for (const char *index : {"ix_d_contact_create_emp_name (create_emp_guid=?)", "ix_d_contact_charge_emp_name (charge_emp_guid=?)"})
            EXPECT_TRUE(firstPlan.contains(QString::fromLatin1(index))) << index << "\n" << firstPlan.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbContactPlanTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
