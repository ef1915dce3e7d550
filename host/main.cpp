// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsHostObj.h"
#include "mduPELK.h"

#include "PcuOption.h"

#include <QtCore/QCoreApplication>

#include <cstdio>

// The program builds its host object and the objects the whole process shares. The start-up
// sequence that loads the options, connects, logs on and shows the main window is not part of it
// yet, so it says so and ends.
int main(int argc, char *argv[])
{
    // No window is shown yet, so the program needs no display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelk"));

    PcuOption option;
    clsHostObj host;
    host.SetHostOptionObject(&option);
    if (!host.prvInitializeGloballyUsedObjects()) {
        std::fprintf(stderr, "%s\n", qPrintable(host.GetLastError()));
        return 1;
    }
    std::printf("%s %s: the host core is built; the start-up (options, database, log-on, main window) "
                "is not part of this program yet.\n",
                qPrintable(phost::mduPELK::GetProductName()), qPrintable(phost::mduPELK::GetProductVersion()));
    return 0;
}
