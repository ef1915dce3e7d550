// SPDX-License-Identifier: GPL-3.0-or-later
// The helper's data document: loading, the two row filters and the item keys.
#include "PcuDataCtrlHelper.h"

#include "PelkError.h"
#include "XmlNode.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class PcuDataCtrlHelperTestAccess
{
public:
    // The id of every row of the document in document order, a header row as "h:" and its id.
    static QStringList rows(const PcuDataCtrlHelper &helper)
    {
        QStringList out;
        for (const pelk::xml::Node &row : helper.m_doc.selectNodes(QStringLiteral("//row"))) {
            const QString id = row.selectSingleNode(QStringLiteral("col[@name='id']")).attribute(QStringLiteral("value"));
            out << (row.attribute(QStringLiteral("index")) == u"0" ? u"h:" + id : id);
        }
        return out;
    }
};

namespace {

using Access = PcuDataCtrlHelperTestAccess;

// A header row whose columns would match most filters, data rows with and without an index, values
// holding every character XML and XPath treat apart, a row without the column "v", and a second data
// block whose rows no filter may touch.
const QString data = QStringLiteral(R"(<result>
<data>
  <row index="0"><col name="id" value="0"/><col name="v" value="x"/><col name="n" value="1"/></row>
  <row index="1"><col name="id" value="1"/><col name="v" value="x"/><col name="n" value="5"/></row>
  <row><col name="id" value="2"/><col name="v" value="it's"/><col name="n" value="40"/></row>
  <row index="3"><col name="id" value="3"/><col name="v" value='say "hi"'/><col name="n" value="300"/></row>
  <row index="4"><col name="id" value="4"/><col name="v" value="a &amp; b &lt; c"/><col name="n" value="n/a"/></row>
  <row index="5"><col name="id" value="5"/><col name="n" value="-1"/></row>
</data>
<data><row index="1"><col name="id" value="L"/><col name="v" value="x"/><col name="n" value="1"/></row></data>
</result>)");

const QStringList allRows{"h:0", "1", "2", "3", "4", "5", "L"};

QStringList without(std::initializer_list<const char *> removed)
{
    QStringList rows = allRows;
    for (const char *id : removed)
        rows.removeAll(QString::fromUtf8(id));
    return rows;
}

TEST(PcuDataCtrlHelperRows, RemoveDataRowComparesRowsInCode)
{
    struct Case
    {
        const char *name;
        QString column;
        QString value;
        QString op;
        QStringList remaining;
    };
    const Case cases[] = {
        {"equal value, header and later block kept", "v", "x", "=", without({"1"})},
        {"apostrophe, in a row without index", "v", "it's", "=", without({"2"})},
        {"quotation marks", "v", R"(say "hi")", "=", without({"3"})},
        {"ampersand and angle bracket", "v", "a & b < c", "=", without({"4"})},
        {"value trimmed", "v", "  x  ", "=", without({"1"})},
        {"operator with blanks", "v", "x", " = ", without({"1"})},
        {"not equal keeps rows without the column", "v", "x", "!=", without({"2", "3", "4"})},
        {"less compares numbers", "n", "50", "<", without({"1", "2", "5"})},
        {"greater or equal compares numbers", "n", "300", ">=", without({"3"})},
        {"no number never compares", "n", "n/a", "<=", allRows},
        {"column name not trimmed", " v", "x", "=", allRows},
        {"column nobody has", "w", "x", "=", allRows},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.LoadXml(data));
        EXPECT_TRUE(helper.RemoveDataRow(c.column, c.value, c.op)) << helper.GetLastError().toStdString();
        EXPECT_EQ(Access::rows(helper), c.remaining);
        EXPECT_EQ(helper.GetLastError(), "");
    }
}

