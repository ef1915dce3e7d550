// SPDX-License-Identifier: GPL-3.0-or-later
#include "OoxmlTestSupport.h"

#include <QtCore/QFile>

#include <zip.h>

namespace pelk::office::test {

namespace {

// Builds small OOXML packages in memory as ordered lists of names and bytes, then zips them with
// libzip; two readers look into a finished zip. The docx and xlsx builders share the declaration,
// the package relationships and the custom properties part, and their write functions only pass
// the list on to writeZip. Content types, relationships and parts have to agree with each other,
// so an added part needs its entry in all three. XML given by the caller is inserted as it stands.
const char wordNsDecl[] = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The properties are not escaped here, because they are elements already; textProperty escapes the
// name and text it puts into one.
QByteArray customPart(const QString &properties)
{
    return QByteArray(declaration)
        + "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
          "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
        + properties.toUtf8() + "</Properties>";
}

// Targets are relative to the package root. The ids need to be unique only within this part, so
// rId1 here does not clash with the rId1 of a document or workbook.
QByteArray packageRels(const QString &mainType, const QString &mainTarget, bool withCustom)
{
    QByteArray out = QByteArray(declaration)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"" + mainType.toUtf8() + "\" Target=\"" + mainTarget.toUtf8() + "\"/>";
    if (withCustom)
        out += "<Relationship Id=\"rId2\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties\" "
               "Target=\"docProps/custom.xml\"/>";
    return out + "</Relationships>";
}

} // namespace

bool writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &parts)
{
    int error = 0;
    // An existing file at the path loses its old entries instead of being added to.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto &[name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller: libzip does not copy them and
        // reads them only in zip_close, so parts must stay unchanged until then.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when the add succeeds, so a failed one is
            // freed here; a null source is accepted. Discarding the archive then writes nothing.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The file is only written at this point, so a folder that is missing or a full disk shows up
    // here and not while adding.
    return zip_close(archive) == 0;
}

QList<std::pair<QString, QByteArray>> docxParts(const DocxParts &parts)
{
    const bool withCustom = !parts.customProperties.isEmpty();
    QByteArray types = QByteArray(declaration)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
    QByteArray documentRels = QByteArray(declaration)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QByteArray sectionRefs;
    QList<std::pair<QString, QByteArray>> stories;
    // Counts on across headers and footers, since both share one relationships part: two headers
    // and one footer get rId1, rId2 and rId3, while their files are header1.xml, header2.xml and
    // footer1.xml.
    int rel = 1;
    // Adds each story in four places under one name and id: the content type, the relationship,
    // the reference in the section and the part itself. Leaving one out would give a part that is
    // not reached or not recognised.
    const auto addStories = [&](const QList<QString> &contents, const char *kind, const char *root) {
        int n = 1;
        for (const QString &content : contents) {
            const QByteArray name = QByteArray(kind) + QByteArray::number(n++) + ".xml";
            const QByteArray id = "rId" + QByteArray::number(rel++);
            // Without its own override the part would fall under the xml default and count as
            // plain application/xml.
            types += "<Override PartName=\"/word/" + name + "\" "
                     "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." + kind + "+xml\"/>";
            documentRels += "<Relationship Id=\"" + id + "\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + kind
                + "\" Target=\"" + name + "\"/>";
            sectionRefs += "<w:" + QByteArray(kind) + "Reference w:type=\"default\" r:id=\"" + id + "\"/>";
            stories.append({QStringLiteral("word/") + QString::fromUtf8(name),
                            QByteArray(declaration) + "<w:" + root + " " + wordNsDecl + ">" + content.toUtf8()
                                + "</w:" + root + ">"});
        }
    };
    // Both calls must come before the closing tags are appended below, as they extend types and
    // documentRels, and before sectionRefs goes into the document.
    addStories(parts.headers, "header", "hdr");
    addStories(parts.footers, "footer", "ftr");
    if (withCustom)
        types += "<Override PartName=\"/docProps/custom.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.custom-properties+xml\"/>";
    types += "</Types>";
    documentRels += "</Relationships>";

    QList<std::pair<QString, QByteArray>> out;
    out.append({QStringLiteral("[Content_Types].xml"), types});
    out.append({QStringLiteral("_rels/.rels"),
                packageRels(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"),
                            QStringLiteral("word/document.xml"), withCustom)});
    // The section properties have to be the last child of the body, so the caller's paragraphs go
    // in front of them.
    out.append({QStringLiteral("word/document.xml"),
                QByteArray(declaration) + "<w:document " + wordNsDecl + "><w:body>" + parts.body.toUtf8()
                    + "<w:sectPr>" + sectionRefs + "</w:sectPr></w:body></w:document>"});
    out.append({QStringLiteral("word/_rels/document.xml.rels"), documentRels});
    // Appended in the order of creation, headers before footers; the custom part, if there is one,
    // ends the list.
    out.append(stories);
    if (withCustom)
        out.append({QStringLiteral("docProps/custom.xml"), customPart(parts.customProperties)});
    return out;
}

