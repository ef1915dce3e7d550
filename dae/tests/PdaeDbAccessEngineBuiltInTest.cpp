// SPDX-License-Identifier: GPL-3.0-or-later
// The thirteen built-in functions, run through the engine's own entry with literal statements, and
// through compiled definitions where values are bound.
#include "PdaeDbAccessEngineTestSupport.h"

#include "PdaeFunctionResult.h"

#include "MemoryRecordset.h"
#include "PelkError.h"

#include <limits>

using namespace enginetest;

namespace {

// Every test runs once for each backend that bothBackends() gives. A test builds a call with
// callXml, sends it through runInternal or run, and compares the result as short texts: entriesOf
// gives "guid:kind" for each entry in order, and rowsOf gives one line per row. In a data entry
// row 0 holds the column types and the records start at 1; info and file entries have their only
// row at 0.
class PdaeDbAccessEngineBuiltInTest : public EngineTest
{
protected:
    // Ends in a separator because the tests append file names to it directly and also pass it on
    // as the data folder.
    QString folder() { return database().folder() + u'/'; }
};

TEST_P(PdaeDbAccessEngineBuiltInTest, BuiltInNamesAreFoundInAnyCase)
{
    for (const QString &name : {QStringLiteral("public.getdata"), QStringLiteral("PUBLIC.GETDATA"),
                                QStringLiteral("Public.GetData")}) {
        SCOPED_TRACE(name.toStdString());
        const QString result =
            runInternal(callXml(name, {{"sql", QStringLiteral("SELECT id FROM cases WHERE id = 1")}}));
        EXPECT_EQ(rowsOf(result, QStringLiteral("G1")), QStringList({QStringLiteral("0|id=integer"),
                                                                     QStringLiteral("1|id=1")}));
    }
}

TEST_P(PdaeDbAccessEngineBuiltInTest, EveryBuiltInRefusesAMissingRequiredParameter)
{
    struct Case
    {
        const char *name;
        std::vector<Param> params;
        QString error;
    };
    const QString sql = QStringLiteral("SELECT id FROM cases WHERE id = 1");
    const QString noSql = QStringLiteral("Invalid Xml - sql parameter missed.");
    const QString noFile = QStringLiteral("Invalid Xml - filename not specified.");
    const QString noColname = QStringLiteral("Invalid Xml - colname not specified.");
    // The rows also fix the order of the checks, because the first gap is the one reported: sql
    // comes first, then colname before filename for binary data, and filename before the export
    // type. A sql parameter without text counts as missing, as the adddata row shows.
    const Case cases[] = {
        {"public.getdata", {}, noSql},
        {"public.adddata", {{"sql", QString()}}, noSql},
        {"public.updatedata", {}, noSql},
        {"public.deletedata", {}, noSql},
        {"public.getdatatofile", {}, noSql},
        {"public.getdatatofile", {{"sql", sql}}, noFile},
        {"public.getdatatoexportfile", {{"filename", QStringLiteral("x")}}, noSql},
        {"public.getdatatoexportfile", {{"sql", sql}}, noFile},
        {"public.getdatatoexportfile", {{"sql", sql}, {"filename", QStringLiteral("x")}},
         QStringLiteral("Invalid Xml - Export Type not specified.")},
        {"public.executesql", {}, noSql},
        {"public.getbinarydata", {{"sql", sql}}, noColname},
        {"public.getbinarydata", {{"sql", sql}, {"colname", QStringLiteral("photo")}}, noFile},
        {"public.setbinarydata", {{"sql", sql}}, noColname},
        {"public.deletebinarydata", {{"sql", sql}}, noColname},
        {"public.updatedatacoladd", {{"sql", sql}}, QStringLiteral("Invalid Xml - 'col' parameter missed.")},
        {"public.updatedataex", {}, noSql},
        {"public.getcomplexdata", {{"sql", sql}}, QStringLiteral("No child table specified for complex data.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = runInternal(callXml(QString::fromUtf8(c.name), c.params));
        // The error entry takes the guid of the call and stands alone, so a caller looking for G1
        // finds the failure there.
        EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:error")}));
        EXPECT_EQ(errorOf(result, QStringLiteral("G1")), engineError(c.error));
    }
}

TEST_P(PdaeDbAccessEngineBuiltInTest, GetDataSkipsLongFieldsWithoutADataFolderAndWritesThemWithOne)
{
    // The length is given because the bytes contain a zero; without it the array would end there.
    // Only record 1 gets a photo, so record 2 covers the empty field.
    db().execute(Statement{QStringLiteral("UPDATE cases SET photo = $1 WHERE id = 1"), {QByteArray("\x89PNG\0x", 6)}});
    const QString sql = QStringLiteral("SELECT id, memo, photo FROM cases ORDER BY id");

    // Without a folder, every long field is marked as skipped, whether it holds data or not. The
    // header still announces the columns as binary.
    const QString skipped = runInternal(callXml(QStringLiteral("public.getdata"), {{"sql", sql}}));
    EXPECT_EQ(rowsOf(skipped, QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer|memo=binary[file]|photo=binary[file]"),
                           QStringLiteral("1|id=1|memo=(skipped)[file]|photo=(skipped)[file]"),
                           QStringLiteral("2|id=2|memo=(skipped)[file]|photo=(skipped)[file]")}));

    const QString written =
        runInternal(callXml(QStringLiteral("public.getdata"), {{"sql", sql}, {"datafolder", folder()}}));
    // A file name is made of the column name and the record number in six digits, so the photo of
    // record 2 becomes photo.000002. The empty photo gets a name as well.
    EXPECT_EQ(rowsOf(written, QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer|memo=binary[file]|photo=binary[file]"),
                           QStringLiteral("1|id=1|memo=memo.000001[file]|photo=photo.000001[file]"),
                           QStringLiteral("2|id=2|memo=memo.000002[file]|photo=photo.000002[file]")}));
    EXPECT_EQ(fileBytes(folder() + QStringLiteral("photo.000001")), QByteArray("\x89PNG\0x", 6));
    EXPECT_EQ(fileBytes(folder() + QStringLiteral("photo.000002")), QByteArray());
}

TEST_P(PdaeDbAccessEngineBuiltInTest, GetDataToFileWritesTheEntryAsADocumentOfItsOwn)
{
    const QString file = folder() + QStringLiteral("cases.xml");
    const QString result = runInternal(callXml(QStringLiteral("public.getdatatofile"),
                                               {{"sql", QStringLiteral("SELECT id, title FROM cases ORDER BY id")},
                                                {"filename", file}}));
    // The answer carries only the path, marked as a file; the records themselves are found only in
    // the file.
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1")), QStringList({QStringLiteral("0|file=") + file + QStringLiteral("[file]")}));
    // The file holds the entry itself as its root, with the header row and the records.
    const QString content = QString::fromUtf8(fileBytes(file));
    // Whatever precedes the first "<data" is cut off and the rest is wrapped in a result element,
    // because the helpers expect a result document and not a bare entry. The entry's kind is
    // "file" although its rows are ordinary records.
    EXPECT_EQ(entriesOf(QStringLiteral("<result>") + content.mid(content.indexOf(QStringLiteral("<data")))
                        + QStringLiteral("</result>")),
              QStringList({QStringLiteral("G1:file")}))
        << content.toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("<result>") + content.mid(content.indexOf(QStringLiteral("<data")))
                         + QStringLiteral("</result>"),
                     QStringLiteral("G1")),
              QStringList({QStringLiteral("0|id=integer|title=text"), QStringLiteral("1|id=1|title=Lee"),
                           QStringLiteral("2|id=2|title=O'Neil")}));
}

