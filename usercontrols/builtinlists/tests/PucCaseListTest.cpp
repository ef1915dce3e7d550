// SPDX-License-Identifier: GPL-3.0-or-later
// The case list: its built-in columns, the status icons, captions from the lookup lists and its events.
#include "ListTestSupport.h"

#include "FakeDataAccess.h"

#include "PdsLookupDataMgr.h"
#include "PucCaseList.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <gtest/gtest.h>

namespace {

// The captions the column chooser offers, "-" before one the user may not hide.
QString chooserItems(const QWidget &list)
{
    // Actions are found by object name among the list's descendants. Those without data are passed
    // over, so an entry under that name that stands for no column stays out of the text.
    QStringList items;
    for (const QAction *item : list.findChildren<QAction *>(QStringLiteral("mCCColumn"))) {
        if (item->isVisible() && item->data().isValid())
            items << (item->isEnabled() ? QString() : QStringLiteral("-")) + item->text();
    }
    return items.join(u' ');
}

QIcon picture(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Right-clicks the row of a record in the grid's cell of the column.
void rightClick(PucListView *grid, const PucRecord *record, qint32 column)
{
    // The cell rectangle is in viewport coordinates and depends on the layout, so the list has to
    // be sized and shown before this helper is called.
    const QPoint at = grid->visualRect(grid->ViewIndex(record, column)).center();
    // The event carries the point twice, once relative to the viewport for finding the cell and
    // once on the screen for placing a menu. sendEvent delivers it at once, so the handlers have
    // run when the helper returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
}

TEST(CaseList, HoldsTheBuiltInColumnsReadOnlyKeyedByGuid)
{
    PucCaseList list;
    const PucListView *grid = list.DataListControl();
    // The predicate accepts every column, so this fixes both the set and the order. Other tests
    // rely on the positions: counted from 0, case_id is 4, case_name 5, case_status 6 and
    // charge_emp_name 18.
    EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &) { return true; }),
              "_guid_ create_emp_guid charge_emp_guid icon_case_status case_id case_name case_status case_type "
              "take_type case_category case_reason_note legal_aid_flag case_abroad_type create_date approval_date "
              "close_date file_date take_name charge_emp_name");
    // Five of the nineteen columns are held but hidden: the three GUIDs, legal_aid_flag and
    // case_abroad_type. Their values can still be read from a row.
    EXPECT_EQ(FieldsWhere(list, [grid](qint32 i, const PucColumn &) { return grid->IsColumnVisible(i); }),
              "icon_case_status case_id case_name case_status case_type take_type case_category case_reason_note "
              "create_date approval_date close_date file_date take_name charge_emp_name");
    // Constraints name coded values; nothing in the list saves an edit.
    EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &c) { return c.editable; }), "");
    // Eight captions stand against fourteen visible columns, so some visible columns are not
    // offered at all. The four with a dash are listed but disabled.
    EXPECT_EQ(chooserItems(list), "卷宗编号 名　　称 -类　型 -收案方式 法律部门 案　　由 -收费方式 -律　师");
    // The lookup by field ignores letter case and returns the position counted from 0.
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("CASE_ID")), 4);

    // Keys read back in the one GUID form and are found in any letter case.
    ASSERT_TRUE(list.LoadWellFormatData(DataXml({{{"_guid_", "{6f9619ff-8b86-d011-b42d-00c04fc964ff}"}, {"case_id", "1"}}})));
    // The load named no row to select, so this read succeeds only if the load itself put the focus
    // on a row.
    QString key;
    ASSERT_TRUE(list.GetFocusedDataItemKey(key));
    EXPECT_EQ(key, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_TRUE(list.SelectDataItem(QStringLiteral("{6f9619ff-8B86-d011-b42d-00c04fc964ff}")));
}

