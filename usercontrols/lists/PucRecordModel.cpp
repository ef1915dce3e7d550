// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucRecordModel.h"

#include "PelkError.h"
#include "PelkName.h"

#include <QtGui/QBrush>

#include <algorithm>
#include <map>

// Presents the owned tree of records to Qt views, either as it is or with one level of group rows
// above the top-level records. Each index carries its PucRecord pointer, so changes to the
// structure are announced through the begin and end calls of QAbstractItemModel before records go
// away. BuildGroups makes the group rows from scratch and runs only inside a model reset;
// regrouping also emits GroupsAboutToBeRebuilt before the reset and GroupsRebuilt after it, so
// that listeners can save and restore their state. Positions in the stored tree (m_parent, m_row)
// differ from displayed ones, which DisplayParent and DisplayRow work out.
PucRecordModel::PucRecordModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

PucRecordModel::~PucRecordModel() = default;

qint32 PucRecordModel::ColumnCount() const
{
    return qint32(m_columns.size());
}

// The index must be in range; it goes to at() unchecked.
const PucColumn &PucRecordModel::Column(qint32 nItemIndex) const
{
    return m_columns.at(nItemIndex);
}

void PucRecordModel::SetColumns(const QList<PucColumn> &cColumns)
{
    beginResetModel();
    m_columns = cColumns;
    // Grouping ends when its column is gone: grouped by column 3, a new set of three columns (0 to
    // 2) resets it to -1.
    if (m_groupColumn >= m_columns.size())
        m_groupColumn = -1;
    BuildGroups();
    endResetModel();
}

void PucRecordModel::UpdateColumn(qint32 nItemIndex, const PucColumn &cColumn)
{
    if (nItemIndex < 0 || nItemIndex >= m_columns.size())
        return;
    m_columns[nItemIndex] = cColumn;
    // Captions of coded values and alignment are read while painting: the view's repaint shows them.
    Q_EMIT headerDataChanged(Qt::Horizontal, nItemIndex, nItemIndex);
}

qint32 PucRecordModel::FindColumn(const QString &sFieldName) const
{
    for (qint32 i = 0; i < m_columns.size(); ++i) {
        if (pelk::name::sameText(m_columns.at(i).field, sFieldName))
            return i;
    }
    return -1;
}

qint32 PucRecordModel::TopCount() const
{
    return qint32(m_records.size());
}

PucRecord *PucRecordModel::Top(qint32 nIndex) const
{
    return nIndex >= 0 && nIndex < qint32(m_records.size()) ? m_records[nIndex].get() : nullptr;
}

std::unique_ptr<PucRecord> PucRecordModel::NewRecord() const
{
    return std::make_unique<PucRecord>(ColumnCount());
}

// m_row must match the position in the list, because IndexOf and RemoveRecord rely on it. Callers
// pass the first changed position, as the rows before it are still right.
void PucRecordModel::Renumber(std::vector<std::unique_ptr<PucRecord>> &list, qint32 nFrom)
{
    for (qint32 i = qMax(0, nFrom); i < qint32(list.size()); ++i)
        list[i]->m_row = i;
}

// Emits no row signals, so it suits a tree still being built, for example one later handed to
// ReplaceRecords. InsertRecord is the way to add a child the views must hear about.
PucRecord *PucRecordModel::AppendChild(PucRecord &cParent, std::unique_ptr<PucRecord> cChild)
{
    PucRecord *child = cChild.get();
    child->m_parent = &cParent;
    child->m_row = qint32(cParent.m_children.size());
    cParent.m_children.push_back(std::move(cChild));
    return child;
}

// Only the top-level records get their parent and row set here; children must already be linked,
// as AppendChild does it.
void PucRecordModel::ReplaceRecords(std::vector<std::unique_ptr<PucRecord>> cRecords)
{
    beginResetModel();
    // Group rows hold plain pointers to their members, so they go before the old records are
    // destroyed.
    m_groups.clear();
    m_records = std::move(cRecords);
    for (auto &record : m_records)
        record->m_parent = nullptr;
    Renumber(m_records, 0);
    BuildGroups();
    endResetModel();
}

std::vector<std::unique_ptr<PucRecord>> &PucRecordModel::SiblingsOf(PucRecord *cParent)
{
    return cParent ? cParent->m_children : m_records;
}

