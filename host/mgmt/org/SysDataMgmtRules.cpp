// SPDX-License-Identifier: GPL-3.0-or-later
#include "SysDataMgmtRules.h"

#include "MgmtColumns.h"

#include "PelkInterfaceEnums.h"

namespace phost::SysDataMgmtRules {

// Holds the system-data window's fixed table of collections and derives its texts, button states
// and change checks from arguments alone. DataChangeIDForKey searches the same table that
// CollectionNodes hands out, so a node's key and id are kept in one place.
const QList<CollectionNode> &CollectionNodes()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const QList<CollectionNode> nodes{
        {QStringLiteral("USER"), QStringLiteral("用户管理"), QStringLiteral("PelkDCService.UserDC"),
         PELK_DATACHANGE_ID_MGMTUSER},
        {QStringLiteral("CASECATE"), QStringLiteral("法律部门管理"), QStringLiteral("PelkDCService.CaseCatDC"),
         PELK_DATACHANGE_ID_MGMTCASECAT},
        {QStringLiteral("HOURCHGDESC"), QStringLiteral("小时计费项目清单"), QStringLiteral("PelkDCService.HourChgDC"),
         PELK_DATACHANGE_ID_MGMTHOURCHG},
        {QStringLiteral("DEALERSHIP"), QStringLiteral("卷宗代理权限清单"), QStringLiteral("PelkDCService.DealershipDC"),
         PELK_DATACHANGE_ID_MGMT},
    };
    return nodes;
}

qint32 DataChangeIDForKey(const QString &sKey)
{
    for (const CollectionNode &node : CollectionNodes()) {
        // The match is case-sensitive: "user" misses "USER" and gets the fallback id, which
        // DEALERSHIP also carries, so the result alone cannot reveal an unknown key.
        if (node.sKey == sKey)
            return node.nDCID;
    }
    return PELK_DATACHANGE_ID_MGMT;
}

QString EmptyListColumnDefinition()
{
    static constexpr mgmt::ListColumn columns[] = {
        {u"_guid_", u"", 'l', 4, false, false, false, false, false, false},
        {u"list", u"数据清单", 'l', 180, true, true, true, true, false, false},
    };
    // Written once a process rather than at every open.
    static const QString definition = mgmt::ColumnDefinitionXml(columns);
    return definition;
}

QString EmptyListText()
{
    return QStringLiteral("\r\n双击左边列表中的项目进行数据管理");
}

ButtonState ListSelectionState(const QString &sCurKey, const QString &sFocusedKey)
{
    const bool row = !sFocusedKey.isEmpty();
    // Values follow the field order of ButtonState: with "USER" open and no focused row, only bNew
    // is true.
    return {!sCurKey.isEmpty(), row, row, row};
}

QString DeleteQuestion()
{
    return QStringLiteral("你确定你要删除选中的项目吗？") + QString(15, u' ');
}

QString DeleteTitle()
{
    return QStringLiteral("删除确认");
}

QString OpenFailedMessage(const QString &sClassName)
{
    return QStringLiteral("创建管理子模块出错 - ") + sClassName;
}

QString NoRowMessage()
{
    return QStringLiteral("请先从列表中选择一个项目。");
}

bool IsDataCollectionType(qint32 nModuleType)
{
    return (nModuleType & PELK_MODULETYPE_DATACOLLECTION) != 0;
}

bool ChangeConcernsOpenList(qint32 nDCID, qint32 nOpenDCID)
{
    // Without the zero test, an event with id 0 would match while no collection is open.
    return nOpenDCID != 0 && nDCID == nOpenDCID;
}

} // namespace phost::SysDataMgmtRules
