// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPicture.h"

#include "IPelkSkin.h"
#include "PelkImage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace phost {

namespace {

// Finds the picture files that a skin names and reads them. SkinPicture and SkinPicturePath first
// look the file name up in the skin's options, and checkedPath turns a name into a full path or an
// empty text. SkinPictureFile reads only what checkedPath returns.
QString checkedPath(IPelkSkin *cSkin, const QString &sFileName)
{
    QString file = sFileName.trimmed();
    if (!cSkin || file.isEmpty())
        return {};
    const QString folder = cSkin->SkinDataFolder();
    if (folder.isEmpty())
        return {};
    file.replace(u'\\', u'/');
    // The closing slash ends the prefix test at a folder boundary: with root /skins/a/ the name
    // "../ab/x.png" cleans to /skins/ab/x.png and is refused.
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(file));
    if (!path.startsWith(root) || !QFileInfo(path).isFile())
        return {};
    return path;
}

} // namespace

QPixmap SkinPictureFile(IPelkSkin *cSkin, const QString &sFileName)
{
    const QString path = checkedPath(cSkin, sFileName);
    if (path.isEmpty())
        return {};
    const QImage image = pelk::readImage(path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QString SkinPicturePath(IPelkSkin *cSkin, const QString &sSection, const QString &sName)
{
    QString file;
    if (!cSkin || !cSkin->GetOption(sSection, QStringLiteral("picture"), sName, file))
        return {};
    return checkedPath(cSkin, file);
}

QPixmap SkinPicture(IPelkSkin *cSkin, const QString &sSection, const QString &sName)
{
    QString file;
    if (!cSkin || !cSkin->GetOption(sSection, QStringLiteral("picture"), sName, file))
        return {};
    return SkinPictureFile(cSkin, file);
}

} // namespace phost
