// SPDX-License-Identifier: GPL-3.0-or-later
// Loading data XML into the data list and reading rows back.
#include "ListTestSupport.h"

#include "PucDataList.h"
#include "PucDataReader.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>


namespace {

const QString kParentKey = QStringLiteral("_pguid_");
// Loaded in lower case, while kGuid2 is already in upper case. The list gives GUID keys back in
// upper case, so comparing with kGuid1.toUpper() shows the change of form, and kGuid2 compares as
// it stands.
const QString kGuid1 = QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
const QString kGuid2 = QStringLiteral("{7F9619FF-8B86-D011-B42D-00C04FC964FF}");

using Loader = bool (PucDataList::*)(const QString &, const QString &);

// One way of loading data XML, with the name the test output shows for it. The loaders share one
// signature, so a pointer to member is enough to swap them.
struct LoaderCase
{
    const char *name;
    Loader load;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LoaderCase &c, std::ostream *out)
{
    *out << c.name;
}

// Runs its tests once per loader, each time on a fresh list, so the loaders are held to the same
// results for flat data. No parent field is set, and the rows hold no path codes.
class DataListLoaders : public ::testing::TestWithParam<LoaderCase>
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on with a list
        // that has no columns.
        ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_"), QStringLiteral("remark"),
                                        QStringLiteral("tag_no")))
            << list.GetLastError().toStdString();
    }

    // The outer brackets are needed because a call binds tighter than .* does. With the key left
    // out, the list selects its first row.
    bool load(const QString &xml, const QString &key = {}) { return (list.*GetParam().load)(xml, key); }

    PucDataList list;
    // Declared after the list because it takes its address. Members are destroyed in reverse
    // order, so the log goes first.
    EventLog log{&list};
};

TEST_P(DataListLoaders, GiveBackEveryRowByFieldNameWhateverItsOrder)
{
    // The first row holds a field name in capitals, a value with spaces around it and a field the
    // list has no column for.
    const QList<TestRow> rows = {
        {{"_guid_", "G1"}, {"CASE_ID", "2024-001"}, {"case_name", " 张三诉李四 "}, {"case_status", "20"},
         {"remark", "预览一"}, {"tag_no", "7"}, {"not_a_column", "x"}},
        // Another order, a missing field, and a name twice (the first wins).
        {{"remark", "预览二"}, {"case_status", "30"}, {"case_id", "2024-002"}, {"_guid_", "G2"}, {"case_id", "late"}},
        {{"_guid_", "G3"}, {"case_name", "王五"}},
    };
    ASSERT_TRUE(load(DataXml(rows))) << list.GetLastError().toStdString();
    // Three rows give one change event for the load as a whole, with no key in its brackets, and
    // then one for the selection.
    EXPECT_EQ(log.take(), "DataItemChanged() SelectionChanged");
    ASSERT_EQ(list.DataCount(), 3);

    // Fields are expected in the list's own order, with an empty value where the row had none. G1
    // loses not_a_column and the spaces around its case_name; G2 keeps 2024-002, not late.
    const QList<TestRow> expected = {
        {{"_guid_", "G1"}, {"case_id", "2024-001"}, {"case_name", "张三诉李四"}, {"case_status", "20"},
         {"remark", "预览一"}, {"tag_no", "7"}},
        {{"_guid_", "G2"}, {"case_id", "2024-002"}, {"case_name", ""}, {"case_status", "30"}, {"remark", "预览二"},
         {"tag_no", ""}},
        {{"_guid_", "G3"}, {"case_id", ""}, {"case_name", "王五"}, {"case_status", ""}, {"remark", ""}, {"tag_no", ""}},
    };
    for (qint32 i = 0; i < 3; ++i) {
        QString key;
        QString xml;
        ASSERT_TRUE(list.GetDataItemByIndex(i, key, &xml)) << list.GetLastError().toStdString();
        // An expected row opens with its _guid_ pair, so the second half of that pair is the key.
        EXPECT_EQ(key, expected.at(i).first().second);
        EXPECT_EQ(RowPairs(xml), expected.at(i)) << "row " << i;
        QString byKey;
        ASSERT_TRUE(list.GetDataItem(key, byKey));
        EXPECT_EQ(byKey, xml);
    }
    // The first row is selected and focused.
    QString focused;
    EXPECT_TRUE(list.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, "G1");
    EXPECT_TRUE(list.IsItemSelected());
}

