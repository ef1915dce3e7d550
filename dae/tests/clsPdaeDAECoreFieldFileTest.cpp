// SPDX-License-Identifier: GPL-3.0-or-later
// Column values to and from files: long columns in pieces of 4096 bytes, short ones in one piece.
#include "DAECoreTestFixture.h"

#include "DbConnectionString.h"
#include "PelkLongWork.h"

#include <QtCore/QStringEncoder>

namespace {

class FieldFileTest : public DAECoreTest
{
protected:
    // Byte i is i * 7 modulo 256: 0, 7, 14 and so on up to 252 at i = 36, then 3 at i = 37. As 7
    // and 256 share no factor, 256 bytes in a row hold every byte value, zero and those above 127
    // included, so a copy that stops at a zero byte or converts text shows up.
    static QByteArray pattern(qsizetype size)
    {
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 7) % 256);
        return bytes;
    }
};

TEST_P(FieldFileTest, MovesABinaryColumnInChunksBothWays)
{
    insert(1);
    const Statement one = sql("SELECT photo FROM item WHERE id = $1", {qint64(1)});
    // The sizes sit around the piece size: exactly one full piece, one piece and a single byte
    // more, and three pieces with a rest of 5 bytes.
    for (qsizetype size : {qsizetype(4096), qsizetype(4097), qsizetype(3 * 4096 + 5)}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = pattern(size);
        // The column name comes with blanks around it and in another case than in the table, and
        // must still find photo.
        EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral(" PHOTO "), file(QStringLiteral("in.bin"), bytes)), 1)
            << m_core.GetLastError().toStdString();
        EXPECT_EQ(valueOf(1, "photo"), bytes);
        // out.bin is the same file in each round, so from the second round on the read has to
        // replace an existing file.
        EXPECT_EQ(m_core.GetBinaryData(one, QStringLiteral("Photo"), path(QStringLiteral("out.bin"))), 1)
            << m_core.GetLastError().toStdString();
        EXPECT_EQ(readAll(path(QStringLiteral("out.bin"))), bytes);
    }
    // An empty file appends nothing: the column keeps its value.
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), file(QStringLiteral("empty.bin"), {})), 1);
    // The value to be kept is the one from the last round of the loop above, which had the largest
    // size.
    EXPECT_EQ(valueOf(1, "photo"), pattern(3 * 4096 + 5));
    // No file name clears the column; a NULL column gives an empty file, emptying one that was there.
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), {}), 1);
    EXPECT_TRUE(valueOf(1, "photo").isNull());
    EXPECT_EQ(m_core.GetBinaryData(one, QStringLiteral("photo"), path(QStringLiteral("out.bin"))), 1);
    EXPECT_EQ(readAll(path(QStringLiteral("out.bin"))), QByteArray());
}

TEST_P(FieldFileTest, MovesALongTextColumnAsUtf16)
{
    insert(1);
    insert(2);
    // The 3000 repeated characters take two bytes each in UTF-16 and push the text beyond one
    // piece; the character before "end" lies outside the basic plane and needs a surrogate pair,
    // that is four bytes.
    const QString text = QStringLiteral("备忘录 memo ") + QString(3000, QChar(0x6587)) + QStringLiteral(" 𠀋 end");
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray bytes = utf16.encode(text);
    // Guards the purpose of the test: a text shortened to one piece or less would no longer
    // exercise the writing in pieces.
    ASSERT_GT(bytes.size(), 4096);
    const Statement both = sql("SELECT memo FROM item WHERE id IN (1, 2)");
    // The statement selects two rows, and the return value counts both: one file is written to
    // every selected row. Row 2 is checked below to show that the write does not end at the first.
    EXPECT_EQ(m_core.SetBinaryData(both, QStringLiteral("memo"), file(QStringLiteral("memo.txt"), bytes)), 2)
        << m_core.GetLastError().toStdString();
    EXPECT_EQ(valueOf(2, "memo"), text);
    // Reading is different: two rows are selected but one value goes to the file, and the result
    // is 1.
    EXPECT_EQ(m_core.GetBinaryData(sql("SELECT memo FROM item ORDER BY id"), QStringLiteral("memo"),
                                   path(QStringLiteral("back.txt"))),
              1)
        << m_core.GetLastError().toStdString();
    EXPECT_EQ(readAll(path(QStringLiteral("back.txt"))), bytes);

    EXPECT_EQ(m_core.DeleteBinaryData(both, QStringLiteral("MEMO")), 2);
    EXPECT_TRUE(valueOf(1, "memo").isNull());
    // A statement that selects no row is no failure when clearing: the result is 0, not -1.
    EXPECT_EQ(m_core.DeleteBinaryData(sql("SELECT memo FROM item WHERE id = 9"), QStringLiteral("memo")), 0);
}

