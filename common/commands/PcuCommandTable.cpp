// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuCommandTable.h"

#include "PcuCommand.h"

#include "PelkName.h"

// Keeps the rows in insertion order and finds one by a linear scan, so of two rows with the same
// name the first is found and enabled.
PcuCommandTable::PcuCommandTable(std::initializer_list<Row> cRows)
{
    for (const Row &row : cRows)
        Add(row);
}

void PcuCommandTable::Add(Row cRow)
{
    cRow.name = pelk::name::asciiLower(cRow.name);
    // Runs after the lowering: a row named UI.Exit without a group gets the group ui.exit.
    if (cRow.group.isEmpty())
        cRow.group = cRow.name;
    m_rows.push_back(std::move(cRow));
}

const PcuCommandTable::Row *PcuCommandTable::Find(const PcuCommand &cCommand) const
{
    return cCommand.IsNamed() ? Find(cCommand.NormalName()) : nullptr;
}

const PcuCommandTable::Row *PcuCommandTable::Find(QStringView sNormalName) const
{
    for (const Row &row : m_rows) {
        if (row.name == sNormalName)
            return &row;
    }
    return nullptr;
}

bool PcuCommandTable::IsEnabled(const PcuCommand &cCommand) const
{
    const Row *row = Find(cCommand);
    return row && row->enabled;
}

// Compares the name as given, without lowering it, so callers pass lower case.
bool PcuCommandTable::Enable(QStringView sNormalName)
{
    for (Row &row : m_rows) {
        if (row.name == sNormalName) {
            row.enabled = true;
            return true;
        }
    }
    return false;
}
