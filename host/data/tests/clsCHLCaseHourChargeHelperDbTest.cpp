// SPDX-License-Identifier: GPL-3.0-or-later
// The billable-hour data class against a seeded firm database on both backends, through the host's
// real engine: the dates and flags it sends as the items listed, the access rights as read, and its
// failures recorded instead of thrown.
#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"

#include "HostMduPelk.h"
#include "clsCHLCaseHourChargeHelper.h"
#include "clsHostObj.h"

#include "PcuOption.h"
#include "PelkDomainEnums.h"
#include "XmlDocument.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

namespace {

const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
// One case and three employees who differ only in their tie to it: SetUp enters kLead as the
// case's charge_emp_guid, kAssist as a case contact, and kStranger in neither place. The
// expectations about lists and rights below rest on these ties.
const QString kCase = QStringLiteral("{CA5E7100-0000-0000-0000-000000000001}");
const QString kLead = QStringLiteral("{CA5E7100-0000-0000-0000-0000000000E1}");
const QString kAssist = QStringLiteral("{CA5E7100-0000-0000-0000-0000000000E2}");
const QString kStranger = QStringLiteral("{CA5E7100-0000-0000-0000-0000000000E3}");

// Pads n to two decimal digits so that the last group keeps its twelve characters: itemGuid(4)
// ends in 000000000104. n must stay between 0 and 99. SetUp stores 1 to 5, which leaves
// itemGuid(99) free as an id that no row has.
QString itemGuid(int n)
{
    return QStringLiteral("{CA5E7100-0000-0000-0000-0000000001%1}").arg(n, 2, 10, QLatin1Char('0'));
}

// The charge descriptions of the rows of a data XML, in order.
QString namesOf(const QString &xml)
{
    // An empty text is a valid answer for "no items" and matches an empty expected list. Text that
    // does not parse gives a marker instead, so a broken answer cannot pass for an empty one.
    if (xml.isEmpty())
        return {};
    pelk::xml::Document doc;
    if (!doc.loadXml(xml))
        return QStringLiteral("<unreadable>");
    QStringList names;
    // Row 0 is the header row, so only data rows count. Their order is kept, which lets one string
    // comparison check both content and sorting.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")))
        names.append(row.selectSingleNode(QStringLiteral("col[@name='charge_desc']")).attribute(QStringLiteral("value")));
    return names.join(u',');
}

// Seeds one case with five hour items through its own connection, then starts the host on the same
// database and gives it to the helper. The tests call the helper and compare its answers with
// these rows.
class HourChargeOnFirmDatabase : public HostOnTestDatabase
{
protected:
    HourChargeOnFirmDatabase() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    void SetUp() override
    {
        // DatabaseTest::SetUp is called directly, and the host is created and connected further
        // down, after all rows are in. The engine therefore meets a complete database when it
        // connects.
        DatabaseTest::SetUp();
        // A fatal assertion inside a called function leaves only that function. The macro makes
        // SetUp return as well, so nothing after it runs on a half-prepared fixture.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        int n = 0;
        // The values stand in a braced list, which is evaluated from left to right: ++n takes
        // effect before n is read again. Id and name therefore agree, H1 for kLead, H2 for kAssist
        // and H3 for kStranger.
        for (const QString &emp : {kLead, kAssist, kStranger})
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("H%1").arg(++n), QStringLiteral("H%1").arg(n)});
        // $2 is used twice, so kLead is both the lawyer in charge and the creator of the case.
        // Status 30 is what the status filter of the case list test is matched against.
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, '2026-0100', '劳动争议', 30, $2, $2)"),
                {kCase, kLead});
        execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2)"),
                {kCase, kAssist});
        // The items lie on both sides of the two default limits: D0 one day before 1901-12-31 and
        // D1 on it, T1 today and T2 tomorrow. Y1 is the only one with calc_flag 1, and it belongs
        // to kAssist, as does T1.
        const QDate today = QDate::currentDate();
        item(1, "D0", kLead, QDateTime(QDate(1901, 12, 30), QTime(10, 0)), 0);
        item(2, "D1", kLead, QDateTime(QDate(1901, 12, 31), QTime(10, 0)), 0);
        item(3, "Y1", kAssist, QDateTime(today.addDays(-1), QTime(9, 0)), 1);
        item(4, "T1", kAssist, QDateTime(today, QTime(15, 0)), 0);
        item(5, "T2", kLead, QDateTime(today.addDays(1), QTime(9, 0)), 0);

        ASSERT_NO_FATAL_FAILURE(CreateHost());
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        helper.SetHostObj(host.get());
    }

    void execute(const QString &sql, const QVariantList &values)
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // Stores an item of exactly one hour (3600 seconds) at rate 200. Only the name, owner, start
    // and flag vary, because the tests tell items apart by these.
    void item(int n, const char *name, const QString &emp, const QDateTime &start, int calcFlag)
    {
        execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time, calc_flag) VALUES ($1, $2, $3, 200, $4, $5, $6, $7)"),
                {itemGuid(n), kCase, emp, QString::fromLatin1(name), start, start.addSecs(3600), calcFlag});
    }

    // The tests change data behind the host's back through this connection, as when one of them
    // drops the items' table; the helper goes through the host's engine instead.
    pelk::db::Connection conn;
    clsCHLCaseHourChargeHelper helper;
};

} // namespace

