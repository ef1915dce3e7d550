// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the case window's finance and materials tabs without widgets: the footer totals of the
// four finance views in fixed point, the cell colours, the add and print menus, the commands and the
// delete question; the materials' button states, title line and where opening a material leads.
#include "CaseMaterialRules.h"
#include "CaseTransTabRules.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

using Row = CaseTransTabRules::Row;

// All eight columns are always present, and the ones left out hold empty text. The balances come
// last, so a receivables row passes {} for payable and pay to reach recvBalance. A test that needs
// a column to be missing has to remove it from the hash.
Row row(const QString &guid, const QString &parent, const QString &recvable, const QString &recv,
        const QString &payable = {}, const QString &pay = {}, const QString &recvBalance = {},
        const QString &payBalance = {})
{
    return {{QStringLiteral("_guid_"), guid},          {QStringLiteral("_pguid_"), parent},
            {QStringLiteral("s_recvable_amt"), recvable}, {QStringLiteral("s_recv_amt"), recv},
            {QStringLiteral("s_payable_amt"), payable},   {QStringLiteral("s_pay_amt"), pay},
            {QStringLiteral("s_recv_balance"), recvBalance}, {QStringLiteral("s_pay_balance"), payBalance}};
}

// The footer as "field=text" in column order.
QStringList footer(qint32 nView, const std::vector<Row> &rows)
{
    // Totals returns field and text pairs in column order, the first being the caption under the
    // date column. The list keeps that order, so a footer with its columns swapped fails.
    QStringList texts;
    for (const auto &[field, text] : CaseTransTabRules::Totals(nView, rows))
        texts << field + u'=' + text;
    return texts;
}

// Writes each entry as "key:tag" and a separator as "-", which is told by its caption. Captions of
// ordinary entries are not compared.
QString entries(const std::vector<CaseTransTabRules::MenuEntry> &menu)
{
    QStringList keys;
    for (const auto &entry : menu)
        keys << (entry.caption == u"-" ? QStringLiteral("-") : entry.key + u':' + entry.tag);
    return keys.join(u' ');
}

// Builds a type list from pairs of type number and payment flag.
QString typeXml(std::initializer_list<std::pair<int, int>> types)
{
    // Row 0 only declares a column and has no value; the menus must not make an entry of it. The
    // data rows start at index 1.
    QString xml = QStringLiteral("<data><row index=\"0\"><col name=\"_type_\"/></row>");
    int i = 0;
    // Each arg call fills the lowest-numbered marker left, so the index goes to %1, the type to
    // both %2 marks and the flag to %3. Changing the order of the calls would mix up the values.
    for (const auto &[type, flag] : types)
        xml += QStringLiteral("<row index=\"%1\"><col name=\"_type_\" value=\"%2\"/><col name=\"_name_\" value=\"T%2\"/>"
                              "<col name=\"payment_flag\" value=\"%3\"/></row>")
                   .arg(++i)
                   .arg(type)
                   .arg(flag);
    return xml + QStringLiteral("</data>");
}

} // namespace

