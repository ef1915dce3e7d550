// SPDX-License-Identifier: GPL-3.0-or-later
// A document opened read-only in the real LibreOffice on a virtual display of the test's own, watched
// by the close helper as the editor session has it watched: closing its window as a user does ends
// that LibreOffice and nothing is written back; the start centre that shows before the document, or
// after other work, ends nothing.
#include "ExternalEditorSession.h"
#include "OfficeConverter.h"
#include "OfficeWindowTestSupport.h"
#include "OoxmlTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <unistd.h>

using pelk::office::ExternalEditorSession;

namespace {

const QString kTemplate = QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/officeprofile");
const QString kDriver = QStringLiteral(PELK_SOURCE_DIR "/platform/office/tests/DriveThroughUno.py");
// How many times the UNO client runs when it crashes (python3-uno's can, connecting to a program
// that is still starting on a loaded machine).
constexpr int kClientRuns = 3;

using pelk::office::test::waitFor;

struct Print
{
    QByteArray sha256;
    QDateTime modified;
    bool operator==(const Print &) const = default;
};

Print PrintOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), QFileInfo(path).lastModified()};
}

class ReadOnlyView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(pelk::office::OfficeConverter::isAvailable()) << "LibreOffice is missing: scripts/install-deps";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is missing: scripts/install-deps";
        ASSERT_TRUE(display.Start()) << "no virtual display (Xvfb): scripts/install-deps";
        interpreter = ExternalEditorSession::closeHelperInterpreter(pelk::office::OfficeConverter().program());
        ASSERT_FALSE(interpreter.isEmpty()) << "python3 is missing: scripts/install-deps";
        m_display = qgetenv("DISPLAY");
        qputenv("DISPLAY", display.name.toLocal8Bit());
        document = work.filePath(QStringLiteral("委托协议 副本.docx"));
        ASSERT_TRUE(pelk::office::test::writeDocx(
            document, {QStringLiteral("<w:p><w:r><w:t>委托协议</w:t></w:r></w:p>"), {}, {}, {}}));
        // Opened for reading from a copy the user may not write, as the case's downloads are.
        ASSERT_TRUE(QFile::setPermissions(document, QFile::ReadOwner));
        before = PrintOf(document);
        ASSERT_FALSE(before.sha256.isEmpty());
    }

    void TearDown() override
    {
        if (m_display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_display);
    }

    // Runs the UNO client's steps on the pipe; its error output, empty when every step was done.
    // stop: the wait for the client ends early when it holds.
    QString Drive(const QString &pipe, const QStringList &steps, const std::function<bool()> &stop = {})
    {
        QString crashes;
        for (int run = 0; run < kClientRuns; ++run) {
            QProcess client;
            client.start(interpreter, QStringList{kDriver, pipe} + steps);
            const bool ended = waitFor([&] { return client.state() == QProcess::NotRunning || (stop && stop()); });
            if (client.state() != QProcess::NotRunning) {
                client.kill();
                client.waitForFinished();
                return ended ? QStringLiteral("stopped before the UNO client was done") : QStringLiteral("the UNO client hangs");
            }
            if (client.exitStatus() == QProcess::NormalExit)
                return client.exitCode() == 0 ? QString()
                                              : QString::fromLocal8Bit(client.readAllStandardError()) + QStringLiteral(" ");
            crashes += QStringLiteral("crashed (signal %1) ").arg(client.exitCode());
        }
        return crashes;
    }

    // xdotool on the test's display; its output, empty when it failed.
    static QString XDoTool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The visible window whose name matches the pattern (xdotool's); empty when none shows.
    static QString Window(const QString &pattern)
    {
        return XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
            .section(u'\n', 0, 0);
    }

    // Ctrl+W on the window, as a user closes it (Window > Close Window). A key that reaches a window
    // still loading is lost: it is pressed again while the window stays. False when it never went.
    static bool CloseWindow(const QString &pattern)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString window = Window(pattern);
            if (window.isEmpty())
                return true;
            XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
            XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+w")});
            if (waitFor([&] { return Window(pattern) != window; }, 30))
                return true;
        }
        return false;
    }

    QTemporaryDir work;
    pelk::office::test::VirtualDisplay display;
    QString interpreter;
    QString document;
    Print before;

private:
    QByteArray m_display;
};

} // namespace

// The start centre shows before the document does, and again after a document of the user's own
// was closed: the watch ends nothing while it has not seen the document. The program here starts
// without a document, and the steps run once the watch is connected to it; a watch that ended the
// program early would fail the steps after. The document is closed once the watch says it has it.
TEST_F(ReadOnlyView, TheStartCentreBeforeTheDocumentEndsNothing)
{
    const QString profile = work.filePath(QStringLiteral("profile"));
    QProcess copy;
    copy.start(QStringLiteral("cp"), {QStringLiteral("-R"), kTemplate, profile});
    ASSERT_TRUE(copy.waitForFinished(60000) && copy.exitCode() == 0);
    const QString pipe = QStringLiteral("pelktest%1").arg(::getpid());
    QProcess office;
    office.setChildProcessModifier([] { ::setsid(); });
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    office.start(pelk::office::OfficeConverter().program(),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                  QStringLiteral("--accept=pipe,name=") + pipe + QStringLiteral(";urp;"), QStringLiteral("--norestore")});
    ASSERT_TRUE(office.waitForStarted());
    // Gone with its process group however the test ends.
    const auto endOffice = qScopeGuard([&] {
        if (office.state() != QProcess::NotRunning) {
            ::kill(-pid_t(office.processId()), SIGKILL);
            office.waitForFinished();
        }
    });
    const QString script = ExternalEditorSession::closeHelperScript();
    ASSERT_FALSE(script.isEmpty());
    QProcess watch;
    watch.start(interpreter, {script, QStringLiteral("--watch-view"), pipe, document});
    ASSERT_TRUE(watch.waitForStarted());
    const auto endWatch = qScopeGuard([&] {
        if (watch.state() != QProcess::NotRunning) {
            watch.kill();
            watch.waitForFinished();
        }
    });

    // A document of the user's own opened and closed on the start centre, before the one watched.
    const QString opened = Drive(pipe, {QStringLiteral("bridges:2"), QStringLiteral("new")});
    ASSERT_TRUE(opened.isEmpty()) << opened.toStdString();
    EXPECT_TRUE(CloseWindow(QStringLiteral("LibreOffice Writer")));
    ASSERT_TRUE(waitFor([&] { return !Window(QStringLiteral("^LibreOffice$")).isEmpty(); }, 60))
        << "no start centre after the close";
    EXPECT_EQ(watch.state(), QProcess::Running);
    const QString viewed = Drive(pipe, {QStringLiteral("view:") + document});
    ASSERT_TRUE(viewed.isEmpty()) << viewed.toStdString();
    // Closed once the watch has it, as a user closes it: the program ends.
    ASSERT_TRUE(waitFor([&] { return watch.readAllStandardOutput().contains("seen") || watch.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(CloseWindow(QStringLiteral("委托协议 副本\\.docx")));
    ASSERT_TRUE(waitFor([&] { return watch.state() == QProcess::NotRunning; })) << "the watch stays";
    EXPECT_EQ(watch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watch.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return office.state() == QProcess::NotRunning; })) << "LibreOffice stays";
    EXPECT_EQ(PrintOf(document), before);
}
