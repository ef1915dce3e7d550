// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeFunctionCall.h"

#include "PelkError.h"
#include "PelkStoredText.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace {

// Builds calls with PdaeFunctionCall, sends them through XML text, a file or a direct copy, and
// checks what comes out, along with look-ups by name and position and the recorded failures. The
// helpers paramsOf and blocksOf flatten a call into plain values, so a test can compare whole
// lists with one EXPECT_EQ, and the PrintTo overloads make a mismatch readable. The helper saved
// turns a call into text and may change it, because a call without a tag receives one on saving.
// Tests build their own calls and share only the constant guidForm, so they can run in whatever
// order.
struct Item
{
    QString name;
    QString value;
    // Held as a plain number so the tables can be written with literals: 0 is data, 1 file, 2
    // error.
    qint32 type = 0;
    QString extra;
    // Compares all four fields, and a field added later takes part without further work. EXPECT_EQ
    // on the vectors depends on it.
    bool operator==(const Item &) const = default;
};

// gtest finds this through argument-dependent lookup, so it must stay in the same namespace as
// Item. A file parameter prints as {photo|/tmp/p.jpg|1|}, where the empty last part is the extra.
void PrintTo(const Item &i, std::ostream *os)
{
    *os << '{' << i.name.toStdString() << '|' << i.value.toStdString() << '|' << i.type << '|'
        << i.extra.toStdString() << '}';
}

// One block of a call: its tag and its columns in order. Two blocks are equal only if the columns
// also stand in the same order.
struct Block
{
    QString name;
    std::vector<Item> cols;
    bool operator==(const Block &) const = default;
};

void PrintTo(const Block &b, std::ostream *os)
{
    *os << b.name.toStdString() << ':';
    // Reuses the overload for Item, so a block prints as its tag, a colon and then its columns,
    // such as refcols:{pid|caseguid|0|quoted}.
    for (const Item &i : b.cols)
        PrintTo(i, os);
}

// Reads the parameters through the public getter. Positions start at 1 and run up to and including
// ParamCount(), so a loop from 0 would hit the out-of-boundary failure.
std::vector<Item> paramsOf(const PdaeFunctionCall &call)
{
    std::vector<Item> out;
    for (qint32 i = 1; i <= call.ParamCount(); ++i) {
        Item item;
        // GetParamInfo writes through a pointer to the enum, so the type needs a local of that
        // type before it is turned into the number Item holds.
        DbaeColumnTypeEnum type = DBAE_COLUMN_UNKNOWN;
        // An EXPECT is needed here because a failing ASSERT returns without a value, which does
        // not compile in a function that returns a vector.
        EXPECT_TRUE(call.GetParamInfo(i, &item.name, &item.value, &type, &item.extra));
        item.type = type;
        out.push_back(item);
    }
    return out;
}

// Does for the blocks what paramsOf does for the parameters, but walks the column objects
// themselves instead of asking by position. A column without a name is listed too, with an empty
// name.
std::vector<Block> blocksOf(const PdaeFunctionCall &call)
{
    std::vector<Block> out;
    for (qint32 b = 1; b <= call.DataParamCount(); ++b) {
        Block block{call.GetDataParam(b)->Tag(), {}};
        for (const PdaeColumnDataItemPtr &col : *call.GetDataParam(b))
            block.cols.push_back({col->Name(), col->Value(), col->DataType(), col->ExtraValue()});
        out.push_back(block);
    }
    return out;
}

// Takes the call by non-const reference because Save stores a generated tag in it. If Save fails,
// the failure is reported and whatever text there is goes back to the test, which then carries on.
QString saved(PdaeFunctionCall &call)
{
    QString xml;
    EXPECT_TRUE(call.Save(xml)) << call.GetLastError().toStdString();
    return xml;
}

// The form of a generated tag: exactly 32 hexadecimal digits in upper case, without braces or
// hyphens.
const QRegularExpression guidForm(QStringLiteral("^[0-9A-F]{32}$"));

