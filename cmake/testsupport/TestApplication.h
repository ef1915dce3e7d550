// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

// One application object for every test of a test program, made before the first test and destroyed
// after the last. Its argument 0 is the program's own, as in a real start.
template<class Application>
class TestApplication : public ::testing::Environment
{
public:
    void SetUp() override { m_app = std::make_unique<Application>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char *m_argv[2] = {program_invocation_name, nullptr};
    std::unique_ptr<Application> m_app;
};
