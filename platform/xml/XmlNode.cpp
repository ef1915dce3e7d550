// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlNode.h"

#include "XmlDocument.h"
#include "XmlPrivate.h"

#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <unordered_set>

namespace pelk::xml {

namespace detail {

DocHolder::DocHolder(xmlDocPtr d)
    : doc(d)
{
}

DocHolder::~DocHolder()
{
    // Decide which orphans to free while every node is still alive: an orphan that went back into a
    // tree is freed with that tree.
    std::unordered_set<xmlNodePtr> seen;
    // A node can be adopted more than once, for instance removed, inserted and removed again, so
    // seen keeps it from being freed twice. The parent is read here, before a free could make it
    // unreadable.
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr n : orphans) {
        if (seen.insert(n).second && n->parent == nullptr)
            roots.push_back(n);
    }
    for (xmlNodePtr n : roots) {
        if (n->type == XML_ATTRIBUTE_NODE)
            xmlFreeProp(reinterpret_cast<xmlAttrPtr>(n));
        else
            xmlFreeNode(n);
    }
    // Documents go last, since freeing a node still looks at the document it belongs to.
    for (xmlDocPtr d : retired)
        xmlFreeDoc(d);
    xmlFreeDoc(doc);
}

// The old tree is kept until the holder dies because handles may still point into it. Such nodes
// keep their old doc pointer, by which insertBefore() tells them from nodes of the current tree.
void DocHolder::replace(xmlDocPtr d)
{
    retired.push_back(doc);
    doc = d;
}

// The document owns this string, so the old one is freed and the new one is a duplicate that
// xmlFreeDoc() can free. libxml2 holds text in memory as UTF-8, whatever encoding the source
// declared.
void markUtf8(xmlDocPtr d)
{
    if (d->encoding)
        xmlFree(const_cast<xmlChar *>(d->encoding));
    d->encoding = xmlStrdup(BAD_CAST "UTF-8");
}

namespace {
void captureStructured(void *context, xmlErrorPtr error)
{
    if (context && error && error->message)
        static_cast<ErrorCapture *>(context)->add(QString::fromUtf8(error->message));
}
} // namespace

// Installs itself as libxml2's structured error handler and remembers the one before. Captures may
// therefore nest, provided they end in reverse order, as local variables do.
ErrorCapture::ErrorCapture()
{
    ensureInitialised();
    m_previousContext = xmlStructuredErrorContext;
    m_previousHandler = reinterpret_cast<void *>(xmlStructuredError);
    xmlSetStructuredErrorFunc(this, captureStructured);
}

ErrorCapture::~ErrorCapture()
{
    xmlSetStructuredErrorFunc(m_previousContext,
                              reinterpret_cast<xmlStructuredErrorFunc>(m_previousHandler));
}

void ErrorCapture::add(const QString &text)
{
    if (m_message.isEmpty())
        m_message = text; // the first message names the cause; the rest follow from it
}

// Does not return: callers go on after it as if the failed condition were ruled out.
void fail(const QString &description)
{
    throw Error(ErrorNumber::XmlDom, description, QStringLiteral("PelkXml"));
}

} // namespace detail

using namespace detail;

namespace {

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

bool isChildKind(xmlNodePtr n)
{
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
        return true;
    default:
        return false;
    }
}

// Links child into parent before ref (at the end when ref is null). Written by hand because libxml2's
// own insertion merges adjacent text nodes and frees the inserted one, which would leave a handle
// dangling.
void link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr ref)
{
    // child must be unlinked already, as its old links are overwritten, and ref must be a child of
    // parent. With children a, c, linking b before c sets b.prev to a, a.next to b and c.prev to
    // b; linking b before a moves parent->children to b.
    child->parent = parent;
    if (!ref) {
        child->next = nullptr;
        child->prev = parent->last;
        if (parent->last)
            parent->last->next = child;
        else
            parent->children = child;
        parent->last = child;
    } else {
        child->next = ref;
        child->prev = ref->prev;
        if (ref->prev)
            ref->prev->next = child;
        else
            parent->children = child;
        ref->prev = child;
    }
}

QString serialise(xmlDocPtr doc, xmlNodePtr node)
{
    if (node->type == XML_DOCUMENT_NODE) {
        QString out;
        // A document is written as the run of its top-level nodes, without an XML declaration or
        // line breaks between them.
        for (xmlNodePtr c = node->children; c; c = c->next)
            out += serialise(doc, c);
        return out;
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, node, 0, 0);
    QString out = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)),
                                    xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    // libxml2 writes an attribute with the blank that parts it from what stands before it: '
    // a="1"' becomes 'a="1"'.
    if (node->type == XML_ATTRIBUTE_NODE && out.startsWith(u' '))
        out.remove(0, 1);
    return out;
}

} // namespace