// The definition brings one new field, one the list already has, and one that asks to be editable.
// Together they show that columns are appended unmerged and that the list's read-only rule
// outranks the definition.
TEST(CaseList, AWindowsDefinitionFollowsTheBuiltInColumns)
{
    PucCaseList list;
    ASSERT_TRUE(list.InitializeList(ColumnDefinition({{QStringLiteral("party"), QStringLiteral("当事人")},
                                                      {QStringLiteral("case_id"), QStringLiteral("编号")},
                                                      {QStringLiteral("amount"), QStringLiteral("标的"), QStringLiteral("80"),
                                                       QStringLiteral("1"), QStringLiteral("editable=1")}}),
                                    QStringLiteral("_guid_"), {}, QStringLiteral("party")))
        << list.GetLastError().toStdString();
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    // 19 built-in columns plus 3 from the definition. The second case_id counts as a column of its
    // own, at index 20.
    ASSERT_EQ(model->ColumnCount(), 22);
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("party")), 19);
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("amount")), 21);
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("case_id")), 4); // the built-in one comes first
    // The definition said "editable=1" for this column; the list drops that wish.
    EXPECT_FALSE(model->Column(21).editable);

    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "A"}, {"party", "张三"}, {"amount", "100"}}})));
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("a"), xml));
    // RowPairs keeps order and duplicates, which matters here: party occurs as column 19 and again
    // at 22 as the row-tag field named in InitializeList. A map would fold the two into one.
    const TestRow row = RowPairs(xml);
    ASSERT_EQ(row.size(), 23); // every column with a field, then the row-tag field
    EXPECT_EQ(row.at(19), std::make_pair(QStringLiteral("party"), QStringLiteral("张三")));
    EXPECT_EQ(row.at(22), std::make_pair(QStringLiteral("party"), QStringLiteral("张三")));

    // A definition that fails adds nothing and keeps the row binding.
    EXPECT_FALSE(list.InitializeList(ColumnDefinition({{QStringLiteral("x"), {}, QStringLiteral("8"), QStringLiteral("yes")}}),
                                     QStringLiteral("x")));
    EXPECT_EQ(list.GetLastError(), "类型不匹配(ERR#: 13)");
    EXPECT_EQ(model->ColumnCount(), 22);
    // The failed call named "x" as its key field. Finding the row by its GUID shows that "_guid_"
    // is still the key and that the loaded row survived.
    EXPECT_TRUE(list.SelectDataItem(QStringLiteral("A")));

    // A single column goes last whatever position the window names.
    EXPECT_EQ(list.AddColumn(0, QStringLiteral("备注"), QStringLiteral("remark"), 120), 22);
    // AddColumn returned the index of the new column, 22, although position 0 was asked for. The
    // model pointer taken earlier is still good, since columns are added to the same model.
    EXPECT_EQ(model->Column(22).headerAlignment, Qt::AlignHCenter);
    EXPECT_FALSE(model->Column(22).editable);
}

// One status text with the icon and sort value expected of the icon column. The icon id is 65536
// plus the status as a whole number, or -1 for no icon.
struct StatusCase
{
    const char *name;
    const char *status;
    qint32 icon;
    double sortValue;
};

