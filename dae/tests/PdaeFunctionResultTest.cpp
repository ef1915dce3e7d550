// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeFunctionResult.h"

#include "IPdaeDataExporter.h"
#include "PdaeColumnDataItems.h"

#include "MemoryRecordset.h"
#include "PackedRows.h"
#include "PelkError.h"
#include "PelkStoredText.h"
#include "XmlDocument.h"
#include "XmlText.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using pelk::db::FieldType;
using pelk::db::MemoryRecordset;

namespace {

// One "col" element in comparable form. The type defaults to 0, an ordinary value, so expected
// lists can leave it out; 1 marks a column whose content belongs in a file, and 2 a file that
// could not be written.
struct Col
{
    QString name;
    QString value;
    qint32 type = 0;
    // The defaulted comparison takes in the type too, so a column with the right text but the
    // wrong file mark still fails a test.
    bool operator==(const Col &) const = default;
};

// googletest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Col. Without it a failed comparison would show the raw bytes of the struct.
void PrintTo(const Col &c, std::ostream *os)
{
    *os << '{' << c.name.toStdString() << '|' << c.value.toStdString() << '|' << c.type << '}';
}

// Reads one row of the first entry with this tag. In a data entry row 0 is the header, with column
// names and type words, and the records start at row 1, so record n is asked for as index n.
std::vector<Col> rowOf(PdaeFunctionResult &result, const QString &guid, qint32 index)
{
    std::vector<Col> out;
    const auto row = result.GetResultDataItem(guid, index);
    // An ASSERT cannot stand here, because it expands to a plain return and this function gives
    // back a value. A missing row therefore records a failure and the caller compares against an
    // empty list.
    EXPECT_TRUE(row) << "no row " << index;
    if (row) {
        for (const PdaeColumnDataItemPtr &item : *row)
            out.push_back({item->Name(), item->Value(), item->DataType()});
    }
    return out;
}

// The entries of a result as "guid:type" in document order.
QStringList entriesOf(const PdaeFunctionResult &result)
{
    QStringList out;
    // The path accepts a root of whatever name, since parsed results may use one other than
    // "result". Asking for the document also makes the result take in entries it still keeps as
    // text, so a test that wants to save from the text form must save before calling this.
    for (const pelk::xml::Node &entry : result.ResultXMLDOMDoc().selectNodes(QStringLiteral("/*/data")))
        out.append(entry.attribute(QStringLiteral("guid")) + u':' + entry.attribute(QStringLiteral("type")));
    return out;
}

// The open is checked on its own because a missing file would otherwise look like an empty one,
// and the tests tell the two apart: a NULL field still has to leave a file of zero bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// One record with a value in each column and one that is NULL throughout. The first picks values
// that are easily spoiled: XML markup and an apostrophe in a text, a leap day, midnight, and bytes
// given with their length. The third member of a column marks it as long.
MemoryRecordset allTypes()
{
    return MemoryRecordset(
        {{"ID", FieldType::Integer},
         {"Amount", FieldType::Double},
         {"Name", FieldType::VarWChar},
         {"Opened", FieldType::DBTimeStamp},
         {"Flag", FieldType::Boolean},
         {"Legacy", FieldType::Date},
         {"Memo", FieldType::LongVarWChar, true},
         {"Photo", FieldType::LongVarBinary, true}},
        {{qint64(42), 1234.5, QStringLiteral("O'Neil & <Co>"), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)), true,
          QDateTime(QDate(2001, 1, 2), QTime(0, 0)), QStringLiteral("long text"), QByteArray("\x01\x02", 2)},
         {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
}

TEST(PdaeFunctionResult, DataEntryHasTypedHeaderAndInvariantValues)
{
    PdaeFunctionResult result;
    MemoryRecordset rs = allTypes();
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs)) << result.GetLastError().toStdString();
    // Adding walks the record set to its end and leaves it there. Whoever needs the records again
    // has to call moveFirst before the next use.
    EXPECT_TRUE(rs.atEnd());
    EXPECT_EQ(result.GetResultType(QStringLiteral("g")), DBAE_OUTPUT_DATA);
    // The count leaves out the header: three rows in the entry, two records.
    EXPECT_EQ(result.GetResultDataCount(QStringLiteral("g")), 2);

    // Row 0 pairs each lower-cased column name with a type word. A boolean is announced as
    // "integer", a long text as "binary", and FieldType::Date has no word of its own and gives
    // "(unknown)", although its values are still written as date and time.
    const std::vector<Col> header = {{"id", "integer"},         {"amount", "double"},   {"name", "text"},
                                     {"opened", "datetime"},    {"flag", "integer"},    {"legacy", "(unknown)"},
                                     {"memo", "binary", 1},     {"photo", "binary", 1}};
    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 0), header);
    // Values do not depend on the locale: a point in 1234.5, a fixed date layout, true as 1.
    // Without a data folder the long and binary columns hold the placeholder "(skipped)" and keep
    // the file mark 1.
    const std::vector<Col> first = {{"id", "42"},          {"amount", "1234.5"},
                                    {"name", "O'Neil & <Co>"}, {"opened", "2024-02-29 13:05:09"},
                                    {"flag", "1"},         {"legacy", "2001-01-02 00:00:00"},
                                    {"memo", "(skipped)", 1}, {"photo", "(skipped)", 1}};
    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 1), first);
    // A NULL in an ordinary column becomes an empty value, but in a skipped column it gives the
    // same placeholder as real content. A reader cannot tell NULL from data there.
    const std::vector<Col> nulls = {{"id", ""},   {"amount", ""}, {"name", ""},           {"opened", ""},
                                    {"flag", ""}, {"legacy", ""}, {"memo", "(skipped)", 1}, {"photo", "(skipped)", 1}};
    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 2), nulls);
    // No folder, no datafolder attribute; a NULL is an empty value without a type.
    EXPECT_TRUE(result.GetResultDataXml(QStringLiteral("g")).startsWith(QStringLiteral("<data guid=\"g\" type=\"data\"><row index=\"0\">")));
    EXPECT_TRUE(result.GetResultDataItemXml(QStringLiteral("g"), 2).contains(QStringLiteral("<col name=\"id\" value=\"\"/>")));
}

TEST(PdaeFunctionResult, FileFieldsAreWrittenIntoTheDataFolder)
{
    QTemporaryDir dir;
    // The photo holds a zero byte and 0xFF, which an accidental text conversion would cut or
    // change. The memo is 3000 characters of two UTF-8 bytes each, so its file has 6000 bytes and
    // a mix-up of characters and bytes would show.
    MemoryRecordset rs({{"Photo", FieldType::VarBinary}, {"Memo", FieldType::LongVarChar, true}},
                       {{QByteArray("\x00\xff", 2), QString(QStringLiteral("é")).repeated(3000)},
                        {QVariant(), QVariant()}});
    PdaeFunctionResult result;
    // Written with backslashes and no final separator, the folder is normalised.
    const QString given = QDir::toNativeSeparators(dir.path()).replace(u'/', u'\\');
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs, given)) << result.GetLastError().toStdString();
    const QString folder = dir.path() + u'/';
    EXPECT_TRUE(result.GetResultDataXml(QStringLiteral("g")).contains(QStringLiteral("datafolder=\"") + folder + u'"'));

    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 1),
              (std::vector<Col>{{"photo", "Photo.000001", 1}, {"memo", "Memo.000001", 1}}));
    // The file name is the column name in its original case, a point and the record number in six
    // digits, so the first record gives Photo.000001. The column name in the entry is lower-cased,
    // and a lookup on a case-sensitive disk has to use the value, not that name.
    EXPECT_EQ(fileBytes(folder + QStringLiteral("Photo.000001")), QByteArray("\x00\xff", 2));
    // A long value arrives in pieces; text is stored as UTF-8.
    EXPECT_EQ(fileBytes(folder + QStringLiteral("Memo.000001")), QString(QStringLiteral("é")).repeated(3000).toUtf8());
    // NULL still gets its file, empty.
    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 2),
              (std::vector<Col>{{"photo", "Photo.000002", 1}, {"memo", "Memo.000002", 1}}));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Photo.000002")));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("Memo.000002")), QByteArray());
}

