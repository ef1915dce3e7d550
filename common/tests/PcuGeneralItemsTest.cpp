// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuGeneralItems.h"

#include "PelkStoredText.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// "name|value|type|extra" per item, in list order.
QStringList rows(const PcuGeneralItems &list)
{
    // Empty fields keep their separators, so an item with just a name and a value reads "a|1||"
    // and a missing type cannot be mistaken for a missing extra value.
    QStringList out;
    for (const PcuGeneralItemPtr &item : list)
        out << item->Name() + u'|' + item->Value() + u'|' + item->TypeString() + u'|' + item->ExtraValue();
    return out;
}

// "name=value" per root tag, in root-tag order.
QStringList rootTags(const PcuGeneralItems &list)
{
    // Root tags are counted from 1, as items are.
    QStringList out;
    for (qint32 i = 1; i <= list.RootTagCount(); ++i)
        out << list.RootTagItem(i)->Name() + u'=' + list.RootTagItem(i)->Value();
    return out;
}

// A result of 0 means that nothing was thrown. Exceptions of other types are not caught here and
// make the calling test fail.
template<typename F>
qint32 errorNumberOf(F &&call)
{
    try {
        call();
    } catch (const pelk::Error &e) {
        return e.number();
    }
    return 0;
}

// A failed save is reported together with its reason, but the test goes on with an empty text.
QString saved(const PcuGeneralItems &list)
{
    QString xml;
    QString why;
    EXPECT_TRUE(list.Save(xml, QStringLiteral("group"), QStringLiteral("option"), &why)) << why.toStdString();
    return xml;
}

