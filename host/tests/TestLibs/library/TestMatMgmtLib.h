// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The material and case-reference commands behind the material management window, recording what
// they are sent and raising the data-change events of id 4000 the material library raises while its
// command runs: "mat.newbook", "mat.newebook" and "mat.newweblink" DataAdded for the setting
// "newguid.<name>" (nothing without one), "mat.edit" DataUpdated and "mat.delete" DataDeleted for
// their option "guid". "mat.prepareview", "mat.finditems" and "case.newref_lib" answer
// "answer.<name>"; an empty answer of the last two is a cancel. Settings and what happened as
// TestContactMgmtLib's.
class TestMatMgmtLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestMatMgmtLib(QObject *parent = nullptr);
    ~TestMatMgmtLib() override;

    static QStringList MatMgmtCommands()
    {
        return {QStringLiteral("mat.newbook"),     QStringLiteral("mat.newebook"),  QStringLiteral("mat.newweblink"),
                QStringLiteral("mat.edit"),        QStringLiteral("mat.delete"),    QStringLiteral("mat.prepareview"),
                QStringLiteral("mat.finditems"),   QStringLiteral("case.newref_lib")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
