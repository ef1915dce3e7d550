// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfPlaceholderReplacer.h"

#include "Gb18030.h"
#include "PlaceholderMatcher.h"
#include "RtfTokenizer.h"

#include "PelkError.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <iconv.h>

#include <algorithm>

namespace pelk::richtext {

namespace {

using Kind = RtfToken::Kind;

// A stretch of visible text and the bytes it was read from.
struct Piece
{
    // The byte range in the RTF runs from begin up to but not including end. What lies between the
    // ranges of two pieces is copied unchanged by apply.
    qsizetype begin = 0;
    qsizetype end = 0;
    // Counted in UTF-16 units, so its length says nothing about the length of the byte range:
    // \'b0\'a1 is eight bytes and can be one character.
    QString text;
    bool locked = false;     // a mark (paragraph, tab ...): part of the text, never rewritten
    int uc = 1;              // \ucN in effect, for the fallback of characters written here
    bool afterBareWord = false; // the bytes before end a control word without its delimiting space
};

// What a closing brace restores. A new group starts with a copy of its parent's state, so a
// skipped group also skips the groups inside it.
struct GroupState
{
    bool skip = false;
    int uc = 1;
};

// Control words whose group holds something other than body text. From such a word to the end of
// its group nothing becomes a piece, so placeholders in headers, footers and footnotes stay as
// they are.
const QSet<QByteArray> &destinations()
{
    static const QSet<QByteArray> words{
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
        "datastore", "latentstyles", "pgdsctbl", "fldinst", "listtext", "pntext", "pntxta", "pntxtb",
        "filetbl", "revtbl", "bkmkstart", "bkmkend", "template", "docvar", "nonshppict", "shpinst", "sp",
        "sn", "sv", "atnid", "atnauthor", "xe", "tc", "userprops", "mmathPr", "passwordhash", "pnseclvl"};
    return words;
}

// Control words that stand for a character of the text. Marks are locked: a match must not span them.
bool markOf(const QByteArray &word, QString &text, bool &locked)
{
    // Breaks appear as line feeds, and cells and tabs as tab characters, so they also separate
    // words for the whole-word test.
    static const QHash<QByteArray, std::pair<char16_t, bool>> marks{
        {"par", {u'\n', true}},     {"line", {u'\n', true}},   {"sect", {u'\n', true}},
        {"page", {u'\n', true}},    {"column", {u'\n', true}}, {"cell", {u'\t', true}},
        {"row", {u'\n', true}},     {"tab", {u'\t', true}},    {"emdash", {u'\u2014', true}},
        {"endash", {u'\u2013', true}}, {"lquote", {u'\u2018', true}}, {"rquote", {u'\u2019', true}},
        {"ldblquote", {u'\u201C', true}}, {"rdblquote", {u'\u201D', true}}, {"bullet", {u'\u2022', true}},
        {"emspace", {u'\u2003', true}}, {"enspace", {u'\u2002', true}}};
    const auto it = marks.constFind(word);
    if (it == marks.constEnd())
        return false;
    text = QString(QChar(it->first));
    locked = it->second;
    return true;
}

bool isDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 54936;
}

// Bytes of the document's code page as text (ASCII needs no converter).
QString decodeBytes(const QByteArray &bytes, int codePage)
{
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && uchar(c) < 0x80;
    if (ascii)
        return QString::fromLatin1(bytes);
    if (codePage == 936 || codePage == 54936)
        return Gb18030::decode(bytes);
    // iconv knows these code pages by names such as CP1252. When it lacks one, the bytes are read
    // as Latin-1, which gives one character per byte and cannot fail.
    iconv_t cd = iconv_open("UTF-8", QByteArray("CP" + QByteArray::number(codePage)).constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    // Four bytes of output for each byte of input leave room, as a UTF-8 character takes no more
    // than four.
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // One invalid or cut-off sequence sends the whole run of bytes to the Latin-1 reading, not
    // just the part that failed.
    if (r == size_t(-1))
        return QString::fromLatin1(bytes);
    // iconv has counted outLeft down to the unused rest: two bytes of input make a buffer of 12,
    // and with 9 left over 3 are kept.
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

// The length in bytes of the character at a position, cut to the bytes present. readPieces relies
// on that cut to see whether one more byte still belongs to a character.
qsizetype sequenceLength(const QByteArray &bytes, qsizetype at, int codePage)
{
    if (codePage == 936 || codePage == 54936)
        return Gb18030::sequenceLength(bytes, at);
    if (isDoubleByteCodePage(codePage) && uchar(bytes.at(at)) >= 0x81 && uchar(bytes.at(at)) <= 0xFE)
        return std::min(qsizetype(2), bytes.size() - at);
    return 1;
}

// True when nothing delimits the control word from the bytes after it. Writing "e" right after a
// bare \b would make it \be, a different word.
bool endsBare(const RtfToken &token, const QByteArray &rtf)
{
    return token.kind == Kind::ControlWord && rtf.at(token.offset + token.length - 1) != ' ';
}

// The visible pieces of the body, in byte order.
QList<Piece> readPieces(const QByteArray &rtf)
{
    // White space before the document is tolerated, but the tokens are still read from byte 0, so
    // their offsets fit the buffer that apply copies from.
    qsizetype start = 0;
    while (start < rtf.size() && (rtf.at(start) == ' ' || rtf.at(start) == '\r' || rtf.at(start) == '\n'
                                  || rtf.at(start) == '\t'))
        ++start;
    if (!rtf.mid(start).startsWith("{\\rtf"))
        throw Error(ErrorNumber::Internal, QStringLiteral("该文件不是 RTF 文档。"));

    const QList<RtfToken> tokens = RtfTokenizer::tokenize(rtf);
    QList<Piece> pieces;
    QList<GroupState> stack;
    GroupState state;
    // Kept outside the group state, so \ansicpg holds for the rest of the document even after its
    // group closes.
    int codePage = 1252;
    bool groupJustOpened = false;
    qsizetype partialIndex = -1; // a text token whose first bytes were a \u fallback
    qsizetype partialSkip = 0;

    auto bareBefore = [&](qsizetype index) { return index > 0 && endsBare(tokens.at(index - 1), rtf); };

    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const RtfToken &token = tokens.at(i);
        // Remembers whether the token follows an opening brace directly. Line breaks in between do
        // not count, because they leave groupJustOpened alone.
        const bool opened = groupJustOpened;
        if (token.kind != Kind::LineBreak)
            groupJustOpened = false;
        switch (token.kind) {
        case Kind::GroupStart:
            stack.append(state);
            groupJustOpened = true;
            break;
        case Kind::GroupEnd:
            // A closing brace without a partner is ignored and the current state goes on.
            if (!stack.isEmpty())
                state = stack.takeLast();
            break;
        case Kind::LineBreak:
        case Kind::Binary:
            break;
        case Kind::ControlSymbol:
            if (token.symbol == '*' && opened) {
                // A group that opens with \* is skipped whatever word follows, so unknown
                // extensions do not leak into the text.
                state.skip = true;
            } else if (!state.skip) {
                // Escaped backslashes and braces are ordinary characters that may be part of a
                // match. The non-breaking space and hyphen below are locked like the marks.
                if (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}')
                    pieces.append({token.offset, token.offset + token.length, QString(QChar(token.symbol)), false,
                                   state.uc, bareBefore(i)});
                else if (token.symbol == '~')
                    pieces.append({token.offset, token.offset + token.length, QString(QChar(0xA0)), true, state.uc,
                                   false});
                else if (token.symbol == '_')
                    pieces.append({token.offset, token.offset + token.length, QString(QChar(0x2011)), true,
                                   state.uc, false});
            }
            break;
        case Kind::ControlWord: {
            if (destinations().contains(token.word)) {
                state.skip = true;
                break;
            }
            if (token.word == "uc" && token.hasParameter) {
                // A negative count is taken as 0, so no fallback is skipped.
                state.uc = qMax(0, token.parameter);
                break;
            }
            if (token.word == "ansicpg" && token.hasParameter) {
                codePage = token.parameter;
                break;
            }
            if (state.skip)
                break;
            // The parameter is a signed 16-bit number: -10179 means 65536 - 10179 = 55357, the
            // UTF-16 unit D83D.
            if (token.word == "u" && token.hasParameter) {
                // The character, then \ucN fallback characters that only readers without \u show.
                const char16_t unit = char16_t(token.parameter < 0 ? token.parameter + 65536 : token.parameter);
                qsizetype end = token.offset + token.length;
                int left = state.uc;
                qsizetype j = i + 1;
                while (left > 0 && j < tokens.size()) {
                    const RtfToken &t = tokens.at(j);
                    if (t.kind == Kind::GroupStart || t.kind == Kind::GroupEnd)
                        break;
                    if (t.kind == Kind::LineBreak) {
                        ++j;
                        continue;
                    }
                    if (t.kind == Kind::Text) {
                        const qsizetype take = std::min(qsizetype(left), t.length);
                        left -= int(take);
                        end = t.offset + take;
                        if (take < t.length) {
                            partialIndex = j;
                            partialSkip = take;
                            break;
                        }
                    } else {
                        // Any other token, such as a hex escape or a control word, counts as one
                        // fallback character whatever its length.
                        --left;
                        end = t.offset + t.length;
                    }
                    ++j;
                }
                // The fallback lies inside the piece's range, so replacing the character removes
                // it too. A character beyond U+FFFF arrives as two pieces, one for each surrogate.
                pieces.append({token.offset, end, QString(QChar(unit)), false, state.uc, bareBefore(i)});
                // The loop's own step then lands on token j, which is the partly used text token
                // if there is one.
                i = j - 1;
                break;
            }
            QString text;
            bool locked = false;
            // Control words that are no marks only set formatting; they give no piece and
            // therefore survive every replacement.
            if (markOf(token.word, text, locked))
                pieces.append({token.offset, token.offset + token.length, text, locked, state.uc, false});
            break;
        }
        case Kind::HexByte: {
            if (state.skip)
                break;
            QByteArray bytes(1, char(token.byte));
            qsizetype end = token.offset + token.length;
            qsizetype j = i + 1;
            // A double-byte character is two (GB18030: up to four) escapes in a row.
            while (j < tokens.size() && tokens.at(j).kind == Kind::HexByte) {
                // Takes the next byte only if the character is longer than what has been gathered.
                // In code page 936, B0 then A1 measures 2 against 1 and is taken; a third byte
                // still measures 2 against 2 and is left for the next piece. In code page 1252 the
                // loop stops at once.
                QByteArray probe = bytes;
                probe.append(char(tokens.at(j).byte));
                if (sequenceLength(probe, 0, codePage) <= bytes.size())
                    break;
                bytes = probe;
                end = tokens.at(j).offset + tokens.at(j).length;
                ++j;
            }
            pieces.append({token.offset, end, decodeBytes(bytes, codePage), false, state.uc, bareBefore(i)});
            i = j - 1;
            break;
        }
        case Kind::Text: {
            if (state.skip)
                break;
            const qsizetype skip = (i == partialIndex) ? partialSkip : 0;
            if (skip >= token.length)
                break;
            const qsizetype begin = token.offset + skip;
            // After a skipped fallback the byte before this piece belongs to that fallback, so no
            // control word can run into the new text.
            pieces.append({begin, token.offset + token.length,
                           decodeBytes(rtf.mid(begin, token.length - skip), codePage), false, state.uc,
                           skip == 0 && bareBefore(i)});
            break;
        }
        }
    }
    return pieces;
}

// Writes one byte as RTF's hex escape, 0xB0 as \'b0. The escape has a fixed length, so no
// delimiter is needed after it.
QByteArray hexEscape(uchar byte)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray out("\\'");
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 0xF]);
    return out;
}

