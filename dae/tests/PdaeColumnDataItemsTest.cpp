// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeColumnDataItems.h"

#include "PdaeEnums.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// A column as plain values, compared field by field, so that whole lists can be written as
// literals and checked at once. The type is a bare number because some tests need values outside
// the enumeration, such as 3 and -1.
struct Col
{
    // Literals are read as UTF-8, so Chinese names can be written directly. {"a", "1"} means type
    // 0 and no extra value.
    Col(const char *n, const char *v = "", qint32 t = 0, const char *e = "")
        : name(QString::fromUtf8(n)), value(QString::fromUtf8(v)), type(t), extra(QString::fromUtf8(e))
    {
    }
    // For texts a narrow literal cannot carry: reading one stops at the first NUL, and a lone
    // surrogate has no UTF-8 form.
    Col(QString n, QString v, qint32 t, QString e)
        : name(std::move(n)), value(std::move(v)), type(t), extra(std::move(e))
    {
    }

    QString name;
    QString value;
    qint32 type;
    QString extra;
    bool operator==(const Col &) const = default;
};

// GoogleTest finds this function through the namespace of Col, so the two must stay together;
// otherwise a failed comparison prints raw bytes.
void PrintTo(const Col &c, std::ostream *os)
{
    *os << '{' << c.name.toStdString() << '|' << c.value.toStdString() << '|' << c.type << '|'
        << c.extra.toStdString() << '}';
}

// Copies the values out, so later changes to the items do not reach the result. Keys and the
// list's tag are left out and need checks of their own.
std::vector<Col> colsOf(const PdaeColumnDataItems &items)
{
    std::vector<Col> out;
    for (const PdaeColumnDataItemPtr &item : items)
        out.push_back({item->Name(), item->Value(), item->DataType(), item->ExtraValue()});
    return out;
}

void fill(PdaeColumnDataItems &items, const std::vector<Col> &cols)
{
    for (const Col &c : cols)
        items.Add(c.name, c.value, c.type, c.extra);
}

// The error number a call throws, 0 when it throws nothing.
template<typename F>
qint32 thrownNumber(F &&call)
{
    // Only pelk::Error is turned into a number; any other exception passes through and fails the
    // test.
    try {
        call();
    } catch (const pelk::Error &e) {
        return e.number();
    }
    return 0;
}

TEST(PdaeColumnDataItems, AddAndLookUpByPositionAndKey)
{
    PdaeColumnDataItems items;
    // The key K1 is separate from the name caseid; the second item gets no key and is reached by
    // position only.
    const PdaeColumnDataItemPtr a = items.Add(QStringLiteral("caseid"), QStringLiteral("1"), 0, {},
                                              QStringLiteral("K1"));
    items.Add(QStringLiteral("file"), QStringLiteral("/tmp/x"), DBAE_COLUMN_FILE);
    EXPECT_EQ(items.Count(), 2);
    // Compares pointers: the list hands out the very item that Add returned, not a copy.
    EXPECT_EQ(items.Item(1), a);
    EXPECT_EQ(items.Item(QStringLiteral("k1")), a); // keys ignore case
    EXPECT_EQ(items.Item(2)->DataType(), DBAE_COLUMN_FILE);

    EXPECT_EQ(thrownNumber([&] { items.Add(QStringLiteral("other"), {}, 0, {}, QStringLiteral("K1")); }),
              pelk::ErrorNumber::DuplicateKey);
    // The refused Add must leave nothing behind, so the count is still 2.
    EXPECT_EQ(items.Count(), 2);
    // With two items the valid positions are 1 and 2; both neighbours, 0 and 3, are refused.
    EXPECT_EQ(thrownNumber([&] { items.Item(0); }), pelk::ErrorNumber::InvalidCall);
    EXPECT_EQ(thrownNumber([&] { items.Item(3); }), pelk::ErrorNumber::InvalidCall);
    EXPECT_EQ(thrownNumber([&] { items.Item(QStringLiteral("none")); }), pelk::ErrorNumber::InvalidCall);
    EXPECT_EQ(thrownNumber([&] { items.Remove(3); }), pelk::ErrorNumber::InvalidCall);
    EXPECT_EQ(thrownNumber([&] { items.Remove(QStringLiteral("none")); }), pelk::ErrorNumber::InvalidCall);

    items.Remove(QStringLiteral("K1"));
    EXPECT_EQ(colsOf(items), (std::vector<Col>{{"file", "/tmp/x", 1, ""}}));
    // The file column moved up from position 2 to 1 when K1 was removed.
    items.Remove(1);
    EXPECT_EQ(items.Count(), 0);
}

