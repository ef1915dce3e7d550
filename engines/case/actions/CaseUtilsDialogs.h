// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"
#include "ICaseActionDialog.h"
#include "ICaseProgDialog.h"
#include "ICaseSettingDialog.h"

// The nine dialogs of the case actions helper, one factory each (the kinds tell apart the dialogs of
// one contract). The dialogs register when they land, tests register scripted ones; while a dialog
// has none, its operation is refused with "系统不支持该命令：" and the command XML.
namespace CaseUtilsDialogKind {
struct Close;
struct File;
struct Restore;
struct SFB;
struct LA;
struct CommissionRate;
struct ChargeType;
struct ProgMgmt;
struct ProgNew;
} // namespace CaseUtilsDialogKind

using CaseActionCloseFactory = CaseClassFactory<ICaseActionDialog, CaseUtilsDialogKind::Close>;
using CaseActionFileFactory = CaseClassFactory<ICaseActionDialog, CaseUtilsDialogKind::File>;
using CaseActionRestoreFactory = CaseClassFactory<ICaseActionDialog, CaseUtilsDialogKind::Restore>;
using CaseSFBCategoryFactory = CaseClassFactory<ICaseSettingDialog, CaseUtilsDialogKind::SFB>;
using CaseLAInfoFactory = CaseClassFactory<ICaseSettingDialog, CaseUtilsDialogKind::LA>;
using CaseCommissionRateFactory = CaseClassFactory<ICaseSettingDialog, CaseUtilsDialogKind::CommissionRate>;
using CaseChargeTypeFactory = CaseClassFactory<ICaseSettingDialog, CaseUtilsDialogKind::ChargeType>;
using CaseProgMgmtFactory = CaseClassFactory<ICaseProgDialog, CaseUtilsDialogKind::ProgMgmt>;
using CaseProgNewFactory = CaseClassFactory<ICaseProgDialog, CaseUtilsDialogKind::ProgNew>;
