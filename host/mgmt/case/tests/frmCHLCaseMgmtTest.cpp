// SPDX-License-Identifier: GPL-3.0-or-later
// The case management window opened by "case.mgmt" on a seeded firm database of both backends, with
// the installed definitions and lookup lists, and a recording library (TestLibs/TestCaseMgmtLib.h)
// in place of the case, finder and access libraries: the tree, the cases of each node, the status
// and date filters, find, delete, the change events, the history row, the skin and the layout.
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"
#include "TestLibs/mgmt/TestCaseMgmtLib.h"

#include "CaseMgmtRules.h"
#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"
#include "frmCHLCaseMgmt.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "SkinChangeListener.h"

#include "PucCaseList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"
#include "PucDateInput.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "SeededFirmDatabase.h"

#include "MessageRecorder.h"
#include "PlainTextCheck.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

namespace rules = phost::CaseMgmtRules;
using pelk::MessageAnswer;

// SetUp seeds the database with the same text the constructor gave seededFirm(), so both calls
// must go on using this one constant.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

// The tail fills the last group of the guid and so must be twelve upper-case hex digits:
// "0000000000A1" gives {CA5E0000-0000-0000-0000-0000000000A1}. The shared prefix keeps the test
// rows easy to tell from seeded ones.
QString guid(const char *tail)
{
    return QStringLiteral("{CA5E0000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// Cases and case contacts refer to people by employee guid, while the access row refers to the
// user guid. kEmp and kUser are the same person in these two roles, and swapping them would leave
// the assisted or the shared case unlisted.
const QString kEmp = guid("0000000000E1");
const QString kOtherEmp = guid("0000000000E2");
const QString kUser = guid("0000000000F1");
// Led by the user: litigation (type 1) of the civil category, advice (type 2) of the advice category.
const QString kLedCivil = guid("0000000000A1");
const QString kLedAdvice = guid("0000000000A2");
// Led by the colleague, the user assists.
const QString kAssisted = guid("0000000000A3");
// The colleague's arbitration (type 4), shared with the user for viewing.
const QString kShared = guid("0000000000A4");
// The colleague's case the user may not see.
const QString kHidden = guid("0000000000A5");
// Made by "case.new" in the tests that create one.
const QString kNew = guid("0000000000A6");
// kCivil and kAdvice are top categories; kCivilSub is a child of kCivil and is there to show that
// a sub-category gets no tree node.
const QString kCivil = guid("0000000000C1");
const QString kAdvice = guid("0000000000C2");
const QString kCivilSub = guid("0000000000C3");

// Listed() walks this list, so its order is the order in which expected lists must be written, and
// a case missing here would go unnoticed in the window's list.
const QStringList kAllCases{kLedCivil, kLedAdvice, kAssisted, kShared, kHidden, kNew};

// Small icons of one colour each for the test skin.
void paintIcons(FakeSkin &skin, const QHash<QString, QColor> &colours)
{
    // The pictures are 16 by 16 and filled with one colour, which lets colourOf() identify an icon
    // from a single pixel.
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        QPixmap picture(16, 16);
        picture.fill(it.value());
        skin.icons.insert(it.key(), QIcon(picture));
    }
}

// Reads the centre pixel of the icon. A null icon gives an invalid colour, which equals none of
// the test colours, so a missing icon fails the comparison instead of reading an empty image.
QColor colourOf(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.isNull() ? QColor() : icon.pixmap(QSize(16, 16), mode).toImage().pixelColor(8, 8);
}

// Fixture of the window tests. SetUp builds the database, the host, the logged-on user and the
// recording library; the static helpers then drive the window through its named controls, and the
// library's properties tell which commands were sent. Rows written through conn reach the database
// behind the window's back, so a test has to click or send a change event before it can expect
// them in the list.
class CaseMgmtWindow : public HostOnTestDatabase
{
protected:
    CaseMgmtWindow() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // The order matters: the rows are written before the host exists, the engine is opened before
    // lookup data is loaded through it, and the user is set before a window can ask whose cases to
    // list.
    void SetUp() override
    {
        // Calls the base of the base on purpose: the host is created further down, after the rows
        // are in place.
        DatabaseTest::SetUp();
        // An ASSERT inside a helper returns from that helper alone. The wrapper around this and
        // the later calls ends SetUp too, so that no later step runs on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        // This is the test's own connection. The host's engine opens another one to the same
        // database below.
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        ASSERT_NO_FATAL_FAILURE(SeedRows());

        ASSERT_NO_FATAL_FAILURE(CreateHost());
        // What the host's start makes: the data-change listeners and the temp folder.
        host->Registries().CreateDataChangeListeners();
        // Both folders are placed below the test's own directory, so that what the host writes
        // there stays out of the user's files.
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        // The find test expects its result file in this folder. mkpath() also succeeds when the
        // folder already exists.
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_NE(engine, nullptr);
        // The helper returns an error text, and an empty one means that the engine is open.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*engine, database().connectionString()), QString());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        // The folder is handed over with its closing slash.
        lookup->SetLookupDataFolder(dir.path() + u'/');
        host->QueryObject(HOID_USER, object);
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        // The session belongs to the user kUser with the employee kEmp, and this pair decides
        // which seeded cases count as led, assisted or accessible.
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)))
            << user->GetLastError().toStdString();

        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(QStringLiteral("HostTestLibs.TestCaseMgmtLib"))));
        clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
        // The module object comes back as an interface type, so dynamic_cast crosses over to its
        // QObject side. The tests speak to the library through properties alone and need no more
        // of its type than that.
        lib = dynamic_cast<QObject *>(libraries->GetModuleObject(QStringLiteral("HostTestLibs.TestCaseMgmtLib")));
        ASSERT_NE(lib, nullptr);
        // The case library brings the category list; until it is loaded here, the cache holds it.
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_l_case_category"))) << lookup->GetLastError().toStdString();
        phost::RegisterMgmtWindows();
        // Intake dates of the seeded cases lie in 2024 and 2025.
        host->RegisterHistoryData(rules::kHistoryKey, rules::HistoryRowXml(QDate(2024, 1, 1), QDate(2025, 12, 31)));
    }

    // The windows go first, while the host they work with still stands. The library object is
    // borrowed from the library manager, so the pointer is cleared here and not deleted.
    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLCaseMgmt"));
        lib = nullptr;
        HostOnTestDatabase::TearDown();
    }

    // Runs a statement on the test's connection. The window gets no notice of the change.
    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // Inserts one case. sDate is ISO text and becomes approval_date, the date that the two pickers
    // filter by; a null vCategory stores a case without a category.
    void AddCase(const QString &sGUID, const QString &sID, const QString &sName, qint64 nType, qint64 nStatus,
                 const QString &sLead, const QVariant &vCategory, const QString &sDate)
    {
        // Eight values fill nine columns because $6 is used twice: the lead is also stored as the
        // creator.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_status, "
                               "charge_emp_guid, create_emp_guid, case_category_guid, approval_date) "
                               "VALUES ($1, $2, $3, $4, $5, $6, $6, $7, $8)"),
                {sGUID, sID, sName, nType, nStatus, sLead, vCategory, QDateTime::fromString(sDate, Qt::ISODate)});
    }

    // Writes the smallest set of rows that tells the scopes apart: two led cases, one assisted,
    // one shared and one that must stay out of sight. The expected lists of the tests follow from
    // these rows, so a change here means checking them all.
    void SeedRows()
    {
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) "
                               "VALUES ($1, 'zhangming', '张明', $2, $3, 1)"),
                {kUser, kEmp, kAdminRole});
        // The right keys of the commands the recording library answers, unless the firm's seed has them.
        qint32 n = 0;
        // Walks the commands that the recording library itself reports, so a command added there
        // gets its right key here without further work.
        for (const QString &command : TestCaseMgmtLib::CaseMgmtCommands()) {
            auto seeded = conn.execute(
                pelk::db::Statement{QStringLiteral("SELECT 1 FROM s_sys_func WHERE func_uid = $1"), {command}});
            // The command serves as name and as uid. The counter moves for inserted rows alone, so
            // the first path is "99030001" and the second "99030002", with no gaps for commands
            // the seed already had.
            if (seeded->atEnd())
                Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $1)"),
                        {command, QStringLiteral("9903%1").arg(++n, 4, 10, QLatin1Char('0'))});
        }
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES "
                               "($1, 'E1', '张明', 3), ($2, 'E2', '李华', 3)"),
                {kEmp, kOtherEmp});
        // The firm's own departments only: a new firm's default ones would join the tree.
        Execute(QStringLiteral("DELETE FROM s_l_case_category"));
        // The tests read case_type_flag as a sum of bits: 3 is 1 + 2 and puts the civil category
        // under types 1 and 2, while 2 puts the advice category under type 2 alone. Neither
        // reaches type 4. The index "0101" and the parent $1 place the third row below the first.
        Execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _pguid_, _code_, _name_, index_str, "
                               "case_type_flag) VALUES ($1, NULL, 'MS', '民事', '01', 3), "
                               "($2, NULL, 'GW', '顾问', '02', 2), ($3, $1, 'HT', '合同', '0101', 3)"),
                {kCivil, kAdvice, kCivilSub});
        // An invalid QVariant is bound as SQL NULL, which leaves the arbitration without a
        // category.
        const QVariant none;
        // The numbers after the name are type and status. Going by the status filter tests, 20
        // reads "新建", 30 "办理中" and 40 "已结案"; the dates differ by month so that a date range can
        // pick out a single case.
        AddCase(kLedCivil, QStringLiteral("2024-民-0001"), QStringLiteral("合同纠纷"), 1, 30, kEmp, kCivil,
                QStringLiteral("2024-03-05T10:00:00"));
        AddCase(kLedAdvice, QStringLiteral("2024-顾-0002"), QStringLiteral("常年法律顾问"), 2, 20, kEmp, kAdvice,
                QStringLiteral("2024-06-10T10:00:00"));
        AddCase(kAssisted, QStringLiteral("2024-民-0003"), QStringLiteral("劳动争议"), 1, 30, kOtherEmp, kCivil,
                QStringLiteral("2024-04-01T10:00:00"));
        AddCase(kShared, QStringLiteral("2025-仲-0004"), QStringLiteral("仲裁案"), 4, 40, kOtherEmp, none,
                QStringLiteral("2025-01-15T10:00:00"));
        // Type, status and category equal those of kLedCivil and the date lies in the default
        // range, so missing access is the one thing that keeps this case out of the lists.
        AddCase(kHidden, QStringLiteral("2024-民-0005"), QStringLiteral("李华的案件"), 1, 30, kOtherEmp, kCivil,
                QStringLiteral("2024-05-05T10:00:00"));
        // This contact row is what makes kEmp an assistant of a case that the colleague leads.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '张明', 2)"),
                {kAssisted, kEmp});
        // The access row takes its function guid from the seeded right "case.general.view". If
        // that right were missing, the SELECT would yield no row and the INSERT would succeed
        // without adding one; the tests of "@02" would then show an empty list.
        Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                               "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'case.general.view'"),
                {kShared, kUser});
    }

    // Sends the command as a menu would and looks for the window among the visible top-level
    // widgets. It uses EXPECT because ASSERT cannot be used in a function that returns a value;
    // callers therefore check the pointer themselves.
    frmCHLCaseMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.mgmt")))) << host->GetLastError().toStdString();
        frmCHLCaseMgmt *found = nullptr;
        qint32 count = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // A closed window may still exist as a hidden widget, so hidden ones are passed over.
            // Counting the visible ones also shows that a repeated command did not open a second
            // window.
            if (window->objectName() == u"frmCHLCaseMgmt" && window->isVisible()) {
                found = qobject_cast<frmCHLCaseMgmt *>(window);
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        EXPECT_NE(found, nullptr);
        return found;
    }

    // Finds a node by its key, or returns null. Keys are built from the inside out: "C01T1@0102"
    // is the category with index 01 under type 1 under the scope "@0102".
    static QTreeWidgetItem *Node(frmCHLCaseMgmt *w, const QString &sKey)
    {
        for (QTreeWidgetItemIterator it(FindControl<QTreeWidget>(w, "tvGroup")); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == sKey)
                return *it;
        }
        return nullptr;
    }

    // The key is stored under Qt::UserRole in column 0, apart from the visible text.
    static QStringList Keys(const QList<QTreeWidgetItem *> &nodes)
    {
        QStringList keys;
        for (const QTreeWidgetItem *node : nodes)
            keys.append(node->data(0, Qt::UserRole).toString());
        return keys;
    }

    // A null node gives an empty list, the same as a node without children, so a caller that
    // expects no children has to know by other means that the node exists.
    static QStringList ChildKeys(QTreeWidgetItem *node)
    {
        QList<QTreeWidgetItem *> children;
        for (int i = 0; node && i < node->childCount(); ++i)
            children.append(node->child(i));
        return Keys(children);
    }

    // Lists the keys of the whole tree, a parent before its children, whether the nodes are
    // expanded or not.
    static QStringList AllKeys(frmCHLCaseMgmt *w)
    {
        QList<QTreeWidgetItem *> nodes;
        for (QTreeWidgetItemIterator it(FindControl<QTreeWidget>(w, "tvGroup")); *it; ++it)
            nodes.append(*it);
        return Keys(nodes);
    }

    // Selects the node (a click) without loading it.
    static void Select(frmCHLCaseMgmt *w, const QString &sKey)
    {
        QTreeWidgetItem *node = Node(w, sKey);
        // The ASSERT leaves this helper, not the calling test, which then goes on with the node
        // that was current before.
        ASSERT_NE(node, nullptr) << sKey.toStdString();
        FindControl<QTreeWidget>(w, "tvGroup")->setCurrentItem(node);
    }

    // Goes through QAbstractButton::click(), which does nothing on a disabled button, just as a
    // real click would.
    static void Click(frmCHLCaseMgmt *w, const char *sButton)
    {
        FindControl<QPushButton>(w, sButton)->click();
    }

    // The seeded cases the list holds, in the order of kAllCases.
    static QStringList Listed(frmCHLCaseMgmt *w)
    {
        // Asks the list for known keys instead of reading its rows. The result therefore says
        // which cases are present, but nothing about the displayed order, repeated rows or rows
        // with unknown keys.
        auto *list = FindControl<PucCaseList>(w, "pdlList");
        QStringList listed;
        for (const QString &key : kAllCases) {
            if (list->GetReportRecordByKeyValue(key))
                listed.append(key);
        }
        return listed;
    }

    static void Focus(frmCHLCaseMgmt *w, const QString &sKey)
    {
        ASSERT_TRUE(FindControl<PucCaseList>(w, "pdlList")->SelectDataItem(sKey)) << sKey.toStdString();
    }

    // The library adds to these two lists as commands arrive, and the same position in both
    // belongs to the same command. They grow through a whole test, so most checks look at the last
    // entry or at whether a name is contained.
    QStringList SentNames() const { return lib->property("names").toStringList(); }
    QStringList SentCommands() const { return lib->property("commands").toStringList(); }

    // Sets how the library will answer a command, through the dynamic properties
    // "result.<command>" and "answer.<command>". The setting holds until it is overwritten, and
    // leaving out sAnswer clears an earlier one.
    void Answer(const QString &sCommand, const QString &sResult, const QString &sAnswer = {})
    {
        lib->setProperty(QString(QStringLiteral("result.") + sCommand).toUtf8().constData(), sResult);
        lib->setProperty(QString(QStringLiteral("answer.") + sCommand).toUtf8().constData(), sAnswer);
    }

    // A find result: a dataset whose block "result" holds rows of the given cases.
    static QString FindResult(const QStringList &cCases)
    {
        PcuDataset set;
        set.AddData(QStringLiteral("result"));
        for (const QString &c : cCases) {
            // A row carries the guid and a name that no seeded case has. Each row is saved as XML
            // of its own and then added to the block.
            PcuGeneralItems row;
            row.Add(QStringLiteral("_guid_"), c);
            row.Add(QStringLiteral("case_name"), QStringLiteral("找到的卷宗"));
            QString xml;
            row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
            set.AddDataRow(QStringLiteral("result"), xml);
        }
        // The second block stays empty; the rows to show are in "result".
        set.AddData(QStringLiteral("cond"));
        QString xml;
        set.Save(xml);
        return xml;
    }

    // Reads one value out of a recorded command. XML that cannot be parsed gives an empty string,
    // which then fails the comparison with the expected guid.
    static QString Option(const QString &sCmdXml, const QString &sName)
    {
        PcuGeneralItems command;
        return command.Parse(sCmdXml) ? command.GetItemValueByName(sName) : QString();
    }

    // Used for rows written before and during a test, beside the connection of the host's engine.
    pelk::db::Connection conn;
    // Both pointers are borrowed from the host and hold from SetUp until TearDown.
    PdsLookupDataMgr *lookup = nullptr;
    QObject *lib = nullptr;
};

} // namespace

