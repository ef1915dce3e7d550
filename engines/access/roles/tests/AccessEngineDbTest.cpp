// SPDX-License-Identifier: GPL-3.0-or-later
// The access engine on a seeded firm database, both backends, through a host's real engine and the
// installed definitions: the engine started from an installation, a role's life through the role
// commands, the built-in role kept by the library and by each function, the members and selection
// dialogs on the database's users, and the rights dialog on the installed rights lists.
#include "AccessLib.h"
#include "IRoleDialogEvents.h"
#include "RightsTreeModel.h"
#include "RoleLib.h"
#include "clsRoleHelper.h"
#include "frmRoleAccess.h"
#include "frmRoleMember.h"
#include "frmRoleSelect.h"

#include "DialogGrab.h"
#include "HostDataDbFixture.h"
#include "HostInstallationTest.h"
#include "HostTestSupport.h"
#include "ModalDriver.h"

#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PucDataList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the role and access libraries against a seeded database and compares what commands, dialogs
// and stored functions leave in its tables. The base fixture seeds a role with a member and rights
// and records data change signals as texts in notices; a derived one adds the lookup lists behind
// the rights trees, and a separate one starts the libraries from an installation. Run scripts a
// modal dialog while the command waits in it, after which Value, Column and Rights read the rows
// back. The three suites are each instantiated for both backends.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kLawRole = QStringLiteral("{A0000000-0000-0000-0000-0000000000A1}");
const QString kUser1 = QStringLiteral("{A0000000-0000-0000-0000-0000000000B1}");
const QString kUser2 = QStringLiteral("{A0000000-0000-0000-0000-0000000000B2}");
const QString kUser3 = QStringLiteral("{A0000000-0000-0000-0000-0000000000B3}");
const QString kFunc1 = QStringLiteral("{A0000000-0000-0000-0000-0000000000F1}");
const QString kFunc2 = QStringLiteral("{A0000000-0000-0000-0000-0000000000F2}");
const QString kRes1 = QStringLiteral("{A0000000-0000-0000-0000-0000000000D1}");

// A library derived only to show the listener it keeps.
class ListeningRoleLib : public RoleLib
{
public:
    using RoleLib::DataListener;
};

// Starting state for the role tests: kLawRole has the member kUser3, the function rights kFunc1
// and kFunc2, and one resource right on kRes1 with kUsersRole as child role. kUser1 and kUser2
// have no role. The library under test is wired to the fixture's host and engine, and notices
// collects the change signals it causes.
class RoleOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in a called function returns from that function alone. The wrapper makes
        // SetUp stop as well, so nothing is inserted into a database that did not come up.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_, _desc_) VALUES ($1, '法务', '诉讼团队')"), {kLawRole});
        const std::pair<QString, QString> users[] = {
            {kUser1, QStringLiteral("张三")}, {kUser2, QStringLiteral("李四")}, {kUser3, QStringLiteral("王五")}};
        // mid(35, 2) takes the two characters before the closing brace of the 38-character key, so
        // the user whose key ends in B1 gets the user_id "B1".
        for (const auto &[guid, name] : users)
            Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name) VALUES ($1, $2, $3)"),
                    {guid, guid.mid(35, 2), name});
        // Only kUser3 is given the role. The other two stay without one, which is what puts them
        // in the left list of the members dialog.
        Execute(QStringLiteral("UPDATE s_user SET role_guid = $1 WHERE _guid_ = $2"), {kLawRole, kUser3});
        Execute(QStringLiteral("INSERT INTO s_role_func_ref (role_guid, func_guid) VALUES ($1, $2), ($1, $3)"),
                {kLawRole, kFunc1, kFunc2});
        // The two literals are res_type 1 and access_type 0. Rights shows this row as the child
        // role, the resource and "1 0", and the later tests treat access_type 0 as a denial.
        Execute(QStringLiteral("INSERT INTO s_role_res_ref (role_guid, child_role_guid, res_def_guid, res_type, "
                               "access_type) VALUES ($1, $2, $3, 1, 0)"),
                {kLawRole, kUsersRole, kRes1});
        lib.SetHostObject(host.get());
        // As the library manager does: the engine's view for modules.
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engineObject));
        lib.SetDataAccessEngine(engineObject);
        auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTUSER));
        ASSERT_NE(listener, nullptr);
        const auto record = [this](const char *kind) {
            // Builds one text for a signal from the id, the kind and the key, such as "6003 added
            // {key}", and drops the third argument. A signal with an empty key leaves a trailing
            // space, which the members step of the role test expects.
            return [this, kind](qint32 id, const QString &key, const QString &) {
                notices << QString::number(id) + u' ' + QLatin1String(kind) + u' ' + key;
            };
        };
        // With direct connections the slots run inside the emit, so notices is complete when a
        // command returns and the tests need not run an event loop first.
        QObject::connect(listener, &DataChangeListener::DataAdded, &context, record("added"), Qt::DirectConnection);
        QObject::connect(listener, &DataChangeListener::DataUpdated, &context, record("updated"), Qt::DirectConnection);
        QObject::connect(listener, &DataChangeListener::DataDeleted, &context, record("deleted"), Qt::DirectConnection);
    }

    // Returns the first field of the first row as text. No row and a NULL field both come back as
    // an empty string, so a test that must tell them apart puts COALESCE into its SQL.
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QString() : rs->field(0).value().toString();
    }

    // The sorted texts of the first column of the rows.
    QStringList Column(const QString &sSql, const QVariantList &cValues = {})
    {
        // Sorted here rather than by the database, so the expected lists do not depend on a
        // backend's collation.
        QStringList values;
        for (auto rs = conn->execute(pelk::db::Statement{sSql, cValues}); !rs->atEnd(); rs->moveNext())
            values << rs->field(0).value().toString();
        values.sort();
        return values;
    }

    // Lists a role's rights as comparable texts: the function keys in sorted order, followed by
    // one text per resource row in the order the query gives. role_guid is left out, so the lists
    // of two roles can be compared directly. For the seeded kLawRole the result has three entries:
    // kFunc1, kFunc2 and the resource row.
    QStringList Rights(const QString &sRole)
    {
        QStringList rights = Column(QStringLiteral("SELECT func_guid FROM s_role_func_ref WHERE role_guid = $1"), {sRole});
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT child_role_guid || ' ' || res_def_guid || ' ' || res_type || ' ' || access_type "
                                "FROM s_role_res_ref WHERE role_guid = $1"),
                 {sRole}});
             !rs->atEnd(); rs->moveNext())
            rights << rs->field(0).value().toString();
        return rights;
    }

    // Runs a command whose dialog blocks until it is closed. The driver has to exist before
    // HandleCmd is entered, since the script acts from within the dialog's own loop, and it lives
    // until the command returns. Commands expected to end without a dialog pass no acts. An act
    // that does not confirm its dialog makes the command end in RCR_RESULT_USERCANCELED.
    ENUM_CMD_RESULT Run(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts = {})
    {
        ModalDriver driver(std::move(acts));
        return lib.HandleCmd(sCmdXml, sResultXml, nullptr);
    }

    // The row a failing command answers with, written exactly as the library writes it because the
    // tests compare whole strings. sMessage goes in unescaped, so it must not contain quotes or
    // other XML special characters.
    static QString ErrorRow(const QString &sMessage)
    {
        return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") + sMessage +
               QStringLiteral("'/></row>");
    }

    MessageRecorder messages;
    QObject *engineObject = nullptr;
    QObject context;
    QStringList notices;
    ListeningRoleLib lib;
};

// Builds a command with a single guid option. Both texts go in unescaped, and an empty sGuid
// yields value='', which the tests use for a command that names no role.
QString Cmd(const QString &sName, const QString &sGuid)
{
    return QStringLiteral("<cmd name='") + sName + QStringLiteral("'><option name='guid' value='") + sGuid +
           QStringLiteral("'/></cmd>");
}

QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

} // namespace

