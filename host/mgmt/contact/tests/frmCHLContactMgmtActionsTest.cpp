// SPDX-License-Identifier: GPL-3.0-or-later
// The contact management window's contact list, its actions and the focused contact's pages, opened by
// "con.mgmt" on a seeded firm database of both backends, with a recording library
// (TestLibs/TestContactMgmtLib.h) in place of the contacts engine and the other command libraries,
// which raises the data-change events of ids 1000 and 1001 from inside its commands as they do: the
// selection table, the list following added, updated and deleted contacts, delete and remove, the row
// menu, the case page, drags, the log page and the reminder rows with their storage.
#include "ContactMgmtSeed.h"
#include "HostDataDbFixture.h"
#include "TestLibs/mgmt/TestContactMgmtLib.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLContactMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucCaseList.h"
#include "PucContactList.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using namespace contactmgmt;
using pelk::MessageAnswer;

// The database stores bare paths, the tree uses the same paths with a "K" in front. Tests need the
// key form to find nodes and to compare with ShownKey().
const QString kRootKey = QStringLiteral("K") + kRootPath;
const QString kVipKey = QStringLiteral("K") + kVipPath;
const QString kLib = QStringLiteral("HostTestLibs.TestContactMgmtLib");
// kMyPerson's case as a client, the user's logs and a colleague's log with it, the user's log with the
// shared company.
const QString kCase = guid("0000000000CA");
// The three logs separate the two conditions of the log page: kOtherLog has the right contact but
// another employee, kSharedLog the right employee but another contact. Only kMyLog meets both when
// kMyPerson is focused.
const QString kMyLog = guid("0000000000L1");
const QString kOtherLog = guid("0000000000L2");
const QString kSharedLog = guid("0000000000L3");

