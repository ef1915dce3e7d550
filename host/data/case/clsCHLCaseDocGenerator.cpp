// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLCaseDocGenerator.h"

#include "ThisUtils.h"

#include "PcuGeneralItems.h"

// Prepares the variables of a start document in two steps linked by a small XML text:
// GetTplVarSpec stores the case guid there when the template wants one, and BuildDocVariables
// reads it back and merges the fixed, case and general variables. Both empty their output first
// and turn an exception into a recorded error.
qint32 clsCHLCaseDocGenerator::GetTplVarSpec(const QString &sTplConfig, const QString &sCaseGuid, QString &sVarSpecXml)
{
    Err().Clear();
    sVarSpecXml.clear();
    try {
        PcuGeneralItems config;
        // An unreadable configuration counts as an empty one: "case" then falls back to 0 and the
        // specification stays empty, with 0 returned.
        if (!config.Parse(sTplConfig))
            config.Reset();
        const bool needCase = ThisUtils::StrToLong(config.GetItemValueByName(QStringLiteral("case")), 0) != 0;
        if (needCase && !sCaseGuid.isEmpty()) {
            PcuGeneralItems varSpec;
            varSpec.Add(QStringLiteral("case_guid"), sCaseGuid);
            sVarSpecXml = SaveVarSet(varSpec);
        }
        return 0;
    } catch (...) {
        Err().SetError();
        return -1;
    }
}

bool clsCHLCaseDocGenerator::GetCaseVars(const QString &sCaseGuid, QString &sVarsXml)
{
    return Vars().GetCaseVars(sCaseGuid, sVarsXml, CaseDocVars::CaseFieldSet::Short);
}

bool clsCHLCaseDocGenerator::BuildDocVariables(const QString &sDocItemXml, const QString &sVarSpecXml, QString &sVarsXml)
{
    Err().Clear();
    sVarsXml.clear();
    try {
        PcuGeneralItems varSpec;
        if (!varSpec.Parse(sVarSpecXml))
            varSpec.Reset();
        const QString caseGuid = varSpec.GetItemValueByName(QStringLiteral("case_guid"));
        PcuGeneralItems vars;
        AddFixedVars(vars);
        QString part;
        if (!caseGuid.isEmpty()) {
            // A failed case lookup ends the build with sVarsXml still empty, so no partial set
            // gets out.
            if (!GetCaseVars(caseGuid, part))
                return false;
            AppendVars(vars, part);
        }
        Vars().GetGeneralVars(sDocItemXml, part);
        AppendVars(vars, part);
        // Has to follow the last AppendVars; empty values added later would get no placeholder.
        CaseDocVars::FillEmptyWithPlaceholders(vars);
        if (vars.Count() > 0)
            sVarsXml = SaveVarSet(vars);
        return true;
    } catch (...) {
        Err().SetError();
        return false;
    }
}
