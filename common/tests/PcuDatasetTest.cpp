// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDataset.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A query result as the data access engine writes it: a header row (index 0) and two data rows.
const QString queryResult = QStringLiteral(
    "<result><data guid=\"R1\" type=\"data\" datafolder=\"/tmp\">"
    "<row index=\"0\"><col name=\"id\" value=\"text\"/><col name=\"n\" value=\"integer\"/></row>"
    "<row index=\"1\"><col name=\"id\" value=\"a\"/><col name=\"n\" value=\"1\"/></row>"
    "<row index=\"2\"><col name=\"id\" value=\"b\"/><col name=\"n\" value=\"2\"/></row>"
    "</data></result>");

// Neither argument is escaped, so callers must pass text free of markup characters. The index is
// written as the row's attribute and has no tie to the position the row will take. Both values go
// in through one arg() call, so a "%1" inside the id would not be replaced a second time.
QString row(const char *index, const char *id)
{
    return QStringLiteral("<row index=\"%1\"><col name=\"id\" value=\"%2\"/></row>")
        .arg(QString::fromUtf8(index), QString::fromUtf8(id));
}

// "index:id" of every row of a data set, in order.
QStringList rows(PcuDataset &ds, const QString &dataId)
{
    // Rows are read by position while the printed index comes from the row's attribute, so a list
    // such as "9:first", "1:a" shows both the order and the indexes that the rows kept.
    QStringList out;
    // An unknown data id counts 0 rows, so the loop does not run and the result is an empty list,
    // just as for a data set without rows. Tests that must tell the two apart ask ExistData or
    // GetDataCount as well.
    const qint32 count = ds.GetDataRowCount(dataId);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr cols = ds.GetDataRowColItems(dataId, i);
        if (!cols) {
            // A failed read becomes an entry of its own, so it breaks the comparison with the
            // expected list and carries its reason along, where a skipped row would only shorten
            // the list.
            out << u"error: " + ds.GetLastError();
            continue;
        }
        QString index;
        // The attributes of a row element come back as root tags of its column list, which is why
        // the index is not found among the columns.
        cols->GetRootTag(QStringLiteral("index"), &index);
        out << index + u':' + cols->GetItemValueByName(QStringLiteral("id"));
    }
    return out;
}

// The whole data set as text serves as a snapshot for comparing states before and after a call. A
// failing Save is recorded as a test failure but does not stop the test, which goes on with
// whatever the text then holds.
QString saved(PcuDataset &ds)
{
    QString xml;
    EXPECT_TRUE(ds.Save(xml)) << ds.GetLastError().toStdString();
    return xml;
}

TEST(PcuDataset, NewInstanceIsEmpty)
{
    PcuDataset ds;
    EXPECT_EQ(saved(ds), "<dataset/>");
    EXPECT_EQ(ds.GetDataCount(), 0);
    // Counting the rows of an unknown data id gives 0 and not an error value, unlike the count by
    // data position, which answers -1.
    EXPECT_EQ(ds.GetDataRowCount(QStringLiteral("D")), 0);
    // The preset text proves that a failing GetData leaves its output parameter alone.
    // GetDataRowByKeyCol behaves differently and empties it.
    QString xml = QStringLiteral("untouched");
    EXPECT_FALSE(ds.GetData(QStringLiteral("D"), xml));
    EXPECT_EQ(ds.GetLastError(), "Specified data id cannot be found.");
    EXPECT_EQ(xml, "untouched");
}

