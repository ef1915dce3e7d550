// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeFunctionResult.h"

#include "IPdaeDataExporter.h"
#include "PdaeColumnDataItems.h"
#include "PdaeThisUtils.h"

#include "DbRecordset.h"
#include "MemoryRecordset.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"
#include "PelkStoredText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::NodeType;

namespace {

const QString tagResult = QStringLiteral("result");
const QString tagData = QStringLiteral("data");
const QString tagRow = QStringLiteral("row");
const QString tagCol = QStringLiteral("col");
const QString attrGuid = QStringLiteral("guid");
const QString attrName = QStringLiteral("name");
const QString attrType = QStringLiteral("type");
const QString attrIndex = QStringLiteral("index");
const QString attrValue = QStringLiteral("value");
const QString attrFolder = QStringLiteral("datafolder");

// Long values move in pieces of this size, so no long value is held whole.
constexpr qint64 chunkSize = 4096;

// Room left in front of pending entries for the document's head (the XML declaration and the root's
// start tag), so that Save puts the head there instead of moving the entries.
constexpr qsizetype headRoom = 256;

// Rows written before the rest of an entry's text is reserved from their size.
constexpr qint32 sampleRows = 64;

[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

[[noreturn]] void failUnreadable(char32_t c)
{
    fail(QStringLiteral("数据库返回的数据中含有 XML 不能表示的字符，请改正这条数据：U+")
         + QStringLiteral("%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper() + u'.');
}

// Child elements of parent named tag, in document order. Entries and rows are found by comparing
// attributes while iterating: a tag never becomes part of an XPath expression.
QList<Node> childElements(const Node &parent, const QString &tag)
{
    QList<Node> out;
    if (parent.isNull())
        return out;
    for (Node n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.nodeType() == NodeType::Element && n.nodeName() == tag)
            out.append(n);
    }
    return out;
}

// An ordinary field's value in the invariant text forms; NULL as the empty text.
QString valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return pelk::conv::dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return pelk::conv::dateText(value.toDate());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return pelk::conv::flagText(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return pelk::conv::numberText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return pelk::conv::numberText(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

qint32 digitOf(char16_t c, bool hex)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The first character XML 1.0 cannot carry, raw or as a character reference ("&#xB;"). The writers
// escape markup and cut values at NUL, so such a character is the one thing that can keep their text
// from reading back. (A lone surrogate is written as U+FFFD and reads back.)
std::optional<char32_t> unreadableChar(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
            if (!isXmlChar(c))
                return c;
            continue;
        }
        if (c != u'&' || i + 1 >= text.size() || text[i + 1] != u'#')
            continue;
        const bool hex = i + 2 < text.size() && text[i + 2] == u'x';
        char32_t code = 0;
        for (qsizetype j = i + (hex ? 3 : 2); j < text.size(); ++j) {
            const qint32 digit = digitOf(text[j].unicode(), hex);
            if (digit < 0)
                break;
            // A number past the last code point stays past it.
            code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        }
        if (!isXmlChar(code))
            return code;
    }
    return std::nullopt;
}

// A field file's path; the name was checked to be a plain name, and the path must still stay in the
// folder.
QString fieldFilePath(const QString &folder, const QString &fileName)
{
    const QString path = folder + fileName;
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath()))
        fail(QStringLiteral("字段文件不在数据文件夹中：") + fileName);
    return path;
}

// The text of a result document that holds its bare root alone, as its writer gives it.
const QString &bareDocumentText()
{
    static const QString text = [] {
        Document doc;
        doc.appendChild(doc.createElement(tagResult));
        return doc.xml();
    }();
    return text;
}

// Rows of a record set are numbered with at least six digits: Photo.000001, Photo.1234567.
QString fileSuffix(qint32 rowIndex)
{
    return QStringLiteral("%1").arg(rowIndex, 6, 10, QLatin1Char('0'));
}

// What stands for c in an attribute value; empty where c stands for itself.
QLatin1StringView entityOf(char16_t c)
{
    switch (c) {
    case u'<':
        return QLatin1StringView("&lt;");
    case u'>':
        return QLatin1StringView("&gt;");
    case u'&':
        return QLatin1StringView("&amp;");
    case u'"':
        return QLatin1StringView("&quot;");
    case u'\r':
        return QLatin1StringView("&#13;");
    case u'\n':
        return QLatin1StringView("&#10;");
    case u'\t':
        return QLatin1StringView("&#9;");
    default:
        return {};
    }
}

// Data entries are written as text, exactly as the document writes its nodes, so that an entry reads
// back as the nodes it stands for: attribute values escaped as libxml2 escapes them in a UTF-8
// document, and cut at a NUL character as the C strings of the document cut them.
void appendEscaped(QString &out, QStringView value)
{
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    if (nul >= 0)
        value = value.left(nul);
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QLatin1StringView entity = entityOf(value[i].unicode());
        if (entity.isEmpty())
            continue;
        out += value.mid(from, i - from);
        out += entity;
        from = i + 1;
    }
    out += value.mid(from);
}

void appendAttribute(QString &out, const QString &name, QStringView value)
{
    out += u' ';
    out += name;
    out += QLatin1String("=\"");
    appendEscaped(out, value);
    out += u'"';
}

void appendCol(QString &out, const QString &name, QStringView value, DbaeColumnTypeEnum type)
{
    out += QLatin1String("<col");
    appendAttribute(out, attrName, name);
    appendAttribute(out, attrValue, value);
    if (type != DBAE_COLUMN_DATA)
        appendAttribute(out, attrType, pdae::ThisUtils::ColumnTypeName(type));
    out += QLatin1String("/>");
}

void appendRowStart(QString &out, qint32 index)
{
    char digits[pelk::conv::textCapacity];
    out += QLatin1String("<row index=\"");
    out += QLatin1StringView(digits, pelk::conv::writeNumberText(digits, qint64(index)));
    out += QLatin1String("\">");
}

// What a decoded text is for: written as it stands between XML tags (no markup character, no control
// character at all), or handed over as textValueText gives it (tab and line ends kept).
enum class Utf8For { Markup, Text };

