// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocViewer.h"

#include "CasePdfViewLibrary.h"
#include "PdfViewFunctions.h"

#include "CaseThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "Gb18030.h"
#include "OfficeConverter.h"
#include "PelkError.h"
#include "PelkFileDialog.h"
#include "PelkLocalOnlyBrowser.h"
#include "PelkDesktopApps.h"
#include "PelkUserFiles.h"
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
#include <QtGui/QImageReader>
#include <QtGui/QTextDocument>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace {

// Shows a document file in a modal window on a text, PDF or image page, and offers types it cannot
// show to the desktop's programs. OpenDoc stores the file and type, then ShowFile clears the pages
// and picks the way to display them; the refresh button runs ShowFile again. Office files are
// converted to PDF, records go through a stylesheet, and mail and HTML pass through the helpers
// below. SetFolderInfo has to come before OpenDoc, since conversion, records and the final
// clean-up use its folders. Unload does that clean-up once.
const QString kCannotShow = QStringLiteral("该文件类型本软件无法显示，用外部程序打开吗？");
const QString kNotForOutside =
    QStringLiteral("该文件可能是程序或脚本，不能交给外部程序打开。您可以把它另存到别处。");

// A text of unknown encoding: UTF-8 when it is that, else the Chinese code page.
QString decodeText(const QByteArray &cBytes)
{
    // Stateless makes an incomplete character at the end count as an error. With a decoder that
    // keeps state, a GB text whose last bytes look like the start of a UTF-8 sequence could pass
    // as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(cBytes);
    if (!utf8.hasError())
        return text;
    return pelk::richtext::Gb18030::decode(cBytes);
}

// A mail part's bytes in its charset.
QString decodeCharset(const QByteArray &cBytes, const QByteArray &cCharset)
{
    const QByteArray charset = cCharset.trimmed().toLower();
    // The prefix covers gb2312, gbk and gb18030 alike: GB18030 extends the older two, so one
    // decoder reads them all.
    if (charset.startsWith("gb") || charset == "cp936")
        return pelk::richtext::Gb18030::decode(cBytes);
    // A charset name Qt does not know gives an invalid decoder; the bytes are then treated as text
    // of unknown encoding instead of being lost.
    if (auto decoder = QStringDecoder(charset.constData()); decoder.isValid())
        return decoder.decode(cBytes);
    return decodeText(cBytes);
}

QByteArray decodeQuotedPrintable(const QByteArray &cBytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < cBytes.size(); ++i) {
        const char c = cBytes[i];
        if (c == '=' && i + 1 < cBytes.size() && (cBytes[i + 1] == '\n' || cBytes[i + 1] == '\r')) {
            // A "=" at the line end is a soft break and vanishes with the break: "a=\r\nb" becomes
            // "ab". The step is 2 for CR LF and 1 for a single CR or LF; the loop's own ++i
            // accounts for the "=" itself.
            i += (cBytes[i + 1] == '\r' && i + 2 < cBytes.size() && cBytes[i + 2] == '\n') ? 2 : 1;
        } else if (c == '=' && i + 2 < cBytes.size()) {
            bool ok = false;
            const int value = cBytes.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(value));
                i += 2;
            } else {
                // A "=" not followed by a hex number is kept as it stands, and the characters
                // after it are read normally.
                out.append(c);
            }
        } else {
            out.append(c);
        }
    }
    return out;
}

// Encoded words of a heading ("=?charset?B|Q?text?=").
QString decodeHeading(const QByteArray &cValue)
{
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([bBqQ])\\?([^?]*)\\?="));
    const QString raw = QString::fromLatin1(cValue);
    QString out;
    qsizetype at = 0;
    for (auto it = word.globalMatch(raw); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Blank space between two encoded words is dropped, other text is kept: "=?utf-8?Q?a_b?=
        // =?utf-8?Q?c?=" gives "a bc". The test at > 0 spares whatever stands before the first
        // word.
        out += raw.mid(at, m.capturedStart() - at).trimmed().isEmpty() && at > 0 ? QString() : raw.mid(at, m.capturedStart() - at);
        const QByteArray text = m.captured(3).toLatin1();
        // In the Q form "_" stands for a space. It is replaced before decoding, so that an encoded
        // "=5F" still comes out as an underscore.
        const QByteArray bytes = m.captured(2).compare(u"b", Qt::CaseInsensitive) == 0
            ? QByteArray::fromBase64(text)
            : decodeQuotedPrintable(QByteArray(text).replace('_', ' '));
        out += decodeCharset(bytes, m.captured(1).toLatin1());
        at = m.capturedEnd();
    }
    out += raw.mid(at);
    return out.trimmed();
}

