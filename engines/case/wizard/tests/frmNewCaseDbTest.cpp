// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard over a seeded firm database, both backends, through a host's real engine and
// lookup-data manager: the lists and trees after loading, lists that are missing or empty, and a draft
// shown on the pages.
#include "frmNewCase.h"

#include "HostDataDbFixture.h"

#include "NewCaseDataset.h"

#include "IPdaeDataAccess.h"
#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkInterfaceEnums.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"
#include "PucMenuButton.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds a GUID text from one letter and a number padded to eleven decimal digits: Guid('E', 9)
// gives {0E3CA5E0-0000-0000-0000-E00000000009}. The letter keeps the kinds of rows apart, so equal
// numbers do not collide.
QString Guid(char kind, int n)
{
    return QStringLiteral("{0E3CA5E0-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The numbers 9 and 10 are useful because their order differs by type: as text "10" comes before
// "9", as numbers after it.
const QString kLawyer9 = Guid('E', 9);
const QString kLawyer10 = Guid('E', 10);
// Seeded: the first statistics heading and its first category.
const QString kSfbLitigation = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000100}");
const QString kSfbCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");
// Inserted by SetUp below kSfbCivil, which makes it a leaf on the third level.
const QString kSfbContract = Guid('S', 1);
const QString kLaUnsorted = Guid('L', 1);
const QString kLaDefence = QStringLiteral("{6A1C3E10-0003-4C2B-9E5D-000000000101}");

// AddLists registers these by name and stops at the first one that the lookup manager does not
// accept. A list that the wizard comes to need belongs here too, or the tests run without it.
const char *const kLists[] = {"s_s_case_abroad_type", "s_s_case_take_type", "s_l_case_phase", "s_l_case_role_type",
                              "nl.plalist", "s_s_case_charge_type", "s_s_case_sfb_category", "s_s_case_la_type",
                              "s_s_case_la_category", "s_s_case_la_from_type", "s_s_case_la_handler_type",
                              "s_l_case_category", "s_l_case_reason_cat", "s_l_case_reason", "s_l_case_biztype_fs",
                              "s_l_case_biztype_zc"};

// The window with its list loading reachable alone, as it stands before the record is shown.
class ListsOnlyWizard : public frmNewCase
{
public:
    using frmNewCase::LoadWizardLists;
};

// Each test gets a database with two employees and two extra categories added to the seed. Tests
// call AddLists themselves, after any change to the tables, because some of them delete rows or
// leave a list out first.
class NewCaseWizardOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function ends only that function. The macro passes it
        // on, so that the inserts below do not run on a database that was not set up.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        // The session belongs to employee 10, while the draft names employee 9 as lead lawyer. The
        // two differ so that a test can tell the default choice from the one read out of the
        // draft.
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kLawyer10));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES "
                               "($1, '9', '九律师', 3), ($2, '10', '十律师', 3)"),
                {kLawyer9, kLawyer10});
        // A third level under the seeded civil category, and a legal-aid category that stands first and alone.
        Execute(QStringLiteral("INSERT INTO s_s_case_sfb_category (_guid_, _pguid_, _name_, index_str) "
                               "VALUES ($1, $2, '合同纠纷', '01')"),
                {kSfbContract, kSfbCivil});
        // Without a parent the row is a top-level node, and '00' puts it ahead of the seeded
        // headings. Having no children, it counts as a category, so its path appears as soon as
        // the tree is loaded.
        Execute(QStringLiteral("INSERT INTO s_s_case_la_category (_guid_, _pguid_, _name_, index_str) "
                               "VALUES ($1, NULL, '未分类', '00')"),
                {kLaUnsorted});
    }

    void TearDown() override
    {
        // Some tests create the wizard with new and may leave early through a failed assertion,
        // and DraftShownOnThePages has no delete at all. Such windows must go before the base
        // class tears down the host they were given.
        DeleteTopLevelWindows(QStringLiteral("frmNewCase"));
        HostDataOnFirmDatabase::TearDown();
    }

    PdsLookupDataMgr *Lookup()
    {
        // The result is null when the query yields nothing or an object of another type. The
        // expectation does not stop the caller, so AddLists tests the pointer again before using
        // it.
        QObject *object = nullptr;
        EXPECT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        return qobject_cast<PdsLookupDataMgr *>(object);
    }

    // Registers the wizard's lists, but those named in sLeftOut.
    void AddLists(const QStringList &sLeftOut = {})
    {
        PdsLookupDataMgr *lookup = Lookup();
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        for (const char *list : kLists)
            if (!sLeftOut.contains(QLatin1String(list))) {
                // This assertion leaves only AddLists, which is why the tests wrap the call in
                // ASSERT_NO_FATAL_FAILURE.
                ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
            }
    }

    // The smallest "_type_" of a list, as text.
    QString SmallestType(const QString &sList)
    {
        // The list is read as the lookup manager delivers it, not from the table, so the expected
        // value follows the seed without being written into the test. An empty list would give the
        // largest qint64, which then fails the comparison with the selected ID.
        QString xml;
        EXPECT_TRUE(Lookup()->GetLookupDataXml(sList, xml));
        PcuDataset ds;
        EXPECT_TRUE(ds.AddData(QStringLiteral("D"), xml));
        qint64 smallest = std::numeric_limits<qint64>::max();
        // Dataset rows are numbered from 1, so the loop runs up to and including the row count.
        for (qint32 i = 1; i <= ds.GetDataRowCount(QStringLiteral("D")); ++i)
            smallest = std::min<qint64>(
                smallest, ds.GetDataRowColItems(QStringLiteral("D"), i)->GetItemValueByName(QStringLiteral("_type_")).toLongLong());
        return QString::number(smallest);
    }

    // Reads the ID kept with the chosen item, so the comparison depends neither on the item's
    // position nor on its caption.
    static QString SelectedID(QWidget *combo)
    {
        PcuDataCtrlHelper helper;
        QString id;
        helper.ImageCombo_GetSelectedItemIDString(combo, id);
        return id;
    }

    // Visits the nodes of all levels, parents before their children. A node's key is not the bare
    // GUID, so the ID is taken out of it before comparing. Returns null when no node matches.
    static QTreeWidgetItem *NodeOf(QTreeWidget *tree, const QString &sGuid)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (PcuDataCtrlHelper::GetIDStringFromKey((*it)->data(0, PcuDataCtrlHelper::KeyRole).toString()) == sGuid)
                return *it;
        return nullptr;
    }

    // A draft as the case core reads it back, its lead lawyer the employee "9".
    QString DraftDataset(const QString &sStatus = QStringLiteral("10"))
    {
        // The record is written as a dataset, parsed again and then changed in two places: an
        // empty block for hour rates is added and the status is replaced. The caller receives the
        // result as XML.
        NewCaseDataset draft;
        NewCaseDataset::Record &r = draft.Data();
        r.guid = Guid('C', 1);
        r.caseId = QStringLiteral("2024-民-0009");
        // Setting this brings up the aid page, index 5, which stays hidden for a new case.
        r.legalAidFlag = true;
        r.takeType = 3;
        r.caseName = QStringLiteral("张三诉李四买卖合同纠纷");
        r.caseDesc = QStringLiteral("买卖合同纠纷，标的约十万元。");
        r.chargeType = 3;
        // The half shows the formatting on the charge page: 123456.5 comes up as "123,456.50".
        r.caseValue = 123456.5;
        // A draft with an agreement file shows 协议已创建 and has the OPEN entry of the agreement menu
        // enabled. In a new case that entry is disabled.
        r.agreementFileGuid = Guid('F', 1);
        r.sfbCategoryGuid = kSfbContract;
        r.laCategoryGuid = kLaDefence;
        r.laDeathFlag = true;
        r.caseSolution = QStringLiteral("先行调解。");
        r.startDate = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        // One contact row whose emp_guid is employee 9; the wizard selects this lawyer in
        // icChargeEmp. A single arg call fills both places marked %1.
        r.mainContacts = QStringLiteral("<data><row><col name=\"_guid_\" value=\"%1\"/><col name=\"emp_guid\" "
                                        "value=\"%1\"/><col name=\"case_contact_type\" value=\"1\"/></row></data>")
                             .arg(kLawyer9);
        QString xml;
        EXPECT_TRUE(draft.BuildDataset(xml, QString()));
        PcuDataset ds;
        EXPECT_TRUE(ds.Parse(xml));
        // The stored hour rates come as a block of their own whatever the charge type.
        EXPECT_TRUE(ds.AddData(QStringLiteral("hourrate")));
        // The status as the store holds it.
        PcuGeneralItemsPtr row = ds.GetDataRowColItems(QStringLiteral("case"), 1);
        // The default "10" can be read back; an empty text or "abc" here makes the dataset one
        // that SetData refuses.
        row->SetItemValueByName(QStringLiteral("case_status"), sStatus);
        QString rowXml;
        EXPECT_TRUE(row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
        EXPECT_TRUE(ds.UpdateDataRow(QStringLiteral("case"), 1, rowXml));
        EXPECT_TRUE(ds.Save(xml));
        return xml;
    }
};

} // namespace

