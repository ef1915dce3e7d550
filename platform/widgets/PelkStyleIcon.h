// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QStyle>

namespace pelk {

// The style's standard picture, asked of the style only when the icon is first drawn or measured.
// Qt reads a standard picture from its file the moment it is asked, and its first picture file loads
// every image plugin on the machine: a window made before the logon that shows its pictures only after
// it takes this instead. When the style is gone by then, the application's style answers.
QIcon lazyStandardIcon(const QStyle *cStyle, QStyle::StandardPixmap nPicture);

} // namespace pelk
