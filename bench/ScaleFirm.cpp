// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaleFirm.h"

#include "DbConnection.h"
#include "PelkError.h"
#include "SeededFirmDatabase.h"
#include "SqliteFunctions.h"
#include "TestDatabase.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace pelk::bench {

namespace {

// The seed's firm contact, which the employees' person contacts belong to.
const QByteArray kFirmContact = "{E36A78B6-8998-4265-B100-1B393FBE75A3}";
// Written to user_guid like an ordinary user's key; a sharing row with it stands for all users, so
// no separate column or flag is needed.
const QByteArray kAllUsers = "{00000000-0000-0000-0000-000000000002}";

// Rows go to one table at a time; a value that is a null QByteArray is stored as NULL.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // The order given in columns fixes the order of the values in each later row(). Names are
    // pasted into the SQL unquoted, so they must be plain identifiers.
    virtual void begin(const char *table, const QByteArrayList &columns) = 0;
    virtual void row(const QByteArrayList &values) = 0;
    // Must follow the last row() before another begin(), exec() or select(): until then a
    // PostgreSQL connection is still in COPY and takes no other command.
    virtual void end() = 0;
    virtual void exec(const QByteArray &sql) = 0;
    // The rows of a query, every value as text.
    virtual std::vector<QByteArrayList> select(const QByteArray &sql) = 0;
};

// Keeps one prepared INSERT per table and runs it again for each row, so the SQL is parsed once
// however many rows follow.
class SqliteSink final : public RowSink
{
public:
    explicit SqliteSink(const QString &file)
        : m_raw(file)
    {
        // Defaults and triggers call them.
        db::detail::registerSqlFunctions(m_raw.handle());
    }
    // Frees a statement left open when a failure skipped end(); finalizing null does nothing. The
    // body runs before m_raw is destroyed, so the statement goes before its connection.
    ~SqliteSink() override { sqlite3_finalize(m_insert); }

    void begin(const char *table, const QByteArrayList &columns) override
    {
        QByteArray sql = QByteArray("INSERT INTO ") + table + " (" + columns.join(", ") + ") VALUES (";
        // Numbers the placeholders from 1: three columns give "?1, ?2, ?3", matching the i + 1
        // that row() binds to.
        for (qsizetype i = 0; i < columns.size(); ++i)
            sql += (i ? ", ?" : "?") + QByteArray::number(i + 1);
        sql += ')';
        if (sqlite3_prepare_v2(m_raw.handle(), sql.constData(), -1, &m_insert, nullptr) != SQLITE_OK)
            m_raw.failLast();
    }

    void row(const QByteArrayList &values) override
    {
        // Needs one value for each column. sqlite3_reset keeps old bindings, so a row that came up
        // short would repeat the previous row's last values.
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QByteArray &v = values[i];
            // isNull, not isEmpty: an empty but non-null array is stored as empty text, and only a
            // null one becomes NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's
            // temporaries may go at once.
            if (v.isNull())
                sqlite3_bind_null(m_insert, int(i + 1));
            else
                sqlite3_bind_text(m_insert, int(i + 1), v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        // An INSERT yields no rows, so success is SQLITE_DONE and not SQLITE_ROW.
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            m_raw.failLast();
        // The statement must be reset before the next row can bind to it; binding to one that has
        // been stepped and not reset is refused.
        sqlite3_reset(m_insert);
    }

    void end() override
    {
        sqlite3_finalize(m_insert);
        // Cleared so that the destructor does not finalize the same statement a second time.
        m_insert = nullptr;
    }

    void exec(const QByteArray &sql) override { m_raw.exec(sql.constData()); }

    std::vector<QByteArrayList> select(const QByteArray &sql) override
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_raw.handle(), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            m_raw.failLast();
        std::vector<QByteArrayList> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QByteArrayList row;
            // The text belongs to SQLite and is valid only until the next step, so it is copied
            // here. A NULL column gives a null pointer and so a null QByteArray.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    RawSqlite m_raw;
    sqlite3_stmt *m_insert = nullptr;
};

// COPY's text form, sent in chunks of about a megabyte.
class PgSink final : public RowSink
{
public:
    explicit PgSink(const QByteArray &conninfo)
        : m_raw(conninfo)
    {
    }

    // Puts the connection into COPY mode. From here to end() it accepts only copy data, which is
    // why rows for two tables can't be interleaved.
    void begin(const char *table, const QByteArrayList &columns) override
    {
        const QByteArray sql = QByteArray("COPY ") + table + " (" + columns.join(", ") + ") FROM STDIN";
        PGresult *copy = PQexec(m_raw.handle(), sql.constData());
        // The status is read before PQclear frees the result it comes from.
        const bool started = PQresultStatus(copy) == PGRES_COPY_IN;
        PQclear(copy);
        if (!started)
            m_raw.failLast();
    }

