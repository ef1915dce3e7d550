// SPDX-License-Identifier: GPL-3.0-or-later
// The contacts engine on a seeded firm database, both backends: the library started from a test
// installation with its lookup lists, and the contact helper and the library's right checks on the
// contact rule of the database, the helper's own masking agreeing with what the database shows.
#include "ContactLib.h"
#include "clsContactHelper.h"

#include "ScriptedContactWindows.h"

#include "HostDataDbFixture.h"
#include "HostInstallationTest.h"

#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"

#include "MessageRecorder.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

// The first test asks the library manager for the library by this name. ContactLib must report the
// same text as its ModuleObject, or the lookup answers null and the test stops there.
const QString kContactLib = QStringLiteral("PelkCmdEngine.ContactLib");

// The ids stand here by hand and are not read from the library, so a list dropped from it is not
// hidden by the test. A list added to the library has to be added here too.
const QStringList kContactLists{
    QStringLiteral("s_s_contact_idcard_type"), QStringLiteral("s_s_company_category"),
    QStringLiteral("s_s_contact_title"),       QStringLiteral("s_s_nationality"),
    QStringLiteral("s_s_a_country"),           QStringLiteral("s_s_a_province"),
    QStringLiteral("s_s_a_city"),              QStringLiteral("s_l_contact_method"),
    QStringLiteral("s_s_contact_gender"),      QStringLiteral("s_s_contact_customer_type"),
    QStringLiteral("s_s_contact_share_content"), QStringLiteral("s_s_emp_type"),
};

// The using-declaration makes DataListener callable from the tests, which compare the pointer it
// holds with the one the host hands out.
class ListeningContactLib : public ContactLib
{
public:
    using ContactLib::DataListener;
};

class ContactEngineStartup : public HostInstallationTest
{
};

} // namespace

// Works on the library object the host's manager created from the installation, then compares it
// with the database rows the library depends on: the update record of each lookup list and the
// right of each command.
TEST_P(ContactEngineStartup, LibraryListedInTheInstallationStartsWithItsLookupLists)
{
    // Loading creates the library objects and the next step initializes them, so the order is
    // fixed. Both are fatal checks, because what follows uses the objects they leave behind.
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(kContactLib);
    ASSERT_NE(lib, nullptr);
    // The command is written CON.View on purpose: finding the library by command must not depend
    // on the letter case of the name.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='CON.View'/>")), lib);
    // The installed file configures every command, so each is enabled.
    ContactLib table;
    // This second library has no host and no configuration and serves only as a source of command
    // names. Whether a command is enabled is asked of the installed one, so a command added to the
    // table without a group in the installed file fails here.
    for (const PcuCommandTable::Row &row : table.CommandTable()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='%1'/>").arg(row.name)), lib);
    }
    QString info;
    // The answer is the configured group without its id, so a caller sees just the options. The
    // caption comes from the installed file and changes with it.
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='con.delete'/>"), info)) << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"删除联系人\"/></group>"));

    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    ASSERT_NE(lookup, nullptr);
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    // Two things are needed per list: the host can deliver it as XML, and s_table_update_info has
    // a row under the same id. The list id is also the table name there.
    for (const QString &id : kContactLists) {
        SCOPED_TRACE(id.toStdString());
        QString data;
        ASSERT_TRUE(lookup->GetLookupDataXml(id, data)) << lookup->GetLastError().toStdString();
        EXPECT_TRUE(data.startsWith(QStringLiteral("<data"))) << data.left(200).toStdString();
        auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT update_time FROM s_table_update_info WHERE table_name = $1"), {id}});
        EXPECT_FALSE(rs->atEnd());
    }

    // Each command has its right, in a group the ordinary users' role holds.
    QSet<QString> seeded;
    // Collects the rights below one branch of the function tree. QSet compares exact letters, so a
    // seeded func_uid must match the command's name in the table in letter case as well, although
    // dispatching a command ignores case.
    for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE path_str LIKE '00050100%'"));
         !rs->atEnd(); rs->moveNext())
        seeded.insert(rs->field(0).value().toString());
    for (const PcuCommandTable::Row &row : table.CommandTable())
        EXPECT_TRUE(seeded.contains(row.name)) << row.name.toStdString();
}