TEST_P(NewCaseWizardOnFirmDatabase, ListsAfterLoading)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    MessageRecorder messages;
    // LoadWizardLists is called in place of Load, so the checks see what filling the lists alone
    // leaves behind.
    ListsOnlyWizard w;
    w.SetHostObj(host.get(), 0);
    ASSERT_NO_THROW(w.LoadWizardLists());
    EXPECT_TRUE(messages.shown.empty());

    const std::pair<const char *, const char *> combos[] = {
        {"icCaseAbroad", "s_s_case_abroad_type"}, {"icCaseTake", "s_s_case_take_type"},
        {"icCasePhase", "s_l_case_phase"},        {"icCaseRole", "s_l_case_role_type"},
        {"icChargeType", "s_s_case_charge_type"}, {"icAidType", "s_s_case_la_type"},
        {"icAidFromType", "s_s_case_la_from_type"}, {"icAidHandlerType", "s_s_case_la_handler_type"}};
    for (const auto &[name, list] : combos) {
        SCOPED_TRACE(name);
        // After loading, each of these boxes has the entry with the smallest type chosen, wherever
        // it stands in the list.
        EXPECT_EQ(SelectedID(FindControl<QComboBox>(&w, name)), SmallestType(QLatin1String(list)));
    }

    // Employees by their number as text; the current one chosen.
    auto *lawyers = FindControl<QComboBox>(&w, "icChargeEmp");
    ASSERT_EQ(lawyers->count(), 2);
    // The caption is the number, a carriage return, a space and the name. Employee 10 stands first
    // because the numbers are sorted as text.
    EXPECT_EQ(lawyers->itemText(0), QStringLiteral("10\r 十律师"));
    EXPECT_EQ(lawyers->itemText(1), QStringLiteral("9\r 九律师"));
    EXPECT_EQ(SelectedID(lawyers), kLawyer10);

    // Both trees open, headings grey; the path of the first node, when it is a category.
    const QColor grey = w.palette().color(QPalette::Disabled, QPalette::Text);
    // The first node is current in both trees, but only a node without children fills the path
    // box. The first statistics node is a heading, so its path stays empty; 未分类 has no children
    // and shows its own name.
    const struct
    {
        const char *tree;
        const char *path;
        QString first;
        QString shown;
    } trees[] = {
        {"tvSFBCategory", "txtSFBCategory", kSfbLitigation, QString()},
        {"tvAidCategory", "txtAidCategory", kLaUnsorted, QStringLiteral("未分类")},
    };
    for (const auto &t : trees) {
        SCOPED_TRACE(t.tree);
        auto *tree = FindControl<QTreeWidget>(&w, t.tree);
        ASSERT_GT(tree->topLevelItemCount(), 0);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
            // Leaves are left out, since only nodes with children are drawn in the disabled text
            // colour.
            if ((*it)->childCount() > 0) {
                EXPECT_EQ((*it)->foreground(0).color(), grey) << (*it)->text(0).toStdString();
            }
        }
        EXPECT_EQ(tree->currentItem(), NodeOf(tree, t.first));
        EXPECT_EQ(FindControl<QLineEdit>(&w, t.path)->text(), t.shown);
    }

    EXPECT_EQ(FindControl<QTabWidget>(&w, "tabNewCase")->currentIndex(), 0);
    EXPECT_FALSE(FindControl<QTabWidget>(&w, "tabNewCase")->isTabVisible(5));
    EXPECT_TRUE(FindControl<QRadioButton>(&w, "optCaseType0")->isChecked());
    // The option buttons count from 0 and the record from 1, so optCaseType0 goes with case type
    // 1.
    EXPECT_EQ(w.Record().Data().caseType, 1);
    auto *agreement = FindControl<PucMenuButton>(&w, "cmdAgreement");
    ASSERT_EQ(agreement->ItemCount(), 4);
    const QStringList keys{"AUTOGEN", "BROWSE", "-", "OPEN"};
    // Menu items are numbered from 1 while the key list starts at 0, hence keys[i - 1]. The
    // separator is the third item, and the fourth, OPEN, is disabled because there is no agreement
    // yet.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(agreement->Item(i)->Key(), keys[i - 1]);
        EXPECT_EQ(agreement->Item(i)->Enabled(), i != 4);
    }
    EXPECT_TRUE(agreement->Item(3)->IsSeparator());

    // The contact rows: list styles, selector sides and label contact types.
    const struct
    {
        qint32 style;
        const char *side;
        const char *type;
    } rows[] = {{3, "1", "4"}, {2, "2", "41"}, {3, "2", "44"}, {1, "0", "101"}, {2, "0", "102"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto *selector = FindControl<PucContactSelector>(&w, QStringLiteral("pcsContact%1").arg(i).toLatin1().constData());
        EXPECT_EQ(selector->ContactListStyle(), rows[i].style);
        EXPECT_EQ(selector->property("Tag").toString(), QLatin1String(rows[i].side));
        EXPECT_EQ(FindControl<QLabel>(&w, QStringLiteral("lblContact%1").arg(i).toLatin1().constData())->property("Tag").toString(),
                  QLatin1String(rows[i].type));
        // Compares two truth values: the last selector must have a list height of 1500 and the
        // other four must not.
        EXPECT_EQ(selector->ContactListHeight() == 1500, i == 4);
    }
    // The first element names std::pair so that the type of the list can be deduced; the others
    // are converted to it.
    for (const auto &[name, position] : {std::pair{"pbtCaseDesc", 3}, {"pbtCaseDealership", 3},
                                         {"pbtChargeAgreement", 4}, {"pbtCaseSolution", 4}})
        EXPECT_EQ(FindControl<PucBlockTextInput>(&w, name)->ButtonPosition(), position) << name;
}

