// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtilsUi.h"
#include "PdsUpDown.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// One typed character into a box whose text and selection are given.
struct KeyCase
{
    const char *name;
    const char *format;
    const char *text;
    int selStart;
    int selLength;
    char key;
    bool passes;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberKeyFilter : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(NumberKeyFilter, AdmitsOnlyWhatFitsTheFormat)
{
    const KeyCase &c = GetParam();
    QLineEdit box;
    box.setProperty("Tag", QString::fromLatin1(c.format));
    box.setText(QString::fromLatin1(c.text));
    if (c.selLength > 0)
        box.setSelection(c.selStart, c.selLength);
    else
        box.setCursorPosition(c.selStart);
    qint32 key = c.key;
    pds::ThisUtils::FilterTextBoxNumberKey(key, &box);
    EXPECT_EQ(key != 0, c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberKeyFilter,
    ::testing::Values(KeyCase{"DigitFits", "###", "12", 2, 0, '3', true},
                      KeyCase{"FourthDigit", "###", "123", 3, 0, '4', false},
                      KeyCase{"DigitReplacingSelection", "###", "123", 0, 3, '9', true},
                      KeyCase{"Letter", "###", "", 0, 0, 'a', false},
                      KeyCase{"PointWithoutPlaces", "###", "1", 1, 0, '.', false},
                      KeyCase{"PointWithPlaces", "##0.00", "1", 1, 0, '.', true},
                      KeyCase{"SecondPoint", "##0.00", "1.5", 3, 0, '.', false},
                      KeyCase{"PointReplacingPoint", "##0.00", "1.5", 1, 1, '.', true},
                      KeyCase{"ThirdDecimal", "##0.00", "1.55", 4, 0, '5', false},
                      KeyCase{"MinusAtStart", "###", "12", 0, 0, '-', true},
                      KeyCase{"MinusInside", "###", "12", 1, 0, '-', false},
                      KeyCase{"SecondMinus", "###", "-1", 0, 0, '-', false},
                      KeyCase{"MinusCountsBeforeThePoint", "#", "-", 1, 0, '1', false},
                      KeyCase{"Backspace", "###", "123", 3, 0, 8, true}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(PdsThisUtilsUiTest, OtherControlsAndBoxesWithoutFormatAreNotFiltered)
{
    QPushButton button;
    qint32 key = 'a';
    EXPECT_FALSE(pds::ThisUtils::FilterTextBoxNumberKey(key, &button));
    EXPECT_EQ(key, 'a');
    QLineEdit plain;
    EXPECT_FALSE(pds::ThisUtils::FilterTextBoxNumberKey(key, &plain));
    EXPECT_EQ(key, 'a');
}

TEST(PdsThisUtilsUiTest, SetTextBoxNumberFollowsTheFormat)
{
    const std::tuple<const char *, double, bool, const char *> cases[] = {
        {"###", 12, false, "12"},      {"###", -5, false, "0"},        {"###", -5, true, "-5"},
        {"###", 0, false, "0"},        {"#,##0.00", 1234.5, false, "1,234.50"},
        {"#.##", 0.5, false, "0.5"},   {"##0.", 3, false, "3"},
    };
    for (const auto &[format, value, negative, text] : cases) {
        QLineEdit box;
        box.setProperty("Tag", QString::fromLatin1(format));
        pds::ThisUtils::SetTextBoxNumber(&box, value, negative);
        EXPECT_EQ(box.text(), QString::fromLatin1(text)) << format << " " << value;
        EXPECT_EQ(box.selectedText(), box.text());
    }
}

TEST(PdsThisUtilsUiTest, StepTextBoxNumberStaysWithinTheRange)
{
    PdsUpDown updown;
    updown.SetMin(0);
    updown.SetMax(255);
    QLineEdit box;
    box.setProperty("Tag", QStringLiteral("###"));
    const std::tuple<const char *, bool, const char *> cases[] = {
        {"254", true, "255"}, {"255", true, "255"}, {"999", true, "255"}, {"1", false, "0"},
        {"0", false, "0"},    {"", true, "1"},      {"abc", false, "0"},  {"-7", true, "0"},
    };
    for (const auto &[start, up, result] : cases) {
        box.setText(QString::fromLatin1(start));
        pds::ThisUtils::StepTextBoxNumber(&updown, &box, up, 1);
        EXPECT_EQ(box.text(), QString::fromLatin1(result)) << start;
    }
}

TEST(PdsThisUtilsUiTest, SelectTextBoxTextSelectsAll)
{
    QLineEdit box;
    box.setText(QStringLiteral("zhang"));
    pds::ThisUtils::SelectTextBoxText(&box);
    EXPECT_EQ(box.selectedText(), "zhang");
    pds::ThisUtils::SelectTextBoxText(nullptr, true);
}

} // namespace
