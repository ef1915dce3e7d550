// SPDX-License-Identifier: GPL-3.0-or-later
#include "OoxmlPackage.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>

#include <zip.h>

#include <memory>

namespace pelk::office {

namespace {

const QString contentTypesPart = QStringLiteral("[Content_Types].xml");
const QString contentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString relationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// A package larger than this unpacked is refused rather than read into memory (a zip bomb).
constexpr qint64 maxUnpackedSize = qint64(512) * 1024 * 1024;

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

[[noreturn]] void fail(const QString &description)
{
    throw Error(ErrorNumber::Internal, description);
}

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString localName(const xml::Node &node)
{
    const QString name = node.nodeName();
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

bool isElement(const xml::Node &node, const QString &ns, QLatin1StringView local)
{
    return node.nodeType() == xml::NodeType::Element && node.namespaceURI() == ns && localName(node) == local;
}

QString relsPartOf(const QString &sourcePart)
{
    if (sourcePart.isEmpty())
        return QStringLiteral("_rels/.rels");
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    return sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
}

// A relationship target relative to its source's folder, made a part name; ".." steps are resolved.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    QString path;
    if (target.startsWith(u'/')) {
        path = target.mid(1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(u'/');
        path = sourcePart.left(slash + 1) + target;
    }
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
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
}

} // namespace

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

void OoxmlPackage::open(const QString &path)
{
    *d = Impl();
    const QFileInfo info(path);
    if (isMacroExtension(info.suffix()))
        fail(QStringLiteral("该文档可能含有宏，没有打开：%1").arg(path));
    if (!info.isFile())
        fail(QStringLiteral("文件不存在：%1").arg(path));

    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive)
        fail(QStringLiteral("该文件不是 Office Open XML 文档（%1）：%2").arg(zipErrorText(code), path));

    Impl next;
    next.path = path;
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            fail(QStringLiteral("文档已损坏：%1").arg(path));
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/'))
            continue;
        total += qint64(stat.size);
        if (total > maxUnpackedSize)
            fail(QStringLiteral("文档太大，无法读取：%1").arg(path));
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file)
            fail(QStringLiteral("文档已损坏（%1）：%2").arg(QString::fromLocal8Bit(zip_strerror(archive.get())), path));
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_uint64_t done = 0;
        while (done < stat.size) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, stat.size - done);
            if (n <= 0)
                fail(QStringLiteral("文档已损坏：%1").arg(path));
            done += zip_uint64_t(n);
        }
        if (next.parts.contains(next.key(name)))
            fail(QStringLiteral("文档中部件 %1 重复出现：%2").arg(name, path));
        next.order.append(name);
        next.parts.insert(next.key(name), bytes);
    }
    if (!next.parts.contains(next.key(contentTypesPart)))
        fail(QStringLiteral("该文件不是 Office Open XML 文档（缺少 %1）：%2").arg(contentTypesPart, path));
    next.open = true;
    *d = std::move(next);

    // A macro project is refused whatever the file is called: the stored file may carry any name.
    bool macros = false;
    for (const QString &name : std::as_const(d->order))
        macros = macros || name.mid(name.lastIndexOf(u'/') + 1).startsWith(QLatin1String("vbaProject"), Qt::CaseInsensitive);
    xml::Document types;
    try {
        types = xmlPart(contentTypesPart);
    } catch (const Error &) {
        *d = Impl();
        throw;
    }
    for (const xml::Node &child : types.documentElement().childNodes()) {
        const QString type = child.attribute(QStringLiteral("ContentType"));
        macros = macros || type.contains(QLatin1String("vbaProject"), Qt::CaseInsensitive)
            || type.contains(QLatin1String("macroEnabled"), Qt::CaseInsensitive);
    }
    if (macros) {
        *d = Impl();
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
    return d->order;
}

bool OoxmlPackage::hasPart(const QString &name) const
{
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
    if (!d->parts.contains(key))
        d->order.append(name);
    d->parts.insert(key, bytes);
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
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    bytes += document.xml().toUtf8();
    setPart(name, bytes);
}

QString OoxmlPackage::contentType(const QString &name) const
{
    const xml::Document types = xmlPart(contentTypesPart);
    const QString partName = u'/' + name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    QString byDefault;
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
        if (!r.external)
            r.partName = resolveTarget(sourcePart, r.target);
        out.append(r);
    }
    return out;
}

QString OoxmlPackage::relatedPart(const QString &sourcePart, const QString &type) const
{
    for (const OoxmlRelationship &r : relationships(sourcePart)) {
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
        setContentTypeDefaultForRels();
    }
    QSet<QString> ids;
    for (const xml::Node &child : rels.documentElement().childNodes())
        ids.insert(child.attribute(QStringLiteral("Id")));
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
    setXmlPart(relsPart, rels);
    return id;
}

void OoxmlPackage::setContentTypeDefaultForRels()
{
    xml::Document types = xmlPart(contentTypesPart);
    xml::Node root = types.documentElement();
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
    if (main.isEmpty() || !hasPart(main))
        fail(QStringLiteral("文档中没有正文部件：%1").arg(d->path));
    return main;
}

void OoxmlPackage::save()
{
    d->requireOpen();
    // Every part this object wrote must read back before the original is replaced.
    for (const QString &key : std::as_const(d->changed)) {
        if (!isXmlPartName(key))
            continue;
        xml::Document check;
        if (!check.loadXml(decodeXml(d->parts.value(key))))
            fail(QStringLiteral("文档部件 %1 写入后无法读回（%2），文档没有被修改：%3")
                     .arg(key, check.parseError(), d->path));
    }

    // The package is put together in memory; QSaveFile then writes it beside the original and renames
    // it over, so the original keeps its bytes until the new ones are complete.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        fail(QStringLiteral("内存不足。"));
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> bufferOwner(buffer, zip_source_free);
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(buffer); // the reference the archive would have taken over
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail(QStringLiteral("无法写入文档（%1）：%2").arg(why, d->path));
    }
    zip_error_fini(&error);

    QStringList order = d->order;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order.at(i).compare(contentTypesPart, Qt::CaseInsensitive) == 0) {
            order.move(i, 0); // readers expect the content types first
            break;
        }
    }
    for (const QString &name : std::as_const(order)) {
        const QByteArray &bytes = d->parts[d->key(name)];
        zip_source_t *source = zip_source_buffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            fail(QStringLiteral("无法写入文档（%1）：%2")
                     .arg(QString::fromLocal8Bit(zip_strerror(archive.get())), d->path));
        const zip_int64_t index = zip_file_add(archive.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(QStringLiteral("无法写入文档（%1）：%2")
                     .arg(QString::fromLocal8Bit(zip_strerror(archive.get())), d->path));
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive.get()) != 0)
        fail(QStringLiteral("无法写入文档（%1）：%2")
                 .arg(QString::fromLocal8Bit(zip_strerror(archive.get())), d->path));
    (void)archive.release();

    QByteArray packed;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        fail(QStringLiteral("无法写入文档：%1").arg(d->path));
    packed.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_source_read(buffer, packed.data(), stat.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(stat.size))
        fail(QStringLiteral("无法写入文档：%1").arg(d->path));

    QSaveFile file(d->path);
    // commit() renames even when its own final flush failed (a full disk): flush first.
    if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size() || !file.flush() || !file.commit())
        fail(QStringLiteral("无法保存文档（%1）：%2").arg(file.errorString(), d->path));
    d->changed.clear();
}

} // namespace pelk::office
