// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlText.h"

#include "PelkStoredText.h"

#include <QtCore/QLoggingCategory>

namespace pelk::xml {

namespace {

// Scans for the first refused code unit, so text that holds none skips both the copy and the
// warning.
Q_LOGGING_CATEGORY(lcXml, "pelk.xml")

} // namespace

bool isXmlText(QStringView text)
{
    return pelk::storedtext::firstRefused(text) < 0;
}

QString cleanText(const QString &text)
{
    const qsizetype first = pelk::storedtext::firstRefused(text);
    if (first < 0)
        return text;
    QString out = text;
    // U+0000 is itself refused, so none can lie before first; cutting here keeps units behind it
    // out of the count.
    const qsizetype nul = out.indexOf(QChar(u'\0'), first);
    if (nul >= 0)
        out.truncate(nul);
    qsizetype replaced = 0;
    for (qsizetype i = first; i < out.size();) {
        const qsizetype length = pelk::storedtext::heldLength(out, i);
        // Zero marks a single unit to replace; otherwise the step is the returned length, which
        // lets a surrogate pair pass whole.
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
