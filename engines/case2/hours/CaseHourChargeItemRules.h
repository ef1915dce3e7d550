// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// The rules of the billable-hour item dialog, without widgets: which controls each mode enables, the
// start and end options of one's own item and another's, the pickers, the case-status gate, when the
// rate is asked and the OK checks. The dialog asks these and sets its controls from the answers.
namespace CaseHourChargeItemRules {

enum Mode : qint32 { ModeNew = 0, ModeEdit = 1, ModeView = 2 };

// 0 and 1 stand for themselves, any other mode is view.
Mode ModeOf(qint32 eMode);

struct ControlStates
{
    bool caseEnabled = false;
    bool empEnabled = false;
    bool rateLocked = true;
    bool descEnabled = false;
    bool remarkLocked = true;
    bool okEnabled = false;
};
ControlStates States(Mode eMode, bool bCaseInput, bool bEmpSelect, bool bRateInput);

enum TimeChoice { ChoiceUser, ChoiceManual, ChoiceNow };

struct OptionStates
{
    bool startUser = false;
    bool startManual = false;
    bool startNow = false;
    bool endUser = false;
    bool endManual = false;
};
OptionStates Options(Mode eMode, bool bOwnItem, bool bHasStart, bool bHasEnd);
TimeChoice StartChoice(Mode eMode, bool bOwnItem, bool bHasStart);
TimeChoice EndChoice(Mode eMode, bool bOwnItem, bool bHasEnd);
// Whether a picker takes input with its frame's choice.
bool PickerEnabled(Mode eMode, TimeChoice eChoice);

// A new item only on a case in process (30), closed (40) or restored (60); edit and view take any.
bool CaseStatusAccepted(Mode eMode, qint32 nStatus);
inline const QString kStatusRefused = QStringLiteral("该卷宗的当前状态不允许添加小时计费。");

// The rate is asked only with a lawyer and a case.
bool AsksRate(const QString &sEmpGUID, const QString &sCaseGUID);
// The rate shown after a fill that set the case: the stored one unless it is 0.
double FilledRate(double dStoredRate, double dAnsweredRate);

// The pickers show the minute, not the second: a picker without a stored time starts on the present
// minute, and a time the user picked (anything but what the picker was given) is stored to the
// minute, so that a typed "08:00" is 08:00:00; a stored time left alone keeps its seconds.
QDateTime PickerStart(const QDateTime &dtStored, const QDateTime &dtNow);
QDateTime PickedTime(const QDateTime &dtGiven, const QDateTime &dtPicked);

struct OkInput
{
    QString caseGuid;
    bool empSelected = false;
    QString chargeDesc;
    TimeChoice start = ChoiceUser;
    TimeChoice end = ChoiceUser;
    QDateTime startPicker;
    QDateTime endPicker;
};
struct OkCheck
{
    QString message; // empty when every check passed
    QString focus;   // the control's name
};
OkCheck CheckOk(const OkInput &cInput);

} // namespace CaseHourChargeItemRules