TEST_P(DataListLoaders, MalformedTextFailsAndLeavesTheListAsItWas)
{
    // Selects the second row, since the first is what the list would choose by itself. If the
    // failed load below reset the selection, the focus check at the end would no longer read G2.
    ASSERT_TRUE(load(DataXml({{{"_guid_", "G1"}}, {{"_guid_", "G2"}}}), QStringLiteral("G2")));
    log.take();
    // The text breaks only at the closing data tag, after the whole G9 field. A loader that filled
    // the list while still reading would change the count or raise an event here.
    EXPECT_FALSE(load(QStringLiteral("<data><row index='1'><col name='_guid_' value='G9'/></data>")));
    EXPECT_EQ(list.GetLastError(), "读取数据出错：数据的格式不正确，请刷新后再试。");
    EXPECT_EQ(list.DataCount(), 2);
    EXPECT_EQ(log.take(), "");
    QString focused;
    EXPECT_TRUE(list.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, "G2");
}

TEST_P(DataListLoaders, EmptyTextOrHeaderAloneIsAnEmptyList)
{
    // Null text, blanks, and data XML without rows. Each pass loads G1 first, so the list is
    // emptied by the load under test and not left empty by the pass before.
    for (const QString &xml : {QString(), QStringLiteral("  "), DataXml({})}) {
        ASSERT_TRUE(load(DataXml({{{"_guid_", "G1"}}})));
        log.take();
        EXPECT_TRUE(load(xml)) << list.GetLastError().toStdString();
        EXPECT_EQ(list.DataCount(), 0);
        // The selection event belongs here too: the focused row G1 has gone.
        EXPECT_EQ(log.take(), "DataItemChanged() SelectionChanged");
        QString key;
        EXPECT_FALSE(list.GetFocusedDataItemKey(key));
    }
}

// An unknown selection key does not fail the load. It returns true, and the last error names the
// key. The list was empty before, so no selection is lost and SelectionChanged stays out.
TEST_P(DataListLoaders, ASelectionKeyNobodyHoldsSelectsNothing)
{
    EXPECT_TRUE(load(DataXml({{{"_guid_", "G1"}}}), QStringLiteral("G7")));
    EXPECT_EQ(list.GetLastError(), "Specified data row can't be found - G7");
    EXPECT_EQ(log.take(), "DataItemChanged()");
    EXPECT_FALSE(list.IsItemSelected());
}

// The lambda turns the case names into test name suffixes, so they must be unique and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Loaders, DataListLoaders,
                         ::testing::Values(LoaderCase{"WellFormat", &PucDataList::LoadWellFormatData},
                                           LoaderCase{"ByName", &PucDataList::LoadData},
                                           LoaderCase{"PathCodesWithoutParentField", &PucDataList::LoadWellFormatData_Tree}),
                         [](const auto &info) { return std::string(info.param.name); });