TEST_P(CaseMgmtWindow, BuildsTheTreeFromTheLookupListsAndLoadsTheLedCases)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("卷宗管理"));
    auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
    // Has to be an ASSERT, since the next lines use both top-level items without checking them.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(Keys({tree->topLevelItem(0), tree->topLevelItem(1)}),
              (QStringList{QStringLiteral("@01"), QStringLiteral("@02")}));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("我的卷宗"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("可访问卷宗"));
    EXPECT_EQ(ChildKeys(Node(w, QStringLiteral("@01"))),
              (QStringList{QStringLiteral("@0101"), QStringLiteral("@0102")}));
    EXPECT_EQ(Node(w, QStringLiteral("@0101"))->text(0), QStringLiteral("主办卷宗"));
    EXPECT_EQ(Node(w, QStringLiteral("@0102"))->text(0), QStringLiteral("协办卷宗"));
    // Expansion is part of the opening state: the assisted branch starts closed, the others open.
    EXPECT_TRUE(Node(w, QStringLiteral("@01"))->isExpanded());
    EXPECT_TRUE(Node(w, QStringLiteral("@0101"))->isExpanded());
    EXPECT_FALSE(Node(w, QStringLiteral("@0102"))->isExpanded());
    EXPECT_TRUE(Node(w, QStringLiteral("@02"))->isExpanded());
    // The seeded types 1, 2 and 4 under each scope, in the list's order.
    for (const QString &scope : {QStringLiteral("@0101"), QStringLiteral("@0102"), QStringLiteral("@02")}) {
        // Appends the scope to a head, so key("T1") under "@02" is "T1@02" and key("C01T1") is
        // "C01T1@02".
        const auto key = [&scope](const char *head) -> QString { return QString::fromLatin1(head) + scope; };
        EXPECT_EQ(ChildKeys(Node(w, scope)), (QStringList{key("T1"), key("T2"), key("T4")}));
        EXPECT_EQ(Node(w, key("T1"))->text(0), QStringLiteral("诉讼案件"));
        // The role after the key holds the plain value to filter by: the type number on a type
        // node, the category's guid on a category node.
        EXPECT_EQ(Node(w, key("T4"))->data(0, Qt::UserRole + 1).toString(), QStringLiteral("4"));
        // The civil category (flag 3) under types 1 and 2, the advice category (flag 2) under 2 alone.
        EXPECT_EQ(ChildKeys(Node(w, key("T1"))), QStringList{key("C01T1")});
        EXPECT_EQ(ChildKeys(Node(w, key("T2"))), (QStringList{key("C01T2"), key("C02T2")}));
        // Neither seeded flag includes type 4, so this node stays a leaf. The line reading its
        // stored value has already shown that it exists.
        EXPECT_EQ(ChildKeys(Node(w, key("T4"))), QStringList());
        EXPECT_EQ(Node(w, key("C01T1"))->text(0), QStringLiteral("民事"));
        EXPECT_EQ(Node(w, key("C01T1"))->data(0, Qt::UserRole + 1).toString(), kCivil);
    }
    // Counts over the whole tree to catch civil nodes outside the places checked above: three
    // scopes times the types 1 and 2 make 6. The prefix "C01T" does not match a sub-category,
    // whose key would start with "C0101".
    qint32 civil = 0;
    for (const QString &key : AllKeys(w)) {
        civil += key.startsWith(u"C01T") ? 1 : 0;
        EXPECT_FALSE(key.startsWith(u"C0101")) << "a sub-category has no node";
    }
    EXPECT_EQ(civil, 6);

    // The status box: the unspecified item first and selected, then the status list's texts.
    auto *status = FindControl<QComboBox>(w, "icCaseStatus");
    // The box must hold enough entries before single texts are read from it by position.
    ASSERT_GE(status->count(), 8);
    EXPECT_EQ(status->itemText(0), QStringLiteral("（未指定）"));
    EXPECT_EQ(status->currentIndex(), 0);
    EXPECT_EQ(status->itemText(1), QStringLiteral("草稿"));
    EXPECT_EQ(status->itemText(3), QStringLiteral("办理中"));

    // The first load: the led cases, the path shown.
    EXPECT_EQ(tree->currentItem(), Node(w, QStringLiteral("@0101")));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("我的卷宗\\主办卷宗"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->toolTip(), QStringLiteral("我的卷宗\\主办卷宗"));
    // Opening the window loads the led scope by itself, with no click from the test. The assisted
    // and the shared case stay out although their dates fit.
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));
}