// The engine's output is compared, character for character, with what PdaeFunctionResult writes
// for the same rows held in memory. Any path the engine takes to write records must therefore give
// the same text as the plain value-by-value one.
TEST_P(PdaeDbAccessEngineBuiltInTest, GetDataWritesEveryValueAsTheRecordSetGivesIt)
{
    db().execute(QStringLiteral("CREATE TABLE vals (k INTEGER PRIMARY KEY, d DOUBLE PRECISION, n NUMERIC, "
                                "t TIMESTAMP, dt DATE, tm TIME, s VARCHAR(200), b BOOLEAN, i BIGINT)"));
    const QVariant null;
    // The values sit where formatting tends to differ: negative zero, the switch to exponents,
    // fractions of a second, the ends of the date range, characters that XML must escape, and null
    // in every column. The key is not part of a row.
    const std::vector<QVariantList> rows = {
        {0.0, "123.4500", "2024-02-29 23:59:59", "2024-02-29", "23:59:59", "plain", true,
         std::numeric_limits<qint64>::max()},
        {-0.0, "-0.000001", "1899-12-30 00:00:00", "1899-12-30", "00:00:00", "", false,
         std::numeric_limits<qint64>::min() + 1},
        {1e16, "12345678901234567890.1234567890", "2020-01-01 00:00:00.5", "2000-01-01", "12:34:56.5",
         "a&b <c> \"d\" 'e' \t\r\n", null, qint64(-1)},
        {0.1 + 0.2, "0.1", "2020-01-01 12:34:56.123456", "2020-12-31", "07:05:00",
         QString::fromUtf8("中文 \U0001F600 ]]>"), true, qint64(0)},
        {1e-5, "1e21", "1999-12-31 23:59:59.999", "0100-01-01", "00:00:01", QStringLiteral("ctl\u0001x"), false,
         qint64(7)},
        {746371716019606.5, "-3.5", "0100-01-01 00:00:00", "9999-12-31", "23:00:00", "x", true, qint64(8)},
        {123456789012345678.0, "100", "9999-12-31 23:59:59", "2024-02-29", "10:20:30", "y", false, qint64(9)},
        {null, null, null, null, null, null, null, null},
    };
    Statement insert{QStringLiteral("INSERT INTO vals VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"), {}};
    qint64 k = 0;
    for (const QVariantList &row : rows) {
        // The key goes in front to fill $1, and the eight values follow as $2 to $9. It is raised
        // before use, so the keys start at 1 and match the record numbers in the result.
        insert.values = QVariantList{++k} + row;
        db().execute(insert);
    }
    // SQLite does not enforce declared column types, so a TIMESTAMP column can hold any of these
    // texts. A backend with strict types would refuse the insert, hence the condition.
    if (isSqlite()) {
        // Stored texts that are no date in the fixed forms, or none at all.
        for (const char *text : {"2020/1/2", "2020.01.02 3:04", "2020-01-01T10:00:00", "  2020-01-01  ", "not a date",
                                 "2020-02-30", "24:00", "7:05", "0099-01-01", "2020-01-01 10:00:00.",
                                 "２０２０-01-01", "2020-01-01 10:00:00+02"})
            db().execute({QStringLiteral("INSERT INTO vals (k, t) VALUES ($1, $2)"), {++k, QString::fromUtf8(text)}});
    }

    // Both sides use this one statement, and its ORDER BY matters: the texts are compared whole,
    // so a different record order would fail the test.
    const QString sql = QStringLiteral("SELECT * FROM vals ORDER BY k");
    const QString written = runInternal(callXml(QStringLiteral("public.getdata"), {{"sql", sql}}));

    // The same rows given to the result writer as the values the record set gives.
    auto rs = db().execute(sql);
    // Name, type, long flag and defined size are taken over for each field, so the writer sees the
    // same column descriptions on both sides.
    QList<pelk::db::MemoryRecordset::Column> columns;
    for (qint32 i = 0; i < rs->fieldCount(); ++i) {
        const pelk::db::Field &f = rs->field(i);
        columns.append({f.name(), f.type(), f.isLong(), f.definedSize()});
    }
    QList<QVariantList> values;
    // The values are copied out before the cursor moves on, since the fields are read at the
    // current record.
    for (; !rs->atEnd(); rs->moveNext()) {
        QVariantList row;
        for (qint32 i = 0; i < rs->fieldCount(); ++i)
            row << rs->field(i).value();
        values << row;
    }
    pelk::db::MemoryRecordset given(columns, values);
    // The entry is added under G1, the guid the engine's answer carries; with another guid the two
    // documents could not be equal.
    PdaeFunctionResult expected;
    ASSERT_TRUE(expected.AddFunctionResult_Data(QStringLiteral("G1"), given)) << expected.GetLastError().toStdString();
    QString expectedText;
    ASSERT_TRUE(expected.Save(expectedText)) << expected.GetLastError().toStdString();
    EXPECT_EQ(written, expectedText);
    // A fixed text for one record, because the comparison above would also pass if both sides were
    // wrong in the same way. Index 3 is the third record, as 0 is the header. The NUMERIC value is
    // cut to 15 significant digits, 1.23456789012346e+19. The timestamp loses its half second
    // while the time column keeps it, and the null boolean is written as empty text.
    EXPECT_EQ(rowsOf(written, QStringLiteral("G1")).value(3),
              QString::fromUtf8("3|k=3|d=1e+16|n=1.23456789012346e+19|t=2020-01-01 00:00:00|dt=2000-01-01 00:00:00|"
                                "tm=12:34:56.5|s=a&b <c> \"d\" 'e' \t\r\n|b=|i=-1"));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, AddDataUpdateDataAndDeleteDataReportTheirCounts)
{
    const QString added = runInternal(callXml(
        QStringLiteral("public.adddata"), {{"sql", QStringLiteral("SELECT id, title, hours FROM cases")}},
        {{"data", {{"id", QStringLiteral("3")}, {"title", QStringLiteral("Chen")}, {"hours", QString()}}}}));
    EXPECT_EQ(rowsOf(added, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));

    // The statement selects records 2 and 3, the latter just added, so the count is 2. The one
    // data record is applied to both, and HOURS finds its column in spite of the letter case.
    const QString updated = runInternal(callXml(
        QStringLiteral("public.updatedata"), {{"sql", QStringLiteral("SELECT title, hours FROM cases WHERE id >= 2")}},
        {{"data", {{"title", QStringLiteral("Wu")}, {"HOURS", QString()}}}}));
    EXPECT_EQ(rowsOf(updated, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=2")}));
    // The empty value for hours is stored as null in a number column. Record 1 lies outside the
    // selection and keeps its 5.
    EXPECT_EQ(query(QStringLiteral("SELECT id, title, hours FROM cases ORDER BY id")),
              QStringList({QStringLiteral("1,Lee,5"), QStringLiteral("2,Wu,null"), QStringLiteral("3,Wu,null")}));

    const QString deleted = runInternal(
        callXml(QStringLiteral("public.deletedata"), {{"sql", QStringLiteral("SELECT id FROM cases WHERE id > 1")}}));
    EXPECT_EQ(rowsOf(deleted, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=2")}));

    // The same statement again, now selecting nothing: the answer is a count of 0 and not an
    // error.
    const QString none = runInternal(
        callXml(QStringLiteral("public.deletedata"), {{"sql", QStringLiteral("SELECT id FROM cases WHERE id > 1")}}));
    EXPECT_EQ(rowsOf(none, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=0")}));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, UpdateDataExAddsARecordWhenTheStatementSelectsNone)
{
    const QString sql = QStringLiteral("SELECT id, title FROM cases WHERE id = 7");
    const QString added = runInternal(callXml(QStringLiteral("public.updatedataex"), {{"sql", sql}},
                                              {{"data", {{"id", QStringLiteral("7")}, {"title", QStringLiteral("New")}}}}));
    EXPECT_EQ(rowsOf(added, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));
    // The same statement now finds record 7, so its title is changed and no second record appears.
    // The count is 1 both times, so it does not tell a caller whether the record was added or
    // changed.
    const QString updated = runInternal(callXml(QStringLiteral("public.updatedataex"), {{"sql", sql}},
                                                {{"data", {{"title", QStringLiteral("Renamed")}}}}));
    EXPECT_EQ(rowsOf(updated, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));
    EXPECT_EQ(query(QStringLiteral("SELECT id, title FROM cases WHERE id = 7")), QStringList({QStringLiteral("7,Renamed")}));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, UpdateDataColAddAddsToTheCurrentValue)
{
    struct Case
    {
        const char *label;
        const char *current;
        QString added;
        const char *expected;
    };
    // A null field counts as zero and an empty value adds nothing: 5 and 3 give 8, null and 3 give
    // 3, and 5 with no text stays 5.
    const Case cases[] = {
        {"5 plus 3", "5", QStringLiteral("3"), "8"},
        {"null field", "NULL", QStringLiteral("3"), "3"},
        {"empty value", "5", QString(), "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The starting value is set anew for each row, since the row before has changed it. It is
        // joined in as SQL text, which lets NULL stand for a real null.
        db().execute(QStringLiteral("UPDATE cases SET hours = ") + QString::fromUtf8(c.current)
                     + QStringLiteral(" WHERE id = 1"));
        // Only the column named by "col" is added to; title is in the same data record and is a
        // text that could not be summed. "Hours" and "hours" name the same field.
        const QString result = runInternal(callXml(
            QStringLiteral("public.updatedatacoladd"),
            {{"sql", QStringLiteral("SELECT hours, title FROM cases WHERE id = 1")}, {"col", QStringLiteral("Hours")}},
            {{"data", {{"hours", c.added}, {"title", QStringLiteral("Lee")}}}}));
        EXPECT_EQ(rowsOf(result, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));
        EXPECT_EQ(query(QStringLiteral("SELECT hours FROM cases WHERE id = 1")),
                  QStringList({QString::fromUtf8(c.expected)}));
    }

    // Nothing selected: the record is added with the value as given.
    const QString added = runInternal(callXml(
        QStringLiteral("public.updatedatacoladd"),
        {{"sql", QStringLiteral("SELECT id, hours FROM cases WHERE id = 9")}, {"col", QStringLiteral("hours")}},
        {{"data", {{"id", QStringLiteral("9")}, {"hours", QStringLiteral("4")}}}}));
    // There is no current value to add to, so the 4 is stored as it is, and the id from the data
    // record becomes the key.
    EXPECT_EQ(rowsOf(added, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));
    EXPECT_EQ(query(QStringLiteral("SELECT hours FROM cases WHERE id = 9")), QStringList({QStringLiteral("4")}));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, ExecuteSqlGivesAnInfoEntryOrOneEntryPerResultSetTheLastUnderTheCallsGuid)
{
    const QString none = runInternal(
        callXml(QStringLiteral("public.executesql"), {{"sql", QStringLiteral("UPDATE cases SET hours = 2")}}));
    EXPECT_EQ(entriesOf(none), QStringList({QStringLiteral("G1:info")}));
    // The 1 is not a count of changed records: the statement has no WHERE and the table starts
    // with two cases.
    EXPECT_EQ(rowsOf(none, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));

    const QString one = runInternal(
        callXml(QStringLiteral("public.executesql"), {{"sql", QStringLiteral("SELECT id FROM cases WHERE id = 2")}}));
    EXPECT_EQ(entriesOf(one), QStringList({QStringLiteral("G1:data")}));
    EXPECT_EQ(rowsOf(one, QStringLiteral("G1")), QStringList({QStringLiteral("0|id=integer"), QStringLiteral("1|id=2")}));

    const QString two = runInternal(callXml(
        QStringLiteral("public.executesql"),
        {{"sql", QStringLiteral("SELECT id FROM cases WHERE id = 1; UPDATE cases SET hours = 3; "
                                "SELECT title FROM cases WHERE id = 2")}}));
    // Three statements give two entries, because the UPDATE returns no result set. Earlier sets
    // get a numbered guid and the last keeps the guid of the call, so a caller that knows only G1
    // sees the last one.
    EXPECT_EQ(entriesOf(two), QStringList({QStringLiteral("G1.1:data"), QStringLiteral("G1:data")}));
    EXPECT_EQ(rowsOf(two, QStringLiteral("G1.1")), QStringList({QStringLiteral("0|id=integer"), QStringLiteral("1|id=1")}));
    EXPECT_EQ(rowsOf(two, QStringLiteral("G1")),
              QStringList({QStringLiteral("0|title=text"), QStringLiteral("1|title=O'Neil")}));
    // Shows that the UPDATE between the two queries did run, although it left no entry of its own.
    EXPECT_EQ(query(QStringLiteral("SELECT DISTINCT hours FROM cases")), QStringList({QStringLiteral("3")}));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, ExecuteSqlWhoseLaterStatementFailsGivesOnlyTheError)
{
    // The layer fetches a batch whole, so a failing statement leaves no entry of the ones before it.
    const QString result = runInternal(callXml(QStringLiteral("public.executesql"),
                                               {{"sql", QStringLiteral("SELECT id FROM cases; SELECT x FROM no_such_table")}}));
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:error")}));
    // Only the table name is looked for, as the wording of the message comes from the database and
    // differs between backends.
    EXPECT_TRUE(errorOf(result, QStringLiteral("G1")).contains(QStringLiteral("no_such_table")));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, BinaryDataMovesBetweenFilesAndFields)
{
    const QString source = folder() + QStringLiteral("in.bin");
    QByteArray bytes(10000, '\0');
    // The product wraps at 256, so i = 37 gives 259 and is stored as 3. As 7 is odd, every byte
    // value turns up, zero included, and a transfer that treated the data as text would be
    // noticed.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    writeBytes(source, bytes);

    // The column is found in spite of the blanks and capitals in its name. The statement selects
    // both cases, so the one file goes into two records and the count is 2.
    const QString set = runInternal(callXml(QStringLiteral("public.setbinarydata"),
                                            {{"sql", QStringLiteral("SELECT photo FROM cases WHERE id >= 1")},
                                             {"colname", QStringLiteral(" PHOTO ")},
                                             {"filename", source}}));
    EXPECT_EQ(rowsOf(set, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=2")}));

    // Reads from record 2, which proves that the bytes reached more than the first selected
    // record.
    const QString target = folder() + QStringLiteral("out.bin");
    const QString got = runInternal(callXml(QStringLiteral("public.getbinarydata"),
                                            {{"sql", QStringLiteral("SELECT id, photo FROM cases WHERE id = 2")},
                                             {"colname", QStringLiteral("photo")},
                                             {"filename", target}}));
    EXPECT_EQ(rowsOf(got, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));
    EXPECT_EQ(fileBytes(target), bytes);

    const QString cleared = runInternal(callXml(QStringLiteral("public.deletebinarydata"),
                                                {{"sql", QStringLiteral("SELECT photo FROM cases WHERE id = 1")},
                                                 {"colname", QStringLiteral("photo")}}));
    EXPECT_EQ(rowsOf(cleared, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=1")}));
    // The cleared field is a real null and not an empty value, and record 2 keeps its photo.
    EXPECT_EQ(query(QStringLiteral("SELECT id FROM cases WHERE photo IS NULL")), QStringList({QStringLiteral("1")}));

    // Selecting nothing clears nothing and is no error.
    const QString nothing = runInternal(callXml(QStringLiteral("public.deletebinarydata"),
                                                {{"sql", QStringLiteral("SELECT photo FROM cases WHERE id = 99")},
                                                 {"colname", QStringLiteral("photo")}}));
    EXPECT_EQ(entriesOf(nothing), QStringList({QStringLiteral("G1:info")}));
    EXPECT_EQ(rowsOf(nothing, QStringLiteral("G1")), QStringList({QStringLiteral("0|return=0")}));

    const QString missing = runInternal(callXml(QStringLiteral("public.getbinarydata"),
                                                {{"sql", QStringLiteral("SELECT photo FROM cases WHERE id = 99")},
                                                 {"colname", QStringLiteral("photo")},
                                                 {"filename", target}}));
    // Reading, unlike clearing, needs a record: with none selected there is nothing to write to
    // the file, so the call fails. This error has the number -1 and no source.
    EXPECT_EQ(errorOf(missing, QStringLiteral("G1")),
              engineError(QStringLiteral("clsPdaeDAECore:No data retrieved from database."), -1, QString()));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, GetComplexDataBindsParentValuesIntoEachChildStatement)
{
    // This call names a compiled definition and goes through run, because the child statements
    // need the values of each parent record bound to them.
    const QString result = run(callXml(QStringLiteral("case.tree"), {{"minamount", QStringLiteral("150")}}));
    // Child guids are built from the parent's record number and the child's number, so G1.2.1 is
    // the first child of the second case. All children of one parent come before those of the
    // next.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:data"), QStringLiteral("G1.1.1:data"),
                                              QStringLiteral("G1.1.2:data"), QStringLiteral("G1.2.1:data"),
                                              QStringLiteral("G1.2.2:data")}));
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1")),
              QStringList({QStringLiteral("0|caseguid=text|caseno=integer|title=text"),
                           QStringLiteral("1|caseguid={A}|caseno=10|title=Lee"),
                           QStringLiteral("2|caseguid=O'Neil'); DELETE FROM parties; --|caseno=20|title=O'Neil")}));
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1.1.1")),
              QStringList({QStringLiteral("0|name=text"), QStringLiteral("1|name=Wang"), QStringLiteral("2|name=Zhao")}));
    // No amount of the first case reaches 150, yet the child still gets an entry with its header
    // row. A caller can therefore expect one entry for each parent and child.
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1.1.2")), QStringList({QStringLiteral("0|amount=integer")}));
    // The hostile parent value is a value: it finds its party and runs nothing.
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1.2.1")), QStringList({QStringLiteral("0|name=text"), QStringLiteral("1|name=Neil")}));
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1.2.2")),
              QStringList({QStringLiteral("0|amount=integer"), QStringLiteral("1|amount=200"),
                           QStringLiteral("2|amount=250")}));
    // The second case's guid contains a quote and a DELETE command. All three parties are still
    // there, so the text was bound as a value and not run as SQL.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM parties")), QStringList({QStringLiteral("3")}));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, GetComplexDataWithoutParentRecordsGivesTheParentEntryAlone)
{
    db().execute(QStringLiteral("DELETE FROM cases"));
    const QString result = run(callXml(QStringLiteral("case.tree"), {{"minamount", QStringLiteral("0")}}));
    // Child statements run once per parent record, so with no parents none runs. The empty parent
    // entry is still a data entry and not an error.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:data")}));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, GetComplexDataFailingAfterChildEntriesKeepsThem)
{
    // The first child of the first parent succeeds and the next one fails on its table. The work
    // stops there, so no entry of the second parent follows.
    const QString result = run(callXml(QStringLiteral("case.treebroken"), {}));
    // The parent entry is replaced by the error entry; the first parent's first child stays.
    EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1.1.1:data"), QStringLiteral("G1:error")}));
    EXPECT_TRUE(errorOf(result, QStringLiteral("G1")).contains(QStringLiteral("no_such_table")));
}

TEST_P(PdaeDbAccessEngineBuiltInTest, GetComplexDataChecksItsReferencedColumns)
{
    struct Case
    {
        const char *label;
        std::vector<Column> refcols;
        QString error;
    };
    // Each pair holds the placeholder's name and the parent field that fills it. In the last row
    // CASEGUID finds the field in any letter case, so the call gets past the column checks and
    // fails only because the placeholder has nothing bound to it.
    const Case cases[] = {
        {"name missing", {{"", QStringLiteral("caseguid")}},
         QStringLiteral("Invalid referenced column definition - name or value missing.")},
        {"value missing", {{"pguid", QString()}},
         QStringLiteral("Invalid referenced column definition - name or value missing.")},
        {"no such parent field", {{"pguid", QStringLiteral("nosuch")}},
         QStringLiteral("Specified referenced column not found in parent data - nosuch")},
        // An uncompiled child statement would run with its placeholder unfilled.
        {"unbound placeholder", {{"pguid", QStringLiteral("CASEGUID")}},
         QStringLiteral("子语句中的占位符没有绑定：%pguid% 只能在编译过的函数中填入。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString result = runInternal(callXml(
            QStringLiteral("public.getcomplexdata"),
            {{"sql", QStringLiteral("SELECT caseguid FROM cases")},
             {"csql", QStringLiteral("SELECT name FROM parties WHERE caseguid = '%pguid%'")}},
            {{"refcols", c.refcols}}));
        // The parent statement itself is valid, but its records do not appear next to the error:
        // the call gives the error entry alone.
        EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:error")}));
        EXPECT_EQ(errorOf(result, QStringLiteral("G1")), engineError(c.error));
    }

    // Without placeholders an uncompiled child statement runs as written for every parent record.
    const QString plain = runInternal(callXml(
        QStringLiteral("public.getcomplexdata"),
        {{"sql", QStringLiteral("SELECT caseguid FROM cases ORDER BY id")},
         {"csql", QStringLiteral("SELECT COUNT(*) AS n FROM parties")}},
        {{"refcols", {{"pguid", QStringLiteral("caseguid")}}}}));
    // Two cases with one child statement give one child entry each. The referenced column is still
    // checked against the parent, though the child statement does not use it.
    EXPECT_EQ(entriesOf(plain), QStringList({QStringLiteral("G1:data"), QStringLiteral("G1.1.1:data"),
                                             QStringLiteral("G1.2.1:data")}));
}

// The exporter's side of "public.getdatatoexportfile".

class PdaeDbAccessEngineExportTest : public PdaeDbAccessEngineBuiltInTest
{
protected:
    QString exportCall(std::vector<Param> extra = {})
    {
        // The first statement returns a single column and the second returns two, so an export has
        // to pass over the count to reach the records.
        std::vector<Param> params = {{"sql", QStringLiteral("SELECT COUNT(*) AS n FROM cases; SELECT id, title FROM "
                                                             "cases ORDER BY id")},
                                     {"filename", QStringLiteral("/out/cases.xls")},
                                     {"exporttype", QStringLiteral("excel")},
                                     {"tablename", QStringLiteral("Sheet1")},
                                     {"datafolder", QStringLiteral("/data")}};
        // The extra parameters are appended after the fixed ones, so they should bring names not
        // used above, as sqlcount and cleardata do.
        params.insert(params.end(), extra.begin(), extra.end());
        return callXml(QStringLiteral("public.getdatatoexportfile"), params);
    }
};

TEST_P(PdaeDbAccessEngineExportTest, TheFirstResultSetWithSeveralColumnsGoesToTheFirstMatchingExporter)
{
    // The engine is given the addresses of these local objects, so they have to stay alive for as
    // long as calls are made. "Excel" and "EXCEL" both match the requested "excel"; the one added
    // earlier wins and the other is not called.
    RecordingExporter text(QStringLiteral("text"));
    RecordingExporter first(QStringLiteral("Excel"));
    RecordingExporter second(QStringLiteral("EXCEL"));
    m_engine.AddDataExporter(&text);
    m_engine.AddDataExporter(&first);
    m_engine.AddDataExporter(&second);

    const QString result = runInternal(exportCall({{"sqlcount", QStringLiteral("SELECT COUNT(*) FROM cases")}}));
    EXPECT_EQ(rowsOf(result, QStringLiteral("G1")), QStringList({QStringLiteral("0|file=/out/cases.xls[file]")}));
    EXPECT_EQ(first.exports, 1);
    EXPECT_EQ(second.exports, 0);
    EXPECT_EQ(text.exports, 0);
    EXPECT_TRUE(first.hadRecordset);
    // These are the records of the second statement, so the one-column count before it was passed
    // over.
    EXPECT_EQ(first.records, QStringList({QStringLiteral("1,Lee"), QStringLiteral("2,O'Neil")}));
    // The number comes from the result of sqlcount and tells the exporter how many records to
    // expect.
    EXPECT_EQ(first.dataCount, 2);
    EXPECT_EQ(first.tableName, QStringLiteral("Sheet1"));
    // The call says "/data"; the separator is added on the way to the exporter.
    EXPECT_EQ(first.dataFolder, QStringLiteral("/data/"));
}

TEST_P(PdaeDbAccessEngineExportTest, ClearDataCountAndRecordSetEdgeCases)
{
    RecordingExporter exporter(QStringLiteral("excel"));
    m_engine.AddDataExporter(&exporter);
    struct Case
    {
        const char *label;
        std::vector<Param> extra;
        bool clear;
        qint32 count;
    };
    // Only a cleardata of 0 keeps the table: a missing or unreadable value clears it, and so does
    // 2. For the count, -1 means unknown. A sqlcount that fails, as on the table nosuch, gives -1
    // and does not stop the export, while a query that runs but finds no record gives 0.
    const Case cases[] = {
        {"cleardata absent", {}, true, -1},
        {"cleardata abc", {{"cleardata", QStringLiteral("abc")}}, true, -1},
        {"cleardata 0", {{"cleardata", QStringLiteral("0")}, {"sqlcount", QStringLiteral("SELECT x FROM nosuch")}},
         false, -1},
        {"count of no record",
         {{"cleardata", QStringLiteral("2")}, {"sqlcount", QStringLiteral("SELECT id FROM cases WHERE id = 0")}},
         true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString result = runInternal(exportCall(c.extra));
        EXPECT_EQ(entriesOf(result), QStringList({QStringLiteral("G1:file")}));
        EXPECT_EQ(exporter.clearTable, c.clear);
        EXPECT_EQ(exporter.dataCount, c.count);
    }

    // No result set with more than one column: the exporter gets none.
    runInternal(callXml(QStringLiteral("public.getdatatoexportfile"),
                        {{"sql", QStringLiteral("SELECT id FROM cases")},
                         {"filename", QStringLiteral("f")},
                         {"exporttype", QStringLiteral("excel")}}));
    // The exporter is still called when only a one-column result exists, but without a record set,
    // so an exporter has to cope with having none.
    EXPECT_FALSE(exporter.hadRecordset);
}

TEST_P(PdaeDbAccessEngineExportTest, TheFileIsReportedAsTheExporterLeftItAndFailuresAreErrors)
{
    RecordingExporter exporter(QStringLiteral("excel"));
    m_engine.AddDataExporter(&exporter);

    // The exporter may change the file name during the export, and the answer then carries the
    // changed name and not the one in the call.
    exporter.renameTo = QStringLiteral("/out/cases (1).xls");
    EXPECT_EQ(rowsOf(runInternal(exportCall()), QStringLiteral("G1")),
              QStringList({QStringLiteral("0|file=/out/cases (1).xls[file]")}));

    // A negative answer is a failure, whether or not the exporter holds an error.
    exporter.answer = -1;
    exporter.failWith = QStringLiteral("Disk full.");
    // The exporter's own error number and source are passed on unchanged; only the text gains the
    // names of the two classes it went through.
    EXPECT_EQ(errorOf(runInternal(exportCall()), QStringLiteral("G1")),
              QStringLiteral("1004|PdaeDbAccessEngine:PdaeFunctionResult:Disk full.|RecordingExporter"));
    // The answer of -1 stays set while the error text is removed. The failure must still be
    // reported, so the message is made up from the returned number, with -1 as the error number
    // and no source.
    exporter.failWith.clear();
    const QString silent = runInternal(exportCall());
    EXPECT_EQ(entriesOf(silent), QStringList({QStringLiteral("G1:error")}));
    EXPECT_EQ(errorOf(silent, QStringLiteral("G1")),
              engineError(QStringLiteral("PdaeFunctionResult:数据导出失败：导出程序返回 -1，"
                                         "但没有给出原因。"),
                          -1, QString()));

    // No exporter handles "pdf", so none is called. The exporter above still answers -1, but the
    // error reported is the missing match and not a failed export.
    const QString unmatched = runInternal(callXml(QStringLiteral("public.getdatatoexportfile"),
                                                  {{"sql", QStringLiteral("SELECT id, title FROM cases")},
                                                   {"filename", QStringLiteral("f")},
                                                   {"exporttype", QStringLiteral("pdf")}}));
    EXPECT_EQ(errorOf(unmatched, QStringLiteral("G1")),
              engineError(QStringLiteral("Corresponding Data Exporter not installed - pdf.")));
}

// Parameterized tests run only for a suite that is instantiated, and deriving the export fixture
// from the other one does not carry that over. Each suite therefore needs its own line.
INSTANTIATE_TEST_SUITE_P(Backends, PdaeDbAccessEngineBuiltInTest, bothBackends(), backendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, PdaeDbAccessEngineExportTest, bothBackends(), backendParamName);

} // namespace
