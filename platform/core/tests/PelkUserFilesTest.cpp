// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>

#include <utime.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The mode bits as ls shows them, so that a failure reads "0755" rather than a flag set.
QString mode(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0');
}

TEST(PelkUserFiles, FolderAndTheParentsItMakesAreTheOwnersAloneAndOlderParentsKeepTheirModes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString cache = shared + QStringLiteral("/pelk/lookupdata/");

    ASSERT_TRUE(pelk::userfiles::makePrivateFolder(cache));
    EXPECT_EQ(mode(shared), QStringLiteral("0755"));
    EXPECT_EQ(mode(shared + QStringLiteral("/pelk")), QStringLiteral("0700"));
    EXPECT_EQ(mode(cache), QStringLiteral("0700"));

    // A folder an earlier version made for everyone to read becomes the owner's at the next start.
    const QString older = shared + QStringLiteral("/pelk/userdata");
    ASSERT_TRUE(QDir().mkdir(older));
    ASSERT_TRUE(QFile::setPermissions(older, QFile::permissions(shared)));
    ASSERT_TRUE(pelk::userfiles::makePrivateFolder(older));
    EXPECT_EQ(mode(older), QStringLiteral("0700"));
    // One made read-only on purpose stays read-only to its owner.
    const QString readOnly = shared + QStringLiteral("/pelk/readonly");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    ASSERT_TRUE(pelk::userfiles::makePrivateFolder(readOnly));
    EXPECT_EQ(mode(readOnly), QStringLiteral("0500"));

    EXPECT_FALSE(pelk::userfiles::makePrivateFolder(QString()));
    QFile plain(shared + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(pelk::userfiles::makePrivateFolder(plain.fileName() + QStringLiteral("/below")));
}

TEST(PelkUserFiles, FileIsReadableAndWritableByItsOwnerAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("user.cfg.his"));
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    EXPECT_TRUE(pelk::userfiles::makePrivateFile(file));
    EXPECT_EQ(mode(file), QStringLiteral("0600"));
    EXPECT_FALSE(pelk::userfiles::makePrivateFile(dir.filePath(QStringLiteral("missing"))));
}

} // namespace

// A document the user saves takes the mode of the file it replaces, or what the umask leaves of
// rw-rw-rw-, and never an execute bit.
TEST(PelkUserFiles, ADocumentTakesTheReplacedFilesModeOrTheUmaskAndNeverRuns)
{
    struct Case
    {
        const char *name;
        mode_t umask;
        int existing; // -1: no file yet
        const char *expected;
    };
    const Case cases[] = {
        {"new under 077", 077, -1, "0600"},
        {"new under 022", 022, -1, "0644"},
        {"new under 027", 027, -1, "0640"},
        {"a private file replaced under 022", 022, 0600, "0600"},
        {"a shared file replaced under 077", 077, 0664, "0664"},
        {"a runnable file replaced", 022, 0755, "0644"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t before = ::umask(022);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::umask(c.umask);
        const QString target = dir.filePath(QString::fromLatin1(c.name));
        if (c.existing >= 0) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.existing)), 0);
        }
        const QFileDevice::Permissions permissions = pelk::userfiles::documentMode(target);
        QFile made(target);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.close();
        ASSERT_TRUE(QFile::setPermissions(target, permissions));
        EXPECT_EQ(mode(target), QLatin1String(c.expected));
    }
    ::umask(before);
}

// Entries made inside the folder afterwards, by this process under a lax umask or by another
// program, are the owner's alone; what was there before keeps its mode.
TEST(PelkUserFiles, NewEntriesOfAFolderAreTheOwnersAloneWhoeverMakesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = dir.filePath(QStringLiteral("before.txt"));
    const mode_t umask = ::umask(022);
    QFile old(before);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(pelk::userfiles::makeNewEntriesPrivate(dir.path()));
    QFile file(dir.filePath(QStringLiteral("文档.docx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ::umask(umask);
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    EXPECT_EQ(QFile::permissions(file.fileName()), owner);
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("sub"))), owner | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    EXPECT_TRUE(QFile::permissions(before) & QFileDevice::ReadOther);
    EXPECT_FALSE(pelk::userfiles::makeNewEntriesPrivate(dir.filePath(QStringLiteral("none"))));
}

namespace {

// Dates the file back, as if it had been left there a while ago.
void age(const QString &path, int seconds)
{
    const time_t then = time(nullptr) - seconds;
    const struct utimbuf times{then, then};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

TEST(PelkUserFiles, ALockLeftEmptyByAKilledProgramIsTakenAndAHeldOneIsNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pelk.lock"));
    const auto leave = [&](const QByteArray &content, int seconds) {
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Aged in whole seconds: a file aged by none would seem up to a second old, so it keeps the
        // time of its writing.
        if (seconds > 0)
            age(path, seconds);
    };

    // Left empty a minute ago: stale by no rule of QLockFile's with stale time 0 (the program then
    // would never start again); taken.
    ASSERT_NO_FATAL_FAILURE(leave({}, 60));
    {
        QLockFile plain(path);
        plain.setStaleLockTime(0);
        EXPECT_FALSE(plain.tryLock(0));
    }
    {
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        EXPECT_TRUE(pelk::userfiles::tryLock(lock, path, 0));
    }
    // Empty but just made: perhaps a starting program still writing its name; left alone.
    ASSERT_NO_FATAL_FAILURE(leave({}, 0));
    {
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        EXPECT_FALSE(pelk::userfiles::tryLock(lock, path, 0));
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    // Held by a live process (this one, through another lock object): not taken, the file kept.
    QFile::remove(path);
    QLockFile holder(path);
    holder.setStaleLockTime(0);
    ASSERT_TRUE(holder.tryLock(0));
    age(path, 60);
    {
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        EXPECT_FALSE(pelk::userfiles::tryLock(lock, path, 0));
        EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
    }
    holder.unlock();
    // Named by a process that has gone: QLockFile's own rule takes it.
    ASSERT_NO_FATAL_FAILURE(leave("2147483000\nx\n\n", 60));
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    EXPECT_TRUE(pelk::userfiles::tryLock(lock, path, 0));
}