// The UTF-16 form of well-formed UTF-8 decoded into to, which has room for one unit a byte; the units
// written, or -1 for any text the general way must take: a malformed or overlong sequence, a control
// character (for Text: but tab and line ends), DEL, for Markup a character written as a reference, a
// character replaced by cleanText (U+FFFE, U+FFFF), and the characters decoders may treat apart (a byte
// order mark, the other non-characters).
template <Utf8For eFor>
qsizetype decodeUtf8(const unsigned char *p, qsizetype size, char16_t *to)
{
    const char16_t *const start = to;
    const auto continued = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    for (qsizetype i = 0; i < size;) {
        // Keys, numbers and most texts are printable ASCII: eight bytes at a time while they are.
        if (eFor == Utf8For::Text && i + 8 <= size) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t del = w ^ (ones * 0x7F);
            const std::uint64_t refused = (w & high) | ((w - ones * 0x20) & ~w & high) | ((del - ones) & ~del & high);
            if (refused == 0) {
                for (qsizetype k = 0; k < 8; ++k)
                    to[k] = p[i + k];
                to += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            // DEL is replaced as the C0 controls are (cleanText).
            const bool bRefused = eFor == Utf8For::Markup
                ? c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&' || c == '"'
                : (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
            if (bRefused)
                return -1;
            *to++ = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= size || !continued(p[i + 1]))
                return -1;
            *to++ = char16_t(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= size || !continued(p[i + 1]) || !continued(p[i + 2]))
                return -1;
            const char32_t u = (char32_t(c & 0x0F) << 12) | (char32_t(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            // Overlong forms, surrogates, the byte order mark and the non-characters.
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFEFF || (u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE)
                return -1;
            *to++ = char16_t(u);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (i + 3 >= size || !continued(p[i + 1]) || !continued(p[i + 2]) || !continued(p[i + 3]))
                return -1;
            const char32_t u = (char32_t(c & 0x07) << 18) | (char32_t(p[i + 1] & 0x3F) << 12)
                | (char32_t(p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF || (u & 0xFFFE) == 0xFFFE)
                return -1;
            *to++ = QChar::highSurrogate(u);
            *to++ = QChar::lowSurrogate(u);
            i += 4;
        } else {
            return -1;
        }
    }
    return to - start;
}

// A text value of UTF-8 bytes as appendEscaped(cleanText(...)) writes it. Plain ASCII, the common case,
// goes straight into out, and so does other text of characters that stand for themselves (names in
// Chinese); anything else takes the general way.
void appendTextValue(QString &out, QByteArrayView utf8)
{
    const qsizetype mark = out.size();
    const char *p = utf8.data();
    qsizetype from = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x20 && c < 0x7F && c != '<' && c != '>' && c != '&' && c != '"')
            continue;
        if (c >= 0x80) {
            out += QLatin1StringView(p + from, i - from);
            const qsizetype at = out.size();
            out.resize(at + (utf8.size() - i));
            const qsizetype written = decodeUtf8<Utf8For::Markup>(
                reinterpret_cast<const unsigned char *>(p + i), utf8.size() - i,
                reinterpret_cast<char16_t *>(out.data() + at));
            if (written >= 0) {
                out.truncate(at + written);
                return;
            }
        }
        const QLatin1StringView entity = c < 0x80 ? entityOf(c) : QLatin1StringView();
        if (entity.isEmpty()) {
            // Beyond ASCII, or a control character cleanText replaces.
            out.truncate(mark);
            appendEscaped(out, pelk::xml::cleanText(QString::fromUtf8(utf8)));
            return;
        }
        out += QLatin1StringView(p + from, i - from);
        out += entity;
        from = i + 1;
    }
    out += QLatin1StringView(p + from, utf8.size() - from);
}

// A stored cell as appendEscaped(cleanText(valueText(value))) writes it, without a QVariant: numbers
// and stored dates go from their binary or stored forms straight into their invariant texts. A stored
// date is written with the fields it was stored with, no time zone consulted: a local time that a
// change to daylight-saving time skipped stays as stored instead of moving by an hour.
void appendCell(QString &out, const pelk::db::StoredRows::Cell &cell)
{
    using Kind = pelk::db::StoredRows::Kind;
    char text[pelk::conv::textCapacity];
    switch (cell.kind) {
    case Kind::Null:
        return;
    case Kind::Integer:
        out += QLatin1StringView(text, pelk::conv::writeNumberText(text, cell.integer));
        return;
    case Kind::Boolean:
        out += cell.integer != 0 ? u'1' : u'0';
        return;
    case Kind::Double:
        out += QLatin1StringView(text, pelk::conv::writeNumberText(text, cell.real));
        return;
    case Kind::Text:
        appendTextValue(out, cell.bytes);
        return;
    case Kind::Date: {
        pelk::conv::DateTimeFields fields;
        if (pelk::conv::readStoredDate(cell.bytes, fields) == pelk::conv::StoredDate::Date) {
            if (const qsizetype n = pelk::conv::writeDateTimeText(text, fields); n > 0) {
                out += QLatin1StringView(text, n);
                return;
            }
        }
        break;
    }
    case Kind::Bytes:
    case Kind::Variant:
        break;
    }
    appendEscaped(out, pelk::xml::cleanText(valueText(pelk::db::StoredRows::cellValue(cell))));
}

// The text an attribute value of the entry reads back as: what appendEscaped writes of it, cut at NUL.
QString heldText(QString text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// A text value of UTF-8 bytes as cleanText leaves it, cut at NUL. Most texts hold nothing cleanText
// changes (a control character, DEL, U+FFFE or U+FFFF, the last two as EF BF BE and EF BF BF), which
// the bytes tell without a look at each character decoded.
QString textValueText(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype size = utf8.size();
    bool plain = true;
    for (qsizetype i = 0; i < size && plain; ++i) {
        const unsigned char c = p[i];
        if (c < 0x20)
            plain = c == '\t' || c == '\n' || c == '\r';
        else if (c == 0x7F)
            plain = false;
        else if (c == 0xEF && i + 2 < size && p[i + 1] == 0xBF && (p[i + 2] == 0xBE || p[i + 2] == 0xBF))
            plain = false;
    }
    if (plain)
        return QString::fromUtf8(utf8);
    return heldText(pelk::xml::cleanText(QString::fromUtf8(utf8)));
}

// A stored cell as the entry's value reads back after appendCell wrote it: the same invariant forms,
// the same cleaning, no escapes.
QString cellText(const pelk::db::StoredRows::Cell &cell)
{
    using Kind = pelk::db::StoredRows::Kind;
    char text[pelk::conv::textCapacity];
    switch (cell.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QString::fromLatin1(text, pelk::conv::writeNumberText(text, cell.integer));
    case Kind::Boolean:
        return cell.integer != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Double:
        return QString::fromLatin1(text, pelk::conv::writeNumberText(text, cell.real));
    case Kind::Text:
        return textValueText(cell.bytes);
    case Kind::Date: {
        pelk::conv::DateTimeFields fields;
        if (pelk::conv::readStoredDate(cell.bytes, fields) == pelk::conv::StoredDate::Date) {
            if (const qsizetype n = pelk::conv::writeDateTimeText(text, fields); n > 0)
                return QString::fromLatin1(text, n);
        }
        break;
    }
    case Kind::Bytes:
    case Kind::Variant:
        break;
    }
    return heldText(pelk::xml::cleanText(valueText(pelk::db::StoredRows::cellValue(cell))));
}

// Latin-1 characters written over value's own characters.
void assignLatin1(QString &value, const char *text, qsizetype size)
{
    value.resize(size);
    char16_t *to = reinterpret_cast<char16_t *>(value.data());
    for (qsizetype i = 0; i < size; ++i)
        to[i] = static_cast<unsigned char>(text[i]);
}

// A stored cell's text as cellText gives it, written over value's characters: a value nothing else
// holds any more (the list copies each record's texts and lets go) keeps its block from row to row,
// so a long list makes no text block per value. A value still held elsewhere is copied first.
void assignCellText(QString &value, const pelk::db::StoredRows::Cell &cell)
{
    using Kind = pelk::db::StoredRows::Kind;
    char text[pelk::conv::textCapacity];
    switch (cell.kind) {
    case Kind::Null:
        value = QString();
        return;
    case Kind::Integer:
        assignLatin1(value, text, pelk::conv::writeNumberText(text, cell.integer));
        return;
    case Kind::Double:
        assignLatin1(value, text, pelk::conv::writeNumberText(text, cell.real));
        return;
    case Kind::Text: {
        const qsizetype size = cell.bytes.size();
        if (size == 0)
            break;
        value.resize(size);
        const qsizetype written = decodeUtf8<Utf8For::Text>(
            reinterpret_cast<const unsigned char *>(cell.bytes.data()), size, reinterpret_cast<char16_t *>(value.data()));
        if (written < 0)
            break;
        value.truncate(written);
        return;
    }
    case Kind::Date: {
        pelk::conv::DateTimeFields fields;
        if (pelk::conv::readStoredDate(cell.bytes, fields) == pelk::conv::StoredDate::Date) {
            if (const qsizetype n = pelk::conv::writeDateTimeText(text, fields); n > 0) {
                assignLatin1(value, text, n);
                return;
            }
        }
        break;
    }
    case Kind::Boolean:
    case Kind::Bytes:
    case Kind::Variant:
        break;
    }
    value = cellText(cell);
}

// A value past the reader's limit fails the read as the entry's text would: the document reader is
// asked about that value alone.
void checkLongValue(const QString &value)
{
    if (value.size() <= pelk::storedtext::kLongestText)
        return;
    QString text = QStringLiteral("<v v=\"");
    appendEscaped(text, value);
    text += QLatin1String("\"/>");
    Document doc;
    if (!doc.loadXml(text))
        fail(QStringLiteral("无法读回查询结果：") + doc.parseError());
}

// A row of ordinary columns written as the general way below writes it (appendRowStart aside), straight
// into room made in out: the columns' starts and the values of the kinds whose longest text is known
// (at most six characters a text byte, an entity each). False, out as it was, for a row of another
// cell or a text the general way must clean; then that way writes the row. Rows of many columns are
// written for every read, and each append of its own costs several times the characters it copies.
bool writeOrdinaryRow(QString &out, const QStringList &valueStarts, const QStringList &joinedStarts,
                      std::span<const pelk::db::StoredRows::Cell> cells, bool &longValue)
{
    using Kind = pelk::db::StoredRows::Kind;
    constexpr QLatin1StringView rowEnd("\"/></row>");
    // Beyond this the room is not worth making: a long text takes the general way.
    constexpr qsizetype largestRoom = 64 * 1024;
    qsizetype room = rowEnd.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        room += joinedStarts.at(qsizetype(i)).size();
        switch (cells[i].kind) {
        case Kind::Null:
            break;
        case Kind::Integer:
        case Kind::Boolean:
        case Kind::Double:
        case Kind::Date:
            room += pelk::conv::textCapacity;
            break;
        case Kind::Text:
            room += 6 * cells[i].bytes.size();
            break;
        case Kind::Bytes:
        case Kind::Variant:
            return false;
        }
        if (room > largestRoom)
            return false;
    }
    const qsizetype at = out.size();
    out.resize(at + room);
    char16_t *const base = reinterpret_cast<char16_t *>(out.data());
    char16_t *p = base + at;
    const auto copy = [&p](QStringView text) {
        std::memcpy(p, text.data(), std::size_t(text.size()) * sizeof(char16_t));
        p += text.size();
    };
    const auto widen = [&p](const char *text, qsizetype size) {
        for (qsizetype k = 0; k < size; ++k)
            *p++ = char16_t(static_cast<unsigned char>(text[k]));
    };
    const auto refuse = [&] {
        out.truncate(at);
        return false;
    };
    char text[pelk::conv::textCapacity];
    for (std::size_t i = 0; i < cells.size(); ++i) {
        copy(i == 0 ? valueStarts.at(0) : joinedStarts.at(qsizetype(i)));
        const char16_t *const valueStart = p;
        const pelk::db::StoredRows::Cell &cell = cells[i];
        switch (cell.kind) {
        case Kind::Null:
            break;
        case Kind::Integer:
            widen(text, pelk::conv::writeNumberText(text, cell.integer));
            break;
        case Kind::Boolean:
            *p++ = cell.integer != 0 ? u'1' : u'0';
            break;
        case Kind::Double:
            widen(text, pelk::conv::writeNumberText(text, cell.real));
            break;
        case Kind::Date: {
            pelk::conv::DateTimeFields fields;
            if (pelk::conv::readStoredDate(cell.bytes, fields) != pelk::conv::StoredDate::Date)
                return refuse();
            const qsizetype n = pelk::conv::writeDateTimeText(text, fields);
            if (n <= 0)
                return refuse();
            widen(text, n);
            break;
        }
        case Kind::Text: {
            const auto *bytes = reinterpret_cast<const unsigned char *>(cell.bytes.data());
            const qsizetype size = cell.bytes.size();
            for (qsizetype k = 0; k < size; ++k) {
                const unsigned char c = bytes[k];
                if (c >= 0x20 && c < 0x7F && c != '<' && c != '>' && c != '&' && c != '"') {
                    *p++ = c;
                    continue;
                }
                if (c >= 0x80) {
                    const qsizetype written = decodeUtf8<Utf8For::Markup>(bytes + k, size - k, p);
                    if (written < 0)
                        return refuse();
                    p += written;
                    break;
                }
                const QLatin1StringView entity = entityOf(c);
                if (entity.isEmpty())
                    return refuse(); // a control character cleanText replaces
                widen(entity.data(), entity.size());
            }
            break;
        }
        case Kind::Bytes:
        case Kind::Variant:
            return refuse();
        }
        if (p - valueStart > pelk::storedtext::kLongestText)
            longValue = true;
    }
    widen(rowEnd.data(), rowEnd.size());
    out.truncate(p - base);
    return true;
}

// An attribute's value as appendEscaped wrote it, from at to its closing quote (at then stands after
// it); false for text the writer does not write.
bool readAttributeText(QStringView text, qsizetype &at, QString &value)
{
    static constexpr std::pair<QLatin1StringView, char16_t> entities[] = {
        {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},  {QLatin1StringView("&amp;"), u'&'},
        {QLatin1StringView("&quot;"), u'"'}, {QLatin1StringView("&#13;"), u'\r'}, {QLatin1StringView("&#10;"), u'\n'},
        {QLatin1StringView("&#9;"), u'\t'},
    };
    value.clear();
    qsizetype from = at;
    for (qsizetype i = at; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'"') {
            value += text.sliced(from, i - from);
            at = i + 1;
            return true;
        }
        if (c != u'&')
            continue;
        value += text.sliced(from, i - from);
        const QStringView rest = text.sliced(i);
        const auto *entity = std::find_if(std::begin(entities), std::end(entities),
                                          [&](const auto &e) { return rest.startsWith(e.first); });
        if (entity == std::end(entities))
            return false;
        value += QChar(entity->second);
        i += entity->first.size() - 1;
        from = i + 1;
    }
    return false;
}