TEST(PdaeColumnDataItems, ItemsAreSharedAndAddItemCopies)
{
    PdaeColumnDataItems items;
    PdaeColumnDataItem source;
    source.SetName(QStringLiteral("n"));
    source.SetValue(QStringLiteral("v"));
    source.SetDataType(2);
    source.SetExtraValue(QStringLiteral("x"));
    // The returned pointer is the list's own item, not source: "changed" does not reach it,
    // whereas the "w" set through the list further down does.
    const PdaeColumnDataItemPtr added = items.AddItem(source, QStringLiteral("key"));
    source.SetValue(QStringLiteral("changed"));
    EXPECT_EQ(colsOf(items), (std::vector<Col>{{"n", "v", 2, "x"}}));

    // A change through a handed-out item is a change of the list, and outlives the list.
    items.GetItemByName(QStringLiteral("N"))->SetValue(QStringLiteral("w"));
    EXPECT_EQ(items.Item(QStringLiteral("key"))->Value(), "w");
    items.Reset();
    EXPECT_EQ(added->Value(), "w");
}

TEST(PdaeColumnDataItems, GetItemByNameIgnoresCaseAndTakesFirstFromStart)
{
    PdaeColumnDataItems items;
    fill(items, {{"caseid", "1"}, {"name", "a"}, {"CaseId", "2"}});
    EXPECT_EQ(items.GetItemByName(QStringLiteral("CASEID")), items.Item(1));
    // The start position is included in the search: from 2 on, the caseid at position 1 is passed
    // over and CaseId at 3 is found.
    EXPECT_EQ(items.GetItemByName(QStringLiteral("caseid"), 2), items.Item(3));
    // A start beyond the last of the three items finds nothing and, unlike a start of 0, is no
    // error.
    EXPECT_EQ(items.GetItemByName(QStringLiteral("caseid"), 4), nullptr);
    EXPECT_EQ(items.GetItemByName(QStringLiteral("missing")), nullptr);
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("CASEID")), "1");
    // A missing item and an item with an empty value look alike here; GetItemByName tells them
    // apart.
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("missing")), "");
    // A start below 1 reaches position 0, which the list refuses.
    EXPECT_EQ(thrownNumber([&] { items.GetItemByName(QStringLiteral("caseid"), 0); }),
              pelk::ErrorNumber::InvalidCall);
}

TEST(PdaeColumnDataItems, RemoveItemByNameRemovesEveryMatchFromStart)
{
    PdaeColumnDataItems items;
    fill(items, {{"a", "1"}, {"b", "2"}, {"A", "3"}, {"a", "4"}});
    // Of the matches at 1, 3 and 4, only those from position 2 on go, so the first "a" stays.
    items.RemoveItemByName(QStringLiteral("a"), 2);
    EXPECT_EQ(colsOf(items), (std::vector<Col>{{"a", "1"}, {"b", "2"}}));
    items.RemoveItemByName(QStringLiteral("missing"));
    EXPECT_EQ(items.Count(), 2);
    items.RemoveItemByName(QStringLiteral("A"));
    EXPECT_EQ(colsOf(items), (std::vector<Col>{{"b", "2"}}));

    // Start 0: the matches down to position 1 are removed before position 0 is refused.
    items.Add(QStringLiteral("c"));
    items.Add(QStringLiteral("b"));
    // The list is now b, c, b. The matches at 3 and 1 are gone by the time position 0 throws, so a
    // caller that catches the error finds the list changed, with only c left.
    EXPECT_EQ(thrownNumber([&] { items.RemoveItemByName(QStringLiteral("b"), 0); }),
              pelk::ErrorNumber::InvalidCall);
    EXPECT_EQ(colsOf(items), (std::vector<Col>{{"c", ""}}));
}

