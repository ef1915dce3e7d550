// SPDX-License-Identifier: GPL-3.0-or-later
// Users on a seeded firm database, both backends, through a host's real engine and the installed
// definitions: passwords that reach the database only as the service's hashes and log on exactly as
// typed, the save transaction with the user's own rights, the checks, the deletes that are refused,
// and the user dialog in its modes.
#include "MgmtItemTexts.h"
#include "MgmtLib.h"
#include "clsMgmtUserHelper.h"

#include "DialogGrab.h"
#include "HostDataDbFixture.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DataChangeListener.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The employee and role ids are inserted by SetUp, while the two user ids belong to nobody until a
// test creates them with MakeUser. kAdminRole is not inserted here; the tests rely on the seeded
// database already having that role with every right.
const QString kEmp1 = QStringLiteral("{E0000000-0000-0000-0000-0000000000E1}");
const QString kEmp2 = QStringLiteral("{E0000000-0000-0000-0000-0000000000E2}");
const QString kEmp3 = QStringLiteral("{E0000000-0000-0000-0000-0000000000E3}");
const QString kRoleA = QStringLiteral("{A0000000-0000-0000-0000-0000000000A1}");
const QString kRoleB = QStringLiteral("{A0000000-0000-0000-0000-0000000000A2}");
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kUserX = QStringLiteral("{B0000000-0000-0000-0000-0000000000B1}");
const QString kUserY = QStringLiteral("{B0000000-0000-0000-0000-0000000000B2}");

// Built with PcuGeneralItems, so expected rows can be compared as plain strings with the rows the
// service returns. Such a comparison also covers which columns are present and their order, so a
// new column in the saved row breaks those tests.
QString RowOf(std::initializer_list<std::pair<const char *, QString>> cColumns)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cColumns)
        row.Add(QLatin1String(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The reverse of RowOf for a single column, needed where a value such as a new user's guid is only
// known from the answer.
QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// Cross-reference data XML: a header row, then one row per right (user_guid as given).
QString XrefOf(const QStringList &cFuncGuids, const QString &sUserGuid = {})
{
    // The header row is not a right: a list of three guids gives four rows here, and the save test
    // expects three stored rights.
    QString xml = QStringLiteral("<data><row index='0'><col name='func_guid' value='func_guid'/></row>");
    for (const QString &func : cFuncGuids) {
        // Values are joined in without XML escaping, so only guids free of quotes and ampersands
        // may be passed.
        xml += QStringLiteral("<row><col name='user_guid' value='") + sUserGuid +
               QStringLiteral("'/><col name='func_guid' value='") + func +
               QStringLiteral("'/><col name='access_type' value='1'/></row>");
    }
    return xml + QStringLiteral("</data>");
}

// ASSERT_TRUE returns from this helper only. The calling dialog step goes on after a failed
// choice, so further failures may follow the first one.
void Choose(QDialog *d, const char *combo, const QString &sGuid)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(FindControl<QComboBox>(d, combo), sGuid)) << combo;
}

void Type(QDialog *d, const char *box, const QString &text)
{
    FindControl<QLineEdit>(d, box)->setText(text);
}

void Click(QDialog *d, const char *button)
{
    FindControl<QPushButton>(d, button)->click();
}

// Pictures are written only when the environment variable names a folder. The result of the write
// is ignored, so a folder that cannot be written to does not fail a test.
void Shot(QDialog *d, const QString &sName)
{
    const QString folder = qEnvironmentVariable("PELK_USER_GRAB_DIR");
    if (!folder.isEmpty())
        d->grab().save(QDir(folder).filePath(sName + QStringLiteral(".png")));
}

