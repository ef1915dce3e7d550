// SPDX-License-Identifier: GPL-3.0-or-later
// The template management window opened by "tpl.mgmt" on a seeded firm database of both backends,
// with the recording template library TestTplMgmtLib (TestLibs) raising the events of id 3000: the
// roots named from the database, the lists of each node, the button and menu states, the group
// menu's writes, the search-result node and its file, the data-change reactions, and the look under
// the offscreen platform.
#include "GroupMgmtWindowFixture.h"

#include "TestLibs/library/TestTplMgmtLib.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLTplMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using namespace tplmgmt;
using pelk::MessageAnswer;

// The module name does two jobs: SetUp starts the library under it, and Lib() finds the loaded
// object by it, so both must use this constant.
const QString kLib = QStringLiteral("HostTestLibs.TestTplMgmtLib");
// A tree key for a stored group is "K" followed by the group's path. Nodes that do not stand for a
// stored group carry "@" keys in these tests: "@FE" for the shared templates, "@FF" for the last
// search, "@02" for a private root not made yet.
const QString kMyRootKey = QStringLiteral("K") + kMyRootPath;
const QString kSystemRootKey = QStringLiteral("K") + kTplRootPath;

// A test here opens the window, drives it through its widgets, then compares three views of the
// result: what the tree, list and buttons show, what Scalar reads back from the database, and
// which commands the test library recorded. The suite is instantiated per backend, so the SQL
// written in the tests has to be valid on both.
class TplMgmtWindow : public GroupMgmtWindowTest<frmCHLTplMgmt>
{
protected:
    TplMgmtWindow()
        : GroupMgmtWindowTest("tpl.mgmt", "frmCHLTplMgmt", PELK_DATACHANGE_ID_TPL)
    {
    }

    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        // A fatal assertion inside the base SetUp ends that function but not this one, so without
        // this test the seeding would go on against a database that may not be there.
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        // The own template is in the private root too, so the first list shows it.
        Execute(QStringLiteral("INSERT INTO d_tpl_group_xref (group_guid, tpl_guid) VALUES ($1, $2)"), {kEmp, kOwnTpl});
        // This option says which group is the firm's root. The tests rely on it when they expect
        // the second root to show kTplRoot as its group.
        option.SetOption(QStringLiteral("TplRootGUID"), kTplRoot, QStringLiteral("@database"), QStringLiteral("general"));
        ASSERT_NO_FATAL_FAILURE(StartWithTestLibrary(kLib));
    }

    void TearDown() override
    {
        // The windows go before the base class tears down, while the host and the database they
        // work on still stand.
        DeleteTopLevelWindows(QStringLiteral("frmCHLTplMgmt"));
        HostDataOnFirmDatabase::TearDown();
    }

    // The library object is reached through Qt properties alone, so the tests need no type of its
    // own: "names" and "commands" are read, and "answer.<command>" is set to choose what a command
    // returns. Call it after SetUp has started the library, since callers use the pointer without
    // testing it.
    QObject *Lib() { return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(kLib)); }

    // The record accumulates over a test and is not reset, so expectations compare the whole list
    // from the start. A command that must not be sent shows as an unchanged size.
    QStringList Sent() { return Lib()->property("names").toStringList(); }

    // The menu's states: load, new, rename, delete.
    static QString Menu(frmCHLTplMgmt *w)
    {
        // Example: "1110" is a group that can be loaded, extended and renamed but not deleted, as
        // the private root is.
        QString states;
        for (const char *name : {"mGLoadData", "mGNewGroup", "mGRenGroup", "mGDelGroup"})
            states += Entry(w, name)->isEnabled() ? u'1' : u'0';
        return states;
    }

    // The buttons' states: new, import, edit, view, delete.
    static QString Buttons(frmCHLTplMgmt *w)
    {
        QString states;
        // The edit control is a QToolButton and the others are push buttons, so the lookup goes
        // through their common base QAbstractButton. Example: "11010" allows new, import and view,
        // but neither edit nor delete.
        for (const char *name : {"cmdNew", "cmdImport", "cmdEditPush", "cmdView", "cmdDelete"})
            states += w->findChild<QAbstractButton *>(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
        return states;
    }

    // A search result as the template library answers it.
    static QString FoundXml(const QStringList &cGUIDs)
    {
        // Each row is first saved as its own XML text and then added to the "result" table, so the
        // answer is a data set with one row per GUID in the given order. The name takes the GUID's
        // last three characters, which keeps the rows apart in the list.
        PcuDataset found;
        found.AddData(QStringLiteral("result"));
        for (const QString &g : cGUIDs) {
            PcuGeneralItems row;
            row.Add(QStringLiteral("_guid_"), g);
            row.Add(QStringLiteral("tpl_name"), QStringLiteral("找到的") + g.right(3));
            QString rowXml;
            row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
            found.AddDataRow(QStringLiteral("result"), rowXml);
        }
        QString xml;
        found.Save(xml);
        return xml;
    }
};