TEST(PdaeFunctionCall, SaveAndParseRoundTripLosesOnlyBlanksUnknownTypesEmptyNamesAndEmptyBlocks)
{
    PdaeFunctionCall call;
    // Parse trims the blanks around the name, so it comes back as "case.getcaselist".
    call.SetFunctionName(QStringLiteral(" case.getcaselist "));
    call.SetFunctionGUID(QStringLiteral("general"));
    call.AddParam(QStringLiteral("caseid"), QStringLiteral("{A-1}"));
    // Name, value and extra all lose their outer blanks on the way, while the blank inside "x y"
    // stays.
    call.AddParam(QStringLiteral(" empguid "), QStringLiteral("  x y  "), DBAE_COLUMN_DATA, QStringLiteral(" quote "));
    call.AddParam(QStringLiteral("photo"), QStringLiteral("/tmp/p.jpg"), DBAE_COLUMN_FILE);
    call.AddParam(QStringLiteral("err"), QStringLiteral("e"), DBAE_COLUMN_ERROR);
    // A number without a named type survives as a parameter but loses its type, and reads back as
    // 0.
    call.AddParam(QStringLiteral("odd"), QStringLiteral("7"), DbaeColumnTypeEnum(7));
    call.AddParam(QString(), QStringLiteral("lost"));
    // A repeated name is not merged: both "caseid" entries come back, in the order they were
    // added.
    call.AddParam(QStringLiteral("caseid"), QStringLiteral("second"));
    // The returned position is what AddSubParam needs to address the block.
    const qint32 data = call.AddDataParam(QStringLiteral("data"));
    call.AddSubParam(data, QStringLiteral("memo"), QStringLiteral("O'Neil & <b>"));
    // Unlike a parameter, a column with an empty name is kept inside its block, together with its
    // type and extra.
    call.AddSubParam(data, QString(), QStringLiteral("unnamed"), DBAE_COLUMN_FILE, QStringLiteral("x"));
    call.AddDataParam(QStringLiteral("empty"));
    const qint32 refs = call.AddDataParam(QStringLiteral("refcols"));
    call.AddSubParam(refs, QStringLiteral("pid"), QStringLiteral("caseguid"), DBAE_COLUMN_DATA, QStringLiteral("quoted"));

    PdaeFunctionCall back;
    ASSERT_TRUE(back.Parse(saved(call))) << back.GetLastError().toStdString();

    EXPECT_EQ(back.FunctionName(), QStringLiteral("case.getcaselist"));
    EXPECT_EQ(back.FunctionGUID(), QStringLiteral("general"));
    // Seven parameters go in and seven come out, but not the same seven: the nameless one is lost
    // and the block "empty" takes its place at the end.
    const std::vector<Item> params = {
        {"caseid", "{A-1}", 0, ""},
        {"empguid", "x y", 0, "quote"},
        {"photo", "/tmp/p.jpg", 1, ""},
        {"err", "e", 2, ""},
        {"odd", "7", 0, ""},          // "(unknown)" reads as data
        {"caseid", "second", 0, ""},  // the nameless parameter is gone
        {"empty", "", 0, ""},         // a block without columns comes back as a simple parameter
    };
    EXPECT_EQ(paramsOf(back), params);
    // Three blocks went in and two come back, so "refcols" moves from position 3 to position 2.
    const std::vector<Block> blocks = {
        {"data", {{"memo", "O'Neil & <b>", 0, ""}, {"", "unnamed", 1, "x"}}},
        {"refcols", {{"pid", "caseguid", 0, "quoted"}}},
    };
    EXPECT_EQ(blocksOf(back), blocks);
}

TEST(PdaeFunctionCall, SavingWithoutTagGeneratesOneAndKeepsIt)
{
    PdaeFunctionCall first;
    first.SetFunctionName(QStringLiteral("public.getdata"));
    const QString xml = saved(first);
    // The tag must appear in the call itself, not just in the text, or a caller could not match
    // the two later.
    EXPECT_TRUE(guidForm.match(first.FunctionGUID()).hasMatch()) << first.FunctionGUID().toStdString();
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(xml));
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("function"));
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("guid")), first.FunctionGUID());

    const QString tag = first.FunctionGUID();
    // The text is of no interest here. A second save must find the stored tag and not make a new
    // one.
    saved(first);
    EXPECT_EQ(first.FunctionGUID(), tag);

    PdaeFunctionCall second;
    saved(second);
    EXPECT_NE(second.FunctionGUID(), tag);

    PdaeFunctionCall tagged;
    // Saving does not trim a given tag. Parse does, as ' G ' read as "G" shows further down.
    tagged.SetFunctionGUID(QStringLiteral(" sfb "));
    saved(tagged);
    EXPECT_EQ(tagged.FunctionGUID(), QStringLiteral(" sfb ")); // any given text stays as it is
}

TEST(PdaeFunctionCall, SavedParametersCarryExtraAlwaysAndTypeOnlyWhenNotData)
{
    PdaeFunctionCall call;
    call.SetFunctionGUID(QStringLiteral("g"));
    call.AddParam(QStringLiteral("a"), QStringLiteral("1"));
    call.AddParam(QStringLiteral("b"), QStringLiteral("2"), DBAE_COLUMN_FILE, QStringLiteral("x"));
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(saved(call)));
    // The path takes only param elements directly below the root, in document order.
    const QList<pelk::xml::Node> params = doc.selectNodes(QStringLiteral("/function/param"));
    ASSERT_EQ(params.size(), 2);
    // The exact text fixes the attribute order as well. A data parameter has no type attribute,
    // which reads back as data, while an empty extra is still written.
    EXPECT_EQ(params[0].xml(), QStringLiteral("<param name=\"a\" value=\"1\" extra=\"\"/>"));
    EXPECT_EQ(params[1].xml(), QStringLiteral("<param name=\"b\" value=\"2\" type=\"file\" extra=\"x\"/>"));
}

