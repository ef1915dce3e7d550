// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseSettingRules.h"

#include "CaseTransRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <cmath>

namespace CaseSettingRules {

namespace {

// A text that is no XML reads as a row without columns.
void parseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    // A text that fails to parse leaves the row emptied, so the readers below fall back to 0 or
    // empty text instead of reporting an error.
    if (!cRow.Parse(sRowXml))
        cRow.Reset();
}

bool saveRow(const PcuGeneralItems &cRow, QString &sRowXml, QString &sErrMsg)
{
    // Written to a local first: when Save fails, the caller's sRowXml keeps its earlier content
    // and sErrMsg carries the reason.
    QString xml;
    if (!cRow.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &sErrMsg))
        return false;
    sRowXml = xml;
    return true;
}

double number(const PcuGeneralItems &cRow, const char *sName)
{
    // A missing column and a text that is no number both end as 0, so a caller cannot tell them
    // from a stored 0.
    return ThisUtils::StrToDouble(cRow.GetItemValueByName(QLatin1String(sName)), 0);
}

qint32 whole(const PcuGeneralItems &cRow, const char *sName)
{
    return ThisUtils::StrToLong(cRow.GetItemValueByName(QLatin1String(sName)), 0);
}

std::optional<double> plainNumber(QString sText, QChar cDrop)
{
    // sText is a copy, so the caller's text stays as typed. Trimming comes after the symbol is
    // gone, which lets "￥ 120" read as 120.
    sText.remove(cDrop);
    return pelk::conv::toNumber(sText.trimmed());
}

// Overwrites all five values, so a column the row lacks resets its field to 0, empty or false. The
// case id is left to the two callers because each finds it under another column name.
void readLAValues(const PcuGeneralItems &row, LAData &cData)
{
    cData.aidType = whole(row, "la_aid_type");
    cData.fromType = whole(row, "la_from_type");
    cData.handlerType = whole(row, "la_handler_type");
    cData.categoryGuid = row.GetItemValueByName(QStringLiteral("la_category_guid"));
    // Any whole number other than 0 counts as set, not just 1.
    cData.deathFlag = whole(row, "la_death_flag") != 0;
}

} // namespace

QList<qint32> ChargeMethodOrder()
{
    return {kChargeAgreed, kChargeHourly, kChargeByValue, kChargeRisk};
}

QString ChargeMethodName(qint32 nMethod)
{
    switch (nMethod) {
    case kChargeByValue:
        return QStringLiteral("标的收费");
    case kChargeHourly:
        return QStringLiteral("计时收费");
    case kChargeAgreed:
        return QStringLiteral("协议收费");
    case kChargeRisk:
        return QStringLiteral("风险收费");
    // An unknown method is no error; it only has no name.
    default:
        return {};
    }
}

void ReadChargeRow(const QString &sRowXml, ChargeData &cData)
{
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    // A row without the column keeps the case the caller already set; a column that is there
    // replaces it, even with an empty value.
    if (row.GetItemByName(QStringLiteral("case_guid")))
        cData.caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    // From here on each field is overwritten. A missing "charge_type" therefore replaces the
    // initial kChargeUnknown (-1) with 0.
    cData.chargeType = whole(row, "charge_type");
    cData.caseValue = number(row, "case_value");
    cData.termsPay = number(row, "charge_terms_pay");
    cData.terms = whole(row, "charge_terms");
    cData.basePay = number(row, "charge_base_pay");
    cData.percentage = number(row, "charge_percentage");
    cData.remark = row.GetItemValueByName(QStringLiteral("charge_agreement"));
}

bool BuildChargeRow(const ChargeData &cData, QString &sRowXml, QString &sErrMsg)
{
    // All eight columns are written whatever the method, so values that the chosen method does not
    // use are kept for the next ReadChargeRow.
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), cData.caseGuid);
    row.Add(QStringLiteral("charge_type"), QString::number(cData.chargeType));
    row.Add(QStringLiteral("charge_base_pay"), pelk::conv::numberText(cData.basePay));
    row.Add(QStringLiteral("charge_terms_pay"), pelk::conv::numberText(cData.termsPay));
    row.Add(QStringLiteral("charge_terms"), QString::number(cData.terms));
    row.Add(QStringLiteral("charge_percentage"), pelk::conv::numberText(cData.percentage));
    row.Add(QStringLiteral("charge_agreement"), cData.remark);
    row.Add(QStringLiteral("case_value"), pelk::conv::numberText(cData.caseValue));
    return saveRow(row, sRowXml, sErrMsg);
}

