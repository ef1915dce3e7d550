// SPDX-License-Identifier: GPL-3.0-or-later
#include "SfbT3Data.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <limits>

namespace SfbT3Data {

namespace {

// Converts yuan into 万元, the unit of the amounts in the row.
constexpr double kTenThousand = 10000.0;

// A figure of the function: an amount or count as a number, 0 for an empty or non-numeric text.
double amount(const PcuGeneralItems &row, const QString &name)
{
    return pelk::conv::strToDouble(row.GetItemValueByName(name).trimmed(), 0);
}

QString number(double value)
{
    return pelk::conv::numberText(value);
}

// The first item of the name (ASCII case ignored) gets the value, keeping its place and name; a new
// item is appended under the name given.
void setInPlace(PcuGeneralItems &row, const QString &name, const QString &value)
{
    if (!row.SetItemValueByName(name, value))
        row.Add(name, value);
}

// Tests for presence, not content: an item given with an empty text still counts and overwrites
// the field with that empty text.
bool given(const PcuGeneralItems &params, const QString &name)
{
    return params.GetItemByName(name) != nullptr;
}

} // namespace

// Each digit's value is its index in the numerals, so 2008 picks positions 2, 0, 0 and 8. A
// character that is not a digit, such as a minus sign, is copied unchanged.
QString ChineseDigits(qint32 nYear)
{
    static const QString numerals = QStringLiteral("零一二三四五六七八九");
    QString text;
    for (const QChar digit : QString::number(nYear))
        text += digit.isDigit() ? numerals.at(digit.digitValue()) : digit;
    return text;
}

Period PeriodOf(qint32 nYear, qint32 nMode)
{
    Period period;
    // Returns the period with null dates and an empty title; callers recognise a missing period by
    // these.
    if (nYear <= 0 || nYear > 9999)
        return period;
    QString part;
    switch (nMode) {
    case FirstHalf:
        period = {QDate(nYear, 1, 1), QDate(nYear, 6, 30), {}};
        part = QStringLiteral("上半年");
        break;
    case SecondHalf:
        period = {QDate(nYear, 7, 1), QDate(nYear, 12, 31), {}};
        part = QStringLiteral("下半年");
        break;
    case WholeYear:
        period = {QDate(nYear, 1, 1), QDate(nYear, 12, 31), {}};
        part = QStringLiteral("全年");
        break;
    // An unknown mode leaves the period as empty as an unusable year does.
    default:
        return period;
    }
    period.title = ChineseDigits(nYear) + QStringLiteral("年（") + part + QStringLiteral("）度");
    return period;
}

// Makes one pass over the rows: each may fill a count field, three known fields add figures of
// their own, and the four-character categories feed the totals written after the loop. Items are
// appended without looking for an existing name, so this has to run before AddUserFigures, which
// replaces by name.
void Fold(const QString &sDataXml, PcuGeneralItems &cRow)
{
    PcuDataset data;
    if (!data.AddData(QStringLiteral("D"), sDataXml))
        data.RaiseLastError();
    double income = 0;
    double outgo = 0;
    qint64 wgat = 0;
    const qint32 count = data.GetDataRowCount(QStringLiteral("D"));
    // Dataset rows are numbered from 1, so the last index is the count itself.
    for (qint32 i = 1; i <= count; ++i) {
        const auto row = data.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            data.RaiseLastError();
        // Trimmed and upper-cased once, because the text serves both as the item's name and in the
        // exact comparisons below.
        const QString field = row->GetItemValueByName(QStringLiteral("rpt_field")).trimmed().toUpper();
        // A category the firm gave no report field fills nothing, but its figures still count below.
        if (!field.isEmpty())
            cRow.Add(field, row->GetItemValueByName(QStringLiteral("case_count")));
        const QString rowWgat = row->GetItemValueByName(QStringLiteral("wgat"));
        // For example, a "case_value" of 250000 is written as 25, and an empty one as 0.
        const auto inWan = [&](const char *column) { return number(amount(*row, QString::fromLatin1(column)) / kTenThousand); };
        if (field == u"TTL_SS_MNSH") {
            cRow.Add(QStringLiteral("MNSH_WGAT"), rowWgat);
            cRow.Add(QStringLiteral("MNSH_BIAODI_TTL"), inWan("case_value"));
        } else if (field == u"TTL_SS_JNJI") {
            cRow.Add(QStringLiteral("JNJI_WGAT"), rowWgat);
            cRow.Add(QStringLiteral("JNJI_BIAODI_TTL"), inWan("case_value"));
            cRow.Add(QStringLiteral("JNJI_PEIKUAN_TTL"), inWan("return_owe"));
        } else if (field == u"TTL_FS_FLSW") {
            cRow.Add(QStringLiteral("FLSW_WGAT"), rowWgat);
            cRow.Add(QStringLiteral("FLSW_BIAODI_TTL"), inWan("case_value"));
        }
        // The categories of a four-character code are the ones whose sums make the firm's totals.
        if (row->GetItemValueByName(QStringLiteral("sfb_uid")).size() == 4) {
            // The sums stay in yuan and are divided once after the loop: incomes of 120000 and
            // 30000 add up to 150000 and are written as 15. Restricting them to one code length
            // leaves the figures of other categories out of the totals.
            income += amount(*row, QStringLiteral("income"));
            outgo += amount(*row, QStringLiteral("outgo"));
            // An empty or non-numeric count adds 0 and a fraction is cut off. The sum is kept in
            // 64 bits and tested against the 32-bit range after every row, so an excess is
            // reported as an overflow instead of wrapping.
            wgat += qint64(pelk::conv::strToDouble(rowWgat.trimmed(), 0));
            if (wgat > std::numeric_limits<qint32>::max() || wgat < std::numeric_limits<qint32>::min())
                throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("溢出"));
        }
    }
    // The three totals are written even when the function delivered no rows; they are then 0.
    cRow.Add(QStringLiteral("TTL_GRP_WGAT"), QString::number(wgat));
    cRow.Add(QStringLiteral("SHOUFEI_SHOURU"), number(income / kTenThousand));
    cRow.Add(QStringLiteral("SHOUFEI_ZHICHU"), number(outgo / kTenThousand));
}

