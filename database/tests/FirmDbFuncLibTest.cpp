// SPDX-License-Identifier: GPL-3.0-or-later
// The definition files: every file loads with no failed line, and the foundation's functions run on a
// seeded database of either backend and answer the columns their callers read.
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "PelkPassword.h"
#include "XmlDocument.h"
#include "clsPdaeFunctionDefLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace firmdbtest;

namespace {

const QString adminGuid = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString adminEmpGuid = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString firmGuid = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
const QString plainRoleGuid = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");

QStringList funclibFiles()
{
    const QDir dir(sourceFolder(QStringLiteral("funclib")));
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

// The lines of a load report that name a definition ("> name: result").
QStringList failedLines(const QString &report)
{
    QStringList failed;
    for (const QString &line : report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("> ")) && !line.contains(QStringLiteral(": Success. (")))
            failed.append(line);
    }
    return failed;
}

using Params = std::vector<std::pair<QString, QString>>;
using Row = std::map<QString, QString>;

std::unique_ptr<PcuGeneralItems> items(const Params &params)
{
    auto list = std::make_unique<PcuGeneralItems>();
    for (const auto &[name, value] : params)
        list->Add(name, value);
    return list;
}

// The "col" elements of a row XML (or of the rows of a data entry) by name.
std::vector<Row> rowsOfXml(const QString &xml)
{
    std::vector<Row> rows;
    if (xml.isEmpty())
        return rows;
    pelk::xml::Document doc;
    if (!doc.loadXml(xml))
        return {{{QStringLiteral("<unreadable>"), xml}}};
    const pelk::xml::Node root = doc.documentElement();
    QList<pelk::xml::Node> rowNodes;
    if (root.nodeName() == u"row")
        rowNodes.append(root);
    else
        rowNodes = root.selectNodes(QStringLiteral("row[@index!='0']"));
    for (const pelk::xml::Node &r : rowNodes) {
        Row row;
        for (const pelk::xml::Node &col : r.selectNodes(QStringLiteral("col")))
            row[col.attribute(QStringLiteral("name"))] = col.attribute(QStringLiteral("value"));
        rows.push_back(row);
    }
    return rows;
}

QStringList columnsOf(const Row &row)
{
    QStringList names;
    for (const auto &entry : row)
        names.append(entry.first);
    return names;
}

class FirmDbFuncLibTest : public pelk::db::test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_conn = open(database().connectionString());
        pelk::firmdb::FirmDatabase db(*m_conn);
        db.upgrade(schemaScripts());
        db.seed(seedScripts(), seedSettings());
        ASSERT_NE(m_engine.SetDatabaseConnectionString(database().connectionString()), nullptr)
            << m_engine.GetLastError().toStdString();
        for (const QString &file : funclibFiles()) {
            QString report;
            ASSERT_TRUE(m_engine.LoadFunctionDefs(file, report)) << m_engine.GetLastError().toStdString();
        }
    }

    // The first row of a call, through the member its callers use.
    Row firstRow(const QString &function, const Params &params, bool execute = false)
    {
        auto list = items(params);
        QString xml;
        const bool ok = execute ? m_engine.SimpleExecuteSQL(function, list.get(), &xml, true)
                                : m_engine.SimpleGetDataItem(function, list.get(), xml, true);
        EXPECT_TRUE(ok) << function.toStdString() << ": " << m_engine.GetLastError().toStdString();
        const auto rows = rowsOfXml(xml);
        return rows.empty() ? Row() : rows.front();
    }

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

    void addUser(const QString &guid, const QString &id, const QString &role, qint32 obsolete = 0)
    {
        m_conn->execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid, obsolete_flag) VALUES ($1, $2, $2, $3, $4)"),
            {guid, id, role, qint64(obsolete)}});
    }

    std::unique_ptr<pelk::db::Connection> m_conn;
    PdaeDbAccessEngine m_engine;
};

} // namespace

TEST(FirmDbFuncLib, EveryDefinitionFileLoadsWithNoFailedLine)
{
    const QStringList files = funclibFiles();
    ASSERT_GE(files.size(), 3);
    for (const QString &file : files) {
        clsPdaeFunctionDefLibrary lib;
        QString report;
        EXPECT_TRUE(lib.LoadFunctionDefs(file, report)) << file.toStdString() << ": " << lib.GetLastError().toStdString();
        EXPECT_EQ(failedLines(report), QStringList()) << file.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral(" functions loaded(0 failed, "))) << report.toStdString();
    }
}

