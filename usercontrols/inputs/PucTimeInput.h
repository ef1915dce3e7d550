// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QTime>
#include <QtWidgets/QWidget>

#include <optional>

class QCheckBox;
class QTimeEdit;

// A time of day that may be left out: a time edit with a check box in front of it, unchecked meaning
// no time (a time edit has no empty state). Its text is "HH:mm" or the empty text; it reads that form
// and the older stored ones (one-digit hours, seconds, "HHmm", "H时m分", "H点m分", a date before the time).
// Without the check box (ShowCheckBox false) the input always holds a time.
class PELK_USER_CTRL_EXPORT PucTimeInput : public QWidget
{
    Q_OBJECT
public:
    explicit PucTimeInput(QWidget *parent = nullptr);
    ~PucTimeInput() override;

    // "HH:mm", or the empty text when there is no time.
    QString Text() const;
    // A blank text clears the time (when the check box shows); a readable one sets it. False, with
    // nothing changed, for a text that names no time or a blank one without the check box.
    bool SetText(const QString &sText);

    // The time, to the minute; a null QTime when there is none.
    QTime Time() const;
    // A null or invalid time clears it (when the check box shows); seconds are dropped.
    void SetTime(QTime tTime);

    bool HasTime() const;
    void SetHasTime(bool bHasTime);

    bool ShowCheckBox() const;
    // Hiding the check box gives the input a time (the one shown).
    void SetShowCheckBox(bool bShow);

    // The time of a text in the forms above, to the minute; nothing for any other text.
    static std::optional<QTime> ReadTime(const QString &sText);

    QCheckBox *CheckBox() const;
    QTimeEdit *TimeEdit() const;

Q_SIGNALS:
    // After every change of the text, by the user or by code.
    void TimeChanged(const QString &sText);

private:
    void ShowState();
    void Changed();

    QCheckBox *m_chkTime;
    QTimeEdit *m_dtpTime;
    QString m_lastText;
    bool m_showCheckBox = true;
};
