// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDatasetO.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pcudatasetotest {

namespace {

// Exercises PcuDatasetO, a store of named data sets whose rows are reached by text id, by position
// from 1, or by the value of a key column. row() builds the XML that goes in, the calls under test
// change the store, and rows() reads it back by position as "id:name", so one comparison covers
// ids, content and order. Failures are checked by the result, the text of GetLastError and what is
// left in the output argument. Steps inside a test build on each other and their order matters; no
// store is shared between tests.
bool isPureGuid(const QString &text)
{
    // Upper-case hex digits only, so an id with dashes, braces or lower-case letters does not
    // count as a generated one.
    return QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(text).hasMatch();
}

// Builds one row with both columns. The index and extra attributes are there to be dropped on
// storing. The two texts are pasted in without escaping, so a value with markup characters must be
// built with PcuGeneralItems::Save instead, as the last test does.
QString row(const char *guidCol, const char *name)
{
    return QStringLiteral("<row index=\"1\" extra=\"x\"><col name=\"_guid_\" value=\"%1\"/><col name=\"name\" value=\"%2\"/></row>")
        .arg(QString::fromUtf8(guidCol), QString::fromUtf8(name));
}

// "rowid:name" of every row of a data set, in order.
QStringList rows(PcuDatasetO &ds, const QString &dataId)
{
    QStringList out;
    const qint32 count = ds.GetDataRowCount(dataId);
    // Positions start at 1 and run up to and including the count.
    for (qint32 i = 1; i <= count; ++i) {
        QString rowId;
        // EXPECT, since the ASSERT macros return without a value and cannot be used in a function
        // that returns a list.
        EXPECT_TRUE(ds.GetDataRowID(dataId, i, rowId)) << ds.GetLastError().toStdString();
        const PcuGeneralItemsPtr cols = ds.GetDataRowColItemsByIndex(dataId, i);
        // A failed look-up yields a null pointer; the error text then takes the place of the name,
        // so the comparison fails with the reason in view.
        out << rowId + u':' + (cols ? cols->GetItemValueByName(QStringLiteral("name")) : u"error: " + ds.GetLastError());
    }
    return out;
}

TEST(PcuDatasetO, AddingARowCreatesTheDataSetAndStoresOnlyColumns)
{
    PcuDatasetO ds;
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), QStringLiteral("r1"), row("g1", "first"))) << ds.GetLastError().toStdString();
    QString xml;
    ASSERT_TRUE(ds.Save(xml));
    // The whole store is compared as text, so the order of elements and the lack of white space
    // count too. The row id is the r1 passed in, not the g1 of the _guid_ column, because no id
    // column was named.
    EXPECT_EQ(xml, "<dataset><data guid=\"D\"><row guid=\"r1\"><col name=\"_guid_\" value=\"g1\"/>"
                   "<col name=\"name\" value=\"first\"/></row></data></dataset>");

    // Without a row id: a new 32-digit id, or the value of the named column.
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("d"), {}, row("g2", "second")));
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), {}, row("g3", "third"), QStringLiteral("_guid_")));
    // The named column is there but empty, so the row falls back to a generated id, as stored[3]
    // shows below.
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), {}, row("", "fourth"), QStringLiteral("_guid_")));
    const QStringList stored = rows(ds, QStringLiteral("D"));
    // ASSERT stops the test here, since the indexes below need four entries. It also shows that
    // the row added under "d" went into the set created as "D".
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[0], "r1:first");
    // The part before the first colon is the id. The column's g2 is not used for it, as that call
    // named no id column.
    EXPECT_TRUE(isPureGuid(stored[1].section(u':', 0, 0))) << stored[1].toStdString();
    EXPECT_EQ(stored[2], "g3:third");
    EXPECT_TRUE(isPureGuid(stored[3].section(u':', 0, 0))) << stored[3].toStdString();

    // A second row with the same row-GUID value replaces the first one's columns in its place.
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), {}, row("g3", "replaced"), QStringLiteral("_guid_")));
    // Still four rows: the id g3 was already taken, so the add became a replacement at position 3,
    // index 2 of the list.
    EXPECT_EQ(ds.GetDataRowCount(QStringLiteral("D")), 4);
    EXPECT_EQ(rows(ds, QStringLiteral("D"))[2], "g3:replaced");
}

