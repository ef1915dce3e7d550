// SPDX-License-Identifier: GPL-3.0-or-later
// The roles window opened by "role.mgmt" on a seeded firm database of both backends, with the
// installed role library answering 权限 and 成员: the list with its built-in boxes, the two commands
// for the focused role, the member change that reloads the list and the role lookup list, a role
// deleted elsewhere, the list's menu that makes, edits, copies and deletes roles, refusals, the skin
// and the layout without splitter.
#include "OrgMgmtWindowFixture.h"

#include "ModalDriver.h"

#include "frmCHLRoleMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PdaeDbAccessEngine.h"
#include "SkinChangeListener.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace frmchlrolemgmttest {

namespace {

// The first three keys belong to roles, the last two to users. The 文员 and 实习 roles exist from Seed
// on, while the key kAdvisers stays unused until the member change test inserts 顾问 under it.
// Together with the fixture's kAdminsRole and kUsersRole the list therefore starts with four
// roles.
const QString kClerks = QStringLiteral("{DE990000-0000-0000-0000-0000000000B1}");
const QString kAdvisers = QStringLiteral("{DE990000-0000-0000-0000-0000000000B2}");
const QString kOddFlag = QStringLiteral("{DE990000-0000-0000-0000-0000000000B3}");
const QString kNoRoleUser = QStringLiteral("{DE990000-0000-0000-0000-0000000000A2}");
const QString kClerkUser = QStringLiteral("{DE990000-0000-0000-0000-0000000000A1}");

// Each test runs once per backend. Seed supplies the rows, Open starts the window through its
// command, and the static helpers reach the controls by object name, so renaming a control in the
// window breaks the lookups here. Tests compare what the window shows with what Value reads
// straight from the database.
class RoleMgmtWindow : public OrgMgmtWindowTest
{
protected:
    // Runs ahead of the test bodies, which count on these rows. The fixture's own two roles are
    // not inserted here.
    void Seed() override
    {
        // The two roles differ on purpose: 文员 has flag 0 and a description, 实习 has flag 2 and a
        // NULL description. The flag 2 checks that the box is ticked for a value other than 1. The
        // creation times lie a year apart, and the list test expects the older role first.
        Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_, _desc_, build_in_flag, _create_time_) VALUES "
                               "($1, '文员', '前台与档案', 0, $3), ($2, '实习', NULL, 2, $4)"),
                {kClerks, kOddFlag, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
                 QDateTime(QDate(2002, 2, 3), QTime(4, 5, 6))});
        // 新人 has no role, so the members dialog can offer this user for the move into 文员. 文员甲
        // belongs to kUsersRole and is the user that the two refusal tests log on as.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, role_guid, obsolete_flag) VALUES "
                               "($1, 'newbie', '新人', NULL, 0), ($2, 'clerk', '文员甲', $3, 0)"),
                {kNoRoleUser, kClerkUser, kUsersRole});
    }

    frmCHLRoleMgmt *Open()
    {
        return OrgMgmtWindowTest::Open<frmCHLRoleMgmt>(QStringLiteral("role.mgmt"), QStringLiteral("frmCHLRoleMgmt"));
    }

    static PucDataList *List(frmCHLRoleMgmt *w) { return FindControl<PucDataList>(w, "pdlList"); }
    static void Click(QWidget *w, const char *sButton) { FindControl<QPushButton>(w, sButton)->click(); }
    static bool Enabled(QWidget *w, const char *sButton) { return FindControl<QPushButton>(w, sButton)->isEnabled(); }

    // The result of the key lookup is not checked: the key starts empty and is expected to stay so
    // when no row is focused, which the test with the empty list relies on.
    static QString Focused(frmCHLRoleMgmt *w)
    {
        QString key;
        List(w)->GetFocusedDataItemKey(key);
        return key;
    }

    // The roles listed, in list order, by name.
    static QStringList Names(frmCHLRoleMgmt *w)
    {
        // The column is found by its field name at each call, so the helper does not depend on the
        // order of the columns. The names come from the grid's rows, not from the database, which
        // lets a test tell a reloaded list from a stale one.
        QStringList names;
        const qint32 item = List(w)->GetReportControlColItemIndex(QStringLiteral("_name_"));
        PucListView *grid = List(w)->DataListControl();
        for (qint32 row = 0; row < grid->RowCount(); ++row)
            names.append(grid->RowRecord(row)->Value(item));
        return names;
    }

    // The window listens under the id for user management, although the keys sent to it in these
    // tests are role keys. The cast gives null when there is no object or it has another type, so
    // callers assert before they notify.
    DataChangeListener *Listener()
    {
        return qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTUSER));
    }

    // Right-clicks the role's row (an empty key: below the rows) and chooses the enabled entry named
    // (none: the menu is closed); answers the entries offered, a disabled one followed by "-".
    static QStringList Choose(frmCHLRoleMgmt *w, const QString &sKey, const QString &sEntry)
    {
        // The default point lies 4 pixels above the bottom edge of the viewport. It falls below
        // the rows only if the window is tall enough, which is why the menu tests resize to 900 by
        // 600 and process events before they call this.
        PucListView *grid = List(w)->DataListControl();
        QPoint at(4, grid->viewport()->height() - 4);
        if (!sKey.isEmpty()) {
            const qint32 name = List(w)->GetReportControlColItemIndex(QStringLiteral("_name_"));
            at = grid->visualRect(grid->ViewIndex(List(w)->GetReportRecordByKeyValue(sKey), name)).center();
        }
        QStringList offered;
        // The timer has to be set before the menu is asked for: a menu that runs its own event
        // loop would not return to this function until something closes it. The zero timer fires
        // inside that loop and acts as the user. The lambda holds references to this function's
        // locals, so it must run before the function returns.
        QTimer::singleShot(0, [&] {
            // With no popup open the lambda leaves the answer empty, so a comparison with the
            // expected entries fails instead of the test hanging.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                // A disabled entry is reported as, for example, "修改-", so a single list comparison
                // checks the texts, their order and their state. Separators are left out of it.
                offered << entry->text() + (entry->isEnabled() ? QString() : QStringLiteral("-"));
                if (entry->text() == sEntry && entry->isEnabled())
                    chosen = entry;
            }
            // This covers both the call that just wants the entries and a named entry that is
            // disabled or absent. Closing the menu here keeps it from waiting for a choice that
            // nobody will make.
            if (!chosen) {
                menu->close();
                return;
            }
            // Return triggers the highlighted action, so the entry has to be made active first.
            // This goes through the menu's own key handling instead of calling the action
            // directly. A dialog or question may follow at once, so callers set up their
            // ModalDriver or MessageRecorder before calling Choose.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Q_EMIT grid->customContextMenuRequested(at);
        // Gives the timer its turn if the menu was opened without blocking or did not open at all.
        QCoreApplication::processEvents();
        return offered;
    }

    // Types the role's name and description into the role dialog and confirms it.
    static void Fill(QDialog *d, const QString &sName, const QString &sDesc)
    {
        // Both setters replace the whole text, so the helper works for the empty dialog of 新建 as
        // well as for the filled ones of 修改 and 另存为. OK comes last because the click is handled at
        // once with the texts as they then stand.
        FindControl<QLineEdit>(d, "txtName")->setText(sName);
        FindControl<QPlainTextEdit>(d, "txtDesc")->setPlainText(sDesc);
        FindControl<QPushButton>(d, "cmdOK")->click();
    }

    // Moves the user without role into the role in the members dialog and confirms.
    static void AddTheUserWithoutRole(QDialog *d)
    {
        auto *left = FindControl<PucDataList>(d, "pdlForSel");
        // A failed ASSERT returns from this helper alone, with neither button pressed. The caller
        // goes on, and its check of role_guid then fails too.
        ASSERT_TRUE(left->SelectDataItem(kNoRoleUser));
        FindControl<QPushButton>(d, "cmdSelectOne")->click();
        FindControl<QPushButton>(d, "cmdOK")->click();
    }
};

} // namespace

