// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeCallTextReader.h"
#include "PdaeFunctionCall.h"

#include "PelkStoredText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a parsed call holds, every parameter and block with all their fields.
QString contentOf(const PdaeFunctionCall &call)
{
    // A null function name and an empty one add the same nothing to the text, so a null one is
    // marked with "|null" at the end of the line.
    QString out = call.FunctionName() + u'|' + call.FunctionGUID() + (call.FunctionName().isNull() ? u"|null" : u"|");
    for (qint32 i = 1; i <= call.ParamCount(); ++i) {
        QString name, value, extra;
        DbaeColumnTypeEnum type = DBAE_COLUMN_UNKNOWN;
        call.GetParamInfo(i, &name, &value, &type, &extra);
        // The four texts go into one arg call, which fills all places in a single pass; with
        // chained calls a value that itself contains "%2" would be filled in again.
        out += QStringLiteral("\np[%1|%2|%3|%4]").arg(name, value, QString::number(type), extra);
    }
    for (qint32 b = 1; b <= call.DataParamCount(); ++b) {
        // Blocks are numbered from 1 like the parameters and listed after them, so the order
        // between a block and a plain parameter in the source does not show in the result.
        out += QStringLiteral("\nb[") + call.GetDataParam(b)->Tag() + u']';
        for (const PdaeColumnDataItemPtr &col : *call.GetDataParam(b))
            out += QStringLiteral("\n c[%1|%2|%3|%4]")
                       .arg(col->Name(), col->Value(), QString::number(col->DataType()), col->ExtraValue());
    }
    return out;
}

// One input and whether the reader alone is expected to take it. A false in plain does not mean
// that the call is invalid: a comment inside the root, for example, is well-formed XML that is
// merely left to the document.
struct Case
{
    const char *what;
    QString text;
    bool plain; // read without a document
};

// A comment after the root is not of the plain form: the same call then goes through the document.
QString throughDocument(const QString &text)
{
    // The added comment changes nothing the call holds, and it does not repair malformed text: an
    // unclosed root stays unclosed. Failures can therefore be compared in the same way as
    // successes.
    return text + QStringLiteral("<!-- -->");
}