// Position -1 appends. With 3 siblings 0 to 3 are accepted and 4 throws, before anything in the
// model has changed.
PucRecord *PucRecordModel::InsertRecord(PucRecord *cParent, qint32 nPos, std::unique_ptr<PucRecord> cRecord)
{
    auto &siblings = SiblingsOf(cParent);
    const qint32 count = qint32(siblings.size());
    if (nPos == -1)
        nPos = count;
    if (nPos < 0 || nPos > count)
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("无效的过程调用或参数"));
    PucRecord *record = cRecord.get();
    record->m_parent = cParent;
    // In a grouped view a new top-level record may create a group or land at a row other than
    // nPos, so a single row insertion can't describe it and the model resets. Children are
    // displayed under their real parent and take the ordinary path even then.
    const bool regroup = !cParent && m_groupColumn >= 0;
    if (regroup) {
        Q_EMIT GroupsAboutToBeRebuilt(nullptr);
        beginResetModel();
    } else {
        beginInsertRows(cParent ? IndexOf(cParent) : QModelIndex(), nPos, nPos);
    }
    siblings.insert(siblings.begin() + nPos, std::move(cRecord));
    // The numbers must be right before endInsertRows, when views ask for indexes again. Inserting
    // at 1 among three records moves the old rows 1 and 2 to 2 and 3.
    Renumber(siblings, nPos);
    if (regroup) {
        BuildGroups();
        endResetModel();
        Q_EMIT GroupsRebuilt();
    } else {
        endInsertRows();
    }
    return record;
}

// Destroys the record with all its children; the caller's pointer is dead afterwards.
void PucRecordModel::RemoveRecord(PucRecord *cRecord)
{
    PucRecord *parentRecord = cRecord->m_parent;
    auto &siblings = SiblingsOf(parentRecord);
    const qint32 row = cRecord->m_row;
    // Makes sure the record really sits where its m_row says in this model; otherwise nothing is
    // removed and no signal is sent.
    if (row < 0 || row >= qint32(siblings.size()) || siblings[row].get() != cRecord)
        return;
    const bool regroup = !parentRecord && m_groupColumn >= 0;
    if (regroup) {
        // The record still exists at this point and is named so that listeners don't keep it for
        // the restore after the reset.
        Q_EMIT GroupsAboutToBeRebuilt(cRecord);
        beginResetModel();
    } else {
        const QModelIndex parentIndex = parentRecord ? IndexOf(parentRecord) : QModelIndex();
        beginRemoveRows(parentIndex, row, row);
    }
    siblings.erase(siblings.begin() + row);
    Renumber(siblings, row);
    if (regroup) {
        BuildGroups();
        endResetModel();
        Q_EMIT GroupsRebuilt();
    } else {
        endRemoveRows();
    }
}

void PucRecordModel::RemoveChildren(PucRecord *cParent)
{
    // Without children there is no valid row range to announce, as the last row would be -1.
    if (!cParent || cParent->m_children.empty())
        return;
    beginRemoveRows(IndexOf(cParent), 0, qint32(cParent->m_children.size()) - 1);
    cParent->m_children.clear();
    endRemoveRows();
}

// Reports every cell of the record as changed but neither regroups nor renumbers; Regroup does the
// former.
void PucRecordModel::RecordChanged(PucRecord *cRecord)
{
    if (!cRecord || m_columns.isEmpty())
        return;
    Q_EMIT dataChanged(IndexOf(cRecord, 0), IndexOf(cRecord, qint32(m_columns.size()) - 1));
}

// Visits each record before its children, in stored order, and skips group rows. The callback must
// not add or remove records, since the loops run over the live lists.
void PucRecordModel::ForEachRecord(const std::function<void(PucRecord &)> &visit) const
{
    std::function<void(PucRecord &)> below = [&](PucRecord &record) {
        visit(record);
        for (const std::unique_ptr<PucRecord> &child : record.m_children)
            below(*child);
    };
    for (const std::unique_ptr<PucRecord> &record : m_records)
        below(*record);
}

qint32 PucRecordModel::GroupColumn() const
{
    return m_groupColumn;
}

// An index outside the columns means no grouping. Choosing the current column again does nothing,
// so no reset disturbs the views.
void PucRecordModel::SetGroupColumn(qint32 nItemIndex)
{
    if (nItemIndex < 0 || nItemIndex >= m_columns.size())
        nItemIndex = -1;
    if (nItemIndex == m_groupColumn)
        return;
    Q_EMIT GroupsAboutToBeRebuilt(nullptr);
    beginResetModel();
    m_groupColumn = nItemIndex;
    BuildGroups();
    endResetModel();
    Q_EMIT GroupsRebuilt();
}

void PucRecordModel::Regroup()
{
    if (m_groupColumn >= 0)
        RegroupInReset();
}

