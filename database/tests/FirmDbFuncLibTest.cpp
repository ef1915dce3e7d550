// SPDX-License-Identifier: GPL-3.0-or-later
// The definition files: every file loads with no failed line, and the foundation's functions run on a
// seeded database of either backend and answer the columns their callers read.
#include "FirmDbFuncTestSupport.h"

#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "PelkPassword.h"
#include "XmlDocument.h"
#include "clsPdaeFunctionDefLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <map>
#include <thread>
#include <utility>
#include <vector>

using namespace firmdbtest;

namespace {

// Fixed keys of rows the tests expect in the seeded database: the administrator's user, the
// employee it is linked to, the firm's contact row and the role given to ordinary users. They are
// compared as plain text with what the functions answer, so braces and letter case have to match
// the stored form exactly.
const QString adminGuid = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString adminEmpGuid = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString firmGuid = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
const QString plainRoleGuid = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");

// The lines of a load report that name a definition ("> name: result").
QStringList failedLines(const QString &report)
{
    // The report is cut at CRLF, and a line counts as failed when it starts with "> " but lacks ":
    // Success. (". A line such as "> pco.logon: Success. (" is passed over, and so is the closing
    // summary. A report naming no definition at all therefore gives an empty list too, so an empty
    // result alone does not prove that something was loaded.
    QStringList failed;
    for (const QString &line : report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("> ")) && !line.contains(QStringLiteral(": Success. (")))
            failed.append(line);
    }
    return failed;
}

// Fixture for tests that call the definition files' functions by name. Calls go through m_engine,
// while m_conn runs plain SQL on the same database to prepare rows beforehand and to check
// afterwards what a function really wrote. Each TEST_P on it runs against one backend at a time,
// so expected values must hold for both.
class FirmDbFuncLibTest : public FirmDbFuncTest
{
protected:
    // The first row of a call, through the member its callers use.
    Row firstRow(const QString &function, const Params &params, bool execute = false)
    {
        // The parameter list is owned here and passed on as a raw pointer, so it has to stay alive
        // until the call returns. The flag picks the engine member: log-on, log-off, password and
        // right checks go through SimpleExecuteSQL, plain lookups through SimpleGetDataItem.
        auto list = items(params);
        QString xml;
        const bool ok = execute ? m_engine.SimpleExecuteSQL(function, list.get(), &xml, true)
                                : m_engine.SimpleGetDataItem(function, list.get(), xml, true);
        // EXPECT is needed because GoogleTest's ASSERT macros can only be used in functions
        // returning void. After a failed call the test goes on, normally with an empty Row. The
        // same empty Row, without a recorded failure, means the function succeeded and found
        // nothing, and many tests rely on that difference.
        EXPECT_TRUE(ok) << function.toStdString() << ": " << m_engine.GetLastError().toStdString();
        const auto rows = rowsOfXml(xml);
        return rows.empty() ? Row() : rows.front();
    }

    // The caller picks the session GUID, so a test can look the session up later without reading
    // it from the answer. The Row comes back by value and not const, which lets callers index it
    // with []: a missing column then reads as empty text where at() would throw.
    Row logOn(const QString &session, const QString &uid)
    {
        return firstRow(QStringLiteral("pco.logon"),
                        {{QStringLiteral("sessionguid"), session}, {QStringLiteral("uid"), uid},
                         {QStringLiteral("status"), QStringLiteral("2")}, {QStringLiteral("extrainfo"), QString()},
                         {QStringLiteral("module"), QStringLiteral("pelk")},
                         {QStringLiteral("stationguid"), QStringLiteral("{11111111-2222-3333-4444-555555555555}")},
                         {QStringLiteral("stationname"), QStringLiteral("ws-01")}},
                        true);
    }

    // Writes the user straight into the table, past the engine's functions. $2 is bound to both
    // user_id and user_name, so the two are equal, and no password hash is given. An obsolete
    // value of 1 makes a disabled user, and an empty role makes a user without one.
    void addUser(const QString &guid, const QString &id, const QString &role, qint32 obsolete = 0)
    {
        m_conn->execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid, obsolete_flag) VALUES ($1, $2, $2, $3, $4)"),
            {guid, id, role, qint64(obsolete)}});
    }
};

} // namespace

// A plain TEST outside the fixture: parsing the files needs no database, so it runs once and not
// per backend.
TEST(FirmDbFuncLib, EveryDefinitionFileLoadsWithNoFailedLine)
{
    const QStringList files = funclibFiles();
    // Stops here when too few files are found. With an empty list the loop below would check
    // nothing and the test would still pass.
    ASSERT_GE(files.size(), 3);
    for (const QString &file : files) {
        // A new library for each file, so each has to load on its own and cannot lean on
        // definitions left by the file before it.
        clsPdaeFunctionDefLibrary lib;
        QString report;
        EXPECT_TRUE(lib.LoadFunctionDefs(file, report)) << file.toStdString() << ": " << lib.GetLastError().toStdString();
        EXPECT_EQ(failedLines(report), QStringList()) << file.toStdString();
        // Complements the check above: failedLines also returns an empty list for a report without
        // any "> " line, so the summary has to state the zero itself.
        EXPECT_TRUE(report.contains(QStringLiteral(" functions loaded(0 failed, "))) << report.toStdString();
    }
}

TEST_P(FirmDbFuncLibTest, EveryDefinitionFileLoadsIntoAConnectedEngine)
{
    // One engine takes all files in turn, so definitions add up and the names looked up below may
    // come from any of them. The connection is set before loading, which is what sets this test
    // apart from the library test without a database.
    PdaeDbAccessEngine engine;
    ASSERT_NE(engine.SetDatabaseConnectionString(database().connectionString()), nullptr);
    for (const QString &file : funclibFiles()) {
        QString report;
        EXPECT_TRUE(engine.LoadFunctionDefs(file, report)) << engine.GetLastError().toStdString();
        EXPECT_EQ(failedLines(report), QStringList()) << file.toStdString();
    }
    // Callers ask for these functions by string, so a renamed or dropped definition would
    // otherwise show up only at run time. The failure message carries the name that is missing.
    for (const char *name : {"pco.getuserpwd", "pco.logon", "pco.getuserinfobyguid", "pco.getsessioninfobyguid",
                             "pco.logoff", "pco.getcontactbyguid", "pco.getcontactlogofilebyguid", "pco.getservertime",
                             "pco.gettableupdateinfo", "pco.getalltableupdateinfo", "pco.AccValidateFun",
                             "pco.logonrefused", "user.isidused", "user.isidusedexcept",
                             "user.updatepsw", "s_sys_config", "s_s_emp_type", "nl.emplist", "nl.lawerlist",
                             "nl.plalist", "nl.nonplalist"})
        EXPECT_TRUE(engine.IsFunctionDefined(QString::fromLatin1(name))) << name;
    // Its only caller-given table name would go into the statement; it is deliberately not defined.
    EXPECT_FALSE(engine.IsFunctionDefined(QStringLiteral("pco.updatecreatetime")));
}

