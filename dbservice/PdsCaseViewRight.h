// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "PdsRightAnswer.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class IPdaeDataAccess;

// Whether a user may look at a case: the six view rights of a case, any one of which lets the case be
// opened, each asked through the resource-right check "pco.AccValidateRes" and read by PdsRightAnswer
// (only a present numeric 0 grants). The host's case opening and the case-number input ask it alike.
class PELK_DB_SERVICE_EXPORT PdsCaseViewRight
{
public:
    // The six view rights of a case, in the order they are asked.
    static const QStringList &ViewRights();

    // True when one view right is granted: asks them in order through ask and stops at the first
    // answer 0. Any other answer refuses that right only; an error thrown by ask reaches the caller.
    static bool AnyViewRight(const std::function<qint32(const QString &sRightKey)> &ask);

    // One call of "pco.AccValidateRes" (first row) with "userguid", "resguid", "uid" and "ResType" "1":
    // the user's right sResKey on the case. Throws pelk::Error when the call fails (the engine's text;
    // ErrorNumber::ObjectNotSet without an engine).
    static PdsRightAnswer AskCaseRight(IPdaeDataAccess *cData, const QString &sUserGUID, const QString &sCaseGUID,
                                       const QString &sResKey);

    // The rights a case window's open asks: the six view rights and "case.general.edit".
    static const QStringList &OpenRights();
    // OpenRights of the user on the case in one call of "case.getcaseopenrights", by lower-case key,
    // each answered as AskCaseRight answers it. Throws as AskCaseRight throws.
    static QHash<QString, PdsRightAnswer> AskOpenRights(IPdaeDataAccess *cData, const QString &sUserGUID,
                                                        const QString &sCaseGUID);

    // AnyViewRight through AskCaseRight. An empty user or case holds none (nothing is asked); an error
    // of a call reaches the caller.
    static bool HasViewRight(IPdaeDataAccess *cData, const QString &sUserGUID, const QString &sCaseGUID);
};