// Runs a table of node, status and date range against one window. The filters stay set between
// rows, so each row sets all three before it loads.
TEST_P(CaseMgmtWindow, EachNodeListsItsCasesWithTheStatusAndDates)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *status = FindControl<QComboBox>(w, "icCaseStatus");
    auto *from = FindControl<PucDateInput>(w, "dtpFrom");
    auto *to = FindControl<PucDateInput>(w, "dtpTo");
    struct Row
    {
        const char *name;
        QString node;
        QString status; // the text of the status item; empty: "（未指定）"
        QDate from;     // null: the picker holds no date
        QDate to;
        QStringList cases;
    };
    // The same range as the history row registered in SetUp, wide enough for every seeded case, so
    // rows using it test the node and the status alone.
    const QDate first(2024, 1, 1);
    const QDate last(2025, 12, 31);
    // The March row shows the effect of the dates: "@01" holds cases of 5 March, 1 April and 10
    // June 2024, and the range from 1 to 31 March leaves just the first. The accessible litigation
    // row is empty because the one shared case is of type 4, and kHidden, which is of type 1, must
    // not appear in its place.
    const Row rows[] = {
        {"my cases", QStringLiteral("@01"), {}, first, last, {kLedCivil, kLedAdvice, kAssisted}},
        {"led", QStringLiteral("@0101"), {}, first, last, {kLedCivil, kLedAdvice}},
        {"assisted", QStringLiteral("@0102"), {}, first, last, {kAssisted}},
        {"accessible", QStringLiteral("@02"), {}, first, last, {kShared}},
        {"led litigation", QStringLiteral("T1@0101"), {}, first, last, {kLedCivil}},
        {"led advice", QStringLiteral("T2@0101"), {}, first, last, {kLedAdvice}},
        {"assisted litigation", QStringLiteral("T1@0102"), {}, first, last, {kAssisted}},
        {"accessible arbitration", QStringLiteral("T4@02"), {}, first, last, {kShared}},
        {"accessible litigation", QStringLiteral("T1@02"), {}, first, last, {}},
        {"led litigation, civil", QStringLiteral("C01T1@0101"), {}, first, last, {kLedCivil}},
        {"led advice, advice category", QStringLiteral("C02T2@0101"), {}, first, last, {kLedAdvice}},
        {"led advice, civil category", QStringLiteral("C01T2@0101"), {}, first, last, {}},
        {"assisted litigation, civil", QStringLiteral("C01T1@0102"), {}, first, last, {kAssisted}},
        {"my cases in progress", QStringLiteral("@01"), QStringLiteral("办理中"), first, last, {kLedCivil, kAssisted}},
        {"accessible closed", QStringLiteral("@02"), QStringLiteral("已结案"), first, last, {kShared}},
        {"my cases in March 2024", QStringLiteral("@01"), {}, QDate(2024, 3, 1), QDate(2024, 3, 31), {kLedCivil}},
        {"pickers without a date", QStringLiteral("@01"), {}, QDate(), QDate(), {kLedCivil, kLedAdvice, kAssisted}},
    };
    for (const Row &row : rows) {
        // A text that the box does not know would make findText() return -1 and leave the box
        // without a selection, so the texts in the table must match the status list exactly.
        status->setCurrentIndex(row.status.isEmpty() ? 0 : status->findText(row.status));
        from->SetDate(row.from);
        to->SetDate(row.to);
        // Confirms that a null date really empties the picker. Otherwise the last row would be
        // testing some leftover date.
        EXPECT_EQ(from->HasDate(), row.from.isValid()) << row.name;
        // Filters and node are set first, since the list is loaded by the click that follows.
        Select(w, row.node);
        Click(w, "cmdRefresh");
        EXPECT_EQ(Listed(w), row.cases) << row.name;
        // The shown node is compared as well, because several rows expect the same cases and a
        // load that did not happen could go unnoticed.
        EXPECT_EQ(w->ShownNodeKey(), row.node) << row.name;
    }
}