// Each test starts with the administrator logged on, three employees without users and two roles
// with one right each. The library and the helper work on the same host, so a test can save
// through a dialog command or directly and finds the notices of both in the same lists.
class UsersOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function only leaves that function. The wrapper stops
        // SetUp as well, so nothing below runs on a half-built host.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // The names matter beyond the seed: the dialog fills user_name from the chosen employee,
        // so choosing kEmp1 must later give 张明.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES "
                               "($1, 'E01', '张明', 1), ($2, 'E02', '李华', 1), ($3, 'E03', '王芳', 1)"),
                {kEmp1, kEmp2, kEmp3});
        Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_) VALUES ($1, '律师'), ($2, '助理')"), {kRoleA, kRoleB});
        // The two roles share no right, so a later check of a single right tells which role is in
        // force.
        Grant(kRoleA, QStringLiteral("mgmt.viewuser"));
        Grant(kRoleB, QStringLiteral("mgmt.viewdept"));
        lookup = host->GetLookupDataMgr();
        // The folder is created before the manager is pointed at it, and the path is handed over
        // with its trailing slash.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        lib.SetHostObject(host.get());
        QString lists;
        lib.GetLookupDataList(lists);
        ASSERT_TRUE(lookup->AddLookupDataList(lists)) << lookup->GetLastError().toStdString();
        // The employee list is asked for by name, in addition to the lists the library names
        // itself.
        ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral("<list><item name='nl.emplist'/></list>")))
            << lookup->GetLastError().toStdString();
        // The cast gives null both for a missing listener and for one of another type, so the
        // single check below covers both cases.
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT));
        ASSERT_NE(listener, nullptr);
        RecordNotices(listener, context, notices, noticeRows);
        // The helper gets the very listener being recorded. Without it, saves made directly
        // through the helper would leave no entry in notices.
        helper.SetHostObj(host.get());
        helper.SetDataChangeListener(listener);
    }

    // The right's guid is looked up by its key inside the insert. A misspelt key selects no row,
    // so nothing is granted and no error is raised; it shows only when a later check of the right
    // fails.
    void Grant(const QString &sRole, const QString &sKey)
    {
        Execute(QStringLiteral("INSERT INTO s_role_func_ref (role_guid, func_guid) SELECT $1, _guid_ FROM s_sys_func "
                               "WHERE func_uid = $2"),
                {sRole, sKey});
    }

    // An unknown key yields the text "<null>" from Value, not an empty string.
    QString Func(const QString &sKey) { return Value(QStringLiteral("SELECT _guid_ FROM s_sys_func WHERE func_uid = $1"), {sKey}); }

    // Gives the first column of the first row as text. No row and a NULL both become "<null>",
    // which keeps them apart from an empty string; a query that wants NULL to count as empty has
    // to use COALESCE. atEnd is tested first, so no field is read from an empty result.
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    // A fresh log-on of the login id at another workstation: 0 on, 2 refused.
    qint32 LogOnWith(const QString &sUID, const QString &sPWD)
    {
        // A separate PdsUser on the host's engine does the log-on, not the service object that the
        // host hands out.
        PdsUser user;
        user.SetDBAccessEngine(host->GetPDAEngine());
        const qint32 code = user.LogOn(sUID, sPWD);
        // Only a successful log-on has to be closed again; a refused one returns its code
        // directly.
        if (code == 0)
            user.LogOff();
        return code;
    }

    // "pco.AccValidateFun" for the user: 0 granted.
    QString Right(const QString &sUser, const QString &sKey)
    {
        // Asks the database's own access check, so rights from the role and rights given to the
        // user directly both count. The role test expects "1" where the right is missing.
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), sUser);
        params.Add(QStringLiteral("uid"), sKey);
        QString row;
        EXPECT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, row, true));
        return ColOf(row, QStringLiteral("result_code"));
    }

    // Adds a user through the real save and returns its error text, so an empty string means
    // success. The login id doubles as user_name. The save also sends a notice, which is why tests
    // that count notices either clear the list afterwards or include this one. The calls are all
    // made while SetUp's administrator is still logged on.
    QString MakeUser(const QString &sGuid, const QString &sEmp, const QString &sRole, const QString &sID,
                     const QString &sPassword, const QString &sXref = {})
    {
        QString error;
        helper.SaveUser(true, sGuid,
                        RowOf({{"_guid_", sGuid}, {"emp_guid", sEmp}, {"role_guid", sRole}, {"user_id", sID},
                               {"user_name", sID}, {"remark", QString()}}),
                        sXref, sPassword, error);
        return error;
    }

    // The driver has to exist before the command is handled, because a modal dialog keeps
    // HandleCmd from returning until it is closed. The acts therefore run inside that call, and
    // what they capture by reference is still alive.
    ENUM_CMD_RESULT Run(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts)
    {
        ModalDriver driver(std::move(acts));
        return lib.HandleCmd(sCmdXml, sResultXml, nullptr);
    }

    // The guid goes into the XML unescaped. The delete test's guid with an apostrophe and an
    // ampersand is therefore passed to DeleteItem directly and not through a command.
    static QString Cmd(const QString &sName, const QString &sGuid = {})
    {
        if (sGuid.isEmpty())
            return QStringLiteral("<cmd name='") + sName + QStringLiteral("'/>");
        return QStringLiteral("<cmd name='") + sName + QStringLiteral("'><option name='guid' value='") + sGuid +
               QStringLiteral("'/></cmd>");
    }

    // The texts pile up over the whole test, questions included, so tests look at the last one,
    // the total or the part added since a remembered size. The answer member decides how the next
    // question is answered and stays set until changed.
    MessageRecorder messages;
    // Both pointers are fetched from the host in SetUp and belong to it; the fixture never deletes
    // them.
    PdsLookupDataMgr *lookup = nullptr;
    DataChangeListener *listener = nullptr;
    QObject context;
    // Holds one line per notice, such as "6003 added " followed by the guid; noticeRows keeps the
    // row XML sent along with it.
    QStringList notices;
    QStringList noticeRows;
    MgmtLib lib;
    clsMgmtUserHelper helper;
};

} // namespace

