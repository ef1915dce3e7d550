// SPDX-License-Identifier: GPL-3.0-or-later
// List view binding and sorting on a real QTreeWidget.
#include "PcuDataCtrlHelper.h"

#include "MessageRecorder.h"
#include "PelkError.h"

#include <QtCore/QMap>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace datactrllistviewtest {

namespace {

const QString columnSpec = QStringLiteral(R"(<columns>
  <col name="名称" field="name" type="text" width="120"/>
  <col name="数量" field=" qty " type="integer" align=" Right " width=" 60 "/>
  <col name="日期" field="when" type="Date" align="center"/>
  <col name="比率" field="rate" type="double" format="0.00000"/>
  <col name="标志" field="flag" type="bool" width="wide"/>
  <col field="unnamed"/>
  <col name="" field="emptyname"/>
  <note name="not a column"/>
</columns>)");

// The header row spells the field names in other letter cases than the column definitions; row B has no date.
const QString data = QStringLiteral(R"(<result><data>
  <row index="0"><col name="_guid_" value="guid"/><col name="Name" value="text"/><col name="QTY" value="integer"/></row>
  <row index="1"><col name="_guid_" value="{A}"/><col name="Name" value="beta"/><col name="QTY" value="300"/>
    <col name="when" value="2008-5-3"/><col name="rate" value="1.23456"/><col name="flag" value="1"/><col name="tag" value=" t1 "/></row>
  <row index="2"><col name="_guid_" value="{B}"/><col name="Name" value="Alpha"/><col name="QTY" value="5"/>
    <col name="when" value=""/><col name="rate" value="-2.5"/><col name="flag" value="0"/></row>
  <row index="3"><col name="_guid_" value="{C}"/><col name="Name" value="gamma"/><col name="QTY" value="40"/>
    <col name="when" value="2007-12-30"/><col name="rate" value="10"/><col name="flag" value="yes"/></row>
</data></result>)");

class ListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(helper.ListView_InitializeColumns(&list, columnSpec)) << messages.texts().join(u'\n').toStdString();
        ASSERT_TRUE(helper.LoadXml(data));
    }

    void load(const QVariant &selected = {})
    {
        ASSERT_TRUE(helper.ListView_LoadData(&list, QStringLiteral("_guid_"), selected, QStringLiteral("tag")))
            << helper.GetLastError().toStdString();
    }

    // The identifiers of the items, in the list's order.
    QStringList ids() const
    {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << PcuDataCtrlHelper::GetIDStringFromKey(list.topLevelItem(i)->data(0, PcuDataCtrlHelper::KeyRole).toString());
        return out;
    }

    // Each item's identifier with its texts, whatever the order.
    QMap<QString, QStringList> textsById() const
    {
        QMap<QString, QStringList> out;
        const QStringList keys = ids();
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList texts;
            for (int c = 0; c < list.columnCount(); ++c)
                texts << list.topLevelItem(i)->text(c);
            out.insert(keys.at(i), texts);
        }
        return out;
    }

    QString selectedId()
    {
        QString id;
        EXPECT_TRUE(helper.ListView_GetSelectedItemIDString(&list, id)) << helper.GetLastError().toStdString();
        return id;
    }

    MessageRecorder messages;
    QTreeWidget list;
    PcuDataCtrlHelper helper;
};

