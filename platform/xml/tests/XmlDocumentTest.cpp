// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlDocument.h"

#include "PelkError.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace pelk::xml;

namespace {

// Runs the DOM wrapper from parsing through tree changes to output, mostly by comparing the
// serialised document with an exact string. Where a round trip matters, the output is loaded into
// a second Document and read there, which checks writer and parser against each other. Several
// tests go on using handles after their nodes have left the tree, because a document keeps such
// nodes until it is destroyed. The tests share no state: each makes its own documents and, where
// it needs files, its own temporary folder.
TEST(XmlDocument, LoadsTextDropsBlankTextAndSerialisesWithoutDeclaration)
{
    Document doc;
    // The text is already decoded, so the encoding named in the declaration must not be applied to
    // it again; otherwise 值 would come out garbled.
    ASSERT_TRUE(doc.loadXml(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                                           "<group a='1'>\n  <option name='x' value='值'/>\n"
                                           "  <option name='y'> text </option>\n</group>")))
        << doc.parseError().toStdString();
    const Node root = doc.documentElement();
    EXPECT_EQ(root.nodeName(), "group");
    // Keeping the white space around the two options would give five children. Only text that is
    // blank throughout is dropped, so " text " below keeps its spaces.
    EXPECT_EQ(root.childNodes().size(), 2);
    EXPECT_EQ(root.lastChild().text(), " text ");
    EXPECT_EQ(doc.xml(), QString::fromUtf8(
                             "<group a=\"1\"><option name=\"x\" value=\"值\"/><option name=\"y\"> text </option></group>"));
}

TEST(XmlDocument, KeepsBlankTextWhereXmlSpaceSaysPreserve)
{
    Document doc;
    // The setting is inherited and the nearest one wins: d keeps its blank through c, while f
    // loses its own because "default" overrides the "preserve" on e. With no setting at all, g
    // loses its blank too.
    ASSERT_TRUE(doc.loadXml(QStringLiteral("<a><b xml:space='preserve'> </b><c xml:space='preserve'><d> </d></c>"
                                           "<e xml:space='preserve'><f xml:space='default'> </f></e><g> </g></a>")));
    EXPECT_EQ(doc.xml(), QStringLiteral("<a><b xml:space=\"preserve\"> </b><c xml:space=\"preserve\"><d> </d></c>"
                                        "<e xml:space=\"preserve\"><f xml:space=\"default\"/></e><g/></a>"));
}

TEST(XmlDocument, ElementsAndAttributesTellTheirNamespace)
{
    Document doc;
    ASSERT_TRUE(
        doc.loadXml(QStringLiteral("<a xmlns:p='urn:p'><b/><p:c p:d='1' e='2'/><f xmlns='urn:f'><g/></f></a>")));
    const Node root = doc.documentElement();
    const QList<Node> children = root.childNodes();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(root.namespaceURI(), QString());
    EXPECT_EQ(children[0].namespaceURI(), QString());
    EXPECT_EQ(children[1].nodeName(), QStringLiteral("p:c"));
    EXPECT_EQ(children[1].namespaceURI(), QStringLiteral("urn:p"));
    EXPECT_EQ(children[1].attributeNode(QStringLiteral("p:d")).namespaceURI(), QStringLiteral("urn:p"));
    // An attribute without a prefix is in no namespace, even on an element that is in one.
    EXPECT_EQ(children[1].attributeNode(QStringLiteral("e")).namespaceURI(), QString());
    // A default namespace holds for the element and what it contains, though neither name shows it.
    EXPECT_EQ(children[2].nodeName(), QStringLiteral("f"));
    EXPECT_EQ(children[2].namespaceURI(), QStringLiteral("urn:f"));
    EXPECT_EQ(children[2].firstChild().namespaceURI(), QStringLiteral("urn:f"));
    EXPECT_EQ(doc.namespaceURI(), QString());
}

