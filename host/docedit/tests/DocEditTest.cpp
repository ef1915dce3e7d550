// SPDX-License-Identifier: GPL-3.0-or-later
// "doc.edit" through the real host and window library to the Word and Excel editor windows, on
// scripted editor sessions: the options, the questions, the hand-back, the closing order and the
// working file; the windows' controls, texts and layout.
#include "HostTestSupport.h"
#include "RecordingDocEditHandler.h"

#include "CHL_MDIOnlyLib.h"
#include "HostWindowClasses.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLDocEditExcel.h"
#include "frmCHLDocEditWord.h"

#include "FakeEditorSession.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

#include <cstdlib>
#include <vector>

using pelk::MessageAnswer;
using pelk::office::FakeEditorSession;

namespace {

// Sends "doc.edit" commands to the host and compares what the handler, the editor session and the
// message boxes recorded with expected lists. The DocEdit fixture swaps the two registered window
// classes for factories that build each window around a FakeEditorSession. The largest test is a
// table whose rows pass through one loop: register a handler, run the command, play the steps,
// compare, and check that nothing is left over. The other two tests cover a repeated request and
// the windows' texts and layout.
const QString kUser = QStringLiteral("{USER-1}");
const QString kModified = QStringLiteral("该文档已经被修改，退出前需要保存修改到数据库吗？");
const QString kCloseQuestion = QStringLiteral("这将关闭你正在操作的文档，确定继续吗？");
const QString kNotStored = QStringLiteral("文档编辑器没有能够保存该文档（文件可能只读，或磁盘已满），文档仍在编辑器中打开。");
const QString kNoHandler = QStringLiteral("找不到该文档的编辑处理器，无法编辑文档。");

using RecordingHandler = RecordingDocEditHandler;

// Answers the message boxes in the given order (OK once they run out) and keeps their texts.
class ScriptedAnswers
{
public:
    ScriptedAnswers()
    {
        // The lambda holds this, so the destructor has to put the earlier presenter back before
        // the object goes.
        m_previous = pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
            // Recorded before an answer is taken, so a box that a test did not expect still shows
            // up in texts.
            texts.append(request.text);
            return answers.isEmpty() ? MessageAnswer::Ok : answers.takeFirst();
        });
    }
    ~ScriptedAnswers() { pelk::setMessagePresenter(m_previous); }

    QList<MessageAnswer> answers;
    QStringList texts;

private:
    pelk::MessagePresenter m_previous;
};

