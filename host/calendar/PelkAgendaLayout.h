// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkAgendaModel.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFontMetrics>

// Where the agenda draws everything, apart from the painting so that tests can check where items land.
// The time grid (day, work week, week) has a row of day captions, an all-day strip of one line per
// all-day item of the busiest day, an hour gutter and half-hour slots scrolled by whole slots; the month
// grid has a row of weekday names and one row per week, each cell a day number and one line per item.
class PelkAgendaLayout
{
public:
    // One shown item on one day: multi-day items have a box per day they cover.
    struct Box
    {
        qint32 nId = 0;
        QDate dtDay;
        QRect rect;
        bool bAllDay = false;
        // The time grid clips an item that ends after the shown slots: its bottom edge is no handle.
        bool bEndShown = true;
    };
    struct DayColumn
    {
        QDate dtDay;
        QRect header;
        QString sCaption;
        // The month view's day number in its cell.
        QString sNumber;
        // The column's part of the all-day strip and of the slots (the month view: the day's cell).
        QRect allDay;
        QRect body;
    };
    enum class HitKind { None, Item, ItemEnd, Slot, AllDay, DayCell };
    struct Hit
    {
        HitKind eKind = HitKind::None;
        qint32 nId = 0;
        QDate dtDay;
        // The slot's start (time grid), midnight of the day otherwise.
        QDateTime dtTime;
    };

    static constexpr qint32 kSlotMinutes = 30;
    static constexpr qint32 kSlotsPerDay = 24 * 60 / kSlotMinutes;
    // The strip of a box's bottom edge that resizes it.
    static constexpr qint32 kResizeGrip = 4;

    PelkAgendaLayout() = default;
    // Lays out the model's active view in rcArea with the widget's font; nFirstSlot: the first slot
    // shown in the time grid (clamped so that the last slot ends at the bottom when all do not fit).
    void Compute(const PelkAgendaModel &cModel, const QRect &rcArea, const QFontMetrics &fm, qint32 nFirstSlot);

    bool IsMonth() const { return m_bMonth; }
    const QList<DayColumn> &Days() const { return m_days; }
    const QList<Box> &Boxes() const { return m_boxes; }
    // The boxes of one item, in day order.
    QList<Box> BoxesOf(qint32 nId) const;
    QRect Gutter() const { return m_gutter; }
    QRect AllDayStrip() const { return m_allDayStrip; }
    qint32 SlotHeight() const { return m_slotHeight; }
    qint32 FirstSlot() const { return m_firstSlot; }
    qint32 VisibleSlots() const { return m_visibleSlots; }
    qint32 LineHeight() const { return m_lineHeight; }
    // The top of a slot of the time grid, in the area's coordinates (may lie outside it).
    qint32 SlotTop(qint32 nSlot) const;
    // The hour captions of the gutter: "HH:00" at the top of every whole hour shown.
    QList<QPair<QRect, QString>> HourCaptions() const;
    // The slot to scroll to so that the work day starts at the top.
    static qint32 SlotOf(const QTime &tTime);

    Hit HitTest(const QPoint &pt) const;

    // The day caption that fits nWidth: "12月19日 星期六", "19日 周六", "19日", "19".
    static QString DayCaption(const QDate &dtDay, qint32 nWidth, const QFontMetrics &fm);
    // The weekday names of the month grid's head, "星期一" or "一" when that does not fit.
    static QString WeekdayCaption(qint32 nDayOfWeek, qint32 nWidth, const QFontMetrics &fm);
    // The month view's day number: "12月1日" on the first of a month when it fits, else the day alone.
    static QString MonthCellCaption(const QDate &dtDay, qint32 nWidth, const QFontMetrics &fm);

private:
    void prvTimeGrid(const PelkAgendaModel &cModel, const QList<QDate> &days, const QFontMetrics &fm);
    void prvMonthGrid(const PelkAgendaModel &cModel, const QList<QDate> &days, const QFontMetrics &fm);

    QRect m_area;
    bool m_bMonth = false;
    QList<DayColumn> m_days;
    QList<Box> m_boxes;
    QRect m_gutter;
    QRect m_allDayStrip;
    QRect m_slots;
    qint32 m_slotHeight = 20;
    qint32 m_firstSlot = 0;
    qint32 m_visibleSlots = 0;
    qint32 m_lineHeight = 16;
};
