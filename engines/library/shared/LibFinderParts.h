// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <optional>
#include <span>

// What the library's two finder windows (templates, materials) read and build alike.
namespace LibFinderParts {

// One column of a finder's list; the caption's alignment is centred and no column is editable.
struct ListColumn
{
    const char *field;
    const char *caption;
    const char *align;
    int width;
    bool visible;
    bool selectable;
    bool removable;
    bool resizable;
    bool sortable;
};

// The list's column definition ("<def>" with one "col" per column).
QString ColumnDefinition(std::span<const ListColumn> cColumns);

struct FinderOptions
{
    bool showOKButton = true;
    std::optional<QString> okText;
};

// "showokbutton" (a number other than 0 shows, default "1") and "oktext"; nothing for an empty text or
// one that does not parse.
std::optional<FinderOptions> ReadFinderOptions(const QString &sOptionXml);

} // namespace LibFinderParts
