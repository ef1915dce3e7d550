// SPDX-License-Identifier: GPL-3.0-or-later
// The contact management window opened by "con.mgmt" (enabled by the shipped command configuration)
// on a seeded firm database of both backends: the group tree with the root group over "@01", the
// node rules, each node's list and the shown-node label, new, rename and delete of groups, drops of
// contacts on private groups, the search-results node, a user without a root group, keys and the
// layout under the offscreen platform.
#include "ContactMgmtSeed.h"
#include "HostDataDbFixture.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLContactMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucContactList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using namespace contactmgmt;
using pelk::MessageAnswer;

// Node keys come in two kinds: "K" plus the path_str for a group from the database, and a fixed
// text starting with "@" for the built-in nodes.
const QString kRootKey = QStringLiteral("K") + kRootPath;

// Seeds a firm database on one backend and logs the user on. The static helpers then read the
// window as a user sees it: tree nodes by key, the group menu as a string of digits, the list by
// contact keys. Changes made through Execute go past the window, which learns of them only by a
// refresh, a change notice or a refused action.
class ContactMgmtWindow : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        // The base SetUp returning early does not stop this one, so the rest is skipped here when
        // it failed.
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        option.SetOption(QStringLiteral("GJFRootGUID"), kGjfRoot, QStringLiteral("@database"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        QObject *object = nullptr;
        // The host hands the lookup manager out as a plain QObject. The cast gives null for a
        // missing or different object, which the assertion stops on before the folder is set.
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // The shipped command configuration: it enables "con.mgmt".
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/hostcmd.cfg"),
                                dir.filePath(QStringLiteral("hostcmd.cfg"))));
        clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
        ASSERT_TRUE(libraries->Parse(
            QStringLiteral("<libs>") +
            HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
            QStringLiteral("</libs>")));
        ASSERT_TRUE(libraries->InitializeLibs()) << libraries->GetLastError().toStdString();
        phost::RegisterMgmtWindows();
        // LogOn reports through fatal assertions that only leave LogOn itself. The wrapper makes
        // such a failure end SetUp too.
        ASSERT_NO_FATAL_FAILURE(LogOn(kUser, QStringLiteral("zhangming"), kEmp));
    }

    void TearDown() override
    {
        // The window goes first, so it does not outlive the base fixture's data it was opened on.
        DeleteTopLevelWindows(QStringLiteral("frmCHLContactMgmt"));
        HostDataOnFirmDatabase::TearDown();
    }

    // Expects exactly one visible window after the command. Calling it a second time therefore
    // also checks that the command brings back the open window and does not create another.
    frmCHLContactMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("con.mgmt")))) << host->GetLastError().toStdString();
        frmCHLContactMgmt *found = nullptr;
        qint32 count = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmCHLContactMgmt" && window->isVisible()) {
                found = qobject_cast<frmCHLContactMgmt *>(window);
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        return found;
    }

    static QTreeWidget *Tree(frmCHLContactMgmt *w) { return FindControl<QTreeWidget>(w, "tvGroup"); }

    // The open label editor of the tree; a closed one waits for its deletion hidden.
    static QLineEdit *Editor(frmCHLContactMgmt *w)
    {
        // The search is recursive because an item view parents its editors to the viewport, not to
        // the tree itself. Null means that no label is being edited, and tests use it in that
        // sense.
        for (QLineEdit *editor : Tree(w)->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Searches the whole tree on each call and returns null for an unknown key. Tests look nodes
    // up again after a refresh or a deletion, as an item pointer from before may no longer be
    // valid.
    static QTreeWidgetItem *Node(frmCHLContactMgmt *w, const QString &sKey)
    {
        for (QTreeWidgetItemIterator it(Tree(w)); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == sKey)
                return *it;
        }
        return nullptr;
    }

    // A null node stands for the top level of the tree. Keys come in display order, so a
    // comparison checks the order of the nodes as well as their presence.
    static QStringList ChildKeys(frmCHLContactMgmt *w, QTreeWidgetItem *node)
    {
        QStringList keys;
        const int n = node ? node->childCount() : Tree(w)->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            keys.append((node ? node->child(i) : Tree(w)->topLevelItem(i))->data(0, Qt::UserRole).toString());
        return keys;
    }

    // Makes the node current and loads nothing; the list changes when the load entry is triggered.
    // A missing node is a fatal failure, which callers pass on with ASSERT_NO_FATAL_FAILURE.
    static void Select(frmCHLContactMgmt *w, const QString &sKey)
    {
        QTreeWidgetItem *node = Node(w, sKey);
        ASSERT_NE(node, nullptr) << sKey.toStdString();
        Tree(w)->setCurrentItem(node);
    }

    static QAction *Entry(frmCHLContactMgmt *w, const char *name)
    {
        auto *action = w->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // The menu's states: load, new, delete, rename.
    static QString Menu(frmCHLContactMgmt *w)
    {
        QString states;
        // One digit for each entry in this order, the last being refresh. "11001" means that load,
        // new and refresh are enabled while delete and rename are not, as on the root group;
        // "11111" is an ordinary private group.
        for (const char *name : {"mGLoadData", "mGNewGroup", "mGDelGroup", "mGRenGroup", "mGRefresh"})
            states += Entry(w, name)->isEnabled() ? u'1' : u'0';
        return states;
    }

    // The test's contacts the list holds, sorted.
    static QStringList Listed(frmCHLContactMgmt *w)
    {
        auto *list = FindControl<PucContactList>(w, "pclContact");
        QStringList listed;
        // Asks the list for each known key, so the result has the order of this array whatever
        // order the list shows. Expected lists must be written in the same order. A contact
        // outside the array goes unnoticed, while kHidden is included so that its appearance would
        // fail a comparison.
        for (const QString &key : {kEmpContact, kOtherEmpContact, kMyCompany, kMyLinkMan, kMyPerson, kSharedCompany,
                                   kSharedPerson, kLawyer, kCourt, kHidden, guid("0000000000B3")}) {
            if (list->GetReportRecordByKeyValue(key))
                listed.append(key);
        }
        return listed;
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    // 230 more contacts of the user, more than his list's first rows: created by him, led by him or
    // created by a colleague and led by him, every fourth an organisation, ten of them to a name.
    void SeedManyOwnContacts()
    {
        // For n = 12 the row is "M0012" named "客户12", an organisation because 12 divides by 4, and
        // created by the colleague because 12 divides by 3. The user is in charge of each row, so
        // all 230 belong to his own list. The remainder by 23 gives each name ten times, so the
        // name alone does not settle the order.
        for (int n = 1; n <= 230; ++n) {
            Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, "
                                   "create_emp_guid, charge_emp_guid) VALUES ($1, $2, $3, $4, $5, $6)"),
                    {QStringLiteral("{C0A70000-0000-0000-0000-0000000%1}").arg(n, 5, 10, QLatin1Char('0')),
                     QStringLiteral("M%1").arg(n, 4, 10, QLatin1Char('0')),
                     QStringLiteral("客户%1").arg(n % 23, 2, 10, QLatin1Char('0')), n % 4 == 0 ? 1 : 0,
                     n % 3 == 0 ? kOtherEmp : kEmp, kEmp});
        }
    }

    // The keys of the list's top-level rows, in the order shown.
    static QStringList TopKeys(PucContactList *list)
    {
        PucListView *grid = list->ContactListControl();
        const qint32 keyItem = list->GetReportControlColItemIndex(QStringLiteral("_guid_"));
        QStringList keys;
        // A row without a record, or a list without the key column, adds an empty string. The
        // result thus has as many entries as the list has top-level rows, and its size can be used
        // as the row count.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const PucRecord *record = grid->RecordAt(grid->model()->index(r, 0));
            keys << (record && keyItem >= 0 ? record->Value(keyItem) : QString());
        }
        return keys;
    }

    // The names of the functions the engine runs from now on, lower case.
    QStringList *RecordCalls()
    {
        // Clears the earlier record and returns a pointer to the member, so a test sees calls made
        // after this one returns. The listener stays set until it is replaced; tests set an empty
        // one when they have seen enough. Names are put in lower case so that comparisons don't
        // depend on how a caller spells them.
        m_calls.clear();
        host->GetPDAEngine()->SetCallListener([this](const QString &sName) { m_calls << sName.toLower(); });
        return &m_calls;
    }

    // Runs the events until the window's list is whole; false when it does not come.
    static bool WaitForWholeList(frmCHLContactMgmt *w)
    {
        // The window may be deleted while events run. The guarded pointer then turns null, which
        // ends the wait and counts as done, where a plain pointer would be read after deletion.
        // Without an end the wait gives up after Qt's default of five seconds.
        const QPointer<frmCHLContactMgmt> window(w);
        const bool whole = QTest::qWaitFor([&] { return !window || !window->WholeListPending(); });
        QApplication::processEvents();
        return whole;
    }

    // A member and not a local of RecordCalls, because the listener goes on writing to it after
    // that method has returned.
    QStringList m_calls;
};