TEST_P(TplMgmtWindow, OpensWithTheRootsNamedFromTheDatabaseAndMyTemplatesListed)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("模板管理"));
    // The order counts here: the private root first, then the firm's, then the shared node. A
    // search node, once there, comes after them.
    EXPECT_EQ(TopKeys(w), (QStringList{kMyRootKey, kSystemRootKey, QStringLiteral("@FE")}));
    EXPECT_EQ(Node(w, kMyRootKey)->text(0), QStringLiteral("张明的模板"));
    EXPECT_EQ(Node(w, kSystemRootKey)->text(0), QStringLiteral("本所模板"));
    EXPECT_EQ(Node(w, QStringLiteral("@FE"))->text(0), QStringLiteral("共享模板"));
    EXPECT_EQ(w->MyRootKey(), kMyRootKey);
    EXPECT_EQ(w->SystemRootKey(), kSystemRootKey);
    EXPECT_NE(Node(w, QStringLiteral("K") + kMyChildPath), nullptr);
    EXPECT_NE(Node(w, QStringLiteral("K") + kFirmChildPath), nullptr);
    // Another employee's tree is not there.
    EXPECT_EQ(Node(w, QStringLiteral("K") + kOtherGroupPath), nullptr);
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kMyRootKey));
    // Nothing has been clicked yet: opening alone selects the private root and loads its list. The
    // template is in it through the extra row SetUp inserts.
    EXPECT_EQ(Listed(w), QStringList{kOwnTpl});
    // The private root group has the employee's own GUID, which is also why SetUp could place a
    // template in it with kEmp as the group.
    EXPECT_EQ(w->ShownGroupGUID(), kEmp);
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("张明的模板"));
    EXPECT_EQ(Menu(w), QStringLiteral("1110"));
    EXPECT_TRUE(FindControl<QWidget>(w, "cmdExport")->isHidden());
    // Opening a second time returns the window that is already there, not another one.
    EXPECT_EQ(Open(), w);
}

