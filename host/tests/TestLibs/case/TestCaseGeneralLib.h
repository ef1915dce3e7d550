// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The libraries behind the case window's general tab, recording what they are sent and raising the
// data-change events the real ones raise while the command runs, with the command's "case_guid" as
// data id: "case.setsfb" 2007, "case.setla" 2008, "case.setcommissionrate" 2009,
// "case.setchargetype" 2010 (each with the row of setting "row.<name>", else a row of the case GUID
// alone), "case.close", "case.file", "case.restore" and "case.prog" 2000. The document commands, the
// reports and "mgmt.selectdealership" raise nothing.
//
// Settings are dynamic properties, set by module options of the same name too. For a command <name>:
//   "result.<name>"  "success" (the default), "fail" or "cancel" (nothing raised, no result text);
//   "answer.<name>"  the result text of a success (the chosen authorities of "mgmt.selectdealership");
//   "error.<name>"   the error text of a failure (default "<name> failed.");
//   "row.<name>"     the data row the event carries.
// What happened: "commands" (every command XML handled, in order) and "names" (lower-case names).
class TestCaseGeneralLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestCaseGeneralLib(QObject *parent = nullptr);
    ~TestCaseGeneralLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList CaseGeneralCommands()
    {
        return {QStringLiteral("mgmt.selectdealership"), QStringLiteral("case.setla"),
                QStringLiteral("case.setsfb"),           QStringLiteral("case.setcommissionrate"),
                QStringLiteral("case.setchargetype"),    QStringLiteral("case.editdocfile"),
                QStringLiteral("case.viewdocfile"),      QStringLiteral("rpt.runmodal"),
                QStringLiteral("case.close"),            QStringLiteral("case.file"),
                QStringLiteral("case.restore"),          QStringLiteral("case.prog")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;
};
