// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"
#include "DbStatement.h"
#include "PelkError.h"
#include "PelkGuid.h"
#include "PelkPassword.h"
#include "TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace firmdbtest;
using pelk::db::test::Backend;
using pelk::db::test::TestDatabase;
using pelk::firmdb::FirmDatabase;
using pelk::firmdb::FirmDbScriptSet;

namespace {

// Table and column names with the column's field type and long flag, as the database layer reports
// them from an empty read of each table: what the engine and the callers see.
QStringList describeSchema(pelk::db::Connection &conn, bool sqlite)
{
    const QString tablesSql = sqlite
        ? QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
        : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                         "AND table_type = 'BASE TABLE' ORDER BY table_name");
    QStringList tables;
    for (auto rs = conn.execute(tablesSql); !rs->atEnd(); rs->moveNext())
        tables.append(rs->field(0).value().toString());
    QStringList out;
    for (const QString &table : std::as_const(tables)) {
        // The names come from the catalogue of a test database, not from outside.
        auto rs = conn.execute(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
        for (qint32 i = 0; i < rs->fieldCount(); ++i) {
            pelk::db::Field &f = rs->field(i);
            out.append(QStringLiteral("%1.%2 %3%4").arg(table, f.name()).arg(qint32(f.type())).arg(f.isLong() ? " long" : ""));
        }
    }
    return out;
}

class FirmDatabaseTest : public pelk::db::test::DatabaseTest
{
};

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file of a view in a copied folder that both backends share.
QString sharedViewFile(const QTemporaryDir &dir, const QString &view)
{
    const FirmDbScriptSet set = FirmDbScriptSet::load(dir.path());
    for (const auto &script : set.views()) {
        if (FirmDbScriptSet::viewName(script) == view)
            return script.SharedFile;
    }
    return {};
}

// v_contact_person of the copy with one more column, marker 7, for every row.
void markContactPerson(const QTemporaryDir &dir)
{
    const QString file = sharedViewFile(dir, QStringLiteral("v_contact_person"));
    ASSERT_FALSE(file.isEmpty());
    QByteArray text = readFile(file);
    const QByteArray head("CREATE VIEW v_contact_person AS\n");
    ASSERT_TRUE(text.contains(head));
    text.replace(head, QByteArray(head + "SELECT p.user_guid, p.emp_guid, p.role_guid, 7 AS marker FROM (\n"));
    ASSERT_TRUE(text.trimmed().endsWith(';'));
    text = text.trimmed();
    text.chop(1);
    writeFile(file, text + "\n) p;\n");
}

const QString kOtherSetMessage = QStringLiteral("数据已被其他用户修改，请重新打开后再保存。");

// The function or trigger of a copied folder, with its file of the backend, that refuses a set without
// a message of its own.
std::pair<QString, QString> otherSetCheck(const QTemporaryDir &dir, bool sqlite)
{
    const FirmDbScriptSet set = FirmDbScriptSet::load(dir.path());
    for (const auto &function : set.functions()) {
        const QString file = sqlite ? function.SqliteFile : function.PgFile;
        if (!file.isEmpty() && QString::fromUtf8(readFile(file)).contains(kOtherSetMessage))
            return {function.Name, file};
    }
    return {};
}

// What refuses a report that a change of the set did not find it as read; empty when nothing does.
QString setRefusal(pelk::db::Connection &conn, const QString &set)
{
    try {
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO s_set_write_check (set_name, written) VALUES ($1, 0)"), {set}});
    } catch (const pelk::Error &e) {
        return e.description();
    }
    return {};
}

// Everything of the schema but the data: tables, columns, views, indexes, triggers and functions,
// with their definitions as the catalogue gives them.
QStringList describeCatalogue(pelk::db::Connection &conn, bool sqlite)
{
    const QStringList queries = sqlite
        ? QStringList{QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ': ' || COALESCE(sql, '') "
                                     "FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name")}
        : QStringList{
              QStringLiteral("SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || "
                             "COALESCE(character_maximum_length, -1) || ' ' || is_nullable || ' ' || "
                             "COALESCE(column_default, '') FROM information_schema.columns "
                             "WHERE table_schema = current_schema() ORDER BY table_name, column_name"),
              QStringLiteral("SELECT 'view ' || table_name || ': ' || view_definition FROM information_schema.views "
                             "WHERE table_schema = current_schema() ORDER BY table_name"),
              QStringLiteral("SELECT 'index ' || indexname || ': ' || indexdef FROM pg_indexes "
                             "WHERE schemaname = current_schema() ORDER BY indexname"),
              QStringLiteral("SELECT 'trigger ' || t.tgname || ': ' || pg_get_triggerdef(t.oid) FROM pg_trigger t "
                             "WHERE NOT t.tgisinternal ORDER BY t.tgname, t.tgrelid::regclass::text"),
              QStringLiteral("SELECT 'function ' || p.proname || ': ' || pg_get_functiondef(p.oid) FROM pg_proc p "
                             "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema() "
                             "ORDER BY p.proname"),
              QStringLiteral("SELECT 'constraint ' || c.conname || ': ' || pg_get_constraintdef(c.oid) "
                             "FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                             "WHERE n.nspname = current_schema() ORDER BY c.conrelid::regclass::text, c.conname")};
    QStringList out;
    for (const QString &sql : queries) {
        for (auto rs = conn.execute(sql); !rs->atEnd(); rs->moveNext())
            out.append(rs->field(0).value().toString().simplified());
    }
    return out;
}

} // namespace

TEST(FirmDatabaseSchema, ScriptsMakeTheSameTablesColumnsAndTypesOnBothBackends)
{
    PELK_REQUIRE_TEST_SERVER();
    TestDatabase sqliteDb(Backend::Sqlite);
    TestDatabase pgDb(Backend::Postgres);
    auto sqlite = open(sqliteDb.connectionString());
    auto pg = open(pgDb.connectionString());
    FirmDatabase(*sqlite).upgrade(schemaScripts());
    FirmDatabase(*pg).upgrade(schemaScripts());
    const QStringList a = describeSchema(*sqlite, true);
    const QStringList b = describeSchema(*pg, false);
    EXPECT_GT(a.size(), 500);
    EXPECT_EQ(a, b);
    // Every identifier of the schema is lower case, as PostgreSQL folds it and the callers read it.
    for (const QString &column : a)
        EXPECT_EQ(column.section(u' ', 0, 0), column.section(u' ', 0, 0).toLower()) << column.toStdString();
}

TEST_P(FirmDatabaseTest, UpgradeRunsOnlyTheMissingScriptsInOrder)
{
    const FirmDbScriptSet all = schemaScripts();
    ASSERT_GE(all.lastVersion(), 5);
    QTemporaryDir partial;
    const FirmDbScriptSet first = FirmDbScriptSet::load(copyScripts(partial, 4));

    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    // Without the version table a database records no version.
    EXPECT_EQ(db.recordedVersion(), 0);
    EXPECT_EQ(db.appliedVersions(), QList<qint32>());
    const QStringList ranFirst = db.upgrade(first);
    EXPECT_EQ(ranFirst, (QStringList{QStringLiteral("0001_prelude"), QStringLiteral("0002_system"),
                                     QStringLiteral("0003_organisation"), QStringLiteral("0004_lookups")}));
    EXPECT_EQ(db.appliedVersions(), (QList<qint32>{1, 2, 3, 4}));
    EXPECT_EQ(db.recordedVersion(), 4);

    QStringList expected;
    for (const auto &script : all.scripts()) {
        if (script.Version > 4)
            expected.append(script.Name);
    }
    EXPECT_EQ(db.upgrade(all), expected);
    EXPECT_EQ(db.upgrade(all), QStringList());
    EXPECT_EQ(db.appliedVersions().size(), all.scripts().size());
    EXPECT_TRUE(db.pendingScripts(all).isEmpty());
    EXPECT_EQ(db.recordedVersion(), all.lastVersion());
}

// A document added while its case had no number was numbered after the case's GUID: such numbers of
// numbered cases take the case number on upgrade, and from then on when the case takes its number.
TEST_P(FirmDatabaseTest, CaseDocumentNumbersTakeTheCaseNumberInPlaceOfItsGuid)
{
    QTemporaryDir partial;
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copyScripts(partial, 56)));
    const QString numbered = QStringLiteral("{75A1AE70-0000-0000-0000-000000000001}");
    const QString draft = QStringLiteral("{75A1AE70-0000-0000-0000-000000000002}");
    const QString later = QStringLiteral("{75A1AE70-0000-0000-0000-000000000003}");
    conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name) VALUES ($1, '2026-0007', '甲'), ($2, NULL, '乙'), "
                       "($3, NULL, '丙')"),
        {numbered, draft, later}});
    // The agreement of each case while it was a draft, then a document of the numbered case.
    const QString insertDoc = QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title) VALUES ($1, $2, $3)");
    conn->execute(pelk::db::Statement{insertDoc, {QStringLiteral("{D1}"), numbered, QStringLiteral("协议")}});
    conn->execute(pelk::db::Statement{insertDoc, {QStringLiteral("{D2}"), draft, QStringLiteral("协议")}});
    conn->execute(pelk::db::Statement{QStringLiteral("UPDATE d_case_doc SET doc_id = $1 || '-1' WHERE _guid_ = '{D1}'"),
                                      {numbered}});
    conn->execute(pelk::db::Statement{insertDoc, {QStringLiteral("{D3}"), numbered, QStringLiteral("函")}});
    db.upgrade(schemaScripts());
    conn->execute(pelk::db::Statement{insertDoc, {QStringLiteral("{D4}"), later, QStringLiteral("协议")}});
    conn->execute(pelk::db::Statement{insertDoc, {QStringLiteral("{D5}"), later, QStringLiteral("函")}});
    conn->execute(pelk::db::Statement{QStringLiteral("UPDATE d_case SET case_id = '2026-0009' WHERE _guid_ = $1"), {later}});
    QStringList rows;
    for (auto rs = conn->execute(QStringLiteral("SELECT _guid_, doc_id FROM d_case_doc ORDER BY _guid_")); !rs->atEnd();
         rs->moveNext())
        rows.append(rs->field(0).value().toString() + u' ' + rs->field(1).value().toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("{D1} 2026-0007-1"), QStringLiteral("{D2} ") + draft + QStringLiteral("-1"),
                                 QStringLiteral("{D3} 2026-0007-2"), QStringLiteral("{D4} 2026-0009-1"),
                                 QStringLiteral("{D5} 2026-0009-2")}));
}

