// SPDX-License-Identifier: GPL-3.0-or-later
// A case document edited in the real LibreOffice on a virtual display, on a seeded firm database,
// both backends: the editor's window shows, text typed into it is saved there, and when the editor
// is closed (or only the document's window) the file goes back into the case; the window's
// save-and-close has LibreOffice store and close a changed document and end.
#include "CaseCmdTestFixture.h"

#include "clsCaseDocEditHandler.h"
#include "clsCaseDocHelper.h"
#include "frmCHLDocEditExcel.h"
#include "frmCHLDocEditWord.h"

#include "ExternalEditorSession.h"
#include "OfficeConverter.h"
#include "OfficeWindowTestSupport.h"
#include "OoxmlTestSupport.h"

#include "PcuGeneralItems.h"
#include "PelkMessage.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace {

const QString kDoc = CaseCmdsOnFirmDatabase::Guid('D', 1);
const QString kFile = CaseCmdsOnFirmDatabase::Guid('F', 1);
const QString kTyped = QStringLiteral("PELKEDITED");
const QString kModified = QStringLiteral("该文档已经被修改，退出前需要保存修改到数据库吗？");
// How many times the UNO client runs when it crashes.
constexpr int kEditRuns = 3;

using pelk::office::test::waitFor;

// Whether the session has told its end (finished or failed), as it tells it: the window that owns
// the session may be gone with it by the time a wait looks again.
class SessionEnd
{
public:
    explicit SessionEnd(const pelk::office::IEditorSession *session)
        : m_told(!session->isRunning())
    {
        QObject::connect(session, &pelk::office::IEditorSession::finished, &m_context, [this] { m_told = true; });
        QObject::connect(session, &pelk::office::IEditorSession::failed, &m_context, [this] { m_told = true; });
    }

    bool told() const { return m_told; }

private:
    QObject m_context;
    bool m_told;
};

