// SPDX-License-Identifier: GPL-3.0-or-later
// The rights tree without widgets: definitions loaded from a lookup list, stored rights read into it,
// cells clicked as a view clicks them, and what is stored again, for each of the three rule sets.
#include "RightsTreeModel.h"
#include "RoleRightsTexts.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rules = RightsTreeModel::Rules;
using Column = RightsTreeModel::Column;

// Tree order: 甲 (0001) with 甲一 and 甲二, 甲二 with 甲二子, then 乙 (0002).
QString Definitions()
{
    // Columns are GUID, name, path and type. Each level adds four characters to the path, so a
    // parent's path is the child's without its last four: 000100020001 hangs under 00010002, and
    // that under 0001.
    const char *rows[][4] = {
        {"{A}", "甲", "0001", "1"},
        {"{A1}", "甲一", "00010001", "1"},
        {"{A2}", "甲二", "00010002", "1"},
        {"{A2X}", "甲二子", "000100020001", "1"},
        {"{B}", "乙", "0002", "2"},
    };
    // The list opens with a row of index 0 whose GUID is empty. It must not become a node: the
    // resource views expected below have five marks for the five definitions, and one more would
    // shift them all.
    QString xml = QStringLiteral("<data><row index='0'><col name='_guid_' value=''/></row>");
    for (const auto &row : rows) {
        // The texts go into one arg() call, which fills all places in a single pass, so a percent
        // sign inside a name could not be taken for a later place.
        xml += QStringLiteral("<row><col name='_guid_' value='%1'/><col name='_name_' value='%2'/>"
                              "<col name='path_str' value='%3'/><col name='_type_' value='%4'/></row>")
                   .arg(QLatin1String(row[0]), QString::fromUtf8(row[1]), QLatin1String(row[2]), QLatin1String(row[3]));
    }
    return xml + QStringLiteral("</data>");
}

// The nodes as a view shows them, in tree order: "+" allowed (checked), "-" denied, "." neither,
// "*" both cells checked.
QString View(const RightsTreeModel &model, const QModelIndex &parent = {})
{
    QString view;
    // Depth first: a node's own mark, then those of its children, then the next sibling. Invisible
    // parents add nothing, so the function tree gives six marks, its root being a real row, and
    // the other two rule sets give five.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        const auto checked = [&](int column) {
            return model.data(node.siblingAtColumn(column), Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        // Function rights have one check box, in the name column; the other rule sets have an
        // allow and a deny cell in columns of their own.
        if (model.rules() == Rules::FunctionRights) {
            view += checked(RightsTreeModel::NameColumn) ? u'+' : u'.';
        } else {
            const bool allow = checked(RightsTreeModel::AllowColumn);
            const bool deny = checked(RightsTreeModel::DenyColumn);
            // No case expects "*", so a model that leaves both cells of a node checked fails the
            // comparison instead of passing as allowed or denied.
            view += allow && deny ? u'*' : allow ? u'+' : deny ? u'-' : u'.';
        }
        view += View(model, node);
    }
    return view;
}

QString ColumnOf(const QString &sRowXml, const char *name)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QLatin1String(name));
}

struct Click
{
    const char *guid;
    Column column;
};

struct Case
{
    const char *name;
    Rules rules;
    // Function rights are stored as bare GUIDs, so Load ignores the access text for them and their
    // cases leave it empty.
    std::vector<std::pair<const char *, const char *>> stored; // GUID, access type as stored
    std::vector<Click> clicks;
    // Compared twice: after the clicks, and again in a second model filled from what the first one
    // stored.
    const char *view;
    // The order counts, as the lists are compared element by element. The expected lists follow
    // tree order, for example {A1} before {A2} even where {A2} was the one clicked.
    QStringList storedAgain; // "GUID:access", in the order written
};

// The cases spell this GUID out where the root is given as stored and use the constant where it is
// expected back, so the two spellings have to stay equal.
const QString kRoot = RightsTreeModel::kRootGuid;