// The id passed to AddData takes the place of the guid in the XML: "D" is stored and "R1" is
// unknown afterwards. The row with index 0 is dropped, and the other two keep 1 and 2 without
// renumbering.
TEST(PcuDataset, HeaderRowsAreLeftOutAndIndexesKept)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), queryResult)) << ds.GetLastError().toStdString();
    EXPECT_EQ(ds.GetDataCount(), 1);
    EXPECT_FALSE(ds.ExistData(QStringLiteral("R1")));
    EXPECT_EQ(rows(ds, QStringLiteral("D")), QStringList({"1:a", "2:b"}));
    // Besides the missing header row, the stored data element carries nothing but its guid: the
    // attributes type and datafolder of the query result are gone.
    EXPECT_EQ(saved(ds), "<dataset><data guid=\"D\">"
                         "<row index=\"1\"><col name=\"id\" value=\"a\"/><col name=\"n\" value=\"1\"/></row>"
                         "<row index=\"2\"><col name=\"id\" value=\"b\"/><col name=\"n\" value=\"2\"/></row>"
                         "</data></dataset>");
    QString xml;
    // Positions start at 1, so 0 does not reach the header row; it is refused just like 3, which
    // lies one beyond the two rows.
    EXPECT_FALSE(ds.GetDataRow(QStringLiteral("D"), 0, xml));
    EXPECT_EQ(ds.GetLastError(), "Specified data/row id cannot be found.");
    EXPECT_FALSE(ds.GetDataRow(QStringLiteral("D"), 3, xml));
    // The column reader reports a missing row with a null pointer and the last error, not with an
    // exception, so callers have to test the pointer before they use it.
    EXPECT_EQ(ds.GetDataRowColItems(QStringLiteral("D"), 3), nullptr);
    EXPECT_EQ(ds.GetLastError(), "Specified data/row id cannot be found.");

    // The columns as general items, the row's attributes as root tags.
    const PcuGeneralItemsPtr cols = ds.GetDataRowColItems(QStringLiteral("d"), 2);
    // The data set was added as "D" and is asked for as "d", so the id lookup ignores case. The
    // test must stop here on null because the next lines dereference the pointer.
    ASSERT_NE(cols, nullptr);
    EXPECT_EQ(cols->Count(), 2);
    // Column names are matched without regard to case too: "N" finds the column "n", whose value
    // in the second row is 2.
    EXPECT_EQ(cols->GetItemValueByName(QStringLiteral("N")), "2");
    EXPECT_EQ(cols->RootTagItem(1)->Name(), "index");
}

