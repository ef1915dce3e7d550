// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkDesktopApps.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QMimeType>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace pelk::desktop {

namespace {

// The limit holds for one query. A timeout becomes nullopt, which ends the loop in knownUnhandled,
// so the types after it are not asked.
constexpr int kLookupMs = 3000;

std::optional<QString> xdgMimeDefault(const QString &mimeType)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(kLookupMs)) {
        process.kill();
        process.waitForFinished(-1);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // xdg-mime ends its answer with a newline. Trimmed, no answer becomes an empty string, which
    // knownUnhandled takes as no default program, unlike nullopt.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QMutex g_mutex;
DefaultAppLookup g_lookup;

DefaultAppLookup currentLookup()
{
    const QMutexLocker lock(&g_mutex);
    // Hands out a copy, so the lock is released before the lookup runs: a query that takes seconds
    // does not hold up setDefaultAppLookup.
    return g_lookup ? g_lookup : DefaultAppLookup(xdgMimeDefault);
}

} // namespace

DefaultAppLookup setDefaultAppLookup(DefaultAppLookup lookup)
{
    const QMutexLocker lock(&g_mutex);
    return std::exchange(g_lookup, std::move(lookup));
}

bool knownUnhandled(const QString &filePath)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFileInfo(filePath));
    if (!type.isValid())
        return false;
    const DefaultAppLookup lookup = currentLookup();
    // A type without a program of its own may still open through one it derives from: with
    // text/x-csrc unclaimed but text/plain claimed, the answer is false.
    QStringList types{type.name()};
    types += type.allAncestors();
    for (const QString &name : std::as_const(types)) {
        const std::optional<QString> program = lookup(name);
        // What cannot be told is left to the desktop.
        if (!program || !program->isEmpty())
            return false;
    }
    return true;
}

QString unhandledQuestion(const QString &filePath)
{
    const QFileInfo file(filePath);
    const QString kind = file.suffix().isEmpty() ? QStringLiteral("这种") : QStringLiteral(" .") + file.suffix() + u' ';
    // One arg call fills both places together, so a %2 inside the extension stays plain text.
    return QStringLiteral("本机没有可以打开%1文件的程序：%2\r\n要把文件另存到别处吗？").arg(kind, file.fileName());
}

} // namespace pelk::desktop
