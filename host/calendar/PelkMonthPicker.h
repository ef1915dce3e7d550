// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class PelkAgendaModel;
class QPushButton;

// A month picker of one row of one or two months: narrower than 240 pixels it shows one month, else
// two side by side. A click selects a day, a drag or Shift-click a run of days, Ctrl adds a separate
// block; the buttons below clear the selection ("不选") and go to today ("　　查看今日日程　　").
// Bound to an agenda model, the first block (today without one) is what the agenda shows.
class PelkMonthPicker : public QWidget
{
    Q_OBJECT

public:
    using Block = QPair<QDate, QDate>;

    explicit PelkMonthPicker(QWidget *parent = nullptr);

    static qint32 MonthColumnsForWidth(qint32 nWidth) { return nWidth < 240 ? 1 : 2; }
    qint32 MonthColumns() const { return m_columns; }
    qint32 MonthRows() const { return 1; }
    QDate FirstMonth() const { return m_firstMonth; }

    // Shows the month of the date first and selects that day.
    void GoToDate(const QDate &dtDay);
    void ShowMonth(const QDate &dtMonth);
    // The selected blocks in the order they were made; each first <= last.
    const QList<Block> &Selection() const { return m_blocks; }
    qint32 SelectedBlockCount() const { return static_cast<qint32>(m_blocks.size()); }
    void SetSelection(const QList<Block> &cBlocks);
    void ClearSelection() { SetSelection({}); }
    void BindAgenda(PelkAgendaModel *cModel);

    // Where a day is drawn (empty when not shown), and the day at a point.
    QRect DayRect(const QDate &dtDay) const;
    QDate DayAt(const QPoint &pt) const;
    // The month titles ("2026年12月") and where they stand.
    QList<QPair<QRect, QString>> MonthTitles() const;
    QRect PreviousButton() const { return m_prev; }
    QRect NextButton() const { return m_next; }
    QPushButton *NoneButton() const { return m_btnNone; }
    QPushButton *TodayButton() const { return m_btnToday; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct MonthBox
    {
        QDate dtMonth;
        QRect title;
        QRect weekdays;
        QRect days;
    };
    void prvLayout();
    void prvApplyToAgenda();
    // The first day of the grid of a month: the Monday on or before its first.
    static QDate prvGridStart(const QDate &dtMonth);

    qint32 m_columns = 2;
    QDate m_firstMonth;
    QList<Block> m_blocks;
    QList<MonthBox> m_months;
    QRect m_prev;
    QRect m_next;
    QPushButton *m_btnNone = nullptr;
    QPushButton *m_btnToday = nullptr;
    PelkAgendaModel *m_agenda = nullptr;
    QDate m_anchor;
    bool m_dragging = false;
    bool m_adding = false;
};
