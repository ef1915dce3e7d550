// SPDX-License-Identifier: GPL-3.0-or-later
#include "OoxmlPackage.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "ZipModule.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <memory>

namespace pelk::office {

namespace {

// Loads a zip-based office package into memory, lets callers read and change its parts, and writes
// it back over the original. A successful open() fills the state that later calls share: the
// archive order, the bytes under lower-case names and the set of names written since.
// Relationships and content types are not cached: each call parses the part with xmlPart(), and
// changes go back through setXmlPart() and setPart(). save() parses the changed XML parts again,
// sorts the entries, packs them and replaces the file. Reading or writing a part needs an open
// package.
const QString contentTypesPart = QStringLiteral("[Content_Types].xml");
const QString contentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString relationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// A package larger than this unpacked is refused rather than read into memory (a zip bomb).
constexpr qint64 maxUnpackedSize = qint64(512) * 1024 * 1024;

// Marked noreturn so that callers can go on after a failed check without an else branch or a dummy
// return value.
[[noreturn]] void fail(const QString &description)
{
    throw Error(ErrorNumber::Internal, description);
}

QString localName(const xml::Node &node)
{
    const QString name = node.nodeName();
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// Namespace and local name are compared, so the prefix a document binds to the namespace makes no
// difference.
bool isElement(const xml::Node &node, const QString &ns, QLatin1StringView local)
{
    return node.nodeType() == xml::NodeType::Element && node.namespaceURI() == ns && localName(node) == local;
}

QString relsPartOf(const QString &sourcePart)
{
    if (sourcePart.isEmpty())
        return QStringLiteral("_rels/.rels");
    // "word/document.xml" gives "word/_rels/document.xml.rels". Without a slash lastIndexOf() is
    // -1, so the folder is empty and "a.xml" gives "_rels/a.xml.rels".
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    return sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
}

// A relationship target relative to its source's folder, made a part name; ".." steps are resolved.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    QString path;
    // A leading slash counts from the package root, so the folder of the source plays no part.
    if (target.startsWith(u'/')) {
        path = target.mid(1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(u'/');
        path = sourcePart.left(slash + 1) + target;
    }
    // Source "word/document.xml" with target "../docProps/app.xml" makes the steps word, "..",
    // docProps, app.xml and ends as "docProps/app.xml". A ".." at the root is dropped, so the
    // result never climbs above the package.
    QStringList out;
    for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
        if (step == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (step != u".") {
            out.append(step);
        }
    }
    return out.join(u'/');
}

bool isMacroExtension(const QString &suffix)
{
    static const QSet<QString> macroSuffixes{QStringLiteral("docm"), QStringLiteral("dotm"), QStringLiteral("xlsm"),
                                             QStringLiteral("xltm"), QStringLiteral("xlam"), QStringLiteral("pptm")};
    return macroSuffixes.contains(suffix.toLower());
}

// Goes by the name alone, not by the declared content type. save() uses it to pick the parts it
// parses again.
bool isXmlPartName(const QString &name)
{
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive);
}

QString decodeXml(const QByteArray &bytes)
{
    // Parts are UTF-8 or UTF-16 with a byte order mark.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    // Bytes without a recognised mark are taken as UTF-8 too. The three bytes of a UTF-8 mark are
    // cut off so that the text starts with the markup.
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
}

} // namespace

// A new part has to enter both order and parts: save() walks order and looks the bytes up in
// parts. Spelling is kept in order only, so lookups in parts and changed must go through key().
struct OoxmlPackage::Impl
{
    QString path;
    bool open = false;
    QStringList order;                // part names in archive order
    QHash<QString, QByteArray> parts; // by lower-case name: OPC part names ignore case
    QSet<QString> changed;            // lower-case names set since open

