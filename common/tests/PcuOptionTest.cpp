// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuOption.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A tree with two sections, one option in element-text form and names that need quoting.
const QString sampleTree = QStringLiteral(
    "<config>"
    "<section id=\"general\">"
    "<group id=\"database\"><option name=\"svr\" value=\"db1\"/><option name=\"dbn\" value=\"firm\"/></group>"
    "<group id=\"ui\"><option name=\"svr\" value=\"ui-svr\"/><option name=\"a\">text</option>"
    "<option name=\"empty\" value=\"\"/><option name=\"neither\"/></group>"
    "</section>"
    "<section id=\"user\"><group id=\"database\"><option name=\"svr\" value=\"db2\"/></group></section>"
    "<section id=\"\"><group id=\"\"><option name=\"nameless\" value=\"in blank ids\"/></group></section>"
    "<section id=\"q\"><group id=\"it's &amp; &quot;so&quot;\">"
    "<option name=\"it's\" value=\"apostrophe\"/><option name=\"say &quot;hi&quot;\" value=\"quotes\"/>"
    "<option name=\"a&amp;b\" value=\"ampersand\"/><option name=\"&lt;x&gt;\" value=\"angle\"/>"
    "<option name=\"both ' and &quot;\" value=\"both\"/></group></section>"
    "</config>");

// Serialises the tree through SaveOptionToXml so that tests can compare whole documents as text. A
// failed save is reported with EXPECT_TRUE and not ASSERT_TRUE, because a fatal gtest assertion
// returns without a value and compiles only in functions returning void. The caller then goes on
// with whatever xml holds.
QString saved(PcuOption &opt)
{
    QString xml;
    EXPECT_TRUE(opt.SaveOptionToXml(xml)) << opt.GetLastError().toStdString();
    return xml;
}

TEST(PcuOption, NewTreeIsAnEmptyConfigRoot)
{
    PcuOption opt;
    EXPECT_EQ(saved(opt), "<config/>");
    EXPECT_EQ(opt.GetOption(QStringLiteral("svr"), QStringLiteral("general"), QStringLiteral("database"),
                            QStringLiteral("default")),
              "default");
    EXPECT_EQ(opt.GetLastError(), "Specified option not found - "
                                  "/*/section[@id='general']/group[@id='database']/option[@name='svr']");
    // The failed GetOption above has left its message, so the empty text checked next shows that
    // this call clears it. A missing group gives a null list but counts as no error.
    EXPECT_EQ(opt.GetGroupOptions(QStringLiteral("general"), QStringLiteral("database")), nullptr);
    EXPECT_EQ(opt.GetLastError(), "");
}