// The first table checks what depends on the node alone, the second what depends on the focused
// template as well.
TEST_P(TplMgmtWindow, EachNodeSetsTheMenuAndItsListTheButtons)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    struct Row
    {
        const char *name;
        QString key;
        QString menu;
        QString path;
        QStringList listed;
        QString shownGroup;
    } const rows[] = {
        {"shared root", QStringLiteral("@FE"), QStringLiteral("1000"), QStringLiteral("共享模板"), {kSharedTpl}, {}},
        {"firm root", kSystemRootKey, QStringLiteral("1100"), QStringLiteral("本所模板"), {}, kTplRoot},
        {"firm group", QStringLiteral("K") + kFirmGroupPath, QStringLiteral("1111"), QStringLiteral("本所模板\\合同类"),
         {kSharedTpl, kSystemTpl}, kFirmGroup},
        {"system group", QStringLiteral("K") + kSystemGroupPath, QStringLiteral("1100"),
         QStringLiteral("本所模板\\系统分组"), {}, kSystemGroup},
        {"own group", QStringLiteral("K") + kMyGroupPath, QStringLiteral("1111"), QStringLiteral("张明的模板\\我的合同"),
         {kOwnTpl}, kMyGroup},
    };
    // The shared node has no group behind it, so its shown group is expected empty. The firm group
    // gets the full menu "1111" although this user may not change it: the menu goes by the kind of
    // node, and the refusal comes from the database when the command runs.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Show(w, row.key));
        EXPECT_EQ(Menu(w), row.menu);
        EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), row.path);
        EXPECT_EQ(Listed(w), row.listed);
        EXPECT_EQ(w->ShownGroupGUID(), row.shownGroup);
    }

    // Own, system and another's template: edit for own and system, delete only for own.
    struct Focus
    {
        QString key;
        QString groupKey;
        QString buttons;
    } const focus[] = {
        {kSystemTpl, QStringLiteral("K") + kFirmGroupPath, QStringLiteral("11110")},
        {kSharedTpl, QStringLiteral("K") + kFirmGroupPath, QStringLiteral("11010")},
        {kOwnTpl, QStringLiteral("K") + kMyGroupPath, QStringLiteral("11111")},
        {kSharedTpl, QStringLiteral("@FE"), QStringLiteral("00010")},
    };
    // kSharedTpl is tried in two places on purpose. In the firm group it gives "11010", under
    // "@FE" "00010": the first two digits follow the node, which has no group to put a template
    // in, while the last three stay "010" with the template.
    for (const Focus &f : focus) {
        SCOPED_TRACE(f.key.toStdString() + " in " + f.groupKey.toStdString());
        ASSERT_NO_FATAL_FAILURE(Show(w, f.groupKey));
        ASSERT_TRUE(List(w)->SelectDataItem(f.key));
        EXPECT_EQ(Buttons(w), f.buttons);
    }
}

TEST_P(TplMgmtWindow, TheTemplateCommandsCarryTheShownGroupOrTheFocusedTemplate)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMyGroupPath));
    ASSERT_TRUE(List(w)->SelectDataItem(kOwnTpl));
    // The chooser is replaced so that import gets a path at once. A real file dialog would wait
    // for a user and block the test.
    w->SetFileChooser([](QWidget *) { return QStringLiteral("/tmp/样本.docx"); });
    FindControl<QPushButton>(w, "cmdNew")->click();
    FindControl<QPushButton>(w, "cmdImport")->click();
    FindControl<QPushButton>(w, "cmdView")->click();
    QMenu *edit = FindControl<QToolButton>(w, "cmdEditPush")->menu();
    ASSERT_NE(edit, nullptr);
    QStringList keys;
    // A separator becomes "-", so the expected list also fixes its position. It takes index 1,
    // which is why the two commands are triggered at 0 and 2.
    for (QAction *a : edit->actions())
        keys.append(a->isSeparator() ? QStringLiteral("-") : a->data().toString() + u'=' + a->text());
    EXPECT_EQ(keys, (QStringList{"edittpl=修改模板内容(&D)...", "-", "edit=修改模板属性(&T)..."}));
    edit->actions().at(0)->trigger();
    edit->actions().at(2)->trigger();
    // The entry keys and the commands differ: "edittpl" sends tpl.editfile for the content, "edit"
    // sends tpl.edit for the properties. The order is that of the clicks above, view before the
    // two edits.
    EXPECT_EQ(Sent(), (QStringList{"tpl.new", "tpl.importfile", "tpl.viewfile", "tpl.editfile", "tpl.edit"}));
    const QStringList commands = Lib()->property("commands").toStringList();
    ASSERT_EQ(commands.size(), 5);
    // The command texts run parallel to the names. New carries the shown group, import the chosen
    // path, and the other three (2 to 4) the focused template.
    EXPECT_TRUE(commands[0].contains(kMyGroup)) << commands[0].toStdString();
    EXPECT_TRUE(commands[1].contains(QStringLiteral("/tmp/样本.docx")));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(commands[i].contains(kOwnTpl)) << commands[i].toStdString();

    // A cancelled file dialog sends nothing.
    w->SetFileChooser([](QWidget *) { return QString(); });
    FindControl<QPushButton>(w, "cmdImport")->click();
    EXPECT_EQ(Sent().size(), 5);
}