TEST(PcuDatasetO, ParseStoresRowsUnderTheirGuidColumn)
{
    // The row with index 0 carries type names instead of values. It is not stored: three row
    // elements go in and two rows come out.
    const QString result = QStringLiteral(
        "<result><data guid=\"Q\" type=\"data\">"
        "<row index=\"0\"><col name=\"_guid_\" value=\"text\"/><col name=\"name\" value=\"text\"/></row>")
        + row("A1", "one")
        + row("B2", "two").replace(QStringLiteral("index=\"1\""), QStringLiteral("index=\"2\""))
        + QStringLiteral("</data></result>");
    PcuDatasetO ds;
    ASSERT_TRUE(ds.Parse(result, QStringLiteral("_guid_"))) << ds.GetLastError().toStdString();
    EXPECT_EQ(rows(ds, QStringLiteral("q")), QStringList({"A1:one", "B2:two"}));
    QString xml;
    ASSERT_TRUE(ds.GetDataRow(QStringLiteral("Q"), QStringLiteral("B2"), xml));
    // The guid attribute is taken from the column named in Parse, and the column itself stays
    // among the row's columns.
    EXPECT_EQ(xml, "<row guid=\"B2\"><col name=\"_guid_\" value=\"B2\"/><col name=\"name\" value=\"two\"/></row>");

    // Without the column every row gets a new id.
    ASSERT_TRUE(ds.Parse(result));
    const QStringList stored = rows(ds, QStringLiteral("Q"));
    // Two and not four: the second Parse replaced the rows of the first. Fresh ids could not have
    // collided with A1 and B2, so rows merely added would show up here.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(isPureGuid(stored[0].section(u':', 0, 0)));
}

TEST(PcuDatasetO, RowIdsCompareWithCaseDataIdsWithout)
{
    PcuDatasetO ds;
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("Data"), QStringLiteral("Row1"), row("", "x")));
    // A failed GetDataRow leaves its output as it was, unlike GetDataRowID, which empties it (see
    // the position cases in the next test).
    QString xml = QStringLiteral("untouched");
    EXPECT_FALSE(ds.GetDataRow(QStringLiteral("DATA"), QStringLiteral("row1"), xml));
    EXPECT_EQ(ds.GetLastError(), "Specified data/row id cannot be found.");
    EXPECT_EQ(xml, "untouched");
    // Blanks around the row id are ignored, though its case is not. The text read here is compared
    // with the first row further down.
    EXPECT_TRUE(ds.GetDataRow(QStringLiteral("DATA"), QStringLiteral(" Row1 "), xml));
    // An empty row id gives the first row.
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("Data"), QStringLiteral("Row2"), row("", "y")));
    QString first;
    ASSERT_TRUE(ds.GetDataRow(QStringLiteral("data"), {}, first));
    EXPECT_EQ(first, xml);
    // ... and an empty row id removes every row.
    EXPECT_TRUE(ds.DeleteDataRow(QStringLiteral("data"), QStringLiteral("ROW2")));
    // "ROW2" does not match Row2, yet the delete answered true: removing an absent row counts as
    // success, so only the count tells whether a row went.
    EXPECT_EQ(ds.GetDataRowCount(QStringLiteral("Data")), 2);
    EXPECT_TRUE(ds.DeleteDataRow(QStringLiteral("data"), {}));
    EXPECT_EQ(ds.GetDataRowCount(QStringLiteral("Data")), 0);
    // The data set outlives its last row; a count of 0 does not mean that it is missing.
    EXPECT_TRUE(ds.ExistData(QStringLiteral("DATA")));
}

