// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordDocument.h"

#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "PelkError.h"
#include "TextRunReplacer.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryFile>

#include <algorithm>

#include <functional>
#include <memory>
#include <vector>

namespace pelk::office {

namespace {

// Edits the text of a Word package: refreshes DOCPROPERTY fields, replaces placeholders and embeds
// another document as a chunk. The constructor parses the main part with its headers and footers
// into stories, and opens each embedded Word chunk as a nested WordDocument over a temporary file.
// Edits change these XML trees and set a flag; store() then writes the flagged stories and chunks
// into the package in memory. embedAt() differs in that it adds the chunk part to the package at
// once, while the element that refers to it waits for store(). The caller still has to save the
// package afterwards.
const QString wordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString aFChunkRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk");

QString localName(const xml::Node &node)
{
    const QString name = node.nodeName();
    // Without a colon indexOf() gives -1, so mid(0) returns the whole name.
    return name.mid(name.indexOf(u':') + 1);
}

bool isW(const xml::Node &node, QLatin1StringView local)
{
    return node.nodeType() == xml::NodeType::Element && node.namespaceURI() == wordNs && localName(node) == local;
}

// The value of a w: attribute, whatever prefix the document binds the namespace to.
xml::Node wAttribute(const xml::Node &element, QLatin1StringView local)
{
    for (const xml::Node &a : element.attributes()) {
        if (a.namespaceURI() == wordNs && localName(a) == local)
            return a;
    }
    // A null node stands for a missing attribute.
    return {};
}

void setText(xml::Node t, const QString &text)
{
    t.setText(text);
    // Word drops leading and trailing spaces of a w:t unless told to keep them.
    t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
}

// A new w: element with its own namespace declaration, so it needs no particular prefix where it lands.
xml::Node newWordElement(xml::Document &document, const QString &local)
{
    xml::Document snippet;
    snippet.loadXml(QStringLiteral("<w:%1 xmlns:w=\"%2\"/>").arg(local, wordNs));
    // The snippet is a document of its own, so its element is copied into the target document
    // before it can be inserted there.
    return document.importNode(snippet.documentElement(), true);
}

// The text of a w:t whose value may hold line ends (a list of powers, an address over lines): a
// line end in a w:t shows as a blank, so each further line follows a w:br in the same run.
void setTextWithBreaks(xml::Document &document, xml::Node t, const QString &text)
{
    // The two-character line end comes first in the pattern, so that it counts as one break and
    // not as two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    // split() yields at least one entry, so first() is valid for an empty value too and simply
    // clears the text.
    setText(t, lines.first());
    xml::Node parent = t.parentNode();
    xml::Node last = t;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        for (xml::Node node : {newWordElement(document, QStringLiteral("br")), newWordElement(document, QStringLiteral("t"))}) {
            // The sibling is read again before each insertion, so the new nodes follow one another
            // and whatever stood behind t stays behind them. "A\nB" becomes a w:t with A, a w:br
            // and a w:t with B.
            const xml::Node next = last.nextSibling();
            last = next.isNull() ? parent.appendChild(node) : parent.insertBefore(node, next);
        }
        setText(last, lines.at(i));
    }
}

// The property a DOCPROPERTY field code shows: its second word, quoted or not; empty for other fields.
QString docPropertyName(const QString &code)
{
    const QString text = code.trimmed();
    static const QLatin1StringView keyword("DOCPROPERTY");
    // The length is tested before at() reads the character behind the keyword. That character must
    // be a space, so a longer word that merely starts with the keyword is no match.
    if (!text.startsWith(keyword, Qt::CaseInsensitive) || text.size() == keyword.size()
        || !text.at(keyword.size()).isSpace())
        return {};
    const QString rest = text.mid(keyword.size()).trimmed();
    // DOCPROPERTY "Client Name" \* MERGEFORMAT gives Client Name, while the unquoted DOCPROPERTY
    // Client \* MERGEFORMAT gives Client. When the closing quote is missing, everything after the
    // opening one is taken.
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        return close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace())
        ++end;
    return rest.left(end);
}

