// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtils.h"

#include "PelkError.h"
#include "PelkMessage.h"
#include "PelkVersion.h"

#include "MessageRecorder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Checks the ThisUtils helpers for text conversion, engine messages, paths, message boxes and
// files, many of them through a table of inputs and expected results walked in a loop.
// SCOPED_TRACE, where used, puts the row's name or text into a failure report, and EXPECT lets the
// remaining rows run. The message tests read the boxes back from a MessageRecorder that is created
// before the calls. The file tests each work in their own QTemporaryDir, use writeFile and
// readFile for contents, and restrict permissions only after the content is written.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// ASSERT macros need a function returning void, so an unreadable file is reported through a marker
// text instead. The marker differs from the contents the tests expect, so a missing file cannot
// pass for an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The fallback 7 differs from each converted value in the table, so a row expecting 7 proves that
// the text was refused.
TEST(ThisUtils, StrToLongConvertsNumericTextsOrGivesTheDefault)
{
    struct Case
    {
        const char *text;
        qint32 expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12, but 13.5 gives 14. The limits are those of
    // 32 bits: 2147483648 is one too high and gives the default, while -2147483648 still fits.
    // That lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before the minus is applied.
    const Case cases[] = {
        {"12", 12},  {"  12 ", 12}, {"12.5", 12}, {"13.5", 14}, {"-7", -7}, {"1,000", 1000},
        {"abc", 7}, {"", 7},        {"12abc", 7}, {"2147483648", 7}, {"99999999999", 7},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ThisUtils::StrToLong(QString::fromUtf8(c.text), 7), c.expected);
    }
}

