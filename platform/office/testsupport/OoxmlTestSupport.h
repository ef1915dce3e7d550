// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <utility>

// Packages for tests, zipped from XML strings: the tests of the office layer and of the document helpers
// build their .docx/.xlsx files from these instead of keeping binary fixtures.
namespace pelk::office::test {

// A zip file at path holding the parts as given (name -> bytes); [Content_Types].xml first when present.
// Answers false when the file cannot be written.
bool writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &parts);

// The parts of a .docx: body is the content of <w:body> (paragraphs), customProperties the
// <property> elements of docProps/custom.xml (no custom part at all when empty), headers and footers
// the content of each <w:hdr>/<w:ftr> (a part and a relationship each).
struct DocxParts
{
    QString body;
    QString customProperties;
    QList<QString> headers;
    QList<QString> footers;
};
QList<std::pair<QString, QByteArray>> docxParts(const DocxParts &parts);
bool writeDocx(const QString &path, const DocxParts &parts);

// A .xlsx with one empty sheet and the given <property> elements (no custom part when empty).
QList<std::pair<QString, QByteArray>> xlsxParts(const QString &customProperties);
bool writeXlsx(const QString &path, const QString &customProperties);

// One <property> element of custom.xml holding a vt:lpwstr.
QString textProperty(int pid, const QString &name, const QString &value);

// The bytes of one entry of a zip file; empty when missing.
QByteArray readZipEntry(const QString &path, const QString &name);
// The entry names of a zip file in archive order.
QList<QString> zipEntryNames(const QString &path);

} // namespace pelk::office::test
