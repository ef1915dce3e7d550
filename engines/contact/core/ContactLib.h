// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <span>

class PcuGeneralItems;

// The command library of the contacts engine, created as "PelkCmdEngine.ContactLib": the thirteen
// "con." commands (the log commands and two search commands enabled from the start, the others once
// section "contactlib" of the command configuration file configures them), the contact windows'
// lookup lists and the listener of the contact group (1000, which carries the contact logs' 1001 too).
//
// The dispatcher runs the handler of the lower-cased name. A handler checks the user's right on the
// contact where the command touches one, and leaves the work to the engine's data classes and
// windows; those that are not part of the engine yet fail the command with "Command not available
// yet - " and the command XML. A handler that fails throws (pelk::Error); HandleCmd writes the error
// row.
class ContactLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    using Handler = ENUM_CMD_RESULT (ContactLib::*)(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                                    QString &sResultXml, QWidget *ParentForm);
    struct DispatchEntry
    {
        const char16_t *name;
        Handler handler;
    };

    ContactLib();
    ~ContactLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

    // The dispatch table in the order the names are compared.
    static std::span<const DispatchEntry> DispatchTable();
    // The search commands split their options with the frame's SplitFindOptions: exactly "data" (letter
    // case counts) makes an item condition data, anything else a window option.

private:
    ENUM_CMD_RESULT DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, QWidget *ParentForm);

    ENUM_CMD_RESULT HandleConNew(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleConEdit(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleConDelete(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleConView(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    // "con.find", "con.finditems" and "con.getfindcondition".
    ENUM_CMD_RESULT HandleConFind(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    // "con.newlog", "con.editlog", "con.deletelog" and "con.viewlog".
    ENUM_CMD_RESULT HandleConLog(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleConPrintLabel(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
};
