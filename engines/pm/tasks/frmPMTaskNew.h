// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMTaskWindows.h"
#include "PMTaskFormRules.h"

#include "frmItemDialogFrame.h"

#include <memory>

class PcuDataCtrlHelper;
class PucContactSelector;
class PucDateInput;
class PucMobileNoInput;
class PucTimeInput;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "任务定义": a task to enter (mode 0, with "继续添加"), change (1) or look at (any other mode). It
// only shows and forwards: the record, its checks and its case link live in PMTaskFormRules, and
// every save and case look-up goes to the task helper through IPMTaskEvents, so a refused save keeps
// the dialog open with the input.
class frmPMTaskNew : public frmItemDialogFrame, public IPMTaskWindow
{
    Q_OBJECT

public:
    explicit frmPMTaskNew(QWidget *parent = nullptr);
    ~frmPMTaskNew() override;

    // IPMTaskWindow
    void SetEvents(IPMTaskEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    void SetMode(qint32 nMode) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override;
    void Unload() override { frmItemDialogFrame::Unload(); }

    void SetSkin(IPelkSkin *cINewSkin) override;

    const PMTaskFormRules &Rules() const { return m_rules; }

    using frmItemDialogFrame::cmdAddNew;
    using frmItemDialogFrame::cmdCancel;
    using frmItemDialogFrame::cmdOK;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtPlace = nullptr;
    QLineEdit *txtRemark = nullptr;
    PucDateInput *dtpFromDate = nullptr;
    PucTimeInput *dtpFromTime = nullptr;
    QComboBox *icStatus = nullptr;
    PucDateInput *dtpToDate = nullptr;
    PucTimeInput *dtpToTime = nullptr;
    QComboBox *icPriority = nullptr;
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
    void prvFillControls();
    void prvReadControls();
    bool prvCheckInput();
    void prvLoadList(QComboBox *cCombo, const QString &sList);
    void prvShowOwner();
    void prvMoreOptions(bool bMore);
    void prvDatesChanged();
    void prvAlertClick();
    void prvAlertMobileClick();
    void prvCaseBoxLeft();
    QDateTime prvFrom() const;
    QDateTime prvTo() const;

    PMTaskFormRules m_rules;
    std::unique_ptr<PcuDataCtrlHelper> m_filler;
    IPMTaskEvents *m_events = nullptr;
    QObject *m_lookup = nullptr;
};
