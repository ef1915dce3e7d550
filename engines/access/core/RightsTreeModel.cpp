// SPDX-License-Identifier: GPL-3.0-or-later
#include "RightsTreeModel.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <QtCore/QHash>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Keeps the rights tree in one flat vector in which a node's id is its position. Parent links,
// child lists and model indexes all name nodes by that id, so nodes are appended or cleared
// together, never moved or removed singly. LoadDefinitions builds the nodes, LoadStoredRights
// spreads stored decisions downwards, Toggle applies a click, and Collect reduces the tree to the
// decisions worth storing. Decisions change through Set, which gathers the ids in m_changed, and
// the public method that caused the changes ends with EmitChanged so that views repaint.
const QString kBlock = QStringLiteral("D");

// A node's place in the tree as a key: the root is "K0000", so a right whose path is "0000" takes it.
QString keyOf(const QString &sPath)
{
    return u'K' + sPath;
}

} // namespace

RightsTreeModel::RightsTreeModel(Rules eRules, QObject *parent) : QAbstractItemModel(parent), m_rules(eRules)
{
}

RightsTreeModel::~RightsTreeModel() = default;

void RightsTreeModel::Clear()
{
    beginResetModel();
    m_nodes.clear();
    // The top list holds ids into m_nodes, so the two must be emptied together.
    m_top.clear();
    endResetModel();
}

// Appends the node under node.parent, or at the top level when that is negative, and returns its
// id. The parent must already be in m_nodes.
qint32 RightsTreeModel::AddNode(Node node)
{
    const qint32 id = qint32(m_nodes.size());
    std::vector<qint32> &siblings = node.parent < 0 ? m_top : m_nodes[size_t(node.parent)].children;
    node.row = qint32(siblings.size());
    // Must come before the push to m_nodes: the reference may point into an element of m_nodes,
    // and growing that vector can move the element and leave the reference dangling.
    siblings.push_back(id);
    m_nodes.push_back(std::move(node));
    return id;
}

bool RightsTreeModel::LoadDefinitions(const QString &sListXml, QString &sError)
{
    sError.clear();
    // The whole load is one model reset. Errors leave the loop by break instead of return, so that
    // endResetModel is reached in every case.
    beginResetModel();
    m_nodes.clear();
    m_top.clear();
    QHash<QString, qint32> byKey;
    if (m_rules == Rules::FunctionRights) {
        Node root;
        root.key = kRootKey;
        root.guid = kRootGuid;
        root.name = QStringLiteral("所有功能权限");
        // The root is added first and so gets id 0, which RootIndex and NodeOfPath rely on.
        byKey.insert(kRootKey, AddNode(std::move(root)));
    }
    PcuDataset list;
    if (!list.AddData(kBlock, sListXml))
        sError = list.GetLastError();
    const qint32 count = sError.isEmpty() ? list.GetDataRowCount(kBlock) : 0;
    // Data rows are counted from 1, not from 0.
    for (qint32 i = 1; i <= count && sError.isEmpty(); ++i) {
        const PcuGeneralItemsPtr row = list.GetDataRowColItems(kBlock, i);
        if (!row) {
            sError = list.GetLastError();
            break;
        }
        Node node;
        node.guid = row->GetItemValueByName(QStringLiteral("_guid_"));
        node.name = row->GetItemValueByName(QStringLiteral("_name_"));
        node.path = row->GetItemValueByName(QStringLiteral("path_str"));
        node.type = row->GetItemValueByName(QStringLiteral("_type_"));
        node.key = keyOf(node.path);
        // A path "000100020003" looks for its parent under "K00010002". A path of four characters
        // or fewer has no parent in the list and goes to the top level, or under the root for
        // function rights.
        if (node.path.size() > 4) {
            const auto parent = byKey.constFind(keyOf(node.path.left(node.path.size() - 4)));
            if (parent == byKey.cend()) {
                sError = QStringLiteral("找不到权限项（") + node.name + QStringLiteral("）的上级节点！　");
                break;
            }
            node.parent = *parent;
        } else if (m_rules == Rules::FunctionRights) {
            node.parent = byKey.value(kRootKey);
        }
        // For function rights this also refuses a row with the path "0000", because the root
        // already holds "K0000".
        if (byKey.contains(node.key)) {
            sError = QStringLiteral("权限项（") + node.name + QStringLiteral("）的位置与其他权限项重复！　");
            break;
        }
        // Copied first, because the node is moved away in the same call that needs its key.
        const QString key = node.key;
        byKey.insert(key, AddNode(std::move(node)));
    }
    endResetModel();
    return sError.isEmpty();
}