TEST_P(TplMgmtWindow, DeletingATemplateAsksWithItsNumberAndNameAndFollowsTheDeletion)
{
    // The trailing space is stored before the window opens, because opening already reads the
    // list. The question is expected without it, so the name is trimmed for display only after
    // being read.
    Execute(QStringLiteral("UPDATE d_tpl SET tpl_name = '合同 ' WHERE _guid_ = $1"), {kOwnTpl});
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(List(w)->SelectDataItem(kOwnTpl));
    {
        // The block ends this recorder before the one answering Yes begins, so the two answers do
        // not overlap.
        MessageRecorder no(MessageAnswer::No);
        FindControl<QPushButton>(w, "cmdDelete")->click();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].title, QStringLiteral("删除模板"));
        EXPECT_EQ(no.shown[0].text, QStringLiteral("你确定要删除下面这个模板吗？\n\n[A1]　合同"));
        EXPECT_TRUE(Sent().isEmpty());
    }
    MessageRecorder yes(MessageAnswer::Yes);
    FindControl<QPushButton>(w, "cmdDelete")->click();
    EXPECT_EQ(Sent(), QStringList{"tpl.delete"});
    // The row went with the library's announcement.
    EXPECT_TRUE(Listed(w).isEmpty());
}

TEST_P(TplMgmtWindow, AFailedLoadEmptiesTheListSoNoButtonActsOnAnotherGroupsRows)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kFirmGroupPath));
    ASSERT_TRUE(List(w)->SelectDataItem(kSystemTpl));
    ASSERT_EQ(Buttons(w), QStringLiteral("11110"));
    // The stored query is replaced by one on a table that does not exist, so the next load fails.
    // This happens after the firm group was loaded, when its rows and a focused template are in
    // the list and could be left behind.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.getitemlistbygroup"),
        QStringLiteral("<functiondef name='tpl.getitemlistbygroup'><function name='public.getdata'><param name='sql'>"
                       "SELECT x FROM no_such_table</param></function></functiondef>")));
    MessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMyGroupPath));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    EXPECT_TRUE(Listed(w).isEmpty());
    // The shown group must be emptied together with the rows. New and import depend on it, so a
    // GUID left from the firm group would let them write there while the label names another
    // group.
    EXPECT_TRUE(w->ShownGroupGUID().isEmpty());
    // The label follows the selected node even though its load failed.
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("张明的模板\\我的合同"));
    EXPECT_EQ(Buttons(w), QStringLiteral("00000"));
}

// The rows run in sequence on one window, each starting from the list the one before left. The
// list and the database differ on purpose, so that a reload can be told from no reload.
TEST_P(TplMgmtWindow, DataChangesReloadOnlyForTheListOnShow)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMyGroupPath));
    // Placed behind the window's back: only an event about it shows it.
    Execute(QStringLiteral("INSERT INTO d_tpl_group_xref (group_guid, tpl_guid) VALUES ($1, $2)"), {kMyGroup, kSystemTpl});
    struct Row
    {
        const char *name;
        qint32 type;
        qint32 id;
        QString guid;
        QStringList listed;
        QString focused;
    } const rows[] = {
        {"another id", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACT, kSystemTpl, {kOwnTpl}, {}},
        {"added elsewhere", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_TPL, kSharedTpl, {kOwnTpl}, {}},
        {"added here", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_TPL, kSystemTpl, {kOwnTpl, kSystemTpl}, kSystemTpl},
        {"updated here", PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_TPL, kOwnTpl, {kOwnTpl, kSystemTpl}, kOwnTpl},
        {"deleted elsewhere", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_TPL, kSharedTpl, {kOwnTpl, kSystemTpl}, kOwnTpl},
        {"deleted here", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_TPL, kSystemTpl, {kOwnTpl}, kOwnTpl},
    };
    // The first two events must leave the new row unseen: one has another id, the other a template
    // that is not in this group. The third is about kSystemTpl itself, so the list is read again
    // and the template is focused.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Notify(row.type, row.id, row.guid));
        // In "deleted here" the test removes nothing from d_tpl_group_xref, so a fresh read would
        // still find kSystemTpl. The expected list without it shows that the window takes the row
        // out itself.
        EXPECT_EQ(Listed(w), row.listed);
        QString focused;
        List(w)->GetFocusedDataItemKey(focused);
        // An empty expectation means the focus is not checked for that row, not that nothing may
        // be focused.
        if (!row.focused.isEmpty()) {
            EXPECT_EQ(focused, row.focused);
        }
    }

    // The shared list: a template it holds is read again; one it does not is not.
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("@FE")));
    // The changed name serves as a marker: as long as the list holds the old one, it has not been
    // read again. The event for kOwnTpl, which the shared list does not hold, must leave it so.
    Execute(QStringLiteral("UPDATE d_tpl SET tpl_name = '改过的委托书' WHERE _guid_ = $1"), {kSharedTpl});
    ASSERT_NO_FATAL_FAILURE(Notify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_TPL, kOwnTpl));
    QString rowXml;
    ASSERT_TRUE(List(w)->GetDataItem(kSharedTpl, rowXml));
    EXPECT_FALSE(rowXml.contains(QStringLiteral("改过的委托书")));
    ASSERT_NO_FATAL_FAILURE(Notify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_TPL, kSharedTpl));
    ASSERT_TRUE(List(w)->GetDataItem(kSharedTpl, rowXml));
    EXPECT_TRUE(rowXml.contains(QStringLiteral("改过的委托书")));
}

