// SPDX-License-Identifier: GPL-3.0-or-later
// The text and RTF editor windows through "doc.edit" on the real host and window library, with a
// handler that writes down what the editor asks of it: saves through the ".bak" copy, refusals,
// read-only, encodings; the RTF editor's toolbar rules, clipboard, import and skin icons; and both
// windows' controls and layout.
#include "HostTestSupport.h"
#include "RecordingDocEditHandler.h"

#include "HostDocEditWindows.h"
#include "frmCHLDocEditRTF.h"
#include "frmCHLDocEditText.h"
#include "DocEditTextFile.h"

#include "PdsLookupDataMgr.h"

#include "Gb18030.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

using pelk::MessageAnswer;
using Rtf = frmCHLDocEditRTF;

namespace {

// These four texts are compared letter for letter with what the windows show or what the command
// leaves as its error, so a change of wording in the editors has to be made here too. The load
// error comes back through the host's last error and not through a message box.
const QString kSaved = QStringLiteral("文档保存成功。");
const QString kDiscard = QStringLiteral("该文档已经被修改，确定放弃你所作的修改吗？");
const QString kImport = QStringLiteral("导入文档将覆盖现存所有内容，你确定继续吗？");
const QString kLoadError = QStringLiteral("载入文本文件出错。");

using RecordingHandler = RecordingDocEditHandler;

// A skin whose data folder is a folder of the test.
class FolderSkin : public FakeSkin
{
public:
    // Takes the folder by value and moves it into the member, so the skin keeps its own copy and
    // does not depend on the caller's string.
    explicit FolderSkin(QString folder)
        : FakeSkin(QStringLiteral("folder"))
        , m_folder(std::move(folder))
    {
    }
    // The toolbar icon test puts "rtftoolbar.png" in this folder and names only the bare file in
    // the skin's option, so the path comes from the two together.
    QString SkinDataFolder() const override { return m_folder; }

private:
    QString m_folder;
};

// A file that cannot be opened yields "<missing>" and not an empty array, so a comparison tells a
// lost file from one that exists but holds nothing.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the folders on the way, so callers may name a path in a folder that does not exist yet.
// The file is closed when the function returns, which puts the bytes on disk before an editor
// opens it. A failing ASSERT leaves only this helper; the calling test goes on.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Builds RTF with the product's own writer, so rows can state their content as simple HTML. The
// exact bytes depend on that writer, which is why RTF results are compared by their text.
QByteArray RtfOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return pelk::richtext::RtfWriter::write(document);
}

// Reduces RTF to plain text for comparisons, so differences in control words or font tables do not
// matter. The reader's result is not looked at here, and formatting has to be checked separately.
QString TextOfRtf(const QByteArray &rtf)
{
    QTextDocument document;
    pelk::richtext::RtfReader::read(rtf, document);
    return document.toPlainText();
}

// Each test gets a running host with the built-in libraries started, the editor windows
// registered, a user logged on and a visible main window whose MDI area receives the editors.
// Tests go through Open, act on the window, call Settle after closing it and then unregister their
// handler.
class DocEditText : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        // The configuration and lookup folders are set before the built-in libraries start, so the
        // libraries find both already pointing into the test's temporary folders.
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"),
                          QStringLiteral("system"));
        QObject *lookup = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, lookup);
        qobject_cast<PdsLookupDataMgr *>(lookup)->SetLookupDataFolder(dir.path() + u'/');
        // A fatal failure inside a helper ends only that helper. The wrapper makes it end SetUp as
        // well, so nothing below runs on a half-started host.
        ASSERT_NO_FATAL_FAILURE(StartBuiltInLibs(*host, config.path()));
        phost::RegisterDocEditWindows();
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        // The area is a child of the main form's window, which owns and deletes it. The fixture's
        // pointer is only for looking at the subwindows.
        area = new QMdiArea(mainForm.window.get());
        mainForm.window->resize(900, 600);
        area->resize(900, 600);
        mainForm.window->show();
        host->SetHostMainForm(&mainForm);
        // Some tests write their document into the temp folder before any editor has run, so the
        // folder has to exist from the start.
        ASSERT_TRUE(QDir().mkpath(TempFolder()));
        // The clipboard is shared by the whole process. Text left by an earlier test would enable
        // the paste button, which the toolbar test expects to be disabled.
        QGuiApplication::clipboard()->clear();
    }

    // Removes windows that a test left open, as happens when an ASSERT ends it early. They go
    // first, while the host still knows its main form; that link is cut next, before the base
    // fixture takes the host down.
    void TearDown() override
    {
        // subWindowList returns a list of its own, so deleting frames does not disturb the loop,
        // although each deleted frame leaves the area.
        for (QMdiSubWindow *frame : area->subWindowList())
            delete frame;
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    // Opens the editor of a type for the file; nullptr (with the command's error) when it failed.
    frmCHLDocEditTextBase *Open(RecordingHandler &handler, const QString &file, const QStringList &options = {})
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. The host is given the address of the caller's handler,
        // so the caller unregisters it before the handler goes out of scope.
        EXPECT_TRUE(host->RegisterDocEditHandler(&handler));
        const QString cmd = Cmd(QStringLiteral("doc.edit"),
                                QStringList{QStringLiteral("guid=") + handler.GUID(), QStringLiteral("filename=") + file} +
                                    options);
        // Cleared first, so an empty lastError after the call means that the command succeeded.
        // The encoding test relies on this by comparing lastError with an empty text for its good
        // rows.
        lastError.clear();
        if (!host->RunCmd(cmd)) {
            lastError = host->GetLastError();
            return nullptr;
        }
        // The editor just opened is taken to be the active subwindow. If there is none, or its
        // widget is not one of the two editors, the result is nullptr with lastError still empty,
        // unlike a failed command.
        QMdiSubWindow *frame = area->activeSubWindow();
        return frame ? qobject_cast<frmCHLDocEditTextBase *>(frame->widget()) : nullptr;
    }

    // Closing a window deletes it later and not at once, and processEvents does not carry out such
    // deferred deletes by itself. The second call forces them, so afterwards a QPointer to a
    // closed editor is null and the effects of its destructor can be checked.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Sends real key events, so a read-only box refuses them as it would for a user. The box is
    // found by object name because both windows call it "rtfEdit" while its class differs. Text
    // goes in wherever the cursor stands, which is the start in a newly opened editor.
    static void Type(frmCHLDocEditTextBase *editor, const QString &text)
    {
        QWidget *box = editor->findChild<QWidget *>(QStringLiteral("rtfEdit"));
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    // Tries the text window first and takes everything else for the RTF window. That holds only
    // while these two classes are the ones Open can return; a third editor class would need its
    // own branch before the static_cast.
    static QString EditText(frmCHLDocEditTextBase *editor)
    {
        if (auto *text = qobject_cast<frmCHLDocEditText *>(editor))
            return text->rtfEdit->toPlainText();
        return static_cast<frmCHLDocEditRTF *>(editor)->rtfEdit->toPlainText();
    }

    QTemporaryDir config;
    // Owns the main window, and through it the MDI area, until the fixture object is destroyed.
    // TearDown has detached it from the host by then.
    FakeMainForm mainForm;
    QMdiArea *area = nullptr;
    QString lastError;
};

