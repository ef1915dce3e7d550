// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbLogonSettings.h"
#include "FirmDbTransfer.h"
#include "mduVantprep.h"

#include "DatabaseTest.h"
#include "SeededFirmDatabase.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "PelkError.h"
#include "PelkGuid.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;
using vantprep::DbSettings;
using vantprep::FirmDbTransfer::State;
namespace cs = pelk::db::ConnectionString;
namespace transfer = vantprep::FirmDbTransfer;

namespace {

QString schemaFolder()
{
    return pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("schema"));
}

// The dialog's values for a test database: its file, or its server, name and login.
DbSettings settingsOf(const TestDatabase &db)
{
    const auto pairs = cs::parse(db.connectionString());
    DbSettings settings;
    if (db.backend() == Backend::Sqlite) {
        settings.dbt = QStringLiteral("jet");
        settings.dbn = cs::value(pairs, QStringLiteral("Data Source"));
    } else {
        settings.dbt = QStringLiteral("sql");
        settings.svr = cs::value(pairs, QStringLiteral("Data Source"));
        settings.dbn = cs::value(pairs, QStringLiteral("Initial Catalog"));
        settings.uid = cs::value(pairs, QStringLiteral("User ID"));
        settings.pwd = cs::value(pairs, QStringLiteral("Password"));
    }
    return settings;
}

QString connectionOf(const DbSettings &settings)
{
    return vantprep::mduVantprep::GetConnectionString(settings);
}

void seed(const TestDatabase &db)
{
    pelk::db::Connection conn;
    conn.open(db.connectionString());
    pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Admin-Pass-1234"));
}

bool hasVersionTable(const QString &connectionString)
{
    pelk::db::Connection conn;
    conn.open(connectionString);
    try {
        conn.execute(QStringLiteral("SELECT 1 FROM s_schema_version"));
        return true;
    } catch (const pelk::Error &) {
        return false;
    }
}