TEST_P(FirmDbFuncLibTest, ServerTimeIsTheDatabasesCurrentTime)
{
    const Row row = firstRow(QStringLiteral("pco.getservertime"), {});
    // The column is looked up with count() first, because at() would throw on a missing one. A
    // missing column becomes an empty string here, which then fails the has_value() check with a
    // readable result.
    const auto time = pelk::conv::toDateTime(row.count(QStringLiteral("servertime")) ? row.at(QStringLiteral("servertime")) : QString());
    ASSERT_TRUE(time.has_value());
    // The difference is taken without its sign, so the database clock may be up to 5 seconds ahead
    // of or behind the test's clock.
    EXPECT_LE(qAbs(time->secsTo(QDateTime::currentDateTime())), 5);
}

TEST_P(FirmDbFuncLibTest, GetUserPwdAnswersTheGuidAndTheHashOfTheLoginIdOnly)
{
    // The stored login id is "admin", so asking for "ADMIN" also shows that letter case does not
    // matter in the lookup.
    const Row admin = firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("ADMIN")}}, true);
    // The whole column list is compared, not just the presence of the two names: a further column
    // added to this answer would fail the test.
    EXPECT_EQ(columnsOf(admin), (QStringList{QStringLiteral("password"), QStringLiteral("user_guid")}));
    EXPECT_EQ(admin.at(QStringLiteral("user_guid")), adminGuid);
    EXPECT_TRUE(pelk::crypto::verifyPassword(admin.at(QStringLiteral("password")), adminPassword()));
    EXPECT_FALSE(pelk::crypto::verifyPassword(admin.at(QStringLiteral("password")), QStringLiteral("wrong")));
    // An unknown login id is not an error. The call succeeds, as firstRow checks, and answers no
    // row.
    EXPECT_TRUE(firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("nobody")}}, true).empty());
    // A typed id is a value, never SQL.
    EXPECT_TRUE(firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("x' OR '1'='1")}}, true).empty());
}

TEST_P(FirmDbFuncLibTest, LogOnOpensASessionOrRefusesWithARow)
{
    // Added before the cases run, with obsolete set to 1: the login id exists, but log-on has to
    // refuse it with its own code and text.
    addUser(QStringLiteral("{0000000A-0000-0000-0000-000000000001}"), QStringLiteral("gone"), plainRoleGuid, 1);
    // One log-on attempt and the answer expected for it. The user GUID is empty only for the login
    // id nobody has; the disabled user is refused, yet the answer still names him.
    struct Case
    {
        const char *name;
        QString uid;
        QString code;
        QString text;
        QString user;
    };
    const Case cases[] = {
        {"administrator", QStringLiteral("Admin"), QStringLiteral("0"), QString(), adminGuid},
        {"unknown login id", QStringLiteral("nobody"), QStringLiteral("1"), QStringLiteral("输入的用户名无效。"), QString()},
        {"disabled user", QStringLiteral("gone"), QStringLiteral("4"), QStringLiteral("该用户已被停用。"),
         QStringLiteral("{0000000A-0000-0000-0000-000000000001}")},
    };
    qint32 n = 0;
    for (const Case &c : cases) {
        // The counter fills the last digit of the GUID, giving ...0001 for the first case and
        // ...0003 for the third. Each attempt needs its own session key, because the lookup below
        // must not find a session opened by an earlier case. The pattern has room for one digit,
        // that is up to nine cases.
        const QString session = QStringLiteral("{5E550000-0000-0000-0000-00000000000%1}").arg(++n);
        const Row row = logOn(session, c.uid);
        EXPECT_EQ(columnsOf(row), (QStringList{QStringLiteral("result_code"), QStringLiteral("result_str"),
                                               QStringLiteral("session_guid"), QStringLiteral("user_guid")}))
            << c.name;
        // Goes on to the next case when no row came back. The column check above has already
        // recorded the failure, and at() would throw on the empty Row and end the test.
        if (row.empty())
            continue;
        EXPECT_EQ(row.at(QStringLiteral("result_code")), c.code) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("result_str")), c.text) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("session_guid")), session) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("user_guid")), c.user) << c.name;
        // Only an opened session can be read back.
        const Row info = firstRow(QStringLiteral("pco.getsessioninfobyguid"), {{QStringLiteral("guid"), session}});
        // The two sides must agree in both directions: code 0 needs a session that can be read,
        // any other code needs none.
        EXPECT_EQ(info.empty(), c.code != u"0") << c.name;
    }
    // Log-ons of a known user take the user's lock row, the same for any spelling of the login id; a
    // login id naming nobody leaves none behind.
    logOn(QStringLiteral("{5E550000-0000-0000-0000-000000000009}"), QStringLiteral("ADMIN"));
    // Traced through the log-ons above: "Admin" leaves one lock row, "nobody" none, "gone" the
    // second although refused, and the last "ADMIN" reuses the first. That makes 2.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_logon_lock")), u"2");
    const pelk::db::Statement known{QStringLiteral("SELECT COUNT(*) FROM s_logon_lock WHERE user_guid IN ($1, $2)"),
                                    {adminGuid, QStringLiteral("{0000000A-0000-0000-0000-000000000001}")}};
    // The total alone could hide a wrong row standing in for a right one. Together the two counts
    // show that both rows belong to the known users and that there is no third.
    EXPECT_EQ(scalar(*m_conn, known), u"2");
}

