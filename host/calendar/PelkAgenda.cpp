// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkAgenda.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

// Paints the agenda and turns mouse, key and wheel input into changes of its model. Painting and
// hit testing share one cached layout: prvRelayout marks it stale, prvCompute rebuilds it, and
// Layout() does so on demand, so code that reads m_layout directly relies on an earlier call. A
// press records the drag mode and its origin, moves build a preview or extend the time selection,
// and the release gives a changed item to the model. The model's Populated signal then brings the
// new layout and a repaint.
const QColor kItemFill(0xDD, 0xE8, 0xF8);
const QColor kGrid(0xC8, 0xD0, 0xDC);
const QColor kWorkHours(0xFF, 0xFF, 0xFF);
const QColor kOffHours(0xF1, 0xF3, 0xF7);
const QColor kHeader(0xE6, 0xEB, 0xF2);
const QColor kSelection(0xB7, 0xD0, 0xF0);

// The strip at an item's left edge shows how the time is marked.
QColor busyColor(qint32 status)
{
    switch (status) {
    case PAB_FREE:
        return Qt::white;
    case PAB_TENTATIVE:
        return QColor(0x9D, 0xB9, 0xE4);
    case PAB_OUTOFOFFICE:
        return QColor(0x80, 0x30, 0x80);
    default:
        return QColor(0x2F, 0x5D, 0xA8);
    }
}

qint32 shiftState(Qt::KeyboardModifiers m)
{
    // The flags add up: Ctrl with Shift gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

PelkAgenda::PelkAgenda(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a pressed button too, or the resize cursor would not appear over
    // an item's bottom edge.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scroll->setObjectName(QStringLiteral("sbTime"));
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { SetFirstSlot(value); });
    connect(&m_model, &PelkAgendaModel::Populated, this, [this] {
        prvRelayout();
        update();
    });
    // A new selection changes colours but moves no box, so a repaint is enough and the layout
    // stays.
    connect(&m_model, &PelkAgendaModel::SelectionChanged, this, qOverload<>(&QWidget::update));
    ScrollToWorkDay();
}

void PelkAgenda::Populate()
{
    m_model.Populate();
}

void PelkAgenda::SetFirstSlot(qint32 nSlot)
{
    // Callers such as the wheel handler may pass a slot before the first or past the last; the
    // clamp keeps it within the day.
    m_firstSlot = std::clamp(nSlot, 0, PelkAgendaLayout::kSlotsPerDay - 1);
    prvRelayout();
    update();
}

void PelkAgenda::ScrollToWorkDay()
{
    SetFirstSlot(PelkAgendaLayout::SlotOf(m_model.WorkDayStart()));
}

const PelkAgendaLayout &PelkAgenda::Layout() const
{
    // Serves callers that ask before the widget is shown, when prvRelayout has only set the flag.
    if (m_bStale)
        prvCompute();
    return m_layout;
}

std::optional<qint32> PelkAgenda::HitTestItem(const QPoint &pt) const
{
    const PelkAgendaLayout::Hit hit = Layout().HitTest(pt);
    if (hit.eKind == PelkAgendaLayout::HitKind::Item || hit.eKind == PelkAgendaLayout::HitKind::ItemEnd)
        return hit.nId;
    return std::nullopt;
}

QRect PelkAgenda::prvArea() const
{
    // An outline drawn with drawRect reaches one pixel past the rectangle's width and height, so
    // the area stops one short to keep the right and bottom lines inside the widget.
    QRect area = rect().adjusted(0, 0, -1, -1);
    if (m_scroll->isVisible())
        area.setRight(m_scroll->geometry().left() - 1);
    return area;
}

void PelkAgenda::prvRelayout() const
{
    m_bStale = true;
    // While hidden, several changes in a row cost one computation, made by showEvent or by the
    // next call of Layout().
    if (isVisible())
        prvCompute();
}

