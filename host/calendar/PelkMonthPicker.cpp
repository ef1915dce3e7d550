// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkMonthPicker.h"

#include "PelkAgendaModel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Shows one or more months side by side, lets the user pick blocks of days and passes the choice
// on to a bound agenda model. prvLayout derives every rectangle from the widget's size, the first
// month and the column count, and painting and mouse handling both read those rectangles. Mouse
// actions and the today button end in SetSelection, which tidies the blocks, updates the agenda's
// range and then raises SelectionChanged. The agenda follows only the first block, or today when
// nothing is selected.
const char16_t *const kWeekdays[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"日"};
const QColor kSelected(0xB7, 0xD0, 0xF0);
const QColor kTitle(0xE6, 0xEB, 0xF2);
constexpr qint32 kGap = 4;
const QString kTodayText = QStringLiteral("　　查看今日日程　　");

} // namespace

// The layout comes last because it measures and places both buttons, which must exist by then. The
// buttons take no focus, so clicking one does not move the keyboard focus away from where it was.
PelkMonthPicker::PelkMonthPicker(QWidget *parent)
    : QWidget(parent)
    , m_firstMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1)
    , m_btnNone(new QPushButton(QStringLiteral("不选"), this))
    , m_btnToday(new QPushButton(kTodayText, this))
{
    m_btnNone->setObjectName(QStringLiteral("cmdNone"));
    m_btnToday->setObjectName(QStringLiteral("cmdToday"));
    for (QPushButton *button : {m_btnNone, m_btnToday})
        button->setFocusPolicy(Qt::NoFocus);
    connect(m_btnNone, &QPushButton::clicked, this, &PelkMonthPicker::ClearSelection);
    connect(m_btnToday, &QPushButton::clicked, this, [this] { GoToDate(QDate::currentDate()); });
    setMouseTracking(false);
    prvLayout();
}

QSize PelkMonthPicker::sizeHint() const
{
    return {372, 180};
}

QSize PelkMonthPicker::minimumSizeHint() const
{
    // Nine lines make room for the title, the weekday names, six weeks and the button row; the
    // width allows seven two-digit numbers.
    const QFontMetrics fm(font());
    return {7 * (fm.horizontalAdvance(QStringLiteral("88")) + 4) + 2 * kGap, 9 * (fm.height() + 1)};
}

// The Monday on or before the first of the month, the top left cell of its grid. A month starting
// on a Thursday (4) begins its grid three days earlier.
QDate PelkMonthPicker::prvGridStart(const QDate &dtMonth)
{
    const QDate first(dtMonth.year(), dtMonth.month(), 1);
    return first.addDays(1 - first.dayOfWeek());
}

// Changes only the months in view; the selection and the agenda stay as they are. The layout must
// be redone because each MonthBox stores its month.
void PelkMonthPicker::ShowMonth(const QDate &dtMonth)
{
    if (!dtMonth.isValid())
        return;
    m_firstMonth = QDate(dtMonth.year(), dtMonth.month(), 1);
    prvLayout();
    update();
}

void PelkMonthPicker::GoToDate(const QDate &dtDay)
{
    if (!dtDay.isValid())
        return;
    // The day stays in view: in the second month when it is already shown there.
    const QDate month(dtDay.year(), dtDay.month(), 1);
    if (month != m_firstMonth && !(m_columns == 2 && month == m_firstMonth.addMonths(1)))
        ShowMonth(month);
    SetSelection({{dtDay, dtDay}});
}

// Every change of the selection by mouse or today button passes through here. Each block is put in
// ascending order, which lets a drag run backwards, and blocks with an invalid day are dropped.
void PelkMonthPicker::SetSelection(const QList<Block> &cBlocks)
{
    QList<Block> blocks;
    for (const Block &block : cBlocks) {
        if (block.first.isValid() && block.second.isValid())
            blocks.append({std::min(block.first, block.second), std::max(block.first, block.second)});
    }
    // Stops repeated work: while a drag stays within one day the blocks do not change, so the
    // agenda is not rebuilt for each mouse move.
    if (blocks == m_blocks)
        return;
    m_blocks = blocks;
    update();
    // The agenda gets its new range before the signal, so a receiver already finds the matching
    // days in the model.
    prvApplyToAgenda();
    Q_EMIT SelectionChanged();
}

// The model takes over the current selection at once, without waiting for the next click. A null
// model ends the forwarding.
void PelkMonthPicker::BindAgenda(PelkAgendaModel *cModel)
{
    m_agenda = cModel;
    prvApplyToAgenda();
}

// Later blocks, such as those added with Ctrl, do not reach the agenda. An empty selection shows
// today.
void PelkMonthPicker::prvApplyToAgenda()
{
    if (!m_agenda)
        return;
    if (m_blocks.isEmpty())
        m_agenda->SetShownRange(QDate::currentDate(), QDate::currentDate());
    else
        m_agenda->SetShownRange(m_blocks.first().first, m_blocks.first().second);
}

void PelkMonthPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column count must be settled before the layout, which divides the width by it.
    m_columns = MonthColumnsForWidth(width());
    prvLayout();
}

// Places the buttons at the bottom first, since the day grids get the height that remains above
// them. Runs again after each resize or change of month.
void PelkMonthPicker::prvLayout()
{
    const QFontMetrics fm(font());
    const qint32 buttonHeight = std::max(m_btnToday->sizeHint().height(), fm.height() + 6);
    const qint32 buttonsTop = height() - buttonHeight - 2;
    const auto widthOf = [&fm](QPushButton *b) {
        return std::max(b->sizeHint().width(), fm.horizontalAdvance(b->text()) + 12);
    };
    // The today button's ideographic margins are the first to go when both buttons do not fit.
    m_btnToday->setText(kTodayText);
    // Each layout starts from the full text, so the margins return when the widget grows again.
    // trimmed() removes them because ideographic spaces count as white space.
    if (widthOf(m_btnNone) + kGap + widthOf(m_btnToday) > width())
        m_btnToday->setText(kTodayText.trimmed());
    const qint32 noneWidth = widthOf(m_btnNone);
    const qint32 todayWidth = widthOf(m_btnToday);
    const qint32 total = noneWidth + kGap + todayWidth;
    if (total <= width()) {
        const qint32 left = (width() - total) / 2;
        m_btnToday->setGeometry(left, buttonsTop, todayWidth, buttonHeight);
        m_btnNone->setGeometry(left + todayWidth + kGap, buttonsTop, noneWidth, buttonHeight);
    } else {
        // If even the short text does not fit, the buttons share the width in halves, with the
        // right one taking the odd pixel.
        const qint32 w = std::max(0, (width() - kGap) / 2);
        m_btnToday->setGeometry(0, buttonsTop, w, buttonHeight);
        m_btnNone->setGeometry(w + kGap, buttonsTop, std::max(0, width() - w - kGap), buttonHeight);
    }

    m_months.clear();
    const qint32 lineHeight = fm.height() + 2;
    // There is one gap more than there are columns, for both outer edges. At a width of 372 with
    // two columns each month gets (372 - 12) / 2 = 180 pixels, starting at 4 and 188.
    const qint32 monthWidth = (width() - kGap * (m_columns + 1)) / m_columns;
    // In a very low widget the grid shrinks to nothing instead of getting a negative height.
    const qint32 daysHeight = std::max(0, buttonsTop - 2 * lineHeight - 2 * kGap);
    for (qint32 c = 0; c < m_columns; ++c) {
        MonthBox box;
        box.dtMonth = m_firstMonth.addMonths(c);
        const qint32 left = kGap + c * (monthWidth + kGap);
        box.title = QRect(left, kGap, monthWidth, lineHeight);
        box.weekdays = QRect(left, kGap + lineHeight, monthWidth, lineHeight);
        box.days = QRect(left, kGap + 2 * lineHeight, monthWidth, daysHeight);
        m_months.append(box);
    }
    const qint32 arrow = lineHeight;
    // The arrows sit on the title row, in the left corner of the first month and the right corner
    // of the last.
    m_prev = QRect(kGap, kGap, arrow, lineHeight);
    m_next = QRect(width() - kGap - arrow, kGap, arrow, lineHeight);
}

// Gives an empty rectangle for a day outside the months in view. Days that spill over from a
// neighbouring month have no cell of their own here, so a date has at most one rectangle.
QRect PelkMonthPicker::DayRect(const QDate &dtDay) const
{
    for (const MonthBox &box : m_months) {
        if (dtDay.year() != box.dtMonth.year() || dtDay.month() != box.dtMonth.month())
            continue;
        // Days since the grid's Monday give row and column: if the month starts on a Thursday, the
        // 10th has index 3 + 9 = 12, which is row 1, column 5, a Saturday.
        const qint64 index = prvGridStart(box.dtMonth).daysTo(dtDay);
        const qint32 row = static_cast<qint32>(index / 7);
        const qint32 col = static_cast<qint32>(index % 7);
        const qint32 x1 = box.days.left() + box.days.width() * col / 7;
        const qint32 x2 = box.days.left() + box.days.width() * (col + 1) / 7;
        const qint32 y1 = box.days.top() + box.days.height() * row / 6;
        // The grid always has six rows, whatever the month needs. The longest case, 31 days
        // starting on a Sunday, uses 6 + 31 = 37 of the 42 cells, and the cells keep their size
        // from month to month.
        const qint32 y2 = box.days.top() + box.days.height() * (row + 1) / 6;
        return QRect(x1, y1, x2 - x1, y2 - y1);
    }
    return {};
}

