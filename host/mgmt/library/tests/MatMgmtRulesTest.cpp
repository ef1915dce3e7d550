// SPDX-License-Identifier: GPL-3.0-or-later
// The material management window's rules without widgets: group tags with their kind, the column
// sets, the New menu's commands and the texts of the delete question and the add-to-case answer.
#include "MatMgmtRules.h"

#include "XmlDocument.h"
#include "XmlNode.h"

#include <gtest/gtest.h>

namespace {

namespace rules = phost::MatMgmtRules;

// Feeds the rule functions tables of inputs and compares what comes back, with no window, host or
// database behind them. Tags are built with GroupTag or by hand and read back through three
// separate readers; column definitions are parsed as XML and compared field by field; command
// names and message texts are compared literally. The tables run under SCOPED_TRACE, so a failure
// tells which row it came from. The tests share no state and can run in any order.
TEST(MatMgmtRules, GroupTagsReadBackGuidSystemFlagAndKind)
{
    // Character 13 parts the tag as GUID, system flag, kind. The hand-made rows pin the fallbacks:
    // "{G}", 13, "1" has only two parts and reads as not system and kind 0, though its second part
    // is 1, while the GUID is still found.
    const QChar cr(13);
    struct Row
    {
        const char *name;
        QString tag;
        QString guid;
        bool system;
        qint32 type;
    } const rows[] = {
        {"system book group", rules::GroupTag(QStringLiteral("{G}"), true, 1), QStringLiteral("{G}"), true, 1},
        {"own group of no kind", rules::GroupTag(QStringLiteral("{G}"), false, 0), QStringLiteral("{G}"), false, 0},
        {"web-link group", rules::GroupTag(QStringLiteral("{G}"), false, 4), QStringLiteral("{G}"), false, 4},
        {"a root before filling", QString(), QString(), false, 0},
        {"one carriage return only", QStringLiteral("{G}") + cr + u'1', QStringLiteral("{G}"), false, 0},
        {"not numbers", QStringLiteral("{G}") + cr + u'x' + cr + u'y', QStringLiteral("{G}"), false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rules::TagGroupGUID(row.tag), row.guid);
        EXPECT_EQ(rules::TagSystemFlag(row.tag), row.system);
        EXPECT_EQ(rules::TagMaterialType(row.tag), row.type);
    }
}

TEST(MatMgmtRules, EachKindHasItsColumnSetAndEveryOtherTheGeneralOne)
{
    // An empty field list means that the kind must get the very same definition as -1. Kind 0
    // spells out its fields, so the general set itself is checked once by content.
    struct Row
    {
        qint32 type;
        qint32 set;
        QStringList fields;
    } const rows[] = {
        {1, 1, {"_guid_", "mat_type", "mat_type_icon", "mat_id", "mat_name", "mat_author", "mat_publisher", "mat_version",
                "mat_place", "mat_desc", "remark"}},
        {2, 2, {"_guid_", "mat_file_guid", "mat_type", "mat_type_icon", "mat_id", "mat_name", "mat_author",
                "mat_publisher", "mat_version", "mat_desc", "file_size", "remark"}},
        {4, 4, {"_guid_", "mat_type", "mat_type_icon", "mat_name", "mat_place", "mat_desc", "remark"}},
        {0, -1, {"_guid_", "mat_type", "mat_type_icon", "mat_id", "mat_name", "mat_author", "mat_place", "mat_desc",
                 "remark"}},
        {3, -1, {}},
        {-1, -1, {}},
    };
    const QString general = rules::ColumnDefinition(-1);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(rules::ColumnSetFor(row.type), row.set);
        const QString def = rules::ColumnDefinition(row.type);
        if (row.fields.isEmpty()) {
            EXPECT_EQ(def, general);
            continue;
        }
        pelk::xml::Document doc;
        // Stops the test on a definition that is not well-formed, since the field comparison below
        // would say nothing useful.
        ASSERT_TRUE(doc.loadXml(def));
        QStringList fields;
        for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("col"))) {
            fields.append(col.attribute(QStringLiteral("field")));
            EXPECT_EQ(col.attribute(QStringLiteral("capalign")), QStringLiteral("c"));
            EXPECT_EQ(col.attribute(QStringLiteral("editable")), QStringLiteral("0"));
        }
        // Comparing the lists also fixes the order of the columns, not just which are there.
        EXPECT_EQ(fields, row.fields);
    }
    EXPECT_TRUE(rules::ColumnDefinition(4).contains(QStringLiteral("field='mat_place' caption='网　　址' capalign='c' "
                                                                   "align='l' width='250' visible='1'")));
    EXPECT_TRUE(rules::ColumnDefinition(2).contains(QStringLiteral("field='file_size' caption='文档大小' capalign='c' "
                                                                   "align='r'")));
}

TEST(MatMgmtRules, TheNewMenuKeysAndTheTexts)
{
    EXPECT_EQ(rules::NewCommand(QStringLiteral("BOOK")), QStringLiteral("mat.newbook"));
    EXPECT_EQ(rules::NewCommand(QStringLiteral("ebook")), QStringLiteral("mat.newebook"));
    EXPECT_EQ(rules::NewCommand(QStringLiteral("Link")), QStringLiteral("mat.newweblink"));
    // Keys match in any letter case, as "BOOK", "ebook" and "Link" show; an unknown or empty key
    // gives no value instead of an empty command.
    EXPECT_FALSE(rules::NewCommand(QStringLiteral("case")).has_value());
    EXPECT_FALSE(rules::NewCommand(QString()).has_value());
    const QString row = QStringLiteral("<row><col name='mat_name' value='民法讲义'/></row>");
    EXPECT_EQ(rules::DeleteQuestion(row), QStringLiteral("您确定要删除此资料吗？\r\n\r\n民法讲义"));
    EXPECT_EQ(rules::AddedToCaseText(row), QStringLiteral("“民法讲义”成功添加到卷宗作为该卷宗的参考资料。"));
    // An empty row still gives the whole question, with nothing after the blank line.
    EXPECT_EQ(rules::DeleteQuestion(QString()), QStringLiteral("您确定要删除此资料吗？\r\n\r\n"));
}

} // namespace
