// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataChangeListener.h"

#include "PelkInterfaceEnums.h"

#include "PelkMessage.h"

#include <optional>

namespace {

struct IdRange
{
    qint32 first;
    qint32 last;
    qint32 group;
};

// The ids for which each group's listener is handed out. 2006 has a group of its own; 5005, 6007,
// 6008 and 6015 belong to none because their writers send them on their family's listener.
constexpr IdRange kGroupRanges[] = {
    {PELK_DATACHANGE_ID_CONTACT, PELK_DATACHANGE_ID_CONTACTLOG, 0},
    {PELK_DATACHANGE_ID_CASE, PELK_DATACHANGE_ID_CASEREF, 1},
    {PELK_DATACHANGE_ID_CASESFB, PELK_DATACHANGE_ID_CASECHARGETYPE, 1},
    {PELK_DATACHANGE_ID_CASEHOURCHARGE, PELK_DATACHANGE_ID_CASEHOURCHARGE, 2},
    {PELK_DATACHANGE_ID_TPL, PELK_DATACHANGE_ID_TPL, 3},
    {PELK_DATACHANGE_ID_MATERIAL, PELK_DATACHANGE_ID_MATERIAL, 4},
    {PELK_DATACHANGE_ID_PM, PELK_DATACHANGE_ID_PMINFO, 5},
    {PELK_DATACHANGE_ID_MGMT, PELK_DATACHANGE_ID_MGMTCASEREASON, 6},
    {PELK_DATACHANGE_ID_MGMTTRANSDESC, PELK_DATACHANGE_ID_MGMTEMPVACATION, 6},
    {PELK_DATACHANGE_ID_MGMTEMPVACLOG, PELK_DATACHANGE_ID_MGMTEMPVACLOG, 6},
};

} // namespace

DataChangeListener::DataChangeListener(QObject *parent)
    : QObject(parent)
{
}

DataChangeListener::~DataChangeListener() = default;

void DataChangeListener::DataChangeNotify(qint32 eType, qint32 nDCID, const QString &sDataID, QString *sParam,
                                          qint32 *nFlag)
{
    QString localParam;
    qint32 localFlag = 0;
    QString &param = sParam ? *sParam : localParam;
    qint32 &flag = nFlag ? *nFlag : localFlag;

    // Receivers get copies of the identifier and the record data: even one that casts away const
    // cannot change the writer's variables.
    QString dataId = sDataID;
    // These three follow a store that committed: a receiver's refresh that meets an outage must not
    // tell the user that the action failed, or he does it again.
    std::optional<pelk::StoredChangeTelling> told;
    if (eType == PELK_DCT_DATAADDED || eType == PELK_DCT_DATAUPDATED)
        told.emplace(QStringLiteral("数据已经保存。与数据库的连接已断开，列表将在重新连接后更新。"));
    else if (eType == PELK_DCT_DATADELETED)
        told.emplace(QStringLiteral("数据已经删除。与数据库的连接已断开，列表将在重新连接后更新。"));
    switch (eType) {
    case PELK_DCT_DATAADDED: {
        QString data = param;
        Q_EMIT DataAdded(nDCID, dataId, data);
        break;
    }
    case PELK_DCT_DATAUPDATED: {
        QString data = param;
        Q_EMIT DataUpdated(nDCID, dataId, data);
        break;
    }
    case PELK_DCT_DATADELETED: {
        QString data = param;
        Q_EMIT DataDeleted(nDCID, dataId, data);
        break;
    }
    case PELK_DCT_DATALISTCHANGED:
        Q_EMIT DataListChanged(nDCID, param, flag);
        break;
    case PELK_DCT_GETDATAINDEXACTION:
        // -1 stays when no receiver knows the row.
        flag = -1;
        Q_EMIT GetDataRowIndexAction(nDCID, dataId, flag);
        break;
    default:
        break;
    }
}

void DataChangeListener::StoredListChangeNotify(qint32 nDCID, const QString &sDataID, QString *sParam, qint32 *nFlag)
{
    // Only the sender knows that a list change follows a store: the same event reloads lists too.
    const pelk::StoredChangeTelling told(QStringLiteral("数据已经保存。与数据库的连接已断开，列表将在重新连接后更新。"));
    DataChangeNotify(PELK_DCT_DATALISTCHANGED, nDCID, sDataID, sParam, nFlag);
}

qint32 DataChangeListener::ListenerGroup(qint32 nDCID)
{
    for (const IdRange &range : kGroupRanges) {
        if (nDCID >= range.first && nDCID <= range.last)
            return range.group;
    }
    return -1;
}
