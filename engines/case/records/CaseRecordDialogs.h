// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"
#include "ICaseDocItemDialog.h"

// The four case record dialogs, each the kind of its own factory of the document dialog contract:
// CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog> and so on.
class frmCaseDocTLLog;
class frmCaseDocHMLog;
class frmCaseDocDHLog;
class frmCaseDocREFLog;

// Registers the record dialogs that have landed with their factories.
void RegisterCaseRecordDialogs();
