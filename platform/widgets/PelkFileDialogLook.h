// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

class QApplication;

namespace pelk {

// Gives every file dialog of the program room for its Chinese texts: Qt sizes the detail view's
// columns for "128.88 GB", "mp3Folder" and "10/29/81 02:02PM", which cuts the sizes, the types and the
// dates as a Chinese face and locale write them ("137…KiB"). Each file dialog, as it is shown and as
// each folder's entries are in, sizes the size, type and date columns to what they show (the date at
// least a whole date) and gives the name column the rest of the view.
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