TEST(PcuGeneralItems, ItemsKeepOrderAndAreTheListsOwn)
{
    PcuGeneralItems list;
    EXPECT_EQ(list.Count(), 0);
    list.Add(QStringLiteral("a"), QStringLiteral("1"));
    // Add returns the item held by the list, not a copy: position 2 and the name "B" both lead to
    // this same pointer, and a change made through such a pointer is seen by the list.
    const PcuGeneralItemPtr b = list.Add(QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("t"), QStringLiteral("x"));
    list.Add(QStringLiteral("c"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(rows(list), QStringList({"a|1||", "b|2|t|x", "c|||"}));

    EXPECT_EQ(list.Item(2), b);
    EXPECT_EQ(list.GetItemByName(QStringLiteral("B")), b);
    list.Item(1)->SetValue(QStringLiteral("changed"));
    EXPECT_EQ(list.GetItemValue(1), "changed");

    list.Remove(1);
    // Removing a position moves the later items up by one, so b, formerly second, is now first.
    // Code that removes items while counting upwards has to allow for that.
    EXPECT_EQ(list.Item(1), b);
    EXPECT_EQ(list.Count(), 2);
}

// A key is an optional second way to an item besides its position and name. Keys differing just in
// case are the same key.
TEST(PcuGeneralItems, KeysAreUniqueWithoutRegardToCase)
{
    PcuGeneralItems list;
    const PcuGeneralItemPtr a = list.Add(QStringLiteral("a"), {}, {}, {}, QStringLiteral("Key"));
    list.Add(QStringLiteral("b"));
    EXPECT_EQ(list.Item(QStringLiteral("KEY")), a);

    // The duplicate has to be noticed before the item is appended; otherwise a failed Add would
    // leave an item behind that has no key.
    EXPECT_EQ(errorNumberOf([&] { list.Add(QStringLiteral("c"), {}, {}, {}, QStringLiteral("kEY")); }),
              pelk::ErrorNumber::DuplicateKey);
    EXPECT_EQ(list.Count(), 2); // nothing appended

    PcuGeneralItem source;
    source.SetName(QStringLiteral("d"));
    source.SetValue(QStringLiteral("4"));
    // AddItem stores a copy of the given item, so the pointer differs from the source and a value
    // set on the source later does not reach the list.
    const PcuGeneralItemPtr d = list.AddItem(source, QStringLiteral("dk"));
    EXPECT_NE(d.get(), &source);
    source.SetValue(QStringLiteral("later"));
    EXPECT_EQ(list.GetItemValue(QStringLiteral("DK")), "4");

    list.Remove(QStringLiteral("key"));
    EXPECT_EQ(rows(list), QStringList({"b|||", "d|4||"}));
}

TEST(PcuGeneralItems, UnknownPositionsAndKeysRaiseOnlyWhereTheyShould)
{
    PcuGeneralItems list;
    list.Add(QStringLiteral("a"), QStringLiteral("1"), {}, {}, QStringLiteral("k"));
    const qint32 invalid = pelk::ErrorNumber::InvalidCall;
    // With one item in the list, 1 is the sole valid position, so 0 and 2 fall outside on either
    // side. Unknown positions and unknown keys raise the same error number.
    EXPECT_EQ(errorNumberOf([&] { list.Item(0); }), invalid);
    EXPECT_EQ(errorNumberOf([&] { list.Item(2); }), invalid);
    EXPECT_EQ(errorNumberOf([&] { list.Item(QStringLiteral("none")); }), invalid);
    EXPECT_EQ(errorNumberOf([&] { list.Remove(2); }), invalid);
    EXPECT_EQ(errorNumberOf([&] { list.Remove(QStringLiteral("none")); }), invalid);

    // The value accessors swallow the same errors.
    EXPECT_EQ(list.GetItemValue(2), "");
    EXPECT_EQ(list.GetItemValue(QStringLiteral("none")), "");
    EXPECT_FALSE(list.SetItemValue(2, QStringLiteral("v")));
    EXPECT_FALSE(list.SetItemValue(QStringLiteral("none"), QStringLiteral("v")));
    EXPECT_TRUE(list.SetItemValue(QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_EQ(list.GetItemValue(1), "2");
    EXPECT_EQ(rows(list), QStringList({"a|2||"}));
}

TEST(PcuGeneralItems, NameLookUpsIgnoreCaseTakeTheFirstAndDoNotTrim)
{
    PcuGeneralItems list;
    list.Add(QStringLiteral("Name"), QStringLiteral("first"), QStringLiteral("t"), QStringLiteral("x"));
    list.Add(QStringLiteral("NAME"), QStringLiteral("second"));
    list.Add(QStringLiteral("other"), QStringLiteral("o"));

    EXPECT_EQ(list.GetItemByName(QStringLiteral("name")), list.Item(1));
    // The name is compared as given, so a trailing blank makes it another name. A failed lookup by
    // name gives a null pointer, whereas a lookup by position or key raises.
    EXPECT_EQ(list.GetItemByName(QStringLiteral("name ")), nullptr);
    EXPECT_EQ(list.GetItemValueByName(QStringLiteral("nAmE"), QStringLiteral("d")), "first");
    EXPECT_EQ(list.GetItemValueByName(QStringLiteral("missing"), QStringLiteral("d")), "d");
    EXPECT_EQ(list.GetItemValueByName(QStringLiteral("missing")), "");

    // With several items of the same name the first one is changed: "Name" takes the new value,
    // and the item "NAME" behind it still holds "second".
    EXPECT_TRUE(list.SetItemValueByName(QStringLiteral("NAME"), QStringLiteral("1")));
    EXPECT_FALSE(list.SetItemValueByName(QStringLiteral("missing"), QStringLiteral("1")));
    EXPECT_EQ(list.Count(), 3);

    // An existing item keeps its type and extra value; a missing one is appended with everything.
    EXPECT_TRUE(list.SetItemValueByNameAdd(QStringLiteral("name"), QStringLiteral("2"), QStringLiteral("new"),
                                           QStringLiteral("new")));
    EXPECT_TRUE(list.SetItemValueByNameAdd(QStringLiteral("added"), QStringLiteral("3"), QStringLiteral("t3"),
                                           QStringLiteral("x3"), QStringLiteral("ak")));
    EXPECT_EQ(rows(list), QStringList({"Name|2|t|x", "NAME|second||", "other|o||", "added|3|t3|x3"}));
    EXPECT_EQ(list.Item(QStringLiteral("AK")), list.Item(4));
    // The name "again" is not in the list, so an item would have to be appended, and its key "ak"
    // is already taken. This error is raised to the caller and not turned into a false result.
    EXPECT_EQ(errorNumberOf([&] {
                  list.SetItemValueByNameAdd(QStringLiteral("again"), {}, {}, {}, QStringLiteral("ak"));
              }),
              pelk::ErrorNumber::DuplicateKey);

    // Removal by name takes out every item with that name, unlike reading and setting, which stop
    // at the first. The result is the number removed: 2 for "Name" and "NAME", then 0.
    EXPECT_EQ(list.RemoveItemByName(QStringLiteral("name")), 2);
    EXPECT_EQ(list.RemoveItemByName(QStringLiteral("name")), 0);
    EXPECT_EQ(rows(list), QStringList({"other|o||", "added|3|t3|x3"}));
}

// The list routes commands and carries parameters: a name that Unicode folding would turn into another
// ("\u017Fql" into "SQL", "u\u0131.exit" into "UI.EXIT") must not find it. Other text compares exactly.
TEST(PcuGeneralItems, NameLookUpsIgnoreAsciiCaseOnly)
{
    // Each of the first two names becomes an ordinary ASCII name under full Unicode case
    // conversion. The long s name also serves as a key, so that the lookup by key is tested by the
    // same rule.
    PcuGeneralItems list;
    list.Add(QStringLiteral("\u017Fql"), QStringLiteral("long s"), {}, {}, QStringLiteral("\u017Fql"));
    list.Add(QStringLiteral("u\u0131.exit"), QStringLiteral("dotless i"));
    list.Add(QStringLiteral("\u540D\u79F0"), QStringLiteral("chinese"));
    list.SetRootTag(QStringLiteral("\u212Aey"), QStringLiteral("kelvin sign"));
    struct Row
    {
        const char *name;
        QString lookUp;
        QString value; // empty: not found
    };
    const Row table[] = {
        {"sql is not long s", QStringLiteral("SQL"), {}},
        {"long s as written", QStringLiteral("\u017Fql"), QStringLiteral("long s")},
        {"upper-case ui is not dotless i", QStringLiteral("UI.EXIT"), {}},
        {"dotless i in ASCII upper case", QStringLiteral("U\u0131.EXIT"), QStringLiteral("dotless i")},
        {"chinese as written", QStringLiteral("\u540D\u79F0"), QStringLiteral("chinese")},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.GetItemValueByName(row.lookUp), row.value);
    }
    EXPECT_EQ(list.RemoveItemByName(QStringLiteral("sql")), 0);
    EXPECT_EQ(list.GetItemValue(QStringLiteral("SQL")), QString()); // keys alike
    EXPECT_EQ(list.GetItemValue(QStringLiteral("\u017FQL")), QStringLiteral("long s"));
    // Root tag names follow the same rule: "key" does not reach the name that starts with the
    // Kelvin sign, while that sign followed by "EY" does. The numbers are the tag's position, with
    // 0 for not found.
    EXPECT_EQ(list.GetRootTag(QStringLiteral("key")), 0);
    EXPECT_EQ(list.GetRootTag(QStringLiteral("\u212AEY")), 1);
}

TEST(PcuGeneralItems, RootTagsKeepTheirFirstPlaceAndChangeNameAndValue)
{
    PcuGeneralItems list;
    EXPECT_EQ(list.RootTagCount(), 0);
    EXPECT_EQ(list.RootTagItem(1), nullptr);
    QString value = QStringLiteral("stale");
    // GetRootTag answers with the position, or 0 when there is no such tag, and in that case it
    // also empties the value, so no earlier text is left in it.
    EXPECT_EQ(list.GetRootTag(QStringLiteral("name"), &value), 0);
    EXPECT_EQ(value, "");

    EXPECT_FALSE(list.SetRootTag(QString(), QStringLiteral("v")));
    EXPECT_EQ(list.RootTagCount(), 0);
    EXPECT_TRUE(list.SetRootTag(QStringLiteral("name"), QStringLiteral("open")));
    EXPECT_TRUE(list.SetRootTag(QStringLiteral("ver"), QStringLiteral("1")));
    // The name is trimmed and compared without regard to case, so this call changes the first tag
    // instead of adding a third. The tag takes the new spelling "NAME" and the new value, but
    // stays ahead of "ver".
    EXPECT_TRUE(list.SetRootTag(QStringLiteral("  NAME "), QStringLiteral("close")));
    EXPECT_EQ(rootTags(list), QStringList({"NAME=close", "ver=1"}));

    EXPECT_EQ(list.GetRootTag(QStringLiteral(" name  "), &value), 1);
    EXPECT_EQ(value, "close");
    EXPECT_EQ(list.GetRootTag(QStringLiteral("VER"), &value), 2);
    EXPECT_EQ(value, "1");
    // The key stays the first spelling, untrimmed.
    EXPECT_EQ(list.RootTagItem(QStringLiteral("NAME")), list.RootTagItem(1));
    // RootTagItem looks for the key without trimming, whereas GetRootTag trims the name first. A
    // position beyond the end gives null here, while Item raises an error.
    EXPECT_EQ(list.RootTagItem(QStringLiteral("  NAME ")), nullptr);
    EXPECT_EQ(list.RootTagItem(3), nullptr);

    PcuGeneralItem tag;
    tag.SetName(QStringLiteral(" id "));
    tag.SetValue(QStringLiteral("7"));
    // The tag is listed under its trimmed name "id", but its key keeps the blanks it was given
    // with, as the lookup with " id " shows.
    EXPECT_TRUE(list.SetRootTagItem(tag));
    EXPECT_EQ(rootTags(list), QStringList({"NAME=close", "ver=1", "id=7"}));
    EXPECT_EQ(list.RootTagItem(QStringLiteral(" id ")), list.RootTagItem(3));

    // A name of blanks is not empty: it is set, with an empty name.
    EXPECT_TRUE(list.SetRootTag(QStringLiteral("   "), QStringLiteral("b")));
    EXPECT_EQ(list.RootTagCount(), 4);
    EXPECT_EQ(list.RootTagItem(4)->Name(), "");

    // The removal by position comes first; taking out "ver" at position 2 before it would have
    // moved the blank-named tag from 4 to 3.
    list.RemoveRootTag(4);
    list.RemoveRootTag(QStringLiteral("ver"));
    EXPECT_EQ(rootTags(list), QStringList({"NAME=close", "id=7"}));
}

TEST(PcuGeneralItems, RemoveRootTagIsQuietOnlyBeforeTheFirstRootTag)
{
    PcuGeneralItems fresh;
    // On a list that has not held any root tag, removing one does nothing, whether by position or
    // by key.
    fresh.RemoveRootTag(1);
    fresh.RemoveRootTag(QStringLiteral("x"));
    EXPECT_EQ(fresh.RootTagCount(), 0);

    PcuGeneralItems used;
    used.SetRootTag(QStringLiteral("a"), QStringLiteral("1"));
    used.Add(QStringLiteral("item"));
    used.Reset();
    EXPECT_EQ(used.Count(), 0);
    EXPECT_EQ(used.RootTagCount(), 0);
    // Reset leaves the list as empty as a new one, but it has held a root tag before, so the same
    // removals now raise an error. A count of 0 does not tell which behaviour to expect.
    EXPECT_EQ(errorNumberOf([&] { used.RemoveRootTag(1); }), pelk::ErrorNumber::InvalidCall);
    EXPECT_EQ(errorNumberOf([&] { used.RemoveRootTag(QStringLiteral("a")); }), pelk::ErrorNumber::InvalidCall);
}

TEST(PcuGeneralItems, CopyFromCopiesItemsWithoutKeysAndRootTags)
{
    PcuGeneralItems source;
    source.Add(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("ka"));
    source.Add(QStringLiteral("b"), QStringLiteral("2"));
    source.SetRootTag(QStringLiteral(" name "), QStringLiteral("cmd"));

    PcuGeneralItems copy;
    // The old item and the old root tag have to disappear, since CopyFrom replaces the content and
    // does not add to it.
    copy.Add(QStringLiteral("old"));
    copy.SetRootTag(QStringLiteral("old"), QStringLiteral("1"));
    EXPECT_TRUE(copy.CopyFrom(&source));
    EXPECT_EQ(rows(copy), rows(source));
    EXPECT_EQ(rootTags(copy), QStringList({"name=cmd"}));
    // The keys stay behind with the source, so the copied items can be reached by position and by
    // name but not by "ka".
    EXPECT_EQ(errorNumberOf([&] { copy.Item(QStringLiteral("ka")); }), pelk::ErrorNumber::InvalidCall);

    // Copies, not shared items.
    copy.Item(1)->SetValue(QStringLiteral("changed"));
    EXPECT_EQ(source.GetItemValue(1), "1");

    // A list copied onto itself stays as it is.
    EXPECT_TRUE(source.CopyFrom(&source));
    // Emptying the target first would lose everything when source and target are the same list.
    // Here even the key survives, which a real copy would have dropped.
    EXPECT_EQ(rows(source), QStringList({"a|1|t|x", "b|2||"}));
    EXPECT_EQ(source.Item(QStringLiteral("KA")), source.Item(1));

    try {
        // A null source raises error 91. The line after it is reached only if the call returns,
        // and then fails the test.
        copy.CopyFrom(nullptr);
        ADD_FAILURE() << "CopyFrom(nullptr) returned";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), 91);
        EXPECT_EQ(e.source(), QVariant(QStringLiteral("PelkCommonUtility")));
    }
    // The list held copied items before the failing call and is empty after it, so the old content
    // is not restored when the source turns out to be null.
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.RootTagCount(), 0);
}

