// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuDocUpdater.h"

#include "PcuGeneralItems.h"
#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "PelkError.h"
#include "WordDocument.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using pelk::office::test::textProperty;

// Drives PuDocUpdater through its public calls, with a type, a path and an XML list of items, on
// small Word and Excel files. The tests cover what is refused, how the XML becomes items, what
// reaches the file or the output list, and how errors are reported. Results are read back from the
// disk through packages opened by the test, or through the updater's own getters. Table rows each
// get a new updater, so no last error carries over from one row to the next.
const QString kTypeRefused = QStringLiteral("System does not support specified File Type.");
const QString kXmlRefused = QStringLiteral("Invalid doc variable xml.");

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString property(const QString &path, const QString &name)
{
    pelk::office::OoxmlPackage package;
    package.open(path);
    return pelk::office::CustomProperties(package).value(name).value_or(QStringLiteral("<none>"));
}

// Each test starts with a document and a workbook that both hold $VMBT_VER with the value 1.0. The
// document also has a field for it that still shows 0.9, which makes a refresh visible.
class PuDocUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_docx = m_dir.filePath(QStringLiteral("doc.docx"));
        // A field whose shown result is stale: any run of the Word helper refreshes it.
        ASSERT_TRUE(pelk::office::test::writeDocx(
            m_docx, {QStringLiteral("<w:p><w:fldSimple w:instr=\" DOCPROPERTY $VMBT_VER \"><w:r><w:t>0.9</w:t></w:r>"
                                    "</w:fldSimple></w:p>"),
                     textProperty(2, QStringLiteral("$VMBT_VER"), QStringLiteral("1.0")), {}, {}}));
        m_xlsx = m_dir.filePath(QStringLiteral("book.xlsx"));
        ASSERT_TRUE(pelk::office::test::writeXlsx(m_xlsx, textProperty(2, QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"))));
    }

    QTemporaryDir m_dir;
    QString m_docx;
    QString m_xlsx;
};

enum class Op { Set, Update, GetProps };

// One refused call. The type is a plain qint32 so that a row can hold numbers such as 0 and 5,
// which are cast to the enum at the call; error is compared as the exact text.
struct RefusalCase
{
    const char *name;
    Op op;
    qint32 type;
    QString xml;
    QString error;
};

TEST_F(PuDocUpdaterTest, RefusesUnknownTypesAndMalformedXmlWithoutTouchingTheFile)
{
    // Each row has one reason to fail: the unknown types come with well-formed XML, the malformed
    // XML with known types. So the exact message shows which check refused the call.
    const std::vector<RefusalCase> cases = {
        {"set, type 0", Op::Set, 0, QStringLiteral("<row/>"), kTypeRefused},
        {"update, type 5", Op::Update, 5, QStringLiteral("<row/>"), kTypeRefused},
        {"read, type 0", Op::GetProps, 0, QStringLiteral("<row/>"), kTypeRefused},
        {"update, unclosed element", Op::Update, PDED_WORD_DOC, QStringLiteral("<row><col name=\"$VMBT_VER\">"), kXmlRefused},
        {"set, text that is no XML", Op::Set, PDED_EXCEL_XLS, QStringLiteral("$VMBT_VER=1"), kXmlRefused},
        {"read, two roots", Op::GetProps, PDED_WORD_DOC, QStringLiteral("<row/><row/>"), kXmlRefused},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with an unknown type use the document, so that there is a real file whose bytes
        // could change.
        const QString file = c.type == PDED_EXCEL_XLS ? m_xlsx : m_docx;
        const QByteArray before = bytes(file);
        PuDocUpdater updater;
        const auto type = static_cast<PCL_DOC_EDIT_DOCTYPE_ENUM>(c.type);
        // Starts non-empty so that the check below proves that a failed GetDocProperties clears
        // its output.
        QString out = QStringLiteral("stale");
        bool ok = true;
        switch (c.op) {
        case Op::Set: ok = updater.SetDocProperties(type, file, c.xml); break;
        case Op::Update: ok = updater.UpdateDocument(type, file, c.xml); break;
        case Op::GetProps: ok = updater.GetDocProperties(type, file, c.xml, out); break;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(updater.GetLastError(), c.error);
        EXPECT_EQ(bytes(file), before);
        if (c.op == Op::GetProps) {
            EXPECT_TRUE(out.isEmpty());
        }
        // After a failed call the stored error can still be raised as an exception; after a
        // successful one RaiseLastError does nothing, as the next test checks.
        EXPECT_THROW(updater.RaiseLastError(), pelk::Error);
    }
}

TEST_F(PuDocUpdaterTest, ABlankListStillProcessesTheDocument)
{
    // Four lists without a usable item: a null string, spaces only, a root without children, and
    // an item whose name is empty. They count as an empty list and not as malformed XML, so the
    // call must succeed.
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral("<row/>"),
                                 QStringLiteral("<row><col name=\"\" value=\"x\"/></row>")}) {
        SCOPED_TRACE(blank.toStdString());
        // The document is written again in each round because the round before has refreshed its
        // field to 1.0, and the check would then pass without any work done.
        ASSERT_TRUE(pelk::office::test::writeDocx(
            m_docx, {QStringLiteral("<w:p><w:fldSimple w:instr=\" DOCPROPERTY $VMBT_VER \"><w:r><w:t>0.9</w:t></w:r>"
                                    "</w:fldSimple></w:p>"),
                     textProperty(2, QStringLiteral("$VMBT_VER"), QStringLiteral("1.0")), {}, {}}));
        PuDocUpdater updater;
        ASSERT_TRUE(updater.UpdateDocument(PDED_WORD_DOC, m_docx, blank)) << updater.GetLastError().toStdString();
        EXPECT_TRUE(updater.GetLastError().isEmpty());
        pelk::office::OoxmlPackage package;
        package.open(m_docx);
        // No item names $VMBT_VER, yet its field goes from 0.9 to 1.0: refreshing takes the value
        // from the document's own property and does not depend on the list.
        EXPECT_EQ(pelk::office::WordDocument(package).visibleText(), QStringLiteral("1.0"));
        EXPECT_NO_THROW(updater.RaiseLastError());
    }
}

