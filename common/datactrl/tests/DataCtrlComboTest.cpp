// SPDX-License-Identifier: GPL-3.0-or-later
// Image combo binding on a real QComboBox.
#include "PcuDataCtrlHelper.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Lookup rows after a header row: a row without a key, one without a text, one whose flag lacks its
// value, codes holding the characters XML and XPath treat apart.
const QString lookup = QStringLiteral(R"(<result><data>
  <row index="0"><col name="_type_" value="t"/><col name="_name_" value="n"/><col name="tag" value="g"/>
    <col name="editable_flag" value="f"/><col name="code" value="c"/><col name="rank" value="r"/></row>
  <row index="1"><col name="_type_" value="1"/><col name="_name_" value="A"/><col name="tag" value="t1"/>
    <col name="editable_flag" value="1"/><col name="code" value="it's"/><col name="rank" value="5"/></row>
  <row index="2"><col name="_type_" value=""/><col name="_name_" value="no key"/><col name="editable_flag" value="1"/></row>
  <row index="3"><col name="_type_" value="3"/><col name="_name_"></col><col name="editable_flag" value="1"/></row>
  <row index="4"><col name="_type_" value="4"/><col name="_name_">文本</col><col name="tag" value=" t4 "/>
    <col name="editable_flag" value="0"/><col name="code" value='say "hi"'/><col name="rank" value="40"/></row>
  <row index="5"><col name="_type_" value="5"/><col name="_name_" value="E"/><col name="editable_flag"/>
    <col name="code" value="a &amp; b &lt; c"/><col name="rank" value="300"/></row>
</data></result>)");

QStringList keys(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemData(i, PcuDataCtrlHelper::KeyRole).toString();
    return out;
}

class ImageComboTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(helper.LoadXml(lookup)); }

    QString selectedId()
    {
        QString id = QStringLiteral("none");
        helper.ImageCombo_GetSelectedItemIDString(&combo, id);
        return id;
    }

    QComboBox combo;
    PcuDataCtrlHelper helper;
};

