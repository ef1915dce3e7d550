// SPDX-License-Identifier: GPL-3.0-or-later
#include "CHL_MDIOnlyLib.h"

#include "PelkError.h"
#include "PelkName.h"

namespace {

constexpr clsBuiltInCmdHandlerLib::CommandRow kCommands[] = {
    {u"con.mgmt", u"0"},
    {u"case.mgmt", u"1"},
    {u"tpl.mgmt", u"1"},
    {u"mat.mgmt", u"1"},
    {u"pm.mgmt", u"1"},
    {u"hourcharge.mgmt", u"1"},
    {u"deptemp.mgmt", u"1"},
    {u"casereason.mgmt", u"1"},
    {u"sysdata.mgmt", u"1"},
    {u"smslog.mgmt", u"1"},
    {u"role.mgmt", u"1"},
    {u"rpt.run", u"1"},
    {u"rpt.runmodal", u"1"},
    {u"case.opencasebyguid", u"1"},
    {u"doc.edit", u"1"},
    {u"email.compose", u"1"},
    {u"list.case", u"1"},
    {u"list.contact", u"1"},
    {u"list.doc", u"1"},
    {u"list.tpl", u"1"},
    {u"list.mat", u"1"},
    {u"desktop.mgmt", u"1"},
};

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
    : clsBuiltInCmdHandlerLib(QStringLiteral("mdionlylib"), kCommands)
{
    setObjectName(QStringLiteral("CHL_MDIOnlyLib"));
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

bool CHL_MDIOnlyLib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    sCmdString = sCmdXml;
    m_cErr.Clear();
    QString name;
    if (!prvGetCmdName(sCmdXml, name)) {
        m_cErr.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + sCmdXml);
        return false;
    }
    PcuGeneralItems options;
    options.Parse(sCmdXml);
    const QString lowerName = pelk::name::normal(name);
    sCmdString = lowerName;
    const QString option = keyOption(lowerName);
    if (!option.isEmpty())
        sCmdString += u'-' + pelk::name::asciiLower(options.GetItemValueByName(option));
    return true;
}

ENUM_CMD_RESULT CHL_MDIOnlyLib::prvHandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                             QWidget *)
{
    m_cErr.Clear();
    sResultXml.clear();
    QString name;
    if (!prvGetCmdName(sCmdXml, name)) {
        m_cErr.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    // The windows these commands open are not part of this program: each is refused like an
    // unknown command.
    prvRecordUnsupported(sCmdXml);
    return RCR_RESULT_ERROR;
}

QStringList CHL_MDIOnlyLib::CommandNames()
{
    QStringList names;
    for (const CommandRow &row : kCommands)
        names.append(QString::fromUtf16(row.name));
    return names;
}
