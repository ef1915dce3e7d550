// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDataset.h"
#include "PcuDatasetO.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

const char *const kRows = R"(<data guid="D">
    <row index="0"><col name="id" value="integer"/></row>
    <row index="1"><col name="ID" value="1"/><col name="Name" value="甲 'a'"/><col name="extra" value="x"/>
        <col name="amount" value="12.5"/><col name="when" value="2007-04-01 10:20:30"/></row>
    <row index="2"><col name="id" value="2"/><col name="name" value="   "/><col name="amount" value=""/></row>
    <row index="3"><col name="id" value="3"/><col name="amount" value="abc"/></row>
</data>)";

class PcuDatasetTableWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("rpt~test.rdb"));
        pelk::db::Connection::createSqliteDatabase(file);
        pelk::db::Connection c;
        c.open(connectionString());
        c.execute(QStringLiteral("CREATE TABLE D_DATA (id INTEGER NOT NULL, name VARCHAR(50) DEFAULT 'none', "
                                 "amount DOUBLE PRECISION DEFAULT 7, \"when\" DATETIME);"
                                 "INSERT INTO D_DATA (id) VALUES (99);"));
    }

    QString connectionString() const
    {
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
                cells << (v.isNull() ? QStringLiteral("NULL")
                          : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                               : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(PcuDatasetTableWriter, FillsFieldsByNameAndLeavesEmptyValuesToTheDefault)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows)));
    ASSERT_TRUE(ds.DeleteDataRow(QStringLiteral("D"), 3)); // the row that cannot be written
    ASSERT_TRUE(ds.SaveDataToMDBTable(QStringLiteral("d"), file, QStringLiteral("D_DATA"))) << ds.GetLastError().toStdString();
    EXPECT_EQ(rows(), (QStringList{QString::fromUtf8("1|甲 'a'|12.5|2007-04-01T10:20:30"), "2|none|7|NULL",
                                   "99|none|7|NULL"}));
}

TEST_F(PcuDatasetTableWriter, AFailingRowLeavesTheTableAsItWas)
{
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows)));
    EXPECT_FALSE(ds.SaveDataToMDBTable(QStringLiteral("D"), file, QStringLiteral("D_DATA"), {}, {}, true));
    EXPECT_TRUE(ds.GetLastError().contains(QStringLiteral("amount")));
    EXPECT_EQ(rows(), QStringList{"99|none|7|NULL"});
}

TEST_F(PcuDatasetTableWriter, AMissingDataSetWritesNothingButStillClears)
{
    PcuDataset ds;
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
        QString error;
    };
    const QString missing = dir.filePath(QStringLiteral("missing.rdb"));
    const std::vector<Case> cases = {
        {"empty data id", "", file, "D_DATA", "Invalid parameter."},
        {"blank file", "D", "  ", "D_DATA", "Invalid parameter."},
        {"blank table", "D", file, " ", "Invalid parameter."},
        {"table name with SQL", "D", file, "D_DATA; DROP TABLE D_DATA", "Invalid table name - D_DATA; DROP TABLE D_DATA"},
        {"bracketed table name", "D", file, "[D_DATA]", "Invalid table name - [D_DATA]"},
        {"table name ending in a line break", "D", file, "D_DATA\n", "Invalid table name - D_DATA\n"},
        {"unknown table", "D", file, "NO_TABLE", "no such table"},
        {"missing file", "D", missing, "D_DATA", ""},
    };
    PcuDataset ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ds.SaveDataToMDBTable(c.dataId, c.file, c.table));
        EXPECT_TRUE(ds.GetLastError().contains(c.error)) << ds.GetLastError().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing)); // opening never creates a report file
    EXPECT_EQ(rows(), QStringList{"99|none|7|NULL"});
}

TEST_F(PcuDatasetTableWriter, GuidKeyedDataSetsWriteTheirRowsInOrder)
{
    PcuDatasetO ds;
    ASSERT_TRUE(ds.AddData(QStringLiteral("D"), QString::fromUtf8(kRows), QStringLiteral("id")));
    ASSERT_TRUE(ds.DeleteDataRow(QStringLiteral("D"), QStringLiteral("3")));
    ASSERT_TRUE(ds.SaveDataToMDBTable(QStringLiteral("D"), file, QStringLiteral("D_DATA"), {}, {}, true))
        << ds.GetLastError().toStdString();
    EXPECT_EQ(rows(), (QStringList{QString::fromUtf8("1|甲 'a'|12.5|2007-04-01T10:20:30"), "2|none|7|NULL"}));
}

} // namespace
