// SPDX-License-Identifier: GPL-3.0-or-later
// The case-reason window opened by "casereason.mgmt" on a seeded firm database of both backends, with
// the installed definitions and a master-data library (TestLibs/TestReasonMgmtLib.h) that writes
// through the same definitions and raises the same events: the tree and its failures, the node and
// list rules, the lists and their columns, the commands and prompts, the change events and the layout.
#include "CaseReasonTestData.h"
#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"
#include "TestLibs/mgmt/TestReasonMgmtLib.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"
#include "frmCHLCaseReasonMgmt.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PucDataList.h"
#include "PucListView.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace CaseReasonTestData;
using pelk::MessageAnswer;

// SetUp logs this user on together with this employee, so each test here runs with the rights that
// the database gives to one account.
const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
// Used twice in SetUp: to write the library XML the host starts from, and to fetch the running
// object from the library manager. Both must be the same name, or the fixture would not get hold
// of the library it started.
const QString kLib = QStringLiteral("HostTestLibs.TestReasonMgmtLib");
// The foreground colour expected on user categories. System categories and roots are tested for
// having no brush at all, not for another colour.
const QColor kBlue(0, 0, 255);

// Every seeded row a list may show, in this order.
const QStringList kAllRows{kReasonLoan, kReasonPrivateLoan, kReasonSale, kReasonTheft, kReasonOther,
                           kFsCompany,  kFsReview,          kZcLabour};

