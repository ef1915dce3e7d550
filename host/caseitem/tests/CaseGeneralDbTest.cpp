// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's general tab on a seeded firm database of both backends, with the installed
// definitions and lookup lists and a recording library (TestLibs/TestCaseGeneralLib.h) in place of
// the case, management and report libraries: what the tab shows by case type, charge, status,
// category, role, legal aid and rights; the change row and the save; the commands and the events
// their libraries raise; the widened case texts.
#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"
#include "TestLibs/case/TestCaseGeneralLib.h"

#include "CaseGeneralPage.h"
#include "CaseGeneralRules.h"
#include "clsCmdHandlerLibMgr.h"

#include "PcuGeneralItems.h"
#include "IPelkHost.h"
#include "PdsLookupDataMgr.h"

#include "PucBlockTextInput.h"
#include "PucMenuButton.h"

#include "DbRecordset.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The trailing slash matters, because a test appends the name of a definitions file directly to
// this path. PELK_SOURCE_DIR must be a string literal for the two literals to join at compile
// time.
const QString kFuncLib = QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/");
// One id serves twice: SetUp registers the library under it, and Lib() asks the module manager for
// the loaded object by the same text. If the two differed, Lib() would find nothing.
const QString kLib = QStringLiteral("HostTestLibs.TestCaseGeneralLib");

// Justice-statistics categories: a three-level path and two that name each other as parent.
const QString kSfbRoot = QStringLiteral("{5FB00000-0000-0000-0000-000000000001}");
// The middle category stands between root and leaf, so the leaf's path has three names and this
// one's has two.
const QString kSfbMiddle = QStringLiteral("{5FB00000-0000-0000-0000-000000000002}");
const QString kSfbLeaf = QStringLiteral("{5FB00000-0000-0000-0000-000000000003}");
// This category and the next are each other's parent. Climbing from either one never reaches a row
// without a parent, so the path has to stop on its own.
const QString kSfbLoopA = QStringLiteral("{5FB00000-0000-0000-0000-0000000000A1}");
const QString kSfbLoopB = QStringLiteral("{5FB00000-0000-0000-0000-0000000000B1}");
const QString kCategory = QStringLiteral("{CA7E0000-0000-0000-0000-000000000001}");
// This one and the next are rows of two different business type lists. A case keeps either of them
// in case_reason_guid, and its case type decides which list is searched, so the same guid can give
// a text for one type and none for another.
const QString kBizFs = QStringLiteral("{B1200000-0000-0000-0000-0000000000F5}");
const QString kBizZc = QStringLiteral("{B1200000-0000-0000-0000-0000000000C2}");

// A test usually sets columns with SetCase, calls Show to open or reread the window, and then
// finds controls by object name. What the tab would store is read with Changes, what the database
// holds with Stored, and what was sent to the libraries with Sent and LastOptions.
class CaseGeneralDb : public CaseItemOnFirmDatabase
{
protected:
    // The steps depend on their order. The two settings are made before the base fixture starts
    // the host, the rows need the database the base creates, and the lookup lists are read last so
    // that the cache contains the rows inserted here.
    void SetUp() override
    {
        // Both members belong to the base fixture and are set ahead of its SetUp, which the next
        // lines run.
        useOwnPages = true;
        leadingLibsXml = HostFixture::LibXml(kLib);
        // A fatal assertion leaves just the function it stands in. The wrapper ends this SetUp as
        // well, so nothing below runs on a host or database that did not come up.
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
        // The default locale is process-wide state, so it is kept here for TearDown. If the base
        // setup fails before this line, the member still holds the default locale it was
        // constructed with, and TearDown remains correct.
        m_locale = QLocale();
        // Tests start from a fixed locale whatever the workstation uses.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        // Parameters are reused as parents: $1 is the root and the parent of $2, $2 is the parent
        // of $3, while $4 and $5 point at each other. The index_str grows by two digits a level,
        // 01, 0101, 010101.
        execute(QStringLiteral("INSERT INTO s_s_case_sfb_category (_guid_, _pguid_, _name_, index_str) VALUES "
                               "($1, NULL, '民事', '01'), ($2, $1, '合同', '0101'), ($3, $2, '买卖合同', '010101'), "
                               "($4, $5, '甲类', '02'), ($5, $4, '乙类', '03')"),
                {kSfbRoot, kSfbMiddle, kSfbLeaf, kSfbLoopA, kSfbLoopB});
        // Code and name are both needed, because the tab shows them joined by a blank: MS and 民事
        // read "MS 民事".
        execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _code_, _name_, index_str) "
                               "VALUES ($1, 'MS', '民事', '01')"),
                {kCategory});
        // This row and the next both carry _type_ 1, so the type alone does not tell them apart.
        // Their guids and their tables do.
        execute(QStringLiteral("INSERT INTO s_l_case_biztype_fs (_guid_, _type_, _name_) VALUES ($1, 1, '公司设立')"),
                {kBizFs});
        execute(QStringLiteral("INSERT INTO s_l_case_biztype_zc (_guid_, _type_, _name_) VALUES ($1, 1, '劳动仲裁')"),
                {kBizZc});
        // A litigation case ready to save: stage and role chosen, dates set, a category, an agreement.
        SetCase(QStringLiteral("case_type = 1, case_phase = 1, case_role = 1, case_role_opposing_name = '被告', "
                               "case_category_guid = $2, case_reason_note = '买卖合同纠纷', charge_type = 1, "
                               "case_value = 1234567.891, start_date = '2024-03-05 10:00:00', "
                               "approval_date = '2024-03-06 00:00:00', case_agreement_file_guid = $3"),
                {kCategory, kDoc});
        // The statistics category is kept in d_case_sfb, one table away from the case, so SetCase
        // cannot reach it. Note the order of the values: here $1 is the category and $2 the case.
        execute(QStringLiteral("UPDATE d_case_sfb SET sfb_category_guid = $1 WHERE case_guid = $2"), {kSfbLeaf, kCase});
        // The case library brings these lists; until it is loaded here, the cache holds them.
        QObject *object = nullptr;
        // QueryObject hands the object back through its reference argument as a plain QObject, so
        // it is cast to the lookup manager's type before use.
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        // Loading comes after the inserts above. The lists are then held in memory, which is why a
        // test that changes their rows later has to call RefreshLookupData before the tab can show
        // the new texts.
        for (const char *list : {"s_s_case_type", "s_s_case_status", "s_l_case_category", "s_l_case_biztype_fs",
                                 "s_l_case_biztype_zc", "s_s_case_charge_type", "s_s_case_sfb_category",
                                 "s_s_case_abroad_type", "s_l_case_phase", "s_l_case_role_type",
                                 "s_s_case_contact_type"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list << lookup->GetLastError().toStdString();
    }

    // The locale goes back even if a test stopped halfway after setting another one. Without this
    // the next test in the process would inherit it.
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        CaseItemOnFirmDatabase::TearDown();
    }

    // Sets columns of the case; $1 is the case, further values follow.
    void SetCase(const QString &sAssignments, QVariantList cValues = {})
    {
        // The list is passed by value, so the caller's copy stays as it was. With the guid put in
        // front, SetCase("case_type = $2", {4}) binds $1 to the case and $2 to 4. Assignments with
        // values of their own therefore start counting at $2.
        cValues.prepend(kCase);
        // The assignments go into the statement as SQL text, so literals and expressions such as
        // case_name = case_name work too. Columns not named keep what an earlier call gave them.
        execute(QStringLiteral("UPDATE d_case SET ") + sAssignments + QStringLiteral(" WHERE _guid_ = $1"), cValues);
    }

    // Reads straight from the database, past the window. NULL comes back as an empty string, so a
    // comparison with QString() holds for NULL and for empty text alike. The argument is spliced
    // in as SQL and may be a column or an expression.
    QString Stored(const QString &sColumn)
    {
        auto rows = conn.execute(
            pelk::db::Statement{QStringLiteral("SELECT ") + sColumn + QStringLiteral(" FROM d_case WHERE _guid_ = $1"),
                                {kCase}});
        const QVariant value = rows->field(0).value();
        return value.isNull() ? QString() : value.toString();
    }

    // Opens the case, or reads its general data again when the window is open.
    void Show(bool bReadOnly = false)
    {
        // The read-only argument counts just when the window is opened here. On a window already
        // open the call rereads the general data and leaves the mode alone; a test that wants
        // another mode calls SetReadOnlyMode.
        if (!Window()) {
            ASSERT_EQ(OpenCase(kCase, bReadOnly), QString());
            Window()->show();
            Window()->resize(900, 640);
        } else {
            // Rereading replaces what was typed into the tab, so a second Show also discards
            // unsaved edits.
            ASSERT_TRUE(Window()->prvRefreshCaseGeneral());
        }
        // Layout and other posted events are delivered before the test reads positions, sizes or
        // visibility.
        QApplication::processEvents();
    }

    // The general tab has index 1 in the window. The cast gives null if a page of another class
    // sits there.
    CaseGeneralPage *General() const { return dynamic_cast<CaseGeneralPage *>(Window()->TabPage(1)); }
    template <class T = QWidget>
    T *Ctl(const char *name) const
    {
        // The search runs over the whole window by object name. A wrong name or a wrong widget
        // type both end as a miss, and the expectation then prints the name looked for.
        T *found = Window()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString Text(const char *name) const { return Ctl<QLineEdit>(name)->text(); }
    // Asks whether the control would be visible if the general page were. Plain isVisible() would
    // also depend on the window being shown and on which tab is in front.
    bool Shown(const char *name) const { return Ctl(name)->isVisibleTo(General()); }

    // The module manager returns an interface, and the cast reaches the QObject side of the same
    // library object. Dynamic properties on it are the channel to the test: names and commands
    // record what arrived, while result., error., row. and answer. followed by a command name
    // prepare the response.
    QObject *Lib() const { return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(kLib)); }
    QStringList Sent() const { return Lib()->property("names").toStringList(); }
    // The options of the last command sent, "name=value" in order.
    QStringList LastOptions() const
    {
        // A command is recorded as one text, which is parsed back into its items here. No command,
        // or one that does not parse, gives an empty list and so fails a comparison with the
        // expected options.
        const QStringList commands = Lib()->property("commands").toStringList();
        QStringList options;
        PcuGeneralItems items;
        if (commands.isEmpty() || !items.Parse(commands.back()))
            return options;
        // Items are counted from 1, so the loop runs up to and including Count().
        for (qint32 i = 1; i <= items.Count(); ++i)
            options << items.Item(i)->Name() + u'=' + items.Item(i)->Value();
        return options;
    }

    // The change row as "field=value" entries; "failed" when the collection fails.
    QStringList Changes(bool bShowMessages = false)
    {
        // Two outcomes must stay distinct: an empty list means nothing to save, while the single
        // entry "failed" means the input was refused. Without bShowMessages a refusal is expected
        // to be visible in the return value alone.
        QString row;
        if (!General()->CollectGeneralChanges(row, bShowMessages))
            return {QStringLiteral("failed")};
        QStringList entries;
        PcuGeneralItems items;
        // An unchanged tab gives an empty row, which has to parse as well and then yields no
        // entries.
        EXPECT_TRUE(items.Parse(row));
        for (qint32 i = 1; i <= items.Count(); ++i)
            entries << items.Item(i)->Name() + u'=' + items.Item(i)->Value();
        return entries;
    }

    // Triggers the entry's action directly, without opening the menu. A missing key fails the
    // test, but the assertion leaves just this helper, so the lines after the call still run.
    void Choose(PucMenuButton *cMenu, const QString &sKey)
    {
        PucMenuItem *entry = cMenu->Item(sKey);
        ASSERT_NE(entry, nullptr) << sKey.toStdString();
        entry->Action()->trigger();
    }

    // The default locale as it was before the test, put back by TearDown.
    QLocale m_locale;
};