// Loads the stored rights as the rule set's dialog reads them and answers what it stores, as
// "GUID:access".
class Round
{
public:
    explicit Round(Rules rules) : model(rules) {}

    // The definitions must be in the model before this is called: stored rights are matched to
    // existing nodes, and those without a node are dropped.
    void Load(const std::vector<std::pair<QString, QString>> &stored)
    {
        switch (model.rules()) {
        case Rules::FunctionRights: {
            QString xml = QStringLiteral("<data><row index='0'><col name='func_guid' value=''/></row>");
            for (const auto &[guid, access] : stored)
                xml += QStringLiteral("<row><col name='func_guid' value='%1'/></row>").arg(guid);
            RoleRightsTexts::LoadFunctionRights(model, xml + QStringLiteral("</data>"));
            break;
        }
        case Rules::ChildRoleDefaults: {
            // The same rights are written twice, first for {OTHER} and then for {C}, and {OTHER}
            // also gets an allow on {B}. If rows were not filtered by child role, "access 0 denies
            // the subtree" would show "----+" instead of "----.".
            PcuDataset rows;
            // The rows added below go into this block, so it is created first, empty.
            rows.AddData(QStringLiteral("D"));
            for (const char *child : {"{OTHER}", "{C}"}) {
                for (const auto &[guid, access] : stored) {
                    rows.AddDataRow(QStringLiteral("D"),
                                    QStringLiteral("<row><col name='child_role_guid' value='%1'/><col name='res_def_guid' "
                                                   "value='%2'/><col name='access_type' value='%3'/></row>")
                                        .arg(QLatin1String(child), guid, access));
                }
                // Another child role's rights are never shown for this one.
                if (QLatin1String(child) == u"{OTHER}")
                    rows.AddDataRow(QStringLiteral("D"), QStringLiteral("<row><col name='child_role_guid' value='{OTHER}'/>"
                                                                        "<col name='res_def_guid' value='{B}'/>"
                                                                        "<col name='access_type' value='1'/></row>"));
            }
            RoleRightsTexts::LoadChildRoleRights(model, rows, QStringLiteral("{C}"));
            break;
        }
        // Sharing takes nodes instead of text. value(0) gives an invalid index for a GUID that is
        // not in the tree, and any access text but "0" counts as allow here.
        case Rules::Sharing: {
            std::vector<RightsTreeModel::StoredRight> rights;
            for (const auto &[guid, access] : stored)
                rights.push_back({model.NodesOfGuid(guid).value(0),
                                  access == u"0" ? RightsTreeModel::Access::Deny : RightsTreeModel::Access::Allow});
            model.LoadStoredRights(rights);
            break;
        }
        }
    }

    // Only EXPECT macros can be used inside, because a failing ASSERT returns without a value and
    // this method has one to return.
    QStringList Store()
    {
        QStringList out;
        switch (model.rules()) {
        case Rules::FunctionRights: {
            PcuDataset rows;
            EXPECT_TRUE(rows.AddData(QStringLiteral("D"), RoleRightsTexts::FunctionRightsXml(model)));
            // Dataset rows count from 1. A function right has no access type in its row, so ":1"
            // is added to give all rule sets the same "GUID:access" form; an empty block gives an
            // empty list.
            for (qint32 i = 1; i <= rows.GetDataRowCount(QStringLiteral("D")); ++i)
                out << rows.GetDataRowColItems(QStringLiteral("D"), i)->GetItemValueByName(QStringLiteral("func_guid")) +
                           QStringLiteral(":1");
            break;
        }
        case Rules::ChildRoleDefaults:
            for (const QString &row : RoleRightsTexts::ChildRoleRows(model, QStringLiteral("{C}"))) {
                // The child role is checked on each row here, since the texts compared later hold
                // only GUID and access.
                EXPECT_EQ(ColumnOf(row, "child_role_guid"), QStringLiteral("{C}"));
                out << ColumnOf(row, "res_def_guid") + u':' + ColumnOf(row, "access_type");
            }
            break;
        case Rules::Sharing:
            // The enum value is printed as a number, so the expected texts rely on Allow being 1
            // and Deny being 0.
            for (const RightsTreeModel::Decision &d : model.Collect())
                out << d.guid + u':' + QString::number(int(d.access));
            break;
        }
        return out;
    }