// A firm made before the provinces carried their pinyin gets the seeded provinces' pinyin on upgrade,
// and a value already set stays.
TEST_P(FirmDatabaseTest, UpgradeGivesTheSeededProvincesTheirPinyin)
{
    QTemporaryDir partial;
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copyScripts(partial, 42)));
    conn->execute(QStringLiteral("INSERT INTO s_s_a_province (id, _name_, country_code) VALUES "
                                 "(11, '北京', '86'), (61, '陕西', '86'), (99, '某省', '86')"));
    QTemporaryDir withColumn;
    db.upgrade(FirmDbScriptSet::load(copyScripts(withColumn, 43)));
    conn->execute(QStringLiteral("UPDATE s_s_a_province SET pinyin = 'shan3xi' WHERE id = 61"));
    db.upgrade(schemaScripts());
    QStringList rows;
    for (auto rs = conn->execute(QStringLiteral("SELECT id, COALESCE(pinyin, '-') FROM s_s_a_province ORDER BY id"));
         !rs->atEnd(); rs->moveNext())
        rows.append(rs->field(0).value().toString() + u' ' + rs->field(1).value().toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("11 beijing"), QStringLiteral("61 shan3xi"), QStringLiteral("99 -")}));
}

// A firm's tasks finished before the finish time was kept take their planned end, or their start
// without one, as when they were finished; open ones none. Their row versions stay: nothing a save
// compares changed.
TEST_P(FirmDatabaseTest, UpgradeGivesFinishedTasksTheirPlannedEndAsTheirFinishTime)
{
    QTemporaryDir partial;
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copyScripts(partial, 128)));
    const struct
    {
        const char *name;
        const char *guid;
        qint32 status;
        const char *from;
        const char *to;
        QString finished;
    } rows[] = {
        {"done with an end", "{7A5C0000-0000-0000-0000-000000000001}", 2, "2026-03-01 09:00:00", "2026-03-02 18:00:00",
         QStringLiteral("2026-03-02 18:00:00")},
        {"done without an end", "{7A5C0000-0000-0000-0000-000000000002}", 2, "2026-03-03 09:00:00", nullptr,
         QStringLiteral("2026-03-03 09:00:00")},
        {"cancelled", "{7A5C0000-0000-0000-0000-000000000003}", -100, nullptr, "2026-03-04 12:00:00",
         QStringLiteral("2026-03-04 12:00:00")},
        {"done without times", "{7A5C0000-0000-0000-0000-000000000004}", 2, nullptr, nullptr, QStringLiteral("-")},
        {"open", "{7A5C0000-0000-0000-0000-000000000005}", 0, "2026-03-01 09:00:00", "2026-03-02 18:00:00",
         QStringLiteral("-")},
        {"in process", "{7A5C0000-0000-0000-0000-000000000006}", 1, "2026-03-01 09:00:00", nullptr, QStringLiteral("-")},
    };
    for (const auto &row : rows) {
        conn->execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_pm_task (_guid_, task_subject, task_status, task_from_time, task_to_time) "
                           "VALUES ($1, '任务', $2, $3, $4)"),
            {QString::fromLatin1(row.guid), row.status,
             row.from ? QVariant(QDateTime::fromString(QLatin1String(row.from), QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(),
             row.to ? QVariant(QDateTime::fromString(QLatin1String(row.to), QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant()}});
    }
    db.upgrade(schemaScripts());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scalar(*conn, pelk::db::Statement{
                                    QStringLiteral("SELECT COALESCE(pelk_datetimetext(task_finish_time), '-') || ' ' || "
                                                   "row_version FROM d_pm_task WHERE _guid_ = $1"),
                                    {QString::fromLatin1(row.guid)}}),
                  row.finished + QStringLiteral(" 1"));
    }
}

