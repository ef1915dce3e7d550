// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The rules of the case management window that need no widgets: the keys of the case tree's nodes,
// which cases a node lists, the window's history row and the deletion question.
namespace phost::CaseMgmtRules {

// The fixed nodes' keys and the search-result node's.
inline const QString kMyCases = QStringLiteral("@01");
inline const QString kLedCases = QStringLiteral("@0101");
inline const QString kAssistedCases = QStringLiteral("@0102");
inline const QString kOtherCases = QStringLiteral("@02");
inline const QString kFindResult = QStringLiteral("@FF");
// The history data key of the window's intake-date range.
inline const QString kHistoryKey = QStringLiteral("case.historydata");

// What "case.getcaselist" is asked for one node.
struct CaseListRequest
{
    bool bMyCase = false;
    bool bInvolveCase = false;
    bool bOtherCase = false;
    qint32 nCaseType = 0;
    QString sCategoryGUID;

    bool operator==(const CaseListRequest &) const = default;
};

// A node as the rules see it: its key and tag.
struct NodeInfo
{
    QString sKey;
    QString sTag;
};

// "T" + the type number + the parent's key.
QString TypeNodeKey(qint32 nCaseType, const QString &sParentKey);
// "C" + the category's index text + the parent's key.
QString CategoryNodeKey(const QString &sIndexStr, const QString &sParentKey);
// The type number of a lookup row's "_type_": 0 when it is not a whole number.
qint32 CaseTypeNumber(const QString &sType);
// Whether a category with that "case_type_flag" belongs under the type node with that tag.
bool CategoryFitsType(const QString &sCaseTypeFlag, const QString &sTypeTag);
// The request of the node at the end of cPath (the nodes from the root down); the search-result
// node and an unknown key give the request of no scope.
CaseListRequest RequestForNode(const QList<NodeInfo> &cPath);

// The history row of the range: general items "row" of "col", "fromdate" and "todate" as
// "yyyy-MM-dd", an empty text for a missing date.
QString HistoryRowXml(const QDate &dtFrom, const QDate &dtTo);
// The range a history row gives: each date as written, in the older stored forms too; a missing or
// unreadable "fromdate" gives 1 January of dtToday's year, a "todate" gives dtToday.
struct DateRange
{
    QDate dtFrom;
    QDate dtTo;
};
DateRange ReadHistoryRow(const QString &sHistoryXml, const QDate &dtToday);

// The deletion question for a case row's number and name.
QString DeleteQuestion(const QString &sCaseID, const QString &sCaseName);

} // namespace phost::CaseMgmtRules