// Positions of widgets with different parents can be compared once both are mapped into one common
// ancestor. The second argument must be an ancestor of the first, as mapTo requires.
int top(QWidget *w, QWidget *in)
{
    return w->mapTo(in, QPoint(0, 0)).y();
}

} // namespace

TEST_P(CaseGeneralDb, EachCaseTypeShowsItsRowsCauseAndAuthorityBlock)
{
    struct Row
    {
        const char *name;
        qint32 type;
        QString reasonGuid;
        QString typeName;
        QString reasonLabel;
        QString reason;
    };
    // The litigation row carries a business type guid as well, which shows that its cause comes
    // from case_reason_note instead. The last row pairs type 4 with a guid of the other list: the
    // lookup finds nothing there, and the text must be empty, not left over from the arbitration
    // row before it.
    const Row rows[] = {
        {"litigation", 1, kBizFs, QStringLiteral("诉讼案件"), QStringLiteral("案\u3000\u3000由："),
         QStringLiteral("买卖合同纠纷")},
        {"non-litigation", 2, kBizFs, QStringLiteral("非诉讼事务"), QStringLiteral("业务类型："),
         QStringLiteral("公司设立")},
        {"arbitration", 4, kBizZc, QStringLiteral("仲裁案件"), QStringLiteral("业务类型："), QStringLiteral("劳动仲裁")},
        {"business type of the other list", 4, kBizFs, QStringLiteral("仲裁案件"), QStringLiteral("业务类型："),
         QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetCase(QStringLiteral("case_type = $2, case_reason_guid = $3"), {row.type, row.reasonGuid});
        // The first pass opens the window and the later ones reread in it, so each row also checks
        // that labels, texts and visibility left by the previous case type are replaced.
        Show();
        EXPECT_EQ(Text("txtCaseType"), row.typeName);
        EXPECT_EQ(Ctl<QLabel>("lblCaseReason")->text(), row.reasonLabel);
        EXPECT_EQ(Text("txtCaseReason"), row.reason);
        EXPECT_EQ(Text("txtCaseCategory"), QStringLiteral("MS 民事"));
        const bool litigation = row.type == 1;
        for (const char *name : {"lblCaseProcess", "icCaseProcess", "lblCaseRole", "icCaseRole", "lblOpposingRole",
                                 "txtOpposingRole"})
            EXPECT_EQ(Shown(name), litigation) << name;
        // The authority block follows the last row shown, one row pitch below it.
        auto *frame = Ctl("fraType");
        // The row pitch is measured from two neighbouring rows of the frame, type and category, so
        // the check holds for whatever font and style are in use.
        const int pitch = top(Ctl("txtCaseCategory"), frame) - top(Ctl("txtCaseType"), frame);
        // Outside litigation the stage and role rows are hidden, and the block moves up to stand
        // below the icCaseAbroad row. A gap left by the hidden rows would fail the next two
        // expectations.
        QWidget *last = litigation ? Ctl("txtOpposingRole") : Ctl("icCaseAbroad");
        EXPECT_EQ(top(Ctl("lblDealership"), frame), top(last, frame) + pitch);
        EXPECT_EQ(top(Ctl("pbtCaseDealership"), frame), top(last, frame) + pitch);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseGeneralDb, ChargeTypeAndCaseValue)
{
    struct Row
    {
        const char *name;
        qint32 chargeType;
        QVariant value;
        QString typeName;
        QString shown;
    };
    // For type 2 the stored value is ignored and a dash shown. Other types give two decimals with
    // grouping: 1234567.891 becomes 1,234,567.89 and 0.5 becomes 0.50. NULL, bound from an invalid
    // QVariant, reads 0.00. Type 9 is not in the list, so its name stays empty while the value is
    // still shown.
    const Row rows[] = {
        {"by the hour", 2, 1234567.891, QStringLiteral("计时收费"), QStringLiteral("－")},
        {"by value, grouped", 1, 1234567.891, QStringLiteral("按标的收费"), QStringLiteral("1,234,567.89")},
        {"agreed, small", 3, 0.5, QStringLiteral("协议收费"), QStringLiteral("0.50")},
        {"empty value", 4, QVariant(), QStringLiteral("风险代理收费"), QStringLiteral("0.00")},
        {"unknown type", 9, 1000, QString(), QStringLiteral("1,000.00")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetCase(QStringLiteral("charge_type = $2, case_value = $3"), {row.chargeType, row.value});
        Show();
        EXPECT_EQ(Text("txtChargeType"), row.typeName);
        EXPECT_EQ(Text("txtCaseValue"), row.shown);
    }
}

// The dates read "yyyy-MM-dd" whatever the locale: the workstation's (the program runs under
// LANG=C.UTF-8 and zh_CN.UTF-8 too) and the one the program may set.
TEST_P(CaseGeneralDb, DatesReadTheSameUnderEveryLocale)
{
    // The file date has a time of day of 09:30, which must not appear in the text. The start and
    // approval dates come from SetUp.
    SetCase(QStringLiteral("close_date = '2024-12-19 00:00:00', file_date = '2025-01-02 09:30:00'"));
    // A format taken from the default locale would differ between the C, Chinese and United States
    // entries, so a fixed format is the way all four can pass.
    const QLocale locales[] = {QLocale::system(), QLocale::c(), QLocale(QLocale::Chinese, QLocale::China),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale &locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        // The default is set before Show, since the texts are made while the case is read. The
        // first pass covers a window opened under the locale, the others a window that rereads
        // under a new one.
        QLocale::setDefault(locale);
        Show();
        EXPECT_EQ(Text("txtCaseStartDate"), QStringLiteral("2024-03-05"));
        EXPECT_EQ(Text("txtCaseApprDate"), QStringLiteral("2024-03-06"));
        EXPECT_EQ(Text("txtCaseCloseDate"), QStringLiteral("2024-12-19"));
        EXPECT_EQ(Text("txtCaseFileDate"), QStringLiteral("2025-01-02"));
    }
}

// A case shown and left alone has nothing to save, whatever shape it was stored in; the window closes
// without asking. Typing into the tab makes the close ask.
TEST_P(CaseGeneralDb, ClosingAnUneditedCaseAsksNothing)
{
    struct Row
    {
        const char *name;
        QString assignments;
        QVariantList values;
    };
    // Columns set by one row stay for the rows after it, so from the second row on the case is a
    // non-litigation one without stage and role. The first row assigns the name to itself because
    // SetCase needs at least one assignment. Line ends, NULL texts and surrounding blanks may look
    // different in the inputs than in the database, and none of that may count as an edit.
    const Row rows[] = {
        {"litigation as set up", QStringLiteral("case_name = case_name"), {}},
        {"non-litigation without stage and role",
         QStringLiteral("case_type = 2, case_phase = 0, case_role = 0, case_role_opposing_name = NULL, "
                        "case_reason_guid = $2"),
         {kBizFs}},
        {"texts with bare line feeds",
         QStringLiteral("case_desc = $2, case_solution = $3, dealership_values = $4"),
         {QStringLiteral("第一行\n第二行"), QStringLiteral("思路\n"), QStringLiteral("代为承认\n代为和解")}},
        {"texts with CR LF", QStringLiteral("case_desc = $2"), {QStringLiteral("第一行\r\n第二行")}},
        {"no texts at all", QStringLiteral("case_desc = NULL, case_solution = NULL, dealership_values = NULL"), {}},
        {"name with blanks around it", QStringLiteral("case_name = $2"), {QStringLiteral(" 合同纠纷 ")}},
        {"opposing role stored empty", QStringLiteral("case_role_opposing_name = NULL"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetCase(row.assignments, row.values);
        Show();
        QString changes;
        // CollectChanges has to succeed as well as return an empty row. A refusal would also leave
        // the row empty, so the text alone would not prove that nothing changed.
        EXPECT_TRUE(General()->CollectChanges(changes));
        EXPECT_EQ(changes, QString());
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // Typed into, the name makes the close ask; cancelled, the window stays.
    auto *name = Ctl<QLineEdit>("txtCaseName");
    // Real key events are sent here, as setText would not pass through the path of a user typing.
    // Moving to the end without selecting makes the keys append to the name.
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral(" 2"));
    // The answer is prepared before closing, because the question is asked and answered inside
    // close(). On Cancel the close is refused and close() returns false.
    messages.answer = pelk::MessageAnswer::Cancel;
    EXPECT_FALSE(Window()->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你修改了一些卷宗数据，关闭卷宗之前需要保存这些修改吗？"));
    // Shown again from the database, nothing is changed and it closes without a word.
    Show();
    // The prepared answer is still Cancel, so a second question would keep the window open. A
    // successful close and an unchanged message count together show that none was asked.
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A case stored as cases come from elsewhere (a litigation without its stage and role chosen, the
// flags at their defaults), looked through tab by tab and closed: nothing was changed, nothing is asked.
TEST_P(CaseGeneralDb, ClosingAfterOnlyLookingThroughEveryTabAsksNothing)
{
    // Stage and role 0 on a litigation case would be refused by a save. Closing must not get that
    // far, since the user edited nothing.
    SetCase(QStringLiteral("case_type = 1, case_phase = 0, case_role = 0, case_abroad_type = 0, "
                           "case_legal_aid_flag = 0, case_role_opposing_name = NULL"));
    Show();
    // The first round brings up each listed tab, the second returns to tabs that have been shown
    // before, so both the first display and a repeated one are covered.
    for (int round = 0; round < 2; ++round) {
        for (int index : {1, 2, 3, 4, 5, 0}) {
            Window()->TabStrip()->setCurrentIndex(index);
            QApplication::processEvents();
        }
    }
    QString changes;
    EXPECT_TRUE(General()->CollectChanges(changes));
    EXPECT_EQ(changes, QString());
    // Cancel is prepared on purpose: if the window did ask, the close would fail and not pass
    // unnoticed.
    messages.answer = pelk::MessageAnswer::Cancel;
    EXPECT_TRUE(Window()->close());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseGeneralDb, StatusTextDatesAndCaseOperations)
{
    struct Row
    {
        qint32 status;
        QString text;
        bool close;
        QString closeCaption;
        bool file;
        bool restore;
    };
    // This caption is expected in each state except 30, including the states in which the entry is
    // hidden.
    const QString modify = QStringLiteral("修改结案记录");
    // Closing is offered in states 30, 40 and 60, filing in 40 and 60, restoring in 50 alone.
    // State 30 has not been closed yet and so names the closing itself, while 40 and 60 offer to
    // change its record.
    const Row rows[] = {
        {10, QStringLiteral("草稿"), false, modify, false, false},
        {20, QStringLiteral("新建"), false, modify, false, false},
        {30, QStringLiteral("办理中"), true, QStringLiteral("卷宗结案"), false, false},
        {40, QStringLiteral("结案"), true, modify, true, false},
        {50, QStringLiteral("归档"), false, modify, false, true},
        {60, QStringLiteral("恢复"), true, modify, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.status);
        SetCase(QStringLiteral("case_status = $2"), {row.status});
        Show();
        EXPECT_EQ(Text("txtCaseStatus"), row.text);
        auto *menu = Ctl<PucMenuButton>("cmdCaseOperation");
        EXPECT_EQ(menu->Item(QStringLiteral("CLOSE"))->Visible(), row.close);
        EXPECT_EQ(menu->Item(QStringLiteral("CLOSE"))->Caption(), row.closeCaption);
        EXPECT_EQ(menu->Item(QStringLiteral("FILE"))->Visible(), row.file);
        EXPECT_EQ(menu->Item(QStringLiteral("RESTORE"))->Visible(), row.restore);
        // The SS entry follows the three commands: it shows as soon as one of them does. In state
        // 50 the restore alone keeps it, and in state 10 it disappears with them.
        EXPECT_EQ(menu->Item(QStringLiteral("SS"))->Visible(), row.close || row.file || row.restore);
        EXPECT_TRUE(menu->Item(QStringLiteral("CASEPROG"))->Visible());
        // This entry is present but disabled in each of the states.
        EXPECT_FALSE(menu->Item(QStringLiteral("VIEWACTIONLOG"))->Enabled());
    }
    EXPECT_EQ(Text("txtCaseStartDate"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(Text("txtCaseApprDate"), QStringLiteral("2024-03-06"));
    // The close and file dates were not set for this case, and an unset date reads as an empty
    // text, even in the states after closing.
    EXPECT_EQ(Text("txtCaseCloseDate"), QString());
    EXPECT_EQ(Text("txtCaseFileDate"), QString());
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("2024-0001"));
    EXPECT_EQ(Text("txtCaseIDLabel"), QStringLiteral("2024-0001"));
    // The finance tab's entry carries whether the user leads the case.
    EXPECT_EQ(Window()->TabStrip()->tabBar()->tabData(4), QVariant(true));
}

// The texts looked up in the lists follow the lists: a list refreshed with changed rows shows its new
// texts at the next load, in a window open all along and in a window opened after.
TEST_P(CaseGeneralDb, LookedUpTextsFollowTheirListsWhenTheListsChange)
{
    struct Row
    {
        const char *name;
        const char *update;
        const char *list;
        const char *field;
        QString before;
        QString after;
    };
    // The status text comes from _desc2_, the other two from _name_. Each update touches the one
    // row the case refers to, so the old and the new text are both known.
    const Row rows[] = {
        {"status", "UPDATE s_s_case_status SET _desc2_ = '处理中' WHERE _type_ = 30", "s_s_case_status",
         "txtCaseStatus", QStringLiteral("办理中"), QStringLiteral("处理中")},
        {"case type", "UPDATE s_s_case_type SET _name_ = '诉讼' WHERE _type_ = 1", "s_s_case_type", "txtCaseType",
         QStringLiteral("诉讼案件"), QStringLiteral("诉讼")},
        {"charge type", "UPDATE s_s_case_charge_type SET _name_ = '按件收费' WHERE _type_ = 1",
         "s_s_case_charge_type", "txtChargeType", QStringLiteral("按标的收费"), QStringLiteral("按件收费")},
    };
    // Status 30 is the row the first update renames.
    SetCase(QStringLiteral("case_status = 30"));
    QObject *object = nullptr;
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
    ASSERT_NE(lookup, nullptr);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Show();
        EXPECT_EQ(Text(row.field), row.before);
        execute(QString::fromUtf8(row.update));
        // The update alone reaches just the database. The refresh replaces the cached list, and
        // the next load then has to look the text up again and not reuse an earlier one.
        ASSERT_TRUE(lookup->RefreshLookupData(QString::fromLatin1(row.list), true)) << lookup->GetLastError().toStdString();
        Show();
        EXPECT_EQ(Text(row.field), row.after);
        // With the window deleted, the next Show finds none and opens a new one, which covers the
        // second half of the rule. The following row then starts from that new window.
        delete Window();
        Show();
        EXPECT_EQ(Text(row.field), row.after);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(CaseGeneralDb, CategoryPathFromTheRootAndACycleEnds)
{
    // Names are collected upwards and joined from the root down. From loop A the walk takes 甲类,
    // climbs to its parent 乙类, meets A again and stops, which gives 乙类\甲类. No category and a guid
    // missing from the list both give an empty path, not an error.
    const std::pair<QString, QString> rows[] = {
        {kSfbLeaf, QStringLiteral("民事\\合同\\买卖合同")},
        {kSfbRoot, QStringLiteral("民事")},
        {kSfbLoopA, QStringLiteral("乙类\\甲类")},
        {QString(), QString()},
        {QStringLiteral("{5FB00000-0000-0000-0000-0000000000FF}"), QString()},
    };
    for (const auto &[guid, path] : rows) {
        SCOPED_TRACE(guid.toStdString());
        // An empty guid is written as NULL, the way a case without a category is stored, and not
        // as empty text.
        execute(QStringLiteral("UPDATE d_case_sfb SET sfb_category_guid = $1 WHERE case_guid = $2"),
                {guid.isEmpty() ? QVariant() : QVariant(guid), kCase});
        Show();
        EXPECT_EQ(Text("txtSFBCategory"), path);
    }
}

TEST_P(CaseGeneralDb, RoleRuleWithAndWithoutAFixedOpposingRole)
{
    // 第三人 (7) has no fixed opposite: the stored opposing role stays, editable.
    SetCase(QStringLiteral("case_role = 7, case_role_opposing_name = '案外人'"));
    Show();
    auto *opposing = Ctl<QLineEdit>("txtOpposingRole");
    // Loading keeps the stored text of a role without a fixed opposite. Picking such a role by
    // hand, further down, clears it instead, since the old text belonged to another role.
    EXPECT_EQ(opposing->text(), QStringLiteral("案外人"));
    EXPECT_FALSE(opposing->isReadOnly());
    auto *role = Ctl<QComboBox>("icCaseRole");
    // Picking 原告 (1) gives its fixed opposite, locked.
    role->setCurrentIndex(role->findText(QStringLiteral("原告")));
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // signal is sent by hand to run the rule.
    Q_EMIT role->activated(role->currentIndex());
    EXPECT_EQ(opposing->text(), QStringLiteral("被告"));
    EXPECT_TRUE(opposing->isReadOnly());
    // Back to a role without one: cleared and open.
    role->setCurrentIndex(role->findText(QStringLiteral("第三人")));
    Q_EMIT role->activated(role->currentIndex());
    EXPECT_EQ(opposing->text(), QString());
    EXPECT_FALSE(opposing->isReadOnly());
    // With no role chosen at all the field is emptied and locked, unlike a role without a fixed
    // opposite, which leaves it open for typing.
    role->setCurrentIndex(-1);
    Q_EMIT role->activated(-1);
    EXPECT_EQ(opposing->text(), QString());
    EXPECT_TRUE(opposing->isReadOnly());
}

TEST_P(CaseGeneralDb, LegalAidButtonOnlyOutsideReadOnlyMode)
{
    SetCase(QStringLiteral("case_legal_aid_flag = 1"));
    // This first Show opens the window, so the read-only argument takes effect.
    Show(true);
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("2024-0001 （只读）"));
    EXPECT_TRUE(Ctl<QCheckBox>("chkLawAid")->isChecked());
    EXPECT_FALSE(Shown("cmdLawAid"));
    EXPECT_FALSE(Shown("cmdCaseSave"));
    // The print and case operation buttons stay usable, as part of what they offer does not change
    // the case. Of the case operations, those that would are hidden below.
    EXPECT_TRUE(Ctl("cmdCaseOperationPush")->isEnabled());
    EXPECT_TRUE(Ctl("cmdPrintOperationPush")->isEnabled());
    auto *menu = Ctl<PucMenuButton>("cmdCaseOperation");
    for (const char *key : {"CLOSE", "FILE", "RESTORE", "SS"})
        EXPECT_FALSE(menu->Item(QString::fromLatin1(key))->Visible()) << key;
    // The mode is switched on the open window, without a reload, and the controls must follow at
    // once.
    Window()->SetReadOnlyMode(false);
    EXPECT_TRUE(Shown("cmdLawAid"));
    EXPECT_TRUE(Shown("cmdCaseSave"));
    // The click clears the box. The button thus needs two things, a checked box and a window that
    // is not read-only.
    Ctl<QCheckBox>("chkLawAid")->click();
    EXPECT_FALSE(Shown("cmdLawAid"));
}

TEST_P(CaseGeneralDb, WithoutTheViewRightOnlyNumberAndNameWithoutTheEditRightNothingChanges)
{
    // The user is changed before the window opens, so the rights are read for this user from the
    // start.
    LogOn(kShareeUser, kSharee);
    Show();
    EXPECT_EQ(Text("txtCaseID"), QStringLiteral("2024-0001"));
    EXPECT_EQ(Text("txtCaseName"), QStringLiteral("张三诉李四合同纠纷"));
    for (const char *name : {"txtCaseStatus", "txtCaseType", "txtCaseReason", "txtCaseValue", "txtSFBCategory",
                             "txtCaseStartDate"})
        EXPECT_EQ(Text(name), QString()) << name;
    EXPECT_EQ(Ctl<PucBlockTextInput>("pbtCaseDesc")->Text(), QString());
    EXPECT_FALSE(Ctl("chkLawAid")->isEnabled());
    EXPECT_FALSE(Shown("cmdCaseSave"));
    // Whatever the inputs hold, nothing counts as changed.
    Ctl<QLineEdit>("txtCaseName")->setText(QStringLiteral("别的名称"));
    // The name now differs from the stored one, yet the row is empty and the collection does not
    // fail. Without the right to edit, the difference is not counted.
    EXPECT_EQ(Changes(), QStringList());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    // With the view right alone the data shows and stays locked: the edit right below it is denied.
    Share(kShareeUser, QStringLiteral("case.general.view"));
    // The function's guid is looked up by its res_uid, so the row does not depend on a guid
    // written in the test. An access_type of 0 is the denial, which has to win although the view
    // right above it is granted.
    execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 1, $2, _guid_, 0 FROM s_sys_res_func WHERE _type_ = 1 "
                           "AND res_uid = 'case.general.edit'"),
            {kCase, kShareeUser});
    // Sets the same case again so that the new rights are applied. Show() would merely reread the
    // general data in the open window.
    Window()->SetCaseGUID(kCase);
    EXPECT_EQ(Text("txtCaseType"), QStringLiteral("诉讼案件"));
    EXPECT_EQ(Text("txtSFBCategory"), QStringLiteral("民事\\合同\\买卖合同"));
    EXPECT_TRUE(Ctl<QLineEdit>("txtCaseName")->isReadOnly());
    for (const char *name : {"chkLawAid", "icCaseAbroad", "icCaseRole", "cmdDealershipSel", "cmdChargeType",
                             "cmdCommission", "cmdSFBCategory", "cmdCaseAgreementPush"})
        EXPECT_FALSE(Ctl(name)->isEnabled()) << name;
    EXPECT_FALSE(Shown("cmdCaseSave"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// A filed case opens for viewing, even to its lead lawyer: no save, locked inputs, only the restore
// among the case operations; a save forced past the locked tab stores nothing and says why. Restored,
// the same edit stores.
TEST_P(CaseGeneralDb, AFiledCaseOpensForViewingAndStoresNothingUntilRestored)
{
    // The text of the refusal, compared as a whole further down.
    const QString filed = QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。");
    SetCase(QStringLiteral("case_status = 50, case_solution = '原来的思路'"));
    // The window is opened without asking for read-only mode, so the locking seen below comes from
    // the status of the case.
    Show();
    EXPECT_FALSE(Shown("cmdCaseSave"));
    EXPECT_TRUE(Ctl<QLineEdit>("txtCaseName")->isReadOnly());
    for (const char *name : {"chkLawAid", "icCaseAbroad", "icCaseRole", "icCaseProcess", "cmdDealershipSel",
                             "cmdChargeType", "cmdCommission", "cmdSFBCategory", "cmdCaseAgreementPush"})
        EXPECT_FALSE(Ctl(name)->isEnabled()) << name;
    auto *menu = Ctl<PucMenuButton>("cmdCaseOperation");
    EXPECT_TRUE(menu->Item(QStringLiteral("RESTORE"))->Visible());
    EXPECT_FALSE(menu->Item(QStringLiteral("CLOSE"))->Visible());
    EXPECT_FALSE(menu->Item(QStringLiteral("FILE"))->Visible());
    EXPECT_EQ(Text("txtCaseStatus"), QStringLiteral("归档"));

    // SetText by code works on a locked input too. The save is then called directly, past the
    // hidden button, so that its own check of the status is tested and not just the locked
    // controls.
    Ctl<PucBlockTextInput>("pbtCaseSolution")->SetText(QStringLiteral("改过的思路"));
    EXPECT_FALSE(General()->SaveGeneralChanges(true));
    EXPECT_EQ(Stored(QStringLiteral("case_solution")), QStringLiteral("原来的思路"));
    EXPECT_EQ(Stored(QStringLiteral("case_status")), QStringLiteral("50"));
    // Comparing the whole list also shows that exactly one box appeared.
    EXPECT_EQ(messages.texts(), QStringList{filed});
    messages.shown.clear();

    // As the restore leaves it: the case set again may be saved.
    execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kCase});
    // The case is set again because the mode depends on its status, and the status was changed in
    // the database behind the open window. The same menu and inputs must then change over.
    Window()->SetCaseGUID(kCase);
    QApplication::processEvents();
    EXPECT_TRUE(Shown("cmdCaseSave"));
    EXPECT_FALSE(Ctl<QLineEdit>("txtCaseName")->isReadOnly());
    EXPECT_FALSE(menu->Item(QStringLiteral("RESTORE"))->Visible());
    EXPECT_TRUE(menu->Item(QStringLiteral("FILE"))->Visible());
    Ctl<PucBlockTextInput>("pbtCaseSolution")->SetText(QStringLiteral("改过的思路"));
    Ctl<QPushButton>("cmdCaseSave")->click();
    EXPECT_EQ(Stored(QStringLiteral("case_solution")), QStringLiteral("改过的思路"));
}

TEST_P(CaseGeneralDb, TheChangeRowHoldsExactlyTheFieldsChanged)
{
    // Exactly at the limit: 500 characters are accepted, and the row that adds one more is
    // refused.
    const QString text500 = QString(500, QChar(u'案'));
    struct Row
    {
        const char *name;
        QString stored;       // assignments before loading; empty: none
        QString typedName;    // null: untouched
        QString typedDesc;    // null: untouched
        QStringList expected; // "failed" when the collection fails
        QString message;      // the box shown with messages
    };
    // Values 9 and 99 have no entry in their lists, so nothing is selected. A litigation case is
    // refused for that, while a non-litigation case stores 0: a stored 0 is then unchanged, and a
    // stored 9 and 99 give the entries case_phase=0 and case_role=0. The name is trimmed before it
    // is compared, so added blanks are no change and blanks alone count as empty.
    const Row rows[] = {
        {"nothing changed", {}, {}, {}, {}, {}},
        {"the name alone", {}, QStringLiteral("新名称"), {}, {QStringLiteral("case_name=新名称")}, {}},
        {"blanks typed around the name", {}, QStringLiteral("  张三诉李四合同纠纷 "), {}, {}, {}},
        {"an edit undone by hand", {}, {}, QStringLiteral("双方就货款发生争议"), {}, {}},
        {"500 characters", {}, {}, text500, {QStringLiteral("case_desc=") + text500}, {}},
        {"501 characters", {}, {}, text500 + u'。', {QStringLiteral("failed")}, QStringLiteral("*")},
        {"non-litigation without stage or role, stored 0",
         QStringLiteral("case_type = 2, case_phase = 0, case_role = 0, case_role_opposing_name = NULL"), {}, {}, {}, {}},
        {"non-litigation without stage or role, stored otherwise",
         QStringLiteral("case_type = 2, case_phase = 9, case_role = 99, case_role_opposing_name = NULL"), {}, {},
         {QStringLiteral("case_phase=0"), QStringLiteral("case_role=0")}, {}},
        {"litigation without a stage", QStringLiteral("case_phase = 9"), {}, {}, {QStringLiteral("failed")},
         QStringLiteral("请选择卷宗所处审理阶段。")},
        {"no foreign-element choice", QStringLiteral("case_abroad_type = 99"), {}, {}, {QStringLiteral("failed")},
         QStringLiteral("请选择卷宗涉外情况。")},
        {"the empty name", {}, QStringLiteral("   "), {}, {QStringLiteral("failed")},
         QStringLiteral("卷宗名称不能为空。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The columns the rows change are put back first, so a row does not depend on those before
        // it. The row's own assignments follow and override them.
        SetCase(QStringLiteral("case_type = 1, case_phase = 1, case_role = 1, case_abroad_type = 0, "
                               "case_role_opposing_name = '被告', case_name = '张三诉李四合同纠纷', "
                               "case_desc = '双方就货款发生争议'"));
        if (!row.stored.isEmpty())
            SetCase(row.stored);
        Show();
        // Null and empty differ here: a null text leaves the input untouched, whereas blanks are
        // typed in like other text.
        if (!row.typedName.isNull())
            Ctl<QLineEdit>("txtCaseName")->setText(row.typedName);
        if (!row.typedDesc.isNull()) {
            // Typed away first, then the final text.
            Ctl<PucBlockTextInput>("pbtCaseDesc")->SetText(QStringLiteral("别的"));
            // The input passes through another text first. For the row that returns to the stored
            // text the result must be no change, so the final text has to be compared and a mere
            // "was edited" flag would fail.
            Ctl<PucBlockTextInput>("pbtCaseDesc")->SetText(row.typedDesc);
        }
        EXPECT_EQ(Changes(), row.expected);
        messages.shown.clear();
        // Collecting has no side effect on the tab: the second call, now with messages, must give
        // the same entries as the first.
        EXPECT_EQ(Changes(true), row.expected);
        if (row.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            // An asterisk stands for a box whose wording is not checked, just that exactly one
            // appeared.
            if (row.message != u"*") {
                EXPECT_EQ(messages.shown[0].text, row.message);
            }
        }
        messages.shown.clear();
    }
}

TEST_P(CaseGeneralDb, SaveWritesOnlyTheChangedColumnsAndReloads)
{
    // Reading the case fixes the values that later edits are compared with. The other user's
    // change below comes after this point on purpose.
    Show();
    Ctl<QLineEdit>("txtCaseName")->setText(QStringLiteral("张三诉李四买卖合同纠纷"));
    // Entered with bare line feeds and stored with CR LF, as the expectation on dealership_values
    // shows.
    Ctl<PucBlockTextInput>("pbtCaseDealership")->SetText(QStringLiteral("代为起诉\n代为和解"));
    // Another user changes the strategy meanwhile: the save leaves it alone.
    SetCase(QStringLiteral("case_solution = '先调解'"));
    Ctl<QPushButton>("cmdCaseSave")->click();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("卷宗信息保存成功。"));
    EXPECT_EQ(Stored(QStringLiteral("case_name")), QStringLiteral("张三诉李四买卖合同纠纷"));
    EXPECT_EQ(Stored(QStringLiteral("dealership_values")), QStringLiteral("代为起诉\r\n代为和解"));
    EXPECT_EQ(Stored(QStringLiteral("case_solution")), QStringLiteral("先调解"));
    EXPECT_EQ(Stored(QStringLiteral("case_desc")), QStringLiteral("双方就货款发生争议"));
    // Reloaded: the strategy of the other user shows and nothing is left to save.
    EXPECT_EQ(Ctl<PucBlockTextInput>("pbtCaseSolution")->Text(), QStringLiteral("先调解"));
    // After the save the reloaded values are the new basis for comparison, so the edits just
    // stored no longer count as changes.
    EXPECT_EQ(Changes(), QStringList());
    EXPECT_EQ(Window()->CaseName(), QStringLiteral("张三诉李四买卖合同纠纷"));

    // Nothing changed: nothing written, the box all the same.
    messages.shown.clear();
    // Writing the tab's full contents would put back 先调解 here. That 再起诉 survives shows that a save
    // without edits leaves the column alone.
    SetCase(QStringLiteral("case_solution = '再起诉'"));
    Ctl<QPushButton>("cmdCaseSave")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("卷宗信息保存成功。"));
    EXPECT_EQ(Stored(QStringLiteral("case_solution")), QStringLiteral("再起诉"));
}

TEST_P(CaseGeneralDb, AFailingWriteIsShownAndTheEditsStay)
{
    Show();
    // The definitions are swapped after the case has been read, so loading still works and it is
    // the write that fails.
    UseDefinitions(kFuncLib + QStringLiteral("casegeneral_update_fails.xml"));
    Ctl<QLineEdit>("txtCaseName")->setText(QStringLiteral("新名称"));
    Ctl<QPushButton>("cmdCaseSave")->click();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    const QString head = QStringLiteral("保存卷宗数据时发生下面错误：\r\n\r\n");
    EXPECT_TRUE(messages.shown[0].text.startsWith(head)) << messages.shown[0].text.toStdString();
    // The message must go on after its heading. The rest is the database's own error text, which
    // differs between backends, so its length is checked and not its wording.
    EXPECT_GT(messages.shown[0].text.size(), head.size());
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("数据库错误"));
    EXPECT_EQ(Text("txtCaseName"), QStringLiteral("新名称"));
    EXPECT_EQ(Stored(QStringLiteral("case_name")), QStringLiteral("张三诉李四合同纠纷"));
    // The edit still counts as a change after the failure, so the user can simply save again.
    EXPECT_EQ(Changes(), QStringList{QStringLiteral("case_name=新名称")});
}

// A field another user changed since the tab read the case is not overwritten: the save stores
// nothing, says so plainly (no database error), and the edits stay for the user to decide.
TEST_P(CaseGeneralDb, AFieldAnotherUserChangedRefusesTheSaveWithItsText)
{
    Show();
    Ctl<QLineEdit>("txtCaseName")->setText(QStringLiteral("新名称"));
    Ctl<PucBlockTextInput>("pbtCaseSolution")->SetText(QStringLiteral("我的策略"));
    // Unlike a change to some other column, this one hits a field the user has edited too, so the
    // two versions conflict.
    SetCase(QStringLiteral("case_name = '他人改名'"));
    Ctl<QPushButton>("cmdCaseSave")->click();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("该卷宗已被其他用户修改，请重新读取后再保存。"));
    EXPECT_NE(messages.shown[0].title, QStringLiteral("数据库错误"));
    EXPECT_EQ(Stored(QStringLiteral("case_name")), QStringLiteral("他人改名"));
    // The strategy was in no conflict, yet it is not stored either: the save is refused as a
    // whole, not field by field.
    EXPECT_NE(Stored(QStringLiteral("case_solution")), QStringLiteral("我的策略"));
    EXPECT_EQ(Text("txtCaseName"), QStringLiteral("新名称"));
}

TEST_P(CaseGeneralDb, TheEmptyNameIsRefusedBeforeWritingAndFocused)
{
    Show();
    // A widget reports focus just while its window is the active one, so the window is activated
    // before focus is checked.
    QApplication::setActiveWindow(Window());
    Ctl<QLineEdit>("txtCaseName")->setText(QString());
    // Focus is moved away to the button first. Finding it in the name field afterwards is then the
    // work of the refused save.
    Ctl<QPushButton>("cmdCaseSave")->setFocus();
    Ctl<QPushButton>("cmdCaseSave")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("卷宗名称不能为空。"));
    EXPECT_TRUE(Ctl("txtCaseName")->hasFocus());
    EXPECT_EQ(Stored(QStringLiteral("case_name")), QStringLiteral("张三诉李四合同纠纷"));
}

TEST_P(CaseGeneralDb, WidenedTextsAreKeptByBothBackends)
{
    Show();
    const QString desc = QString(500, QChar(u'事'));
    QString dealership;
    for (int i = 0; i < 60; ++i)
        dealership += QStringLiteral("代为承认、放弃、变更诉讼请求第%1项\n").arg(i);
    Ctl<PucBlockTextInput>("pbtCaseDesc")->SetText(desc);
    Ctl<PucBlockTextInput>("pbtCaseDealership")->SetText(dealership);
    ASSERT_TRUE(General()->SaveGeneralChanges(true)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Stored(QStringLiteral("case_desc")), desc);
    // The last line feed is part of the comparison, so the text may not be trimmed at its end on
    // the way to the database.
    EXPECT_EQ(Stored(QStringLiteral("dealership_values")), ::ThisUtils::LfToCrLf(dealership));
}

TEST_P(CaseGeneralDb, EveryButtonAndEntrySendsItsCommandWithItsOptions)
{
    Show();
    // Most commands name the case as case_guid, but the selection of authorities uses caseguid.
    // The rows spell out such differences because the options are compared as exact texts.
    const QString guid = QStringLiteral("case_guid=") + kCase;
    const QString input0 = QStringLiteral("case_input=0");
    struct Row
    {
        const char *control; // a button, or a hidden menu button with the entry's key
        const char *key;
        QString command;
        QStringList options;
    };
    // Options are compared in order, not as a set. Just the charge type asks with case_input=1.
    // The agreement entries pass the document's guid, which SetUp stored with the case.
    const Row rows[] = {
        {"cmdDealershipSel", nullptr, QStringLiteral("mgmt.selectdealership"), {QStringLiteral("caseguid=") + kCase}},
        {"cmdLawAid", nullptr, QStringLiteral("case.setla"), {guid, input0}},
        {"cmdSFBCategory", nullptr, QStringLiteral("case.setsfb"), {guid, input0}},
        {"cmdCommission", nullptr, QStringLiteral("case.setcommissionrate"), {guid, input0}},
        {"cmdChargeType", nullptr, QStringLiteral("case.setchargetype"), {guid, QStringLiteral("case_input=1")}},
        {"cmdCaseAgreement", "EDIT", QStringLiteral("case.editdocfile"), {guid, QStringLiteral("guid=") + kDoc}},
        {"cmdCaseAgreement", "VIEW", QStringLiteral("case.viewdocfile"),
         {guid, QStringLiteral("guid=") + kDoc, QStringLiteral("external_app=1")}},
        {"cmdPrintOperation", "COVER", QStringLiteral("rpt.runmodal"),
         {guid, QStringLiteral("query_param=0"), QStringLiteral("rpt_id=PelkRptService.CaseCoverPage")}},
        {"cmdPrintOperation", "INFOFORM", QStringLiteral("rpt.runmodal"),
         {guid, QStringLiteral("query_param=0"), QStringLiteral("rpt_id=PelkRptService.CaseInfoForm")}},
        {"cmdPrintOperation", "CONTACT", QStringLiteral("rpt.runmodal"),
         {guid, QStringLiteral("query_param=0"), QStringLiteral("rpt_id=PelkRptService.CaseContact")}},
        {"cmdCaseOperation", "CLOSE", QStringLiteral("case.close"), {guid, input0}},
        {"cmdCaseOperation", "CASEPROG", QStringLiteral("case.prog"), {guid, QStringLiteral("case_id=2024-0001")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command.toStdString() + ' ' + (row.key ? row.key : ""));
        // The count is taken before each click, so a control that sends its command twice, or not
        // at all, is caught as well as a wrong command.
        const qsizetype before = Sent().size();
        if (row.key)
            Choose(Ctl<PucMenuButton>(row.control), QString::fromLatin1(row.key));
        else
            Ctl<QPushButton>(row.control)->click();
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), row.command);
        EXPECT_EQ(LastOptions(), row.options);
    }
    // Filing and restoring by the state that offers them.
    for (const auto &[status, key, command] : {std::tuple{40, "FILE", "case.file"}, std::tuple{50, "RESTORE", "case.restore"}}) {
        // Filing is offered in state 40 and restoring in state 50, so the case is put into the
        // right state before the entry is chosen. The last pass leaves it in state 50, where
        // closing is hidden, and the checks below rely on that.
        SetCase(QStringLiteral("case_status = $2"), {status});
        Show();
        Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QString::fromLatin1(key));
        EXPECT_EQ(Sent().back(), QString::fromLatin1(command));
        EXPECT_EQ(LastOptions(), QStringList{guid});
    }
    // Separators, never-enabled entries and entries the state hides send nothing.
    const qsizetype before = Sent().size();
    Choose(Ctl<PucMenuButton>("cmdPrintOperation"), QStringLiteral("LABEL"));
    Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QStringLiteral("VIEWACTIONLOG"));
    Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QStringLiteral("SS"));
    // The state is still 50, so this entry is hidden. Triggering it through its action must have
    // no effect either.
    Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QStringLiteral("CLOSE"));
    Ctl<PucMenuButton>("cmdPrintOperation")->Menu()->actions().at(1)->trigger();
    EXPECT_EQ(Sent().size(), before);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    // The visible push button drops the hidden button's menu.
    Ctl<QPushButton>("cmdPrintOperationPush")->click();
    EXPECT_TRUE(Ctl<PucMenuButton>("cmdPrintOperation")->Menu()->isVisible());
    // The popup is closed again so that it does not stay open after the test.
    Ctl<PucMenuButton>("cmdPrintOperation")->Menu()->hide();
}

