// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch pane's rules with an injected clock: the periods, the three-minute rule, the charged
// time, the buttons a row allows, the set of timed items and the ticks between end-time writes.
#include "PMHourChargeRules.h"

#include "PelkConvert.h"

#include <gtest/gtest.h>

namespace {

// Checks PMHourChargeRules without a pane or a host: fixed texts go in, and the results are
// compared mostly with tables of named rows. The period test gives the object a lambda as its
// clock, so it can move the present; the tick tests only count calls. Each test builds its own
// rules objects or calls static functions, so no state passes between them. At dereferences the
// parse result unchecked and needs valid date texts; texts that are no date go straight to the
// functions that take strings.
QDateTime At(const char *text)
{
    return *pelk::conv::toDateTime(QString::fromLatin1(text));
}

} // namespace

TEST(HourChargeRules, PeriodsStartByTheirRuleAndEndOnTheDayOfThePick)
{
    struct Row {
        const char *name;
        const char *now;
        const char *key;
        const char *start;
    };
    // Weeks begin on Monday: Wednesday 2026-12-16 goes back two days to the 14th, Sunday the 20th
    // six days to the same 14th, and 2027-01-02, a Saturday, five days into the old year to
    // 2026-12-28.
    const Row rows[] = {
        {"today", "2026-12-16 10:00:00", "today", "2026-12-16"},
        {"week on a Wednesday", "2026-12-16 10:00:00", "week", "2026-12-14"},
        {"week on a Sunday", "2026-12-20 23:59:59", "week", "2026-12-14"},
        {"week on a Monday", "2026-12-14 00:00:00", "week", "2026-12-14"},
        {"week across the year", "2027-01-02 08:00:00", "week", "2026-12-28"},
        {"month", "2026-12-16 10:00:00", "month", "2026-12-01"},
        {"month on its first day", "2026-03-01 00:00:01", "month", "2026-03-01"},
        {"all", "2026-12-16 10:00:00", "all", "1899-12-30"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDateTime now = At(row.now);
        // The clock captures now by reference, so the addDays below moves the time these rules
        // see.
        PMHourChargeRules rules([&] { return now; });
        ASSERT_TRUE(rules.PickPeriod(QLatin1String(row.key)));
        EXPECT_EQ(rules.PeriodStartText(), QLatin1String(row.start));
        EXPECT_EQ(rules.PeriodEnd(), At(row.now).date());
        // After midnight the period picked stays the day's.
        now = now.addDays(1);
        EXPECT_EQ(rules.PeriodEnd(), At(row.now).date());
    }
    PMHourChargeRules rules([] { return At("2026-12-16 10:00:00"); });
    EXPECT_TRUE(rules.PeriodStartText().isEmpty());
    EXPECT_FALSE(rules.PickPeriod(QStringLiteral("custom")));
    EXPECT_FALSE(rules.PickPeriod(QString()));
    EXPECT_TRUE(rules.PeriodStartText().isEmpty());
    ASSERT_TRUE(rules.PickPeriod(QStringLiteral("today")));
    // A refused key after a good pick leaves the picked period standing; here today is still in
    // force.
    EXPECT_FALSE(rules.PickPeriod(QStringLiteral("Custom")));
    EXPECT_EQ(rules.PeriodStartText(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(rules.PeriodEndText(), QStringLiteral("2026-12-16"));
}

TEST(HourChargeRules, AnItemStoppedMoreThanThreeMinutesAgoIsNotStartedAgain)
{
    struct Row {
        const char *name;
        QString end;
        QString now;
        bool mayStart;
    };
    // The limit is strict: 180 seconds still allow a restart, 181 do not, and 23:59:00 to 00:02:01
    // is also 181, counted across midnight. A missing or unreadable time, or an end later than the
    // present, does not block the start.
    const Row rows[] = {
        {"180 seconds", QStringLiteral("2026-12-16 10:00:00"), QStringLiteral("2026-12-16 10:03:00"), true},
        {"181 seconds", QStringLiteral("2026-12-16 10:00:00"), QStringLiteral("2026-12-16 10:03:01"), false},
        {"the day before", QStringLiteral("2026-12-15 23:59:00"), QStringLiteral("2026-12-16 00:02:01"), false},
        {"end after now", QStringLiteral("2026-12-16 10:05:00"), QStringLiteral("2026-12-16 10:00:00"), true},
        {"no end", QString(), QStringLiteral("2026-12-16 10:03:01"), true},
        {"end no date", QStringLiteral("gestern"), QStringLiteral("2026-12-16 10:03:01"), true},
        {"no present", QStringLiteral("2026-12-16 10:00:00"), QString(), true},
        {"present no date", QStringLiteral("2026-12-16 10:00:00"), QStringLiteral("x"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PMHourChargeRules::MayStartAgain(row.end, row.now), row.mayStart);
    }
}

TEST(HourChargeRules, TheTimeTheProgramWasNotRunningInWords)
{
    // Ten seconds to midnight plus two minutes and one second make 131.
    EXPECT_EQ(PMHourChargeRules::SecondsBetween(QStringLiteral("2026-12-15 23:59:50"), QStringLiteral("2026-12-16 00:02:01")),
              131);
    EXPECT_EQ(PMHourChargeRules::SecondsBetween(QString(), QStringLiteral("2026-12-16 00:02:01")), -1);
    EXPECT_EQ(PMHourChargeRules::SecondsBetween(QStringLiteral("2026-12-16 00:02:01"), QStringLiteral("x")), -1);
    // Under an hour, seconds are left out when they are zero: 180 gives 3 minutes, 200 gives 3
    // minutes 20. From an hour on they are dropped and minutes take two digits: 90061 is 25 hours,
    // 1 minute and 1 second and reads 25小时01分钟. Hours do not roll over into days, and a negative
    // span reads as 0 seconds.
    const std::pair<qint64, const char *> rows[] = {{-5, "0秒"},          {40, "40秒"},        {180, "3分钟"},
                                                    {200, "3分钟20秒"},    {3600, "1小时00分钟"}, {7500, "2小时05分钟"},
                                                    {90061, "25小时01分钟"}};
    for (const auto &[seconds, text] : rows)
        EXPECT_EQ(PMHourChargeRules::SpanText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(HourChargeRules, ChargedTimeAsHoursAndMinutes)
{
    // Hours take at least two digits and grow past 99, as 6000 minutes show; negative minutes
    // count as none.
    const std::pair<qint32, const char *> rows[] = {{0, "00:00"}, {5, "00:05"}, {60, "01:00"}, {125, "02:05"},
                                                    {6000, "100:00"}, {-3, "00:00"}};
    for (const auto &[minutes, text] : rows)
        EXPECT_EQ(PMHourChargeRules::MinutesText(minutes), QLatin1String(text)) << minutes;
    // Counts changes of the clock's minute, not full 60-second spans: one second from 10:00:59 to
    // 10:01:00 is 1, while 59 seconds inside one minute are 0. By the same count 08:00:30 to
    // 10:05:10 is 125, though only 124 full minutes have passed.
    EXPECT_EQ(PMHourChargeRules::ElapsedMinutes(At("2026-12-16 10:00:59"), At("2026-12-16 10:01:00")), 1);
    EXPECT_EQ(PMHourChargeRules::ElapsedMinutes(At("2026-12-16 10:00:00"), At("2026-12-16 10:00:59")), 0);
    EXPECT_EQ(PMHourChargeRules::ElapsedMinutes(At("2026-12-16 08:00:30"), At("2026-12-16 10:05:10")), 125);
    EXPECT_EQ(PMHourChargeRules::ElapsedMinutes(QDateTime(), At("2026-12-16 10:05:10")), 0);
}

TEST(HourChargeRules, ButtonsFollowTheRowItsStatusAndTiming)
{
    struct Row {
        const char *name;
        bool hasRow;
        QString status;
        bool running;
        PMHourChargeRules::Buttons expected;
    };
    using B = PMHourChargeRules::Buttons;
    // Timing swaps start for stop on an open row. Status 3 leaves copy alone, plus stop when the
    // item is still timed, so a running clock can be ended on a locked row.
    const Row rows[] = {
        {"no row", false, QString(), false, B{false, false, false, false, false}},
        {"status 1", true, QStringLiteral("1"), false, B{true, true, true, true, false}},
        {"status 1 timed", true, QStringLiteral("1"), true, B{true, true, true, false, true}},
        {"status 2", true, QStringLiteral("2"), false, B{true, true, true, true, false}},
        {"status 3 locked", true, QStringLiteral("3"), false, B{true, false, false, false, false}},
        {"status 3 timed", true, QStringLiteral("3"), true, B{true, false, false, false, true}},
        {"no status", true, QString(), false, B{true, true, true, true, false}},
        {"status not numeric", true, QStringLiteral("drei"), false, B{true, true, true, true, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The status goes through ItemStatus as text; an empty status and "drei" both become -1,
        // which locks nothing.
        const B got = PMHourChargeRules::Enabling(row.hasRow, PMHourChargeRules::ItemStatus(row.status), row.running);
        EXPECT_EQ(got.copy, row.expected.copy);
        EXPECT_EQ(got.edit, row.expected.edit);
        EXPECT_EQ(got.del, row.expected.del);
        EXPECT_EQ(got.start, row.expected.start);
        EXPECT_EQ(got.stop, row.expected.stop);
    }
    EXPECT_EQ(PMHourChargeRules::ItemStatus(QStringLiteral("x")), -1);
    EXPECT_EQ(PMHourChargeRules::ItemStatus(QString()), -1);
    EXPECT_EQ(PMHourChargeRules::ItemStatus(QStringLiteral("3")), 3);
}

TEST(HourChargeRules, StartFlagOfANoticesRow)
{
    // The flag counts as a number: 1 and 2 start the item, while 0, an empty text and x do not.
    const std::pair<const char *, bool> rows[] = {{"1", true}, {"0", false}, {"", false}, {"x", false}, {"2", true}};
    for (const auto &[flag, starts] : rows) {
        SCOPED_TRACE(flag);
        const QString row = QStringLiteral("<row><col name='_guid_' value='{A}'/><col name='start_flag' value='%1'/></row>")
                                .arg(QLatin1String(flag));
        EXPECT_EQ(PMHourChargeRules::StartsAtOnce(row), starts);
    }
    // The flag the item dialog does not write starts nothing.
    EXPECT_FALSE(PMHourChargeRules::StartsAtOnce(QStringLiteral("<row><col name='startnow_flag' value='1'/></row>")));
    EXPECT_FALSE(PMHourChargeRules::StartsAtOnce(QString()));
}

TEST(HourChargeRules, TimedItemsByGuidWithoutCaseAndAWriteEveryFifteenthTick)
{
    PMHourChargeRules rules;
    // The second spelling of the same guid and the empty one add nothing; the first spelling is
    // the one kept, and the order is that of adding.
    rules.AddRunning(QStringLiteral("{ABC-1}"));
    rules.AddRunning(QStringLiteral("{abc-1}"));
    rules.AddRunning(QStringLiteral("{ABC-2}"));
    rules.AddRunning(QString());
    EXPECT_EQ(rules.Running(), (QStringList{QStringLiteral("{ABC-1}"), QStringLiteral("{ABC-2}")}));
    EXPECT_TRUE(rules.IsRunning(QStringLiteral("{Abc-2}")));
    // Removal ignores case too, and its result tells whether the item was there, so the second
    // call gives false.
    EXPECT_TRUE(rules.RemoveRunning(QStringLiteral("{abc-1}")));
    EXPECT_FALSE(rules.RemoveRunning(QStringLiteral("{abc-1}")));
    EXPECT_EQ(rules.Running(), QStringList{QStringLiteral("{ABC-2}")});

    QList<int> writes;
    for (int tick = 1; tick <= 45; ++tick) {
        if (rules.Tick())
            writes << tick;
    }
    EXPECT_EQ(writes, (QList<int>{15, 30, 45}));
}

// A write that falls due while the engine moves a stored file waits: the first tick after the move
// writes, and the round after it counts from there.
TEST(HourChargeRules, AWriteDueWhileTheEngineIsBusyComesAtTheFirstFreeTick)
{
    PMHourChargeRules rules;
    QList<int> writes;
    for (int tick = 1; tick <= 40; ++tick) {
        // Tick 15 falls into the busy span 14 to 17, so the write comes at 18; fifteen ticks on is
        // 33, and 48 lies beyond the loop.
        const bool busy = tick >= 14 && tick <= 17;
        if (rules.Tick(busy))
            writes << tick;
    }
    EXPECT_EQ(writes, (QList<int>{18, 33}));
}

// Only a write that answered the item's row stored anything.
TEST(HourChargeRules, AWriteThatAnsweredNoRowStoredNothing)
{
    struct Case
    {
        const char *name;
        bool called;
        QString rowXml;
        PMHourChargeRules::Written written;
    };
    // Failed means the call itself did not succeed. A call that succeeded but brought back no row,
    // a row without _guid_ or unreadable text is Refused.
    const Case cases[] = {
        {"the item's row", true, QStringLiteral("<row><col name='_guid_' value='{ABC-1}'/><col name='item_status' value='1'/></row>"),
         PMHourChargeRules::Written::Stored},
        {"no row", true, QString(), PMHourChargeRules::Written::Refused},
        {"a row without the item", true, QStringLiteral("<row><col name='item_status' value='1'/></row>"),
         PMHourChargeRules::Written::Refused},
        {"not XML", true, QStringLiteral("<row"), PMHourChargeRules::Written::Refused},
        {"the call failed", false, QString(), PMHourChargeRules::Written::Failed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PMHourChargeRules::Outcome(c.called, c.rowXml), c.written) << c.name;
}
