// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostMgmtWindows.h"

#include "frmCHLCaseHourChargeMgmt.h"
#include "frmCHLCaseMgmt.h"
#include "frmCHLCaseReasonMgmt.h"
#include "frmCHLContactMgmt.h"
#include "frmCHLDeptEmpMgmt.h"
#include "frmCHLLogListMgmt.h"
#include "frmCHLPMMgmt.h"
#include "frmCHLRoleMgmt.h"
#include "frmCHLSysDataMgmt.h"
#include "frmCHLMatMgmt.h"
#include "frmCHLTplMgmt.h"

#include "HostWindowClasses.h"

namespace phost {

// Fills the window-class table with one creator per management window, each stored under the class
// name by which the window is later opened. A creator is a lambda that captures nothing and builds
// its window only when called, so registering constructs no window. This has to run before the
// first of these names is looked up. The name text is the whole link between a command and a
// class: changing it here without changing the callers leaves them asking for an unregistered
// window.
void RegisterMgmtWindows()
{
    HostWindowClasses::Register(QStringLiteral("frmCHLCaseMgmt"), [] { return new frmCHLCaseMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLCaseHourChargeMgmt"), [] { return new frmCHLCaseHourChargeMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLContactMgmt"), [] { return new frmCHLContactMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLCaseReasonMgmt"), [] { return new frmCHLCaseReasonMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLDeptEmpMgmt"), [] { return new frmCHLDeptEmpMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLRoleMgmt"), [] { return new frmCHLRoleMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLSysDataMgmt"), [] { return new frmCHLSysDataMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLPMMgmt"), [] { return new frmCHLPMMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLTplMgmt"), [] { return new frmCHLTplMgmt; });
    HostWindowClasses::Register(QStringLiteral("frmCHLMatMgmt"), [] { return new frmCHLMatMgmt; });
    // One class serves both log windows: the Kind given to the constructor tells
    // "frmCHLSmsLogMgmt" from "frmCHLInfoMgmt", so neither name matches a C++ class.
    HostWindowClasses::Register(QStringLiteral("frmCHLSmsLogMgmt"),
                                [] { return new frmCHLLogListMgmt(frmCHLLogListMgmt::Kind::SmsLog); });
    HostWindowClasses::Register(QStringLiteral("frmCHLInfoMgmt"),
                                [] { return new frmCHLLogListMgmt(frmCHLLogListMgmt::Kind::Info); });
}

} // namespace phost