TEST_P(CaseGeneralDb, WithoutAnAgreementItsMenuIsDisabled)
{
    // SetUp gives the case an agreement, so its absence has to be set explicitly.
    SetCase(QStringLiteral("case_agreement_file_guid = NULL"));
    Show();
    EXPECT_FALSE(Ctl("cmdCaseAgreementPush")->isEnabled());
    EXPECT_FALSE(Ctl("cmdCaseAgreement")->isEnabled());
}

TEST_P(CaseGeneralDb, AFailureShowsTheHostsErrorACancelNothing)
{
    Show();
    // A failure with an error text shows that text. The later failure of case.close sets none, and
    // the box then falls back to the command's name with "failed.".
    Lib()->setProperty("result.case.setla", QStringLiteral("fail"));
    Lib()->setProperty("error.case.setla", QStringLiteral("援助类型保存失败。"));
    Ctl<QPushButton>("cmdLawAid")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("援助类型保存失败。"));
    messages.shown.clear();
    Lib()->setProperty("result.case.close", QStringLiteral("fail"));
    Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QStringLiteral("CLOSE"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("case.close failed."));
    messages.shown.clear();
    // A cancel is the user's own decision, so no box appears, although the command did not
    // succeed.
    Lib()->setProperty("result.case.setsfb", QStringLiteral("cancel"));
    Ctl<QPushButton>("cmdSFBCategory")->click();
    Lib()->setProperty("result.mgmt.selectdealership", QStringLiteral("cancel"));
    // Text is put in first to show that a cancelled selection neither clears nor extends it.
    Ctl<PucBlockTextInput>("pbtCaseDealership")->SetText(QStringLiteral("代为起诉"));
    Ctl<QPushButton>("cmdDealershipSel")->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Ctl<PucBlockTextInput>("pbtCaseDealership")->Text(), QStringLiteral("代为起诉"));
}

