// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

// The contacts engine's copy of the general procedures: the shared ones, and where the engine's copy
// differs, its own (which hide the shared ones of the same name).
namespace pce::ThisUtils {

using namespace ::ThisUtils;

// The deliverable's build constants: its file name without extension ("PelkCmdEngine") and its product
// name ("鹭汀衡卷引擎").
QString DeliverableName();
QString ProductName();

// The engine's error box: every message but the empty one is shown, blanks too; titled sTitle or,
// without one, the product name.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

// What the card's save says when another user changed or removed a field it changed since the card
// read the contact (nothing was stored), and the question that follows it.
QString ContactChangedText();
// A save of a contact another user deleted since the card read it.
QString ContactDeletedText();
QString ReloadQuestionText();

// What a card or record says when it is saved with no owner to take the data.
QString NoOwnerText();

} // namespace pce::ThisUtils
