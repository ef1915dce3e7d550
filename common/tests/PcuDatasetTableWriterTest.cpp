// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDataset.h"
#include "PcuDatasetO.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbSelectShape.h"
#include "PcuGeneralItems.h"
#include "PelkConvert.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

// Checks how SaveDataToMDBTable carries the rows of PcuDataset and PcuDatasetO into a table of an
// SQLite file. The fixture gives each of its tests a new file whose table already holds row 99,
// and rows() reads the table back, so a test sees both what was added and whether the old content
// survived. The last test works without the fixture: it writes the same data with formerWrite and
// with SaveDataToMDBTable into two files and compares them through dump(), including cases in
// which the write fails.
const char *const kRows = R"(<data guid="D">
    <row index="0"><col name="id" value="integer"/></row>
    <row index="1"><col name="ID" value="1"/><col name="Name" value="甲 'a'"/><col name="extra" value="x"/>
        <col name="amount" value="12.5"/><col name="when" value="2007-04-01 10:20:30"/></row>
    <row index="2"><col name="id" value="2"/><col name="name" value="   "/><col name="amount" value=""/></row>
    <row index="3"><col name="id" value="3"/><col name="amount" value="abc"/></row>
</data>)";

// GoogleTest builds a new fixture object for every test, so each starts with its own folder, file
// and table.
class PcuDatasetTableWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("rpt~test.rdb"));
        // The file has to be created first, because opening a connection does not create one; the
        // "missing file" case below relies on that.
        pelk::db::Connection::createSqliteDatabase(file);
        pelk::db::Connection c;
        c.open(connectionString());
        // Row 99 sets only its id, so it reads back as 99|none|7|NULL: the two defaults, and NULL
        // for the column without one. The name "when" is quoted because WHEN is an SQL keyword.
        c.execute(QStringLiteral("CREATE TABLE D_DATA (id INTEGER NOT NULL, name VARCHAR(50) DEFAULT 'none', "
                                 "amount DOUBLE PRECISION DEFAULT 7, \"when\" DATETIME);"
                                 "INSERT INTO D_DATA (id) VALUES (99);"));
    }

    QString connectionString() const
    {
        // The string names the Jet provider, but the file behind it is the one made by
        // createSqliteDatabase.
        return QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + file;
    }

    // id|name|amount|when of every row, ordered by id.
    QStringList rows()
    {
        pelk::db::Connection c;
        c.open(connectionString());
        auto rs = c.execute(QStringLiteral("SELECT id, name, amount, \"when\" FROM D_DATA ORDER BY id"));
        QStringList out;
        for (; !rs->atEnd(); rs->moveNext()) {
            QStringList cells;
            for (qint32 i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->field(i).value();
                // NULL is spelled out so that it differs from an empty text. Times are written in
                // ISO form, so 2007-04-01 10:20:30 reads back as 2007-04-01T10:20:30.
                cells << (v.isNull() ? QStringLiteral("NULL")
                          : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                               : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }

    // Removes the folder with the database file when the fixture object is destroyed.
    QTemporaryDir dir;
    QString file;
};

TEST_F(PcuDatasetTableWriter, FillsFieldsByNameAndLeavesEmptyValuesToTheDefault)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows)));
    // Position 3 is the row with amount "abc": the row with index 0 describes the types and is not
    // counted.
    ASSERT_TRUE(ds.DeleteDataRow(QStringLiteral("D"), 3)); // the row that cannot be written
    ASSERT_TRUE(ds.SaveDataToMDBTable(QStringLiteral("d"), file, QStringLiteral("D_DATA"))) << ds.GetLastError().toStdString();
    // Row 1 shows that field names match without case (ID, Name) and that extra, which has no
    // field, is passed over. Row 2 has a blank name and an empty amount, and both take the column
    // default. Row 99 stays because clearing was not asked for.
    EXPECT_EQ(rows(), (QStringList{QString::fromUtf8("1|甲 'a'|12.5|2007-04-01T10:20:30"), "2|none|7|NULL",
                                   "99|none|7|NULL"}));
}

