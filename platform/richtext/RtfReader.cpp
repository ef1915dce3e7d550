// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfReader.h"

#include "Gb18030.h"
#include "RtfTokenizer.h"

#include "PelkCodePage.h"
#include "PelkError.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <set>

namespace pelk::richtext {

namespace {

using Kind = RtfToken::Kind;

// Turns RTF bytes into the blocks and character formats of a QTextDocument and returns the kinds
// of content it left out. The entry point at the end trims the input and hands it to a reader,
// which takes one token at a time and keeps a stack with one state per open group. The destination
// in that state decides whether a token is body text, part of a font or colour table, or ignored.
// Body bytes are collected raw, decoded by the code page of the current font and written in the
// current format, so pending text has to be written before the font, format or group changes.
enum class Destination { Body, Skip, FontTable, ColorTable };

// What a group keeps and a closing brace restores.
struct State
{
    // A nested group starts as a copy of its parent, so everything inside a skipped group is
    // skipped too.
    Destination destination = Destination::Body;
    int uc = 1;
    // -1 means that no font was chosen; fontNumber() then takes the \deff font.
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Index into m_colors; 0 leaves the text without an explicit colour.
    int color = 0;
    bool doubleByte = false; // \dbch: the associated properties (\ab, \ai) are the text's
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct Font
{
    QString name;
    int charset = 0;
};

// Destinations whose content is no text of the body.
const QSet<QByteArray> &skippedDestinations()
{
    // A group opened with "\*" is skipped even when its word is not listed, so the list matters
    // for words that open a group without it.
    static const QSet<QByteArray> words{
        "stylesheet", "info", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
        "themedata", "colorschememapping", "datastore", "latentstyles", "pgdsctbl", "fldinst", "listtext",
        "pntext", "pntxta", "pntxtb", "filetbl", "revtbl", "bkmkstart", "bkmkend", "template", "docvar",
        "nonshppict", "shpinst", "sp", "sn", "sv", "atnid", "atnauthor", "xe", "tc", "userprops", "mmathPr",
        "passwordhash", "pnseclvl", "falt", "panose", "fname", "annotation", "private", "objdata", "result"};
    return words;
}

// Destinations whose content is dropped and reported.
const QHash<QByteArray, RtfDropped> &reportedDestinations()
{
    // Looked up before the skipped words, so that {\*\shppict is reported although "\*" alone
    // would drop it silently.
    static const QHash<QByteArray, RtfDropped> words{
        {"pict", RtfDropped::Pictures},        {"object", RtfDropped::Pictures},
        {"shppict", RtfDropped::Pictures},     {"shp", RtfDropped::Pictures},
        {"header", RtfDropped::HeadersFooters}, {"headerl", RtfDropped::HeadersFooters},
        {"headerr", RtfDropped::HeadersFooters}, {"headerf", RtfDropped::HeadersFooters},
        {"footer", RtfDropped::HeadersFooters}, {"footerl", RtfDropped::HeadersFooters},
        {"footerr", RtfDropped::HeadersFooters}, {"footerf", RtfDropped::HeadersFooters},
        {"footnote", RtfDropped::Footnotes}};
    return words;
}

// Control words of the body that stand for a character.
const QHash<QByteArray, char16_t> &characterWords()
{
    // \line becomes U+2028, which breaks the line inside the same block. \cell becomes a tab, and
    // endRow() removes the one after the last cell.
    static const QHash<QByteArray, char16_t> words{
        {"line", u'\u2028'},   {"tab", u'\t'},         {"cell", u'\t'},        {"emdash", u'\u2014'},
        {"endash", u'\u2013'}, {"lquote", u'\u2018'},  {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'}, {"bullet", u'\u2022'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'}};
    return words;
}

// Words whose non-zero use is a form the document does not keep.
const QHash<QByteArray, RtfDropped> &reportedWords()
{
    // \field is only reported: its group stays body text, so that the \fldrslt group inside is
    // still read. A word without a parameter counts as non-zero: \li0 reports nothing, \li720
    // reports indents, \trowd reports tables.
    static const QHash<QByteArray, RtfDropped> words{
        {"trowd", RtfDropped::Tables},      {"intbl", RtfDropped::Tables},      {"row", RtfDropped::Tables},
        {"field", RtfDropped::Fields},      {"paperw", RtfDropped::PageSetup},  {"paperh", RtfDropped::PageSetup},
        {"margl", RtfDropped::PageSetup},   {"margr", RtfDropped::PageSetup},   {"margt", RtfDropped::PageSetup},
        {"margb", RtfDropped::PageSetup},   {"landscape", RtfDropped::PageSetup}, {"pgwsxn", RtfDropped::PageSetup},
        {"pghsxn", RtfDropped::PageSetup},  {"marglsxn", RtfDropped::PageSetup}, {"margrsxn", RtfDropped::PageSetup},
        {"li", RtfDropped::Indents},        {"ri", RtfDropped::Indents},        {"fi", RtfDropped::Indents},
        {"sb", RtfDropped::Indents},        {"sa", RtfDropped::Indents},        {"sl", RtfDropped::Indents},
        {"lin", RtfDropped::Indents},       {"rin", RtfDropped::Indents},       {"ls", RtfDropped::Lists},
        {"ilvl", RtfDropped::Lists},        {"strike", RtfDropped::OtherCharacterFormats},
        {"striked", RtfDropped::OtherCharacterFormats}, {"super", RtfDropped::OtherCharacterFormats},
        {"sub", RtfDropped::OtherCharacterFormats}, {"highlight", RtfDropped::OtherCharacterFormats},
        {"cb", RtfDropped::OtherCharacterFormats}, {"chcbpat", RtfDropped::OtherCharacterFormats},
        {"s", RtfDropped::Styles},          {"cs", RtfDropped::Styles}};
    return words;
}

// Maps the \fcharset of a font to a Windows code page. 0 means that the charset decides nothing
// and the caller falls back to the document's code page.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

// Pure ASCII needs no code page and takes the short way. 936 is decoded as GB18030, which extends
// it, and a code page of 0 or less counts as 1252.
QString decodeBytes(const QByteArray &bytes, int codePage)
{
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && uchar(c) < 0x80;
    if (ascii)
        return QString::fromLatin1(bytes);
    if (codePage == 936 || codePage == 54936)
        return Gb18030::decode(bytes);
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    const QByteArray name = "CP" + QByteArray::number(codePage > 0 ? codePage : 1252);
    return pelk::codepage::decode(name.constData(), bytes);
}

// Holds the state of one conversion. Bytes wait in m_bytes until their code page is needed,
// decoded text waits in m_text until its format is needed, and flush() moves both into the
// document. Paragraph ends wait in m_pendingBlock.
class Reader
{
public:
    Reader(const QByteArray &rtf, QTextDocument &document)
        : m_rtf(rtf)
        , m_document(document)
        , m_cursor(&document)
    {
    }

