// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoTextHelper.h"

#include "PuDocUpdater.h"

#include "Gb18030.h"
#include "PcuGeneralItems.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace puotexthelpertest {

namespace {

using pelk::richtext::Gb18030;

// Checks how PuoTextHelper rewrites plain text files: line ends, encoding and the order of
// replacements. A table gives the bytes before and after one UpdateDocVars call, and separate
// tests cover a write that fails halfway, a missing file and the calls made through PuDocUpdater.
// Files are compared as raw bytes, because the line ends and the encoding are part of the result.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A short write counts as a failure, so a test does not go on with a truncated file.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One rewrite. Before and after are bytes and not strings, so that each row fixes its own encoding
// and line ends.
struct TextCase
{
    const char *name;
    QByteArray before;
    QList<std::pair<QString, QString>> entries; // placeholder, value
    QByteArray after;
};

class PuoTextHelperTable : public testing::TestWithParam<TextCase>
{
};

TEST_P(PuoTextHelperTable, UpdateDocVarsRewritesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    ASSERT_TRUE(writeBytes(path, GetParam().before));
    PcuGeneralItems items;
    // The items share one property name, as the text helper works with placeholder and value only.
    for (const auto &[placeholder, value] : GetParam().entries)
        items.Add(QStringLiteral("$VMBT_X"), value, placeholder);
    PuoTextHelper helper;
    ASSERT_TRUE(helper.UpdateDocVars(path, items)) << helper.GetLastError().toStdString();
    // Compared in hex so that a failure shows carriage returns, line feeds and multi-byte
    // characters readably.
    EXPECT_EQ(readBytes(path).toHex(' ').toStdString(), GetParam().after.toHex(' ').toStdString());
}

const QList<std::pair<QString, QString>> jzbh{{QStringLiteral("%JZBH%"), QStringLiteral("A-1")}};

// A line ends at CR or CRLF and is written with CRLF, so "a\rb" is two lines, while a lone LF
// stays inside its line. Matching ignores letter case and, unlike in RTF, works inside words.
// Replacement is one pass: with %A% giving %B% and %B% giving b, "%A% %B%" becomes "%B% b". The
// longer %A%B% wins over %A% although it is listed second. Text without a byte order mark is taken
// as GB18030 here, where 𠀀 needs four bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuoTextHelperTable,
    testing::Values(
        TextCase{"CrLf", "a %JZBH%\r\nb\r\n", jzbh, "a A-1\r\nb\r\n"},
        TextCase{"LoneLfStaysInTheLine", "a\nb", jzbh, "a\nb\r\n"},
        TextCase{"LoneCrEndsALine", "a\rb\r\n", jzbh, "a\r\nb\r\n"},
        TextCase{"NoFinalLineBreakGainsCrLf", "a\r\n%JZBH%", jzbh, "a\r\nA-1\r\n"},
        TextCase{"CaseBlindInsideWords", "x%jzbh%y %Jzbh%", jzbh, "xA-1y A-1\r\n"},
        TextCase{"ValueIsNotSearchedAgain", "%A% %B%",
                 {{QStringLiteral("%A%"), QStringLiteral("%B%")}, {QStringLiteral("%B%"), QStringLiteral("b")}},
                 "%B% b\r\n"},
        TextCase{"LongestPlaceholderFirst", "%A%B%",
                 {{QStringLiteral("%A%"), QStringLiteral("1")}, {QStringLiteral("%A%B%"), QStringLiteral("2")}},
                 "2\r\n"},
        TextCase{"ChineseInGb18030", Gb18030::encode(QStringLiteral("案号：%JZBH%\r\n")),
                 {{QStringLiteral("%JZBH%"), QStringLiteral("张三𠀀")}},
                 Gb18030::encode(QStringLiteral("案号：张三𠀀\r\n"))},
        TextCase{"Utf8WithByteOrderMarkStaysUtf8", QByteArray("\xEF\xBB\xBF") + QStringLiteral("案号 %JZBH%").toUtf8(),
                 {{QStringLiteral("%JZBH%"), QStringLiteral("张三")}},
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("案号 张三\r\n").toUtf8()},
        TextCase{"EmptyPlaceholderChangesNothing", "%JZBH%", {{QString(), QStringLiteral("v")}}, "%JZBH%\r\n"},
        TextCase{"EmptyListOnlyEndsTheLastLine", "a", {}, "a\r\n"},
        TextCase{"EmptyFileStaysEmpty", "", jzbh, ""}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(PuoTextHelperTest, AFailedWriteKeepsTheFormerContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    const QByteArray before = "%JZBH%\r\n";
    ASSERT_TRUE(writeBytes(path, before));
    PcuGeneralItems items;
    // The value alone has 4096 characters, well over the limit of 1024 bytes set below.
    items.Add(QStringLiteral("$VMBT_X"), QString(4096, u'x'), QStringLiteral("%JZBH%"));

    // No file may grow past 1 KiB now: the new text cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored because by default it would end the process; a write past the limit then
    // returns an error that the helper can report. The old limit is kept so that it can be put
    // back.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PuoTextHelper helper;
    const bool written = helper.UpdateDocVars(path, items);
    // The limit holds for the whole process, so it is lifted before any check can leave the test;
    // otherwise later tests could not write larger files.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_FALSE(written);
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    // The old text must be complete, neither emptied nor cut off at the limit.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(dir.filePath(QStringLiteral("doc.txt")), path);
}

TEST(PuoTextHelperTest, AMissingFileFailsWithItsError)
{
    PcuGeneralItems items;
    PuoTextHelper helper;
    // The item list is empty, yet the call fails: the file is opened even when there is nothing to
    // replace.
    EXPECT_FALSE(helper.UpdateDocVars(QStringLiteral("/nonexistent/doc.txt"), items));
    EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral("/nonexistent/doc.txt")));
}

