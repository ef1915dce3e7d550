// SPDX-License-Identifier: GPL-3.0-or-later
// A list's record model and sort proxy handed on to the next list made: found as new ones, never
// while their last list or anybody else still holds them.
#include "ListTestSupport.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecordModel.h"
#include "PucSortProxy.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Named: the test programs are built as one unit, where unnamed namespaces meet.
namespace handedon {

// Column positions matter to usedList: name is column 1, which it sorts and filters by, and kind
// is column 2, which it groups by.
QString nameColumns()
{
    return ColumnDefinition({
        {QStringLiteral("_guid_"), {}, QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("selectable=0")},
        {QStringLiteral("name"), QStringLiteral("名称"), QStringLiteral("120"), QStringLiteral("1"), {}},
        {QStringLiteral("kind"), QStringLiteral("类别"), QStringLiteral("60"), QStringLiteral("1"), {}},
    });
}

// The filter "第1" set in usedList matches N1 and N3 but not N2, and the kinds put N1 and N3 in one
// group and N2 in another. Leftover state would therefore show.
QString nameRows()
{
    return DataXml({
        {{"_guid_", "N1"}, {"name", "第10号"}, {"kind", "甲"}},
        {{"_guid_", "N2"}, {"name", "第2号"}, {"kind", "乙"}},
        {{"_guid_", "N3"}, {"name", "第1号"}, {"kind", "甲"}},
    });
}

// The case_id values run against the loading order: loaded as C1, C2, sorted ascending as C2, C1.
// A sort that did nothing cannot pass for one that worked.
QString caseRows()
{
    return DataXml({
        {{"_guid_", "C1"}, {"case_id", "B"}, {"case_name", "乙案"}, {"case_status", "1"}},
        {{"_guid_", "C2"}, {"case_id", "A"}, {"case_name", "甲案"}, {"case_status", "2"}},
    });
}

// Gives the keys as the list shows them, so sorting changes their order and a filter on the proxy
// shortens the result.
QStringList keysInRowOrder(PucDataList &list)
{
    QStringList keys;
    for (qint32 i = 0; i < list.DataCount(); ++i) {
        QString key;
        list.GetDataItemByIndex(i, key);
        keys << key;
    }
    return keys;
}

// A list left with everything a list may leave on its models: columns, rows, a sort, groups, icons,
// a filter set on the proxy from outside and names.
std::unique_ptr<PucDataList> usedList()
{
    // EXPECT is used here because GoogleTest's ASSERT macros return without a value and so cannot
    // stand in a function that returns one.
    auto list = std::make_unique<PucDataList>();
    EXPECT_TRUE(list->InitializeList(nameColumns(), QStringLiteral("_guid_")));
    EXPECT_TRUE(list->LoadData(nameRows()));
    PucListView *grid = list->DataListControl();
    grid->SortByColumn(1, false);
    grid->SetGroupColumn(2);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    // The icon number 7 is the one the next test looks up again to see that the icons were
    // cleared.
    grid->SetIcon(7, QIcon(picture));
    grid->SortModel()->setFilterRegularExpression(QRegularExpression(QStringLiteral("第1")));
    grid->SortModel()->setFilterKeyColumn(1);
    grid->SortModel()->setObjectName(QStringLiteral("used"));
    grid->RecordModel()->setObjectName(QStringLiteral("used"));
    // The caller owns the list, and destroying it is what releases the models for the next one.
    return list;
}

// First checks that no setting of the old list is left, then that the wiring between models and
// view still works by loading, sorting, selecting and filtering.
TEST(ListModelsHandedOn, TheNextListFindsThemAsNewAndSortsSelectsAndFiltersAsUsual)
{
    auto first = usedList();
    // A QPointer turns null when its object is deleted, so after the reset it tells a model kept
    // for later from one that was freed.
    const QPointer<PucRecordModel> firstRecords = first->DataListControl()->RecordModel();
    const QPointer<PucSortProxy> firstSorter = first->DataListControl()->SortModel();
    first.reset();
    ASSERT_FALSE(firstRecords.isNull());
    ASSERT_FALSE(firstSorter.isNull());

    PucDataList list;
    PucListView *grid = list.DataListControl();
    // The same two objects, wired already: what this list is spared.
    ASSERT_EQ(grid->RecordModel(), firstRecords);
    ASSERT_EQ(grid->SortModel(), firstSorter);
    const PucRecordModel *records = grid->RecordModel();
    PucSortProxy *sorter = grid->SortModel();
    // From here on each thing usedList set is checked to be back at its starting value: columns,
    // rows, grouping, icon, sort, filter and names.
    EXPECT_EQ(records->ColumnCount(), 0);
    EXPECT_EQ(records->TopCount(), 0);
    EXPECT_EQ(records->GroupColumn(), -1);
    EXPECT_TRUE(records->IconOf(7).isNull());
    EXPECT_EQ(sorter->sortColumn(), -1);
    EXPECT_EQ(sorter->filterRegularExpression().pattern(), "");
    EXPECT_EQ(sorter->filterKeyColumn(), 0);
    // Cleaning the proxy must not go as far as Qt's own default, the display role: the list sorts
    // by the record model's SortRole.
    EXPECT_EQ(sorter->sortRole(), int(PucRecordModel::SortRole));
    EXPECT_TRUE(sorter->dynamicSortFilter());
    EXPECT_EQ(sorter->sourceModel(), records);
    EXPECT_EQ(records->objectName(), "");
    EXPECT_EQ(sorter->objectName(), "");
    // The cast selects QObject's parent() without arguments, the owner, and not the model's
    // parent() of an index. The new view must own both models, or they would not follow its
    // lifetime.
    EXPECT_EQ(static_cast<const QObject *>(records)->parent(), grid);
    EXPECT_EQ(sorter->parent(), grid);
    EXPECT_EQ(grid->model(), sorter);
    EXPECT_EQ(grid->RowCount(), 0);

    // The list works as a new one: its own columns and rows, in the model's order, then sorted.
    EventLog log(&list);
    ASSERT_TRUE(list.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(list.LoadData(caseRows()));
    EXPECT_EQ(keysInRowOrder(list), (QStringList{"C1", "C2"}));
    // The old list was grouped by column 2, and loading new columns must not bring that back.
    EXPECT_EQ(grid->GroupColumn(), -1);
    const qint32 caseId = list.GetReportControlColItemIndex(QStringLiteral("case_id"));
    grid->SortByColumn(caseId, true);
    // Ascending by case_id puts A, which is C2, before B, which is C1.
    EXPECT_EQ(keysInRowOrder(list), (QStringList{"C2", "C1"}));
    // Takes out what loading and sorting logged, so that the check after the selection is not met
    // by an earlier event.
    log.take();
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("C1")));
    EXPECT_TRUE(log.take().contains("SelectionChanged"));
    QString focused;
    ASSERT_TRUE(list.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, "C1");
    // A filter set now applies to this list's rows.
    sorter->setFilterKeyColumn(caseId);
    // Only C2 has the case_id "A", so one key is left.
    sorter->setFilterRegularExpression(QRegularExpression(QStringLiteral("^A$")));
    EXPECT_EQ(keysInRowOrder(list), (QStringList{"C2"}));
}

