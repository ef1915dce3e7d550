// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>

class IPelkSkin;

namespace phost {

// A picture file that a skin names, relative to the skin's data folder (either separator), read by
// its content; a null picture when the name is empty, leads out of that folder or does not read.
QPixmap SkinPictureFile(IPelkSkin *cSkin, const QString &sFileName);

// The checked path of the picture file named by option sName of group "picture" in section sSection
// of the skin, without reading it; empty where SkinPicture gives no picture for want of a file.
QString SkinPicturePath(IPelkSkin *cSkin, const QString &sSection, const QString &sName);

// The picture named by option sName of group "picture" in section sSection of the skin.
QPixmap SkinPicture(IPelkSkin *cSkin, const QString &sSection, const QString &sName);

} // namespace phost
