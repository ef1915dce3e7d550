// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PcuGeneralItems;
class PdsLookupDataMgr;

// The template and material searches' parameters and the template finder's kind lists, without
// widgets: the finders of this engine and the global search of the tools library build them here.
namespace LibSearchRules {

// "tpl.finditemlist": "empguid", "findstr" from "data", "tpltype" from "type", "tplfiletype" from
// "filetype"; the two kinds as numbers, anything else -1 (any).
void TplSearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID, PcuGeneralItems &cParams);
// "mat.finditemlist": "empguid", "findstr" from "data", "type" as a number (-1 for any), "field".
void MatSearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID, PcuGeneralItems &cParams);
// The lookup list without the rows whose sFlagField is "0" (template kinds "tplable_flag", editable
// file types "editable_flag"), as data XML; throws pelk::Error with the manager's or the dataset's text.
QString FilteredList(PdsLookupDataMgr &cLookup, const QString &sListID, const QString &sFlagField);

} // namespace LibSearchRules
