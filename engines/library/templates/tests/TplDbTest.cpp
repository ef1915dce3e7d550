// SPDX-License-Identifier: GPL-3.0-or-later
// The template class and its properties dialog on a seeded firm database, both backends, through a
// host's real engine and the installed definitions: adding with and without group, editing, viewing
// and deleting, who may change which template, template numbers, and the dialog's lists and modes.
#include "TplLib.h"
#include "clsTplHelper.h"
#include "frmTplItem.h"

#include "DialogGrab.h"
#include "HostDataDbFixture.h"
#include "HostInstallationTest.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "HostRegistries.h"
#include "HostStartup.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>


#include <gtest/gtest.h>

namespace {

// The clerk that SetUp inserts gets this role. EveryCommandHasItsRightAndOnlyAdministratorsManage
// shows what it carries: the commands of the library's table, but not "tpl.manage".
const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
// The user and the employee are separate keys. Rights are asked by user GUID, while a template's
// owner (d_tpl.emp_guid) is an employee GUID, so LogOn needs a matching pair. Mixing them up would
// turn the clerk's own templates into somebody else's.
const QString kClerkUser = QStringLiteral("{C0000000-0000-0000-0000-0000000000C1}");
const QString kClerkEmp = QStringLiteral("{E0000000-0000-0000-0000-0000000000C1}");
const QString kGroup = QStringLiteral("{60000000-0000-0000-0000-000000000001}");
// These three texts are compared word for word with what the helper or the dialog reports, so
// rewording a message in the library means changing it here too.
const QString kNotFound = QStringLiteral("指定的模板没有找到。");
const QString kRefused = QStringLiteral("你没有权限修改或删除该模板。");
const QString kIdUsed = QStringLiteral("你输入的模板编号已经被其他模板使用，请重新输入。");

// Parses the whole row again on each call, which is fine for the small rows here. Callers compare
// with the empty string where a column is expected to have no value, as the editing test does for
// emp_guid.
QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// Callers use the pointer at once without a check, so the name must belong to a control of exactly
// the requested kind in that dialog.
template <typename W>
W *Ctl(QDialog *d, const char *name)
{
    return FindControl<W>(d, name);
}

// Replaces the whole content of the box rather than appending. setText emits textChanged but not
// textEdited, so dialog code that listens only to the latter would not notice this.
void Type(QDialog *d, const char *box, const QString &text)
{
    Ctl<QLineEdit>(d, box)->setText(text);
}

// The click runs its handlers before it returns, so the next line of a step already sees the
// outcome: a refusal, a closed dialog, or the end of a nested modal dialog. Qt ignores click() on
// a disabled button, so a step that relies on it needs the button enabled.
void Click(QDialog *d, const char *button)
{
    Ctl<QPushButton>(d, button)->click();
}

// Chooses the entry of that code as a user would (the click handler runs).
void Choose(QDialog *d, const char *combo, qint32 nType)
{
    auto *box = Ctl<QComboBox>(d, combo);
    // The entries carry their code under Qt::UserRole + 1, not in their text or position. findData
    // answers -1 for a code that the list does not offer; the ASSERT then leaves only this
    // function, and the caller's step goes on with the old choice.
    const int index = box->findData(nType, Qt::UserRole + 1);
    ASSERT_GE(index, 0) << combo << " " << nType;
    box->setCurrentIndex(index);
    // setCurrentIndex emits currentIndexChanged only; Qt keeps activated for a choice made by the
    // user. Without emitting it here, the narrowing of file types and the sending back of a kind
    // would not be triggered as they are by hand.
    Q_EMIT box->activated(index);
}

// Lists the codes in display order, so comparing with a fixed list checks the order of the entries
// as well as which ones are offered.
QList<qint32> Codes(QDialog *d, const char *combo)
{
    QList<qint32> codes;
    auto *box = Ctl<QComboBox>(d, combo);
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemData(i, Qt::UserRole + 1).toInt();
    return codes;
}

// With nothing selected, currentData is an invalid variant and this answers 0, which differs from
// the codes the tests expect (1, 2 and 4).
qint32 Chosen(QDialog *d, const char *combo)
{
    return Ctl<QComboBox>(d, combo)->currentData(Qt::UserRole + 1).toInt();
}

// Pictures are a by-product: the results of mkpath and save are ignored, so a folder that cannot
// be written does not fail a test. The name is the whole file name, so a later run, such as the
// second case of a loop or the other backend, replaces the earlier picture.
void Shot(QDialog *d, const QString &sName)
{
    QDir().mkpath(QDir::temp().filePath(QStringLiteral("shots-t71")));
    d->grab().save(QDir::temp().filePath(QStringLiteral("shots-t71/")) + sName + QStringLiteral(".png"));
    GrabIfAsked(d, sName);
}

// Gives each test a firm database with an administrator logged on, a clerk, one template group and
// the library's lookup lists registered. Tests work through helpers from Helper() and then check
// three places: the tables with Value(), the message boxes in messages, and the change notices in
// notices. The last two pile up during a test, so loops either clear them or compare with an
// earlier count.
class TplOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function only. The wrapper stops
        // this one too; otherwise the lines below would run on a host that was never completed.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        // The administrator is the default user. A test that needs the clerk logs on again itself,
        // as OnlyOwnersAndManagersChangeOrDeleteTemplates does.
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) VALUES ($1, 'clerk', '文员', $2, $3)"),
                {kClerkUser, kClerkEmp, kUsersRole});
        Execute(QStringLiteral("INSERT INTO d_tpl_group (_guid_, _name_, path_str) VALUES ($1, '测试分组', '99990001')"), {kGroup});
        // Letters take Word and RTF only; Excel templates carry no variables.
        Execute(QStringLiteral("UPDATE s_s_doc_type SET limit_doc_file_type = '1;3' WHERE _type_ = 2"));
        // Together the two updates drive the combo tests: kind 2 then offers file types 1 and 3,
        // and file type 2 disables the variables button. They stand before the lists are added
        // below, so the lists can only be read with these values in place.
        Execute(QStringLiteral("UPDATE s_s_doc_file_type SET tplvar_flag = 0 WHERE _type_ = 2"));
        lookup = host->GetLookupDataMgr();
        // The folder is created and set before any list is added, so that the lookup manager has
        // its place in the fixture's own directory and runs do not share list files.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        // The library object is needed just for the text describing its lists, so it may go out of
        // scope at the end of SetUp.
        TplLib lib;
        QString lists;
        lib.GetLookupDataList(lists);
        ASSERT_TRUE(lookup->AddLookupDataList(lists)) << lookup->GetLastError().toStdString();
        // The cast answers null when no listener is registered for the template id or when it is
        // of another type. The ASSERT catches both before Helper() hands the pointer on.
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_TPL));
        ASSERT_NE(listener, nullptr);
        RecordNotices(listener, context, notices);
    }

    void TearDown() override
    {
        // Dialogs left open by a failed or interrupted step go first, while the host they were
        // given is still there; the base class takes down its part after that.
        DeleteTopLevelWindows(QStringLiteral("frmTplItem"));
        HostDataOnFirmDatabase::TearDown();
    }

    // Builds a new helper for each use, so a last error from an earlier operation cannot be
    // mistaken for the current one. The host and the listener are only lent to it, so a helper
    // must not be used after the fixture is torn down.
    std::unique_ptr<clsTplHelper> Helper()
    {
        auto helper = std::make_unique<clsTplHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(listener);
        return helper;
    }

    // Writes the row directly, past the helper, so it raises no notice and checks no right. Empty
    // number, owner and configuration are stored as NULL, not as empty text. The fixed values are
    // what tests later compare with: name 原名, author 原作者, kind 1 and file type 1. No version is
    // set, so that column reads as "<null>".
    void AddTemplate(const QString &sGUID, const QString &sOwner, qint32 nShared, qint32 nSystem,
                     const QString &sID = {}, const QString &sConfig = {})
    {
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, tpl_id, emp_guid, share_flag, "
                               "system_flag, tpl_config, tpl_author) VALUES ($1, '原名', 1, 1, $2, $3, $4, $5, $6, '原作者')"),
                {sGUID, sID.isEmpty() ? QVariant() : QVariant(sID), sOwner.isEmpty() ? QVariant() : QVariant(sOwner), nShared,
                 nSystem, sConfig.isEmpty() ? QVariant() : QVariant(sConfig)});
    }

    // Answers the first field of the first row as text. A missing row and a NULL both give
    // "<null>", which keeps them apart from a stored empty string but not from each other; where
    // that matters, the tests use COUNT(*).
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    // Names are read as Latin-1, values as UTF-8. Call sites dereference the returned pointer
    // inside the call itself; the temporary lives until that full expression ends, so the options
    // stay valid for as long as the modal dialog is open.
    static std::unique_ptr<PcuGeneralItems> Options(std::initializer_list<std::pair<const char *, const char *>> cItems)
    {
        auto items = std::make_unique<PcuGeneralItems>();
        for (const auto &[name, value] : cItems)
            items->Add(QLatin1String(name), QString::fromUtf8(value));
        return items;
    }

    MessageRecorder messages;
    PdsLookupDataMgr *lookup = nullptr;
    DataChangeListener *listener = nullptr;
    QObject context;
    QStringList notices;
};

