// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExternalEditorSession.h"

#include "OfficeProgramUmask.h"

#include "PelkError.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <csignal>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace pelk::office {

namespace {

[[noreturn]] void fail(const QString &description)
{
    throw Error(ErrorNumber::Internal, description);
}

// Copies the prepared profile; links are not followed, so the copy holds only the template's own files.
void copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = to + u'/' + source.relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            if (!QDir().mkpath(target))
                fail(QStringLiteral("无法创建文档编辑器的配置文件夹：%1").arg(target));
        } else if (!QFile::copy(entry.filePath(), target)) {
            fail(QStringLiteral("无法复制文档编辑器的配置文件：%1").arg(entry.filePath()));
        } else {
            // Template files may be installed read-only; the office program writes its profile.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

// How long a program asked to end may take before it is forced to.
constexpr int kTerminateGraceMs = 10000;
// How often the watch of a read-only view runs: its UNO bridge can crash while it connects to a
// program that is still starting on a loaded machine.
constexpr int kViewWatchRuns = 3;

const QString kNoDisplay = QStringLiteral("没有可用的图形桌面，文档编辑器无法显示窗口，文档没有打开。请在桌面环境中运行本程序后再编辑文档。");
const QString kDisplayRefused = QStringLiteral("文档编辑器无法连接到图形桌面，没有能够显示窗口，文档没有打开。");
const QString kEndedAtOnce = QStringLiteral("文档编辑器没有能够打开文档就退出了（退出代码 %1），文档没有被修改。");

// What LibreOffice writes to its error output when it cannot reach the display; it then waits
// without a window instead of ending.
bool isDisplayFailure(const QByteArray &errorOutput)
{
    return errorOutput.contains("Failed to open display") || errorOutput.contains("cannot open display") ||
           errorOutput.contains("Can't open display");
}

// What the close helper's exit codes mean (pelk-office-close.py).
QString closeFailure(int exitCode)
{
    const QString saveYourself = QStringLiteral("请在文档编辑器中保存该文档，然后关闭文档编辑器。");
    switch (exitCode) {
    case 2:
        return QStringLiteral("无法连接到文档编辑器，文档没有保存，也没有关闭。") + saveYourself;
    case 3:
        return QStringLiteral("在文档编辑器中找不到该文档，文档没有保存，也没有关闭。") + saveYourself;
    case 4:
        return QStringLiteral("文档编辑器没有能够保存该文档（文件可能只读，或磁盘已满），文档仍在编辑器中打开。");
    case 5:
        return QStringLiteral("文档编辑器没有关闭该文档（可能还有对话框没有关闭）。请关闭编辑器中的对话框后再试。");
    case 6:
        return QStringLiteral("没有安装 LibreOffice 的 Python 接口（python3-uno），无法自动保存并关闭文档。") + saveYourself;
    default:
        return QStringLiteral("保存文档的辅助程序出错（退出代码 %1），文档没有保存，也没有关闭。").arg(exitCode) +
               saveYourself;
    }
}

// The folder of the running program, also without an application object (tests).
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// LibreOffice's lock file of a document: ".~lock.NAME#" beside it.
QString lockFileOf(const QString &filePath)
{
    const QFileInfo info(filePath);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#';
}

} // namespace

ExternalEditorSession::ExternalEditorSession(QString program, QString profileTemplate, QObject *parent)
    : IEditorSession(parent)
    , m_program(std::move(program))
    , m_profileTemplate(std::move(profileTemplate))
{
}

void ExternalEditorSession::setCloseHelper(QString program, QStringList arguments)
{
    m_closeProgram = std::move(program);
    m_closeArguments = std::move(arguments);
}

QString ExternalEditorSession::closeHelperScript()
{
    // The build tree lays the helper out as the install tree does, beside bin/.
    const QString script = QDir::cleanPath(programFolder() + QStringLiteral("/../" PELK_OFFICE_CLOSE_HELPER));
    return QFileInfo(script).isFile() ? script : QString();
}

