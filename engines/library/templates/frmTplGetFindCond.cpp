// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTplGetFindCond.h"

#include "LibSearchRules.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucFindTpl.h"

#include "PelkError.h"

namespace {

// The designed width; the height follows the finder.
constexpr int kWidth = 345;

// Fits the template finder panel into the shared search dialog. The constructor hands the panel to
// the base class, and the overrides supply what differs for templates: the choice lists, the
// starting condition, the history key, the search function and its parameters. Failures are thrown
// as errors with a message.
[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

} // namespace

frmTplGetFindCond::frmTplGetFindCond(QWidget *parent)
    : LibFindCondDialog(QStringLiteral("frmTplGetFindCond"), QStringLiteral("查找模板"), kWidth, parent)
{
    pfdFind = new PucFindTpl(this);
    pfdFind->setObjectName(QStringLiteral("pfdFind"));
    prtSetPanel(pfdFind);
}

frmTplGetFindCond::~frmTplGetFindCond() = default;

// Returns true even without a result; the caller has to look at the string.
bool frmTplGetFindCond::GetContactList(QString &sDataXml) const
{
    sDataXml = prtFound();
    return true;
}

// Needs the dialog's lookup manager and throws without one, so FillLists cannot run before it is
// available.
QString frmTplGetFindCond::FilteredList(const QString &sListID, const QString &sFlagField) const
{
    PdsLookupDataMgr *lookup = prtLookupDataMgr();
    if (!lookup)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return LibSearchRules::FilteredList(*lookup, sListID, sFlagField);
}

// A list the finder rejects stops the filling with the finder's own message.
void frmTplGetFindCond::FillLists()
{
    if (!pfdFind->SetTplTypeList(FilteredList(QStringLiteral("s_s_doc_type"), QStringLiteral("tplable_flag"))))
        refuse(pfdFind->GetLastError());
    if (!pfdFind->SetTplFileTypeList(FilteredList(QStringLiteral("s_s_doc_file_type"), QStringLiteral("editable_flag"))))
        refuse(pfdFind->GetLastError());
}

// Builds the condition as "row" and "col" XML with both choices at "-1".
QString frmTplGetFindCond::DefaultCondition() const
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("type"), QStringLiteral("-1"));
    items.Add(QStringLiteral("filetype"), QStringLiteral("-1"));
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

QString frmTplGetFindCond::HistoryKey() const
{
    return QStringLiteral("TplGetFindCond");
}

QString frmTplGetFindCond::SearchFunction() const
{
    return QStringLiteral("tpl.finditemlist");
}

void frmTplGetFindCond::SearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                                         PcuGeneralItems &cParams) const
{
    LibSearchRules::TplSearchParameters(cCondition, sEmpGUID, cParams);
}