// A list filled by `fill`, saved under rootKey with itemTag elements: the XML, or the reason it failed.
struct SaveCase
{
    const char *name;
    // Builds the list for the case, so that items and root tags can be combined freely.
    std::function<void(PcuGeneralItems &)> fill;
    QString rootKey;
    QString itemTag;
    QString expected;
};

TEST(PcuGeneralItems, SaveWritesOneRootWithAnElementPerItem)
{
    // The value attribute is written even when empty, whereas type and extra are left out when
    // empty. Root attributes follow the order of first use: name, id and then NAME give
    // NAME="close" ahead of id="7". The item tag "1x" is no valid XML name but does no harm in an
    // empty list, as no element is written with it.
    const std::vector<SaveCase> cases = {
        {"empty list", [](PcuGeneralItems &) {}, "group", "option", "<group/>"},
        {"empty value is written, empty type and extra are not",
         [](PcuGeneralItems &l) { l.Add("a"); }, "group", "option", R"(<group><option name="a" value=""/></group>)"},
        {"attributes in fixed order",
         [](PcuGeneralItems &l) { l.Add("a", "1", "t", "x"); l.Add("b", "", "", "x"); },
         "group", "option",
         R"(<group><option name="a" value="1" type="t" extra="x"/><option name="b" value="" extra="x"/></group>)"},
        {"root tags become root attributes in order",
         [](PcuGeneralItems &l) {
             l.SetRootTag("name", "open");
             l.SetRootTag("id", "7");
             l.SetRootTag("NAME", "close");
             l.Add("file", "a.docx");
         },
         "cmd", "col", R"(<cmd NAME="close" id="7"><col name="file" value="a.docx"/></cmd>)"},
        {"markup characters are escaped",
         [](PcuGeneralItems &l) { l.Add("q", R"(<a & "b">)"); }, "group", "option",
         R"(<group><option name="q" value="&lt;a &amp; &quot;b&quot;&gt;"/></group>)"},
        {"an invalid item tag does not matter without items", [](PcuGeneralItems &) {}, "group", "1x",
         "<group/>"},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems list;
        c.fill(list);
        QString xml;
        QString why;
        ASSERT_TRUE(list.Save(xml, c.rootKey, c.itemTag, &why)) << why.toStdString();
        EXPECT_EQ(xml, c.expected);
    }

    PcuGeneralItems defaults;
    QString xml;
    // Left to its default, the root element is called group.
    EXPECT_TRUE(defaults.Save(xml));
    EXPECT_EQ(xml, "<group/>");
}