TEST_P(TplMgmtWindow, ASearchAddsItsNodeAndFileACancelledOneChangesNothingAndClosingDeletesTheFile)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // Cancelled before any result: no node, no file.
    FindControl<QPushButton>(w, "cmdFind")->click();
    EXPECT_EQ(Sent(), QStringList{"tpl.finditems"});
    EXPECT_EQ(Node(w, QStringLiteral("@FF")), nullptr);
    EXPECT_TRUE(w->FindResultFile().isEmpty());

    // From here the library answers tpl.finditems with two rows. Without an answer, as in the
    // click above, the search counts as cancelled.
    Lib()->setProperty("answer.tpl.finditems", FoundXml({kOwnTpl, kSharedTpl}));
    FindControl<QPushButton>(w, "cmdFind")->click();
    QTreeWidgetItem *found = Node(w, QStringLiteral("@FF"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(0), QStringLiteral("最近搜索结果"));
    EXPECT_EQ(TopKeys(w).last(), QStringLiteral("@FF"));
    const QString file = w->FindResultFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".tmp")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(Tree(w)->currentItem(), found);
    EXPECT_EQ(Listed(w), (QStringList{kOwnTpl, kSharedTpl}));
    EXPECT_TRUE(w->ShownGroupGUID().isEmpty());
    // A result can only be loaded again: there is no group to extend, rename or delete, and new
    // and import are off for the same reason.
    EXPECT_EQ(Menu(w), QStringLiteral("1000"));
    // Only new and import are compared, since the other three buttons depend on which row has the
    // focus.
    EXPECT_EQ(Buttons(w).left(2), QStringLiteral("00"));

    // Cancelled after it: tree, list and file stay.
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();
    Lib()->setProperty("answer.tpl.finditems", QString());
    FindControl<QPushButton>(w, "cmdFind")->click();
    // Four are the three fixed roots and the one search node; a second search node would make it
    // five.
    EXPECT_EQ(TopKeys(w).size(), 4);
    EXPECT_EQ(Listed(w), (QStringList{kOwnTpl, kSharedTpl}));
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), content);
    after.close();

    // Gone from the disk: the node can no longer be loaded.
    ASSERT_TRUE(QFile::remove(file));
    // The selection has to leave the node first. Setting the current item to the one already
    // current emits no signal, and the window would not look for the file again.
    ASSERT_NO_FATAL_FAILURE(Show(w, kMyRootKey));
    Tree(w)->setCurrentItem(found);
    EXPECT_EQ(Menu(w), QStringLiteral("0000"));
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdRefresh")->isEnabled());

    Lib()->setProperty("answer.tpl.finditems", FoundXml({kSystemTpl}));
    FindControl<QPushButton>(w, "cmdFind")->click();
    // The path is kept for the life of the window: a later search writes the same file again, even
    // after it was removed. Closing the window then deletes it.
    EXPECT_EQ(w->FindResultFile(), file);
    EXPECT_TRUE(QFile::exists(file));
    w->close();
    EXPECT_FALSE(QFile::exists(file));
}