TEST_P(FirmDbFuncLibTest, LogOnDataHoldsTheUserAndSessionRecordsTheParseNeeds)
{
    const QString session = QStringLiteral("{5E550000-0000-0000-0000-0000000000AA}");
    // ASSERT, because everything below reads this session back. [] gives empty text if the log-on
    // answered nothing, so the comparison fails cleanly and does not throw.
    ASSERT_EQ(logOn(session, QStringLiteral("admin"))[QStringLiteral("result_code")], QStringLiteral("0"));

    // Both lookups travel in one transaction. "user" and "session" are labels in the GUID slot,
    // not real GUIDs: each result entry comes back with its label in the guid attribute, which is
    // how entryRow tells them apart. The call object is Reset between the two before the second
    // one's name and parameter go in.
    PdaeTransactionCall trans;
    PdaeFunctionCall call;
    call.SetFunctionGUID(QStringLiteral("user"));
    call.SetFunctionName(QStringLiteral("pco.getuserinfobyguid"));
    call.AddParam(QStringLiteral("guid"), adminGuid);
    ASSERT_NE(trans.AddFunction(call), nullptr);
    call.Reset();
    call.SetFunctionGUID(QStringLiteral("session"));
    call.SetFunctionName(QStringLiteral("pco.getsessioninfobyguid"));
    call.AddParam(QStringLiteral("guid"), session);
    ASSERT_NE(trans.AddFunction(call), nullptr);
    QString transXml;
    ASSERT_TRUE(trans.Save(transXml));
    QString result;
    ASSERT_TRUE(m_engine.RunTransaction(transXml, result)) << m_engine.GetLastError().toStdString();

    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(result));
    // Searches the data elements directly under the root for the one with the given label and
    // reads its rows. A label that is not found gives an empty vector, which the size checks below
    // turn into a failure before front() is used.
    auto entryRow = [&doc](const QString &guid) {
        for (const pelk::xml::Node &entry : doc.documentElement().selectNodes(QStringLiteral("data"))) {
            if (entry.attribute(QStringLiteral("guid")) == guid)
                return rowsOfXml(entry.xml());
        }
        return std::vector<Row>();
    };
    const auto users = entryRow(QStringLiteral("user"));
    ASSERT_EQ(users.size(), 1u);
    const Row &user = users.front();
    // Columns are checked by count() so that each missing one is reported by name. The value
    // checks further down use at(), which would stop at the first gap.
    for (const char *column : {"_guid_", "user_id", "user_name", "user_role", "user_role_desc", "emp_guid", "build_in_flag",
                               "obsolete_flag", "emp_id", "emp_initials", "emp_type", "emp_type_desc", "job_title",
                               "enter_date", "leave_date", "contact_guid", "dept_guid", "dept_name"})
        EXPECT_EQ(user.count(QString::fromLatin1(column)), 1u) << column;
    // s_user keeps the hash in password_hash. This record is handed to the client after log-on, so
    // no column with "password" in its name may appear in it, whatever else is added to the
    // answer.
    for (const QString &name : columnsOf(user))
        EXPECT_FALSE(name.contains(QStringLiteral("password"))) << name.toStdString();
    EXPECT_EQ(user.at(QStringLiteral("_guid_")), adminGuid);
    EXPECT_EQ(user.at(QStringLiteral("user_role")), QStringLiteral("1"));
    EXPECT_EQ(user.at(QStringLiteral("user_role_desc")), QStringLiteral("系统管理员"));
    EXPECT_EQ(user.at(QStringLiteral("emp_guid")), adminEmpGuid);
    EXPECT_EQ(user.at(QStringLiteral("emp_type")), QStringLiteral("1"));
    EXPECT_EQ(user.at(QStringLiteral("emp_type_desc")), QStringLiteral("管理人员"));
    EXPECT_EQ(user.at(QStringLiteral("build_in_flag")), QStringLiteral("1"));
    EXPECT_EQ(user.at(QStringLiteral("obsolete_flag")), QStringLiteral("0"));
    EXPECT_TRUE(pelk::conv::isDate(user.at(QStringLiteral("enter_date"))));
    // An employee who has not left still has the column, with empty text as its value. Readers can
    // therefore use at() and test for emptiness.
    EXPECT_EQ(user.at(QStringLiteral("leave_date")), QString());

    const auto sessions = entryRow(QStringLiteral("session"));
    ASSERT_EQ(sessions.size(), 1u);
    const Row &s = sessions.front();
    EXPECT_EQ(s.at(QStringLiteral("_guid_")), session);
    // The fallback is 0, so an id that is not a number fails this check just like one that is
    // zero.
    EXPECT_GT(pelk::conv::strToLong(s.at(QStringLiteral("id")), 0), 0);
    EXPECT_TRUE(pelk::conv::isDate(s.at(QStringLiteral("logon_time"))));
    // An open session has no log-off time, and its safe_exit_flag further down is 0.
    // LogOffClosesTheSessionOnce checks the opposite state after pco.logoff.
    EXPECT_EQ(s.at(QStringLiteral("logoff_time")), QString());
    EXPECT_EQ(s.at(QStringLiteral("extra_info")), QString());
    EXPECT_EQ(s.at(QStringLiteral("station_name")), QStringLiteral("ws-01"));
    EXPECT_EQ(s.at(QStringLiteral("user_name")), QStringLiteral("系统管理员"));
    EXPECT_EQ(s.at(QStringLiteral("safe_exit_flag")), QStringLiteral("0"));
}

TEST_P(FirmDbFuncLibTest, EveryUserWithoutAnEmployeeStillHasNonEmptyCodes)
{
    addUser(QStringLiteral("{0000000A-0000-0000-0000-000000000002}"), QStringLiteral("clerk"), plainRoleGuid);
    // There is no employee row to take values from, so the answer has to fill in codes itself:
    // emp_type is "-1" and the role of an ordinary user "0", neither of them empty. emp_guid stays
    // empty and is what shows that no employee is linked.
    const Row user = firstRow(QStringLiteral("pco.getuserinfobyguid"),
                              {{QStringLiteral("guid"), QStringLiteral("{0000000A-0000-0000-0000-000000000002}")}});
    EXPECT_EQ(user.at(QStringLiteral("user_role")), QStringLiteral("0"));
    EXPECT_EQ(user.at(QStringLiteral("user_role_desc")), QStringLiteral("普通用户"));
    EXPECT_EQ(user.at(QStringLiteral("emp_type")), QStringLiteral("-1"));
    EXPECT_EQ(user.at(QStringLiteral("emp_guid")), QString());
}

TEST_P(FirmDbFuncLibTest, LogOffClosesTheSessionOnce)
{
    const QString session = QStringLiteral("{5E550000-0000-0000-0000-0000000000BB}");
    ASSERT_EQ(logOn(session, QStringLiteral("admin"))[QStringLiteral("result_code")], QStringLiteral("0"));
    // Closing answers a row with the session's GUID. The second pco.logoff at the end of the test
    // finds the session already closed and answers no row, yet still succeeds, so a repeated
    // log-off is harmless to the caller.
    const Row closed = firstRow(QStringLiteral("pco.logoff"), {{QStringLiteral("sessionguid"), session}}, true);
    EXPECT_EQ(closed.count(QStringLiteral("session_guid")) ? closed.at(QStringLiteral("session_guid")) : QString(), session);
    const Row info = firstRow(QStringLiteral("pco.getsessioninfobyguid"), {{QStringLiteral("guid"), session}});
    EXPECT_TRUE(pelk::conv::isDate(info.at(QStringLiteral("logoff_time"))));
    EXPECT_EQ(info.at(QStringLiteral("safe_exit_flag")), QStringLiteral("1"));
    EXPECT_TRUE(firstRow(QStringLiteral("pco.logoff"), {{QStringLiteral("sessionguid"), session}}, true).empty());
}

