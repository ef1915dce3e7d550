// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "InputTestHost.h"

#include "IPelkSkinClient.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class IPelkSkin;

// The host the contact windows run under in the tests: the data access and user of InputTestHost,
// besides a lookup-data manager, the current employee (also as "@empguid"), a skin handed to every
// client that registers, the registered skin clients and the history kept by key.
class CardTestHost : public InputTestHost
{
public:
    QObject *lookup = nullptr;
    QString empGUID;
    IPelkSkin *skin = nullptr;
    QList<QObject *> skinClients;
    QHash<QString, QString> history;

    QString GetCurrentEmpGUID() override { return empGUID; }
    IPelkSkin *GetCurrentSkin() override { return skin; }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        if (eObjID == HOID_LOOKUPDATAMGR) {
            cObj = lookup;
            return lookup != nullptr;
        }
        return InputTestHost::QueryObject(eObjID, cObj);
    }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        if (sDataSpecifier.compare(QStringLiteral("@empguid"), Qt::CaseInsensitive) == 0) {
            sResult = empGUID;
            return true;
        }
        return InputTestHost::QueryData(sDataSpecifier, sResult);
    }
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override
    {
        history.insert(sKey, sHistoryData);
        return true;
    }
    QString GetRegisteredHistoryData(const QString &sKey) override { return history.value(sKey); }
    bool RegisterSkinClient(QObject *cObj) override
    {
        skinClients.append(cObj);
        if (auto *client = qobject_cast<IPelkSkinClient *>(cObj); client && skin)
            client->SetSkin(skin);
        return true;
    }
    bool UnRegisterSkinClient(QObject *cObj) override
    {
        skinClients.removeAll(cObj);
        return true;
    }
};
