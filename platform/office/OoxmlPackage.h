// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkOfficeExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace pelk::xml {
class Document;
}

namespace pelk::office {

// Relationship types and content types the office layer reads and writes.
namespace OoxmlType {
inline constexpr char16_t OfficeDocumentRel[] =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char16_t CustomPropertiesRel[] =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";
inline constexpr char16_t HeaderRel[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr char16_t FooterRel[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr char16_t CustomPropertiesContent[] =
    u"application/vnd.openxmlformats-officedocument.custom-properties+xml";
} // namespace OoxmlType

// One relationship of a part (or of the package, source ""), its target resolved to a part name.
struct OoxmlRelationship
{
    QString id;
    QString type;
    QString target;     // as written in the relationship part
    QString partName;   // the target as a part name ("word/header1.xml"); empty for external targets
    bool external = false;
};

// An Office Open XML package (.docx, .xlsx) held in memory: open reads every part, changes stay in memory
// until save(), which writes a new package into a temporary file beside the original and renames it over
// the original, so that a failure anywhere leaves the original bytes as they were.
// Part names carry no leading "/" ("word/document.xml"). Every member throws pelk::Error on failure.
// Macro-enabled packages (.docm, .xlsm, .dotm, .xltm, or any package holding a vbaProject part) are
// refused when opened: their macros could run once an office program opens the stored document.
class PELK_OFFICE_EXPORT OoxmlPackage
{
public:
    OoxmlPackage();
    ~OoxmlPackage();
    OoxmlPackage(const OoxmlPackage &) = delete;
    OoxmlPackage &operator=(const OoxmlPackage &) = delete;

    // Reads the package at path. Throws when the file cannot be read, is no zip package, lacks
    // [Content_Types].xml, or holds macros.
    void open(const QString &path);
    QString path() const;
    bool isOpen() const;

    QStringList partNames() const;
    bool hasPart(const QString &name) const;
    // The bytes of a part; throws when the package has no such part.
    QByteArray part(const QString &name) const;
    // Adds or replaces a part (its content type is not touched: see setContentTypeOverride()).
    void setPart(const QString &name, const QByteArray &bytes);

    // A part parsed as XML (a new document per call); throws when missing or not well-formed.
    xml::Document xmlPart(const QString &name) const;
    // Writes a document into a part, UTF-8 with a standalone declaration.
    void setXmlPart(const QString &name, const xml::Document &document);

    // The content type of a part (its Override, else the Default of its extension); empty if none.
    QString contentType(const QString &name) const;
    // Adds or replaces the Override of a part in [Content_Types].xml.
    void setContentTypeOverride(const QString &name, const QString &contentType);

    // Relationships of a part ("" for the package's own, _rels/.rels); none when it has no rels part.
    QList<OoxmlRelationship> relationships(const QString &sourcePart) const;
    // The part name of the first relationship of a type; empty when there is none.
    QString relatedPart(const QString &sourcePart, const QString &type) const;
    // Adds a relationship to targetPart (a part name) with a new id; the id is returned.
    QString addRelationship(const QString &sourcePart, const QString &type, const QString &targetPart);
    // The main part: the target of the package's officeDocument relationship; throws when missing.
    QString mainPart() const;

    // Writes the package back to path(): every XML part must read back first. A temporary file is
    // written beside the original and renamed over it; on failure the original is untouched and
    // pelk::Error says why.
    void save();

private:
    // A package without any relationship part but its own may lack the Default for ".rels".
    void setContentTypeDefaultForRels();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::office
