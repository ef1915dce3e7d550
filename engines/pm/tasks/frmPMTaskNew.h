// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMTaskWindows.h"
#include "PMTaskFormRules.h"

#include "frmPMEntryForm.h"

class PucDateInput;
class PucTimeInput;

// "任务定义": a task to enter (mode 0, with "继续添加"), change (1) or look at (any other mode). It
// only shows and forwards: the record, its checks and its case link live in PMTaskFormRules, and
// every save and case look-up goes to the task helper through IPMTaskEvents, so a refused save keeps
// the dialog open with the input.
class frmPMTaskNew : public frmPMEntryForm, public IPMTaskWindow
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
    bool SetData(const QString &sDataXml) override { return ShowRow(m_rules, sDataXml); }
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return frmItemDialogFrame::InputOK(); }
    bool GetData(QString &sDataXml) override { return BuildRow(m_rules, sDataXml); }
    void Unload() override { frmItemDialogFrame::Unload(); }

    const PMTaskFormRules &Rules() const { return m_rules; }

    using frmItemDialogFrame::cmdAddNew;
    using frmItemDialogFrame::cmdCancel;
    using frmItemDialogFrame::cmdOK;
    PucDateInput *dtpFromDate = nullptr;
    PucTimeInput *dtpFromTime = nullptr;
    PucDateInput *dtpToDate = nullptr;
    PucTimeInput *dtpToTime = nullptr;

protected:
    bool EntryEditable() const override { return m_rules.Editable(); }
    QString EntryGuid() const override { return m_rules.record.sGuid; }
    void FillControls() override;
    bool PrepareRow(QString &sDataXml) override;
    void AfterAddNew() override;

private:
    void prvInitForm();
    void prvApplyMode();
    void prvReadControls();
    bool prvCheckInput();
    void prvMoreOptions(bool bMore);
    void prvDatesChanged();
    QDateTime prvFrom() const;
    QDateTime prvTo() const;

    PMTaskFormRules m_rules;
};