// Materials left naming a group that is gone (or none) are re-homed on upgrade: into a place they
// still have, else their kind's group of the firm, else the firm's top group; the step says how many.
TEST_P(FirmDatabaseTest, UpgradeReHomesStrandedMaterialsAndSaysHowMany)
{
    QTemporaryDir partial;
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copyScripts(partial, 124)));
    const auto id = [](const char *tail) { return QStringLiteral("{5A7E0000-0000-0000-0000-%1}").arg(QLatin1String(tail)); };
    conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type, system_flag) VALUES "
                       "($1, NULL, '本所资料', '00000001', 0, 1), ($2, $1, '图书', '0000000100000001', 1, 1), "
                       "($3, $1, '判例', '0000000100000002', 2, 0)"),
        {id("0000000000A0"), id("0000000000A1"), id("0000000000A2")}});
    const struct
    {
        const char *name;
        QString mat;
        qint64 type;
        QVariant group;
        QString home;
    } rows[] = {
        {"a book of a gone group", id("0000000000B1"), 1, id("0000000000FF"), id("0000000000A1")},
        {"a book of no group", id("0000000000B2"), 1, QVariant(), id("0000000000A1")},
        {"a kind without its group", id("0000000000B3"), 4, id("0000000000FF"), id("0000000000A0")},
        {"a place it still has", id("0000000000B4"), 1, id("0000000000FE"), id("0000000000A2")},
        {"at home", id("0000000000B5"), 2, id("0000000000A2"), id("0000000000A2")},
    };
    for (const auto &row : rows) {
        conn->execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, group_guid) VALUES ($1, $2, '资料', $3)"),
            {row.mat, row.type, row.group}});
    }
    conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_mat_group_xref (mat_guid, group_guid) VALUES ($1, $2)"),
                                      {id("0000000000B4"), id("0000000000A2")}});

    QStringList notes;
    db.upgrade(schemaScripts(), &notes);
    EXPECT_EQ(notes, QStringList{QStringLiteral("已将 4 份所在分组已不存在的资料移到其类别的分组。")});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scalar(*conn, pelk::db::Statement{QStringLiteral("SELECT group_guid FROM d_mat WHERE _guid_ = $1"),
                                                    {row.mat}}),
                  row.home);
        // The new home is a place too: the management window lists by places.
        EXPECT_EQ(scalar(*conn, pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref "
                                                                   "WHERE mat_guid = $1 AND group_guid = $2"),
                                                    {row.mat, row.home}}),
                  row.mat == id("0000000000B5") ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // From now on the key holds on both backends.
    EXPECT_THROW(conn->execute(pelk::db::Statement{QStringLiteral("UPDATE d_mat SET group_guid = $1 WHERE _guid_ = $2"),
                                                   {id("0000000000FF"), id("0000000000B5")}}),
                 pelk::Error);
    QStringList again;
    db.upgrade(schemaScripts(), &again);
    EXPECT_TRUE(again.isEmpty());
}

// Stored files that no row names any longer (left by deleted materials and groups) go on upgrade, and
// the step says how many; a file some row names, in whatever case, stays.
TEST_P(FirmDatabaseTest, UpgradeDeletesTheStoredFilesNoRowNamesAndSaysHowMany)
{
    QTemporaryDir partial;
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copyScripts(partial, 133)));
    const char *const tables[] = {"d_mat_file", "d_case_doc_file", "d_contact_logo"};
    // The n-th file of a table's three; the first is named as stored, the second in lower case, the
    // third by nothing.
    const auto file = [&](int table, int n, bool lower = false) {
        const QString key = QStringLiteral("{F11E0000-0000-0000-0000-0000000%1%2}").arg(table).arg(n, 4, 10, QChar(u'0'));
        return lower ? key.toLower() : key;
    };
    for (int t = 0; t < 3; ++t) {
        for (int n = 1; n <= 3; ++n)
            conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO %1 (_guid_, file_content) VALUES ($1, $2)")
                                                  .arg(QLatin1String(tables[t])),
                                              {file(t, n), QByteArray(4096, 'x')}});
    }
    const QString owner = QStringLiteral("{F11E0000-0000-0000-0000-0000000000%1}");
    conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, mat_file_guid) VALUES "
                                                     "($1, 2, '资料一', $2), ($3, 2, '资料二', $4)"),
                                      {owner.arg(QStringLiteral("B1")), file(0, 1), owner.arg(QStringLiteral("B2")), file(0, 2, true)}});
    conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_case (_guid_, case_name) VALUES ($1, '卷宗')"), {owner.arg(QStringLiteral("C0"))}});
    conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_file_guid) VALUES "
                                                     "($1, $2, $3), ($4, $2, $5)"),
                                      {owner.arg(QStringLiteral("C1")), owner.arg(QStringLiteral("C0")), file(1, 1), owner.arg(QStringLiteral("C2")), file(1, 2, true)}});
    conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_contact (_guid_, display_name, logo_guid) VALUES "
                                                     "($1, '甲', $2), ($3, '乙', $4)"),
                                      {owner.arg(QStringLiteral("D1")), file(2, 1), owner.arg(QStringLiteral("D2")), file(2, 2, true)}});

    QStringList notes;
    db.upgrade(schemaScripts(), &notes);
    EXPECT_EQ(notes, QStringList{QStringLiteral("已删除 3 个已不属于任何资料、文档、模板或联系人的存储文件。")});
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(tables[t]);
        QStringList kept;
        for (auto rs = conn->execute(QStringLiteral("SELECT _guid_ FROM %1 ORDER BY _guid_").arg(QLatin1String(tables[t])));
             !rs->atEnd(); rs->moveNext())
            kept.append(rs->field(0).value().toString());
        EXPECT_EQ(kept, (QStringList{file(t, 1), file(t, 2)}));
    }
    QStringList again;
    db.upgrade(schemaScripts(), &again);
    EXPECT_TRUE(again.isEmpty());
}

