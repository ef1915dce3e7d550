// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucBlockTextInputDocx.h"

#include "OfficeConverter.h"
#include "OoxmlPackage.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace {

// Extracts plain text from Word documents. PucReadDocxText opens the package, takes its main part
// and passes the bytes to readBody, which parses them and lets collectText walk the body.
// PucReadDocText first has LibreOffice convert a .doc into a temporary folder and then takes the
// same path. Failures come back as false with a description in sError; the pelk::Error exceptions
// expected from the layers below are caught here.
const QString wordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// The main part of a document is a few megabytes at most; anything far larger is refused rather than
// parsed.
constexpr qsizetype maxPartSize = qsizetype(64) * 1024 * 1024;

// Gives "p" for "w:p" and for plain "p". The prefix is the document's free choice, so callers
// compare the namespace separately.
QString localName(const pelk::xml::Node &node)
{
    const QString name = node.nodeName();
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// Appends in document order and calls itself for nested elements. A paragraph holding "a", a break
// and "b", followed by an empty paragraph, yields "a\nb\n\n".
void collectText(const pelk::xml::Node &node, QString &out)
{
    for (const pelk::xml::Node &child : node.childNodes()) {
        if (child.nodeType() != pelk::xml::NodeType::Element)
            continue;
        if (child.namespaceURI() != wordNs) {
            // Markup-compatibility wrappers hold document content too.
            collectText(child, out);
            continue;
        }
        const QString name = localName(child);
        if (name == QLatin1String("t")) {
            out += child.text();
        } else if (name == QLatin1String("tab")) {
            out += u'\t';
        } else if (name == QLatin1String("br") || name == QLatin1String("cr")) {
            out += u'\n';
        } else if (name == QLatin1String("p")) {
            collectText(child, out);
            out += u'\n';
        } else if (name != QLatin1String("delText") && name != QLatin1String("instrText")) {
            // Runs, tables and other containers add nothing themselves but are searched. Deleted
            // text and field codes are skipped by not descending into them.
            collectText(child, out);
        }
    }
}

bool readBody(const QByteArray &bytes, QString &sText, QString &sError)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(QString::fromUtf8(bytes))) {
        sError = QStringLiteral("Word文档的内容无法解析：%1").arg(doc.parseError());
        return false;
    }
    const pelk::xml::Node root = doc.documentElement();
    pelk::xml::Node body;
    for (const pelk::xml::Node &child : root.childNodes()) {
        if (child.nodeType() == pelk::xml::NodeType::Element && child.namespaceURI() == wordNs
            && localName(child) == QLatin1String("body"))
            body = child;
    }
    // Well-formed XML is not enough: the root must be a Word document element with a body in the
    // same namespace.
    if (localName(root) != QLatin1String("document") || root.namespaceURI() != wordNs || body.isNull()) {
        sError = QStringLiteral("该文件不是有效的Word文档（.docx）。");
        return false;
    }
    QString text;
    collectText(body, text);
    // Every paragraph ends in a break; the last one closes the text.
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Assigned only at the end, so a failure leaves the caller's text alone. Two paragraphs "a"
    // and "b" arrive as "a\nb"; since one break at most is removed, an empty last paragraph still
    // shows as a line break.
    sText = text;
    return true;
}

} // namespace

bool PucReadDocxText(const QString &sPath, QString &sText, QString &sError)
{
    sText.clear();
    sError.clear();
    // Missing files and folders get their own message here, before the package layer could report
    // them as an invalid document.
    if (!QFileInfo(sPath).isFile()) {
        sError = QStringLiteral("无法打开文件：%1").arg(QDir::toNativeSeparators(sPath));
        return false;
    }
    QByteArray bytes;
    try {
        // The office layer's reading of packages, macro-enabled ones refused.
        pelk::office::OoxmlPackage package;
        package.open(sPath);
        if (!package.hasPart(QStringLiteral("word/document.xml"))) {
            sError = QStringLiteral("该文件不是有效的Word文档（.docx）。");
            return false;
        }
        bytes = package.part(QStringLiteral("word/document.xml"));
    } catch (const pelk::Error &) {
        // The layer's own texts are for the log; the user reads what it means for him.
        sError = QStringLiteral("该文件不是有效的Word文档（.docx）。");
        return false;
    }
    // Checked before parsing, because building the document tree is the costly step. A part of
    // exactly 64 MiB is still accepted.
    if (bytes.size() > maxPartSize) {
        sError = QStringLiteral("Word文档的内容太大，无法读取。");
        return false;
    }
    try {
        return readBody(bytes, sText, sError);
    } catch (const pelk::Error &e) {
        // Unlike the errors from opening the package, this description is passed on to the user as
        // it is.
        sError = e.description();
        return false;
    }
}

bool PucCanReadDoc()
{
    return pelk::office::OfficeConverter::isAvailable();
}

bool PucReadDocText(const QString &sPath, QString &sText, QString &sError)
{
    sText.clear();
    const pelk::office::OfficeConverter converter;
    if (!converter.available()) {
        sError = QStringLiteral("没有安装 LibreOffice，不能读取Word 97-2003格式的文档（.doc）。");
        return false;
    }
    // The folder and its contents are deleted when this object goes out of scope, on each way out
    // of the function.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pelk-doc-XXXXXX"));
    if (!folder.isValid()) {
        sError = QStringLiteral("无法建立临时文件夹，不能读取Word 97-2003格式的文档（.doc）。");
        return false;
    }
    QString converted;
    // The conversion takes a few seconds; the pointer says the program is busy meanwhile.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    // An override cursor needs a GUI application; under a plain QCoreApplication the conversion
    // runs without one.
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The exception is held here so that the cursor is restored in any case; each override has to
    // be matched by one restore. An empty path then stands for the failure.
    try {
        converted = converter.convert(QFileInfo(sPath).absoluteFilePath(), QStringLiteral("docx"), folder.path());
    } catch (const pelk::Error &) {
        converted.clear();
    }
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    if (converted.isEmpty()) {
        sError = QStringLiteral("LibreOffice 不能转换这个Word 97-2003格式的文档（.doc）。");
        return false;
    }
    // The converted file lies in the temporary folder, which still exists while this call reads it
    // and is removed only afterwards.
    return PucReadDocxText(converted, sText, sError);
}