// Text written as RTF in the place of a piece, leaving \uc as it found it.
QByteArray encodePiece(const QString &text, int uc, bool afterBareWord)
{
    QByteArray out;
    bool needDelimiter = afterBareWord; // a plain character here would lengthen the control word before
    int currentUc = uc;
    // The delimiting space is put off until it is known what follows: a backslash ends the word by
    // itself, a plain character does not.
    auto controlWord = [&](const QByteArray &word) {
        out += word;
        needDelimiter = true;
    };
    auto setUc = [&](int n) {
        if (n != currentUc) {
            controlWord("\\uc" + QByteArray::number(n));
            currentUc = n;
        }
    };
    const QList<uint> codePoints = text.toUcs4();
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const uint cp = codePoints.at(i);
        if (cp < 0x80) {
            setUc(uc); // back to the group's count as soon as the characters are ASCII again
            if (cp == '\\' || cp == '{' || cp == '}') {
                out += '\\';
                out += char(cp);
                needDelimiter = false;
            } else if (cp == '\t') {
                controlWord("\\tab");
            } else if (cp == '\r' || cp == '\n') {
                // A carriage return with its line feed makes one break, not two.
                if (cp == '\r' && i + 1 < codePoints.size() && codePoints.at(i + 1) == '\n')
                    ++i;
                // A break inside a value becomes \line rather than \par, so the text stays in its
                // paragraph.
                controlWord("\\line");
            } else if (cp >= 0x20) {
                // The reader swallows this space as the delimiter, so a value that itself starts
                // with a space needs both.
                if (needDelimiter)
                    out += ' ';
                out += char(cp);
                needDelimiter = false;
            }
            continue;
        }
        const QByteArray fallback = Gb18030::encode(QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1));
        auto unicode = [&](uint unit) {
            // Units above 7FFF are written as negative numbers: FF0C, 65292, becomes -244.
            const int value = unit > 0x7FFF ? int(unit) - 65536 : int(unit);
            out += "\\u" + QByteArray::number(value);
            needDelimiter = true;
        };
        setUc(int(fallback.size()));
        if (cp > 0xFFFF) {
            unicode(QChar::highSurrogate(cp));
            for (const char b : fallback)
                out += hexEscape(uchar(b));
            needDelimiter = fallback.isEmpty();
            setUc(0);
            unicode(QChar::lowSurrogate(cp));
        } else {
            unicode(cp);
            for (const char b : fallback)
                out += hexEscape(uchar(b));
            needDelimiter = fallback.isEmpty();
        }
    }
    setUc(uc);
    // Ends an open control word before source bytes follow. For an empty text after a bare word,
    // this space is all that is written.
    if (needDelimiter)
        out += ' ';
    return out;
}

} // namespace