TEST(PdaeColumnDataItems, TagSurvivesResetAndParseAndIsCopied)
{
    PdaeColumnDataItems items;
    items.SetTag(QStringLiteral("data"));
    fill(items, {{"a", "1"}});
    items.Reset();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.Tag(), "data");

    EXPECT_TRUE(items.Parse(QStringLiteral("<row><col name='a' value='1'/></row>")));
    EXPECT_EQ(items.Tag(), "data");
    QString xml;
    ASSERT_TRUE(items.Save(xml));
    // The tag does not appear in the saved text, so a parsed row brings none and the list keeps
    // the one it had.
    EXPECT_EQ(xml, "<row><col name=\"a\" value=\"1\"/></row>");

    PdaeColumnDataItems copy;
    // The old item shows that CopyFrom replaces the content of its target instead of adding to it.
    fill(copy, {{"old", "x"}});
    EXPECT_TRUE(copy.CopyFrom(items));
    EXPECT_EQ(copy.Tag(), "data");
    EXPECT_EQ(colsOf(copy), colsOf(items));
    EXPECT_NE(copy.Item(1), items.Item(1)); // new items, not shared ones
}

TEST(PdaeColumnDataItems, CopyFromItselfKeepsTheList)
{
    PdaeColumnDataItems items;
    items.SetTag(QStringLiteral("t"));
    fill(items, {{"a", "1"}, {"b", "2"}});
    // Source and target are the same list here; emptying the target before reading the source
    // would lose both items.
    EXPECT_TRUE(items.CopyFrom(items));
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("b")), "2");
    EXPECT_EQ(items.Tag(), "t");
}

