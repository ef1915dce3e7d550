// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's finance and materials tabs on a seeded firm database of both backends, with the
// recording library TestCaseTabsLib: the four finance views and their footers against the case's
// entries, the colours, the menus, the commands with their rights and questions, a dataset missing a
// view; the material tree, its buttons, the title line and where opening a material leads.
#include "CaseTabsDbFixture.h"

#include "CaseMaterialPage.h"
#include "CaseMaterialRules.h"
#include "CaseTransPage.h"
#include "CaseTransTabRules.h"
#include "HostRegistries.h"

#include "PucDataList.h"
#include "PucListFooter.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "UrlRecorder.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include "PelkCurrency.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// Fees and payments of the case: a fee with two payments, a payable fee with one payment, a fee with
// both sides and nothing paid, a payable fee with nothing paid, and a payment without a fee.
struct Entry
{
    const char *guid;
    // Empty means a top-level entry and is stored as NULL, not as an empty key.
    const char *parent;
    // The rows use types 1 to 4 for fees and 5 and 7 for payments; the type also decides which
    // delete question is asked later.
    int type;
    const char *date;
    // The four amounts are texts so that "" can say "no amount". SetUp stores "" as NULL, while
    // the footer test adds the same texts up itself. Writing "0" here would store a zero, which is
    // a different case: a zero still puts the entry into a view.
    const char *recvable;
    const char *recv;
    const char *payable;
    const char *pay;
};

const Entry kEntries[] = {
    {"{7A000000-0000-0000-0000-000000000001}", "", 1, "2024-03-01 09:00:00", "1000.10", "", "", ""},
    {"{7A000000-0000-0000-0000-000000000002}", "{7A000000-0000-0000-0000-000000000001}", 5, "2024-03-02 09:00:00", "", "300.05", "", ""},
    {"{7A000000-0000-0000-0000-000000000003}", "{7A000000-0000-0000-0000-000000000001}", 5, "2024-03-03 09:00:00", "", "200.10", "", ""},
    {"{7A000000-0000-0000-0000-000000000004}", "", 3, "2024-03-04 09:00:00", "", "", "500.5", ""},
    {"{7A000000-0000-0000-0000-000000000005}", "{7A000000-0000-0000-0000-000000000004}", 7, "2024-03-05 09:00:00", "", "", "", "120.25"},
    {"{7A000000-0000-0000-0000-000000000006}", "", 2, "2024-03-06 09:00:00", "80", "", "80", ""},
    {"{7A000000-0000-0000-0000-000000000007}", "", 4, "2024-03-07 09:00:00", "", "", "33.33", ""},
    {"{7A000000-0000-0000-0000-000000000008}", "", 5, "2024-03-08 09:00:00", "", "99.99", "", ""},
};

// The key ends one higher than the index: guidOf(0) ends in 1 and guidOf(7) in 8.
QString guidOf(int i)
{
    return QString::fromLatin1(kEntries[i].guid);
}

// Keys of the seven material rows that SetUp inserts. Between them they cover text (type 1), web
// link (type 2), reference to another case (type 3) and reference to a library material (type 4),
// with an empty link, a link to a local program and a category without a folder as edge cases.
const QString kOwnText = QStringLiteral("{3A000000-0000-0000-0000-000000000001}");
const QString kOwnLink = QStringLiteral("{3A000000-0000-0000-0000-000000000002}");
const QString kEmptyLink = QStringLiteral("{3A000000-0000-0000-0000-000000000003}");
const QString kCaseRef = QStringLiteral("{3A000000-0000-0000-0000-000000000004}");
const QString kLibRef = QStringLiteral("{3A000000-0000-0000-0000-000000000005}");
const QString kNoFolder = QStringLiteral("{3A000000-0000-0000-0000-000000000006}");
const QString kBadLink = QStringLiteral("{3A000000-0000-0000-0000-000000000007}");
// Not a row of the case: this is what kLibRef points to through ref_guid, and the key that the
// library command gets when that material is opened.
const QString kMat = QStringLiteral("{3B000000-0000-0000-0000-000000000001}");

// Seeds the entries and materials on top of the base fixture, then gives the tests short ways to
// read a view, a footer or the material tree. View numbers run from 0: by time, receivables,
// payables, both sides next to each other.
class CaseFinanceTabsDb : public CaseTabsDb
{
protected:
    void SetUp() override
    {
        // A failed ASSERT returns just from the function it stands in. Without this wrapper a
        // failure in the base SetUp would go unnoticed here and the inserts would run against a
        // half-built database.
        ASSERT_NO_FATAL_FAILURE(CaseTabsDb::SetUp());
        for (const Entry &e : kEntries) {
            // An empty text becomes a null QVariant and so SQL NULL; any other text goes in as a
            // number, for example "500.5" as 500.5.
            const auto amount = [](const char *text) { return *text ? QVariant(QString::fromLatin1(text).toDouble()) : QVariant(); };
            execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, trans_desc, "
                                   "recvable_amt, recv_amt, payable_amt, pay_amt, emp_guid) "
                                   "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"),
                    {QString::fromLatin1(e.guid), *e.parent ? QVariant(QString::fromLatin1(e.parent)) : QVariant(), kCase,
                     e.type, QDateTime::fromString(QString::fromLatin1(e.date), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QStringLiteral("摘要%1").arg(e.type), amount(e.recvable), amount(e.recv), amount(e.payable),
                     amount(e.pay), kLead});
        }
        // Parameters $8 to $11 are shared by the rows: this case, its lead lawyer, the other case
        // and the library material. The second row has no creation time, so its title line later
        // carries no date. Category 9 in the sixth row has no folder, which puts that material at
        // the top level of the tree.
        execute(QStringLiteral("INSERT INTO d_case_ref (_guid_, case_guid, create_emp_guid, ref_type, ref_category, ref_guid, "
                               "ref_title, ref_desc, remark, _create_time_) VALUES "
                               "($1, $8, $9, 1, 1, NULL, '合同法解释', '第一条 内容', '备注一', '2024-03-05 15:00:00'), "
                               "($2, $8, $9, 2, 2, NULL, '判例网站', 'https://example.org/case', NULL, NULL), "
                               "($3, $8, $9, 2, 2, NULL, '空链接', NULL, NULL, '2024-03-06 10:00:00'), "
                               "($4, $8, $9, 3, 2, $10, '另一卷宗', NULL, NULL, '2024-03-07 10:00:00'), "
                               "($5, $8, $9, 4, 3, $11, '资料库图书', NULL, NULL, '2024-03-08 10:00:00'), "
                               "($6, $8, $9, 1, 9, NULL, '无分类资料', '无分类', NULL, '2024-03-09 10:00:00'), "
                               "($7, $8, $9, 2, 2, NULL, '本地程序', 'file:///usr/bin/xterm', NULL, '2024-03-10 10:00:00')"),
                {kOwnText, kOwnLink, kEmptyLink, kCaseRef, kLibRef, kNoFolder, kBadLink, kCase, kLead, kOtherCase, kMat});
        // The lists behind entry types, material categories and material types are added here,
        // before a test opens a tab. A failure is fatal, so the test body does not run with a list
        // absent.
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        for (const char *list : {"s_s_trans_type", "s_s_case_ref_category", "s_s_case_ref_type"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list;
    }

    // The page is looked up anew at each call because a test may close the window and open
    // another. The numbers 5 and 6 are the same ones the tests pass to Show, and the cast gives
    // null for a page of another type.
    CaseTransPage *Trans() const { return dynamic_cast<CaseTransPage *>(Window()->TabPage(5)); }
    CaseMaterialPage *Materials() const { return dynamic_cast<CaseMaterialPage *>(Window()->TabPage(6)); }
    PucDataList *View(qint32 n) const { return Trans()->List(n); }
    // The footer of a view: "caption|total|total..." over the shown columns that have a text.
    QStringList Footer(qint32 n) const
    {
        // Columns without a text are skipped, so a position in the result is not a column number.
        // Position 0 is the caption and position 1 the first total, which is why tests can read
        // Footer(n).value(1) as the receivable sum in views 0, 1 and 3.
        auto *footer = View(n)->findChild<PucListFooter *>();
        QStringList texts;
        for (qint32 item = 0; item < View(n)->DataListControl()->RecordModel()->ColumnCount(); ++item) {
            if (!footer->Text(item).isEmpty())
                texts << footer->Text(item);
        }
        return texts;
    }
    // Gives the keys in the order of the model, child rows included. Tests rely on both: the size
    // counts payments under a fee, and last() says which row stands at the end.
    QStringList Keys(qint32 n) const
    {
        QStringList keys;
        View(n)->DataListControl()->RecordModel()->ForEachRecord([&](PucRecord &r) {
            keys << r.Value(View(n)->GetReportControlColItemIndex(QStringLiteral("_guid_")));
        });
        return keys;
    }
    // The page index in the tab widget equals the view number used by View, Footer and Keys.
    void ShowView(qint32 n) { Ctl<QTabWidget>("tabTrans")->setCurrentIndex(n); }
    // Walks folders and their children alike, as a material may stand at the top level. The node
    // holds its key with a "K" in front. With no match the selection stays as it was.
    void SelectMaterial(const QString &sKey)
    {
        auto *tree = Ctl<QTreeWidget>("tvMaterial");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, CaseMaterialPage::KeyRole).toString() == QStringLiteral("K") + sKey)
                tree->setCurrentItem(*it);
        }
    }
    // add, edit, delete, open; "h" for a hidden open button.
    QString MaterialStates() const
    {
        // isHidden tells whether the button itself was hidden, not whether it can be seen right
        // now, so the answer does not depend on the window being on screen. Example: "xxx" plus
        // "h" for an own text, which can be added to, edited and deleted but has nothing to open.
        return States({"cmdAddMaterialPush", "cmdEditMaterial", "cmdDelMaterial"}) +
               (Ctl("cmdViewMaterial")->isHidden() ? QStringLiteral("h") : Enabled("cmdViewMaterial") ? QStringLiteral("x") : QStringLiteral("-"));
    }
    QString Title() const { return Ctl<QLineEdit>("txtMaterialTitle")->text(); }
    QString TextPreview() const { return Ctl<QTextEdit>("txtMaterialPerview")->toPlainText(); }
    // Asks for the hidden flag and not for isVisible, which would also be false while a parent is
    // not shown.
    bool WebShown() const { return !Ctl("webMaterialPreview")->isHidden(); }
    // Sets a dynamic property on the recording library. Names such as "result.<command>",
    // "error.<command>" and "prepare.<field>" script its next answers, and a value stays until it
    // is set again.
    void SetLib(const char *name, const QString &value) { Lib()->setProperty(name, value); }
};

} // namespace