Node::Node(std::shared_ptr<DocHolder> doc, _xmlNode *node, bool isDocument)
    : m_doc(std::move(doc))
    , m_node(node)
    , m_isDocument(isDocument)
{
}

_xmlNode *Node::raw() const
{
    // Looked up on each call, so a document handle follows replace() to the new tree, while a node
    // handle stays on its old node.
    if (m_isDocument)
        return reinterpret_cast<xmlNodePtr>(m_doc->doc);
    return m_node;
}

// The gate for operations that need a node: a null handle ends in an ObjectNotSet error. Methods
// that have an answer for null handles, such as nodeType() and isElementWith(), use raw() instead.
_xmlNode *Node::checked() const
{
    xmlNodePtr n = raw();
    if (!n)
        throw Error(ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return n;
}

Node Node::wrap(_xmlNode *node) const
{
    if (!node)
        return {};
    if (node == reinterpret_cast<xmlNodePtr>(m_doc->doc))
        return Node(m_doc, nullptr, true);
    return Node(m_doc, node);
}

NodeType Node::nodeType() const
{
    xmlNodePtr n = raw();
    if (!n)
        return NodeType::Null;
    switch (n->type) {
    case XML_ELEMENT_NODE:
        return NodeType::Element;
    case XML_ATTRIBUTE_NODE:
        return NodeType::Attribute;
    case XML_TEXT_NODE:
        return NodeType::Text;
    case XML_CDATA_SECTION_NODE:
        return NodeType::CData;
    case XML_PI_NODE:
        return NodeType::ProcessingInstruction;
    case XML_COMMENT_NODE:
        return NodeType::Comment;
    case XML_DOCUMENT_NODE:
        return NodeType::Document;
    default:
        return NodeType::Other;
    }
}

QString Node::nodeName() const
{
    xmlNodePtr n = checked();
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        if (n->ns && n->ns->prefix)
            return fromXml(n->ns->prefix) + u':' + fromXml(n->name);
        return fromXml(n->name);
    case XML_PI_NODE:
        return fromXml(n->name);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    default:
        return fromXml(n->name);
    }
}

QString Node::namespaceURI() const
{
    xmlNodePtr n = checked();
    if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns)
        return fromXml(n->ns->href);
    return {};
}

QString Node::nodeValue() const
{
    xmlNodePtr n = checked();
    // Elements and documents have no value of their own in the DOM. text() differs: for
    // "<a>x<b>y</b></a>" it joins the descendants' text to "xy".
    if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE)
        return {};
    return text();
}

QString Node::text() const
{
    xmlNodePtr n = checked();
    xmlChar *content = xmlNodeGetContent(n);
    QString out = fromXml(content);
    xmlFree(content);
    return out;
}

void Node::setText(const QString &value)
{
    xmlNodePtr n = checked();
    const QByteArray bytes = utf8(cleanText(value));
    switch (n->type) {
    case XML_ELEMENT_NODE: {
        // Children are kept alive as orphans: a handle to one may still exist.
        while (xmlNodePtr c = n->children) {
            xmlUnlinkNode(c);
            m_doc->adopt(c);
        }
        if (!value.isEmpty()) {
            xmlNodePtr t = xmlNewDocTextLen(n->doc, BAD_CAST bytes.constData(), bytes.size());
            link(n, t, nullptr);
        }
        break;
    }
    case XML_ATTRIBUTE_NODE:
        if (n->parent) {
            xmlSetProp(n->parent, n->name, BAD_CAST bytes.constData());
        } else {
            // An attribute without a parent can come from cloneNode(). xmlSetProp() needs an
            // element, so the value is rebuilt by hand. The old text can be freed at once, as
            // firstChild() and childNodes() hand out no handle to it.
            while (xmlNodePtr c = n->children) {
                xmlUnlinkNode(c);
                xmlFreeNode(c);
            }
            xmlNodePtr t = xmlNewDocTextLen(n->doc, BAD_CAST bytes.constData(), bytes.size());
            n->children = n->last = t;
            t->parent = n;
        }
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        xmlNodeSetContentLen(n, BAD_CAST bytes.constData(), bytes.size());
        break;
    default:
        fail(QStringLiteral("这种 XML 节点不能设置文本。"));
    }
}