void PelkAgenda::prvCompute() const
{
    m_bStale = false;
    // The scroll bar shows only for the time grid, and only when not every slot fits.
    const QFontMetrics fm(font());
    QRect area = rect().adjusted(0, 0, -1, -1);
    // The first pass uses the full width to learn whether every slot fits. Only if not is the
    // layout computed again without the scroll bar's width, since narrower columns change the
    // boxes.
    m_layout.Compute(m_model, area, fm, m_firstSlot);
    const bool scroll = !m_layout.IsMonth() && m_layout.VisibleSlots() < PelkAgendaLayout::kSlotsPerDay;
    if (scroll) {
        const qint32 w = m_scroll->sizeHint().width();
        area.setRight(area.right() - w);
        m_layout.Compute(m_model, area, fm, m_firstSlot);
        const QRect slots = m_layout.Gutter();
        // The bar starts level with the first slot, leaving the headers and the all-day strip
        // above it.
        m_scroll->setGeometry(area.right() + 1, slots.top(), w, std::max(0, height() - slots.top()));
        // Only whole slots count: a grid 250 high with slots of 20 gives a page of 12, and the
        // range then ends 12 before the day's slot count. Both lower bounds of 1 guard against a
        // widget too small for a slot, the inner one against a division by zero.
        const qint32 full = std::max(1, slots.height() / std::max(1, m_layout.SlotHeight()));
        // Without the blocker setRange and setValue could emit valueChanged, which calls
        // SetFirstSlot and so comes back into this method.
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, std::max(0, PelkAgendaLayout::kSlotsPerDay - full));
        m_scroll->setPageStep(full);
        m_scroll->setValue(m_layout.FirstSlot());
    }
    m_scroll->setVisible(scroll);
}

void PelkAgenda::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_bStale)
        prvCompute();
}

void PelkAgenda::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvRelayout();
}

void PelkAgenda::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The slots of the time grid fill their part of the days' bodies: the base goes only around them.
    QRegion base(rect());
    // Layout() brings a stale layout up to date; the painting below may then read m_layout
    // directly.
    if (!Layout().IsMonth()) {
        for (const PelkAgendaLayout::DayColumn &day : m_layout.Days())
            base -= day.body & QRect(day.body.left(), m_layout.SlotTop(m_layout.FirstSlot()), day.body.width(),
                                     m_layout.VisibleSlots() * m_layout.SlotHeight());
    }
    for (const QRect &part : base)
        p.fillRect(part, palette().base());
    p.setFont(font());
    if (m_layout.IsMonth())
        prvPaintMonthGrid(p);
    else
        prvPaintTimeGrid(p);
}

void PelkAgenda::prvPaintItem(QPainter &p, const PelkAgendaItem &item, const QRect &rect) const
{
    const auto label = m_model.LabelColor(item.nLabel);
    // Label 0 ("无") is white in the list: a plain item keeps the agenda's own fill.
    QColor fill = label && item.nLabel != 0 ? QColor::fromRgb(*label) : kItemFill;
    // Selection darkens whatever fill was chosen, so a labelled item keeps its hue.
    if (m_model.IsSelected(item.nId))
        fill = fill.darker(115);
    p.setPen(kGrid.darker(130));
    p.setBrush(fill);
    p.drawRect(rect);
    // The strip starts one pixel in and is one shorter than the box, which leaves the outline
    // drawn just before visible.
    p.fillRect(QRect(rect.left() + 1, rect.top() + 1, 4, rect.height() - 1), busyColor(item.nBusyStatus));
    QString text = item.sSubject;
    if (item.nImportance == PAI_HIGH)
        text.prepend(u'!');
    if (!item.sLocation.isEmpty())
        text += QStringLiteral("（") + item.sLocation + QStringLiteral("）");
    p.setPen(palette().text().color());
    const QRect textRect = rect.adjusted(7, 1, -2, -1);
    // The text may be as long as all the lines that fit: a text area 100 wide and 45 high with
    // lines of 15 allows 3 lines, so eliding starts at 300 pixels. A box lower than one line still
    // counts as one.
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QFontMetrics(font()).elidedText(text, Qt::ElideRight, textRect.width() * std::max(1, textRect.height() / std::max(1, m_layout.LineHeight()))));
}

