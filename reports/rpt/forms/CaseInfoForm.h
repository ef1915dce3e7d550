// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseFormModule.h"

// The intake sheet of a case ("收案信息表"): the case, the client and the opposing party, the hourly
// rates and fee terms, the other contacts and the marks of type, role, phase, fee and foreign relation.
class CaseInfoForm final : public CaseFormModule
{
    Q_OBJECT
public:
    CaseInfoForm();

protected:
    void SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml) override;
};