TEST_P(RoleMgmtWindow, ListsEveryRoleWithItsBuiltInFlagAsABoxWithoutDigit)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("角色权限管理"));
    EXPECT_EQ(FindControl<QLabel>(w, "Label1")->text(), QStringLiteral("角色列表："));
    EXPECT_EQ(FindControl<QPushButton>(w, "cmdAccess")->text(), QStringLiteral("权限"));
    EXPECT_EQ(FindControl<QPushButton>(w, "cmdMember")->text(), QStringLiteral("成员"));
    EXPECT_EQ(w->findChild<QSplitter *>(), nullptr);
    QStringList names = Names(w);
    ASSERT_EQ(names.size(), 4);
    // Just the two seeded roles are compared by position. The order of the two built-in roles
    // behind them is left open; they are checked by key below.
    EXPECT_EQ(names.mid(0, 2), (QStringList{QStringLiteral("文员"), QStringLiteral("实习")}));

    PucListView *grid = List(w)->DataListControl();
    PucRecordModel *model = grid->RecordModel();
    const qint32 flag = List(w)->GetReportControlColItemIndex(QStringLiteral("build_in_flag"));
    const qint32 time = List(w)->GetReportControlColItemIndex(QStringLiteral("s_create_time"));
    struct Row
    {
        QString guid;
        bool ticked;
    };
    for (const Row &row : {Row{kClerks, false}, Row{kOddFlag, true}, Row{kAdminsRole, true}, Row{kUsersRole, true}}) {
        SCOPED_TRACE(row.guid.toStdString());
        PucRecord *record = List(w)->GetReportRecordByKeyValue(row.guid);
        ASSERT_NE(record, nullptr);
        const QModelIndex cell = model->IndexOf(record, flag);
        // The tick is read from the model's check state and the text from its display role. For 实习
        // the stored 2 must give Checked and an empty text, so that no digit stands beside the
        // box.
        EXPECT_EQ(model->data(cell, Qt::CheckStateRole).toInt(), int(row.ticked ? Qt::Checked : Qt::Unchecked));
        EXPECT_EQ(model->data(cell, Qt::DisplayRole).toString(), QString());
    }
    // The stored time is 04:05:06; the list shows it to the minute, so the seconds are dropped.
    // The column is s_create_time, not the table's _create_time_.
    EXPECT_EQ(List(w)->GetReportRecordByKeyValue(kClerks)->Value(time), QStringLiteral("2001-02-03 04:05"));
    // The first role is focused after the read, so 权限 is enabled.
    EXPECT_EQ(Focused(w), kClerks);
    EXPECT_TRUE(Enabled(w, "cmdAccess"));
}