// One act drives one dialog through a chain of refused saves. Each click on OK before the last one
// must trip exactly one check and leave the dialog open, so the order of the recorded messages
// proves the order of the checks.
TEST_P(UsersOnFirmDatabase, ANewUserLogsOnWithTheTypedPasswordOnly)
{
    QString result;
    // Blanks in front, inside and at the end show that a password is never trimmed, while the
    // login id typed further down is.
    const QString typed = QStringLiteral(" Pa ss 1 ");
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.newuser")), result,
                  {[&](QDialog *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("用户"));
                      // Nothing is filled in yet, so the missing employee is reported first. The
                      // next click, with the employee chosen, reports the missing login id.
                      Click(d, "cmdOK");
                      Choose(d, "icEmp", kEmp1);
                      Click(d, "cmdOK");
                      // Must count as already used although case and outer blanks differ from the
                      // stored login id.
                      Type(d, "txtID", QStringLiteral(" ADMIN "));
                      Click(d, "cmdOK");
                      Type(d, "txtID", QStringLiteral(" zhang "));
                      Type(d, "txtPassword", typed);
                      // The repeat differs from the password only by its outer blanks and must
                      // still be refused as a mismatch.
                      Type(d, "txtPassword2", typed.trimmed());
                      Click(d, "cmdOK");
                      Type(d, "txtPassword2", typed);
                      // No role: the question, answered No, keeps the dialog open without a message.
                      messages.answer = pelk::MessageAnswer::No;
                      Click(d, "cmdOK");
                      EXPECT_TRUE(d->isVisible());
                      messages.answer = pelk::MessageAnswer::Ok;
                      Choose(d, "icUserRole", kRoleA);
                      Shot(d, QStringLiteral("frmMgmtUserItem-new"));
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    // Five clicks gave five texts: no employee, no login id, login id used, passwords differ, no
    // role. The sixth click saved without a message.
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("请指定该用户对应的员工。"), QStringLiteral("请输入登录名。"),
                           mgmt::texts::kUserIDUsed, QStringLiteral("两次输入的用户密码不匹配，请重新输入。"),
                           QStringLiteral("未指定用户角色，当前用户将无任何权限。确定继续吗？ ")}));
    // The new guid is made during the save, so it is read from the answer and then used to build
    // the expected row.
    const QString guid = ColOf(result, QStringLiteral("_guid_"));
    // The login id is stored without its blanks, " zhang " becoming "zhang", and user_name is the
    // employee's name although nobody typed it.
    EXPECT_EQ(result, RowOf({{"_guid_", guid}, {"emp_guid", kEmp1}, {"role_guid", kRoleA}, {"user_id", QStringLiteral("zhang")},
                             {"user_name", QStringLiteral("张明")}, {"remark", QString()}}));
    EXPECT_EQ(notices, QStringList{QStringLiteral("6003 added ") + guid});
    EXPECT_EQ(noticeRows, QStringList{result});
    // Only the prefix can be compared, since an Argon2 hash carries a random salt and differs each
    // time.
    EXPECT_TRUE(Value(QStringLiteral("SELECT password_hash FROM s_user WHERE _guid_ = $1"), {guid}).startsWith(u"$argon2id$"));
    // Code 0 means logged on and 2 refused, as LogOnWith returns them.
    struct Attempt
    {
        QString password;
        qint32 code;
    };
    // Only the exact text gets in. The same password without its outer blanks, an empty one and
    // another word are each refused with code 2.
    for (const Attempt &a : {Attempt{typed, 0}, Attempt{typed.trimmed(), 2}, Attempt{QString(), 2},
                             Attempt{QStringLiteral("admin"), 2}}) {
        SCOPED_TRACE(a.password.toStdString());
        EXPECT_EQ(LogOnWith(QStringLiteral("zhang"), a.password), a.code);
    }
    // Neither the answer nor the notices may carry the password, its hash or even the column's
    // name. Searching for the trimmed form also catches the full one, which contains it.
    for (const QString &text : {result, noticeRows.join(u'|')})
        EXPECT_FALSE(text.contains(typed.trimmed()) || text.contains(u"argon2") || text.contains(u"password"));
}

TEST_P(UsersOnFirmDatabase, ClearingShowsOneRandomPasswordThatReplacesTheOld)
{
    ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("old-secret")), QString());
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.edituser"), kUserX), result,
                  {[](QDialog *d) {
                      // Another user's password is not typed here, only replaced.
                      EXPECT_FALSE(FindControl<QLineEdit>(d, "txtPassword")->isEnabled());
                      EXPECT_FALSE(FindControl<QLineEdit>(d, "txtPassword2")->isEnabled());
                      // The clear button is followed by OK, and the new password is told in a
                      // single message, which is the test's only way to learn it.
                      Click(d, "cmdDelPWD");
                      Click(d, "cmdOK");
                  }}),
              RCR_RESULT_SUCCESS);
    // A fatal check, because first() below must not be called on an empty list.
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    const QString told = messages.texts().first();
    // Cuts out what stands between the full-width colon and the line break. With "该用户的新密码是：" in
    // front, the colon is at index 8, so from is 9; a password of 16 characters puts the line
    // break at 25, and 25 - 9 gives the length 16.
    const qsizetype from = told.indexOf(u'：') + 1;
    const QString fresh = told.mid(from, told.indexOf(u'\n') - from);
    EXPECT_EQ(fresh.size(), 16);
    EXPECT_EQ(LogOnWith(QStringLiteral("zhang"), fresh), 0);
    // The old password must stop working, so the new one replaces it and is not accepted beside
    // it.
    EXPECT_EQ(LogOnWith(QStringLiteral("zhang"), QStringLiteral("old-secret")), 2);
    EXPECT_FALSE(result.contains(fresh));
    EXPECT_FALSE(noticeRows.join(u'|').contains(fresh));

    // A save that leaves the password alone keeps it.
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.edituser"), kUserX), result, {[](QDialog *d) { Click(d, "cmdOK"); }}),
              RCR_RESULT_SUCCESS);
    // The count is still one, so the second save neither made nor announced another password.
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(LogOnWith(QStringLiteral("zhang"), fresh), 0);
}

