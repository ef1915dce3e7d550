// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkXmlExport.h"
#include "XmlText.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

struct _xmlNode;

namespace pelk::xml {

class Document;
namespace detail {
struct DocHolder;
}

// DOM node kinds, numbered as the DOM numbers them.
enum class NodeType {
    Null = 0,
    Element = 1,
    Attribute = 2,
    Text = 3,
    CData = 4,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
    Other = 99,
};

// A handle to one node of a document. Handles are cheap to copy; two handles to the same node compare
// equal. A handle keeps its document alive, and a node taken out of its tree stays valid (and can be
// inserted again) for as long as the document lives. Operations on a null handle, invalid names,
// invalid XPath and invalid tree changes throw pelk::Error.
class PELK_XML_EXPORT Node
{
public:
    Node() = default;

    bool isNull() const { return raw() == nullptr; }
    explicit operator bool() const { return raw() != nullptr; }
    bool operator==(const Node &other) const { return raw() == other.raw(); }

    NodeType nodeType() const;
    // Tag of an element, name of an attribute; "#text", "#comment", "#document" otherwise.
    QString nodeName() const;
    // Namespace of an element or attribute; empty for none and for other nodes.
    QString namespaceURI() const;
    // Value of an attribute, text or comment node; empty for elements and documents.
    QString nodeValue() const;
    // All text below the node, concatenated in document order (an attribute's value).
    QString text() const;
    // Replaces the children of an element by one text node (none for an empty text), or the value of
    // an attribute, text or comment node. Text values and attribute values are written through
    // cleanText(), as are those of Document's create functions.
    void setText(const QString &value);
    // The node serialised as XML, without declaration and without added white space.
    QString xml() const;

    // Null for attributes, documents and nodes outside any tree.
    Node parentNode() const;
    Node firstChild() const;
    Node lastChild() const;
    Node nextSibling() const;
    Node previousSibling() const;
    QList<Node> childNodes() const;
    bool hasChildNodes() const;
    Document ownerDocument() const;

    // Attributes of an element, in document order; names are compared exactly.
    // Whether this is an element of that name in no namespace and, when value is given, with the
    // attribute attr holding exactly that text; name, attr and value in UTF-8. Nothing is converted
    // to text on the way: a walk over a large tree passes thousands of elements to find one.
    bool isElementWith(const QByteArray &name, const QByteArray &attr, const QByteArray *value) const;
    QList<Node> attributes() const;
    Node attributeNode(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name, const QString &defaultValue = {}) const;
    void setAttribute(const QString &name, const QString &value);
    void removeAttribute(const QString &name);

    // Tree changes. A node of another document is copied in; the node inserted is returned.
    Node appendChild(const Node &newChild);
    Node insertBefore(const Node &newChild, const Node &refChild);
    Node replaceChild(const Node &newChild, const Node &oldChild); // returns the old child
    Node removeChild(const Node &child);                            // returns the removed child
    Node cloneNode(bool deep) const;

    // XPath 1.0 relative to this node (absolute paths start at the document root). The expression
    // must select nodes. Values never go into an expression unescaped: see xpathLiteral().
    QList<Node> selectNodes(const QString &xpath) const;
    Node selectSingleNode(const QString &xpath) const;

protected:
    Node(std::shared_ptr<detail::DocHolder> doc, _xmlNode *node, bool isDocument = false);
    _xmlNode *raw() const;
    _xmlNode *checked() const;
    Node wrap(_xmlNode *node) const;

    std::shared_ptr<detail::DocHolder> m_doc;
    // A document handle follows its holder's current document, which a load replaces.
    _xmlNode *m_node = nullptr;
    bool m_isDocument = false;

    friend class Document;
};

// The children of root that the system's readers take as items of a name/value list: elements named
// itemTag ("*": any element) that carry a non-empty "name" attribute, in document order. The tag is
// compared, never put into an XPath; a tag that is no XML name throws, as the DOM refuses such a step.
PELK_XML_EXPORT QList<Node> namedItems(const Node &root, const QString &itemTag);

// Text read from XML attributes loses leading and trailing spaces (U+0020 only; tabs and line breaks
// stay).
PELK_XML_EXPORT QString trimSpaces(const QString &text);

PELK_XML_EXPORT bool isValidName(const QString &name);

// An XPath string literal for any text: quoted with apostrophes or double quotes, or put together with
// concat() when the text holds both.
PELK_XML_EXPORT QString xpathLiteral(const QString &value);

} // namespace pelk::xml
