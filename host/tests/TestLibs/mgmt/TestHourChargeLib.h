// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The libraries behind the billable-hour window, recording what they are sent and raising the
// data-change events of id 2006 the real ones raise: "case.newhourcharge" DataAdded for the item named
// by the setting "newguid" (the dialog saved it), "case.copyhourcharge" DataAdded for the item named
// by the setting "copyguid" with "立即开始" ticked (start_flag 1), "case.edithourcharge" DataUpdated and
// "case.delhourcharge" DataDeleted for their option "guid"; "case.sumhourcharge" raises nothing.
// "rpt.runmodal" stands for the modal report viewer: it reads the rows of table "D_DATA" of the file
// named by option "rpt_data_file" and deletes the file, as the viewer does when it closes.
//
// Settings are dynamic properties, set by module options of the same name too. For a command <name>:
//   "result.<name>"  "success" (the default), "fail" (nothing raised, the file kept) or "cancel";
//   "error.<name>"   the error text of a failure (default "<name> failed.").
// What happened: "commands" (every command XML handled, in order), "names" (lower-case names),
// "report.rows" (the "D_DATA" rows of the last report as row XML of "col" name/value pairs, in rowid
// order) and "report.error" (why the file could not be read; empty when it was).
class TestHourChargeLib : public TestRecordingCmdLib
{
    Q_OBJECT

public:
    explicit TestHourChargeLib(QObject *parent = nullptr);
    ~TestHourChargeLib() override;

    // The claimed command names, lower case; inline so that a test seeding their right keys reads them.
    static QStringList HourChargeCommands()
    {
        return {QStringLiteral("case.newhourcharge"), QStringLiteral("case.copyhourcharge"),
                QStringLiteral("case.edithourcharge"), QStringLiteral("case.delhourcharge"),
                QStringLiteral("case.sumhourcharge"),
                QStringLiteral("rpt.runmodal")};
    }

protected:
    ENUM_CMD_RESULT Answer(const QString &name, const QString &sCmdXml, QString &sResultXml) override;

private:
    void prvViewReport(const QString &sDataFile);
};
