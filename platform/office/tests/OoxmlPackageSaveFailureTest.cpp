// SPDX-License-Identifier: GPL-3.0-or-later
#include "OoxmlPackage.h"

#include "OoxmlTestSupport.h"
#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A write that fails part-way (a full disk; here a file-size limit) must leave the former package.
TEST(OoxmlPackageSaveFailureTest, AWriteCutShortKeepsTheFormerFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(path, {QStringLiteral("<w:p/>"), {}, {}, {}}));
    const QByteArray before = readBytes(path);
    // The former file must fit under the limit set below, so that only the added part takes the
    // new package over it.
    ASSERT_LT(before.size(), 16 * 1024);

    pelk::office::OoxmlPackage package;
    package.open(path);
    // Random bytes hardly compress, so the package stays well over 16 KiB even when zipped. The
    // fixed seed gives the same bytes on each run.
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    package.setPart(QStringLiteral("word/media/noise.bin"), noise);

    // By default this signal ends the process; ignored, the write returns an error that save() can
    // report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool refused = false;
    try {
        package.save();
    } catch (const pelk::Error &) {
        refused = true;
    }
    // The limit holds for the whole process, so it is lifted before anything else is checked.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_TRUE(refused);
    EXPECT_EQ(readBytes(path), before);
}

} // namespace