// Follows the listener through the library's life: null before a host is set, the host's contact
// listener while it is set, null again afterwards. The casts to QObject let both sides be compared
// as the same pointer type.
TEST_P(ContactEngineStartup, ListensToTheContactGroupOfItsHost)
{
    ListeningContactLib lib;
    EXPECT_EQ(lib.DataListener(), nullptr);
    lib.SetHostObject(host.get());
    ASSERT_NE(lib.DataListener(), nullptr);
    EXPECT_EQ(static_cast<QObject *>(lib.DataListener()), host->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
    // The contact logs are told on the same listener.
    EXPECT_EQ(static_cast<QObject *>(lib.DataListener()), host->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACTLOG));
    // Taking the host away must also drop the listener, or the library would go on holding a
    // pointer obtained from a host it has left.
    lib.SetHostObject(nullptr);
    EXPECT_EQ(lib.DataListener(), nullptr);
}

// Runs each test of the suite once per backend, with the backend's name in the test name, so a
// rule that holds on one database only shows up at once.
INSTANTIATE_TEST_SUITE_P(Backends, ContactEngineStartup, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

namespace {

// Employee and user are two records with two GUIDs. Ownership of a contact goes by the employee
// (create_emp_guid), while a personal grant in d_access_res goes by the user, so mixing them up
// changes what a test proves.
const QString kColleagueEmp = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000E1}");
const QString kColleagueUser = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000F1}");

// Takes one digit: contactGuid(7) ends in 0007. A value of 10 or more would make the last group
// too long for a GUID.
QString contactGuid(int content)
{
    return QStringLiteral("{C0A7C000-0000-0000-0000-00000000000%1}").arg(content);
}

// Opens the masking step to the test, so that it can be fed a row directly instead of going
// through a window or a command.
class MaskingHelper : public clsContactHelper
{
public:
    using clsContactHelper::prvMaskContactData;
};

// The administrator's contacts: private (9) and shared to all with the contents 0, 1, 6 and 7; a
// colleague logged on.
class ContactRuleOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    // The order matters: the base fixture prepares the database and host, the rows follow, and the
    // log-on comes last because it names a user inserted just before. A fatal failure inside a
    // called function only leaves that function, hence the wrapping checks.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        // The employee goes in before the user, whose emp_guid refers to it.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'K9', '同事', 3)"),
                {kColleagueEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'colleague', '同事', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kColleagueUser, kColleagueEmp});
        // Each pair is share content and share level. The content is also the last digit of the
        // GUID and of the contact number: {6, 1} becomes contact R-6 with level 1 and content 6.
        // Level 0 makes contact 9 private.
        const std::pair<int, int> contacts[] = {{0, 1}, {1, 1}, {6, 1}, {7, 1}, {9, 0}};
        // The insert gives each column compared by the masking test a value that is neither empty
        // nor zero, so a hidden column cannot be mistaken for a shown one. In the argument list
        // the level comes before the content, the reverse of the pair.
        for (const auto &[content, level] : contacts)
            Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, "
                                   "share_level, share_content, company_flag, tel_o, email, a_city, gender, "
                                   "idcard_type, idcard_no, job_title, company_name, spouse_name, remark) VALUES "
                                   "($1, $2, '张三', $3, $4, $5, 0, '010-1', 'z@x.cn', '北京', 1, 2, '110', '经理', "
                                   "'某公司', '李四', '老客户')"),
                    {contactGuid(content), QStringLiteral("R-%1").arg(content), kAdminEmp, level, content});
        ASSERT_NO_FATAL_FAILURE(LogOn(kColleagueUser, QStringLiteral("colleague"), kColleagueEmp));
    }

    // The contact as con.getcontactitem answers it for the employee; empty when it has no row.
    QString Read(const QString &sContact, const QString &sEmp)
    {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sContact);
        params.Add(QStringLiteral("empguid"), sEmp);
        QString row;
        // A function that returns a value cannot use a fatal check, so a failed call is reported
        // here and the caller goes on with an empty row.
        EXPECT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, row, true))
            << host->GetPDAEngine()->GetLastError().toStdString();
        return row;
    }
};

} // namespace