TEST(PdaeCallTextReader, EveryCallReadsAsTheDocumentReadsIt)
{
    // Some neighbours differ in one point only. The first row of references is refused for
    // "&#X41;", since XML knows only a lower-case x there; the row after it has the same kinds of
    // references without that one and is plain. A literal line break in a value is refused while
    // "&#10;" is taken, because XML turns the literal one into a space. A ">" or "]]>" may stand
    // in an attribute value, a "<" may not.
    const std::vector<Case> cases = {
        {"a card read", QStringLiteral(R"(<function name="con.getcontactitem" guid="S1"><param name="guid" value="{A1}" extra=""/><param name="empguid" value="{B2}" extra=""/></function>)"), true},
        {"the writer's declaration", QStringLiteral("<?xml version=\"1.0\"?>\n<function name=\"f\" guid=\"g\"><param name=\"a\" value=\"1\"/></function>\n"), true},
        {"declaration with encoding", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><function name=\"f\"/>"), true},
        {"blanks everywhere allowed", QStringLiteral(" \r\n<function  name = 'f'\tguid=\"g\" >\n  <param name=\" a \" value=\"  x y  \" extra=\" e \" />\n</function >\n"), true},
        {"entities and references", QStringLiteral(R"(<function name="f"><param name="a" value="&lt;&gt;&amp;&quot;&apos;&#65;&#x4e2d;&#X41;"/></function>)"), false},
        {"entities and character references", QStringLiteral(R"(<function name="f"><param name="a" value="&lt;b&gt; O'Neil &amp; &quot;x&quot; &apos; &#65;&#x4e2d;&#10;&#9;&#13;"/></function>)"), true},
        {"Chinese and other plain text", QStringLiteral(u"<function name=\"f\"><param name=\"a\" value=\"王小明 > 李 ]]> \u00a0\"/></function>"), true},
        {"types known, unknown and absent", QStringLiteral(R"(<function name="f"><param name="a" value="1" type="file"/><param name="b" type="error"/><param name="c" value="3" type="odd"/><param name="d"/></function>)"), true},
        {"params without a name are skipped", QStringLiteral(R"(<function name="f"><param value="1"/><param name="" value="2"/><param name="  " value="3"/></function>)"), true},
        {"other elements are skipped", QStringLiteral(R"(<function name="f"><other name="x" value="1"/><param name="a" value="2"></param></function>)"), true},
        {"blocks after parameters", QStringLiteral(R"(<function name="f"><param name="data"><col name="memo" value="m"/><col name="photo" value="p" type="file" extra="x"/><other name="z"/></param><param name="a" value="1"/></function>)"), true},
        {"a param whose children are no columns", QStringLiteral(R"(<function name="f"><param name="a" value="1"><other name="x"/></param></function>)"), true},
        {"an empty block name still counts", QStringLiteral(R"(<function name="f"><param name=" data "><col value="v"/></param></function>)"), true},
        {"no name on the root", QStringLiteral(R"(<call guid="g"/>)"), true},
        {"a name that is no name", QStringLiteral(R"(<function name="f g"><param name="a" value="1"/></function>)"), true},
        {"a parameter name that is no name", QStringLiteral(R"(<function name="f"><param name="a b" value="1"/></function>)"), true},
        {"text content", QStringLiteral(R"(<function name="f"><param name="a">text</param></function>)"), false},
        {"a literal line break in a value", QStringLiteral("<function name=\"f\"><param name=\"a\" value=\"x\ny\"/></function>"), false},
        {"a namespace", QStringLiteral(R"(<function xmlns="urn:x" name="f"><param name="a" value="1"/></function>)"), false},
        {"a prefixed name", QStringLiteral(R"(<function name="f"><p:param xmlns:p="urn:x" name="a" value="1"/></function>)"), false},
        {"too deep", QStringLiteral(R"(<function name="f"><param name="d"><col name="c"><x/></col></param></function>)"), false},
        {"a comment inside", QStringLiteral(R"(<function name="f"><!-- c --><param name="a" value="1"/></function>)"), false},
        {"an unknown entity", QStringLiteral(R"(<function name="f"><param name="a" value="&nbsp;"/></function>)"), false},
        {"a reference to no character", QStringLiteral(R"(<function name="f"><param name="a" value="&#1;"/></function>)"), false},
        {"a character outside the plane", QStringLiteral(R"(<function name="f"><param name="a" value="&#x1F600;"/></function>)"), true},
        {"a duplicate attribute", QStringLiteral(R"(<function name="f" name="g"/>)"), false},
        {"a less-than in a value", QStringLiteral(R"(<function name="f"><param name="a" value="<"/></function>)"), false},
        {"attributes not apart", QStringLiteral(R"(<function name="f"guid="g"/>)"), false},
        {"a wrong end tag", QStringLiteral(R"(<function name="f"><param name="a"></parm></function>)"), false},
        {"text after the root", QStringLiteral(R"(<function name="f"/>x)"), false},
        {"an unclosed root", QStringLiteral(R"(<function name="f">)"), false},
        {"no XML at all", QStringLiteral("not xml"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PdaeCallTextReader reader;
        // Pins which way the text takes, so that a reader which refused everything could not pass
        // by leaving all the work to the document.
        EXPECT_EQ(reader.read(c.text), c.plain);
        PdaeFunctionCall fast;
        PdaeFunctionCall document;
        const bool fastRead = fast.Parse(c.text);
        EXPECT_EQ(fastRead, document.Parse(throughDocument(c.text)));
        // Compared for failing texts too: a caller must get the same message, and below the same
        // remaining content, whichever way was taken.
        EXPECT_EQ(fast.GetLastError(), document.GetLastError());
        EXPECT_EQ(contentOf(fast), contentOf(document));
    }
}

TEST(PdaeCallTextReader, SavedCallsAreReadWithoutADocument)
{
    PdaeFunctionCall call;
    call.SetFunctionName(QStringLiteral("con.findcontactlistbyname"));
    call.SetFunctionGUID(QStringLiteral("S1"));
    // Tab, quote, markup characters and a Chinese character all need to survive being written into
    // an attribute and read back.
    call.AddParam(QStringLiteral("findname"), QStringLiteral(u"*王\t\"<&>'*"));
    call.AddParam(QStringLiteral("photo"), QStringLiteral("/tmp/p.jpg"), DBAE_COLUMN_FILE, QStringLiteral("x"));
    const qint32 data = call.AddDataParam(QStringLiteral("data"));
    // The reader refuses a literal line break in a value, so its accepting the saved text below
    // means that Save wrote this one as character references.
    call.AddSubParam(data, QStringLiteral("memo"), QStringLiteral("line\r\nnext"));
    QString text;
    ASSERT_TRUE(call.Save(text));
    PdaeCallTextReader reader;
    // This would fail if Save began to write a form the reader does not take, although Parse would
    // go on giving the right content through the document.
    EXPECT_TRUE(reader.read(text)) << text.toStdString();
    PdaeFunctionCall fast;
    PdaeFunctionCall document;
    ASSERT_TRUE(fast.Parse(text));
    ASSERT_TRUE(document.Parse(throughDocument(text)));
    EXPECT_EQ(contentOf(fast), contentOf(document));
    // The block is not counted among the parameters: findname and photo make 2, data is the 1
    // block.
    EXPECT_EQ(fast.ParamCount(), 2);
    EXPECT_EQ(fast.DataParamCount(), 1);
}

TEST(PdaeCallTextReader, ATextLongerThanAValueMayBeGoesToTheDocument)
{
    // The value alone has kLongestText characters, so the markup around it takes the whole text
    // beyond that length.
    const QString value(pelk::storedtext::kLongestText, u'a');
    const QString text = QStringLiteral("<function name=\"f\"><param name=\"a\" value=\"") + value
        + QStringLiteral("\"/></function>");
    PdaeCallTextReader reader;
    EXPECT_FALSE(reader.read(text));
    PdaeFunctionCall call;
    ASSERT_TRUE(call.Parse(text));
    // A parameter that was not found gives size 0 here and a shortened one a smaller size, so both
    // fail the comparison.
    EXPECT_EQ(call.FindParamValue(QStringLiteral("a")).value_or(QString()).size(), value.size());
}

} // namespace
