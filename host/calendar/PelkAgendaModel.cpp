// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkAgendaModel.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <algorithm>

namespace {

// The day view shows at most two weeks of chosen days side by side.
constexpr qint32 kMaxDayColumns = 14;

// Qt counts Monday as 1 and Sunday as 7, so a Saturday (6) goes back five days and a Monday stays
// where it is.
QDate mondayOf(const QDate &dtDay)
{
    return dtDay.addDays(1 - dtDay.dayOfWeek());
}

} // namespace

PelkAgendaModel::PelkAgendaModel(QObject *parent)
    : QObject(parent)
    , m_rangeFirst(QDate::currentDate())
    , m_rangeLast(QDate::currentDate())
{
}

QString PelkAgendaModel::KeyProperty()
{
    return QStringLiteral("guid");
}

// Ids only count up, also across RemoveAllItems, so the id of a deleted item is not handed out
// again by this model.
PelkAgendaItem PelkAgendaModel::CreateItem()
{
    PelkAgendaItem item;
    item.nId = m_nextId++;
    return item;
}

// An id already in the store is treated as a change, which also raises ItemChanged; a new item
// raises nothing. The item appears in ShownItems only after the next Populate.
void PelkAgendaModel::AddItem(const PelkAgendaItem &cItem)
{
    if (m_byId.contains(cItem.nId)) {
        ChangeItem(cItem);
        return;
    }
    // The index is the position the item is about to get, so it must be read before the append at
    // the end.
    m_byId.insert(cItem.nId, static_cast<qint32>(m_items.size()));
    const QString key = cItem.Property(KeyProperty()).toUpper();
    // The first item of a key wins, as a walk of the store in order would find it.
    if (!key.isEmpty() && !m_byKey.contains(key))
        m_byKey.insert(key, cItem.nId);
    m_items.append(cItem);
}

bool PelkAgendaModel::ChangeItem(const PelkAgendaItem &cItem)
{
    const auto found = m_byId.constFind(cItem.nId);
    if (found == m_byId.constEnd())
        return false;
    PelkAgendaItem &stored = m_items[*found];
    // The keys are compared before the old item is overwritten. A changed key needs a full
    // reindex, because another item with the old key may now be the first to hold it. Otherwise
    // the position and key stay valid and the tables are left alone.
    if (stored.Property(KeyProperty()).compare(cItem.Property(KeyProperty()), Qt::CaseInsensitive) != 0) {
        stored = cItem;
        prvReindex();
    } else {
        stored = cItem;
    }
    // A copy: a receiver may reload the store.
    const PelkAgendaItem changed = stored;
    Q_EMIT ItemChanged(changed);
    return true;
}

// Removing an item shifts the positions of those behind it, so both lookup tables are rebuilt. The
// shown lists still hold the id until Populate runs.
bool PelkAgendaModel::DeleteItem(qint32 nId)
{
    const auto found = m_byId.constFind(nId);
    if (found == m_byId.constEnd())
        return false;
    m_items.removeAt(*found);
    prvReindex();
    if (m_selected.removeAll(nId) > 0)
        Q_EMIT SelectionChanged();
    return true;
}

void PelkAgendaModel::RemoveAllItems()
{
    m_items.clear();
    m_byId.clear();
    m_byKey.clear();
}

// Returns a copy, so editing it does not alter the store; changes go back through ChangeItem.
std::optional<PelkAgendaItem> PelkAgendaModel::ItemById(qint32 nId) const
{
    const auto found = m_byId.constFind(nId);
    if (found == m_byId.constEnd())
        return std::nullopt;
    return m_items.at(*found);
}

std::optional<qint32> PelkAgendaModel::FindByKey(const QString &sKey) const
{
    const auto found = m_byKey.constFind(sKey.toUpper());
    if (found == m_byKey.constEnd())
        return std::nullopt;
    return *found;
}