// Rows fed as a database reader gives them load what the same rows as data XML load: names found
// without regard to ASCII case or surrounding spaces, the first column of a name, a field the rows lack
// empty, values without their surrounding spaces.
TEST(DataListFedRows, LoadWhatTheSameRowsAsDataXmlLoad)
{
    // One column has no name and case_id comes twice, so 2024-001 and late compete for one field.
    const QStringList names{QStringLiteral(" _GUID_ "), QStringLiteral("Case_Name"), QStringLiteral("case_id"),
                            QStringLiteral(""), QStringLiteral("case_id"), QStringLiteral("remark")};
    // Angle brackets and a line break need escaping in XML but pass through a row feed as they
    // are. The second row adds null strings and a remark of one blank.
    const QList<QStringList> rows{
        {QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"), QStringLiteral("  张三 <诉> 李四 "),
         QStringLiteral("2024-001"), QStringLiteral("nameless"), QStringLiteral("late"),
         QStringLiteral("多行\n备注")},
        {QStringLiteral("G2"), QString(), QStringLiteral(" 2024-002"), QString(), QString(), QStringLiteral(" ")},
    };
    QList<TestRow> xmlRows;
    for (const QStringList &row : rows) {
        TestRow pairs;
        for (qsizetype i = 0; i < names.size(); ++i)
            pairs.append({names.at(i), row.at(i)});
        xmlRows.append(pairs);
    }
    PucDataList fromXml;
    PucDataList fromRows;
    for (PucDataList *list : {&fromXml, &fromRows}) {
        ASSERT_TRUE(list->InitializeList(CaseColumns(), QStringLiteral("_guid_"), QStringLiteral("remark"),
                                         QStringLiteral("tag_no")))
            << list->GetLastError().toStdString();
    }
    ASSERT_TRUE(fromXml.LoadData(DataXml(xmlRows), QStringLiteral("G2"))) << fromXml.GetLastError().toStdString();
    EventLog log{&fromRows};
    // The feed is handed two callbacks. It gives the names to onColumns first, then calls onRow
    // once per row with the values in the same order, and its return value says whether reading
    // succeeded.
    const bool loaded = fromRows.LoadDataRows(
        [&](const auto &onColumns, const auto &onRow) {
            onColumns(names);
            // Each row is a copy, so whatever onRow does to its argument leaves rows intact for
            // the failing feed below.
            for (QStringList row : rows)
                onRow(row);
            return true;
        },
        QStringLiteral("G2"));
    ASSERT_TRUE(loaded) << fromRows.GetLastError().toStdString();
    EXPECT_EQ(log.take(), "DataItemChanged() SelectionChanged");
    ASSERT_EQ(fromRows.DataCount(), 2);
    for (qint32 i = 0; i < 2; ++i) {
        QString xmlKey;
        QString xmlRow;
        QString fedKey;
        QString fedRow;
        ASSERT_TRUE(fromXml.GetDataItemByIndex(i, xmlKey, &xmlRow));
        ASSERT_TRUE(fromRows.GetDataItemByIndex(i, fedKey, &fedRow));
        EXPECT_EQ(fedKey, xmlKey);
        EXPECT_EQ(RowPairs(fedRow), RowPairs(xmlRow)) << "row " << i;
    }
    QString focused;
    ASSERT_TRUE(fromRows.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, QStringLiteral("G2"));
    QString first;
    ASSERT_TRUE(fromRows.GetDataItemByIndex(0, first));
    // The key was fed in lower case and is stored in upper case, as a key loaded from XML is.
    EXPECT_EQ(first, QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));

    // A feed that fails leaves the list as it was, with the text of data that does not read.
    const bool failed = fromRows.LoadDataRows([&](const auto &onColumns, const auto &onRow) {
        onColumns(names);
        // A whole row is handed over before the feed reports failure. The count must still be 2
        // afterwards: the row is neither added nor put in place of the old ones.
        QStringList row = rows.first();
        onRow(row);
        return false;
    });
    EXPECT_FALSE(failed);
    // Kept in a variable because the LoadData call below sets the last error anew.
    const QString fedError = fromRows.GetLastError();
    EXPECT_EQ(fromRows.DataCount(), 2);
    EXPECT_FALSE(fromRows.LoadData(QStringLiteral("<data><row")));
    EXPECT_EQ(fedError, fromRows.GetLastError());
    EXPECT_TRUE(fedError.contains(QStringLiteral("读取数据出错"))) << fedError.toStdString();
    EXPECT_EQ(fromRows.DataCount(), 2);
}