class CaseDocOfficeEdit : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        ASSERT_TRUE(pelk::office::OfficeConverter::isAvailable()) << "LibreOffice is missing: scripts/install-deps";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is missing: scripts/install-deps";
        ASSERT_TRUE(display.Start()) << "no virtual display (Xvfb): scripts/install-deps";
        m_display = qgetenv("DISPLAY");
        qputenv("DISPLAY", display.name.toLocal8Bit());
        m_previous = pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
            messages.append(request.text);
            return request.text == kModified ? pelk::MessageAnswer::Yes : pelk::MessageAnswer::Ok;
        });
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        helper.SetHostObj(host.get());
    }

    void TearDown() override
    {
        pelk::setMessagePresenter(m_previous);
        if (m_display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_display);
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // xdotool on the test's display; its output, empty when it failed.
    QString XDoTool(const QStringList &arguments) const
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The names of the display's named windows, for a failure to say what LibreOffice showed instead.
    QString WindowNames() const
    {
        QStringList names;
        const QString ids = XDoTool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")});
        for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts))
            names << XDoTool({QStringLiteral("getwindowname"), id});
        return names.join(QStringLiteral(" | "));
    }

    // The case's document stored from a .docx holding its title, and downloaded as the working file
    // the editor opens; row is the document's row, as the handler takes it.
    void StoreDocument(const QString &sTitle, const QString &sWorking, QString &row)
    {
        const QString source = dir.filePath(QStringLiteral("source.docx"));
        ASSERT_TRUE(pelk::office::test::writeDocx(
            source, {QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(sTitle), {}, {}, {}}));
        row = QStringLiteral("<row><col name='_guid_' value='%1'/><col name='case_guid' value='%2'/>"
                             "<col name='doc_title' value='%5'/><col name='doc_file_type' value='1'/>"
                             "<col name='doc_file_guid' value='%3'/><col name='file_name' value='%4'/></row>")
                  .arg(kDoc, kOwnCase, kFile, source, sTitle);
        ASSERT_TRUE(helper.AddItemNoUI(kDoc, row)) << helper.GetLastError().toStdString();
        QString working = sWorking;
        ASSERT_TRUE(helper.DownloadDocFile(kDoc, working, false)) << helper.GetLastError().toStdString();
    }

    void SetUpHandler(clsCaseDocEditHandler &handler, const QString &sRow)
    {
        handler.SetDocGUID(kDoc);
        handler.SetHandlerGUID(kFile);
        handler.SetDocType(PDED_WORD_DOC);
        handler.SetOption(sRow);
        handler.SetHostObj(host.get());
    }

    // The editor window over a session of the real LibreOffice, editing the working file.
    static std::unique_ptr<pelk::office::ExternalEditorSession> OfficeSession()
    {
        return std::make_unique<pelk::office::ExternalEditorSession>(
            pelk::office::OfficeConverter().program(), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/officeprofile"));
    }

    void StartEditor(frmCHLDocEditWord *editor, clsCaseDocEditHandler &handler, const QString &sWorking)
    {
        editor->SetHostObj(host.get());
        editor->SetDocEditHandler(&handler);
        PcuGeneralItems options;
        options.Add(QStringLiteral("filename"), sWorking);
        options.Add(QStringLiteral("keepfile"), QStringLiteral("1"));
        editor->SetOption(options);
        ASSERT_TRUE(editor->Load());
        ASSERT_TRUE(editor->StartDocEdit()) << editor->GetLastError().toStdString();
        editor->show();
    }

    // The editor's own window on the display, named after the document (sNamePattern, for xdotool).
    void WaitForWindow(const QString &sNamePattern, const pelk::office::IEditorSession *session, QString &window)
    {
        const SessionEnd end(session);
        ASSERT_TRUE(waitFor([&] {
            window = XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              sNamePattern})
                         .section(u'\n', 0, 0);
            return !window.isEmpty() || end.told();
        })) << "no window named after the document; the display's windows: " << WindowNames().toStdString()
            << "; messages: " << messages.join(u' ').toStdString();
        ASSERT_FALSE(window.isEmpty()) << "the editor showed no window; messages: " << messages.join(u' ').toStdString();
    }

    // Typed and saved as a user does; LibreOffice saves through a file renamed over the document.
    // Keys that reach the window while the document is still loading are lost, so a try whose save
    // lacks the text (or brings no save) types it again.
    void TypeAndSave(const QString &sWindow, const QString &sWorking)
    {
        const auto saved = [&] {
            return QString::fromUtf8(pelk::office::test::readZipEntry(sWorking, QStringLiteral("word/document.xml")))
                .contains(kTyped);
        };
        for (int attempt = 0; attempt < 10 && !saved(); ++attempt) {
            const QDateTime before = QFileInfo(sWorking).lastModified();
            XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), sWindow});
            XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), kTyped});
            XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
            waitFor([&] { return saved() || QFileInfo(sWorking).lastModified() != before; }, 60);
        }
        ASSERT_TRUE(saved()) << "the editor did not save the typed text";
    }

    // The document stored in the case now: its body holds the typed text beside its title.
    void ExpectStored(const QString &sTitle, const QString &sCopy)
    {
        QString copy = sCopy;
        ASSERT_TRUE(helper.DownloadDocFile(kDoc, copy, false)) << helper.GetLastError().toStdString();
        const QString body = QString::fromUtf8(pelk::office::test::readZipEntry(copy, QStringLiteral("word/document.xml")));
        EXPECT_TRUE(body.contains(kTyped)) << body.toStdString();
        EXPECT_TRUE(body.contains(sTitle)) << body.toStdString();
    }

    pelk::office::test::VirtualDisplay display;
    QString tempFolder;
    QStringList messages;
    clsCaseDocHelper helper;

private:
    QByteArray m_display;
    pelk::MessagePresenter m_previous;
};

} // namespace

TEST_P(CaseDocOfficeEdit, TextTypedAndSavedInTheEditorIsStoredIntoTheCase)
{
    QString row;
    const QString working = tempFolder + QStringLiteral("caseedit.docx");
    ASSERT_NO_FATAL_FAILURE(StoreDocument(QStringLiteral("起诉状"), working, row));
    clsCaseDocEditHandler handler;
    SetUpHandler(handler, row);

    QPointer<frmCHLDocEditWord> editor = new frmCHLDocEditWord(OfficeSession());
    // Gone, with its editor program, however the test ends: a window left behind would call the
    // handler after it is gone, and the program would outlive its display.
    const auto closeEditor = qScopeGuard([&] { delete editor.data(); });
    ASSERT_NO_FATAL_FAILURE(StartEditor(editor, handler, working));
    QString window;
    ASSERT_NO_FATAL_FAILURE(WaitForWindow(QStringLiteral("caseedit\\.docx"), editor->Session(), window));
    EXPECT_TRUE(editor->Session()->isRunning());
    ASSERT_NO_FATAL_FAILURE(TypeAndSave(window, working));

    // Closing the editor asks whether to store the change (Yes) and closes the window.
    XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q")});
    ASSERT_TRUE(waitFor([&] { return !editor->Session()->isRunning() && !editor->isVisible(); }));
    EXPECT_EQ(messages, QStringList{kModified});
    EXPECT_FALSE(QFileInfo::exists(tempFolder + QStringLiteral(".~lock.caseedit.docx#")));
    ExpectStored(QStringLiteral("起诉状"), tempFolder + QStringLiteral("stored.docx"));
}

