// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCaseHelper.h"

// The case core with its storage procedures and dialog pattern within the tests' reach.
class CaseHelperTestAccess : public clsCaseHelper
{
public:
    using clsCaseHelper::CheckContactInfo;
    using clsCaseHelper::CheckSideAContactInfo;
    using clsCaseHelper::CreateCaseID;
    using clsCaseHelper::DeleteCaseData;
    using clsCaseHelper::GetCaseContactTypeName;
    using clsCaseHelper::GetSysOptions;
    using clsCaseHelper::IsCaseIDUsed;
    using clsCaseHelper::LoadCaseData;
    using clsCaseHelper::NotifyCaseDataChange;
    using clsCaseHelper::ReadCaseGUIDAndName;
    using clsCaseHelper::ReadCaseItem;
    using clsCaseHelper::SaveNewCaseData;
    using clsCaseHelper::ShowCaseDialog;
    using clsCaseHelper::UpdateCaseData;
    using clsCaseHelper::UpdateSimpleCaseData;
    using clsCaseHelper::m_cErrO;
};
