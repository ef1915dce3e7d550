// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuUtils.h"

#include "PelkError.h"

#include <gtest/gtest.h>

namespace {

// The forms themselves are the shared generator's; here only which form each value names.
TEST(PcuUtils, GuidTextTakesTheFormatOfTheEnumeration)
{
    PcuUtils utils;
    // The general form has 32 digits, 4 hyphens and 2 braces, which makes 38 characters.
    const QString general = utils.PcuGenerateGUID(PCU_GUID_FORMAT_GENERAL);
    EXPECT_EQ(general.size(), 38);
    EXPECT_TRUE(general.startsWith(u'{')) << general.toStdString();
    EXPECT_EQ(utils.PcuGenerateGUID(Pcu_GUID_FORMAT_PUREDATA).size(), 32);
    EXPECT_EQ(utils.PcuGenerateGUID(PCU_GUID_FORMAT_UNKNOWN), "");
    // A number that is neither of the two forms gives the empty text, as the unknown member does,
    // and no error.
    EXPECT_EQ(utils.PcuGenerateGUID(2), "");
    // Without a format, the general one.
    EXPECT_TRUE(utils.PcuGenerateGUID().startsWith(u'{'));
}

TEST(PcuUtils, HexTextFollowsTheWidthOfTheValuesType)
{
    struct Case
    {
        const char *name;
        QVariant value;
        // Left invalid, it makes the loop call the one-argument form, so that the default is
        // tested too.
        QVariant digits;
        QString expected;
    };
    // The digits are a minimum: 4096 with 2 stays "1000". The value's type sets the width of a
    // negative number, so -1 gives "FFFFFFFF" as qint32 but "FFFF" as qint16. The 8-bit and 16-bit
    // values go through fromValue because the QVariant constructor would promote them to int and
    // lose that width.
    const std::vector<Case> cases = {
        {"32-bit padded", QVariant(qint32(255)), 4, "00FF"},
        {"never cut", QVariant(qint32(4096)), 2, "1000"},
        {"8-bit padded", QVariant::fromValue(quint8(10)), 2, "0A"},
        {"no digits adds no zeros", QVariant(qint32(10)), 0, "A"},
        {"default digits", QVariant(qint32(0)), {}, "0"},
        {"32-bit minus one", QVariant(qint32(-1)), 0, "FFFFFFFF"},
        {"16-bit minus one", QVariant::fromValue(qint16(-1)), 0, "FFFF"},
        {"signed 8-bit minus one", QVariant::fromValue(qint8(-1)), 0, "FF"},
        {"unsigned 32-bit", QVariant(quint32(0xDEADBEEF)), 10, "00DEADBEEF"},
        {"64-bit minus one", QVariant(qint64(-1)), 0, "FFFFFFFFFFFFFFFF"},
        {"digits given as text", QVariant(qint32(1)), "3", "001"},
        {"whole double as 32-bit", QVariant(255.0), 0, "FF"},
        {"negative double as 32-bit", QVariant(-2.0), 0, "FFFFFFFE"},
        {"numeric text", QVariant(QStringLiteral("4096")), 6, "001000"},
        {"beyond 32 bits as 64-bit", QVariant(QStringLiteral("4294967296")), 0, "100000000"},
    };
    PcuUtils utils;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant out = c.digits.isValid() ? utils.PcuNumberToHexStr(c.value, c.digits)
                                                : utils.PcuNumberToHexStr(c.value);
        EXPECT_EQ(out.typeId(), QMetaType::QString);
        EXPECT_EQ(out.toString(), c.expected);
    }

    // Text that cannot be read as a number must throw, not return an empty result. ADD_FAILURE is
    // reached just when nothing was thrown.
    try {
        utils.PcuNumberToHexStr(QStringLiteral("abc"));
        ADD_FAILURE() << "no error for a text that is no number";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), pelk::ErrorNumber::TypeMismatch);
    }
}

} // namespace