// The listed intake dates and the pickers read "yyyy-MM-dd" whatever the locale, the workstation's
// (the program runs under LANG=C.UTF-8 and zh_CN.UTF-8 too) or the one the program may set.
TEST_P(CaseMgmtWindow, ListedDatesReadTheSameUnderEveryLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back at
    // the end.
    const QLocale before;
    const QLocale locales[] = {QLocale::system(), QLocale::c(), QLocale(QLocale::Chinese, QLocale::China),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale &locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        // Set before the window is opened, so that its widgets are created under this locale.
        QLocale::setDefault(locale);
        frmCHLCaseMgmt *w = Open();
        ASSERT_NE(w, nullptr);
        auto *from = FindControl<PucDateInput>(w, "dtpFrom");
        from->SetDate(QDate(2024, 1, 1));
        FindControl<PucDateInput>(w, "dtpTo")->SetDate(QDate(2025, 12, 31));
        // Reads the text of the editor itself, which is where a locale's own date format would
        // show.
        EXPECT_EQ(from->DateEdit()->text(), QStringLiteral("2024-01-01"));
        Select(w, QStringLiteral("@0101"));
        Click(w, "cmdRefresh");
        auto *list = FindControl<PucCaseList>(w, "pdlList");
        const PucListView *grid = list->DataListControl();
        const qint32 column = grid->RecordModel()->FindColumn(QStringLiteral("approval_date"));
        // A missing column gives a negative index, which must not be used in the lookups below.
        ASSERT_GE(column, 0);
        PucRecord *record = list->GetReportRecordByKeyValue(kLedCivil);
        ASSERT_NE(record, nullptr);
        // Takes the value through the view's index, as the grid does when it draws, and not
        // straight from the record.
        const QString value = grid->ViewIndex(record, column).data().toString();
        // The list shows the day of the stored date, the same whatever the locale, as its other date
        // columns do; the value keeps its time.
        EXPECT_EQ(grid->RecordModel()->Column(column).DisplayText(value), QStringLiteral("2024-03-05"));
        EXPECT_EQ(record->Value(column), QStringLiteral("2024-03-05 10:00:00"));
        // The window is closed and pending events are handled before the next pass, because Open()
        // expects exactly one visible window.
        w->close();
        QApplication::processEvents();
    }
    // The default locale belongs to the whole process, so later tests would inherit the last one
    // of the loop.
    QLocale::setDefault(before);
}

