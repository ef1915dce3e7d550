// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The libraries behind the case management window, recording what they are sent and raising the
// data-change events the real ones raise: "case.new" raises DataAdded of id 2000 for the case named
// by the setting "newguid" (the wizard saved it), "case.delete" DataDeleted of id 2000 for its option
// "guid"; "case.finditems", "case.openbyguid" and "access.setcase" raise nothing.
//
// Settings are dynamic properties, set by module options of the same name too. For a command <name>:
//   "result.<name>"  "success" (the default), "fail" or "cancel" (nothing raised, no result text);
//   "answer.<name>"  the result text of a success (the found cases of "case.finditems");
//   "error.<name>"   the error text of a failure (default "<name> failed.").
// What happened: "commands" (every command XML handled, in order) and "names" (lower-case names).
class TestCaseMgmtLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestCaseMgmtLib(QObject *parent = nullptr);
    ~TestCaseMgmtLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList CaseMgmtCommands()
    {
        return {QStringLiteral("case.finditems"), QStringLiteral("access.setcase"), QStringLiteral("case.new"),
                QStringLiteral("case.openbyguid"), QStringLiteral("case.delete")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