TEST_P(UsersOnFirmDatabase, OnlyTheServiceSetsPasswordsAndOnlyForHoldersOfTheRight)
{
    ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("secret-1")), QString());
    // Modules reach the engine through the host: the private definition is refused to them.
    QObject *object = nullptr;
    // This is the engine object that modules are given, as opposed to GetPDAEngine, which the
    // fixture uses for its own checks.
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *moduleEngine = qobject_cast<IPdaeDataAccess *>(object);
    ASSERT_NE(moduleEngine, nullptr);
    PcuGeneralItems params;
    params.Add(QStringLiteral("userguid"), kUserX);
    // The text has the form of a stored hash, so the refusal is not due to an odd-looking value.
    params.Add(QStringLiteral("psw"), QStringLiteral("$argon2id$forged"));
    EXPECT_FALSE(moduleEngine->SimpleExecuteSQL(QStringLiteral("user.setpsw"), &params, nullptr, false));

    // A transaction may not smuggle a private call in.
    ASSERT_TRUE(host->QueryObject(HOID_USER, object));
    auto *service = qobject_cast<PdsUser *>(object);
    // Well-formed as a transaction, so what is tested is the function named in it.
    const QString smuggled = QStringLiteral("<transaction><function name='user.updatepsw' guid='x'/></transaction>");
    EXPECT_FALSE(service->SaveUserTrans(smuggled, kUserX, false, QString()));

    // Logged on as a user whose role holds no "mgmt.edituser": refused, nothing written.
    ASSERT_NO_FATAL_FAILURE(LogOn(kUserX, QStringLiteral("zhang"), kEmp1));
    QString error;
    helper.SaveUser(false, kUserX,
                    RowOf({{"_guid_", kUserX}, {"emp_guid", kEmp1}, {"role_guid", kRoleA}, {"user_id", QStringLiteral("zhang")},
                           {"user_name", QStringLiteral("张明")}, {"remark", QStringLiteral("changed")}}),
                    {}, QStringLiteral("secret-2"), error);
    EXPECT_EQ(error, QStringLiteral("您没有使用该功能的权限。"));
    // COALESCE turns a NULL remark into an empty string, which Value would otherwise report as
    // "<null>".
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(remark, '') FROM s_user WHERE _guid_ = $1"), {kUserX}), QString());
    // The first password still works, so the refusal covered the password as well as the row.
    EXPECT_EQ(LogOnWith(QStringLiteral("zhang"), QStringLiteral("secret-1")), 0);
    // The one notice comes from MakeUser; a refused save must not announce anything.
    EXPECT_TRUE(notices.size() == 1) << notices.join(u'|').toStdString();
}

TEST_P(UsersOnFirmDatabase, TheSaveWritesTheUserAndExactlyItsOwnRightsOrNothing)
{
    const QString viewDept = Func(QStringLiteral("mgmt.viewdept"));
    const QString newDept = Func(QStringLiteral("mgmt.newdept"));
    const QString delDept = Func(QStringLiteral("mgmt.deldept"));
    // This second user with one right of his own is the control: after every case his count must
    // still be 1.
    ASSERT_EQ(MakeUser(kUserY, kEmp2, kRoleB, QStringLiteral("li"), QStringLiteral("pw-li"), XrefOf({delDept})), QString());
    const auto rights = [this](const QString &user) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM s_user_func_xref WHERE user_guid = $1"), {user});
    };
    // The cases build on each other. The first adds the user and the rest update him, so
    // reordering them changes what each one starts from.
    struct Case
    {
        const char *name;
        bool add;
        QString xref;
        QString error; // empty: saved
        QString rightsAfter;
    };
    // The own rights go 3, 2, 0, 0, 0: each save replaces the whole set and does not add to it.
    // The malformed text is saved as no rights at all. In the last case the first row is good and
    // the second lacks func_guid; a partial save would leave 1 instead of 0.
    const Case cases[] = {
        // Rows read from another user are re-pointed at this one.
        {"add with three rights", true, XrefOf({viewDept, newDept, delDept}, kUserY), {}, QStringLiteral("3")},
        {"update with two", false, XrefOf({viewDept, newDept}), {}, QStringLiteral("2")},
        {"update with none", false, QString(), {}, QStringLiteral("0")},
        {"update with a malformed text", false, QStringLiteral("<data><row"), {}, QStringLiteral("0")},
        {"update with the second row broken", false,
         QStringLiteral("<data><row><col name='func_guid' value='") + viewDept +
             QStringLiteral("'/></row><row><col name='access_type' value='1'/></row></data>"),
         QStringLiteral("更新用户信息出错。"), QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so one notice after a save can only come from that save.
        notices.clear();
        QString error;
        // The remark carries the case's name, so the stored remark tells which save was the last
        // to go through.
        helper.SaveUser(c.add, kUserX,
                        RowOf({{"_guid_", kUserX}, {"emp_guid", kEmp1}, {"role_guid", kRoleA},
                               {"user_id", QStringLiteral("zhang")}, {"user_name", QStringLiteral("张明")},
                               {"remark", QString::fromLatin1(c.name)}}),
                        c.xref, c.add ? QStringLiteral("pw") : QString(), error);
        if (c.error.isEmpty()) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(notices.size(), 1);
            EXPECT_EQ(Value(QStringLiteral("SELECT remark FROM s_user WHERE _guid_ = $1"), {kUserX}), QString::fromLatin1(c.name));
        } else {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_TRUE(notices.isEmpty());
            // The remark of the case before is still there, so the user row was rolled back
            // together with the rights.
            EXPECT_EQ(Value(QStringLiteral("SELECT remark FROM s_user WHERE _guid_ = $1"), {kUserX}),
                      QStringLiteral("update with a malformed text"));
        }
        EXPECT_EQ(rights(kUserX), c.rightsAfter);
        EXPECT_EQ(rights(kUserY), QStringLiteral("1"));
    }
    // A failing third call of an add keeps neither the user nor its first right.
    QString error;
    // The same broken second row, this time while adding: the user and the first right have
    // already been written when the third call fails.
    helper.SaveUser(true, QStringLiteral("{B0000000-0000-0000-0000-0000000000B9}"),
                    RowOf({{"_guid_", QStringLiteral("{B0000000-0000-0000-0000-0000000000B9}")}, {"emp_guid", kEmp3},
                           {"role_guid", kRoleA}, {"user_id", QStringLiteral("wang")}, {"user_name", QStringLiteral("王芳")}}),
                    QStringLiteral("<data><row><col name='func_guid' value='") + viewDept +
                        QStringLiteral("'/></row><row><col name='access_type' value='1'/></row></data>"),
                    QStringLiteral("pw"), error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE user_id = 'wang'")), QStringLiteral("0"));
    // Looks for rights whose user does not exist. The new user is gone, so a first right left
    // behind would be counted here.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user_func_xref x WHERE NOT EXISTS "
                                   "(SELECT 1 FROM s_user u WHERE u._guid_ = x.user_guid)")),
              QStringLiteral("0"));
}

