// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <utility>
#include <vector>

class IPdaeDataAccess;

// The case and case document searches of the finders and the find-condition dialogs, without widgets: the parameters
// of "case.finditemlist" a condition gives, the search itself, the default condition, the dialog's
// compound data and the finder's selected rows.
namespace CaseFindRules {

using Params = std::vector<std::pair<QString, QString>>;

// How the search answers: the dialog keeps the rows alone (empty text for none), the finder the data
// entry with its header row also without rows.
enum class Answer { RowsOnly, WholeEntry };

// The seven parameters in the function's order; a missing item gives an empty value. False with the
// parser's message for a condition that does not parse.
bool BuildParams(const QString &sConditionXml, const QString &sEmpGUID, Params &cParams, QString *sError);
// Runs "case.finditemlist" over every row. False with the parser's or the engine's text; the result is
// then empty.
bool RunSearch(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID, Answer eAnswer,
               QString &sResultXml, QString *sError);
// The same for the case documents' search "case.doc.finditemlist": its eight parameters in order
// ("empguid", then "findstr" from "data", "caseguid" from "case", "field", "type", "filetype", "protect",
// "emp"), and the search.
bool BuildDocParams(const QString &sConditionXml, const QString &sEmpGUID, Params &cParams, QString *sError);
bool RunDocSearch(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID, Answer eAnswer,
                  QString &sResultXml, QString *sError);
// The condition without history: an empty "data", "field" "id" and the employee as "emp", under "row"
// and "col".
QString DefaultCondition(const QString &sEmpGUID);
// Block "condition" with the condition's root as its one row (none for an empty condition), block
// "result" with the rows found (the header row left out).
bool CompoundData(const QString &sConditionXml, const QString &sResultXml, QString &sData);
// The found rows named by a key list (general items, one per selected row, in the list's order) as data
// block "R", each row with its index; keys without a row are skipped. The number of rows taken, -1 with
// the error (sListXml then empty).
qint32 SelectedList(const QString &sResultXml, const QString &sKeyListXml, QString &sListXml, QString *sError);

} // namespace CaseFindRules
