// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseInfoForm.h"

#include "crCaseForms.h"

// Ties the shared case form module to the intake sheet's identity, form kind and refusal texts,
// and passes its init data to crCaseInfoForm.
CaseInfoForm::CaseInfoForm()
    : CaseFormModule(*FindRptModuleIdentity(QStringLiteral("CaseInfoForm")), CaseFormData::Form::InfoForm,
                     QStringLiteral("缺少生成收案信息表的关键参数。"), QStringLiteral("请求的收案信息数据不存在。"))
{
}

void CaseInfoForm::SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml)
{
    crCaseInfoForm::SetInitData(cReport, sInitDataXml);
}