// A login of its own that must give its password (scripts/with-test-pg asks the members of
// pelk_password_login for one) and owns the test database; dropped afterwards.
class PasswordLogin
{
public:
    PasswordLogin(const TestDatabase &db, const QString &password)
        : m_db(db), m_name(QStringLiteral("pelk_vp_") + pelk::newGuidText(false).toLower())
    {
        pelk::db::Connection conn;
        conn.open(db.connectionString());
        conn.execute(QStringLiteral("DO $$BEGIN CREATE ROLE pelk_password_login NOLOGIN; "
                                    "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END$$"));
        // Names and password are this test's own: no caller's text goes into the statements.
        conn.execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE pelk_password_login").arg(m_name, password));
        conn.execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db.name(), m_name));
    }
    ~PasswordLogin()
    {
        try {
            pelk::db::Connection conn;
            conn.open(m_db.connectionString());
            conn.execute(QStringLiteral("REASSIGN OWNED BY %1 TO CURRENT_USER").arg(m_name));
            conn.execute(QStringLiteral("DROP OWNED BY %1").arg(m_name));
            conn.execute(QStringLiteral("DROP ROLE %1").arg(m_name));
        } catch (const pelk::Error &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    QString name() const { return m_name; }

private:
    const TestDatabase &m_db;
    QString m_name;
};

class VantprepDb : public pelk::db::test::DatabaseTest
{
};

TEST_P(VantprepDb, TestSucceedsOnTheFirmDatabaseAndFailsOnAMissingOne)
{
    seed(database());
    DbLogonSettings logon;
    logon.SetData(settingsOf(database()));
    QString why = QStringLiteral("untouched");
    EXPECT_TRUE(logon.TestConnection(&why));
    EXPECT_EQ(why, u"");
    EXPECT_TRUE(transfer::DbExists(logon.GetConnectionString(), schemaFolder()));
    EXPECT_EQ(transfer::Inspect(logon.GetConnectionString(), schemaFolder()).state, State::Current);

    DbSettings missing = settingsOf(database());
    missing.dbn = isSqlite() ? database().folder() + QStringLiteral("/没有;这个=文件.db")
                             : QStringLiteral("pelk_missing_") + pelk::newGuidText(false).toLower();
    logon.SetData(missing);
    EXPECT_FALSE(logon.TestConnection(&why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(transfer::Inspect(logon.GetConnectionString(), schemaFolder()).state, State::Absent);
    EXPECT_FALSE(transfer::DbExists(logon.GetConnectionString(), schemaFolder()));
    if (isSqlite()) {
        EXPECT_FALSE(QFile::exists(missing.dbn)) << "the test made the file";
    }
}

TEST_P(VantprepDb, ADatabaseWithoutTheFirmSchemaIsReadNotChanged)
{
    const QString connection = connectionOf(settingsOf(database()));
    const auto inspection = transfer::Inspect(connection, schemaFolder());
    EXPECT_EQ(inspection.state, State::NoFirmSchema);
    EXPECT_FALSE(transfer::DbExists(connection, schemaFolder()));
    EXPECT_FALSE(hasVersionTable(connection));
}

TEST_P(VantprepDb, OneBehindIsUpgradedAndOneNewerIsKnown)
{
    const auto schema = pelk::firmdb::FirmDbScriptSet::load(schemaFolder());
    QTemporaryDir older;
    ASSERT_TRUE(pelk::firmdb::test::copyScriptsBefore(schema, schema.lastVersion(), older.path()));
    const QString connection = connectionOf(settingsOf(database()));
    {
        pelk::db::Connection conn;
        conn.open(connection);
        pelk::firmdb::FirmDatabase(conn).upgrade(pelk::firmdb::FirmDbScriptSet::load(older.path()));
    }
    auto inspection = transfer::Inspect(connection, schemaFolder());
    EXPECT_EQ(inspection.state, State::Behind);
    EXPECT_LT(inspection.version, inspection.lastScript);
    EXPECT_TRUE(transfer::DbExists(connection, schemaFolder()));

    EXPECT_FALSE(transfer::Upgrade(connection, schemaFolder()).isEmpty());
    inspection = transfer::Inspect(connection, schemaFolder());
    EXPECT_EQ(inspection.state, State::Current);
    EXPECT_EQ(inspection.version, schema.lastVersion());
    // Seen from the older installation, the database is newer than its scripts.
    EXPECT_EQ(transfer::Inspect(connection, older.path()).state, State::Newer);
}

TEST_P(VantprepDb, UpgradeRefusesADatabaseWithoutTheFirmSchema)
{
    const QString connection = connectionOf(settingsOf(database()));
    EXPECT_THROW(transfer::Upgrade(connection, schemaFolder()), pelk::Error);
}

TEST_P(VantprepDb, AbsentDatabaseIsNotCopied)
{
    DbSettings missing = settingsOf(database());
    missing.dbn = isSqlite() ? database().folder() + QStringLiteral("/gone.db")
                             : QStringLiteral("pelk_missing_") + pelk::newGuidText(false).toLower();
    const QString target = database().folder() + QStringLiteral("/copy.bin");
    EXPECT_THROW(transfer::CopyTo(missing, target), pelk::Error);
    EXPECT_FALSE(QFile::exists(target));
    if (isSqlite()) {
        EXPECT_FALSE(QFile::exists(missing.dbn));
    }
}

// Everything a folder holds, its subfolders' files included, that has any content.
QStringList filledFiles(const QString &folder)
{
    QStringList filled;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.size() > 0)
            filled << QDir(folder).relativeFilePath(file.filePath());
    }
    return filled;
}

// A name as long as a folder takes is backed up like any other; a longer one, or one with a NUL, is
// refused in the user's words before anything is written.
TEST_P(VantprepDb, ALongOrOddNameIsBackedUpOrRefusedInChinese)
{
    seed(database());
    const QString extension = isSqlite() ? QStringLiteral(".db") : QStringLiteral(".dump");
    const struct
    {
        const char *name;
        QString file;
        QString refusal; // empty: made
    } rows[] = {
        {"252 characters", QString(252 - extension.size(), u'a') + extension, {}},
        {"255 bytes", QString(85 - 2, u'案') + QString(255 - 249 - extension.size(), u'b') + extension, {}},
        {"256 characters", QString(256 - extension.size(), u'a') + extension, QStringLiteral("太长")},
        {"a NUL", QStringLiteral("firm") + QChar(u'\0') + QStringLiteral("x") + extension, QStringLiteral("空字符")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString target = folder.filePath(row.file);
        QString message;
        try {
            transfer::CopyTo(settingsOf(database()), target);
        } catch (const pelk::Error &e) {
            message = e.description();
        }
        if (row.refusal.isEmpty()) {
            EXPECT_EQ(message, QString()) << message.toStdString();
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{row.file});
            EXPECT_GT(QFileInfo(target).size(), 0);
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("备份没有进行："))) << message.toStdString();
            EXPECT_TRUE(message.contains(row.refusal)) << message.toStdString();
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList());
        }
    }
}

