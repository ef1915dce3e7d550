// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtIncomeByCategory.h"

#include "IPelkHost.h"

// Supplies what the shared chart frame needs to draw income and outgoings per legal department as
// two bar series. Unlike the lawyer charts it accepts a period open at either end, so it writes
// its own dialog options, title and query parameters. The title shows the period as the user gave
// it, while the query gets both days filled in.
const ChtIdentity &ChtIncomeByCategory::Identity()
{
    static const ChtIdentity identity{QStringLiteral("ChtIncomeByCategory"),
                                      QStringLiteral("{CB6D86E9-9F73-4c9b-B2E8-94149AFE8219}"),
                                      QStringLiteral("卷宗部门创收统计表")};
    return identity;
}

ChtIncomeByCategory::ChtIncomeByCategory(QObject *parent)
    : ChtModule(Identity(), parent)
{
}

QString ChtIncomeByCategory::ParamCommand() const
{
    return QStringLiteral("tools.gc_casedate");
}

void ChtIncomeByCategory::AddDialogOptions(PcuGeneralItems &cOptions, const Params &cParams) const
{
    // Both ends may stay open: a day not given goes to the dialog as an empty value.
    cOptions.Add(QStringLiteral("from_null"), QStringLiteral("1"));
    cOptions.Add(QStringLiteral("to_null"), QStringLiteral("1"));
    cOptions.Add(QStringLiteral("allow_future"), QStringLiteral("0"));
    cOptions.Add(QStringLiteral("showdept"), QStringLiteral("0"));
    cOptions.Add(QStringLiteral("from_date"), DayText(cParams.from));
    cOptions.Add(QStringLiteral("to_date"), DayText(cParams.to));
}

ChtXmlWriter::Titles ChtIncomeByCategory::ChartTitles(const Params &cParams) const
{
    // The second line depends on which days are given. From 2024-01-01 to 2024-06-30 it shows both
    // days with a wave dash between them; with one day it shows that day behind its own caption;
    // with none the title stays on one line.
    QString top = QStringLiteral("卷宗部门创收统计表") + u'\u3014' + cParams.empName + u'\u3015';
    if (cParams.from.isValid() && cParams.to.isValid())
        top += QStringLiteral("\r\n") + DayText(cParams.from) + QStringLiteral(" \uFF5E ") + DayText(cParams.to);
    else if (cParams.from.isValid())
        top += QStringLiteral("\r\n起始日期：") + DayText(cParams.from);
    else if (cParams.to.isValid())
        top += QStringLiteral("\r\n结束日期：") + DayText(cParams.to);
    return {QStringLiteral("创收(元)"), top, {}, QStringLiteral("法律部门")};
}

ChtXmlWriter::Config ChtIncomeByCategory::ChartConfig(const ChtXmlWriter::Titles &cTitles) const
{
    // The series names "1" and "2" refer to the values by position: PointOf() must give income
    // first and outgoings second, or the bars appear under each other's caption.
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

QString ChtIncomeByCategory::FunctionName() const
{
    return QStringLiteral("rpt.cht.incomebycategory");
}

void ChtIncomeByCategory::AddQueryParams(PcuGeneralItems &cQuery, const Params &cParams)
{
    // Open ends become the whole past and the server's today; the function counts the end day.
    const QDate from = cParams.from.isValid() ? cParams.from : QDate(1900, 1, 1);
    // Filled in on local copies, so the title never shows 1900-01-01. With just 2024-03-01 given
    // as the start, the query runs from that day to the server's date. The server's clock is asked
    // only when the end is open.
    const QDate to = cParams.to.isValid() ? cParams.to : Host().GetServerTime().date();
    // These keys are the same three the lawyer charts send; here both days always carry a date.
    cQuery.Add(QStringLiteral("empguid"), cParams.empGuid);
    cQuery.Add(QStringLiteral("fromdate"), DayText(from));
    cQuery.Add(QStringLiteral("todate"), DayText(to));
}

ChtXmlWriter::Point ChtIncomeByCategory::PointOf(const PcuGeneralItems &cRow) const
{
    // Amounts are rounded to whole units one row at a time, so 2.5 becomes 2 and 3.5 becomes 4,
    // and the bars may add up to slightly more or less than the exact total. An amount too large
    // for 64 bits raises an error and ends the chart.
    return {cRow.GetItemValueByName(QStringLiteral("category_name")),
            {RoundAmount(cRow.GetItemValueByName(QStringLiteral("income"))),
             RoundAmount(cRow.GetItemValueByName(QStringLiteral("outgo")))}};
}
