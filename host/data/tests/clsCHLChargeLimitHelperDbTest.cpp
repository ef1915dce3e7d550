// SPDX-License-Identifier: GPL-3.0-or-later
// The charge-limit data class on a seeded firm database of both backends, through the host's engine:
// the bands of one charge type, and its failures recorded and cleared by the next success.
#include "HostDataDbFixture.h"

#include "clsCHLChargeLimitHelper.h"

#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The numbers follow the order of insertion, not of value: kBand2 is the lower band of type 2,
// from 0 to 100000, and kBand1 the upper, from 100000 to 1000000.
const QString kBand1 = QStringLiteral("{C4A26E00-0000-0000-0000-000000000001}");
const QString kBand2 = QStringLiteral("{C4A26E00-0000-0000-0000-000000000002}");
const QString kBand3 = QStringLiteral("{C4A26E00-0000-0000-0000-000000000003}");

// "_guid_" and "max_fee" of the data rows, in order.
QStringList bandsOf(const QString &sDataXml)
{
    QStringList bands;
    if (sDataXml.isEmpty())
        return bands;
    pelk::xml::Document doc;
    if (!doc.loadXml(sDataXml))
        return {QStringLiteral("<unreadable>")};
    // The header row has index 0 and is skipped; the remaining rows keep their order, since the
    // tests check the sorting.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        const auto value = [&row](const char *name) {
            return row.selectSingleNode(QStringLiteral("col[@name='%1']").arg(QString::fromLatin1(name)))
                .attribute(QStringLiteral("value"));
        };
        // The fee goes through a double so that "8000" and "8000.00" both become "8000", however a
        // backend writes decimals. The default format keeps six significant digits, so a fee of
        // 1000000 would come out as "1e+06"; fees in this test data stay below that.
        bands.append(value("_guid_") + u'=' + QString::number(value("max_fee").toDouble()));
    }
    return bands;
}

// Puts three known bands in place of the table's contents before each test, so the expected lists
// can be written out in full.
class ChargeLimitOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        HostDataOnFirmDatabase::SetUp();
        // The base's SetUp may have stopped at a fatal failure, which does not end this one by
        // itself.
        if (HasFatalFailure())
            return;
        // Clears the rows already present, which would otherwise mix with the bands below in the
        // lists.
        Execute(QStringLiteral("DELETE FROM d_charge_limit WHERE _guid_ IS NOT NULL"));
        // Charge type 2 in two bands, stored out of order; type 3 in one.
        Execute(QStringLiteral("INSERT INTO d_charge_limit (_guid_, charge_type, from_value, to_value, min_fee, "
                               "max_fee, min_rate, max_rate, remark) VALUES "
                               "($1, 2, 100000, 1000000, 0, 50000, 0.01, 0.05, '十万元以上'), "
                               "($2, 2, 0, 100000, 1000, 8000, 0, 0, '十万元以下'), "
                               "($3, 3, 0, NULL, 500, 3000, NULL, NULL, NULL)"),
                {kBand1, kBand2, kBand3});
    }
};

} // namespace

TEST_P(ChargeLimitOnFirmDatabase, ListsTheBandsOfOneChargeTypeLowestFirst)
{
    clsCHLChargeLimitHelper helper;
    helper.SetHostObj(host.get());
    struct Case
    {
        const char *name;
        QString chargeType;
        QStringList bands;
    };
    // For type 2 the band from 0 must come before the one from 100000, although it was inserted
    // second. A type without bands, an empty one and one that is no number all succeed with
    // nothing listed. The last text contains quotes: read as part of the condition, it would be
    // true for every row and bring all three bands.
    const Case cases[] = {
        {"two bands", QStringLiteral("2"), {kBand2 + QStringLiteral("=8000"), kBand1 + QStringLiteral("=50000")}},
        {"one band", QStringLiteral("3"), {kBand3 + QStringLiteral("=3000")}},
        {"a type without bands", QStringLiteral("1"), {}},
        {"an empty type", QString(), {}},
        {"a type that is no number", QStringLiteral("2' OR '1'='1"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString data = QStringLiteral("left over");
        EXPECT_TRUE(helper.GetChargeLimitList(data, c.chargeType)) << helper.GetLastError().toStdString();
        EXPECT_EQ(bandsOf(data), c.bands);
        EXPECT_EQ(helper.GetLastError(), QString());
    }
    // Every column of a band travels.
    QString data;
    // Type 2 is used because its bands have a value in every column, whereas the band of type 3
    // has several that are NULL.
    ASSERT_TRUE(helper.GetChargeLimitList(data, QStringLiteral("2")));
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(data));
    const pelk::xml::Node first = doc.documentElement().selectSingleNode(QStringLiteral("//row[not(@index='0')]"));
    for (const char *column : {"_guid_", "charge_type", "from_value", "to_value", "min_fee", "max_fee", "min_rate",
                               "max_rate", "remark"})
        EXPECT_FALSE(first.selectSingleNode(QStringLiteral("col[@name='%1']").arg(QString::fromLatin1(column))).isNull())
            << column;
    // The first row is the lower band, so its remark has to be the one stored with kBand2. The
    // text also shows that Chinese characters survive the way through database and XML.
    EXPECT_EQ(first.selectSingleNode(QStringLiteral("col[@name='remark']")).attribute(QStringLiteral("value")),
              QStringLiteral("十万元以下"));
}

TEST_P(ChargeLimitOnFirmDatabase, AFailureIsRecordedAndTheNextSuccessClearsIt)
{
    clsCHLChargeLimitHelper helper;
    QString data = QStringLiteral("left over");
    // No host yet: no engine.
    EXPECT_FALSE(helper.GetChargeLimitList(data, QStringLiteral("2")));
    EXPECT_EQ(data, QString());
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    EXPECT_THROW(helper.RaiseLastError(), pelk::Error);

    // A host without an engine leaves it missing; the host's own gives one.
    helper.SetHostObj(nullptr);
    EXPECT_FALSE(helper.GetChargeLimitList(data, QStringLiteral("2")));
    // The same helper recovers once it has a host with an engine; it need not be created anew.
    helper.SetHostObj(host.get());
    EXPECT_TRUE(helper.GetChargeLimitList(data, QStringLiteral("2"))) << helper.GetLastError().toStdString();
    EXPECT_EQ(helper.GetLastError(), QString());
    EXPECT_NO_THROW(helper.RaiseLastError());
    EXPECT_EQ(bandsOf(data).size(), 2);

    // A failing function: the engine's error, recorded, and the text emptied.
    ReplaceFunction(QStringLiteral("chargelimit.getitems_format"),
                    QStringLiteral("<functiondef name='chargelimit.getitems_format'><paramdef>"
                                   "<param name='ChargeType' type='text' value=''/></paramdef>"
                                   "<function name='public.getdata'><param name='sql'>SELECT no_such_column "
                                   "FROM d_charge_limit WHERE '%ChargeType%' = ''</param></function>"
                                   "</functiondef>"));
    // Filled again because the successful call left real data in it, and the failing one must not
    // leave anything a caller could take for a result. The replaced query names a column that does
    // not exist, so it fails for any charge type.
    data = QStringLiteral("left over");
    EXPECT_FALSE(helper.GetChargeLimitList(data, QStringLiteral("2")));
    EXPECT_EQ(data, QString());
    EXPECT_FALSE(helper.GetLastError().isEmpty());
}

// Both tests run on each backend, since sorting, number format and error texts come from the
// database.
INSTANTIATE_TEST_SUITE_P(Backends, ChargeLimitOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