// One item list, and the property with the value that it must leave in the workbook.
struct ItemsCase
{
    const char *name;
    QString xml;
    QString property;
    QString value;
};

TEST_F(PuDocUpdaterTest, ReadsItemsTrimmedFromAttributesOrElementText)
{
    // Trimming takes spaces at the ends only: "  v a  " becomes "v a". Element text is the value
    // when there is no value attribute. In the third row the first child is a col, so the element
    // named other is passed over and "c" stays. In the last, the escaped text must come back from
    // the file as a<b&c.
    const std::vector<ItemsCase> cases = {
        {"attributes with spaces", QStringLiteral("<row><col name=\"  $VMBT_A \" value=\"  v a  \"/></row>"),
         QStringLiteral("$VMBT_A"), QStringLiteral("v a")},
        {"element text as value", QStringLiteral("<row><col name=\"$VMBT_B\">  text  </col></row>"),
         QStringLiteral("$VMBT_B"), QStringLiteral("text")},
        {"items named like the first child only",
         QStringLiteral("<row><col name=\"$VMBT_C\" value=\"c\"/><other name=\"$VMBT_C\" value=\"x\"/></row>"),
         QStringLiteral("$VMBT_C"), QStringLiteral("c")},
        {"markup in a value", QStringLiteral("<row><col name=\"$VMBT_D\" value=\"a&lt;b&amp;c\"/></row>"),
         QStringLiteral("$VMBT_D"), QStringLiteral("a<b&c")},
    };
    for (const ItemsCase &c : cases) {
        SCOPED_TRACE(c.name);
        PuDocUpdater updater;
        // The rows write into the same workbook, so properties pile up from row to row; this does
        // no harm while each row uses a name of its own. Keep new rows to that.
        ASSERT_TRUE(updater.SetDocProperties(PDED_EXCEL_XLS, m_xlsx, c.xml)) << updater.GetLastError().toStdString();
        EXPECT_EQ(property(m_xlsx, c.property), c.value);
    }
}

