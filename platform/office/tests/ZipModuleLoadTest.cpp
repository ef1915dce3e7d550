// SPDX-License-Identifier: GPL-3.0-or-later
// A program of its own: what a process has loaded is only known before anything else in it opened a
// package. It links PelkOffice alone, never libzip.
#include "OoxmlPackage.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <link.h>

using pelk::office::OoxmlPackage;

namespace {

// The paths of the shared objects the process has loaded.
QStringList loadedObjects()
{
    QStringList names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QStringList *>(data)->append(QFile::decodeName(info->dlpi_name));
            return 0;
        },
        &names);
    return names;
}

// The folder of the loaded object whose file name starts with prefix; empty when none is loaded.
QString loadedFrom(const QString &prefix)
{
    for (const QString &path : loadedObjects()) {
        const QFileInfo file(path);
        if (file.fileName().startsWith(prefix))
            return file.absolutePath();
    }
    return {};
}

bool loaded(const QString &prefix)
{
    return !loadedFrom(prefix).isEmpty();
}

TEST(ZipModuleLoad, ThePackageCodeLoadsZipOnlyWhenAPackageIsOpened)
{
    ASSERT_TRUE(loaded(QStringLiteral("libPelkOffice.so"))) << loadedObjects().join(u' ').toStdString();
    EXPECT_FALSE(loaded(QStringLiteral("libzip.so"))) << loadedObjects().join(u' ').toStdString();
    EXPECT_FALSE(loaded(QStringLiteral("libPelkOfficeZip.so")));

    // A refusal before the file is read needs no module either.
    OoxmlPackage missing;
    EXPECT_THROW(missing.open(QStringLiteral("/nonexistent/a.docx")), pelk::Error);
    EXPECT_FALSE(loaded(QStringLiteral("libPelkOfficeZip.so")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("委托合同.docx"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PELK_TEST_DATA") + QStringLiteral("/data/minimal.docx"), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    OoxmlPackage package;
    try {
        package.open(copy);
    } catch (const pelk::Error &e) {
        FAIL() << e.description().toStdString();
    }
    EXPECT_TRUE(package.xmlPart(QStringLiteral("word/document.xml")).xml().contains(QStringLiteral("委托合同")));
    EXPECT_TRUE(loaded(QStringLiteral("libPelkOfficeZip.so")));
    EXPECT_TRUE(loaded(QStringLiteral("libzip.so")));
    // The module beside the library, not one found along the search path.
    EXPECT_EQ(loadedFrom(QStringLiteral("libPelkOfficeZip.so")), loadedFrom(QStringLiteral("libPelkOffice.so")));

    // Written back and read again through the module: the same parts in the same order.
    package.setPart(QStringLiteral("docProps/extra.bin"), QByteArray("\x00\x01\x02", 3));
    ASSERT_NO_THROW(package.save());
    OoxmlPackage again;
    ASSERT_NO_THROW(again.open(copy));
    EXPECT_EQ(again.partNames(), package.partNames());
    for (const QString &name : package.partNames())
        EXPECT_EQ(again.part(name), package.part(name)) << name.toStdString();
}

} // namespace
