// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"

#include <QtCore/QString>

// What the finder windows make of a search's result rows, the same for every kind of record found.
namespace PcuFindResults {

// The result rows named by a key list (general items, one per selected row, in selection order) as
// data block "R", each row found by its "_guid_"; keys without a row are skipped. The number of rows
// taken, -1 with the error in sError (when given).
PELK_COMMON_UTILITY_EXPORT qint32 SelectedList(const QString &sResultXml, const QString &sKeyListXml, QString &sListXml,
                                               QString *sError);
// A find-condition dialog's dataset: block "condition" with the condition's root as its row (none for
// an empty condition), block "result" with the result rows.
PELK_COMMON_UTILITY_EXPORT bool CompoundData(const QString &sConditionXml, const QString &sResultXml, QString &sData);

} // namespace PcuFindResults