// Runs the real window against a seeded database while a recording library answers its commands. A
// test opens the window, shows a node, focuses a contact and acts. It then reads the controls, the
// database or the list of sent commands. Helpers with fatal checks must be called inside
// ASSERT_NO_FATAL_FAILURE, or the test would run on after they fail.
class ContactMgmtActions : public HostDataOnFirmDatabase
{
protected:
    // The order matters: rows and options come first, then the command libraries, then the log-on,
    // and last the refresh of the lookup lists. The window itself is not opened here, so a test
    // can still change rows and call Fresh() before Open().
    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the seeding below would go on without a working database.
        if (HasFatalFailure())
            return;
        // The shared seed code gets the fixture's Execute as a callback, so its statements run on
        // the database of the current test.
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, '2024-0007', '乙先生借款纠纷', 30, $2, $2)"),
                {kCase, kEmp});
        // This link has two effects in the tests: kMyPerson shows one row on the case page, and
        // deleting that contact is refused.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) "
                               "VALUES ($1, $2, 4)"),
                {kCase, kMyPerson});
        // The parameters are shared between the three rows: $2 is kMyPerson in the first two and
        // $3 is the user in the first and third. The third log belongs to the shared company.
        Execute(QStringLiteral("INSERT INTO d_contact_log (_guid_, contact_guid, emp_guid, contact_date, contact_method, "
                               "contact_subject) VALUES ($1, $2, $3, '2024-03-01 10:00:00', 1, '还款计划'), "
                               "($4, $2, $5, '2024-03-02 10:00:00', 2, '同事的记录'), "
                               "($6, $7, $3, '2024-03-03 10:00:00', 3, '共享单位')"),
                {kMyLog, kMyPerson, kEmp, kOtherLog, kOtherEmp, kSharedLog, kSharedCompany});
        // The user's stored reminders: a birthday for kMyPerson, holidays for the shared company.
        Execute(QStringLiteral("INSERT INTO d_contact_remind_cfg (contact_guid, emp_guid, birthday_flag, birthday_delta, "
                               "holiday_flag, holiday_delta) VALUES ($1, $2, 1, 5, 0, 0), ($3, $2, 0, 0, 1, 9)"),
                {kMyPerson, kEmp, kSharedCompany});
        // The right keys of the commands the library answers, where no script seeds them yet: in a
        // group the ordinary users' role holds.
        qint32 n = 0;
        for (const QString &command : TestContactMgmtLib::ContactMgmtCommands()) {
            // Counted before the check below, so a command's path depends on its place in the list
            // and not on how many rows were really inserted. The seventh command gets "00029907"
            // whether or not earlier ones were there already.
            ++n;
            // Scalar() hands back text, hence the comparison with "0". Commands that already have
            // a row keep it, which avoids a second row for the same func_uid.
            if (Scalar(QStringLiteral("SELECT COUNT(*) FROM s_sys_func WHERE func_uid = $1"), {command}) != u"0")
                continue;
            Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $1)"),
                    {command, QStringLiteral("000299%1").arg(n, 2, 10, QLatin1Char('0'))});
        }
        option.SetOption(QStringLiteral("GJFRootGUID"), kGjfRoot, QStringLiteral("@database"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // QFile::copy fails when the target exists or the source can't be read, so the assertion
        // stops the set-up before the window library is asked to use the file. The library entry
        // below names it without a folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/hostcmd.cfg"),
                                dir.filePath(QStringLiteral("hostcmd.cfg"))));
        clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
        // The recording library first: it answers "email.compose" before the window library.
        ASSERT_TRUE(libraries->Parse(
            QStringLiteral("<libs>") + HostFixture::LibXml(kLib) +
            HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
            QStringLiteral("</libs>")))
            << libraries->GetLastError().toStdString();
        ASSERT_TRUE(libraries->InitializeLibs()) << libraries->GetLastError().toStdString();
        // The module object is handed out under another type, so a dynamic_cast reaches its
        // QObject side. All exchange with the library goes through properties of that object,
        // which keeps its class out of the calls.
        lib = dynamic_cast<QObject *>(libraries->GetModuleObject(kLib));
        ASSERT_NE(lib, nullptr);
        phost::RegisterMgmtWindows();
        // Wrapped because fatal checks inside LogOn would end only LogOn, and the fixture would
        // then go on without a user.
        ASSERT_NO_FATAL_FAILURE(LogOn(kUser, QStringLiteral("zhangming"), kEmp));
        Fresh();
    }

    // The window reads the lookup lists it uses afresh, with the test's rows.
    void Fresh()
    {
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        // These three lists feed the colleagues node, the captions of the contact methods and the
        // reminder rows. A test that changes the reminder kinds has to call this before it opens
        // the window, or the window may read the earlier copy.
        for (const char *id : {"nl.emplist", "s_l_contact_method", "s_s_contact_remind_type"})
            lookup->RefreshLookupData(QString::fromLatin1(id), true);
    }

    void TearDown() override
    {
        // The windows are deleted before the base class takes its own set-up down, so none of them
        // outlives the fixture's objects. DeleteTopLevelWindows finds them by name, which also
        // covers a test that stopped half-way.
        DeleteTopLevelWindows(QStringLiteral("frmCHLContactMgmt"));
        // The pointer is borrowed from the library manager, so it is cleared here and not deleted.
        lib = nullptr;
        HostDataOnFirmDatabase::TearDown();
    }

    // Sends "con.mgmt" through the host as a user command would, then looks the window up among
    // the top-level widgets, as the command returns no pointer. The result is kept in w for the
    // other helpers, and null is returned with a recorded failure if no window came up.
    frmCHLContactMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("con.mgmt")))) << host->GetLastError().toStdString();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // The visibility test skips a hidden window of the same name, for example one that is
            // closed but not deleted yet.
            if (window->objectName() == u"frmCHLContactMgmt" && window->isVisible()) {
                w = qobject_cast<frmCHLContactMgmt *>(window);
                return w;
            }
        }
        ADD_FAILURE() << "no window";
        return nullptr;
    }

    // The accessors look the control up afresh on each call through w, so they can be used only
    // after Open() has succeeded.
    QTreeWidget *Tree() const { return FindControl<QTreeWidget>(w, "tvGroup"); }
    PucContactList *Contacts() const { return FindControl<PucContactList>(w, "pclContact"); }
    PucDataList *Logs() const { return FindControl<PucDataList>(w, "pdlLog"); }
    PucCaseList *Cases() const { return FindControl<PucCaseList>(w, "pdlCase"); }
    QPushButton *Button(const char *name) const { return FindControl<QPushButton>(w, name); }

    QTreeWidgetItem *Node(const QString &sKey) const
    {
        // Walks the whole tree at every depth, expanded or not. The key is stored in the user role
        // of column 0. Null is a normal answer, and tests use it to show that the search node does
        // not exist yet.
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == sKey)
                return *it;
        }
        return nullptr;
    }

    // Selects and loads a node as the group menu's load entry does.
    void Show(const QString &sKey)
    {
        QTreeWidgetItem *node = Node(sKey);
        ASSERT_NE(node, nullptr) << sKey.toStdString();
        // Selecting a node does not load it: the load action has to be triggered as well. The drag
        // test relies on this difference when it moves the selection away from the node that is
        // shown.
        Tree()->setCurrentItem(node);
        auto *load = w->findChild<QAction *>(QStringLiteral("mGLoadData"));
        ASSERT_NE(load, nullptr);
        load->trigger();
        // Confirms that the load reached the requested node. Otherwise a later check could pass or
        // fail on the list of the node shown before.
        ASSERT_EQ(w->ShownKey(), sKey);
    }

    // Focuses a contact by key. A link man listed twice has the same key in both places, so
    // FocusChildOf is the helper for reaching the row under the company.
    void Focus(const QString &sKey) { ASSERT_TRUE(Contacts()->SelectDataItem(sKey)) << sKey.toStdString(); }

    // Focuses the first child row under the top-level row of sParentKey.
    void FocusChildOf(const QString &sParentKey)
    {
        // The list reports a key only for its focused row, so the search moves the focus down the
        // top-level rows and asks after each step. Nothing is blocked meanwhile, so the window may
        // follow each move like a user's arrow key.
        PucListView *view = Contacts()->ContactListControl();
        QAbstractItemModel *model = view->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            view->setCurrentIndex(model->index(r, 0));
            QString key;
            Contacts()->GetFocusedDataItemKey(key);
            // The row must have children as well as the right key, because only then is there a
            // first child to focus. A company without link men ends in the failure below.
            if (key == sParentKey && model->rowCount(model->index(r, 0)) > 0) {
                view->setCurrentIndex(model->index(0, 0, model->index(r, 0)));
                return;
            }
        }
        FAIL() << "no child row under " << sParentKey.toStdString();
    }

    // Stays empty if the list has no focused row, since the string is set only by the call.
    QString FocusedContact() const
    {
        QString key;
        Contacts()->GetFocusedDataItemKey(key);
        return key;
    }

    // Every shown row's key, in list order, children after their parent with a ">" before them.
    QStringList Rows() const
    {
        // Collects the keys by moving the focus over each row and then putting it back. The result
        // shows the structure: a link man under its company appears as ">" and its key, the same
        // person's own row as the key alone.
        QStringList rows;
        PucListView *view = Contacts()->ContactListControl();
        QAbstractItemModel *model = view->model();
        // Remembered because the walk changes the focus. Without restoring it, a test that reads
        // Rows() between two actions would press the next button on the last row.
        const QModelIndex current = view->currentIndex();
        const auto keyAt = [&](const QModelIndex &index) {
            view->setCurrentIndex(index);
            QString key;
            Contacts()->GetFocusedDataItemKey(key);
            return key;
        };
        // Keeps the list's signals from the window during the walk, so pages and buttons don't
        // follow each row. The blocker lives until the function returns and so also covers the
        // step that restores the focus.
        const QSignalBlocker blocker(Contacts());
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex top = model->index(r, 0);
            rows.append(keyAt(top));
            for (int c = 0; c < model->rowCount(top); ++c)
                rows.append(u'>' + keyAt(model->index(c, 0, top)));
        }
        view->setCurrentIndex(current);
        return rows;
    }

    // The commands sent, each as its name and options "name=value" (with "/extra" when it has one).
    QStringList Sent() const
    {
        QStringList sent;
        // Names and commands are two parallel lists joined by position. QStringList::value gives
        // an empty name instead of an error if the first list is shorter.
        const QStringList names = lib->property("names").toStringList();
        const QStringList commands = lib->property("commands").toStringList();
        for (qsizetype c = 0; c < commands.size(); ++c) {
            PcuGeneralItems command;
            EXPECT_TRUE(command.Parse(commands[c]));
            QStringList parts{names.value(c)};
            // The items count from 1 up to and including Count().
            for (qint32 i = 1; i <= command.Count(); ++i) {
                // An item with an extra value is written as "name=value/extra". The new-log
                // command, for instance, appears with "/data" after the contact's and the
                // employee's GUID.
                const auto item = command.Item(i);
                parts.append(item->Name() + u'=' + item->Value() +
                             (item->ExtraValue().isEmpty() ? QString() : u'/' + item->ExtraValue()));
            }
            sent.append(parts.join(u' '));
        }
        return sent;
    }

    // Both lists are emptied together. Clearing just one would pair later commands with the wrong
    // names.
    void ClearSent()
    {
        lib->setProperty("commands", QStringList());
        lib->setProperty("names", QStringList());
    }
    // Steers the library through properties whose names end in a command: "result." and "error."
    // set the outcome, "newguid." and "row." the data of the event it raises, "answer." the text
    // it returns. The settings stay until overwritten, so a test that wants success again after a
    // failure must set it.
    void Set(const QString &sName, const QString &sValue) { lib->setProperty(sName.toLatin1().constData(), sValue); }

    // Gives direct access to the window's listener for contact events. Tests use it to play
    // changes that come from elsewhere, without a button or a command.
    DataChangeListener *Listener() const
    {
        return qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACT));
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    // Builds a row with just the given columns. Leaving columns out is useful: if the list then
    // shows a display name that the event row lacks, it must have come from the database.
    static QString RowXml(std::initializer_list<std::pair<const char *, QString>> cCols)
    {
        PcuGeneralItems row;
        for (const auto &[name, value] : cCols)
            row.Add(QString::fromLatin1(name), value);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // The reminder rows: "caption|tag|ticked|days|enabled" each.
    QStringList Reminders() const
    {
        QStringList rows;
        for (qint32 k = 0; k < w->RemindRowCount(); ++k) {
            auto *chk = FindControl<QCheckBox>(w, QStringLiteral("chkRemind%1").arg(k).toLatin1().constData());
            auto *days = FindControl<QSpinBox>(w, QStringLiteral("txtRemindDelta%1").arg(k).toLatin1().constData());
            // Caption and tag go in with one call so that text in the caption can't be read as a
            // placeholder. The numbers follow and fill the remaining three places in order.
            rows.append(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(chk->text(), chk->property("Tag").toString())
                            .arg(chk->isChecked() ? 1 : 0)
                            .arg(days->value())
                            .arg(days->isEnabled() ? 1 : 0));
        }
        return rows;
    }

    // Row numbers start at 0 in the control names and at 1 in the captions, so Days(0) belongs to
    // the row captioned "&1.". Tick() counts the same way.
    QSpinBox *Days(qint32 k) const
    {
        return FindControl<QSpinBox>(w, QStringLiteral("txtRemindDelta%1").arg(k).toLatin1().constData());
    }
    QCheckBox *Tick(qint32 k) const
    {
        return FindControl<QCheckBox>(w, QStringLiteral("chkRemind%1").arg(k).toLatin1().constData());
    }

    // Set in SetUp and borrowed from the library manager, so the fixture does not own it.
    QObject *lib = nullptr;
    // Null until Open() finds the window, and not owned here: TearDown deletes the window by its
    // object name.
    frmCHLContactMgmt *w = nullptr;
};

