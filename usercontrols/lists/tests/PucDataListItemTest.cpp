// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a loaded data list in step one row at a time, the selection reads and the column captions.
#include "ListTestSupport.h"

#include "FakeDataAccess.h"

#include "PdsLookupDataMgr.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHeaderView>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pucdatalistitemtest {

namespace {

const QString kParentKey = QStringLiteral("_pguid_");

// P1[C1[G1]] P2[C2] with P2 focused.
QString treeData()
{
    // Gives the rows only; the focus comes from the key the caller hands to LoadData. Each parent
    // stands before its children here.
    return DataXml({
        {{"_guid_", "P1"}, {"_pguid_", ""}, {"case_id", "一"}},
        {{"_guid_", "C1"}, {"_pguid_", "P1"}, {"case_id", "一之一"}},
        {{"_guid_", "G1"}, {"_pguid_", "C1"}, {"case_id", "一之一之一"}},
        {{"_guid_", "P2"}, {"_pguid_", ""}, {"case_id", "二"}},
        {{"_guid_", "C2"}, {"_pguid_", "P2"}, {"case_id", "二之一"}},
    });
}

// One operation on the loaded tree and all that may be seen of it afterwards: result, records,
// events, error and focused row.
struct ItemCase
{
    const char *name;
    // The adds answer true or false, turned into 1 or 0 here. The updates and deletes answer the
    // number of records they touched, or -1 on failure.
    std::function<qint32(PucDataList &)> run;
    qint32 result;
    const char *tree;
    const char *events;
    // An empty text is compared as well, so an operation that merely finds nothing, such as an
    // update of an unknown key, must answer 0 without leaving an error.
    const char *error = "";
    const char *focused = "P2";
    const char *focusFirst = nullptr; // the row focused before the operation, when not P2
};

void PrintTo(const ItemCase &c, std::ostream *out)
{
    *out << c.name;
}

QString row(const char *key, const char *parent, const char *caseId = "新")
{
    // Has no case_name and no case_status, so the record made from it has those cells empty.
    return RowXml({{"_guid_", key}, {"_pguid_", parent}, {"case_id", caseId}});
}

const QList<ItemCase> &itemCases()
{
    // Keys match without regard to case, but the row's own spelling is stored: updating "c1" turns
    // C1 into c1 in the tree. An add index counts among the top records, so with P1 and P2 loaded
    // 0 puts the row first and 3 fails. Adds announce their key, while updates raise no event, and
    // a delete raises one only when it takes the focused row.
    static const QList<ItemCase> cases = {
        {"AddComesLast", [](PucDataList &l) { return qint32(l.AddDataItem(row("X", ""))); }, 1,
         "P1[C1[G1]] P2[C2] X", "DataItemChanged(X)"},
        {"AddAtIndexZeroComesFirst", [](PucDataList &l) { return qint32(l.AddDataItem(row("X", ""), false, true, 0)); },
         1, "X P1[C1[G1]] P2[C2]", "DataItemChanged(X)"},
        {"AddUnderAParentIgnoresTheIndex",
         [](PucDataList &l) { return qint32(l.AddDataItem(row("X", "p2"), false, true, 0)); }, 1, "P1[C1[G1]] P2[C2 X]",
         "DataItemChanged(X)"},
        {"AddUnderAGrandchild", [](PucDataList &l) { return qint32(l.AddDataItem(row("X", "G1"))); }, 1,
         "P1[C1[G1[X]]] P2[C2]", "DataItemChanged(X)"},
        {"AddThatSelects", [](PucDataList &l) { return qint32(l.AddDataItem(row("X", "C1"), true)); }, 1,
         "P1[C1[G1 X]] P2[C2]", "SelectionChanged DataItemChanged(X)", "", "X"},
        {"AddOfAnEmptyText", [](PucDataList &l) { return qint32(l.AddDataItem(QString())); }, 1, "P1[C1[G1]] P2[C2] ",
         "DataItemChanged()"},
        {"AddUnderAMissingParent", [](PucDataList &l) { return qint32(l.AddDataItem(row("X", "nobody"))); }, 0,
         "P1[C1[G1]] P2[C2]", "", "Parent record not found."},
        {"AddAtAnIndexBeyondTheRecords",
         [](PucDataList &l) { return qint32(l.AddDataItem(row("X", ""), false, true, 3)); }, 0, "P1[C1[G1]] P2[C2]", "",
         "无效的过程调用或参数(ERR#: 5)"},
        {"AddOfBrokenXml", [](PucDataList &l) { return qint32(l.AddDataItem(QStringLiteral("<row><col"))); }, 0,
         "P1[C1[G1]] P2[C2]", "", "Failed to load items Xml."},
        {"UpdateOfAChildByAKeyInOtherCase", [](PucDataList &l) { return l.UpdateDataItem(row("c1", "P1", "改")); }, 1,
         "P1[c1[G1]] P2[C2]", ""},
        {"UpdateOfAGrandchild", [](PucDataList &l) { return l.UpdateDataItem(row("G1", "C1", "改")); }, 1,
         "P1[C1[G1]] P2[C2]", ""},
        {"UpdateLeavesChildrenWhenAsked", [](PucDataList &l) { return l.UpdateDataItem(row("C1", "P1"), false); }, 0,
         "P1[C1[G1]] P2[C2]", ""},
        {"UpdateOfAKeyNobodyHolds", [](PucDataList &l) { return l.UpdateDataItem(row("Z", "")); }, 0,
         "P1[C1[G1]] P2[C2]", ""},
        {"UpdateOfBrokenXml", [](PucDataList &l) { return l.UpdateDataItem(QStringLiteral("<row")); }, -1,
         "P1[C1[G1]] P2[C2]", "", "Failed to load items Xml."},
        {"DeleteOfATopRecordTakesItsSubtree", [](PucDataList &l) { return l.DeleteDataItem(QStringLiteral("p1")); }, 1,
         "P2[C2]", ""},
        {"DeleteOfAGrandchild", [](PucDataList &l) { return l.DeleteDataItem(QStringLiteral("G1")); }, 1,
         "P1[C1] P2[C2]", ""},
        {"DeleteLeavesChildrenWhenAsked", [](PucDataList &l) { return l.DeleteDataItem(QStringLiteral("C2"), false); },
         0, "P1[C1[G1]] P2[C2]", ""},
        {"DeleteOfTheFocusedRow", [](PucDataList &l) { return l.DeleteDataItem(QStringLiteral("C2")); }, 1,
         "P1[C1[G1]] P2", "SelectionChanged", "", "P2", "C2"},
        {"DeleteOfAKeyNobodyHolds", [](PucDataList &l) { return l.DeleteDataItem(QStringLiteral("Z")); }, 0,
         "P1[C1[G1]] P2[C2]", ""},
    };
    return cases;
}

class DataListItems : public ::testing::TestWithParam<ItemCase>
{
protected:
    void SetUp() override
    {
        // The last argument makes the list a tree. It has to be set before LoadData, which places
        // the rows under their parents.
        ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_"), {}, {}, kParentKey));
        const ItemCase &c = GetParam();
        ASSERT_TRUE(list.LoadData(treeData(), QString::fromUtf8(c.focusFirst ? c.focusFirst : "P2")));
        // Throws away the events of loading, so the test compares only those of the operation.
        log.take();
    }