// Connections made from outside do not bar the handing on by themselves. What counts is whether
// any are left when the list goes.
TEST(ListModelsHandedOn, AReceiverGoneBeforeItsListLeavesTheModelsToTheNext)
{
    auto first = std::make_unique<PucDataList>();
    const QPointer<PucRecordModel> firstRecords = first->DataListControl()->RecordModel();
    int resets = 0;
    {
        // The listener lives only in this block. Qt drops a receiver's connections when it is
        // destroyed, so none is left when the list is reset below.
        QObject listener;
        QObject::connect(firstRecords.data(), &QAbstractItemModel::modelReset, &listener, [&resets] { ++resets; });
        // Connected by name, in the form without arguments, so both ways of connecting have to be
        // noticed as ended.
        QObject::connect(first->DataListControl()->SortModel(), SIGNAL(layoutChanged()), &listener,
                         SLOT(deleteLater()));
        ASSERT_TRUE(first->LoadData(nameRows()));
    }
    first.reset();
    PucDataList next;
    EXPECT_EQ(next.DataListControl()->RecordModel(), firstRecords.data());
    ASSERT_TRUE(next.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(next.LoadData(caseRows()));
    EXPECT_EQ(keysInRowOrder(next), (QStringList{"C1", "C2"}));
    // The one reset comes from the first list's loading. The next list loads through the same
    // model, and the count stays at one because the listener is gone.
    EXPECT_EQ(resets, 1);
}

TEST(ListModelsHandedOn, ListsLivingTogetherHaveModelsOfTheirOwn)
{
    // Leaves one used pair of models ready, so the two lists below start with something to hand on
    // and must still not share it.
    usedList().reset();
    PucDataList first;
    PucDataList second;
    EXPECT_NE(first.DataListControl()->RecordModel(), second.DataListControl()->RecordModel());
    EXPECT_NE(first.DataListControl()->SortModel(), second.DataListControl()->SortModel());
    ASSERT_TRUE(first.InitializeList(nameColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(first.LoadData(nameRows()));
    ASSERT_TRUE(second.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
    ASSERT_TRUE(second.LoadData(caseRows()));
    second.DataListControl()->SortByColumn(second.GetReportControlColItemIndex(QStringLiteral("case_id")), true);
    // Sorting the second list leaves the first in its loading order, which two lists on one proxy
    // could not show.
    EXPECT_EQ(keysInRowOrder(first), (QStringList{"N1", "N2", "N3"}));
    EXPECT_EQ(keysInRowOrder(second), (QStringList{"C2", "C1"}));
    EXPECT_EQ(first.DataListControl()->SortColumn(), -1);
}

// Counts what reaches it, for a connection made by names.
class ResetCounter : public QObject
{
    Q_OBJECT

public:
    // Keeps a pointer to the caller's counter without owning it, so the counter must outlive this
    // object.
    explicit ResetCounter(int *nCount) : m_count(nCount) {}

public Q_SLOTS:
    // Has to be a slot, since the tests reach it by the name "count()" and by its index in the
    // meta-object.
    void count() { ++*m_count; }

private:
    int *m_count;
};

// What a list may leave behind that keeps its models from the next list: they go as they went before.
struct KeptBack
{
    // Shown through SCOPED_TRACE when a check fails, as the rows share one loop.
    const char *name;
    // Holds on to something of the list's models; what it returns is let go after the next list
    // is made.
    std::function<std::shared_ptr<void>(PucDataList &)> hold;
    // What the holder saw of the next list's loading, when it listens; empty otherwise.
    std::function<int()> heard;
};

// The counterpart of the tests above: with each of these holds in place the models must be deleted
// with their list, since handing them on would let the holder see another list's data.
TEST(ListModelsHandedOn, ModelsSomebodyStillHoldsAreNotHandedOn)
{
    // Shared by the listening rows below, whose lambdas capture it by reference, and set to zero
    // for each row.
    int resets = 0;
    const std::vector<KeptBack> rows{
        {"a receiver still connected to the records",
         [&resets](PucDataList &list) -> std::shared_ptr<void> {
             // The holder is returned as shared_ptr<void>, which still destroys it as the type it
             // was made with. While it lives, so does its connection.
             auto listener = std::make_shared<QObject>();
             QObject::connect(list.DataListControl()->RecordModel(), &QAbstractItemModel::modelReset,
                              listener.get(), [&resets] { ++resets; });
             return listener;
         },
         [&resets] { return resets; }},
        {"a receiver still connected to the proxy",
         [&resets](PucDataList &list) -> std::shared_ptr<void> {
             auto listener = std::make_shared<QObject>();
             QObject::connect(list.DataListControl()->SortModel(), &QAbstractItemModel::modelReset, listener.get(),
                              [&resets] { ++resets; });
             return listener;
         },
         [&resets] { return resets; }},
        {"a receiver connected by the name of a signal's form without its defaulted arguments",
         [&resets](PucDataList &list) -> std::shared_ptr<void> {
             auto listener = std::make_shared<ResetCounter>(&resets);
             // layoutChanged has defaulted arguments, and Qt's meta-object lists the shorter form
             // as a signal with its own index. Looking for the full form alone would miss this
             // receiver.
             QObject::connect(list.DataListControl()->RecordModel(), SIGNAL(layoutChanged()), listener.get(),
                              SLOT(count()));
             return listener;
         },
         [&resets] { return resets; }},
        {"a receiver connected by the signal's index",
         [&resets](PucDataList &list) -> std::shared_ptr<void> {
             auto listener = std::make_shared<ResetCounter>(&resets);
             const PucRecordModel *records = list.DataListControl()->RecordModel();
             QMetaObject::connect(records, records->metaObject()->indexOfSignal("modelReset()"), listener.get(),
                                  listener->metaObject()->indexOfSlot("count()"));
             return listener;
         },
         [&resets] { return resets; }},
        {"every receiver of every signal let go at once (Qt tells that as one disconnection)",
         [](PucDataList &list) -> std::shared_ptr<void> {
             auto listener = std::make_shared<QObject>();
             PucRecordModel *records = list.DataListControl()->RecordModel();
             QObject::connect(records, &QAbstractItemModel::modelReset, listener.get(), [] {});
             QObject::connect(records, &QAbstractItemModel::rowsInserted, listener.get(), [] {});
             // No connection is left after this, yet the models are still expected to be freed:
             // with a single notice for two connections, counting them one by one does not come
             // out even.
             QObject::disconnect(records, nullptr, listener.get(), nullptr);
             return listener;
         },
         {}},
        {"a persistent index into the records",
         [](PucDataList &list) -> std::shared_ptr<void> {
             const PucRecordModel *records = list.DataListControl()->RecordModel();
             // Needs a row to point at, which is why the loop loads the data before it calls hold.
             return std::make_shared<QPersistentModelIndex>(records->index(0, 0));
         },
         {}},
        {"a persistent index into the proxy",
         [](PucDataList &list) -> std::shared_ptr<void> {
             return std::make_shared<QPersistentModelIndex>(list.DataListControl()->SortModel()->index(0, 0));
         },
         {}},
        {"more rows than a list leaves",
         [](PucDataList &list) -> std::shared_ptr<void> {
             QList<TestRow> many;
             // Makes 300 rows where the other cases have three, so that the size of the model
             // alone is what keeps it back.
             for (int i = 0; i < 300; ++i)
                 many.append({{"_guid_", QStringLiteral("R%1").arg(i)}, {"name", QStringLiteral("行%1").arg(i)}});
             EXPECT_TRUE(list.LoadData(DataXml(many)));
             // Nothing is held here. The empty pointer makes the later release do nothing.
             return {};
         },
         {}},
    };
    for (const KeptBack &row : rows) {
        SCOPED_TRACE(row.name);
        resets = 0;
        auto first = std::make_unique<PucDataList>();
        ASSERT_TRUE(first->InitializeList(nameColumns(), QStringLiteral("_guid_")));
        ASSERT_TRUE(first->LoadData(nameRows()));
        const QPointer<PucRecordModel> firstRecords = first->DataListControl()->RecordModel();
        const QPointer<PucSortProxy> firstSorter = first->DataListControl()->SortModel();
        // Taken after loading, so the indexes are valid, and before the list goes, so the hold is
        // in place when its models are let go.
        std::shared_ptr<void> held = row.hold(*first);
        first.reset();

        // Freed by now, not handed to the next list.
        PucDataList next;
        // Checked after the next list is made and while the hold is still alive: the models were
        // deleted, not put aside until the holder lets go.
        EXPECT_TRUE(firstRecords.isNull());
        EXPECT_TRUE(firstSorter.isNull());
        // Read after the first list is gone and the next one made, so signals sent while these
        // came and went do not count, only those of the loading below.
        const int heardBefore = row.heard ? row.heard() : 0;
        ASSERT_TRUE(next.InitializeList(CaseColumns(), QStringLiteral("_guid_")));
        ASSERT_TRUE(next.LoadData(caseRows()));
        EXPECT_EQ(keysInRowOrder(next), (QStringList{"C1", "C2"}));
        // The next list's loading reaches nobody who listened to the last one's models.
        if (row.heard) {
            EXPECT_EQ(row.heard(), heardBefore);
        }
        // Let go only now, so the hold lasted through all of the next list's loading.
        held.reset();
    }
}

} // namespace handedon

#include "PucListViewReuseTest.moc"
