// SPDX-License-Identifier: GPL-3.0-or-later
// One QApplication for every window test of the service, made before the first test and destroyed
// after the last. The tests run on Qt's offscreen platform.
#include <QtGui/QFont>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GuiTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
        sans.setPointSize(9);
        QApplication::setFont(sans);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[24] = "PelkDbServiceUiTests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

} // namespace
