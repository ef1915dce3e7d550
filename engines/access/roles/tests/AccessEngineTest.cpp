// SPDX-License-Identifier: GPL-3.0-or-later
// The access engine without a database: its libraries' identity and the parts of the command protocol
// its own, the role item dialog, the error box, and the transactions of a role's rights and members.
#include "AccessLib.h"
#include "AccessThisUtils.h"
#include "RoleLib.h"
#include "clsRoleHelper.h"
#include "frmRoleItem.h"

#include "IRoleDialogEvents.h"
#include "DialogGrab.h"

#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Expected as the name, title and description of both libraries, and as the title of an error box
// that is given none.
const QString kProduct = QStringLiteral("鹭汀衡卷引擎6");

// The events a role item dialog raised, and the answer each gets.
class RecordingItemEvents : public IRoleItemEvents
{
public:
    // One call of a handler: its kind, "add" or "update", with the guid and the row XML exactly as
    // the dialog passed them.
    struct Event
    {
        QString kind;
        QString guid;
        QString row;
    };

    // The answer goes back through sErrMsg, which is overwritten on every call. Recording comes
    // first, so a refused event is counted like an accepted one.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
    {
        events.push_back({QStringLiteral("add"), sGUID, sDataXml});
        sErrMsg = refusal;
    }
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
    {
        events.push_back({QStringLiteral("update"), sGUID, sDataXml});
        sErrMsg = refusal;
    }

    // In the order raised and never trimmed here, so tests address events by index. A test that
    // wants a fresh count has to clear it.
    std::vector<Event> events;
    // While this is empty the dialog's data is accepted. Any text is a refusal, which the dialog
    // shows as a message while InputOK stays false.
    QString refusal;
};

// Builds the exact text the dialog is expected to write: double quotes, and guid, name, desc in
// that order. Nothing is escaped here, so a caller passes a line end already written as
// &#13;&#10;. There is no _create_time_ column, so comparing with this also proves that the date
// is not written out.
QString RowOf(const QString &guid, const QString &name, const QString &desc)
{
    return QStringLiteral("<row><col name=\"_guid_\" value=\"") + guid + QStringLiteral("\"/><col name=\"_name_\" value=\"") +
           name + QStringLiteral("\"/><col name=\"_desc_\" value=\"") + desc + QStringLiteral("\"/></row>");
}

class RoleItemDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.SetEvents(&events);
        dialog.Load();
        txtName = FindControl<QLineEdit>(&dialog, "txtName");
        txtDesc = FindControl<QPlainTextEdit>(&dialog, "txtDesc");
        dtpDate = FindControl<QDateEdit>(&dialog, "dtpDate");
        cmdAddNew = FindControl<QPushButton>(&dialog, "cmdAddNew");
        cmdOK = FindControl<QPushButton>(&dialog, "cmdOK");
    }

    // Members are built from top to bottom and destroyed in reverse. The recorder is therefore in
    // place for the dialog's whole life, and the events object the dialog points to outlives it.
    // Keep both above the dialog.
    MessageRecorder messages;
    RecordingItemEvents events;
    frmRoleItem dialog;
    // Filled by SetUp once Load has run. These point to the dialog's own controls, so the fixture
    // doesn't delete them.
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QDateEdit *dtpDate = nullptr;
    QPushButton *cmdAddNew = nullptr;
    QPushButton *cmdOK = nullptr;
};

} // namespace

TEST(AccessEngineLibraries, TellTheirIdentityFromTheEngineBuild)
{
    RoleLib role;
    AccessLib access;
    // Holds just what differs between the two libraries. Everything else checked in the loop is
    // the same for both.
    struct Expected
    {
        // Points to a local of this test, so there is nothing to release.
        clsBuiltInCmdHandlerLib *lib;
        const char *object;
        const char *guid;
        const char *lookups;
    };
    const Expected libs[] = {
        {&role, "PelkCmdEngine6.RoleLib", "{37EB4577-B21E-4ba3-8509-AE1A473C2A9F}", "<list><item name='s_sys_func'/></list>"},
        {&access, "PelkCmdEngine6.AccessLib", "{5155BE2A-4A26-4b6c-B1D6-C707ACB56448}",
         "<list><item name='s_sys_res_func'/></list>"},
    };
    for (const Expected &e : libs) {
        SCOPED_TRACE(e.object);
        EXPECT_EQ(e.lib->ModuleObject(), QLatin1String(e.object));
        EXPECT_EQ(e.lib->ModuleGUID(), QLatin1String(e.guid));
        EXPECT_EQ(e.lib->ModuleName(), kProduct);
        EXPECT_EQ(e.lib->ModuleTitle(), kProduct);
        EXPECT_EQ(e.lib->ModuleDesc(), kProduct);
        EXPECT_EQ(e.lib->ModuleType(), PELK_MODULETYPE_EXTTYPE1);
        EXPECT_TRUE(e.lib->ModuleIcon16().isNull());
        EXPECT_TRUE(e.lib->ModuleIcon32().isNull());
        QString lists;
        EXPECT_TRUE(e.lib->GetLookupDataList(lists));
        EXPECT_EQ(lists, QLatin1String(e.lookups));
        QString info;
        EXPECT_TRUE(e.lib->GetModuleInfo(info));
        // The whole string is compared, so the order guid, name, title, object, desc and the
        // single quotes are part of what is checked.
        EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='") + QLatin1String(e.guid) +
                            QStringLiteral("'/><info name='name' value='") + kProduct +
                            QStringLiteral("'/><info name='title' value='") + kProduct +
                            QStringLiteral("'/><info name='object' value='") + QLatin1String(e.object) +
                            QStringLiteral("'/><info name='desc' value='") + kProduct + QStringLiteral("'/></moduleinfo>"));
    }
}