TEST_P(CaseGeneralDb, PickedAuthoritiesAreAppendedOnANewLine)
{
    struct Row
    {
        const char *name;
        QString before;
        QString answer;
        QString after;
    };
    // The CR LF of the answer becomes a bare line feed in the input. A filled input gets one line
    // feed between old and new text, blanks count as empty and are replaced, and an empty answer
    // adds nothing, not even a line feed.
    const Row rows[] = {
        {"two into an empty input", QString(), QStringLiteral("代为起诉\r\n代为和解"),
         QStringLiteral("代为起诉\n代为和解")},
        {"one below a filled input", QStringLiteral("代为起诉"), QStringLiteral("代为上诉"),
         QStringLiteral("代为起诉\n代为上诉")},
        {"blanks only are replaced", QStringLiteral("   "), QStringLiteral("代为上诉"), QStringLiteral("代为上诉")},
        {"nothing picked", QStringLiteral("代为起诉"), QString(), QStringLiteral("代为起诉")},
    };
    Show();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The answer is prepared before the click, because the command runs and returns within it.
        Lib()->setProperty("answer.mgmt.selectdealership", row.answer);
        Ctl<PucBlockTextInput>("pbtCaseDealership")->SetText(row.before);
        Ctl<QPushButton>("cmdDealershipSel")->click();
        EXPECT_EQ(Ctl<PucBlockTextInput>("pbtCaseDealership")->Text(), row.after);
    }
    // Only the tab's save writes it.
    EXPECT_EQ(Stored(QStringLiteral("dealership_values")), QString());
    // The last row leaves 代为起诉 in the input, so that is the one pending change.
    EXPECT_EQ(Changes(), QStringList{QStringLiteral("dealership_values=代为起诉")});
}