    // Reads the whole input and returns the dropped kinds, each once and in the order of the
    // enumeration's values, because m_dropped is a sorted set.
    QList<RtfDropped> run()
    {
        m_document.clear();
        m_cursor = QTextCursor(&m_document);
        RtfTokenizer tokenizer(m_rtf);
        // The atEnd() tests around next() make empty input, or a lone brace, fail here instead of
        // reading past the end.
        if (tokenizer.atEnd() || tokenizer.next().kind != Kind::GroupStart || tokenizer.atEnd())
            fail(QStringLiteral("开头不是“{\\rtf”"));
        const RtfToken first = tokenizer.next();
        if (first.kind != Kind::ControlWord || first.word != "rtf")
            fail(QStringLiteral("开头不是“{\\rtf”"));
        // The outermost brace was consumed above, so its state is pushed by hand. m_groupStart
        // stays false, as \rtf was already the first word of this group.
        m_stack.append(State{});
        while (!tokenizer.atEnd()) {
            const RtfToken token = tokenizer.next();
            if (m_stack.isEmpty())
                break; // bytes after the closing brace of the document are ignored
            handle(token);
        }
        // The stack empties only when the brace that opened the document is closed, so a truncated
        // file ends up here.
        if (!m_stack.isEmpty())
            fail(QStringLiteral("有一个组没有结束"));
        QList<RtfDropped> dropped;
        for (const RtfDropped d : m_dropped)
            dropped.append(d);
        return dropped;
    }

private:
    [[noreturn]] void fail(const QString &what)
    {
        m_document.clear();
        throw Error(ErrorNumber::Internal, QStringLiteral("该文本不是可读的 RTF：%1。").arg(what));
    }

