// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as a module sees it: the calling members only, no way back to the engine, and the
// definitions private to the host refused, on a seeded firm database of either backend.
#include "PdaeModuleDataAccess.h"

#include "IPdsDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include "PcuGeneralItems.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "FirmDbScriptSet.h"
#include "PelkPassword.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace pelk::db::test;

// A module holds the interface: the definitions and the connection are out of its reach.
template <typename T>
concept LoadsDefinitions = requires(T &t, QString s) { t.LoadFunctionDefsXml(s, s); };
// A requires expression is true only where the call compiles, so a missing or inaccessible member
// makes the concept false instead of stopping the build.
template <typename T>
concept RemovesDefinitions = requires(T &t, QString s) { t.RemoveFunctionDef(s); };
template <typename T>
concept ReachesTheConnection = requires(T &t) { t.GetDatabaseConnection(); };
template <typename T>
concept Reconnects = requires(T &t) { t.ReConnect(); };

// These checks run while compiling: a forbidden member added to the interface stops the build
// before a test can run.
static_assert(!LoadsDefinitions<IPdaeDataAccess> && !RemovesDefinitions<IPdaeDataAccess>);
static_assert(!ReachesTheConnection<IPdaeDataAccess> && !Reconnects<IPdaeDataAccess>);
// The concrete class is checked besides its interface, since it could declare public members of
// its own that the interface check would not see.
static_assert(!LoadsDefinitions<PdaeModuleDataAccess> && !ReachesTheConnection<PdaeModuleDataAccess>);
// The same checks see the members where they are.
static_assert(LoadsDefinitions<PdaeDbAccessEngine> && RemovesDefinitions<PdaeDbAccessEngine>);
// A negated check also holds when a member is renamed or takes other arguments. These positive
// ones tie the concepts to calls that exist, so a rename in the engine breaks the build here
// rather than emptying the checks above.
static_assert(ReachesTheConnection<PdaeDbAccessEngine> && Reconnects<PdaeDbAccessEngine>);

// Tries the run-time routes from the access object to its engine: casts through the meta-object
// system, and the parent and child links of QObject.
TEST(PdaeModuleDataAccess, LeadsNoWayBackToTheEngine)
{
    PdaeDbAccessEngine engine;
    PdaeModuleDataAccess access(&engine);
    // The casts start from a plain QObject pointer, so they are resolved from the object's
    // run-time type and not from its declared one.
    QObject *object = &access;
    EXPECT_EQ(qobject_cast<IPdaeDataAccess *>(object), &access);
    EXPECT_EQ(qobject_cast<PdaeDbAccessEngine *>(object), nullptr);
    // The service's view is the engine's own, which the host keeps to itself.
    EXPECT_EQ(qobject_cast<IPdsDataAccess *>(object), nullptr);
    // The same cast succeeds on the engine, which shows that the null result above comes from the
    // access object and not from an interface that qobject_cast cannot find.
    EXPECT_EQ(qobject_cast<IPdsDataAccess *>(static_cast<QObject *>(&engine)), static_cast<IPdsDataAccess *>(&engine));
    EXPECT_EQ(object->parent(), nullptr);
    // Ownership is checked from both ends: the access object has no parent and no children, and
    // creating it has not made it a child of the engine.
    EXPECT_TRUE(object->children().isEmpty());
    EXPECT_TRUE(engine.children().isEmpty());
}

// The access object outlives its engine here. Calls must then fail with an error text, not follow
// a dangling pointer.
TEST(PdaeModuleDataAccess, FailsOnceTheEngineIsGone)
{
    // The engine lives on the heap so that it can be destroyed while the access object is still in
    // scope.
    auto engine = std::make_unique<PdaeDbAccessEngine>();
    PdaeModuleDataAccess access(engine.get());
    // With the engine alive but no connection string set, the answer is already false. The same
    // call at the end covers the other reason, the engine being gone.
    EXPECT_FALSE(access.IsConnectionOK());
    engine.reset();
    // The old text makes the clearing visible: a failed call must empty the result, not leave the
    // caller with a value from before.
    QString result = QStringLiteral("stale");
    EXPECT_FALSE(access.RunFunction(QStringLiteral("<function name='pco.getservertime'/>"), result));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(access.GetLastError(), QStringLiteral("PdaeModuleDataAccess:数据访问引擎已不存在。(ERR#: 91)"));
    EXPECT_FALSE(access.SimpleDeleteDataItem(QStringLiteral("x.y"), nullptr));
    EXPECT_FALSE(access.IsConnectionOK());
}

