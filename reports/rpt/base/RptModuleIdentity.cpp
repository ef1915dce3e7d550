// SPDX-License-Identifier: GPL-3.0-or-later
#include "RptModuleIdentity.h"

// Holds the fixed identity of each report module in one table and finds a row by class name.
// RptModuleBase takes a copy of its row and answers from it the module's GUID, texts and object
// name, and it also draws from it the blank data file to copy and the layout to load.
// RptModuleClassNames walks the same table to tell callers what can be created, so a row's class
// name has to match the spelling that the creating function compares with.
const std::vector<RptModuleIdentity> &RptModuleIdentities()
{
    // Built once, on the first call, and kept until the program ends, so references and pointers
    // to rows stay valid between calls. The values are matched to the fields by position: class
    // name, GUID, name, title, description, blank file, layout, and last the widgets flag. In the
    // CaseDHLog row that gives blk_casedhlog.rdb as the file PrepareReportData copies and
    // crCaseDHLog.xml as the layout GetReportObject loads. Since name, title and description are
    // all strings, swapping two of them would still compile. The flag is given only in the
    // CaseSFB_T3 row, which keeps that class out of RptModuleClassNames.
    static const std::vector<RptModuleIdentity> identities = {
        {QStringLiteral("CaseInfoForm"), QStringLiteral("{E3EAE936-09CB-4839-B002-4DD1300115A2}"),
         QStringLiteral("收案信息表"), QStringLiteral("收案信息表"), QStringLiteral("律师收案信息表"),
         QStringLiteral("blk_caseinfo.rdb"), QStringLiteral("crCaseInfoForm.xml")},
        {QStringLiteral("CaseCoverPage"), QStringLiteral("{B9040E70-6A53-4b7a-9C63-039EEDFFD90D}"),
         QStringLiteral("卷宗首页"), QStringLiteral("卷宗首页"), QStringLiteral("卷宗首页"),
         QStringLiteral("blk_casecoverpage.rdb"), QStringLiteral("crCaseCoverPage.xml")},
        {QStringLiteral("CaseContact"), QStringLiteral("{D2C9AA6A-3E0F-461a-9AE3-971863663A18}"),
         QStringLiteral("卷宗联系人清单"), QStringLiteral("卷宗联系人职务清单"), QStringLiteral("卷宗联系人详细清单"),
         QStringLiteral("blk_casecontact.rdb"), QStringLiteral("crCaseContact.xml")},
        {QStringLiteral("CaseTLLog"), QStringLiteral("{BC4C1C34-61E2-44b4-A3C0-F778F2222F76}"),
         QStringLiteral("卷宗会议讨论记录"), QStringLiteral("卷宗会议讨论记录"), QStringLiteral("卷宗会议讨论记录"),
         QStringLiteral("blk_casetllog.rdb"), QStringLiteral("crCaseTLLog.xml")},
        // The second contact list's GUID is its own: no other module answers it.
        {QStringLiteral("CaseContact2"), QStringLiteral("{6F3B2A1E-8C47-4D59-A0E2-5B7C91D34E28}"),
         QStringLiteral("卷宗联系人名称"), QStringLiteral("卷宗联系人职务"), QStringLiteral("卷宗联系人详细描述"),
         QStringLiteral("blk_casecontact2.rdb"), QStringLiteral("crCaseContact2.xml")},
        {QStringLiteral("CaseDHLog"), QStringLiteral("{9ABB51AF-9C53-4F51-A48D-2FEBC4B5CF04}"),
         QStringLiteral("卷宗电话记录"), QStringLiteral("卷宗电话记录"), QStringLiteral("卷宗电话记录"),
         QStringLiteral("blk_casedhlog.rdb"), QStringLiteral("crCaseDHLog.xml")},
        {QStringLiteral("CaseHMLog"), QStringLiteral("{FACFB397-390C-4D1C-9D76-2C06C0AFA749}"),
         QStringLiteral("卷宗会面记录"), QStringLiteral("卷宗会面记录"), QStringLiteral("卷宗会面记录"),
         QStringLiteral("blk_casehmlog.rdb"), QStringLiteral("crCaseHMLog.xml")},
        // The case finance reports: name, title and description are the one title.
        {QStringLiteral("CaseTransExpense"), QStringLiteral("{5D9AAA74-245C-42c6-B90B-43599C05E574}"),
         QStringLiteral("卷宗办公费用支出统计"), QStringLiteral("卷宗办公费用支出统计"), QStringLiteral("卷宗办公费用支出统计"),
         QStringLiteral("blk_casetransexpense.rdb"), QStringLiteral("crCaseTransExpense.xml")},
        {QStringLiteral("CaseTransQFavor"), QStringLiteral("{3A6F740C-C51C-4a4b-9EE2-6E786328735B}"),
         QStringLiteral("卷宗财务往来记录"), QStringLiteral("卷宗财务往来记录"), QStringLiteral("卷宗财务往来记录"),
         QStringLiteral("blk_casetransqfavor.rdb"), QStringLiteral("crCaseTransQFavor.xml")},
        {QStringLiteral("CaseTransPayable"), QStringLiteral("{0F4B3EAC-34AC-4873-BDA6-DB88A728BAFC}"),
         QStringLiteral("卷宗应付帐清单"), QStringLiteral("卷宗应付帐清单"), QStringLiteral("卷宗应付帐清单"),
         QStringLiteral("blk_casetranspayable.rdb"), QStringLiteral("crCaseTransPayable.xml")},
        {QStringLiteral("CaseTransRecvable"), QStringLiteral("{DB0C1FCA-FD4D-4622-A2B8-DBA56BD9BCD8}"),
         QStringLiteral("客户应收帐款清单"), QStringLiteral("客户应收帐款清单"), QStringLiteral("客户应收帐款清单"),
         QStringLiteral("blk_casetransrecvable.rdb"), QStringLiteral("crCaseTransRecvable.xml")},
        {QStringLiteral("CaseTransBill"), QStringLiteral("{5F4F2BB6-2C8D-44d1-8101-16AD3A2CB81E}"),
         QStringLiteral("客户账单"), QStringLiteral("客户账单"), QStringLiteral("客户账单"),
         QStringLiteral("blk_casetransbill.rdb"), QStringLiteral("crCaseTransBill.xml")},
        {QStringLiteral("CaseTransPayLog"), QStringLiteral("{06A4D18B-2AEE-44cf-81F9-7CEBD43E830C}"),
         QStringLiteral("客户交费记录"), QStringLiteral("客户交费记录"), QStringLiteral("客户交费记录"),
         QStringLiteral("blk_casetranspaylog.rdb"), QStringLiteral("crCaseTransPayLog.xml")},
        {QStringLiteral("CaseHourChargeList"), QStringLiteral("{1516B4E2-710B-4bb5-A01B-190F765BE36E}"),
         QStringLiteral("小时计费收费明细"), QStringLiteral("小时计费收费明细"), QStringLiteral("小时计费收费明细"),
         QStringLiteral("blk_casehourcharge.rdb"), QStringLiteral("crCaseHourChargeList.xml")},
        // The class is spelled CAseSFB_T3; it is created and answers as CaseSFB_T3.
        {QStringLiteral("CaseSFB_T3"), QStringLiteral("{8827DE1A-E752-44ad-9304-5F8C67F63B38}"),
         QStringLiteral("司法部－律师业务统计表"), QStringLiteral("司法部－律师业务统计表"),
         QStringLiteral("司法部－律师业务统计表"), QStringLiteral("blk_casesfb_t3.rdb"), QStringLiteral("crCaseSFB_T3.xml"),
         true},
    };
    return identities;
}

// Searches the table from the top and answers a pointer into it, which the caller must not delete.
// The pointer stays valid because the table is never changed or rebuilt.
const RptModuleIdentity *FindRptModuleIdentity(const QString &sClassName)
{
    // Case is ignored here, unlike in CreateRptModule: "casedhlog" finds the CaseDHLog row, yet
    // creates no module. It is also why the class spelling CAseSFB_T3 finds the row CaseSFB_T3.
    // Two rows that differ only in case would make the later one unreachable.
    for (const RptModuleIdentity &identity : RptModuleIdentities())
        if (identity.className.compare(sClassName, Qt::CaseInsensitive) == 0)
            return &identity;
    // An unknown or empty name matches no row, so the result has to be tested before it is used.
    return nullptr;
}
