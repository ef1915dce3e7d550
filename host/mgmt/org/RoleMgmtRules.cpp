// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleMgmtRules.h"

#include "HostThisUtils.h"
#include "MgmtColumns.h"

#include "PelkInterfaceEnums.h"

namespace phost::RoleMgmtRules {

namespace {

// Supplies the role window's list columns, delete prompt and yes/no decisions. The functions keep
// no state between calls, so they can be called in any order. The column table is constant and
// reaches callers only as the XML text built from it.
constexpr mgmt::ListColumn kRoleColumns[] = {
    {u"_guid_", u"", u'l', 4, false, false, false, false, false, false},
    {u"s_create_time", u"创建时间", u'c', 120, true, false, false, true, false, true},
    {u"_name_", u"名称", u'c', 200, true, true, false, true, false, true},
    {u"_desc_", u"描述", u'c', 300, true, true, false, true, false, true},
    {u"build_in_flag", u"系统内置", u'l', 60, true, true, false, true, false, true},
};

} // namespace

QString RoleColumnDefinition()
{
    return mgmt::ColumnDefinitionXml(kRoleColumns);
}

bool IsBuiltIn(const QString &sFlag)
{
    return ThisUtils::StrToLong(sFlag, 0) != 0;
}

bool AccessEnabled(const QString &sFocusedKey)
{
    return !sFocusedKey.isEmpty();
}

bool RoleEntryEnabled(const QString &sRoleGUID)
{
    return !sRoleGUID.isEmpty();
}

QString DeleteRoleQuestion(const QString &sRoleName)
{
    return QStringLiteral("你确定要删除角色“") + sRoleName + QStringLiteral("”吗？");
}

// The id is tested before the type, so a delete under another id gives None, while one under
// PELK_DATACHANGE_ID_MGMTUSER gives DeleteRow. Types other than these three fall through to None.
ChangeAction ActionForChange(qint32 eType, qint32 nDCID)
{
    if (nDCID != PELK_DATACHANGE_ID_MGMTUSER)
        return ChangeAction::None;
    if (eType == PELK_DCT_DATAADDED || eType == PELK_DCT_DATAUPDATED)
        return ChangeAction::Reload;
    if (eType == PELK_DCT_DATADELETED)
        return ChangeAction::DeleteRow;
    return ChangeAction::None;
}

} // namespace phost::RoleMgmtRules
