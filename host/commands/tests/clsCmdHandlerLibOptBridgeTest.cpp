// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCmdHandlerLibOptBridge.h"

#include "PcuOption.h"

#include <gtest/gtest.h>

namespace {

// Checks how the bridge turns the numbered library groups of the host's options into one XML list
// and how it writes such a list back. SetLib and SetCount build the option groups by hand, so that
// reading is tested apart from saving; the last test saves a list and reads it back. The count in
// the general group decides which groups are looked at, so a test that sets up groups has to set
// it as well.
void SetLib(PcuOption &option, const QString &group, const QString &name, const QString &value,
            const QString &extra = {})
{
    option.SetOption(name, value, QStringLiteral("main"), group);
    // SetOption is given no extra value, so the attribute is put on the stored option afterwards.
    // The option has to exist by then, or the loop finds nothing to mark.
    if (!extra.isEmpty()) {
        const auto nodes = option.GetOptionGroup(QStringLiteral("main"), group);
        for (auto node : *nodes) {
            if (node.attribute(QStringLiteral("name")) == name)
                node.setAttribute(QStringLiteral("extra"), extra);
        }
    }
}

void SetCount(PcuOption &option, const QString &count)
{
    option.SetOption(QStringLiteral("libcount"), count, QStringLiteral("main"), QStringLiteral("general"));
}

} // namespace

TEST(clsCmdHandlerLibOptBridge, NoCountGivesAnEmptyList)
{
    PcuOption option;
    clsCmdHandlerLibOptBridge bridge;
    // A count that is missing and one that is empty both mean no libraries. Neither is an error,
    // unlike the text "two" in a later test.
    EXPECT_EQ(bridge.GetListXml(&option), QStringLiteral("<libs/>"));
    SetCount(option, QString());
    EXPECT_EQ(bridge.GetListXml(&option), QStringLiteral("<libs/>"));
    EXPECT_EQ(bridge.GetLastError(), QString());
}

TEST(clsCmdHandlerLibOptBridge, ListKeepsGroupIdsAndSkipsEmptyOrMissingGroups)
{
    PcuOption option;
    // The count says how far the numbers go, not how many groups exist: lib1 to lib4 are looked
    // at, and two of them end up in the list.
    SetCount(option, QStringLiteral("4"));
    SetLib(option, QStringLiteral("lib1"), QStringLiteral("object"), QStringLiteral("@ui"));
    SetLib(option, QStringLiteral("lib1"), QStringLiteral("cfgfile"), QStringLiteral("ui.cfg"), QStringLiteral("module"));
    // lib2 exists without options, lib4 does not exist at all.
    option.SetOption(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("main"), QStringLiteral("lib2"));
    // Removing the one option that was just set leaves the group behind without options, which
    // could not be built directly.
    option.RemoveOption(QStringLiteral("main"), QStringLiteral("lib2"), QStringLiteral("x"));
    SetLib(option, QStringLiteral("lib3"), QStringLiteral("object"), QStringLiteral("@mdionly"));
    clsCmdHandlerLibOptBridge bridge;
    EXPECT_EQ(bridge.GetListXml(&option),
              QStringLiteral("<libs><lib id=\"lib1\"><option name=\"object\" value=\"@ui\"/>"
                             "<option name=\"cfgfile\" value=\"ui.cfg\" extra=\"module\"/></lib>"
                             "<lib id=\"lib3\"><option name=\"object\" value=\"@mdionly\"/></lib></libs>"));
}

TEST(clsCmdHandlerLibOptBridge, RefusesWhatIsNoList)
{
    PcuOption option;
    clsCmdHandlerLibOptBridge bridge;
    EXPECT_EQ(bridge.GetListXml(nullptr), QString());
    EXPECT_EQ(bridge.GetLastError(), QStringLiteral("Invalid option object."));
    // A count that is no number fails the whole call with an empty string, so a caller can tell it
    // from the "<libs/>" of an empty list.
    SetCount(option, QStringLiteral("two"));
    EXPECT_EQ(bridge.GetListXml(&option), QString());
    EXPECT_EQ(bridge.GetLastError(), QStringLiteral("类型不匹配(ERR#: 13)"));
    // Text that does not parse is refused before the options matter; the next call has valid text
    // and fails on the missing option object.
    EXPECT_FALSE(bridge.SaveList(QStringLiteral("<libs"), &option));
    EXPECT_EQ(bridge.GetLastError(), QStringLiteral("Invalid lib list xml."));
    EXPECT_FALSE(bridge.SaveList(QStringLiteral("<libs/>"), nullptr));
    EXPECT_EQ(bridge.GetLastError(), QStringLiteral("Invalid option object."));
}

TEST(clsCmdHandlerLibOptBridge, SavedListReadsBackRenumbered)
{
    PcuOption option;
    // The old state has a gap and a higher number than the new list will use, so leftovers would
    // show.
    SetCount(option, QStringLiteral("3"));
    SetLib(option, QStringLiteral("lib1"), QStringLiteral("object"), QStringLiteral("old"));
    SetLib(option, QStringLiteral("lib3"), QStringLiteral("object"), QStringLiteral("older"));
    clsCmdHandlerLibOptBridge bridge;
    const QString list = QStringLiteral("<libs><lib id=\"lib5\"><option name=\"object\" value=\"@ui\"/></lib>"
                                        "<lib id=\"lib9\"><option name=\"object\" value=\"A.B\" extra=\"module\"/></lib></libs>");
    // The ids in the list do not survive: lib5 and lib9 are stored by position as lib1 and lib2,
    // and the count becomes 2.
    ASSERT_TRUE(bridge.SaveList(list, &option)) << bridge.GetLastError().toStdString();
    EXPECT_EQ(option.GetOption(QStringLiteral("libcount"), QStringLiteral("main"), QStringLiteral("general")),
              QStringLiteral("2"));
    EXPECT_EQ(bridge.GetListXml(&option),
              QStringLiteral("<libs><lib id=\"lib1\"><option name=\"object\" value=\"@ui\"/></lib>"
                             "<lib id=\"lib2\"><option name=\"object\" value=\"A.B\" extra=\"module\"/></lib></libs>"));
    // lib3 lies beyond the new count, so reading the list would not reveal it. Asking for it with
    // a default shows that the old group was really removed.
    EXPECT_EQ(option.GetOption(QStringLiteral("object"), QStringLiteral("main"), QStringLiteral("lib3"),
                               QStringLiteral("gone")),
              QStringLiteral("gone"));
}
