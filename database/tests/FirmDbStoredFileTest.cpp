// SPDX-License-Identifier: GPL-3.0-or-later
// A stored file goes with what owns it: each owner deleted through the command its window runs (or
// the group that takes it) leaves no file row, in the same transaction; a file another owner still
// names stays. Both backends.
#include "FirmDbFuncTestSupport.h"

#include "PdaeFunctionCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace firmdbtest;

namespace {

// Creates the materials and templates below and is also the employee for whom the commands delete
// them.
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
// Parent of the group that the first test makes, and itself the group of materials that have to be
// stored after that group is gone.
const QString kMatRoot = QStringLiteral("{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}");
const QString kCase = QStringLiteral("{F11E0000-0000-0000-0000-0000000000C1}");

// Builds a readable key: guid('F', 12) is {F11E0000-0000-0000-0000-0000000F0012}, the number in
// decimal and padded to four digits, so n has to stay below 10000 for the length to hold. Letters
// such as M, T and K are no hex digits, which works only because the keys are stored and compared
// as text.
QString guid(char kind, int n)
{
    return QStringLiteral("{F11E0000-0000-0000-0000-0000000%1%2}").arg(QChar::fromLatin1(kind)).arg(n, 4, 10, QChar(u'0'));
}

// Rows are set up and counted with plain SQL, while call() sends a deletion through the engine. A
// test can therefore tell what a command does from what the database does by itself when a row
// goes.
class FirmDbStoredFileTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        FirmDbFuncTest::SetUp();
        // A failed ASSERT in the base class only leaves the base class's SetUp(); without this
        // check the insert below would run on a fixture that is half set up.
        if (HasFatalFailure())
            return;
        // The documents in these tests all name this case as theirs.
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name) VALUES ($1, '存档卷宗')"), {kCase});
    }

    // Runs a definition through the engine as a client would; a refused call fails the test.
    void call(const QString &function, const Params &params)
    {
        // The call is written out as XML by Save() and given to the engine in that form, so the
        // parameters travel as texts. The result is not looked at: the tests judge a command by
        // the rows it leaves.
        PdaeFunctionCall run;
        run.SetFunctionName(function);
        for (const auto &[name, value] : params)
            run.AddParam(name, value);
        QString xml;
        ASSERT_TRUE(run.Save(xml));
        QString result;
        // ASSERT leaves only this helper, not the test that called it, so the caller's checks of
        // the row counts still run after a refused call.
        ASSERT_TRUE(m_engine.RunFunction(xml, result)) << function.toStdString() << ": " << m_engine.GetLastError().toStdString();
    }

    QString count(const QString &table, const QString &key)
    {
        // The table's name is joined in because an identifier cannot be bound; the key is bound.
        return scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE _guid_ = $1"),
                                                   {key}});
    }

    // A file row of a megabyte: a firm's files are scans and contracts, not a few bytes.
    void storeFile(const QString &table, const QString &key)
    {
        // file_size has to be changed together with the length of the content. Material files go
        // through storeMatFile() instead, which fills in mat_guid as well.
        execute(QStringLiteral("INSERT INTO ") + table
                    + QStringLiteral(" (_guid_, file_name, file_ext_name, file_content, file_size) VALUES ($1, 'a.pdf', 'pdf', $2, $3)"),
                {key, QByteArray(1024 * 1024, 'x'), qint64(1024 * 1024)});
    }

    // A material's file belongs to its material.
    void storeMatFile(const QString &key, const QString &mat)
    {
        // The material need not exist yet, but it must by the time the transaction ends. Outside a
        // transaction this statement is its own, so there the material has to be stored already.
        execute(QStringLiteral("INSERT INTO d_mat_file (_guid_, mat_guid, file_name, file_ext_name, file_content, file_size) "
                               "VALUES ($1, $2, 'a.pdf', 'pdf', $3, $4)"),
                {key, mat, QByteArray(1024 * 1024, 'x'), qint64(1024 * 1024)});
    }

    // The file and its material in one transaction, as the window stores them.
    void storeMaterial(const QString &mat, const QString &file, const QString &group, const QString &named = {})
    {
        // File and material name each other, so one of them is written before the other exists.
        // The file goes first, and its reference is checked at the commit; as two separate
        // transactions the first insert would be refused.
        m_conn->beginTransaction();
        storeMatFile(file, mat);
        // The material names its file as "named" when that is given, while the file row keeps the
        // key in "file". This is how a test gets a material whose spelling of the key differs from
        // the stored one.
        execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, mat_file_guid, group_guid, create_emp_guid) "
                               "VALUES ($1, 2, '合同范本', $2, $3, $4)"),
                {mat, named.isEmpty() ? file : named, group, kAdminEmp});
        // The material is tied to its group twice, by group_guid and by this row.
        execute(QStringLiteral("INSERT INTO d_mat_group_xref (mat_guid, group_guid) VALUES ($1, $2)"), {mat, group});
        m_conn->commit();
    }

    // The file comes first and the document naming it second, each as a statement of its own. Both
    // use the same spelling of the key; tests that need another spelling write the document
    // themselves.
    void storeDocument(const QString &doc, const QString &file, qint32 type)
    {
        storeFile(QStringLiteral("d_case_doc_file"), file);
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, doc_file_guid) "
                               "VALUES ($1, $2, '文书', $3, $4)"),
                {doc, kCase, qint64(type), file});
    }
};

} // namespace

