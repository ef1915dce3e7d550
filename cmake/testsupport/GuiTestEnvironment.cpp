// SPDX-License-Identifier: GPL-3.0-or-later
// The QApplication of a window test program, on Qt's offscreen platform and with the application
// font the programs set.
#include "TestApplication.h"

#include <QtGui/QFont>
#include <QtWidgets/QApplication>

namespace {

class GuiTestEnvironment : public TestApplication<QApplication>
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication::SetUp();
        QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
        sans.setPointSize(9);
        QApplication::setFont(sans);
    }
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

} // namespace