TEST_P(RoleMgmtWindow, WithoutAFocusedRoleRightsWaitAndMembersSayWhatIsMissing)
{
    // A list with no role: nothing can be focused.
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The replacement must be in place before Open, since the window reads its list while it
    // opens. The new query delivers the fields this window's list uses but matches no row, so the
    // read succeeds with an empty list and no error message gets mixed into the test.
    ASSERT_TRUE(engine->RemoveFunctionDef(QStringLiteral("role.getlist")));
    QString report;
    ASSERT_TRUE(engine->LoadFunctionDefsXml(
        QStringLiteral("<functionlib><functiondef name=\"role.getlist\"><function name=\"public.getdata\">"
                       "<param name=\"sql\">SELECT _guid_, _name_ AS s_create_time, _name_, _desc_, build_in_flag "
                       "FROM s_role WHERE _guid_ = 'none'</param></function></functiondef></functionlib>"),
        report))
        << report.toStdString();
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Focused(w), QString());
    EXPECT_FALSE(Enabled(w, "cmdAccess"));
    EXPECT_TRUE(Enabled(w, "cmdMember"));
    MessageRecorder messages;
    ModalDriver driver({[](QDialog *) {}});
    Click(w, "cmdMember");
    // The two commands treat a missing role differently: 成员 stays enabled and answers with an
    // error text, 权限 is disabled. In both cases the driver's count of 0 shows that no dialog came
    // up.
    EXPECT_EQ(driver.shown, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先从列表中选择要设置成员的角色。")});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    // 权限 is disabled: pressed from code, it does nothing.
    messages.shown.clear();
    Click(w, "cmdAccess");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(driver.shown, 0);
}

