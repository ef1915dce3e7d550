// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the reference entry dialog asks of its owner while it is open. Each call runs while the dialog
// waits: sErrMsg arrives empty; left empty the write succeeded, a text fails it and the dialog shows
// it and stays open.
class ICaseMatDialogEvents
{
public:
    virtual ~ICaseMatDialogEvents() = default;

    // A new entry (the row carries its own "_guid_") to store.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // The entry sGUID changed to the row.
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
};