// Goes through the kinds of node and compares what the focus leaves on the buttons and on all
// three pages. Each row starts from the state the previous one left, so pages that are not cleared
// on a change of contact show up as wrong logs, cases or reminders.
TEST_P(ContactMgmtActions, TheFocusedContactSetsButtonsAndPagesByTheShownNode)
{
    ASSERT_NE(Open(), nullptr);
    struct Row
    {
        const char *name;
        QString node;
        QString focus; // empty: no row; "child:" + key: the first child row of that company
        QString buttons; // edit, view, delete, share, new log, reminder box
        // The shared company expects no logs although kSharedLog, written by the user, is stored
        // for it. The log and case pages are filled only under the user's own node and groups,
        // while the reminder follows the contact everywhere it is allowed.
        QStringList logs;
        qint32 cases;
        QString reminder; // ticked kinds with their days
    } const rows[] = {
        {"the root group", kRootKey, kMyPerson, QStringLiteral("111111"), {kMyLog}, 1, QStringLiteral("B5")},
        {"a private group", kVipKey, kMyPerson, QStringLiteral("111111"), {kMyLog}, 1, QStringLiteral("B5")},
        {"a link man under its company", kRootKey, QStringLiteral("child:") + kMyCompany, QStringLiteral("110111"),
         {}, 0, QString()},
        {"a shared node shows the stored reminder only", QStringLiteral("@020201"), kSharedCompany,
         QStringLiteral("111111"), {}, 0, QStringLiteral("H9")},
        {"colleagues", QStringLiteral("@0205"), kEmpContact, QStringLiteral("110011"), {}, 0, QString()},
        {"an empty list", QStringLiteral("@0201"), QString(), QStringLiteral("000000"), {}, 0, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Show(row.node));
        // mid(6) drops the "child:" marker and leaves the company's key, under which the first
        // link man is focused.
        if (row.focus.startsWith(QStringLiteral("child:")))
            ASSERT_NO_FATAL_FAILURE(FocusChildOf(row.focus.mid(6)));
        else if (!row.focus.isEmpty())
            ASSERT_NO_FATAL_FAILURE(Focus(row.focus));
        else
            ASSERT_EQ(Contacts()->DataCount(), 0);
        // Spells the enabled states as digits in the order of the table. "110111" for a link man
        // therefore means that only delete is off, and "110011" for a colleague that delete and
        // share are.
        QString buttons;
        for (const char *name : {"cmdEditContact", "cmdViewContact", "cmdDelContact", "cmdShare", "cmdAddLog"})
            buttons += Button(name)->isEnabled() ? u'1' : u'0';
        buttons += FindControl<QGroupBox>(w, "fraRemindCfg")->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(buttons, row.buttons);
        EXPECT_TRUE(Button("cmdAddContact")->isEnabled());
        EXPECT_TRUE(Button("cmdFindContact")->isEnabled());
        QStringList logs;
        for (qint32 i = 0; i < Logs()->DataCount(); ++i) {
            QString key;
            Logs()->GetDataItemByIndex(i, key);
            logs.append(key);
        }
        EXPECT_EQ(logs, row.logs);
        EXPECT_EQ(Cases()->DataCount(), row.cases);
        EXPECT_EQ(Button("cmdOpenCase")->isEnabled(), row.cases > 0);
        EXPECT_EQ(Button("cmdEditLog")->isEnabled(), !row.logs.isEmpty());
        QString reminder;
        for (qint32 k = 0; k < w->RemindRowCount(); ++k) {
            // Takes the first letter of the kind's id and the number of days, and skips unticked
            // rows. The seeded birthday with 5 days thus reads "B5", the holiday with 9 days "H9".
            if (Tick(k)->isChecked())
                reminder += Tick(k)->property("Tag").toString().left(1) + QString::number(Days(k)->value());
        }
        EXPECT_EQ(reminder, row.reminder);
    }
}

// The library raises the added event from inside "con.new", and the window has to decide from the
// event's row whether the shown list takes the contact. The contact is in the database beforehand,
// since the window reads the full row from there.
TEST_P(ContactMgmtActions, AnAddedContactIsInsertedOnlyWhereItBelongs)
{
    ASSERT_NE(Open(), nullptr);
    const QString fresh = guid("0000000000N1");
    // A new retained client, a company, shared by a colleague.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, customer_flag, "
                           "create_emp_guid, charge_emp_guid, share_level, share_content) "
                           "VALUES ($1, 'T91', '庚公司', 1, 2, $2, $2, 1, 7)"),
            {fresh, kOtherEmp});
    Set(QStringLiteral("newguid.con.new"), fresh);
    // Carries the columns that the decision needs but no display name. That makes it possible to
    // see below where the shown name comes from.
    Set(QStringLiteral("row.con.new"), RowXml({{"_guid_", fresh}, {"share_level", QStringLiteral("1")},
                                            {"customer_flag", QStringLiteral("2")}, {"company_flag", QStringLiteral("1")},
                                            {"create_emp_guid", kOtherEmp}, {"charge_emp_guid", kOtherEmp}}));
    // The new contact is a shared, retained company. It enters "@0201" and "@020101", but not the
    // persons beside it, the ordinary clients, the user's private root or a group. "@02" stays
    // unchanged as well, although the contact is shared.
    struct Row
    {
        QString node;
        bool inserted;
    } const rows[] = {
        {QStringLiteral("@0201"), true}, {QStringLiteral("@020101"), true}, {QStringLiteral("@020102"), false},
        {QStringLiteral("@02"), false},  {QStringLiteral("@0202"), false},  {kRootKey, false},
        {kVipKey, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.node.toStdString());
        ASSERT_NO_FATAL_FAILURE(Show(row.node));
        // The load read it already: out of the list, as before the dialog saved it.
        Contacts()->DeleteDataItem(fresh);
        const QStringList before = Rows();
        // Guards the test itself: if the row were still listed, the check for an inserted contact
        // would pass without any event having worked.
        ASSERT_FALSE(before.contains(fresh));
        Button("cmdAddContact")->click();
        EXPECT_EQ(Sent().last(), QStringLiteral("con.new"));
        EXPECT_EQ(Rows().contains(fresh), row.inserted);
        if (row.inserted) {
            EXPECT_EQ(FocusedContact(), fresh);
            QString shown;
            // The name "庚公司" is only in the database, not in the event row, so finding it proves
            // that the inserted row was read from storage.
            ASSERT_TRUE(Contacts()->GetDataItem(fresh, shown));
            EXPECT_TRUE(shown.contains(QStringLiteral("庚公司")));
        } else {
            // Compares the whole list, so a contact that is rejected must not remove, double or
            // reorder other rows either.
            EXPECT_EQ(Rows(), before);
        }
    }

    // The user's own node takes a private contact in the user's charge, created by a colleague.
    const QString mine = guid("0000000000N2");
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, customer_flag, "
                           "create_emp_guid, charge_emp_guid, share_level) VALUES ($1, 'T92', '辛女士', 0, 0, $2, $3, 0)"),
            {mine, kOtherEmp, kEmp});
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    Contacts()->DeleteDataItem(mine);
    ASSERT_FALSE(Rows().contains(mine));
    QString mineRow = RowXml({{"_guid_", mine}, {"share_level", QStringLiteral("0")}, {"create_emp_guid", kOtherEmp},
                           {"charge_emp_guid", kEmp}});
    // Sent straight to the listener. The row leaves out both flags, which the private node doesn't
    // need: private share level and the user in charge are enough.
    Listener()->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACT, mine, &mineRow);
    EXPECT_TRUE(Rows().contains(mine));
    EXPECT_EQ(FocusedContact(), mine);

    // "同事" takes a contact only when the employee list holds it; events of other ids change nothing.
    ASSERT_NO_FATAL_FAILURE(Show(QStringLiteral("@0205")));
    // The return value must be above 0, which shows that the colleague was listed before. Only
    // then does the later reappearance say anything.
    ASSERT_GT(Contacts()->DeleteDataItem(kOtherEmpContact), 0);
    QString colleague = RowXml({{"_guid_", kOtherEmpContact}, {"share_level", QStringLiteral("1")}});
    // Same contact, same row, but the id of a log event. Only the id differs from the next call,
    // so the contrast shows that the listener checks it.
    Listener()->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACTLOG, kOtherEmpContact, &colleague);
    EXPECT_FALSE(Rows().contains(kOtherEmpContact));
    Listener()->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACT, kOtherEmpContact, &colleague);
    EXPECT_TRUE(Rows().contains(kOtherEmpContact));
    QString stranger = RowXml({{"_guid_", mine}, {"share_level", QStringLiteral("1")}});
    // This contact belongs to the user's private list and is in no employee's entry, so the
    // colleagues node refuses it even though the event row claims it is shared.
    Listener()->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACT, mine, &stranger);
    EXPECT_FALSE(Rows().contains(mine));
    // A row that does not parse adds nothing and is recorded for the window's error.
    QString broken = QStringLiteral("<row");
    Listener()->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CONTACT, mine, &broken);
    EXPECT_FALSE(Rows().contains(mine));
    EXPECT_FALSE(w->GetLastError().isEmpty());
}

