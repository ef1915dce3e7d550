// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseDocGenerator.h"

#include "CaseClassFactory.h"
#include "ICaseDocTplVarDialog.h"

#include "ThisUtils.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <algorithm>

// Produces a document's variables in two steps joined by an XML row: GetTplVarSource settles which
// case and contacts to use, and BuildTplVariables expands that row, leaving the contacts to
// AddSlotVars. GetTplVarSource answers 0 with the row, which stays empty when the template needs
// nothing, 1 when the dialog was closed without OK, and -1 when an exception was caught and
// recorded in Err(). Both public steps clear Err() and their output first, so neither carries over
// results from an earlier call.
qint32 clsCaseDocGenerator::GetTplVarSource(const QString &sTplConfig, const QString &sCaseGuid,
                                            QString &sVarSourceXml)
{
    Err().Clear();
    sVarSourceXml.clear();
    try {
        // A configuration that does not parse needs neither a case nor contacts.
        PcuGeneralItems config;
        if (!config.Parse(sTplConfig))
            config.Reset();
        const bool needCase = ThisUtils::StrToLong(config.GetItemValueByName(QStringLiteral("case")), 0) != 0;
        const qint32 contacts = ThisUtils::StrToLong(config.GetItemValueByName(QStringLiteral("contact")), 0);
        QString dialogData;
        if (needCase) {
            PcuGeneralItems data;
            data.Add(QStringLiteral("case_guid"), sCaseGuid);
            dialogData = SaveVarSet(data);
        }
        // A given case spares the user the dialog only if no contacts are wanted: with case 1, a
        // GUID and contact 0 it is skipped, while contact 2 opens it with the case handed over and
        // its input disabled.
        if ((needCase && sCaseGuid.isEmpty()) || contacts > 0) {
            std::unique_ptr<ICaseDocTplVarDialog> dialog = CaseClassFactory<ICaseDocTplVarDialog>::Create();
            if (!dialog)
                throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法打开文档变量来源的选择窗口。"));
            dialog->SetHostObj(Host());
            dialog->SetOption(sTplConfig);
            dialog->EnableCaseInput(sCaseGuid.isEmpty() && needCase);
            dialog->SetData(dialogData);
            dialog->ShowModal(nullptr);
            if (!dialog->InputOK())
                return 1;
            dialog->GetData(sVarSourceXml);
            return 0;
        }
        // Without the dialog, a needed case is known to have a GUID here, so the prepared data
        // already is the complete row.
        if (needCase)
            sVarSourceXml = dialogData;
        return 0;
    } catch (...) {
        Err().SetError();
        return -1;
    }
}

// Gathers fixed, case, contact and general variables in that order. sVarsXml is filled only at the
// end, so a failure in the case or contact part returns false with an empty result, not a partial
// set.
bool clsCaseDocGenerator::BuildTplVariables(const QString &sDocItemXml, const QString &sVarSourceXml,
                                            QString &sVarsXml)
{
    Err().Clear();
    sVarsXml.clear();
    try {
        // A row that does not parse names no case and no contact.
        PcuGeneralItems source;
        if (!source.Parse(sVarSourceXml))
            source.Reset();
        const QString caseGuid = source.GetItemValueByName(QStringLiteral("case_guid"));

        PcuGeneralItems vars;
        AddFixedVars(vars);
        QString part;
        if (!caseGuid.isEmpty()) {
            if (!Vars().GetCaseVars(caseGuid, part))
                return false;
            AppendVars(vars, part);
        }
        if (!AddSlotVars(source, vars))
            return false;
        // Without the firm's data the document still gets what came back (its number and title).
        Vars().GetGeneralVars(sDocItemXml, part);
        AppendVars(vars, part);
        // With no variables at all the result stays an empty string instead of a saved empty set.
        if (vars.Count() > 0)
            sVarsXml = SaveVarSet(vars);
        return true;
    } catch (...) {
        Err().SetError();
        return false;
    }
}

// Reads the items contact1, contact2 and so on up to contact_count. It stops at the first contact
// that fails; what was appended before remains in cVars, so the caller has to discard it on false.
bool clsCaseDocGenerator::AddSlotVars(const PcuGeneralItems &cVarSource, PcuGeneralItems &cVars)
{
    const qint32 contacts = ThisUtils::StrToLong(cVarSource.GetItemValueByName(QStringLiteral("contact_count")), 0);
    QString part;
    for (qint32 i = 1; i <= contacts; ++i) {
        const PcuGeneralItemPtr slot = cVarSource.GetItemByName(QStringLiteral("contact") + QString::number(i));
        // Skipping an empty slot does not renumber the rest: if contact2 is empty, contact3 still
        // gets the prefix C3, which keeps prefixes tied to slot positions.
        if (!slot || slot->Value().isEmpty())
            continue;
        if (!Vars().GetContactVars(slot->Value(), part, QStringLiteral("C") + QString::number(i),
                                   ThisUtils::StrToLong(slot->TypeString(), CaseDocVars::kKindAny)))
            return false;
        AppendVars(cVars, part);
    }
    return true;
}
