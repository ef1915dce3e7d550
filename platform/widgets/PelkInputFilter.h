// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace pelk {

// Keeps the text inputs of a window to what a store takes back unchanged (pelk::storedtext): U+0000
// and the other control characters but tab, carriage return and line feed are dropped as they arrive,
// typed, pasted, dropped or written by the window, so the text shown is the text saved.
class InputFilter final : public QObject
{
    Q_OBJECT

public:
    // Filters every line and multi-line edit inside root (root included) that has none yet. Edits
    // made later need another call; a second call leaves the filtered ones alone.
    static void installOn(QWidget *root);
    static void installOn(QLineEdit *edit);
    static void installOn(QPlainTextEdit *edit);
    static void installOn(QTextEdit *edit);

private:
    explicit InputFilter(QObject *edit);
    // The multi-line edits: their document is filtered as it changes.
    static void installOnDocument(QWidget *edit, QTextDocument *document);
    void filterLine(QLineEdit *edit);
    void filterDocument(QTextDocument *document, int position, int added);

    bool m_busy = false;
};

} // namespace pelk