TEST_P(CaseMgmtWindow, SelectingANodeLoadsNothingUntilALoadIsAsked)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // From here on the selected node and the shown node differ; the list and the path must stay
    // with the shown one.
    Select(w, QStringLiteral("@02"));
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("我的卷宗\\主办卷宗"));
    // This button loads the selected node just as "cmdRefresh" does, and the path follows it.
    Click(w, "cmdGroupOpt");
    EXPECT_EQ(Listed(w), QStringList{kShared});
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("可访问卷宗"));
    // Without a selected node a load does nothing and shows nothing.
    FindControl<QTreeWidget>(w, "tvGroup")->setCurrentItem(nullptr);
    // Created here so that it would catch a message from either of the two clicks without a
    // selected node.
    MessageRecorder messages;
    Click(w, "cmdRefresh");
    Click(w, "cmdGroupOpt");
    EXPECT_EQ(Listed(w), QStringList{kShared});
    EXPECT_TRUE(messages.shown.empty());
}

// Follows one result file through its life: none after a cancelled search, made by the first
// result, rewritten by the second, read again after a change and removed on closing.
TEST_P(CaseMgmtWindow, FindKeepsTheLatestResultInItsFileUntilTheWindowCloses)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
    MessageRecorder messages;

    // A cancelled search adds nothing.
    Answer(QStringLiteral("case.finditems"), QStringLiteral("cancel"));
    Click(w, "cmdFind");
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(w->FindResultFile().isEmpty());
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));

    // The two cases come from different scopes, one led and one shared, so the result node has to
    // show what the search returned and not what some scope would allow.
    Answer(QStringLiteral("case.finditems"), QStringLiteral("success"), FindResult({kLedCivil, kShared}));
    Click(w, "cmdFind");
    // Checked as ASSERT because the third top-level item is used right after.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QTreeWidgetItem *found = tree->topLevelItem(2);
    EXPECT_EQ(found->text(0), QStringLiteral("最近搜索结果"));
    EXPECT_EQ(found->data(0, Qt::UserRole).toString(), QStringLiteral("@FF"));
    EXPECT_EQ(tree->currentItem(), found);
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kShared}));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("最近搜索结果"));
    // Kept for later: the second search must use the same path, and after closing the window can
    // no longer be relied on to name it.
    const QString file = w->FindResultFile();
    const QFileInfo info(file);
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.absolutePath(), QDir(phost::mduPELK::GetTempFolder()).absolutePath());
    // The name is a guid in braces with upper-case hex digits, followed by ".tmp". The 36
    // characters count the 32 digits and the 4 hyphens.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}\\.tmp$")).match(info.fileName()).hasMatch())
        << info.fileName().toStdString();

    // A second search replaces the file's content and reuses the node.
    Select(w, QStringLiteral("@01"));
    Answer(QStringLiteral("case.finditems"), QStringLiteral("success"), FindResult({kAssisted}));
    Click(w, "cmdFind");
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    // Same path, same node: the earlier pointer is still the current item, so the node was reused
    // and not replaced by an equal one.
    EXPECT_EQ(w->FindResultFile(), file);
    EXPECT_EQ(tree->currentItem(), found);
    EXPECT_EQ(Listed(w), QStringList{kAssisted});

    // A new case while the result is shown reloads the saved result: the new case is not in it, and
    // the filter does not apply.
    AddCase(kNew, QStringLiteral("2024-民-0006"), QStringLiteral("新卷宗"), 1, 20, kEmp, QVariant(),
            QStringLiteral("2024-07-01T10:00:00"));
    // Gives the library the guid to report for the case that "case.new" makes; the row itself was
    // inserted just above.
    lib->setProperty("newguid", kNew);
    // Index 1 is "草稿", while the listed case has status 30, "办理中". If the filter applied to a
    // saved result, the case would drop out of the list below.
    FindControl<QComboBox>(w, "icCaseStatus")->setCurrentIndex(1);
    Click(w, "cmdNew");
    EXPECT_EQ(SentNames().last(), QStringLiteral("case.new"));
    EXPECT_EQ(Listed(w), QStringList{kAssisted});
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // Closing is what removes the file; the window object need not be destroyed for it.
    w->close();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The counterpart of the find test: with no result file to remove, closing must neither fail nor
// complain.
TEST_P(CaseMgmtWindow, ClosingWithoutASearchDeletesNothingAndShowsNothing)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    MessageRecorder messages;
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w->FindResultFile().isEmpty());
}