bool skip(QStringView text, qsizetype &at, QLatin1StringView expected)
{
    if (!text.sliced(at).startsWith(expected))
        return false;
    at += expected.size();
    return true;
}

// The columns of a record as the entry's text holds it (appendRowStart, then columns as appendCol
// writes them), read as PdaeColumnDataItems::Parse reads that text; false for any other text.
bool readRowText(QStringView row, PdaeColumnDataItems &items)
{
    qsizetype at = 0;
    QString index;
    if (!skip(row, at, QLatin1StringView("<row index=\"")) || !readAttributeText(row, at, index))
        return false;
    if (row.sliced(at) == u"/>")
        return true;
    if (!skip(row, at, QLatin1StringView(">")) || !row.endsWith(u"</row>"))
        return false;
    const qsizetype end = row.size() - 6;
    QString name, value, type;
    while (at < end) {
        if (!skip(row, at, QLatin1StringView("<col name=\"")) || !readAttributeText(row, at, name)
            || !skip(row, at, QLatin1StringView(" value=\"")) || !readAttributeText(row, at, value))
            return false;
        type.clear();
        if (skip(row, at, QLatin1StringView(" type=\"")) && !readAttributeText(row, at, type))
            return false;
        if (!skip(row, at, QLatin1StringView("/>")))
            return false;
        // A column without a name is no item.
        if (name.isEmpty())
            continue;
        DbaeColumnTypeEnum kind = pdae::ThisUtils::ParseColumnType(pelk::xml::trimSpaces(type));
        if (kind == DBAE_COLUMN_UNKNOWN)
            kind = DBAE_COLUMN_DATA;
        items.Add(pelk::xml::trimSpaces(name), pelk::xml::trimSpaces(value), kind);
    }
    return at == end;
}

