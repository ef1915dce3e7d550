// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

class PdsUpDown;
class QLineEdit;

// The command engine 3's copy of the general procedures: the shared ones, and where the engine's copy
// differs, its own (which hide the shared ones of the same name).
namespace pce3::ThisUtils {

using namespace ::ThisUtils;

// The deliverable's build constants: its file name without extension ("PelkCmdEngine3") and its
// product name ("鹭汀衡卷引擎3").
QString DeliverableName();
QString ProductName();

// The engine's error box: every message but the empty one is shown, blanks too; titled sTitle or,
// without one, the product name.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

// The shared number steps over the engine's up-down control: its Min and Max hold the number.
void StepTextBoxNumber(const PdsUpDown *ud, QLineEdit *txtBox, bool bUp, double dStep);
void StepNumberOnArrowKey(QLineEdit *txtBox, const PdsUpDown *ud, qint32 &KeyCode, double dStep);

} // namespace pce3::ThisUtils