TEST_P(HourChargeOnFirmDatabase, HourChargeListSendsDatesAndFlag)
{
    const QDate today = QDate::currentDate();
    struct Case
    {
        const char *name;
        QString emp;
        QDate from;
        QDate to;
        qint32 calcFlag;
        const char *items;
    };
    // A null date stands for a limit not given, and flag -1 for no filter on calc_flag. For "to
    // yesterday" the start falls back to 1901-12-31: D0 is too early, D1 and Y1 fit, T1 is too
    // late. T1 starts at 15:00 and still appears when the end is today, so the end date covers its
    // whole day. The lead also gets the items of kAssist, while a stranger gets an empty list and
    // no error.
    const Case cases[] = {
        {"no dates: from 1901-12-31 to today", kLead, {}, {}, -1, "D1,Y1,T1"},
        {"no dates, not tallied", kLead, {}, {}, 0, "D1,T1"},
        {"no dates, tallied", kLead, {}, {}, 1, "Y1"},
        {"from today", kLead, today, {}, -1, "T1"},
        {"to yesterday", kLead, {}, today.addDays(-1), -1, "D1,Y1"},
        {"both given", kLead, QDate(1901, 12, 30), today.addDays(1), -1, "D0,D1,Y1,T1,T2"},
        {"a stranger", kStranger, {}, {}, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The leftover text shows that the call replaces its output, even when there is nothing to
        // list.
        QString xml = QStringLiteral("stale");
        ASSERT_TRUE(helper.GetHourChargeList(kCase, c.emp, c.from, c.to, c.calcFlag, xml)) << helper.GetLastError().toStdString();
        EXPECT_EQ(namesOf(xml), QString::fromLatin1(c.items));
        EXPECT_EQ(helper.GetLastError(), QString());
    }
}

// The case numbers of the rows of a case list, in order.
static QString caseIdsOf(const QString &xml)
{
    // Same convention as namesOf: empty text means no cases, and unreadable text yields a marker
    // that matches no expected value.
    if (xml.isEmpty())
        return {};
    pelk::xml::Document doc;
    if (!doc.loadXml(xml))
        return QStringLiteral("<unreadable>");
    QStringList ids;
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")))
        ids.append(row.selectSingleNode(QStringLiteral("col[@name='case_id']")).attribute(QStringLiteral("value")));
    return ids.join(u',');
}

TEST_P(HourChargeOnFirmDatabase, CaseListsAreTheLedAndTheAssistedCases)
{
    struct Case
    {
        const char *name;
        QString emp;
        qint32 status;
        const char *charge;
        const char *involved;
    };
    // Each case goes into one of two lists: the one for cases the employee leads, or the one for
    // cases where he only assists. The lead is thus missing from the second. Status 0 filters
    // nothing, since the case with status 30 is returned for it; 30 matches and 20 does not.
    const Case cases[] = {
        {"lead", kLead, 0, "2026-0100", ""},
        {"assisting lawyer", kAssist, 0, "", "2026-0100"},
        {"assisting lawyer, status in process", kAssist, 30, "", "2026-0100"},
        {"assisting lawyer, another status", kAssist, 20, "", ""},
        {"stranger", kStranger, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString charge = QStringLiteral("stale");
        QString involved = QStringLiteral("stale");
        ASSERT_TRUE(helper.GetCaseList(c.emp, c.status, {}, {}, charge, involved)) << helper.GetLastError().toStdString();
        EXPECT_EQ(caseIdsOf(charge), QString::fromLatin1(c.charge));
        EXPECT_EQ(caseIdsOf(involved), QString::fromLatin1(c.involved));
    }
}

TEST_P(HourChargeOnFirmDatabase, AccessRightsAsRead)
{
    struct Case
    {
        const char *name;
        bool item;
        QString key;
        QString emp;
        PCL_ACCESS_RIGHT_ENUM right;
    };
    // Item 4 has calc_flag 0 and item 3 has 1, both owned by kAssist. He may write the first and
    // only read the second, although his right on the case itself is just read. The lead may write
    // item 4 without owning it. An unknown case or item is no failure: the call succeeds and
    // answers none.
    const Case cases[] = {
        {"lead on the case", false, kCase, kLead, PCAR_ACCESS_WRITE},
        {"assisting lawyer on the case", false, kCase, kAssist, PCAR_ACCESS_READ},
        {"stranger on the case", false, kCase, kStranger, PCAR_ACCESS_NONE},
        {"unknown case", false, itemGuid(99), kLead, PCAR_ACCESS_NONE},
        {"own item not tallied", true, itemGuid(4), kAssist, PCAR_ACCESS_WRITE},
        {"own item tallied", true, itemGuid(3), kAssist, PCAR_ACCESS_READ},
        {"lead on another's item", true, itemGuid(4), kLead, PCAR_ACCESS_WRITE},
        {"stranger on an item", true, itemGuid(4), kStranger, PCAR_ACCESS_NONE},
        {"unknown item", true, itemGuid(99), kLead, PCAR_ACCESS_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from unknown ensures that an expected "none" was really set by the call.
        PCL_ACCESS_RIGHT_ENUM right = PCAR_ACCESS_UNKNOWN;
        const bool ok = c.item ? helper.GetHourChargeItemAccessRight(c.key, c.emp, right)
                               : helper.GetCaseAccessRight(c.key, c.emp, right);
        ASSERT_TRUE(ok) << helper.GetLastError().toStdString();
        EXPECT_EQ(right, c.right);
    }
}

TEST_P(HourChargeOnFirmDatabase, FailuresAreRecordedAndGrantNothing)
{
    // The items' table gone: both reads of it fail.
    execute(QStringLiteral("DROP TABLE d_case_hour_charge"), {});
    // Dropping the table leaves the case tables in place, so the case right can still be read
    // further down.
    QString xml = QStringLiteral("stale");
    EXPECT_FALSE(helper.GetHourChargeList(kCase, kLead, {}, {}, -1, xml));
    EXPECT_EQ(xml, QString());
    EXPECT_NE(helper.GetLastError(), QString());
    // Starts from write on purpose: a failing call that left the variable alone would hand its
    // caller a right nobody granted.
    PCL_ACCESS_RIGHT_ENUM right = PCAR_ACCESS_WRITE;
    EXPECT_FALSE(helper.GetHourChargeItemAccessRight(itemGuid(4), kAssist, right));
    EXPECT_EQ(right, PCAR_ACCESS_UNKNOWN);
    // Callers may test the right as a bit mask, so the unknown value must not contain the write
    // bit.
    EXPECT_EQ(right & PCAR_ACCESS_WRITE, 0);
    EXPECT_NE(helper.GetLastError(), QString());
    // The next operation starts clean.
    ASSERT_TRUE(helper.GetCaseAccessRight(kCase, kLead, right));
    EXPECT_EQ(right, PCAR_ACCESS_WRITE);
    EXPECT_EQ(helper.GetLastError(), QString());

    // No engine: an error recorded, no crash.
    clsCHLCaseHourChargeHelper alone;
    alone.SetHostObj(nullptr);
    EXPECT_FALSE(alone.GetCaseAccessRight(kCase, kLead, right));
    EXPECT_EQ(right, PCAR_ACCESS_UNKNOWN);
    // The text is the Chinese form of the Visual Basic runtime error for an object variable that
    // is not set.
    EXPECT_TRUE(alone.GetLastError().contains(QStringLiteral("对象变量或 With 块变量未设置")))
        << alone.GetLastError().toStdString();
    QString charge = QStringLiteral("stale");
    QString involved = QStringLiteral("stale");
    EXPECT_FALSE(alone.GetCaseList(kLead, 0, {}, {}, charge, involved));
    // Joining both texts checks in one step that neither list kept its stale content.
    EXPECT_EQ(charge + involved, QString());
}

TEST_P(HourChargeOnFirmDatabase, CanBeDeletedNeverAsksAndRefuses)
{
    // Both outputs start with values opposite to or distinct from a refusal. The return value only
    // says that the call worked; the answer is in canDelete. It is false even for kAssist, who has
    // write access to this item, and the reason text is left untouched.
    bool canDelete = true;
    QString reason = QStringLiteral("kept");
    EXPECT_TRUE(helper.CanBeDeleted(itemGuid(4), kAssist, canDelete, &reason));
    EXPECT_FALSE(canDelete);
    EXPECT_EQ(reason, QStringLiteral("kept"));
    EXPECT_EQ(helper.GetLastError(), QString());
}

// Runs every TEST_P of this fixture once for each backend, with the backend's name in the test
// name.
INSTANTIATE_TEST_SUITE_P(Backends, HourChargeOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
