// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the rows of data XML as a stream: which elements are blocks and rows, how items give their
// values, what is refused; the blocks of a dataset read in one pass.
#include "PucDataReader.h"

#include <gtest/gtest.h>

namespace {

// A row as "field=value" joined by "|".
QStringList readRows(const QStringList &fields, const QString &xml, bool *ok = nullptr)
{
    // Fields are handed over in the caller's order, and the cells built below come out in that
    // same order, whatever order the items have in the XML.
    PucDataReader reader(fields);
    QStringList rows;
    // The callback runs once for a row and appends to rows as it goes, so anything delivered
    // before a failure would stay in the list and be seen by the caller.
    const bool read = reader.Read(xml, [&](QList<QString> &values) {
        QStringList cells;
        // The loop counts the fields, not the values, so it relies on one value for each field. A
        // field the row does not name shows as "b=" with nothing after it.
        for (qsizetype i = 0; i < fields.size(); ++i)
            cells << fields.at(i) + u'=' + values.at(i);
        rows << cells.join(u'|');
    });
    // Callers that only want the rows may leave ok out.
    if (ok)
        *ok = read;
    // The rows are returned even when the read failed. The refusal test needs this: an empty list
    // there proves that no row was delivered before the fault was found.
    return rows;
}

// One input and the rows expected from it, written in the form readRows gives.
struct ReadCase
{
    const char *name;
    const char *xml;
    QStringList rows;
};

// Each case here must read successfully, including the blank text, which gives no rows but is no
// failure. Text that must be turned down belongs in the next test.
TEST(PucDataReader, ReadsRowsAsTheListsAlwaysHave)
{
    // Two fields are asked for, so each expected row has two cells, a before b. An item named c in
    // the XML must leave no trace.
    const QStringList fields{QStringLiteral("a"), QStringLiteral("b")};
    // In the third case the second row names b before a, with 3 and 4, and still gives "a=4|b=3":
    // values are placed by name, not by position. Names are compared after trimming and without
    // regard to case, so ' A ' fills field a with "1", and the later 'a' with "late" is dropped.
    const ReadCase cases[] = {
        {"the header row is left out; values from attributes",
         "<data><row index='0'><col name='a'/></row><row index='1'><col name='a' value='1'/><col name='b' value='x'/></row></data>",
         {"a=1|b=x"}},
        {"names in any case and spaces trimmed, the first of a name wins, other names ignored",
         "<data><row><col name=' A ' value=' 1 '/><col name='a' value='late'/><col name='c' value='z'/></row></data>",
         {"a=1|b="}},
        {"another order in the next row",
         "<data><row><col name='a' value='1'/><col name='b' value='2'/></row>"
         "<row><col name='b' value='3'/><col name='a' value='4'/></row></data>",
         {"a=1|b=2", "a=4|b=3"}},
        {"the first text child stands in for a missing value attribute; entities and CDATA are text",
         "<data><row><col name='a'>  <!--c--> x &amp;<![CDATA[<y>]]> </col><col name='b'><i>no</i>t</col></row></data>",
         {"a=x &<y>|b=t"}},
        {"an empty value attribute wins over text",
         "<data><row><col name='a' value=''>text</col></row></data>",
         {"a=|b="}},
        {"items are the row's children named as its first child; blank text is no child",
         "<data><row>\n  <item name='a' value='1'/><col name='b' value='2'/></row></data>",
         {"a=1|b="}},
        {"a row that starts with text has no items",
         "<data><row>t<col name='a' value='1'/></row></data>",
         {"a=|b="}},
        {"only the first data element of a parent, and nothing inside rows",
         "<dataset><data><row><col name='a' value='1'/><data><row><col name='a' value='in'/></row></data></row></data>"
         "<data><row><col name='a' value='second'/></row></data><x><data><row><col name='a' value='deep'/></row></data></x>"
         "<row><data><row><col name='a' value='under a row'/></row></data></row></dataset>",
         {"a=1|b=", "a=deep|b="}},
        {"a document declaration is no matter", "<?xml version='1.0' encoding='GB2312'?><data><row><col name='b' value='中'/></row></data>",
         {"a=|b=中"}},
        {"blank text has no rows", "  \n ", {}},
        {"the engine's own shape: a declaration, references, quotes of both kinds, comments between rows",
         "<?xml version=\"1.0\"?>\n<result guid=\"T\"><data guid=\"d\" type=\"data\">\n<row index=\"1\">"
         "<col name=\"a\" value=\"&lt;&#20013;&#x6587;&gt; &quot;q&quot; &apos;\"/><col name='b' value='x > y'/></row>"
         "<!-- between --><row index=\"2\"><col name=\"a\" value=\"\"/></row></data></result>\n<!-- after -->",
         {"a=<中文> \"q\" '|b=x > y", "a=|b="}},
        {"blanks inside a value become spaces; a carriage return ends a line",
         "<data><row><col name='a' value='1\t2\n3'/><col name='b'>x\r\ny</col></row></data>", {"a=1 2 3|b=x\ny"}},
        {"prefixed and non-ASCII names are names as written",
         "<p:data xmlns:p='u'><row><col name='a' value='1'/></row></p:data>", {}},
        {"a character beyond one unit", "<data><row><col name='a' value='&#x1F600;\U0001F600'/></row></data>",
         {"a=\U0001F600\U0001F600|b="}},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so the check below passes only if the
        // reader's result really arrived.
        bool ok = false;
        // The text is decoded from UTF-8 before the reader sees it, so an encoding named in the
        // declaration has nothing left to decide.
        EXPECT_EQ(readRows(fields, QString::fromUtf8(c.xml), &ok), c.rows);
        EXPECT_TRUE(ok);
    }
}

// The whole text has to prove well formed before the first row goes out. Otherwise a caller could
// act on rows from a text that is then refused.
TEST(PucDataReader, RefusesWhatIsNotWellFormedBeforeAnyRow)
{
    // The first text has a complete, good row ahead of the mismatched tag, and others go wrong
    // only after the root has closed. Element names must match in case, so </DATA> does not close
    // <data>, although field names are matched in any case.
    const char *const refused[] = {
        "<data><row><col name='a' value='1'/></row><row><col name='a' value='2'/></data>",
        "<data><row><col name='a' value='1'/></row></data><data/>",
        "<data><row><col name='a' value='1'/></row>",
        "<!DOCTYPE data [<!ENTITY e 'x'>]><data><row><col name='a' value='&e;'/></row></data>",
        "<data><row><col name='a' value='&undeclared;'/></row></data>",
        "not xml",
        "<data><row><col name='a' value='1' name='b'/></row></data>",
        "<data><row><col name='a'value='1'/></row></data>",
        "<data><row><col name='a' value='a<b'/></row></data>",
        "<data><row><col name='a' value='a & b'/></row></data>",
        "<data><row><col name='a'>x ]]> y</col></row></data>",
        "<data><!-- a -- b --><row/></data>",
        "<data><!-- never closed <row/></data>",
        "<data><row/></data>text after the root",
        "<data><row/></DATA>",
        "<data><row><col name='a' value='&#0;'/></row></data>",
        "<data><row><col name='a' value='\x01'/></row></data>",
        "<data><row><col name='a' value='1'/></row></data><!-- open",
    };
    for (const char *xml : refused) {
        SCOPED_TRACE(xml);
        // Starts true, so a refusal has to be reported and cannot be mistaken for the starting
        // value.
        bool ok = true;
        EXPECT_EQ(readRows({QStringLiteral("a")}, QString::fromUtf8(xml), &ok), QStringList());
        EXPECT_FALSE(ok);
    }
}

TEST(PucDataReader, ReadsEveryBlockOfADatasetInOnePass)
{
    PucDataReader reader({QStringLiteral("_guid_"), QStringLiteral("amt")});
    // Keyed by the block's guid, trimmed and in lower case: 'Trans1' is found as "trans1" and '
    // trans2 ' as "trans2".
    QHash<QString, PucDataRows> blocks;
    ASSERT_TRUE(reader.ReadBlocks(
        QStringLiteral("<result><data guid='Trans1'><row index='0'><col name='_guid_'/></row>"
                       "<row index='1'><col name='_guid_' value='G1'/><col name='amt' value='5'/></row></data>"
                       "<data guid=' trans2 '/>"
                       "<data guid='trans3'><row><col name='_guid_' value='old'/></row></data>"
                       "<data guid='TRANS3'><row><col name='amt' value='9'/></row><row><col name='_guid_' value='G3'/></row></data>"
                       "</result>"),
        blocks));
    // Four data elements give three blocks, since 'trans3' and 'TRANS3' share one key.
    EXPECT_EQ(blocks.size(), 3);
    // The key is checked first because operator[] of a QHash that is not const inserts an empty
    // entry for a missing key, which would hide a lost block.
    ASSERT_TRUE(blocks.contains(QStringLiteral("trans1")));
    EXPECT_EQ(blocks[QStringLiteral("trans1")].fields, (QStringList{QStringLiteral("_guid_"), QStringLiteral("amt")}));
    // Only one of the two rows is left: the one with index 0 is the header.
    ASSERT_EQ(blocks[QStringLiteral("trans1")].rows.size(), 1u);
    EXPECT_EQ(blocks[QStringLiteral("trans1")].rows[0], (QList<QString>{QStringLiteral("G1"), QStringLiteral("5")}));
    // An empty block is a block; the later of two blocks of one key stands.
    ASSERT_TRUE(blocks.contains(PucDataReader::BlockKey(QStringLiteral(" TRANS2"))));
    EXPECT_TRUE(blocks[QStringLiteral("trans2")].rows.empty());
    // The later block replaces the earlier one and is not joined to it: the row "old" is gone, and
    // the two rows are those of 'TRANS3'.
    ASSERT_EQ(blocks[QStringLiteral("trans3")].rows.size(), 2u);
    // Each row has a value for each field, in field order. An empty string stands where the row
    // lacks the item, here the _guid_.
    EXPECT_EQ(blocks[QStringLiteral("trans3")].rows[0], (QList<QString>{QString(), QStringLiteral("9")}));
    EXPECT_EQ(blocks[QStringLiteral("trans3")].rows[1], (QList<QString>{QStringLiteral("G3"), QString()}));

    // A text that does not read leaves nothing behind.
    EXPECT_FALSE(reader.ReadBlocks(QStringLiteral("<result><data guid='trans1'><row></data></result>"), blocks));
    // ReadBlocks empties the result on failure, even the blocks of an earlier good read. ReadAll,
    // tested below, leaves its result as it was.
    EXPECT_TRUE(blocks.isEmpty());
}

// ReadAll lets the field list grow with what the rows name, where Read keeps to the fields the
// reader was made with.
TEST(PucDataReader, ReadsEveryItemWithTheFieldsAsTheRowsNameThem)
{
    struct Case
    {
        const char *name;
        const char *xml;
        // Whether a data element was met at all. It tells "no data" from "data without rows", as
        // both read successfully with no rows.
        bool found;
        QStringList fields;
        QStringList rows;
    };
    // In the first case the fields grow from a to a, B, c and, at the second row, d. The first row
    // is then widened to four values, "|1|2|", its last one empty for d. The second row's 'b' goes
    // to the field first written 'B', giving "|4||3".
    const Case cases[] = {
        {"the reader's fields first, then the rows' in the order met; a later field empties earlier rows",
         "<data><row index='0'><col name='h'/></row><row><col name='B' value='1'/><col name='c' value=' 2 '/></row>"
         "<row><col name='d' value='3'/><col name='b' value='4'/></row></data>",
         true, {"a", "B", "c", "d"}, {"|1|2|", "|4||3"}},
        {"names in any case are one field, the first of a name wins",
         "<data><row><col name='x' value='1'/><col name='X' value='2'/></row></data>", true, {"a", "x"}, {"|1"}},
        {"a text without a data element", "<error/>", false, {"a"}, {}},
        {"a data element without rows", "<data/>", true, {"a"}, {}},
        {"what only Qt's reader takes: another encoding declared, a carriage return",
         "<?xml version='1.0' encoding='GB2312'?><data><row><col name='n' value='中'/><col name='m'>x\r\ny</col></row></data>",
         true, {"a", "n", "m"}, {"|中|x\ny"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PucDataReader reader({QStringLiteral("a")});
        PucDataRows rows;
        // Set to the wrong answer first, so the reader has to write it in either case.
        bool found = !c.found;
        ASSERT_TRUE(reader.ReadAll(QString::fromUtf8(c.xml), rows, &found));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(rows.fields, c.fields);
        QStringList joined;
        for (const QList<QString> &values : rows.rows)
            joined << QStringList(values).join(u'|');
        EXPECT_EQ(joined, c.rows);
    }
    // The reader keeps its own fields for the next read, and a text that does not read changes nothing.
    PucDataReader reader({QStringLiteral("a")});
    // One result is used for all the reads that follow, so what each leaves in it can be seen by
    // the next check.
    PucDataRows rows;
    ASSERT_TRUE(reader.ReadAll(QStringLiteral("<data><row><col name='z' value='1'/></row></data>"), rows));
    // Read does not add z to its fields: the row is still delivered, with an empty value for a.
    EXPECT_EQ(readRows({QStringLiteral("a")}, QStringLiteral("<data><row><col name='z' value='1'/></row></data>")),
              QStringList{QStringLiteral("a=")});
    EXPECT_FALSE(reader.ReadAll(QStringLiteral("<data><row></data>"), rows));
    // After the failed read the fields are still a and z from the good read before it.
    EXPECT_EQ(rows.fields, (QStringList{QStringLiteral("a"), QStringLiteral("z")}));
    // Here the row itself is sound and the fault comes after the root has closed, so it is found
    // only at the very end of the text.
    EXPECT_FALSE(reader.ReadAll(QStringLiteral("<data><row><col name='y' value='1'/></row></data><x"), rows));
    ASSERT_TRUE(reader.ReadAll(QStringLiteral("<data><row><col name='y' value='1'/></row></data>"), rows));
    // The fields start again from the reader's own a. The z met by the earlier read is gone, both
    // from the reader and from the result.
    EXPECT_EQ(rows.fields, (QStringList{QStringLiteral("a"), QStringLiteral("y")}));
}

} // namespace