TEST(CaseTransTabRules, FootersAddUpTheViewsInFixedPoint)
{
    // The caption is taken from the rules, so a new wording needs no change here. It stands under
    // trans_date, or under r_trans_date in the side-by-side view.
    const QString c = CaseTransTabRules::kTotalCaption;
    struct Case
    {
        const char *name;
        qint32 view;
        // Rows of the side-by-side view that share a parent repeat the fee's amount due, so it
        // counts once while their payments add up: 100.00 due once, and 30 + 30 + 40 = 100.00
        // received. The parent "f" belongs to "F", so case is ignored. Rows with an empty parent
        // are not merged: C and D bring 70 + 5 = 75.00.
        std::vector<Row> rows;
        QStringList expected;
    };
    // An amount is read up to the first character that doesn't fit: "1,200.00" counts as 1 and "
    // +2.5x" as 2.5, together 3.50; "abc" and "-" count as 0. Halves of a cent round up, so 1.005
    // shows as 1.01, while 0.1 + 0.2 + 0.0049 shows as 0.30. Commas group the thousands on output
    // only. An empty view still has a full footer of zeros.
    const Case cases[] = {
        {"empty chronological view", 0, {},
         {"trans_date=" + c, "s_recvable_amt=0.00", "s_recv_amt=0.00", "s_payable_amt=0.00", "s_pay_amt=0.00"}},
        {"empty receivables view", 1, {}, {"trans_date=" + c, "s_recvable_amt=0.00", "s_recv_amt=0.00", "s_recv_balance=0.00"}},
        {"empty payables view", 2, {}, {"trans_date=" + c, "s_payable_amt=0.00", "s_pay_amt=0.00", "s_pay_balance=0.00"}},
        {"empty side-by-side view", 3, {},
         {"r_trans_date=" + c, "s_recvable_amt=0.00", "s_recv_amt=0.00", "s_payable_amt=0.00", "s_pay_amt=0.00"}},
        // The fee's own received amount and its payments' count nowhere: a row without children counts both.
        {"a fee with two payments, a row without children", 0,
         {row("F", "", "500", "7"), row("P1", "F", "", "100"), row("P2", "F", "", "150"), row("X", "", "20", "20", "3", "2")},
         {"trans_date=" + c, "s_recvable_amt=520.00", "s_recv_amt=20.00", "s_payable_amt=3.00", "s_pay_amt=2.00"}},
        {"receivables: top-level rows only", 1,
         {row("F", "", "500", "250", {}, {}, "250"), row("P1", "F", "", "100", {}, {}, "99"), row("G", "", "40.5", "", {}, {}, "40.5")},
         {"trans_date=" + c, "s_recvable_amt=540.50", "s_recv_amt=250.00", "s_recv_balance=290.50"}},
        {"payables: top-level rows only", 2,
         {row("F", "", {}, {}, "80", "30", {}, "50"), row("P", "F", {}, {}, "", "30", {}, "1")},
         {"trans_date=" + c, "s_payable_amt=80.00", "s_pay_amt=30.00", "s_pay_balance=50.00"}},
        // A row whose parent is not in the view stands at the top level in the list, and counts there.
        {"orphan row counts as shown", 1,
         {row("P", "{GONE}", "", "60", {}, {}, "-60"), row("Q", "Q", "10", "", {}, {}, "10")},
         {"trans_date=" + c, "s_recvable_amt=10.00", "s_recv_amt=60.00", "s_recv_balance=-50.00"}},
        {"three side-by-side rows of one fee", 3,
         {row("A", "F", "100.00", "30.00", "", "0"), row("B", "F", "100.00", "30.00", "", "0"),
          row("C", "f", "100.00", "40.00", "", "0")},
         {"r_trans_date=" + c, "s_recvable_amt=100.00", "s_recv_amt=100.00", "s_payable_amt=0.00", "s_pay_amt=0.00"}},
        // A payable item with nothing paid yet counts on the payable side too; each side once per fee.
        {"side by side: each side counts its amount due", 3,
         {row("A", "F", "", "", "200", "0.00"), row("B", "F", "", "", "200", "50"), row("C", "", "70", "", "70", ""),
          row("D", "", "5", "5", "", "")},
         {"r_trans_date=" + c, "s_recvable_amt=75.00", "s_recv_amt=5.00", "s_payable_amt=270.00", "s_pay_amt=50.00"}},
        {"1234.5 and -3", 0, {row("A", "", "1234.5", "-3")},
         {"trans_date=" + c, "s_recvable_amt=1,234.50", "s_recv_amt=-3.00", "s_payable_amt=0.00", "s_pay_amt=0.00"}},
        // Binary floating point gives 0.30000000000000004 and 1.00499999...: fixed point does not drift.
        {"cents do not drift", 0,
         {row("A", "", "0.1", "1.005"), row("B", "", "0.2", ""), row("C", "", "0.0049", "")},
         {"trans_date=" + c, "s_recvable_amt=0.30", "s_recv_amt=1.01", "s_payable_amt=0.00", "s_pay_amt=0.00"}},
        {"texts that are no plain number", 0,
         {row("A", "", "1,200.00", "abc"), row("B", "", " +2.5x", ".5"), row("C", "", "-", "")},
         {"trans_date=" + c, "s_recvable_amt=3.50", "s_recv_amt=0.50", "s_payable_amt=0.00", "s_pay_amt=0.00"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(footer(k.view, k.rows), k.expected);
    }
}

// The footer from rows as read equals the footer from the same rows as hashes, whatever the case and
// order of the read's column names, with a column the read lacks counting as empty.
TEST(CaseTransTabRules, FootersOfRowsAsReadEqualThoseOfTheirHashes)
{
    // The second set has the parent "f" for the guid "F", so both forms of Totals must ignore case
    // when they match rows. The last set has a row that is its own parent, a child below it, a
    // negative amount and amounts with more than two decimals.
    const std::vector<std::vector<Row>> sets = {
        {},
        {row("F", "", "500", "7"), row("P1", "F", "", "100"), row("P2", "f", "", "150"), row("X", "", "20", "20", "3", "2")},
        {row("F", "", "500", "250", {}, {}, "250"), row("P1", "F", "", "100", {}, {}, "99"), row("G", "", "40.5", "", {}, {}, "40.5")},
        {row("A", "A", "80", "", "80"), row("B", "A", "", "30", "", "10"), row("C", "", "-1.25", "0.005", "7.12345", "x")},
    };
    // The names are shuffled, in mixed case, and s_pay_amt is absent. Totals has to find a column
    // by its name, as a fixed position would pick up the wrong amounts.
    const QStringList columns{"S_PAY_BALANCE", "_PGUID_", "s_recv_amt", "_guid_", "S_Recvable_Amt", "s_payable_amt",
                              "s_recv_balance"};
    for (size_t i = 0; i < sets.size(); ++i) {
        PucDataRows read;
        read.fields = columns;
        for (const Row &r : sets[i]) {
            // Values must be added in the order of columns, since a read row ties a value to its
            // field by position alone. The hashes have lower-case keys, hence toLower for the
            // lookup.
            QList<QString> values;
            for (const QString &column : columns)
                values << r.value(column.toLower());
            read.rows.push_back(values);
        }
        // Without "s_pay_amt" the hashes must lack it too.
        std::vector<Row> hashes = sets[i];
        // The views that show paid amounts must then give 0.00 from both forms, not fail on the
        // missing column.
        for (Row &r : hashes)
            r.remove(QStringLiteral("s_pay_amt"));
        // Running to kViewCount brings a newly added view into this comparison without a change
        // here.
        for (qint32 view = 0; view < CaseTransTabRules::kViewCount; ++view) {
            SCOPED_TRACE(testing::Message() << "set " << i << " view " << view);
            // The hash form serves as the reference, so this shows only that the two forms agree;
            // the amounts themselves are fixed by the test above.
            EXPECT_EQ(CaseTransTabRules::Totals(view, read), CaseTransTabRules::Totals(view, hashes));
        }
    }
}

TEST(CaseTransTabRules, ColoursFollowViewRowAndColumn)
{
    // The stripe colour is passed in by the caller. This one equals no colour of the rules, so
    // finding it in the result shows that it was handed through.
    const QColor stripe(1, 2, 3);
    struct Case
    {
        const char *name;
        qint32 view;
        bool child;
        // The column's position within its view. The same number means different columns: 12 is
        // the payee in view 0 and a balance in views 1 and 2.
        qint32 item;
        // A default QColor is invalid and means that the rule sets no colour, so the list keeps
        // its own.
        QColor text;
        QColor back;
    };
    // Grey for a child row goes before the column's colour: item 10 in view 0 is green at the top
    // level but grey in a child. The side-by-side view takes no notice of the child flag. It gives
    // the stripe to the columns up to the separator at 10, pale yellow to the payable side after
    // it, and no background to the hidden column 15.
    const Case cases[] = {
        {"child row grey", 0, true, 10, QColor(128, 128, 128), {}},
        {"child row grey in any column", 1, true, 7, QColor(128, 128, 128), {}},
        {"chronological receivable", 0, false, 10, QColor(0, 128, 0), {}},
        {"chronological received", 0, false, 11, QColor(0, 0, 255), {}},
        {"chronological payee column keeps the list's", 0, false, 12, {}, {}},
        {"chronological payable", 0, false, 13, QColor(255, 0, 0), {}},
        {"chronological paid", 0, false, 14, QColor(255, 0, 255), {}},
        {"receivables balance", 1, false, 12, QColor(128, 128, 0), {}},
        {"receivables received", 1, false, 11, QColor(0, 0, 255), {}},
        {"payables payable", 2, false, 10, QColor(255, 0, 0), {}},
        {"payables paid", 2, false, 11, QColor(255, 0, 255), {}},
        {"payables balance", 2, false, 12, QColor(0, 128, 128), {}},
        {"side: receivable side", 3, false, 8, QColor(0, 128, 0), stripe},
        {"side: received", 3, false, 9, QColor(0, 0, 255), stripe},
        {"side: separator", 3, false, 10, {}, stripe},
        {"side: payable date", 3, false, 11, {}, QColor(255, 255, 192)},
        {"side: payable", 3, false, 13, QColor(255, 0, 0), QColor(255, 255, 192)},
        {"side: paid", 3, false, 14, QColor(255, 0, 255), QColor(255, 255, 192)},
        {"side: no grey rows", 3, true, 0, {}, stripe},
        {"side: hidden type column", 3, false, 15, {}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const CaseTransTabRules::CellColors colors = CaseTransTabRules::Colors(k.view, k.child, k.item, stripe);
        EXPECT_EQ(colors.text, k.text);
        // Checked even where no background is expected: an invalid colour differs from any valid
        // one, so a stray background in views 0 to 2 fails here.
        EXPECT_EQ(colors.back, k.back);
    }
}

// The payment flag of a type becomes the entry's tag, and AddCommand later picks the command by
// that tag, so the two halves of this test belong together.
TEST(CaseTransTabRules, AddMenuSeparatesFeesFromPayments)
{
    // Entries are sorted by type number, not by the order read: 5, 1, 2, 6 comes out as 1, 2, 5,
    // 6. The separator falls where the flag changes from 0 to 1.
    EXPECT_EQ(entries(CaseTransTabRules::AddMenu(typeXml({{5, 1}, {1, 0}, {2, 0}, {6, 1}}))), "K1:0 K2:0 - K5:1 K6:1");
    // With the same flag throughout there is no change and hence no separator, neither at the
    // start nor at the end.
    EXPECT_EQ(entries(CaseTransTabRules::AddMenu(typeXml({{1, 1}, {2, 1}, {3, 1}}))), "K1:1 K2:1 K3:1");
    // A separator comes at each change of the flag between neighbours, so the flags 0, 1, 0 give
    // two of them; sorting by flag first would give one.
    EXPECT_EQ(entries(CaseTransTabRules::AddMenu(typeXml({{1, 0}, {5, 1}, {9, 0}}))), "K1:0 - K5:1 - K9:0");
    // An empty type list gives an empty menu without a stray separator.
    EXPECT_EQ(entries(CaseTransTabRules::AddMenu(QString())), "");

    const QString guid = QStringLiteral("{C}");
    struct Case
    {
        const char *key;
        const char *tag;
        QString expected;
    };
    // Only the tag "1" leads to a payment; "0", an empty tag and "x" lead to a fee. The type
    // number comes from the key after "K", so K12 gives trans_type=12. An empty key and one
    // without the "K" give no command.
    const Case cases[] = {
        {"K3", "0", "case.newtransfee case_guid={C} trans_type=3"},
        {"K5", "1", "case.newtranspayment case_guid={C} trans_type=5"},
        {"K12", "", "case.newtransfee case_guid={C} trans_type=12"},
        {"K7", "x", "case.newtransfee case_guid={C} trans_type=7"},
        {"", "1", ""},
        {"BILL", "0", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.key);
        const auto command = CaseTransTabRules::AddCommand(QString::fromLatin1(k.key), QString::fromLatin1(k.tag), guid);
        // Stays empty when there is no command, which is what the last two rows expect.
        QString text;
        if (command) {
            text = command->name;
            for (const auto &[name, value] : command->options)
                text += u' ' + name + u'=' + value;
        }
        EXPECT_EQ(text, k.expected);
    }
}

// Print entries carry no tag, so each one ends in a bare colon in the text form.
TEST(CaseTransTabRules, PrintMenuAndDeleteQuestion)
{
    EXPECT_EQ(entries(CaseTransTabRules::PrintMenu()), "BILL: PAYLOG: EXPENSE: - RECVABLE: PAYABLE: QFAVOR:");
    QStringList modules;
    // Print keys are matched without regard to case, as "paylog" and "Expense" show. An empty key
    // and a key of the add menu give no command.
    for (const char *key : {"BILL", "paylog", "Expense", "RECVABLE", "PAYABLE", "QFAVOR", "", "K1"}) {
        const auto command = CaseTransTabRules::PrintCommand(QString::fromLatin1(key), QStringLiteral("{C}"));
        // Takes the option values by position: the case, then "0", then the report module. Their
        // order therefore matters, while their names are not compared. The options are read only
        // when there is a command.
        modules << (command ? command->name + u' ' + command->options.at(0).second + u' ' +
                                  command->options.at(1).second + u' ' + command->options.at(2).second
                            : QStringLiteral("none"));
    }
    EXPECT_EQ(modules, (QStringList{"rpt.runmodal {C} 0 PelkRptService.CaseTransBill",
                                    "rpt.runmodal {C} 0 PelkRptService.CaseTransPayLog",
                                    "rpt.runmodal {C} 0 PelkRptService.CaseTransExpense",
                                    "rpt.runmodal {C} 0 PelkRptService.CaseTransRecvable",
                                    "rpt.runmodal {C} 0 PelkRptService.CaseTransPayable",
                                    "rpt.runmodal {C} 0 PelkRptService.CaseTransQFavor", "none", "none"}));

    const QString fee = QStringLiteral("你确定要删除该费用项目吗？注意：该项目下所有交费记录都将同时被删除！");
    const QString payment = QStringLiteral("你确定要删除该交费记录吗？");
    // Types 1 and 4 get the fee question, which warns that the fee's payments are deleted with it.
    // The neighbours 0 and 5 get the payment question, as do an empty type and one that is no
    // number.
    for (const auto &[type, expected] : std::initializer_list<std::pair<const char *, QString>>{
             {"1", fee}, {"4", fee}, {"5", payment}, {"8", payment}, {"0", payment}, {"", payment}, {"abc", payment}})
        EXPECT_EQ(CaseTransTabRules::DeleteQuestion(QString::fromLatin1(type)), expected) << type;
}

TEST(CaseMaterialRules, ButtonStatesFollowModeRightAndKind)
{
    struct Case
    {
        const char *name;
        bool readOnly;
        bool right;
        // An empty id stands for a folder, which has no material of its own: only adding is
        // possible there.
        const char *id;
        // Empty for the case's own material. A filled one marks a reference, which can be opened
        // and deleted but not edited here.
        const char *refGuid;
        const char *code;
        const char *expected; // add, edit, delete, open
    };
    // Opening is offered for references of any kind and for own web links, whatever the case of
    // the code. Read-only mode clears add, edit and delete but leaves open as it was; a missing
    // right clears all four, even for a web link.
    const Case cases[] = {
        {"own text", false, true, "M", "", "text", "xxx-"},
        {"own web link", false, true, "M", "", "WebLink", "xxxx"},
        {"library reference", false, true, "M", "{L}", "mat", "x-xx"},
        {"case reference", false, true, "M", "{C}", "case", "x-xx"},
        {"unknown type, own", false, true, "M", "", "", "xxx-"},
        {"unknown type, reference", false, true, "M", "{L}", "", "x-xx"},
        {"folder", false, true, "", "", "", "x---"},
        {"read-only: open stays for web links", true, true, "M", "", "weblink", "---x"},
        {"read-only: open stays for references", true, true, "M", "{L}", "mat", "---x"},
        {"no right", false, false, "M", "", "weblink", "----"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const auto s = CaseMaterialRules::ButtonStates(k.readOnly, k.right, QString::fromLatin1(k.id),
                                                       QString::fromLatin1(k.refGuid), QString::fromLatin1(k.code));
        QString got;
        // The order add, edit, delete, open must stay the same as in the expected strings.
        for (bool state : {s.add, s.edit, s.del, s.view})
            got += state ? u'x' : u'-';
        EXPECT_EQ(got, QString::fromLatin1(k.expected));
    }
}

// One row is changed step by step, so each check builds on the values left by the one before.
TEST(CaseMaterialRules, TitleLineWithAndWithoutDate)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("title"), QStringLiteral("合同法解释"));
    row.Add(QStringLiteral("create_emp_name"), QStringLiteral("张律师"));
    // Only the date part reaches the title; the time of day is cut off.
    row.Add(QStringLiteral("_create_time_"), QStringLiteral("2024-03-05 15:00:00"));
    EXPECT_EQ(CaseMaterialRules::TitleLine(QStringLiteral("文字资料"), row), QStringLiteral("[文字资料 - 2024-03-05 张律师添加] 合同法解释"));
    // A text that is no date is left out together with the space after it, while the dash stays:
    // "[文字资料 - 张律师添加]". The raw text must not show up in the title.
    row.GetItemByName(QStringLiteral("_create_time_"))->SetValue(QStringLiteral("不是日期"));
    EXPECT_EQ(CaseMaterialRules::TitleLine(QStringLiteral("文字资料"), row), QStringLiteral("[文字资料 - 张律师添加] 合同法解释"));
    // With neither kind nor name the fixed parts of the brackets remain, giving "[ - 添加]" before
    // the title.
    row.GetItemByName(QStringLiteral("create_emp_name"))->SetValue(QString());
    EXPECT_EQ(CaseMaterialRules::TitleLine(QString(), row), QStringLiteral("[ - 添加] 合同法解释"));
}

TEST(CaseMaterialRules, OpeningLeadsWhereTheKindSays)
{
    // Holds just ref_desc, the address of an own web link; the reference guid and the kind are
    // passed to PlanOpen separately.
    PcuGeneralItems own;
    own.Add(QStringLiteral("ref_desc"), QStringLiteral(" https://example.org/a "));
    // An empty reference guid means own material. The kind is matched without regard to case and
    // the blanks around the address are trimmed.
    auto plan = CaseMaterialRules::PlanOpen({}, QStringLiteral("WEBLINK"), own);
    EXPECT_EQ(plan.kind, CaseMaterialRules::OpenKind::Target);
    EXPECT_EQ(plan.target, QStringLiteral("https://example.org/a"));
    EXPECT_FALSE(plan.textPreview);
    EXPECT_FALSE(plan.preparedFile);
    // Positions in PcuGeneralItems count from 1, so this empties ref_desc, the only item. A web
    // link without an address leads to the blank page, not to an empty target.
    own.Item(1)->SetValue(QString());
    EXPECT_EQ(CaseMaterialRules::PlanOpen({}, QStringLiteral("weblink"), own).target, QStringLiteral("about:blank"));
    // Own material other than a web link has nothing to open, which fits the button states above.
    EXPECT_EQ(CaseMaterialRules::PlanOpen({}, QStringLiteral("text"), own).kind, CaseMaterialRules::OpenKind::Nothing);
    // For a reference the kind decides: "case", in any spelling of its letters, opens the case
    // itself. The other reference tried here, with no kind at all, has to be prepared first.
    EXPECT_EQ(CaseMaterialRules::PlanOpen(QStringLiteral("{C}"), QStringLiteral("Case"), own).kind,
              CaseMaterialRules::OpenKind::OpenCase);
    EXPECT_EQ(CaseMaterialRules::PlanOpen(QStringLiteral("{L}"), QString(), own).kind,
              CaseMaterialRules::OpenKind::PrepareView);

    // Builds the answer that PreparedPlan reads. Saving through PcuGeneralItems escapes the values
    // and gives the row and col elements, so the cases needn't write XML by hand.
    const auto result = [](const char *type, const char *fileType, const QString &file, const QString &link,
                           const char *ext = "") {
        PcuGeneralItems items;
        items.Add(QStringLiteral("type"), QString::fromLatin1(type));
        items.Add(QStringLiteral("filetype"), QString::fromLatin1(fileType));
        items.Add(QStringLiteral("fileextname"), QString::fromLatin1(ext));
        items.Add(QStringLiteral("file"), file);
        items.Add(QStringLiteral("link"), link);
        QString xml;
        items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    };
    // PreparedPlan is given this test by its caller, so which file types count as text is settled
    // here and not in the rule: 3 and 4 in these cases.
    const auto isText = [](qint32 n) { return n == 4 || n == 3; };
    struct Case
    {
        const char *name;
        QString xml;
        QString target;
        bool text;
        bool prepared;
        QString temp;
        // Has a default so that the rows expecting no page kind can leave it out.
        QString kind = {};
    };
    const Case cases[] = {
        {"book: its written file", result("1", "0", "/tmp/b.xml", "file:///tmp/b.xml", "xml"), "file:///tmp/b.xml", false, true, "/tmp/b.xml", "xml"},
        {"book whose link leads elsewhere", result("1", "0", "/tmp/b.xml", "file:///etc/passwd", "xml"), "file:///etc/passwd", false, false, "/tmp/b.xml"},
        {"book without its kind: XML", result("1", "0", "/tmp/b.dat", "file:///tmp/b.dat"), "file:///tmp/b.dat", false, true, "/tmp/b.dat", "xml"},
        {"e-document: the kind its file type names", result("2", "7", "/tmp/a.htm", "file:///tmp/a.htm", "PNG"), "/tmp/a.htm", false, true, "/tmp/a.htm", "png"},
        {"text document", result("2", "4", "/tmp/a.txt", "file:///tmp/a.txt"), "/tmp/a.txt", true, true, "/tmp/a.txt"},
        {"RTF document", result("2", "3", "/tmp/a.rtf", ""), "/tmp/a.rtf", true, true, "/tmp/a.rtf"},
        {"other document", result("2", "1", "/tmp/a.docx", ""), "/tmp/a.docx", false, true, "/tmp/a.docx"},
        {"web link", result("4", "", "", "https://example.org"), "https://example.org", false, false, ""},
        {"web link without address", result("4", "", "", ""), "about:blank", false, false, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces the whole plan left over from the checks above, so no field of an earlier
        // result can carry over into this case.
        plan = CaseMaterialRules::PreparedPlan(k.xml, isText);
        EXPECT_EQ(plan.target, k.target);
        EXPECT_EQ(plan.textPreview, k.text);
        EXPECT_EQ(plan.preparedFile, k.prepared);
        // The temporary file is reported even when the link leads elsewhere, so it doesn't depend
        // on the target or on the prepared flag.
        EXPECT_EQ(plan.tempFile, k.temp);
        EXPECT_EQ(plan.pageKind, k.kind);
    }
}

TEST(CaseMaterialRules, OnlyWebAddressesAndPreparedFilesAreFollowed)
{
    using A = CaseMaterialRules::WebAction;
    struct Case
    {
        const char *target;
        // Says whether the target is a file prepared for viewing. It widens what is accepted only
        // for local files.
        bool prepared;
        A expected;
    };
    const Case cases[] = {
        {"", false, A::Blank},
        {"About:Blank", false, A::Blank},
        {"http://example.org/x", false, A::Browser},
        {" HTTPS://example.org ", false, A::Browser},
        {"https://", false, A::Refuse},
        {"file:///etc/passwd", false, A::Refuse},
        {"javascript:alert(1)", false, A::Refuse},
        {"/usr/bin/xterm", false, A::Refuse},
        {"mailto:a@example.org", false, A::Refuse},
        {"ftp://example.org/a", true, A::Refuse},
        {"relative/book.xml", true, A::Refuse},
        {"file:///tmp/book.xml", true, A::ShowFile},
        {"/tmp/doc.docx", true, A::ShowFile},
    };
    for (const Case &k : cases)
        EXPECT_EQ(CaseMaterialRules::WebActionFor(QString::fromLatin1(k.target), k.prepared), k.expected) << k.target;
}

// The name is joined to the folder with exactly one slash, whether or not the folder ends in one,
// and blanks around the folder are trimmed. The apostrophe in O'Brien must come through unescaped.
// A blank folder gives an empty result, as joining it would yield "/xsl_book.dat" in the root
// folder.
TEST(CaseMaterialRules, TheBookPageLiesInTheSystemDataFolder)
{
    const struct
    {
        const char *folder;
        const char *expected;
    } cases[] = {
        {"/opt/pelk/share/pelk/sysdata/", "/opt/pelk/share/pelk/sysdata/xsl_book.dat"},
        {" /opt/O'Brien/sysdata ", "/opt/O'Brien/sysdata/xsl_book.dat"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CaseMaterialRules::BookStyleSheet(QString::fromLatin1(c.folder)), QString::fromLatin1(c.expected))
            << c.folder;
}
