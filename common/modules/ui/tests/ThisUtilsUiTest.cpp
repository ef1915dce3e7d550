// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtilsUi.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(ThisUtilsUi, GetTextBoxNumberReadsTheTrimmedTextOrGivesZero)
{
    struct Case
    {
        const char *text;
        double expected;
    };
    const Case cases[] = {
        {"12", 12},       {"  12.5  ", 12.5}, {"-3", -3},  {"1,234.5", 1234.5},
        {"1e3", 1000},    {"", 0},            {"   ", 0}, {"abc", 0},
        {"12abc", 0},
    };
    QLineEdit box;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(ThisUtils::GetTextBoxNumber(&box), c.expected);
    }
    EXPECT_EQ(ThisUtils::GetTextBoxNumber(nullptr), 0);
}

} // namespace