    RightsTreeModel model;
};

} // namespace

// Trace of "unchecking a child": the stored root checks all six nodes, the click on 甲一 clears it
// along with 甲 and the root, and "...+++" remains. 甲二 stands for 甲二子 when stored, so only {A2} and
// {B} are written.
TEST(RightsTreeModel, LoadClickStore)
{
    // Short names for the table below. Loading and clicking differ there: {A1} and {A2} loaded as
    // function rights leave 甲 unchecked, while a click that checks the last of the two checks 甲 as
    // well, and then the root if 乙 is checked too.
    const Rules fun = Rules::FunctionRights;
    const Rules res = Rules::ChildRoleDefaults;
    const Rules share = Rules::Sharing;
    const Column check = RightsTreeModel::NameColumn;
    const Column allow = RightsTreeModel::AllowColumn;
    // An exception keeps its own row: {A} allowed and {A2} denied shows "++--." and stores both
    // rows, 甲二子 following 甲二. Once {A2} is allowed again nothing deviates from 甲, and {A}:1 alone
    // is stored.
    const Column deny = RightsTreeModel::DenyColumn;
    // Function tree views start with the root: root, 甲, 甲一, 甲二, 甲二子, 乙.
    const Case cases[] = {
        {"everything checked gives the root", fun, {}, {{"{A}", check}, {"{B}", check}}, "++++++", {kRoot + ":1"}},
        {"root listed checks everything", fun, {{"{00000000-0000-0000-0000-000000000001}", ""}}, {}, "++++++",
         {kRoot + ":1"}},
        {"nothing gives no row", fun, {}, {}, "......", {}},
        {"parent and child listed give the parent", fun, {{"{A1}", ""}, {"{A}", ""}}, {}, ".++++.", {"{A}:1"}},
        {"all children but not the parent stay so", fun, {{"{A1}", ""}, {"{A2}", ""}}, {}, "..+++.",
         {"{A1}:1", "{A2}:1"}},
        {"unchecking a child unchecks every ancestor", fun, {{"{00000000-0000-0000-0000-000000000001}", ""}},
         {{"{A1}", check}}, "...+++", {"{A2}:1", "{B}:1"}},
        {"unchecking a parent unchecks its subtree", fun, {{"{A}", ""}}, {{"{A}", check}}, "......", {}},
        {"checking the last child checks the parent and upwards", fun, {{"{A1}", ""}, {"{B}", ""}},
         {{"{A2}", check}}, "++++++", {kRoot + ":1"}},
        {"checking an only child checks its parent, not further", fun, {}, {{"{A2X}", check}}, "...++.",
         {"{A2}:1"}},
        {"unknown and empty rights are passed over", fun, {{"{ZZ}", ""}, {"", ""}, {"{B}", ""}}, {}, ".....+",
         {"{B}:1"}},

        // Resource tree: 甲, 甲一, 甲二, 甲二子, 乙.
        {"access 1 allows the subtree", res, {{"{A}", "1"}}, {}, "++++.", {"{A}:1"}},
        {"access 0 denies the subtree", res, {{"{A}", "0"}}, {}, "----.", {"{A}:0"}},
        {"access that is no number denies", res, {{"{A2}", "abc"}}, {}, "..--.", {"{A2}:0"}},
        {"access 7 decides nothing", res, {{"{A}", "7"}}, {}, ".....", {}},
        {"unknown definitions are passed over", res, {{"{ZZ}", "1"}, {"{B}", "0"}}, {}, "....-", {"{B}:0"}},
        {"every child allowed gives the parent alone", res, {{"{A1}", "1"}}, {{"{A2}", allow}}, "++++.", {"{A}:1"}},
        {"allow on clears deny below and above", res, {{"{A}", "0"}}, {{"{A2}", allow}}, ".-++.",
         {"{A1}:0", "{A2}:1"}},
        {"allow off clears allow below and both above", res, {{"{A}", "0"}, {"{A2}", "1"}}, {{"{A2}", allow}},
         ".-...", {"{A1}:0"}},
        {"allow off on a parent clears its subtree", res, {{"{A}", "1"}}, {{"{A}", allow}}, ".....", {}},
        {"deny on under an allowed parent takes the parent's allow", res, {{"{A}", "1"}}, {{"{A1}", deny}}, ".-++.",
         {"{A1}:0", "{A2}:1"}},
        {"a deny under an allow is kept as an exception", res, {{"{A}", "1"}, {"{A2}", "0"}}, {}, "++--.",
         {"{A}:1", "{A2}:0"}},
        {"the exception holds in either order", res, {{"{A2X}", "0"}, {"{A}", "1"}}, {}, "+++-.",
         {"{A}:1", "{A2X}:0"}},
        {"allow and deny of one right: allow wins", res, {{"{B}", "0"}, {"{B}", "1"}}, {}, "....+", {"{B}:1"}},
        {"allowing the denied exception joins the parent", res, {{"{A}", "1"}, {"{A2}", "0"}}, {{"{A2}", allow}},
         "++++.", {"{A}:1"}},

        // Sharing tree: a click always leaves the clicked cell checked.
        {"a click on a checked cell keeps it", share, {{"{A}", "1"}}, {{"{A}", allow}}, "++++.", {"{A}:1"}},
        {"deny under an allowed parent", share, {{"{A}", "1"}}, {{"{A1}", deny}}, ".-++.", {"{A1}:0", "{A2}:1"}},
        {"the last child allowed allows the parent", share, {{"{A1}", "1"}}, {{"{A2}", allow}}, "++++.", {"{A}:1"}},
    };
    for (const Case &c : cases) {
        // Adds the case name to each failure message; the checks sit in a shared loop, so their
        // line alone would not tell which case failed.
        SCOPED_TRACE(c.name);
        // A new model for each case, so no checks are carried over from the one before.
        Round round(c.rules);
        QString error;
        // A failing ASSERT leaves the whole test, later cases included, while a failing EXPECT
        // lets the loop go on. ASSERT therefore stands where the following steps would have
        // nothing to work on.
        ASSERT_TRUE(round.model.LoadDefinitions(Definitions(), error)) << error.toStdString();
        std::vector<std::pair<QString, QString>> stored;
        for (const auto &[guid, access] : c.stored)
            stored.emplace_back(QLatin1String(guid), QLatin1String(access));
        round.Load(stored);
        for (const Click &click : c.clicks) {
            // Looked up anew for each click. An unknown GUID gives an invalid index, which the
            // next line reports with the GUID instead of clicking nowhere.
            const QModelIndex node = round.model.NodesOfGuid(QLatin1String(click.guid)).value(0);
            ASSERT_TRUE(node.isValid()) << click.guid;
            const QModelIndex cell = node.siblingAtColumn(click.column);
            // As a view does: the check state flipped.
            const bool checked = round.model.data(cell, Qt::CheckStateRole).toInt() == Qt::Checked;
            // setData must answer true even for the sharing case that clicks a checked cell: the
            // view asks for unchecked, the model accepts the click, and the cell stays checked.
            ASSERT_TRUE(round.model.setData(cell, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
        }
        EXPECT_EQ(View(round.model), QString::fromUtf8(c.view));
        const QStringList storedAgain = round.Store();
        EXPECT_EQ(storedAgain, c.storedAgain);
        // What was stored reads back into the same tree.
        Round again(c.rules);
        ASSERT_TRUE(again.model.LoadDefinitions(Definitions(), error));
        std::vector<std::pair<QString, QString>> reread;
        // Splits at the first colon, so "{A1}:0" gives "{A1}" and "0". For function rights the "1"
        // after the colon is passed along and ignored by Load.
        for (const QString &right : storedAgain)
            reread.emplace_back(right.section(u':', 0, 0), right.section(u':', 1));
        again.Load(reread);
        // Shows that the shortened form loses nothing: "++++." stored as the single row {A}:1 has
        // to spread over the same four nodes when read again.
        EXPECT_EQ(View(again.model), QString::fromUtf8(c.view));
    }
}

TEST(RightsTreeModel, FunctionRightsTexts)
{
    RightsTreeModel model(Rules::FunctionRights);
    // No tree, no rights: neither read nor written.
    EXPECT_THROW(RoleRightsTexts::LoadFunctionRights(model, {}), pelk::Error);
    // A model without definitions is an error, unlike a loaded tree with nothing checked, which
    // further down gives an empty data element. Otherwise a failed load could be stored as a role
    // without rights.
    EXPECT_THROW(RoleRightsTexts::FunctionRightsXml(model), pelk::Error);
    QString error;
    ASSERT_TRUE(model.LoadDefinitions(Definitions(), error));
    EXPECT_EQ(model.data(model.RootIndex()).toString(), QStringLiteral("所有功能权限"));
    // The root's key ends in 0000, the path that a definition cannot take without being reported
    // as a duplicate in the next test.
    EXPECT_EQ(model.data(model.RootIndex(), RightsTreeModel::KeyRole).toString(), QStringLiteral("K0000"));
    EXPECT_EQ(RoleRightsTexts::FunctionRightsXml(model), QStringLiteral("<data guid=\"D\"/>"));
    // This text has no row of index 0, so the reader must not count on one and skip the first row
    // blindly. Single quotes go in and double quotes come out, as the result is compared as text.
    RoleRightsTexts::LoadFunctionRights(model, QStringLiteral("<data><row><col name='func_guid' value='{A2}'/></row></data>"));
    EXPECT_EQ(RoleRightsTexts::FunctionRightsXml(model),
              QStringLiteral("<data guid=\"D\"><row><col name=\"func_guid\" value=\"{A2}\"/></row></data>"));
    // Broken XML has to throw and not read as an empty list of rights.
    EXPECT_THROW(RoleRightsTexts::LoadFunctionRights(model, QStringLiteral("<data><row")), pelk::Error);
}

TEST(RightsTreeModel, DefinitionsThatDoNotFormATree)
{
    struct Load
    {
        const char *name;
        Rules rules;
        // The path comes first and the name second. Neither may contain a space or a semicolon,
        // since both are used to split the text.
        const char *rows; // "path name" pairs, ";" between rows
        // An empty text means that the load succeeds; the return value is checked against the same
        // field.
        const char *error;
        // Loading stops at the first bad row and keeps what came before it: with 00020001 lacking
        // its parent, the root and 甲 remain, which makes 2, and 丙 after it is not added.
        qint32 nodes; // kept, the function rights' root included
    };
    const Load loads[] = {
        {"sorted paths", Rules::FunctionRights, "0001 甲;00010001 甲一;0002 乙", "", 4},
        {"short paths hang under the root", Rules::FunctionRights, "01 甲;0002 乙", "", 3},
        {"a missing parent stops the load", Rules::FunctionRights, "0001 甲;00020001 乙一;0003 丙",
         "找不到权限项（乙一）的上级节点！　", 2},
        {"a path of 0000 takes the root's place", Rules::FunctionRights, "0001 甲;0000 零",
         "权限项（零）的位置与其他权限项重复！　", 2},
        {"a duplicate path stops the load", Rules::ChildRoleDefaults, "0001 甲;0001 又甲;0002 乙",
         "权限项（又甲）的位置与其他权限项重复！　", 1},
        {"a missing parent in the resource rights", Rules::ChildRoleDefaults, "00010001 甲一",
         "找不到权限项（甲一）的上级节点！　", 0},
    };
    for (const Load &l : loads) {
        SCOPED_TRACE(l.name);
        QString xml = QStringLiteral("<data>");
        int n = 0;
        for (const QString &row : QString::fromUtf8(l.rows).split(u';')) {
            const QStringList parts = row.split(u' ');
            // The first arg() fills %1 with the running number; the second call then fills %2 and
            // %3, hence the name before the path. The type column is left out, and the definitions
            // load without it.
            xml += QStringLiteral("<row><col name='_guid_' value='{%1}'/><col name='_name_' value='%2'/>"
                                  "<col name='path_str' value='%3'/></row>")
                       .arg(++n)
                       .arg(parts[1], parts[0]);
        }
        RightsTreeModel model(l.rules);
        QString error;
        EXPECT_EQ(model.LoadDefinitions(xml + QStringLiteral("</data>"), error), !*l.error);
        EXPECT_EQ(error, QString::fromUtf8(l.error));
        // Checked after failed loads too, to pin down how many nodes such a load leaves behind.
        EXPECT_EQ(model.NodeCount(), l.nodes);
    }
    RightsTreeModel model(Rules::Sharing);
    QString error;
    // Text that cannot be parsed is reported through the return value and the error text, not by
    // an exception as in the rights readers above.
    EXPECT_FALSE(model.LoadDefinitions(QStringLiteral("<data><row"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(model.NodeCount(), 0);
}

TEST(RightsTreeModel, ColumnsAndLookUps)
{
    RightsTreeModel model(Rules::ChildRoleDefaults);
    QString error;
    ASSERT_TRUE(model.LoadDefinitions(Definitions(), error));
    EXPECT_EQ(model.columnCount(), 3);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"权限描述", "允许", "拒绝"}));
    // Paths are looked up whole, all levels included. The index returned is in the name column,
    // and siblingAtColumn leads from it to the check cells.
    const QModelIndex a2x = model.NodeOfPath(QStringLiteral("000100020001"));
    EXPECT_EQ(a2x.data().toString(), QStringLiteral("甲二子"));
    EXPECT_EQ(a2x.data(RightsTreeModel::GuidRole).toString(), QStringLiteral("{A2X}"));
    EXPECT_EQ(model.parent(a2x).data(RightsTreeModel::PathRole).toString(), QStringLiteral("00010002"));
    EXPECT_EQ(model.NodeOfPath(QStringLiteral("0002")).data(RightsTreeModel::TypeRole).toString(), QStringLiteral("2"));
    EXPECT_FALSE(model.NodeOfPath(QStringLiteral("0003")).isValid());
    // Only the function rights have a root node of their own; in the resource tree 甲 and 乙 are top
    // rows, so there is no index to give.
    EXPECT_FALSE(model.RootIndex().isValid());
    // The description is no check cell.
    EXPECT_FALSE(model.flags(a2x) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.flags(a2x.siblingAtColumn(RightsTreeModel::DenyColumn)) & Qt::ItemIsUserCheckable);
    // With function rights this same column holds the check box, so the answer depends on the rule
    // set and not on the column alone.
    EXPECT_FALSE(model.Toggle(a2x, RightsTreeModel::NameColumn));
    EXPECT_EQ(RoleRightsTexts::ResourceAccess(QStringLiteral("1")), RightsTreeModel::Access::Allow);
    // An empty text is treated like one that is no number and denies, while a number other than 0
    // and 1, such as -1 here or 7 above, decides nothing.
    EXPECT_EQ(RoleRightsTexts::ResourceAccess({}), RightsTreeModel::Access::Deny);
    EXPECT_EQ(RoleRightsTexts::ResourceAccess(QStringLiteral("-1")), RightsTreeModel::Access::None);
}