TEST(XmlDocument, ElementMatchAgreesWithNamesAndAttributesAsText)
{
    Document doc;
    // Each child differs from a plain match in one respect: spaces around the id, an escaped or
    // empty value, no id, an id or a tag in a namespace, a longer tag, another tag, or a comment.
    // The probes below address the children by position, so a new child belongs at the end, or the
    // indexes and the count must change with it.
    ASSERT_TRUE(doc.loadXml(QString::fromUtf8(
        "<config xmlns:p='urn:p'><section id='main'/><section id=' main '/><section id='主'/>"
        "<section id='a&amp;b'/><section id=''/><section/><section p:id='main'/><p:section id='main'/>"
        "<section xmlns='urn:d' id='main'/><sections id='main'/><option id='main' name='main'/>"
        "<!-- section --><section id='main'>text</section></config>")))
        << doc.parseError().toStdString();
    struct Probe
    {
        const char *name;
        const char *attr;
        const char *value; // nullptr: any
    };
    // "sect" is only the beginning of a tag in the document and must match nothing, which catches
    // a comparison that stops at the shorter length.
    const Probe probes[] = {
        {"section", "id", nullptr}, {"section", "id", "main"}, {"section", "id", " main "},
        {"section", "id", "主"},     {"section", "id", "a&b"},  {"section", "id", ""},
        {"option", "name", "main"}, {"option", "id", "main"},  {"sect", "id", nullptr},
    };
    const QList<Node> children = doc.documentElement().childNodes();
    ASSERT_EQ(children.size(), 13);
    for (const Probe &probe : probes) {
        const QString name = QString::fromUtf8(probe.name);
        const QString attr = QString::fromUtf8(probe.attr);
        // An empty value and "any value" look the same in this array; only the pointer passed
        // below, null or not, tells them apart.
        const QByteArray value(probe.value ? probe.value : "");
        for (qsizetype i = 0; i < children.size(); ++i) {
            const Node &child = children.at(i);
            // The expected answer comes from the slower accessors that convert to QString.
            // hasAttribute() is needed because attribute() gives an empty text for a missing
            // attribute: child 5, which has no id, would otherwise seem to match id "". With a
            // null probe value the attribute is not looked at, so child 5 does match there.
            const bool asText = child.nodeType() == NodeType::Element && child.nodeName() == name
                && child.namespaceURI().isEmpty()
                && (!probe.value || (child.hasAttribute(attr) && child.attribute(attr) == QString::fromUtf8(value)));
            EXPECT_EQ(child.isElementWith(probe.name, probe.attr, probe.value ? &value : nullptr), asText)
                << probe.name << " " << probe.attr << "=" << (probe.value ? probe.value : "*") << " child " << i;
        }
    }
    // The first section matches by its id, the comment and the null handle never.
    EXPECT_TRUE(children.at(0).isElementWith("section", "id", nullptr));
    const QByteArray main("main");
    EXPECT_TRUE(children.at(12).isElementWith("section", "id", &main));
    EXPECT_FALSE(children.at(11).isElementWith("section", "id", nullptr));
    EXPECT_FALSE(Node().isElementWith("section", "id", nullptr));
}

TEST(XmlDocument, FailedLoadEmptiesTheDocumentAndTellsWhy)
{
    Document doc;
    ASSERT_TRUE(doc.loadXml(QStringLiteral("<a/>")));
    // The earlier successful load matters: the old root must be gone after the failure, not left
    // behind as if it were the new content.
    EXPECT_FALSE(doc.loadXml(QStringLiteral("<a><b></a>")));
    EXPECT_TRUE(doc.documentElement().isNull());
    EXPECT_FALSE(doc.parseError().isEmpty());
    // Null and blank text count as failed loads, not as empty documents.
    EXPECT_FALSE(doc.loadXml(QString()));
    EXPECT_FALSE(doc.loadXml(QStringLiteral("   ")));
}

