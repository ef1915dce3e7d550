// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucDataReader.h"

#include "PelkName.h"

#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Spaces only, as the lists have always trimmed names and values.
QStringView trimSpaces(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.sliced(first, last - first);
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
}

// What an open element is to the reader: searched for blocks, a block, a row of a block, an item of a
// row, or passed over with everything inside it.
enum class Role { Walk, Block, Row, Item, Skip };

struct Open
{
    Role role;
    // Walk: a "data" child was seen. Row: the first child node was seen.
    bool seen = false;
};

// Name and value as the reader holds them: views into the text, or into text the reader keeps until
// the element is handed on, so that an attribute costs no copy of its own.
using Attribute = std::pair<QStringView, QStringView>;

std::optional<QStringView> attributeOf(const std::vector<Attribute> &attributes, QStringView name)
{
    for (const Attribute &a : attributes) {
        if (a.first == name)
            return QStringView(a.second);
    }
    return std::nullopt;
}

// The rows of the text's blocks as its nodes come by, from either reader below.
class Collector
{
public:
    struct ReadRow
    {
        qsizetype block;
        QList<QString> values;
    };

    Collector(const QStringList &fields, bool everyBlock, QList<qint32> &lastPositions,
              const std::function<qint32(QStringView)> &fieldOf)
        : m_everyBlock(everyBlock)
        , m_lastPositions(lastPositions)
        , m_fieldOf(fieldOf)
        , m_values(fields.size())
        , m_taken(fields.size())
    {
    }

    void startElement(QStringView name, const std::vector<Attribute> &attributes)
    {
        Role role = Role::Skip;
        if (m_open.empty()) {
            role = name == u"data" ? Role::Block : Role::Walk;
        } else {
            Open &parent = m_open.back();
            switch (parent.role) {
            case Role::Walk:
                if (name == u"data") {
                    role = !parent.seen || m_everyBlock ? Role::Block : Role::Skip;
                    parent.seen = true;
                } else {
                    role = name == u"row" ? Role::Skip : Role::Walk;
                }
                break;
            case Role::Block:
                role = name == u"row" ? Role::Row : Role::Skip;
                break;
            case Role::Row:
                if (!parent.seen)
                    firstChildOfRow(name);
                role = name == m_itemTag ? Role::Item : Role::Skip;
                break;
            case Role::Item:
                takeItemText();
                break;
            case Role::Skip:
                break;
            }
        }
        if (role == Role::Block) {
            m_blockGuids.append(attributeOf(attributes, u"guid").value_or(QStringView()).toString());
        } else if (role == Role::Row) {
            if (attributeOf(attributes, u"index") == QStringView(u"0")) {
                role = Role::Skip;
            } else {
                m_values.fill(QString());
                m_taken.fill(false);
                m_itemCount = 0;
                m_sameOrder = true;
            }
        } else if (role == Role::Item) {
            startItem(attributes);
        }
        m_open.push_back({role});
    }

    void endElement()
    {
        const Role role = m_open.back().role;
        if (role == Role::Item)
            takeItemText();
        m_open.pop_back();
        if (role != Role::Row)
            return;
        if (!m_sameOrder) {
            m_lastNames.swap(m_names);
            m_lastPositions.swap(m_positions);
        } else if (m_itemCount < m_lastNames.size()) {
            m_lastNames.resize(m_itemCount);
            m_lastPositions.resize(m_itemCount);
        }
        m_rows.push_back({m_blockGuids.size() - 1, m_values});
    }

    void characters(QStringView text)
    {
        if (m_open.empty())
            return;
        Open &current = m_open.back();
        if (current.role == Role::Row && !current.seen && !isBlank(text)) {
            firstChildOfRow(QStringLiteral("#text"));
        } else if (current.role == Role::Item) {
            m_inItemText = true;
            m_itemText += text;
        }
    }

    // A comment or processing instruction: it ends a text run and may be a row's first child.
    void otherNode(const QString &sNodeName)
    {
        if (m_open.empty())
            return;
        if (m_open.back().role == Role::Item)
            takeItemText();
        if (m_open.back().role == Role::Row && !m_open.back().seen)
            firstChildOfRow(sNodeName);
    }