TEST_P(RoleMgmtWindow, RightsAndMembersOpenTheLibrarysDialogsForTheFocusedRole)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kClerks));
    QStringList titles;
    // The step notes the title and presses nothing, so the dialogs end without a change. The
    // titles gathered over the three blocks are compared at the end and show which role each
    // dialog was opened for.
    const auto note = [&titles](QDialog *d) { titles.append(d->windowTitle()); };
    {
        MessageRecorder messages;
        ModalDriver driver({note});
        Click(w, "cmdAccess");
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    {
        // A double click on a row presses 权限.
        MessageRecorder messages;
        ModalDriver driver({note});
        QString row;
        ASSERT_TRUE(List(w)->GetDataItem(kAdminsRole, row));
        // The row is focused before the signal is sent, as it would be by a real double click,
        // because 权限 works on the focused role.
        ASSERT_TRUE(List(w)->SelectDataItem(kAdminsRole));
        Q_EMIT List(w)->RowDblClick(kAdminsRole, row, QStringLiteral("_name_"));
        EXPECT_EQ(driver.shown, 1);
    }
    {
        MessageRecorder messages;
        ModalDriver driver({note});
        ASSERT_TRUE(List(w)->SelectDataItem(kClerks));
        Click(w, "cmdMember");
        EXPECT_EQ(driver.shown, 1);
        // Cancelled: nothing shown, the role still focused.
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(Focused(w), kClerks);
    }
    // The order follows the three blocks. 系统管理员 opens under 查看, to be looked at, while 文员 opens
    // under 设置, to be changed.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("设置角色权限--[文员]"), QStringLiteral("查看角色权限--[系统管理员]"),
                                   QStringLiteral("设置角色组成员--[文员]")}));
}

TEST_P(RoleMgmtWindow, AMemberChangeReloadsTheListRefreshesTheRolesAndKeepsTheRoleFocused)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    QString roles;
    // This first read matters: it makes the manager deliver the role list before 顾问 exists.
    // Without it the later read would find the new role even if the window had refreshed nothing.
    ASSERT_TRUE(lookup->GetLookupDataXml(QStringLiteral("s_role"), roles)) << lookup->GetLastError().toStdString();
    EXPECT_FALSE(roles.contains(QStringLiteral("顾问")));
    // Another workstation adds a role meanwhile: the list shows it after the notice.
    Execute(QStringLiteral("INSERT INTO s_role (_guid_, _name_, build_in_flag) VALUES ($1, '顾问', 0)"), {kAdvisers});
    // The insert above goes straight to the database and sends no notice. The new row can
    // therefore reach the list just through the reload that the member change causes.
    ASSERT_TRUE(List(w)->SelectDataItem(kClerks));
    {
        MessageRecorder messages;
        ModalDriver driver({[](QDialog *d) { AddTheUserWithoutRole(d); }});
        Click(w, "cmdMember");
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT role_guid FROM s_user WHERE _guid_ = $1"), {kNoRoleUser}), kClerks);
    EXPECT_NE(List(w)->GetReportRecordByKeyValue(kAdvisers), nullptr);
    // The reload rebuilds the rows, so the focus has to be restored by key; a row number could
    // point to another role once 顾问 is in the list.
    EXPECT_EQ(Focused(w), kClerks);
    ASSERT_TRUE(lookup->GetLookupDataXml(QStringLiteral("s_role"), roles));
    EXPECT_TRUE(roles.contains(QStringLiteral("顾问"))) << roles.left(400).toStdString();
    // The boxes are set again on the reloaded rows.
    const qint32 flag = List(w)->GetReportControlColItemIndex(QStringLiteral("build_in_flag"));
    // 顾问 has flag 0, so what is checked is that a box exists; for the administrators' role it must
    // also be ticked.
    EXPECT_TRUE(List(w)->GetReportRecordByKeyValue(kAdvisers)->HasCheckbox(flag));
    EXPECT_TRUE(List(w)->GetReportRecordByKeyValue(kAdminsRole)->Checked(flag));
}