bool writeDocx(const QString &path, const DocxParts &parts)
{
    return writeZip(path, docxParts(parts));
}

// The parts stand in a fixed order, content types first, so a test can rely on five entries
// without custom properties and six with them.
QList<std::pair<QString, QByteArray>> xlsxParts(const QString &customProperties)
{
    const bool withCustom = !customProperties.isEmpty();
    QByteArray types = QByteArray(declaration)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    if (withCustom)
        types += "<Override PartName=\"/docProps/custom.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.custom-properties+xml\"/>";
    types += "</Types>";
    QList<std::pair<QString, QByteArray>> out;
    out.append({QStringLiteral("[Content_Types].xml"), types});
    out.append({QStringLiteral("_rels/.rels"),
                packageRels(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"),
                            QStringLiteral("xl/workbook.xml"), withCustom)});
    // The sheet's rId1 is looked up in the workbook's own relationships below, not in those of the
    // package.
    out.append({QStringLiteral("xl/workbook.xml"),
                QByteArray(declaration)
                    + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                      "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"});
    out.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                QByteArray(declaration)
                    + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                      "Target=\"worksheets/sheet1.xml\"/></Relationships>"});
    out.append({QStringLiteral("xl/worksheets/sheet1.xml"),
                QByteArray(declaration)
                    + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<sheetData/></worksheet>"});
    if (withCustom)
        out.append({QStringLiteral("docProps/custom.xml"), customPart(customProperties)});
    return out;
}

bool writeXlsx(const QString &path, const QString &customProperties)
{
    return writeZip(path, xlsxParts(customProperties));
}

// Makes text fit for an attribute and an element by escaping angle brackets, ampersands and double
// quotes: "A&B" becomes "A&amp;B". The caller chooses pid and has to keep it unique within one
// part.
QString textProperty(int pid, const QString &name, const QString &value)
{
    return QStringLiteral("<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"%1\" name=\"%2\">"
                          "<vt:lpwstr>%3</vt:lpwstr></property>")
        .arg(pid)
        .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
}

// An archive that cannot be opened, a missing entry and an entry of no bytes all give the same
// empty answer; zipEntryNames tells the last two apart.
QByteArray readZipEntry(const QString &path, const QString &name)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(archive, name.toUtf8().constData(), 0)) {
            out.resize(qsizetype(stat.size));
            const zip_int64_t n = zip_fread(file, out.data(), stat.size);
            // A short read or an error (-1) yields nothing rather than a buffer whose tail was
            // never filled.
            if (n != zip_int64_t(stat.size))
                out.clear();
            zip_fclose(file);
        }
    }
    // Nothing was changed, so the archive is released without the writing step of zip_close.
    zip_discard(archive);
    return out;
}

// Names come by index, so the order is the one writeZip added them in. A file that cannot be
// opened gives an empty list, just like an empty archive.
QList<QString> zipEntryNames(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QList<QString> out;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        out.append(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)));
    zip_discard(archive);
    return out;
}

} // namespace pelk::office::test
