// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaterialPreview.h"

#include "CaseMaterialRules.h"

#include "HostThisUtils.h"

#include "Gb18030.h"
#include "PelkError.h"
#include "PelkImage.h"
#include "PelkLocalOnlyBrowser.h"
#include "RtfReader.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>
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

// A stored page or text larger than this is not shown: reading it whole would take the memory the
// workstation's unsaved work needs.
constexpr qint64 kMaxShownFileBytes = 32 * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = 8192 * 8192;

QByteArray readFile(const QString &sPath)
{
    // Only a plain file: a device or a pipe ("/dev/zero") would be read without end.
    const QFileInfo info(sPath);
    QFile file(sPath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly) || file.isSequential())
        throw pelk::Error(-1, QStringLiteral("无法读取资料文件：") + sPath);
    if (file.size() > kMaxShownFileBytes)
        throw pelk::Error(-1, QStringLiteral("资料文件太大，不能预览：") + sPath);
    return file.read(kMaxShownFileBytes);
}

// Whether a stylesheet would read other files while it is parsed (xsl:include, xsl:import): the
// preview transforms with the installed stylesheet alone.
bool readsOtherFiles(const QString &sSheet)
{
    static const QString xslt = QStringLiteral("http://www.w3.org/1999/XSL/Transform");
    QXmlStreamReader reader(sSheet);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.namespaceUri() == xslt &&
            (reader.name() == u"include" || reader.name() == u"import"))
            return true;
    }
    return reader.hasError();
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
    : QWidget(parent), m_webLocation(CaseMaterialRules::kBlank), m_textName(sTextName)
{
    m_web = new pelk::LocalOnlyBrowser(this);
    m_web->setObjectName(sWebName);
    // Nothing is navigated inside the preview: links go through the anchor handler.
    m_web->setOpenLinks(false);
    m_web->setOpenExternalLinks(false);
    m_web->hide();
    connect(m_web, &QTextBrowser::anchorClicked, this, [this](const QUrl &cUrl) { Web_AnchorClicked(cUrl); });
}

QTextEdit *MaterialPreview::Text()
{
    if (m_text)
        return m_text;
    m_text = new QTextEdit(this);
    m_text->setObjectName(m_textName);
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(true);
    m_text->setGeometry(rect());
    // Its place in the keyboard's order is right after the web view, as if made with it.
    setTabOrder(m_web, m_text);
    if (!m_textShown)
        m_text->hide();
    else if (isVisible())
        m_text->show();
    return m_text;
}

bool MaterialPreview::TextEmpty() const
{
    return !m_text || m_text->document()->isEmpty();
}

void MaterialPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The views take turns in one place: each has the whole rectangle, shown or hidden.
    m_web->setGeometry(rect());
    if (m_text)
        m_text->setGeometry(rect());
}

void MaterialPreview::ShowTextView(bool bText)
{
    m_textShown = bText;
    m_web->setVisible(!bText);
    if (bText)
        Text()->setVisible(true);
    else if (m_text)
        m_text->setVisible(false);
}

void MaterialPreview::Clear()
{
    ClearWeb();
    if (m_text)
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
        Text()->setHtml(document.toHtml());
        return;
    }
    Text()->setPlainText(decodeText(bytes));
}

void MaterialPreview::Navigate(const QString &sTarget, bool bPreparedFile, const QString &sPageKind)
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
        ShowPreparedFile(CaseMaterialRules::LocalPath(sTarget), sPageKind);
        return;
    case CaseMaterialRules::WebAction::Refuse:
        break;
    }
    refuse(sTarget);
}

void MaterialPreview::ShowPreparedFile(const QString &sFile, const QString &sPageKind)
{
    const QFileInfo info(sFile);
    // What the material is says how it is shown, not the name its file happens to have.
    const QString suffix = sPageKind.trimmed().toLower();
    if (suffix == u"xml") {
        const QString text = decodeText(readFile(sFile));
        pelk::xml::Document book;
        if (!book.loadXml(text))
            throw pelk::Error(-1, QStringLiteral("资料文件格式错误：") + sFile);
        // The book is shown through the installed book page alone, which the book names by its full
        // path; a stylesheet from anywhere else (another downloaded file beside it) is not read.
        static const QRegularExpression pi(QStringLiteral("<\\?xml-stylesheet[^>]*href\\s*=\\s*[\"']([^\"']+)[\"']"));
        const QString href = decodedHref(pi.match(text).captured(1));
        QString html;
        const QString sheetText = !m_bookStyleSheet.isEmpty() && QDir::isAbsolutePath(href) &&
                                          sameFile(href, m_bookStyleSheet)
                                      ? decodeText(readFile(m_bookStyleSheet))
                                      : QString();
        if (!sheetText.isEmpty() && !readsOtherFiles(sheetText)) {
            html = book.transformNode(sheetText);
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
        // Nothing but a plain file is opened: a named pipe would keep the window waiting for ever.
        if (!QFileInfo(sFile).isFile())
            throw pelk::Error(-1, QStringLiteral("无法读取资料文件：") + sFile);
        const QSize size = pelk::readImageSize(sFile);
        if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels)
            throw pelk::Error(-1, QStringLiteral("资料文件格式错误：") + sFile);
        const QImage picture = pelk::readImage(sFile);
        if (picture.isNull())
            throw pelk::Error(-1, QStringLiteral("资料文件格式错误：") + sFile);
        m_web->clear();
        m_web->document()->addResource(QTextDocument::ImageResource, kPictureUrl, picture);
        m_web->setHtml(QStringLiteral("<img src=\"%1\"/>").arg(kPictureUrl.toString()));
    } else {
        // Other documents go to the desktop, as the host's opener allows them: never a program.
        const QFileInfo canonical(info.canonicalFilePath());
        if (canonical.filePath().isEmpty() || !::ThisUtils::MayOpenExternally(canonical.filePath()))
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
