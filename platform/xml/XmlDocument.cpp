// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlDocument.h"

#include "XmlPrivate.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <mutex>

namespace pelk::xml {

using namespace detail;

namespace detail {

// The variadic handler behind libxslt's generic error channel; the context is the ErrorCapture
// that Transformation registers. A message longer than 1023 bytes is cut by vsnprintf, which still
// ends it with a null, and add() keeps just the first non-empty text.
void captureGeneric(void *context, const char *format, ...)
{
    if (!context)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    static_cast<ErrorCapture *>(context)->add(QString::fromUtf8(text));
}

namespace {
xsltSecurityPrefsPtr transformPrefs = nullptr;
} // namespace

// Goes through ensureInitialised() because transformPrefs is null until the one-time setup has
// filled it. The object is shared by the transformations, so callers must not free it.
xsltSecurityPrefsPtr transformSecurityPrefs()
{
    ensureInitialised();
    return transformPrefs;
}

// Runs the setup once per process, even when several threads arrive together: the others wait in
// call_once until it is done. newEmptyDoc() and ErrorCapture call it themselves, so their users
// need not think of the order.
void ensureInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // Stylesheets may import local stylesheets while they are parsed; nothing may touch the
        // network or write files. Running a transformation may not even read files.
        xsltSecurityPrefsPtr defaults = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(defaults, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(defaults, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(defaults, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(defaults, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        // libxslt keeps this pointer rather than a copy, so the object must stay allocated as long
        // as the library is in use.
        xsltSetDefaultSecurityPrefs(defaults);
        transformPrefs = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(transformPrefs, XSLT_SECPREF_READ_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(transformPrefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(transformPrefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(transformPrefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(transformPrefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    });
}

} // namespace detail

namespace {

xmlDocPtr newEmptyDoc()
{
    ensureInitialised();
    xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
    markUtf8(d);
    return d;
}

// MSXML-style white space handling: text nodes of blanks only are dropped, unless xml:space says
// "preserve".
void dropBlankText(xmlNodePtr node)
{
    // "<a> <b/> </a>" leaves a with the single child b, and "<a> </a>" leaves a empty. An
    // xml:space on an ancestor counts too, the nearest one deciding. Nodes can be freed at once
    // because no handle to them exists before parse() returns.
    xmlNodePtr c = node->children;
    while (c) {
        xmlNodePtr next = c->next;
        // libxml2 answers xml:space for elements only: the text's own element is asked.
        if (c->type == XML_TEXT_NODE && xmlIsBlankNode(c) && xmlNodeGetSpacePreserve(node) != 1) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        } else if (c->type == XML_ELEMENT_NODE) {
            dropBlankText(c);
        }
        c = next;
    }
}

// Either doc is set and belongs to the caller, or doc is null and error tells why.
struct Parsed
{
    xmlDocPtr doc = nullptr;
    QString error;
};

// A null forcedEncoding lets libxml2 find the encoding from a byte order mark or the XML
// declaration; a name overrides the declaration. The capture comes first, as its constructor
// initialises the library before the parser context is made.
Parsed parse(const QByteArray &bytes, const char *forcedEncoding)
{
    ErrorCapture capture;
    Parsed out;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        out.error = QStringLiteral("Out of memory");
        return out;
    }
    // No network, no DTD loading, no entity substitution; CDATA becomes text.
    const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NODICT | XML_PARSE_NOWARNING;
    xmlDocPtr d = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr,
                                    forcedEncoding, options);
    if (!d || !context->wellFormed) {
        const xmlError *e = xmlCtxtGetLastError(context);
        QString why = e && e->message ? QString::fromUtf8(e->message).trimmed() : capture.message();
        if (e && e->line > 0)
            why += QStringLiteral("（第 %1 行）").arg(e->line);
        // The parser's own text is the detail after a sentence of ours.
        out.error = why.isEmpty() ? QStringLiteral("XML 文档的格式不正确。") : QStringLiteral("XML 文档的格式不正确：") + why;
        if (d)
            xmlFreeDoc(d);
        xmlFreeParserCtxt(context);
        return out;
    }
    xmlFreeParserCtxt(context);
    // A DOCTYPE by itself passes; <!DOCTYPE a [<!ENTITY x "y">]> is refused. The test comes after
    // parsing, when the declarations are listed in the subsets.
    if ((d->intSubset && d->intSubset->entities) || (d->extSubset && d->extSubset->entities)) {
        xmlFreeDoc(d);
        out.error = QStringLiteral("XML 文档中不允许声明实体。");
        return out;
    }
    if (!xmlDocGetRootElement(d)) {
        xmlFreeDoc(d);
        out.error = QStringLiteral("XML 文档没有根元素。");
        return out;
    }
    dropBlankText(reinterpret_cast<xmlNodePtr>(d));
    markUtf8(d);
    out.doc = d;
    return out;
}

} // namespace

// The holder is made here so that the parser is initialised before the first document exists.
Document::Document()
    : Node(std::make_shared<DocHolder>(newEmptyDoc()), nullptr, true)
{
}

Document::Document(std::shared_ptr<DocHolder> holder)
    : Node(std::move(holder), nullptr, true)
{
}

bool Document::loadXml(const QString &text)
{
    // The text is already decoded: the parser must not trust an encoding named in its declaration.
    Parsed p = parse(text.toUtf8(), "UTF-8");
    // The holder is shared, so other handles on this document see the new error and content as
    // well. On success p.error is empty, which clears the message of an earlier failure.
    m_doc->parseError = p.error;
    m_doc->replace(p.doc ? p.doc : newEmptyDoc());
    return p.doc != nullptr;
}

bool Document::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_doc->parseError = QStringLiteral("找不到指定的文件，请检查文件是否存在：") + fileName;
        m_doc->replace(newEmptyDoc());
        return false;
    }
    Parsed p = parse(file.readAll(), nullptr);
    m_doc->parseError = p.error;
    m_doc->replace(p.doc ? p.doc : newEmptyDoc());
    return p.doc != nullptr;
}

QString Document::parseError() const
{
    return m_doc->parseError;
}

bool Document::save(const QString &fileName, QString *error) const
{
    xmlChar *bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_doc->doc, &bytes, &size, "UTF-8", 0);
    QByteArray data(reinterpret_cast<const char *>(bytes), size);
    xmlFree(bytes);
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file that takes the target's place at commit(). The tests
    // short-circuit, so a failed open or a short write does not reach commit() and the old file
    // stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("无法保存 XML 文件，请确认有权写入：") + fileName + QStringLiteral("（") + file.errorString() + u'）';
        return false;
    }
    return true;
}