// Listeners are told before the reset because it invalidates the indexes they would read their
// state from.
void PucRecordModel::RegroupInReset()
{
    Q_EMIT GroupsAboutToBeRebuilt(nullptr);
    beginResetModel();
    BuildGroups();
    endResetModel();
    Q_EMIT GroupsRebuilt();
}

// Old links are cleared first, so after grouping ends no record still points to a destroyed group
// row.
void PucRecordModel::BuildGroups()
{
    m_groups.clear();
    for (auto &record : m_records)
        record->m_group = nullptr;
    if (m_groupColumn < 0)
        return;
    // Ordered by priority, then caption; records keep their order inside a group.
    std::map<std::pair<qint32, QString>, PucRecord *> byCaption;
    for (auto &record : m_records) {
        const QString caption = record->GroupCaption(m_groupColumn);
        const qint32 priority = record->GroupPriority(m_groupColumn);
        // A new key yields a null entry, and the reference lets the assignment below fill it in
        // the map. Captions B, A, B with equal priority make two groups; the first and third
        // record become rows 0 and 1 of group B.
        PucRecord *&group = byCaption[{priority, caption}];
        if (!group) {
            auto created = std::make_unique<PucRecord>();
            created->m_isGroup = true;
            created->m_groupRowCaption = caption;
            created->m_groupRowPriority = priority;
            group = created.get();
            m_groups.push_back(std::move(created));
        }
        record->m_group = group;
        record->m_groupRow = qint32(group->m_members.size());
        group->m_members.push_back(record.get());
    }
    // The groups were appended in order of first appearance. Sorting moves only the owning
    // pointers, so the m_group links stay valid; priority 0 with caption Z comes before priority 1
    // with caption A.
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const auto &a, const auto &b) {
        if (a->m_groupRowPriority != b->m_groupRowPriority)
            return a->m_groupRowPriority < b->m_groupRowPriority;
        return a->m_groupRowCaption < b->m_groupRowCaption;
    });
    Renumber(m_groups, 0);
}

// Replaces an icon already stored under the id. No change signal is sent, so cells on display need
// a repaint.
void PucRecordModel::SetIcon(qint32 nIconID, const QIcon &cIcon)
{
    m_icons.insert(nIconID, cIcon);
}

// Empties the data but leaves signal connections and their tally alone.
void PucRecordModel::Clear()
{
    beginResetModel();
    m_groups.clear();
    m_records.clear();
    m_columns.clear();
    m_groupColumn = -1;
    m_icons.clear();
    endResetModel();
}

QHash<int, int> PucRecordModel::SignalReceiverCounts() const
{
    return m_tally.Counts();
}

void PucRecordModel::connectNotify(const QMetaMethod &signal)
{
    QAbstractItemModel::connectNotify(signal);
    m_tally.Connected(signal);
}

void PucRecordModel::disconnectNotify(const QMetaMethod &signal)
{
    QAbstractItemModel::disconnectNotify(signal);
    m_tally.Disconnected(signal);
}

// Qt registers only persistent indexes with the model; plain QModelIndex copies held elsewhere
// don't show up here.
bool PucRecordModel::HoldsPersistentIndexes() const
{
    return !persistentIndexList().isEmpty();
}

void PucRecordModel::RemoveAllIcons()
{
    m_icons.clear();
}

// An unknown id gives a null icon.
QIcon PucRecordModel::IconOf(qint32 nIconID) const
{
    return m_icons.value(nIconID);
}

// A child shows under its real parent, a top-level record under its group row if it has one, and a
// group row at the top.
PucRecord *PucRecordModel::DisplayParent(const PucRecord *cRecord) const
{
    if (cRecord->m_parent)
        return cRecord->m_parent;
    return cRecord->m_isGroup ? nullptr : cRecord->m_group;
}

// A top-level record with m_row 4 that is the second member of its group is displayed at row 1
// under it; the other kinds use m_row directly.
qint32 PucRecordModel::DisplayRow(const PucRecord *cRecord) const
{
    if (!cRecord->m_parent && !cRecord->m_isGroup && cRecord->m_group)
        return cRecord->m_groupRow;
    return cRecord->m_row;
}

// The record must belong to this model, and the column is not checked against the columns.
QModelIndex PucRecordModel::IndexOf(const PucRecord *cRecord, int nColumn) const
{
    if (!cRecord)
        return {};
    return createIndex(DisplayRow(cRecord), nColumn, const_cast<PucRecord *>(cRecord));
}

