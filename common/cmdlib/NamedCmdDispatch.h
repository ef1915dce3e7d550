// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuCommandTable.h"
#include "PcuGeneralItems.h"

#include "PelkInterfaceEnums.h"

#include "PelkError.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <span>

class IPelkCmdProcess;
class QWidget;

// The dispatch by name of an engine library Lib whose handlers take the command's name as written,
// its options, the result text, the host's process and the owner of its dialogs: a table of normal
// names with their handlers, compared in order.
template <class Lib>
struct NamedCmdDispatch
{
    using Handler = ENUM_CMD_RESULT (Lib::*)(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                             QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                             QWidget *ParentForm);
    struct Entry
    {
        const char16_t *name;
        Handler handler;
    };
    // How the library reads a command's options for its handlers (its CommandParameters).
    using Parameters = void (*)(const PcuCommand &cCommand, PcuGeneralItems &cParams);

    // Runs the command through the first entry of its normal name, the result text cleared first. A
    // malformed command throws. One that no entry names is accepted, so that the host routes it
    // here, but nothing runs it: it is refused as unsupported, never answered with success nor
    // failed without saying why.
    static ENUM_CMD_RESULT Run(Lib &cLib, std::span<const Entry> cTable, Parameters fParameters,
                               const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                               QWidget *ParentForm)
    {
        sResultXml.clear();
        if (!cCommand.IsWellFormed())
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + cCommand.Text());
        const QString &name = cCommand.NormalName();
        for (const Entry &entry : cTable) {
            if (name == QStringView(entry.name)) {
                PcuGeneralItems options;
                fParameters(cCommand, options);
                return (cLib.*entry.handler)(cCommand.Name(), options, sResultXml, cHandleProcess, ParentForm);
            }
        }
        throw PcuCommandRefusal::Unsupported(cCommand.Text());
    }
};

// The command table and lookup list of an engine library that lists its names once.
namespace NamedCmdTable {

// A row per name, in order, enabled from the start and run by cRun.
inline void AddEnabled(PcuCommandTable &cTable, std::span<const char16_t *const> names,
                       const PcuCommandTable::Handler &cRun)
{
    for (const char16_t *name : names)
        cTable.Add({QString::fromUtf16(name), true, {}, cRun});
}

// The lookup lists the host loads for the library, as GetLookupDataList answers them.
inline QString LookupListXml(std::span<const char16_t *const> ids)
{
    QString xml = QStringLiteral("<list>");
    for (const char16_t *id : ids)
        xml += QStringLiteral("<item name='") + QString::fromUtf16(id) + QStringLiteral("'/>");
    return xml + QStringLiteral("</list>");
}

} // namespace NamedCmdTable