QString ExternalEditorSession::closeHelperInterpreter(const QString &officeProgram)
{
    // A LibreOffice of its own folder brings its Python; the distribution's bridge (python3-uno)
    // belongs to the system's interpreter, which a python3 found first on PATH need not be.
    if (!officeProgram.isEmpty()) {
        const QString own = QFileInfo(QFileInfo(officeProgram).canonicalFilePath()).absolutePath() +
                            QStringLiteral("/python");
        if (QFileInfo(own).isExecutable() && QFileInfo(own).isFile())
            return own;
    }
    const QString system = QStringLiteral("/usr/bin/python3");
    if (QFileInfo(system).isExecutable())
        return system;
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

ExternalEditorSession::~ExternalEditorSession()
{
    if (isRunning()) {
        // Nobody listens any more; the process and its profile still go.
        blockSignals(true);
        terminate();
    }
}

ExternalEditorSession::Fingerprint ExternalEditorSession::fingerprintOf(const QString &path)
{
    Fingerprint print;
    const QFileInfo info(path);
    if (!info.isFile())
        return print;
    print.exists = true;
    print.size = info.size();
    print.modified = info.lastModified();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        print.sha256 = hash.result();
    }
    return print;
}

QStringList ExternalEditorSession::profileArguments() const
{
    return {QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(m_profile->path()).toString(QUrl::FullyEncoded)};
}

bool ExternalEditorSession::hasDisplay(const QProcessEnvironment &environment)
{
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

void ExternalEditorSession::start(const QString &filePath, bool readOnly)
{
    if (isRunning())
        fail(QStringLiteral("该文档已经在文档编辑器中打开。"));
    if (m_program.isEmpty())
        fail(QStringLiteral("没有安装 LibreOffice，无法编辑该文档。"));
    const QFileInfo file(filePath);
    if (!file.isAbsolute() || !file.isFile())
        fail(QStringLiteral("文件不存在：%1").arg(filePath));
    if (!QFileInfo(m_profileTemplate).isDir())
        fail(QStringLiteral("文档编辑器的配置文件夹不存在：%1").arg(m_profileTemplate));
    // Without a display the program would wait for ever without a window.
    if (!hasDisplay(QProcessEnvironment::systemEnvironment()))
        fail(kNoDisplay);

    auto profile = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelk-office-XXXXXX"));
    if (!profile->isValid())
        fail(QStringLiteral("无法为文档编辑器创建配置文件夹：%1").arg(profile->errorString()));
    copyFolder(m_profileTemplate, profile->path());
    m_profile = std::move(profile);
    m_filePath = file.absoluteFilePath();
    m_start = fingerprintOf(m_filePath);
    m_changed = false;
    m_terminating = false;
    m_failure.clear();
    m_errorOutput.clear();
    // Unguessable and new for every start: nothing else connects to this program, and a second
    // session never reaches the first one's.
    m_pipeName = QStringLiteral("pelk") + QUuid::createUuid().toString(QUuid::Id128);

    if (m_process)
        m_process->deleteLater();
    m_process = new QProcess(this);
    // A group of its own, so that ending the session reaches the office process below the launcher
    // and nothing else. It runs under the umask 022 (OfficeProgramUmask.h): the profile is a private
    // folder, and the document it saves is made the user's alone here.
    m_process->setChildProcessModifier([] {
        ::setsid();
        detail::setOfficeProgramUmask();
    });
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardError, this, &ExternalEditorSession::onErrorOutput);
    connect(m_process, &QProcess::finished, this, &ExternalEditorSession::onProcessEnded);
    QStringList arguments = profileArguments();
    arguments << QStringLiteral("--accept=pipe,name=") + m_pipeName + QStringLiteral(";urp;")
              << QStringLiteral("--norestore");
    if (readOnly)
        arguments << QStringLiteral("--view");
    // The path is absolute, so it cannot pass for an option.
    arguments << m_filePath;
    // Watched before the program starts, so that no lock file of its comes and goes unseen.
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ExternalEditorSession::onFolderChanged);
    }
    m_watcher->addPath(file.absolutePath());
    m_lockSeen = QFileInfo::exists(lockFileOf(m_filePath));
    m_process->start(m_program, arguments);
    if (!m_process->waitForStarted()) {
        const QString why = m_process->errorString();
        m_watcher->removePath(file.absolutePath());
        m_profile.reset();
        fail(QStringLiteral("无法启动文档编辑器（%1）：%2").arg(why, m_program));
    }
    m_viewWatchRuns = 0;
    if (readOnly)
        prvWatchView();
}

