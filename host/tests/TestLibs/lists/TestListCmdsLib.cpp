// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestListCmdsLib.h"

// Answers each list command with the text configured under its name and reports success even when
// that text is empty, leaving its meaning to the caller.
TestListCmdsLib::TestListCmdsLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-LISTCMDS-LIB}"), QStringLiteral("TestListCmdsLib"), ListCommands(),
                          parent)
{
}

TestListCmdsLib::~TestListCmdsLib() = default;

ENUM_CMD_RESULT TestListCmdsLib::Answer(const QString &name, const QString &, QString &sResultXml)
{
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
