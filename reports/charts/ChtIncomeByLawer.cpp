// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtIncomeByLawer.h"

// Supplies what the shared chart frame needs to draw the logged-on lawyer's income and outgoings
// per month as two bar series. Its dialog, title and query parameters go through the same frame
// helpers as the case count chart, while its amounts are rounded like those of the department
// chart. The frame calls these methods in turn and writes the texts itself.
const ChtIdentity &ChtIncomeByLawer::Identity()
{
    static const ChtIdentity identity{QStringLiteral("ChtIncomeByLawer"),
                                      QStringLiteral("{F057DD74-3B41-48d1-B749-575CA238AFEC}"),
                                      QStringLiteral("律师创收统计表")};
    return identity;
}

ChtIncomeByLawer::ChtIncomeByLawer(QObject *parent)
    : ChtModule(Identity(), parent)
{
}

QString ChtIncomeByLawer::ParamCommand() const
{
    return QStringLiteral("tools.gc_deptdate");
}

void ChtIncomeByLawer::AddDialogOptions(PcuGeneralItems &cOptions, const Params &cParams) const
{
    AddLawyerPeriodOptions(cOptions, cParams, QStringLiteral("律师创收记录"));
}

ChtXmlWriter::Titles ChtIncomeByLawer::ChartTitles(const Params &cParams) const
{
    // The helper writes both days as they stand in the parameters and fills in nothing; the
    // defaults of the dialog reach the title only once the dialog's answer has been stored as
    // parameters.
    return {QStringLiteral("律师创收(元)"), LawyerPeriodTitle(QStringLiteral("律师创收统计表"), cParams), {},
            QStringLiteral("月份")};
}

ChtXmlWriter::Config ChtIncomeByLawer::ChartConfig(const ChtXmlWriter::Titles &cTitles) const
{
    // Two series need the legend box that the single-series case count chart leaves out. Their
    // names "1" and "2" match the positions of the values in PointOf().
    return {cTitles,
            {{QStringLiteral("x"), QStringLiteral("0"), {}},
             {QStringLiteral("y"), QStringLiteral("0"), {}},
             {QStringLiteral("y2"), QStringLiteral("0"), {}}},
            {{QStringLiteral("x"), QStringLiteral("0"), {}},
             {QStringLiteral("y"), QStringLiteral("2"), {}},
             {QStringLiteral("y2"), QStringLiteral("2"), {}}},
            {{QStringLiteral("1"), QStringLiteral("收入(元):"), QStringLiteral("BAR")},
             {QStringLiteral("2"), QStringLiteral("支出(元):"), QStringLiteral("BAR")}},
            {{QStringLiteral("charttype"), QStringLiteral("BAR"), {}},
             {QStringLiteral("multiplecolors"), QStringLiteral("0"), {}},
             {QStringLiteral("showvalues"), QStringLiteral("1"), {}},
             {QStringLiteral("showtoolbar"), QStringLiteral("0"), {}},
             {QStringLiteral("showserlegbox"), QStringLiteral("1"), {}},
             {QStringLiteral("serlegboxobjwidth"), QStringLiteral("80"), {}},
             {QStringLiteral("serlegboxobjheight"), QStringLiteral("30"), {}},
             {QStringLiteral("serlegboxobjdocked"), QStringLiteral("R"), {}}}};
}

QString ChtIncomeByLawer::FunctionName() const
{
    return QStringLiteral("rpt.cht.incomebylawer");
}

void ChtIncomeByLawer::AddQueryParams(PcuGeneralItems &cQuery, const Params &cParams)
{
    AddLawyerQueryParams(cQuery, cParams);
}

ChtXmlWriter::Point ChtIncomeByLawer::PointOf(const PcuGeneralItems &cRow) const
{
    // Income must stay first and outgoings second. Text that is not a number counts as 0, so such
    // a column gives a zero bar and no error.
    return {cRow.GetItemValueByName(QStringLiteral("sMonth")),
            {RoundAmount(cRow.GetItemValueByName(QStringLiteral("income"))),
             RoundAmount(cRow.GetItemValueByName(QStringLiteral("outgo")))}};
}