    PucDataList list;
    // Declared after the list because it is built from the list's address; members are created in
    // this order and destroyed in reverse.
    EventLog log{&list};
};

TEST_P(DataListItems, ChangeTheRecordsAsTheTableSays)
{
    const ItemCase &c = GetParam();
    // The operation runs first and its error is read right after it, before the other reads call
    // the list again.
    EXPECT_EQ(c.run(list), c.result) << list.GetLastError().toStdString();
    EXPECT_EQ(list.GetLastError(), c.error);
    EXPECT_EQ(TreeText(list), c.tree);
    EXPECT_EQ(log.take(), c.events);
    QString focused;
    list.GetFocusedDataItemKey(focused);
    EXPECT_EQ(focused, c.focused);
}

INSTANTIATE_TEST_SUITE_P(Operations, DataListItems, ::testing::ValuesIn(itemCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The same tree setup as above but without rows, for tests that bring their own data. Events from
// loading stay in the log until a test takes them out.
class DataListRows : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_"), {}, {}, kParentKey)); }

    PucDataList list;
    EventLog log{&list};
};

TEST_F(DataListRows, AnUpdateRewritesEveryHolderAndEmptiesTheCellsItLacks)
{
    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "D"}, {"case_id", "1"}, {"case_name", "甲"}},
                                       {{"_guid_", "D"}, {"case_id", "2"}, {"case_name", "乙"}}})));
    // Both the field "_GUID_" and the key "d" differ in case from what was loaded and still match.
    // The result is 2 because two rows share the key and both are rewritten.
    EXPECT_EQ(list.UpdateDataItem(RowXml({{"_GUID_", "d"}, {"case_name", "丙"}})), 2);
    QString key;
    QString xml;
    ASSERT_TRUE(list.GetDataItemByIndex(1, key, &xml));
    // Reads the second holder to show that the update did not stop at the first. case_id was "2"
    // and is now empty, as the new row does not have it: an update replaces the whole row and does
    // not merge.
    EXPECT_EQ(RowPairs(xml), (TestRow{{"_guid_", "d"}, {"case_id", ""}, {"case_name", "丙"}, {"case_status", ""}}));
}

