// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMAppointmentWindows.h"
#include "PMAppointmentFormRules.h"

#include "frmPMEntryFormOf.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTimeEdit;

// "预约定义": a general appointment to enter (mode 0, with "继续添加"), change (1) or look at (any
// other mode). It only shows and forwards: the record, its checks and its case link live in
// PMAppointmentFormRules, and every save and case look-up goes to the appointment helper through
// IPMAppointmentEvents, so a refused save keeps the dialog open with the input.
class frmPMAppointmentNew
    : public frmPMEntryFormOf<IPMAppointmentWindow, IPMAppointmentEvents, PMAppointmentFormRules>
{
    Q_OBJECT

public:
    explicit frmPMAppointmentNew(QWidget *parent = nullptr);
    ~frmPMAppointmentNew() override;

    // A general appointment takes its case from its row.
    void SetCaseGUID(const QString &) override {}

    using frmItemDialogFrame::cmdAddNew;
    using frmItemDialogFrame::cmdCancel;
    using frmItemDialogFrame::cmdOK;
    QDateEdit *dtpFromDate = nullptr;
    QTimeEdit *dtpFromTime = nullptr;
    QDateEdit *dtpToDate = nullptr;
    QTimeEdit *dtpToTime = nullptr;
    QCheckBox *chkAllDay = nullptr;
    QCheckBox *chkMeeting = nullptr;
    QCheckBox *chkPrivate = nullptr;
    QComboBox *clrLabel = nullptr;
    QComboBox *icAppearance = nullptr;

protected:
    void InitForm() override;
    void ApplyMode() override;
    void FillControls() override;
    bool PrepareRow(QString &sDataXml) override;
    void AfterAddNew() override;

private:
    void prvReadData();
    bool prvCheckInput();
    void prvMoreOptions(bool bMore);
    void prvAllDayClick();
    QDateTime prvFrom() const;
    QDateTime prvTo() const;
};