QString Node::xml() const
{
    xmlNodePtr n = checked();
    return serialise(m_doc->doc, n);
}

Node Node::parentNode() const
{
    xmlNodePtr n = checked();
    if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE)
        return {};
    return wrap(n->parent);
}

Node Node::firstChild() const
{
    xmlNodePtr n = checked();
    // libxml2 keeps an attribute's value as child nodes; these stay hidden here, in lastChild(),
    // childNodes() and hasChildNodes().
    return n->type == XML_ATTRIBUTE_NODE ? Node() : wrap(n->children);
}

Node Node::lastChild() const
{
    xmlNodePtr n = checked();
    return n->type == XML_ATTRIBUTE_NODE ? Node() : wrap(n->last);
}

Node Node::nextSibling() const
{
    xmlNodePtr n = checked();
    // An attribute's next pointer leads to the element's next attribute, which the DOM does not
    // count as a sibling.
    return n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE ? Node() : wrap(n->next);
}

Node Node::previousSibling() const
{
    xmlNodePtr n = checked();
    return n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE ? Node() : wrap(n->prev);
}

QList<Node> Node::childNodes() const
{
    xmlNodePtr n = checked();
    QList<Node> out;
    if (n->type == XML_ATTRIBUTE_NODE)
        return out;
    for (xmlNodePtr c = n->children; c; c = c->next)
        out.append(wrap(c));
    return out;
}

bool Node::hasChildNodes() const
{
    xmlNodePtr n = checked();
    return n->type != XML_ATTRIBUTE_NODE && n->children != nullptr;
}

Document Node::ownerDocument() const
{
    checked();
    return Document(m_doc);
}

QList<Node> Node::attributes() const
{
    xmlNodePtr n = checked();
    QList<Node> out;
    if (n->type != XML_ELEMENT_NODE)
        return out;
    // libxml2 keeps namespace declarations apart from properties, so xmlns entries are not in the
    // list.
    for (xmlAttrPtr a = n->properties; a; a = a->next)
        out.append(wrap(reinterpret_cast<xmlNodePtr>(a)));
    return out;
}

Node Node::attributeNode(const QString &name) const
{
    xmlNodePtr n = checked();
    if (n->type != XML_ELEMENT_NODE)
        return {};
    const QByteArray key = utf8(name);
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        // Names are compared as nodeName() spells them: "p:id" finds the attribute id with prefix
        // p, while "id" does not.
        const QByteArray full = (a->ns && a->ns->prefix)
            ? QByteArray(reinterpret_cast<const char *>(a->ns->prefix)) + ':' + reinterpret_cast<const char *>(a->name)
            : QByteArray(reinterpret_cast<const char *>(a->name));
        if (full == key)
            return wrap(reinterpret_cast<xmlNodePtr>(a));
    }
    return {};
}

// Answers false for a null handle rather than throwing. A null value asks for the element name
// alone, and attr is then ignored. With a value given, a missing attribute does not match, even if
// that value is empty.
bool Node::isElementWith(const QByteArray &name, const QByteArray &attr, const QByteArray *value) const
{
    const xmlNodePtr n = raw();
    if (!n || n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST name.constData()))
        return false;
    // As nodeName() and namespaceURI() see it: no prefix and no namespace, or an empty one.
    if (n->ns && (n->ns->prefix || (n->ns->href && *n->ns->href)))
        return false;
    if (!value)
        return true;
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        if ((a->ns && a->ns->prefix) || !xmlStrEqual(a->name, BAD_CAST attr.constData()))
            continue;
        // The common case of one text child is compared in place; anything else as its content.
        if (a->children && !a->children->next && a->children->type == XML_TEXT_NODE)
            return xmlStrEqual(a->children->content ? a->children->content : BAD_CAST "", BAD_CAST value->constData());
        xmlChar *content = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        const bool same = xmlStrEqual(content ? content : BAD_CAST "", BAD_CAST value->constData());
        xmlFree(content);
        return same;
    }
    return false;
}

bool Node::hasAttribute(const QString &name) const
{
    return !attributeNode(name).isNull();
}

QString Node::attribute(const QString &name, const QString &defaultValue) const
{
    const Node a = attributeNode(name);
    return a.isNull() ? defaultValue : a.text();
}