TEST_F(ImageComboTest, LoadDataMakesAnItemOfEachRowWithKeyAndText)
{
    combo.addItem(QStringLiteral("removed by the load"));
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    ASSERT_TRUE(helper.ImageCombo_LoadData(&combo, "_TYPE_ ", " _name_"));
    EXPECT_EQ(keys(combo), (QStringList{"K1", "K4", "K5"}));
    EXPECT_EQ(combo.itemText(1), "文本") << "a column without value gives its text";
    EXPECT_EQ(combo.itemData(1, PcuDataCtrlHelper::TagRole).toString(), " t4 ");
    EXPECT_EQ(combo.itemData(2, PcuDataCtrlHelper::TagRole).toString(), "");
    EXPECT_FALSE(combo.itemData(0, PcuDataCtrlHelper::IndentRole).isValid());
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(changes.count(), 2) << "emptied once, then the one selection of the load";

    EXPECT_TRUE(helper.ImageCombo_LoadData(&combo, "no_such_field", "_name_"));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(ImageComboTest, FiltersCompareTheRowsValues)
{
    struct Case
    {
        const char *name;
        QString field;
        QString value;
        QString op;
        QStringList keys;
    };
    const Case cases[] = {
        {"not zero leaves out zero and a missing value", "editable_flag", "0", "!=", {"K1"}},
        {"equal", "Editable_Flag", " 0 ", "=", {"K4"}},
        {"apostrophe", "code", "it's", "=", {"K1"}},
        {"quotation marks", "code", R"(say "hi")", "=", {"K4"}},
        {"ampersand and angle bracket", "code", "a & b < c", "=", {"K5"}},
        {"less compares numbers", "rank", "100", "<", {"K1", "K4"}},
        {"a field no column has filters nothing", "nothing", "x", "=", {"K1", "K4", "K5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(helper.ImageCombo_LoadData(&combo, "_type_", "_name_", {}, "tag", {}, c.field, c.value, c.op))
            << helper.GetLastError().toStdString();
        EXPECT_EQ(keys(combo), c.keys);
    }
}

TEST(PcuDataCtrlHelperImageCombo, TwoPartTextsAreJoinedAndSplitAtTheCarriageReturn)
{
    struct Case
    {
        const char *name;
        QString columns; // the row's columns beside the key
        QString text;
        QString first;
        QString second;
    };
    const Case cases[] = {
        {"both parts", R"(<col name="id" value="A"/><col name="nm" value="B"/>)", "A\r B", "A", "B"},
        {"empty first part", R"(<col name="id" value=""/><col name="nm" value="B"/>)", "\rB", "", "B"},
        {"blank first part", R"(<col name="id" value="  "/><col name="nm" value="B"/>)", "  \rB", "", "B"},
        {"empty second part", R"(<col name="id" value="A"/><col name="nm" value=""/>)", "A\r ", "A", ""},
        {"no second column", R"(<col name="id" value=" A "/>)", " A ", " A ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuDataCtrlHelper helper;
        // The header row names both columns, so that the second resolves whatever the data row holds.
        ASSERT_TRUE(helper.LoadXml(R"(<data><row index="0"><col name="k"/><col name="id"/><col name="nm"/></row>)"
                                   R"(<row><col name="k" value="1"/>)" + c.columns + "</row></data>"));
        QComboBox combo;
        ASSERT_TRUE(helper.ImageCombo_LoadData(&combo, "k", "id", "nm"));
        ASSERT_EQ(combo.count(), 1);
        EXPECT_EQ(combo.itemText(0), c.text);
        QString first = "x";
        QString second = "x";
        EXPECT_TRUE(helper.ImageCombo_GetSelectedItemText(&combo, &first, &second));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_TRUE(helper.ImageCombo_GetSelectedItemText(&combo, nullptr, &second)) << "an out may be left out";
    }
}

TEST(PcuDataCtrlHelperImageCombo, HierarchicalLoadIndentsBelowAParentAlreadyThere)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.LoadXml(R"(<data>
      <row><col name="_guid_" value="R"/><col name="_pguid_" value=""/><col name="_name_" value="root"/></row>
      <row><col name="_guid_" value="C"/><col name="_pguid_" value="R"/><col name="_name_" value="child"/></row>
      <row><col name="_guid_" value="G"/><col name="_pguid_" value="C"/><col name="_name_" value="grandchild"/></row>
      <row><col name="_guid_" value="X"/><col name="_pguid_" value="P"/><col name="_name_" value="child first"/></row>
      <row><col name="_guid_" value="P"/><col name="_name_" value="late parent"/></row>
      <row><col name="_guid_" value="Y"/><col name="_pguid_" value="P"/><col name="_name_" value="later child"/></row>
    </data>)"));
    QComboBox combo;
    ASSERT_TRUE(helper.ImageCombo_LoadHierData(&combo, "_guid_", "_pguid_", "_name_", {}, "path_str", QStringLiteral("KG")));
    QList<int> levels;
    for (int i = 0; i < combo.count(); ++i)
        levels << combo.itemData(i, PcuDataCtrlHelper::IndentRole).toInt();
    EXPECT_EQ(keys(combo), (QStringList{"KR", "KC", "KG", "KX", "KP", "KY"}));
    EXPECT_EQ(levels, (QList<int>{0, 1, 2, 0, 0, 1}));
    EXPECT_EQ(combo.currentIndex(), 2);

    // The drop-down draws the tree: each level's text starts further right than its parent's.
    const auto textStart = [&](int row) {
        QImage image(240, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette.setColor(QPalette::Text, Qt::black);
        option.font = combo.font();
        combo.itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
        painter.end();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
        return -1;
    };
    const int root = textStart(0);
    ASSERT_GE(root, 0);
    EXPECT_GE(textStart(1) - root, 10);
    EXPECT_GE(textStart(2) - textStart(1), 10);
    EXPECT_LT(qAbs(textStart(3) - root), 4);
}

TEST_F(ImageComboTest, TheLoadSelectsTheNamedItemElseTheFirst)
{
    struct Case
    {
        const char *name;
        QVariant selected;
        QString id;
    };
    const Case cases[] = {
        {"none named", {}, "1"},
        {"position 1", 1, "1"},
        {"position 3", 3, "5"},
        {"position beyond", 7, "1"},
        {"key", "K4", "4"},
        {"bare identifier", "4", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(helper.ImageCombo_LoadData(&combo, "_type_", "_name_", {}, "tag", c.selected));
        EXPECT_EQ(selectedId(), c.id);
    }
}

TEST_F(ImageComboTest, SelectByIdentifierFindsTheKeyOrTheKeylessItem)
{
    ASSERT_TRUE(helper.ImageCombo_LoadData(&combo, "_type_", "_name_"));
    EXPECT_TRUE(helper.ImageCombo_SelectItemByIDString(&combo, "5"));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(helper.ImageCombo_SelectItemByIDString(&combo, "5")) << "already selected";

    EXPECT_FALSE(helper.ImageCombo_SelectItemByIDString(&combo, "9"));
    EXPECT_EQ(helper.GetLastError(), "Specified item not found in the list.");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "");

    EXPECT_FALSE(helper.ImageCombo_SelectItemByIDString(&combo, "")) << "no keyless item yet";
    EXPECT_EQ(combo.currentIndex(), -1);

    // The window's "all" entry has no key; an empty identifier selects it.
    combo.insertItem(0, QStringLiteral("全部"));
    combo.setCurrentIndex(1);
    EXPECT_TRUE(helper.ImageCombo_SelectItemByIDString(&combo, ""));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(selectedId(), "");
    EXPECT_EQ(helper.GetLastError(), "");
}

TEST_F(ImageComboTest, SelectByTextOrTagIgnoresCaseAndBlanks)
{
    ASSERT_TRUE(helper.ImageCombo_LoadData(&combo, "_type_", "_name_"));
    EXPECT_TRUE(helper.ImageCombo_SelectItemByText(&combo, " e "));
    EXPECT_EQ(selectedId(), "5");
    EXPECT_TRUE(helper.ImageCombo_SelectItemByTag(&combo, "T4"));
    EXPECT_EQ(selectedId(), "4");
    QString tag;
    EXPECT_TRUE(helper.ImageCombo_GetSelectedItemTag(&combo, tag));
    EXPECT_EQ(tag, " t4 ");

    EXPECT_FALSE(helper.ImageCombo_SelectItemByText(&combo, "nothing"));
    EXPECT_EQ(helper.GetLastError(), "");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(helper.ImageCombo_SelectItemByTag(&combo, "nothing"));
    EXPECT_EQ(helper.GetLastError(), "");
}

TEST_F(ImageComboTest, ReadBackNeedsASelectedItem)
{
    combo.addItem(QStringLiteral("mine"), {});
    combo.setItemData(0, QStringLiteral("x1"), PcuDataCtrlHelper::KeyRole);
    combo.setCurrentIndex(0);
    EXPECT_EQ(selectedId(), "") << "a key without K gives no identifier";

    combo.setCurrentIndex(-1);
    QString id = QStringLiteral("kept");
    QString tag = QStringLiteral("kept");
    QString text = QStringLiteral("emptied");
    EXPECT_FALSE(helper.ImageCombo_GetSelectedItemIDString(&combo, id));
    EXPECT_EQ(helper.GetLastError(), "No item selected.");
    EXPECT_FALSE(helper.ImageCombo_GetSelectedItemTag(&combo, tag));
    EXPECT_FALSE(helper.ImageCombo_GetSelectedItemText(&combo, &text));
    EXPECT_EQ(id, "kept");
    EXPECT_EQ(tag, "kept");
    EXPECT_EQ(text, "");

    QTreeWidget notACombo;
    EXPECT_FALSE(helper.ImageCombo_LoadData(&notACombo, "_type_", "_name_"));
    EXPECT_EQ(helper.GetLastError(), "ImageCombo object required.");
    EXPECT_FALSE(helper.ImageCombo_SelectItemByText(nullptr, "A"));
    EXPECT_EQ(helper.GetLastError(), "ImageCombo object required.");
}

TEST(PcuDataCtrlHelperImageCombo, ALoadStopsAtAKeyAlreadyThere)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.LoadXml(R"(<data>
      <row><col name="id" value="a"/><col name="nm" value="first"/></row>
      <row><col name="id" value="b"/><col name="nm" value="second"/></row>
      <row><col name="id" value="A"/><col name="nm" value="same key"/></row>
      <row><col name="id" value="c"/><col name="nm" value="never"/></row></data>)"));
    QComboBox combo;
    EXPECT_FALSE(helper.ImageCombo_LoadData(&combo, "id", "nm"));
    EXPECT_EQ(helper.GetLastError(), "集合中的关键字不唯一(ERR#: 457)");
    EXPECT_EQ(keys(combo), (QStringList{"Ka", "Kb"}));
    EXPECT_EQ(combo.currentIndex(), -1) << "no selection after a failed load";
    EXPECT_FALSE(helper.ImageCombo_LoadData(&combo, "id", "nm", {}, "tag", {}, "id", "a", "~"));
    EXPECT_EQ(helper.GetLastError(), "筛选运算符无效 - ~.");
}

} // namespace
