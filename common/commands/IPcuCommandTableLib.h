// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class IPelkCmdProcess;
class PcuCommand;
class PcuCommandTable;
class QWidget;

// A command library that describes its commands with a command table: the host's library manager
// hands it the command it has read once, instead of the text its IPelkCmdHandlerLib members would read
// again. The members mean what the IPelkCmdHandlerLib members of the same names mean.
class IPcuCommandTableLib
{
public:
    virtual ~IPcuCommandTableLib() = default;

    // The library's commands (owned by the library).
    virtual const PcuCommandTable &CommandTable() const = 0;
    virtual bool CanHandleCommand(const PcuCommand &cCommand) = 0;
    virtual bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) = 0;
    virtual ENUM_CMD_RESULT HandleCommand(const PcuCommand &cCommand, QString &sResultXml,
                                          IPelkCmdProcess *cHandleProcess, QWidget *ParentForm) = 0;
};

Q_DECLARE_INTERFACE(IPcuCommandTableLib, "org.pelk.IPcuCommandTableLib/1.0")