// A leaf shows the captions from the heading down to itself, joined by backslashes. A node with
// children empties the box at whatever level it stands.
TEST_P(NewCaseWizardOnFirmDatabase, CategoryPathFollowsTheClickedNode)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    frmNewCase w;
    w.SetHostObj(host.get(), 0);
    ASSERT_TRUE(w.Load());
    auto *tree = FindControl<QTreeWidget>(&w, "tvSFBCategory");
    auto *path = FindControl<QLineEdit>(&w, "txtSFBCategory");
    const struct
    {
        const char *name;
        QString node;
        QString shown;
    } rows[] = {
        {"leaf three levels down", kSfbContract, QStringLiteral("诉讼案件\\民事诉讼代理\\合同纠纷")},
        {"parent", kSfbCivil, QString()},
        {"leaf two levels down", QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000202}"), QStringLiteral("非诉讼法律事务\\仲裁代理")},
        {"heading", kSfbLitigation, QString()},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Two of the rows expect an empty box. With a text already in it, they prove that the
        // click clears the box and did not merely leave it alone.
        path->setText(QStringLiteral("stale"));
        QTreeWidgetItem *node = NodeOf(tree, r.node);
        ASSERT_NE(node, nullptr);
        // The signal is emitted directly, so the handler runs without a visible window or a mouse
        // position.
        Q_EMIT tree->itemClicked(node, 0);
        EXPECT_EQ(path->text(), r.shown);
    }
}

