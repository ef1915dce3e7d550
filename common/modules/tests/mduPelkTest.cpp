// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduPelk.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

// Pins down the text that GenerateCmdXml builds from a command name and an optional
// PcuGeneralItems list. The cases compare the exact string, so attribute order and escaping count,
// and one case parses the result again with PcuGeneralItems to show that writer and reader agree.
// Each test builds its own list, so they can run in any order.
TEST(mduPelk, GenerateCmdXmlWithoutOptionsIsANamedEmptyCmd)
{
    EXPECT_EQ(mduPelk::GenerateCmdXml(QStringLiteral("tpl.Find")), QStringLiteral("<cmd name=\"tpl.Find\"/>"));
    EXPECT_EQ(mduPelk::GenerateCmdXml(QString()), QStringLiteral("<cmd name=\"\"/>"));
}

TEST(mduPelk, GenerateCmdXmlWritesRootTagsThenNameAndOneOptionPerItem)
{
    PcuGeneralItems options;
    options.SetRootTag(QStringLiteral("source"), QStringLiteral("desk"));
    options.Add(QStringLiteral("guid"), QStringLiteral("{A}"));
    // Markup characters become entities, while the apostrophe may stay because the values stand in
    // double quotes.
    options.Add(QStringLiteral("text"), QStringLiteral("<a & \"b\" 'c'>"), QStringLiteral("data"), QStringLiteral("x"));
    // A repeated name is written as a second option, not merged with the first.
    options.Add(QStringLiteral("guid"), QStringLiteral("second"));
    options.Add(QString(), QStringLiteral("nameless"));

    const QString xml = mduPelk::GenerateCmdXml(QStringLiteral("case.open"), &options);
    EXPECT_EQ(xml, QStringLiteral("<cmd source=\"desk\" name=\"case.open\"><option name=\"guid\" value=\"{A}\"/>"
                                  "<option name=\"text\" value=\"&lt;a &amp; &quot;b&quot; 'c'&gt;\" type=\"data\" "
                                  "extra=\"x\"/><option name=\"guid\" value=\"second\"/>"
                                  "<option name=\"\" value=\"nameless\"/></cmd>"));
    // The caller's list is not changed.
    EXPECT_EQ(options.RootTagCount(), 1);
    EXPECT_EQ(options.Count(), 4);

    // Read back as every command reader reads it.
    PcuGeneralItems read;
    // ASSERT stops the test here on a failed parse, since the checks below need a filled list.
    ASSERT_TRUE(read.Parse(xml));
    QString name;
    // The tag set by the caller comes first, so name is found second.
    EXPECT_EQ(read.GetRootTag(QStringLiteral("name"), &name), 2);
    EXPECT_EQ(name, QStringLiteral("case.open"));
    EXPECT_EQ(read.Count(), 3); // the nameless option is skipped
    // The lookup ignores letter case, and the entities are characters again.
    EXPECT_EQ(read.GetItemValueByName(QStringLiteral("TEXT")), QStringLiteral("<a & \"b\" 'c'>"));
    // Of the two guid items the first one answers.
    EXPECT_EQ(read.GetItemValueByName(QStringLiteral("guid")), QStringLiteral("{A}"));
}

TEST(mduPelk, GenerateCmdXmlReplacesANameRootTagInItsPlace)
{
    PcuGeneralItems options;
    options.SetRootTag(QStringLiteral("name"), QStringLiteral("old"));
    options.SetRootTag(QStringLiteral("mode"), QStringLiteral("1"));
    EXPECT_EQ(mduPelk::GenerateCmdXml(QStringLiteral("new"), &options), QStringLiteral("<cmd name=\"new\" mode=\"1\"/>"));
}

TEST(mduPelk, GenerateCmdXmlGivesEmptyTextForAnUnwritableRootTag)
{
    PcuGeneralItems options;
    // A space cannot stand in an XML attribute name, so the whole result is empty instead of
    // partly written.
    options.SetRootTag(QStringLiteral("no good"), QStringLiteral("1"));
    EXPECT_EQ(mduPelk::GenerateCmdXml(QStringLiteral("x"), &options), QString());
}

} // namespace