    State &state() { return m_stack.last(); }

    void handle(const RtfToken &token)
    {
        switch (token.kind) {
        case Kind::GroupStart:
            flush();
            // Group tokens are handled in skipped destinations as well; otherwise the stack would
            // lose step with the braces.
            m_stack.append(state());
            m_groupStart = true;
            return;
        case Kind::GroupEnd:
            // Must come before the pop, since the text still waiting belongs to the format of the
            // group that ends.
            flush();
            // Closes the entry in {\f0 Arial;} and the last one of a table without inner groups. A
            // nested {\*\panose ...} has the destination Skip by now, so its brace leaves the
            // surrounding font entry open.
            if (state().destination == Destination::FontTable && m_fontNumber >= 0)
                endFont();
            m_stack.removeLast();
            // A fallback does not reach past the end of its group.
            m_skipFallback = 0;
            m_groupStart = false;
            return;
        // Returning before m_groupStart is cleared lets a line break stand between "{" and the
        // destination word.
        case Kind::LineBreak:
        case Kind::Binary:
            return;
        default:
            break;
        }
        const bool groupStart = std::exchange(m_groupStart, false);
        if (state().destination == Destination::Skip)
            return;
        switch (token.kind) {
        case Kind::ControlWord:
            word(token, groupStart);
            return;
        case Kind::ControlSymbol:
            symbol(token.symbol, groupStart);
            return;
        case Kind::HexByte:
            if (consumeFallback(1))
                return;
            addByte(char(token.byte));
            return;
        case Kind::Text: {
            qsizetype from = token.offset;
            const qsizetype end = token.offset + token.length;
            while (from < end && m_skipFallback > 0) {
                ++from;
                --m_skipFallback;
            }
            if (from >= end)
                return;
            if (state().destination == Destination::FontTable) {
                fontText(m_rtf.mid(from, end - from));
                return;
            }
            addBytes(m_rtf.mid(from, end - from));
            return;
        }
        default:
            return;
        }
    }

    bool consumeFallback(int count)
    {
        if (m_skipFallback <= 0)
            return false;
        m_skipFallback -= count;
        return true;
    }

    void symbol(char c, bool groupStart)
    {
        // Only marks the next control word as an ignorable destination. It is tested before the
        // fallback count, so "\*" does not use up a fallback character.
        if (c == '*') {
            if (groupStart)
                m_ignorable = true;
            return;
        }
        if (consumeFallback(1))
            return;
        switch (c) {
        // Goes in as a byte, not as text, because in a double-byte code page it can be the second
        // half of a character whose first half is already in m_bytes.
        case '\\': case '{': case '}':
            addByte(c);
            return;
        case '~':
            addText(QString(QChar(0x00A0)));
            return;
        case '_':
            addText(QString(QChar(0x2011)));
            return;
        case '-':
            return;
        case '\r': case '\n':
            paragraph();
            return;
        default:
            return;
        }
    }