TEST_P(CaseFinanceTabsDb, FootersEqualTheSumsOfTheCasesEntries)
{
    Show(5);
    pelk::Currency recvable, recv, payable, pay;
    for (const Entry &e : kEntries) {
        // The expected sums come from the texts of the table, not from the database, so they check
        // the read and the adding up together. An empty text has to count as zero.
        recvable = recvable + CaseTransTabRules::Amount(QString::fromLatin1(e.recvable));
        recv = recv + CaseTransTabRules::Amount(QString::fromLatin1(e.recv));
        payable = payable + CaseTransTabRules::Amount(QString::fromLatin1(e.payable));
        pay = pay + CaseTransTabRules::Amount(QString::fromLatin1(e.pay));
    }
    const auto t = [](pelk::Currency c) { return CaseTransTabRules::FormatTotal(c); };
    const QString caption = CaseTransTabRules::kTotalCaption;
    // Views 0 and 3 end with the two sides' totals. Views 1 and 2 have a balance as the third
    // total: 1,080.10 - 600.14 = 479.96 to receive and 613.83 - 120.25 = 493.58 to pay.
    EXPECT_EQ(Footer(0), (QStringList{caption, t(recvable), t(recv), t(payable), t(pay)}));
    EXPECT_EQ(Footer(1), (QStringList{caption, t(recvable), t(recv), t(recvable - recv)}));
    EXPECT_EQ(Footer(2), (QStringList{caption, t(payable), t(pay), t(payable - pay)}));
    EXPECT_EQ(Footer(3), (QStringList{caption, t(recvable), t(recv), t(payable), t(pay)}));
    // Expected and shown totals above both use the rules' formatting, so a mistake in it could
    // cancel out. These literals fix the real result, with grouping and two decimals.
    EXPECT_EQ(t(recvable), QStringLiteral("1,080.10"));
    EXPECT_EQ(t(payable), QStringLiteral("613.83"));
    EXPECT_EQ(Keys(0).size(), 8);
    EXPECT_EQ(Keys(3).size(), 8);
    // The receivables view shows the payments under their fee; the payables view likewise.
    EXPECT_EQ(View(1)->GetReportRecordByKeyValue(guidOf(1))->Parent(), View(1)->GetReportRecordByKeyValue(guidOf(0)));
    // Entry 4 is a payment of type 7 filed under the payable fee, entry 3.
    EXPECT_EQ(View(2)->GetReportRecordByKeyValue(guidOf(4))->Parent(), View(2)->GetReportRecordByKeyValue(guidOf(3)));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// Every view shows its dates and amounts in the one shown form, whatever the locale; the stored
// values stay as read.
TEST_P(CaseFinanceTabsDb, ViewsShowDatesAndAmountsInTheOneShownForm)
{
    Show(5);
    // One line per cell: view, index in kEntries, column, expected text. View 3 has its own column
    // names for the date and text of each side, hence r_trans_date there.
    const struct
    {
        qint32 view;
        int entry;
        const char *field;
        const char *shown;
    } rows[] = {
        {0, 0, "trans_date", "2024-03-01"},   {0, 0, "s_recvable_amt", "1,000.10"}, {0, 5, "s_recvable_amt", "80.00"},
        {0, 5, "s_payable_amt", "80.00"},     {1, 0, "trans_date", "2024-03-01"},   {1, 0, "s_recvable_amt", "1,000.10"},
        {2, 3, "trans_date", "2024-03-04"},   {3, 0, "r_trans_date", "2024-03-01"}, {3, 0, "s_recvable_amt", "1,000.10"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " of view " + std::to_string(row.view));
        PucRecord *record = View(row.view)->GetReportRecordByKeyValue(guidOf(row.entry));
        // Fatal, as the lines below read through the pointer.
        ASSERT_NE(record, nullptr);
        const qint32 item = View(row.view)->GetReportControlColItemIndex(QLatin1String(row.field));
        // A column the view does not know gives a negative index.
        ASSERT_GE(item, 0);
        EXPECT_EQ(View(row.view)->findChild<PucListView *>()->ShownText(record, item), QString::fromUtf8(row.shown));
        // The model must still hold what was read, for instance a date with its time where the
        // cell shows just 2024-03-01. If the formatting had been written into the record, sums and
        // later reads would work on display text.
        EXPECT_NE(record->Value(item), QString::fromUtf8(row.shown));
    }
    EXPECT_EQ(Footer(0).value(1), QStringLiteral("1,080.10"));
}

// An entry typed in the fee dialog stores 0 in the amounts its type does not use, a generated one
// nothing: both show those cells blank in every view, and the views keep their rows and footers.
TEST_P(CaseFinanceTabsDb, AmountsATypeDoesNotUseShowBlankForTypedAndGeneratedEntries)
{
    // The order matters: a typed entry is followed by its generated twin, and the loop below finds
    // them as 2 * pair and 2 * pair + 1.
    const struct
    {
        const char *guid;
        int type;
        const char *date;
        // A 0 is stored as zero and {} as NULL. The test is about that difference, so neither may
        // be replaced by the other.
        QVariant recvable, recv, payable, pay;
    } extras[] = {
        {"{7A000000-0000-0000-0000-000000000021}", 1, "2024-05-01 09:00:00", 500, 0, 0, 0}, // typed
        {"{7A000000-0000-0000-0000-000000000022}", 1, "2024-05-02 09:00:00", 500, {}, {}, {}}, // generated
        {"{7A000000-0000-0000-0000-000000000023}", 7, "2024-05-03 09:00:00", {}, 0, {}, 40}, // typed
        {"{7A000000-0000-0000-0000-000000000024}", 7, "2024-05-04 09:00:00", {}, {}, {}, 40}, // generated
    };
    for (const auto &e : extras)
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, trans_date, trans_desc, "
                               "recvable_amt, recv_amt, payable_amt, pay_amt, emp_guid) "
                               "VALUES ($1, $2, $3, $4, '摘要', $5, $6, $7, $8, $9)"),
                {QString::fromLatin1(e.guid), kCase, e.type,
                 QDateTime::fromString(QString::fromLatin1(e.date), QStringLiteral("yyyy-MM-dd HH:mm:ss")), e.recvable,
                 e.recv, e.payable, e.pay, kLead});
    Show(5);
    // An absent row or column gives nullopt, while a cell that is there but blank gives an empty
    // string. The checks below need to tell the two apart.
    const auto cell = [this](qint32 view, const char *guid, const char *field) -> std::optional<QString> {
        PucRecord *record = View(view)->GetReportRecordByKeyValue(QString::fromLatin1(guid));
        const qint32 item = View(view)->GetReportControlColItemIndex(QLatin1String(field));
        if (!record || item < 0)
            return std::nullopt;
        return View(view)->findChild<PucListView *>()->ShownText(record, item);
    };
    const char *const amounts[] = {"s_recvable_amt", "s_recv_amt", "s_payable_amt", "s_pay_amt", "s_recv_balance",
                                   "s_pay_balance"};
    for (qint32 view = 0; view < CaseTransTabRules::kViewCount; ++view) {
        for (const char *field : amounts) {
            SCOPED_TRACE(std::string(field) + " of view " + std::to_string(view));
            for (int pair = 0; pair < 2; ++pair) {
                const auto typed = cell(view, extras[2 * pair].guid, field);
                const auto generated = cell(view, extras[2 * pair + 1].guid, field);
                // Both stand in the view: the same cell; only the typed one: a blank one or its own amount.
                if (typed && generated) {
                    // This covers views 0 and 3, where both twins have a row, and also the fees in
                    // view 1 and the type 7 payments in view 2. A column the view lacks gives
                    // nullopt for both and is passed over.
                    EXPECT_EQ(*typed, *generated) << pair;
                } else if (typed) {
                    // Reached when the stored zero alone brings the row into the view: the typed
                    // fee in the payables view, and the typed payment in the receivables view.
                    EXPECT_NE(*typed, QStringLiteral("0.00")) << pair;
                }
            }
        }
    }
    // Comparing an optional with a string fails on nullopt, so these checks also prove that the
    // row and the column exist and that the cell is really blank.
    EXPECT_EQ(cell(0, extras[0].guid, "s_payable_amt"), QString());
    EXPECT_EQ(cell(0, extras[0].guid, "s_recv_amt"), QString());
    EXPECT_EQ(cell(0, extras[0].guid, "s_recvable_amt"), QStringLiteral("500.00"));
    EXPECT_EQ(cell(0, extras[2].guid, "s_recv_amt"), QString());
    EXPECT_EQ(cell(0, extras[2].guid, "s_pay_amt"), QStringLiteral("40.00"));
    EXPECT_EQ(cell(3, extras[0].guid, "s_payable_amt"), QString());
    EXPECT_EQ(cell(2, extras[0].guid, "s_payable_amt"), QString());
    EXPECT_EQ(cell(1, extras[2].guid, "s_recv_amt"), QString());
    // A typed zero still counts its side: the rows and footers each view had before.
    EXPECT_EQ(Keys(0).size(), 12);
    // Five entries of the fixture, both fees of 500, and the typed payment, whose stored 0
    // received brings it in. The generated payment has NULL there and stays out.
    EXPECT_EQ(Keys(1).size(), 8);
    // Four entries of the fixture, both payments of 40, and the typed fee with its stored zeros on
    // the payable side.
    EXPECT_EQ(Keys(2).size(), 7);
    EXPECT_EQ(Keys(3).size(), 12);
    const QString caption = CaseTransTabRules::kTotalCaption;
    // The two fees of 500 raise 1,080.10 to 2,080.10 and the two payments of 40 raise 120.25 to
    // 200.25. Received and payable are unchanged, as zeros add nothing.
    EXPECT_EQ(Footer(0), (QStringList{caption, QStringLiteral("2,080.10"), QStringLiteral("600.14"),
                                      QStringLiteral("613.83"), QStringLiteral("200.25")}));
    // The balance is 613.83 - 200.25 = 413.58.
    EXPECT_EQ(Footer(2), (QStringList{caption, QStringLiteral("613.83"), QStringLiteral("200.25"),
                                      QStringLiteral("413.58")}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// The tab's one read of the case's entries shows in each view the rows, order, parents, values and
// footer that the four views' own definitions give, run as one transaction beside it.
TEST_P(CaseFinanceTabsDb, TheOneReadShowsWhatEachViewsOwnReadShows)
{
    // Beside the fixture's entries: a fee with both sides and a payment of each side under it, a
    // payment dated before its fee, two entries at the same time, a fee of zero amounts and a fee
    // whose payment carries both sides.
    struct Extra
    {
        const char *guid;
        const char *parent;
        int type;
        const char *date;
        QVariant recvable, recv, payable, pay;
    };
    // The entries ending in 15 and 14 share one time and are inserted against the order of their
    // keys, so both reads must settle the tie in the same way. The one ending in 12 is dated
    // twelve days before its parent, so a tree built in order of time meets the child first.
    const Extra extras[] = {
        {"{7A000000-0000-0000-0000-000000000011}", "", 2, "2024-04-01 09:00:00", 600.5, {}, 250.25, {}},
        {"{7A000000-0000-0000-0000-000000000012}", "{7A000000-0000-0000-0000-000000000011}", 5, "2024-03-20 09:00:00", {}, 100.12, {}, {}},
        {"{7A000000-0000-0000-0000-000000000013}", "{7A000000-0000-0000-0000-000000000011}", 7, "2024-04-02 09:00:00", {}, {}, {}, 50},
        {"{7A000000-0000-0000-0000-000000000015}", "", 5, "2024-04-03 09:00:00", {}, 1.5, {}, {}},
        {"{7A000000-0000-0000-0000-000000000014}", "", 5, "2024-04-03 09:00:00", {}, 2.25, {}, {}},
        {"{7A000000-0000-0000-0000-000000000016}", "", 4, "2024-04-04 09:00:00", 0, {}, 0, {}},
        {"{7A000000-0000-0000-0000-000000000017}", "", 1, "2024-04-05 09:00:00", 70, {}, {}, {}},
        {"{7A000000-0000-0000-0000-000000000018}", "{7A000000-0000-0000-0000-000000000017}", 5, "2024-04-06 09:00:00", {}, 30, {}, 10},
    };
    for (const Extra &e : extras)
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, trans_desc, "
                               "recvable_amt, recv_amt, payable_amt, pay_amt, emp_guid) "
                               "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"),
                {QString::fromLatin1(e.guid), *e.parent ? QVariant(QString::fromLatin1(e.parent)) : QVariant(), kCase,
                 e.type, QDateTime::fromString(QString::fromLatin1(e.date), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QStringLiteral("另%1").arg(e.type), e.recvable, e.recv, e.payable, e.pay, kLead});
    Show(5);
    // Each view as shown: per row its parent's key and every column's value, then the footer.
    const auto shown = [this](qint32 n) {
        // Writes a view out as text so that two loads can be compared as a whole. The lines keep
        // the order of the model, so a different row order fails just like a different value.
        QStringList lines;
        PucRecordModel *model = View(n)->DataListControl()->RecordModel();
        const qint32 key = View(n)->GetReportControlColItemIndex(QStringLiteral("_guid_"));
        model->ForEachRecord([&](PucRecord &r) {
            // A top-level row has no parent and gets "-", which no key can equal.
            QStringList cells{r.Parent() ? r.Parent()->Value(key) : QStringLiteral("-")};
            for (qint32 item = 0; item < model->ColumnCount(); ++item)
                cells << r.Value(item);
            lines << cells.join(u'|');
        });
        // The footer is one more line, so a view of 16 entries gives 17 lines.
        lines << Footer(n).join(u'|');
        return lines;
    };
    // All four views must be written out before LoadTab is called below, because that call fills
    // the same views again.
    std::array<QStringList, CaseTransTabRules::kViewCount> oneRead;
    for (qint32 n = 0; n < CaseTransTabRules::kViewCount; ++n)
        oneRead[size_t(n)] = shown(n);
    EXPECT_EQ(oneRead[0].size(), 17); // 16 entries and the footer
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();

    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    ASSERT_NE(engine, nullptr);
    PdaeTransactionCall trans;
    // The order is that of the views: the call at index i answers under the name trans(i + 1), and
    // view i reads its rows from that block. Swapping two names would load a view with the rows of
    // another.
    const char *const views[] = {"case.getcasedata_transbytime", "case.getcasedata_transrecvable",
                                 "case.getcasedata_transpayable", "case.getcasedata_transsides"};
    for (int i = 0; i < 4; ++i) {
        PdaeFunctionCall call;
        call.SetFunctionGUID(QStringLiteral("trans%1").arg(i + 1));
        call.AddParam(QStringLiteral("guid"), kCase);
        call.AddParam(QStringLiteral("empguid"), kLead);
        call.SetFunctionName(QString::fromLatin1(views[i]));
        ASSERT_TRUE(trans.AddFunction(call)) << trans.GetLastError().toStdString();
    }
    QString transXml, dataset;
    // Save turns the collected calls into the XML that the engine runs; the engine's dataset then
    // goes to LoadTab unchanged.
    ASSERT_TRUE(trans.Save(transXml));
    ASSERT_TRUE(engine->RunTransaction(transXml, dataset)) << engine->GetLastError().toStdString();
    Trans()->LoadTab(dataset);
    for (qint32 n = 0; n < CaseTransTabRules::kViewCount; ++n) {
        SCOPED_TRACE(n);
        // Compares what the tab read by itself with what the four separate definitions gave, row
        // by row and footer included.
        EXPECT_EQ(oneRead[size_t(n)], shown(n));
    }
    // The zero fee stands in both sides; the payment of both sides under its fee counts in each.
    EXPECT_EQ(Keys(1).size(), 12);
    // The fixture's four, plus the fee with both sides, its payment made, the zero fee and the
    // payment that carries both sides.
    EXPECT_EQ(Keys(2).size(), 8);
    // Receivable is 1,080.10 + 600.50 + 0 + 70 = 1,750.60. Received is 600.14 + 100.12 + 1.50 +
    // 2.25 + 30 = 734.01, which leaves 1,016.59.
    EXPECT_EQ(Footer(1), (QStringList{CaseTransTabRules::kTotalCaption, QStringLiteral("1,750.60"),
                                      QStringLiteral("734.01"), QStringLiteral("1,016.59")}));
}

// An entry filed under a fee of another case shows nothing of that fee: it stands at the top level
// in its own case's place, and no view or footer carries the other case's amounts.
TEST_P(CaseFinanceTabsDb, AFeeOfAnotherCaseIsNoParent)
{
    const QString fee = QStringLiteral("{7A000000-0000-0000-0000-000000000021}");
    const QString payment = QStringLiteral("{7A000000-0000-0000-0000-000000000022}");
    const QString insert = QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, "
                                          "recvable_amt, recv_amt, payable_amt) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)");
    // The amounts 7777 and 6666 occur nowhere else in the data, so finding either digit run in a
    // cell means that the other case's fee came through.
    execute(insert, {fee, QVariant(), kOtherCase, 2, QDateTime(QDate(2024, 1, 1), QTime(9, 0)), 7777, QVariant(), 6666});
    // The payment belongs to this case but names the other case's fee as its parent.
    execute(insert, {payment, fee, kCase, 5, QDateTime(QDate(2024, 5, 1), QTime(9, 0)), QVariant(), 5, QVariant()});
    Show(5);
    for (qint32 n = 0; n < CaseTransTabRules::kViewCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Keys(n).contains(fee));
        View(n)->DataListControl()->RecordModel()->ForEachRecord([&](PucRecord &r) {
            // Goes through the columns by number, hidden ones included, because a value of the
            // foreign fee would matter there too.
            for (qint32 item = 0; item < View(n)->DataListControl()->RecordModel()->ColumnCount(); ++item) {
                EXPECT_FALSE(r.Value(item).contains(QStringLiteral("7777")));
                EXPECT_FALSE(r.Value(item).contains(QStringLiteral("6666")));
            }
        });
        // The payables view shows no payment received.
        PucRecord *shown = View(n)->GetReportRecordByKeyValue(payment);
        // One check for both directions: the row must be there in views 0, 1 and 3 and must be
        // absent in view 2.
        ASSERT_EQ(shown != nullptr, n != 2);
        if (shown) {
            EXPECT_EQ(shown->Parent(), nullptr);
        }
    }
    // The payment stands last in time and last in the receivables' tree; its footers add it once.
    EXPECT_EQ(Keys(0).last(), payment);
    EXPECT_EQ(Keys(1).last(), payment);
    // The 5 received raises 600.14 to 605.14, and 1,080.10 - 605.14 = 474.96. A second counting of
    // the payment would show 610.14.
    EXPECT_EQ(Footer(1), (QStringList{CaseTransTabRules::kTotalCaption, QStringLiteral("1,080.10"),
                                      QStringLiteral("605.14"), QStringLiteral("474.96")}));
    EXPECT_EQ(Footer(3).value(1), QStringLiteral("1,080.10"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_P(CaseFinanceTabsDb, ColoursPaintRowsColumnsAndSides)
{
    Show(5);
    // The pixel check further down needs the view laid out and on the visible page: a fixed size,
    // then the page, then the pending layout events.
    Window()->resize(1280, 800);
    ShowView(1);
    QApplication::processEvents();
    // An invalid QColor means that the cell has no colour of its own. The same comes back when the
    // view does not hold the entry.
    const auto textOf = [this](qint32 n, int entry, const char *field) {
        PucRecord *r = View(n)->GetReportRecordByKeyValue(guidOf(entry));
        return r ? r->TextColor(View(n)->GetReportControlColItemIndex(QString::fromLatin1(field))) : QColor();
    };
    const auto backOf = [this](qint32 n, int entry, const char *field) {
        PucRecord *r = View(n)->GetReportRecordByKeyValue(guidOf(entry));
        return r ? r->BackColor(View(n)->GetReportControlColItemIndex(QString::fromLatin1(field))) : QColor();
    };
    EXPECT_EQ(textOf(1, 1, "trans_desc"), QColor(128, 128, 128));        // a payment under its fee
    EXPECT_EQ(textOf(1, 0, "s_recv_balance"), QColor(128, 128, 0));
    EXPECT_EQ(textOf(1, 0, "trans_desc"), QColor());
    EXPECT_EQ(textOf(0, 0, "s_pay_amt"), QColor(255, 0, 255));
    EXPECT_EQ(textOf(2, 3, "s_pay_balance"), QColor(0, 128, 128));
    EXPECT_EQ(textOf(3, 0, "s_recvable_amt"), QColor(0, 128, 0));
    // In the side by side view the receivable half takes the grid's normal row colour and the
    // payable half a tint of its own. Entry 0 has no payable amount, so the tint belongs to the
    // columns and not to rows with a value.
    EXPECT_EQ(backOf(3, 0, "r_trans_desc"), View(1)->DataListControl()->NormalRowColor());
    EXPECT_EQ(backOf(3, 0, "p_trans_desc"), QColor(255, 255, 192));
    EXPECT_EQ(backOf(0, 0, "s_pay_amt"), QColor());

    // The stripe: top-level rows of odd index, never a child row.
    PucListView *grid = View(1)->DataListControl();
    // A collapsed child has no rectangle, so its pixel could not be read.
    grid->expandAll();
    // Selection paints over the row colour, and a load selects the first row. The events after it
    // let the repaint happen before the picture is taken.
    grid->selectionModel()->clear();
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    // Reads one pixel three in from the top right corner of the description cell, away from the
    // cell border and from the text at the left.
    const auto rowBack = [&](int entry) {
        const QRect rect = grid->visualRect(grid->ViewIndex(View(1)->GetReportRecordByKeyValue(guidOf(entry)),
                                                            View(1)->GetReportControlColItemIndex(QStringLiteral("trans_desc"))));
        return shot.pixelColor(rect.right() - 3, rect.top() + 3);
    };
    const QColor stripe = grid->OddRowColor();
    EXPECT_TRUE(grid->UseOddRowColor());
    // Entry 3 is payable only and has no row here, so fee 5 follows the two payments directly.
    EXPECT_EQ(grid->RowIndex(View(1)->GetReportRecordByKeyValue(guidOf(5))), 3);
    // The window may have no odd row colour set; in that case the grid's own one is left
    // unchecked.
    if (Window()->OddRowColor().isValid()) {
        EXPECT_EQ(stripe, Window()->OddRowColor());
    }
    // Rows: fee 0 (index 0), its payments 1 and 2 (children), fee 5 (index 3), payment 7 (index 4).
    EXPECT_NE(rowBack(0), stripe);
    // Its index is 1, which is odd, so the plain index would stripe it. Being a child is what
    // keeps it plain.
    EXPECT_NE(rowBack(1), stripe);
    EXPECT_NE(rowBack(2), stripe);
    EXPECT_EQ(rowBack(5), stripe);
    EXPECT_NE(rowBack(7), stripe);
}

TEST_P(CaseFinanceTabsDb, AddMenuCommandsAndRights)
{
    Show(5);
    QStringList menu;
    for (const char *key : {"K1", "K4", "K5", "K8"})
        menu << Ctl<PucMenuButton>("cmdAddTrans")->Item(QString::fromLatin1(key))->Caption();
    EXPECT_EQ(menu, (QStringList{"律师服务费", "办案费用", "交费记录", "退款记录"}));
    // Eight types and one separator.
    EXPECT_EQ(Ctl<PucMenuButton>("cmdAddTrans")->ItemCount(), 9);
    // The cast picks the overload that takes a position; the calls above look items up by key.
    EXPECT_TRUE(Ctl<PucMenuButton>("cmdAddTrans")->Item(qint32(5))->IsSeparator());

    // The digit in the key is the entry type handed to the command. K3 goes to the fee command and
    // K6 to the payment command.
    Choose("cmdAddTrans", "K3");
    EXPECT_EQ(Last(), (QStringList{"case.newtransfee", "case_guid=" + kCase, "trans_type=3"}));
    Choose("cmdAddTrans", "K6");
    EXPECT_EQ(Last(), (QStringList{"case.newtranspayment", "case_guid=" + kCase, "trans_type=6"}));

    // A failing add shows the host's error.
    SetLib("result.case.newtransfee", QStringLiteral("fail"));
    // The library answers "fail" and this is the text it leaves behind. It has to reach the user
    // word for word.
    SetLib("error.case.newtransfee", QStringLiteral("费用录入失败"));
    Choose("cmdAddTrans", "K1");
    EXPECT_TRUE(Messages().contains(QStringLiteral("费用录入失败"))) << Messages().toStdString();

}

// Each of the three actions asks for the edit right at the moment of the click, before any
// question and before any command is sent.
TEST_P(CaseFinanceTabsDb, WithoutTheEditRightNothingIsAddedEditedOrDeleted)
{
    LogOn(kShareeUser, kSharee);
    Share(kShareeUser, QStringLiteral("case.trans.view"));
    Deny(kShareeUser, QStringLiteral("case.trans.edit"));
    Show(5);
    ASSERT_TRUE(View(0)->SelectDataItem(guidOf(0)));
    // With Yes as the prepared answer, a delete question would be passed. That nothing is sent can
    // then be due to the right alone.
    messages.answer = pelk::MessageAnswer::Yes;
    Choose("cmdAddTrans", "K1");
    Ctl<QPushButton>("cmdEditTrans")->click();
    Ctl<QPushButton>("cmdDelTrans")->click();
    EXPECT_TRUE(Sent().isEmpty());
    // Three clicks give three refusals. A fourth message would mean that the delete question came
    // up as well.
    ASSERT_EQ(messages.shown.size(), 3u) << Messages().toStdString();
    for (const auto &shown : messages.shown)
        EXPECT_EQ(shown.title, QStringLiteral("抱歉"));
    messages.shown.clear();
    // The tab is not loaded again after the right is given, so this also shows that the answer is
    // not kept from the load.
    Allow(kShareeUser, QStringLiteral("case.trans.edit"));
    Ctl<QPushButton>("cmdEditTrans")->click();
    EXPECT_EQ(Last(), (QStringList{"case.edittrans", "case_guid=" + kCase, "trans_guid=" + guidOf(0)}));
}

// A filed case, even to its lead lawyer: no fee, payment or material is added, changed or deleted, and
// each refusal says that the case is filed.
TEST_P(CaseFinanceTabsDb, AFiledCaseTellsEveryChangeOfItsFeesAndMaterialsWhy)
{
    execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kCase});
    Show(5);
    ASSERT_TRUE(View(0)->SelectDataItem(guidOf(0)));
    // A Yes stands ready so that no delete can fail for want of an answer.
    messages.answer = pelk::MessageAnswer::Yes;
    Choose("cmdAddTrans", "K1");
    Choose("cmdAddTrans", "K5");
    Ctl<QPushButton>("cmdEditTrans")->click();
    Ctl<QPushButton>("cmdDelTrans")->click();
    Show(6);
    SelectMaterial(kOwnText);
    Choose("cmdAddMaterial", "NEW");
    Ctl<QPushButton>("cmdEditMaterial")->click();
    Ctl<QPushButton>("cmdDelMaterial")->click();
    EXPECT_TRUE(Sent().isEmpty());
    // Four attempts on the finance tab and three on the materials tab, each with one message. The
    // shared text below then proves that the filed state is named in both places, to a user who
    // otherwise has the rights.
    ASSERT_EQ(messages.shown.size(), 7u) << Messages().toStdString();
    for (const auto &shown : messages.shown)
        EXPECT_EQ(shown.text, QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。"));
}

TEST_P(CaseFinanceTabsDb, DeleteAsksByTypeInEveryView)
{
    Show(5);
    // The question depends on whether the type is a fee or a payment. The loop meets types 2 and 4
    // with the fee question and types 5 and 7 with the payment question.
    const QString fee = CaseTransTabRules::DeleteQuestion(QStringLiteral("1"));
    const QString payment = CaseTransTabRules::DeleteQuestion(QStringLiteral("5"));
    for (qint32 view = 0; view < 4; ++view) {
        // View 3 (side by side) carries the type hidden; view 2 shows entries 3 to 6, view 1 the others.
        const int feeEntry = view == 2 ? 6 : 5;
        // Entry 4 is the payment that the payables view holds. Entry 7 is the payment without a
        // fee, which stands at the top level in the other views.
        const int paymentEntry = view == 2 ? 4 : 7;
        for (const auto &[entry, question] : {std::pair{feeEntry, fee}, std::pair{paymentEntry, payment}}) {
            SCOPED_TRACE(QStringLiteral("view %1 entry %2").arg(view).arg(entry).toStdString());
            ShowView(view);
            ASSERT_TRUE(View(view)->SelectDataItem(guidOf(entry))) << View(view)->GetLastError().toStdString();
            // Cleared for each round so that the count below covers this one click.
            messages.shown.clear();
            messages.answer = pelk::MessageAnswer::No;
            Ctl<QPushButton>("cmdDelTrans")->click();
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, question);
            // The second button is the default, so pressing Enter by reflex does not confirm.
            EXPECT_EQ(messages.shown[0].defaultButton, 2);
            messages.answer = pelk::MessageAnswer::Yes;
            // The library records the command and deletes nothing, so the same entries can be
            // selected again in the next view.
            Ctl<QPushButton>("cmdDelTrans")->click();
            EXPECT_EQ(Last(), (QStringList{"case.deltrans", "case_guid=" + kCase, "trans_guid=" + guidOf(entry)}));
        }
    }
    // The answer holds until changed, so the prepared Yes is taken back before the rest of the
    // test.
    messages.answer = pelk::MessageAnswer::Ok;
    // Edit through a double click and the button: the entry of the view shown.
    ShowView(2);
    ASSERT_TRUE(View(2)->SelectDataItem(guidOf(3)));
    Ctl<QPushButton>("cmdEditTrans")->click();
    EXPECT_EQ(Last(), (QStringList{"case.edittrans", "case_guid=" + kCase, "trans_guid=" + guidOf(3)}));
}