// Whether a paragraph holds more than text: pictures, objects, fields, notes, anything outside w:.
bool holdsOtherContent(const xml::Node &node)
{
    // embedAt() asks this before it removes a paragraph whose text has become empty, so that a
    // picture or a field in it is not lost with it.
    static const QSet<QString> content{QStringLiteral("drawing"), QStringLiteral("pict"), QStringLiteral("object"),
                                       QStringLiteral("fldChar"), QStringLiteral("fldSimple"), QStringLiteral("sym"),
                                       QStringLiteral("footnoteReference"), QStringLiteral("endnoteReference"),
                                       QStringLiteral("commentReference"), QStringLiteral("altChunk")};
    for (const xml::Node &child : node.childNodes()) {
        if (child.nodeType() != xml::NodeType::Element)
            continue;
        if (child.namespaceURI() != wordNs || content.contains(localName(child)) || holdsOtherContent(child))
            return true;
    }
    return false;
}

// A complex field while it is being read: its begin, code, separator, result and end are separate
// elements, usually spread over several runs.
struct Field
{
    // Joined from all w:instrText elements before the separator, since one code may be split over
    // runs.
    QString code;
    bool inResult = false;
    // Stays null when the field has no separator; refreshPropertyFields() then has to insert one
    // before it can add a result.
    xml::Node separateRun;
    xml::Node endRun;
    QList<xml::Node> resultTexts;
    // The line breaks of the shown result, which a refresh replaces with the value's own.
    QList<xml::Node> resultBreaks;
};

// One part of the package in parsed form. After an edit the bytes in the package are out of date
// until store() writes the document back.
struct Story
{
    QString partName;
    xml::Document document;
    bool modified = false;
};

// The pieces of a paragraph's visible text: its w:t texts, with tabs and breaks as locked pieces.
// Nested paragraphs (text boxes) are paragraphs of their own.
void collectPieces(const xml::Node &node, QList<xml::Node> &texts, QList<TextRunReplacer::Piece> &pieces)
{
    for (const xml::Node &child : node.childNodes()) {
        if (child.nodeType() != xml::NodeType::Element)
            continue;
        if (child.namespaceURI() != wordNs) {
            collectPieces(child, texts, pieces); // markup-compatibility wrappers hold content too
            continue;
        }
        const QString local = localName(child);
        if (local == u"t") {
            // Both lists grow together, so index i means the same piece in each. A null node marks
            // a tab or a break, which has no text to write back.
            texts.append(child);
            pieces.append({child.text(), false});
        } else if (local == u"tab") {
            texts.append(xml::Node());
            pieces.append({QStringLiteral("\t"), true});
        } else if (local == u"br" || local == u"cr") {
            texts.append(xml::Node());
            pieces.append({QStringLiteral("\n"), true});
        } else if (local != u"p" && local != u"instrText" && local != u"delText" && local != u"rPr"
                   && local != u"pPr") {
            // Reached by runs, hyperlinks and other holders of text. Field codes and deleted text
            // are left out above because they are not visible, and w:pPr because its tab stops are
            // w:tab elements too and would be read as typed tabs.
            collectPieces(child, texts, pieces);
        }
    }
}

void collectParagraphs(const xml::Node &node, QList<xml::Node> &out)
{
    for (const xml::Node &child : node.childNodes()) {
        if (child.nodeType() != xml::NodeType::Element)
            continue;
        if (isW(child, QLatin1StringView("p")))
            out.append(child);
        // Goes into a paragraph already taken as well, because a text box inside it holds
        // paragraphs. An outer paragraph therefore comes before the inner ones.
        collectParagraphs(child, out);
    }
}