TEST(PcuGeneralItems, SaveFailuresReportThroughTheOutTextOnly)
{
    // Names are checked as XML names and values as storable text, and the message quotes the
    // offending name or item. A value with a control character is refused instead of being cut or
    // altered without notice, and one that is a single character over the limit is refused on
    // saving, because it could not be read back.
    const std::vector<SaveCase> cases = {
        {"invalid root name", [](PcuGeneralItems &) {}, "1group", "option", "XML 名称无效：1group"},
        {"invalid item tag", [](PcuGeneralItems &l) { l.Add("a"); }, "group", "op tion", "XML 名称无效：op tion"},
        {"root tag of blanks", [](PcuGeneralItems &l) { l.SetRootTag("  ", "v"); }, "group", "option",
         "XML 名称无效："},
        {"a value with U+0000 is not cut", [](PcuGeneralItems &l) { l.Add("title", QStringLiteral("ab") + QChar(u'\0') + "cd"); },
         "row", "col", "“title”中含有不能保存的控制字符。"},
        {"a value with another control is not replaced",
         [](PcuGeneralItems &l) { l.Add("ok", "1"); l.Add("remark", QStringLiteral("a") + QChar(0x1B)); }, "row", "col",
         "“remark”中含有不能保存的控制字符。"},
        {"a value the reader would refuse",
         [](PcuGeneralItems &l) { l.Add("content", QString(pelk::storedtext::kLongestText + 1, u'进')); }, "row", "col",
         "“content”的长度不能超过1000000个字符。"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems list;
        c.fill(list);
        // The preset text proves that a failed Save writes nothing into its output, not even the
        // part finished before the bad item.
        QString xml = QStringLiteral("untouched");
        QString why;
        EXPECT_FALSE(list.Save(xml, c.rootKey, c.itemTag, &why));
        EXPECT_EQ(xml, "untouched");
        EXPECT_EQ(why, c.expected);
        const QString file = dir.filePath(QStringLiteral("fail.xml"));
        // The reason is cleared so that the next check sees what SaveFile itself reports and not
        // the message left by Save.
        why.clear();
        EXPECT_FALSE(list.SaveFile(file, c.rootKey, c.itemTag, &why));
        EXPECT_EQ(why, c.expected);
        // A refused save must not leave a file behind, not even an empty or partial one. The same
        // file name is used in each case, so a leftover would show in the following ones as well.
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(list.Save(xml, c.rootKey, c.itemTag)); // the out text is optional
    }

    PcuGeneralItems list;
    QString why;
    EXPECT_FALSE(list.SaveFile(dir.filePath(QStringLiteral("missing/folder/x.xml")), QStringLiteral("group"),
                               QStringLiteral("option"), &why));
    // Just the start of the message, up to and including the path, is compared, because more text
    // may follow it.
    EXPECT_TRUE(why.startsWith(QStringLiteral("无法保存 XML 文件，请确认有权写入：") + dir.filePath(QStringLiteral("missing/folder/x.xml"))))
        << why.toStdString();
}

// Items as they are added, and as they read back after saving.
struct RoundTrip
{
    const char *name;
    // Name, value, type and extra value, in the order in which Add takes them.
    std::vector<std::array<QString, 4>> items;
    std::vector<std::pair<QString, QString>> tags;
    QString rootKey;
    QString itemTag;
    // Kept apart from the added items because reading may change them: an item added as " a " with
    // "  1 " comes back as "a|1|t|x".
    QStringList expectedRows;
    QStringList expectedTags;
};

std::vector<RoundTrip> roundTrips()
{
    // Blanks around an item's fields are trimmed on reading, but those of a root tag's value are
    // kept: " 7 " stays as it is. An XML reader turns a raw tab or line break in an attribute into
    // a blank, so the line break case holds only if these are written as character references. The
    // markup case loses just its trailing blank.
    return {
        {"plain", {{"a", "1", "", ""}, {"b", "", "int", ""}, {"c", "3", "", "x"}}, {}, "group", "option",
         {"a|1||", "b||int|", "c|3||x"}, {}},
        {"blanks around are trimmed on reading",
         {{" a ", "  1 ", " t", "x  "}}, {}, "group", "option", {"a|1|t|x"}, {}},
        {"tabs and line breaks are kept", {{"a", "\tline1\nline2\r\n", "", ""}}, {}, "group", "option",
         {"a|\tline1\nline2\r\n||"}, {}},
        {"markup and quotes", {{"q", R"(<x a='1' b="2"> & )", "", ""}}, {}, "group", "option",
         {R"(q|<x a='1' b="2"> &||)"}, {}},
        {"Chinese text", {{"名称", "北京市 海淀区", "文本", "备注"}}, {}, "group", "option",
         {"名称|北京市 海淀区|文本|备注"}, {}},
        {"root tags and own names", {{"file", "a.docx", "file", ""}}, {{"name", "open"}, {"id", " 7 "}}, "cmd",
         "col", {"file|a.docx|file|"}, {"name=open", "id= 7 "}},
        {"no items, only root tags", {}, {{"name", "x"}}, "cmd", "option", {}, {"name=x"}},
        {"characters outside the BMP", {{"a", QStringLiteral("\U00020000\U0001F600"), "", ""}}, {}, "row", "col",
         {QStringLiteral("a|\U00020000\U0001F600||")}, {}},
        {"a long value", {{"a", QString(32768, u'案'), "", ""}}, {}, "row", "col",
         {QStringLiteral("a|") + QString(32768, u'案') + QStringLiteral("||")}, {}},
    };
}

void fill(PcuGeneralItems &list, const RoundTrip &c)
{
    // Items and root tags are kept in separate lists, so it makes no difference which are added
    // first. Within each group the order counts, as the expected lists depend on it.
    for (const auto &[name, value, type, extra] : c.items)
        list.Add(name, value, type, extra);
    for (const auto &[name, value] : c.tags)
        list.SetRootTag(name, value);
}

TEST(PcuGeneralItems, SaveThenParseGivesTheItemsBack)
{
    for (const RoundTrip &c : roundTrips()) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems list;
        fill(list, c);
        QString xml;
        QString why;
        ASSERT_TRUE(list.Save(xml, c.rootKey, c.itemTag, &why)) << why.toStdString();

        PcuGeneralItems back;
        // No item tag is given, so Parse takes the name of the first child element. That is how
        // lists saved with "col" or "option" are read by the same call.
        ASSERT_TRUE(back.Parse(xml, false, {}, &why)) << why.toStdString() << xml.toStdString();
        EXPECT_EQ(rows(back), c.expectedRows) << xml.toStdString();
        EXPECT_EQ(rootTags(back), c.expectedTags);
    }
}

