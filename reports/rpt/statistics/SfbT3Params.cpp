// SPDX-License-Identifier: GPL-3.0-or-later
#include "SfbT3Params.h"

#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"

namespace {

QString number(double value)
{
    return pelk::conv::numberText(value);
}

} // namespace

// From January to June the first half-year (mode 1) is proposed, from July on the whole year (mode
// 3): a day in March 2008 gives 2008 and 1, one in September 2008 gives 2008 and 3.
SfbT3Params SfbT3Params::Reset(QDate dtToday)
{
    SfbT3Params p;
    p.nYear = dtToday.year();
    p.nYearMode = dtToday.month() <= 6 ? 1 : 3;
    p.dtFillDate = dtToday;
    return p;
}

// Items missing from the XML leave their fields as they were, so values set beforehand, for
// instance by Reset, act as defaults. XML that does not parse returns false before any field is
// changed.
bool SfbT3Params::Read(const QString &sXml, QString *sError)
{
    PcuGeneralItems items;
    if (!items.Parse(sXml, false, {}, sError))
        return false;
    const auto has = [&](const char *name) { return items.GetItemByName(QString::fromLatin1(name)) != nullptr; };
    const auto text = [&](const char *name) { return items.GetItemValueByName(QString::fromLatin1(name)); };
    // A number that is present but unreadable becomes 0; it does not fall back to the earlier
    // value.
    const auto whole = [&](const char *name, qint32 &value) {
        if (has(name))
            value = ThisUtils::StrToLong(text(name), 0);
    };
    const auto real = [&](const char *name, double &value) {
        if (has(name))
            value = pelk::conv::strToDouble(text(name).trimmed(), 0);
    };
    const auto plain = [&](const char *name, QString &value) {
        if (has(name))
            value = text(name);
    };
    whole("year", nYear);
    whole("year_mode", nYearMode);
    real("start_balance", dStartBalance);
    real("income", dIncome);
    real("outgo", dOutgo);
    real("balance", dBalance);
    whole("answer_q", nAnswerQ);
    // A date that is present but empty or unreadable clears the field, and Write then leaves the
    // item out.
    if (has("fill_date")) {
        const auto value = pelk::conv::toDateTime(text("fill_date").trimmed());
        dtFillDate = value && value->isValid() ? value->date() : QDate();
    }
    plain("fill_emp_guid", sFillEmpGUID);
    plain("fill_emp_name", sFillEmpName);
    plain("check_emp_guid", sCheckEmpGUID);
    plain("check_emp_name", sCheckEmpName);
    plain("company_name", sCompanyName);
    return true;
}

// A negative amount or count means "not entered" and is left out, while 0 is a real figure and is
// written. AddUserFigures goes by an item's presence, so leaving it out keeps the folded value or
// the blank on the form.
QString SfbT3Params::Write() const
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("year"), QString::number(nYear));
    items.Add(QStringLiteral("year_mode"), QString::number(nYearMode));
    for (const auto &[name, value] : {std::pair{"start_balance", dStartBalance}, std::pair{"income", dIncome},
                                      std::pair{"outgo", dOutgo}, std::pair{"balance", dBalance}})
        if (value >= 0)
            items.Add(QString::fromLatin1(name), number(value));
    if (nAnswerQ >= 0)
        items.Add(QStringLiteral("answer_q"), QString::number(nAnswerQ));
    // Names and GUIDs are written even when empty, so reading the XML back also resets these
    // fields to empty.
    items.Add(QStringLiteral("fill_emp_guid"), sFillEmpGUID);
    items.Add(QStringLiteral("fill_emp_name"), sFillEmpName);
    items.Add(QStringLiteral("check_emp_guid"), sCheckEmpGUID);
    items.Add(QStringLiteral("check_emp_name"), sCheckEmpName);
    if (dtFillDate.isValid())
        items.Add(QStringLiteral("fill_date"), pelk::conv::dateText(dtFillDate));
    items.Add(QStringLiteral("company_name"), sCompanyName);
    QString xml;
    QString why;
    if (!items.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return xml;
}

// Any negative input means a figure is missing, and -1 is passed on as the same "not entered" mark
// that Write leaves out. With 10, 5 and 3 the result is 12.
double SfbT3Params::ClosingBalance(double dStart, double dIncome, double dOutgo)
{
    if (dStart < 0 || dIncome < 0 || dOutgo < 0)
        return -1;
    return dStart + dIncome - dOutgo;
}