// The other account of a shared folder: once the tool's private folder appears there, it exchanges
// that folder's name with a folder of its own, back and forth, until the backup has ended. As root it
// is a thread with the file-system uid of "nobody".
void swapPrivateFolder(int watch, const QString &folder, const QString &partName, const std::atomic<bool> &stop)
{
    ::setfsuid(65534);
    const QByteArray theirs = QFile::encodeName(folder + QStringLiteral("/theirs"));
    const QByteArray part = QFile::encodeName(folder + u'/' + partName);
    // Its folder holds a file of the name the tool writes, which a writer by name would open.
    if (::mkdir(theirs.constData(), 0777) == 0) {
        ::chmod(theirs.constData(), 0777);
        const int file = ::open(QByteArray(theirs + "/part").constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0) {
            ::fchmod(file, 0666);
            ::close(file);
        }
    }
    alignas(struct inotify_event) char buffer[4096];
    for (bool made = false; !made;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (const char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(p);
            if (event->len > 0 && (event->mask & IN_CREATE)
                && (QFile::decodeName(event->name) == partName || QFile::decodeName(event->name) == u"wake"))
                made = true;
            p += sizeof(struct inotify_event) + event->len;
        }
    }
    while (!stop.load())
        ::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, theirs.constData(), RENAME_EXCHANGE);
    ::setfsuid(0);
}

// A backup into a folder all may write, while another account swaps the tool's private folder for its
// own: in none of 100 runs does anything of the database reach a file the other account made or may
// read. SQLite, which opens the part by name, is refused there; the dump, written through the tool's
// descriptor, is made or refused as the names allow, never leaked.
TEST_P(VantprepDb, AnotherAccountSwappingThePrivateFolderGetsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account is a thread with another file-system uid, which only root may take";
    seed(database());
    const int runs = 100;
    int made = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir shared;
        ASSERT_TRUE(shared.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
        const QString target = shared.filePath(QStringLiteral("firm.bak"));
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0) << std::strerror(errno);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(shared.path()).constData(), IN_CREATE), 0);
        std::atomic<bool> stop{false};
        std::thread other(swapPrivateFolder, watch, shared.path(), QStringLiteral("firm.bak.part"), std::cref(stop));
        QString message;
        try {
            transfer::CopyTo(settingsOf(database()), target);
            ++made;
        } catch (const pelk::Error &e) {
            message = e.description();
        }
        stop = true;
        // A tool that made nothing in the folder lets the other account go too.
        ::mkdir(QFile::encodeName(shared.filePath(QStringLiteral("wake"))).constData(), 0700);
        other.join();
        ::close(watch);
        QStringList leaked = filledFiles(shared.path());
        leaked.removeAll(QStringLiteral("firm.bak"));
        ASSERT_EQ(leaked, QStringList()) << message.toStdString();
        struct stat info = {};
        if (::lstat(QFile::encodeName(target).constData(), &info) == 0) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_uid, ::geteuid());
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("备份没有进行："))) << message.toStdString();
        }
        if (isSqlite()) {
            EXPECT_TRUE(message.contains(QFileInfo(shared.path()).canonicalFilePath())) << message.toStdString();
        }
    }
    if (isSqlite()) {
        EXPECT_EQ(made, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, VantprepDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

// The SQLite backup is written by a writer that opens its file by name: it refuses, before writing
// anything, a folder on the way where another account may rename entries (group or others may write
// and no sticky bit, or another account owns it), and says which and why; any other folder takes it.
TEST(VantprepSqliteCopy, AFolderAnotherAccountMayRenameInIsRefusedBeforeAnythingIsWritten)
{
    TestDatabase db(Backend::Sqlite);
    seed(db);
    const bool root = ::geteuid() == 0;
    const struct
    {
        const char *name;
        mode_t outer;  // the folder the target's folder lies in
        mode_t mode;   // the target's folder
        bool theirs;   // the target's folder is another account's (root only)
        int refusedAt; // 0: made; 1: the target's folder; 2: the one around it
        const char *why;
    } rows[] = {
        {"the owner's alone", 0700, 0700, false, 0, ""},
        {"all may read", 0755, 0755, false, 0, ""},
        {"all may write, sticky", 0700, 01777, false, 0, ""},
        {"all may write", 0700, 0777, false, 1, "其他用户也可以写入"},
        {"the group may write", 0700, 0770, false, 1, "其他用户也可以写入"},
        {"inside a folder all may write", 0777, 0700, false, 2, "其他用户也可以写入"},
        {"another account's", 0755, 0755, true, 1, "属于其他用户"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.theirs && !root)
            continue;
        QTemporaryDir outer;
        ASSERT_TRUE(outer.isValid());
        const QString folder = outer.filePath(QStringLiteral("备份"));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), row.mode), 0);
        if (row.theirs) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(outer.path()).constData(), row.outer), 0);
        const QString target = folder + QStringLiteral("/firm.db");
        QString message;
        try {
            transfer::CopyTo(settingsOf(db), target);
        } catch (const pelk::Error &e) {
            message = e.description();
        }
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (row.refusedAt == 0) {
            EXPECT_EQ(message, QString()) << message.toStdString();
            EXPECT_EQ(left, QStringList{QStringLiteral("firm.db")});
        } else {
            const QString named = QFileInfo(row.refusedAt == 1 ? folder : outer.path()).canonicalFilePath();
            EXPECT_TRUE(message.startsWith(QStringLiteral("备份没有进行："))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("“%1”").arg(named))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(row.why))) << message.toStdString();
            EXPECT_EQ(left, QStringList());
        }
        ::chmod(QFile::encodeName(outer.path()).constData(), 0700);
    }
}