TEST_F(PcuDatasetTableWriter, AFailingRowLeavesTheTableAsItWas)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows)));
    // The last argument asks for the table to be cleared first. The row with "abc" comes third,
    // after two good ones, so a write without a transaction would leave its traces.
    EXPECT_FALSE(ds.SaveDataToMDBTable(QStringLiteral("D"), file, QStringLiteral("D_DATA"), {}, {}, true));
    // The message has to name the field that could not be filled.
    EXPECT_TRUE(ds.GetLastError().contains(QStringLiteral("amount")));
    // Row 99 is back, so the clearing was undone together with the inserts.
    EXPECT_EQ(rows(), QStringList{"99|none|7|NULL"});
}

TEST_F(PcuDatasetTableWriter, AMissingDataSetWritesNothingButStillClears)
{
    PcuDataset ds;
    // A data set that does not exist counts as one without rows: the call succeeds and adds
    // nothing.
    EXPECT_TRUE(ds.SaveDataToMDBTable(QStringLiteral("nothing"), file, QStringLiteral("D_DATA")));
    EXPECT_EQ(rows(), QStringList{"99|none|7|NULL"});
    EXPECT_TRUE(ds.SaveDataToMDBTable(QStringLiteral("nothing"), file, QStringLiteral("D_DATA"), {}, {}, true));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(PcuDatasetTableWriter, RefusesBadParametersAndUnknownTables)
{
    struct Case
    {
        const char *name;
        QString dataId, file, table;
        // A part of the expected message, not all of it: "no such table" is SQLite's own wording
        // and may come with more text around it.
        QString error;
    };
    const QString missing = dir.filePath(QStringLiteral("missing.rdb"));
    const std::vector<Case> cases = {
        {"empty data id", "", file, "D_DATA", "Invalid parameter."},
        {"blank file", "D", "  ", "D_DATA", "Invalid parameter."},
        {"blank table", "D", file, " ", "Invalid parameter."},
        {"table name with SQL", "D", file, "D_DATA; DROP TABLE D_DATA", "表名无效 - D_DATA; DROP TABLE D_DATA"},
        {"bracketed table name", "D", file, "[D_DATA]", "表名无效 - [D_DATA]"},
        {"table name ending in a line break", "D", file, "D_DATA\n", "表名无效 - D_DATA\n"},
        {"unknown table", "D", file, "NO_TABLE", "no such table"},
        {"missing file", "D", missing, "D_DATA", ""},
    };
    PcuDataset ds;
    // The set D is really there, so the cases that name it are refused for their file or table and
    // not for a lack of data.
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ds.SaveDataToMDBTable(c.dataId, c.file, c.table));
        EXPECT_TRUE(ds.GetLastError().contains(c.error)) << ds.GetLastError().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing)); // opening never creates a report file
    // One look after all the cases is enough, since nothing in the loop resets the table: any case
    // that wrote or dropped something would show here.
    EXPECT_EQ(rows(), QStringList{"99|none|7|NULL"});
}

TEST_F(PcuDatasetTableWriter, GuidKeyedDataSetsWriteTheirRowsInOrder)
{
    PcuDatasetO ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows), QStringLiteral("id")));
    // Here "3" is a row id, taken from the id column named in AddData, whereas the PcuDataset test
    // above passes the position 3.
    ASSERT_TRUE(ds.DeleteDataRow(QStringLiteral("D"), QStringLiteral("3")));
    ASSERT_TRUE(ds.SaveDataToMDBTable(QStringLiteral("D"), file, QStringLiteral("D_DATA"), {}, {}, true))
        << ds.GetLastError().toStdString();
    // Row 99 is missing this time, because the last argument asked for the table to be cleared.
    EXPECT_EQ(rows(), (QStringList{QString::fromUtf8("1|甲 'a'|12.5|2007-04-01T10:20:30"), "2|none|7|NULL"}));
}

