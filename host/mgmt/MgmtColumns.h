// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <span>

namespace phost::mgmt {

// One column of a management window's data list as its column definition XML spells it: the
// caption's alignment is centred for every column of these windows.
struct ListColumn
{
    const char16_t *field;
    const char16_t *caption;
    char16_t align; // 'l', 'c' or 'r'
    qint32 width;
    bool visible;
    bool selectable;
    bool removable;
    bool resizable;
    bool editable;
    bool sortable;
};

// The column definition ("def" with one "col" per column, in order) of the data list.
QString ColumnDefinitionXml(std::span<const ListColumn> cColumns);

} // namespace phost::mgmt