// One role is followed from creation to deletion, so the steps depend on each other. The key
// returned by role.new is used in the later steps, the right and the member given on the way are
// what the deletion has to remove, and notices is cleared before the steps that check it so that a
// comparison sees the signals of one step.
TEST_P(RoleOnFirmDatabase, ARolesLifeThroughTheRoleCommands)
{
    // New, preset from the command's options.
    QString result;
    // The name option is given with blanks around it and must appear trimmed in the dialog.
    ASSERT_EQ(Run(QStringLiteral("<cmd name='role.new'><option name='_name_' value=' 顾问 '/></cmd>"), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("新建角色"));
                      EXPECT_EQ(FindControl<QLineEdit>(d, "txtName")->text(), QStringLiteral("顾问"));
                      FindControl<QPlainTextEdit>(d, "txtDesc")->setPlainText(QStringLiteral("外部"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    const QString role = ColOf(result, QStringLiteral("_guid_"));
    // Three columns are checked in one text. A NULL in any of them turns the whole SQL
    // concatenation into NULL, so a missing description or flag fails the comparison too.
    EXPECT_EQ(Value(QStringLiteral("SELECT _name_ || '/' || _desc_ || '/' || build_in_flag FROM s_role WHERE _guid_ = $1"), {role}),
              QStringLiteral("顾问/外部/0"));
    // Comparing the whole list also proves that there was no second signal.
    EXPECT_EQ(notices, QStringList{QStringLiteral("6003 added ") + role});

    // Edit.
    notices.clear();
    ASSERT_EQ(Run(Cmd(QStringLiteral("role.edit"), role), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("修改角色"));
                      FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("法律顾问"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_SUCCESS);
    // The dialog's OK must have reached the table, not just the result text. The role keeps its
    // key, so the same row is read again.
    EXPECT_EQ(Value(QStringLiteral("SELECT _name_ FROM s_role WHERE _guid_ = $1"), {role}), QStringLiteral("法律顾问"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("6003 updated ") + role});

    // Save-as: the copy holds the source's rights and child-role defaults, not its members.
    notices.clear();
    ASSERT_EQ(Run(Cmd(QStringLiteral("role.saveas"), kLawRole), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("另存角色"));
                      auto *name = FindControl<QLineEdit>(d, "txtName");
                      EXPECT_EQ(name->text(), QStringLiteral("法务"));
                      name->setText(QStringLiteral("法务二组"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_SUCCESS);
    const QString copy = ColOf(result, QStringLiteral("_guid_"));
    EXPECT_NE(copy, kLawRole);
    EXPECT_EQ(Value(QStringLiteral("SELECT _desc_ FROM s_role WHERE _guid_ = $1"), {copy}), QStringLiteral("诉讼团队"));
    // Equal lists alone would also hold if both roles had no rights, so the count of three is
    // checked as well.
    EXPECT_EQ(Rights(copy), Rights(kLawRole));
    EXPECT_EQ(Rights(copy).size(), 3);
    // kLawRole has kUser3 as member at this point. Zero members in the copy shows that membership
    // was left behind.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE role_guid = $1"), {copy}), QStringLiteral("0"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("6003 added ") + copy});

    // Rights written: the rows given against the rights read, nobody told.
    notices.clear();
    // The helper gets the same listener as the library, so a signal sent while storing rights
    // would show up in notices. None is expected.
    clsRoleHelper helper;
    helper.SetHostObj(host.get());
    helper.SetDataChangeListener(lib.DataListener());
    // The two empty texts are the function and resource rights as read, the last two the rights
    // wanted. With nothing read, the single kFunc2 row counts as an addition, and the role ends
    // with exactly that right.
    ASSERT_TRUE(helper.DBSetAccess(role, {}, {},
                                   QStringLiteral("<data><row><col name='func_guid' value='") + kFunc2 +
                                       QStringLiteral("'/></row></data>"),
                                   {}))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(Rights(role), QStringList{kFunc2});
    EXPECT_TRUE(notices.isEmpty());

    // Members: the user moved in takes the role.
    ASSERT_EQ(Run(Cmd(QStringLiteral("role.editmember"), role), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("设置角色组成员--[法律顾问]"));
                      auto *left = FindControl<PucDataList>(d, "pdlForSel");
                      // A failing ASSERT leaves only this lambda. OK is then not clicked, and the
                      // surrounding check on the command's result fails as well.
                      ASSERT_TRUE(left->SelectDataItem(kUser1)) << left->GetLastError().toStdString();
                      FindControl<QPushButton>(d, "cmdSelectOne")->click();
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_SUCCESS);
    EXPECT_EQ(Value(QStringLiteral("SELECT role_guid FROM s_user WHERE _guid_ = $1"), {kUser1}), role);
    // The member change is announced once and without a key, hence the space at the end of the
    // text.
    EXPECT_EQ(notices, QStringList{QStringLiteral("6003 updated ")});

    // Delete: the role, its rights and its users' membership go.
    notices.clear();
    // The option name is in capitals, its value has blanks around the key, and an unrelated option
    // follows. The command must still find the role, and its answer repeats the key trimmed.
    ASSERT_EQ(Run(QStringLiteral("<cmd name='role.delete'><option name='GUID' value=' ") + role +
                      QStringLiteral(" '/><option name='other' value='x'/></cmd>"),
                  result),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='") + role + QStringLiteral("'/></row></data>"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_role WHERE _guid_ = $1"), {role}), QStringLiteral("0"));
    EXPECT_TRUE(Rights(role).isEmpty());
    // COALESCE separates a user who lost the role, shown as "none", from a user row that is gone,
    // which Value would return as an empty text. Deleting a role must leave its users in place.
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(role_guid, 'none') FROM s_user WHERE _guid_ = $1"), {kUser1}),
              QStringLiteral("none"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("6003 deleted ") + role});
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

// role.saveas is replaced by a statement that fails in the database, at a point where the new role
// itself has been saved. The copy and its rights must therefore be one unit: the number of roles
// is the same before and after, the dialog stays open with the database's message, and no signal
// is sent for a role that does not exist.
TEST_P(RoleOnFirmDatabase, ACopyThatFailsLeavesNoRole)
{
    // The copy's rights cannot be written: the role it came with is not kept either.
    ReplaceFunction(QStringLiteral("role.saveas"),
                    QStringLiteral("<functiondef name='role.saveas'><paramdef><param name='oldguid' type='text'/>"
                                   "<param name='newguid' type='text'/></paramdef><function name='public.executesql'>"
                                   "<param name='sql'>INSERT INTO s_role_builtin_guard (role_guid) "
                                   "SELECT _guid_ FROM s_role WHERE _guid_ = '%oldguid%'</param></function></functiondef>"));
    const QString before = Value(QStringLiteral("SELECT COUNT(*) FROM s_role"));
    QString result;
    bool refused = false;
    EXPECT_EQ(Run(Cmd(QStringLiteral("role.saveas"), kLawRole), result,
                  {[&](QDialog *d) {
                      FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("法务二组"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                      // Read straight after the click, whose handler has run by then. A dialog
                      // that accepted the input would already be hidden.
                      refused = d->isVisible();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("built_in_role_is_read_only")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_role")), before);
    EXPECT_TRUE(notices.isEmpty());
}

// Protection is tested at two levels. First the library must refuse the command with its own text;
// then the stored functions are called through the engine directly, past the library, and must
// refuse on their own. At the end the members dialog must open for viewing only.
TEST_P(RoleOnFirmDatabase, TheBuiltInRoleIsKeptByTheLibraryAndByEachFunction)
{
    QString result;
    EXPECT_EQ(Run(Cmd(QStringLiteral("role.delete"), kAdminRole), result), RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("此角色是系统内建账号，不能被删除。")));

    struct Case
    {
        const char *function;
        std::vector<std::pair<const char *, QString>> params;
    };
    // Each entry supplies a full set of parameters for its function and names kAdminRole as the
    // role. A new function that writes roles, members or rights belongs in this table, otherwise
    // its own refusal goes untested.
    const Case cases[] = {
        {"role.deleteitem", {{"guid", kAdminRole}}},
        {"role.delfuncrefitems", {{"guid", kAdminRole}}},
        {"role.delresrefitems", {{"guid", kAdminRole}}},
        {"role.addfuncrefitem", {{"role_guid", kAdminRole}, {"func_guid", kFunc1}}},
        {"role.addresrefitem",
         {{"role_guid", kAdminRole}, {"child_role_guid", kUsersRole}, {"res_def_guid", kRes1}, {"res_type", "1"},
          {"access_type", "1"}}},
        {"role.deluseroleguid", {{"roleguid", kAdminRole}}},
        {"role.updateuserrole", {{"roleguid", kAdminRole}, {"_guid_", kUser1}}},
        {"role.delfuncrefitem", {{"role_guid", kAdminRole}, {"func_guid", kFunc1}}},
        {"role.updateresrefitem",
         {{"role_guid", kAdminRole}, {"child_role_guid", kUsersRole}, {"res_def_guid", kRes1}, {"res_type", "1"},
          {"old_access_type", "1"}, {"access_type", "0"}}},
        {"role.delresrefitem",
         {{"role_guid", kAdminRole}, {"child_role_guid", kUsersRole}, {"res_def_guid", kRes1}, {"res_type", "1"}}},
        {"role.adduserrole", {{"roleguid", kAdminRole}, {"_guid_", kUser1}}},
        {"role.removeuserrole", {{"roleguid", kAdminRole}, {"_guid_", kUser1}}},
    };
    // Taken before the calls and compared after them. The two ASSERTs below require both lists to
    // be non-empty, because comparing empty lists would not show that anything was kept.
    const QStringList rights = Rights(kAdminRole);
    const QStringList members = Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE role_guid = $1"), {kAdminRole});
    ASSERT_FALSE(rights.isEmpty());
    ASSERT_FALSE(members.isEmpty());
    auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
    ASSERT_NE(engine, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        PcuGeneralItems params;
        for (const auto &[name, value] : c.params)
            params.Add(QLatin1String(name), value);
        EXPECT_FALSE(engine->SimpleExecuteSQL(QLatin1String(c.function), &params));
        // The text is checked as well as the failure, because a wrong function or parameter name
        // would also make the call fail.
        EXPECT_TRUE(engine->GetLastError().contains(QStringLiteral("built_in_role_is_read_only")))
            << engine->GetLastError().toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_role WHERE _guid_ = $1"), {kAdminRole}), QStringLiteral("1"));
    EXPECT_EQ(Rights(kAdminRole), rights);
    EXPECT_EQ(Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE role_guid = $1"), {kAdminRole}), members);

    // The members dialog only shows a built-in role's users.
    EXPECT_EQ(Run(Cmd(QStringLiteral("role.editmember"), kAdminRole), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("查看角色组成员--[系统管理员]"));
                      // Neither moving users nor confirming is possible. With OK disabled the
                      // dialog can only be left without a result, so the command counts as
                      // cancelled.
                      for (const char *name : {"cmdOK", "cmdSelectOne", "cmdSelectAll", "cmdRemoveOne", "cmdRemoveAll"})
                          EXPECT_FALSE(FindControl<QPushButton>(d, name)->isEnabled()) << name;
                  }}),
              RCR_RESULT_USERCANCELED);
}

// Covers both ways a command can miss its role: a key that no row has and an empty key. Run gets
// no acts because the commands must fail before a dialog opens. Deletion has its own wording for a
// missing role, while edit, saveas, editmember and editaccess share another.
TEST_P(RoleOnFirmDatabase, CommandsThatNameNoRole)
{
    const QString unknown = QStringLiteral("{A0000000-0000-0000-0000-00000000FFFF}");
    struct Case
    {
        QString cmd;
        ENUM_CMD_RESULT result;
        QString errmsg;
    };
    const Case cases[] = {
        {Cmd(QStringLiteral("role.delete"), unknown), RCR_RESULT_ERROR, QStringLiteral("该角色不存在，请核实。")},
        {Cmd(QStringLiteral("role.edit"), {}), RCR_RESULT_ERROR, QStringLiteral("指定的项目没有找到。")},
        {Cmd(QStringLiteral("role.saveas"), {}), RCR_RESULT_ERROR, QStringLiteral("指定的项目没有找到。")},
        {Cmd(QStringLiteral("role.editmember"), unknown), RCR_RESULT_ERROR, QStringLiteral("指定的项目没有找到。")},
        {Cmd(QStringLiteral("role.editaccess"), unknown), RCR_RESULT_ERROR, QStringLiteral("指定的项目没有找到。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd.toStdString());
        QString result;
        EXPECT_EQ(Run(c.cmd, result), c.result);
        // The whole error row is compared, so the result code and the text handed to the caller
        // are both fixed.
        EXPECT_EQ(result, ErrorRow(c.errmsg));
    }
    EXPECT_TRUE(notices.isEmpty());
}

// Drives the dialog without exec: clicks and emitted signals reach its slots directly, so the
// lists can be checked between moves. A real clsRoleHelper receives the events, and OK therefore
// writes to the database, which the last check reads back.
TEST_P(RoleOnFirmDatabase, MembersMoveBetweenTheTwoLists)
{
    frmRoleMember dialog;
    clsRoleHelper owner;
    owner.SetHostObj(host.get());
    dialog.SetEvents(&owner);
    dialog.SetHostObj(host.get());
    dialog.Load();
    dialog.SetMode(1);
    ASSERT_TRUE(dialog.SetData(kLawRole, QStringLiteral("法务")));
    auto *left = FindControl<PucDataList>(&dialog, "pdlForSel");
    auto *right = FindControl<PucDataList>(&dialog, "pdlSelected");
    auto *one = FindControl<QPushButton>(&dialog, "cmdSelectOne");
    auto *all = FindControl<QPushButton>(&dialog, "cmdSelectAll");
    auto *back = FindControl<QPushButton>(&dialog, "cmdRemoveOne");
    auto *allBack = FindControl<QPushButton>(&dialog, "cmdRemoveAll");
    auto *ok = FindControl<QPushButton>(&dialog, "cmdOK");
    EXPECT_EQ(left->DataCount(), 2); // 张三, 李四: the administrator has a role
    EXPECT_EQ(right->DataCount(), 1);
    GrabIfAsked(&dialog, QStringLiteral("frmRoleMember"));

    // A double click moves like the button; moved right and back, the user leaves no row behind.
    Q_EMIT left->RowDblClick(kUser1, {}, QStringLiteral("user_name"));
    ASSERT_TRUE(right->SelectDataItem(kUser1));
    back->click();
    ASSERT_TRUE(left->SelectDataItem(kUser2));
    one->click();
    Q_EMIT right->RowDblClick(kUser3, {}, QStringLiteral("user_name"));
    // The lists start as left {kUser1, kUser2} and right {kUser3}. kUser1 goes right and comes
    // back, kUser2 goes right, and the double click sends kUser3 left. That leaves right {kUser2}
    // and left {kUser1, kUser3}.
    EXPECT_EQ(right->DataCount(), 1);
    EXPECT_EQ(left->DataCount(), 2);
    allBack->click();
    // With the right list empty there is nothing to take back, so both buttons towards the left
    // must be disabled. The same is checked below for the other pair once the left list is empty.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(allBack->isEnabled());
    EXPECT_TRUE(one->isEnabled());
    all->click();
    EXPECT_FALSE(one->isEnabled());
    EXPECT_FALSE(all->isEnabled());
    EXPECT_EQ(right->DataCount(), 3);
    ok->click();
    EXPECT_TRUE(dialog.InputOK());
    QString members;
    ASSERT_TRUE(dialog.GetData(members));
    PcuDataset set;
    ASSERT_TRUE(set.Parse(members));
    // One row per member is expected, although kUser1 and kUser2 were moved more than once on the
    // way.
    EXPECT_EQ(set.GetDataRowCount(QStringLiteral("D")), 3);
    // InputOK and GetData speak for the dialog alone. This query shows that the owner stored the
    // two additions and kept kUser3.
    EXPECT_EQ(Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE role_guid = $1"), {kLawRole}),
              QStringList({kUser1, kUser2, kUser3}));
}

// The query for the role's users is pointed at a table that does not exist, so the right list
// cannot be read. An empty list stored from this state would remove kUser3 from the role; the test
// therefore requires OK to be disabled and the membership to be unchanged.
TEST_P(RoleOnFirmDatabase, MembersThatCannotBeReadCannotBeReplaced)
{
    ReplaceFunction(QStringLiteral("role.getuserlist_byrole"),
                    QStringLiteral("<functiondef name='role.getuserlist_byrole'><paramdef><param name='roleguid' "
                                   "type='text'/></paramdef><function name='public.getdata'><param name='sql'>"
                                   "SELECT _guid_ FROM no_such_table WHERE _guid_ = '%roleguid%'</param></function></functiondef>"));
    frmRoleMember dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    dialog.SetMode(1);
    // SetData reports true even though a list failed to load. The failure shows in the single
    // message and in the disabled OK button.
    ASSERT_TRUE(dialog.SetData(kLawRole, QStringLiteral("法务")));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, "cmdOK")->isEnabled());
    // The users without a role come from a different function and are still listed.
    EXPECT_EQ(FindControl<PucDataList>(&dialog, "pdlForSel")->DataCount(), 2);
    EXPECT_EQ(Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE role_guid = $1"), {kLawRole}), QStringList{kUser3});
}

// Runs the dialog through its option texts and checks title, filter and rows for each. A case that
// fills in keys has its rows compared; the others have them counted, since the users depend on the
// seeded database. The option names appear in lower and in mixed case, and both spellings must
// work.
TEST_P(RoleOnFirmDatabase, SelectionOptionsSetUpTheList)
{
    struct Case
    {
        const char *name;
        QString options;
        const char *caption;
        int filter;
        bool filterFree;
        QStringList keys; // the list's keys: the function's rows in any order, then the all-users entry
    };
    const QString all = frmRoleSelect::kAllUsersGUID;
    const QStringList roles{kAdminRole, kUsersRole, kLawRole};
    const Case cases[] = {
        {"empty text loads nothing", {}, "选择角色及用户", 0, true, {}},
        {"the rights dialog's child roles",
         QStringLiteral("<row name='role.select'><col name='multiselection' value='0'/><col name='type' value='0'/>"
                        "<col name='build_in' value='0'/><col name='alluser' value='1'/></row>"),
         "选择角色", 1, false, {kAdminRole, kUsersRole, kLawRole, all}},
        {"users with all users",
         QStringLiteral("<row><col name='AllUser' value='1'/><col name='Type' value='1'/></row>"), "选择用户", 2, false,
         {}},
        {"type not numeric counts as roles", QStringLiteral("<row><col name='Type' value='x'/></row>"), "选择角色", 1,
         false, {}},
        {"type 5 keeps the filter free",
         QStringLiteral("<row><col name='Type' value='5'/><col name='AllUser' value='yes'/></row>"), "选择角色及用户", 0,
         true, {}},
        {"own caption wins",
         QStringLiteral("<row><col name='formcaption' value='挑选'/><col name='Type' value='0'/></row>"), "挑选", 1,
         false, {}},
        {"unparsable text still loads", QStringLiteral("<row"), "选择角色及用户", 0, true, {}},
    };
    // The users the list is expected to offer are those whose obsolete_flag is 0, so the counts
    // below adapt to whatever the seed contains.
    const QStringList users = Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE obsolete_flag = 0"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmRoleSelect dialog;
        dialog.SetHostObj(host.get());
        dialog.Load();
        // Load has already added the filter items, so the "Type" option can select one of them
        // here. With an empty text the call returns without a query.
        dialog.SetOption(c.options);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        auto *filter = FindControl<QComboBox>(&dialog, "icType");
        EXPECT_EQ(filter->currentIndex(), c.filter);
        EXPECT_EQ(filter->isEnabled(), c.filterFree);
        auto *list = FindControl<PucDataList>(&dialog, "pdlList");
        QStringList keys;
        for (qint32 i = 0; i < list->DataCount(); ++i) {
            QString key;
            list->GetDataItemByIndex(i, key);
            keys << key;
        }
        if (!c.keys.isEmpty()) {
            // The roles come by name, whose order is the backend's collation.
            ASSERT_FALSE(keys.isEmpty());
            // The entry for all users is appended after the rows of the query, so it must be last,
            // outside the part whose order may differ. The remaining keys are sorted on both sides
            // before they are compared.
            EXPECT_EQ(keys.last(), c.keys.last());
            QStringList rows = keys.mid(0, keys.size() - 1), expected = c.keys.mid(0, c.keys.size() - 1);
            rows.sort();
            expected.sort();
            EXPECT_EQ(rows, expected);
        }
        else if (QString::fromUtf8(c.name).startsWith(QStringLiteral("users"))) {
            // This branch is chosen by the case name beginning with "users", so renaming that case
            // would send it to the count at the end. One key more than there are users is
            // expected, for the all-users entry.
            EXPECT_EQ(keys.size(), users.size() + 1);
            EXPECT_EQ(keys.last(), all);
        } else if (c.options.isEmpty()) {
            EXPECT_TRUE(keys.isEmpty());
        } else if (c.filter == 1) {
            // Reached by the non-numeric type and by the custom caption. Neither asks for the
            // all-users entry, so the three roles are the whole list.
            EXPECT_EQ(QStringList(keys).size(), roles.size());
        } else {
            // Without a type restriction the roles and the users come together. "AllUser" set to
            // "yes" adds no entry, because only "1" turns it on; otherwise the count would be one
            // higher.
            EXPECT_EQ(keys.size(), roles.size() + users.size());
        }
    }
    // Even the text that cannot be parsed must not raise a message: the dialog ignores it and
    // loads with its defaults.
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

// The first half picks an entry through the role.select command and inspects the answer. The
// second half uses a dialog directly, because it has to look at the list after a reload and after
// a failed query.
TEST_P(RoleOnFirmDatabase, SelectionGivesThePickedRows)
{
    QString result;
    // Nothing picked: the dialog says so and stays; picked: the entry's row as the list holds it.
    ASSERT_EQ(Run(QStringLiteral("<cmd name='role.select'><option name='alluser' value='1'/><option name='type' "
                                 "value='0'/><option name='oktext' value='确认'/></cmd>"),
                  result,
                  {[](QDialog *d) {
                      auto *ok = FindControl<QPushButton>(d, "cmdOK");
                      EXPECT_EQ(ok->text(), QStringLiteral("确认"));
                      auto *list = FindControl<PucDataList>(d, "pdlList");
                      // The all-users entry does not come from the database. Picking it shows that
                      // the selection is taken from the text the dialog holds, including the row
                      // it added itself.
                      ASSERT_TRUE(list->SelectDataItem(frmRoleSelect::kAllUsersGUID));
                      ok->click();
                  }}),
              RCR_RESULT_SUCCESS);
    PcuDataset picked;
    ASSERT_TRUE(picked.AddData(QStringLiteral("R"), result)) << result.toStdString();
    ASSERT_EQ(picked.GetDataRowCount(QStringLiteral("R")), 1);
    QString row;
    // Rows of a block are counted from 1, so this is the single picked row.
    ASSERT_TRUE(picked.GetDataRow(QStringLiteral("R"), 1, row));
    EXPECT_EQ(ColOf(row, QStringLiteral("_name_")), QStringLiteral("全部"));
    EXPECT_TRUE(result.startsWith(QStringLiteral("<data guid=\"R\"")));

    // The type filter reloads; a list that cannot be read is emptied.
    frmRoleSelect dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    // Without a "Type" option the filter stays open, which the change of filter further down
    // needs.
    dialog.SetOption(QStringLiteral("<row><col name='multiselection' value='1'/></row>"));
    EXPECT_TRUE(dialog.MultiSelection());
    auto *list = FindControl<PucDataList>(&dialog, "pdlList");
    auto *filter = FindControl<QComboBox>(&dialog, "icType");
    filter->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is sent by hand, as a choice by the
    // user would send it. Index 2 stands for users.
    Q_EMIT filter->activated(2);
    const qint32 users = list->DataCount();
    GrabIfAsked(&dialog, QStringLiteral("frmRoleSelect"));
    EXPECT_EQ(users, Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE obsolete_flag = 0")).size());
    // Replaced while the dialog still shows the users, so the refresh fails with rows on screen.
    // They must disappear, not remain as an answer that can still be picked from.
    ReplaceFunction(QStringLiteral("role.getroleuserlist"),
                    QStringLiteral("<functiondef name='role.getroleuserlist'><paramdef><param name='type' type='integer'/>"
                                   "<param name='build_in' type='integer'/></paramdef><function name='public.getdata'>"
                                   "<param name='sql'>SELECT x FROM no_such_table WHERE %type% = %build_in%</param>"
                                   "</function></functiondef>"));
    messages.shown.clear();
    FindControl<QPushButton>(&dialog, "cmdRefresh")->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(list->DataCount(), 0);
    // Nothing left to pick: "选择" says so and the dialog is not confirmed.
    messages.shown.clear();
    // The button stays enabled over the empty list. The click must end in the message, and InputOK
    // keeps the false that Load gave it.
    FindControl<QPushButton>(&dialog, "cmdOK")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您还没有选择角色或用户。")});
    EXPECT_FALSE(dialog.InputOK());
}

// Two users' dialogs on one role at once, each on its own workstation: each store writes only the
// changes its user made against what his dialog read, so the other's stay; a change that finds its
// row changed by the other user stores nothing of that dialog and says so.
TEST_P(RoleOnFirmDatabase, TwoSessionsStoreOnlyTheirOwnChangesToMembersAndRights)
{
    // Two more rights and a second role, so that a change by one session can be told from a change
    // by the other in the final lists.
    const QString kFunc3 = QStringLiteral("{A0000000-0000-0000-0000-0000000000F3}");
    const QString kFunc4 = QStringLiteral("{A0000000-0000-0000-0000-0000000000F4}");
    const QString kOtherRole = QStringLiteral("{A0000000-0000-0000-0000-0000000000A2}");
    Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '财务')"), {kOtherRole});
    std::unique_ptr<clsHostObj> other = OtherSession(kAdminUser, QStringLiteral("admin2"), kAdminEmp);
    ASSERT_NE(other, nullptr);
    // Each helper works through the host of its own session, so mine and theirs store as two
    // separate workstations would.
    clsRoleHelper mine;
    mine.SetHostObj(host.get());
    clsRoleHelper theirs;
    theirs.SetHostObj(other.get());
    auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
    ASSERT_NE(engine, nullptr);
    // What a dialog reads of the role, as the members and rights dialogs read it.
    const auto read = [&](const char *function, const char *param) {
        // Gives the text a dialog would hold from the moment it opened. Tests keep it in a
        // variable and store against it later, after the other session has changed the rows, which
        // is how a stale dialog is imitated.
        PcuGeneralItems params;
        params.Add(QLatin1String(param), kLawRole);
        QString data;
        EXPECT_TRUE(engine->SimpleGetDataItem(QLatin1String(function), &params, data)) << engine->GetLastError().toStdString();
        return data;
    };
    // Writes the wanted keys as the dataset text a dialog would hand over. Row 0 is an empty row
    // ahead of the data, and the keys follow from index 1, so two keys give rows 0, 1 and 2. An
    // empty list leaves row 0 alone, which means that nothing is wanted.
    const auto list = [](const QStringList &cGuids, const char *column) -> QString {
        QString xml = QStringLiteral("<dataset><data guid='D'><row index='0'/>");
        for (qint32 i = 0; i < cGuids.size(); ++i)
            xml += QStringLiteral("<row index='%1'><col name='%2' value='%3'/></row>")
                       .arg(i + 1)
                       .arg(QLatin1String(column), cGuids[i]);
        return xml + QStringLiteral("</data></dataset>");
    };
    const QString kMemberChanged = QStringLiteral("角色成员已被其他用户修改，请重新打开后再保存。");
    const QString kRightChanged = QStringLiteral("角色权限已被其他用户修改，请重新打开后再保存。");
    const auto members = [this] { return Column(QStringLiteral("SELECT _guid_ FROM s_user WHERE role_guid = $1"), {kLawRole}); };

    // Members: both read {王五}; the other user adds 张三, then this stale dialog swaps 王五 for 李四.
    const QString myMembers = read("role.getuserlist_byrole", "roleguid");
    const QString theirMembers = read("role.getuserlist_byrole", "roleguid");
    ASSERT_TRUE(theirs.DBSetRoleMember(kLawRole, theirMembers, list({kUser3, kUser1}, "_guid_")))
        << theirs.GetLastError().toStdString();
    // Against what was read, {kUser3}, the wanted {kUser2} means remove kUser3 and add kUser2.
    // Applied to the present {kUser1, kUser3} this gives {kUser1, kUser2}. Writing the wanted list
    // as a whole would have lost kUser1.
    ASSERT_TRUE(mine.DBSetRoleMember(kLawRole, myMembers, list({kUser2}, "_guid_"))) << mine.GetLastError().toStdString();
    EXPECT_EQ(members(), (QStringList{kUser1, kUser2}));

    // A user this dialog listed without a role, put into another role meanwhile, is not taken from it,
    // and the removal made in the same dialog is not stored either.
    const QString staleMembers = read("role.getuserlist_byrole", "roleguid");
    // Changed by direct SQL after the read, so the stale text still leaves kUser3 out of the role
    // while the database already has that user in another one.
    Execute(QStringLiteral("UPDATE s_user SET role_guid = $1 WHERE _guid_ = $2"), {kOtherRole, kUser3});
    // Read was {kUser1, kUser2} and wanted is {kUser1, kUser3}: kUser2 out, kUser3 in. The
    // addition is refused because kUser3 now belongs to another role, and kUser2 must stay a
    // member because the two changes are stored together or not at all.
    EXPECT_FALSE(mine.DBSetRoleMember(kLawRole, staleMembers, list({kUser1, kUser3}, "_guid_")));
    EXPECT_TRUE(mine.GetLastError().contains(kMemberChanged)) << mine.GetLastError().toStdString();
    EXPECT_EQ(members(), (QStringList{kUser1, kUser2}));
    EXPECT_EQ(Value(QStringLiteral("SELECT role_guid FROM s_user WHERE _guid_ = $1"), {kUser3}), kOtherRole);

    // Rights: both read {F1, F2, deny}; the other user swaps F1 for F3, this stale dialog adds F4.
    const QString myFunc = read("role.getfuncrefitems", "guid");
    const QString myRes = read("role.getresrefitems", "guid");
    const QString theirFunc = read("role.getfuncrefitems", "guid");
    const QString theirRes = read("role.getresrefitems", "guid");
    // The same resource text is passed as read and as wanted, so this call changes function rights
    // alone: kFunc1 goes and kFunc3 comes.
    ASSERT_TRUE(theirs.DBSetAccess(kLawRole, theirFunc, theirRes, list({kFunc2, kFunc3}, "func_guid"), theirRes))
        << theirs.GetLastError().toStdString();
    // The wanted list still contains kFunc1, but so does the list that was read, so it is no
    // change and is not written back. kFunc4 is the one addition, and the result is {kFunc2,
    // kFunc3, kFunc4} with the denial untouched.
    ASSERT_TRUE(mine.DBSetAccess(kLawRole, myFunc, myRes, list({kFunc1, kFunc2, kFunc4}, "func_guid"), myRes))
        << mine.GetLastError().toStdString();
    const QString deny = kUsersRole + u' ' + kRes1 + QStringLiteral(" 1 0");
    EXPECT_EQ(Rights(kLawRole), (QStringList{kFunc2, kFunc3, kFunc4, deny}));

    // The other user takes the resource right away; this stale dialog's change of its access finds
    // nothing to change, and its added right is not stored either.
    const QString staleFunc = read("role.getfuncrefitems", "guid");
    const QString staleRes = read("role.getresrefitems", "guid");
    // The wanted resource list holds just the empty row 0, which removes the role's single
    // resource right.
    ASSERT_TRUE(theirs.DBSetAccess(kLawRole, staleFunc, staleRes, staleFunc, list({}, "res_def_guid")))
        << theirs.GetLastError().toStdString();
    QString allowed = staleRes;
    // The change of access is made in the text itself, from 0 to 1. Both quote styles are replaced
    // because the attribute may be written with either; the ASSERT below catches the case that
    // neither matched.
    allowed.replace(QStringLiteral("name=\"access_type\" value=\"0\""), QStringLiteral("name=\"access_type\" value=\"1\""));
    allowed.replace(QStringLiteral("name='access_type' value='0'"), QStringLiteral("name='access_type' value='1'"));
    ASSERT_NE(allowed, staleRes);
    // Two changes are asked for: add kFunc1 and turn the denial into a permission. The resource
    // row is gone, so the second finds nothing to update, and the first must not remain either.
    EXPECT_FALSE(mine.DBSetAccess(kLawRole, staleFunc, staleRes, list({kFunc2, kFunc3, kFunc4, kFunc1}, "func_guid"), allowed));
    EXPECT_TRUE(mine.GetLastError().contains(kRightChanged)) << mine.GetLastError().toStdString();
    EXPECT_EQ(Rights(kLawRole), (QStringList{kFunc2, kFunc3, kFunc4}));

    // A dialog whose user changed nothing writes nothing, even on a role changed meanwhile.
    EXPECT_TRUE(mine.DBSetAccess(kLawRole, staleFunc, staleRes, staleFunc, staleRes)) << mine.GetLastError().toStdString();
    // staleRes still lists the resource right that was removed. Passed as read and as wanted it
    // makes no difference, so the right is neither restored nor reported as a conflict.
    EXPECT_EQ(Rights(kLawRole), (QStringList{kFunc2, kFunc3, kFunc4}));
}

// Role editing is compared field by field. The first two cases let the sessions change different
// fields and expect both changes in the row; the third lets both change the name and expects the
// earlier save to stand.
TEST_P(RoleOnFirmDatabase, TwoUsersEditingOneRoleKeepEachOthersChanges)
{
    // B opens the role before A, in another session, saves: a field only one of them changed keeps
    // that change; a field both changed refuses B's save, and nothing of it is stored.
    std::unique_ptr<clsHostObj> other = OtherSession(kAdminUser, QStringLiteral("admin2"), kAdminEmp);
    ASSERT_NE(other, nullptr);
    // Returns the act for one dialog. The closure keeps just the pointer, which stays valid
    // because the names passed in are string literals.
    const auto rename = [](const char *name) {
        return [name](QDialog *d) { FindControl<QLineEdit>(d, "txtName")->setText(QString::fromUtf8(name)); };
    };
    const auto describe = [](const char *text) {
        return [text](QDialog *d) { FindControl<QPlainTextEdit>(d, "txtDesc")->setPlainText(QString::fromUtf8(text)); };
    };
    struct Case
    {
        const char *name;
        std::function<void(QDialog *)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        const char *stored; // name/description
    };
    const Case cases[] = {
        {"A renames, B changes the description", rename("法务一组"), describe("非诉团队"), false, "法务一组/非诉团队"},
        {"A changes the description, B renames", describe("仲裁团队"), rename("法务二组"), false, "法务二组/仲裁团队"},
        {"both rename", rename("法务一组"), rename("法务二组"), true, "法务一组/诉讼团队"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has stored its result in the same row, so name and description are put
        // back before both dialogs read them.
        Execute(QStringLiteral("UPDATE s_role SET _name_ = '法务', _desc_ = '诉讼团队' WHERE _guid_ = $1"), {kLawRole});
        // A recorder for this case alone. It hides the fixture's member of the same name, so the
        // texts compared below do not include those of an earlier case.
        MessageRecorder messages;
        clsRoleHelper userA;
        userA.SetHostObj(other.get());
        clsRoleHelper userB;
        userB.SetHostObj(host.get());
        QString resultA;
        QString resultB;
        // A saves through the other session while B's dialog is open on the older values. B's save
        // then has to compare what it read with what the row holds by now.
        const TwoUserSave saved = SaveWhileAnotherIsOpen(
            c.a, [&] { return userA.EditItem(kLawRole, resultA); }, c.b,
            [&] { return userB.EditItem(kLawRole, resultB); });
        EXPECT_TRUE(saved.a) << userA.GetLastError().toStdString();
        ASSERT_TRUE(saved.b) << userB.GetLastError().toStdString();
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{QStringLiteral("该角色已被其他用户修改，请重新读取后再保存。")}
                                              : QStringList{});
        // In the refused case the row holds A's new name with the original description, so nothing
        // of B's input was written.
        EXPECT_EQ(Value(QStringLiteral("SELECT _name_ || '/' || _desc_ FROM s_role WHERE _guid_ = $1"), {kLawRole}),
                  QString::fromUtf8(c.stored));
    }
}

// The library takes its listener from the host it is given and must drop it when the host is taken
// away, or it would go on using an object of a host it no longer has. ListeningRoleLib makes the
// accessor visible for this check.
TEST_P(RoleOnFirmDatabase, KeepsTheListenerOfTheManagementGroup)
{
    ListeningRoleLib role;
    EXPECT_EQ(role.DataListener(), nullptr);
    role.SetHostObject(host.get());
    EXPECT_EQ(static_cast<QObject *>(role.DataListener()), host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTUSER));
    role.SetHostObject(nullptr);
    EXPECT_EQ(role.DataListener(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, RoleOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

namespace {

const QString kAllUsers = frmRoleSelect::kAllUsersGUID;

// The rights texts a rights dialog handed on, and the answer each gets.
class RecordingAccessEvents : public IRoleAccessEvents
{
public:
    // Records the role and the wanted rights and leaves out the two unnamed texts. The empty error
    // text tells the dialog that the rights were accepted. Nothing is written to the database, so
    // the tests can look at exactly what the dialog hands over.
    void SetAccess(const QString &sRoleGUID, const QString &, const QString &, const QString &sFuncRefXml,
                   const QString &sResRefXml, QString &sErrMsg) override
    {
        calls.push_back({sRoleGUID, sFuncRefXml, sResRefXml});
        sErrMsg.clear();
    }

    struct Call
    {
        QString role;
        QString func;
        QString res;
    };
    std::vector<Call> calls;
};

// The rows of block "D" of a text, each as "name=value" pairs joined by ",".
QStringList RowsOf(const QString &sXml)
{
    PcuDataset set;
    EXPECT_TRUE(set.AddData(QStringLiteral("D"), sXml)) << sXml.toStdString();
    QStringList rows;
    // Data rows are counted from 1 up to and including the row count. The columns keep their
    // order, so comparing the resulting texts also checks that a row comes back with its columns
    // in the same sequence.
    for (qint32 i = 1; i <= set.GetDataRowCount(QStringLiteral("D")); ++i) {
        QStringList cols;
        const PcuGeneralItemsPtr row = set.GetDataRowColItems(QStringLiteral("D"), i);
        for (const auto &col : *row)
            cols << col->Name() + u'=' + col->Value();
        rows << cols.join(u',');
    }
    return rows;
}

// Finds the rights model behind a named tree view and gives null if the view is missing or shows
// another kind of model. Callers assert on the result before using it.
RightsTreeModel *ModelOf(QWidget *dialog, const char *view)
{
    auto *tree = FindControl<QTreeView>(dialog, view);
    return tree ? qobject_cast<RightsTreeModel *>(tree->model()) : nullptr;
}

// Adds what the rights dialog needs beyond the roles: the lookup data manager, pointed at the
// test's own folder. The lists themselves are not loaded here, because one test checks what
// happens when a list is missing.
class RoleRightsOnFirmDatabase : public RoleOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RoleOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
    }

    // Loads the named lists. The ASSERT ends only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop their own test as well.
    void AddLists(const QStringList &cLists)
    {
        for (const QString &list : cLists)
            ASSERT_TRUE(lookup->AddLookupData(list)) << lookup->GetLastError().toStdString();
    }

    // Looks a function right up by its place in the tree. Paths grow by four digits per level:
    // "0008", below it "00080100", below that "000801000005". An unknown path gives an empty text.
    QString FuncGuid(const QString &sPath)
    {
        return Value(QStringLiteral("SELECT _guid_ FROM s_sys_func WHERE path_str = $1"), {sPath});
    }

    QString ResGuid(const QString &sPath)
    {
        return Value(QStringLiteral("SELECT _guid_ FROM s_sys_res_func WHERE path_str = $1"), {sPath});
    }

    PdsLookupDataMgr *lookup = nullptr;
};

} // namespace

// Follows one checked node through the whole chain: from the tree into s_role_func_ref, back into
// a newly opened tree, and on to the function that decides whether a member may use a command.
TEST_P(RoleRightsOnFirmDatabase, RightsSetInTheTreeAreWrittenAndGrantTheMembers)
{
    ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_func"), QStringLiteral("s_sys_res_func")}));
    const QString group = FuncGuid(QStringLiteral("00080100"));
    // An empty key would mean the seed has no such path, and the checks below would then compare
    // against nothing.
    ASSERT_FALSE(group.isEmpty());
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("role.editaccess"), kLawRole), result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("设置角色权限--[法务]"));
                      auto *tabs = FindControl<QTabWidget>(d, "tabRole");
                      EXPECT_EQ(tabs->currentIndex(), 0);
                      // The second tab stays hidden for this role.
                      EXPECT_FALSE(tabs->isTabVisible(1));
                      auto *tree = FindControl<QTreeView>(d, "tvFunc");
                      RightsTreeModel *model = ModelOf(d, "tvFunc");
                      ASSERT_NE(model, nullptr);
                      EXPECT_TRUE(tree->isEnabled());
                      EXPECT_TRUE(tree->isExpanded(model->RootIndex()));
                      EXPECT_FALSE(tree->isExpanded(model->NodeOfPath(QStringLiteral("0008"))));
                      // The role's rights name no right of the list: nothing is checked.
                      EXPECT_EQ(model->AccessOf(model->RootIndex()), RightsTreeModel::Access::None);
                      const QModelIndex node = model->NodeOfPath(QStringLiteral("00080100"));
                      // Sets the check state through the model's own interface, as the view does
                      // when its box is clicked.
                      ASSERT_TRUE(model->setData(node, Qt::Checked, Qt::CheckStateRole));
                      tree->expand(node.parent());
                      GrabIfAsked(d, QStringLiteral("frmRoleAccess"));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    // One row is written for the checked group and none for the rights below it. kFunc1 and kFunc2
    // are missing too: they name no right in the list, so the tree has no node that could hand
    // them back.
    EXPECT_EQ(result, QStringLiteral("<data guid=\"D\"><row><col name=\"func_guid\" value=\"") + group +
                          QStringLiteral("\"/></row></data>"));
    // The child role's default was never shown: it comes back as it was.
    EXPECT_EQ(Rights(kLawRole), QStringList({group, kUsersRole + u' ' + kRes1 + QStringLiteral(" 1 0")}));
    // Storing rights sends no change signal, unlike storing members.
    EXPECT_TRUE(notices.isEmpty());

    // Read back: the group and everything under it, nothing above.
    EXPECT_EQ(Run(Cmd(QStringLiteral("role.editaccess"), kLawRole), result,
                  {[](QDialog *d) {
                      RightsTreeModel *model = ModelOf(d, "tvFunc");
                      ASSERT_NE(model, nullptr);
                      // The stored row names the group alone. The child "000801000005" gets its
                      // permission from it, while the parent "0008" stays without one, as a parent
                      // is not granted by its child.
                      EXPECT_EQ(model->AccessOf(model->NodeOfPath(QStringLiteral("00080100"))), RightsTreeModel::Access::Allow);
                      EXPECT_EQ(model->AccessOf(model->NodeOfPath(QStringLiteral("000801000005"))),
                                RightsTreeModel::Access::Allow);
                      EXPECT_EQ(model->AccessOf(model->NodeOfPath(QStringLiteral("0008"))), RightsTreeModel::Access::None);
                  }}),
              RCR_RESULT_USERCANCELED);

    // A member of the role holds exactly the rights under the checked node.
    auto *engine = qobject_cast<IPdaeDataAccess *>(engineObject);
    ASSERT_NE(engine, nullptr);
    QStringList granted;
    QStringList expected;
    // Goes through the rights that carry a command key. The expected set is taken from the path
    // prefix, the granted set from asking for kUser3, the seeded member of the role, so the tree's
    // idea of inheritance is compared with that of the database.
    for (auto rs = conn->execute(QStringLiteral("SELECT func_uid, path_str FROM s_sys_func WHERE func_uid <> ''"));
         !rs->atEnd(); rs->moveNext()) {
        const QString key = rs->field(0).value().toString();
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), kUser3);
        params.Add(QStringLiteral("uid"), key);
        QString row;
        ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, row, true))
            << engine->GetLastError().toStdString();
        // A result_code of "0" means that the right is granted.
        if (ColOf(row, QStringLiteral("result_code")) == u"0")
            granted << key;
        if (rs->field(1).value().toString().startsWith(QStringLiteral("00080100")))
            expected << key;
    }
    granted.sort();
    expected.sort();
    EXPECT_EQ(granted, expected);
    // Fixes the size, since two empty lists would be equal as well. A right added to this group in
    // the seed changes the number.
    EXPECT_EQ(expected.size(), 8);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

// The rights of the built-in role can be looked at but not changed: the tree and the buttons that
// edit are disabled, and Cancel stays available.
TEST_P(RoleRightsOnFirmDatabase, TheBuiltInRoleOnlyShowsItsRights)
{
    ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_func"), QStringLiteral("s_sys_res_func")}));
    const QStringList rights = Rights(kAdminRole);
    QString result;
    EXPECT_EQ(Run(Cmd(QStringLiteral("role.editaccess"), kAdminRole), result,
                  {[](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("查看角色权限--[系统管理员]"));
                      EXPECT_FALSE(FindControl<QTreeView>(d, "tvFunc")->isEnabled());
                      for (const char *name : {"cmdOK", "cmdAddRole", "cmdDelRole"})
                          EXPECT_FALSE(FindControl<QPushButton>(d, name)->isEnabled()) << name;
                      EXPECT_TRUE(FindControl<QPushButton>(d, "cmdCancel")->isEnabled());
                      RightsTreeModel *model = ModelOf(d, "tvFunc");
                      ASSERT_NE(model, nullptr);
                      // The root shows as permitted, so the role's rights were really loaded into
                      // the disabled tree.
                      EXPECT_EQ(model->AccessOf(model->RootIndex()), RightsTreeModel::Access::Allow);
                      GrabIfAsked(d, QStringLiteral("frmRoleAccess-view"));
                      // click on a disabled button does nothing, so the dialog is left without a
                      // result and the stored rights must be the same as before.
                      FindControl<QPushButton>(d, "cmdOK")->click();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(Rights(kAdminRole), rights);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

// The function that adds a right is replaced by an insert into a missing table. A successful save
// would also drop the seeded kFunc1 and kFunc2, which have no node in the tree. Finding the rights
// exactly as before therefore shows that no part of the failed save was kept.
TEST_P(RoleRightsOnFirmDatabase, AFailingWriteKeepsTheDialogOpenAndTheRights)
{
    ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_func"), QStringLiteral("s_sys_res_func")}));
    ReplaceFunction(QStringLiteral("role.addfuncrefitem"),
                    QStringLiteral("<functiondef name='role.addfuncrefitem'><paramdef><param name='role_guid' type='text'/>"
                                   "<param name='func_guid' type='text'/></paramdef><function name='public.executesql'>"
                                   "<param name='sql'>INSERT INTO no_such_table (a, b) VALUES ('%role_guid%', "
                                   "'%func_guid%')</param></function></functiondef>"));
    const QStringList rights = Rights(kLawRole);
    QString result;
    bool open = false;
    EXPECT_EQ(Run(Cmd(QStringLiteral("role.editaccess"), kLawRole), result,
                  {[&](QDialog *d) {
                      RightsTreeModel *model = ModelOf(d, "tvFunc");
                      ASSERT_NE(model, nullptr);
                      ASSERT_TRUE(model->Toggle(model->NodeOfPath(QStringLiteral("0008")), RightsTreeModel::NameColumn));
                      FindControl<QPushButton>(d, "cmdOK")->click();
                      // Taken inside the act, while the outcome of the click can still be seen.
                      // After Run returns the dialog is gone.
                      open = d->isVisible();
                  }}),
              RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(open);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("no_such_table"))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(Rights(kLawRole), rights);
}

// If the tree cannot be built, OK has to stay disabled, since storing from an incomplete tree
// would remove rights the user never saw. The cases share one database and one lookup manager and
// build on each other, so their order matters.
TEST_P(RoleRightsOnFirmDatabase, ATreeThatDidNotLoadStoresNothing)
{
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString message;
        QString title;
    };
    const QString product = QStringLiteral("鹭汀衡卷引擎6");
    // The first case loads the resource list but no function list, the second adds a function list
    // with an orphan in it, and the third removes the orphan and puts a row in the place of the
    // root.
    const Case cases[] = {
        {"no function list",
         [&] { ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_res_func")})); },
         QStringLiteral("找不到功能权限树的根节点（K0000）。"), product},
        {"a right without its parent",
         [&] {
             // The path "99990001" needs a parent "9999", which does not exist. The row is
             // inserted before the list is loaded, so the list contains it.
             Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ('孤儿', '99990001', NULL)"));
             ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_func")}));
         },
         QStringLiteral("找不到权限项（孤儿）的上级节点！　"), QStringLiteral("错误")},
        {"a right in the root's place",
         [&] {
             // The orphan has to go first, otherwise its message could appear in place of the one
             // expected here.
             Execute(QStringLiteral("DELETE FROM s_sys_func WHERE path_str = '99990001'"));
             Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ('零', '0000', NULL)"));
             // The function list was loaded by the case before, so it has to be refreshed for the
             // new row to be seen.
             ASSERT_TRUE(lookup->RefreshLookupData(QStringLiteral("s_sys_func"), true)) << lookup->GetLastError().toStdString();
         },
         QStringLiteral("权限项（零）的位置与其他权限项重复！　"), QStringLiteral("错误")},
    };
    const QStringList rights = Rights(kLawRole);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        // Cleared after the preparation, so that the single message counted below belongs to
        // opening the dialog.
        messages.shown.clear();
        QString result;
        EXPECT_EQ(Run(Cmd(QStringLiteral("role.editaccess"), kLawRole), result,
                      {[](QDialog *d) {
                          auto *ok = FindControl<QPushButton>(d, "cmdOK");
                          EXPECT_FALSE(ok->isEnabled());
                          // Clicked although disabled: the click must have no effect, leaving the
                          // command cancelled and the rights unchanged.
                          ok->click();
                      }}),
                  RCR_RESULT_USERCANCELED);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, c.title);
        EXPECT_EQ(Rights(kLawRole), rights);
    }
}

// Rows of child roles may hold values the tree cannot show. A child role the user leaves alone
// must return its rows unaltered, and one that is changed gets new rows from the tree. The
// recording events object takes the place of the database, so the texts are compared directly.
TEST_P(RoleRightsOnFirmDatabase, ChildRoleRowsPassThroughUnlessChanged)
{
    ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_func"), QStringLiteral("s_sys_res_func")}));
    // Three resource rights are used: "0001", its child "00010001" and the separate "0002". The
    // parent and child pair serves to test a denial below a permission.
    const QString cases = ResGuid(QStringLiteral("0001"));
    const QString caseView = ResGuid(QStringLiteral("00010001"));
    const QString contacts = ResGuid(QStringLiteral("0002"));
    const QString c2 = QStringLiteral("{A0000000-0000-0000-0000-0000000000C2}");
    // Builds a row from "name=value" texts. The name is the part before the first "=", the value
    // everything after it, so a value may contain an equals sign itself; "id=" gives an empty
    // value.
    const auto row = [](const QString &index, const QStringList &cols) -> QString {
        QString xml = QStringLiteral("<row index='") + index + QStringLiteral("'>");
        for (const QString &col : cols)
            xml += QStringLiteral("<col name='") + col.section(u'=', 0, 0) + QStringLiteral("' value='") +
                   col.section(u'=', 1) + QStringLiteral("'/>");
        return xml + QStringLiteral("</row>");
    };
    // Each row has its own purpose. Row 0 is an empty leading row, row 1 is a permission with
    // extra columns, row 2 has an access_type that is neither 0 nor 1, row 3 is a denial below row
    // 1 under a different role name, and row 4 names a right that is not in the list.
    const QString input =
        QStringLiteral("<data>") + row(QStringLiteral("0"), {QStringLiteral("id=")}) +
        row(QStringLiteral("1"), {QStringLiteral("id=7"), QStringLiteral("role_guid=") + kLawRole,
                                  QStringLiteral("child_role_guid=") + kUsersRole, QStringLiteral("child_role_name=普通用户"),
                                  QStringLiteral("res_def_guid=") + cases, QStringLiteral("res_type=1"),
                                  QStringLiteral("access_type=1"), QStringLiteral("create_time=2024-01-02 03:04:05")}) +
        row(QStringLiteral("2"), {QStringLiteral("child_role_guid=") + c2, QStringLiteral("child_role_name=乙组"),
                                  QStringLiteral("res_def_guid=") + contacts, QStringLiteral("res_type=2"),
                                  QStringLiteral("access_type=7")}) +
        row(QStringLiteral("3"), {QStringLiteral("_guid_={X}"), QStringLiteral("child_role_guid=") + kUsersRole,
                                  QStringLiteral("child_role_name=别名"), QStringLiteral("res_def_guid=") + caseView,
                                  QStringLiteral("res_type=1"), QStringLiteral("access_type=0")}) +
        row(QStringLiteral("4"), {QStringLiteral("child_role_guid=") + c2, QStringLiteral("child_role_name=乙组"),
                                  QStringLiteral("res_def_guid={NO-SUCH-RIGHT}"), QStringLiteral("res_type=1"),
                                  QStringLiteral("access_type=1")}) +
        QStringLiteral("</data>");
    // What the dialog must hand back for unchanged roles. The order of rows and columns stays, as
    // do the value 7, the unknown right and the differing name in the third row. Row 0 does not
    // return.
    const QStringList kept = {
        QStringLiteral("role_guid=") + kLawRole + QStringLiteral(",child_role_guid=") + kUsersRole +
            QStringLiteral(",child_role_name=普通用户,res_def_guid=") + cases + QStringLiteral(",res_type=1,access_type=1"),
        QStringLiteral("child_role_guid=") + c2 + QStringLiteral(",child_role_name=乙组,res_def_guid=") + contacts +
            QStringLiteral(",res_type=2,access_type=7"),
        QStringLiteral("child_role_guid=") + kUsersRole + QStringLiteral(",child_role_name=别名,res_def_guid=") + caseView +
            QStringLiteral(",res_type=1,access_type=0"),
        QStringLiteral("child_role_guid=") + c2 +
            QStringLiteral(",child_role_name=乙组,res_def_guid={NO-SUCH-RIGHT},res_type=1,access_type=1"),
    };

    RecordingAccessEvents events;
    frmRoleAccess dialog;
    dialog.SetEvents(&events);
    dialog.SetHostObj(host.get());
    dialog.Load();
    dialog.SetMode(1);
    ASSERT_TRUE(dialog.SetData(kLawRole, QStringLiteral("法务"), {}, input));
    auto *roles = FindControl<PucDataList>(&dialog, "pdlChildRoleList");
    auto *ok = FindControl<QPushButton>(&dialog, "cmdOK");
    RightsTreeModel *model = ModelOf(&dialog, "pdlList");
    ASSERT_NE(model, nullptr);
    // The denial column is hidden in this tree; a denial is still shown as a state, as checked
    // further down.
    EXPECT_TRUE(FindControl<QTreeView>(&dialog, "pdlList")->isColumnHidden(RightsTreeModel::DenyColumn));
    // Each child role listed once, under the name of its first row.
    ASSERT_EQ(roles->DataCount(), 2);
    QString listed;
    ASSERT_TRUE(roles->GetDataItem(kUsersRole, listed));
    // Rows 1 and 3 belong to the same child role but carry different names. The name of the
    // earlier row is listed.
    EXPECT_EQ(ColOf(listed, QStringLiteral("child_role_name")), QStringLiteral("普通用户"));

    // Nothing changed: the rows come back as they came, less "id", "_guid_" and "create_time".
    ok->click();
    // The dialog is not run with exec, so OK can be clicked again later and each click adds one
    // recorded call.
    ASSERT_EQ(events.calls.size(), 1u);
    EXPECT_EQ(events.calls[0].role, kLawRole);
    EXPECT_EQ(RowsOf(events.calls[0].res), kept);
    EXPECT_FALSE(events.calls[0].res.contains(QStringLiteral("index=")));
    // No function rights were passed in and none were checked, which gives an empty block rather
    // than an empty text.
    EXPECT_EQ(events.calls[0].func, QStringLiteral("<data guid=\"D\"/>"));

    // The second child role shows what its rows decide: neither "7" nor an unknown right.
    ASSERT_TRUE(roles->SelectDataItem(c2));
    EXPECT_TRUE(FindControl<QTreeView>(&dialog, "pdlList")->isEnabled());
    for (const QString &path : {QStringLiteral("0001"), QStringLiteral("0002")})
        EXPECT_EQ(model->AccessOf(model->NodeOfPath(path)), RightsTreeModel::Access::None);
    const QModelIndex caseNode = model->NodeOfPath(QStringLiteral("0001"));
    // The node index points at the name column. Permission is set through the sibling in the allow
    // column, since that is the cell with the box.
    ASSERT_TRUE(model->setData(caseNode.siblingAtColumn(RightsTreeModel::AllowColumn), Qt::Checked, Qt::CheckStateRole));
    // Back to the first: its allow with the deny below it, as an exception.
    ASSERT_TRUE(roles->SelectDataItem(kUsersRole));
    EXPECT_EQ(model->AccessOf(caseNode), RightsTreeModel::Access::Allow);
    // The denial stored for "00010001" overrides the permission of its parent, while its neighbour
    // "00010002" has no row of its own and takes the permission from "0001".
    EXPECT_EQ(model->AccessOf(model->NodeOfPath(QStringLiteral("00010001"))), RightsTreeModel::Access::Deny);
    EXPECT_EQ(model->AccessOf(model->NodeOfPath(QStringLiteral("00010002"))), RightsTreeModel::Access::Allow);
    ok->click();
    ASSERT_EQ(events.calls.size(), 2u);
    // The rows of the untouched role come back as they came. Both rows of the changed role,
    // including the value 7 and the unknown right, are replaced by one new row for the right that
    // was checked, placed at the end.
    EXPECT_EQ(RowsOf(events.calls[1].res),
              QStringList({kept[0], kept[2],
                           QStringLiteral("res_type=1,res_def_guid=") + cases + QStringLiteral(",child_role_guid=") + c2 +
                               QStringLiteral(",access_type=1")}));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
}

// Covers the list of child roles itself: adding through the role.select command, refusing a
// duplicate, cancelling, and removing until the list is empty. The role library is not registered
// with the host at first, so the failing case has to come before the installation step.
TEST_P(RoleRightsOnFirmDatabase, ChildRolesAddedAndRemoved)
{
    ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_sys_func"), QStringLiteral("s_sys_res_func")}));
    RecordingAccessEvents events;
    frmRoleAccess dialog;
    dialog.SetEvents(&events);
    dialog.SetHostObj(host.get());
    dialog.Load();
    dialog.SetMode(1);
    ASSERT_TRUE(dialog.SetData(kAdminRole, QStringLiteral("系统管理员"), {},
                               QStringLiteral("<data><row><col name='child_role_guid' value='") + kAllUsers +
                                   QStringLiteral("'/><col name='child_role_name' value='全部'/><col name='res_def_guid' "
                                                  "value='{R}'/><col name='res_type' value='1'/><col name='access_type' "
                                                  "value='1'/></row></data>")));
    auto *roles = FindControl<PucDataList>(&dialog, "pdlChildRoleList");
    auto *add = FindControl<QPushButton>(&dialog, "cmdAddRole");
    auto *del = FindControl<QPushButton>(&dialog, "cmdDelRole");
    // The key of the row with the focus, used to see whether an action moved it.
    const auto focused = [&] {
        QString key;
        roles->GetFocusedDataItemKey(key);
        return key;
    };

    // No library answers "role.select": the host's error, the list as it was.
    add->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    // The failed command must leave the one child role given by SetData in place.
    EXPECT_EQ(roles->DataCount(), 1);

    // The role library as installed, answering "role.select" through the host.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/rolelib.cfg"),
                            dir.path() + QStringLiteral("/rolelib.cfg")));
    // The folder is set before the library is parsed and initialized, because the configuration
    // file is named without a path.
    option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") +
                            HostFixture::LibXml(QStringLiteral("PelkCmdEngine6.RoleLib"),
                                                {QStringLiteral("cfgfile=rolelib.cfg")}) +
                            QStringLiteral("</libs>")))
        << libs->GetLastError().toStdString();
    ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
    // Clicks the add button with a script ready for the selection dialog that opens. An empty
    // sRole returns without pressing OK, which leaves the dialog cancelled. The driver lives for
    // this one click, and the count makes sure that exactly one dialog was shown.
    const auto pick = [&](const QString &sRole) {
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("选择角色"));
            auto *list = FindControl<PucDataList>(d, "pdlList");
            if (sRole.isEmpty())
                return;
            ASSERT_TRUE(list->SelectDataItem(sRole)) << list->GetLastError().toStdString();
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        add->click();
        EXPECT_EQ(driver.shown, 1);
    };
    messages.shown.clear();
    // Remembered so that picking a role already in the list can be shown to move no focus.
    const QString before = focused();
    pick(kAllUsers); // listed already: nothing added
    EXPECT_EQ(roles->DataCount(), 1);
    EXPECT_EQ(focused(), before);
    pick({}); // cancelled
    EXPECT_EQ(roles->DataCount(), 1);
    pick(kLawRole);
    EXPECT_EQ(roles->DataCount(), 2);
    // A newly added role takes the focus, so the rights tree shows that role. It starts without
    // any rights.
    EXPECT_EQ(focused(), kLawRole);
    RightsTreeModel *model = ModelOf(&dialog, "pdlList");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->AccessOf(model->NodeOfPath(QStringLiteral("0001"))), RightsTreeModel::Access::None);
    // Its checks are dropped with it.
    ASSERT_TRUE(model->Toggle(model->NodeOfPath(QStringLiteral("0002")), RightsTreeModel::AllowColumn));
    // Removes the role with the focus, kLawRole, along with the permission just set for it on
    // "0002".
    del->click();
    EXPECT_EQ(roles->DataCount(), 1);
    ASSERT_TRUE(roles->SelectDataItem(kAllUsers));
    del->click();
    EXPECT_EQ(roles->DataCount(), 0);
    // With no child role left there is nothing whose rights could be edited, so the tree is
    // disabled.
    EXPECT_FALSE(FindControl<QTreeView>(&dialog, "pdlList")->isEnabled());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
    // Pressed on the empty list to get the message. The check above has to stand before this
    // click, as it expects that no message was shown until then.
    del->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先从列表中选择要删除的角色。")});
    FindControl<QPushButton>(&dialog, "cmdOK")->click();
    ASSERT_EQ(events.calls.size(), 1u);
    // Neither the removed kLawRole nor the rows SetData brought for the all-users entry may turn
    // up in the stored text.
    EXPECT_TRUE(RowsOf(events.calls[0].res).isEmpty()) << events.calls[0].res.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, RoleRightsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

