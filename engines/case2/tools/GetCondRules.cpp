// SPDX-License-Identifier: GPL-3.0-or-later
#include "GetCondRules.h"

#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"

namespace GetCondRules {

namespace {

// Turns the dialogs' option and data texts into plain structs, checks the chosen dates and writes
// the answer row. An invalid QDate means "no date" throughout: dateOf produces it, Validate weighs
// it against the options, and dayText writes it as empty text. Today's date is passed in rather
// than read from the clock, so ReadData and Validate agree when given the same day.
const QString kAll = QStringLiteral("ALL");

// The zero date is no date both ways.
QDate dateOf(const QString &sText)
{
    const std::optional<QDateTime> value = pelk::conv::toDateTime(sText.trimmed());
    if (!value || !value->isValid() || value->date() == pelk::conv::zeroDate())
        return {};
    return value->date();
}

QString dayText(const QDate &dDay)
{
    return dDay.isValid() ? dDay.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

Options ReadOptions(const QString &sOptionXml)
{
    Options options;
    PcuGeneralItems items;
    if (!items.Parse(sOptionXml))
        return options;
    const auto number = [&items](const char *name, const char *fallback) {
        return ThisUtils::StrToLong(items.GetItemValueByName(QLatin1String(name), QLatin1String(fallback)), 0);
    };
    // These three flags are on for any nonzero number, the department flag for 1 alone: a 2 allows
    // an empty start date but hides the department.
    options.fromNull = number("from_null", "0") != 0;
    options.toNull = number("to_null", "0") != 0;
    options.futureOK = number("future_ok", "0") != 0;
    options.showDept = number("showdept", "1") == 1;
    options.title = items.GetItemValueByName(QStringLiteral("title"));
    return options;
}

bool ReadData(const QString &sDataXml, const Options &cOptions, const QDate &dToday, Data &cData)
{
    PcuGeneralItems items;
    // Returning before the first assignment is what leaves cData untouched on failure.
    if (!items.Parse(sDataXml))
        return false;
    cData.deptGuid = items.GetItemValueByName(QStringLiteral("dept_guid"));
    if (cData.deptGuid.isEmpty())
        cData.deptGuid = kAll;
    const auto read = [&](const char *name, bool bNullOK) {
        const QDate day = dateOf(items.GetItemValueByName(QLatin1String(name)));
        if (day.isValid())
            return day;
        // A missing date and an unreadable one end here alike: with from_null off and today
        // 2024-05-10, both give 2024-05-10.
        return bNullOK ? QDate() : dToday;
    };
    cData.from = read("from_date", cOptions.fromNull);
    cData.to = read("to_date", cOptions.toNull);
    return true;
}

Refusal Validate(const Options &cOptions, const QDate &dFrom, const QDate &dTo, const QDate &dToday)
{
    if (!dFrom.isValid() && !cOptions.fromNull)
        return {QStringLiteral("请指定起始日期。"), false};
    if (!dTo.isValid() && !cOptions.toNull)
        return {QStringLiteral("请指定结束日期。"), true};
    // One day for both ends passes. Both validity tests are needed, since an invalid QDate sorts
    // before every valid one and an open end would otherwise be refused.
    if (dFrom.isValid() && dTo.isValid() && dFrom > dTo)
        return {QStringLiteral("结束日期必须在起始日期之后。"), true};
    // Today itself passes. With both dates in the future the start is reported first, so the focus
    // goes there.
    if (!cOptions.futureOK && dFrom.isValid() && dFrom > dToday)
        return {QStringLiteral("请输入正确的起始日期。"), false};
    if (!cOptions.futureOK && dTo.isValid() && dTo > dToday)
        return {QStringLiteral("请输入正确的结束日期。"), true};
    return {};
}

QString ResultXml(bool bWithDept, const Data &cData, const QString &sDeptName)
{
    PcuGeneralItems items;
    if (bWithDept) {
        // The match is exact, so "all" in lower case would be written out as an ordinary guid.
        const bool all = cData.deptGuid == kAll;
        items.Add(QStringLiteral("dept_guid"), all ? QString() : cData.deptGuid);
        items.Add(QStringLiteral("dept_name"), all ? QString() : sDeptName);
    }
    items.Add(QStringLiteral("from_date"), dayText(cData.from));
    items.Add(QStringLiteral("to_date"), dayText(cData.to));
    QString xml;
    QString why;
    if (!items.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return xml;
}

} // namespace GetCondRules