RtfPlaceholderReplacer::RtfPlaceholderReplacer(QList<std::pair<QString, QString>> entries)
    : m_entries(std::move(entries))
{
}

// Joins the pieces into one visible text, finds the matches there and rewrites only the pieces
// they touch. This is how a placeholder split by formatting is still found. Input that is no RTF
// makes readPieces throw, with count already at 0.
QByteArray RtfPlaceholderReplacer::apply(const QByteArray &rtf, int *count) const
{
    if (count)
        *count = 0;
    const QList<Piece> pieces = readPieces(rtf);
    QString visible;
    QList<qsizetype> starts;
    for (const Piece &piece : pieces) {
        // Where each piece begins in the visible text, which leads from a match position back to
        // its piece.
        starts.append(visible.size());
        visible += piece.text;
    }
    const auto touchesMark = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = 0; k < pieces.size(); ++k) {
            // Two half-open ranges overlap when each begins before the other ends, so a mark right
            // beside a match does not reject it.
            const qsizetype s = starts.at(k);
            if (pieces.at(k).locked && s < to && s + pieces.at(k).text.size() > from)
                return true;
        }
        return false;
    };
    const QList<PlaceholderMatcher::Match> matches =
        PlaceholderMatcher(m_entries, true).matches(visible, touchesMark);
    if (matches.isEmpty())
        return rtf;

    QByteArray out;
    // The first source byte not yet written; it moves on only when a piece is rewritten.
    qsizetype copied = 0;
    qsizetype m = 0;
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const Piece &piece = pieces.at(k);
        const qsizetype s = starts.at(k);
        const qsizetype e = s + piece.text.size();
        // Drops the matches that ended before this piece. A match reaching over several pieces
        // stays current until its last one is done; both lists are in text order, so m need not go
        // back.
        while (m < matches.size() && matches.at(m).start + matches.at(m).length <= s)
            ++m;
        if (m >= matches.size() || matches.at(m).start >= e)
            continue;
        // The piece's new text: matched characters dropped, a value where its match starts.
        QString text;
        // A second index, so that moving through this piece leaves m in place for the next.
        qsizetype mm = m;
        for (qsizetype p = s; p < e; ++p) {
            while (mm < matches.size() && matches.at(mm).start + matches.at(mm).length <= p)
                ++mm;
            if (mm < matches.size() && p >= matches.at(mm).start) {
                // The value goes into the piece where the match starts and takes its formatting.
                // With pieces "NA" and "ME x" and the value "Li" for NAME, the first becomes "Li"
                // and the second " x".
                if (p == matches.at(mm).start)
                    text += matches.at(mm).value;
                continue;
            }
            text += visible.at(p);
        }
        // A value equal to the text it replaces leaves the source bytes as they are.
        if (text == piece.text)
            continue;
        // Brings along everything since the last rewritten piece: control words, braces, skipped
        // groups and untouched pieces, byte for byte.
        out += rtf.mid(copied, piece.begin - copied);
        out += encodePiece(text, piece.uc, piece.afterBareWord);
        copied = piece.end;
    }
    out += rtf.mid(copied);
    // Counts matches, not rewritten pieces, so a placeholder spread over three pieces counts once.
    if (count)
        *count = int(matches.size());
    return out;
}

// Gives the very text that apply searches, marks included, and throws for input that is no RTF
// just as apply does.
QString RtfPlaceholderReplacer::visibleText(const QByteArray &rtf)
{
    QString text;
    for (const Piece &piece : readPieces(rtf))
        text += piece.text;
    return text;
}

} // namespace pelk::richtext