// A reload of the tree (F5) keeps the last search's node while its file is there, and a search after
// a reload without it makes the node again and shows its result.
TEST_P(TplMgmtWindow, ASearchAfterAReloadShowsItsResult)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    Lib()->setProperty("answer.tpl.finditems", FoundXml({kOwnTpl}));
    FindControl<QPushButton>(w, "cmdFind")->click();
    ASSERT_NE(Node(w, QStringLiteral("@FF")), nullptr);
    const QString file = w->FindResultFile();

    // Leaving the result node first shows that the reload keeps it for its file's sake, not
    // because it is selected.
    ASSERT_NO_FATAL_FAILURE(Show(w, kMyRootKey));
    QTest::keyClick(Tree(w), Qt::Key_F5);
    ASSERT_NE(Node(w, QStringLiteral("@FF")), nullptr);
    EXPECT_EQ(TopKeys(w).last(), QStringLiteral("@FF"));

    ASSERT_TRUE(QFile::remove(file));
    QTest::keyClick(Tree(w), Qt::Key_F5);
    EXPECT_EQ(Node(w, QStringLiteral("@FF")), nullptr);

    Lib()->setProperty("answer.tpl.finditems", FoundXml({kSharedTpl, kSystemTpl}));
    FindControl<QPushButton>(w, "cmdFind")->click();
    // The node is looked up anew, because the reloads have rebuilt the tree and item pointers
    // taken before them must not be used.
    QTreeWidgetItem *found = Node(w, QStringLiteral("@FF"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Tree(w)->currentItem(), found);
    EXPECT_EQ(Listed(w), (QStringList{kSharedTpl, kSystemTpl}));
    EXPECT_EQ(w->FindResultFile(), file);
}

TEST_P(TplMgmtWindow, GroupMenuMakesRenamesAndDeletesOwnGroups)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMyGroupPath));
    QTreeWidgetItem *parent = Tree(w)->currentItem();
    // The new group is stored under the default name at once, becomes the current item and has its
    // label edit open. The first edit below therefore needs no rename command.
    Entry(w, "mGNewGroup")->trigger();
    QTreeWidgetItem *added = Tree(w)->currentItem();
    ASSERT_NE(added, parent);
    ASSERT_EQ(added->parent(), parent);
    EXPECT_EQ(added->text(0), QStringLiteral("新建组"));
    const QString key = added->data(0, Qt::UserRole).toString();
    // A level adds eight characters to the path, so a child's key is "K", the parent's path and
    // eight more. For a parent path of 16 characters that is 1 + 16 + 8 = 25.
    EXPECT_EQ(key.size(), 1 + kMyGroupPath.size() + 8);
    // The second data role holds fields separated by carriage returns, the group's GUID being the
    // first.
    const QString guid = added->data(0, Qt::UserRole + 1).toString().section(QChar(13), 0, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {guid}), QStringLiteral("新建组"));

    // The label edit is open: emptied or cancelled it stores nothing; a name is trimmed and stored.
    const auto edit = [&](const QString &sText, Qt::Key eKey) {
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : Tree(w)->findChildren<QLineEdit *>()) {
            // Qt hides a closed label editor and deletes it later, so editors from earlier edits
            // may still be children of the tree. The visible one is the one in use.
            if (e->isVisible())
                editor = e;
        }
        ASSERT_NE(editor, nullptr);
        editor->setText(sText);
        QTest::keyClick(editor, eKey);
        // The item delegate commits on Return through a queued call, so the name is not stored
        // until events have been processed.
        QCoreApplication::processEvents();
    };
    MessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(edit(QStringLiteral("   "), Qt::Key_Return));
    EXPECT_EQ(added->text(0), QStringLiteral("新建组"));
    Entry(w, "mGRenGroup")->trigger();
    ASSERT_NO_FATAL_FAILURE(edit(QStringLiteral("作废"), Qt::Key_Escape));
    EXPECT_EQ(added->text(0), QStringLiteral("新建组"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {guid}), QStringLiteral("新建组"));
    Entry(w, "mGRenGroup")->trigger();
    ASSERT_NO_FATAL_FAILURE(edit(QStringLiteral("  租赁合同 "), Qt::Key_Return));
    EXPECT_EQ(added->text(0), QStringLiteral("租赁合同"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {guid}),
              QStringLiteral("租赁合同"));
    EXPECT_TRUE(messages.shown.empty());

    // Deleting asks first; the subtree goes and its next node is shown.
    {
        MessageRecorder no(MessageAnswer::No);
        Entry(w, "mGDelGroup")->trigger();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(no.shown[0].text, QStringLiteral("删除该组将导致该组下面的所有内容全部删除！确定删除吗？"));
    }
    // The parent is selected so that the delete takes the new child with it; both nodes are
    // checked below.
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMyGroupPath));
    MessageRecorder yes(MessageAnswer::Yes);
    Entry(w, "mGDelGroup")->trigger();
    EXPECT_EQ(Node(w, QStringLiteral("K") + kMyGroupPath), nullptr);
    EXPECT_EQ(Node(w, key), nullptr);
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kMyRootKey));
    // Paths begin with their parent's path, so one prefix match counts the group and all its
    // descendants.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group WHERE path_str LIKE 'E1000001A%'")),
              QStringLiteral("0"));
    // The template was also in the deleted group. It is still listed because its row in the
    // private root belongs to another group and stays.
    EXPECT_EQ(Listed(w), QStringList{kOwnTpl});
}

