// SPDX-License-Identifier: GPL-3.0-or-later
#include "TplLib.h"

#include "LibraryThisUtils.h"

#include "PcuCommand.h"

#include "PelkError.h"

namespace EngineUtils = pce3::ThisUtils;

TplLib::TplLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("tpllib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("TplLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_TPL})
{
    // Never answer success for a command whose handler does not exist yet.
    const PcuCommandTable::Handler notYet = [](const PcuCommand &cmd, QString &, IPelkCmdProcess *, QWidget *) -> ENUM_CMD_RESULT {
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Command not available yet - ") + cmd.Name());
    };
    struct Command
    {
        const char *name;
        bool enabled;
        bool handled;
    };
    // In the order of the table; rows without handler are refused as unsupported by the frame.
    const Command commands[] = {
        {"tpl.new", true, true},          {"tpl.edit", true, true},       {"tpl.view", true, true},
        {"tpl.editfile", true, true},     {"tpl.viewfile", true, true},   {"tpl.viewsample", false, false},
        {"tpl.delete", true, true},       {"tpl.gettpl", true, true},     {"tpl.find", true, true},
        {"tpl.finditems", true, true},    {"tpl.getfindcondition", true, true},
        {"tpl.importfile", true, true},   {"tpl.importlib", true, false}, {"tpl.exportfile", true, false},
    };
    for (const Command &c : commands)
        m_cmdTable.Add({QLatin1String(c.name), c.enabled, {}, c.handled ? notYet : PcuCommandTable::Handler()});
}

TplLib::~TplLib() = default;

QString TplLib::ModuleGUID() const
{
    // As the library always answered it, mixed case included.
    return QStringLiteral("{D252F7B6-F1C3-4f2f-8664-C7B599901252}");
}

bool TplLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list><item name='s_s_doc_file_type'/><item name='s_s_doc_type'/>"
                                   "<item name='d_emp'/></list>");
    return true;
}
