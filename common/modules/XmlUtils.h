// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "XmlDocument.h"

#include <QtCore/QString>

#include <optional>

// XML procedures compiled into every deliverable that builds or reads XML. None traps errors: a DOM
// error (invalid XPath, a node that cannot be removed) reaches the caller as pelk::Error.
namespace XmlUtils {

// Makes text safe inside hand-built XML: "&", '"', ">", "<" and "'" become entities, the ampersand
// first so the later entities are not escaped again, and characters XML cannot carry become U+FFFD
// (pelk::xml::cleanText).
QString EscapeXml(const QString &text);

// The attribute's value; the default when the element is null or has no such attribute (an attribute
// present with an empty value gives the empty text).
QString GetAttrValue(const pelk::xml::Node &element, const QString &attrName, const QString &defaultValue);

// The node's first text child ("text()"); empty for a null node or one without text.
QString GetNodeText(const pelk::xml::Node &node);

// The attribute's value when the element has it, otherwise the element's first text; the default only
// for a null element.
QString GetAttrValueOrText(const pelk::xml::Node &element, const QString &attrName,
                           const QString &defaultValue);

// Removes every node the XPath (trimmed) selects from node; a selected node without a parent (an
// attribute) is removed as a child of node, which fails unless it is one. True.
bool RemoveNodes(const pelk::xml::Node &node, const QString &xpath);

// The document that holds node, reached through its parents; nothing for a null node or one that hangs
// in no document (an attribute, an element not yet appended).
std::optional<pelk::xml::Document> GetOwnerDocument(const pelk::xml::Node &node);

} // namespace XmlUtils
