// SPDX-License-Identifier: GPL-3.0-or-later
// The editor session against a stub office program (see OfficeEditorStub.cpp) and the installation's
// prepared profile.
#include "ExternalEditorSession.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <sys/stat.h>

using pelk::office::ExternalEditorSession;

namespace {

const QString kTemplate = QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/officeprofile");
const QString kStub = QStringLiteral(PELK_EDITOR_STUB);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of the profile's settings by property name.
QHash<QString, QString> profileSettings(const QByteArray &xcu)
{
    QHash<QString, QString> values;
    QXmlStreamReader xml(xcu);
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"prop")
            property = xml.attributes().value(QStringLiteral("oor:name")).toString();
        else if (xml.isStartElement() && xml.name() == u"value")
            values.insert(property, xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return values;
}

// True once the process is gone (a zombie waiting for its parent counts as gone).
bool processGone(qint64 pid)
{
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return true;
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.mid(close + 2, 1) == "Z";
}

class EditorSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("docs")));
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("record")));
        document = work.path() + QStringLiteral("/docs/合同 草稿.docx");
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("original");
        qputenv("PELK_STUB_RECORD", QFile::encodeName(Record()));
        // The stub shows no window, but the session starts a program only where one could.
        m_display = qgetenv("DISPLAY");
        qputenv("DISPLAY", "stub:0");
        // A caller's umask that would make the office program's shared caches its own alone.
        m_umask = ::umask(077);
    }

    void TearDown() override
    {
        qunsetenv("PELK_STUB_RECORD");
        qunsetenv("PELK_STUB_MODE");
        if (m_display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_display);
        ::umask(m_umask);
    }

    QString LockFile() const { return work.path() + QStringLiteral("/docs/.~lock.合同 草稿.docx#"); }

    QString Record() const { return work.path() + QStringLiteral("/record"); }

    // Waits for the session's end; nothing when it does not come within a minute.
    static std::optional<bool> WaitForEnd(ExternalEditorSession &session)
    {
        std::optional<bool> changed;
        QEventLoop loop;
        QObject::connect(&session, &ExternalEditorSession::finished, &loop, [&](bool value) {
            changed = value;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (session.isRunning())
            loop.exec();
        return changed;
    }

    // Writes down what the session tells: each end (whether the file changed) and each failure.
    static void Hear(ExternalEditorSession &session, std::vector<bool> &ends, QStringList &failures)
    {
        QObject::connect(&session, &ExternalEditorSession::finished, [&ends](bool changed) { ends.push_back(changed); });
        QObject::connect(&session, &ExternalEditorSession::failed, [&failures](const QString &text) { failures << text; });
    }

    // Waits until the record file exists; false when it does not come within a minute.
    bool WaitForRecord(const QString &name) const
    {
        for (int i = 0; i < 6000 && !QFileInfo::exists(Record() + u'/' + name); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return QFileInfo::exists(Record() + u'/' + name);
    }

    QTemporaryDir work;
    QString document;

private:
    QByteArray m_display;
    mode_t m_umask = 022;
};

} // namespace

TEST_F(EditorSession, TellsWhetherTheProgramChangedTheFileInItsOwnProfile)
{
    struct Row
    {
        const char *name;
        QByteArray mode;
        bool readOnly;
        bool changed;
        QByteArray content;
    };
    const Row rows[] = {
        {"closed without saving", "leave", false, false, "original"},
        {"saved through a renamed temporary file", "save", false, true, "original edited"},
        {"opened read-only", "leave", true, false, "original"},
    };
    QStringList pipes;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Record()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Record()));
        QFile original(document);
        ASSERT_TRUE(original.open(QIODevice::WriteOnly));
        original.write("original");
        original.close();
        qputenv("PELK_STUB_MODE", row.mode);
        ExternalEditorSession session(kStub, kTemplate);
        ASSERT_NO_THROW(session.start(document, row.readOnly));
        const QString profile = session.profileFolder();
        EXPECT_TRUE(profile.startsWith(QDir::tempPath() + QStringLiteral("/pelk-office-"))) << profile.toStdString();
        // The program runs under the umask 022: its profile is private by the folder's mode.
        struct stat folder;
        ASSERT_EQ(::stat(QFile::encodeName(profile).constData(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 07777, mode_t(0700));
        EXPECT_EQ(WaitForEnd(session), std::optional<bool>(row.changed));
        EXPECT_FALSE(session.isRunning());

        const QStringList called =
            QString::fromUtf8(readAll(Record() + QStringLiteral("/calls.txt"))).trimmed().split(u'\x1f');
        // A UNO pipe of the session's own, named afresh for every start; never a network socket.
        const QRegularExpression accept(QStringLiteral("^--accept=pipe,name=(pelk[0-9a-f]{32});urp;$"));
        const QRegularExpressionMatch pipe = accept.match(called.value(1));
        ASSERT_TRUE(pipe.hasMatch()) << called.value(1).toStdString();
        EXPECT_FALSE(pipes.contains(pipe.captured(1)));
        pipes << pipe.captured(1);
        QStringList expected{QStringLiteral("-env:UserInstallation=") +
                                 QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                             pipe.captured(0), QStringLiteral("--norestore")};
        if (row.readOnly)
            expected << QStringLiteral("--view");
        expected << document;
        EXPECT_EQ(called, expected);
        // Under 022 whatever the caller's: what it makes in the machine's shared folders stays usable
        // by the other accounts.
        EXPECT_EQ(readAll(Record() + QStringLiteral("/umask.txt")).trimmed().toStdString(), "22");
        // The program ran in a copy of the prepared profile, which is gone with it.
        EXPECT_EQ(QString::fromUtf8(readAll(Record() + QStringLiteral("/profile.txt"))).trimmed(), profile);
        EXPECT_FALSE(QFileInfo::exists(profile));
        const QHash<QString, QString> settings = profileSettings(readAll(Record() + QStringLiteral("/profile.xcu")));
        EXPECT_EQ(settings.value(QStringLiteral("MacroSecurityLevel")), QStringLiteral("3"));
        EXPECT_EQ(settings.value(QStringLiteral("DisableMacrosExecution")), QStringLiteral("true"));
        EXPECT_EQ(readAll(document), row.content);
        EXPECT_EQ(QDir(work.path() + QStringLiteral("/docs")).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // What the program saves is the user's alone, whatever the umask of the program that started it.
        if (row.changed) {
            EXPECT_EQ(QFileInfo(document).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
        }
    }
    // The template is only read.
    EXPECT_FALSE(QFileInfo::exists(kTemplate + QStringLiteral("/stub.running")));
}

TEST_F(EditorSession, SwitchGoesToTheRunningProgramAndTerminateEndsItsProcessGroup)
{
    qputenv("PELK_STUB_MODE", "wait");
    ExternalEditorSession session(kStub, kTemplate);
    std::vector<bool> ends;
    QObject::connect(&session, &ExternalEditorSession::finished, [&](bool changed) { ends.push_back(changed); });
    ASSERT_NO_THROW(session.start(document, false));
    ASSERT_TRUE(WaitForRecord(QStringLiteral("pids.txt")));
    const QList<QByteArray> pids = readAll(Record() + QStringLiteral("/pids.txt")).trimmed().split(' ');
    ASSERT_EQ(pids.size(), 2);

    // A second start of the same file while the first runs is refused.
    EXPECT_THROW(session.start(document, false), pelk::Error);

    // The switch starts the program with the session's profile and file; the running one takes it.
    session.bringToFront();
    ASSERT_TRUE(WaitForRecord(QStringLiteral("handover.txt")));
    EXPECT_EQ(QString::fromUtf8(readAll(Record() + QStringLiteral("/handover.txt"))).trimmed(), document);
    // That start too runs under 022.
    EXPECT_EQ(readAll(Record() + QStringLiteral("/umask.txt")), "22\n22\n");

    const QString profile = session.profileFolder();
    EXPECT_TRUE(QFileInfo::exists(LockFile()));
    session.terminate();
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(session.isRunning());
    EXPECT_FALSE(QFileInfo::exists(profile));
    // The ended program left its lock file; the session takes it away.
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
    // The helper below the program went too: the whole group of the session, by its id.
    for (const QByteArray &pid : pids) {
        for (int i = 0; i < 6000 && !processGone(pid.toLongLong()); ++i)
            QThread::msleep(10);
        EXPECT_TRUE(processGone(pid.toLongLong())) << pid.constData();
    }
    EXPECT_EQ(readAll(document), "original");
}

TEST_F(EditorSession, RefusesToStartWhatCannotRun)
{
    struct Row
    {
        const char *name;
        QString program;
        QString profile;
        QString file;
        QString error;
    };
    const QString missing = work.path() + QStringLiteral("/none");
    const Row rows[] = {
        {"no office program installed", {}, kTemplate, document, QStringLiteral("没有安装 LibreOffice，无法编辑该文档。")},
        {"a program that cannot run", missing, kTemplate, document, QStringLiteral("无法启动文档编辑器")},
        {"no prepared profile", kStub, missing, document, QStringLiteral("文档编辑器的配置文件夹不存在：") + missing},
        {"no file", kStub, kTemplate, missing, QStringLiteral("文件不存在：") + missing},
        {"a relative file name", kStub, kTemplate, QStringLiteral("docs/x.docx"),
         QStringLiteral("文件不存在：docs/x.docx")},
        {"no display", kStub, kTemplate, document, QStringLiteral("没有可用的图形桌面，文档编辑器无法显示窗口")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.error.startsWith(u"没有可用的图形桌面"))
            qunsetenv("DISPLAY");
        ExternalEditorSession session(row.program, row.profile);
        try {
            session.start(row.file, false);
            ADD_FAILURE() << "started";
        } catch (const pelk::Error &error) {
            EXPECT_TRUE(error.description().startsWith(row.error)) << error.description().toStdString();
        }
        EXPECT_FALSE(session.isRunning());
        EXPECT_TRUE(session.profileFolder().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(Record() + QStringLiteral("/calls.txt")));
}

// A program that cannot show the document says so through failed(), not as a closed document; the
// file stays as it was and nothing of the program is left.
TEST_F(EditorSession, AProgramThatShowsNoDocumentFails)
{
    struct Row
    {
        const char *name;
        QByteArray mode;
        QString description;
    };
    const Row rows[] = {
        {"ends at once with an error", "fail", QStringLiteral("文档编辑器没有能够打开文档就退出了（退出代码 3），文档没有被修改。")},
        {"cannot reach the display and waits", "nodisplay",
         QStringLiteral("文档编辑器无法连接到图形桌面，没有能够显示窗口，文档没有打开。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        qputenv("PELK_STUB_MODE", row.mode);
        ExternalEditorSession session(kStub, kTemplate);
        QStringList failures;
        std::vector<bool> ends;
        Hear(session, ends, failures);
        ASSERT_NO_THROW(session.start(document, false));
        const QString profile = session.profileFolder();
        for (int i = 0; i < 6000 && session.isRunning(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(session.isRunning());
        EXPECT_EQ(failures, QStringList{row.description});
        EXPECT_TRUE(ends.empty());
        EXPECT_FALSE(QFileInfo::exists(profile));
        EXPECT_FALSE(QFileInfo::exists(LockFile()));
        EXPECT_EQ(readAll(document), "original");
    }
}

// Save-and-close runs the close helper with the session's pipe and the document: a helper that
// stored and closed it lets the program's end come as a close, changed when the file changed; a
// helper that could not leaves the program running and says why. A helper that crashed runs once more.
TEST_F(EditorSession, SaveAndCloseRunsTheCloseHelperOnTheSessionsPipe)
{
    struct Row
    {
        const char *name;
        QByteArray close;
        std::optional<bool> changed;
        QString failure;
        QByteArray content;
        qsizetype runs = 1;
    };
    const Row rows[] = {
        {"stored and closed", "store", true, {}, "original stored"},
        {"closed without changes", "close", false, {}, "original"},
        {"no office program answers", "2", {}, QStringLiteral("无法连接到文档编辑器，文档没有保存，也没有关闭。"), "original"},
        {"the document is not open", "3", {}, QStringLiteral("在文档编辑器中找不到该文档，文档没有保存，也没有关闭。"), "original"},
        {"the store is refused", "4", {},
         QStringLiteral("文档编辑器没有能够保存该文档（文件可能只读，或磁盘已满），文档仍在编辑器中打开。"), "original"},
        {"the close is refused", "5", {}, QStringLiteral("文档编辑器没有关闭该文档"), "original"},
        {"no Python bridge", "6", {}, QStringLiteral("没有安装 LibreOffice 的 Python 接口（python3-uno）"), "original"},
        {"the helper crashes once", "crash-once", true, {}, "original stored", 2},
        {"the helper crashes each time", "crash", {},
         QStringLiteral("保存文档的辅助程序意外终止，无法确定文档是否已经保存。请在文档编辑器中保存该文档"), "original", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Record()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Record()));
        QFile original(document);
        ASSERT_TRUE(original.open(QIODevice::WriteOnly));
        original.write("original");
        original.close();
        qputenv("PELK_STUB_MODE", "serve");
        qputenv("PELK_STUB_CLOSE", row.close);
        ExternalEditorSession session(kStub, kTemplate);
        session.setCloseHelper(kStub, {QStringLiteral("--close-helper")});
        QStringList failures;
        std::vector<bool> ends;
        QObject::connect(&session, &ExternalEditorSession::closeFailed, [&](const QString &text) { failures << text; });
        QObject::connect(&session, &ExternalEditorSession::finished, [&](bool changed) { ends.push_back(changed); });
        ASSERT_NO_THROW(session.start(document, false));
        ASSERT_TRUE(WaitForRecord(QStringLiteral("pids.txt")));
        const QString pipe = session.pipeName();
        ASSERT_FALSE(pipe.isEmpty());

        session.saveAndClose();
        // A second press while the helper works starts no second helper.
        session.saveAndClose();
        for (int i = 0; i < 6000 && session.isRunning() && failures.isEmpty(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        const QStringList runs = QString::fromUtf8(readAll(Record() + QStringLiteral("/closer.txt"))).trimmed().split(u'\n');
        EXPECT_EQ(runs.size(), row.runs);
        for (const QString &run : runs)
            EXPECT_EQ(run.split(u'\x1f'), (QStringList{QStringLiteral("--close-helper"), pipe, document}));
        if (row.changed) {
            EXPECT_FALSE(session.isRunning());
            EXPECT_EQ(ends, std::vector<bool>{*row.changed});
            EXPECT_TRUE(failures.isEmpty());
        } else {
            ASSERT_EQ(failures.size(), 1);
            EXPECT_TRUE(failures[0].startsWith(row.failure)) << failures[0].toStdString();
            EXPECT_TRUE(session.isRunning());
            EXPECT_TRUE(ends.empty());
            session.terminate();
        }
        EXPECT_EQ(readAll(document), row.content);
        EXPECT_FALSE(QFileInfo::exists(LockFile()));
    }
    qunsetenv("PELK_STUB_CLOSE");
}

// The user closes the document in the program, which stays with its start centre: the lock file's
// going has the close helper look, and a program that shows nothing else is ended, its end the
// document's close; one that still shows a document is left running.
TEST_F(EditorSession, ClosingTheDocumentInTheProgramEndsTheProgramThatShowsNothingElse)
{
    struct Row
    {
        const char *name;
        QByteArray answer;
        bool ends;
    };
    const Row rows[] = {
        {"only the start centre is left", "end", true},
        {"the document is still open", "7", false},
        {"another document is open", "8", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Record()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Record()));
        QFile original(document);
        ASSERT_TRUE(original.open(QIODevice::WriteOnly));
        original.write("original");
        original.close();
        // The document's lock file is there before the stub runs, which takes it away at once
        // when it closes the document (LibreOffice's comes when the document shows).
        QFile(LockFile()).open(QIODevice::WriteOnly);
        qputenv("PELK_STUB_MODE", "closedoc");
        qputenv("PELK_STUB_CLOSED", row.answer);
        ExternalEditorSession session(kStub, kTemplate);
        session.setCloseHelper(kStub, {QStringLiteral("--close-helper")});
        std::vector<bool> ends;
        QStringList failures;
        Hear(session, ends, failures);
        ASSERT_NO_THROW(session.start(document, false));
        const QString pipe = session.pipeName();
        ASSERT_TRUE(WaitForRecord(QStringLiteral("closer.txt")));
        // Until the check has answered and the session has heard it.
        const auto checking = [&] {
            for (QProcess *process : session.findChildren<QProcess *>()) {
                if (process->state() != QProcess::NotRunning && process->processId() != 0 &&
                    process->arguments().contains(QStringLiteral("--if-closed")))
                    return true;
            }
            return false;
        };
        for (int i = 0; i < 6000 && (row.ends ? session.isRunning() : checking()); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(QString::fromUtf8(readAll(Record() + QStringLiteral("/closer.txt"))).trimmed().split(u'\x1f'),
                  (QStringList{QStringLiteral("--close-helper"), QStringLiteral("--if-closed"), pipe, document}));
        EXPECT_EQ(session.isRunning(), !row.ends);
        if (row.ends) {
            EXPECT_EQ(ends, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(ends.empty());
            session.terminate();
            EXPECT_EQ(ends, std::vector<bool>{true});
        }
        EXPECT_TRUE(failures.isEmpty());
        EXPECT_EQ(readAll(document), "original edited");
        EXPECT_FALSE(QFileInfo::exists(LockFile()));
    }
    qunsetenv("PELK_STUB_CLOSED");
}

// A document opened read-only makes no lock file: the close helper watches the program from its
// start, and a watch that saw the document closed and asked the program, which shows nothing else, to
// end has its end come as the close, with nothing stored. Any other answer leaves it running; a
// watch that crashed runs again, a few times at most.
TEST_F(EditorSession, AReadOnlyViewIsWatchedAndEndsWithItsLastDocument)
{
    struct Row
    {
        const char *name;
        QByteArray answer;
        bool ends;
        qsizetype runs;
    };
    const Row rows[] = {
        {"closed, only the start centre left", "end", true, 1},
        {"no program to reach", "2", false, 1},
        {"the end refused", "5", false, 1},
        {"no Python bridge", "6", false, 1},
        {"the watch crashes once", "crash-once", true, 2},
        {"the watch crashes each time", "crash", false, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Record()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Record()));
        qputenv("PELK_STUB_MODE", "serve");
        qputenv("PELK_STUB_VIEWED", row.answer);
        ExternalEditorSession session(kStub, kTemplate);
        session.setCloseHelper(kStub, {QStringLiteral("--close-helper")});
        std::vector<bool> ends;
        QStringList failures;
        Hear(session, ends, failures);
        ASSERT_NO_THROW(session.start(document, true));
        const QString pipe = session.pipeName();
        const auto watching = [&] {
            for (QProcess *process : session.findChildren<QProcess *>()) {
                if (process->state() != QProcess::NotRunning && process->arguments().contains(QStringLiteral("--watch-view")))
                    return true;
            }
            return false;
        };
        const auto runs = [&] {
            return QString::fromUtf8(readAll(Record() + QStringLiteral("/closer.txt"))).trimmed().split(u'\n', Qt::SkipEmptyParts);
        };
        // Until the last run has answered and the session has heard it.
        for (int i = 0; i < 6000 && (row.ends ? session.isRunning() : runs().size() < row.runs || watching()); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(runs().size(), row.runs);
        for (const QString &run : runs())
            EXPECT_EQ(run.split(u'\x1f'), (QStringList{QStringLiteral("--close-helper"), QStringLiteral("--watch-view"), pipe, document}));
        EXPECT_EQ(session.isRunning(), !row.ends);
        if (row.ends) {
            EXPECT_EQ(ends, std::vector<bool>{false});
        } else {
            EXPECT_TRUE(ends.empty());
            session.terminate();
            EXPECT_EQ(ends, std::vector<bool>{false});
        }
        EXPECT_FALSE(watching());
        EXPECT_TRUE(failures.isEmpty());
        EXPECT_EQ(readAll(document), "original");
    }
    qunsetenv("PELK_STUB_VIEWED");
}

TEST_F(EditorSession, SaveAndCloseWithoutAHelperToRunSaysSoAndKeepsTheDocumentOpen)
{
    qputenv("PELK_STUB_MODE", "serve");
    ExternalEditorSession session(kStub, kTemplate);
    session.setCloseHelper(work.path() + QStringLiteral("/none"), {});
    QStringList failures;
    QObject::connect(&session, &ExternalEditorSession::closeFailed, [&](const QString &text) { failures << text; });
    // Nothing while no session runs.
    session.saveAndClose();
    EXPECT_TRUE(failures.isEmpty());
    ASSERT_NO_THROW(session.start(document, false));
    ASSERT_TRUE(WaitForRecord(QStringLiteral("pids.txt")));
    session.saveAndClose();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("无法启动保存文档的辅助程序"))) << failures[0].toStdString();
    EXPECT_TRUE(session.isRunning());
    session.terminate();
    EXPECT_EQ(readAll(document), "original");
}

// The installed helper is found from the program's folder, as the build tree lays it out.
TEST(EditorSessionHelper, TheCloseHelperIsFoundBesideTheProgram)
{
    const QString script = ExternalEditorSession::closeHelperScript();
    EXPECT_TRUE(script.endsWith(QStringLiteral("/pelk/pelk-office-close.py"))) << script.toStdString();
    EXPECT_TRUE(QFileInfo(script).isFile());
    EXPECT_FALSE(ExternalEditorSession::closeHelperInterpreter(QString()).isEmpty());
}