TEST(VantprepSqliteCopy, CopyOpensAsAFirmDatabaseAndReplacesTheChosenFile)
{
    TestDatabase db(Backend::Sqlite);
    seed(db);
    const QString target = db.folder() + QStringLiteral("/备份 copy.db");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file the user chose to replace");
    }
    // The database stays in service while it is copied.
    pelk::db::Connection inService;
    inService.open(db.connectionString());
    transfer::CopyTo(settingsOf(db), target);
    DbSettings copy;
    copy.dbt = QStringLiteral("jet");
    copy.dbn = target;
    EXPECT_EQ(transfer::Inspect(connectionOf(copy), schemaFolder()).state, State::Current);
    EXPECT_EQ(QDir(db.folder()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
    auto rs = inService.execute(QStringLiteral("SELECT COUNT(*) FROM s_schema_version"));
    EXPECT_GT(rs->field(0).value().toLongLong(), 0);
    // The database itself is never the copy's target.
    EXPECT_THROW(transfer::CopyTo(settingsOf(db), db.name()), pelk::Error);
    EXPECT_EQ(transfer::Inspect(db.connectionString(), schemaFolder()).state, State::Current);
}

// The backup holds every client's data and the password hashes: it is its owner's alone under an
// umask of 022, as a new file and over one the user had made 0600 or left 0644.
TEST(VantprepSqliteCopy, TheBackupIsTheOwnersAloneWhateverTheUmask)
{
    TestDatabase db(Backend::Sqlite);
    seed(db);
    const mode_t old = ::umask(022);
    const struct
    {
        const char *name;
        int before; // -1: no file
    } rows[] = {{"a new file", -1}, {"over a private file", 0600}, {"over a readable file", 0644}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString target = db.folder() + QStringLiteral("/backup-%1.db").arg(row.before);
        if (row.before >= 0) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("older");
            f.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(row.before)), 0);
        }
        transfer::CopyTo(settingsOf(db), target);
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // The tool's umask is its own again.
    EXPECT_EQ(::umask(old), mode_t(022));
}

// Another account in a shared folder: it watches the folder, and at the tool's first step there (a
// folder made, or a file name freed) puts a link at every name it can guess, each leading to victim:
// the name just freed, the target and the name beside it. Then it lets the locked database go, so the
// tool's copy starts only after the links are in place. Run as root, it is a thread with the
// file-system uid of "nobody".
void plantLinks(int watch, const QString &folder, const QStringList &guessed, const QByteArray &victim,
                pelk::db::Connection &locked)
{
    const bool root = ::geteuid() == 0;
    if (root)
        ::setfsuid(65534);
    QStringList names = guessed;
    alignas(struct inotify_event) char buffer[4096];
    for (bool moved = false; !moved;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (const char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(p);
            const bool dir = (event->mask & IN_ISDIR) != 0;
            if (event->len > 0 && (((event->mask & IN_CREATE) && dir) || ((event->mask & IN_DELETE) && !dir))) {
                moved = true;
                if (!dir)
                    names.append(QFile::decodeName(event->name));
            }
            p += sizeof(struct inotify_event) + event->len;
        }
    }
    for (const QString &name : names) {
        // Made aside and renamed onto the name: it also takes the place of a file that is there.
        const QByteArray aside = QFile::encodeName(folder + QStringLiteral("/.planted"));
        if (::symlink(victim.constData(), aside.constData()) == 0
            && ::rename(aside.constData(), QFile::encodeName(folder + u'/' + name).constData()) != 0)
            ::unlink(aside.constData());
    }
    if (root)
        ::setfsuid(0);
    locked.execute(QStringLiteral("ROLLBACK"));
}