TEST_P(TplMgmtWindow, RefusedGroupWritesAreToldAndChangeNothing)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // An ordinary user on a firm group: the menu offers it, the database refuses it.
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kFirmChildPath));
    MessageRecorder yes(MessageAnswer::Yes);
    Entry(w, "mGDelGroup")->trigger();
    // The recorder holds the confirmation first and the refusal after it, hence last().
    EXPECT_EQ(yes.texts().last(), QStringLiteral("该组不存在或不能删除。"));
    EXPECT_NE(Node(w, QStringLiteral("K") + kFirmChildPath), nullptr);
    Entry(w, "mGNewGroup")->trigger();
    EXPECT_EQ(yes.texts().last(), QStringLiteral("无法在该组下新建组。"));
    EXPECT_EQ(Node(w, QStringLiteral("K") + kFirmChildPath)->childCount(), 0);
    // The count of the seeded groups is unchanged, so neither refused command left a row behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group")), QStringLiteral("9"));

    // The firm root, whose group is the system's: not offered, and a delete through the keys does nothing.
    ASSERT_NO_FATAL_FAILURE(Show(w, kSystemRootKey));
    EXPECT_EQ(Menu(w), QStringLiteral("1100"));
    // The recorder already holds the messages from above, so the key press is judged by the count
    // not growing.
    const size_t shown = yes.shown.size();
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    EXPECT_EQ(yes.shown.size(), shown);
}

