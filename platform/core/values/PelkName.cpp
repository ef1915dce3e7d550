// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkName.h"

#include <algorithm>

namespace pelk::name {

namespace {

// Checks and compares names one UTF-16 unit at a time, by ASCII rules alone. isValid decides what
// counts as a name, and normal and same build on it; sameText and asciiLower take any text and
// share lower, so both fold the same 26 letters. No state is kept between calls.
constexpr qsizetype kMaxLength = 128;

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t lower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

bool isValid(QStringView name)
{
    if (name.isEmpty() || name.size() > kMaxLength)
        return false;
    // True where a segment must begin, at the start and after a dot: "a.1" fails at the digit,
    // "a..b" at the second dot, and "a." leaves it true, so the final return refuses it.
    bool segmentStart = true;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == u'.') {
            if (segmentStart)
                return false;
            segmentStart = true;
            continue;
        }
        if (segmentStart ? !isLetter(c) : !(isLetter(c) || isDigit(c)))
            return false;
        segmentStart = false;
    }
    return !segmentStart;
}

QString normal(QStringView name)
{
    return isValid(name) ? asciiLower(name) : QString();
}

bool same(QStringView a, QStringView b)
{
    // sameText alone would also match equal texts that are no names, such as two empty ones.
    return a.size() == b.size() && isValid(a) && isValid(b) && sameText(a, b);
}

bool sameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    }
    return true;
}

QString asciiLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (const QChar ch : text)
        *dst++ = QChar(lower(ch.unicode()));
    return out;
}

bool isPlainExtension(QStringView extension)
{
    if (extension.isEmpty() || extension.size() > 8)
        return false;
    return std::all_of(extension.begin(), extension.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    });
}

} // namespace pelk::name
