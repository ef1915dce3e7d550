// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucSignalTally.h"
#include "PucColumn.h"
#include "PucRecord.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtGui/QIcon>

#include <functional>
#include <memory>
#include <vector>

// The one model of every list: a tree of records (PucRecord) under columns (PucColumn), model column k
// showing record item k. Every value is text; what else an item carries comes out as roles:
//   Qt::DisplayRole, Qt::EditRole   the item's text (constraint captions are the delegate's); a
//                                   check-box item shows no text
//   Qt::CheckStateRole              ticked or not, for an item with a check box
//   Qt::DecorationRole              the icon of the item's icon id, from the model's icon list
//   Qt::ForegroundRole, Qt::BackgroundRole   the cell's own colours, when set
//   Qt::TextAlignmentRole           the column's cell alignment, centred vertically
//   SortRole     the item's sort value (a double) when set, else its text
//   PreviewRole  the record's preview text      TagRole  the record's tag
//   IconIdRole   the item's icon id (-1 none)   GroupRole  true on a group row
// Header: the column's caption, header alignment and header icon.
//
// With a group column set, the top level shows one group row per group caption of that column (ordered by
// group priority, then caption) with the top-level records beneath; records keep their own tree. Changes
// to the top level while grouped rebuild the groups, announced by GroupsAboutToBeRebuilt and
// GroupsRebuilt around a model reset, so that a view can keep its state across it.
class PELK_USER_CTRL_EXPORT PucRecordModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        SortRole = Qt::UserRole + 1,
        PreviewRole,
        TagRole,
        IconIdRole,
        GroupRole,
    };

    explicit PucRecordModel(QObject *parent = nullptr);
    ~PucRecordModel() override;

    // Columns. Replacing them keeps the records (item k then belongs to the new column k).
    qint32 ColumnCount() const;
    const PucColumn &Column(qint32 nItemIndex) const;
    void SetColumns(const QList<PucColumn> &cColumns);
    // Changes one column's description; its header and cells are shown anew.
    void UpdateColumn(qint32 nItemIndex, const PucColumn &cColumn);
    // The item index of the first column whose field is sFieldName without regard to ASCII case; -1.
    qint32 FindColumn(const QString &sFieldName) const;

    // Records.
    qint32 TopCount() const;
    PucRecord *Top(qint32 nIndex) const;
    // A new record with one empty item per column, not yet in the model.
    std::unique_ptr<PucRecord> NewRecord() const;
    // Hangs cChild last under cParent in a tree still being built, before ReplaceRecords takes it.
    static PucRecord *AppendChild(PucRecord &cParent, std::unique_ptr<PucRecord> cChild);
    // Replaces every record by these top-level records (with their children) in one reset.
    void ReplaceRecords(std::vector<std::unique_ptr<PucRecord>> cRecords);
    // Places a record under cParent (nullptr: the top level) at nPos (-1: last) and returns it. Throws
    // pelk::Error 5 for a position outside 0 to the count.
    PucRecord *InsertRecord(PucRecord *cParent, qint32 nPos, std::unique_ptr<PucRecord> cRecord);
    // Removes a record with its children.
    void RemoveRecord(PucRecord *cRecord);
    void RemoveChildren(PucRecord *cParent);
    // Tells the views that the record's items changed.
    void RecordChanged(PucRecord *cRecord);
    // Every record at any depth, each before its children; group rows are not records.
    void ForEachRecord(const std::function<void(PucRecord &)> &visit) const;

    // Grouping by a column's group captions; -1 for none.
    qint32 GroupColumn() const;
    void SetGroupColumn(qint32 nItemIndex);
    // Builds the groups again from the records' current captions (nothing while not grouped).
    void Regroup();

    // The icon list: icons by id, shown for items and headers that name the id.
    void SetIcon(qint32 nIconID, const QIcon &cIcon);
    void RemoveAllIcons();
    QIcon IconOf(qint32 nIconID) const;

    // Back to a new model's state: no columns, records, groups or icons, in one reset.
    void Clear();
    // The connections of each connected signal, by its method index (counted as Qt announces them:
    // never fewer than there are); whether any persistent index into the model is held. A list handing
    // its model on checks that nobody else still holds it.
    QHash<int, int> SignalReceiverCounts() const;
    bool HoldsPersistentIndexes() const;

    QModelIndex IndexOf(const PucRecord *cRecord, int nColumn = 0) const;
    PucRecord *RecordOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // cLeaving: the record the change removes (with its children), nullptr when none does.
    void GroupsAboutToBeRebuilt(const PucRecord *cLeaving);
    void GroupsRebuilt();

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    PucRecord *DisplayParent(const PucRecord *cRecord) const;
    qint32 DisplayRow(const PucRecord *cRecord) const;
    std::vector<std::unique_ptr<PucRecord>> &SiblingsOf(PucRecord *cParent);
    // Rebuilds m_groups from the top-level records (no signals).
    void BuildGroups();
    void RegroupInReset();
    static void Renumber(std::vector<std::unique_ptr<PucRecord>> &list, qint32 nFrom);

    QList<PucColumn> m_columns;
    std::vector<std::unique_ptr<PucRecord>> m_records;
    std::vector<std::unique_ptr<PucRecord>> m_groups;
    qint32 m_groupColumn = -1;
    QHash<qint32, QIcon> m_icons;
    puc::detail::SignalTally m_tally;
};