TEST(ThisUtils, StrToDoubleConvertsNumericTextsOrGivesTheDefault)
{
    struct Case
    {
        const char *name;
        const char *text;
        double expected;
    };
    // The whole text has to be a number once the outer blanks are gone. "12abc" and an amount
    // followed by words give the default 7, not the number they begin with. Grouping commas are
    // accepted, and 99999999999 converts here although StrToLong refuses it.
    const Case cases[] = {
        {"whole number", "12", 12},
        {"blanks around", "  12.5 ", 12.5},
        {"negative", "-0.25", -0.25},
        {"formatted amount", "1,234.50", 1234.5},
        {"exponent", "1e3", 1000},
        {"trailing point", "12.", 12},
        {"leading point", ".5", 0.5},
        {"beyond 32 bits", "99999999999", 99999999999.0},
        {"empty", "", 7},
        {"blanks only", "   ", 7},
        {"point alone", ".", 7},
        {"letters", "abc", 7},
        {"number then letters", "12abc", 7},
        {"number then a text", "10,000.00 以下", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison works because each expected value, such as 12.5, -0.25 or 1234.5, has
        // an exact binary form.
        EXPECT_EQ(ThisUtils::StrToDouble(QString::fromUtf8(c.text), 7), c.expected);
    }
}

TEST(ThisUtils, StaleDataMessageTakesTheRefusalOutOfTheEngineText)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    // The result is the refusal sentence alone: the source prefix before it, the error number
    // after it, and an earlier line with its line feed and blank are all dropped. A refusal for
    // another reason gives the empty text, so a caller can tell the two apart by emptiness.
    const Case cases[] = {
        {"engine source and number around it",
         QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:分成比例已被其他用户修改，请重新打开后再保存。(ERR#: -2147217900)"),
         QStringLiteral("分成比例已被其他用户修改，请重新打开后再保存。")},
        {"on a line of its own", QStringLiteral("ERROR\n 文档已被其他用户修改，请重新打开后再保存。"),
         QStringLiteral("文档已被其他用户修改，请重新打开后再保存。")},
        {"the message alone", QStringLiteral("角色成员已被其他用户修改，请重新打开后再保存。"),
         QStringLiteral("角色成员已被其他用户修改，请重新打开后再保存。")},
        {"another refusal", QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:系统参数未能保存。"), QString()},
        {"empty", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // QString compares a null and an empty text as equal, so the rows expecting QString()
        // accept either.
        EXPECT_EQ(ThisUtils::StaleDataMessage(c.text), c.expected);
    }
}

TEST(ThisUtils, GoneDataMessageTakesTheSentenceOutOfTheEngineText)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    // Only the sentence about a deleted row counts here. The one about a changed row, which
    // StaleDataMessage picks out, must give the empty text, and so must the database's own
    // constraint error.
    const Case cases[] = {
        {"engine source and number around it",
         QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:该分组已被其他用户删除，请重新选择分组。(ERR#: -2147217873)"),
         QStringLiteral("该分组已被其他用户删除，请重新选择分组。")},
        {"the sentence alone", QStringLiteral("该卷宗已被其他用户删除，请重新选择卷宗。"),
         QStringLiteral("该卷宗已被其他用户删除，请重新选择卷宗。")},
        {"a changed row", QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:文档已被其他用户修改，请重新打开后再保存。"), QString()},
        {"the database's own text", QStringLiteral("PdaeDbAccessEngine:clsPdaeDAECore:FOREIGN KEY constraint failed"), QString()},
        {"empty", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThisUtils::GoneDataMessage(c.text), c.expected);
    }
}

TEST(ThisUtils, LfToCrLfGivesUniformLineEndsAndKeepsThemWhenAppliedTwice)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *expected;
    };
    // A line feed gains a carriage return only when none stands directly before it. So "a\nb\r\nc"
    // changes at its first line end only, and "a\r\r\nb" stays as it is. A carriage return without
    // a line feed is not treated as a line end.
    const Case cases[] = {
        {"bare LF", "a\nb", "a\r\nb"},
        {"CR LF", "a\r\nb", "a\r\nb"},
        {"both kinds", "a\nb\r\nc", "a\r\nb\r\nc"},
        {"LF at both ends", "\na\n", "\r\na\r\n"},
        {"two LF in a row", "a\n\nb", "a\r\n\r\nb"},
        {"bare CR stays", "a\rb", "a\rb"},
        {"CR before CR LF", "a\r\r\nb", "a\r\r\nb"},
        {"no line end", "行", "行"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString once = ThisUtils::LfToCrLf(QString::fromUtf8(c.text));
        EXPECT_EQ(once, QString::fromUtf8(c.expected));
        // A second pass must change nothing, so text that has already been converted can go
        // through again without doubled carriage returns.
        EXPECT_EQ(ThisUtils::LfToCrLf(once), once);
    }
}

TEST(ThisUtils, FileNamePartsSplitAtEitherSeparator)
{
    struct Case
    {
        const char *path;
        const char *base;
        const char *ext;
        const char *folder;
        const char *name;
    };
    // The last separator of either kind ends the folder, which keeps that separator, so folder and
    // name joined give the path again in each row. The extension starts after the last point of
    // the name alone: "letter.final.doc" splits into "letter.final" and "doc", while the point in
    // "my.dir" is ignored. A name with only a leading point, such as ".bashrc", has an empty base
    // and is all extension.
    const Case cases[] = {
        {"C:\\doc\\letter.final.doc", "letter.final", "doc", "C:\\doc\\", "letter.final.doc"},
        {"C:\\doc\\readme", "readme", "", "C:\\doc\\", "readme"},
        {"C:\\my.dir\\readme", "readme", "", "C:\\my.dir\\", "readme"},
        {"/home/u/letter.final.doc", "letter.final", "doc", "/home/u/", "letter.final.doc"},
        {"/home/my.dir/readme", "readme", "", "/home/my.dir/", "readme"},
        {"/home/my.dir/notes.txt", "notes", "txt", "/home/my.dir/", "notes.txt"},
        {"/mixed\\path/x.txt", "x", "txt", "/mixed\\path/", "x.txt"},
        {"/mixed/path\\x.txt", "x", "txt", "/mixed/path\\", "x.txt"},
        {"letter.doc", "letter", "doc", "", "letter.doc"},
        {"", "", "", "", ""},
        {"/folder/", "", "", "/folder/", ""},
        {".bashrc", "", "bashrc", "", ".bashrc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(ThisUtils::GetFileBaseName(path), QString::fromUtf8(c.base));
        EXPECT_EQ(ThisUtils::GetFileExt(path), QString::fromUtf8(c.ext));
        EXPECT_EQ(ThisUtils::GetFileFolder(path), QString::fromUtf8(c.folder));
        EXPECT_EQ(ThisUtils::GetFileName(path), QString::fromUtf8(c.name));
    }
}

TEST(ThisUtils, NormalizeFolderPathUsesSlashesAndEndsWithOne)
{
    // The empty path stays empty, since an added slash would turn it into the root folder. A
    // closing separator is converted, not doubled: "a\" becomes "a/".
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"\\", "/"},
        {"/", "/"},
        {"a/", "a/"},
        {"a\\", "a/"},
        {"a\\b/", "a/b/"},
        {"/home/user/data", "/home/user/data/"},
        {"/home/user/data/", "/home/user/data/"},
        {"c:\\temp\\data", "c:/temp/data/"},
        {"C:\\data\\logo\\", "C:/data/logo/"},
        {"mixed\\and/both\\", "mixed/and/both/"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(ThisUtils::NormalizeFolderPath(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

TEST(ThisUtils, ReplaceInvalidFileCharsReplacesEachOfTheNineInTurn)
{
    EXPECT_EQ(ThisUtils::ReplaceInvalidFileChars(QStringLiteral("a?b:c"), QStringLiteral("_")), QStringLiteral("a_b_c"));
    // All nine characters stand in a row before the x, so nine hyphens show that each was replaced
    // exactly once.
    EXPECT_EQ(ThisUtils::ReplaceInvalidFileChars(QStringLiteral("\\/:*?\"<>|x"), QStringLiteral("-")),
              QStringLiteral("---------x"));
    // A replacement holding a later character is replaced again by that character's turn.
    EXPECT_EQ(ThisUtils::ReplaceInvalidFileChars(QStringLiteral("a/b"), QStringLiteral("?x")), QStringLiteral("a?xxb"));
    // Points and characters outside ASCII are kept, so a localized name with its extension comes
    // through unchanged.
    EXPECT_EQ(ThisUtils::ReplaceInvalidFileChars(QStringLiteral("名称.doc"), QStringLiteral("_")), QStringLiteral("名称.doc"));
}

TEST(ThisUtils, GenerateGUIDTakesTheFormat)
{
    // The patterns accept uppercase hex digits only and are anchored at both ends, so lowercase
    // digits or missing braces fail the match.
    const QRegularExpression braced(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QRegularExpression pure(QStringLiteral("^[0-9A-F]{32}$"));
    struct Case
    {
        const char *name;
        QString guid;
        const QRegularExpression *form; // nullptr: the text must be empty
    };
    // Format 0 is the default and gives the braced form, and 1 gives the 32 bare digits. The
    // values on either side, -1 and 2, must give the empty text and no fallback format.
    const Case cases[] = {
        {"default", ThisUtils::GenerateGUID(), &braced},
        {"general", ThisUtils::GenerateGUID(0), &braced},
        {"pure data", ThisUtils::GenerateGUID(1), &pure},
        {"pure by name", ThisUtils::GeneratePureGUID(), &pure},
        {"unknown", ThisUtils::GenerateGUID(-1), nullptr},
        {"out of range", ThisUtils::GenerateGUID(2), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.form)
            EXPECT_TRUE(c.form->match(c.guid).hasMatch()) << c.guid.toStdString();
        else
            EXPECT_EQ(c.guid, QString());
    }
    // Two calls in a row must differ, which a constant of the right form would pass the patterns
    // without doing.
    EXPECT_NE(ThisUtils::GenerateGUID(), ThisUtils::GenerateGUID());
    EXPECT_NE(ThisUtils::GeneratePureGUID(), ThisUtils::GeneratePureGUID());
}

TEST(ThisUtils, GetAppVersionWritesTheRevisionWithFourDigits)
{
    // Only the last number is padded, with zeros to at least four digits: version parts 1, 2 and
    // 12 would read "1.2.0012".
    EXPECT_EQ(ThisUtils::GetAppVersion(), QStringLiteral("%1.%2.%3")
                                              .arg(PELK_VERSION_MAJOR)
                                              .arg(PELK_VERSION_MINOR)
                                              .arg(PELK_VERSION_PATCH, 4, 10, QLatin1Char('0')));
}

TEST(ThisUtils, MessageBoxesSkipEmptyMessagesAndLeaveTheUntitledCaptionToThePresenter)
{
    MessageRecorder recorder;
    // Errors and warnings count a text of blanks as empty. For information boxes only the null
    // text is tried here, because blanks are shown, as the next block checks.
    ThisUtils::ShowErrorMsg(QStringLiteral("   "));
    ThisUtils::ShowWarningMsg(QString());
    ThisUtils::ShowWarningMsg(QStringLiteral("   "));
    ThisUtils::ShowInfoMsg(QString());
    EXPECT_TRUE(recorder.shown.empty());

    // Unlike the other two kinds, an information box with nothing but blanks is shown.
    ThisUtils::ShowInfoMsg(QStringLiteral("   "));
    ThisUtils::ShowErrorMsg(QStringLiteral("出错了"), QStringLiteral("标题"));
    ThisUtils::ShowWarningMsg(QStringLiteral(" w "));
    // This has to stop the test on failure, because the checks below index the three recorded
    // boxes.
    ASSERT_EQ(recorder.shown.size(), 3u);
    // No library's name: the presenter captions an untitled box with the system's name.
    EXPECT_EQ(recorder.shown[0].icon, pelk::MessageIcon::Information);
    EXPECT_EQ(recorder.shown[0].text, QStringLiteral("   "));
    EXPECT_EQ(recorder.shown[0].title, QString());
    EXPECT_EQ(recorder.shown[0].buttons, pelk::MessageButtons::Ok);
    EXPECT_EQ(recorder.shown[1].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(recorder.shown[1].text, QStringLiteral("出错了"));
    EXPECT_EQ(recorder.shown[1].title, QStringLiteral("标题"));
    EXPECT_EQ(recorder.shown[2].icon, pelk::MessageIcon::Warning);
    // The blanks around the text are kept: trimming decides only whether a warning is shown, not
    // what it says.
    EXPECT_EQ(recorder.shown[2].text, QStringLiteral(" w "));
    EXPECT_EQ(recorder.shown[2].title, QString());
}

TEST(ThisUtils, ShowYesNoMsgAsksWithTheGivenDefaultButton)
{
    struct Case
    {
        pelk::MessageAnswer answer;
        // True puts the default on the second button, No. It must not change the result, which
        // follows the answer alone.
        bool second;
        bool expected;
    };
    const Case cases[] = {
        {pelk::MessageAnswer::Yes, false, true},
        {pelk::MessageAnswer::No, false, false},
        {pelk::MessageAnswer::Yes, true, true},
        {pelk::MessageAnswer::No, true, false},
    };
    for (const Case &c : cases) {
        // A new recorder for each row supplies that row's answer and starts with no boxes, so
        // exactly one is expected after the call.
        MessageRecorder recorder(c.answer);
        EXPECT_EQ(ThisUtils::ShowYesNoMsg(QStringLiteral("继续？"), QString(), c.second), c.expected);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].icon, pelk::MessageIcon::Question);
        EXPECT_EQ(recorder.shown[0].buttons, pelk::MessageButtons::YesNo);
        // Buttons are counted from 1, so a default of No is 2 and a default of Yes is 1.
        EXPECT_EQ(recorder.shown[0].defaultButton, c.second ? 2 : 1);
        // Without a title the presenter's own caption stands.
        EXPECT_TRUE(recorder.shown[0].title.isEmpty());
    }
    MessageRecorder recorder(pelk::MessageAnswer::Yes);
    ThisUtils::ShowYesNoMsg(QStringLiteral("q"), QStringLiteral("标题"));
    EXPECT_EQ(recorder.shown.at(0).title, QStringLiteral("标题"));
}

TEST(ThisUtils, FileExistsFindsOrdinaryFilesAndWildcards)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    writeFile(folder + QStringLiteral("letter.doc"), "x");
    writeFile(folder + QStringLiteral(".hidden"), "x");
    // Brackets are ordinary characters in these paths. Read as a wildcard set, "a[1].txt" would
    // look for "a1.txt" and miss this file.
    writeFile(folder + QStringLiteral("a[1].txt"), "x");
    QDir(folder).mkdir(QStringLiteral("sub"));
    // The content is written first, since the file could not normally be opened for writing once
    // it is read-only.
    writeFile(folder + QStringLiteral("readonly.txt"), "x");
    QFile::setPermissions(folder + QStringLiteral("readonly.txt"), QFileDevice::ReadOwner);

    struct Case
    {
        QString path;
        bool expected;
    };
    // Only * and ? act as wildcards in these rows. Read-only files are found, but hidden ones are
    // not, either by their exact name or through "*hidden". Folders do not count as files, and a
    // pattern in a missing folder gives false without an error.
    const Case cases[] = {
        {folder + QStringLiteral("letter.doc"), true},
        {folder + QStringLiteral("readonly.txt"), true},
        {folder + QStringLiteral("a[1].txt"), true},
        {folder + QStringLiteral("*.doc"), true},
        {folder + QStringLiteral("lett?r.*"), true},
        {folder + QStringLiteral("*.xls"), false},
        {folder + QStringLiteral(".hidden"), false},
        {folder + QStringLiteral("*hidden"), false},
        {folder + QStringLiteral("sub"), false},
        {folder + QStringLiteral("missing.doc"), false},
        {folder, false},
        {QString(), false},
        {QStringLiteral("/no/such/folder/*.doc"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ThisUtils::FileExists(c.path), c.expected);
    }
}

TEST(ThisUtils, FolderExistsForReadableFoldersWithOrWithoutTheirSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    writeFile(folder + QStringLiteral("brief.txt"), "x");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("closed")));
    // Leaving out the read permission makes the folder one that exists but cannot be listed, which
    // FolderExists reports as false.
    QFile::setPermissions(folder + QStringLiteral("closed"), QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Whoever may read any folder (root) reads this one too.
    const bool closedReadable = QFileInfo(folder + QStringLiteral("closed")).isReadable();

    struct Case
    {
        const char *name;
        QString path;
        bool expected;
    };
    // QString::replace changes the string in place and returns it, so the row below receives the
    // path with all its slashes turned into backslashes.
    QString windowsForm = dir.path();
    const Case cases[] = {
        {"folder", dir.path(), true},
        {"with a slash", folder, true},
        {"with a backslash", dir.path() + u'\\', true},
        {"separators the Windows way", windowsForm.replace(u'/', u'\\'), true},
        {"a file", folder + QStringLiteral("brief.txt"), false},
        {"a file with a slash", folder + QStringLiteral("brief.txt/"), false},
        {"missing", folder + QStringLiteral("none"), false},
        {"empty", QString(), false},
        {"unreadable", folder + QStringLiteral("closed"), closedReadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThisUtils::FolderExists(c.path), c.expected) << c.path.toStdString();
    }
    // Read permission is given back so that QTemporaryDir can list the folder when it removes the
    // tree.
    QFile::setPermissions(folder + QStringLiteral("closed"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
}

TEST(ThisUtils, CopyFileReplacesTheDestinationEvenWhenReadOnly)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    // The length is passed because the content holds a zero byte: 11 characters, the zero and 9
    // more make 21. Without it QByteArray would stop at the zero and the test would miss a copy
    // cut short there.
    writeFile(source, QByteArray("new content\0with zero", 21));
    writeFile(target, "old");
    QFile::setPermissions(target, QFileDevice::ReadOwner);

    EXPECT_TRUE(ThisUtils::CopyFile(source, target));
    EXPECT_EQ(readFile(target), QByteArray("new content\0with zero", 21));
    // The source must still be there with its full content, as this is a copy and not a move.
    EXPECT_EQ(readFile(source), QByteArray("new content\0with zero", 21));
}

// A copy takes neither a private temp file's mode nor a program's: the mode of the file it replaces,
// else the user's umask, never an execute bit.
TEST(ThisUtils, CopyFileGivesTheReplacedFilesModeOrTheUmask)
{
    struct Case
    {
        const char *name;
        mode_t umask;
        int existing; // -1: no target yet
        const char *expected;
    };
    // A new file gets 0666 without the umask bits: 077 leaves 600 and 022 leaves 644. The last two
    // rows use modes that 022 alone would not produce, so 640 and 600 can only come from the file
    // being replaced.
    const Case cases[] = {
        {"new under 077", 077, -1, "600"},
        {"new under 022", 022, -1, "644"},
        {"over a group file under 022", 022, 0640, "640"},
        {"over a private file under 022", 022, 0600, "600"},
    };
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("work.docx"));
    writeFile(source, "made");
    // As a temp file is made: the owner's alone, here runnable too.
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0700), 0);
    // umask has no call that only reads it: setting a value returns the previous one, which is
    // kept here to be put back after the loop.
    const mode_t before = ::umask(022);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::umask(c.umask);
        // Each row has its own target name, so the rows for a new file do not meet a file left by
        // an earlier row.
        const QString target = dir.filePath(QString::fromLatin1(c.name));
        if (c.existing >= 0) {
            writeFile(target, "old");
            // The mode is set by chmod, which ignores the umask, because the mode writeFile
            // creates the file with depends on it.
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.existing)), 0);
        }
        EXPECT_TRUE(ThisUtils::CopyFile(source, target));
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        // The mask drops the file type bits and keeps the permissions. In octal, 100644 becomes
        // "644", which reads better in a failure report than a decimal number.
        EXPECT_EQ(QString::number(st.st_mode & 07777, 8), QLatin1String(c.expected));
        EXPECT_EQ(readFile(target), QByteArray("made"));
    }
    ::umask(before);
}

