// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;

// An employee's messenger status (100 is offline; nothing is named between 7 and 99).
enum PPM_MSGR_STATUS_TYPE_ENUM : qint32 {
    PPMS_STATUS_UNKNOWN = 0,
    PPMS_STATUS_BUSY = 1,
    PPMS_STATUS_ONLINE = 2,
    PPMS_STATUS_RIGHTBACK = 3,
    PPMS_STATUS_AWAY = 4,
    PPMS_STATUS_LUNCH = 5,
    PPMS_STATUS_INVISIBLE = 6,
    PPMS_STATUS_OFFLINE = 100,
};

// The messenger operations of the engine, creatable by name. The system keeps no messenger status and
// carries no messages: the three operations answer false, leave their texts as passed and neither
// clear nor set the error holder.
class clsPMMsgrHelper : public QObject
{
    Q_OBJECT

public:
    clsPMMsgrHelper();
    ~clsPMMsgrHelper() override;

    QString GetLastError() const;
    void RaiseLastError() const;
    void SetHostObj(IPelkHost *cIHostObj);
    void SetDataChangeListener(DataChangeListener *cDCListener);

    bool GetEmpStatus(const QString &sEmpGUID, QString &sStatusXml);
    bool RetrieveMsg(const QString &sEmpGUID, QString &sMsgXml);
    bool SendMsg(const QString &sToEmpGUID, const QString &sMsgXml);

private:
    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    DataChangeListener *m_listener = nullptr;
};