bool ExternalEditorSession::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

QString ExternalEditorSession::filePath() const
{
    return m_filePath;
}

QString ExternalEditorSession::profileFolder() const
{
    return isRunning() && m_profile ? m_profile->path() : QString();
}

QString ExternalEditorSession::pipeName() const
{
    return isRunning() ? m_pipeName : QString();
}

void ExternalEditorSession::bringToFront()
{
    if (!isRunning())
        return;
    // The running program takes the document and this start ends at once. Not detached: a detached
    // start runs no child modifier, and this one starts as the session's own did.
    auto *handover = new QProcess(this);
    handover->setChildProcessModifier(detail::setOfficeProgramUmask);
    handover->setStandardOutputFile(QProcess::nullDevice());
    handover->setStandardErrorFile(QProcess::nullDevice());
    connect(handover, &QProcess::finished, handover, &QObject::deleteLater);
    connect(handover, &QProcess::errorOccurred, handover, [handover](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            handover->deleteLater();
    });
    handover->start(m_program, profileArguments() << m_filePath);
}

void ExternalEditorSession::terminate()
{
    if (!isRunning())
        return;
    m_terminating = true;
    prvStopCloser();
    prvStopClosedCheck();
    prvStopViewWatch();
    prvKillGroup();
}

bool ExternalEditorSession::prvCloseHelper(QString &program, QStringList &arguments) const
{
    program = m_closeProgram;
    arguments = m_closeArguments;
    if (!program.isEmpty())
        return true;
    const QString script = closeHelperScript();
    program = closeHelperInterpreter(m_program);
    arguments = {script};
    return !script.isEmpty() && !program.isEmpty();
}

void ExternalEditorSession::saveAndClose()
{
    if (!isRunning() || m_closer)
        return;
    QString program;
    QStringList arguments;
    if (!prvCloseHelper(program, arguments)) {
        Q_EMIT closeFailed(QStringLiteral("没有找到保存文档的辅助程序（需要 python3 和程序自带的 pelk-office-close.py），"
                                          "文档没有保存，也没有关闭。请在文档编辑器中保存该文档，然后关闭文档编辑器。"));
        return;
    }
    // One helper at a time on the program: the store and close decides now.
    prvStopClosedCheck();
    m_closer = new QProcess(this);
    m_closer->setStandardOutputFile(QProcess::nullDevice());
    m_closer->setStandardErrorFile(QProcess::nullDevice());
    connect(m_closer, &QProcess::finished, this, &ExternalEditorSession::onCloserEnded);
    // Arguments, never a shell: the path is absolute, so it cannot pass for an option.
    m_closer->start(program, arguments << m_pipeName << m_filePath);
    if (!m_closer->waitForStarted()) {
        const QString why = m_closer->errorString();
        prvStopCloser();
        Q_EMIT closeFailed(QStringLiteral("无法启动保存文档的辅助程序（%1）：%2，文档没有保存，也没有关闭。").arg(why, program));
    }
}