// The icon column is derived from case_status, so each way a row can enter or change has to derive
// it anew: both loads, an update and an add. The whole table is run through all of them.
TEST(CaseList, StatusIconsFollowTheStatusWhicheverWayRowsCome)
{
    // Worked through: "20.4" becomes 20 and gives 65556, and "30 办理中" is read up to the text and
    // gives 65566. Zero, empty and non-numeric texts sort as 0 without an icon; "-10" has no icon
    // either but keeps -10 for sorting.
    const StatusCase cases[] = {
        {"draft", "10", 65546, 10},
        {"closing, unnamed by the enumeration", "35", 65571, 35},
        {"canceled", "1000", 66536, 1000},
        {"a fraction rounds", "20.4", 65556, 20},
        {"a leading number", "30 办理中", 65566, 30},
        {"zero", "0", -1, 0},
        {"empty", "", -1, 0},
        {"no number", "abc", -1, 0},
        {"negative", "-10", -1, -10},
    };
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.name);
        PucCaseList list;
        const qint32 icon = list.GetReportControlColItemIndex(QStringLiteral("icon_case_status"));
        const TestRow row{{"_guid_", "A"}, {"case_status", QString::fromUtf8(c.status)}};
        ASSERT_TRUE(list.LoadWellFormatData(DataXml({row})));
        const PucRecord *record = list.GetReportRecordByKeyValue(QStringLiteral("A"));
        EXPECT_EQ(record->Icon(icon), c.icon);
        // No case expects -99, so a record without a sort value fails here instead of passing for
        // 0.
        EXPECT_EQ(record->SortValue(icon).value_or(-99), c.sortValue);

        // The row refilled from a status of 40 and back, one row at a time.
        ASSERT_EQ(list.UpdateDataItem(RowXml({{"_guid_", "A"}, {"case_status", "40"}})), 1);
        // 65536 + 40. The record was fetched before the update and is read again here, so an
        // update must refill the existing record and not replace it.
        EXPECT_EQ(record->Icon(icon), 65576);
        // Loading no rows takes A out, so the add below has to build its record anew and cannot
        // inherit an icon. From here on the record is looked up again each time, as a load
        // discards the old ones.
        ASSERT_TRUE(list.LoadData(DataXml({})));
        ASSERT_TRUE(list.AddDataItem(RowXml(row)));
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("A"))->Icon(icon), c.icon);
        ASSERT_TRUE(list.LoadData(DataXml({row})));
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("A"))->Icon(icon), c.icon);
    }
}

TEST(CaseList, TheSkinGivesTheStatusPicturesItHasAndTheOddRowColour)
{
    PucCaseList list;
    // This skin notes the icons it is asked for, which lets the test check the requests apart from
    // the pictures that arrive. The closing picture is left out on purpose.
    NotingSkin skin;
    for (const char *id : {"case.status_draft", "case.status_new", "case.status_inprocess", "case.status_closed",
                           "case.status_filed", "case.status_restored", "case.status_canceled"})
        skin.icons.insert(QString::fromLatin1(id), picture(Qt::blue));
    skin.options.insert(QStringLiteral("puc/caselist/oddrowcolor"), QStringLiteral("&HFFF0E0"));
    list.ApplySkin(&skin);
    // All eight statuses are asked for, including the one the skin lacks, and in this order:
    // closed comes before closing.
    EXPECT_EQ(skin.asked.join(u' '),
              "case.status_draft| case.status_new| case.status_inprocess| case.status_closed| case.status_closing| "
              "case.status_filed| case.status_restored| case.status_canceled|");
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    // Pictures are registered under the same ids the rows use, so status 10 is looked up as 65546
    // and status 1000 as 66536.
    for (qint32 status : {10, 20, 30, 40, 50, 60, 1000})
        EXPECT_FALSE(model->IconOf(65536 + status).isNull()) << status;
    EXPECT_TRUE(model->IconOf(65571).isNull()); // the skin has no closing picture
    // The option is written with blue in the high byte: &HFFF0E0 splits into blue FF, green F0 and
    // red E0, while QColor takes red first.
    EXPECT_EQ(list.DataListControl()->OddRowColor(), QColor(0xE0, 0xF0, 0xFF));
}

