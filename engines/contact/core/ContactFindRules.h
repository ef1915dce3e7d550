// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucListEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

class IPdaeDataAccess;

// The contact search of the search window and the search-condition dialog, without widgets: which
// "con.findcontactlistby" function a condition runs and with which parameters, the list style its
// scope asks for, the chosen rows in selection order, and the dialog's compound data.
namespace ContactFindRules {

// One search: the function (empty when the condition names none), its thirteen parameters in order
// and the list style.
struct Search
{
    QString function;
    std::vector<std::pair<QString, QString>> params;
    PCL_CONTACT_LIST_STYLE_ENUM style = PCLS_BOTH;
};

// The list style of a condition's "company" value.
PCL_CONTACT_LIST_STYLE_ENUM ListStyle(const QString &sCompany);
// Reads the condition: the first line's field chooses the function, every line fills its field's
// parameter (a later line wins), the scope fills the rest. False with the parser's message for a text
// that does not parse.
bool BuildSearch(const QString &sConditionXml, const QString &sEmpGUID, Search &cSearch, QString *sError);
// Runs the search: its data XML, or the empty text without a function. False with the engine's text.
bool RunSearch(IPdaeDataAccess *cEngine, const Search &cSearch, QString &sResultXml, QString *sError);
// The result rows named by a key list (general items, one per selected row, in selection order) as
// data block "R"; keys without a row are skipped. The number of rows taken, -1 with the error.
qint32 SelectedList(const QString &sResultXml, const QString &sKeyListXml, QString &sListXml, QString *sError);
// A condition holding only the employee: "emp" under the given root and item tags.
QString DefaultCondition(const QString &sRoot, const QString &sItem, const QString &sEmpGUID);
// The dialog's dataset: block "condition" with the condition's root as its row (none for an empty
// condition), block "result" with the result rows.
bool CompoundData(const QString &sConditionXml, const QString &sResultXml, QString &sData);

} // namespace ContactFindRules