// The order of the steps matters: the user's income and outgo must be in the row before the
// closing balance is computed from it. Item names match whatever their case, so "date_title" or
// "fill_date" would also replace an upper-case item from the fold.
void AddUserFigures(PcuGeneralItems &cRow, const PcuGeneralItems &cParams, qint32 nYear, const Period &period)
{
    setInPlace(cRow, QStringLiteral("case_year"), QString::number(nYear));
    if (period.from.isValid())
        setInPlace(cRow, QStringLiteral("from_date"), pelk::conv::dateText(period.from));
    if (period.to.isValid())
        setInPlace(cRow, QStringLiteral("to_date"), pelk::conv::dateText(period.to));
    setInPlace(cRow, QStringLiteral("date_title"), period.title);

    const QString startBalance = QStringLiteral("start_balance");
    if (given(cParams, startBalance))
        setInPlace(cRow, QStringLiteral("shoufei_qichu"), cParams.GetItemValueByName(startBalance));
    // The texts are copied without conversion, so the user's amounts must already be in 万元 like
    // the folded ones they replace.
    for (const auto &[param, field] : {std::pair{QStringLiteral("income"), QStringLiteral("SHOUFEI_SHOURU")},
                                       std::pair{QStringLiteral("outgo"), QStringLiteral("SHOUFEI_ZHICHU")}})
        if (given(cParams, param))
            setInPlace(cRow, field, cParams.GetItemValueByName(param));
    // Uses the amounts now in the row, whether folded or typed: an opening balance of 10, a folded
    // income of 15 and a typed outgo of 4 give 21. An amount the row lacks counts as 0. With no
    // opening balance, or a negative one, no closing balance is written.
    if (given(cParams, startBalance)) {
        const double start = amount(cParams, startBalance);
        if (start >= 0)
            setInPlace(cRow, QStringLiteral("shoufei_qimo"),
                       number(start + amount(cRow, QStringLiteral("SHOUFEI_SHOURU")) -
                              amount(cRow, QStringLiteral("SHOUFEI_ZHICHU"))));
    }

    // The parameter and the field often differ in name: "answer_q" takes the place of a
    // "TTL_FS_ZIXN" count from the fold, or is appended if there was none.
    for (const auto &[param, field] : {std::pair{QStringLiteral("answer_q"), QStringLiteral("ttl_fs_zixn")},
                                       std::pair{QStringLiteral("fill_emp_name"), QStringLiteral("fill_name")},
                                       std::pair{QStringLiteral("check_emp_name"), QStringLiteral("check_name")},
                                       std::pair{QStringLiteral("fill_date"), QStringLiteral("fill_date")}})
        if (given(cParams, param))
            setInPlace(cRow, field, cParams.GetItemValueByName(param));
    // Written without a presence test, so a missing company name gives an empty "firm_name".
    setInPlace(cRow, QStringLiteral("firm_name"), cParams.GetItemValueByName(QStringLiteral("company_name")));
}

} // namespace SfbT3Data
