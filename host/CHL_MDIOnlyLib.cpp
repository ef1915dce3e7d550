// SPDX-License-Identifier: GPL-3.0-or-later
#include "CHL_MDIOnlyLib.h"

#include "PcuCommand.h"

#include "PelkError.h"
#include "PelkName.h"

namespace {

constexpr const char *kLookupLists[] = {
    "s_s_contact_idcard_type", "s_s_company_category", "s_s_contact_title", "s_s_a_country",
    "s_s_a_province", "s_s_a_city", "s_s_contact_share_content", "s_s_contact_remind_type",
    "s_s_doc_type", "s_s_doc_file_type", "s_s_case_type", "s_s_case_status",
    "s_s_app_type", "s_l_terms_list", "s_s_case_ref_category", "s_s_case_ref_type",
    "s_s_info_type", "s_l_job_title_list", "s_s_sms_status", "s_s_sms_category",
};

// The option whose value tells one window of the command from another; empty for one window per
// command.
QString keyOption(const QString &lowerName)
{
    if (lowerName == u"case.opencasebyguid" || lowerName == u"doc.edit")
        return QStringLiteral("guid");
    if (lowerName == u"list.case" || lowerName == u"list.contact" || lowerName == u"list.doc" ||
        lowerName == u"list.mat" || lowerName == u"list.tpl")
        return QStringLiteral("source");
    if (lowerName == u"rpt.run" || lowerName == u"rpt.runmodal")
        return QStringLiteral("rpt_id");
    return {};
}

} // namespace

CHL_MDIOnlyLib::CHL_MDIOnlyLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("mdionlylib"))
{
    setObjectName(QStringLiteral("CHL_MDIOnlyLib"));
    m_cmdTable = PcuCommandTable{
        {QStringLiteral("con.mgmt"), false, {}, {}},
        {QStringLiteral("case.mgmt"), true, {}, {}},
        {QStringLiteral("tpl.mgmt"), true, {}, {}},
        {QStringLiteral("mat.mgmt"), true, {}, {}},
        {QStringLiteral("pm.mgmt"), true, {}, {}},
        {QStringLiteral("hourcharge.mgmt"), true, {}, {}},
        {QStringLiteral("deptemp.mgmt"), true, {}, {}},
        {QStringLiteral("casereason.mgmt"), true, {}, {}},
        {QStringLiteral("sysdata.mgmt"), true, {}, {}},
        {QStringLiteral("smslog.mgmt"), true, {}, {}},
        {QStringLiteral("role.mgmt"), true, {}, {}},
        {QStringLiteral("rpt.run"), true, {}, {}},
        {QStringLiteral("rpt.runmodal"), true, {}, {}},
        {QStringLiteral("case.opencasebyguid"), true, {}, {}},
        {QStringLiteral("doc.edit"), true, {}, {}},
        {QStringLiteral("email.compose"), true, {}, {}},
        {QStringLiteral("list.case"), true, {}, {}},
        {QStringLiteral("list.contact"), true, {}, {}},
        {QStringLiteral("list.doc"), true, {}, {}},
        {QStringLiteral("list.tpl"), true, {}, {}},
        {QStringLiteral("list.mat"), true, {}, {}},
        {QStringLiteral("desktop.mgmt"), true, {}, {}},
    };
}

CHL_MDIOnlyLib::~CHL_MDIOnlyLib() = default;

QString CHL_MDIOnlyLib::ModuleGUID() const
{
    return QStringLiteral("{AB6B08A4-B314-4aa2-AC55-07AF84E2B587}");
}

QString CHL_MDIOnlyLib::ModuleObject() const
{
    return QStringLiteral("CHL_MDIOnlyLib");
}

bool CHL_MDIOnlyLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list>");
    for (const char *name : kLookupLists)
        sLookDataList += QStringLiteral("<item name='") + QString::fromLatin1(name) + QStringLiteral("'/>");
    sLookDataList += QStringLiteral("</list>");
    return true;
}

bool CHL_MDIOnlyLib::GenerateCommandKey(const PcuCommand &cCommand, QString &sKey)
{
    sKey = cCommand.Text();
    m_err.Clear();
    if (!cCommand.IsValid()) {
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + cCommand.Text());
        return false;
    }
    const QString lowerName = cCommand.NormalName();
    sKey = lowerName;
    const QString option = keyOption(lowerName);
    if (!option.isEmpty())
        sKey += u'-' + pelk::name::asciiLower(cCommand.Option(option));
    return true;
}