// Runs each test against a freshly seeded database with a host, a logged-on user and the test
// library. A test drives the window through its real controls, and the library records each
// command it receives and answers as Set told it. The tests then compare three things: what was
// sent, what the window shows and which message boxes came up. Controls are found by object name,
// so renaming one in the window breaks the helpers below.
class CaseReasonMgmtWindow : public HostOnTestDatabase
{
protected:
    // The same text goes to seededFirm here and to seedFirmDatabase in SetUp. Change both
    // together.
    CaseReasonMgmtWindow() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    // The order matters: the rows are written before the host exists, the engine is connected
    // before the user is looked up and logged on, and the library starts after that. The calls
    // that may fail fatally are wrapped in ASSERT_NO_FATAL_FAILURE, because an ASSERT inside a
    // called function leaves only that function and SetUp would otherwise run on.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        // Seed gets a callback instead of a connection, so its rows are written through the
        // fixture's own connection and the same Execute the tests use.
        Seed([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        // The right keys of the commands the library answers that the seed does not hold yet.
        qint32 n = 0;
        // WHERE NOT EXISTS leaves a command that the seed already holds as it is. The counter
        // moves on for skipped commands too, so the path strings may have gaps but do not repeat:
        // the first command gets 99040001, the second 99040002. The casts state one type for $1,
        // which stands in three places of the statement.
        for (const QString &command : TestReasonMgmtLib::ReasonMgmtCommands())
            Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) "
                                   "SELECT CAST($1 AS VARCHAR(100)), CAST($2 AS VARCHAR(100)), CAST($1 AS VARCHAR(100)) "
                                   "WHERE NOT EXISTS (SELECT 1 FROM s_sys_func WHERE func_uid = CAST($1 AS VARCHAR(100)))"),
                    {command, QStringLiteral("9904%1").arg(++n, 4, 10, QLatin1Char('0'))});

        ASSERT_NO_FATAL_FAILURE(CreateHost());
        host->Registries().CreateDataChangeListeners();
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        // Starts as null, and qobject_cast turns null into null, so a lookup query that hands
        // nothing back ends at the assertion on the cast although its own result is not tested.
        QObject *object = nullptr;
        // The lookup cache in the test's own folder, not the working folder.
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        // The host checks commands against the database rights of this user.
        // ARefusedCategoryCommandShowsTheHostsError takes one such right away again to provoke a
        // refusal.
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kAdminUser, QStringLiteral("admin"), kAdminEmp)))
            << user->GetLastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path(), HostFixture::LibXml(kLib)));
        // dynamic_cast goes across from the returned module object to its QObject part and gives
        // null if there is none. The fixture needs that part because it reads and steers the
        // library through dynamic properties alone.
        lib = dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(kLib));
        ASSERT_NE(lib, nullptr);
        phost::RegisterMgmtWindows();
    }

    // The window goes first, while the host and the library it works with still exist. The library
    // pointer is dropped before the base class tears down the rest, as the fixture does not own
    // that object.
    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLCaseReasonMgmt"));
        lib = nullptr;
        HostOnTestDatabase::TearDown();
    }

    // Runs on the fixture's own connection, not through the host's engine. Both are opened with
    // the same connection string, so a change made here is seen by the host, as with the right
    // deleted in the refusal test.
    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // Opens the window the way the program does, by running its command, and then looks for it
    // among the visible top-level widgets, since RunCmd hands back no window. EXPECT is used
    // because gtest's ASSERT macros need a function returning void. The result can therefore be
    // null, and each test checks it before going on.
    frmCHLCaseReasonMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("casereason.mgmt"))))
            << host->GetLastError().toStdString();
        frmCHLCaseReasonMgmt *found = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmCHLCaseReasonMgmt" && window->isVisible())
                found = qobject_cast<frmCHLCaseReasonMgmt *>(window);
        }
        EXPECT_NE(found, nullptr);
        return found;
    }

    static QTreeWidget *Tree(frmCHLCaseReasonMgmt *w) { return FindControl<QTreeWidget>(w, "tvGroup"); }
    static PucDataList *List(frmCHLCaseReasonMgmt *w) { return FindControl<PucDataList>(w, "pdlList"); }

    // Tree items carry their ID with a leading K in UserRole, so root "@01" is found under "K@01".
    // Walks the whole tree and gives null if no item has the key. Look a node up again after a
    // change to the categories, because a rebuilt tree has new items.
    static QTreeWidgetItem *Node(frmCHLCaseReasonMgmt *w, const QString &sID)
    {
        const QString key = QStringLiteral("K") + sID;
        for (QTreeWidgetItemIterator it(Tree(w)); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        }
        return nullptr;
    }

    // Gives the direct children only, in tree order, with the leading K cut off again. A null node
    // gives an empty list, just like a node without children.
    static QStringList ChildIDs(QTreeWidgetItem *node)
    {
        QStringList ids;
        for (int i = 0; node && i < node->childCount(); ++i)
            ids.append(node->child(i)->data(0, Qt::UserRole).toString().mid(1));
        return ids;
    }

    // Selects the node as a click does, reading nothing.
    static void Select(frmCHLCaseReasonMgmt *w, const QString &sID)
    {
        QTreeWidgetItem *node = Node(w, sID);
        ASSERT_NE(node, nullptr) << sID.toStdString();
        // Setting the item that is already current changes nothing and emits no
        // currentItemChanged. A test that needs the window to react must come from another node.
        Tree(w)->setCurrentItem(node);
    }

    // Selects the node and reads its list with the button.
    static void Read(frmCHLCaseReasonMgmt *w, const QString &sID)
    {
        ASSERT_NO_FATAL_FAILURE(Select(w, sID));
        // click() does nothing on a disabled button, so this relies on the selection having
        // enabled it. The check that follows catches an ignored click, except when this node's
        // list was the shown one already.
        FindControl<QPushButton>(w, "cmdRefresh")->click();
        ASSERT_EQ(w->ShownListID(), sID);
    }

    // Finds a menu entry by its object name, not by its text, and gives null for an unknown name.
    // trigger() on a disabled action does nothing, the same as choosing a greyed entry.
    static QAction *Entry(frmCHLCaseReasonMgmt *w, const char *sName)
    {
        return w->GroupMenu()->findChild<QAction *>(QString::fromLatin1(sName));
    }

    // Behaves like a user's click: a disabled button swallows it. Tests use this to show that a
    // disabled command sends nothing.
    static void Click(frmCHLCaseReasonMgmt *w, const char *sButton)
    {
        FindControl<QPushButton>(w, sButton)->click();
    }

    static bool Enabled(frmCHLCaseReasonMgmt *w, const char *sButton)
    {
        return FindControl<QPushButton>(w, sButton)->isEnabled();
    }

    // The seeded rows the list shows, in the order of kAllRows, and any other row at the end.
    static QStringList Listed(frmCHLCaseReasonMgmt *w, const QStringList &cOthers = {})
    {
        // Asks the list for each known key instead of walking its rows. The result therefore tells
        // which rows are present, not their order on screen, and a row whose key is in neither
        // kAllRows nor cOthers does not show up in it.
        QStringList listed;
        for (const QString &key : kAllRows + cOthers) {
            if (List(w)->GetReportRecordByKeyValue(key))
                listed.append(key);
        }
        return listed;
    }

    // Gives the key of the focused row, and on request the key of the row it hangs under. With no
    // row focused the key is expected to be empty, which the test of the item buttons uses for a
    // category without rows.
    static QString Focused(frmCHLCaseReasonMgmt *w, QString *sParent = nullptr)
    {
        QString key;
        QString row;
        QString parent;
        List(w)->GetFocusedDataItemKey(key, &row, &parent);
        if (sParent)
            *sParent = parent;
        return key;
    }

    // The row has to be in the list that is shown now, so read the right node first.
    static void Focus(frmCHLCaseReasonMgmt *w, const QString &sKey)
    {
        ASSERT_TRUE(List(w)->SelectDataItem(sKey)) << sKey.toStdString();
    }

    // The list's double-click event for the row, as the list raises it.
    static void DoubleClickRow(frmCHLCaseReasonMgmt *w, const QString &sKey)
    {
        QString row;
        ASSERT_TRUE(List(w)->GetDataItem(sKey, row)) << sKey.toStdString();
        // The signal is emitted directly, so no mouse event happens and the focus does not move.
        // Callers focus the row beforehand, as a real double click would.
        Q_EMIT List(w)->RowDblClick(sKey, row, QStringLiteral("_name_"));
    }

    // The library keeps two lists in step: entry n of "names" is the name of a command and entry n
    // of "commands" is its full XML. Both grow until ClearSent, so clear them before the action
    // whose commands are to be counted.
    QStringList SentNames() const { return lib->property("names").toStringList(); }
    QStringList SentCommands() const { return lib->property("commands").toStringList(); }
    // Empties only the record of what was sent. The answers prepared with Set stay in force.
    void ClearSent() const
    {
        lib->setProperty("names", QStringList());
        lib->setProperty("commands", QStringList());
    }

    // Prepares the library's answer to one command under the property "setting.command", such as
    // "result.mgmt.delcasereason". The settings used here are "result" (fail or cancel), "error"
    // (the text of a failure) and "row" (what the dialog saves). A value holds until it is set
    // again, so a later step inherits it.
    void Set(const QString &sSetting, const QString &sCommand, const QString &sValue) const
    {
        lib->setProperty(QString(sSetting + u'.' + sCommand).toUtf8().constData(), sValue);
    }

    // Builds the XML of a row from "name=value" pairs. The split is at the first equals sign only,
    // so a value may contain more of them: "index_str=6" becomes the column index_str with the
    // value 6.
    static QString Row(const QStringList &cPairs)
    {
        PcuGeneralItems row;
        for (const QString &pair : cPairs)
            row.Add(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // An unreadable command gives an empty string, the same as an option with an empty value.
    // Where an empty value is expected, check OptionCount as well.
    static QString Option(const QString &sCmdXml, const QString &sName)
    {
        PcuGeneralItems command;
        return command.Parse(sCmdXml) ? command.GetItemValueByName(sName) : QString();
    }

    // Returns -1 for a command that cannot be parsed, so that it cannot pass for a command without
    // options, which counts 0.
    static qint32 OptionCount(const QString &sCmdXml)
    {
        PcuGeneralItems command;
        return command.Parse(sCmdXml) ? command.Count() : -1;
    }

    pelk::db::Connection conn;
    // Not owned. Valid from the end of SetUp until TearDown clears it.
    QObject *lib = nullptr;
};

} // namespace

