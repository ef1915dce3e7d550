// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoWordHelper.h"

#include "PcuGeneralItems.h"
#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "WordDocument.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace puowordhelpertest {

namespace {

using pelk::office::test::DocxParts;
using pelk::office::test::textProperty;

// Tests how PuoWordHelper writes and reads custom properties, refreshes DOCPROPERTY fields and
// replaces placeholders in a document. Entries are loaded into PcuGeneralItems, a small document
// is built from XML snippets, the helper changes the file in place, and read() opens it again from
// disk to compare properties and visible text. Two paths are compared throughout:
// SetDocProperties, which creates each property it lacks, and UpdateDocVars, which creates only
// marked ones. The remaining tests check files that must stay byte for byte the same.
struct Entry
{
    QString name;
    QString value;
    // Text in the document that the value replaces; empty when the entry only concerns a property.
    QString placeholder;
    // "1" lets UpdateDocVars create the property when the document lacks it. With an empty mark or
    // "0" it only changes an existing one.
    QString extra;
};

// Adds the entries in the given order, which matters: the cases with a repeated name depend on
// which one comes first.
void fill(PcuGeneralItems &items, const std::vector<Entry> &entries)
{
    for (const Entry &e : entries)
        items.Add(e.name, e.value, e.placeholder, e.extra);
}

// Takes finished run or field markup, not plain text, so that one paragraph can hold several runs.
QString para(const QString &runs)
{
    return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>");
}

// The text is not escaped. xml:space keeps blanks at its ends, which the split placeholder "No.
// %JZ" and "H% end" would show if lost next to an edge.
QString run(const QString &text)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">") + text + QStringLiteral("</w:t></w:r>");
}

// Builds the long form of a field: begin, code, separate, result, end, each in its own run. Only
// the run between "separate" and "end" is visible text, so that is what a refresh has to change.
QString complexField(const QString &code, const QString &result)
{
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">")
        + code + QStringLiteral("</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>") + run(result)
        + QStringLiteral("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
}

// The short form keeps the code in an attribute and wraps the result run, so the helper needs a
// separate way to find it.
QString simpleField(const QString &code, const QString &result)
{
    return QStringLiteral("<w:fldSimple w:instr=\"") + code + QStringLiteral("\">") + run(result)
        + QStringLiteral("</w:fldSimple>");
}

// "name=value" per property in document order, and the visible text of every story.
struct Content
{
    QStringList properties;
    QString text;
};

// Opens the file afresh, so the tests see what was saved and not what the helper held in memory. A
// property without a readable value appears as "name=".
Content read(const QString &path)
{
    pelk::office::OoxmlPackage package;
    package.open(path);
    const pelk::office::CustomProperties properties(package);
    Content content;
    for (const QString &name : properties.names())
        content.properties << name + u'=' + properties.value(name).value_or(QString());
    content.text = pelk::office::WordDocument(package).visibleText();
    return content;
}

// Used for before and after comparisons. A file that can't be opened reads as empty, so both sides
// would be equal if it could not be opened either time.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// gtest makes a new fixture for each test, so each has its own directory, which is deleted with
// the fixture.
class PuoWordHelperTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Selects the call under test: Set runs SetDocProperties, Update runs UpdateDocVars.
enum class Op { Set, Update };

struct FillCase
{
    const char *name;
    DocxParts document;
    Op op;
    std::vector<Entry> entries;
    // Expected "name=value" list, compared including its order. A name keeps the spelling it has
    // in the document, not that of the entry.
    QStringList properties;
    QString text;
};

