// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseChoiceDialog.h"

#include <QtCore/QDate>

class PucDateInput;
class QLabel;

// "选择卷宗和日期范围": one case by its number and a date range, for reports over a case and a period.
// In: "case_guid", "from_date", "to_date" (ISO or an older stored form); out: "emp_guid",
// "case_guid", "from_date", "to_date", the dates as "yyyy-MM-dd" or empty for none.
//
// Options (SetOptions, before the dialog loads), each set when its value is a non-zero whole number:
// "from_null"/"to_null" the date may stay empty, "disable_from"/"disable_to" the date is locked (and
// may stay empty), "future_ok" dates after today pass.
class frmCaseOpenDate : public CaseChoiceDialog
{
    Q_OBJECT

public:
    explicit frmCaseOpenDate(QWidget *parent = nullptr);
    ~frmCaseOpenDate() override;

    // Reads the options row; an unreadable one throws its error to the caller. Always false, as
    // the callers expect; they do not read it.
    bool SetOptions(const QString &sOptionXml);

protected:
    void InitializeControls() override;
    void TakeInputData(const PcuGeneralItems &cItems) override;
    void ShowInputData() override;
    void CheckInput() override;
    void SaveInputData() override;
    void BuildOutputData(PcuGeneralItems &cItems) const override;

private:
    // The date of the text, or else none when it may be empty, else today.
    QDate InputDate(const QString &sText, bool bMayBeEmpty) const;

    QGroupBox *Frame2;
    QWidget *Picture1;
    QLabel *lblFromDate;
    PucDateInput *dtpFrom;
    QLabel *lblToDate;
    PucDateInput *dtpTo;

    // A null date stands for none.
    QDate m_dFrom;
    QDate m_dTo;
    bool m_bFromNull = false;
    bool m_bToNull = false;
    bool m_bDisableFrom = false;
    bool m_bDisableTo = false;
    bool m_bFutureOK = false;
};