void PelkAgenda::prvPaintTimeGrid(QPainter &p) const
{
    const QDate today = QDate::currentDate();
    const auto selection = m_model.TimeSelection();
    for (const PelkAgendaLayout::DayColumn &day : m_layout.Days()) {
        p.fillRect(day.header, day.dtDay == today ? kSelection : kHeader);
        p.setPen(kGrid);
        p.drawRect(day.header);
        p.setPen(palette().text().color());
        p.drawText(day.header, Qt::AlignCenter, day.sCaption);
        p.setPen(kGrid);
        p.drawRect(day.allDay);
        const qint32 workFrom = PelkAgendaLayout::SlotOf(m_model.WorkDayStart());
        const qint32 workTo = PelkAgendaLayout::SlotOf(m_model.WorkDayEnd());
        p.save();
        p.setClipRect(day.body);
        // Slots of one fill go out as one rectangle and the lines of each pen together: the cells
        // do not overlap, so the pixels are those of a cell at a time.
        const qint32 first = m_layout.FirstSlot();
        // This is one past the last shown slot. The loop below runs up to and including it, so
        // that the last run of equal fill is also painted.
        const qint32 end = first + m_layout.VisibleSlots();
        QColor runFill;
        qint32 runFrom = first;
        QList<QLine> lines[2];
        for (qint32 slot = first; slot <= end; ++slot) {
            QColor fill;
            if (slot < end) {
                // Qt counts Monday as 1, so Saturday and Sunday get the off-hours fill all day.
                const bool work = slot >= workFrom && slot < workTo && day.dtDay.dayOfWeek() <= 5;
                fill = work ? kWorkHours : kOffHours;
                if (selection && !selection->bAllDay) {
                    const QDateTime t(day.dtDay, QTime(0, 0).addSecs(slot * PelkAgendaLayout::kSlotMinutes * 60));
                    if (t >= selection->dtBegin && t < selection->dtEnd)
                        fill = kSelection;
                }
            }
            // A run is painted when the fill changes. With slots 14 to 19 shown on a weekday, work
            // from 16 and nothing selected, slot 16 paints 14 and 15, and the extra step at 20
            // paints 16 to 19.
            if (slot > first && (slot == end || fill != runFill)) {
                p.fillRect(QRect(day.body.left(), m_layout.SlotTop(runFrom), day.body.width(),
                                 (slot - runFrom) * m_layout.SlotHeight()),
                           runFill);
                runFrom = slot;
            }
            runFill = fill;
            if (slot < end) {
                const qint32 y = m_layout.SlotTop(slot);
                // Even slots go to the first list and odd ones to the second, which is drawn in a
                // lighter grey.
                lines[slot % 2].append(QLine(day.body.left(), y, day.body.right(), y));
            }
        }
        p.setPen(kGrid);
        p.drawLines(lines[0]);
        p.setPen(kGrid.lighter(110));
        p.drawLines(lines[1]);
        p.setPen(kGrid);
        p.drawLine(day.body.topLeft(), day.body.bottomLeft());
        p.restore();
        // The end of an all-day selection is midnight after its last day, so the end date itself
        // is left out.
        if (selection && selection->bAllDay && day.dtDay >= selection->dtBegin.date() &&
            day.dtDay < selection->dtEnd.date())
            p.fillRect(day.allDay.adjusted(1, 1, 0, 0), kSelection);
    }
    p.setPen(palette().text().color());
    p.save();
    p.setClipRect(m_layout.Gutter());
    for (const auto &caption : m_layout.HourCaptions())
        p.drawText(caption.first, Qt::AlignRight | Qt::AlignTop, caption.second + QStringLiteral(" "));
    p.restore();
    // Timed items are clipped to this rectangle, right of the gutter, so one scrolled partly out
    // of view does not paint over the headers.
    const QRect slots(m_layout.Gutter().right() + 1, m_layout.Gutter().top(), prvArea().right() - m_layout.Gutter().right(),
                      m_layout.Gutter().height());
    for (const PelkAgendaLayout::Box &box : m_layout.Boxes()) {
        const auto stored = m_model.ItemById(box.nId);
        // The dragged item is left out here because it is drawn below at its new place.
        if (!stored || (m_preview && m_preview->nId == box.nId))
            continue;
        p.save();
        p.setClipRect(box.bAllDay ? m_layout.AllDayStrip() : slots);
        prvPaintItem(p, *stored, box.rect);
        p.restore();
    }
    if (m_preview) {
        // The dragged item where it would land, outlined.
        PelkAgendaLayout ghost;
        // A throwaway model with the same view and range holds just the dragged item, so the
        // ordinary layout code finds its place and the real model stays unchanged until the
        // release.
        PelkAgendaModel one;
        one.SetViewType(m_model.ViewType());
        one.SetShownRange(m_model.RangeFirst(), m_model.RangeLast());
        PelkAgendaItem copy = *m_preview;
        one.AddItem(copy);
        one.Populate();
        ghost.Compute(one, m_layout.Days().isEmpty() ? rect() : QRect(0, 0, prvArea().width() + 1, height()),
                      QFontMetrics(font()), m_layout.FirstSlot());
        for (const PelkAgendaLayout::Box &box : ghost.Boxes()) {
            p.save();
            p.setClipRect(box.bAllDay ? m_layout.AllDayStrip() : slots);
            prvPaintItem(p, copy, box.rect);
            p.restore();
        }
    }
}

