// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QPainter>

namespace {

// Builds the skin folders the tests work on and reads pictures back from icons. UseFixture copies
// a fixture into the test's temporary folder and then draws pictures of known plain colours, so
// that a single pixel tells a test which picture, mask or transparent part it got. A failed ASSERT
// leaves only the function it stands in, so a caller of UseFixture has to check for fatal failures
// itself.
void CopyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source folder is kept, so "old/x.png" lands in "old" again. The
        // target folder must end with a separator, as the two are simply joined.
        const QString target = to + QDir(from).relativeFilePath(file);
        // QFile::copy does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

void Draw(const QString &file, int size, const QColor &background, const QRect &square, const QColor &color)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(background);
    // An empty rectangle, passed as {}, leaves the plain background, and the colour is then not
    // used.
    if (!square.isNull()) {
        QPainter painter(&image);
        painter.fillRect(square, color);
    }
    ASSERT_TRUE(image.save(file, "PNG")) << file.toStdString();
}

} // namespace

void SkinFolderTest::UseFixture(const QString &sFixture)
{
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + u'/';
    CopyFolder(qEnvironmentVariable("PELK_TEST_DATA") + QStringLiteral("/skins/") + sFixture, folder);
    const QString pics = folder + QStringLiteral("pics/");
    QDir().mkpath(pics);
    Draw(pics + QStringLiteral("ok16.png"), 16, kMagenta, QRect(4, 4, 8, 8), kGreen);
    Draw(pics + QStringLiteral("share16.png"), 16, kMagenta, QRect(12, 12, 4, 4), kBlue);
    Draw(pics + QStringLiteral("folder16.png"), 16, kYellow, {}, {});
    Draw(pics + QStringLiteral("okalpha16.png"), 16, kRed, {}, {});
    Draw(pics + QStringLiteral("ok32.png"), 32, kDarkGreen, {}, {});
    Draw(pics + QStringLiteral("company32.png"), 32, kGray, QRect(0, 0, 4, 4), kMagenta);
}

QString SkinFolderTest::Path(const QString &sName) const
{
    return folder + sName;
}

QImage ImageOf(const QIcon &icon)
{
    // A null icon has no sizes, and first() must not be called on an empty list.
    const QList<QSize> sizes = icon.availableSizes();
    if (icon.isNull() || sizes.isEmpty())
        return {};
    // One fixed format lets images from different icons be compared with each other, since images
    // of different formats do not compare equal.
    return icon.pixmap(sizes.first()).toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor PixelOf(const QImage &image, int x, int y)
{
    const QColor color = image.pixelColor(x, y);
    // A fully transparent pixel can still carry red, green and blue values; mapping it to one
    // constant keeps them out of the comparison.
    return color.alpha() == 0 ? kClear : color;
}
