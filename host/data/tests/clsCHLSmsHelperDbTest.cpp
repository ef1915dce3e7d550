// SPDX-License-Identifier: GPL-3.0-or-later
// The SMS log's data class against a seeded firm database on both backends, through the host's
// engine: an employee's messages by send status and date range, whole days, the default dates, never
// another employee's, and a failing engine.
#include "HostDataDbFixture.h"

#include "clsCHLSmsHelper.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "XmlDocument.h"

namespace {

// Stores messages for two employees with chosen statuses and creation times, reads them back
// through GetInfoDataList and compares the content column, order included. The first test runs a
// table of filters through one helper and then checks the display columns of a single row. The
// second makes the same call fail for want of a host, of an engine and of the function definition.
// The fixture's host supplies the engine wherever a call is meant to reach the data.
const QString kMe = QStringLiteral("{0A550000-0000-0000-0000-E00000000001}");
const QString kColleague = QStringLiteral("{0A550000-0000-0000-0000-E00000000002}");

// A column of the rows of a data block, in order.
QStringList ColumnOf(const QString &sXml, const char *name)
{
    // Empty text gives an empty list, while text that does not parse gives one marker value, so a
    // broken answer cannot pass for an answer without rows.
    QStringList values;
    if (sXml.isEmpty())
        return values;
    pelk::xml::Document doc;
    if (!doc.loadXml(sXml))
        return {QStringLiteral("<unreadable>")};
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")))
        values.append(row.selectSingleNode(QStringLiteral("col[@name='") + QLatin1String(name) + QStringLiteral("']"))
                          .attribute(QStringLiteral("value")));
    return values;
}

class SmsHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void Sms(const QString &sContent, const QString &sEmp, qint64 nStatus, const QDateTime &dtCreated)
    {
        // The employee is $1 although the content comes first in the signature. Recipients and
        // numbers are the same in every row, and the s_formatrec check relies on them.
        Execute(QStringLiteral("INSERT INTO d_pm_sms (empguid, recipient, mobileno, content, smsstatus, _create_time_) "
                               "VALUES ($1, '乙;丙;', '13800000001;13800000002;', $2, $3, $4)"),
                {sEmp, sContent, nStatus, dtCreated});
    }
};

} // namespace