    void row(const QByteArrayList &values) override
    {
        // One line for each row, tabs between fields, \N for NULL. The backslash itself is
        // doubled, so a text that reads \N goes out as \\N and stays text.
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i)
                m_chunk += '\t';
            const QByteArray &v = values[i];
            if (v.isNull()) {
                m_chunk += "\\N";
                continue;
            }
            // Working byte by byte is right for UTF-8: every byte of a multi-byte character is
            // 0x80 or above, so none can be mistaken for a tab, newline or backslash.
            for (const char ch : v) {
                switch (ch) {
                case '\\': m_chunk += "\\\\"; break;
                case '\t': m_chunk += "\\t"; break;
                case '\n': m_chunk += "\\n"; break;
                case '\r': m_chunk += "\\r"; break;
                default: m_chunk += ch;
                }
            }
        }
        m_chunk += '\n';
        // Checked only after a whole row, so a chunk is at most 1,048,576 bytes plus one row, well
        // within the int that PQputCopyData takes.
        if (m_chunk.size() > (1 << 20))
            flush();
    }

    void end() override
    {
        // The last, partly filled chunk has to go out before the copy is closed, or its rows would
        // be lost.
        flush();
        if (PQputCopyEnd(m_raw.handle(), nullptr) != 1)
            m_raw.failLast();
        // The server's verdict on the rows arrives only here: a bad value or a broken constraint
        // sent by row() shows up as a failed result, not as a failed send.
        PGresult *done = PQgetResult(m_raw.handle());
        const bool copied = PQresultStatus(done) == PGRES_COMMAND_OK;
        // Copied out of the result before PQclear, as the message dies with it.
        const QString text = QString::fromUtf8(PQresultErrorMessage(done)).trimmed();
        PQclear(done);
        // libpq takes no new command until PQgetResult has returned null, so the remaining results
        // are read and dropped even after a failure.
        while (PGresult *rest = PQgetResult(m_raw.handle()))
            PQclear(rest);
        if (!copied)
            fail(QStringLiteral("libpq: ") + text);
    }

    void exec(const QByteArray &sql) override { m_raw.exec(sql.constData()); }

    std::vector<QByteArrayList> select(const QByteArray &sql) override
    {
        PGresult *result = PQexec(m_raw.handle(), sql.constData());
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            PQclear(result);
            m_raw.failLast();
        }
        std::vector<QByteArrayList> rows;
        for (int r = 0; r < PQntuples(result); ++r) {
            QByteArrayList row;
            // libpq returns an empty string for NULL, so here NULL and empty text read alike,
            // while SqliteSink gives a null array for NULL. A query whose caller must tell them
            // apart should filter in its SQL, as readRights does.
            for (int c = 0; c < PQnfields(result); ++c)
                row << QByteArray(PQgetvalue(result, r, c));
            rows.push_back(row);
        }
        PQclear(result);
        return rows;
    }

private:
    void flush()
    {
        // An empty chunk is skipped, so a table without rows sends no data between begin() and
        // end().
        if (!m_chunk.isEmpty() && PQputCopyData(m_raw.handle(), m_chunk.constData(), int(m_chunk.size())) != 1)
            m_raw.failLast();
        m_chunk.clear();
    }

    RawPg m_raw;
    // Rows already in COPY form but not yet sent; empty whenever no table is open.
    QByteArray m_chunk;
};

// The firm's draws: one generator, its numbers taken by modulo so that every platform draws alike.
class Draw
{
public:
    // The standard fixes the sequence mt19937 gives for a seed, but not what its distributions
    // make of it, hence the plain modulo in below().
    explicit Draw(quint32 seed)
        : m_rng(seed)
    {
    }
    // Gives 0 to n - 1. For n = 0 it returns 0 without taking a number, so that call does not move
    // the sequence on.
    quint32 below(quint32 n) { return n ? quint32(m_rng() % n) : 0; }
    // True for percent of the 100 equally weighted values: 30 accepts 0 to 29. 0 is never true and
    // 100 always is.
    bool chance(int percent) { return below(100) < quint32(percent); }
    // The list must not be empty: below(0) gives 0, and index 0 would lie past its end.
    template<class T>
    const T &pick(const std::vector<T> &values) { return values[below(quint32(values.size()))]; }
    // A random GUID in version 4 form, upper case and in braces. The fixed 4 opens the third
    // group; 0x8000 with the 14 bits of c >> 18 makes the fourth run from 8000 to BFFF. Each call
    // takes exactly four numbers from the generator.
    QByteArray guid()
    {
        const quint32 a = quint32(m_rng()), b = quint32(m_rng()), c = quint32(m_rng()), d = quint32(m_rng());
        return QStringLiteral("{%1-%2-4%3-%4-%5%6}")
            .arg(a, 8, 16, QLatin1Char('0'))
            .arg(b >> 16, 4, 16, QLatin1Char('0'))
            .arg(b & 0xfff, 3, 16, QLatin1Char('0'))
            .arg(0x8000 | (c >> 18), 4, 16, QLatin1Char('0'))
            .arg(c & 0xffff, 4, 16, QLatin1Char('0'))
            .arg(d, 8, 16, QLatin1Char('0'))
            .toUpper()
            .toLatin1();
    }

private:
    std::mt19937 m_rng;
};

QByteArray num(qint64 n)
{
    return QByteArray::number(n);
}

QByteArray text(const QString &s)
{
    return s.toUtf8();
}

// Fixed width with the largest unit first, so comparing the texts also compares the times.
QByteArray stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// Names people of the firm's city carry; 欧 and 阳 stand in none of them, so that the search name
// matches only the contacts given it.
const std::vector<QString> kSurnames{QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("张"),
    QStringLiteral("刘"), QStringLiteral("陈"), QStringLiteral("杨"), QStringLiteral("黄"), QStringLiteral("赵"),
    QStringLiteral("吴"), QStringLiteral("周"), QStringLiteral("徐"), QStringLiteral("孙"), QStringLiteral("马"),
    QStringLiteral("朱"), QStringLiteral("胡"), QStringLiteral("郭"), QStringLiteral("何"), QStringLiteral("林")};
