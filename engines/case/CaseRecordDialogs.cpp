// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRecordDialogs.h"

#include "frmCaseDocTLLog.h"

// Sets the factory that makes a new frmCaseDocTLLog for each ICaseDocItemDialog requested under
// that kind.
void RegisterCaseRecordDialogs()
{
    CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog>::SetFactory([] { return std::make_unique<frmCaseDocTLLog>(); });
}