TEST(AccessEngineLibraries, RoleLibAnswersItsEightCommandsInOrder)
{
    RoleLib lib;
    QStringList names;
    // The names are gathered in table order and QStringList compares by position, so moving a row
    // fails the test just as removing one does.
    for (const PcuCommandTable::Row &row : lib.CommandTable())
        names << row.name;
    EXPECT_EQ(names, QStringList({"role.new", "role.edit", "role.delete", "role.viewaccess", "role.editaccess",
                                  "role.saveas", "role.editmember", "role.select"}));
    // Each name is sent in capitals, such as ROLE.NEW for the row role.new, to show that commands
    // are matched without regard to letter case.
    for (const QString &name : names)
        EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='") + name.toUpper() + QStringLiteral("'/>")));
    // The blanks around x are deliberate: the key has to be the command text unchanged, with no
    // option value trimmed.
    const QString cmd = QStringLiteral("<cmd name='role.edit'><option name='guid' value=' x '/></cmd>");
    QString key;
    EXPECT_TRUE(lib.GenerateCmdString(cmd, key));
    EXPECT_EQ(key, cmd);
}

// Refused before any data class or dialog is made: no host, no engine needed.
TEST(AccessEngineLibraries, RoleLibRefusesWhatNeedsNoDatabase)
{
    struct Case
    {
        const char *cmd;
        // Written as it stands inside the result XML, so the echoed command has its angle brackets
        // and quotes escaped already.
        const char *errmsg;
    };
    // Two refusals are covered. role.viewaccess is in the command table, yet it is answered just
    // like case.new, which is not: unsupported, with the command echoed. The others lack a role
    // guid, and an absent option, a value of blanks and an option of another name all count as
    // lacking it.
    const Case cases[] = {
        {"<cmd name='role.viewaccess'/>", "系统不支持该命令：&lt;cmd name=&apos;role.viewaccess&apos;/&gt;"},
        {"<cmd name='role.editaccess'/>", "角色内部编码未指定。"},
        {"<cmd name='role.editaccess'><option name='guid' value='  '/></cmd>", "角色内部编码未指定。"},
        {"<cmd name='role.editmember'><option name='other' value='{1}'/></cmd>", "角色内部编码未指定。"},
        {"<cmd name='case.new'/>", "系统不支持该命令：&lt;cmd name=&apos;case.new&apos;/&gt;"},
    };
    RoleLib lib;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        QString result;
        // A null last argument is enough here, since every case is refused before it would be
        // needed.
        EXPECT_EQ(lib.HandleCmd(QString::fromUtf8(c.cmd), result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") +
                              QString::fromUtf8(c.errmsg) + QStringLiteral("'/></row>"));
    }
}

TEST(AccessThisUtils, ErrorBoxShowsEveryMessageButTheEmptyOne)
{
    struct Case
    {
        const char *name;
        QString message;
        QString title;
        bool shown;
        QString shownTitle;
    };
    // A message of three blanks is still shown, so the text is not trimmed before the test for
    // empty. With no title given the product name takes its place, while a given title is kept.
    const Case cases[] = {
        {"blanks", QStringLiteral("   "), {}, true, kProduct},
        {"empty", {}, QStringLiteral("错误"), false, {}},
        {"own title", QStringLiteral("出错了"), QStringLiteral("错误"), true, QStringLiteral("错误")},
        {"no title", QStringLiteral("出错了"), {}, true, kProduct},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the count below covers this case's box alone.
        MessageRecorder messages;
        pce6::ThisUtils::ShowErrorMsg(c.message, c.title);
        // Must stop the test on a mismatch, because shown[0] is read next.
        ASSERT_EQ(messages.shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].title, c.shownTitle);
            EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        }
    }
}