TEST_P(FirmDbFuncLibTest, EveryDefinitionFileLoadsIntoAConnectedEngine)
{
    PdaeDbAccessEngine engine;
    ASSERT_NE(engine.SetDatabaseConnectionString(database().connectionString()), nullptr);
    for (const QString &file : funclibFiles()) {
        QString report;
        EXPECT_TRUE(engine.LoadFunctionDefs(file, report)) << engine.GetLastError().toStdString();
        EXPECT_EQ(failedLines(report), QStringList()) << file.toStdString();
    }
    for (const char *name : {"pco.getuserpwd", "pco.logon", "pco.getuserinfobyguid", "pco.getsessioninfobyguid",
                             "pco.logoff", "pco.getcontactbyguid", "pco.getcontactlogofilebyguid", "pco.getservertime",
                             "pco.gettableupdateinfo", "pco.AccValidateFun", "user.isidused", "user.isidusedexcept",
                             "user.updatepsw", "s_sys_config", "s_s_emp_type", "nl.emplist", "nl.lawerlist",
                             "nl.plalist", "nl.nonplalist"})
        EXPECT_TRUE(engine.IsFunctionDefined(QString::fromLatin1(name))) << name;
    // Its only caller-given table name would go into the statement; it is deliberately not defined.
    EXPECT_FALSE(engine.IsFunctionDefined(QStringLiteral("pco.updatecreatetime")));
}

TEST_P(FirmDbFuncLibTest, ServerTimeIsTheDatabasesCurrentTime)
{
    const Row row = firstRow(QStringLiteral("pco.getservertime"), {});
    const auto time = pelk::conv::toDateTime(row.count(QStringLiteral("servertime")) ? row.at(QStringLiteral("servertime")) : QString());
    ASSERT_TRUE(time.has_value());
    EXPECT_LE(qAbs(time->secsTo(QDateTime::currentDateTime())), 5);
}

TEST_P(FirmDbFuncLibTest, GetUserPwdAnswersTheGuidAndTheHashOfTheLoginIdOnly)
{
    const Row admin = firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("ADMIN")}}, true);
    EXPECT_EQ(columnsOf(admin), (QStringList{QStringLiteral("password"), QStringLiteral("user_guid")}));
    EXPECT_EQ(admin.at(QStringLiteral("user_guid")), adminGuid);
    EXPECT_TRUE(pelk::crypto::verifyPassword(admin.at(QStringLiteral("password")), adminPassword()));
    EXPECT_FALSE(pelk::crypto::verifyPassword(admin.at(QStringLiteral("password")), QStringLiteral("wrong")));
    EXPECT_TRUE(firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("nobody")}}, true).empty());
    // A typed id is a value, never SQL.
    EXPECT_TRUE(firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("x' OR '1'='1")}}, true).empty());
}

TEST_P(FirmDbFuncLibTest, LogOnOpensASessionOrRefusesWithARow)
{
    addUser(QStringLiteral("{0000000A-0000-0000-0000-000000000001}"), QStringLiteral("gone"), plainRoleGuid, 1);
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
        const QString session = QStringLiteral("{5E550000-0000-0000-0000-00000000000%1}").arg(++n);
        const Row row = logOn(session, c.uid);
        EXPECT_EQ(columnsOf(row), (QStringList{QStringLiteral("result_code"), QStringLiteral("result_str"),
                                               QStringLiteral("session_guid"), QStringLiteral("user_guid")}))
            << c.name;
        if (row.empty())
            continue;
        EXPECT_EQ(row.at(QStringLiteral("result_code")), c.code) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("result_str")), c.text) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("session_guid")), session) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("user_guid")), c.user) << c.name;
        // Only an opened session can be read back.
        const Row info = firstRow(QStringLiteral("pco.getsessioninfobyguid"), {{QStringLiteral("guid"), session}});
        EXPECT_EQ(info.empty(), c.code != u"0") << c.name;
    }
}