TEST(XmlDocument, RefusesEntityDeclarationsAndExternalReferences)
{
    Document doc;
    EXPECT_FALSE(doc.loadXml(QStringLiteral(
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>")));
    // Fully expanded, y is only six characters long, so a limit on size would let it pass; the
    // load has to fail because of the declarations.
    EXPECT_FALSE(doc.loadXml(QStringLiteral(
        "<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;&x;\">]><a>&y;</a>")));
    EXPECT_TRUE(doc.documentElement().isNull());
}

TEST(XmlDocument, AttributeValuesRoundTripThroughSerialisation)
{
    // A parser turns a literal tab or line feed in an attribute into a space, so both survive only
    // if written as character references. The "&amp;" is five characters of plain text here, and
    // comes back as such only if its ampersand is escaped again.
    const QString tricky = QStringLiteral("a&b<c>\"d' &amp; \t\nline 中文");
    Document doc;
    Node root = doc.appendChild(doc.createElement(QStringLiteral("row")));
    root.setAttribute(QStringLiteral("value"), tricky);
    Document back;
    ASSERT_TRUE(back.loadXml(doc.xml())) << back.parseError().toStdString();
    EXPECT_EQ(back.documentElement().attribute(QStringLiteral("value")), tricky);
    EXPECT_FALSE(root.hasAttribute(QStringLiteral("missing")));
    EXPECT_EQ(root.attribute(QStringLiteral("missing"), QStringLiteral("d")), "d");
    // A space inside a name and a digit at its start are both refused with an exception, before
    // they could reach the output.
    EXPECT_THROW(root.setAttribute(QStringLiteral("bad name"), {}), pelk::Error);
    EXPECT_THROW(doc.createElement(QStringLiteral("1x")), pelk::Error);
}

TEST(XmlDocument, TreeChangesKeepHandlesValid)
{
    Document doc;
    Node root = doc.appendChild(doc.createElement(QStringLiteral("r")));
    Node a = root.appendChild(doc.createElement(QStringLiteral("a")));
    Node c = root.appendChild(doc.createElement(QStringLiteral("c")));
    Node b = root.insertBefore(doc.createElement(QStringLiteral("b")), c);
    EXPECT_EQ(doc.xml(), "<r><a/><b/><c/></r>");

    // Two text nodes side by side stay two nodes (no merge that would free one).
    Node t1 = a.appendChild(doc.createTextNode(QStringLiteral("x")));
    Node t2 = a.appendChild(doc.createTextNode(QStringLiteral("y")));
    EXPECT_EQ(a.childNodes().size(), 2);
    EXPECT_EQ(a.text(), "xy");

    Node removed = root.removeChild(b);
    EXPECT_TRUE(removed.parentNode().isNull());
    EXPECT_EQ(doc.xml(), "<r><a>xy</a><c/></r>");
    // The node taken out above goes back in as the replacement, and now a leaves the tree together
    // with its two text nodes.
    root.replaceChild(removed, a);
    EXPECT_EQ(doc.xml(), "<r><b/><c/></r>");
    EXPECT_EQ(t1.text(), "x"); // the taken-out subtree is still usable
    c.appendChild(a);          // and can go back in
    EXPECT_EQ(doc.xml(), "<r><b/><c><a>xy</a></c></r>");

    a.setText(QStringLiteral("z"));
    // setText() took t2 out of a, but the document still owns the node, so the handle keeps its
    // text.
    EXPECT_EQ(t2.text(), "y");
    EXPECT_EQ(a.xml(), "<a>z</a>");

    // t2 has no parent by now, and removeChild() accepts only a child of the node it is called on.
    EXPECT_THROW(root.removeChild(t2), pelk::Error);
    EXPECT_THROW(a.appendChild(root), pelk::Error); // below itself
    // A document takes a single root element, and r already holds that place.
    EXPECT_THROW(doc.appendChild(doc.createElement(QStringLiteral("second"))), pelk::Error);
    EXPECT_THROW(Node().text(), pelk::Error);
}

TEST(XmlDocument, ProcessingInstructionsStandBeforeTheRootAndReadBack)
{
    Document doc;
    Node root = doc.appendChild(doc.createElement(QStringLiteral("book")));
    // Entity references mean nothing inside a processing instruction, so "&apos;" has to be
    // written exactly as given; escaping its ampersand would change the data.
    Node pi = doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                                               QStringLiteral("type=\"text/xsl\" href=\"/tmp/O&apos;Brien/书.xsl\"")),
                               root);
    EXPECT_EQ(pi.nodeType(), NodeType::ProcessingInstruction);
    EXPECT_EQ(doc.xml(), "<?xml-stylesheet type=\"text/xsl\" href=\"/tmp/O&apos;Brien/书.xsl\"?><book/>");
    Document back;
    ASSERT_TRUE(back.loadXml(doc.xml())) << back.parseError().toStdString();
    // The instruction is a child of the document beside the root element, so documentElement() has
    // to skip it.
    ASSERT_EQ(back.childNodes().size(), 2);
    EXPECT_EQ(back.firstChild().nodeType(), NodeType::ProcessingInstruction);
    EXPECT_EQ(back.documentElement().nodeName(), "book");

    struct Case
    {
        const char *name;
        const char *target;
        const char *data;
    } const refused[] = {{"the declaration's name", "xml", ""}, {"in capitals", "XML", ""}, {"not a name", "1x", ""},
                         {"an empty target", "", ""}, {"data ending it early", "x", "a?>b"}};
    // The target "x" is valid, so in the last case only the data can cause the refusal: "a?>b"
    // would end the instruction after "a" and leave the rest as stray text.
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(doc.createProcessingInstruction(QString::fromUtf8(c.target), QString::fromUtf8(c.data)), pelk::Error);
    }
}