TEST_P(CaseGeneralDb, EventsOfTheSettingsAndCaseActionsRefreshWhatTheyChanged)
{
    Show();
    auto *name = Ctl<QLineEdit>("txtCaseName");
    // An edit left unsaved on purpose. A full reload by one of the events below would wipe it out.
    name->setText(QStringLiteral("尚未保存的名称"));
    // 2007: the category of the row, no reload.
    Lib()->setProperty("row.case.setsfb", Row({QStringLiteral("case_guid=") + kCase,
                                               QStringLiteral("sfb_category_guid=") + kSfbMiddle}));
    // The database still holds the leaf category. The shorter path can therefore come just from
    // the row carried by the event.
    Ctl<QPushButton>("cmdSFBCategory")->click();
    EXPECT_EQ(Text("txtSFBCategory"), QStringLiteral("民事\\合同"));
    // 2010: charge type and value of the row.
    Lib()->setProperty("row.case.setchargetype", Row({QStringLiteral("case_guid=") + kCase,
                                                      QStringLiteral("charge_type=2"), QStringLiteral("case_value=10")}));
    // Here too the stored case is unchanged, with type 1. The row's type 2 turns the value into a
    // dash although the row brings 10.
    Ctl<QPushButton>("cmdChargeType")->click();
    EXPECT_EQ(Text("txtChargeType"), QStringLiteral("计时收费"));
    EXPECT_EQ(Text("txtCaseValue"), QStringLiteral("－"));
    // 2008: legal aid is not refreshed until the next load.
    SetCase(QStringLiteral("case_legal_aid_flag = 1"));
    Ctl<QPushButton>("cmdLawAid")->click();
    // The stored flag is already 1, yet the box stays unchecked: this event does not touch the
    // tab.
    EXPECT_FALSE(Ctl<QCheckBox>("chkLawAid")->isChecked());
    // 2000 after closing: status, dates and entries follow; a cancelled close raises nothing.
    SetCase(QStringLiteral("case_status = 40, close_date = '2024-12-01 09:00:00'"));
    Lib()->setProperty("result.case.close", QStringLiteral("cancel"));
    // The database already says closed at this point. The status on the tab must stay as it was,
    // because a cancelled command raises no event to reread it.
    Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QStringLiteral("CLOSE"));
    EXPECT_EQ(Text("txtCaseStatus"), QStringLiteral("办理中"));
    Lib()->setProperty("result.case.close", QStringLiteral("success"));
    Choose(Ctl<PucMenuButton>("cmdCaseOperation"), QStringLiteral("CLOSE"));
    EXPECT_EQ(Text("txtCaseStatus"), QStringLiteral("结案"));
    EXPECT_EQ(Text("txtCaseCloseDate"), QStringLiteral("2024-12-01"));
    auto *menu = Ctl<PucMenuButton>("cmdCaseOperation");
    EXPECT_EQ(menu->Item(QStringLiteral("CLOSE"))->Caption(), QStringLiteral("修改结案记录"));
    EXPECT_TRUE(menu->Item(QStringLiteral("FILE"))->Visible());
    // The unsaved edit survived every event; the charge type shown stays the event's.
    EXPECT_EQ(name->text(), QStringLiteral("尚未保存的名称"));
    EXPECT_EQ(Text("txtCaseValue"), QStringLiteral("－"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    // Another case's update changes nothing here.
    SetCase(QStringLiteral("case_status = 50"));
    // This case was just set to 50 in the database, so reacting to the other case's event would
    // show as 归档. The text staying at 结案 proves that the guid is compared.
    Notify(1, 2000, kOtherCase, Row({QStringLiteral("case_guid=") + kOtherCase}));
    EXPECT_EQ(Text("txtCaseStatus"), QStringLiteral("结案"));
}

TEST_P(CaseGeneralDb, TheTabForALitigationAndANonLitigationCase)
{
    SetCase(QStringLiteral("dealership_values = $2, case_solution = '先行调解，调解不成再行起诉。'"),
            {QStringLiteral("代为起诉、应诉\r\n代为承认、放弃、变更诉讼请求\r\n代为和解、调解")});
    // Both passes use the same business type guid. Litigation shows its cause note instead, so the
    // two layouts differ in the rows shown and in this text.
    for (const auto &[type, label] : {std::pair{1, "litigation"}, std::pair{2, "nonlitigation"}}) {
        SetCase(QStringLiteral("case_type = $2, case_reason_guid = $3"), {type, kBizFs});
        Show();
        for (const QSize size : {QSize(640, 510), QSize(1280, 800)}) {
            Window()->resize(size);
            // The new size reaches the child widgets through posted layout events, so these run
            // before widths are read.
            QApplication::processEvents();
            GrabForReview(Window(), QStringLiteral("casegeneral_%1_%2x%3")
                                        .arg(QString::fromLatin1(label))
                                        .arg(size.width())
                                        .arg(size.height()));
            for (QLabel *text : General()->findChildren<QLabel *>()) {
                if (text->isVisible() && !text->text().isEmpty()) {
                    // A label narrower than its text would cut it off, so the text's width in the
                    // label's own font is compared with the room inside the label.
                    EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->contentsRect().width())
                        << text->text().toStdString();
                }
            }
            for (const char *name : {"txtCaseName", "txtCaseStatus", "txtCaseApprDate", "txtChargeType"})
                EXPECT_GE(Ctl<QLineEdit>(name)->width(), Ctl<QLineEdit>(name)->fontMetrics().horizontalAdvance(Text(name)))
                    << name;
            // The authority input takes the height that is left over, so a lower bound guards it
            // at the small window size.
            EXPECT_GE(Ctl("pbtCaseDealership")->height(), 40);
        }
    }
}

