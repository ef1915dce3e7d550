// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseCmdsLib.h"

// Hands its GUID, class name and command list to the recording base, and answers with success and
// an emptied result text.
TestCaseCmdsLib::TestCaseCmdsLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-CASECMDS-LIB}"), QStringLiteral("TestCaseCmdsLib"),
                          CaseCmdsCommands(), parent)
{
}

TestCaseCmdsLib::~TestCaseCmdsLib() = default;

ENUM_CMD_RESULT TestCaseCmdsLib::Answer(const QString &, const QString &, QString &sResultXml)
{
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}