// Covers the whole way of a deletion: refused by rights, declined by the user, confirmed, and then
// events that must leave the list alone. Each recorder lives in a block of its own, so its
// messages and its answer belong to that step.
TEST_P(CaseMgmtWindow, DeleteAsksWithNoPreselectedAndTheRowLeavesOnTheEvent)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    {
        // Refused: the shared case may be viewed, not deleted.
        Select(w, QStringLiteral("@02"));
        Click(w, "cmdRefresh");
        // The shared case came with the view right alone, which is enough to list and focus it.
        Focus(w, kShared);
        MessageRecorder messages;
        Click(w, "cmdDelete");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您没有删除该卷宗的权限。")});
        EXPECT_FALSE(SentNames().contains(QStringLiteral("case.delete")));
    }
    Select(w, QStringLiteral("@0101"));
    Click(w, "cmdRefresh");
    Focus(w, kLedCivil);
    // The fixed text ends with an empty line, and then the case's number and name follow,
    // separated by two spaces. The comparison is exact, so the spaces and the line breaks count.
    const QString question = QStringLiteral("你确定要删除下面这个卷宗吗？注意：删除卷宗将清除卷宗所有相关的所有资料，"
                                            "包括卷宗文档，卷宗费用记录，卷宗任务等！\r\n\r\n2024-民-0001  合同纠纷");
    {
        MessageRecorder messages(MessageAnswer::No);
        Click(w, "cmdDelete");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, question);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("删除卷宗"));
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Question);
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
        // Buttons are counted from 1, so 2 makes No the default: pressing Enter without reading
        // deletes nothing.
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_FALSE(SentNames().contains(QStringLiteral("case.delete")));
        EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));
    }
    {
        MessageRecorder messages(MessageAnswer::Yes);
        Click(w, "cmdDelete");
        ASSERT_EQ(SentNames().last(), QStringLiteral("case.delete"));
        EXPECT_EQ(Option(SentCommands().last(), QStringLiteral("guid")), kLedCivil);
        // No refresh is clicked here. The row goes as a result of the deletion alone, and the
        // second led case stays.
        EXPECT_EQ(Listed(w), QStringList{kLedAdvice});
        // The question is the one message; a successful deletion is not announced.
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    // A deletion event for a case the list does not hold changes nothing.
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE));
    ASSERT_NE(listener, nullptr);
    // The first argument is the kind of change, 2 for a deletion and 1 for an update. The window
    // must cope with a case that it does not show at the moment.
    listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASE, kShared);
    EXPECT_EQ(Listed(w), QStringList{kLedAdvice});
    // Another id of the group is not the window's.
    listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASECONTACT, kLedAdvice);
    EXPECT_EQ(Listed(w), QStringList{kLedAdvice});
}

// A filed case is deleted by nobody, not even its lead lawyer: the list says why, asks nothing and sends
// no deletion.
TEST_P(CaseMgmtWindow, AFiledCaseIsNotDeletedAndTheListSaysWhy)
{
    // Written before the window opens, so the status is already 50 when the list is loaded.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kLedCivil});
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    Select(w, QStringLiteral("@0101"));
    Click(w, "cmdRefresh");
    Focus(w, kLedCivil);
    // Prepared to answer Yes: if the window asked after all, the deletion would go out and the
    // checks below would fail.
    MessageRecorder messages(MessageAnswer::Yes);
    Click(w, "cmdDelete");
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。")});
    EXPECT_FALSE(SentNames().contains(QStringLiteral("case.delete")));
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));
}

// A case's name is what its lawyer typed: the delete question quotes it as typed and draws no picture
// a tag in it names.
TEST_P(CaseMgmtWindow, TheDeleteQuestionQuotesTheCasesNameAsTyped)
{
    const PictureBait bait;
    // Without a picture tag to offer, the test would pass whatever the message box does.
    ASSERT_FALSE(bait.markup().isEmpty());
    const QString name = bait.markup() + QStringLiteral("合同纠纷");
    Execute(QStringLiteral("UPDATE d_case SET case_name = $1 WHERE _guid_ = $2"), {name, kLedCivil});
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    Select(w, QStringLiteral("@0101"));
    Click(w, "cmdRefresh");
    Focus(w, kLedCivil);
    // Looks at the real message box instead of recording the request, since whether a tag is drawn
    // is decided by the box that is shown.
    ShownBoxes boxes;
    Click(w, "cmdDelete");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].plain);
    // The text read back from the box must equal the built question with the tag still in it,
    // character by character.
    EXPECT_EQ(boxes.shown[0].read, rules::DeleteQuestion(QStringLiteral("2024-民-0001"), name));
    EXPECT_FALSE(boxes.shown[0].picture);
    // Escape answered No.
    EXPECT_FALSE(SentNames().contains(QStringLiteral("case.delete")));
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));
}

// Tests the buttons in two states on the same window, first with an empty list and then with a
// focused case, and ends with a command that the library refuses.
TEST_P(CaseMgmtWindow, ButtonsWithoutAFocusedRowSayWhatIsMissing)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    // The node of accessible litigation has no seeded case, which gives a loaded list without a
    // row to focus.
    Select(w, QStringLiteral("T1@02"));
    Click(w, "cmdRefresh");
    ASSERT_EQ(Listed(w), QStringList());
    // The buttons follow the focused row; pressed anyway (re-enabled), each says what is missing.
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdDelete")->isEnabled());
    // Buttons that act on a case are disabled without one, while "cmdNew" needs none and stays
    // usable.
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdOpen")->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(w, "cmdCaseShare")->isEnabled());
    EXPECT_TRUE(FindControl<QPushButton>(w, "cmdNew")->isEnabled());
    MessageRecorder messages;
    for (const char *name : {"cmdCaseShare", "cmdOpen", "cmdDelete"}) {
        // A disabled button ignores click(), so it is enabled by hand to reach the handler's own
        // check.
        FindControl<QPushButton>(w, name)->setEnabled(true);
        Click(w, name);
    }
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("请先从列表中选择要共享的卷宗。"),
                                             QStringLiteral("请先从列表中选择要打开的卷宗。"),
                                             QStringLiteral("请先从列表中选择将要删除的卷宗。")}));
    // The messages were shown in place of the commands, not in addition to them.
    EXPECT_TRUE(SentNames().isEmpty());

    // With a row: share and open send the case, a double click opens as "打开" does.
    Select(w, QStringLiteral("@0101"));
    Click(w, "cmdRefresh");
    Focus(w, kLedAdvice);
    EXPECT_TRUE(FindControl<QPushButton>(w, "cmdOpen")->isEnabled());
    Click(w, "cmdCaseShare");
    Click(w, "cmdOpen");
    auto *list = FindControl<PucCaseList>(w, "pdlList");
    // Emits the list's signal directly, in place of a mouse double click. The second emission has
    // an empty key and must send nothing, so three commands are expected and not four.
    Q_EMIT list->RowDblClick(kLedAdvice, QString(), QStringLiteral("case_name"));
    Q_EMIT list->RowDblClick(QString(), QString(), QStringLiteral("case_name"));
    EXPECT_EQ(SentNames(), (QStringList{QStringLiteral("access.setcase"), QStringLiteral("case.openbyguid"),
                                        QStringLiteral("case.openbyguid")}));
    // The two libraries name the parameter differently: "caseguid" for sharing, "guid" for
    // opening.
    EXPECT_EQ(Option(SentCommands()[0], QStringLiteral("caseguid")), kLedAdvice);
    EXPECT_EQ(Option(SentCommands()[1], QStringLiteral("guid")), kLedAdvice);

    // A refused command shows the library's error.
    lib->setProperty("result.access.setcase", QStringLiteral("fail"));
    lib->setProperty("error.access.setcase", QStringLiteral("共享失败。"));
    // The recorder still holds the three messages from the empty list; without clearing them the
    // comparison would include them.
    messages.shown.clear();
    Click(w, "cmdCaseShare");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("共享失败。")});
}

