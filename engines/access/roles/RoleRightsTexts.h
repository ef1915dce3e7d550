// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RightsTreeModel.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class PcuDataset;

// The rights texts of a role read into and built from the rights trees, without widgets. Failures
// throw pelk::Error.
namespace RoleRightsTexts {

// Checks the function rights of the text (data block "D", column "func_guid", header row left out)
// in the tree: every node of each GUID with everything below it. Empty and unknown GUIDs are passed
// over. Fails when the tree has no root (its list did not load) or the text is no data XML.
void LoadFunctionRights(RightsTreeModel &model, const QString &sFuncRefXml);
// Data block "D" with one "func_guid" row per top-most checked node; the empty block when nothing is
// checked. Fails when the tree has no root.
QString FunctionRightsXml(const RightsTreeModel &model);

// A stored resource right's "access_type": "1" allows; "0", and a text that is no number, deny; any
// other number decides nothing.
RightsTreeModel::Access ResourceAccess(const QString &sAccessType);
// Shows the rows of the child role (block "D" of rows, "child_role_guid" compared exactly) in the
// tree: each right on the first node of its "res_def_guid"; rights no node knows are passed over.
void LoadChildRoleRights(RightsTreeModel &model, PcuDataset &cRows, const QString &sChildRoleGUID);
// The child role's rows as the tree decides them ("res_type", "res_def_guid", "child_role_guid",
// "access_type"), one row XML each, in tree order.
QStringList ChildRoleRows(const RightsTreeModel &model, const QString &sChildRoleGUID);

} // namespace RoleRightsTexts