// The root node lists the link man twice, once under the company and once as a contact of its own.
// Updates and deletions have to reach both places, which is the point of most checks here.
TEST_P(ContactMgmtActions, UpdatesRefreshShownRowsAndDeletionsTakeEveryRowOfTheContact)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    const QStringList before = Rows();
    ASSERT_TRUE(before.contains(u'>' + kMyLinkMan)) << before.join(u' ').toStdString();
    ASSERT_TRUE(before.contains(kMyLinkMan));
    // Reads the display name from the list's own row and not from the database, so it shows
    // whether the list was refreshed. An unknown key leaves the XML empty and gives an empty name.
    const auto name = [this](const QString &key) {
        QString xml;
        Contacts()->GetDataItem(key, xml);
        PcuGeneralItems row;
        row.Parse(xml);
        return row.GetItemValueByName(QStringLiteral("display_name"));
    };

    // An edited company refreshes its row and its link men's rows.
    Execute(QStringLiteral("UPDATE d_contact SET display_name = '甲集团' WHERE _guid_ = $1"), {kMyCompany});
    // The link man is renamed in the database without any event of its own. Its row can change
    // only because the event for the company refreshes the company's children too.
    Execute(QStringLiteral("UPDATE d_contact SET display_name = '甲集团经理' WHERE _guid_ = $1"), {kMyLinkMan});
    ASSERT_NO_FATAL_FAILURE(Focus(kMyCompany));
    Set(QStringLiteral("row.con.edit"), RowXml({{"_guid_", kMyCompany}, {"company_flag", QStringLiteral("1")}}));
    Button("cmdEditContact")->click();
    EXPECT_EQ(Sent().last(), QStringLiteral("con.edit guid=") + kMyCompany);
    EXPECT_EQ(name(kMyCompany), QStringLiteral("甲集团"));
    ASSERT_NO_FATAL_FAILURE(FocusChildOf(kMyCompany));
    // Reads the focused child instead of asking by key, because the key occurs twice and a lookup
    // by key would not tell which of the two rows it found.
    QString childXml;
    Contacts()->GetFocusedDataItem(childXml);
    EXPECT_TRUE(childXml.contains(QStringLiteral("甲集团经理"))) << childXml.toStdString();

    // An edited person refreshes its row; a contact the list does not show is ignored.
    Execute(QStringLiteral("UPDATE d_contact SET display_name = '乙先生（新）' WHERE _guid_ = $1"), {kMyPerson});
    Execute(QStringLiteral("UPDATE d_contact SET display_name = '丁女士（新）' WHERE _guid_ = $1"), {kSharedPerson});
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    Set(QStringLiteral("row.con.edit"), RowXml({{"_guid_", kMyPerson}, {"company_flag", QStringLiteral("0")}}));
    Button("cmdEditContact")->click();
    EXPECT_EQ(name(kMyPerson), QStringLiteral("乙先生（新）"));
    QString shared = RowXml({{"_guid_", kSharedPerson}, {"share_level", QStringLiteral("1")}});
    // The shared person isn't in the user's private list. An update must not bring it in, so the
    // list of keys has to equal the one taken at the start.
    Listener()->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_CONTACT, kSharedPerson, &shared);
    EXPECT_EQ(Rows(), before);

    // A deleted link man leaves the list everywhere, under its company too.
    QString empty;
    // A deletion passes an empty row: the id alone must be enough to find the contact.
    Listener()->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_CONTACT, kMyLinkMan, &empty);
    QStringList expected = before;
    // removeAll compares whole strings, so this line takes out only the top-level entry. The entry
    // with ">" in front needs the second call.
    expected.removeAll(kMyLinkMan);
    expected.removeAll(u'>' + kMyLinkMan);
    EXPECT_EQ(Rows(), expected);
}