namespace {

// Starts the libraries through the host from an installation, as the program does. It does not
// share the seeded roles and helpers of the other fixtures, so its tests open their own
// connections.
class AccessEngineStartup : public HostInstallationTest
{
};

} // namespace

TEST_P(AccessEngineStartup, RoleLibStartsFromTheInstallationWithItsList)
{
    // The libraries have to be loaded before they can be initialized, and both steps report
    // failure by their return value.
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    // Wherever the installation lists it among the other engines.
    QStringList objects;
    // Library positions are counted from 1.
    for (qint32 i = 1; i <= libs->LibCount(); ++i)
        objects << libs->GetModuleObject(i)->ModuleObject();
    ASSERT_TRUE(objects.contains(QStringLiteral("PelkCmdEngine6.RoleLib"))) << objects.join(u',').toStdString();
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine6.RoleLib"));
    ASSERT_NE(lib, nullptr);
    // The command name is written in mixed case and must still lead to this library.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='Role.Select'/>")), lib);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='role.saveas'/>"), info)) << lib->GetLastError().toStdString();
    // The library answers with the caption for the command, which shows that its list was read
    // from the installation.
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"另存角色\"/></group>"));

    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    QString data;
    ASSERT_TRUE(lookup->GetLookupDataXml(QStringLiteral("s_sys_func"), data)) << lookup->GetLastError().toStdString();
    // The lookup list must carry the role commands as keys, because the rights dialog builds its
    // tree from this list.
    EXPECT_TRUE(data.contains(QStringLiteral("value=\"role.editmember\""))) << data.left(300).toStdString();

    // Each command has its right, under a group only the administrators' role holds.
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    QSet<QString> seeded;
    for (auto rs = conn.execute(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE path_str LIKE '00080100%'"));
         !rs->atEnd(); rs->moveNext())
        seeded.insert(rs->field(0).value().toString());
    // A library without a host is enough here, since the command table alone is read. A command
    // added to it without a matching row under "00080100" in the seed fails the loop below.
    RoleLib role;
    for (const PcuCommandTable::Row &row : role.CommandTable())
        EXPECT_TRUE(seeded.contains(row.name)) << row.name.toStdString();
}

