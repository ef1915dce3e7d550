// SPDX-License-Identifier: GPL-3.0-or-later
// The two entry points of the office layer's zip module, which PelkOffice resolves by name once
// loaded. No exception leaves them: a failure is answered with its text.
#include "ZipModule.h"

#include "PelkOfficeZipExport.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

#include <zip.h>

#include <memory>
#include <type_traits>

namespace {

using pelk::office::detail::ZipPart;

// Unpacks a zip file from disk into a list of named byte arrays, and packs such a list into zip
// bytes in memory, using libzip. The two exported functions at the end forward to readParts() and
// writeParts() and turn a thrown exception into false with a text. Libzip handles sit in
// unique_ptr with the closers below, so an early return or an exception releases them. No state is
// kept between calls.
struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

QString zipErrorText(int code)
{
    zip_error_t error;
    // zip_open() reports only a number, so an error object is built from it to get a text. The
    // text is copied before zip_error_fini(), which frees what the error object owns.
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Entries are appended as they are read, so after false parts can still hold those read before the
// failure.
bool readParts(const QString &path, qint64 maxUnpacked, QList<ZipPart> &parts, QString &why)
{
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        why = QStringLiteral("该文件不是 Office Open XML 文档（%1）：%2").arg(zipErrorText(code), path);
        return false;
    }
    QSet<QString> seen; // lower-case names: OPC part names ignore case
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE)) {
            why = QStringLiteral("文档已损坏：%1").arg(path);
            return false;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/'))
            continue;
        // The declared size counts before the buffer is allocated. A total equal to maxUnpacked
        // passes: with a limit of 100, entries of 60 and 40 bytes are read, and a further one of 1
        // byte is refused.
        total += qint64(stat.size);
        if (total > maxUnpacked) {
            why = QStringLiteral("文档太大，无法读取：%1").arg(path);
            return false;
        }
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            why = QStringLiteral("文档已损坏（%1）：%2").arg(QString::fromLocal8Bit(zip_strerror(archive.get())), path);
            return false;
        }
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_uint64_t done = 0;
        while (done < stat.size) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, stat.size - done);
            // zip_fread() may deliver less than asked for, hence the loop. 0 means that the data
            // ended before the declared size, a negative number a read error. An empty entry never
            // enters the loop and becomes an empty part.
            if (n <= 0) {
                why = QStringLiteral("文档已损坏：%1").arg(path);
                return false;
            }
            done += zip_uint64_t(n);
        }
        const QString key = name.toLower();
        if (seen.contains(key)) {
            why = QStringLiteral("文档中部件 %1 重复出现：%2").arg(name, path);
            return false;
        }
        seen.insert(key);
        parts.append({name, bytes});
    }
    return true;
}

bool writeParts(const QList<ZipPart> &parts, const QString &path, QByteArray &packed, QString &why)
{
    const auto failed = [&](const QString &text) {
        why = text;
        return false;
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return failed(QStringLiteral("内存不足。"));
    // Two references are needed: a successful zip_open_from_source() takes over one, which goes
    // with the archive, and bufferOwner holds the other so that the finished bytes can be read
    // after zip_close().
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> bufferOwner(buffer, zip_source_free);
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(buffer); // the reference the archive would have taken over
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return failed(QStringLiteral("无法写入文档（%1）：%2").arg(reason, path));
    }
    zip_error_fini(&error);

    for (const ZipPart &part : parts) {
        // The source points at part.bytes without copying them, and libzip reads them only in
        // zip_close(), so parts must stay unchanged until then.
        zip_source_t *source =
            zip_source_buffer(archive.get(), part.bytes.constData(), zip_uint64_t(part.bytes.size()), 0);
        if (!source)
            return failed(
                QStringLiteral("无法写入文档（%1）：%2").arg(QString::fromLocal8Bit(zip_strerror(archive.get())), path));
        const zip_int64_t index = zip_file_add(archive.get(), part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // zip_file_add() takes over the source only on success; after a failure it must be freed
        // here.
        if (index < 0) {
            zip_source_free(source);
            return failed(
                QStringLiteral("无法写入文档（%1）：%2").arg(QString::fromLocal8Bit(zip_strerror(archive.get())), path));
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    // Compression happens in this call. Success frees the archive, so the unique_ptr has to let go
    // of it or ZipCloser would free it again; after a failure it is still there for zip_strerror()
    // and is then discarded.
    if (zip_close(archive.get()) != 0)
        return failed(
            QStringLiteral("无法写入文档（%1）：%2").arg(QString::fromLocal8Bit(zip_strerror(archive.get())), path));
    (void)archive.release();

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        return failed(QStringLiteral("无法写入文档：%1").arg(path));
    // packed is first touched here; earlier failures leave it as it was.
    packed.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_source_read(buffer, packed.data(), stat.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(stat.size))
        return failed(QStringLiteral("无法写入文档：%1").arg(path));
    return true;
}

} // namespace

extern "C" PELK_OFFICE_ZIP_EXPORT bool pelk_office_zip_read(const QString &path, qint64 maxUnpacked,
                                                            QList<ZipPart> &parts, QString &why)
{
    try {
        return readParts(path, maxUnpacked, parts, why);
    } catch (...) {
        why = QStringLiteral("内存不足。");
        return false;
    }
}

extern "C" PELK_OFFICE_ZIP_EXPORT bool pelk_office_zip_write(const QList<ZipPart> &parts, const QString &path,
                                                             QByteArray &packed, QString &why)
{
    try {
        return writeParts(parts, path, packed, why);
    } catch (...) {
        why = QStringLiteral("内存不足。");
        return false;
    }
}

// The loader turns the resolved addresses into these pointer types with reinterpret_cast, which
// checks nothing, so a signature that differs from the header has to fail here at compile time.
static_assert(std::is_same_v<decltype(&pelk_office_zip_read), pelk::office::detail::ZipReadFunction>);
static_assert(std::is_same_v<decltype(&pelk_office_zip_write), pelk::office::detail::ZipWriteFunction>);