void PelkAgenda::prvPaintMonthGrid(QPainter &p) const
{
    const QDate today = QDate::currentDate();
    const auto selection = m_model.TimeSelection();
    const qint32 month = m_model.RangeFirst().month();
    for (const PelkAgendaLayout::DayColumn &day : m_layout.Days()) {
        if (!day.header.isEmpty()) {
            p.fillRect(day.header, kHeader);
            p.setPen(kGrid);
            p.drawRect(day.header);
            p.setPen(palette().text().color());
            p.drawText(day.header, Qt::AlignCenter, day.sCaption);
        }
        QColor fill = day.dtDay.month() == month ? kWorkHours : kOffHours;
        // A timed selection from 09:00 to 10:00 begins and ends on the same date, so a day is
        // added to shade that cell. An all-day one already ends at the following midnight and
        // needs none.
        if (selection && day.dtDay >= selection->dtBegin.date() && day.dtDay < selection->dtEnd.date().addDays(selection->bAllDay ? 0 : 1))
            fill = kSelection;
        p.fillRect(day.body, fill);
        p.setPen(kGrid);
        p.drawRect(day.body);
        const QRect number(day.body.left() + 2, day.body.top() + 1, day.body.width() - 4, m_layout.LineHeight() + 2);
        if (day.dtDay == today)
            p.fillRect(number, kSelection);
        p.setPen(palette().text().color());
        p.drawText(number, Qt::AlignRight | Qt::AlignVCenter, day.sNumber);
    }
    for (const PelkAgendaLayout::Box &box : m_layout.Boxes()) {
        if (const auto stored = m_model.ItemById(box.nId))
            prvPaintItem(p, m_preview && m_preview->nId == box.nId ? *m_preview : *stored, box.rect);
    }
}

PelkAgendaItem PelkAgenda::prvDragged(const PelkAgendaLayout::Hit &hit) const
{
    PelkAgendaItem item = m_dragItem;
    // Outside every target the item goes back to its starting times, so a release there changes
    // nothing.
    if (hit.eKind == PelkAgendaLayout::HitKind::None)
        return item;
    if (m_drag == Drag::Resize) {
        // The slot under the pointer belongs to the item, so the end is that slot's end. Dragging
        // above the start still leaves the item one slot long.
        const QDateTime end = hit.dtTime.addSecs(PelkAgendaLayout::kSlotMinutes * 60);
        item.dtEnd = std::max(end, item.dtStart.addSecs(PelkAgendaLayout::kSlotMinutes * 60));
        return item;
    }
    // Timed items move by slots in the grid and by whole days in the strip and the month grid.
    const bool bySlot = hit.eKind == PelkAgendaLayout::HitKind::Slot && m_dragFrom.eKind == PelkAgendaLayout::HitKind::Slot;
    // The shift is measured from the grabbed slot, not from the item's start: an item from 10:00
    // grabbed at 10:30 and dropped at 14:30 moves by 14400 seconds and starts at 14:00.
    const qint64 delta = bySlot ? m_dragFrom.dtTime.secsTo(hit.dtTime)
                                : qint64(m_dragFrom.dtDay.daysTo(hit.dtDay)) * 86400;
    item.dtStart = item.dtStart.addSecs(delta);
    if (item.dtEnd.isValid())
        item.dtEnd = item.dtEnd.addSecs(delta);
    return item;
}