TEST_P(UsersOnFirmDatabase, ARoleChangeConfirmedLeavesOnlyTheNewRolesRights)
{
    // Besides role A's mgmt.viewuser he gets mgmt.newdept as a right of his own, so the test can
    // see what a role change does to each kind.
    ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("pw"),
                       XrefOf({Func(QStringLiteral("mgmt.newdept"))})),
              QString());
    struct Case
    {
        const char *name;
        pelk::MessageAnswer answer;
        QString role;
        QStringList granted;
        QStringList refused;
    };
    // No comes first because it must leave everything as it was, which gives Yes the same starting
    // point.
    const Case cases[] = {
        {"No keeps role and rights", pelk::MessageAnswer::No, kRoleA,
         {QStringLiteral("mgmt.viewuser"), QStringLiteral("mgmt.newdept")}, {QStringLiteral("mgmt.viewdept")}},
        {"Yes leaves the new role's rights only", pelk::MessageAnswer::Yes, kRoleB, {QStringLiteral("mgmt.viewdept")},
         {QStringLiteral("mgmt.viewuser"), QStringLiteral("mgmt.newdept")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.answer = c.answer;
        QString result;
        // Success is expected for both answers. After No the dialog still closes with OK, but the
        // role stays the old one.
        ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.edituser"), kUserX), result,
                      {[](QDialog *d) {
                          Choose(d, "icUserRole", kRoleB);
                          Click(d, "cmdOK");
                      }}),
                  RCR_RESULT_SUCCESS);
        EXPECT_EQ(messages.texts().last(), QStringLiteral("改变用户角色将重置用户的权限为该角色的设置。确定继续吗？"));
        EXPECT_EQ(Value(QStringLiteral("SELECT role_guid FROM s_user WHERE _guid_ = $1"), {kUserX}), c.role);
        // After No, mgmt.viewuser still comes from role A and mgmt.newdept from the user himself;
        // after Yes only role B's mgmt.viewdept is left.
        for (const QString &key : c.granted)
            EXPECT_EQ(Right(kUserX, key), QStringLiteral("0")) << key.toStdString();
        for (const QString &key : c.refused)
            EXPECT_EQ(Right(kUserX, key), QStringLiteral("1")) << key.toStdString();
    }
}

TEST_P(UsersOnFirmDatabase, TwoAdministratorsEditingOneUserKeepEachOthersChanges)
{
    // B opens the dialog before A saves. A field only one of them changed keeps that change, and the
    // own rights keep what A added or took away; a field both changed refuses B's save, storing nothing.
    const QString newDept = Func(QStringLiteral("mgmt.newdept"));
    const QString delDept = Func(QStringLiteral("mgmt.deldept"));
    // Gives total and part in one string: "2/1" means two own rights, one of them mgmt.deldept.
    const auto rightsOf = [this](const QString &user) -> QString {
        return Value(QStringLiteral("SELECT COUNT(*) FROM s_user_func_xref WHERE user_guid = $1"), {user}) + u'/' +
               Value(QStringLiteral("SELECT COUNT(*) FROM s_user_func_xref x JOIN s_sys_func f ON f._guid_ = "
                                    "x.func_guid WHERE x.user_guid = $1 AND f.func_uid = 'mgmt.deldept'"),
                     {user});
    };
    // The step a is a whole save by the first administrator and runs while the second one's dialog
    // is open; b is only what the second one then changes in it.
    struct Case
    {
        const char *name;
        std::function<void(clsMgmtUserHelper &)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        const char *stored; // login id|role is A's|remark
        const char *rights; // own rights/of them mgmt.deldept
    };
    // The returned function keeps just the pointer, which is enough because string literals live
    // as long as the program.
    const auto remark = [](const char *text) {
        return [text](QDialog *d) { FindControl<QPlainTextEdit>(d, "txtRemark")->setPlainText(QString::fromUtf8(text)); };
    };
    // Turns a change in the dialog into a complete edit: it opens a second dialog on top of B's,
    // applies the change and clicks OK. It has a driver of its own, whose count shows that this
    // inner dialog really appeared.
    const auto inDialog = [](std::function<void(QDialog *)> act) {
        return [act](clsMgmtUserHelper &h) {
            QString result;
            ModalDriver driver({[&](QDialog *d) {
                act(d);
                Click(d, "cmdOK");
            }});
            EXPECT_TRUE(h.EditItemUI(kUserX, nullptr, &result)) << h.GetLastError().toStdString();
            EXPECT_EQ(driver.shown, 1);
        };
    };
    // Every case starts from login id zhang, role A and the single right mgmt.newdept, which reads
    // "1/0". Giving mgmt.deldept makes it "2/1", taking all away "0/0", and changing the role also
    // "0/0" because the own rights are reset. B's later save must not put back the rights he had
    // loaded.
    const Case cases[] = {
        {"A changes the remark, B the login id", inDialog(remark("A的备注")),
         [](QDialog *d) { Type(d, "txtID", QStringLiteral("zhang2")); }, false, "zhang2|0|A的备注", "1/0"},
        {"A gives a right, B changes the remark",
         [&](clsMgmtUserHelper &h) {
             QString error;
             // The row names only the guid. Columns left out stay as they are, which the expected
             // login id and role confirm.
             h.SaveUser(false, kUserX, RowOf({{"_guid_", kUserX}}), XrefOf({newDept, delDept}), {}, error);
             EXPECT_EQ(error, QString());
         },
         remark("B的备注"), false, "zhang|0|B的备注", "2/1"},
        {"A takes the right away, B changes the remark",
         [&](clsMgmtUserHelper &h) {
             QString error;
             h.SaveUser(false, kUserX, RowOf({{"_guid_", kUserX}}), QString(), {}, error);
             EXPECT_EQ(error, QString());
         },
         remark("B的备注"), false, "zhang|0|B的备注", "0/0"},
        {"A changes the role, B the remark", inDialog([](QDialog *d) { Choose(d, "icUserRole", kRoleB); }),
         remark("B的备注"), false, "zhang|1|B的备注", "0/0"},
        {"both change the remark", inDialog(remark("A的备注")), remark("B的备注"), true, "zhang|0|A的备注", "1/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The user is removed and made again, so nothing that one case stored reaches the next.
        Execute(QStringLiteral("DELETE FROM s_user WHERE _guid_ = $1"), {kUserX});
        ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("pw"), XrefOf({newDept})),
                  QString());
        notices.clear();
        // Answers the question about resetting the rights, which comes up in the case where A
        // changes the role.
        messages.answer = pelk::MessageAnswer::Yes;
        // Two helpers stand for two administrators, so neither sees the state the other has
        // loaded. They share the host and therefore the logged-on user.
        clsMgmtUserHelper userA;
        clsMgmtUserHelper userB;
        for (clsMgmtUserHelper *h : {&userA, &userB}) {
            h->SetHostObj(host.get());
            h->SetDataChangeListener(listener);
        }
        // Messages of earlier cases are still in the recorder; the remembered size lets mid pick
        // out only the new ones.
        const qsizetype shownBefore = messages.texts().size();
        QString resultB;
        // The order is the point of the test. B's dialog already holds the old values when A
        // saves; had A saved before the dialog opened, B would have loaded the new values and no
        // conflict could arise.
        ModalDriver driverB({[&](QDialog *d) {
            c.a(userA);
            c.b(d);
            Click(d, "cmdOK");
        }});
        // True is expected even when B's save is refused. The refusal shows in the message and in
        // the empty result checked below.
        ASSERT_TRUE(userB.EditItemUI(kUserX, nullptr, &resultB)) << userB.GetLastError().toStdString();
        EXPECT_EQ(driverB.shown, 1);
        const QStringList shown = messages.texts().mid(shownBefore);
        EXPECT_EQ(shown.contains(mgmt::texts::kUserChanged), c.refused) << shown.join(u'|').toStdString();
        EXPECT_EQ(resultB.isEmpty(), c.refused);
        // Joins login id, role and remark with bars. The middle part is 1 when the stored role is
        // kRoleB, so "zhang|1|B的备注" means that A's role and B's remark were both kept.
        EXPECT_EQ(Value(QStringLiteral("SELECT user_id || '|' || CASE WHEN role_guid = $2 THEN '1' ELSE '0' END || '|' "
                                       "|| COALESCE(remark, '') FROM s_user WHERE _guid_ = $1"),
                        {kUserX, kRoleB}),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(rightsOf(kUserX), QString::fromUtf8(c.rights));
    }
}

