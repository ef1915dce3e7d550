// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbScriptSet.h"
#include "FirmDbTestSupport.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using pelk::firmdb::FirmDbScriptSet;

namespace {

// Lays down an empty file, which is enough where only names and paths are compared. Opening for
// writing does not create folders, so a sub-folder must exist before a file in it is touched. A
// failed assertion here ends only this helper; the calling test runs on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(FirmDbScriptSet, GroupsTheFilesOfOneNumberAndOrdersByNumber)
{
    QTemporaryDir dir;
    // The names are given out of order, so the order checked below comes from the loading. The
    // text file is passed over, whereas a misnamed .sql file would make the load throw.
    for (const char *name : {"0010_more.sql", "0002_base.sql", "0002_base.pg.sql", "0001_prelude.pg.sql",
                             "0002_base.sqlite.sql", "readme.txt"})
        touch(dir.filePath(QString::fromLatin1(name)));
    const FirmDbScriptSet set = FirmDbScriptSet::load(dir.path());
    // The size is asserted, not just expected, because the lines below index the list up to 2.
    ASSERT_EQ(set.scripts().size(), 3);
    // The highest number, not the count: three scripts stand here, but the last is 0010.
    EXPECT_EQ(set.lastVersion(), 10);
    const auto &s = set.scripts();
    EXPECT_EQ(s[0].Version, 1);
    // The name keeps its four digits and loses the backend and .sql endings, so 0002_base.sql,
    // 0002_base.pg.sql and 0002_base.sqlite.sql fall together as 0002_base.
    EXPECT_EQ(s[0].Name, QStringLiteral("0001_prelude"));
    // A variant with no file is an empty path; the checks on the source scripts further down rely
    // on this.
    EXPECT_TRUE(s[0].SharedFile.isEmpty());
    EXPECT_TRUE(s[0].SqliteFile.isEmpty());
    EXPECT_EQ(s[0].PgFile, dir.filePath(QStringLiteral("0001_prelude.pg.sql")));
    EXPECT_EQ(s[1].Name, QStringLiteral("0002_base"));
    EXPECT_EQ(s[1].SharedFile, dir.filePath(QStringLiteral("0002_base.sql")));
    EXPECT_EQ(s[1].SqliteFile, dir.filePath(QStringLiteral("0002_base.sqlite.sql")));
    EXPECT_EQ(s[1].PgFile, dir.filePath(QStringLiteral("0002_base.pg.sql")));
    EXPECT_EQ(s[2].Name, QStringLiteral("0010_more"));
}

TEST(FirmDbScriptSet, ReadsTheViewsOfItsViewsFolderInTheirOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("views")));
    for (const char *name : {"0001_base.sql", "views/0002_v_reader.sql", "views/0001_v_read.pg.sql",
                             "views/0001_v_read.sqlite.sql"})
        touch(dir.filePath(QString::fromLatin1(name)));
    const FirmDbScriptSet set = FirmDbScriptSet::load(dir.path());
    ASSERT_EQ(set.scripts().size(), 1);
    // Views are numbered apart from the scripts: the view file 0002 leaves the last version at 1.
    EXPECT_EQ(set.lastVersion(), 1);
    const auto &v = set.views();
    ASSERT_EQ(v.size(), 2);
    // The view's name is the file's name without its number, so 0001_v_read gives v_read.
    EXPECT_EQ(FirmDbScriptSet::viewName(v[0]), QStringLiteral("v_read"));
    EXPECT_TRUE(v[0].SharedFile.isEmpty());
    EXPECT_EQ(v[0].PgFile, dir.filePath(QStringLiteral("views/0001_v_read.pg.sql")));
    EXPECT_EQ(v[0].SqliteFile, dir.filePath(QStringLiteral("views/0001_v_read.sqlite.sql")));
    EXPECT_EQ(FirmDbScriptSet::viewName(v[1]), QStringLiteral("v_reader"));
    EXPECT_EQ(v[1].SharedFile, dir.filePath(QStringLiteral("views/0002_v_reader.sql")));
    // Without the sub-folder there are no views; a misnamed view file is refused as a script is.
    QTemporaryDir bare;
    touch(bare.filePath(QStringLiteral("0001_base.sql")));
    EXPECT_TRUE(FirmDbScriptSet::load(bare.path()).views().isEmpty());
    // This file has no number and stays in the folder, so any later load of it would throw too;
    // the check therefore comes last.
    touch(dir.filePath(QStringLiteral("views/v_other.sql")));
    EXPECT_THROW(FirmDbScriptSet::load(dir.path()), pelk::Error);
}