// Rebuilds both tables from m_items, the only source of truth for them. Going in store order keeps
// the rule of AddItem that the first item of a key wins; empty keys are not indexed.
void PelkAgendaModel::prvReindex()
{
    m_byId.clear();
    m_byKey.clear();
    for (qint32 i = 0; i < m_items.size(); ++i) {
        m_byId.insert(m_items.at(i).nId, i);
        const QString key = m_items.at(i).Property(KeyProperty()).toUpper();
        if (!key.isEmpty() && !m_byKey.contains(key))
            m_byKey.insert(key, m_items.at(i).nId);
    }
}

// Setting the current type again succeeds without a rebuild or signal. For a real change the shown
// items are rebuilt first, so a receiver of ViewChanged already finds the new view's days and
// items.
bool PelkAgendaModel::SetViewType(qint32 nType)
{
    if (nType < PAV_DAY || nType > PAV_MONTH)
        return false;
    if (nType == m_viewType)
        return true;
    m_viewType = static_cast<PelkAgendaViewType>(nType);
    Populate();
    Q_EMIT ViewChanged(nType);
    return true;
}

void PelkAgendaModel::SetShownRange(const QDate &dtFirst, const QDate &dtLast)
{
    m_rangeFirst = dtFirst.isValid() ? dtFirst : QDate::currentDate();
    // A missing last day, or one before the first, shrinks the range to a single day, so
    // m_rangeLast is not before m_rangeFirst.
    m_rangeLast = dtLast.isValid() && dtLast >= m_rangeFirst ? dtLast : m_rangeFirst;
    Populate();
}

QList<QDate> PelkAgendaModel::ShownDays() const
{
    QList<QDate> days;
    switch (m_viewType) {
    case PAV_DAY: {
        // daysTo excludes the first day, hence the + 1: a Monday to the Wednesday after it is 2 +
        // 1 = 3 columns. Longer ranges are cut after kMaxDayColumns days.
        const qint64 count = std::min<qint64>(m_rangeFirst.daysTo(m_rangeLast) + 1, kMaxDayColumns);
        for (qint64 i = 0; i < count; ++i)
            days.append(m_rangeFirst.addDays(i));
        break;
    }
    case PAV_WORKWEEK:
    case PAV_WEEK: {
        const QDate monday = mondayOf(m_rangeFirst);
        for (qint32 i = 0; i < (m_viewType == PAV_WEEK ? 7 : 5); ++i)
            days.append(monday.addDays(i));
        break;
    }
    case PAV_MONTH: {
        // Whole weeks from the one holding the first of the month to the one holding its last day.
        const QDate first(m_rangeFirst.year(), m_rangeFirst.month(), 1);
        // Going through the next month's first day gives the right last day for any month length
        // and across the year's end. A 31-day month starting on a Tuesday ends on a Thursday, so
        // the loop covers one day before it and three after it: 35 days, five weeks.
        const QDate last = first.addMonths(1).addDays(-1);
        for (QDate day = mondayOf(first); day <= last.addDays(7 - last.dayOfWeek()); day = day.addDays(1))
            days.append(day);
        break;
    }
    }
    return days;
}

// Gives every shown day an empty list first, then adds each item to the days it touches, sorts the
// lists and prunes the selection. The order matters: the selection check reads the finished lists,
// and Populated comes last so that receivers see a consistent state.
void PelkAgendaModel::Populate()
{
    m_shown.clear();
    const QList<QDate> days = ShownDays();
    if (days.isEmpty())
        return;
    for (const QDate &day : days)
        m_shown.insert(day, {});
    const QDate first = days.first();
    const QDate last = days.last();
    for (const PelkAgendaItem &item : m_items) {
        if (!item.dtStart.isValid())
            continue;
        // Limits a long item to the shown days, so its length does not drive the loop. An item
        // wholly outside ends up with from after to and adds nothing.
        const QDate from = std::max(item.FirstDay(), first);
        const QDate to = std::min(item.LastDay(), last);
        // The work-week view skips the weekend: a day not shown is not in the table.
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            const auto shown = m_shown.find(day);
            if (shown != m_shown.end())
                shown->append(item.nId);
        }
    }
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        // All-day items come first, then earlier starts; the stable sort leaves equal ones in
        // store order. PelkAgendaLayout relies on the start order when it groups overlapping
        // items.
        std::stable_sort(it->begin(), it->end(), [this](qint32 a, qint32 b) {
            const PelkAgendaItem &x = m_items.at(m_byId.value(a));
            const PelkAgendaItem &y = m_items.at(m_byId.value(b));
            if (x.bAllDay != y.bAllDay)
                return x.bAllDay;
            return x.dtStart < y.dtStart;
        });
    }
    // Items no longer shown leave the selection.
    QList<qint32> stillShown;
    for (qint32 id : std::as_const(m_selected)) {
        const auto item = ItemById(id);
        if (item && std::any_of(days.cbegin(), days.cend(), [&](const QDate &d) { return m_shown.value(d).contains(id); }))
            stillShown.append(id);
    }
    // SelectionChanged is raised only if an item really dropped out, and before Populated.
    if (stillShown != m_selected)
        prvSetSelected(stillShown);
    Q_EMIT Populated();
}