TEST_P(UsersOnFirmDatabase, TheChecksReadUsedFlagsAndOneEmployeeHasOneUser)
{
    // Two stations pass their checks at once; the index refuses the second with the check's words.
    ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("pw")), QString());
    // Calling the save directly, without CheckUsedAction, plays the station whose check passed
    // before the first user was stored.
    clsMgmtUserHelper other;
    other.SetHostObj(host.get());
    QString error;
    other.SaveUser(true, kUserY,
                   RowOf({{"_guid_", kUserY}, {"emp_guid", kEmp1}, {"role_guid", kRoleA}, {"user_id", QStringLiteral("zhang2")},
                          {"user_name", QStringLiteral("张明")}}),
                   {}, QStringLiteral("pw"), error);
    EXPECT_EQ(error, mgmt::texts::kUserEmpUsed);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE emp_guid = $1"), {kEmp1}), QStringLiteral("1"));
    struct Case
    {
        const char *name;
        QString select; // the answer's columns, or "" for no row
        bool used;
    };
    // The answers 1 and 2 count as used. Zero, an empty value, text that is no number, a missing
    // column and a missing row all count as not used, and none of them is an error.
    const Case cases[] = {
        {"1", QStringLiteral("'1' AS used_flag"), true},      {"2", QStringLiteral("'2' AS used_flag"), true},
        {"0", QStringLiteral("'0' AS used_flag"), false},     {"empty", QStringLiteral("'' AS used_flag"), false},
        {"abc", QStringLiteral("'abc' AS used_flag"), false}, {"no column", QStringLiteral("'1' AS other"), false},
        {"no row", QString(), false},
    };
    for (const Case &c : cases) {
        // The condition decides whether a row comes back: kEmp1 is never equal to 'never', so the
        // unequal form gives one row and the equal form none. The operator is written with
        // entities because the SQL sits inside XML.
        const QString where = c.select.isEmpty() ? QStringLiteral(" WHERE '%empguid%' = 'never'")
                                                 : QStringLiteral(" WHERE '%empguid%' &lt;&gt; 'never'");
        const QString select = c.select.isEmpty() ? QStringLiteral("'1' AS used_flag") : c.select;
        // Both definitions are replaced, the one without an excluded user and the one with, so
        // every answer is tried along both ways.
        ReplaceFunction(QStringLiteral("user.isempexist"),
                        QStringLiteral("<functiondef name='user.isempexist'><paramdef><param name='empguid' type='text'/>"
                                       "</paramdef><function name='public.getdata'><param name='sql'>SELECT ") +
                            select + where + QStringLiteral("</param></function></functiondef>"));
        ReplaceFunction(QStringLiteral("user.isempexistexcept"),
                        QStringLiteral("<functiondef name='user.isempexistexcept'><paramdef><param name='empguid' type='text'/>"
                                       "<param name='excludeguid' type='text'/></paramdef><function name='public.getdata'>"
                                       "<param name='sql'>SELECT ") +
                            select + where + QStringLiteral(" AND '%excludeguid%' &lt;&gt; ''</param></function></functiondef>"));
        for (const QString &exclude : {QString(), kUserX}) {
            SCOPED_TRACE(std::string(c.name) + (exclude.isEmpty() ? " alone" : " except"));
            // Starts as the opposite of what is expected, so a check that never sets its out
            // parameter fails.
            bool used = !c.used;
            QString error;
            helper.CheckUsedAction(QStringLiteral("emp"), kEmp1, exclude, used, error);
            EXPECT_EQ(error, QString());
            EXPECT_EQ(used, c.used);
        }
    }
}