void PelkAgenda::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    m_pressPos = event->position().toPoint();
    const PelkAgendaLayout::Hit hit = Layout().HitTest(m_pressPos);
    // Cleared before the button is checked, so pressing another button in the middle of a drag
    // cancels it.
    m_drag = Drag::None;
    m_preview.reset();
    if (event->button() != Qt::LeftButton)
        return;
    using K = PelkAgendaLayout::HitKind;
    switch (hit.eKind) {
    case K::Item:
    case K::ItemEnd: {
        m_model.SelectItem(hit.nId, !(event->modifiers() & Qt::ControlModifier));
        // This copy stays as it was at the press. Each preview is computed from it afresh, and the
        // release compares against it to see whether anything changed.
        m_dragItem = *m_model.ItemById(hit.nId);
        m_drag = hit.eKind == K::ItemEnd ? Drag::Resize : Drag::Move;
        // A move from the strip or the month grid counts days; one from the slots counts slots.
        m_dragFrom = hit;
        // A timed item in the grid is treated as grabbed at the slot under the pointer; prvDragged
        // moves by slots only if both its origin and its target are slots. With first slot 16, the
        // grid's top at 60, slots of 20 and a press at 105, the slot is 16 + 45 / 20 = 18.
        if (hit.eKind == K::Item && !m_layout.IsMonth() && !m_dragItem.bAllDay) {
            PelkAgendaLayout::Hit slot = hit;
            slot.eKind = K::Slot;
            const qint32 s = m_layout.FirstSlot() + (m_pressPos.y() - m_layout.Gutter().top()) / std::max(1, m_layout.SlotHeight());
            slot.dtTime = QDateTime(hit.dtDay, QTime(0, 0)).addSecs(qint64(s) * PelkAgendaLayout::kSlotMinutes * 60);
            m_dragFrom = slot;
        }
        break;
    }
    case K::Slot:
        m_model.UnselectAll();
        m_model.SetTimeSelection(PelkAgendaModel::Selection{
            false, hit.dtTime, hit.dtTime.addSecs(PelkAgendaLayout::kSlotMinutes * 60)});
        m_dragFrom = hit;
        m_drag = Drag::Select;
        break;
    case K::AllDay:
    case K::DayCell:
        m_model.UnselectAll();
        // The end is the next midnight and does not belong to the selection; the painting code
        // counts on this.
        m_model.SetTimeSelection(PelkAgendaModel::Selection{true, hit.dtTime, hit.dtTime.addDays(1)});
        m_dragFrom = hit;
        m_drag = Drag::Select;
        break;
    case K::None:
        break;
    }
}

