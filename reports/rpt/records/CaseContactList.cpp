// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseContactList.h"

#include "IPelkHost.h"
#include "PcuDataset.h"

// Prepares the contact list of a case: the function named at construction is asked for the rows, a
// case without any is refused, and the rows go into the table D_DATA. Both modules below share
// these steps and differ only in identity and function name.
CaseContactList::CaseContactList(const RptModuleIdentity &identity, QString sFuncName)
    : RptModuleBase(identity)
    , m_funcName(std::move(sFuncName))
{
}

void CaseContactList::GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID)
{
    PcuGeneralItems params;
    if (!params.Parse(sParamXml))
        params.Reset();
    // The right is asked for even when the parameters do not read; the case GUID is then empty and
    // PrepareData refuses it.
    sRightKey = QStringLiteral("case.con.view");
    sCaseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
}

QString CaseContactList::PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile)
{
    const QString caseGUID = cParams.GetItemValueByName(QStringLiteral("case_guid"));
    if (caseGUID.isEmpty())
        Refuse(QStringLiteral("缺少生成联系人清单的关键参数。"));
    // Refuses an empty list before the data file is touched.
    const QString dataXml = LoadContactData(caseGUID);
    PcuDataset data;
    if (!data.AddData(QStringLiteral("data"), dataXml))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("data"), sDataFile, QStringLiteral("D_DATA")))
        data.RaiseLastError();
    return {};
}

QString CaseContactList::LoadContactData(const QString &sCaseGUID)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sCaseGUID);
    params.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
    const QString dataXml = GetData(m_funcName, params, false);
    // The answer of no rows still carries its header row: counted, not compared with an empty text.
    PcuDataset rows;
    rows.AddData(QStringLiteral("data"), dataXml);
    // An empty answer and an answer with a header but no rows get the same refusal.
    if (dataXml.isEmpty() || rows.GetDataRowCount(QStringLiteral("data")) <= 0)
        Refuse(QStringLiteral("该卷宗尚未加入任何联系人。"));
    return dataXml;
}

CaseContact::CaseContact()
    : CaseContactList(*FindRptModuleIdentity(QStringLiteral("CaseContact")), QStringLiteral("case.rpt.casecontact"))
{
}

CaseContact2::CaseContact2()
    : CaseContactList(*FindRptModuleIdentity(QStringLiteral("CaseContact2")), QStringLiteral("case.rpt.CaseContact2"))
{
}