TEST(ThisUtils, CopyFileRaisesTheCauseWithBothFileNames)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("missing.bin"));
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    try {
        ThisUtils::CopyFile(source, target);
        // Reached only when the copy returns normally. A missing source must raise an error, not
        // just give false.
        FAIL() << "no error raised";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), 53);
        // The description is compared whole, so the order of heading, cause, source and target and
        // the CR LF line ends between them are all fixed by this test.
        EXPECT_EQ(e.description(), QStringLiteral("复制文件时发生下列错误：\r\n\r\nFile not found\r\n\r\n源文件：") + source
                                       + QStringLiteral("\r\n目标文件：") + target);
    }
    // A failed copy must not leave an empty or partial target behind.
    EXPECT_FALSE(QFile::exists(target));
}

TEST(ThisUtils, DeleteFileDeletesExistingFilesAndExplainsFailures)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.doc"));
    writeFile(file, "x");
    QFile::setPermissions(file, QFileDevice::ReadOwner);

    // A known starting text shows whether DeleteFile writes to the message. On success it must
    // leave the text alone, even for a read-only file.
    QString message = QStringLiteral("untouched");
    EXPECT_TRUE(ThisUtils::DeleteFile(file, &message));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(message, QStringLiteral("untouched"));
    // A file that never existed counts as deleted, so callers need not check for it first.
    EXPECT_TRUE(ThisUtils::DeleteFile(dir.filePath(QStringLiteral("never.doc"))));

    // An empty name is a failure, not a missing file, and the message gives the reason followed by
    // the empty name.
    EXPECT_FALSE(ThisUtils::DeleteFile(QString(), &message));
    EXPECT_EQ(message, QStringLiteral("删除文件时发生下列错误：\r\n\r\n未指定文件名。\r\n\r\n文件名："));
    // The message pointer is optional on failure too: the result is still false and nothing is
    // written.
    EXPECT_FALSE(ThisUtils::DeleteFile(QString()));
}

} // namespace
