// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoExcelHelper.h"

#include "PcuGeneralItems.h"
#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace puoexcelhelpertest {

namespace {

using pelk::office::test::textProperty;

// Exercises PuoExcelHelper directly on workbooks made in a temporary directory. The filling test
// turns table rows into items, runs one of the two writing calls, then compares the complete
// property list and the bytes of the sheet with what they should be. The other tests cover reading
// from a workbook that has no custom properties, and files that must be refused and left
// unchanged. Files are read back through a new package or as raw bytes, so the checks see the disk
// and not the helper's state.
struct Entry
{
    QString name;
    QString value;
    QString placeholder;
    QString extra;
};

// Gives "name=value" texts in the order of names(). Comparing the whole list also catches a
// surplus property, a missing one or a changed order, which single lookups would not.
QStringList properties(const QString &path)
{
    pelk::office::OoxmlPackage package;
    package.open(path);
    const pelk::office::CustomProperties custom(package);
    QStringList result;
    for (const QString &name : custom.names())
        result << name + u'=' + custom.value(name).value_or(QString());
    return result;
}

enum class Op { Set, Update };

// One filling run. An empty customProperties makes a workbook without the custom part; expected is
// the full list after the call.
struct FillCase
{
    const char *name;
    QString customProperties;
    Op op;
    std::vector<Entry> entries;
    QStringList expected;
};

TEST(PuoExcelHelperTest, FillsCustomPropertiesOnly)
{
    QTemporaryDir dir;
    const QString ver = textProperty(2, QStringLiteral("$VMBT_VER"), QStringLiteral("0.9"));
    // In the second row the value goes from 0.9 to 1.0 while the stored spelling $VMBT_VER stays,
    // although the entry is written $Vmbt_Ver. In the third, $VMBT_VER needs no mark because it
    // exists, $VMBT_A is added for its "1", and $VMBT_B is dropped. The last row shows that "0"
    // counts as unmarked.
    const std::vector<FillCase> cases = {
        {"set creates every entry in a workbook without custom part", {}, Op::Set,
         {{QStringLiteral("$VMBT_A"), QStringLiteral("1"), QStringLiteral("%A%"), {}},
          {QStringLiteral("$VMBT_B"), QStringLiteral("2"), {}, {}}},
         {QStringLiteral("$VMBT_A=1"), QStringLiteral("$VMBT_B=2")}},
        {"a name in other letter case updates the property", ver, Op::Set,
         {{QStringLiteral("$Vmbt_Ver"), QStringLiteral("1.0"), {}, {}}}, {QStringLiteral("$VMBT_VER=1.0")}},
        {"update creates only the entries marked 1", ver, Op::Update,
         {{QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), {}, {}},
          {QStringLiteral("$VMBT_A"), QStringLiteral("a"), {}, QStringLiteral("1")},
          {QStringLiteral("$VMBT_B"), QStringLiteral("b"), {}, {}}},
         {QStringLiteral("$VMBT_VER=1.0"), QStringLiteral("$VMBT_A=a")}},
        {"update with nothing to add keeps the workbook as it was", {}, Op::Update,
         {{QStringLiteral("$VMBT_B"), QStringLiteral("b"), {}, QStringLiteral("0")}}, {}},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("fill.xlsx"));
        // The rounds share one file name, so the workbook of the round before is removed first.
        QFile::remove(file);
        ASSERT_TRUE(pelk::office::test::writeXlsx(file, c.customProperties));
        // Taken before the call, to be compared byte by byte afterwards.
        const QByteArray sheet = pelk::office::test::readZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        PcuGeneralItems items;
        for (const Entry &e : c.entries)
            items.Add(e.name, e.value, e.placeholder, e.extra);
        PuoExcelHelper helper;
        const bool ok = c.op == Op::Set ? helper.SetDocProperties(file, items) : helper.UpdateDocVars(file, items);
        ASSERT_TRUE(ok) << helper.GetLastError().toStdString();
        EXPECT_EQ(properties(file), c.expected);
        // Placeholders change no cell.
        EXPECT_EQ(pelk::office::test::readZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")), sheet);
    }
}

TEST(PuoExcelHelperTest, ReadsPropertiesOfAWorkbookWithoutCustomPart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.xlsx"));
    ASSERT_TRUE(pelk::office::test::writeXlsx(file, {}));
    PcuGeneralItems items;
    items.Add(QStringLiteral("$VMBT_A"), QStringLiteral("kept"));
    items.Add(QStringLiteral("$VMBT_B"));
    PuoExcelHelper helper;
    ASSERT_TRUE(helper.GetDocProperties(file, items)) << helper.GetLastError().toStdString();
    EXPECT_EQ(items.Item(1)->TypeString(), QStringLiteral("1"));
    // Not finding the property sets the type to "1" but does not clear the value that the caller
    // put in.
    EXPECT_EQ(items.Item(1)->Value(), QStringLiteral("kept"));
    EXPECT_EQ(items.Item(2)->TypeString(), QStringLiteral("1"));
    QVariant value;
    // The result 1 means that the property is missing, and the former content of value is replaced
    // by the number 0.
    EXPECT_EQ(helper.GetDocProperty(file, QStringLiteral("$VMBT_A"), value), 1);
    EXPECT_EQ(value, QVariant(qint32(0)));
}

TEST(PuoExcelHelperTest, RefusesLegacyAndMacroWorkbooksAndLeavesThemAsTheyWere)
{
    QTemporaryDir dir;
    const QString legacy = dir.filePath(QStringLiteral("old.xls"));
    {
        // The inner block ends the life of out, which closes the file, so its bytes are on disk
        // before the helper opens it.
        QFile out(legacy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Eight leading bytes and 504 zeros make a file of 512 bytes that is no zip package.
        out.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    }
    const QString macro = dir.filePath(QStringLiteral("macro.xlsm"));
    // The content is that of an ordinary workbook; only the name ends in .xlsm.
    ASSERT_TRUE(pelk::office::test::writeXlsx(macro, {}));
    for (const QString &file : {legacy, macro}) {
        SCOPED_TRACE(file.toStdString());
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray before = in.readAll();
        // Closed before the helper runs and opened again afterwards, so that the second reading
        // starts at the beginning and takes the bytes from the file as it is then.
        in.close();
        PcuGeneralItems items;
        items.Add(QStringLiteral("$VMBT_A"), QStringLiteral("1"));
        PuoExcelHelper helper;
        EXPECT_FALSE(helper.SetDocProperties(file, items));
        EXPECT_FALSE(helper.GetLastError().isEmpty());
        // For the old format the message must name .xlsx, the format to convert to; for the macro
        // workbook any message will do.
        if (file == legacy) {
            EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral(".xlsx"))) << helper.GetLastError().toStdString();
        }
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), before);
    }
}

} // namespace

} // namespace puoexcelhelpertest