// Shows that a reload goes by the node that was loaded last, but by the filter as it stands now.
TEST_P(CaseMgmtWindow, AChangeReloadsTheShownNodeNotTheOneSelectedSince)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    Select(w, QStringLiteral("@02"));
    AddCase(kNew, QStringLiteral("2024-民-0006"), QStringLiteral("新卷宗"), 1, 20, kEmp, QVariant(),
            QStringLiteral("2024-07-01T10:00:00"));
    lib->setProperty("newguid", kNew);
    Click(w, "cmdNew");
    EXPECT_EQ(w->ShownNodeKey(), QStringLiteral("@0101"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("我的卷宗\\主办卷宗"));
    // The new case has the lead kEmp and a date in the range, so it belongs to the shown node
    // "@0101". Under the selected "@02" the list would hold kShared instead.
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice, kNew}));
    // An update reloads the same way.
    Execute(QStringLiteral("UPDATE d_case SET case_status = 40 WHERE _guid_ = $1"), {kNew});
    // Setting the filter does not load by itself. At the reload below, status 20 keeps kLedAdvice
    // alone: kLedCivil has 30 and the new case has just been moved to 40.
    FindControl<QComboBox>(w, "icCaseStatus")->setCurrentIndex(
        FindControl<QComboBox>(w, "icCaseStatus")->findText(QStringLiteral("新建")));
    qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE))
        ->DataChangeNotify(1, PELK_DATACHANGE_ID_CASE, kNew);
    EXPECT_EQ(Listed(w), QStringList{kLedAdvice});
}

// The row inserted behind the window's back serves as a marker: it appears as soon as something
// loads, and its absence shows that the second command did not.
TEST_P(CaseMgmtWindow, ASecondCommandBringsTheWindowBackWithoutReloading)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    AddCase(kNew, QStringLiteral("2024-民-0006"), QStringLiteral("新卷宗"), 1, 20, kEmp, QVariant(),
            QStringLiteral("2024-07-01T10:00:00"));
    // Open() also checks that there is still one visible window, so the pointer must be the same
    // and not just an equal window.
    EXPECT_EQ(Open(), w);
    EXPECT_EQ(Listed(w), (QStringList{kLedCivil, kLedAdvice}));
    // Closed, the next command opens a new window and loads again.
    w->close();
    // Destroys the closed window before the next command, so the new one cannot be the old one
    // shown again. w must not be used after this.
    delete w;
    frmCHLCaseMgmt *again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Listed(again), (QStringList{kLedCivil, kLedAdvice, kNew}));
}

// First reads several stored forms, with one window per row, and then checks what closing a window
// writes back.
TEST_P(CaseMgmtWindow, TheDateRangeOutlivesTheWindowAsAnIsoHistoryRow)
{
    struct Row
    {
        const char *name;
        QString stored;
        QDate from;
        QDate to;
    };
    // Taken once, so that the fallback rows share the same expected day.
    const QDate today = QDate::currentDate();
    // Builds a history row in the form the window reads: two named values, saved as columns of a
    // row.
    const auto stored = [](const char *from, const char *to) {
        PcuGeneralItems items;
        items.Add(QStringLiteral("fromdate"), QString::fromUtf8(from));
        items.Add(QStringLiteral("todate"), QString::fromUtf8(to));
        QString xml;
        items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    };
    // Both ISO text and "2024/2/3" must read as 3 February 2024. Where nothing usable is stored,
    // the range runs from 1 January of the current year to today.
    const Row rows[] = {
        {"ISO", stored("2024-02-03", "2024-05-06"), QDate(2024, 2, 3), QDate(2024, 5, 6)},
        {"legacy regional form", stored("2024/2/3", "2024/5/6"), QDate(2024, 2, 3), QDate(2024, 5, 6)},
        {"not dates", stored("morgen", ""), QDate(today.year(), 1, 1), today},
        {"no history", QString(), QDate(today.year(), 1, 1), today},
    };
    for (const Row &row : rows) {
        // Registered again for each pass and before opening, because the window closed in the pass
        // before has written its own range under the same key.
        host->RegisterHistoryData(rules::kHistoryKey, row.stored);
        frmCHLCaseMgmt *w = Open();
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(FindControl<PucDateInput>(w, "dtpFrom")->Date(), row.from) << row.name;
        EXPECT_EQ(FindControl<PucDateInput>(w, "dtpTo")->Date(), row.to) << row.name;
        w->close();
        // The window is deleted after closing, so that the next pass builds a new one, which reads
        // the history afresh.
        delete w;
    }
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    FindControl<PucDateInput>(w, "dtpFrom")->SetDate(QDate(2023, 9, 8));
    FindControl<PucDateInput>(w, "dtpTo")->SetDate(QDate(2024, 10, 11));
    // The range is stored on closing, so the history must not be read before this line.
    w->close();
    PcuGeneralItems history;
    ASSERT_TRUE(history.Parse(host->GetRegisteredHistoryData(rules::kHistoryKey)));
    // Month and day are written with two digits, 8 September 2023 as "2023-09-08", whatever form
    // was read before.
    EXPECT_EQ(history.GetItemValueByName(QStringLiteral("fromdate")), QStringLiteral("2023-09-08"));
    EXPECT_EQ(history.GetItemValueByName(QStringLiteral("todate")), QStringLiteral("2024-10-11"));
}