void ExternalEditorSession::onCloserEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    prvStopCloser();
    // The program's end has answered already.
    if (!isRunning())
        return;
    if (exitStatus != QProcess::NormalExit && !m_closerRerun) {
        // Crashed (the UNO bridge can, while the office program is busy on a loaded machine): run
        // once more. Saving and closing again is harmless whatever the first run got to.
        m_closerRerun = true;
        saveAndClose();
        return;
    }
    m_closerRerun = false;
    if (exitStatus != QProcess::NormalExit) {
        // Crashed twice: where it got to is unknown, so nothing is claimed of the document but that
        // the user is to save and close it himself.
        Q_EMIT closeFailed(QStringLiteral("保存文档的辅助程序意外终止，无法确定文档是否已经保存。"
                                          "请在文档编辑器中保存该文档，然后关闭文档编辑器。"));
        return;
    }
    if (exitCode != 0) {
        Q_EMIT closeFailed(closeFailure(exitCode));
        return;
    }
    // Stored and closed: the program ends by itself unless the user has other documents open in
    // it, which go as they would when the window ends the session.
    prvEndAfterGrace();
}

void ExternalEditorSession::prvEndAfterGrace()
{
    m_terminating = true;
    if (!m_closeGrace) {
        m_closeGrace = new QTimer(this);
        m_closeGrace->setSingleShot(true);
        connect(m_closeGrace, &QTimer::timeout, this, [this] {
            if (isRunning())
                prvKillGroup();
        });
    }
    m_closeGrace->start(kTerminateGraceMs);
}

void ExternalEditorSession::prvWatchLock()
{
    if (!isRunning() || m_terminating)
        return;
    if (QFileInfo::exists(lockFileOf(m_filePath))) {
        m_lockSeen = true;
        return;
    }
    // A save-and-close under way closes the document itself; a check under way answers first.
    if (!m_lockSeen || m_closer || m_closedCheck)
        return;
    QString program;
    QStringList arguments;
    // Without the helper the program's end stays the close.
    if (!prvCloseHelper(program, arguments))
        return;
    // Only a lock file seen anew starts another check.
    m_lockSeen = false;
    m_closedCheck = new QProcess(this);
    m_closedCheck->setStandardOutputFile(QProcess::nullDevice());
    m_closedCheck->setStandardErrorFile(QProcess::nullDevice());
    connect(m_closedCheck, &QProcess::finished, this, &ExternalEditorSession::onClosedCheckEnded);
    m_closedCheck->start(program, arguments << QStringLiteral("--if-closed") << m_pipeName << m_filePath);
    if (!m_closedCheck->waitForStarted())
        prvStopClosedCheck();
}

void ExternalEditorSession::onClosedCheckEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    prvStopClosedCheck();
    if (!isRunning())
        return;
    // 0: the program showed nothing but its start centre and was asked to end. Any other answer
    // (the document or another one still open, no bridge, a crash) leaves it running: its end is
    // the close then, as without a lock file.
    if (exitStatus == QProcess::NormalExit && exitCode == 0) {
        prvEndAfterGrace();
        return;
    }
    // The lock file may have come back while the helper looked.
    prvWatchLock();
}

void ExternalEditorSession::prvWatchView()
{
    QString program;
    QStringList arguments;
    // Without the helper the program's end stays the close.
    if (!isRunning() || m_terminating || m_viewWatch || !prvCloseHelper(program, arguments))
        return;
    ++m_viewWatchRuns;
    m_viewWatch = new QProcess(this);
    m_viewWatch->setStandardOutputFile(QProcess::nullDevice());
    m_viewWatch->setStandardErrorFile(QProcess::nullDevice());
    connect(m_viewWatch, &QProcess::finished, this, &ExternalEditorSession::onViewWatchEnded);
    m_viewWatch->start(program, arguments << QStringLiteral("--watch-view") << m_pipeName << m_filePath);
    if (!m_viewWatch->waitForStarted())
        prvStopViewWatch();
}

