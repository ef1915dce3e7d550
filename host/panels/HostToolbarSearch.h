// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class PcuOption;

// The rules of the tool bar's search box, without widgets: the seven categories, what a click on the
// go button does with the box's text, the web-search addresses and the calculator's answers.
namespace phost::toolbar {

// The categories of the category button, in menu order: 0 cases, 1 contacts, 2 documents,
// 3 templates, 4 materials (searched through "tools.searchbyname"), 5 Baidu, 6 Google (web search).
inline constexpr qint32 kCategoryCount = 7;
inline constexpr qint32 kBaidu = 5;
inline constexpr qint32 kGoogle = 6;

// The entry's caption, skin icon id and search type name ("case", ...; empty for the web engines);
// empty for an index outside 0 to 6.
QString CategoryCaption(qint32 nCategory);
QString CategoryIconId(qint32 nCategory);
QString CategoryTypeName(qint32 nCategory);

enum class SearchAction {
    Focus,         // the box shows its hint: it takes the focus, nothing runs
    Nothing,       // no text to search
    OpenAddress,   // "tools.externexc" with sText as "filename"
    Calculate,     // the calculator on sText (the expression without its "=")
    SearchRecords, // "tools.searchbyname" with "content" = sText, "typename" = sTypeName
    SearchWeb,     // "tools.externexc" with the engine's address sText
};

struct SearchRequest
{
    SearchAction eAction = SearchAction::Nothing;
    QString sText;
    QString sTypeName;
};

// The engines' address templates: https only, so the search text never travels in the clear.
// Option "baidu" / "google" of section "main", group "websearch" replaces the default when it is an
// https address; "%us%" stands for the text in the code-page bytes, "%s%" for its UTF-8 bytes.
QString DefaultWebSearchTemplate(qint32 nCategory);
QString WebSearchTemplate(qint32 nCategory, PcuOption *cOption);

// What the go button does with the box's text: the hint asks for the focus; "www." addresses open
// as https, "http://" and "https://" ones (any letter case) as typed; a first or last "=" calculates;
// otherwise one double quote at each end goes and the category searches (cOption for the engines;
// nullptr takes the defaults). An index outside 0 to 6 searches nothing.
SearchRequest DispatchSearch(const QString &sBoxText, const QString &sHint, qint32 nCategory,
                             PcuOption *cOption = nullptr);

// Every byte as "%" and two upper-case hexadecimal digits, letters and digits included.
QString PercentEncodeAll(const QByteArray &bytes);
// The template with every "%us%" (any letter case, first) replaced by the text's code-page bytes and
// then every "%s%" by its UTF-8 bytes, both encoded; "https://" put in front of an address without
// a scheme.
QString WebSearchAddress(const QString &sTemplate, const QString &sText);

// The calculator's input from the box's text: trimmed, one leading and then one trailing "=" removed.
QString CalcExpression(const QString &sBoxText);

// A calculator answer read: a number gives its trimmed text for the box; anything else the message
// the user is shown ("zero", "brac", "not", the empty answer, another text).
struct CalcOutcome
{
    bool bNumber = false;
    QString sText;
};
CalcOutcome ReadCalcAnswer(const QString &sAnswer);

} // namespace phost::toolbar