TEST_F(ListViewTest, InitializeColumnsReadsTheSpecificationIntoTheHeader)
{
    struct Column
    {
        QString caption;
        QString field;
        QString code;
        int width;
        Qt::Alignment alignment;
    };
    const Column expected[] = {
        {"名称", "name", "s", 120, Qt::AlignLeft},
        {"数量", "qty", "i", 60, Qt::AlignRight},
        {"日期", "when", "d", 15, Qt::AlignHCenter},
        {"比率", "rate", "0.00000", 15, Qt::AlignLeft},
        {"标志", "flag", "b", 15, Qt::AlignLeft},
    };
    ASSERT_EQ(list.columnCount(), int(std::size(expected)));
    const QTreeWidgetItem *header = list.headerItem();
    for (int i = 0; i < list.columnCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(header->text(i), expected[i].caption);
        EXPECT_EQ(header->data(i, PcuDataCtrlHelper::KeyRole).toString(), expected[i].field);
        EXPECT_EQ(header->data(i, PcuDataCtrlHelper::TagRole).toString(), expected[i].code);
        // The header keeps a section no narrower than its style allows.
        EXPECT_EQ(list.columnWidth(i), std::max(expected[i].width, list.header()->minimumSectionSize()));
        EXPECT_EQ(Qt::Alignment(header->data(i, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                  expected[i].alignment);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ListViewTest, InitializeColumnsShowsItsErrorAndLeavesNoColumn)
{
    QComboBox combo;
    struct Case
    {
        const char *name;
        QWidget *control;
        QString columns;
        QString message;
    };
    const Case cases[] = {
        {"two columns of one field", &list,
         R"(<c><col name="a" field="id"/><col name="b" field=" ID"/></c>)", "集合中的关键字不唯一"},
        {"not XML", &list, "<c><col name='a'></c>", "Invalid column spec xml."},
        {"no list view", &combo, columnSpec, "ListView object required."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder shown;
        EXPECT_FALSE(helper.ListView_InitializeColumns(c.control, c.columns));
        EXPECT_EQ(shown.texts(), QStringList{c.message});
        EXPECT_EQ(shown.shown.at(0).title, "PelkCommonUtility");
        EXPECT_EQ(helper.GetLastError(), "") << "shown, not recorded";
    }
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_FALSE(helper.ListView_LoadData(&list));
    EXPECT_EQ(helper.GetLastError(), "No column defined for the list view.");
}

TEST(PcuDataCtrlHelperListView, FormatColumnDataWritesTheCellText)
{
    struct Case
    {
        const char *name;
        QString raw;
        QString format;
        QString text;
    };
    const Case cases[] = {
        {"empty value", "", "s", " "},
        {"flag zero", "0", "b", "N"},
        {"flag non-zero", "2", "b", "Y"},
        {"flag not a number", " yes ", "b", "yes"},
        {"integer half to even down", "2.5", "i", "2"},
        {"integer half to even up", "3.5", "i", "4"},
        {"integer negative", "-45", "i", "-45"},
        {"integer not a number", "n/a", "i", " "},
        {"integer beyond 32 bits", "99999999999", "i", " "},
        {"number format", "1234.5", "0.00", "1234.50"},
        {"number format keeps five places", "1.23456", "0.00000", "1.23456"},
        {"number format of no number", "n/a", "0.00", " "},
        {"icon", "ITEM", "p", " "},
        {"text unchanged", " a ", "s", " a "},
        {"no format", "abc", "", "abc"},
        {"date", "2008-5-3 14:05", "d", "2008-05-03"},
        {"not a date", "soon", "d", " "},
        {"time", "2008-05-03 09:05:07", "t", "09:05:07"},
        {"date and time", "2008-05-03 14:05:00", "dt", "2008-05-03 14:05:00"},
        {"date and time at midnight", "2008-05-03 00:00:00", "dt", "2008-05-03"},
        {"date and time without a date", "09:05", "dt", "09:05:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PcuDataCtrlHelper::ListView_FormatColumnData(c.raw, c.format), c.text);
    }
}

TEST_F(ListViewTest, LoadDataFillsOneItemPerDataRow)
{
    load();
    EXPECT_EQ(ids(), (QStringList{"{A}", "{B}", "{C}"}));
    const QMap<QString, QStringList> texts{
        {"{A}", {"beta", "300", "2008-05-03", "1.23456", "Y"}},
        {"{B}", {"Alpha", "5", " ", "-2.50000", "N"}},
        {"{C}", {"gamma", "40", "2007-12-30", "10.00000", "yes"}},
    };
    EXPECT_EQ(textsById(), texts);
    EXPECT_EQ(Qt::Alignment(list.topLevelItem(0)->data(1, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(selectedId(), "{A}");
    QString tag;
    EXPECT_TRUE(helper.ListView_GetSelectedItemTag(&list, tag));
    EXPECT_EQ(tag, " t1 ") << "the tag is not trimmed";

    // Only a header row: the list is emptied.
    ASSERT_TRUE(helper.LoadXml(R"(<data><row index="0"><col name="_guid_" value="x"/></row></data>)"));
    EXPECT_TRUE(helper.ListView_LoadData(&list));
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_FALSE(helper.ListView_GetSelectedItemIDString(&list, tag));
    EXPECT_EQ(helper.GetLastError(), "No item selected.");
}

TEST_F(ListViewTest, LoadDataSelectsTheNamedItemElseTheFirst)
{
    struct Case
    {
        const char *name;
        QVariant selected;
        QString id;
    };
    const Case cases[] = {
        {"none named", {}, "{A}"},
        {"position", 2, "{B}"},
        {"key", "K{C}", "{C}"},
        {"key in other case", "K{c}", "{C}"},
        {"bare identifier is no key", "{C}", "{A}"},
        {"position beyond the list", 9, "{A}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.selected);
        EXPECT_EQ(selectedId(), c.id);
        EXPECT_EQ(list.selectedItems().size(), 1);
    }
}

TEST_F(ListViewTest, LoadDataStopsAtARowWhoseKeyIsTaken)
{
    ASSERT_TRUE(helper.LoadXml(R"(<data>
      <row><col name="_guid_" value="{A}"/><col name="name" value="first"/></row>
      <row><col name="_guid_" value="{a}"/><col name="name" value="second"/></row>
      <row><col name="_guid_" value="{B}"/><col name="name" value="third"/></row></data>)"));
    EXPECT_FALSE(helper.ListView_LoadData(&list));
    EXPECT_EQ(helper.GetLastError(), "集合中的关键字不唯一(ERR#: 457)");
    EXPECT_EQ(ids(), QStringList{"{A}"});

    QTreeWidget noColumns;
    noColumns.addTopLevelItem(new QTreeWidgetItem(QStringList{"kept"}));
    EXPECT_FALSE(helper.ListView_LoadData(&noColumns));
    EXPECT_EQ(helper.GetLastError(), "No column defined for the list view.");
    EXPECT_EQ(noColumns.topLevelItemCount(), 1);
}

TEST_F(ListViewTest, AddAndUpdateParseTheirOwnRow)
{
    load();
    const QString rowD = R"(<row><col name="_guid_" value="{D}"/><col name="name" value="delta"/><col name="qty" value="7"/></row>)";
    EXPECT_EQ(helper.ListView_AddItem(&list, rowD), 4);
    EXPECT_EQ(selectedId(), "{D}");
    EXPECT_EQ(list.topLevelItem(3)->text(2), " ");

    struct Failure
    {
        const char *name;
        std::function<qint32()> call;
        QString error;
    };
    const Failure failures[] = {
        {"add of a key already there", [&] { return helper.ListView_AddItem(&list, rowD); },
         "集合中的关键字不唯一(ERR#: 457)"},
        {"add of no XML", [&] { return helper.ListView_AddItem(&list, "<row>"); }, "Faield to load data item xml."},
        {"add without a row", [&] { return helper.ListView_AddItem(&list, "<data/>"); }, "No data element found."},
        {"update of an unknown item", [&] { return helper.ListView_UpdateItem(&list, "{X}", rowD); },
         "没有找到元素(ERR#: 5)"},
        {"update onto another item's key", [&] { return helper.ListView_UpdateItem(&list, "{A}", rowD); },
         "集合中的关键字不唯一(ERR#: 457)"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.call(), -1);
        EXPECT_EQ(helper.GetLastError(), f.error);
        EXPECT_EQ(ids(), (QStringList{"{A}", "{B}", "{C}", "{D}"}));
    }

    // An update whose row carries another identifier re-keys the item.
    const QString rowE = R"(<row><col name="_guid_" value="{E}"/><col name="name" value="epsilon"/></row>)";
    EXPECT_EQ(helper.ListView_UpdateItem(&list, "{b}", rowE, "_guid_", false), 2);
    EXPECT_EQ(ids(), (QStringList{"{A}", "{E}", "{C}", "{D}"}));
    EXPECT_EQ(list.topLevelItem(1)->text(0), "epsilon");
    EXPECT_EQ(list.topLevelItem(1)->text(1), " ") << "a field the row lacks shows blank";
    EXPECT_EQ(selectedId(), "{D}");
    EXPECT_FALSE(helper.ListView_SelectItemByIDString(&list, "{B}"));
    EXPECT_EQ(helper.GetLastError(), "Specified item can't be found.");
    EXPECT_TRUE(helper.ListView_SelectItemByIDString(&list, "{e}"));
    EXPECT_EQ(selectedId(), "{E}");
}

TEST_F(ListViewTest, CellsAreReadAndWrittenByRowAndColumn)
{
    load();
    QString text = "untouched";
    EXPECT_TRUE(helper.ListView_GetRowColumnData(&list, 1, 1, text));
    EXPECT_EQ(text, "beta");
    EXPECT_TRUE(helper.ListView_SetRowColumnData(&list, 2, 3, QStringLiteral("今天"), 0x0000FF));
    EXPECT_EQ(list.topLevelItem(1)->text(2), "今天");
    EXPECT_EQ(list.topLevelItem(1)->foreground(2).color(), QColor(255, 0, 0));
    EXPECT_TRUE(helper.ListView_SetRowColumnForeColor(&list, 1, 1, 0xFF0000));
    EXPECT_EQ(list.topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(list.topLevelItem(0)->text(0), "beta");

    struct Failure
    {
        const char *name;
        qint32 row;
        qint32 column;
        QString error;
    };
    const Failure failures[] = {
        {"row beyond the list", 4, 1, "Invalid Row/Col specified."},
        {"column beyond the list", 1, 6, "Invalid Row/Col specified."},
        {"row below 1", 0, 1, "索引超出范围(ERR#: 5)"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.name);
        text = "untouched";
        EXPECT_FALSE(helper.ListView_GetRowColumnData(&list, f.row, f.column, text));
        EXPECT_EQ(text, "");
        EXPECT_EQ(helper.GetLastError(), f.error);
        EXPECT_FALSE(helper.ListView_SetRowColumnData(&list, f.row, f.column, QStringLiteral("x")));
        EXPECT_EQ(helper.GetLastError(), f.error);
    }

    EXPECT_EQ(helper.ListView_GetColumnIndex(&list, " QTY "), 2);
    EXPECT_EQ(helper.ListView_GetColumnIndex(&list, "nothing"), -1);
    EXPECT_EQ(helper.GetLastError(), "");
}

TEST_F(ListViewTest, SortingOrdersByValueAndNeverRewritesTheTexts)
{
    struct Case
    {
        const char *name;
        std::vector<qint32> columns; // sorted one after another
        QStringList order;
    };
    const Case cases[] = {
        {"integers by value", {2}, {"{B}", "{C}", "{A}"}},
        {"the same column again reverses", {2, 2}, {"{A}", "{C}", "{B}"}},
        {"a third time ascending again", {2, 2, 2}, {"{B}", "{C}", "{A}"}},
        {"another column starts ascending, blank first", {2, 2, 3}, {"{B}", "{C}", "{A}"}},
        {"dates by value, descending", {3, 3}, {"{A}", "{C}", "{B}"}},
        {"doubles by value", {4}, {"{B}", "{A}", "{C}"}},
        {"text without regard to case", {1}, {"{B}", "{A}", "{C}"}},
        {"flags by their texts", {5}, {"{B}", "{A}", "{C}"}},
        {"column 0 does nothing", {0}, {"{A}", "{B}", "{C}"}},
        {"column beyond the last does nothing", {6}, {"{A}", "{B}", "{C}"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(helper.ListView_InitializeColumns(&list, columnSpec));
        load(QStringLiteral("K{C}"));
        const QMap<QString, QStringList> before = textsById();
        for (qint32 column : c.columns)
            helper.ListView_SortData(&list, column);
        EXPECT_EQ(ids(), c.order);
        EXPECT_EQ(textsById(), before);
        EXPECT_EQ(selectedId(), "{C}") << "the selection moves with its item";
    }
}

TEST_F(ListViewTest, SortingKeepsWrittenTextsAndTheLastOrderAcrossAReload)
{
    load();
    // Text that is no number in an integer column stays as written and sorts after the numbers.
    ASSERT_TRUE(helper.ListView_SetRowColumnData(&list, 2, 2, QStringLiteral("n/a")));
    ASSERT_TRUE(helper.ListView_SetRowColumnData(&list, 3, 2, QStringLiteral("1000")));
    helper.ListView_SortData(&list, 2);
    EXPECT_EQ(ids(), (QStringList{"{A}", "{C}", "{B}"}));
    EXPECT_EQ(list.topLevelItem(2)->text(1), "n/a");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "1000");

    // A reload keeps the column and order sorted last: sorting that column again reverses it.
    load();
    EXPECT_FALSE(list.header()->isSortIndicatorShown());
    helper.ListView_SortData(&list, 2);
    EXPECT_EQ(ids(), (QStringList{"{A}", "{C}", "{B}"}));
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    QComboBox combo;
    try {
        helper.ListView_SortData(&combo, 1);
        ADD_FAILURE() << "no error raised";
    } catch (const pelk::Error &error) {
        EXPECT_EQ(error.description(), "ListView object required.");
    }
}

TEST(PcuDataCtrlHelperListView, AnIconColumnShowsImagesAndSortsByTheirKeys)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    QTreeWidget list;
    list.setProperty(PcuDataCtrlHelper::ImageListProperty, QVariantMap{{"FOLDER", QIcon(picture)}});
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.ListView_InitializeColumns(
        &list, R"(<c><col name="" field="x"/><col name="图" field="img" type="icon"/><col name="名" field="name"/></c>)"));
    ASSERT_TRUE(helper.LoadXml(R"(<data>
      <row><col name="_guid_" value="1"/><col name="img" value="ITEM"/><col name="name" value="a"/></row>
      <row><col name="_guid_" value="2"/><col name="img" value="FOLDER"/><col name="name" value="b"/></row></data>)"));
    ASSERT_TRUE(helper.ListView_LoadData(&list));
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), " ");
    EXPECT_EQ(list.topLevelItem(0)->data(0, PcuDataCtrlHelper::ImageKeyRole).toString(), "ITEM");
    EXPECT_TRUE(list.topLevelItem(0)->icon(0).isNull()) << "the list has no image ITEM";
    EXPECT_FALSE(list.topLevelItem(1)->icon(0).isNull());

    helper.ListView_SortData(&list, 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "b") << "FOLDER before ITEM";
    EXPECT_EQ(list.topLevelItem(0)->text(0), " ");
}

} // namespace

} // namespace datactrllistviewtest
