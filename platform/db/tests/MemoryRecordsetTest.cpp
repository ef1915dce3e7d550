// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryRecordset.h"

#include "PelkError.h"

#include <gtest/gtest.h>

using namespace pelk::db;

TEST(MemoryRecordset, ReadsRowsFieldsAndChunks)
{
    MemoryRecordset rs({{"ID", FieldType::Integer}, {"Photo", FieldType::LongVarBinary, true}},
                       {{qint64(1), QByteArray("abcdef")}, {qint64(2), QVariant()}});
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.field(QStringLiteral("photo")), &rs.field(1));
    EXPECT_EQ(rs.field(QStringLiteral("none")), nullptr);
    EXPECT_EQ(rs.field(0).value().toLongLong(), 1);
    EXPECT_EQ(rs.field(1).actualSize(), 6);
    EXPECT_EQ(rs.field(1).getChunk(4), "abcd");
    EXPECT_EQ(rs.field(1).getChunk(4), "ef");
    EXPECT_EQ(rs.field(1).getChunk(4), "");
    rs.moveNext();
    EXPECT_TRUE(rs.field(1).value().isNull());
    EXPECT_EQ(rs.field(1).actualSize(), 0);
    rs.moveNext();
    EXPECT_TRUE(rs.atEnd());
    EXPECT_THROW(rs.moveNext(), pelk::Error);
    EXPECT_THROW(rs.field(0).value(), pelk::Error);
    rs.moveFirst();
    EXPECT_EQ(rs.field(1).getChunk(100), "abcdef"); // chunks start over on every row
    EXPECT_THROW(rs.field(2), pelk::Error);
    EXPECT_FALSE(rs.nextRecordset());
    EXPECT_FALSE(rs.isOpen());
}

TEST(MemoryRecordset, WalksSeveralResultSetsOpenAndClosed)
{
    MemoryRecordset rs({}); // a statement without rows comes first
    rs.appendResultSet({{"A", FieldType::Integer}}, {{qint64(1)}, {qint64(2)}});
    rs.appendResultSet({{"B", FieldType::VarWChar}});
    EXPECT_EQ(rs.resultSetCount(), 3);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(rs.atEnd());
    EXPECT_EQ(rs.fieldCount(), 0);
    ASSERT_TRUE(rs.nextRecordset());
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.field(QStringLiteral("a"))->value().toLongLong(), 1);
    rs.moveNext();
    EXPECT_EQ(rs.field(0).value().toLongLong(), 2);
    ASSERT_TRUE(rs.nextRecordset());
    EXPECT_TRUE(rs.isOpen()); // columns without rows: open, at its end at once
    EXPECT_TRUE(rs.atEnd());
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
    rs.setForwardOnly(false);
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).value().toLongLong(), 1);
}
