// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeCallTextReader.h"

#include "PelkStoredText.h"

#include <QtCore/QLatin1StringView>

#include <utility>

namespace {

// Reads the XML text of a call into a flat list of elements, without building a document. It takes
// a narrow part of XML: ASCII names without prefix, attributes, nested elements, and no text
// content, comments or further declarations. Anything else makes read() return false, which says
// that this reader does not take the text, not that the XML is wrong. One position, m_at, moves
// forward through all the read methods; after a false it is not set back, because the whole read
// ends. Elements refer to their parents by index.
constexpr int kDeepest = 3;

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isNameStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isNameChar(char16_t c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// A character the document keeps as it stands in a value: no control character (a literal tab or line
// break is turned into a blank there), no surrogate, none of the two non-characters.
bool isPlainValueChar(char16_t c)
{
    return c >= 0x20 && !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// Tests the result of a character reference. It allows more than isPlainValueChar: &#10; gives a
// line break, while a literal line break in a value ends the read.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// Null means that the attribute is absent; a present but empty one gives a pointer to an empty
// text. The pointer leads into the element and is lost when the next read() clears the list.
const QString *PdaeCallTextReader::Element::attribute(QStringView name) const
{
    for (const Attribute &a : attributes) {
        if (a.name == name)
            return &a.value;
    }
    return nullptr;
}

bool PdaeCallTextReader::read(QStringView text)
{
    // Cleared before the length test, so a refused text leaves no elements of the call before it.
    // A failure further on can leave part of the new ones.
    m_elements.clear();
    if (text.size() > pelk::storedtext::kLongestText)
        return false;
    m_text = text;
    m_at = 0;
    // A call has a few elements of a few attributes each: room for them at once, not grown one by one.
    m_elements.reserve(8);
    // The declarations the document's own writer gives; any other goes to the document.
    for (const QLatin1StringView declaration :
         {QLatin1StringView("<?xml version=\"1.0\"?>"), QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")}) {
        if (m_text.startsWith(declaration)) {
            m_at = declaration.size();
            break;
        }
    }
    skipBlanks();
    if (!readElement(-1, 0))
        return false;
    skipBlanks();
    // Anything but blanks after the root, such as a second root, makes the read fail.
    return m_at == m_text.size();
}

void PdaeCallTextReader::skipBlanks()
{
    while (m_at < m_text.size() && isBlank(m_text[m_at].unicode()))
        ++m_at;
}

// The name is a view into the text being read, so that text must outlive the elements.
bool PdaeCallTextReader::readName(QStringView &name)
{
    const qsizetype from = m_at;
    if (m_at >= m_text.size() || !isNameStart(m_text[m_at].unicode()))
        return false;
    while (m_at < m_text.size() && isNameChar(m_text[m_at].unicode()))
        ++m_at;
    // A prefix would name a namespace.
    if (m_at < m_text.size() && m_text[m_at] == u':')
        return false;
    name = m_text.sliced(from, m_at - from);
    return true;
}

bool PdaeCallTextReader::readElement(qsizetype parent, int depth)
{
    // Depth counts from 0 at the root, so root, child and grandchild are read and a fourth level
    // is refused. This also bounds the recursion.
    if (depth >= kDeepest || m_at >= m_text.size() || m_text[m_at] != u'<')
        return false;
    ++m_at;
    Element element;
    element.parent = parent;
    element.attributes.reserve(4);
    if (!readName(element.tag) || !readAttributes(element))
        return false;
    // The index is taken before the element is added and serves as parent for its children. A
    // reference would not do, since adding children can move the vector's storage.
    const qsizetype index = qsizetype(m_elements.size());
    if (parent >= 0)
        m_elements[std::size_t(parent)].hasChildren = true;
    // Kept aside because the element is moved into the list on the next line, while the closing
    // tag is compared much later.
    const QStringView tag = element.tag;
    m_elements.push_back(std::move(element));
    if (m_text.sliced(m_at).startsWith(u"/>")) {
        m_at += 2;
        return true;
    }
    if (m_at >= m_text.size() || m_text[m_at] != u'>')
        return false;
    ++m_at;
    // Blanks between children are dropped. Other text fails in readElement for lack of "<", and so
    // does a comment, because "!" starts no name.
    for (;;) {
        skipBlanks();
        if (m_text.sliced(m_at).startsWith(u"</"))
            break;
        if (!readElement(index, depth + 1))
            return false;
    }
    m_at += 2;
    QStringView closing;
    if (!readName(closing) || closing != tag)
        return false;
    skipBlanks();
    if (m_at >= m_text.size() || m_text[m_at] != u'>')
        return false;
    ++m_at;
    return true;
}

bool PdaeCallTextReader::readAttributes(Element &element)
{
    for (;;) {
        // If no blank was skipped, the attribute touches what stands before it, as in a="1"b="2",
        // and is refused.
        const qsizetype before = m_at;
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char16_t c = m_text[m_at].unicode();
        // The position stays on this character; readElement decides between "/>" and ">".
        if (c == u'>' || c == u'/')
            return true;
        if (m_at == before)
            return false; // attributes stand apart
        Attribute attribute;
        // A repeated name is refused here, so attribute() can stop at its first hit.
        if (!readName(attribute.name) || attribute.name == u"xmlns" || element.attribute(attribute.name))
            return false;
        skipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != u'=')
            return false;
        ++m_at;
        skipBlanks();
        if (!readValue(attribute.value))
            return false;
        element.attributes.push_back(std::move(attribute));
    }
}

// Reads a quoted value and leaves the position behind the closing quote. A quote of the other kind
// is ordinary content.
bool PdaeCallTextReader::readValue(QString &value)
{
    if (m_at >= m_text.size() || (m_text[m_at] != u'"' && m_text[m_at] != u'\''))
        return false;
    const char16_t quote = m_text[m_at].unicode();
    ++m_at;
    qsizetype from = m_at;
    // A value without references, the common case, is taken whole.
    {
        const char16_t *const text = reinterpret_cast<const char16_t *>(m_text.data());
        qsizetype end = m_at;
        while (end < m_text.size() && text[end] != quote && text[end] != u'&' && text[end] != u'<'
               && isPlainValueChar(text[end]))
            ++end;
        if (end < m_text.size() && text[end] == quote && value.isEmpty()) {
            value = end > m_at ? m_text.sliced(m_at, end - m_at).toString() : QStringLiteral("");
            m_at = end + 1;
            return true;
        }
    }
    // The slow way starts again at the first character, since the attempt above moved nothing. It
    // gathers the value in pieces: from marks the start of the plain stretch not yet copied.
    for (; m_at < m_text.size(); ++m_at) {
        const char16_t c = m_text[m_at].unicode();
        if (c == quote) {
            value += m_text.sliced(from, m_at - from);
            ++m_at;
            // Present, even when empty.
            if (value.isNull())
                value = QStringLiteral("");
            return true;
        }
        if (c == u'<' || !isPlainValueChar(c))
            return false;
        if (c != u'&')
            continue;
        value += m_text.sliced(from, m_at - from);
        const QStringView rest = m_text.sliced(m_at);
        static constexpr std::pair<QLatin1StringView, char16_t> named[] = {
            {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},   {QLatin1StringView("&amp;"), u'&'},
            {QLatin1StringView("&quot;"), u'"'}, {QLatin1StringView("&apos;"), u'\''},
        };
        bool found = false;
        for (const auto &[entity, ch] : named) {
            if (rest.startsWith(entity)) {
                value += QChar(ch);
                // Stops on the semicolon, which the loop's own step then passes. In a&lt;b the
                // position goes from 1 to 4, and the next plain stretch starts at 5.
                m_at += entity.size() - 1;
                found = true;
                break;
            }
        }
        if (!found) {
            if (!rest.startsWith(u"&#"))
                return false;
            const bool hex = rest.size() > 2 && rest[2] == u'x';
            qsizetype i = hex ? 3 : 2;
            char32_t code = 0;
            int digits = 0;
            for (; i < rest.size() && rest[i] != u';'; ++i, ++digits) {
                const char16_t d = rest[i].unicode();
                int v = -1;
                if (d >= u'0' && d <= u'9')
                    v = d - u'0';
                else if (hex && d >= u'a' && d <= u'f')
                    v = d - u'a' + 10;
                else if (hex && d >= u'A' && d <= u'F')
                    v = d - u'A' + 10;
                // At most 8 digits are taken, leading zeros included, so even FFFFFFFF fits the
                // 32-bit code without overflow.
                if (v < 0 || digits >= 8)
                    return false;
                // For &#x41; this gives 4 and then 4 * 16 + 1 = 65, the letter A.
                code = code * (hex ? 16 : 10) + char32_t(v);
            }
            // Refuses a reference without digits, without a semicolon, or for a character XML does
            // not allow, such as &#0;.
            if (digits == 0 || i >= rest.size() || !isXmlChar(code))
                return false;
            // A code above FFFF becomes two UTF-16 units.
            value += QString::fromUcs4(&code, 1);
            m_at += i;
        }
        from = m_at + 1;
    }
    // The text ended before the closing quote.
    return false;
}
