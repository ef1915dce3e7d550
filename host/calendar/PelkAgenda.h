// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkAgendaLayout.h"
#include "PelkAgendaModel.h"

#include <QtWidgets/QWidget>

#include <optional>

class QScrollBar;

// The agenda: day, work-week, week and month views of its model, drawn by itself. A click selects an
// item or a time range (whole days in the all-day strip and the month grid); dragging an item moves
// it, dragging the bottom edge of a timed item resizes it, and either hands the item back to the model
// once, at the release, which raises ItemChanged. The wheel and the scroll bar move the time grid.
//
// Events: DblClicked (the point), KeyDown (a key code the receiver may set to 0 to consume the key, and
// the shift state: 1 Shift, 2 Ctrl, 4 Alt), ContextMenuRequested (the point, global point); the model
// raises selection, view and item changes.
class PelkAgenda : public QWidget
{
    Q_OBJECT

public:
    explicit PelkAgenda(QWidget *parent = nullptr);

    PelkAgendaModel &Model() { return m_model; }
    const PelkAgendaModel &Model() const { return m_model; }
    qint32 ViewType() const { return m_model.ViewType(); }
    bool SetViewType(qint32 nType) { return m_model.SetViewType(nType); }

    // The item shown under a point of the widget, if any.
    std::optional<qint32> HitTestItem(const QPoint &pt) const;
    const PelkAgendaLayout &Layout() const;
    // The time grid's first shown slot; ScrollToWorkDay puts the work day's start at the top.
    qint32 FirstSlot() const { return Layout().FirstSlot(); }
    void SetFirstSlot(qint32 nSlot);
    void ScrollToWorkDay();
    // Rebuilds the shown items and lays them out again.
    void Populate();
    void Redraw() { update(); }

    QSize sizeHint() const override { return {360, 320}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

Q_SIGNALS:
    void DblClicked(const QPoint &pt);
    void KeyDown(qint32 &nKeyCode, qint32 nShift);
    void ContextMenuRequested(const QPoint &pt, const QPoint &globalPt);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Drag { None, Select, Move, Resize };
    QRect prvArea() const;
    // Lays the items out now when shown, else when next shown or asked for the layout.
    void prvRelayout() const;
    void prvCompute() const;
    void prvPaintTimeGrid(class QPainter &p) const;
    void prvPaintMonthGrid(QPainter &p) const;
    void prvPaintItem(QPainter &p, const PelkAgendaItem &item, const QRect &rect) const;
    // The item as the drag would leave it at the pointer's hit.
    PelkAgendaItem prvDragged(const PelkAgendaLayout::Hit &hit) const;

    PelkAgendaModel m_model;
    // A window sets its agenda up in many steps before it shows: the layout follows only the last.
    mutable PelkAgendaLayout m_layout;
    mutable bool m_bStale = true;
    QScrollBar *m_scroll = nullptr;
    qint32 m_firstSlot = 0;

    Drag m_drag = Drag::None;
    PelkAgendaItem m_dragItem;
    PelkAgendaLayout::Hit m_dragFrom;
    std::optional<PelkAgendaItem> m_preview;
    QPoint m_pressPos;
};
