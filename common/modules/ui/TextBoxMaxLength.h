// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QLineEdit;

// The most characters a user may type or paste into a line edit, while the program may still write
// a longer text into it (a result can be longer than any input). QLineEdit::maxLength would cut
// the program's texts too. Input beyond the limit is cut to what still fits, as a text box does
// with a paste; a box already longer than the limit takes no new characters but may be shortened.
class TextBoxMaxLength : public QObject
{
    Q_OBJECT

public:
    // Limits box (which becomes the parent) to maxLength characters of user input.
    TextBoxMaxLength(QLineEdit *box, qsizetype maxLength);
    ~TextBoxMaxLength() override;

private:
    void onTextEdited(const QString &text);

    QLineEdit *m_box;
    qsizetype m_maxLength;
    QString m_lastText;
};
