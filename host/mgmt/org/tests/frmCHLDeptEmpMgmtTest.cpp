// SPDX-License-Identifier: GPL-3.0-or-later
// The personnel window opened by "deptemp.mgmt" on a seeded firm database of both backends, with the
// installed master-data library answering its commands: the tree of a department fixture (three
// levels, a child numbered before its parent, an orphan, employees without department), the lists of
// the two pseudo nodes, the rename in place, the questions, the notices of the real library, refused
// commands, the skin and the layout.
#include "OrgMgmtWindowFixture.h"

#include "ModalDriver.h"

#include "frmCHLDeptEmpMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "SkinChangeListener.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PucContactSelector.h"
#include "PucDataList.h"

#include "MessageRecorder.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using pelk::MessageAnswer;

// Fixed guids let a test name a database row and its tree node without a query first. The same
// text is the row's _guid_ and, behind a leading K, the key of the node.
const QString kLaw = QStringLiteral("{DE990000-0000-0000-0000-0000000000D1}");
const QString kLitigation = QStringLiteral("{DE990000-0000-0000-0000-0000000000D2}");
const QString kCivil = QStringLiteral("{DE990000-0000-0000-0000-0000000000D3}");
const QString kOffice = QStringLiteral("{DE990000-0000-0000-0000-0000000000D4}");
const QString kOrphan = QStringLiteral("{DE990000-0000-0000-0000-0000000000D5}");
const QString kZhang = QStringLiteral("{DE990000-0000-0000-0000-0000000000E1}");
const QString kLi = QStringLiteral("{DE990000-0000-0000-0000-0000000000E2}");
const QString kWang = QStringLiteral("{DE990000-0000-0000-0000-0000000000E3}");
const QString kClerkUser = QStringLiteral("{DE990000-0000-0000-0000-0000000000A1}");
const QString kPerson = QStringLiteral("{DE990000-0000-0000-0000-0000000000C1}");
// These two nodes have no row in d_dept. Their ids do not have the form of a guid, so they cannot
// collide with a department.
const QString kRoot = QStringLiteral("@01");
const QString kNoDept = QStringLiteral("@02");