TEST_P(FirmDbFuncLibTest, LogOnDataHoldsTheUserAndSessionRecordsTheParseNeeds)
{
    const QString session = QStringLiteral("{5E550000-0000-0000-0000-0000000000AA}");
    ASSERT_EQ(logOn(session, QStringLiteral("admin"))[QStringLiteral("result_code")], QStringLiteral("0"));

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
    for (const char *column : {"_guid_", "user_id", "user_name", "user_role", "user_role_desc", "emp_guid", "build_in_flag",
                               "obsolete_flag", "emp_id", "emp_initials", "emp_type", "emp_type_desc", "job_title",
                               "enter_date", "leave_date", "contact_guid", "dept_guid", "dept_name"})
        EXPECT_EQ(user.count(QString::fromLatin1(column)), 1u) << column;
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
    EXPECT_EQ(user.at(QStringLiteral("leave_date")), QString());

    const auto sessions = entryRow(QStringLiteral("session"));
    ASSERT_EQ(sessions.size(), 1u);
    const Row &s = sessions.front();
    EXPECT_EQ(s.at(QStringLiteral("_guid_")), session);
    EXPECT_GT(pelk::conv::strToLong(s.at(QStringLiteral("id")), 0), 0);
    EXPECT_TRUE(pelk::conv::isDate(s.at(QStringLiteral("logon_time"))));
    EXPECT_EQ(s.at(QStringLiteral("logoff_time")), QString());
    EXPECT_EQ(s.at(QStringLiteral("extra_info")), QString());
    EXPECT_EQ(s.at(QStringLiteral("station_name")), QStringLiteral("ws-01"));
    EXPECT_EQ(s.at(QStringLiteral("user_name")), QStringLiteral("系统管理员"));
    EXPECT_EQ(s.at(QStringLiteral("safe_exit_flag")), QStringLiteral("0"));
}

TEST_P(FirmDbFuncLibTest, EveryUserWithoutAnEmployeeStillHasNonEmptyCodes)
{
    addUser(QStringLiteral("{0000000A-0000-0000-0000-000000000002}"), QStringLiteral("clerk"), plainRoleGuid);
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
    const Row closed = firstRow(QStringLiteral("pco.logoff"), {{QStringLiteral("sessionguid"), session}}, true);
    EXPECT_EQ(closed.count(QStringLiteral("session_guid")) ? closed.at(QStringLiteral("session_guid")) : QString(), session);
    const Row info = firstRow(QStringLiteral("pco.getsessioninfobyguid"), {{QStringLiteral("guid"), session}});
    EXPECT_TRUE(pelk::conv::isDate(info.at(QStringLiteral("logoff_time"))));
    EXPECT_EQ(info.at(QStringLiteral("safe_exit_flag")), QStringLiteral("1"));
    EXPECT_TRUE(firstRow(QStringLiteral("pco.logoff"), {{QStringLiteral("sessionguid"), session}}, true).empty());
}

TEST_P(FirmDbFuncLibTest, ContactWithItsLogo)
{
    const QByteArray logo("\x89PNG\r\n\x1a\n-logo-bytes", 19);
    const QString logoGuid = QStringLiteral("{10600000-0000-0000-0000-000000000001}");
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_contact_logo (_guid_, file_ext_name, file_content) VALUES ($1, '.png', $2)"),
        {logoGuid, logo}});
    m_conn->execute(pelk::db::Statement{QStringLiteral("UPDATE d_contact SET logo_guid = $1 WHERE _guid_ = $2"),
                                        {logoGuid, firmGuid}});

    QString xml;
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("pco.getcontactbyguid"));
    call.AddParam(QStringLiteral("guid"), firmGuid);
    ASSERT_TRUE(call.Save(xml));
    QString result;
    ASSERT_TRUE(m_engine.RunFunction(xml, result)) << m_engine.GetLastError().toStdString();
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
    const QString target = dir.filePath(logoGuid + QStringLiteral(".png"));
    call.Reset();
    call.SetFunctionName(QStringLiteral("pco.getcontactlogofilebyguid"));
    call.AddParam(QStringLiteral("guid"), logoGuid);
    call.AddParam(QStringLiteral("file"), target);
    ASSERT_TRUE(call.Save(xml));
    ASSERT_TRUE(m_engine.RunFunction(xml, result)) << m_engine.GetLastError().toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << result.toStdString();
    EXPECT_EQ(file.readAll(), logo);
}

