// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtCore/QString>

class QByteArray;
class QPainter;
class QPrinter;
class QTextDocument;

namespace pelk::report {

// Prints rich text inside margins counted from the paper's edges, page after page, on a printer job
// that the caller may have begun (a chart drawn on the first page), and then ends the job. Margins
// are twips (1/1440 inch). An empty text adds no page: the job ends with what the caller printed.
class PELK_REPORT_EXPORT RichTextPrinter
{
public:
    // painter: active on printer when the caller printed something first, else inactive (the job
    // starts here). On failure (a draw area too small for one line, a printer that refuses a page)
    // the job is ended all the same, false is answered and error holds why; with bEndOnFailure false
    // the painter is left active, so that the caller can abort the job instead.
    static bool PrintRichText(QPrinter &printer, QPainter &painter, const QTextDocument &text, qint32 leftMargin,
                              qint32 topMargin, qint32 rightMargin, qint32 bottomMargin, QString *error = nullptr,
                              bool bEndOnFailure = true);
    // The same for RTF, read with the rich-text layer's reader.
    static bool PrintRtf(QPrinter &printer, QPainter &painter, const QByteArray &rtf, qint32 leftMargin,
                         qint32 topMargin, qint32 rightMargin, qint32 bottomMargin, QString *error = nullptr);
};

} // namespace pelk::report