TEST_F(DataListRows, AnAddThatSelectsNamesItsRowAlsoWhenTheWindowReloadsOnTheSelection)
{
    bool reloaded = false;
    // The log was connected before this handler, so it notes an event before the reload starts.
    // The flag lets the reload happen once; without it the selection change that follows would
    // load again.
    QObject::connect(&list, &PucDataList::SelectionChanged, &list, [&] {
        if (!std::exchange(reloaded, true))
            list.LoadData(QString());
    });
    ASSERT_TRUE(list.AddDataItem(RowXml({{"_guid_", "X"}}), true));
    // The last event still names X, although the handler loaded other data between the selection
    // and that event. The key therefore has to be known before the selection is raised, not read
    // from the record afterwards.
    EXPECT_EQ(log.take(), "SelectionChanged DataItemChanged() SelectionChanged DataItemChanged(X)");
}

TEST_F(DataListRows, UpdateWithChildrenRebuildsTheChildrenInDataOrder)
{
    ASSERT_TRUE(list.LoadData(treeData()));
    // N2 stands before N1 on purpose, so that children sorted by key would fail. C1 and G1 are not
    // in the data and must be gone from P1 afterwards.
    const QString dataset = DataXml({
        {{"_guid_", "P1"}, {"_pguid_", ""}, {"case_id", "一改"}},
        {{"_guid_", "N2"}, {"_pguid_", "P1"}, {"case_id", "新二"}},
        {{"_guid_", "N1"}, {"_pguid_", "P1"}, {"case_id", "新一"}},
    });
    // One rebuilt parent, then each child row updates the records of its key: the new children.
    EXPECT_EQ(list.UpdateDataItemWithChildren(dataset), 3) << list.GetLastError().toStdString();
    EXPECT_EQ(TreeText(list), "P1[N2 N1] P2[C2]");
    EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("N1"))->Value(1), "新一");

    // Broken XML gives 0 here, whereas UpdateDataItem gives -1 for it.
    EXPECT_EQ(list.UpdateDataItemWithChildren(QStringLiteral("<data")), 0);
    // InitializeList accepts a key field that no column has. The calls that work by key are the
    // ones that fail, each with -1, so -1 has to be told apart from 0 for nothing found.
    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("nothing")));
    EXPECT_EQ(list.UpdateDataItemWithChildren(dataset), -1);
    EXPECT_EQ(list.GetLastError(), "Key column not defined in the list - nothing");
    EXPECT_EQ(list.DeleteDataItem(QStringLiteral("P1")), -1);
    QString keys;
    EXPECT_EQ(list.GetSelectedItemKeyList(keys), -1);
}

