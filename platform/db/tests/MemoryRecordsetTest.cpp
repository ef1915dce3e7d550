// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryRecordset.h"

#include "DbEditField.h"
#include "PackedRows.h"

#include "PelkError.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace pelk::db;

// Walks an in-memory record set the way its callers do: stepping over rows, reading fields whole
// or in chunks, and moving on to further result sets. Rows come in as lists of values, as packed
// rows filled cell by cell, or through a small store written here that counts how it is read. A
// store is moved into the record set, so a test that needs it later takes a raw pointer before the
// move and uses it while the record set is alive. Cells go into packed rows left to right, row
// after row, and the column count given at construction decides where a row ends.
TEST(MemoryRecordset, ReadsRowsFieldsAndChunks)
{
    MemoryRecordset rs({{"ID", FieldType::Integer}, {"Photo", FieldType::LongVarBinary, true}},
                       {{qint64(1), QByteArray("abcdef")}, {qint64(2), QVariant()}});
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 2);
    // Names match without regard to case, and the lookup hands out the same Field object as the
    // index does. An unknown name gives a null pointer, while an index out of range throws, as
    // checked further down.
    EXPECT_EQ(rs.field(QStringLiteral("photo")), &rs.field(1));
    EXPECT_EQ(rs.field(QStringLiteral("none")), nullptr);
    EXPECT_EQ(rs.field(0).value().toLongLong(), 1);
    EXPECT_EQ(rs.field(1).actualSize(), 6);
    // Each call goes on where the last one stopped: six bytes in fours give "abcd", then "ef",
    // then an empty chunk that marks the end.
    EXPECT_EQ(rs.field(1).getChunk(4), "abcd");
    EXPECT_EQ(rs.field(1).getChunk(4), "ef");
    EXPECT_EQ(rs.field(1).getChunk(4), "");
    rs.moveNext();
    EXPECT_TRUE(rs.field(1).value().isNull());
    EXPECT_EQ(rs.field(1).actualSize(), 0);
    rs.moveNext();
    EXPECT_TRUE(rs.atEnd());
    // Standing at the end is allowed, but stepping beyond it or reading a value there throws.
    // moveFirst() still brings the reader back.
    EXPECT_THROW(rs.moveNext(), pelk::Error);
    EXPECT_THROW(rs.field(0).value(), pelk::Error);
    rs.moveFirst();
    EXPECT_EQ(rs.field(1).getChunk(100), "abcdef"); // chunks start over on every row
    EXPECT_THROW(rs.field(2), pelk::Error);
    // Leaving the last result set returns false and also closes the record set.
    EXPECT_FALSE(rs.nextRecordset());
    EXPECT_FALSE(rs.isOpen());
}

TEST(MemoryRecordset, WalksSeveralResultSetsOpenAndClosed)
{
    MemoryRecordset rs({}); // a statement without rows comes first
    rs.appendResultSet({{"A", FieldType::Integer}}, {{qint64(1)}, {qint64(2)}});
    rs.appendResultSet({{"B", FieldType::VarWChar}});
    // The columnless first set counts too, though it reads as closed and at its end, with no
    // fields.
    EXPECT_EQ(rs.resultSetCount(), 3);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(rs.atEnd());
    EXPECT_EQ(rs.fieldCount(), 0);
    ASSERT_TRUE(rs.nextRecordset());
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.field(QStringLiteral("a"))->value().toLongLong(), 1);
    rs.moveNext();
    EXPECT_EQ(rs.field(0).value().toLongLong(), 2);
    // The reader still stands on the second row here: a result set can be left before its end is
    // reached.
    ASSERT_TRUE(rs.nextRecordset());
    EXPECT_TRUE(rs.isOpen()); // columns without rows: open, at its end at once
    EXPECT_TRUE(rs.atEnd());
    // A field's name can be read without a current row; only its value needs one.
    EXPECT_EQ(rs.field(0).name(), QStringLiteral("B"));
    EXPECT_FALSE(rs.nextRecordset());
    EXPECT_FALSE(rs.isOpen());
}

TEST(MemoryRecordset, ForwardOnlyRefusesToReadAgainAndFieldsAreReadOnly)
{
    MemoryRecordset rs({{"A", FieldType::Integer}}, {{qint64(1)}, {qint64(2)}});
    rs.setForwardOnly(true);
    rs.moveFirst(); // still on the first row: nothing to go back to
    rs.moveNext();
    EXPECT_THROW(rs.moveFirst(), pelk::Error);
    EXPECT_THROW(rs.field(0).setValue(qint64(3)), pelk::Error);
    EXPECT_THROW(rs.field(0).appendChunk("x"), pelk::Error);
    // With the flag cleared, the same set can be rewound, since the rows given as values are still
    // held.
    rs.setForwardOnly(false);
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).value().toLongLong(), 1);
}

