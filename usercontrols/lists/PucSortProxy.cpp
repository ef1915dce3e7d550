// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucSortProxy.h"

#include "PucRecordModel.h"

#include <QtCore/QLocale>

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

bool PucSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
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
    if (aNumber != bNumber)
        return aNumber;
    return m_collator.compare(a.toString(), b.toString()) < 0;
}