TEST_F(PuoWordHelperTest, FillsPropertiesFieldsAndPlaceholders)
{
    const QString ver = textProperty(2, QStringLiteral("$VMBT_VER"), QStringLiteral("0.9"));
    // Placeholders don't depend on properties: an unmarked Update entry creates none, yet
    // "[%jzbh%]" still becomes "[7]". Replaced text is not searched again, so "%A% %B%" with A =
    // "%B%" and B = "b" gives "%B% b", not "b b". A letter or underscore next to a placeholder
    // makes it part of a longer word, while CJK characters don't. For a repeated name, values 1
    // then 2 leave 2 after Set but 1 after Update.
    const std::vector<FillCase> cases = {
        {"set creates every entry in a document without custom part", {para(run(QStringLiteral("x"))), {}, {}, {}},
         Op::Set,
         {{QStringLiteral("$VMBT_A"), QStringLiteral("1"), {}, {}}, {QStringLiteral("$VMBT_B"), QStringLiteral("2"), {}, {}}},
         {QStringLiteral("$VMBT_A=1"), QStringLiteral("$VMBT_B=2")}, QStringLiteral("x")},
        {"update creates only the entries marked 1", {para(run(QStringLiteral("x"))), {}, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_A"), QStringLiteral("1"), {}, QStringLiteral("1")},
          {QStringLiteral("$VMBT_B"), QStringLiteral("2"), {}, QStringLiteral("0")}},
         {QStringLiteral("$VMBT_A=1")}, QStringLiteral("x")},
        {"update changes an existing property without the mark", {para(run(QStringLiteral("x"))), ver, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), {}, {}}}, {QStringLiteral("$VMBT_VER=1.0")},
         QStringLiteral("x")},
        {"a name in other letter case updates the property", {para(run(QStringLiteral("x"))), ver, {}, {}}, Op::Set,
         {{QStringLiteral("$vmbt_ver"), QStringLiteral("1.0"), {}, {}}}, {QStringLiteral("$VMBT_VER=1.0")},
         QStringLiteral("x")},
        {"set: the later of two entries of a name wins", {para(run(QStringLiteral("x"))), ver, {}, {}}, Op::Set,
         {{QStringLiteral("$VMBT_VER"), QStringLiteral("1"), {}, {}}, {QStringLiteral("$VMBT_ver"), QStringLiteral("2"), {}, {}}},
         {QStringLiteral("$VMBT_VER=2")}, QStringLiteral("x")},
        {"update: the first of two entries of a name wins", {para(run(QStringLiteral("x"))), ver, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_VER"), QStringLiteral("1"), {}, {}}, {QStringLiteral("$VMBT_VER"), QStringLiteral("2"), {}, {}}},
         {QStringLiteral("$VMBT_VER=1")}, QStringLiteral("x")},
        {"complex and simple fields are refreshed",
         {para(complexField(QStringLiteral(" DOCPROPERTY  $VMBT_VER  \\* MERGEFORMAT "), QStringLiteral("old")))
              + para(simpleField(QStringLiteral(" DOCPROPERTY $VMBT_VER "), QStringLiteral("old"))),
          ver, {}, {}},
         Op::Set, {{QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), {}, {}}}, {QStringLiteral("$VMBT_VER=1.0")},
         QStringLiteral("1.0\n1.0")},
        {"a field of another prefix or type is not refreshed",
         {para(simpleField(QStringLiteral(" DOCPROPERTY Company "), QStringLiteral("old")))
              + para(simpleField(QStringLiteral(" AUTHOR $VMBT_VER "), QStringLiteral("old"))),
          textProperty(2, QStringLiteral("Company"), QStringLiteral("c")), {}, {}},
         Op::Set,
         {{QStringLiteral("Company"), QStringLiteral("new"), {}, {}}, {QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), {}, {}}},
         {QStringLiteral("Company=new"), QStringLiteral("$VMBT_VER=1.0")}, QStringLiteral("old\nold")},
        {"fields in headers and footers are refreshed",
         {para(run(QStringLiteral("body"))), ver, {para(simpleField(QStringLiteral(" DOCPROPERTY $VMBT_VER "), QStringLiteral("h")))},
          {para(complexField(QStringLiteral(" DOCPROPERTY $VMBT_VER "), QStringLiteral("f")))}},
         Op::Update, {{QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), {}, {}}}, {QStringLiteral("$VMBT_VER=1.0")},
         QStringLiteral("body\n1.0\n1.0")},
        {"update refreshes fields before it creates the marked properties",
         {para(simpleField(QStringLiteral(" DOCPROPERTY $VMBT_NEW "), QStringLiteral("old"))), {}, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_NEW"), QStringLiteral("v"), {}, QStringLiteral("1")}}, {QStringLiteral("$VMBT_NEW=v")},
         QStringLiteral("old")},
        {"a placeholder split over three runs is replaced",
         {para(run(QStringLiteral("No. %JZ")) + run(QStringLiteral("B")) + run(QStringLiteral("H% end"))), {}, {}, {}},
         Op::Set, {{QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("2026-001"), QStringLiteral("%JZBH%"), {}}},
         {QStringLiteral("$VMBT_CASE_ID=2026-001")}, QStringLiteral("No. 2026-001 end")},
        {"a placeholder in other letter case is replaced", {para(run(QStringLiteral("[%jzbh%]"))), {}, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("7"), QStringLiteral("%JZBH%"), {}}}, {}, QStringLiteral("[7]")},
        {"a placeholder inside a longer word is kept", {para(run(QStringLiteral("x%JZBH%y %JZBH%_"))), {}, {}, {}},
         Op::Update, {{QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("7"), QStringLiteral("%JZBH%"), {}}}, {},
         QStringLiteral("x%JZBH%y %JZBH%_")},
        {"a placeholder next to CJK text is replaced", {para(run(QStringLiteral("案号%JZBH%号"))), {}, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("7"), QStringLiteral("%JZBH%"), {}}}, {},
         QStringLiteral("案号7号")},
        {"a value holding a later entry's placeholder is kept as it is",
         {para(run(QStringLiteral("%A% %B%"))), {}, {}, {}}, Op::Update,
         {{QStringLiteral("$VMBT_A"), QStringLiteral("%B%"), QStringLiteral("%A%"), {}},
          {QStringLiteral("$VMBT_B"), QStringLiteral("b"), QStringLiteral("%B%"), {}}},
         {}, QStringLiteral("%B% b")},
        {"an empty placeholder replaces nothing", {para(run(QStringLiteral("a b"))), {}, {}, {}}, Op::Set,
         {{QStringLiteral("$VMBT_X"), QStringLiteral("v"), {}, {}}}, {QStringLiteral("$VMBT_X=v")}, QStringLiteral("a b")},
        {"markup and control characters in a value keep the package readable",
         {para(run(QStringLiteral("%V%"))), {}, {}, {}}, Op::Set,
         {{QStringLiteral("$VMBT_V"), QStringLiteral("a<b&c"), QStringLiteral("%V%"), {}}},
         {QStringLiteral("$VMBT_V=a<b&c")}, QStringLiteral("a<b&c")},
    };
    for (const FillCase &c : cases) {
        // Adds the case name to a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("fill.docx"));
        // The cases share one file name, so the document of the previous case is removed first.
        QFile::remove(file);
        ASSERT_TRUE(pelk::office::test::writeDocx(file, c.document));
        PcuGeneralItems items;
        fill(items, c.entries);
        PuoWordHelper helper;
        const bool ok = c.op == Op::Set ? helper.SetDocProperties(file, items) : helper.UpdateDocVars(file, items);
        // A failed ASSERT leaves the whole test, so the cases after it don't run; the EXPECT
        // checks below let the loop go on.
        ASSERT_TRUE(ok) << helper.GetLastError().toStdString();
        const Content content = read(file);
        EXPECT_EQ(content.properties, c.properties);
        EXPECT_EQ(content.text, c.text);
    }
}