// A list whose rows name their parent's key in the field _pguid_, so loading builds a tree.
class DataListTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_"), {}, {}, kParentKey));
    }

    PucDataList list;
    EventLog log{&list};
};

// Of the nine rows four stand at the top: P1, O1, B and S. In the cycle A goes under B, and B,
// which would then have to go under its own child, stays at the top. Siblings keep the order of
// the rows, C1 before C2.
TEST_F(DataListTree, PlacesChildrenBeforeParentsAtAnyDepthAndOrphansAtTheTop)
{
    const QList<TestRow> rows = {
        {{"_guid_", "C1"}, {"_pguid_", "P1"}},   // before its parent
        {{"_guid_", "G1"}, {"_pguid_", "c1"}},   // grandchild, parent key in other case
        {{"_guid_", "P1"}, {"_pguid_", ""}},
        {{"_guid_", "O1"}, {"_pguid_", "nobody"}}, // orphan
        {{"_guid_", "O2"}, {"_pguid_", "O1"}},   // the orphan's child stays with it
        {{"_guid_", "A"}, {"_pguid_", "B"}},     // a cycle breaks at the second of the two
        {{"_guid_", "B"}, {"_pguid_", "A"}},
        {{"_guid_", "S"}, {"_pguid_", "S"}},     // its own parent
        {{"_guid_", "C2"}, {"_pguid_", "P1"}},
    };
    // These two take the parent from its field. The path code loader builds its tree from the
    // codes and is tested below.
    for (Loader load : {&PucDataList::LoadData, &PucDataList::LoadWellFormatData}) {
        ASSERT_TRUE((list.*load)(DataXml(rows), {})) << list.GetLastError().toStdString();
        EXPECT_EQ(TreeText(list), "P1[C1[G1] C2] O1[O2] B[A] S");
        // Collapsed rows keep their children out of the row list.
        EXPECT_EQ(list.DataCount(), 4);
    }
}

// A level of a code is four characters long, so the parent is the code without its last four:
// K001K001K001 goes under K001K001, and that under K001. K01 has three characters and fits no
// level.
TEST_F(DataListTree, PathCodesMakeATreeAndPassOverMalformedCodes)
{
    // The code field is the key as well, as windows set it up.
    const QString definition = ColumnDefinition({{QStringLiteral("path_str"), {}, QStringLiteral("4"),
                                                  QStringLiteral("0")},
                                                 {QStringLiteral("name"), QStringLiteral("名称")}});
    // Sets the list up a second time, so these columns replace the ones from SetUp.
    ASSERT_TRUE(list.InitializeList(definition, QStringLiteral("path_str"), {}, {}, QStringLiteral("path_str")));
    const QList<TestRow> rows = {
        {{"path_str", "K002K001"}, {"name", "子二"}}, // before its parent
        {{"path_str", "K001"}, {"name", "一"}},
        {{"path_str", "K001K001"}, {"name", "一一"}},
        {{"path_str", "K001K001K001"}, {"name", "一一一"}},
        {{"path_str", "K002"}, {"name", "二"}},
        {{"path_str", "K01"}, {"name", "坏"}},       // malformed: passed over
        {{"path_str", ""}, {"name", "空"}},          // malformed: passed over
        {{"path_str", "K009K001"}, {"name", "孤"}},  // no K009: top level
        {{"path_str", "K001K002"}, {"name", "一二"}},
    };
    ASSERT_TRUE(list.LoadWellFormatData_Tree(DataXml(rows))) << list.GetLastError().toStdString();
    EXPECT_EQ(TreeText(list), "K001[K001K001[K001K001K001] K001K002] K002[K002K001] K009K001");
}