// Elements that make up fields, in document order.
void collectFieldNodes(const xml::Node &node, QList<xml::Node> &out)
{
    for (const xml::Node &child : node.childNodes()) {
        if (child.nodeType() != xml::NodeType::Element)
            continue;
        if (child.namespaceURI() == wordNs) {
            const QString local = localName(child);
            if (local == u"fldChar" || local == u"instrText" || local == u"t" || local == u"fldSimple"
                || local == u"br" || local == u"cr")
                out.append(child);
            // These two hold plain text only. A w:fldSimple is entered, so the texts of its result
            // follow it in the list.
            if (local == u"t" || local == u"instrText")
                continue;
        }
        collectFieldNodes(child, out);
    }
}

} // namespace

// A Word package held as a chunk of the main part: edited through a copy in a temporary file.
struct EmbeddedDocument
{
    QString partName;
    // Members are destroyed in reverse order: the document, which points to the package, goes
    // first, then the package, and last the temporary file, which is deleted with its object.
    std::unique_ptr<QTemporaryFile> file;
    std::unique_ptr<OoxmlPackage> package;
    std::unique_ptr<WordDocument> document;
};

struct WordDocument::Impl
{
    // Not owned: the package given to the constructor has to outlive this object.
    OoxmlPackage *package = nullptr;
    // The main part comes first, and embedAt() relies on that.
    QList<Story> stories;
    std::vector<EmbeddedDocument> embedded;

    using FieldVisitor = std::function<void(Story &, const QString &code, const Field *complex, xml::Node simple)>;

    // Calls visit for every field of every story: complex fields with their parts, simple ones with
    // their element.
    void forEachField(const FieldVisitor &visit)
    {
        for (Story &story : stories) {
            QList<xml::Node> nodes;
            // The nodes are gathered before the first visit, so a visitor may insert or remove
            // elements without disturbing the walk.
            collectFieldNodes(story.document.documentElement(), nodes);
            // Used as a stack, because fields can be nested: code, texts and breaks go to the
            // innermost open field, and an inner field is visited before the one around it. It
            // starts empty for each story, so a field left without an end does not reach into the
            // next part.
            QList<Field> open;
            for (const xml::Node &node : std::as_const(nodes)) {
                const QString local = localName(node);
                if (local == u"fldSimple") {
                    visit(story, wAttribute(node, QLatin1StringView("instr")).text(), nullptr, node);
                } else if (local == u"fldChar") {
                    const QString type = wAttribute(node, QLatin1StringView("fldCharType")).text();
                    if (type == u"begin") {
                        // A separator or an end without an open field is skipped by the checks
                        // below.
                        open.append(Field());
                    } else if (type == u"separate" && !open.isEmpty()) {
                        open.last().inResult = true;
                        open.last().separateRun = node.parentNode();
                    } else if (type == u"end" && !open.isEmpty()) {
                        Field field = open.takeLast();
                        field.endRun = node.parentNode();
                        // The pointer refers to a local copy and is valid only during the call.
                        visit(story, field.code, &field, {});
                    }
                } else if (local == u"instrText") {
                    // Code text behind the separator belongs to the shown result and does not
                    // extend the code.
                    if (!open.isEmpty() && !open.last().inResult)
                        open.last().code += node.text();
                } else if (local == u"br" || local == u"cr") {
                    if (!open.isEmpty() && open.last().inResult)
                        open.last().resultBreaks.append(node);
                } else if (!open.isEmpty() && open.last().inResult) {
                    open.last().resultTexts.append(node);
                }
            }
        }
    }
};

