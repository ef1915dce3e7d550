// SPDX-License-Identifier: GPL-3.0-or-later
#include "OoxmlPackage.h"

#include "OoxmlTestSupport.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace pelk::office;

namespace {

// An unreadable file gives empty bytes, which differ from those of a real package in the
// comparisons below.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the description of the refusal, or an empty string when the package opened. It also checks
// on the way that a refused package does not count as open.
QString openError(const QString &path)
{
    OoxmlPackage package;
    try {
        package.open(path);
    } catch (const pelk::Error &e) {
        EXPECT_FALSE(package.isOpen());
        return e.description();
    }
    return {};
}

TEST(OoxmlPackage, OpenRefusesMacrosAndWhatIsNoPackage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Makes a new list of parts on each call, so that every case below can spoil its own copy in
    // one place.
    const auto docx = [] { return test::docxParts({QStringLiteral("<w:p/>"), {}, {}, {}}); };
    struct Case
    {
        const char *name;
        QString fileName;
        QList<std::pair<QString, QByteArray>> parts; // empty: the file holds plain text, or none is made
        QString expected;
    };
    QList<std::pair<QString, QByteArray>> withProject = docx();
    withProject.append({QStringLiteral("word/vbaProject.bin"), QByteArray("\xD0\xCF\x11\xE0", 4)});
    QList<std::pair<QString, QByteArray>> macroType = docx();
    // Relies on docxParts() putting [Content_Types].xml first, as do the two cases after it. If
    // the text were not found, replace() would change nothing, the file would open and the case
    // would fail.
    macroType[0].second.replace("document.main+xml", "document.macroEnabled.main+xml");
    QList<std::pair<QString, QByteArray>> brokenTypes = docx();
    brokenTypes[0].second = "<Types";
    QList<std::pair<QString, QByteArray>> noTypes = docx();
    noTypes.removeFirst();
    // The first two files hold ordinary parts, so the name alone must get them refused. The next
    // two have a harmless name, so the contents must do it: once through the macro part, once
    // through the main part's content type.
    const std::vector<Case> cases = {
        {".docm by name", QStringLiteral("a.docm"), docx(), QStringLiteral("宏")},
        {".xlsm by name, any case", QStringLiteral("b.XLSM"), test::xlsxParts({}), QStringLiteral("宏")},
        {"vbaProject part in a .docx", QStringLiteral("c.docx"), withProject, QStringLiteral("宏")},
        {"macro-enabled main part in a .docx", QStringLiteral("d.docx"), macroType, QStringLiteral("宏")},
        {"no content types", QStringLiteral("e.docx"), noTypes, QStringLiteral("[Content_Types].xml")},
        {"content types not well-formed", QStringLiteral("h.docx"), brokenTypes, QStringLiteral("格式不正确")},
        {"not a zip", QStringLiteral("f.docx"), {}, QStringLiteral("不是 Office Open XML 文档")},
        {"missing file", QStringLiteral("g.docx"), {}, QStringLiteral("文件不存在")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.fileName);
        if (!c.parts.isEmpty()) {
            ASSERT_TRUE(test::writeZip(path, c.parts));
        } else if (c.fileName != u"g.docx") {
            // Of the two cases without parts, f.docx gets plain text, while g.docx is not created
            // and stands for the missing file.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a zip");
        }
        // A package that opens gives an empty string, which contains none of the expected texts,
        // so a missed refusal fails here.
        EXPECT_TRUE(openError(path).contains(c.expected)) << openError(path).toStdString();
    }
}

TEST(OoxmlPackage, SaveWritesChangedPartsAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    // The third member gives the document a header, and with it a relationship from the main part
    // that the lookups below can follow.
    const QList<std::pair<QString, QByteArray>> parts = test::docxParts({QStringLiteral("<w:p/>"), {}, {QStringLiteral("<w:p/>")}, {}});
    ASSERT_TRUE(test::writeZip(path, parts));
    OoxmlPackage package;
    package.open(path);
    EXPECT_EQ(package.mainPart(), QStringLiteral("word/document.xml"));
    EXPECT_EQ(package.relatedPart(package.mainPart(), QString::fromUtf16(OoxmlType::HeaderRel)),
              QStringLiteral("word/header1.xml"));
    // Part names are matched without regard to case: WORD/document.xml finds the entry for
    // word/document.xml.
    EXPECT_EQ(package.contentType(QStringLiteral("WORD/document.xml")),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    // There is no such part and no entry of its own for it, so the answer comes from the default
    // for the extension xml.
    EXPECT_EQ(package.contentType(QStringLiteral("other/x.xml")), QStringLiteral("application/xml"));

    package.setPart(QStringLiteral("word/extra.xml"), QByteArray("<x>中</x>"));
    package.setContentTypeOverride(QStringLiteral("word/extra.xml"), QStringLiteral("text/x-test"));
    // The new id must not repeat one already in the main part's relationships, or the header's
    // reference would become ambiguous.
    const QString id = package.addRelationship(package.mainPart(), QStringLiteral("urn:test"), QStringLiteral("word/extra.xml"));
    EXPECT_EQ(id, QStringLiteral("rId2")); // rId1 is the header's
    package.save();

    const QList<QString> names = test::zipEntryNames(path);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QStringLiteral("[Content_Types].xml"));
    // Two parts may differ: the content types, which gained an override, and the main part's
    // relationships, which gained an entry. All other parts must come back byte for byte.
    for (const auto &[name, bytes] : parts) {
        if (name != u"[Content_Types].xml" && name != u"word/_rels/document.xml.rels") {
            EXPECT_EQ(test::readZipEntry(path, name), bytes) << name.toStdString();
        }
    }
    // A second object reads the file anew, so the checks below see what was written and not what
    // the first object still holds.
    OoxmlPackage again;
    again.open(path);
    EXPECT_EQ(again.part(QStringLiteral("word/extra.xml")), QByteArray("<x>中</x>"));
    EXPECT_EQ(again.contentType(QStringLiteral("word/extra.xml")), QStringLiteral("text/x-test"));
    EXPECT_EQ(again.relatedPart(QStringLiteral("word/document.xml"), QStringLiteral("urn:test")),
              QStringLiteral("word/extra.xml"));
    // Hidden files are listed too, so a temporary file left behind by the save would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.docx")});
}

// A package that came with its document properties ahead of its body (as LibreOffice writes them) is
// saved in Office's order, so that the desktop's type detection, which reads only the first entries,
// knows it and a program opens it.
TEST(OoxmlPackage, SavedPackagesAreKnownToTheDesktopsTypeDetection)
{
    const QString fileTool = QStandardPaths::findExecutable(QStringLiteral("file"));
    if (fileTool.isEmpty())
        GTEST_SKIP() << "the file program is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray properties("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Properties/>");
    struct Row
    {
        const char *name;
        QList<std::pair<QString, QByteArray>> parts;
        const char *type;
        const char *mainFolder;
    };
    const std::vector<Row> rows = {
        {"a.docx", test::docxParts({QStringLiteral("<w:p/>"), test::textProperty(2, QStringLiteral("a"), QStringLiteral("1")), {}, {}}),
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "word/"},
        {"b.xlsx", test::xlsxParts(test::textProperty(2, QStringLiteral("a"), QStringLiteral("1"))),
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xl/"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QList<std::pair<QString, QByteArray>> parts = row.parts;
        // With its three property parts ahead of the body, the detection, which looks at the entries
        // after the first, finds no body.
        parts.append({QStringLiteral("docProps/app.xml"), properties});
        parts.append({QStringLiteral("docProps/core.xml"), properties});
        // The properties right behind the package relationships, the body after them.
        std::stable_sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) {
            // Ranks the entries into the order the test needs. The sort is stable, so parts of one
            // rank keep their order: a.docx starts with [Content_Types].xml and _rels/.rels, then
            // come the three docProps parts, and word/ follows last.
            const auto rank = [](const QString &name) {
                return name == u"[Content_Types].xml" ? 0 : name == u"_rels/.rels" ? 1 : name.startsWith(u"docProps/") ? 2 : 3;
            };
            return rank(a.first) < rank(b.first);
        });
        const QString path = dir.filePath(QLatin1String(row.name));
        ASSERT_TRUE(test::writeZip(path, parts));
        // The custom properties are set below to the bytes they already have, so the contents stay
        // the same and the test is about the order of the entries alone.
        OoxmlPackage package;
        package.open(path);
        package.setPart(QStringLiteral("docProps/custom.xml"), package.part(QStringLiteral("docProps/custom.xml")));
        package.save();

        const QList<QString> names = test::zipEntryNames(path);
        // Fatal, because the lines below index the first three names.
        ASSERT_GE(names.size(), 3);
        EXPECT_EQ(names[0], QStringLiteral("[Content_Types].xml"));
        EXPECT_EQ(names[1], QStringLiteral("_rels/.rels"));
        // The third entry must already be from the body's folder. In the file as it was written
        // above, a docProps part stood there.
        EXPECT_TRUE(names[2].startsWith(QLatin1String(row.mainFolder))) << names.join(u' ').toStdString();
        QProcess file;
        // With --brief the program prints the type without the file name, so once the line end is
        // trimmed the output can be compared whole.
        file.start(fileTool, {QStringLiteral("--brief"), QStringLiteral("--mime-type"), path});
        ASSERT_TRUE(file.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(file.readAllStandardOutput()).trimmed(), QLatin1String(row.type));
    }
}