// What follows an ordinary column's value.
constexpr QLatin1StringView valueEnd("\"/>");

// The header row of an entry and what its rows repeat, for one set of columns. A program reads the same
// few shapes call after call, so each is written once per thread and then copied.
struct HeaderShape
{
    QStringList fieldNames; // as the record set names them
    // The columns of the stored record set the shape was made from: a set sharing this very list has
    // this shape, without comparing its columns one by one.
    QList<pelk::db::MemoryRecordset::Column> columns;
    QList<qint32> types;
    bool withFolder = false;
    QString text; // the header row
    std::optional<char32_t> unreadable;
    QStringList names; // lower case
    QList<bool> binary;
    QStringList valueStarts; // an ordinary column's start tag up to its value
    // The same, behind the end of the ordinary column before it: one piece of text between two values.
    QStringList joinedStarts;
    bool longName = false;   // a name longer than a value may be
    bool anyBinary = false;
};

bool sameShape(const HeaderShape &shape, pelk::db::Recordset &rs, bool withFolder)
{
    const qint32 fieldCount = rs.fieldCount();
    if (shape.withFolder != withFolder || shape.fieldNames.size() != fieldCount)
        return false;
    if (const auto *stored = dynamic_cast<const pelk::db::MemoryRecordset *>(&rs);
        stored && fieldCount > 0 && stored->columns().constData() == shape.columns.constData()
        && stored->columns().size() == fieldCount)
        return true;
    for (qint32 i = 0; i < fieldCount; ++i) {
        const pelk::db::Field &field = rs.field(i);
        if (shape.types.at(i) != qint32(field.type()) || shape.fieldNames.at(i) != field.name())
            return false;
    }
    return true;
}

HeaderShape makeShape(pelk::db::Recordset &rs, bool withFolder)
{
    // The header: every column's lower-case name and stock type; binary and long columns travel as files.
    HeaderShape shape;
    shape.withFolder = withFolder;
    const qint32 fieldCount = rs.fieldCount();
    if (const auto *stored = dynamic_cast<const pelk::db::MemoryRecordset *>(&rs); stored && fieldCount > 0)
        shape.columns = stored->columns();
    QString &out = shape.text;
    appendRowStart(out, 0);
    for (qint32 i = 0; i < fieldCount; ++i) {
        const pelk::db::Field &field = rs.field(i);
        const qint32 type = qint32(field.type());
        shape.fieldNames.append(field.name());
        shape.types.append(type);
        shape.names.append(field.name().toLower());
        if (shape.names.last().size() > pelk::storedtext::kLongestText)
            shape.longName = true;
        shape.binary.append(pdae::ThisUtils::IsBinaryField(type));
        shape.anyBinary = shape.anyBinary || shape.binary.last();
        // Field files are named after their column ("Photo.000001"): a column named by a definition's
        // alias could otherwise name a path out of the data folder.
        if (shape.binary.last() && withFolder && !pelk::name::isValid(field.name()))
            fail(QStringLiteral("用作字段文件名的列名无效：“") + field.name()
                 + QStringLiteral("”（名称只能由 ASCII 字母、数字、“_”和“.”组成）。"));
        appendCol(out, shape.names.last(),
                  pdae::ThisUtils::StockDataTypeName(pdae::ThisUtils::StockDataTypeFromAdoType(type)),
                  shape.binary.last() ? DBAE_COLUMN_FILE : DBAE_COLUMN_DATA);
    }
    if (fieldCount == 0)
        out.insert(out.size() - 1, u'/'); // an empty element is written closed
    else
        out += QLatin1String("</row>");
    shape.unreadable = unreadableChar(out);
    for (const QString &name : std::as_const(shape.names)) {
        QString tag = QStringLiteral("<col");
        appendAttribute(tag, attrName, name);
        tag += QLatin1String(" value=\"");
        shape.valueStarts.append(tag);
        shape.joinedStarts.append(QString(valueEnd) + tag);
    }
    return shape;
}

const HeaderShape &headerShape(pelk::db::Recordset &rs, bool withFolder)
{
    constexpr std::size_t kept = 32;
    thread_local std::vector<HeaderShape> shapes; // the most recently used first
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!sameShape(shapes[i], rs, withFolder))
            continue;
        if (i > 0)
            std::rotate(shapes.begin(), shapes.begin() + qsizetype(i), shapes.begin() + qsizetype(i) + 1);
        return shapes.front();
    }
    HeaderShape shape = makeShape(rs, withFolder);
    if (shapes.size() >= kept)
        shapes.pop_back();
    shapes.insert(shapes.begin(), std::move(shape));
    return shapes.front();
}

} // namespace

PdaeFunctionResult::PdaeFunctionResult()
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeFunctionResult"));
    Reset();
}

PdaeFunctionResult::~PdaeFunctionResult() = default;

Document &PdaeFunctionResult::Doc() const
{
    if (!m_doc) {
        m_doc.emplace();
        m_doc->appendChild(m_doc->createElement(tagResult));
    }
    return *m_doc;
}

Document PdaeFunctionResult::ResultXMLDOMDoc() const
{
    try {
        Materialize();
    } catch (...) {
        m_err.SetError();
    }
    return Doc();
}

QString PdaeFunctionResult::ResultGUID() const
{
    return !m_doc || m_doc->documentElement().isNull() ? QString() : m_doc->documentElement().attribute(attrGuid);
}

void PdaeFunctionResult::SetResultGUID(const QString &value)
{
    Doc().documentElement().setAttribute(attrGuid, value);
}

QString PdaeFunctionResult::ResultName() const
{
    return !m_doc || m_doc->documentElement().isNull() ? QString() : m_doc->documentElement().attribute(attrName);
}

void PdaeFunctionResult::SetResultName(const QString &value)
{
    Doc().documentElement().setAttribute(attrName, value);
}

void PdaeFunctionResult::Reset()
{
    // A new document, made when first needed: a holder of the old one keeps it unchanged.
    m_doc.reset();
    ClearPending();
    m_err.Clear();
}

Node PdaeFunctionResult::FindEntry(const QString &sGUID) const
{
    Materialize();
    for (const Node &entry : childElements(Doc().documentElement(), tagData)) {
        if (entry.attribute(attrGuid) == sGUID)
            return entry;
    }
    return {};
}

Node PdaeFunctionResult::FindRow(const QString &sGUID, qint32 nRowIndex) const
{
    const QString index = QString::number(nRowIndex);
    for (const Node &row : childElements(FindEntry(sGUID), tagRow)) {
        if (row.hasAttribute(attrIndex) && row.attribute(attrIndex) == index)
            return row;
    }
    return {};
}

bool PdaeFunctionResult::AnswersFromText() const
{
    // With a value past the reader's limit, or a character it refuses, the text is read as the
    // document would be, so that it fails the same way. The reader takes a text of any length.
    const QStringView pending = PendingEntries();
    return !pending.isEmpty() && !m_pendingUnreadable
        && std::none_of(m_textEntries.cbegin(), m_textEntries.cend(), [](const TextEntry &e) { return e.longValue; })
        && (!m_doc || m_doc->documentElement().firstChild().isNull());
}