TEST_P(FirmDbStoredFileTest, EachOwnersDeletionTakesItsStoredFile)
{
    const QString group = guid('A', 1);
    // The path is what mat.deletegroupbypathstr is given below to find this group, so the two
    // texts have to stay the same.
    execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type) "
                           "VALUES ($1, $2, '合同', '0000000100000099', 2)"),
            {group, kMatRoot});
    // One way for a file to lose its owner: store() writes the owner with its file, remove() takes
    // the owner or its reference away, and table and file tell which row has to be gone
    // afterwards.
    struct Owner
    {
        const char *name;
        QString table;
        QString file;
        std::function<void()> store;
        std::function<void()> remove;
    };
    // The cases run in this order on one database. Each has its own number in its keys, so they
    // don't collide. The second case deletes the group, so the first, which stores a material in
    // it, has to stay ahead of it, and the later materials go under kMatRoot.
    const std::vector<Owner> owners = {
        {"a material", QStringLiteral("d_mat_file"), guid('F', 1),
         [&] { storeMaterial(guid('M', 1), guid('F', 1), group); },
         [&] {
             call(QStringLiteral("mat.deleteitem"), {{QStringLiteral("guid"), guid('M', 1)},
                                                     {QStringLiteral("empguid"), kAdminEmp},
                                                     {QStringLiteral("manageflag"), QStringLiteral("1")}});
         }},
        {"a material group", QStringLiteral("d_mat_file"), guid('F', 2),
         [&] { storeMaterial(guid('M', 2), guid('F', 2), group); },
         [&] {
             call(QStringLiteral("mat.deletegroupbypathstr"), {{QStringLiteral("pathstr"), QStringLiteral("0000000100000099")},
                                                               {QStringLiteral("empguid"), kAdminEmp},
                                                               {QStringLiteral("manageflag"), QStringLiteral("1")}});
         }},
        {"a template", QStringLiteral("d_tpl_file"), guid('F', 3),
         [&] {
             // Here the reference runs the other way from a case document's: the file names its
             // template in tpl_guid, and the template row names no file, so the template has to be
             // stored first.
             execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, emp_guid) VALUES ($1, '起诉状', $2)"),
                     {guid('T', 3), kAdminEmp});
             execute(QStringLiteral("INSERT INTO d_tpl_file (_guid_, tpl_guid, file_category, file_content) VALUES ($1, $2, 1, $3)"),
                     {guid('F', 3), guid('T', 3), QByteArray(1024 * 1024, 't')});
         },
         [&] {
             call(QStringLiteral("tpl.deleteitem"), {{QStringLiteral("guid"), guid('T', 3)},
                                                     {QStringLiteral("empguid"), kAdminEmp},
                                                     {QStringLiteral("manageflag"), QStringLiteral("0")}});
         }},
        {"a case document", QStringLiteral("d_case_doc_file"), guid('F', 4), [&] { storeDocument(guid('D', 4), guid('F', 4), 1); },
         [&] { call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 4)}}); }},
        {"a letter", QStringLiteral("d_case_doc_file"), guid('F', 5), [&] { storeDocument(guid('D', 5), guid('F', 5), 2); },
         [&] { call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 5)}}); }},
        {"a record", QStringLiteral("d_case_doc_file"), guid('F', 6), [&] { storeDocument(guid('D', 6), guid('F', 6), 101); },
         [&] { call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 6)}}); }},
        {"a contact's picture", QStringLiteral("d_contact_logo"), guid('F', 7),
         [&] {
             // The contact is deleted with a plain DELETE and not by a command, so it is the
             // database itself that has to take the picture away.
             execute(QStringLiteral("INSERT INTO d_contact_logo (_guid_, file_ext_name, file_content) VALUES ($1, '.png', $2)"),
                     {guid('F', 7), QByteArray(1024, 'p')});
             execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, logo_guid) VALUES ($1, '某公司', $2)"),
                     {guid('K', 7), guid('F', 7)});
         },
         [&] { execute(QStringLiteral("DELETE FROM d_contact WHERE _guid_ = $1"), {guid('K', 7)}); }},
        {"a material naming another file", QStringLiteral("d_mat_file"), guid('F', 8),
         [&] {
             // After this the material has two file rows, F 8, which it names, and G 8, which it
             // does not name yet.
             storeMaterial(guid('M', 8), guid('F', 8), kMatRoot);
             storeMatFile(guid('G', 8), guid('M', 8));
         },
         [&] {
             // No row of d_mat is deleted: naming G 8 instead is enough for F 8 to go. G 8 belongs
             // to the same material and has to stay, which is checked after the loop.
             execute(QStringLiteral("UPDATE d_mat SET mat_file_guid = $1 WHERE _guid_ = $2"), {guid('G', 8), guid('M', 8)});
         }},
        // Owners name their files in any case: the file goes all the same.
        {"a material naming its file in lower case", QStringLiteral("d_mat_file"), guid('F', 9),
         [&] { storeMaterial(guid('M', 9), guid('F', 9), kMatRoot, guid('F', 9).toLower()); },
         [&] {
             call(QStringLiteral("mat.deleteitem"), {{QStringLiteral("guid"), guid('M', 9)},
                                                     {QStringLiteral("empguid"), kAdminEmp},
                                                     {QStringLiteral("manageflag"), QStringLiteral("1")}});
         }},
        {"a case document naming its file in lower case", QStringLiteral("d_case_doc_file"), guid('F', 10),
         [&] {
             // Written out instead of using storeDocument(), which would give the file and the
             // document the same spelling of the key.
             storeFile(QStringLiteral("d_case_doc_file"), guid('F', 10));
             execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, doc_file_guid) "
                                    "VALUES ($1, $2, '文书', 1, $3)"),
                     {guid('D', 10), kCase, guid('F', 10).toLower()});
         },
         [&] { call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 10)}}); }},
        {"a case document naming another file, its own in lower case", QStringLiteral("d_case_doc_file"), guid('F', 11),
         [&] {
             storeFile(QStringLiteral("d_case_doc_file"), guid('F', 11));
             execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, doc_file_guid) "
                                    "VALUES ($1, $2, '文书', 1, $3)"),
                     {guid('D', 11), kCase, guid('F', 11).toLower()});
         },
         [&] { execute(QStringLiteral("UPDATE d_case_doc SET doc_file_guid = NULL WHERE _guid_ = $1"), {guid('D', 11)}); }},
        {"a contact naming its picture in lower case", QStringLiteral("d_contact_logo"), guid('F', 12),
         [&] {
             execute(QStringLiteral("INSERT INTO d_contact_logo (_guid_, file_ext_name, file_content) VALUES ($1, '.png', $2)"),
                     {guid('F', 12), QByteArray(1024, 'p')});
             execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, logo_guid) VALUES ($1, '某公司', $2)"),
                     {guid('K', 12), guid('F', 12).toLower()});
         },
         [&] { execute(QStringLiteral("DELETE FROM d_contact WHERE _guid_ = $1"), {guid('K', 12)}); }},
    };
    // Each owner is stored only when its turn comes, so a deletion is never run against the rows
    // of a later case.
    for (const Owner &owner : owners) {
        SCOPED_TRACE(owner.name);
        owner.store();
        // The file has to be there before the removal; otherwise a failed store would look like a
        // successful deletion, as both leave a count of 0.
        ASSERT_EQ(count(owner.table, owner.file), QStringLiteral("1"));
        owner.remove();
        EXPECT_EQ(count(owner.table, owner.file), QStringLiteral("0"));
    }
    // The file the material names now stays.
    EXPECT_EQ(count(QStringLiteral("d_mat_file"), guid('G', 8)), QStringLiteral("1"));
}

