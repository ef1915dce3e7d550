// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsXmlUtils.h"

#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The template turns a with b = 1 into c holding 1. Both output texts start with other content,
// which shows that success replaces the result and empties the reason.
TEST(PdsXmlUtilsTest, TransformsWithAStylesheetText)
{
    pelk::xml::Document source;
    ASSERT_TRUE(source.loadXml(QStringLiteral("<a><b>1</b></a>")));
    QString result = QStringLiteral("kept");
    QString why = QStringLiteral("x");
    ASSERT_TRUE(pds::XmlUtils::TransformXmlWithXsl(
        source, result,
        QStringLiteral("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                       "<xsl:output omit-xml-declaration='yes'/>"
                       "<xsl:template match='/a'><c><xsl:value-of select='b'/></c></xsl:template></xsl:stylesheet>"),
        &why));
    EXPECT_EQ(result, "<c>1</c>");
    EXPECT_EQ(why, "");
}

// Covers two stages of failure. A stylesheet that is not well-formed XML fails while loading, and
// its reason carries the load prefix. One that is well-formed but no stylesheet fails later, so
// its reason lacks that prefix. In both cases the caller's result text stays untouched.
TEST(PdsXmlUtilsTest, FailuresTellWhyAndLeaveTheResult)
{
    pelk::xml::Document source;
    ASSERT_TRUE(source.loadXml(QStringLiteral("<a/>")));
    QString result = QStringLiteral("kept");
    QString why;
    EXPECT_FALSE(pds::XmlUtils::TransformXmlWithXsl(source, result, QStringLiteral("<xsl:stylesheet"), &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Failed to load XSL Xml - "))) << why.toStdString();
    EXPECT_TRUE(why.endsWith(u'.'));
    EXPECT_EQ(result, "kept");

    EXPECT_FALSE(pds::XmlUtils::TransformXmlWithXsl(source, result, QStringLiteral("<notxsl/>"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(why.startsWith(QStringLiteral("Failed to load XSL Xml - ")));
    EXPECT_EQ(result, "kept");
}

} // namespace