// Through the updater: text files carry no properties, and the file stays as it was.
TEST(PuoTextHelperTest, PropertiesThroughTheUpdater)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    ASSERT_TRUE(writeBytes(path, "%JZBH%"));
    PuDocUpdater updater;
    QVariant value = 5;
    // As with RTF, -1 together with an empty string and no error means that the format has no
    // properties.
    EXPECT_EQ(updater.GetDocProperty(PDED_TEXT_TXT, path, QStringLiteral("$VMBT_X"), value), -1);
    EXPECT_EQ(value, QVariant(QString()));
    EXPECT_TRUE(updater.GetLastError().isEmpty());
    QString list;
    ASSERT_TRUE(updater.GetDocProperties(PDED_TEXT_TXT, path, QStringLiteral("<row><col name=\"$VMBT_X\" value=\"v\"/></row>"),
                                         list));
    // In the output the type attribute is the flag for a missing property, whereas in the lists
    // passed in below it holds the placeholder.
    EXPECT_TRUE(list.contains(QStringLiteral("type=\"1\""))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("value=\"v\""))) << list.toStdString();
    EXPECT_TRUE(updater.SetDocProperties(PDED_TEXT_TXT, path,
                                         QStringLiteral("<row><col name=\"$VMBT_X\" value=\"1\" type=\"%JZBH%\"/></row>")));
    // Not even the CRLF that an update would add at the end is there, so SetDocProperties did not
    // rewrite the file.
    EXPECT_EQ(readBytes(path), QByteArray("%JZBH%"));
    EXPECT_TRUE(updater.UpdateDocument(PDED_TEXT_TXT, path,
                                       QStringLiteral("<row><col name=\"$VMBT_X\" value=\"1\" type=\"%JZBH%\"/></row>")));
    // The same list through UpdateDocument replaces the placeholder and ends the last line.
    EXPECT_EQ(readBytes(path), QByteArray("1\r\n"));
}

} // namespace

} // namespace puotexthelpertest