// Sends three skins in turn: a complete one, one without the find icon and one without any icons.
// Buttons keep the old icon where the skin has none, while the tree gives its images up.
TEST_P(CaseMgmtWindow, ASkinChangeSwapsButtonAndTreeIconsAndAMissingIconKeepsTheOld)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
    auto *listener = qobject_cast<SkinChangeListener *>(object);
    ASSERT_NE(listener, nullptr);

    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    FakeSkin first(QStringLiteral("first"));
    // Closed and open folder get different colours, so the test can tell the normal icon of a node
    // from its selected one.
    paintIcons(first, {{QStringLiteral("btn.refresh.gif"), red},
                       {QStringLiteral("btn.add.gif"), red},
                       {QStringLiteral("btn.open.gif"), red},
                       {QStringLiteral("btn.delete.gif"), red},
                       {QStringLiteral("btn.find.gif"), red},
                       {QStringLiteral("img.casefolder"), red},
                       {QStringLiteral("img.casefolderopen"), green}});
    IPelkSkin *skin = &first;
    listener->NotifySkinChange(skin);
    for (const char *name : {"cmdRefresh", "cmdNew", "cmdOpen", "cmdDelete", "cmdFind"})
        EXPECT_EQ(colourOf(FindControl<QPushButton>(w, name)->icon()), red) << name;
    for (const char *name : {"cmdCaseShare", "cmdGroupOpt"})
        EXPECT_TRUE(FindControl<QPushButton>(w, name)->icon().isNull()) << name;
    // The fake skin notes the mask asked for with each icon: "@pic" for the button picture, none
    // for the tree image.
    EXPECT_EQ(first.masks.value(QStringLiteral("btn.find.gif")), QStringLiteral("@pic"));
    EXPECT_EQ(first.masks.value(QStringLiteral("img.casefolder")), QString());
    // The order counts as well: closed folder first, then the open one.
    EXPECT_EQ(w->TreeImageKeys(), (QStringList{QStringLiteral("img.casefolder"), QStringLiteral("img.casefolderopen")}));
    QTreeWidgetItem *node = Node(w, QStringLiteral("C01T1@02"));
    EXPECT_EQ(frmMgmtFrame::NodeImageKey(node), QStringLiteral("img.casefolder"));
    EXPECT_EQ(frmMgmtFrame::NodeSelectedImageKey(node), QStringLiteral("img.casefolderopen"));
    EXPECT_EQ(colourOf(node->icon(0)), red);
    // The open folder is the selected-mode picture of the same icon, so a node changes its look on
    // selection without a new icon being set.
    EXPECT_EQ(colourOf(node->icon(0), QIcon::Selected), green);

    // Without "btn.find.gif" the find button keeps the first skin's icon.
    FakeSkin second(QStringLiteral("second"));
    paintIcons(second, {{QStringLiteral("btn.refresh.gif"), blue},
                        {QStringLiteral("btn.add.gif"), blue},
                        {QStringLiteral("btn.open.gif"), blue},
                        {QStringLiteral("btn.delete.gif"), blue},
                        {QStringLiteral("img.casefolder"), blue},
                        {QStringLiteral("img.casefolderopen"), blue}});
    skin = &second;
    listener->NotifySkinChange(skin);
    EXPECT_EQ(colourOf(FindControl<QPushButton>(w, "cmdRefresh")->icon()), blue);
    // Red comes from the first skin and blue from the second, so the colour tells which skin an
    // icon was taken from.
    EXPECT_EQ(colourOf(FindControl<QPushButton>(w, "cmdFind")->icon()), red);
    EXPECT_EQ(colourOf(Node(w, QStringLiteral("@01"))->icon(0)), blue);

    // A skin without tree icons leaves the tree without images.
    FakeSkin bare(QStringLiteral("bare"));
    skin = &bare;
    listener->NotifySkinChange(skin);
    EXPECT_TRUE(w->TreeImageKeys().isEmpty());
    EXPECT_TRUE(Node(w, QStringLiteral("@01"))->icon(0).isNull());
    // The same empty skin that cleared the tree leaves the button with the blue icon of the second
    // skin.
    EXPECT_EQ(colourOf(FindControl<QPushButton>(w, "cmdRefresh")->icon()), blue);
}

// Resizes the window below, at and above its design size and checks that the layout area stops
// shrinking, that buttons stay inside the splitter and that texts fit.
TEST_P(CaseMgmtWindow, LaysOutAtLeast500By400AndShowsItsTextsUnclipped)
{
    frmCHLCaseMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *splitter = FindControl<QSplitter>(w, "splMgmt");
    // The design's 500 cannot hold the panes' minimums (at least 150 and 400; more where the date
    // strip needs it) side by side: the layout area grows to hold them rather than squeeze the list
    // pane under its buttons.
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->minimumWidth(), 150);
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->minimumWidth(), 400);
    // The least width of the layout area: both pane minimums, the splitter handle between them and
    // one pixel of margin on either side. With minimums of 150 and 400 that is 552 plus the
    // handle.
    const int least = w->findChild<QWidget *>(QStringLiteral("picGroup"))->minimumWidth() +
                      w->findChild<QWidget *>(QStringLiteral("picList"))->minimumWidth() + splitter->handleWidth() + 2;
    struct Size
    {
        // The expected splitter starts at (1, 1) and is 2 smaller than the area each way. At 300
        // by 200 and at 500 by 400 the least size applies, giving a height of 400 - 2 = 398; at
        // 900 by 600 the window itself does, giving 898 by 598.
        QSize window;
        QRect splitter;
    } const sizes[] = {
        {QSize(300, 200), QRect(1, 1, least - 2, 398)},
        {QSize(500, 400), QRect(1, 1, least - 2, 398)},
        {QSize(900, 600), QRect(1, 1, 898, 598)},
    };
    // When this variable names a folder, a picture of the window is saved there for each size and
    // backend. The checks are the same with or without it.
    const QString grabDir = qEnvironmentVariable("PELK_GRAB_DIR");
    for (const Size &size : sizes) {
        w->resize(size.window);
        // Lets pending resize and layout events run before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter->geometry(), size.splitter) << size.window.width();
        EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 400) << size.window.width();
        // Each list button lies wholly inside its pane.
        for (const char *name : {"cmdCaseShare", "cmdNew", "cmdOpen", "cmdDelete", "cmdRefresh"}) {
            // The buttons are nested in a pane, so their corner is mapped to the splitter's
            // coordinates before the two rectangles are compared.
            QPushButton *b = FindControl<QPushButton>(w, name);
            const QRect inSplitter(b->mapTo(splitter, QPoint(0, 0)), b->size());
            EXPECT_TRUE(splitter->rect().contains(inSplitter)) << name << " at " << size.window.width();
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << name;
        }
        // The date editors show their whole date.
        for (PucDateInput *date : w->findChildren<PucDateInput *>()) {
            QDateEdit *edit = date->DateEdit();
            // Asks for 16 pixels beyond the text, as the editor needs room for more than the
            // digits.
            EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 16)
                << date->objectName().toStdString() << " at " << size.window.width();
        }
        if (!grabDir.isEmpty()) {
            w->grab().save(QDir(grabDir).filePath(QStringLiteral("frmCHLCaseMgmt-%1x%2-%3.png")
                                                      .arg(size.window.width())
                                                      .arg(size.window.height())
                                                      .arg(QString::fromStdString(
                                                          pelk::db::test::backendParamName({GetParam(), 0})))));
        }
    }
    // The panes keep their minimums: the tree 150 wide, the list 400.
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picGroup"))->width(), 150);
    EXPECT_GE(w->findChild<QWidget *>(QStringLiteral("picList"))->width(), 400);
    // Every caption fits its control at the larger size.
    for (QPushButton *button : w->findChildren<QPushButton *>())
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->objectName().toStdString();
    // Minimised, the window keeps its layout.
    const QRect before = splitter->geometry();
    // Minimising may bring a resize of its own, and the splitter must not be squeezed by it.
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->geometry(), before);
}

// Runs each test of the fixture once per backend, named after it. Without this line the TEST_P
// bodies would be compiled but have no parameters to run with.
INSTANTIATE_TEST_SUITE_P(Backends, CaseMgmtWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