TEST_P(ContactMgmtWindow, OpensWithTheFixedNodesAndTheRootGroupOverMyContacts)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("联系人管理"));
    EXPECT_EQ(ChildKeys(w, nullptr), (QStringList{kRootKey, QStringLiteral("@02"), QStringLiteral("@0205")}));
    QTreeWidgetItem *root = Node(w, kRootKey);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("张明的联系人"));
    // The role after the key holds the group's _guid_. For a root group this is the employee's own
    // guid, which is how the other tests find a user's root group in the table.
    EXPECT_EQ(root->data(0, Qt::UserRole + 1).toString(), kEmp);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(w->PrivateRootKey(), kRootKey);
    EXPECT_EQ(ChildKeys(w, root), (QStringList{QStringLiteral("K") + kClientsPath, QStringLiteral("K") + kFriendsPath}));
    EXPECT_EQ(ChildKeys(w, Node(w, QStringLiteral("K") + kClientsPath)), QStringList{QStringLiteral("K") + kVipPath});
    EXPECT_EQ(Node(w, QStringLiteral("K") + kVipPath)->text(0), QStringLiteral("重要客户"));
    EXPECT_EQ(ChildKeys(w, Node(w, QStringLiteral("@02"))),
              (QStringList{QStringLiteral("@0201"), QStringLiteral("@0202"), QStringLiteral("@0203")}));
    EXPECT_EQ(ChildKeys(w, Node(w, QStringLiteral("@0202"))),
              (QStringList{QStringLiteral("@020201"), QStringLiteral("@020202")}));
    EXPECT_EQ(Node(w, QStringLiteral("@020202"))->text(0), QStringLiteral("个人"));
    EXPECT_EQ(Node(w, QStringLiteral("@0205"))->text(0), QStringLiteral("同事"));
    EXPECT_TRUE(Node(w, QStringLiteral("@02"))->isExpanded());
    EXPECT_FALSE(Node(w, QStringLiteral("@0202"))->isExpanded());

    // The first node is selected and loaded: the user's own contacts.
    EXPECT_EQ(Tree(w)->currentItem(), root);
    auto *path = FindControl<QLabel>(w, "lblGroupPath");
    EXPECT_EQ(path->text(), QStringLiteral("张明的联系人"));
    // The label's "Tag" property holds the key of the node whose list is shown. It is separate
    // from the tree's current item, so tests use it to tell what was loaded from what is merely
    // selected.
    EXPECT_EQ(path->property("Tag").toString(), kRootKey);
    EXPECT_EQ(Listed(w), (QStringList{kEmpContact, kMyCompany, kMyLinkMan, kMyPerson}));
    EXPECT_EQ(Menu(w), QStringLiteral("11001"));

    // A second command brings the same window back.
    EXPECT_EQ(Open(), w);
}

