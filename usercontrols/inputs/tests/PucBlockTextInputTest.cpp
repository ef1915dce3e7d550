// SPDX-License-Identifier: GPL-3.0-or-later
// The block-text input: the count and the limits with either line break, files in UTF-8 and GB18030,
// .docx documents read from the package, .doc refused without LibreOffice, Clear, the button states
// and the layout.
#include "PucBlockTextInput.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Drives the block-text control through its public methods and its child widgets, and checks text,
// character count, messages and geometry. Each test gets a fresh control and a temporary folder,
// into which small text files and hand-built .docx packages are written for loading. Message boxes
// are caught by a recorder that lives in the scope under test, so its list covers just that scope.
// Most tests walk a table of cases over one control, which means that state set by one case is
// still there when the next begins. The two constants here are the halves of the length message,
// with the limit put between them.
const QString lengthMsgHead = QStringLiteral("您输入的文本超过限定的长度，请调整至");
const QString lengthMsgTail = QStringLiteral("个字以内。");

class BlockText : public ::testing::Test
{
protected:
    // The folder check is fatal because the file helpers build their paths in it. The size is the
    // one the layout figures further down are worked out from.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        input.resize(400, 200);
    }

    // The helpers find the children by object name, so renaming a widget in the control breaks
    // these tests.
    QString Count() const { return FindControl<QLabel>(&input, "lblLen")->text(); }
    QPushButton *Button(const char *name) const { return FindControl<QPushButton>(&input, name); }
    QPlainTextEdit *Box() const { return FindControl<QPlainTextEdit>(&input, "txtInput"); }

    // The file is closed when the local QFile goes out of scope on return, so the bytes are on
    // disk before a caller opens the path.
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A .docx package holding the parts given beside its content types, written with libzip as an
    // office suite would.
    QString WriteDocx(const QString &name, const QList<std::pair<const char *, QByteArray>> &cParts)
    {
        const QString path = dir.filePath(name);
        int err = 0;
        // Creates the archive, or empties one that already has this name, so no entries of an
        // earlier package remain.
        zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(z, nullptr);
        // This copy has to live until zip_close: libzip is handed pointers into these byte arrays
        // and reads them only when the archive is written.
        QList<std::pair<const char *, QByteArray>> parts = cParts;
        parts.prepend({"[Content_Types].xml",
                       QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats."
                                         "org/package/2006/content-types\"><Default Extension=\"xml\" "
                                         "ContentType=\"application/xml\"/></Types>")});
        for (const auto &[partName, bytes] : parts) {
            // The last argument 0 tells libzip not to free the buffer, which stays owned by the
            // byte array in the list.
            zip_source_t *src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            EXPECT_GE(zip_file_add(z, partName, src, ZIP_FL_ENC_UTF_8), 0);
        }
        // The archive is written here, so a problem with a part's data may show up only in this
        // result.
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }

    // Deleted with its files when the fixture goes. Each test has its own fixture, so file names
    // can repeat from test to test.
    QTemporaryDir dir;
    PucBlockTextInput input;
};

// One input with its expected outcome: given goes in, text and count must come out. A maxLength of
// 0 leaves the text uncut.
struct CountCase
{
    const char *label;
    qint32 maxLength;
    QString given;
    QString text;
    QString count;
};

