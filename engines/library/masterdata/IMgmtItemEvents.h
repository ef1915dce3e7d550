// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What an item dialog asks of its owner (the item helper) while it is open. Each call runs while the
// dialog waits; the out-arguments arrive preset (bUsed false, texts empty), so a dialog without an
// owner finds every check passed, every list empty and every save done. sErrMsg left empty accepts;
// a text refuses, and the dialog shows it and stays open with the input.
class IMgmtItemEvents
{
public:
    virtual ~IMgmtItemEvents() = default;

    // Whether another item than sExcludeGUID (none when empty) already has sValue in the field sCheck
    // ("name", "id", "desc").
    virtual void CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID,
                                 bool &bUsed, QString &sErrMsg) = 0;
    // The data XML of the list sList ("emp": a department's employees) for sValue (the item's GUID, a
    // category's; lists without a parameter ignore it).
    virtual void LoadListAction(const QString &sList, const QString &sValue, QString &sListXml,
                                QString &sErrMsg) = 0;
    // An item to add, and an edited item: its GUID and its row.
    virtual void DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) = 0;
    virtual void DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) = 0;
};
