// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocGenerator.h"

#include "CaseDocGeneratorBase.h"

// The start document of a new case document, local document or agency agreement: from the
// template's stored file or the blank file of its type, with the variables of the case, the contacts
// the user names in the variable-source dialog and the firm.
class clsCaseDocGenerator : public ICaseDocGenerator, public CaseDocGeneratorBase
{
public:
    void SetHostObj(IPelkHost *cIHostObj) override { CaseDocGeneratorBase::SetHostObj(cIHostObj); }
    qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename) override
    {
        return CaseDocGeneratorBase::GenerateStartDocFile(sDocItemXml, sDocFilename);
    }
    QString GetLastError() const override { return CaseDocGeneratorBase::GetLastError(); }
    void RaiseLastError() override { CaseDocGeneratorBase::RaiseLastError(); }

    // Asks for the case and the contacts the configuration needs when they are not given: 0 done (the
    // variable-source row in sVarSourceXml), 1 cancelled, -1 failed.
    qint32 GetTplVarSource(const QString &sTplConfig, const QString &sCaseGuid, QString &sVarSourceXml) override;
    // The fixed variables, the case's, each named slot's ("C1" … keep their slot's number) and the
    // general ones.
    bool BuildTplVariables(const QString &sDocItemXml, const QString &sVarSourceXml, QString &sVarsXml) override;

protected:
    // The contacts the user named for the template's slots, each with its slot's number ("C1" …);
    // false with the error recorded when one cannot be read.
    bool AddSlotVars(const PcuGeneralItems &cVarSource, PcuGeneralItems &cVars);
};
