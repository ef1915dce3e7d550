// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseFormModule.h"

// The cover page of a case file ("卷宗首页"): the case, the client by kind, the opposing party, the
// legal-aid and foreign-relation marks and the other contacts.
class CaseCoverPage final : public CaseFormModule
{
    Q_OBJECT
public:
    CaseCoverPage();

protected:
    void SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml) override;
};
