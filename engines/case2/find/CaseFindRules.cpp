// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFindRules.h"

#include "PcuFindResults.h"

#include "IPdaeDataAccess.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

namespace CaseFindRules {

namespace {

// Turns a find condition into a named search of the data engine and shapes what comes back.
// BuildParams and BuildDocParams read the condition's items into an ordered parameter list;
// RunSearch and RunDocSearch hand that list with their function name to runSearch, which makes the
// engine call. Nothing is kept between calls: conditions, results and error texts all travel
// through the arguments.
const QString kFunction = QStringLiteral("case.finditemlist");
const QString kDocFunction = QStringLiteral("case.doc.finditemlist");

// Gives back false so that a caller can set the text and leave in one statement; with a null
// sError the text is dropped.
bool fail(QString *sError, const QString &sWhy)
{
    if (sError)
        *sError = sWhy;
    return false;
}

} // namespace

bool BuildParams(const QString &sConditionXml, const QString &sEmpGUID, Params &cParams, QString *sError)
{
    cParams.clear();
    PcuGeneralItems condition;
    QString why;
    if (!condition.Parse(sConditionXml, false, {}, &why))
        return fail(sError, why);
    cParams.emplace_back(QStringLiteral("empguid"), sEmpGUID);
    // Pairs of parameter name and condition item, in the order the parameters go out after
    // "empguid". An item "data" holding "abc" leaves as "findstr" = "abc"; the other names are the
    // same on both sides.
    const std::pair<const char *, const char *> items[] = {{"findstr", "data"}, {"field", "field"},
                                                           {"type", "type"},    {"category", "category"},
                                                           {"legalaid", "legalaid"}, {"emp", "emp"}};
    for (const auto &[param, item] : items)
        cParams.emplace_back(QLatin1String(param), condition.GetItemValueByName(QLatin1String(item)));
    return true;
}

static bool runSearch(IPdaeDataAccess *cEngine, const QString &sFunction, const Params &cParams, Answer eAnswer,
               QString &sResultXml, QString *sError)
{
    // Callers may pass the null result of a cast; it ends here with a text instead of a call
    // through it.
    if (!cEngine)
        return fail(sError, QStringLiteral("对象变量或 With 块变量未设置"));
    PcuGeneralItems list;
    for (const auto &[name, value] : cParams)
        list.Add(name, value);
    QString result;
    // The answer decides the engine call: SimpleGetDataItem for the rows alone, SimpleExecuteSQL
    // for the whole entry. Both get the same function name and list.
    const bool done = eAnswer == Answer::RowsOnly ? cEngine->SimpleGetDataItem(sFunction, &list, result, false)
                                                  : cEngine->SimpleExecuteSQL(sFunction, &list, &result, false);
    if (!done)
        return fail(sError, cEngine->GetLastError());
    // Copied after success, so a failed call leaves the caller's text as RunSearch or RunDocSearch
    // cleared it.
    sResultXml = result;
    return true;
}

bool RunSearch(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID, Answer eAnswer,
               QString &sResultXml, QString *sError)
{
    sResultXml.clear();
    Params params;
    if (!BuildParams(sConditionXml, sEmpGUID, params, sError))
        return false;
    return runSearch(cEngine, kFunction, params, eAnswer, sResultXml, sError);
}

bool BuildDocParams(const QString &sConditionXml, const QString &sEmpGUID, Params &cParams, QString *sError)
{
    cParams.clear();
    PcuGeneralItems condition;
    QString why;
    if (!condition.Parse(sConditionXml, false, {}, &why))
        return fail(sError, why);
    cParams.emplace_back(QStringLiteral("empguid"), sEmpGUID);
    // Two names change here: "data" leaves as "findstr" and "case" as "caseguid". Swapping the
    // sides of a pair would read the wrong item and send an unknown parameter name.
    const std::pair<const char *, const char *> items[] = {{"findstr", "data"}, {"caseguid", "case"},
                                                           {"field", "field"},  {"type", "type"},
                                                           {"filetype", "filetype"}, {"protect", "protect"},
                                                           {"emp", "emp"}};
    for (const auto &[param, item] : items)
        cParams.emplace_back(QLatin1String(param), condition.GetItemValueByName(QLatin1String(item)));
    return true;
}

bool RunDocSearch(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID, Answer eAnswer,
                  QString &sResultXml, QString *sError)
{
    sResultXml.clear();
    Params params;
    if (!BuildDocParams(sConditionXml, sEmpGUID, params, sError))
        return false;
    return runSearch(cEngine, kDocFunction, params, eAnswer, sResultXml, sError);
}

QString DefaultCondition(const QString &sEmpGUID)
{
    PcuGeneralItems condition;
    condition.Add(QStringLiteral("data"), QString());
    condition.Add(QStringLiteral("field"), QStringLiteral("id"));
    condition.Add(QStringLiteral("emp"), sEmpGUID);
    QString xml;
    condition.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

bool CompoundData(const QString &sConditionXml, const QString &sResultXml, QString &sData)
{
    return PcuFindResults::CompoundData(sConditionXml, sResultXml, sData);
}

qint32 SelectedList(const QString &sResultXml, const QString &sKeyListXml, QString &sListXml, QString *sError)
{
    return PcuFindResults::SelectedList(sResultXml, sKeyListXml, sListXml, sError);
}

} // namespace CaseFindRules
