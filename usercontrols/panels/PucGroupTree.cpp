// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucGroupTree.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QHash>
#include <QtCore/QStringView>
#include <QtWidgets/QTreeWidgetItem>

#include <memory>
#include <optional>
#include <vector>

namespace PucGroupTree {

namespace {

pelk::Error rowError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

using Rows = std::vector<std::unique_ptr<PcuGeneralItems>>;

// The rows as a dataset gives them (the rows of the first "data" element but header rows; each row's
// items the children named as its first child, with a non-empty "name", names and values without
// surrounding spaces, a value's text where it has no "value" attribute), read from the one document
// rather than each row written out and read again. None where the text does not read so: the dataset
// then reads it and tells why.
std::optional<Rows> readRows(const QString &sXml)
{
    try {
        pelk::xml::Document doc;
        if (!doc.loadXml(sXml))
            return std::nullopt;
        Rows rows;
        for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//data[1]/row[@index!='0' or not (@index)]"))) {
            auto items = std::make_unique<PcuGeneralItems>();
            const QString itemTag = row.hasChildNodes() ? row.firstChild().nodeName() : QStringLiteral("*");
            for (const pelk::xml::Node &item : pelk::xml::namedItems(row, itemTag)) {
                items->Add(pelk::xml::trimSpaces(XmlUtils::GetAttrValue(item, QStringLiteral("name"), {})),
                           pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(item, QStringLiteral("value"), {})));
            }
            rows.push_back(std::move(items));
        }
        return rows;
    } catch (...) {
        return std::nullopt;
    }
}

// Whether two answers hold the same rows: the same text, or the same but for the identifier the engine
// gives each read in its data element's opening tag (<data guid="..."), which no row depends on.
bool sameRows(QStringView sText, QStringView sOther)
{
    if (sText == sOther)
        return true;
    static constexpr QStringView kHead = u"<data guid=\"";
    if (!sText.startsWith(kHead) || !sOther.startsWith(kHead))
        return false;
    const qsizetype end = sText.indexOf(u'"', kHead.size());
    const qsizetype otherEnd = sOther.indexOf(u'"', kHead.size());
    // A read's identifier is a GUID; anything longer is no such tag.
    constexpr qsizetype kLongestId = 40;
    if (end < 0 || otherEnd < 0 || end - kHead.size() > kLongestId || otherEnd - kHead.size() > kLongestId)
        return false;
    return sText.sliced(end) == sOther.sliced(otherEnd);
}

// The rows of a text as readRows reads them, the last answer's kept: one answer holding two trees is
// read once for both, and the same tree read again (another window, a refresh) is not parsed again.
// None where the text does not read so.
std::shared_ptr<const Rows> rowsOf(const QString &sXml)
{
    thread_local QString lastText;
    thread_local std::shared_ptr<const Rows> lastRows;
    if (lastRows && sameRows(lastText, sXml))
        return lastRows;
    std::optional<Rows> read = readRows(sXml);
    if (!read)
        return nullptr;
    lastRows = std::make_shared<const Rows>(std::move(*read));
    lastText = sXml;
    return lastRows;
}

} // namespace

QString GroupKey(const QString &sPathStr)
{
    return QStringLiteral("K") + sPathStr;
}

QString ParentKey(const QString &sPathStr)
{
    return sPathStr.size() > kPathSegment ? GroupKey(sPathStr.left(sPathStr.size() - kPathSegment)) : QString();
}

bool AddGroupNodes(const QString &sGroupRowsXml, QString &sRootKey, const NodeCalls &cCalls, BadRow eBadRow,
                   PcuErrObject &cErr, const QString &sTreeGUID)
{
    cErr.Clear();
    if (sGroupRowsXml.trimmed().isEmpty())
        return true;
    bool placedAll = true;
    try {
        // Read from the one document; a text that does not read so is read by a dataset, which tells
        // why, row by row.
        const std::shared_ptr<const Rows> read = rowsOf(sGroupRowsXml);
        PcuDataset dataset;
        if (!read && !dataset.AddData(QStringLiteral("D"), sGroupRowsXml))
            dataset.RaiseLastError();
        // The nodes placed here, by key: a group's parent must be one of them (or the root).
        QHash<QString, QTreeWidgetItem *> placed;
        const qint32 count = read ? qint32(read->size()) : dataset.GetDataRowCount(QStringLiteral("D"));
        // The rows of the tree taken so far: its first is its root.
        qint32 taken = 0;
        for (qint32 i = 1; i <= count; ++i) {
            const bool root = taken == 0;
            try {
                PcuGeneralItemsPtr datasetRow;
                if (!read) {
                    datasetRow = dataset.GetDataRowColItems(QStringLiteral("D"), i);
                    if (!datasetRow)
                        dataset.RaiseLastError();
                }
                const PcuGeneralItems *items = read ? (*read)[std::size_t(i - 1)].get() : datasetRow.get();
                if (!sTreeGUID.isEmpty() &&
                    items->GetItemValueByName(QStringLiteral("tree_guid")).compare(sTreeGUID, Qt::CaseInsensitive) != 0)
                    continue;
                ++taken;
                GroupRow row;
                row.sGUID = items->GetItemValueByName(QStringLiteral("_guid_"));
                row.sPathStr = items->GetItemValueByName(QStringLiteral("path_str"));
                row.sName = items->GetItemValueByName(QStringLiteral("_name_"));
                bool numeric = false;
                row.bSystem = items->GetItemValueByName(QStringLiteral("system_flag")).trimmed().toLong(&numeric) != 0 &&
                              numeric;
                row.nMaterialType = items->GetItemValueByName(QStringLiteral("material_type")).trimmed().toInt(&numeric);
                if (!numeric)
                    row.nMaterialType = 0;
                const QString key = GroupKey(row.sPathStr);
                QTreeWidgetItem *node = nullptr;
                if (root) {
                    node = cCalls.cFind(sRootKey);
                    if (!node)
                        throw rowError(QStringLiteral("指定的节点没有找到：") + sRootKey);
                    cCalls.cSetKey(node, key);
                    sRootKey = key;
                } else {
                    QTreeWidgetItem *parent = placed.value(ParentKey(row.sPathStr));
                    if (!parent || placed.contains(key) || cCalls.cFind(key))
                        throw rowError(QStringLiteral("分组“%1”的上级分组不在分组树中（%2）。")
                                           .arg(row.sName, row.sPathStr));
                    node = cCalls.cAdd(parent, key, row.sName);
                }
                node->setText(0, row.sName);
                placed.insert(key, node);
                if (cCalls.cTake)
                    cCalls.cTake(node, row, root);
            } catch (...) {
                if (placedAll)
                    cErr.SetError();
                placedAll = false;
                if (eBadRow == BadRow::Stop || root)
                    return false;
            }
        }
    } catch (...) {
        cErr.SetError();
        return false;
    }
    return placedAll;
}

} // namespace PucGroupTree