class DocEdit : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(config.isValid());
        // Both libraries below name cmd.cfg as their cfgfile, so it is written before UseLibraries
        // loads them.
        QFile file(config.path() + QStringLiteral("/cmd.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='mdionlylib'/><section id='uilib'/></config>");
        file.close();
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"),
                          QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                     LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=cmd.cfg")}) +
                     QStringLiteral("</libs>"));
        LogOn(kUser, QStringLiteral("zhang"));
        area = new QMdiArea(mainForm.window.get());
        mainForm.window->resize(900, 600);
        area->resize(900, 600);
        // An editor under a hidden main window would never count as visible, and the tests check
        // isVisible.
        mainForm.window->show();
        host->SetHostMainForm(&mainForm);
        ASSERT_TRUE(QDir().mkpath(TempFolder()));
        answers = std::make_unique<ScriptedAnswers>();
        // Copies the fixture's settings at the moment a window is created, so a test has to set
        // startErrors, closeErrors and terminateChanged before it runs the command.
        const auto session = [this] {
            auto fake = std::make_unique<FakeEditorSession>();
            fake->startErrors = startErrors;
            fake->closeErrors = closeErrors;
            fake->terminateChanged = terminateChanged;
            // The fixture owns the journal because the session goes with its window, while its
            // calls are compared after that. The unique_ptr keeps the list's address fixed when
            // the vector grows.
            journals.push_back(std::make_unique<QStringList>());
            fake->journal = journals.back().get();
            // Noted before ownership moves to the window; the QPointer later shows whether the
            // session still exists.
            sessions.emplace_back(fake.get());
            return fake;
        };
        // The program's own classes (with sessions of the real office program) give way to these.
        phost::HostWindowClasses::Unregister(QStringLiteral("frmCHLDocEditWord"));
        phost::HostWindowClasses::Unregister(QStringLiteral("frmCHLDocEditExcel"));
        ASSERT_TRUE(phost::HostWindowClasses::Register(QStringLiteral("frmCHLDocEditWord"), [this, session]() -> QWidget * {
            // session() adds one entry to sessions and this line one to editors, so the same index
            // in both belongs to the same window.
            editors.emplace_back(new frmCHLDocEditWord(session()));
            return editors.back();
        }));
        ASSERT_TRUE(phost::HostWindowClasses::Register(QStringLiteral("frmCHLDocEditExcel"), [this, session]() -> QWidget * {
            editors.emplace_back(new frmCHLDocEditExcel(session()));
            return editors.back();
        }));
    }

    void TearDown() override
    {
        // Deleting the MDI frame deletes the editor inside it. An editor without a parent is
        // deleted itself, and for one already gone the delete gets a null pointer and does
        // nothing.
        for (const QPointer<frmCHLDocEditOffice> &editor : editors) {
            if (editor && editor->parentWidget())
                delete editor->parentWidget();
            else
                delete editor.data();
        }
        // The factories capture this fixture, so they must not stay registered after it.
        phost::HostWindowClasses::Unregister(QStringLiteral("frmCHLDocEditWord"));
        phost::HostWindowClasses::Unregister(QStringLiteral("frmCHLDocEditExcel"));
        // Comes after the editors are deleted, so a message box raised by their end still gets a
        // scripted answer.
        answers.reset();
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    QString Run(const QString &cmd)
    {
        if (host->RunCmd(cmd))
            return {};
        const QString error = host->GetLastError();
        // An empty result means success, so a failure without an error text needs words of its
        // own.
        return error.isEmpty() ? QStringLiteral("(failed without error)") : error;
    }

    static void Settle()
    {
        QCoreApplication::processEvents();
        // processEvents alone leaves deferred deletions pending when no event loop is running, and
        // a closed window would then still seem alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString WriteFile(const QString &path)
    {
        // The rows with a local document use a folder that nothing else creates.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("document");
        return path;
    }

    QTemporaryDir config;
    FakeMainForm mainForm;
    QMdiArea *area = nullptr;
    std::unique_ptr<ScriptedAnswers> answers;
    // What the next sessions do.
    QStringList startErrors;
    QStringList closeErrors;
    bool terminateChanged = false;
    // Entries are never removed: a QPointer gone null marks a closed window, and the vector's size
    // counts the windows created so far.
    std::vector<QPointer<FakeEditorSession>> sessions;
    std::vector<std::unique_ptr<QStringList>> journals;
    std::vector<QPointer<frmCHLDocEditOffice>> editors;
};

// What the loop does to an open editor: the session ends without or with a change, the session
// fails, or one of two buttons is clicked.
enum class Step { EndUnchanged, EndChanged, Fail, PressCancel, PressSaveAndClose };

// Step::Fail hands this text to the session, and the rows expect it back word for word in a
// message box.
const QString kShowedNoDocument = QStringLiteral("文档编辑器无法连接到图形桌面，没有能够显示窗口，文档没有打开。");
// Temp is a name generated by the host and then written. UnregisteredTemp lies in the same folder
// without the host knowing of it, Local lies outside it, and Missing is a generated name that is
// never written.
enum class FileKind { Temp, Local, UnregisteredTemp, Missing };

} // namespace

