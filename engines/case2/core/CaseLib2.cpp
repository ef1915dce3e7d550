// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseLib2.h"

#include "Case2ThisUtils.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

namespace EngineUtils = pce5::ThisUtils;

namespace {

// In the order the commands are listed; every one starts enabled.
constexpr const char16_t *kCommands[] = {
    u"case.sfbcategory",     u"case.ladata",          u"case.chargetype",        u"case.newref",
    u"case.newref_case",     u"case.newref_lib",      u"case.getcaserefcat",     u"case.editref",
    u"case.delref",          u"case.find",            u"case.finditems",         u"case.getfindcondition",
    u"case.docapprove",      u"case.docdownload",     u"case.docsaveas",         u"case.docopen",
    u"case.docfind",         u"case.docfinditems",    u"case.docgetfindcondition", u"case.newhourcharge",
    u"case.copyhourcharge",  u"case.edithourcharge",  u"case.viewhourcharge",    u"case.delhourcharge",
    u"case.sumhourcharge",
};

// The lists the host has the lookup-data manager load for the library, in this order.
constexpr const char16_t *kLookupLists[] = {
    u"s_s_case_type",        u"s_s_case_charge_type",  u"s_s_case_contact_type",    u"s_s_case_contact_side",
    u"s_l_case_phase",       u"s_l_case_role_type",    u"s_l_case_reason_cat",      u"s_l_case_reason",
    u"s_l_case_approval_reason", u"s_l_case_close_type", u"s_l_case_result_type",   u"s_l_case_category",
    u"s_l_case_biztype_fs",  u"s_l_case_biztype_zc",   u"s_s_case_la_type",         u"s_s_case_la_category",
    u"s_s_case_sfb_category", u"s_s_case_abroad_type", u"s_s_doc_type",             u"s_s_doc_file_type",
    u"s_s_trans_type",       u"d_emp",                 u"s_s_case_ref_type",        u"s_s_case_ref_category",
    u"s_l_case_hour_charge_list",
};

} // namespace

// Gives the base class the library's name and identity. The data change id passed here is the one
// for cases; hour charges have another, whose listener SetHostObject fetches separately.
CaseLib2::CaseLib2()
    : clsBuiltInCmdHandlerLib(QStringLiteral("caselib2"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("CaseLib2"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_CASE})
{
    // All names in kCommands get the same handler, which passes the command to DispatchCmd, where
    // the name is looked up again in DispatchTable. A new command therefore needs an entry in both
    // lists: kCommands makes it known, DispatchTable gives it its method. The lambda keeps a bare
    // pointer to the library, so the table must not be used after the library is gone.
    NamedCmdTable::AddEnabled(m_cmdTable, kCommands, [this](const PcuCommand &cmd, QString &result,
                                                            IPelkCmdProcess *process, QWidget *parent) {
        return DispatchCmd(cmd, result, process, parent);
    });
}

CaseLib2::~CaseLib2() = default;

QString CaseLib2::ModuleGUID() const
{
    return QStringLiteral("{69487694-6869-4ed4-AAC2-DFE32504405A}");
}

// The base class takes the host first, then the listener for hour charges is fetched from it. A
// null host clears the listener, so nothing of the former host stays in use.
void CaseLib2::SetHostObject(IPelkHost *cHObj)
{
    clsBuiltInCmdHandlerLib::SetHostObject(cHObj);
    m_cHourChargeListener = cHObj ? cHObj->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE) : nullptr;
}

// Null without a host, or when the host's object is not a DataChangeListener; callers have to
// check before they notify it.
DataChangeListener *CaseLib2::HourChargeListener() const
{
    return qobject_cast<DataChangeListener *>(m_cHourChargeListener.data());
}

// Replaces whatever sLookDataList held with the XML for the names in kLookupLists and reports
// success in every case.
bool CaseLib2::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = NamedCmdTable::LookupListXml(LookupListIds());
    return true;
}

// The span points into a constant array of this file, so it stays valid for as long as the engine
// is loaded and needs no copy.
std::span<const char16_t *const> CaseLib2::LookupListIds()
{
    return kLookupLists;
}

// Pairs each command name with the member function that carries it out. The table is static, so
// the returned span outlives the call.
std::span<const CaseLib2::DispatchEntry> CaseLib2::DispatchTable()
{
    // Compared in this order; "case.chargetype" is accepted by the library but has no handler.
    static constexpr DispatchEntry kDispatch[] = {
        {u"case.sfbcategory", &CaseLib2::HandleSfbCategory},
        {u"case.ladata", &CaseLib2::HandleLaData},
        {u"case.newref", &CaseLib2::HandleNewRef},
        {u"case.newref_case", &CaseLib2::HandleNewRefCase},
        {u"case.newref_lib", &CaseLib2::HandleNewRefLib},
        {u"case.getcaserefcat", &CaseLib2::HandleGetCaseRefCat},
        {u"case.editref", &CaseLib2::HandleEditRef},
        {u"case.delref", &CaseLib2::HandleDelRef},
        {u"case.find", &CaseLib2::HandleFind},
        {u"case.finditems", &CaseLib2::HandleFindItems},
        {u"case.getfindcondition", &CaseLib2::HandleGetFindCondition},
        {u"case.docapprove", &CaseLib2::HandleDocApprove},
        {u"case.docdownload", &CaseLib2::HandleDocDownload},
        {u"case.docsaveas", &CaseLib2::HandleDocSaveAs},
        {u"case.docopen", &CaseLib2::HandleDocOpen},
        {u"case.docfind", &CaseLib2::HandleDocFind},
        {u"case.docfinditems", &CaseLib2::HandleDocFindItems},
        {u"case.docgetfindcondition", &CaseLib2::HandleDocGetFindCondition},
        {u"case.newhourcharge", &CaseLib2::HandleNewHourCharge},
        {u"case.copyhourcharge", &CaseLib2::HandleCopyHourCharge},
        {u"case.edithourcharge", &CaseLib2::HandleEditHourCharge},
        {u"case.viewhourcharge", &CaseLib2::HandleViewHourCharge},
        {u"case.delhourcharge", &CaseLib2::HandleDelHourCharge},
        {u"case.sumhourcharge", &CaseLib2::HandleSumHourCharge},
    };
    return kDispatch;
}

// Hands this library, its table and its CommandParameters to the shared dispatcher, which works on
// the object itself: a command such as "case.find" ends in HandleFind of this instance. The result
// text, the process and the parent window are passed through unchanged, and the dispatcher's
// return value is the command's result.
ENUM_CMD_RESULT CaseLib2::DispatchCmd(const PcuCommand &cCommand, QString &sResultXml,
                                      IPelkCmdProcess *cHandleProcess, QWidget *ParentForm)
{
    return NamedCmdDispatch<CaseLib2>::Run(*this, DispatchTable(), &CommandParameters, cCommand, sResultXml,
                                           cHandleProcess, ParentForm);
}
