// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtilsUi.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One QApplication for the widgets of these tests.
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "ThisUtilsUiTest";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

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
