// SPDX-License-Identifier: GPL-3.0-or-later
// Tree view binding on a real QTreeWidget.
#include "PcuDataCtrlHelper.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Row
{
    const char *id;
    const char *parent; // nullptr: the row has no parent column
    const char *name;
};

// Data XML of the rows, each with a tag "t" and its id; the test fixture's own text.
QString treeData(const std::vector<Row> &rows)
{
    QString xml = QStringLiteral("<data>");
    for (const Row &row : rows) {
        xml += QStringLiteral("<row><col name=\"_guid_\" value=\"%1\"/>").arg(QString::fromUtf8(row.id));
        if (row.parent != nullptr)
            xml += QStringLiteral("<col name=\"_pguid_\" value=\"%1\"/>").arg(QString::fromUtf8(row.parent));
        xml += QStringLiteral("<col name=\"_name_\" value=\"%1\"/><col name=\"tag\" value=\"t%2\"/></row>")
                   .arg(QString::fromUtf8(row.name), QString::fromUtf8(row.id));
    }
    return xml + QStringLiteral("</data>");
}

QString nodeId(const QTreeWidgetItem *item)
{
    return PcuDataCtrlHelper::GetIDStringFromKey(item->data(0, PcuDataCtrlHelper::KeyRole).toString());
}

// The tree as identifiers, children in brackets: "A[B[C]] D".
QString shape(const QTreeWidgetItem *parent)
{
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem *child = parent->child(i);
        parts << nodeId(child) + (child->childCount() > 0 ? u'[' + shape(child) + u']' : QString());
    }
    return parts.join(u' ');
}

QString shape(const QTreeWidget &tree)
{
    return shape(tree.invisibleRootItem());
}

class TreeViewTest : public ::testing::Test
{
protected:
    bool load(const std::vector<Row> &rows, const QVariant &selected = {}, const QString &folder = QStringLiteral("FOLDER"),
              const QString &item = QStringLiteral("ITEM"))
    {
        EXPECT_TRUE(helper.LoadXml(treeData(rows)));
        return helper.TreeView_LoadData(&tree, "_guid_", "_pguid_", "_name_", {}, "tag", folder, item, selected);
    }

    QString selectedId()
    {
        QString id = QStringLiteral("none");
        helper.TreeView_GetSelectedItemIDString(&tree, id);
        return id;
    }

    QTreeWidget tree;
    PcuDataCtrlHelper helper;
};

TEST_F(TreeViewTest, TheTreeIsTheSameWhateverTheOrderOfTheRows)
{
    const Row a{"A", "", "root"};
    const Row b{"B", "A", "child"};
    const Row c{"C", "B", "grandchild"};
    std::vector<Row> rows{a, b, c};
    const auto byId = [](const Row &x, const Row &y) { return qstrcmp(x.id, y.id) < 0; };
    do {
        const QString order = QString::fromUtf8(rows[0].id) + rows[1].id + rows[2].id;
        SCOPED_TRACE(order.toStdString());
        ASSERT_TRUE(load(rows)) << helper.GetLastError().toStdString();
        EXPECT_EQ(shape(tree), "A[B[C]]");
        EXPECT_EQ(selectedId(), "A") << "the first root when no node is named";
        const QTreeWidgetItem *nodeA = tree.topLevelItem(0);
        EXPECT_EQ(nodeA->data(0, PcuDataCtrlHelper::ImageKeyRole).toString(), "FOLDER");
        EXPECT_EQ(nodeA->child(0)->data(0, PcuDataCtrlHelper::ImageKeyRole).toString(), "FOLDER");
        EXPECT_EQ(nodeA->child(0)->child(0)->data(0, PcuDataCtrlHelper::ImageKeyRole).toString(), "ITEM");
        EXPECT_EQ(nodeA->child(0)->child(0)->text(0), "grandchild");
    } while (std::next_permutation(rows.begin(), rows.end(), byId));
}