// Checks the state right after opening, before any input: the shape, texts and colours of the
// tree, the list read for root 1, the buttons and the menu.
TEST_P(CaseReasonMgmtWindow, OpensWithTheCategoryTreeAndEveryCaseReason)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("案由管理"));
    QTreeWidget *tree = Tree(w);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    const struct
    {
        QString id;
        QString text;
    } roots[] = {{QStringLiteral("@01"), QStringLiteral("诉讼类案由类别")},
                 {QStringLiteral("@02"), QStringLiteral("非诉讼类业务类型")},
                 {QStringLiteral("@03"), QStringLiteral("仲裁类业务类型")}};
    for (int i = 0; i < 3; ++i) {
        // Comparing item pointers proves two things at once: the root with this ID exists, and it
        // stands at this position.
        EXPECT_EQ(tree->topLevelItem(i), Node(w, roots[i].id));
        EXPECT_EQ(tree->topLevelItem(i)->text(0), roots[i].text);
    }
    // Three levels under root 1; the category whose parent is gone stands at the top.
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@01"))), (QStringList{kCatCivil, kCatCriminal, kCatOrphan}));
    EXPECT_EQ(ChildIDs(Node(w, kCatCivil)), (QStringList{kCatLabour, kCatContract}));
    EXPECT_EQ(ChildIDs(Node(w, kCatContract)), QStringList{kCatSale});
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@02"))), QStringList());
    EXPECT_EQ(Node(w, kCatSale)->text(0), QStringLiteral("010101 买卖合同"));
    EXPECT_EQ(Node(w, kCatCivil)->data(0, Qt::UserRole + 1).toString(), QStringLiteral("1"));
    // User categories blue; system categories and roots in the default colour; everything expanded.
    for (const QString &id : {kCatContract, kCatSale, kCatCriminal, kCatOrphan})
        EXPECT_EQ(Node(w, id)->foreground(0).color(), kBlue) << id.toStdString();
    // An item without a colour of its own has a default brush, whose style is NoBrush, and the
    // view then paints with its palette. Comparing colours would not show this, as a default brush
    // also reports a colour, black.
    for (const QString &id : {kCatCivil, kCatLabour, QStringLiteral("@01"), QStringLiteral("@02")})
        EXPECT_EQ(Node(w, id)->foreground(0).style(), Qt::NoBrush) << id.toStdString();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        EXPECT_TRUE((*it)->isExpanded());

    // Root 1 selected and its list read: every case reason, the child reason under its parent.
    EXPECT_EQ(tree->currentItem(), Node(w, QStringLiteral("@01")));
    EXPECT_EQ(w->ShownListID(), QStringLiteral("@01"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("诉讼类案由类别"));
    EXPECT_EQ(Listed(w), (QStringList{kReasonLoan, kReasonPrivateLoan, kReasonSale, kReasonTheft, kReasonOther}));
    // The child reason is focused because the parent key can be read only from the focused row.
    // That the parent comes back as kReasonLoan shows the row hangs under it and does not stand
    // beside it.
    ASSERT_NO_FATAL_FAILURE(Focus(w, kReasonPrivateLoan));
    QString parent;
    EXPECT_EQ(Focused(w, &parent), kReasonPrivateLoan);
    EXPECT_EQ(parent, kReasonLoan);
    // A negative index means that the list has no such column. The category name column belongs to
    // the lists of case reasons, not to those of business types.
    EXPECT_GE(List(w)->GetReportControlColItemIndex(QStringLiteral("reason_cat_name")), 0);
    // "新建" works at once; the refresh button waits for the next node click.
    EXPECT_TRUE(Enabled(w, "cmdNew"));
    EXPECT_FALSE(Enabled(w, "cmdRefresh"));
    Select(w, QStringLiteral("@02"));
    EXPECT_TRUE(Enabled(w, "cmdRefresh"));

    // The tree menu, in order.
    QStringList entries;
    for (QAction *action : w->GroupMenu()->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // The shortcut is part of the entry's text, after a tab, so it is compared along with the
    // caption. Separators are written as "-" to fix the grouping too.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("读取案由/业务类型"), QStringLiteral("-"),
                                    QStringLiteral("添加案由分类"), QStringLiteral("修改案由分类"),
                                    QStringLiteral("删除案由分类\tDel"), QStringLiteral("查看案由分类"),
                                    QStringLiteral("-"), QStringLiteral("刷新\tF5")}));
}