    const QStringList &blockGuids() const { return m_blockGuids; }
    std::vector<ReadRow> &rows() { return m_rows; }

private:
    void firstChildOfRow(QStringView sTag)
    {
        m_open.back().seen = true;
        // Rows of one list start alike: the tag is copied only when it changes.
        if (m_itemTag != sTag)
            m_itemTag = sTag.toString();
    }

    void startItem(const std::vector<Attribute> &attributes)
    {
        const QStringView itemName = trimSpaces(attributeOf(attributes, u"name").value_or(QStringView()));
        m_itemField = -1;
        m_itemTextTaken = false;
        m_itemText.clear();
        m_inItemText = false;
        // An item without a name is no item.
        m_itemHasValue = true;
        if (itemName.isEmpty())
            return;
        const qsizetype at = m_itemCount++;
        qint32 field = -1;
        if (m_sameOrder && at < m_lastNames.size() && m_lastNames.at(at) == itemName) {
            field = m_lastPositions.at(at);
        } else {
            if (m_sameOrder) {
                m_sameOrder = false;
                m_names = m_lastNames.first(at);
                m_positions = m_lastPositions.first(at);
            }
            field = m_fieldOf(itemName);
            m_names.append(itemName.toString());
            m_positions.append(field);
        }
        m_itemField = field;
        // A reader that adds fields as it meets them has more than it began with.
        if (field >= m_values.size()) {
            m_values.resize(field + 1);
            m_taken.resize(field + 1);
        }
        const std::optional<QStringView> value = attributeOf(attributes, u"value");
        m_itemHasValue = value.has_value();
        if (value && field >= 0 && !m_taken.at(field)) {
            m_values[field] = trimSpaces(*value).toString();
            m_taken[field] = true;
        }
    }

    // The item's first text child stands in for a missing value, blank text being no node.
    void takeItemText()
    {
        if (m_inItemText && !m_itemTextTaken && !m_itemHasValue && !isBlank(m_itemText)) {
            m_itemTextTaken = true;
            if (m_itemField >= 0 && !m_taken.at(m_itemField)) {
                m_values[m_itemField] = trimSpaces(m_itemText).toString();
                m_taken[m_itemField] = true;
            }
        }
        m_inItemText = false;
        m_itemText.clear();
    }

    bool m_everyBlock;
    QList<qint32> &m_lastPositions;
    const std::function<qint32(QStringView)> &m_fieldOf;
    std::vector<ReadRow> m_rows;
    QStringList m_blockGuids;
    std::vector<Open> m_open;
    QList<QString> m_values;
    QList<bool> m_taken;
    QList<QString> m_lastNames;
    QList<QString> m_names;
    QList<qint32> m_positions;
    // Items of the row so far, and whether they all stood where the row before had them: then the
    // row's names are that row's, and none is copied.
    qsizetype m_itemCount = 0;
    bool m_sameOrder = true;
    QString m_itemTag;
    qint32 m_itemField = -1;
    bool m_itemHasValue = false;
    bool m_itemTextTaken = false;
    QString m_itemText;
    bool m_inItemText = false;
};

// The whole text through Qt's reader: false when it is not well-formed or declares entities.
bool readWithQt(const QString &sXml, Collector &collector)
{
    QXmlStreamReader reader(sXml);
    // Names are taken as written, prefixes and all, as the document reader takes them.
    reader.setNamespaceProcessing(false);
    std::vector<Attribute> attributes;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // A document may declare no entities: the document reader refuses them as well.
            if (!reader.entityDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::StartElement: {
            attributes.clear();
            const QXmlStreamAttributes read = reader.attributes();
            for (const QXmlStreamAttribute &a : read)
                attributes.emplace_back(a.qualifiedName(), a.value());
            collector.startElement(reader.qualifiedName(), attributes);
            break;
        }
        case QXmlStreamReader::EndElement:
            collector.endElement();
            break;
        case QXmlStreamReader::Characters:
            collector.characters(reader.text());
            break;
        case QXmlStreamReader::Comment:
            collector.otherNode(QStringLiteral("#comment"));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            collector.otherNode(reader.processingInstructionTarget().toString());
            break;
        case QXmlStreamReader::EntityReference:
            // Only a declared entity is reported unresolved, and declarations are refused above.
            return false;
        default:
            break;
        }
    }
    return !reader.hasError();
}

