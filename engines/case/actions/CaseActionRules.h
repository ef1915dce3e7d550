// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The rules of the close, filing and restore dialogs, apart from their widgets: which case states
// each action takes, the close checks and the rows the dialogs hand to the case actions helper.
namespace CaseActionRules {

inline constexpr qint32 kStatusInProcess = 30;
inline constexpr qint32 kStatusClosed = 40;
inline constexpr qint32 kStatusFiled = 50;
inline constexpr qint32 kStatusRestored = 60;
inline constexpr qint32 kCaseTypeLitigation = 1;

// "卷宗[<number>]目前处于“<name>”状态。" followed by the action's own sentence.
QString StatusRefusal(const QString &sCaseID, const QString &sStatusName, const QString &sTail);

// The close dialog's verdict on a loaded case: an error text (empty when the case may be shown),
// and whether it is shown locked (view only).
struct CloseVerdict
{
    QString error;
    bool locked = true;
};
CloseVerdict CloseStatus(qint32 nStatus, bool bReadOnly, const QString &sCaseID, const QString &sStatusName);
// Empty when the case may be filed (closed or restored), else the refusal.
QString FileStatusError(qint32 nStatus, const QString &sCaseID, const QString &sStatusName);
// Empty when the case may be restored (filed), else the refusal.
QString RestoreStatusError(qint32 nStatus, const QString &sCaseID, const QString &sStatusName);

// A date of a case row: the date of a valid date text in any form the writers ever stored, else a null
// date.
QDate DateOfText(const QString &sText);
// The date as the writers store it: "yyyy-MM-dd"; empty for a null date.
QString DateText(const QDate &dtValue);
// An amount as the close row carries it: two decimals, no grouping ("1234.50").
QString AmountText(double dValue);

// The close record of the dialog.
struct CloseRecord
{
    QString guid;
    QString caseGuid;
    QString caseId;
    QString chargeEmpGuid;
    qint32 caseType = -1;
    QString developerGuid;
    QString developerName;
    qint32 closeType = 0;
    qint32 trialType = 0;
    double avoidLost = 0;
    double returnOwe = 0;
    QString summary;
    QString experience;
    QString closeEmpGuid;
    QDate closeDate;
};

// A failed check: its message and the name of the control to focus; no message means passed.
struct Check
{
    QString message;
    QString control;
    bool failed() const { return !message.isEmpty(); }
};

// The close checks in their order; the keys are those chosen in the combos (empty: none).
Check CheckClose(const CloseRecord &cRecord, const QString &sCloseTypeKey, const QString &sTrialKey,
                 const QString &sCloseEmpKey);
// Takes the case row's close data into the record (the keys and the reset values stay); false with
// the message for a row that cannot be read.
bool ReadCloseCaseRow(const QString &sRowXml, CloseRecord &cRecord, qint32 &nStatus, QString &sErrMsg);
// The 13-column close row; false with the writer's message.
bool BuildCloseRow(const CloseRecord &cRecord, QString &sDataXml, QString &sErrMsg);

} // namespace CaseActionRules
