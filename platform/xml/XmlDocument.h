// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkXmlExport.h"
#include "XmlNode.h"

namespace pelk::xml {

// A DOM document over libxml2. Loading never touches the network, never loads a DTD and refuses entity
// declarations; white-space-only text between elements is dropped, as the system's readers expect.
// A document handle has reference semantics: copies share one document.
class PELK_XML_EXPORT Document : public Node
{
public:
    // A new, empty document.
    Document();

    // Replace the content by the parsed text (or file). On failure the document is left empty, the
    // answer is false and parseError() tells why. Old node handles stay valid but belong to no tree.
    bool loadXml(const QString &text);
    bool load(const QString &fileName);
    QString parseError() const;

    // Write the document as UTF-8 with an XML declaration, replacing the file atomically.
    bool save(const QString &fileName, QString *error = nullptr) const;

    Node documentElement() const;
    Node createElement(const QString &name);
    Node createTextNode(const QString &text);
    // A "--" of the text becomes "- -" and a final "-" gets a space after it, as a comment may hold neither.
    Node createComment(const QString &text);
    // "<?target data?>": the target a name other than "xml" in any case; data holding "?>" would end
    // the instruction early and is refused, as is any other target.
    Node createProcessingInstruction(const QString &target, const QString &data);
    Node importNode(const Node &node, bool deep);

    // A deep copy of the whole document.
    Document clone() const;

    // XSL transformation of this document; the result as text (the stylesheet's output method, UTF-8).
    QString transformNode(const Document &stylesheet) const;
    QString transformNode(const QString &stylesheetText) const;
    // The same into a document, whose content is replaced.
    void transformNodeToObject(const Document &stylesheet, Document &output) const;

private:
    explicit Document(std::shared_ptr<detail::DocHolder> holder);
    friend class Node;
};

} // namespace pelk::xml
