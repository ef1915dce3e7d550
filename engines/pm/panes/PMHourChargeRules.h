// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The rules of the billable-hour stopwatch pane, without widgets: the period a menu entry lists, the
// rule that an item stopped more than three minutes ago is copied rather than started again, the
// charged-time text, which buttons a row allows, the set of items being timed (GUIDs without regard
// to case, in the order timing started), the ticks between two end-time writes and what a write
// came to. The clock is injectable, so that tests fix the day and the time.
class PMHourChargeRules
{
public:
    using Clock = std::function<QDateTime()>;
    // Ticks between two end-time writes of the running items.
    static constexpr qint32 kTicksPerWrite = 15;
    // An item stopped longer ago than this is not started again.
    static constexpr qint64 kRestartSeconds = 180;

    explicit PMHourChargeRules(Clock cClock = {});

    // The workstation's present time, as the clock gives it.
    QDateTime Now() const;

    // The period of a menu entry ("today", "week", "month", "all") picked today: always ending today;
    // the week from its Monday (a Sunday going back six days), the month from its first day, "all"
    // from the zero date. False, and the period unchanged, for any other key.
    bool PickPeriod(const QString &sKey);
    static bool PeriodOf(const QString &sKey, const QDate &dtToday, QDate &dtStart, QDate &dtEnd);
    QDate PeriodStart() const { return m_start; }
    QDate PeriodEnd() const { return m_end; }
    // The period's dates as the list load sends them ("yyyy-MM-dd"); empty before the first pick.
    QString PeriodStartText() const;
    QString PeriodEndText() const;

    // Whether an item with these end and present times (the item read's "end_time" and "cur_time")
    // may be started again: always when either is empty or no date, else when the present lies at
    // most 180 whole seconds after the end.
    static bool MayStartAgain(const QString &sEndTime, const QString &sCurTime);
    // The whole seconds from the end to the present (texts as for MayStartAgain); -1 when either is
    // empty or no date.
    static qint64 SecondsBetween(const QString &sEndTime, const QString &sCurTime);
    // A span of seconds in words: "2小时05分钟", "3分钟20秒", "40秒" (0 and less: "0秒").
    static QString SpanText(qint64 nSeconds);
    // Minutes as hours and minutes, each at least two digits: 125 gives "02:05", 6000 "100:00".
    static QString MinutesText(qint32 nMinutes);
    // The minute boundaries between two times, both cut to whole minutes.
    static qint32 ElapsedMinutes(const QDateTime &dtStart, const QDateTime &dtEnd);
    // An item's "item_status" as a number; -1 when missing or not numeric. 3 locks the item.
    static qint32 ItemStatus(const QString &sStatus);
    // Whether a notice's row asks for the item to be timed at once: its "start_flag" is a non-zero
    // number.
    static bool StartsAtOnce(const QString &sRowXml);

    struct Buttons {
        bool copy = false;
        bool edit = false;
        bool del = false;
        bool start = false;
        bool stop = false;
    };
    // The item buttons for the focused row (none when bHasRow is false).
    static Buttons Enabling(bool bHasRow, qint32 nStatus, bool bRunning);

    bool IsRunning(const QString &sGUID) const;
    // Adds the item at the end unless it is timed already.
    void AddRunning(const QString &sGUID);
    // Removes the item; false when it was not timed.
    bool RemoveRunning(const QString &sGUID);
    QStringList Running() const { return m_running; }

    // One tick of the stopwatch; true on every 15th, when the running items' end times are written.
    // While the engine moves a stored file (bEngineBusy) it refuses every other call: the write that
    // falls due then waits, and the first tick after the move writes the end time of that moment.
    bool Tick(bool bEngineBusy = false);

    // What an end-time write is to do: the stopwatch runs on, it stops now, or it stops at the end the
    // item has (a timing cut short whose lost time the user does not count).
    enum class EndWrite { Timing, Stop, KeepEnd };
    // The write's "timing" parameter.
    static QString TimingParam(EndWrite eWrite);
    // What a write came to: Stored when it answered the item's row (the write answers only a row it
    // changed), Refused when it answered none (the item was settled, locked, removed or became
    // another's meanwhile, and nothing was stored), Failed when the call failed.
    enum class Written { Stored, Refused, Failed };
    static Written Outcome(bool bCalled, const QString &sRowXml);
    // What the user is told when an item's write was refused and its timing ended. bStillThere: the
    // item still reads (settled or changed elsewhere, so a copy can go on timing); bAsk: the text asks
    // whether to go on timing on a copy.
    static QString RefusedText(bool bStillThere, bool bAsk);

private:
    Clock m_clock;
    QDate m_start;
    QDate m_end;
    QStringList m_running;
    qint32 m_ticks = 0;
};
