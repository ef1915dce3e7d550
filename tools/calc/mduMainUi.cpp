// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMainUi.h"

#include "PelkNumberFormat.h"
#include "frmCalc.h"
#include "mduMain.h"

#include "PelkError.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using pelk::NumberFormat;

namespace mduMain {

namespace {

constexpr qint32 KeyBackspace = 8;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;

bool isDigit(qint32 key)
{
    return key >= '0' && key <= '9';
}

} // namespace

bool Main()
{
    try {
        auto *window = new frmCalc;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Message boxes carry the window's icon too.
        QApplication::setWindowIcon(window->windowIcon());
        window->show();
        return true;
    } catch (...) {
        ShowErrorMsg(pelk::Error::current().description(), QStringLiteral("错误"));
        return false;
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
    // Amounts are never negative.
    if (KeyAscii == '-') {
        KeyAscii = 0;
        return false;
    }

    const qsizetype formatPoint = format.indexOf(u'.');
    const qsizetype maxInteger = formatPoint < 0 ? format.size() : formatPoint;
    const qsizetype maxDecimals = formatPoint < 0 ? 0 : format.size() - formatPoint;

    if (!isDigit(KeyAscii) && KeyAscii != KeyBackspace && KeyAscii != '.') {
        KeyAscii = 0;
        return false;
    }
    if (KeyAscii == '.' && formatPoint < 0) {
        KeyAscii = 0;
        return false;
    }

    const QString text = txt->text();
    const qsizetype selStart = txt->hasSelectedText() ? txt->selectionStart() : txt->cursorPosition();
    const qsizetype selLength = txt->hasSelectedText() ? txt->selectedText().size() : 0;
    if (KeyAscii == '.') {
        // A second point is refused unless the typed one replaces the first.
        const qsizetype pointPos = text.indexOf(u'.') + 1; // 1-based, 0 when there is none
        const bool covered = selStart + selLength >= pointPos && selStart < pointPos;
        if (pointPos > 0 && !covered) {
            KeyAscii = 0;
            return false;
        }
    }
    if (KeyAscii == KeyBackspace)
        return true;

    // Thousands separators already in the text count as integer characters, as in the format.
    const QString result = text.left(selStart) + QChar(char16_t(KeyAscii)) + text.mid(selStart + selLength);
    const qsizetype resultPoint = result.indexOf(u'.');
    const qsizetype integerLength = resultPoint < 0 ? result.size() : resultPoint;
    const qsizetype decimalLength = resultPoint < 0 ? 0 : result.size() - resultPoint;
    if (integerLength > maxInteger || decimalLength > maxDecimals) {
        KeyAscii = 0;
        return false;
    }
    return true;
}

void SetTextBoxNumber(QLineEdit *txt, double dValue, bool bAllowNegative)
{
    if (!txt)
        return;
    try {
        if (dValue < 0 && !bAllowNegative)
            dValue = 0;
        QString text = NumberFormat(txt->property("Tag").toString()).format(dValue);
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

bool ShellOpen(const QString &sFile, const QString &sFolder)
{
    const QUrl url(sFile, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace mduMain