double LimitPercentage(double dValue)
{
    return dValue < 0 ? 0 : (dValue > 100 ? 100 : dValue);
}

pelk::Currency ChargeAmount(const ChargeData &cData, bool bInstalments)
{
    // The percentage is held as 0 to 100, hence the division: 5 percent of 200000 gives 10000.
    if (cData.chargeType == kChargeByValue)
        return pelk::Currency::fromDouble(cData.percentage * cData.caseValue / 100.0);
    // 12 instalments of 500 give 6000. Without bInstalments the agreed method drops through to
    // basePay, as do the hourly, risk and unknown methods.
    if (cData.chargeType == kChargeAgreed && bInstalments)
        return pelk::Currency::fromDouble(double(cData.terms) * cData.termsPay);
    return pelk::Currency::fromDouble(cData.basePay);
}

std::optional<QString> HourRateEdit(const QString &sNewValue)
{
    const std::optional<double> rate = plainNumber(sNewValue, QChar(0xFFE5));
    // The range is checked on the number as typed, before rounding. An empty optional means the
    // edit is refused, which differs from an accepted "0.00".
    if (!rate || *rate < 0 || *rate >= 1000000)
        return std::nullopt;
    return TwoDecimals(*rate);
}

std::optional<QString> ShareEdit(const QString &sNewValue)
{
    const std::optional<double> share = plainNumber(sNewValue, u'%');
    // Both ends are allowed and the check precedes the rounding: "33.335%" becomes "33.34", while
    // 100.004 is refused although it would round to 100.00.
    if (!share || *share < 0 || *share > 100)
        return std::nullopt;
    return TwoDecimals(*share);
}

QString ListDataset(const QStringList &cRowXmls, const QString &sField, double dDivisor)
{
    PcuDataset dataset;
    // The block is created before any row, so a list whose rows are all left out still gives a
    // dataset with an empty "D".
    if (!dataset.AddData(QStringLiteral("D")))
        dataset.RaiseLastError();
    for (const QString &rowXml : cRowXmls) {
        PcuGeneralItems row;
        parseRow(rowXml, row);
        // With a divisor of 100 a share shown as 25 is written as 0.25, the reverse of
        // SharesAsPercent. dDivisor must not be 0.
        const double value = ThisUtils::StrToDouble(row.GetItemValueByName(sField), 0) / dDivisor;
        if (value == 0)
            continue;
        // Only this column changes; the row's other columns go out as they came in.
        row.SetItemValueByNameAdd(sField, pelk::conv::numberText(value));
        QString xml;
        QString error;
        // The function returns nothing but the text, so a row that cannot be written ends the
        // whole call with an exception rather than being skipped.
        if (!saveRow(row, xml, error))
            throw pelk::Error(pelk::ErrorNumber::Internal, error);
        if (!dataset.AddDataRow(QStringLiteral("D"), xml))
            dataset.RaiseLastError();
    }
    QString xml;
    if (!dataset.Save(xml))
        dataset.RaiseLastError();
    return xml;
}

QString SharesAsPercent(const QString &sDataXml)
{
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("D"), sDataXml))
        dataset.RaiseLastError();
    const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
    // Rows are numbered from 1 to count, and each is replaced in place, so the row order stays.
    // With no rows the loop does not run.
    for (qint32 i = count; i >= 1; --i) {
        const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
        // The next line dereferences the row, so this relies on RaiseLastError not returning.
        if (!row)
            dataset.RaiseLastError();
        // 0.25 becomes 25. The function must run once per received dataset, as a second pass would
        // multiply again.
        const double share = number(*row, "commission_rate") * 100;
        row->SetItemValueByNameAdd(QStringLiteral("commission_rate"), pelk::conv::numberText(share));
        QString xml;
        QString error;
        if (!saveRow(*row, xml, error))
            throw pelk::Error(pelk::ErrorNumber::Internal, error);
        if (!dataset.UpdateDataRow(QStringLiteral("D"), i, xml))
            dataset.RaiseLastError();
    }
    QString xml;
    if (!dataset.GetData(QStringLiteral("D"), xml))
        dataset.RaiseLastError();
    return xml;
}

