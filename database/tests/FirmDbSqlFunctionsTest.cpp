// SPDX-License-Identifier: GPL-3.0-or-later
// The SQL functions both backends share by name: the same call gives the same text on each.
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

// Each test runs on a database of its own backend with the schema already upgraded, so it can call
// the pelk_ functions and write to the tables straight away. Rows that one test inserts are read
// back through the same connection.
class FirmDbSqlFunctionsTest : public pelk::db::test::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because database() is asked for its connection string on the
        // next line.
        DatabaseTest::SetUp();
        m_conn = open(database().connectionString());
        pelk::firmdb::FirmDatabase(*m_conn).upgrade(schemaScripts());
    }

    // Owned by the fixture and closed when the fixture object is destroyed, which GoogleTest does
    // after TearDown().
    std::unique_ptr<pelk::db::Connection> m_conn;
};

} // namespace

TEST_P(FirmDbSqlFunctionsTest, DateFunctionsGiveTheSameTextsOnBothBackends)
{
    struct Case
    {
        const char *name;
        QString sql;
        // Bound in order to $1, $2 and so on; empty for statements that carry their values as
        // literals.
        QVariantList values;
        // A null QString equals an empty one, so QString() here covers both NULL and '' and does
        // not tell them apart.
        QString expected;
    };
    // Minutes are rounded towards the smaller number, not towards zero. From 08:00:00 to 09:29:59
    // are 89 minutes and 59 seconds, which gives 89; from 09:00:00 back to 08:59:30 is minus half
    // a minute, which gives -1, where cutting off the fraction would give 0.
    const Case cases[] = {
        {"add a day over a leap day", QStringLiteral("SELECT pelk_adddays('2024-02-28 10:30:00', 1)"), {},
         QStringLiteral("2024-02-29 10:30:00")},
        {"subtract a day from a date", QStringLiteral("SELECT pelk_adddays('2024-03-01', -1)"), {},
         QStringLiteral("2024-02-29 00:00:00")},
        {"add minutes over the year end", QStringLiteral("SELECT pelk_addminutes('2024-12-31 23:50:00', 15)"), {},
         QStringLiteral("2025-01-01 00:05:00")},
        {"whole minutes rounded down", QStringLiteral("SELECT pelk_minutesbetween('2024-01-01 08:00:00', '2024-01-01 09:29:59')"),
         {}, QStringLiteral("89")},
        {"negative minutes rounded down",
         QStringLiteral("SELECT pelk_minutesbetween('2024-01-01 09:00:00', '2024-01-01 08:59:30')"), {}, QStringLiteral("-1")},
        // A date comes back as a date-time at midnight from PostgreSQL, as text from an SQLite expression:
        // readers who want the date as text ask for pelk_datetext.
        {"date part", QStringLiteral("SELECT pelk_datetext(pelk_date('2024-05-06 07:08:09'))"), {}, QStringLiteral("2024-05-06")},
        {"date text", QStringLiteral("SELECT pelk_datetext('2024-05-06 07:08:09')"), {}, QStringLiteral("2024-05-06")},
        {"date-time text", QStringLiteral("SELECT pelk_datetimetext('2024-05-06 07:08:09')"), {},
         QStringLiteral("2024-05-06 07:08:09")},
        {"date-time text of a date", QStringLiteral("SELECT pelk_datetimetext('2024-05-06')"), {},
         QStringLiteral("2024-05-06 00:00:00")},
        {"NULL stays NULL", QStringLiteral("SELECT pelk_adddays(NULL, 1)"), {}, QString()},
        {"the day after a date text", QStringLiteral("SELECT pelk_datetimetext(pelk_dayfromtext($1, 1))"),
         {QStringLiteral("2024-02-28")}, QStringLiteral("2024-02-29 00:00:00")},
        {"the start of a date text's day", QStringLiteral("SELECT pelk_datetimetext(pelk_dayfromtext($1, 0))"),
         {QStringLiteral("2024-12-31")}, QStringLiteral("2024-12-31 00:00:00")},
        {"an empty date text is no day", QStringLiteral("SELECT pelk_dayfromtext($1, 1)"), {QStringLiteral("")}, QString()},
        {"a stored date-time compared with a date text's day",
         QStringLiteral("SELECT COUNT(*) FROM s_s_emp_type WHERE pelk_adddays('2024-05-06 23:59:59', 0) < pelk_dayfromtext('2024-05-06', 1)"),
         {}, scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_s_emp_type"))},
        {"bound date and number", QStringLiteral("SELECT pelk_adddays($1, $2)"),
         {QStringLiteral("2023-12-31"), qint64(1)}, QStringLiteral("2024-01-01 00:00:00")},
        {"bound date-time", QStringLiteral("SELECT pelk_addminutes($1, $2)"),
         {QDateTime(QDate(2024, 6, 1), QTime(12, 0)), qint64(-90)}, QStringLiteral("2024-06-01 10:30:00")},
        {"a stored date compared as a date",
         QStringLiteral("SELECT COUNT(*) FROM s_s_emp_type WHERE pelk_date('2024-05-06 23:59:59') = pelk_date('2024-05-06')"), {},
         QStringLiteral("0")},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one has failed, and the name in
    // the message tells which one it was.
    for (const Case &c : cases)
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{c.sql, c.values}), c.expected) << c.name;
}

