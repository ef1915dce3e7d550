// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlText.h"

#include <QtCore/QLoggingCategory>

namespace pelk::xml {

namespace {

Q_LOGGING_CATEGORY(lcXml, "pelk.xml")

// The length of the character at i when XML can carry it (1, or 2 for a surrogate pair); 0 when it
// cannot.
qsizetype carried(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    if (c < 0xD800)
        return 1;
    if (c < 0xDC00)
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2 : 0;
    if (c < 0xE000)
        return 0;
    return c >= 0xFFFE ? 0 : 1;
}

qsizetype firstUncarried(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = carried(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

} // namespace

bool isXmlText(QStringView text)
{
    return firstUncarried(text) < 0;
}

QString cleanText(const QString &text)
{
    const qsizetype first = firstUncarried(text);
    if (first < 0)
        return text;
    QString out = text;
    const qsizetype nul = out.indexOf(QChar(u'\0'), first);
    if (nul >= 0)
        out.truncate(nul);
    qsizetype replaced = 0;
    for (qsizetype i = first; i < out.size();) {
        const qsizetype length = carried(out, i);
        if (length == 0) {
            out[i] = QChar(u'\uFFFD');
            ++replaced;
            ++i;
        } else {
            i += length;
        }
    }
    qCWarning(lcXml).nospace() << "text written as XML: " << replaced
                               << " character(s) that XML cannot carry became U+FFFD"
                               << (nul >= 0 ? "; cut at U+0000" : "");
    return out;
}

} // namespace pelk::xml
