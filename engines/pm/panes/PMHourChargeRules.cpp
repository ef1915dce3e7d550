// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMHourChargeRules.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

namespace {

// Blank text gives nullopt before the converter sees it, so MayStartAgain and SecondsBetween each
// decide what a missing time means.
std::optional<QDateTime> dateTimeOf(const QString &sText)
{
    if (sText.trimmed().isEmpty())
        return std::nullopt;
    return pelk::conv::toDateTime(sText);
}

// Cut to the whole minute, so that two times within one minute count no boundary.
QDateTime wholeMinute(const QDateTime &value)
{
    // A QTime built from hour and minute alone has zero seconds and milliseconds.
    const QTime time = value.time();
    return QDateTime(value.date(), QTime(time.hour(), time.minute()), value.timeSpec());
}

} // namespace

// An empty Clock, the default argument, is replaced by the system clock, so Now can call m_clock
// unchecked; calling an empty std::function would throw.
PMHourChargeRules::PMHourChargeRules(Clock cClock)
    : m_clock(cClock ? std::move(cClock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QDateTime PMHourChargeRules::Now() const
{
    return m_clock();
}

bool PMHourChargeRules::PeriodOf(const QString &sKey, const QDate &dtToday, QDate &dtStart, QDate &dtEnd)
{
    // Built in a local and copied out only once the key is known: PickPeriod passes m_start and
    // m_end themselves, and an unknown key must leave both as they were.
    QDate start;
    if (sKey == u"today") {
        start = dtToday;
    } else if (sKey == u"week") {
        // Qt counts Monday as 1 and Sunday as 7: the week's Monday lies dayOfWeek - 1 days back.
        start = dtToday.addDays(1 - dtToday.dayOfWeek());
    } else if (sKey == u"month") {
        start = QDate(dtToday.year(), dtToday.month(), 1);
    } else if (sKey == u"all") {
        start = pelk::conv::zeroDate();
    } else {
        return false;
    }
    dtStart = start;
    dtEnd = dtToday;
    return true;
}

bool PMHourChargeRules::PickPeriod(const QString &sKey)
{
    // The day of the pick: a list reloaded after midnight keeps the period it was picked for.
    return PeriodOf(sKey, Now().date(), m_start, m_end);
}

QString PMHourChargeRules::PeriodStartText() const
{
    return m_start.isValid() ? pelk::conv::dateText(m_start) : QString();
}

QString PMHourChargeRules::PeriodEndText() const
{
    return m_end.isValid() ? pelk::conv::dateText(m_end) : QString();
}

bool PMHourChargeRules::MayStartAgain(const QString &sEndTime, const QString &sCurTime)
{
    const std::optional<QDateTime> end = dateTimeOf(sEndTime);
    const std::optional<QDateTime> now = dateTimeOf(sCurTime);
    if (!end || !now)
        return true;
    // 180 seconds still passes, 181 does not. An end later than the present gives a negative span
    // and passes too.
    return end->secsTo(*now) <= kRestartSeconds;
}

qint64 PMHourChargeRules::SecondsBetween(const QString &sEndTime, const QString &sCurTime)
{
    const std::optional<QDateTime> end = dateTimeOf(sEndTime);
    const std::optional<QDateTime> now = dateTimeOf(sCurTime);
    if (!end || !now)
        return -1;
    // Negative as well when the end lies after the present; SpanText shows such a value as 0秒.
    return end->secsTo(*now);
}

QString PMHourChargeRules::SpanText(qint64 nSeconds)
{
    const qint64 seconds = std::max<qint64>(nSeconds, 0);
    const qint64 hours = seconds / 3600;
    // Evaluated left to right: 7559 % 3600 is 359, and 359 / 60 is 5. With the 2 hours this reads
    // 2小时05分钟, the odd 59 seconds being dropped once there are hours.
    const qint64 minutes = seconds % 3600 / 60;
    if (hours > 0)
        return QStringLiteral("%1小时%2分钟").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
    if (minutes > 0)
        return seconds % 60 == 0 ? QStringLiteral("%1分钟").arg(minutes)
                                 : QStringLiteral("%1分钟%2秒").arg(minutes).arg(seconds % 60);
    return QStringLiteral("%1秒").arg(seconds);
}

QString PMHourChargeRules::MinutesText(qint32 nMinutes)
{
    const qint32 minutes = std::max(nMinutes, 0);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Counts boundaries, not full minutes: 10:00:59 to 10:01:01 gives 1, 10:00:01 to 10:00:59 gives 0.
// An invalid time gives 0, and an end in an earlier minute than the start gives a negative count,
// which MinutesText shows as 00:00.
qint32 PMHourChargeRules::ElapsedMinutes(const QDateTime &dtStart, const QDateTime &dtEnd)
{
    if (!dtStart.isValid() || !dtEnd.isValid())
        return 0;
    return static_cast<qint32>(wholeMinute(dtStart).secsTo(wholeMinute(dtEnd)) / 60);
}

qint32 PMHourChargeRules::ItemStatus(const QString &sStatus)
{
    // The -1 for unreadable text is not the locking status 3, so Enabling treats such an item as
    // unlocked.
    return pelk::conv::isNumeric(sStatus) ? pelk::conv::strToLong(sStatus, -1) : -1;
}

bool PMHourChargeRules::StartsAtOnce(const QString &sRowXml)
{
    PcuGeneralItems row;
    if (!row.Parse(sRowXml))
        return false;
    const QString flag = row.GetItemValueByName(QStringLiteral("start_flag"));
    return pelk::conv::isNumeric(flag) && pelk::conv::strToLong(flag, 0) != 0;
}

PMHourChargeRules::Buttons PMHourChargeRules::Enabling(bool bHasRow, qint32 nStatus, bool bRunning)
{
    Buttons buttons;
    if (!bHasRow)
        return buttons;
    const bool locked = nStatus == 3;
    buttons.copy = true;
    buttons.edit = !locked;
    buttons.del = !locked;
    buttons.start = !locked && !bRunning;
    // Depends on the timing alone, so an item that becomes locked while it is timed can still be
    // stopped. Start and stop are never both enabled.
    buttons.stop = bRunning;
    return buttons;
}

bool PMHourChargeRules::IsRunning(const QString &sGUID) const
{
    return m_running.contains(sGUID, Qt::CaseInsensitive);
}

void PMHourChargeRules::AddRunning(const QString &sGUID)
{
    // A GUID already listed in another letter case is not added again; the first spelling and its
    // place stay.
    if (!sGUID.isEmpty() && !IsRunning(sGUID))
        m_running.append(sGUID);
}

bool PMHourChargeRules::RemoveRunning(const QString &sGUID)
{
    const qsizetype before = m_running.size();
    // Must ignore case as IsRunning does, or an item found there under another spelling could not
    // be removed here.
    m_running.removeIf([&](const QString &item) { return item.compare(sGUID, Qt::CaseInsensitive) == 0; });
    return m_running.size() != before;
}

bool PMHourChargeRules::Tick(bool bEngineBusy)
{
    // The count stays at the write while the engine is busy, so that the write is not put off by a
    // whole round.
    if (m_ticks < kTicksPerWrite)
        ++m_ticks;
    // Ticks 1 to 14 end here. If the engine is busy from tick 15 to 17, the count rests at 15 and
    // tick 18 returns true.
    if (m_ticks < kTicksPerWrite || bEngineBusy)
        return false;
    // Reset only when a write is let through, so the next one falls due 15 ticks after this one,
    // even if this one was late.
    m_ticks = 0;
    return true;
}

QString PMHourChargeRules::TimingParam(EndWrite eWrite)
{
    switch (eWrite) {
    case EndWrite::Timing: return QStringLiteral("1");
    case EndWrite::Stop: return QStringLiteral("0");
    case EndWrite::KeepEnd: return QStringLiteral("-1");
    }
    // Reached only by a value outside the enumerators, which is treated like Stop. Without a
    // default label, compilers can warn when a new enumerator has no case.
    return QStringLiteral("0");
}

PMHourChargeRules::Written PMHourChargeRules::Outcome(bool bCalled, const QString &sRowXml)
{
    if (!bCalled)
        return Written::Failed;
    PcuGeneralItems row;
    // The order matters: the GUID is read only from a row that parsed. A row without a GUID counts
    // as no answer.
    if (sRowXml.isEmpty() || !row.Parse(sRowXml) || row.GetItemValueByName(QStringLiteral("_guid_")).isEmpty())
        return Written::Refused;
    return Written::Stored;
}

// bAsk has no effect once the item is gone, since the deleted text returns first.
QString PMHourChargeRules::RefusedText(bool bStillThere, bool bAsk)
{
    if (!bStillThere)
        return QStringLiteral("该计时项目已被删除，计时已停止。");
    const QString told = QStringLiteral("该计时项目已被结算或在别处修改，计时已停止，此后的时间没有计入该项目。");
    return bAsk ? told + QStringLiteral("\n需要复制一个项目继续计时吗？") : told;
}