TEST_F(PuDocUpdaterTest, UpdateCreatesOnlyMarkedItems)
{
    PuDocUpdater updater;
    ASSERT_TRUE(updater.UpdateDocument(PDED_EXCEL_XLS, m_xlsx,
                                       QStringLiteral("<row><col name=\"$VMBT_A\" value=\"a\" extra=\"1\"/>"
                                                      "<col name=\"$VMBT_B\" value=\"b\"/></row>")))
        << updater.GetLastError().toStdString();
    // Neither property exists before the call, so the extra mark alone decides: $VMBT_A is
    // created, $VMBT_B is not.
    EXPECT_EQ(property(m_xlsx, QStringLiteral("$VMBT_A")), QStringLiteral("a"));
    EXPECT_EQ(property(m_xlsx, QStringLiteral("$VMBT_B")), QStringLiteral("<none>"));
}

TEST_F(PuDocUpdaterTest, GetDocPropertiesWritesValuesAndFlagsBack)
{
    // Word and Excel files must give the same list, so both go through the same checks.
    for (const auto &[type, file] : {std::pair{PDED_WORD_DOC, m_docx}, std::pair{PDED_EXCEL_XLS, m_xlsx}}) {
        SCOPED_TRACE(file.toStdString());
        PuDocUpdater updater;
        QString out;
        // The first item has spaces around its name and other letter case than the property. The
        // second names a property that neither file has, and gives both a value attribute and
        // element text.
        ASSERT_TRUE(updater.GetDocProperties(type, file,
                                             QStringLiteral("<list tag=\"t\"><item name=\" $vmbt_ver \"/>"
                                                            "<item name=\"$VMBT_NONE\" value=\"kept\">x</item></list>"),
                                             out))
            << updater.GetLastError().toStdString();
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(out));
        ASSERT_EQ(items.Count(), 2);
        // Items count from 1. The name comes back trimmed but in the letter case of the list, not
        // that of the property.
        EXPECT_EQ(items.Item(1)->Name(), QStringLiteral("$vmbt_ver"));
        EXPECT_EQ(items.Item(1)->Value(), QStringLiteral("1.0"));
        // On the way out the type attribute is a flag: "0" for a property that was found, "1" for
        // one that is missing.
        EXPECT_EQ(items.Item(1)->TypeString(), QStringLiteral("0"));
        // A missing property leaves the value given in the list as it was.
        EXPECT_EQ(items.Item(2)->Value(), QStringLiteral("kept"));
        EXPECT_EQ(items.Item(2)->TypeString(), QStringLiteral("1"));
        // With a value attribute present, the element text is the extra value and not the value.
        EXPECT_EQ(items.Item(2)->ExtraValue(), QStringLiteral("x"));
        // The result is written as a data row, the root's attributes carried along.
        EXPECT_TRUE(out.startsWith(QStringLiteral("<row"))) << out.toStdString();
        QString tag;
        EXPECT_EQ(items.GetRootTag(QStringLiteral("tag"), &tag), 1);
        EXPECT_EQ(tag, QStringLiteral("t"));
        // The children came in as item elements and go out as col elements.
        EXPECT_EQ(out.count(QStringLiteral("<col ")), 2);
    }
}

// One call of GetDocProperty: result is 0 for found, 1 for missing and -1 for failed, and error
// tells whether a last error must be set.
struct PropertyCase
{
    const char *name;
    qint32 type;
    QString file;
    QString property;
    qint32 result;
    QVariant value;
    bool error;
};

