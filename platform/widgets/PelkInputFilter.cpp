// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkInputFilter.h"

#include "PelkStoredText.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace pelk {

namespace {

// Marks a filtered edit, so that a window installing again does not filter twice.
constexpr char kFiltered[] = "pelkInputFilter";

// True the first time an edit is seen, false for null or an edit already marked. The mark is a
// dynamic property of the edit itself, so it lasts as long as the edit does.
bool takeEdit(QObject *edit)
{
    if (!edit || edit->property(kFiltered).toBool())
        return false;
    edit->setProperty(kFiltered, true);
    return true;
}

} // namespace

InputFilter::InputFilter(QObject *edit) : QObject(edit) {}

void InputFilter::installOn(QWidget *root)
{
    if (!root)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(root))
        installOn(line);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(root))
        installOn(plain);
    else if (auto *rich = qobject_cast<QTextEdit *>(root))
        installOn(rich);
    // findChildren searches the whole tree below root but leaves root itself out, hence the casts
    // above.
    for (QLineEdit *line : root->findChildren<QLineEdit *>())
        installOn(line);
    for (QPlainTextEdit *plain : root->findChildren<QPlainTextEdit *>())
        installOn(plain);
    for (QTextEdit *rich : root->findChildren<QTextEdit *>())
        installOn(rich);
}

void InputFilter::installOn(QLineEdit *edit)
{
    if (!takeEdit(edit))
        return;
    // The filter is the edit's child and the context of the connection, so both end with the edit
    // and the lambda never runs on a deleted one.
    auto *filter = new InputFilter(edit);
    // textChanged, not textEdited: a text the window writes is shown, and so saved, filtered too.
    connect(edit, &QLineEdit::textChanged, filter, [filter, edit] { filter->filterLine(edit); });
    filter->filterLine(edit);
}

void InputFilter::installOn(QPlainTextEdit *edit)
{
    // document() is called before takeEdit could refuse a null edit, so null has to stop here.
    if (edit)
        installOnDocument(edit, edit->document());
}

void InputFilter::installOn(QTextEdit *edit)
{
    if (edit)
        installOnDocument(edit, edit->document());
}

void InputFilter::installOnDocument(QWidget *edit, QTextDocument *document)
{
    if (!takeEdit(edit))
        return;
    auto *filter = new InputFilter(edit);
    connect(document, &QTextDocument::contentsChange, filter,
            [filter, document](int position, int, int added) { filter->filterDocument(document, position, added); });
    filter->filterDocument(document, 0, document->characterCount());
}

void InputFilter::filterLine(QLineEdit *edit)
{
    const QString text = edit->text();
    // setText clears the undo history, so a text with nothing to drop is left alone. m_busy turns
    // away the textChanged that setText below sends.
    if (m_busy || storedtext::isStorable(text))
        return;
    const int cursor = edit->cursorPosition();
    const QString kept = storedtext::withoutRefused(text);
    // The cursor stays behind the characters kept before it.
    const int keptBefore = int(storedtext::withoutRefused(text.left(cursor)).size());
    m_busy = true;
    edit->setText(kept);
    // setText moved the cursor to the end. With U+0001 between a and b and the cursor at 2, only
    // the a is kept before it, so it goes to 1.
    edit->setCursorPosition(keptBefore);
    m_busy = false;
}

void InputFilter::filterDocument(QTextDocument *document, int position, int added)
{
    if (m_busy || added <= 0)
        return;
    // The document ends in one paragraph separator that no cursor can select.
    const int end = std::min(position + added, document->characterCount() - 1);
    if (end <= position)
        return;
    QTextCursor range(document);
    range.setPosition(position);
    range.setPosition(end, QTextCursor::KeepAnchor);
    // Each document position gives one UTF-16 unit, a paragraph break too (as U+2029), so text[i]
    // lies at position + i.
    const QString text = range.selectedText();
    if (storedtext::isStorable(text))
        return;
    m_busy = true;
    QTextCursor remove(document);
    remove.beginEditBlock();
    // From the end, so that the positions still to visit stay where they were.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text[i].unicode();
        const bool pairHalf = QChar::isSurrogate(c);
        if (pairHalf) {
            // Half a surrogate pair cannot be judged alone, so its neighbour decides. For U+1F600
            // (D83D DE00) the low half finds the high one before it and the high half the low one
            // after it, and both stay; a half without its partner is removed.
            const bool paired = QChar::isHighSurrogate(c) ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                                          : i > 0 && text[i - 1].isHighSurrogate();
            if (paired)
                continue;
        } else if (storedtext::isStorable(QStringView(text).mid(i, 1))) {
            continue;
        }
        remove.setPosition(position + int(i));
        remove.setPosition(position + int(i) + 1, QTextCursor::KeepAnchor);
        remove.removeSelectedText();
    }
    remove.endEditBlock();
    // Cleared only after endEditBlock, which reports the removals through contentsChange while the
    // filter must still ignore them.
    m_busy = false;
}

} // namespace pelk