TEST(PdaeFunctionCall, ParseReadsElementTextAndTakesParametersBeforeBlocks)
{
    PdaeFunctionCall call;
    // The root may have another name than "function". The first param has a col child, which makes
    // it a block and drops its own value. The one inside "nested" is not reached, and the one
    // without a name is skipped.
    ASSERT_TRUE(call.Parse(QStringLiteral(
        "<anything name=' f.x ' guid=' G '>"
        "  <param name='data' value='ignored'><col name='c1' value='v1'/><other/></param>"
        "  <param name='memo'> text </param>"
        "  <nested><param name='deep' value='no'/></nested>"
        "  <param value='nameless'/>"
        "  <param name='second' value='2' type='FILE'/>"
        "</anything>")))
        << call.GetLastError().toStdString();
    EXPECT_EQ(call.FunctionName(), QStringLiteral("f.x"));
    EXPECT_EQ(call.FunctionGUID(), QStringLiteral("G"));
    // "memo" has no value and no extra attribute, so its trimmed text fills both. The type 'FILE'
    // is recognised whatever its case and gives 1.
    const std::vector<Item> params = {{"memo", "text", 0, "text"}, {"second", "2", 1, ""}};
    EXPECT_EQ(paramsOf(call), params);
    const std::vector<Block> blocks = {{"data", {{"c1", "v1", 0, ""}}}};
    EXPECT_EQ(blocksOf(call), blocks);

    // Saved again, the text stands in both value and extra.
    PdaeFunctionCall back;
    // The second text has value and extra as attributes where the first had element text, yet both
    // must read as the same parameters.
    ASSERT_TRUE(back.Parse(saved(call)));
    EXPECT_EQ(paramsOf(back), params);
}