TEST_P(FirmDbSqlFunctionsTest, ClockAndIdentifierFunctions)
{
    // Read as text, because its length is checked below as well as its value.
    const QString now = scalar(*m_conn, QStringLiteral("SELECT pelk_now()"));
    // The five seconds on either side allow for the text holding whole seconds only (12:00:00.9
    // reads as 12:00:00, nearly a second early) and for a small difference between the clocks of
    // the database and the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    const auto parsed = pelk::conv::toDateTime(now);
    // Has to stop the test on failure, since the next lines dereference parsed.
    ASSERT_TRUE(parsed.has_value()) << now.toStdString();
    EXPECT_GE(*parsed, before);
    EXPECT_LE(*parsed, QDateTime::currentDateTime().addSecs(5));
    // "yyyy-MM-dd HH:mm:ss" has 10 + 1 + 8 = 19 characters; a fraction of a second or a time zone
    // would make it longer.
    EXPECT_EQ(now.size(), 19) << now.toStdString();
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT pelk_datetext(pelk_today())")), pelk::conv::dateText(QDate::currentDate()));

    // The braces and upper case belong to the form: the pattern is anchored at both ends and is
    // matched with regard to case, so a lower-case GUID or one without braces fails.
    static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString a = scalar(*m_conn, QStringLiteral("SELECT pelk_newguid()"));
    const QString b = scalar(*m_conn, QStringLiteral("SELECT pelk_newguid()"));
    EXPECT_TRUE(guid.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);

    // Change times order as text and tell apart changes within one second.
    const QString first = scalar(*m_conn, QStringLiteral("SELECT pelk_changetime()"));
    // A statement of its own, so the two times come from two separate calls.
    const QString second = scalar(*m_conn, QStringLiteral("SELECT pelk_changetime()"));
    // Six digits of fraction, always written out, give each text the same width. That is what
    // makes text order equal time order: "...:05.000900" sorts before "...:05.001000", which would
    // not hold if trailing or leading zeros were dropped.
    static const QRegularExpression changeTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}$"));
    EXPECT_TRUE(changeTime.match(first).hasMatch()) << first.toStdString();
    // Strictly less: two calls in a row may not give the same text.
    EXPECT_LT(first, second);

    // Keys and creation times fill themselves in when a row is written without them.
    m_conn->execute(QStringLiteral("INSERT INTO d_dept (dept_name) VALUES ('行政部')"));
    EXPECT_TRUE(guid.match(scalar(*m_conn, QStringLiteral("SELECT _guid_ FROM d_dept"))).hasMatch());
    // The same 19 characters as pelk_now() gives, so the stored creation time carries no fraction
    // either.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT _create_time_ FROM d_dept")).size(), 19);
}