// Each print entry runs one report through the same command. The first three arguments are equal
// for them, and the report name is what tells them apart.
TEST_P(CaseFinanceTabsDb, PrintEntriesNeedTheViewRight)
{
    Show(5);
    QStringList modules;
    for (const char *key : {"BILL", "PAYLOG", "EXPENSE", "RECVABLE", "PAYABLE", "QFAVOR"}) {
        Choose("cmdPrintTrans", key);
        const QStringList last = Last();
        // Fatal, because last[3] is read below.
        ASSERT_EQ(last.size(), 4) << Messages().toStdString() << " " << Sent().join(u',').toStdString();
        EXPECT_EQ(last.mid(0, 3), (QStringList{"rpt.runmodal", "case_guid=" + kCase, "query_param=0"}));
        modules << last[3];
    }
    // Compared as a list, so each key must lead to its own report and a swap of two fails.
    EXPECT_EQ(modules, (QStringList{"rpt_id=PelkRptService.CaseTransBill", "rpt_id=PelkRptService.CaseTransPayLog",
                                    "rpt_id=PelkRptService.CaseTransExpense", "rpt_id=PelkRptService.CaseTransRecvable",
                                    "rpt_id=PelkRptService.CaseTransPayable", "rpt_id=PelkRptService.CaseTransQFavor"}));
    // A load selects the first row.
    EXPECT_EQ(States({"cmdAddTransPush", "cmdEditTrans", "cmdDelTrans", "cmdPrintTransPush"}), QStringLiteral("xxxx"));

}

