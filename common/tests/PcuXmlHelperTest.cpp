// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuXmlHelper.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the XML helper on one small list document: loading, XPath queries, reading attributes,
// removing nodes and XSL transformation. The fixture loads the list before each test, and the
// tests look at the helper's document through held(), so a change or its absence shows as plain
// text. Stylesheets and outputs live in a temporary folder that goes away with the fixture. Most
// checks pair a result with GetLastError(), which is how a caller tells an empty answer from a
// failed one.
const QString sample = QStringLiteral("<list title=\"T\"><item id=\"1\" name=\"a\"/><item id=\"2\" name=\"b\"/><empty/></list>");

// Turns the list into <names><n>a</n>...</names>.
const QByteArray namesStylesheet = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                   "<xsl:template match=\"/list\"><names><xsl:for-each select=\"item\">"
                                   "<n><xsl:value-of select=\"@name\"/></n></xsl:for-each></names></xsl:template>"
                                   "</xsl:stylesheet>";

class PcuXmlHelperTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running on a helper that holds no document.
    void SetUp() override { ASSERT_TRUE(m_helper.LoadXml(sample)) << m_helper.GetLastError().toStdString(); }

    // Gives a path in the temporary folder and writes the file just when content is passed. The
    // default is a null array, so file("out.xml") names a file that does not exist yet. The QFile
    // closes at the end of its block, so the content is on disk before the path is returned.
    QString file(const QString &name, const QByteArray &content = {})
    {
        const QString path = m_dir.filePath(name);
        if (!content.isNull()) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        return path;
    }

    // Selects the root element, so a declaration in front of it never enters the comparisons. With
    // no document the query still succeeds and the text is empty.
    QString held()
    {
        QString xml;
        EXPECT_TRUE(m_helper.GetXmlByXPath(QStringLiteral("/*"), xml));
        return xml;
    }

    QTemporaryDir m_dir;
    PcuXmlHelper m_helper;
};

TEST_F(PcuXmlHelperTest, LoadFailuresNameTheirCause)
{
    EXPECT_FALSE(m_helper.LoadXml(QStringLiteral("<list>")));
    EXPECT_EQ(m_helper.GetLastError(), "Failed to load xml data.");
    const QString missing = file(QStringLiteral("missing.xml"));
    EXPECT_FALSE(m_helper.LoadFile(missing));
    EXPECT_EQ(m_helper.GetLastError(), QStringLiteral("Failed to load data from file - ") + missing + u'.');
    ASSERT_TRUE(m_helper.LoadFile(file(QStringLiteral("ok.xml"), "<r a=\"律\"/>")));
    EXPECT_EQ(held(), "<r a=\"律\"/>");
    m_helper.Reset();
    EXPECT_EQ(held(), "");
}

