// SPDX-License-Identifier: GPL-3.0-or-later
// The per-case settings rules without widgets: the edits of the two lists, the share total in exact
// hundredths, the conversions of the shares and the charge amount of each method.
#include "CaseSettingRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

using namespace CaseSettingRules;

// Each typed text goes through both edits, and std::nullopt stands for a refused entry. The rows
// pin the ranges: a rate runs from 0 to just below 1000000, a share from 0 to 100 with both ends
// included. Accepted text comes back with exactly two decimals, so 12.345 becomes 12.35 and 0
// becomes 0.00.
TEST(CaseSettingRules, ListEditsKeepTheirRangesAndTwoDecimals)
{
    struct Row
    {
        const char *name;
        QString typed;
        std::optional<QString> rate;
        std::optional<QString> share;
    } rows[] = {
        {"a yuan sign", QStringLiteral("￥150"), QStringLiteral("150.00"), std::nullopt},
        {"a percent sign", QStringLiteral("30%"), std::nullopt, QStringLiteral("30.00")},
        {"plain", QStringLiteral("12.345"), QStringLiteral("12.35"), QStringLiteral("12.35")},
        {"zero", QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0.00")},
        {"the share's top", QStringLiteral("100"), QStringLiteral("100.00"), QStringLiteral("100.00")},
        {"above the share's top", QStringLiteral("100.01"), QStringLiteral("100.01"), std::nullopt},
        {"the rate's top", QStringLiteral("1000000"), std::nullopt, std::nullopt},
        {"just below it", QStringLiteral("999999.99"), QStringLiteral("999999.99"), std::nullopt},
        {"negative", QStringLiteral("-1"), std::nullopt, std::nullopt},
        {"no number", QStringLiteral("x"), std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt, std::nullopt},
    };
    // Each edit drops only its own sign: "￥150" is a rate but no share, "30%" a share but no rate.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HourRateEdit(row.typed), row.rate);
        EXPECT_EQ(ShareEdit(row.typed), row.share);
    }
}

// The total is an integer count of hundredths, so a full 100 percent can be compared with 10000
// without a tolerance: 2503 + 4321 + 3176 = 10000.
TEST(CaseSettingRules, TheShareTotalIsExactInHundredths)
{
    // In binary floating point these add up to 100.00000000000001.
    EXPECT_EQ(ShareTotalHundredths({QStringLiteral("25.03"), QStringLiteral("43.21"), QStringLiteral("31.76")}), 10000);
    // Text that is no number and a null string add nothing and do not spoil the sum, which leaves
    // the 5000 of the first share.
    EXPECT_EQ(ShareTotalHundredths({QStringLiteral("50.00"), QStringLiteral("x"), QString()}), 5000);
    // Each share counts as the cell shows it, to the hundredth.
    EXPECT_EQ(ShareTotalHundredths({QStringLiteral("33.333"), QStringLiteral("33.333"), QStringLiteral("33.334")}), 9999);
    EXPECT_EQ(ShareTotalText(10000), QStringLiteral("100.00%"));
    // The remainder needs its leading zero: 905 is 9 whole and 05 hundredths, not 9.5.
    EXPECT_EQ(ShareTotalText(905), QStringLiteral("9.05%"));
    EXPECT_EQ(ShareTotalText(0), QStringLiteral("0.00%"));
}

// Covers both directions: fractions from the data become percent for display, and percent from the
// list becomes fractions when sent.
TEST(CaseSettingRules, SharesTravelAsFractionsAndShowAsPercent)
{
    // Row 0 carries no columns and is not counted as a data row, so A and B are rows 1 and 2. B
    // has no commission_rate at all.
    const QString received = QStringLiteral("<data><row index='0'/><row index='1'><col name='emp_guid' value='A'/>"
                                            "<col name='commission_rate' value='0.3'/></row><row index='2'>"
                                            "<col name='emp_guid' value='B'/></row></data>");
    PcuDataset shown;
    ASSERT_TRUE(shown.AddData(QStringLiteral("D"), SharesAsPercent(received)));
    ASSERT_EQ(shown.GetDataRowCount(QStringLiteral("D")), 2);
    EXPECT_EQ(shown.GetDataRowColItems(QStringLiteral("D"), 1)->GetItemValueByName(QStringLiteral("commission_rate")),
              QStringLiteral("30"));
    // The missing rate reads as "0" instead of an empty value.
    EXPECT_EQ(shown.GetDataRowColItems(QStringLiteral("D"), 2)->GetItemValueByName(QStringLiteral("commission_rate")),
              QStringLiteral("0"));

    // ListDataset joins the rows and divides the named column by 100, so 33.33 goes out as 0.3333.
    // B's share of 0.00 is left out, which is why a single row remains.
    const QString sent = ListDataset({QStringLiteral("<row><col name='emp_guid' value='A'/><col name='commission_rate' value='33.33'/></row>"),
                                      QStringLiteral("<row><col name='emp_guid' value='B'/><col name='commission_rate' value='0.00'/></row>")},
                                     QStringLiteral("commission_rate"), 100);
    PcuDataset rows;
    ASSERT_TRUE(rows.Parse(sent));
    ASSERT_EQ(rows.GetDataRowCount(QStringLiteral("D")), 1);
    EXPECT_EQ(rows.GetDataRowColItems(QStringLiteral("D"), 1)->GetItemValueByName(QStringLiteral("commission_rate")),
              QStringLiteral("0.3333"));
}

TEST(CaseSettingRules, TheChargeAmountOfEachMethod)
{
    // One set of figures serves all the methods, with a different result for each source, so an
    // amount taken from the wrong field shows.
    ChargeData data;
    data.caseValue = 1000;
    data.percentage = 33.33;
    data.basePay = 700;
    data.terms = 12;
    data.termsPay = 1500;
    // By value, 33.33 percent of 1000 is 333.30, or 3333000 raw at four decimals. The agreed
    // method gives 12 terms of 1500 = 18000 with instalments and the base pay of 700 without. The
    // risk method gives the base pay even with the instalments flag set.
    const struct
    {
        qint32 method;
        bool instalments;
        pelk::Currency amount;
    } rows[] = {
        {kChargeByValue, false, pelk::Currency::fromRaw(3333000)},
        {kChargeAgreed, true, pelk::Currency::fromUnits(18000)},
        {kChargeAgreed, false, pelk::Currency::fromUnits(700)},
        {kChargeRisk, true, pelk::Currency::fromUnits(700)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.method);
        data.chargeType = row.method;
        EXPECT_EQ(ChargeAmount(data, row.instalments), row.amount);
    }
    // Out-of-range percentages are moved to the nearer end of 0 to 100, not refused.
    EXPECT_EQ(LimitPercentage(250), 100);
    EXPECT_EQ(LimitPercentage(-5), 0);

    // A row without the method reads method 0; one that is no XML keeps the case.
    ChargeData read;
    read.caseGuid = QStringLiteral("{G}");
    ReadChargeRow(QStringLiteral("not xml"), read);
    EXPECT_EQ(read.caseGuid, QStringLiteral("{G}"));
    EXPECT_EQ(read.chargeType, 0);
    QString row;
    QString error;
    // The loop left the risk method in data, so the method is set again before the round trip. The
    // percentage must survive too, although the agreed amount does not use it.
    data.chargeType = kChargeAgreed;
    ASSERT_TRUE(BuildChargeRow(data, row, error)) << error.toStdString();
    ChargeData back;
    ReadChargeRow(row, back);
    EXPECT_EQ(back.terms, 12);
    EXPECT_EQ(back.termsPay, 1500);
    EXPECT_EQ(back.percentage, 33.33);
}