TEST_P(ContactMgmtWindow, EachNodeLoadsItsListAndNamesItselfInTheLabel)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // The menu is compared after selecting, the path and the contacts after loading. The path
    // joins the captions from the top node down with backslashes: "@020201" gives 共享联系人, 普通客户 and
    // 单位. A group lists its own contacts and not those of its subgroups: kMyPerson appears under
    // kVipPath but not under kClientsPath above it.
    struct Row
    {
        QString key;
        QString menu;
        QString path;
        QStringList listed;
    } const rows[] = {
        {QStringLiteral("@02"), QStringLiteral("10001"), QStringLiteral("共享联系人"),
         {kOtherEmpContact, kSharedCompany, kSharedPerson, kLawyer, kCourt, guid("0000000000B3")}},
        {QStringLiteral("@020201"), QStringLiteral("10001"), QStringLiteral("共享联系人\\普通客户\\单位"),
         {kSharedCompany}},
        {QStringLiteral("@020302"), QStringLiteral("10001"), QStringLiteral("共享联系人\\普通联系人\\个人"),
         {kOtherEmpContact, kSharedPerson, kLawyer, guid("0000000000B3")}},
        {QStringLiteral("@0201"), QStringLiteral("10001"), QStringLiteral("共享联系人\\常年法律顾问客户"), {}},
        {QStringLiteral("@0205"), QStringLiteral("10001"), QStringLiteral("同事"),
         {kEmpContact, kOtherEmpContact, guid("0000000000B3")}},
        {QStringLiteral("K") + kClientsPath, QStringLiteral("11111"), QStringLiteral("张明的联系人\\客户"),
         {kMyCompany, kMyLinkMan}},
        {QStringLiteral("K") + kVipPath, QStringLiteral("11111"), QStringLiteral("张明的联系人\\客户\\重要客户"),
         {kMyPerson}},
        {kRootKey, QStringLiteral("11001"), QStringLiteral("张明的联系人"),
         {kEmpContact, kMyCompany, kMyLinkMan, kMyPerson}},
    };
    auto *label = FindControl<QLabel>(w, "lblGroupPath");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        ASSERT_NO_FATAL_FAILURE(Select(w, row.key));
        // Selecting sets the menu only; the list keeps what it showed.
        EXPECT_EQ(Menu(w), row.menu);
        const QString shownBefore = label->property("Tag").toString();
        // Proves that selecting alone did not load. The order of the rows matters for this: the
        // root group is shown when the window opens, so it comes last and the first row already
        // differs from it.
        EXPECT_NE(shownBefore, row.key);
        Entry(w, "mGLoadData")->trigger();
        EXPECT_EQ(label->text(), row.path);
        EXPECT_EQ(label->toolTip(), row.path);
        EXPECT_EQ(label->property("Tag").toString(), row.key);
        EXPECT_EQ(Listed(w), row.listed);
    }
    // A double click loads the selected node as the entry does.
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("@0205")));
    QTreeWidget *tree = Tree(w);
    // The item's rectangle is in viewport coordinates, so both mouse events go to the viewport.
    // The loop left the root group shown, so the label can name "@0205" only if the double click
    // loaded it.
    const QPoint at = tree->visualItemRect(tree->currentItem()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(label->property("Tag").toString(), QStringLiteral("@0205"));
}

TEST_P(ContactMgmtWindow, AChildBeforeItsParentIsReportedAndTheEarlierGroupsStay)
{
    // Must be replaced before the window opens, as opening reads the tree. The sort puts the root
    // group first, then 朋友, then 重要客户, and 客户 last, so 重要客户 arrives while its parent 客户 is not yet
    // in the tree.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("con.getcontactgrouptree"),
        QStringLiteral("<functiondef name='con.getcontactgrouptree'><paramdef><param name='rootpath' type='text' "
                       "value='x'/></paramdef><function name='public.getdata'><param name='sql'>SELECT g._guid_, "
                       "g._name_, g.path_str FROM d_contact_group g WHERE substr(g.path_str, 1, 8) = '%rootpath%' "
                       "ORDER BY CASE WHEN length(g.path_str) = 8 THEN 0 WHEN g._name_ = '朋友' THEN 1 "
                       "WHEN g._name_ = '重要客户' THEN 2 ELSE 3 END</param></function></functiondef>")));
    MessageRecorder messages;
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("重要客户"))) << messages.texts().first().toStdString();
    // Reading stops at the group without a parent. 朋友 came before it and stays, and 客户, which came
    // after it, is not added even though its own parent is there. The built-in nodes do not depend
    // on this query.
    EXPECT_EQ(ChildKeys(w, Node(w, kRootKey)), QStringList{QStringLiteral("K") + kFriendsPath});
    EXPECT_EQ(Node(w, QStringLiteral("K") + kClientsPath), nullptr);
    EXPECT_NE(Node(w, QStringLiteral("@0205")), nullptr);
}

