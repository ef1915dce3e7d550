// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's first pages on a seeded firm database, both backends, through a host's real
// engine and lookup-data manager: the chained pickers by case type, a chosen reason's department and
// category, the proposed case number, the page transfer both ways, the opposing role, and the pages
// as the user sees them.
#include "frmNewCase.h"

#include "HostDataDbFixture.h"

#include "NewCaseDataset.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkConvert.h"
#include "PelkInterfaceEnums.h"

#include "PucBlockTextInput.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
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

#include <optional>

// Each test builds a wizard with the fixture's Wizard(), drives its combo boxes through Activate
// or ActivateText, and compares what Ids and Chosen read from them with the rows SetUp inserted.
// The peer class forwards to three wizard members that the tests call directly, above all
// ReadPage, which moves one page's controls into Record().Data(). SetUp loads the lookup lists
// after writing its rows, so a new row for a picker has to be inserted before that load. A
// MessageRecorder is created ahead of the wizard in each test, so messages raised while the window
// loads are counted as well.
class frmNewCaseTestPeer
{
public:
    static void ReadPage(frmNewCase &w, int p) { w.ReadPage(p); }
    static void LoadReasonCatList(frmNewCase &w, const QString &g) { w.LoadReasonCatList(g, 1); }
    static void SyncReasonClassification(frmNewCase &w, const QString &r) { w.SyncReasonClassification(r); }
};

