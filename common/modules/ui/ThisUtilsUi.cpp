// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtilsUi.h"

#include "PelkConvert.h"
#include "PelkNumberFormat.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace ThisUtils {

namespace {

constexpr qint32 KeyBackspace = 8;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;

bool isDigit(qint32 key)
{
    return key >= '0' && key <= '9';
}

} // namespace

double GetTextBoxNumber(const QLineEdit *txtBox)
{
    if (!txtBox)
        return 0;
    return pelk::conv::toNumber(txtBox->text().trimmed()).value_or(0);
}

void SelectTextBoxText(QLineEdit *txtBox, bool bSetFocus)
{
    if (!txtBox)
        return;
    txtBox->setSelection(0, int(txtBox->text().size()));
    if (bSetFocus)
        txtBox->setFocus();
}

void SetTextBoxNumber(QLineEdit *txtBox, double dValue, bool bAllowNegative)
{
    if (!txtBox)
        return;
    try {
        if (dValue < 0 && !bAllowNegative)
            dValue = 0;
        QString text = pelk::NumberFormat(txtBox->property("Tag").toString()).format(dValue);
        if (text.endsWith(u'.'))
            text.chop(1);
        if (text.startsWith(u'.'))
            text.prepend(u'0');
        txtBox->setText(text);
        txtBox->setSelection(0, int(text.size()));
    } catch (...) {
        // A box that cannot show the number keeps what it has.
    }
}

bool FilterTextBoxNumberKey(qint32 &KeyAscii, QWidget *ctl)
{
    auto *txt = qobject_cast<QLineEdit *>(ctl);
    if (!txt)
        return false;
    if (KeyAscii == KeyEnter || KeyAscii == KeyLineFeed) {
        KeyAscii = 0;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(txt, &tab);
        return true;
    }
    const QString format = txt->property("Tag").toString();
    if (format.isEmpty())
        return false;

    const QString text = txt->text();
    const qsizetype selStart = txt->hasSelectedText() ? txt->selectionStart() : txt->cursorPosition();
    const qsizetype selLength = txt->hasSelectedText() ? txt->selectedText().size() : 0;
    // Characters allowed before the point, and from the point on (the point included).
    const qsizetype formatPoint = format.indexOf(u'.');
    const qsizetype maxBefore = formatPoint < 0 ? format.size() : formatPoint;
    const qsizetype maxFrom = formatPoint < 0 ? 0 : format.size() - formatPoint;

    if (KeyAscii == '-') {
        if (text.contains(u'-') || selStart != 0)
            KeyAscii = 0;
        return false;
    }
    if (!isDigit(KeyAscii) && KeyAscii != KeyBackspace && KeyAscii != '.') {
        KeyAscii = 0;
        return false;
    }
    if (KeyAscii == '.') {
        // The point already typed counts as replaced only when the selection covers it.
        const qsizetype textPoint = text.indexOf(u'.');
        if (textPoint >= 0 && !(textPoint >= selStart && textPoint < selStart + selLength)) {
            KeyAscii = 0;
            return false;
        }
    }
    if (KeyAscii == KeyBackspace)
        return true;

    // A minus and thousands separators already in the text count as characters before the point.
    const QString result = text.left(selStart) + QChar(char16_t(KeyAscii)) + text.mid(selStart + selLength);
    const qsizetype resultPoint = result.indexOf(u'.');
    const qsizetype before = resultPoint < 0 ? result.size() : resultPoint;
    const qsizetype from = resultPoint < 0 ? 0 : result.size() - resultPoint;
    if (before > maxBefore || from > maxFrom) {
        KeyAscii = 0;
        return false;
    }
    return true;
}

std::optional<qint32> KeyAscii(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const int key = event->key();
    const bool control = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return control ? 10 : 13;
    if (key == Qt::Key_Backspace)
        return 8;
    if (control)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? std::optional<qint32>(key - Qt::Key_A + 1) : std::nullopt;
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0).isHighSurrogate()))
        return text.at(0).unicode();
    return std::nullopt;
}

} // namespace ThisUtils