// A lookup-data manager over a scripted engine that knows the case lookup lists.
class CaseLookups : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so a test never works with
    // half-loaded lookup lists.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        engine.on(QStringLiteral("pco.gettableupdateinfo"), FakeDataAccess::Answer::None());
        // The rows do not travel in the answer: the engine writes them to the path in "file",
        // where the manager picks them up. An id not in the table gives a file without rows, not
        // an error.
        engine.on(QStringLiteral("pco.getlookupdatatofile"), [](const FakeDataAccess::Call &call) {
            const QHash<QString, QList<TestRow>> lists{
                {QStringLiteral("s_s_case_type"), {{{"_type_", "1"}, {"_name_", "诉讼"}}, {{"_type_", "2"}, {"_name_", "非诉"}}}},
                {QStringLiteral("s_s_case_status"), {{{"_type_", "30"}, {"_name_", "办理中"}}, {{"_type_", "20"}, {"_name_", "新建"}}}},
                {QStringLiteral("s_s_case_abroad_type"), {{{"_type_", "0"}, {"_name_", "国内"}}, {{"_type_", "1"}, {"_name_", "涉外"}}}},
                {QStringLiteral("s_s_case_charge_type"), {{{"_type_", "2"}, {"_name_", "计时"}}}},
                {QStringLiteral("s_s_case_take_type"), {{{"_type_", "1"}, {"_name_", "委托"}}}},
            };
            QFile file(call.value(QStringLiteral("file")));
            if (!file.open(QIODevice::WriteOnly))
                return FakeDataAccess::Answer::Fail(QStringLiteral("cannot write"));
            file.write(DataXml(lists.value(call.value(QStringLiteral("dataid")))).toUtf8());
            return FakeDataAccess::Answer::None();
        });
        // The engine, folder and cache file have to be set before the first AddLookupData, which
        // fetches through the engine into a file.
        manager.SetDBAccessEngine(&engine);
        manager.SetLookupDataFolder(folder.path() + u'/');
        manager.SetCacheInfFile(folder.filePath(QStringLiteral("main.lkf")));
        for (const char *id : {"s_s_case_type", "s_s_case_status", "s_s_case_abroad_type", "s_s_case_charge_type",
                               "s_s_case_take_type"})
            ASSERT_TRUE(manager.AddLookupData(QString::fromLatin1(id))) << manager.GetLastError().toStdString();
    }

    // Asks the column itself for the caption, so no row has to be loaded. The field must be a
    // column of the list, since the index is used unchecked.
    QString shown(const char *field, const char *value) const
    {
        const qint32 item = list.GetReportControlColItemIndex(QString::fromLatin1(field));
        return list.DataListControl()->RecordModel()->Column(item).DisplayText(QString::fromLatin1(value));
    }

    // Members are destroyed from last to first: the list goes before the manager it was given, the
    // manager before its engine, and the folder with the files last.
    QTemporaryDir folder;
    FakeDataAccess engine;
    PdsLookupDataMgr manager;
    PucCaseList list;
};

TEST_F(CaseLookups, TheManagersListsNameCodedValuesInReadOnlyColumns)
{
    list.SetLookupDataMgr(&manager);
    // The built-in columns have no "charge_type": passed over without an error.
    EXPECT_EQ(list.GetLastError(), "");
    // The captions are there as soon as the manager is set; no rows have been loaded yet.
    EXPECT_EQ(shown("case_type", "2"), "非诉");
    EXPECT_EQ(shown("case_status", "30"), "办理中");
    EXPECT_EQ(shown("case_abroad_type", "1"), "涉外");
    EXPECT_EQ(shown("take_type", "1"), "委托");
    // A value the lookup list does not hold is shown as it is, so an unknown code stays visible.
    EXPECT_EQ(shown("case_status", "99"), "99");
    const PucListView *grid = list.DataListControl();
    EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &c) { return c.editable; }), "");

    ASSERT_TRUE(list.LoadData(DataXml({{{"_guid_", "A"}, {"case_status", "30"}}})));
    const PucRecordModel *model = grid->RecordModel();
    // Column 6 is case_status. The column's own flag was checked above; this asks the model, whose
    // item flags are what a view goes by when it opens an editor.
    const QModelIndex status = model->IndexOf(list.GetReportRecordByKeyValue(QStringLiteral("A")), 6);
    EXPECT_FALSE(model->flags(status).testFlag(Qt::ItemIsEditable));
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("A"), xml));
    EXPECT_EQ(RowPairs(xml).at(6).second, "30"); // the row keeps the value, not its caption

    // A window that shows the charge type gets its captions with the next manager it hands over, also
    // when it holds the list by its frame.
    list.AddColumn(19, QStringLiteral("收费方式"), QStringLiteral("charge_type"), 80);
    static_cast<PucListControl &>(list).SetLookupDataMgr(&manager);
    EXPECT_EQ(shown("charge_type", "2"), "计时");

    // Without a manager nothing is loaded, and what was loaded stays.
    list.SetLookupDataMgr(nullptr);
    EXPECT_EQ(shown("case_status", "30"), "办理中");
}