// The model check keeps the pointer of another model's index, such as one of a sort proxy, from
// being taken for a record.
PucRecord *PucRecordModel::RecordOf(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this ? static_cast<PucRecord *>(index.internalPointer()) : nullptr;
}

// The row is looked up in the list the parent displays: groups or records at the top, members
// under a group row, children under a record. It must agree with DisplayParent and DisplayRow, or
// parent() and index() would contradict each other. Without columns no index is valid.
QModelIndex PucRecordModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= m_columns.size())
        return {};
    const PucRecord *above = RecordOf(parent);
    PucRecord *record = nullptr;
    if (!above) {
        const auto &top = m_groupColumn >= 0 ? m_groups : m_records;
        record = row < qint32(top.size()) ? top[row].get() : nullptr;
    } else if (above->m_isGroup) {
        record = row < qint32(above->m_members.size()) ? above->m_members[row] : nullptr;
    } else {
        record = row < qint32(above->m_children.size()) ? above->m_children[row].get() : nullptr;
    }
    return record ? createIndex(row, column, record) : QModelIndex();
}

QModelIndex PucRecordModel::parent(const QModelIndex &child) const
{
    const PucRecord *record = RecordOf(child);
    return record ? IndexOf(DisplayParent(record)) : QModelIndex();
}

// By Qt's convention only column 0 has rows below it.
int PucRecordModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const PucRecord *above = RecordOf(parent);
    if (!above)
        return int(m_groupColumn >= 0 ? m_groups.size() : m_records.size());
    return int(above->m_isGroup ? above->m_members.size() : above->m_children.size());
}

int PucRecordModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

bool PucRecordModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant PucRecordModel::data(const QModelIndex &index, int role) const
{
    const PucRecord *record = RecordOf(index);
    if (!record)
        return {};
    const qint32 item = index.column();
    // A group row gives its caption in every column and for sorting as well; roles not handled
    // here, such as colours or icons, stay empty.
    if (record->m_isGroup) {
        switch (role) {
        case Qt::DisplayRole:
        case SortRole:
            return record->m_groupRowCaption;
        case GroupRole:
            return true;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        // A cell with a check box shows no text, while EditRole still returns the stored value.
        return record->HasCheckbox(item) ? QString() : record->Value(item);
    case Qt::EditRole:
        return record->Value(item);
    case Qt::CheckStateRole:
        // An empty variant means no box at all; Qt::Unchecked would make the delegate draw an
        // unticked one.
        if (!record->HasCheckbox(item))
            return {};
        return record->Checked(item) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        const qint32 icon = record->Icon(item);
        if (icon < 0)
            return {};
        // An id missing from the icon list leaves the cell without an icon.
        const auto it = m_icons.constFind(icon);
        return it == m_icons.constEnd() ? QVariant() : QVariant(*it);
    }
    case Qt::ForegroundRole: {
        const QColor color = record->TextColor(item);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor color = record->BackColor(item);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int(m_columns.at(item).cellAlignment | Qt::AlignVCenter);
    // A sort value is passed on as a number because numbers and texts order differently: 9 comes
    // before 10, but "10" before "9".
    case SortRole: {
        const std::optional<double> value = record->SortValue(item);
        return value ? QVariant(*value) : QVariant(record->Value(item));
    }
    case PreviewRole:
        return record->Preview();
    case TagRole:
        return record->Tag();
    case IconIdRole:
        return record->Icon(item);
    case GroupRole:
        return false;
    default:
        return {};
    }
}

// Replaces only the text. A sort value or group caption set earlier stays, and the record keeps
// its group until the next regroup.
bool PucRecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    PucRecord *record = RecordOf(index);
    if (!record || record->m_isGroup || role != Qt::EditRole)
        return false;
    record->SetValue(index.column(), value.toString());
    Q_EMIT dataChanged(index, index);
    return true;
}

// Qt::ItemIsUserCheckable is never set, so a click can't change a check box. Group rows can be
// selected but not edited.
Qt::ItemFlags PucRecordModel::flags(const QModelIndex &index) const
{
    const PucRecord *record = RecordOf(index);
    if (!record)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!record->m_isGroup && m_columns.at(index.column()).editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PucRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const PucColumn &column = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return column.caption;
    case Qt::TextAlignmentRole:
        return int(column.headerAlignment | Qt::AlignVCenter);
    case Qt::DecorationRole: {
        const auto it = m_icons.constFind(column.headerIconID);
        // A negative id means no header icon, whatever the icon list holds.
        return column.headerIconID < 0 || it == m_icons.constEnd() ? QVariant() : QVariant(*it);
    }
    default:
        return {};
    }
}