// Each test opens the window itself on the rows Seed wrote, then works on it through the static
// helpers, which find controls by object name and tree nodes by key. What the window shows is read
// from its controls, what was stored is read from the database with SQL, and the two are compared
// separately, because several tests need them to differ for a while.
class DeptEmpMgmtWindow : public OrgMgmtWindowTest
{
protected:
    // Rows go in after the rows they refer to: parents before their sub-departments, departments
    // before employees, 李华 before the user that belongs to her record. The one exception is the
    // orphan, whose parent guid is inserted nowhere.
    void Seed() override
    {
        // The parent is a QVariant so that an empty one is stored as NULL, which marks a
        // department of the first level.
        const auto dept = [this](const QString &guid, const QVariant &parent, const QString &id, const QString &name) {
            Execute(QStringLiteral("INSERT INTO d_dept (_guid_, _pguid_, dept_id, dept_name) VALUES ($1, $2, $3, $4)"),
                    {guid, parent, id, name});
        };
        dept(kLaw, QVariant(), QStringLiteral("001"), QStringLiteral("律师部"));
        dept(kLitigation, kLaw, QStringLiteral("002"), QStringLiteral("诉讼组"));
        // Numbered before its parent, on the third level.
        dept(kCivil, kLitigation, QStringLiteral("000"), QStringLiteral("民事小组"));
        dept(kOffice, QVariant(), QStringLiteral("003"), QStringLiteral("行政部"));
        dept(kOrphan, QStringLiteral("{DE990000-0000-0000-0000-00000000DEAD}"), QStringLiteral("004"),
             QStringLiteral("孤立部"));
        // The department is a QVariant for the same reason: 王芳 gets NULL and so belongs to the
        // list of employees without department.
        const auto emp = [this](const QString &guid, const QString &id, const QString &name, const QVariant &dept) {
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, dept_guid, job_title) "
                                   "VALUES ($1, $2, $3, 3, $4, '律师')"),
                    {guid, id, name, dept});
        };
        emp(kZhang, QStringLiteral("E01"), QStringLiteral("张明"), kLaw);
        emp(kLi, QStringLiteral("E02"), QStringLiteral("李华"), kCivil);
        emp(kWang, QStringLiteral("E03"), QStringLiteral("王芳"), QVariant());
        // An ordinary user: everyday work, not the master data.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, obsolete_flag) "
                               "VALUES ($1, 'clerk', '李华', $2, $3, 0)"),
                {kClerkUser, kLi, kUsersRole});
        // A person the new employee is made from.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, initials_name, job_title, "
                               "create_emp_guid, company_flag, share_level, share_content) VALUES "
                               "($1, 'P-1', '赵律师', 'ZLS', '律师', $2, 0, 1, 7)"),
                {kPerson, kAdminEmp});
    }

    // The result can be null, so a test has to assert it before using the window.
    frmCHLDeptEmpMgmt *Open() { return OrgMgmtWindowTest::Open<frmCHLDeptEmpMgmt>(QStringLiteral("deptemp.mgmt"),
                                                                                  QStringLiteral("frmCHLDeptEmpMgmt")); }

    static QTreeWidget *Tree(frmCHLDeptEmpMgmt *w) { return FindControl<QTreeWidget>(w, "tvGroup"); }
    static PucDataList *List(frmCHLDeptEmpMgmt *w) { return FindControl<PucDataList>(w, "pdlList"); }

    // Walks the items on all levels and compares the key in column 0, for example K@01 for the
    // root. Answers null when there is no such node, which the tests use to show that a department
    // has gone. Ask again after a notice and do not keep the pointer, since a rebuilt tree has new
    // items.
    static QTreeWidgetItem *Node(frmCHLDeptEmpMgmt *w, const QString &sID)
    {
        const QString key = QStringLiteral("K") + sID;
        for (QTreeWidgetItemIterator it(Tree(w)); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        }
        return nullptr;
    }

    // Direct children only, in the order shown, with the leading K cut off. A null node gives an
    // empty list, so a missing node appears as a failed comparison and not as a crash.
    static QStringList ChildIDs(QTreeWidgetItem *node)
    {
        QStringList ids;
        for (int i = 0; node && i < node->childCount(); ++i)
            ids.append(node->child(i)->data(0, Qt::UserRole).toString().mid(1));
        return ids;
    }

    // Sets the current item without a mouse click. The assertion only leaves this function, so a
    // test that must not go on with the wrong node wraps the call in ASSERT_NO_FATAL_FAILURE.
    static void Select(frmCHLDeptEmpMgmt *w, const QString &sID)
    {
        QTreeWidgetItem *node = Node(w, sID);
        ASSERT_NE(node, nullptr) << sID.toStdString();
        Tree(w)->setCurrentItem(node);
    }

    // Looks the entry up by object name, not by its text. An unknown name gives null, and the
    // callers use the result directly, so a renamed menu entry has to be renamed here too.
    static QAction *Entry(frmCHLDeptEmpMgmt *w, const char *sName)
    {
        return w->GroupMenu()->findChild<QAction *>(QString::fromLatin1(sName));
    }

    // QPushButton::click does nothing on a disabled button, so a test can press one and still see
    // what a user would get.
    static void Click(QWidget *w, const char *sButton) { FindControl<QPushButton>(w, sButton)->click(); }
    static bool Enabled(QWidget *w, const char *sButton) { return FindControl<QPushButton>(w, sButton)->isEnabled(); }

    // The fixture's employees the list shows, in this order, and any other row at the end.
    static QStringList Listed(frmCHLDeptEmpMgmt *w, const QStringList &cOthers = {})
    {
        // Asks the list for each known key, so the answer has the order of the keys here and not
        // of the rows on screen. A row with another key goes unnoticed unless the caller names it
        // in cOthers.
        QStringList listed;
        for (const QString &key : QStringList{kAdminEmp, kZhang, kLi, kWang} + cOthers) {
            if (List(w)->GetReportRecordByKeyValue(key))
                listed.append(key);
        }
        return listed;
    }

    // The key starts empty, so an empty answer means that no row has the focus.
    static QString Focused(frmCHLDeptEmpMgmt *w)
    {
        QString key;
        List(w)->GetFocusedDataItemKey(key);
        return key;
    }

    // Gives all departments as one text ordered by number, such as 000=民事小组,001=律师部. One
    // comparison then shows both that the right name changed and that no other department did.
    QString DeptNames()
    {
        QStringList names;
        for (auto rs = conn.execute(QStringLiteral("SELECT dept_id, dept_name FROM d_dept ORDER BY dept_id")); !rs->atEnd();
             rs->moveNext())
            names.append(rs->field(0).value().toString() + u'=' + rs->field(1).value().toString());
        return names.join(u',');
    }

    // The tree's open editor; none when no edit is open.
    static QLineEdit *Editor(frmCHLDeptEmpMgmt *w)
    {
        // Visibility has to be checked because Qt deletes a closed editor later, not at once:
        // until then it is still a child of the tree, though hidden.
        for (QLineEdit *editor : Tree(w)->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Starts the rename of the node and answers its editor.
    static QLineEdit *StartRename(frmCHLDeptEmpMgmt *w, const QString &sID)
    {
        // The entry works on the current node, so the selection has to come first. The editor is
        // looked for without running the event loop, which means that the edit has to open within
        // the trigger itself. Null means that none opened.
        Select(w, sID);
        Entry(w, "mGRenDept")->trigger();
        return Editor(w);
    }

    // Lets the events an ended edit posted run: the commit and the rename after it.
    static void Settle()
    {
        // More than one round, because handling one event may post the next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // processEvents called outside a running event loop leaves deferred deletions waiting, so
        // they are delivered by hand. Otherwise ended editors would pile up under the tree.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the listener the host holds under the department id. The tests send it notices with
    // other ids as well, to see which ones it acts on. Null if the host has none or an object of
    // another type, so assert before use.
    DataChangeListener *Listener()
    {
        return qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTDEPT));
    }
};

} // namespace