// A caller's text as a LIKE pattern: escaped it matches only itself; with wildcards only the user's "*"
// and "?" match more.
TEST_P(FirmDbSqlFunctionsTest, LikeHelpersEscapeTheValueAndTurnUserWildcardsIntoLikeOnes)
{
    // One value and what each helper makes of it. The two results differ only where the value
    // holds "*" or "?", which pelk_like_escape leaves as they are.
    struct Row
    {
        const char *name;
        QString value;
        QString escaped; // pelk_like_escape
        QString wild;    // pelk_like_wild
    };
    // The order of replacement shows in a\% (written "a\\%" here). Backslashes doubled first and
    // the percent escaped next give a\\\%. The other way round, the backslash just added would be
    // doubled too, giving four of them and a percent that is a wildcard again. In the same way "*"
    // may become "%" only after the user's own "%" is escaped: %*_? gives \%%\__.
    const Row rows[] = {
        {"plain", QStringLiteral("Lee"), QStringLiteral("Lee"), QStringLiteral("Lee")},
        {"percent", QStringLiteral("100%"), QStringLiteral("100\\%"), QStringLiteral("100\\%")},
        {"underscore", QStringLiteral("a_b"), QStringLiteral("a\\_b"), QStringLiteral("a\\_b")},
        {"backslash first", QStringLiteral("a\\%"), QStringLiteral("a\\\\\\%"), QStringLiteral("a\\\\\\%")},
        {"star and question mark", QStringLiteral("*a?"), QStringLiteral("*a?"), QStringLiteral("%a_")},
        {"wildcards beside escapes", QStringLiteral("%*_?"), QStringLiteral("\\%*\\_?"), QStringLiteral("\\%%\\__")},
        {"chinese", QStringLiteral("王_律师%"), QStringLiteral("王\\_律师\\%"), QStringLiteral("王\\_律师\\%")},
        {"empty", QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The value is bound, so its backslashes and quotes reach the function as they are,
        // without the rules for SQL literals.
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT pelk_like_escape($1)"), {row.value}}),
                  row.escaped);
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT pelk_like_wild($1)"), {row.value}}),
                  row.wild);
    }
    // COALESCE makes NULL visible: 'null' comes back only if the helper returned NULL, which a
    // comparison with QString() could not tell from an empty text.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COALESCE(pelk_like_escape(NULL), 'null')")), QStringLiteral("null"));

    struct Match
    {
        const char *name;
        // Joined into the statement below as text, since a function's name cannot be bound as a
        // parameter.
        const char *helper;
        QString text;
        QString value;
        bool matches;
    };
    // "?" stands for one character, not one byte: in 王?律师 it matches 某, which takes three bytes in
    // UTF-8, but not 某某.
    const Match matches[] = {
        {"percent is no wildcard", "pelk_like_escape", QStringLiteral("rate 50 a"), QStringLiteral("50%"), false},
        {"percent matches itself", "pelk_like_escape", QStringLiteral("rate 50% a"), QStringLiteral("50%"), true},
        {"underscore is no wildcard", "pelk_like_escape", QStringLiteral("axb"), QStringLiteral("a_b"), false},
        {"backslash matches itself", "pelk_like_escape", QStringLiteral("c:\\temp"), QStringLiteral(":\\t"), true},
        {"star is plain when escaped", "pelk_like_escape", QStringLiteral("abc"), QStringLiteral("a*c"), false},
        {"star matches any text", "pelk_like_wild", QStringLiteral("王某律师"), QStringLiteral("王*师"), true},
        {"question mark matches one", "pelk_like_wild", QStringLiteral("王某律师"), QStringLiteral("王?律师"), true},
        {"question mark not two", "pelk_like_wild", QStringLiteral("王某某律师"), QStringLiteral("王?律师"), false},
        {"underscore still plain", "pelk_like_wild", QStringLiteral("axb"), QStringLiteral("a_b"), false},
    };
    for (const Match &m : matches) {
        SCOPED_TRACE(m.name);
        // The percent signs outside the helper make this a search for the value anywhere in the
        // text: "50%" becomes the pattern %50\%%, which "rate 50% a" matches and "rate 50 a" does
        // not. ESCAPE has to be written out because LIKE in SQLite has no escape character by
        // default. The CASE turns the result into 1 or 0, as PostgreSQL gives a boolean and SQLite
        // a number.
        const QString sql = QStringLiteral("SELECT CASE WHEN $1 LIKE '%' || ") + QString::fromLatin1(m.helper)
                            + QStringLiteral("($2) || '%' ESCAPE '\\' THEN 1 ELSE 0 END");
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{sql, {m.text, m.value}}),
                  m.matches ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The date texts of stored columns on both backends; PostgreSQL reads them inside the statement (the
// functions' bodies in place), not as calls of their own for every value.
TEST_P(FirmDbSqlFunctionsTest, DateTextsOfStoredColumnsAreReadInTheStatement)
{
    // The creation time is given here instead of being left to fill itself in, so that the
    // expected text can be fixed.
    m_conn->execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, birthday, _create_time_) "
                                    "VALUES ('{DA7E0000-0000-0000-0000-000000000001}', 'D1', '日期', '1980-02-29', "
                                    "'2024-05-06 07:08:09')"));
    const QString sql = QStringLiteral("SELECT pelk_datetext(d.birthday) || ' ' || pelk_datetimetext(d._create_time_) "
                                       "FROM d_contact d WHERE d.contact_id = 'D1'");
    EXPECT_EQ(scalar(*m_conn, sql), QStringLiteral("1980-02-29 2024-05-06 07:08:09"));
    // The texts are compared on both backends; the plan below is PostgreSQL's own, and so is
    // EXPLAIN (VERBOSE).
    if (isSqlite())
        return;
    QStringList plan;
    // VERBOSE adds the output expressions to the plan, one line of plan to a row. A function body
    // put in place shows there as its expression, while a call left standing shows under its own
    // name.
    for (auto rs = m_conn->execute(QStringLiteral("EXPLAIN (VERBOSE) ") + sql); !rs->atEnd(); rs->moveNext())
        plan << rs->field(0).value().toString();
    const QString text = plan.join(u'\n');
    // One to_char for the birthday and one for the creation time.
    EXPECT_EQ(text.count(QStringLiteral("to_char(")), 2) << text.toStdString();
    // "pelk_date" is also the start of pelk_datetext and pelk_datetimetext, so this one search
    // finds a remaining call of either.
    EXPECT_FALSE(text.contains(QStringLiteral("pelk_date"))) << text.toStdString();
}