TEST_P(CaseReasonMgmtWindow, ACategoryBeforeItsParentStopsTheTreeWithAnErrorBox)
{
    // Highest index first: 刑事 ("02") can be placed, 买卖合同 ("010101") names a parent not yet there.
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The installed definition has to be removed and replaced before Open, because the tree is
    // read while the window opens. The replacement returns the same columns but sorts downwards
    // and leaves out the category whose parent is gone, so the box can only be about 买卖合同, whose
    // parent comes after it in this order.
    ASSERT_TRUE(engine->RemoveFunctionDef(QStringLiteral("reasoncat.getitems")));
    QString report;
    ASSERT_TRUE(engine->LoadFunctionDefsXml(
        QStringLiteral("<functionlib><functiondef name=\"reasoncat.getitems\"><function name=\"public.getdata\">"
                       "<param name=\"sql\">SELECT _guid_, _pguid_, index_str, _name_, system_flag "
                       "FROM s_l_case_reason_cat WHERE _guid_ &lt;&gt; '%1' ORDER BY index_str DESC</param>"
                       "</function></functiondef></functionlib>")
            .arg(kCatOrphan),
        report))
        << report.toStdString();
    // Set up before Open so that a box raised during opening is recorded.
    MessageRecorder messages;
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    // The message has to name the parent that was not found, by its ID.
    EXPECT_TRUE(messages.shown[0].text.contains(kCatContract)) << messages.shown[0].text.toStdString();
    // Categories placed before the failure stay: "02" comes first in the descending order and
    // hangs under root 1. Nothing after the failing row is added, not even 民事, which could have
    // been placed.
    EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@01"))), QStringList{kCatCriminal});
    EXPECT_EQ(Node(w, kCatCriminal)->foreground(0).color(), kBlue);
    // The rest of the start goes on: root 1 selected and read.
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@01")));
    EXPECT_EQ(Listed(w).size(), 5);
}

// Selecting and reading are separate steps: a selection only switches the menu entries, and the
// list stays until a read is asked for. Each row of the table starts from the node that the row
// before it left selected.
TEST_P(CaseReasonMgmtWindow, ANodeClickSetsTheMenuAndReadsNothing)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    struct Row
    {
        const char *name;
        QString node; // empty: no node selected
        bool newCat, editCat, delCat, viewCat;
    };
    // Begins with @02 because root 1 is already selected after opening and selecting it again
    // would change nothing. New categories are allowed under root 1 and under categories, also
    // system ones. Editing and deleting need a user category, and viewing needs a category of
    // either sort.
    const Row rows[] = {
        {"non-litigation root", QStringLiteral("@02"), false, false, false, false},
        {"root 1", QStringLiteral("@01"), true, false, false, false},
        {"arbitration root", QStringLiteral("@03"), false, false, false, false},
        {"user category", kCatContract, true, true, true, true},
        {"system category", kCatCivil, true, false, false, true},
        {"no node", QString(), false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.node.isEmpty())
            Tree(w)->setCurrentItem(nullptr);
        else
            ASSERT_NO_FATAL_FAILURE(Select(w, row.node));
        EXPECT_EQ(Entry(w, "mGNewReasonCat")->isEnabled(), row.newCat);
        EXPECT_EQ(Entry(w, "mGEditReasonCat")->isEnabled(), row.editCat);
        EXPECT_EQ(Entry(w, "mGDelReasonCat")->isEnabled(), row.delCat);
        EXPECT_EQ(Entry(w, "mGViewReasonCat")->isEnabled(), row.viewCat);
        EXPECT_TRUE(Entry(w, "mGLoadData")->isEnabled());
        EXPECT_TRUE(Entry(w, "mGRefresh")->isEnabled());
        EXPECT_TRUE(Enabled(w, "cmdGroupOpt"));
        // Expected enabled even with no node selected, as the refresh button follows the change of
        // selection and not the kind of node.
        EXPECT_TRUE(Enabled(w, "cmdRefresh"));
        // The list is the one read at opening.
        EXPECT_EQ(w->ShownListID(), QStringLiteral("@01"));
        EXPECT_EQ(Listed(w).size(), 5);
    }
    // Keys act only while their entry is enabled: Delete on a root asks nothing.
    ASSERT_NO_FATAL_FAILURE(Select(w, QStringLiteral("@03")));
    // Answers Yes, so that a prompt raised by mistake would go on to send a delete command, which
    // the last check of this test would also catch.
    MessageRecorder messages(MessageAnswer::Yes);
    QTest::keyClick(Tree(w), Qt::Key_Delete);
    EXPECT_TRUE(messages.shown.empty());
    // Return in the tree reads the selected node, like the refresh button, so the shown list moves
    // from @01 to @03.
    QTest::keyClick(Tree(w), Qt::Key_Return);
    EXPECT_EQ(w->ShownListID(), QStringLiteral("@03"));
    EXPECT_EQ(Listed(w), QStringList{kZcLabour});
    EXPECT_TRUE(SentNames().isEmpty());
}

