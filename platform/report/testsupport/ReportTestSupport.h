// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace pelk::report {
class ReportDocument;
}

namespace pelk::report::test {

// The folder the report tests leave their PDF and PNG files in for a person to look at:
// $PELK_GRAB_DIR when set, else test-output/report in the build folder.
QString outputFolder();

// A PDF read back: each page's text as pdftotext gives it, and the PNG file of each page.
struct PdfReadBack
{
    QString error; // empty when both tools ran
    QStringList pageTexts;
    QStringList pngFiles;
    QString text() const { return pageTexts.join(QChar(u'\f')); }
};

// Turns every page of the PDF into <output folder>/<name>-N.png and reads its text back.
PdfReadBack readPdf(const QString &pdfPath, const QString &name);
// Exports the document to <output folder>/<name>.pdf, then reads it back as above; error holds the
// document's own error when the export fails.
PdfReadBack exportAndRead(ReportDocument &document, const QString &name);

// The pages of a printed PDF told apart by their pictures, for a printer whose PDF keeps the pages'
// look but not their text: for each page of printed, the 1-based number of the page of reference
// it looks like (the nearest by picture, and clearly nearer than any other), 0 where none is. The
// pictures are left as <output folder>/<name>-printed-N.png and <name>-reference-N.png; error is set
// when a tool failed.
QList<int> pagesByPicture(const QString &printed, const QString &reference, const QString &name, QString *error);

// Code points a PDF text layer gives in place of ordinary CJK characters when a font maps shared
// glyphs to them: the radicals (U+2E80 to U+2FDF) and the compatibility ideographs (U+F900 to U+FAFF,
// U+2F800 to U+2FA1F). Answers the first one found as "U+XXXX", empty when there is none.
QString firstRadicalOrCompatibility(const QString &text);

// A word of a PDF page as pdftotext -bbox places it, in points from the page's top left corner.
struct PdfWord
{
    int page = 0; // 0-based
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// Every word of the PDF; empty with error set when pdftotext fails.
QList<PdfWord> readWords(const QString &pdfPath, QString *error = nullptr);

// Makes an SQLite file at path from the script (tables and rows); empty answer or the SQLite error.
QString makeDataFile(const QString &path, const QString &script);

} // namespace pelk::report::test
