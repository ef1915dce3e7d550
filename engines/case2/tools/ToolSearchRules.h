// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ToolsLibEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class PcuGeneralItems;

// What the global search makes of a kind and a condition, without widgets or a database: the kind of
// a type name, the name search's condition, the list window a result goes to, the history keys and
// default conditions of the dialog, and the function and parameters of each kind's own finder.
namespace ToolSearchRules {

// "case", "contact", "doc", "tpl", "mat" in any letter case; anything else TLS_TYPE_UNKNOWN.
TL_SEARCH_TYPE_ENUM GetSearchTypeByName(const QString &sTypeName);
// The condition of a name search: the word between two "*" ("*" alone for an empty word), untrimmed,
// with its own wildcards, as the name item of the kind; the kind's other items mean "any". An unknown
// kind gives a row without items.
QString BuildNameSearchCondition(const QString &sWord, TL_SEARCH_TYPE_ENUM eSearchType);

// "list.case" ... "list.mat"; empty outside 0 to 4.
QString ListCommand(TL_SEARCH_TYPE_ENUM eSearchType);
// "卷宗", "联系人", "文档", "文档模板", "资料"; empty outside 0 to 4.
QString TitleWord(TL_SEARCH_TYPE_ENUM eSearchType);
// The temp-file key the kind's result file is registered under ("tools.search.0.result").
QString ResultFileKey(TL_SEARCH_TYPE_ENUM eSearchType);

// The dialog's own history key of the kind, then its fallbacks (the kind's finder windows'), in order.
QStringList HistoryKeys(TL_SEARCH_TYPE_ENUM eSearchType);
// The condition a kind starts from without any history, as "row" of "col" items.
QString DefaultCondition(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sEmpGUID);

// The function of the kind and its parameters from the condition, as the kind's own finder builds
// them ("empguid" first). Throws pelk::Error -1 with the parser's text for a condition that does not
// parse and "无效的搜索类型。" for a kind outside 0 to 4; false (nothing to run) for a contact
// condition whose first line names none of the seven fields.
bool BuildSearch(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sConditionXml, const QString &sEmpGUID,
                 QString &sFunction, PcuGeneralItems &cParams);

} // namespace ToolSearchRules