void Node::setAttribute(const QString &name, const QString &value)
{
    xmlNodePtr n = checked();
    if (n->type != XML_ELEMENT_NODE)
        fail(QStringLiteral("只有 XML 元素才能设置属性。"));
    const QByteArray key = utf8(name);
    if (!isValidName(name))
        fail(QStringLiteral("XML 名称无效：") + name);
    // xmlSetProp stores the value as plain text: nothing in it is read as markup or entity.
    if (!xmlSetProp(n, BAD_CAST key.constData(), BAD_CAST utf8(cleanText(value)).constData()))
        fail(QStringLiteral("设置 XML 属性失败：") + name);
}

void Node::removeAttribute(const QString &name)
{
    xmlNodePtr n = checked();
    const Node a = attributeNode(name);
    if (!a.isNull())
        xmlRemoveProp(reinterpret_cast<xmlAttrPtr>(a.m_node));
    Q_UNUSED(n);
}

Node Node::appendChild(const Node &newChild)
{
    return insertBefore(newChild, Node());
}

// A null refChild means the end. The checks come before the child is moved, so a refused insertion
// leaves it in its old place. The answer is the node now in the tree, which is a copy when the
// child came from another document; go on with that handle.
Node Node::insertBefore(const Node &newChild, const Node &refChild)
{
    xmlNodePtr parent = checked();
    xmlNodePtr child = newChild.checked();
    xmlNodePtr ref = refChild.raw();
    if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE)
        fail(QStringLiteral("这种 XML 节点不能有子节点。"));
    if (!isChildKind(child))
        fail(QStringLiteral("这种 XML 节点不能插入。"));
    if (ref && ref->parent != parent)
        fail(QStringLiteral("参照节点不是这个 XML 节点的子节点。"));
    // True for a node of another holder, or of this holder's tree from before a reload. The copy
    // is adopted at once, so it is not lost when a check below fails; the original stays where it
    // was.
    if (newChild.m_doc != m_doc || child->doc != m_doc->doc) {
        child = xmlDocCopyNode(child, m_doc->doc, 1);
        if (!child)
            fail(QStringLiteral("无法把 XML 节点复制到这个文档中。"));
        m_doc->adopt(child);
    } else {
        // A child that is the parent itself or an ancestor of it would close a loop. A fresh copy
        // cannot be one, so just this branch looks.
        for (xmlNodePtr up = parent; up; up = up->parent) {
            if (up == child)
                fail(QStringLiteral("XML 节点不能插入到它自己的下面。"));
        }
    }
    // Already in its place. Unlinking it would make ref useless as the anchor.
    if (child == ref)
        return wrap(child);
    if (parent->type == XML_DOCUMENT_NODE) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            fail(QStringLiteral("XML 文档的最上层不能是文本。"));
        if (child->type == XML_ELEMENT_NODE && xmlDocGetRootElement(m_doc->doc)
            && xmlDocGetRootElement(m_doc->doc) != child)
            fail(QStringLiteral("XML 文档只能有一个最上层元素。"));
    }
    if (child->parent) {
        xmlUnlinkNode(child);
    }
    link(parent, child, ref);
    return wrap(child);
}

Node Node::replaceChild(const Node &newChild, const Node &oldChild)
{
    xmlNodePtr parent = checked();
    xmlNodePtr old = oldChild.checked();
    if (old->parent != parent || old->type == XML_ATTRIBUTE_NODE)
        fail(QStringLiteral("要替换的节点不是这个 XML 节点的子节点。"));
    if (newChild.raw() == old)
        return oldChild;
    // Take the old child out first so that a document's one element can be replaced.
    xmlNodePtr next = old->next;
    xmlUnlinkNode(old);
    m_doc->adopt(old);
    try {
        // If next is the new child itself, insertBefore() finds child equal to ref and leaves it
        // there: the children old, new become new.
        insertBefore(newChild, wrap(next));
    } catch (...) {
        // insertBefore() throws before it alters this parent's children, so next still marks the
        // old place. old stays in the orphan list, but having a parent again keeps ~DocHolder()
        // from freeing it apart from its tree.
        link(parent, old, next);
        throw;
    }
    return oldChild;
}

Node Node::removeChild(const Node &child)
{
    xmlNodePtr parent = checked();
    xmlNodePtr c = child.checked();
    if (c->type == XML_ATTRIBUTE_NODE || c->parent != parent)
        fail(QStringLiteral("要删除的节点不是这个 XML 节点的子节点。"));
    // The subtree goes with c and the holder keeps it, so handles into it stay usable and it can
    // be inserted again.
    xmlUnlinkNode(c);
    m_doc->adopt(c);
    return child;
}

