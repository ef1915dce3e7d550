// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucSortProxy.h"

#include "PucRecordModel.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

// Orders the rows of a list by comparing the sort role's values in lessThan, with a collator that
// is set up once here and not changed afterwards. The base class keeps the mapping and calls
// lessThan whenever it sorts. Separately, the connect and disconnect hooks feed a tally, which a
// holder can read together with the persistent index check before reusing the proxy.
PucSortProxy::PucSortProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_collator(QLocale(QLocale::Chinese, QLocale::China))
{
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(PucRecordModel::SortRole);
    setDynamicSortFilter(true);
}

PucSortProxy::~PucSortProxy() = default;

void PucSortProxy::ResetSettings()
{
    // Column -1 brings back the source model's order. The role and the dynamic sorting set at the
    // end must match the constructor, or a reset proxy would sort differently from a new one.
    sort(-1, Qt::AscendingOrder);
    setFilterRegularExpression(QRegularExpression());
    setFilterKeyColumn(0);
    setFilterRole(Qt::DisplayRole);
    setFilterCaseSensitivity(Qt::CaseSensitive);
    setSortCaseSensitivity(Qt::CaseSensitive);
    setSortLocaleAware(false);
    setRecursiveFilteringEnabled(false);
    setAutoAcceptChildRows(false);
    setSortRole(PucRecordModel::SortRole);
    setDynamicSortFilter(true);
}

QHash<int, int> PucSortProxy::SignalReceiverCounts() const
{
    return m_tally.Counts();
}

void PucSortProxy::connectNotify(const QMetaMethod &signal)
{
    QSortFilterProxyModel::connectNotify(signal);
    m_tally.Connected(signal);
}

void PucSortProxy::disconnectNotify(const QMetaMethod &signal)
{
    QSortFilterProxyModel::disconnectNotify(signal);
    m_tally.Disconnected(signal);
}

bool PucSortProxy::HoldsPersistentIndexes() const
{
    return !persistentIndexList().isEmpty();
}

bool PucSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // For groups in rows 0 and 1, a descending sort asks whether row 1 is less than row 0; the
    // answer is yes, which puts row 0 first.
    if (left.data(PucRecordModel::GroupRole).toBool() && right.data(PucRecordModel::GroupRole).toBool()) {
        // The model lists the groups in their order already. The base class asks the other way round
        // for a descending sort; groups keep their order.
        return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
    }
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    const bool aNumber = a.typeId() == QMetaType::Double;
    const bool bNumber = b.typeId() == QMetaType::Double;
    if (aNumber && bNumber)
        return a.toDouble() < b.toDouble();
    // Exactly one side is a number here, and it counts as less. A descending sort therefore puts
    // the texts first.
    if (aNumber != bNumber)
        return aNumber;
    return m_collator.compare(a.toString(), b.toString()) < 0;
}