// Nothing is clicked between opening and the checks, so the full employee list has to come from
// the opening itself. In all other cases a list is read only on request.
TEST_P(DeptEmpMgmtWindow, OpensWithTheTreeRootSelectedAndEveryEmployee)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("人事管理"));
    QTreeWidget *tree = Tree(w);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0), Node(w, kRoot));
    EXPECT_EQ(Node(w, kRoot)->text(0), QStringLiteral("部门列表"));
    EXPECT_EQ(Node(w, kNoDept)->text(0), QStringLiteral("（未知部门员工清单）"));
    // The no-department node first; the orphan under the root; three levels under 律师部.
    EXPECT_EQ(ChildIDs(Node(w, kRoot)), (QStringList{kNoDept, kLaw, kOffice, kOrphan}));
    // 民事小组 has the number 000 and so sorts before both departments above it. If the tree were
    // filled in the order of numbers without regard to parents, it would be missing here or hang
    // under the wrong node.
    EXPECT_EQ(ChildIDs(Node(w, kLaw)), QStringList{kLitigation});
    EXPECT_EQ(ChildIDs(Node(w, kLitigation)), QStringList{kCivil});
    EXPECT_EQ(Node(w, kLaw)->text(0), QStringLiteral("[001] 律师部"));
    EXPECT_EQ(Node(w, kCivil)->text(0), QStringLiteral("[000] 民事小组"));
    EXPECT_EQ(Node(w, kOrphan)->text(0), QStringLiteral("[004] 孤立部"));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        EXPECT_TRUE((*it)->isExpanded());
        EXPECT_EQ(frmMgmtFrame::NodeImageKey(*it), QStringLiteral("img.folder"));
        EXPECT_EQ(frmMgmtFrame::NodeSelectedImageKey(*it), QStringLiteral("img.folderopen"));
    }
    // No error box on the way.
    EXPECT_EQ(tree->currentItem(), Node(w, kRoot));
    EXPECT_EQ(w->ShownDeptID(), QStringLiteral("ALL"));
    EXPECT_EQ(Listed(w), (QStringList{kAdminEmp, kZhang, kLi, kWang}));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("部门列表"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->toolTip(), QStringLiteral("部门列表"));
    EXPECT_EQ(FindControl<QLabel>(w, "Label3")->text(), QStringLiteral("当前显示："));
    EXPECT_TRUE(Enabled(w, "cmdNew"));
    // Leaves open whether a row has the focus after opening. What must not happen is an enabled
    // edit button without a focused row.
    EXPECT_FALSE(Enabled(w, "cmdEdit") && Focused(w).isEmpty());
    EXPECT_TRUE(Entry(w, "mGNewDept")->isEnabled());
    for (const char *entry : {"mGEditDept", "mGDelDept", "mGViewDept", "mGRenDept"})
        EXPECT_FALSE(Entry(w, entry)->isEnabled()) << entry;
    QStringList entries;
    // Separators are written as a dash, so the comparison covers their places too. The key names
    // after the tab are part of the text of an entry.
    for (QAction *action : w->GroupMenu()->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("读取员工清单"), QStringLiteral("-"), QStringLiteral("添加部门"),
                                    QStringLiteral("修改部门信息"), QStringLiteral("删除部门\tDel"),
                                    QStringLiteral("查看部门信息"), QStringLiteral("-"), QStringLiteral("部门更名\tF2"),
                                    QStringLiteral("-"), QStringLiteral("刷新\tF5")}));
    // The list's columns as they show.
    PucDataList *list = List(w);
    // An index of 0 or more means that the column exists. Neither its position nor its caption is
    // checked.
    for (const char *field : {"emp_id", "emp_name", "job_title", "enter_date", "good_at", "remark"})
        EXPECT_GE(list->GetReportControlColItemIndex(QLatin1String(field)), 0) << field;
    EXPECT_EQ(FindControl<QPushButton>(w, "cmdFind")->text(), QStringLiteral("查找"));
}

TEST_P(DeptEmpMgmtWindow, EachNodeListsItsEmployeesOnlyWhenRead)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    struct Row
    {
        const char *name;
        QString node;
        QString shown;
        QStringList employees;
        QString path;
        bool newEnabled;
    };
    // A department lists only its own staff: 律师部 shows 张明 alone, although 李华 works two levels
    // below it. The list without department has an empty id while the root has ALL, so the two
    // cannot be mixed up. Only the list without department disables 新建.
    const Row rows[] = {
        {"employees without department", kNoDept, QString(), {kAdminEmp, kWang},
         QStringLiteral("部门列表\\（未知部门员工清单）"), false},
        {"a department, not its children", kLaw, kLaw, {kZhang}, QStringLiteral("部门列表\\[001] 律师部"), true},
        {"the third level", kCivil, kCivil, {kLi},
         QStringLiteral("部门列表\\[001] 律师部\\[002] 诉讼组\\[000] 民事小组"), true},
        {"a department without employees", kOrphan, kOrphan, {}, QStringLiteral("部门列表\\[004] 孤立部"), true},
        {"the root", kRoot, QStringLiteral("ALL"), {kAdminEmp, kZhang, kLi, kWang}, QStringLiteral("部门列表"), true},
    };
    // Carries the id of the previous row into the next. After the first row it is empty, so
    // selecting 律师部 must still show an empty id until the refresh is clicked.
    QString shownBefore = w->ShownDeptID();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Select(w, row.node));
        // A click reads nothing.
        EXPECT_EQ(w->ShownDeptID(), shownBefore);
        Click(w, "cmdRefresh");
        EXPECT_EQ(w->ShownDeptID(), row.shown);
        EXPECT_EQ(Listed(w), row.employees);
        EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), row.path);
        EXPECT_EQ(Enabled(w, "cmdNew"), row.newEnabled);
        shownBefore = row.shown;
    }
    // "读取员工清单" and a double click read as the button does.
    ASSERT_NO_FATAL_FAILURE(Select(w, kLaw));
    // The loop ended on the root with every employee listed, so seeing 张明 alone proves that this
    // entry read the list again.
    Entry(w, "mGLoadData")->trigger();
    EXPECT_EQ(Listed(w), QStringList{kZhang});
    ASSERT_NO_FATAL_FAILURE(Select(w, kNoDept));
    // The signal is emitted directly, which needs no laid-out tree or mouse position. The node is
    // made current first, as the first click of a real double click would do.
    Q_EMIT Tree(w)->itemDoubleClicked(Node(w, kNoDept), 0);
    EXPECT_EQ(w->ShownDeptID(), QString());
    EXPECT_EQ(Listed(w), (QStringList{kAdminEmp, kWang}));
}

