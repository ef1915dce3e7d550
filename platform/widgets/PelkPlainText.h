// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pelk {

// A tool tip that shows a text a user, a file or another program supplied. Qt lays a tool tip out as
// HTML when its start looks like a tag, and then reads the pictures it names (file: too); such a text
// is escaped inside a paragraph of our own so that it reads as typed. Any other text is kept as it is.
QString plainToolTip(const QString &sText);

} // namespace pelk