TEST(MemoryRecordset, PackedRowsGiveEveryKindAsValueGivesIt)
{
    auto rows = std::make_unique<PackedRows>(4);
    const QVariant kept = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)).toOffsetFromUtc(3600);
    rows->addInteger(-42);
    rows->addBoolean(true);
    rows->addDouble(0.1);
    rows->addText(QByteArrayView("中文 <&>"));
    rows->addDate(QByteArrayView("2024-02-29 23:59:59.5"));
    // Text that does not parse as a date is kept and comes back as a string, neither null nor an
    // error.
    rows->addDate(QByteArrayView("not a date"));
    // The length is passed because the bytes begin with a zero, where a view made from the bare
    // literal would end.
    rows->addBytes(QByteArrayView("\0\1\2", 3));
    rows->addVariant(kept);
    rows->addNull();
    // Empty text must stay distinct from null: it comes back as an empty string, its neighbours as
    // invalid variants.
    rows->addText(QByteArrayView(""));
    rows->addNull();
    rows->addNull();
    EXPECT_EQ(rows->firstKind(0), StoredRows::Kind::Integer);
    EXPECT_EQ(rows->firstKind(2), StoredRows::Kind::Double);
    MemoryRecordset rs({{"I", FieldType::BigInt}, {"B", FieldType::Boolean}, {"D", FieldType::Double},
                        {"T", FieldType::VarWChar}},
                       std::move(rows));
    // The declared column types do not convert cells. The second row holds a date under the BigInt
    // column and bytes under the Double column, and each comes back in the type it was added with.
    const std::vector<std::vector<QVariant>> expected = {
        {qint64(-42), true, 0.1, QString::fromUtf8("中文 <&>")},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 500)), QStringLiteral("not a date"),
         QByteArray("\0\1\2", 3), kept},
        {QVariant(), QString(""), QVariant(), QVariant()},
    };
    for (const auto &row : expected) {
        ASSERT_FALSE(rs.atEnd());
        // Read right to left, then left to right: the place of the last cell read is only a shortcut.
        for (qint32 c = 3; c >= 0; --c)
            EXPECT_EQ(rs.field(c).value(), row[std::size_t(c)]) << c;
        for (qint32 c = 0; c < 4; ++c) {
            EXPECT_EQ(rs.field(c).value(), row[std::size_t(c)]) << c;
            // QVariant equality compares numbers of different types by value, so the type is
            // checked separately.
            EXPECT_EQ(rs.field(c).value().typeId(), row[std::size_t(c)].typeId()) << c;
        }
        rs.moveNext();
    }
    EXPECT_TRUE(rs.atEnd());
    rs.moveFirst();
    StoredRows::Cell cell;
    ASSERT_TRUE(rs.storedCell(3, cell));
    EXPECT_EQ(cell.kind, StoredRows::Kind::Text);
    EXPECT_EQ(cell.bytes, QByteArrayView("中文 <&>"));
    // Rows given as values have no stored cells.
    MemoryRecordset given({{"A", FieldType::Integer}}, {{qint64(1)}});
    EXPECT_FALSE(given.storedCell(0, cell));
}

// A row's cells read in one walk are the cells read one by one, of every kind, in rows that lie in
// several blocks; a set of values has none, and neither has a row past the end.
TEST(MemoryRecordset, AStoredRowsCellsReadTogetherAreTheCellsReadAlone)
{
    auto rows = std::make_unique<PackedRows>(5);
    for (int row = 0; row < 40; ++row) {
        rows->addInteger(row);
        // Text grows by 4000 bytes a row, up to 152000 in row 38, about 2 MB in all; every third
        // row has a null instead.
        row % 3 == 0 ? rows->addNull() : rows->addText(QByteArray(row * 4000, char('a' + row % 26)));
        rows->addDouble(row / 4.0);
        rows->addVariant(QDate(2000, 1, 1).addDays(row));
        row % 2 == 0 ? rows->addBytes(QByteArrayView("\0\1", 2)) : rows->addDate(QByteArrayView("2024-02-29 23:59:59"));
    }
    MemoryRecordset rs({{"I", FieldType::BigInt}, {"T", FieldType::VarWChar}, {"D", FieldType::Double},
                        {"V", FieldType::DBDate}, {"X", FieldType::VarBinary}},
                       std::move(rows));
    // Comparing the data pointers as well demands that both reads point at the same stored bytes,
    // not at equal copies.
    const auto same = [](const StoredRows::Cell &a, const StoredRows::Cell &b) {
        return a.kind == b.kind && a.integer == b.integer && a.real == b.real && a.bytes == b.bytes
            && a.bytes.data() == b.bytes.data() && a.variant == b.variant;
    };
    for (int row = 0; !rs.atEnd(); ++row, rs.moveNext()) {
        SCOPED_TRACE(row);
        // The size of the vector tells storedCells() how many cells to read, counted from the
        // first column.
        std::vector<StoredRows::Cell> together(5);
        ASSERT_TRUE(rs.storedCells(together));
        for (qint32 c = 0; c < 5; ++c) {
            StoredRows::Cell alone;
            ASSERT_TRUE(rs.storedCell(c, alone));
            EXPECT_TRUE(same(together[std::size_t(c)], alone)) << c;
        }
        // The first cells alone, and no more cells than the row has.
        std::vector<StoredRows::Cell> first(2);
        ASSERT_TRUE(rs.storedCells(first));
        EXPECT_TRUE(same(first[1], together[1]));
        std::vector<StoredRows::Cell> tooMany(6);
        EXPECT_FALSE(rs.storedCells(tooMany));
    }
    std::vector<StoredRows::Cell> cells(5);
    // Past the end the call throws, unlike the plain false for too many cells or for rows given as
    // values.
    EXPECT_THROW(rs.storedCells(cells), pelk::Error);
    MemoryRecordset given({{"A", FieldType::Integer}}, {{qint64(1)}});
    std::vector<StoredRows::Cell> one(1);
    EXPECT_FALSE(given.storedCells(one));
}

