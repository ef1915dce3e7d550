// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostTestSupport.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

// A skin whose data files lie in a folder of the test's, with small icons of given ids.
class FolderSkin : public FakeSkin
{
public:
    using FakeSkin::FakeSkin;
    QString SkinDataFolder() const override { return folder; }
    QString GetDataFileFullName(const QString &sDataFilename) const override { return folder + sDataFilename; }
    qint32 SmallIconMaskColor() const override { return 0xFF00FF; }
    QIcon GetSmallIcon(const QString &sIconID, const QString & = {}) override
    {
        if (!iconIds.contains(sIconID))
            return {};
        QPixmap picture(16, 16);
        picture.fill(Qt::darkGreen);
        return QIcon(picture);
    }

    QString folder;
    QStringList iconIds;
};

// Saves a picture file of the size in one colour in the folder and names it in the skin's section;
// false when the file does not save.
inline bool SaveSkinPicture(FolderSkin &skin, const QTemporaryDir &dir, const QString &sSection,
                            const QString &sName, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString file = sName + QStringLiteral(".png");
    if (!image.save(dir.filePath(file)))
        return false;
    skin.options.insert(sSection + QStringLiteral("/picture/") + sName, file);
    return true;
}
