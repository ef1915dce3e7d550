// SPDX-License-Identifier: GPL-3.0-or-later
// What a save over a stale read may write: the columns the user changed, and nothing when another
// user changed one of them too.
#include "PdaeVersionedSave.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

// Splits an entry at its first '=', so the value may itself hold further '=' signs; "b=3" becomes
// the column b with the value 3.
void Fill(PcuGeneralItems &cRow, const QStringList &cCols)
{
    for (const QString &entry : cCols) {
        const qsizetype equals = entry.indexOf(u'=');
        cRow.Add(entry.left(equals), entry.mid(equals + 1));
    }
}

// Turns a row back into "name=value" texts in item order, the form the test tables are written in,
// so that one comparison checks names, values and order together.
QStringList Cols(const PcuGeneralItems &cRow)
{
    QStringList cols;
    // Items are numbered from 1 up to and including Count().
    for (qint32 i = 1; i <= cRow.Count(); ++i)
        cols << cRow.Item(i)->Name() + u'=' + cRow.Item(i)->Value();
    return cols;
}

} // namespace

TEST(PdaeVersionedSave, CollectsTheUsersChangesAndRefusesACollision)
{
    struct Case
    {
        const char *name;
        QStringList read;
        QStringList stored;
        QStringList edited;
        // The expected return value: false stands for a refused save.
        bool merged;
        QStringList changed;
    };
    // Three values meet for a column. In the fourth row the user and the store both went from 2 to
    // 3: no collision, yet b=3 is still listed. In the fifth the store holds 4 against the user's
    // 3, so the save is refused and the list stays empty.
    const Case cases[] = {
        {"nothing changed", {"a=1", "b=2"}, {"a=1", "b=2"}, {"a=1", "b=2"}, true, {}},
        {"only the user changed", {"a=1", "b=2"}, {"a=1", "b=2"}, {"a=1", "b=3"}, true, {"b=3"}},
        {"another user changed another column", {"a=1", "b=2"}, {"a=9", "b=2"}, {"a=1", "b=3"}, true, {"b=3"}},
        {"both changed a column to the same value", {"a=1", "b=2"}, {"a=1", "b=3"}, {"a=1", "b=3"}, true, {"b=3"}},
        {"both changed a column to different values", {"a=1", "b=2"}, {"a=1", "b=4"}, {"a=1", "b=3"}, false, {}},
        {"a column the read lacks counts as read empty", {"a=1"}, {"a=1"}, {"a=1", "c=x"}, true, {"c=x"}},
        {"a column named twice is written as first named", {"a=1"}, {"a=1"}, {"a=2", "A=3"}, true, {"a=2"}},
        {"a skipped column is never written", {"_guid_=g", "a=1"}, {"_guid_=g", "a=1"}, {"_guid_=h", "a=1"}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems read;
        PcuGeneralItems stored;
        PcuGeneralItems edited;
        Fill(read, c.read);
        Fill(stored, c.stored);
        Fill(edited, c.edited);
        PcuGeneralItems changed;
        // The column to skip is passed in upper case while the rows name it in lower case; the
        // last row passes only if the two match regardless of case.
        EXPECT_EQ(PdaeVersionedSave::Collect(edited, read, stored, {QStringLiteral("_GUID_")}, changed), c.merged);
        EXPECT_EQ(Cols(changed), c.changed);
    }
}

TEST(PdaeVersionedSave, ValuesCompareAsTheCallerSays)
{
    // A rate shown "800.00" for a stored 800 is no change; another user's 500 against it is.
    PcuGeneralItems read;
    PcuGeneralItems stored;
    PcuGeneralItems edited;
    Fill(read, {"rate=800"});
    Fill(stored, {"rate=500"});
    Fill(edited, {"rate=800.00"});
    // Compared as text, "800.00" would differ from the read 800 and from the stored 500, and the
    // save would be refused as a collision.
    const auto numeric = [](const QString &, const QString &a, const QString &b) { return a.toDouble() == b.toDouble(); };
    PcuGeneralItems changed;
    EXPECT_TRUE(PdaeVersionedSave::Collect(edited, read, stored, {}, changed, numeric));
    EXPECT_TRUE(Cols(changed).isEmpty());
    PcuGeneralItems raised;
    Fill(raised, {"rate=700"});
    // 700 differs from the 800 that was read and from the 500 now stored, so the numeric
    // comparison still finds a collision.
    EXPECT_FALSE(PdaeVersionedSave::Collect(raised, read, stored, {}, changed, numeric));
}