// Closing only the document's window leaves LibreOffice with its start centre: the close is seen
// then, the store is offered at once, the change goes into the case and the session's LibreOffice
// ends with the editor window.
TEST_P(CaseDocOfficeEdit, ClosingTheDocumentWindowAloneOffersTheStoreAtOnce)
{
    QString row;
    const QString working = tempFolder + QStringLiteral("closedoc.docx");
    ASSERT_NO_FATAL_FAILURE(StoreDocument(QStringLiteral("答辩状"), working, row));
    clsCaseDocEditHandler handler;
    SetUpHandler(handler, row);

    auto owned = OfficeSession();
    pelk::office::ExternalEditorSession *session = owned.get();
    QPointer<frmCHLDocEditWord> editor = new frmCHLDocEditWord(std::move(owned));
    const auto closeEditor = qScopeGuard([&] { delete editor.data(); });
    ASSERT_NO_FATAL_FAILURE(StartEditor(editor, handler, working));
    const QString pipe = session->pipeName();
    QString window;
    ASSERT_NO_FATAL_FAILURE(WaitForWindow(QStringLiteral("closedoc\\.docx"), session, window));
    ASSERT_NO_FATAL_FAILURE(TypeAndSave(window, working));
    ASSERT_TRUE(QFileInfo::exists(tempFolder + QStringLiteral(".~lock.closedoc.docx#")));

    // The document's window only (Window > Close Window): LibreOffice shows its start centre.
    XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+w")});
    ASSERT_TRUE(waitFor([&] { return !messages.isEmpty() || editor.isNull() || !editor->isVisible(); }, 120))
        << "nothing offered after the document's close; the display's windows: " << WindowNames().toStdString();
    EXPECT_EQ(messages, QStringList{kModified});
    ASSERT_TRUE(waitFor([&] { return !session->isRunning() && (editor.isNull() || !editor->isVisible()); }, 120));
    EXPECT_TRUE(waitFor([&] { return pelk::office::test::processesNaming(pipe).isEmpty(); }, 60)) << pelk::office::test::processesNaming(pipe).join(u' ').toStdString();
    ExpectStored(QStringLiteral("答辩状"), tempFolder + QStringLiteral("closedoc-stored.docx"));
}