// Every shape of call text a caller may send: which elements are parameters and blocks, where their
// values come from, and what a refused text leaves behind. Each text is read into a call that held
// "kept" with one parameter before.
TEST(PdaeFunctionCall, ParseTakesParametersAndBlocksOnlyFromTheRootsParamChildren)
{
    struct Case
    {
        const char *name;
        const char *xml;
        // The expected result of Parse. The three fields below hold for a refused text too, since
        // what remains in the call then is part of the contract.
        bool ok;
        QString function;
        // Parameters in document order. The name is tested for being empty before it is trimmed:
        // name='' drops the element, while name=' ' keeps it and leaves an empty name.
        std::vector<Item> params;
        // An unprefixed col directly below the param makes it a block; a prefixed or deeper one
        // leaves a simple parameter. In "m" the plain c2 is present, and c1 with its own default
        // namespace is read along with it.
        std::vector<Block> blocks;
    };
    // What the loop puts into the call before parsing. It has to match the AddParam there, as the
    // row with broken XML expects it unchanged.
    const std::vector<Item> before = {{"a", "1", 0, ""}};
    // Refusals come in two kinds: text that is not XML leaves the old call in place, while XML
    // with an invalid name leaves the call empty. In the row on text children, a missing attribute
    // falls back to the first text child, so "k" gives "v" and never "w", and "t" gets type 1 from
    // its text "file". An attribute that is present but empty counts: "e" keeps an empty value
    // although its extra becomes "ignored".
    const std::vector<Case> cases = {
        {"saved form",
         "<function name='f.x' guid='G'><param name='a' value='1' extra=''/>"
         "<param name='b' value='2' type='file' extra='x'/>"
         "<param name='data'><col name='c' value='v' extra=''/></param></function>",
         true, "f.x", {{"a", "1", 0, ""}, {"b", "2", 1, "x"}}, {{"data", {{"c", "v", 0, ""}}}}},
        {"blocks first, each kind keeps its order",
         "<f name='f'><param name='b1'><col name='x' value='1'/></param><param name='p1' value='a'/>"
         "<param name='b2'><col name='y' value='2'/></param><param name='p2' value='b'/></f>",
         true, "f", {{"p1", "a", 0, ""}, {"p2", "b", 0, ""}},
         {{"b1", {{"x", "1", 0, ""}}}, {"b2", {{"y", "2", 0, ""}}}}},
        {"empty, missing and blank names",
         "<f><param name='' value='skip'/><param value='skip'/><param name=' ' value='blank'/>"
         "<param name=''><col name='c' value='skip'/></param><param name=' '><col name='c' value='1'/></param></f>",
         true, "", {{"", "blank", 0, ""}}, {{"", {{"c", "1", 0, ""}}}}},
        {"nested, prefixed and other elements",
         "<f><nested><param name='deep' value='no'/></nested><x:param xmlns:x='urn:x' name='pre' value='no'/>"
         "<param name='p' value='yes'><sub>t</sub></param><other name='o' value='no'/>"
         "<param x:name='q' xmlns:x='urn:x' value='no'/></f>",
         true, "", {{"p", "yes", 0, ""}}, {}},
        {"a default namespace hides every parameter",
         "<function xmlns='urn:x' name='f'><param name='p' value='1'/><param name='b'><col name='c'/></param>"
         "</function>",
         true, "f", {}, {}},
        {"a block needs a plain col child",
         "<f><param name='b'><x:col xmlns:x='urn:x' name='c' value='1'/></param>"
         "<param name='g'><g><col name='deep'/></g></param>"
         "<param name='m'><col xmlns='urn:x' name='c1' value='1'/><col name='c2' value='2'/></param></f>",
         true, "", {{"b", "", 0, ""}, {"g", "", 0, ""}},
         {{"m", {{"c1", "1", 0, ""}, {"c2", "2", 0, ""}}}}},
        {"values, types and extras from the first text child",
         "<f><param name='m'> a &amp; b </param><param name='c'><![CDATA[ <x> ]]></param>"
         "<param name='k'><!--note-->v<i/>w</param><param name='e' value=''>ignored</param>"
         "<param name='t' value='1'>file</param><param name='s'>   </param>"
         "<param name=' n ' value=' v ' type=' FILE ' extra=' e '/></f>",
         true, "",
         {{"m", "a & b", 0, "a & b"}, {"c", "<x>", 0, "<x>"}, {"k", "v", 0, "v"}, {"e", "", 0, "ignored"},
          {"t", "1", 1, "file"}, {"s", "", 0, ""}, {"n", "v", 1, "e"}},
         {}},
        {"block columns",
         "<f><param name=' b ' value='ignored'><col name=' c ' value=' v ' type='file' extra=' e '/>"
         "<col value='nameless'/><other name='o'/><col name='t'>text</col><g><col name='deep'/></g></param></f>",
         true, "", {}, {{"b", {{"c", "v", 1, "e"}, {"", "nameless", 0, ""}, {"t", "text", 0, "text"}}}}},
        {"text that is no XML", "<function name='x'>", false, "kept", before, {}},
        {"a function name that is no name", "<f name='bad name'><param name='p' value='1'/></f>", false, "", {},
         {}},
        {"a parameter name that is no name", "<f name='f'><param name='a b' value='1'/></f>", false, "", {}, {}},
        {"a column name that is no name", "<f name='f'><param name='b'><col name='c-d'/></param></f>", false, "",
         {}, {}},
    };
    for (const Case &c : cases) {
        // Adds the row's name to a failure message, as all rows fail on the same source lines.
        SCOPED_TRACE(c.name);
        PdaeFunctionCall call;
        call.SetFunctionName(QStringLiteral("kept"));
        call.AddParam(QStringLiteral("a"), QStringLiteral("1"));
        // An EXPECT, so that the state of the call is still compared when the result itself is
        // wrong.
        EXPECT_EQ(call.Parse(QString::fromUtf8(c.xml)), c.ok) << call.GetLastError().toStdString();
        EXPECT_EQ(call.FunctionName(), c.function);
        EXPECT_EQ(paramsOf(call), c.params);
        EXPECT_EQ(blocksOf(call), c.blocks);
    }
}

TEST(PdaeFunctionCall, ParseOfTextThatIsNoXmlKeepsThePreviousCall)
{
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("kept"));
    call.AddParam(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_FALSE(call.Parse(QStringLiteral("<function name='x'>")));
    // The recorded text is the class name, the message and the error number in one string. The
    // thrown error below carries the number apart and the description without that suffix.
    EXPECT_EQ(call.GetLastError(), QStringLiteral("PdaeFunctionCall:Failed to load Xml Param.(ERR#: -1)"));
    EXPECT_EQ(call.FunctionName(), QStringLiteral("kept"));
    EXPECT_EQ(call.ParamCount(), 1);
    try {
        call.RaiseLastError();
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "nothing raised";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("PdaeFunctionCall:Failed to load Xml Param."));
    }
}