// The control holds a CR LF pair as a single line feed and cuts after that change. With limit 3,
// "a\r\nbc" first becomes the four characters a, break, b, c and is then cut to "a\nb"; if the
// pair counted as two, the b would be lost.
TEST_F(BlockText, CountsAndCutsWithALineBreakAsOneCharacter)
{
    const CountCase cases[] = {
        {"LF", 0, QStringLiteral("a\nb"), QStringLiteral("a\nb"), QStringLiteral("3")},
        {"CR LF", 0, QStringLiteral("a\r\nb"), QStringLiteral("a\nb"), QStringLiteral("3")},
        {"two lines of two", 0, QStringLiteral("ab\r\ncd"), QStringLiteral("ab\ncd"), QStringLiteral("5")},
        {"Chinese", 0, QStringLiteral("中文\n文字"), QStringLiteral("中文\n文字"), QStringLiteral("5")},
        {"cut to 5", 5, QStringLiteral("abcdefg"), QStringLiteral("abcde"), QStringLiteral("5")},
        {"cut CR LF as one", 3, QStringLiteral("a\r\nbc"), QStringLiteral("a\nb"), QStringLiteral("3")},
        {"fits exactly", 5, QStringLiteral("ab\r\ncd"), QStringLiteral("ab\ncd"), QStringLiteral("5")},
        {"empty", 5, QString(), QString(), QStringLiteral("0")},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The limit is set before the text because a later limit does not shorten a text already
        // held.
        input.SetMaxLength(c.maxLength);
        input.SetText(c.given);
        EXPECT_EQ(input.Text(), c.text);
        EXPECT_EQ(Count(), c.count);
        // Clear follows the text that is left after the cut: it is on as soon as one character is
        // there.
        EXPECT_EQ(Button("cmdClear")->isEnabled(), !c.text.isEmpty());
    }
}

// GetText takes its own limit, apart from MaxLength, and refuses a longer text instead of cutting
// it. A limit of 0 switches the check off. "ab\r\ncd" passes a limit of 5 because the break is one
// character, and "ab\ncd" fails a limit of 4.
TEST_F(BlockText, GetTextChecksTheLimitInCharacters)
{
    struct Case
    {
        QString text;
        qint32 limit;
        bool showError;
        bool ok;
        QStringList messages;
    };
    // The message quotes the limit asked for, not the length found: "abcd" against 3 names 3. With
    // showError off the same text is refused silently.
    const Case cases[] = {
        {QStringLiteral("abcd"), 3, true, false, {lengthMsgHead + u'3' + lengthMsgTail}},
        {QStringLiteral("abcd"), 3, false, false, {}},
        {QStringLiteral("abcd"), 0, true, true, {}},
        {QStringLiteral("abcd"), 4, true, true, {}},
        {QStringLiteral("ab\r\ncd"), 5, true, true, {}},
        {QStringLiteral("ab\ncd"), 4, true, false, {lengthMsgHead + u'4' + lengthMsgTail}},
        {QStringLiteral("法律事务"), 4, true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " limit " + std::to_string(c.limit));
        MessageRecorder messages;
        input.SetText(c.text);
        // Starts with a text of its own, so the check can tell an emptied result from one that was
        // never written.
        QString out = QStringLiteral("old");
        EXPECT_EQ(input.GetText(out, c.limit, c.showError), c.ok);
        // On success the text comes back with bare line feeds, so the expected value is the input
        // without its carriage returns.
        EXPECT_EQ(out, c.ok ? QString(c.text).remove(u'\r') : QString());
        EXPECT_EQ(messages.texts(), c.messages);
    }
}

TEST_F(BlockText, MaxLengthRefusesTypingButDoesNotCutTheText)
{
    // The window has to be active for the box to take the focus before the keys are sent.
    ASSERT_TRUE(ShowActive(&input));
    input.SetText(QStringLiteral("abcdef"));
    // Negative limits are ignored. The first is tried on a fresh control and the second after 4
    // was set, where the limit must still read 4.
    input.SetMaxLength(-1);
    input.SetMaxLength(4);
    input.SetMaxLength(-3);
    EXPECT_EQ(input.MaxLength(), 4);
    // Six characters stay although the limit is now 4; a new limit does not touch the text already
    // there.
    EXPECT_EQ(input.Text(), QStringLiteral("abcdef"));

    // The six characters are already over the limit and would leave no room for typing, so the box
    // is emptied first.
    input.SetText({});
    Box()->setFocus();
    QTest::keyClicks(Box(), QStringLiteral("ab"));
    QTest::keyClick(Box(), Qt::Key_Return);
    QTest::keyClicks(Box(), QStringLiteral("cdef"));
    // a, b, the break and c make four characters, so d, e and f are refused.
    EXPECT_EQ(input.Text(), QStringLiteral("ab\nc"));
    EXPECT_EQ(Count(), QStringLiteral("4"));
}

