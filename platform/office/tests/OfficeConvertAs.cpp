// SPDX-License-Identifier: GPL-3.0-or-later
// Run as root by the accounts test (OfficeConverterAccountsTest.cpp): converts a file with the real
// LibreOffice first as root under the umask 077, then as another account, on a machine-wide extension
// cache that starts empty, as on a machine where LibreOffice never ran.
//
//   PelkOfficeConvertAs INPUT WORK UID GID
//
// In a mount namespace of its own, an empty WORK/cache stands in for LibreOffice's machine-wide cache
// (the machine's own is neither read nor changed); root converts INPUT to PDF into WORK/root, then the
// program runs itself as UID:GID ("--as UID GID INPUT WORK"), which converts into WORK/user with
// WORK/user as its temporary folder. Exit code 0 when both conversions made their file; 77 when the
// machine gives no mount namespace; else 1, with the reason on the error output.
#include "OfficeConverter.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <cstdio>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

QString convert(const QString &input, const QString &outputDir)
{
    try {
        return pelk::office::OfficeConverter().convert(input, QStringLiteral("pdf"), outputDir);
    } catch (const pelk::Error &e) {
        return QStringLiteral("!") + QString::fromUtf8(e.what());
    }
}

// The modes of what LibreOffice made in the cache, for a failure to show.
QString cacheModes(const QString &cache)
{
    QStringList modes;
    QDirIterator it(cache, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0)
            modes << QStringLiteral("%1 %2").arg(uint(info.st_mode & 07777), 4, 8, QLatin1Char('0')).arg(path);
    }
    return modes.join(u'\n');
}

int asAccount(uid_t uid, gid_t gid, const QString &input, const QString &work)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        return say(QStringLiteral("cannot become %1:%2").arg(uid).arg(gid));
    const QByteArray own = QFile::encodeName(work + QStringLiteral("/user"));
    // Nothing of root's run (its caches, its runtime folder) stands in for this account's own.
    for (const char *name : {"TMPDIR", "HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        ::setenv(name, own.constData(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    const QString made = convert(input, work + QStringLiteral("/user"));
    if (made.startsWith(u'!'))
        return say(QStringLiteral("the other account's conversion failed: %1\n%2")
                       .arg(made.mid(1), cacheModes(work + QStringLiteral("/cache"))));
    return QFileInfo(made).isFile() ? 0 : say(QStringLiteral("the other account's conversion made no file"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && QByteArray(argv[1]) == "--as")
        return asAccount(uid_t(QByteArray(argv[2]).toUInt()), gid_t(QByteArray(argv[3]).toUInt()),
                         QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    if (argc != 5)
        return say(QStringLiteral("usage: PelkOfficeConvertAs INPUT WORK UID GID"));
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString work = QString::fromLocal8Bit(argv[2]);

    const QString program = pelk::office::OfficeConverter().program();
    if (program.isEmpty())
        return say(QStringLiteral("LibreOffice is not installed"));
    // The launcher lies in LibreOffice's program folder; the cache is share/uno_packages/cache beside
    // it, a link to the machine-wide folder on Debian.
    const QString cache = QFileInfo(QFileInfo(QFileInfo(program).canonicalFilePath()).absolutePath() +
                                    QStringLiteral("/../share/uno_packages/cache"))
                              .canonicalFilePath();
    if (cache.isEmpty())
        return say(QStringLiteral("LibreOffice's machine-wide extension cache not found beside %1").arg(program));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::perror("no mount namespace");
        return 77;
    }
    const QString empty = work + QStringLiteral("/cache");
    if (!QDir().mkpath(empty) ||
        ::mount(QFile::encodeName(empty).constData(), QFile::encodeName(cache).constData(), nullptr, MS_BIND,
                nullptr) != 0)
        return say(QStringLiteral("cannot lay an empty folder over %1").arg(cache));

    ::umask(077);
    const QString made = convert(input, work + QStringLiteral("/root"));
    if (made.startsWith(u'!') || !QFileInfo(made).isFile())
        return say(QStringLiteral("root's conversion failed: %1").arg(made.mid(1)));

    QProcess account;
    account.setProcessChannelMode(QProcess::ForwardedChannels);
    account.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                  {QStringLiteral("--as"), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]), input, work});
    if (!account.waitForFinished(600000) || account.exitStatus() != QProcess::NormalExit)
        return say(QStringLiteral("the other account's run did not end"));
    return account.exitCode();
}