// A backup into a shared folder where another account plants links is refused, or lands at the target
// as the tool's own file; what a link leads to is never written or created, and nothing is left beside
// the target. The link leads into a folder only the tool's own account may write.
TEST(VantprepSqliteCopy, LinksPlantedInASharedFolderAreNeverWrittenThrough)
{
    TestDatabase db(Backend::Sqlite);
    seed(db);
    {
        // A plain journal: the exclusive lock below then keeps the tool's open waiting.
        pelk::db::Connection conn;
        conn.open(db.connectionString());
        conn.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    const struct
    {
        const char *name;
        mode_t mode;
        bool replaces; // the user chose a file that is there
    } rows[] = {
        {"a new file in a sticky folder", 01777, false},
        {"a new file in a folder all may write", 0777, false},
        {"over the user's file in a sticky folder", 01777, true},
        {"over the user's file in a folder all may write", 0777, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir shared;
        QTemporaryDir own;
        ASSERT_TRUE(shared.isValid() && own.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), row.mode), 0);
        const QString victim = own.filePath(QStringLiteral("forged.db"));
        const QString target = shared.filePath(QStringLiteral("firm.db"));
        if (row.replaces) {
            QFile older(target);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write("older");
        }
        pelk::db::Connection locked;
        locked.open(db.connectionString());
        locked.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0) << std::strerror(errno);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(shared.path()).constData(), IN_CREATE | IN_DELETE), 0);
        std::thread other(plantLinks, watch, shared.path(), QStringList{QStringLiteral("firm.db"), QStringLiteral("firm.db.part")},
                          QFile::encodeName(victim), std::ref(locked));
        QString message;
        bool made = false;
        try {
            transfer::CopyTo(settingsOf(db), target);
            made = true;
        } catch (const pelk::Error &e) {
            message = e.description();
        }
        // A tool that made no move in the folder lets the other account go too.
        ::mkdir(QFile::encodeName(shared.filePath(QStringLiteral("wake"))).constData(), 0700);
        other.join();
        ::close(watch);

        struct stat info = {};
        EXPECT_NE(::lstat(QFile::encodeName(victim).constData(), &info), 0) << "written through the link";
        EXPECT_EQ(QDir(own.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        if (made) {
            ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_uid, ::geteuid());
            EXPECT_EQ(info.st_mode & 0777, 0600u);
            DbSettings copy;
            copy.dbt = QStringLiteral("jet");
            copy.dbn = target;
            EXPECT_EQ(transfer::Inspect(connectionOf(copy), schemaFolder()).state, State::Current);
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("备份没有进行："))) << message.toStdString();
            // The user's file, where it is still there, is as it was.
            QFile older(target);
            if (::lstat(QFile::encodeName(target).constData(), &info) == 0 && S_ISREG(info.st_mode)) {
                ASSERT_TRUE(older.open(QIODevice::ReadOnly));
                EXPECT_EQ(older.readAll(), QByteArray("older"));
            }
        }
        // Beside the target only what the other account put there: links, and no folder or file of the tool's.
        const QFileInfoList left = QDir(shared.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : left) {
            if (entry.fileName() != u"wake" && !(made && entry.fileName() == u"firm.db")) {
                EXPECT_TRUE(entry.isSymLink()) << entry.fileName().toStdString();
            }
        }
    }
}

class PgCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = pelk::db::test::testServerMissing();
        if (!missing.empty()) {
            if (pelk::db::test::testServerRequired())
                FAIL() << missing;
            GTEST_SKIP() << missing;
        }
    }
};