// One action of a scripted row. Type, Save, SaveAndClose and Cancel act on the window. The Answer
// and Refuse steps only set a state that lasts for the steps after them, so they have to stand
// before the click they are meant for. BakFolder blocks the path of the backup.
enum class Step { Type, Save, SaveAndClose, Cancel, AnswerNo, AnswerYes, Refuse, RefuseWithError, BakFolder };

} // namespace

// Each row opens a new file with its own handler, plays its steps and then compares four records:
// the messages shown, the calls to the handler, the contents handed back and the state of the
// window and file. Both editors run through the same loop, with only the decoding of the content
// chosen by type.
TEST_F(DocEditText, EditorsSaveThroughTheBackupAndHandTheFileBackAfterEachSave)
{
    const QString gb = QStringLiteral("委托合同 第一条");
    struct Row
    {
        const char *name;
        qint32 type;
        QByteArray content;
        QStringList options;
        // Played in order, with Settle after each. No step may follow one that closes the window,
        // as the loop asserts that the editor still exists before every step.
        std::vector<Step> steps;
        // Expected: the messages ("%B" one that names the backup), the handler's calls ("%F" the
        // file), the text each hand-back found in the file, the editor still open with its flag,
        // and the text of the file at the end.
        QStringList messages;
        QStringList calls;
        // The defaults from here on let a row that ends with a closed window and no save leave out
        // its last columns.
        QStringList handedBack{};
        bool open = false;
        bool modified = false;
        QString fileText{};
    };
    const QByteArray gbBytes = pelk::richtext::Gb18030::encode(gb);
    const QByteArray rtf = RtfOf(QStringLiteral("<p>") + gb + QStringLiteral("</p>"));
    // The file name is generated only inside the loop, so the expected calls carry "%F" and
    // withFile fills it in there.
    const QString post = QStringLiteral("PostEditAction %F");
    const QString save = QStringLiteral("SaveDocument %F 1");
    // Every Type step puts "a" at the start and then presses Home. The first gives "a" plus the
    // text; the second inserts before that "a" and gives "aa" plus the text.
    const QString a = QStringLiteral("a") + gb;
    const QString aa = QStringLiteral("aa") + gb;
    // The row with the raised error shows how the columns fit. "a" is typed and Save reaches the
    // handler, which fails: one SaveDocument call, the error as the first message, and the flag
    // stays. Cancel then asks; No keeps the window and a second Cancel answered Yes closes it,
    // adding two discard questions and the PostEditAction call. Save and close differs from a
    // plain save in that it shows no success message.
    const std::vector<Row> rows = {
        {"text: open and close unchanged asks nothing and saves nothing", 4, gbBytes, {}, {Step::Cancel}, {}, {post}},
        {"rtf: open and close unchanged", 3, rtf, {}, {Step::Cancel}, {}, {post}},
        {"text: two saves, two hand-backs", 4, gbBytes, {},
         {Step::Type, Step::Save, Step::Type, Step::Save, Step::Cancel}, {kSaved, kSaved}, {save, save, post}, {a, aa}},
        {"rtf: two saves, two hand-backs", 3, rtf, {},
         {Step::Type, Step::Save, Step::Type, Step::Save, Step::Cancel}, {kSaved, kSaved}, {save, save, post}, {a, aa}},
        {"save and close", 4, gbBytes, {}, {Step::Type, Step::SaveAndClose}, {}, {save, post}, {a}},
        {"a handler raising its error: the file is written, the flag stays, closing asks", 4, gbBytes, {},
         {Step::Type, Step::RefuseWithError, Step::Save, Step::AnswerNo, Step::Cancel, Step::AnswerYes, Step::Cancel},
         {QStringLiteral("库中保存失败"), kDiscard, kDiscard}, {save, post}, {a}},
        {"a handler refusing without an error is no success either", 3, rtf, {},
         {Step::Type, Step::Refuse, Step::Save}, {QStringLiteral("文档没有能够交回保存。")}, {save}, {a}, true, true, a},
        {"no backup can be made: nothing is written, the old file stays", 4, gbBytes, {},
         {Step::Type, Step::BakFolder, Step::Save}, {QStringLiteral("%B")}, {}, {}, true, true, gb},
        {"discarding changes: No keeps the window, Yes closes it unsaved", 3, rtf, {},
         {Step::Type, Step::AnswerNo, Step::Cancel, Step::AnswerYes, Step::Cancel}, {kDiscard, kDiscard}, {post}},
        {"read-only text: typing is refused, nothing to save, no question", 4, gbBytes, {QStringLiteral("readonly=1")},
         {Step::Type, Step::Cancel}, {}, {post}},
        {"read-only RTF", 3, rtf, {QStringLiteral("readonly=1")}, {Step::Type, Step::Cancel}, {}, {post}},
    };
    // Counted up so that each row's handler has a GUID of its own: row 1 ends in 000000000001,
    // padded with zeros to twelve digits.
    qint32 number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        const QString file = host->GenerateTempFilename(row.type == 3 ? QStringLiteral("rtf") : QStringLiteral("txt"));
        WriteAll(file, row.content);
        // Works on a copy of the list, so the row keeps its "%F" and only the returned texts hold
        // the real path.
        const auto withFile = [&file](QStringList texts) {
            for (QString &text : texts)
                text.replace(QStringLiteral("%F"), file);
            return texts;
        };
        RecordingHandler handler(QStringLiteral("{D0C7E000-0000-0000-0000-%1}").arg(number, 12, 10, QLatin1Char('0')),
                                 row.type);
        // A QPointer becomes null when the window is destroyed. That is how the loop and the
        // checks after it learn whether a step closed the editor.
        QPointer<frmCHLDocEditTextBase> editor = Open(handler, file, row.options);
        ASSERT_FALSE(editor.isNull()) << lastError.toStdString();
        // The common starting point for all rows: the content is decoded, loading it has not set
        // the flag, and there is nothing to save yet.
        EXPECT_EQ(EditText(editor), gb);
        EXPECT_FALSE(editor->Modified());
        EXPECT_FALSE(editor->cmdSave->isEnabled());
        // Drops anything recorded up to now, so the comparison below covers only messages caused
        // by the steps.
        messages->shown.clear();
        for (const Step step : row.steps) {
            ASSERT_FALSE(editor.isNull());
            switch (step) {
            case Step::Type:
                Type(editor, QStringLiteral("a"));
                // Typing leaves the cursor behind the new letter. Home takes it back, so that the
                // next Type step inserts at the start again and "aa" comes before the text.
                QTest::keyClick(editor->findChild<QWidget *>(QStringLiteral("rtfEdit")), Qt::Key_Home);
                break;
            case Step::Save:
                editor->cmdSave->click();
                break;
            case Step::SaveAndClose:
                editor->cmdSaveAndClose->click();
                break;
            case Step::Cancel:
                editor->cmdCancel->click();
                break;
            case Step::AnswerNo:
                messages->answer = MessageAnswer::No;
                break;
            case Step::AnswerYes:
                messages->answer = MessageAnswer::Yes;
                break;
            case Step::Refuse:
                // Only prepares the handler. Nothing happens until a later Save step calls it, and
                // without an error text the window has to supply its own message.
                handler.refusals = -1;
                break;
            case Step::RefuseWithError:
                handler.refusals = -1;
                handler.raiseError = QStringLiteral("库中保存失败");
                break;
            case Step::BakFolder:
                // Puts a folder where the backup file would go, with another folder inside it, so
                // the path can neither be written as a file nor be cleared by removing an empty
                // folder.
                ASSERT_TRUE(QDir().mkpath(file + QStringLiteral(".bak/occupied")));
                break;
            }
            Settle();
        }
        // The message about a failed backup contains the temporary path, which changes from run to
        // run. Any text that names the ".bak" file is reduced to "%B"; the rest must match in
        // full.
        QStringList texts = messages->texts();
        for (QString &text : texts)
            if (text.contains(file + QStringLiteral(".bak")))
                text = QStringLiteral("%B");
        EXPECT_EQ(texts, row.messages);
        EXPECT_EQ(handler.calls, withFile(row.calls));
        QStringList handedBack;
        // The handler's copy of each hand-back is used here because the file itself is gone once
        // the editor has closed.
        for (const QByteArray &content : handler.contents)
            handedBack.append(row.type == 3 ? TextOfRtf(content) : pelk::richtext::Gb18030::decode(content));
        EXPECT_EQ(handedBack, row.handedBack);
        EXPECT_EQ(!editor.isNull(), row.open);
        // Rows that end with an open window are checked against the file on disk and then closed
        // here, so that the final checks apply to every row alike.
        if (!editor.isNull()) {
            EXPECT_EQ(editor->Modified(), row.modified);
            EXPECT_EQ(editor->cmdSave->isEnabled(), row.modified);
            const QByteArray now = ReadAll(file);
            EXPECT_EQ(row.type == 3 ? TextOfRtf(now) : pelk::richtext::Gb18030::decode(now), row.fileText);
            // Takes away the folder made by BakFolder, which would otherwise make the check for a
            // leftover backup fail. For the other rows there is nothing to remove.
            QDir(file + QStringLiteral(".bak")).removeRecursively();
            // The rows still open here hold unsaved changes, so Cancel asks its question and needs
            // Yes to close the window.
            messages->answer = MessageAnswer::Yes;
            editor->cmdCancel->click();
            Settle();
            EXPECT_TRUE(editor.isNull());
        } else {
            // The temp file goes with the editor; its backup never stays.
            EXPECT_FALSE(QFileInfo::exists(file));
        }
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".bak")));
        // The answer belongs to the fixture and would carry over, so it is put back before the
        // next row begins.
        messages->answer = MessageAnswer::Ok;
        // The handler lives only as long as this pass of the loop, so the host has to let go of it
        // here.
        host->UnRegisterDocEditHandler(&handler);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

