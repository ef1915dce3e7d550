// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlUtils.h"

#include "PelkError.h"
#include "XmlTextCases.h"

#include <gtest/gtest.h>

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

// Checks the XmlUtils helpers for escaping text, reading attributes and texts, removing nodes and
// finding a node's document. Most tests load a small XML text into a Document, take nodes from it
// and compare the helper's result or the serialized document. Null nodes are passed on purpose,
// because the reading helpers must answer them with a fallback and not an error.
TEST(XmlUtils, EscapeXmlReplacesTheFiveCharactersAmpersandFirst)
{
    // The row "&lt;" shows that text which already looks escaped is escaped again, to "&amp;lt;".
    // The last row shows why the ampersand goes first: replaced later, it would also alter the
    // entities just written, and "<" would end as "&amp;lt;".
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"plain 中文\ttab\nline", "plain 中文\ttab\nline"},
        {"&lt;", "&amp;lt;"},
        {"a&b", "a&amp;b"},
        {"\"q\"", "&quot;q&quot;"},
        {"<x>", "&lt;x&gt;"},
        {"it's", "it&apos;s"},
        {"&\"><'", "&amp;&quot;&gt;&lt;&apos;"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(XmlUtils::EscapeXml(in), out);
    }
}

// Hand-built XML reads back whatever the text held.
TEST(XmlUtils, EscapedTextReadsBack)
{
    pelk::xml::test::XmlWarningRecorder warnings;
    for (const auto &c : pelk::xml::test::xmlTextCases()) {
        SCOPED_TRACE(c.name);
        Document doc;
        // Markup characters are added to each text, so even a plain case fails to load or reads
        // back differently if the escaping is missed.
        ASSERT_TRUE(doc.loadXml(QStringLiteral("<a>") + XmlUtils::EscapeXml(c.text + QStringLiteral("&<'\"")) +
                                QStringLiteral("</a>")))
            << doc.parseError().toStdString();
        // The parser reads a carriage return of element text as a line feed.
        EXPECT_EQ(doc.documentElement().text(),
                  QString(c.readBack).replace(u'\r', u'\n') + QStringLiteral("&<'\""));
        // A text that cannot be kept as it is must give exactly one warning, and one that reads
        // back unchanged must give none.
        EXPECT_EQ(warnings.take().size(), c.text == c.readBack ? 0 : 1);
    }
}

TEST(XmlUtils, AttributeAndTextFallBacks)
{
    Document doc;
    ASSERT_TRUE(doc.loadXml(QStringLiteral(
        "<r><e1 a='' b='v'/><e2>text<sub/>after</e2><e3/><e4>  <!-- c -->tail</e4></r>")));
    const Node e1 = doc.selectSingleNode(QStringLiteral("//e1"));
    const Node e2 = doc.selectSingleNode(QStringLiteral("//e2"));
    const Node e3 = doc.selectSingleNode(QStringLiteral("//e3"));
    const Node e4 = doc.selectSingleNode(QStringLiteral("//e4"));
    struct Case
    {
        const char *name;
        QString got;
        QString expected;
    };
    // The default stands in for a missing attribute or a null element, not for an empty value.
    // GetAttrValueOrText goes from the attribute to the element's text, so for an element with
    // neither it gives the empty text, and the default is left for a null element. In e2 only
    // "text" is returned, not the "after" behind the child.
    const std::vector<Case> cases = {
        {"attr present", XmlUtils::GetAttrValue(e1, "b", "d"), "v"},
        {"attr present and empty beats default", XmlUtils::GetAttrValue(e1, "a", "d"), ""},
        {"attr missing", XmlUtils::GetAttrValue(e1, "z", "d"), "d"},
        {"attr name is case-sensitive", XmlUtils::GetAttrValue(e1, "B", "d"), "d"},
        {"null element", XmlUtils::GetAttrValue(Node(), "a", "d"), "d"},
        {"text of null node", XmlUtils::GetNodeText(Node()), ""},
        {"first text only", XmlUtils::GetNodeText(e2), "text"},
        {"no text", XmlUtils::GetNodeText(e3), ""},
        {"text after comment", XmlUtils::GetNodeText(e4), "tail"},
        {"or-text: attribute wins", XmlUtils::GetAttrValueOrText(e1, "b", "d"), "v"},
        {"or-text: empty attribute stays empty", XmlUtils::GetAttrValueOrText(e1, "a", "d"), ""},
        {"or-text: text before child", XmlUtils::GetAttrValueOrText(e2, "value", "d"), "text"},
        {"or-text: neither gives empty, not default", XmlUtils::GetAttrValueOrText(e3, "value", "d"), ""},
        {"or-text: null element gives default", XmlUtils::GetAttrValueOrText(Node(), "value", "d"), "d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(XmlUtils, RemoveNodes)
{
    Document doc;
    ASSERT_TRUE(doc.loadXml(QStringLiteral("<r k='1'><a/><b/><a><a/></a></r>")));
    const Node root = doc.documentElement();
    // A path that matches nothing is a success, and the blanks around it do not matter.
    EXPECT_TRUE(XmlUtils::RemoveNodes(root, QStringLiteral("  nothing  ")));
    // One match lies inside another: the inner element goes with its parent, and the call must
    // still succeed.
    EXPECT_TRUE(XmlUtils::RemoveNodes(root, QStringLiteral("  //a  ")));
    EXPECT_EQ(doc.xml(), "<r k=\"1\"><b/></r>");
    // An attribute has no parent and is no child of the context: the DOM refuses, nothing changes.
    EXPECT_THROW(XmlUtils::RemoveNodes(root, QStringLiteral("@k")), pelk::Error);
    EXPECT_EQ(doc.xml(), "<r k=\"1\"><b/></r>");
    // A malformed path raises an error, unlike one that finds nothing.
    EXPECT_THROW(XmlUtils::RemoveNodes(root, QStringLiteral("//[")), pelk::Error);
}

TEST(XmlUtils, GetOwnerDocument)
{
    Document doc;
    ASSERT_TRUE(doc.loadXml(QStringLiteral("<r k='1'><a/></r>")));
    const Node a = doc.selectSingleNode(QStringLiteral("//a"));
    // This must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(XmlUtils::GetOwnerDocument(a).has_value());
    EXPECT_TRUE(*XmlUtils::GetOwnerDocument(a) == doc);
    EXPECT_TRUE(*XmlUtils::GetOwnerDocument(doc) == doc);
    // A created element belongs to no tree until it is inserted, so no document is found for it.
    // The attribute below gives none either, although its element is in the document.
    EXPECT_FALSE(XmlUtils::GetOwnerDocument(doc.createElement(QStringLiteral("loose"))).has_value());
    EXPECT_FALSE(XmlUtils::GetOwnerDocument(doc.documentElement().attributeNode(QStringLiteral("k"))).has_value());
    EXPECT_FALSE(XmlUtils::GetOwnerDocument(Node()).has_value());
}

} // namespace
