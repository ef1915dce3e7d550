// SPDX-License-Identifier: GPL-3.0-or-later
// A group tree filled from the rows of its data XML: which rows are read and how their items read,
// where each group is placed, and what a row that cannot be placed or a text that does not read does.
#include "PucGroupTree.h"

#include "PcuErrObject.h"

#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// One row of the table: the XML to fill from, the settings of the call, and what must come of it.
// Each fill starts from a tree of two top-level nodes, K@01 and K@02. The last two fields have
// defaults, so a case that takes over K@01 and reads every row ends at its error text.
struct FillCase
{
    const char *name;
    QString xml;
    // Stop ends the filling at the first row that cannot be placed, and the rows after it are not
    // read into the tree; Skip leaves that row out and goes on. Both record the error and make the
    // call return false.
    PucGroupTree::BadRow badRow;
    // False also when the other rows were placed: with Skip, one row left out is enough.
    bool result;
    // Each node as "depth key text guid system kind", in tree order.
    QStringList nodes;
    QString error; // the recorded error's text; empty for none
    // The node the first row takes over.
    QString startKey = QStringLiteral("K@01");
    // The tree whose rows alone are filled, by its root's GUID; empty for every row.
    QString tree = {};
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of a dump of its bytes. It has to stay in the namespace of FillCase to be found.
void PrintTo(const FillCase &c, std::ostream *out)
{
    *out << c.name;
}

// The extra items go in as raw XML after the three standard ones. Nothing is escaped, so a value
// must not hold quotes, angle brackets or ampersands.
QString row(const QString &guid, const QString &path, const QString &name, const QString &extra = {})
{
    // One arg() call with all four strings replaces the markers in a single pass, so a percent
    // sign and digit inside a value is not taken for a marker, as it could be with chained calls.
    return QStringLiteral("<row><col name='_guid_' value='%1'/><col name='path_str' value='%2'/>"
                          "<col name='_name_' value='%3'/>%4</row>")
        .arg(guid, path, name, extra);
}

// Takes the rows already joined; their order in the string is the order in which they are read,
// and a child has to come after its parent.
QString data(const QString &rows)
{
    return QStringLiteral("<data>") + rows + QStringLiteral("</data>");
}

// Fixed GUIDs, so that the expected lines can be put together from the same constants as the rows.
const QString kRoot = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
const QString kBooks = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString kLaws = QStringLiteral("{00000000-0000-0000-0000-000000000003}");

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for the parameter generator and the tests.
const QList<FillCase> &fillCases()
{
    using PucGroupTree::BadRow;
    // Paths grow by eight characters a level, and a node's key is K and its path. The row
    // 000000010000000100000002 goes under K0000000100000001, which is under K00000001, so its
    // depth is 2. The row 000000010000000900000002 needs K0000000100000009, which no row made, and
    // so has no parent. A missing system flag or a material type that is no number reads as 0.
    static const QList<FillCase> cases = {
        {"RootThenChildrenUnderTheirParents",
         data(row(kRoot, "00000001", "本所资料", "<col name='system_flag' value='1'/><col name='material_type' value='0'/>") +
              row(kBooks, "0000000100000001", "图书", "<col name='system_flag' value='1'/><col name='material_type' value='1'/>") +
              row(kLaws, "000000010000000100000002", "法律", "<col name='material_type' value='1'/>")),
         BadRow::Stop,
         true,
         {"0 K00000001 本所资料 " + kRoot + " 1 0", "1 K0000000100000001 图书 " + kBooks + " 1 1",
          "2 K000000010000000100000002 法律 " + kLaws + " 0 1", "0 K@02 我的 - 0 0"},
         {}},
        {"ItemsReadAsADatasetReadsThem",
         // Names in another letter case, values with spaces around them, a value as the item's text,
         // the first item of a name winning, an item without a name left out, a header row left out.
         QStringLiteral("<data><row index='0'><col name='_guid_' value='header'/><col name='path_str' value='X'/></row>"
                        "<row><col name=' _GUID_ ' value=' %1 '/><col name='Path_Str'>00000001</col>"
                        "<col name='_name_' value=' 本所 '/><col name='_name_' value='第二'/><col value='无名'/>"
                        "<col name='system_flag' value=' 1 '/><col name='material_type' value='x'/></row></data>")
             .arg(kRoot),
         BadRow::Stop,
         true,
         {"0 K00000001 本所 " + kRoot + " 1 0", "0 K@02 我的 - 0 0"},
         {}},
        {"RowsOfTheFirstDataBlockOnly",
         QStringLiteral("<dataset><data>%1</data><data>%2</data></dataset>")
             .arg(row(kRoot, "00000001", "本所"), row(kBooks, "0000000100000001", "图书")),
         BadRow::Stop,
         true,
         {"0 K00000001 本所 " + kRoot + " 0 0", "0 K@02 我的 - 0 0"},
         {}},
        {"ItemsNamedAsTheRowsFirstChild",
         QStringLiteral("<data><row><item name='_guid_' value='%1'/><item name='path_str' value='00000001'/>"
                        "<col name='_name_' value='不读'/><item name='_name_' value='本所'/></row></data>")
             .arg(kRoot),
         BadRow::Stop,
         true,
         {"0 K00000001 本所 " + kRoot + " 0 0", "0 K@02 我的 - 0 0"},
         {}},
        {"AMissingParentStopsTheFilling",
         data(row(kRoot, "00000001", "本所") + row(kLaws, "000000010000000900000002", "法律") +
              row(kBooks, "0000000100000001", "图书")),
         BadRow::Stop,
         false,
         {"0 K00000001 本所 " + kRoot + " 0 0", "0 K@02 我的 - 0 0"},
         QStringLiteral("分组“法律”的上级分组不在分组树中（000000010000000900000002）。")},
        {"AMissingParentIsSkipped",
         data(row(kRoot, "00000001", "本所") + row(kLaws, "000000010000000900000002", "法律") +
              row(kBooks, "0000000100000001", "图书")),
         BadRow::Skip,
         false,
         {"0 K00000001 本所 " + kRoot + " 0 0", "1 K0000000100000001 图书 " + kBooks + " 0 0", "0 K@02 我的 - 0 0"},
         QStringLiteral("分组“法律”的上级分组不在分组树中（000000010000000900000002）。")},
        {"ARowWhoseFirstChildIsTextIsSkipped",
         data(row(kRoot, "00000001", "本所") + QStringLiteral("<row>文字<col name='_guid_' value='x'/></row>") +
              row(kBooks, "0000000100000001", "图书")),
         BadRow::Skip,
         false,
         {"0 K00000001 本所 " + kRoot + " 0 0", "1 K0000000100000001 图书 " + kBooks + " 0 0", "0 K@02 我的 - 0 0"},
         QStringLiteral("XML 名称无效：#text")},
        {"ARootNodeNotInTheTree", data(row(kRoot, "00000001", "本所")), BadRow::Skip, false,
         {"0 K@01 本所 - 0 0", "0 K@02 我的 - 0 0"}, QStringLiteral("指定的节点没有找到：K@09"), QStringLiteral("K@09")},
        {"TextThatIsNoXml", QStringLiteral("<data><row>"), BadRow::Stop, false,
         {"0 K@01 本所 - 0 0", "0 K@02 我的 - 0 0"}, QStringLiteral("Failed to load data xml.")},
        {"TheFirstTreeOfAnAnswerHoldingTwo",
         data(row(kRoot, "00000001", "本所", "<col name='tree_guid' value='" + kRoot + "'/>") +
              row(kLaws, "00000002", "我的资料", "<col name='tree_guid' value='" + kLaws + "'/>") +
              row(kBooks, "0000000100000001", "图书", "<col name='tree_guid' value='" + kRoot.toLower() + "'/>") +
              row(kLaws, "0000000200000001", "笔记", "<col name='tree_guid' value='" + kLaws + "'/>")),
         BadRow::Stop,
         true,
         {"0 K00000001 本所 " + kRoot + " 0 0", "1 K0000000100000001 图书 " + kBooks + " 0 0", "0 K@02 我的 - 0 0"},
         {},
         QStringLiteral("K@01"),
         kRoot},
        {"TheSecondTreeOfAnAnswerHoldingTwo",
         data(row(kRoot, "00000001", "本所", "<col name='tree_guid' value='" + kRoot + "'/>") +
              row(kLaws, "00000002", "我的资料", "<col name='tree_guid' value='" + kLaws + "'/>") +
              row(kBooks, "0000000100000001", "图书", "<col name='tree_guid' value='" + kRoot + "'/>") +
              row(kBooks, "0000000200000001", "笔记", "<col name='tree_guid' value='" + kLaws.toLower() + "'/>")),
         BadRow::Stop,
         true,
         {"0 K@01 本所 - 0 0", "0 K00000002 我的资料 " + kLaws + " 0 0", "1 K0000000200000001 笔记 " + kBooks + " 0 0"},
         {},
         QStringLiteral("K@02"),
         kLaws},
        {"ATreeWithoutRowsInTheAnswerFillsNothing",
         data(row(kRoot, "00000001", "本所", "<col name='tree_guid' value='" + kRoot + "'/>")), BadRow::Stop, true,
         {"0 K@01 本所 - 0 0", "0 K@02 我的 - 0 0"}, {}, QStringLiteral("K@02"), kLaws},
        {"BlankTextFillsNothing", QStringLiteral("  "), BadRow::Stop, true, {"0 K@01 本所 - 0 0", "0 K@02 我的 - 0 0"}, {}},
    };
    return cases;
}

// Carries only the parameter; the tree and the callbacks are built in the test body, so no case
// sees nodes of another.
class GroupTreeFill : public ::testing::TestWithParam<FillCase>
{
};

// Fills a real tree widget through callbacks that keep all node data in item roles, then writes
// the tree out as lines and compares the lines, the return value and the error with the case.
TEST_P(GroupTreeFill, PlacesTheRowsAsTheTableSays)
{
    const FillCase &c = GetParam();
    // Declared before the callbacks, which hold it by reference, and owner of all items made
    // below, so nothing is deleted by hand.
    QTreeWidget tree;
    // Serves both the starting nodes here and cAdd later. A null parent makes a top-level node.
    // The key goes into the user role of column 0, apart from the visible text, because two nodes
    // may read alike but are looked up by key.
    const auto add = [&tree](QTreeWidgetItem *parent, const QString &key, const QString &text) {
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        node->setText(0, text);
        node->setData(0, Qt::UserRole, key);
        return node;
    };
    // The two nodes every case starts with. The one not taken over must come out unchanged, which
    // shows that the filling stays within its own root; a start key of K@09 matches neither.
    add(nullptr, QStringLiteral("K@01"), QStringLiteral("本所"));
    add(nullptr, QStringLiteral("K@02"), QStringLiteral("我的"));
    PucGroupTree::NodeCalls calls;
    // Walks the whole tree and gives null for an unknown key, which is how a missing root or
    // parent shows. The return type is written out because an item pointer and nullptr would not
    // deduce to one type.
    calls.cFind = [&tree](const QString &key) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        }
        return nullptr;
    };
    calls.cAdd = add;
    // Writes the same role that cFind reads, so once the first row has turned K@01 into K00000001,
    // a search for the new key finds the node and one for the old key does not.
    calls.cSetKey = [](QTreeWidgetItem *node, const QString &key) { node->setData(0, Qt::UserRole, key); };
    // Stores what the row carried one role above the key, so neither overwrites the other. The
    // text is not set here although expected root texts change, so AddGroupNodes has to set it
    // itself. The flag prints as 1 or 0.
    calls.cTake = [](QTreeWidgetItem *node, const PucGroupTree::GroupRow &r, bool) {
        const QString taken = r.sGUID + u' ' + QString::number(r.bSystem) + u' ' + QString::number(r.nMaterialType);
        node->setData(0, Qt::UserRole + 1, taken);
    };
    // A local copy, so the shared table case stays as it is whatever the call does with its
    // argument.
    QString rootKey = c.startKey;
    // New for each case, so an empty description at the end means that this filling recorded
    // nothing.
    PcuErrObject err;
    // EXPECT rather than ASSERT, so that after a wrong result the nodes and the error are still
    // compared and shown.
    EXPECT_EQ(PucGroupTree::AddGroupNodes(c.xml, rootKey, calls, c.badRow, err, c.tree), c.result);
    QStringList nodes;
    // The iterator visits a parent before its children and siblings from top to bottom, which
    // gives the lines the order the table uses.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        // Counts the ancestors: 0 for a top-level node, 1 for 图书 under the root, 2 for 法律 under
        // 图书.
        int depth = 0;
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        // Empty for a node that no row has filled; such a node reads "- 0 0" below, which tells it
        // from a filled one.
        const QString taken = (*it)->data(0, Qt::UserRole + 1).toString();
        nodes << QString(QString::number(depth) + u' ' + (*it)->data(0, Qt::UserRole).toString() + u' ' +
                         (*it)->text(0) + u' ' + (taken.isEmpty() ? QStringLiteral("- 0 0") : taken));
    }
    // Compares whole lists, so a node too many, one missing or one in another place fails as well
    // as a wrong text.
    EXPECT_EQ(nodes, c.nodes);
    EXPECT_EQ(err.Description(), c.error);
}

