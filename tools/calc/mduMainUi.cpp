// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMainUi.h"

#include "frmCalc.h"
#include "mduMain.h"

#include "PelkError.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace mduMain {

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
    const auto *txt = qobject_cast<const QLineEdit *>(ctl);
    const bool formatted = txt && !txt->property("Tag").toString().isEmpty();
    // Amounts are never negative; and the calculator's boxes keep to typed digits: the clipboard and
    // the other control-key shortcuts do nothing there, unlike the shared number boxes.
    const bool control = KeyAscii > 0 && KeyAscii < 32 && KeyAscii != 8 && KeyAscii != 10 && KeyAscii != 13;
    if (formatted && (KeyAscii == '-' || control)) {
        KeyAscii = 0;
        return false;
    }
    return ::ThisUtils::FilterTextBoxNumberKey(KeyAscii, ctl);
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