namespace {

// Builds a fixed ID from a kind letter and a number padded to 11 digits: Guid('D', 3) gives
// {0E3CA5E0-0000-0000-0000-D00000000003}. R, Z and K are not hexadecimal digits, so IDs of those
// kinds only have the shape of a GUID and have to be handled as text. A new ID needs an unused
// pair of letter and number.
QString Guid(char kind, int n)
{
    return QStringLiteral("{0E3CA5E0-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// SetUp inserts no department rows for kSS, kFS and kZC, so these must match rows the database
// already holds. kMX and kNO are departments it adds itself.
const QString kSS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
const QString kFS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A2}");
const QString kZC = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A3}");
const QString kMX = Guid('D', 3);
const QString kNO = Guid('D', 0);
const QString kRC1 = Guid('C', 1), kRC2 = Guid('C', 2), kRC3 = Guid('C', 3), kRC4 = Guid('C', 4), kRC5 = Guid('C', 5);
const QString kR1 = Guid('R', 1), kR2 = Guid('R', 2), kR3 = Guid('R', 3), kR4 = Guid('R', 4), kR5 = Guid('R', 5),
              kR6 = Guid('R', 6);
const QString kB1 = Guid('B', 1), kB2 = Guid('B', 2), kZ1 = Guid('Z', 1);
const QString kLawyer9 = Guid('E', 9);
const QString kLawyer10 = Guid('E', 10);
// A selectable entry of the legal-aid category tree, against kLaHeading, a heading there:
// PageReadingEdges expects the first to be read as its GUID and the second as an empty string.
const QString kLaDefence = QStringLiteral("{6A1C3E10-0003-4C2B-9E5D-000000000101}");
const QString kLaHeading = QStringLiteral("{6A1C3E10-0003-4C2B-9E5D-000000000100}");
const QString kSfbCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");

// The lookup lists the wizard's pickers need, loaded one by one in SetUp. A picker added to the
// wizard that draws on another list needs its name here too.
const char *const kLists[] = {"s_s_case_abroad_type", "s_s_case_take_type", "s_l_case_phase", "s_l_case_role_type",
                              "nl.plalist", "s_s_case_charge_type", "s_s_case_sfb_category", "s_s_case_la_type",
                              "s_s_case_la_category", "s_s_case_la_from_type", "s_s_case_la_handler_type",
                              "s_l_case_category", "s_l_case_reason_cat", "s_l_case_reason", "s_l_case_biztype_fs",
                              "s_l_case_biztype_zc"};

// Reads the IDs in display order from the items' key data rather than from their texts. The
// placeholder comes out as an empty string, so expected lists that include it start with
// QString().
QStringList Ids(QComboBox *combo)
{
    QStringList ids;
    for (int i = 0; i < combo->count(); ++i)
        ids << PcuDataCtrlHelper::GetIDStringFromKey(combo->itemData(i, PcuDataCtrlHelper::KeyRole).toString());
    return ids;
}

// The start value "(none)" tells two cases apart: if the helper leaves the variable alone, that
// marker is returned, while a chosen placeholder gives an empty ID.
QString Chosen(QComboBox *combo)
{
    PcuDataCtrlHelper helper;
    QString id = QStringLiteral("(none)");
    helper.ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

// The user's choice of the item with that ID.
void Activate(QComboBox *combo, const QString &sID)
{
    // Setting the index from code does not emit activated() in Qt, so the signal is sent by hand;
    // without it the wizard's handlers for a user's choice would not run. A missing ID ends only
    // this helper: the failure is recorded, but the calling test carries on.
    const int index = Ids(combo).indexOf(sID);
    ASSERT_GE(index, 0) << sID.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

void ActivateText(QComboBox *combo, const QString &sText)
{
    // A contained text is enough, because an item's text can hold more than the name, as the
    // placeholder's leading carriage return shows. The first hit wins, so the text has to be
    // specific: 申请人 would also match 被申请人.
    const int index = combo->findText(sText, Qt::MatchContains);
    ASSERT_GE(index, 0) << sText.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Adds departments, lawyers, categories, reasons and business types to the base fixture's database
// and then loads the lookup lists from it. The rows are chosen so that each filter has something
// to keep and something to drop; the expected lists in the tests are worked out from them, so
// changing a row here means recalculating those lists.
class NewCasePagesOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves only the function it stands in, so the wrapper is needed to stop
        // here as well when the base set-up or the log-on fails.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kLawyer10));
        // The initials JL and SL come back in ProposedCaseNumbers, where the number rule is
        // switched to one that starts with them.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, emp_initials) VALUES "
                               "($1, '9', '九律师', 3, 'JL'), ($2, '10', '十律师', 3, 'SL')"),
                {kLawyer9, kLawyer10});
        // kMX is meant to appear under two case types and kNO under none, so kNO's ID belongs in
        // no expected picker list.
        Execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _pguid_, _uid_, _code_, _name_, index_str, "
                               "case_type_flag, system_flag) VALUES ($1, NULL, '04', 'MX', '综合部', '04', 3, 0), "
                               "($2, NULL, '05', 'NO', '停用部', '05', 0, 0)"),
                {kMX, kNO});
        // Categories: one with a code holding an apostrophe and an ampersand, one without a code.
        const struct
        {
            // kRC5 is a child of kRC1 and its code 0101 extends the parent's 01, which is what
            // lets the parent category take in the child's reasons. kRC2 is the one category of
            // department kMX.
            QString guid, parent, uid, dept;
            const char *name;
        } cats[] = {{kRC1, QString(), QStringLiteral("01"), kSS, "合同类"},
                    {kRC5, kRC1, QStringLiteral("0101"), kSS, "租赁类"},
                    {kRC2, QString(), QStringLiteral("02"), kMX, "劳动类"},
                    {kRC3, QString(), QStringLiteral("03'&"), kSS, "特殊类"},
                    {kRC4, QString(), QString(), kSS, "未编号"}};
        // An empty parent or code is passed as a null QVariant, so the column gets NULL and not an
        // empty string. kRC4 depends on this to be a category without a code.
        for (const auto &c : cats)
            Execute(QStringLiteral("INSERT INTO s_l_case_reason_cat (_guid_, _pguid_, _uid_, case_cat_guid, _name_, "
                                   "index_str) VALUES ($1, $2, $3, $4, $5, '1')"),
                    {c.guid, c.parent.isEmpty() ? QVariant() : QVariant(c.parent), c.uid.isEmpty() ? QVariant() : QVariant(c.uid),
                     c.dept, QString::fromUtf8(c.name)});
        // A heading of another department over reasons of the litigation department (one with its
        // department's GUID in lower case), and reasons of the other department standing alone.
        const struct
        {
            // kR1 belongs to kMX while its children kR2 and kR6 belong to kSS, so it should be
            // listed for kSS only as their heading. kR3 shares category kRC1 but has neither a
            // parent nor a tie to kSS, so it should drop out there. kR6 sits in the child category
            // kRC5, one level below its heading's category.
            QString guid, parent, uid, cat, dept;
            const char *name;
        } reasons[] = {{kR1, QString(), QStringLiteral("a"), kRC1, kMX, "合同纠纷"},
                       {kR2, kR1, QStringLiteral("a1"), kRC1, kSS.toLower(), "买卖合同纠纷"},
                       {kR6, kR1, QStringLiteral("a2"), kRC5, kSS, "租赁合同纠纷"},
                       {kR3, QString(), QStringLiteral("b"), kRC1, kMX, "借款合同纠纷"},
                       {kR4, QString(), QStringLiteral("c"), kRC3, kSS, "特殊纠纷"},
                       {kR5, QString(), QStringLiteral("d"), kRC2, kMX, "劳动争议"}};
        for (const auto &r : reasons)
            Execute(QStringLiteral("INSERT INTO s_l_case_reason (_guid_, _pguid_, _uid_, reason_cat_guid, case_cat_guid, "
                                   "_name_, index_str) VALUES ($1, $2, $3, $4, $5, $6, '1')"),
                    {r.guid, r.parent.isEmpty() ? QVariant() : QVariant(r.parent), r.uid, r.cat, r.dept,
                     QString::fromUtf8(r.name)});
        // kB1 stores its department in lower case on purpose: the department picker holds kFS in
        // upper case, and choosing either one must still find the other.
        Execute(QStringLiteral("INSERT INTO s_l_case_biztype_fs (_guid_, _type_, _name_, case_cat_guid) VALUES "
                               "($1, 1, '公司法律顾问', $2), ($3, 2, '尽职调查', $4)"),
                {kB1, kFS.toLower(), kB2, kMX});
        Execute(QStringLiteral("INSERT INTO s_l_case_biztype_zc (_guid_, _type_, _name_, case_cat_guid) VALUES "
                               "($1, 1, '仲裁代理', $2)"),
                {kZ1, kZC});
        PdsLookupDataMgr *lookup = Lookup();
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // Loading comes last so that the lists can contain the rows inserted above. The first list
        // that fails ends the set-up and is reported with its name and the manager's error text.
        for (const char *list : kLists)
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
    }

    // Wizards were given a plain pointer to the host, so any still open are deleted before the
    // base class takes its own part down.
    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmNewCase"));
        HostDataOnFirmDatabase::TearDown();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result is
    // null when the host gives no object or one of another type, which SetUp checks before using
    // it.
    PdsLookupDataMgr *Lookup()
    {
        QObject *object = nullptr;
        EXPECT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        return qobject_cast<PdsLookupDataMgr *>(object);
    }

    // A loaded wizard at its defaults (litigation).
    std::unique_ptr<frmNewCase> Wizard()
    {
        // The host is set before Load, which already fills the pickers and asks for a case number.
        // A failed load is recorded, but the wizard is still returned, so later checks in the test
        // may fail as a consequence. The host stays owned by the fixture; the caller owns the
        // wizard.
        auto w = std::make_unique<frmNewCase>();
        w->SetHostObj(host.get(), 0);
        EXPECT_TRUE(w->Load()) << w->LoadError().toStdString();
        return w;
    }

    // The index is the radio button's, 0 to 2, not the case type stored in a record: drafts use 1,
    // 2 and 4 for litigation, non-litigation and arbitration.
    void ChooseCaseType(frmNewCase &w, int nIndex)
    {
        // click() goes through the button's own signals as a user's click does. The temporary byte
        // array behind constData() lives until the end of the whole statement, so the name stays
        // valid during the lookup.
        FindControl<QRadioButton>(&w, QStringLiteral("optCaseType%1").arg(nIndex).toLatin1().constData())->click();
    }

    // Returns the first column of the first row and keeps two empty outcomes apart: nullopt when
    // no row matches, a null string when the row is there but holds NULL.
    std::optional<QString> Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return std::nullopt;
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QString() : value.toString();
    }

    // The dataset as the case core reads a draft back: with its hour-rate block.
    static QString Dataset(NewCaseDataset &draft)
    {
        // BuildDataset's XML is parsed again, given the extra block and saved back into the same
        // string. The result is what the tests hand to SetData.
        QString xml;
        EXPECT_TRUE(draft.BuildDataset(xml, QString()));
        PcuDataset ds;
        EXPECT_TRUE(ds.Parse(xml));
        EXPECT_TRUE(ds.AddData(QStringLiteral("hourrate")));
        EXPECT_TRUE(ds.Save(xml));
        return xml;
    }

    QString Backend() const { return isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("pg"); }

    // Two digits, as the proposed numbers show the year, whereas the counter's key has four: in
    // 2024 a proposal starts with 24 and the key is 2024.
    static QString Year() { return QDate::currentDate().toString(QStringLiteral("yy")); }

    // Reads the stored counter directly, so a test can show that proposing a number did not use
    // one up. Without a row for the year the result is "none".
    QString Counter()
    {
        const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
        return Value(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'caseid.year' AND seq_key = $1"),
                     {year})
            .value_or(QStringLiteral("none"));
    }

    // Writes a picture only when PELK_SHOTS_DIR is set and the directory exists or can be made;
    // otherwise it does nothing. The result of saving is not checked, so a picture that cannot be
    // written does not fail a test.
    static void Shot(QWidget *w, const QString &sName)
    {
        const QString shots = qEnvironmentVariable("PELK_SHOTS_DIR");
        if (!shots.isEmpty() && QDir().mkpath(shots))
            w->grab().save(shots + u'/' + sName + QStringLiteral(".png"));
    }
};

} // namespace

