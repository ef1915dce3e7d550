// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
class QSize;
class QString;

namespace pelk {

// Pictures read by the format their file suffix names. Asking Qt to find the format itself loads every
// image plugin on the machine (gif, ico, jpeg, ...) at the first picture, which costs the start-up; a file
// whose content does not match its suffix is still read by its content. Only a plain file is read: a
// named pipe, a device or a folder gives no picture, at once.
QImage readImage(const QString &path);
bool canReadImage(const QString &path);
// The size readImage's picture will have, from the file's header alone; invalid when that does not
// tell it.
QSize readImageSize(const QString &path);

} // namespace pelk
