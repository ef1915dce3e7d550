// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDeptDateLib.h"

// Claims one command and answers it with the setting "row", read anew each time, so a test can
// change the period or switch to a cancel between commands.
TestDeptDateLib::TestDeptDateLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-DEPTDATE-LIB}"), QStringLiteral("TestDeptDateLib"),
                          {QStringLiteral("tools.gc_deptdate")}, parent)
{
}

TestDeptDateLib::~TestDeptDateLib() = default;

ENUM_CMD_RESULT TestDeptDateLib::Answer(const QString &, const QString &, QString &sResultXml)
{
    sResultXml = Setting(QStringLiteral("row"));
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}