TEST(OoxmlPackage, SaveFailureLeavesTheOriginalBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_TRUE(test::writeDocx(path, {QStringLiteral("<w:p><w:r><w:t>text</w:t></w:r></w:p>"), {}, {}, {}}));
    const QByteArray original = fileBytes(path);

    OoxmlPackage package;
    package.open(path);
    package.setPart(QStringLiteral("word/document.xml"), QByteArray("<w:document><w:body>"));
    try {
        package.save();
        // Reached only if save() returns; the bytes in the file would then no longer be the
        // original ones.
        FAIL() << "a part that does not read back was saved";
    } catch (const pelk::Error &e) {
        // The message must name the part that is broken, not just say that the save failed.
        EXPECT_TRUE(e.description().contains(QStringLiteral("word/document.xml"))) << e.what();
    }
    // The refusal must come before the file is replaced, and no temporary file may stay beside it.
    EXPECT_EQ(fileBytes(path), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.docx")});

    // The folder is gone: nothing can be written, and the answer says so.
    OoxmlPackage moved;
    // Opened while the folder still exists, and given a well-formed part, so that the error below
    // can come only from the missing folder.
    moved.open(path);
    moved.setPart(QStringLiteral("word/x.xml"), QByteArray("<x/>"));
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    EXPECT_THROW(moved.save(), pelk::Error);
}

} // namespace