TEST(PcuDatasetO, PositionsResolveToRowIds)
{
    PcuDatasetO ds;
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), QStringLiteral("a"), row("", "1")));
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), QStringLiteral("b"), row("", "2")));
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), QStringLiteral("c"), row("", "3")));
    // The update comes before the delete because positions shift: here 2 is row b, and once a is
    // gone b stands at 1 and c at 2.
    ASSERT_TRUE(ds.UpdateDataRowByIndex(QStringLiteral("D"), 2, row("", "two")));
    ASSERT_TRUE(ds.DeleteDataRowByIndex(QStringLiteral("D"), 1));
    EXPECT_EQ(rows(ds, QStringLiteral("D")), QStringList({"b:two", "c:3"}));

    struct Case
    {
        const char *name;
        QString dataId;
        qint32 position;
        QString message;
    };
    // D now has two rows, so 3 is the first position past the end. Zero and negative positions are
    // refused as invalid rather than counted from the end, and the missing set is asked for with a
    // valid position so that its own message appears.
    const std::vector<Case> cases = {
        {"position 0", QStringLiteral("D"), 0, QStringLiteral("Invalid data index (0).")},
        {"negative position", QStringLiteral("D"), -2, QStringLiteral("Invalid data index (-2).")},
        {"beyond the count", QStringLiteral("D"), 3, QStringLiteral("Specified data row index (3) out of boundary.")},
        {"missing data set", QStringLiteral("X"), 1, QStringLiteral("Specified data not found(X).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old text must be gone after the failure, so a caller cannot go on with the id of an
        // earlier look-up.
        QString id = QStringLiteral("stale");
        EXPECT_FALSE(ds.GetDataRowID(c.dataId, c.position, id));
        EXPECT_EQ(ds.GetLastError(), c.message);
        EXPECT_EQ(id, "");
        QString xml;
        EXPECT_FALSE(ds.GetDataRowByIndex(c.dataId, c.position, xml));
        EXPECT_EQ(ds.GetLastError(), c.message);
        EXPECT_EQ(ds.GetDataRowColItemsByIndex(c.dataId, c.position), nullptr);
    }
}

TEST(PcuDatasetO, KeyColumnLookUpsWorkThroughRowIds)
{
    PcuDatasetO ds;
    const QString d = QStringLiteral("D");
    const QString kind = QStringLiteral("kind");
    for (const char *id : {"a", "b", "c", "d"}) {
        // Rows a, b and d get kind x and c gets other, so matches for x are not adjacent and c can
        // be found on its own.
        const QString k = QString::fromUtf8(id) == u"c" ? QStringLiteral("other") : QStringLiteral("x");
        ASSERT_TRUE(ds.AddDataRow(d, QString::fromUtf8(id),
                                  QStringLiteral("<row><col name=\"kind\" value=\"%1\"/><col name=\"name\" value=\"%2\"/></row>")
                                      .arg(k, QString::fromUtf8(id))));
    }
    QStringList ids = {QStringLiteral("kept")};
    // The blank before x is ignored in the key value. On success the list is refilled, which is
    // why "kept" is missing from the next expectation.
    EXPECT_EQ(ds.GetDataRowIDArrayByKeyCol(d, kind, QStringLiteral(" x"), ids), 3);
    EXPECT_EQ(ids, QStringList({"a", "b", "d"}));
    QStringList rowsFound = {QStringLiteral("kept")};
    EXPECT_EQ(ds.GetDataRowArrayByKeyCol(d, kind, QStringLiteral("none"), rowsFound), 0);
    // With no match the answer is 0 and the caller's list stays untouched.
    EXPECT_EQ(rowsFound, QStringList({"kept"}));
    EXPECT_EQ(ds.GetDataRowArrayByKeyCol(d, kind, QStringLiteral("x"), rowsFound), 3);
    // Row d is at index 2 only if the old "kept" entry was dropped; with it still in front, b
    // would be there.
    EXPECT_TRUE(rowsFound[2].startsWith(QStringLiteral("<row guid=\"d\">")));

    QString id;
    ASSERT_TRUE(ds.GetDataRowIDByKeyCol(d, kind, QStringLiteral("other"), id));
    EXPECT_EQ(id, "c");
    EXPECT_FALSE(ds.GetDataRowIDByKeyCol(d, kind, QStringLiteral("none"), id));
    EXPECT_EQ(ds.GetLastError(), "Specified row cannot be found(kind=none).");
    EXPECT_EQ(id, "");
    // Column names compare with case: KIND does not find the column kind, although data ids ignore
    // case.
    EXPECT_EQ(ds.GetDataRowColItemsByKeyCol(d, QStringLiteral("KIND"), QStringLiteral("x")), nullptr);
    EXPECT_EQ(ds.GetLastError(), "Specified row cannot be found(KIND=x).");

    // Moves c to kind x, so all four rows match from here on: the single delete takes a, the array
    // delete the remaining b, c and d.
    ASSERT_TRUE(ds.UpdateDataRowByKeyCol(d, kind, QStringLiteral("other"),
                                         QStringLiteral("<row><col name=\"kind\" value=\"x\"/><col name=\"name\" value=\"C\"/></row>")));
    // Removing by key takes the first match only; the array form takes them all.
    ASSERT_TRUE(ds.DeleteDataRowByKeyCol(d, kind, QStringLiteral("x")));
    // The updated c kept both its id and its place between b and d.
    EXPECT_EQ(rows(ds, d), QStringList({"b:b", "c:C", "d:d"}));
    EXPECT_EQ(ds.DeleteDataRowArrayByKeyCol(d, kind, QStringLiteral("x")), 3);
    EXPECT_EQ(ds.GetDataRowCount(d), 0);
    // Nothing left to match answers 0; -1 is kept for a call that could not be carried out, such
    // as the blank column name below.
    EXPECT_EQ(ds.DeleteDataRowArrayByKeyCol(d, kind, QStringLiteral("x")), 0);
    EXPECT_EQ(ds.DeleteDataRowArrayByKeyCol(d, QStringLiteral(""), QStringLiteral("x")), -1);
    EXPECT_EQ(ds.GetLastError(), "Key column name not specified.");
}

TEST(PcuDatasetO, UpdateDataCreatesOnlyWhenThereAreRows)
{
    PcuDatasetO ds;
    // An update without rows succeeds but creates nothing, so success alone does not prove that
    // the data set exists.
    ASSERT_TRUE(ds.UpdateData(QStringLiteral("E"), QStringLiteral("<data/>")));
    EXPECT_FALSE(ds.ExistData(QStringLiteral("E")));
    ASSERT_TRUE(ds.UpdateData(QStringLiteral("N"), QStringLiteral("<data>") + row("k", "v") + QStringLiteral("</data>"),
                              QStringLiteral("_guid_")));
    EXPECT_EQ(rows(ds, QStringLiteral("N")), QStringList({"k:v"}));

    QString id = QStringLiteral("stale");
    // With no id given, AddData makes one and hands it back through the pointer, the only way for
    // the caller to learn it.
    ASSERT_TRUE(ds.AddData({}, {}, {}, &id));
    EXPECT_TRUE(isPureGuid(id)) << id.toStdString();
    EXPECT_TRUE(ds.ExistData(id));
    ASSERT_TRUE(ds.AddData(QStringLiteral(" n "), {}, {}, &id));
    // The id handed back is the argument without its blanks, not the spelling "N" under which a
    // set is already stored.
    EXPECT_EQ(id, "n");
    EXPECT_FALSE(ds.AddData(QStringLiteral("M"), QStringLiteral("<data>"), {}, &id));
    EXPECT_EQ(id, "");
    EXPECT_EQ(ds.GetLastError(), "Failed to load data xml.");
}

TEST(PcuDatasetO, UpdatingARowTakesOnlyColumnsAndKeepsItsId)
{
    PcuDatasetO ds;
    ASSERT_TRUE(ds.AddDataRow(QStringLiteral("D"), QStringLiteral("r"), row("g", "old")));
    ASSERT_TRUE(ds.UpdateDataRow(QStringLiteral("D"), QStringLiteral("r"),
                                 QStringLiteral("<row guid=\"other\" index=\"5\"><col name=\"name\" value=\"new\"/><x/></row>")));
    QString xml;
    ASSERT_TRUE(ds.GetDataRow(QStringLiteral("D"), QStringLiteral("r"), xml));
    // An update replaces the columns as a whole: the old _guid_ column is gone because the new row
    // lacks it. The guid and index attributes and the x element of the input are ignored.
    EXPECT_EQ(xml, "<row guid=\"r\"><col name=\"name\" value=\"new\"/></row>");

    struct Case
    {
        const char *name;
        // The calls capture ds by reference and run in the loop below, all on the same store.
        std::function<bool()> call;
        QString message;
    };
    const std::vector<Case> cases = {
        {"malformed update keeps the columns",
         [&] { return ds.UpdateDataRow(QStringLiteral("D"), QStringLiteral("r"), QStringLiteral("<row>")); },
         QStringLiteral("Failed to load data row xml.")},
        {"malformed add under an existing id keeps the columns",
         [&] { return ds.AddDataRow(QStringLiteral("D"), QStringLiteral("r"), QStringLiteral("<row>")); },
         QStringLiteral("Failed to load data row xml.")},
        {"malformed add creates no row",
         [&] { return ds.AddDataRow(QStringLiteral("D"), QStringLiteral("new"), QStringLiteral("<row>")); },
         QStringLiteral("Failed to load data row xml.")},
        {"malformed refill keeps the rows",
         [&] { return ds.UpdateData(QStringLiteral("D"), QStringLiteral("<data>")); },
         QStringLiteral("Failed to load data xml.")},
        {"add without row content",
         [&] { return ds.AddDataRow(QStringLiteral("D"), QStringLiteral("r"), QStringLiteral(" ")); },
         QStringLiteral("Invalid data ID or row content to add.")},
        {"add without data id", [&] { return ds.AddDataRow(QStringLiteral(" "), QStringLiteral("r"), row("", "x")); },
         QStringLiteral("Invalid data ID or row content to add.")},
        {"update without row id", [&] { return ds.UpdateDataRow(QStringLiteral("D"), QStringLiteral(" "), row("", "x")); },
         QStringLiteral("Invalid data/row ID to update.")},
        {"update of a missing row", [&] { return ds.UpdateDataRow(QStringLiteral("D"), QStringLiteral("R"), row("", "x")); },
         QStringLiteral("Specified data/row cannot be found.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(ds.GetLastError(), c.message);
        // Checked after every case, so a refused call that changed the columns, added the row
        // "new" or emptied the set would show up at once.
        EXPECT_EQ(rows(ds, QStringLiteral("D")), QStringList({"r:new"}));
    }
}

TEST(PcuDatasetO, IdsWithQuotesAndMarkupAreFound)
{
    // The text with both kinds of quote matters most: wrapping an id in whichever quote mark it
    // lacks works for the others but not for this one.
    const std::vector<QString> texts = {QStringLiteral("it's"), QStringLiteral("say \"hi\""), QStringLiteral("a&b"),
                                        QStringLiteral("<x>"), QStringLiteral("both ' and \"")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        PcuDatasetO ds;
        PcuGeneralItems cols;
        cols.Add(QStringLiteral("_guid_"), text);
        // The text serves as column name as well, so one round covers it as data id, row id, key
        // column and column value.
        cols.Add(text, QStringLiteral("1"));
        QString rowXml;
        ASSERT_TRUE(cols.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
        ASSERT_TRUE(ds.AddDataRow(text, {}, rowXml, QStringLiteral("_guid_"))) << ds.GetLastError().toStdString();
        ASSERT_TRUE(ds.AddDataRow(text, {}, rowXml, QStringLiteral("_guid_")));
        // The second add has to find the first row by its id; if the comparison missed it, there
        // would be two rows.
        EXPECT_EQ(ds.GetDataRowCount(text), 1);
        QString id;
        ASSERT_TRUE(ds.GetDataRowIDByKeyCol(text, text, QStringLiteral("1"), id)) << ds.GetLastError().toStdString();
        EXPECT_EQ(id, text);
        ASSERT_TRUE(ds.DeleteDataRow(text, text));
        EXPECT_EQ(ds.GetDataRowCount(text), 0);
    }
}

} // namespace

} // namespace pcudatasetotest