TEST_P(CaseFinanceTabsDb, WithoutTheViewRightNothingIsShownOrPrinted)
{
    // The sharee holds the materials' view right only.
    LogOn(kShareeUser, kSharee);
    Show(5);
    for (qint32 view = 0; view < 4; ++view) {
        EXPECT_EQ(View(view)->DataCount(), 0);
        EXPECT_EQ(View(view)->DataListControl()->EmptyText(), QStringLiteral("财务未共享"));
        // Not even the caption stands in the footer, so nothing hints at totals that exist.
        EXPECT_EQ(Footer(view), QStringList());
    }
    EXPECT_EQ(States({"cmdAddTransPush", "cmdEditTrans", "cmdDelTrans", "cmdPrintTransPush"}), QStringLiteral("----"));
    // Chosen through the menu although the button is disabled: the print itself must also send
    // nothing.
    Choose("cmdPrintTrans", "BILL");
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(CaseFinanceTabsDb, ADatasetWithoutAViewKeepsTheLaterViews)
{
    Show(5);
    // Builds the smallest dataset block that a view can load: one top-level row with a key and a
    // receivable amount of 7.
    const auto block = [](int n, const QString &guid) {
        return QStringLiteral("<data guid=\"trans%1\"><row index=\"1\"><col name=\"_guid_\" value=\"%2\"/>"
                              "<col name=\"_pguid_\" value=\"\"/><col name=\"s_recvable_amt\" value=\"7\"/></row></data>")
            .arg(n)
            .arg(guid);
    };
    // The block trans3, which belongs to view 2, is left out, while trans4 after it is there.
    const QString dataset = QStringLiteral("<dataset>") + block(1, QStringLiteral("{N1}")) + block(2, QStringLiteral("{N2}")) +
                            block(4, QStringLiteral("{N4}")) + QStringLiteral("</dataset>");
    // Written as try and catch because the text of the error is checked as well; EXPECT_THROW
    // would test its type alone.
    try {
        Trans()->LoadTab(dataset);
        ADD_FAILURE() << "no error";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.description(), QStringLiteral("卷宗财务数据读取错误。"));
    }
    EXPECT_EQ(Keys(0), QStringList{"{N1}"});
    EXPECT_EQ(Keys(1), QStringList{"{N2}"});
    // Views 2 and 3 still hold the rows of the first load. View 3 keeps them although its block
    // was in the dataset, so loading runs in order and ends at the first missing block.
    EXPECT_EQ(Keys(2).size(), 4);
    EXPECT_EQ(Keys(3).size(), 8);
    // A view that did load has its footer worked out anew from the new row.
    EXPECT_EQ(Footer(1).value(1), QStringLiteral("7.00"));
    EXPECT_THROW(Trans()->LoadTab(QStringLiteral("<dataset")), pelk::Error);
}

