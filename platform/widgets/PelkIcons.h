// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QStyle>

#include <functional>

class QString;

namespace pelk {

// Icons every window shows the same, made once per process and shared: a style makes a new icon
// at every call, whose pictures are read and scaled again when it is first painted, and windows ask
// for the same few at every open. The GUI thread's; dropped when the application ends.

// The icon kept under sKey, made by fnMake the first time the process asks for it (a null icon made
// is kept as well).
QIcon sharedIcon(const QString &sKey, const std::function<QIcon()> &fnMake);
// The application style's standard icon, made once for the style in use.
QIcon standardIcon(QStyle::StandardPixmap eIcon);

} // namespace pelk