TEST_P(RoleMgmtWindow, ARoleDeletedElsewhereLeavesOnlyItsRow)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kOddFlag));
    // Renamed meanwhile: not read again on a deletion.
    Execute(QStringLiteral("UPDATE s_role SET _name_ = '改名' WHERE _guid_ = $1"), {kOddFlag});
    // The rename above is a marker: had the deletion notice caused a new read, the row would now
    // say 改名. The old name 实习 together with three rows instead of four shows that one row was
    // taken out and the rest left untouched.
    Execute(QStringLiteral("DELETE FROM s_role WHERE _guid_ = $1"), {kClerks});
    DataChangeListener *listener = Listener();
    ASSERT_NE(listener, nullptr);
    // The notice carries the key of the deleted role, which is how the window finds the row to
    // remove.
    listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTUSER, kClerks);
    EXPECT_EQ(List(w)->GetReportRecordByKeyValue(kClerks), nullptr);
    EXPECT_EQ(Names(w).size(), 3);
    EXPECT_TRUE(Names(w).contains(QStringLiteral("实习")));
    // An id the window does not serve changes nothing.
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTDEPT, kOddFlag);
    EXPECT_TRUE(Names(w).contains(QStringLiteral("实习")));
    // An update reloads.
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTUSER, kOddFlag);
    EXPECT_TRUE(Names(w).contains(QStringLiteral("改名")));
}

TEST_P(RoleMgmtWindow, ARefusedRoleCommandShowsTheHostsText)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kClerks));
    // The log-on changes after the window is open, so the refusal has to come when the command
    // runs, not when the window opens. The macro around it is needed because a fatal failure
    // inside LogOnAs would otherwise end that helper alone and let the test run on as the wrong
    // user.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kClerkUser, QStringLiteral("clerk"), QString()));
    for (const char *name : {"cmdAccess", "cmdMember"}) {
        SCOPED_TRACE(name);
        // A new recorder and driver for each command keep the counts apart, so exactly one message
        // is expected per pass.
        MessageRecorder messages;
        ModalDriver driver({[](QDialog *) {}});
        Click(w, name);
        EXPECT_EQ(driver.shown, 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_FALSE(messages.shown[0].text.isEmpty());
    }
    // A list that cannot be read keeps its rows and says why.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("role.getlist")));
    MessageRecorder messages;
    Click(w, "cmdRefresh");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    // Four is the count from the opening read: the failed refresh must not empty the list before
    // it knows that new rows have come.
    EXPECT_EQ(Names(w).size(), 4);
}