TEST_P(ContactMgmtWindow, NewGroupsAreRenamedInPlaceAndARefusedRenameKeepsTheText)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("K") + kFriendsPath));
    Entry(w, "mGNewGroup")->trigger();
    // The new group becomes the current item, which is how the test gets hold of it. Its key and
    // guid are read at once and compared with the stored row.
    QTreeWidgetItem *added = Tree(w)->currentItem();
    ASSERT_NE(added, nullptr);
    const QString key = added->data(0, Qt::UserRole).toString();
    const QString guid = added->data(0, Qt::UserRole + 1).toString();
    EXPECT_EQ(added->parent(), Node(w, QStringLiteral("K") + kFriendsPath));
    EXPECT_EQ(added->text(0), QStringLiteral("新建组"));
    EXPECT_EQ(key, QStringLiteral("K") + Scalar(QStringLiteral("SELECT path_str FROM d_contact_group WHERE _guid_ = $1"),
                                               {guid}));
    // Each level adds eight characters to a path, so the key is "K", the parent's path and eight
    // more. A path such as "A0000001B0000009" is a group directly under the root group "A0000001".
    EXPECT_EQ(key.size(), 1 + kFriendsPath.size() + 8);
    EXPECT_EQ(Menu(w), QStringLiteral("11111"));

    // The label edit is open: a name typed and confirmed is stored.
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("同学"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text on its next turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(added->text(0), QStringLiteral("同学"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_contact_group WHERE _guid_ = $1"), {guid}),
              QStringLiteral("同学"));

    // Blanks are refused by the window itself, in its own words; nothing is stored.
    for (const QString &blank : {QStringLiteral("   "), QStringLiteral("\u3000")}) {
        // A new recorder for each text, so that each one must bring exactly one message of its
        // own.
        MessageRecorder refused;
        Entry(w, "mGRenGroup")->trigger();
        editor = Editor(w);
        ASSERT_NE(editor, nullptr);
        editor->setText(blank);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(refused.texts(), QStringList{QStringLiteral("组的名称不能为空。")});
        EXPECT_EQ(added->text(0), QStringLiteral("同学"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_contact_group WHERE _guid_ = $1"), {guid}),
                  QStringLiteral("同学"));
    }

    // Gone behind the window's back: the rename is refused, told, and the label keeps its text.
    Execute(QStringLiteral("DELETE FROM d_contact_group WHERE _guid_ = $1"), {guid});
    MessageRecorder messages;
    Entry(w, "mGRenGroup")->trigger();
    editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("校友"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text on its next turn of the event loop.
    QCoreApplication::processEvents();
    // The window still shows the group when the rename starts, so the refusal comes from the
    // missing row. Exactly one message is expected, and the label goes back to the last stored
    // name.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该组不存在或不能更名。")});
    EXPECT_EQ(added->text(0), QStringLiteral("同学"));
}

TEST_P(ContactMgmtWindow, DeletingSelectsTheNextSiblingElseTheParent)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    {
        // This recorder lives in its own block, so it is gone before the one that answers Yes
        // takes over. After the No the group is still selected, and the next trigger asks about
        // the same one.
        MessageRecorder no(MessageAnswer::No);
        ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("K") + kClientsPath));
        Entry(w, "mGDelGroup")->trigger();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("此组及其下属组都将被删除，确定删除该组吗？"));
        EXPECT_EQ(no.shown[0].title, QStringLiteral("警告"));
        EXPECT_NE(Node(w, QStringLiteral("K") + kClientsPath), nullptr);
    }
    MessageRecorder yes(MessageAnswer::Yes);
    Entry(w, "mGDelGroup")->trigger();
    EXPECT_EQ(Node(w, QStringLiteral("K") + kClientsPath), nullptr);
    EXPECT_EQ(Node(w, QStringLiteral("K") + kVipPath), nullptr);
    // A group's path is the beginning of the paths below it, so the pattern matches 客户 and its
    // whole subtree. A zero shows that the subgroup's row went with it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group WHERE path_str LIKE 'A0000001B0000001%'")),
              QStringLiteral("0"));
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("K") + kFriendsPath));
    // Deleting does not only move the selection to the next sibling, it also loads that node's
    // list.
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->property("Tag").toString(), QStringLiteral("K") + kFriendsPath);

    // The last child: its parent, the root group, which offers neither delete nor rename.
    Entry(w, "mGDelGroup")->trigger();
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kRootKey));
    EXPECT_EQ(Menu(w), QStringLiteral("11001"));

    // A deletion the database refuses is told; the tree stays.
    Execute(QStringLiteral("INSERT INTO d_contact_group (_guid_, _pguid_, _name_, path_str, emp_guid) VALUES "
                           "($1, $2, '旧组', 'A0000001B0000009', $2)"),
            {guid("0000000000AE"), kEmp});
    // The row was inserted past the window, so the tree has to be read again before the group can
    // be selected. Then the row is removed directly, which leaves a node the database no longer
    // knows.
    Entry(w, "mGRefresh")->trigger();
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("KA0000001B0000009")));
    Execute(QStringLiteral("DELETE FROM d_contact_group WHERE _guid_ = $1"), {guid("0000000000AE")});
    const size_t before = yes.shown.size();
    Entry(w, "mGDelGroup")->trigger();
    // Two more messages: the question whether to delete, answered with Yes, and then the refusal.
    // Counting from the earlier size leaves out the questions of the deletions above.
    ASSERT_EQ(yes.shown.size(), before + 2);
    EXPECT_EQ(yes.shown.back().text, QStringLiteral("该组不存在或不能删除。"));
    EXPECT_NE(Node(w, QStringLiteral("KA0000001B0000009")), nullptr);
}

