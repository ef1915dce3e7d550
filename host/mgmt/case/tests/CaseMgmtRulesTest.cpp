// SPDX-License-Identifier: GPL-3.0-or-later
// The case management window's rules: which cases a tree node asks for, the node keys and the
// category placement, the history row written and read back in its forms, the deletion question.
#include "CaseMgmtRules.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace rules = phost::CaseMgmtRules;
using rules::CaseListRequest;
using rules::NodeInfo;

namespace {

struct NodeRow
{
    const char *name;
    QList<NodeInfo> path;
    CaseListRequest expected;
};

const QString kCat = QStringLiteral("{CA000000-0000-0000-0000-000000000001}");

} // namespace

TEST(CaseMgmtRules, EachNodeAsksForItsScopeTypeAndCategory)
{
    const NodeInfo mine{QStringLiteral("@01"), {}};
    const NodeInfo led{QStringLiteral("@0101"), {}};
    const NodeInfo assisted{QStringLiteral("@0102"), {}};
    const NodeInfo other{QStringLiteral("@02"), {}};
    const NodeRow rows[] = {
        {"my cases: own and assisted", {mine}, {true, true, false, 0, {}}},
        {"led", {mine, led}, {true, false, false, 0, {}}},
        {"assisted", {mine, assisted}, {false, true, false, 0, {}}},
        {"accessible", {other}, {false, false, true, 0, {}}},
        {"type under led", {mine, led, {QStringLiteral("T1@0101"), QStringLiteral("1")}}, {true, false, false, 1, {}}},
        {"type under assisted",
         {mine, assisted, {QStringLiteral("T4@0102"), QStringLiteral("4")}},
         {false, true, false, 4, {}}},
        {"category under an assisted type",
         {mine, assisted, {QStringLiteral("T2@0102"), QStringLiteral("2")}, {QStringLiteral("C01T2@0102"), kCat}},
         {false, true, false, 2, kCat}},
        {"category under an accessible type",
         {other, {QStringLiteral("T1@02"), QStringLiteral("1")}, {QStringLiteral("C01T1@02"), kCat}},
         {false, false, true, 1, kCat}},
        {"a type whose tag is no number", {other, {QStringLiteral("T0@02"), QStringLiteral("x")}}, {false, false, true, 0, {}}},
        {"no node", {}, {}},
    };
    for (const NodeRow &row : rows)
        EXPECT_EQ(rules::RequestForNode(row.path), row.expected) << row.name;
}

TEST(CaseMgmtRules, NodeKeysAndCategoryPlacement)
{
    EXPECT_EQ(rules::TypeNodeKey(1, QStringLiteral("@0101")), QStringLiteral("T1@0101"));
    EXPECT_EQ(rules::CategoryNodeKey(QStringLiteral("03"), QStringLiteral("T4@02")), QStringLiteral("C03T4@02"));
    EXPECT_EQ(rules::CaseTypeNumber(QStringLiteral("4")), 4);
    EXPECT_EQ(rules::CaseTypeNumber(QStringLiteral("诉讼")), 0);
    struct
    {
        const char *flag;
        const char *tag;
        bool fits;
    } const placements[] = {{"3", "1", true}, {"3", "2", true}, {"3", "4", false}, {"7", "4", true},
                            {"0", "1", false}, {"", "1", false}, {"abc", "2", false}, {"4", "x", false}};
    for (const auto &p : placements)
        EXPECT_EQ(rules::CategoryFitsType(QString::fromLatin1(p.flag), QString::fromLatin1(p.tag)), p.fits)
            << p.flag << " & " << p.tag;
}

TEST(CaseMgmtRules, HistoryRowIsIsoAndReadsBackWithLegacyForms)
{
    const QDate today(2026, 12, 18);
    // Written as ISO, whatever the regional settings.
    const QString written = rules::HistoryRowXml(QDate(2024, 3, 5), QDate(2024, 11, 30));
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(written));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("fromdate")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("todate")), QStringLiteral("2024-11-30"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("<row"))) << written.toStdString();

    const auto stored = [](const char *from, const char *to) {
        PcuGeneralItems items;
        items.Add(QStringLiteral("fromdate"), QString::fromUtf8(from));
        items.Add(QStringLiteral("todate"), QString::fromUtf8(to));
        QString xml;
        items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    };
    struct
    {
        const char *name;
        QString xml;
        QDate from;
        QDate to;
    } const rows[] = {
        {"round trip", written, QDate(2024, 3, 5), QDate(2024, 11, 30)},
        {"legacy regional form", stored("2024/3/5", "2024/11/30"), QDate(2024, 3, 5), QDate(2024, 11, 30)},
        {"legacy with a time", stored("2024-03-05 00:00:00", "2024年11月30日"), QDate(2024, 3, 5), QDate(2024, 11, 30)},
        {"not dates", stored("abc", "2024-13-40"), QDate(2026, 1, 1), today},
        {"empty dates", rules::HistoryRowXml({}, {}), QDate(2026, 1, 1), today},
        {"no history", QString(), QDate(2026, 1, 1), today},
        {"not XML", QStringLiteral("<row"), QDate(2026, 1, 1), today},
    };
    for (const auto &r : rows) {
        const rules::DateRange range = rules::ReadHistoryRow(r.xml, today);
        EXPECT_EQ(range.dtFrom, r.from) << r.name;
        EXPECT_EQ(range.dtTo, r.to) << r.name;
    }
}

TEST(CaseMgmtRules, DeleteQuestionNamesTheCaseTrimmed)
{
    const QString head = QStringLiteral("你确定要删除下面这个卷宗吗？注意：删除卷宗将清除卷宗所有相关的所有资料，"
                                        "包括卷宗文档，卷宗费用记录，卷宗任务等！\r\n\r\n");
    EXPECT_EQ(rules::DeleteQuestion(QStringLiteral("2024-民-0001"), QStringLiteral("合同纠纷")),
              head + QStringLiteral("2024-民-0001  合同纠纷"));
    EXPECT_EQ(rules::DeleteQuestion({}, QStringLiteral("草稿 ")), head + QStringLiteral("草稿"));
    EXPECT_EQ(rules::DeleteQuestion({}, {}), head);
}