TEST_P(TplOnFirmDatabase, NewTemplatesAreStoredWithTheirGroupInOneGo)
{
    struct Case
    {
        const char *name;
        const char *group;
        const char *number;
        qint32 xrefs;
    };
    // Case keeps bare pointers, so the UTF-8 bytes need an owner that outlives the table. Calling
    // constData() on a temporary inside the initializer would leave the pointer dangling after
    // that statement.
    const QByteArray group = kGroup.toUtf8();
    const Case cases[] = {{"in a group", group.constData(), "T-01", 1}, {"without a group", "", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last check of the loop compares the whole list, so a notice from the first case
        // would make the second one fail.
        notices.clear();
        auto helper = Helper();
        QString result;
        // The driver must exist before AddItemUI is called, because that call does not return
        // until the dialog is closed. The step runs in between, and driver.shown tells afterwards
        // how many dialogs appeared.
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("模板属性"));
            // A new template: kind 1, the Word type, version 1.0, shared, no name yet.
            EXPECT_EQ(Chosen(d, "icTplType"), 1);
            EXPECT_EQ(Chosen(d, "icTplFileType"), 1);
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtVersion")->text(), QStringLiteral("1.0"));
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtName")->text(), QString());
            EXPECT_TRUE(Ctl<QCheckBox>(d, "chkShare")->isChecked());
            EXPECT_TRUE(Ctl<QPushButton>(d, "cmdTplConfig")->isEnabled());
            Shot(d, QStringLiteral("frmTplItem-new"));
            // The blanks around the name are part of the test: the stored name is expected without
            // them.
            Type(d, "txtName", QStringLiteral(" 民事起诉状 "));
            Type(d, "txtID", QString::fromUtf8(c.number));
            // Typed with a plain line feed, the description is expected back from the database
            // with a carriage return and line feed, as the comparison below shows.
            Ctl<QPlainTextEdit>(d, "txtDesc")->setPlainText(QStringLiteral("第一行\n第二行"));
            Click(d, "cmdOK");
        }});
        // An empty "groupguid" stands for no group: the call succeeds all the same and the count
        // of group places below is 0 instead of 1.
        ASSERT_TRUE(helper->AddItemUI(*Options({{"groupguid", c.group}}), nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        const QString guid = ColOf(result, QStringLiteral("_guid_"));
        ASSERT_FALSE(guid.isEmpty()) << result.toStdString();
        // Joins the columns into one text to compare them at once. One NULL operand would make the
        // whole text NULL, so the number, which may be missing, goes through COALESCE. For the
        // first case the result is 民事起诉状/T-01/, the administrator's employee GUID, then /admin
        // name/10/ and the description; "10" is share_flag 1 followed by system_flag 0.
        EXPECT_EQ(Value(QStringLiteral("SELECT tpl_name || '/' || COALESCE(tpl_id, 'none') || '/' || emp_guid || '/' || tpl_author || '/' "
                                       "|| CAST(share_flag AS VARCHAR(4)) || CAST(system_flag AS VARCHAR(4)) || '/' || tpl_desc FROM d_tpl WHERE _guid_ = $1"),
                        {guid}),
                  QStringLiteral("民事起诉状/") + (c.number[0] ? QString::fromUtf8(c.number) : QStringLiteral("none")) + u'/' +
                      kAdminEmp + QStringLiteral("/admin name/10/第一行\r\n第二行"));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group_xref WHERE tpl_guid = $1 AND group_guid = $2"), {guid, kGroup}),
                  QString::number(c.xrefs));
        // Released now, as the chooser's date column shows.
        const QString released = Value(QStringLiteral("SELECT pelk_datetimetext(tpl_release_time) FROM d_tpl WHERE _guid_ = $1"), {guid});
        // Takes the first four characters of the date text as the year. A release time that was
        // never set reads as "<null>", whose first four characters convert to 0, so that fails
        // too.
        EXPECT_EQ(released.left(4).toInt(), QDate::currentDate().year()) << released.toStdString();
        EXPECT_EQ(notices, QStringList{QStringLiteral("3000 added ") + guid + QStringLiteral(" +row")});
    }
}