TEST(FirmDbScriptSet, ReadsTheFunctionsOfItsFunctionsFolderInTheirOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("functions")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("views")));
    // The number 0001 stands in all three folders without a clash, since each folder counts for
    // itself. The three functions cover a PostgreSQL file alone, an SQLite file alone and a shared
    // file.
    for (const char *name : {"0001_base.sql", "functions/0002_trg_check.sqlite.sql", "functions/0001_pelk_check.pg.sql",
                             "functions/0003_pelk_text.sql", "views/0001_v_read.sql"})
        touch(dir.filePath(QString::fromLatin1(name)));
    const FirmDbScriptSet set = FirmDbScriptSet::load(dir.path());
    ASSERT_EQ(set.scripts().size(), 1);
    ASSERT_EQ(set.views().size(), 1);
    const auto &f = set.functions();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(FirmDbScriptSet::functionName(f[0]), QStringLiteral("pelk_check"));
    EXPECT_EQ(f[0].PgFile, dir.filePath(QStringLiteral("functions/0001_pelk_check.pg.sql")));
    EXPECT_TRUE(f[0].SqliteFile.isEmpty());
    EXPECT_EQ(FirmDbScriptSet::functionName(f[1]), QStringLiteral("trg_check"));
    EXPECT_EQ(f[1].SqliteFile, dir.filePath(QStringLiteral("functions/0002_trg_check.sqlite.sql")));
    EXPECT_TRUE(f[1].PgFile.isEmpty());
    EXPECT_EQ(FirmDbScriptSet::functionName(f[2]), QStringLiteral("pelk_text"));
    EXPECT_EQ(f[2].SharedFile, dir.filePath(QStringLiteral("functions/0003_pelk_text.sql")));
    // Without the sub-folder there are none; a misnamed file or two names under one number are refused.
    QTemporaryDir bare;
    touch(bare.filePath(QStringLiteral("0001_base.sql")));
    EXPECT_TRUE(FirmDbScriptSet::load(bare.path()).functions().isEmpty());
    // Number 2 is already held by trg_check, which has only an SQLite file. The clash is over the
    // number and name, so a file for the other backend does not escape it.
    touch(dir.filePath(QStringLiteral("functions/0002_trg_other.pg.sql")));
    EXPECT_THROW(FirmDbScriptSet::load(dir.path()), pelk::Error);
    // The clashing file goes first, so that the next refusal can come only from the file without a
    // number.
    QFile::remove(dir.filePath(QStringLiteral("functions/0002_trg_other.pg.sql")));
    touch(dir.filePath(QStringLiteral("functions/pelk_loose.sql")));
    EXPECT_THROW(FirmDbScriptSet::load(dir.path()), pelk::Error);
}