// Tells rebuilt columns from kept ones by a width. The description column is set to 333 before
// each read. If it is still 333 afterwards the columns were kept, and if it is back at 180 they
// were set up anew.
TEST_P(CaseReasonMgmtWindow, EachNodeReadsItsListAndColumnsChangeOnlyBetweenKinds)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    PucDataList *list = List(w);
    QHeaderView *header = list->DataListControl()->header();
    struct Row
    {
        const char *name;
        QString node;
        QStringList rows;
        QString path;
        bool columnsSetAgain;
    };
    // The order of the rows counts, since the last field depends on the step before. The window
    // opens on root 1, so going to a category keeps the columns. From @02 to @03 they are set
    // again although both lists show the type column, so the two kinds of business type count as
    // different.
    const Row rows[] = {
        {"root 1 to a category", kCatContract, {kReasonLoan, kReasonPrivateLoan},
         QStringLiteral("诉讼类案由类别\\01 民事\\0101 合同纠纷"), false},
        {"to a third-level category", kCatSale, {kReasonSale}, QStringLiteral("诉讼类案由类别\\01 民事\\0101 合同纠纷\\010101 买卖合同"),
         false},
        {"a category without reasons of its own", kCatCivil, {}, QStringLiteral("诉讼类案由类别\\01 民事"), false},
        {"to non-litigation", QStringLiteral("@02"), {kFsCompany, kFsReview}, QStringLiteral("非诉讼类业务类型"), true},
        {"non-litigation again", QStringLiteral("@02"), {kFsCompany, kFsReview}, QStringLiteral("非诉讼类业务类型"), false},
        {"to arbitration", QStringLiteral("@03"), {kZcLabour}, QStringLiteral("仲裁类业务类型"), true},
        {"back to a category", kCatCriminal, {kReasonTheft}, QStringLiteral("诉讼类案由类别\\02 刑事"), true},
        {"to root 1", QStringLiteral("@01"), {kReasonLoan, kReasonPrivateLoan, kReasonSale, kReasonTheft, kReasonOther},
         QStringLiteral("诉讼类案由类别"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A width the user gave the description column survives only while the columns stay.
        const qint32 desc = list->GetReportControlColItemIndex(QStringLiteral("_desc_"));
        ASSERT_GE(desc, 0);
        header->resizeSection(desc, 333);
        ASSERT_NO_FATAL_FAILURE(Read(w, row.node));
        EXPECT_EQ(Listed(w), row.rows);
        EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), row.path);
        // The column index is looked up again after the read, because a new set of columns may put
        // the description at another position.
        EXPECT_EQ(header->sectionSize(list->GetReportControlColItemIndex(QStringLiteral("_desc_"))),
                  row.columnsSetAgain ? 180 : 333);
        const bool bizTypes = row.node == u"@02" || row.node == u"@03";
        EXPECT_EQ(list->GetReportControlColItemIndex(QStringLiteral("_type_")) >= 0, bizTypes);
        EXPECT_EQ(list->GetReportControlColItemIndex(QStringLiteral("reason_cat_name")) >= 0, !bizTypes);
    }
}

// Which command a button sends depends on the shown list, and its options depend on that list and
// the focused row. Clicks on disabled buttons are part of the test: they must send nothing.
TEST_P(CaseReasonMgmtWindow, ItemButtonsSendTheCommandOfTheShownListAndFocusedRow)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // A cancelled dialog is recorded as sent but saves nothing, so the seeded rows stay the same
    // for all the cases of the table.
    for (const QString &command : TestReasonMgmtLib::ReasonMgmtCommands())
        Set(QStringLiteral("result"), command, QStringLiteral("cancel"));
    struct Row
    {
        const char *name;
        QString list;
        QString row;     // focused first; empty: no row is focused
        bool system;     // a system row: edit and delete disabled
        QString sent[4]; // new, edit, view, double click (delete has its own test)
    };
    // An empty string in "sent" means that nothing may be sent. A double click edits a user row
    // but only views a system row, which is why the last entry differs between kReasonLoan and
    // kReasonSale.
    const Row rows[] = {
        {"root 1, user row", QStringLiteral("@01"), kReasonLoan, false,
         {QStringLiteral("mgmt.newcasereason"), QStringLiteral("mgmt.editcasereason"),
          QStringLiteral("mgmt.viewcasereason"), QStringLiteral("mgmt.editcasereason")}},
        {"category, system row", kCatSale, kReasonSale, true,
         {QStringLiteral("mgmt.newcasereason"), QString(), QStringLiteral("mgmt.viewcasereason"),
          QStringLiteral("mgmt.viewcasereason")}},
        {"non-litigation, system row", QStringLiteral("@02"), kFsCompany, true,
         {QStringLiteral("mgmt.newbiztypefs"), QString(), QStringLiteral("mgmt.viewbiztypefs"),
          QStringLiteral("mgmt.viewbiztypefs")}},
        {"non-litigation, user row", QStringLiteral("@02"), kFsReview, false,
         {QStringLiteral("mgmt.newbiztypefs"), QStringLiteral("mgmt.editbiztypefs"),
          QStringLiteral("mgmt.viewbiztypefs"), QStringLiteral("mgmt.editbiztypefs")}},
        {"arbitration, user row", QStringLiteral("@03"), kZcLabour, false,
         {QStringLiteral("mgmt.newbiztypezc"), QStringLiteral("mgmt.editbiztypezc"),
          QStringLiteral("mgmt.viewbiztypezc"), QStringLiteral("mgmt.editbiztypezc")}},
        {"a category without rows", kCatCivil, QString(), false,
         {QStringLiteral("mgmt.newcasereason"), QString(), QString(), QString()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Read(w, row.list));
        if (!row.row.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(Focus(w, row.row));
        }
        EXPECT_EQ(Focused(w), row.row);
        EXPECT_TRUE(Enabled(w, "cmdNew"));
        EXPECT_EQ(Enabled(w, "cmdEdit"), !row.row.isEmpty() && !row.system);
        EXPECT_EQ(Enabled(w, "cmdDelete"), !row.row.isEmpty() && !row.system);
        EXPECT_EQ(Enabled(w, "cmdView"), !row.row.isEmpty());
        // Steps 0 to 2 click new, edit and view, and step 3 is the double click. The record is
        // cleared before each one, so at most one command is expected and it stands at position 0.
        for (int i = 0; i < 4; ++i) {
            ClearSent();
            if (i == 3) {
                if (!row.row.isEmpty()) {
                    ASSERT_NO_FATAL_FAILURE(DoubleClickRow(w, row.row));
                }
            } else {
                Click(w, i == 0 ? "cmdNew" : i == 1 ? "cmdEdit" : "cmdView");
            }
            const QStringList sent = SentCommands();
            ASSERT_EQ(sent.size(), row.sent[i].isEmpty() ? 0 : 1) << i;
            if (sent.isEmpty())
                continue;
            EXPECT_EQ(SentNames().value(0), row.sent[i]) << i;
            // A new case reason carries its category in an option that is present even when empty:
            // for kCatSale it holds that key, for root 1 it holds nothing. The count of 1 tells an
            // empty option from one left out.
            if (i == 0 && row.sent[0] == u"mgmt.newcasereason") {
                EXPECT_EQ(OptionCount(sent[0]), 1);
                EXPECT_EQ(Option(sent[0], QStringLiteral("reason_cat_guid")),
                          row.list == u"@01" ? QString() : row.list);
            } else if (i == 0) {
                // A new business type has no category to hand over, so its command goes out
                // without options.
                EXPECT_EQ(OptionCount(sent[0]), 0);
            } else {
                EXPECT_EQ(OptionCount(sent[0]), 1);
                EXPECT_EQ(Option(sent[0], QStringLiteral("guid")), row.row);
            }
        }
    }
}

