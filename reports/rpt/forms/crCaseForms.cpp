// SPDX-License-Identifier: GPL-3.0-or-later
#include "crCaseForms.h"

#include "PcuGeneralItems.h"
#include "ReportDocument.h"
#include "ThisUtils.h"

#include "PelkError.h"

namespace {

using pelk::report::ReportDocument;

// Fills the texts and tick marks of the two case form layouts from their init XML. Each
// SetInitData starts its codes at values that tick nothing, reads the codes and party texts if the
// XML parses, and then writes its marks in either case, so a form without init data comes out
// unticked. A refused text throws here, so names used in this code and names in the layout have to
// change together.
void setText(ReportDocument &report, const QString &name, const QString &value)
{
    if (!report.setText(name, value))
        throw pelk::Error(pelk::ErrorNumber::Internal, report.lastError());
}

void SetMark(ReportDocument &report, const QString &name, bool bTicked)
{
    // A mark is an ordinary text field that receives a copy of one of the two template texts, so
    // changing a template in the layout changes the marks made from it.
    setText(report, name,
            report.text(bTicked ? QStringLiteral("CheckedMarkTemplate") : QStringLiteral("UncheckedMarkTemplate")));
}

qint32 flag(const PcuGeneralItems &items, const QString &name, qint32 nDefault = -1)
{
    // An absent item or a text that is no number must not become 0, because 0 ticks PersonMark and
    // AbroadNoneMark.
    return ThisUtils::StrToLong(items.GetItemValueByName(name, QStringLiteral("-1")), nDefault);
}

void setParty(ReportDocument &report, const PcuGeneralItems &items)
{
    setText(report, QStringLiteral("PartyBNameText"), items.GetItemValueByName(QStringLiteral("party_b_name")));
    setText(report, QStringLiteral("PartyBPhoneText"), items.GetItemValueByName(QStringLiteral("party_b_phone")));
    setText(report, QStringLiteral("PartyBRemarkText"), items.GetItemValueByName(QStringLiteral("party_b_remark")));
}

void setAbroadMarks(ReportDocument &report, qint32 abroad)
{
    SetMark(report, QStringLiteral("AbroadNoneMark"), abroad == 0);
    // The code is a sum of bits: 5 ticks marks 1 and 4, and 0 ticks only the none mark. -1 is
    // excluded by name because all its bits are set and it would tick all four.
    for (qint32 bit : {1, 2, 4, 8})
        SetMark(report, QStringLiteral("AbroadMark") + QString::number(bit), abroad != -1 && (abroad & bit) != 0);
}

} // namespace

namespace crCaseInfoForm {

void SetInitData(ReportDocument &cReport, const QString &sInitDataXml)
{
    // legalAid may start at 0, as only 1 ticks its mark; the others need -1 where 0 has a meaning.
    qint32 company = -1, caseType = -1, role = -1, phase = -1, chargeType = -1, abroad = -1, legalAid = 0;
    PcuGeneralItems items;
    if (items.Parse(sInitDataXml)) {
        company = flag(items, QStringLiteral("company_flag"));
        caseType = flag(items, QStringLiteral("case_type"));
        role = flag(items, QStringLiteral("case_role"));
        phase = flag(items, QStringLiteral("case_phase"));
        chargeType = flag(items, QStringLiteral("charge_type"));
        legalAid = flag(items, QStringLiteral("case_legal_aid_flag"));
        abroad = flag(items, QStringLiteral("case_abroad_type"));
        setParty(cReport, items);
        // A case number means a filled form: the seven hints for writing by hand are cleared and
        // the dealership text is set. Without one the layout's texts stay.
        if (!items.GetItemValueByName(QStringLiteral("case_id")).isEmpty()) {
            for (int i = 1; i <= 7; ++i)
                setText(cReport, QStringLiteral("BlankFormText") + QString::number(i), QString());
            setText(cReport, QStringLiteral("DealershipText"),
                    items.GetItemValueByName(QStringLiteral("DEALERSHIP_VALUES")));
        }
    }
    SetMark(cReport, QStringLiteral("CompanyMark"), company == 1);
    SetMark(cReport, QStringLiteral("PersonMark"), company == 0);
    // A company has no sex.
    if (company == 1)
        setText(cReport, QStringLiteral("GenderLabel"), QString());
    SetMark(cReport, QStringLiteral("CaseTypeMark1"), caseType == 1);
    SetMark(cReport, QStringLiteral("CaseTypeMark2"), caseType == 2);
    // The firm's case types are 1, 2 and 4 (arbitration): the third mark is arbitration's.
    SetMark(cReport, QStringLiteral("CaseTypeMark3"), caseType == 4);
    // Each mark of a group is written, not only the matching one, so a code outside the range
    // leaves the whole group unticked.
    for (qint32 i = 1; i <= 4; ++i)
        SetMark(cReport, QStringLiteral("ChargeTypeMark") + QString::number(i), chargeType == i);
    for (qint32 i = 1; i <= 12; ++i)
        SetMark(cReport, QStringLiteral("CaseRoleMark") + QString::number(i), role == i);
    // Role 100 lies apart from the run of 1 to 12, and codes between 13 and 99 tick nothing.
    SetMark(cReport, QStringLiteral("CaseRoleMark100"), role == 100);
    for (qint32 i = 1; i <= 7; ++i)
        SetMark(cReport, QStringLiteral("CasePhaseMark") + QString::number(i), phase == i);
    SetMark(cReport, QStringLiteral("LegalAidMark"), legalAid == 1);
    setAbroadMarks(cReport, abroad);
}

} // namespace crCaseInfoForm

namespace crCaseCoverPage {

void SetInitData(ReportDocument &cReport, const QString &sInitDataXml)
{
    qint32 company = -1, caseType = -1, abroad = -1, legalAid = -1;
    PcuGeneralItems items;
    // The init data also carries role, phase and charge type, which this form does not read.
    if (items.Parse(sInitDataXml)) {
        company = flag(items, QStringLiteral("company_flag"));
        caseType = flag(items, QStringLiteral("case_type"));
        abroad = flag(items, QStringLiteral("case_abroad_type"));
        legalAid = flag(items, QStringLiteral("case_legal_aid_flag"));
        setParty(cReport, items);
    }
    SetMark(cReport, QStringLiteral("CompanyMark"), company == 1);
    SetMark(cReport, QStringLiteral("PersonMark"), company == 0);
    if (company == 1)
        setText(cReport, QStringLiteral("GenderLabel"), QString());
    // A litigation case keeps the layout's label.
    if (caseType != 1)
        setText(cReport, QStringLiteral("CaseTypeLabel"), QStringLiteral("业务类型："));
    SetMark(cReport, QStringLiteral("LegalAidMark"), legalAid == 1);
    setAbroadMarks(cReport, abroad);
}

} // namespace crCaseCoverPage