TEST_P(FirmDbFuncLibTest, TableUpdateInfoAnswersTheChangeTimeOfALookupSource)
{
    m_conn->execute(QStringLiteral("UPDATE s_table_update_info SET update_time = '2020-02-02 20:20:20' WHERE table_name = 'd_emp'"));
    EXPECT_EQ(firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), QStringLiteral("D_EMP")}})
                  .at(QStringLiteral("update_time")),
              QStringLiteral("2020-02-02 20:20:20"));
    m_conn->execute(QStringLiteral("INSERT INTO d_emp (emp_name, emp_type) VALUES ('李四', 3)"));
    const QString moved =
        firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), QStringLiteral("d_emp")}})
            .at(QStringLiteral("update_time"));
    EXPECT_GT(moved, QStringLiteral("2020-02-02 20:20:20"));
    EXPECT_TRUE(firstRow(QStringLiteral("pco.gettableupdateinfo"), {{QStringLiteral("table"), QStringLiteral("no_such_list")}})
                    .empty());
}

TEST_P(FirmDbFuncLibTest, FunctionRightCheckAlwaysAnswersOneRow)
{
    const QString clerk = QStringLiteral("{0000000A-0000-0000-0000-000000000003}");
    const QString helper = QStringLiteral("{0000000A-0000-0000-0000-000000000004}");
    const QString gone = QStringLiteral("{0000000A-0000-0000-0000-000000000005}");
    addUser(clerk, QStringLiteral("clerk"), plainRoleGuid);
    addUser(helper, QStringLiteral("helper"), plainRoleGuid);
    addUser(gone, QStringLiteral("gone"), plainRoleGuid, 1);
    // A tree: "案件" (0001) above "新建案件" (00010001, key case.new) and "删除案件" (00010002, key case.delete).
    m_conn->execute(QStringLiteral(
        "INSERT INTO s_sys_func (_guid_, _name_, path_str, func_uid) VALUES "
        "('{F0000000-0000-0000-0000-000000000001}', '案件', '0001', NULL), "
        "('{F0000000-0000-0000-0000-000000000002}', '新建案件', '00010001', 'case.new'), "
        "('{F0000000-0000-0000-0000-000000000003}', '删除案件', '00010002', 'case.delete'), "
        "('{F0000000-0000-0000-0000-000000000004}', '系统设置', '0002', 'sysoption.mgmt')"));
    // The plain role holds the whole case branch; the helper alone may also change the settings.
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_role_func_ref (role_guid, func_guid) VALUES ($1, '{F0000000-0000-0000-0000-000000000001}')"),
        {plainRoleGuid}});
    m_conn->execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO s_user_func_xref (user_guid, func_guid) VALUES ($1, '{F0000000-0000-0000-0000-000000000004}')"),
        {helper}});
    struct Case
    {
        const char *name;
        QString user;
        QString uid;
        QString code;
    };
    const Case cases[] = {
        {"administrator holds every right", adminGuid, QStringLiteral("sysoption.mgmt"), QStringLiteral("0")},
        {"key under no right", clerk, QStringLiteral("ui.togglepane.rpt"), QStringLiteral("0")},
        {"right under a granted branch", clerk, QStringLiteral("case.new"), QStringLiteral("0")},
        {"key in another letter case", clerk, QStringLiteral("Case.Delete"), QStringLiteral("0")},
        {"right the role lacks", clerk, QStringLiteral("sysoption.mgmt"), QStringLiteral("1")},
        {"right given to the user", helper, QStringLiteral("sysoption.mgmt"), QStringLiteral("0")},
        {"disabled user", gone, QStringLiteral("ui.togglepane.rpt"), QStringLiteral("1")},
        {"unknown user", QStringLiteral("{00000000-0000-0000-0000-00000000FFFF}"), QStringLiteral("case.new"),
         QStringLiteral("1")},
        {"empty user", QString(), QStringLiteral("case.new"), QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        const Row row = firstRow(QStringLiteral("pco.AccValidateFun"),
                                 {{QStringLiteral("UserGUID"), c.user}, {QStringLiteral("uid"), c.uid}}, true);
        ASSERT_EQ(columnsOf(row), (QStringList{QStringLiteral("result_code"), QStringLiteral("result_str")})) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("result_code")), c.code) << c.name;
        EXPECT_EQ(row.at(QStringLiteral("result_str")).isEmpty(), false) << c.name;
    }
}