TEST_P(CaseFinanceTabsDb, ReadOnlyLoadsButChangesNothing)
{
    Show(5, true);
    EXPECT_EQ(Keys(0).size(), 8);
    ASSERT_TRUE(View(0)->SelectDataItem(guidOf(0)));
    // Printing changes nothing in the case and so stays enabled in read-only mode.
    EXPECT_EQ(States({"cmdAddTransPush", "cmdEditTrans", "cmdDelTrans", "cmdPrintTransPush"}), QStringLiteral("---x"));
    const qsizetype sent = Sent().size();
    // The signal is sent directly, which tests the handler without needing a click position. A
    // double click would otherwise start an edit.
    Q_EMIT View(0)->RowDblClick(guidOf(0), QString(), QString());
    EXPECT_EQ(Sent().size(), sent);
}

TEST_P(CaseFinanceTabsDb, MaterialTreeKeepsFoldersAndPlacesEveryMaterial)
{
    Show(6);
    auto *tree = Ctl<QTreeWidget>("tvMaterial");
    // Writes the tree as text: a top-level node, then its children in brackets, each with the name
    // of its picture.
    const auto shape = [tree] {
        QStringList nodes;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = tree->topLevelItem(i);
            QStringList children;
            for (int k = 0; k < top->childCount(); ++k)
                children << top->child(k)->text(0) + u'/' + top->child(k)->data(0, CaseMaterialPage::ImageRole).toString();
            // Rows without a time sort first on one backend and last on the other.
            children.sort();
            nodes << top->text(0) + u'(' + children.join(u',') + u')';
        }
        return nodes.join(u' ');
    };
    // The last node is the material of category 9. It has no folder and so stands at the top level
    // itself, with nothing below it.
    const QString expected = QStringLiteral(
        "法律法规(合同法解释/I1) 参考案例(判例网站/I2,另一卷宗/R3,本地程序/I2,空链接/I2) 其他资料(资料库图书/R4) 无分类资料()");
    EXPECT_EQ(shape(), expected);
    SelectMaterial(kOwnText);
    execute(QStringLiteral("DELETE FROM d_case_ref WHERE ref_category = 3"));
    // The row was deleted behind the window's back, so the tree learns of it through this notice.
    // The folder that it leaves empty has to stay.
    Notify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_CASEREF, kLibRef, kCase);
    EXPECT_EQ(shape(), QStringLiteral("法律法规(合同法解释/I1) 参考案例(判例网站/I2,另一卷宗/R3,本地程序/I2,空链接/I2) "
                                      "其他资料() 无分类资料()"));
    // The tree was filled again, yet the node selected before the notice is still the current one.
    EXPECT_EQ(Materials()->GetSelectedMaterial(), kOwnText);
}