WordDocument::WordDocument(OoxmlPackage &package)
    : d(std::make_unique<Impl>())
{
    d->package = &package;
    const QString main = package.mainPart();
    // Decided by the declared content type of the main part, not by the extension of the file.
    if (!package.contentType(main).contains(QLatin1String("wordprocessingml")))
        throw Error(ErrorNumber::Internal, QStringLiteral("该文件不是 Word 文档：%1").arg(package.path()));
    QStringList parts{main};
    for (const OoxmlRelationship &r : package.relationships(main)) {
        // Several sections can refer to the same header part. It is taken once, because two parsed
        // copies would overwrite each other's edits in store().
        if (!r.external && (r.type == QString::fromUtf16(OoxmlType::HeaderRel)
                            || r.type == QString::fromUtf16(OoxmlType::FooterRel))
            && package.hasPart(r.partName) && !parts.contains(r.partName))
            parts.append(r.partName);
    }
    for (const QString &part : std::as_const(parts))
        d->stories.append(Story{part, package.xmlPart(part), false});

    // Embedded letter bodies take part in every update of the document around them.
    for (const OoxmlRelationship &r : package.relationships(main)) {
        // Chunks of another format, such as HTML, are left alone because only a Word package can
        // be opened below.
        if (r.external || r.type != aFChunkRel || !package.hasPart(r.partName)
            || !package.contentType(r.partName).contains(QLatin1String("wordprocessingml.document")))
            continue;
        EmbeddedDocument e;
        e.partName = r.partName;
        e.file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pelk-chunk-XXXXXX.docx"));
        const QByteArray bytes = package.part(r.partName);
        // Flushed before the package reads the file by name, otherwise the last bytes could still
        // sit in the buffer.
        if (!e.file->open() || e.file->write(bytes) != bytes.size() || !e.file->flush())
            throw Error(ErrorNumber::Internal,
                        QStringLiteral("无法读取嵌入的文档，请检查临时文件夹是否可用（%1）：%2").arg(e.file->errorString(), r.partName));
        // Closing does not delete the file: QTemporaryFile removes it when the object is
        // destroyed, so e.file is kept as long as the package that uses its name.
        e.file->close();
        e.package = std::make_unique<OoxmlPackage>();
        // The chunk goes through the same checks as any package, and a refusal here ends this
        // constructor as well.
        e.package->open(e.file->fileName());
        // A nested WordDocument loads its own chunks in the same way, so embedded documents are
        // handled to any depth.
        e.document = std::make_unique<WordDocument>(*e.package);
        // The move carries only the smart pointers; the package stays where it is on the heap, so
        // the pointer the nested document holds remains valid.
        d->embedded.push_back(std::move(e));
    }
}

WordDocument::~WordDocument() = default;

QStringList WordDocument::storyParts() const
{
    QStringList out;
    // The main part comes first. The parts inside embedded documents are not listed.
    for (const Story &story : d->stories)
        out.append(story.partName);
    return out;
}

QStringList WordDocument::propertyFieldNames(const QString &codeMarker) const
{
    QStringList out;
    d->forEachField([&](Story &, const QString &code, const Field *, xml::Node) {
        const QString name = docPropertyName(code);
        // The marker is compared with regard to letter case, and an empty one accepts every
        // DOCPROPERTY field. A name used by several fields is listed once for each, and embedded
        // documents are not searched.
        if (!name.isEmpty() && code.contains(codeMarker))
            out.append(name);
    });
    return out;
}

QStringList WordDocument::propertyFieldCodes(const QString &codeMarker) const
{
    QStringList out;
    d->forEachField([&](Story &, const QString &code, const Field *, xml::Node) {
        if (docPropertyName(code).isEmpty() || !code.contains(codeMarker))
            return;
        // Codes that differ only in letter case count as one, and the spelling met first is kept.
        for (const QString &seen : std::as_const(out)) {
            if (seen.compare(code, Qt::CaseInsensitive) == 0)
                return;
        }
        out.append(code);
    });
    return out;
}