TEST_P(FirmDbStoredFileTest, AFileAnotherOwnerStillNamesStaysAndAFailedDeleteKeepsIt)
{
    storeDocument(guid('D', 1), guid('F', 1), 1);
    // A second document naming the same file (a copy made before copies had files of their own).
    execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_file_guid) VALUES ($1, $2, '副本', $3)"),
            {guid('D', 2), kCase, guid('F', 1)});
    // Document D 1 goes, but D 2 still names F 1, so the file has to stay.
    call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 1)}});
    EXPECT_EQ(count(QStringLiteral("d_case_doc_file"), guid('F', 1)), QStringLiteral("1"));

    // The deletion undone: its file comes back with it.
    m_conn->beginTransaction();
    // A plain DELETE within the test's own transaction: the count of 0 right after it shows that
    // the file goes at once, and the count of 1 after the rollback that its deletion belonged to
    // the same transaction.
    execute(QStringLiteral("DELETE FROM d_case_doc WHERE _guid_ = $1"), {guid('D', 2)});
    EXPECT_EQ(count(QStringLiteral("d_case_doc_file"), guid('F', 1)), QStringLiteral("0"));
    m_conn->rollback();
    EXPECT_EQ(count(QStringLiteral("d_case_doc_file"), guid('F', 1)), QStringLiteral("1"));

    // The rollback brought D 2 back, so there is a document to delete; with this last owner gone
    // for good, the file goes too.
    call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 2)}});
    EXPECT_EQ(count(QStringLiteral("d_case_doc_file"), guid('F', 1)), QStringLiteral("0"));
}

