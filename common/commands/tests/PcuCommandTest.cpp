// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuCommand.h"
#include "PcuCommandTable.h"

#include <gtest/gtest.h>

namespace {

// Checks how command text is parsed and how the command table uses the result. The first test runs
// a table of texts through PcuCommand::Parse and compares what each reports, then reads options.
// The second builds a small table and looks up, enables and misses rows in it.
struct ParseCase
{
    const char *why;
    QString xml;
    bool wellFormed;
    bool valid;
    QString name;
    QString normalName;
};

TEST(PcuCommandTest, ReadsNameAndOptionsOnce)
{
    // The long s in the last row becomes a plain s under Unicode case folding; the row shows that
    // such a name is refused, not taken for ui.setskin.
    const ParseCase cases[] = {
        {"plain", QStringLiteral("<cmd name='UI.TogglePane'><item name='name' value='tsk'/></cmd>"), true, true,
         QStringLiteral("UI.TogglePane"), QStringLiteral("ui.togglepane")},
        {"empty name asks for information", QStringLiteral("<cmd name=''/>"), true, true, QString(), QString()},
        {"no name attribute", QStringLiteral("<cmd/>"), false, false, QString(), QString()},
        {"not XML", QStringLiteral("ui.exit"), false, false, QString(), QString()},
        {"name that is no name", QStringLiteral("<cmd name='ui exit'/>"), true, false, QStringLiteral("ui exit"),
         QString()},
        {"non-ASCII name", QStringLiteral("<cmd name='ui.ſetskin'/>"), true, false, QStringLiteral("ui.ſetskin"),
         QString()},
    };
    for (const ParseCase &row : cases) {
        SCOPED_TRACE(row.why);
        const PcuCommand command = PcuCommand::Parse(row.xml);
        EXPECT_EQ(command.Text(), row.xml);
        EXPECT_EQ(command.IsWellFormed(), row.wellFormed);
        EXPECT_EQ(command.IsValid(), row.valid);
        EXPECT_EQ(command.Name(), row.name);
        EXPECT_EQ(command.NormalName(), row.normalName);
    }
    // The item is written Guid and asked for as guid, so this holds only while option names match
    // without regard to case.
    const PcuCommand command = PcuCommand::Parse(QStringLiteral("<cmd name='a.b'><item name='Guid' value='X'/></cmd>"));
    EXPECT_EQ(command.Option(QStringLiteral("guid")), QStringLiteral("X"));
    EXPECT_EQ(command.Option(QStringLiteral("none"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(PcuCommandTest, TableFindsEnablesAndKeepsOrder)
{
    PcuCommandTable table{{QStringLiteral("UI.Exit"), false, {}, {}}, {QStringLiteral("help.about"), true, {}, {}}};
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.begin()->name, QStringLiteral("ui.exit"));
    EXPECT_EQ(table.begin()->group, QStringLiteral("ui.exit"));
    // The row was given as UI.Exit and the command says ui.EXIT; both sides are lowered to ui.exit
    // before they are compared.
    const PcuCommand exit = PcuCommand::Parse(QStringLiteral("<cmd name='ui.EXIT'/>"));
    EXPECT_FALSE(table.IsEnabled(exit));
    EXPECT_TRUE(table.Enable(u"ui.exit"));
    EXPECT_TRUE(table.IsEnabled(exit));
    EXPECT_FALSE(table.Enable(u"ui.none"));
    // The space leaves the command without a normal name, so Find returns null before it looks at
    // a row.
    EXPECT_EQ(table.Find(PcuCommand::Parse(QStringLiteral("<cmd name='ui exit'/>"))), nullptr);
}

} // namespace
