// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// What the case engine's commands send through the host, recorded: the recent-case list
// ("ui.addrecentopencase", "ui.removerecentopencase"), opening a case ("case.openbyguid"; list the case
// engine ahead of this library to have that one answer it) and the case window it forwards to
// ("case.opencasebyguid"). Each succeeds with no result text.
//
// Settings are dynamic properties, set by module options of the same name too: "result.<name>"
// "success" (the default), "fail" or "cancel"; "error.<name>" the error text of a failure.
// What happened: "commands" (every command XML handled, in order) and "names" (lower-case names).
class TestCaseCmdsLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestCaseCmdsLib(QObject *parent = nullptr);
    ~TestCaseCmdsLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList CaseCmdsCommands()
    {
        return {QStringLiteral("ui.addrecentopencase"), QStringLiteral("ui.removerecentopencase"),
                QStringLiteral("case.openbyguid"), QStringLiteral("case.opencasebyguid")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