qint64 ShareTotalHundredths(const QStringList &cCells)
{
    // Each cell read as the decimal it shows, never through binary fractions: 25.03 + 43.21 + 31.76
    // is 100 exactly.
    qint64 total = 0;
    for (QString cell : cCells) {
        cell.remove(u'%');
        const qint64 raw = CaseTransRules::AmountFromText(cell).raw();
        // raw() counts ten-thousandths, so 25.03 is 250300 and gives 2503. Half a hundredth rounds
        // away from zero: 50 gives 1 and 49 gives 0. Integer division cuts towards zero, so
        // negative values are rounded by magnitude and the sign is put back. Each cell is rounded
        // before it is added.
        const qint64 hundredths = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
        total += hundredths;
    }
    return total;
}

QString ShareTotalText(qint64 nHundredths)
{
    // The sign is set apart because -50 / 100 is 0 in integer division and would lose it; this way
    // -50 gives "-0.50%". The remainder is padded to two digits, so 2505 gives "25.05%" and not
    // "25.5%".
    const qint64 magnitude = nHundredths < 0 ? -nHundredths : nHundredths;
    return (nHundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')) + u'%';
}

QString TwoDecimals(double dValue)
{
    // Rounded as the decimal the user sees: 2.675 gives 2.68.
    const double rounded = std::round(dValue * 100 + (dValue >= 0 ? 1e-9 : -1e-9)) / 100;
    // A small negative such as -0.001 rounds to negative zero, which equals 0 here and is
    // replaced, so the text is "0.00" and not "-0.00".
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

void ReadLARow(const QString &sRowXml, LAData &cData)
{
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    // Keeps the case already set when the row does not name one, unlike ReadLACaseRow.
    if (row.GetItemByName(QStringLiteral("case_guid")))
        cData.caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    readLAValues(row, cData);
}

void ReadLACaseRow(const QString &sCaseRowXml, LAData &cData)
{
    PcuGeneralItems row;
    parseRow(sCaseRowXml, row);
    // A case row stands for a newly chosen case, so its id is taken without a check and the case
    // held before never survives.
    cData.caseGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    readLAValues(row, cData);
}

bool BuildLARow(const LAData &cData, QString &sRowXml, QString &sErrMsg)
{
    // The column names match those readLAValues reads, so a saved row reads back to the same
    // values; a renamed column must change in both.
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), cData.caseGuid);
    row.Add(QStringLiteral("la_aid_type"), QString::number(cData.aidType));
    row.Add(QStringLiteral("la_from_type"), QString::number(cData.fromType));
    row.Add(QStringLiteral("la_category_guid"), cData.categoryGuid);
    row.Add(QStringLiteral("la_death_flag"), pelk::conv::flagText(cData.deathFlag));
    row.Add(QStringLiteral("la_handler_type"), QString::number(cData.handlerType));
    return saveRow(row, sRowXml, sErrMsg);
}

void ReadSFBRow(const QString &sRowXml, SFBData &cData)
{
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    // Same rule as ReadLARow: the case stays when the column is absent, but the category is
    // replaced in any case.
    if (row.GetItemByName(QStringLiteral("case_guid")))
        cData.caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    cData.categoryGuid = row.GetItemValueByName(QStringLiteral("sfb_category_guid"));
}

void ReadSFBCaseRow(const QString &sCaseRowXml, SFBData &cData)
{
    PcuGeneralItems row;
    parseRow(sCaseRowXml, row);
    // The id comes from "_guid_" here, while BuildSFBRow writes it as "case_guid".
    cData.caseGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    cData.categoryGuid = row.GetItemValueByName(QStringLiteral("sfb_category_guid"));
}

bool BuildSFBRow(const SFBData &cData, QString &sRowXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), cData.caseGuid);
    row.Add(QStringLiteral("sfb_category_guid"), cData.categoryGuid);
    return saveRow(row, sRowXml, sErrMsg);
}

QString CategoryPath(const QStringList &cNamesFromRoot)
{
    // The names must come root first: "A" and "B" give "A\B". A single name has no separator, and
    // an empty list gives empty text.
    return cNamesFromRoot.join(u'\\');
}

} // namespace CaseSettingRules
