// SPDX-License-Identifier: GPL-3.0-or-later
// Tree view binding on a QTreeWidget: each node keeps its key, tag and image key in column 0.
#include "PcuDataCtrlHelper.h"

#include "PcuDataCtrlRows.h"

#include "PelkGuard.h"

#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>
#include <vector>

using pelk::xml::Node;
using pelk::xml::trimSpaces;
using namespace pcu::datactrl;

namespace {

QTreeWidget *treeView(QWidget *control)
{
    auto *tree = qobject_cast<QTreeWidget *>(control);
    if (tree == nullptr)
        throw internalError(QStringLiteral("TreeView object required."));
    return tree;
}

QString nodeKey(const QTreeWidgetItem *item)
{
    return item->data(0, PcuDataCtrlHelper::KeyRole).toString();
}

QString fieldValue(const Node &row, const std::optional<QString> &field)
{
    return field ? valueOrText(findCol(row, *field)) : QString();
}

// The node text: the text, or with a second text present in the row "[A]   B" (B alone for a blank A).
QString nodeText(const Node &row, const std::optional<QString> &textField, const std::optional<QString> &text2Field)
{
    const QString text = fieldValue(row, textField);
    if (!text2Field)
        return text;
    const Node second = findCol(row, *text2Field);
    if (second.isNull())
        return text;
    const QString prefix = trimSpaces(text).isEmpty() ? QString() : u'[' + text + QStringLiteral("]   ");
    return prefix + valueOrText(second);
}

struct PendingNode
{
    QTreeWidgetItem *item;
    QString parentKey;
};

// Each node's parent among the nodes (-1: a root). Every cycle of parents is cut at its first row,
// which becomes a root, so that the nodes form a forest.
std::vector<int> parentIndexes(const std::vector<PendingNode> &nodes, const QHash<QString, int> &byKey)
{
    const int count = int(nodes.size());
    std::vector<int> parent(std::size_t(count), -1);
    for (int i = 0; i < count; ++i) {
        const QString &key = nodes[std::size_t(i)].parentKey;
        if (!key.isEmpty())
            parent[std::size_t(i)] = byKey.value(keyIndex(key), -1);
    }
    enum State { Unseen, OnPath, Done };
    std::vector<State> state(std::size_t(count), Unseen);
    for (int start = 0; start < count; ++start) {
        std::vector<int> path;
        int at = start;
        while (at >= 0 && state[std::size_t(at)] == Unseen) {
            state[std::size_t(at)] = OnPath;
            path.push_back(at);
            at = parent[std::size_t(at)];
        }
        if (at >= 0 && state[std::size_t(at)] == OnPath) {
            // The path came back to one of its own nodes: the nodes from there on form a cycle.
            int first = at;
            for (auto it = std::find(path.begin(), path.end(), at); it != path.end(); ++it)
                first = std::min(first, *it);
            parent[std::size_t(first)] = -1;
        }
        for (int node : path)
            state[std::size_t(node)] = Done;
    }
    return parent;
}

} // namespace