// A case document keeps a file another document names in a different case.
TEST_P(FirmDbStoredFileTest, AFileAnotherOwnerNamesInAnotherCaseStays)
{
    // The file and D 1 use the upper-case key and D 2 the lower-case one. Were the keys compared
    // letter for letter, the deletion of D 1 would find no other owner and take the file from D 2.
    storeDocument(guid('D', 1), guid('F', 1), 1);
    execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_file_guid) VALUES ($1, $2, '副本', $3)"),
            {guid('D', 2), kCase, guid('F', 1).toLower()});
    call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 1)}});
    EXPECT_EQ(count(QStringLiteral("d_case_doc_file"), guid('F', 1)), QStringLiteral("1"));
    // Now the last owner is the one with the other spelling, and its deletion still has to find
    // the file under its upper-case key.
    call(QStringLiteral("case.deletecasedocitem"), {{QStringLiteral("guid"), guid('D', 2)}});
    EXPECT_EQ(count(QStringLiteral("d_case_doc_file"), guid('F', 1)), QStringLiteral("0"));
}

// A file stored apart from its material, or for a material that never comes, is not kept: the
// file names its material, which must be there when the transaction ends.
TEST_P(FirmDbStoredFileTest, AMaterialFileForNoMaterialIsNotStored)
{
    m_conn->beginTransaction();
    // The insert itself has to succeed, although no material M 1 exists: the reference is checked
    // at the end of the transaction, and so the error is expected from commit() alone.
    storeMatFile(guid('F', 1), guid('M', 1));
    EXPECT_THROW(m_conn->commit(), pelk::Error);
    // SQLite keeps a transaction whose commit failed open; PostgreSQL has ended it.
    try {
        // On SQLite the count below would otherwise still see the file's row inside the open
        // transaction. An error from a rollback with nothing left to undo is no failure of the
        // test, so it is swallowed.
        m_conn->rollback();
    } catch (const pelk::Error &) {
    }
    EXPECT_EQ(count(QStringLiteral("d_mat_file"), guid('F', 1)), QStringLiteral("0"));
}

// Runs these tests on both backends, since the deletion of files and the check at the commit have
// to work alike on each.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbStoredFileTest, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
