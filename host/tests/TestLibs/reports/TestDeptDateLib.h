// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The period dialog the chart modules ask for, "tools.gc_deptdate": answers the setting "row" (a
// dynamic property, or a module option of that name) as the chosen period; an empty one as a
// cancelled dialog. Each command is recorded, "result.<name>" "fail" or "cancel" as every recording
// library.
class TestDeptDateLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestDeptDateLib(QObject *parent = nullptr);
    ~TestDeptDateLib() override;

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