// The writer as it was before it wrote with one statement: every row described and inserted on its
// own, an empty value leaving its column out. The files both write must hold the same.
bool formerWrite(PcuDataset &ds, const QString &file, const QString &table, QString *error)
{
    pelk::db::Connection c;
    try {
        c.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        // All rows go into one transaction, and the only commit comes after the loop; leaving by
        // an exception or an early return never reaches it.
        c.beginTransaction();
        // Describes the fields of the table, names and types, from a select on it; the rows to
        // insert are built to this shape.
        const auto shape = pelk::db::SelectShape::parse({QStringLiteral("SELECT * FROM \"") + table + u'"', {}});
        for (qint32 i = 1; i <= ds.GetDataRowCount(QStringLiteral("D")); ++i) {
            QString rowXml;
            if (!ds.GetDataRow(QStringLiteral("D"), i, rowXml))
                return false;
            PcuGeneralItems items;
            items.Parse(rowXml, false, {});
            pelk::db::EditRow row = c.newRow(shape);
            // The loop runs over the table's fields rather than the row's columns, so a column the
            // table lacks is simply never asked for.
            for (qint32 f = 0; f < row.fieldCount(); ++f) {
                pelk::db::EditField &field = row.field(f);
                const QString text = items.GetItemValueByName(field.name());
                // An unset field stays out of the insert, which lets the column's default apply or
                // the file number an integer key. Setting it to NULL would override the default.
                if (text.isEmpty())
                    continue;
                switch (field.type()) {
                case pelk::db::FieldType::Integer:
                case pelk::db::FieldType::BigInt:
                    // Rounds to the nearest whole number, halves away from zero: -3.6 is stored as
                    // -4, where a plain cast would give -3.
                    field.setValue(qint64(std::llround(*pelk::conv::toNumber(text))));
                    break;
                case pelk::db::FieldType::Double:
                case pelk::db::FieldType::Numeric:
                case pelk::db::FieldType::Decimal:
                    field.setValue(*pelk::conv::toNumber(text));
                    break;
                case pelk::db::FieldType::Boolean:
                    // Any number other than zero counts as true, so "2" does as well.
                    field.setValue(*pelk::conv::toNumber(text) != 0.0);
                    break;
                case pelk::db::FieldType::DBTimeStamp:
                case pelk::db::FieldType::DBDate:
                    field.setValue(*pelk::conv::toDateTime(text));
                    break;
                default:
                    field.setValue(text);
                }
            }
            c.insertRow(shape, row);
        }
        c.commit();
        return true;
    } catch (const pelk::Error &e) {
        *error = e.description();
        return false;
    }
}

// Every row of the table, each value with its stored type, in rowid order.
QStringList dump(const QString &file, const QString &table)
{
    pelk::db::Connection c;
    c.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    auto columns = c.execute(pelk::db::Statement{QStringLiteral("SELECT name FROM pragma_table_info($1)"), {table}});
    QStringList cells;
    for (; !columns->atEnd(); columns->moveNext()) {
        const QString name = u'"' + columns->field(0).value().toString() + u'"';
        // Type and value together tell apart what would print alike: the number 1 gives integer:1,
        // the text 1 gives text:'1'. For NULL, quote() returns the word NULL; a bare NULL would
        // turn the whole joined row into NULL.
        cells << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(name);
    }
    // Rows are put in rowid order so that both files list them alike. In the table with an integer
    // primary key, k is itself the rowid.
    auto rs = c.execute(QStringLiteral("SELECT ") + cells.join(QStringLiteral(" || '|' || ")) + QStringLiteral(" FROM \"")
                        + table + QStringLiteral("\" ORDER BY rowid"));
    QStringList out;
    for (; !rs->atEnd(); rs->moveNext())
        out << rs->field(0).value().toString();
    return out;
}