// The sharing rule exists twice, in the helper and in the database. The owner's full row goes
// through the helper's masking and is compared, column by column, with the row the database itself
// gives the colleague, so a change to one side alone fails here.
TEST_P(ContactRuleOnFirmDatabase, MaskingAgreesWithWhatTheDatabaseShows)
{
    const QStringList masked{QStringLiteral("tel_o"),       QStringLiteral("email"),       QStringLiteral("a_city"),
                             QStringLiteral("gender"),      QStringLiteral("idcard_type"), QStringLiteral("idcard_no"),
                             QStringLiteral("job_title"),   QStringLiteral("company_name"), QStringLiteral("spouse_name"),
                             QStringLiteral("remark")};
    // The content is a set of bits. These values cover none of them, the contact information alone
    // (1), the personal information with the remark (2 + 4), and all three (7).
    for (int content : {0, 1, 6, 7}) {
        SCOPED_TRACE(content);
        // What the owner reads, masked for the colleague by the helper...
        QString row = Read(contactGuid(content), kAdminEmp);
        // Any text that is not empty will do: the check below only asks whether the helper cleared
        // it.
        QString linkmen = QStringLiteral("<data id='L'/>");
        MaskingHelper helper;
        helper.SetHostObj(host.get());
        ASSERT_TRUE(helper.prvMaskContactData(row, linkmen)) << helper.GetLastError().toStdString();
        PcuGeneralItems byHelper;
        ASSERT_TRUE(byHelper.Parse(row));
        // ...and what the database gives the colleague.
        PcuGeneralItems byDatabase;
        ASSERT_TRUE(byDatabase.Parse(Read(contactGuid(content), kColleagueEmp)));
        // Values are compared as text. The helper turns a hidden gender into 0 and a hidden phone
        // number into an empty text, so the database has to use the same two forms.
        for (const QString &column : masked)
            EXPECT_EQ(byDatabase.GetItemValueByName(column), byHelper.GetItemValueByName(column)) << column.toStdString();
        // Linked persons go with the contact information, bit 1: kept for contents 1 and 7,
        // cleared for 0 and 6.
        EXPECT_EQ(linkmen.isEmpty(), (content & 1) == 0);
    }
    // A private contact: the helper refuses it, the database shows the number and the name only.
    QString row = Read(contactGuid(9), kAdminEmp);
    QString linkmen;
    MaskingHelper helper;
    helper.SetHostObj(host.get());
    // Content 9 has bit 1 set, yet the helper refuses: with level 0 the content is not consulted.
    EXPECT_FALSE(helper.prvMaskContactData(row, linkmen));
    PcuGeneralItems byDatabase;
    ASSERT_TRUE(byDatabase.Parse(Read(contactGuid(9), kColleagueEmp)));
    EXPECT_EQ(byDatabase.GetItemValueByName(QStringLiteral("contact_id")), QStringLiteral("R-9"));
    EXPECT_EQ(byDatabase.GetItemValueByName(QStringLiteral("tel_o")), QString());
    // The owner is hidden as well, not just the contact details.
    EXPECT_EQ(byDatabase.GetItemValueByName(QStringLiteral("create_emp_guid")), QString());
}