TEST(RoleTransactions, WriteOnlyTheChangesAgainstWhatWasRead)
{
    const QString role = QStringLiteral("{R0}");
    // The F2 row carries another role's guid. The calls expected below still name {R0}: the role
    // comes from the argument, not from the rows.
    const QString readFunc = QStringLiteral(
        "<data guid='x'><row index='0'><col name='func_guid' value=''/></row>"
        "<row index='1'><col name='func_guid' value='{F1}'/></row><row index='2'><col name='func_guid' value='{F2}'/>"
        "<col name='role_guid' value='{OTHER}'/></row></data>");
    // F1 taken away, F3 added (F2 listed twice and in another letter case counts once, as read).
    const QString func = QStringLiteral(
        "<data><row><col name='func_guid' value='{f2}'/></row><row><col name='func_guid' value='{F3}'/></row>"
        "<row><col name='func_guid' value='{F2}'/></row><row><col name='func_guid' value=''/></row></data>");
    // A resource right is told apart by more than its res_def_guid: {D1} is used below with both
    // {C1} and {C3}, and these are two separate rights. access_type is the value that can change
    // within one right.
    const QString readRes = QStringLiteral(
        "<data><row><col name='child_role_guid' value='{C1}'/><col name='res_def_guid' value='{D1}'/>"
        "<col name='res_type' value='1'/><col name='access_type' value='0'/></row>"
        "<row><col name='child_role_guid' value='{C2}'/><col name='res_def_guid' value='{D2}'/>"
        "<col name='res_type' value='2'/><col name='access_type' value='1'/></row></data>");
    // C1's access changed, C2 taken away, C3 added.
    const QString res = QStringLiteral(
        "<data><row><col name='child_role_guid' value='{C1}'/><col name='res_def_guid' value='{D1}'/>"
        "<col name='res_type' value='1'/><col name='access_type' value='1'/></row>"
        "<row><col name='child_role_guid' value='{C3}'/><col name='res_def_guid' value='{D1}'/>"
        "<col name='res_type' value='1'/><col name='access_type' value='0'/></row></data>");
    // Members are matched by _guid_ alone. The index and user_name given here for {U1} do not
    // reach the expected calls.
    const QString readMembers = QStringLiteral("<dataset><data guid='D'><row index='1'><col name='_guid_' value='{U1}'/>"
                                               "<col name='user_name' value='甲'/></row><row><col name='_guid_' value='{U2}'/>"
                                               "</row></data></dataset>");
    // Against the list read, {U1} is gone, {U2} stays and {U3} is new, which makes one removal and
    // one addition.
    const QString members = QStringLiteral("<dataset><data guid='D'><row><col name='_guid_' value='{U2}'/></row>"
                                           "<row><col name='_guid_' value='{U3}'/></row></data></dataset>");
    // A data element with no rows is a valid list of nobody, so every member read is removed.
    const QString none = QStringLiteral("<dataset><data guid='D'/></dataset>");
    struct Case
    {
        const char *name;
        // Built while the table below is initialised, so the loop only parses and compares.
        QString transaction;
        QStringList calls; // identifier:function
        QStringList params; // function's params of each call, "name=value" joined by ","
    };
    // The first case fixes the order of calls: removals first, functions before resources, then
    // the added function, the changed resource and the added resource. {F1} gives xref.1, {C2}
    // xref.2, {F3} xref.3, {C1} xref.4 and {C3} xref.5. The change of {C1} from 0 to 1 is one
    // update that carries the old value as well as the new, not a removal and an addition.
    const Case cases[] = {
        {"rights taken away, changed and added", clsRoleHelper::AccessTransaction(role, readFunc, readRes, func, res),
         {"xref.1:role.delfuncrefitem", "xref.2:role.delresrefitem", "xref.3:role.addfuncrefitem",
          "xref.4:role.updateresrefitem", "xref.5:role.addresrefitem"},
         {"role_guid={R0},func_guid={F1}", "role_guid={R0},child_role_guid={C2},res_def_guid={D2},res_type=2",
          "role_guid={R0},func_guid={F3}",
          "role_guid={R0},child_role_guid={C1},res_def_guid={D1},res_type=1,old_access_type=0,access_type=1",
          "role_guid={R0},child_role_guid={C3},res_def_guid={D1},res_type=1,access_type=0"}},
        {"rights as read", clsRoleHelper::AccessTransaction(role, readFunc, readRes, readFunc, readRes), {}, {}},
        {"all rights of a role that had none", clsRoleHelper::AccessTransaction(role, {}, {}, readFunc, {}),
         {"xref.1:role.addfuncrefitem", "xref.2:role.addfuncrefitem"},
         {"role_guid={R0},func_guid={F1}", "role_guid={R0},func_guid={F2}"}},
        {"a member moved out, one moved in", clsRoleHelper::MemberTransaction(role, readMembers, members),
         {"xref.1:role.removeuserrole", "xref.2:role.adduserrole"},
         {"roleguid={R0},_guid_={U1}", "roleguid={R0},_guid_={U3}"}},
        {"every member moved out", clsRoleHelper::MemberTransaction(role, readMembers, none),
         {"xref.1:role.removeuserrole", "xref.2:role.removeuserrole"},
         {"roleguid={R0},_guid_={U1}", "roleguid={R0},_guid_={U2}"}},
        {"members as read", clsRoleHelper::MemberTransaction(role, readMembers, readMembers), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeTransactionCall trans;
        // A transaction without changes has to parse too: the "as read" cases expect success with
        // no calls, not an error.
        ASSERT_TRUE(trans.Parse(c.transaction)) << trans.GetLastError().toStdString();
        QStringList calls;
        QStringList params;
        // Functions are numbered from 1 up to and including the count, and so are the parameters
        // below.
        for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
            calls << trans.FunctionGUID(i) + u':' + trans.FunctionName(i);
            const PdaeFunctionCallPtr call = trans.GetFunction(i);
            QStringList pairs;
            for (qint32 p = 1; p <= call->ParamCount(); ++p) {
                QString name;
                QString value;
                call->GetParamInfo(p, &name, &value);
                pairs << name + u'=' + value;
            }
            // One string for each call, such as "role_guid={R0},func_guid={F1}", so the order of
            // the parameters is checked along with their values.
            params << pairs.join(u',');
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(params, c.params);
    }
}

TEST_F(RoleItemDialog, ModesSetCaptionButtonsAndEvents)
{
    struct Case
    {
        qint32 mode;
        const char *caption;
        bool ok;
        bool addNew;
        const char *event;
    };
    // The cases share one dialog and run in order. Modes 3 and -1 expect the caption left by mode
    // 2, so they must stay behind it.
    const Case cases[] = {
        {0, "新建角色", true, true, "add"},
        {1, "修改角色", true, false, "update"},
        {2, "查看角色", false, false, ""},
        {3, "查看角色", false, false, ""}, // any other value keeps the caption it had
        {-1, "查看角色", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        events.events.clear();
        dialog.SetMode(c.mode);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(cmdOK->isEnabled(), c.ok);
        // isVisibleTo tells whether the button would show once the dialog does, so the check does
        // not depend on the dialog being on screen.
        EXPECT_EQ(cmdAddNew->isVisibleTo(&dialog), c.addNew);
        // An empty name would hold back the event by itself. With a name set, only the mode
        // decides.
        txtName->setText(QStringLiteral("合伙人"));
        // Qt ignores click() on a disabled button, which is why the last three cases raise
        // nothing.
        cmdOK->click();
        ASSERT_EQ(events.events.size(), *c.event ? 1u : 0u);
        if (*c.event) {
            EXPECT_EQ(events.events[0].kind, QLatin1String(c.event));
        }
        // The boxes are never locked.
        EXPECT_FALSE(txtName->isReadOnly());
        EXPECT_FALSE(txtDesc->isReadOnly());
    }
    // A caption set by the caller wins over the mode's own: mode 2 would otherwise show the one
    // expected for it above.
    dialog.SetCaption(QStringLiteral("另存角色"));
    dialog.SetMode(2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("另存角色"));
}

TEST_F(RoleItemDialog, NewRolesGetOneGuidEachAndARefusedOKSendsItAgain)
{
    dialog.SetMode(0);
    // The column name is in capitals and still fills the name box, and the unknown column is
    // passed over without failing the load.
    ASSERT_TRUE(dialog.SetData(QStringLiteral("<row><col name='_NAME_' value='律师'/><col name='other' value='x'/></row>")));
    EXPECT_EQ(txtName->text(), QStringLiteral("律师"));

    // The first click sends the loaded name, the second the one typed after it. Each accepted
    // click ends that role, so the next gets a new guid.
    cmdAddNew->click();
    txtName->setText(QStringLiteral("助理"));
    cmdAddNew->click();
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_NE(events.events[0].guid, events.events[1].guid);
    EXPECT_TRUE(events.events[0].guid.startsWith(u'{'));
    EXPECT_EQ(events.events[1].row, RowOf(events.events[1].guid, QStringLiteral("助理"), {}));
    EXPECT_TRUE(txtName->text().isEmpty());
    // Adding with this button does not count as OK: InputOK stays false until OK itself is
    // accepted.
    EXPECT_FALSE(dialog.InputOK());

    events.refusal = QStringLiteral("角色名称已存在。");
    txtName->setText(QStringLiteral("主任"));
    // Both clicks are refused. The guid must survive a refusal so that the retry is still the same
    // role, and each refusal shows its message once more.
    cmdOK->click();
    cmdOK->click();
    ASSERT_EQ(events.events.size(), 4u);
    EXPECT_EQ(events.events[2].guid, events.events[3].guid);
    EXPECT_NE(events.events[2].guid, events.events[1].guid);
    EXPECT_EQ(messages.texts(), QStringList({"角色名称已存在。", "角色名称已存在。"}));
    EXPECT_FALSE(dialog.InputOK());

    events.refusal.clear();
    cmdOK->click();
    EXPECT_TRUE(dialog.InputOK());
    QString row;
    ASSERT_TRUE(dialog.GetData(row));
    // The guid of the first refused attempt is the one finally stored, so it was kept through all
    // three clicks.
    EXPECT_EQ(row, RowOf(events.events[2].guid, QStringLiteral("主任"), {}));
    // Nothing is checked from here on; the fields are filled for the grab.
    dialog.SetMode(0);
    txtName->setText(QStringLiteral("高级合伙人"));
    txtDesc->setPlainText(QStringLiteral("负责重大案件的审批与分配"));
    GrabIfAsked(&dialog, QStringLiteral("frmRoleItem"));
}

TEST_F(RoleItemDialog, AnEmptyNameSendsNothingAndBlanksAreAName)
{
    dialog.SetMode(0);
    // Neither button raises an event or a message while the name is empty.
    cmdOK->click();
    cmdAddNew->click();
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(messages.shown.empty());
    txtName->setText(QStringLiteral("  "));
    cmdOK->click();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_TRUE(events.events[0].row.contains(QStringLiteral("value=\"  \"")));
}

TEST_F(RoleItemDialog, DataInAndOut)
{
    dialog.SetMode(1);
    // The group and option form is read just like row and col. From the creation time only the
    // date is kept, and &#10; becomes a line break in the box.
    ASSERT_TRUE(dialog.SetData(QStringLiteral("<group><option name='_guid_' value='{G}'/><option name='_name_' value='甲'/>"
                                              "<option name='_desc_' value='一&#10;二'/>"
                                              "<option name='_create_time_' value='2021-03-04 05:06:07'/></group>")));
    EXPECT_EQ(txtDesc->toPlainText(), QStringLiteral("一\n二"));
    EXPECT_EQ(dtpDate->date(), QDate(2021, 3, 4));
    // CR LF shows as one line end too, and is stored as it came: it does not grow a CR each time.
    ASSERT_TRUE(dialog.SetData(QStringLiteral("<row><col name='_guid_' value='{G}'/><col name='_name_' value='甲'/>"
                                              "<col name='_desc_' value='一&#13;&#10;二'/>"
                                              "<col name='_create_time_' value='不是日期'/></row>")));
    EXPECT_EQ(txtDesc->toPlainText(), QStringLiteral("一\n二"));
    // The text given as creation time is not a date, so the one from the load before stays.
    EXPECT_EQ(dtpDate->date(), QDate(2021, 3, 4));
    cmdOK->click();
    QString row;
    ASSERT_TRUE(dialog.GetData(row));
    // The box holds a bare line feed, yet CR LF is written back, so the output is not simply the
    // text of the box. The guid is the loaded {G}, since an update makes no new one.
    EXPECT_EQ(row, RowOf(QStringLiteral("{G}"), QStringLiteral("甲"), QStringLiteral("一&#13;&#10;二")));

    // Not parsed: the message, the fields as they were.
    EXPECT_FALSE(dialog.SetData(QStringLiteral("<row")));
    // Exactly one message in the whole test, so neither the bad date nor the accepted OK raised
    // any.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(txtName->text(), QStringLiteral("甲"));
    // An empty string, unlike broken XML, is accepted and clears the name, but the date stays even
    // then.
    ASSERT_TRUE(dialog.SetData(QString()));
    EXPECT_TRUE(txtName->text().isEmpty());
    EXPECT_EQ(dtpDate->date(), QDate(2021, 3, 4));
}
