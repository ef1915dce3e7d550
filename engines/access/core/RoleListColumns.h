// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <span>

// One column of a list's column definition, in the attribute order of the definition.
struct RoleListColumn
{
    const char16_t *field;
    const char16_t *caption;
    const char16_t *capalign;
    const char16_t *align;
    const char16_t *width;
    const char16_t *visible;
    const char16_t *selectable;
    const char16_t *removable;
    const char16_t *resizable;
    const char16_t *editable;
    const char16_t *sortable;
};

// The column definition XML of the columns: root "def", one "col" per column.
QString RoleListColumnDefinition(std::span<const RoleListColumn> cColumns);