// Checks that the access library starts and answers for its commands, and then that the seeded
// rights match them: an ordinary user may share cases and contacts but not open the system
// options, while the administrator may do both.
TEST_P(AccessEngineStartup, AccessLibStartsFromTheInstallationAndItsKeysAreHeld)
{
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine6.AccessLib"));
    ASSERT_NE(lib, nullptr);
    // The names are given in lower, mixed and upper case, so the search for the library must
    // ignore case.
    for (const char *command : {"access.setcase", "Access.SetContact", "SYSOPTION.MGMT"}) {
        const QString xml = QStringLiteral("<cmd name='") + QLatin1String(command) + QStringLiteral("'/>");
        EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(xml), lib) << command;
    }
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='access.setcontact'/>"), info)) << lib->GetLastError().toStdString();
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"联系人共享\"/></group>"));
    QString data;
    ASSERT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(QStringLiteral("s_sys_res_func"), data))
        << host->GetLookupDataMgr()->GetLastError().toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("value=\"case.share\""))) << data.left(300).toStdString();

    // Sharing is everyday work; the options are the administrators' alone.
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    const QString ordinary = QStringLiteral("{A0000000-0000-0000-0000-0000000000C1}");
    // A new user whose sole source of rights is kUsersRole, so the answers below show what that
    // role grants.
    conn.execute(pelk::db::Statement{QStringLiteral("INSERT INTO s_user (_guid_, user_id, role_guid) VALUES ($1, 'c1', $2)"),
                                     {ordinary, kUsersRole}});
    const QString admin = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
    auto *engine = host->GetPDAEngine();
    // Asks the database whether a user holds the right named like the command. The call itself
    // must succeed; a refusal is expressed in result_code, not as a failed call.
    const auto granted = [&](const QString &sUser, const PcuCommandTable::Row &row) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), sUser);
        params.Add(QStringLiteral("uid"), row.name);
        QString answer;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, answer, true))
            << engine->GetLastError().toStdString();
        return ColOf(answer, QStringLiteral("result_code")) == u"0";
    };
    AccessLib access;
    qint32 rows = 0;
    for (const PcuCommandTable::Row &row : access.CommandTable()) {
        ++rows;
        EXPECT_TRUE(row.enabled) << row.name.toStdString();
        EXPECT_TRUE(granted(admin, row)) << row.name.toStdString();
        // A comparison of two truth values: for "sysoption.mgmt" the ordinary user must be
        // refused, and for the other commands granted.
        EXPECT_EQ(granted(ordinary, row), row.name != u"sysoption.mgmt") << row.name.toStdString();
    }
    // An empty command table would pass the loop without a check, so the number of commands is
    // fixed. A new command means changing it and deciding who may use it.
    EXPECT_EQ(rows, 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, AccessEngineStartup, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
