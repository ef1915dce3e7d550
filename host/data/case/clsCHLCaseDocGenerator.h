// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseDocGeneratorBase.h"

// The host's own start-document generator: the same making of the file as the case engine's, but it
// asks the user nothing (only a case the document item names, and only when the template takes case
// variables), never cancels, writes the smaller case set and gives every empty variable its
// placeholder, so that the placeholder stays visible in the document.
class clsCHLCaseDocGenerator final : public CaseDocGeneratorBase
{
public:
    // The variable specification: "case_guid" alone when the configuration's "case" is not 0 and a
    // case is given, else empty. 0, or -1 with the error recorded.
    qint32 GetTplVarSpec(const QString &sTplConfig, const QString &sCaseGuid, QString &sVarSpecXml);
    // The fixed variables, the case's and the general ones, every empty value replaced by its
    // placeholder.
    bool BuildDocVariables(const QString &sDocItemXml, const QString &sVarSpecXml, QString &sVarsXml);
    // The smaller case set.
    bool GetCaseVars(const QString &sCaseGuid, QString &sVarsXml);

protected:
    qint32 GetTplVarSource(const QString &sTplConfig, const QString &sCaseGuid, QString &sVarSourceXml) override
    {
        return GetTplVarSpec(sTplConfig, sCaseGuid, sVarSourceXml);
    }
    bool BuildTplVariables(const QString &sDocItemXml, const QString &sVarSourceXml, QString &sVarsXml) override
    {
        return BuildDocVariables(sDocItemXml, sVarSourceXml, sVarsXml);
    }
};