TEST_P(NewCaseWizardOnFirmDatabase, OpensWithoutTheAidTypesAndWithEmptyCategoryLists)
{
    // Two different gaps are tested together: the category lists are registered but hold no rows,
    // while the aid type list is not registered at all. The draft shown at the end still names
    // categories that are deleted here.
    Execute(QStringLiteral("DELETE FROM s_s_case_sfb_category"));
    Execute(QStringLiteral("DELETE FROM s_s_case_la_category"));
    ASSERT_NO_FATAL_FAILURE(AddLists({QStringLiteral("s_s_case_la_type")}));
    MessageRecorder messages;
    frmNewCase w;
    w.SetHostObj(host.get(), 0);
    EXPECT_TRUE(w.Load()) << w.LoadError().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    // Only the box whose list is absent stays empty; the other boxes on the aid page are filled as
    // usual.
    EXPECT_EQ(FindControl<QComboBox>(&w, "icAidType")->count(), 0);
    EXPECT_GT(FindControl<QComboBox>(&w, "icAidFromType")->count(), 0);
    for (const char *name : {"tvSFBCategory", "tvAidCategory"})
        EXPECT_EQ(FindControl<QTreeWidget>(&w, name)->topLevelItemCount(), 0) << name;
    for (const char *name : {"txtSFBCategory", "txtAidCategory"})
        EXPECT_TRUE(FindControl<QLineEdit>(&w, name)->text().isEmpty()) << name;
    // The draft shows all the same.
    EXPECT_TRUE(w.SetData(DraftDataset(), true));
}