const std::vector<QString> kGiven{QStringLiteral("伟"), QStringLiteral("芳"), QStringLiteral("娜"),
    QStringLiteral("敏"), QStringLiteral("静"), QStringLiteral("丽"), QStringLiteral("强"), QStringLiteral("磊"),
    QStringLiteral("军"), QStringLiteral("洋"), QStringLiteral("勇"), QStringLiteral("艳"), QStringLiteral("杰"),
    QStringLiteral("涛"), QStringLiteral("明"), QStringLiteral("超"), QStringLiteral("秀"), QStringLiteral("霞"),
    QStringLiteral("平"), QStringLiteral("刚"), QStringLiteral("桂"), QStringLiteral("英"), QStringLiteral("华"),
    QStringLiteral("建"), QStringLiteral("文"), QStringLiteral("辉"), QStringLiteral("玲"), QStringLiteral("燕")};
const std::vector<QString> kCities{QStringLiteral("厦门"), QStringLiteral("福州"), QStringLiteral("泉州"),
    QStringLiteral("漳州"), QStringLiteral("上海"), QStringLiteral("北京"), QStringLiteral("深圳")};
const std::vector<QString> kWords{QStringLiteral("华信"), QStringLiteral("鹭江"), QStringLiteral("海天"),
    QStringLiteral("东方"), QStringLiteral("宏达"), QStringLiteral("恒通"), QStringLiteral("新世纪"),
    QStringLiteral("金源"), QStringLiteral("瑞丰"), QStringLiteral("万达")};
const std::vector<QString> kTrades{QStringLiteral("科技有限公司"), QStringLiteral("贸易有限公司"),
    QStringLiteral("建设集团有限公司"), QStringLiteral("投资股份有限公司"), QStringLiteral("物流有限公司")};

// A leaf right: its row and key.
struct Right
{
    QByteArray guid;
    QByteArray uid;
};

// Who a sharing row names: a user, a role, or all users.
struct Principal
{
    // At most one of the two is filled; shareRows stores the empty one as NULL.
    QByteArray user;
    QByteArray role;
};

// Writes the whole firm in one run, keeping the keys of earlier tables in memory so that later
// ones can refer to them. All choices come from a single Draw, so adding, dropping or moving one
// draw changes every row drawn after it. An instance is good for one run, as its lists and counts
// only grow.
class Filler
{
public:
    Filler(RowSink &sink, const ScaleFirmSize &size)
        : m_sink(sink), m_size(size), m_draw(size.seed)
    {
        m_firm.size = size;
    }

    // The order matters: people come first because contacts and cases draw their owners from them,
    // contacts come before the groups, shares and cases that point to them, and fileCases is last
    // because a filed case takes no more rows. All of it is one transaction, so a failure on the
    // way commits nothing.
    ScaleFirm run()
    {
        readRights();
        m_sink.exec("BEGIN");
        people();
        contacts();
        groups();
        contactShares();
        cases();
        caseShares();
        fileCases();
        // The filler numbers contacts itself, so the sequence is moved to the last number handed
        // out. With 20 employees and 100 contacts that is 2 + 20 + 100 = 122. ON CONFLICT covers a
        // sequence row that already exists.
        m_sink.exec("INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('contact_id', '', "
                    + num(m_contactNumber) + ") ON CONFLICT (seq_name, seq_key) DO UPDATE SET seq_value = "
                    + num(m_contactNumber));
        m_sink.exec("COMMIT");
        return m_firm;
    }

private:
    // Rights whose _type_ is 1 go to the cases, the others to the contacts. The fixed order gives
    // shareRows a defined list to shuffle.
    void readRights()
    {
        for (const QByteArrayList &r :
             m_sink.select("SELECT _guid_, _type_, res_uid FROM s_sys_res_func WHERE res_uid IS NOT NULL "
                           "ORDER BY path_str")) {
            (r[1] == "1" ? m_caseRights : m_contactRights).push_back({r[0], r[2]});
        }
        // Without rights shareRows would write nothing, and the loop in caseShares, which runs
        // until enough rows are made, would never end.
        if (m_caseRights.empty() || m_contactRights.empty())
            fail(QStringLiteral("the seeded firm has no resource rights"));
    }

    // Of ten values, 0 to 5 give a user, 6 to 8 a role and 9 all users: 60, 30 and 10 percent.
    // Needs people() to have filled the users and roles.
    Principal principal()
    {
        const quint32 kind = m_draw.below(10);
        if (kind < 6)
            return {m_users[m_draw.below(quint32(m_users.size()))], {}};
        if (kind < 9)
            return {{}, m_roles[m_draw.below(quint32(m_roles.size()))]};
        return {kAllUsers, {}};
    }

    QByteArray employee() { return m_employees[m_draw.below(quint32(m_employees.size()))]; }

    // One surname and one given character, with a second given character in 60 percent of names.
    QString personName()
    {
        return m_draw.pick(kSurnames) + m_draw.pick(kGiven) + (m_draw.chance(60) ? m_draw.pick(kGiven) : QString());
    }