// A material's file stored before belongs, on upgrade, to the first material naming it in whatever
// case: it goes with that one although a later material (a colleague's, naming its GUID) still names
// it. A file no material names goes.
TEST_P(FirmDatabaseTest, UpgradeGivesEachMaterialFileToTheFirstMaterialNamingIt)
{
    QTemporaryDir partial;
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copyScripts(partial, 140)));
    const QString file = QStringLiteral("{F11E0000-0000-0000-0000-0000000000F1}");
    const QString apart = QStringLiteral("{F11E0000-0000-0000-0000-0000000000F2}");
    const QString owner = QStringLiteral("{F11E0000-0000-0000-0000-0000000000A1}");
    const QString colleague = QStringLiteral("{F11E0000-0000-0000-0000-0000000000B1}");
    for (const QString &key : {file, apart})
        conn->execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_mat_file (_guid_, file_content) VALUES ($1, $2)"),
                                          {key, QByteArray(4096, 'x')}});
    // The colleague's row goes into the table first; the owner's is the older.
    const QString insertMat = QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, mat_file_guid, _create_time_) "
                                             "VALUES ($1, 2, $2, $3, $4)");
    conn->execute(pelk::db::Statement{insertMat, {colleague, QStringLiteral("抄来的"), file,
                                                  QDateTime(QDate(2021, 3, 1), QTime(9, 0))}});
    conn->execute(pelk::db::Statement{insertMat, {owner, QStringLiteral("自己的"), file.toLower(),
                                                  QDateTime(QDate(2020, 3, 1), QTime(9, 0))}});

    db.upgrade(schemaScripts());
    EXPECT_EQ(scalar(*conn, pelk::db::Statement{QStringLiteral("SELECT mat_guid FROM d_mat_file WHERE _guid_ = $1"), {file}}),
              owner);
    EXPECT_EQ(scalar(*conn, pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_mat_file WHERE _guid_ = $1"), {apart}}),
              QStringLiteral("0"));
    conn->execute(pelk::db::Statement{QStringLiteral("DELETE FROM d_mat WHERE _guid_ = $1"), {owner}});
    EXPECT_EQ(scalar(*conn, pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_mat_file"), {}}), QStringLiteral("0"));
}

TEST_P(FirmDatabaseTest, AFailingScriptLeavesNothingBehindAndIsNotRecorded)
{
    QTemporaryDir dir;
    copyScripts(dir, 2);
    writeFile(dir.filePath(QStringLiteral("0003_broken.sql")),
              "CREATE TABLE d_half_made (_guid_ VARCHAR(38) NOT NULL PRIMARY KEY);\n"
              "INSERT INTO d_missing_table (x) VALUES (1);\n");
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    try {
        db.upgrade(FirmDbScriptSet::load(dir.path()));
        FAIL() << "the broken script ran";
    } catch (const pelk::Error &e) {
        EXPECT_TRUE(e.description().startsWith(
            QStringLiteral("本所数据库没有创建：结构脚本 0003_broken 失败，数据库保持原样。\n")))
            << e.description().toStdString();
        EXPECT_EQ(e.source().toString(), FirmDatabase::upgradeFailureSource());
    }
    // The earlier scripts went with it: the database is as empty as it was, and can be made after all.
    EXPECT_EQ(conn->transactionDepth(), 0);
    EXPECT_EQ(db.appliedVersions(), QList<qint32>());
    EXPECT_THROW(conn->execute(QStringLiteral("SELECT COUNT(*) FROM d_half_made")), pelk::Error);
    EXPECT_THROW(conn->execute(QStringLiteral("SELECT COUNT(*) FROM s_user")), pelk::Error);
    QFile::remove(dir.filePath(QStringLiteral("0003_broken.sql")));
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(dir.path())).size(), 2);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM s_user")), QStringLiteral("0"));
}

namespace {

// The scripts after the source's last, named and numbered from it: each "name" becomes NNNN_name.
QStringList addScripts(const QTemporaryDir &dir, const QList<std::pair<QString, QByteArray>> &scripts)
{
    QStringList names;
    qint32 version = schemaScripts().lastVersion();
    for (const auto &[name, text] : scripts) {
        names.append(QStringLiteral("%1_%2").arg(++version, 4, 10, QLatin1Char('0')).arg(name));
        writeFile(dir.filePath(names.constLast() + QStringLiteral(".sql")), text);
    }
    return names;
}

// What a station reads at its log-on and in a contact's card and list.
const QString kStationRead = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM v_live_backend) + (SELECT COUNT(*) FROM v_contact_sight_long) "
    "+ (SELECT COUNT(*) FROM v_contact_person)");

// An upgrade of the folder's scripts on a thread of its own, paused inside its transaction: the gate
// script's file is made a pipe, at which the upgrade waits as it reads its files, before the first
// script runs, until finish() writes the script into it.
class PausedUpgrade
{
public:
    PausedUpgrade(const QString &connectionString, const QTemporaryDir &folder, const QString &gateScript)
        : m_schema(FirmDbScriptSet::load(folder.path())), m_pipe(folder.filePath(gateScript + QStringLiteral(".sql")))
    {
        const QByteArray gate = QFile::encodeName(m_pipe.fileName());
        if (!QFile::remove(m_pipe.fileName()) || ::mkfifo(gate.constData(), 0600) != 0) {
            ADD_FAILURE() << "no pipe at " << gate.constData();
            return;
        }
        m_upgrader = std::thread([this, connectionString]() {
            try {
                auto own = open(connectionString);
                ran = FirmDatabase(*own).upgrade(m_schema);
            } catch (const pelk::Error &e) {
                error = e.description();
            }
        });
        // Opens once the upgrade has come to the gate.
        m_paused = m_pipe.open(QIODevice::WriteOnly);
    }

    ~PausedUpgrade() { finish({}); }

    bool paused() const { return m_paused; }

    // Lets the upgrade go on with the gate script's text, and waits for its end.
    void finish(const QByteArray &text)
    {
        if (m_pipe.isOpen()) {
            m_pipe.write(text);
            m_pipe.close();
        }
        if (m_upgrader.joinable())
            m_upgrader.join();
    }

    QStringList ran;
    QString error;

private:
    FirmDbScriptSet m_schema;
    QFile m_pipe;
    std::thread m_upgrader;
    bool m_paused = false;
};

QStringList versionRows(pelk::db::Connection &conn)
{
    QStringList rows;
    for (auto rs = conn.execute(QStringLiteral("SELECT version, script_name, applied_time FROM s_schema_version "
                                               "ORDER BY version"));
         !rs->atEnd(); rs->moveNext())
        rows.append(rs->field(0).value().toString() + u' ' + rs->field(1).value().toString() + u' '
                    + text(rs->field(2).value()));
    return rows;
}

} // namespace

// An upgrade whose second script fails changes nothing: not the first script's tables and data, not
// the views and functions, not the version; stations read on.
TEST_P(FirmDatabaseTest, AFailingUpgradeLeavesTheDatabaseAsItWasWithItsViews)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    conn->execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name) "
                                 "VALUES ('{0C000000-0000-0000-0000-0000000000A1}', 'K1', '华南贸易有限公司')"));
    const QStringList catalogue = describeCatalogue(*conn, isSqlite());
    const QStringList versions = versionRows(*conn);
    const QStringList names = addScripts(
        copy, {{QStringLiteral("probe_first"), "ALTER TABLE d_contact ADD COLUMN probe_note VARCHAR(20);\n"
                                               "UPDATE d_contact SET display_name = '改过';\n"
                                               "CREATE TABLE d_probe_first (x INTEGER);\n"},
               {QStringLiteral("probe_broken"), "CREATE TABLE d_probe_half (x INTEGER);\n"
                                                "INSERT INTO d_missing_table (x) VALUES (1);\n"},
               {QStringLiteral("probe_after"), "CREATE TABLE d_probe_after (x INTEGER);\n"}});
    QStringList notes;
    try {
        db.upgrade(FirmDbScriptSet::load(copy.path()), &notes);
        FAIL() << "the broken script ran";
    } catch (const pelk::Error &e) {
        const QString told = QStringLiteral("升级没有进行：结构脚本 %1 失败，数据库保持原样。\n").arg(names.at(1));
        EXPECT_TRUE(e.description().startsWith(told)) << e.description().toStdString();
        EXPECT_GT(e.description().size(), told.size()) << "the engine's words follow";
    }
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(conn->transactionDepth(), 0);
    EXPECT_EQ(describeCatalogue(*conn, isSqlite()), catalogue);
    EXPECT_EQ(versionRows(*conn), versions);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT display_name FROM d_contact")), QStringLiteral("华南贸易有限公司"));
    // Another station, and the administrator's own connection, read what a station reads.
    auto station = open(database().connectionString());
    EXPECT_NO_THROW(scalar(*station, kStationRead));
    EXPECT_NO_THROW(scalar(*conn, kStationRead));
}