const PdaeFunctionResult::TextEntry *PdaeFunctionResult::FindTextEntry(const QString &sGUID) const
{
    for (const TextEntry &entry : m_textEntries) {
        if (entry.guid == sGUID)
            return &entry;
    }
    return nullptr;
}

QStringView PdaeFunctionResult::TextOf(qsizetype start, qsizetype end) const
{
    return PendingEntries().sliced(start, end - start);
}

DbaeResultTypeEnum PdaeFunctionResult::GetResultType(const QString &sDataGUID)
{
    if (AnswersFromText()) {
        m_err.Clear();
        return FindTextEntry(sDataGUID) ? DBAE_OUTPUT_DATA : DBAE_OUTPUT_UNKNOWN;
    }
    return pelk::guard(m_err, DBAE_OUTPUT_UNKNOWN, [&] {
        const Node entry = FindEntry(sDataGUID);
        if (entry.isNull())
            return DBAE_OUTPUT_UNKNOWN;
        return pdae::ThisUtils::ParseResultType(entry.attribute(attrType));
    });
}

void PdaeFunctionResult::RaiseResultError(const QString &sDataGUID)
{
    if (GetResultType(sDataGUID) != DBAE_OUTPUT_ERROR)
        return;
    QString number;
    QString description;
    QString source;
    if (const auto row = GetResultDataItem(sDataGUID, 0)) {
        number = row->GetItemValueByName(QStringLiteral("number"));
        source = row->GetItemValueByName(QStringLiteral("source"));
        description = row->GetItemValueByName(QStringLiteral("description"));
    }
    // An error entry is a failure whatever it holds: a number 0 would read as "no error" to whoever
    // records it, so it becomes -1, and an entry without any text still says what happened.
    qint32 errorNumber = pelk::conv::toInt32(pelk::conv::val(number)).value_or(pelk::ErrorNumber::Internal);
    if (errorNumber == 0)
        errorNumber = pelk::ErrorNumber::Internal;
    if (description.isEmpty() && source.isEmpty())
        description = QStringLiteral("数据库函数调用失败，但没有给出原因。");
    throw pelk::Error(errorNumber, description, source);
}

qint32 PdaeFunctionResult::GetResultInfoValue(const QString &sDataGUID)
{
    if (GetResultType(sDataGUID) != DBAE_OUTPUT_INFO)
        return -1;
    const auto row = GetResultDataItem(sDataGUID, 0);
    return row ? pelk::conv::strToLong(row->GetItemValueByName(QStringLiteral("return")), -1) : -1;
}

qint32 PdaeFunctionResult::GetResultErrorNumber(const QString &sDataGUID)
{
    if (GetResultType(sDataGUID) != DBAE_OUTPUT_ERROR)
        return 0;
    const auto row = GetResultDataItem(sDataGUID, 0);
    return row ? pelk::conv::strToLong(row->GetItemValueByName(QStringLiteral("number")), 0) : 0;
}

qint32 PdaeFunctionResult::GetResultDataCount(const QString &sDataGUID)
{
    return pelk::guard(m_err, -1, [&] {
        if (AnswersFromText()) {
            const TextEntry *entry = FindTextEntry(sDataGUID);
            if (!entry)
                fail(QStringLiteral("Specified data not found - ") + sDataGUID + u'.');
            return entry->lastRow;
        }
        const QList<Node> rows = childElements(FindEntry(sDataGUID), tagRow);
        if (rows.isEmpty())
            fail(QStringLiteral("Specified data not found - ") + sDataGUID + u'.');
        return pelk::conv::strToLong(rows.last().attribute(attrIndex, QStringLiteral("0")), 0);
    });
}

