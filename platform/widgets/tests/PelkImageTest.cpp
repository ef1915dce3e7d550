// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures read by their suffix's format, and by their content when the suffix is wrong.
#include "PelkImage.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage sample()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 200));
    return image;
}

} // namespace

TEST(PelkImage, ReadsBySuffixAndFallsBackToTheContent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("a.png"));
    const QString bmpNamedPng = dir.filePath(QStringLiteral("b.png"));
    const QString noSuffix = dir.filePath(QStringLiteral("c"));
    const QString notAPicture = dir.filePath(QStringLiteral("d.png"));
    ASSERT_TRUE(sample().save(png, "PNG"));
    ASSERT_TRUE(sample().save(bmpNamedPng, "BMP"));
    ASSERT_TRUE(sample().save(noSuffix, "PNG"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    for (const QString &path : {png, bmpNamedPng, noSuffix}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(pelk::canReadImage(path));
        EXPECT_EQ(pelk::readImageSize(path), QSize(5, 3));
        const QImage image = pelk::readImage(path);
        ASSERT_EQ(image.size(), QSize(5, 3));
        EXPECT_EQ(image.pixel(2, 1), qRgb(10, 120, 200));
    }
    for (const QString &path : {notAPicture, dir.filePath(QStringLiteral("missing.png"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(pelk::canReadImage(path));
        EXPECT_FALSE(pelk::readImageSize(path).isValid());
        EXPECT_TRUE(pelk::readImage(path).isNull());
    }
}

// A named pipe with a picture's name gives no picture, and at once: opening it for reading would wait
// for a writer for ever. Should a read wait after all, a writer is let in after half a minute, so that
// the test fails instead of hanging.
TEST(PelkImage, ANamedPipeIsRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    const QByteArray native = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    std::thread release([&] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!done) {
            // Opening the writing end lets a waiting reader go on (and read nothing).
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    EXPECT_FALSE(pelk::readImageSize(fifo).isValid());
    EXPECT_FALSE(pelk::canReadImage(fifo));
    EXPECT_TRUE(pelk::readImage(fifo).isNull());
    done = true;
    release.join();
    EXPECT_FALSE(released) << "a read waited for the pipe's writer";
}