// Goes through the chained pickers in three stages: their content after each change of case type,
// the reasons left by each pair of department and category, and the link between department and
// business type in both directions.
TEST_P(NewCasePagesOnFirmDatabase, PickersByCaseType)
{
    MessageRecorder messages;
    auto w = Wizard();
    auto *dept = FindControl<QComboBox>(w.get(), "icCaseCat");
    auto *second = FindControl<QComboBox>(w.get(), "icReasonCat");
    auto *reason = FindControl<QComboBox>(w.get(), "icReason");

    // Litigation has no entry in the last two columns because its second picker holds categories,
    // which are checked separately in the loop. For the other two types it holds business types,
    // with the first one already chosen.
    const struct
    {
        int option;
        QStringList depts;
        QStringList seconds;
        QString secondChosen;
    } types[] = {
        // Flag 3 serves litigation and non-litigation, flag 0 nothing.
        {0, {QString(), kSS, kMX}, {}, QString()},
        {1, {QString(), kFS, kMX}, {kB1, kB2}, kB1},
        {2, {QString(), kZC}, {kZ1}, kZ1},
    };
    for (const auto &t : types) {
        SCOPED_TRACE(t.option);
        ChooseCaseType(*w, t.option);
        EXPECT_EQ(Ids(dept), t.depts);
        // The placeholder first, chosen, with an empty ID.
        EXPECT_EQ(dept->currentIndex(), 0);
        EXPECT_EQ(dept->itemText(0), QStringLiteral("\r（尚未选择）"));
        EXPECT_EQ(Chosen(dept), QString());
        if (t.option == 0) {
            // Six entries are the placeholder and the five inserted categories.
            ASSERT_EQ(second->count(), 6);
            EXPECT_EQ(Ids(second).first(), QString());
            EXPECT_EQ(Chosen(second), QString());
            // Both lists are sorted before comparing, so the test says nothing about the order of
            // the categories. The reasons below are compared in order, since children have to
            // follow their heading.
            QStringList cats = Ids(second).mid(1);
            cats.sort();
            QStringList all{kRC1, kRC2, kRC3, kRC4, kRC5};
            all.sort();
            EXPECT_EQ(cats, all);
            EXPECT_EQ(Ids(reason), (QStringList{QString(), kR1, kR2, kR6, kR3, kR4, kR5}));
            EXPECT_EQ(Chosen(reason), QString());
        } else {
            EXPECT_EQ(Ids(second), t.seconds);
            EXPECT_EQ(Chosen(second), t.secondChosen);
        }
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // Reasons by department and category.
    ChooseCaseType(*w, 0);
    // For kSS alone, kR2, kR6 and kR4 match by department and kR1 comes along as a heading; kR3
    // and kR5 belong to kMX and drop out. Adding kRC1 removes kR4, but keeps kR6 through the child
    // category. With kRC5 only kR6 is left, as its heading is not in that category. kRC3 shows
    // that an apostrophe and an ampersand in a code do no harm, and kRC4, having no code, does not
    // narrow the list at all.
    const struct
    {
        QString dept;
        QString cat;
        QStringList reasons;
    } choices[] = {
        {kSS, QString(), {QString(), kR1, kR2, kR6, kR4}},
        {kSS, kRC1, {QString(), kR1, kR2, kR6}},
        {kSS, kRC5, {QString(), kR6}},
        {kSS, kRC3, {QString(), kR4}},
        {kSS, kRC4, {QString(), kR1, kR2, kR6, kR4}},
        {kMX, QString(), {QString(), kR1, kR3, kR5}},
        {QString(), kRC1, {QString(), kR1, kR2, kR6, kR3}},
    };
    for (const auto &c : choices) {
        SCOPED_TRACE(c.dept.toStdString() + " " + c.cat.toStdString());
        // The category goes first and may belong to a department other than the one still chosen
        // from the previous row. It must be found all the same, so choosing a department must not
        // cut down the category list.
        Activate(second, c.cat);
        Activate(dept, c.dept);
        EXPECT_EQ(Ids(reason), c.reasons);
        EXPECT_EQ(reason->currentIndex(), 0);
    }
    // A reason below its heading is indented.
    Activate(second, QString());
    Activate(dept, kSS);
    // Index 2 is kR2, after the placeholder at 0 and its heading kR1 at 1.
    EXPECT_EQ(reason->itemData(2, PcuDataCtrlHelper::IndentRole).toInt(), 1);

    // The categories of one department and of all.
    frmNewCaseTestPeer::LoadReasonCatList(*w, kSS);
    QStringList ofSS = Ids(second).mid(1);
    ofSS.sort();
    QStringList expected{kRC1, kRC3, kRC4, kRC5};
    expected.sort();
    EXPECT_EQ(ofSS, expected);
    frmNewCaseTestPeer::LoadReasonCatList(*w, kMX.toLower());
    EXPECT_EQ(Ids(second), (QStringList{QString(), kRC2}));

    // Non-litigation: a department selects its business type (GUIDs in any case), and back.
    ChooseCaseType(*w, 1);
    Activate(dept, kMX);
    EXPECT_EQ(Chosen(second), kB2);
    Activate(dept, kFS);
    EXPECT_EQ(Chosen(second), kB1);
    // Going back to the placeholder department leaves the business type as it was, because there
    // is no department to look one up by.
    Activate(dept, QString());
    EXPECT_EQ(Chosen(second), kB1);
    // The other direction: choosing a business type selects the department it belongs to.
    Activate(second, kB2);
    EXPECT_EQ(Chosen(dept), kMX);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// A reason chosen from the unfiltered list has to set the two pickers above it without that change
// filtering the list again and losing the choice.
TEST_P(NewCasePagesOnFirmDatabase, ChosenReasonSelectsItsDepartmentAndCategory)
{
    MessageRecorder messages;
    auto w = Wizard();
    auto *dept = FindControl<QComboBox>(w.get(), "icCaseCat");
    auto *second = FindControl<QComboBox>(w.get(), "icReasonCat");
    auto *reason = FindControl<QComboBox>(w.get(), "icReason");
    auto *caseId = FindControl<QLineEdit>(w.get(), "txtCaseID");
    // Kept for comparison after the choice: the placeholder and the six inserted reasons, in their
    // order.
    const QStringList reasons = Ids(reason);
    ASSERT_EQ(reasons.size(), 7);

    Activate(reason, kR5);
    EXPECT_EQ(Chosen(dept), kMX);
    EXPECT_EQ(Chosen(second), kRC2);
    EXPECT_EQ(Ids(reason), reasons);
    EXPECT_EQ(Chosen(reason), kR5);
    // The department code MX comes from the reason's department, so the proposal is made after the
    // department has followed the reason. This test adds no counter row for the year, and the
    // first number is 0001.
    EXPECT_EQ(caseId->text(), Year() + QStringLiteral("MX0001"));

    // The reason's department stored in lower case is the chosen one all the same.
    Activate(second, QString());
    Activate(dept, kSS);
    Activate(reason, kR2);
    EXPECT_EQ(Chosen(dept), kSS);
    EXPECT_EQ(Chosen(second), kRC1);

    // An unknown GUID: the message, and no picker changes.
    const QString deptBefore = Chosen(dept), catBefore = Chosen(second);
    // No reason with number 99 is inserted, so the lookup fails. The pickers are read beforehand
    // to show that the failure leaves both untouched.
    frmNewCaseTestPeer::SyncReasonClassification(*w, Guid('R', 99));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Specified Reason GUID can't be found.")});
    EXPECT_EQ(Chosen(dept), deptBefore);
    EXPECT_EQ(Chosen(second), catBefore);
}

// Follows the case number box through proposals, typed text, an emptied box, a failing query and a
// number that came with a draft. Steps build on each other: the counter, the rule and the replaced
// function stay changed for the rest of the test.
TEST_P(NewCasePagesOnFirmDatabase, ProposedCaseNumbers)
{
    const QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));
    // The counter stands at 6, so each proposal must show 0007, however many are made. It is
    // inserted before the wizard is built, because loading already asks for a number.
    Execute(QStringLiteral("INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('caseid.year', $1, 6)"),
            {year});
    MessageRecorder messages;
    auto w = Wizard();
    auto *dept = FindControl<QComboBox>(w.get(), "icCaseCat");
    auto *second = FindControl<QComboBox>(w.get(), "icReasonCat");
    auto *lawyer = FindControl<QComboBox>(w.get(), "icChargeEmp");
    auto *caseId = FindControl<QLineEdit>(w.get(), "txtCaseID");

    // A proposal per department (non-litigation), none taken.
    ChooseCaseType(*w, 1);
    Activate(dept, kFS);
    EXPECT_EQ(caseId->text(), Year() + QStringLiteral("FS0007"));
    Activate(dept, kMX);
    EXPECT_EQ(caseId->text(), Year() + QStringLiteral("MX0007"));
    // The Tag property keeps the latest proposal beside the text, which gives something to compare
    // the box with when telling a proposal from a typed number.
    EXPECT_EQ(caseId->property("Tag").toString(), caseId->text());

    // And per lead lawyer.
    Execute(QStringLiteral("UPDATE s_sys_config SET option_value = '[N]-[YSN]' WHERE group_name = 'caseid' AND "
                           "option_name = 'ruleexp'"));
    Activate(lawyer, kLawyer9);
    EXPECT_EQ(caseId->text(), QStringLiteral("JL-0007"));
    Activate(lawyer, kLawyer10);
    EXPECT_EQ(caseId->text(), QStringLiteral("SL-0007"));
    // Still 6 after all the proposals so far: showing a number does not take it.
    EXPECT_EQ(Counter(), QStringLiteral("6"));

    // A typed number stays; emptied or retyped as proposed, the next proposal replaces it.
    caseId->setText(QStringLiteral("A-1"));
    Activate(lawyer, kLawyer9);
    EXPECT_EQ(caseId->text(), QStringLiteral("A-1"));
    // A typed number is carried into the record, while a proposal still standing in the box is
    // read as an empty case number, as the second reading below shows.
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(w->Record().Data().caseId, QStringLiteral("A-1"));
    caseId->clear();
    Activate(lawyer, kLawyer10);
    EXPECT_EQ(caseId->text(), QStringLiteral("SL-0007"));
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(w->Record().Data().caseId, QString());
    Activate(lawyer, kLawyer9);
    EXPECT_EQ(caseId->text(), QStringLiteral("JL-0007"));

    // Litigation: a department without a reason category proposes nothing.
    Execute(QStringLiteral("UPDATE s_sys_config SET option_value = '[Y][CC][YSN]' WHERE group_name = 'caseid' AND "
                           "option_name = 'ruleexp'"));
    ChooseCaseType(*w, 0);
    const QString before = caseId->text();
    // Index -1 means no item at all, unlike the placeholder, which is an item with an empty ID.
    // With -1 the department proposes nothing; with the placeholder chosen it does.
    second->setCurrentIndex(-1);
    Activate(dept, kSS);
    EXPECT_EQ(caseId->text(), before);
    Activate(second, QString());
    Activate(dept, kSS);
    EXPECT_EQ(caseId->text(), Year() + QStringLiteral("SS0007"));

    // A failing query: the engine's text, the box kept.
    ReplaceFunction(QStringLiteral("case.getcurcaseidseqno"),
                    QStringLiteral("<functiondef name=\"case.getcurcaseidseqno\"><paramdef><param name=\"empguid\" "
                                   "type=\"text\" value=\"\"/><param name=\"categoryguid\" type=\"text\" value=\"\"/>"
                                   "</paramdef><function name=\"public.getdata\"><param name=\"sql\">SELECT caseid FROM "
                                   "no_such_table</param></function></functiondef>"));
    // No message may have been shown up to here, so the single one counted after the next choice
    // must come from the failing query.
    ASSERT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    Activate(dept, kMX);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.texts().first().isEmpty());
    // The box keeps the number for kSS although kMX is now the chosen department.
    EXPECT_EQ(caseId->text(), Year() + QStringLiteral("SS0007"));

    // A case number given by the owner (a stored draft's) is shown without a query.
    NewCaseDataset numbered;
    numbered.Data().guid = Guid('K', 3);
    numbered.Data().caseId = QStringLiteral("X-9");
    // This wizard is built while the function still fails, so a message appears during loading;
    // the count is therefore taken afterwards.
    auto w2 = Wizard();
    ASSERT_TRUE(w2->SetData(Dataset(numbered), true));
    auto *caseId2 = FindControl<QLineEdit>(w2.get(), "txtCaseID");
    EXPECT_EQ(caseId2->text(), QStringLiteral("X-9"));
    // (Loading the window queried the failing function before the draft came.)
    const size_t shownBefore = messages.shown.size();
    // The box is emptied and a department chosen, which would normally ask for a proposal. Instead
    // the draft's own number returns, and the unchanged message count proves that the failing
    // function was not called.
    caseId2->clear();
    Activate(FindControl<QComboBox>(w2.get(), "icReasonCat"), QString());
    Activate(FindControl<QComboBox>(w2.get(), "icCaseCat"), kSS);
    EXPECT_EQ(caseId2->text(), QStringLiteral("X-9"));
    EXPECT_EQ(messages.shown.size(), shownBefore);
    EXPECT_EQ(Counter(), QStringLiteral("6"));
}