TEST(FirmDbScriptSet, RefusesMisnamedFilesAndClashingNumbers)
{
    struct Case
    {
        const char *name;
        QStringList files;
        // What the refusal says after the folder's path, or for a clash the whole text.
        QString says;
    };
    // Serves both as the expected text and as a mark: a case whose text equals it gets the path of
    // its first file appended before the comparison.
    const QString misnamed = QStringLiteral("结构脚本的文件名不是“NNNN_名称[.sqlite|.pg].sql”的形式，请改名或移出这个文件夹：");
    const Case cases[] = {
        {"no number", {QStringLiteral("base.sql")}, misnamed},
        {"three digits", {QStringLiteral("002_base.sql")}, misnamed},
        {"number zero", {QStringLiteral("0000_base.sql")}, misnamed},
        {"upper case", {QStringLiteral("0002_Base.sql")}, misnamed},
        {"other backend", {QStringLiteral("0002_base.mysql.sql")}, misnamed},
        {"two names, one number", {QStringLiteral("0002_base.sql"), QStringLiteral("0002_other.pg.sql")},
         QStringLiteral("两个结构脚本的编号都是 2：0002_base 和 0002_other.pg.sql，请只保留其中一个。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        for (const QString &f : c.files)
            touch(dir.filePath(f));
        // Caught by hand rather than with EXPECT_THROW, because the text of the refusal is
        // compared as well.
        try {
            FirmDbScriptSet::load(dir.path());
            ADD_FAILURE() << "accepted";
        } catch (const pelk::Error &e) {
            // The clash text names the script already held by its name and the second by its file
            // name, so it also fixes that 0002_base.sql is read before 0002_other.pg.sql.
            EXPECT_EQ(e.description(), c.says == misnamed ? misnamed + dir.filePath(c.files.constFirst()) : c.says);
        }
    }
    // A missing main folder is an error, unlike a missing views or functions sub-folder, which
    // just gives an empty list.
    EXPECT_THROW(FirmDbScriptSet::load(QStringLiteral("/nonexistent/folder")), pelk::Error);
}

TEST(FirmDbScriptSet, TheSourceScriptsAreWellFormed)
{
    // Every number that has a backend's own file has the other backend's too, or only a PostgreSQL
    // prelude: a part for one backend alone would make the two schemas differ.
    const FirmDbScriptSet schema = firmdbtest::schemaScripts();
    ASSERT_FALSE(schema.scripts().isEmpty());
    for (const auto &script : schema.scripts()) {
        // True when only a PostgreSQL file is left. A script with an SQLite file alone is no
        // prelude and fails the next check, while a shared file with no backend files passes, both
        // being empty.
        const bool prelude = script.SharedFile.isEmpty() && script.SqliteFile.isEmpty();
        EXPECT_TRUE(prelude || script.SqliteFile.isEmpty() == script.PgFile.isEmpty()) << script.Name.toStdString();
    }
    // Loading already refuses misnamed files and clashing numbers, so it is enough that the seed
    // scripts load and are not empty.
    EXPECT_FALSE(firmdbtest::seedScripts().scripts().isEmpty());
}

// Each view stands in one place: its own file (or one per backend) lays down that view alone, and no
// numbered script lays down a view of the views folder.
TEST(FirmDbScriptSet, EachViewStandsInItsOwnFileAlone)
{
    const FirmDbScriptSet schema = firmdbtest::schemaScripts();
    // A floor on the count, so that the loops below cannot pass by having nothing to look at.
    ASSERT_GE(schema.views().size(), 10);
    // Captures the word right after VIEW. It is matched against the raw text of the file, so a
    // statement inside an SQL comment counts too.
    const QRegularExpression create(QStringLiteral("\\bCREATE\\s+(?:OR\\s+REPLACE\\s+)?VIEW\\s+(\\w+)"),
                                    QRegularExpression::CaseInsensitiveOption);
    const auto viewsOf = [&create](const QString &file) {
        QFile f(file);
        // ASSERT cannot be used in a lambda that returns a value. A file that does not open yields
        // no names, so the comparison with the view's name fails as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QStringList names;
        for (auto it = create.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
            names.append(it.next().captured(1).toLower());
        return names;
    };
    // Must be filled from all views before the numbered scripts are compared with it.
    QStringList managed;
    for (const auto &view : schema.views()) {
        const QString name = FirmDbScriptSet::viewName(view);
        managed.append(name);
        // Either a shared file or backend files, never both: shared alone gives false != true and
        // passes, shared with a PostgreSQL file gives false != false and fails. The next check
        // then wants the backend files as a pair.
        EXPECT_TRUE(view.SharedFile.isEmpty() != (view.SqliteFile.isEmpty() && view.PgFile.isEmpty()))
            << view.Name.toStdString();
        EXPECT_EQ(view.SqliteFile.isEmpty(), view.PgFile.isEmpty()) << view.Name.toStdString();
        for (const QString &file : {view.SharedFile, view.SqliteFile, view.PgFile}) {
            if (!file.isEmpty()) {
                // Comparing whole lists also catches a second view in the file, or the same view
                // created twice.
                EXPECT_EQ(viewsOf(file), QStringList{name}) << file.toStdString();
            }
        }
    }
    for (const auto &script : schema.scripts()) {
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (file.isEmpty())
                continue;
            for (const QString &name : viewsOf(file))
                EXPECT_FALSE(managed.contains(name)) << file.toStdString() << " lays down " << name.toStdString();
        }
    }
}

// Each function or trigger that the schema would restate stands in one place: its own file (or one per
// backend) lays it down, with at most the trigger that calls the function, and no numbered script
// lays down any of them.
TEST(FirmDbScriptSet, EachFunctionStandsInItsOwnFileAlone)
{
    const FirmDbScriptSet schema = firmdbtest::schemaScripts();
    ASSERT_GE(schema.functions().size(), 9);
    // The first group is the kind, the second the name. IF NOT EXISTS is skipped so that "if" is
    // not taken for the name. EXECUTE FUNCTION in a trigger does not match, as no CREATE stands
    // before it.
    const QRegularExpression create(
        QStringLiteral("\\bCREATE\\s+(?:OR\\s+REPLACE\\s+)?(FUNCTION|TRIGGER)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // The functions and the triggers a file lays down, each as "function name" or "trigger name".
    const auto objectsOf = [&create](const QString &file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QStringList objects;
        for (auto it = create.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The kind stays in the text so that a function and a trigger of the same name are not
            // confused.
            objects.append(m.captured(1).toLower() + u' ' + m.captured(2).toLower());
        }
        return objects;
    };
    QStringList managed;
    for (const auto &function : schema.functions()) {
        const QString name = FirmDbScriptSet::functionName(function);
        // Unlike the views, a function may have a file for one backend only; the files present are
        // checked one by one.
        for (const QString &file : {function.SharedFile, function.SqliteFile, function.PgFile}) {
            if (file.isEmpty())
                continue;
            const QStringList objects = objectsOf(file);
            // Takes in the accompanying triggers too, so a numbered script may not restate those
            // either. The same entry may come twice from a pair of backend files, which does not
            // matter for a lookup.
            managed += objects;
            const QStringList functions = objects.filter(QRegularExpression(QStringLiteral("^function ")));
            // Without a function, the file must hold exactly one trigger, named as the file is; a
            // file that creates nothing fails here.
            if (functions.isEmpty()) {
                EXPECT_EQ(objects, QStringList{QStringLiteral("trigger ") + name}) << file.toStdString();
            } else {
                EXPECT_EQ(functions, QStringList{QStringLiteral("function ") + name}) << file.toStdString();
                // One of the two is the function just checked, which leaves room for one trigger,
                // whose name is not checked.
                EXPECT_LE(objects.size(), 2) << file.toStdString();
            }
        }
    }
    for (const auto &script : schema.scripts()) {
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (file.isEmpty())
                continue;
            for (const QString &object : objectsOf(file))
                EXPECT_FALSE(managed.contains(object)) << file.toStdString() << " lays down " << object.toStdString();
        }
    }
}