TEST(CaseList, EventsOfLoadsAndRightClicks)
{
    PucCaseList list;
    // All signals go into one list, so the checks below cover their order as well as their
    // arguments.
    QStringList events;
    QObject::connect(&list, &PucCaseList::SelectionChanged, [&] { events << QStringLiteral("SelectionChanged"); });
    QObject::connect(&list, &PucCaseList::DataItemChanged, [&](PucListView *grid, const QString &key) {
        EXPECT_EQ(grid, list.DataListControl());
        events << QStringLiteral("DataItemChanged(%1)").arg(key);
    });
    QObject::connect(&list, &PucCaseList::RowRClick, [&](const QString &key, const QString &xml, const QString &field) {
        events << QStringLiteral("RowRClick(%1,%2,%3)").arg(key, xml, field);
    });
    QObject::connect(&list, &PucCaseList::RowContextMenuClicked,
                     [&](PCL_CONTEXT_MENU_ID_ENUM id) { events << QStringLiteral("RowContextMenuClicked(%1)").arg(id); });
    const QString rows = DataXml({{{"_guid_", "A"}, {"case_id", "1"}}, {{"_guid_", "B"}, {"case_id", "2"}}});

    ASSERT_TRUE(list.LoadWellFormatData(rows));
    EXPECT_EQ(events.join(u' '), "SelectionChanged");
    events.clear();
    ASSERT_TRUE(list.LoadData(rows, QStringLiteral("B")));
    // LoadData reports DataItemChanged with an empty key, as no single row is meant, and does so
    // before SelectionChanged. LoadWellFormatData above raises SelectionChanged alone.
    EXPECT_EQ(events.join(u' '), "DataItemChanged() SelectionChanged");
    events.clear();

    // Without a size and a shown window the cells have no usable place for the simulated click.
    list.resize(600, 200);
    list.show();
    PucListView *grid = list.DataListControl();
    rightClick(grid, list.GetReportRecordByKeyValue(QStringLiteral("A")), 5);
    // B was selected by the last load, yet the event names A, the row under the pointer. The row
    // XML and the field arrive empty in this list.
    EXPECT_EQ(events.join(u' '), "RowRClick(A,,)");
    events.clear();
    list.SetEnableRowContextMenu(true);
    rightClick(grid, list.GetReportRecordByKeyValue(QStringLiteral("B")), 5);
    // The click may raise other events, such as a change of selection, so the log is searched and
    // not compared whole. Nothing was chosen from a menu, hence no command event either.
    EXPECT_FALSE(events.join(u' ').contains(QStringLiteral("RowRClick")));
    EXPECT_FALSE(events.join(u' ').contains(QStringLiteral("RowContextMenu")));
}

