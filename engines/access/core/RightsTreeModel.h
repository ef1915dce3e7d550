// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QString>

#include <vector>

// A tree of rights (function rights or resource rights) and the decision the user holds on each, as
// one model that tree views show and that dialogs and tests drive without widgets.
//
// Nodes come from a lookup list of rights (`_guid_`, `_name_`, "path_str", `_type_`): four characters
// of the path per level, a right's parent being the right whose path is its own less the last four
// characters. Parents sort before their children, so a parent that is not there yet is a load error,
// and so is a second right with the same place in the tree.
//
// Each node holds no decision, allow or deny; allow and deny of one node exclude each other. A stored
// right stands for its node and everything below it, so a node without a stored right of its own takes
// its parent's decision. Storing gives back the top-most decided nodes, and under them only the nodes
// whose decision differs (a deny kept under an allow), so that loading what was stored gives the same
// tree.
//
// Three rule sets, one per dialog that edits rights:
//   FunctionRights     one check column (allow only) under the root "所有功能权限"; checking or unchecking
//                      a node takes its subtree along; unchecking unchecks every ancestor, checking the
//                      last unchecked child checks the parent, and so on upwards.
//   ChildRoleDefaults  an allow and a deny column, each toggled on and off; the subtree follows the
//                      toggled cell; every ancestor loses the other decision, loses this one when it was
//                      switched off, and takes it once all its direct children hold it.
//   Sharing            as ChildRoleDefaults, but a click always leaves the clicked cell checked.
class RightsTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum class Rules { FunctionRights, ChildRoleDefaults, Sharing };
    enum class Access { None = -1, Deny = 0, Allow = 1 };
    // Columns: the right's description (and its check box for function rights), allow, deny.
    enum Column { NameColumn = 0, AllowColumn = 1, DenyColumn = 2 };
    enum Role { GuidRole = Qt::UserRole + 1, PathRole, TypeRole, KeyRole };

    // The root of the function rights: it stands for every right.
    static inline const QString kRootKey = QStringLiteral("K0000");
    static inline const QString kRootGuid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

    // A decided node as it is stored.
    struct Decision
    {
        QString guid;
        QString path;
        QString name;
        QString type;
        Access access = Access::None;
    };

    struct StoredRight
    {
        QModelIndex node;
        Access access = Access::None;
    };

    explicit RightsTreeModel(Rules eRules, QObject *parent = nullptr);
    ~RightsTreeModel() override;

    Rules rules() const { return m_rules; }

    // Replaces the tree by the rights of the lookup list's data XML (the function rights get their
    // root first). False with the error in sError when a row's parent is missing or its place is taken,
    // or when the text is no data XML; the nodes added before the failing row stay.
    bool LoadDefinitions(const QString &sListXml, QString &sError);
    // No nodes at all.
    void Clear();
    // Nodes in tree order (depth-first, children in order).
    qint32 NodeCount() const { return qint32(m_nodes.size()); }
    // The root of the function rights; invalid for the other rule sets or before a load.
    QModelIndex RootIndex() const;

    // Every node whose GUID equals sGuid exactly, in tree order.
    QModelIndexList NodesOfGuid(const QString &sGuid) const;
    // The node at the path; invalid when none.
    QModelIndex NodeOfPath(const QString &sPath) const;

    // Clears every decision, then applies the stored rights: a node takes the decision of the deepest
    // stored right at or above it, allow winning where one node has both. Rights with no node or no
    // decision are passed over.
    void LoadStoredRights(const std::vector<StoredRight> &cRights);
    void ClearAccess();
    Access AccessOf(const QModelIndex &node) const;

    // The user toggled a check cell of the node (NameColumn for function rights, else AllowColumn or
    // DenyColumn): the node and its relatives change as the rules say. False for a cell that has no
    // check box. Emits AccessToggled after the change.
    bool Toggle(const QModelIndex &node, Column eColumn);

    // What to store, in tree order.
    std::vector<Decision> Collect() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A check cell was toggled through Toggle or a view.
    void AccessToggled();

private:
    struct Node
    {
        QString key;
        QString guid;
        QString name;
        QString path;
        QString type;
        qint32 parent = -1;
        qint32 row = 0;
        std::vector<qint32> children;
        Access access = Access::None;
    };

    qint32 AddNode(Node node);
    qint32 NodeId(const QModelIndex &index) const;
    QModelIndex IndexOf(qint32 id, int column = 0) const;
    const std::vector<qint32> &ChildrenOf(qint32 id) const;
    bool IsCheckColumn(int column) const;
    // Sets one node's decision, noting the node for the change signal.
    void Set(qint32 id, Access access);
    void SetSubtree(qint32 id, Access access);
    void EmitChanged();

    Rules m_rules;
    std::vector<Node> m_nodes;
    std::vector<qint32> m_top;
    std::vector<qint32> m_changed;
};
