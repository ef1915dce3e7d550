// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportTestSupport.h"

#include "ReportDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>

#include <cstdlib>

#include <sqlite3.h>

namespace pelk::report::test {

// Turns PDFs into things a test can compare, page texts, pictures and placed words, by running the
// poppler tools through one helper, run. Files go into the output folder under a name the caller
// chooses, so names must differ between uses that should not overwrite each other. exportAndRead
// writes a document there and passes it to readPdf, and pagesByPicture calls readPdf for two files
// and matches their pages by grey thumbnails. makeDataFile stands apart and builds an SQLite file
// from a script.
QString outputFolder()
{
    QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    // An empty variable counts as unset; the fallback is a path fixed when the code is compiled.
    if (folder.isEmpty())
        folder = QStringLiteral(PELK_REPORT_TEST_OUTPUT);
    QDir().mkpath(folder);
    return folder;
}

namespace {

// Runs a poppler tool; the answer is its standard output, or an error text.
bool run(const QString &program, const QStringList &arguments, QByteArray &out, QString &error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        error = program + QStringLiteral(" did not start (poppler-utils installed?)");
        return false;
    }
    // Waits without a time limit. QProcess collects both output channels meanwhile, so a long
    // output does not block the tool.
    process.waitForFinished(-1);
    // Filled in before the exit code is looked at, so after a failure it holds whatever the tool
    // had written.
    out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

PdfReadBack readPdf(const QString &pdfPath, const QString &name)
{
    PdfReadBack result;
    const QDir folder(outputFolder());
    // Pictures of an earlier run go first: if that had 5 pages and this PDF has 3, pages 4 and 5
    // would otherwise be listed below. The pattern also takes files of any name that continues
    // this one with a hyphen.
    for (const QString &old : folder.entryList({name + QStringLiteral("-*.png")}, QDir::Files))
        QFile::remove(folder.filePath(old));
    QByteArray out;
    if (!run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdfPath,
                                          folder.filePath(name)},
             out, result.error))
        return result;
    // pdftoppm pads page numbers with zeros to one width, so the order by name is the order of the
    // pages.
    for (const QString &png : folder.entryList({name + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        result.pngFiles.append(folder.filePath(png));
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")},
             out, result.error))
        return result;
    // pdftotext ends every page with a form feed.
    QString text = QString::fromUtf8(out);
    // Without this the split would add an empty page at the end: "A\fB\f" has to give two texts,
    // not three. A blank page in between stays as an empty text.
    if (text.endsWith(u'\f'))
        text.chop(1);
    result.pageTexts = text.split(u'\f');
    return result;
}

namespace {

// A page's picture small and grey, so that two renderings of one page differ by little and a page
// number set large decides.
QImage thumbnail(const QString &png)
{
    // The fixed size, whatever the page's proportions, is what lets difference compare any two
    // pages pixel by pixel.
    return QImage(png).convertToFormat(QImage::Format_Grayscale8).scaled(120, 170, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation);
}

// Sums the grey differences of all pixels, 0 for equal pictures. Both images must have the same
// size and one byte per pixel, as thumbnail makes them.
qint64 difference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *ra = a.constScanLine(y);
        const uchar *rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(ra[x]) - int(rb[x]));
    }
    return sum;
}

} // namespace

QList<int> pagesByPicture(const QString &printed, const QString &reference, const QString &name, QString *error)
{
    // The two suffixes keep the second call from removing the pictures of the first.
    const PdfReadBack out = readPdf(printed, name + QStringLiteral("-printed"));
    const PdfReadBack in = readPdf(reference, name + QStringLiteral("-reference"));
    if (!out.error.isEmpty() || !in.error.isEmpty()) {
        if (error)
            *error = out.error.isEmpty() ? in.error : out.error;
        return {};
    }
    QList<QImage> references;
    for (const QString &png : in.pngFiles)
        references.append(thumbnail(png));
    QList<int> pages;
    for (const QString &png : out.pngFiles) {
        const QImage page = thumbnail(png);
        int best = 0;
        // -1 stands for no distance yet. With a single reference page next stays -1 and that page
        // is taken however far it is; with none, the answer is 0.
        qint64 nearest = -1, next = -1;
        for (int i = 0; i < references.size(); ++i) {
            const qint64 d = difference(page, references[i]);
            // Distances 900, 300 and 700 leave nearest 300, next 700 and best 2; as 600 is at most
            // 700, page 2 is accepted. With 400 in place of 300, 800 exceeds 700 and the answer is
            // 0.
            if (nearest < 0 || d < nearest) {
                next = nearest;
                nearest = d;
                best = i + 1;
            } else if (next < 0 || d < next) {
                next = d;
            }
        }
        // Clearly nearer: at most half the distance to the next nearest.
        pages.append(next < 0 || nearest * 2 <= next ? best : 0);
    }
    if (error)
        error->clear();
    return pages;
}

PdfReadBack exportAndRead(ReportDocument &document, const QString &name)
{
    const QString pdf = QDir(outputFolder()).filePath(name + QStringLiteral(".pdf"));
    // When the export fails nothing is read, so a PDF left by an earlier run is not mistaken for
    // this one.
    if (!document.exportPdf(pdf)) {
        PdfReadBack failed;
        failed.error = document.lastError();
        return failed;
    }
    return readPdf(pdf, name);
}

QList<PdfWord> readWords(const QString &pdfPath, QString *error)
{
    QByteArray out;
    QString why;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                           QStringLiteral("-")},
             out, why)) {
        if (error)
            *error = why;
        return {};
    }
    // The tool writes one <page> element per page and one <word> element per word, attributes in a
    // fixed order; read as XML it needs no HTML parser.
    QList<PdfWord> words;
    QXmlStreamReader xml(out);
    // The first page element raises this to 0.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            PdfWord w;
            w.page = page;
            const auto a = xml.attributes();
            w.xMin = a.value(QStringLiteral("xMin")).toDouble();
            w.yMin = a.value(QStringLiteral("yMin")).toDouble();
            w.xMax = a.value(QStringLiteral("xMax")).toDouble();
            w.yMax = a.value(QStringLiteral("yMax")).toDouble();
            // Moves the reader on to the word's end tag, so the attributes are taken before it.
            w.text = xml.readElementText();
            words.append(w);
        }
    }
    // Words read before the XML broke off are still returned. On success error is left as it was,
    // so the caller should pass an empty string.
    if (xml.hasError() && error)
        *error = xml.errorString();
    return words;
}

QString firstRadicalOrCompatibility(const QString &text)
{
    // Whole code points are needed, since the range from U+2F800 takes two QChars per character.
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F))
            return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    }
    return {};
}

QString makeDataFile(const QString &path, const QString &script)
{
    // SQLite would open an existing file and run the script on top of its old tables.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        // A failed open can still leave a handle to close, and the message belongs to it, so it is
        // copied first.
        sqlite3_close(db);
        return error;
    }
    char *message = nullptr;
    QString error;
    // Runs the statements in turn and stops at the first that fails; the message is allocated by
    // SQLite and freed below, where null does no harm.
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        error = QString::fromUtf8(message);
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

} // namespace pelk::report::test