std::unique_ptr<PdaeColumnDataItems> PdaeFunctionResult::GetResultDataItem(const QString &sDataGUID,
                                                                           qint32 nRowIndex)
{
    m_err.Clear();
    try {
        if (AnswersFromText() && nRowIndex == 1) {
            const TextEntry *entry = FindTextEntry(sDataGUID);
            if (!entry || entry->firstRowStart < 0)
                return nullptr;
            auto items = std::make_unique<PdaeColumnDataItems>();
            const QStringView row = TextOf(entry->firstRowStart, entry->firstRowEnd);
            if (!readRowText(row, *items))
                items->Parse(row.toString(), tagCol);
            return items;
        }
        const Node row = FindRow(sDataGUID, nRowIndex);
        if (row.isNull())
            return nullptr;
        return ParseRowElement(row);
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

std::unique_ptr<PdaeColumnDataItems> PdaeFunctionResult::ParseRowElement(const Node &row)
{
    auto items = std::make_unique<PdaeColumnDataItems>();
    items->Parse(row.xml(), tagCol);
    return items;
}

QString PdaeFunctionResult::GetResultDataItemXml(const QString &sDataGUID, qint32 nRowIndex)
{
    m_err.Clear();
    try {
        if (AnswersFromText() && nRowIndex == 1) {
            const TextEntry *entry = FindTextEntry(sDataGUID);
            return !entry || entry->firstRowStart < 0 ? QString()
                                                      : TextOf(entry->firstRowStart, entry->firstRowEnd).toString();
        }
        const Node row = FindRow(sDataGUID, nRowIndex);
        return row.isNull() ? QString() : row.xml();
    } catch (...) {
        m_err.SetError();
        return {};
    }
}

QString PdaeFunctionResult::GetResultDataXml(const QString &sDataGUID)
{
    m_err.Clear();
    try {
        if (AnswersFromText()) {
            const TextEntry *entry = FindTextEntry(sDataGUID);
            if (!entry)
                fail(QStringLiteral("Specified data not found."));
            return TextOf(entry->start, entry->end).toString();
        }
        const Node entry = FindEntry(sDataGUID);
        if (entry.isNull())
            fail(QStringLiteral("Specified data not found."));
        return entry.xml();
    } catch (...) {
        m_err.SetError();
        return {};
    }
}

bool PdaeFunctionResult::ChangeResultDataGUID(const QString &sDataGUID, const QString &sNewGUID)
{
    return pelk::guard(m_err, false, [&] {
        Node entry = FindEntry(sDataGUID);
        if (entry.isNull())
            fail(QStringLiteral("Specified data not found."));
        entry.setAttribute(attrGuid, sNewGUID);
        return true;
    });
}

Node PdaeFunctionResult::AppendResultData(const QString &sGUID, DbaeResultTypeEnum eType, const QString &sFolder)
{
    // Entries stay in the order they were added: text entries go into the document first.
    Materialize();
    Node root = Doc().documentElement();
    return AppendDataElement(root, sGUID, eType, sFolder);
}

Node PdaeFunctionResult::AppendDataElement(Node &parent, const QString &sGUID, DbaeResultTypeEnum eType,
                                           const QString &sFolder)
{
    Node entry = parent.appendChild(parent.ownerDocument().createElement(tagData));
    entry.setAttribute(attrGuid, sGUID);
    entry.setAttribute(attrType, pdae::ThisUtils::ResultTypeName(eType));
    if (!sFolder.isEmpty())
        entry.setAttribute(attrFolder, sFolder);
    return entry;
}

void PdaeFunctionResult::RemoveResultData(const QString &sGUID)
{
    Materialize();
    Node root = Doc().documentElement();
    for (const Node &entry : childElements(root, tagData)) {
        if (entry.attribute(attrGuid) == sGUID)
            root.removeChild(entry);
    }
}

Node PdaeFunctionResult::AppendRowElement(Node &parent, qint32 nIndex)
{
    Node row = parent.appendChild(parent.ownerDocument().createElement(tagRow));
    row.setAttribute(attrIndex, QString::number(nIndex));
    return row;
}

void PdaeFunctionResult::AppendColElement(Node &row, const QString &sName, const QString &sValue,
                                          DbaeColumnTypeEnum eType)
{
    Node col = row.appendChild(row.ownerDocument().createElement(tagCol));
    col.setAttribute(attrName, sName);
    col.setAttribute(attrValue, sValue);
    if (eType != DBAE_COLUMN_DATA)
        col.setAttribute(attrType, pdae::ThisUtils::ColumnTypeName(eType));
}

std::optional<char32_t> PdaeFunctionResult::AppendEntryText(QString &out, const QString &sGUID,
                                                            DbaeResultTypeEnum eType, pelk::db::Recordset &rs,
                                                            const QString &sFolder, TextEntry *entry)
{
    const qsizetype start = out.size();
    const HeaderShape &header = headerShape(rs, !sFolder.isEmpty());
    const auto *stored = dynamic_cast<const pelk::db::MemoryRecordset *>(&rs);
    if (stored) {
        // The entry's first rows get their room at once, judged by the header, whose columns a row
        // repeats with its values: otherwise the text grows several times over a row of many columns.
        const qsizetype rows = std::min<qsizetype>(stored->rowsAhead(), sampleRows);
        const qsizetype expected = out.size() + 64 + sGUID.size() + sFolder.size() + header.text.size()
            + rows * (header.text.size() + 16 * header.names.size());
        if (expected > out.capacity())
            out.reserve(expected);
    }
    out += QLatin1String("<data");
    appendAttribute(out, attrGuid, sGUID);
    appendAttribute(out, attrType, pdae::ThisUtils::ResultTypeName(eType));
    if (!sFolder.isEmpty())
        appendAttribute(out, attrFolder, sFolder);
    out += u'>';

    // Values are cleaned as they are written; only the names can hold what XML cannot carry, and every
    // name stands in the header. The entry's start tag ends in '>' and the header starts with '<', so
    // no character reference spans the two.
    std::optional<char32_t> unreadable = unreadableChar(QStringView(out).sliced(start));
    // Every value is at most as long as written; one within the bound stays within the reader's.
    bool longValue = sGUID.size() > pelk::storedtext::kLongestText || sFolder.size() > pelk::storedtext::kLongestText
        || header.longName;
    out += header.text;
    if (!unreadable)
        unreadable = header.unreadable;
    const QStringList &names = header.names;
    const QList<bool> &binary = header.binary;
    const QStringList &valueStarts = header.valueStarts;
    const QStringList &joinedStarts = header.joinedStarts;
    const qint32 fieldCount = qint32(names.size());

    // Rows a backend stored are written from their cells, without a QVariant each, a row's cells read
    // in one walk along it.
    std::vector<pelk::db::StoredRows::Cell> cells(stored ? std::size_t(fieldCount) : 0);
    const qsizetype rowsStart = out.size();
    const QString skipped = QStringLiteral("(skipped)");
    for (qint32 n = 1; !rs.atEnd(); ++n, rs.moveNext()) {
        if (n == sampleRows + 1 && stored) {
            // The rest of the entry, judged by the rows so far: one allocation instead of many, each
            // copying everything written before it.
            const qsizetype perRow = (out.size() - rowsStart) / sampleRows;
            const qsizetype expected = out.size() + (perRow + perRow / 16) * stored->rowsAhead() + 16;
            if (expected > out.capacity())
                out.reserve(expected);
        }
        if (n == 1 && entry)
            entry->firstRowStart = out.size();
        appendRowStart(out, n);
        const bool storedRow = stored && stored->storedCells(cells);
        if (storedRow && fieldCount > 0 && !header.anyBinary
            && writeOrdinaryRow(out, valueStarts, joinedStarts, cells, longValue)) {
            if (n == 1 && entry)
                entry->firstRowEnd = out.size();
            if (entry)
                entry->lastRow = n;
            continue;
        }
        // The end of an ordinary column's value is written with whatever follows it.
        bool valueOpen = false;
        for (qint32 i = 0; i < fieldCount; ++i) {
            if (!binary.at(i)) {
                out += valueOpen ? joinedStarts.at(i) : valueStarts.at(i);
                valueOpen = true;
                const qsizetype valueStart = out.size();
                pelk::db::StoredRows::Cell cell;
                if (storedRow)
                    appendCell(out, cells[std::size_t(i)]);
                else if (stored && stored->storedCell(i, cell))
                    appendCell(out, cell);
                else
                    appendEscaped(out, pelk::xml::cleanText(valueText(rs.field(i).value())));
                if (out.size() - valueStart > pelk::storedtext::kLongestText)
                    longValue = true;
                continue;
            }
            if (valueOpen) {
                out += valueEnd;
                valueOpen = false;
            }
            if (sFolder.isEmpty()) {
                appendCol(out, names.at(i), skipped, DBAE_COLUMN_FILE);
                continue;
            }
            pelk::db::Field &field = rs.field(i);
            const QString fileName = field.name() + u'.' + fileSuffix(n);
            const bool written = SaveFieldToFile(field, fieldFilePath(sFolder, fileName));
            // A field that cannot be written marks its column and the row goes on; the write's error
            // is not this operation's.
            if (!written)
                m_err.Clear();
            appendCol(out, names.at(i), fileName, written ? DBAE_COLUMN_FILE : DBAE_COLUMN_ERROR);
        }
        if (fieldCount == 0) {
            out.insert(out.size() - 1, u'/');
        } else if (valueOpen) {
            out += QLatin1String("\"/></row>");
        } else {
            out += QLatin1String("</row>");
        }
        if (n == 1 && entry)
            entry->firstRowEnd = out.size();
        if (entry)
            entry->lastRow = n;
    }
    out += QLatin1String("</data>");
    if (entry) {
        entry->longValue = longValue;
        // The document's C strings end a tag at a NUL character, as the entry's text does.
        const qsizetype nul = sGUID.indexOf(QChar(u'\0'));
        entry->guid = nul >= 0 ? sGUID.left(nul) : sGUID;
        entry->start = start;
        entry->end = out.size();
    }
    return unreadable;
}

void PdaeFunctionResult::HandRows(pelk::db::Recordset &rs, const QString &sFolder, const RowSink &cSink)
{
    const HeaderShape &header = headerShape(rs, !sFolder.isEmpty());
    // The names as the header row's attributes read back.
    QStringList names;
    names.reserve(header.names.size());
    for (const QString &name : header.names)
        names.append(heldText(name));
    if (cSink.onColumns)
        cSink.onColumns(names);
    const auto *stored = dynamic_cast<const pelk::db::MemoryRecordset *>(&rs);
    const qint32 fieldCount = qint32(names.size());
    std::vector<pelk::db::StoredRows::Cell> cells(stored ? std::size_t(fieldCount) : 0);
    QList<QString> values(fieldCount);
    const QString skipped = QStringLiteral("(skipped)");
    for (qint32 n = 1; !rs.atEnd(); ++n, rs.moveNext()) {
        const bool storedRow = stored && stored->storedCells(cells);
        for (qint32 i = 0; i < fieldCount; ++i) {
            if (!header.binary.at(i)) {
                pelk::db::StoredRows::Cell cell;
                if (storedRow)
                    assignCellText(values[i], cells[std::size_t(i)]);
                else if (stored && stored->storedCell(i, cell))
                    assignCellText(values[i], cell);
                else
                    values[i] = heldText(pelk::xml::cleanText(valueText(rs.field(i).value())));
                checkLongValue(values.at(i));
                continue;
            }
            if (sFolder.isEmpty()) {
                values[i] = skipped;
                continue;
            }
            // As the entry's text: the file named after the column and the row, a failed write left
            // to the column's type, which a row of values does not carry.
            pelk::db::Field &field = rs.field(i);
            const QString fileName = field.name() + u'.' + fileSuffix(n);
            if (!SaveFieldToFile(field, fieldFilePath(sFolder, fileName)))
                m_err.Clear();
            values[i] = heldText(fileName);
        }
        if (cSink.onRow)
            cSink.onRow(values);
    }
}

void PdaeFunctionResult::SetRowSink(const QString &sFuncGUID, RowSink cSink)
{
    m_rowSinkGuid = sFuncGUID;
    m_rowSink = std::move(cSink);
}

void PdaeFunctionResult::Materialize() const
{
    const QStringView pending = PendingEntries();
    if (pending.isEmpty())
        return;
    QString text;
    text.reserve(pending.size() + 2 * tagResult.size() + 5);
    text += u'<';
    text += tagResult;
    text += u'>';
    text += pending;
    text += QLatin1String("</");
    text += tagResult;
    text += u'>';
    Document entries;
    // Entries that do not read back stay pending, so that saving the result fails as well.
    if (!entries.loadXml(text))
        fail(QStringLiteral("无法读回查询结果：") + entries.parseError());
    ClearPending();
    Node root = Doc().documentElement();
    for (Node entry = entries.documentElement().firstChild(); !entry.isNull(); entry = entry.nextSibling())
        root.appendChild(entry);
}

QStringView PdaeFunctionResult::PendingEntries() const
{
    return QStringView(m_pending).sliced(m_pendingFrom, m_pending.size() - m_pendingFrom - m_pendingTail);
}

void PdaeFunctionResult::ClearPending() const
{
    m_textEntries.clear();
    m_pending.clear();
    m_pendingFrom = 0;
    m_pendingTail = 0;
    m_pendingUnreadable.reset();
}

void PdaeFunctionResult::AppendErrorRow(Node &entry, qint32 lErrNo, const QString &sErrMsg, const QString &sSource)
{
    Node row = AppendRowElement(entry, 0);
    AppendColElement(row, QStringLiteral("number"), QString::number(lErrNo), DBAE_COLUMN_DATA);
    AppendColElement(row, QStringLiteral("description"), sErrMsg, DBAE_COLUMN_DATA);
    AppendColElement(row, QStringLiteral("source"), sSource, DBAE_COLUMN_DATA);
}

void PdaeFunctionResult::AppendFileRow(Node &entry, const QString &sFilename)
{
    Node row = AppendRowElement(entry, 0);
    AppendColElement(row, QStringLiteral("file"), sFilename, DBAE_COLUMN_FILE);
}

bool PdaeFunctionResult::SaveFieldToFile(pelk::db::Field &field, const QString &sPath)
{
    m_err.Clear();
    if (!pdae::ThisUtils::IsBinaryField(qint32(field.type()))) {
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Not a valid field (neither binary nor long)."));
        return false;
    }
    return field.isLong() ? SaveLongFieldToFile(field, sPath) : SaveFieldValueToFile(field, sPath);
}

bool PdaeFunctionResult::SaveLongFieldToFile(pelk::db::Field &field, const QString &sPath)
{
    return pelk::guard(m_err, false, [&] {
        if (!field.isLong())
            fail(QStringLiteral("Not a valid field."));
        const qint64 size = field.actualSize();
        QSaveFile file(sPath);
        if (!file.open(QIODevice::WriteOnly))
            fail(QStringLiteral("无法写入文件，请确认有权写入并且磁盘没有满：") + sPath + QStringLiteral("（") + file.errorString() + u'）');
        qint64 written = 0;
        while (written < size) {
            const QByteArray chunk = field.getChunk(chunkSize);
            if (chunk.isEmpty())
                break;
            if (file.write(chunk) != chunk.size())
                fail(QStringLiteral("无法写入文件，请确认有权写入并且磁盘没有满：") + sPath + QStringLiteral("（") + file.errorString() + u'）');
            written += chunk.size();
        }
        if (!file.commit())
            fail(QStringLiteral("无法写入文件，请确认有权写入并且磁盘没有满：") + sPath + QStringLiteral("（") + file.errorString() + u'）');
        return true;
    });
}

bool PdaeFunctionResult::SaveFieldValueToFile(pelk::db::Field &field, const QString &sPath)
{
    return pelk::guard(m_err, false, [&] {
        if (field.isLong())
            fail(QStringLiteral("Not a valid field."));
        const QVariant value = field.value();
        QByteArray bytes;
        if (value.isValid() && !value.isNull())
            bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        QSaveFile file(sPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            fail(QStringLiteral("无法写入文件，请确认有权写入并且磁盘没有满：") + sPath + QStringLiteral("（") + file.errorString() + u'）');
        return true;
    });
}

bool PdaeFunctionResult::AddFunctionResult_Error(const QString &sFuncGUID, qint32 lErrNo, const QString &sErrMsg,
                                                 const QString &sSource)
{
    m_err.Clear();
    try {
        // Partial data the failing call left under its tag goes; entries under derived tags stay.
        RemoveResultData(sFuncGUID);
        Node entry = AppendResultData(sFuncGUID, DBAE_OUTPUT_ERROR, {});
        AppendErrorRow(entry, lErrNo, sErrMsg, sSource);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionResult::AddFunctionResult_Info(const QString &sFuncGUID, qint32 lReturnValue)
{
    return pelk::guard(m_err, false, [&] {
        Node entry = AppendResultData(sFuncGUID, DBAE_OUTPUT_INFO, {});
        Node row = AppendRowElement(entry, 0);
        AppendColElement(row, QStringLiteral("return"), QString::number(lReturnValue), DBAE_COLUMN_DATA);
        return true;
    });
}

bool PdaeFunctionResult::AddFunctionResult_Data(const QString &sFuncGUID, pelk::db::Recordset &rsResult,
                                                const QString &sDataFolder)
{
    m_err.Clear();
    try {
        const QString folder = pdae::ThisUtils::NormalizeFolderPath(sDataFolder);
        // Kept as text behind the document's entries until something reads the document: building
        // thousands of rows node by node would cost several times the read itself. A Save left the
        // root's end tag behind the entries; the next entry goes before it.
        m_pending.chop(m_pendingTail);
        m_pendingTail = 0;
        if (m_pending.isEmpty()) {
            m_pending = QString(headRoom, u' ');
            m_pendingFrom = headRoom;
        }
        const qsizetype start = m_pending.size();
        try {
            if (m_rowSink && sFuncGUID == m_rowSinkGuid) {
                const RowSink sink = std::move(*m_rowSink);
                m_rowSink.reset();
                HandRows(rsResult, folder, sink);
            }
            TextEntry entry;
            const std::optional<char32_t> unreadable =
                AppendEntryText(m_pending, sFuncGUID, DBAE_OUTPUT_DATA, rsResult, folder, &entry);
            if (!m_pendingUnreadable)
                m_pendingUnreadable = unreadable;
            entry.start -= m_pendingFrom;
            entry.end -= m_pendingFrom;
            if (entry.firstRowStart >= 0) {
                entry.firstRowStart -= m_pendingFrom;
                entry.firstRowEnd -= m_pendingFrom;
            }
            m_textEntries.push_back(std::move(entry));
        } catch (...) {
            m_pending.truncate(start);
            if (PendingEntries().isEmpty())
                ClearPending();
            throw;
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionResult::AddFunctionResult_DataFile(const QString &sFuncGUID, pelk::db::Recordset &rsResult,
                                                    const QString &sFilename, const QString &sDataFolder)
{
    m_err.Clear();
    try {
        const QString folder = pdae::ThisUtils::NormalizeFolderPath(sDataFolder);
        Node entry = AppendResultData(sFuncGUID, DBAE_OUTPUT_FILE, folder);
        // The file holds the entry, filled, as the document element of an XML file of its own; the
        // entry here only names the file.
        QString entryText;
        // The file must read back as the result itself must.
        if (const std::optional<char32_t> c = AppendEntryText(entryText, sFuncGUID, DBAE_OUTPUT_FILE, rsResult, folder))
            failUnreadable(*c);
        const QByteArray text = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
            + entryText.toUtf8() + '\n';
        QSaveFile file(sFilename);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            fail(QStringLiteral("无法写入文件，请确认有权写入并且磁盘没有满：") + sFilename + QStringLiteral("（") + file.errorString() + u'）');
        AppendFileRow(entry, sFilename);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionResult::AddFunctionResult_ExportFile(const QString &sFuncGUID, pelk::db::Recordset *rsResult,
                                                      IPdaeDataExporter &IExporter, const QString &sFilename,
                                                      const QString &sTableName, const QString &sDataFolder)
{
    m_err.Clear();
    try {
        const QString folder = pdae::ThisUtils::NormalizeFolderPath(sDataFolder);
        Node entry = AppendResultData(sFuncGUID, DBAE_OUTPUT_FILE, folder);
        QString fileName = sFilename;
        QString tableName = sTableName;
        const qint32 answer = IExporter.ExportData(rsResult, fileName, tableName, folder);
        if (answer < 0) {
            IExporter.RaiseLastError();
            // An exporter that failed without holding an error has still failed.
            fail(QStringLiteral("数据导出失败：导出程序返回 ") + QString::number(answer)
                 + QStringLiteral("，但没有给出原因。"));
        }
        AppendFileRow(entry, fileName);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionResult::Save(QString &sResult)
{
    m_err.Clear();
    sResult.clear();
    try {
        // Text entries follow the document's own: they go in before the root's end, unless something
        // stands after the root element.
        if (!PendingEntries().isEmpty() && m_doc && !(m_doc->lastChild() == m_doc->documentElement()))
            Materialize();
        // Most results never need their document: it is written as a fresh one would be.
        QString xml = m_doc ? m_doc->xml() : bareDocumentText();
        if (PendingEntries().isEmpty()) {
            if (const std::optional<char32_t> c = unreadableChar(xml))
                failUnreadable(*c);
            sResult = xml;
            return true;
        }
        const QString close = QLatin1String("</") + (m_doc ? m_doc->documentElement().nodeName() : tagResult) + u'>';
        if (xml.endsWith(close))
            xml.chop(close.size());
        else if (xml.endsWith(QLatin1String("/>")))
            xml.replace(xml.size() - 2, 2, u'>');
        else
            fail(QStringLiteral("查询结果的文档不完整。"));
        if (const std::optional<char32_t> c = unreadableChar(xml))
            failUnreadable(*c);
        if (m_pendingUnreadable)
            failUnreadable(*m_pendingUnreadable);
        // The whole result in the pending text's own buffer: the head in the room in front of the
        // entries, the end tag behind them. Saving a large result copies nothing.
        if (QStringView(m_pending).first(m_pendingFrom) != xml) {
            if (xml.size() <= m_pendingFrom) {
                const qsizetype cut = m_pendingFrom - xml.size();
                std::copy(xml.cbegin(), xml.cend(), m_pending.begin() + cut);
                m_pending.remove(0, cut); // drops the room before the head, without moving the rest
            } else {
                m_pending.replace(0, m_pendingFrom, xml);
            }
            m_pendingFrom = xml.size();
        }
        if (QStringView(m_pending).last(m_pendingTail) != close) {
            m_pending.chop(m_pendingTail);
            m_pending += close;
            m_pendingTail = close.size();
        }
        sResult = m_pending;
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionResult::ReadBack()
{
    return pelk::guard(m_err, false, [&] {
        // The engine's own text reads back unless it holds a character XML refuses, which the writer
        // noted, or is too long for the reader: only then is it read.
        if (AnswersFromText())
            return true;
        Materialize();
        return true;
    });
}

bool PdaeFunctionResult::SaveToFile(const QString &sFilename)
{
    return pelk::guard(m_err, false, [&] {
        Materialize();
        QString why;
        if (!Doc().save(sFilename, &why))
            fail(why);
        return true;
    });
}

bool PdaeFunctionResult::MergeResult(const PdaeFunctionResult &cSrcXmlResult)
{
    return pelk::guard(m_err, false, [&] {
        // Entries the source still keeps as text move on as text: a transaction of several reads then
        // costs their text, not a tree of every row built and copied. Saving checks them as it checks
        // a single call's.
        if (&cSrcXmlResult != this && !cSrcXmlResult.PendingEntries().isEmpty()
            && (!cSrcXmlResult.m_doc || childElements(cSrcXmlResult.m_doc->documentElement(), tagData).isEmpty())) {
            m_pending.chop(m_pendingTail);
            m_pendingTail = 0;
            if (m_pending.isEmpty()) {
                m_pending = QString(headRoom, u' ');
                m_pendingFrom = headRoom;
            }
            const qsizetype shift = m_pending.size() - m_pendingFrom;
            m_pending += cSrcXmlResult.PendingEntries();
            for (TextEntry entry : cSrcXmlResult.m_textEntries) {
                entry.start += shift;
                entry.end += shift;
                if (entry.firstRowStart >= 0) {
                    entry.firstRowStart += shift;
                    entry.firstRowEnd += shift;
                }
                m_textEntries.push_back(std::move(entry));
            }
            if (!m_pendingUnreadable)
                m_pendingUnreadable = cSrcXmlResult.m_pendingUnreadable;
            return true;
        }
        // The source's entries are listed first, so merging a result into itself copies each once.
        Materialize();
        cSrcXmlResult.Materialize();
        const QList<Node> entries = childElements(cSrcXmlResult.Doc().documentElement(), tagData);
        Node root = Doc().documentElement();
        for (const Node &entry : entries)
            root.appendChild(m_doc->importNode(entry, true));
        return true;
    });
}

bool PdaeFunctionResult::Parse(const QString &sXmlFuncResult)
{
    Reset();
    try {
        Document doc;
        if (!doc.loadXml(sXmlFuncResult))
            fail(QStringLiteral("Failed to load Xml Param."));
        m_doc = doc;
        return true;
    } catch (...) {
        m_err.SetError();
        m_doc.reset();
        return false;
    }
}

void PdaeFunctionResult::RaiseLastError() const
{
    m_err.Raise();
}

QString PdaeFunctionResult::GetLastError() const
{
    return m_err.GetErrorMsg();
}

QString PdaeFunctionResult::ValueText(const QVariant &value)
{
    return valueText(value);
}
