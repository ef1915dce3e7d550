// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>

class QTextCursor;

// The formatting state of a selection and the formatting commands of the RTF editor's toolbar, on a
// text cursor: no widgets, so that the rules are tested on a document alone.
namespace phost::RichTextSelection {

enum class Toggle { Bold, Italic, Underline };

// What the toolbar shows for a selection. A mixed selection is not bold (italic, underlined), has
// no font name (empty), no size (0) and no alignment (0). An empty selection answers for the
// format typing would use.
struct State
{
    qsizetype length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString fontName;
    double pointSize = 0;
    Qt::Alignment alignment;
};

State Read(const QTextCursor &cCursor);

// A selection that has it all is switched off, any other (a mixed one too) on.
void ApplyToggle(QTextCursor &cCursor, Toggle eToggle);
void ApplyFontName(QTextCursor &cCursor, const QString &sFontName);
void ApplyPointSize(QTextCursor &cCursor, double dPointSize);
// Every paragraph the selection touches.
void ApplyAlignment(QTextCursor &cCursor, Qt::Alignment eAlignment);

// The size as the size box writes it: "12", "10.5".
QString SizeText(double dPointSize);

} // namespace phost::RichTextSelection
