// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

// The installed programs on the user's desktop: a menu entry for the workstation ("pelk") and the
// fee calculator ("pelkcalc") in the user's XDG data folder ($XDG_DATA_HOME, by default
// ~/.local/share): applications/<program>.desktop, and the program's icons of every size the
// installation keeps (share/icons/hicolor/<size>/apps/<program>.png) copied to icons/hicolor, where
// the desktop looks for them.
namespace phost::DesktopEntries {

// Writes the entries and icons for the programs installed in sRoot/bin (the calculator only when it
// is installed), each entry starting its program by its absolute path; entries and icons written
// before are replaced. True with the applications folder in sMessage; false with the reason.
bool Register(const QString &sRoot, QString &sMessage);

// The icon of an installed program from the files of every size its installation keeps; a null icon
// when there are none (a program run from the build tree).
QIcon InstalledIcon(const QString &sRoot, const QString &sProgram);

// The plain keys of a desktop entry file's "[Desktop Entry]" group (localised keys such as
// "Name[zh_CN]" are left alone; the first of a repeated key counts); all empty when the file is
// missing, too long to be an entry, or has no such group.
struct Entry
{
    QString type;
    QString name;
    QString icon;
    QString exec;
};
Entry Read(const QString &sFile);

} // namespace phost::DesktopEntries
