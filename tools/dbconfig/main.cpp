// SPDX-License-Identifier: GPL-3.0-or-later
// vantprep: sets the firm database of an installation: edits, tests and saves its settings, attaches
// an existing firm database, or with "/D" copies one to move or keep.
#include "mduVantprep.h"
#include "mduVantprepUi.h"

#include "MessageBoxPresenter.h"
#include "PelkFileDialogLook.h"
#include "PelkMessage.h"
#include "PelkTranslation.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    pelk::useChineseLocale();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantprep"));
    QApplication::setApplicationDisplayName(vantprep::mduVantprep::AppTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("vantprep"));
    pelk::installQtChineseTranslation();
    pelk::FileDialogLook::installOn(&app);
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);
    pelk::setMessagePresenter(&pelk::MessageBoxPresenter::present);
    const QStringList args = QApplication::arguments().mid(1);
    vantprep::mduVantprepUi::Main(args.join(u' '), vantprep::mduVantprep::GetSettingsFile());
    return 0;
}