TEST_P(TplOnFirmDatabase, ACancelledAddStoresNothingAndStillSucceeds)
{
    auto helper = Helper();
    // Starts with a leftover value to prove that cancelling clears it. Since the call also answers
    // true after a cancel, the empty result is the only sign for a caller that nothing was added.
    QString result = QStringLiteral("stale");
    ModalDriver driver({[](QDialog *d) {
        Type(d, "txtName", QStringLiteral("作废"));
        Click(d, "cmdCancel");
    }});
    EXPECT_TRUE(helper->AddItemUI(*Options({}), nullptr, &result));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl")), QStringLiteral("0"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(TplOnFirmDatabase, AFailingCallOfTheAddStoresNeitherRow)
{
    struct Case
    {
        const char *name;
        const char *function;
        QString definition;
    };
    // Each definition replaces one function of the add by a version that names a table which does
    // not exist, so the statement fails in the database itself. The two rows belong together: a
    // template must not remain in d_tpl when its place in the group cannot be stored.
    const Case cases[] = {
        {"the template fails", "tpl.additem",
         QStringLiteral("<functiondef name='tpl.additem'><function name='public.adddata'><param name='sql'>SELECT _guid_, "
                        "tpl_name FROM d_tpl_missing</param></function></functiondef>")},
        {"its group place fails", "tpl.addgroupxrefitem",
         QStringLiteral("<functiondef name='tpl.addgroupxrefitem'><function name='public.adddata'><param name='sql'>SELECT "
                        "tpl_guid, group_guid FROM d_tpl_group_xref_missing</param></function></functiondef>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QLatin1String(c.function), c.definition));
        // Messages pile up over the cases, so each case expects exactly one more than before
        // rather than a fixed number.
        const qsizetype before = messages.texts().size();
        auto helper = Helper();
        QString result;
        bool stayedOpen = false;
        ModalDriver driver({[&](QDialog *d) {
            Type(d, "txtName", QStringLiteral("合同"));
            Click(d, "cmdOK");
            // Read inside the step, right after OK, because the dialog is no longer open once
            // AddItemUI returns. It has to stay open after a failed save so that the input is not
            // lost.
            stayedOpen = d->isVisible();
        }});
        // The temporary bytes of the GUID last until the end of this full expression, and Options
        // has copied them into a QString by then, so no separate owner is needed here. A failed
        // save still answers true; the empty result tells that nothing was added.
        EXPECT_TRUE(helper->AddItemUI(*Options({{"groupguid", kGroup.toUtf8().constData()}}), nullptr, &result));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, QString());
        ASSERT_EQ(messages.texts().size(), before + 1);
        EXPECT_FALSE(messages.texts().last().isEmpty());
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl")), QStringLiteral("0"));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group_xref")), QStringLiteral("0"));
        EXPECT_TRUE(notices.isEmpty());
    }
}