TEST_P(NewCaseWizardOnFirmDatabase, WithoutTheLookupListsTheWizardDoesNotOpen)
{
    MessageRecorder messages;
    frmNewCase w;
    // Without a host there is no lookup manager to ask, so loading the lists has to fail.
    w.SetHostObj(nullptr, 0);
    EXPECT_FALSE(w.Load());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(w.SetData(DraftDataset(), false));
    // SetData fails as well but adds no second message, so the user is told once that the lists
    // are lacking.
    EXPECT_EQ(messages.shown.size(), 1u);
}

// 收案日期 takes a year typed after a click into it, nothing selected, and a whole date so; the draft
// then carries the date typed. Qt dropped the digits until the text was selected.
TEST_P(NewCaseWizardOnFirmDatabase, IntakeDateTypedAfterAClickIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    MessageRecorder messages;
    // Created with new and deleted at the end; if an assertion leaves the test early, TearDown
    // removes the window.
    auto *w = new frmNewCase;
    w->SetHostObj(host.get(), 0);
    ASSERT_TRUE(w->SetData(DraftDataset(), true)) << messages.texts().join(u'|').toStdString();
    auto *tabs = FindControl<QTabWidget>(w, "tabNewCase");
    auto *start = FindControl<QDateTimeEdit>(w, "dtpStart");
    // Looks for the page that holds the date box instead of relying on its index, because the box
    // takes input only while its page is showing.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(start))
            tabs->setCurrentIndex(i);
    ASSERT_TRUE(ShowActive(w));
    ASSERT_TRUE(start->isVisible());
    ClickAndTypeDateTime(start, QStringLiteral("2027"));
    // Only the year was typed, so month and day stay those of the draft: 2024-03-05 becomes
    // 2027-03-05.
    EXPECT_EQ(start->date(), QDate(2027, 3, 5));
    ClickAndTypeDateTime(start, QStringLiteral("2026-11-20"));
    EXPECT_EQ(start->date(), QDate(2026, 11, 20));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    delete w;
}