    void word(const RtfToken &token, bool groupStart)
    {
        const QByteArray &w = token.word;
        const int p = token.parameter;
        // "\*" has used up the group start by the time its word arrives, so this flag carries the
        // information over to that word.
        const bool ignorable = std::exchange(m_ignorable, false);

        // A destination begins its group.
        if (groupStart || ignorable) {
            if (w == "fonttbl") {
                flush();
                state().destination = Destination::FontTable;
                return;
            }
            if (w == "colortbl") {
                flush();
                state().destination = Destination::ColorTable;
                m_colorEntry = {};
                return;
            }
            if (const auto it = reportedDestinations().constFind(w); it != reportedDestinations().constEnd()) {
                flush();
                m_dropped.insert(*it);
                state().destination = Destination::Skip;
                return;
            }
            if (w == "fldrslt")
                return; // the field's result is the text shown
            if (ignorable || skippedDestinations().contains(w)) {
                flush();
                state().destination = Destination::Skip;
                return;
            }
        }

        // The tables take their words here, before the body's handling, so that \f in the font
        // table defines a font instead of selecting one.
        if (state().destination == Destination::FontTable) {
            fontTableWord(token);
            return;
        }
        if (state().destination == Destination::ColorTable) {
            if (w == "red")
                m_colorEntry.setRed(qBound(0, p, 255));
            else if (w == "green")
                m_colorEntry.setGreen(qBound(0, p, 255));
            else if (w == "blue")
                m_colorEntry.setBlue(qBound(0, p, 255));
            // Tells an entry with components from an empty one, which endColor() stores as an
            // invalid colour.
            m_colorSet = true;
            return;
        }

        if (w == "u" && token.hasParameter) {
            if (consumeFallback(1))
                return;
            // Bytes read earlier stand before this character and must be decoded first to keep the
            // order.
            flushBytes();
            m_text.append(QChar(char16_t(p < 0 ? p + 65536 : p)));
            m_skipFallback = state().uc;
            return;
        }
        if (consumeFallback(1))
            return;

        if (const auto it = characterWords().constFind(w); it != characterWords().constEnd()) {
            // \cell is found among the character words and does not get as far as the reported
            // ones, so the table is noted here.
            if (w == "cell")
                m_dropped.insert(RtfDropped::Tables);
            addText(QString(QChar(*it)));
            return;
        }
        if (const auto it = reportedWords().constFind(w); it != reportedWords().constEnd()) {
            if (!token.hasParameter || p != 0)
                m_dropped.insert(*it);
            if (w == "row")
                endRow();
            return;
        }
        if (w == "par" || w == "sect" || w == "page") {
            paragraph();
            return;
        }
        if (w == "ansicpg" && token.hasParameter) {
            // Code page and default font belong to the document, not to State, so a closing brace
            // does not restore them.
            m_codePage = p;
            return;
        }
        if (w == "deff" && token.hasParameter) {
            m_defaultFont = p;
            return;
        }
        if (w == "uc" && token.hasParameter) {
            state().uc = qMax(0, p);
            return;
        }
        if (w == "pard") {
            setParagraph(Qt::AlignLeft);
            return;
        }
        if (w == "ql" || w == "qc" || w == "qr" || w == "qj") {
            setParagraph(w == "ql" ? Qt::Alignment(Qt::AlignLeft)
                                   : w == "qc" ? Qt::Alignment(Qt::AlignHCenter)
                                               : w == "qr" ? Qt::Alignment(Qt::AlignRight)
                                                           : Qt::Alignment(Qt::AlignJustify));
            return;
        }
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !token.hasParameter || p != 0;
        if (w == "plain") {
            // Writes the text before the reset, which would otherwise strip its format. The
            // alignment stays, as it belongs to the paragraph.
            flush();
            State &s = state();
            s.font = -1;
            s.halfPoints = 24;
            s.bold = s.italic = s.underline = false;
            s.color = 0;
            s.doubleByte = false;
        } else if (w == "f" && token.hasParameter) {
            // The font also selects the code page, so bytes read under the old font have to be
            // decoded before the number changes.
            flush();
            state().font = p;
        } else if (w == "fs" && token.hasParameter) {
            flush();
            state().halfPoints = p > 0 ? p : 24;
        } else if (w == "b") {
            flush();
            state().bold = on;
        } else if (w == "i") {
            flush();
            state().italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash") {
            flush();
            state().underline = on;
        } else if (w == "dbch" || w == "loch" || w == "hich") {
            // No flush is needed, since this flag does not affect how text is written; it only
            // decides whether \ab and \ai count.
            state().doubleByte = w == "dbch";
        } else if ((w == "ab" || w == "ai") && state().doubleByte) {
            // Writers put the bold and italic of CJK text on the associated font.
            flush();
            (w == "ab" ? state().bold : state().italic) = on;
        } else if (w == "ulnone") {
            flush();
            state().underline = false;
        } else if (w == "cf" && token.hasParameter) {
            flush();
            state().color = p;
        }
    }