// Covers both kinds of delete, for a list row and for a category, each once refused at the prompt
// and once confirmed, and finally a delete that the library itself turns down.
TEST_P(CaseReasonMgmtWindow, DeletePromptsDefaultToNoAndTheDeletedGoesWithItsChildren)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Focus(w, kReasonLoan));
    {
        // Each recorder lives in its own block, so its count starts at zero and the answer changes
        // from No to Yes between the blocks.
        MessageRecorder messages(MessageAnswer::No);
        Click(w, "cmdDelete");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除以下项目“借款合同纠纷”吗？\r\n"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Question);
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
        // The second button of a Yes/No box is No, so pressing Return by accident deletes nothing.
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_TRUE(SentNames().isEmpty());
    }
    {
        MessageRecorder messages(MessageAnswer::Yes);
        Click(w, "cmdDelete");
        EXPECT_EQ(SentNames(), QStringList{QStringLiteral("mgmt.delcasereason")});
        EXPECT_EQ(Option(SentCommands().value(0), QStringLiteral("guid")), kReasonLoan);
        // The event removes the row and the reason shown under it; nothing is read again.
        EXPECT_EQ(Listed(w), (QStringList{kReasonSale, kReasonTheft, kReasonOther}));
        // The prompt is the only box. A successful delete is not confirmed by another message.
        EXPECT_EQ(messages.shown.size(), 1u);
    }

    ClearSent();
    ASSERT_NO_FATAL_FAILURE(Select(w, kCatCriminal));
    {
        MessageRecorder messages(MessageAnswer::No);
        w->GroupMenu()->findChild<QAction *>(QStringLiteral("mGDelReasonCat"))->trigger();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定删除案由分类“02 刑事”吗？"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_TRUE(SentNames().isEmpty());
    }
    {
        MessageRecorder messages(MessageAnswer::Yes);
        // The Delete key is used here and the menu entry above, so that both ways are shown to
        // lead to the same prompt.
        QTest::keyClick(Tree(w), Qt::Key_Delete);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(SentNames(), QStringList{QStringLiteral("mgmt.delcasereasoncat")});
        EXPECT_EQ(Option(SentCommands().value(0), QStringLiteral("guid")), kCatCriminal);
        EXPECT_EQ(ChildIDs(Node(w, QStringLiteral("@01"))), (QStringList{kCatCivil, kCatOrphan}));
        EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@01")));
    }
    // A refused delete shows the library's error and changes nothing.
    ASSERT_NO_FATAL_FAILURE(Focus(w, kReasonTheft));
    // The row of kReasonTheft is still listed although its category kCatCriminal was deleted
    // above, and it serves here for the failing delete.
    Set(QStringLiteral("result"), QStringLiteral("mgmt.delcasereason"), QStringLiteral("fail"));
    Set(QStringLiteral("error"), QStringLiteral("mgmt.delcasereason"), QStringLiteral("该案由已被使用。"));
    MessageRecorder messages(MessageAnswer::Yes);
    Click(w, "cmdDelete");
    // The prompt comes first and the library's error second. The prompt is still needed, because
    // the failure is known only once the command has run.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("该案由已被使用。"));
    EXPECT_EQ(messages.shown[1].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(Listed(w), (QStringList{kReasonSale, kReasonTheft, kReasonOther}));
}