WordDocument::EmbedPlace WordDocument::embedAt(const QString &marker, const QByteArray &embedded, bool force)
{
    Story &main = d->stories.first();
    xml::Node body;
    for (const xml::Node &child : main.document.documentElement().childNodes()) {
        if (isW(child, QLatin1StringView("body")))
            body = child;
    }
    if (body.isNull())
        throw Error(ErrorNumber::Internal, QStringLiteral("文档没有正文：%1").arg(d->package->path()));

    // The first whole-word match in a paragraph of the body (text boxes and tables included).
    xml::Node found;
    QList<xml::Node> texts;
    QList<TextRunReplacer::Piece> pieces;
    qsizetype matchStart = -1;
    if (!marker.isEmpty()) {
        QList<xml::Node> paragraphs;
        // Only the body of the main part is searched, so a marker in a header or footer is not
        // found.
        collectParagraphs(body, paragraphs);
        for (const xml::Node &paragraph : std::as_const(paragraphs)) {
            texts.clear();
            pieces.clear();
            collectPieces(paragraph, texts, pieces);
            QString line;
            for (const TextRunReplacer::Piece &piece : std::as_const(pieces))
                line += piece.text;
            // After a hit that is no whole word the search goes on one character further. For the
            // marker BODY in "SOMEBODY BODY" the hit at 4 fails because of the E before it, and
            // the one at 9 is taken.
            for (qsizetype at = line.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
                 at = line.indexOf(marker, at + 1, Qt::CaseInsensitive)) {
                const qsizetype end = at + marker.size();
                if ((at == 0 || TextRunReplacer::isBoundary(line.at(at - 1)))
                    && (end == line.size() || TextRunReplacer::isBoundary(line.at(end)))) {
                    matchStart = at;
                    break;
                }
            }
            if (matchStart >= 0) {
                found = paragraph;
                break;
            }
        }
    }
    // Leaves before anything has been changed, so the caller can go on with the document as it
    // was.
    if (found.isNull() && !force)
        return EmbedPlace::NotEmbedded;

    // The chunk part, its relationship and its content type.
    const QString mainPart = main.partName;
    const QString folder = mainPart.left(mainPart.lastIndexOf(u'/') + 1);
    // Takes the first free number, so an earlier chunk is not overwritten: with afchunk1.docx
    // present the new part is afchunk2.docx.
    int n = 1;
    while (d->package->hasPart(folder + QStringLiteral("afchunk%1.docx").arg(n)))
        ++n;
    const QString chunkPart = folder + QStringLiteral("afchunk%1.docx").arg(n);
    // The part, its content type and its relationship go into the package here, before store().
    // The relationship also supplies the id that the w:altChunk element needs.
    d->package->setPart(chunkPart, embedded);
    d->package->setContentTypeOverride(
        chunkPart, QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    const QString id = d->package->addRelationship(mainPart, aFChunkRel, chunkPart);
    xml::Document snippet;
    snippet.loadXml(QStringLiteral("<w:altChunk xmlns:w=\"%1\" xmlns:r=\"%2\" r:id=\"%3\"/>")
                        .arg(wordNs, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                             id.toHtmlEscaped()));
    // The element lives only in the parsed story, so the flag set next is what makes store() write
    // it.
    xml::Node chunk = main.document.importNode(snippet.documentElement(), true);
    main.modified = true;

    if (found.isNull()) {
        xml::Node first = body.firstChild();
        if (first.isNull())
            body.appendChild(chunk);
        else
            body.insertBefore(chunk, first);
        return EmbedPlace::AtStart;
    }

    // The marker's characters leave the runs they are in; the rest of the paragraph stays.
    const qsizetype matchEnd = matchStart + marker.size();
    qsizetype offset = 0;
    // Collects the visible text that is left without the marker; it decides below whether the
    // paragraph can go.
    QString rest;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const qsizetype pieceStart = offset;
        const qsizetype pieceEnd = offset + pieces.at(i).text.size();
        offset = pieceEnd;
        QString text = pieces.at(i).text;
        // Positions count in the joined line, as in the search above. A marker split over two runs
        // loses its first part in one and its second part in the other.
        if (pieceEnd > matchStart && pieceStart < matchEnd) {
            const qsizetype cutFrom = std::max(matchStart, pieceStart) - pieceStart;
            const qsizetype cutTo = std::min(matchEnd, pieceEnd) - pieceStart;
            text = text.left(cutFrom) + text.mid(cutTo);
            if (!texts.at(i).isNull())
                setText(texts.at(i), text);
        }
        rest += text;
    }
    xml::Node parent = found.parentNode();
    if (!isW(parent, QLatin1StringView("body"))) {
        // A table cell or text box must end with a paragraph: the chunk goes before it.
        parent.insertBefore(chunk, found);
    } else if (rest.trimmed().isEmpty() && !holdsOtherContent(found)) {
        // The paragraph held nothing but the marker, so the chunk takes its place. It is inserted
        // first because the paragraph serves as the reference position.
        parent.insertBefore(chunk, found);
        parent.removeChild(found);
    } else {
        // Other text or content remains, so the paragraph stays and the chunk follows directly
        // behind it.
        xml::Node next = found.nextSibling();
        if (next.isNull())
            parent.appendChild(chunk);
        else
            parent.insertBefore(chunk, next);
    }
    return EmbedPlace::AtMarker;
}