TEST_P(DeptEmpMgmtWindow, RenameInPlaceStoresTheTrimmedNameOrSaysWhyNot)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString before = QStringLiteral("000=民事小组,001=律师部,002=诉讼组,003=行政部,004=孤立部");
    struct Row
    {
        const char *name;
        QString dept;
        QString typed;
        QString error; // empty: stored
        QString names;
        QString nodeText;
        // The two flags prepare a single row only. The window stays open while the user changes,
        // so the right has to be judged when the name is stored: the editor still opens for the
        // clerk, and the refusal comes after Return.
        bool asClerk = false;
        bool deletedFirst = false;
    };
    // The rows build on each other and cannot be reordered. 法务部 from the first row stays in the
    // expected names of all later ones, and the last row removes 孤立部. The ideographic space U+3000
    // counts as a blank like the ordinary one, so a name made of both is empty.
    const Row rows[] = {
        {"blanks around the name are not stored", kLaw, QStringLiteral("  法务部\u3000"), QString(),
         QStringLiteral("000=民事小组,001=法务部,002=诉讼组,003=行政部,004=孤立部"), QStringLiteral("[001] 法务部")},
        {"blanks only", kLitigation, QStringLiteral(" \u3000 "), QStringLiteral("部门名称不可以为空。"),
         QStringLiteral("000=民事小组,001=法务部,002=诉讼组,003=行政部,004=孤立部"), QStringLiteral("[002] 诉讼组")},
        {"another department's name, with a blank", kLitigation, QStringLiteral("行政部 "),
         QStringLiteral("该部门名称已经存在。"),
         QStringLiteral("000=民事小组,001=法务部,002=诉讼组,003=行政部,004=孤立部"), QStringLiteral("[002] 诉讼组")},
        {"a user without the right", kLitigation, QStringLiteral("争议解决组"), QStringLiteral("您没有使用该功能的权限。"),
         QStringLiteral("000=民事小组,001=法务部,002=诉讼组,003=行政部,004=孤立部"), QStringLiteral("[002] 诉讼组"), true},
        {"a department deleted meanwhile", kOrphan, QStringLiteral("新部门"),
         QStringLiteral("该部门已被其他用户删除，请刷新后再试。"),
         QStringLiteral("000=民事小组,001=法务部,002=诉讼组,003=行政部"), QStringLiteral("[004] 孤立部"), false, true},
    };
    EXPECT_EQ(DeptNames(), before);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.asClerk) {
            ASSERT_NO_FATAL_FAILURE(LogOnAs(kClerkUser, QStringLiteral("clerk"), kLi));
        }
        // Deleting by SQL sends no notice, so the tree still shows the department. This is how a
        // node comes to stand for a row that is gone.
        if (row.deletedFirst)
            Execute(QStringLiteral("DELETE FROM d_dept WHERE _guid_ = $1"), {row.dept});
        // A new recorder for each row, so its texts hold only what this edit reported.
        MessageRecorder messages;
        // The node keeps its database row as XML under Qt::UserRole + 1. The check below cuts the
        // value of dept_name out of it up to the closing quote, so the expected text is 律师部 and
        // not [001] 律师部, which the node shows.
        QLineEdit *editor = StartRename(w, row.dept);
        ASSERT_NE(editor, nullptr);
        // The edit starts on the name alone.
        EXPECT_EQ(editor->text(), Node(w, row.dept)->data(0, Qt::UserRole + 1).toString().section(
                                      QStringLiteral("name=\"dept_name\" value=\""), 1).section(u'"', 0, 0));
        editor->setText(row.typed);
        // The editor commits once the key has been handled, as the event loop comes back.
        QTest::keyClick(editor, Qt::Key_Return);
        // Without this the checks below would run before the name was committed and stored.
        Settle();
        EXPECT_EQ(Editor(w), nullptr);
        EXPECT_EQ(messages.texts(), row.error.isEmpty() ? QStringList() : QStringList{row.error});
        for (const pelk::MessageRequest &message : messages.shown)
            EXPECT_EQ(message.icon, pelk::MessageIcon::Error);
        EXPECT_EQ(DeptNames(), row.names);
        ASSERT_NE(Node(w, row.dept), nullptr);
        // After a refusal the typed text has to leave the node again: it shows the number and the
        // old name, as the database does. In the last row the node stays although its department
        // no longer exists.
        EXPECT_EQ(Node(w, row.dept)->text(0), row.nodeText);
        if (row.asClerk) {
            // The next row needs the rights of the administrator again, otherwise it would fail
            // for the wrong reason.
            ASSERT_NO_FATAL_FAILURE(LogOnAs(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        }
    }
    // Escape cancels: the node shows its number and name again, nothing is written.
    {
        MessageRecorder messages;
        QLineEdit *editor = StartRename(w, kOffice);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("行政部"));
        editor->setText(QStringLiteral("综合部"));
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(Editor(w), nullptr);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Node(w, kOffice)->text(0), QStringLiteral("[003] 行政部"));
        // Asks the database as well, since a restored node text alone would not show that nothing
        // was written.
        EXPECT_EQ(Value(QStringLiteral("SELECT dept_name FROM d_dept WHERE _guid_ = $1"), {kOffice}),
                  QStringLiteral("行政部"));
    }
    // F2 on a department starts the same edit.
    ASSERT_NO_FATAL_FAILURE(Select(w, kOffice));
    QTest::keyClick(Tree(w), Qt::Key_F2);
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("行政部"));
    // Leaving the edit for another node stores what was typed, for the department edited.
    editor->setText(QStringLiteral("综合部"));
    {
        MessageRecorder messages;
        // The current node changes while the editor is still open, so at the time of storing, the
        // current node is no longer the one being edited.
        Select(w, kLaw);
        Settle();
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT dept_name FROM d_dept WHERE _guid_ = $1"), {kOffice}), QStringLiteral("综合部"));
    // 律师部 was current when the edit ended. A rename that took the current node and not the edited
    // one would have written 综合部 here.
    EXPECT_EQ(Value(QStringLiteral("SELECT dept_name FROM d_dept WHERE _guid_ = $1"), {kLaw}), QStringLiteral("法务部"));
    EXPECT_EQ(Node(w, kOffice)->text(0), QStringLiteral("[003] 综合部"));
    EXPECT_EQ(Node(w, kLaw)->text(0), QStringLiteral("[001] 法务部"));
}