void PelkAgenda::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const PelkAgendaLayout::Hit hit = Layout().HitTest(pos);
    // The button state is checked as well as the mode, so a move without the left button held
    // never continues a drag.
    if (m_drag == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        setCursor(hit.eKind == PelkAgendaLayout::HitKind::ItemEnd ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    if (m_drag == Drag::Select) {
        // The earlier slot gives the start and the later one, plus one slot, the end, so dragging
        // upwards works as well and both end slots are included. If the pointer leaves the slots,
        // neither branch applies and the last range stays.
        if (hit.eKind == PelkAgendaLayout::HitKind::Slot && m_dragFrom.eKind == PelkAgendaLayout::HitKind::Slot) {
            const QDateTime a = std::min(m_dragFrom.dtTime, hit.dtTime);
            const QDateTime b = std::max(m_dragFrom.dtTime, hit.dtTime).addSecs(PelkAgendaLayout::kSlotMinutes * 60);
            m_model.SetTimeSelection(PelkAgendaModel::Selection{false, a, b});
        } else if (hit.eKind != PelkAgendaLayout::HitKind::None && m_dragFrom.eKind != PelkAgendaLayout::HitKind::Slot) {
            const QDate a = std::min(m_dragFrom.dtDay, hit.dtDay);
            const QDate b = std::max(m_dragFrom.dtDay, hit.dtDay);
            m_model.SetTimeSelection(
                PelkAgendaModel::Selection{true, QDateTime(a, QTime(0, 0)), QDateTime(b.addDays(1), QTime(0, 0))});
        }
        return;
    }
    // The distance matters only until a preview exists. After that small offsets count too, so an
    // item can be dragged back to where it began.
    if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance() && !m_preview)
        return;
    PelkAgendaLayout::Hit target = hit;
    // Over the item itself the slot under the pointer counts, not the item.
    if (target.eKind == PelkAgendaLayout::HitKind::Item || target.eKind == PelkAgendaLayout::HitKind::ItemEnd) {
        if (m_layout.IsMonth() || m_dragItem.bAllDay) {
            target.eKind = m_layout.IsMonth() ? PelkAgendaLayout::HitKind::DayCell : PelkAgendaLayout::HitKind::AllDay;
        } else {
            // The clamp keeps a pointer above or below the grid on a slot of the same day.
            const qint32 s = std::clamp(m_layout.FirstSlot() + (pos.y() - m_layout.Gutter().top()) / std::max(1, m_layout.SlotHeight()),
                                        0, PelkAgendaLayout::kSlotsPerDay - 1);
            target.eKind = PelkAgendaLayout::HitKind::Slot;
            target.dtTime = QDateTime(hit.dtDay, QTime(0, 0)).addSecs(qint64(s) * PelkAgendaLayout::kSlotMinutes * 60);
        }
    }
    m_preview = prvDragged(target);
    update();
}

void PelkAgenda::mouseReleaseEvent(QMouseEvent *)
{
    const Drag drag = m_drag;
    // The mode and the preview are cleared before the model is changed, so code that runs in
    // answer to the change finds no drag in progress.
    m_drag = Drag::None;
    if ((drag != Drag::Move && drag != Drag::Resize) || !m_preview) {
        m_preview.reset();
        return;
    }
    const PelkAgendaItem moved = *m_preview;
    m_preview.reset();
    // One hand-back per drag, and none for a drop where it started.
    if (moved.dtStart != m_dragItem.dtStart || moved.dtEnd != m_dragItem.dtEnd) {
        m_model.ChangeItem(moved);
        // Populate follows the change so that the boxes are rebuilt from the new times.
        m_model.Populate();
    }
    update();
}

void PelkAgenda::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click as this event instead of a press. With no drag
    // mode set, the release that follows changes nothing.
    m_drag = Drag::None;
    Q_EMIT DblClicked(event->position().toPoint());
}

void PelkAgenda::keyPressEvent(QKeyEvent *event)
{
    // Windows key codes for the keys the window asks for: Delete is 46.
    qint32 code = event->key() == Qt::Key_Delete ? 46 : event->key();
    // The code goes out by reference and is read back right after the signal, so a receiver has to
    // be connected directly for its 0 to count.
    Q_EMIT KeyDown(code, shiftState(event->modifiers()));
    if (code == 0) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PelkAgenda::contextMenuEvent(QContextMenuEvent *event)
{
    Q_EMIT ContextMenuRequested(event->pos(), event->globalPos());
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
}

void PelkAgenda::wheelEvent(QWheelEvent *event)
{
    if (Layout().IsMonth())
        return;
    // One wheel notch is 120 units and moves two slots; turning it forward gives a positive value
    // and shows earlier hours. The step starts from the slot the layout really shows, and
    // SetFirstSlot limits the result.
    SetFirstSlot(m_layout.FirstSlot() - event->angleDelta().y() / 120 * 2);
    event->accept();
}