TEST(PdaeFunctionResult, AFileThatCannotBeWrittenMarksItsColumnAndTheRowGoesOn)
{
    QTemporaryDir dir;
    MemoryRecordset rs({{"Photo", FieldType::VarBinary}, {"Id", FieldType::Integer}}, {{QByteArray("x"), qint64(1)}});
    PdaeFunctionResult result;
    // The folder "missing" is never created, so opening the photo's file fails. The call still
    // answers true: one lost file does not cost the caller the rest of the record.
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs, dir.filePath(QStringLiteral("missing"))));
    // Mark 2 in place of 1 is the sign that the named file was not written. The name is still
    // given, and the column after it is filled as usual.
    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 1), (std::vector<Col>{{"photo", "Photo.000001", 2}, {"id", "1"}}));
    // No error text is left behind either, so a caller who cares about the files has to look at
    // the column marks.
    EXPECT_TRUE(result.GetLastError().isEmpty());
}

TEST(PdaeFunctionResult, AnEmptyRecordSetGivesTheHeaderAlone)
{
    MemoryRecordset rs({{"Id", FieldType::Integer}});
    PdaeFunctionResult result;
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs));
    // Zero means an entry with a header and no records; an entry that does not exist gives -1
    // instead.
    EXPECT_EQ(result.GetResultDataCount(QStringLiteral("g")), 0);
    // A row index past the end is an ordinary answer, not an error: a null item and an empty text,
    // with the last error left empty.
    EXPECT_EQ(result.GetResultDataItem(QStringLiteral("g"), 1), nullptr);
    EXPECT_TRUE(result.GetResultDataItemXml(QStringLiteral("g"), 1).isEmpty());
    EXPECT_TRUE(result.GetLastError().isEmpty());
}

TEST(PdaeFunctionResult, ErrorEntryReplacesTheCallsEntriesWhileDerivedEntriesStay)
{
    PdaeFunctionResult result;
    MemoryRecordset first({{"Id", FieldType::Integer}}, {{qint64(1)}});
    MemoryRecordset second({{"Id", FieldType::Integer}}, {{qint64(2)}});
    // The tag "g.1" stands for an entry derived from "g". It is added first so that the later
    // removal is seen to compare whole tags: a match by prefix would take this entry away too.
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g.1"), first));
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), second));
    ASSERT_TRUE(result.AddFunctionResult_Info(QStringLiteral("g"), 3));
    ASSERT_TRUE(result.AddFunctionResult_Info(QStringLiteral("other"), 1));
    EXPECT_EQ(entriesOf(result), QStringList({"g.1:data", "g:data", "g:info", "other:info"}));
    EXPECT_EQ(result.GetResultType(QStringLiteral("g")), DBAE_OUTPUT_DATA); // the first entry of the tag

    ASSERT_TRUE(result.AddFunctionResult_Error(QStringLiteral("g"), 5, QStringLiteral("broken <here>"),
                                               QStringLiteral("PelkDAE")));
    // The error removes both the data and the info entry of "g" and goes to the end of the
    // document, not to the place of the entries it replaces. Tags of other calls keep their order.
    EXPECT_EQ(entriesOf(result), QStringList({"g.1:data", "other:info", "g:error"}));
    EXPECT_EQ(result.GetResultDataXml(QStringLiteral("g")),
              QStringLiteral("<data guid=\"g\" type=\"error\"><row index=\"0\"><col name=\"number\" value=\"5\"/>"
                             "<col name=\"description\" value=\"broken &lt;here&gt;\"/>"
                             "<col name=\"source\" value=\"PelkDAE\"/></row></data>"));
    EXPECT_EQ(result.GetResultDataItem(QStringLiteral("other"), 0)->GetItemValueByName(QStringLiteral("return")),
              QStringLiteral("1"));
    // An info entry has the single row 0, which carries the "return" column. As the count is
    // always one less than the number of rows, it comes to 0 here although a value is present.
    EXPECT_EQ(result.GetResultDataCount(QStringLiteral("other")), 0);
}

TEST(PdaeFunctionResult, EveryErrorEntryIsRaisedAsAFailure)
{
    // A number of 0 in the expectation means that RaiseResultError must return normally. No raised
    // error can carry 0, as an entry that says 0 is turned into -1.
    struct Case
    {
        const char *name;
        QString entry;       // the "data" element under the root
        qint32 number;       // 0: nothing raised
        QString description;
        QString source;
    };
    // The number is read from its leading digits after skipping blanks, so " 12abc" gives 12. A 0
    // or a missing row gives -1, and a missing description gets a standard text. The type is
    // compared without regard to case, the tag with it: "ERROR" raises, while "G" is not found
    // when "g" is asked for.
    const std::vector<Case> cases = {
        {"full", "<data guid='g' type='error'><row index='0'><col name='number' value='-2147217900'/>"
                 "<col name='description' value='bad'/><col name='source' value='db'/></row></data>",
         -2147217900, "bad", "db"},
        {"leading number", "<data guid='g' type='ERROR'><row index='0'><col name='number' value=' 12abc'/>"
                           "<col name='description' value='x'/></row></data>",
         12, "x", ""},
        {"number 0 with text", "<data guid='g' type='error'><row index='0'><col name='number' value='0'/>"
                               "<col name='description' value='why'/></row></data>",
         -1, "why", ""},
        {"number 0, no texts", "<data guid='g' type='error'><row index='0'><col name='number' value='0'/>"
                               "<col name='description' value=''/><col name='source' value=''/></row></data>",
         -1, "数据库函数调用失败，但没有给出原因。", ""},
        {"no row", "<data guid='g' type='error'/>", -1, "数据库函数调用失败，但没有给出原因。", ""},
        {"data entry", "<data guid='g' type='data'><row index='0'><col name='number' value='5'/></row></data>", 0,
         {}, {}},
        {"other tag", "<data guid='G' type='error'/>", 0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PdaeFunctionResult result;
        ASSERT_TRUE(result.Parse(QStringLiteral("<result>") + c.entry + QStringLiteral("</result>")));
        try {
            result.RaiseResultError(QStringLiteral("g"));
            // Reached when nothing was thrown, which is right for the cases with number 0 alone;
            // for the others this comparison is what reports the missing exception.
            EXPECT_EQ(c.number, 0) << "nothing raised";
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.description);
            EXPECT_EQ(e.source().toString(), c.source);
        }
    }
}