TEST_F(PcuXmlHelperTest, XmlByXPathGivesTheFirstSelectedNode)
{
    struct Case
    {
        const char *name;
        QString xpath;
        bool ok;
        QString xml;
    };
    const std::vector<Case> cases = {
        {"first of several", QStringLiteral("//item"), true, QStringLiteral("<item id=\"1\" name=\"a\"/>")},
        {"blanks around", QStringLiteral("  //item[@id='2']  "), true, QStringLiteral("<item id=\"2\" name=\"b\"/>")},
        {"an attribute", QStringLiteral("/list/@title"), true, QStringLiteral("title=\"T\"")},
        {"nothing selected", QStringLiteral("//none"), true, {}},
        {"invalid expression", QStringLiteral("//item["), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old text must be gone after the call in each case, also when nothing is selected or
        // the expression is invalid.
        QString xml = QStringLiteral("stale");
        EXPECT_EQ(m_helper.GetXmlByXPath(c.xpath, xml), c.ok);
        EXPECT_EQ(xml, c.xml);
        // Selecting nothing is a success with no error text; an expression that cannot be parsed
        // is a failure with one.
        EXPECT_EQ(m_helper.GetLastError().isEmpty(), c.ok);
    }
}

TEST_F(PcuXmlHelperTest, ElementAttributesBecomeItems)
{
    // The second item has id "2" and name "b". The items are counted from 1 and follow the order
    // of the attributes.
    const PcuGeneralItemsPtr items = m_helper.GetElemAttribute(QStringLiteral("//item[2]"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Item(1)->Name(), "id");
    EXPECT_EQ(items->Item(1)->Value(), "2");
    EXPECT_EQ(items->Item(2)->Name(), "name");
    EXPECT_EQ(items->Item(2)->TypeString(), "");

    // An element without attributes gives an empty list, while null means that no element was
    // found.
    const PcuGeneralItemsPtr none = m_helper.GetElemAttribute(QStringLiteral("//empty"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(m_helper.GetElemAttribute(QStringLiteral("/list/@title")), nullptr);
    EXPECT_EQ(m_helper.GetElemAttribute(QStringLiteral("//missing")), nullptr);
    // Null has two causes, and the last error separates them: it is empty when nothing was
    // selected and filled when the expression was invalid.
    EXPECT_EQ(m_helper.GetLastError(), "");
    EXPECT_EQ(m_helper.GetElemAttribute(QStringLiteral("//[")), nullptr);
    EXPECT_FALSE(m_helper.GetLastError().isEmpty());
}

TEST_F(PcuXmlHelperTest, RemoveNodesTakesEverySelectedNode)
{
    // Removing nothing counts as success and leaves the document as it was.
    EXPECT_TRUE(m_helper.RemoveNodes(QStringLiteral("//none")));
    EXPECT_EQ(held(), sample);
    EXPECT_TRUE(m_helper.RemoveNodes(QStringLiteral(" //item ")));
    EXPECT_EQ(held(), "<list title=\"T\"><empty/></list>");
    // An attribute is not removed this way: the call fails and leaves an error text.
    EXPECT_FALSE(m_helper.RemoveNodes(QStringLiteral("/list/@title")));
    EXPECT_FALSE(m_helper.GetLastError().isEmpty());
    EXPECT_TRUE(m_helper.RemoveNodes(QStringLiteral("/list")));
    EXPECT_EQ(held(), "");
}

TEST_F(PcuXmlHelperTest, StylesheetsTransformTheHeldDocument)
{
    const QString xsl = file(QStringLiteral("names.xsl"), namesStylesheet);
    const QString expected = QStringLiteral("<names><n>a</n><n>b</n></names>");

    // The three calls that write elsewhere come first, because TransformData at the end replaces
    // the held document and a second run would find no list to match.
    pelk::xml::Document target;
    ASSERT_TRUE(m_helper.TransformDataToXmlDomDoc(xsl, target)) << m_helper.GetLastError().toStdString();
    EXPECT_EQ(target.documentElement().xml(), expected);

    QString text;
    ASSERT_TRUE(m_helper.TransformDataToXml(xsl, text));
    EXPECT_EQ(text, expected);

    const QString out = file(QStringLiteral("out.xml"));
    ASSERT_TRUE(m_helper.TransformDataToXmlFile(xsl, out));
    pelk::xml::Document written;
    ASSERT_TRUE(written.load(out));
    EXPECT_EQ(written.documentElement().xml(), expected);
    EXPECT_EQ(held(), sample);

    ASSERT_TRUE(m_helper.TransformData(xsl));
    EXPECT_EQ(held(), expected);
}

TEST_F(PcuXmlHelperTest, FailedTransformationsChangeNothing)
{
    struct Case
    {
        const char *name;
        QByteArray stylesheet; // null: no file
        QString messageStart;
    };
    const std::vector<Case> cases = {
        {"no such file", QByteArray(), QStringLiteral("Failed to load XSL file - ")},
        {"not well-formed", QByteArray("<xsl:stylesheet"), QStringLiteral("Failed to load XSL file - ")},
        {"not a stylesheet", QByteArray("<plain/>"), QStringLiteral("XSL 样式表无效")},
        // The stylesheet sees the held document only: reading another file is refused.
        {"reads another file",
         QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                    "<xsl:template match=\"/\"><x><xsl:copy-of select=\"document('/etc/hostname')\"/></x>"
                    "</xsl:template></xsl:stylesheet>"),
         QStringLiteral("XSL 转换失败")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new name for each case keeps a stylesheet of an earlier case from being found, which
        // matters for the case that needs the file to be absent.
        const QString xsl = file(QStringLiteral("s%1.xsl").arg(++n), c.stylesheet);
        // Unlike GetXmlByXPath, a failed transformation leaves the caller's text alone.
        QString text = QStringLiteral("untouched");
        EXPECT_FALSE(m_helper.TransformDataToXml(xsl, text));
        EXPECT_TRUE(m_helper.GetLastError().startsWith(c.messageStart)) << m_helper.GetLastError().toStdString();
        EXPECT_EQ(text, "untouched");
        EXPECT_FALSE(m_helper.TransformData(xsl));
        EXPECT_EQ(held(), sample);
        const QString out = file(QStringLiteral("o%1.xml").arg(n));
        EXPECT_FALSE(m_helper.TransformDataToXmlFile(xsl, out));
        // A failure must not leave even an empty output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