// Folders, own materials and references of the known kinds show the style's pictures (a reference of
// an unknown kind none), in a window opened after another closed as in the first.
TEST_P(CaseFinanceTabsDb, MaterialTreeShowsTheStylesPicturesInEveryWindow)
{
    QStyle *style = QApplication::style();
    // Icons cannot be compared with each other, but the images drawn from them at one size can. An
    // empty icon gives a null image, which is what the unknown kind R3 expects.
    const auto image = [](const QIcon &cIcon) { return cIcon.pixmap(16, 16).toImage(); };
    const QImage folder = image(style->standardIcon(QStyle::SP_DirIcon));
    const QImage own = image(style->standardIcon(QStyle::SP_FileIcon));
    const QImage reference = image(style->standardIcon(QStyle::SP_FileLinkIcon));
    // If the style had no folder picture, a tree without pictures would match the expectation.
    ASSERT_FALSE(folder.isNull());
    const std::pair<QString, QImage> expected[] = {
        {QStringLiteral("FOLDER"), folder}, {QStringLiteral("I1"), own}, {QStringLiteral("I2"), own},
        {QStringLiteral("R3"), QImage()},   {QStringLiteral("R4"), reference},
    };
    for (int window = 1; window <= 2; ++window) {
        SCOPED_TRACE(window);
        Show(6);
        QStringList kinds;
        for (QTreeWidgetItemIterator it(Ctl<QTreeWidget>("tvMaterial")); *it; ++it) {
            const QString kind = (*it)->data(0, CaseMaterialPage::ImageRole).toString();
            const auto found = std::find_if(std::begin(expected), std::end(expected),
                                            [&](const auto &entry) { return entry.first == kind; });
            // Fatal, since found is read in the next line. It also makes a new kind of node show
            // up here until it is listed above.
            ASSERT_NE(found, std::end(expected)) << kind.toStdString();
            EXPECT_EQ(image((*it)->icon(0)), found->second) << kind.toStdString();
            if (!kinds.contains(kind))
                kinds << kind;
        }
        kinds.sort();
        // Proves that the walk met each of the five kinds; an empty tree would pass the loop
        // without a single check.
        EXPECT_EQ(kinds, (QStringList{"FOLDER", "I1", "I2", "R3", "R4"}));
        ASSERT_TRUE(Window()->close());
        // The window must be gone, not just closed, so that the next round opens a new one and
        // draws its pictures again.
        delete Window();
        ASSERT_EQ(Window(), nullptr);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// Walks through the kinds of material and checks buttons and title for each, then a folder, then
// which command each button sends.
TEST_P(CaseFinanceTabsDb, MaterialButtonsTitleAndCommands)
{
    Show(6);
    struct Case
    {
        QString key;
        // Four marks in the order of MaterialStates: add, edit, delete, open.
        const char *states;
        QString title;
    };
    // Own materials can be edited, references cannot, but both can be deleted. The link has no
    // creation time in the data, so its title gives the name without a date.
    const Case cases[] = {
        {kOwnText, "xxx-", "[文字资料 - 2024-03-05 张律师添加] 合同法解释"},
        {kOwnLink, "xxxx", "[网络链接 - 张律师添加] 判例网站"},
        {kCaseRef, "x-xx", "[相关卷宗 - 2024-03-07 张律师添加] 另一卷宗"},
        {kLibRef, "x-xx", "[资料库资料 - 2024-03-08 张律师添加] 资料库图书"},
        {kNoFolder, "xxx-", "[文字资料 - 2024-03-09 张律师添加] 无分类资料"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.title.toStdString());
        SelectMaterial(k.key);
        // A disabled open button is hidden too.
        EXPECT_EQ(MaterialStates(), QString::fromLatin1(k.states, 3) + (k.states[3] == 'x' ? u'x' : u'h'));
        EXPECT_EQ(Title(), k.title);
    }
    SelectMaterial(kOwnText);
    EXPECT_EQ(TextPreview(), QStringLiteral("第一条 内容"));
    // The remark is shown nowhere else in this test but as the tooltip of the title line.
    EXPECT_EQ(Ctl<QLineEdit>("txtMaterialTitle")->toolTip(), QStringLiteral("备注一"));
    // A folder: nothing to edit, delete or open, an empty preview.
    Ctl<QTreeWidget>("tvMaterial")->setCurrentItem(Ctl<QTreeWidget>("tvMaterial")->topLevelItem(0));
    // Adding stays possible on a folder, while the three actions that need a material do not.
    EXPECT_EQ(MaterialStates(), QStringLiteral("x--h"));
    EXPECT_EQ(Title(), QString());
    EXPECT_EQ(TextPreview(), QString());

    Choose("cmdAddMaterial", "NEW");
    EXPECT_EQ(Last(), (QStringList{"case.newref", "case_guid=" + kCase, "case_input=0"}));
    Choose("cmdAddMaterial", "LIB");
    EXPECT_EQ(Last(), (QStringList{"case.newref_lib", "case_guid=" + kCase, "case_input=0"}));
    Choose("cmdAddMaterial", "CASE");
    EXPECT_EQ(Last(), (QStringList{"case.newref_case", "case_guid=" + kCase, "case_input=0"}));
    SelectMaterial(kOwnText);
    Ctl<QPushButton>("cmdEditMaterial")->click();
    EXPECT_EQ(Last(), (QStringList{"case.editref", "guid=" + kOwnText}));
    messages.answer = pelk::MessageAnswer::Yes;
    Ctl<QPushButton>("cmdDelMaterial")->click();
    EXPECT_EQ(Last(), (QStringList{"case.delref", "guid=" + kOwnText}));
    ASSERT_FALSE(messages.shown.empty());
    // The question names the material by its title, so the user sees what will go.
    EXPECT_EQ(messages.shown.back().text, CaseMaterialRules::DeleteQuestion(QStringLiteral("合同法解释")));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("警告"));
    EXPECT_EQ(messages.shown.back().defaultButton, 2);
    messages.answer = pelk::MessageAnswer::Ok;

}

TEST_P(CaseFinanceTabsDb, MaterialActionsAskTheirRights)
{
    // The sharee may view the materials and change none.
    LogOn(kShareeUser, kSharee);
    for (const char *right : {"case.ref.add", "case.ref.edit", "case.ref.del"})
        Deny(kShareeUser, QString::fromLatin1(right));
    Show(6);
    SelectMaterial(kOwnText);
    messages.answer = pelk::MessageAnswer::Yes;
    Choose("cmdAddMaterial", "NEW");
    Ctl<QPushButton>("cmdEditMaterial")->click();
    Ctl<QPushButton>("cmdDelMaterial")->click();
    EXPECT_TRUE(Sent().isEmpty());
    // One refusal for each click and no delete question, although Yes was the prepared answer.
    ASSERT_EQ(messages.shown.size(), 3u) << Messages().toStdString();
    for (const auto &shown : messages.shown)
        EXPECT_EQ(shown.title, QStringLiteral("抱歉"));
}

// In read-only mode opening is the one action left, and just for materials that have something to
// open.
TEST_P(CaseFinanceTabsDb, MaterialButtonsInReadOnlyModeAndWithoutTheRight)
{
    Show(6, true);
    SelectMaterial(kOwnLink);
    EXPECT_EQ(MaterialStates(), QStringLiteral("---x"));
    SelectMaterial(kLibRef);
    EXPECT_EQ(MaterialStates(), QStringLiteral("---x"));
    SelectMaterial(kOwnText);
    EXPECT_EQ(MaterialStates(), QStringLiteral("---h"));

}

TEST_P(CaseFinanceTabsDb, WithoutTheMaterialsRightOnlyTheFoldersStay)
{
    LogOn(kShareeUser, kSharee);
    Share(kShareeUser, QStringLiteral("case.general.view"));
    Show(6);
    Deny(kShareeUser, QStringLiteral("case.ref.view"));
    // The tree was first filled with the right in place. The refresh reads it again after the
    // right is gone, so materials already shown must disappear.
    Ctl<QPushButton>("cmdRefresh")->click();
    auto *tree = Ctl<QTreeWidget>("tvMaterial");
    // Three folders remain. The material without a folder was a fourth top-level node and has to
    // go with the others.
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
    EXPECT_EQ(MaterialStates(), QStringLiteral("---h"));
}

TEST_P(CaseFinanceTabsDb, OpeningRoutesEachKindOfMaterial)
{
    // Takes these three schemes over from the desktop for the whole test, so addresses are noted
    // down and no browser or program starts.
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")});
    Show(6);
    const auto open = [this] { Ctl<QPushButton>("cmdViewMaterial")->click(); };

    // An own web link goes to the desktop's browser; an empty one is the empty preview.
    SelectMaterial(kOwnLink);
    open();
    // Fatal, as the first address is read next. The count grows through the test, and later checks
    // compare it with the total so far.
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0], QUrl(QStringLiteral("https://example.org/case")));
    EXPECT_TRUE(WebShown());
    SelectMaterial(kEmptyLink);
    open();
    EXPECT_EQ(Materials()->WebLocation(), QStringLiteral("about:blank"));
    // Still one: an empty link never reaches the desktop.
    EXPECT_EQ(urls.opened.size(), 1);

    // A typed local program is refused; nothing is opened.
    SelectMaterial(kBadLink);
    messages.shown.clear();
    open();
    EXPECT_EQ(urls.opened.size(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message names the refused address, so the user can tell which link it was.
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("file:///usr/bin/xterm")));

    // A case reference opens the case read-only; the text preview stays.
    SelectMaterial(kCaseRef);
    open();
    // The key sent is that of the other case, taken from ref_guid, not the key of the material
    // row.
    EXPECT_EQ(Last(), (QStringList{"case.openbyguid", "guid=" + kOtherCase, "readonly=1"}));
    EXPECT_FALSE(WebShown());

    // Library materials through the view preparation.
    const QString folder = host->GenerateTempFilename(QStringLiteral("d"), false) + QStringLiteral("-mat");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Returns the full path, which is what the library is later told to hand out as the prepared
    // file.
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray bookText = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet type=\"text/xsl\" href=\"book.xsl\"?>"
                                           "<book><title>") + QStringLiteral("民法典").toUtf8() + "</title></book>";
    const QString book = write(QStringLiteral("book.xml"), bookText);
    // A working stylesheet that would turn the book into a heading. If it were applied, the
    // preview would show the bare title and not the text of the file.
    write(QStringLiteral("book.xsl"),
          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
          "<xsl:template match=\"/\"><html><body><h1><xsl:value-of select=\"book/title\"/></h1></body></html></xsl:template>"
          "</xsl:stylesheet>");
    const QString text = write(QStringLiteral("a.txt"), QStringLiteral("国标文本").toUtf8());
    // These bytes are not valid UTF-8, since 0xB9 cannot start a character, so the reader has to
    // fall back to the other encoding.
    const QString gbText = write(QStringLiteral("b.txt"), QByteArray("\xB9\xFA\xB1\xEA"));
    const QString rtf = write(QStringLiteral("c.rtf"), QByteArray("{\\rtf1\\ansi\\ansicpg936 {\\fonttbl{\\f0 SimSun;}}\\f0 \\'b9\\'fa\\'b1\\'ea RTF}"));
    const QString pdf = write(QStringLiteral("d.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
    // Named like a document, but its content is a shell script and the next line makes it
    // executable.
    const QString script = write(QStringLiteral("e.pdf"), QByteArray("#!/bin/sh\necho hi\n"));
    QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case
    {
        const char *name;
        const char *type;
        const char *fileType;
        QString file;
        QString link;
        bool web;
        QString shows;     // in the preview shown
        // A running total, not a count per row. It starts at 1 from the link opened above, goes to
        // 2 with the PDF and to 3 with the web link, so the rows must keep their order.
        qsizetype urls;    // addresses opened so far
        bool refused;
    };
    const Case cases[] = {
        // A stylesheet beside the book may be any downloaded file: only the installed one is read, so
        // the book shows as its text.
        {"book beside a stylesheet", "1", "", book, "file://" + book, true, QString::fromUtf8(bookText), 1, false},
        {"text file as UTF-8", "2", "4", text, "file://" + text, false, QStringLiteral("国标文本"), 1, false},
        {"text file as GB18030", "2", "4", gbText, "", false, QStringLiteral("国标"), 1, false},
        {"RTF file", "2", "3", rtf, "", false, QStringLiteral("国标 RTF"), 1, false},
        {"other document to the desktop", "2", "1", pdf, "", true, QString(), 2, false},
        {"a script posing as a document", "2", "1", script, "", true, QString(), 2, true},
        {"library web link", "4", "", "", QStringLiteral("https://example.org/lib"), true, QString(), 3, false},
        {"library web link to a local file", "4", "", "", "file://" + text, true, QString(), 3, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The four values are set in each round, since a value left from the round before would
        // mix two kinds of material.
        SetLib("prepare.type", QString::fromLatin1(k.type));
        SetLib("prepare.filetype", QString::fromLatin1(k.fileType));
        SetLib("prepare.file", k.file);
        SetLib("prepare.link", k.link);
        // Another material first, so that the preview starts empty.
        SelectMaterial(kOwnText);
        // The change of selection also makes sure that what the preview shows afterwards comes
        // from this round.
        SelectMaterial(kLibRef);
        messages.shown.clear();
        open();
        // The library gets the key of its own material, kMat, and not that of the row in the case.
        EXPECT_EQ(Last(), (QStringList{"mat.prepareview", "guid=" + kMat, "insert_stylesheet=1"}));
        EXPECT_EQ(messages.shown.size(), k.refused ? 1u : 0u) << Messages().toStdString();
        // A refusal shows nothing new, so there is no preview or file to check.
        if (k.refused)
            continue;
        EXPECT_EQ(WebShown(), k.web);
        const QString shown = k.web ? Ctl<QTextBrowser>("webMaterialPreview")->toPlainText() : TextPreview();
        // Trimmed because a text widget may add line ends around the content.
        EXPECT_EQ(shown.trimmed(), k.shows);
        EXPECT_EQ(urls.opened.size(), k.urls);
        if (!k.file.isEmpty()) {
            // A prepared file that was shown or opened must be known to the host as a temporary
            // file.
            EXPECT_TRUE(host->Registries().IsRegisteredTempFile(k.file)) << k.file.toStdString();
        }
    }
    // The desktop gets the canonical path, with links in the folder's path resolved, so the
    // comparison has to resolve it too. Position 0 is the link opened at the start.
    EXPECT_EQ(urls.opened.value(1), QUrl::fromLocalFile(QFileInfo(pdf).canonicalFilePath()));
    EXPECT_EQ(urls.opened.value(2), QUrl(QStringLiteral("https://example.org/lib")));

    // A reload keeps what was opened for the selected material.
    SetLib("prepare.type", QStringLiteral("2"));
    SetLib("prepare.filetype", QStringLiteral("4"));
    SetLib("prepare.file", text);
    open();
    Notify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_CASEREF, kLibRef,
           Row({QStringLiteral("case_guid=") + kCase, QStringLiteral("_guid_=") + kLibRef}));
    // The text came from opening the file, not from the row, so a plain refill of the tab would
    // have lost it.
    EXPECT_EQ(TextPreview(), QStringLiteral("国标文本"));

    // Links inside the web preview: only web pages leave it.
    SelectMaterial(kOwnLink);
    const qsizetype before = urls.opened.size();
    // The signal is sent by hand, as the page shown need not contain such links. Neither a local
    // file nor a script may be passed on to the desktop.
    Q_EMIT Ctl<QTextBrowser>("webMaterialPreview")->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    Q_EMIT Ctl<QTextBrowser>("webMaterialPreview")->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(urls.opened.size(), before);
    Q_EMIT Ctl<QTextBrowser>("webMaterialPreview")->anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
    // One more than before, so the web page was handed over and the two links before it were not.
    EXPECT_EQ(urls.opened.size(), before + 1);
}

TEST_P(CaseFinanceTabsDb, BothTabsLookRight)
{
    // Names of parameterised tests contain a slash, which cannot stand in a file name.
    const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                             .replace(u'/', u'_');
    Show(5);
    // Gives the receivables view a selected row, so its picture includes the selection.
    ASSERT_TRUE(View(1)->SelectDataItem(guidOf(0)));
    for (qint32 view = 0; view < 4; ++view) {
        ShowView(view);
        GrabTab(5, QStringLiteral("finance%1_%2").arg(view).arg(name));
    }
    Show(6);
    SelectMaterial(kOwnLink);
    GrabTab(6, QStringLiteral("materials_%1").arg(name));
}

// Runs each test once per database backend, with the backend's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Backends, CaseFinanceTabsDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
