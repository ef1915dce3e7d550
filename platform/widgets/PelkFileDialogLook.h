// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

class QApplication;

namespace pelk {

// Gives every file dialog of the program room for its Chinese texts: Qt sizes the date column for
// "10/29/81 02:02PM", which cuts the date as the Chinese locale writes it ("2026/12/30 16:22"). Each
// file dialog widens that column, when narrower, as it is shown.
class FileDialogLook final : public QObject
{
    Q_OBJECT

public:
    // Watches the application's windows once; a second call leaves it alone.
    static void installOn(QApplication *app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace pelk