// Each row sets only what differs from the ordinary run, so a changed default in Row alters the
// expectation of many rows at once.
TEST_F(DocEdit, EditorsFollowTheContractFromOpeningToClosing)
{
    // The defaults describe a Word document in a temp file whose session ends unchanged: it is
    // handed back as unchanged, no question is asked and the file is deleted.
    struct Row
    {
        const char *name;
        qint32 type = 1;
        FileKind file = FileKind::Temp;
        QStringList options{};
        bool extraSave = true;
        // With 1 the first hand-back is refused and a later one is accepted, as the row that opens
        // the document again shows.
        qint32 refusals = 0;
        QString raiseError{};
        QStringList startErrors{};
        QStringList closeErrors{};
        bool terminateChanged = false;
        std::vector<Step> steps{Step::EndUnchanged};
        // Used up in the order in which the boxes appear, so they have to line up with messages.
        QList<MessageAnswer> answers{};
        // Expected; "%F" stands for the file.
        QString error{};
        QString caption = QStringLiteral("Word文档编辑");
        // The figure at the end of a SaveDocument entry is 1 when the document goes back as
        // changed and 0 when not. Rows that differ only there replace calls[2].
        QStringList calls{QStringLiteral("SetDocument session"), QStringLiteral("SetDocument none"),
                          QStringLiteral("SaveDocument %F 0"), QStringLiteral("PostEditAction %F")};
        // The figure at the end of a start entry is the read-only flag.
        QStringList sessionCalls{QStringLiteral("start %F 0")};
        QStringList messages{};
        bool fileKept = false;
        bool stillOpen = false;
    };
    const QString sessionOn = QStringLiteral("SetDocument session");
    const QString sessionOff = QStringLiteral("SetDocument none");
    const QString post = QStringLiteral("PostEditAction %F");
    const QString start = QStringLiteral("start %F 0");
    std::vector<Row> rows;
    {
        Row row{"type 5 is refused and leaves no window"};
        row.type = 5;
        row.error = QStringLiteral("Specified Doc type not supported.");
        // The request fails before a window exists, so nobody calls PostEditAction and nothing
        // deletes the file.
        row.calls = {};
        row.sessionCalls = {};
        row.fileKept = true;
        rows.push_back(row);
    }
    rows.push_back(Row{"keepfile absent: the temp file goes"});
    // An empty value, "0" and "x" all read as 0, so the file is deleted as it is without the
    // option.
    for (const char *keep : {"keepfile=", "keepfile=0", "keepfile=x"}) {
        Row row{keep};
        row.options = {QString::fromLatin1(keep)};
        rows.push_back(row);
    }
    {
        Row row{"keepfile 1 keeps the file"};
        row.options = {QStringLiteral("keepfile=1")};
        row.fileKept = true;
        rows.push_back(row);
    }
    {
        Row row{"a local document stays whatever keepfile says"};
        row.file = FileKind::Local;
        row.options = {QStringLiteral("keepfile=0")};
        // The wish to delete is there, but IsDeletableWorkingFile does not accept a file outside
        // the host's temp folder.
        row.fileKept = true;
        rows.push_back(row);
    }
    {
        Row row{"a file of the temp folder the host did not register stays"};
        row.file = FileKind::UnregisteredTemp;
        row.fileKept = true;
        rows.push_back(row);
    }
    {
        Row row{"caption given"};
        row.options = {QStringLiteral("caption=修改文档 - 租赁合同")};
        row.caption = QStringLiteral("修改文档 - 租赁合同");
        rows.push_back(row);
    }
    {
        Row row{"caption empty"};
        row.options = {QStringLiteral("caption=")};
        row.caption = QString();
        rows.push_back(row);
    }
    {
        Row row{"missing file"};
        row.file = FileKind::Missing;
        row.error = QStringLiteral("文档文件不存在，请检查。\r\n\r\n%F");
        // The entry ends in a space because the name is still empty. The window is deleted after
        // the failed start, and its destructor still reports the end to the handler.
        row.calls = {QStringLiteral("PostEditAction ")};
        // StartDocEdit checks the file before LoadDocument, so the session is never asked to
        // start.
        row.sessionCalls = {};
        rows.push_back(row);
    }
    {
        Row row{"the office program cannot start"};
        // Unlike the missing file, this failure comes from the session itself, so the default
        // start entry stays expected.
        row.startErrors = {QStringLiteral("没有安装 LibreOffice，无法编辑该文档。")};
        row.error = row.startErrors[0];
        row.calls = {QStringLiteral("PostEditAction ")};
        rows.push_back(row);
    }
    {
        Row row{"the program shows no document: told plainly, nothing asked, the file goes"};
        row.steps = {Step::Fail};
        // A failed session counts as one that ended unchanged: the notice is the only box, and the
        // default hand-back with 0 follows.
        row.messages = {kShowedNoDocument};
        rows.push_back(row);
    }
    {
        Row row{"changed, Cancel, then the program shows no document: the change is still offered"};
        row.steps = {Step::EndChanged, Step::Fail};
        // Cancel opens the document again, Ok dismisses the failure notice, and Yes stores the
        // change made in the first run.
        row.answers = {MessageAnswer::Cancel, MessageAnswer::Ok, MessageAnswer::Yes};
        row.messages = {kModified, kShowedNoDocument, kModified};
        // "SetDocument session" comes twice in a row because opening again after Cancel does not
        // report "none" in between.
        row.calls = {sessionOn, sessionOn, sessionOff, QStringLiteral("SaveDocument %F 1"), post};
        row.sessionCalls = {start, start};
        rows.push_back(row);
    }
    {
        Row row{"changed, Yes hands it back for storing"};
        row.steps = {Step::EndChanged};
        row.answers = {MessageAnswer::Yes};
        row.messages = {kModified};
        row.calls[2] = QStringLiteral("SaveDocument %F 1");
        rows.push_back(row);
    }
    {
        Row row{"changed, No hands it back unchanged"};
        row.steps = {Step::EndChanged};
        row.answers = {MessageAnswer::No};
        row.messages = {kModified};
        // Answering No keeps the default calls: the document still goes back, but with 0.
        rows.push_back(row);
    }
    {
        Row row{"changed, Cancel opens it again and the change still counts"};
        // The second run reports no change, yet the question returns and the hand-back carries 1,
        // because the change of the first run is remembered.
        row.steps = {Step::EndChanged, Step::EndUnchanged};
        row.answers = {MessageAnswer::Cancel, MessageAnswer::Yes};
        row.messages = {kModified, kModified};
        row.calls = {sessionOn, sessionOn, sessionOff, QStringLiteral("SaveDocument %F 1"), post};
        row.sessionCalls = {start, start};
        rows.push_back(row);
    }
    {
        Row row{"the handler refuses with its error: the file stays"};
        row.refusals = 1;
        row.raiseError = QStringLiteral("数据库连接已断开。");
        // The No answers the offer to open the document again. The window then closes as usual,
        // but the file stays, since it may hold the only copy of the edits.
        row.answers = {MessageAnswer::No};
        row.messages = {QStringLiteral("数据库连接已断开。\r\n\r\n编辑过的文档仍保留在：%F\r\n要重新打开该文档吗？")};
        row.fileKept = true;
        rows.push_back(row);
    }
    {
        Row row{"the handler refuses without an error: opened again, then stored"};
        row.refusals = 1;
        row.steps = {Step::EndChanged, Step::EndUnchanged};
        // The three answers mean store, open again, and store.
        row.answers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
        row.messages = {kModified, QStringLiteral("文档没有能够交回保存。\r\n\r\n编辑过的文档仍保留在：%F\r\n要重新打开该文档吗？"),
                        kModified};
        // Here "none" does come between the two sessions, because the refusal arrives after the
        // first session was already reported as ended.
        row.calls = {sessionOn, sessionOff, QStringLiteral("SaveDocument %F 1"), sessionOn, sessionOff,
                     QStringLiteral("SaveDocument %F 1"), post};
        row.sessionCalls = {start, start};
        rows.push_back(row);
    }
    {
        Row row{"read-only: no question, never handed back as changed"};
        row.options = {QStringLiteral("readonly=1")};
        // The session reports a change, but for a read-only document neither the question nor a
        // hand-back with 1 may follow.
        row.steps = {Step::EndChanged};
        row.sessionCalls = {QStringLiteral("start %F 1")};
        rows.push_back(row);
    }
    {
        Row row{"a handler that wants nothing back"};
        row.extraSave = false;
        row.steps = {Step::EndChanged};
        // PostEditAction still comes although there is no SaveDocument: the end is reported
        // whether or not a file goes back.
        row.calls = {sessionOn, sessionOff, post};
        rows.push_back(row);
    }
    {
        Row row{"cancel button, Yes ends the session"};
        row.steps = {Step::PressCancel};
        row.answers = {MessageAnswer::Yes};
        row.messages = {kCloseQuestion};
        row.sessionCalls = {start, QStringLiteral("terminate")};
        rows.push_back(row);
    }
    {
        Row row{"cancel button, No keeps editing"};
        row.steps = {Step::PressCancel};
        row.answers = {MessageAnswer::No};
        row.messages = {kCloseQuestion};
        // The comparison runs while the window is open, so only the opening has been recorded and
        // the file still exists.
        row.calls = {sessionOn};
        row.fileKept = true;
        row.stillOpen = true;
        rows.push_back(row);
    }
    {
        Row row{"cancel button after a save in the editor, Cancel at the change question keeps editing"};
        // Makes the session report a change when it is terminated, which brings up the second
        // question after the first was answered Yes.
        row.terminateChanged = true;
        row.steps = {Step::PressCancel};
        row.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
        row.messages = {kCloseQuestion, kModified};
        row.calls = {sessionOn, sessionOn};
        // The session was already terminated when Cancel is chosen, so going on with the editing
        // takes a new start.
        row.sessionCalls = {start, QStringLiteral("terminate"), start};
        row.fileKept = true;
        row.stillOpen = true;
        rows.push_back(row);
    }
    {
        Row row{"save-and-close has the program store and close, and stores without a question"};
        // The button only asks the program to store and close; the end of the session arrives
        // separately, as the second step. The click already stands for Yes, so no question
        // follows.
        row.steps = {Step::PressSaveAndClose, Step::EndChanged};
        row.calls[2] = QStringLiteral("SaveDocument %F 1");
        row.sessionCalls = {start, QStringLiteral("save and close")};
        rows.push_back(row);
    }
    {
        Row row{"save-and-close of an unchanged document hands it back unchanged without a question"};
        row.steps = {Step::PressSaveAndClose, Step::EndUnchanged};
        row.sessionCalls = {start, QStringLiteral("save and close")};
        rows.push_back(row);
    }
    {
        Row row{"save-and-close the program cannot do: told, the window and the document stay open"};
        // The request to store and close fails, so the session goes on and neither "SetDocument
        // none" nor a hand-back may appear.
        row.closeErrors = {kNotStored};
        row.steps = {Step::PressSaveAndClose};
        row.messages = {kNotStored};
        row.calls = {sessionOn};
        row.sessionCalls = {start, QStringLiteral("save and close")};
        row.fileKept = true;
        row.stillOpen = true;
        rows.push_back(row);
    }
    {
        Row row{"save-and-close failed, then closed by the user: the change is asked about again"};
        row.closeErrors = {kNotStored};
        row.steps = {Step::PressSaveAndClose, Step::EndChanged};
        // Ok dismisses the failure notice and Yes answers the change question. A failed
        // save-and-close must not count as consent for a later end.
        row.answers = {MessageAnswer::Ok, MessageAnswer::Yes};
        row.messages = {kNotStored, kModified};
        row.calls[2] = QStringLiteral("SaveDocument %F 1");
        row.sessionCalls = {start, QStringLiteral("save and close")};
        rows.push_back(row);
    }
    {
        Row row{"save-and-close of a workbook"};
        row.type = 2;
        row.caption = QStringLiteral("Excel文档编辑");
        row.steps = {Step::PressSaveAndClose, Step::EndChanged};
        row.calls[2] = QStringLiteral("SaveDocument %F 1");
        row.sessionCalls = {start, QStringLiteral("save and close")};
        rows.push_back(row);
    }
    {
        Row row{"a workbook"};
        row.type = 2;
        row.caption = QStringLiteral("Excel文档编辑");
        row.steps = {Step::EndChanged};
        row.answers = {MessageAnswer::Yes};
        row.messages = {kModified};
        row.calls[2] = QStringLiteral("SaveDocument %F 1");
        rows.push_back(row);
    }

    qint32 number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Keeps the GUIDs and the file names of the rows apart, so a leftover from one row cannot
        // satisfy the next.
        ++number;
        QString file;
        switch (row.file) {
        case FileKind::Temp:
            file = WriteFile(host->GenerateTempFilename(QStringLiteral("docx")));
            break;
        case FileKind::Local:
            file = WriteFile(dir.path() + QStringLiteral("/本地文档/合同%1.docx").arg(number));
            break;
        case FileKind::UnregisteredTemp:
            file = WriteFile(TempFolder() + QStringLiteral("unregistered%1.docx").arg(number));
            break;
        case FileKind::Missing:
            file = host->GenerateTempFilename(QStringLiteral("docx"));
            break;
        }
        // Works on a copy of the list and puts in the path, which is known only inside the loop.
        const auto withFile = [&file](QStringList texts) {
            for (QString &text : texts)
                text.replace(QStringLiteral("%F"), file);
            return texts;
        };
        // Pads the number to twelve digits: row 7 gets a GUID ending in 000000000007.
        const QString guid = QStringLiteral("{D0C0E000-0000-0000-0000-%1}").arg(number, 12, 10, QLatin1Char('0'));
        RecordingHandler handler(guid, row.type);
        handler.extraSave = row.extraSave;
        handler.refusals = row.refusals;
        handler.raiseError = row.raiseError;
        ASSERT_TRUE(host->RegisterDocEditHandler(&handler));
        // Set before the command runs, because the factory copies them into the new session.
        startErrors = row.startErrors;
        closeErrors = row.closeErrors;
        terminateChanged = row.terminateChanged;
        answers->answers = row.answers;
        answers->texts.clear();
        const size_t editorsBefore = editors.size();

        // The handler was registered with capital letters and is requested in small ones, so the
        // lookup has to ignore case.
        const QString cmd = Cmd(QStringLiteral("doc.edit"),
                                QStringList{QStringLiteral("guid=") + guid.toLower(), QStringLiteral("filename=") + file} +
                                    row.options);
        // The error goes through a list of one entry to get the same replacement of %F.
        EXPECT_EQ(Run(cmd), withFile({row.error})[0]);
        Settle();
        // Sessions and editors grow together, so the earlier count of editors also tells whether a
        // session was added.
        const bool made = sessions.size() > editorsBefore;
        // One session serves the whole row: a document opened again shows up as a second start in
        // the same journal.
        QPointer<FakeEditorSession> session = made ? sessions.back() : nullptr;
        const QStringList *journal = made ? journals.back().get() : nullptr;
        if (row.type < 1 || row.type > 2) {
            EXPECT_EQ(editors.size(), editorsBefore);
        }
        // Steps are played only when the start is expected to succeed; otherwise there is no
        // window to act on.
        if (row.error.isEmpty()) {
            ASSERT_EQ(editors.size(), editorsBefore + 1);
            QPointer<frmCHLDocEditOffice> editor = editors.back();
            ASSERT_FALSE(editor.isNull());
            ASSERT_FALSE(session.isNull());
            EXPECT_EQ(editor->windowTitle(), row.caption);
            EXPECT_TRUE(editor->isVisible());
            for (Step step : row.steps) {
                // Stops the test if an earlier step closed the window too soon, before a deleted
                // object is used.
                ASSERT_FALSE(editor.isNull());
                switch (step) {
                case Step::EndUnchanged:
                    session->finish(false);
                    break;
                case Step::EndChanged:
                    session->finish(true);
                    break;
                case Step::Fail:
                    session->fail(kShowedNoDocument);
                    break;
                case Step::PressCancel:
                    editor->cmdCancel->click();
                    break;
                case Step::PressSaveAndClose:
                    editor->cmdSaveAndClose->click();
                    break;
                }
                // Lets a close or a new start finish before the next step acts on its result.
                Settle();
            }
        }
        EXPECT_EQ(handler.calls, withFile(row.calls));
        EXPECT_EQ(journal ? *journal : QStringList(), withFile(row.sessionCalls));
        EXPECT_EQ(answers->texts, withFile(row.messages));
        EXPECT_EQ(QFileInfo::exists(file), row.fileKept);
        // The size is compared first, so a row that made no window does not look at the editor of
        // an earlier row.
        const bool editorOpen = editors.size() > editorsBefore && !editors.back().isNull();
        EXPECT_EQ(editorOpen, row.stillOpen);
        if (editorOpen) {
            // Closed the hard way: the handler still hears of the end.
            delete editors.back()->parentWidget();
            // The window never got a close event, so this entry comes from prvFinishUnload in the
            // destructor.
            EXPECT_EQ(handler.calls.last(), withFile({post})[0]);
        }
        // The refused type is left out: no window existed that could have unregistered its
        // handler.
        if (row.type >= 1 && row.type <= 2) {
            // Closing always unregisters the handler: the next request finds none.
            EXPECT_EQ(host->GetDocEditHandler(guid), nullptr);
            EXPECT_EQ(Run(cmd), kNoHandler);
        }
        // The handler is a local object, and for the refused type the host still holds it, so it
        // has to be taken out before the row ends.
        host->UnRegisterDocEditHandler(&handler);
        // A process or a frame left behind would carry over into the next row.
        EXPECT_EQ(host->GetCHLMgr()->ProcessCount(), 0);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

TEST_F(DocEdit, ARepeatedEditBringsTheOpenEditorBack)
{
    const QString file = WriteFile(host->GenerateTempFilename(QStringLiteral("xlsx")));
    RecordingHandler handler(QStringLiteral("{D0C0E000-0000-0000-0000-0000000000AA}"), 2);
    ASSERT_TRUE(host->RegisterDocEditHandler(&handler));
    const QString guid = handler.GUID();
    ASSERT_EQ(Run(Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid=") + guid, QStringLiteral("filename=") + file})),
              QString());
    // Differs from the first request only in the case of the GUID and must be taken for the same
    // document.
    ASSERT_EQ(Run(Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid=") + guid.toLower(),
                                                   QStringLiteral("filename=") + file})),
              QString());
    ASSERT_EQ(editors.size(), 1u);
    // A single start entry shows that the second request did not touch the running session.
    EXPECT_EQ(sessions[0]->calls, QStringList{QStringLiteral("start ") + file + QStringLiteral(" 0")});
    ASSERT_EQ(area->subWindowList().size(), 1);
    // The second request has to bring the existing frame to the front instead of just succeeding.
    EXPECT_EQ(area->activeSubWindow()->widget(), editors[0].data());
    sessions[0]->finish(false);
    Settle();
    EXPECT_TRUE(editors[0].isNull());
    host->UnRegisterDocEditHandler(&handler);
}

