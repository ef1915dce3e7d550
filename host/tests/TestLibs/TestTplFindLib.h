// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The template finder's command "tpl.find" as the document dialogs send it: answers the setting "row"
// (a dynamic property, or a module option of that name) as the chosen template's list row; an empty
// one as a cancelled search. "result.tpl.find" "fail" or "cancel" as every recording library.
class TestTplFindLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestTplFindLib(QObject *parent = nullptr);
    ~TestTplFindLib() override;

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
