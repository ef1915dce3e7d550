// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMainUi.h"

#include "MessageBoxPresenter.h"
#include "PelkMessage.h"
#include "PelkTranslation.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    pelk::useChineseLocale();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelkcalc"));
    QApplication::setApplicationDisplayName(QStringLiteral("诉讼费计算器"));
    // The menu entry "pelk --register-installation" writes; the window carries the same icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("pelkcalc"));
    pelk::installQtChineseTranslation();
    // Message boxes and anything without a face of its own use the system's sans Chinese face.
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);
    pelk::setMessagePresenter(&pelk::MessageBoxPresenter::present);
    if (!mduMain::Main())
        return 1;
    return QApplication::exec();
}
