// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactFindRules.h"

#include "PcuFindResults.h"

#include "IPdaeDataAccess.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

namespace ContactFindRules {

namespace {

// The seven fields of a condition line, the parameter each fills and the function a first line of it
// runs.
struct FieldUse
{
    // The value of a line's "fieldN", compared without regard to letter case.
    const char16_t *field;
    // Present in every built search, empty when no line fills it.
    const char16_t *param;
    const char16_t *function;
};
constexpr FieldUse kFields[] = {
    {u"id", u"findid", u"con.findcontactlistbycontactid"},
    {u"name", u"findname", u"con.findcontactlistbyname"},
    {u"tel", u"findtel", u"con.findcontactlistbytel"},
    {u"address", u"findaddress", u"con.findcontactlistbyaddress"},
    {u"email", u"findemail", u"con.findcontactlistbyemailweb"},
    {u"personal", u"findpersonal", u"con.findcontactlistbypersonal"},
    {u"remark", u"findremark", u"con.findcontactlistbyremark"},
};

// Null for an unknown or empty field name, which makes BuildSearch skip the line.
const FieldUse *fieldOf(const QString &sField)
{
    for (const FieldUse &use : kFields) {
        if (sField.compare(QStringView(use.field), Qt::CaseInsensitive) == 0)
            return &use;
    }
    return nullptr;
}

// Replaces a value where it stands and appends only new names. That keeps the parameter order
// fixed, holds each name once and lets a later line for the same field win.
void setParam(Search &cSearch, const QString &sName, const QString &sValue)
{
    for (auto &[name, value] : cSearch.params) {
        if (name == sName) {
            value = sValue;
            return;
        }
    }
    cSearch.params.emplace_back(sName, sValue);
}

// The code is the name's position in the list: with "general", "gjf", "lawer" the value "GJF"
// gives 1. An empty or unlisted value gives -1, so reordering a list changes what is sent to the
// database.
qint32 codeOf(const QString &sValue, std::initializer_list<const char16_t *> cNames)
{
    qint32 code = 0;
    for (const char16_t *name : cNames) {
        if (sValue.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return code;
        ++code;
    }
    return -1;
}

} // namespace

// An empty or unknown scope means both kinds, so it never narrows a search.
PCL_CONTACT_LIST_STYLE_ENUM ListStyle(const QString &sCompany)
{
    if (sCompany.compare(u"company", Qt::CaseInsensitive) == 0)
        return PCLS_COMPANY_ONLY;
    if (sCompany.compare(u"person", Qt::CaseInsensitive) == 0)
        return PCLS_PERSON_ONLY;
    return PCLS_BOTH;
}

// Defaults go in first and the lines then overwrite them. With field1 "name", data1 "A", field2
// "tel" and data2 "5", the function is "con.findcontactlistbyname" with findname "A" and findtel
// "5"; the other find parameters stay empty.
bool BuildSearch(const QString &sConditionXml, const QString &sEmpGUID, Search &cSearch, QString *sError)
{
    // A condition that does not parse therefore leaves an empty search, not the previous one.
    cSearch = Search();
    PcuGeneralItems condition;
    QString why;
    if (!condition.Parse(sConditionXml, false, {}, &why)) {
        if (sError)
            *sError = why;
        return false;
    }
    setParam(cSearch, QStringLiteral("empguid"), sEmpGUID);
    for (const FieldUse &use : kFields)
        setParam(cSearch, QString::fromUtf16(use.param), QString());
    const QString company = condition.GetItemValueByName(QStringLiteral("company"));
    cSearch.style = ListStyle(company);
    // The two switches mirror the style: "company" sends 1 and 0, "person" 0 and 1, anything else
    // 1 and 1.
    setParam(cSearch, QStringLiteral("inccompany"), cSearch.style == PCLS_PERSON_ONLY ? QStringLiteral("0") : QStringLiteral("1"));
    setParam(cSearch, QStringLiteral("incperson"), cSearch.style == PCLS_COMPANY_ONLY ? QStringLiteral("0") : QStringLiteral("1"));
    setParam(cSearch, QStringLiteral("contacttype"),
             QString::number(codeOf(condition.GetItemValueByName(QStringLiteral("type")), {u"general", u"gjf", u"lawer"})));
    setParam(cSearch, QStringLiteral("customer"),
             QString::number(codeOf(condition.GetItemValueByName(QStringLiteral("customer")),
                                    {u"not", u"customer", u"consultant"})));
    // The employee named in the condition, separate from "empguid", which is the one the caller
    // passed.
    setParam(cSearch, QStringLiteral("emp"), condition.GetItemValueByName(QStringLiteral("emp")));
    // A missing or non-numeric count reads as 0: no line is looked at and no function is chosen.
    const qint32 count = ThisUtils::StrToLong(condition.GetItemValueByName(QStringLiteral("count")), 0);
    for (qint32 i = 1; i <= count; ++i) {
        const FieldUse *use = fieldOf(condition.GetItemValueByName(QStringLiteral("field%1").arg(i)));
        if (!use)
            continue;
        setParam(cSearch, QString::fromUtf16(use->param), condition.GetItemValueByName(QStringLiteral("data%1").arg(i)));
        if (i == 1)
            cSearch.function = QString::fromUtf16(use->function);
    }
    return true;
}

bool RunSearch(IPdaeDataAccess *cEngine, const Search &cSearch, QString &sResultXml, QString *sError)
{
    sResultXml.clear();
    // Tested before the engine, so a condition that asks for nothing succeeds with an empty result
    // even without one.
    if (cSearch.function.isEmpty())
        return true;
    if (!cEngine) {
        if (sError)
            *sError = QStringLiteral("对象变量或 With 块变量未设置");
        return false;
    }
    PcuGeneralItems params;
    for (const auto &[name, value] : cSearch.params)
        params.Add(name, value);
    if (!cEngine->SimpleGetDataItem(cSearch.function, &params, sResultXml, false)) {
        // Whatever the engine wrote before failing is dropped, so false always comes with an empty
        // result.
        sResultXml.clear();
        if (sError)
            *sError = cEngine->GetLastError();
        return false;
    }
    return true;
}

qint32 SelectedList(const QString &sResultXml, const QString &sKeyListXml, QString &sListXml, QString *sError)
{
    return PcuFindResults::SelectedList(sResultXml, sKeyListXml, sListXml, sError);
}

// Holds no "count", so BuildSearch finds no function in it and RunSearch returns nothing until the
// user adds a line.
QString DefaultCondition(const QString &sRoot, const QString &sItem, const QString &sEmpGUID)
{
    PcuGeneralItems condition;
    condition.Add(QStringLiteral("emp"), sEmpGUID);
    QString xml;
    condition.Save(xml, sRoot, sItem);
    return xml;
}

bool CompoundData(const QString &sConditionXml, const QString &sResultXml, QString &sData)
{
    return PcuFindResults::CompoundData(sConditionXml, sResultXml, sData);
}

} // namespace ContactFindRules