TEST_P(FirmDbFuncLibTest, LoginIdChecks)
{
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

TEST_P(FirmDbFuncLibTest, PasswordChangeWritesTheNewHashAndLoginIdOnly)
{
    const QString hash = pelk::crypto::hashPassword(QStringLiteral("Neues-Passwort-9"));
    auto params = items({{QStringLiteral("userguid"), adminGuid}, {QStringLiteral("psw"), hash},
                         {QStringLiteral("userid"), QStringLiteral("chief")}});
    ASSERT_TRUE(m_engine.SimpleUpdateDataItem(QStringLiteral("user.updatepsw"), params.get(), QString()))
        << m_engine.GetLastError().toStdString();
    const Row row = firstRow(QStringLiteral("pco.getuserpwd"), {{QStringLiteral("UserID"), QStringLiteral("chief")}}, true);
    EXPECT_EQ(row.at(QStringLiteral("user_guid")), adminGuid);
    EXPECT_TRUE(pelk::crypto::verifyPassword(row.at(QStringLiteral("password")), QStringLiteral("Neues-Passwort-9")));
    EXPECT_FALSE(pelk::crypto::verifyPassword(row.at(QStringLiteral("password")), adminPassword()));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT build_in_flag FROM s_user")), QStringLiteral("1"));

    // Anything but a hash is refused and changes nothing.
    auto clear = items({{QStringLiteral("userguid"), adminGuid}, {QStringLiteral("psw"), QStringLiteral("plain-text")},
                        {QStringLiteral("userid"), QStringLiteral("other")}});
    EXPECT_FALSE(m_engine.SimpleUpdateDataItem(QStringLiteral("user.updatepsw"), clear.get(), QString()));
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT user_id FROM s_user")), QStringLiteral("chief"));
}

TEST_P(FirmDbFuncLibTest, LookupListsWriteTheirDataFiles)
{
    m_conn->execute(QStringLiteral(
        "INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, contact_guid, leave_date) VALUES "
        "('{E0000000-0000-0000-0000-000000000001}', '0101', '王律师', 3, '{C0000000-0000-0000-0000-000000000001}', NULL), "
        "('{E0000000-0000-0000-0000-000000000002}', '0102', '赵助理', 4, NULL, NULL), "
        "('{E0000000-0000-0000-0000-000000000003}', '0103', '钱秘书', 5, NULL, NULL), "
        "('{E0000000-0000-0000-0000-000000000004}', '0104', '孙律师', 2, NULL, '2001-01-01')"));
    struct Case
    {
        const char *name;
        QStringList header;
        QStringList firstColumn;
    };
    const QStringList empHeader{QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                                QStringLiteral("_guid_"), QStringLiteral("emp_initials"), QStringLiteral("emp_type"),
                                QStringLiteral("dept_guid"), QStringLiteral("job_title"), QStringLiteral("leave_date")};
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
        const QString target = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".lkd"));
        PdaeFunctionCall call;
        call.SetFunctionName(QString::fromLatin1(c.name));
        call.AddParam(QStringLiteral("file"), target);
        QString xml;
        ASSERT_TRUE(call.Save(xml));
        QString result;
        ASSERT_TRUE(m_engine.RunFunction(xml, result)) << c.name << ": " << m_engine.GetLastError().toStdString();
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.load(target)) << c.name << ": " << result.toStdString();
        const pelk::xml::Node root = doc.documentElement();
        EXPECT_EQ(root.nodeName(), QStringLiteral("data")) << c.name;
        QStringList header;
        for (const pelk::xml::Node &col : root.selectNodes(QStringLiteral("row[@index='0']/col")))
            header.append(col.attribute(QStringLiteral("name")));
        EXPECT_EQ(header, c.header) << c.name;
        if (c.firstColumn.isEmpty())
            continue;
        QStringList first;
        for (const pelk::xml::Node &row : root.selectNodes(QStringLiteral("row[@index!='0']")))
            first.append(row.selectSingleNode(QStringLiteral("col")).attribute(QStringLiteral("value")));
        EXPECT_EQ(first, c.firstColumn) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbFuncLibTest, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