QModelIndex RightsTreeModel::RootIndex() const
{
    if (m_rules != Rules::FunctionRights || m_nodes.empty())
        return {};
    return IndexOf(0);
}

namespace {

// Every node id below the given ones, each before its children.
void walk(const std::vector<qint32> &ids, const std::function<const std::vector<qint32> &(qint32)> &children,
          const std::function<void(qint32)> &visit)
{
    for (qint32 id : ids) {
        visit(id);
        walk(children(id), children, visit);
    }
}

} // namespace

QModelIndexList RightsTreeModel::NodesOfGuid(const QString &sGuid) const
{
    QModelIndexList found;
    // The return type is spelled out because a lambda would otherwise return the vector by value,
    // and the reference handed to walk would outlive its temporary.
    walk(m_top, [this](qint32 id) -> const std::vector<qint32> & { return ChildrenOf(id); },
         [&](qint32 id) {
             if (m_nodes[size_t(id)].guid == sGuid)
                 found << IndexOf(id);
         });
    return found;
}

QModelIndex RightsTreeModel::NodeOfPath(const QString &sPath) const
{
    const QString key = keyOf(sPath);
    for (size_t id = 0; id < m_nodes.size(); ++id) {
        // The root of the function rights is no entry of the list, so asking for the path "0000"
        // must not find it.
        if (m_nodes[id].key == key && !(m_rules == Rules::FunctionRights && id == 0))
            return IndexOf(qint32(id));
    }
    return {};
}

void RightsTreeModel::LoadStoredRights(const std::vector<StoredRight> &cRights)
{
    QHash<qint32, Access> own;
    for (const StoredRight &right : cRights) {
        const qint32 id = NodeId(right.node);
        if (id < 0 || right.access == Access::None)
            continue;
        // A new entry starts as 0, which is Deny and not None. That does no harm, because anything
        // except Allow is overwritten next; an Allow already noted stays, whatever the order of
        // the rights.
        Access &access = own[id];
        if (access != Access::Allow)
            access = right.access;
    }
    // Top-down, so that every node sees its parent's final decision.
    std::function<void(const std::vector<qint32> &, Access)> apply = [&](const std::vector<qint32> &ids,
                                                                         Access inherited) {
        for (qint32 id : ids) {
            // With Allow stored on "0001" and Deny on "00010002", the node "000100020003" gets
            // Deny and "00010001" gets Allow. Nodes with nothing stored at or above them get None,
            // which wipes their earlier decision.
            const Access access = own.value(id, inherited);
            Set(id, access);
            apply(m_nodes[size_t(id)].children, access);
        }
    };
    apply(m_top, Access::None);
    EmitChanged();
}

void RightsTreeModel::ClearAccess()
{
    for (size_t id = 0; id < m_nodes.size(); ++id)
        Set(qint32(id), Access::None);
    EmitChanged();
}

RightsTreeModel::Access RightsTreeModel::AccessOf(const QModelIndex &node) const
{
    const qint32 id = NodeId(node);
    return id < 0 ? Access::None : m_nodes[size_t(id)].access;
}