// Changed through UNO as typing would change it, unsaved: the window's button stores it in its own
// format without a question, closes it, LibreOffice ends, and the change goes into the case.
TEST_P(CaseDocOfficeEdit, SaveAndCloseHasTheEditorStoreTheChangeAndEnd)
{
    struct Row
    {
        const char *name;
        qint32 type;
        QString extension;
        QStringList parts;
    };
    const Row rows[] = {
        {"a word-processing document", PDED_WORD_DOC, QStringLiteral("docx"), {QStringLiteral("word/document.xml")}},
        {"a workbook", PDED_EXCEL_XLS, QStringLiteral("xlsx"),
         {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")}},
    };
    const QString interpreter =
        pelk::office::ExternalEditorSession::closeHelperInterpreter(pelk::office::OfficeConverter().program());
    ASSERT_FALSE(interpreter.isEmpty()) << "python3 is missing: scripts/install-deps";
    qint32 number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        const QString doc = Guid('D', 10 + number);
        const QString fileGuid = Guid('F', 10 + number);
        const QString source = dir.filePath(QStringLiteral("source%1.").arg(number) + row.extension);
        ASSERT_TRUE(row.type == PDED_WORD_DOC
                        ? pelk::office::test::writeDocx(source, {QStringLiteral("<w:p><w:r><w:t>起诉状</w:t></w:r></w:p>"), {}, {}, {}})
                        : pelk::office::test::writeXlsx(source, QString()));
        QString item = QStringLiteral("<row><col name='_guid_' value='%1'/><col name='case_guid' value='%2'/>"
                                            "<col name='doc_title' value='起诉状%6'/><col name='doc_file_type' value='%5'/>"
                                            "<col name='doc_file_guid' value='%3'/><col name='file_name' value='%4'/></row>")
                                 .arg(doc, kOwnCase, fileGuid, source)
                                 .arg(row.type)
                                 .arg(number);
        ASSERT_TRUE(helper.AddItemNoUI(doc, item)) << helper.GetLastError().toStdString();
        QString working = tempFolder + QStringLiteral("saveclose.") + row.extension;
        ASSERT_TRUE(helper.DownloadDocFile(doc, working, false)) << helper.GetLastError().toStdString();

        clsCaseDocEditHandler handler;
        handler.SetDocGUID(doc);
        handler.SetHandlerGUID(fileGuid);
        handler.SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM(row.type));
        handler.SetOption(item);
        handler.SetHostObj(host.get());

        auto owned = std::make_unique<pelk::office::ExternalEditorSession>(
            pelk::office::OfficeConverter().program(), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/officeprofile"));
        pelk::office::ExternalEditorSession *session = owned.get();
        QPointer<frmCHLDocEditOffice> editor;
        if (row.type == PDED_WORD_DOC)
            editor = new frmCHLDocEditWord(std::move(owned));
        else
            editor = new frmCHLDocEditExcel(std::move(owned));
        const auto closeEditor = qScopeGuard([&] { delete editor.data(); });
        editor->SetHostObj(host.get());
        editor->SetDocEditHandler(&handler);
        PcuGeneralItems options;
        options.Add(QStringLiteral("filename"), working);
        options.Add(QStringLiteral("keepfile"), QStringLiteral("1"));
        editor->SetOption(options);
        ASSERT_TRUE(editor->Load());
        ASSERT_TRUE(editor->StartDocEdit()) << editor->GetLastError().toStdString();
        editor->show();
        const QString pipe = session->pipeName();
        ASSERT_FALSE(pipe.isEmpty());
        const SessionEnd end(session);
        // The UNO client of python3-uno may crash (a signal, not its exit code 1) when it connects while
        // LibreOffice is still starting on a loaded machine: a crashed client is run again, a few
        // times at most. Typing the text twice leaves it in the document all the same.
        QProcess edit;
        QStringList crashes;
        for (int run = 0; run < kEditRuns; ++run) {
            edit.start(interpreter, {QStringLiteral(PELK_SOURCE_DIR "/engines/case/viewer/tests/EditThroughUno.py"),
                                     pipe, working, kTyped});
            // The client looks for the document as long as loading may take; an editor that has
            // told its end shows none, and the client is not waited for.
            ASSERT_TRUE(waitFor([&] { return edit.state() == QProcess::NotRunning || end.told(); }));
            ASSERT_FALSE(end.told()) << "the editor ended before the UNO client reached the document; messages: "
                                     << messages.join(u' ').toStdString();
            if (edit.exitStatus() == QProcess::NormalExit)
                break;
            // For a crash, exitCode() is the signal.
            crashes << QStringLiteral("signal %1: %2").arg(edit.exitCode()).arg(QString::fromLocal8Bit(edit.readAllStandardError()));
        }
        ASSERT_EQ(edit.exitStatus(), QProcess::NormalExit)
            << "the UNO client crashed in each of its " << kEditRuns << " runs: " << crashes.join(u' ').toStdString();
        ASSERT_EQ(edit.exitCode(), 0) << edit.readAllStandardError().toStdString()
                                      << " messages: " << messages.join(u' ').toStdString()
                                      << " crashed runs before: " << crashes.join(u' ').toStdString();
        // Changed in the editor, not saved there.
        const auto holds = [&](const QString &file) {
            QByteArray content;
            for (const QString &part : row.parts)
                content += pelk::office::test::readZipEntry(file, part);
            return QString::fromUtf8(content).contains(kTyped);
        };
        EXPECT_FALSE(holds(working));

        editor->cmdSaveAndClose->click();
        ASSERT_TRUE(waitFor([&] { return editor.isNull() || !editor->isVisible(); }))
            << "messages: " << messages.join(u' ').toStdString();
        // No question: neither LibreOffice's nor the window's.
        EXPECT_EQ(messages, QStringList());
        EXPECT_FALSE(session->isRunning());
        EXPECT_FALSE(QFileInfo::exists(tempFolder + QStringLiteral(".~lock.saveclose.") + row.extension + u'#'));
        // No process of this session's LibreOffice is left (the office process below the launcher too).
        EXPECT_TRUE(waitFor([&] { return pelk::office::test::processesNaming(pipe).isEmpty(); }, 60)) << pelk::office::test::processesNaming(pipe).join(u' ').toStdString();

        // Stored in its own format, then handed back into the case.
        EXPECT_TRUE(holds(working));
        QString stored = tempFolder + QStringLiteral("saveclose-stored.") + row.extension;
        ASSERT_TRUE(helper.DownloadDocFile(doc, stored, false)) << helper.GetLastError().toStdString();
        EXPECT_TRUE(holds(stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseDocOfficeEdit, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
