// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomProperties.h"

#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelk::office;

namespace {

using test::textProperty;

// Checks CustomProperties on Word and Excel packages that the test helpers write to a temporary
// folder. The first test takes a table of cases through set(), store() and save() and then judges
// a freshly opened package; the other two look at the package in memory after store() alone.
// Covered are names in any letter case, pid numbering and a document that must not change. The
// property declared here holds a number instead of text and has pid 7, on which expected values
// below rely.
const QString numberProperty = QStringLiteral(
    "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"7\" name=\"Count\"><vt:i4>12</vt:i4></property>");

TEST(CustomProperties, SetUpdatesOrCreatesAndReadsBackAfterSave)
{
    struct Case
    {
        const char *name;
        QString properties; // empty: the document has no custom part
        QString setName;
        QString setValue;
        // Names as they stand in the part, in document order. An update keeps the spelling already
        // there: setting $vmbt_casename still lists $VMBT_CaseName.
        QStringList expectedNames;
        // Spelled unlike setName in several cases, because value() must find a name in any letter
        // case. With X and x both present, looking up x must give the new value of the first,
        // although the second matches exactly.
        QString lookup;
        QString expectedValue;
    };
    // U+0001 is not allowed in XML 1.0, not even as a character reference, so U+FFFD is expected
    // in its place, while the markup characters and quotes must come back unchanged.
    const QString controls = QStringLiteral("a<b&c>\"d\" ") + QChar(1) + QStringLiteral("e");
    const std::vector<Case> cases = {
        {"existing updated", textProperty(2, QStringLiteral("$VMBT_A"), QStringLiteral("old")),
         QStringLiteral("$VMBT_A"), QStringLiteral("新值"), {QStringLiteral("$VMBT_A")}, QStringLiteral("$VMBT_A"),
         QStringLiteral("新值")},
        {"other letter case updates, no duplicate", textProperty(2, QStringLiteral("$VMBT_CaseName"), QStringLiteral("old")),
         QStringLiteral("$vmbt_casename"), QStringLiteral("new"), {QStringLiteral("$VMBT_CaseName")},
         QStringLiteral("$VMBT_CASENAME"), QStringLiteral("new")},
        {"missing created after the others",
         textProperty(2, QStringLiteral("A"), QStringLiteral("1")) + textProperty(5, QStringLiteral("B"), QStringLiteral("2")),
         QStringLiteral("$VMBT_NEW"), QStringLiteral("x"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("$VMBT_NEW")}, QStringLiteral("$VMBT_NEW"),
         QStringLiteral("x")},
        {"two of one name: the first is read and written",
         textProperty(2, QStringLiteral("X"), QStringLiteral("first")) + textProperty(3, QStringLiteral("x"), QStringLiteral("second")),
         QStringLiteral("X"), QStringLiteral("new"), {QStringLiteral("X"), QStringLiteral("x")}, QStringLiteral("x"),
         QStringLiteral("new")},
        {"no custom part: part, relation and content type made", QString(), QStringLiteral("$VMBT_VER"),
         QStringLiteral("1.0"), {QStringLiteral("$VMBT_VER")}, QStringLiteral("$VMBT_VER"), QStringLiteral("1.0")},
        {"markup and control characters kept apart", QString(), QStringLiteral("A&B<C>"), controls,
         {QStringLiteral("A&B<C>")}, QStringLiteral("a&b<c>"),
         QStringLiteral("a<b&c>\"d\" ") + QChar(0xFFFD) + QStringLiteral("e")},
        {"a number becomes text", numberProperty, QStringLiteral("count"), QStringLiteral("twelve"),
         {QStringLiteral("Count")}, QStringLiteral("Count"), QStringLiteral("twelve")},
        {"empty value", textProperty(2, QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("A"), QString(),
         {QStringLiteral("A")}, QStringLiteral("A"), QString()},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool word : {true, false}) {
            const QString path = dir.filePath(word ? QStringLiteral("a.docx") : QStringLiteral("a.xlsx"));
            ASSERT_TRUE(word ? test::writeDocx(path, {QStringLiteral("<w:p/>"), c.properties, {}, {}})
                             : test::writeXlsx(path, c.properties));
            {
                // This package ends with the inner block, before the file is opened again, so the
                // checks below see what save() put on disk and not what was left in memory.
                OoxmlPackage package;
                package.open(path);
                CustomProperties properties(package);
                properties.set(c.setName, c.setValue);
                EXPECT_TRUE(properties.isModified());
                properties.store();
                package.save();
            }
            OoxmlPackage package;
            package.open(path);
            CustomProperties properties(package);
            EXPECT_EQ(properties.names(), c.expectedNames);
            // An empty value must come back as a string that is present but empty; std::nullopt
            // stands for a property that does not exist.
            EXPECT_EQ(properties.value(c.lookup), std::optional<QString>(c.expectedValue));
            EXPECT_EQ(package.contentType(QStringLiteral("docProps/custom.xml")),
                      QString::fromUtf16(OoxmlType::CustomPropertiesContent));
            EXPECT_EQ(package.relatedPart(QString(), QString::fromUtf16(OoxmlType::CustomPropertiesRel)),
                      QStringLiteral("docProps/custom.xml"));
            // pids stay unique, so Office accepts the part.
            const pelk::xml::Document custom = package.xmlPart(QStringLiteral("docProps/custom.xml"));
            QStringList pids;
            for (const pelk::xml::Node &p : custom.documentElement().childNodes())
                pids.append(p.attribute(QStringLiteral("pid")));
            // The set drops duplicates, so equal sizes mean that no pid occurs twice: 2, 5 and a
            // second 5 would give 2 against 3.
            EXPECT_EQ(QSet<QString>(pids.begin(), pids.end()).size(), pids.size());
        }
    }
}

TEST(CustomProperties, NewPropertyTakesTheNextPidAsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    // Pids 4 and 7 leave a gap and do not match the number of properties, so the 8 expected below
    // shows that the highest pid plus one is taken, not a free 5 or a 3 derived from the count.
    ASSERT_TRUE(test::writeDocx(path, {QStringLiteral("<w:p/>"), textProperty(4, QStringLiteral("A"), QStringLiteral("1")) + numberProperty, {}, {}}));
    OoxmlPackage package;
    package.open(path);
    CustomProperties properties(package);
    EXPECT_EQ(properties.value(QStringLiteral("count")), std::optional<QString>(QStringLiteral("12")));
    EXPECT_EQ(properties.value(QStringLiteral("none")), std::nullopt);
    EXPECT_FALSE(properties.contains(QStringLiteral("B")));
    properties.set(QStringLiteral("B"), QStringLiteral("2"));
    properties.store();
    const pelk::xml::Document custom = package.xmlPart(QStringLiteral("docProps/custom.xml"));
    const pelk::xml::Node added = custom.documentElement().lastChild();
    EXPECT_EQ(added.attribute(QStringLiteral("pid")), QStringLiteral("8"));
    EXPECT_EQ(added.attribute(QStringLiteral("fmtid")), QStringLiteral("{D5CDD505-2E9C-101B-9397-08002B2CF9AE}"));
    EXPECT_EQ(added.firstChild().nodeName(), QStringLiteral("vt:lpwstr"));
    // The node name only shows the prefix as written; the namespace shows what vt is bound to.
    EXPECT_EQ(added.firstChild().namespaceURI(),
              QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"));
    // A name that is just a space must be refused with an exception.
    EXPECT_THROW(properties.set(QStringLiteral(" "), QStringLiteral("x")), pelk::Error);
}

TEST(CustomProperties, UnchangedPropertiesWriteNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_TRUE(test::writeDocx(path, {QStringLiteral("<w:p/>"), {}, {}, {}}));
    OoxmlPackage package;
    package.open(path);
    CustomProperties properties(package);
    EXPECT_TRUE(properties.names().isEmpty());
    // With no set() before it, store() must leave the package alone instead of adding a part
    // without properties.
    properties.store();
    EXPECT_FALSE(package.hasPart(QStringLiteral("docProps/custom.xml")));
}

} // namespace
