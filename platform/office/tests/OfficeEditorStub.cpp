// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the office program in the editor-session tests. It writes down how it was started
// into the folder PELK_STUB_RECORD names, then acts as PELK_STUB_MODE says:
//   leave  ends without touching the document
//   save   saves as LibreOffice does: a temporary file beside the document renamed over it
//   wait   starts a helper process of its own (as the launcher starts the office process) and waits
//          for a signal
//   fail   ends at once with exit code 3
//   nodisplay  says on its error output that it cannot open the display and waits, as LibreOffice does
//   serve  waits, writing its id to pids.txt, and ends normally on SIGUSR1 (the stand-in for UNO's
//          terminate)
//   closedoc  writes its id to pids.txt, saves as "save" does and closes the document (its lock file
//          goes), then waits as "serve" does: LibreOffice left with its start centre
// Started with "--close-helper" first it stands in for the session's close helper instead: it writes
// its arguments to closer.txt, then acts as PELK_STUB_CLOSE says:
//   store  saves the document as "save" does, and ends the serving stub
//   close  ends the serving stub
//   crash  dies of a segmentation fault (as a crashing UNO bridge does) and touches nothing
//   crash-once  crashes as "crash" the first time, then acts as "store"
//   <n>    ends with exit code n and touches nothing
// With "--if-closed" after "--close-helper" it stands in for the check after the document's close,
// as PELK_STUB_CLOSED says: end  ends the serving stub; <n>  ends with exit code n. With
// "--watch-view" there it stands in for the watch of a read-only view, started with the program: it
// waits for the serving stub's pids.txt, then acts as PELK_STUB_VIEWED says: end  ends the serving
// stub; crash, crash-once  as above, then "end"; <n>  ends with exit code n.
// While it runs, the document has a LibreOffice lock file beside it, which an ended stub leaves behind.
// A start with a profile whose program already runs hands over and ends, as a second LibreOffice does.
// Every start writes its umask (octal) to umask.txt. Started with "--convert-to FORMAT --outdir DIR"
// it stands in for a headless conversion: it writes DIR/NAME.EXT (EXT the format up to its first ":")
// as a new file under its umask, writes the modes of DIR and of its profile folder to outdir-mode.txt
// and profile-mode.txt, and ends.
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <csignal>
#include <cstdio>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString g_record;

void append(const QString &name, const QByteArray &line)
{
    QFile file(g_record + u'/' + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line + '\n');
}

// A record the test waits for appears whole: written aside, then renamed into place.
void publish(const QString &name, const QByteArray &line)
{
    const QString target = g_record + u'/' + name;
    QFile file(target + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly) && file.write(line + '\n') == line.size() + 1) {
        file.close();
        std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData());
    }
}

// Saves as LibreOffice does: a temporary file beside the document renamed over it.
int saveEdited(const QString &document, const QByteArray &suffix)
{
    QFile original(document);
    if (!original.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray content = original.readAll() + suffix;
    original.close();
    const QString temporary = QFileInfo(document).absolutePath() + QStringLiteral("/lu%1.tmp").arg(::getpid());
    QFile saved(temporary);
    if (!saved.open(QIODevice::WriteOnly) || saved.write(content) != content.size())
        return 2;
    saved.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(document).constData()) != 0)
        return 2;
    return 0;
}

volatile std::sig_atomic_t g_served = 0;