TEST(XmlDocument, ClonesAndImportsAreIndependentCopies)
{
    Document doc;
    ASSERT_TRUE(doc.loadXml(QStringLiteral("<r><a k='1'><b/></a></r>")));
    Node a = doc.documentElement().firstChild();
    Node deep = a.cloneNode(true);
    // A shallow copy still carries the attributes; only the children are left out.
    Node shallow = a.cloneNode(false);
    EXPECT_EQ(deep.xml(), "<a k=\"1\"><b/></a>");
    EXPECT_EQ(shallow.xml(), "<a k=\"1\"/>");
    EXPECT_TRUE(deep.parentNode().isNull());

    Document copy = doc.clone();
    copy.documentElement().setAttribute(QStringLiteral("z"), QStringLiteral("1"));
    EXPECT_EQ(doc.xml(), "<r><a k=\"1\"><b/></a></r>");

    Document other;
    Node otherRoot = other.appendChild(other.createElement(QStringLiteral("o")));
    // Callers must go on with the returned handle: a still stands for the node in doc, and changes
    // made through it would not show in other.
    Node moved = otherRoot.appendChild(a); // a node of another document is copied in
    EXPECT_EQ(other.xml(), "<o><a k=\"1\"><b/></a></o>");
    EXPECT_FALSE(moved == a);
    EXPECT_EQ(doc.xml(), "<r><a k=\"1\"><b/></a></r>");
    EXPECT_TRUE(a.ownerDocument() == doc);
}

TEST(XmlDocument, SavesUtf8AndLoadsFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.xml"));
    Document doc;
    ASSERT_TRUE(doc.loadXml(QString::fromUtf8("<config><option name='名' value='值'/></config>")));
    QString error;
    ASSERT_TRUE(doc.save(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are checked because the declaration is written by save() only; xml() leaves it
    // out, which is why the two documents can be compared by it below.
    EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    Document back;
    ASSERT_TRUE(back.load(file));
    EXPECT_EQ(back.xml(), doc.xml());
    // File errors come back as false rather than as an exception, and save() does not create
    // missing folders.
    EXPECT_FALSE(back.load(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_FALSE(doc.save(dir.filePath(QStringLiteral("no/such/folder/x.xml")), &error));
}

TEST(XmlDocument, LoadsLegacyEncodingsNamedInTheDeclaration)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gb.xml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "中" in GB2312 is D6 D0.
    f.write("<?xml version=\"1.0\" encoding=\"GB2312\"?><a v=\"\xD6\xD0\"/>");
    // Closing writes out what QFile still buffers; load() opens the file by its name and could
    // otherwise find it empty.
    f.close();
    Document doc;
    ASSERT_TRUE(doc.load(file)) << doc.parseError().toStdString();
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("v")), QString::fromUtf8("中"));
}

TEST(XmlDocument, TransformsWithAStylesheet)
{
    Document doc;
    ASSERT_TRUE(doc.loadXml(QString::fromUtf8("<data><row v='甲'/><row v='b'/></data>")));
    // The stylesheet asks for GB2312 output, yet transformNode() returns a QString, so 甲 must
    // arrive intact whatever encoding is named here.
    const QString xsl = QStringLiteral(
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='xml' omit-xml-declaration='yes' encoding='GB2312'/>"
        "<xsl:template match='/'><list><xsl:for-each select='//row'><i><xsl:value-of select='@v'/></i>"
        "</xsl:for-each></list></xsl:template></xsl:stylesheet>");
    EXPECT_EQ(doc.transformNode(xsl).trimmed(), QString::fromUtf8("<list><i>甲</i><i>b</i></list>"));

    // The same stylesheet, this time parsed beforehand, with the result delivered as a tree
    // instead of text.
    Document style;
    ASSERT_TRUE(style.loadXml(xsl));
    Document out;
    doc.transformNodeToObject(style, out);
    EXPECT_EQ(out.documentElement().childNodes().size(), 2);

    // Well-formed XML is not enough: a root that is no stylesheet throws.
    EXPECT_THROW(doc.transformNode(QStringLiteral("<notxsl/>")), pelk::Error);
    // Transformations may not read files.
    const QString reader = QStringLiteral(
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><xsl:copy-of select=\"document('/etc/hostname')\"/></xsl:template>"
        "</xsl:stylesheet>");
    // The refused read must fail the whole transformation, not just leave the result empty.
    EXPECT_THROW(doc.transformNode(reader), pelk::Error);
}

} // namespace
