// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkImage.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace pelk {

namespace {

QByteArray suffixFormat(const QString &path)
{
    return QFileInfo(path).suffix().toLower().toLatin1();
}

// The file opened for reading when it is a plain file, else none. It is opened without waiting and
// asked what it is through the open handle, so a named pipe or a device (also one put in a file's
// place after a check by name) is refused at once instead of blocking or reading without end.
std::unique_ptr<QFile> openPlainFile(const QString &path)
{
    // The program's own pictures compiled in (":/...") are no file of the disk: Qt reads them from memory.
    if (path.startsWith(u':')) {
        auto resource = std::make_unique<QFile>(path);
        if (!resource->open(QIODevice::ReadOnly))
            return nullptr;
        return resource;
    }
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return nullptr;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

// Runs read with a reader of the suffix's format, then, when that gives nothing, with one finding the
// format from the content; both on the one open file.
template<typename Read, typename Valid>
auto readOnce(const QString &path, Read read, Valid valid) -> decltype(read(std::declval<QImageReader &>()))
{
    using Result = decltype(read(std::declval<QImageReader &>()));
    const std::unique_ptr<QFile> file = openPlainFile(path);
    if (!file)
        return Result();
    const QByteArray format = suffixFormat(path);
    if (!format.isEmpty()) {
        QImageReader reader(file.get(), format);
        reader.setAutoDetectImageFormat(false);
        Result result = read(reader);
        if (valid(result))
            return result;
        if (!file->seek(0))
            return Result();
    }
    QImageReader reader(file.get());
    return read(reader);
}

} // namespace

QImage readImage(const QString &path)
{
    return readOnce(
        path, [](QImageReader &reader) { return reader.read(); }, [](const QImage &image) { return !image.isNull(); });
}

bool canReadImage(const QString &path)
{
    return readOnce(
        path, [](QImageReader &reader) { return reader.canRead(); }, [](bool can) { return can; });
}

QSize readImageSize(const QString &path)
{
    return readOnce(
        path, [](QImageReader &reader) { return reader.size(); }, [](const QSize &size) { return size.isValid(); });
}

} // namespace pelk