TEST_P(UsersOnFirmDatabase, DeletesRefuseBuiltInSelfAndTheLastHolderOfEveryRight)
{
    // The apostrophe and the ampersand test that the guid gets through SQL and XML unharmed.
    const QString odd = QStringLiteral("{B0000000-0000-0000-0000-0000'&0000B3}");
    ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("pw")), QString());
    ASSERT_EQ(MakeUser(kUserY, kEmp2, kAdminRole, QStringLiteral("li"), QStringLiteral("pw")), QString());
    ASSERT_EQ(MakeUser(odd, kEmp3, kRoleB, QStringLiteral("wang"), QStringLiteral("pw")), QString());
    // Drops the notices of the three users just made, leaving room only for those of the deletes.
    notices.clear();
    struct Case
    {
        const char *name;
        QString guid;
        QString loggedOn;
        QString error; // empty: deleted
    };
    // Each refusal is set up so that its own rule applies: the built-in user is deleted by li and
    // not by himself, and li, the last full holder, is deleted by zhang. The last case deletes
    // wang, whose role is an ordinary one.
    const Case cases[] = {
        {"built-in", kAdminUser, kUserY, QStringLiteral("不能删除系统内置的用户。")},
        {"self", kUserX, kUserX, QStringLiteral("不能删除当前登录的用户。")},
        {"the last holder of every right", kUserY, kUserX, QStringLiteral("不能删除最后一个拥有全部权限的用户。")},
        {"an ordinary user", odd, kUserX, {}},
    };
    // The built-in administrator is disabled: li is the last active user holding every right.
    Execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1 WHERE _guid_ = $1"), {kAdminUser});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LogOn(c.loggedOn, QStringLiteral("x"), kEmp1));
        QString result;
        // A new helper for each case, so GetLastError cannot still hold the text of the case
        // before.
        clsMgmtUserHelper deleting;
        deleting.SetHostObj(host.get());
        deleting.SetDataChangeListener(listener);
        const bool deleted = deleting.DeleteItem(c.guid, &result);
        EXPECT_EQ(deleted, c.error.isEmpty());
        EXPECT_EQ(deleting.GetLastError(), c.error);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE _guid_ = $1"), {c.guid}),
                  c.error.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        if (deleted) {
            // In the XML answer the apostrophe and the ampersand are escaped.
            EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{B0000000-0000-0000-0000-0000&apos;&amp;0000B3}'/></row></data>"));
            // The notice carries the guid unescaped. The list is not cleared between cases, so
            // this equality also proves that the three refused deletes sent nothing.
            EXPECT_EQ(notices, QStringList{QStringLiteral("6003 deleted ") + odd});
        } else {
            EXPECT_EQ(result, QString());
        }
    }
}

