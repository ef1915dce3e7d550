// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseMgmtRules.h"

#include "HostThisUtils.h"

#include "PcuGeneralItems.h"

#include "PucDateInput.h"

namespace phost::CaseMgmtRules {

// Translates between the case tree and the data behind it: it builds node keys, turns a selected
// node's path into a list request, and stores and restores the date range as an XML row. The first
// letter of a key, "T" or "C", is what RequestForNode later tests, so the key builders and that
// method must change together. Nothing is kept between calls. Ending a key with the parent's key
// keeps one type distinct under several parents: type 2 gives "T2@0101" and "T2@0102".
QString TypeNodeKey(qint32 nCaseType, const QString &sParentKey)
{
    return u'T' + QString::number(nCaseType) + sParentKey;
}

QString CategoryNodeKey(const QString &sIndexStr, const QString &sParentKey)
{
    return u'C' + sIndexStr + sParentKey;
}

qint32 CaseTypeNumber(const QString &sType)
{
    return ThisUtils::StrToLong(sType, 0);
}

// The two numbers are bit masks and one shared bit is enough: flag 6 fits tag 2 but not tag 1. A
// text that is no number counts as 0 and fits nothing.
bool CategoryFitsType(const QString &sCaseTypeFlag, const QString &sTypeTag)
{
    return (ThisUtils::StrToLong(sCaseTypeFlag, 0) & ThisUtils::StrToLong(sTypeTag, 0)) > 0;
}

// The scope node is found by counting back from the end, one level for a type and two for a
// category. For "@01", "@0101", a type and a category, index 3 - 2 = 1 gives "@0101", so only
// bMyCase is set; "@01" itself would set bInvolveCase too.
CaseListRequest RequestForNode(const QList<NodeInfo> &cPath)
{
    CaseListRequest request;
    if (cPath.isEmpty())
        return request;
    const NodeInfo &node = cPath.last();
    qsizetype scopeAt = cPath.size() - 1;
    if (node.sKey.startsWith(u'T')) {
        scopeAt -= 1;
        request.nCaseType = ThisUtils::StrToLong(node.sTag, 0);
    } else if (node.sKey.startsWith(u'C')) {
        scopeAt -= 2;
        // A category takes its type from the node just above it, so the path must hold the parents
        // as well; with a lone category the type stays 0.
        if (cPath.size() >= 2)
            request.nCaseType = ThisUtils::StrToLong(cPath[cPath.size() - 2].sTag, 0);
        request.sCategoryGUID = node.sTag;
    }
    const QString scope = scopeAt >= 0 ? cPath[scopeAt].sKey : QString();
    request.bMyCase = scope == kMyCases || scope == kLedCases;
    request.bInvolveCase = scope == kMyCases || scope == kAssistedCases;
    request.bOtherCase = scope == kOtherCases;
    return request;
}

QString HistoryRowXml(const QDate &dtFrom, const QDate &dtTo)
{
    const auto text = [](const QDate &date) {
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    PcuGeneralItems row;
    row.Add(QStringLiteral("fromdate"), text(dtFrom));
    row.Add(QStringLiteral("todate"), text(dtTo));
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

DateRange ReadHistoryRow(const QString &sHistoryXml, const QDate &dtToday)
{
    // Start from the defaults so that each date falls back on its own: one unreadable date does
    // not discard the other.
    DateRange range{QDate(dtToday.year(), 1, 1), dtToday};
    if (sHistoryXml.trimmed().isEmpty())
        return range;
    PcuGeneralItems row;
    if (!row.Parse(sHistoryXml))
        return range;
    if (const auto from = PucDateInput::ReadDate(row.GetItemValueByName(QStringLiteral("fromdate"))))
        range.dtFrom = *from;
    if (const auto to = PucDateInput::ReadDate(row.GetItemValueByName(QStringLiteral("todate"))))
        range.dtTo = *to;
    return range;
}

QString DeleteQuestion(const QString &sCaseID, const QString &sCaseName)
{
    // Only the number and name are trimmed, so a missing number leaves no leading blanks while the
    // line breaks before them stay.
    return QStringLiteral("你确定要删除下面这个卷宗吗？注意：删除卷宗将清除卷宗所有相关的"
                          "所有资料，包括卷宗文档，卷宗费用记录，卷宗任务等！\r\n\r\n") +
           QString(sCaseID + QStringLiteral("  ") + sCaseName).trimmed();
}

} // namespace phost::CaseMgmtRules