// Runs as the colleague. The helper's checks come first, then one grant is added, and the
// library's commands are run against the same rows, so the cases further down depend on that
// grant.
TEST_P(ContactRuleOnFirmDatabase, HelperAndLibraryAskTheDatabasesRule)
{
    MessageRecorder messages;
    clsContactHelper helper;
    helper.SetHostObj(host.get());
    EXPECT_TRUE(helper.GetContactOpenAccess(contactGuid(0)));
    EXPECT_FALSE(helper.GetContactEditAccess(contactGuid(7)));
    EXPECT_FALSE(helper.GetContactOpenAccess(contactGuid(9)));
    // Being refused is an answer, not an error, so the two refusals above leave the error text
    // empty.
    EXPECT_EQ(helper.GetLastError(), QString());
    QString reason;
    EXPECT_FALSE(helper.GetContactShareItem(contactGuid(9), QStringLiteral("con.info.view"), true, &reason));
    EXPECT_EQ(reason, QStringLiteral("您没有该联系人的此项权限。"));
    // Exactly one box so far: the open and edit checks above stay quiet, and only the call that
    // passed true for showing a message produced it.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("抱歉"));
    // The level is 1 for the colleague, who may see the shared contact, and 2 for its owner.
    EXPECT_EQ(helper.GetEmpContactAccessRight(contactGuid(7), kColleagueEmp), 1);
    EXPECT_EQ(helper.GetEmpContactAccessRight(contactGuid(7), kAdminEmp), 2);
    // The return value says whether the question could be answered and the flag carries the
    // answer. Starting from true proves that the call writes the false.
    bool flag = true;
    EXPECT_TRUE(helper.IsEmpContact(contactGuid(7), flag));
    EXPECT_FALSE(flag);

    // Sharing the private contact's linked persons with the colleague opens it for editing.
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 2, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'con.linkman.add'"),
            {contactGuid(9), kColleagueUser});
    // The grant is inserted by a SELECT on s_sys_res_func, so without a right named
    // con.linkman.add there no row is added and these two checks fail.
    EXPECT_TRUE(helper.GetContactEditAccess(contactGuid(9)));
    EXPECT_TRUE(helper.GetContactOpenAccess(contactGuid(9)));

    // Both options must be set before Initialize, which reads the configuration file they name.
    // Without its groups the view, edit and delete commands stay disabled.
    ContactLib lib;
    lib.SetHostObject(host.get());
    lib.SetOption(QStringLiteral("@folder_config"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config/"));
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("contactlib.cfg"));
    ASSERT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    struct Case
    {
        const char *command;
        int content;
        const char *message; // empty: granted, the card opened
    };
    // Contact 9 can be edited only through the grant added above, which does not extend to
    // deleting. Contact 7 shares all its contents, but sharing lets others see a contact, not
    // change it.
    const Case cases[] = {
        {"con.view", 6, ""},
        {"con.edit", 9, ""},
        {"con.edit", 7, "抱歉，您没有修改该联系人的权限。"},
        {"con.delete", 9, "抱歉，您没有删除该联系人的权限。"},
    };
    ScriptedContactWindows windows;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.content));
        // Cleared per case, so that the log tells which windows this one command opened.
        windows.log.clear();
        const QString cmd = QStringLiteral("<cmd name='%1'><option name='guid' value='%2'/></cmd>")
                                .arg(QLatin1String(c.command), contactGuid(c.content));
        QString result;
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            // Granted: the card opens in the command's mode (the user closes it unsaved).
            EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), RCR_RESULT_SUCCESS) << result.toStdString();
            EXPECT_TRUE(windows.log.contains(QByteArray(c.command) == "con.view" ? QStringLiteral("SetMode:2")
                                                                                 : QStringLiteral("SetMode:1")));
            EXPECT_EQ(result, QString());
            continue;
        }
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
        PcuGeneralItems error;
        ASSERT_TRUE(error.Parse(result)) << result.toStdString();
        EXPECT_EQ(error.GetItemValueByName(QStringLiteral("errmsg")), message);
        // A refused command must stop before any card is created, not open one and close it again.
        EXPECT_TRUE(windows.log.isEmpty());
    }
}