TEST_P(NewCaseWizardOnFirmDatabase, DraftShownOnThePages)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    MessageRecorder messages;
    auto *w = new frmNewCase;
    w->SetHostObj(host.get(), 0);
    ASSERT_TRUE(w->SetData(DraftDataset(), true)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w->CaseCreated());
    EXPECT_TRUE(w->OpenOnFinish());
    EXPECT_EQ(w->caseguid(), Guid('C', 1));
    EXPECT_EQ(w->CaseID(), QStringLiteral("2024-民-0009"));

    EXPECT_TRUE(FindControl<QCheckBox>(w, "chkAid")->isChecked());
    EXPECT_TRUE(FindControl<QTabWidget>(w, "tabNewCase")->isTabVisible(5));
    EXPECT_EQ(SelectedID(FindControl<QComboBox>(w, "icCaseTake")), QStringLiteral("3"));
    // The draft's lead lawyer replaces the logged-on employee 10, whom the box offers for a new
    // case.
    EXPECT_EQ(SelectedID(FindControl<QComboBox>(w, "icChargeEmp")), kLawyer9);
    EXPECT_EQ(SelectedID(FindControl<QComboBox>(w, "icChargeType")), QStringLiteral("3"));
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtCaseID")->text(), QStringLiteral("2024-民-0009"));
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtCaseName")->text(), QStringLiteral("张三诉李四买卖合同纠纷"));
    EXPECT_EQ(FindControl<PucBlockTextInput>(w, "pbtCaseDesc")->Text(), QStringLiteral("买卖合同纠纷，标的约十万元。"));
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtCaseValue")->text(), QStringLiteral("123,456.50"));
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtXieYi")->text(), QStringLiteral("协议已创建"));
    EXPECT_TRUE(FindControl<PucMenuButton>(w, "cmdAgreement")->Item(QStringLiteral("OPEN"))->Enabled());
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtSFBCategory")->text(), QStringLiteral("诉讼案件\\民事诉讼代理\\合同纠纷"));
    EXPECT_EQ(FindControl<QLineEdit>(w, "txtAidCategory")->text(), QStringLiteral("刑事案件\\刑事辩护"));
    EXPECT_TRUE(FindControl<QCheckBox>(w, "chkAidDeath")->isChecked());
    EXPECT_EQ(FindControl<QDateTimeEdit>(w, "dtpStart")->date(), QDate(2024, 3, 5));
    EXPECT_TRUE(FindControl<QCheckBox>(w, "chkOpenCase")->isChecked());

    // What the record gives back is the draft, intake date and way of taking included.
    QString back;
    // Reads the record back after the pages were filled, so a value that is lost or changed while
    // it is being shown would turn up here. The start date keeps its time of 09:00 although the
    // page check compares the date alone.
    ASSERT_TRUE(w->GetData(back));
    PcuDataset ds;
    ASSERT_TRUE(ds.Parse(back));
    const PcuGeneralItemsPtr row = ds.GetDataRowColItems(QStringLiteral("case"), 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItemValueByName(QStringLiteral("take_type")), QStringLiteral("3"));
    EXPECT_EQ(row->GetItemValueByName(QStringLiteral("start_date")), QStringLiteral("2024-03-05 09:00:00"));
    EXPECT_EQ(row->GetItemValueByName(QStringLiteral("case_status")), QStringLiteral("10"));

    // The seven pages as the user sees them.
    w->show();
    // Pictures are saved only when the variable is set. The pages are walked through either way,
    // so a failure while showing one is still noticed.
    const QString shots = qEnvironmentVariable("PELK_SHOTS_DIR");
    auto *tab = FindControl<QTabWidget>(w, "tabNewCase");
    for (int i = 0; i < tab->count(); ++i) {
        tab->setCurrentIndex(i);
        QApplication::processEvents();
        // The backend is part of the file name, so the second run does not overwrite the pictures
        // of the first.
        if (!shots.isEmpty() && QDir().mkpath(shots))
            w->grab().save(shots + QStringLiteral("/frmNewCase-page%1-%2.png").arg(i).arg(isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg")));
    }
}

// Every page in one window size, so the buttons stay where they are, and every caption shown whole
// (the aid page included): looked at once through the pictures each page leaves in PELK_SHOTS_DIR.
// A new case as the wizard opens it, and a stored draft with its aid page; on the charge page every
// charge type is chosen in turn.
TEST_P(NewCaseWizardOnFirmDatabase, EveryPageHasOneSizeAndShowsItsTextsWhole)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    for (const bool draft : {false, true}) {
        SCOPED_TRACE(draft ? "draft" : "new case");
        MessageRecorder messages;
        auto *w = new frmNewCase;
        w->SetHostObj(host.get(), 0);
        if (draft) {
            ASSERT_TRUE(w->SetData(DraftDataset(), true)) << messages.texts().join(u'|').toStdString();
        }
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        auto *tab = FindControl<QTabWidget>(w, "tabNewCase");
        // If the aid page were missing for the draft, the loop below would pass over it and the
        // test would say nothing about it.
        ASSERT_EQ(tab->isTabVisible(5), draft);
        auto *chargeType = FindControl<QComboBox>(w, "icChargeType");
        const QString shots = qEnvironmentVariable("PELK_SHOTS_DIR");
        QSize first;
        QRect cancelAt;
        // Page 0 must come first and be visible: the window size and the place of the cancel
        // button found there are the measure for the other pages.
        for (int i = 0; i < tab->count(); ++i) {
            SCOPED_TRACE(i);
            if (!tab->isTabVisible(i))
                continue;
            tab->setCurrentIndex(i);
            QApplication::processEvents();
            if (i == 3) {
                ASSERT_GE(chargeType->count(), 4);
                // Goes from the last type to the first, so the page is left with the first one
                // chosen for the checks that follow.
                for (int c = chargeType->count() - 1; c >= 0; --c) {
                    SCOPED_TRACE(chargeType->itemText(c).toStdString());
                    chargeType->setCurrentIndex(c);
                    // A combo box does not emit activated when its index is set in code, so the
                    // signal is sent by hand to let the wizard react as it does to a user's
                    // choice.
                    Q_EMIT chargeType->activated(c);
                    QApplication::processEvents();
                    EXPECT_EQ(w->size(), first);
                }
            }
            if (!shots.isEmpty() && QDir().mkpath(shots))
                w->grab().save(shots + QStringLiteral("/frmNewCase-size-page%1.png").arg(i));
            auto *cancel = FindControl<QPushButton>(w, "cmdCancel");
            if (i == 0) {
                first = w->size();
                cancelAt = cancel->geometry();
            }
            EXPECT_EQ(w->size(), first);
            EXPECT_EQ(cancel->geometry(), cancelAt);
            // Captions on the page and in the button row: as wide and as high as their whole text needs.
            QList<QWidget *> captioned;
            // Labels are taken from the current page only, but buttons from the whole window,
            // because those of the button row lie outside the pages. The filter below then drops
            // the buttons of other pages.
            for (QLabel *label : tab->widget(i)->findChildren<QLabel *>())
                captioned.append(label);
            for (QAbstractButton *button : w->findChildren<QAbstractButton *>())
                captioned.append(button);
            for (QWidget *c : captioned) {
                // isVisibleTo leaves out controls that the wizard has hidden on this page. A
                // button outside the page counts only when it is a direct child of the window.
                if (!c->isVisibleTo(w) || (!tab->widget(i)->isAncestorOf(c) && c->parentWidget() != w))
                    continue;
                const auto *label = qobject_cast<QLabel *>(c);
                const auto *button = qobject_cast<QAbstractButton *>(c);
                QString text = label ? label->text() : button->text();
                // The ampersand marks the shortcut letter and takes up no width of its own, so it
                // must not be measured.
                text.remove(u'&');
                // A wrapped label may be narrower than its text on one line, and rich text
                // contains markup, so the width test below would be wrong for both.
                if (text.isEmpty() || (label && (label->wordWrap() || label->textFormat() == Qt::RichText)))
                    continue;
                // The check boxes and option buttons also hold their indicator before the text.
                const int indicator = qobject_cast<const QCheckBox *>(c) || qobject_cast<const QRadioButton *>(c) ? 16 : 0;
                const QFontMetrics metrics(c->font());
                // For a check box whose text is 60 pixels wide, at least 60 + 16 = 76 pixels are
                // needed; a plain label with the same text needs 60.
                EXPECT_GE(c->contentsRect().width(), metrics.horizontalAdvance(text) + indicator)
                    << c->objectName().toStdString() << " " << text.toStdString();
                EXPECT_GE(c->contentsRect().height(), metrics.height()) << c->objectName().toStdString() << " " << text.toStdString();
            }
            // Moving into the number box and out again moves nothing either.
            auto *number = FindControl<QLineEdit>(w, "txtCaseID");
            // This runs on every page in turn, so the number box has to be able to take the focus
            // whichever page is showing.
            number->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(number->hasFocus());
            EXPECT_EQ(w->size(), first);
            cancel->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(w->size(), first);
        }
        for (int i = 0; i < tab->count(); ++i) {
            if (!tab->isTabVisible(i))
                continue;
            // The tab captions are drawn by the tab bar and are not labels, so the search above
            // does not find them and they are measured here.
            const QRect rect = tab->tabBar()->tabRect(i);
            EXPECT_GE(rect.width(), tab->tabBar()->fontMetrics().horizontalAdvance(tab->tabText(i))) << i;
        }
        delete w;
    }
}