TEST(PdaeFunctionCall, LookUpsByNameTakeTheFirstMatchFromTheStartPosition)
{
    PdaeFunctionCall call;
    // Matching ignores case, so "csql" is found at positions 1, 3 and 4, with "x" in between at 2.
    call.AddParam(QStringLiteral("csql"), QStringLiteral("one"));
    call.AddParam(QStringLiteral("x"), QStringLiteral("between"));
    call.AddParam(QStringLiteral("CSQL"), QStringLiteral("two"));
    call.AddParam(QStringLiteral("csql"), QStringLiteral("three"));

    // The old entry shows what happens to the list: a match replaces the content, and no match
    // leaves it untouched.
    QStringList values = {QStringLiteral("old")};
    EXPECT_EQ(call.GetParamArray(QStringLiteral("Csql"), values), 3);
    EXPECT_EQ(values, QStringList({"one", "two", "three"}));
    values = {QStringLiteral("old")};
    EXPECT_EQ(call.GetParamArray(QStringLiteral("none"), values), 0);
    EXPECT_EQ(values, QStringList({"old"}));
    EXPECT_EQ(call.GetParamArray(QStringLiteral(" csql"), values), 0); // not trimmed
    EXPECT_EQ(call.GetParamByName(QStringLiteral(" csql")), QStringLiteral("one")); // trimmed

    QString value;
    // The search starts at position 2, passes "x" and stops at "CSQL" in position 3. Null is
    // accepted for results the caller does not want.
    EXPECT_TRUE(call.GetParamInfoByName(QStringLiteral("csql"), &value, nullptr, nullptr, 2));
    EXPECT_EQ(value, QStringLiteral("two"));
    // The start position is itself searched, so 4 finds the entry at 4.
    EXPECT_EQ(call.GetParamByName(QStringLiteral("csql"), 4), QStringLiteral("three"));
    EXPECT_TRUE(call.ExistParam(QStringLiteral("X")));
    // The look-up for a parameter that may be absent records nothing either way.
    EXPECT_EQ(call.FindParamValue(QStringLiteral(" CSQL ")), std::optional<QString>(QStringLiteral("one")));
    EXPECT_EQ(call.FindParamValue(QStringLiteral("none")), std::nullopt);
    // Must come before a look-up that records a failure. The misses so far, by GetParamArray and
    // FindParamValue, leave no record.
    EXPECT_EQ(call.GetLastError(), QString());

    const qint32 b = call.AddDataParam(QStringLiteral("data"));
    call.AddSubParam(b, QStringLiteral("c"), QStringLiteral("1"));
    call.AddSubParam(b, QStringLiteral("d"), QStringLiteral("2"));
    call.AddSubParam(b, QStringLiteral("C"), QStringLiteral("3"));
    // Columns follow the same rule: from position 2 the first match for "c" is "C" at 3.
    EXPECT_TRUE(call.GetSubParamInfoByName(b, QStringLiteral("c"), &value, nullptr, nullptr, 2));
    EXPECT_EQ(value, QStringLiteral("3"));
    EXPECT_EQ(call.GetSubParamByName(b, QStringLiteral("D")), QStringLiteral("2"));
    // Compares pointers, so both ways must hand out the same block object. The name is trimmed and
    // its case ignored.
    EXPECT_EQ(call.GetDataParamByName(QStringLiteral("  DATA ")), call.GetDataParam(b));
    // There is one block, so starting at 2 is past the end. That gives -1, whereas a start below 1
    // throws.
    EXPECT_EQ(call.GetDataParamIndex(QStringLiteral("data"), 2), -1);
}

TEST(PdaeFunctionCall, BlocksAreHandedOutThemselvesAndAddedAsCopies)
{
    PdaeFunctionCall call;
    // Without a tag argument the block is named "data". The result is the new block's position,
    // starting at 1.
    EXPECT_EQ(call.AddDataParamXml(QStringLiteral("<row><col name='a' value='1'/></row>")), 1);
    EXPECT_EQ(call.GetDataParam(1)->Tag(), QStringLiteral("data"));
    // The change is made through the pointer and read back through the call, which proves that
    // GetDataParam gives out the stored block and not a copy.
    call.GetDataParam(1)->Item(1)->SetValue(QStringLiteral("changed"));
    EXPECT_EQ(call.GetSubParam(1, 1), QStringLiteral("changed"));

    PdaeColumnDataItems source;
    source.SetTag(QStringLiteral("refcols"));
    source.Add(QStringLiteral("pid"), QStringLiteral("caseguid"));
    EXPECT_EQ(call.AddDataParamBlock(source), 2);
    // The source is changed after it was added. The call still shows "caseguid", so the caller may
    // go on using its own block.
    source.Item(1)->SetValue(QStringLiteral("later"));
    EXPECT_EQ(call.GetSubParam(2, 1), QStringLiteral("caseguid"));

    // A row whose columns have no names is a block without columns, saved as an empty element.
    EXPECT_EQ(call.AddDataParamXml(QStringLiteral("<row><col value='1'/></row>"), QStringLiteral("bare")), 3);
    // This differs from Parse, which keeps a nameless column in a block.
    EXPECT_EQ(call.GetDataParam(3)->Count(), 0);
    EXPECT_TRUE(saved(call).contains(QStringLiteral("<param name=\"bare\"/>")));

    // Later blocks move up: "refcols" goes from 2 to 1, and with two blocks left position 3 no
    // longer exists.
    EXPECT_TRUE(call.RemoveDataParam(1));
    EXPECT_EQ(call.GetDataParam(1)->Tag(), QStringLiteral("refcols"));
    EXPECT_FALSE(call.RemoveDataParam(3));
}