TEST(PcuDataCtrlHelperRows, RemoveDataRowExAppliesTheCallersExpressionPerRowOrColumn)
{
    using pelk::xml::xpathLiteral;
    struct Case
    {
        const char *name;
        QString expression;
        QString column;
        QStringList remaining;
    };
    const Case cases[] = {
        {"value written with xpathLiteral", "@value = " + xpathLiteral("it's"), "v", without({"2"})},
        {"value with both quotes", "@value = " + xpathLiteral(R"(it's "x")") + " or @value = " + xpathLiteral(R"(say "hi")"),
         "v", without({"3"})},
        {"function on the column", "starts-with(@value, 'a')", "v", without({"4"})},
        {"expression on the row", "col[@name='n' and @value > 100]", "", without({"3"})},
        {"every data row", "true()", "", without({"1", "2", "3", "4", "5"})},
        {"blanks around the expression", "  @value = 'x'  ", "v", without({"1"})},
        {"column nobody has", "true()", "w", allRows},
        {"a number is a truth value, not a position", "2", "v", without({"1", "2", "3", "4"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.LoadXml(data));
        EXPECT_TRUE(helper.RemoveDataRowEx(c.expression, c.column)) << helper.GetLastError().toStdString();
        EXPECT_EQ(Access::rows(helper), c.remaining);
    }
}

TEST(PcuDataCtrlHelperRows, FiltersThatCannotRunFailAndLeaveTheRows)
{
    struct Case
    {
        const char *name;
        std::function<bool(PcuDataCtrlHelper &)> filter;
        QString error;
    };
    const Case cases[] = {
        {"unknown operator", [](PcuDataCtrlHelper &h) { return h.RemoveDataRow("v", "x", "like"); },
         "筛选运算符无效 - like."},
        {"expression the engine rejects", [](PcuDataCtrlHelper &h) { return h.RemoveDataRowEx("@value = ", "v"); },
         ""},
        {"empty expression", [](PcuDataCtrlHelper &h) { return h.RemoveDataRowEx("", ""); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.LoadXml(data));
        EXPECT_FALSE(c.filter(helper));
        EXPECT_FALSE(helper.GetLastError().isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(helper.GetLastError(), c.error);
        }
        EXPECT_EQ(Access::rows(helper), allRows);
    }
    // Without any row the expression is still checked.
    PcuDataCtrlHelper empty;
    EXPECT_FALSE(empty.RemoveDataRowEx("@value = ", "v"));
    EXPECT_TRUE(empty.RemoveDataRowEx("true()", "v")) << empty.GetLastError().toStdString();
}

TEST(PcuDataCtrlHelperRows, LoadsKeepAnEarlierErrorAndFiltersClearIt)
{
    PcuDataCtrlHelper helper;
    EXPECT_FALSE(helper.LoadXml(""));
    EXPECT_EQ(helper.GetLastError(), "Failed to load xml data.");
    EXPECT_TRUE(Access::rows(helper).isEmpty());

    ASSERT_TRUE(helper.LoadXml(data));
    EXPECT_EQ(helper.GetLastError(), "Failed to load xml data.");
    EXPECT_TRUE(helper.RemoveDataRow("v", "nothing"));
    EXPECT_EQ(helper.GetLastError(), "");

    const QTemporaryDir dir;
    const QString missing = dir.filePath("missing.xml");
    EXPECT_FALSE(helper.LoadFile(missing));
    EXPECT_EQ(helper.GetLastError(), "Failed to load data from file - " + missing + ".");
    EXPECT_TRUE(Access::rows(helper).isEmpty()) << "a failed load leaves the document empty";

    helper.Reset();
    EXPECT_EQ(helper.GetLastError(), "Failed to load data from file - " + missing + ".");
    try {
        helper.RaiseLastError();
        ADD_FAILURE() << "RaiseLastError did not raise";
    } catch (const pelk::Error &error) {
        EXPECT_EQ(error.number(), -1);
        EXPECT_EQ(error.description(), "Failed to load data from file - " + missing + ".");
    }
    ASSERT_TRUE(helper.RemoveDataRow("v", "x"));
    EXPECT_NO_THROW(helper.RaiseLastError());
}

TEST(PcuDataCtrlHelperRows, KeysAreKAndTheIdentifier)
{
    struct Case
    {
        const char *name;
        QString id;
        QString key;
    };
    const Case roundTrip[] = {
        {"guid", "{A1}", "K{A1}"},
        {"kept as passed", " {a1} ", "K {a1} "},
        {"empty", "", ""},
    };
    for (const Case &c : roundTrip) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PcuDataCtrlHelper::GenerateKeyFromIDString(c.id), c.key);
        EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(c.key), c.id);
    }
    const Case notKeys[] = {
        {"lower-case k", "", "k{A1}"},
        {"K alone", "", "K"},
        {"other letter", "", "X{A1}"},
    };
    for (const Case &c : notKeys) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(c.key), c.id);
    }
}

} // namespace
