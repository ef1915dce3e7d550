// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseHourChargeItemRules.h"

namespace CaseHourChargeItemRules {

Mode ModeOf(qint32 eMode)
{
    return eMode == ModeNew ? ModeNew : (eMode == ModeEdit ? ModeEdit : ModeView);
}

ControlStates States(Mode eMode, bool bCaseInput, bool bEmpSelect, bool bRateInput)
{
    // States and Options both key on the mode, so a dialog in view gets no input from either of
    // them, whatever the permission arguments say.
    const bool readOnly = eMode == ModeView;
    ControlStates s;
    s.caseEnabled = eMode == ModeNew && bCaseInput;
    s.empEnabled = eMode == ModeNew && bEmpSelect;
    // The two locked fields run opposite to the enabled ones: true means no input. An edit without
    // bRateInput therefore has rateLocked true but remarkLocked false.
    s.rateLocked = readOnly || !bRateInput;
    s.descEnabled = !readOnly;
    s.remarkLocked = readOnly;
    s.okEnabled = !readOnly;
    return s;
}

OptionStates Options(Mode eMode, bool bOwnItem, bool bHasStart, bool bHasEnd)
{
    OptionStates s;
    if (eMode == ModeView)
        return s;
    const bool edit = eMode == ModeEdit;
    // A stored start counts only in edit. Own item, edit, start present: startUser and startNow
    // are false and only startManual is left; a new item ignores bHasStart here.
    s.startUser = bOwnItem && (!edit || !bHasStart);
    s.startNow = s.startUser;
    s.startManual = true;
    s.endUser = bOwnItem && (!edit || !bHasEnd);
    s.endManual = true;
    return s;
}

TimeChoice StartChoice(Mode eMode, bool bOwnItem, bool bHasStart)
{
    // A stored time must be shown as it is, and a new item for someone else has no other start
    // option enabled in Options, so both fall to manual.
    if (bHasStart || (eMode == ModeNew && !bOwnItem))
        return ChoiceManual;
    return eMode == ModeNew ? ChoiceNow : ChoiceUser;
}

TimeChoice EndChoice(Mode eMode, bool bOwnItem, bool bHasEnd)
{
    if (bHasEnd || (eMode == ModeNew && !bOwnItem))
        return ChoiceManual;
    return ChoiceUser;
}

bool PickerEnabled(Mode eMode, TimeChoice eChoice)
{
    // In edit the choice doesn't matter: even ChoiceUser leaves the picker open.
    if (eMode == ModeEdit)
        return true;
    return eMode == ModeNew && eChoice == ChoiceManual;
}

bool CaseStatusAccepted(Mode eMode, qint32 nStatus)
{
    if (eMode != ModeNew)
        return true;
    return nStatus == 30 || nStatus == 40 || nStatus == 60;
}

bool AsksRate(const QString &sEmpGUID, const QString &sCaseGUID)
{
    return !sEmpGUID.isEmpty() && !sCaseGUID.isEmpty();
}

double FilledRate(double dStoredRate, double dAnsweredRate)
{
    // Stored 250 with answered 300 gives 250; stored 0 gives 300.
    return dStoredRate != 0 ? dStoredRate : dAnsweredRate;
}

OkCheck CheckOk(const OkInput &cInput)
{
    // The first failed check is returned, so the order here is the order in which the user meets
    // the messages.
    if (cInput.caseGuid.isEmpty())
        return {QStringLiteral("请指定该文档所属的卷宗编号。"), QStringLiteral("pciCaseID")};
    if (!cInput.empSelected)
        return {QStringLiteral("请从指定办案人员。"), QStringLiteral("icEmp")};
    if (cInput.chargeDesc.trimmed().isEmpty())
        return {QStringLiteral("请输入该项目的内容。"), QStringLiteral("icChargeDesc")};
    // Both times typed: an end before the start would store a negative duration and fee. "立即开始"
    // takes the server's time at OK and so is checked by the store.
    if (cInput.start == ChoiceManual && cInput.end == ChoiceManual && cInput.endPicker < cInput.startPicker)
        return {QStringLiteral("结束时间不能早于开始时间。"), QStringLiteral("dtpEnd")};
    return {};
}

namespace {

QDateTime toMinute(const QDateTime &dt)
{
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute()));
}

} // namespace

QDateTime PickerStart(const QDateTime &dtStored, const QDateTime &dtNow)
{
    return dtStored.isValid() ? dtStored : toMinute(dtNow);
}

QDateTime PickedTime(const QDateTime &dtGiven, const QDateTime &dtPicked)
{
    // Equality is tested on the full value, before any rounding. Given 09:15:42 and left alone, it
    // stays 09:15:42; moved to 09:20:42, it becomes 09:20:00.
    return dtPicked == dtGiven ? dtPicked : toMinute(dtPicked);
}

} // namespace CaseHourChargeItemRules
