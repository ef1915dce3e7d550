// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

// An engine library made from the frame, section "testlib":
// - "test.echo" (enabled from the start) answers <row><col name="text" .../><col name="greeting" .../>
//   </row>: the command's option "text" and the module option "greeting";
// - "test.fail" (enabled by the configuration) fails with the command's option "why" as the error.
class TestEngineLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    TestEngineLib();
    ~TestEngineLib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    bool GetLookupDataList(QString &sLookDataList) override;
    // The lower-case command name.
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override;
};