const QString adminPassword = QStringLiteral("Erster-Zugang-2024");

// Each test gets a seeded database, an engine connected to it with the function definitions
// loaded, and an access object over that engine. The parameter chooses the backend.
class PdaeModuleDataAccessTest : public DatabaseTest
{
protected:
    PdaeModuleDataAccessTest() : DatabaseTest(pelk::firmdb::test::seededFirm(adminPassword)) {}

    void SetUp() override
    {
        // The order matters: seeding works through the engine's own connection, so that has to be
        // open first. A fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(m_engine.SetDatabaseConnectionString(database().connectionString()), nullptr)
            << m_engine.GetLastError().toStdString();
        pelk::firmdb::test::seedFirmDatabase(*m_engine.GetDatabaseConnection(), adminPassword);
        const QDir funclib(pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")));
        // Sorting by name gives the same load order in every run, whatever order the file system
        // lists the files in.
        for (const QString &file : funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QString report;
            ASSERT_TRUE(m_engine.LoadFunctionDefs(funclib.filePath(file), report)) << m_engine.GetLastError().toStdString();
        }
        // Comes after the loop, once every definition file has been loaded.
        m_engine.SealFunctionDefs();
    }

    // Reads the hash straight from the table, without a function definition, so the check does not
    // depend on the calls under test. A missing row yields a text that fails the hash checks
    // visibly.
    QString storedHash()
    {
        auto rs = m_engine.GetDatabaseConnection()->execute(
            QStringLiteral("SELECT password_hash FROM s_user WHERE lower(user_id) = 'admin'"));
        return rs->atEnd() ? QStringLiteral("<no row>") : rs->field(0).value().toString();
    }

    // Turns a name and a parameter list into the call text that RunFunction and AddFunctionXml
    // take, keeping the parameters in their order.
    static QString callXml(const QString &name, const PcuGeneralItems &params)
    {
        PdaeFunctionCall call;
        call.SetFunctionName(name);
        call.SetFunctionGUID(QStringLiteral("G1"));
        for (const PcuGeneralItemPtr &item : params)
            call.AddParam(item->Name(), item->Value());
        QString xml;
        call.Save(xml);
        return xml;
    }

    PdaeDbAccessEngine m_engine;
    // Declared after the engine whose address it takes. Members are destroyed in reverse order, so
    // the access object goes first.
    PdaeModuleDataAccess m_access{&m_engine};
};

// Shows first that the engine may run the private read, then that each route through the access
// object is refused, and last that the engine may also run the private write. The successes prove
// that the refusals are not caused by broken definitions or parameters.
TEST_P(PdaeModuleDataAccessTest, PrivateDefinitionsRunForTheEngineOnly)
{
    PcuGeneralItems getPwd;
    getPwd.Add(QStringLiteral("UserID"), QStringLiteral("admin"));

    // The host and the database service hold the engine: the hash comes back to them.
    QString row;
    ASSERT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("pco.getuserpwd"), &getPwd, &row, true))
        << m_engine.GetLastError().toStdString();
    const QString hash = storedHash();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_TRUE(row.contains(hash)) << row.toStdString();

    PcuGeneralItems update;
    update.Add(QStringLiteral("userguid"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    update.Add(QStringLiteral("oldpsw"), hash);
    update.Add(QStringLiteral("psw"), pelk::crypto::hashPassword(QStringLiteral("Neu-2025")));
    update.Add(QStringLiteral("userid"), QStringLiteral("admin"));

    // Builds the expected error. It carries the engine's prefix although the call goes through the
    // access object, so the engine's text must arrive unchanged.
    const auto refused = [](const char *name) -> QString {
        return QStringLiteral("PdaeDbAccessEngine:这个函数只供主程序使用，模块不能调用：")
               + QLatin1String(name) + QStringLiteral("。(ERR#: -1)");
    };
    QString out;
    // The call is stored as a function so that it runs inside the loop, after the output has been
    // reset, and not while the table is built.
    struct Case
    {
        const char *name;
        std::function<bool()> call;
        QString error;
    };
    // The differently cased name must be refused too, with the lower-case name in the error:
    // PCO.GetUserPwd is reported as pco.getuserpwd.
    const Case cases[] = {
        {"RunFunction", [&] { return m_access.RunFunction(callXml(QStringLiteral("pco.getuserpwd"), getPwd), out); },
         refused("pco.getuserpwd")},
        {"RunFunction, another case",
         [&] { return m_access.RunFunction(callXml(QStringLiteral("PCO.GetUserPwd"), getPwd), out); },
         refused("pco.getuserpwd")},
        {"SimpleExecuteSQL", [&] { return m_access.SimpleExecuteSQL(QStringLiteral("pco.getuserpwd"), &getPwd, &out, true); },
         refused("pco.getuserpwd")},
        {"SimpleGetDataItem", [&] { return m_access.SimpleGetDataItem(QStringLiteral("pco.getuserpwd"), &getPwd, out); },
         refused("pco.getuserpwd")},
        {"RunTransaction",
         [&] {
             // The private function is wrapped in a transaction, so the refusal has to look at the
             // calls inside and not just at the outer text.
             PdaeTransactionCall trans;
             trans.SetTransGUID(QStringLiteral("T1"));
             trans.AddFunctionXml(callXml(QStringLiteral("user.updatepsw"), update));
             QString xml;
             trans.Save(xml);
             return m_access.RunTransaction(xml, out);
         },
         refused("user.updatepsw")},
        {"SimpleExecuteSQL of the password write",
         [&] { return m_access.SimpleExecuteSQL(QStringLiteral("user.updatepsw"), &update, &out, true); },
         refused("user.updatepsw")},
        {"SimpleUpdateDataItem", [&] { return m_access.SimpleUpdateDataItem(QStringLiteral("user.updatepsw"), &update, {}); },
         refused("user.updatepsw")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        out = QStringLiteral("stale");
        EXPECT_FALSE(c.call());
        EXPECT_EQ(m_access.GetLastError(), c.error);
        EXPECT_FALSE(out.contains(hash));
    }
    // The hash in the table is still the one read before the loop, so no refused call has changed
    // it.
    EXPECT_EQ(storedHash(), hash);

    // The engine runs the write: the admin's GUID is the seed's, read back through the engine.
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(row));
    const QString guid = doc.selectSingleNode(QStringLiteral("/*/col[@name='user_guid']")).attribute(QStringLiteral("value"));
    ASSERT_FALSE(guid.isEmpty()) << row.toStdString();
    // Items count from 1, so this is userguid, the first one added. The other items stay as they
    // were in the refused calls.
    update.Item(1)->SetValue(guid);
    ASSERT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("user.updatepsw"), &update, &row, true))
        << m_engine.GetLastError().toStdString();
    EXPECT_NE(storedHash(), hash);
}

// The counterpart of the refusals: a definition that is not private runs through the access
// object, both as call text and by name.
TEST_P(PdaeModuleDataAccessTest, ModulesRunTheOtherDefinitions)
{
    QString result;
    ASSERT_TRUE(m_access.RunFunction(QStringLiteral("<function name='pco.getservertime' guid='G1'/>"), result))
        << m_access.GetLastError().toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("servertime"))) << result.toStdString();
    QString row;
    // A null parameter list is accepted for a function that is called without parameters.
    ASSERT_TRUE(m_access.SimpleGetDataItem(QStringLiteral("pco.getservertime"), nullptr, row, true));
    EXPECT_TRUE(row.startsWith(QStringLiteral("<row>"))) << row.toStdString();
    EXPECT_TRUE(m_access.IsConnectionOK());
    EXPECT_EQ(m_access.GetLastError(), QString());
}

// Runs every TEST_P of the fixture once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, PdaeModuleDataAccessTest, bothBackends(), backendParamName);

} // namespace