// A GUID text in its stored form on both backends: upper case, '' for none, the braces and digits kept.
TEST_P(FirmDbSqlFunctionsTest, GuidKeyIsTheStoredUpperCaseForm)
{
    struct Row
    {
        const char *name;
        QString value;
        QString key;
    };
    // Only the letters a to f change: the braces, hyphens and digits come back as they were, and a
    // key already in the stored form is returned unchanged.
    const Row rows[] = {
        {"lower case", QStringLiteral("{0ee524f5-d126-4902-8d59-920a650e09bf}"), QStringLiteral("{0EE524F5-D126-4902-8D59-920A650E09BF}")},
        {"stored form", QStringLiteral("{0EE524F5-D126-4902-8D59-920A650E09BF}"), QStringLiteral("{0EE524F5-D126-4902-8D59-920A650E09BF}")},
        {"mixed", QStringLiteral("{aBcDeF00-0000-0000-0000-00000000000a}"), QStringLiteral("{ABCDEF00-0000-0000-0000-00000000000A}")},
        {"empty", QString(), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT pelk_guid_key($1)"), {row.value}}), row.key);
    }
    // NULL = '' is not true in SQL and the CASE has no ELSE, so 'none' appears only if the
    // function turned NULL into a real empty text.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT CASE WHEN pelk_guid_key(NULL) = '' THEN 'none' END")), QStringLiteral("none"));
}

// The keys a list names, as rows to join by key, the same on both backends: every well-formed entry
// in its order, anything else naming nothing.
TEST_P(FirmDbSqlFunctionsTest, ListedKeysAreTheWellFormedEntriesOfTheList)
{
    struct Row
    {
        const char *name;
        QString list;
        QStringList keys;
    };
    const QString a = QStringLiteral("{0EE524F5-D126-4902-8D59-920A650E09BF}");
    const QString b = QStringLiteral("{1EE524F5-D126-4902-8D59-920A650E09BF}");
    // An entry is a key in braces, a colon and a version of digits only, with ";" between entries.
    // The version may have nine digits but not ten: 123456789 is kept and 1234567890 dropped, and
    // any nine-digit number fits a 32-bit integer. A bad entry is dropped alone: in that row the
    // second key still comes back.
    const Row rows[] = {
        {"two keys between separators", u';' + a + QStringLiteral(":1;") + b + QStringLiteral(":12;"),
         {a + QStringLiteral(":1"), b + QStringLiteral(":12")}},
        {"without the outer separators", a + QStringLiteral(":3;") + b + QStringLiteral(":4"),
         {a + QStringLiteral(":3"), b + QStringLiteral(":4")}},
        {"only separators", QStringLiteral(";;;"), {}},
        {"empty", QString(), {}},
        {"no version", u';' + a + QStringLiteral(":;") + b + QStringLiteral(";"), {}},
        {"a version that is no whole number", u';' + a + QStringLiteral(":1.5;") + a + QStringLiteral(":-1;"), {}},
        {"a version too long", u';' + a + QStringLiteral(":1234567890;") + b + QStringLiteral(":123456789;"),
         {b + QStringLiteral(":123456789")}},
        {"two colons", u';' + a + QStringLiteral(":1:2;"), {}},
        {"no key", QStringLiteral(";:7;"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList keys;
        // Adding 0 makes the version a number in the result even where it was cut from the list as
        // text; SQLite converts digits in arithmetic. There is no ORDER BY, so the rows are
        // compared in the order in which the function yields them.
        auto rs = m_conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT k.key_guid, k.key_version + 0 FROM pelk_listed_keys($1) k"), {row.list}});
        for (; !rs->atEnd(); rs->moveNext())
            keys << rs->field(0).value().toString() + u':' + QString::number(rs->field(1).value().toLongLong());
        // Comparing the lists whole checks the order and the number of entries too, so a repeated
        // or additional row fails as well.
        EXPECT_EQ(keys, row.keys);
    }
}

// The settlement's statement finds the listed items by key and version: a key listed with another
// version, or not listed, is not among them.
TEST_P(FirmDbSqlFunctionsTest, ListedKeysJoinStoredRowsByKeyAndVersion)
{
    // row_version is left out, so all three rows begin with the column's own starting value.
    m_conn->execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name) VALUES "
                                    "('{C0000000-0000-0000-0000-000000000001}', 'K1', '甲'), "
                                    "('{C0000000-0000-0000-0000-000000000002}', 'K2', '乙'), "
                                    "('{C0000000-0000-0000-0000-000000000003}', 'K3', '丙')"));
    // With a starting version of 1, K1 is listed as it is stored, K2 is listed with version 2 and
    // so does not match, and K3 is not listed at all: one row is left.
    const QString list = QStringLiteral(";{C0000000-0000-0000-0000-000000000001}:1;"
                                        "{C0000000-0000-0000-0000-000000000002}:2;");
    // Key and version are compared as a pair. Two separate IN conditions would also accept a key
    // together with the version listed for another key.
    EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{
                                  QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE (_guid_, row_version) IN "
                                                 "(SELECT k.key_guid, k.key_version FROM pelk_listed_keys($1) k)"),
                                  {list}}),
              QStringLiteral("1"));
}

// Every TEST_P above runs once for each backend, with the backend's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbSqlFunctionsTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