TEST_F(PuoWordHelperTest, SetLeavesAnUnchangedDocumentUntouched)
{
    const QString file = path(QStringLiteral("same.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(file, {para(run(QStringLiteral("x"))), {}, {}, {}}));
    const QByteArray before = bytes(file);
    // Stays empty, so there is nothing to set: the call has to succeed without writing the file
    // anew.
    PcuGeneralItems items;
    PuoWordHelper helper;
    EXPECT_TRUE(helper.SetDocProperties(file, items)) << helper.GetLastError().toStdString();
    EXPECT_EQ(bytes(file), before);
}

TEST_F(PuoWordHelperTest, ReadsPropertiesAndFlagsTheMissingOnes)
{
    const QString file = path(QStringLiteral("read.docx"));
    ASSERT_TRUE(pelk::office::test::writeDocx(
        file, {para(run(QStringLiteral("x"))), textProperty(2, QStringLiteral("$VMBT_VER"), QStringLiteral("1.0")), {}, {}}));
    PcuGeneralItems items;
    // The first name differs from the stored one in letter case only, and its value must be
    // overwritten. The second is not in the document.
    fill(items, {{QStringLiteral("$vmbt_ver"), QStringLiteral("kept?"), {}, {}},
                 {QStringLiteral("$VMBT_NONE"), QStringLiteral("kept"), {}, {}}});
    PuoWordHelper helper;
    ASSERT_TRUE(helper.GetDocProperties(file, items)) << helper.GetLastError().toStdString();
    // Item() counts from 1. A found entry gets the stored value and the type string "0"; a missing
    // one gets "1" and keeps the value it came with.
    EXPECT_EQ(items.Item(1)->Value(), QStringLiteral("1.0"));
    EXPECT_EQ(items.Item(1)->TypeString(), QStringLiteral("0"));
    EXPECT_EQ(items.Item(2)->Value(), QStringLiteral("kept"));
    EXPECT_EQ(items.Item(2)->TypeString(), QStringLiteral("1"));

    // Starts with a wrong value, to show that the call overwrites it.
    QVariant value = QStringLiteral("stale");
    EXPECT_EQ(helper.GetDocProperty(file, QStringLiteral("$VMBT_VER"), value), 0);
    EXPECT_EQ(value, QVariant(QStringLiteral("1.0")));
    // The result is 0 for found, 1 for a property the document lacks and -1 for a file that can't
    // be read. In the last two cases the value becomes the 32-bit number 0, so a caller has to
    // look at the result to tell it from a real value.
    EXPECT_EQ(helper.GetDocProperty(file, QStringLiteral("$VMBT_NONE"), value), 1);
    EXPECT_EQ(value, QVariant(qint32(0)));
    EXPECT_EQ(helper.GetDocProperty(path(QStringLiteral("missing.docx")), QStringLiteral("$VMBT_VER"), value), -1);
    EXPECT_EQ(value, QVariant(qint32(0)));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
}

// One file the helper must refuse, given either as a list of zip parts or as a legacy file.
struct RefusalCase
{
    const char *name;
    QString fileName;
    QList<std::pair<QString, QByteArray>> parts; // empty: a compound file
    // Text the error must contain; when empty, any non-empty message will do.
    QString errorPart;
};

TEST_F(PuoWordHelperTest, RefusesLegacyAndMacroDocumentsAndLeavesThemAsTheyWere)
{
    QList<std::pair<QString, QByteArray>> macro = pelk::office::test::docxParts({para(run(QStringLiteral("x"))), {}, {}, {}});
    // An otherwise ordinary document with one extra part, so only that part can cause the refusal.
    macro.append({QStringLiteral("word/vbaProject.bin"), QByteArray("macro")});
    // The .docm case has the parts of a plain document, so its file name alone has to be enough
    // for the refusal. The last case is the reverse: a .docx name with a macro project inside.
    const std::vector<RefusalCase> cases = {
        {"a Word 97-2003 document", QStringLiteral("old.doc"), {}, QStringLiteral(".docx")},
        {"a macro-enabled document", QStringLiteral("macro.docm"),
         pelk::office::test::docxParts({para(run(QStringLiteral("x"))), {}, {}, {}}), {}},
        {"a package holding a macro project", QStringLiteral("hidden.docx"), macro, {}},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.fileName);
        if (c.parts.isEmpty()) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // The 8 signature bytes and 504 zeros make a file of 512 bytes with no document behind
            // it, so the refusal has to come from the start of the file or its name.
            out.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
        } else {
            ASSERT_TRUE(pelk::office::test::writeZip(file, c.parts));
        }
        const QByteArray before = bytes(file);
        PcuGeneralItems items;
        // Marked "1", so an accepted file would get a new property and the byte comparison below
        // would notice it.
        items.Add(QStringLiteral("$VMBT_A"), QStringLiteral("1"), {}, QStringLiteral("1"));
        PuoWordHelper helper;
        EXPECT_FALSE(helper.UpdateDocVars(file, items));
        EXPECT_FALSE(helper.GetLastError().isEmpty());
        if (!c.errorPart.isEmpty()) {
            EXPECT_TRUE(helper.GetLastError().contains(c.errorPart)) << helper.GetLastError().toStdString();
        }
        EXPECT_FALSE(helper.SetDocProperties(file, items));
        // Compared after both calls, so neither of them may have written to the file.
        EXPECT_EQ(bytes(file), before);
    }
}

} // namespace

} // namespace puowordhelpertest
