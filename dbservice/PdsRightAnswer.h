// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"

#include <QtCore/QString>

#include <optional>

// The one reading of a rights check's answer ("pco.AccValidateFun", "pco.AccValidateRes", the checks
// that come after them, and "pco.logon"): a row of "result_code" and "result_str". Only a present,
// whole, numeric result code 0 grants; no row, a missing or non-numeric code, or a failed call refuses.
class PELK_DB_SERVICE_EXPORT PdsRightAnswer
{
public:
    // The answer of a call that failed: refused, code -1, no reason.
    PdsRightAnswer() = default;

    // Reads the first row of sRowXml (the row text the engine's single-row call writes); an empty or
    // malformed text is an answer without a row.
    static PdsRightAnswer Read(const QString &sRowXml);
    // The answer a row of that code and reason would give (rights decided from rights read before).
    static PdsRightAnswer Answered(qint32 nCode, const QString &sReason);

    bool Granted() const;
    // The code as answered: 0 granted, another whole number refused; -1 for a failed call and for a
    // row without a whole numeric code in the 32-bit range; 1 for an answer without a row.
    qint32 Code() const;
    // "result_str" of the row; empty when none.
    QString Reason() const;
    bool HasRow() const;
    // True when the row holds a whole numeric code in the 32-bit range, granting or not.
    bool HasCode() const;

private:
    std::optional<qint32> m_code;
    QString m_reason;
    bool m_hasRow = false;
    bool m_answered = false;
};