    // Each table refers to the ones before it, and only one can be open at a time, hence a loop
    // for each. Index e means the same person in m_empNames, m_empContacts, m_employees and
    // m_users; later code relies on that.
    void people()
    {
        const QStringList deptNames{QStringLiteral("规模诉讼一部"), QStringLiteral("规模诉讼二部"),
                                    QStringLiteral("规模非诉部"), QStringLiteral("规模知识产权部")};
        m_sink.begin("d_dept", {"_guid_", "_pguid_", "dept_id", "dept_name"});
        for (qsizetype d = 0; d < deptNames.size(); ++d) {
            const QByteArray guid = m_draw.guid();
            m_depts.push_back(guid);
            // The first department is the root with a NULL parent; the others hang below it. Its
            // key is already in m_depts when front() is read.
            m_sink.row({guid, d == 0 ? QByteArray() : m_depts.front(), "SD" + num(d + 1), text(deptNames[d])});
        }
        m_sink.end();

        const QStringList roleNames{QStringLiteral("规模合伙人"), QStringLiteral("规模律师"),
                                    QStringLiteral("规模助理")};
        m_sink.begin("s_role", {"_guid_", "_name_", "_desc_", "build_in_flag"});
        for (const QString &name : roleNames) {
            const QByteArray guid = m_draw.guid();
            m_roles.push_back(guid);
            m_sink.row({guid, text(name), text(name), "0"});
        }
        m_sink.end();

        QByteArrayList empContacts;
        m_sink.begin("d_contact", {"_guid_", "contact_id", "share_level", "share_content", "company_flag",
                                   "contact_type", "display_name", "last_name", "first_name", "company_guid",
                                   "company_name", "tel_o", "email"});
        for (int e = 0; e < m_size.employees; ++e) {
            const QByteArray guid = m_draw.guid();
            const QString name = personName();
            empContacts << guid;
            m_empNames << name;
            // Splitting after one character works because every entry of kSurnames is a single
            // character: 王伟芳 becomes 王 and 伟芳.
            m_sink.row({guid, contactNumber(), "1", "1", "0", "2", text(name), text(name.left(1)), text(name.mid(1)),
                        kFirmContact, text(QStringLiteral("鹭汀测试律师事务所")),
                        "0592-" + num(5000000 + e), "lawyer" + num(e + 1) + "@firm.example"});
        }
        m_sink.end();

        m_sink.begin("d_emp", {"_guid_", "contact_guid", "emp_id", "emp_name", "emp_initials", "emp_type",
                               "dept_guid", "job_title", "hour_rate"});
        for (int e = 0; e < m_size.employees; ++e) {
            const QByteArray guid = m_draw.guid();
            m_employees.push_back(guid);
            m_empContacts.push_back(empContacts[e]);
            // Departments, types and rates go round by index and take no draws. With four
            // departments, e = 4 is back in the first, with type 3 and rate 900.
            m_sink.row({guid, empContacts[e], "S" + num(1000 + e), text(m_empNames[e]), "SL" + num(e + 1),
                        num(2 + e % 3), m_depts[e % m_depts.size()], text(QStringLiteral("律师")),
                        num(500 + 100 * (e % 5))});
        }
        m_sink.end();

        m_sink.begin("s_user", {"_guid_", "user_id", "user_name", "emp_guid", "role_guid", "user_role"});
        for (int e = 0; e < m_size.employees; ++e) {
            const QByteArray guid = m_draw.guid();
            m_users.push_back(guid);
            m_sink.row({guid, "lawyer" + num(e + 1), text(m_empNames[e]), m_employees[e],
                        m_roles[e % m_roles.size()], "0"});
        }
        m_sink.end();
        for (int e = 0; e < m_size.employees; ++e) {
            m_firm.employeeGuids << QString::fromLatin1(m_employees[e]);
            m_firm.userGuids << QString::fromLatin1(m_users[e]);
        }
        for (const QByteArray &r : m_roles)
            m_firm.roleGuids << QString::fromLatin1(r);
        for (const QByteArray &d : m_depts)
            m_firm.deptGuids << QString::fromLatin1(d);
        // The viewer is employee 0. contactShares counts on this when it compares a contact's
        // creator with m_employees.front().
        m_firm.viewerEmpGuid = m_firm.employeeGuids.front();
        m_firm.viewerUserGuid = m_firm.userGuids.front();
    }

    // Ten digits padded with zeros. The counter is raised first, so the first number given is
    // 0000000003. Employees' and other contacts share it, which keeps the numbers distinct across
    // both passes.
    QByteArray contactNumber()
    {
        ++m_contactNumber;
        return QStringLiteral("%1").arg(m_contactNumber, 10, 10, QLatin1Char('0')).toLatin1();
    }

