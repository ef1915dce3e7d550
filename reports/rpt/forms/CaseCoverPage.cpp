// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseCoverPage.h"

#include "crCaseForms.h"

// Ties the shared case form module to the cover page's identity, form kind and refusal texts, and
// passes its init data to crCaseCoverPage.
CaseCoverPage::CaseCoverPage()
    : CaseFormModule(*FindRptModuleIdentity(QStringLiteral("CaseCoverPage")), CaseFormData::Form::CoverPage,
                     QStringLiteral("缺少生成卷宗首页的关键参数。"), QStringLiteral("请求的卷宗数据不存在。"))
{
}

void CaseCoverPage::SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml)
{
    crCaseCoverPage::SetInitData(cReport, sInitDataXml);
}
