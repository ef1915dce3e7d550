// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

class QDateTimeEdit;

namespace pelk {

// Lets a date edit take a date typed over a selection, as a text box takes any text typed over one.
// Qt's date edit edits one section at a time: typed over the whole text (Ctrl+A, or End then
// Shift+Home) it drops what does not fit the section the caret is in, so "20261219" changed nothing.
// The filter starts such typing in the section where the selection begins, and a separator typed just
// after a section filled up and moved on by itself is not taken as a second move. Digits typed after a
// click, with nothing selected, replace the section the caret is in, as if it had been selected. A box
// left (or Enter pressed in it) with a text that is no value keeps the text and the focus and says so,
// instead of going back to its last value silently.
class DateTyping final : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the edit once; a second call leaves it alone.
    static void installOn(QDateTimeEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DateTyping(QDateTimeEdit *edit);

    // Tells an unfinished value and keeps the focus in the box; false when the text is a value.
    bool refuseUnfinished();

    QDateTimeEdit *m_edit;
    // While the refusal is shown: the focus it takes is no leaving of the box.
    bool m_telling = false;
    // The section a digit was typed in, while the next key may be a separator after it.
    int m_digitSection = -1;
};

} // namespace pelk