int closeHelper(const QStringList &arguments)
{
    append(QStringLiteral("closer.txt"), arguments.join(u'\x1f').toUtf8());
    QByteArray mode = qgetenv("PELK_STUB_CLOSE");
    QByteArray afterCrash = "store";
    if (arguments.value(1) == u"--if-closed") {
        mode = qgetenv("PELK_STUB_CLOSED");
        if (mode != "end")
            return mode.toInt();
        mode = "close";
    } else if (arguments.value(1) == u"--watch-view") {
        // Started with the program, which may not have written its id yet.
        const QString pids = g_record + QStringLiteral("/pids.txt");
        for (int i = 0; i < 60000 && !QFileInfo::exists(pids); ++i)
            ::usleep(1000);
        mode = qgetenv("PELK_STUB_VIEWED");
        afterCrash = "close";
        if (mode == "end")
            mode = "close";
    }
    if (mode == "crash-once") {
        QFile crashed(g_record + QStringLiteral("/crashed.txt"));
        mode = crashed.exists() ? afterCrash : QByteArray("crash");
        if (mode == "crash" && !crashed.open(QIODevice::WriteOnly))
            return 2;
    }
    if (mode == "crash") {
        // No core file left behind wherever the machine would write one.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    }
    if (mode != "store" && mode != "close")
        return mode.toInt();
    if (mode == "store" && saveEdited(arguments.last(), " stored") != 0)
        return 4;
    QFile pids(g_record + QStringLiteral("/pids.txt"));
    if (!pids.open(QIODevice::ReadOnly))
        return 2;
    ::kill(pid_t(pids.readAll().trimmed().toLongLong()), SIGUSR1);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    g_record = QString::fromLocal8Bit(qgetenv("PELK_STUB_RECORD"));
    const QByteArray mode = qgetenv("PELK_STUB_MODE");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!arguments.isEmpty() && arguments.first() == u"--close-helper")
        return closeHelper(arguments);
    append(QStringLiteral("calls.txt"), arguments.join(u'\x1f').toUtf8());
    const mode_t umask = ::umask(0);
    ::umask(umask);
    append(QStringLiteral("umask.txt"), QByteArray::number(uint(umask), 8));
    if (const qsizetype convert = arguments.indexOf(QStringLiteral("--convert-to")); convert >= 0) {
        const QString extension = arguments.value(convert + 1).section(u':', 0, 0);
        const QString folder = arguments.value(arguments.indexOf(QStringLiteral("--outdir")) + 1);
        struct stat info;
        if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
            append(QStringLiteral("outdir-mode.txt"), QByteArray::number(uint(info.st_mode & 07777), 8));
        for (const QString &argument : arguments) {
            if (argument.startsWith(u"-env:UserInstallation=") &&
                ::stat(QFile::encodeName(QUrl(argument.mid(22)).toLocalFile()).constData(), &info) == 0)
                append(QStringLiteral("profile-mode.txt"), QByteArray::number(uint(info.st_mode & 07777), 8));
        }
        QFile converted(folder + u'/' + QFileInfo(arguments.last()).completeBaseName() + u'.' + extension);
        return converted.open(QIODevice::NewOnly) && converted.write("converted") == 9 ? 0 : 2;
    }

    QString profile;
    for (const QString &argument : arguments) {
        if (argument.startsWith(u"-env:UserInstallation="))
            profile = QUrl(argument.mid(22)).toLocalFile();
    }
    const QString document = arguments.isEmpty() ? QString() : arguments.last();
    const QString running = profile + QStringLiteral("/stub.running");
    if (QFileInfo::exists(running)) {
        publish(QStringLiteral("handover.txt"), document.toUtf8());
        return 0;
    }
    QFile(running).open(QIODevice::WriteOnly);
    const QFileInfo documentInfo(document);
    const QString lock = documentInfo.absolutePath() + QStringLiteral("/.~lock.") + documentInfo.fileName() + u'#';
    QFile(lock).open(QIODevice::WriteOnly);
    append(QStringLiteral("profile.txt"), profile.toUtf8());
    QFile::copy(profile + QStringLiteral("/user/registrymodifications.xcu"), g_record + QStringLiteral("/profile.xcu"));

    if (mode == "save") {
        if (const int failed = saveEdited(document, " edited"))
            return failed;
    } else if (mode == "serve" || mode == "closedoc") {
        // Blocked until the wait, so that a signal sent as soon as the id is out is not missed.
        sigset_t usr1;
        sigset_t others;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        sigprocmask(SIG_BLOCK, &usr1, &others);
        std::signal(SIGUSR1, [](int) { g_served = 1; });
        publish(QStringLiteral("pids.txt"), QByteArray::number(::getpid()));
        if (mode == "closedoc") {
            if (const int failed = saveEdited(document, " edited"))
                return failed;
            QFile::remove(lock);
        }
        while (!g_served)
            sigsuspend(&others);
    } else if (mode == "fail") {
        QFile::remove(running);
        return 3;
    } else if (mode == "nodisplay") {
        std::fputs("Failed to open display\n", stderr);
        std::fflush(stderr);
        for (;;)
            ::pause();
    } else if (mode == "wait") {
        const pid_t helper = ::fork();
        if (helper == 0) {
            for (;;)
                ::pause();
        }
        publish(QStringLiteral("pids.txt"), QByteArray::number(::getpid()) + ' ' + QByteArray::number(helper));
        for (;;)
            ::pause();
    }
    QFile::remove(running);
    QFile::remove(lock);
    return 0;
}