// Expects text with bare line feeds. Text that already has CR LF would come out as CR CR LF, since
// every line feed is replaced.
static QString crlf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// Needs no host or window: it checks only that ReadText and EncodeText undo each other, with the
// form as the link between them. This is what lets an editor save a document without changing the
// encoding or the line ends it arrived with.
TEST(DocEditTextFile, AFileReadAndWrittenUnchangedKeepsItsBytes)
{
    // Besides common Chinese it holds two characters outside the basic plane, which are surrogate
    // pairs in a QString, and a no-break space that must not turn into an ordinary one.
    const QString chinese = QStringLiteral("甲方：张三\n乙方：𠀀 😀 €\u00A0end\n");
    struct Row
    {
        const char *name;
        QByteArray bytes;
        phost::DocEditTextFile::TextForm::Encoding encoding;
        bool crlf;
    };
    using Form = phost::DocEditTextFile::TextForm;
    const Row rows[] = {
        {"UTF-8 without a byte-order mark", chinese.toUtf8(), Form::Utf8, false},
        {"UTF-8 with the byte-order mark", QByteArray("\xEF\xBB\xBF") + chinese.toUtf8(), Form::Utf8Bom, false},
        {"UTF-8 with CR LF", crlf(chinese).toUtf8(), Form::Utf8, true},
        {"GB18030", pelk::richtext::Gb18030::encode(chinese), Form::Gb18030, false},
        {"GB18030 with CR LF", pelk::richtext::Gb18030::encode(crlf(chinese)), Form::Gb18030, true},
        {"plain ASCII with CR LF", QByteArray("line 1\r\nline 2\r\n"), Form::Utf8, true},
        {"no line end at all", QByteArray("one line"), Form::Utf8, false},
        {"an empty file", QByteArray(), Form::Utf8, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = dir.filePath(QStringLiteral("doc.txt"));
        QFile out(file);
        // All rows write to the same "doc.txt", so Truncate clears what a longer earlier row left.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(row.bytes);
        // Closed by hand because the QFile is still in scope when ReadText opens the path; bytes
        // left in its buffer would not be seen.
        out.close();
        // Filled in by ReadText and passed on to EncodeText unchanged. The text alone no longer
        // tells how the file was encoded.
        Form form;
        const QString text = phost::DocEditTextFile::ReadText(file, &form);
        // Inside the program lines end in a bare line feed. The carriage returns survive only as
        // the crlf flag.
        EXPECT_FALSE(text.contains(u'\r'));
        EXPECT_EQ(form.encoding, row.encoding);
        EXPECT_EQ(form.crlf, row.crlf);
        EXPECT_EQ(phost::DocEditTextFile::EncodeText(text, form), row.bytes);
    }
}

// Runs the same encodings through the real windows: load, type one letter, save and compare whole
// byte arrays. Rows with an error expect the command to fail, no window to appear and the handler
// to get its closing call all the same.
TEST_F(DocEditText, FilesReadAndWriteInTheirEncodingAndUnreadableFilesFailTheStart)
{
    const QString text = QStringLiteral("甲方：张三\n𠀀 € end");
    struct Row
    {
        const char *name;
        qint32 type;
        QByteArray content;
        QString error;      // of the start
        QByteArray afterTyping{}; // the file after "x" typed at the start and a save
    };
    // In the row that is no GB18030, 0x81 starts a multi-byte character but 0x20 cannot continue
    // it, and the bytes are no UTF-8 either. For the RTF window plain text is a load error,
    // although its import command accepts a text file.
    const Row rows[] = {
        {"GB18030 text stays GB18030", 4, pelk::richtext::Gb18030::encode(text), {},
         pelk::richtext::Gb18030::encode(QStringLiteral("x") + text)},
        {"UTF-8 with its byte-order mark stays so", 4, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), {},
         QByteArray("\xEF\xBB\xBF") + (QStringLiteral("x") + text).toUtf8()},
        {"UTF-8 without a byte-order mark stays so", 4, text.toUtf8(), {}, (QStringLiteral("x") + text).toUtf8()},
        {"CR LF line ends stay", 4, pelk::richtext::Gb18030::encode(crlf(text)), {},
         pelk::richtext::Gb18030::encode(crlf(QStringLiteral("x") + text))},
        {"UTF-8 with CR LF stays so", 4, crlf(text).toUtf8(), {}, crlf(QStringLiteral("x") + text).toUtf8()},
        {"bytes that are no GB18030", 4, QByteArray("ab\x81\x20", 4), kLoadError},
        {"no RTF", 3, QByteArray("just text"), kLoadError},
        {"damaged RTF", 3, QByteArray("{\\rtf1 open"), kLoadError},
    };
    qint32 number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        const QString file = host->GenerateTempFilename(QStringLiteral("txt"));
        WriteAll(file, row.content);
        RecordingHandler handler(QStringLiteral("{D0C7E001-0000-0000-0000-%1}").arg(number, 12, 10, QLatin1Char('0')),
                                 row.type);
        QPointer<frmCHLDocEditTextBase> editor = Open(handler, file);
        EXPECT_EQ(lastError, row.error);
        // Even when the start fails the handler is told through PostEditAction, exactly once and
        // with no SaveDocument before it.
        if (!row.error.isEmpty()) {
            EXPECT_TRUE(editor.isNull());
            EXPECT_EQ(handler.calls, QStringList{QStringLiteral("PostEditAction ") + file});
            continue;
        }
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(EditText(editor), text);
        Type(editor, QStringLiteral("x"));
        editor->cmdSaveAndClose->click();
        Settle();
        // Compares bytes and not text, so a lost byte-order mark, a changed encoding or a changed
        // line end fails. The handler's copy is used since the file goes when the window closes.
        EXPECT_EQ(handler.contents, QList<QByteArray>{row.afterTyping});
        host->UnRegisterDocEditHandler(&handler);
    }
}

