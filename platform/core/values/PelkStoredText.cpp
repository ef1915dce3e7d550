// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkStoredText.h"

#include "PelkName.h"

namespace pelk::storedtext {

namespace {

constexpr char16_t kOpenQuote = u'\u201C';
constexpr char16_t kCloseQuote = u'\u201D';

} // namespace

qsizetype heldLength(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    // DEL is a control as the C0 ones are: XML carries it, but no user means to store it.
    if (c == 0x7F)
        return 0;
    if (c < 0xD800)
        return 1;
    if (c < 0xDC00)
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2 : 0;
    if (c < 0xE000)
        return 0;
    return c >= 0xFFFE ? 0 : 1;
}

qsizetype firstRefused(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = heldLength(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

QString withoutRefused(const QString &text)
{
    qsizetype first = firstRefused(text);
    if (first < 0)
        return text;
    QString out = text.left(first);
    out.reserve(text.size());
    for (qsizetype i = first; i < text.size();) {
        const qsizetype length = heldLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        out.append(QStringView(text).mid(i, length));
        i += length;
    }
    return out;
}

qint64 characterCount(QStringView text)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString refusedCharacterMessage(const QString &field)
{
    return QChar(kOpenQuote) + field + QChar(kCloseQuote) + QStringLiteral("中含有不能保存的控制字符。");
}

QString tooLongMessage(const QString &field, qint64 width)
{
    return QChar(kOpenQuote) + field + QChar(kCloseQuote) + QStringLiteral("的长度不能超过") + QString::number(width)
        + QStringLiteral("个字符。");
}

QString refusal(const QString &field, QStringView value, qint64 width)
{
    if (!isStorable(value))
        return refusedCharacterMessage(field);
    const qint64 limit = width > 0 && width < kLongestText ? width : kLongestText;
    // Counting needs a pass over the text; a text with no more UTF-16 units than the limit passes at once.
    if (value.size() > limit && characterCount(value) > limit)
        return tooLongMessage(field, limit);
    return {};
}

QString relabelled(const QString &message, const QHash<QString, QString> &labels)
{
    // The error holders put their source before the text and the number after it; the user reads the
    // refusal alone.
    const qsizetype open = message.indexOf(kOpenQuote);
    if (open < 0)
        return message;
    const qsizetype close = message.indexOf(kCloseQuote, open + 1);
    const qsizetype stop = close < 0 ? -1 : message.indexOf(u'\u3002', close);
    if (stop < 0)
        return message;
    const QString column = message.mid(open + 1, close - open - 1);
    const QString rest = message.mid(close, stop + 1 - close);
    if (!rest.startsWith(QStringLiteral("”中含有不能保存的控制字符")) && !rest.startsWith(QStringLiteral("”的长度不能超过")))
        return message;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (pelk::name::sameText(it.key(), column))
            return QChar(kOpenQuote) + it.value() + rest;
    }
    return QChar(kOpenQuote) + column + rest;
}

} // namespace pelk::storedtext