TEST_P(FirmDbFuncLibTest, ContactWithItsLogo)
{
    // The length is given explicitly: 8 signature bytes plus the 11 of "-logo-bytes" make 19. The
    // content holds 0x89 and both CR LF and LF, so a conversion to text or of line ends on the way
    // in or out would change it and fail the final comparison.
    const QByteArray logo("\x89PNG\r\n\x1a\n-logo-bytes", 19);
    const QString logoGuid = QStringLiteral("{10600000-0000-0000-0000-000000000001}");
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_contact_logo (_guid_, file_ext_name, file_content) VALUES ($1, '.png', $2)"),
        {logoGuid, logo}});
    // Links the logo to the firm's contact. The contact lookup below is expected to answer
    // file_ext_name from the logo row together with the contact's own columns, in a single row.
    m_conn->execute(pelk::db::Statement{QStringLiteral("UPDATE d_contact SET logo_guid = $1 WHERE _guid_ = $2"),
                                        {logoGuid, firmGuid}});

    QString xml;
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("pco.getcontactbyguid"));
    call.AddParam(QStringLiteral("guid"), firmGuid);
    ASSERT_TRUE(call.Save(xml));
    QString result;
    ASSERT_TRUE(m_engine.RunFunction(xml, result)) << m_engine.GetLastError().toStdString();
    // RunFunction answers a whole document, so the data element is cut out before its rows are
    // read. An empty result becomes an empty string, giving no rows, and the size check then
    // prints the raw answer.
    const auto rows = rowsOfXml(result.isEmpty() ? QString() : [&result]() {
        pelk::xml::Document doc;
        doc.loadXml(result);
        return doc.documentElement().selectSingleNode(QStringLiteral("data")).xml();
    }());
    ASSERT_EQ(rows.size(), 1u) << result.toStdString();
    const Row &contact = rows.front();
    EXPECT_EQ(contact.at(QStringLiteral("display_name")), QStringLiteral("测试律师事务所"));
    EXPECT_EQ(contact.at(QStringLiteral("logo_guid")), logoGuid);
    EXPECT_EQ(contact.at(QStringLiteral("file_ext_name")), QStringLiteral(".png"));
    EXPECT_EQ(contact.count(QStringLiteral("remark")), 1u);

    QTemporaryDir dir;
    // This function is given a path as its "file" parameter and writes the stored bytes there. The
    // content is thus checked in the file on disk and not in the XML answer.
    const QString target = dir.filePath(logoGuid + QStringLiteral(".png"));
    call.Reset();
    call.SetFunctionName(QStringLiteral("pco.getcontactlogofilebyguid"));
    call.AddParam(QStringLiteral("guid"), logoGuid);
    call.AddParam(QStringLiteral("file"), target);
    ASSERT_TRUE(call.Save(xml));
    ASSERT_TRUE(m_engine.RunFunction(xml, result)) << m_engine.GetLastError().toStdString();
    QFile file(target);
    // Opening read-only does not create the file, so this fails if the function reported success
    // without writing anything.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << result.toStdString();
    EXPECT_EQ(file.readAll(), logo);
}

TEST_P(FirmDbFuncLibTest, TableUpdateInfoAnswersTheChangeTimeOfALookupSource)
{
    // Puts the change time at a fixed moment in the past. The insert further down then has to give
    // a later time, and the test need not wait for the clock to move on.
    m_conn->execute(QStringLiteral("UPDATE s_table_update_info SET update_time = '2020-02-02 20:20:20' WHERE table_name = 'd_emp'"));
    EXPECT_EQ(firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), QStringLiteral("D_EMP")}})
                  .at(QStringLiteral("update_time")),
              QStringLiteral("2020-02-02 20:20:20"));
    // The change time must move by the insert itself: no call here tells the database to update
    // s_table_update_info.
    m_conn->execute(QStringLiteral("INSERT INTO d_emp (emp_name, emp_type) VALUES ('李四', 3)"));
    const QString moved =
        firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), QStringLiteral("d_emp")}})
            .at(QStringLiteral("update_time"));
    // A comparison of strings, which works because the times are written year first with fixed
    // widths, so text order is time order.
    EXPECT_GT(moved, QStringLiteral("2020-02-02 20:20:20"));
    EXPECT_TRUE(firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), QStringLiteral("no_such_list")}})
                    .empty());
}

TEST_P(FirmDbFuncLibTest, AllTableUpdateInfoAnswersEveryLookupSourceInOneCall)
{
    m_conn->execute(
        QStringLiteral("UPDATE s_table_update_info SET update_time = '2020-02-02 20:20:20' WHERE table_name = 'd_emp'"));
    // Touches d_dept after d_emp has been set back, so the two tables carry clearly different
    // times. At the end d_emp must still show the 2020 value, proving that a change to one table
    // does not move another's time.
    m_conn->execute(QStringLiteral("INSERT INTO d_dept (dept_name) VALUES ('测试部门甲')"));
    QString xml;
    ASSERT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("pco.getalltableupdateinfo"), nullptr, xml, false))
        << m_engine.GetLastError().toStdString();
    std::map<QString, QString> answered;
    for (const Row &row : rowsOfXml(xml)) {
        EXPECT_EQ(columnsOf(row), (QStringList{"table_name", "update_time"}));
        // Keyed by table name, so a repeated row would count once. If a table is missing from the
        // answer, the map stays smaller than the row count compared below.
        answered[row.at(QStringLiteral("table_name"))] = row.at(QStringLiteral("update_time"));
    }
    auto rs = m_conn->execute(QStringLiteral("SELECT COUNT(*) FROM s_table_update_info"));
    EXPECT_EQ(QString::number(answered.size()), rs->field(0).value().toString());
    for (const char *table : {"d_emp", "d_dept", "s_sys_config", "s_s_emp_type", "s_role"})
        EXPECT_EQ(answered.count(QString::fromLatin1(table)), 1u) << table;
    // The same times the one-table question answers, at the same precision.
    for (const char *name : {"d_emp", "d_dept"}) {
        const QString table = QString::fromLatin1(name);
        EXPECT_EQ(answered[table], firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), table}})
                                       .at(QStringLiteral("update_time")))
            << name;
    }
    EXPECT_EQ(answered[QStringLiteral("d_emp")], QStringLiteral("2020-02-02 20:20:20"));
    EXPECT_GT(answered[QStringLiteral("d_dept")], QStringLiteral("2020-02-02 20:20:20"));
}

