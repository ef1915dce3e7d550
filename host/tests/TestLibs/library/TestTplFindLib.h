// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The finders' commands as the dialogs send them, the template finder's "tpl.find" and the document
// finder's "case.docfind": answers the setting "row" (a dynamic property, or a module option of that
// name) as the chosen list rows; an empty one as a cancelled search. "result.<name>" "fail" or "cancel"
// as every recording library.
class TestTplFindLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestTplFindLib(QObject *parent = nullptr);
    ~TestTplFindLib() override;

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