// Delete means three things: refused for a link man's child row and for a contact on a case,
// removal from a private group, and otherwise deletion by command after a warning. The blocks
// build on each other, as the sent commands are counted over the whole test.
TEST_P(ContactMgmtActions, DeleteRefusesRemovesFromTheGroupOrDeletesAfterTheWarning)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    {
        // A link man under its company: "删除" is off, and pressed all the same it refuses.
        ASSERT_NO_FATAL_FAILURE(FocusChildOf(kMyCompany));
        MessageRecorder messages;
        // The Delete key follows the button's state: while the button is off it shows no message
        // at all, not even the refusal.
        QTest::keyClick(Contacts()->ContactListControl(), Qt::Key_Delete);
        EXPECT_TRUE(messages.texts().isEmpty());
        // Switches the button on by hand to reach the handler's own check, which must hold even if
        // the button's state is out of date.
        Button("cmdDelContact")->setEnabled(true);
        Button("cmdDelContact")->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("此处显示的单位具体联系人不可以删除。")});
    }
    {
        // A contact on a case: the reason, and no question.
        ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
        // OK is the prepared answer, so if a question came up instead of the refusal, it would be
        // confirmed and noticed. The single OK button shows that there is nothing to decide.
        MessageRecorder messages(MessageAnswer::Ok);
        QTest::keyClick(Contacts()->ContactListControl(), Qt::Key_Delete);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("该联系人已经是卷宗的当事人或相关人，不能删除。"));
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::Ok);
    }
    {
        // The warning: Cancel first, then OK sends "con.delete", whose event takes the row.
        ASSERT_NO_FATAL_FAILURE(Focus(kMyCompany));
        MessageRecorder cancel(MessageAnswer::Cancel);
        Button("cmdDelContact")->click();
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown[0].text,
                  QStringLiteral("正在进行删除联系人操作。\n此操作将会把该联系人相关的所有记录都删除，包括分组信息，联络"
                                 "记录等！\n\n确定删除吗？"));
        EXPECT_EQ(cancel.shown[0].title, QStringLiteral("删除警告"));
        EXPECT_EQ(cancel.shown[0].icon, pelk::MessageIcon::Warning);
        EXPECT_EQ(cancel.shown[0].buttons, pelk::MessageButtons::OkCancel);
        // The second button, Cancel, is the default, so pressing Enter by reflex does not delete.
        EXPECT_EQ(cancel.shown[0].defaultButton, 2);
        // Also covers the two refusals before: none of the three attempts so far has sent a
        // command.
        EXPECT_TRUE(Sent().isEmpty());
    }
    {
        MessageRecorder ok(MessageAnswer::Ok);
        Button("cmdDelContact")->click();
        // Comparing the complete list shows that the command went out exactly once. The row then
        // disappears through the event the library raises, not because the window removes it on
        // its own.
        EXPECT_EQ(Sent(), QStringList{QStringLiteral("con.delete guid=") + kMyCompany});
        EXPECT_FALSE(Rows().contains(kMyCompany));
    }
    {
        // In a private group: removed from it at once, the contact stays.
        ASSERT_NO_FATAL_FAILURE(Show(kVipKey));
        ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
        MessageRecorder cancel(MessageAnswer::Cancel);
        Button("cmdDelContact")->click();
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown[0].text, QStringLiteral("确定把该联系人从此组移除吗？"));
        EXPECT_EQ(cancel.shown[0].title, QStringLiteral("移除提示"));
        EXPECT_EQ(cancel.shown[0].buttons, pelk::MessageButtons::OkCancel);
        EXPECT_EQ(cancel.shown[0].defaultButton, 2);
        // After Cancel the group is unchanged, and it holds just this one contact. That is why the
        // list is expected to be empty after the confirmed removal.
        EXPECT_EQ(Rows(), QStringList{kMyPerson});
    }
    MessageRecorder ok(MessageAnswer::Ok);
    Button("cmdDelContact")->click();
    EXPECT_EQ(Rows(), QStringList());
    // Counts the links of this contact over all groups. Together with the next query it shows that
    // only the membership went and the contact's own row stayed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group_xref WHERE contact_guid = $1"), {kMyPerson}),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {kMyPerson}),
              QStringLiteral("乙先生"));
    // Still the one "con.delete" from before: removing a contact from a group changes the link
    // directly and sends no command to the library.
    EXPECT_EQ(Sent().size(), 1);
}

// Each user action must lead to one command with the right options in the right order. Signals are
// emitted directly in place of menu and mouse, so the test covers the window's handling and not
// the list's own menu.
TEST_P(ContactMgmtActions, TheButtonsRowMenuCasePageAndDragsSendTheirCommands)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    Execute(QStringLiteral("UPDATE d_contact SET email = 'yi@example.cn' WHERE _guid_ = $1"), {kMyPerson});
    // Shown a second time because the list was loaded before the e-mail address was written. The
    // compose command takes the address from the loaded row.
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    Button("cmdShare")->click();
    Button("cmdViewContact")->click();
    Q_EMIT Contacts()->RowContextMenuClicked(PCMI_SENDEMAIL);
    Q_EMIT Contacts()->RowContextMenuClicked(PCMI_SENDSMS);
    Q_EMIT Contacts()->RowContextMenuClicked(PCMI_VIEW);
    // An id the window has no entry for. It leaves no trace in the expected list, where the double
    // click's "con.edit" follows directly after the "con.view" of the entry before.
    Q_EMIT Contacts()->RowContextMenuClicked(PCL_CONTEXT_MENU_ID_ENUM(9));
    // A double click edits while "修改" is on.
    Q_EMIT Contacts()->RowDblClick(kMyPerson, QString(), QString());
    ASSERT_TRUE(Cases()->SelectDataItem(kCase));
    // The button and the double click on the next line must send the same command, which explains
    // the two equal entries at the end of the list.
    Button("cmdOpenCase")->click();
    Q_EMIT Cases()->RowDblClick(kCase, QString(), QString());
    EXPECT_EQ(Sent(), (QStringList{
                          QStringLiteral("access.setcontact contactguid=") + kMyPerson,
                          QStringLiteral("con.view guid=") + kMyPerson,
                          QStringLiteral("email.compose email=yi@example.cn name=乙先生 contact_guid=") + kMyPerson,
                          QStringLiteral("pm.sendsms recipient=乙先生 mobileno=13800000000"),
                          QStringLiteral("con.view guid=") + kMyPerson,
                          QStringLiteral("con.edit guid=") + kMyPerson,
                          QStringLiteral("case.openbyguid guid=") + kCase + QStringLiteral(" readonly=0"),
                          QStringLiteral("case.openbyguid guid=") + kCase + QStringLiteral(" readonly=0"),
                      }));

    // Failures: the host's message, "卷宗打开" as the title of a failed case opening.
    ClearSent();
    Set(QStringLiteral("result.case.openbyguid"), QStringLiteral("fail"));
    Set(QStringLiteral("error.case.openbyguid"), QStringLiteral("你没有打开该卷宗的权限。"));
    Set(QStringLiteral("result.pm.sendsms"), QStringLiteral("fail"));
    Set(QStringLiteral("error.pm.sendsms"), QStringLiteral("系统尚未开通短信功能。"));
    {
        MessageRecorder messages;
        Button("cmdOpenCase")->click();
        Q_EMIT Contacts()->RowContextMenuClicked(PCMI_SENDSMS);
        // Two failures, two messages, in the order of the actions. The first also needs its own
        // title, and the second is checked for its text only.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("你没有打开该卷宗的权限。")));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("卷宗打开"));
        EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("系统尚未开通短信功能。")));
    }

    // An SMS to a contact without a mobile number passes an empty one.
    Execute(QStringLiteral("UPDATE d_contact SET tel_m = NULL WHERE _guid_ = $1"), {kMyCompany});
    // Needed because the failure set above would otherwise still apply to this command.
    Set(QStringLiteral("result.pm.sendsms"), QStringLiteral("success"));
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyCompany));
    ClearSent();
    Q_EMIT Contacts()->RowContextMenuClicked(PCMI_SENDSMS);
    // The option is sent with an empty value and not left out, so the receiver still gets both
    // names.
    EXPECT_EQ(Sent(), QStringList{QStringLiteral("pm.sendsms recipient=甲公司 mobileno=")});

    // Open with no case focused.
    ASSERT_EQ(Cases()->DataCount(), 0);
    {
        MessageRecorder messages;
        // The button is off while no case is listed. Enabling it by hand reaches the handler's
        // check for a selection, which asks the user to choose a case first.
        Button("cmdOpenCase")->setEnabled(true);
        Button("cmdOpenCase")->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先从列表中选择一个卷宗。")});
    }

    // Drags start from the user's own node and groups only, selecting the shown node in the tree.
    QStringList started;
    // Replaces the start of the real drag, which in Qt runs its own event loop until the drop. The
    // recorder notes the shown node and the source widget at the moment the drag would begin.
    w->SetDragStarter([&](QWidget *source) { started.append(w->ShownKey() + u'@' + source->objectName()); });
    struct Row
    {
        QString node;
        bool starts;
    } const rows[] = {{kRootKey, true},           {kVipKey, true},       {QStringLiteral("@02"), false},
                      {QStringLiteral("@0205"), false}, {QStringLiteral("@020201"), false}};
    for (const Row &row : rows) {
        ASSERT_NO_FATAL_FAILURE(Show(row.node));
        // Puts the tree's selection on another node than the one shown. A drag has to bring it
        // back to the shown node, and for the root and the group this is checked at the end of the
        // loop.
        Tree()->setCurrentItem(Node(QStringLiteral("@0205")));
        started.clear();
        Q_EMIT Contacts()->BeginDrag();
        // Where a drag is allowed there must be exactly one entry, such as the root key with
        // "@pclContact". Elsewhere the list stays empty.
        EXPECT_EQ(started, row.starts ? QStringList{row.node + QStringLiteral("@pclContact")} : QStringList())
            << row.node.toStdString();
        if (row.starts) {
            EXPECT_EQ(Tree()->currentItem(), Node(row.node));
        }
    }
}