TEST_F(DataListTree, SelectsAKeyInOtherLetterCaseAndExpandsEveryRowAbove)
{
    // Three levels, where each parent reference differs in letter case from the key it means:
    // kGuid2 in lower case, and a capital A for the key loaded with a small one.
    const QList<TestRow> rows = {
        {{"_guid_", kGuid2}, {"_pguid_", ""}, {"case_id", "父"}},
        {{"_guid_", "{00000000-0000-0000-0000-00000000000a}"}, {"_pguid_", kGuid2.toLower()}, {"case_id", "子"}},
        {{"_guid_", kGuid1}, {"_pguid_", "{00000000-0000-0000-0000-00000000000A}"}, {"case_id", "孙"}},
    };
    ASSERT_TRUE(list.LoadData(DataXml(rows)));
    EXPECT_EQ(list.DataCount(), 1);
    log.take();

    // Stored in the one GUID form; asked for in any case.
    EXPECT_TRUE(list.SelectDataItem(kGuid1.toLower())) << list.GetLastError().toStdString();
    EXPECT_EQ(log.take(), "SelectionChanged");
    // Both rows above the selected one have been opened, so the count goes from 1 to 3.
    EXPECT_EQ(list.DataCount(), 3);
    QString key;
    QString xml;
    QString parent;
    ASSERT_TRUE(list.GetFocusedDataItemKey(key, &xml, &parent));
    EXPECT_EQ(key, kGuid1.toUpper());
    EXPECT_EQ(parent, "{00000000-0000-0000-0000-00000000000A}");
    // The index counts shown rows: parent 0, child 1, grandchild 2.
    EXPECT_EQ(list.GetDataItemRowIndex(kGuid1), 2);
    EXPECT_EQ(list.GetReportRecordByKeyValue(kGuid1.toUpper())->Value(1), "孙");

    // Here an unknown key does fail the call, unlike in a load, and no event is raised.
    EXPECT_FALSE(list.SelectDataItem(QStringLiteral("{FFFFFFFF-0000-0000-0000-000000000000}")));
    EXPECT_EQ(list.GetLastError(), "Specified data row can't be found - {FFFFFFFF-0000-0000-0000-000000000000}");
    EXPECT_EQ(log.take(), "");
}

// The load still succeeds, but without keys C cannot be matched to P, so both stay at the top. The
// trouble shows in the last error and in later lookups, which give -1.
TEST_F(DataListTree, WithoutTheKeyColumnEveryRowStandsAtTheTop)
{
    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("no_such_key"), {}, {}, kParentKey));
    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "P"}, {"_pguid_", ""}}, {{"_guid_", "C"}, {"_pguid_", "P"}}}),
                              {}));
    EXPECT_EQ(TreeText(list), "P C");
    EXPECT_EQ(list.GetLastError(), "Key column not defined in the list - no_such_key");
    EXPECT_EQ(list.GetDataItemRowIndex(QStringLiteral("P")), -1);
    EXPECT_EQ(list.GetLastError(), "没有找到指定数据。");
}

