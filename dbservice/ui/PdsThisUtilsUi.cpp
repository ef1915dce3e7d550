// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtilsUi.h"

#include "PdsUpDown.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>

namespace pds::ThisUtils {

namespace {

constexpr qint32 KeyBackspace = 8;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;

bool isDigit(qint32 key)
{
    return key >= '0' && key <= '9';
}

// The value in a number format of "#", "0", "," and ".": as many decimals as the format has places
// after its point ("0" places always written, "#" places only when not zero), thousands grouped when
// the part before the point has a ",", at least one digit before the point.
QString formatNumber(double value, const QString &format)
{
    const qsizetype point = format.indexOf(u'.');
    const QString integerPart = point < 0 ? format : format.left(point);
    const QString decimalPart = point < 0 ? QString() : format.mid(point + 1);
    const qsizetype decimals = decimalPart.count(u'0') + decimalPart.count(u'#');
    const qsizetype required = decimalPart.count(u'0');

    QString digits = QString::number(std::fabs(value), 'f', static_cast<int>(decimals));
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString whole = digits;
    QString fraction;
    if (const qsizetype p = digits.indexOf(u'.'); p >= 0) {
        whole = digits.left(p);
        fraction = digits.mid(p + 1);
    }
    while (fraction.size() > required && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (integerPart.contains(u',')) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole;
    if (point >= 0)
        out += u'.' + fraction;
    return out;
}

} // namespace

void SelectTextBoxText(QLineEdit *txt, bool bSetFocus)
{
    if (!txt)
        return;
    txt->setSelection(0, static_cast<int>(txt->text().size()));
    if (bSetFocus)
        txt->setFocus(Qt::OtherFocusReason);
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

    if (KeyAscii == '-') {
        if (text.contains(u'-') || selStart != 0)
            KeyAscii = 0;
        return false;
    }
    if (!isDigit(KeyAscii) && KeyAscii != KeyBackspace && KeyAscii != '.') {
        KeyAscii = 0;
        return false;
    }
    const qsizetype formatPoint = format.indexOf(u'.');
    // Characters allowed before the point, and from the point on (the point included).
    const qsizetype maxBefore = formatPoint < 0 ? format.size() : formatPoint;
    const qsizetype maxFrom = formatPoint < 0 ? 0 : format.size() - formatPoint;
    if (KeyAscii == '.') {
        const qsizetype textPoint = text.indexOf(u'.');
        const bool covered = textPoint >= selStart && textPoint < selStart + selLength;
        if (textPoint >= 0 && !covered) {
            KeyAscii = 0;
            return false;
        }
    }
    if (KeyAscii == KeyBackspace)
        return true;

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

void StepTextBoxNumber(const PdsUpDown *ud, QLineEdit *txt, bool bUp, double dStep)
{
    if (!ud || !txt)
        return;
    const double upper = ud->Max();
    const double lower = ud->Min();
    double value = GetTextBoxNumber(txt);
    value = bUp ? std::min(value + dStep, upper) : std::max(value - dStep, lower);
    value = std::clamp(value, lower, std::max(lower, upper));
    SetTextBoxNumber(txt, value, true);
}

void SetTextBoxNumber(QLineEdit *txt, double dValue, bool bAllowNegative)
{
    if (!txt)
        return;
    try {
        if (dValue < 0 && !bAllowNegative)
            dValue = 0;
        QString text = formatNumber(dValue, txt->property("Tag").toString());
        if (text.endsWith(u'.'))
            text.chop(1);
        if (text.startsWith(u'.'))
            text.prepend(u'0');
        txt->setText(text);
        txt->setSelection(0, static_cast<int>(text.size()));
    } catch (...) {
        // A box that cannot show the number keeps what it has.
    }
}

} // namespace pds::ThisUtils