TEST_F(DocEditText, RtfToolbarShowsAndChangesTheSelectionsFormat)
{
    // RTF gives font sizes in half points: \fs24 is 12 points and \fs21 is 10.5. \pard resets the
    // paragraph, so "ef" and "gh" do not inherit the centring of "cd".
    const QString file = host->GenerateTempFilename(QStringLiteral("rtf"));
    // Four paragraphs: "ab" bold on b; "cd" centred; "ef" right; "gh" at 10.5 points.
    WriteAll(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 a{\\b b}\\par\\qc cd\\par\\pard\\qr ef\\par"
                   "\\pard{\\fs21 gh}\\par}");
    RecordingHandler handler(QStringLiteral("{D0C7E002-0000-0000-0000-000000000001}"), 3);
    auto *editor = qobject_cast<Rtf *>(Open(handler, file));
    ASSERT_NE(editor, nullptr) << lastError.toStdString();
    // Sets the anchor at the first position and the cursor at the second, which is how a selection
    // made with the mouse looks to the editor. A paragraph mark takes up one position like a
    // letter.
    const auto select = [&](int from, int to) {
        QTextCursor cursor(editor->rtfEdit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->rtfEdit->setTextCursor(cursor);
    };
    const auto checked = [&](int id) { return editor->ToolbarAction(id)->isChecked(); };
    const auto enabled = [&](int id) { return editor->ToolbarAction(id)->isEnabled(); };
    // Positions: a0 b1 ¶2 c3 d4 ¶5 e6 f7 ¶8 g9 h10.
    struct Row
    {
        const char *name;
        int from;
        int to;
        bool bold;
        int alignment; // checked id, 0 none
        QString size;
        // The index in the size list, or -1 when the shown size has no entry of its own.
        int sizeIndex;
    };
    // Selection 3 to 7 holds "cd", the mark and "e": one centred and one right-aligned paragraph,
    // hence no alignment button. Selection 7 to 11 holds "f" at 12 points and "gh" at 10.5, hence
    // an empty size box. With the cursor alone at 1, the format is that of the "a" before it, so
    // bold is off.
    const Row rows[] = {
        {"partly bold is not bold", 0, 2, false, Rtf::ID_LEFT, QStringLiteral("12"), 4},
        {"all bold", 1, 2, true, Rtf::ID_LEFT, QStringLiteral("12"), 4},
        {"mixed alignment checks none", 3, 7, false, 0, QStringLiteral("12"), 4},
        {"centred", 3, 5, false, Rtf::ID_CENTER, QStringLiteral("12"), 4},
        {"10.5 shows as text with no entry", 9, 11, false, Rtf::ID_LEFT, QStringLiteral("10.5"), -1},
        {"mixed sizes show nothing", 7, 11, false, 0, QString(), -1},
        {"an empty selection answers for the typing format", 1, 1, false, Rtf::ID_LEFT, QStringLiteral("12"), 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        select(row.from, row.to);
        EXPECT_EQ(checked(Rtf::ID_BOLD), row.bold);
        // At most one of the three may be checked, so all three are tested for every row and not
        // just the expected one.
        for (const int id : {Rtf::ID_LEFT, Rtf::ID_CENTER, Rtf::ID_RIGHT})
            EXPECT_EQ(checked(id), id == row.alignment) << id;
        EXPECT_EQ(editor->cboSize->currentText(), row.size);
        EXPECT_EQ(editor->cboSize->currentIndex(), row.sizeIndex);
        EXPECT_EQ(editor->cboFont->currentText(), QStringLiteral("Arial"));
        const bool selected = row.from != row.to;
        for (const int id : {Rtf::ID_CUT, Rtf::ID_COPY, Rtf::ID_CLEAR})
            EXPECT_EQ(enabled(id), selected) << id;
        EXPECT_FALSE(enabled(Rtf::ID_PASTE)); // the clipboard is empty
        // Following the selection sets buttons and boxes from code. Save staying disabled shows
        // that this does not count as an edit.
        EXPECT_FALSE(enabled(Rtf::ID_SAVE));
    }

    // Bold on a partly bold selection makes all of it bold, a second click all of it normal.
    select(0, 2);
    editor->ToolbarAction(Rtf::ID_BOLD)->trigger();
    EXPECT_TRUE(checked(Rtf::ID_BOLD));
    // "a" was not bold before the click, so testing it alone proves that the whole selection was
    // changed.
    select(0, 1);
    EXPECT_TRUE(checked(Rtf::ID_BOLD));
    select(0, 2);
    editor->ToolbarAction(Rtf::ID_BOLD)->trigger();
    // "b" was bold in the file, so it shows that the second click removes bold everywhere and does
    // not just undo the first.
    select(1, 2);
    EXPECT_FALSE(checked(Rtf::ID_BOLD));
    EXPECT_TRUE(editor->Modified());
    EXPECT_TRUE(enabled(Rtf::ID_SAVE));

    // Size "14" from the list sets 14 points; centring the mixed selection aligns both paragraphs.
    select(3, 7);
    // The entry is chosen from code, so Execute is called directly to apply it, with no reliance
    // on a signal from the box.
    editor->cboSize->setCurrentIndex(editor->cboSize->findText(QStringLiteral("14")));
    editor->Execute(Rtf::ID_SIZE);
    EXPECT_EQ(editor->cboSize->currentText(), QStringLiteral("14"));
    select(4, 5);
    EXPECT_EQ(editor->rtfEdit->textCursor().charFormat().fontPointSize(), 14);
    select(3, 7);
    // The selection ends in the middle of "ef", yet alignment belongs to the paragraph, so all of
    // "ef" changes from right to centre. Block 2, counted from zero, is that paragraph.
    editor->ToolbarAction(Rtf::ID_CENTER)->trigger();
    EXPECT_TRUE(checked(Rtf::ID_CENTER));
    EXPECT_EQ(editor->rtfEdit->document()->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // The undo and redo buttons never show.
    for (const int id : {Rtf::ID_UNDO, Rtf::ID_REDO})
        EXPECT_FALSE(editor->ToolbarAction(id)->isVisible());

    // The toolbar's save saves without the information box.
    messages->shown.clear();
    editor->ToolbarAction(Rtf::ID_SAVE)->trigger();
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(handler.calls, QStringList{QStringLiteral("SaveDocument ") + file + QStringLiteral(" 1")});
    QTextDocument saved;
    // Reads the file back from disk, which shows that the new alignment was written and is not
    // only in the window's document.
    pelk::richtext::RtfReader::read(ReadAll(file), saved);
    EXPECT_EQ(saved.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    editor->cmdCancel->click();
    Settle();
    host->UnRegisterDocEditHandler(&handler);
}

TEST_F(DocEditText, RtfClipboardHoldsRtfBesidePlainTextAndPastesEither)
{
    const QString file = host->GenerateTempFilename(QStringLiteral("rtf"));
    WriteAll(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ab{\\b CD}ef\\par}");
    RecordingHandler handler(QStringLiteral("{D0C7E003-0000-0000-0000-000000000001}"), 3);
    auto *editor = qobject_cast<Rtf *>(Open(handler, file));
    ASSERT_NE(editor, nullptr) << lastError.toStdString();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Captures the editor variable by reference. When the variable is later set to the read-only
    // window, the same lambda selects in that window.
    const auto select = [&](int from, int to) {
        QTextCursor cursor(editor->rtfEdit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->rtfEdit->setTextCursor(cursor);
    };

    // Cut: RTF and plain text on the clipboard, then the selection goes.
    select(2, 4);
    // Both forms have to be on the clipboard before the text is removed, as there is nothing left
    // to copy afterwards.
    editor->ToolbarAction(Rtf::ID_CUT)->trigger();
    EXPECT_EQ(editor->rtfEdit->toPlainText(), QStringLiteral("abef"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("CD"));
    EXPECT_EQ(TextOfRtf(clipboard->mimeData()->data(Rtf::kRtfMimeType)), QStringLiteral("CD"));
    EXPECT_TRUE(editor->ToolbarAction(Rtf::ID_PASTE)->isEnabled());

    struct Row
    {
        const char *name;
        // Makes new data for each use, because the clipboard takes ownership of the QMimeData it
        // is given.
        std::function<QMimeData *()> clipboard;
        QString text;
        bool pastedBold;
    };
    // Each row pastes two characters over "be" in "abef", so the result is "a", the two characters
    // and "f". The damaged RTF in the last row has an open brace that is never closed; the paste
    // then uses the plain text beside it and leaves no trace of the RTF.
    const Row rows[] = {
        {"RTF wins over plain text",
         [] {
             auto *data = new QMimeData;
             data->setData(Rtf::kRtfMimeType, "{\\rtf1\\ansi{\\b XY}}");
             data->setText(QStringLiteral("plain"));
             return data;
         },
         QStringLiteral("aXYf"), true},
        {"plain text alone replaces the selection", [] {
             auto *data = new QMimeData;
             data->setText(QStringLiteral("中文"));
             return data;
         },
         QStringLiteral("a中文f"), false},
        {"unreadable RTF falls back on the plain text", [] {
             auto *data = new QMimeData;
             data->setData(Rtf::kRtfMimeType, "{\\rtf1 open");
             data->setText(QStringLiteral("pt"));
             return data;
         },
         QStringLiteral("aptf"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The text is reset before the selection is made, since replacing the document's content
        // would lose a selection.
        editor->rtfEdit->document()->setPlainText(QStringLiteral("abef"));
        clipboard->setMimeData(row.clipboard());
        select(1, 3);
        editor->ToolbarAction(Rtf::ID_PASTE)->trigger();
        EXPECT_EQ(editor->rtfEdit->toPlainText(), row.text);
        // Position 2 to 3 is the second pasted character, for example "Y" in "aXYf", so its bold
        // state tells which clipboard form was used.
        select(2, 3);
        EXPECT_EQ(editor->ToolbarAction(Rtf::ID_BOLD)->isChecked(), row.pastedBold);
    }
    // An empty clipboard: nothing to paste.
    clipboard->clear();
    EXPECT_FALSE(editor->ToolbarAction(Rtf::ID_PASTE)->isEnabled());

    // Read-only locks cut, paste, clear, formatting and import; copying stays.
    messages->answer = MessageAnswer::Yes;
    editor->cmdCancel->click();
    Settle();
    host->UnRegisterDocEditHandler(&handler);
    // The first window took its temp file with it, so the file is written anew. This has to come
    // after Settle, or the pending deletion of that window could remove the new file.
    WriteAll(file, "{\\rtf1\\ansi abc\\par}");
    RecordingHandler readOnlyHandler(QStringLiteral("{D0C7E003-0000-0000-0000-000000000002}"), 3);
    editor = qobject_cast<Rtf *>(Open(readOnlyHandler, file, {QStringLiteral("readonly=1")}));
    ASSERT_NE(editor, nullptr) << lastError.toStdString();
    // With text on the clipboard and a selection in place, cut, paste and clear would all be
    // enabled in a normal window. Whatever is disabled below is therefore disabled because of
    // read-only.
    clipboard->setText(QStringLiteral("x"));
    select(0, 2);
    for (const int id : {Rtf::ID_IMPORT, Rtf::ID_SAVE, Rtf::ID_CUT, Rtf::ID_PASTE, Rtf::ID_CLEAR, Rtf::ID_FONT,
                         Rtf::ID_SIZE, Rtf::ID_BOLD, Rtf::ID_ITALIC, Rtf::ID_UNDERLINE, Rtf::ID_LEFT, Rtf::ID_CENTER,
                         Rtf::ID_RIGHT})
        EXPECT_FALSE(editor->ToolbarAction(id)->isEnabled()) << id;
    EXPECT_TRUE(editor->ToolbarAction(Rtf::ID_COPY)->isEnabled());
    // Execute goes past the disabled buttons, so this checks that the commands themselves refuse
    // and do not rely on the toolbar's state.
    for (const int id : {Rtf::ID_CUT, Rtf::ID_PASTE, Rtf::ID_CLEAR, Rtf::ID_BOLD, Rtf::ID_IMPORT})
        editor->Execute(id);
    EXPECT_EQ(editor->rtfEdit->toPlainText(), QStringLiteral("abc"));
    EXPECT_FALSE(editor->Modified());
    editor->cmdCancel->click();
    Settle();
    host->UnRegisterDocEditHandler(&readOnlyHandler);
}

TEST_F(DocEditText, RtfImportReplacesTheContentAfterAskingAndWarnsBeforeDroppingWhatItCannotKeep)
{
    const QString file = host->GenerateTempFilename(QStringLiteral("rtf"));
    WriteAll(file, "{\\rtf1\\ansi old\\par}");
    const QString folder = dir.path() + QStringLiteral("/import/");
    // The text begins like an RTF file but sits in a ".txt" file. It has to arrive in the editor
    // letter for letter, with braces and control word.
    WriteAll(folder + QStringLiteral("note.txt"), pelk::richtext::Gb18030::encode(QStringLiteral("{\\rtf1 不是RTF}")));
    QFile table(QStringLiteral(PELK_SOURCE_DIR "/platform/richtext/tests/data/libreoffice-table.rtf"));
    // QFile::copy does not create folders. The import folder exists because the note was written
    // into it just before.
    ASSERT_TRUE(table.copy(folder + QStringLiteral("table.rtf")));
    RecordingHandler handler(QStringLiteral("{D0C7E004-0000-0000-0000-000000000001}"), 3);
    auto *editor = qobject_cast<Rtf *>(Open(handler, file));
    ASSERT_NE(editor, nullptr) << lastError.toStdString();
    QString chosen;
    int chooserCalls = 0;
    // Replaces the file dialog, which would otherwise wait for a user. Both variables are captured
    // by reference, so a row sets the answer by assigning chosen, and the count shows whether the
    // dialog would have opened at all.
    editor->SetImportFileChooser([&] {
        ++chooserCalls;
        return chosen;
    });
    const QString dropQuestion =
        QStringLiteral("该文档含有本编辑器不能保留的内容（表格、页面设置），保存后这些内容将会丢失。确定保存吗？");
    struct Row
    {
        const char *name;
        MessageAnswer answer;
        QString chosen;
        int chooserCalls;
        QString text;
        bool modified;
    };
    // All rows share one editor and build on each other, so their order matters. The missing file
    // expects the text and the flag left by the text file before it. In the last row the table
    // arrives as lines, with its cells parted by tabs.
    const Row rows[] = {
        {"No to the question", MessageAnswer::No, QString(), 0, QStringLiteral("old"), false},
        {"Yes, but the dialog cancelled", MessageAnswer::Yes, QString(), 1, QStringLiteral("old"), false},
        {"a text file comes in as plain text", MessageAnswer::Yes, folder + QStringLiteral("note.txt"), 1,
         QStringLiteral("{\\rtf1 不是RTF}"), true},
        {"a missing file changes nothing", MessageAnswer::Yes, folder + QStringLiteral("gone.rtf"), 1,
         QStringLiteral("{\\rtf1 不是RTF}"), true},
        {"an RTF file with a table", MessageAnswer::Yes, folder + QStringLiteral("table.rtf"), 1,
         QStringLiteral("委托合同\n甲方：张三\n项目\t金额\n律师费\t5000\n签字"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages->answer = row.answer;
        messages->shown.clear();
        chosen = row.chosen;
        chooserCalls = 0;
        editor->ToolbarAction(Rtf::ID_IMPORT)->trigger();
        // Only the first message is compared, as an import that fails may add another. value(0)
        // gives an empty text when there was no message, so the check fails without reading past
        // the list.
        EXPECT_EQ(messages->texts().value(0), kImport);
        EXPECT_EQ(chooserCalls, row.chooserCalls);
        EXPECT_EQ(editor->rtfEdit->toPlainText(), row.text);
        EXPECT_EQ(editor->Modified(), row.modified);
        // The file on disk changes only with a save.
        EXPECT_EQ(TextOfRtf(ReadAll(file)), QStringLiteral("old"));
    }

    // The save asks before it writes the table as text; No keeps everything as it is.
    messages->shown.clear();
    // The question comes before anything is written. With No the success message is missing, the
    // flag stays and the file still reads "old", so the user can go on editing.
    messages->answer = MessageAnswer::No;
    editor->cmdSave->click();
    EXPECT_EQ(messages->texts(), QStringList{dropQuestion});
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(TextOfRtf(ReadAll(file)), QStringLiteral("old"));
    messages->shown.clear();
    messages->answer = MessageAnswer::Yes;
    editor->cmdSave->click();
    EXPECT_EQ(messages->texts(), (QStringList{dropQuestion, kSaved}));
    // What was written equals what the window shows, so the table is now plain lines in the file
    // as well.
    EXPECT_EQ(TextOfRtf(ReadAll(file)), editor->rtfEdit->toPlainText());
    // Once accepted, later saves do not ask again.
    Type(editor, QStringLiteral("z"));
    // The edit before this sets the flag again, so the next click is a real save and the missing
    // question is not due to there being nothing to do.
    messages->shown.clear();
    editor->cmdSave->click();
    EXPECT_EQ(messages->texts(), QStringList{kSaved});
    editor->cmdCancel->click();
    Settle();
    host->UnRegisterDocEditHandler(&handler);
}

TEST_F(DocEditText, WindowsShowTheirControlsAndTheSkinsToolbarIcons)
{
    const QString skinFolder = dir.path() + QStringLiteral("/skin/");
    ASSERT_TRUE(QDir().mkpath(skinFolder));
    // One row of 19 images, each 16 by 16 pixels, which makes the strip 304 by 16.
    QImage strip(19 * 16, 16, QImage::Format_ARGB32);
    strip.fill(Qt::darkBlue);
    ASSERT_TRUE(strip.save(skinFolder + QStringLiteral("rtftoolbar.png")));
    FolderSkin withIcons(skinFolder);
    withIcons.options.insert(QStringLiteral("main/doceditor/rtftoolbar"), QStringLiteral("rtftoolbar.png"));
    // Without the option, or naming the data folder itself: the captions stay, no error.
    FolderSkin withoutOption(skinFolder);
    FolderSkin emptyOption(skinFolder);
    emptyOption.options.insert(QStringLiteral("main/doceditor/rtftoolbar"), QString());

    struct Row
    {
        qint32 type;
        QString className;
        QString caption;
    };
    const Row rows[] = {
        {4, QStringLiteral("frmCHLDocEditText"), QStringLiteral("文本编辑")},
        {3, QStringLiteral("frmCHLDocEditRTF"), QStringLiteral("RTF文本编辑")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className.toStdString());
        // The extension is "txt" for the RTF window too: which window opens follows from the
        // handler's type and not from the file name.
        const QString file = host->GenerateTempFilename(QStringLiteral("txt"));
        WriteAll(file, row.type == 3 ? RtfOf(QStringLiteral("<p>律师函</p>")) : QByteArray("x"));
        // The last digit is the type itself, 3 or 4, so the two rows get different GUIDs. This
        // works only for types of one digit.
        RecordingHandler handler(QStringLiteral("{D0C7E005-0000-0000-0000-00000000000%1}").arg(row.type), row.type);
        frmCHLDocEditTextBase *editor = Open(handler, file);
        ASSERT_NE(editor, nullptr) << lastError.toStdString();
        EXPECT_EQ(editor->objectName(), row.className);
        EXPECT_EQ(editor->windowTitle(), row.caption);
        const QStringList names{QStringLiteral("cmdSave"), QStringLiteral("cmdSaveAndClose"), QStringLiteral("cmdCancel")};
        const QStringList texts{QStringLiteral("保存文档(&S)"), QStringLiteral("保存文档并关闭(&X)"), QStringLiteral("取消文档编辑")};
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(editor->findChild<QPushButton *>(names[i])->text(), texts[i]);
        // Null for the text window, which has no toolbar. The layout checks further down use it
        // again to choose where the box has to begin.
        auto *rtf = qobject_cast<Rtf *>(editor);
        if (rtf) {
            EXPECT_EQ(rtf->cmdbarRTF->windowTitle(), QStringLiteral("编辑"));
            // Joins each button's command number, kept in the action's data, with its caption, so
            // one comparison covers numbers, captions and their order. Separators carry no command
            // and are skipped.
            QStringList captions;
            for (QAction *action : rtf->cmdbarRTF->actions())
                if (!action->isSeparator())
                    captions.append(QStringLiteral("%1 %2").arg(action->data().toInt()).arg(action->text()));
            EXPECT_EQ(captions, (QStringList{QStringLiteral("101 读取"), QStringLiteral("102 保存"), QStringLiteral("201 撤销"),
                                             QStringLiteral("202 重复"), QStringLiteral("203 剪切"), QStringLiteral("204 复制"),
                                             QStringLiteral("205 粘贴"), QStringLiteral("206 清除"), QStringLiteral("301 字体"),
                                             QStringLiteral("302 大小"), QStringLiteral("303 粗体"), QStringLiteral("304 斜体"),
                                             QStringLiteral("305 下划线"), QStringLiteral("401 左对齐"),
                                             QStringLiteral("402 居中"), QStringLiteral("403 右对齐")}));
            EXPECT_EQ(rtf->cboSize->count(), 16);
            EXPECT_EQ(rtf->cboFont->width(), 150);
            EXPECT_EQ(rtf->cboSize->width(), 80);
            QStringList fonts;
            for (int i = 0; i < rtf->cboFont->count(); ++i)
                fonts.append(rtf->cboFont->itemText(i));
            EXPECT_FALSE(fonts.isEmpty());
            // Sorted by plain QString comparison, which goes by character code and not by the
            // rules of a language.
            EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(),
                                       [](const QString &a, const QString &b) { return a < b; }));
            // Both skins without icons are tried before the one that has them, so the empty icons
            // seen here are not the result of clearing a strip loaded by this test.
            for (FolderSkin *skin : {&withoutOption, &emptyOption}) {
                editor->SetSkin(skin);
                EXPECT_TRUE(rtf->ToolbarAction(Rtf::ID_BOLD)->icon().isNull());
            }
            editor->parentWidget()->resize(760, 480);
            GrabForReview(editor->parentWidget(), row.className + QStringLiteral("-captions"));
            editor->SetSkin(&withIcons);
            for (const int id : {Rtf::ID_IMPORT, Rtf::ID_CUT, Rtf::ID_BOLD, Rtf::ID_RIGHT})
                EXPECT_FALSE(rtf->ToolbarAction(id)->icon().isNull()) << id;
        }
        QWidget *frame = editor->parentWidget();
        // The first size is the smallest the frame asks for, where the buttons do not fit; the
        // second leaves room for everything. Settle lets the new size reach the layout before
        // positions are read.
        for (const QSize size : {frame->minimumSizeHint(), QSize(760, 480)}) {
            frame->resize(size);
            Settle();
            QWidget *box = editor->findChild<QWidget *>(QStringLiteral("rtfEdit"));
            // Buttons in the bottom right corner, 4 pixels apart, the box ending 4 pixels above them.
            EXPECT_EQ(editor->cmdCancel->geometry().right(), qMax(200, editor->width()) - 5);
            // QRect::right is the last pixel inside the rectangle, so a gap of 4 means x minus 5.
            // If Cancel starts at 624, this button ends at 619 and the pixels 620 to 623 are free.
            // Cancel keeps the same gap to the window's edge, taken as at least 200 wide.
            EXPECT_EQ(editor->cmdSaveAndClose->geometry().right(), editor->cmdCancel->x() - 5);
            EXPECT_EQ(editor->cmdSave->geometry().right(), editor->cmdSaveAndClose->x() - 5);
            EXPECT_EQ(box->geometry().bottom(), editor->cmdCancel->y() - 5);
            // The RTF box starts directly under its toolbar, and the bottom edge is again the last
            // pixel inside, hence plus 1. The text box has only the margin of 4 above it.
            EXPECT_EQ(box->y(), rtf ? rtf->cmdbarRTF->geometry().bottom() + 1 : 4);
            // Below the room of the three buttons they go off the left edge, as a smaller window
            // is laid out as if it had the minimum size; above it everything shows.
            const bool room = editor->width() >= 3 * editor->cmdCancel->width() + 4 * 4;
            // Confirms that the two sizes really cover both cases. Three buttons of 132 with four
            // gaps of 4 need a width of 412, so the minimum size must fall below the required room
            // and 760 must exceed it.
            EXPECT_EQ(room, size != frame->minimumSizeHint());
            for (QPushButton *button : editor->findChildren<QPushButton *>()) {
                // A button may grow with its caption but not shrink below 132, so a longer text or
                // a larger font widens it and is not cut off.
                EXPECT_GE(button->width(), button->sizeHint().width());
                EXPECT_GE(button->width(), 132);
                if (room) {
                    EXPECT_TRUE(editor->rect().contains(button->geometry())) << button->objectName().toStdString();
                }
            }
            GrabForReview(frame, row.className + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()));
        }
        // Nothing was edited, and setting skins and sizes does not count as a change, so the
        // window closes without a question.
        editor->cmdCancel->click();
        Settle();
        host->UnRegisterDocEditHandler(&handler);
    }
}