// A reader of the plain XML the engine writes: ASCII names without prefixes, quoted attributes,
// the five named entities and character references, comments, one root. Anything else, well-formed
// or not, it leaves to Qt's reader (false); it never takes in a text Qt's reader would refuse.
class PlainReader
{
public:
    PlainReader(QStringView text, Collector &collector)
        : m_text(text)
        , m_collector(collector)
    {
    }

    bool read()
    {
        m_at = 0;
        skipDeclaration();
        bool rootSeen = false;
        std::vector<QStringView> open;
        QString run;
        while (m_at < m_text.size()) {
            if (open.empty()) {
                // Between the root and the document's edges: blanks and comments only.
                const QChar c = m_text.at(m_at);
                if (c == u' ' || c == u'\t' || c == u'\n') {
                    ++m_at;
                    continue;
                }
                if (c != u'<' || (rootSeen && !startsWith(u"<!--")))
                    return false;
            }
            const QChar c = m_text.at(m_at);
            if (c != u'<') {
                run.clear();
                if (!readText(run))
                    return false;
                m_collector.characters(run);
                continue;
            }
            if (startsWith(u"<!--")) {
                if (!skipComment())
                    return false;
                m_collector.otherNode(QStringLiteral("#comment"));
                continue;
            }
            if (startsWith(u"</")) {
                m_at += 2;
                const QStringView name = readName();
                skipBlanks();
                if (open.empty() || name != open.back() || !take(u'>'))
                    return false;
                open.pop_back();
                m_collector.endElement();
                continue;
            }
            ++m_at;
            const QStringView name = readName();
            if (name.isEmpty())
                return false;
            m_attributes.clear();
            m_owned.clear();
            bool closed = false;
            for (;;) {
                const qsizetype before = m_at;
                skipBlanks();
                if (take(u'>'))
                    break;
                if (startsWith(u"/>")) {
                    m_at += 2;
                    closed = true;
                    break;
                }
                // An attribute needs blanks before it.
                if (m_at == before)
                    return false;
                const QStringView attribute = readName();
                if (attribute.isEmpty())
                    return false;
                skipBlanks();
                if (!take(u'='))
                    return false;
                skipBlanks();
                QStringView value;
                if (!readValue(value))
                    return false;
                for (const Attribute &a : m_attributes) {
                    if (a.first == attribute)
                        return false;
                }
                m_attributes.emplace_back(attribute, value);
            }
            rootSeen = true;
            m_collector.startElement(name, m_attributes);
            if (closed)
                m_collector.endElement();
            else
                open.push_back(name);
        }
        return rootSeen && open.empty();
    }

private:
    // Compared in place: it is asked several times for every element and attribute.
    bool startsWith(QStringView what) const
    {
        return m_text.size() - m_at >= what.size() && std::equal(what.begin(), what.end(), m_text.begin() + m_at);
    }

