// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkChartExport.h"
#include "RtfReader.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QTextDocument;

namespace pelk::chart {

// A chart's extra text into a text document: RTF through the project's RTF reader, which keeps no
// pictures, fields' codes or objects; any other text, and RTF the reader refuses, as plain text.
class PELK_CHART_EXPORT ChartExtraText
{
public:
    // Replaces the document's content; answers what the RTF held that the document does not keep.
    static QList<pelk::richtext::RtfDropped> Fill(const QString &sText, QTextDocument &document);
};

} // namespace pelk::chart