TEST(PdaeFunctionResult, TypesAndLookUpsOfEntries)
{
    PdaeFunctionResult result;
    ASSERT_TRUE(result.Parse(QStringLiteral("<answer><data guid='a' type='ERROR'/><data guid='b'/>"
                                            "<data guid='c' type='odd'/><data guid='d' type='File'/>"
                                            "<data guid='e' type='info'/></answer>")));
    struct Case
    {
        QString guid;
        qint32 type;
    };
    // An entry without a type attribute counts as data, 0, while an unknown word gives -1, the
    // same answer as a tag that is not there. "A" fails because tags are case-sensitive, although
    // type words such as "ERROR" and "File" are not.
    for (const Case &c : std::vector<Case>{{"a", 2}, {"b", 0}, {"c", -1}, {"d", 1}, {"e", 3}, {"A", -1}, {"x", -1}}) {
        SCOPED_TRACE(c.guid.toStdString());
        EXPECT_EQ(result.GetResultType(c.guid), c.type);
        // An unknown type or tag is not recorded as an error by GetResultType, unlike the count
        // and the text lookups further down, so the caller has to test the answer itself.
        EXPECT_TRUE(result.GetLastError().isEmpty());
    }

    EXPECT_EQ(result.GetResultDataCount(QStringLiteral("x")), -1);
    EXPECT_EQ(result.GetLastError(), QStringLiteral("PdaeFunctionResult:Specified data not found - x.(ERR#: -1)"));
    // The entry "b" exists but has no row at all, so rows minus header gives 0 - 1 = -1. The
    // number alone does not tell this from an absent tag.
    EXPECT_EQ(result.GetResultDataCount(QStringLiteral("b")), -1); // an entry without rows
    EXPECT_TRUE(result.GetResultDataXml(QStringLiteral("x")).isEmpty());
    // This message leaves out the tag, while the one from the count names it. Code that compares
    // these texts depends on the difference.
    EXPECT_EQ(result.GetLastError(), QStringLiteral("PdaeFunctionResult:Specified data not found.(ERR#: -1)"));
    EXPECT_FALSE(result.ChangeResultDataGUID(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(result.GetLastError(), QStringLiteral("PdaeFunctionResult:Specified data not found.(ERR#: -1)"));
}

TEST(PdaeFunctionResult, ChangingATagRenamesTheFirstEntryOnly)
{
    PdaeFunctionResult result;
    result.AddFunctionResult_Info(QStringLiteral("g.1"), 1);
    result.AddFunctionResult_Info(QStringLiteral("g.1"), 2);
    // With two entries under one tag the rename stops after the first, and both keep their places.
    // A caller who wants the second renamed has to call again.
    ASSERT_TRUE(result.ChangeResultDataGUID(QStringLiteral("g.1"), QStringLiteral("g")));
    EXPECT_EQ(entriesOf(result), QStringList({"g:info", "g.1:info"}));
}

TEST(PdaeFunctionResult, MergeAppendsCopiesOfEveryEntry)
{
    PdaeFunctionResult receiver;
    receiver.SetResultGUID(QStringLiteral("T"));
    receiver.AddFunctionResult_Info(QStringLiteral("g"), 1);
    PdaeFunctionResult source;
    // The name and the tag of a result sit on the root element, and a merge copies what is below
    // the root. The receiver's name therefore stays empty.
    source.SetResultName(QStringLiteral("not taken"));
    source.AddFunctionResult_Info(QStringLiteral("g"), 2);
    source.AddFunctionResult_Error(QStringLiteral("h"), 7, QStringLiteral("x"));

    ASSERT_TRUE(receiver.MergeResult(source));
    // Equal tags are not joined or replaced in a merge. Lookups return the first match, so the
    // receiver's own "g", with the value 1, hides the copy that has 2.
    EXPECT_EQ(entriesOf(receiver), QStringList({"g:info", "g:info", "h:error"}));
    EXPECT_EQ(receiver.GetResultDataItem(QStringLiteral("g"), 0)->GetItemValueByName(QStringLiteral("return")),
              QStringLiteral("1"));
    EXPECT_TRUE(receiver.ResultName().isEmpty());
    EXPECT_EQ(entriesOf(source), QStringList({"g:info", "h:error"}));

    // Merging a result into itself must work on the entries present at the start. If the loop also
    // met the copies it appends, it would never come to an end; here two entries become exactly
    // four.
    ASSERT_TRUE(source.MergeResult(source));
    EXPECT_EQ(entriesOf(source), QStringList({"g:info", "h:error", "g:info", "h:error"}));
}

TEST(PdaeFunctionResult, MergingDataEntriesKeptAsTextKeepsEveryEntryInOrder)
{
    // Gives a record set of one text column and one record, so each data entry can be recognised
    // by its value after the merges.
    const auto data = [](const QString &value) {
        return MemoryRecordset({{"Text", FieldType::VarWChar}}, {{value}});
    };
    // A transaction's shape: an entry in the document, then data kept as text, then again an entry
    // in the document, then data once more.
    PdaeFunctionResult total;
    total.SetResultGUID(QStringLiteral("T"));
    PdaeFunctionResult info;
    info.AddFunctionResult_Info(QStringLiteral("i1"), 1);
    ASSERT_TRUE(total.MergeResult(info));
    PdaeFunctionResult first;
    MemoryRecordset firstRows = data(QStringLiteral("a&b"));
    ASSERT_TRUE(first.AddFunctionResult_Data(QStringLiteral("d1"), firstRows));
    ASSERT_TRUE(total.MergeResult(first));
    PdaeFunctionResult error;
    error.AddFunctionResult_Error(QStringLiteral("e1"), 7, QStringLiteral("x"));
    ASSERT_TRUE(total.MergeResult(error));
    PdaeFunctionResult second;
    MemoryRecordset secondRows = data(QStringLiteral("中文"));
    ASSERT_TRUE(second.AddFunctionResult_Data(QStringLiteral("d2"), secondRows));
    ASSERT_TRUE(total.MergeResult(second));
    PdaeFunctionResult third;
    MemoryRecordset thirdRows = data(QStringLiteral("c"));
    ASSERT_TRUE(third.AddFunctionResult_Data(QStringLiteral("d3"), thirdRows));
    ASSERT_TRUE(total.MergeResult(third));

    QString saved;
    // Saving comes before the first look at the total's document, because looking takes the text
    // entries in. Done the other way round, the mixed state of text and document entries would
    // never be saved here.
    ASSERT_TRUE(total.Save(saved)) << total.GetLastError().toStdString();
    PdaeFunctionResult readBack;
    ASSERT_TRUE(readBack.Parse(saved));
    EXPECT_EQ(entriesOf(readBack), QStringList({"i1:info", "d1:data", "e1:error", "d2:data", "d3:data"}));
    // Now the total itself is asked, and its document must arrive at the same order as the text
    // written earlier.
    EXPECT_EQ(entriesOf(total), entriesOf(readBack));
    EXPECT_EQ(rowOf(total, QStringLiteral("d1"), 1), std::vector<Col>({{QStringLiteral("text"), QStringLiteral("a&b")}}));
    EXPECT_EQ(rowOf(total, QStringLiteral("d2"), 1), std::vector<Col>({{QStringLiteral("text"), QStringLiteral("中文")}}));
    // The sources keep their own entries.
    EXPECT_EQ(entriesOf(second), QStringList({"d2:data"}));

    // A source whose text would not read back fails the saving of the whole.
    const QString odd = QStringLiteral("a") + QChar(0x0B) + QStringLiteral("b");
    PdaeFunctionResult unreadable;
    MemoryRecordset oddRows({{odd, FieldType::VarWChar}}, {{QStringLiteral("1")}});
    ASSERT_TRUE(unreadable.AddFunctionResult_Data(QStringLiteral("d4"), oddRows));
    // Both the adding and the merging accept the bad entry; the characters are judged when the
    // text is saved. One such source then blocks the saving of the good entries too.
    ASSERT_TRUE(total.MergeResult(unreadable));
    EXPECT_FALSE(total.Save(saved));
    // The variable still held the text of the earlier save. It is emptied on failure so that a
    // caller who overlooks the answer cannot pass on an outdated result.
    EXPECT_EQ(saved, QString());
}

TEST(PdaeFunctionResult, DataEntriesReadTheSameBeforeAndAfterTheDocumentTakesThemIn)
{
    // Quotes and markup test the escaping, while tab, carriage return and line feed must become
    // references, as a parser turns them into spaces when they stand raw in an attribute. The
    // trailing "&amp;" is data, so its ampersand has to be escaped once more and come back as
    // these five characters.
    const QString awkward = QStringLiteral("a&b <c> \"d\" 'e' \t\r\n 中文 \U0001F600 ]]> &amp;");
    // The second value has a zero character in the middle. Text is cut there, so "before" arrives
    // and "after" is dropped, in the text form and the document form alike.
    const auto records = [&] {
        return MemoryRecordset({{"Text", FieldType::VarWChar}, {"Cut", FieldType::VarWChar}},
                               {{awkward, QString(QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"))}});
    };
    PdaeFunctionResult result;
    result.SetResultGUID(QStringLiteral("T&1"));
    ASSERT_TRUE(result.AddFunctionResult_Info(QStringLiteral("i"), 1));
    MemoryRecordset first = records();
    // The quote in the tag checks that the tag is escaped like a value; raw, it would end the guid
    // attribute early.
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("d\"1"), first));
    MemoryRecordset second = records();
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("d2"), second));
    QString beforeText;
    ASSERT_TRUE(result.Save(beforeText));

    // Reading an entry takes every entry into the document, in the order they were added.
    EXPECT_EQ(rowOf(result, QStringLiteral("d\"1"), 1),
              std::vector<Col>({{QStringLiteral("text"), awkward}, {QStringLiteral("cut"), QStringLiteral("before")}}));
    QString afterText;
    ASSERT_TRUE(result.Save(afterText));
    // The first text was put together from entries kept as text, the second written by the
    // document. Both must be equal to the character, otherwise the output would depend on whether
    // someone had read the result in between.
    EXPECT_EQ(beforeText, afterText);
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("i:info"), QStringLiteral("d\"1:data"),
                                              QStringLiteral("d2:data")}));

    // An entry added after the document took the others in follows them.
    MemoryRecordset third = records();
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("d3"), third));
    ASSERT_TRUE(result.AddFunctionResult_Info(QStringLiteral("j"), 2));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("i:info"), QStringLiteral("d\"1:data"),
                                              QStringLiteral("d2:data"), QStringLiteral("d3:data"),
                                              QStringLiteral("j:info")}));

    // A result holding text entries alone, and one whose document is empty.
    PdaeFunctionResult alone;
    MemoryRecordset fourth = records();
    ASSERT_TRUE(alone.AddFunctionResult_Data(QStringLiteral("g"), fourth));
    QString aloneText;
    ASSERT_TRUE(alone.Save(aloneText));
    EXPECT_TRUE(aloneText.startsWith(QStringLiteral("<result><data guid=\"g\" type=\"data\"><row index=\"0\">")))
        << aloneText.toStdString();
    PdaeFunctionResult back;
    // The text is read and written once more by a second result. An unchanged outcome shows that
    // the text form follows the conventions of the document's own writer.
    ASSERT_TRUE(back.Parse(aloneText));
    QString backText;
    ASSERT_TRUE(back.Save(backText));
    EXPECT_EQ(backText, aloneText);
}