Node Document::documentElement() const
{
    return wrap(xmlDocGetRootElement(m_doc->doc));
}

Node Document::createElement(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    // A colon is allowed in the name but sets no namespace: for "a:b" nodeName() gives "a:b" and
    // namespaceURI() stays empty.
    if (xmlValidateName(BAD_CAST bytes.constData(), 0) != 0)
        fail(QStringLiteral("XML 名称无效：") + name);
    xmlNodePtr n = xmlNewDocNode(m_doc->doc, nullptr, BAD_CAST bytes.constData(), nullptr);
    if (!n)
        fail(QStringLiteral("创建 XML 元素失败：") + name);
    // The holder frees the node if it still has no parent at the end. Once inserted, it is freed
    // with its tree instead, which ~DocHolder() tells by the parent pointer.
    m_doc->adopt(n);
    return wrap(n);
}

Node Document::createTextNode(const QString &text)
{
    const QByteArray bytes = cleanText(text).toUtf8();
    xmlNodePtr n = xmlNewDocTextLen(m_doc->doc, BAD_CAST bytes.constData(), int(bytes.size()));
    m_doc->adopt(n);
    return wrap(n);
}

Node Document::createComment(const QString &text)
{
    // A comment may hold no "--" and may not end in "-": the document would not read back. A space
    // goes between, which keeps the text readable.
    QString comment = cleanText(text);
    // One pass is not enough, as replace() does not look again at what it wrote: "---" becomes "-
    // --", then "- - -", and the test below makes it "- - - ".
    while (comment.contains(QStringLiteral("--")))
        comment.replace(QStringLiteral("--"), QStringLiteral("- -"));
    if (comment.endsWith(u'-'))
        comment += u' ';
    xmlNodePtr n = xmlNewDocComment(m_doc->doc, BAD_CAST comment.toUtf8().constData());
    m_doc->adopt(n);
    return wrap(n);
}

Node Document::createProcessingInstruction(const QString &target, const QString &data)
{
    const QByteArray name = target.toUtf8();
    if (xmlValidateName(BAD_CAST name.constData(), 0) != 0 || target.compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0)
        fail(QStringLiteral("XML 处理指令的目标无效：") + target);
    // Unlike a comment's text, the data means something (a stylesheet's address): it is not mended.
    const QString content = cleanText(data);
    if (content.contains(QStringLiteral("?>")))
        fail(QStringLiteral("XML 处理指令中不能含有“?>”。"));
    xmlNodePtr n = xmlNewDocPI(m_doc->doc, BAD_CAST name.constData(), BAD_CAST content.toUtf8().constData());
    if (!n)
        fail(QStringLiteral("创建 XML 处理指令失败：") + target);
    m_doc->adopt(n);
    return wrap(n);
}

