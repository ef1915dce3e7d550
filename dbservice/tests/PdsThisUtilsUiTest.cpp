// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtilsUi.h"
#include "PdsUpDown.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(PdsThisUtilsUiTest, SetTextBoxNumberFollowsTheFormat)
{
    // Without the negative flag -5 is shown as 0. Zero under ### still gives a digit instead of an
    // empty box, and ##0. drops its bare decimal point.
    const std::tuple<const char *, double, bool, const char *> cases[] = {
        {"###", 12, false, "12"},      {"###", -5, false, "0"},        {"###", -5, true, "-5"},
        {"###", 0, false, "0"},        {"#,##0.00", 1234.5, false, "1,234.50"},
        {"#.##", 0.5, false, "0.5"},   {"##0.", 3, false, "3"},
    };
    for (const auto &[format, value, negative, text] : cases) {
        QLineEdit box;
        // The format travels in the box's Tag property, so it must be set before the number.
        box.setProperty("Tag", QString::fromLatin1(format));
        pds::ThisUtils::SetTextBoxNumber(&box, value, negative);
        EXPECT_EQ(box.text(), QString::fromLatin1(text)) << format << " " << value;
        // The whole text ends up selected, so typing replaces it.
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
    // The step is applied first and the result then limited to 0 to 255: 999 becomes 1000, then
    // 255; -7 becomes -6, then 0. Empty or unreadable text starts from 0.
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

} // namespace
