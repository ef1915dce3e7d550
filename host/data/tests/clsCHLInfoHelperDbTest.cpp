// SPDX-License-Identifier: GPL-3.0-or-later
// The notice data class against a seeded firm database on both backends, through the host's engine:
// the notices of a type and date range, with the defaults of the dates, and a failing engine.
#include "HostDataDbFixture.h"

#include "clsCHLInfoHelper.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "XmlDocument.h"

namespace {

// The subjects of the notices of a data block, in order.
QStringList SubjectsOf(const QString &sXml)
{
    QStringList subjects;
    // An empty string stands for no notices and gives an empty list without being parsed, so it
    // stays distinct from text that fails to load.
    if (sXml.isEmpty())
        return subjects;
    pelk::xml::Document doc;
    // Text that does not load gives a one-entry marker list. It matches none of the expected
    // lists, so the comparison fails visibly instead of passing as "no notices".
    if (!doc.loadXml(sXml))
        return {QStringLiteral("<unreadable>")};
    // The row with index 0 is left out, so only the rows after it count as notices. Document order
    // is kept because the tests compare the order too.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")))
        subjects.append(
            row.selectSingleNode(QStringLiteral("col[@name='info_subject']")).attribute(QStringLiteral("value")));
    return subjects;
}

class InfoHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    // Inserts one notice. The bound values follow the column order, type first, which differs from
    // the order of the parameters here.
    void Notice(const QString &sSubject, qint64 nType, const QDateTime &dtPublished)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_info (info_type, info_subject, publish_time) VALUES ($1, $2, $3)"),
                {nType, sSubject, dtPublished});
    }
};

} // namespace

TEST_P(InfoHelperOnFirmDatabase, NoticesByTypeAndRangeWithTheDefaultDates)
{
    // The notices are placed around the current day because a missing end date means today. They
    // fall at 15:00 today, 23:00 yesterday and 00:01 tomorrow, with two more on either side of the
    // 1949-10-01 default start.
    const QDate today = QDate::currentDate();
    const QDateTime midnight(today, QTime(0, 0));
    Notice(QStringLiteral("today 15:00"), 1, midnight.addSecs(15 * 3600));
    Notice(QStringLiteral("meeting yesterday"), 3, midnight.addSecs(-3600));
    Notice(QStringLiteral("founding day"), 2, QDateTime(QDate(1949, 10, 1), QTime(10, 0)));
    Notice(QStringLiteral("the day before"), 2, QDateTime(QDate(1949, 9, 30), QTime(23, 0)));
    Notice(QStringLiteral("tomorrow"), 1, midnight.addDays(1).addSecs(60));

    const QDate none;
    struct Case
    {
        const char *name;
        QDate from;
        QDate to;
        qint32 type;
        QStringList subjects;
    };
    // Expected subjects run from newest to oldest, whatever the insertion order. With from and to
    // both today, the 15:00 notice is still found, so the end date covers its whole day and not
    // just its midnight.
    const Case cases[] = {
        {"both dates 0, every type: 1949-10-01 to today, not tomorrow", none, none, 0,
         {QStringLiteral("today 15:00"), QStringLiteral("meeting yesterday"), QStringLiteral("founding day")}},
        {"the zero date counts as 0", pelk::conv::zeroDate(), pelk::conv::zeroDate(), 0,
         {QStringLiteral("today 15:00"), QStringLiteral("meeting yesterday"), QStringLiteral("founding day")}},
        {"one type", none, none, 1, {QStringLiteral("today 15:00")}},
        {"today alone, the whole day", today, today, 0, {QStringLiteral("today 15:00")}},
        {"up to yesterday", QDate(1949, 1, 1), today.addDays(-1), 0,
         {QStringLiteral("meeting yesterday"), QStringLiteral("founding day"), QStringLiteral("the day before")}},
        {"up to tomorrow", today, today.addDays(1), 1, {QStringLiteral("tomorrow"), QStringLiteral("today 15:00")}},
        {"a type without notices", none, none, 100, {}},
    };
    // One helper serves all the cases, so an error left behind by one call would show up in the
    // next.
    clsCHLInfoHelper helper;
    helper.SetHostObj(host.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The stale text proves that the call replaces the output, even when no notice matches:
        // type 100 must leave the string empty.
        QString xml = QStringLiteral("left over");
        EXPECT_TRUE(helper.GetInfoDataList(xml, c.from, c.to, c.type)) << helper.GetLastError().toStdString();
        EXPECT_EQ(SubjectsOf(xml), c.subjects);
        EXPECT_EQ(xml.isEmpty(), c.subjects.isEmpty());
        EXPECT_EQ(helper.GetLastError(), QString());
        EXPECT_NO_THROW(helper.RaiseLastError());
    }
}

TEST_P(InfoHelperOnFirmDatabase, AFailingCallAnswersFalseWithAnEmptyListAndTheErrorRecorded)
{
    // A notice that the default range would find is present, so an empty result below comes from
    // the failure and not from an empty table.
    Execute(QStringLiteral("INSERT INTO d_pm_info (info_type, info_subject, publish_time) VALUES (1, 'x', $1)"),
            {QDateTime::currentDateTime()});
    clsHostObj bare;
    // The casts give both list entries the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (IPelkHost *hostObj : {static_cast<IPelkHost *>(nullptr), static_cast<IPelkHost *>(&bare)}) {
        SCOPED_TRACE(hostObj ? "a host without an engine" : "no host");
        clsCHLInfoHelper helper;
        helper.SetHostObj(hostObj);
        QString xml = QStringLiteral("left over");
        EXPECT_FALSE(helper.GetInfoDataList(xml, {}, {}, 0));
        EXPECT_EQ(xml, QString());
        EXPECT_EQ(helper.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
        EXPECT_THROW(helper.RaiseLastError(), pelk::Error);
    }

    // The engine's own failure: the function is gone.
    clsCHLInfoHelper helper;
    helper.SetHostObj(host.get());
    // If the removal did not succeed, the call below could still work, so the test stops here.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("pm.getinfolist")));
    QString xml = QStringLiteral("left over");
    EXPECT_FALSE(helper.GetInfoDataList(xml, {}, {}, 0));
    EXPECT_EQ(xml, QString());
    // Only the presence of an error is checked, since its text comes from the engine.
    EXPECT_NE(helper.GetLastError(), QString());
}

// Runs each test above once per backend parameter, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, InfoHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
