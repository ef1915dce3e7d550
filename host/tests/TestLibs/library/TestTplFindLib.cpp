// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestTplFindLib.h"

// Gives both search commands the same answer, read from the setting on each call, so a test can
// switch between found rows and a cancelled search.
TestTplFindLib::TestTplFindLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-TPLFIND-LIB}"), QStringLiteral("TestTplFindLib"),
                          {QStringLiteral("tpl.find"), QStringLiteral("case.docfind")}, parent)
{
}

TestTplFindLib::~TestTplFindLib() = default;

ENUM_CMD_RESULT TestTplFindLib::Answer(const QString &, const QString &, QString &sResultXml)
{
    sResultXml = Setting(QStringLiteral("row"));
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}