// A schema file holding a transaction statement would end the upgrade's one transaction half-way:
// the upgrade refuses it, naming the file, before any script runs.
TEST_P(FirmDatabaseTest, AFileHoldingATransactionStatementIsRefusedWithNothingChanged)
{
    struct Case
    {
        const char *name;
        // Where the statement goes: a new script's text, or appended to a view's shared file.
        QByteArray script;
        QByteArray viewEnd;
        QString step;
        QString word;
    };
    const QList<Case> cases = {
        {"a script", "CREATE TABLE d_probe_half (x INTEGER);\nCOMMIT;\nCREATE TABLE d_probe_later (x INTEGER);\n", {},
         {}, QStringLiteral("COMMIT")},
        {"a view", {}, "\nEND;\n", QStringLiteral("视图脚本 0001_v_contact_person"), QStringLiteral("END")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir copy;
        copySchema(copy, std::numeric_limits<qint32>::max());
        TestDatabase fresh(GetParam());
        auto conn = open(fresh.connectionString());
        FirmDatabase db(*conn);
        db.upgrade(FirmDbScriptSet::load(copy.path()));
        const QStringList catalogue = describeCatalogue(*conn, isSqlite());
        const QStringList versions = versionRows(*conn);
        QList<std::pair<QString, QByteArray>> scripts = {
            {QStringLiteral("probe_first"), "ALTER TABLE d_contact ADD COLUMN probe_note VARCHAR(20);\n"}};
        if (!c.script.isEmpty())
            scripts.append({QStringLiteral("probe_commit"), c.script});
        const QStringList names = addScripts(copy, scripts);
        if (!c.viewEnd.isEmpty()) {
            const QString file = sharedViewFile(copy, QStringLiteral("v_contact_person"));
            ASSERT_FALSE(file.isEmpty());
            writeFile(file, readFile(file) + c.viewEnd);
        }
        const QString step = c.step.isEmpty() ? QStringLiteral("结构脚本 ") + names.constLast() : c.step;
        try {
            db.upgrade(FirmDbScriptSet::load(copy.path()));
            FAIL() << "the upgrade ran";
        } catch (const pelk::Error &e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("升级没有进行：%1 失败，数据库保持原样。\n").arg(step)))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("“%1”").arg(c.word))) << e.description().toStdString();
            EXPECT_EQ(e.source().toString(), FirmDatabase::upgradeFailureSource());
        }
        EXPECT_EQ(conn->transactionDepth(), 0);
        EXPECT_EQ(describeCatalogue(*conn, isSqlite()), catalogue);
        EXPECT_EQ(versionRows(*conn), versions);
        EXPECT_NO_THROW(scalar(*conn, kStationRead));
    }
}

// Stations reading the views while an upgrade of several scripts runs never find one missing: the
// upgrade, its views dropped (and its locks taken), stops as it reads its scripts until they have read
// (SQLite, on what was before) or wait on its locks (PostgreSQL, for what comes after).
TEST_P(FirmDatabaseTest, StationsReadTheViewsThroughAnUpgrade)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase(*conn).upgrade(FirmDbScriptSet::load(copy.path()));
    conn->shareWithOtherPrograms();
    if (isSqlite()) {
        ASSERT_EQ(scalar(*conn, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    }
    const QByteArray gateText = "CREATE TABLE d_probe_gate (x INTEGER);\n";
    const QStringList names = addScripts(copy, {{QStringLiteral("probe_first"), "ALTER TABLE d_contact ADD COLUMN probe_note VARCHAR(20);\n"},
                                                {QStringLiteral("probe_gate"), gateText},
                                                {QStringLiteral("probe_after"), "CREATE TABLE d_probe_after (x INTEGER);\n"}});

    // The stations logged on before the upgrade begins.
    constexpr int stations = 3;
    std::vector<std::unique_ptr<pelk::db::Connection>> logons;
    for (int i = 0; i < stations; ++i)
        logons.push_back(open(database().connectionString()));
    auto monitor = open(database().connectionString());

    PausedUpgrade upgrade(database().connectionString(), copy, names.at(1));
    ASSERT_TRUE(upgrade.paused());

    std::atomic<bool> upgrading = true;
    std::atomic<bool> stop = false;
    std::atomic<int> startedDuring = 0;
    std::atomic<int> doneDuring = 0;
    std::atomic<int> doneAfter = 0;
    std::mutex failuresMutex;
    QStringList failures;
    std::vector<std::thread> readers;
    for (const auto &station : logons) {
        readers.emplace_back([&, station = station.get()]() {
            while (!stop) {
                const bool during = upgrading;
                if (during)
                    ++startedDuring;
                try {
                    scalar(*station, kStationRead);
                    ++(during && upgrading ? doneDuring : doneAfter);
                } catch (const pelk::Error &e) {
                    const std::lock_guard lock(failuresMutex);
                    // The first few tell enough.
                    if (failures.size() < stations)
                        failures.append(e.description());
                }
            }
        });
    }
    const auto failed = [&]() {
        const std::lock_guard lock(failuresMutex);
        return !failures.isEmpty();
    };
    // SQLite: each station has read a few times while the upgrade waits. PostgreSQL: each station waits
    // on the upgrade's locks.
    const auto stationsIn = [&]() {
        if (isSqlite())
            return doneDuring >= 3 * stations;
        return scalar(*monitor, QStringLiteral("SELECT COUNT(DISTINCT pid) FROM pg_locks WHERE NOT granted AND "
                                               "database = (SELECT oid FROM pg_database WHERE datname = current_database())"))
                   .toInt()
               >= stations;
    };
    while (!failed() && !stationsIn())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    upgrade.finish(gateText);
    upgrading = false;
    while (!failed() && doneAfter < 3 * stations)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    stop = true;
    for (std::thread &reader : readers)
        reader.join();

    EXPECT_EQ(upgrade.error, QString());
    EXPECT_EQ(upgrade.ran, names);
    EXPECT_EQ(failures, QStringList());
    EXPECT_GE(startedDuring, stations);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM d_probe_after")), QStringLiteral("0"));
}

// On PostgreSQL an upgrade holds its advisory lock for its whole transaction, so that a station that
// timed out waiting on it can tell; given back at its end.
TEST_P(FirmDatabaseTest, AnUpgradeHoldsItsLockUntilItsEnd)
{
    if (isSqlite())
        GTEST_SKIP() << "the lock is the server's";
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase(*conn).upgrade(FirmDbScriptSet::load(copy.path()));
    const QByteArray gateText = "CREATE TABLE d_probe_gate (x INTEGER);\n";
    const QStringList names = addScripts(copy, {{QStringLiteral("probe_gate"), gateText}});
    const pelk::db::Statement tryLock{QStringLiteral("SELECT pg_try_advisory_lock_shared($1)"),
                                      {FirmDatabase::upgradeLockKey}};
    const pelk::db::Statement unlock{QStringLiteral("SELECT pg_advisory_unlock_shared($1)"),
                                     {FirmDatabase::upgradeLockKey}};

    PausedUpgrade upgrade(database().connectionString(), copy, names.at(0));
    const QString during = scalar(*conn, tryLock);
    upgrade.finish(gateText);
    ASSERT_TRUE(upgrade.paused());
    EXPECT_EQ(during, QStringLiteral("0"));
    EXPECT_EQ(upgrade.error, QString());
    EXPECT_EQ(upgrade.ran, names);
    EXPECT_EQ(scalar(*conn, tryLock), QStringLiteral("1"));
    EXPECT_EQ(scalar(*conn, unlock), QStringLiteral("1"));
}

// The scripts of one upgrade share its transaction: a script may alter a table an earlier one wrote
// to under a deferred key, and each still has its keys deferred to its own end.
TEST_P(FirmDatabaseTest, AScriptMayAlterATableAnEarlierScriptWroteUnderADeferredKey)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    // The person before the organisation it is linked to: the keys wait for the script's end.
    const QByteArray linked =
        "INSERT INTO d_contact_linkman (_guid_, company_guid, contact_guid) VALUES ('{L%1}', '{C%1}', '{C%1}');\n"
        "INSERT INTO d_contact (_guid_, contact_id, display_name) VALUES ('{C%1}', 'K%1', '联系人');\n";
    const QStringList names = addScripts(
        copy, {{QStringLiteral("probe_link"), QByteArray(linked).replace("%1", "1")},
               {QStringLiteral("probe_alter"), "ALTER TABLE d_contact_linkman ADD COLUMN probe_note VARCHAR(20);\n"
                                                   + QByteArray(linked).replace("%1", "2")}});
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(copy.path())), names);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(probe_note) FROM d_contact_linkman")),
              QStringLiteral("2 0"));
}