TEST_F(PgCopy, WrongPasswordFailsAndTheDumpRestoresIntoAnEmptyDatabase)
{
    TestDatabase source(Backend::Postgres);
    const PasswordLogin login(source, QStringLiteral("Rechts-Anwalt-42"));
    DbSettings settings = settingsOf(source);
    settings.uid = login.name();
    settings.pwd = QStringLiteral("Rechts-Anwalt-42");
    {
        // The login makes the tables, so that its dump may read them.
        pelk::db::Connection conn;
        conn.open(connectionOf(settings));
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Admin-Pass-1234"));
    }
    // A refused log-in says why, not that the database is missing.
    for (const QString &password : {QString(), QStringLiteral("wrong")}) {
        DbSettings refused = settings;
        refused.pwd = password;
        const QString text = transfer::AbsentText(refused, transfer::Inspect(connectionOf(refused), schemaFolder()).error);
        EXPECT_TRUE(text.startsWith(QStringLiteral("无法连接 PostgreSQL 服务器"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("未找到数据库"))) << text.toStdString();
    }
    DbSettings missing = settings;
    missing.dbn = QStringLiteral("pelk_no_such_db");
    EXPECT_EQ(transfer::AbsentText(missing, {}), QStringLiteral("未找到数据库“pelk_no_such_db”。"));

    settings.pwd = QStringLiteral("wrong");
    DbLogonSettings logon;
    logon.SetData(settings);
    QString why;
    EXPECT_FALSE(logon.TestConnection(&why));
    // The cause in the user's words, the client's own text as the detail.
    EXPECT_TRUE(why.startsWith(QStringLiteral("用户名或密码不正确。请检查后重新输入。（详细信息：")))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("password authentication failed"))) << why.toStdString();
    EXPECT_FALSE(transfer::DbExists(logon.GetConnectionString(), schemaFolder()));
    EXPECT_THROW(transfer::CopyTo(settings, source.folder() + QStringLiteral("/wrong.dump")), pelk::Error);

    settings.pwd = QStringLiteral("Rechts-Anwalt-42");
    logon.SetData(settings);
    EXPECT_TRUE(logon.TestConnection(&why)) << why.toStdString();
    const QString dump = source.folder() + QStringLiteral("/firm.dump");
    ASSERT_NO_THROW(transfer::CopyTo(settings, dump));
    ASSERT_TRUE(QFile::exists(dump));

    TestDatabase target(Backend::Postgres);
    DbSettings restored = settingsOf(target);
    const auto pairs = cs::parse(target.connectionString());
    const QString server = cs::value(pairs, QStringLiteral("Data Source"));
    QProcess restore;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), server.section(u',', 0, 0));
    if (server.contains(u','))
        env.insert(QStringLiteral("PGPORT"), server.section(u',', 1));
    env.insert(QStringLiteral("PGUSER"), restored.uid);
    env.insert(QStringLiteral("PGDATABASE"), restored.dbn);
    restore.setProcessEnvironment(env);
    restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + restored.dbn, dump});
    ASSERT_TRUE(restore.waitForFinished(-1));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    EXPECT_EQ(transfer::Inspect(connectionOf(restored), schemaFolder()).state, State::Current);
}

// A shared backup folder: another account takes the name the dump is first written under, and keeps
// it open to read what lands there. The dump is refused and that file gets nothing; once the name is
// free the dump is written, the owner's alone. Run as root, the other account is a thread with the
// file-system uid of "nobody".
TEST_F(PgCopy, ANameTakenBesideTheTargetIsARefusalAndNothingIsWritten)
{
    TestDatabase source(Backend::Postgres);
    seed(source);
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const QString target = shared.path() + QStringLiteral("/firm.dump");
    const QByteArray taken = QFile::encodeName(target + QStringLiteral(".part"));
    int theirs = -1;
    std::thread([&] {
        if (::geteuid() == 0)
            ::setfsuid(65534);
        theirs = ::open(taken.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
    }).join();
    ASSERT_GE(theirs, 0) << std::strerror(errno);
    QString message;
    try {
        transfer::CopyTo(settingsOf(source), target);
    } catch (const pelk::Error &e) {
        message = e.description();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("已被占用"))) << message.toStdString();
    struct stat info = {};
    ASSERT_EQ(::fstat(theirs, &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_FALSE(QFile::exists(target));
    ::close(theirs);
    ASSERT_EQ(::unlink(taken.constData()), 0);

    ASSERT_NO_THROW(transfer::CopyTo(settingsOf(source), target));
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    QFile dump(target);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.read(5), QByteArray("PGDMP"));
    EXPECT_GT(dump.size(), 1000);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("firm.dump")}));
}