// After a dialog has saved, the window reads again the list that is shown, whichever node is
// selected by then, and focuses the record concerned. The steps build on each other: rows added by
// one are expected in the lists of those after it.
TEST_P(CaseReasonMgmtWindow, ChangesReadTheShownListAgainAndSelectTheRecord)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString newCat = guid("0000000000C7");
    const QString newReason = guid("0000000000A7");
    const QString newFs = guid("0000000000F7");
    struct Step
    {
        const char *name;
        QString read;     // the list read first; empty: none
        QString focus;    // the row focused then; empty: none
        QString select;   // the node selected afterwards without reading; empty: none
        const char *button;
        QString command;
        QString row;      // what the dialog saves
        QString shown;    // afterwards
        QStringList rows; // afterwards, of kAllRows and the new ones
        QString focused;
    };
    const QStringList fs{kFsCompany, kFsReview};
    // A step with an empty "read" goes on in the list of the step before. The second one therefore
    // edits a row of kCatContract while @03 is still the selected node, and the list must not jump
    // there. After the delete in the fourth step the focus is expected on the remaining seeded
    // row, kFsCompany.
    const Step steps[] = {
        {"6006 added: the shown category's list, not the node selected since", kCatContract, {}, QStringLiteral("@03"),
         "cmdNew", QStringLiteral("mgmt.newcasereason"),
         Row({QStringLiteral("_guid_=") + newReason, QStringLiteral("_name_=保证合同纠纷"), QStringLiteral("index_str=6")}),
         kCatContract, {kReasonLoan, kReasonPrivateLoan, newReason}, newReason},
        {"6006 updated", {}, kReasonLoan, {}, "cmdEdit", QStringLiteral("mgmt.editcasereason"),
         Row({QStringLiteral("_name_=借款合同纠纷（改）")}), kCatContract, {kReasonLoan, kReasonPrivateLoan, newReason},
         kReasonLoan},
        {"6007 added, on the listener of 6000", QStringLiteral("@02"), {}, QStringLiteral("@01"), "cmdNew",
         QStringLiteral("mgmt.newbiztypefs"),
         Row({QStringLiteral("_guid_=") + newFs, QStringLiteral("_name_=尽职调查"), QStringLiteral("_type_=3")}),
         QStringLiteral("@02"), fs + QStringList{newFs}, newFs},
        {"6007 deleted", {}, kFsReview, {}, "cmdDelete", QStringLiteral("mgmt.delbiztypefs"), {}, QStringLiteral("@02"),
         {kFsCompany, newFs}, kFsCompany},
        {"6008 updated, on the listener of 6000", QStringLiteral("@03"), kZcLabour, {}, "cmdEdit",
         QStringLiteral("mgmt.editbiztypezc"), Row({QStringLiteral("_name_=劳动争议仲裁")}), QStringLiteral("@03"),
         {kZcLabour}, kZcLabour},
    };
    // One recorder serves the whole test. Yes is needed for the delete step, and all the boxes
    // stay recorded for the check at the end.
    MessageRecorder messages(MessageAnswer::Yes);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.read.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(Read(w, step.read));
        }
        if (!step.focus.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(Focus(w, step.focus));
        }
        if (!step.select.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(Select(w, step.select));
        }
        Set(QStringLiteral("row"), step.command, step.row);
        ClearSent();
        Click(w, step.button);
        EXPECT_EQ(SentNames(), QStringList{step.command});
        EXPECT_EQ(w->ShownListID(), step.shown);
        EXPECT_EQ(Listed(w, {newReason, newFs}), step.rows);
        EXPECT_EQ(Focused(w), step.focused);
    }
    // The row's own data must hold the new name. The key alone would be found in a list that was
    // not read again too.
    QString row;
    List(w)->GetDataItem(kZcLabour, row);
    EXPECT_TRUE(row.contains(QStringLiteral("劳动争议仲裁"))) << row.toStdString();

    // 6005: a new category under the selected one rebuilds the tree and keeps the selection.
    ASSERT_NO_FATAL_FAILURE(Select(w, kCatContract));
    // Index 010102 sorts after the 010101 of kCatSale, so the new category is expected as the
    // second child.
    Set(QStringLiteral("row"), QStringLiteral("mgmt.newcasereasoncat"),
        Row({QStringLiteral("_guid_=") + newCat, QStringLiteral("_name_=借款合同"), QStringLiteral("index_str=010102")}));
    ClearSent();
    Entry(w, "mGNewReasonCat")->trigger();
    // The parent comes from the selected node, not from the shown list, which is still @03 from
    // the last step.
    EXPECT_EQ(Option(SentCommands().value(0), QStringLiteral("reason_cat_guid")), kCatContract);
    EXPECT_EQ(ChildIDs(Node(w, kCatContract)), (QStringList{kCatSale, newCat}));
    EXPECT_EQ(Node(w, newCat)->foreground(0).color(), kBlue);
    // Node is asked again on purpose: the rebuilt tree has new items, so the selection is kept by
    // key and not by pointer.
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, kCatContract));
    // Only the delete prompt was shown, never an error.
    for (const auto &message : messages.shown)
        EXPECT_EQ(message.icon, pelk::MessageIcon::Question) << message.text.toStdString();
}

// A list whose category is gone belongs to no node, so the window shows none: no rows, no path and
// nothing to add to until the next read.
TEST_P(CaseReasonMgmtWindow, DeletingTheShownCategoryEmptiesTheListAndDisablesNew)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Read(w, kCatSale));
    EXPECT_EQ(Listed(w), QStringList{kReasonSale});
    MessageRecorder messages(MessageAnswer::Yes);
    Entry(w, "mGDelReasonCat")->trigger();
    EXPECT_EQ(SentNames(), QStringList{QStringLiteral("mgmt.delcasereasoncat")});
    EXPECT_EQ(Node(w, kCatSale), nullptr);
    // The selection goes to root 1, not to the deleted category's parent, which would be
    // kCatContract.
    EXPECT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@01")));
    // Root 1 is selected but has not been read, so the shown ID is empty and not "@01".
    EXPECT_EQ(w->ShownListID(), QString());
    EXPECT_EQ(Listed(w), QStringList());
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QString());
    EXPECT_FALSE(Enabled(w, "cmdNew"));
    // The menu follows the newly selected root: nothing of it can be deleted.
    EXPECT_FALSE(Entry(w, "mGDelReasonCat")->isEnabled());
    ClearSent();
    Click(w, "cmdNew");
    EXPECT_TRUE(SentNames().isEmpty());
    // Only a read makes a list shown again; the refresh button waits for it too.
    EXPECT_FALSE(Enabled(w, "cmdRefresh"));
    ASSERT_NO_FATAL_FAILURE(Select(w, kCatContract));
    // The menu entry reads the selected node in the same way as the refresh button, and with a
    // shown list "新建" has a target again.
    Entry(w, "mGLoadData")->trigger();
    EXPECT_EQ(w->ShownListID(), kCatContract);
    // Deleting another category leaves the shown list alone.
    ASSERT_NO_FATAL_FAILURE(Select(w, kCatCriminal));
    Entry(w, "mGDelReasonCat")->trigger();
    EXPECT_EQ(w->ShownListID(), kCatContract);
    EXPECT_EQ(Listed(w), (QStringList{kReasonLoan, kReasonPrivateLoan}));
    EXPECT_TRUE(Enabled(w, "cmdNew"));
}

