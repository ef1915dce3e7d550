// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCurrency.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class IPdaeDataAccess;
class IPelkHost;

// The check of a case's fee against the firm's charge limits, shared by the new-case wizard and the
// charge-method dialog; no widgets, nothing shown. Both answers are read fail-closed: only a present,
// whole, numeric "result_code" 0 counts as 0.
//
//   const CaseChargeLimit::Answer answer = CaseChargeLimit::Check(host, nChargeType, fee, caseValue);
//   if (!answer.Allowed()) { show answer.text; stop }
//
// 1. Charge type 2 (hourly) is allowed at once; no database function runs.
// 2. "pco.AccValidateFun" with "UserGUID" and "uid" = "sys.unlimitcharge": granted allows the fee
//    ("case.checkchargelimit" does not run).
// 3. "case.checkchargelimit" with "UserGUID", "chargetype", "fee" and "casevalue" (decimal texts):
//    granted allows; any other answer (another code, no "result_code", no row) is Outside with its
//    "result_str" (kDefaultRefusal when that is empty).
// A failed call, a missing engine or host is Failed with the error's text, never Allowed.
namespace CaseChargeLimit {

enum class Verdict
{
    Allowed,
    Outside, // refused: text is the reason to show
    Failed   // the check could not run: text is the error
};

struct Answer
{
    Verdict verdict = Verdict::Failed;
    QString text;

    bool Allowed() const { return verdict == Verdict::Allowed; }
};

// The charge type that needs no check.
inline constexpr qint32 kHourlyChargeType = 2;
// Shown for a refusal that gives no reason.
QString DefaultRefusal();

// The fee the wizard checks: the case value times the percentage divided by 100 for charge type 1
// (rounded to the ten-thousandth), the base fee for every other type.
pelk::Currency FeeOf(qint32 nChargeType, pelk::Currency caseValue, double dPercentage, pelk::Currency baseFee);

// The check through the engine for the user sUserGUID.
Answer Check(IPdaeDataAccess *cData, const QString &sUserGUID, qint32 nChargeType, pelk::Currency fee,
             pelk::Currency caseValue);
// The same with the engine (HOID_PDAENGINE) and the user ("@userguid") asked of the host.
Answer Check(IPelkHost *cHostObj, qint32 nChargeType, pelk::Currency fee, pelk::Currency caseValue);

} // namespace CaseChargeLimit