// The case name becomes the end of the test name, so names must be unique and made of characters
// GoogleTest accepts there, which rules out spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Rows, GroupTreeFill, ::testing::ValuesIn(fillCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The texts of the trees one after the other, each node as "depth text", in tree order.
QStringList filledInTurn(const QStringList &cAnswers)
{
    QStringList filled;
    for (const QString &answer : cAnswers) {
        // A new tree for each answer: anything that carries over from one answer to the next can
        // only come from AddGroupNodes, not from nodes left behind.
        QTreeWidget tree;
        auto *start = new QTreeWidgetItem(&tree);
        // The start node has a key but no text, so the root text in the result comes from the
        // first row. cTake stays unset in this function, and the filling has to succeed without
        // it.
        start->setData(0, Qt::UserRole, QStringLiteral("K@01"));
        PucGroupTree::NodeCalls calls;
        calls.cFind = [&tree](const QString &key) -> QTreeWidgetItem * {
            for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
                if ((*it)->data(0, Qt::UserRole).toString() == key)
                    return *it;
            }
            return nullptr;
        };
        // Hands the parent on as it is. A node made with a null parent would belong to no tree and
        // be missing from the result, so the answers used here hold only a root and rows below it.
        calls.cAdd = [](QTreeWidgetItem *parent, const QString &key, const QString &text) {
            auto *node = new QTreeWidgetItem(parent);
            node->setText(0, text);
            node->setData(0, Qt::UserRole, key);
            return node;
        };
        calls.cSetKey = [](QTreeWidgetItem *node, const QString &key) { node->setData(0, Qt::UserRole, key); };
        QString rootKey = QStringLiteral("K@01");
        PcuErrObject err;
        // With Stop, a single row that cannot be placed makes this false; the recorded error is
        // then added to the failure message.
        EXPECT_TRUE(PucGroupTree::AddGroupNodes(answer, rootKey, calls, PucGroupTree::BadRow::Stop, err))
            << err.Description().toStdString();
        QStringList nodes;
        // Tells only top level from below, which is enough for answers of at most two levels.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            nodes << QString::number((*it)->parent() ? 1 : 0) + u' ' + (*it)->text(0);
        filled << nodes.join(u',');
    }
    return filled;
}

