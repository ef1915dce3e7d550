// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseLib.h"

#include "PcuCommand.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

namespace {

// In the order the commands are listed; every one starts enabled.
constexpr const char16_t *kCommands[] = {
    u"case.new",          u"case.opendraft",      u"case.open",
    u"case.openbyguid",   u"case.view",           u"case.delete",
    u"case.opencase",     u"case.opencasedate",   u"case.export",
    u"case.import",       u"case.newdoc",         u"case.newdocletter",
    u"case.adddoc",       u"case.newrml",         u"case.deldoc",
    u"case.editdoc",      u"case.updatedocfile",  u"case.editdocfile",
    u"case.viewdocfile",  u"case.upddocfile",     u"doc.new",
    u"doc.newletter",     u"doc.view",            u"doc.openexternal",
    u"case.newcontact",   u"case.editcontact",    u"case.delcontact",
    u"case.newtransfee",  u"case.newtranspayment", u"case.edittrans",
    u"case.deltrans",     u"case.close",          u"case.file",
    u"case.restore",      u"case.setsfb",         u"case.setla",
    u"case.setcommissionrate", u"case.setchargetype", u"case.chkconflict",
    u"case.prog",         u"case.prog.new",       u"case.prog.edit",
    u"case.prog.delete",  u"case.prog.view",
};

// The lists the host has the lookup-data manager load for the case engine, in this order.
constexpr const char16_t *kLookupLists[] = {
    u"s_s_case_type",          u"s_s_case_charge_type",     u"s_s_case_contact_type", u"s_s_case_contact_side",
    u"s_l_case_phase",         u"s_l_case_role_type",       u"s_l_case_reason_cat",   u"s_l_case_reason",
    u"s_l_case_close_type",    u"s_l_case_result_type",     u"s_l_case_category",     u"s_s_case_la_from_type",
    u"s_s_case_la_handler_type", u"s_s_case_action_type",   u"s_l_case_biztype_fs",   u"s_l_case_biztype_zc",
    u"s_s_case_la_type",       u"s_s_case_la_category",     u"s_s_case_sfb_category", u"s_s_case_abroad_type",
    u"s_s_case_take_type",     u"s_s_doc_type",             u"s_s_doc_category",      u"s_s_doc_file_type",
    u"s_s_trans_type",         u"s_l_case_trans_list",      u"d_emp",
    // The brief information of a person in the template variables of a case document.
    u"s_s_contact_gender",     u"s_s_nationality",          u"s_s_nation",
};

} // namespace

// The constructor fills the command table the host works from. Each command it registers leads to
// the same dispatcher, which picks the handler later by name.
CaseLib::CaseLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("caselib"), QStringLiteral("鹭汀衡卷案件引擎"))
{
    setObjectName(QStringLiteral("CaseLib"));
    // A command needs both its name in kCommands and an entry in DispatchTable(): the name here
    // makes it known and enabled, the entry there gives it a handler.
    for (const char16_t *name : kCommands) {
        // The callback holds the plain this pointer, so an entry of the table must not be run once
        // this object is gone.
        m_cmdTable.Add({QString::fromUtf16(name), true, {},
                        [this](const PcuCommand &cmd, QString &result, IPelkCmdProcess *process, QWidget *parent) {
                            return DispatchCmd(cmd, result, process, parent);
                        }});
    }
}

CaseLib::~CaseLib() = default;

QString CaseLib::ModuleGUID() const
{
    return QStringLiteral("{55F53F5B-0ED9-4074-87D3-42A30EA0DC54}");
}

QString CaseLib::ModuleObject() const
{
    return QStringLiteral("PelkCmdEngine2.CaseLib");
}

void CaseLib::SetHostObject(IPelkHost *cHObj)
{
    // The listener is fetched anew on every call: a changed host replaces it, and a null host
    // clears it instead of leaving the old host's listener in use.
    clsBuiltInCmdHandlerLib::SetHostObject(cHObj);
    m_dataChangeListener = cHObj ? cHObj->GetDataChangeListener(PELK_DATACHANGE_ID_CASE) : nullptr;
}

DataChangeListener *CaseLib::CaseListener() const
{
    // The QPointer turns null when the listener is destroyed elsewhere, and the cast of null, or
    // of an object of another class, gives nullptr. Callers must therefore take nullptr as a
    // normal answer, even with a host set.
    return qobject_cast<DataChangeListener *>(m_dataChangeListener.data());
}

bool CaseLib::GetLookupDataList(QString &sLookDataList)
{
    // The assignment drops whatever the caller's string held. The finished text starts with a list
    // element whose first item is named s_s_case_type.
    sLookDataList = QStringLiteral("<list>");
    // The ids go between single quotes without escaping, so a new entry of kLookupLists must not
    // hold an apostrophe, an ampersand or an angle bracket.
    for (const char16_t *id : kLookupLists)
        sLookDataList += QStringLiteral("<item name='") + QString::fromUtf16(id) + QStringLiteral("'/>");
    sLookDataList += QStringLiteral("</list>");
    return true;
}

bool CaseLib::GenerateCommandKey(const PcuCommand &cCommand, QString &sKey)
{
    // Keys are equal only when the command texts are: the same command with its options in another
    // order gets a different key.
    sKey = cCommand.Text();
    return true;
}
