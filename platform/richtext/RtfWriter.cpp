// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfWriter.h"

#include "Gb18030.h"

#include <QtCore/QList>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>

#include <cmath>

namespace pelk::richtext {

namespace {

QByteArray hexByte(uchar byte)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray out("\\'");
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 15]);
    return out;
}

// One UTF-16 unit as \uN (a signed 16-bit number).
QByteArray unicodeWord(char16_t unit)
{
    // U+F0B7 is 61623, which is above 32767 and becomes 61623 - 65536 = -3913.
    const int value = unit > 32767 ? int(unit) - 65536 : int(unit);
    return "\\u" + QByteArray::number(value);
}

class Writer
{
public:
    explicit Writer(const QTextDocument &document)
        : m_document(document)
    {
    }

    QByteArray run()
    {
        QByteArray body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // \pard clears the paragraph format, which would otherwise carry over from the block
            // before.
            body += "\\pard";
            body += alignmentWord(block.blockFormat().alignment());
            body += ' ';
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid())
                    body += run(fragment.text(), fragment.charFormat());
            }
            body += "\\par\r\n";
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 " + fontName(m_fonts.at(i)) + ";}";
        // The semicolon right after \colortbl is the empty entry 0, so the first colour listed is
        // entry 1.
        out += "}\r\n{\\colortbl;";
        for (const QColor &color : m_colors)
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        out += "}\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    static QByteArray alignmentWord(Qt::Alignment alignment)
    {
        // Drops the vertical flags; a block with no horizontal flag falls through to \ql.
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignHCenter)
            return "\\qc";
        if (horizontal & Qt::AlignJustify)
            return "\\qj";
        if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
            return "\\qr";
        return "\\ql";
    }

    // The first font a run asks for gets 0, the number \deff0 in the header points to.
    int fontIndex(const QString &name)
    {
        qsizetype index = m_fonts.indexOf(name);
        if (index < 0) {
            m_fonts.append(name);
            index = m_fonts.size() - 1;
        }
        return int(index);
    }

    int colorIndex(const QColor &color)
    {
        qsizetype index = m_colors.indexOf(color);
        if (index < 0) {
            m_colors.append(color);
            index = m_colors.size() - 1;
        }
        return int(index) + 1; // entry 0 is the automatic colour
    }

    // A font name in the table: GB18030 bytes (the table's fonts are of charset 134), the table's
    // separators escaped.
    static QByteArray fontName(const QString &name)
    {
        QByteArray out;
        // Works on bytes, not characters: the second byte of a GB18030 pair can equal a backslash
        // or a brace and needs escaping as well. A semicolon becomes \'3b, as a bare one would end
        // the entry.
        for (const char c : Gb18030::encode(name)) {
            const uchar byte = uchar(c);
            if (byte >= 0x80 || c == ';' || c == '{' || c == '}' || c == '\\')
                out += hexByte(byte);
            else
                out += c;
        }
        return out;
    }

    QByteArray run(const QString &text, const QTextCharFormat &format)
    {
        QByteArray out = "{";
        const QStringList families = format.fontFamilies().toStringList();
        const QString family = !families.isEmpty() ? families.first() : m_document.defaultFont().family();
        out += "\\f" + QByteArray::number(fontIndex(family));
        // The size is 0 when the run sets none, and the default font's is -1 when it is given in
        // pixels, hence the two fallbacks.
        double points = format.fontPointSize();
        if (points <= 0)
            points = m_document.defaultFont().pointSizeF();
        if (points <= 0)
            points = 12;
        // \fs counts half points: 10.5 points become 21.
        out += "\\fs" + QByteArray::number(qMax(1, int(std::lround(points * 2))));
        if (format.fontWeight() >= QFont::Bold)
            out += "\\b";
        if (format.fontItalic())
            out += "\\i";
        if (format.fontUnderline())
            out += "\\ul";
        // No brush means the automatic colour and writes no \cf, while explicit black gets a table
        // entry.
        if (format.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
        // Ends the last control word; without it a run starting with a digit would extend the
        // number of \fs or \cf.
        out += ' ';
        out += escapedText(text);
        out += '}';
        return out;
    }

    static QByteArray escapedText(const QString &text)
    {
        QByteArray out;
        int uc = 1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const char16_t unit = c.unicode();
            if (unit == u'\\' || unit == u'{' || unit == u'}') {
                out += '\\';
                out += char(unit);
            } else if (unit == u'\t') {
                out += "\\tab ";
            } else if (unit == 0x2028 || unit == u'\n' || unit == u'\r') {
                out += "\\line ";
            } else if (unit == 0x00A0) {
                out += "\\~";
            } else if (unit == QChar::ObjectReplacementCharacter) {
                // an image or other object: not written
            } else if (unit >= 0x20 && unit < 0x80) {
                out += char(unit);
            } else if (unit < 0x20) {
                // other control characters have no place in the text
            } else {
                // The GB18030 bytes follow as the fallback of readers that skip \uN; a surrogate
                // pair carries the bytes of the whole character on its first half.
                QString character(c);
                // A high surrogate without its low half is encoded alone.
                if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    character += text.at(i + 1);
                const QByteArray bytes = Gb18030::encode(character);
                const int skip = int(bytes.size());
                if (skip != uc) {
                    out += "\\uc" + QByteArray::number(skip);
                    uc = skip;
                }
                out += unicodeWord(unit);
                for (const char b : bytes)
                    out += hexByte(uchar(b));
                if (character.size() == 2) {
                    ++i;
                    out += "\\uc0";
                    uc = 0;
                    out += unicodeWord(text.at(i).unicode());
                    out += ' ';
                }
            }
        }
        return out;
    }

    const QTextDocument &m_document;
    QList<QString> m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    // A new Writer for each call starts with empty tables.
    return Writer(document).run();
}

} // namespace pelk::richtext