TEST_P(DeptEmpMgmtWindow, TheTwoPseudoNodesTakeNoEdit)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    for (const QString &id : {kRoot, kNoDept}) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_NO_FATAL_FAILURE(Select(w, id));
        EXPECT_FALSE(Entry(w, "mGRenDept")->isEnabled());
        // Triggering a disabled QAction has no effect. The entry, the key and the call on the tree
        // are tried one after another, because each could open an editor in its own way.
        Entry(w, "mGRenDept")->trigger();
        QTest::keyClick(Tree(w), Qt::Key_F2);
        // Not even the tree's own edit opens on them.
        Tree(w)->editItem(Node(w, id), 0);
        EXPECT_EQ(Editor(w), nullptr);
        // The missing flag is what keeps the view from opening an editor on these nodes.
        // Departments carry it, as the last check of this test shows.
        EXPECT_FALSE(Node(w, id)->flags().testFlag(Qt::ItemIsEditable));
    }
    EXPECT_EQ(Node(w, kRoot)->text(0), QStringLiteral("部门列表"));
    EXPECT_TRUE(Node(w, kLaw)->flags().testFlag(Qt::ItemIsEditable));
}

TEST_P(DeptEmpMgmtWindow, ARightClickSelectsTheDepartmentAndOpensTheMenuWithoutReading)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // The tree needs a real size before its item rectangles mean anything, so the window is sized
    // and laid out before the click.
    w->resize(900, 600);
    QCoreApplication::processEvents();
    QTreeWidget *tree = Tree(w);
    const QRect rect = tree->visualItemRect(Node(w, kLitigation));
    // visualItemRect answers in viewport coordinates, and an item view receives its mouse events
    // there, so the click goes to the viewport and not to the tree.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, rect.center());
    EXPECT_EQ(tree->currentItem(), Node(w, kLitigation));
    // The test gets here with the menu still open, so the menu must be shown without waiting for a
    // choice.
    EXPECT_TRUE(w->GroupMenu()->isVisible());
    for (const char *entry : {"mGEditDept", "mGDelDept", "mGViewDept", "mGRenDept"})
        EXPECT_TRUE(Entry(w, entry)->isEnabled()) << entry;
    // The list is still every employee's.
    EXPECT_EQ(w->ShownDeptID(), QStringLiteral("ALL"));
    // Closed again so that the next check starts without a menu. The click that follows lands
    // three pixels above the lower edge of the viewport, below the seven nodes of the fixture.
    w->GroupMenu()->hide();
    // Over no node nothing opens; the group button opens the same menu.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(5, tree->viewport()->height() - 3));
    EXPECT_FALSE(w->GroupMenu()->isVisible());
    Click(w, "cmdGroupOpt");
    EXPECT_TRUE(w->GroupMenu()->isVisible());
    w->GroupMenu()->hide();
    // 查找 does nothing.
    MessageRecorder messages;
    // Stands ready for a dialog so that its count can prove there was none.
    ModalDriver driver({[](QDialog *) {}});
    Click(w, "cmdFind");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(driver.shown, 0);
    EXPECT_EQ(tree->currentItem(), Node(w, kLitigation));
}