TEST(PdaeFunctionResult, StandaloneDataFileHoldsTheRowsAndTheResultNamesIt)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("lookup.xml"));
    MemoryRecordset rs({{"Code", FieldType::VarWChar}, {"Photo", FieldType::VarBinary}},
                       {{QStringLiteral("a"), QByteArray("p")}});
    PdaeFunctionResult result;
    ASSERT_TRUE(result.AddFunctionResult_DataFile(QStringLiteral("g"), rs, fileName, dir.path()))
        << result.GetLastError().toStdString();
    const QString folder = dir.path() + u'/';
    // The entry in the result is a pointer: its single row names the file, with the file mark. The
    // records themselves go to the file alone.
    EXPECT_EQ(result.GetResultDataXml(QStringLiteral("g")),
              QStringLiteral("<data guid=\"g\" type=\"file\" datafolder=\"") + folder
                  + QStringLiteral("\"><row index=\"0\"><col name=\"file\" value=\"") + fileName
                  + QStringLiteral("\" type=\"file\"/></row></data>"));

    pelk::xml::Document file;
    ASSERT_TRUE(file.load(fileName));
    // The file has the same tag, type and folder on its root as the entry, but the rows below are
    // those of a data entry: the header first, then the record, with the photo moved to a file of
    // its own in the folder.
    EXPECT_EQ(file.documentElement().xml(),
              QStringLiteral("<data guid=\"g\" type=\"file\" datafolder=\"") + folder
                  + QStringLiteral("\"><row index=\"0\"><col name=\"code\" value=\"text\"/>"
                                   "<col name=\"photo\" value=\"binary\" type=\"file\"/></row>"
                                   "<row index=\"1\"><col name=\"code\" value=\"a\"/>"
                                   "<col name=\"photo\" value=\"Photo.000001\" type=\"file\"/></row></data>"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("Photo.000001")), QByteArray("p"));

    // A file that cannot be written leaves the entry without rows.
    MemoryRecordset empty({{"Code", FieldType::VarWChar}});
    // The directory "no" does not exist, so the file cannot be created. The answer is false, yet
    // an entry of type "file" without rows remains under the tag, and callers that list entries
    // will meet it.
    EXPECT_FALSE(result.AddFunctionResult_DataFile(QStringLiteral("h"), empty, dir.filePath(QStringLiteral("no/x.xml"))));
    EXPECT_FALSE(result.GetLastError().isEmpty());
    EXPECT_EQ(result.GetResultDataXml(QStringLiteral("h")), QStringLiteral("<data guid=\"h\" type=\"file\"/>"));
}

// Stands in for a real exporter: it notes what it was handed, alters the file name and gives the
// answer the test has set. It writes nothing to disk, so the paths under /tmp in the test are mere
// text.
class FakeExporter : public IPdaeDataExporter
{
public:
    QString GetLastError() override { return m_error; }
    // Throws when an error text is set and returns quietly otherwise. The quiet return lets the
    // test play an exporter that fails without a reason.
    void RaiseLastError() override
    {
        if (!m_error.isEmpty())
            throw pelk::Error(-7, m_error);
    }
    QString ExportTypeString() const override { return QStringLiteral("fake"); }
    void SetDataCount(qint32) override {}
    bool ClearTableBeforeExport() const override { return true; }
    void SetClearTableBeforeExport(bool) override {}
    void GetExporterInfo(QString &, QString &) override {}
    bool MatchExportType(const QString &) override { return true; }
    void SetProgressUpdater(QObject *) override {}
    // The file name comes in by reference and may be changed by the exporter. Adding the extension
    // here makes it visible whether the caller reads the name again after the call or reuses the
    // one it passed in.
    qint32 ExportData(pelk::db::Recordset *rsSrc, QString &sFilename, QString &sTableName,
                      const QString &sDataFolder) override
    {
        m_records = rsSrc;
        m_folder = sDataFolder;
        m_table = sTableName;
        sFilename += QStringLiteral(".xlsx");
        return m_answer;
    }