TEST_P(FirmDbFuncLibTest, FunctionRightCheckAlwaysAnswersOneRowAndFailsClosed)
{
    // Four users for the right check: two with the same ordinary role, one disabled but with that
    // role, and one enabled without a role. The clerk and the helper differ only in the right
    // given to the helper personally below.
    const QString clerk = QStringLiteral("{0000000A-0000-0000-0000-000000000003}");
    const QString helper = QStringLiteral("{0000000A-0000-0000-0000-000000000004}");
    const QString gone = QStringLiteral("{0000000A-0000-0000-0000-000000000005}");
    const QString roleless = QStringLiteral("{0000000A-0000-0000-0000-000000000006}");
    addUser(clerk, QStringLiteral("clerk"), plainRoleGuid);
    addUser(helper, QStringLiteral("helper"), plainRoleGuid);
    addUser(gone, QStringLiteral("gone"), plainRoleGuid, 1);
    addUser(roleless, QStringLiteral("roleless"), QString());
    // A branch of its own: "案件" (9901) above "新建测试项" (99010001, key test.new); the plain role holds
    // the branch, and the helper alone may also maintain the system data.
    m_conn->execute(QStringLiteral(
        "INSERT INTO s_sys_func (_guid_, _name_, path_str, func_uid) VALUES "
        "('{F0000000-0000-0000-0000-000000000001}', '案件', '9901', NULL), "
        "('{F0000000-0000-0000-0000-000000000002}', '新建测试项', '99010001', 'test.new')"));
    // Grants the group row alone. The key test.new sits on path 99010001, which begins with the
    // group's 9901, so the clerk can hold it only if a granted branch reaches everything beneath
    // it.
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_role_func_ref (role_guid, func_guid) VALUES ($1, '{F0000000-0000-0000-0000-000000000001}')"),
        {plainRoleGuid}});
    // The right is picked by its key, so the test need not know the GUID the seed gave it. Only
    // the helper gets it; the clerk, with the same role, must still be refused.
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user_func_xref (user_guid, func_guid) "
                       "SELECT $1, _guid_ FROM s_sys_func WHERE func_uid = 'sysdata.mgmt'"),
        {helper}});
    // Both refusals carry code 1 and differ in their text alone: this one is for a valid user who
    // lacks the right, the next for a user who is disabled, unknown or empty.
    const QString refused = QStringLiteral("您没有使用该功能的权限。");
    const QString invalidUser = QStringLiteral("当前用户无效或已被停用。");
    struct Case
    {
        const char *name;
        QString user;
        QString uid;
        QString code;
        QString text;
    };
    const Case cases[] = {
        {"administrator holds every seeded right", adminGuid, QStringLiteral("role.mgmt"), QStringLiteral("0"), QString()},
        {"administrator, key no right names", adminGuid, QStringLiteral("case.nosuchcommand"), QStringLiteral("1"), refused},
        {"administrator, empty key", adminGuid, QString(), QStringLiteral("1"), refused},
        {"administrator, a pane toggle without its pane", adminGuid, QStringLiteral("ui.togglepane."),
         QStringLiteral("1"), refused},
        {"ordinary user, right two levels under a granted group", clerk, QStringLiteral("ui.togglepane.rpt"),
         QStringLiteral("0"), QString()},
        {"ordinary user, key in another letter case", clerk, QStringLiteral("UI.LogOff"), QStringLiteral("0"), QString()},
        {"ordinary user, right under a branch added later", clerk, QStringLiteral("test.new"), QStringLiteral("0"), QString()},
        {"ordinary user, administration of roles", clerk, QStringLiteral("role.mgmt"), QStringLiteral("1"), refused},
        {"ordinary user, an exemption", clerk, QStringLiteral("sys.unforcedapptoend"), QStringLiteral("1"), refused},
        {"ordinary user, key no right names", clerk, QStringLiteral("test.unnamed"), QStringLiteral("1"), refused},
        {"ordinary user, empty key", clerk, QString(), QStringLiteral("1"), refused},
        {"right given to the user", helper, QStringLiteral("sysdata.mgmt"), QStringLiteral("0"), QString()},
        {"right given to another user", clerk, QStringLiteral("sysdata.mgmt"), QStringLiteral("1"), refused},
        {"user without a role", roleless, QStringLiteral("ui.logoff"), QStringLiteral("1"), refused},
        // Characters whose case folds into an ASCII letter one way only name no key.
        {"Kelvin sign for k", adminGuid, QStringLiteral("des\u212Atop.mgmt"), QStringLiteral("1"), refused},
        {"long s for s", adminGuid, QStringLiteral("\u017Fys.unforcedapp"), QStringLiteral("1"), refused},
        {"disabled user", gone, QStringLiteral("ui.logoff"), QStringLiteral("1"), invalidUser},
        {"unknown user", QStringLiteral("{00000000-0000-0000-0000-00000000FFFF}"), QStringLiteral("ui.logoff"),
         QStringLiteral("1"), invalidUser},
        {"empty user", QString(), QStringLiteral("ui.logoff"), QStringLiteral("1"), invalidUser},
    };
    for (const Case &c : cases) {
        const Row row = firstRow(QStringLiteral("pco.AccValidateFun"),
                                 {{QStringLiteral("UserGUID"), c.user}, {QStringLiteral("uid"), c.uid}}, true);
        // ASSERT, because the at() calls below need both columns. It also checks the rule that
        // each question gets a row, even for an empty key or an empty user: a caller never has to
        // interpret silence.
        ASSERT_EQ(columnsOf(row), (QStringList{QStringLiteral("result_code"), QStringLiteral("result_str")})) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("result_code")), c.code) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("result_str")), c.text) << c.name;
    }

    // The rights a workstation keeps for a session: exactly the keys the check grants, for every key,
    // and the user's active flag; one row without a key when nothing is granted.
    QStringList allKeys;
    // The condition leaves out the groups: they have no key, and in SQL a NULL compared with '' is
    // not true either.
    for (auto rs = m_conn->execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE func_uid <> '' ORDER BY func_uid"));
         !rs->atEnd(); rs->moveNext())
        allKeys << rs->field(0).value().toString();
    // Covers each kind of user, including one not in the table and an empty GUID. For each of them
    // the list function and the single check have to come to the same result.
    for (const QString &who : {adminGuid, clerk, helper, gone, roleless,
                               QStringLiteral("{00000000-0000-0000-0000-00000000FFFF}"), QString()}) {
        SCOPED_TRACE(who.toStdString());
        auto list = items({{QStringLiteral("UserGUID"), who}});
        QString xml;
        ASSERT_TRUE(m_engine.SimpleGetDataItem(QStringLiteral("pco.getuserfuncrights"), list.get(), xml, false))
            << m_engine.GetLastError().toStdString();
        const auto rows = rowsOfXml(xml);
        ASSERT_FALSE(rows.empty());
        QStringList held;
        for (const Row &row : rows) {
            EXPECT_EQ(row.at(QStringLiteral("active")), rows.front().at(QStringLiteral("active")));
            // A row with an empty key is not a right. It is there to carry the active flag for a
            // user who holds nothing.
            if (!row.at(QStringLiteral("func_uid")).isEmpty())
                held << row.at(QStringLiteral("func_uid"));
        }
        // The roleless user is active although he holds no right, so active and "has rights" are
        // separate answers. The disabled user is the reverse: his role has rights, but he is
        // answered as inactive and gets none of them.
        const bool active = who == adminGuid || who == clerk || who == helper || who == roleless;
        EXPECT_EQ(rows.front().at(QStringLiteral("active")), active ? QStringLiteral("1") : QStringLiteral("0"));
        QStringList granted;
        // Asks the single check for each key in turn. If a row were missing, [] would give empty
        // text, which is not "0", so the key would count as refused.
        for (const QString &key : std::as_const(allKeys))
            if (firstRow(QStringLiteral("pco.AccValidateFun"), {{QStringLiteral("UserGUID"), who}, {QStringLiteral("uid"), key}},
                         true)[QStringLiteral("result_code")] == u"0")
                granted << key;
        // Both lists are sorted by Qt before comparing, since the database's own order may follow
        // another collation and differ between backends.
        held.sort();
        granted.sort();
        EXPECT_EQ(held, granted);
        // With 5 rights there must be 5 rows, with none exactly 1. A key reachable both by role
        // and by user therefore may not be listed twice.
        EXPECT_EQ(rows.size(), std::max<std::size_t>(1, std::size_t(granted.size())));
    }
}