// The columns a record set was given are handed out as that very list, not a copy of it.
TEST(MemoryRecordset, ColumnsStaySharedWithTheGivenList)
{
    const QList<MemoryRecordset::Column> columns{{"A", FieldType::Integer}, {"B", FieldType::VarWChar}};
    MemoryRecordset rs(columns, std::make_unique<PackedRows>(2));
    // QList shares its buffer until one side is changed, and constData() never detaches, so equal
    // pointers prove that no copy was made.
    EXPECT_EQ(rs.columns().constData(), columns.constData());
    EXPECT_EQ(rs.field(1).name(), QStringLiteral("B"));
    rs.appendResultSet({{"C", FieldType::Double}});
    ASSERT_TRUE(rs.nextRecordset());
    ASSERT_EQ(rs.columns().size(), 1);
    EXPECT_EQ(rs.columns().at(0).name, QStringLiteral("C"));
}

TEST(MemoryRecordset, PackedRowsHoldRowsOfAnySizeAndAForwardOnlyReaderGivesThemBack)
{
    // Rows of growing size: the first block grows, later rows fill blocks of their own, and a row too
    // large for a block moves into a block made for it, its first cells with it.
    const auto text = [](int row) {
        // Two neighbouring rows take 1.5 MiB each. The other lengths climb by 97 and wrap at
        // 20000: row 206 has 19982 bytes, row 207 has 79.
        return QByteArray(row == 150 || row == 151 ? 1536 * 1024 : row * 97 % 20000, char('a' + row % 26));
    };
    const int count = 300;
    auto rows = std::make_unique<PackedRows>(3);
    for (int row = 0; row < count; ++row) {
        rows->addInteger(row);
        rows->addText(text(row));
        rows->addInteger(-row);
    }
    EXPECT_EQ(rows->rowCount(), count);
    PackedRows *packed = rows.get();
    MemoryRecordset rs({{"N", FieldType::Integer}, {"T", FieldType::VarWChar}, {"M", FieldType::Integer}},
                       std::move(rows));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Rewinding has to come before the flag is set: after the first pass the reader is at the
        // end, where a forward-only moveFirst() throws.
        rs.moveFirst();
        rs.setForwardOnly(pass == 1);
        for (int row = 0; row < count; ++row, rs.moveNext()) {
            ASSERT_EQ(rs.field(0).value(), QVariant(qint64(row)));
            ASSERT_EQ(rs.field(1).value().toString().toLatin1(), text(row));
            ASSERT_EQ(rs.field(2).value(), QVariant(qint64(-row)));
        }
        EXPECT_TRUE(rs.atEnd());
    }
    // Read forward only to the end, every block went back; a row before the reader cannot be read.
    StoredRows::Cell cell;
    // This asks the store itself, so the error comes from the released rows and not from the
    // record set's own check.
    EXPECT_THROW(packed->cell(0, 0, cell), pelk::Error);
    EXPECT_THROW(rs.moveFirst(), pelk::Error);
}

TEST(MemoryRecordset, RowsAddedToPackedRowsReadBackAsGiven)
{
    auto rows = std::make_unique<PackedRows>(2);
    rows->addInteger(1);
    rows->addText(QByteArrayView("a"));
    MemoryRecordset rs({{"A", FieldType::Integer}, {"B", FieldType::VarWChar}}, std::move(rows));
    // A row shorter than the column list is filled up with nulls: column B reads back as an
    // invalid variant.
    rs.appendRow({qint64(2)});
    rs.appendRow({QStringLiteral("x"), QDate(2001, 1, 1)});
    const std::vector<std::pair<QVariant, QVariant>> expected = {
        {qint64(1), QStringLiteral("a")}, {qint64(2), QVariant()}, {QStringLiteral("x"), QDate(2001, 1, 1)}};
    for (const auto &[a, b] : expected) {
        ASSERT_FALSE(rs.atEnd());
        EXPECT_EQ(rs.field(0).value(), a);
        EXPECT_EQ(rs.field(1).value(), b);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.atEnd());
}

