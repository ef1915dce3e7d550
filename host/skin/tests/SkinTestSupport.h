// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <gtest/gtest.h>

class QIcon;

// Colours of the test pictures. Magenta is the small list's mask colour (&HFF00FF).
inline const QColor kMagenta(255, 0, 255);
inline const QColor kGreen(0, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kDarkGreen(0, 128, 0);
inline const QColor kGray(128, 128, 128);
inline const QColor kClear(0, 0, 0, 0);

// A copy of a skin fixture folder of tests/skins in a temporary folder, where a test may change it.
// The pictures of the icon skin are drawn into its "pics" folder:
//   ok16.png       16 x 16 magenta, a green square from (4,4) to (11,11)
//   share16.png    16 x 16 magenta, a blue square from (12,12) to (15,15)
//   folder16.png   16 x 16 yellow
//   okalpha16.png  16 x 16 red
//   ok32.png       32 x 32 dark green
//   company32.png  32 x 32 gray, a magenta square from (0,0) to (3,3)
class SkinFolderTest : public ::testing::Test
{
protected:
    // Copies tests/skins/<sFixture> and draws the pictures; the folder ends with "/".
    void UseFixture(const QString &sFixture);
    // The copied folder followed by the name.
    QString Path(const QString &sName) const;

    QTemporaryDir dir;
    QString folder;
};

// The picture of an icon at its own size (a null image for a null icon).
QImage ImageOf(const QIcon &icon);
// The colour of a pixel with its alpha; a transparent pixel compares as kClear.
QColor PixelOf(const QImage &image, int x, int y);