TEST_P(FirmDbFuncLibTest, SeededRightsFormOneTreeAndTheRolesSplitAtAdministration)
{
    // The tree: 4 characters per level, every node under an existing parent, keys only on leaves, each
    // key an ASCII name in lower case.
    QMap<QString, QString> keyByPath;
    for (auto rs = m_conn->execute(QStringLiteral("SELECT path_str, func_uid FROM s_sys_func ORDER BY path_str"));
         !rs->atEnd(); rs->moveNext())
        keyByPath.insert(rs->field(0).value().toString(), rs->field(1).value().toString());
    // A lower bound, so that the tree checks below cannot pass on an empty or half-seeded table.
    ASSERT_GT(keyByPath.size(), 60);
    // Lower-case ASCII words joined by at least one dot. "ui.togglepane.rpt" matches, while "role"
    // fails for want of a dot and "UI.LogOff" for its capitals. The pattern is anchored, so the
    // whole key has to fit.
    const QRegularExpression keyForm(QRegularExpression::anchoredPattern(QStringLiteral("[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+")));
    QStringList keys;
    for (auto it = keyByPath.cbegin(); it != keyByPath.cend(); ++it) {
        const QString &path = it.key();
        EXPECT_TRUE(path.size() % 4 == 0 && !path.isEmpty()) << path.toStdString();
        // A path of 4 characters is a top node and has no parent. A longer one loses its last 4
        // characters to give its parent, as 99010001 gives 9901, and that row must exist.
        if (path.size() > 4) {
            EXPECT_TRUE(keyByPath.contains(path.left(path.size() - 4))) << path.toStdString();
        }
        // Sorted by path, a node's first child comes right after it.
        const auto next = std::next(it);
        const bool parent = next != keyByPath.cend() && next.key().startsWith(path);
        // Works both ways: a node with children must have no key, and a node without children must
        // have one. The last path has no successor and so counts as a leaf.
        EXPECT_EQ(it.value().isEmpty(), parent) << path.toStdString();
        if (!it.value().isEmpty()) {
            EXPECT_TRUE(keyForm.match(it.value()).hasMatch()) << it.value().toStdString();
            keys.append(it.value());
        }
    }

    // Through the check itself: the administrator holds every key; an ordinary user every key but
    // the administration of users, roles, rights, settings and master data, and the exemptions.
    const QString clerk = QStringLiteral("{0000000A-0000-0000-0000-000000000007}");
    addUser(clerk, QStringLiteral("clerk"), plainRoleGuid);
    // The full list of keys the ordinary role must not hold, partly written out and partly derived
    // below. A new seeded key kept from ordinary users has to be added here. A name that the seed
    // does not contain fails the test as well, because the list it is compared with is built from
    // the seeded keys.
    QStringList administration{QStringLiteral("role.mgmt"), QStringLiteral("deptemp.mgmt"),
                                     QStringLiteral("sysdata.mgmt"), QStringLiteral("casereason.mgmt"),
                                     QStringLiteral("mgmt.editdept"), QStringLiteral("sys.unlimitcharge"),
                                     QStringLiteral("sys.unforcedapp"), QStringLiteral("sys.unforcedapptoend")};
    // The role commands of the access engine belong to the administration of roles.
    for (const char *roleKey : {"role.new", "role.edit", "role.delete", "role.viewaccess", "role.editaccess",
                                "role.saveas", "role.editmember", "role.select"})
        administration.append(QString::fromLatin1(roleKey));
    // Changing and deleting other employees' shared and the firm's templates is administration too.
    administration.append(QStringLiteral("tpl.manage"));
    // And of the firm's materials.
    administration.append(QStringLiteral("mat.manage"));
    // Deciding any case document's approval is a special right, as the exemptions are.
    administration.append(QStringLiteral("case.doc.approveany"));
    // So are the firm's system options.
    administration.append(QStringLiteral("sysoption.mgmt"));
    // And the chart of the whole firm's income by legal department.
    administration.append(QStringLiteral("pelkrptservice2.chtincomebycategory"));
    // And the firm's lawyer-business statistics table.
    administration.append(QStringLiteral("pelkrptservice.casesfb_t3"));
    // And the firm's notices, the window and its commands.
    for (const char *noticeKey : {"info.mgmt", "pm.newinfo", "pm.editinfo", "pm.delinfo", "pm.viewinfo"})
        administration.append(QString::fromLatin1(noticeKey));
    // So do the master-data commands, but for their views (the users' excepted) and the choice of a
    // case's agency authorities, which are everyday work.
    for (const QString &key : std::as_const(keys)) {
        // Sorts the mgmt. keys: mgmt.viewuser stays administration although it begins with
        // mgmt.view, while any other view is everyday work. mgmt.editdept is skipped in the
        // condition below because it is already in the list, and a second entry would break the
        // comparison.
        const bool everyday =
            (key.startsWith(u"mgmt.view") && key != u"mgmt.viewuser") || key == u"mgmt.selectdealership";
        if (key.startsWith(u"mgmt.") && key != u"mgmt.editdept" && !everyday)
            administration.append(key);
    }
    QStringList refusedToClerk;
    for (const QString &key : std::as_const(keys)) {
        // Asks the real function for one user and the current key. Both roles are tested with the
        // same question, so a key missing from the administrator's rights shows up here as well.
        const auto code = [&](const QString &user) {
            return firstRow(QStringLiteral("pco.AccValidateFun"), {{QStringLiteral("UserGUID"), user}, {QStringLiteral("uid"), key}},
                            true)[QStringLiteral("result_code")];
        };
        EXPECT_EQ(code(adminGuid), QStringLiteral("0")) << key.toStdString();
        // Anything but 0 counts as refused, including an answer without a row.
        if (code(clerk) != u"0")
            refusedToClerk.append(key);
    }
    refusedToClerk.sort();
    QStringList expected = administration;
    expected.sort();
    EXPECT_EQ(refusedToClerk, expected);
}

