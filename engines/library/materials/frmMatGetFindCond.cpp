// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatGetFindCond.h"

#include "LibSearchRules.h"

#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucFindMat.h"

#include "PelkError.h"

namespace {

// The designed width; the height follows the finder.
constexpr int kWidth = 345;

} // namespace

// Fits the general find dialog to legal materials: the constructor hands a PucFindMat to the base
// as its panel, and the overrides supply the kinds, the starting condition, the history key and
// the search to run. The rules that turn a condition into parameters live in LibSearchRules and
// are reached through a static method, so they need no open dialog.
frmMatGetFindCond::frmMatGetFindCond(QWidget *parent)
    : LibFindCondDialog(QStringLiteral("frmMatGetFindCond"), QStringLiteral("查找法律资料"), kWidth, parent)
{
    pfmFind = new PucFindMat(this);
    pfmFind->setObjectName(QStringLiteral("pfmFind"));
    prtSetPanel(pfmFind);
}

frmMatGetFindCond::~frmMatGetFindCond() = default;

// The result is true even before a search has run, so a caller tells a find from none by looking
// at sDataXml.
bool frmMatGetFindCond::GetFoundDataList(QString &sDataXml) const
{
    sDataXml = prtFound();
    return true;
}

void frmMatGetFindCond::FillLists()
{
    // Every kind is offered: nothing filtered out.
    QString types;
    prtLookupDataMgr()->GetLookupDataXml(QStringLiteral("s_s_material_type"), types);
    // A list the finder refuses ends in an exception carrying the finder's own error text.
    if (!pfmFind->SetMatTypeList(types))
        throw pelk::Error(pelk::ErrorNumber::Internal, pfmFind->GetLastError());
}

QString frmMatGetFindCond::DefaultCondition() const
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("data"), QString());
    // The finder starts with an empty "data" column and type "-1", packed into one XML row.
    items.Add(QStringLiteral("type"), QStringLiteral("-1"));
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

QString frmMatGetFindCond::HistoryKey() const
{
    return QStringLiteral("MatGetFindCond");
}

QString frmMatGetFindCond::SearchFunction() const
{
    return QStringLiteral("mat.finditemlist");
}

void frmMatGetFindCond::SearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                                         PcuGeneralItems &cParams) const
{
    MatSearchParameters(cCondition, sEmpGUID, cParams);
}

void frmMatGetFindCond::MatSearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                                            PcuGeneralItems &cParams)
{
    LibSearchRules::MatSearchParameters(cCondition, sEmpGUID, cParams);
}