    // The value ExportData returns: 0 in the successful case, -1 in the failing ones.
    qint32 m_answer = 0;
    QString m_error;
    // Kept for comparing addresses and never followed, so a null record set is fine for this
    // class.
    pelk::db::Recordset *m_records = nullptr;
    QString m_folder;
    QString m_table;
};

TEST(PdaeFunctionResult, ExportEntryNamesTheFileAsTheExporterLeftIt)
{
    MemoryRecordset rs({{"Code", FieldType::VarWChar}});
    FakeExporter exporter;
    PdaeFunctionResult result;
    ASSERT_TRUE(result.AddFunctionResult_ExportFile(QStringLiteral("g"), &rs, exporter, QStringLiteral("/tmp/out"),
                                                    QStringLiteral("cases"), QStringLiteral("/tmp/f")));
    EXPECT_EQ(exporter.m_records, &rs);
    // The folder was passed without a final separator and reaches the exporter with one, so an
    // exporter can put a file name straight behind it.
    EXPECT_EQ(exporter.m_folder, QStringLiteral("/tmp/f/"));
    EXPECT_EQ(exporter.m_table, QStringLiteral("cases"));
    EXPECT_EQ(rowOf(result, QStringLiteral("g"), 0), (std::vector<Col>{{"file", "/tmp/out.xlsx", 1}}));

    exporter.m_answer = -1;
    exporter.m_error = QStringLiteral("disk full");
    EXPECT_FALSE(result.AddFunctionResult_ExportFile(QStringLiteral("h"), nullptr, exporter, QStringLiteral("x"), {}));
    // The number and the text thrown by the exporter's RaiseLastError both show up in the result's
    // message, -7 in this case.
    EXPECT_EQ(result.GetLastError(), QStringLiteral("PdaeFunctionResult:disk full(ERR#: -7)"));

    // A failed export is a failure even when the exporter holds no error.
    exporter.m_error.clear();
    // With its text cleared the exporter throws nothing, and the failure is known from the answer
    // -1 alone. The message then has to be supplied by the result, with the number -1.
    EXPECT_FALSE(result.AddFunctionResult_ExportFile(QStringLiteral("i"), nullptr, exporter, QStringLiteral("x"), {}));
    EXPECT_EQ(result.GetLastError(), QStringLiteral("PdaeFunctionResult:数据导出失败：导出程序返回 -1，"
                                                    "但没有给出原因。(ERR#: -1)"));
}

TEST(PdaeFunctionResult, TextThatWouldNotReadBackFailsSavingAndReading)
{
    struct Case
    {
        const char *name;
        QString column;
        const char *unreadable; // the character the error names; nullptr: reads back
    };
    // The readable cases guard against refusing too much. U+2000B is stored as the pair D840 DC0B,
    // so a check on the low byte would take it for U+000B. "&#x0B;" is literal text whose
    // ampersand gets escaped, and U+FFFD is allowed although its two neighbours above are not.
    const Case cases[] = {
        {"vertical tab", QStringLiteral("a\u000Bb"), "000B"},
        {"start of heading", QStringLiteral("\u0001"), "0001"},
        {"U+FFFE", QStringLiteral("a\uFFFEb"), "FFFE"},
        {"U+FFFF", QStringLiteral("\uFFFF"), "FFFF"},
        {"tab, written as a reference", QStringLiteral("a\tb"), nullptr},
        {"line feed and carriage return", QStringLiteral("a\n\rb"), nullptr},
        {"replacement character", QStringLiteral("a\uFFFDb"), nullptr},
        {"outside the basic plane", QStringLiteral("a\U0002000Bb"), nullptr},
        {"markup", QStringLiteral("&#x0B;<>\""), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Column names come from the database as they are.
        MemoryRecordset rs({{c.column, FieldType::Integer}}, {{qint64(1)}});
        // An entry written to a file of its own must read back too: none is written that would not.
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("entry.xml"));
        PdaeFunctionResult toFile;
        // Writing to a file judges the characters at once, because the file is complete when the
        // call returns. The next check makes sure that no file is left behind after a refusal.
        EXPECT_EQ(toFile.AddFunctionResult_DataFile(QStringLiteral("g"), rs, fileName), !c.unreadable)
            << toFile.GetLastError().toStdString();
        EXPECT_EQ(QFileInfo::exists(fileName), !c.unreadable);
        // The data file call has consumed the records. Without going back to the first one, the
        // entry below would hold a header and no record.
        rs.moveFirst();
        PdaeFunctionResult result;
        // Adding succeeds for the unreadable names too. The fault appears when text leaves the
        // result, in Save, or when it is read, in ReadBack.
        ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs));
        // Starts with a recognisable text so that the emptying on failure can be seen.
        QString xml = QStringLiteral("stale");
        if (!c.unreadable) {
            ASSERT_TRUE(result.Save(xml)) << result.GetLastError().toStdString();
            pelk::xml::Document doc;
            EXPECT_TRUE(doc.loadXml(xml)) << xml.toStdString();
            EXPECT_TRUE(result.ReadBack());
            EXPECT_EQ(rowOf(result, QStringLiteral("g"), 1), (std::vector<Col>{{c.column.toLower(), "1"}}));
            continue;
        }
        EXPECT_FALSE(result.Save(xml));
        EXPECT_EQ(xml, QString());
        const QString error = QStringLiteral("PdaeFunctionResult:数据库返回的数据中含有 XML 不能表示的字符，"
                                             "请改正这条数据：U+")
                              + QLatin1String(c.unreadable) + QStringLiteral(".(ERR#: -1)");
        EXPECT_EQ(result.GetLastError(), error);
        EXPECT_EQ(toFile.GetLastError(), error);
        // The same character is met on the way in this time, and the message has its own wording
        // for that.
        EXPECT_FALSE(result.ReadBack());
        EXPECT_TRUE(result.GetLastError().startsWith(QStringLiteral("PdaeFunctionResult:无法读回查询结果：")))
            << result.GetLastError().toStdString();
        // Reading does not lose the entry: saving still fails.
        EXPECT_FALSE(result.Save(xml));
        EXPECT_EQ(result.GetLastError(), error);
    }
}

