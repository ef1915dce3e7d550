// SPDX-License-Identifier: GPL-3.0-or-later
// The system-data window's rules without widgets: its tree, the id each collection follows, the
// list before an opening, the button states, the prompts and the module test.
#include "SysDataMgmtRules.h"

#include "PucColumn.h"

#include <gtest/gtest.h>

namespace rules = phost::SysDataMgmtRules;

// Lists are compared as a whole, so a fifth node or two nodes in swapped order fail here even when
// each single entry is right.
TEST(SysDataMgmtRules, TheTreeOffersFourCollectionsInOrderEachWithItsId)
{
    const QList<rules::CollectionNode> expected{
        {QStringLiteral("USER"), QStringLiteral("用户管理"), QStringLiteral("PelkDCService.UserDC"), 6003},
        {QStringLiteral("CASECATE"), QStringLiteral("法律部门管理"), QStringLiteral("PelkDCService.CaseCatDC"), 6004},
        {QStringLiteral("HOURCHGDESC"), QStringLiteral("小时计费项目清单"), QStringLiteral("PelkDCService.HourChgDC"), 6011},
        {QStringLiteral("DEALERSHIP"), QStringLiteral("卷宗代理权限清单"), QStringLiteral("PelkDCService.DealershipDC"), 6000},
    };
    EXPECT_EQ(rules::CollectionNodes(), expected);
    EXPECT_EQ(rules::kRootKey, QStringLiteral("@"));
    EXPECT_EQ(rules::kRootText, QStringLiteral("系统数据"));
    struct Case
    {
        const char *key;
        qint32 id;
    };
    // Keys compare exactly; anything else follows the management id.
    const Case cases[] = {{"USER", 6003}, {"CASECATE", 6004}, {"HOURCHGDESC", 6011}, {"DEALERSHIP", 6000},
                          {"FINANCE", 6000}, {"", 6000},      {"user", 6000}};
    // FINANCE, the empty key and lower-case user all come out as 6000, which is also the id of
    // DEALERSHIP. The id alone therefore does not tell a known key from an unknown one.
    for (const Case &c : cases)
        EXPECT_EQ(rules::DataChangeIDForKey(QLatin1String(c.key)), c.id) << c.key;
}

TEST(SysDataMgmtRules, TheListBeforeAnOpeningHasTwoColumnsAndItsHint)
{
    // The definition goes through the same parser that other column definitions use, so the test
    // holds the resulting columns and not the wording of the text.
    const QList<PucColumn> columns = PucColumn::ReadDefinition(rules::EmptyListColumnDefinition());
    // Has to stop the test here: with fewer than two columns the indexing below would run past the
    // end of the list.
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].field, QStringLiteral("_guid_"));
    EXPECT_EQ(columns[0].width, 4);
    EXPECT_FALSE(columns[0].visible);
    EXPECT_EQ(columns[1].field, QStringLiteral("list"));
    EXPECT_EQ(columns[1].caption, QStringLiteral("数据清单"));
    EXPECT_EQ(columns[1].width, 180);
    EXPECT_TRUE(columns[1].visible);
    EXPECT_TRUE(columns[1].removable);
    EXPECT_FALSE(columns[1].sortable);
    EXPECT_EQ(rules::EmptyListText(), QStringLiteral("\r\n双击左边列表中的项目进行数据管理"));
}

TEST(SysDataMgmtRules, ButtonsFollowTheOpenedNodeAndTheFocusedRow)
{
    struct Case
    {
        const char *name;
        const char *curKey;
        const char *focused;
        rules::ButtonState state;
    };
    // The four rows are every combination of key and row, present or absent. The first flag
    // follows the opened key alone and the other three the focused row alone, which is why the
    // last row has false followed by three times true.
    const Case cases[] = {
        {"nothing opened", "", "", {false, false, false, false}},
        {"opened, no row", "USER", "", {true, false, false, false}},
        {"opened with a row", "USER", "{G}", {true, true, true, true}},
        {"a row of the list before an opening", "", "{G}", {false, true, true, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rules::ListSelectionState(QLatin1String(c.curKey), QLatin1String(c.focused)), c.state) << c.name;
}

TEST(SysDataMgmtRules, PromptsAndMessagesAreTheWindowsOwn)
{
    EXPECT_EQ(rules::DeleteQuestion(), QStringLiteral("你确定你要删除选中的项目吗？               "));
    // 14 characters of text plus 15 trailing blanks make 29. The length is checked apart from the
    // text because blanks at the end are easily lost in an edit and hard to see in a failure.
    EXPECT_EQ(rules::DeleteQuestion().size(), 14 + 15);
    EXPECT_EQ(rules::DeleteTitle(), QStringLiteral("删除确认"));
    EXPECT_EQ(rules::OpenFailedMessage(QStringLiteral("PelkDCService.UserDC")),
              QStringLiteral("创建管理子模块出错 - PelkDCService.UserDC"));
    EXPECT_EQ(rules::NoRowMessage(), QStringLiteral("请先从列表中选择一个项目。"));
}

TEST(SysDataMgmtRules, AModuleIsADataCollectionByBitOneAndAChangeConcernsOnlyTheOpenId)
{
    struct TypeCase
    {
        qint32 type;
        bool collection;
    };
    // Only the lowest bit decides: 3 is binary 11 and counts, 2 is binary 10 and does not. The
    // last two values are negative as qint32, so a check by sign, or one for equality with 1,
    // would give wrong answers.
    const TypeCase types[] = {{1, true}, {0, false}, {2, false}, {3, true}, {4, false}, {7, true},
                              {static_cast<qint32>(0x80000000u), false}, {static_cast<qint32>(0x80000001u), true}};
    for (const TypeCase &c : types)
        EXPECT_EQ(rules::IsDataCollectionType(c.type), c.collection) << c.type;
    struct ChangeCase
    {
        qint32 id;
        qint32 open;
        bool concerns;
    };
    // Equal ids are not enough: 0 with 0 is still false, so an open id of 0, with nothing opened,
    // matches no change at all.
    const ChangeCase changes[] = {{6003, 6003, true}, {6004, 6003, false}, {6000, 6000, true},
                                  {6000, 6011, false}, {0, 0, false},      {6003, 0, false}};
    for (const ChangeCase &c : changes)
        EXPECT_EQ(rules::ChangeConcernsOpenList(c.id, c.open), c.concerns) << c.id << " " << c.open;
}
