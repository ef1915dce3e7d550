// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostDesktopEntries.h"
#include "HostStartupProbe.h"
#include "HostWindowFactory.h"
#include "mduMain.h"

#include "MessageBoxPresenter.h"
#include "PelkFileDialogLook.h"
#include "WorkProgressPresenter.h"

#include "PdsDialogs.h"

#include "PelkLongWork.h"
#include "PelkMessage.h"
#include "PelkTranslation.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>

// pelk                           the workstation program
// pelk --register-installation   writes the installation key: "root" = the folder above this program's;
//                                and the menu entries and icons of the installed programs
int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--register-installation") == 0) {
        // Needs no display: the installing script runs it.
        QCoreApplication app(argc, argv);
        QString message;
        if (!phost::mduMain::RegisterInstallation(message)) {
            std::fprintf(stderr, "pelk：没有写入安装信息：%s\n", qPrintable(message));
            return 1;
        }
        std::printf("pelk：安装位置 %s\n", qPrintable(message));
        const QString root = message;
        if (!phost::DesktopEntries::Register(root, message)) {
            std::fprintf(stderr, "pelk：没有写入菜单项：%s\n", qPrintable(message));
            return 1;
        }
        std::printf("pelk：菜单项写在 %s\n", qPrintable(message));
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "用法：pelk [--register-installation]\n");
        return 2;
    }

    pelk::useChineseLocale();
    QApplication app(argc, argv);
    // The system's font list is read once, before the first text is laid out; the splash is the
    // first, so it is read beside the start-up's first steps. The font database serves every thread.
    std::future<void> fonts;
    try {
        fonts = std::async(std::launch::async, [] {
            QFontDatabase::families();
            // The faces the windows ask for: those a Linux desktop seldom has ("宋体", "Arial Narrow",
            // "Lucida Sans") are replaced through fontconfig's fallback search, and a face given with
            // a second one (the logon window's Song face) looks up its fallbacks the same way, each
            // for Latin and for Han text. The font database keeps the answers for every thread:
            // searched here, the windows get the same faces and the start-up's thread no searches.
            const QStringList faces[] = {{QStringLiteral("宋体")},
                                         {QStringLiteral("Arial Narrow")},
                                         {QStringLiteral("Lucida Sans")},
                                         {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")}};
            for (const QStringList &families : faces) {
                QFont font;
                font.setFamilies(families);
                font.setPointSize(9);
                const QFontMetrics metrics(font);
                metrics.horizontalAdvance(QStringLiteral("0:00"));
                metrics.horizontalAdvance(QStringLiteral("工具栏"));
            }
        });
    } catch (...) {
        // Without a thread the list is read where the first text needs it.
    }
    // So are the pictures of the logon window, the one the start-up ends on.
    PdsDialogs::ReadLogonPicturesAhead();
    QApplication::setApplicationName(QStringLiteral("pelk"));
    // On Wayland the desktop takes the windows' icon from the menu entry of this name, elsewhere from
    // the windows themselves.
    QGuiApplication::setDesktopFileName(QStringLiteral("pelk"));
    QApplication::setWindowIcon(phost::DesktopEntries::InstalledIcon(
        QCoreApplication::applicationDirPath() + QStringLiteral("/.."), QStringLiteral("pelk")));
    pelk::installQtChineseTranslation();
    pelk::FileDialogLook::installOn(&app);
    // Message boxes and anything without a face of its own use the system's sans Chinese face.
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);
    pelk::setMessagePresenter(&pelk::MessageBoxPresenter::present);
    // Stored files of many megabytes move off the window thread, behind a dialog that can cancel them.
    pelk::setLongWorkPresenter(&pelk::WorkProgressPresenter::present);
    // For the start-up benchmark: reports the logon window's first paint and ends the program there.
    std::unique_ptr<HostStartupProbe> probe;
    if (HostStartupProbe::Requested())
        probe = std::make_unique<HostStartupProbe>(stdout);
    PdsDialogs dialogs;
    HostWindowFactory windows;
    return phost::mduMain::Main(&dialogs, &windows);
}