TEST_P(NewCaseWizardOnFirmDatabase, UnreadableDraftLeavesThePagesAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    // Neither an empty text nor "abc" is a number, so the status cannot be read and SetData
    // returns false with one message.
    for (const QString &status : {QString(), QStringLiteral("abc")}) {
        SCOPED_TRACE(status.toStdString());
        MessageRecorder messages;
        frmNewCase w;
        w.SetHostObj(host.get(), 0);
        EXPECT_FALSE(w.SetData(DraftDataset(status), true));
        EXPECT_EQ(messages.shown.size(), 1u);
        // Identity and pages are treated differently on failure. The created flag, the GUID and
        // the case number are already taken over, while the case name, the aid box and the option
        // to open the case keep their initial state.
        EXPECT_TRUE(w.CaseCreated());
        EXPECT_EQ(w.caseguid(), Guid('C', 1));
        EXPECT_EQ(w.CaseID(), QStringLiteral("2024-民-0009"));
        EXPECT_TRUE(FindControl<QLineEdit>(&w, "txtCaseName")->text().isEmpty());
        EXPECT_FALSE(FindControl<QCheckBox>(&w, "chkAid")->isChecked());
        EXPECT_FALSE(w.OpenOnFinish());
    }

    // A dataset without its contact block: the message, false, and the stored flag taken all the same.
    PcuDataset ds;
    ASSERT_TRUE(ds.Parse(DraftDataset()));
    ASSERT_TRUE(ds.DeleteData(QStringLiteral("contact")));
    QString lacking;
    ASSERT_TRUE(ds.Save(lacking));
    MessageRecorder messages;
    frmNewCase w;
    w.SetHostObj(host.get(), 0);
    EXPECT_FALSE(w.SetData(lacking, true));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(w.CaseCreated());
}

TEST_P(NewCaseWizardOnFirmDatabase, CloseBoxAsksLikeCancel)
{
    ASSERT_NO_FATAL_FAILURE(AddLists());
    const struct
    {
        const char *name;
        pelk::MessageAnswer answer;
        bool stays;
    } rows[] = {{"cancel keeps it open", pelk::MessageAnswer::Cancel, true},
                {"no closes it", pelk::MessageAnswer::No, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        frmNewCase w;
        w.SetHostObj(host.get(), 0);
        w.show();
        ASSERT_TRUE(w.isVisible());
        // Created after the window is shown, so the one message counted below is the question
        // asked on closing.
        MessageRecorder messages(r.answer);
        // Sends the close event by the way the window system uses, which needs the window handle
        // that exists once the window has been shown. Synchronous delivery means that it has been
        // handled when the call returns, so the checks can follow at once.
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(w.windowHandle());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().text, QStringLiteral("退出前需要保存卷宗数据吗？"));
        EXPECT_EQ(w.isVisible(), r.stays);
        // Closing with No does not count as finishing the wizard, and neither does staying open.
        EXPECT_FALSE(w.InputOK());
    }
}

// Runs every test of the fixture once per backend and puts the backend's name into the test name,
// so a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, NewCaseWizardOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