    void contacts()
    {
        const qint64 n = m_size.contacts;
        // The search name's contacts, spread over the whole table and over every employee.
        const qint64 stride = std::max<qint64>(1, n / m_firm.searchRows);
        m_firm.searchName = QStringLiteral("欧阳");
        m_sink.begin("d_contact",
                     {"_guid_", "contact_id", "create_emp_guid", "charge_emp_guid", "share_level", "share_content",
                      "company_flag", "contact_type", "customer_flag", "company_category", "first_name", "last_name",
                      "display_name", "initials_name", "company_guid", "company_name", "job_title", "tel_o", "tel_m",
                      "email", "a_city", "address", "zipcode", "gender", "idcard_type", "idcard_no", "remark",
                      "_create_time_", "update_time"});
        const QDateTime start(QDate(2016, 1, 4), QTime(9, 0, 0), Qt::UTC);
        qint64 searchMade = 0;
        for (qint64 i = 0; i < n; ++i) {
            const QByteArray guid = m_draw.guid();
            // The first test caps the count when the division leaves a remainder and more
            // positions match than are wanted.
            const bool searched = searchMade < m_firm.searchRows && i % stride == stride / 2;
            const bool company = !searched && m_draw.chance(30);
            // Search rows go round the employees in turn instead of by chance, so with at least as
            // many rows as employees each one has made some.
            const QByteArray creator = searched ? m_employees[searchMade % m_employees.size()] : employee();
            const QByteArray charge = m_draw.chance(75) ? creator : employee();
            // The search name's contacts are shared to all, so that every viewer finds all of them.
            const bool drawnShared = m_draw.chance(35);
            // Level 1 for the 35 percent drawn and for every search row. It is kept in
            // m_contactShared, where contactShares looks for the card contact.
            const int shareLevel = drawnShared || searched ? 1 : 0;
            const int shareContent = int(m_draw.below(8));
            QString name, last, first, companyName;
            QByteArray companyGuid;
            if (company) {
                // City, word, trade and the row number, such as 厦门华信贸易有限公司42. The number keeps
                // names distinct, since the lists alone allow only 350 combinations.
                name = m_draw.pick(kCities) + m_draw.pick(kWords) + m_draw.pick(kTrades) + QString::number(i);
                m_companies.push_back(guid);
                m_companyNames.push_back(name);
            } else {
                last = searched ? m_firm.searchName : m_draw.pick(kSurnames);
                first = m_draw.pick(kGiven) + (m_draw.chance(60) ? m_draw.pick(kGiven) : QString());
                name = last + first;
                // Only companies already drawn can be chosen, so company_guid points to an earlier
                // row. Contacts before the first company get none.
                if (!m_companies.empty() && m_draw.chance(50)) {
                    const quint32 c = m_draw.below(quint32(m_companies.size()));
                    companyGuid = m_companies[c];
                    companyName = m_companyNames[c];
                }
            }
            if (searched)
                ++searchMade;
            // Half an hour apart, so row 48 is made a day after row 0 and the order of creation is
            // the order of the rows.
            const QByteArray created = stamp(start.addSecs(i * 1800));
            // The values must stay in the order of the columns above. Braces evaluate their
            // elements left to right, so moving a value that draws also changes the firm.
            // Companies get NULL for the personal fields. The modulo keeps the office number at
            // seven digits, 2000000 to 9999999.
            m_sink.row({guid, contactNumber(), creator, charge, num(shareLevel), num(shareContent),
                        company ? "1" : "0", num(1 + m_draw.below(3)), num(m_draw.below(3)),
                        company ? num(1 + m_draw.below(4)) : "-1", company ? QByteArray() : text(first),
                        company ? QByteArray() : text(last), text(name), "C" + num(i),
                        companyGuid.isEmpty() ? QByteArray() : companyGuid, text(companyName),
                        company ? QByteArray() : text(QStringLiteral("经理")), "0592-" + num(2000000 + i % 8000000),
                        "139" + num(10000000 + i), "c" + num(i) + "@example.com", text(m_draw.pick(kCities)),
                        text(QStringLiteral("湖滨南路%1号").arg(1 + i % 999)), "361000",
                        company ? "0" : num(1 + m_draw.below(2)), company ? "-1" : "1",
                        company ? QByteArray() : "35020319800101" + num(1000 + i % 9000),
                        text(QStringLiteral("备注 %1").arg(i)), created, created});
            // These four lists grow together, once for each contact; index i is the same contact
            // in all of them.
            m_contacts.push_back(guid);
            m_contactCreator.push_back(creator);
            m_contactShared.push_back(shareLevel);
            m_contactSearched.push_back(searched);
            // Held back until the contact table is closed, as the sink takes rows for one table at
            // a time.
            if (!company && !companyGuid.isEmpty() && m_draw.chance(30))
                m_links.push_back({companyGuid, guid, creator});
        }
        m_sink.end();
        m_firm.contactRows = n;
        // A small firm may not reach the wanted number, so the count is lowered to what was
        // written and callers can expect exactly that many matches.
        if (searchMade < m_firm.searchRows)
            m_firm.searchRows = searchMade;

        m_sink.begin("d_contact_linkman", {"_guid_", "company_guid", "contact_guid", "emp_guid"});
        for (const auto &l : m_links)
            m_sink.row({m_draw.guid(), l[0], l[1], l[2]});
        m_sink.end();
        m_firm.linkmanRows = qint64(m_links.size());
    }

    // Each employee's private groups ("我的联系人" keyed by the employee, three below it) hold some of
    // the contacts the employee made.
    void groups()
    {
        // Only looked up by key, never walked, so the hash's order has no effect on the firm. The
        // contacts' creators come from m_employees, so each of them has an entry.
        QHash<QByteArray, std::vector<QByteArray>> byEmployee;
        m_sink.begin("d_contact_group", {"_guid_", "_pguid_", "_name_", "path_str", "emp_guid", "system_flag"});
        for (qsizetype e = 0; e < qsizetype(m_employees.size()); ++e) {
            // The root group's key is the employee's own key, not a new one.
            const QByteArray root = m_employees[e];
            // Beside the seed's groups, whose paths are digits.
            const QByteArray rootPath = QStringLiteral("S%1").arg(e + 1, 7, 10, QLatin1Char('0')).toLatin1();
            m_sink.row({root, QByteArray(), text(QStringLiteral("我的联系人")), rootPath, root, "0"});
            byEmployee[root].push_back(root);
            for (int g = 0; g < 3; ++g) {
                const QByteArray guid = m_draw.guid();
                m_sink.row({guid, root, text(QStringLiteral("分组%1").arg(g + 1)),
                            rootPath + QStringLiteral("%1").arg(g + 1, 8, 10, QLatin1Char('0')).toLatin1(), root, "0"});
                byEmployee[root].push_back(guid);
            }
            m_firm.groupRows += 4;
        }
        m_sink.end();
        m_sink.begin("d_contact_group_xref", {"_guid_", "group_guid", "contact_guid"});
        // About one contact in ten is put in exactly one of its creator's four groups, the root
        // included.
        for (std::size_t i = 0; i < m_contacts.size(); ++i) {
            if (!m_draw.chance(10))
                continue;
            const std::vector<QByteArray> &own = byEmployee[m_contactCreator[i]];
            m_sink.row({m_draw.guid(), own[m_draw.below(quint32(own.size()))], m_contacts[i]});
            ++m_firm.groupMemberRows;
        }
        m_sink.end();
    }