TEST(PcuGeneralItems, SaveFileThenParseFileGivesTheItemsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One file serves all the cases, so each save also has to replace the longer or shorter
    // content of the case before it.
    const QString file = dir.filePath(QStringLiteral("items.xml"));
    for (const RoundTrip &c : roundTrips()) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems list;
        fill(list, c);
        QString why;
        ASSERT_TRUE(list.SaveFile(file, c.rootKey, c.itemTag, &why)) << why.toStdString();

        PcuGeneralItems back;
        // Unlike the test above, this one names the item tag, so both ways of choosing the
        // elements are covered by the same data.
        ASSERT_TRUE(back.ParseFile(file, false, c.itemTag, &why)) << why.toStdString();
        EXPECT_EQ(rows(back), c.expectedRows);
        EXPECT_EQ(rootTags(back), c.expectedTags);
    }
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A saved file begins with an XML declaration, which the text from Save does not have. The
    // file still holds the last case of the loop here.
    EXPECT_TRUE(written.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST(PcuGeneralItems, ParseReadsTheItemElements)
{
    struct Case
    {
        const char *name;
        QString xml;
        QString itemTag;
        QStringList expectedRows;
        QStringList expectedTags;
    };
    // An item needs a name attribute that is not empty: value 2 is skipped, but the name of three
    // blanks passes and is then trimmed, giving "|3||". Element text stands in only for attributes
    // that are absent, so value="" stays empty while type and extra become "t". Trimming removes
    // blanks but not tabs or line breaks, hence "\tv\n". Of Name="1" and name="3" the later one
    // wins but keeps the first place.
    const std::vector<Case> cases = {
        {"blank text gives an empty list", "   ", {}, {}, {}},
        {"first child names the items",
         R"(<r><col name="a" value="1"/><option name="b" value="2"/><col name="c" value="3"/></r>)", {},
         {"a|1||", "c|3||"}, {}},
        {"given tag wins",
         R"(<r><col name="a" value="1"/><option name="b" value="2"/></r>)", "option", {"b|2||"}, {}},
        {"tag names compare exactly", R"(<r><opt name="a"/><OPT name="b"/></r>)", {}, {"a|||"}, {}},
        {"star takes every element", R"(<r><x name="a"/><y name="b"/></r>)", "*", {"a|||", "b|||"}, {}},
        {"items without or with empty name are skipped",
         R"(<r><o value="1"/><o name="" value="2"/><o name="   " value="3"/><o name="n" value="4"/></r>)", {},
         {"|3||", "n|4||"}, {}},
        {"text stands in for missing value, type and extra", "<r><o name=\" n \">  text  </o></r>", {},
         {"n|text|text|text"}, {}},
        {"an empty attribute does not fall back to the text", R"(<r><o name="n" value="">t</o></r>)", {},
         {"n||t|t"}, {}},
        {"only blanks are trimmed", R"(<r><o name="n" value="&#9;v&#10; "/></r>)", {}, {"n|\tv\n||"}, {}},
        {"root attributes become root tags; names differing in case merge",
         R"(<r Name="1" b="2" name="3"/>)", {}, {}, {"name=3", "b=2"}},
        {"a leading comment is fine with a given tag", R"(<r><!-- c --><o name="a"/></r>)", "o", {"a|||"}, {}},
        {"a declaration and white space between elements", "<?xml version=\"1.0\"?>\n<r>\n  <o name=\"a\"/>\n</r>\n",
         {}, {"a|||"}, {}},
        {"only the root's own children", R"(<r><o name="a"><o name="inner"/></o></r>)", {}, {"a|||"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems list;
        // The old item has to be gone after each Parse, even when the text holds no items at all.
        list.Add(QStringLiteral("old"));
        QString why;
        ASSERT_TRUE(list.Parse(c.xml, false, c.itemTag, &why)) << why.toStdString();
        EXPECT_EQ(rows(list), c.expectedRows);
        EXPECT_EQ(rootTags(list), c.expectedTags);
    }
}

TEST(PcuGeneralItems, ParseFailuresLeaveAnEmptyList)
{
    struct Case
    {
        const char *name;
        QString xml;
        bool nameAsKey;
        QString itemTag;
        QString expected;
    };
    // Without an item tag the name comes from the root's first child node, and when that is a
    // comment or a text it is no valid element name. A given tag has to be a plain name or the
    // star, so a path expression is refused. In the last case " a " is trimmed and meets the key
    // "A", as keys ignore case.
    const std::vector<Case> cases = {
        {"malformed", "<r><o name='a'></r>", false, {}, "Failed to load items Xml."},
        {"line break is not blank", "\n", false, {}, "Failed to load items Xml."},
        {"leading comment names no element", R"(<r a="1"><!-- c --><o name="a"/></r>)", false, {},
         "XML 名称无效：#comment"},
        {"leading text names no element", R"(<r a="1">text<o name="a"/></r>)", false, {},
         "XML 名称无效：#text"},
        {"a given tag is a name, not a path", R"(<r><o name="a"/></r>)", false, "o[@name='a'] | //*",
         "XML 名称无效：o[@name='a'] | //*"},
        {"same name twice as key", R"(<r a="1"><o name="A"/><o name=" a "/></r>)", true, {},
         "集合中已经有使用这个关键字的元素"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems list;
        list.Add(QStringLiteral("old"));
        // Both the item and the root tag are set beforehand, because a failed Parse has to clear
        // the two alike. Several inputs also have a valid root attribute, which must not remain
        // after the failure.
        list.SetRootTag(QStringLiteral("old"), QStringLiteral("1"));
        QString why;
        EXPECT_FALSE(list.Parse(c.xml, c.nameAsKey, c.itemTag, &why));
        EXPECT_EQ(why, c.expected);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.RootTagCount(), 0);
        // Parsing again without the out text must fail in the same way and not write through the
        // missing pointer.
        EXPECT_FALSE(list.Parse(c.xml, c.nameAsKey, c.itemTag)); // the out text is optional
    }
}

TEST(PcuGeneralItems, ParseWithNameAsKeyRegistersTrimmedNames)
{
    PcuGeneralItems list;
    QString why;
    ASSERT_TRUE(list.Parse(QStringLiteral(R"(<g><o name=" A " value="1"/><o name="b" value="2"/></g>)"), true, {},
                           &why))
        << why.toStdString();
    // The name " A " was trimmed before it became the key, so "a" finds it without blanks and in
    // another case.
    EXPECT_EQ(list.GetItemValue(QStringLiteral("a")), "1");
    EXPECT_EQ(list.GetItemValue(QStringLiteral("B")), "2");

    // Without keys the same names are both read and the first one answers.
    ASSERT_TRUE(list.Parse(QStringLiteral(R"(<g><o name="A" value="1"/><o name="a" value="2"/></g>)"), false, {},
                           &why))
        << why.toStdString();
    // Two names that differ just in case are a failure when names serve as keys, but are both kept
    // when they do not. The caller's choice of nameAsKey thus decides whether duplicates are
    // tolerated.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItemValueByName(QStringLiteral("a")), "1");
    EXPECT_EQ(list.GetItemByName(QStringLiteral("A")), list.Item(1));
}

// Parse accepts a text of blanks as an empty list, but ParseFile treats an empty file as an error.
// It gives the same message as for a missing file, so the message does not tell the two apart.
TEST(PcuGeneralItems, ParseFileHasNoShortcutForEmptyInput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty.xml"));
    QFile file(empty);
    // Opening the file for writing and closing it again is enough to create it with a length of
    // zero.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    for (const QString &name : {empty, dir.filePath(QStringLiteral("missing.xml"))}) {
        SCOPED_TRACE(name.toStdString());
        PcuGeneralItems list;
        // The old item shows that a failed ParseFile empties the list as well, just as a failed
        // Parse does.
        list.Add(QStringLiteral("old"));
        QString why;
        EXPECT_FALSE(list.ParseFile(name, false, {}, &why));
        EXPECT_EQ(why, "Failed to load items Xml.");
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(PcuGeneralItems, SaveFileReplacesAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("items.xml"));
    PcuGeneralItems list;
    list.Add(QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(list.SaveFile(name));
    list.SetItemValue(1, QStringLiteral("2"));
    // The second save goes to the same name without removing the file first. Reading back the
    // value 2 and a single item proves that the content was replaced and not appended.
    ASSERT_TRUE(list.SaveFile(name));

    PcuGeneralItems back;
    // With the defaults, ParseFile takes the item tag from the first child, so it finds the option
    // elements that SaveFile writes by default.
    ASSERT_TRUE(back.ParseFile(name));
    EXPECT_EQ(rows(back), QStringList({"a|2||"}));
    EXPECT_EQ(saved(back), R"(<group><option name="a" value="2"/></group>)");
}

} // namespace