TEST_P(RoleMgmtWindow, TheListsMenuMakesEditsCopiesAndDeletesARole)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    w->resize(900, 600);
    QCoreApplication::processEvents();
    // Below the rows there is no role to act on, so 新建 alone is enabled. On a row all four entries
    // are.
    EXPECT_EQ(Choose(w, QString(), QString()), (QStringList{QStringLiteral("新建"), QStringLiteral("修改-"),
                                                            QStringLiteral("另存为-"), QStringLiteral("删除-")}));
    EXPECT_EQ(Choose(w, kClerks, QString()), (QStringList{QStringLiteral("新建"), QStringLiteral("修改"),
                                                          QStringLiteral("另存为"), QStringLiteral("删除")}));
    QStringList titles;
    {
        MessageRecorder messages;
        ModalDriver driver({[&](QDialog *d) {
            titles << d->windowTitle();
            Fill(d, QStringLiteral("助理"), QStringLiteral("协助律师"));
        }});
        Choose(w, kClerks, QStringLiteral("新建"));
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    // The key of the new role is not known in advance, so it is looked up by name. Value answers
    // "<null>" when no row matches, hence the check before the key is used further.
    const QString assistant = Value(QStringLiteral("SELECT _guid_ FROM s_role WHERE _name_ = '助理'"));
    ASSERT_NE(assistant, QStringLiteral("<null>"));
    EXPECT_EQ(Value(QStringLiteral("SELECT _desc_ FROM s_role WHERE _guid_ = $1"), {assistant}), QStringLiteral("协助律师"));
    ASSERT_NE(List(w)->GetReportRecordByKeyValue(assistant), nullptr);

    {
        MessageRecorder messages;
        ModalDriver driver({[&](QDialog *d) {
            titles << d->windowTitle();
            // The dialog must open filled with the role's own data. The name is kept and the
            // description alone is changed, so saving a role under its unchanged name has to be
            // accepted.
            EXPECT_EQ(FindControl<QLineEdit>(d, "txtName")->text(), QStringLiteral("助理"));
            Fill(d, QStringLiteral("助理"), QStringLiteral("协助律师办案"));
        }});
        Choose(w, assistant, QStringLiteral("修改"));
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT _desc_ FROM s_role WHERE _guid_ = $1"), {assistant}),
              QStringLiteral("协助律师办案"));

    {
        MessageRecorder messages;
        ModalDriver driver({[&](QDialog *d) {
            titles << d->windowTitle();
            EXPECT_EQ(FindControl<QPlainTextEdit>(d, "txtDesc")->toPlainText(), QStringLiteral("协助律师办案"));
            Fill(d, QStringLiteral("助理二"), QStringLiteral("协助律师办案"));
        }});
        Choose(w, assistant, QStringLiteral("另存为"));
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    const QString copy = Value(QStringLiteral("SELECT _guid_ FROM s_role WHERE _name_ = '助理二'"));
    ASSERT_NE(copy, QStringLiteral("<null>"));
    // A copy gets a key of its own; an equal key would mean that the original had been renamed
    // instead.
    EXPECT_NE(copy, assistant);
    ASSERT_NE(List(w)->GetReportRecordByKeyValue(copy), nullptr);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("新建角色"), QStringLiteral("修改角色"), QStringLiteral("另存角色")}));

    const QString question = QStringLiteral("你确定要删除角色“助理二”吗？");
    {
        // The recorder also answers the question. With No the role must still be in the database;
        // the same choice with Yes then removes it from the database and the list, while the role
        // it was copied from stays.
        MessageRecorder no(pelk::MessageAnswer::No);
        Choose(w, copy, QStringLiteral("删除"));
        EXPECT_EQ(no.texts(), QStringList{question});
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT _name_ FROM s_role WHERE _guid_ = $1"), {copy}), QStringLiteral("助理二"));
    {
        MessageRecorder yes(pelk::MessageAnswer::Yes);
        Choose(w, copy, QStringLiteral("删除"));
        EXPECT_EQ(yes.texts(), QStringList{question});
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT _name_ FROM s_role WHERE _guid_ = $1"), {copy}), QStringLiteral("<null>"));
    EXPECT_EQ(List(w)->GetReportRecordByKeyValue(copy), nullptr);
    EXPECT_NE(List(w)->GetReportRecordByKeyValue(assistant), nullptr);
    {
        // A built-in role stays: the library refuses it after the question.
        MessageRecorder yes(pelk::MessageAnswer::Yes);
        Choose(w, kAdminsRole, QStringLiteral("删除"));
        // Two messages are expected in order: index 0 is the question, answered with Yes, and
        // index 1 the refusal.
        ASSERT_EQ(yes.shown.size(), 2u);
        EXPECT_EQ(yes.shown[1].text, QStringLiteral("此角色是系统内建账号，不能被删除。"));
        EXPECT_EQ(yes.shown[1].icon, pelk::MessageIcon::Error);
    }
    EXPECT_NE(Value(QStringLiteral("SELECT _name_ FROM s_role WHERE _guid_ = $1"), {kAdminsRole}), QStringLiteral("<null>"));
}

TEST_P(RoleMgmtWindow, TheListsMenuWithoutTheRoleRightsShowsTheRefusalAndChangesNothing)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    w->resize(900, 600);
    QCoreApplication::processEvents();
    // Value answers text, so the count is kept and later compared as text. Together with the name
    // check at the end it covers all four entries: nothing added, renamed or removed.
    const QString roles = Value(QStringLiteral("SELECT COUNT(*) FROM s_role"));
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kClerkUser, QStringLiteral("clerk"), QString()));
    for (const char *entry : {"新建", "修改", "另存为", "删除"}) {
        SCOPED_TRACE(entry);
        // Yes is needed for 删除, so that a question cannot stop the command before the refusal. As
        // a question may come first, the checks look at the last message and do not count them.
        MessageRecorder yes(pelk::MessageAnswer::Yes);
        ModalDriver driver({});
        Choose(w, kClerks, QString::fromUtf8(entry));
        EXPECT_EQ(driver.shown, 0);
        // An entry that was disabled would not be chosen by Choose and would leave no message, so
        // this also shows that the entries stay enabled for this user.
        ASSERT_FALSE(yes.shown.empty());
        EXPECT_EQ(yes.shown.back().icon, pelk::MessageIcon::Error);
        EXPECT_FALSE(yes.shown.back().text.isEmpty());
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM s_role")), roles);
    EXPECT_EQ(Value(QStringLiteral("SELECT _name_ FROM s_role WHERE _guid_ = $1"), {kClerks}), QStringLiteral("文员"));
}