TEST(CaseList, DateColumnsShowTheDayOfAStoredDateAndTime)
{
    // A stored text and what the cell shows for it. The text is cut to ten characters when those
    // form a date in digits and a space or "T" follows; anything else is shown unchanged.
    struct Row
    {
        const char *name;
        const char *value;
        const char *shown;
    } const rows[] = {
        {"date and time", "2024-03-05 10:00:00", "2024-03-05"},
        {"midnight", "2024-03-06 00:00:00", "2024-03-06"},
        {"ISO with T", "2024-03-05T10:00:00", "2024-03-05"},
        {"date alone", "2024-03-05", "2024-03-05"},
        {"empty", "", ""},
        {"not a date", "2024年3月5日 上午", "2024年3月5日 上午"},
        {"letters where digits go", "2024-0x-05 10:00", "2024-0x-05 10:00"},
        {"no separator after the date", "2024-03-0510:00", "2024-03-0510:00"},
    };
    PucCaseList list;
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    for (const char *field : {"create_date", "approval_date", "close_date", "file_date"}) {
        const qint32 item = list.GetReportControlColItemIndex(QString::fromLatin1(field));
        ASSERT_GE(item, 0) << field;
        for (const Row &row : rows) {
            EXPECT_EQ(model->Column(item).DisplayText(QString::fromUtf8(row.value)), QString::fromUtf8(row.shown))
                << field << ": " << row.name;
        }
    }
    // Other columns show their text whole, and a window's own definition keeps the date columns' form.
    EXPECT_EQ(model->Column(list.GetReportControlColItemIndex(QStringLiteral("case_name")))
                  .DisplayText(QStringLiteral("2024-03-05 10:00:00")),
              QStringLiteral("2024-03-05 10:00:00"));
    // This appends a second approval_date column. The lookup by field still returns the built-in
    // one, so the check below shows that the definition left its date form alone.
    ASSERT_TRUE(list.InitializeList(ColumnDefinition({{QStringLiteral("approval_date"), QStringLiteral("收案")}}),
                                    QStringLiteral("_guid_")))
        << list.GetLastError().toStdString();
    EXPECT_EQ(model->Column(list.GetReportControlColItemIndex(QStringLiteral("approval_date")))
                  .DisplayText(QStringLiteral("2024-03-05 10:00:00")),
              QStringLiteral("2024-03-05"));

    // The row keeps the stored text with its time.
    ASSERT_TRUE(list.LoadWellFormatData(DataXml({{{"_guid_", "A"}, {"approval_date", "2024-03-05 10:00:00"}}})));
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("A"), xml));
    EXPECT_TRUE(xml.contains(QStringLiteral("2024-03-05 10:00:00"))) << xml.toStdString();
}