    // Sharing rows as the sharing dialog stores them: one row per right granted, a few denials.
    void shareRows(const QByteArray &resource, int resType, const std::vector<Right> &rights, int count,
                   qint64 &made)
    {
        const Principal p = principal();
        std::vector<std::size_t> order(rights.size());
        for (std::size_t r = 0; r < order.size(); ++r)
            order[r] = r;
        // A Fisher-Yates shuffle on the firm's generator; std::shuffle is free to differ between
        // libraries. Shuffling positions instead of drawing rights one by one keeps a right from
        // coming twice in one call.
        for (std::size_t r = order.size(); r > 1; --r)
            std::swap(order[r - 1], order[m_draw.below(quint32(r))]);
        // In 8 percent of calls the first right is written as a denial (access_type 0); the rest
        // of that call still grants.
        const bool deny = m_draw.chance(8);
        for (int k = 0; k < count && k < int(order.size()); ++k) {
            m_sink.row({m_draw.guid(), resource, num(resType), p.user.isEmpty() ? QByteArray() : p.user,
                        p.role.isEmpty() ? QByteArray() : p.role, rights[order[k]].guid,
                        deny && k == 0 ? "0" : "1"});
            ++made;
        }
    }

    void contactShares()
    {
        m_sink.begin("d_access_res",
                     {"_guid_", "res_guid", "res_type", "user_guid", "role_guid", "res_func_guid", "access_type"});
        for (std::size_t i = 0; i < m_contacts.size(); ++i) {
            // The card contact is the first with share level 1 that the viewer did not make and
            // that lacks the search name. It gets four rounds of sharing; about 3 percent of the
            // others get one. The key stays empty if no contact qualifies.
            const bool card = m_firm.cardContactGuid.isEmpty() && m_contactShared[i] == 1
                && m_contactCreator[i] != m_employees.front();
            // Search contacts get no sharing rows, since such a row may be a denial and every
            // viewer is to find them all.
            if (m_contactSearched[i] || (!card && !m_draw.chance(3)))
                continue;
            const int shares = card ? 4 : 1;
            for (int s = 0; s < shares; ++s)
                shareRows(m_contacts[i], 2, m_contactRights, 1 + int(m_draw.below(5)), m_firm.contactShareRows);
            if (card)
                m_firm.cardContactGuid = QString::fromLatin1(m_contacts[i]);
        }
        m_sink.end();
    }

    // Closes the cases that cases() set aside with status 40. Keys go in groups of 500 to bound
    // each statement: 1,200 cases take three updates, the last with 200 keys. With none set aside
    // nothing is run.
    void fileCases()
    {
        for (std::size_t i = 0; i < m_filed.size(); i += 500) {
            QByteArray keys;
            for (std::size_t k = i; k < std::min(m_filed.size(), i + 500); ++k)
                keys += (keys.isEmpty() ? "'" : ", '") + m_filed[k] + "'";
            // The keys come from Draw::guid, which yields only hex digits, dashes and braces, so
            // quoting them directly needs no escaping.
            m_sink.exec("UPDATE d_case SET case_status = 50 WHERE _guid_ IN (" + keys + ")");
        }
    }