TEST_P(ContactMgmtWindow, ContactsDropOnPrivateGroupsOnly)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *list = FindControl<PucContactList>(w, "pclContact");
    QTreeWidget *tree = Tree(w);
    // Looks the node up for each call, since loading or dropping may change the tree. The point is
    // the middle of the node in viewport coordinates.
    const auto at = [&](const QString &key) { return tree->visualItemRect(Node(w, key)).center(); };
    const QString friends = QStringLiteral("K") + kFriendsPath;
    // Stands for a drag that does not start in the contact list. Such a source must be turned down
    // even over a group that takes drops.
    QObject stranger;

    // The root group is shown; its contacts are selected in the list.
    ASSERT_TRUE(list->SelectDataItem(kMyPerson));
    // The drag handlers are called directly with a point and a source, so no real drag with its
    // own event loop is needed.
    w->TreeDragEnter(list);
    // The root group is private too, but it takes no drops; neither do the shared and colleague
    // nodes. Only the stored groups below the root group are left as targets.
    for (const QString &key : {kRootKey, QStringLiteral("@0201"), QStringLiteral("@0205")}) {
        w->TreeDragMove(at(key), list);
        EXPECT_EQ(w->DropTarget(), nullptr) << key.toStdString();
    }
    w->TreeDragMove(at(friends), &stranger);
    EXPECT_EQ(w->DropTarget(), nullptr);
    w->TreeDragMove(at(friends), list);
    EXPECT_EQ(w->DropTarget(), Node(w, friends));
    w->TreeDragLeave();
    EXPECT_EQ(w->DropTarget(), nullptr);

    // Drops elsewhere change nothing.
    w->TreeDrop(at(QStringLiteral("@0205")), list);
    w->TreeDrop(at(friends), &stranger);
    // Both drops above must have stored nothing: one had the right source over a wrong node, the
    // other a right node with the wrong source.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group_xref WHERE group_guid = $1"), {kFriends}),
              QStringLiteral("0"));

    // On a group: the contact moves there from the user's other group; the list shows the selected node.
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("K") + kVipPath));
    Entry(w, "mGLoadData")->trigger();
    ASSERT_TRUE(list->SelectDataItem(kMyPerson));
    w->TreeDrop(at(friends), list);
    EXPECT_EQ(w->DropTarget(), nullptr);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_guid FROM d_contact_group_xref WHERE contact_guid = $1"), {kMyPerson}),
              kFriends);
    // The drop does not switch to the target group. The node shown before is read again, and its
    // list is empty because its one contact has moved away.
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->property("Tag").toString(), QStringLiteral("K") + kVipPath);
    EXPECT_EQ(Listed(w), QStringList());
}

