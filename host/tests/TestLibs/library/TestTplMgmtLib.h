// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The template commands behind the template management window, recording what they are sent and
// raising the data-change events of id 3000 the template library raises while its command runs:
// "tpl.new" and "tpl.importfile" DataAdded for the setting "newguid.<name>" (nothing without one),
// "tpl.edit" DataUpdated and "tpl.delete" DataDeleted for their option "guid". "tpl.editfile" and
// "tpl.viewfile" raise nothing; "tpl.finditems" answers "answer.tpl.finditems" (empty: cancelled).
// Settings and what happened as TestContactMgmtLib's.
class TestTplMgmtLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestTplMgmtLib(QObject *parent = nullptr);
    ~TestTplMgmtLib() override;

    static QStringList TplMgmtCommands()
    {
        return {QStringLiteral("tpl.new"),      QStringLiteral("tpl.importfile"), QStringLiteral("tpl.edit"),
                QStringLiteral("tpl.editfile"), QStringLiteral("tpl.viewfile"),   QStringLiteral("tpl.delete"),
                QStringLiteral("tpl.finditems")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
