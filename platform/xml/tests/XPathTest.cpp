// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlDocument.h"

#include "PelkError.h"

#include <gtest/gtest.h>

using namespace pelk::xml;

namespace {

// Checks which nodes XPath expressions select, and that any value can be quoted into one. Results
// are compared as lists of short labels, the id attribute or else the node name, so order counts
// as well as content. The fixture parses the same document afresh for each of its tests, while the
// literal test builds its own tree.
QStringList names(const QList<Node> &nodes)
{
    QStringList out;
    for (const Node &n : nodes)
        out << n.attribute(QStringLiteral("id"), n.nodeName());
    return out;
}

class XPathForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ids are unique, so a label names exactly one element. A failed parse is fatal here,
        // and the test body then does not run.
        ASSERT_TRUE(doc.loadXml(QStringLiteral(
            "<config>"
            " <section id='x'><group id='y'><option id='o1' name='z' value='1'/>"
            "  <option id='o2' name='w' value='2'/></group></section>"
            " <data id='d1' guid='g'><row id='r0' index='0'/><row id='r1' index='1'>"
            "  <col name='a' value='b'/></row><row id='r2' index='2'><col name='a' value='c'/></row>"
            "  <row id='rn'/></data>"
            " <data id='d2'><row id='s1' index='1'/></data>"
            " <param id='p1' name='sql'/><param id='p2' name='data'><col name='k'/></param><param id='p3' name=''/>"
            "</config>")));
    }
    Document doc;
};

TEST_F(XPathForms, SelectsWhatTheSystemAsksFor)
{
    struct Case
    {
        const char *name;
        Node context;
        QString xpath;
        QStringList expected;
    };
    const Node data = doc.selectSingleNode(QStringLiteral("/*/data[1]"));
    // In the header case r0 fails the comparison, r1 and r2 pass it, and rn passes only through
    // not(@index), since comparing a missing attribute is false. Of the parameters, p2 drops out
    // for its col child and p3 for its empty name.
    const std::vector<Case> cases = {
        {"option by section, group and name", doc,
         "/*/section[@id='x']/group[@id='y']/option[@name='z']", {"o1"}},
        {"row by guid and index", doc, "/*/data[@guid='g']/row[@index='1']", {"r1"}},
        {"last row, relative", data, "row[last()]", {"rn"}},
        {"data rows that are no header", doc, "//data[1]/row[@index!='0' or not (@index)]", {"r1", "r2", "rn"}},
        {"row by column", data, "row[col[@name='a' and @value='c']]", {"r2"}},
        {"simple parameters", doc, "/*/param[@name!='' and not(col)]", {"p1"}},
        {"nothing", doc, "/*/nothing", {}},
        {"attribute nodes", data, "@guid", {"guid"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(c.context.selectNodes(c.xpath)), c.expected);
    }
    EXPECT_EQ(data.selectSingleNode(QStringLiteral("row")).attribute(QStringLiteral("id")), "r0");
    EXPECT_TRUE(data.selectSingleNode(QStringLiteral("none")).isNull());
}

TEST_F(XPathForms, RefusesInvalidExpressionsAndNonNodeResults)
{
    EXPECT_THROW(doc.selectNodes(QStringLiteral("/*[")), pelk::Error);
    // A valid expression, but it yields a number instead of nodes.
    EXPECT_THROW(doc.selectNodes(QStringLiteral("count(//row)")), pelk::Error);
    try {
        doc.selectNodes(QStringLiteral("//row[@"));
        FAIL();
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), pelk::ErrorNumber::XmlDom);
        // The description must quote the expression, so that a caller can tell which one failed.
        EXPECT_TRUE(e.description().contains(QStringLiteral("//row[@")));
    }
}

TEST(XPathLiteral, FindsValuesWithEitherOrBothQuoteKinds)
{
    const QStringList values = {QStringLiteral("plain"), QStringLiteral("it's"),
                                QStringLiteral("say \"hi\""), QStringLiteral("it's \"both\""),
                                QStringLiteral("'\""), QStringLiteral("\"'"), QStringLiteral("''")};
    Document doc;
    Node root = doc.appendChild(doc.createElement(QStringLiteral("r")));
    for (const QString &v : values) {
        Node item = root.appendChild(doc.createElement(QStringLiteral("item")));
        item.setAttribute(QStringLiteral("name"), v);
    }
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        const QList<Node> found = root.selectNodes(QStringLiteral("item[@name=") + xpathLiteral(v) + u']');
        // Exactly one hit shows that the literal equals its own value and none of the six others
        // in the tree.
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first().attribute(QStringLiteral("name")), v);
    }
    EXPECT_EQ(xpathLiteral(QStringLiteral("a")), "'a'");
    EXPECT_EQ(xpathLiteral(QStringLiteral("a'b")), "\"a'b\"");
    // The text is split at the apostrophe, which goes between double quotes; the double quote can
    // stay in the last piece, as apostrophes enclose that one.
    EXPECT_EQ(xpathLiteral(QStringLiteral("a'b\"c")), "concat('a',\"'\",'b\"c')");
}

} // namespace