TEST_P(ContactMgmtWindow, TheSearchNodeLoadsOnlyWhileItsFileExists)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // Adds the node "@FF" after the other top-level nodes. The results file does not exist yet, so
    // load is disabled and the menu reads "00001".
    w->EnsureSearchResultNode();
    const QString file = w->FindResultFile();
    EXPECT_TRUE(file.startsWith(QDir(phost::mduPELK::GetTempFolder()).path())) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".tmp")));
    EXPECT_EQ(ChildKeys(w, nullptr).last(), QStringLiteral("@FF"));
    EXPECT_EQ(Node(w, QStringLiteral("@FF"))->text(0), QStringLiteral("最近搜索结果"));
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("@FF")));
    EXPECT_EQ(Menu(w), QStringLiteral("00001"));

    // Writes the file as a search would leave it for the window: a dataset named "result" with one
    // row for each contact found. After that, the refresh enables load and shows the contact,
    // without the load entry being triggered.
    PcuDataset found;
    ASSERT_TRUE(found.AddData(QStringLiteral("result")));
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), kLawyer);
    row.Add(QStringLiteral("display_name"), QStringLiteral("戊律师"));
    QString rowXml;
    ASSERT_TRUE(row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
    ASSERT_TRUE(found.AddDataRow(QStringLiteral("result"), rowXml));
    ASSERT_TRUE(found.SaveToFile(file));
    // A refresh keeps the node and its selection.
    Entry(w, "mGRefresh")->trigger();
    EXPECT_EQ(ChildKeys(w, nullptr).last(), QStringLiteral("@FF"));
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@FF")));
    EXPECT_EQ(Menu(w), QStringLiteral("10001"));
    EXPECT_EQ(Listed(w), QStringList{kLawyer});
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("最近搜索结果"));

    w->close();
    // The results file belongs to the window and is removed when it closes, so the next window
    // does not start with old results.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_P(ContactMgmtWindow, AUserWithoutRootGroupGetsOneWithTheFirstNewGroup)
{
    // Logs a second user on over the one from SetUp. It must come before the window opens, as the
    // tree is built for the user logged on at that time.
    ASSERT_NO_FATAL_FAILURE(LogOn(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *mine = Tree(w)->topLevelItem(0);
    EXPECT_EQ(mine->data(0, Qt::UserRole).toString(), QStringLiteral("@01"));
    EXPECT_EQ(mine->text(0), QStringLiteral("我的联系人"));
    EXPECT_EQ(mine->childCount(), 0);
    EXPECT_EQ(Menu(w), QStringLiteral("11001"));
    // The user's own contacts were loaded there: the label names "我的联系人" with its key.
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->property("Tag").toString(), QStringLiteral("@01"));
    // Delete on a node without the entry does nothing.
    MessageRecorder messages;
    // The menu is "11001" here, so delete is disabled and the key must follow it: not even the
    // question appears.
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    EXPECT_TRUE(messages.texts().isEmpty());

    Entry(w, "mGNewGroup")->trigger();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // One trigger stores two groups, the root group and the new one below it. The root group has
    // the employee's guid as its _guid_, and its path is a single level of eight characters.
    const QString rootPath = Scalar(QStringLiteral("SELECT path_str FROM d_contact_group WHERE _guid_ = $1"), {kLoneEmp});
    ASSERT_EQ(rootPath.size(), 8);
    // Fetched again because the node may have been rebuilt. Its key has changed from the built-in
    // "@01" to "K" plus the new path, while its caption stays the same.
    mine = Tree(w)->topLevelItem(0);
    EXPECT_EQ(mine->data(0, Qt::UserRole).toString(), QStringLiteral("K") + rootPath);
    EXPECT_EQ(mine->text(0), QStringLiteral("我的联系人"));
    ASSERT_EQ(mine->childCount(), 1);
    EXPECT_EQ(Tree(w)->currentItem(), mine->child(0));
    EXPECT_EQ(mine->child(0)->text(0), QStringLiteral("新建组"));
    EXPECT_EQ(Menu(w), QStringLiteral("11111"));
    EXPECT_NE(Editor(w), nullptr);
}

// A user without a private group finds his own contacts under "我的联系人": those stored, and one just
// made, which the window takes from the change event. The window is looked at with the new contact.
TEST_P(ContactMgmtWindow, AUserWithoutRootGroupFindsHisOwnContactsUnderMyContacts)
{
    const QString stored = guid("0000000000N5");
    const QString made = guid("0000000000N6");
    // $2 is used twice, so the user both created the contact and is in charge of it. The row is
    // stored before the window opens and must therefore be in the list from the start.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, customer_flag, "
                           "create_emp_guid, charge_emp_guid, share_level, tel_m) "
                           "VALUES ($1, 'T95', '周律师助理', 0, 0, $2, $2, 0, '13900000001')"),
            {stored, kLoneEmp});
    ASSERT_NO_FATAL_FAILURE(LogOn(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    w->resize(900, 560);
    QApplication::processEvents();
    EXPECT_EQ(Tree(w)->currentItem(), Tree(w)->topLevelItem(0));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("我的联系人"));
    auto *list = FindControl<PucContactList>(w, "pclContact");
    EXPECT_NE(list->GetReportRecordByKeyValue(stored), nullptr);

    // The contact card stores a new private contact and tells the window.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, customer_flag, "
                           "create_emp_guid, charge_emp_guid, share_level, tel_m) "
                           "VALUES ($1, 'T96', '新客户陈先生', 0, 1, $2, $2, 0, '13900000002')"),
            {made, kLoneEmp});
    // The row carries the same values as the stored contact. The call to arg with two texts fills
    // both places of %2, creator and person in charge, which decide whose contact it is.
    QString row = QStringLiteral("<row><col name=\"_guid_\" value=\"%1\"/><col name=\"contact_id\" value=\"T96\"/>"
                                 "<col name=\"display_name\" value=\"新客户陈先生\"/><col name=\"share_level\" value=\"0\"/>"
                                 "<col name=\"create_emp_guid\" value=\"%2\"/><col name=\"charge_emp_guid\" value=\"%2\"/>"
                                 "<col name=\"tel_m\" value=\"13900000002\"/></row>")
                      .arg(made, kLoneEmp);
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
    ASSERT_NE(listener, nullptr);
    // The row is already stored, but the window does not know of it until this notice. It must
    // then add the contact to the list shown and give it the focus, without a refresh.
    listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACT, made, &row);
    QApplication::processEvents();
    ASSERT_NE(list->GetReportRecordByKeyValue(made), nullptr);
    QString focused;
    list->GetFocusedDataItemKey(focused);
    EXPECT_EQ(focused, made);

    // What the window shows: the new contact's name whole in its column, the tree's node and the label.
    const PucListView *grid = list->DataListControl();
    const qint32 nameColumn = grid->RecordModel()->FindColumn(QStringLiteral("display_name"));
    ASSERT_GE(nameColumn, 0);
    // A record and its column have to be turned into an index of the view, since the view's rows
    // need not follow the order in which records were added.
    const QModelIndex cell = grid->ViewIndex(list->GetReportRecordByKeyValue(made), nameColumn);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("新客户陈先生"));
    EXPECT_TRUE(grid->visualRect(cell).isValid());
    // The cell's data is the whole name even when it is painted cut off. Only comparing the
    // measured text, plus 8 pixels, with the cell's width shows that it fits.
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(QStringLiteral("新客户陈先生")) + 8, grid->visualRect(cell).width());
    const QRect node = Tree(w)->visualItemRect(Tree(w)->topLevelItem(0));
    EXPECT_LE(Tree(w)->fontMetrics().horizontalAdvance(QStringLiteral("我的联系人")), node.width());
    const QImage shot = w->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // The picture goes to the system's temporary folder under a fixed name, so the run on the
    // second backend replaces the picture of the first.
    EXPECT_TRUE(shot.save(QDir::temp().filePath(QStringLiteral("pelk-contactmgmt-newcontact.png"))));
}