TEST(PcuOption, OptionsAreAddressedBySectionGroupAndName)
{
    PcuOption opt;
    ASSERT_TRUE(opt.LoadOptionFromXml(sampleTree)) << opt.GetLastError().toStdString();

    struct Case
    {
        const char *name;
        // Declared in the order of GetOption's parameters: the name comes first, then section and
        // group, unlike the nesting in the tree.
        QString option, section, group;
        QString expected; // "<default>" when the option is not found
    };
    const QString q = QStringLiteral("q");
    // The plain form of the id that sampleTree writes with &amp; and &quot;. The parser has
    // resolved those entities, so callers pass the bare characters.
    const QString qGroup = QStringLiteral("it's & \"so\"");
    // An empty part leaves its level open, and the first match in document order wins: "svr" with
    // both levels open gives db1, not ui-svr or db2. Blanks around a part are dropped, so "  svr "
    // under " user" finds db2. A part made of blanks reaches the section and group whose ids are
    // empty.
    const std::vector<Case> cases = {
        {"exact", "svr", "general", "database", "db1"},
        {"other section", "svr", "user", "database", "db2"},
        {"open section and group: first in document order", "svr", "", "", "db1"},
        {"open section", "svr", "", "database", "db1"},
        {"open group", "svr", "general", "", "db1"},
        {"open section, other group", "svr", "", "ui", "ui-svr"},
        {"case counts in names", "SVR", "general", "database", "<default>"},
        {"case counts in ids", "svr", "General", "database", "<default>"},
        {"empty name: first option of the group", "", "general", "ui", "ui-svr"},
        {"blanks around every part", "  svr ", " user", "database  ", "db2"},
        {"blank ids address empty ids", "nameless", "  ", " ", "in blank ids"},
        {"value as element text", "a", "general", "ui", "text"},
        {"empty value attribute", "empty", "general", "ui", ""},
        {"neither attribute nor text", "neither", "general", "ui", ""},
        {"missing", "nothing", "", "", "<default>"},
        {"apostrophe", "it's", q, qGroup, "apostrophe"},
        {"double quotes", "say \"hi\"", q, qGroup, "quotes"},
        {"ampersand", "a&b", q, qGroup, "ampersand"},
        {"angle brackets", "<x>", q, qGroup, "angle"},
        {"both quote kinds", "both ' and \"", q, qGroup, "both"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows "empty" and "neither" must answer an empty text and not the default: an option
        // that exists without a value still counts as found.
        EXPECT_EQ(opt.GetOption(c.option, c.section, c.group, QStringLiteral("<default>")), c.expected);
        // The error text tells a hit from a miss where the value can't: it is empty after each
        // hit, even one with an empty value, and filled after a miss. The marker <default> must
        // therefore differ from every value in sampleTree.
        EXPECT_EQ(opt.GetLastError().isEmpty(), c.expected != u"<default>") << opt.GetLastError().toStdString();
    }
}

TEST(PcuOption, SetOptionCreatesWhatIsMissingOnlyWhenFullyAddressed)
{
    PcuOption opt;
    // The arguments are name, value, section, group. With no svr in the tree there is nothing to
    // set, and the open section gives no id to create one under, so the call fails and must leave
    // the tree as it was.
    EXPECT_FALSE(opt.SetOption(QStringLiteral("svr"), QStringLiteral("x"), {}, QStringLiteral("database")));
    EXPECT_EQ(opt.GetLastError(), "No SectionID/GroupID/OptionName specified.");
    EXPECT_EQ(saved(opt), "<config/>");

    // Elements are created from the trimmed parts: the saved text below shows svr, general and
    // database without the blanks passed in. Lookups trim too, so they can find them again.
    ASSERT_TRUE(opt.SetOption(QStringLiteral(" svr "), QStringLiteral("1"), QStringLiteral(" general"),
                              QStringLiteral("database ")));
    EXPECT_EQ(saved(opt), "<config><section id=\"general\"><group id=\"database\">"
                          "<option name=\"svr\" value=\"1\"/></group></section></config>");
    // An existing option is found with open levels and set, not added again.
    ASSERT_TRUE(opt.SetOption(QStringLiteral("svr"), QStringLiteral("2"), {}, {}));
    // The call before wrote 2 through open levels, this one writes 3 through the full address.
    // Both must reach the same element, so the single option left holds 3.
    ASSERT_TRUE(opt.SetOption(QStringLiteral("svr"), QStringLiteral("3"), QStringLiteral("general"),
                              QStringLiteral("database")));
    EXPECT_EQ(saved(opt), "<config><section id=\"general\"><group id=\"database\">"
                          "<option name=\"svr\" value=\"3\"/></group></section></config>");

    // The attribute takes precedence over element text, which stays.
    ASSERT_TRUE(opt.LoadOptionFromXml(QStringLiteral("<config><section id=\"s\"><group id=\"g\">"
                                                     "<option name=\"t\">old</option></group></section></config>")));
    ASSERT_TRUE(opt.SetOption(QStringLiteral("t"), QStringLiteral("new"), QStringLiteral("s"), QStringLiteral("g")));
    EXPECT_EQ(opt.GetOption(QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("g")), "new");
    EXPECT_TRUE(saved(opt).contains(QStringLiteral("<option name=\"t\" value=\"new\">old</option>")));
}

// Each name serves as section id, group id and option name at once, so it passes through all three
// attribute tests of the path. The name with both quote kinds is the hard one: an XPath 1.0 string
// literal has no escape for its own delimiter, so that name fits in no single literal.
TEST(PcuOption, NamesWithQuotesAndMarkupAreFoundSetOnceAndRemoved)
{
    // The last name is the five characters of an entity taken literally. It must come back as
    // those five and not be resolved to a lone ampersand.
    const std::vector<QString> names = {QStringLiteral("it's"), QStringLiteral("say \"hi\""), QStringLiteral("a&b"),
                                        QStringLiteral("<x>"), QStringLiteral("both ' and \""),
                                        QStringLiteral("&amp;")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // A new object for each name keeps the trees apart, so the calls with open levels can
        // reach only this name's elements and the last check can expect a bare root.
        PcuOption opt;
        ASSERT_TRUE(opt.SetOption(name, QStringLiteral("1"), name, name)) << opt.GetLastError().toStdString();
        // If a quote broke the lookup, this second call would miss the option and add another one.
        // The group size of 1 checked below would catch that.
        ASSERT_TRUE(opt.SetOption(name, QStringLiteral("2"), name, name));
        ASSERT_TRUE(opt.SetOption(name, QStringLiteral("3"), {}, {}));
        EXPECT_EQ(opt.GetOption(name, name, name), "3");
        // Asserted before the dereferences below, since reading through an empty optional is
        // undefined.
        ASSERT_TRUE(opt.GetOptionGroup(name, name).has_value());
        EXPECT_EQ(opt.GetOptionGroup(name, name)->size(), 1);
        EXPECT_EQ(opt.GetOptionGroup(name, name)->first().attribute(QStringLiteral("name")), name);

        // Removal goes from the innermost level outwards, because each step leaves the emptied
        // parent in place. The root is bare only once the section has gone as well.
        ASSERT_TRUE(opt.RemoveOption(name, name, name));
        EXPECT_EQ(opt.GetOption(name, {}, {}, QStringLiteral("gone")), "gone");
        ASSERT_TRUE(opt.RemoveOptionGroup(name, name));
        ASSERT_TRUE(opt.RemoveSection(name));
        EXPECT_EQ(saved(opt), "<config/>");
    }
}

TEST(PcuOption, GroupOptionsAreTrimmedAndSkipEmptyOnes)
{
    PcuOption opt;
    // Of the four options in group g only two give a row: novalue has an empty value, and the one
    // after it an empty name. The option txt has no value attribute, so its element text is used.
    ASSERT_TRUE(opt.LoadOptionFromXml(QStringLiteral(
        "<config><section id=\"s\">"
        "<group id=\"g\"><option name=\" n \" value=\" x \" type=\" t \" extra=\"e\"/><option name=\"novalue\" value=\"\"/>"
        "<option name=\"\" value=\"noname\"/><option name=\"txt\">  in text </option></group>"
        "<group id=\"blank\"><option name=\"a\" value=\"\"/></group>"
        "</section><section id=\"t\"><group id=\"g\"><option name=\"other\" value=\"v\"/></group></section></config>")));

    const PcuGeneralItemsPtr items = opt.GetGroupOptions(QStringLiteral("s"), QStringLiteral("g"));
    ASSERT_NE(items, nullptr);
    QStringList rows;
    // Joins the four fields with a bar so that one comparison covers them all. The first option
    // becomes n|x|t|e after trimming; txt has neither type nor extra and so ends in two empty
    // fields, txt|in text||.
    for (const PcuGeneralItemPtr &item : *items)
        rows << item->Name() + u'|' + item->Value() + u'|' + item->TypeString() + u'|' + item->ExtraValue();
    EXPECT_EQ(rows, QStringList({"n|x|t|e", "txt|in text||"}));
    // The stored name keeps its blanks, so only an open name reaches it; the value comes untrimmed.
    EXPECT_EQ(opt.GetOption({}, QStringLiteral("s"), QStringLiteral("g")), " x ");

    // A group that exists but gives no row answers with an empty list, a group that isn't there
    // with null. Callers have to test the pointer before they ask for the count.
    const PcuGeneralItemsPtr blank = opt.GetGroupOptions(QStringLiteral("s"), QStringLiteral("blank"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Count(), 0);
    EXPECT_EQ(opt.GetGroupOptions(QStringLiteral("s"), QStringLiteral("missing")), nullptr);
    // Open levels gather rows across sections and groups: two from s/g, none from blank and one
    // from t/g make 3. Item counts from 1, so Item(3) is the last row.
    const PcuGeneralItemsPtr all = opt.GetGroupOptions({}, {});
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Count(), 3);
    EXPECT_EQ(all->Item(3)->Name(), "other");
}

// The two questions answer as the lists they stand for: a section found by the same addressing, and
// a group whose GetGroupOptions list has a row; asking changes nothing in the tree.
TEST(PcuOption, SectionAndGroupQueriesAnswerAsTheListsWould)
{
    PcuOption opt;
    EXPECT_FALSE(opt.HoldsSection());
    // Group blank has two options but no row, as one lacks a value and the other has a name of
    // blanks only. The element "other" is not a section, so its group g must count for nothing
    // although it holds a complete option.
    ASSERT_TRUE(opt.LoadOptionFromXml(QStringLiteral(
        "<config><section id=\"s\">"
        "<group id=\"g\"><option name=\"novalue\" value=\" \"/><option name=\"txt\"> in text </option></group>"
        "<group id=\"blank\"><option name=\"a\" value=\"\"/><option name=\" \" value=\"v\"/></group>"
        "<group id=\"none\"/>"
        "</section><section id=\"\"><group id=\"\"><option name=\"n\" value=\"v\"/></group></section>"
        "<other id=\"x\"><group id=\"g\"><option name=\"n\" value=\"v\"/></group></other></config>")));
    const QString before = saved(opt);

    struct Case
    {
        const char *name;
        QString section, group;
    };
    const std::vector<Case> cases = {
        {"value in text", "s", "g"},         {"blank name and value", "s", "blank"}, {"empty group", "s", "none"},
        {"missing group", "s", "missing"},   {"blanks around ids", " s ", "g "},    {"case counts", "S", "g"},
        {"open section", "", "g"},           {"open group", "s", ""},               {"both open", "", ""},
        {"blank ids", "  ", " "},            {"not a section", "x", "g"},           {"missing section", "y", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PcuGeneralItemsPtr items = opt.GetGroupOptions(c.section, c.group);
        // The expected answer is computed from GetGroupOptions, which is why the cases have no
        // result column. A null list and an empty one both stand for no. The next line puts the
        // same question as a list of one group.
        EXPECT_EQ(opt.HoldsGroupOptions(c.section, c.group), items && items->Count() > 0);
        EXPECT_EQ(opt.GroupsHoldOptions(c.section, {c.group}), QList<bool>{items && items->Count() > 0});
    }
    // Many groups at once answer each as it would alone, in the order asked, repeats included.
    const QStringList groups = {"g", "blank", "none", "missing", "g ", " ", "", "G", "g"};
    // A named section, an open one, one of blanks and an id that belongs to no section are each
    // combined with all nine groups. The group g is asked for first and last, so an answer that
    // merged repeats would come out too short.
    for (const QString &section : {QStringLiteral("s"), QString(), QStringLiteral(" "), QStringLiteral("x")}) {
        SCOPED_TRACE(section.toStdString());
        QList<bool> alone;
        for (const QString &group : groups)
            alone.append(opt.HoldsGroupOptions(section, group));
        EXPECT_EQ(opt.GroupsHoldOptions(section, groups), alone);
    }
    // No groups asked gives no answers, not a single answer for an open group.
    EXPECT_EQ(opt.GroupsHoldOptions(QStringLiteral("s"), {}), QList<bool>());
    // Fixed answers for two groups, since the comparisons above would also hold if the lists and
    // the questions went wrong in the same way.
    EXPECT_TRUE(opt.HoldsGroupOptions(QStringLiteral("s"), QStringLiteral("g")));
    EXPECT_FALSE(opt.HoldsGroupOptions(QStringLiteral("s"), QStringLiteral("blank")));
    EXPECT_TRUE(opt.HoldsSection());
    EXPECT_TRUE(opt.HoldsSection(QStringLiteral(" s")));
    EXPECT_TRUE(opt.HoldsSection(QStringLiteral(" ")));
    EXPECT_FALSE(opt.HoldsSection(QStringLiteral("x")));
    EXPECT_FALSE(opt.HoldsSection(QStringLiteral("S")));
    EXPECT_EQ(saved(opt), before);
}

TEST(PcuOption, RemoveOperationsTakeEveryAddressedElement)
{
    PcuOption opt;
    ASSERT_TRUE(opt.LoadOptionFromXml(sampleTree));
    // RemoveOption takes the name last, while GetOption takes it first. With section and group
    // open, each svr goes: the two under general and the one under user. Their neighbour dbn has
    // to stay.
    ASSERT_TRUE(opt.RemoveOption({}, {}, QStringLiteral("svr")));
    EXPECT_EQ(opt.GetOption(QStringLiteral("svr"), {}, {}, QStringLiteral("none")), "none");
    EXPECT_EQ(opt.GetOption(QStringLiteral("dbn")), "firm");

    // With the group left open both groups of general go, but the section element itself stays and
    // is saved as an empty tag.
    ASSERT_TRUE(opt.RemoveOptionGroup(QStringLiteral("general")));
    EXPECT_EQ(opt.GetOption(QStringLiteral("dbn"), {}, {}, QStringLiteral("none")), "none");
    EXPECT_TRUE(saved(opt).contains(QStringLiteral("<section id=\"general\"/>")));
    // Nothing has this address, and the answer is still true: finding nothing to remove counts as
    // success.
    EXPECT_TRUE(opt.RemoveOptionGroup(QStringLiteral("nothing"), QStringLiteral("here")));

    // Without arguments all three levels are open, so no option is left anywhere, while the groups
    // that held them remain.
    ASSERT_TRUE(opt.RemoveOption());
    EXPECT_FALSE(saved(opt).contains(QStringLiteral("<option")));
    EXPECT_TRUE(saved(opt).contains(QStringLiteral("<group")));
    ASSERT_TRUE(opt.RemoveSection());
    EXPECT_EQ(saved(opt), "<config/>");
}

TEST(PcuOption, OptionGroupHandsOutTheTreesOwnElementsAndTakesCopies)
{
    PcuOption opt;
    ASSERT_TRUE(opt.LoadOptionFromXml(sampleTree));
    // The list refers to the elements inside opt: setting an attribute through it below turns db1
    // into "changed" for the next GetOption, with no call to store it back.
    std::optional<QList<pelk::xml::Node>> group = opt.GetOptionGroup(QStringLiteral("general"), QStringLiteral("database"));
    ASSERT_TRUE(group.has_value());
    ASSERT_EQ(group->size(), 2);
    (*group)[0].setAttribute(QStringLiteral("value"), QStringLiteral("changed"));
    EXPECT_EQ(opt.GetOption(QStringLiteral("svr"), QStringLiteral("general"), QStringLiteral("database")), "changed");
    // An address that matches nothing gives an optional holding an empty list, not an empty
    // optional.
    EXPECT_EQ(opt.GetOptionGroup(QStringLiteral("none"), QStringLiteral("none"))->size(), 0);

    // The first call creates section copy and group g, which sampleTree lacks. The second one
    // appends without matching names, so 2 + 2 options make 4 and each name is there twice.
    ASSERT_TRUE(opt.SetOptionGroup(QStringLiteral("copy"), QStringLiteral("g"), &*group));
    ASSERT_TRUE(opt.SetOptionGroup(QStringLiteral("copy"), QStringLiteral("g"), &*group));
    EXPECT_EQ(opt.GetOptionGroup(QStringLiteral("copy"), QStringLiteral("g"))->size(), 4);
    // Copies: the source elements stay where they were.
    EXPECT_EQ(opt.GetOptionGroup(QStringLiteral("general"), QStringLiteral("database"))->size(), 2);

    EXPECT_FALSE(opt.SetOptionGroup(QStringLiteral("copy"), QStringLiteral("g"), nullptr));
    EXPECT_EQ(opt.GetLastError(), "Invalid input node list to save.");
    // Group g exists by now under copy, yet the open section is refused. Unlike SetOption, this
    // call doesn't look for an existing place that would fit.
    EXPECT_FALSE(opt.SetOptionGroup({}, QStringLiteral("g"), &*group));
    EXPECT_EQ(opt.GetLastError(), "No SectionID/Group ID specified.");
}

TEST(PcuOption, SetGroupOptionsStoresNamesAndValues)
{
    PcuOption opt;
    // Only name and value are taken over: the type and extra of the first option are absent from
    // the saved tree. The section and group ids come from the arguments.
    ASSERT_TRUE(opt.SetGroupOptions(QStringLiteral("<group><option name=\"a\" value=\"1\" type=\"t\" extra=\"x\"/>"
                                                   "<option name=\"b\" value=\"2\"/></group>"),
                                    QStringLiteral("s"), QStringLiteral("g")));
    EXPECT_EQ(saved(opt), "<config><section id=\"s\"><group id=\"g\"><option name=\"a\" value=\"1\"/>"
                          "<option name=\"b\" value=\"2\"/></group></section></config>");
    // The group tag is never closed, so the text is not well-formed and fails in parsing.
    EXPECT_FALSE(opt.SetGroupOptions(QStringLiteral("<group>"), QStringLiteral("s"), QStringLiteral("g")));
    EXPECT_EQ(opt.GetLastError(), "Failed to load items Xml.");
    // The xml is fine here but the group is left open, and no option c exists to be set, so the
    // refusal has the same text as SetOption's.
    EXPECT_FALSE(opt.SetGroupOptions(QStringLiteral("<group><option name=\"c\" value=\"3\"/></group>"),
                                     QStringLiteral("s"), {}));
    EXPECT_EQ(opt.GetLastError(), "No SectionID/GroupID/OptionName specified.");
}

TEST(PcuOption, GenerateGuidGivesBothFormats)
{
    PcuOption opt;
    // The default format has braces and hyphens around 8 + 3 * 4 + 12 = 32 upper-case hex digits.
    // The other format below gives 32 digits with nothing between or around them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(opt.GenerateGUID())
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(opt.GenerateGUID(Pcu_GUID_FORMAT_PUREDATA)).hasMatch());
}

} // namespace