TEST(PdaeFunctionResult, EverySaveGivesTheDocumentsTextAndTextsSavedEarlierStayAsTheyWere)
{
    const auto records = [] { return MemoryRecordset({{"N", FieldType::Integer}}, {{qint64(1)}, {qint64(2)}}); };
    QTemporaryDir dir;
    PdaeFunctionResult result;
    // QString shares its buffer between copies. If the result went on writing into a buffer it had
    // already handed out, both of two plain copies would change together, so the second is built
    // from the raw characters and owns its memory.
    std::vector<std::pair<QString, QString>> saved; // each text saved, and a copy of it made at once
    // An ASSERT in here leaves the lambda and not the whole test. The positions used further down
    // count the calls in order: 0 for the first save, 3 for the one named "long head".
    const auto save = [&](const char *step) {
        SCOPED_TRACE(step);
        QString text;
        ASSERT_TRUE(result.Save(text)) << result.GetLastError().toStdString();
        saved.emplace_back(text, QString(text.constData(), text.size()));
        // The text a document writes once it has read the result.
        PdaeFunctionResult read;
        ASSERT_TRUE(read.Parse(text)) << text.toStdString();
        QString written;
        ASSERT_TRUE(read.Save(written));
        // The reference is produced by reading the text into a fresh result and letting its
        // document write it. This holds after each step, whichever mix of text and document
        // entries the result has at that moment.
        EXPECT_EQ(written, text);
    };
    const auto addData = [&](const QString &guid) {
        MemoryRecordset rs = records();
        ASSERT_TRUE(result.AddFunctionResult_Data(guid, rs)) << result.GetLastError().toStdString();
    };

    addData(QStringLiteral("a"));
    save("one entry");
    save("saved again");
    EXPECT_EQ(saved[1].first, saved[0].first);
    addData(QStringLiteral("b"));
    save("an entry after saving");
    // A root start tag longer than the room kept in front of the entries, then a shorter one.
    result.SetResultGUID(QString(300, u'&'));
    save("long head");
    result.SetResultGUID(QStringLiteral("T"));
    save("short head");
    ASSERT_TRUE(result.AddFunctionResult_Info(QStringLiteral("i"), 1));
    save("entries taken into the document");
    addData(QStringLiteral("c"));
    save("an entry after the document took the others");
    // An entry that fails leaves the others as they were.
    MemoryRecordset bad({{"no/name", FieldType::LongVarBinary, true}}, {{QByteArray("x")}});
    // This add answers false, where the missing folder in the earlier test gave a column marked 2
    // and the answer true. The output started for the entry has to be withdrawn completely, which
    // the comparison of the last two saves shows.
    EXPECT_FALSE(result.AddFunctionResult_Data(QStringLiteral("d"), bad, dir.path()));
    save("after a failed entry");
    EXPECT_EQ(saved.back().first, saved[saved.size() - 2].first);

    EXPECT_EQ(entriesOf(result), QStringList({"a:data", "b:data", "i:info", "c:data"}));
    QString longHead = QStringLiteral("<result guid=\"");
    for (int i = 0; i < 300; ++i)
        longHead += QStringLiteral("&amp;");
    EXPECT_TRUE(saved[3].first.startsWith(longHead + QStringLiteral("\"><data guid=\"a\" type=\"data\">")))
        << saved[3].first.toStdString();
    // Compared at the very end, after the later entries, the head changes and the failed add, as
    // each of these might have written into a buffer shared with a text saved before.
    for (const auto &[text, copy] : saved)
        EXPECT_EQ(text, copy);
}

TEST(PdaeFunctionResult, DocumentSavesParsesAndStartsOver)
{
    PdaeFunctionResult result;
    QString xml;
    ASSERT_TRUE(result.Save(xml));
    // An untouched result already has a root and saves without an error.
    EXPECT_EQ(xml, QStringLiteral("<result/>"));
    EXPECT_TRUE(result.ResultGUID().isEmpty());
    result.SetResultGUID(QStringLiteral("T1"));
    result.SetResultName(QStringLiteral("addcase"));
    ASSERT_TRUE(result.Save(xml));
    EXPECT_EQ(xml, QStringLiteral("<result guid=\"T1\" name=\"addcase\"/>"));

    // A handle on the current document, held across the parse. Parsing has to put a new document
    // in place; clearing the old one would empty it under the holder's hands.
    const pelk::xml::Document held = result.ResultXMLDOMDoc();
    // A parse that fails does not bring the former content back. The result starts over as a bare
    // root, without the tag and name set before.
    EXPECT_FALSE(result.Parse(QStringLiteral("<result>")));
    EXPECT_EQ(result.GetLastError(), QStringLiteral("PdaeFunctionResult:Failed to load Xml Param.(ERR#: -1)"));
    ASSERT_TRUE(result.Save(xml));
    EXPECT_EQ(xml, QStringLiteral("<result/>"));
    EXPECT_EQ(held.documentElement().attribute(QStringLiteral("guid")), QStringLiteral("T1")); // the holder's stays

    ASSERT_TRUE(result.Parse(QStringLiteral("<other guid='R'><data guid='g' type='info'><row index='0'>"
                                            "<col name='return' value='4'/></row></data></other>")));
    EXPECT_EQ(result.ResultGUID(), QStringLiteral("R"));
    EXPECT_EQ(result.GetResultType(QStringLiteral("g")), DBAE_OUTPUT_INFO);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.xml"));
    ASSERT_TRUE(result.SaveToFile(path));
    PdaeFunctionResult back;
    // The saved bytes are decoded as UTF-8 before parsing, the encoding the file is expected to
    // have.
    ASSERT_TRUE(back.Parse(QString::fromUtf8(fileBytes(path))));
    EXPECT_EQ(back.GetResultDataCount(QStringLiteral("g")), 0);
    EXPECT_EQ(back.ResultGUID(), QStringLiteral("R"));
}