TEST_P(RoleMgmtWindow, OnlyRefreshTakesASkinPicture)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
    auto *listener = qobject_cast<SkinChangeListener *>(object);
    ASSERT_NE(listener, nullptr);
    FakeSkin skin(QStringLiteral("first"));
    // The same red picture is offered under four ids, so the skin has more icons than the window
    // uses. 权限 and 成员 staying without a picture is then the window's choice and not a gap in the
    // skin.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    for (const char *id : {"btn.refresh.gif", "btn.edit.gif", "btn.view.gif", "btn.add.gif"})
        skin.icons.insert(QLatin1String(id), QIcon(red));
    // The colour is written with blue in the highest byte: FF is blue, 80 green and 00 red, which
    // gives the QColor(0x00, 0x80, 0xFF) expected below.
    skin.options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("&HFF8000"));
    IPelkSkin *current = &skin;
    listener->NotifySkinChange(current);
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdRefresh")->icon().isNull());
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.refresh.gif")), QStringLiteral("@pic"));
    EXPECT_TRUE(FindControl<QPushButton>(w, "cmdAccess")->icon().isNull());
    EXPECT_TRUE(FindControl<QPushButton>(w, "cmdMember")->icon().isNull());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0x00, 0x80, 0xFF));
}

TEST_P(RoleMgmtWindow, LaysOutItsControlsAtLeast500By300AndShowsItsTextsUnclipped)
{
    frmCHLRoleMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kOddFlag));
    auto *list = FindControl<PucDataList>(w, "pdlList");
    auto *refresh = FindControl<QPushButton>(w, "cmdRefresh");
    auto *row = w->findChild<QWidget *>(QStringLiteral("picButtons"));
    ASSERT_NE(row, nullptr);
    // The window size is what the test sets, the area what the layout must use. At 300 by 200 the
    // controls are still placed as for 500 by 300 and reach beyond the window's edge.
    struct Size
    {
        QSize window;
        QSize area;
    } const sizes[] = {
        {QSize(500, 300), QSize(500, 300)},
        {QSize(300, 200), QSize(500, 300)},
        {QSize(900, 600), QSize(900, 600)},
    };
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.window.width());
        w->resize(size.window);
        QCoreApplication::processEvents();
        const int W = size.area.width();
        const int H = size.area.height();
        // For 500 by 300 the list starts at (1, 33), is 498 wide and ends at x 498, as QRect
        // counts its right edge inclusively. Its height is 265 less the button row, which leaves
        // one free pixel line above the row and one below it.
        EXPECT_EQ(list->geometry(), QRect(1, 33, W - 2, H - 33 - 2 - row->height()));
        EXPECT_EQ(refresh->geometry().right(), W - 2);
        EXPECT_EQ(row->geometry().right(), W - 2);
        EXPECT_EQ(row->geometry().bottom(), H - 2);
        Grab(w, QStringLiteral("frmCHLRoleMgmt"));
        ExpectTextsUnclipped(w, {QStringLiteral("Label1")});
        // The buttons stay inside their row, 权限 left of 成员.
        const QRect access = FindControl<QPushButton>(w, "cmdAccess")->geometry();
        const QRect member = FindControl<QPushButton>(w, "cmdMember")->geometry();
        EXPECT_LT(access.right(), member.left());
        // The button's geometry is measured from its row, so it is compared with the row's width
        // and not with the window's.
        EXPECT_LE(member.right(), row->width() - 1);
        // Every column caption shows whole.
        QHeaderView *header = list->DataListControl()->header();
        for (const char *field : {"s_create_time", "_name_", "_desc_", "build_in_flag"}) {
            const int section = list->GetReportControlColItemIndex(QLatin1String(field));
            const QString caption = list->DataListControl()->model()->headerData(section, Qt::Horizontal).toString();
            // The text width is taken from the header's own font, so the check holds for whatever
            // font the test machine uses. It is repeated for each window size because the columns
            // may be sized with the list.
            EXPECT_GE(header->sectionSize(section), header->fontMetrics().horizontalAdvance(caption)) << field;
        }
    }
}

// Without this line the parameterised tests above would have no backend to run on. The name
// generator puts the backend into each test's name, so a failure tells which database it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Backends, RoleMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace frmchlrolemgmttest