TEST_P(DeptEmpMgmtWindow, DeleteQuestionsNameWhatGoesAndTheLibraryDeletesOnYes)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, kLaw));
    {
        // The recorder answers the question with No, so the entry can be tried here without losing
        // the department.
        MessageRecorder messages(MessageAnswer::No);
        Entry(w, "mGDelDept")->trigger();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定删除部门“[001] 律师部”吗？"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Question);
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
    }
    // The Delete key asks the same while the entry is enabled.
    {
        MessageRecorder messages(MessageAnswer::No);
        QTest::keyClick(Tree(w), Qt::Key_Delete);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你确定删除部门“[001] 律师部”吗？")});
        ASSERT_NO_FATAL_FAILURE(Select(w, kRoot));
        // Forgets the question asked on 律师部. On the root the entry is disabled, so the same key
        // must add nothing.
        messages.shown.clear();
        QTest::keyClick(Tree(w), Qt::Key_Delete);
        EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_NE(Node(w, kLaw), nullptr);

    // Yes: the library deletes, its notice rebuilds the tree, the root is selected again.
    ASSERT_NO_FATAL_FAILURE(Select(w, kOrphan));
    {
        MessageRecorder messages(MessageAnswer::Yes);
        // 孤立部 has neither employees nor sub-departments in the fixture, so nothing stands in the
        // way of this deletion.
        Entry(w, "mGDelDept")->trigger();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你确定删除部门“[004] 孤立部”吗？")});
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_dept WHERE _guid_ = $1"), {kOrphan}), QStringLiteral("0"));
    EXPECT_EQ(Node(w, kOrphan), nullptr);
    // The selected node itself went with its department, so the selection has to move to a node
    // that still exists.
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kRoot));
    EXPECT_FALSE(Entry(w, "mGDelDept")->isEnabled());

    // An employee: the question names him; Yes deletes him and the notice takes his row away.
    ASSERT_NO_FATAL_FAILURE(Select(w, kRoot));
    Click(w, "cmdRefresh");
    // Selecting works only on a row the list holds, and 王芳 has no department. The list of the root
    // is therefore read first.
    ASSERT_TRUE(List(w)->SelectDataItem(kWang));
    {
        MessageRecorder messages(MessageAnswer::No);
        Click(w, "cmdDelete");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除下面员工“王芳”吗？\r\n"));
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_EQ(Listed(w), (QStringList{kAdminEmp, kZhang, kLi, kWang}));
    }
    {
        MessageRecorder messages(MessageAnswer::Yes);
        Click(w, "cmdDelete");
        EXPECT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_emp WHERE _guid_ = $1"), {kWang}), QStringLiteral("0"));
    // No refresh is clicked after the answer, so the row must have left the list by itself. The
    // other three rows stay.
    EXPECT_EQ(Listed(w), (QStringList{kAdminEmp, kZhang, kLi}));
}

TEST_P(DeptEmpMgmtWindow, NoticesOfTheLibraryRebuildTheTreeAndSelectTheNewEmployee)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // A department added through the library's dialog appears in the tree at once.
    {
        MessageRecorder messages;
        // Has to be in place before the entry is triggered: the dialog is modal, so the steps that
        // fill it in and confirm it must already be waiting.
        ModalDriver driver({[&](QDialog *d) {
            FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("知识产权部"));
            FindControl<QLineEdit>(d, "txtID")->setText(QStringLiteral("005"));
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        Entry(w, "mGNewDept")->trigger();
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    // The guid is made while the department is stored, so the test finds it through the number
    // typed into the dialog.
    const QString added = Value(QStringLiteral("SELECT _guid_ FROM d_dept WHERE dept_id = '005'"));
    ASSERT_NE(Node(w, added), nullptr) << added.toStdString();
    EXPECT_EQ(Node(w, added)->text(0), QStringLiteral("[005] 知识产权部"));
    // The root was selected when the entry was triggered, and the new department goes directly
    // below it.
    EXPECT_EQ(Node(w, added)->parent(), Node(w, kRoot));

    // An employee added in another department while the root's list is shown: that department is
    // selected and listed, and the new employee focused.
    ASSERT_NO_FATAL_FAILURE(Select(w, kRoot));
    Click(w, "cmdRefresh");
    {
        MessageRecorder messages;
        ModalDriver driver({[&](QDialog *d) {
            FindControl<PucContactSelector>(d, "pcsContact")->SetContactData(kPerson);
            FindControl<QLineEdit>(d, "txtID")->setText(QStringLiteral("E10"));
            PcuDataCtrlHelper helper;
            // The department is chosen explicitly and differs from the selected node, so the
            // window has to move from the root to 行政部. If the choice fails, the assertion leaves
            // this step before OK is pressed.
            ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(FindControl<QComboBox>(d, "icDept"), kOffice));
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        Click(w, "cmdNew");
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
    const QString employee = Value(QStringLiteral("SELECT _guid_ FROM d_emp WHERE emp_id = 'E10'"));
    // The missing value is compared as text. It stops the test if no employee was stored, since
    // the checks below would then look for a key that means nothing.
    ASSERT_NE(employee, QStringLiteral("<null>"));
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kOffice));
    EXPECT_EQ(w->ShownDeptID(), kOffice);
    // 行政部 has no employees in the fixture, so the new one is its only row. Its key has to be
    // passed along because Listed knows only the seeded employees.
    EXPECT_EQ(Listed(w, {employee}), QStringList{employee});
    EXPECT_EQ(Focused(w), employee);
    // The move from the root to a department also has to bring the menu up to date, although
    // nobody clicked the tree.
    EXPECT_TRUE(Entry(w, "mGRenDept")->isEnabled());
}

TEST_P(DeptEmpMgmtWindow, NoticesTheWindowDoesNotServeOrWithoutDepartmentChangeNothing)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, kLaw));
    Click(w, "cmdRefresh");
    DataChangeListener *listener = Listener();
    ASSERT_NE(listener, nullptr);
    // An employee row with an empty department names no node to go to. Both notices below carry
    // it: the first has an id the window does not serve, the second one that it does serve.
    QString row = QStringLiteral("<row><col name=\"dept_guid\" value=\"\"/></row>");
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTUSER, kZhang, &row);
    listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTEMP, kWang, &row);
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kLaw));
    EXPECT_EQ(w->ShownDeptID(), kLaw);
    EXPECT_EQ(Listed(w), QStringList{kZhang});
    // A department deleted elsewhere: the tree is rebuilt, the list keeps its rows until read.
    Execute(QStringLiteral("UPDATE d_emp SET dept_guid = NULL WHERE _guid_ = $1"), {kZhang});
    Execute(QStringLiteral("DELETE FROM d_dept WHERE _guid_ = $1"), {kOrphan});
    // The changes above were made by SQL and send no notice, so it is sent by hand.
    listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTDEPT, kOrphan);
    EXPECT_EQ(Node(w, kOrphan), nullptr);
    // The selection survives the rebuild: 律师部 is selected again because it still exists.
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kLaw));
    // In the database 张明 no longer belongs to 律师部, so reading the list again would leave it empty.
    // That he is still shown proves that the notice rebuilt only the tree.
    EXPECT_EQ(Listed(w), QStringList{kZhang});
}

TEST_P(DeptEmpMgmtWindow, RefusedOrFailedDepartmentCommandsShowTheHostsText)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // 律师部 has an employee and a sub-department: the library's delete fails.
    ASSERT_NO_FATAL_FAILURE(Select(w, kLaw));
    {
        MessageRecorder messages(MessageAnswer::Yes);
        Entry(w, "mGDelDept")->trigger();
        // The first message is the question, answered with Yes, the second the failure. The text
        // of the failure comes from outside the window, so it only has to be present.
        ASSERT_EQ(messages.shown.size(), 2u) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.shown[1].icon, pelk::MessageIcon::Error);
        EXPECT_FALSE(messages.shown[1].text.isEmpty());
    }
    EXPECT_NE(Node(w, kLaw), nullptr);
    // A user without the department rights: the host refuses before any dialog.
    ASSERT_NO_FATAL_FAILURE(LogOnAs(kClerkUser, QStringLiteral("clerk"), kLi));
    // 律师部 is still selected, so both entries are enabled for the clerk too. Rights do not grey out
    // the menu; they are checked when the command runs.
    for (const char *entry : {"mGNewDept", "mGEditDept"}) {
        SCOPED_TRACE(entry);
        MessageRecorder messages;
        ModalDriver driver({[](QDialog *) {}});
        Entry(w, entry)->trigger();
        EXPECT_EQ(driver.shown, 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_FALSE(messages.shown[0].text.isEmpty());
        // The host's own text, not the window's.
        QString refusal = messages.shown[0].text;
        // An internal error code must not reach the user in place of a readable text.
        EXPECT_FALSE(refusal.contains(QStringLiteral("ERR#")));
    }
    // The employee commands likewise.
    ASSERT_TRUE(List(w)->SelectDataItem(kZhang));
    // The recorder starts only after the employee has been selected. He can be found because the
    // list still shows everyone from the opening: since then nodes were selected, but no list was
    // read.
    MessageRecorder messages;
    Click(w, "cmdEdit");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
}

TEST_P(DeptEmpMgmtWindow, EmployeeButtonsWithoutAFocusedRowSayWhatIsMissing)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, kOrphan));
    Click(w, "cmdRefresh");
    // 孤立部 has no employees, so reading it empties the list and takes away the focused row.
    EXPECT_EQ(Focused(w), QString());
    for (const char *name : {"cmdEdit", "cmdView", "cmdDelete"})
        EXPECT_FALSE(Enabled(w, name)) << name;
    // Pressed from code while disabled, they do nothing.
    MessageRecorder messages;
    Click(w, "cmdEdit");
    EXPECT_TRUE(messages.shown.empty());
    // A double click on a row edits it through the library; cancelling shows nothing.
    ASSERT_NO_FATAL_FAILURE(Select(w, kRoot));
    Click(w, "cmdRefresh");
    ModalDriver driver({[](QDialog *d) { EXPECT_TRUE(d->isVisible()); }});
    QString row;
    // The signal carries the row's text beside its key, so the text is fetched from the list
    // first, as it would come with a real double click.
    ASSERT_TRUE(List(w)->GetDataItem(kZhang, row));
    ASSERT_TRUE(List(w)->SelectDataItem(kZhang));
    Q_EMIT List(w)->RowDblClick(kZhang, row, QStringLiteral("emp_name"));
    // One dialog shows that the double click reached the edit command. The recorder from above is
    // still active, so it would also catch a message after the dialog closed.
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(DeptEmpMgmtWindow, ASkinChangesButtonAndTreeIconsAndKeepsWhatItLacks)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
    auto *listener = qobject_cast<SkinChangeListener *>(object);
    ASSERT_NE(listener, nullptr);
    // A picture of a single colour makes an icon recognisable by one pixel.
    const auto icon = [](const QColor &colour) {
        QPixmap picture(16, 16);
        picture.fill(colour);
        return QIcon(picture);
    };
    // Reads a pixel in the middle of the 16 by 16 picture. A null icon gives an invalid colour,
    // which equals neither red nor green, so a lost icon fails the comparison.
    const auto colourOf = [](const QIcon &i) {
        return i.isNull() ? QColor() : i.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
    };
    FakeSkin skin(QStringLiteral("first"));
    const char *buttons[][2] = {{"cmdRefresh", "btn.refresh.gif"}, {"cmdNew", "btn.add.gif"},
                                {"cmdEdit", "btn.edit.gif"},       {"cmdView", "btn.view.gif"},
                                {"cmdDelete", "btn.delete.gif"},   {"cmdGroupOpt", "btn.groupopt.gif"},
                                {"cmdFind", "btn.find.gif"}};
    for (const auto &b : buttons)
        skin.icons.insert(QLatin1String(b[1]), icon(Qt::red));
    // Green sets the folder apart from the red buttons. The open folder is left out on purpose of
    // the check below: a skin may bring only one of the two.
    skin.icons.insert(QStringLiteral("img.folder"), icon(Qt::green));
    IPelkSkin *current = &skin;
    listener->NotifySkinChange(current);
    for (const auto &b : buttons) {
        EXPECT_EQ(colourOf(FindControl<QPushButton>(w, b[0])->icon()), QColor(Qt::red)) << b[0];
        // The fake skin notes the mask that each icon was asked for with, so the request is
        // checked as well as the picture.
        EXPECT_EQ(skin.masks.value(QLatin1String(b[1])), QStringLiteral("@pic")) << b[1];
    }
    // Only the closed folder: the nodes show it, selected too.
    EXPECT_EQ(w->TreeImageKeys(), QStringList{QStringLiteral("img.folder")});
    EXPECT_EQ(colourOf(Node(w, kLaw)->icon(0)), QColor(Qt::green));
    FakeSkin bare(QStringLiteral("bare"));
    current = &bare;
    listener->NotifySkinChange(current);
    // A skin without icons is treated in two ways: the buttons keep the red picture of the skin
    // before, while the tree drops its pictures and its nodes have none.
    EXPECT_EQ(colourOf(FindControl<QPushButton>(w, "cmdFind")->icon()), QColor(Qt::red));
    EXPECT_TRUE(w->TreeImageKeys().isEmpty());
    EXPECT_TRUE(Node(w, kLaw)->icon(0).isNull());
}