TEST_P(SmsHelperOnFirmDatabase, MessagesByStatusAndRangeWithTheDefaultDates)
{
    const QDate today = QDate::currentDate();
    // Creation times are offsets from today's midnight: -3600 seconds is 23:00 yesterday, and one
    // day plus 60 seconds is 00:01 tomorrow, just past a range that ends today.
    const QDateTime midnight(today, QTime(0, 0));
    Sms(QStringLiteral("today 15:00"), kMe, 1, midnight.addSecs(15 * 3600));
    Sms(QStringLiteral("sent yesterday"), kMe, 2, midnight.addSecs(-3600));
    // This row lies on the first day of the default range, and the next one, at 23:00 the evening
    // before, lies an hour outside it.
    Sms(QStringLiteral("founding day"), kMe, 3, QDateTime(QDate(1949, 10, 1), QTime(10, 0)));
    Sms(QStringLiteral("the day before"), kMe, 3, QDateTime(QDate(1949, 9, 30), QTime(23, 0)));
    Sms(QStringLiteral("tomorrow"), kMe, 1, midnight.addDays(1).addSecs(60));
    Sms(QStringLiteral("a colleague's"), kColleague, 1, midnight.addSecs(16 * 3600));

    const QDate none;
    struct Case
    {
        const char *name;
        QString emp;
        QDate from;
        QDate to;
        qint32 status;
        // Expected newest first; the comparison fails on a different order as well as on a missing
        // message.
        QStringList contents;
    };
    // Status 0 selects every status. A range from today to today must still find the 15:00
    // message, so the end date counts through its last moment and not only its midnight.
    const Case cases[] = {
        {"both dates none, every status: 1949-10-01 to today, not tomorrow", kMe, none, none, 0,
         {QStringLiteral("today 15:00"), QStringLiteral("sent yesterday"), QStringLiteral("founding day")}},
        {"the zero date counts as none", kMe, pelk::conv::zeroDate(), pelk::conv::zeroDate(), 0,
         {QStringLiteral("today 15:00"), QStringLiteral("sent yesterday"), QStringLiteral("founding day")}},
        {"waiting ones", kMe, none, none, 1, {QStringLiteral("today 15:00")}},
        {"failed ones", kMe, QDate(1949, 1, 1), today, 3,
         {QStringLiteral("founding day"), QStringLiteral("the day before")}},
        {"today alone, the whole day", kMe, today, today, 0, {QStringLiteral("today 15:00")}},
        {"up to yesterday", kMe, QDate(1949, 1, 1), today.addDays(-1), 0,
         {QStringLiteral("sent yesterday"), QStringLiteral("founding day"), QStringLiteral("the day before")}},
        {"up to tomorrow", kMe, today, today.addDays(1), 1, {QStringLiteral("tomorrow"), QStringLiteral("today 15:00")}},
        {"the colleague sees only his", kColleague, none, none, 0, {QStringLiteral("a colleague's")}},
        {"nobody sees nothing", QString(), none, none, 0, {}},
        {"a status without messages", kMe, none, none, 4, {}},
    };
    clsCHLSmsHelper helper;
    helper.SetHostObj(host.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand so that the cases without messages show that the call overwrites the
        // caller's text.
        QString xml = QStringLiteral("left over");
        EXPECT_TRUE(helper.GetInfoDataList(xml, c.emp, c.from, c.to, c.status)) << helper.GetLastError().toStdString();
        EXPECT_EQ(ColumnOf(xml, "content"), c.contents);
        // No messages means an empty string, not a data block without rows; ColumnOf answers an
        // empty list for both and could not tell them apart.
        EXPECT_EQ(xml.isEmpty(), c.contents.isEmpty());
        EXPECT_EQ(helper.GetLastError(), QString());
    }

    // The display columns of one row (the engine answers column names in lower case).
    QString xml;
    // Tomorrow's message is waiting too, but the range ends today, so one row is left and each
    // column below has one value.
    ASSERT_TRUE(helper.GetInfoDataList(xml, kMe, today, today, 1)) << helper.GetLastError().toStdString();
    EXPECT_EQ(ColumnOf(xml, "s_create_time"), QStringList{pelk::conv::dateText(today) + QStringLiteral(" 15:00")});
    EXPECT_EQ(ColumnOf(xml, "s_formatrec"), QStringList{QStringLiteral("乙;丙;")});
    // The insert sets neither a planned nor a sent time, and both must show as empty text.
    EXPECT_EQ(ColumnOf(xml, "s_plantime"), QStringList{QString()});
    EXPECT_EQ(ColumnOf(xml, "s_sendtime"), QStringList{QString()});
    EXPECT_EQ(ColumnOf(xml, "smsstatus"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(ColumnOf(xml, "emp_guid"), QStringList{kMe});
}

TEST_P(SmsHelperOnFirmDatabase, AFailingCallAnswersFalseWithAnEmptyListAndTheErrorRecorded)
{
    Sms(QStringLiteral("x"), kMe, 1, QDateTime::currentDateTime());
    clsHostObj bare;
    // The casts give both elements the one type that the braced list needs.
    for (IPelkHost *hostObj : {static_cast<IPelkHost *>(nullptr), static_cast<IPelkHost *>(&bare)}) {
        SCOPED_TRACE(hostObj ? "a host without an engine" : "no host");
        // A new helper in each pass keeps the error of the first host from satisfying the checks
        // on the second.
        clsCHLSmsHelper helper;
        helper.SetHostObj(hostObj);
        QString xml = QStringLiteral("left over");
        EXPECT_FALSE(helper.GetInfoDataList(xml, kMe, {}, {}, 0));
        EXPECT_EQ(xml, QString());
        EXPECT_EQ(helper.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
        EXPECT_THROW(helper.RaiseLastError(), pelk::Error);
    }

    clsCHLSmsHelper helper;
    helper.SetHostObj(host.get());
    // Host and engine are both present here, so the failure comes from the engine's missing
    // function. Its wording is left open below; only an empty error text would fail.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("pm.getsmslist")));
    QString xml = QStringLiteral("left over");
    EXPECT_FALSE(helper.GetInfoDataList(xml, kMe, {}, {}, 0));
    EXPECT_EQ(xml, QString());
    EXPECT_NE(helper.GetLastError(), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, SmsHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