TEST_P(FieldFileTest, WritesFileItemsOfARow)
{
    // 5000 bytes is more than one piece, so the file items of a row go through the same splitting
    // as SetBinaryData.
    const QByteArray bytes = pattern(5000);
    const QString photo = file(QStringLiteral("photo.bin"), bytes);
    // An item marked DBAE_COLUMN_FILE carries the path of a file as its value, and the column
    // receives the file's content. With an empty path the column stays NULL, as memo shows.
    const auto row = rowOf({{"id", "1"}, {"photo", photo, DBAE_COLUMN_FILE}, {"memo", "", DBAE_COLUMN_FILE}});
    ASSERT_EQ(m_core.AddData(sql("SELECT * FROM item"), row.get()), 1) << m_core.GetLastError().toStdString();
    EXPECT_EQ(valueOf(1, "photo"), bytes);
    EXPECT_TRUE(valueOf(1, "memo").isNull());

    // In an update the empty path clears a column that had a value: photo held 5000 bytes until
    // here.
    EXPECT_EQ(m_core.UpdateData(sql("SELECT photo FROM item WHERE id = 1"),
                                rowOf({{"photo", "", DBAE_COLUMN_FILE}}).get()),
              1);
    EXPECT_TRUE(valueOf(1, "photo").isNull());
}

