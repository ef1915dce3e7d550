// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseLib.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "mduPelk.h"

#include "PelkError.h"

// Routes a case or document command to the CaseLib member function that carries it out.
// DispatchCmd rejects a malformed command, then looks its normalised name up in this fixed table
// and hands the call to the matching handler, whose result code goes back to the caller. A command
// that cannot run leaves by an exception, not by a result code. The table is constant and shared
// by all CaseLib objects; the object itself comes in only when the handler is called.
std::span<const CaseLib::DispatchEntry> CaseLib::DispatchTable()
{
    // Compared in this order, the first equal name winning. "case.view", "case.export", "case.import"
    // and "case.prog.edit" are accepted by the library but have no handler.
    static constexpr DispatchEntry kDispatch[] = {
        {u"case.new", &CaseLib::HandleCaseNew},
        {u"case.opendraft", &CaseLib::HandleCaseOpenDraft},
        {u"case.open", &CaseLib::HandleCaseOpen},
        {u"case.opencase", &CaseLib::HandleCaseOpenCase},
        {u"case.opencasedate", &CaseLib::HandleCaseOpenCaseDate},
        {u"case.openbyguid", &CaseLib::HandleCaseOpenByGUID},
        {u"case.chkconflict", &CaseLib::HandleCaseCheckConflict},
        {u"case.close", &CaseLib::HandleCaseClose},
        {u"case.file", &CaseLib::HandleCaseFile},
        {u"case.restore", &CaseLib::HandleCaseRestore},
        {u"case.delete", &CaseLib::HandleCaseDelete},
        {u"case.setsfb", &CaseLib::HandleCaseSetSFB},
        {u"case.setla", &CaseLib::HandleCaseSetLA},
        {u"case.setcommissionrate", &CaseLib::HandleCaseSetCommissionRate},
        {u"case.setchargetype", &CaseLib::HandleCaseSetChargeType},
        {u"case.newcontact", &CaseLib::HandleCaseNewContact},
        {u"case.editcontact", &CaseLib::HandleCaseEditContact},
        {u"case.delcontact", &CaseLib::HandleCaseDelContact},
        {u"case.newdoc", &CaseLib::HandleCaseNewDoc},
        {u"case.newdocletter", &CaseLib::HandleCaseNewDocLetter},
        {u"case.adddoc", &CaseLib::HandleCaseAddDoc},
        {u"case.editdoc", &CaseLib::HandleCaseEditDoc},
        {u"case.newrml", &CaseLib::HandleCaseNewRml},
        {u"case.deldoc", &CaseLib::HandleCaseDelDoc},
        {u"case.updatedocfile", &CaseLib::HandleCaseUpdateDocFile},
        {u"case.editdocfile", &CaseLib::HandleCaseEditDocFile},
        {u"case.viewdocfile", &CaseLib::HandleCaseViewDocFile},
        {u"case.upddocfile", &CaseLib::HandleCaseUpdDocFile},
        {u"doc.new", &CaseLib::HandleDocNew},
        {u"doc.newletter", &CaseLib::HandleDocNewLetter},
        {u"doc.view", &CaseLib::HandleDocView},
        {u"doc.openexternal", &CaseLib::HandleDocOpenExternal},
        {u"case.newtransfee", &CaseLib::HandleCaseNewTransFee},
        {u"case.newtranspayment", &CaseLib::HandleCaseNewTransPayment},
        {u"case.edittrans", &CaseLib::HandleCaseEditTrans},
        {u"case.deltrans", &CaseLib::HandleCaseDelTrans},
        {u"case.prog", &CaseLib::HandleCaseProg},
        {u"case.prog.new", &CaseLib::HandleCaseProgItem},
        {u"case.prog.view", &CaseLib::HandleCaseProgItem},
        {u"case.prog.delete", &CaseLib::HandleCaseProgDelete},
    };
    // The span only points at the array, which must stay static: a local array would be gone once
    // this returns.
    return kDispatch;
}

// Names must be equal in full and in letter case, so "case.opencase" passes over the "case.open"
// entry and stops at its own, while "case.view" runs off the end of the table and is refused.
ENUM_CMD_RESULT CaseLib::DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                     QWidget *ParentForm)
{
    // Emptied before anything can throw, so the caller never finds an earlier command's result
    // here after a failure.
    sResultXml.clear();
    if (!cCommand.IsWellFormed())
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + cCommand.Text());
    const QString &name = cCommand.NormalName();
    for (const DispatchEntry &entry : DispatchTable()) {
        // The handler gets Name(), not the normalised name compared here. HandleCaseProgItem
        // serves both "case.prog.new" and "case.prog.view", so the name argument is what
        // distinguishes them.
        if (name == QStringView(entry.name))
            return (this->*entry.handler)(cCommand.Name(), cCommand.Options(), sResultXml, cHandleProcess, ParentForm);
    }
    // Accepted, so that the host routes it here, but nothing runs it: never answer success for it.
    throw PcuCommandRefusal::Unsupported(cCommand.Text());
}

// Never returns normally, so statements after a call to it do not run. It needs only the name and
// options, from which it rebuilds the command XML for the refusal, as CreateForCommand does when
// no factory is registered.
void CaseLib::prvNotAvailableYet(const QString &sCmdName, const PcuGeneralItems &cCmdOptions)
{
    throw PcuCommandRefusal::Unsupported(mduPelk::GenerateCmdXml(sCmdName, &cCmdOptions));
}