    bool take(QChar c)
    {
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size()
               && (m_text.at(m_at) == u' ' || m_text.at(m_at) == u'\t' || m_text.at(m_at) == u'\n'))
            ++m_at;
    }

    static bool nameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
    static bool nameChar(QChar c)
    {
        return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    }

    // An ASCII name without a prefix; empty when none stands here.
    QStringView readName()
    {
        const qsizetype start = m_at;
        if (m_at >= m_text.size() || !nameStart(m_text.at(m_at)))
            return {};
        while (m_at < m_text.size() && nameChar(m_text.at(m_at)))
            ++m_at;
        // A prefix or a name going on in other letters is for Qt's reader.
        if (m_at < m_text.size() && (m_text.at(m_at) == u':' || m_text.at(m_at).unicode() >= 0x80))
            return {};
        return m_text.sliced(start, m_at - start);
    }

    // Characters every reader takes as they stand: no control character (tabs and line feeds aside;
    // a carriage return is made a line feed by readers, so it goes to Qt's), no surrogate, no
    // non-character.
    static bool plainChar(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 0x20)
            return u == u'\t' || u == u'\n';
        return !(u >= 0xD800 && u <= 0xDFFF) && u != 0xFFFE && u != 0xFFFF;
    }

    // "&...;" at m_at into out.
    bool readReference(QString &out)
    {
        static const std::pair<QStringView, QChar> named[] = {
            {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
        for (const auto &[text, c] : named) {
            if (startsWith(text)) {
                out += c;
                m_at += text.size();
                return true;
            }
        }
        if (!startsWith(u"&#"))
            return false;
        m_at += 2;
        const bool hex = take(u'x');
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_at - start < 8
               && (hex ? hexDigit(m_text.at(m_at).unicode()) : (m_text.at(m_at) >= u'0' && m_text.at(m_at) <= u'9')))
            ++m_at;
        if (m_at == start || !take(u';'))
            return false;
        bool ok = false;
        const uint code = m_text.sliced(start, m_at - 1 - start).toUInt(&ok, hex ? 16 : 10);
        // Only what the document may carry, and only characters of one unit: the rest is Qt's.
        if (!ok || code > 0xFFFF || !plainChar(QChar(char16_t(code))))
            return false;
        out += QChar(char16_t(code));
        return true;
    }

    static bool hexDigit(char16_t u) { return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'); }

    // The value at m_at as a view of the text, or of a kept copy when it holds references.
    bool readValue(QStringView &out)
    {
        if (m_at >= m_text.size() || (m_text.at(m_at) != u'"' && m_text.at(m_at) != u'\''))
            return false;
        const QChar quote = m_text.at(m_at++);
        const qsizetype start = m_at;
        qsizetype plain = m_at;
        QString *built = nullptr;
        const char16_t *text = m_text.utf16();
        const qsizetype size = m_text.size();
        while (m_at < size) {
            // Digits, letters, most signs and CJK text stand as they are: from '(' up to the
            // surrogates only '<' is markup (the quotes, '&' and the characters a reader changes lie
            // below). Most of a value is such characters, and the text of a list of thousands of
            // rows is megabytes of values.
            if (const char16_t u = text[m_at]; u >= u'(' && u < 0xD800 && u != u'<') {
                ++m_at;
                continue;
            }
            const QChar c = m_text.at(m_at);
            if (c == quote) {
                if (built) {
                    *built += m_text.sliced(plain, m_at - plain);
                    out = *built;
                } else {
                    out = m_text.sliced(start, m_at - start);
                }
                ++m_at;
                return true;
            }
            // Blanks other than spaces become spaces in a value: left to Qt's reader.
            if (c == u'<' || c == u'\t' || c == u'\n' || !plainChar(c))
                return false;
            if (c == u'&') {
                if (!built)
                    built = &m_owned.emplace_back();
                *built += m_text.sliced(plain, m_at - plain);
                if (!readReference(*built))
                    return false;
                plain = m_at;
                continue;
            }
            ++m_at;
        }
        return false;
    }

    // Text up to the next "<".
    bool readText(QString &out)
    {
        qsizetype plain = m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c == u'<')
                break;
            if (!plainChar(c) || (c == u'>' && m_at >= 2 && m_text.sliced(m_at - 2, 2) == u"]]"))
                return false;
            if (c == u'&') {
                out += m_text.sliced(plain, m_at - plain);
                if (!readReference(out))
                    return false;
                plain = m_at;
                continue;
            }
            ++m_at;
        }
        out += m_text.sliced(plain, m_at - plain);
        return true;
    }

    bool skipComment()
    {
        m_at += 4;
        const qsizetype end = m_text.indexOf(u"--", m_at);
        if (end < 0 || !m_text.sliced(end).startsWith(u"-->"))
            return false;
        for (qsizetype i = m_at; i < end; ++i) {
            if (!plainChar(m_text.at(i)))
                return false;
        }
        m_at = end + 3;
        return true;
    }

    // The declaration the engine writes, if any: version 1.0, an encoding of plain letters.
    void skipDeclaration()
    {
        if (!startsWith(u"<?xml "))
            return;
        const qsizetype end = m_text.indexOf(u"?>", m_at);
        if (end < 0)
            return;
        const QStringView inside = m_text.sliced(m_at + 6, end - m_at - 6).trimmed();
        static const QStringView forms[] = {u"version=\"1.0\"", u"version=\"1.0\" encoding=\"UTF-8\"",
                                            u"version=\"1.0\" encoding=\"utf-8\""};
        if (std::find(std::begin(forms), std::end(forms), inside) != std::end(forms))
            m_at = end + 2;
    }

    QStringView m_text;
    Collector &m_collector;
    qsizetype m_at = 0;
    std::vector<Attribute> m_attributes;
    // The values of the element read last that references made into other text.
    std::vector<QString> m_owned;
};

} // namespace

