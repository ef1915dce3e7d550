// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlUtils.h"

using pelk::xml::Node;
using pelk::xml::NodeType;

namespace XmlUtils {

QString EscapeXml(const QString &text)
{
    QString out = pelk::xml::cleanText(text);
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'\'', QStringLiteral("&apos;"));
    return out;
}

QString GetAttrValue(const Node &element, const QString &attrName, const QString &defaultValue)
{
    if (element.isNull())
        return defaultValue;
    const Node attr = element.attributeNode(attrName);
    return attr.isNull() ? defaultValue : attr.text();
}

QString GetNodeText(const Node &node)
{
    if (node.isNull())
        return {};
    // The first text child, as "text()" selects it (CDATA counts as text), without an XPath query:
    // every definition and call read comes through here.
    for (Node child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const NodeType type = child.nodeType();
        if (type == NodeType::Text || type == NodeType::CData)
            return child.nodeValue();
    }
    return {};
}

QString GetAttrValueOrText(const Node &element, const QString &attrName, const QString &defaultValue)
{
    if (element.isNull())
        return defaultValue;
    const Node attr = element.attributeNode(attrName);
    return attr.isNull() ? GetNodeText(element) : attr.text();
}

bool RemoveNodes(const Node &node, const QString &xpath)
{
    const QList<Node> selected = node.selectNodes(xpath.trimmed());
    for (const Node &n : selected) {
        const Node parent = n.parentNode();
        if (parent.isNull())
            Node(node).removeChild(n);
        else
            Node(parent).removeChild(n);
    }
    return true;
}

std::optional<pelk::xml::Document> GetOwnerDocument(const Node &node)
{
    if (node.isNull())
        return std::nullopt;
    Node current = node;
    while (current.nodeType() != NodeType::Document) {
        current = current.parentNode();
        if (current.isNull())
            return std::nullopt;
    }
    return current.ownerDocument();
}

} // namespace XmlUtils