// Every row read at once gives what reading the rows one by one gives: their columns, trimmed, and
// their attributes; nothing for a data set without rows or one that is not there.
TEST(PcuDataset, AllRowsReadAtOnceEqualTheRowsReadOneByOne)
{
    // Each case stores its XML under "D" and then reads with dataId, which may differ: "d" still
    // reaches the data set, while "other" names none and must give an empty result.
    const struct
    {
        const char *name;
        QString dataXml;
        QString dataId;
        QStringList expected;
    } cases[] = {
        {"a query result", queryResult, QStringLiteral("d"), {"1:a", "2:b"}},
        {"values trimmed", QStringLiteral("<data>") + row("7", " c ") + QStringLiteral("</data>"), QStringLiteral("D"),
         {"7:c"}},
        {"no rows", QStringLiteral("<data/>"), QStringLiteral("D"), {}},
        {"another data set", queryResult, QStringLiteral("other"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instance per case keeps the rows of an earlier case from answering for a data
        // set that the current one does not have.
        PcuDataset ds;
        ASSERT_TRUE(ds.AddData(QStringLiteral("D"), c.dataXml)) << ds.GetLastError().toStdString();
        QStringList all;
        for (const PcuGeneralItemsPtr &cols : ds.GetDataRowsColItems(c.dataId)) {
            QString index;
            cols->GetRootTag(QStringLiteral("index"), &index);
            all << index + u':' + cols->GetItemValueByName(QStringLiteral("id"));
            // The query result has the columns id and n, whereas rows built by row() have just id,
            // hence 2 or 1. The count would show a reader that mixed the columns of neighbouring
            // rows.
            EXPECT_EQ(cols->Count(), c.dataXml == queryResult ? 2 : 1);
        }
        // Comparing with fixed values and then with the one-by-one reader covers both sides: two
        // readers sharing the same mistake would agree with each other but not with the expected
        // list.
        EXPECT_EQ(all, c.expected);
        EXPECT_EQ(all, rows(ds, c.dataId));
    }
}

// The sample holds three data elements at two depths: R1 lies inside an inner result element,
// while "top" and an element without a guid are direct children of the root. The default search
// finds all three.
TEST(PcuDataset, ParseKeepsEachDataSetUnderItsOwnId)
{
    const QString nested = QStringLiteral("<results>") + queryResult
        + QStringLiteral("<data guid=\"top\">") + row("5", "t") + QStringLiteral("</data><data>")
        + row("1", "x") + QStringLiteral("</data></results>");
    PcuDataset ds;
    ASSERT_TRUE(ds.Parse(nested)) << ds.GetLastError().toStdString();
    EXPECT_EQ(ds.GetDataCount(), 3);
    EXPECT_EQ(rows(ds, QStringLiteral("r1")), QStringList({"1:a", "2:b"}));
    EXPECT_EQ(rows(ds, QStringLiteral("top")), QStringList({"5:t"}));
    QString id;
    // The third data set had no guid in the XML, so it was given a generated id of 32 upper-case
    // hexadecimal digits. The value cannot be predicted, so just its form is checked.
    ASSERT_TRUE(ds.GetDataID(3, id));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(id).hasMatch()) << id.toStdString();
    // GetExactDataID returns the id in its stored spelling whatever case it is asked with: "TOP"
    // gives "top". An unknown id gives an empty text.
    EXPECT_EQ(ds.GetExactDataID(QStringLiteral("R1")), "R1");
    EXPECT_EQ(ds.GetExactDataID(QStringLiteral("TOP")), "top");
    EXPECT_EQ(ds.GetExactDataID(QStringLiteral("none")), "");

    // An empty path takes only the data children of the root element.
    ASSERT_TRUE(ds.Parse(nested, {}));
    // R1 is a grandchild of the root and drops out, which leaves "top" and the element without a
    // guid. The count of 2, not 5, also shows that Parse replaces what the instance held before.
    EXPECT_EQ(ds.GetDataCount(), 2);
    EXPECT_FALSE(ds.ExistData(QStringLiteral("R1")));

    // The unclosed element makes loading fail. The two data sets from the previous Parse are gone
    // afterwards, so a caller cannot fall back on the old content after a failed Parse.
    EXPECT_FALSE(ds.Parse(QStringLiteral("<results>")));
    EXPECT_EQ(ds.GetLastError(), "Failed to load dataset xml.");
    EXPECT_EQ(ds.GetDataCount(), 0);
}

TEST(PcuDataset, AddDataFindsDataSetsWithoutRegardToCase)
{
    PcuDataset ds;
    // Called without arguments, AddData creates an empty data set and generates its id, which can
    // then be read by position.
    ASSERT_TRUE(ds.AddData());
    QString id;
    ASSERT_TRUE(ds.GetDataID(1, id));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(id).hasMatch()) << id.toStdString();

    ASSERT_TRUE(ds.AddData(QStringLiteral("Data"), queryResult));
    // The id is trimmed and compared without regard to case, so " DATA " meets the existing
    // "Data". Its rows are replaced, not extended: 1:a and 2:b give way to 7:z, and the count
    // stays at 2, the other data set being the one with the generated id.
    ASSERT_TRUE(ds.AddData(QStringLiteral(" DATA "), QStringLiteral("<data>") + row("7", "z") + QStringLiteral("</data>")));
    EXPECT_EQ(ds.GetDataCount(), 2);
    EXPECT_EQ(rows(ds, QStringLiteral("data")), QStringList({"7:z"}));
    // Without data XML an existing data set stays as it is.
    ASSERT_TRUE(ds.AddData(QStringLiteral("DATA")));
    EXPECT_EQ(rows(ds, QStringLiteral("data")), QStringList({"7:z"}));
}

