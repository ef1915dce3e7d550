// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomProperties.h"

#include "OoxmlPackage.h"
#include "PelkError.h"
#include "XmlDocument.h"

namespace pelk::office {

namespace {

// Reads and edits a package's custom properties in an XML document held in memory. The constructor
// takes that document from the related part or starts an empty one, and refuses a part with a
// foreign root. Lookups walk the document's property elements through find(), so reading and
// writing agree on which element a name means. set() changes the document and raises the modified
// flag; store() then puts the document into the package, completes content type and relationship,
// and lowers the flag.
const QString customNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/custom-properties");
const QString typesNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
// Used only when the package has no custom-properties relationship.
const QString defaultPart = QStringLiteral("docProps/custom.xml");
// The format id Office gives every user-defined property.
const QString userDefinedFmtid = QStringLiteral("{D5CDD505-2E9C-101B-9397-08002B2CF9AE}");

// "vt:lpwstr" gives "lpwstr". Without a colon indexOf() returns -1, so the name is taken from
// position 0, whole.
QString localName(const xml::Node &node)
{
    const QString name = node.nodeName();
    return name.mid(name.indexOf(u':') + 1);
}

// Compares namespace and local name, so a document may use any prefix for its properties.
bool isProperty(const xml::Node &node)
{
    return node.nodeType() == xml::NodeType::Element && node.namespaceURI() == customNs
        && localName(node) == u"property";
}

// Skips white space and comments around the value; a property without a child element gives a null
// node.
xml::Node valueElement(const xml::Node &property)
{
    for (const xml::Node &child : property.childNodes()) {
        if (child.nodeType() == xml::NodeType::Element)
            return child;
    }
    return {};
}

// These string types can hold any text, so set() may overwrite them in place.
bool isTextType(const xml::Node &value)
{
    const QString local = localName(value);
    return value.namespaceURI() == typesNs && (local == u"lpwstr" || local == u"lpstr" || local == u"bstr");
}

} // namespace

struct CustomProperties::Impl
{
    explicit Impl(OoxmlPackage &p)
        : package(p)
    {
    }

    OoxmlPackage &package;
    // Never empty once the constructor is done: the relationship's target or the default part.
    QString partName;
    bool related = false; // the package relates to the part already
    xml::Document document;
    bool modified = false;

    // Collected from the document on each call, so a property just added by set() is found by the
    // next lookup.
    QList<xml::Node> properties() const
    {
        QList<xml::Node> out;
        for (const xml::Node &child : document.documentElement().childNodes()) {
            if (isProperty(child))
                out.append(child);
        }
        return out;
    }