TEST_P(UsersOnFirmDatabase, TheDialogsModesForOthersHimselfAndTheBuiltInUser)
{
    ASSERT_EQ(MakeUser(kUserX, kEmp1, kRoleA, QStringLiteral("zhang"), QStringLiteral("pw")), QString());
    // One flag per control, in the order the cases fill them by position; a flag inserted in the
    // middle would shift the values in every case.
    struct State
    {
        bool emp, role, idEditable, password, clear, ok, addNew;
    };
    struct Case
    {
        const char *name;
        QString command;
        QString guid;
        QString loggedOn;
        State state;
    };
    // The role is open only for a new user or for another one. Editing himself, a user may type a
    // password but not change his role, and for the built-in user the login id is locked too.
    const Case cases[] = {
        {"new", QStringLiteral("mgmt.newuser"), {}, kAdminUser, {true, true, true, true, true, true, true}},
        {"edit another", QStringLiteral("mgmt.edituser"), kUserX, kAdminUser, {false, true, true, false, true, true, false}},
        {"edit himself", QStringLiteral("mgmt.edituser"), kUserX, kUserX, {false, false, true, true, true, true, false}},
        {"edit the built-in user", QStringLiteral("mgmt.edituser"), kAdminUser, kAdminUser,
         {false, false, false, true, true, true, false}},
        {"view", QStringLiteral("mgmt.viewuser"), kUserX, kAdminUser, {false, false, false, true, false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LogOn(c.loggedOn, QStringLiteral("x"), kEmp1));
        QString result;
        // The answer of the command is not compared; the act only reads the state of the controls
        // and changes nothing.
        Run(Cmd(c.command, c.guid), result, {[&c](QDialog *d) {
                const State &s = c.state;
                EXPECT_EQ(FindControl<QComboBox>(d, "icEmp")->isEnabled(), s.emp);
                EXPECT_EQ(FindControl<QComboBox>(d, "icUserRole")->isEnabled(), s.role);
                // The login id is locked by making the box read-only, so isEnabled would not show
                // the difference.
                EXPECT_EQ(!FindControl<QLineEdit>(d, "txtID")->isReadOnly(), s.idEditable);
                EXPECT_EQ(FindControl<QLineEdit>(d, "txtPassword")->isEnabled(), s.password);
                EXPECT_EQ(FindControl<QPushButton>(d, "cmdDelPWD")->isEnabled(), s.clear);
                EXPECT_EQ(FindControl<QPushButton>(d, "cmdOK")->isEnabled(), s.ok);
                // This button is hidden, not merely disabled, outside the mode for a new user.
                EXPECT_EQ(FindControl<QPushButton>(d, "cmdAddNew")->isVisible(), s.addNew);
                // The box is empty in every mode, so an existing password is never shown.
                EXPECT_EQ(FindControl<QLineEdit>(d, "txtPassword")->text(), QString());
                // The blanks in the case's name become hyphens, so "edit another" is stored as
                // frmMgmtUserItem-edit-another.png.
                Shot(d, QStringLiteral("frmMgmtUserItem-") + QString::fromLatin1(c.name).replace(u' ', u'-'));
            }});
    }
    // The built-in user saved: only its remark changes, whatever else is sent.
    ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    QString error;
    // Sends another employee, role, login id and name together with the remark. The save succeeds
    // without an error, and the locked columns are passed over.
    helper.SaveUser(false, kAdminUser,
                    RowOf({{"_guid_", kAdminUser}, {"emp_guid", kEmp2}, {"role_guid", kRoleA}, {"user_id", QStringLiteral("boss")},
                           {"user_name", QStringLiteral("李华")}, {"remark", QStringLiteral("管理员")}}),
                    {}, {}, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT emp_guid || role_guid || user_id || remark FROM s_user WHERE _guid_ = $1"),
                    {kAdminUser}),
              kAdminEmp + kAdminRole + Value(QStringLiteral("SELECT user_id FROM s_user WHERE _guid_ = $1"), {kAdminUser}) +
                  QStringLiteral("管理员"));
    // The notice row holds just the guid and the remark, so listeners are not told of values that
    // were never stored.
    EXPECT_EQ(noticeRows.last(), RowOf({{"_guid_", kAdminUser}, {"remark", QStringLiteral("管理员")}}));
    // Nor can the logged-on user raise his own role by sending it.
    ASSERT_NO_FATAL_FAILURE(LogOn(kUserX, QStringLiteral("zhang"), kEmp1));
    // Role A gets the right to edit users, so the refusal below can only be about the role and not
    // about a missing right.
    Grant(kRoleA, QStringLiteral("mgmt.edituser"));
    helper.SaveUser(false, kUserX,
                    RowOf({{"_guid_", kUserX}, {"emp_guid", kEmp1}, {"role_guid", kAdminRole}, {"user_id", QStringLiteral("zhang")},
                           {"user_name", QStringLiteral("张明")}}),
                    {}, {}, error);
    EXPECT_EQ(error, QStringLiteral("不能改变当前登录用户自己的角色。"));
    EXPECT_EQ(Value(QStringLiteral("SELECT role_guid FROM s_user WHERE _guid_ = $1"), {kUserX}), kRoleA);
}

// The dialog is kept open over three saves: one that succeeds, one refused for the employee just
// used, and one that succeeds after only the employee is corrected.
TEST_P(UsersOnFirmDatabase, ContinueAddingRefusesTheEmployeeJustUsedAndAnswersCancelled)
{
    QString result;
    ASSERT_EQ(Run(Cmd(QStringLiteral("mgmt.newuser")), result,
                  {[](QDialog *d) {
                      Choose(d, "icEmp", kEmp2);
                      Choose(d, "icUserRole", kRoleB);
                      Type(d, "txtID", QStringLiteral("li"));
                      Type(d, "txtPassword", QStringLiteral("pw-li"));
                      Type(d, "txtPassword2", QStringLiteral("pw-li"));
                      Click(d, "cmdAddNew");
                      EXPECT_TRUE(d->isVisible());
                      // Index -1 means nothing is chosen; together with the empty login id it
                      // shows that the form was reset after the save.
                      EXPECT_EQ(FindControl<QComboBox>(d, "icEmp")->currentIndex(), -1);
                      EXPECT_EQ(FindControl<QLineEdit>(d, "txtID")->text(), QString());
                      // The employee got his user a moment ago in this same dialog, so the check
                      // has to see users stored since it opened.
                      Choose(d, "icEmp", kEmp2);
                      Choose(d, "icUserRole", kRoleB);
                      Type(d, "txtID", QStringLiteral("li2"));
                      Click(d, "cmdAddNew");
                      // Only the employee is chosen again. Role and login id are still filled in
                      // from the refused attempt, so li2 is saved for kEmp3.
                      Choose(d, "icEmp", kEmp3);
                      Click(d, "cmdAddNew");
                  }}),
              RCR_RESULT_USERCANCELED);
    // The command ends as cancelled with an empty answer because the dialog was not closed by OK,
    // although two users have been stored.
    EXPECT_EQ(result, QString());
    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts()[0], mgmt::texts::kUserEmpUsed);
    // Both boxes empty: a random password, shown once.
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("该用户的新密码是：")));
    // One notice for li and one for li2; the refused attempt sent none.
    EXPECT_EQ(notices.size(), 2);
    EXPECT_EQ(LogOnWith(QStringLiteral("li"), QStringLiteral("pw-li")), 0);
    // Covers li2 as well, whose password was never typed: no user in the table may be left without
    // a hash.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE password_hash IS NULL")), QStringLiteral("0"));
}

// Runs every test above once per backend and puts the backend's name into the test's name.
// Parameterised tests do not run at all without this line.
INSTANTIATE_TEST_SUITE_P(Backends, UsersOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