// The steps work on one shared data set, and each expected list is the state after all steps so
// far. Moving, adding or removing a step therefore changes the expectations of those that follow.
TEST(PcuDataset, RowsAreInsertedAndDeletedByPosition)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), queryResult));
    // AddDataRow places the new row after the existing ones and keeps the index it brings.
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), row("3", "c")));
    EXPECT_EQ(rows(ds, QStringLiteral("D")), QStringList({"1:a", "2:b", "3:c"}));

    struct Step
    {
        const char *name;
        // The operation is stored now and run later in the loop. The lambdas capture ds and d by
        // reference, so both must outlive the vector of steps.
        std::function<bool()> change;
        QStringList expected;
    };
    const QString d = QStringLiteral("D");
    // Insert and delete count positions from 1 in the current list and leave the index attributes
    // alone. With 9:first, 1:a, 2:b, 3:c, inserting index 8 at position 3 gives 9, 1, 8, 2, 3. A
    // row inserted with index 0 stays, although AddData drops such rows. Position 0 means append
    // for an insert, but removes nothing for a delete, where -1 stands for every row.
    const std::vector<Step> steps = {
        {"insert at 1 puts the row first", [&] { return ds.InsertDataRow(d, row("9", "first"), 1); },
         {"9:first", "1:a", "2:b", "3:c"}},
        {"insert at 3 takes that position", [&] { return ds.InsertDataRow(d, row("8", "third"), 3); },
         {"9:first", "1:a", "8:third", "2:b", "3:c"}},
        {"insert at 0 appends", [&] { return ds.InsertDataRow(d, row("0", "header kept"), 0); },
         {"9:first", "1:a", "8:third", "2:b", "3:c", "0:header kept"}},
        {"insert beyond the count appends", [&] { return ds.InsertDataRow(d, row("6", "end"), 7); },
         {"9:first", "1:a", "8:third", "2:b", "3:c", "0:header kept", "6:end"}},
        {"delete at 1: the second row moves up with its index", [&] { return ds.DeleteDataRow(d, 1); },
         {"1:a", "8:third", "2:b", "3:c", "0:header kept", "6:end"}},
        {"delete at 0 removes nothing", [&] { return ds.DeleteDataRow(d, 0); },
         {"1:a", "8:third", "2:b", "3:c", "0:header kept", "6:end"}},
        {"delete beyond the count removes nothing", [&] { return ds.DeleteDataRow(d, 99); },
         {"1:a", "8:third", "2:b", "3:c", "0:header kept", "6:end"}},
        {"update replaces in place", [&] { return ds.UpdateDataRow(d, 2, row("4", "new")); },
         {"1:a", "4:new", "2:b", "3:c", "0:header kept", "6:end"}},
        {"delete at -1 removes every row", [&] { return ds.DeleteDataRow(d, -1); }, {}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // Each step has to report success, including the deletes at 0 and 99 that change nothing.
        // A true result from DeleteDataRow is therefore no proof that a row was removed.
        EXPECT_TRUE(s.change()) << ds.GetLastError().toStdString();
        EXPECT_EQ(rows(ds, d), s.expected);
    }
}

