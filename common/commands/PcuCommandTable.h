// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <functional>
#include <initializer_list>
#include <vector>

class IPelkCmdProcess;
class PcuCommand;
class QWidget;

// The commands of one command library, in order: the only list of them. Each row names a command (in
// lower case), whether it is enabled, the group of the command configuration file that configures it,
// and the operation that runs it. The right key of a row's commands follows from the command itself
// (PcuCommand::RightKey). The built-in libraries and the engine libraries all describe their commands
// this way.
class PcuCommandTable
{
public:
    // Runs a validated command: sResultXml receives the result text (the next command for
    // RCR_RESULT_FORWARD); the process and parent window are the host's.
    using Handler = std::function<ENUM_CMD_RESULT(const PcuCommand &cCommand, QString &sResultXml,
                                                  IPelkCmdProcess *cProcess, QWidget *ParentForm)>;

    struct Row
    {
        // The command's name in lower case.
        QString name;
        // Enabled from the start; a disabled command is enabled when the configuration file has its group.
        bool enabled = false;
        // The configuration file's group of the command; its name unless given.
        QString group;
        // Empty for a command the library accepts but does not run here (it is refused as unsupported).
        Handler handler;
    };

    PcuCommandTable() = default;
    PcuCommandTable(std::initializer_list<Row> cRows);

    // Adds a row at the end; its name is kept in lower case and an empty group becomes the name.
    void Add(Row cRow);
    qsizetype Count() const { return qsizetype(m_rows.size()); }
    std::vector<Row>::const_iterator begin() const { return m_rows.cbegin(); }
    std::vector<Row>::const_iterator end() const { return m_rows.cend(); }

    // The row of the command (compared by the normal name); nullptr when the table has none.
    const Row *Find(const PcuCommand &cCommand) const;
    const Row *Find(QStringView sNormalName) const;
    // True when the command names an enabled row.
    bool IsEnabled(const PcuCommand &cCommand) const;
    // Enables the row of that name; false when there is none.
    bool Enable(QStringView sNormalName);

private:
    std::vector<Row> m_rows;
};
