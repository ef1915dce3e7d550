// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the contact card asks of its owner (the contact helper) when the user saves. Each call runs
// while the card waits: sErrMsg arrives empty; left empty the save succeeded, a text fails it and the
// card shows it and stays open. sDataXml is the contact row, sLinkManInfoXml the company's
// linked-person list (Data XML, empty for none).
class IContactItemEvents
{
public:
    virtual ~IContactItemEvents() = default;

    // OK on a new card, and every "继续添加".
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                                 QString &sErrMsg) = 0;
    // OK on an edit card.
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                                    QString &sErrMsg) = 0;
    // The contact as stored now, after an update refused because another user changed it: the row and
    // the linked-person list for the card to show; false when it cannot be read.
    virtual bool ReloadAction(const QString &sGUID, QString &sDataXml, QString &sLinkManInfoXml) = 0;
};
