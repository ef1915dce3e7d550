// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostSessionWindows.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QWidget>

namespace phost {

void CloseSessionWindows(const QWidget *cMainWindow)
{
    // Guarded: closing one window may delete others it owns.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        if (!window || window == cMainWindow || !window->isVisible() || window->isModal()
            || qobject_cast<QDockWidget *>(window.data()))
            continue;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        // A window that refuses to close is hidden all the same: nobody may see it any more.
        if (!window->close() && window)
            window->hide();
    }
}

} // namespace phost