PucDataReader::PucDataReader(const QStringList &sFields)
    : m_fields(sFields)
{
}

qint32 PucDataReader::FieldOf(QStringView sName)
{
    for (qint32 i = 0; i < m_fields.size(); ++i) {
        if (pelk::name::sameText(m_fields.at(i), sName))
            return i;
    }
    if (!m_addFields)
        return -1;
    m_fields.append(sName.toString());
    return qint32(m_fields.size() - 1);
}

bool PucDataReader::Read(const QString &sDataXml, const std::function<void(QList<QString> &values)> &onRow)
{
    return Stream(sDataXml, false, [&](const QString &, QList<QString> &values) { onRow(values); });
}

bool PucDataReader::ReadBlocks(const QString &sDatasetXml, QHash<QString, PucDataRows> &cBlocks)
{
    cBlocks.clear();
    QHash<QString, PucDataRows> read;
    PucDataRows *current = nullptr;
    const bool readable = Stream(
        sDatasetXml, true,
        [&](const QString &, QList<QString> &values) { current->rows.push_back(std::move(values)); },
        [&](const QString &sGuid) {
            // A later block of the same name stands in place of an earlier one, as the data sets keep them.
            current = &read[BlockKey(sGuid)];
            current->fields = m_fields;
            current->rows.clear();
        });
    if (readable)
        cBlocks.swap(read);
    return readable;
}

bool PucDataReader::ReadAll(const QString &sDataXml, PucDataRows &cRows, bool *bFoundData)
{
    const QStringList given = m_fields;
    m_addFields = true;
    PucDataRows read;
    bool found = false;
    const bool readable = Stream(
        sDataXml, false, [&](const QString &, QList<QString> &values) { read.rows.push_back(std::move(values)); },
        [&](const QString &) { found = true; });
    m_addFields = false;
    read.fields = m_fields;
    m_fields = given;
    m_lastPositions.clear();
    if (!readable)
        return false;
    // Rows read before a later row brought a new field lack its value.
    for (QList<QString> &values : read.rows)
        values.resize(read.fields.size());
    cRows = std::move(read);
    if (bFoundData)
        *bFoundData = found;
    return true;
}

QString PucDataReader::BlockKey(const QString &sGuid)
{
    return pelk::name::asciiLower(trimSpaces(sGuid).toString());
}

bool PucDataReader::Stream(const QString &sXml, bool bEveryBlock,
                           const std::function<void(const QString &sGuid, QList<QString> &values)> &onRow,
                           const std::function<void(const QString &sGuid)> &onBlock)
{
    if (sXml.trimmed().isEmpty())
        return true;
    const std::function<qint32(QStringView)> fieldOf = [this](QStringView name) { return FieldOf(name); };
    // The engine's own answers go through the plain reader; whatever it leaves is read again whole by
    // Qt's, which alone may refuse a text.
    std::optional<Collector> collector;
    collector.emplace(m_fields, bEveryBlock, m_lastPositions, fieldOf);
    const QStringList fields = m_fields;
    if (!PlainReader(sXml, *collector).read()) {
        m_lastPositions.clear();
        m_fields = fields;
        collector.emplace(m_fields, bEveryBlock, m_lastPositions, fieldOf);
        if (!readWithQt(sXml, *collector))
            return false;
    }
    // Rows are handed on only once the whole text has proved well-formed. Blocks never nest, so
    // their rows stand in block order.
    std::vector<Collector::ReadRow> &rows = collector->rows();
    const QStringList &blockGuids = collector->blockGuids();
    auto row = rows.begin();
    for (qsizetype block = 0; block < blockGuids.size(); ++block) {
        const QString &guid = blockGuids.at(block);
        if (onBlock)
            onBlock(guid);
        for (; row != rows.end() && row->block == block; ++row)
            onRow(guid, row->values);
    }
    return true;
}