TEST_P(FirmDbFuncLibTest, LoginIdChecks)
{
    // The function to ask, its parameters and the used_flag expected. The variant with excludeguid
    // is for checking an id against everyone but the given user: the administrator's own id is
    // free for himself but taken for someone else.
    struct Case
    {
        const char *name;
        QString function;
        Params params;
        QString used;
    };
    const Case cases[] = {
        {"taken", QStringLiteral("user.isidused"), {{QStringLiteral("id"), QStringLiteral("Admin")}}, QStringLiteral("1")},
        {"free", QStringLiteral("user.isidused"), {{QStringLiteral("id"), QStringLiteral("nobody")}}, QStringLiteral("0")},
        {"taken by the user himself", QStringLiteral("user.isidusedexcept"),
         {{QStringLiteral("id"), QStringLiteral("admin")}, {QStringLiteral("excludeguid"), adminGuid}}, QStringLiteral("0")},
        {"taken by another", QStringLiteral("user.isidusedexcept"),
         {{QStringLiteral("id"), QStringLiteral("admin")}, {QStringLiteral("excludeguid"), QStringLiteral("{00000000-0000-0000-0000-00000000FFFF}")}},
         QStringLiteral("1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstRow(c.function, c.params).at(QStringLiteral("used_flag")), c.used) << c.name;
}

TEST_P(FirmDbFuncLibTest, PasswordChangeWritesTheNewHashAndLoginIdOnlyOverTheVerifiedHash)
{
    // The direct queries in this test name no user. They rely on the administrator being the only
    // row in s_user, so adding a user here would make them ambiguous.
    const QString stored = scalar(*m_conn, QStringLiteral("SELECT password_hash FROM s_user"));
    const QString hash = pelk::crypto::hashPassword(QStringLiteral("Neues-Passwort-9"));
    // Passes the new hash and login id together with the hash the caller believes is stored. A row
    // comes back if the change was written, and an empty Row if the old hash did not match.
    const auto change = [this](const QString &oldHash, const QString &newHash, const QString &userId) {
        return firstRow(QStringLiteral("user.updatepsw"),
                        {{QStringLiteral("userguid"), adminGuid}, {QStringLiteral("psw"), newHash},
                         {QStringLiteral("userid"), userId}, {QStringLiteral("oldpsw"), oldHash}},
                        true);
    };

    // A hash other than the stored one (changed since it was verified) writes nothing.
    EXPECT_TRUE(change(pelk::crypto::hashPassword(adminPassword()), hash, QStringLiteral("chief")).empty());
    // The refused attempt was made with a new hash of the correct password. What counts is
    // therefore equality with the stored text, not whether the password is right. The login id is
    // read as well, since the two columns must change together or not at all.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT password_hash FROM s_user")), stored);
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT user_id FROM s_user")), QStringLiteral("admin"));

    const Row changed = change(stored, hash, QStringLiteral("chief"));
    EXPECT_EQ(changed.count(QStringLiteral("user_guid")) ? changed.at(QStringLiteral("user_guid")) : QString(), adminGuid);
    // The user has to be found under the new login id, which shows that id and hash were written
    // by the same call.
    const Row row = firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("chief")}}, true);
    EXPECT_EQ(row.at(QStringLiteral("user_guid")), adminGuid);
    EXPECT_TRUE(pelk::crypto::verifyPassword(row.at(QStringLiteral("password")), QStringLiteral("Neues-Passwort-9")));
    EXPECT_FALSE(pelk::crypto::verifyPassword(row.at(QStringLiteral("password")), adminPassword()));
    // The change must leave the user's other columns alone, such as the mark of a built-in user.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT build_in_flag FROM s_user")), QStringLiteral("1"));
    // The hash it replaced no longer opens the way.
    EXPECT_TRUE(change(stored, pelk::crypto::hashPassword(QStringLiteral("Dritter-Versuch")), QStringLiteral("x")).empty());

    // Anything but a hash is refused and changes nothing.
    auto clear = items({{QStringLiteral("userguid"), adminGuid}, {QStringLiteral("psw"), QStringLiteral("plain-text")},
                        {QStringLiteral("userid"), QStringLiteral("other")}, {QStringLiteral("oldpsw"), hash}});
    QString xml;
    // Called directly, because firstRow would record the refusal as a failure. Here the call
    // itself fails, unlike an outdated old hash, which succeeds without a row. The old hash passed
    // is the current one, so "plain-text" is what causes the refusal.
    EXPECT_FALSE(m_engine.SimpleExecuteSQL(QStringLiteral("user.updatepsw"), clear.get(), &xml, true));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT user_id FROM s_user")), QStringLiteral("chief"));
}

TEST_P(FirmDbFuncLibTest, RefusedLogOnIsRecordedAsAClosedSession)
{
    const auto refuse = [this](const QString &uid) {
        auto params = items({{QStringLiteral("uid"), uid}, {QStringLiteral("module"), QStringLiteral("pelk")},
                             {QStringLiteral("stationguid"), QStringLiteral("{11111111-2222-3333-4444-555555555555}")},
                             {QStringLiteral("stationname"), QStringLiteral("ws-01")}});
        // Starts with leftover text, so the empty-string check below proves that the call clears
        // the output and does not merely leave it alone.
        QString xml = QStringLiteral("old");
        EXPECT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("pco.logonrefused"), params.get(), &xml, true))
            << m_engine.GetLastError().toStdString();
        // Write-only: it answers no row.
        EXPECT_EQ(xml, QString());
    };
    refuse(QStringLiteral("ADMIN"));
    refuse(QStringLiteral("nobody"));
    // Longer than the record keeps: of the 200 characters the first 64 are expected in user_id
    // below. The call has to succeed with such input and not fail on the column's length.
    refuse(QString(200, u'x'));

    // Ordered by id, so the rows come back in the order in which the refusals were made.
    auto rs = m_conn->execute(QStringLiteral(
        "SELECT user_id, user_guid, result_code, station_guid, station_name, module_name, logon_time, logoff_time, id "
        "FROM s_logon_session ORDER BY id"));
    QStringList seen;
    for (; !rs->atEnd(); rs->moveNext()) {
        QStringList cols;
        // The first six columns go into the compared text. The two times differ from run to run,
        // so they are checked separately below.
        for (qint32 i = 0; i < 6; ++i)
            cols.append(text(rs->field(i).value()));
        seen.append(cols.join(u'|'));
        EXPECT_TRUE(pelk::conv::isDate(text(rs->field(6).value())));
        // Closed at once: never an open session.
        EXPECT_EQ(text(rs->field(7).value()), text(rs->field(6).value()));
    }
    // Begins with a separator because the user GUID comes before it. For "nobody" the row reads
    // "nobody||2|...", with nothing between the bars as no user is known. The login id is kept as
    // typed, hence "ADMIN" in capitals.
    const QString station = QStringLiteral("|2|{11111111-2222-3333-4444-555555555555}|ws-01|pelk");
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ADMIN|") + adminGuid + station, QStringLiteral("nobody|") + station,
                                 QString(64, u'x') + u'|' + station}));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE result_code = 0")),
              QStringLiteral("0"));
}

