// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkDateTyping.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace pelk {

namespace {

constexpr char kInstalled[] = "pelkDateTyping";

// The index of the section that holds the position: the sections of the numeric forms the windows
// use ("yyyy-MM-dd", "yyyy-MM-dd HH:mm") are runs of digits between separators.
int sectionAt(const QString &sText, qsizetype position)
{
    int index = 0;
    for (qsizetype i = 1; i <= position && i < sText.size(); ++i) {
        if (sText.at(i).isDigit() && !sText.at(i - 1).isDigit())
            ++index;
    }
    return index;
}

} // namespace

DateTyping::DateTyping(QDateTimeEdit *edit) : QObject(edit), m_edit(edit) {}

void DateTyping::installOn(QDateTimeEdit *edit)
{
    if (!edit || edit->property(kInstalled).toBool())
        return;
    edit->setProperty(kInstalled, true);
    edit->installEventFilter(new DateTyping(edit));
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return false;
    // Typing after the box was left and entered again starts anew.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        m_digitSection = -1;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const QString typed = key->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable) {
        m_digitSection = -1;
        return false;
    }
    auto *line = m_edit->findChild<QLineEdit *>();
    if (line && line->hasSelectedText() && line->selectedText() != m_edit->sectionText(m_edit->currentSection())) {
        const int section = std::min(sectionAt(line->text(), line->selectionStart()), m_edit->sectionCount() - 1);
        m_edit->setCurrentSectionIndex(section);
        m_edit->setSelectedSection(m_edit->currentSection());
        m_digitSection = -1;
    } else if (line && !line->hasSelectedText() && typed.at(0).isDigit() &&
               m_digitSection != m_edit->currentSectionIndex()) {
        // A click leaves the caret in a section without selecting it, and Qt drops a digit that
        // does not fit beside the ones there. A first digit replaces the section instead; a caret
        // after the last character (a click right of the text) starts over from the first section.
        const qsizetype caret = line->cursorPosition();
        const int section = caret >= line->text().size()
                                ? 0
                                : std::min(sectionAt(line->text(), caret), m_edit->sectionCount() - 1);
        m_edit->setCurrentSectionIndex(section);
        m_edit->setSelectedSection(m_edit->currentSection());
    }
    if (typed.at(0).isDigit()) {
        m_digitSection = m_edit->currentSectionIndex();
        return false;
    }
    // A full section has moved the caret on already.
    const bool movedOn = m_digitSection >= 0 && m_edit->currentSectionIndex() != m_digitSection;
    m_digitSection = -1;
    return movedOn;
}

} // namespace pelk
