// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the template properties dialog asks of its owner (the template class) while it is open. Each
// call runs while the dialog waits; the out-arguments arrive preset (bUsed false, texts empty).
// sErrMsg left empty accepts; a text refuses, and the dialog shows it and stays open with the input.
class ITplItemEvents
{
public:
    virtual ~ITplItemEvents() = default;

    // Whether a template other than sExcludeGUID (none when empty) already has the number sID.
    virtual void CheckTplIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg) = 0;
    // A new template (its GUID and row), placed in the group sGroupGUID when that is not empty.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sGroupGUID,
                                 QString &sErrMsg) = 0;
    // An edited template: its GUID and row.
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
};