// Each refused call has to meet three conditions: it returns false, it leaves the exact message,
// and it keeps the stored XML identical to the snapshot taken before the cases.
TEST(PcuDataset, RowOperationsRefuseWhatTheyCannotDo)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), queryResult));
    const QString before = saved(ds);
    struct Case
    {
        const char *name;
        std::function<bool()> call;
        QString message;
    };
    const QString d = QStringLiteral("D");
    // An id of blanks counts as no id. Data positions start at 1, and 0 has another message than a
    // position beyond the count: with one data set, 0 is invalid and 2 is out of boundary.
    // UpdateData refuses the unknown id "X", whereas AddData would create it. The malformed refill
    // shows that new XML must be read before the old rows are given up.
    const std::vector<Case> cases = {
        {"add without data id", [&] { return ds.AddDataRow(QStringLiteral("  "), row("1", "x")); },
         QStringLiteral("Invalid data ID or row content to add.")},
        {"add to a missing data set", [&] { return ds.AddDataRow(QStringLiteral("X"), row("1", "x")); },
         QStringLiteral("Invalid data ID - X.")},
        {"add a malformed row", [&] { return ds.AddDataRow(d, QStringLiteral("<row>")); },
         QStringLiteral("Invalid data row content.")},
        {"insert at -1", [&] { return ds.InsertDataRow(d, row("1", "x"), -1); },
         QStringLiteral("Invalid data ID or row index content to insert.")},
        {"insert into a missing data set", [&] { return ds.InsertDataRow(QStringLiteral("X"), row("1", "x"), 1); },
         QStringLiteral("Invalid data ID - X.")},
        {"insert a malformed row", [&] { return ds.InsertDataRow(d, QStringLiteral("x"), 1); },
         QStringLiteral("Invalid data row content.")},
        {"update at -1", [&] { return ds.UpdateDataRow(d, -1, row("1", "x")); },
         QStringLiteral("Invalid data/row index to update.")},
        {"update in a missing data set", [&] { return ds.UpdateDataRow(QStringLiteral("X"), 1, row("1", "x")); },
         QStringLiteral("Invalid data ID - X.")},
        {"update beyond the count", [&] { return ds.UpdateDataRow(d, 3, row("1", "x")); },
         QStringLiteral("Specified data/row cannot be found.")},
        {"update with a malformed row", [&] { return ds.UpdateDataRow(d, 1, QStringLiteral("<row")); },
         QStringLiteral("Invalid data row content.")},
        {"refill from malformed data XML keeps the rows", [&] { return ds.UpdateData(d, QStringLiteral("<data>")); },
         QStringLiteral("Failed to load data xml.")},
        {"refill a missing data set", [&] { return ds.UpdateData(QStringLiteral("X"), queryResult); },
         QStringLiteral("Specified Data element can't be found - X")},
        {"data position 0", [&] { return ds.AddDataRowByIndex(0, row("1", "x")); }, QStringLiteral("Invalid data index (0).")},
        {"data position beyond the count", [&] { return ds.UpdateDataByIndex(2, queryResult); },
         QStringLiteral("Specified data index (2) out of boundary.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(ds.GetLastError(), c.message);
        // The snapshot is not renewed between cases, so a partial change made by one refused call
        // would also show up in the cases after it.
        EXPECT_EQ(saved(ds), before);
    }
    // The count by data position answers -1 for a position that does not exist and sets the last
    // error, so callers can tell it from a data set with 0 rows.
    EXPECT_EQ(ds.GetDataRowCountByIndex(2), -1);
    EXPECT_EQ(ds.GetLastError(), "Specified data index (2) out of boundary.");
}

// An empty id is not an error for these calls but selects the data sets as a whole. Code that
// passes on an id which may be empty has to check it first, or a delete meant for one data set
// removes them all.
TEST(PcuDataset, EmptyDataIdAddressesEveryDataSet)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("A"), queryResult));
    ASSERT_TRUE(ds.AddData(QStringLiteral("B"), QStringLiteral("<data>") + row("1", "b1") + QStringLiteral("</data>")));
    // Two rows of A and one of B add up to 3, the header row of the query result not being
    // counted.
    EXPECT_EQ(ds.GetDataRowCount({}), 3);
    QString xml;
    ASSERT_TRUE(ds.GetData({}, xml));
    // Several data elements may follow one another in this text without a common root, so just its
    // beginning, the element of A, is compared.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<data guid=\"A\">")));
    ASSERT_TRUE(ds.UpdateData({}, QStringLiteral("<data>") + row("1", "new") + QStringLiteral("</data>")));
    // Refilling with an empty id takes the rows out of both data sets but puts the new ones into
    // the first: A holds 1:new and B ends up empty.
    EXPECT_EQ(rows(ds, QStringLiteral("A")), QStringList({"1:new"}));
    EXPECT_EQ(rows(ds, QStringLiteral("B")), QStringList());
    ASSERT_TRUE(ds.DeleteData({}));
    EXPECT_EQ(ds.GetDataCount(), 0);
}