TEST_F(DataListRows, KeyListOfNoneAndOfThreeSelectedRows)
{
    list.SetMultipleSelection(true);
    ASSERT_TRUE(list.LoadData(treeData(), QStringLiteral("P2")));
    PucListView *grid = list.DataListControl();
    grid->selectionModel()->clearSelection();
    // Filled beforehand to show that the call empties the text when no row is selected, instead of
    // leaving the caller's old keys in it.
    QString keys = QStringLiteral("stale");
    EXPECT_EQ(list.GetSelectedItemKeyList(keys), 0);
    EXPECT_EQ(keys, "");
    EXPECT_FALSE(list.IsItemSelected());

    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("C2"))); // shows P2's child
    grid->selectionModel()->clearSelection();
    log.take();
    // Picks the rows in the order C2, P1, P2, which is not their order in the grid. The key list
    // below must come out as P1, P2, C2, so it follows the rows and not the clicks.
    for (const char *key : {"C2", "P1", "P2"}) {
        const QModelIndex index = grid->ViewIndex(list.GetReportRecordByKeyValue(QString::fromLatin1(key)));
        grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Every change the user makes is one event.
    EXPECT_EQ(log.take(), "SelectionChanged SelectionChanged SelectionChanged");
    EXPECT_EQ(list.GetSelectedItemKeyList(keys), 3);
    EXPECT_EQ(RowPairs(keys), (TestRow{{"_guid_", "P1"}, {"_guid_", "P2"}, {"_guid_", "C2"}}));
}

TEST_F(DataListRows, ConstraintsShowCaptionsAndLeaveTheColumnReadOnly)
{
    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "A"}, {"case_status", "20"}}, {{"_guid_", "B"}, {"case_status", "7"}}})));
    // "19.5" is rounded to 20 and so collides with "办理中", which stands before it. "7", the status
    // of row B, has no entry, so it must be shown as it is.
    const QString lookup = DataXml({{{"_type_", "10"}, {"_name_", "新建"}}, {{"_type_", "20"}, {"_name_", "办理中"}},
                                    {{"_type_", "19.5"}, {"_name_", "半"}}});
    ASSERT_TRUE(list.LoadColumnConstraintsData(QStringLiteral("CASE_STATUS"), lookup, QStringLiteral("_type_"),
                                               QStringLiteral("_name_")))
        << list.GetLastError().toStdString();
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    const qint32 status = list.GetReportControlColItemIndex(QStringLiteral("case_status"));
    const PucColumn &column = model->Column(status);
    EXPECT_FALSE(column.editable);
    EXPECT_EQ(column.DisplayText(QStringLiteral("20")), "办理中"); // 19.5 reads 20 too; the first wins
    EXPECT_EQ(column.DisplayText(QStringLiteral("7")), "7");
    EXPECT_FALSE(model->flags(model->index(0, status)).testFlag(Qt::ItemIsEditable));
    // The row XML keeps the value.
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("A"), xml));
    // The pairs of a row come in column order, so the column's index also finds its pair.
    EXPECT_EQ(RowPairs(xml).at(status).second, "20");

    // A value that is no number fails and keeps the captions; a column the list lacks is passed over.
    EXPECT_FALSE(list.LoadColumnConstraintsData(QStringLiteral("case_status"), DataXml({{{"_type_", ""}, {"_name_", "空"}}}),
                                                QStringLiteral("_type_"), QStringLiteral("_name_")));
    EXPECT_EQ(list.GetLastError(), "类型不匹配(ERR#: 13)");
    EXPECT_EQ(model->Column(status).constraints.size(), 3);
    // A column the list does not have counts as success, so a window may load captions for a
    // column its definition leaves out.
    EXPECT_TRUE(list.LoadColumnConstraintsData(QStringLiteral("charge_type"), lookup, QStringLiteral("_type_"),
                                               QStringLiteral("_name_")));
    EXPECT_EQ(list.GetLastError(), "");
    // No lookup manager has been set here, and the call still succeeds: the missing column settles
    // it first. For a column that exists, the same call without a manager fails with error 91, as
    // a later test shows.
    EXPECT_TRUE(list.LoadColumnConstraints(QStringLiteral("charge_type"), QStringLiteral("s_s_case_charge_type"),
                                           QStringLiteral("_type_"), QStringLiteral("_name_")));
    EXPECT_EQ(list.GetLastError(), "");
}