TEST_P(FieldFileTest, RefusesOtherColumnsAndReportsMissingRowsColumnsAndFiles)
{
    insert(1);
    const Statement one = sql("SELECT * FROM item WHERE id = 1");
    const Statement none = sql("SELECT * FROM item WHERE id = 2");
    const QString some = file(QStringLiteral("some.bin"), "x");
    struct Case
    {
        const char *name;
        // The calls are stored and run later in the loop. They capture by reference, which holds
        // because the statements and the path they use live until the end of the test.
        std::function<qint32()> run;
        QString error;
    };
    // The expected texts are compared whole. Where a check on the column's type or on the file
    // fails, the class name stands twice in front; where the row or the column is not found, it
    // stands once. A missing file carries its own number, 53, the others -1.
    const std::vector<Case> cases = {
        {"text column, file to field", [&] { return m_core.SetBinaryData(one, QStringLiteral("note"), some); },
         QStringLiteral("clsPdaeDAECore:clsPdaeDAECore:Not a valid field (neither binary nor long).(ERR#: -1)")},
        {"text column, field to file",
         [&] { return m_core.GetBinaryData(one, QStringLiteral("note"), path(QStringLiteral("x"))); },
         QStringLiteral("clsPdaeDAECore:clsPdaeDAECore:Not a valid field (neither binary nor long).(ERR#: -1)")},
        {"no row to write", [&] { return m_core.SetBinaryData(none, QStringLiteral("photo"), some); },
         QStringLiteral("clsPdaeDAECore:Specified data not found.(ERR#: -1)")},
        {"no row to read", [&] { return m_core.GetBinaryData(none, QStringLiteral("photo"), path(QStringLiteral("x"))); },
         QStringLiteral("clsPdaeDAECore:No data retrieved from database.(ERR#: -1)")},
        {"no column to write", [&] { return m_core.SetBinaryData(one, QStringLiteral("picture"), some); },
         QStringLiteral("clsPdaeDAECore:Specified field not found.(ERR#: -1)")},
        {"no column to read", [&] { return m_core.GetBinaryData(one, QStringLiteral("picture"), path(QStringLiteral("x"))); },
         QStringLiteral("clsPdaeDAECore:Specified field not found.(ERR#: -1)")},
        {"no column to clear", [&] { return m_core.DeleteBinaryData(one, QStringLiteral("picture")); },
         QStringLiteral("clsPdaeDAECore:Specified field not found.(ERR#: -1)")},
        {"missing file", [&] { return m_core.SetBinaryData(one, QStringLiteral("photo"), path(QStringLiteral("gone"))); },
         QStringLiteral("clsPdaeDAECore:clsPdaeDAECore:文件不存在：") + path(QStringLiteral("gone"))
             + QStringLiteral("(ERR#: 53)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), -1);
        EXPECT_EQ(m_core.GetLastError(), c.error);
    }
    // After all the refusals the column is still NULL, and the reads that failed have not created
    // their target file.
    EXPECT_TRUE(valueOf(1, "photo").isNull());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x"))));
}

// GoogleTest pairs suites with their parameters when it starts, so the FieldFileTest case further
// down in the file runs on both backends too.
INSTANTIATE_TEST_SUITE_P(Backends, FieldFileTest, bothBackends(), backendParamName);

// PostgreSQL has no binary type of a declared size: short binary columns exist on SQLite only.
TEST(FieldFileShortColumn, ChecksTheFileSizeAgainstTheDefinedSize)
{
    // This test runs without the fixture, so it sets up its own database and core and needs no
    // backend parameter.
    TestDatabase db(Backend::Sqlite);
    clsPdaeDAECore core;
    ASSERT_NE(core.SetDatabaseConnectionString(db.connectionString()), nullptr);
    // SetBinaryData takes files from the temp folder alone; without this line every write below
    // would be refused.
    core.SetTempFolder(db.folder());
    ASSERT_TRUE(core.ExecuteSQL(sql("CREATE TABLE k (id INTEGER, hash VARBINARY(8)); INSERT INTO k VALUES (1, x'01')")));
    const Statement one = sql("SELECT hash FROM k WHERE id = 1");
    // Puts the content into a file of the given name, then stores that file in the column and
    // returns the result of SetBinaryData. The file is closed before that call, so that buffered
    // bytes are on disk when the core reads it.
    auto write = [&](const char *name, const QByteArray &content) {
        const QString path = QDir(db.folder()).filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        return core.SetBinaryData(one, QStringLiteral("hash"), path);
    };
    // Reads the column afresh from the database at each call, so the checks see what was stored
    // and not what was passed in.
    auto stored = [&] {
        std::unique_ptr<pelk::db::Recordset> rs;
        EXPECT_TRUE(core.GetData(one, rs, 0));
        return rs->field(0).value();
    };
    EXPECT_EQ(write("exact", "12345678"), 1) << core.GetLastError().toStdString();
    EXPECT_EQ(stored(), QByteArray("12345678"));
    // Nine bytes against a declared size of 8: the write is refused before anything changes, and
    // the eight bytes stored earlier remain.
    EXPECT_EQ(write("long", "123456789"), -1);
    EXPECT_EQ(core.GetLastError(),
              QStringLiteral("clsPdaeDAECore:clsPdaeDAECore:File size are too big for the field.(ERR#: -1)"));
    EXPECT_EQ(stored(), QByteArray("12345678"));
    EXPECT_EQ(write("empty", {}), 1); // an empty file makes a short column NULL
    EXPECT_TRUE(stored().isNull());

    const QString out = QDir(db.folder()).filePath(QStringLiteral("out"));
    // The column is NULL at this point, so it gets a value again before it can be read back to a
    // file.
    EXPECT_EQ(write("again", "abc"), 1);
    EXPECT_EQ(core.GetBinaryData(one, QStringLiteral("hash"), out), 1) << core.GetLastError().toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
}

// Cancelled by the user once the work has told `after` bytes.
class CancelAfter final : public pelk::WorkProgress
{
public:
    explicit CancelAfter(qint64 after) : m_after(after) {}
    // The base class counts the step first, so done() already includes it when it is compared with
    // the limit. With a limit of 65536 the cancellation comes in the step that reaches 65536
    // bytes, while the core is still at work.
    void advance(qint64 done) override
    {
        WorkProgress::advance(done);
        if (this->done() >= m_after)
            cancel();
    }

private:
    qint64 m_after;
};

TEST_P(FieldFileTest, TellsItsProgressAndACancellationStopsItWithNothingLeftBehind)
{
    insert(1);
    const Statement one = sql("SELECT photo FROM item WHERE id = $1", {qint64(1)});
    // 1048579 bytes: far more than the 64 KiB after which the later runs cancel, and with an odd
    // rest of 3 bytes that the progress must count as well to reach its total.
    const QByteArray bytes = pattern(1024 * 1024 + 3);
    const QString in = file(QStringLiteral("in.bin"), bytes);
    const QString out = path(QStringLiteral("out.bin"));

    pelk::WorkProgress whole;
    m_core.SetProgress(&whole);
    ASSERT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), in), 1) << m_core.GetLastError().toStdString();
    EXPECT_EQ(whole.total(), bytes.size());
    EXPECT_EQ(whole.done(), bytes.size());
    // Every run gets a progress object of its own, so that the bytes told by one do not add to the
    // count of the next.
    pelk::WorkProgress back;
    m_core.SetProgress(&back);
    ASSERT_EQ(m_core.GetBinaryData(one, QStringLiteral("photo"), out), 1) << m_core.GetLastError().toStdString();
    EXPECT_EQ(back.total(), bytes.size());
    EXPECT_EQ(back.done(), bytes.size());
    EXPECT_EQ(readAll(out), bytes);

    // The user's own cancellation is told as its sentence alone.
    const QString cancelled = pelk::workCancelledText();
    // Taken while out.bin already exists. The same listing after the cancelled reads shows that
    // neither new.bin nor a temporary file stayed behind.
    const QStringList before = QDir(database().folder()).entryList(QDir::Files);
    // A read stopped half-way leaves the earlier file as it was, and no new one.
    CancelAfter read(64 * 1024);
    m_core.SetProgress(&read);
    EXPECT_EQ(m_core.GetBinaryData(one, QStringLiteral("photo"), out), -1);
    EXPECT_EQ(m_core.GetLastError(), cancelled);
    EXPECT_EQ(readAll(out), bytes);
    CancelAfter fresh(64 * 1024);
    m_core.SetProgress(&fresh);
    EXPECT_EQ(m_core.GetBinaryData(one, QStringLiteral("photo"), path(QStringLiteral("new.bin"))), -1);
    EXPECT_EQ(QDir(database().folder()).entryList(QDir::Files), before);

    // A write stopped half-way stores nothing: the column keeps its value, no row is added.
    CancelAfter write(64 * 1024);
    m_core.SetProgress(&write);
    // The replacement has 300000 bytes, so the cancellation at 65536 falls in the middle of the
    // write, with part of the new value already sent.
    EXPECT_EQ(m_core.SetBinaryData(one, QStringLiteral("photo"), file(QStringLiteral("other.bin"), pattern(300000))),
              -1);
    EXPECT_EQ(m_core.GetLastError(), cancelled);
    CancelAfter add(64 * 1024);
    m_core.SetProgress(&add);
    // The same holds for a new row with a file item: when its file is cancelled half-way, the row
    // must not remain either.
    EXPECT_EQ(m_core.AddData(sql("SELECT * FROM item"), rowOf({{"id", "2"}, {"photo", in, DBAE_COLUMN_FILE}}).get()), -1);
    EXPECT_EQ(m_core.GetLastError(), cancelled);
    // The progress objects are locals of this test, while the core belongs to the fixture and
    // outlives them; the pointer is withdrawn before they go out of scope.
    m_core.SetProgress(nullptr);
    EXPECT_EQ(valueOf(1, "photo"), bytes);
    EXPECT_EQ(rowCount(), 1);
}

} // namespace