// The search node doesn't exist until a search succeeds. A cancelled search must leave neither a
// node nor a file name behind, and a confirmed one adds the node, selects it and shows its result.
TEST_P(ContactMgmtActions, AConfirmedSearchIsSavedAndShownACancelledOneChangesNothing)
{
    ASSERT_NE(Open(), nullptr);
    Set(QStringLiteral("result.con.finditems"), QStringLiteral("cancel"));
    Button("cmdFindContact")->click();
    EXPECT_EQ(Node(QStringLiteral("@FF")), nullptr);
    EXPECT_TRUE(w->FindResultFile().isEmpty());

    // Prepares the library's answer as a saved dataset with one table, "result", and one contact.
    // The window has to store this text in a file and read the list from it.
    PcuDataset found;
    ASSERT_TRUE(found.AddData(QStringLiteral("result")));
    ASSERT_TRUE(found.AddDataRow(QStringLiteral("result"), RowXml({{"_guid_", kLawyer}, {"display_name", QStringLiteral("戊律师")}})));
    QString answer;
    ASSERT_TRUE(found.Save(answer));
    Set(QStringLiteral("result.con.finditems"), QStringLiteral("success"));
    Set(QStringLiteral("answer.con.finditems"), answer);
    Button("cmdFindContact")->click();
    ASSERT_NE(Node(QStringLiteral("@FF")), nullptr);
    EXPECT_EQ(Tree()->currentItem(), Node(QStringLiteral("@FF")));
    EXPECT_EQ(w->ShownKey(), QStringLiteral("@FF"));
    EXPECT_EQ(Rows(), QStringList{kLawyer});
    EXPECT_TRUE(QFile::exists(w->FindResultFile()));
    // The cancelled search counts too: the command is sent in both cases, and only the library's
    // result tells them apart.
    EXPECT_EQ(Sent(), (QStringList{QStringLiteral("con.finditems"), QStringLiteral("con.finditems")}));

    // A failed search shows the library's error.
    Set(QStringLiteral("result.con.finditems"), QStringLiteral("fail"));
    Set(QStringLiteral("error.con.finditems"), QStringLiteral("查找失败。"));
    MessageRecorder messages;
    Button("cmdFindContact")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("查找失败。")));
}

// First drives the page through its buttons, with the library raising the events, then sends
// events directly. Both ways go through the same rule: the user's own logs with the focused
// contact are taken in.
TEST_P(ContactMgmtActions, TheLogPageSendsItsCommandsAndFollowsTheUsersLogsWithTheFocusedContact)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    ASSERT_EQ(Logs()->DataCount(), 1);
    // The way of contact shows its caption from "s_l_contact_method".
    QString logXml;
    ASSERT_TRUE(Logs()->GetDataItem(kMyLog, logXml));
    const qint32 methodItem = Logs()->GetReportControlColItemIndex(QStringLiteral("contact_method"));
    ASSERT_GE(methodItem, 0);
    // The list keeps the stored code and translates it only for display, so the column is asked
    // for the text that belongs to "1".
    EXPECT_EQ(Logs()->DataListControl()->RecordModel()->Column(methodItem).DisplayText(QStringLiteral("1")),
              QStringLiteral("电话"));

    const QString added = guid("0000000000L9");
    Set(QStringLiteral("newguid.con.newlog"), added);
    Set(QStringLiteral("row.con.newlog"),
        RowXml({{"_guid_", added}, {"contact_guid", kMyPerson}, {"emp_guid", kEmp}, {"contact_subject", QStringLiteral("回访")},
             {"contact_method", QStringLiteral("2")}}));
    Button("cmdAddLog")->click();
    EXPECT_EQ(Logs()->DataCount(), 2);
    QString focused;
    Logs()->GetFocusedDataItemKey(focused);
    // The new log becomes the focused row. The edit, view and delete steps that follow rely on it,
    // since they don't select a row themselves.
    EXPECT_EQ(focused, added);

    Set(QStringLiteral("row.con.editlog"),
        RowXml({{"_guid_", added}, {"contact_guid", kMyPerson}, {"emp_guid", kEmp}, {"contact_subject", QStringLiteral("再次回访")}}));
    Button("cmdEditLog")->click();
    QString edited;
    ASSERT_TRUE(Logs()->GetDataItem(added, edited));
    EXPECT_TRUE(edited.contains(QStringLiteral("再次回访")));
    Button("cmdViewLog")->click();
    {
        MessageRecorder no(MessageAnswer::No);
        Button("cmdDelLog")->click();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("你确定要删除该联络记录吗？"));
        EXPECT_EQ(no.shown[0].buttons, pelk::MessageButtons::YesNo);
        // The default is the second button, here No. The answer No must leave both logs in the
        // list.
        EXPECT_EQ(no.shown[0].defaultButton, 2);
        EXPECT_EQ(Logs()->DataCount(), 2);
    }
    {
        MessageRecorder yes(MessageAnswer::Yes);
        Button("cmdDelLog")->click();
        EXPECT_EQ(Logs()->DataCount(), 1);
    }
    // "con.deletelog" appears once although delete was pressed twice, since the answer No sends
    // nothing. The new-log command passes the contact and the user with "/data" as extra value.
    EXPECT_EQ(Sent(), (QStringList{QStringLiteral("con.newlog enablecustomer=0 contact_guid=") + kMyPerson +
                                       QStringLiteral("/data emp_guid=") + kEmp + QStringLiteral("/data"),
                                   QStringLiteral("con.editlog guid=") + added, QStringLiteral("con.viewlog guid=") + added,
                                   QStringLiteral("con.deletelog guid=") + added}));

    // Events from elsewhere: only the user's logs with the focused contact enter; a deletion of any.
    DataChangeListener *logs =
        qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CONTACTLOG));
    // qobject_cast gives null for a missing or unrelated object, and the loop below calls the
    // listener without checking again.
    ASSERT_NE(logs, nullptr);
    struct Event
    {
        const char *name;
        qint32 type;
        QString id;
        QString emp;
        QString contact;
        // The number of rows after the event, counted on from the rows before it: the list starts
        // at 1, the third event raises it to 2, the update keeps 2, and the deletion brings it
        // back to 1.
        qint32 count;
    } const events[] = {
        {"another employee's log", PELK_DCT_DATAADDED, guid("0000000000LA"), kOtherEmp, kMyPerson, 1},
        {"a log with another contact", PELK_DCT_DATAADDED, guid("0000000000LB"), kEmp, kMyCompany, 1},
        {"the user's log with the contact", PELK_DCT_DATAADDED, guid("0000000000LC"), kEmp, kMyPerson, 2},
        {"an update handed to a colleague keeps the old row", PELK_DCT_DATAUPDATED, guid("0000000000LC"), kOtherEmp,
         kMyPerson, 2},
        {"any deletion", PELK_DCT_DATADELETED, guid("0000000000LC"), QString(), QString(), 1},
        {"a deletion of an unknown log", PELK_DCT_DATADELETED, guid("0000000000LD"), QString(), QString(), 1},
    };
    for (const Event &event : events) {
        // An empty employee marks the deletions, which get a null row. They are carried out by id
        // alone, and an unknown id changes nothing.
        QString row = event.emp.isEmpty() ? QString()
                                          : RowXml({{"_guid_", event.id}, {"emp_guid", event.emp},
                                                 {"contact_guid", event.contact}, {"contact_subject", QStringLiteral("x")}});
        logs->DataChangeNotify(event.type, PELK_DATACHANGE_ID_CONTACTLOG, event.id, &row);
        EXPECT_EQ(Logs()->DataCount(), event.count) << event.name;
    }
    QString kept;
    // The count alone would not tell which log is left. This makes sure it is the seeded one and
    // that the deletions took the other.
    ASSERT_TRUE(Logs()->GetDataItem(kMyLog, kept));
}