Node Document::importNode(const Node &node, bool deep)
{
    xmlNodePtr source = node.checked();
    if (source->type == XML_DOCUMENT_NODE || source->type == XML_ATTRIBUTE_NODE)
        fail(QStringLiteral("这种 XML 节点不能导入。"));
    // 1 copies the whole subtree; 2 copies the node with its attributes and namespaces but no
    // children. The source stays where it is, even in another document.
    xmlNodePtr copy = xmlDocCopyNode(source, m_doc->doc, deep ? 1 : 2);
    if (!copy)
        fail(QStringLiteral("导入 XML 节点失败。"));
    m_doc->adopt(copy);
    return wrap(copy);
}

Document Document::clone() const
{
    xmlDocPtr copy = xmlCopyDoc(m_doc->doc, 1);
    if (!copy)
        fail(QStringLiteral("复制 XML 文档失败。"));
    markUtf8(copy);
    return Document(std::make_shared<DocHolder>(copy));
}

namespace {

// Runs a stylesheet over a document; the caller owns the result document.
struct Transformation
{
    xsltStylesheetPtr style = nullptr;
    xmlDocPtr result = nullptr;

    Transformation(xmlDocPtr source, xmlDocPtr stylesheet)
    {
        ErrorCapture capture;
        // The handler points at a local object, so the failure path and the normal path below both
        // reset it before capture is destroyed.
        xsltSetGenericErrorFunc(&capture, captureGeneric);
        // The stylesheet takes ownership of the document it is parsed from, hence the copy.
        // On failure to parse, the copy stays ours.
        xmlDocPtr copy = xmlCopyDoc(stylesheet, 1);
        style = xsltParseStylesheetDoc(copy);
        if (!style)
            xmlFreeDoc(copy);
        if (!style || style->errors > 0) {
            const QString why = capture.message();
            xsltSetGenericErrorFunc(nullptr, nullptr);
            // A constructor that throws gets no destructor call, so cleanup() has to run by hand
            // before fail().
            cleanup();
            fail(QStringLiteral("XSL 样式表无效") + (why.isEmpty() ? QString() : QStringLiteral("：") + why));
        }
        // Output as UTF-8 whatever the stylesheet names: the text becomes a QString anyway.
        if (style->encoding)
            xmlFree(style->encoding);
        style->encoding = xmlStrdup(BAD_CAST "UTF-8");
        xsltTransformContextPtr context = xsltNewTransformContext(style, source);
        if (context) {
            xsltSetCtxtSecurityPrefs(transformSecurityPrefs(), context);
            result = xsltApplyStylesheetUser(style, source, nullptr, nullptr, nullptr, context);
            // The engine can hand back a partial tree after an error or after xsl:message with
            // terminate="yes". The context's state tells, and it must be read before the context
            // is freed.
            const bool failed = context->state != XSLT_STATE_OK;
            xsltFreeTransformContext(context);
            if (failed && result) {
                xmlFreeDoc(result);
                result = nullptr;
            }
        }
        const QString why = capture.message();
        xsltSetGenericErrorFunc(nullptr, nullptr);
        if (!result) {
            cleanup();
            fail(QStringLiteral("XSL 转换失败") + (why.isEmpty() ? QString() : QStringLiteral("：") + why));
        }
    }
    ~Transformation() { cleanup(); }
    Transformation(const Transformation &) = delete;
    Transformation &operator=(const Transformation &) = delete;

    void cleanup()
    {
        if (result)
            xmlFreeDoc(result);
        if (style)
            xsltFreeStylesheet(style);
        result = nullptr;
        style = nullptr;
    }

    QString text() const
    {
        xmlChar *bytes = nullptr;
        int size = 0;
        xsltSaveResultToString(&bytes, &size, result, style);
        QString out = QString::fromUtf8(reinterpret_cast<const char *>(bytes), size);
        xmlFree(bytes);
        return out;
    }

    // Hands ownership to the caller; with result null, the destructor frees just the stylesheet.
    xmlDocPtr takeResult()
    {
        xmlDocPtr d = result;
        result = nullptr;
        return d;
    }

};

} // namespace

QString Document::transformNode(const Document &stylesheet) const
{
    Transformation t(m_doc->doc, stylesheet.m_doc->doc);
    return t.text();
}

QString Document::transformNode(const QString &stylesheetText) const
{
    // The text passes the same checks as a loaded document, so a stylesheet that declares general
    // entities is refused here.
    Document stylesheet;
    if (!stylesheet.loadXml(stylesheetText))
        fail(QStringLiteral("XSL 样式表无效：") + stylesheet.parseError());
    return transformNode(stylesheet);
}

void Document::transformNodeToObject(const Document &stylesheet, Document &output) const
{
    Transformation t(m_doc->doc, stylesheet.m_doc->doc);
    // output is touched after the transformation has succeeded, so an exception leaves it as it
    // was. It may even be this document or the stylesheet: replace() retires the old tree without
    // freeing it.
    xmlDocPtr result = t.takeResult();
    markUtf8(result);
    output.m_doc->replace(result);
}

} // namespace pelk::xml
