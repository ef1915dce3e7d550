// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtilsUi.h"

#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkNumberFormat.h"

#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace ThisUtils {

namespace {

constexpr qint32 KeyBackspace = 8;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;
constexpr qint32 KeyUp = 38;
// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Y and Ctrl+Z as the key filter sees them.
constexpr qint32 KeySelectAll = 1;
constexpr qint32 KeyCopy = 3;
constexpr qint32 KeyPaste = 22;
constexpr qint32 KeyCut = 24;
constexpr qint32 KeyRedo = 25;
constexpr qint32 KeyUndo = 26;
constexpr qint32 KeyDown = 40;

bool isDigit(qint32 key)
{
    return key >= '0' && key <= '9';
}

// A whole text a numeric box may hold: one leading minus, digits and thousands separators, one point,
// within the format's counts before the point and from it (a minus and separators count before it).
bool fitsFormat(const QString &sText, qsizetype maxBefore, qsizetype maxFrom)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9,]*(\\.[0-9]*)?$"));
    if (!number.match(sText).hasMatch())
        return false;
    const qsizetype point = sText.indexOf(u'.');
    if (point >= 0 && maxFrom == 0)
        return false;
    const qsizetype before = point < 0 ? sText.size() : point;
    const qsizetype from = point < 0 ? 0 : sText.size() - point;
    return before <= maxBefore && from <= maxFrom;
}

// Window placement works in whole pixels; halves go to the even neighbour, as the system rounds.
int roundedPixels(double value)
{
    return int(std::nearbyint(value));
}

// How close a form may come to its area's size before it is set off instead of centred, and the
// least set-off.
constexpr int nearlyCovers = 60;
constexpr int leastSetOff = 20;

} // namespace

QLabel *NamedLabel(QWidget *parent, const char *sName, const QString &sText)
{
    auto *label = new QLabel(sText, parent);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(sName));
    return label;
}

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

void SetFlatEditText(QLineEdit *txtBox, const QString &sText)
{
    if (txtBox)
        txtBox->setText(LfToCrLf(sText));
}

QPoint FormPosition(const QSize &formSize, const QRect &area, const QRect &screen)
{
    const int width = formSize.width();
    const int height = formSize.height();
    int left = 0;
    int top = 0;
    if (width >= area.width() - nearlyCovers && height >= area.height() - nearlyCovers) {
        // Centring a form that nearly covers its owner would hide the owner entirely.
        left = area.left() + std::max(roundedPixels(area.width() / 8.0), leastSetOff);
        top = area.top() + std::max(roundedPixels(area.height() / 8.0), leastSetOff);
    } else {
        left = area.left() + roundedPixels((area.width() - width) / 2.0);
        top = area.top() + roundedPixels((area.height() - height) / 2.0);
    }
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    if (left + width > screenRight)
        left = screenRight - width;
    if (top + height > screenBottom)
        top = screenBottom - height;
    return {left, top};
}

void PositionForm(QWidget *frm, const QWidget *owner)
{
    if (!frm)
        return;
    // Showing gives a window that was never resized its preferred size; placing it needs that size.
    if (frm->isWindow() && !frm->testAttribute(Qt::WA_Resized))
        frm->adjustSize();
    QScreen *screen = owner ? owner->screen() : frm->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect area = available;
    if (owner)
        area = owner->isWindow() ? owner->frameGeometry() : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    frm->move(FormPosition(frm->frameGeometry().size(), area, available));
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

    // Selecting, copying, cutting and undoing type nothing the format could refuse; refusing them made
    // Ctrl+A a no-op, so that the digits typed next went in beside the old amount instead of over it.
    if (KeyAscii == KeySelectAll || KeyAscii == KeyCopy || KeyAscii == KeyCut || KeyAscii == KeyRedo ||
        KeyAscii == KeyUndo)
        return false;
    if (KeyAscii == KeyPaste) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (!fitsFormat(text.left(selStart) + pasted + text.mid(selStart + selLength), maxBefore, maxFrom))
            KeyAscii = 0;
        return false;
    }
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

void StepTextBoxNumber(qint32 nMin, qint32 nMax, QLineEdit *txtBox, bool bUp, double dStep)
{
    if (!txtBox)
        return;
    try {
        const double lower = nMin;
        const double upper = std::max(nMin, nMax);
        const double value = GetTextBoxNumber(txtBox) + (bUp ? dStep : -dStep);
        SetTextBoxNumber(txtBox, std::clamp(value, lower, upper), true);
    } catch (...) {
        // A box that cannot take the number keeps what it has.
    }
}

void StepNumberOnArrowKey(QLineEdit *txtBox, qint32 nMin, qint32 nMax, qint32 &KeyCode, double dStep)
{
    if (!txtBox)
        return;
    // The caret as the box reports it: with a selection, where the selection starts.
    const auto caret = [txtBox] {
        return txtBox->hasSelectedText() ? txtBox->selectionStart() : txtBox->cursorPosition();
    };
    if (KeyCode == KeyUp && caret() == 0) {
        StepTextBoxNumber(nMin, nMax, txtBox, true, dStep);
        txtBox->setCursorPosition(0);
        KeyCode = 0;
    }
    // Read again: the Up branch above has already swallowed its key.
    if (KeyCode == KeyDown && caret() == txtBox->text().size()) {
        StepTextBoxNumber(nMin, nMax, txtBox, false, dStep);
        txtBox->setCursorPosition(int(txtBox->text().size()));
        KeyCode = 0;
    }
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