TEST_F(DocEdit, WindowsShowTheirNoticeAndButtons)
{
    struct Row
    {
        qint32 type;
        QString className;
        QString caption;
        QString tip;
    };
    const Row rows[] = {
        {1, QStringLiteral("frmCHLDocEditWord"), QStringLiteral("Word文档编辑"),
         QStringLiteral("该文档正在被文字处理程序编辑...点击下面按钮可切换到该文档")},
        {2, QStringLiteral("frmCHLDocEditExcel"), QStringLiteral("Excel文档编辑"),
         QStringLiteral("该文档正在被电子表格程序编辑...点击下面按钮可切换到该文档")},
    };
    FakeSkin skin(QStringLiteral("blue"));
    skin.options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("16777215"));
    skin.options.insert(QStringLiteral("main/colorset/tabbackcolor"), QStringLiteral("15779980"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className.toStdString());
        const QString file = WriteFile(host->GenerateTempFilename(QStringLiteral("docx")));
        RecordingHandler handler(QStringLiteral("{D0C0E000-0000-0000-0000-00000000010%1}").arg(row.type), row.type);
        ASSERT_TRUE(host->RegisterDocEditHandler(&handler));
        ASSERT_EQ(Run(Cmd(QStringLiteral("doc.edit"),
                          {QStringLiteral("guid=") + handler.GUID(), QStringLiteral("filename=") + file})),
                  QString());
        // A plain pointer is enough here, because the window lives until the session is finished
        // at the end of the row.
        frmCHLDocEditOffice *editor = editors.back();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), row.className);
        EXPECT_EQ(editor->windowTitle(), row.caption);
        EXPECT_EQ(editor->findChild<QLabel *>(QStringLiteral("lblTip"))->text(), row.tip);
        ASSERT_NE(editor->findChild<QFrame *>(QStringLiteral("picButtons")), nullptr);
        const QStringList texts{QStringLiteral("切换到文档编辑器(&W)"), QStringLiteral("保存文档并关闭编辑器(&S)"),
                                QStringLiteral("取消文档编辑")};
        const QStringList names{QStringLiteral("cmdSwitchToEditor"), QStringLiteral("cmdSaveAndClose"),
                                QStringLiteral("cmdCancel")};
        for (int i = 0; i < names.size(); ++i) {
            auto *button = editor->picButtons->findChild<QPushButton *>(names[i]);
            ASSERT_NE(button, nullptr) << names[i].toStdString();
            EXPECT_EQ(button->text(), texts[i]);
        }
        // Called directly on the window, so the check does not depend on the host handing out a
        // skin.
        editor->SetSkin(&skin);
        // The button panel is a widget of its own and has to take the same background as the
        // window around it.
        EXPECT_EQ(editor->palette().color(QPalette::Window), editor->picButtons->palette().color(QPalette::Window));
        EXPECT_NE(editor->palette().color(QPalette::Window), QColor(Qt::white));

        QWidget *frame = editor->parentWidget();
        // The frame is resized rather than the editor, because the frame decides the size of its
        // content. The first size is the smallest the frame asks for, where cut-off texts would
        // show first.
        for (const QSize size : {frame->minimumSizeHint(), QSize(760, 480)}) {
            frame->resize(size);
            Settle();
            // Notice above, panel centred below it; nothing cut off.
            EXPECT_GE(editor->lblTip->width(), editor->lblTip->sizeHint().width());
            // Leaves a gap of one notice height: a notice at y 20 with height 15 puts the panel at
            // 50.
            EXPECT_EQ(editor->picButtons->y(), editor->lblTip->y() + 2 * editor->lblTip->height());
            // Compares the left and right margins without halving. A panel of 200 in a window of
            // 401 at x 100 gives 200 + 200 - 401 = -1, so an odd remainder passes and anything
            // larger fails.
            EXPECT_LE(std::abs(2 * editor->picButtons->x() + editor->picButtons->width() - editor->width()), 1);
            EXPECT_TRUE(editor->rect().contains(editor->picButtons->geometry()));
            for (QPushButton *button : editor->picButtons->findChildren<QPushButton *>()) {
                // A button narrower than its hint would cut off its caption.
                EXPECT_GE(button->width(), button->sizeHint().width());
                EXPECT_TRUE(editor->picButtons->rect().contains(button->geometry()));
            }
            GrabForReview(editor, row.className + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()));
        }
        editor->cmdSwitchToEditor->click();
        // The button must reach the session, whose latest recorded call is then the request to
        // come to the front.
        EXPECT_EQ(sessions.back()->calls.last(), QStringLiteral("front"));
        // Ends the session so that the window closes and the next row starts without it.
        sessions.back()->finish(false);
        Settle();
        host->UnRegisterDocEditHandler(&handler);
    }
}