// One part of a mail: its headings (lower-case names) and its body.
struct MailPart
{
    QList<std::pair<QByteArray, QByteArray>> headings;
    QByteArray body;

    // Returns the first heading of that name, or an empty array when there is none. The name has
    // to be given in lower case, as readPart stores it.
    QByteArray heading(const char *name) const
    {
        for (const auto &[key, value] : headings) {
            if (key == name)
                return value;
        }
        return {};
    }
    // A parameter of a heading ("charset", "boundary").
    QByteArray parameter(const char *name, const char *param) const
    {
        const QByteArray value = heading(name);
        // Lower case serves the search only; the value is cut from the original text because a
        // boundary must keep its case. For "text/plain; charset=GBK; format=flowed" the match is
        // at 12, the rest starts at 20 and ends at the ";", which gives "GBK".
        const qsizetype at = value.toLower().indexOf(QByteArray(QByteArray(param) + '='));
        if (at < 0)
            return {};
        QByteArray rest = value.mid(at + qstrlen(param) + 1).trimmed();
        if (rest.startsWith('"'))
            return rest.mid(1, rest.indexOf('"', 1) - 1);
        const qsizetype end = rest.indexOf(';');
        return (end < 0 ? rest : rest.left(end)).trimmed();
    }
};

MailPart readPart(const QByteArray &cBytes)
{
    MailPart part;
    QByteArray text = cBytes;
    // With line ends reduced to LF, the first empty line is always "\n\n" and divides headings
    // from body. A text without one is read as headings only, with an empty body.
    text.replace("\r\n", "\n");
    const qsizetype split = text.indexOf("\n\n");
    const QByteArray head = split < 0 ? text : text.left(split);
    part.body = split < 0 ? QByteArray() : text.mid(split + 2);
    for (const QByteArray &line : head.split('\n')) {
        // A line starting with a space or tab continues the heading before it. Joining them lets
        // parameter() find a boundary or charset that was folded onto a line of its own.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !part.headings.isEmpty()) {
            part.headings.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            part.headings.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return part;
}

QString partText(const MailPart &cPart)
{
    const QByteArray encoding = cPart.heading("content-transfer-encoding").trimmed().toLower();
    QByteArray bytes = cPart.body;
    // The transfer encoding is undone before the charset is applied, since the charset describes
    // the decoded bytes. Other encodings, such as 7bit or 8bit, leave the body as it is.
    if (encoding == "base64")
        bytes = QByteArray::fromBase64(bytes);
    else if (encoding == "quoted-printable")
        bytes = decodeQuotedPrintable(bytes);
    const QByteArray charset = cPart.parameter("content-type", "charset");
    return charset.isEmpty() ? decodeText(bytes) : decodeCharset(bytes, charset);
}

// The first text part of the kind, walking nested multiparts.
std::optional<MailPart> findPart(const MailPart &cPart, const char *sType, int nDepth = 0)
{
    const QByteArray type = cPart.heading("content-type").toLower();
    // The depth limit bounds the recursion on deeply nested mail: a multipart at depth 8 is no
    // longer opened, and since its type matches no text kind it yields nothing.
    if (type.startsWith("multipart/") && nDepth < 8) {
        const QByteArray boundary = QByteArray("--") + cPart.parameter("content-type", "boundary");
        // Two characters are just the leading "--", so the boundary parameter is missing. Going on
        // would take any line that starts with two hyphens for a separator.
        if (boundary.size() <= 2)
            return std::nullopt;
        const QList<QByteArray> pieces = QByteArray(cPart.body).replace("\r\n", "\n").split('\n');
        QByteArray current;
        bool inside = false;
        QList<QByteArray> parts;
        for (const QByteArray &line : pieces) {
            if (line.startsWith(boundary)) {
                // Each separator finishes the part before it. The text ahead of the first
                // separator belongs to no part and is skipped because inside is still false.
                if (inside)
                    parts.append(current);
                current.clear();
                // The closing separator carries "--" after the boundary, which turns collecting
                // off, so text behind the last part is ignored.
                inside = !line.startsWith(QByteArray(boundary + "--"));
                continue;
            }
            if (inside)
                current += line + '\n';
        }
        for (const QByteArray &bytes : parts) {
            if (std::optional<MailPart> found = findPart(readPart(bytes), sType, nDepth + 1))
                return found;
        }
        return std::nullopt;
    }
    // A part without a content type counts as plain text, which is the MIME default.
    if ((type.isEmpty() && qstrcmp(sType, "text/plain") == 0) || type.startsWith(sType))
        return cPart;
    return std::nullopt;
}

// The folder with one "/" at its end.
QString withSlash(const QString &sFolder)
{
    const QString folder = QDir::fromNativeSeparators(sFolder.trimmed());
    // An empty folder stays empty. Adding the slash to it would turn an unset folder into the root
    // of the file system.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Whether the path lies inside the folder (both resolved).
bool insideFolder(const QString &sPath, const QString &sFolder)
{
    // Canonical paths resolve links and "..", and are empty for something that does not exist,
    // which then counts as outside. The added slash keeps "/tmp/ab/x" from passing as inside
    // "/tmp/a".
    const QString folder = QFileInfo(sFolder).canonicalFilePath();
    const QString path = QFileInfo(sPath).canonicalFilePath();
    return !folder.isEmpty() && !path.isEmpty() && path.startsWith(QDir(folder).absolutePath() + u'/');
}

} // namespace

frmCaseDocViewer::frmCaseDocViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaseDocViewer"));
    setWindowTitle(QStringLiteral("浏览卷宗文档"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    wbDoc = new QStackedWidget(this);
    wbDoc->setObjectName(QStringLiteral("wbDoc"));
    auto *browser = new pelk::LocalOnlyBrowser(wbDoc);
    txtDoc = browser;
    txtDoc->setObjectName(QStringLiteral("txtDoc"));
    txtDoc->setReadOnly(true);
    txtDoc->setOpenLinks(false);
    // Web addresses of a page go to the desktop's browser; nothing else is followed.
    connect(txtDoc, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        if (scheme == u"http" || scheme == u"https" || scheme == u"mailto")
            QDesktopServices::openUrl(url);
    });
    // Without the PDF view's library the page stays empty and a PDF is refused with the reason.
    m_pdfView = CasePdfViewFunctions(&m_pdfViewFailure);
    pdfDoc = m_pdfView ? m_pdfView->create(wbDoc) : nullptr;
    if (!pdfDoc) {
        if (m_pdfView)
            m_pdfViewFailure = QStringLiteral("无法载入 PDF 文档组件：无法建立 PDF 视图。");
        m_pdfView = nullptr;
        // An empty widget takes the view's place, so that pdfDoc is never null and the image area
        // keeps its index in the stack. A null m_pdfView is what marks the PDF view as missing.
        pdfDoc = new QWidget(wbDoc);
    }
    pdfDoc->setObjectName(QStringLiteral("pdfDoc"));
    auto *imageArea = new QScrollArea(wbDoc);
    imageArea->setObjectName(QStringLiteral("imgArea"));
    imgDoc = new QLabel(imageArea);
    imgDoc->setObjectName(QStringLiteral("imgDoc"));
    imgDoc->setAlignment(Qt::AlignCenter);
    imageArea->setWidget(imgDoc);
    imageArea->setWidgetResizable(true);
    // The order of adding fixes the page numbers: 0 text, 1 PDF, 2 image. ShowFile selects the
    // image page by its number, so a page inserted before it would break that.
    wbDoc->addWidget(txtDoc);
    wbDoc->addWidget(pdfDoc);
    wbDoc->addWidget(imageArea);

    cmdRefresh = new QPushButton(QStringLiteral("刷新"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdAppOpen = new QPushButton(QStringLiteral("用外部程序打开..."), this);
    cmdAppOpen->setObjectName(QStringLiteral("cmdAppOpen"));
    cmdAppOpen->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("关闭"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the document would
    // then press one of them.
    for (QPushButton *button : {cmdRefresh, cmdAppOpen, cmdClose})
        button->setAutoDefault(false);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { ShowFile(); });
    connect(cmdAppOpen, &QPushButton::clicked, this, [this] { cmdAppOpen_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(wbDoc, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRefresh);
    buttons->addStretch();
    buttons->addWidget(cmdAppOpen);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setMinimumSize(200, 150);
    resize(800, 600);
    setTabOrder(wbDoc, cmdRefresh);
    setTabOrder(cmdRefresh, cmdAppOpen);
    setTabOrder(cmdAppOpen, cmdClose);
}

frmCaseDocViewer::~frmCaseDocViewer()
{
    // Cleans up for a window that was never shown modally; after ShowModal this does nothing. The
    // child widgets still exist at this point, so the PDF can be closed.
    Unload();
}

void frmCaseDocViewer::SetFolderInfo(const QString &sTempFolder, const QString &sSysDataFolder)
{
    m_tempFolder = withSlash(sTempFolder);
    m_sysDataFolder = withSlash(sSysDataFolder);
}

void frmCaseDocViewer::SetDocInfo(const QString &sTitle)
{
    m_title = sTitle;
    if (!m_title.trimmed().isEmpty())
        setWindowTitle(QStringLiteral("浏览卷宗文档 - ") + m_title.trimmed());
}

void frmCaseDocViewer::SetTempFileKey(IPelkHost *cHost, const QString &sTempFileKey)
{
    // The host is asked for the registered temp file again in Unload, so it must still be alive
    // when the window closes or is destroyed.
    m_host = cHost;
    m_tempFileKey = sTempFileKey.trimmed();
}

qint32 frmCaseDocViewer::GetBuiltInSupportFlag(const QString &sFileType)
{
    // The answer is 2 for types that end up on the PDF page (Office files after conversion), 1 for
    // those shown as text, image or record, and 0 for everything else. The argument is a type name
    // such as "IMG", compared without regard to case or outer blanks.
    const QString type = sFileType.trimmed().toUpper();
    if (type == u"DOC" || type == u"XLS" || type == u"PPT" || type == u"PDF")
        return 2;
    static const QStringList direct{QStringLiteral("RTF"),   QStringLiteral("TXT"),   QStringLiteral("HTM"),
                                    QStringLiteral("EML"),   QStringLiteral("IMG"),   QStringLiteral("DHLOG"),
                                    QStringLiteral("HMLOG"), QStringLiteral("TLLOG"), QStringLiteral("REFLOG")};
    return direct.contains(type) ? 1 : 0;
}

bool frmCaseDocViewer::MayOpenExternally(const QString &sFilename)
{
    return pce2::ThisUtils::MayOpenExternally(sFilename);
}

QString frmCaseDocViewer::SanitisedHtml(const QString &sHtml)
{
    static const QRegularExpression blocks(
        QStringLiteral("<(script|iframe|frame|frameset|object|embed|applet|form|noscript)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression single(
        QStringLiteral("<(script|iframe|frame|object|embed|applet|link|meta|base)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression events(QStringLiteral("\\s+on[a-z]+\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scriptUrls(QStringLiteral("(href|src)\\s*=\\s*([\"']?)\\s*javascript:[^\"'>\\s]*\\2"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString html = sHtml;
    // Blocks go first because they take their content with them. If the lone tags went first,
    // "<script>x()</script>" would leave "x()" behind as visible text. The second pass takes tags
    // without a matching end, such as link, meta or an unclosed iframe.
    html.remove(blocks);
    html.remove(single);
    html.remove(events);
    html.replace(scriptUrls, QStringLiteral("\\1=\"#\""));
    return html;
}

QString frmCaseDocViewer::MailText(const QByteArray &cMail)
{
    const MailPart mail = readPart(cMail);
    QString text;
    for (const auto &[name, label] : {std::pair{"from", "发件人"}, std::pair{"to", "收件人"}, std::pair{"cc", "抄送"},
                                      std::pair{"date", "日期"}, std::pair{"subject", "主题"}}) {
        const QByteArray value = mail.heading(name);
        if (!value.isEmpty())
            text += QString::fromUtf8(label) + QStringLiteral("：") + decodeHeading(value) + u'\n';
    }
    text += u'\n';
    // The plain version is preferred wherever it stands in the mail. An HTML version is reduced to
    // its text, as the caller shows the result as plain text; with neither, only the headings
    // remain.
    if (const std::optional<MailPart> plain = findPart(mail, "text/plain")) {
        text += partText(*plain);
    } else if (const std::optional<MailPart> html = findPart(mail, "text/html")) {
        QTextDocument document;
        document.setHtml(SanitisedHtml(partText(*html)));
        text += document.toPlainText();
    }
    return text;
}

// For a type that cannot be shown, false with an empty m_lastError means that the user declined,
// while bCanceled set to true means that ShellRun took over and no page was filled. For the other
// types, true says only that the file was taken on: ShowFile reports most problems to the user
// itself and returns normally.
bool frmCaseDocViewer::OpenDoc(const QString &sFilename, const QString &sFileType, bool &bCanceled)
{
    bCanceled = false;
    m_lastError.clear();
    try {
        if (GetBuiltInSupportFlag(sFileType) == 0) {
            if (!ThisUtils::ShowYesNoMsg(kCannotShow, {}, true))
                return false;
            bCanceled = true;
            // m_file is not set on this path, so a fresh viewer has no shown file and Unload
            // leaves the one given to the outside program alone.
            return ShellRun(sFilename);
        }
        m_file = sFilename;
        m_type = sFileType.trimmed().toUpper();
        // Of the supported types, exactly DHLOG, HMLOG, TLLOG and REFLOG end this way. They are
        // XML records that need a stylesheet, and the button for outside programs stays disabled
        // for them.
        m_record = m_type.endsWith(QStringLiteral("LOG"));
        ShowFile();
        cmdAppOpen->setEnabled(QFileInfo::exists(m_file) && !m_record);
        return true;
    } catch (const pelk::Error &error) {
        m_lastError = error.description();
        return false;
    } catch (const std::exception &error) {
        m_lastError = pelk::Error::current().description();
        return false;
    }
}

QString frmCaseDocViewer::ShownPage() const
{
    if (wbDoc->currentWidget() == pdfDoc)
        return QStringLiteral("pdf");
    // ShowFile falls back to the cleared text page when it fails, so "blank" covers a failed
    // display as well as a document without text.
    if (wbDoc->currentWidget() == txtDoc)
        return txtDoc->document()->isEmpty() ? QStringLiteral("blank") : QStringLiteral("text");
    return QStringLiteral("image");
}

void frmCaseDocViewer::ShowFile()
{
    // All pages are emptied and the text page is selected before anything is read. Every early
    // return below thus leaves a blank page instead of the previous content.
    txtDoc->clear();
    ClosePdf();
    imgDoc->clear();
    wbDoc->setCurrentWidget(txtDoc);
    QFile file(m_file);
    if (m_record) {
        ShowRecord();
        return;
    }
    if (m_type == u"PDF") {
        ShowPdf(m_file);
        return;
    }
    if (m_type == u"DOC" || m_type == u"XLS" || m_type == u"PPT") {
        pelk::office::OfficeConverter converter;
        if (!converter.available()) {
            ThisUtils::ShowErrorMsg(QStringLiteral("无法显示该文档：这台电脑没有安装 LibreOffice，请安装后再试，或用外部程序打开。"));
            return;
        }
        try {
            // Converted in a folder of its own, so that the copy never replaces a file of the temp folder.
            const QString folder = m_tempFolder + ThisUtils::GeneratePureGUID();
            if (!QDir().mkpath(folder))
                throw pelk::Error(-1, QStringLiteral("无法建立临时文件夹：") + folder);
            // Noted before the conversion starts, so that Unload removes the folder even when
            // convert() throws. Each refresh of an Office file adds another folder, and they all
            // stay until then.
            m_generated.append(folder);
            ShowPdf(converter.convert(m_file, QStringLiteral("pdf"), folder));
        } catch (const pelk::Error &error) {
            ThisUtils::ShowErrorMsg(QStringLiteral("转换文档以便显示时出错 - ") + error.description());
        }
        return;
    }
    // Records, PDF and Office files have returned above, so only the types handled below are read
    // into memory here.
    if (!file.open(QIODevice::ReadOnly)) {
        ThisUtils::ShowErrorMsg(QStringLiteral("无法读取文档文件 - ") + m_file);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (m_type == u"IMG") {
        QImageReader reader(m_file);
        const QImage image = reader.read();
        if (image.isNull()) {
            ThisUtils::ShowErrorMsg(QStringLiteral("图片文件格式错误 - ") + m_file);
            return;
        }
        imgDoc->setPixmap(QPixmap::fromImage(image));
        wbDoc->setCurrentIndex(2);
    } else if (m_type == u"TXT") {
        txtDoc->setPlainText(decodeText(bytes));
    } else if (m_type == u"RTF") {
        try {
            pelk::richtext::RtfReader::read(bytes, *txtDoc->document());
        } catch (const pelk::Error &error) {
            ThisUtils::ShowErrorMsg(QStringLiteral("文档文件格式错误 - ") + m_file + u'\n' + error.description());
        }
    } else if (m_type == u"HTM") {
        txtDoc->setHtml(SanitisedHtml(decodeText(bytes)));
    } else if (m_type == u"EML") {
        txtDoc->setPlainText(MailText(bytes));
    }
}

void frmCaseDocViewer::ClosePdf()
{
    // Without the library pdfDoc is a bare widget that has nothing to close.
    if (m_pdfView)
        m_pdfView->close(pdfDoc);
}

void frmCaseDocViewer::ShowPdf(const QString &sPdf)
{
    if (!m_pdfView) {
        ThisUtils::ShowErrorMsg(m_pdfViewFailure);
        return;
    }
    if (!m_pdfView->load(pdfDoc, sPdf)) {
        ThisUtils::ShowErrorMsg(QStringLiteral("文档文件格式错误 - ") + sPdf);
        return;
    }
    // The page is switched only after a successful load; a damaged file leaves the blank text page
    // in front.
    wbDoc->setCurrentWidget(pdfDoc);
}

void frmCaseDocViewer::ShowRecord()
{
    // The stylesheet follows from the type: a record given as "dhlog" has been upper-cased in
    // OpenDoc and uses xsl_DHLOG.dat. The case matters where file names are case-sensitive.
    const QString stylesheet = m_sysDataFolder + QStringLiteral("xsl_") + m_type + QStringLiteral(".dat");
    pelk::xml::Document style;
    if (!style.load(stylesheet)) {
        ThisUtils::ShowErrorMsg(QStringLiteral("系统文件损坏 - ") + stylesheet);
        return;
    }
    pelk::xml::Document record;
    if (!record.load(m_file)) {
        ThisUtils::ShowErrorMsg(QStringLiteral("文档文件格式错误 - ") + m_file);
        return;
    }
    // Transformed in memory: the record file stays as stored and no page is left in the temp folder.
    try {
        txtDoc->setHtml(record.transformNode(style));
    } catch (const pelk::Error &) {
        ThisUtils::ShowErrorMsg(QStringLiteral("准备文档文件过程中出错。"));
    }
}

// True means that the file was handed to the desktop or that the user saved a copy; a declined
// question or a cancelled dialog gives false.
bool frmCaseDocViewer::ShellRun(const QString &sFilename)
{
    if (!MayOpenExternally(sFilename)) {
        ThisUtils::ShowWarningMsg(kNotForOutside);
        return SaveCopy(sFilename);
    }
    // The desktop's open only tells that its opener started: a type no program takes is said here.
    if (pelk::desktop::knownUnhandled(sFilename))
        return ThisUtils::ShowYesNoMsg(pelk::desktop::unhandledQuestion(sFilename)) && SaveCopy(sFilename);
    // The path is made absolute because fromLocalFile would turn a relative one into a relative
    // URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(sFilename).absoluteFilePath()));
}

bool frmCaseDocViewer::SaveCopy(const QString &sFilename)
{
    // The file's name came from the document's stored name: proposed safe, asked about plainly.
    pelk::FileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("cmdlgSave"));
    dialog.setWindowTitle(QStringLiteral("另存为"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.proposeFileName(QFileInfo(sFilename).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString target = dialog.selectedFiles().constFirst();
    // The mode of the file replaced, or the user's umask, without the permission to run: the saved
    // file stays a document and is no more readable than the user's own files.
    const QFileDevice::Permissions mode = pelk::userfiles::documentMode(target);
    // QFile::copy does not overwrite, so an existing target has to go first. Its mode was read
    // above, because it could not be found out after this line.
    QFile::remove(target);
    if (!QFile::copy(sFilename, target)) {
        ThisUtils::ShowErrorMsg(QStringLiteral("保存文件出错 - ") + target);
        return false;
    }
    // Set after the copy, since QFile::copy gives the target the permissions of the source.
    QFile::setPermissions(target, mode);
    return true;
}

void frmCaseDocViewer::cmdAppOpen_Click()
{
    if (!MayOpenExternally(m_file)) {
        ThisUtils::ShowWarningMsg(kNotForOutside);
        SaveCopy(m_file);
        return;
    }
    if (pelk::desktop::knownUnhandled(m_file)) {
        if (ThisUtils::ShowYesNoMsg(pelk::desktop::unhandledQuestion(m_file)))
            SaveCopy(m_file);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_file).absoluteFilePath()))) {
        ThisUtils::ShowErrorMsg(QStringLiteral("启动外部程序打开文档出错 - ") + m_file);
        return;
    }
    // The outside program works on the file now: it stays.
    m_keepFiles = true;
    // Closing ends the exec() in ShowModal, which goes on to Unload, so m_keepFiles must already
    // be set here. Folders made for a conversion are removed all the same.
    close();
}

void frmCaseDocViewer::ShowModal(QWidget *ParentForm)
{
    ThisUtils::PositionForm(this, ParentForm);
    setWindowModality(Qt::ApplicationModal);
    exec();
    // Unload works only once per object, so a viewer is good for a single showing: files made by a
    // later one would not be cleaned up.
    Unload();
}

void frmCaseDocViewer::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    const QIcon refresh = cINewSkin->GetSmallIcon(QStringLiteral("btn.refresh.gif"), QString());
    // A skin without this picture leaves the button's present icon in place.
    if (!refresh.isNull())
        cmdRefresh->setIcon(refresh);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdClose, "btn.cancel.gif"}, {cmdAppOpen, "btn.open.gif"}});
}

void frmCaseDocViewer::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The view lets go of its PDF before the folder holding the converted file is deleted.
    ClosePdf();
    // What the viewer made goes in any case.
    for (const QString &made : std::as_const(m_generated)) {
        if (QFileInfo(made).isDir())
            QDir(made).removeRecursively();
        else
            QFile::remove(made);
    }
    m_generated.clear();
    if (m_keepFiles || m_file.isEmpty() || !m_host || m_tempFileKey.isEmpty())
        return;
    // The shown file only when it is the host's temp file of that key, inside the temp folder.
    const QString registered = m_host->GetRegisteredTempFile(m_tempFileKey);
    const QString shown = QFileInfo(m_file).canonicalFilePath();
    // Comparing canonical paths makes the same file reached through a link count as equal. The
    // empty checks matter because a file already gone has an empty canonical path, and two of
    // those would match.
    if (registered.isEmpty() || shown.isEmpty() || QFileInfo(registered).canonicalFilePath() != shown ||
        !insideFolder(shown, m_tempFolder))
        return;
    QFile::remove(shown);
}