TEST_F(DataListTree, RowsHandedOverLoadAsTheirTextWould)
{
    // The rows' fields in another order and in other letter case, one the list does not show, and the
    // list's case_status missing.
    PucDataRows rows;
    rows.fields = QStringList{QStringLiteral("_PGUID_"), QStringLiteral("x"), QStringLiteral("CASE_NAME"),
                              QStringLiteral("_guid_"), QStringLiteral("case_id")};
    // Values follow the order of rows.fields. In the first row the parent is empty, x is 1, the
    // name is 父, the key is kGuid2 and the case_id is A-1.
    rows.rows = {{"", "1", "父", kGuid2, "A-1"}, {kGuid2.toLower(), "2", "子", kGuid1, "A-2"}, {"", "3", "孤", "O", ""}};
    ASSERT_TRUE(list.LoadRows(rows)) << list.GetLastError().toStdString();
    EXPECT_EQ(log.take(), "DataItemChanged() SelectionChanged");
    EXPECT_EQ(TreeText(list), QStringLiteral("%1[%2] O").arg(kGuid2, kGuid1.toUpper()));

    PucDataList fromText;
    ASSERT_TRUE(fromText.InitializeList(CaseColumns(), QStringLiteral("_guid_"), {}, {}, kParentKey));
    // The same rows as XML, without x. Fields that are empty above are left out here, and both
    // must read back alike.
    ASSERT_TRUE(fromText.LoadWellFormatData(DataXml({{{"_guid_", kGuid2}, {"case_id", "A-1"}, {"case_name", "父"}},
                                                     {{"_guid_", kGuid1}, {"_pguid_", kGuid2.toLower()},
                                                      {"case_id", "A-2"}, {"case_name", "子"}},
                                                     {{"_guid_", "O"}, {"case_name", "孤"}}})));
    for (const QString &key : {kGuid2, kGuid1, QStringLiteral("O")}) {
        QString handed;
        QString read;
        ASSERT_TRUE(list.GetDataItem(key, handed)) << key.toStdString();
        ASSERT_TRUE(fromText.GetDataItem(key, read));
        EXPECT_EQ(handed, read);
    }
    // The order is that of the list's columns, not of the rows handed over: x is absent,
    // case_status is there although no row had it, and the parent field comes last.
    EXPECT_EQ(list.DataFields(), (QStringList{QStringLiteral("_guid_"), QStringLiteral("case_id"),
                                              QStringLiteral("case_name"), QStringLiteral("case_status"),
                                              kParentKey}));
    // No rows empty the list.
    ASSERT_TRUE(list.LoadRows(PucDataRows{rows.fields, {}}));
    EXPECT_EQ(list.DataCount(), 0);
}

// A list loaded behind another tab selects its first row as a shown one does, and shows that row
// selected when it appears.
TEST(DataListReads, AHiddenListSelectsItsFirstRowAndShowsItWhenShown)
{
    PucDataList list;
    list.resize(400, 300);
    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(list.LoadWellFormatData(DataXml({{{"_guid_", "G1"}}, {{"_guid_", "G2"}}, {{"_guid_", "G3"}}})));
    // Guards the precondition: on a visible list the checks below would say nothing about a hidden
    // one.
    ASSERT_FALSE(list.isVisible());
    QString focused;
    EXPECT_TRUE(list.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, "G1");
    PucListView *view = list.DataListControl();
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0, view->currentIndex().parent()));

    list.show();
    // Lets the pending show and layout events run, so that the rectangle asked for next is the one
    // on screen.
    QCoreApplication::processEvents();
    // The key column is hidden: the row is seen in the number column.
    const QRect first = view->visualRect(view->currentIndex().siblingAtColumn(1));
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(first.top(), 0);
    // A shown list loads and selects the same way.
    ASSERT_TRUE(list.LoadWellFormatData(DataXml({{{"_guid_", "G4"}}, {{"_guid_", "G5"}}})));
    EXPECT_TRUE(list.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, "G4");
    EXPECT_EQ(view->visualRect(view->currentIndex().siblingAtColumn(1)).top(), 0);
}

TEST(DataListReads, GetDataItemByIndexOutsideTheRowsFails)
{
    PucDataList list;
    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "G1"}}})));
    // One below and one past the single valid index, 0.
    for (qint32 index : {-1, 1}) {
        // Filled beforehand, so the checks below show that a failed read empties its outputs and
        // does not just leave them alone.
        QString key = QStringLiteral("stale");
        QString xml = QStringLiteral("stale");
        EXPECT_FALSE(list.GetDataItemByIndex(index, key, &xml));
        EXPECT_EQ(list.GetLastError(), "数据行索引值无效。");
        EXPECT_EQ(key, "");
        EXPECT_EQ(xml, "");
    }
    QString xml = QStringLiteral("stale");
    EXPECT_FALSE(list.GetDataItem(QStringLiteral("G2"), xml));
    EXPECT_EQ(list.GetLastError(), "Specified data row can't be found - G2");
    EXPECT_EQ(xml, "");
}

} // namespace
