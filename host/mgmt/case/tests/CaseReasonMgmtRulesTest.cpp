// SPDX-License-Identifier: GPL-3.0-or-later
// The case-reason window's rules: the tree menu and item buttons by node and row, when the list's
// columns stay, the two column definitions as the list reads them, the commands sent for each shown
// list, the prompts, and what each data-change event does.
#include "CaseReasonMgmtRules.h"

#include "PelkInterfaceEnums.h"

#include "PucColumn.h"

#include <gtest/gtest.h>

namespace rules = phost::CaseReasonMgmtRules;
using rules::ChangeAction;
using rules::Command;
using rules::ItemAction;
using rules::ListButtonState;
using rules::NodeMenuState;

namespace {

const QString kCat = QStringLiteral("{4EA50000-0000-0000-0000-0000000000C2}");
const QString kOtherCat = QStringLiteral("{4EA50000-0000-0000-0000-0000000000C4}");
const QString kRow = QStringLiteral("{4EA50000-0000-0000-0000-0000000000A1}");

} // namespace

TEST(CaseReasonMgmtRules, NodeClickEnablesTheMenuByNode)
{
    struct Row
    {
        const char *name;
        std::optional<QString> node;
        QString tag;
        QString shown;
        NodeMenuState expected; // group button, load, new, edit, delete, view, refresh button
    };
    const Row rows[] = {
        {"root 1 before any read", rules::kReasonRoot, {}, {}, {true, true, true, false, false, false, false}},
        {"root 1 after a read", rules::kReasonRoot, {}, rules::kReasonRoot, {true, true, true, false, false, false, true}},
        {"non-litigation root", rules::kBizTypeFsRoot, {}, rules::kReasonRoot, {true, true, false, false, false, false, true}},
        {"arbitration root", rules::kBizTypeZcRoot, {}, {}, {true, true, false, false, false, false, false}},
        {"user category", kCat, QStringLiteral("0"), kCat, {true, true, true, true, true, true, true}},
        {"user category, empty tag", kCat, QString(), {}, {true, true, true, true, true, true, false}},
        {"system category", kCat, QStringLiteral("1"), {}, {true, true, true, false, false, true, false}},
        {"system category, any number but 0", kCat, QStringLiteral("-3"), {}, {true, true, true, false, false, true, false}},
        {"a tag that is no number counts as 0", kCat, QStringLiteral("x"), {}, {true, true, true, true, true, true, false}},
        {"no node", std::nullopt, {}, kCat, {true, true, false, false, false, false, true}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::NodeClickState(row.node, row.tag, row.shown), row.expected) << row.name;
}

TEST(CaseReasonMgmtRules, ItemButtonsFollowTheShownListAndTheFocusedRow)
{
    struct Row
    {
        const char *name;
        QString shown;
        QString key;
        QString flag;
        ListButtonState expected; // new, edit, delete, view
    };
    const Row rows[] = {
        {"nothing read, nothing focused", {}, {}, {}, {false, false, false, false}},
        {"a list, no row", rules::kBizTypeFsRoot, {}, {}, {true, false, false, false}},
        {"a user row", kCat, kRow, QStringLiteral("0"), {true, true, true, true}},
        {"a row without a flag", rules::kReasonRoot, kRow, {}, {true, true, true, true}},
        {"a system row: viewed only", rules::kReasonRoot, kRow, QStringLiteral("1"), {true, false, false, true}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::ListSelectionState(row.shown, row.key, row.flag), row.expected) << row.name;
}

TEST(CaseReasonMgmtRules, ColumnsStayBetweenCaseReasonListsAndWithinOneList)
{
    struct Row
    {
        const char *name;
        QString shown;
        QString next;
        bool stay;
    };
    const Row rows[] = {
        {"nothing read yet", {}, rules::kReasonRoot, false},
        {"root 1 again", rules::kReasonRoot, rules::kReasonRoot, true},
        {"root 1 to a category", rules::kReasonRoot, kCat, true},
        {"category to category", kCat, kOtherCat, true},
        {"category to root 1", kCat, rules::kReasonRoot, true},
        {"non-litigation again", rules::kBizTypeFsRoot, rules::kBizTypeFsRoot, true},
        {"non-litigation to arbitration", rules::kBizTypeFsRoot, rules::kBizTypeZcRoot, false},
        {"arbitration to non-litigation", rules::kBizTypeZcRoot, rules::kBizTypeFsRoot, false},
        {"business types to case reasons", rules::kBizTypeZcRoot, kCat, false},
        {"case reasons to business types", rules::kReasonRoot, rules::kBizTypeFsRoot, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::ColumnsStay(row.shown, row.next), row.stay) << row.name;
}

TEST(CaseReasonMgmtRules, ColumnDefinitionsReadAsTheListReadsThem)
{
    struct Expected
    {
        const char *field;
        const char *caption;
        qint32 width;
        bool visible;
        bool removable;
        bool treeColumn;
    };
    const auto check = [](const QString &sDefinition, std::initializer_list<Expected> cExpected) {
        const QList<PucColumn> columns = PucColumn::ReadDefinition(sDefinition);
        ASSERT_EQ(columns.size(), qsizetype(cExpected.size()));
        qsizetype i = 0;
        for (const Expected &e : cExpected) {
            const PucColumn &c = columns[i++];
            SCOPED_TRACE(e.field);
            EXPECT_EQ(c.field, QString::fromLatin1(e.field));
            EXPECT_EQ(c.caption, QString::fromUtf8(e.caption));
            EXPECT_EQ(c.width, e.width);
            EXPECT_EQ(c.visible, e.visible);
            EXPECT_EQ(c.selectable, e.visible);
            EXPECT_EQ(c.resizable, e.visible);
            EXPECT_EQ(c.removable, e.removable);
            EXPECT_EQ(c.treeColumn, e.treeColumn);
            EXPECT_FALSE(c.sortable);
            EXPECT_FALSE(c.editable);
            EXPECT_EQ(c.headerAlignment, Qt::AlignHCenter);
            EXPECT_EQ(c.cellAlignment, Qt::AlignLeft);
        }
    };
    check(rules::ReasonColumnDefinition(), {{"_guid_", "", 4, false, false, false},
                                            {"_pguid_", "", 4, false, false, false},
                                            {"_uid_", "", 4, false, false, false},
                                            {"system_flag", "", 4, false, false, false},
                                            {"index_str", "序列号", 60, true, false, true},
                                            {"_name_", "案\u3000由", 200, true, false, false},
                                            {"reason_cat_name", "案由分类", 180, true, true, false},
                                            {"_desc_", "说\u3000明", 180, true, true, false}});
    check(rules::BizTypeColumnDefinition(), {{"_guid_", "", 4, false, false, false},
                                             {"_uid_", "", 4, false, false, false},
                                             {"_type_", "", 4, false, false, false},
                                             {"system_flag", "", 4, false, false, false},
                                             {"_name_", "业务类型", 240, true, false, false},
                                             {"_desc_", "说\u3000明", 180, true, true, false}});
    // Hidden columns carry no tree attribute at all.
    EXPECT_EQ(rules::ReasonColumnDefinition().count(QStringLiteral("treecolumn=")), 4);
}

TEST(CaseReasonMgmtRules, CommandsFollowTheShownList)
{
    const auto opt = [](const char *name, const QString &value) {
        return std::optional{std::pair{QString::fromLatin1(name), value}};
    };
    struct NewRow
    {
        const char *name;
        QString shown;
        std::optional<Command> expected;
    };
    const NewRow newRows[] = {
        {"nothing read: nothing sent", {}, std::nullopt},
        {"root 1: reasons without a category", rules::kReasonRoot,
         Command{QStringLiteral("mgmt.newcasereason"), opt("reason_cat_guid", QString())}},
        {"a category", kCat, Command{QStringLiteral("mgmt.newcasereason"), opt("reason_cat_guid", kCat)}},
        {"non-litigation", rules::kBizTypeFsRoot, Command{QStringLiteral("mgmt.newbiztypefs"), std::nullopt}},
        {"arbitration", rules::kBizTypeZcRoot, Command{QStringLiteral("mgmt.newbiztypezc"), std::nullopt}},
    };
    for (const NewRow &row : newRows)
        EXPECT_EQ(rules::NewItemCommand(row.shown), row.expected) << row.name;

    struct ItemRow
    {
        ItemAction action;
        QString shown;
        const char *command;
    };
    const ItemRow itemRows[] = {
        {ItemAction::Edit, rules::kBizTypeFsRoot, "mgmt.editbiztypefs"},
        {ItemAction::View, rules::kBizTypeFsRoot, "mgmt.viewbiztypefs"},
        {ItemAction::Delete, rules::kBizTypeFsRoot, "mgmt.delbiztypefs"},
        {ItemAction::Edit, rules::kBizTypeZcRoot, "mgmt.editbiztypezc"},
        {ItemAction::View, rules::kBizTypeZcRoot, "mgmt.viewbiztypezc"},
        {ItemAction::Delete, rules::kBizTypeZcRoot, "mgmt.delbiztypezc"},
        {ItemAction::Edit, rules::kReasonRoot, "mgmt.editcasereason"},
        {ItemAction::View, kCat, "mgmt.viewcasereason"},
        {ItemAction::Delete, kCat, "mgmt.delcasereason"},
    };
    for (const ItemRow &row : itemRows)
        EXPECT_EQ(rules::ItemCommand(row.action, row.shown, kRow),
                  (Command{QString::fromLatin1(row.command), opt("guid", kRow)}))
            << row.command;

    EXPECT_EQ(rules::NewCategoryCommand(rules::kReasonRoot),
              (Command{QStringLiteral("mgmt.newcasereasoncat"), opt("reason_cat_guid", QString())}));
    EXPECT_EQ(rules::NewCategoryCommand(kCat),
              (Command{QStringLiteral("mgmt.newcasereasoncat"), opt("reason_cat_guid", kCat)}));
}

TEST(CaseReasonMgmtRules, TextsOfNodesAndPrompts)
{
    EXPECT_EQ(rules::CategoryNodeText(QStringLiteral("0101"), QStringLiteral("合同纠纷")), QStringLiteral("0101 合同纠纷"));
    EXPECT_EQ(rules::CategoryNodeText(QString(), QStringLiteral("合同纠纷")), QStringLiteral("合同纠纷"));
    EXPECT_EQ(rules::CategoryNodeText(QStringLiteral(" 01 "), QString()), QStringLiteral("01"));
    EXPECT_EQ(rules::DeleteItemQuestion(QStringLiteral("借款合同纠纷")),
              QStringLiteral("你确定要删除以下项目“借款合同纠纷”吗？\r\n"));
    EXPECT_EQ(rules::DeleteCategoryQuestion(QStringLiteral("0101 合同纠纷")),
              QStringLiteral("你确定删除案由分类“0101 合同纠纷”吗？"));
}

TEST(CaseReasonMgmtRules, EachDataChangeHasItsAction)
{
    struct Row
    {
        qint32 type;
        qint32 id;
        ChangeAction expected;
    };
    const Row rows[] = {
        {PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTCASEREASONCAT, ChangeAction::RebuildTree},
        {PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTCASEREASONCAT, ChangeAction::RebuildTree},
        {PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTCASEREASONCAT, ChangeAction::RebuildTree},
        {PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTCASEREASON, ChangeAction::ReadShownList},
        {PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTBIZTYPEFS, ChangeAction::ReadShownList},
        {PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTBIZTYPEZC, ChangeAction::ReadShownList},
        {PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTCASEREASON, ChangeAction::DeleteRow},
        {PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTBIZTYPEFS, ChangeAction::DeleteRow},
        {PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTBIZTYPEZC, ChangeAction::DeleteRow},
        {PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MGMTDEPT, ChangeAction::None},
        {PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MGMTCASECAT, ChangeAction::None},
        {PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_MGMTCASEREASON, ChangeAction::None},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::ActionForChange(row.type, row.id), row.expected) << row.type << ' ' << row.id;
}