// Every right of the user on a contact, asked at once, is each right as asked alone: for the owner,
// a colleague with a grant and a denial of his own, and a stopped user; for shared, private and
// missing contacts; for every contact key of the rights tree and one it does not name.
TEST_P(ContactRuleOnFirmDatabase, AllRightsAtOnceAreEachRightAskedAlone)
{
    const QString stoppedUser = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000F2}");
    const QString stoppedEmp = QStringLiteral("{C0A7E000-0000-0000-0000-0000000000E2}");
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'K8', '停用', 3)"),
            {stoppedEmp});
    // Same role as the colleague, so obsolete_flag is what sets the two users' accounts apart.
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, obsolete_flag) "
                           "VALUES ($1, 'stopped', '停用', $2, '{73206130-480E-4E13-8761-0FF98547B382}', 1)"),
            {stoppedUser, stoppedEmp});
    // The stopped user is the creator of a contact: his ownership gives him nothing while stopped.
    Execute(QStringLiteral("UPDATE d_contact SET create_emp_guid = $1 WHERE _guid_ = $2"), {stoppedEmp, contactGuid(1)});
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 2, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'con.linkman.add'"),
            {contactGuid(9), kColleagueUser});
    // Access type 0 denies. Contact 7 would show its contact information through its sharing, so
    // both ways of asking must weigh the denial against the share alike.
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 2, $2, _guid_, 0 FROM s_sys_res_func WHERE res_uid = 'con.con.view'"),
            {contactGuid(7), kColleagueUser});
    // The remaining keys are read from the rights tree, so a right added there is covered without
    // touching the test.
    QStringList keys{QStringLiteral("con.nosuchright")};
    for (auto rows = conn->execute(QStringLiteral("SELECT res_uid FROM s_sys_res_func WHERE _type_ = 2 "
                                                  "AND res_uid IS NOT NULL ORDER BY res_uid"));
         !rows->atEnd(); rows->moveNext())
        keys << rows->field(0).value().toString();
    // Guards against a query that finds next to nothing, with which the comparison below would
    // pass without proving much.
    ASSERT_GT(keys.size(), 10);

    struct User
    {
        const char *name;
        QString guid;
        QString emp;
    };
    const User users[] = {{"owner", kAdminUser, kAdminEmp},
                          {"colleague", kColleagueUser, kColleagueEmp},
                          {"stopped", stoppedUser, stoppedEmp}};
    const QString missing = QStringLiteral("{C0A7C000-0000-0000-0000-0000000000FF}");
    qsizetype granted = 0;
    qsizetype refused = 0;
    for (const User &user : users) {
        SCOPED_TRACE(user.name);
        // Rights depend on who is logged on, so each user gets a log-on of his own and a new
        // helper.
        ASSERT_NO_FATAL_FAILURE(LogOn(user.guid, QLatin1String(user.name), user.emp));
        clsContactHelper helper;
        helper.SetHostObj(host.get());
        for (const QString &contact : {contactGuid(0), contactGuid(1), contactGuid(6), contactGuid(7),
                                       contactGuid(9), missing}) {
            SCOPED_TRACE(contact.toStdString());
            QStringList held;
            ASSERT_TRUE(helper.GetContactShareItems(contact, held)) << helper.GetLastError().toStdString();
            for (const QString &key : std::as_const(keys)) {
                // Asked with false for the message, as most refusals would otherwise bring up a
                // box.
                const bool alone = helper.GetContactShareItem(contact, key, false);
                EXPECT_EQ(held.contains(key), alone) << key.toStdString();
                // The conditional picks the counter itself, not a copy: a granted key raises
                // granted, any other raises refused.
                ++(alone ? granted : refused);
            }
        }
    }
    // Agreement alone would also hold if both ways refused everything, or granted everything.
    // Requiring both outcomes rules that out.
    EXPECT_GT(granted, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ContactRuleOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