bool RightsTreeModel::Toggle(const QModelIndex &node, Column eColumn)
{
    const qint32 id = NodeId(node);
    if (id < 0 || !IsCheckColumn(eColumn))
        return false;
    // The name column of the function rights counts as Allow here, since only DenyColumn stands
    // for Deny.
    const Access cell = eColumn == DenyColumn ? Access::Deny : Access::Allow;
    const Access other = cell == Access::Allow ? Access::Deny : Access::Allow;
    const bool wasChecked = m_nodes[size_t(id)].access == cell;
    const bool checked = m_rules == Rules::Sharing || !wasChecked;

    // The node and its subtree follow the cell; a checked cell clears the other one.
    const std::function<void(qint32)> follow = [&](qint32 n) {
        // Unchecking clears only the nodes that hold this cell's decision: a Deny below an Allow
        // survives when the Allow is switched off.
        if (checked)
            Set(n, cell);
        else if (m_nodes[size_t(n)].access == cell)
            Set(n, Access::None);
        for (qint32 child : m_nodes[size_t(n)].children)
            follow(child);
    };
    follow(id);

    const auto allChildrenHold = [this](qint32 n, Access access) {
        const std::vector<qint32> &children = m_nodes[size_t(n)].children;
        return std::all_of(children.begin(), children.end(),
                           [&](qint32 c) { return m_nodes[size_t(c)].access == access; });
    };
    if (m_rules == Rules::FunctionRights) {
        // Upwards only as long as the parent is to change: an unchecked node unchecks its parent, a
        // checked one checks it once all its siblings are checked.
        for (qint32 n = id; m_nodes[size_t(n)].parent >= 0;) {
            const qint32 parent = m_nodes[size_t(n)].parent;
            // If A and B are the only children of P, checking A while B is unchecked stops here
            // and leaves P as it is; checking B afterwards sets P and goes on to P's own parent.
            // When unchecking, the loop runs up to the root.
            if (checked && !allChildrenHold(parent, cell))
                break;
            Set(parent, checked ? cell : Access::None);
            n = parent;
        }
    } else {
        // Goes from the nearest ancestor upwards, because each level is judged by its children's
        // decisions, which must be final by then.
        for (qint32 a = m_nodes[size_t(id)].parent; a >= 0; a = m_nodes[size_t(a)].parent) {
            // If P and its children A and B hold Allow and A is switched to Deny, P falls back to
            // None while B keeps Allow. Collect then gives a Deny for A and an Allow for B instead
            // of one Allow for P.
            if (m_nodes[size_t(a)].access == other || (!checked && m_nodes[size_t(a)].access == cell))
                Set(a, Access::None);
            if (checked && allChildrenHold(a, cell))
                Set(a, cell);
        }
    }
    // Views hear of the changed cells before AccessToggled, so a listener of that signal finds the
    // whole tree already updated.
    EmitChanged();
    Q_EMIT AccessToggled();
    return true;
}

std::vector<RightsTreeModel::Decision> RightsTreeModel::Collect() const
{
    std::vector<Decision> decisions;
    const std::function<void(const std::vector<qint32> &, Access)> collect = [&](const std::vector<qint32> &ids,
                                                                                 Access above) {
        for (qint32 id : ids) {
            const Node &node = m_nodes[size_t(id)];
            // The comparison is with the direct parent only: Allow, Allow, Deny down one branch
            // gives two decisions, the first and the third. A node below an undecided parent is
            // given whenever it holds a decision.
            if (node.access != Access::None && node.access != above)
                decisions.push_back({node.guid, node.path, node.name, node.type, node.access});
            collect(node.children, node.access);
        }
    };
    collect(m_top, Access::None);
    return decisions;
}

void RightsTreeModel::Set(qint32 id, Access access)
{
    Node &node = m_nodes[size_t(id)];
    // A node that already has the decision is not noted, so views are told only about real
    // changes.
    if (node.access == access)
        return;
    node.access = access;
    m_changed.push_back(id);
}

