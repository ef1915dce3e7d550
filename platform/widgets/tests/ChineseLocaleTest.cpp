// SPDX-License-Identifier: GPL-3.0-or-later
// A program started under any system locale shows Qt's file dialog in Chinese: sizes, dates and
// type names as a Chinese reader writes them, the dates uncut, while the programs it starts keep the
// user's environment.
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a folder with one file of known size and time and one subfolder, then runs the probe
// program on it once for each row of locale settings. The probe is a process of its own because
// the locale is taken from the environment at program start. Its output lines are compared with
// the same Chinese texts in every row.
TEST(ChineseLocale, FileDialogSizesAndDatesWhateverTheSystemLocale)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("起诉状.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(57, 'x')), 57);
    // The bytes must reach the file before its time is set: a write left to close() would put the
    // present time back.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(14, 7)), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("证据")));

    const struct Row {
        const char *name;
        const char *lang;
        const char *lcAll;
    } rows[] = {
        {"C.UTF-8", "C.UTF-8", nullptr},
        {"LC_ALL English", "C.UTF-8", "en_US.UTF-8"},
        {"German", "de_DE.UTF-8", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks the other LC_ variables and these outrank LANG, so values inherited from
        // the machine running the test would hide the row's own.
        for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QLatin1String(variable));
        environment.insert(QStringLiteral("LANG"), QLatin1String(row.lang));
        if (row.lcAll)
            environment.insert(QStringLiteral("LC_ALL"), QLatin1String(row.lcAll));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(PELK_FILE_DIALOG_PROBE), {folder.path(), QStringLiteral("起诉状.txt"), QStringLiteral("证据")});
        ASSERT_TRUE(probe.waitForFinished(60000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
        // Five lines that each end in a line feed split into six parts, the last one empty. The
        // check keeps the indexes below within the list.
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines[0], QStringLiteral("57 字节"));
        EXPECT_EQ(lines[1], QStringLiteral("2026/12/28 14:07"));
        EXPECT_EQ(lines[2], QStringLiteral("zh_CN"));
        EXPECT_EQ(lines[3], QStringLiteral("文件夹"));
        // A date column too narrow prints "cut:" with both widths here instead, so a failure shows
        // by how much.
        EXPECT_EQ(lines[4], QStringLiteral("fits"));
    }
}

} // namespace