TEST_P(DeptEmpMgmtWindow, LaysOutAtLeastItsMinimumAndShowsItsTextsUnclipped)
{
    frmCHLDeptEmpMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    ASSERT_TRUE(List(w)->SelectDataItem(kLi));
    // The smallest layout: at least 360 by 240, and wide enough for both panes' buttons.
    w->resize(1, 1);
    QCoreApplication::processEvents();
    // The smallest size is read back and not written down, because the width depends on the
    // buttons and so on the font in use.
    const QRect smallest = splitter->geometry();
    EXPECT_EQ(smallest.topLeft(), QPoint(1, 1));
    // The splitter lies one pixel inside the window on each side, so 360 by 240 leaves 358 by 238.
    // The width is only a lower bound, since the buttons may need more; the height is exact.
    EXPECT_GE(smallest.width(), 358);
    EXPECT_EQ(smallest.height(), 238);
    // Adds the two pixels of the border again, which gives the window size at which the layout
    // stops shrinking.
    const QSize minimum(smallest.width() + 2, smallest.height() + 2);
    struct Size
    {
        QSize window;
        QRect splitter;
    } const sizes[] = {
        {QSize(200, 150), smallest},
        {minimum, smallest},
        {QSize(900, 600), QRect(1, 1, 898, 598)},
    };
    // Below the minimum the splitter keeps its size and reaches beyond the window, as at 200 by
    // 150. Above it the splitter follows: 900 by 600 gives 898 by 598.
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.window.width());
        w->resize(size.window);
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter->geometry(), size.splitter);
        Grab(w, QStringLiteral("frmCHLDeptEmpMgmt"));
        ExpectTextsUnclipped(w, {QStringLiteral("Label3")});
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->width(), 100);
        // The lower bounds of the two panes already add up to 460, which is why the smallest width
        // above cannot be fixed at 358.
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 360);
    }
    // geometry is relative to the parent widget, so only buttons of the same pane are compared
    // with each other.
    const auto geometry = [w](const char *name) { return FindControl<QPushButton>(w, name)->geometry(); };
    // 查看 at the right, then 删除, 修改 and 新建 to its left, all of one size and top.
    EXPECT_LT(geometry("cmdNew").left(), geometry("cmdEdit").left());
    EXPECT_LT(geometry("cmdEdit").left(), geometry("cmdDelete").left());
    EXPECT_LT(geometry("cmdDelete").left(), geometry("cmdView").left());
    EXPECT_EQ(geometry("cmdNew").size(), geometry("cmdView").size());
    EXPECT_EQ(geometry("cmdNew").top(), geometry("cmdView").top());
    // 组操作 left and 查找 right under the tree.
    EXPECT_LT(geometry("cmdGroupOpt").right(), geometry("cmdFind").left());
    EXPECT_EQ(geometry("cmdGroupOpt").top(), geometry("cmdFind").top());
    // Minimised, the window keeps its layout.
    const QRect before = splitter->geometry();
    // Minimising can bring a layout pass at a meaningless size. The splitter must come out of it
    // with the rectangle it had before.
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->geometry(), before);
}

// Runs every TEST_P above once for each backend, so a test may not rely on the SQL dialect of one
// of them. The backend appears in the name of the test, which shows where a failure happened.
INSTANTIATE_TEST_SUITE_P(Backends, DeptEmpMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
