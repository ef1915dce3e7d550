// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The libraries behind the contact management window, recording what they are sent and raising the
// data-change events the contacts engine raises while its command runs: "con.new" DataAdded of id 1000
// and "con.newlog" DataAdded of id 1001 for the setting "newguid.<name>" (the dialog saved it; nothing
// without one), "con.edit" and "con.editlog" DataUpdated for their option "guid", "con.delete" and
// "con.deletelog" DataDeleted for their option "guid" with an empty row. The other commands
// ("con.finditems", "con.view", "con.viewlog", "access.setcontact", "pm.sendsms", "email.compose",
// "case.openbyguid") raise nothing.
//
// Settings are dynamic properties, set by module options of the same name too. For a command <name>:
//   "row.<name>"     the row the event carries (new and edit);
//   "newguid.<name>" the GUID a new contact or log gets;
//   "result.<name>"  "success" (the default), "fail" or "cancel" (nothing raised, no result text);
//   "answer.<name>"  the result text of a success (the found contacts of "con.finditems");
//   "error.<name>"   the error text of a failure (default "<name> failed.").
// What happened: "commands" (every command XML handled, in order) and "names" (lower-case names).
class TestContactMgmtLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestContactMgmtLib(QObject *parent = nullptr);
    ~TestContactMgmtLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList ContactMgmtCommands()
    {
        return {QStringLiteral("con.finditems"), QStringLiteral("con.new"),         QStringLiteral("con.edit"),
                QStringLiteral("con.view"),      QStringLiteral("con.delete"),      QStringLiteral("con.newlog"),
                QStringLiteral("con.editlog"),   QStringLiteral("con.viewlog"),     QStringLiteral("con.deletelog"),
                QStringLiteral("access.setcontact"), QStringLiteral("pm.sendsms"), QStringLiteral("email.compose"),
                QStringLiteral("case.openbyguid")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