    void cases()
    {
        const qint64 n = m_size.cases;
        const QDateTime start(QDate(2016, 1, 4), QTime(9, 0, 0), Qt::UTC);
        m_sink.begin("d_case", {"_guid_", "case_id", "case_name", "case_status", "case_type", "create_emp_guid",
                                "charge_emp_guid", "case_value", "charge_type", "create_date", "start_date",
                                "remark", "_create_time_"});
        std::vector<std::vector<qint64>> parties;
        for (qint64 i = 0; i < n; ++i) {
            const QByteArray guid = m_draw.guid();
            const QByteArray charge = employee();
            const QByteArray creator = m_draw.chance(80) ? charge : employee();
            std::vector<qint64> four;
            // Redraws until four different contacts are found, which needs at least four to exist;
            // ScaleFirmSize::at never goes below 100.
            while (four.size() < 4) {
                const qint64 c = m_draw.below(quint32(m_contacts.size()));
                if (std::find(four.begin(), four.end(), c) == four.end())
                    four.push_back(c);
            }
            parties.push_back(four);
            const QByteArray created = stamp(start.addSecs(i * 3600));
            // Repeated entries are weights: 30 is drawn for half of the cases, and 20, 40 and 50
            // for a sixth each.
            const int statuses[] = {20, 30, 30, 30, 40, 50};
            const int types[] = {1, 2, 4};
            const QByteArray caseNumber = text(QStringLiteral("(%1)鹭律字第%2号").arg(2016 + i % 10).arg(i + 1, 6, 10, QLatin1Char('0')));
            const QByteArray caseName = text(personName() + QStringLiteral("诉") + personName() + QStringLiteral("合同纠纷案"));
            // A filed case takes no more rows: it is written closed and filed once its rows are in.
            int status = statuses[m_draw.below(6)];
            if (status == 50) {
                m_filed.push_back(guid);
                status = 40;
            }
            m_sink.row({guid, caseNumber, caseName, num(status), num(types[m_draw.below(3)]), creator, charge,
                        num(10000 + m_draw.below(5000000)), num(1 + m_draw.below(3)), created, created,
                        text(QStringLiteral("案件备注 %1").arg(i)), created});
            // Index i is the same case in m_cases, m_caseCharge and parties; the tables below are
            // joined by it.
            m_cases.push_back(guid);
            m_caseCharge.push_back(charge);
        }
        m_sink.end();
        m_firm.caseRows = n;
        // Every case the program makes has its justice-statistics row, which the case window's general
        // tab requires. Its key is made from the case's number, so the firm's other draws stay as they were.
        m_sink.begin("d_case_sfb", {"_guid_", "case_guid"});
        // The number fills the last twelve hex digits, so case 10 gets a key ending in
        // 00000000000A.
        for (qint64 i = 0; i < n; ++i)
            m_sink.row({QStringLiteral("{5FB00000-0000-4000-8000-%1}").arg(i, 12, 16, QLatin1Char('0')).toUpper().toLatin1(),
                        m_cases[std::size_t(i)]});
        m_sink.end();
        // Case 0 takes the bulk of rows below, and case 1 is the one whose parties are recorded.
        // With a single case both are case 0, and the test i == 1 || n == 1 further down must
        // agree with this.
        m_firm.bigCaseGuid = QString::fromLatin1(m_cases.front());
        m_firm.partiesCaseGuid = QString::fromLatin1(m_cases[std::min<qint64>(1, n - 1)]);

        // The lead lawyer, now and then an assistant lawyer, and the four parties.
        m_sink.begin("d_case_contact", {"_guid_", "case_guid", "contact_guid", "emp_guid", "display_name",
                                        "case_contact_type", "case_contact_side", "key_contact_flag"});
        // Type and side go by the party's slot, 0 to 3, and slot 0 is also the key contact.
        const int partyTypes[4] = {4, 44, 41, 91};
        const int partySides[4] = {1, 2, 2, 0};
        for (qint64 i = 0; i < n; ++i) {
            // Always finds a match, because the charge was drawn from m_employees; the position
            // then also serves m_empContacts and m_empNames.
            const std::size_t lead =
                std::size_t(std::find(m_employees.begin(), m_employees.end(), m_caseCharge[i]) - m_employees.begin());
            m_sink.row({m_draw.guid(), m_cases[i], m_empContacts[lead], m_employees[lead], text(m_empNames[lead]),
                        "1", "1", "0"});
            ++m_firm.caseContactRows;
            if (m_draw.chance(30)) {
                // The offset runs from 1 to the number of employees less one, so it steps past the
                // lead: with 5 employees and lead 3, draws of 0 to 3 give 4, 0, 1 and 2. With one
                // employee it lands on the lead, which the next test drops.
                const std::size_t other = (lead + 1 + m_draw.below(quint32(m_employees.size() - 1))) % m_employees.size();
                if (other != lead) {
                    m_sink.row({m_draw.guid(), m_cases[i], m_empContacts[other], m_employees[other],
                                text(m_empNames[other]), "2", "1", "0"});
                    ++m_firm.caseContactRows;
                }
            }
            for (int p = 0; p < 4; ++p) {
                m_sink.row({m_draw.guid(), m_cases[i], m_contacts[parties[i][p]], QByteArray(),
                            text(QStringLiteral("当事人%1").arg(parties[i][p])), num(partyTypes[p]), num(partySides[p]),
                            p == 0 ? "1" : "0"});
                ++m_firm.caseContactRows;
                if (i == 1 || n == 1)
                    m_firm.partiesContactGuids << QString::fromLatin1(m_contacts[parties[i][p]]);
            }
        }
        m_sink.end();

        // Fees with a payment booked against each; the big case takes 200 rows, the rest are spread.
        m_sink.begin("d_case_trans", {"_guid_", "_pguid_", "case_guid", "emp_guid", "trans_type", "trans_date",
                                      "trans_desc", "payee", "recvable_amt", "recv_amt", "invoice_no"});
        // Rows are made in pairs, and an odd last one is left out. t counts rows, so t < 200 puts
        // 100 fees and their 100 payments on case 0.
        for (qint64 t = 0; t + 1 < m_size.trans; t += 2) {
            const qint64 c = t < 200 ? 0 : m_draw.below(quint32(n));
            const QByteArray fee = m_draw.guid();
            const QByteArray date = stamp(start.addSecs(t * 600));
            const QByteArray amount = num(1000 + m_draw.below(100000));
            m_sink.row({fee, QByteArray(), m_cases[c], m_caseCharge[c], num(1 + m_draw.below(4)), date,
                        text(QStringLiteral("律师费")), text(QStringLiteral("委托人")), amount, QByteArray(),
                        QByteArray()});
            // The payment hangs below its fee through _pguid_ and repeats its amount in recv_amt,
            // so each fee is paid in full. Its type is 5 to 8, while a fee's is 1 to 4.
            m_sink.row({m_draw.guid(), fee, m_cases[c], m_caseCharge[c], num(5 + m_draw.below(4)), date,
                        text(QStringLiteral("收款")), text(QStringLiteral("委托人")), QByteArray(), amount,
                        "FP" + num(t)});
            m_firm.transRows += 2;
        }
        m_sink.end();

        // Documents take their numbers from the schema's own rule.
        m_sink.begin("d_case_doc", {"_guid_", "case_guid", "doc_title", "doc_type", "doc_category", "doc_file_type",
                                    "file_name", "create_emp_guid", "update_emp_guid", "update_time", "_create_time_"});
        for (qint64 d = 0; d < m_size.documents; ++d) {
            // The first 50 go to the big case and the others to any case, that one included.
            const qint64 c = d < 50 ? 0 : m_draw.below(quint32(n));
            const QByteArray date = stamp(start.addSecs(d * 900));
            m_sink.row({m_draw.guid(), m_cases[c], text(QStringLiteral("代理词%1").arg(d)), num(m_draw.below(5)), "0", "1",
                        "doc" + num(d) + ".docx", m_caseCharge[c], m_caseCharge[c], date, date});
            ++m_firm.documentRows;
        }
        m_sink.end();

        m_sink.begin("d_case_hour_charge", {"_guid_", "case_guid", "emp_guid", "hour_rate", "charge_desc", "start_time",
                                            "end_time", "item_status"});
        for (qint64 h = 0; h < m_size.hours; ++h) {
            const qint64 c = m_draw.below(quint32(n));
            const QDateTime from = start.addSecs(h * 1200);
            // Work lasts 30 to 140 minutes in steps of ten: 1,800 seconds plus up to 11 times 600.
            // In 80 percent of rows it is booked by the case's lead, otherwise by a drawn
            // employee.
            m_sink.row({m_draw.guid(), m_cases[c], m_draw.chance(80) ? m_caseCharge[c] : employee(),
                        num(500 + 100 * m_draw.below(5)), text(QStringLiteral("阅卷")), stamp(from),
                        stamp(from.addSecs(1800 + 600 * m_draw.below(12))), "2"});
            ++m_firm.hourRows;
        }
        m_sink.end();
    }