TEST(PdaeColumnDataItems, SaveAndParseRoundTrip)
{
    // What is read back is stated separately from what was saved because the round trip is not
    // exact: blanks around texts and unknown types do not survive it.
    struct Case
    {
        const char *name;
        std::vector<Col> cols;
        QString xml;
        std::vector<Col> readBack;
        QString root = QStringLiteral("row");
        QString tag = QStringLiteral("col");
    };
    // Type 0 is written as no type attribute, 1 as "file", 2 as "error" and anything else as
    // "(unknown)", which reads back as 0. An empty extra value is left out, but an empty value is
    // still written. Save keeps the blanks of " n " and it is Parse that trims them, giving "n".
    const std::vector<Case> cases = {
        {"empty list", {}, "<row/>", {}},
        {"plain and file column",
         {{"caseid", "1"}, {"doc", "/tmp/a.doc", DBAE_COLUMN_FILE}},
         "<row><col name=\"caseid\" value=\"1\"/><col name=\"doc\" value=\"/tmp/a.doc\" type=\"file\"/></row>",
         {{"caseid", "1"}, {"doc", "/tmp/a.doc", 1}}},
        {"error column", {{"e", "x", DBAE_COLUMN_ERROR}},
         "<row><col name=\"e\" value=\"x\" type=\"error\"/></row>", {{"e", "x", 2}}},
        {"type 3 reads back as data", {{"t", "x", 3}},
         "<row><col name=\"t\" value=\"x\" type=\"(unknown)\"/></row>", {{"t", "x", 0}}},
        {"type -1 reads back as data", {{"t", "x", -1}},
         "<row><col name=\"t\" value=\"x\" type=\"(unknown)\"/></row>", {{"t", "x", 0}}},
        {"extra value", {{"p", "v", 0, "quote"}},
         "<row><col name=\"p\" value=\"v\" extra=\"quote\"/></row>", {{"p", "v", 0, "quote"}}},
        {"empty value is still written", {{"p", ""}}, "<row><col name=\"p\" value=\"\"/></row>", {{"p", ""}}},
        {"markup in values is escaped", {{"p", "<a href=\"x\">&'</a>", 0, "a&b"}},
         "<row><col name=\"p\" value=\"&lt;a href=&quot;x&quot;&gt;&amp;'&lt;/a&gt;\" extra=\"a&amp;b\"/></row>",
         {{"p", "<a href=\"x\">&'</a>", 0, "a&b"}}},
        {"blanks around values are lost", {{" n ", " a "}, {"s", "   "}},
         "<row><col name=\" n \" value=\" a \"/><col name=\"s\" value=\"   \"/></row>", {{"n", "a"}, {"s", ""}}},
        {"Chinese text", {{"名称", "案件 一"}}, "<row><col name=\"名称\" value=\"案件 一\"/></row>",
         {{"名称", "案件 一"}}},
        {"own root and item tags", {{"a", "1"}}, "<data><p name=\"a\" value=\"1\"/></data>", {{"a", "1"}},
         "data", "p"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeColumnDataItems items;
        fill(items, c.cols);
        QString xml, why;
        ASSERT_TRUE(items.Save(xml, c.root, c.tag, &why)) << why.toStdString();
        EXPECT_EQ(xml, c.xml);

        PdaeColumnDataItems back;
        // Parse is given the item tag but not the root's name, since it accepts any root.
        EXPECT_TRUE(back.Parse(xml, c.tag));
        EXPECT_EQ(colsOf(back), c.readBack);
    }
}

TEST(PdaeColumnDataItems, ParseSelectsOnlyNamedChildrenOfTheRoot)
{
    struct Case
    {
        const char *name;
        QString xml;
        std::vector<Col> expected;
    };
    // An item's text replaces each missing attribute by itself: with value='' the value stays
    // empty, while the absent extra value still becomes "text". The check for a non-empty name
    // comes before trimming, so a name of three blanks passes and ends up empty. Tabs and line
    // feeds are not trimmed.
    const std::vector<Case> cases = {
        {"root without items", "<anything a='1'><other/></anything>", {}},
        {"any root name, attributes ignored", "<data x='1'><col name='a' value='1'/></data>", {{"a", "1"}}},
        {"text stands in for missing attributes", "<row><col name='memo'>abc</col></row>",
         {{"memo", "abc", 0, "abc"}}},
        {"empty value attribute beats text", "<row><col name='a' value=''>text</col></row>",
         {{"a", "", 0, "text"}}},
        {"type words ignore case, others read as data",
         "<row><col name='a' value='1' type='FILE'/><col name='b' value='2' type='error'/>"
         "<col name='c' value='3' type='(unknown)'/><col name='d' value='4' type=' data '/></row>",
         {{"a", "1", 1}, {"b", "2", 2}, {"c", "3", 0}, {"d", "4", 0}}},
        {"element names are case-sensitive", "<row><COL name='a' value='1'/><Col name='b'/></row>", {}},
        {"deeper elements are no items", "<row><group><col name='deep' value='1'/></group></row>", {}},
        {"items need a non-empty name attribute",
         "<row><col value='1'/><col name='' value='2'/><col>name</col><col name='ok' value='3'/></row>",
         {{"ok", "3"}}},
        {"a name of blanks is an item without name", "<row><col name='   ' value='1'/></row>", {{"", "1"}}},
        {"only blanks are trimmed", "<row><col name='a'>&#9;x&#10;</col></row>", {{"a", "\tx\n", 0, "\tx\n"}}},
        {"comments and other nodes are skipped",
         "<row><!-- c --><?pi x?><col name='a' value='1'/>text<col name='b' value='2'/></row>",
         {{"a", "1"}, {"b", "2"}}},
        {"document order, duplicates kept",
         "<row><col name='x' value='1'/><col name='X' value='2'/></row>", {{"x", "1"}, {"X", "2"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeColumnDataItems items;
        // The stale item must be gone in every case, also when the new text holds no items at all.
        fill(items, {{"stale", "old"}});
        EXPECT_TRUE(items.Parse(c.xml));
        EXPECT_EQ(colsOf(items), c.expected);
    }
}

TEST(PdaeColumnDataItems, ParseWithStarTagReadsEveryNamedElement)
{
    PdaeColumnDataItems items;
    EXPECT_TRUE(items.Parse(QStringLiteral("<row><col name='a'/><x name='b'/><y/></row>"), QStringLiteral("*")));
    // Of the three children, col and x have names and count whatever their element is called; y
    // has none and is left out.
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Item(2)->Name(), "b");
}

TEST(PdaeColumnDataItems, ParseFailuresThrowAndLeaveTheListEmpty)
{
    struct Case
    {
        const char *name;
        QString xml;
        QString colTag;
        qint32 number;
        QString description;
    };
    // Text that cannot be loaded gives -1, a tag that is no XML name gives XmlDom with the tag in
    // the message. The rows with a bad tag use well-formed XML, so it is the tag alone that fails.
    const std::vector<Case> cases = {
        {"empty text", "", "col", -1, "Failed to load Xml Data Row."},
        {"not well-formed", "<row><col name='a'></row>", "col", -1, "Failed to load Xml Data Row."},
        {"not XML", "caseid=1", "col", -1, "Failed to load Xml Data Row."},
        // The tag is never put into an XPath: anything but a name or "*" is refused.
        {"tag is an expression", "<row><col name='a'/></row>", "col|//*", pelk::ErrorNumber::XmlDom,
         "XML 名称无效：col|//*"},
        {"empty tag", "<row><col name='a'/></row>", "", pelk::ErrorNumber::XmlDom, "XML 名称无效："},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeColumnDataItems items;
        items.SetTag(QStringLiteral("tag"));
        // The old item is lost although Parse fails, even when only the tag was refused; a caller
        // who needs the old content has to keep a copy.
        fill(items, {{"stale", "old"}});
        try {
            items.Parse(c.xml, c.colTag);
            // Without this line a Parse that returned normally with an empty list would pass,
            // because the checks after the catch block hold for it as well.
            ADD_FAILURE() << "Parse did not throw";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.description);
        }
        EXPECT_EQ(items.Count(), 0);
        EXPECT_EQ(items.Tag(), "tag");
    }
}

TEST(PdaeColumnDataItems, SaveFailureReportsReasonAndKeepsOutput)
{
    PdaeColumnDataItems items;
    fill(items, {{"a", "1"}});
    // The output is changed only by a Save that succeeds, so this text must still be there after
    // each refusal.
    QString xml = QStringLiteral("before");
    QString why;
    EXPECT_FALSE(items.Save(xml, QStringLiteral("bad root"), QStringLiteral("col"), &why));
    EXPECT_EQ(why, "XML 名称无效：bad root");
    EXPECT_EQ(xml, "before");
    // An XML name may contain a digit but not begin with one.
    EXPECT_FALSE(items.Save(xml, QStringLiteral("row"), QStringLiteral("1col"), &why));
    EXPECT_EQ(why, "XML 名称无效：1col");
    EXPECT_EQ(xml, "before");
    // The reason may be left out; the failure is then known from the result alone.
    EXPECT_FALSE(items.Save(xml, QStringLiteral("row"), QStringLiteral("<col>")));

    // An empty list never creates an item element, so a bad item tag goes unnoticed.
    PdaeColumnDataItems empty;
    EXPECT_TRUE(empty.Save(xml, QStringLiteral("row"), QStringLiteral("bad tag")));
    EXPECT_EQ(xml, "<row/>");
}

TEST(PdaeColumnDataItems, SaveFileWritesTheRowAndReportsUnwritableFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdaeColumnDataItems items;
    fill(items, {{"名称", "a<b", DBAE_COLUMN_FILE, "x"}});
    const QString file = dir.filePath(QStringLiteral("row.xml"));
    QString why;
    ASSERT_TRUE(items.SaveFile(file, QStringLiteral("row"), QStringLiteral("col"), &why)) << why.toStdString();

    pelk::xml::Document doc;
    ASSERT_TRUE(doc.load(file)) << doc.parseError().toStdString();
    // Compares the root element only, so anything the file holds before it, such as an XML
    // declaration, does not matter here.
    EXPECT_EQ(doc.documentElement().xml(),
              "<row><col name=\"名称\" value=\"a&lt;b\" type=\"file\" extra=\"x\"/></row>");
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    PdaeColumnDataItems back;
    // Here the complete file text is parsed, so whatever SaveFile puts around the row has to be
    // readable by Parse too.
    EXPECT_TRUE(back.Parse(QString::fromUtf8(raw.readAll())));
    EXPECT_EQ(colsOf(back), colsOf(items));

    const QString missingFolder = dir.filePath(QStringLiteral("missing/row.xml"));
    // Emptied so that the check below can only be met by a reason this failure wrote.
    why.clear();
    EXPECT_FALSE(items.SaveFile(missingFolder, QStringLiteral("row"), QStringLiteral("col"), &why));
    EXPECT_FALSE(why.isEmpty());
    // SaveFile does not create missing folders.
    EXPECT_FALSE(QFile::exists(missingFolder));

    EXPECT_FALSE(items.SaveFile(file, QStringLiteral("bad root"), QStringLiteral("col"), &why));
    EXPECT_EQ(why, "XML 名称无效：bad root");
}

} // namespace

// The saved text is compared with one built through the XML layer instead of a literal, so the two
// must agree even for characters where the right output is hard to state.
TEST(PdaeColumnDataItems, SavedTextIsTheDocumentsTextForEveryValue)
{
    // The row as a document of the XML layer writes it: what Save gives whatever way it takes.
    const auto documentText = [](const std::vector<Col> &cols) {
        pelk::xml::Document doc;
        pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("row")));
        for (const Col &c : cols) {
            pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), c.name);
            col.setAttribute(QStringLiteral("value"), c.value);
            // Knows only the three named types: a type of 3 would come out as "error" here but as
            // "(unknown)" from Save, so the cases must keep to 0, 1 and 2.
            if (c.type != DBAE_COLUMN_DATA)
                col.setAttribute(QStringLiteral("type"), c.type == DBAE_COLUMN_FILE ? QStringLiteral("file")
                                                                                     : QStringLiteral("error"));
            if (!c.extra.isEmpty())
                col.setAttribute(QStringLiteral("extra"), c.extra);
        }
        return doc.xml();
    };
    struct Case
    {
        const char *name;
        std::vector<Col> cols;
    };
    // The values that need care in an attribute: line ends and tabs, markup, characters taking two
    // UTF-16 units, a control character, U+FFFE, a lone low surrogate, and a NUL in the middle of
    // a text.
    const Case cases[] = {
        {"line ends and tabs", {{"a", "\t x\r\ny \n", 0, "\r"}}},
        {"markup", {{"a<b>", "]]> &amp; \"q\" 'a' <c/>", DBAE_COLUMN_FILE}}},
        {"beyond the basic plane and Chinese", {{"名", "\U0001F600 案件 \U0002000B", DBAE_COLUMN_ERROR, "中"}}},
        {"characters XML cannot carry",
         {{QStringLiteral("a"), QStringLiteral("x\u0001y\uFFFEz"), 0, {}},
          {QStringLiteral("b"), QString(QChar(0xDC00)), 0, {}}}},
        {"NUL cuts the value",
         {{QStringLiteral("a"), QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"), 0, {}}}},
        {"empty name and values", {{"", ""}, {" ", " "}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeColumnDataItems items;
        fill(items, c.cols);
        QString xml;
        // Save has to succeed even for characters that XML cannot carry; they are no reason to
        // refuse the row.
        ASSERT_TRUE(items.Save(xml));
        EXPECT_EQ(xml, documentText(c.cols));
    }
}
