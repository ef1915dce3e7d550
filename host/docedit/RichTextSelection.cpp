// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichTextSelection.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <functional>

namespace phost::RichTextSelection {

namespace {

// The family a format shows; an unset one is the document's default.
QString FamilyOf(const QTextCharFormat &cFormat, const QTextDocument *cDocument)
{
    const QStringList families = cFormat.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return cDocument ? cDocument->defaultFont().family() : QString();
}

// The size a format shows. An unset size reads as 0 from Qt, so the document's default font
// answers instead; without a document the result is 0.
double SizeOf(const QTextCharFormat &cFormat, const QTextDocument *cDocument)
{
    const double size = cFormat.fontPointSize();
    if (size > 0)
        return size;
    return cDocument ? cDocument->defaultFont().pointSizeF() : 0;
}

// Calls f for the format of every piece of text inside the selection.
void ForEachFormat(const QTextCursor &cCursor, const std::function<void(const QTextCharFormat &)> &f)
{
    const int start = cCursor.selectionStart();
    const int end = cCursor.selectionEnd();
    const QTextDocument *document = cCursor.document();
    // A block that starts exactly at the selection's end still enters the loop; the fragment test
    // below drops its text.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position();
            const int to = from + fragment.length();
            // Both ranges are half-open, so touching is not overlapping. For a selection 3 to 7, a
            // fragment 0 to 3 and one 7 to 9 are skipped, one 2 to 4 counts with its whole format.
            if (to > start && from < end)
                f(fragment.charFormat());
        }
    }
}

// Reduces the alignment to exactly one flag, so that two paragraphs can be compared with != and an
// empty value stays free to mean "mixed".
Qt::Alignment HorizontalOf(const QTextBlock &block)
{
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (a & Qt::AlignJustify)
        return Qt::AlignJustify;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool Has(const QTextCharFormat &f, Toggle eToggle)
{
    switch (eToggle) {
    case Toggle::Bold:
        // Heavier weights such as Black count as bold too, DemiBold does not.
        return f.fontWeight() >= QFont::Bold;
    case Toggle::Italic:
        return f.fontItalic();
    case Toggle::Underline:
        return f.fontUnderline();
    }
    return false;
}

// The format change on the selection, or on the format typing uses when nothing is selected.
void Merge(QTextCursor &cCursor, const QTextCharFormat &cFormat)
{
    cCursor.mergeCharFormat(cFormat);
}

} // namespace

State Read(const QTextCursor &cCursor)
{
    State state;
    // The edit box has no cursor while it replaces its whole content.
    if (cCursor.isNull())
        return state;
    const QTextDocument *document = cCursor.document();
    // Counted in document positions, so a paragraph mark inside the selection adds one.
    state.length = cCursor.selectionEnd() - cCursor.selectionStart();
    if (state.length == 0) {
        const QTextCharFormat f = cCursor.charFormat();
        state.bold = Has(f, Toggle::Bold);
        state.italic = Has(f, Toggle::Italic);
        state.underline = Has(f, Toggle::Underline);
        state.fontName = FamilyOf(f, document);
        state.pointSize = SizeOf(f, document);
        state.alignment = HorizontalOf(cCursor.block());
        return state;
    }
    bool first = true;
    bool sameFont = true;
    bool sameSize = true;
    // Starts true because each piece can only take a flag away; one plain piece among bold ones
    // leaves bold false.
    state.bold = state.italic = state.underline = true;
    ForEachFormat(cCursor, [&](const QTextCharFormat &f) {
        state.bold = state.bold && Has(f, Toggle::Bold);
        state.italic = state.italic && Has(f, Toggle::Italic);
        state.underline = state.underline && Has(f, Toggle::Underline);
        const QString family = FamilyOf(f, document);
        const double size = SizeOf(f, document);
        if (first) {
            // The first piece sets the font name and size that the later ones are compared with.
            // They are cleared only after the loop: sizes 12, 14, 12 set sameSize to false at the
            // second piece, and the && keeps it so at the third.
            state.fontName = family;
            state.pointSize = size;
            first = false;
        } else {
            sameFont = sameFont && family == state.fontName;
            sameSize = sameSize && qFuzzyCompare(size, state.pointSize);
        }
    });
    // No piece was visited, so the flags still hold their starting value and would show bold,
    // italic and underline as on.
    if (first) {
        // Only paragraph marks are selected.
        state.bold = state.italic = state.underline = false;
    }
    if (!sameFont)
        state.fontName.clear();
    if (!sameSize)
        state.pointSize = 0;
    // When the selection ends at the very start of a paragraph, that paragraph still counts for
    // the alignment, although none of its text is selected.
    const QTextBlock last = document->findBlock(cCursor.selectionEnd());
    state.alignment = HorizontalOf(document->findBlock(cCursor.selectionStart()));
    for (QTextBlock block = document->findBlock(cCursor.selectionStart()); block.isValid();
         block = block.next()) {
        if (HorizontalOf(block) != state.alignment) {
            // No flag at all stands for mixed; HorizontalOf does not return that for a paragraph.
            state.alignment = {};
            break;
        }
        if (block == last)
            break;
    }
    return state;
}

void ApplyToggle(QTextCursor &cCursor, Toggle eToggle)
{
    const State state = Read(cCursor);
    // Read answers false for a mixed selection. Bold and plain text together therefore turn all
    // bold at the first call, and all normal at the second.
    const bool has = eToggle == Toggle::Bold ? state.bold : eToggle == Toggle::Italic ? state.italic : state.underline;
    // Only the one property is set below, so the merge leaves font, size and the other toggles of
    // each piece as they are.
    QTextCharFormat format;
    switch (eToggle) {
    case Toggle::Bold:
        format.setFontWeight(has ? QFont::Normal : QFont::Bold);
        break;
    case Toggle::Italic:
        format.setFontItalic(!has);
        break;
    case Toggle::Underline:
        format.setFontUnderline(!has);
        break;
    }
    Merge(cCursor, format);
}

void ApplyFontName(QTextCursor &cCursor, const QString &sFontName)
{
    QTextCharFormat format;
    // One family replaces the whole list, and FamilyOf reads the first entry, so the toolbar shows
    // the name just applied.
    format.setFontFamilies({sFontName});
    Merge(cCursor, format);
}

void ApplyPointSize(QTextCursor &cCursor, double dPointSize)
{
    // State uses 0 for a mixed size; handing that back must not change the text.
    if (dPointSize <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(dPointSize);
    Merge(cCursor, format);
}

void ApplyAlignment(QTextCursor &cCursor, Qt::Alignment eAlignment)
{
    QTextBlockFormat format;
    // Merged like the character formats, so indents and spacing of the paragraphs stay.
    format.setAlignment(eAlignment);
    cCursor.mergeBlockFormat(format);
}

QString SizeText(double dPointSize)
{
    // The 'g' format drops trailing zeros and writes a point in every locale: 7.25 gives "7.25".
    // Six significant digits are kept, so 1000000 would become "1e+06".
    return QString::number(dPointSize, 'g', 6);
}

} // namespace phost::RichTextSelection