// Switches one open window through the three case types and checks what each shows. The rows must
// run in this order, because the captions expected for non-litigation are those left by the
// litigation row before it.
TEST_P(NewCasePagesOnFirmDatabase, CaseTypeCaptionsRowsAndPatterns)
{
    MessageRecorder messages;
    auto w = Wizard();
    w->show();
    auto label = [&](const char *name) { return FindControl<QLabel>(w.get(), name); };
    const struct
    {
        int option;
        const char *chargeEmp;
        const char *reasonCat;
        const char *row1;
        const char *row3;
        const char *row3Tag;
        const char *row4;
        const char *row4Tag;
        bool rows;
        const char *pattern;
        bool conflict;
        bool reasonPicker;
    } cases[] = {
        {0, "委托律师：", "案由分类：", "对方委托律师：", "法院：", "101", "法官：", "102", true, "%a% V. %b%%r%", true, true},
        // Non-litigation hides the rows and leaves their captions as litigation left them.
        {1, "承办律师：", "业务类型：", "对方委托律师：", "法院：", "101", "法官：", "102", false, "%a%%r%%t%", false, false},
        {2, "承办律师：", "业务类型：", "对方承办律师：", "仲裁机构：", "103", "仲裁员：", "104", true, "%a%，%b%%r%仲裁", true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        ChooseCaseType(*w, c.option);
        EXPECT_EQ(label("lblChargeEmp")->text(), QString::fromUtf8(c.chargeEmp));
        EXPECT_EQ(label("lblReasonCat")->text(), QString::fromUtf8(c.reasonCat));
        EXPECT_EQ(label("lblContact1")->text(), QString::fromUtf8(c.row1));
        EXPECT_EQ(label("lblContact3")->text(), QString::fromUtf8(c.row3));
        EXPECT_EQ(label("lblContact3")->property("Tag").toString(), QLatin1String(c.row3Tag));
        EXPECT_EQ(label("lblContact4")->text(), QString::fromUtf8(c.row4));
        EXPECT_EQ(label("lblContact4")->property("Tag").toString(), QLatin1String(c.row4Tag));
        // isHidden() is used and not isVisible(), because a control on a tab page that is not in
        // front is not visible even though nothing has hidden it.
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(label(QStringLiteral("lblContact%1").arg(i).toLatin1().constData())->isHidden() == false, c.rows) << i;
        EXPECT_EQ(label("lblNeed4")->isHidden() == false, c.rows);
        // The first contact row stays for all three types; only rows 1 to 4 come and go.
        EXPECT_TRUE(label("lblContact0")->isHidden() == false);
        // The name pattern is kept in the Tag of both the caption and the input box, and the two
        // have to stay the same.
        EXPECT_EQ(label("lblCaseName")->property("Tag").toString(), QString::fromUtf8(c.pattern));
        EXPECT_EQ(FindControl<QLineEdit>(w.get(), "txtCaseName")->property("Tag").toString(), QString::fromUtf8(c.pattern));
        EXPECT_EQ(FindControl<QPushButton>(w.get(), "cmdChkConflict")->isHidden() == false, c.conflict);
        EXPECT_EQ(FindControl<QComboBox>(w.get(), "icReason")->isHidden() == false, c.reasonPicker);
        EXPECT_EQ(FindControl<QLineEdit>(w.get(), "txtReason")->isHidden() == false, !c.reasonPicker);
        EXPECT_EQ(FindControl<QWidget>(w.get(), "picPhase")->isHidden() == false, c.option == 0);
        // The first page is brought to the front and pending events are handled, so that layout
        // and painting are done before the picture is taken.
        FindControl<QTabWidget>(w.get(), "tabNewCase")->setCurrentIndex(0);
        QApplication::processEvents();
        Shot(w.get(), QStringLiteral("page0-type%1-%2").arg(c.option).arg(Backend()));
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// Checks which charge fields each charge type shows, and that the remark box grows when the hourly
// rates are hidden.
TEST_P(NewCasePagesOnFirmDatabase, ChargeTypeFields)
{
    MessageRecorder messages;
    auto w = Wizard();
    w->show();
    auto *tab = FindControl<QTabWidget>(w.get(), "tabNewCase");
    tab->setCurrentIndex(3);
    auto *chargeType = FindControl<QComboBox>(w.get(), "icChargeType");
    auto shown = [&](const char *name) { return FindControl<QWidget>(w.get(), name)->isHidden() == false; };
    // The two pay captions share one input box, so pay is true wherever basePay or agreedPay is:
    // type 3 uses the agreed caption, type 4 the base one, and types 1 and 2 show neither.
    const struct
    {
        int type;
        bool value, percentage, basePay, agreedPay, pay, rates;
    } cases[] = {{1, true, true, false, false, false, false},
                 {2, false, false, false, false, false, true},
                 {3, true, false, false, true, true, false},
                 {4, true, false, true, false, true, false}};
    int remarkWithRates = 0, remarkAlone = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        Activate(chargeType, QString::number(c.type));
        for (const char *name : {"lblCaseValue", "txtCaseValue", "lblNeed5", "lblCaseValueUnit"})
            EXPECT_EQ(shown(name), c.value) << name;
        for (const char *name : {"lblChargePercentage", "txtChargePercentage", "lblChargePercentageUnit"})
            EXPECT_EQ(shown(name), c.percentage) << name;
        EXPECT_EQ(shown("lblChargeBasePay"), c.basePay);
        EXPECT_EQ(shown("lblChargeBasePay2"), c.agreedPay);
        EXPECT_EQ(shown("txtChargeBasePay"), c.pay);
        EXPECT_EQ(shown("lblChargeBasePayUnit"), c.pay);
        EXPECT_EQ(shown("lblHourChargeRate"), c.rates);
        EXPECT_EQ(shown("rcHourChargeRate"), c.rates);
        EXPECT_TRUE(shown("lblChargeAgreement"));
        EXPECT_TRUE(shown("pbtChargeAgreement"));
        // Hiding and showing fields changes the layout only once events are handled; a height read
        // before that could still be the previous type's.
        QApplication::processEvents();
        const int height = FindControl<QWidget>(w.get(), "pbtChargeAgreement")->height();
        (c.rates ? remarkWithRates : remarkAlone) = height;
        if (c.type <= 2)
            Shot(w.get(), QStringLiteral("page3-charge%1-%2").arg(c.type).arg(Backend()));
    }
    // The remark takes the room the rate grid leaves.
    EXPECT_GT(remarkAlone, remarkWithRates);
    // The smallest height allowed beside the rates works out to 109 pixels.
    EXPECT_GE(remarkWithRates, 1635 / 15);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// A role with a fixed counterpart fills the opposing box and locks it; a role without one empties
// the box and leaves it open for typing.
TEST_P(NewCasePagesOnFirmDatabase, OpposingRoles)
{
    MessageRecorder messages;
    auto w = Wizard();
    auto *role = FindControl<QComboBox>(w.get(), "icCaseRole");
    auto *opposing = FindControl<QLineEdit>(w.get(), "txtCaseOpposingRole");
    const struct
    {
        const char *role;
        const char *opposing;
        bool locked;
    } cases[] = {{"原告", "被告", true}, {"第三人", "", false}, {"被申请人", "申请人", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role);
        ActivateText(role, QString::fromUtf8(c.role));
        EXPECT_EQ(opposing->text(), QString::fromUtf8(c.opposing));
        EXPECT_EQ(opposing->isReadOnly(), c.locked);
        // The record already holds the new opposing role here, with no ReadPage in between:
        // choosing a role writes it at once.
        EXPECT_EQ(w->Record().Data().roleOpposingName, QString::fromUtf8(c.opposing));
        // A locked box takes the button colour as its background, so the user can see that it
        // cannot be edited.
        EXPECT_EQ(opposing->palette().color(QPalette::Base),
                  w->palette().color(c.locked ? QPalette::Button : QPalette::Base));
    }

    // A stored draft: its role locked when it is the role list's, free when typed.
    const struct
    {
        const char *stored;
        bool locked;
    } drafts[] = {{"被告", true}, {"自定对方", false}};
    for (const auto &d : drafts) {
        SCOPED_TRACE(d.stored);
        NewCaseDataset draft;
        draft.Data().guid = Guid('K', 1);
        draft.Data().caseType = 1;
        draft.Data().role = 1;
        draft.Data().roleOpposingName = QString::fromUtf8(d.stored);
        const QString xml = Dataset(draft);
        auto w2 = Wizard();
        ASSERT_TRUE(w2->SetData(xml, true));
        auto *box = FindControl<QLineEdit>(w2.get(), "txtCaseOpposingRole");
        EXPECT_EQ(box->text(), QString::fromUtf8(d.stored));
        EXPECT_EQ(box->isReadOnly(), d.locked);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// Sends a full draft into the wizard, checks the controls, then reads the pages back and compares
// with what went in. Litigation and the other types take separate branches, because they use the
// second picker and the reason field differently.
TEST_P(NewCasePagesOnFirmDatabase, DraftsShownAndPagesRead)
{
    MessageRecorder messages;
    // For types 2 and 4 the reason column holds the GUID of a business type, the category stays
    // empty and the note is free text. The second draft has a note but no GUID: a reason typed by
    // the user.
    const struct
    {
        qint32 type;
        QString dept;
        QString reasonCat;
        QString reason;
        QString note;
        QString bizName;
    } drafts[] = {
        {1, kSS, kRC1, kR2, QStringLiteral("买卖合同纠纷"), QString()},
        {1, kSS, kRC1, QString(), QStringLiteral("自拟案由"), QString()},
        {2, kMX, QString(), kB2, QStringLiteral("备注"), QStringLiteral("尽职调查")},
        {4, kZC, QString(), kZ1, QStringLiteral("仲裁备注"), QStringLiteral("仲裁代理")},
    };
    for (const auto &d : drafts) {
        SCOPED_TRACE(d.type);
        NewCaseDataset draft;
        NewCaseDataset::Record &r = draft.Data();
        r.guid = Guid('K', 2);
        r.caseType = d.type;
        r.categoryGuid = d.dept;
        r.reasonCatGuid = d.reasonCat;
        r.reasonGuid = d.reason;
        r.reasonNote = d.note;
        r.abroadType = 2;
        r.takeType = 2;
        r.phase = 2;
        r.role = 2;
        r.caseName = QStringLiteral(" 张三诉李四 ");
        r.caseDesc = QStringLiteral("案情");
        r.dealershipValues = QStringLiteral("代为起诉");
        r.chargeType = 3;
        r.caseValue = 1234.5;
        r.chargeBasePay = 800;
        r.chargeAgreement = QStringLiteral("分两期");
        r.sfbCategoryGuid = kSfbCivil;
        r.legalAidFlag = true;
        r.laAidType = 2;
        r.laFromType = 2;
        r.laHandlerType = 2;
        r.laCategoryGuid = kLaDefence;
        r.laDeathFlag = true;
        r.caseSolution = QStringLiteral("调解");
        // Only the litigation draft has a start date. The others carry the zero date, for which
        // the wizard is expected to show the current time.
        r.startDate = d.type == 1 ? QDateTime(QDate(2024, 3, 5), QTime(9, 0)) : pelk::conv::zeroDateTime();
        r.openOnFinish = true;
        const QString xml = Dataset(draft);
        auto w = Wizard();
        // Taken before the draft is loaded, with a second of slack for a start time cut to whole
        // seconds: if loading happens at 10:00:05.700 and shows 10:00:05, the limit of
        // 10:00:04.700 still holds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(w->SetData(xml, true)) << messages.texts().join(u'|').toStdString();

        EXPECT_EQ(Chosen(FindControl<QComboBox>(w.get(), "icCaseCat")), d.dept);
        if (d.type == 1) {
            EXPECT_EQ(Chosen(FindControl<QComboBox>(w.get(), "icReasonCat")), d.reasonCat);
            // Takes what follows the last carriage return, or the whole text if there is none, so
            // that listed and typed reasons are compared in the same way.
            EXPECT_EQ(FindControl<QComboBox>(w.get(), "icReason")->currentText().section(u'\r', -1).trimmed(), d.note);
            EXPECT_EQ(Chosen(FindControl<QComboBox>(w.get(), "icCasePhase")), QStringLiteral("2"));
        } else {
            EXPECT_EQ(Chosen(FindControl<QComboBox>(w.get(), "icReasonCat")), d.reason);
            EXPECT_EQ(FindControl<QLineEdit>(w.get(), "txtReason")->text(), d.note);
        }
        EXPECT_EQ(Chosen(FindControl<QComboBox>(w.get(), "icCaseAbroad")), QStringLiteral("2"));
        // The draft's name was stored with a space on each side; it is shown without them and is
        // read back the same way.
        EXPECT_EQ(FindControl<QLineEdit>(w.get(), "txtCaseName")->text(), QStringLiteral("张三诉李四"));
        EXPECT_EQ(Chosen(FindControl<QComboBox>(w.get(), "icChargeType")), QStringLiteral("3"));
        EXPECT_TRUE(FindControl<QWidget>(w.get(), "txtChargeBasePay")->isHidden() == false);
        // The draft has legalAidFlag set, and tab 5 carries the legal-aid fields read back as page
        // 5.
        EXPECT_TRUE(FindControl<QTabWidget>(w.get(), "tabNewCase")->isTabVisible(5));
        EXPECT_TRUE(FindControl<QCheckBox>(w.get(), "chkAidDeath")->isChecked());
        EXPECT_TRUE(FindControl<QCheckBox>(w.get(), "chkOpenCase")->isChecked());
        const QDateTime start = FindControl<QDateTimeEdit>(w.get(), "dtpStart")->dateTime();
        if (d.type == 1)
            EXPECT_EQ(start, r.startDate);
        else
            EXPECT_GE(start, before);

        // Read back, every page: what was shown comes back.
        NewCaseDataset::Record &back = w->Record().Data();
        // The record is emptied through the reference, so a value found in it afterwards must have
        // come from the controls and not from SetData. The case type alone is put back, as the
        // results expected below differ by it.
        back = NewCaseDataset::Record();
        back.caseType = d.type;
        for (int p = 0; p < 7; ++p)
            frmNewCaseTestPeer::ReadPage(*w, p);
        EXPECT_EQ(back.categoryGuid, d.dept);
        // The department's short code is filled in from the chosen department while reading; the
        // draft gave only its GUID.
        EXPECT_EQ(back.category, d.type == 1 ? QStringLiteral("SS") : d.type == 2 ? QStringLiteral("MX") : QStringLiteral("ZC"));
        EXPECT_EQ(back.reasonGuid, d.reason);
        EXPECT_EQ(back.reasonNote, d.note);
        EXPECT_EQ(back.bizTypeName, d.bizName);
        // Each draft went in with phase 2 and role 2, but only litigation gives them back; the
        // other types read 0.
        EXPECT_EQ(back.phase, d.type == 1 ? 2 : 0);
        EXPECT_EQ(back.role, d.type == 1 ? 2 : 0);
        EXPECT_EQ(back.abroadType, 2);
        EXPECT_EQ(back.takeType, 2);
        EXPECT_EQ(back.caseName, QStringLiteral("张三诉李四"));
        EXPECT_EQ(back.caseDesc, QStringLiteral("案情"));
        EXPECT_EQ(back.dealershipValues, QStringLiteral("代为起诉"));
        EXPECT_EQ(back.chargeType, 3);
        EXPECT_DOUBLE_EQ(back.caseValue, 1234.5);
        EXPECT_DOUBLE_EQ(back.chargeBasePay, 800);
        EXPECT_EQ(back.chargeAgreement, QStringLiteral("分两期"));
        EXPECT_EQ(back.sfbCategoryGuid, kSfbCivil);
        EXPECT_EQ(back.laCategoryGuid, kLaDefence);
        EXPECT_EQ(back.laAidType, 2);
        EXPECT_EQ(back.laFromType, 2);
        EXPECT_EQ(back.laHandlerType, 2);
        EXPECT_TRUE(back.laDeathFlag);
        EXPECT_TRUE(back.legalAidFlag);
        EXPECT_EQ(back.caseSolution, QStringLiteral("调解"));
        EXPECT_TRUE(back.openOnFinish);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// Covers what ReadPage stores when a control is empty, holds too much or stands on an entry that
// does not count as a choice. The reference r points into the wizard's record, so it shows each
// new reading without being fetched again.
TEST_P(NewCasePagesOnFirmDatabase, PageReadingEdges)
{
    MessageRecorder messages;
    auto w = Wizard();
    NewCaseDataset::Record &r = w->Record().Data();
    auto *desc = FindControl<PucBlockTextInput>(w.get(), "pbtCaseDesc");
    auto *authority = FindControl<PucBlockTextInput>(w.get(), "pbtCaseDealership");

    // Description up to 500 characters; the authorities whole.
    const struct
    {
        int descLength;
        int authorityLength;
        bool descKept;
    } texts[] = {{500, 300, true}, {501, 2000, false}, {0, 0, true}};
    for (const auto &t : texts) {
        SCOPED_TRACE(t.descLength);
        desc->SetText(QString(t.descLength, QChar(u'案')));
        authority->SetText(QString(t.authorityLength, QChar(u'权')));
        frmNewCaseTestPeer::ReadPage(*w, 2);
        EXPECT_EQ(r.caseDesc.size(), t.descKept ? t.descLength : 0);
        EXPECT_EQ(r.dealershipValues, QString(t.authorityLength, QChar(u'权')));
    }

    // No foreign-relation entry: -1; no aid type: 0; a heading of a category tree: "".
    FindControl<QComboBox>(w.get(), "icCaseAbroad")->setCurrentIndex(-1);
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(r.abroadType, -1);
    for (const char *name : {"icAidType", "icAidHandlerType", "icAidFromType"})
        FindControl<QComboBox>(w.get(), name)->setCurrentIndex(-1);
    PcuDataCtrlHelper helper;
    auto *aidTree = FindControl<QTreeWidget>(w.get(), "tvAidCategory");
    // The tree lets a heading be selected, so the rule that it is no valid category has to be
    // applied while reading. Selecting the entry kLaDefence afterwards shows that the page then
    // stores its GUID.
    ASSERT_TRUE(helper.TreeView_SelectItemByIDString(aidTree, kLaHeading));
    frmNewCaseTestPeer::ReadPage(*w, 5);
    EXPECT_EQ(r.laAidType, 0);
    EXPECT_EQ(r.laHandlerType, 0);
    EXPECT_EQ(r.laFromType, 0);
    EXPECT_EQ(r.laCategoryGuid, QString());
    ASSERT_TRUE(helper.TreeView_SelectItemByIDString(aidTree, kLaDefence));
    frmNewCaseTestPeer::ReadPage(*w, 5);
    EXPECT_EQ(r.laCategoryGuid, kLaDefence);

    // The reason's placeholder leaves its field empty, with the placeholder as the field's hint, and
    // reads as no reason rather than as a typed one, also once its text is shown again; a typed reason
    // reads trimmed, and a reason of the list by its name.
    ChooseCaseType(*w, 0);
    auto *reason = FindControl<QComboBox>(w.get(), "icReason");
    // With kSS chosen the list holds kR1 as a heading but not kR3, which matters for the typed
    // text below.
    Activate(FindControl<QComboBox>(w.get(), "icCaseCat"), kSS);
    EXPECT_EQ(reason->currentIndex(), 0);
    EXPECT_EQ(reason->currentText(), QString());
    EXPECT_EQ(reason->lineEdit()->placeholderText(), QStringLiteral("（尚未选择）"));
    Activate(reason, kR1);
    Activate(reason, QString());
    EXPECT_EQ(reason->currentText(), QString());
    // Puts the placeholder's own text, carriage return included, into the edit field, where it
    // could be mistaken for a reason the user typed.
    reason->setEditText(reason->itemText(0));
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(r.reasonGuid, QString());
    EXPECT_EQ(r.reasonNote, QString());
    // The same name as kR3, which the kSS filter keeps out of the list. It is therefore stored as
    // a typed reason, without a GUID.
    reason->setEditText(QStringLiteral(" 借款合同纠纷 "));
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(r.reasonGuid, QString());
    EXPECT_EQ(r.reasonNote, QStringLiteral("借款合同纠纷"));
    Activate(reason, kR1);
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(r.reasonGuid, kR1);
    EXPECT_FALSE(r.reasonNote.isEmpty());

    // The placeholder department reads as no department code.
    Activate(FindControl<QComboBox>(w.get(), "icCaseCat"), QString());
    frmNewCaseTestPeer::ReadPage(*w, 0);
    EXPECT_EQ(r.categoryGuid, QString());
    EXPECT_EQ(r.category, QString());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// Runs each test of the fixture once per backend, with the backend in the test's name. A TEST_P
// added above is picked up by itself, so its SQL and expectations have to hold on both.
INSTANTIATE_TEST_SUITE_P(Backends, NewCasePagesOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
