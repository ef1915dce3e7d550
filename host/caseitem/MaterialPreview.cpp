// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaterialPreview.h"

#include "CaseMaterialRules.h"

#include "HostThisUtils.h"

#include "Gb18030.h"
#include "PelkError.h"
#include "RtfReader.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTextEdit>

namespace {

const QUrl kPictureUrl(QStringLiteral("pelk-preview:picture"));

[[noreturn]] void refuse(const QString &sTarget)
{
    throw pelk::Error(-1, QStringLiteral("系统只能打开网址和已有的资料文件，不能打开或运行：") + sTarget);
}

QByteArray readFile(const QString &sPath)
{
    QFile file(sPath);
    if (!QFileInfo(sPath).isFile() || !file.open(QIODevice::ReadOnly))
        throw pelk::Error(-1, QStringLiteral("无法读取资料文件：") + sPath);
    return file.readAll();
}

// Text files of the firm are UTF-8 or, from older systems, GB18030.
QString decodeText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? pelk::richtext::Gb18030::decode(bytes) : text;
}

// The instruction's href as XML reads an attribute value ("&apos;" and the rest decoded); empty for
// text that is no attribute value.
QString decodedHref(const QString &sRaw)
{
    pelk::xml::Document value;
    if (sRaw.isEmpty() || !value.loadXml(QStringLiteral("<v h='") + sRaw + QStringLiteral("'/>")))
        return {};
    return value.documentElement().attribute(QStringLiteral("h")).trimmed();
}

// Whether two paths name one existing file, links and detours resolved.
bool sameFile(const QString &sPath, const QString &sOther)
{
    const QString canonical = QFileInfo(sPath).canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(canonical).isFile() && canonical == QFileInfo(sOther).canonicalFilePath();
}

} // namespace

MaterialPreview::MaterialPreview(const QString &sWebName, const QString &sTextName, QWidget *parent)
    : QWidget(parent), m_webLocation(CaseMaterialRules::kBlank)
{
    m_web = new QTextBrowser(this);
    m_web->setObjectName(sWebName);
    // Nothing is navigated inside the preview: links go through the anchor handler.
    m_web->setOpenLinks(false);
    m_web->setOpenExternalLinks(false);
    m_text = new QTextEdit(this);
    m_text->setObjectName(sTextName);
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(true);
    m_web->hide();
    connect(m_web, &QTextBrowser::anchorClicked, this, [this](const QUrl &cUrl) { Web_AnchorClicked(cUrl); });
}

void MaterialPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The views take turns in one place: each has the whole rectangle, shown or hidden.
    m_web->setGeometry(rect());
    m_text->setGeometry(rect());
}

void MaterialPreview::ShowTextView(bool bText)
{
    m_web->setVisible(!bText);
    m_text->setVisible(bText);
}

void MaterialPreview::Clear()
{
    ClearWeb();
    m_text->clear();
}

void MaterialPreview::LoadText(const QString &sFile)
{
    const QString path = CaseMaterialRules::LocalPath(sFile).isEmpty() ? sFile : CaseMaterialRules::LocalPath(sFile);
    const QByteArray bytes = readFile(path);
    if (QFileInfo(path).suffix().compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0 || bytes.startsWith("{\\rtf")) {
        QTextDocument document;
        // Throws for bytes that are no RTF; the preview keeps what it showed.
        pelk::richtext::RtfReader::read(bytes, document);
        m_text->setHtml(document.toHtml());
        return;
    }
    m_text->setPlainText(decodeText(bytes));
}

