// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class QCheckBox;
class QDateEdit;

// The condition dialogs' date picker: a date edit ("yyyy-MM-dd") with, where the caller allows no
// date, a check box beside it; an unchecked box is the empty value.
class GetCondDatePicker : public QWidget
{
    Q_OBJECT

public:
    explicit GetCondDatePicker(QWidget *parent = nullptr);

    void SetCheckBoxShown(bool bShown);
    bool CheckBoxShown() const { return m_checkShown; }
    // An invalid date empties the picker where it can be empty; one without a check box keeps its date.
    void SetValue(const QDate &dValue);
    // The date, or an invalid one when the picker is empty.
    QDate Value() const;

    QCheckBox *CheckBox() const { return m_check; }
    QDateEdit *DateEdit() const { return m_edit; }

private:
    QCheckBox *m_check = nullptr;
    QDateEdit *m_edit = nullptr;
    bool m_checkShown = false;
};
