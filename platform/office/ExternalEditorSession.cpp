// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExternalEditorSession.h"

#include "PelkError.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <csignal>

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
                fail(QStringLiteral("The office profile cannot be made: %1").arg(target));
        } else if (!QFile::copy(entry.filePath(), target)) {
            fail(QStringLiteral("The office profile cannot be copied: %1").arg(entry.filePath()));
        } else {
            // Template files may be installed read-only; the office program writes its profile.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

// How long a program asked to end may take before it is forced to.
constexpr int kTerminateGraceMs = 10000;

} // namespace

ExternalEditorSession::ExternalEditorSession(QString program, QString profileTemplate, QObject *parent)
    : IEditorSession(parent)
    , m_program(std::move(program))
    , m_profileTemplate(std::move(profileTemplate))
{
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

void ExternalEditorSession::start(const QString &filePath, bool readOnly)
{
    if (isRunning())
        fail(QStringLiteral("The document is already open in the office program."));
    if (m_program.isEmpty())
        fail(QStringLiteral("LibreOffice is not installed: the document cannot be edited."));
    const QFileInfo file(filePath);
    if (!file.isAbsolute() || !file.isFile())
        fail(QStringLiteral("The file does not exist: %1").arg(filePath));
    if (!QFileInfo(m_profileTemplate).isDir())
        fail(QStringLiteral("The prepared office profile is missing: %1").arg(m_profileTemplate));

    auto profile = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelk-office-XXXXXX"));
    if (!profile->isValid())
        fail(QStringLiteral("No folder for the office profile: %1").arg(profile->errorString()));
    copyFolder(m_profileTemplate, profile->path());
    m_profile = std::move(profile);
    m_filePath = file.absoluteFilePath();
    m_start = fingerprintOf(m_filePath);
    m_changed = false;

    if (m_process)
        m_process->deleteLater();
    m_process = new QProcess(this);
    // A group of its own, so that ending the session reaches the office process below the launcher
    // and nothing else.
    m_process->setChildProcessModifier([] { ::setsid(); });
    connect(m_process, &QProcess::finished, this, &ExternalEditorSession::onProcessEnded);
    QStringList arguments = profileArguments();
    arguments << QStringLiteral("--norestore");
    if (readOnly)
        arguments << QStringLiteral("--view");
    // The path is absolute, so it cannot pass for an option.
    arguments << m_filePath;
    m_process->start(m_program, arguments);
    if (!m_process->waitForStarted()) {
        const QString why = m_process->errorString();
        m_profile.reset();
        fail(QStringLiteral("The office program cannot be started (%1): %2").arg(why, m_program));
    }
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ExternalEditorSession::onFolderChanged);
    }
    m_watcher->addPath(file.absolutePath());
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

void ExternalEditorSession::bringToFront()
{
    if (!isRunning())
        return;
    QProcess::startDetached(m_program, profileArguments() << m_filePath);
}

void ExternalEditorSession::terminate()
{
    if (!isRunning())
        return;
    const pid_t group = pid_t(m_process->processId());
    ::kill(-group, SIGTERM);
    if (!m_process->waitForFinished(kTerminateGraceMs)) {
        ::kill(-group, SIGKILL);
        m_process->waitForFinished(-1);
    }
}

void ExternalEditorSession::onFolderChanged()
{
    // Size and time are enough while the program runs; the content is compared at its end.
    if (m_changed)
        return;
    const QFileInfo info(m_filePath);
    if (info.exists() != m_start.exists || info.size() != m_start.size || info.lastModified() != m_start.modified)
        m_changed = true;
}

void ExternalEditorSession::onProcessEnded()
{
    if (m_watcher && !m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    const bool changed = m_changed || fingerprintOf(m_filePath) != m_start;
    m_profile.reset();
    Q_EMIT finished(changed);
}

} // namespace pelk::office
