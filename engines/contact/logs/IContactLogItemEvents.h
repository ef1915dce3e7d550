// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the contact-log dialog asks of its owner (the contact-log helper) while it is open. Each call
// runs while the dialog waits; sErrMsg arrives empty: left empty the entry was stored, a text refuses
// it, and the dialog shows the text and stays open with the input.
class IContactLogItemEvents
{
public:
    virtual ~IContactLogItemEvents() = default;

    // A new entry (OK in new mode, "继续添加"): its GUID and its row.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // A changed entry (OK in edit mode).
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
};