Node Node::cloneNode(bool deep) const
{
    xmlNodePtr n = checked();
    if (n->type == XML_DOCUMENT_NODE)
        return ownerDocument().clone();
    xmlNodePtr copy = n->type == XML_ATTRIBUTE_NODE
        ? reinterpret_cast<xmlNodePtr>(xmlCopyProp(nullptr, reinterpret_cast<xmlAttrPtr>(n)))
        : xmlDocCopyNode(n, m_doc->doc, deep ? 1 : 2);
    if (!copy)
        fail(QStringLiteral("复制 XML 节点失败。"));
    copy->doc = m_doc->doc;
    m_doc->adopt(copy);
    return wrap(copy);
}

QList<Node> Node::selectNodes(const QString &xpath) const
{
    xmlNodePtr n = checked();
    ErrorCapture capture;
    // Uses the node's own document, which after a reload can be a retired one. No prefixes are
    // registered, so "p:a" in an expression fails, and a plain "a" matches only elements without a
    // namespace; local-name() reaches the others.
    xmlXPathContextPtr context = xmlXPathNewContext(n->doc ? n->doc : m_doc->doc);
    if (!context)
        fail(QStringLiteral("Out of memory"));
    context->node = n;
    const QByteArray expression = utf8(xpath);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST expression.constData(), context);
    xmlXPathFreeContext(context);
    if (!result) {
        const QString why = capture.message();
        fail(QStringLiteral("XPath 表达式无效：") + xpath + (why.isEmpty() ? QString() : QStringLiteral("（") + why + u'）'));
    }
    QList<Node> out;
    // "count(a)", for example, yields a number and is refused. The result is freed first, as
    // fail() throws.
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        fail(QStringLiteral("XPath 表达式的结果不是 XML 节点：") + xpath);
    }
    if (xmlNodeSetPtr set = result->nodesetval) {
        out.reserve(set->nodeNr);
        for (int i = 0; i < set->nodeNr; ++i) {
            // Namespace entries are not tree nodes but belong to the result, which is freed below,
            // so a handle to one would dangle.
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL)
                out.append(wrap(set->nodeTab[i]));
        }
    }
    xmlXPathFreeObject(result);
    return out;
}

Node Node::selectSingleNode(const QString &xpath) const
{
    const QList<Node> nodes = selectNodes(xpath);
    return nodes.isEmpty() ? Node() : nodes.first();
}

bool isValidName(const QString &name)
{
    // libxml2 answers 0 for a valid name. The second argument allows no blanks around it: "a"
    // passes, " a" and "1a" do not.
    return xmlValidateName(BAD_CAST name.toUtf8().constData(), 0) == 0;
}

QList<Node> namedItems(const Node &root, const QString &itemTag)
{
    const bool anyElement = itemTag == u"*";
    if (!anyElement && !isValidName(itemTag))
        fail(QStringLiteral("XML 名称无效：") + itemTag);
    QList<Node> out;
    for (const Node &child : root.childNodes()) {
        if (child.nodeType() != NodeType::Element || (!anyElement && child.nodeName() != itemTag))
            continue;
        // Just direct children with a non-empty name count: of <i name="a"/>, <i name=""/> and
        // <i/>, the first is taken.
        if (!child.attribute(QStringLiteral("name")).isEmpty())
            out.append(child);
    }
    return out;
}

QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Tabs and line breaks stay, unlike with QString::trimmed(). "  a b " has size 6: first stops
    // at 2, last at 5, and mid(2, 3) gives "a b". In a text of blanks alone first meets last, and
    // the result is empty.
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString xpathLiteral(const QString &value)
{
    // XPath 1.0 literals have no escapes, so the quote is chosen by what the value lacks.
    if (!value.contains(u'\''))
        return u'\'' + value + u'\'';
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    // Both quote kinds: concat('...', "'", '...').
    QStringList parts;
    const QStringList pieces = value.split(u'\'');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            parts.append(QStringLiteral("\"'\""));
        // a'b"c splits into a and b"c and gives concat('a',"'",'b"c'). Empty pieces are skipped;
        // with both quote kinds present at least two parts remain, as many as concat() needs.
        if (!pieces[i].isEmpty())
            parts.append(u'\'' + pieces[i] + u'\'');
    }
    return QStringLiteral("concat(") + parts.join(u',') + u')';
}

} // namespace pelk::xml
