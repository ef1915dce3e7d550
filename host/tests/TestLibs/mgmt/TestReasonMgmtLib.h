// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The master-data library behind the case-reason window, for its category and item commands
// "mgmt.<verb><kind>" (verbs new, edit, view, del; kinds casereasoncat, casereason, biztypefs,
// biztypezc). Like the real library it writes through the definitions "<family>.additem",
// "<family>.updateitem" and "<family>.deleteitem" (families reasoncat, reason, biztypefs, biztypezc)
// with the host's engine and raises DataAdded, DataUpdated or DataDeleted of id 6005 to 6008 on the
// listener the host hands out for 6000, while the command runs. View commands write nothing.
//
// Settings are dynamic properties, set by module options of the same name too. For a command <name>:
//   "row.<name>"     the row the dialog saves (new and edit): general items "row" of "col"; a new
//                    category takes the option "reason_cat_guid" as its _pguid_, a new case reason as
//                    its reason_cat_guid; the event carries the row's _guid_ (new) or the option "guid";
//   "result.<name>"  "success" (the default), "fail" or "cancel" (nothing written or raised);
//   "error.<name>"   the error text of a failure (default "<name> failed.").
// What happened: "commands" (every command XML handled, in order) and "names" (lower-case names).
class TestReasonMgmtLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestReasonMgmtLib(QObject *parent = nullptr);
    ~TestReasonMgmtLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList ReasonMgmtCommands()
    {
        QStringList names;
        for (const char *verb : {"new", "edit", "view", "del"}) {
            for (const char *kind : {"casereasoncat", "casereason", "biztypefs", "biztypezc"})
                names.append(QStringLiteral("mgmt.") + QLatin1String(verb) + QLatin1String(kind));
        }
        return names;
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;

private:
    // Writes and announces the command's change; false with m_err set when a write fails.
    bool prvWrite(const QString &sName, const QString &sCmdXml);
};