// A dialog that nobody stores for never reads as saved, and says so in Chinese.
TEST_P(TplOnFirmDatabase, ADialogWithoutItsOwnerSaysTheChangeWasNotSaved)
{
    const QString guid = QStringLiteral("{70000000-0000-0000-0000-000000000009}");
    const QString row = QStringLiteral("<row><col name='_guid_' value='") + guid +
                        QStringLiteral("'/><col name='tpl_name' value='原名'/><col name='tpl_type' value='1'/>"
                                       "<col name='tpl_file_type' value='1'/><col name='tpl_id' value='T-09'/>"
                                       "<col name='share_flag' value='1'/></row>");
    // Used on its own, without clsTplHelper, so nothing handles the dialog's request to store. The
    // host and Load come before the mode and the data, and Unload closes the sequence.
    frmTplItem dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    dialog.SetMode(PCU_DIOPMODE_EDIT);
    ASSERT_TRUE(dialog.SetData(row));
    // Shown without a modal loop, so the click below runs directly in the test and needs no
    // driver.
    dialog.show();
    Click(&dialog, "cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("更新模板数据出错，修改没有保存，请重试。")});
    // InputOK must stay false, since it is what tells a caller that the input was accepted.
    EXPECT_FALSE(dialog.InputOK());
    dialog.Unload();
}

TEST_P(TplOnFirmDatabase, EditingKeepsOwnerAuthorAndConfiguration)
{
    const QString guid = QStringLiteral("{70000000-0000-0000-0000-000000000001}");
    const QString config = QStringLiteral("<r><c name=\"case\" value=\"1\"/><c name=\"contact\" value=\"0\"/></r>");
    // The clerk's shared template, edited by an administrator (who holds "tpl.manage").
    AddTemplate(guid, kClerkEmp, 1, 0, QStringLiteral("T-07"), config);
    auto helper = Helper();
    QString result;
    // Cancel answers the stored row unchanged.
    {
        // The block ends this driver before the next one is set up, so the second opening of the
        // dialog meets only its own step.
        ModalDriver cancel({[](QDialog *d) { Click(d, "cmdCancel"); }});
        ASSERT_TRUE(helper->EditItemUI(guid, nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_EQ(ColOf(result, QStringLiteral("tpl_name")), QStringLiteral("原名"));
        EXPECT_EQ(ColOf(result, QStringLiteral("emp_guid")), kClerkEmp);
        // AddTemplate stored only file type 1; the description "docx" is not a column it filled,
        // so it shows that the helper answers a row completed with the file type's text.
        EXPECT_EQ(ColOf(result, QStringLiteral("tpl_file_type_desc")), QStringLiteral("docx"));
    }
    ModalDriver driver({[&](QDialog *d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtName")->text(), QStringLiteral("原名"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtID")->text(), QStringLiteral("T-07"));
        // The file type and the variables stay as they are.
        EXPECT_FALSE(Ctl<QComboBox>(d, "icTplFileType")->isEnabled());
        EXPECT_FALSE(Ctl<QPushButton>(d, "cmdTplConfig")->isEnabled());
        EXPECT_TRUE(Ctl<QPushButton>(d, "cmdOK")->isEnabled());
        Shot(d, QStringLiteral("frmTplItem-edit"));
        Type(d, "txtName", QStringLiteral("新名"));
        Ctl<QCheckBox>(d, "chkShare")->setChecked(false);
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->EditItemUI(guid, nullptr, &result)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // The answer names no owner any more, yet the query that follows still finds the clerk's GUID
    // in the table: unsharing must not change who owns the template.
    EXPECT_EQ(ColOf(result, QStringLiteral("emp_guid")), QString());
    // Only the name and share_flag were changed in the dialog. Owner, author, number and
    // configuration must come through the save untouched, although the administrator who saved is
    // not the owner.
    EXPECT_EQ(Value(QStringLiteral("SELECT tpl_name || '/' || emp_guid || '/' || tpl_author || '/' || share_flag || '/' || tpl_id "
                                   "|| '/' || tpl_config FROM d_tpl WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("新名/") + kClerkEmp + QStringLiteral("/原作者/0/T-07/") + config);
    EXPECT_EQ(notices, QStringList{QStringLiteral("3000 updated ") + guid + QStringLiteral(" +row")});

    // No longer shared, it is the clerk's private template again: gone for everybody else.
    EXPECT_FALSE(helper->EditItemUI(guid, nullptr, &result));
    EXPECT_EQ(helper->GetLastError(), kNotFound);
}

TEST_P(TplOnFirmDatabase, TwoUsersEditingOneTemplateKeepEachOthersChanges)
{
    // B opens the properties before A saves: a field only one of them changed keeps that change; a
    // field both changed refuses B's save, and nothing of it is stored.
    const QString guid = QStringLiteral("{70000000-0000-0000-0000-000000000002}");
    // Makes a step that fills one box and does not press OK. The returned function captures the
    // pointers by value, which holds because they point to string literals.
    const auto set = [](const char *box, const char *text) {
        return [box, text](QDialog *d) { Type(d, box, QString::fromUtf8(text)); };
    };
    struct Case
    {
        const char *name;
        std::function<void(QDialog *)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        const char *stored; // name|version|number
    };
    // Reading the expected values: in the first case the name is from A, the version from B, and
    // T-08 is as inserted. In the second the version is "<null>" because AddTemplate sets none. In
    // the third B is refused, so A's name stays.
    const Case cases[] = {
        {"A renames, B changes the version", set("txtName", "甲改名"), set("txtVersion", "2.0"), false, "甲改名|2.0|T-08"},
        {"A changes the number, B renames", set("txtID", "T-09"), set("txtName", "乙改名"), false, "乙改名|<null>|T-09"},
        {"both rename", set("txtName", "甲改名"), set("txtName", "乙改名"), true, "甲改名|<null>|T-08"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the same starting row back for each case, as the previous one changed it. In the
        // first round the delete finds nothing.
        Execute(QStringLiteral("DELETE FROM d_tpl WHERE _guid_ = $1"), {guid});
        AddTemplate(guid, kAdminEmp, 1, 0, QStringLiteral("T-08"));
        messages.shown.clear();
        // The two users are two helpers on one host under the same logon. What is tested is thus
        // the clash of two open dialogs, not a difference in rights.
        auto userA = Helper();
        auto userB = Helper();
        QString resultA;
        QString resultB;
        const TwoUserSave saved = SaveWhileAnotherIsOpen(
            c.a, [&] { return userA->EditItemUI(guid, nullptr, &resultA); }, c.b,
            [&] { return userB->EditItemUI(guid, nullptr, &resultB); });
        EXPECT_TRUE(saved.a) << userA->GetLastError().toStdString();
        // B's call answers true even when the save is refused; the refusal shows only in the
        // message and in the unchanged row.
        ASSERT_TRUE(saved.b) << userB->GetLastError().toStdString();
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{QStringLiteral("该模板已被其他用户修改，请重新读取后再保存。")}
                                              : QStringList{});
        EXPECT_EQ(Value(QStringLiteral("SELECT tpl_name FROM d_tpl WHERE _guid_ = $1"), {guid}) + u'|' +
                      Value(QStringLiteral("SELECT tpl_version FROM d_tpl WHERE _guid_ = $1"), {guid}) + u'|' +
                      Value(QStringLiteral("SELECT tpl_id FROM d_tpl WHERE _guid_ = $1"), {guid}),
                  QString::fromUtf8(c.stored));
    }
}

TEST_P(TplOnFirmDatabase, ViewShowsEverythingLocked)
{
    const QString guid = QStringLiteral("{70000000-0000-0000-0000-000000000002}");
    // Stored unshared on purpose: the share box of a new template starts checked, so an unchecked
    // box here proves that the stored value was loaded.
    AddTemplate(guid, kAdminEmp, 0, 0, QStringLiteral("V-1"));
    auto helper = Helper();
    ModalDriver driver({[&](QDialog *d) {
        EXPECT_FALSE(Ctl<QComboBox>(d, "icTplType")->isEnabled());
        // Text boxes are expected read-only and not disabled, which keeps their text selectable;
        // combo, check box and OK button are disabled altogether.
        EXPECT_TRUE(Ctl<QLineEdit>(d, "txtName")->isReadOnly());
        EXPECT_TRUE(Ctl<QLineEdit>(d, "txtID")->isReadOnly());
        EXPECT_TRUE(Ctl<QPlainTextEdit>(d, "txtDesc")->isReadOnly());
        EXPECT_FALSE(Ctl<QGroupBox>(d, "fraTplOption")->isEnabled());
        EXPECT_FALSE(Ctl<QCheckBox>(d, "chkShare")->isEnabled());
        EXPECT_FALSE(Ctl<QPushButton>(d, "cmdOK")->isEnabled());
        EXPECT_FALSE(Ctl<QCheckBox>(d, "chkShare")->isChecked());
        Shot(d, QStringLiteral("frmTplItem-view"));
    }});
    ASSERT_TRUE(helper->ViewItemUI(guid, nullptr)) << helper->GetLastError().toStdString();
    EXPECT_EQ(driver.shown, 1);
}

TEST_P(TplOnFirmDatabase, OnlyOwnersAndManagersChangeOrDeleteTemplates)
{
    struct Template
    {
        const char *name;
        QString owner;
        qint32 shared;
        qint32 system;
    };
    const Template templates[] = {
        {"clerk's private", kClerkEmp, 0, 0},
        {"admin's private", kAdminEmp, 0, 0},
        {"clerk's shared", kClerkEmp, 1, 0},
        {"admin's shared", kAdminEmp, 1, 0},
        {"the firm's", QString(), 0, 1},
    };
    struct User
    {
        const char *name;
        QString user;
        QString emp;
        // The answer for each template in the order above: "" done.
        QStringList answers;
    };
    const User users[] = {
        {"an administrator (tpl.manage)", kAdminUser, kAdminEmp, {kNotFound, {}, {}, {}, {}}},
        {"a clerk", kClerkUser, kClerkEmp, {{}, kNotFound, {}, kRefused, kRefused}},
    };
    // Runs on over both users, so the GUIDs end in 01 to 05 for the administrator and 06 to 10 for
    // the clerk. Templates whose deletion is refused stay in the table, so a number used again
    // would clash. The logons become "u0" and "u5".
    int n = 0;
    for (const User &u : users) {
        ASSERT_NO_FATAL_FAILURE(LogOn(u.user, QStringLiteral("u") + QString::number(n), u.emp));
        for (size_t t = 0; t < std::size(templates); ++t) {
            SCOPED_TRACE(std::string(u.name) + " / " + templates[t].name);
            const QString guid = QStringLiteral("{71000000-0000-0000-0000-0000000000%1}").arg(++n, 2, 10, QLatin1Char('0'));
            AddTemplate(guid, templates[t].owner, templates[t].shared, templates[t].system);
            auto helper = Helper();
            QString error;
            // Calls the storing action directly, without a dialog, so the right must be checked in
            // the action itself and not merely by locked controls.
            helper->DataToUpdateAction(guid, QStringLiteral("<row><col name='_guid_' value='") + guid +
                                                 QStringLiteral("'/><col name='tpl_name' value='改名'/></row>"),
                                       error);
            EXPECT_EQ(error, u.answers[int(t)]);
            EXPECT_EQ(Value(QStringLiteral("SELECT tpl_name FROM d_tpl WHERE _guid_ = $1"), {guid}),
                      u.answers[int(t)].isEmpty() ? QStringLiteral("改名") : QStringLiteral("原名"));
            QString deleted;
            // Deletes the same template that was just updated or refused, and expects the same
            // answer for both. The row count then confirms that a refusal left it in place.
            EXPECT_EQ(helper->DeleteItem(guid, &deleted), u.answers[int(t)].isEmpty());
            EXPECT_EQ(helper->GetLastError(), u.answers[int(t)]);
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl WHERE _guid_ = $1"), {guid}),
                      u.answers[int(t)].isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }
}

TEST_P(TplOnFirmDatabase, UnknownTemplatesOpenNoDialog)
{
    auto helper = Helper();
    // The empty step only serves to count dialogs: shown must stay 0, as the template is looked up
    // before any window opens.
    ModalDriver driver({[](QDialog *) {}});
    QString result = QStringLiteral("stale");
    EXPECT_FALSE(helper->EditItemUI(QStringLiteral("{7F000000-0000-0000-0000-000000000000}"), nullptr, &result));
    EXPECT_EQ(helper->GetLastError(), kNotFound);
    EXPECT_EQ(result, QString());
    EXPECT_FALSE(helper->ViewItemUI(QStringLiteral("{7F000000-0000-0000-0000-000000000000}"), nullptr));
    EXPECT_EQ(helper->GetLastError(), kNotFound);
    EXPECT_EQ(driver.shown, 0);
}

TEST_P(TplOnFirmDatabase, DeletingAnswersTheEscapedGuidAndTellsTheListener)
{
    // Contains both an ampersand and an apostrophe, which have to be escaped in the XML answer:
    // {A&B'C} becomes {A&amp;B&apos;C}. The notice, in contrast, carries the GUID as it is.
    const QString guid = QStringLiteral("{A&B'C}");
    AddTemplate(guid, kAdminEmp, 0, 0);
    Execute(QStringLiteral("INSERT INTO d_tpl_group_xref (tpl_guid, group_guid) VALUES ($1, $2)"), {guid, kGroup});
    auto helper = Helper();
    QString result;
    ASSERT_TRUE(helper->DeleteItem(guid, &result)) << helper->GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{A&amp;B&apos;C}'/></row></data>"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("3000 deleted ") + guid});
    // The group place inserted above must go with the template; otherwise the group would keep
    // pointing to a template that no longer exists.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group_xref")), QStringLiteral("0"));

    // Without a listener: deleted all the same, nobody told.
    notices.clear();
    AddTemplate(QStringLiteral("{B}"), kAdminEmp, 0, 0);
    // Built by hand instead of with Helper(), because that would set the listener.
    clsTplHelper quiet;
    quiet.SetHostObj(host.get());
    ASSERT_TRUE(quiet.DeleteItem(QStringLiteral("{B}"), &result));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(TplOnFirmDatabase, AHelperTakenOffItsHostNeitherReadsNorWritesThroughIt)
{
    const QString guid = QStringLiteral("{70000000-0000-0000-0000-0000000000D1}");
    AddTemplate(guid, kAdminEmp, 0, 0);
    auto helper = Helper();
    QString row;
    // The first read must succeed and fill row. Only then do the later failure and the emptied row
    // show the effect of taking the host away.
    ASSERT_TRUE(helper->GetListItem(guid, row)) << helper->GetLastError().toStdString();
    ASSERT_FALSE(row.isEmpty());

    helper->SetHostObj(nullptr);
    const QString unset = QStringLiteral("对象变量或 With 块变量未设置");
    EXPECT_FALSE(helper->GetListItem(guid, row));
    // Looks for the text within the error instead of comparing the whole, so further words around
    // it do not matter.
    EXPECT_TRUE(helper->GetLastError().contains(unset)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(row.isEmpty());
    QString answer;
    EXPECT_FALSE(helper->DeleteItem(guid, &answer));
    EXPECT_TRUE(helper->GetLastError().contains(unset)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl")), QStringLiteral("1"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(TplOnFirmDatabase, NumbersMayBeEmptyButNotTakenTwice)
{
    AddTemplate(QStringLiteral("{70000000-0000-0000-0000-0000000000A1}"), kAdminEmp, 0, 0, QStringLiteral("N-1"));
    AddTemplate(QStringLiteral("{70000000-0000-0000-0000-0000000000A2}"), kAdminEmp, 0, 0, QStringLiteral("N-2"));
    // Two new templates without number.
    for (const char *name : {"甲", "乙"}) {
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            Type(d, "txtName", QString::fromUtf8(name));
            // A number of blanks only counts as none and is stored as NULL. That is why two such
            // templates can stand side by side, whereas two equal numbers cannot.
            Type(d, "txtID", QStringLiteral("  "));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper->AddItemUI(*Options({}), nullptr, &result));
        EXPECT_FALSE(result.isEmpty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_tpl WHERE tpl_id IS NULL")), QStringLiteral("2"));

    // A used number: refused in new mode, the focus on the number.
    {
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            Type(d, "txtName", QStringLiteral("丙"));
            Type(d, "txtID", QStringLiteral("N-1"));
            Click(d, "cmdOK");
            // Both checks run inside the step, since a refused number has to leave the dialog open
            // for correction. The cancel that follows ends the call with an empty result.
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), Ctl<QLineEdit>(d, "txtID"));
            Click(d, "cmdCancel");
        }});
        ASSERT_TRUE(helper->AddItemUI(*Options({}), nullptr, &result));
        EXPECT_EQ(result, QString());
    }
    // In edit mode the template's own number passes, another's does not.
    {
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            // The template being edited holds N-1, and N-2 belongs to the other one. N-2 is
            // therefore refused, and going back to N-1 must pass although that number is in the
            // table.
            Type(d, "txtID", QStringLiteral("N-2"));
            Click(d, "cmdOK");
            EXPECT_TRUE(d->isVisible());
            Type(d, "txtID", QStringLiteral("N-1"));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper->EditItemUI(QStringLiteral("{70000000-0000-0000-0000-0000000000A1}"), nullptr, &result))
            << helper->GetLastError().toStdString();
        EXPECT_EQ(ColOf(result, QStringLiteral("tpl_id")), QStringLiteral("N-1"));
    }
    // One message comes from the new template with N-1, the other from the edit that tried N-2.
    // The templates without number and the unchanged own number raised none.
    EXPECT_EQ(messages.texts(), QStringList({kIdUsed, kIdUsed}));

    // The index refuses what a stale check let through, with the same words.
    auto helper = Helper();
    QString error;
    // Called directly, this skips the check made from the dialog, so the taken number is met only
    // when the row is stored.
    helper->DataToAddAction(QStringLiteral("{D}"),
                            QStringLiteral("<row><col name='_guid_' value='{D}'/><col name='tpl_name' value='丁'/>"
                                           "<col name='tpl_id' value='N-2'/></row>"),
                            QString(), error);
    EXPECT_EQ(error, kIdUsed);
    bool used = false;
    // The second argument names the template to leave out of the search. Left empty, the holder of
    // N-2 counts and the number is used; with the holder's own GUID, as in the next call, it is
    // free.
    helper->CheckTplIDAction(QStringLiteral("N-2"), QString(), used, error);
    EXPECT_TRUE(used);
    helper->CheckTplIDAction(QStringLiteral("N-2"), QStringLiteral("{70000000-0000-0000-0000-0000000000A2}"), used, error);
    EXPECT_FALSE(used);
    EXPECT_EQ(error, QString());
}

TEST_P(TplOnFirmDatabase, KindsNarrowFileTypesAndFileTypesOfferVariables)
{
    auto helper = Helper();
    QString result;
    QString config;
    ModalDriver driver({[&](QDialog *d) {
        // Record kinds and outside materials are no template kinds.
        EXPECT_EQ(Codes(d, "icTplType"), (QList<qint32>{1, 2, 7}));
        EXPECT_EQ(Codes(d, "icTplFileType"), (QList<qint32>{1, 2, 3, 4}));
        // File type 2 has tplvar_flag 0 from SetUp, so choosing it must disable the variables
        // button. It also prepares the next step, because kind 2 does not allow this file type.
        Choose(d, "icTplFileType", 2);
        EXPECT_FALSE(Ctl<QPushButton>(d, "cmdTplConfig")->isEnabled());
        Choose(d, "icTplType", 2);
        // The kind names itself when there is no name yet.
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtName")->text(), QStringLiteral("信函"));
        EXPECT_EQ(Codes(d, "icTplFileType"), (QList<qint32>{1, 3}));
        // File type 2, chosen before, is not in the limit "1;3" of kind 2, so the choice falls to
        // 1. The variables button must follow this indirect change and be enabled again.
        EXPECT_EQ(Chosen(d, "icTplFileType"), 1);
        EXPECT_TRUE(Ctl<QPushButton>(d, "cmdTplConfig")->isEnabled());
        // The variables of the template in the options dialog.
        {
            // A second driver inside the running step: the click on cmdTplConfig does not return
            // until the options dialog is closed, so its step must be in place beforehand.
            ModalDriver inner({[](QDialog *o) {
                Shot(o, QStringLiteral("frmTplOption-over-item"));
                FindControl<QCheckBox>(o, "chkCaseRelated")->setChecked(true);
                Click(o, "cmdOK");
            }});
            Click(d, "cmdTplConfig");
        }
        // The first OK with an empty name gives the one message expected below and leaves the
        // dialog open; the second OK, with a name, then stores.
        Type(d, "txtName", QString());
        Click(d, "cmdOK");
        Type(d, "txtName", QStringLiteral("律师函"));
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->AddItemUI(*Options({}), nullptr, &result));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入模板名称。")});
    // Only the case box was ticked in the options dialog, hence case 1 and contact 0. This shows
    // that the configuration passes from the inner dialog through the properties dialog into the
    // stored row.
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_config")),
              QStringLiteral("<r><c name=\"case\" value=\"1\"/><c name=\"contact\" value=\"0\"/></r>"));
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_type")), QStringLiteral("2"));
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_file_type_desc")), QStringLiteral("docx"));
}

TEST_P(TplOnFirmDatabase, AFixedFileTypeSendsAnUnfittingKindBack)
{
    auto helper = Helper();
    QString result;
    ModalDriver driver({[&](QDialog *d) {
        EXPECT_FALSE(Ctl<QComboBox>(d, "icTplFileType")->isEnabled());
        EXPECT_EQ(Chosen(d, "icTplFileType"), 4);
        // Kind 2 allows file types 1 and 3 only, and the file's type 4 cannot be changed here. So
        // the kind goes back to 1 instead of the file type being adjusted, as happens when the
        // combo is free.
        Choose(d, "icTplType", 2);
        EXPECT_EQ(Chosen(d, "icTplType"), 1);
        EXPECT_EQ(Chosen(d, "icTplFileType"), 4);
        // "showshare" that is no number reads as 0: the share option is hidden.
        EXPECT_FALSE(Ctl<QCheckBox>(d, "chkShare")->isVisible());
        Click(d, "cmdOK");
    }});
    // The row passed in fills the dialog in advance, so the step can press OK without typing a
    // name.
    ASSERT_TRUE(helper->AddItemWithFileUI(*Options({{"showshare", "yes"}}),
                                          QStringLiteral("<row><col name='tpl_name' value='导入的'/>"
                                                         "<col name='tpl_type' value='1'/><col name='tpl_file_type' value='4'/>"
                                                         "<col name='tpl_file_type_desc' value='txt'/></row>"),
                                          nullptr, &result));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该文件类型不适合你所选中的模板类别，请重新选择。")});
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_file_type")), QStringLiteral("4"));
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_name")), QStringLiteral("导入的"));
}

TEST_P(TplOnFirmDatabase, EveryCommandHasItsRightAndOnlyAdministratorsManage)
{
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // Asks the database's own access function whether a user holds a key; a result_code of "0"
    // means granted. The check inside is an EXPECT because ASSERT needs a function returning void,
    // and this one returns a bool.
    const auto granted = [engine](const QString &user, const QString &key) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), user);
        params.Add(QStringLiteral("uid"), key);
        QString row;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, row, true))
            << engine->GetLastError().toStdString();
        return ColOf(row, QStringLiteral("result_code")) == u"0";
    };
    TplLib lib;
    QStringList names;
    // The names come from the library's own command table, so a new command is tested for its
    // right at once. The count below then has to be raised with it.
    for (const PcuCommandTable::Row &row : lib.CommandTable())
        names << row.name;
    ASSERT_EQ(names.size(), 14);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(granted(kAdminUser, name));
        EXPECT_TRUE(granted(kClerkUser, name));
    }
    EXPECT_TRUE(granted(kAdminUser, QStringLiteral("tpl.manage")));
    EXPECT_FALSE(granted(kClerkUser, QStringLiteral("tpl.manage")));
}

// A parameterised test runs only when its suite is instantiated; this line makes each test above
// run once per backend.
INSTANTIATE_TEST_SUITE_P(Backends, TplOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

// Adds nothing to its base; it gives the startup test a suite name of its own, apart from the
// fixture above with its seeded templates and clerk.
class TplEngineStartup : public HostInstallationTest
{
};

TEST_P(TplEngineStartup, StartsFromTheInstallationWithItsCommandsAndLists)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
    host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
    // Loading comes before initializing, and the manager is asked for the library only after both.
    // The lookup folder is set earlier still, so that it is in place when the library brings its
    // lists.
    ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
    ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    IPelkCmdHandlerLib *lib = libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine3.TplLib"));
    ASSERT_NE(lib, nullptr);
    // The command is written "TPL.New" here to show that upper and lower case make no difference
    // when a library is looked up. A name that no library claims answers null.
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='TPL.New'/>")), lib);
    EXPECT_EQ(libs->GetCmdHandlerLibObjectByCmd(QStringLiteral("<cmd name='tpl.viewsample'/>")), nullptr);
    QString info;
    ASSERT_TRUE(lib->GetCmdInfo(QStringLiteral("<cmd name='tpl.find'/>"), info));
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"选择模板\"/></group>"));
    // The lists the properties dialog filters on, with their new columns.
    QString kinds;
    // Checks the column names in the list's XML, not the values: the dialog's filtering of file
    // types and its variables button depend on these columns being delivered.
    ASSERT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(QStringLiteral("s_s_doc_type"), kinds));
    EXPECT_TRUE(kinds.contains(QStringLiteral("limit_doc_file_type"))) << kinds.toStdString();
    QString fileTypes;
    ASSERT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), fileTypes));
    EXPECT_TRUE(fileTypes.contains(QStringLiteral("tplvar_flag"))) << fileTypes.toStdString();
    QString emps;
    EXPECT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(QStringLiteral("d_emp"), emps));
}

INSTANTIATE_TEST_SUITE_P(Backends, TplEngineStartup, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace
