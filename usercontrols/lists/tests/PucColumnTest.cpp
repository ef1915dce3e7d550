// SPDX-License-Identifier: GPL-3.0-or-later
// Column definitions as the lists read them, and what InitializeList makes of them.
#include "ListTestSupport.h"

#include "PucColumn.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "XmlDocument.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A definition of one column whose attributes are exactly these (absent ones are left out).
QString oneColumn(const TestRow &attributes)
{
    // The text is built through a document rather than by joining strings, so the values need no
    // escaping here. An empty attribute list leaves a bare "col" element under the root, which is
    // how the defaults are tested.
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
    // An attribute given as "" is set all the same, and is a different case from one left out:
    // with width="" the column reads 0, while without the attribute it keeps the default width.
    for (const auto &[name, value] : attributes)
        col.setAttribute(name, value);
    return doc.xml();
}

// One row of the table: the attributes to write, and either the column they must read as or the
// error they must give.
struct ColumnCase
{
    const char *name;
    TestRow attributes;
    // What the column reads as; ignored when failure is set.
    PucColumn expected;
    // Null means the definition has to be read. Otherwise it is the exact error text, and the test
    // compares no column.
    const char *failure = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColumnCase. Without it a failing case would be reported as a dump of bytes instead of its name.
void PrintTo(const ColumnCase &c, std::ostream *out)
{
    *out << c.name;
}

// Starts from a default PucColumn, so a case spells out just the members its attributes change.
// The test still compares the others, which catches an attribute that disturbs a member it should
// leave alone.
PucColumn column(std::function<void(PucColumn &)> change)
{
    PucColumn c;
    change(c);
    return c;
}

const QList<ColumnCase> &columnCases()
{
    // Built once, on the first call, and handed out by reference. A new row needs a name of
    // letters, digits or underscores that no other row has, as the name becomes part of the test's
    // name.
    static const QList<ColumnCase> cases = {
        {"NoAttributesTakeTheDefaults", {}, PucColumn()},
        {"EmptyAttributesReplaceTheDefaults",
         {{"field", ""}, {"caption", ""}, {"capalign", ""}, {"align", ""}, {"width", ""}},
         column([](PucColumn &c) {
             // Empty texts count as given. The header goes to the centre and the width to 0, while
             // the empty align, field and caption must come out equal to what PucColumn starts
             // with.
             c.headerAlignment = Qt::AlignHCenter;
             c.width = 0;
         })},
        {"CapalignRInCapitalsIsRight", {{"capalign", "R"}, {"align", "R"}},
         column([](PucColumn &c) {
             c.headerAlignment = Qt::AlignRight;
             c.cellAlignment = Qt::AlignRight;
         })},
        {"OtherAlignmentTexts", {{"capalign", "x"}, {"align", "x"}},
         column([](PucColumn &c) { c.headerAlignment = Qt::AlignHCenter; })},
        {"CentredCells", {{"capalign", "C"}, {"align", "C"}},
         column([](PucColumn &c) {
             // "C" centres header and cells alike. An unknown text such as "x" in the case before
             // centres the header but leaves the cells at their default, so the two attributes do
             // not share one fallback.
             c.headerAlignment = Qt::AlignHCenter;
             c.cellAlignment = Qt::AlignHCenter;
         })},
        {"WidthInPixelsText", {{"width", "80px"}}, column([](PucColumn &c) { c.width = 80; })},
        {"WidthOfLetters", {{"width", "abc"}}, column([](PucColumn &c) { c.width = 0; })},
        {"WidthHalfDownToEven", {{"width", "12.5"}}, column([](PucColumn &c) { c.width = 12; })},
        {"WidthHalfUpToEven", {{"width", "13.5"}}, column([](PucColumn &c) { c.width = 14; })},
        {"FieldAndCaptionAsWritten", {{"field", "Case_No"}, {"caption", "卷宗编号"}},
         column([](PucColumn &c) {
             c.field = QStringLiteral("Case_No");
             c.caption = QStringLiteral("卷宗编号");
         })},
        {"AnyNonZeroNumberSetsAFlag",
         {{"visible", "80"}, {"editable", "-1"}, {"treecolumn", " 2 "}, {"sortable", "0"}, {"removable", "0.0"}},
         column([](PucColumn &c) {
             // Flags are read as numbers, not as words: "-1" and " 2 " with its blanks are true,
             // "0" and "0.0" are false. The "80" for visible has no line here because the result
             // equals the default.
             c.editable = true;
             c.treeColumn = true;
             c.sortable = false;
             c.removable = false;
         })},
        {"ZeroFlagsClear", {{"visible", "0"}, {"selectable", "0"}, {"resizable", "0"}},
         column([](PucColumn &c) {
             c.visible = false;
             c.selectable = false;
             c.resizable = false;
         })},
        {"AmountForm", {{"form", "Amount"}}, column([](PucColumn &c) { c.form = PucColumn::Form::Amount; })},
        {"DateForm", {{"form", "date"}}, column([](PucColumn &c) { c.form = PucColumn::Form::Date; })},
        {"DateTimeForm", {{"form", "datetime"}}, column([](PucColumn &c) { c.form = PucColumn::Form::DateTime; })},
        {"OtherFormIsText", {{"form", "money"}}, PucColumn()},
        {"WordFlagFails", {{"visible", "yes"}}, {}, "类型不匹配(ERR#: 13)"},
        {"EmptyFlagFails", {{"editable", ""}}, {}, "类型不匹配(ERR#: 13)"},
    };
    return cases;
}

// Holds nothing but the parameter. Each case makes its own list in the test body, so no columns
// carry over from one case to the next.
class ColumnAttributes : public ::testing::TestWithParam<ColumnCase>
{
};

TEST_P(ColumnAttributes, ReadsAsTheTableSays)
{
    const ColumnCase &c = GetParam();
    PucDataList list;
    // The second argument names the key field. No case defines a column called "field", so this
    // also shows that a definition is accepted when its key column is missing; calls that need the
    // key report that later.
    const bool read = list.InitializeList(oneColumn(c.attributes), QStringLiteral("field"));
    // A failed definition must leave no column behind, not even a half-read one. The return is
    // needed because there is then no column 0 to look at and the expected column was left unset.
    if (c.failure) {
        EXPECT_FALSE(read);
        EXPECT_EQ(list.GetLastError(), c.failure);
        EXPECT_EQ(list.DataListControl()->RecordModel()->ColumnCount(), 0);
        return;
    }
    ASSERT_TRUE(read) << list.GetLastError().toStdString();
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    // Has to be an ASSERT: Column(0) below may be read only when the column exists.
    ASSERT_EQ(model->ColumnCount(), 1);
    const PucColumn &got = model->Column(0);
    const PucColumn &want = c.expected;
    EXPECT_EQ(got.field, want.field);
    EXPECT_EQ(got.caption, want.caption);
    EXPECT_EQ(got.headerAlignment, want.headerAlignment);
    EXPECT_EQ(got.cellAlignment, want.cellAlignment);
    // Trailing letters are dropped ("80px" gives 80) and a text without a number gives 0. Halves
    // go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14, so adding a half and cutting
    // off would fail the first of these.
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.visible, want.visible);
    EXPECT_EQ(got.selectable, want.selectable);
    EXPECT_EQ(got.resizable, want.resizable);
    EXPECT_EQ(got.removable, want.removable);
    EXPECT_EQ(got.editable, want.editable);
    EXPECT_EQ(got.sortable, want.sortable);
    EXPECT_EQ(got.treeColumn, want.treeColumn);
    EXPECT_EQ(got.form, want.form);
    // The grid shows what the column says.
    EXPECT_EQ(list.DataListControl()->isColumnHidden(0), !want.visible);
    // The column stores the horizontal part alone and the model adds the vertical centring, so
    // capalign "R" has to arrive here as AlignRight | AlignVCenter.
    EXPECT_EQ(Qt::Alignment(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
              want.headerAlignment | Qt::AlignVCenter);
}

// Takes the test names from the table, so a failure or a filter shows
// Definitions/ColumnAttributes.ReadsAsTheTableSays/WidthOfLetters instead of a number.
INSTANTIATE_TEST_SUITE_P(Definitions, ColumnAttributes, ::testing::ValuesIn(columnCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// A list shows amounts and dates in the one shown form, whatever the locale; coded values show their
// captions first; the record keeps its stored text.
TEST(InitializeList, FormColumnsShowTheirValuesInTheOneShownForm)
{
    PucDataList list;
    // The columns are numbered in the order written: k is 0, amt 1, day 2, at 3 and txt 4. The
    // reads below use these numbers.
    ASSERT_TRUE(list.InitializeList(
        QStringLiteral("<def><col field='k'/><col field='amt' form='amount'/><col field='day' form='date'/>"
                       "<col field='at' form='datetime'/><col field='txt'/></def>"),
        QStringLiteral("k")));
    // amt and txt hold the same "50000", so the difference between "50,000.00" and "50000" on
    // screen can come only from the column's form and not from the value.
    ASSERT_TRUE(list.LoadWellFormatData(
        QStringLiteral("<data><row><col name='k' value='1'/><col name='amt' value='50000'/>"
                       "<col name='day' value='2026-12-28 00:00:00'/><col name='at' value='2026-12-28 00:50:11'/>"
                       "<col name='txt' value='50000'/></row></data>"),
        QString()));
    PucListView *view = list.DataListControl();
    PucRecord *record = view->RowRecord(0);
    ASSERT_NE(record, nullptr);
    const QStringList shown{view->ShownText(record, 1), view->ShownText(record, 2), view->ShownText(record, 3),
                            view->ShownText(record, 4)};
    EXPECT_EQ(shown, (QStringList{QStringLiteral("50,000.00"), QStringLiteral("2026-12-28"),
                                  QStringLiteral("2026-12-28 00:50"), QStringLiteral("50000")}));
    // The form works on the shown text alone. The record still has the plain "50000" and the
    // seconds ":11" that the date and time form leaves out, so nothing is lost when the row is
    // written back.
    EXPECT_EQ(record->Value(1), QStringLiteral("50000"));
    EXPECT_EQ(record->Value(3), QStringLiteral("2026-12-28 00:50:11"));
}

TEST(InitializeList, AFailedDefinitionLeavesColumnsAndFieldNamesAsTheyWere)
{
    PucDataList list;
    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "G1"}, {"case_id", "2024-001"}}})));

    // The text breaks off inside an element, so it fails as XML before any column is read. The
    // next definition is well formed and fails later, on a flag.
    EXPECT_FALSE(list.InitializeList(QStringLiteral("<def><col field='x'"), QStringLiteral("x")));
    EXPECT_EQ(list.GetLastError(), "Invalid Data List Column Definition.");
    // Column "a" is fine and only "b" has the bad flag "yes". A reader that put each column into
    // the list as it went would already have replaced the old ones when it failed.
    const QString flagFails = ColumnDefinition({{QStringLiteral("a"), QStringLiteral("甲")},
                                                {QStringLiteral("b"), QStringLiteral("乙"), QStringLiteral("9"),
                                                 QStringLiteral("yes")}});
    EXPECT_FALSE(list.InitializeList(flagFails, QStringLiteral("a")));
    EXPECT_EQ(list.GetLastError(), "类型不匹配(ERR#: 13)");

    // The four columns of CaseColumns are still there: _guid_, case_id, case_name and case_status.
    // The new definitions would have left one or two.
    EXPECT_EQ(list.DataListControl()->RecordModel()->ColumnCount(), 4);
    QString key;
    EXPECT_TRUE(list.GetDataItemByIndex(0, key));
    EXPECT_EQ(key, "G1"); // the key field is still "_guid_"
}

// A definition is read once a process: a list given it again, after another list changed its own
// columns and after many other definitions, gets the columns the text says; a bad one fails each time.
TEST(InitializeList, ADefinitionGivenAgainReadsAsItsText)
{
    const QString definition = ColumnDefinition({{QStringLiteral("_guid_"), {}, QStringLiteral("0"), QStringLiteral("0")},
                                                 {QStringLiteral("case_status"), QStringLiteral("状态")},
                                                 {QStringLiteral("name"), QStringLiteral("名称"), QStringLiteral("120")}});
    // One text a column: field, caption, width, visible, editable, number of constraints, and
    // whether the grid hides it. The last two are what the first list changes below, so a change
    // leaking into another list shows up here.
    const auto shape = [](const PucDataList &list) {
        QStringList parts;
        const PucRecordModel *model = list.DataListControl()->RecordModel();
        for (qint32 i = 0; i < model->ColumnCount(); ++i) {
            const PucColumn &c = model->Column(i);
            parts << c.field + u'|' + c.caption + u'|' + QString::number(c.width) + u'|' +
                         QString::number(c.visible) + u'|' + QString::number(c.editable) + u'|' +
                         QString::number(c.constraints.size()) + u'|' +
                         QString::number(list.DataListControl()->isColumnHidden(i));
        }
        return parts;
    };
    // The first text reads: field "_guid_", no caption, width 0, not visible, not editable, no
    // constraints, hidden in the grid.
    const QStringList expected{QStringLiteral("_guid_||0|0|0|0|1"), QStringLiteral("case_status|状态|80|1|0|0|0"),
                               QStringLiteral("name|名称|120|1|0|0|0")};
    PucDataList first;
    ASSERT_TRUE(first.InitializeList(definition, QStringLiteral("_guid_")));
    EXPECT_EQ(shape(first), expected);
    // The first list's own changes: captions for a coded column, a column hidden by the user.
    ASSERT_TRUE(first.LoadColumnConstraintsData(QStringLiteral("case_status"),
                                                DataXml({{{"_type_", "10"}, {"_name_", "新建"}}}),
                                                QStringLiteral("_type_"), QStringLiteral("_name_")));
    first.DataListControl()->SetColumnVisible(2, false);

    PucDataList second;
    ASSERT_TRUE(second.InitializeList(definition, QStringLiteral("_guid_")));
    // If lists shared their columns instead of each having its own, case_status would show one
    // constraint here in place of 0, and name would end in 1 for hidden.
    EXPECT_EQ(shape(second), expected);

    // A hundred different texts, f0 to f99, each of which must give its own field and not that of
    // an earlier text. After them the first definition is given once more and must still read the
    // same.
    for (int i = 0; i < 100; ++i) {
        PucDataList other;
        ASSERT_TRUE(other.InitializeList(ColumnDefinition({{QStringLiteral("f%1").arg(i), QStringLiteral("列")}}),
                                         QStringLiteral("f0")));
        EXPECT_EQ(other.DataListControl()->RecordModel()->Column(0).field, QStringLiteral("f%1").arg(i));
    }
    PucDataList third;
    ASSERT_TRUE(third.InitializeList(definition, QStringLiteral("_guid_")));
    EXPECT_EQ(shape(third), expected);

    const QString bad = ColumnDefinition({{QStringLiteral("a"), QStringLiteral("甲"), QStringLiteral("9"), QStringLiteral("yes")}});
    // The second round matters: a bad text met before must fail again with the same message, and
    // must not come back as a definition without columns.
    for (int i = 0; i < 2; ++i) {
        PucDataList list;
        EXPECT_FALSE(list.InitializeList(bad, QStringLiteral("a")));
        EXPECT_EQ(list.GetLastError(), "类型不匹配(ERR#: 13)");
        EXPECT_EQ(list.DataListControl()->RecordModel()->ColumnCount(), 0);
    }
}

TEST(InitializeList, FindsFieldsWithoutRegardToCaseAndTheFirstOfTwo)
{
    PucDataList list;
    const QString definition = ColumnDefinition({{QStringLiteral("_guid_"), {}},
                                                 {QStringLiteral("name"), QStringLiteral("名称")},
                                                 {QStringLiteral("NAME"), QStringLiteral("又一名称")}});
    ASSERT_TRUE(list.InitializeList(definition, QStringLiteral("_guid_")));
    // "Name" fits both column 1 ("name") and column 2 ("NAME"), and the lower index wins. An
    // unknown field is an ordinary answer of -1 and leaves the last error empty.
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("_GUID_")), 0);
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("Name")), 1);
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("missing")), -1);
    EXPECT_EQ(list.GetLastError(), "");
}

// Reads the chooser as the user sees it, finding the submenu by its object name among the list's
// children. It exists from construction on, so this also works before the first InitializeList.
// Renaming the menu breaks this helper and entries().
QStringList offered(const PucDataList &list, bool *enabledSubmenu = nullptr)
{
    auto *submenu = list.findChild<QMenu *>(QStringLiteral("mCColumns"));
    if (enabledSubmenu)
        *enabledSubmenu = submenu->isEnabled();
    QStringList items;
    for (QAction *item : submenu->actions())
        items << item->text() + (item->isEnabled() ? QString() : QStringLiteral("(disabled)"));
    return items;
}

TEST(InitializeList, TheChooserOffersCaptionedSelectableColumns)
{
    PucDataList list;
    // Starts as true so that the EXPECT_FALSE below proves the helper wrote it. A new list has a
    // single entry without text, in a disabled submenu.
    bool enabled = true;
    EXPECT_EQ(offered(list, &enabled), QStringList{""});
    EXPECT_FALSE(enabled);

    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    EXPECT_EQ(offered(list, &enabled), (QStringList{"卷宗编号", "名　　称", "卷宗状态(disabled)"}));
    EXPECT_TRUE(enabled);

    // Only "a" may be offered: "b" has no caption to show, and "c" has one but is marked
    // selectable=0.
    const QString fewer = ColumnDefinition({{QStringLiteral("a"), QStringLiteral("甲")},
                                            {QStringLiteral("b"), {}},
                                            {QStringLiteral("c"), QStringLiteral("丙"), QStringLiteral("9"),
                                             QStringLiteral("1"), QStringLiteral("selectable=0")}});
    ASSERT_TRUE(list.InitializeList(fewer, QStringLiteral("a")));
    EXPECT_EQ(offered(list, &enabled), QStringList{"甲"});

    // A root without any column is a valid definition, not an error. It removes the columns and
    // takes the chooser back to the state of a new list.
    ASSERT_TRUE(list.InitializeList(QStringLiteral("<columns/>"), QStringLiteral("a")));
    EXPECT_EQ(list.DataListControl()->RecordModel()->ColumnCount(), 0);
    EXPECT_EQ(offered(list, &enabled), QStringList{""});
    EXPECT_FALSE(enabled);
}

// Each entry of the chooser as "caption:column:checked", the check mark "x" or "-".
QStringList entries(const PucDataList &list)
{
    // The entry's data is the column it switches. "none" stands for an entry without data, so that
    // a missing number cannot be mistaken for column 0.
    QStringList items;
    for (QAction *item : list.findChild<QMenu *>(QStringLiteral("mCColumns"))->actions())
        items << item->text() + u':' + (item->data().isValid() ? item->data().toString() : QStringLiteral("none")) + u':'
                     + (item->isChecked() ? u'x' : u'-');
    return items;
}

// A chooser built again (a new definition, columns added one by one) offers its entries as a new one
// would: in column order, unchecked but for the first, which keeps its mark; none left over.
TEST(InitializeList, TheChooserBuiltAgainOffersItsEntriesAsANewOne)
{
    struct Row
    {
        const char *name;
        QString definition;
        QStringList expected;
    };
    // "k" in the middle is not offered, so "乙" is the second entry but belongs to column 2. That
    // gives "乙:2:-" and shows that the number is the column's index, not the entry's place in the
    // menu.
    const QString two = ColumnDefinition({{QStringLiteral("a"), QStringLiteral("甲")},
                                          {QStringLiteral("k"), {}, QStringLiteral("4"), QStringLiteral("0"),
                                           QStringLiteral("selectable=0")},
                                          {QStringLiteral("b"), QStringLiteral("乙")}});
    const QString five = ColumnDefinition({{QStringLiteral("a"), QStringLiteral("甲")},
                                           {QStringLiteral("b"), QStringLiteral("乙")},
                                           {QStringLiteral("c"), QStringLiteral("丙")},
                                           {QStringLiteral("d"), QStringLiteral("丁")},
                                           {QStringLiteral("e"), QStringLiteral("戊")}});
    // In the last row no column is offered, and the one remaining entry loses its caption but
    // keeps its mark and its data: the 1 in ":1:x" is the column that "卷宗编号", the first entry
    // before, stood for.
    const Row rows[] = {
        {"fewer columns", two, {"甲:0:x", "乙:2:-"}},
        {"more columns", five, {"甲:0:x", "乙:1:-", "丙:2:-", "丁:3:-", "戊:4:-"}},
        {"none offered",
         ColumnDefinition({{QStringLiteral("a"), QStringLiteral("甲"), QStringLiteral("80"), QStringLiteral("1"),
                            QStringLiteral("selectable=0")}}),
         {":1:x"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PucDataList list;
        ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
        ASSERT_EQ(entries(list), (QStringList{"卷宗编号:1:-", "名　　称:2:-", "卷宗状态:3:-"}));
        // Marks every entry first. A later entry taken over from the old menu with its mark would
        // then end in "x", where only the first may.
        for (QAction *item : list.findChild<QMenu *>(QStringLiteral("mCColumns"))->actions())
            item->setChecked(true);
        ASSERT_TRUE(list.InitializeList(row.definition, QStringLiteral("a")));
        EXPECT_EQ(entries(list), row.expected);
        // Counts the actions below the list itself, not just those in the menu, so an old action
        // that was taken out of the menu but never deleted is found too.
        EXPECT_EQ(list.findChildren<QAction *>(QStringLiteral("mCCColumn")).size(), row.expected.size());
    }
}

} // namespace
