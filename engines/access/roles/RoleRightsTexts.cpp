// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleRightsTexts.h"

#include "AccessThisUtils.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

namespace RoleRightsTexts {

namespace {

// Turns the stored rights rows of a role into decisions of a RightsTreeModel, and the model's
// decisions back into rows. The loading functions gather the rights of block "D" in a list and
// hand it to LoadStoredRights in one call; the building functions go through Collect() and make
// one row of each decision. The function rights insist on a tree with a valid root, while the
// child role functions make no such check.
const QString kBlock = QStringLiteral("D");
const QString kChildRole = QStringLiteral("child_role_guid");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

void requireRoot(const RightsTreeModel &model)
{
    // Without the root there is no tree the role's rights could be read into or from.
    if (!model.RootIndex().isValid())
        throw internalError(QStringLiteral("找不到功能权限树的根节点（K0000）。"));
}

// Save reports failure by its return value and a reason; both become an exception here, so callers
// get either a complete row text or none.
QString saveRow(const PcuGeneralItems &row)
{
    QString xml;
    QString why;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// Rows count from 1. A row that cannot be fetched raises the data set's own error, so callers use
// the pointer without a check.
PcuGeneralItemsPtr rowAt(PcuDataset &rows, qint32 i)
{
    PcuGeneralItemsPtr row = rows.GetDataRowColItems(kBlock, i);
    if (!row)
        rows.RaiseLastError();
    return row;
}

} // namespace

void LoadFunctionRights(RightsTreeModel &model, const QString &sFuncRefXml)
{
    requireRoot(model);
    PcuDataset rows;
    if (!rows.AddData(kBlock, sFuncRefXml))
        rows.RaiseLastError();
    std::vector<RightsTreeModel::StoredRight> rights;
    const qint32 count = rows.GetDataRowCount(kBlock);
    for (qint32 i = 1; i <= count; ++i) {
        const QString guid = rowAt(rows, i)->GetItemValueByName(QStringLiteral("func_guid"));
        if (guid.isEmpty())
            continue;
        // One function may stand at several places in the tree, and each of its nodes gets the
        // right; LoadChildRoleRights settles for the first node.
        for (const QModelIndex &node : model.NodesOfGuid(guid))
            rights.push_back({node, RightsTreeModel::Access::Allow});
    }
    model.LoadStoredRights(rights);
}

QString FunctionRightsXml(const RightsTreeModel &model)
{
    requireRoot(model);
    PcuDataset rights;
    if (!rights.AddData(kBlock))
        rights.RaiseLastError();
    for (const RightsTreeModel::Decision &decision : model.Collect()) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("func_guid"), decision.guid);
        if (!rights.AddDataRow(kBlock, saveRow(row)))
            rights.RaiseLastError();
    }
    QString xml;
    if (!rights.GetData(kBlock, xml))
        rights.RaiseLastError();
    return xml;
}

RightsTreeModel::Access ResourceAccess(const QString &sAccessType)
{
    // The fallback 0 sends a text such as "x" to Deny, while a "2" reaches the default case and
    // gives None.
    switch (pce6::ThisUtils::StrToLong(sAccessType, 0)) {
    case 0:
        return RightsTreeModel::Access::Deny;
    case 1:
        return RightsTreeModel::Access::Allow;
    default:
        return RightsTreeModel::Access::None;
    }
}

void LoadChildRoleRights(RightsTreeModel &model, PcuDataset &cRows, const QString &sChildRoleGUID)
{
    std::vector<RightsTreeModel::StoredRight> rights;
    const qint32 count = cRows.GetDataRowCount(kBlock);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rowAt(cRows, i);
        if (row->GetItemValueByName(kChildRole) != sChildRoleGUID)
            continue;
        const QModelIndexList nodes = model.NodesOfGuid(row->GetItemValueByName(QStringLiteral("res_def_guid")));
        if (!nodes.isEmpty())
            rights.push_back({nodes.first(), ResourceAccess(row->GetItemValueByName(QStringLiteral("access_type")))});
    }
    model.LoadStoredRights(rights);
}

QStringList ChildRoleRows(const RightsTreeModel &model, const QString &sChildRoleGUID)
{
    QStringList rows;
    for (const RightsTreeModel::Decision &decision : model.Collect()) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("res_type"), decision.type);
        row.Add(QStringLiteral("res_def_guid"), decision.guid);
        row.Add(kChildRole, sChildRoleGUID);
        // Only "1" and "0" are written, the two values ResourceAccess reads back as Allow and
        // Deny.
        row.Add(QStringLiteral("access_type"),
                decision.access == RightsTreeModel::Access::Allow ? QStringLiteral("1") : QStringLiteral("0"));
        rows << saveRow(row);
    }
    return rows;
}

} // namespace RoleRightsTexts