TEST_F(TreeViewTest, RowsWithoutAParentNodeBecomeRoots)
{
    struct Case
    {
        const char *name;
        std::vector<Row> rows;
        QString shape;
    };
    const Case cases[] = {
        {"siblings keep the order of their rows", {{"A", "", "a"}, {"C", "A", "c"}, {"B", "A", "b"}}, "A[C B]"},
        {"a row without the parent column", {{"A", "", "a"}, {"B", nullptr, "b"}, {"C", "A", "c"}}, "A[C] B"},
        // Fields are found on the first row, here one without a parent column.
        {"no parent column in the first row", {{"A", nullptr, "a"}, {"B", "A", "b"}}, "A B"},
        {"parent missing", {{"B", "Z", "b"}, {"A", "", "a"}, {"C", "B", "c"}}, "B[C] A"},
        {"empty key or text skipped", {{"", "", "no key"}, {"A", "", ""}, {"B", "A", "b"}}, "B"},
        {"own parent", {{"S", "S", "s"}}, "S"},
        {"two rows naming each other", {{"X", "Y", "x"}, {"Y", "X", "y"}}, "X[Y]"},
        {"a cycle hanging below a root", {{"R", "", "r"}, {"M", "N", "m"}, {"N", "M", "n"}, {"O", "M", "o"}},
         "R M[N O]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(c.rows)) << helper.GetLastError().toStdString();
        EXPECT_EQ(shape(tree), c.shape);
    }

    // A filter that leaves out a parent puts its children at the top.
    ASSERT_TRUE(helper.LoadXml(R"(<data>
      <row><col name="_guid_" value="A"/><col name="_pguid_" value=""/><col name="_name_" value="a"/><col name="kind" value="x"/></row>
      <row><col name="_guid_" value="B"/><col name="_pguid_" value="A"/><col name="_name_" value="b"/><col name="kind" value="it's"/></row>
      <row><col name="_guid_" value="C"/><col name="_pguid_" value="B"/><col name="_name_" value="c"/><col name="kind" value="it's"/></row>
    </data>)"));
    ASSERT_TRUE(helper.TreeView_LoadData(&tree, "_guid_", "_pguid_", "_name_", {}, "tag", {}, {}, {}, "KIND", " it's "));
    EXPECT_EQ(shape(tree), "B[C]");
}

TEST_F(TreeViewTest, ASecondKeyEndsTheLoadWithAWholeTreeOfTheRowsBefore)
{
    EXPECT_FALSE(load({{"C", "B", "c"}, {"B", "A", "b"}, {"A", "", "a"}, {"b", "", "again"}, {"D", "", "d"}}));
    EXPECT_EQ(helper.GetLastError(), "集合中的关键字不唯一(ERR#: 457)");
    EXPECT_EQ(shape(tree), "A[B[C]]");
    QString id = QStringLiteral("emptied");
    EXPECT_FALSE(helper.TreeView_GetSelectedItemIDString(&tree, id));
    EXPECT_EQ(helper.GetLastError(), "No item selected.");
    EXPECT_EQ(id, "");
    EXPECT_FALSE(tree.topLevelItem(0)->data(0, PcuDataCtrlHelper::ImageKeyRole).isValid()) << "no images";
}

TEST(PcuDataCtrlHelperTreeView, ASecondTextIsJoinedAfterTheFirstInBrackets)
{
    struct Case
    {
        const char *name;
        QString columns;
        QString text;
    };
    const Case cases[] = {
        {"both texts", R"(<col name="code" value="01"/><col name="nm" value="Civil"/>)", "[01]   Civil"},
        {"blank first text", R"(<col name="code" value="  "/><col name="nm" value="Civil"/>)", "Civil"},
        {"no second column", R"(<col name="code" value="01"/>)", "01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.LoadXml(R"(<data><row index="0"><col name="id"/><col name="code"/><col name="nm"/></row>)"
                                   R"(<row><col name="id" value="1"/>)" + c.columns + "</row></data>"));
        QTreeWidget tree;
        ASSERT_TRUE(helper.TreeView_LoadData(&tree, "id", "pid", "code", "nm"));
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        EXPECT_EQ(tree.topLevelItem(0)->text(0), c.text);
    }
}

TEST_F(TreeViewTest, TheLoadSelectsTheNamedNode)
{
    const std::vector<Row> rows{{"B", "A", "b"}, {"A", "", "a"}, {"C", "A", "c"}};
    struct Case
    {
        const char *name;
        QVariant selected;
        QString id;
    };
    const Case cases[] = {
        {"key", "KC", "C"},
        {"key in other case", "Kc", "C"},
        {"position among the rows", 1, "B"},
        {"unknown key", "KZ", "A"},
        {"position beyond", 4, "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(rows, c.selected));
        EXPECT_EQ(selectedId(), c.id);
    }
}

TEST_F(TreeViewTest, ImagesGoOnlyWhereTheirKeyIsGiven)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    tree.setProperty(PcuDataCtrlHelper::ImageListProperty, QVariantMap{{"ITEM", QIcon(picture)}});
    ASSERT_TRUE(load({{"A", "", "a"}, {"B", "A", "b"}}, {}, QString(), QStringLiteral("ITEM")));
    const QTreeWidgetItem *nodeA = tree.topLevelItem(0);
    EXPECT_FALSE(nodeA->data(0, PcuDataCtrlHelper::ImageKeyRole).isValid());
    EXPECT_TRUE(nodeA->icon(0).isNull());
    EXPECT_EQ(nodeA->child(0)->data(0, PcuDataCtrlHelper::ImageKeyRole).toString(), "ITEM");
    EXPECT_FALSE(nodeA->child(0)->icon(0).isNull());
}

TEST_F(TreeViewTest, SelectByIdentifierOpensTheWayToTheNode)
{
    ASSERT_TRUE(load({{"A", "", "a"}, {"B", "A", "b"}, {"C", "B", "c"}, {"D", "", "d"}}, QStringLiteral("KD")));
    tree.collapseAll();
    EXPECT_TRUE(helper.TreeView_SelectItemByIDString(&tree, "c"));
    EXPECT_EQ(selectedId(), "C");
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_TRUE(tree.topLevelItem(0)->child(0)->isExpanded());
    QString tag;
    EXPECT_TRUE(helper.TreeView_GetSelectedItemTag(&tree, tag));
    EXPECT_EQ(tag, "tC");

    for (const QString &unknown : {QStringLiteral("Z"), QString()}) {
        SCOPED_TRACE(unknown.toStdString());
        EXPECT_FALSE(helper.TreeView_SelectItemByIDString(&tree, unknown));
        EXPECT_EQ(helper.GetLastError(), "Specified item not found in the list.");
        EXPECT_EQ(selectedId(), "C");
    }

    QComboBox notATree;
    EXPECT_FALSE(helper.TreeView_SelectItemByIDString(&notATree, "C"));
    EXPECT_EQ(helper.GetLastError(), "TreeView object required.");
    tag = QStringLiteral("emptied");
    EXPECT_FALSE(helper.TreeView_GetSelectedItemTag(&notATree, tag));
    EXPECT_EQ(tag, "");
}

} // namespace