int WordDocument::refreshPropertyFields(const CustomProperties &properties, const QString &codeMarker)
{
    int count = 0;
    d->forEachField([&](Story &story, const QString &code, const Field *complex, xml::Node simple) {
        const QString name = docPropertyName(code);
        if (name.isEmpty() || !code.contains(codeMarker))
            return;
        const std::optional<QString> value = properties.value(name);
        // A property that does not exist leaves the field as it is, whereas an empty value is
        // written and clears the shown result.
        if (!value)
            return;
        QList<xml::Node> texts;
        QList<xml::Node> breaks;
        if (complex) {
            texts = complex->resultTexts;
            breaks = complex->resultBreaks;
        } else {
            // A simple field wraps its result, so the texts and breaks are looked up among its
            // descendants.
            QList<xml::Node> nodes;
            collectFieldNodes(simple, nodes);
            for (const xml::Node &node : std::as_const(nodes)) {
                if (isW(node, QLatin1StringView("t")))
                    texts.append(node);
                else if (isW(node, QLatin1StringView("br")) || isW(node, QLatin1StringView("cr")))
                    breaks.append(node);
            }
        }
        // The result is the value alone: the lines of an earlier one go with it.
        for (xml::Node &node : breaks)
            node.parentNode().removeChild(node);
        if (!texts.isEmpty()) {
            // The value takes the formatting of the first run of the old result. The remaining
            // texts are emptied and their runs stay in place.
            setTextWithBreaks(story.document, texts.first(), *value);
            for (qsizetype i = 1; i < texts.size(); ++i)
                texts[i].setText(QString());
        } else {
            // A field without a shown result gets one: a run with the text (and, for a complex field
            // without a separator, the separator before it).
            xml::Node run = newWordElement(story.document, QStringLiteral("r"));
            xml::Node t = run.appendChild(newWordElement(story.document, QStringLiteral("t")));
            setTextWithBreaks(story.document, t, *value);
            if (complex) {
                // New runs go directly before the run that holds the end mark, the separator first
                // and the result second, as a field is read in the order code, separator, result,
                // end.
                xml::Node end = complex->endRun;
                xml::Node parent = end.parentNode();
                if (complex->separateRun.isNull()) {
                    xml::Node separateRun = newWordElement(story.document, QStringLiteral("r"));
                    xml::Node separate = newWordElement(story.document, QStringLiteral("fldChar"));
                    // The literal prefix fits here because newWordElement() declares it on this
                    // very element.
                    separate.setAttribute(QStringLiteral("w:fldCharType"), QStringLiteral("separate"));
                    separateRun.appendChild(separate);
                    parent.insertBefore(separateRun, end);
                }
                parent.insertBefore(run, end);
            } else {
                simple.appendChild(run);
            }
        }
        story.modified = true;
        // Counts each field that was given its value, also when the text was the same before.
        ++count;
    });
    for (EmbeddedDocument &e : d->embedded)
        count += e.document->refreshPropertyFields(properties, codeMarker);
    return count;
}

