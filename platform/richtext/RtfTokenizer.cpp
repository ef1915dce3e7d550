// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfTokenizer.h"

#include "PelkError.h"

namespace pelk::richtext {

namespace {

// Cuts RTF bytes into consecutive tokens, each starting where the one before ended. next() picks
// the kind of token from the byte at m_pos and moves past it; besides the position, the one thing
// carried from call to call is m_binaryLeft, set by a \binN word and used up by the next call.
// next() reads a byte without checking for the end, so a caller asks atEnd() first, as tokenize()
// does. Damage ends in fail(), which throws with the byte offset.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void fail(const QString &what, qsizetype offset)
{
    throw Error(ErrorNumber::Internal, QStringLiteral("RTF 文本在第 %1 字节处损坏：%2").arg(offset).arg(what));
}

} // namespace

// Keeps a reference to the bytes, so they must outlive the tokenizer and stay unchanged while it
// runs.
RtfTokenizer::RtfTokenizer(const QByteArray &bytes)
    : m_bytes(bytes)
{
}

bool RtfTokenizer::atEnd() const
{
    return m_pos >= m_bytes.size();
}

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    token.offset = m_pos;
    const qsizetype size = m_bytes.size();

    // Comes before the tests for syntax, since raw bytes may hold braces and backslashes that mean
    // nothing here. Zero counts as pending too, so \bin0 with input after it gives an empty Binary
    // token.
    if (m_binaryLeft >= 0) {
        if (m_binaryLeft > size - m_pos)
            fail(QStringLiteral("\\bin 声明的字节数多于后面实际的字节数"), m_pos);
        token.kind = RtfToken::Kind::Binary;
        token.length = m_binaryLeft;
        m_pos += m_binaryLeft;
        m_binaryLeft = -1;
        return token;
    }

    const char c = m_bytes.at(m_pos);
    if (c == '{' || c == '}') {
        token.kind = c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd;
        token.length = 1;
        ++m_pos;
        return token;
    }
    if (c == '\r' || c == '\n') {
        token.kind = RtfToken::Kind::LineBreak;
        token.length = 1;
        ++m_pos;
        return token;
    }
    if (c != '\\') {
        qsizetype end = m_pos;
        while (end < size && m_bytes.at(end) != '\\' && m_bytes.at(end) != '{' && m_bytes.at(end) != '}'
               && m_bytes.at(end) != '\r' && m_bytes.at(end) != '\n')
            ++end;
        token.kind = RtfToken::Kind::Text;
        token.length = end - m_pos;
        m_pos = end;
        return token;
    }

    // A backslash: control word, hex byte or control symbol.
    if (m_pos + 1 >= size)
        fail(QStringLiteral("文本以反斜杠结束"), m_pos);
    const char d = m_bytes.at(m_pos + 1);
    if (isLetter(d)) {
        qsizetype end = m_pos + 1;
        while (end < size && isLetter(m_bytes.at(end)))
            ++end;
        token.kind = RtfToken::Kind::ControlWord;
        token.word = m_bytes.mid(m_pos + 1, end - m_pos - 1);
        qsizetype digits = end;
        // A minus sign belongs to the word only when a digit follows; in "\b-x" the "-x" is left
        // as text.
        if (digits < size && m_bytes.at(digits) == '-' && digits + 1 < size && isDigit(m_bytes.at(digits + 1)))
            ++digits;
        while (digits < size && isDigit(m_bytes.at(digits)))
            ++digits;
        if (digits > end) {
            bool ok = false;
            const qlonglong value = m_bytes.mid(end, digits - end).toLongLong(&ok);
            // Writers keep parameters to 16 bits; anything past 32 bits is clamped, not wrapped.
            token.hasParameter = true;
            token.parameter = !ok ? 0 : int(qBound(qlonglong(INT_MIN), value, qlonglong(INT_MAX)));
            end = digits;
        }
        // One space ends the word and is swallowed, a second one is text. "\fs-24 " gives the word
        // fs, parameter -24 and length 7.
        if (end < size && m_bytes.at(end) == ' ')
            ++end;
        token.length = end - m_pos;
        m_pos = end;
        if (token.word == "bin" && token.hasParameter)
            m_binaryLeft = qMax(0, token.parameter);
        return token;
    }
    if (d == '\'') {
        // A digit past the end of the input counts as -1, just like a character that is not
        // hexadecimal.
        const int high = m_pos + 2 < size ? hexValue(m_bytes.at(m_pos + 2)) : -1;
        const int low = m_pos + 3 < size ? hexValue(m_bytes.at(m_pos + 3)) : -1;
        if (high < 0 || low < 0)
            fail(QStringLiteral("\\' 后面不是两位十六进制数字"), m_pos);
        token.kind = RtfToken::Kind::HexByte;
        token.byte = uchar(high * 16 + low);
        token.length = 4;
        m_pos += 4;
        return token;
    }
    // Escaped braces and backslashes end up here, so they never open or close a group.
    token.kind = RtfToken::Kind::ControlSymbol;
    token.symbol = d;
    token.length = 2;
    m_pos += 2;
    return token;
}

QList<RtfToken> RtfTokenizer::tokenize(const QByteArray &bytes)
{
    QList<RtfToken> tokens;
    RtfTokenizer tokenizer(bytes);
    while (!tokenizer.atEnd())
        tokens.append(tokenizer.next());
    return tokens;
}

} // namespace pelk::richtext
