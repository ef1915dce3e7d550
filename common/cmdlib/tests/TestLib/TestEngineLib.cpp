// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestEngineLib.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

// Builds a small command library with one handler that succeeds and one that fails. The
// constructor fills the command table with lambdas, which the frame runs when a command reaches
// their row. Handlers report failure by throwing, and the frame turns the exception into its error
// row.
TestEngineLib::TestEngineLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("testlib"), QStringLiteral("测试引擎"), PELK_MODULETYPE_CMDHANDLERLIB)
{
    setObjectName(QStringLiteral("TestEngineLib"));
    m_cmdTable = PcuCommandTable{
        {QStringLiteral("test.echo"), true, {},
         [this](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *) {
             PcuGeneralItems row;
             row.Add(QStringLiteral("text"), cmd.Option(QStringLiteral("text")));
             // Read when the command runs, not at construction, so an option set later still
             // counts.
             row.Add(QStringLiteral("greeting"), ModuleOption(QStringLiteral("greeting")));
             QString message;
             // Thrown so that a row that could not be written does not pass for a success.
             if (!row.Save(result, QStringLiteral("row"), QStringLiteral("col"), &message))
                 throw pelk::Error(pelk::ErrorNumber::Internal, message);
             return RCR_RESULT_SUCCESS;
         }},
        {QStringLiteral("test.fail"), false, {},
         [](const PcuCommand &cmd, QString &, IPelkCmdProcess *, QWidget *) -> ENUM_CMD_RESULT {
             throw pelk::Error(pelk::ErrorNumber::InvalidCall, cmd.Option(QStringLiteral("why")));
         }},
    };
}

TestEngineLib::~TestEngineLib() = default;

QString TestEngineLib::ModuleGUID() const
{
    return QStringLiteral("{6E0F3C1A-2B47-4D58-9A61-7C3E2F8B1D04}");
}

QString TestEngineLib::ModuleObject() const
{
    return QStringLiteral("CmdLibTestLib.TestEngineLib");
}

bool TestEngineLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list><item name='s_s_case_type'/></list>");
    return true;
}

bool TestEngineLib::GenerateCommandKey(const PcuCommand &cCommand, QString &sKey)
{
    // Options stay out of the key: test.echo with text=a and with text=b share the key
    // "test.echo".
    sKey = cCommand.NormalName();
    return true;
}