void RightsTreeModel::EmitChanged()
{
    // The list is emptied before the first signal, so a slot that changes decisions again starts a
    // list of its own.
    const std::vector<qint32> changed = std::exchange(m_changed, {});
    for (qint32 id : changed)
        Q_EMIT dataChanged(IndexOf(id, 0), IndexOf(id, columnCount() - 1), {Qt::CheckStateRole});
}

qint32 RightsTreeModel::NodeId(const QModelIndex &index) const
{
    // Answers -1 for an invalid index, an index of another model or an id past the end; callers
    // must test for it before they use the id on m_nodes.
    if (!index.isValid() || index.model() != this)
        return -1;
    const auto id = qint32(index.internalId());
    return id >= 0 && size_t(id) < m_nodes.size() ? id : -1;
}

QModelIndex RightsTreeModel::IndexOf(qint32 id, int column) const
{
    // The id travels inside the index, and NodeId reads it back from there. The row is the one
    // AddNode gave the node among its siblings.
    return createIndex(m_nodes[size_t(id)].row, column, quintptr(id));
}

const std::vector<qint32> &RightsTreeModel::ChildrenOf(qint32 id) const
{
    return m_nodes[size_t(id)].children;
}

bool RightsTreeModel::IsCheckColumn(int column) const
{
    return m_rules == Rules::FunctionRights ? column == NameColumn : column == AllowColumn || column == DenyColumn;
}

QModelIndex RightsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= columnCount())
        return {};
    const qint32 parentId = NodeId(parent);
    // An invalid parent means the top level, so a valid one that names no node here has to be
    // refused before the two look alike.
    if (parent.isValid() && parentId < 0)
        return {};
    const std::vector<qint32> &siblings = parentId < 0 ? m_top : m_nodes[size_t(parentId)].children;
    if (row < 0 || size_t(row) >= siblings.size())
        return {};
    return IndexOf(siblings[size_t(row)], column);
}

QModelIndex RightsTreeModel::parent(const QModelIndex &child) const
{
    const qint32 id = NodeId(child);
    if (id < 0 || m_nodes[size_t(id)].parent < 0)
        return {};
    return IndexOf(m_nodes[size_t(id)].parent);
}

int RightsTreeModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only the first column of a row has children.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return int(m_top.size());
    const qint32 id = NodeId(parent);
    return id < 0 ? 0 : int(m_nodes[size_t(id)].children.size());
}

int RightsTreeModel::columnCount(const QModelIndex &) const
{
    return m_rules == Rules::FunctionRights ? 1 : 3;
}

QVariant RightsTreeModel::data(const QModelIndex &index, int role) const
{
    const qint32 id = NodeId(index);
    if (id < 0)
        return {};
    const Node &node = m_nodes[size_t(id)];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? QVariant(node.name) : QVariant();
    case Qt::CheckStateRole:
        // An empty value, unlike Unchecked, makes a view draw no check box at all.
        if (!IsCheckColumn(index.column()))
            return {};
        return node.access == (index.column() == DenyColumn ? Access::Deny : Access::Allow) ? Qt::Checked
                                                                                            : Qt::Unchecked;
    case GuidRole:
        return node.guid;
    case PathRole:
        return node.path;
    case TypeRole:
        return node.type;
    case KeyRole:
        return node.key;
    default:
        return {};
    }
}

bool RightsTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const qint32 id = NodeId(index);
    if (id < 0 || role != Qt::CheckStateRole || !IsCheckColumn(index.column()))
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    const bool isChecked = data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    // A click on the sharing tree always checks, even a checked cell.
    if (checked == isChecked && m_rules != Rules::Sharing)
        return true;
    return Toggle(index, Column(index.column()));
}

Qt::ItemFlags RightsTreeModel::flags(const QModelIndex &index) const
{
    if (NodeId(index) < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsCheckColumn(index.column()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant RightsTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("权限描述");
    case AllowColumn:
        return QStringLiteral("允许");
    case DenyColumn:
        return QStringLiteral("拒绝");
    default:
        return {};
    }
}
