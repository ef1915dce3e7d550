// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMAppointmentWindows.h"
#include "PMDeadlineFormRules.h"

#include "frmPMEntryForm.h"

#include <memory>

class PucTimeInput;
class QComboBox;
class QDateEdit;

// The entry dialog of a deadline (court hearing "开庭日期", contract expiry "合同到期日", resubmission
// "再次呈送日期", preservation expiry "财产保全到期日", other deadline "其他限期日期") to enter (mode 0),
// change (1) or look at (any other mode). One dialog for the five, laid out by the kind's
// description; it only shows and forwards: the values, checks and row live in PMDeadlineFormRules,
// and every save goes to the appointment helper through IPMAppointmentEvents, so a refused save keeps
// the dialog open with the input. Controls a kind lacks are null.
class frmPMAppointmentDeadline : public frmPMEntryForm, public IPMAppointmentWindow
{
    Q_OBJECT

public:
    ~frmPMAppointmentDeadline() override;

    // The dialog of a kind of PMDeadlineKind::Types(); nullptr for any other.
    static std::unique_ptr<frmPMAppointmentDeadline> New(qint32 nAppType);

    // IPMAppointmentWindow
    void SetEvents(IPMAppointmentEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override { frmPMEntryForm::SetHostObj(cIHostObj); }
    // A deadline takes no options; its case comes from SetCaseGUID or its row.
    void SetOption(const QString &) override {}
    void SetCaseGUID(const QString &sCaseGUID) override;
    // Throws pelk::Error without a host that gives the lookup lists.
    void Load() override;
    void SetMode(qint32 nMode) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override;
    void Unload() override { frmItemDialogFrame::Unload(); }

    const PMDeadlineFormRules &Rules() const { return m_rules; }

    using frmItemDialogFrame::cmdCancel;
    using frmItemDialogFrame::cmdOK;
    QDateEdit *dtpFromDate = nullptr;
    // The other deadline's time may be left out; the other timed kinds always hold one.
    PucTimeInput *dtpFromTime = nullptr;
    QComboBox *icCustomerEmp = nullptr;

protected:
    explicit frmPMAppointmentDeadline(qint32 nAppType, QWidget *parent = nullptr);

    bool EntryEditable() const override { return m_rules.Editable(); }
    QString EntryGuid() const override { return m_rules.guid; }
    void FillControls() override;
    bool PrepareRow(QString &sDataXml) override;
    // No "继续添加" on these forms.
    void AfterAddNew() override {}

private:
    void prvBuild();
    void prvInitForm();
    void prvApplyMode();
    void prvReadControls();
    bool prvCheckInput();
    void prvShowCustomerEmp();
    QLineEdit *prvTextBox() const;

    PMDeadlineFormRules m_rules;
    // The numbers of the one number check of an OK, read by the save that follows it.
    QString m_recipients;
    QString m_numbers;
};

// The five forms by their names, each the dialog of its kind.
class frmPMAppointmentKTRQ final : public frmPMAppointmentDeadline
{
    Q_OBJECT
public:
    explicit frmPMAppointmentKTRQ(QWidget *parent = nullptr);
};

class frmPMAppointmentHTDQ final : public frmPMAppointmentDeadline
{
    Q_OBJECT
public:
    explicit frmPMAppointmentHTDQ(QWidget *parent = nullptr);
};

class frmPMAppointmentZCCS final : public frmPMAppointmentDeadline
{
    Q_OBJECT
public:
    explicit frmPMAppointmentZCCS(QWidget *parent = nullptr);
};

class frmPMAppointmentCCBQ final : public frmPMAppointmentDeadline
{
    Q_OBJECT
public:
    explicit frmPMAppointmentCCBQ(QWidget *parent = nullptr);
};

class frmPMAppointmentQTRQ final : public frmPMAppointmentDeadline
{
    Q_OBJECT
public:
    explicit frmPMAppointmentQTRQ(QWidget *parent = nullptr);
};
