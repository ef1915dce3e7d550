// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;

// A date that may be left out: a date edit with a check box in front of it, unchecked meaning no
// date. Its text is "yyyy-MM-dd" or the empty text; it reads that form and the older stored ones
// ("/" or "." for "-", one-digit months and days, a time after the date, "yyyyMMdd", "yyyy年M月d日").
// Without the check box (ShowCheckBox false) the input always holds a date.
class PELK_USER_CTRL_EXPORT PucDateInput : public QWidget
{
    Q_OBJECT
public:
    explicit PucDateInput(QWidget *parent = nullptr);
    ~PucDateInput() override;

    // "yyyy-MM-dd", or the empty text when there is no date.
    QString Text() const;
    // A blank text clears the date (when the check box shows); a readable one sets it. False, with
    // nothing changed, for a text that names no date or a blank one without the check box.
    bool SetText(const QString &sText);

    // The date; a null QDate when there is none.
    QDate Date() const;
    // A null or invalid date clears it (when the check box shows).
    void SetDate(QDate dDate);

    bool HasDate() const;
    void SetHasDate(bool bHasDate);

    bool ShowCheckBox() const;
    // Hiding the check box gives the input a date (the one shown).
    void SetShowCheckBox(bool bShow);

    // The date of a text in the forms above; nothing for any other text.
    static std::optional<QDate> ReadDate(const QString &sText);

    QCheckBox *CheckBox() const;
    QDateEdit *DateEdit() const;

Q_SIGNALS:
    // After every change of the text, by the user or by code.
    void DateChanged(const QString &sText);

private:
    void ShowState();
    void Changed();

    QCheckBox *m_chkDate;
    QDateEdit *m_dtpDate;
    QString m_lastText;
    bool m_showCheckBox = true;
};
