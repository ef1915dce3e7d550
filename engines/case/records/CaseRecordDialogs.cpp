// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRecordDialogs.h"

#include "frmCaseDocDHLog.h"
#include "frmCaseDocHMLog.h"
#include "frmCaseDocREFLog.h"
#include "frmCaseDocTLLog.h"

// Sets, for each of the four record dialogs, a factory that builds a fresh one and hands it over
// as a unique_ptr. The interface and the dialog class together select the CaseClassFactory
// specialisation, so the four registrations stay apart.
void RegisterCaseRecordDialogs()
{
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog>::SetFactory([] { return std::make_unique<frmCaseDocTLLog>(); });
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocHMLog>::SetFactory([] { return std::make_unique<frmCaseDocHMLog>(); });
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocDHLog>::SetFactory([] { return std::make_unique<frmCaseDocDHLog>(); });
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocREFLog>::SetFactory([] { return std::make_unique<frmCaseDocREFLog>(); });
}
