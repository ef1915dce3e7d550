// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMTaskWindows.h"
#include "PMTaskFormRules.h"

#include "frmPMEntryFormOf.h"

class PucDateInput;
class PucTimeInput;

// "任务定义": a task to enter (mode 0, with "继续添加"), change (1) or look at (any other mode). It
// only shows and forwards: the record, its checks and its case link live in PMTaskFormRules, and
// every save and case look-up goes to the task helper through IPMTaskEvents, so a refused save keeps
// the dialog open with the input.
class frmPMTaskNew : public frmPMEntryFormOf<IPMTaskWindow, IPMTaskEvents, PMTaskFormRules>
{
    Q_OBJECT

public:
    explicit frmPMTaskNew(QWidget *parent = nullptr);
    ~frmPMTaskNew() override;

    using frmItemDialogFrame::cmdAddNew;
    using frmItemDialogFrame::cmdCancel;
    using frmItemDialogFrame::cmdOK;
    PucDateInput *dtpFromDate = nullptr;
    PucTimeInput *dtpFromTime = nullptr;
    PucDateInput *dtpToDate = nullptr;
    PucTimeInput *dtpToTime = nullptr;

protected:
    void InitForm() override;
    void ApplyMode() override;
    void FillControls() override;
    bool PrepareRow(QString &sDataXml) override;
    void AfterAddNew() override;

private:
    void prvReadControls();
    bool prvCheckInput();
    void prvMoreOptions(bool bMore);
    void prvDatesChanged();
    QDateTime prvFrom() const;
    QDateTime prvTo() const;
};