TEST_P(FirmDbFuncLibTest, SixteenClientsLogOnAtOnceAndEachGetsANumberOfItsOwn)
{
    // 16 clients in 4 rounds make 64 log-ons, the number both counts at the end must reach.
    constexpr int clients = 16;
    constexpr int rounds = 4;
    // One engine per client, so the log-ons meet in the database and not in an engine shared
    // between threads. They are all connected here, before any thread starts.
    std::vector<std::unique_ptr<PdaeDbAccessEngine>> engines;
    for (int i = 0; i < clients; ++i) {
        // The index is padded to two digits, so client 7 gets a GUID ending in 07 and all keys
        // keep their length. Each client has a user of its own, so none of them waits for
        // another's lock row.
        addUser(QStringLiteral("{0000000B-0000-0000-0000-0000000000%1}").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("user%1").arg(i), plainRoleGuid);
        auto engine = std::make_unique<PdaeDbAccessEngine>();
        // A failed ASSERT inside connectEngine leaves only that function. This wrapper ends the
        // test as well, so no thread works with an unconnected engine.
        ASSERT_NO_FATAL_FAILURE(connectEngine(*engine));
        engines.push_back(std::move(engine));
    }

    // One list per client, created before the threads start. Each thread writes to its own element
    // and the vector never grows, so no lock is needed. The lists are judged in the main thread
    // after the joins.
    std::vector<QStringList> failures(clients);
    for (int round = 0; round < rounds; ++round) {
        // A latch counts down once and cannot be reset, so each round has a new one.
        std::latch start(clients);
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            // The index is captured by value, since the loop changes it while threads are
            // starting. Everything else is taken by reference and stays valid because the threads
            // are joined within the same round.
            threads.emplace_back([&, i] {
                // Round and client together make the session key: round 2, client 5 gives
                // {5E550002-0000-0000-0000-000000000005}. No key repeats over all 64 log-ons.
                auto params = items({{QStringLiteral("sessionguid"), QStringLiteral("{5E55%1-0000-0000-0000-0000000000%2}")
                                                                         .arg(round, 4, 10, QLatin1Char('0'))
                                                                         .arg(i, 2, 10, QLatin1Char('0'))},
                                     {QStringLiteral("uid"), QStringLiteral("user%1").arg(i)},
                                     {QStringLiteral("status"), QStringLiteral("2")},
                                     {QStringLiteral("extrainfo"), QString()},
                                     {QStringLiteral("module"), QStringLiteral("pelk")},
                                     {QStringLiteral("stationguid"), QStringLiteral("{57A7%1-0000-0000-0000-000000000000}")
                                                                         .arg(i, 4, 10, QLatin1Char('0'))},
                                     {QStringLiteral("stationname"), QStringLiteral("ws-%1").arg(i)}});
                // The parameters are ready by now, so after the last thread arrives they all go
                // straight into the log-on and really overlap.
                start.arrive_and_wait();
                QString xml;
                if (!engines[i]->SimpleExecuteSQL(QStringLiteral("pco.logon"), params.get(), &xml, true))
                    failures[i].append(engines[i]->GetLastError());
                else if (rowsOfXml(xml).empty() || rowsOfXml(xml).front()[QStringLiteral("result_code")] != u"0")
                    failures[i].append(xml);
            });
        }
        // Joined before the next round, so a client's user is never logging on twice at the same
        // time.
        for (std::thread &t : threads)
            t.join();
    }
    for (int i = 0; i < clients; ++i)
        EXPECT_EQ(failures[i], QStringList()) << "client " << i;
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE result_code = 0")),
              QString::number(clients * rounds));
    // Two sessions that were given the same number would make this smaller than 64. The count
    // before it shows that none of them was lost or refused.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(DISTINCT id) FROM s_logon_session")),
              QString::number(clients * rounds));
}

TEST_P(FirmDbFuncLibTest, LookupListsWriteTheirDataFiles)
{
    // One employee each of types 3, 4, 5 and 2, the last with a leave date in the past. With the
    // seeded administrator, who is type 1, they are enough to tell the four employee lists apart.
    m_conn->execute(QStringLiteral(
        "INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, contact_guid, leave_date) VALUES "
        "('{E0000000-0000-0000-0000-000000000001}', '0101', '王律师', 3, '{C0000000-0000-0000-0000-000000000001}', NULL), "
        "('{E0000000-0000-0000-0000-000000000002}', '0102', '赵助理', 4, NULL, NULL), "
        "('{E0000000-0000-0000-0000-000000000003}', '0103', '钱秘书', 5, NULL, NULL), "
        "('{E0000000-0000-0000-0000-000000000004}', '0104', '孙律师', 2, NULL, '2001-01-01')"));
    // The file's expected header and the first column of its data rows, both in order. An empty
    // firstColumn means that just the header is checked.
    struct Case
    {
        const char *name;
        QStringList header;
        QStringList firstColumn;
    };
    const QStringList empHeader{QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                                QStringLiteral("_guid_"), QStringLiteral("emp_initials"), QStringLiteral("emp_type"),
                                QStringLiteral("dept_guid"), QStringLiteral("job_title"), QStringLiteral("leave_date")};
    // Traced for the employees above: nl.emplist has all five, even the one who left. nl.lawerlist
    // has type 3, nl.plalist types 3 and 4, and nl.nonplalist types 1 and 5. The employee of type
    // 2 who left appears in nl.emplist alone.
    const Case cases[] = {
        {"s_sys_config", {QStringLiteral("_guid_"), QStringLiteral("group_name"), QStringLiteral("option_name"), QStringLiteral("option_value")}, {}},
        {"s_s_emp_type", {QStringLiteral("_type_"), QStringLiteral("_name_"), QStringLiteral("_desc_"), QStringLiteral("_code_"), QStringLiteral("tag")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}},
        {"nl.emplist", empHeader, {adminEmpGuid, QStringLiteral("{E0000000-0000-0000-0000-000000000001}"),
                                   QStringLiteral("{E0000000-0000-0000-0000-000000000002}"),
                                   QStringLiteral("{E0000000-0000-0000-0000-000000000003}"),
                                   QStringLiteral("{E0000000-0000-0000-0000-000000000004}")}},
        {"nl.lawerlist", empHeader, {QStringLiteral("{E0000000-0000-0000-0000-000000000001}")}},
        {"nl.plalist", empHeader, {QStringLiteral("{E0000000-0000-0000-0000-000000000001}"),
                                   QStringLiteral("{E0000000-0000-0000-0000-000000000002}")}},
        {"nl.nonplalist", empHeader, {adminEmpGuid, QStringLiteral("{E0000000-0000-0000-0000-000000000003}")}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // A separate file for each function, so a list that is not written cannot be mistaken for
        // the one before it.
        const QString target = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".lkd"));
        PdaeFunctionCall call;
        call.SetFunctionName(QString::fromLatin1(c.name));
        call.AddParam(QStringLiteral("file"), target);
        QString xml;
        ASSERT_TRUE(call.Save(xml));
        QString result;
        ASSERT_TRUE(m_engine.RunFunction(xml, result)) << c.name << ": " << m_engine.GetLastError().toStdString();
        pelk::xml::Document doc;
        // Reads the file from disk, not the answer of the call. If it is missing or is not XML,
        // the answer is printed to show what the engine reported.
        ASSERT_TRUE(doc.load(target)) << c.name << ": " << result.toStdString();
        const pelk::xml::Node root = doc.documentElement();
        EXPECT_EQ(root.nodeName(), QStringLiteral("data")) << c.name;
        QStringList header;
        // Row 0 is the header and its cols carry a name attribute. The rows after it carry value
        // attributes, so the two kinds are read by separate queries.
        for (const pelk::xml::Node &col : root.selectNodes(QStringLiteral("row[@index='0']/col")))
            header.append(col.attribute(QStringLiteral("name")));
        EXPECT_EQ(header, c.header) << c.name;
        if (c.firstColumn.isEmpty())
            continue;
        QStringList first;
        // Takes the first col of each data row, which belongs to the first header name: emp_guid
        // for the employee lists and _type_ for s_s_emp_type.
        for (const pelk::xml::Node &row : root.selectNodes(QStringLiteral("row[@index!='0']")))
            first.append(row.selectSingleNode(QStringLiteral("col")).attribute(QStringLiteral("value")));
        EXPECT_EQ(first, c.firstColumn) << c.name;
    }
}

// Supplies the backends to the TEST_P bodies above: each of them runs once per backend, with the
// backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbFuncLibTest, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
