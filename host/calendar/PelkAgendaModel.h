// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkAgendaItem.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QTime>

#include <optional>

// The agenda's views.
enum PelkAgendaViewType : qint32 {
    PAV_DAY = 0,
    PAV_WORKWEEK = 1,
    PAV_WEEK = 2,
    PAV_MONTH = 3,
};

// What the agenda shows, without widgets: the event store (items in store order, found by id and by
// their key property), the view type and the days it shows, the time selection, the selected items,
// the work day and the label colours. The widget (PelkAgenda) paints it and forwards the user's
// actions here; a window's data class drives it directly.
//
// The shown items are rebuilt by Populate only: a load changes the store many times and rebuilds once.
// ItemChanged is raised for every item handed back through ChangeItem, the user's drags included.
class PelkAgendaModel : public QObject
{
    Q_OBJECT

public:
    struct Selection
    {
        bool bAllDay = false;
        QDateTime dtBegin;
        QDateTime dtEnd;
        bool operator==(const Selection &) const = default;
    };

    explicit PelkAgendaModel(QObject *parent = nullptr);

    // The store. CreateItem gives a new item with a fresh id that is not in the store until AddItem.
    PelkAgendaItem CreateItem();
    void AddItem(const PelkAgendaItem &cItem);
    // False for an id the store does not hold. Raises ItemChanged with the stored item.
    bool ChangeItem(const PelkAgendaItem &cItem);
    bool DeleteItem(qint32 nId);
    void RemoveAllItems();
    qint32 ItemCount() const { return static_cast<qint32>(m_items.size()); }
    // By position, 0-based, in store order.
    const PelkAgendaItem &ItemAt(qint32 nIndex) const { return m_items.at(nIndex); }
    std::optional<PelkAgendaItem> ItemById(qint32 nId) const;
    // The property that keys the store ("guid"): an item found by its value without regard to case.
    std::optional<qint32> FindByKey(const QString &sKey) const;
    static QString KeyProperty();

    // View type 0 to 3; another value is refused. Raises ViewChanged for a change.
    bool SetViewType(qint32 nType);
    PelkAgendaViewType ViewType() const { return m_viewType; }
    // The days the picker chose: the day view shows them, the others the weeks or month of the first.
    void SetShownRange(const QDate &dtFirst, const QDate &dtLast);
    QDate RangeFirst() const { return m_rangeFirst; }
    QDate RangeLast() const { return m_rangeLast; }
    // The days the active view shows, in order.
    QList<QDate> ShownDays() const;

    // Rebuilds the shown items from the store; raises Populated.
    void Populate();
    // The ids of the items shown on a day, all-day ones first, then by start; empty for a day not shown.
    QList<qint32> ShownItems(const QDate &dtDay) const { return m_shown.value(dtDay); }
    QList<qint32> ItemsOnFirstDay() const;

    // The time selection of the active view; none after an item was selected.
    std::optional<Selection> TimeSelection() const { return m_selection; }
    void SetTimeSelection(const std::optional<Selection> &cSelection);
    // The selected items, in the order they were selected.
    QList<qint32> SelectedItems() const { return m_selected; }
    bool IsSelected(qint32 nId) const { return m_selected.contains(nId); }
    // Only items that are shown can be selected.
    bool SelectItem(qint32 nId, bool bOnly = true);
    void UnselectAll();

    void SetWorkDay(const QTime &tStart, const QTime &tEnd);
    QTime WorkDayStart() const { return m_workStart; }
    QTime WorkDayEnd() const { return m_workEnd; }

    // Label numbers and their colours, as "_type_" and "_value_" of the label list (a Windows colour
    // value: red in the low byte). An unknown label has no colour.
    void LoadLabelColors(const QString &sListXml);
    void SetLabelColor(qint32 nLabel, quint32 nRgb) { m_labels.insert(nLabel, nRgb); }
    std::optional<quint32> LabelColor(qint32 nLabel) const;

Q_SIGNALS:
    void ItemChanged(const PelkAgendaItem &cItem);
    void SelectionChanged();
    void ViewChanged(qint32 nNewType);
    void Populated();

private:
    void prvReindex();
    void prvSetSelected(const QList<qint32> &cIds);

    QList<PelkAgendaItem> m_items;
    QHash<qint32, qint32> m_byId;
    QHash<QString, qint32> m_byKey;
    qint32 m_nextId = 1;
    PelkAgendaViewType m_viewType = PAV_DAY;
    QDate m_rangeFirst;
    QDate m_rangeLast;
    QHash<QDate, QList<qint32>> m_shown;
    std::optional<Selection> m_selection;
    QList<qint32> m_selected;
    QTime m_workStart{8, 0};
    QTime m_workEnd{17, 0};
    QHash<qint32, quint32> m_labels;
};
