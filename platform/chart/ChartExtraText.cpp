// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartExtraText.h"

#include "PelkError.h"

#include <QtGui/QTextDocument>

namespace pelk::chart {
namespace {

// RTF is bytes; characters beyond ASCII that reached the text as characters go in as \uN escapes,
// the form the reader reads whatever the document's code page.
QByteArray rtfBytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 128)
            out.append(char(c.unicode()));
        else
            out.append("\\u").append(QByteArray::number(qint16(c.unicode()))).append('?');
    }
    return out;
}

} // namespace

QList<pelk::richtext::RtfDropped> ChartExtraText::Fill(const QString &sText, QTextDocument &document)
{
    if (sText.startsWith(QLatin1String("{\\rtf"))) {
        try {
            return pelk::richtext::RtfReader::read(rtfBytes(sText), document);
        } catch (const pelk::Error &) {
            // Damaged RTF still shows its characters rather than nothing.
        }
    }
    document.setPlainText(sText);
    return {};
}

} // namespace pelk::chart
