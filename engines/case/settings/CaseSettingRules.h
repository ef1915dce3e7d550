// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCurrency.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <optional>

// The rules of the per-case settings dialogs (charge method, commission shares, legal aid and the
// statistics category) without their widgets: the rows they read and write, the conversions of their
// edits, the charge amount and the share total. The dialogs only move values between their controls
// and these.
namespace CaseSettingRules {

inline constexpr qint32 kChargeUnknown = -1;
inline constexpr qint32 kChargeByValue = 1;
inline constexpr qint32 kChargeHourly = 2;
inline constexpr qint32 kChargeAgreed = 3;
inline constexpr qint32 kChargeRisk = 4;

// The methods in the order the combo lists them: 3, 2, 1, 4.
QList<qint32> ChargeMethodOrder();
// "标的收费", "计时收费", "协议收费", "风险收费"; empty for any other id.
QString ChargeMethodName(qint32 nMethod);

// The charge values of one case as the charge-method dialog holds them.
struct ChargeData
{
    QString caseGuid;
    qint32 chargeType = kChargeUnknown;
    double caseValue = 0;
    double termsPay = 0; // amount per instalment
    qint32 terms = 0;    // number of instalments
    double basePay = 0;  // the agreed single payment (3) or the base fee (4)
    double percentage = 0;
    QString remark;
};

// Reads a row (a text that is no XML reads as a row without columns): "case_guid" only when the row
// has it; numbers default to 0, so a row without "charge_type" gives method 0.
void ReadChargeRow(const QString &sRowXml, ChargeData &cData);
// The eight-column row: case_guid, charge_type, charge_base_pay, charge_terms_pay, charge_terms,
// charge_percentage, charge_agreement, case_value; numbers in their shortest decimal text. False with
// the writer's message.
bool BuildChargeRow(const ChargeData &cData, QString &sRowXml, QString &sErrMsg);
// What leaving the percentage keeps: 0 to 100.
double LimitPercentage(double dValue);
// The amount the charge limit is asked about: percentage × case value / 100 for method 1, the number
// of instalments × the amount per instalment for method 3 in instalments, the base amount otherwise;
// rounded to the ten-thousandth.
pelk::Currency ChargeAmount(const ChargeData &cData, bool bInstalments);

// An hour rate typed into the list: every "￥" dropped; a number with 0 <= rate < 1000000 answers it
// as "0.00" text; nothing for anything else.
std::optional<QString> HourRateEdit(const QString &sNewValue);
// A share typed into the list: every "%" dropped; a number from 0 to 100 answers it as "0.00" text.
std::optional<QString> ShareEdit(const QString &sNewValue);

// The dataset sent for the rows of a list (each a DataRowXml): block "D" with the rows whose sField
// is a number other than 0, that column written as the number divided by dDivisor in its shortest
// decimal text. Rows of 0 (or no number) are left out.
QString ListDataset(const QStringList &cRowXmls, const QString &sField, double dDivisor);
// The commission rows as received (fractions) turned into percent: every row's "commission_rate"
// multiplied by 100 (0 when missing or no number), as data XML of the rows.
QString SharesAsPercent(const QString &sDataXml);
// The shares of the list's cells added up exactly, in hundredths; a cell that is no number counts 0.
qint64 ShareTotalHundredths(const QStringList &cCells);
// The total as the footer shows it: "100.00%".
QString ShareTotalText(qint64 nHundredths);
// "##0.00" of a number (no grouping, two decimals).
QString TwoDecimals(double dValue);

// The legal-aid values of one case.
struct LAData
{
    QString caseGuid;
    qint32 aidType = 0;
    qint32 fromType = 0;
    qint32 handlerType = 0;
    QString categoryGuid;
    bool deathFlag = false;
};
// The data row of SetData: "case_guid" only when present, the five values always. The case row the
// case input reports: "_guid_" as the case, the five values of its statistics row.
void ReadLARow(const QString &sRowXml, LAData &cData);
void ReadLACaseRow(const QString &sCaseRowXml, LAData &cData);
// case_guid, la_aid_type, la_from_type, la_category_guid, la_death_flag, la_handler_type.
bool BuildLARow(const LAData &cData, QString &sRowXml, QString &sErrMsg);

struct SFBData
{
    QString caseGuid;
    QString categoryGuid;
};
void ReadSFBRow(const QString &sRowXml, SFBData &cData);
void ReadSFBCaseRow(const QString &sCaseRowXml, SFBData &cData);
// case_guid, sfb_category_guid.
bool BuildSFBRow(const SFBData &cData, QString &sRowXml, QString &sErrMsg);

// The path of a category: the names from the root down joined by "\".
QString CategoryPath(const QStringList &cNamesFromRoot);

} // namespace CaseSettingRules