// A database that is there but does not open is not called missing: the cause is told, with what
// to do, and the attach or detach that ends on it gives that advice.
TEST(VantprepSqliteOpen, AFileThatIsNoDatabaseIsToldSoAndAMissingOneIsMissing)
{
    QTemporaryDir dir;
    const QString notDb = dir.filePath(QStringLiteral("plain.db"));
    {
        QFile file(notDb);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    DbSettings settings;
    settings.dbt = QStringLiteral("jet");
    settings.dbn = notDb;
    const auto found = transfer::Inspect(connectionOf(settings), schemaFolder());
    EXPECT_EQ(found.state, State::Absent);
    EXPECT_EQ(transfer::AbsentText(settings, found.error),
              QStringLiteral("无法打开数据库“%1”：该文件不是数据库文件，或已经损坏。请检查选择的是否是本所的数据库文件。").arg(notDb));
    settings.dbn = dir.filePath(QStringLiteral("none.db"));
    EXPECT_EQ(transfer::AbsentText(settings, transfer::Inspect(connectionOf(settings), schemaFolder()).error),
              QStringLiteral("未找到数据库“%1”。").arg(settings.dbn));
}

TEST_F(PgCopy, AFailedOpenNamesItsCauseAndWhatToDo)
{
    TestDatabase db(Backend::Postgres);
    const QString password = QStringLiteral("Rechts-Anwalt-42");
    const QString suffix = pelk::newGuidText(false).toLower();
    const QString noConnect = QStringLiteral("pelk_vnc_") + suffix;
    const QString noLogin = QStringLiteral("pelk_vnl_") + suffix;
    {
        pelk::db::Connection conn;
        conn.open(db.connectionString());
        conn.execute(QStringLiteral("DO $$BEGIN CREATE ROLE pelk_password_login NOLOGIN; "
                                    "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END$$"));
        // The test's own names and password only.
        conn.execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE pelk_password_login").arg(noConnect, password));
        conn.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN PASSWORD '%2' IN ROLE pelk_password_login").arg(noLogin, password));
        conn.execute(QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM PUBLIC").arg(db.name()));
    }
    const DbSettings base = settingsOf(db);
    const QString server = base.svr.section(u',', 0, 0);
    struct Case
    {
        const char *name;
        QString uid;
        QString pwd;
        QString svr;
        QString says;
    };
    const Case cases[] = {
        {"no right to connect", noConnect, password, base.svr,
         QStringLiteral("无法打开数据库“%1”：该用户没有连接这个数据库的权限。").arg(base.dbn)},
        {"a role that may not log in", noLogin, password, base.svr,
         QStringLiteral("无法连接 PostgreSQL 服务器“%1”：该用户不允许登录服务器。").arg(base.svr)},
        {"a wrong password", noConnect, QStringLiteral("falsch"), base.svr,
         QStringLiteral("无法连接 PostgreSQL 服务器“%1”：用户名或密码不正确。").arg(base.svr)},
        {"no server", noConnect, password, server + QStringLiteral(",1"),
         QStringLiteral("无法连接 PostgreSQL 服务器“%1,1”：服务器没有响应。").arg(server)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DbSettings settings = base;
        settings.uid = c.uid;
        settings.pwd = c.pwd;
        settings.svr = c.svr;
        const auto found = transfer::Inspect(connectionOf(settings), schemaFolder());
        EXPECT_EQ(found.state, State::Absent);
        const QString text = transfer::AbsentText(settings, found.error);
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("请"))) << text.toStdString();
    }
    pelk::db::Connection conn;
    conn.open(db.connectionString());
    conn.execute(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO PUBLIC").arg(db.name()));
    for (const QString &role : {noConnect, noLogin})
        conn.execute(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_F(PgCopy, WithoutPgDumpOnThePathTheCopySaysWhatToInstall)
{
    TestDatabase source(Backend::Postgres);
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    QString message;
    try {
        transfer::CopyTo(settingsOf(source), source.folder() + QStringLiteral("/x.dump"));
    } catch (const pelk::Error &e) {
        message = e.description();
    }
    qputenv("PATH", path);
    EXPECT_TRUE(message.contains(u"postgresql-client")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(source.folder() + QStringLiteral("/x.dump")));
}

} // namespace