bool PcuDataCtrlHelper::TreeView_LoadData(QWidget *cTreeViewCtrl, const QString &sKeyFieldName,
                                          const QString &sParentKeyFieldName, const QString &sTextFieldName,
                                          const QString &sTextFieldName2, const QString &sTagFieldName,
                                          const QString &sFolderImg, const QString &sItemImg,
                                          const QVariant &vtSelectedItem, const QString &sFilterFieldName,
                                          const QString &sFilterValue)
{
    return pelk::guard(m_err, [&] {
        QTreeWidget *tree = treeView(cTreeViewCtrl);
        tree->clear();
        const Node sample = sampleRow(m_doc);
        const auto field = [&sample](const QString &name) { return resolveField(sample, name, FieldMatch::Last); };
        const std::optional<QString> keyField = field(sKeyFieldName);
        const std::optional<QString> parentField = field(sParentKeyFieldName);
        const std::optional<QString> textField = field(sTextFieldName);
        const std::optional<QString> text2Field = field(sTextFieldName2);
        const std::optional<QString> tagField = field(sTagFieldName);
        const QList<Node> rows = filteredRows(m_doc, field(sFilterFieldName), sFilterValue, QStringLiteral("="));

        // First every row becomes a node, then each node goes under its parent: a child may come
        // before its parent in the data. A row whose parent is no node becomes a root.
        std::vector<PendingNode> nodes;
        QHash<QString, int> byKey;
        std::optional<pelk::Error> failure;
        for (const Node &row : rows) {
            const QString key = GenerateKeyFromIDString(fieldValue(row, keyField));
            const QString text = nodeText(row, textField, text2Field);
            if (key.isEmpty() || text.isEmpty())
                continue;
            if (byKey.contains(keyIndex(key))) {
                // The rows before it still make a whole tree.
                failure = duplicateKeyError();
                break;
            }
            auto item = std::make_unique<QTreeWidgetItem>(QStringList{text});
            item->setData(0, KeyRole, key);
            item->setData(0, TagRole, fieldValue(row, tagField));
            byKey.insert(keyIndex(key), int(nodes.size()));
            nodes.push_back({item.release(), GenerateKeyFromIDString(fieldValue(row, parentField))});
        }
        const std::vector<int> parent = parentIndexes(nodes, byKey);
        QList<QTreeWidgetItem *> roots;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (parent[i] < 0)
                roots.append(nodes[i].item);
            else
                nodes[std::size_t(parent[i])].item->addChild(nodes[i].item);
        }
        tree->addTopLevelItems(roots);
        if (failure)
            throw *failure;
        if (nodes.empty())
            return;

        QTreeWidgetItem *chosen = nullptr;
        if (const std::optional<qint32> position = variantPosition(vtSelectedItem)) {
            if (*position >= 1 && *position <= qint32(nodes.size()))
                chosen = nodes[std::size_t(*position - 1)].item;
        } else if (vtSelectedItem.typeId() == QMetaType::QString) {
            const int found = byKey.value(keyIndex(vtSelectedItem.toString()), -1);
            if (!vtSelectedItem.toString().isEmpty() && found >= 0)
                chosen = nodes[std::size_t(found)].item;
        }
        tree->setCurrentItem(chosen != nullptr ? chosen : tree->topLevelItem(0));

        for (const PendingNode &node : nodes) {
            const QString &image = node.item->childCount() == 0 ? sItemImg : sFolderImg;
            if (image.isEmpty())
                continue;
            node.item->setData(0, ImageKeyRole, image);
            node.item->setIcon(0, controlImage(tree, image));
        }
    });
}

bool PcuDataCtrlHelper::TreeView_GetSelectedItemIDString(QWidget *cTreeViewCtrl, QString &sIDString)
{
    sIDString.clear();
    return pelk::guard(m_err, [&] {
        const QTreeWidgetItem *item = selectedTreeItem(treeView(cTreeViewCtrl));
        if (item == nullptr)
            throw internalError(QStringLiteral("No item selected."));
        sIDString = GetIDStringFromKey(nodeKey(item));
    });
}

bool PcuDataCtrlHelper::TreeView_GetSelectedItemTag(QWidget *cTreeViewCtrl, QString &sIDString)
{
    sIDString.clear();
    return pelk::guard(m_err, [&] {
        const QTreeWidgetItem *item = selectedTreeItem(treeView(cTreeViewCtrl));
        if (item == nullptr)
            throw internalError(QStringLiteral("No item selected."));
        sIDString = item->data(0, TagRole).toString();
    });
}

bool PcuDataCtrlHelper::TreeView_SelectItemByIDString(QWidget *cTreeViewCtrl, const QString &sIDString)
{
    return pelk::guard(m_err, [&] {
        QTreeWidget *tree = treeView(cTreeViewCtrl);
        const QString key = GenerateKeyFromIDString(sIDString);
        for (QTreeWidgetItemIterator it(tree); *it != nullptr && !key.isEmpty(); ++it) {
            QTreeWidgetItem *item = *it;
            if (!sameKey(nodeKey(item), key))
                continue;
            for (QTreeWidgetItem *above = item->parent(); above != nullptr; above = above->parent())
                above->setExpanded(true);
            tree->setCurrentItem(item);
            tree->scrollToItem(item);
            return;
        }
        throw internalError(QStringLiteral("Specified item not found in the list."));
    });
}
