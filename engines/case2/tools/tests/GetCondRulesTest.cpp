// SPDX-License-Identifier: GPL-3.0-or-later
// The chart condition dialogs' rules: options, initial data, the checks of OK in order and the row.
#include "GetCondRules.h"

#include <gtest/gtest.h>

namespace {

// Passed to the rules in place of the system date, so the outcomes do not depend on the day the
// tests run.
const QDate kToday(2026, 12, 19);

// The items are inserted as they stand, so they must already be escaped XML. They are decoded as
// UTF-8 because some values are Chinese.
QString opts(const char *sItems)
{
    return QStringLiteral("<row>") + QString::fromUtf8(sItems) + QStringLiteral("</row>");
}

} // namespace

TEST(GetCondRules, OptionsReadAsNumbersWithTheirDefaults)
{
    struct Case
    {
        const char *name;
        QString xml;
        bool fromNull, toNull, futureOK, showDept;
        QString title;
    };
    // The three date flags are true for any non-zero number, so -1 and 2 set them, and text or an
    // empty value counts as 0. showdept differs: it is true when absent and otherwise only for 1,
    // so -1 and 2 turn it off. Names match in either case, as TO_NULL shows, and unreadable XML
    // gives the defaults instead of an error.
    const QList<Case> cases{
        {"none", opts(""), false, false, false, true, {}},
        {"unreadable", QStringLiteral("<row><col"), false, false, false, true, {}},
        {"flags set", opts("<col name='from_null' value='1'/><col name='TO_NULL' value='-1'/><col name='future_ok' value='2'/>"),
         true, true, true, true, {}},
        {"not numbers count as 0", opts("<col name='from_null' value='yes'/><col name='future_ok' value=''/>"), false, false,
         false, true, {}},
        {"another name has no effect", opts("<col name='allow_future' value='1'/>"), false, false, false, true, {}},
        {"showdept 0", opts("<col name='showdept' value='0'/>"), false, false, false, false, {}},
        {"showdept -1", opts("<col name='showdept' value='-1'/>"), false, false, false, false, {}},
        {"showdept 2", opts("<col name='showdept' value='2'/>"), false, false, false, false, {}},
        {"showdept 1", opts("<col name='showdept' value='1'/>"), false, false, false, true, {}},
        {"first of a name wins",
         opts("<col name='title' value='甲'/><col name='title' value='乙'/><col name='from_null' value='0'/>"
              "<col name='from_null' value='1'/>"),
         false, false, false, true, QStringLiteral("甲")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GetCondRules::Options o = GetCondRules::ReadOptions(c.xml);
        EXPECT_EQ(o.fromNull, c.fromNull);
        EXPECT_EQ(o.toNull, c.toNull);
        EXPECT_EQ(o.futureOK, c.futureOK);
        EXPECT_EQ(o.showDept, c.showDept);
        EXPECT_EQ(o.title, c.title);
    }
}

TEST(GetCondRules, InitialDataTakesDatesOrTodayOrNone)
{
    // With both flags set, a missing date stays an invalid QDate; without them it becomes today.
    GetCondRules::Options nullable;
    nullable.fromNull = true;
    nullable.toNull = true;
    struct Case
    {
        const char *name;
        QString xml;
        GetCondRules::Options options;
        bool parsed;
        QString dept;
        QDate from, to;
    };
    // A readable text without a department gives ALL. Dates are accepted with hyphens, slashes or
    // dots, and a time part is dropped: 2026-03-31 00:00:00 reads as 31 March. Text that is no
    // date is handled like a missing one. Empty input is a successful read, not a failure.
    const QList<Case> cases{
        {"empty text", QString(), {}, true, QStringLiteral("ALL"), kToday, kToday},
        {"empty text, nullable", QString(), nullable, true, QStringLiteral("ALL"), {}, {}},
        {"project form", opts("<col name='from_date' value='2026-01-01'/><col name='to_date' value='2026-03-31 00:00:00'/>"
                              "<col name='dept_guid' value='{D}'/>"),
         {}, true, QStringLiteral("{D}"), QDate(2026, 1, 1), QDate(2026, 3, 31)},
        {"legacy forms", opts("<col name='from_date' value='2026/1/5'/><col name='to_date' value='2026.02.07'/>"), {}, true,
         QStringLiteral("ALL"), QDate(2026, 1, 5), QDate(2026, 2, 7)},
        {"no date text, not nullable", opts("<col name='from_date' value='x'/><col name='to_date' value=''/>"), {}, true,
         QStringLiteral("ALL"), kToday, kToday},
        {"the zero date is no date", opts("<col name='from_date' value='1899-12-30'/>"), nullable, true,
         QStringLiteral("ALL"), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GetCondRules::Data data;
        EXPECT_EQ(GetCondRules::ReadData(c.xml, c.options, kToday, data), c.parsed);
        EXPECT_EQ(data.deptGuid, c.dept);
        EXPECT_EQ(data.from, c.from);
        EXPECT_EQ(data.to, c.to);
    }
    // Unreadable XML returns false and must leave the caller's data alone, so the values set here
    // have to survive the call. This is the difference from empty text, which overwrites them with
    // defaults.
    GetCondRules::Data kept{QStringLiteral("{K}"), QDate(2020, 1, 1), QDate()};
    EXPECT_FALSE(GetCondRules::ReadData(QStringLiteral("<row><col"), {}, kToday, kept));
    EXPECT_EQ(kept.deptGuid, QStringLiteral("{K}"));
    EXPECT_EQ(kept.from, QDate(2020, 1, 1));
}

TEST(GetCondRules, ChecksRunInOrderWithTheirMessageAndFocus)
{
    // Default options: both dates are required and neither may lie after today.
    GetCondRules::Options strict;
    GetCondRules::Options nullable;
    nullable.fromNull = true;
    nullable.toNull = true;
    GetCondRules::Options future;
    future.futureOK = true;
    // The nearest date that counts as future; today itself passes.
    const QDate tomorrow = kToday.addDays(1);
    struct Case
    {
        const char *name;
        GetCondRules::Options options;
        QDate from, to;
        QString message;
        bool focusTo;
    };
    // The order is missing start, missing end, end before start, future start, future end, and the
    // first hit decides. With from on 21 December and to on 20 December both dates are in the
    // future, yet the order message comes. With both on 20 December the order holds and the start
    // is refused. An empty start that is allowed skips the comparison, but the end is still
    // checked against today.
    const QList<Case> cases{
        {"no start", strict, {}, kToday, QStringLiteral("请指定起始日期。"), false},
        {"no start and no end: the start first", strict, {}, {}, QStringLiteral("请指定起始日期。"), false},
        {"no end", strict, kToday, {}, QStringLiteral("请指定结束日期。"), true},
        {"both empty where allowed", nullable, {}, {}, {}, false},
        {"start after end", strict, kToday, kToday.addDays(-1), QStringLiteral("结束日期必须在起始日期之后。"), true},
        {"order before the future", strict, tomorrow.addDays(1), tomorrow, QStringLiteral("结束日期必须在起始日期之后。"),
         true},
        {"equal dates pass", strict, kToday, kToday, {}, false},
        {"start tomorrow", strict, tomorrow, tomorrow, QStringLiteral("请输入正确的起始日期。"), false},
        {"end tomorrow", strict, kToday, tomorrow, QStringLiteral("请输入正确的结束日期。"), true},
        {"tomorrow with future_ok", future, tomorrow, tomorrow, {}, false},
        {"empty start, end tomorrow", nullable, {}, tomorrow, QStringLiteral("请输入正确的结束日期。"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GetCondRules::Refusal r = GetCondRules::Validate(c.options, c.from, c.to, kToday);
        EXPECT_EQ(r.message, c.message);
        // An empty message means the dates passed, and the focus then has no meaning, so it is
        // compared for refusals only.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(r.focusTo, c.focusTo);
        }
    }
}

TEST(GetCondRules, ResultRowsInTheProjectsDateForm)
{
    struct Case
    {
        const char *name;
        bool withDept;
        GetCondRules::Data data;
        QString deptName;
        QString xml;
    };
    // The guid ALL is written as an empty dept_guid and also empties the name, so the x passed in
    // does not appear. Without the department option both department columns are left out, even
    // though the data holds {D}. An invalid date keeps its column with an empty value.
    const QList<Case> cases{
        {"department and dates", true, {QStringLiteral("{D}"), QDate(2026, 1, 2), QDate(2026, 12, 19)}, QStringLiteral("民事部"),
         QStringLiteral("<row><col name=\"dept_guid\" value=\"{D}\"/><col name=\"dept_name\" value=\"民事部\"/>"
                        "<col name=\"from_date\" value=\"2026-01-02\"/><col name=\"to_date\" value=\"2026-12-19\"/></row>")},
        {"all departments, no dates", true, {QStringLiteral("ALL"), {}, {}}, QStringLiteral("x"),
         QStringLiteral("<row><col name=\"dept_guid\" value=\"\"/><col name=\"dept_name\" value=\"\"/>"
                        "<col name=\"from_date\" value=\"\"/><col name=\"to_date\" value=\"\"/></row>")},
        {"dates only", false, {QStringLiteral("{D}"), QDate(2026, 3, 4), {}}, {},
         QStringLiteral("<row><col name=\"from_date\" value=\"2026-03-04\"/><col name=\"to_date\" value=\"\"/></row>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text, so column order and quoting are part of what is fixed here; a change
        // in either fails the test even if the XML means the same.
        EXPECT_EQ(GetCondRules::ResultXml(c.withDept, c.data, c.deptName), c.xml);
    }
}