TEST(PdaeFunctionCall, FailuresAreRecordedWithTheirMessages)
{
    PdaeFunctionCall call;
    call.AddParam(QStringLiteral("a"), QStringLiteral("1"));
    call.AddDataParam(QStringLiteral("data"));
    call.AddSubParam(1, QStringLiteral("c"), QStringLiteral("1"));
    struct Case
    {
        const char *name;
        // Must return false for a failure. Getters that return text or a position are turned into
        // that by testing for non-empty or above 0.
        std::function<bool()> failing;
        QString message;
    };
    // All rows work on the one call above, captured by reference, and a later failure replaces the
    // earlier record. Keep the row text case last, since the check after the loop expects its
    // message to be the one still recorded. The "exist" row shows that ExistParam records a miss,
    // unlike FindParamValue.
    const std::vector<Case> cases = {
        {"parameter 0", [&] { return call.GetParamInfo(0); }, "Specified parameter index out of boundary."},
        {"parameter 2", [&] { return !call.GetParam(2).isEmpty(); }, "Specified parameter index out of boundary."},
        {"parameter name", [&] { return call.GetParamInfoByName(QStringLiteral("b")); },
         "Specified parameter name not found - b."},
        {"exist", [&] { return call.ExistParam(QStringLiteral("zz")); }, "Specified parameter name not found - zz."},
        {"start 0", [&] { return call.GetParamInfoByName(QStringLiteral("a"), nullptr, nullptr, nullptr, 0); },
         "无效的过程调用或参数"},
        {"block 2", [&] { return call.GetSubParamInfo(2, 1); }, "Specified data parameter index out of boundary."},
        {"column 2", [&] { return call.GetSubParamInfo(1, 2); }, "Specified sub parameter index out of boundary."},
        {"column name", [&] { return !call.GetSubParamByName(1, QStringLiteral("x")).isEmpty(); },
         "Specified sub parameter name not found - x."},
        {"add column", [&] { return call.AddSubParam(5, QStringLiteral("c"), QString()) > 0; },
         "Invalid data parameter index specified - 5."},
        {"row text", [&] { return call.AddDataParamXml(QStringLiteral("<row>")) > 0; },
         "Failed to load Xml Data Row."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to run before GetLastError is read, as it produces the record being checked.
        EXPECT_FALSE(c.failing());
        // Ends before the number, so the rows check the message and leave the error number open.
        const QString expected = QStringLiteral("PdaeFunctionCall:") + c.message + QStringLiteral("(ERR#: ");
        EXPECT_TRUE(call.GetLastError().startsWith(expected)) << call.GetLastError().toStdString();
    }
    EXPECT_EQ(call.DataParamCount(), 1); // the failed row left no block

    // Unguarded look-ups: no record, a start below 1 is refused by throwing.
    EXPECT_FALSE(call.SetParam(0, QStringLiteral("x")));
    // SetParam reported its failure only by returning false, so the message from the last row
    // still stands.
    EXPECT_TRUE(call.GetLastError().contains(QStringLiteral("Failed to load Xml Data Row.")));
    EXPECT_THROW(call.GetDataParamByName(QStringLiteral("data"), 0), pelk::Error);
    EXPECT_EQ(call.GetDataParam(0), nullptr);
}

TEST(PdaeFunctionCall, SaveToFileWritesTheSameCall)
{
    QTemporaryDir dir;
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("f"));
    call.AddParam(QStringLiteral("a"), QStringLiteral("1"));
    const QString path = dir.filePath(QStringLiteral("call.xml"));
    // The call has no tag, so saving to a file must generate one and keep it, or the comparison of
    // tags below would fail.
    ASSERT_TRUE(call.SaveToFile(path)) << call.GetLastError().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    PdaeFunctionCall back;
    ASSERT_TRUE(back.Parse(QString::fromUtf8(file.readAll())));
    EXPECT_EQ(back.FunctionGUID(), call.FunctionGUID());
    EXPECT_EQ(back.GetParamByName(QStringLiteral("a")), QStringLiteral("1"));

    // Missing folders are not created; the result is false and a message is recorded.
    EXPECT_FALSE(call.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/call.xml"))));
    EXPECT_FALSE(call.GetLastError().isEmpty());
}

TEST(PdaeFunctionCall, StatementsOfACallNotCompiledAreTheirTextWithoutValues)
{
    PdaeFunctionCall call;
    // The quoted part with percent signs must come through as plain text, without being turned
    // into a value.
    call.AddParam(QStringLiteral("sql"), QStringLiteral("SELECT 1 WHERE a = '%a%'"));
    call.AddParam(QStringLiteral("csql"), QStringLiteral("SELECT 2"));
    // The trailing blank does not hinder the match, so this counts as the second "csql".
    call.AddParam(QStringLiteral("CSQL "), QStringLiteral("SELECT 3"));
    const PdaeFunctionCall::CompiledStatement sql = call.GetStatement(QStringLiteral("SQL"));
    EXPECT_EQ(sql.Statement.text, QStringLiteral("SELECT 1 WHERE a = '%a%'"));
    EXPECT_TRUE(sql.Statement.values.isEmpty());
    EXPECT_TRUE(sql.ParentRefs.isEmpty());
    // The number here counts matches and is not a start position as in the other look-ups. "CSQL "
    // stands at position 3 but is match 2, and asking for match 3 gives an empty text.
    EXPECT_EQ(call.GetStatement(QStringLiteral("csql"), 2).Statement.text, QStringLiteral("SELECT 3"));
    EXPECT_TRUE(call.GetStatement(QStringLiteral("csql"), 3).Statement.text.isEmpty());
    EXPECT_TRUE(call.GetStatement(QStringLiteral("sqlcount")).Statement.text.isEmpty());
}

} // namespace