namespace {

// The width a line edit has for its text: its contents inside the frame, less the 2 px it keeps free
// on either side.
int TextRoom(QLineEdit *edit)
{
    // Rebuilds the style option a line edit uses to draw itself, so the style can be asked for the
    // contents rectangle. A frameless edit has a line width of 0. From contents 204 px wide, 200
    // remain after the 2 px on either side.
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->rect();
    frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
}

// A widget's rectangle in its ancestor's coordinates.
QRect RectIn(QWidget *widget, QWidget *ancestor)
{
    // Needs a real ancestor, as mapTo does. The size is unaffected by the mapping.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

TEST_P(CaseGeneralDb, ALongCategoryPathAndTheAuthorityButtonsShowWholeAtEverySize)
{
    // A fourth level below the leaf, added here alone because the other tests expect the
    // three-level path.
    const QString deep = QStringLiteral("{5FB00000-0000-0000-0000-000000000004}");
    execute(QStringLiteral("INSERT INTO s_s_case_sfb_category (_guid_, _pguid_, _name_, index_str) "
                           "VALUES ($1, $2, '分期付款买卖合同纠纷', '01010101')"),
            {deep, kSfbLeaf});
    QObject *object = nullptr;
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    // The list was cached in SetUp, before this row existed, so it has to be refreshed for the new
    // category to be found.
    ASSERT_TRUE(qobject_cast<PdsLookupDataMgr *>(object)->RefreshLookupData(QStringLiteral("s_s_case_sfb_category")));
    execute(QStringLiteral("UPDATE d_case_sfb SET sfb_category_guid = $1 WHERE case_guid = $2"), {deep, kCase});
    const QString path = QStringLiteral("民事\\合同\\买卖合同\\分期付款买卖合同纠纷");
    Show();
    // The measurements below are meaningful just with the long path in place, so a wrong text ends
    // the test here.
    ASSERT_EQ(Text("txtSFBCategory"), path);
    auto *edit = Ctl<QLineEdit>("txtSFBCategory");
    // The full path is also offered as a tooltip.
    EXPECT_EQ(edit->toolTip(), path);
    auto *authority = Ctl<PucBlockTextInput>("pbtCaseDealership");
    auto *type = Ctl("fraType");
    for (const QSize size : {QSize(640, 510), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        Window()->resize(size);
        QApplication::processEvents();
        GrabForReview(Window(), QStringLiteral("casegeneral_longpath_%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(path), TextRoom(edit));
        // The path's box, its picker and the authority block with its buttons lie inside the type frame.
        EXPECT_TRUE(type->contentsRect().contains(RectIn(edit, type)));
        EXPECT_TRUE(type->contentsRect().contains(RectIn(Ctl("cmdSFBCategory"), type)));
        EXPECT_TRUE(type->contentsRect().contains(RectIn(authority, type)));
        for (QPushButton *button : authority->findChildren<QPushButton *>()) {
            // Hidden buttons are skipped, since the layout gives them no place that has to fit.
            if (button->isVisibleTo(authority)) {
                EXPECT_TRUE(authority->rect().contains(button->geometry())) << button->text().toStdString();
            }
        }
    }
    // A window that shows the whole page needs no scrolling sideways.
    EXPECT_EQ(Window()->findChild<QScrollArea *>(QStringLiteral("scrArea"))->horizontalScrollBar()->maximum(), 0);

    // A short path gives the room back.
    const int longLeast = edit->minimumWidth();
    execute(QStringLiteral("UPDATE d_case_sfb SET sfb_category_guid = $1 WHERE case_guid = $2"), {kSfbRoot, kCase});
    Show();
    EXPECT_EQ(Text("txtSFBCategory"), QStringLiteral("民事"));
    // The least width follows the text in both directions. If it merely grew, one long path would
    // keep the box wide for each case shown later.
    EXPECT_LT(edit->minimumWidth(), longLeast);
}

// Runs the tests above once for each backend, with the backend's name as a suffix of the test
// name, so a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, CaseGeneralDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