// Rows a backend stored are written from their cells, a record set of the columns written last by
// their shared list: each layout's text must be the one its values give, binary columns anywhere in
// the row, and must read back to the values' texts.
TEST(PdaeFunctionResult, StoredRowsAreWrittenAsTheirValuesAre)
{
    using Kind = pelk::db::StoredRows::Kind;
    // One stored value before it is packed. The kind decides which member counts: the bytes for
    // texts, dates and binary data, the integer for numbers and also for booleans, the variant for
    // values kept as they are.
    struct Cell
    {
        Kind kind;
        QByteArray bytes; // Text, Date, Bytes
        qint64 integer = 0;
        double real = 0;
        QVariant variant;
    };
    const auto make = [](Kind kind, QByteArray bytes = {}, qint64 integer = 0, double real = 0, QVariant variant = {}) {
        return Cell{kind, std::move(bytes), integer, real, std::move(variant)};
    };
    // Without a size the text ends at its first zero byte. Texts with a zero inside must state
    // their length, such as 7 for "nul", the zero and "cut".
    const auto text = [](const char *utf8, qsizetype size = -1) {
        return Cell{Kind::Text, size < 0 ? QByteArray(utf8) : QByteArray(utf8, size), 0, 0, {}};
    };
    const std::vector<std::vector<Cell>> texts = {
        {text("plain"), text("O'Neil & <Co> \"q\""), text("中文 & <中>"), text("tab\there\nline\rcr"),
         text("nul\0cut", 7), text("\x01ctl\x1f"), text(""), make(Kind::Null),
         // Beyond ASCII: characters of two, three and four bytes, those a decoder may treat apart,
         // those XML cannot carry, and bytes that are no UTF-8, alone and behind markup.
         text("é中文𝄞"), text("a&b \"中\""), text("中\tx"), text("\xEF\xBB\xBF中"), text("中\xEF\xBF\xBE"),
         text("\xEF\xB7\x90\xF0\x9F\xBF\xBF"), text("中\x80"), text("\xE4\xB8"), text("\xC0\xAF"),
         text("\xED\xA0\x80"), text("\xF4\x90\x80\x80\xF5"), text("中\0后", 7),
         // Longer than a row is given room for at once.
         Cell{Kind::Text, QByteArray(70000, 'x') + "<&>", 0, 0, {}}},
    };
    // A set of columns. The position of the binary column varies between the layouts because it is
    // written differently from its neighbours, and the text around it has to join up wherever it
    // stands.
    struct Layout
    {
        const char *name;
        QList<MemoryRecordset::Column> columns;
    };
    const std::vector<Layout> layouts = {
        {"binary between", {{"Id", FieldType::BigInt}, {"Photo", FieldType::LongVarBinary, true},
                            {"Name", FieldType::VarWChar}, {"Amount", FieldType::Double}}},
        {"binary last", {{"Name", FieldType::VarWChar}, {"Opened", FieldType::DBTimeStamp},
                         {"Photo", FieldType::VarBinary}}},
        {"binary first", {{"Photo", FieldType::LongVarBinary, true}, {"Flag", FieldType::Boolean},
                          {"Name", FieldType::VarWChar}, {"Kept", FieldType::DBDate}}},
        {"ordinary only", {{"Name", FieldType::VarWChar}, {"Other", FieldType::VarWChar}}},
        {"every kind, no binary", {{"Id", FieldType::BigInt}, {"Name", FieldType::VarWChar}, {"Amount", FieldType::Double},
                                   {"Opened", FieldType::DBTimeStamp}, {"Flag", FieldType::Boolean}}},
        {"a value kept as a variant", {{"Name", FieldType::VarWChar}, {"Kept", FieldType::DBDate},
                                       {"Id", FieldType::BigInt}}},
    };
    // The cell a column of that type holds in row r; texts go round the list above.
    const auto cellOf = [&](FieldType type, int r) -> Cell {
        switch (type) {
        case FieldType::BigInt:
            return r % 4 == 3 ? make(Kind::Null) : make(Kind::Integer, {}, qint64(r) * -1000003);
        case FieldType::Double:
            return r % 4 == 2 ? make(Kind::Null) : make(Kind::Double, {}, 0, r + 0.1);
        case FieldType::Boolean:
            return make(Kind::Boolean, {}, r % 2);
        case FieldType::DBTimeStamp:
            // One stored date in three is not a date at all. Writing straight from the cell must
            // treat it just as the route over the value does.
            return r % 3 == 0 ? make(Kind::Date, "2024-02-29 23:59:59")
                : r % 3 == 1  ? make(Kind::Date, "not a date")
                              : make(Kind::Null);
        case FieldType::DBDate:
            return make(Kind::Variant, {}, 0, 0, QVariant(QDate(2001, 2, 3).addDays(r)));
        case FieldType::LongVarBinary:
        case FieldType::VarBinary:
            return make(Kind::Bytes, QByteArray("\0\1<", 3));
        default:
            return texts[0][std::size_t(r) % texts[0].size()];
        }
    };
    // There are 21 texts in the list, so 24 rows reach each of them and begin the round again.
    // Whoever adds more than three texts has to raise this number.
    constexpr int rowCount = 24;
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Builds new rows for each use, since the record set takes them over. Cells are added
        // record by record, one for each column in the order of the layout, which is how the given
        // column count divides them into rows.
        const auto packed = [&] {
            auto rows = std::make_unique<pelk::db::PackedRows>(qint32(layout.columns.size()));
            for (int r = 0; r < rowCount; ++r) {
                for (const MemoryRecordset::Column &column : layout.columns) {
                    const Cell c = cellOf(column.type, r);
                    switch (c.kind) {
                    case Kind::Null: rows->addNull(); break;
                    case Kind::Integer: rows->addInteger(c.integer); break;
                    case Kind::Boolean: rows->addBoolean(c.integer != 0); break;
                    case Kind::Double: rows->addDouble(c.real); break;
                    case Kind::Text: rows->addText(c.bytes); break;
                    case Kind::Date: rows->addDate(c.bytes); break;
                    case Kind::Bytes: rows->addBytes(c.bytes); break;
                    case Kind::Variant: rows->addVariant(c.variant); break;
                    }
                }
            }
            return rows;
        };
        // The same rows as values, as the stored set gives them.
        QList<QVariantList> values;
        {
            MemoryRecordset stored(layout.columns, packed());
            for (; !stored.atEnd(); stored.moveNext()) {
                QVariantList row;
                for (qint32 c = 0; c < stored.fieldCount(); ++c)
                    row.append(stored.field(c).value());
                values.append(row);
            }
        }
        const auto saved = [](MemoryRecordset &rs) {
            PdaeFunctionResult result;
            EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs)) << result.GetLastError().toStdString();
            QString xml;
            EXPECT_TRUE(result.Save(xml)) << result.GetLastError().toStdString();
            return xml;
        };
        // A copy of the columns that shares nothing with the layout's list.
        QList<MemoryRecordset::Column> copied;
        // Building the string from its characters forces new memory, where a plain copy would
        // share the name with the layout. The expected text thus cannot profit from something
        // remembered for the shared list.
        for (const MemoryRecordset::Column &column : layout.columns)
            copied.append({QString(column.name.data(), column.name.size()), column.type, column.isLong, column.definedSize});
        MemoryRecordset asValues(copied, values);
        const QString expected = saved(asValues);
        // Both runs use the layout's own column list. The first meets it fresh and the second
        // finds it as the one written last, and neither may change the text.
        for (int run = 0; run < 2; ++run) {
            MemoryRecordset stored(layout.columns, packed());
            EXPECT_EQ(saved(stored), expected) << run;
        }
        PdaeFunctionResult back;
        ASSERT_TRUE(back.Parse(expected));
        for (int r = 0; r < rowCount; ++r) {
            const auto row = back.GetResultDataItem(QStringLiteral("g"), r + 1);
            ASSERT_TRUE(row) << r;
            for (qint32 c = 0; c < layout.columns.size(); ++c) {
                const bool binary = layout.columns.at(c).type == FieldType::LongVarBinary
                    || layout.columns.at(c).type == FieldType::VarBinary;
                // The expected text follows the steps a value goes through: converted, cleaned of
                // characters XML cannot carry, cut at the first zero character and trimmed of
                // outer spaces. The stored "nul", zero, "cut" is therefore looked for as "nul".
                const QString want = binary ? QStringLiteral("(skipped)")
                                            : pelk::xml::trimSpaces(pelk::xml::cleanText(
                                                PdaeFunctionResult::ValueText(values[r][c])).section(QChar(u'\0'), 0, 0));
                EXPECT_EQ(row->GetItemValueByName(layout.columns.at(c).name.toLower()), want) << r << ' ' << c;
            }
        }
    }
}

// A result read from text keeps what only the document's writer knows of (here a namespace declared
// on the root) when entries are added and it is saved; a fresh one writes its bare root.
TEST(PdaeFunctionResult, AResultReadFromTextIsSavedByItsDocument)
{
    PdaeFunctionResult result;
    ASSERT_TRUE(result.Parse(QStringLiteral("<result xmlns:x=\"urn:x\"/>")));
    MemoryRecordset rs({{"N", FieldType::Integer}}, {{qint64(7)}});
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("g"), rs));
    QString xml;
    ASSERT_TRUE(result.Save(xml)) << result.GetLastError().toStdString();
    // The namespace declaration survives because the document writes the root here. A root put
    // together from the tag and the name alone would lose it.
    EXPECT_EQ(xml, QStringLiteral("<result xmlns:x=\"urn:x\"><data guid=\"g\" type=\"data\"><row index=\"0\">"
                                  "<col name=\"n\" value=\"integer\"/></row><row index=\"1\"><col name=\"n\" "
                                  "value=\"7\"/></row></data></result>"));
    // After the reset nothing of the parsed root may remain; the next save begins with the bare
    // "result" tag again.
    result.Reset();
    MemoryRecordset again({{"N", FieldType::Integer}}, {{qint64(8)}});
    ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("h"), again));
    ASSERT_TRUE(result.Save(xml));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<result><data guid=\"h\""))) << xml.toStdString();
    EXPECT_TRUE(result.ResultGUID().isEmpty());
    EXPECT_EQ(result.ResultXMLDOMDoc().documentElement().nodeName(), QStringLiteral("result"));
}

