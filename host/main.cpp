// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostWindowFactory.h"
#include "mduMain.h"

#include "MessageBoxPresenter.h"

#include "PdsDialogs.h"

#include "PelkMessage.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>

// pelk                           the workstation program
// pelk --register-installation   writes the installation key: "root" = the folder above this program's
int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--register-installation") == 0) {
        // Needs no display: the installing script runs it.
        QCoreApplication app(argc, argv);
        QString message;
        if (!phost::mduMain::RegisterInstallation(message)) {
            std::fprintf(stderr, "pelk: the installation key was not written: %s\n", qPrintable(message));
            return 1;
        }
        std::printf("pelk: installation root %s\n", qPrintable(message));
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "usage: pelk [--register-installation]\n");
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelk"));
    // Message boxes and anything without a face of its own use the system's sans Chinese face.
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);
    pelk::setMessagePresenter(&pelk::MessageBoxPresenter::present);
    PdsDialogs dialogs;
    HostWindowFactory windows;
    return phost::mduMain::Main(&dialogs, &windows);
}