TEST_P(TplMgmtWindow, AUserWithoutPrivateRootGetsItWithTheFirstNewGroup)
{
    // The log-on must come before Open, as the window builds its roots for the employee logged on
    // at that time.
    ASSERT_NO_FATAL_FAILURE(LogOn(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // With no private root stored, "@02" stands in for it. Its menu is still "1110", because the
    // first new group is what creates the root.
    QTreeWidgetItem *mine = Node(w, QStringLiteral("@02"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->text(0), QStringLiteral("我的模板"));
    EXPECT_TRUE(Listed(w).isEmpty());
    EXPECT_EQ(Menu(w), QStringLiteral("1110"));
    Entry(w, "mGNewGroup")->trigger();
    QTreeWidgetItem *added = Tree(w)->currentItem();
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added->parent(), nullptr);
    EXPECT_EQ(added->text(0), QStringLiteral("新建组"));
    EXPECT_EQ(w->MyRootKey(), added->parent()->data(0, Qt::UserRole).toString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {kLoneEmp}),
              QStringLiteral("我的模板"));
}

TEST_P(TplMgmtWindow, KeysActOnlyWhileTheirEntriesAreEnabledAndARightClickBesideNodesDoesNothing)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("@FE")));
    // The recorder would answer Yes, so a delete that got through would not be held up by the
    // question, and the question itself would be seen here.
    MessageRecorder messages(MessageAnswer::Yes);
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    QTest::keyClick(Tree(w), Qt::Key_F2);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Node(w, QStringLiteral("@FE"))->text(0), QStringLiteral("共享模板"));
    // F2 on an own group edits its label through the rename entry: the name is stored.
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMyChildPath));
    QTest::keyClick(Tree(w), Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : Tree(w)->findChildren<QLineEdit *>()) {
        if (e->isVisible())
            editor = e;
    }
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("定稿"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {kMyChild}), QStringLiteral("定稿"));
    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("@FE")));
    // F5 rebuilds the tree, keeping the selection.
    Execute(QStringLiteral("UPDATE d_tpl_group SET _name_ = '改名的合同' WHERE _guid_ = $1"), {kMyGroup});
    // The new name was written past the window, so seeing it proves a fresh read. The selection is
    // compared by key, since the old items are gone.
    QTest::keyClick(Tree(w), Qt::Key_F5);
    EXPECT_EQ(Node(w, QStringLiteral("K") + kMyGroupPath)->text(0), QStringLiteral("改名的合同"));
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@FE")));
    QTreeWidgetItem *before = Tree(w)->currentItem();
    // Two pixels inside the lower right corner, below the last node. The assertion after it makes
    // sure no item lies there, or the click would test something else.
    const QPoint beside(Tree(w)->viewport()->width() - 2, Tree(w)->viewport()->height() - 2);
    ASSERT_EQ(Tree(w)->itemAt(beside), nullptr);
    QTest::mouseClick(Tree(w)->viewport(), Qt::RightButton, {}, beside);
    EXPECT_EQ(Tree(w)->currentItem(), before);
    EXPECT_FALSE(FindControl<QMenu>(w, "mGroupOpt")->isVisible());
}

TEST_P(TplMgmtWindow, TheWindowKeepsItsFloorAndShowsItsTextsWhole)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    w->showNormal();
    // Both measures lie below the floor, so what the splitter measures afterwards comes from the
    // minimum sizes and not from this request.
    w->resize(200, 150);
    QCoreApplication::processEvents();
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    // The panes' own minimum widths make it wider than the floor; the height is the floor's.
    EXPECT_GE(splitter->width(), 358);
    EXPECT_EQ(splitter->height(), 238);
    w->resize(900, 600);
    QCoreApplication::processEvents();
    for (const char *name : {"cmdGroupOpt", "cmdFind", "cmdRefresh", "cmdImport", "cmdNew", "cmdEditPush", "cmdDelete",
                             "cmdView", "Label3"}) {
        auto *control = w->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_GE(control->width(), control->sizeHint().width()) << name;
        EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
    }
    // The date columns hold a whole date and time.
    PucListView *grid = List(w)->DataListControl();
    ASSERT_NE(grid, nullptr);
    // The sample is a full date and time, measured in the list's own font, so the check holds for
    // whatever font the platform gives.
    const int dateWidth = grid->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-19 20:56:00"));
    int dateColumns = 0;
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        const QString caption = grid->model()->headerData(i, Qt::Horizontal).toString();
        if (caption != u"发布时间" && caption != u"更新时间")
            continue;
        ++dateColumns;
        EXPECT_GT(grid->columnWidth(i), dateWidth + 4) << caption.toStdString();
    }
    // Without the count, a changed caption would make the loop skip its column and the width check
    // would pass unseen.
    EXPECT_EQ(dateColumns, 2);
    const QImage shot = w->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // A picture is written only when the variable names a directory. The file name is the same for
    // both backends, so the later run replaces the earlier picture.
    const QByteArray out = qgetenv("PELK_SHOT_DIR");
    if (!out.isEmpty())
        shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/frmCHLTplMgmt.png"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, TplMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