TEST(PdaeFunctionResult, LookUpsAnswerFromEntriesKeptAsTextAsTheDocumentWould)
{
    const QString awkward = QStringLiteral("a&b <c> \"d\" 'e' \t\r\n 中文 \U0001F600 ]]> &amp;");
    const QString cut = QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after");
    const auto records = [&] {
        return MemoryRecordset({{"Text", FieldType::VarWChar},
                                {"Cut", FieldType::VarWChar},
                                {"Padded", FieldType::VarWChar},
                                {"ID", FieldType::Integer},
                                {"Memo", FieldType::LongVarWChar, true},
                                {"Photo", FieldType::LongVarBinary, true}},
                               {{awkward, cut, QStringLiteral("  x y  "), qint64(7), QStringLiteral("m"), QByteArray("p")},
                                {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
    };
    // The same entries in two results; the twin's document takes them in before anything is read.
    const auto fill = [&](PdaeFunctionResult &result) {
        MemoryRecordset first = records();
        EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("d\"1"), first));
        MemoryRecordset none({{"A", FieldType::VarWChar}}, QList<QVariantList>());
        EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("none"), none));
        MemoryRecordset noColumns(QList<MemoryRecordset::Column>{}, QList<QVariantList>{QVariantList()});
        EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("bare"), noColumns));
        MemoryRecordset again({{"A", FieldType::VarWChar}}, {{QStringLiteral("second")}});
        EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("d\"1"), again));
        MemoryRecordset nul({{"A", FieldType::VarWChar}}, {{QStringLiteral("1")}});
        EXPECT_TRUE(result.AddFunctionResult_Data(QStringLiteral("n") + QChar(u'\0') + QStringLiteral("ul"), nul));
        PdaeFunctionResult other;
        MemoryRecordset merged = records();
        EXPECT_TRUE(other.AddFunctionResult_Data(QStringLiteral("merged"), merged));
        EXPECT_TRUE(result.MergeResult(other));
    };
    PdaeFunctionResult text;
    fill(text);
    QString savedBefore;
    ASSERT_TRUE(text.Save(savedBefore));
    PdaeFunctionResult document;
    fill(document);
    // Asking for the document is what makes the twin take its entries in; the check also proves
    // that they arrived. The other result must not be asked for its document before the lookups,
    // or both would answer in the same way.
    ASSERT_FALSE(document.ResultXMLDOMDoc().documentElement().firstChild().isNull());

    const QStringList guids{QStringLiteral("d\"1"), QStringLiteral("none"),   QStringLiteral("bare"),
                            QStringLiteral("n"),    QStringLiteral("merged"), QStringLiteral("absent")};
    for (const QString &guid : guids) {
        SCOPED_TRACE(guid.toStdString());
        EXPECT_EQ(text.GetResultType(guid), document.GetResultType(guid));
        EXPECT_EQ(text.GetResultDataCount(guid), document.GetResultDataCount(guid));
        // The errors are compared after the count and again after the text, because for "absent"
        // the two calls leave different messages.
        EXPECT_EQ(text.GetLastError(), document.GetLastError());
        EXPECT_EQ(text.GetResultDataXml(guid), document.GetResultDataXml(guid));
        EXPECT_EQ(text.GetLastError(), document.GetLastError());
        EXPECT_EQ(text.GetResultDataItemXml(guid, 1), document.GetResultDataItemXml(guid, 1));
        const auto fromText = text.GetResultDataItem(guid, 1);
        const auto fromDocument = document.GetResultDataItem(guid, 1);
        ASSERT_EQ(bool(fromText), bool(fromDocument));
        if (fromText) {
            QString a, b;
            ASSERT_TRUE(fromText->Save(a));
            ASSERT_TRUE(fromDocument->Save(b));
            EXPECT_EQ(a, b);
        }
    }
    EXPECT_TRUE(text.GetResultDataItemXml(QStringLiteral("d\"1"), 1)
                    .startsWith(QStringLiteral("<row index=\"1\"><col name=\"text\" value=\"a&amp;b &lt;c&gt; &quot;d")));
    // Values read from the text are trimmed and cut as the document does it: "  x y  " gives "x y"
    // and the zero character ends the second column.
    EXPECT_EQ(rowOf(text, QStringLiteral("d\"1"), 1),
              std::vector<Col>({{QStringLiteral("text"), awkward},
                                {QStringLiteral("cut"), QStringLiteral("before")},
                                {QStringLiteral("padded"), QStringLiteral("x y")},
                                {QStringLiteral("id"), QStringLiteral("7")},
                                {QStringLiteral("memo"), QStringLiteral("(skipped)"), DBAE_COLUMN_FILE},
                                {QStringLiteral("photo"), QStringLiteral("(skipped)"), DBAE_COLUMN_FILE}}));
    // Reading from the text leaves the result as it was; rows past the first come from the document.
    EXPECT_TRUE(text.ReadBack());
    QString savedAfter;
    ASSERT_TRUE(text.Save(savedAfter));
    // The lookups must not have changed the entries they read from.
    EXPECT_EQ(savedAfter, savedBefore);
    EXPECT_EQ(text.GetResultDataItemXml(QStringLiteral("d\"1"), 2), document.GetResultDataItemXml(QStringLiteral("d\"1"), 2));
    QString documentText;
    ASSERT_TRUE(document.Save(documentText));
    EXPECT_EQ(documentText, savedBefore);
}

TEST(PdaeFunctionResult, ALongResultOfShortValuesAnswersAsTheDocumentDoes)
{
    // More text than any one value may be, in many short values; and one value longer than that.
    QList<QVariantList> many;
    // Each record is short, but 20000 of them together exceed the limit for a single value. A
    // limit wrongly applied to the whole text would show here.
    for (qint32 i = 0; i < 20000; ++i)
        many.append({qint64(i), QStringLiteral("王小明 & <%1> ").arg(i).repeated(4)});
    // One character over the limit, the smallest value that is too long.
    const QString longValue(pelk::storedtext::kLongestText + 1, u'x');
    for (const bool withLongValue : {false, true}) {
        SCOPED_TRACE(withLongValue ? "one long value" : "short values");
        QList<QVariantList> rows = many;
        if (withLongValue)
            rows.append({qint64(-1), longValue});
        MemoryRecordset records({{"ID", FieldType::Integer}, {"Name", FieldType::VarWChar}}, rows);
        PdaeFunctionResult result;
        ASSERT_TRUE(result.AddFunctionResult_Data(QStringLiteral("S1"), records));
        QString text;
        ASSERT_TRUE(result.Save(text));
        EXPECT_GT(text.size(), pelk::storedtext::kLongestText);
        ASSERT_TRUE(result.ReadBack()) << result.GetLastError().toStdString();
        PdaeFunctionResult document;
        // The reference is a result parsed from the saved text, which holds its entries in the
        // document from the start.
        ASSERT_TRUE(document.Parse(text));
        EXPECT_EQ(result.GetResultDataCount(QStringLiteral("S1")), document.GetResultDataCount(QStringLiteral("S1")));
        EXPECT_EQ(result.GetResultDataXml(QStringLiteral("S1")), document.GetResultDataXml(QStringLiteral("S1")));
        // The header takes index 0, so the last record's index equals the number of records. In
        // the second round that is the record with the long value.
        const qint32 last = qint32(rows.size());
        EXPECT_EQ(rowOf(result, QStringLiteral("S1"), last), rowOf(document, QStringLiteral("S1"), last));
        EXPECT_EQ(result.GetResultDataItemXml(QStringLiteral("S1"), 1),
                  document.GetResultDataItemXml(QStringLiteral("S1"), 1));
    }
}

} // namespace