    QString key(const QString &name) const { return name.toLower(); }
    void requireOpen() const
    {
        if (!open)
            fail(QStringLiteral("没有打开的文档。"));
    }
};

OoxmlPackage::OoxmlPackage()
    : d(std::make_unique<Impl>())
{
}

OoxmlPackage::~OoxmlPackage() = default;

// The object is emptied first, so a failed open leaves it closed instead of still holding an
// earlier package. The new content is built in a local Impl and moved in whole; the checks that
// run after the move have to empty the object again before they throw.
void OoxmlPackage::open(const QString &path)
{
    *d = Impl();
    const QFileInfo info(path);
    // Decided from the file name, before the file is read. The checks on the content follow once
    // the parts are loaded.
    if (isMacroExtension(info.suffix()))
        fail(QStringLiteral("该文档可能含有宏，没有打开：%1").arg(path));
    if (!info.isFile())
        fail(QStringLiteral("文件不存在：%1").arg(path));

    QList<detail::ZipPart> read;
    QString why;
    if (!detail::zipModule().read(path, maxUnpackedSize, read, why))
        fail(why);

    Impl next;
    next.path = path;
    for (detail::ZipPart &part : read) {
        next.order.append(part.name);
        next.parts.insert(next.key(part.name), std::move(part.bytes));
    }
    if (!next.parts.contains(next.key(contentTypesPart)))
        fail(QStringLiteral("该文件不是 Office Open XML 文档（缺少 %1）：%2").arg(contentTypesPart, path));
    // Has to be set before the move, because xmlPart() below ends in part(), which throws on a
    // package that is not open.
    next.open = true;
    *d = std::move(next);

    // A macro project is refused whatever the file is called: the stored file may carry any name.
    bool macros = false;
    // Only the last path segment is compared: "word/vbaProject.bin" is tested as "vbaProject.bin",
    // whatever folder it lies in.
    for (const QString &name : std::as_const(d->order))
        macros = macros || name.mid(name.lastIndexOf(u'/') + 1).startsWith(QLatin1String("vbaProject"), Qt::CaseInsensitive);
    xml::Document types;
    try {
        // A content types part that does not parse must not leave a half-checked package behind,
        // so the object is emptied before the error travels on.
        types = xmlPart(contentTypesPart);
    } catch (const Error &) {
        *d = Impl();
        throw;
    }
    // Default and Override entries are looked at alike, so a macro content type counts whichever
    // way it is declared.
    for (const xml::Node &child : types.documentElement().childNodes()) {
        const QString type = child.attribute(QStringLiteral("ContentType"));
        macros = macros || type.contains(QLatin1String("vbaProject"), Qt::CaseInsensitive)
            || type.contains(QLatin1String("macroEnabled"), Qt::CaseInsensitive);
    }
    if (macros) {
        *d = Impl();
        // The message takes the path from the argument, since the stored one was cleared by the
        // reset just before.
        fail(QStringLiteral("该文档含有宏，没有打开：%1").arg(path));
    }
}

QString OoxmlPackage::path() const
{
    return d->path;
}

bool OoxmlPackage::isOpen() const
{
    return d->open;
}

QStringList OoxmlPackage::partNames() const
{
    // Archive order, with parts added by setPart() at the end in the spelling they were first
    // given.
    return d->order;
}

bool OoxmlPackage::hasPart(const QString &name) const
{
    // Answers false on a closed package, where part() throws.
    return d->parts.contains(d->key(name));
}

QByteArray OoxmlPackage::part(const QString &name) const
{
    d->requireOpen();
    const auto it = d->parts.constFind(d->key(name));
    if (it == d->parts.constEnd())
        fail(QStringLiteral("文档中没有部件 %1：%2").arg(name, d->path));
    return *it;
}

void OoxmlPackage::setPart(const QString &name, const QByteArray &bytes)
{
    d->requireOpen();
    if (name.isEmpty() || name.startsWith(u'/') || name.endsWith(u'/'))
        fail(QStringLiteral("无效的部件名称：%1").arg(name));
    const QString key = d->key(name);
    // A name known in another letter case keeps its spelling and its place in the order, and only
    // the bytes change: setting "Word/Document.xml" replaces the bytes of "word/document.xml".
    if (!d->parts.contains(key))
        d->order.append(name);
    d->parts.insert(key, bytes);
    // Marked even when the bytes are the same as before, so save() parses the part again if its
    // name says XML.
    d->changed.insert(key);
}

xml::Document OoxmlPackage::xmlPart(const QString &name) const
{
    xml::Document document;
    if (!document.loadXml(decodeXml(part(name))))
        fail(QStringLiteral("文档部件 %1 格式不正确（%2）：%3").arg(name, document.parseError(), d->path));
    return document;
}

void OoxmlPackage::setXmlPart(const QString &name, const xml::Document &document)
{
    // The declared encoding has to agree with the toUtf8() call on the next step.
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    bytes += document.xml().toUtf8();
    setPart(name, bytes);
}

QString OoxmlPackage::contentType(const QString &name) const
{
    const xml::Document types = xmlPart(contentTypesPart);
    // Override entries name a part with a leading slash, while part names in this class carry
    // none.
    const QString partName = u'/' + name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    QString byDefault;
    // A matching Override ends the search at once, while a Default is only remembered, so an
    // Override further down still wins over a Default above it.
    for (const xml::Node &child : types.documentElement().childNodes()) {
        if (isElement(child, contentTypesNs, QLatin1StringView("Override"))
            && child.attribute(QStringLiteral("PartName")).compare(partName, Qt::CaseInsensitive) == 0)
            return child.attribute(QStringLiteral("ContentType"));
        if (isElement(child, contentTypesNs, QLatin1StringView("Default")) && byDefault.isEmpty()
            && child.attribute(QStringLiteral("Extension")).compare(extension, Qt::CaseInsensitive) == 0)
            byDefault = child.attribute(QStringLiteral("ContentType"));
    }
    return byDefault;
}

void OoxmlPackage::setContentTypeOverride(const QString &name, const QString &type)
{
    xml::Document types = xmlPart(contentTypesPart);
    xml::Node root = types.documentElement();
    const QString partName = u'/' + name;
    // An existing entry is edited in place, so that the part does not get a second Override.
    for (xml::Node child : root.childNodes()) {
        if (isElement(child, contentTypesNs, QLatin1StringView("Override"))
            && child.attribute(QStringLiteral("PartName")).compare(partName, Qt::CaseInsensitive) == 0) {
            child.setAttribute(QStringLiteral("ContentType"), type);
            setXmlPart(contentTypesPart, types);
            return;
        }
    }
    // The root declares the namespace as default: an element without a prefix lands in it when read back.
    xml::Node entry = types.createElement(QStringLiteral("Override"));
    entry.setAttribute(QStringLiteral("PartName"), partName);
    entry.setAttribute(QStringLiteral("ContentType"), type);
    root.appendChild(entry);
    setXmlPart(contentTypesPart, types);
}

QList<OoxmlRelationship> OoxmlPackage::relationships(const QString &sourcePart) const
{
    // Checked here because hasPart() answers false on a closed package, and the empty result would
    // look like a part without relationships.
    d->requireOpen();
    const QString relsPart = relsPartOf(sourcePart);
    QList<OoxmlRelationship> out;
    if (!hasPart(relsPart))
        return out;
    const xml::Document rels = xmlPart(relsPart);
    for (const xml::Node &child : rels.documentElement().childNodes()) {
        if (!isElement(child, relationshipsNs, QLatin1StringView("Relationship")))
            continue;
        OoxmlRelationship r;
        r.id = child.attribute(QStringLiteral("Id"));
        r.type = child.attribute(QStringLiteral("Type"));
        r.target = child.attribute(QStringLiteral("Target"));
        r.external = child.attribute(QStringLiteral("TargetMode")) == u"External";
        // An external target points outside the package, so there is no part name to work out.
        if (!r.external)
            r.partName = resolveTarget(sourcePart, r.target);
        out.append(r);
    }
    return out;
}

QString OoxmlPackage::relatedPart(const QString &sourcePart, const QString &type) const
{
    for (const OoxmlRelationship &r : relationships(sourcePart)) {
        // The type is compared exactly and the first hit in document order wins. An external
        // relationship is passed over even when its type fits.
        if (!r.external && r.type == type)
            return r.partName;
    }
    return {};
}

QString OoxmlPackage::addRelationship(const QString &sourcePart, const QString &type, const QString &targetPart)
{
    d->requireOpen();
    const QString relsPart = relsPartOf(sourcePart);
    xml::Document rels;
    if (hasPart(relsPart)) {
        rels = xmlPart(relsPart);
    } else {
        rels.loadXml(QStringLiteral("<Relationships xmlns=\"%1\"/>").arg(relationshipsNs));
        // A new .rels part needs a content type, and the Default for its extension supplies it.
        setContentTypeDefaultForRels();
    }
    QSet<QString> ids;
    for (const xml::Node &child : rels.documentElement().childNodes())
        ids.insert(child.attribute(QStringLiteral("Id")));
    // Takes the lowest free number, so gaps are filled: with rId1 and rId3 present the new id is
    // rId2.
    int n = 1;
    while (ids.contains(QStringLiteral("rId%1").arg(n)))
        ++n;
    const QString id = QStringLiteral("rId%1").arg(n);
    xml::Node entry = rels.createElement(QStringLiteral("Relationship"));
    entry.setAttribute(QStringLiteral("Id"), id);
    entry.setAttribute(QStringLiteral("Type"), type);
    // The package's own relationships name parts from the root; others by an absolute name.
    entry.setAttribute(QStringLiteral("Target"), sourcePart.isEmpty() ? targetPart : u'/' + targetPart);
    rels.documentElement().appendChild(entry);
    // Also creates the relationship part when the source had none.
    setXmlPart(relsPart, rels);
    return id;
}

void OoxmlPackage::setContentTypeDefaultForRels()
{
    xml::Document types = xmlPart(contentTypesPart);
    xml::Node root = types.documentElement();
    // With a Default for rels present, in any letter case, nothing is written and the content
    // types part is not marked as changed.
    for (const xml::Node &child : root.childNodes()) {
        if (isElement(child, contentTypesNs, QLatin1StringView("Default"))
            && child.attribute(QStringLiteral("Extension")).compare(u"rels", Qt::CaseInsensitive) == 0)
            return;
    }
    xml::Node entry = types.createElement(QStringLiteral("Default"));
    entry.setAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
    entry.setAttribute(QStringLiteral("ContentType"),
                       QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    root.insertBefore(entry, root.firstChild());
    setXmlPart(contentTypesPart, types);
}

QString OoxmlPackage::mainPart() const
{
    const QString main = relatedPart(QString(), QString::fromUtf16(OoxmlType::OfficeDocumentRel));
    // A relationship that names a part the package does not hold counts as missing too.
    if (main.isEmpty() || !hasPart(main))
        fail(QStringLiteral("文档中没有正文部件：%1").arg(d->path));
    return main;
}

void OoxmlPackage::save()
{
    d->requireOpen();
    // Every part this object wrote must read back before the original is replaced.
    for (const QString &key : std::as_const(d->changed)) {
        // The names here are lower-case keys. A part that is not XML by its name, such as an
        // embedded .docx, has nothing to parse.
        if (!isXmlPartName(key))
            continue;
        xml::Document check;
        if (!check.loadXml(decodeXml(d->parts.value(key))))
            fail(QStringLiteral("文档部件 %1 写入后无法读回（%2），文档没有被修改：%3")
                     .arg(key, check.parseError(), d->path));
    }

    // The package is put together in memory; QSaveFile then writes it beside the original and renames
    // it over, so the original keeps its bytes until the new ones are complete.
    // The parts in the order Office writes them: the content types, the package relationships, the
    // main part's folder, then the rest (document properties last among them). The desktop's type
    // detection reads only the first entries: with docProps/* before word/ or xl/ (as LibreOffice
    // writes them after its own relationships) it calls the file a plain archive and no program
    // opens it.
    QString mainFolder;
    try {
        const QString main = relatedPart(QString(), QString::fromUtf16(OoxmlType::OfficeDocumentRel));
        // "word/document.xml" gives "word/". A main part at the root leaves the folder empty, and
        // rank 2 below is then not used.
        if (main.contains(u'/'))
            mainFolder = main.left(main.lastIndexOf(u'/') + 1);
    } catch (const Error &) {
        // No main part: only the content types and the relationships move forward.
    }
    const auto rank = [&mainFolder](const QString &name) {
        if (name.compare(contentTypesPart, Qt::CaseInsensitive) == 0)
            return 0;
        if (name.compare(QLatin1String("_rels/.rels"), Qt::CaseInsensitive) == 0)
            return 1;
        if (!mainFolder.isEmpty() && name.startsWith(mainFolder, Qt::CaseInsensitive))
            return 2;
        return 3;
    };
    // A copy is sorted, so partNames() keeps the order it had.
    QStringList order = d->order;
    // Stable, so parts of equal rank stay in archive order. The entries docProps/app.xml,
    // word/document.xml, _rels/.rels and [Content_Types].xml rank 3, 2, 1 and 0 and so come out
    // reversed.
    std::stable_sort(order.begin(), order.end(),
                     [&rank](const QString &a, const QString &b) { return rank(a) < rank(b); });
    QList<detail::ZipPart> parts;
    parts.reserve(order.size());
    for (const QString &name : std::as_const(order))
        parts.append({name, d->parts.value(d->key(name))});
    QByteArray packed;
    QString why;
    // Packing is finished before the target file is opened, so a failure here has written nothing
    // to it.
    if (!detail::zipModule().write(parts, d->path, packed, why))
        fail(why);

    // Without a successful commit() QSaveFile discards its temporary file when it is destroyed, so
    // the throw below needs no clean-up.
    QSaveFile file(d->path);
    // commit() renames even when its own final flush failed (a full disk): flush first.
    if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size() || !file.flush() || !file.commit())
        fail(QStringLiteral("无法保存文档（%1）：%2").arg(file.errorString(), d->path));
    // Reached only after the commit: a failed save keeps the names, and the next save checks those
    // parts again.
    d->changed.clear();
}

} // namespace pelk::office