TEST_P(FirmDatabaseTest, SeedGivesTheFirmItsSettingsContactAndAdministrator)
{
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(schemaScripts());
    EXPECT_FALSE(db.isSeeded());
    db.seed(seedScripts(), seedSettings());
    EXPECT_TRUE(db.isSeeded());

    struct Case
    {
        const char *name;
        QString sql;
        QString expected;
    };
    const Case cases[] = {
        {"firm name", QStringLiteral("SELECT option_value FROM s_sys_config WHERE group_name = 'general' AND option_name = 'Customer'"),
         QStringLiteral("测试律师事务所")},
        {"firm contact exists",
         QStringLiteral("SELECT c.display_name FROM s_sys_config o JOIN d_contact c ON c._guid_ = o.option_value "
                        "WHERE o.group_name = 'general' AND o.option_name = 'CustomerGUID'"),
         QStringLiteral("测试律师事务所")},
        {"database version",
         QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'MajorVersion' UNION ALL "
                        "SELECT option_value FROM s_sys_config WHERE option_name = 'MinorVersion' UNION ALL "
                        "SELECT option_value FROM s_sys_config WHERE option_name = 'Revision'"),
         QStringLiteral("1")},
        {"revision", QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Revision'"), QStringLiteral("0002")},
        {"client version", QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'ClientVision'"),
         QStringLiteral("4.0.0")},
        {"employee types", QStringLiteral("SELECT COUNT(*) FROM s_s_emp_type"), QStringLiteral("7")},
        {"built-in roles", QStringLiteral("SELECT COUNT(*) FROM s_role WHERE build_in_flag = 1"), QStringLiteral("2")},
        {"administrator's role holds every right",
         QStringLiteral("SELECT r.func_guid FROM s_user u JOIN s_role_func_ref r ON r.role_guid = u.role_guid WHERE u.user_id = 'admin'"),
         QStringLiteral("{00000000-0000-0000-0000-000000000001}")},
        {"administrator is an employee",
         QStringLiteral("SELECT e.emp_type FROM s_user u JOIN d_emp e ON e._guid_ = u.emp_guid WHERE u.user_id = 'admin'"),
         QStringLiteral("1")},
        {"one user", QStringLiteral("SELECT COUNT(*) FROM s_user"), QStringLiteral("1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scalar(*conn, c.sql), c.expected) << c.name;
}

TEST_P(FirmDatabaseTest, SeededAdministratorVerifiesWithTheGivenPasswordOnly)
{
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(schemaScripts());
    db.seed(seedScripts(), seedSettings());
    const QString hash = scalar(*conn, QStringLiteral("SELECT password_hash FROM s_user WHERE user_id = 'admin'"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_TRUE(pelk::crypto::verifyPassword(hash, adminPassword()));
    for (const QString &other : {QStringLiteral("erster-zugang-2024"), QStringLiteral("Erster-Zugang-202"), QString(),
                                 QStringLiteral("admin")})
        EXPECT_FALSE(pelk::crypto::verifyPassword(hash, other)) << other.toStdString();
}

TEST_P(FirmDatabaseTest, SeedRunsOnceAndNeedsItsSettings)
{
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(schemaScripts());
    auto without = [](void (*change)(pelk::firmdb::FirmSeedSettings &)) {
        auto s = seedSettings();
        change(s);
        return s;
    };
    EXPECT_THROW(db.seed(seedScripts(), without([](auto &s) { s.FirmName = QStringLiteral("  "); })), pelk::Error);
    EXPECT_THROW(db.seed(seedScripts(), without([](auto &s) { s.AdminLoginId.clear(); })), pelk::Error);
    EXPECT_THROW(db.seed(seedScripts(), without([](auto &s) { s.AdminPassword.clear(); })), pelk::Error);
    EXPECT_FALSE(db.isSeeded());
    db.seed(seedScripts(), seedSettings());
    EXPECT_THROW(db.seed(seedScripts(), seedSettings()), pelk::Error);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM s_user")), QStringLiteral("1"));
}

TEST_P(FirmDatabaseTest, OnlyArgonHashesCanBeStoredAsPasswords)
{
    auto conn = open(database().connectionString());
    FirmDatabase(*conn).upgrade(schemaScripts());
    const QString insert = QStringLiteral("INSERT INTO s_user (user_id, password_hash) VALUES ($1, $2)");
    EXPECT_THROW(conn->execute(pelk::db::Statement{insert, {QStringLiteral("a"), QStringLiteral("secret")}}), pelk::Error);
    conn->execute(pelk::db::Statement{insert, {QStringLiteral("b"), pelk::crypto::hashPassword(QStringLiteral("x"))}});
    conn->execute(pelk::db::Statement{insert, {QStringLiteral("c"), QVariant()}});
    // Login ids are unique without regard to case.
    EXPECT_THROW(conn->execute(pelk::db::Statement{insert, {QStringLiteral("B"), QVariant()}}), pelk::Error);
    EXPECT_TRUE(conn->lastErrorIsUniqueViolation());
}

TEST_P(FirmDatabaseTest, EveryTrackedTableHasItsChangeTimeTriggers)
{
    auto conn = open(database().connectionString());
    FirmDatabase(*conn).upgrade(schemaScripts());
    QStringList tables;
    for (auto rs = conn->execute(QStringLiteral("SELECT table_name FROM s_table_update_info ORDER BY table_name"));
         !rs->atEnd(); rs->moveNext())
        tables.append(rs->field(0).value().toString());
    EXPECT_GT(tables.size(), 60);
    for (const char *listed : {"s_sys_config", "d_emp", "d_dept", "s_s_emp_type", "s_role", "s_sys_func"})
        EXPECT_TRUE(tables.contains(QLatin1String(listed))) << listed;
    // Only the change-time triggers: a tracked table may have triggers of its own beside them (the
    // cases' row versions, the triggers that keep GUIDs upper case).
    const QString count = isSqlite()
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = $1 "
                         "AND sql LIKE '%s_table_update_info%'")
        : QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_trigger WHERE tgrelid = $1::regclass AND NOT tgisinternal "
                         "AND tgfoid = 'pelk_touch_table'::regproc");
    const QString expected = isSqlite() ? QStringLiteral("3") : QStringLiteral("1");
    for (const QString &table : std::as_const(tables))
        EXPECT_EQ(scalar(*conn, pelk::db::Statement{count, {table}}), expected) << table.toStdString();
}

TEST_P(FirmDatabaseTest, WritingALookupTableMovesItsChangeTime)
{
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(schemaScripts());
    db.seed(seedScripts(), seedSettings());
    struct Case
    {
        const char *name;
        QString table;
        QString write;
    };
    const Case cases[] = {
        {"insert employee type", QStringLiteral("s_s_emp_type"),
         QStringLiteral("INSERT INTO s_s_emp_type (_type_, _name_) VALUES (99, '实习生')")},
        {"update employee type", QStringLiteral("s_s_emp_type"),
         QStringLiteral("UPDATE s_s_emp_type SET _desc_ = '实习律师' WHERE _type_ = 99")},
        {"delete employee type", QStringLiteral("s_s_emp_type"), QStringLiteral("DELETE FROM s_s_emp_type WHERE _type_ = 99")},
        {"insert employee", QStringLiteral("d_emp"),
         QStringLiteral("INSERT INTO d_emp (emp_name, emp_type) VALUES ('张三', 3)")},
        {"update setting", QStringLiteral("s_sys_config"),
         QStringLiteral("UPDATE s_sys_config SET option_value = '新名称' WHERE option_name = 'Customer'")},
        {"insert department", QStringLiteral("d_dept"), QStringLiteral("INSERT INTO d_dept (dept_name) VALUES ('诉讼部')")},
        {"insert legal department", QStringLiteral("s_l_case_category"),
         QStringLiteral("INSERT INTO s_l_case_category (_code_, _name_) VALUES ('MS', '民事部')")},
        // The contacts, whose names the polled task lists show.
        {"insert contact", QStringLiteral("d_contact"),
         QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name) "
                        "VALUES ('{0C000000-0000-0000-0000-000000000001}', 'K1', '华南贸易有限公司')")},
        {"rename contact", QStringLiteral("d_contact"),
         QStringLiteral("UPDATE d_contact SET display_name = '华南贸易集团' WHERE contact_id = 'K1'")},
        {"delete contact", QStringLiteral("d_contact"), QStringLiteral("DELETE FROM d_contact WHERE contact_id = 'K1'")},
    };
    const QString age = QStringLiteral("UPDATE s_table_update_info SET update_time = '2000-01-01 00:00:00' WHERE table_name = $1");
    const QString read = QStringLiteral("SELECT update_time FROM s_table_update_info WHERE table_name = $1");
    const QString other = QStringLiteral("s_s_case_type");
    for (const Case &c : cases) {
        conn->execute(pelk::db::Statement{age, {c.table}});
        conn->execute(pelk::db::Statement{age, {other}});
        conn->execute(c.write);
        const QString moved = scalar(*conn, pelk::db::Statement{read, {c.table}});
        EXPECT_GE(moved, pelk::conv::dateTimeText(QDateTime::currentDateTime().addSecs(-60))) << c.name;
        EXPECT_EQ(scalar(*conn, pelk::db::Statement{read, {other}}), QStringLiteral("2000-01-01 00:00:00")) << c.name;
    }
}

// A database brought up from an earlier version by the scripts it lacks holds the schema of one made
// anew: the scripts from that version on, then the views laid down on what they leave.
TEST_P(FirmDatabaseTest, UpgradeFromAnEarlierVersionLandsOnTheSchemaOfAFreshCreate)
{
    auto conn = open(database().connectionString());
    FirmDatabase(*conn).upgrade(schemaScripts());
    const QStringList fresh = describeCatalogue(*conn, isSqlite());
    EXPECT_GT(fresh.size(), 300);
    const qint32 last = schemaScripts().lastVersion();
    // Before the first view, amid the contact rule's and the case rule's scripts, the last but one.
    for (const qint32 from : {10, 23, 55, 90, last - 1}) {
        SCOPED_TRACE(from);
        TestDatabase older(GetParam());
        auto olderConn = open(older.connectionString());
        FirmDatabase db(*olderConn);
        QTemporaryDir partial;
        db.upgrade(FirmDbScriptSet::load(copyScripts(partial, from)));
        EXPECT_FALSE(db.upgrade(schemaScripts()).isEmpty());
        EXPECT_EQ(describeCatalogue(*olderConn, isSqlite()), fresh);
    }
}

// Every upgrade lays the views down again from their files, those that read a changed view too, and
// runs no numbered script for it.
TEST_P(FirmDatabaseTest, UpgradeLaysEveryViewDownAgainFromItsFile)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    EXPECT_THROW(conn->execute(QStringLiteral("SELECT marker FROM v_contact_person")), pelk::Error);

    // The person view, which the grants read, and the rights read the grants.
    ASSERT_NO_FATAL_FAILURE(markContactPerson(copy));
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(copy.path())), QStringList());
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT MIN(marker) || ' ' || MAX(marker) FROM v_contact_person")),
              QStringLiteral("7 7"));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM v_contact_right")), QStringLiteral("0"));
    const QString views = isSqlite()
        ? QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY name")
        : QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = current_schema() "
                         "ORDER BY table_name");
    QStringList names;
    for (auto rs = conn->execute(views); !rs->atEnd(); rs->moveNext())
        names.append(rs->field(0).value().toString());
    const FirmDbScriptSet source = schemaScripts();
    for (const auto &view : source.views())
        EXPECT_TRUE(names.contains(FirmDbScriptSet::viewName(view))) << view.Name.toStdString();
}

