// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkAgendaLayout.h"

#include <algorithm>

namespace {

// Turns the model's shown days and items into rectangles, and turns points back into items, slots
// or day cells. Compute must run first: it clears the previous result, stores the area, line
// height and first slot, and hands over to prvTimeGrid or prvMonthGrid. Both fill m_days with
// columns or cells and m_boxes with item boxes, relying on the order in which the model lists a
// day's items. SlotTop, HourCaptions, BoxesOf and HitTest then only read that stored state, so
// they describe the view as of the last Compute.
constexpr qint32 kPad = 2;

const char16_t *const kWeekdayLong[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
const char16_t *const kWeekdayShort[] = {u"周一", u"周二", u"周三", u"周四", u"周五", u"周六", u"周日"};
const char16_t *const kWeekdayOne[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"日"};

// Counts the padding on both sides of the text: a caption 36 pixels wide needs a width of at least
// 40.
bool fits(const QString &text, qint32 width, const QFontMetrics &fm)
{
    return fm.horizontalAdvance(text) + 2 * kPad <= width;
}

// Local midnight of the day, the zero point for turning times into minutes and slots.
QDateTime dayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

// Rounds down to the slot that holds the time: 08:45 is minute 525, and 525 / 30 gives slot 17,
// which starts at 08:30. An invalid time gives slot 0.
qint32 PelkAgendaLayout::SlotOf(const QTime &tTime)
{
    return tTime.isValid() ? (tTime.hour() * 60 + tTime.minute()) / kSlotMinutes : 0;
}

QString PelkAgendaLayout::DayCaption(const QDate &dtDay, qint32 nWidth, const QFontMetrics &fm)
{
    // Qt numbers the weekdays 1 (Monday) to 7 (Sunday); the name tables start at 0 with Monday.
    const qint32 wd = dtDay.dayOfWeek() - 1;
    const QString day = QString::number(dtDay.day());
    // Ordered from longest to shortest, because the loop below takes the first one that fits.
    const QString candidates[] = {
        QString::number(dtDay.month()) + u"月" + day + u"日 " + QString::fromUtf16(kWeekdayLong[wd]),
        day + u"日 " + QString::fromUtf16(kWeekdayShort[wd]),
        day + u"日",
    };
    for (const QString &text : candidates) {
        if (fits(text, nWidth, fm))
            return text;
    }
    // The bare number is the last resort and is returned even if it is wider than the column.
    return day;
}

QString PelkAgendaLayout::WeekdayCaption(qint32 nDayOfWeek, qint32 nWidth, const QFontMetrics &fm)
{
    // The clamp keeps the index inside the seven-entry name tables for whatever number the caller
    // passes.
    const qint32 wd = std::clamp(nDayOfWeek, 1, 7) - 1;
    const QString full = QString::fromUtf16(kWeekdayLong[wd]);
    return fits(full, nWidth, fm) ? full : QString::fromUtf16(kWeekdayOne[wd]);
}

QString PelkAgendaLayout::MonthCellCaption(const QDate &dtDay, qint32 nWidth, const QFontMetrics &fm)
{
    // The day is written as a fixed 1 because this text is used only for the first of a month.
    const QString full = QString::number(dtDay.month()) + u"月1日";
    if (dtDay.day() == 1 && fits(full, nWidth, fm))
        return full;
    return QString::number(dtDay.day());
}

// The old columns and boxes go before the early return, so an empty area or day list leaves
// nothing to draw or hit. The line height and first slot are set before either grid runs because
// both calculations start from them. nFirstSlot is stored as given here; prvTimeGrid clamps it.
void PelkAgendaLayout::Compute(const PelkAgendaModel &cModel, const QRect &rcArea, const QFontMetrics &fm,
                               qint32 nFirstSlot)
{
    m_area = rcArea;
    m_days.clear();
    m_boxes.clear();
    m_lineHeight = fm.height();
    m_firstSlot = nFirstSlot;
    const QList<QDate> days = cModel.ShownDays();
    m_bMonth = cModel.ViewType() == PAV_MONTH;
    if (days.isEmpty() || rcArea.isEmpty())
        return;
    if (m_bMonth)
        prvMonthGrid(cModel, days, fm);
    else
        prvTimeGrid(cModel, days, fm);
}

// Works from top to bottom: caption row, all-day strip, then slots. The strip's height must be
// known before the slots can be placed, so all days are counted before the first column is built.
// m_slots, m_slotHeight and the clamped m_firstSlot must also be set before the item loop, since
// SlotTop reads them.
void PelkAgendaLayout::prvTimeGrid(const PelkAgendaModel &cModel, const QList<QDate> &days, const QFontMetrics &fm)
{
    const qint32 headerHeight = m_lineHeight + 2 * kPad + 2;
    const qint32 lineStep = m_lineHeight + 2 * kPad;
    // A slot is at least one text line high, so an item that lasts one slot has room for its
    // subject.
    m_slotHeight = std::max(lineStep, 18);
    const qint32 gutterWidth = fm.horizontalAdvance(QStringLiteral("00:00")) + 4 * kPad;

    // The strip holds a line for every all-day item of the busiest day, at least one.
    qint32 allDayLines = 1;
    for (const QDate &day : days) {
        qint32 count = 0;
        for (qint32 id : cModel.ShownItems(day)) {
            if (cModel.ItemById(id)->bAllDay)
                ++count;
        }
        allDayLines = std::max(allDayLines, count);
    }
    const qint32 top = m_area.top();
    const qint32 stripTop = top + headerHeight;
    const qint32 stripHeight = allDayLines * lineStep + 2 * kPad;
    const qint32 slotsTop = stripTop + stripHeight;
    // QRect::bottom() is top + height - 1, hence the + 1. An area too low for header and strip
    // gives a height of 0 instead of a negative one.
    const qint32 slotsHeight = std::max(0, m_area.bottom() + 1 - slotsTop);
    // Rounds up so that a partly visible last slot counts. With a line height of 16, one all-day
    // line and an area 600 high, the slots start at 46 and have 554 pixels; at 20 each that makes
    // 28 visible and 27 full slots.
    m_visibleSlots = std::min<qint32>(kSlotsPerDay, (slotsHeight + m_slotHeight - 1) / m_slotHeight);
    const qint32 fullSlots = slotsHeight / m_slotHeight;
    // Limits scrolling by the full slots: with 27 of them the first slot can be at most 48 - 27 =
    // 21. The inner max keeps at least one slot in range when not even one fits completely.
    m_firstSlot = std::clamp(m_firstSlot, 0, std::max(0, kSlotsPerDay - std::max(fullSlots, 1)));
    m_gutter = QRect(m_area.left(), slotsTop, gutterWidth, slotsHeight);
    m_allDayStrip = QRect(m_area.left() + gutterWidth, stripTop, m_area.width() - gutterWidth, stripHeight);
    m_slots = QRect(m_area.left() + gutterWidth, slotsTop, m_area.width() - gutterWidth, slotsHeight);

    const qint32 n = static_cast<qint32>(days.size());
    const qint32 columnsWidth = m_area.width() - gutterWidth;
    for (qint32 i = 0; i < n; ++i) {
        // Multiplying before dividing spreads the rounding over the columns: 100 pixels for 7 days
        // give edges at 0, 14, 28, 42, 57, 71, 85 and 100. Each right edge equals the next left
        // edge, so no gap opens between columns.
        const qint32 left = m_area.left() + gutterWidth + columnsWidth * i / n;
        const qint32 right = m_area.left() + gutterWidth + columnsWidth * (i + 1) / n;
        DayColumn column;
        column.dtDay = days.at(i);
        column.header = QRect(left, top, right - left, headerHeight);
        column.sCaption = DayCaption(column.dtDay, column.header.width(), fm);
        column.allDay = QRect(left, stripTop, right - left, stripHeight);
        column.body = QRect(left, slotsTop, right - left, slotsHeight);
        m_days.append(column);

        // All-day items one per line; timed ones side by side where they overlap.
        qint32 line = 0;
        QList<const PelkAgendaItem *> timed;
        for (qint32 id : cModel.ShownItems(column.dtDay)) {
            const auto item = cModel.ItemById(id);
            if (!item)
                continue;
            if (item->bAllDay) {
                m_boxes.append({id, column.dtDay,
                                QRect(left + kPad, stripTop + kPad + line * lineStep, right - left - 2 * kPad,
                                      lineStep - 1),
                                true, true});
                ++line;
            }
        }
        // Keeps the order of ShownItems, which sorts timed items by start. The clustering below
        // depends on it: an item can end a cluster only because no later item starts earlier.
        std::vector<PelkAgendaItem> items;
        for (qint32 id : cModel.ShownItems(column.dtDay)) {
            const auto item = cModel.ItemById(id);
            if (item && !item->bAllDay)
                items.push_back(*item);
        }
        // Clusters of overlapping items share the column's width equally.
        const QDateTime from = dayStart(column.dtDay);
        const QDateTime to = dayStart(column.dtDay.addDays(1));
        std::size_t clusterBegin = 0;
        while (clusterBegin < items.size()) {
            // A cluster is a run of items chained by overlap. For 9:00-11:00, 9:30-10:00,
            // 10:00-10:30 and 11:00-12:00, the first takes lane 0, the second lane 1, and the
            // third reuses lane 1. The fourth starts when the cluster ends and so opens a new one,
            // with the full width to itself.
            QDateTime clusterEnd = std::max(items[clusterBegin].dtEnd, items[clusterBegin].dtStart);
            std::vector<QDateTime> laneEnds;
            std::vector<qint32> lanes;
            std::size_t k = clusterBegin;
            for (; k < items.size(); ++k) {
                const PelkAgendaItem &it = items[k];
                // An item occupies its lane for at least one slot, because its box is drawn at
                // least one line high. One from 9:00 to 9:05 therefore holds its lane until 9:30,
                // and an item starting at 9:10 goes beside it.
                const QDateTime end = std::max(it.dtEnd, it.dtStart.addSecs(kSlotMinutes * 60));
                // The first item is always accepted. Without the k > clusterBegin test an item of
                // zero length would end its own cluster at once, and the outer loop would not
                // advance.
                if (k > clusterBegin && it.dtStart >= clusterEnd)
                    break;
                clusterEnd = std::max(clusterEnd, end);
                qint32 lane = 0;
                // Takes the leftmost lane that is free. An item starting exactly when another ends
                // may follow it in the same lane, hence > and not >=.
                while (lane < static_cast<qint32>(laneEnds.size()) && laneEnds[lane] > it.dtStart)
                    ++lane;
                if (lane == static_cast<qint32>(laneEnds.size()))
                    laneEnds.push_back(end);
                else
                    laneEnds[lane] = end;
                lanes.push_back(lane);
            }
            const qint32 laneCount = static_cast<qint32>(laneEnds.size());
            const qint32 width = right - left - 2 * kPad;
            for (std::size_t j = clusterBegin; j < k; ++j) {
                const PelkAgendaItem &it = items[j];
                // Clips the item to this day. One from 22:00 to 02:00 covers minutes 1320 to 1440
                // in the first column and 0 to 120 in the next.
                const QDateTime start = std::max(it.dtStart, from);
                const QDateTime end = std::min(std::max(it.dtEnd, it.dtStart), to);
                const qint32 startMin = static_cast<qint32>(from.secsTo(start) / 60);
                const qint32 endMin = static_cast<qint32>(from.secsTo(end) / 60);
                // SlotTop(0) lies above the area when the grid is scrolled, and the offset brings
                // the box back into view. With slots starting at y 46, 20 pixels each and first
                // slot 16, it is -274; 09:15 is minute 555, which adds 370 and gives y 96.
                const qint32 y1 = SlotTop(0) + startMin * m_slotHeight / kSlotMinutes;
                // A short item still gets one line for its subject.
                const qint32 y2 = std::max(SlotTop(0) + endMin * m_slotHeight / kSlotMinutes, y1 + lineStep);
                const qint32 lane = lanes[j - clusterBegin];
                const qint32 x1 = left + kPad + width * lane / laneCount;
                const qint32 x2 = left + kPad + width * (lane + 1) / laneCount;
                // One pixel is taken off the width to separate neighbouring lanes. The last value
                // is false when the item runs on past midnight, so HitTest offers no resizing on
                // this day's box.
                Box box{it.nId, column.dtDay, QRect(x1, y1, x2 - x1 - 1, y2 - y1), false, it.dtEnd <= to};
                m_boxes.append(box);
            }
            clusterBegin = k;
        }
    }
}

// Splits the space below the weekday row evenly among the weeks and gives each cell as many item
// lines as fit. The day list must consist of whole weeks starting on a Monday, as the position in
// the list alone decides row and column.
void PelkAgendaLayout::prvMonthGrid(const PelkAgendaModel &cModel, const QList<QDate> &days, const QFontMetrics &fm)
{
    const qint32 headerHeight = m_lineHeight + 2 * kPad + 2;
    const qint32 lineStep = m_lineHeight + 2 * kPad;
    const qint32 weeks = static_cast<qint32>(days.size()) / 7;
    const qint32 top = m_area.top() + headerHeight;
    const qint32 height = m_area.bottom() + 1 - top;
    // Clears what a previous time grid left behind, so that gutter, strip and slots do not report
    // old positions.
    m_gutter = QRect();
    m_allDayStrip = QRect();
    m_slots = QRect();
    m_visibleSlots = 0;
    // One form of the weekday names for the whole row: the narrowest column decides.
    const qint32 narrowest = m_area.width() / 7;
    for (qint32 i = 0; i < static_cast<qint32>(days.size()); ++i) {
        const qint32 row = i / 7;
        const qint32 col = i % 7;
        const qint32 left = m_area.left() + m_area.width() * col / 7;
        const qint32 right = m_area.left() + m_area.width() * (col + 1) / 7;
        const qint32 y1 = top + height * row / std::max(weeks, 1);
        const qint32 y2 = top + height * (row + 1) / std::max(weeks, 1);
        DayColumn cell;
        cell.dtDay = days.at(i);
        // Only the first row's cells carry a header and weekday caption; the others have an empty
        // rectangle.
        cell.header = row == 0 ? QRect(left, m_area.top(), right - left, headerHeight) : QRect();
        cell.sCaption = row == 0 ? WeekdayCaption(cell.dtDay.dayOfWeek(), narrowest, fm) : QString();
        cell.sNumber = MonthCellCaption(cell.dtDay, right - left - 4, fm);
        cell.body = QRect(left, y1, right - left, y2 - y1);
        m_days.append(cell);
        // Below the day number, one line per item while a whole line fits.
        qint32 y = y1 + lineStep;
        for (qint32 id : cModel.ShownItems(cell.dtDay)) {
            // Items that no longer fit get no box, so a click there finds the day cell. In a cell
            // 80 high with lines of 20, the number takes the first line and three items follow.
            if (y + lineStep > y2)
                break;
            m_boxes.append({id, cell.dtDay, QRect(left + kPad, y, right - left - 2 * kPad, lineStep - 1),
                            cModel.ItemById(id)->bAllDay, true});
            y += lineStep;
        }
    }
}

// Slots before the first shown one give a y above the slots, which Compute's item boxes and the
// hour captions both build on.
qint32 PelkAgendaLayout::SlotTop(qint32 nSlot) const
{
    return m_slots.top() + (nSlot - m_firstSlot) * m_slotHeight;
}

QList<QPair<QRect, QString>> PelkAgendaLayout::HourCaptions() const
{
    QList<QPair<QRect, QString>> captions;
    if (m_bMonth)
        return captions;
    // The upper limit is needed because m_visibleSlots counts a partial slot and may reach past
    // midnight. With half-hour slots only even ones start an hour: if slot 17 is first, the first
    // caption is 09:00 at slot 18.
    for (qint32 slot = m_firstSlot; slot < std::min(kSlotsPerDay, m_firstSlot + m_visibleSlots); ++slot) {
        if (slot % (60 / kSlotMinutes) != 0)
            continue;
        const QRect rect(m_gutter.left(), SlotTop(slot), m_gutter.width(), m_lineHeight + 2 * kPad);
        captions.append({rect, QTime(slot * kSlotMinutes / 60, 0).toString(QStringLiteral("HH:mm"))});
    }
    return captions;
}

QList<PelkAgendaLayout::Box> PelkAgendaLayout::BoxesOf(qint32 nId) const
{
    QList<Box> boxes;
    for (const Box &box : m_boxes) {
        if (box.nId == nId)
            boxes.append(box);
    }
    return boxes;
}

PelkAgendaLayout::Hit PelkAgendaLayout::HitTest(const QPoint &pt) const
{
    Hit hit;
    // Later boxes are drawn on top: they win.
    for (auto it = m_boxes.crbegin(); it != m_boxes.crend(); ++it) {
        if (!it->rect.contains(pt))
            continue;
        hit.nId = it->nId;
        hit.dtDay = it->dtDay;
        hit.dtTime = dayStart(it->dtDay);
        // The grip is the lowest kResizeGrip pixel rows of the box: with a bottom of 119, y 116 to
        // 119. Month and all-day boxes have none.
        const bool grip = !m_bMonth && !it->bAllDay && it->bEndShown && pt.y() > it->rect.bottom() - kResizeGrip;
        hit.eKind = grip ? HitKind::ItemEnd : HitKind::Item;
        // A box scrolled above the slots is not there.
        if (!m_bMonth && !it->bAllDay && pt.y() < m_slots.top())
            continue;
        return hit;
    }
    for (const DayColumn &day : m_days) {
        if (m_bMonth) {
            if (day.body.contains(pt))
                return {HitKind::DayCell, 0, day.dtDay, dayStart(day.dtDay)};
            continue;
        }
        if (day.allDay.contains(pt))
            return {HitKind::AllDay, 0, day.dtDay, dayStart(day.dtDay)};
        if (day.body.contains(pt)) {
            // Whole slots below the top are added to the first one: 45 pixels down at 20 each with
            // first slot 16 gives slot 18, or 09:00. The clamp matters in an area taller than the
            // day, where a point below the last slot counts as slot 47, 23:30.
            const qint32 slot = std::clamp(m_firstSlot + (pt.y() - m_slots.top()) / m_slotHeight, 0, kSlotsPerDay - 1);
            return {HitKind::Slot, 0, day.dtDay, dayStart(day.dtDay).addSecs(slot * kSlotMinutes * 60)};
        }
    }
    return hit;
}