QList<qint32> PelkAgendaModel::ItemsOnFirstDay() const
{
    const QList<QDate> days = ShownDays();
    return days.isEmpty() ? QList<qint32>() : m_shown.value(days.first());
}

// A time selection and selected items exclude each other, so a new one clears the items. Passing
// no value leaves them selected. The list is cleared directly and not through prvSetSelected, so
// one call raises SelectionChanged once.
void PelkAgendaModel::SetTimeSelection(const std::optional<Selection> &cSelection)
{
    m_selection = cSelection;
    if (m_selection && !m_selected.isEmpty()) {
        m_selected.clear();
    }
    Q_EMIT SelectionChanged();
}

// Refuses an id that is in none of the shown lists and then leaves both selections untouched. With
// bOnly false the id joins the others, without being entered twice.
bool PelkAgendaModel::SelectItem(qint32 nId, bool bOnly)
{
    bool shown = false;
    for (auto it = m_shown.cbegin(); it != m_shown.cend() && !shown; ++it)
        shown = it->contains(nId);
    if (!shown)
        return false;
    QList<qint32> ids = bOnly ? QList<qint32>() : m_selected;
    if (!ids.contains(nId))
        ids.append(nId);
    // Dropped before the signal, so a receiver does not see a time selection together with
    // selected items.
    m_selection.reset();
    prvSetSelected(ids);
    return true;
}

void PelkAgendaModel::UnselectAll()
{
    if (m_selected.isEmpty())
        return;
    prvSetSelected({});
}

void PelkAgendaModel::prvSetSelected(const QList<qint32> &cIds)
{
    m_selected = cIds;
    Q_EMIT SelectionChanged();
}

// An invalid time or an end not after the start is ignored, and the previous work day stays in
// force.
void PelkAgendaModel::SetWorkDay(const QTime &tStart, const QTime &tEnd)
{
    if (!tStart.isValid() || !tEnd.isValid() || tEnd <= tStart)
        return;
    m_workStart = tStart;
    m_workEnd = tEnd;
}

// Replaces the whole label table, including colours set through SetLabelColor. Rows are counted
// from 1, and a row without a numeric value is skipped.
void PelkAgendaModel::LoadLabelColors(const QString &sListXml)
{
    m_labels.clear();
    PcuDataset rows;
    const QString block = QStringLiteral("D");
    rows.AddData(block, sListXml);
    const qint32 count = rows.GetDataRowCount(block);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rows.GetDataRowColItems(block, i);
        if (!row)
            continue;
        const QString value = row->GetItemValueByName(QStringLiteral("_value_"));
        if (!pelk::conv::isNumeric(value))
            continue;
        const quint32 bgr = static_cast<quint32>(pelk::conv::strToLong(value, 0)) & 0xFFFFFFu;
        // Swaps the red and blue bytes and keeps green in the middle: 0x0000FF, red in the source
        // order, becomes 0xFF0000. The mask before it drops anything above the 24 colour bits.
        const quint32 rgb = ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
        m_labels.insert(pelk::conv::strToLong(row->GetItemValueByName(QStringLiteral("_type_")), 0), rgb);
    }
}

std::optional<quint32> PelkAgendaModel::LabelColor(qint32 nLabel) const
{
    const auto found = m_labels.constFind(nLabel);
    if (found == m_labels.constEnd())
        return std::nullopt;
    return *found;
}
