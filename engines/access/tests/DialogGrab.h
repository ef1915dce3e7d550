// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

// For looking at a dialog by eye: with PELK_ACCESS_GRAB_DIR set, the dialog is saved there as
// "<name>-min.png" at its smallest size and "<name>-wide.png" at half as large again.
inline void GrabIfAsked(QWidget *dialog, const QString &sName)
{
    const QString folder = qEnvironmentVariable("PELK_ACCESS_GRAB_DIR");
    if (folder.isEmpty())
        return;
    const QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
    dialog->resize(least);
    dialog->grab().save(QDir(folder).filePath(sName + QStringLiteral("-min.png")));
    dialog->resize(least * 3 / 2);
    dialog->grab().save(QDir(folder).filePath(sName + QStringLiteral("-wide.png")));
}