TEST(PdaeFunctionCall, CopyAsSavedGivesWhatSavingAndParsingGive)
{
    struct Case
    {
        const char *name;
        // Says whether build sets a tag. Generated tags differ from call to call, so untagged rows
        // cannot be compared with the parsed call.
        bool tagged;
        // Runs twice per row, on two separate calls, because saving one stores a tag in it and
        // would influence the other way.
        std::function<void(PdaeFunctionCall &)> build;
    };
    const Case cases[] = {
        {"blanks, types, extras, empty names", true,
         [](PdaeFunctionCall &c) {
             c.SetFunctionName(QStringLiteral(" case.getcaselist "));
             c.SetFunctionGUID(QStringLiteral(" general "));
             c.AddParam(QStringLiteral(" empguid "), QStringLiteral("  x y  "), DBAE_COLUMN_DATA, QStringLiteral(" q "));
             c.AddParam(QStringLiteral("photo"), QStringLiteral("/tmp/p.jpg"), DBAE_COLUMN_FILE);
             c.AddParam(QStringLiteral("err"), QStringLiteral("e"), DBAE_COLUMN_ERROR);
             c.AddParam(QStringLiteral("odd"), QStringLiteral("7"), DbaeColumnTypeEnum(7));
             c.AddParam(QString(), QStringLiteral("lost"));
             // Blanks only is not an empty name: this parameter stays and ends up nameless, while
             // the one before it disappears.
             c.AddParam(QStringLiteral("   "), QStringLiteral("kept, nameless"));
         }},
        {"values XML carries as they are", false,
         [](PdaeFunctionCall &c) {
             c.SetFunctionName(QStringLiteral("con.getcontactitem"));
             // No result is spelled out for this whitespace; the copy just has to agree with what
             // the text route gives.
             c.AddParam(QStringLiteral("a"), QStringLiteral("\t tab and line\r\n "));
             // Characters that XML must escape, the end mark of a CDATA section and a character
             // that takes a surrogate pair in UTF-16. A complete pair is accepted, unlike the lone
             // half in the next test.
             c.AddParam(QStringLiteral("b"), QStringLiteral("O'Neil & <b> \"q\" ]]> &amp; 中文 \U0001F600"));
             c.AddParam(QStringLiteral("c"), QString());
             c.AddParam(QStringLiteral("a"), QStringLiteral("second"));
         }},
        {"blocks after parameters, an unnamed block dropped", true,
         [](PdaeFunctionCall &c) {
             c.SetFunctionName(QStringLiteral("con.updatecontact"));
             c.SetFunctionGUID(QStringLiteral("g1"));
             const qint32 data = c.AddDataParam(QStringLiteral(" data "));
             c.AddSubParam(data, QStringLiteral(" memo "), QStringLiteral(" O'Neil "));
             c.AddSubParam(data, QString(), QStringLiteral("unnamed"), DBAE_COLUMN_FILE, QStringLiteral(" x "));
             c.AddSubParam(data, QStringLiteral("n"), QStringLiteral("1"), DbaeColumnTypeEnum(9));
             // The whole block is dropped along with its column, just as a parameter with an empty
             // name is.
             const qint32 unnamed = c.AddDataParam(QString());
             c.AddSubParam(unnamed, QStringLiteral("gone"), QStringLiteral("1"));
             c.AddParam(QStringLiteral("guid"), QStringLiteral("{A}"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionCall viaText;
        c.build(viaText);
        PdaeFunctionCall back;
        ASSERT_TRUE(back.Parse(saved(viaText))) << back.GetLastError().toStdString();

        PdaeFunctionCall direct;
        c.build(direct);
        PdaeFunctionCall copy;
        // A leftover that must vanish. If the copy only appended, "stale" would stand first in the
        // list and break the comparison.
        copy.AddParam(QStringLiteral("stale"), QStringLiteral("1"));
        // True means the copy was made without going through text; the rows here must not be
        // refused.
        ASSERT_TRUE(direct.CopyAsSaved(copy));
        EXPECT_EQ(copy.FunctionName(), back.FunctionName());
        EXPECT_EQ(paramsOf(copy), paramsOf(back));
        EXPECT_EQ(blocksOf(copy), blocksOf(back));
        if (c.tagged) {
            EXPECT_EQ(copy.FunctionGUID(), back.FunctionGUID());
        } else {
            // A call without a tag gets a new one, kept by the call itself as saving keeps it.
            EXPECT_TRUE(guidForm.match(copy.FunctionGUID()).hasMatch()) << copy.FunctionGUID().toStdString();
            EXPECT_EQ(direct.FunctionGUID(), copy.FunctionGUID());
        }
    }
}

// These are contents where the direct copy declines, returns false and leaves the target as it
// was, so that the caller can take the way through text instead.
TEST(PdaeFunctionCall, CopyAsSavedLeavesToTheTextWhatOnlyTheTextCanTell)
{
    struct Case
    {
        const char *name;
        std::function<void(PdaeFunctionCall &)> build;
    };
    // Some rows would be refused or altered in text: an invalid name fails in Parse, and a block
    // without columns comes back as a simple parameter. The others hold characters or lengths that
    // the direct copy does not take on.
    const Case cases[] = {
        {"function name that is no name", [](PdaeFunctionCall &c) { c.SetFunctionName(QStringLiteral("a b")); }},
        {"parameter name that is no name",
         [](PdaeFunctionCall &c) { c.AddParam(QStringLiteral("名字"), QStringLiteral("1")); }},
        {"column name that is no name",
         [](PdaeFunctionCall &c) { c.AddSubParam(c.AddDataParam(QStringLiteral("data")), QStringLiteral("a;b"), {}); }},
        {"block name that is no name",
         [](PdaeFunctionCall &c) { c.AddSubParam(c.AddDataParam(QStringLiteral("da ta")), QStringLiteral("a"), {}); }},
        {"block without columns", [](PdaeFunctionCall &c) { c.AddDataParam(QStringLiteral("empty")); }},
        {"control character in a value",
         [](PdaeFunctionCall &c) { c.AddParam(QStringLiteral("a"), QStringLiteral("x\u0001y")); }},
        {"NUL in an extra",
         [](PdaeFunctionCall &c) {
             // A string of one NUL character, which is not the same as an empty extra.
             c.AddParam(QStringLiteral("a"), QStringLiteral("x"), DBAE_COLUMN_DATA, QString(QChar(u'\0')));
         }},
        {"lone surrogate in a column",
         [](PdaeFunctionCall &c) {
             // The first half of a surrogate pair without its second half, which is no valid
             // character in XML.
             c.AddSubParam(c.AddDataParam(QStringLiteral("data")), QStringLiteral("a"), QString(QChar(0xD800)));
         }},
        {"value longer than the reader takes",
         [](PdaeFunctionCall &c) {
             // One character above the limit, the shortest value that is too long. The cast comes
             // before the addition so that the sum is formed in qsizetype.
             c.AddParam(QStringLiteral("a"), QString(qsizetype(pelk::storedtext::kLongestText) + 1, u'x'));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionCall call;
        call.SetFunctionName(QStringLiteral("f"));
        // Runs after the name "f" is set, so that the first row can replace it with an invalid
        // one.
        c.build(call);
        PdaeFunctionCall copy;
        copy.SetFunctionName(QStringLiteral("kept"));
        EXPECT_FALSE(call.CopyAsSaved(copy));
        EXPECT_EQ(copy.FunctionName(), QStringLiteral("kept"));
        // The target never had parameters, so a copy that stopped halfway would show up here.
        EXPECT_EQ(copy.ParamCount(), 0);
    }
}
