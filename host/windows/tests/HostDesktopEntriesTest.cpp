// SPDX-License-Identifier: GPL-3.0-or-later
// The menu entries and icons "pelk --register-installation" writes into the user's data folder.
#include "HostDesktopEntries.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace {

// Registers a throw-away installation and compares the files this leaves in the user's data folder
// with what the installation holds. The fixture makes both folders anew for each test and points
// XDG_DATA_HOME into the temporary one, which has to happen before Register runs, as that is where
// the entries are looked for. Icons are copied from the source tree for every test, while a
// program exists only after Install has been called for it, so a test decides which entries can
// appear.
const QString kSizes[] = {QStringLiteral("16x16"), QStringLiteral("24x24"), QStringLiteral("32x32"), QStringLiteral("48x48"),
                          QStringLiteral("64x64"), QStringLiteral("128x128"), QStringLiteral("256x256")};

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installation with the programs in bin/ and the installed icons, under a name with the characters
// an Exec line must quote; the user's data folder beside it.
class DesktopEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A variable that is not set gives a null array, one that is set to nothing an empty one.
        // TearDown tells the two apart by isNull, so the next test finds the environment exactly
        // as it was.
        saved = qgetenv("XDG_DATA_HOME");
        dataHome = dir.filePath(QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        root = dir.filePath(QStringLiteral("Pelk 4 $HOME 100%"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/bin")));
        const QString source = QStringLiteral(PELK_SOURCE_DIR "/runtime/icons/hicolor");
        for (QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            // The path below hicolor is kept, for instance 48x48/apps/pelk.png, since the size
            // folder is part of what the tests compare. QFile::copy makes no folders, hence the
            // mkpath before it.
            const QString target = root + QStringLiteral("/share/icons/hicolor/") + QDir(source).relativeFilePath(file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
            ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
        }
    }
    void TearDown() override { saved.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved); }

    // Puts a stub of one line into bin/ and marks it executable for its owner, so that it passes
    // for a program without ever being run.
    void Install(const QString &program)
    {
        QFile file(root + QStringLiteral("/bin/") + program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }

    QTemporaryDir dir;
    QByteArray saved;
    QString dataHome;
    QString root;
};

TEST_F(DesktopEntriesTest, MenuEntriesStartTheInstalledProgramsWithTheirIcons)
{
    Install(QStringLiteral("pelk"));
    Install(QStringLiteral("pelkcalc"));
    QString message;
    ASSERT_TRUE(phost::DesktopEntries::Register(root, message)) << message.toStdString();
    // After a success the message carries the folder the entries went to, not an error.
    EXPECT_EQ(message, dataHome + QStringLiteral("/applications"));
    // Registered again after a new installation: everything is replaced in place.
    ASSERT_TRUE(phost::DesktopEntries::Register(root, message)) << message.toStdString();

    // "$" and "\" escaped inside the quotes, then each backslash doubled as a string value; "%" doubled.
    const QString exec = QStringLiteral("\"") + dir.path() + QStringLiteral("/Pelk 4 \\\\$HOME 100%%/bin/");
    // TryExec holds a plain path, not a command line: the same folder stands there without quotes,
    // escapes or a doubled percent sign.
    const QString tryExec = dir.path() + QStringLiteral("/Pelk 4 $HOME 100%/bin/");
    EXPECT_EQ(QString::fromUtf8(fileBytes(dataHome + QStringLiteral("/applications/pelk.desktop"))),
              QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=鹭汀衡卷管理系统\n") +
                  QStringLiteral("Exec=") + exec + QStringLiteral("pelk\"\nTryExec=") + tryExec +
                  QStringLiteral("pelk\nIcon=pelk\nTerminal=false\nCategories=Office;\nStartupWMClass=pelk\n"));
    EXPECT_EQ(QString::fromUtf8(fileBytes(dataHome + QStringLiteral("/applications/pelkcalc.desktop"))),
              QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=诉讼费计算器\n") +
                  QStringLiteral("Exec=") + exec + QStringLiteral("pelkcalc\"\nTryExec=") + tryExec +
                  QStringLiteral("pelkcalc\nIcon=pelkcalc\nTerminal=false\nCategories=Office;Finance;\n"
                                 "StartupWMClass=pelkcalc\n"));
    for (const QString &size : kSizes) {
        for (const char *program : {"pelk", "pelkcalc"}) {
            const QString icon = QStringLiteral("/icons/hicolor/") + size + QStringLiteral("/apps/") +
                                 QString::fromLatin1(program) + QStringLiteral(".png");
            const QByteArray installed = fileBytes(root + QStringLiteral("/share") + icon);
            // fileBytes gives an empty array for a file it cannot open, so two missing icons would
            // compare equal. The installed one therefore has to have content first.
            EXPECT_FALSE(installed.isEmpty()) << icon.toStdString();
            EXPECT_EQ(fileBytes(dataHome + icon), installed) << icon.toStdString();
        }
    }

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The validator is optional: without it on the path this part is skipped. With merged channels
    // a warning on either stream makes the output non-empty and fails the last check, even when
    // the exit code is 0.
    if (!validator.isEmpty()) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validator, {dataHome + QStringLiteral("/applications/pelk.desktop"),
                                dataHome + QStringLiteral("/applications/pelkcalc.desktop")});
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(check.readAll()), QString());
    }
}

TEST_F(DesktopEntriesTest, WindowIconHasEveryInstalledSize)
{
    // Pictures need the GUI application; this binary's other tests run without one.
    int argc = 1;
    char name[] = "HostDesktopEntriesTest";
    char *argv[] = {name, nullptr};
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // locals declared before it.
    QGuiApplication app(argc, argv);
    const QIcon icon = phost::DesktopEntries::InstalledIcon(root, QStringLiteral("pelk"));
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    ASSERT_EQ(small.size(), QSize(16, 16));
    // A picture of the right size could still be blank; an opaque or half-opaque pixel in the
    // middle shows that something was drawn.
    EXPECT_NE(small.pixelColor(8, 8).alpha(), 0);
    EXPECT_TRUE(phost::DesktopEntries::InstalledIcon(root, QStringLiteral("nothere")).isNull());
}

TEST_F(DesktopEntriesTest, OnlyInstalledProgramsGetAnEntry)
{
    QString message;
    // The main program is required: without bin/pelk the call names the missing file and stops
    // before it has made the applications folder. The calculator is optional, and without it
    // neither its entry nor its icon is written.
    EXPECT_FALSE(phost::DesktopEntries::Register(root, message));
    EXPECT_EQ(message, QStringLiteral("程序没有安装完整，请重新安装。找不到：") + root + QStringLiteral("/bin/pelk"));
    EXPECT_FALSE(QFileInfo::exists(dataHome + QStringLiteral("/applications")));

    Install(QStringLiteral("pelk"));
    ASSERT_TRUE(phost::DesktopEntries::Register(root, message)) << message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataHome + QStringLiteral("/applications/pelk.desktop")));
    EXPECT_FALSE(QFileInfo::exists(dataHome + QStringLiteral("/applications/pelkcalc.desktop")));
    EXPECT_FALSE(QFileInfo::exists(dataHome + QStringLiteral("/icons/hicolor/48x48/apps/pelkcalc.png")));
}

} // namespace