// Of the five rows, just 1 and 4 match kind = x. Row 2 spells the column "Kind", row 3 has the
// value "X", and row 5 holds its value as element text where the search reads the attribute. Data
// ids and the column reader ignore case, but this search does not.
TEST(PcuDataset, KeyColumnLookUpsCompareNameAndValueExactly)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QStringLiteral(
        "<data><row index=\"1\"><col name=\"kind\" value=\"x\"/><col name=\"id\" value=\"1\"/></row>"
        "<row index=\"2\"><col name=\"Kind\" value=\"x\"/><col name=\"id\" value=\"2\"/></row>"
        "<row index=\"3\"><col name=\"kind\" value=\"X\"/><col name=\"id\" value=\"3\"/></row>"
        "<row index=\"4\"><col name=\"kind\" value=\"x\"/><col name=\"id\" value=\"4\"/></row>"
        "<row index=\"5\"><col name=\"kind\">x</col><col name=\"id\" value=\"5\"/></row></data>")));
    const QString d = QStringLiteral("D");
    const QString kind = QStringLiteral("kind");

    QStringList found = {QStringLiteral("kept")};
    // The value searched for is trimmed, so " x " finds the rows with "x". The two hits replace
    // the list's earlier entry instead of being added to it.
    EXPECT_EQ(ds.GetDataRowArrayByKeyCol(d, kind, QStringLiteral(" x "), found), 2);
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].contains(QStringLiteral("value=\"1\"")));
    EXPECT_TRUE(found[1].contains(QStringLiteral("value=\"4\"")));
    found = {QStringLiteral("kept")};
    // Without a hit the result is 0 and the list keeps its earlier content, so a caller must look
    // at the returned number before reading the list.
    EXPECT_EQ(ds.GetDataRowArrayByKeyCol(d, kind, QStringLiteral("none"), found), 0);
    EXPECT_EQ(found, QStringList({"kept"}));

    QString xml = QStringLiteral("stale");
    // The last argument counts among the matching rows, not among the rows of the data set: the
    // second match for "x" is row 4.
    ASSERT_TRUE(ds.GetDataRowByKeyCol(d, kind, QStringLiteral("x"), xml, 2));
    EXPECT_TRUE(xml.contains(QStringLiteral("value=\"4\"")));
    const PcuGeneralItemsPtr cols = ds.GetDataRowColItemsByKeyCol(d, kind, QStringLiteral("X"));
    ASSERT_NE(cols, nullptr);
    EXPECT_EQ(cols->GetItemValueByName(QStringLiteral("id")), "3");

    struct Case
    {
        const char *name;
        QString dataId, keyName;
        // Position among the matches, starting at 1.
        qint32 nIndex;
        QString message;
    };
    // A missing data set and a blank key name both give the message for a position beyond the
    // matches, since there is no first match to return. From this call alone a caller cannot learn
    // which of the three it was.
    const std::vector<Case> cases = {
        {"third of two", d, kind, 3, QStringLiteral("Specified index value out of bounds.")},
        {"position 0", d, kind, 0, QStringLiteral("Invalid index value.")},
        {"missing data set", QStringLiteral("X"), kind, 1, QStringLiteral("Specified index value out of bounds.")},
        {"no key name", d, QStringLiteral(" "), 1, QStringLiteral("Specified index value out of bounds.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The text is preset again for each case because a failing call has to leave it empty.
        // Without that, the empty text from the case before would satisfy the check.
        xml = QStringLiteral("stale");
        EXPECT_FALSE(ds.GetDataRowByKeyCol(c.dataId, c.keyName, QStringLiteral("x"), xml, c.nIndex));
        EXPECT_EQ(ds.GetLastError(), c.message);
        EXPECT_EQ(xml, "");
    }
    // The array version separates the outcomes that the single-row version merges: -1 with a
    // message of its own for a blank key name or a missing data set, and 0 when nothing matches.
    EXPECT_EQ(ds.GetDataRowArrayByKeyCol(d, QStringLiteral(" "), QStringLiteral("x"), found), -1);
    EXPECT_EQ(ds.GetLastError(), "Key column name not specified.");
    EXPECT_EQ(ds.GetDataRowArrayByKeyCol(QStringLiteral("X"), kind, QStringLiteral("x"), found), -1);
    EXPECT_EQ(ds.GetLastError(), "Specified data not found(X).");

    // The delete removes every matching row, here 1 and 4, and the remaining rows keep their
    // indexes 2, 3 and 5.
    ASSERT_TRUE(ds.DeleteDataRowByKeyCol(d, kind, QStringLiteral("x")));
    EXPECT_EQ(rows(ds, d), QStringList({"2:2", "3:3", "5:5"}));
    // A second delete finds no match and still succeeds: for the caller, true means that no such
    // row is left.
    EXPECT_TRUE(ds.DeleteDataRowByKeyCol(d, kind, QStringLiteral("x")));
    EXPECT_EQ(ds.GetDataRowCount(d), 3);
}

// One text serves as data id, column name and column value at the same time, so a character that
// is not handled in one of these places makes a lookup miss or an XML step fail.
TEST(PcuDataset, IdsAndKeysWithQuotesAndMarkupAreFound)
{
    // The last text holds both kinds of quotation mark, so it cannot simply be enclosed in one or
    // the other when it is used in a quoted expression.
    const std::vector<QString> texts = {QStringLiteral("it's"), QStringLiteral("say \"hi\""), QStringLiteral("a&b"),
                                        QStringLiteral("<x>"), QStringLiteral("both ' and \"")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        PcuDataset ds;
        ASSERT_TRUE(ds.AddData(text, {}));
        // The upper-case form has to meet the same data set, as "IT'S" does for "it's". The count
        // of 1 proves that no second one was created.
        ASSERT_TRUE(ds.AddData(text.toUpper(), {}));
        EXPECT_EQ(ds.GetDataCount(), 1);
        EXPECT_TRUE(ds.ExistData(text));
        PcuGeneralItems cols;
        // The row is built through PcuGeneralItems because its Save escapes markup in names and
        // values, which the helper row() does not.
        cols.Add(text, text);
        QString rowXml;
        ASSERT_TRUE(cols.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
        ASSERT_TRUE(ds.AddDataRow(text, rowXml)) << ds.GetLastError().toStdString();
        EXPECT_EQ(ds.GetDataRowCount(text), 1);

        QString found;
        ASSERT_TRUE(ds.GetDataRowByKeyCol(text, text, text, found)) << ds.GetLastError().toStdString();
        // The row comes back in exactly the text that Save produced, so storing it in the data set
        // alters neither the escaping nor the order of the attributes.
        EXPECT_EQ(found, rowXml);
        ASSERT_TRUE(ds.DeleteDataRowByKeyCol(text, text, text));
        EXPECT_EQ(ds.GetDataRowCount(text), 0);
        ASSERT_TRUE(ds.DeleteData(text));
        EXPECT_EQ(ds.GetDataCount(), 0);
    }
}

TEST(PcuDataset, SavedFileParsesBackToTheSameDataSets)
{
    // The folder and its files are removed when this object is destroyed, so it has to live until
    // the last read.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("result.xml"));
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), queryResult));
    // The Chinese id and value would come back changed if writing and reading the file did not
    // agree on the encoding.
    ASSERT_TRUE(ds.AddData(QStringLiteral("律师"), QStringLiteral("<data>") + row("1", "张三") + QStringLiteral("</data>")));
    ASSERT_TRUE(ds.SaveToFile(file)) << ds.GetLastError().toStdString();

    PcuDataset back;
    ASSERT_TRUE(back.ParseFile(file)) << back.GetLastError().toStdString();
    // Comparing the saved texts covers ids, row order, indexes and columns of both data sets in
    // one step.
    EXPECT_EQ(saved(back), saved(ds));

    EXPECT_FALSE(back.ParseFile(dir.filePath(QStringLiteral("none.xml"))));
    EXPECT_EQ(back.GetLastError(), "Failed to load dataset file.");
    // SaveToFile does not create missing folders. For this failure the test requires just some
    // message, not a certain wording.
    EXPECT_FALSE(ds.SaveToFile(dir.filePath(QStringLiteral("no/folder/x.xml"))));
    EXPECT_FALSE(ds.GetLastError().isEmpty());
}

} // namespace