// The numbered scripts run without the views, so that they may change what a view reads: a script
// that lays down a view of the same name runs, and the view's file has the last word.
TEST_P(FirmDatabaseTest, TheNumberedScriptsRunWithoutTheViews)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    const QString next = QStringLiteral("%1_probe").arg(schemaScripts().lastVersion() + 1, 4, 10, QLatin1Char('0'));
    writeFile(copy.filePath(next + QStringLiteral(".sql")), "CREATE VIEW v_tpl_group_tree AS SELECT 1 AS probe;\n");
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(copy.path())), QStringList{next});
    EXPECT_THROW(conn->execute(QStringLiteral("SELECT probe FROM v_tpl_group_tree")), pelk::Error);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(private_emp_guid) FROM v_tpl_group_tree")),
              QStringLiteral("0"));
}

// A view file that fails names itself and leaves the views as they were; the views of a database that
// a newer program's scripts have run on stay that program's.
TEST_P(FirmDatabaseTest, ViewsStayWhenTheirFileFailsOrTheDatabaseIsNewer)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    const QString tree = sharedViewFile(copy, QStringLiteral("v_mat_group_tree"));
    ASSERT_FALSE(tree.isEmpty());
    const QByteArray kept = readFile(tree);
    writeFile(tree, "CREATE VIEW v_mat_group_tree AS SELECT x FROM d_missing_table;\n");
    try {
        db.upgrade(FirmDbScriptSet::load(copy.path()));
        FAIL() << "the broken view was laid down";
    } catch (const pelk::Error &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("升级没有进行：视图脚本 ") + QFileInfo(tree).completeBaseName()
                                           + QStringLiteral(" 失败，数据库保持原样。\n")))
            << e.description().toStdString();
    }
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(private_emp_guid) FROM v_mat_group_tree")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM v_contact_person")), QStringLiteral("1"));
    writeFile(tree, kept);

    QTemporaryDir older;
    copySchema(older, schemaScripts().lastVersion() - 1);
    ASSERT_NO_FATAL_FAILURE(markContactPerson(older));
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(older.path())), QStringList());
    EXPECT_THROW(conn->execute(QStringLiteral("SELECT marker FROM v_contact_person")), pelk::Error);
}