// Works back from the point to column and row and counts on from the grid's Monday. Returns an
// invalid date outside the grids and on cells that belong to a neighbouring month, which the mouse
// handlers take as nothing hit.
QDate PelkMonthPicker::DayAt(const QPoint &pt) const
{
    for (const MonthBox &box : m_months) {
        if (!box.days.contains(pt))
            continue;
        const qint32 col = (pt.x() - box.days.left()) * 7 / std::max(1, box.days.width());
        const qint32 row = (pt.y() - box.days.top()) * 6 / std::max(1, box.days.height());
        const QDate day = prvGridStart(box.dtMonth).addDays(row * 7 + col);
        // The days of the neighbouring months in a grid are not this month's to pick.
        if (day.month() == box.dtMonth.month())
            return day;
    }
    return {};
}

QList<QPair<QRect, QString>> PelkMonthPicker::MonthTitles() const
{
    QList<QPair<QRect, QString>> titles;
    for (const MonthBox &box : m_months)
        titles.append({box.title, QString::number(box.dtMonth.year()) + u"年" + QString::number(box.dtMonth.month()) + u"月"});
    return titles;
}

void PelkMonthPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QDate today = QDate::currentDate();
    for (const auto &title : MonthTitles()) {
        p.fillRect(title.first, kTitle);
        p.setPen(palette().text().color());
        p.drawText(title.first, Qt::AlignCenter, title.second);
    }
    // Drawn after the titles, whose background would otherwise cover the arrows.
    p.drawText(m_prev, Qt::AlignCenter, QStringLiteral("◀"));
    p.drawText(m_next, Qt::AlignCenter, QStringLiteral("▶"));
    for (const MonthBox &box : m_months) {
        for (qint32 i = 0; i < 7; ++i) {
            const QRect cell(box.weekdays.left() + box.weekdays.width() * i / 7, box.weekdays.top(),
                             box.weekdays.width() / 7, box.weekdays.height());
            p.drawText(cell, Qt::AlignCenter, QString::fromUtf16(kWeekdays[i]));
        }
        const QDate first(box.dtMonth.year(), box.dtMonth.month(), 1);
        // Walks only the month's own days, so the cells before and after them stay blank.
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
            const QRect cell = DayRect(day);
            // Both ends of a block belong to it, so a block with equal ends marks a single day.
            const bool selected = std::any_of(m_blocks.cbegin(), m_blocks.cend(), [&](const Block &b) {
                return day >= b.first && day <= b.second;
            });
            if (selected)
                p.fillRect(cell, kSelected);
            if (day == today) {
                p.setPen(QColor(0xC0, 0x30, 0x30));
                // drawRect with a one-pixel pen paints one pixel beyond the given width and
                // height; the adjustment keeps the frame inside the cell.
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            // Set anew for each day, as the frame of today leaves its own pen behind. Saturday and
            // Sunday are red.
            p.setPen(day.dayOfWeek() >= 6 ? QColor(0xB0, 0x20, 0x20) : palette().text().color());
            p.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
        }
    }
}

// The arrows are tested first and only turn the month. A left click on a day then starts a drag:
// plain replaces the selection, Ctrl adds a block, and Shift stretches the last one.
void PelkMonthPicker::mousePressEvent(QMouseEvent *event)
{
    const QPoint pt = event->position().toPoint();
    if (m_prev.contains(pt)) {
        ShowMonth(m_firstMonth.addMonths(-1));
        return;
    }
    if (m_next.contains(pt)) {
        ShowMonth(m_firstMonth.addMonths(1));
        return;
    }
    const QDate day = DayAt(pt);
    if (!day.isValid() || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_adding = event->modifiers() & Qt::ControlModifier;
    if ((event->modifiers() & Qt::ShiftModifier) && !m_blocks.isEmpty()) {
        // Shift stretches the last block from its first day.
        QList<Block> blocks = m_blocks;
        // Dragging on after a Shift click keeps this anchor. As SetSelection stores blocks in
        // ascending order, it is the block's earliest day, not necessarily the one first clicked.
        m_anchor = blocks.last().first;
        blocks.last() = {m_anchor, day};
        SetSelection(blocks);
        return;
    }
    // The anchor stays fixed while the drag moves the other end of the block.
    m_anchor = day;
    QList<Block> blocks = m_adding ? m_blocks : QList<Block>();
    blocks.append({day, day});
    SetSelection(blocks);
}

// Only the last block follows the mouse, so blocks added earlier with Ctrl stay. Over a gap or a
// neighbouring month's cell the block keeps its last extent.
void PelkMonthPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QDate day = DayAt(event->position().toPoint());
    if (!day.isValid() || m_blocks.isEmpty())
        return;
    QList<Block> blocks = m_blocks;
    // The pair may be in descending order when dragging to an earlier day: from the 12th to the
    // 9th, SetSelection turns it into 9th to 12th.
    blocks.last() = {m_anchor, day};
    SetSelection(blocks);
}

// The selection was already applied during the press and moves, so the release only ends the drag.
void PelkMonthPicker::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}