TEST_F(PuDocUpdaterTest, GetDocPropertyAnswersFoundMissingOrFailed)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.docx"));
    // A missing property is an answer and not a failure: it gives 1 and no error, whereas a
    // missing file or an unknown type gives -1 with an error. In these three cases the value
    // becomes the number 0.
    const std::vector<PropertyCase> cases = {
        {"found in a document", PDED_WORD_DOC, m_docx, QStringLiteral("$vmbt_VER"), 0, QStringLiteral("1.0"), false},
        {"found in a workbook", PDED_EXCEL_XLS, m_xlsx, QStringLiteral("$VMBT_VER"), 0, QStringLiteral("1.0"), false},
        {"missing property", PDED_WORD_DOC, m_docx, QStringLiteral("$VMBT_NONE"), 1, qint32(0), false},
        {"missing file", PDED_WORD_DOC, missing, QStringLiteral("$VMBT_VER"), -1, qint32(0), true},
        {"unknown type", static_cast<qint32>(PDED_UNKNOWN), m_docx, QStringLiteral("$VMBT_VER"), -1, qint32(0), true},
    };
    for (const PropertyCase &c : cases) {
        SCOPED_TRACE(c.name);
        PuDocUpdater updater;
        // A leftover text, so that a call which does not set the value is noticed.
        QVariant value = QStringLiteral("stale");
        EXPECT_EQ(updater.GetDocProperty(static_cast<PCL_DOC_EDIT_DOCTYPE_ENUM>(c.type), c.file, c.property, value),
                  c.result);
        EXPECT_EQ(value, c.value);
        // QVariant compares numbers across types, so a 64-bit 0 would equal the qint32 0;
        // comparing the type as well pins it down.
        EXPECT_EQ(value.typeId(), c.value.typeId());
        EXPECT_EQ(updater.GetLastError().isEmpty(), !c.error) << updater.GetLastError().toStdString();
    }
}

TEST_F(PuDocUpdaterTest, AHelperErrorReachesTheCallerUnchanged)
{
    const QString macro = m_dir.filePath(QStringLiteral("macro.docm"));
    // The copy has the same bytes as the accepted document, so it is the .docm name that causes
    // the refusal.
    ASSERT_TRUE(QFile::copy(m_docx, macro));
    const QByteArray before = bytes(macro);
    PuDocUpdater updater;
    EXPECT_FALSE(updater.UpdateDocument(PDED_WORD_DOC, macro, QStringLiteral("<row/>")));
    const QString message = updater.GetLastError();
    EXPECT_FALSE(message.isEmpty());
    // The message must be the Word helper's own and not the updater's refusal of a type.
    EXPECT_NE(message, kTypeRefused);
    EXPECT_EQ(bytes(macro), before);
    // Caught by hand, as EXPECT_THROW would not let the test look at the description.
    try {
        updater.RaiseLastError();
        FAIL() << "nothing raised";
    } catch (const pelk::Error &e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_F(PuDocUpdaterTest, FillsTheBlankDocumentsOfTheSystemData)
{
    // The names end in .dat, so the type passed to the updater, not the extension, must choose
    // between Word and Excel.
    for (const auto &[type, blank] : {std::pair{PDED_WORD_DOC, QStringLiteral("blank_docx.dat")},
                                      std::pair{PDED_EXCEL_XLS, QStringLiteral("blank_xlsx.dat")}}) {
        SCOPED_TRACE(blank.toStdString());
        const QString file = m_dir.filePath(blank);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SYSDATA_DIR "/") + blank, file));
        // QFile::copy takes over the permissions of the source, which may be read-only; the copy
        // has to be writable for the update.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        PuDocUpdater updater;
        ASSERT_TRUE(updater.UpdateDocument(type, file,
                                           QStringLiteral("<row><col name=\"$VMBT_TYPE\" value=\"2\" extra=\"1\"/></row>")))
            << updater.GetLastError().toStdString();
        QVariant value;
        // The property is read by a second call, which opens the file again and so sees what the
        // update saved.
        EXPECT_EQ(updater.GetDocProperty(type, file, QStringLiteral("$VMBT_TYPE"), value), 0);
        EXPECT_EQ(value, QVariant(QStringLiteral("2")));
    }
}

} // namespace