int WordDocument::replacePlaceholders(const QList<std::pair<QString, QString>> &placeholders)
{
    int count = 0;
    // All placeholders in one pass, so that a value holding another placeholder is kept as it is.
    const TextRunReplacer replacer(placeholders);
    for (Story &story : d->stories) {
        QList<xml::Node> paragraphs;
        collectParagraphs(story.document.documentElement(), paragraphs);
        // Each paragraph is searched alone, so a placeholder does not match across a paragraph
        // end. Text of a text box belongs to its inner paragraph only and is not replaced twice.
        for (const xml::Node &paragraph : std::as_const(paragraphs)) {
            QList<xml::Node> texts;
            QList<TextRunReplacer::Piece> pieces;
            collectPieces(paragraph, texts, pieces);
            if (pieces.isEmpty())
                continue;
            // Kept for the comparison below, because apply() changes the pieces in place.
            const QList<TextRunReplacer::Piece> before = pieces;
            const int replaced = replacer.apply(pieces);
            if (replaced == 0)
                continue;
            // apply() alters texts but neither the number nor the order of the pieces, so index i
            // still leads to the right node.
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                // Runs whose text did not change are not rewritten. A value with line ends gets
                // its breaks inside the run where the match started.
                if (!texts.at(i).isNull() && pieces.at(i).text != before.at(i).text)
                    setTextWithBreaks(story.document, texts.at(i), pieces.at(i).text);
            }
            story.modified = true;
            count += replaced;
        }
    }
    for (EmbeddedDocument &e : d->embedded)
        count += e.document->replacePlaceholders(placeholders);
    return count;
}

QString WordDocument::visibleText() const
{
    QStringList lines;
    for (const Story &story : d->stories) {
        QList<xml::Node> paragraphs;
        collectParagraphs(story.document.documentElement(), paragraphs);
        for (const xml::Node &paragraph : std::as_const(paragraphs)) {
            QList<xml::Node> texts;
            QList<TextRunReplacer::Piece> pieces;
            collectPieces(paragraph, texts, pieces);
            QString line;
            // Tabs and breaks count here as well, so one paragraph with a w:br yields two lines in
            // the result.
            for (const TextRunReplacer::Piece &piece : std::as_const(pieces))
                line += piece.text;
            // An empty paragraph adds an empty line. Main text comes first, then headers and
            // footers; embedded documents are not included.
            lines.append(line);
        }
    }
    return lines.join(u'\n');
}

bool WordDocument::isModified() const
{
    for (const Story &story : d->stories) {
        if (story.modified)
            return true;
    }
    // Asks the nested documents too, so a change at any depth is reported until store() has run.
    for (const EmbeddedDocument &e : d->embedded) {
        if (e.document->isModified())
            return true;
    }
    return false;
}

// Brings the package in memory up to date and leaves its file alone; the file changes when the
// caller saves the package.
void WordDocument::store()
{
    for (Story &story : d->stories) {
        if (!story.modified)
            continue;
        d->package->setXmlPart(story.partName, story.document);
        story.modified = false;
    }
    for (EmbeddedDocument &e : d->embedded) {
        if (!e.document->isModified())
            continue;
        // The order matters: the nested stories go into their package, the package is saved to the
        // temporary file, and only then are that file's bytes read back.
        e.document->store();
        e.package->save();
        // save() has put a new file under this name by renaming, so it is opened afresh by name.
        QFile file(e.file->fileName());
        if (!file.open(QIODevice::ReadOnly))
            throw Error(ErrorNumber::Internal,
                        QStringLiteral("无法读回嵌入的文档，请检查临时文件夹是否可用（%1）：%2").arg(file.errorString(), e.partName));
        // The whole chunk is replaced under its old part name, so its relationship and content
        // type stay valid.
        d->package->setPart(e.partName, file.readAll());
    }
}

} // namespace pelk::office
