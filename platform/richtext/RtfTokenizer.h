// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkRichTextExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace pelk::richtext {

// One lexical unit of an RTF file, with the bytes it was read from (offset, length), so that a
// writer can keep every byte it does not change.
struct RtfToken
{
    enum class Kind {
        GroupStart,    // "{"
        GroupEnd,      // "}"
        ControlWord,   // "\word", "\word-12"; a delimiting space belongs to the token
        ControlSymbol, // "\~", "\*", "\{", "\\" ...: symbol holds the character
        HexByte,       // "\'hh": byte holds the value
        Text,          // plain bytes up to the next "\", "{", "}", CR or LF
        Binary,        // the raw bytes after "\binN"
        LineBreak,     // a CR or LF byte, which RTF ignores
    };

    Kind kind = Kind::Text;
    qsizetype offset = 0;
    qsizetype length = 0;
    QByteArray word;  // ControlWord: the letters
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;  // ControlSymbol
    uchar byte = 0;   // HexByte
};

// Splits RTF bytes into tokens. Throws pelk::Error when a "\'" lacks its two hex digits or a "\bin"
// announces more bytes than the file has; group balance is the reader's concern.
class PELK_RICH_TEXT_EXPORT RtfTokenizer
{
public:
    explicit RtfTokenizer(const QByteArray &bytes);

    bool atEnd() const;
    RtfToken next();

    static QList<RtfToken> tokenize(const QByteArray &bytes);

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_binaryLeft = -1; // the bytes the last "\binN" announced, not yet read
};

} // namespace pelk::richtext
