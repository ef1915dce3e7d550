// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMAppointmentRecord.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Columns = std::map<QString, QString>;

QString Row(const Columns &cColumns)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cColumns)
        row.Add(name, value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The row a record writes, by field.
Columns Written(const PMAppointmentRecord &cRecord)
{
    QString xml;
    EXPECT_TRUE(cRecord.Save(xml));
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(xml));
    Columns columns;
    QStringList order;
    for (const PcuGeneralItemPtr &item : row) {
        columns[item->Name()] = item->Value();
        order << item->Name();
    }
    EXPECT_EQ(order, PMAppointmentRecord::FieldNames());
    return columns;
}

} // namespace

// Each row read and written back: what a column's text reads as, and how it is written again.
TEST(PMAppointmentRecord, ReadsAndWritesEveryFieldOfTheRow)
{
    struct Case
    {
        const char *name;
        Columns in;
        // The written fields that differ from a new record's.
        Columns out;
    };
    const Columns fresh = Written(PMAppointmentRecord());
    EXPECT_EQ(fresh.at(QStringLiteral("app_type")), QStringLiteral("1"));
    EXPECT_EQ(fresh.at(QStringLiteral("alert_offset_minute")), QStringLiteral("-1"));
    EXPECT_EQ(fresh.at(QStringLiteral("app_from_time")), QString());
    EXPECT_EQ(fresh.at(QStringLiteral("all_day_flag")), QStringLiteral("0"));

    const std::vector<Case> cases = {
        {"flag yes reads unset", {{"meeting_flag", "yes"}}, {}},
        {"flag empty reads unset", {{"private_flag", ""}}, {}},
        {"flag 2 reads set, written 1", {{"all_day_flag", "2"}}, {{"all_day_flag", "1"}}},
        {"flag 1", {{"CONTACT_LOG_FLAG", "1"}}, {{"contact_log_flag", "1"}}},
        {"date not a date is unset", {{"app_from_time", "abc"}}, {}},
        {"older slash form", {{"app_from_time", "2024/3/5 9:05"}}, {{"app_from_time", "2024-03-05 09:05:00"}}},
        {"dotted form", {{"app_to_time", "2024.12.31 18:30:15"}}, {{"app_to_time", "2024-12-31 18:30:15"}}},
        {"invariant form", {{"app_to_time", "2025-01-02 08:00:00"}}, {{"app_to_time", "2025-01-02 08:00:00"}}},
        {"zero date is unset", {{"app_to_time", "1899-12-30 00:00:00"}}, {}},
        {"alert offset missing reads none", {{"app_subject", "开庭"}}, {{"app_subject", "开庭"}}},
        {"alert offset not numeric reads none", {{"alert_offset_minute", "soon"}}, {}},
        {"alert offset kept", {{"alert_offset_minute", "15"}}, {{"alert_offset_minute", "15"}}},
        {"kind empty reads 0", {{"app_type", ""}}, {{"app_type", "0"}}},
        {"kind 100", {{"app_type", "100"}}, {{"app_type", "100"}}},
        {"texts and mobiles as given",
         {{"_guid_", "{A}"}, {"app_desc", "第一行\r\n第二行"}, {"alert_mobile", "13800000000;13900000000;"}},
         {{"_guid_", "{A}"}, {"app_desc", "第一行\r\n第二行"}, {"alert_mobile", "13800000000;13900000000;"}}},
        {"extra columns dropped", {{"editable", "1"}, {"read_flag", "1"}, {"app_status", "2"}}, {{"app_status", "2"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PMAppointmentRecord record;
        QString why;
        ASSERT_TRUE(record.Read(Row(c.in), &why)) << why.toStdString();
        Columns expected = fresh;
        for (const auto &[name, value] : c.out)
            expected[name] = value;
        EXPECT_EQ(Written(record), expected);
    }
}

TEST(PMAppointmentRecord, RefusesTextThatIsNotARow)
{
    PMAppointmentRecord record;
    record.sSubject = QStringLiteral("旧");
    QString why;
    EXPECT_FALSE(record.Read(QStringLiteral("<row><col"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(record.Read(QStringLiteral("  ")));
    EXPECT_EQ(record.sSubject, QString());
}

TEST(PMAppointmentRecord, KnowsTheSixKinds)
{
    for (qint32 kind : {1, 2, 3, 4, 5, 100})
        EXPECT_TRUE(PMAppointmentRecord::IsKnownType(kind)) << kind;
    for (qint32 kind : {-1, 0, 6, 99, 101})
        EXPECT_FALSE(PMAppointmentRecord::IsKnownType(kind)) << kind;
}
