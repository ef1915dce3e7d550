// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

class PcuDataCtrlHelper;
class PcuErrObject;
class QComboBox;
class QDialog;
class QObject;
class QWidget;

// The personal-management engine's copy of the general procedures: the shared ones, and where the
// engine's copy differs, its own (which hide the shared ones of the same name).
namespace pce4::ThisUtils {

using namespace ::ThisUtils;

// The deliverable's build constants: its file name without extension ("PelkCmdEngine4") and its
// product name ("鹭汀衡卷引擎4").
QString DeliverableName();
QString ProductName();

// The engine's error box: every message but the empty one is shown, blanks too; titled sTitle or,
// without one, the product name.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

// Whether two GUID texts name one row: neither blank, equal without case and surrounding blanks.
bool SameGuidText(const QString &a, const QString &b);

// The text of a failed save or look-up for a dialog: the helper's message, or the fallback.
QString FailureText(const PcuErrObject &cErr, const QString &sFallback);

// Shows the engine's dialog modally over its owner (placed by the owner, or centred without one).
void ShowModalOver(QDialog *dialog, QWidget *owner);

// Fills the combo from the lookup list (keys "_type_", texts "_name_", tag "tag"); a list missing or
// unreadable leaves it empty, without a message. lookup is the host's PdsLookupDataMgr, or null.
void LoadLookupCombo(QObject *lookup, PcuDataCtrlHelper &filler, QComboBox *combo, const QString &list);

// Fills the combo with the firm's employees of "nl.emplist" (keys "emp_guid", number and name on one
// line, tag the person contact "_guid_"); empty when the list cannot be had.
void LoadEmpCombo(QObject *lookup, PcuDataCtrlHelper &filler, QComboBox *combo);

} // namespace pce4::ThisUtils
