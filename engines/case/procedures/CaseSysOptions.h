// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class IPdaeDataAccess;
class IPelkHost;
class PcuErrObject;

// The firm's system options and the close-approval right, asked alike by the case command library
// and the case core, each recording failures in its own error object.
namespace CaseSysOptions {

// Every row of "sysoption.getitems" as option XML: root "group", one "option" per row in row order
// with "name" = option_name, "value" = option_value and "type" = group_name (left out when empty).
// Clears cErr first; false with the error recorded, sOptionListXml then holding what it held.
bool GetSysOptions(IPdaeDataAccess *cData, PcuErrObject &cErr, QString &sOptionListXml);

// The current user's right "sys.unforcedapptoend" through "pco.AccValidateFun": nResultCode 0 when
// held (nothing recorded); a refusal keeps its code, and an answer without a row or without a whole
// numeric code counts as 1 (approval required); a refusal is recorded as error -1 with the reason in
// sResultStr; a failed call gives -1 with the error's text in sResultStr. cErr is not cleared first.
void CheckUnforcedAppToEnd(IPelkHost *cHostObj, IPdaeDataAccess *cData, PcuErrObject &cErr, qint32 &nResultCode,
                           QString &sResultStr);

} // namespace CaseSysOptions
