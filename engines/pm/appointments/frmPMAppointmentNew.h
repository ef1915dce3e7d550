// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMAppointmentWindows.h"
#include "PMAppointmentFormRules.h"

#include "frmItemDialogFrame.h"

#include <memory>

class PcuDataCtrlHelper;
class PucContactSelector;
class PucMobileNoInput;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

// "预约定义": a general appointment to enter (mode 0, with "继续添加"), change (1) or look at (any
// other mode). It only shows and forwards: the record, its checks and its case link live in
// PMAppointmentFormRules, and every save and case look-up goes to the appointment helper through
// IPMAppointmentEvents, so a refused save keeps the dialog open with the input.
class frmPMAppointmentNew : public frmItemDialogFrame, public IPMAppointmentWindow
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
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override;
    void Unload() override { frmItemDialogFrame::Unload(); }

    void SetSkin(IPelkSkin *cINewSkin) override;

    const PMAppointmentFormRules &Rules() const { return m_rules; }

    using frmItemDialogFrame::cmdAddNew;
    using frmItemDialogFrame::cmdCancel;
    using frmItemDialogFrame::cmdOK;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtPlace = nullptr;
    QLineEdit *txtRemark = nullptr;
    QDateEdit *dtpFromDate = nullptr;
    QTimeEdit *dtpFromTime = nullptr;
    QDateEdit *dtpToDate = nullptr;
    QTimeEdit *dtpToTime = nullptr;
    QComboBox *icStatus = nullptr;
    QComboBox *icPriority = nullptr;
    QCheckBox *chkAllDay = nullptr;
    QCheckBox *chkMeeting = nullptr;
    QCheckBox *chkPrivate = nullptr;
    QComboBox *clrLabel = nullptr;
    QComboBox *icAppearance = nullptr;
    QComboBox *icEmp = nullptr;
    QPushButton *cmdMoreOption = nullptr;
    QPushButton *cmdLessOption = nullptr;
    QWidget *picMoreOption = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QCheckBox *chkCaseRelated = nullptr;
    PucContactSelector *PcsCustomer = nullptr;
    QCheckBox *chkContactLog = nullptr;
    QGroupBox *fraRemind = nullptr;
    QCheckBox *chkAlert = nullptr;
    QComboBox *icAlertOffset = nullptr;
    QCheckBox *chkAlertMobile = nullptr;
    PucMobileNoInput *pucNoInput = nullptr;
    QWidget *picButton = nullptr;

protected:
    bool PrepareRow(QString &sDataXml) override;
    void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) override;
    void AfterAddNew() override;
    void ShowError(const QString &sMsg) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvInitForm();
    void prvApplyMode();
    void prvShowData();
    void prvReadData();
    bool prvCheckInput();
    void prvLoadList(QComboBox *cCombo, const QString &sList);
    void prvShowOwner();
    void prvMoreOptions(bool bMore);
    void prvAllDayClick();
    void prvAlertClick();
    void prvAlertMobileClick();
    void prvCaseBoxLeft();
    QDateTime prvFrom() const;
    QDateTime prvTo() const;

    PMAppointmentFormRules m_rules;
    std::unique_ptr<PcuDataCtrlHelper> m_filler;
    IPMAppointmentEvents *m_events = nullptr;
    QObject *m_lookup = nullptr;
};
