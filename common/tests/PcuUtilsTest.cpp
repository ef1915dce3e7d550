// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuUtils.h"

#include "PelkError.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(PcuUtils, GuidTextHasTheShapeOfItsFormat)
{
    struct Case
    {
        const char *name;
        qint32 format;
        QString pattern; // empty: the text must be empty
    };
    const std::vector<Case> cases = {
        {"general", PCU_GUID_FORMAT_GENERAL, "^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"},
        {"pure data", Pcu_GUID_FORMAT_PUREDATA, "^[0-9A-F]{12}4[0-9A-F]{19}$"},
        {"unknown", PCU_GUID_FORMAT_UNKNOWN, ""},
        {"out of range", 2, ""},
    };
    PcuUtils utils;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = utils.PcuGenerateGUID(c.format);
        if (c.pattern.isEmpty()) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_TRUE(QRegularExpression(c.pattern).match(text).hasMatch()) << text.toStdString();
    }

    const QString general = utils.PcuGenerateGUID();
    ASSERT_EQ(general.size(), 38);
    for (int position : {10, 15, 20, 25})
        EXPECT_EQ(general.at(position - 1), u'-') << position;
    EXPECT_NE(utils.PcuGenerateGUID(), utils.PcuGenerateGUID());
    EXPECT_EQ(utils.PcuGenerateGUID(Pcu_GUID_FORMAT_PUREDATA).size(), 32);
}

TEST(PcuUtils, HexTextFollowsTheWidthOfTheValuesType)
{
    struct Case
    {
        const char *name;
        QVariant value;
        QVariant digits;
        QString expected;
    };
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

    try {
        utils.PcuNumberToHexStr(QStringLiteral("abc"));
        ADD_FAILURE() << "no error for a text that is no number";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), pelk::ErrorNumber::TypeMismatch);
    }
}

} // namespace