// The functions are laid down on a create, and every upgrade lays them down again from their files,
// the triggers that call them too, and runs no numbered script for it.
TEST_P(FirmDatabaseTest, UpgradeLaysEveryFunctionDownAgainFromItsFile)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    EXPECT_TRUE(setRefusal(*conn, QStringLiteral("probe")).contains(kOtherSetMessage));

    const auto [name, file] = otherSetCheck(copy, isSqlite());
    ASSERT_FALSE(file.isEmpty());
    writeFile(file, readFile(file).replace(kOtherSetMessage.toUtf8(), QByteArrayLiteral("探针：数据已变。")));
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(copy.path())), QStringList());
    const QString refused = setRefusal(*conn, QStringLiteral("probe"));
    EXPECT_TRUE(refused.contains(QStringLiteral("探针：数据已变。"))) << refused.toStdString();
    // The sets with a message of their own keep it; a report that found its set is not kept.
    EXPECT_TRUE(setRefusal(*conn, QStringLiteral("share")).contains(QStringLiteral("共享设置已被其他用户修改")));
    conn->execute(QStringLiteral("INSERT INTO s_set_write_check (set_name, written) VALUES ('probe', 1)"));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM s_set_write_check")), QStringLiteral("0"));
    if (!isSqlite()) {
        // Stable, so that PostgreSQL puts the body into the statements that call it.
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT provolatile FROM pg_proc WHERE proname = 'pelk_datetext'")),
                  QStringLiteral("s"));
        // The settlement's checks planned once per session, not for each row's values.
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT array_to_string(proconfig, ',') FROM pg_proc "
                                               "WHERE proname = 'pelk_hour_charge_stat_check'")),
                  QStringLiteral("plan_cache_mode=force_generic_plan"));
    }
}

// A function file that fails names itself and leaves the functions and the views as they were; the
// functions of a database that a newer program's scripts have run on stay that program's.
TEST_P(FirmDatabaseTest, FunctionsStayWhenTheirFileFailsOrTheDatabaseIsNewer)
{
    QTemporaryDir copy;
    copySchema(copy, std::numeric_limits<qint32>::max());
    auto conn = open(database().connectionString());
    FirmDatabase db(*conn);
    db.upgrade(FirmDbScriptSet::load(copy.path()));
    const auto [name, file] = otherSetCheck(copy, isSqlite());
    ASSERT_FALSE(file.isEmpty());
    const QByteArray kept = readFile(file);
    QByteArray changed = kept;
    changed.replace(kOtherSetMessage.toUtf8(), QByteArrayLiteral("探针：数据已变。"));
    writeFile(file, changed + "\nSELECT x FROM d_missing_table;\n");
    try {
        db.upgrade(FirmDbScriptSet::load(copy.path()));
        FAIL() << "the broken function was laid down";
    } catch (const pelk::Error &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("升级没有进行：函数脚本 ") + name
                                           + QStringLiteral(" 失败，数据库保持原样。\n")))
            << e.description().toStdString();
    }
    EXPECT_TRUE(setRefusal(*conn, QStringLiteral("probe")).contains(kOtherSetMessage));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM v_contact_person")), QStringLiteral("1"));
    writeFile(file, kept);

    QTemporaryDir older;
    copySchema(older, schemaScripts().lastVersion() - 1);
    const QString olderFile = otherSetCheck(older, isSqlite()).second;
    ASSERT_FALSE(olderFile.isEmpty());
    writeFile(olderFile, changed);
    EXPECT_EQ(db.upgrade(FirmDbScriptSet::load(older.path())), QStringList());
    EXPECT_TRUE(setRefusal(*conn, QStringLiteral("probe")).contains(kOtherSetMessage));
}

// The contact names' trigram indexes come with the server's extension pg_trgm, which the database's
// owner may create. A login that may not (neither owner nor allowed to create in the database) still
// upgrades the whole schema, without those indexes, and is told.
TEST_P(FirmDatabaseTest, ALoginThatMayNotCreateTheTrigramExtensionUpgradesWithoutTheNamesIndexes)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE tablename = 'd_contact' "
                                         "AND indexname IN ('ix_d_contact_name_trgm', 'ix_d_contact_initials_trgm')");
    if (isSqlite())
        return;
    auto admin = open(database().connectionString());
    // The name is this test's own: no caller's text goes into the statements.
    const QString role = QStringLiteral("pelk_plain_") + pelk::newGuidText(false).toLower();
    admin->execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    admin->execute(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(role));
    {
        auto conn = open(pelk::db::test::TestDatabase::serverConnectionString(database().name(), role, QString()));
        FirmDatabase db(*conn);
        QStringList notes;
        db.upgrade(schemaScripts(), &notes);
        EXPECT_EQ(db.recordedVersion(), schemaScripts().lastVersion());
        EXPECT_EQ(notes, QStringList{QStringLiteral("数据库服务器没有扩展 pg_trgm（或本登录无权创建），未建立联系人名称的"
                                                    "查找索引；按名称查找联系人照常可用，联系人多时较慢。")});
        EXPECT_EQ(scalar(*conn, count), QStringLiteral("0"));
    }
    admin->execute(QStringLiteral("REASSIGN OWNED BY %1 TO CURRENT_USER").arg(role));
    admin->execute(QStringLiteral("DROP OWNED BY %1").arg(role));
    admin->execute(QStringLiteral("DROP ROLE %1").arg(role));
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDatabaseTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
