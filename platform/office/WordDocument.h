// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkOfficeExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <utility>

namespace pelk::office {

class CustomProperties;
class OoxmlPackage;

// The text parts of a Word package: the main document and the headers and footers it relates to,
// and the Word packages embedded as chunks of the main part (fields and placeholders in them are
// updated too). Changes are written into the package by store(). Members throw pelk::Error on failure. The package
// must outlive the object.
class PELK_OFFICE_EXPORT WordDocument
{
public:
    // Reads the main document part and its headers and footers; throws when the package's main part
    // is no Word document.
    explicit WordDocument(OoxmlPackage &package);
    ~WordDocument();
    WordDocument(const WordDocument &) = delete;
    WordDocument &operator=(const WordDocument &) = delete;

    // The parts read: the main part first, then headers and footers.
    QStringList storyParts() const;

    // The DOCPROPERTY fields (complex fields and w:fldSimple) whose code holds codeMarker (exact case,
    // for example "$VMBT_"): their property name as written in the code, in document order.
    QStringList propertyFieldNames(const QString &codeMarker) const;
    // The codes of those fields as written (distinct without regard to case), in document order.
    QStringList propertyFieldCodes(const QString &codeMarker) const;
    // Rewrites the shown result of every such field whose property exists to the property's value, as
    // a refresh in Word does; fields of properties that do not exist keep their result. Answers the
    // number of fields rewritten.
    int refreshPropertyFields(const CustomProperties &properties, const QString &codeMarker);

    // Replaces each placeholder (first) by its value (second) over the visible text of every paragraph
    // (TextRunReplacer: any letter case, whole words). Field codes and deleted text are not touched.
    // Answers the number of replacements.
    int replacePlaceholders(const QList<std::pair<QString, QString>> &placeholders);

    enum class EmbedPlace { AtMarker, AtStart, NotEmbedded };
    // Puts a Word package (its file bytes) into the main part as an alternative-format chunk, which Word
    // and LibreOffice merge in when they open the document: in the place of the first whole-word match
    // of marker (any letter case) in a body paragraph; the marker's text is removed, and its paragraph
    // too when nothing else is left in it (else the chunk follows the paragraph; in a table cell or a
    // text box, which must end with a paragraph, it goes before it). Without a match, the
    // chunk goes to the start of the body when force holds. The chunk part is added to the package at
    // once; the main part is written by store().
    EmbedPlace embedAt(const QString &marker, const QByteArray &package, bool force);

    // The visible text of all story parts, paragraphs separated by line feeds (tests and checks).
    QString visibleText() const;

    bool isModified() const;
    // Writes the changed parts into the package (not to disk: see OoxmlPackage::save()).
    void store();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::office