    void fontTableWord(const RtfToken &token)
    {
        if (token.word == "f" && token.hasParameter) {
            // In a flat table such as {\fonttbl\f0 Arial;\f1 Symbol;} no brace separates the
            // entries, so the next \f closes the previous one.
            if (m_fontNumber >= 0)
                endFont();
            m_fontNumber = token.parameter;
            m_fontBytes.clear();
            m_fontEnded = false;
            m_fontCharset = 0;
        } else if (token.word == "fcharset" && token.hasParameter) {
            m_fontCharset = token.parameter;
        } else if (token.word == "u" && token.hasParameter && !m_fontEnded) {
            m_fontBytes.append(QString(QChar(char16_t(token.parameter < 0 ? token.parameter + 65536 : token.parameter)))
                                   .toUtf8());
            m_fontUtf8 = true;
            m_skipFallback = state().uc;
        }
    }

    // A plain ";" ends the font's name; an escaped one (\'3b) belongs to it.
    void fontText(const QByteArray &bytes)
    {
        // Whatever follows the semicolon is ignored until the next \f opens a new entry.
        if (m_fontEnded)
            return;
        const qsizetype semicolon = bytes.indexOf(';');
        m_fontBytes.append(semicolon < 0 ? bytes : bytes.left(semicolon));
        m_fontEnded = semicolon >= 0;
    }

    void endFont()
    {
        const QByteArray bytes = m_fontBytes;
        const int codePage = codePageOfCharset(m_fontCharset);
        Font font;
        font.charset = m_fontCharset;
        // The name is decoded in the code page of the font's own charset, or in that of the
        // document when the charset maps to none.
        font.name = (m_fontUtf8 ? QString::fromUtf8(bytes) : decodeBytes(bytes, codePage ? codePage : m_codePage)).trimmed();
        m_fonts.insert(m_fontNumber, font);
        // -1 means that no entry is open, which keeps a later closing brace from storing the font
        // twice.
        m_fontNumber = -1;
        m_fontBytes.clear();
        m_fontUtf8 = false;
        m_fontEnded = false;
    }

    void addByte(char c)
    {
        // In the font table a byte always joins the name, even ";", because only escaped
        // characters come here; plain text goes through fontText().
        if (state().destination == Destination::FontTable) {
            if (!m_fontEnded)
                m_fontBytes.append(c);
            return;
        }
        if (state().destination == Destination::ColorTable) {
            if (c == ';')
                endColor();
            return;
        }
        // Not decoded yet: the two halves of a double-byte character can arrive in separate
        // tokens, such as \'d6 and \'d0.
        m_bytes.append(c);
    }

    void addBytes(const QByteArray &bytes)
    {
        for (const char c : bytes)
            addByte(c);
    }

    void endColor()
    {
        // In {\colortbl;\red255\green0\blue0;} the first ";" has no components and stores an
        // invalid colour as entry 0, and the second stores red as entry 1, which \cf1 selects.
        m_colors.append(m_colorSet ? m_colorEntry : QColor());
        m_colorEntry = QColor(0, 0, 0);
        m_colorSet = false;
    }

    void addText(const QString &text)
    {
        if (state().destination != Destination::Body)
            return;
        // Pending bytes come before this text, so they are decoded first.
        flushBytes();
        m_text.append(text);
    }

    // Bytes of a font's code page (or the document's) become text.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        // The charset of the current font wins over \ansicpg; a font that is unknown or has an
        // unmapped charset keeps the document's code page.
        int codePage = m_codePage;
        if (const auto it = m_fonts.constFind(fontNumber()); it != m_fonts.constEnd())
            if (const int own = codePageOfCharset(it->charset))
                codePage = own;
        m_text.append(decodeBytes(m_bytes, codePage));
        m_bytes.clear();
    }

    int fontNumber() const { return m_stack.last().font >= 0 ? m_stack.last().font : m_defaultFont; }

