// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QFileDialog>

namespace pelk {

// The program's file dialog. Qt's own asks whether to replace a file, or says that a file is missing,
// in a message box of its own that lays the name out as a page when it looks like markup: a name
// another user stored then draws the pictures it names, and one naming a device ends the program.
// This dialog asks and tells through pelk::showMessage instead, in plain text and in Chinese, and
// proposes a stored name only made safe as a file's name.
class FileDialog : public QFileDialog
{
public:
    explicit FileDialog(QWidget *parent = nullptr, const QString &caption = QString());

    // Selects sName, another user's or station's text, made safe by pelk::safeFileName (sFallback,
    // made safe too, when nothing of it is left), in the dialog's folder.
    void proposeFileName(const QString &sName, const QString &sFallback = QString());

    // A save over an existing file is asked about first, and an open of a file that is not there
    // is told; Yes, or a file that is there, goes on as Qt's dialog would.
    void accept() override;

    // The question before a save replaces sFile, and what an open of a missing one is told.
    static QString ReplaceQuestion(const QString &sFile);
    static QString MissingText(const QString &sFile);
};

} // namespace pelk
