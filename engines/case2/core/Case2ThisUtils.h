// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

// The second case engine's copy of the general procedures: the shared ones, and where the engine's
// copy differs, its own (which hide the shared ones of the same name).
namespace pce5::ThisUtils {

using namespace ::ThisUtils;

// The deliverable's build constants: its file name without extension ("PelkCmdEngine5") and its
// product name ("鹭汀衡卷引擎5").
QString DeliverableName();
QString ProductName();

// The engine's error box: every message but the empty one is shown, blanks too; titled sTitle or,
// without one, the product name.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

} // namespace pce5::ThisUtils