    // Writes the text read so far in the format in force.
    void flush()
    {
        // Outside the body nothing may reach the document, and leftover bytes are discarded.
        if (m_stack.isEmpty() || state().destination != Destination::Body) {
            m_bytes.clear();
            return;
        }
        flushBytes();
        if (m_text.isEmpty())
            return;
        // Before the text is inserted, so that it lands in the new block when a paragraph mark is
        // pending.
        openParagraph();
        const State &s = state();
        QTextCharFormat format;
        if (const auto it = m_fonts.constFind(fontNumber()); it != m_fonts.constEnd() && !it->name.isEmpty())
            format.setFontFamilies({it->name});
        // Sizes come in half-points: \fs21 is 10.5 pt, and the default of 24 is 12 pt.
        format.setFontPointSize(s.halfPoints / 2.0);
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        // Index 0, an index outside the table and an empty entry all leave the foreground unset,
        // so the text keeps the default colour.
        if (s.color > 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
            format.setForeground(m_colors.at(s.color));
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    void setParagraph(Qt::Alignment alignment)
    {
        // The text read so far is written first, because flush() applies the alignment in force to
        // the block it writes to.
        flush();
        state().alignment = alignment;
    }

    // A paragraph mark ends the block; the next block opens with the next text, so that the mark
    // after the last paragraph adds no empty block.
    void openParagraph()
    {
        if (m_pendingBlock) {
            QTextBlockFormat format = m_cursor.blockFormat();
            format.setAlignment(state().alignment);
            m_cursor.insertBlock(format, m_cursor.charFormat());
            m_pendingBlock = false;
        }
        // Repeated for a block that is already open, since the alignment may have changed after
        // its first text. The value in force at the last text or at the paragraph mark wins.
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(state().alignment);
        m_cursor.setBlockFormat(format);
    }

    // A row's cells end in tabs: the last one goes with the row.
    void endRow()
    {
        if (state().destination != Destination::Body)
            return;
        // The tab of the last \cell may still be in m_text; it has to be in the document before it
        // can be found and deleted. "a\cell b\cell\row" gives "a", a tab and "b".
        flush();
        // With a mark pending, the cursor still stands in a finished paragraph, whose trailing tab
        // is not this row's.
        if (!m_pendingBlock && m_cursor.block().text().endsWith(u'\t'))
            m_cursor.deletePreviousChar();
        paragraph();
    }

    void paragraph()
    {
        if (state().destination != Destination::Body)
            return;
        flush();
        // Needed even without text: in "a\par\par b" the second mark opens the empty block between
        // the two paragraphs, and it also gives that block its alignment.
        openParagraph();
        m_pendingBlock = true;
    }

    // Text tokens carry only offset and length into this array, so it must outlive the reader and
    // be the same array the tokenizer reads.
    const QByteArray &m_rtf;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    // One entry per open group, the innermost last. state() requires it not to be empty.
    QList<State> m_stack;
    std::set<RtfDropped> m_dropped;
    QHash<int, Font> m_fonts;
    QList<QColor> m_colors;
    QColor m_colorEntry{0, 0, 0};
    bool m_colorSet = false;
    int m_fontNumber = -1;
    int m_fontCharset = 0;
    QByteArray m_fontBytes;
    bool m_fontUtf8 = false;
    bool m_fontEnded = false;
    int m_codePage = 1252;
    int m_defaultFont = 0;
    int m_skipFallback = 0;
    // True only until the first token after "{" that is neither a line break nor binary data.
    bool m_groupStart = false;
    bool m_ignorable = false;
    // A paragraph has ended but its successor is not in the document yet.
    bool m_pendingBlock = false;
    QByteArray m_bytes;
    QString m_text;
};

} // namespace

QList<RtfDropped> RtfReader::read(const QByteArray &rtf, QTextDocument &document)
{
    // A leading byte-order mark or white space is no part of the RTF.
    qsizetype start = 0;
    // The mark is removed first and white space after it. If nothing remains, run() throws because
    // there is no opening brace.
    if (rtf.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < rtf.size() && (rtf.at(start) == ' ' || rtf.at(start) == '\r' || rtf.at(start) == '\n' ||
                                  rtf.at(start) == '\t'))
        ++start;
    // A named copy, because the reader keeps only a reference to it.
    const QByteArray body = rtf.mid(start);
    Reader reader(body, document);
    try {
        return reader.run();
    } catch (...) {
        // Covers exceptions from the tokenizer or the decoders too, which do not pass through
        // fail(): the caller gets an empty document, not half of one.
        document.clear();
        throw;
    }
}

} // namespace pelk::richtext