TEST(PcuDatasetTableWriterShapes, WritesWhatTheRowByRowWriterWrote)
{
    struct Case
    {
        const char *name;
        const char *createTable;
        const char *rows; // the row elements of data set "D"
    };
    // No expected values are listed: formerWrite decides what is right, also whether a case fails.
    // In the integer key case, for instance, SQLite numbers a as 1, takes the given 10 for b and
    // goes on with 11 for c.
    const std::vector<Case> cases = {
        {"the hourly-fee list's columns, some values empty",
         "CREATE TABLE T (_guid_ VARCHAR(38), calc_flag INTEGER, start_time DATETIME, case_id VARCHAR(50), "
         "charge_desc VARCHAR(255), charge_minutes NUMERIC, s_charge_fee NUMERIC, remark VARCHAR(255))",
         R"(<row><col name="_guid_" value="{A}"/><col name="calc_flag" value="1"/><col name="start_time" value="2026-03-01 09:00:00"/>
            <col name="case_id" value="(2026)京民字第1号"/><col name="charge_desc" value="审阅合同"/><col name="charge_minutes" value="90"/>
            <col name="s_charge_fee" value="2250.5"/><col name="remark" value="已确认"/></row>
            <row><col name="_guid_" value="{B}"/><col name="charge_desc" value=""/><col name="s_charge_fee" value="0"/></row>
            <row/>
            <row><col name="case_id" value="  "/><col name="calc_flag" value="-3.6"/><col name="start_time" value="2026-03-02"/></row>)"},
        {"defaults kept where a value is empty",
         "CREATE TABLE T (id INTEGER NOT NULL, name VARCHAR(50) DEFAULT 'none', amount DOUBLE PRECISION DEFAULT 7, "
         "flag BOOLEAN, d DATE)",
         R"(<row><col name="id" value="1"/><col name="name" value="甲"/><col name="flag" value="2"/><col name="d" value="2007-04-01"/></row>
            <row><col name="id" value="2"/><col name="amount" value="1.25"/></row>
            <row><col name="ID" value="3"/><col name="NAME" value="乙"/><col name="flag" value="0"/></row>)"},
        {"an integer key numbered by the file",
         "CREATE TABLE T (k INTEGER PRIMARY KEY, v TEXT)",
         R"(<row><col name="v" value="a"/></row><row><col name="k" value="10"/><col name="v" value="b"/></row>
            <row><col name="v" value="c"/></row>)"},
        {"a text at its width and one past it",
         "CREATE TABLE T (code VARCHAR(4), note TEXT)",
         R"(<row><col name="code" value="四个汉字"/><col name="note" value="x"/></row>
            <row><col name="code" value="五个汉字呀"/></row>)"},
        {"a NOT NULL column left empty",
         "CREATE TABLE T (a TEXT NOT NULL, b TEXT)",
         R"(<row><col name="a" value="1"/></row><row><col name="b" value="2"/></row>)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QStringList files;
        // The order counts: files[0] goes to formerWrite and files[1] to SaveDataToMDBTable. Both
        // get the same empty table.
        for (const char *name : {"former.rdb", "written.rdb"}) {
            files << dir.filePath(QString::fromLatin1(name));
            pelk::db::Connection::createSqliteDatabase(files.last());
            pelk::db::Connection create;
            create.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + files.last());
            create.execute(QString::fromLatin1(c.createTable));
        }
        PcuDataset ds;
        // The rows hold Chinese text and are read as UTF-8; the CREATE statements are plain ASCII,
        // so Latin-1 is enough for them.
        ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QStringLiteral("<data guid=\"D\">") + QString::fromUtf8(c.rows)
                                                         + QStringLiteral("</data>")));
        QString formerError;
        const bool formerOk = formerWrite(ds, files[0], QStringLiteral("T"), &formerError);
        const bool ok = ds.SaveDataToMDBTable(QStringLiteral("D"), files[1], QStringLiteral("T"));
        // Both writers have to agree on success or failure before their tables are compared.
        EXPECT_EQ(ok, formerOk) << ds.GetLastError().toStdString() << " / " << formerError.toStdString();
        if (!formerOk) {
            // The former message only has to be contained in the new one, which may say more.
            EXPECT_TRUE(ds.GetLastError().contains(formerError)) << ds.GetLastError().toStdString();
        }
        EXPECT_EQ(dump(files[1], QStringLiteral("T")), dump(files[0], QStringLiteral("T")));
        // Equal dumps could both be wrong, so the number of rows is checked too. After success
        // there is one for each data row, even for the row element without columns; after a
        // failure there are none, as in the NOT NULL case, where the good first row must not
        // remain.
        EXPECT_EQ(dump(files[1], QStringLiteral("T")).size(), formerOk ? ds.GetDataRowCount(QStringLiteral("D")) : 0);
    }
}

} // namespace