namespace {

// One long value, kept as a kind of store gives it: its bytes as they are (cell), only through
// value() (a server's encoded form), or through a piece reader. Counts what the reader asks.
class CountingRows final : public StoredRows
{
public:
    enum class Gives { Cell, ValueOnly, Pieces };
    CountingRows(Gives gives, QByteArray bytes) : m_gives(gives), m_bytes(std::move(bytes)) {}

    qint32 columnCount() const override { return 1; }
    qsizetype rowCount() const override { return 2; }
    QVariant value(qsizetype, qint32) const override
    {
        ++values;
        return m_bytes;
    }
    bool cell(qsizetype, qint32, Cell &out) const override
    {
        // False sends the reader to another way of getting the value.
        if (m_gives != Gives::Cell)
            return false;
        out = Cell();
        out.kind = Kind::Bytes;
        out.bytes = m_bytes;
        return true;
    }
    // A size of -1 says that this store has no piece reader for the cell.
    qint64 pieceSize(qsizetype, qint32) const override { return m_gives == Gives::Pieces ? m_bytes.size() : -1; }
    qint64 readPiece(qsizetype, qint32, qint64 offset, char *out, qint64 size) const override
    {
        ++pieces;
        // mid() cuts the piece at the end of the value: at offset 1048576 only 7 bytes are left,
        // so a request for 4096 returns 7.
        const QByteArray piece = m_bytes.mid(offset, size);
        std::memcpy(out, piece.constData(), std::size_t(piece.size()));
        return piece.size();
    }

    // Mutable, because the reading methods that count are const.
    mutable int values = 0;
    mutable int pieces = 0;

private:
    Gives m_gives;
    QByteArray m_bytes;
};

} // namespace

TEST(MemoryRecordset, ALongValueIsReadInPiecesWithoutMakingItAgainForEachPiece)
{
    // Seven bytes over 1 MiB make the last chunk short: 256 chunks of 4096, then one of 7. The
    // array starts uninitialised, so the loop has to fill every byte.
    QByteArray bytes(1024 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) % 251);
    const struct
    {
        const char *name;
        CountingRows::Gives gives;
        int values; // value() made per row at most
        bool pieces;
    } rows[] = {
        {"bytes kept as they are", CountingRows::Gives::Cell, 0, false},
        {"bytes only as a value", CountingRows::Gives::ValueOnly, 1, false},
        {"bytes by a piece reader", CountingRows::Gives::Pieces, 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto stored = std::make_unique<CountingRows>(row.gives, bytes);
        CountingRows *counts = stored.get();
        MemoryRecordset rs({{"Photo", FieldType::LongVarBinary, true}}, std::move(stored));
        for (int r = 0; r < 2; ++r) {
            Field &field = rs.field(0);
            EXPECT_EQ(field.actualSize(), bytes.size());
            QByteArray read;
            for (QByteArray piece = field.getChunk(4096); !piece.isEmpty(); piece = field.getChunk(4096))
                read += piece;
            EXPECT_EQ(read, bytes);
            rs.moveNext();
        }
        // Both rows are read, so a store that gives only values may build each one once, two in
        // all, despite hundreds of chunks and the size query.
        EXPECT_EQ(counts->values, 2 * row.values);
        // Only whether pieces were used is checked; how many the reader asks for is left open.
        EXPECT_EQ(counts->pieces > 0, row.pieces);
    }
}

TEST(MemoryRecordset, AnEditFieldGivesItsValueInPieces)
{
    EditField field(QStringLiteral("photo"), FieldType::LongVarBinary, true, -1);
    const QByteArray bytes(10000, 'x');
    // The 10000 bytes arrive as 4096, 4096 and 1808; each append adds to what is there.
    for (qsizetype at = 0; at < bytes.size(); at += 4096)
        field.appendChunk(bytes.mid(at, 4096));
    EXPECT_EQ(field.actualSize(), bytes.size());
    QByteArray read;
    for (QByteArray piece = field.getChunk(4096); !piece.isEmpty(); piece = field.getChunk(4096))
        read += piece;
    EXPECT_EQ(read, bytes);
    // A new value replaces the appended bytes and starts chunk reading over, although the loop
    // above had reached the end. Text is handed out as UTF-8.
    field.setValue(QStringLiteral("文本"));
    EXPECT_EQ(field.getChunk(100), QStringLiteral("文本").toUtf8());
}