TEST_P(ContactMgmtWindow, KeysActOnTheTreeWhileTheirEntryIsEnabled)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("@0202")));
    // Answers Yes to any question. The record is kept for the whole test, so the single text
    // expected after the real deletion also shows that the keys pressed before it asked nothing.
    MessageRecorder messages(MessageAnswer::Yes);
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    QTest::keyClick(Tree(w), Qt::Key_F2);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(Editor(w), nullptr);

    Execute(QStringLiteral("UPDATE d_contact_group SET _name_ = '好友' WHERE _guid_ = $1"), {kFriends});
    // The name was changed directly in the table, so the new caption can come only from reading
    // the tree again. The selection is found again by its key afterwards.
    QTest::keyClick(Tree(w), Qt::Key_F5);
    EXPECT_EQ(Node(w, QStringLiteral("K") + kFriendsPath)->text(0), QStringLiteral("好友"));
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@0202")));

    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("K") + kFriendsPath));
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("此组及其下属组都将被删除，确定删除该组吗？")});
    EXPECT_EQ(Node(w, QStringLiteral("K") + kFriendsPath), nullptr);

    // The right button over a node selects it and opens the group menu there.
    QTreeWidget *tree = Tree(w);
    // The click goes to a node other than the current one, which shows that the right button moves
    // the selection before the menu opens. The menu does not block, so the test can look at it and
    // has to close it itself.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(Node(w, QStringLiteral("@0205"))).center());
    EXPECT_EQ(tree->currentItem(), Node(w, QStringLiteral("@0205")));
    auto *menu = w->findChild<QMenu *>(QStringLiteral("mGroupOpt"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_P(ContactMgmtWindow, ThreePanesKeepTheirMinimumsAndShowTheirTextsUnclipped)
{
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    EXPECT_EQ(FindControl<QTabWidget>(w, "tabProp")->count(), 3);
    EXPECT_EQ(FindControl<QTabWidget>(w, "tabProp")->tabText(2), QStringLiteral("联络提醒"));
    for (const QSize size : {QSize(300, 200), QSize(500, 400), QSize(1000, 700)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        // The window does not go below 500 by 400, so the first size of 300 by 200 ends there too.
        // The splitter leaves one pixel free on each side: at 500 by 400 it is 498 by 398,
        // starting at (1, 1).
        const QSize area = size.expandedTo(QSize(500, 400));
        EXPECT_EQ(splitter->geometry(), QRect(1, 1, area.width() - 2, area.height() - 2));
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->width(), 100);
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->height(), 200);
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picContact"))->width(), 180);
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picContact"))->height(), 100);
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picProperty"))->height(), 160);
        if (size.width() < 1000)
            continue;
        // At a roomy size every page's buttons show their whole captions.
        auto *tabs = FindControl<QTabWidget>(w, "tabProp");
        for (int page = 0; page < tabs->count(); ++page) {
            // A page is laid out once it is current and events have run, so widths are read only
            // after both. Buttons of the other pages are found as well and skipped as not visible.
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QPushButton *button : w->findChildren<QPushButton *>()) {
                if (!button->isVisible())
                    continue;
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
                    << button->objectName().toStdString();
            }
            // The page number and the backend are part of the name, so the pictures of the two
            // runs do not replace each other.
            GrabForReview(w, QStringLiteral("frmCHLContactMgmt-page%1-%2").arg(page).arg(
                                 QString::fromStdString(pelk::db::test::backendParamName({GetParam(), 0}))));
        }
    }
    w->resize(500, 400);
    QCoreApplication::processEvents();
    GrabForReview(w, QStringLiteral("frmCHLContactMgmt-500x400-%1")
                         .arg(QString::fromStdString(pelk::db::test::backendParamName({GetParam(), 0}))));
}

} // namespace

// The user's own list of more contacts than a screenful opens with its first rows, and once the window
// has painted the whole list takes their place: the first rows are the whole list's first ones, the
// focused contact and the scroll position stay as the user left them, and the focused contact's pages
// are not read again; the list is the only statement run.
TEST_P(ContactMgmtWindow, TheOpenShowsTheFirstRowsThenTheWholeListInPlace)
{
    SeedManyOwnContacts();
    const qsizetype own = Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE create_emp_guid = $1 OR "
                                                "charge_emp_guid = $1"),
                                 {kEmp})
                              .toLongLong();
    // The two-step load happens only when the user has more contacts than the first rows hold.
    // With fewer, nothing would be pending and the checks below would mean nothing.
    ASSERT_GT(own, clsCHLContactMgmtHelper::kMyPrivateFirstRows);
    struct Case
    {
        const char *name;
        // Used as an index into the first rows, so it must be smaller than kMyPrivateFirstRows.
        qint32 chosenRow; // the row the user focuses before the rest comes; -1 none
    };
    const Case cases[] = {{"as opened", -1}, {"another row focused and the list scrolled", 150}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCHLContactMgmt *w = Open();
        ASSERT_NE(w, nullptr);
        // As the work area sizes it: the list on screen.
        w->resize(1280, 800);
        auto *list = FindControl<PucContactList>(w, "pclContact");
        EXPECT_TRUE(w->WholeListPending());
        EXPECT_EQ(w->ShownKey(), kRootKey);
        // Kept from before the whole list arrives, and compared later with the beginning of the
        // full list. This holds only if both queries sort in the same way, including contacts of
        // the same name.
        const QStringList first = TopKeys(list);
        ASSERT_EQ(first.size(), clsCHLContactMgmtHelper::kMyPrivateFirstRows);
        // The icon column shows the picture alone, not the flag it is drawn from.
        const auto iconText = [&] {
            const QAbstractItemModel *shown = list->ContactListControl()->model();
            return shown->index(0, list->GetReportControlColItemIndex(QStringLiteral("icon_company_flag")))
                .data(Qt::DisplayRole)
                .toString();
        };
        EXPECT_EQ(iconText(), QString());
        QString focused;
        ASSERT_TRUE(list->GetFocusedDataItemKey(focused));
        EXPECT_EQ(focused, first.front());
        QScrollBar *bar = list->ContactListControl()->verticalScrollBar();
        if (c.chosenRow >= 0) {
            focused = first.at(c.chosenRow);
            ASSERT_TRUE(list->SelectDataItem(focused));
            // Views put off their layout, so the scroll bar's range could still be the old one.
            // Doing the layout now makes the maximum valid before the bar is set to its middle.
            list->ContactListControl()->doItemsLayout();
            ASSERT_GT(bar->maximum(), 10);
            bar->setValue(bar->maximum() / 2);
        }
        const int scrolled = bar->value();

        // Recording starts after the open and after the row was focused, so the reads those caused
        // are not counted. What remains must be the one statement for the whole list.
        const QStringList *calls = RecordCalls();
        ASSERT_TRUE(WaitForWholeList(w));
        host->GetPDAEngine()->SetCallListener({});
        const QStringList all = TopKeys(list);
        EXPECT_EQ(all.size(), own);
        EXPECT_EQ(all.mid(0, first.size()), first);
        EXPECT_EQ(iconText(), QString());
        QString now;
        ASSERT_TRUE(list->GetFocusedDataItemKey(now));
        EXPECT_EQ(now, focused);
        // Replacing the rows would by itself reset the view. The same scroll value together with
        // the same focused key shows that the user does not notice the change.
        EXPECT_EQ(bar->value(), scrolled);
        EXPECT_EQ(*calls, QStringList{QStringLiteral("con.getcontactlist_myprivate")});
        EXPECT_TRUE(FindControl<QPushButton>(w, "cmdEditContact")->isEnabled());
        DeleteTopLevelWindows(QStringLiteral("frmCHLContactMgmt"));
    }
}