TEST_F(DataListRows, ADisplayFormatShowsTheTextInItAndKeepsTheValue)
{
    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "A"}, {"case_status", "30.00"}}, {{"_guid_", "B"}, {"case_status", ""}}})));
    // Unlike the captions, a format for an unknown field is refused with false.
    EXPECT_FALSE(list.SetColumnDisplayFormat(QStringLiteral("no_such_field"), QStringLiteral("%s%%")));
    // "%s" takes the cell's text and "%%" stands for one percent sign, so "30.00" shows as
    // "30.00%". An empty cell stays empty and does not show a lone "%".
    ASSERT_TRUE(list.SetColumnDisplayFormat(QStringLiteral("CASE_STATUS"), QStringLiteral("%s%%")));
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    const PucColumn &column = model->Column(list.GetReportControlColItemIndex(QStringLiteral("case_status")));
    EXPECT_EQ(column.DisplayText(QStringLiteral("30.00")), "30.00%");
    EXPECT_EQ(column.DisplayText(QString()), "");
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("A"), xml));
    EXPECT_EQ(RowPairs(xml).at(list.GetReportControlColItemIndex(QStringLiteral("case_status"))).second, "30.00");
    // The format belongs to the column itself and works without a list; text may stand on both
    // sides of the value.
    PucColumn plain;
    plain.displayFormat = QStringLiteral("约 %s 元");
    EXPECT_EQ(plain.DisplayText(QStringLiteral("5")), "约 5 元");
}

TEST_F(DataListRows, ConstraintsFromTheLookupManagersListSortedByValue)
{
    EXPECT_FALSE(list.LoadColumnConstraints(QStringLiteral("case_status"), QStringLiteral("s_s_case_status"),
                                            QStringLiteral("_type_"), QStringLiteral("_name_")));
    EXPECT_EQ(list.GetLastError(), "对象变量或 With 块变量未设置(ERR#: 91)");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakeDataAccess engine;
    engine.on(QStringLiteral("pco.gettableupdateinfo"), FakeDataAccess::Answer::None());
    // The rows travel through a file: the call carries the path, the handler writes the data XML
    // there and the answer itself is empty.
    engine.on(QStringLiteral("pco.getlookupdatatofile"), [](const FakeDataAccess::Call &call) {
        QFile file(call.value(QStringLiteral("file")));
        if (!file.open(QIODevice::WriteOnly))
            return FakeDataAccess::Answer::Fail(QStringLiteral("cannot write"));
        // "30" is written before "4", so neither file order nor sorting as text would give the
        // expected order; only sorting by number puts 4 first.
        file.write(DataXml({{{"_type_", "30"}, {"_name_", "结案"}}, {{"_type_", "4"}, {"_name_", "草稿"}}}).toUtf8());
        return FakeDataAccess::Answer::None();
    });
    // Declared after the folder and the engine it points to, so it is destroyed before them.
    PdsLookupDataMgr manager;
    manager.SetDBAccessEngine(&engine);
    manager.SetLookupDataFolder(folder.path() + u'/');
    manager.SetCacheInfFile(folder.filePath(QStringLiteral("main.lkf")));
    // The list must be known to the manager before the columns ask for it by name; the unknown
    // name at the end of the test is refused.
    ASSERT_TRUE(manager.AddLookupData(QStringLiteral("s_s_case_status"))) << manager.GetLastError().toStdString();

    list.SetLookupDataMgr(&manager);
    ASSERT_TRUE(list.LoadColumnConstraints(QStringLiteral("case_status"), QStringLiteral("s_s_case_status"),
                                           QStringLiteral("_type_"), QStringLiteral("_name_")))
        << list.GetLastError().toStdString();
    const qint32 status = list.GetReportControlColItemIndex(QStringLiteral("case_status"));
    const QList<PucConstraint> constraints = list.DataListControl()->RecordModel()->Column(status).constraints;
    ASSERT_EQ(constraints.size(), 2);
    EXPECT_EQ(constraints.at(0).caption, "草稿");
    EXPECT_EQ(constraints.at(1).value, 30);

    EXPECT_FALSE(list.LoadColumnConstraints(QStringLiteral("case_status"), QStringLiteral("s_s_unknown"),
                                            QStringLiteral("_type_"), QStringLiteral("_name_")));
    // The list passes on the manager's own message. The check after it is needed because two empty
    // texts would be equal as well.
    EXPECT_EQ(list.GetLastError(), manager.GetLastError());
    EXPECT_FALSE(list.GetLastError().isEmpty());
}

} // namespace

} // namespace pucdatalistitemtest