void ExternalEditorSession::onViewWatchEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    prvStopViewWatch();
    if (!isRunning())
        return;
    // 0: the document was closed and the program, showing nothing else, asked to end. Any other
    // answer (no program to reach, an end refused, no bridge) leaves it running: its end is the close.
    if (exitStatus == QProcess::NormalExit) {
        if (exitCode == 0)
            prvEndAfterGrace();
        return;
    }
    // A watch that crashed sees the document anew; until it does, it ends nothing.
    if (m_viewWatchRuns < kViewWatchRuns)
        prvWatchView();
}

void ExternalEditorSession::prvStopViewWatch()
{
    if (!m_viewWatch)
        return;
    QProcess *watch = std::exchange(m_viewWatch, nullptr);
    watch->disconnect(this);
    if (watch->state() != QProcess::NotRunning) {
        watch->kill();
        watch->waitForFinished();
    }
    watch->deleteLater();
}

void ExternalEditorSession::prvStopClosedCheck()
{
    if (!m_closedCheck)
        return;
    QProcess *check = std::exchange(m_closedCheck, nullptr);
    check->disconnect(this);
    if (check->state() != QProcess::NotRunning) {
        check->kill();
        check->waitForFinished();
    }
    check->deleteLater();
}

void ExternalEditorSession::prvStopCloser()
{
    if (!m_closer)
        return;
    QProcess *closer = std::exchange(m_closer, nullptr);
    closer->disconnect(this);
    if (closer->state() != QProcess::NotRunning) {
        closer->kill();
        closer->waitForFinished();
    }
    closer->deleteLater();
}

void ExternalEditorSession::prvKillGroup()
{
    const pid_t group = pid_t(m_process->processId());
    ::kill(-group, SIGTERM);
    if (!m_process->waitForFinished(kTerminateGraceMs)) {
        ::kill(-group, SIGKILL);
        m_process->waitForFinished(-1);
    }
}

void ExternalEditorSession::prvMakeDocumentPrivate()
{
    // The office program saves a new file under its umask of 022; case documents are the user's alone.
    const QByteArray path = QFile::encodeName(m_filePath);
    struct stat info;
    if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(path.constData(), info.st_mode & 0600);
}

void ExternalEditorSession::onFolderChanged()
{
    // Size and time are enough while the program runs; the content is compared at its end.
    const QFileInfo info(m_filePath);
    if (!m_changed &&
        (info.exists() != m_start.exists || info.size() != m_start.size || info.lastModified() != m_start.modified))
        m_changed = true;
    if (m_changed)
        prvMakeDocumentPrivate();
    prvWatchLock();
}

void ExternalEditorSession::onErrorOutput()
{
    if (!m_process)
        return;
    // Only the first lines matter; a chatty program does not fill the memory.
    const QByteArray output = m_process->readAllStandardError();
    if (m_errorOutput.size() < 65536)
        m_errorOutput += output;
    if (m_failure.isEmpty() && !m_terminating && isDisplayFailure(m_errorOutput)) {
        m_failure = kDisplayRefused;
        prvKillGroup();
    }
}

void ExternalEditorSession::onProcessEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (m_closeGrace)
        m_closeGrace->stop();
    // A close helper still at work has nothing left to close.
    prvStopCloser();
    prvStopClosedCheck();
    prvStopViewWatch();
    if (m_watcher && !m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    const bool changed = m_changed || fingerprintOf(m_filePath) != m_start;
    if (changed)
        prvMakeDocumentPrivate();
    // A program that was ended or crashed leaves its lock file behind; none of its own runs now.
    QFile::remove(lockFileOf(m_filePath));
    m_profile.reset();
    QString failure = m_failure;
    if (failure.isEmpty() && !m_terminating && (exitStatus != QProcess::NormalExit || exitCode != 0))
        failure = kEndedAtOnce.arg(exitStatus == QProcess::NormalExit ? exitCode : -1);
    m_terminating = false;
    // A changed file goes back whatever became of the program, so that no edit is lost.
    if (!failure.isEmpty() && !changed)
        Q_EMIT failed(failure);
    else
        Q_EMIT finished(changed);
}

} // namespace pelk::office