// What the user does before the whole list came drops its read: another node's rows stay, read once; a closed
// window reads nothing, F5 reads its own first rows and then the whole list once; a whole read that
// fails tells its error and leaves the first rows shown.
TEST_P(ContactMgmtWindow, ALoadBeforeTheWholeListCameDropsItsRead)
{
    SeedManyOwnContacts();
    const QString whole = QStringLiteral("con.getcontactlist_myprivate");
    const QString firstRows = QStringLiteral("con.getcontactlist_myprivate_first");
    struct Case
    {
        const char *name;
        // Runs while the whole list is still pending, so it decides what happens to that read.
        std::function<void(frmCHLContactMgmt *)> act;
        QStringList calls; // the lists read from the act on
        QString shown;     // the node shown afterwards; none for a closed window
        qsizetype rows;    // top-level rows afterwards (-1: the whole own list)
        qsizetype errors;
    };
    const Case cases[] = {
        {"a group loaded",
         [](frmCHLContactMgmt *w) {
             // The group holds a company and its link man but gives one row in the count, because
             // TopKeys counts top-level rows only.
             Select(w, QStringLiteral("K") + kClientsPath);
             Entry(w, "mGLoadData")->trigger();
         },
         {QStringLiteral("con.getcontactlist_group")}, QStringLiteral("K") + kClientsPath, 1, 0},
        {"the window closed", [](frmCHLContactMgmt *w) { w->close(); }, {}, {}, 0, 0},
        {"F5", [](frmCHLContactMgmt *w) { QTest::keyClick(Tree(w), Qt::Key_F5); },
         {firstRows, whole}, kRootKey, -1, 0},
        {"the whole read fails",
         [this](frmCHLContactMgmt *) {
             // The replaced function stays in place, so this case has to be the last one: a window
             // opened after it would fail its whole read too. The window has its first rows by
             // now, so only the second read meets the missing table.
             ReplaceFunction(QStringLiteral("con.getcontactlist_myprivate"),
                               QStringLiteral("<functiondef name='con.getcontactlist_myprivate'><paramdef>"
                                              "<param name='empguid' type='text' value='x'/></paramdef>"
                                              "<function name='public.getdata'><param name='sql'>SELECT _guid_ "
                                              "FROM no_such_table WHERE _guid_ = '%empguid%'</param></function>"
                                              "</functiondef>"));
         },
         {whole}, kRootKey, clsCHLContactMgmtHelper::kMyPrivateFirstRows, 1},
    };
    const qsizetype own = Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact WHERE create_emp_guid = $1 OR "
                                                "charge_emp_guid = $1"),
                                 {kEmp})
                              .toLongLong();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmCHLContactMgmt *w = Open();
        ASSERT_NE(w, nullptr);
        w->resize(1280, 800);
        ASSERT_TRUE(w->WholeListPending());
        // The act may close the window and closing may delete it. The guarded pointer then turns
        // null, and the plain pointer is not used after that.
        const QPointer<frmCHLContactMgmt> window(w);
        auto *list = FindControl<PucContactList>(w, "pclContact");
        MessageRecorder messages;
        const QStringList *calls = RecordCalls();
        c.act(w);
        // Select can fail fatally inside the act, which only leaves the act. Without this check
        // the case would go on with the wrong node.
        if (HasFatalFailure())
            return;
        // A window still open is waited for until nothing is pending. A closed one has nothing to
        // wait for, but the events are run all the same, so that a read that was not dropped would
        // happen now and be recorded.
        if (window && window->isVisible())
            ASSERT_TRUE(WaitForWholeList(window));
        else
            QApplication::processEvents();
        host->GetPDAEngine()->SetCallListener({});
        QStringList listReads;
        // Showing a contact runs other functions as well. Only the list reads matter here, and
        // they are recognised by their common beginning.
        for (const QString &call : *calls) {
            if (call.startsWith(u"con.getcontactlist_"))
                listReads << call;
        }
        EXPECT_EQ(listReads, c.calls);
        EXPECT_EQ(messages.texts().size(), c.errors) << messages.texts().join(u'|').toStdString();
        if (!c.shown.isEmpty()) {
            ASSERT_TRUE(window);
            EXPECT_FALSE(window->WholeListPending());
            EXPECT_EQ(window->ShownKey(), c.shown);
            EXPECT_EQ(TopKeys(list).size(), c.rows < 0 ? own : c.rows);
        }
        DeleteTopLevelWindows(QStringLiteral("frmCHLContactMgmt"));
    }
}

// A list shorter than its first rows is whole as read: the open asks one statement for it.
TEST_P(ContactMgmtWindow, AShortOwnListIsReadByOneStatement)
{
    // Set before the window opens, as the read to be counted is part of the opening.
    const QStringList *calls = RecordCalls();
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    EXPECT_FALSE(w->WholeListPending());
    // The whole list is read after the window has painted, so the window must really be on screen
    // and events must run before a count of zero means anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    host->GetPDAEngine()->SetCallListener({});
    EXPECT_EQ(calls->count(QStringLiteral("con.getcontactlist_myprivate_first")), 1);
    EXPECT_EQ(calls->count(QStringLiteral("con.getcontactlist_myprivate")), 0);
    EXPECT_EQ(Listed(w), (QStringList{kEmpContact, kMyCompany, kMyLinkMan, kMyPerson}));
}

// Runs each test of the fixture once for each backend, with the backend in the test's name.
// GetParam gives the backend of the current run.
INSTANTIATE_TEST_SUITE_P(Backends, ContactMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
