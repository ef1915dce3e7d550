// SPDX-License-Identifier: GPL-3.0-or-later
// One QCoreApplication for the host's unit tests: the program's own folder, which the installation
// check compares, is known only through an application object.
#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CoreTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = std::make_unique<QCoreApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[20] = "PelkHostUnitTests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new CoreTestEnvironment);

} // namespace