    void caseShares()
    {
        m_sink.begin("d_access_res",
                     {"_guid_", "res_guid", "res_type", "user_guid", "role_guid", "res_func_guid", "access_type"});
        // Each round takes a case, possibly one taken before, and 4 to 12 rights, cut to what is
        // still wanted. For 20 rows, rounds of 8 and 9 leave 3 for the last. shareRows raises the
        // count, so a round shortened by a small list of rights is made up by later ones.
        while (m_firm.caseShareRows < m_size.caseShares) {
            const QByteArray c = m_cases[m_draw.below(quint32(m_cases.size()))];
            const int count = int(std::min<qint64>(4 + m_draw.below(9), m_size.caseShares - m_firm.caseShareRows));
            shareRows(c, 1, m_caseRights, count, m_firm.caseShareRows);
        }
        m_sink.end();
    }

    // Only a reference: the sink must outlive the filler, as it does in fillScaleFirm.
    RowSink &m_sink;
    ScaleFirmSize m_size;
    Draw m_draw;
    ScaleFirm m_firm;
    std::vector<Right> m_caseRights, m_contactRights;
    std::vector<QByteArray> m_depts, m_roles, m_employees, m_users, m_empContacts;
    QStringList m_empNames;
    std::vector<QByteArray> m_contacts, m_contactCreator, m_companies, m_cases, m_caseCharge, m_filed;
    std::vector<int> m_contactShared;
    std::vector<bool> m_contactSearched;
    std::vector<QString> m_companyNames;
    // Company, contact and the contact's creator, in the order the linkman rows take them.
    std::vector<std::array<QByteArray, 3>> m_links;
    qint64 m_contactNumber = 2; // the seed's firm and administrator
};

// Rounds to the nearest whole number, then lifts it to the least: 5,000 at 0.001 is 5, and with a
// least of 10 becomes 10.
qint64 scaled(qint64 full, double scale, qint64 least)
{
    return std::max<qint64>(least, qint64(std::llround(double(full) * scale)));
}

} // namespace

// The full sizes are the struct's own defaults, which are scaled in place. Employees are taken as
// given and not scaled, but are at least two, so that a lead can have an assistant and the viewer
// a colleague. The least 200 transactions and 50 documents are just what the big case takes.
ScaleFirmSize ScaleFirmSize::at(double scale, int employees)
{
    ScaleFirmSize size;
    size.scale = scale;
    size.employees = std::max(2, employees);
    size.contacts = scaled(size.contacts, scale, 100);
    size.cases = scaled(size.cases, scale, 10);
    size.trans = scaled(size.trans, scale, 200);
    size.documents = scaled(size.documents, scale, 50);
    size.hours = scaled(size.hours, scale, 20);
    size.caseShares = scaled(size.caseShares, scale, 20);
    return size;
}

// Fills a database that is already seeded; only the argument for the chosen backend is read.
// Statistics are gathered after run() has committed, so they cover all the rows, and because
// PostgreSQL refuses VACUUM inside a transaction.
ScaleFirm fillScaleFirm(Backend backend, const QString &sqliteFile, const QByteArray &conninfo,
                        const ScaleFirmSize &size)
{
    ScaleFirm firm;
    if (backend == Backend::Sqlite) {
        SqliteSink sink(sqliteFile);
        firm = Filler(sink, size).run();
        sink.exec("ANALYZE");
    } else {
        PgSink sink(conninfo);
        firm = Filler(sink, size).run();
        sink.exec("VACUUM ANALYZE");
    }
    return firm;
}

// Seeds first, because the filler reads the seed's rights and refers to its firm contact.
ScaleFirmDatabase::ScaleFirmDatabase(Backend backend, const ScaleFirmSize &size)
    : m_backend(backend),
      m_database(std::make_unique<db::test::TestDatabase>(backend == Backend::Sqlite ? db::test::Backend::Sqlite
                                                                                     : db::test::Backend::Postgres))
{
    m_connectionString = m_database->connectionString();
    {
        // Scoped so that the seeding connection is gone before the fill opens its own.
        db::Connection conn;
        conn.open(m_connectionString);
        firmdb::test::seedFirmDatabase(conn, QStringLiteral("Bench-Admin-1"));
    }
    // Only one of the two is set. For SQLite the database's name is also the file to open.
    if (backend == Backend::Sqlite)
        m_sqliteFile = m_database->name();
    else
        m_conninfo = serverConninfo(m_database->name());
    // Times the fill with its statistics run, but not the creation and seeding of the database.
    QElapsedTimer timer;
    timer.start();
    m_firm = fillScaleFirm(backend, m_sqliteFile, m_conninfo, size);
    m_fillSeconds = double(timer.nsecsElapsed()) / 1e9;
}

// Defined here, where TestDatabase is a complete type, as the unique_ptr needs in order to delete
// it.
ScaleFirmDatabase::~ScaleFirmDatabase() = default;

QString ScaleFirmDatabase::databaseName() const
{
    return m_database->name();
}

} // namespace pelk::bench
