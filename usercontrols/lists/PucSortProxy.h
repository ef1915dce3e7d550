// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucSignalTally.h"

#include <QtCore/QCollator>
#include <QtCore/QSortFilterProxyModel>

// The sort order of a list: by the sort role of the model (PucRecordModel::SortRole), numbers by value
// before texts, texts as Chinese readers order them with runs of digits as numbers ("2" before "10").
// Group rows stay in ascending order of their priority and caption whichever way the rows are sorted.
// Without a sort column the rows keep the model's order.
class PELK_USER_CTRL_EXPORT PucSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit PucSortProxy(QObject *parent = nullptr);
    ~PucSortProxy() override;

    // Back to a new proxy's settings: the model's order, no filter, the sort role of the records.
    void ResetSettings();
    // As PucRecordModel's: each signal's connections; whether a persistent index is held.
    QHash<int, int> SignalReceiverCounts() const;
    bool HoldsPersistentIndexes() const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    QCollator m_collator;
    puc::detail::SignalTally m_tally;
};