// Replaces the kinds with five, more than the three rows the form is designed with, so two rows
// have to be created at run time.
TEST_P(ContactMgmtActions, ReminderRowsComeFromTheLookupList)
{
    // Five kinds, one id in lower case, a negative default.
    Execute(QStringLiteral("DELETE FROM s_s_contact_remind_type"));
    // The kinds are inserted out of order with the numbers 10, 2, 30, 40 and 50. The rows must
    // follow the numeric order: sorted as text, 10 would come before 2.
    Execute(QStringLiteral(
        "INSERT INTO s_s_contact_remind_type (_type_, _name_, _desc_, remid, date_desc, def_advanced_days, min_days, "
        "max_days) VALUES (10, 'a', '生日', 'birthday', '生日前', 3, 0, 30), (2, 'b', '节日', 'HOLIDAY', '节日前', -4, "
        "1, 30), (30, 'c', '未联络', 'NOLINK', '超过', 90, 7, 365), (40, 'd', '周年', 'ANNIV', '周年前', 5, 0, 9), "
        "(50, 'e', '其他', NULL, '其他', 1, 0, 9)"));
    Fresh();
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    EXPECT_TRUE(w->RemindRowsReady());
    ASSERT_EQ(w->RemindRowCount(), 5);
    // The holiday's default of -4 is raised to its lower bound 1. The birthday is ticked with 5,
    // the stored setting, and not with its default 3. The kind without an id still gets a row,
    // with an empty tag.
    EXPECT_EQ(Reminders(), (QStringList{QStringLiteral("&1. 节日|HOLIDAY|0|1|0"), QStringLiteral("&2. 生日|birthday|1|5|1"),
                                        QStringLiteral("&3. 未联络|NOLINK|0|90|0"), QStringLiteral("&4. 周年|ANNIV|0|5|0"),
                                        QStringLiteral("&5. 其他||0|1|0")}));
    EXPECT_EQ(FindControl<QLabel>(w, "lblRemindDateDesc3")->text(), QStringLiteral("周年前"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblRemind4")->text(), QStringLiteral("天通知我"));
    auto *tabs = FindControl<QTabWidget>(w, "tabProp");
    tabs->setCurrentIndex(2);
    w->resize(900, 640);
    // Lets the layout settle after the change of page and size. The positions read below would
    // otherwise be those from before.
    QCoreApplication::processEvents();
    // Checks that each row lies below the one before it, so the added rows neither overlap nor
    // repeat a position.
    for (qint32 k = 1; k < 5; ++k)
        EXPECT_GT(Tick(k)->geometry().top(), Tick(k - 1)->geometry().top()) << k;
    // The picture's name contains the backend, so the runs on the two databases don't overwrite
    // each other's image.
    GrabForReview(w, QStringLiteral("frmCHLContactMgmt-reminders-%1")
                         .arg(QString::fromStdString(pelk::db::test::backendParamName({GetParam(), 0}))));
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    GrabForReview(w, QStringLiteral("frmCHLContactMgmt-logs-%1")
                         .arg(QString::fromStdString(pelk::db::test::backendParamName({GetParam(), 0}))));
}

// With fewer kinds than designed rows, the spare row keeps its designed caption and an empty tag.
// Without a tag it belongs to no kind, so nothing is shown in it or collected from it.
TEST_P(ContactMgmtActions, WithTwoKindsTheThirdDesignedRowStaysAndIsNeverFilled)
{
    Execute(QStringLiteral("DELETE FROM s_s_contact_remind_type WHERE remid = 'NOLINK'"));
    // Stores a ticked third kind with 40 days on purpose. The last row is nevertheless expected
    // unticked and with 3 days, which shows that it isn't filled by position.
    Execute(QStringLiteral("UPDATE d_contact_remind_cfg SET nocontact_flag = 1, nocontact_delta = 40"));
    Fresh();
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    EXPECT_EQ(Reminders(), (QStringList{QStringLiteral("&1. 生日提醒|BIRTHDAY|1|5|1"), QStringLiteral("&2. 节日提醒|HOLIDAY|0|3|0"),
                                        QStringLiteral("&3. 长期未联络||0|3|0")}));
    QString cfg;
    // Ticking the spare row must not reach the collected setting: the check below looks for the
    // third kind's flag being written as 1.
    Tick(2)->setChecked(true);
    ASSERT_TRUE(w->GetRemindCfgXml(cfg, kMyPerson, kEmp));
    EXPECT_FALSE(cfg.contains(QStringLiteral("name=\"nocontact_flag\" value=\"1\""))) << cfg.toStdString();
}

// Makes the list of kinds unobtainable by giving its function a query on a column that doesn't
// exist. The window must still open, with the reminder page switched off and the other pages
// working.
TEST_P(ContactMgmtActions, WithoutTheKindsTheReminderPageStaysDisabled)
{
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("s_s_contact_remind_type"),
        QStringLiteral("<functiondef name='s_s_contact_remind_type'><paramdef><param name='file' type='text' value='x'/>"
                       "</paramdef><function name='public.getdatatofile'><param name='sql'>SELECT no_such_column FROM "
                       "s_s_contact_remind_type</param><param name='filename' value='%file%'/></function></functiondef>")));
    // The copy the libraries' set-up fetched goes too: a failed fetch keeps an older copy readable.
    QObject *object = nullptr;
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
    ASSERT_NE(lookup, nullptr);
    // Asserted because with an older copy still readable the window would find its kinds, and the
    // test would no longer cover the failed fetch.
    ASSERT_TRUE(lookup->RemoveLookupData(QStringLiteral("s_s_contact_remind_type")));
    Fresh();
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    EXPECT_FALSE(w->RemindRowsReady());
    // All three rows keep their designed captions and have no tag. Even the stored birthday is not
    // shown, since no row stands for that kind.
    EXPECT_EQ(Reminders(), (QStringList{QStringLiteral("&1. 联系人生日||0|3|0"), QStringLiteral("&2. 节假日||0|3|0"),
                                        QStringLiteral("&3. 长期未联络||0|3|0")}));
    EXPECT_TRUE(Button("cmdAddLog")->isEnabled());
    EXPECT_FALSE(FindControl<QGroupBox>(w, "fraRemindCfg")->isEnabled());
    EXPECT_FALSE(Button("cmdUpdateRemindCfg")->isEnabled());
    // Pressed anyway, it keeps the stored setting.
    Button("cmdUpdateRemindCfg")->setEnabled(true);
    // With no usable rows nothing is ticked, and saving an unticked setting normally deletes the
    // stored one. The query after this shows that the 5 days are still there, so the handler
    // refuses before it saves.
    Button("cmdUpdateRemindCfg")->click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT birthday_delta FROM d_contact_remind_cfg WHERE contact_guid = $1"), {kMyPerson}),
              QStringLiteral("5"));
}

