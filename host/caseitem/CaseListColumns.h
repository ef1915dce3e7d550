// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <span>

// One column of a case-window list as its column definition states it.
struct CaseListColumn
{
    const char16_t *field;
    const char16_t *caption;
    char align; // 'l' or 'r'
    int width;
    // visible, selectable, removable, resizable, editable, sortable: 'x' set, '-' not; an optional
    // seventh 'x' makes the column the tree column
    const char *flags;
    // How its cells show their values: "amount", "date", "datetime"; nullptr as they are.
    const char *form = nullptr;
};

// The column definition XML ("def" of "col" elements, headers centred) of the columns in order.
QString CaseListColumnDefinition(std::span<const CaseListColumn> cColumns);
