// SPDX-License-Identifier: GPL-3.0-or-later
// The case view right: the six keys asked in order through the real engine on both backends; the
// resource-right check is answered by the tests' own definition (tests/funclib/caserights.xml).
#include "PdsCaseViewRight.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"
#include "PelkError.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using pelk::db::test::DatabaseTest;

namespace {

// Checks that a user may view a case as soon as one of six view keys is answered with zero. The
// first tests drive the order of the keys and the stopping rule through lambdas and need no
// database. The parameterised fixture then asks the same question through a real engine on both
// backends, with the answers coming from a small table that a test fills by calling Answer before
// it asks PdsCaseViewRight. The two users and two cases below let a row be wrong in a single
// respect, such as a grant that belongs to somebody else.
const QString kUser = QStringLiteral("{05E20000-0000-0000-0000-000000000001}");
const QString kOtherUser = QStringLiteral("{05E20000-0000-0000-0000-000000000002}");
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString kOtherCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000002}");

TEST(PdsCaseViewRight, AskedInOrderUpToTheFirstGrant)
{
    // The list is pinned literally because the checks further down compare the keys asked with a
    // slice of this same list; a changed order would otherwise still match itself.
    EXPECT_EQ(PdsCaseViewRight::ViewRights(),
              (QStringList{QStringLiteral("case.general.view"), QStringLiteral("case.con.view"),
                           QStringLiteral("case.task.view"), QStringLiteral("case.doc.view"),
                           QStringLiteral("case.trans.view"), QStringLiteral("case.ref.view")}));
    // The answer at index i is the code returned for the key asked at position i, and asked is the
    // number of keys put before the loop must end.
    struct Row
    {
        const char *name;
        std::vector<qint32> answers;
        bool granted;
        qsizetype asked;
    };
    // In the third row the first key answers -1 and the second 0, so two keys are asked and the
    // right is granted. In the last row none of 2, -1, 1, 3, -7, 1 is zero, so six are asked and
    // the right is refused; negative and large codes count as plain refusals here.
    const Row rows[] = {
        {"the first grants", {0, 0, 0, 0, 0, 0}, true, 1},
        {"only the last grants", {1, 1, 1, 1, 1, 0}, true, 6},
        {"a failed call refuses its right only", {-1, 0, 1, 1, 1, 1}, true, 2},
        {"odd codes are no grant", {2, -1, 1, 3, -7, 1}, false, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList asked;
        const bool granted = PdsCaseViewRight::AnyViewRight([&](const QString &right) {
            asked.append(right);
            // The key is appended before the lookup, so size() - 1 is the position of the key
            // being asked; the six answers cover one question per key.
            return row.answers[size_t(asked.size() - 1)];
        });
        EXPECT_EQ(granted, row.granted);
        EXPECT_EQ(asked, PdsCaseViewRight::ViewRights().mid(0, row.asked));
    }
    // An exception from the asking function is not the same as a code of -1: it ends the loop and
    // reaches the caller with its type unchanged.
    EXPECT_THROW(PdsCaseViewRight::AnyViewRight([](const QString &) -> qint32 { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

TEST(PdsCaseViewRight, AsksTheSixKeysInOrderAndStopsAtTheFirstGrant)
{
    EXPECT_EQ(PdsCaseViewRight::ViewRights(),
              (QStringList{QStringLiteral("case.general.view"), QStringLiteral("case.con.view"),
                           QStringLiteral("case.task.view"), QStringLiteral("case.doc.view"),
                           QStringLiteral("case.trans.view"), QStringLiteral("case.ref.view")}));
    QStringList asked;
    // This grant depends on the key's name rather than its position. The task key stands third, so
    // exactly the first three keys may have been asked.
    EXPECT_TRUE(PdsCaseViewRight::AnyViewRight([&](const QString &right) {
        asked.append(right);
        return right == QStringLiteral("case.task.view") ? 0 : 1;
    }));
    EXPECT_EQ(asked, PdsCaseViewRight::ViewRights().mid(0, 3));
    asked.clear();
    EXPECT_FALSE(PdsCaseViewRight::AnyViewRight([&](const QString &right) {
        asked.append(right);
        return -1;
    }));
    EXPECT_EQ(asked, PdsCaseViewRight::ViewRights());
}

TEST(PdsCaseViewRight, NoEngineIsAnError)
{
    // Caught by hand because the error number matters as well as the type; FAIL covers the path on
    // which nothing is thrown.
    try {
        PdsCaseViewRight::AskCaseRight(nullptr, kUser, kCase, QStringLiteral("case.general.view"));
        FAIL() << "no error";
    } catch (const pelk::Error &error) {
        EXPECT_EQ(error.number(), pelk::ErrorNumber::ObjectNotSet);
    }
}

class CaseViewRightOnFirmDatabase : public DatabaseTest
{
protected:
    CaseViewRightOnFirmDatabase()
        : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    void SetUp() override
    {
        // The base class goes first because its database supplies the connection string used next.
        // The firm is seeded before the engine opens on it, and the right definition is replaced
        // before a test can ask anything.
        DatabaseTest::SetUp();
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        // The result code is nullable text so that tests can store a missing, fractional or
        // non-numeric code, which an integer column could not hold.
        conn.execute(QStringLiteral(
            "CREATE TABLE t_case_right_fixture (user_guid VARCHAR(40) NOT NULL, res_guid VARCHAR(40) NOT NULL, "
            "uid VARCHAR(60) NOT NULL, res_type INTEGER NOT NULL, result_code VARCHAR(10), "
            "result_str VARCHAR(100), boom BIGINT NOT NULL)"));
        // The helper reports trouble as text, and an empty text means success. A fatal failure
        // here skips the test body, while TearDown still runs.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString()), QString());
        // The firm's own definition, once there, gives way to the fixture's.
        engine.RemoveFunctionDef(QStringLiteral("pco.AccValidateRes"));
        QString report;
        ASSERT_TRUE(engine.LoadFunctionDefs(QStringLiteral(PELK_SOURCE_DIR "/dbservice/tests/funclib/caserights.xml"),
                                            report))
            << report.toStdString();
        data = std::make_unique<PdaeModuleDataAccess>(&engine);
    }

    void TearDown() override
    {
        // Undone in reverse: the data access object was given the engine's address, so it goes
        // before the engine disconnects, and both connections are closed before the base class
        // tears down.
        data.reset();
        engine.DisConnect();
        conn.close();
        DatabaseTest::TearDown();
    }

    // Adds a row and leaves earlier ones in place. With bFails the row carries the lowest BIGINT,
    // on which the failing-call test relies to make the call for that key fail. It is written as a
    // subtraction because 9223372036854775808 does not fit a signed 64-bit integer before the
    // minus sign applies.
    void Answer(const QString &sRight, const QVariant &vCode, const QString &sUser = kUser,
                const QString &sCase = kCase, qint32 nResType = 1, bool bFails = false)
    {
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO t_case_right_fixture (user_guid, res_guid, uid, res_type, result_code, "
                           "result_str, boom) VALUES ($1, $2, $3, $4, $5, $6, ") +
                (bFails ? QStringLiteral("-9223372036854775807 - 1") : QStringLiteral("0")) + u')',
            {sUser, sCase, sRight, nResType, vCode, QStringLiteral("理由")}});
    }

    pelk::db::Connection conn;
    PdaeDbAccessEngine engine;
    std::unique_ptr<PdaeModuleDataAccess> data;
};

TEST_P(CaseViewRightOnFirmDatabase, OnlyAPresentNumericZeroOfThisUserCaseAndTypeGrants)
{
    struct Row
    {
        const char *right;
        QVariant code;
        QString user;
        QString caseGUID;
        qint32 resType;
    };
    struct Case
    {
        const char *name;
        std::vector<Row> rows;
        bool granted;
    };
    const QString ref = QStringLiteral("case.ref.view");
    // The refused cases go wrong in one way at a time. Both 0.5 and abc could turn into 0 in a
    // lenient conversion, which would grant the right by mistake. In the second case five keys
    // have no row, and the asking must still go on to the sixth.
    const std::vector<Case> cases{
        {"no answer", {}, false},
        {"last key granted", {{"case.ref.view", QStringLiteral("0"), kUser, kCase, 1}}, true},
        {"every key refused",
         {{"case.general.view", QStringLiteral("1"), kUser, kCase, 1},
          {"case.doc.view", QStringLiteral("-2"), kUser, kCase, 1}},
         false},
        {"no code", {{"case.general.view", QVariant(), kUser, kCase, 1}}, false},
        {"not a whole number",
         {{"case.general.view", QStringLiteral("0.5"), kUser, kCase, 1},
          {"case.con.view", QStringLiteral("abc"), kUser, kCase, 1}},
         false},
        {"another user's grant", {{"case.general.view", QStringLiteral("0"), kOtherUser, kCase, 1}}, false},
        {"another case's grant", {{"case.general.view", QStringLiteral("0"), kUser, kOtherCase, 1}}, false},
        {"another resource type", {{"case.general.view", QStringLiteral("0"), kUser, kCase, 2}}, false},
        {"an edit key is no view key", {{"case.general.edit", QStringLiteral("0"), kUser, kCase, 1}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so a grant left over from the case before would decide the
        // next one.
        conn.execute(QStringLiteral("DELETE FROM t_case_right_fixture"));
        for (const Row &row : c.rows)
            Answer(QString::fromLatin1(row.right), row.code, row.user, row.caseGUID, row.resType);
        EXPECT_EQ(PdsCaseViewRight::HasViewRight(data.get(), kUser, kCase), c.granted);
    }
}

TEST_P(CaseViewRightOnFirmDatabase, AnswerCarriesCodeAndReason)
{
    Answer(QStringLiteral("case.doc.view"), QStringLiteral("3"));
    const PdsRightAnswer answer =
        PdsCaseViewRight::AskCaseRight(data.get(), kUser, kCase, QStringLiteral("case.doc.view"));
    EXPECT_FALSE(answer.Granted());
    EXPECT_EQ(answer.Code(), 3);
    EXPECT_EQ(answer.Reason(), QStringLiteral("理由"));
    // No row exists for this key, and the code is then 1 rather than 0, so a missing answer cannot
    // pass for a grant.
    EXPECT_EQ(PdsCaseViewRight::AskCaseRight(data.get(), kUser, kCase, QStringLiteral("case.con.view")).Code(), 1);
}

TEST_P(CaseViewRightOnFirmDatabase, EmptyUserOrCaseHoldsNothing)
{
    // These rows would grant the right if an empty user or case were looked up like any other
    // value. The second question passes two blanks, so blank text must count as empty too.
    Answer(QStringLiteral("case.general.view"), QStringLiteral("0"), QString(), kCase);
    Answer(QStringLiteral("case.general.view"), QStringLiteral("0"), kUser, QString());
    EXPECT_FALSE(PdsCaseViewRight::HasViewRight(data.get(), QString(), kCase));
    EXPECT_FALSE(PdsCaseViewRight::HasViewRight(data.get(), kUser, QStringLiteral("  ")));
}

TEST_P(CaseViewRightOnFirmDatabase, FailedCallBeforeAGrantReachesTheCaller)
{
    Answer(QStringLiteral("case.general.view"), QStringLiteral("1"));
    // The first key is refused with 1, which moves the asking on to this failing row. The error
    // must surface from HasViewRight instead of being counted as one more refusal.
    Answer(QStringLiteral("case.con.view"), QStringLiteral("0"), kUser, kCase, 1, true);
    EXPECT_THROW(PdsCaseViewRight::HasViewRight(data.get(), kUser, kCase), pelk::Error);
    // A grant asked before the failing key ends the asking first.
    Answer(QStringLiteral("case.general.view"), QStringLiteral("0"));
    // Removes the earlier refusal so that the first key has the new zero as its single row. The
    // failing row for the second key stays, which shows that it is not reached.
    conn.execute(QStringLiteral("DELETE FROM t_case_right_fixture WHERE result_code = '1'"));
    EXPECT_TRUE(PdsCaseViewRight::HasViewRight(data.get(), kUser, kCase));
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseViewRightOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
