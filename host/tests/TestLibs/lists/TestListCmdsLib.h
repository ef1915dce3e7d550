// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The commands the result-list windows send, recorded: the finds, the open, edit and view commands of
// each kind and the document download. Each answers the setting "answer.<name>" as its result text
// (empty: a find cancelled, a command done without answer); "result.<name>" "fail" with "error.<name>"
// refuses it. What happened: "commands" and "names" (TestRecordingCmdLib).
class TestListCmdsLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestListCmdsLib(QObject *parent = nullptr);
    ~TestListCmdsLib() override;

    static QStringList ListCommands()
    {
        return {QStringLiteral("tpl.finditems"),   QStringLiteral("con.finditems"),  QStringLiteral("case.finditems"),
                QStringLiteral("mat.finditems"),   QStringLiteral("tpl.view"),       QStringLiteral("tpl.editfile"),
                QStringLiteral("tpl.edit"),        QStringLiteral("tpl.viewfile"),   QStringLiteral("con.edit"),
                QStringLiteral("con.view"),        QStringLiteral("case.openbyguid"), QStringLiteral("mat.edit"),
                QStringLiteral("mat.view"),        QStringLiteral("case.editdocfile"), QStringLiteral("case.viewdocfile"),
                QStringLiteral("case.docdownload")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
