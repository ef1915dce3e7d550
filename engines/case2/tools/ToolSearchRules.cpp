// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolSearchRules.h"

#include "CaseFindRules.h"
#include "ContactFindRules.h"
#include "LibSearchRules.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

namespace ToolSearchRules {

namespace {

// Maps each search kind to its names, history keys, conditions and finder function. The kKinds
// table holds the fixed texts, reached by kind number through kindOf, while the switches build
// what differs in shape between kinds. A condition is a row of named items in XML:
// BuildNameSearchCondition and DefaultCondition write one, and BuildSearch turns one into a
// function name and its parameters. Failures to write or read a row surface as pelk::Error,
// whereas the table lookups answer an unknown kind with an empty result.
struct Kind
{
    const char16_t *typeName;
    const char16_t *listCommand;
    const char16_t *titleWord;
    const char16_t *historyKey;
    const char16_t *fallback1;
    const char16_t *fallback2;
};

// By kind number.
constexpr Kind kKinds[] = {
    {u"case", u"list.case", u"卷宗", u"ToolSearch.case", u"CaseGetFindCond", u"CaseFind"},
    {u"contact", u"list.contact", u"联系人", u"ToolSearch.con", u"ContactGetFindCond", u"ContactFind"},
    {u"doc", u"list.doc", u"文档", u"ToolSearch.doc", u"CaseDocGetFindCond", u"CaseDocFind"},
    {u"tpl", u"list.tpl", u"文档模板", u"ToolSearch.tpl", u"TplGetFindCond", nullptr},
    {u"mat", u"list.mat", u"资料", u"ToolSearch.mat", u"MatGetFindCond", u"MatFind"},
};

// The kind number is the table index, so the rows must stay in enum order with the case kind at 0.
// A new kind needs its row and the upper bound here and in GetSearchTypeByName moved together.
// Callers must test for null, the answer for a number outside the range.
const Kind *kindOf(TL_SEARCH_TYPE_ENUM eSearchType)
{
    if (eSearchType < TLS_TYPE_CASE || eSearchType > TLS_TYPE_MAT)
        return nullptr;
    return &kKinds[eSearchType];
}

QString rowXml(const PcuGeneralItems &cItems)
{
    QString xml;
    QString why;
    if (!cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return xml;
}

// Being noreturn lets BuildSearch end on a call to it without a return value.
[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

void addPairs(const std::vector<std::pair<QString, QString>> &cPairs, PcuGeneralItems &cParams)
{
    for (const auto &[name, value] : cPairs)
        cParams.Add(name, value);
}

} // namespace

TL_SEARCH_TYPE_ENUM GetSearchTypeByName(const QString &sTypeName)
{
    // Case is ignored but blanks are not: "CASE" finds the case kind, " case" gives
    // TLS_TYPE_UNKNOWN.
    for (qint32 k = TLS_TYPE_CASE; k <= TLS_TYPE_MAT; ++k) {
        if (sTypeName.compare(QStringView(kKinds[k].typeName), Qt::CaseInsensitive) == 0)
            return TL_SEARCH_TYPE_ENUM(k);
    }
    return TLS_TYPE_UNKNOWN;
}

// Wraps the word for a "contains" match, "ab" becoming "*ab*" and "a*b" becoming "*a*b*"; an empty
// word gives a single "*". The item names differ by kind, the contact row using "data1" and
// "field1" where the others have "data" and "field", so the rows are not interchangeable. The
// unknown kind yields a row without items, not an error.
QString BuildNameSearchCondition(const QString &sWord, TL_SEARCH_TYPE_ENUM eSearchType)
{
    // The word as typed: the finders' functions keep its "*" and "?" as wildcards.
    const QString pattern = sWord.isEmpty() ? QStringLiteral("*") : u'*' + sWord + u'*';
    PcuGeneralItems items;
    const auto add = [&items](const char16_t *name, const QString &value) { items.Add(QString::fromUtf16(name), value); };
    switch (eSearchType) {
    case TLS_TYPE_CASE:
        add(u"data", pattern);
        add(u"field", QStringLiteral("name"));
        add(u"type", QStringLiteral("-1"));
        add(u"legalaid", QStringLiteral("-1"));
        add(u"emp", QString());
        break;
    case TLS_TYPE_CONTACT:
        add(u"data1", pattern);
        add(u"field1", QStringLiteral("name"));
        add(u"count", QStringLiteral("1"));
        add(u"company", QString());
        add(u"type", QString());
        add(u"customer", QString());
        add(u"emp", QString());
        break;
    case TLS_TYPE_DOC:
        add(u"data", pattern);
        add(u"field", QStringLiteral("name"));
        add(u"case", QString());
        add(u"emp", QString());
        add(u"type", QStringLiteral("-1"));
        add(u"filetype", QStringLiteral("-1"));
        add(u"protect", QStringLiteral("-1"));
        break;
    case TLS_TYPE_TPL:
        add(u"data", pattern);
        add(u"type", QStringLiteral("-1"));
        add(u"filetype", QStringLiteral("-1"));
        break;
    case TLS_TYPE_MAT:
        add(u"data", pattern);
        add(u"type", QStringLiteral("-1"));
        add(u"field", QStringLiteral("name"));
        break;
    case TLS_TYPE_UNKNOWN:
        break;
    }
    return rowXml(items);
}

QString ListCommand(TL_SEARCH_TYPE_ENUM eSearchType)
{
    const Kind *kind = kindOf(eSearchType);
    return kind ? QString::fromUtf16(kind->listCommand) : QString();
}

QString TitleWord(TL_SEARCH_TYPE_ENUM eSearchType)
{
    const Kind *kind = kindOf(eSearchType);
    return kind ? QString::fromUtf16(kind->titleWord) : QString();
}

QString ResultFileKey(TL_SEARCH_TYPE_ENUM eSearchType)
{
    // Built from the enum number, not the type name, so renumbering the kinds would change the
    // keys. The number is not checked, and the unknown kind gets a key too.
    return QStringLiteral("tools.search.%1.result").arg(qint32(eSearchType));
}

QStringList HistoryKeys(TL_SEARCH_TYPE_ENUM eSearchType)
{
    const Kind *kind = kindOf(eSearchType);
    if (!kind)
        return {};
    // The kind's own key comes first and the fallbacks follow in table order, so a caller trying
    // them in turn meets its own history before the others.
    QStringList keys{QString::fromUtf16(kind->historyKey), QString::fromUtf16(kind->fallback1)};
    // The template row has no second fallback and gives two keys, the other kinds three. Without
    // this test a blank key would join its list.
    if (kind->fallback2)
        keys.append(QString::fromUtf16(kind->fallback2));
    return keys;
}

// Unlike the name search, the case and document rows set "field" to "id". The employee goes into
// the case, document and contact rows; the template and material rows ignore sEmpGUID.
QString DefaultCondition(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sEmpGUID)
{
    PcuGeneralItems items;
    switch (eSearchType) {
    case TLS_TYPE_CASE:
    case TLS_TYPE_DOC:
        items.Add(QStringLiteral("data"));
        items.Add(QStringLiteral("field"), QStringLiteral("id"));
        items.Add(QStringLiteral("emp"), sEmpGUID);
        break;
    case TLS_TYPE_CONTACT:
        items.Add(QStringLiteral("emp"), sEmpGUID);
        break;
    case TLS_TYPE_TPL:
        items.Add(QStringLiteral("type"), QStringLiteral("-1"));
        items.Add(QStringLiteral("filetype"), QStringLiteral("-1"));
        break;
    case TLS_TYPE_MAT:
        items.Add(QStringLiteral("data"));
        items.Add(QStringLiteral("type"), QStringLiteral("-1"));
        break;
    case TLS_TYPE_UNKNOWN:
        break;
    }
    return rowXml(items);
}

bool BuildSearch(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sConditionXml, const QString &sEmpGUID,
                 QString &sFunction, PcuGeneralItems &cParams)
{
    // Both outputs are emptied before anything can fail, so after a throw in the parsing or a
    // false answer no function or parameters of an earlier search remain.
    sFunction.clear();
    cParams.Reset();
    PcuGeneralItems condition;
    QString why;
    // Parsed here for every kind, although the case, contact and document builders take the XML
    // text itself. A malformed condition is therefore refused with the parser's text even before
    // an unknown kind is.
    if (!condition.Parse(sConditionXml, false, {}, &why))
        refuse(why);
    switch (eSearchType) {
    case TLS_TYPE_CASE: {
        CaseFindRules::Params params;
        if (!CaseFindRules::BuildParams(sConditionXml, sEmpGUID, params, &why))
            refuse(why);
        addPairs(params, cParams);
        sFunction = QStringLiteral("case.finditemlist");
        return true;
    }
    case TLS_TYPE_CONTACT: {
        ContactFindRules::Search search;
        if (!ContactFindRules::BuildSearch(sConditionXml, sEmpGUID, search, &why))
            refuse(why);
        // The builder succeeded but named no function, so there is no search to run. This is the
        // one path that answers false; real failures throw.
        if (search.function.isEmpty())
            return false;
        addPairs(search.params, cParams);
        sFunction = search.function;
        return true;
    }
    case TLS_TYPE_DOC: {
        CaseFindRules::Params params;
        if (!CaseFindRules::BuildDocParams(sConditionXml, sEmpGUID, params, &why))
            refuse(why);
        addPairs(params, cParams);
        sFunction = QStringLiteral("case.doc.finditemlist");
        return true;
    }
    case TLS_TYPE_TPL:
        // The template and material builders take the items parsed above and report no failure, so
        // there is nothing to test before naming the function.
        LibSearchRules::TplSearchParameters(condition, sEmpGUID, cParams);
        sFunction = QStringLiteral("tpl.finditemlist");
        return true;
    case TLS_TYPE_MAT:
        LibSearchRules::MatSearchParameters(condition, sEmpGUID, cParams);
        sFunction = QStringLiteral("mat.finditemlist");
        return true;
    case TLS_TYPE_UNKNOWN:
        break;
    }
    // Reached for the unknown kind and for any number without a case above.
    refuse(QStringLiteral("无效的搜索类型。"));
}

} // namespace ToolSearchRules