// Puts the read's name into the guid attribute of the data element and leaves the rows independent
// of it, so two answers can differ in the name alone, in the rows alone or in both.
QString answer(const QString &readId, const QString &booksName)
{
    return QStringLiteral("<data guid=\"%1\" type=\"data\">").arg(readId) + row(kRoot, "00000001", "本所") +
           row(kBooks, "0000000100000001", booksName) + QStringLiteral("</data>");
}

// The engine names each read of a tree anew; the same rows read again fill the same tree, and rows
// that changed are read as they now are, whatever the read's name.
TEST(GroupTreeFillAgain, TheSameRowsReadAgainFillAlikeAndChangedRowsAsTheyAre)
{
    // The two names only have to differ from each other.
    const QString first = QStringLiteral("BC7CE7A8FE6D4F968A31AA55F27C84E3");
    const QString second = QStringLiteral("992F7C945A954C84AE3DA4329B03E518");
    // The second answer has a new name and the same rows, the third the second's name and other
    // rows, the fourth repeats the first, and the fifth keeps the first's name with another root
    // text. A result remembered by name alone would give 图书 instead of 法规 for the third and 本所
    // instead of 总所 for the fifth.
    EXPECT_EQ(filledInTurn({answer(first, QStringLiteral("图书")), answer(second, QStringLiteral("图书")),
                            answer(second, QStringLiteral("法规")), answer(first, QStringLiteral("图书")),
                            answer(first, QStringLiteral("图书")).replace(QStringLiteral("本所"), QStringLiteral("总所"))}),
              (QStringList{QStringLiteral("0 本所,1 图书"), QStringLiteral("0 本所,1 图书"), QStringLiteral("0 本所,1 法规"),
                           QStringLiteral("0 本所,1 图书"), QStringLiteral("0 总所,1 图书")}));
    // Another read's name with other rows: the rows as they are.
    EXPECT_EQ(filledInTurn({QStringLiteral("<data guid=\"A\">") + row(kRoot, "00000001", "本所") + QStringLiteral("</data>"),
                            QStringLiteral("<data guid=\"B\">") + row(kRoot, "00000001", "分所") + QStringLiteral("</data>")}),
              (QStringList{QStringLiteral("0 本所"), QStringLiteral("0 分所")}));
}

} // namespace