TEST(CaseList, AFilledListWithChineseCaptionsFitsItsColumns)
{
    PucCaseList list;
    list.resize(1280, 200);
    TestSkin skin;
    UseDefaultSkin(skin);
    // The default skin's own pictures of every status.
    const QHash<QString, QString> pictures = DefaultSkinIcons(QStringLiteral("icons16"));
    // Checked ahead of ApplySkin, because a missing picture would just leave a cell without an
    // icon and the width checks would still pass.
    for (const char *status : {"draft", "new", "inprocess", "closing", "closed", "filed", "restored", "canceled"}) {
        const QString file = pictures.value(QStringLiteral("case.status_") + QString::fromLatin1(status));
        ASSERT_TRUE(QFile::exists(file)) << status;
    }
    list.ApplySkin(&skin);
    // Every status used by the rows below has a caption here, so the widths are measured on
    // captions and not on the shorter codes.
    const QString lookupStatus = DataXml({{{"_type_", "10"}, {"_name_", "草稿"}}, {{"_type_", "30"}, {"_name_", "办理中"}},
                                          {{"_type_", "35"}, {"_name_", "结案中"}}, {{"_type_", "50"}, {"_name_", "已归档"}},
                                          {{"_type_", "1000"}, {"_name_", "已撤销"}}});
    ASSERT_TRUE(list.LoadColumnConstraintsData(QStringLiteral("case_status"), lookupStatus, QStringLiteral("_type_"),
                                               QStringLiteral("_name_")));
    ASSERT_TRUE(list.LoadColumnConstraintsData(QStringLiteral("case_type"),
                                               DataXml({{{"_type_", "1"}, {"_name_", "诉讼"}}, {{"_type_", "2"}, {"_name_", "非诉"}}}),
                                               QStringLiteral("_type_"), QStringLiteral("_name_")));
    // The rows mix coded columns (case_status, case_type) with plain text ones, and leave some
    // dates empty. take_type holds its caption directly, as no lookup list was loaded for it.
    ASSERT_TRUE(list.LoadWellFormatData(DataXml({
        {{"_guid_", "A"}, {"case_id", "2024民初第10号"}, {"case_name", "张三诉李四合同纠纷"}, {"case_status", "30"},
         {"case_type", "1"}, {"take_type", "委托"}, {"case_category", "民事"}, {"case_reason_note", "买卖合同纠纷"},
         {"create_date", "2024-03-01"}, {"approval_date", "2024-03-02"}, {"close_date", ""}, {"file_date", ""},
         {"take_name", "计件收费"}, {"charge_emp_name", "王律师"}},
        {{"_guid_", "B"}, {"case_id", "2024非诉第2号"}, {"case_name", "某公司股权收购尽调"}, {"case_status", "35"},
         {"case_type", "2"}, {"take_type", "指派"}, {"case_category", "公司"}, {"case_reason_note", "尽职调查"},
         {"create_date", "2024-01-15"}, {"approval_date", "2024-01-16"}, {"close_date", "2024-05-30"}, {"file_date", ""},
         {"take_name", "计时收费"}, {"charge_emp_name", "赵律师"}},
        {{"_guid_", "C"}, {"case_id", "2023刑初第7号"}, {"case_name", "王五盗窃案辩护"}, {"case_status", "50"},
         {"case_type", "1"}, {"take_type", "委托"}, {"case_category", "刑事"}, {"case_reason_note", "盗窃罪"},
         {"create_date", "2023-06-01"}, {"approval_date", "2023-06-02"}, {"close_date", "2023-12-20"},
         {"file_date", "2024-01-05"}, {"take_name", "计件收费"}, {"charge_emp_name", "钱律师"}},
        {{"_guid_", "D"}, {"case_id", "2024劳仲第3号"}, {"case_name", "赵六劳动争议"}, {"case_status", "1000"},
         {"case_type", "1"}, {"take_type", "委托"}, {"case_category", "劳动"}, {"case_reason_note", "追索劳动报酬"},
         {"create_date", "2024-02-10"}, {"approval_date", ""}, {"close_date", ""}, {"file_date", ""},
         {"take_name", "风险代理"}, {"charge_emp_name", "孙律师"}},
    }), QStringLiteral("B")));
    // Showing the list and letting pending events run settles the layout; section sizes read
    // earlier could differ from what the user sees.
    list.show();
    QApplication::processEvents();

    const PucListView *grid = list.DataListControl();
    QHeaderView *header = grid->header();
    const PucRecordModel *model = grid->RecordModel();
    for (qint32 section = 0; section < header->count(); ++section) {
        // A hidden section has size 0 and would fail any width check.
        if (header->isSectionHidden(section))
            continue;
        // The 8 pixels are room for the margins around the text. The section number doubles as the
        // column index of the model.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(model->Column(section).caption) + 8, header->sectionSize(section))
            << section;
        for (qint32 row = 0; row < model->TopCount(); ++row) {
            const QModelIndex cell = grid->ViewIndex(model->Top(row), section);
            // Measures the text as drawn: a status of 30 counts as "办理中", not as two digits.
            const QString text = model->Column(section).DisplayText(cell.data().toString());
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 8, grid->visualRect(cell).width())
                << section << " " << text.toStdString();
        }
    }
    // Also proves that the filled list can be painted and saved. The picture stays in the
    // temporary folder, and each run overwrites the last one.
    EXPECT_TRUE(list.grab().save(QDir::temp().filePath(QStringLiteral("caselist.png"))));
}

} // namespace
