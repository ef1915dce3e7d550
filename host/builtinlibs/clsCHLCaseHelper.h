// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class IPelkHost;

// The host's case data: the current user's rights on a case. Reads the resource-right check through
// the data access engine the host hands to modules; every answer is read by PdsRightAnswer, so that
// only a present numeric 0 grants.
class clsCHLCaseHelper
{
public:
    clsCHLCaseHelper();
    ~clsCHLCaseHelper();
    clsCHLCaseHelper(const clsCHLCaseHelper &) = delete;
    clsCHLCaseHelper &operator=(const clsCHLCaseHelper &) = delete;

    // The six view rights of a case, in the order they are asked.
    static const QStringList &CaseViewRights();
    // True when one view right is granted: asks them in order through ask and stops at the first
    // answer 0. Any other answer refuses that right only; an error thrown by ask reaches the caller.
    static bool AnyCaseViewRight(const std::function<qint32(const QString &sRightKey)> &ask);

    QString GetLastError() const;
    void RaiseLastError() const;

    // Keeps the host object (owned by the host) and takes from it the data access engine, the
    // lookup-data manager, the current employee and the current user.
    void SetHostObj(IPelkHost *cHostObj);
    // The user's right sResKey on the case: runs "pco.AccValidateRes" (first row) with "userguid",
    // "resguid", "uid" and "ResType" "1". Answers 0 when granted, another number when refused (1 for
    // an answer without a row, -1 for a code that is no whole number) with "result_str" in sResult,
    // and -1 with the error recorded when the call fails.
    qint32 GetCaseShareItem(const QString &sCaseGUID, const QString &sResKey, QString &sResult);
    // AnyCaseViewRight through GetCaseShareItem.
    bool HasCaseViewRight(const QString &sCaseGUID);

private:
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_dataAccess;
    QPointer<QObject> m_lookupDataMgr;
    QString m_empGUID;
    QString m_userGUID;
    PcuErrObject m_err;
};