// The expected result is not written down but computed: a second instance runs Parse and Save on
// the same text, and ParseToXml has to agree with it on success, on the text and on the error. New
// cases therefore need no more than their input.
TEST(PcuDataset, ParseToXmlGivesWhatParseAndSaveGive)
{
    const QString header = QStringLiteral(R"(<row index="0"><col name="a" value="adVarWChar"/><col name="b" value="adInteger"/></row>)");
    // Several cases are the same XML in another spelling: single quotes, a literal ">" in a value,
    // character references, blanks between rows, and an index "00" beside "0". They matter because
    // the result has to follow what the document means and not how it is written.
    const struct
    {
        const char *what;
        QString data;
    } cases[] = {
        {"rows as the engine writes them", QStringLiteral(R"(<data guid="S1" type="data">)") + header
             + QStringLiteral(R"(<row index="1"><col name="a" value="王小明"/><col name="b" value="7"/></row><row index="2"><col name="a" value="&lt;&gt;&amp;&quot;&#13;&#10;&#9;'"/><col name="b" value=""/></row></data>)")},
        {"a header only", QStringLiteral(R"(<data guid="S1" type="data">)") + header + QStringLiteral("</data>")},
        {"no rows at all", QStringLiteral(R"(<data guid="S1" type="data"/>)")},
        {"a closed row and one without an index", QStringLiteral(R"(<data guid="S1"><row index="1"/><row><col name="a" value="x" type="file"/></row></data>)")},
        {"a guid to trim and escape", QStringLiteral(R"(<data guid=" a&amp;b " type="data"><row index="1"><col name="a" value="1"/></row></data>)")},
        {"a blank guid", QStringLiteral(R"(<data guid="  "><row index="1"><col name="a" value="1"/></row></data>)")},
        {"no guid", QStringLiteral(R"(<data><row index="1"><col name="a" value="1"/></row></data>)")},
        {"a row written open without columns", QStringLiteral(R"(<data guid="S1"><row index="1"></row></data>)")},
        {"blanks between rows", QStringLiteral("<data guid=\"S1\">\n  <row index=\"1\"><col name=\"a\" value=\"1\"/></row>\n</data>")},
        {"single quotes", QStringLiteral(R"(<data guid="S1"><row index='1'><col name="a" value='1'/></row></data>)")},
        {"a literal greater-than", QStringLiteral(R"(<data guid="S1"><row index="1"><col name="a" value="a>b"/></row></data>)")},
        {"a character reference of another form", QStringLiteral(R"(<data guid="S1"><row index="1"><col name="a" value="&#65;&#x4e2d;&apos;"/></row></data>)")},
        {"an index of another spelling", QStringLiteral(R"(<data guid="S1"><row index="00"><col name="a" value="1"/></row><row index="0"/></data>)")},
        {"two data elements", QStringLiteral(R"(<result><data guid="A"><row index="1"/></data><data guid="B"><row index="1"><col name="a" value="2"/></row></data></result>)")},
        {"not XML", QStringLiteral("<data guid=\"S1\"><row index=\"1\">")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PcuDataset viaDocument;
        QString expected;
        // Save runs only after a successful Parse, so expected stays empty for unreadable input
        // and documentRead is false.
        const bool documentRead = viaDocument.Parse(c.data) && viaDocument.Save(expected);
        PcuDataset direct;
        QString text;
        EXPECT_EQ(direct.ParseToXml(c.data, text), documentRead);
        if (!documentRead) {
            // For unreadable input there is no text to compare, so the two error messages are
            // compared and the rest of the case is skipped.
            EXPECT_EQ(direct.GetLastError(), viaDocument.GetLastError());
            continue;
        }
        // A generated id differs from run to run: compared apart from it.
        static const QRegularExpression generated(QStringLiteral("guid=\"[0-9A-F]{32}\""));
        // The copies are needed because replace() changes the string it is called on. An element
        // without a guid gets a new id in each instance, so both sides have such ids replaced by
        // "*"; a guid like "S1" does not fit the pattern and is still compared.
        EXPECT_EQ(QString(text).replace(generated, QStringLiteral("guid=\"*\"")),
                  QString(expected).replace(generated, QStringLiteral("guid=\"*\"")));
        EXPECT_EQ(direct.GetDataCount(), 0) << "the dataset holds nothing afterwards";
    }
}