    xml::Node find(const QString &name) const
    {
        for (const xml::Node &property : properties()) {
            if (property.attribute(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0)
                return property;
        }
        return {};
    }

    // A new element of the value types, carrying its namespace declaration so that it needs no
    // particular prefix in the document it joins.
    xml::Node newTextValue(const QString &text)
    {
        // The element is parsed in a document of its own, and a DOM node belongs to the document
        // that made it; importNode() makes a copy that can be appended here.
        xml::Document snippet;
        snippet.loadXml(QStringLiteral("<vt:lpwstr xmlns:vt=\"%1\"/>").arg(typesNs));
        xml::Node value = document.importNode(snippet.documentElement(), true);
        value.setText(text);
        return value;
    }
};

CustomProperties::CustomProperties(OoxmlPackage &package)
    : d(std::make_unique<Impl>(package))
{
    d->partName = package.relatedPart(QString(), QString::fromUtf16(OoxmlType::CustomPropertiesRel));
    d->related = !d->partName.isEmpty();
    // When the relationship points at a part that is not there, the code goes on with an empty
    // document but keeps that part's name, so store() fills the place the relationship already
    // names.
    if (d->related && package.hasPart(d->partName)) {
        d->document = package.xmlPart(d->partName);
        const xml::Node root = d->document.documentElement();
        if (root.namespaceURI() != customNs || localName(root) != u"Properties")
            throw Error(ErrorNumber::Internal,
                        QStringLiteral("文档的自定义属性已损坏，请用办公软件打开并另存这个文档后再试：%1").arg(package.path()));
        return;
    }
    if (!d->related)
        d->partName = defaultPart;
    d->document.loadXml(QStringLiteral("<Properties xmlns=\"%1\" xmlns:vt=\"%2\"/>").arg(customNs, typesNs));
}

CustomProperties::~CustomProperties() = default;

QStringList CustomProperties::names() const
{
    QStringList out;
    for (const xml::Node &property : d->properties())
        out.append(property.attribute(QStringLiteral("name")));
    return out;
}

bool CustomProperties::contains(const QString &name) const
{
    return !d->find(name).isNull();
}

std::optional<QString> CustomProperties::value(const QString &name) const
{
    const xml::Node property = d->find(name);
    if (property.isNull())
        return std::nullopt;
    // A property that exists without a value element reads as an empty text, not as nullopt.
    const xml::Node value = valueElement(property);
    return value.isNull() ? QString() : value.text();
}

void CustomProperties::set(const QString &name, const QString &text)
{
    // A blank name is refused, but other names are neither trimmed here nor in find(): spaces
    // around a name belong to it.
    if (name.trimmed().isEmpty())
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("文档属性必须有名称。"));
    xml::Node property = d->find(name);
    if (property.isNull()) {
        // Office numbers properties from 2 up; a new one takes the next number after the highest.
        int pid = 1;
        // Counting from 1 gives the first property of an empty document pid 2. With pids 2 and 5
        // the new one gets 6; gaps are not filled. A pid that is missing or no number counts as 0.
        for (const xml::Node &existing : d->properties())
            pid = std::max(pid, existing.attribute(QStringLiteral("pid")).toInt());
        xml::Document snippet;
        snippet.loadXml(QStringLiteral("<property xmlns=\"%1\"/>").arg(customNs));
        property = d->document.importNode(snippet.documentElement(), true);
        property.setAttribute(QStringLiteral("fmtid"), userDefinedFmtid);
        property.setAttribute(QStringLiteral("pid"), QString::number(pid + 1));
        property.setAttribute(QStringLiteral("name"), name);
        property.appendChild(d->newTextValue(text));
        d->document.documentElement().appendChild(property);
    } else {
        xml::Node value = valueElement(property);
        // Changing the text in place keeps the element's own type, such as lpstr.
        if (!value.isNull() && isTextType(value)) {
            value.setText(text);
        } else {
            // A number, date or flag cannot hold any text: the property becomes a text, as Word's Add of
            // type 4 makes it.
            while (xml::Node child = property.firstChild())
                property.removeChild(child);
            // Only the children were replaced, so the property keeps its pid, fmtid and name.
            property.appendChild(d->newTextValue(text));
        }
    }
    // Raised even when the new text equals the old one.
    d->modified = true;
}

bool CustomProperties::isModified() const
{
    return d->modified;
}

void CustomProperties::store()
{
    // Without a change the package stays untouched, so merely reading properties never adds a part
    // to it.
    if (!d->modified)
        return;
    d->package.setXmlPart(d->partName, d->document);
    // A content type that is already right is left as the package declares it.
    if (d->package.contentType(d->partName) != QString::fromUtf16(OoxmlType::CustomPropertiesContent))
        d->package.setContentTypeOverride(d->partName, QString::fromUtf16(OoxmlType::CustomPropertiesContent));
    if (!d->related) {
        d->package.addRelationship(QString(), QString::fromUtf16(OoxmlType::CustomPropertiesRel), d->partName);
        // Keeps a later store() from adding a second relationship to the same part.
        d->related = true;
    }
    // Cleared last: if a step above throws, the changes still count as unsaved and store() can be
    // called again.
    d->modified = false;
}

} // namespace pelk::office