// The two national-code-page files are not valid UTF-8 and have to be recognised from their bytes,
// as nothing else tells the encodings apart. The names also vary the extension and its case, all
// of them leading to the plain text path.
TEST_F(BlockText, ReadsTextFilesAsUtf8OrGb18030)
{
    const QByteArray utf8 = QStringLiteral("委托合同\r\n第二条").toUtf8();
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"utf8.txt", utf8, QStringLiteral("委托合同\n第二条")},
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + utf8, QStringLiteral("委托合同\n第二条")},
        // 中文 and 案件 in the Chinese national code page.
        {"gb.TXT", QByteArray("\xD6\xD0\xCE\xC4\r\n\xB0\xB8\xBC\xFE"), QStringLiteral("中文\n案件")},
        // 中 and U+20000, a character only GB18030's four-byte sequences hold.
        {"gb4.txt", QByteArray("\xD6\xD0\x95\x32\x82\x36"), QStringLiteral("中") + QString::fromUcs4(U"\U00020000", 1)},
        {"ascii.log", QByteArray("plain text\n"), QStringLiteral("plain text\n")},
        {"empty.txt", QByteArray(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        // A text is in place before each load, so the empty file must be seen to replace it rather
        // than leave the box alone.
        input.SetText(QStringLiteral("before"));
        EXPECT_TRUE(input.LoadFile(WriteFile(QString::fromLatin1(c.name), c.bytes)));
        EXPECT_EQ(input.Text(), c.text);
        // The count is in UTF-16 units. The character beyond the basic plane takes two of them, so
        // that file's two characters count as 3.
        EXPECT_EQ(Count(), QString::number(c.text.size()));
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Loading goes through the same cut as SetText: the file's CR LF becomes one break, and of
// "a\nbcdef" the first three characters stay.
TEST_F(BlockText, ALoadedTextIsCutToMaxLength)
{
    input.SetMaxLength(3);
    EXPECT_TRUE(input.LoadFile(WriteFile(QStringLiteral("long.txt"), QByteArray("a\r\nbcdef"))));
    EXPECT_EQ(input.Text(), QStringLiteral("a\nb"));
}

TEST_F(BlockText, ReadsTheTextOfADocxDocument)
{
    // Each element has its own effect on the result: neighbouring runs join, a tab and a break
    // inside a run become their characters, text marked as deleted is dropped, and the paragraph
    // in the table cell becomes a line like any other.
    const QByteArray document = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>"
        "<w:p><w:r><w:t>\xE5\xA7\x94\xE6\x89\x98</w:t></w:r><w:r><w:tab/><w:t xml:space=\"preserve\"> A &amp; B</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>line</w:t><w:br/><w:t>break</w:t></w:r>"
        "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:sectPr/></w:body></w:document>");
    MessageRecorder messages;
    // The upper-case extension must still be recognised as a document.
    EXPECT_TRUE(input.LoadFile(WriteDocx(QStringLiteral("brief.DOCX"), {{"word/document.xml", document}})));
    // Paragraphs are separated by a line feed, with none after the last one.
    EXPECT_EQ(input.Text(), QStringLiteral("委托\t A & B\nline\nbreak\ncell"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BlockText, RefusesDocAndBrokenDocumentsKeepingTheText)
{
    // Without LibreOffice a legacy .doc cannot be read; the conversion itself is an office test.
    const QByteArray office = qgetenv("PELK_SOFFICE");
    // Points the office lookup at a path that does not exist in the test's folder, so the .doc
    // cases give the same answer whether or not LibreOffice is installed on the machine.
    qputenv("PELK_SOFFICE", QFile::encodeName(dir.filePath(QStringLiteral("no-office"))));
    const QString other = QByteArrayLiteral("<?xml version=\"1.0\"?><a/>");
    // A well-formed document, so in the macros case the refusal comes from the extra part beside
    // it and not from the text.
    const QByteArray body = QByteArrayLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                              "<w:body><w:p><w:r><w:t>x</w:t></w:r></w:p></w:body></w:document>");
    struct Case
    {
        const char *label;
        QString path;
        QString reason;
    };
    // Each reason is a piece the message must contain after its common heading. The missing text
    // file gives none, so only the heading is checked there.
    const Case cases[] = {
        {"doc", WriteFile(QStringLiteral("old.doc"), QByteArray("\xD0\xCF\x11\xE0")),
         QStringLiteral("没有安装 LibreOffice，不能读取Word 97-2003格式的文档（.doc）。")},
        {"DOC", WriteFile(QStringLiteral("OLD.DOC"), QByteArray()), QStringLiteral("没有安装 LibreOffice")},
        {"text named docx", WriteFile(QStringLiteral("fake.docx"), QByteArray("not a zip")),
         QStringLiteral("不是有效的Word文档")},
        {"zip without document", WriteDocx(QStringLiteral("nodoc.docx"), {{"word/other.xml", other.toUtf8()}}),
         QStringLiteral("不是有效的Word文档")},
        {"broken xml", WriteDocx(QStringLiteral("bad.docx"), {{"word/document.xml", QByteArray("<w:document")}}),
         QStringLiteral("无法解析")},
        // The office layer refuses a package that holds macros, whatever its name.
        {"macros", WriteDocx(QStringLiteral("macro.docx"), {{"word/document.xml", body}, {"word/vbaProject.bin", "x"}}),
         QStringLiteral("不是有效的Word文档")},
        {"missing docx", dir.filePath(QStringLiteral("none.docx")), QStringLiteral("无法打开文件：")},
        {"missing text file", dir.filePath(QStringLiteral("none.txt")), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MessageRecorder messages;
        // Set anew for every case, so a load that emptied or replaced the text before failing
        // would be noticed.
        input.SetText(QStringLiteral("kept"));
        EXPECT_FALSE(input.LoadFile(c.path));
        EXPECT_EQ(input.Text(), QStringLiteral("kept"));
        // Fatal, because the lines below read the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("错误"));
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("打开所选文件出现下列错误：")));
        EXPECT_TRUE(messages.shown[0].text.contains(c.reason)) << messages.shown[0].text.toStdString();
    }
    // The environment belongs to the whole process, so the old value is put back for later tests.
    // A null array means the variable was not set at all, which differs from set but empty.
    if (office.isNull())
        qunsetenv("PELK_SOFFICE");
    else
        qputenv("PELK_SOFFICE", office);
}

// Blank text is thrown away without a question; anything else is cleared only after a Yes.
TEST_F(BlockText, ClearAsksUnlessTheTextIsBlank)
{
    {
        // The recorder would answer No, so the emptied box shows that the question was not asked.
        MessageRecorder messages(pelk::MessageAnswer::No);
        input.SetText(QStringLiteral("   \n "));
        Button("cmdClear")->click();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(input.Text(), QString());
        EXPECT_FALSE(Button("cmdClear")->isEnabled());
    }
    {
        MessageRecorder messages(pelk::MessageAnswer::No);
        input.SetText(QStringLiteral("案情"));
        Button("cmdClear")->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        // The No keeps the text, and the last part of the test goes on with it.
        EXPECT_EQ(input.Text(), QStringLiteral("案情"));
    }
    // The same text is still in the box; this time the answer is Yes and the count falls back to
    // 0.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    Button("cmdClear")->click();
    EXPECT_EQ(input.Text(), QString());
    EXPECT_EQ(Count(), QStringLiteral("0"));
}

// Checks the buttons after each state change in turn. The order matters, as every step starts from
// the state the one before it left.
TEST_F(BlockText, ReadOnlyAndEnabledSetTheButtonStates)
{
    QSignalSpy saved(&input, &PucBlockTextInput::SaveButtonClicked);
    input.SetShowSaveButton(true);
    input.SetText(QStringLiteral("x"));
    input.SetReadOnly(true);
    EXPECT_FALSE(Button("cmdLoad")->isEnabled());
    EXPECT_FALSE(Button("cmdSave")->isEnabled());
    EXPECT_FALSE(Button("cmdClear")->isEnabled());
    EXPECT_TRUE(Box()->isReadOnly());

    // Enabling the control turns all three buttons on although the text was set read-only before.
    input.SetEnabled(true);
    EXPECT_TRUE(Button("cmdLoad")->isEnabled());
    EXPECT_TRUE(Button("cmdSave")->isEnabled());
    EXPECT_TRUE(Button("cmdClear")->isEnabled());
    // A new text works out the Clear button again, and since the box is still read-only it goes
    // off. Load is not touched by this.
    input.SetText(QStringLiteral("y"));
    EXPECT_FALSE(Button("cmdClear")->isEnabled());
    EXPECT_TRUE(Button("cmdLoad")->isEnabled());

    // With the lock lifted Load and Save are on, but Clear stays off because there is no text to
    // clear.
    input.SetText({});
    input.SetReadOnly(false);
    EXPECT_TRUE(Button("cmdLoad")->isEnabled());
    EXPECT_TRUE(Button("cmdSave")->isEnabled());
    EXPECT_FALSE(Button("cmdClear")->isEnabled());

    // The control does not save by itself here; the click is passed on as a signal for the owner
    // to handle.
    Button("cmdSave")->click();
    EXPECT_EQ(saved.count(), 1);

    input.SetEnabled(false);
    EXPECT_FALSE(input.Enabled());
    EXPECT_FALSE(Box()->isEnabled());
    EXPECT_FALSE(FindControl<QLabel>(&input, "lblLen")->isEnabled());
}

// Showing the load or save button gives it the box's state: a read-only text keeps it locked.
TEST_F(BlockText, ShowingAButtonKeepsAReadOnlyTextLocked)
{
    // Pairs each button with the setter that shows it, so both go through the same steps.
    const struct
    {
        const char *button;
        void (PucBlockTextInput::*show)(bool);
    } buttons[] = {{"cmdLoad", &PucBlockTextInput::SetShowLoadButton}, {"cmdSave", &PucBlockTextInput::SetShowSaveButton}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        // The button is hidden and then shown again, as showing is the step that sets its state
        // anew.
        input.SetReadOnly(true);
        (input.*b.show)(false);
        (input.*b.show)(true);
        EXPECT_FALSE(Button(b.button)->isEnabled());
        input.SetReadOnly(false);
        EXPECT_TRUE(Button(b.button)->isEnabled());
        (input.*b.show)(true);
        EXPECT_TRUE(Button(b.button)->isEnabled());
        // A disabled control must keep the button off in the same way as a read-only text.
        input.SetEnabled(false);
        (input.*b.show)(true);
        EXPECT_FALSE(Button(b.button)->isEnabled());
        // The next button is tried on the same control, which therefore has to be enabled again.
        input.SetEnabled(true);
    }
}

// Buttons are 72 by 22. In a row they stand 3 apart with 5 between row and box; in a column they
// are 5 apart with 4 between column and box.
TEST_F(BlockText, LaysTheButtonsOutByPosition)
{
    // Shown first, since isVisible is false for any child of a hidden window and would prove
    // nothing about Save.
    input.show();
    input.resize(400, 200);
    QPushButton *load = Button("cmdLoad");
    QPushButton *clear = Button("cmdClear");
    QPushButton *save = Button("cmdSave");
    // A fresh control: a row at the bottom right, Save hidden.
    EXPECT_FALSE(save->isVisible());
    // Clear ends at the right edge, at x 328 and y 178. Load stands one button and a gap to its
    // left at 253, and the box gets the remaining 173 pixels of height.
    EXPECT_EQ(clear->geometry(), QRect(400 - 72, 200 - 22, 72, 22));
    EXPECT_EQ(load->geometry(), QRect(400 - 2 * 72 - 3, 200 - 22, 72, 22));
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, 400, 200 - 5 - 22));

    // With Load hidden, Save moves to Load's place at x 253, while Clear keeps the corner.
    input.SetShowLoadButton(false);
    EXPECT_EQ(save->pos(), QPoint(400 - 2 * 72 - 3, 200 - 22));
    EXPECT_EQ(clear->pos(), QPoint(400 - 72, 200 - 22));
    input.SetShowLoadButton(true);

    // In a column each button starts 22 + 5 = 27 below the last, giving 0, 27 and 54. The box
    // keeps 324 of the width.
    input.SetButtonPosition(PBP_RIGHT);
    EXPECT_EQ(load->pos(), QPoint(400 - 72, 0));
    EXPECT_EQ(clear->pos(), QPoint(400 - 72, 27));
    EXPECT_EQ(save->pos(), QPoint(400 - 72, 54));
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, 400 - 4 - 72, 200));

    // With Load hidden the column closes up, so Clear moves to the top. The box begins at 72 + 4 =
    // 76.
    input.SetButtonPosition(PBP_LEFT);
    input.SetShowLoadButton(false);
    EXPECT_EQ(clear->pos(), QPoint(0, 0));
    EXPECT_EQ(Box()->geometry(), QRect(72 + 4, 0, 400 - 4 - 72, 200));
    input.SetShowLoadButton(true);

    input.SetButtonPosition(PBP_TOP);
    EXPECT_EQ(clear->pos(), QPoint(400 - 72, 0));
    EXPECT_EQ(Box()->geometry(), QRect(0, 27, 400, 200 - 27));

    // 0 and 5 lie outside the known positions, and with them nothing is laid out. At width 500 a
    // top row would put Clear at 428, yet it stays at 328 where the last valid layout left it.
    for (qint32 outside : {0, 5}) {
        input.SetButtonPosition(outside);
        input.resize(500, 300);
        EXPECT_EQ(clear->pos(), QPoint(400 - 72, 0));
        input.resize(400, 200);
    }

    // Smaller than the minimum: placed as for the minimum size.
    input.SetButtonPosition(PBP_BOTTOM);
    // The minimum is 2 * 75 = 150 wide and 22 + 5 + 4 = 31 high. Clear therefore lands at x 150 -
    // 72 = 78 and y 31 - 22 = 9, outside the 50 by 10 widget.
    input.resize(50, 10);
    EXPECT_EQ(clear->pos(), QPoint(2 * (72 + 3) - 72, 5 + 4));
}

TEST_F(BlockText, RendersAtMinimumAndLargerSize)
{
    input.SetShowSaveButton(true);
    input.SetText(QStringLiteral("委托人：张三\n案件：合同纠纷"));
    // The first size is the minimum of 150 by 31, where the box has hardly any height left.
    for (const QSize size : {QSize(2 * (72 + 3), 22 + 5 + 4), QSize(480, 240)}) {
        input.resize(size);
        const QImage shot = input.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // A grab is in device pixels, so on a scaled screen the image is larger than the widget by
        // that ratio.
        EXPECT_EQ(shot.size(), size * input.devicePixelRatio());
        // The pictures are written to disk only when this variable names a folder; the checks
        // above run either way.
        const QString shotDir = qEnvironmentVariable("PELK_GRAB_DIR");
        if (!shotDir.isEmpty())
            shot.save(shotDir + QStringLiteral("/blocktext-%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

} // namespace
