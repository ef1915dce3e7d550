// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkDateTyping.h"

#include "PelkMessage.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <utility>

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

// The box's kind in words and a value in its form, for the refusal of an unfinished value.
std::pair<QString, QString> kindAndExample(const QDateTimeEdit *edit)
{
    const QDateTime example(QDate(2026, 12, 30), QTime(9, 30));
    const QString form = example.toString(edit->displayFormat());
    const bool date = edit->displayedSections().testAnyFlags(QDateTimeEdit::DateSections_Mask);
    const bool time = edit->displayedSections().testAnyFlags(QDateTimeEdit::TimeSections_Mask);
    return {date && time ? QStringLiteral("日期和时间") : time ? QStringLiteral("时间") : QStringLiteral("日期"), form};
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
    // A box being destroyed (no longer a date edit) or hidden is not left by the user; nor is one whose
    // focus a pop-up or another window takes for a moment. Cancelling takes nothing of the box: it goes
    // back to its last value as it would.
    if (event->type() == QEvent::FocusOut && qobject_cast<QDateTimeEdit *>(watched) && m_edit->isVisible()) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        const QWidget *next = QApplication::focusWidget();
        const bool cancelling = next && next->objectName() == QLatin1String("cmdCancel");
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !cancelling && refuseUnfinished())
            return true;
    }
    // Typing after the box was left and entered again starts anew.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        m_digitSection = -1;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Enter takes the value and Tab leaves the box, each going back to the last value first.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab
         || key->key() == Qt::Key_Backtab)
        && refuseUnfinished())
        return true;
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

bool DateTyping::refuseUnfinished()
{
    // Left with a text that is no value even completed (a year of two digits, the 31st of a short
    // month), the box would go back to its last value without a word: the text stays, and the user is
    // told.
    if (m_telling || m_edit->isReadOnly() || !m_edit->isEnabled() || m_edit->hasAcceptableInput())
        return false;
    // What the box completes by itself ("14:5" to 14:05) is taken as it takes it.
    const QAbstractSpinBox *box = m_edit;
    QString completed = m_edit->text();
    box->fixup(completed);
    int position = 0;
    if (box->validate(completed, position) == QValidator::Acceptable)
        return false;
    m_telling = true;
    const auto [kind, example] = kindAndExample(m_edit);
    MessageRequest request;
    request.icon = MessageIcon::Warning;
    request.text = QStringLiteral("“%1”不是有效的%2，请按 %3 的形式输入。").arg(m_edit->text(), kind, example);
    showMessage(request);
    m_telling = false;
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace pelk
