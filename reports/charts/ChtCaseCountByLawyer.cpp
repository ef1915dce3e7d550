// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtCaseCountByLawyer.h"

// Supplies what the shared chart frame needs to draw monthly case counts for the logged-on lawyer
// as a single bar series. The frame asks for the dialog command and its presets first, then for
// the function name and query parameters, and turns each result row into a point through
// PointOf(). The period options, the title and the employee parameters come from the frame's
// lawyer helpers, so a change there also reaches the lawyer's income chart.
const ChtIdentity &ChtCaseCountByLawyer::Identity()
{
    static const ChtIdentity identity{QStringLiteral("ChtCaseCountByLawyer"),
                                      QStringLiteral("{B8C8DB07-7D2C-4D1E-8805-3399D8E3874A}"),
                                      QStringLiteral("律师收案数量统计表")};
    return identity;
}

ChtCaseCountByLawyer::ChtCaseCountByLawyer(QObject *parent)
    : ChtModule(Identity(), parent)
{
}

QString ChtCaseCountByLawyer::ParamCommand() const
{
    return QStringLiteral("tools.gc_deptdate");
}

void ChtCaseCountByLawyer::AddDialogOptions(PcuGeneralItems &cOptions, const Params &cParams) const
{
    AddLawyerPeriodOptions(cOptions, cParams, QStringLiteral("律师收案数量统计"));
}

ChtXmlWriter::Titles ChtCaseCountByLawyer::ChartTitles(const Params &cParams) const
{
    return {QStringLiteral("律师收案数量(个)"), LawyerPeriodTitle(QStringLiteral("律师收案数量统计表"), cParams), {},
            QStringLiteral("月份")};
}

// The series is named "1" because the data text names a point's first value "1"; the two must
// agree for the bars to find their series.
ChtXmlWriter::Config ChtCaseCountByLawyer::ChartConfig(const ChtXmlWriter::Titles &cTitles) const
{
    // Whole numbers on the value axis, and no legend box: one series needs none.
    return {cTitles,
            {{QStringLiteral("x"), QStringLiteral("0"), {}}, {QStringLiteral("y"), QStringLiteral("0"), {}}},
            {{QStringLiteral("x"), QStringLiteral("0"), {}},
             {QStringLiteral("y"), QStringLiteral("0"), {}},
             {QStringLiteral("y2"), QStringLiteral("2"), {}}},
            {{QStringLiteral("1"), QStringLiteral("数量(个):"), QStringLiteral("BAR")}},
            {{QStringLiteral("charttype"), QStringLiteral("BAR"), {}},
             {QStringLiteral("multiplecolors"), QStringLiteral("0"), {}},
             {QStringLiteral("showvalues"), QStringLiteral("1"), {}},
             {QStringLiteral("showtoolbar"), QStringLiteral("0"), {}}}};
}

QString ChtCaseCountByLawyer::FunctionName() const
{
    return QStringLiteral("rpt.cht.casecountbylawyer");
}

void ChtCaseCountByLawyer::AddQueryParams(PcuGeneralItems &cQuery, const Params &cParams)
{
    AddLawyerQueryParams(cQuery, cParams);
}

ChtXmlWriter::Point ChtCaseCountByLawyer::PointOf(const PcuGeneralItems &cRow) const
{
    // The month is the label and the count the one value. A count of 32767 passes, while 32768
    // raises the overflow error and ends the whole chart, not just this row.
    return {cRow.GetItemValueByName(QStringLiteral("sMonth")),
            {CountValue(cRow.GetItemValueByName(QStringLiteral("countno")))}};
}