void MaterialPreview::Navigate(const QString &sTarget, bool bPreparedFile)
{
    switch (CaseMaterialRules::WebActionFor(sTarget, bPreparedFile)) {
    case CaseMaterialRules::WebAction::Blank:
        ClearWeb();
        return;
    case CaseMaterialRules::WebAction::Browser:
        // Web pages open in the desktop's browser; the preview stays empty.
        ClearWeb();
        if (!QDesktopServices::openUrl(QUrl(sTarget.trimmed(), QUrl::StrictMode)))
            throw pelk::Error(-1, QStringLiteral("无法打开：") + sTarget);
        return;
    case CaseMaterialRules::WebAction::ShowFile:
        ShowPreparedFile(CaseMaterialRules::LocalPath(sTarget));
        return;
    case CaseMaterialRules::WebAction::Refuse:
        break;
    }
    refuse(sTarget);
}

void MaterialPreview::ShowPreparedFile(const QString &sFile)
{
    const QFileInfo info(sFile);
    const QString suffix = info.suffix().toLower();
    if (suffix == u"xml") {
        const QString text = decodeText(readFile(sFile));
        pelk::xml::Document book;
        if (!book.loadXml(text))
            throw pelk::Error(-1, QStringLiteral("资料文件格式错误：") + sFile);
        // The book names its stylesheet: one written beside it, or the library's book page of the
        // system data folder by its full path. Any other name is not read.
        static const QRegularExpression pi(QStringLiteral("<\\?xml-stylesheet[^>]*href\\s*=\\s*[\"']([^\"']+)[\"']"));
        const QString href = decodedHref(pi.match(text).captured(1));
        QString html;
        QString sheet = info.absoluteDir().filePath(href);
        const bool beside = !href.isEmpty() && !href.contains(u'/') && !href.contains(u'\\') && href != u".." &&
                            QFileInfo(sheet).isFile();
        if (!beside) {
            sheet = !m_bookStyleSheet.isEmpty() && QDir::isAbsolutePath(href) && sameFile(href, m_bookStyleSheet)
                        ? m_bookStyleSheet
                        : QString();
        }
        if (!sheet.isEmpty()) {
            html = book.transformNode(decodeText(readFile(sheet)));
        } else {
            html = QStringLiteral("<pre>") + text.toHtmlEscaped() + QStringLiteral("</pre>");
        }
        m_web->clear();
        m_web->setHtml(html);
    } else if (suffix == u"htm" || suffix == u"html") {
        m_web->clear();
        m_web->setHtml(decodeText(readFile(sFile)));
    } else if (QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                           QStringLiteral("bmp")}
                   .contains(suffix)) {
        const QImage picture(sFile);
        if (picture.isNull())
            throw pelk::Error(-1, QStringLiteral("资料文件格式错误：") + sFile);
        m_web->clear();
        m_web->document()->addResource(QTextDocument::ImageResource, kPictureUrl, picture);
        m_web->setHtml(QStringLiteral("<img src=\"%1\"/>").arg(kPictureUrl.toString()));
    } else {
        // Other documents go to the desktop, as the host's opener allows them: never a program.
        const QFileInfo canonical(info.canonicalFilePath());
        if (canonical.filePath().isEmpty() || !canonical.isFile() ||
            !phost::ThisUtils::IsOpenableDocument(canonical.fileName()) || phost::ThisUtils::IsProgramOrScript(canonical))
            refuse(sFile);
        ClearWeb();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(canonical.absoluteFilePath())))
            throw pelk::Error(-1, QStringLiteral("无法打开：") + sFile);
        return;
    }
    m_webLocation = QUrl::fromLocalFile(info.absoluteFilePath()).toString();
}

void MaterialPreview::ClearWeb()
{
    if (m_webLocation == CaseMaterialRules::kBlank)
        return;
    m_web->clear();
    m_webLocation = CaseMaterialRules::kBlank;
}

void MaterialPreview::Web_AnchorClicked(const QUrl &cUrl)
{
    // Only web pages leave the preview, in the desktop's browser; nothing else is followed or run.
    if (CaseMaterialRules::WebActionFor(cUrl.toString(), false) == CaseMaterialRules::WebAction::Browser)
        QDesktopServices::openUrl(cUrl);
}