// Distinguishes three outcomes of a category command: the library fails and its text is shown, the
// user cancels and nothing is shown, or the host itself refuses and the library receives nothing.
TEST_P(CaseReasonMgmtWindow, ARefusedCategoryCommandShowsTheHostsError)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(w, kCatContract));
    struct Row
    {
        const char *entry;
        QString command;
    };
    const Row rows[] = {
        {"mGNewReasonCat", QStringLiteral("mgmt.newcasereasoncat")},
        {"mGEditReasonCat", QStringLiteral("mgmt.editcasereasoncat")},
        {"mGViewReasonCat", QStringLiteral("mgmt.viewcasereasoncat")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.entry);
        Set(QStringLiteral("result"), row.command, QStringLiteral("fail"));
        Set(QStringLiteral("error"), row.command, QStringLiteral("分类对话框无法打开。"));
        MessageRecorder messages;
        ClearSent();
        Entry(w, row.entry)->trigger();
        EXPECT_EQ(SentNames(), QStringList{row.command});
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("分类对话框无法打开。")});
        // A cancelled dialog shows nothing.
        Set(QStringLiteral("result"), row.command, QStringLiteral("cancel"));
        messages.shown.clear();
        Entry(w, row.entry)->trigger();
        EXPECT_TRUE(messages.shown.empty());
    }
    // A command the user may not run is refused by the host before the library sees it.
    Execute(QStringLiteral("DELETE FROM s_sys_func WHERE func_uid = 'mgmt.viewcasereasoncat'"));
    MessageRecorder messages;
    ClearSent();
    Entry(w, "mGViewReasonCat")->trigger();
    EXPECT_TRUE(SentNames().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    // Only the presence of a text is checked, as the wording is the host's own.
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
}

// The entries are enabled for the selected node, so a right click has to select first. Otherwise
// the menu would offer what fits the node selected before.
TEST_P(CaseReasonMgmtWindow, ARightClickSelectsTheNodeBeforeTheMenuOpens)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tree = Tree(w);
    // visualItemRect gives viewport coordinates, so the clicks have to go to the viewport and not
    // to the tree widget itself.
    const QRect rect = tree->visualItemRect(Node(w, kCatContract));
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, rect.center());
    EXPECT_EQ(tree->currentItem(), Node(w, kCatContract));
    // Visible after mouseClick has returned, so the menu must open without blocking. Hide it
    // before the next click, since an open popup takes the mouse input for itself.
    EXPECT_TRUE(w->GroupMenu()->isVisible());
    EXPECT_TRUE(Entry(w, "mGEditReasonCat")->isEnabled());
    w->GroupMenu()->hide();
    // Over no node nothing opens.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(5, tree->viewport()->height() - 3));
    EXPECT_FALSE(w->GroupMenu()->isVisible());
    EXPECT_EQ(tree->currentItem(), Node(w, kCatContract));
    // The group button opens the same menu.
    Click(w, "cmdGroupOpt");
    EXPECT_TRUE(w->GroupMenu()->isVisible());
    w->GroupMenu()->hide();
}

// Resizes the window below, near and well above the smallest layout and compares the splitter with
// the rectangle computed for each size.
TEST_P(CaseReasonMgmtWindow, LaysOutAtLeast360By240AndShowsItsTextsUnclipped)
{
    frmCHLCaseReasonMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    // The design's 360 cannot hold the panes' minimums (at least 100 and 360) side by side: the
    // layout area grows to hold them.
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->minimumWidth(), 100);
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->minimumWidth(), 360);
    // The two panes' minimums, the handle between them and one pixel of margin on each side. With
    // minimums of 100 and 360 and a handle of 5, that would be 467, and the splitter inside the
    // margins 465 wide.
    const int least = w->findChild<QWidget *>(QStringLiteral("picGroup"))->minimumWidth() +
                      w->findChild<QWidget *>(QStringLiteral("picList"))->minimumWidth() + splitter->handleWidth() + 2;
    struct Size
    {
        QSize window;
        QRect splitter;
    } const sizes[] = {
        {QSize(200, 150), QRect(1, 1, least - 2, 238)},
        {QSize(480, 320), QRect(1, 1, qMax(478, least - 2), 318)},
        {QSize(900, 600), QRect(1, 1, 898, 598)},
    };
    // If this variable is set, a picture of each size is saved in that folder. The backend's name
    // is part of the file name, so the runs on the two databases do not overwrite each other. The
    // checks are the same either way.
    const QString grabDir = qEnvironmentVariable("PELK_GRAB_DIR");
    for (const Size &size : sizes) {
        w->resize(size.window);
        // Lets the pending resize and layout events run before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter->geometry(), size.splitter) << size.window.width();
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 360) << size.window.width();
        if (!grabDir.isEmpty()) {
            w->grab().save(QDir(grabDir).filePath(QStringLiteral("frmCHLCaseReasonMgmt-%1x%2-%3.png")
                                                      .arg(size.window.width())
                                                      .arg(size.window.height())
                                                      .arg(QString::fromStdString(
                                                          pelk::db::test::backendParamName({GetParam(), 0})))));
        }
    }
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->width(), 100);
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 360);
    // A button narrower than its text would cut it off. The text is measured in the button's own
    // font, so the check holds whichever font the platform supplies.
    for (QPushButton *button : w->findChildren<QPushButton *>())
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->objectName().toStdString();
    for (QLabel *label : {FindControl<QLabel>(w, "Label3")})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // Item buttons in their order, right-aligned.
    const auto left = [w](const char *name) { return FindControl<QPushButton>(w, name)->geometry().left(); };
    EXPECT_LT(left("cmdNew"), left("cmdEdit"));
    EXPECT_LT(left("cmdEdit"), left("cmdDelete"));
    EXPECT_LT(left("cmdDelete"), left("cmdView"));
}

// Runs each test above once per database backend and puts the backend's name into the test name,
// so a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, CaseReasonMgmtWindow, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
