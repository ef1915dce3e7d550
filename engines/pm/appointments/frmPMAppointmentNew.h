// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMAppointmentWindows.h"
#include "PMAppointmentFormRules.h"

#include "frmPMEntryForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTimeEdit;

// "预约定义": a general appointment to enter (mode 0, with "继续添加"), change (1) or look at (any
// other mode). It only shows and forwards: the record, its checks and its case link live in
// PMAppointmentFormRules, and every save and case look-up goes to the appointment helper through
// IPMAppointmentEvents, so a refused save keeps the dialog open with the input.
class frmPMAppointmentNew : public frmPMEntryForm, public IPMAppointmentWindow
{
    Q_OBJECT

public:
    explicit frmPMAppointmentNew(QWidget *parent = nullptr);
    ~frmPMAppointmentNew() override;

    // IPMAppointmentWindow
    void SetEvents(IPMAppointmentEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    // A general appointment takes its case from its row.
    void SetCaseGUID(const QString &) override {}
    void Load() override;
    void SetMode(qint32 nMode) override;
    bool SetData(const QString &sDataXml) override { return ShowRow(m_rules, sDataXml); }
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override { return BuildRow(m_rules, sDataXml); }
    void Unload() override { frmItemDialogFrame::Unload(); }

    const PMAppointmentFormRules &Rules() const { return m_rules; }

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
    bool EntryEditable() const override { return m_rules.Editable(); }
    QString EntryGuid() const override { return m_rules.record.sGuid; }
    void FillControls() override;
    bool PrepareRow(QString &sDataXml) override;
    void AfterAddNew() override;

private:
    void prvInitForm();
    void prvApplyMode();
    void prvReadData();
    bool prvCheckInput();
    void prvMoreOptions(bool bMore);
    void prvAllDayClick();
    QDateTime prvFrom() const;
    QDateTime prvTo() const;

    PMAppointmentFormRules m_rules;
};