// Feeds settings straight into the page and collects them again, without the database. Differences
// between input and output show where the day boxes correct a value.
TEST_P(ContactMgmtActions, ShowingAndCollectingAReminderSettingRoundTrips)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    struct Row
    {
        const char *name;
        QString shown;
        // The three flags first, then the three counts, without separators. "100700" is 1, 0, 0
        // and then 7, 0, 0, while "0100300" is 0, 1, 0 and then 0, 30, 0: the 400 was cut to the
        // upper bound and took two digits.
        QString collected; // the flags and counts collected, "" when nothing is stored
    } const rows[] = {
        {"one kind", RowXml({{"birthday_flag", QStringLiteral("1")}, {"birthday_delta", QStringLiteral("7")}}),
         QStringLiteral("100700")},
        {"a negative count shows as the lowest", RowXml({{"birthday_flag", QStringLiteral("1")}, {"birthday_delta", QStringLiteral("-2")}}),
         QStringLiteral("100000")},
        {"a count beyond the bound holds the bound",
         RowXml({{"holiday_flag", QStringLiteral("1")}, {"holiday_delta", QStringLiteral("400")}}), QStringLiteral("0100300")},
        {"a flag that is no number is off", RowXml({{"birthday_flag", QStringLiteral("yes")}, {"nocontact_flag", QStringLiteral("2")},
                                                 {"nocontact_delta", QStringLiteral("60")}}),
         QStringLiteral("0010060")},
        {"nothing ticked stores nothing", QString(), QString()},
    };
    for (const Row &row : rows) {
        ASSERT_TRUE(w->ShowRemindCfg(row.shown)) << row.name;
        QString cfg;
        ASSERT_TRUE(w->GetRemindCfgXml(cfg, kMyPerson, kEmp)) << row.name;
        if (row.collected.isEmpty()) {
            EXPECT_EQ(cfg, QString()) << row.name;
            // An empty setting has no columns to parse, so the checks below don't apply to it.
            continue;
        }
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(cfg)) << row.name;
        QString got;
        for (const char *name : {"birthday_flag", "holiday_flag", "nocontact_flag", "birthday_delta", "holiday_delta",
                                 "nocontact_delta"})
            got += items.GetItemValueByName(QString::fromLatin1(name));
        EXPECT_EQ(got, row.collected) << row.name;
        // Reader and contact are part of the collected setting, so it can be stored as it is. Both
        // come from the arguments and not from the focused row.
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("emp_guid")), kEmp);
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("contact_guid")), kMyPerson);
    }

    // Stepping holds the bounds; typing cannot pass them; Enter moves on.
    ASSERT_TRUE(w->ShowRemindCfg(RowXml({{"nocontact_flag", QStringLiteral("1")}, {"nocontact_delta", QStringLiteral("365")}})));
    QSpinBox *nolink = Days(2);
    EXPECT_EQ(nolink->minimum(), 7);
    EXPECT_EQ(nolink->maximum(), 365);
    nolink->stepUp();
    // The value starts at the upper bound, so a step up has nowhere to go and must not wrap round
    // to 7. The step down from the lower bound below is the counterpart.
    EXPECT_EQ(nolink->value(), 365);
    nolink->setValue(7);
    nolink->stepDown();
    EXPECT_EQ(nolink->value(), 7);
    nolink->selectAll();
    QTest::keyClicks(nolink, QStringLiteral("-5"));
    // Makes the spin box evaluate the typed text at once, which otherwise happens only on Enter or
    // when the focus leaves.
    nolink->interpretText();
    // Only the range is checked, not an exact value, because what remains of "-5" depends on how
    // the box treats keys it does not accept.
    EXPECT_GE(nolink->value(), 7);
    EXPECT_LE(nolink->value(), 365);

    // Only a control on the shown page takes the focus.
    FindControl<QTabWidget>(w, "tabProp")->setCurrentIndex(2);
    w->activateWindow();
    Tick(1)->setChecked(false);
    Tick(0)->setChecked(true);
    // Two clicks on a ticked box switch it off and on again. It ends ticked through real clicks,
    // and the day box beside it must be enabled again afterwards.
    Tick(0)->click();
    Tick(0)->click();
    ASSERT_TRUE(Days(0)->isEnabled());
    Tick(0)->setFocus();
    // Return on a check box moves to its own day box, and Enter on the keypad moves from there to
    // the next row's check box. Using one key for each step covers both key codes.
    QTest::keyClick(Tick(0), Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), Days(0)) << w->focusWidget()->objectName().toStdString();
    QTest::keyClick(Days(0), Qt::Key_Enter);
    EXPECT_EQ(w->focusWidget(), Tick(1)) << w->focusWidget()->objectName().toStdString();
}

// Follows a setting through storing, resetting and deleting, for a contact of the user's own and
// for a shared one. The two must not affect each other.
TEST_P(ContactMgmtActions, ReminderSettingsAreStoredAndRestoredForEveryFocusedContact)
{
    ASSERT_NE(Open(), nullptr);
    const auto stored = [this](const QString &contact) {
        return Scalar(QStringLiteral("SELECT birthday_flag || '/' || birthday_delta || ' ' || holiday_flag || '/' || "
                                     "holiday_delta || ' ' || nocontact_flag || '/' || nocontact_delta "
                                     "FROM d_contact_remind_cfg WHERE contact_guid = $1 AND emp_guid = $2"),
                      {contact, kEmp});
    };
    ASSERT_NO_FATAL_FAILURE(Show(kRootKey));
    ASSERT_NO_FATAL_FAILURE(Focus(kMyPerson));
    // The birthday is ticked from the seed, so this click switches it off. It is then stored as
    // 0/0, although its day box still holds 5.
    Tick(0)->click();
    Tick(1)->click();
    Days(1)->setValue(12);
    Button("cmdUpdateRemindCfg")->click();
    EXPECT_EQ(stored(kMyPerson), QStringLiteral("0/0 1/12 0/0"));
    // Edits are dropped by "恢复初始值": the stored state comes back, not the lookup defaults.
    Tick(2)->click();
    Days(1)->setValue(20);
    Button("cmdResetRemindCfg")->click();
    // Only the ticked holiday takes its days from storage. The other two are stored with 0, yet
    // their boxes show 5 and 90, so the zero of an unticked kind isn't put on screen.
    EXPECT_EQ(Reminders(), (QStringList{QStringLiteral("&1. 生日提醒|BIRTHDAY|0|5|0"),
                                        QStringLiteral("&2. 节日提醒|HOLIDAY|1|12|1"),
                                        QStringLiteral("&3. 长期未联络提醒|NOLINK|0|90|0")}));

    // Under a shared node the focused contact's own setting is shown and stored.
    ASSERT_NO_FATAL_FAILURE(Show(QStringLiteral("@020201")));
    ASSERT_NO_FATAL_FAILURE(Focus(kSharedCompany));
    EXPECT_TRUE(Tick(1)->isChecked());
    EXPECT_EQ(Days(1)->value(), 9);
    EXPECT_FALSE(Tick(0)->isChecked());
    Tick(2)->click();
    Button("cmdUpdateRemindCfg")->click();
    // The third kind was ticked without touching its days, so the 90 already in the box is stored.
    // The holiday keeps the 9 from the seed.
    EXPECT_EQ(stored(kSharedCompany), QStringLiteral("0/0 1/9 1/90"));
    // Saving under the shared node must write to the contact focused there. This would fail if the
    // contact of the earlier node were still used.
    EXPECT_EQ(stored(kMyPerson), QStringLiteral("0/0 1/12 0/0"));

    // Nothing ticked: the stored setting goes.
    Tick(1)->click();
    Tick(2)->click();
    Button("cmdUpdateRemindCfg")->click();
    // The row itself is gone, not just set to zeros. The reset after it then finds no stored
    // setting and has to leave every kind unticked.
    EXPECT_EQ(stored(kSharedCompany), QStringLiteral("<none>"));
    Button("cmdResetRemindCfg")->click();
    for (qint32 k = 0; k < 3; ++k)
        EXPECT_FALSE(Tick(k)->isChecked()) << k;
}

} // namespace

// Runs each TEST_P above once per database backend and names the runs after it. Without this line
// the parameterised tests would be compiled but not executed.
INSTANTIATE_TEST_SUITE_P(Backends, ContactMgmtActions, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
